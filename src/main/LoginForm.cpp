/*
 * A login dialog that reads the chosen user's row and checks the typed password. On success it
 * fills the global current-user fields, shows or hides the main window's settings button and tells
 * the lock backdrop. OK and Enter in the password box go through one handler; Cancel, Escape and
 * reject go through another. Both handlers stop once m_done is set, which a successful OK or any
 * cancel sets. After either, the form unloads and the backdrop is told; with OKOnly set, Escape
 * and reject do nothing.
 */
#include "LoginForm.h"

#include "LockBack.h"
#include "controls/ComboList.h"
#include "controls/ControlArray.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "controls/Shadow.h"
#include "controls/TextBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/Passwords.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/Recordset.h"
#include "platform/SqlDialect.h"
#include "platform/gui/OleColor.h"

#include <QLabel>
#include <QPointer>

namespace tbn {
namespace {

// The dialog frame's measures (DialogFrame.cpp) that the fields line up with.
constexpr int Margin = 22;
constexpr int PictureSize = 64;
// ContentLeft is 22 + 64 + 20 = 106, leaving the picture column free on the left.
constexpr int ContentLeft = Margin + PictureSize + 20;
constexpr int ContentWidth = DialogFrame::DesignWidth - ContentLeft - Margin;
constexpr int FieldsTop = 56;
constexpr int CaptionHeight = 20;
constexpr int FieldHeight = 28;
constexpr int FieldGap = 10;
constexpr int ButtonsBelow = 22;
constexpr int ButtonHeight = 36;
constexpr int BottomMargin = 20;

QLabel* makeCaption(QWidget* form, const QString& text, int index, int top)
{
    auto* label = new QLabel(text, form);
    label->setObjectName(QStringLiteral("Label"));
    setControlIndex(label, index);
    QFont f = label->font();
    f.setPointSizeF(10);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, oleToQColor(palette::Cream));
    label->setPalette(pal);
    label->setGeometry(ContentLeft, top, ContentWidth, CaptionHeight);
    return label;
}

QFont fieldFont(QFont f)
{
    f.setPointSizeF(11);
    return f;
}

} // namespace

LoginForm::LoginForm(QWidget* owner) : DialogFrame(owner, QStringLiteral("frm_Login"), QStringLiteral("Anmeldung"))
{
    m_picDialog->setPicture(loadPicture(QStringLiteral("Dialog/login")));
    m_lblMessage->hide();

    // Fields stack down from top 56: caption to 78, user list 78 to 106, gap, caption to 138,
    // password 138 to 166.
    int top = FieldsTop;
    m_lblUser = makeCaption(this, QStringLiteral("Benutzername"), 0, top);
    top += CaptionHeight + 2;
    m_drpUser = new DbCombo(this, QStringLiteral("drp_User"));
    m_drpUser->setSQLSelect(QStringLiteral("SELECT * FROM tbl_Users"));
    m_drpUser->setSQLOrder(QStringLiteral("Login"));
    m_drpUser->setBoundText(QStringLiteral("Login"));
    m_drpUser->setBoundID(QStringLiteral("UserID"));
    m_drpUser->setFont(fieldFont(m_drpUser->Font()));
    m_drpUser->setRowHeight(22);
    m_drpUser->setDropDownHeight(22 * 6);
    m_drpUser->setBorderStyle(0);
    m_drpUser->setBackColor(int(palette::Sand));
    m_drpUser->setForeColor(int(palette::Umber));
    m_drpUser->setGeometry(ContentLeft, top, ContentWidth, FieldHeight);
    top += FieldHeight + FieldGap;

    m_lblPassword = makeCaption(this, QStringLiteral("Passwort"), 1, top);
    top += CaptionHeight + 2;
    m_tbxPassword = new TextBox(this);
    m_tbxPassword->setObjectName(QStringLiteral("tbx_Password"));
    m_tbxPassword->setPasswordChar(QStringLiteral("l"));
    m_tbxPassword->setMaxLength(PasswordMaxLength);
    m_tbxPassword->setFont(fieldFont(m_tbxPassword->font()));
    m_tbxPassword->setGeometry(ContentLeft, top, ContentWidth, FieldHeight);
    top += FieldHeight;

    // The picture stands beside the middle of the fields, the buttons below them.
    m_picDialog->move(Margin, (FieldsTop + top - PictureSize) / 2);
    const int buttonsTop = top + ButtonsBelow;
    m_btnOK->move(m_btnOK->x(), buttonsTop);
    m_btnCancel->move(m_btnCancel->x(), buttonsTop);
    resize(DesignWidth, buttonsTop + ButtonHeight + BottomMargin);

    setTabOrder(m_drpUser, m_tbxPassword);
    setTabOrder(m_tbxPassword, m_btnOK);
    setTabOrder(m_btnOK, m_btnCancel);

    connect(m_btnOK, &ImageButton::clicked, this, &LoginForm::btn_OK_Click);
    connect(m_btnCancel, &ImageButton::clicked, this, &LoginForm::btn_Cancel_Click);
    // Enter in the password box is OK.
    connect(m_tbxPassword, &TextBox::keyPress, this, [this](int& keyAscii) {
        if (keyAscii != 13) return;
        // Zeroing the key consumes it before OK runs.
        keyAscii = 0;
        btn_OK_Click();
    });
    connect(m_shadow, &Shadow::FadedIn, this, [this] {
        // Focus goes to the user list once the fade-in ends, unless the login has already
        // finished.
        if (!m_done) m_drpUser->setFocus(Qt::OtherFocusReason);
    });
}

LoginForm::~LoginForm() = default;

void LoginForm::Form_Load()
{
    PrepareForm(this);
    // Result 2 stands until OK succeeds, so a login that ends any other way reports 2.
    setResult(2);
    m_lblTitle->setText(Title().toUpper());
    if (m_okOnly) useOneButton();
    SetFormAlpha(this, dialogAlpha());
}

LockBack* LoginForm::backdrop() const
{
    // showLogin parents the login to the backdrop; otherwise the backdrop is looked up by name.
    if (auto* back = qobject_cast<LockBack*>(parentWidget())) return back;
    return qobject_cast<LockBack*>(LoadedForm(QStringLiteral("frm_LockBack")));
}

bool LoginForm::readChosenUser(UserRow& user) const
{
    const Variant id = m_drpUser->ID();
    // No selection, or a blank ID, counts as no user.
    if (id.isEmpty() || id.isNull() || id.text().trimmed().isEmpty()) return false;
    const double number = SafeCLng(id);
    // An ID of 0 is accepted only while ListIndex is above 0.
    if (number == 0 && m_drpUser->ListIndex() <= 0) return false;
    try {
        Connection& db = globals().DBConnection;
        // A closed connection or any database Error reads as no user, which sends focus back to
        // the user list.
        if (db.State() == 0) return false;
        const QString sql =
            QStringLiteral("SELECT FirstName, LastName, Password, UserTypeFX FROM tbl_Users WHERE UserID=?");
        Statement st = db.prepare(sql::translate(sql), sql);
        // The key is bound as a 64-bit integer, the same value later stored as user.id.
        st.bind(1, Variant::fromInt64(static_cast<qint64>(number)));
        if (!st.step()) return false;
        user.id = static_cast<qint64>(number);
        user.firstName = columnValue(st.get(), 0, fieldtype::Text).text();
        user.lastName = columnValue(st.get(), 1, fieldtype::Text).text();
        const Variant password = columnValue(st.get(), 2, fieldtype::Text);
        user.passwordNull = password.isNull();
        user.password = password.text();
        user.userType = static_cast<int>(SafeCLng(columnValue(st.get(), 3, 0)));
        return true;
    } catch (const Error&) {
        return false;
    }
}

void LoginForm::storePasswordHash(qint64 userId, const QString& password)
{
    try {
        const QString sql = QStringLiteral("UPDATE tbl_Users SET Password=? WHERE UserID=?");
        Statement st = globals().DBConnection.prepare(sql::translate(sql), sql);
        // The column takes the hash, never the typed text.
        st.bind(1, Variant(HashPassword(password)));
        st.bind(2, Variant::fromInt64(userId));
        st.run();
    } catch (const Error&) {
        // The plain value stays; it is replaced at the next login.
    }
}

void LoginForm::btn_OK_Click()
{
    // m_done blocks a second run, as when both Enter and the OK click arrive.
    if (m_done) return;
    UserRow user;
    if (!readChosenUser(user)) {
        m_drpUser->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString typed = m_tbxPassword->Text();
    bool rehash = false;
    // A row without any password (Null) matches nothing, not even an empty box.
    if (user.passwordNull || !VerifyPassword(typed, user.password, &rehash)) {
        ShowInfo(GetText(142), GetText(143), this);
        m_tbxPassword->setFocus(Qt::OtherFocusReason);
        return;
    }
    // When VerifyPassword reports that the stored value needs rehashing, the typed password, which
    // just matched, is stored hashed.
    if (rehash) storePasswordHash(user.id, typed);

    GlobalState& g = globals();
    // First and last name are joined by a space and trimmed, so a missing part leaves no stray
    // space.
    g.CurrentUserName = (user.firstName + QLatin1Char(' ') + user.lastName).trimmed();
    g.CurrentUserID = QString::number(user.id);
    g.CurrentUserType = user.userType;
    // User type 1 is treated as administrator: only that type sees btn_Settings, and for every
    // other type the administration windows are closed.
    const bool administrator = g.CurrentUserType == 1;
    if (QWidget* mainForm = LoadedForm(QStringLiteral("frm_Main")))
        if (auto* settings = mainForm->findChild<QWidget*>(QStringLiteral("btn_Settings")))
            settings->setVisible(administrator);
    if (!administrator) CloseAdministrationWindows();

    // Marked done before unload and the backdrop call, so any click arriving during them is
    // ignored.
    m_done = true;
    setResult(6);
    unload();
    if (LockBack* back = backdrop()) back->LoginOkay();
}

void LoginForm::btn_Cancel_Click()
{
    if (m_done) return;
    m_done = true;
    setResult(2);
    unload();
    if (LockBack* back = backdrop()) back->LoginCancel();
}

void LoginForm::onEscape()
{
    // With OKOnly set, Escape does not cancel.
    if (!m_okOnly) btn_Cancel_Click();
}

void LoginForm::reject()
{
    // Likewise, a dialog reject does not cancel while OKOnly is set.
    if (!m_okOnly) btn_Cancel_Click();
}

void CloseAdministrationWindows()
{
    // In the order of the first-run chain, so an editor that opens the next one on closing finds it closed
    // after it.
    static const char* const names[] = {"frm_SettingSelect", "frm_EditorUser",      "frm_EditorGroups",
                                        "frm_EditorVenues",  "frm_EditorOpenHours", "frm_EditorSettings"};
    for (const char* name : names) {
        // The form is held in a QPointer because close() may delete it; a form that refuses to
        // close is hidden instead.
        QPointer<QWidget> form = LoadedForm(QLatin1String(name));
        if (!form || !form->isVisible()) continue;
        form->close();
        if (form && form->isVisible()) form->hide();
    }
}

} // namespace tbn
