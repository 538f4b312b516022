/*
 * Edits the rows of tbl_Users. The left list picks a user, ShowUserID loads him into the tag-bound
 * fields and takes a snapshot of his row, and the buttons add, save or delete. Any text or combo
 * change switches the form from add mode to save mode through CheckForSave, and each ShowUserID
 * switches it back. A save checks the required fields, the password rule and the rule about the
 * last user of type 1. SaveRecord then compares the snapshot with the database inside a
 * transaction before it writes. While the first-run chain runs, closing goes on to the room
 * editor.
 */
#include "EditorUser.h"

#include "TagBinding.h"
#include "controls/ComboList.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "controls/TextBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/Passwords.h"
#include "data/InitDatabase.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "platform/BusyPointer.h"
#include "platform/Errors.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"
#include "platform/SqlDialect.h"

#include <QKeyEvent>
#include <QLabel>

namespace tbn {
namespace {

constexpr int FieldHeight = 26;
constexpr int CaptionHeight = 18;
constexpr int Col1 = 370, Col2 = 595, ColWidth = 205;
// The width from the left edge of the first column to the right edge of the second: 595 + 205 −
// 370 = 430.
constexpr int FullWidth = Col2 + ColWidth - Col1;

// A user id with no row gives an open recordset at Eof. Open may throw Error, which each caller
// catches.
Recordset openUser(int userId)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tbl_Users WHERE UserID=") + QString::number(userId), globals().DBConnection);
    return rs;
}

// Returns the first column of the first row as an int, whatever the query selects, so
// storedUserType also uses it to read a single value. No row or any Error gives 0. The statement
// is translated to the connection's dialect, and userId is bound to the one parameter.
int countOf(const QString& sql, int userId)
{
    try {
        Statement st = globals().DBConnection.prepare(sql::translate(sql), sql);
        st.bind(1, Variant(userId));
        if (!st.step()) return 0;
        return static_cast<int>(SafeCLng(columnValue(st.get(), 0, 0)));
    } catch (const Error&) {
        return 0;
    }
}

} // namespace

EditorUser::EditorUser()
    : SettingsEditorBase(QStringLiteral("frm_EditorUser"), QStringLiteral("BENUTZER"), Width, Height)
{
    // The list; the picture box hides its right edge.
    auto* holder = new PictureBox(this);
    holder->setObjectName(QStringLiteral("pic_Venues"));
    holder->setGeometry(20, 70, 320, 440);
    m_dblUsers = new DbList(holder, QStringLiteral("dbl_Users"));
    // 20 px wider than its holder: 320 + 20 = 340, so the last 20 px are cut off by the holder.
    m_dblUsers->setGeometry(0, 0, holder->width() + 20, holder->height());

    auto* moveTop = makeButton(QStringLiteral("btn_MoveTop"), QString(), QRect(20, 520, 74, 32));
    auto* moveUp = makeButton(QStringLiteral("btn_MoveUp"), QString(), QRect(102, 520, 74, 32));
    auto* moveDown = makeButton(QStringLiteral("btn_MoveDown"), QString(), QRect(184, 520, 74, 32));
    auto* moveBottom = makeButton(QStringLiteral("btn_MoveBottom"), QString(), QRect(266, 520, 74, 32));
    moveTop->setGlyph(loadPicture(QStringLiteral("Button/move_top")));
    moveUp->setGlyph(loadPicture(QStringLiteral("Button/move_up")));
    moveDown->setGlyph(loadPicture(QStringLiteral("Button/move_down")));
    moveBottom->setGlyph(loadPicture(QStringLiteral("Button/move_bottom")));

    // The fields: a caption above each.
    int index = 0;
    // Each call adds a caption with the next index and returns the field's rectangle 20 px lower.
    // For example, field("Anrede", 370, 66, 120) puts the caption at (370, 66, 120, 18) and gives
    // the field (370, 86, 120, 26).
    auto field = [&](const char* caption, int x, int y, int width) {
        makeCaption(QString::fromUtf8(caption), index++, QRect(x, y, width, CaptionHeight));
        return QRect(x, y + 20, width, FieldHeight);
    };
    auto* salutation = makeCombo(QStringLiteral("drp_Salutation"), QStringLiteral("SalutationFX"),
                                 QStringLiteral("SELECT * FROM tbl_Salutations"), QStringLiteral("Salutation"),
                                 QStringLiteral("SalutationID"), QString(), 60, field("Anrede", Col1, 66, 120));
    m_drpUserTypeFX = makeCombo(QStringLiteral("drp_UserTypeFX"), QStringLiteral("UserTypeFX"),
                                QStringLiteral("SELECT * FROM tbl_UserTypes"), QStringLiteral("UserType"),
                                QStringLiteral("UserTypeID"), QStringLiteral("UserTypeID"), 60,
                                field("Benutzertyp", Col2, 66, ColWidth));
    makeTextBox(QStringLiteral("tbx_LastName"), QStringLiteral("LastName"), 50, field("Nachname", Col1, 116, ColWidth));
    makeTextBox(QStringLiteral("tbx_FirstName"), QStringLiteral("FirstName"), 50,
                field("Vorname", Col2, 116, ColWidth));
    auto* address = makeTextBox(QStringLiteral("tbx_Address"), QStringLiteral("Address"), 255,
                                field("Adresse", Col1, 166, FullWidth).adjusted(0, 0, 0, 22));
    address->setMultiLine(true);
    address->setScrollBars(2);
    makeTextBox(QStringLiteral("tbx_ZIP"), QStringLiteral("ZIP"), 10, field("PLZ", Col1, 238, 80));
    makeTextBox(QStringLiteral("tbx_City"), QStringLiteral("City"), 50, field("Ort", Col1 + 90, 238, FullWidth - 90));
    makeTextBox(QStringLiteral("tbx_Phone"), QStringLiteral("Phone"), 50, field("Telefon", Col1, 288, ColWidth));
    makeTextBox(QStringLiteral("tbx_Mobile"), QStringLiteral("Mobile"), 50, field("Mobil", Col2, 288, ColWidth));
    makeTextBox(QStringLiteral("tbx_Email"), QStringLiteral("Email"), 50, field("E-Mail", Col1, 338, FullWidth));
    makeTextBox(QStringLiteral("tbx_Login"), QStringLiteral("Login"), 50, field("Benutzername", Col1, 388, ColWidth));
    // Not bound: the stored value is never shown.
    m_tbxPassword = makeTextBox(QStringLiteral("tbx_Password"), QString(), 20, field("Passwort", Col2, 388, ColWidth));
    m_tbxPassword->setPasswordChar(QStringLiteral("l"));
    auto* comments = makeTextBox(QStringLiteral("tbx_Comments"), QStringLiteral("Comments"), 255,
                                 field("Bemerkungen", Col1, 438, FullWidth).adjusted(0, 0, 0, 22));
    comments->setMultiLine(true);
    comments->setScrollBars(2);

    m_lblMutDate = makeAuditLabel(QStringLiteral("lbl_MutDate"), QRect(Col1, 530, FullWidth, 18));
    m_lblMutUser = makeAuditLabel(QStringLiteral("lbl_MutUser"), QRect(Col1, 548, FullWidth, 18));

    // The add and save buttons share one rectangle. ShowUserID and CheckForSave keep exactly one
    // of them visible.
    m_btnAddUser =
        makeButton(QStringLiteral("btn_AddUser"), QStringLiteral("Neuer Benutzer"), QRect(Col1, 576, 135, 36));
    m_btnSaveUser = makeButton(QStringLiteral("btn_SaveUser"), QStringLiteral("Speichern"), QRect(Col1, 576, 135, 36));
    m_btnDeleteUser =
        makeButton(QStringLiteral("btn_DeleteUser"), QStringLiteral("Löschen"), QRect(Col1 + 145, 576, 135, 36));
    auto* cancel =
        makeButton(QStringLiteral("btn_Cancel"), QStringLiteral("Abbrechen"), QRect(Col2 + 70, 576, 135, 36));

    connect(m_btnAddUser, &ImageButton::clicked, this, &EditorUser::btn_AddUser_Click);
    connect(m_btnSaveUser, &ImageButton::clicked, this, &EditorUser::btn_SaveUser_Click);
    connect(m_btnDeleteUser, &ImageButton::clicked, this, &EditorUser::btn_DeleteUser_Click);
    connect(cancel, &ImageButton::clicked, this, &EditorUser::btn_Cancel_Click);
    ListModel& list = m_dblUsers->model();
    // Each move button passes a key code to the list model as if it were typed there. A double
    // click on the top or bottom button sends a different code, with 2 as the second argument.
    connect(moveTop, &ImageButton::clicked, this, [&list] { list.SendKey(33, 0); });
    connect(moveTop, &ImageButton::doubleClicked, this, [&list] { list.SendKey(36, 2); });
    connect(moveUp, &ImageButton::clicked, this, [&list] { list.SendKey(38, 0); });
    connect(moveDown, &ImageButton::clicked, this, [&list] { list.SendKey(40, 0); });
    connect(moveBottom, &ImageButton::clicked, this, [&list] { list.SendKey(34, 0); });
    connect(moveBottom, &ImageButton::doubleClicked, this, [&list] { list.SendKey(35, 2); });
    // Only a positive cursor id loads a user; a click on no row leaves the fields as they are.
    connect(&list, &ListModel::ItemClick, this, [this] {
        const Variant id = m_dblUsers->model().CursorID();
        if (SafeCLng(id) > 0) ShowUserID(static_cast<int>(SafeCLng(id)));
    });
    connect(&list, &ListModel::KeyDown, this, [this](int& keyCode, int&) {
        // F5 re-reads the list by itself.
        if (keyCode == 46) btn_DeleteUser_Click();
    });
    // Every TextBox child, the password box included, switches to save mode when its text changes,
    // so typing only a new password is enough to offer a save.
    for (TextBox* box : findChildren<TextBox*>())
        connect(box, &TextBox::textChanged, this, &EditorUser::CheckForSave);
    for (DbCombo* combo : {salutation, m_drpUserTypeFX})
        connect(combo, &DbCombo::Change, this, &EditorUser::CheckForSave);

    // Esc closes the window from every control (the form sees the keys first).
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

void EditorUser::Form_Load()
{
    PrepareForm(this);
    ListModel& list = m_dblUsers->model();
    // Redraw stays off while the columns and query are set, so the list is drawn once by the
    // Refresh below.
    list.setAutoRedraw(false);
    list.setIDField(QStringLiteral("UserID"));
    list.setKeybSearchField(QStringLiteral("LastName"));
    list.setInitSQLOrder(QString());
    list.setRowHeight(20);
    list.Columns.Clear();
    list.Columns.Add(QStringLiteral("LastName"), GetText(72), QStringLiteral("LastName"), 0,
                     QStringLiteral("LastName @"), QString(), Variant(120), 0);
    list.Columns.Add(QStringLiteral("FirstName"), GetText(73), QStringLiteral("FirstName"), 0,
                     QStringLiteral("FirstName @"), QString(), Variant(100), 0);
    list.Columns.Add(QStringLiteral("Login"), GetText(178), QStringLiteral("Login"), 0, QStringLiteral("Login @"),
                     QString(), Variant(100), 0);
    list.setSQLSelect(QStringLiteral("SELECT * FROM tbl_Users"));
    list.setAutoRedraw(true);
    list.Refresh();
    // An empty new user, of type 2 as after every save.
    ShowUserID(0);
}

void EditorUser::Form_Unload()
{
    // With HideWizard set the form just closes. Otherwise the first-run chain opens the room
    // editor next.
    if (globals().HideWizard) return;
    // The first-run chain goes on with the rooms.
    hide();
    // Runs the pending events so the hide takes effect before the room editor is built.
    DoEvents();
    ShowEditorModeless(QStringLiteral("frm_EditorVenues"));
}

bool EditorUser::eventFilter(QObject* watched, QEvent* event)
{
    // Only a loaded, visible form reacts. Returning true keeps the key from the control, and
    // close() leads to unload through closeEvent, without the EnsureDefaultUser that Cancel runs.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && isVisible() &&
        isLoaded()) {
        event->accept();
        close();
        return true;
    }
    return SettingsEditorBase::eventFilter(watched, event);
}

void EditorUser::ShowUserID(int vUserID)
{
    BusyPointer busy;
    m_userId = vUserID;
    Recordset rs;
    // A failed query leaves rs unopened, which is then treated as no row: empty fields and type 2.
    try {
        rs = openUser(vUserID);
    } catch (const Error&) {
    }
    const bool row = rs.State() != 0 && !rs.Eof();
    m_stored = RowSnapshot(QStringLiteral("tbl_Users"), QStringLiteral("UserID"), vUserID);
    // Password is taken into the snapshot although no field shows it, so a password changed
    // elsewhere counts as a change at save time.
    m_stored.take(rs, BoundColumns(this) << QStringLiteral("Password"));
    ShowBoundRow(this, &rs);
    showAudit(&rs, m_lblMutDate, m_lblMutUser);
    // The box is emptied for every user; a stored password is never put back into it.
    m_tbxPassword->setText(QString());
    if (!row) m_drpUserTypeFX->setID(Variant(2));
    // After the fields, so that filling them leaves the form in add mode.
    m_btnAddUser->setVisible(true);
    m_btnDeleteUser->setVisible(vUserID != 0);
    m_btnSaveUser->setVisible(false);
}

void EditorUser::CheckForSave()
{
    m_btnAddUser->setVisible(false);
    m_btnSaveUser->setVisible(true);
}

void EditorUser::btn_AddUser_Click()
{
    ShowUserID(0);
    // The lookup is checked for null before the focus is set.
    if (auto* login = findChild<TextBox*>(QStringLiteral("tbx_Login"))) login->setFocus(Qt::OtherFocusReason);
}

int EditorUser::otherAdministrators(int userId)
{
    // For userId 0 the condition UserID<>0 excludes no stored row, so every user of type 1 is
    // counted.
    return countOf(QStringLiteral("SELECT Count(*) FROM tbl_Users WHERE UserTypeFX=1 AND UserID<>?"), userId);
}

int EditorUser::storedUserType(int userId)
{
    return countOf(QStringLiteral("SELECT UserTypeFX FROM tbl_Users WHERE UserID=?"), userId);
}

void EditorUser::btn_SaveUser_Click()
{
    struct Required
    {
        const char* box;
        int message;
    };
    // The fields are checked in this order. The first one that is blank after trimming shows its
    // message and gets the focus, and the later ones are not checked.
    const Required required[] = {{"tbx_LastName", 90}, {"tbx_FirstName", 136}, {"tbx_Login", 137}};
    for (const Required& r : required) {
        auto* box = findChild<TextBox*>(QLatin1String(r.box));
        if (!box->Text().trimmed().isEmpty()) continue;
        ShowInfo(GetText(47), GetText(r.message), this);
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A stored user keeps his password when the box stays empty; a password of blanks is none, for every user.
    const QString password = m_tbxPassword->Text();
    // Traced: a new user with "" or "  " is refused; a stored user with "" passes and keeps his
    // password; a stored user with "  " is refused; "abc" passes for both.
    if ((m_userId == 0 || !password.isEmpty()) && password.trimmed().isEmpty()) {
        ShowInfo(GetText(47), GetText(138), this);
        m_tbxPassword->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only a stored user currently of type 1 who is being moved to another type is checked. The
    // move is refused when no other user of type 1 remains; a new user is never checked here.
    if (m_userId != 0 && storedUserType(m_userId) == 1 && SafeCLng(m_drpUserTypeFX->ID()) != 1 &&
        otherAdministrators(m_userId) == 0) {
        ShowInfo(GetText(960), GetText(961), this);
        m_drpUserTypeFX->setFocus(Qt::OtherFocusReason);
        return;
    }
    // On failure the fields stay as typed, so the user can correct them and save again.
    if (!SaveRecord()) return;
    m_dblUsers->model().Requery();
    // SaveRecord ended with ShowUserID(0), so m_userId is 0 here and the empty new user is shown
    // again after the list is requeried.
    ShowUserID(m_userId);
}

bool EditorUser::SaveRecord()
{
    GlobalState& g = globals();
    int savedId = 0;
    try {
        // One date serves both Created and MutDate, so a new row gets the same value in both.
        const double today = oledate::today();
        Transaction transaction(g.DBConnection);
        // The comparison runs inside the transaction, so the check and the write see the same
        // state of the row.
        if (const RowSnapshot::State state = m_stored.compareWithStored(); state != RowSnapshot::Unchanged) {
            transaction.rollback(); // the other workstations may write while the message is read
            ShowChangedMeanwhile(state,
                                 (m_stored.value(QStringLiteral("FirstName")).text() + QLatin1Char(' ') +
                                  m_stored.value(QStringLiteral("LastName")).text())
                                     .trimmed(),
                                 this);
            return false;
        }
        Recordset rs = openUser(m_userId);
        // Eof means no row has the shown id, as for a new user with id 0. The row is then added
        // and given Created.
        const bool added = rs.Eof();
        if (added) rs.AddNew();
        WriteBoundRow(this, rs);
        const QString password = m_tbxPassword->Text();
        // Only a typed password is hashed and written; an empty box leaves the stored Password
        // column as it is.
        if (!password.isEmpty()) rs.Fields(QStringLiteral("Password")) = Variant(HashPassword(password));
        if (added) rs.Fields(QStringLiteral("Created")) = Variant::fromDate(today);
        rs.Fields(QStringLiteral("MutDate")) = Variant::fromDate(today);
        rs.Fields(QStringLiteral("MutUser")) = Variant(g.CurrentUserName);
        Field key = rs.Fields(QStringLiteral("UserID"));
        // When the key reads as 0, as for an added row, a fresh ID comes from GetNewID before
        // Update.
        if (SafeCLng(key.Value()) == 0) key = Variant(GetNewID(QStringLiteral("tbl_Users"), QStringLiteral("UserID")));
        savedId = static_cast<int>(SafeCLng(key.Value()));
        rs.Update();
        transaction.commit();
    } catch (const Error& e) {
        ShowError(GetText(88), e.description(), this);
        return false;
    }
    // m_userId changes only after the commit succeeded; an error leaves it pointing at the shown
    // user.
    m_userId = savedId;
    // Ready for the next user.
    ShowUserID(0);
    return true;
}

void EditorUser::btn_DeleteUser_Click()
{
    ListModel& list = m_dblUsers->model();
    const int id = static_cast<int>(SafeCLng(list.CursorID()));
    // Nothing happens without a selected row and a positive cursor id.
    if (list.SelectedRows.Count() < 1 || id <= 0) return;
    const QString name = (list.GetFieldValue(Variant(id), QStringLiteral("FirstName")).text() + QLatin1Char(' ') +
                          list.GetFieldValue(Variant(id), QStringLiteral("LastName")).text())
                             .trimmed();
    // CurrentUserID is compared as text, so the id is turned into its decimal string. The
    // signed-in user's own row is refused before any other check.
    if (QString::number(id) == globals().CurrentUserID) {
        ShowInfo(GetText(962), GetText(963, name), this);
        return;
    }
    // Deleting the only user of type 1 is refused, as in the save.
    if (storedUserType(id) == 1 && otherAdministrators(id) == 0) {
        ShowInfo(GetText(960), GetText(961), this);
        return;
    }
    // The question is owned by the main form. Any answer other than 6 ends the delete with nothing
    // written.
    if (AskQuestion(GetText(134), GetText(135, name), LoadedForm(QStringLiteral("frm_Main"))) != 6) return;
    // The row is deleted straight away, with no snapshot comparison or transaction.
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Users WHERE UserID=") + QString::number(id));
    list.Requery();
    ShowUserID(0);
}

void EditorUser::btn_Cancel_Click()
{
    // Runs before close(), so the added row, if any, exists before Form_Unload may open the room
    // editor.
    EnsureDefaultUser();
    close();
}

} // namespace tbn
