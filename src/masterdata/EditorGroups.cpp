#include "EditorGroups.h"

#include "TagBinding.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "controls/TextBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "data/InitDatabase.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/MainWindow.h"
#include "platform/BusyPointer.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/gui/OleColor.h"

#include <QKeyEvent>
#include <QLabel>

namespace tbn {
namespace {

constexpr int KeyPageUp = 33;
constexpr int KeyPageDown = 34;
constexpr int KeyEnd = 35;
constexpr int KeyHome = 36;
constexpr int KeyUp = 38;
constexpr int KeyDown = 40;
constexpr int KeyDelete = 46;
constexpr int KeyF5 = 116;
constexpr int ShiftCtrl = 2;

QString recordSql(int id)
{
    return QStringLiteral("SELECT * FROM ") + QStringLiteral("tbl_Groups") + QStringLiteral(" WHERE ") +
           QStringLiteral("GroupID") + QStringLiteral("=") + QString::number(id);
}

} // namespace

EditorGroups::EditorGroups()
    : EditorFrame(QStringLiteral("frm_EditorGroups"), QStringLiteral("KUNDENGRUPPEN"), Width, Height)
{
    m_picVenues = new PictureBox(this);
    m_picVenues->setObjectName(QStringLiteral("pic_Venues"));
    m_picVenues->setGeometry(20, 72, 300, 300);
    m_dbList = new DbList(m_picVenues, QStringLiteral("dbl_Groups"));
    m_List = &m_dbList->model();
    m_List->setKeyboardSelect(true);
    m_List->setUseSelectAll(false);
    m_List->setAllowColumnResize(false);
    m_List->setAllowColumnReorder(false);
    m_List->setForeColor(0x292A33);
    m_List->setBackColor(0xA2CADD);
    m_List->setSelectedColor(0xCBE4F0);
    m_List->setHeaderGradientFrom(0x7EA0B1);
    m_List->setHeaderGradientTo(0x7EA0B1);
    m_List->setOLEDragMode(0);
    m_List->setOLEDropMode(0);

    const int mx = 328;
    auto* top = makeButton(QStringLiteral("btn_MoveTop"), QString(), QRect(mx, 72, 44, 40));
    auto* up = makeButton(QStringLiteral("btn_MoveUp"), QString(), QRect(mx, 118, 44, 40));
    auto* down = makeButton(QStringLiteral("btn_MoveDown"), QString(), QRect(mx, 286, 44, 40));
    auto* bottom = makeButton(QStringLiteral("btn_MoveBottom"), QString(), QRect(mx, 332, 44, 40));
    top->setGlyph(loadPicture(QStringLiteral("Button/move_top")));
    up->setGlyph(loadPicture(QStringLiteral("Button/move_up")));
    down->setGlyph(loadPicture(QStringLiteral("Button/move_down")));
    bottom->setGlyph(loadPicture(QStringLiteral("Button/move_bottom")));

    const int fx = 392;
    const int fw = Width - fx - 20;
    makeLabel(QStringLiteral("lbl_GroupName"), QStringLiteral("Name der Gruppe"), QRect(fx, 72, fw, 24));
    m_tbxGroupName = new TextBox(this);
    m_tbxGroupName->setObjectName(QStringLiteral("tbx_GroupName"));
    m_tbxGroupName->setTag(QStringLiteral("GroupName"));
    m_tbxGroupName->setMaxLength(50);
    m_tbxGroupName->setGeometry(fx, 98, fw, 24);
    makeLabel(QStringLiteral("lbl_Comments"), QStringLiteral("Bemerkungen"), QRect(fx, 132, fw, 24));
    m_tbxComments = new TextBox(this);
    m_tbxComments->setObjectName(QStringLiteral("tbx_Comments"));
    m_tbxComments->setTag(QStringLiteral("Comments"));
    m_tbxComments->setMaxLength(255);
    m_tbxComments->setMultiLine(true);
    m_tbxComments->setScrollBars(2);
    m_tbxComments->setGeometry(fx, 158, fw, 150);
    m_lblMutDate = makeLabel(QStringLiteral("lbl_MutDate"), QString(), QRect(fx, 322, fw, 20));
    m_lblMutUser = makeLabel(QStringLiteral("lbl_MutUser"), QString(), QRect(fx, 344, fw, 20));

    const int by = Height - 60;
    m_btnAdd = makeButton(QStringLiteral("btn_Add"), QStringLiteral("Neue Gruppe"), QRect(20, by, 140, 40));
    m_btnSave = makeButton(QStringLiteral("btn_Save"), QStringLiteral("Speichern"), QRect(20, by, 140, 40));
    m_btnDelete = makeButton(QStringLiteral("btn_Delete"), QStringLiteral("Löschen"), QRect(170, by, 140, 40));
    auto* cancel =
        makeButton(QStringLiteral("btn_Cancel"), QStringLiteral("Schließen"), QRect(Width - 160, by, 140, 40));
    m_btnSave->setVisible(false);
    m_btnDelete->setVisible(false);

    connect(m_btnAdd, &ImageButton::clicked, this, &EditorGroups::btn_Add_Click);
    connect(m_btnSave, &ImageButton::clicked, this, &EditorGroups::btn_Save_Click);
    connect(m_btnDelete, &ImageButton::clicked, this, &EditorGroups::btn_Delete_Click);
    connect(cancel, &ImageButton::clicked, this, &EditorGroups::btn_Cancel_Click);
    connect(top, &ImageButton::clicked, this, [this] { m_List->SendKey(KeyPageUp, 0); });
    connect(top, &ImageButton::doubleClicked, this, [this] { m_List->SendKey(KeyHome, ShiftCtrl); });
    connect(up, &ImageButton::clicked, this, [this] { m_List->SendKey(KeyUp, 0); });
    connect(down, &ImageButton::clicked, this, [this] { m_List->SendKey(KeyDown, 0); });
    connect(bottom, &ImageButton::clicked, this, [this] { m_List->SendKey(KeyPageDown, 0); });
    connect(bottom, &ImageButton::doubleClicked, this, [this] { m_List->SendKey(KeyEnd, ShiftCtrl); });
    connect(m_tbxGroupName, &TextBox::textChanged, this, &EditorGroups::CheckForSave);
    connect(m_tbxComments, &TextBox::textChanged, this, &EditorGroups::CheckForSave);

    connect(m_List, &ListModel::ItemClick, this, [this](const Variant& id, int, int, int, int, int) {
        if (SafeCLng(m_List->CursorID()) > 0) ShowID(int(SafeCLng(id)));
    });
    connect(m_List, &ListModel::KeyDown, this, [this](int& keyCode, int&) {
        if (keyCode == KeyF5) {
            BusyPointer busy;
            m_List->Requery();
        } else if (keyCode == KeyDelete) {
            btn_Delete_Click();
        }
    });

    RegisterForm(this);
    Form_Load();
}

ImageButton* EditorGroups::makeButton(const QString& name, const QString& caption, const QRect& geometry)
{
    return MakeImageButton(this, name, caption, geometry);
}

void EditorGroups::Form_Load()
{
    PrepareForm(this);
    stretchBorder();
    m_List->setAutoRedraw(false);
    m_List->setInitSQLOrder(QString());
    m_List->setSQLSelect(QStringLiteral("SELECT * FROM tbl_Groups"));
    m_List->setIDField(QStringLiteral("GroupID"));
    m_List->setKeybSearchField(QStringLiteral("GroupName"));
    m_List->setRowHeight(20);
    m_dbList->setGeometry(0, 0, m_picVenues->width() + 20, m_picVenues->height());
    m_List->Columns.Clear();
    m_List->Columns.Add(QStringLiteral("GroupName"), GetText(203), QStringLiteral("GroupName"), 0,
                        QStringLiteral("GroupName @"), QString(), Variant(300), 0);
    m_List->setAutoRedraw(true);
    m_List->Refresh();
}

void EditorGroups::setVisible(bool visible)
{
    if (visible && !AdministrationAllowed()) return;
    EditorFrame::setVisible(visible);
}

void EditorGroups::ShowID(int vID)
{
    BusyPointer busy;
    m_GroupID = vID;
    m_stored = RowSnapshot(QStringLiteral("tbl_Groups"), QStringLiteral("GroupID"), vID);
    ShowBoundRecord(this, recordSql(vID), m_lblMutDate, m_lblMutUser, &m_stored);
    // Filling the fields ran the change handling; this is the state that holds.
    m_btnAdd->setVisible(true);
    m_btnDelete->setVisible(vID != 0);
    m_btnSave->setVisible(false);
}

void EditorGroups::CheckForSave()
{
    m_btnAdd->setVisible(false);
    m_btnSave->setVisible(true);
}

void EditorGroups::btn_Add_Click()
{
    ShowID(0);
    m_tbxGroupName->setFocus(Qt::OtherFocusReason);
}

void EditorGroups::btn_Save_Click()
{
    if (m_tbxGroupName->Text().trimmed().isEmpty()) {
        ShowInfo(GetText(47), GetText(202), this);
        m_tbxGroupName->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!SaveRecord()) return; // the entry stays as typed
    m_List->Requery();
    ShowID(m_GroupID);
}

bool EditorGroups::SaveRecord()
{
    Connection& db = globals().DBConnection;
    try {
        Transaction transaction(db);
        if (const RowSnapshot::State state = m_stored.compareWithStored(); state != RowSnapshot::Unchanged) {
            transaction.rollback(); // the other workstations may write while the message is read
            ShowChangedMeanwhile(state, m_stored.value(QStringLiteral("GroupName")).text(), this);
            return false;
        }
        Recordset rs;
        rs.Open(recordSql(m_GroupID), db);
        const bool added = rs.Eof();
        if (added) rs.AddNew();
        WriteBoundRow(this, rs);
        StampSavedRow(rs, added, QStringLiteral("tbl_Groups"), QStringLiteral("GroupID"));
        rs.Update();
        m_GroupID = int(SafeCLng(rs["GroupID"].Value()));
        transaction.commit();
    } catch (const Error& e) {
        ShowError(GetText(88), e.description(), this);
        return false;
    }
    ShowID(0);
    return true;
}

void EditorGroups::btn_Delete_Click()
{
    const int id = int(SafeCLng(m_List->CursorID()));
    if (m_List->SelectedRows.Count() < 1 || id <= 0) return;
    const QString name = m_List->GetFieldValue(id, QStringLiteral("GroupName")).text().trimmed();
    if (AskQuestion(GetText(200), GetText(201, name), MainForm(), false) != 6) return;
    // The customers of the group keep their GroupFX.
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Groups WHERE GroupID=?"), {Variant(id)});
    m_List->Requery();
    ShowID(0);
}

void EditorGroups::btn_Cancel_Click()
{
    EnsureDefaultUser();
    unload();
}

void EditorGroups::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        unload();
        return;
    }
    EditorFrame::keyPressEvent(event);
}

void EditorGroups::afterUnload()
{
    // The next step of the first-run chain: the room editor.
    if (globals().HideWizard) return;
    DoEvents();
    ShowModelessOverMain(SharedForm(QStringLiteral("frm_EditorVenues")));
}

} // namespace tbn
