#include "EditorCustomer.h"

#include "TagBinding.h"
#include "controls/ComboList.h"
#include "controls/ControlArray.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/TextBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "platform/BusyPointer.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/gui/OleColor.h"

#include <QLabel>

namespace tbn {
namespace {

constexpr int PrefCount = 8;
constexpr int LabelX = 20;
constexpr int FieldX = 135;
constexpr int FieldW = 260;
constexpr int RowTop = 72;
constexpr int RowStep = 30;
constexpr int FieldH = 24;
constexpr int PrefX = 420;
constexpr int PrefTop = 100;
constexpr int PrefStep = 27;

QRect fieldRect(int row, int x = FieldX, int w = FieldW, int h = FieldH)
{
    return QRect(x, RowTop + row * RowStep, w, h);
}

QString recordSql(int id)
{
    return QStringLiteral("SELECT * FROM ") + QStringLiteral("tbl_Clients") + QStringLiteral(" WHERE ") +
           QStringLiteral("ClientID") + QStringLiteral("=") + QString::number(id);
}

} // namespace

EditorCustomer::EditorCustomer()
    : EditorFrame(QStringLiteral("frm_EditorCustomer"), QStringLiteral("KUNDE BEARBEITEN"), Width, Height)
{
    struct Caption
    {
        const char* name;
        const char* text;
        int row;
    };
    static const Caption captions[] = {
        {"lbl_Salutation", "Anrede", 0},  {"lbl_LastName", "Nachname", 1}, {"lbl_FirstName", "Vorname", 2},
        {"lbl_Firm", "Firma", 3},         {"lbl_Address", "Adresse", 4},   {"lbl_City", "PLZ / Ort", 6},
        {"lbl_Country", "Land", 7},       {"lbl_Phone", "Telefon", 8},     {"lbl_Mobile", "Mobil", 9},
        {"lbl_Fax", "Fax", 10},           {"lbl_Email", "E-Mail", 11},     {"lbl_ClientNo", "Kundennummer", 12},
        {"lbl_Group", "Kundengruppe", 13}};
    for (const Caption& c : captions)
        makeLabel(QLatin1String(c.name), QString::fromUtf8(c.text), fieldRect(c.row, LabelX, FieldX - LabelX - 5));

    m_drpSalutation =
        makeCombo(QStringLiteral("drp_Salutation"), QStringLiteral("SalutationFX"), fieldRect(0, FieldX, 160));
    m_drpSalutation->setSQLSelect(QStringLiteral("SELECT * FROM tbl_Salutations"));
    m_drpSalutation->setBoundText(QStringLiteral("Salutation"));
    m_drpSalutation->setBoundID(QStringLiteral("SalutationID"));
    m_tbxLastName = makeTextBox(QStringLiteral("tbx_LastName"), QStringLiteral("LastName"), 50, fieldRect(1));
    makeTextBox(QStringLiteral("tbx_FirstName"), QStringLiteral("FirstName"), 50, fieldRect(2));
    makeTextBox(QStringLiteral("tbx_Firm"), QStringLiteral("Firm"), 100, fieldRect(3));
    TextBox* address =
        makeTextBox(QStringLiteral("tbx_Address"), QStringLiteral("Address"), 255, fieldRect(4, FieldX, FieldW, 54));
    address->setMultiLine(true);
    address->setScrollBars(2);
    makeTextBox(QStringLiteral("tbx_ZIP"), QStringLiteral("ZIP"), 10, fieldRect(6, FieldX, 70));
    makeTextBox(QStringLiteral("tbx_City"), QStringLiteral("City"), 50, fieldRect(6, FieldX + 78, FieldW - 78));
    makeTextBox(QStringLiteral("tbx_Country"), QStringLiteral("Country"), 50, fieldRect(7));
    m_tbxPhone = makeTextBox(QStringLiteral("tbx_Phone"), QStringLiteral("Phone"), 50, fieldRect(8));
    m_tbxMobile = makeTextBox(QStringLiteral("tbx_Mobile"), QStringLiteral("Mobile"), 50, fieldRect(9));
    makeTextBox(QStringLiteral("tbx_Fax"), QStringLiteral("Fax"), 50, fieldRect(10));
    makeTextBox(QStringLiteral("tbx_Email"), QStringLiteral("Email"), 50, fieldRect(11));
    makeTextBox(QStringLiteral("tbx_ClientNo"), QStringLiteral("ClientNo"), 20, fieldRect(12, FieldX, 160));
    m_drpGroups = makeCombo(QStringLiteral("drp_Groups"), QStringLiteral("GroupFX"), fieldRect(13));
    m_drpGroups->setSQLSelect(QStringLiteral("SELECT * FROM tbl_Groups"));
    m_drpGroups->setSQLOrder(QStringLiteral("GroupName"));
    m_drpGroups->setBoundText(QStringLiteral("GroupName"));
    m_drpGroups->setBoundID(QStringLiteral("GroupID"));

    makeLabel(QStringLiteral("lbl_PrefsTitle"), QStringLiteral("Wünsche"), QRect(PrefX, RowTop, 280, FieldH));
    m_prefs.resize(PrefCount + 1);
    for (int i = 1; i <= PrefCount; ++i) {
        auto* box = new ImageCheck(this);
        box->setObjectName(QStringLiteral("lbl_Prefs"));
        setControlIndex(box, i);
        box->setGeometry(PrefX, PrefTop + (i - 1) * PrefStep, 280, PrefStep);
        box->setForeColor(palette::Cream);
        box->setVisible(false);
        m_prefs[i] = box;
    }
    const int commentsTop = PrefTop + PrefCount * PrefStep + 8;
    makeLabel(QStringLiteral("lbl_Comments"), QStringLiteral("Bemerkungen"), QRect(PrefX, commentsTop, 280, FieldH));
    TextBox* comments = makeTextBox(QStringLiteral("tbx_Comments"), QStringLiteral("Comments"), 255,
                                    QRect(PrefX, commentsTop + 28, 280, RowTop + 14 * RowStep - commentsTop - 34));
    comments->setMultiLine(true);
    comments->setScrollBars(2);

    m_lblMutDate = makeLabel(QStringLiteral("lbl_MutDate"), QString(), QRect(LabelX, 508, 380, 20));
    m_lblMutUser = makeLabel(QStringLiteral("lbl_MutUser"), QString(), QRect(LabelX, 530, 380, 20));

    auto* ok = new ImageButton(this);
    ok->setObjectName(QStringLiteral("btn_OK"));
    ok->setCaption(QStringLiteral("OK"));
    ok->setGeometry(Width - 290, Height - 60, 130, 40);
    auto* cancel = new ImageButton(this);
    cancel->setObjectName(QStringLiteral("btn_Cancel"));
    cancel->setCaption(QStringLiteral("Abbrechen"));
    cancel->setGeometry(Width - 150, Height - 60, 130, 40);
    connect(ok, &ImageButton::clicked, this, &EditorCustomer::btn_OK_Click);
    connect(cancel, &ImageButton::clicked, this, &EditorCustomer::btn_Cancel_Click);

    RegisterForm(this);
}

TextBox* EditorCustomer::makeTextBox(const QString& name, const QString& tag, int maxLength, const QRect& geometry)
{
    auto* box = new TextBox(this);
    box->setObjectName(name);
    box->setTag(tag);
    box->setMaxLength(maxLength);
    box->setGeometry(geometry);
    return box;
}

DbCombo* EditorCustomer::makeCombo(const QString& name, const QString& tag, const QRect& geometry)
{
    auto* combo = new DbCombo(this, name);
    combo->setTag(tag);
    combo->setGeometry(geometry);
    combo->setRowHeight(20);
    combo->setBackColor(int(palette::Sand));
    combo->setForeColor(int(palette::Umber));
    return combo;
}

void EditorCustomer::setVisible(bool visible)
{
    if (visible && !m_loaded) {
        m_loaded = true;
        Form_Load();
    }
    EditorFrame::setVisible(visible);
}

void EditorCustomer::Form_Load()
{
    m_loaded = true;
    stretchBorder();
    PrepareForm(this);
    m_lblTitle->setText(GetText(m_ID != 0 ? 84 : 85).toUpper());
    setWindowTitle(ProperCase(m_lblTitle->text()));
    ShowID(m_ID);
}

void EditorCustomer::ShowID(int vID)
{
    BusyPointer busy;
    m_ID = vID;
    // What is shown is what OK compares with the stored row: the fields and the preferences as read now.
    m_stored = RowSnapshot(QStringLiteral("tbl_Clients"), QStringLiteral("ClientID"), vID);
    ShowBoundRecord(this, recordSql(vID), m_lblMutDate, m_lblMutUser, &m_stored);
    try {
        if (m_stored.isSet()) AddCustomerPreferences(m_stored);
    } catch (const Error&) {
        // Counted as not read: OK then finds the stored row changed and writes nothing.
        m_stored = RowSnapshot(QStringLiteral("tbl_Clients"), QStringLiteral("ClientID"), vID);
    }
    ShowPrefs(m_ID);
}

void EditorCustomer::ShowPrefs(int vID)
{
    try {
        Recordset prefs = OpenRecordset(QStringLiteral("SELECT * from tbl_Prefs"));
        if (prefs.State() == 0) return;
        for (; !prefs.Eof(); prefs.MoveNext()) {
            const int n = int(SafeCLng(prefs["PrefID"].Value()));
            if (n < 1 || n > PrefCount) continue;
            const QString text = prefs["PrefText"].Value().text().trimmed();
            Recordset link = OpenRecordset(QStringLiteral("SELECT ClientPrefID FROM tbl_ClientsPrefs WHERE ClientFX=") +
                                           QString::number(vID) + QStringLiteral(" AND PrefFX=") + QString::number(n));
            ImageCheck* box = m_prefs[n];
            box->setValue(link.State() != 0 && !link.Eof() ? 1 : 0);
            if (!text.isEmpty()) {
                box->setCaption(QLatin1Char(' ') + text);
                box->setVisible(true);
                box->resize(box->width(), PrefStep);
            } else {
                box->setVisible(false); // its tick stays and is written again on save
            }
        }
    } catch (const Error&) {
    }
}

bool EditorCustomer::SaveRecord()
{
    Connection& db = globals().DBConnection;
    try {
        Transaction transaction(db);
        if (const RowSnapshot::State state = m_stored.compareWithStored(); state != RowSnapshot::Unchanged) {
            transaction.rollback(); // the other workstations may write while the message is read
            ShowChangedMeanwhile(state, customerName(), this);
            return false;
        }
        Recordset rs;
        rs.Open(recordSql(m_ID), db);
        const bool added = rs.Eof();
        if (added) rs.AddNew();
        WriteBoundRow(this, rs);
        StampSavedRow(rs, added, QStringLiteral("tbl_Clients"), QStringLiteral("ClientID"));
        rs.Update();
        const int id = int(SafeCLng(rs["ClientID"].Value()));
        db.Execute(QStringLiteral("DELETE FROM tbl_ClientsPrefs WHERE ClientFX=") + QString::number(id));
        for (int i = 1; i < m_prefs.size(); ++i) {
            if (m_prefs[i]->Value() != 1) continue;
            db.Execute(QStringLiteral("INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (") +
                       QString::number(id) + QStringLiteral(", ") + QString::number(i) + QStringLiteral(")"));
        }
        transaction.commit();
        m_ID = id;
        // A further save from this editor compares with what it has just stored.
        m_stored = CustomerSnapshot(id, BoundColumns(this));
        return true;
    } catch (const Error& e) {
        ShowError(GetText(88), e.description(), this);
        return false;
    }
}

QString EditorCustomer::customerName() const
{
    return (m_stored.value(QStringLiteral("FirstName")).text() + QLatin1Char(' ') +
            m_stored.value(QStringLiteral("LastName")).text())
        .trimmed();
}

void EditorCustomer::btn_OK_Click()
{
    auto refuse = [this](int text, QWidget* focus) {
        ShowInfo(GetText(47), GetText(text), this);
        focus->setFocus(Qt::OtherFocusReason);
    };
    if (SafeCLng(m_drpSalutation->ID()) == 0) return refuse(89, m_drpSalutation);
    if (m_tbxLastName->Text().trimmed().isEmpty()) return refuse(90, m_tbxLastName);
    if (m_tbxMobile->Text().trimmed().isEmpty() && m_tbxPhone->Text().trimmed().isEmpty())
        return refuse(91, m_tbxPhone);

    if (!SaveRecord()) return; // the editor stays open with the input
    unload();
    if (QWidget* customers = LoadedForm(QStringLiteral("frm_Customers")))
        if (auto* list = customers->findChild<DbList*>(QStringLiteral("dbl_Customers"))) list->model().Requery();
}

void EditorCustomer::btn_Cancel_Click()
{
    unload();
}

void EditorCustomer::Form_Unload()
{
    m_userEditOn = false;
}

} // namespace tbn
