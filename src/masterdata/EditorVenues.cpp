/*
 * Edits rooms (tbl_Venues) and the tables of the shown room (tbl_VenueObjects) in one window. The
 * left list picks a room. ShowVenueID loads it and filters the right list to its objects, and
 * ShowVenueObjectID loads one of those. Each side has its own add/save button pair, driven by
 * venueChanged or objectChanged and reset by its Show method. Each side also has its own
 * RowSnapshot, compared inside a transaction before saving, and drag-and-drop reordering through
 * the Sort column. The constructor calls Form_Load itself. Cancel sets a fallback room text when
 * no room is current. Unloading during the first-run chain makes the first active room current and
 * opens the opening-hours editor.
 */
#include "EditorVenues.h"

#include "TagBinding.h"
#include "controls/ComboList.h"
#include "controls/ControlArray.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/PictureBox.h"
#include "controls/TextBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/MainWindow.h"
#include "main/TabView.h"
#include "main/VenueSelect.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/gui/OleColor.h"

#include <QCoreApplication>
#include <QLabel>

#include <functional>

namespace tbn {
namespace {

// Both lists are 300 px square, and the room and table fields below them take the same width.
constexpr int ListSize = 300;
constexpr int PanelX = 410;

// A step that may fail: the failure is passed over and the next step runs.
void step(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error&) {
    }
}

void showActiveTab()
{
    // Without a main window nothing is shown.
    if (MainWindow* main = MainForm()) main->ShowMainTab(globals().ActiveMainView);
}

// The view of the active tab takes over the current room.
void setVenueOfActiveView()
{
    const int view = globals().ActiveMainView;
    // View 1 goes to the availability tab and view 2 to the reservations tab. Any other view has
    // no tab to update.
    TabView* target = view == 1   ? FindTabView(QStringLiteral("frm_Availability"))
                      : view == 2 ? FindTabView(QStringLiteral("frm_Reservations"))
                                  : nullptr;
    if (target) target->SetVenue();
}

QString auditDate(const Variant& date)
{
    // A null date gives text 86 and a blank only. A value that does not convert may throw, so
    // callers wrap this in step.
    return GetText(86) + QLatin1Char(' ') + (date.isNull() ? QString() : fmt::longDate(date.toDate()));
}

} // namespace

EditorVenues::EditorVenues()
    : VenueEditorsFrame(QStringLiteral("frm_EditorVenues"), QStringLiteral("RÄUME UND TISCHE"), Width, Height)
{
    // Rooms.
    m_picVenues = new PictureBox(this);
    m_picVenues->setObjectName(QStringLiteral("pic_Venues"));
    m_picVenues->setGeometry(24, 72, ListSize, ListSize);
    m_dblVenues = new DbList(m_picVenues, QStringLiteral("dbl_Venues"));
    styleList(m_dblVenues, true);
    // The two lists' move buttons use different name prefixes, so their object names stay distinct
    // within the form.
    makeMoveButtons(QStringLiteral("btn_"), m_dblVenues, QPoint(24 + ListSize + 8, 72));

    auto* caption = makeLabel(QStringLiteral("Label"), QStringLiteral("Raum"), QRect(24, 382, 200, 20));
    // The four captions share the name Label with indices 0 to 3, two of them on the form and two
    // inside the tables panel.
    setControlIndex(caption, 0);
    m_tbxVenueText = makeTextBox(QStringLiteral("tbx_VenueText"), QRect(24, 402, ListSize, 26), 50);
    m_chkActive = makeCheck(QStringLiteral("chk_Active"), QStringLiteral("aktiv"), QRect(24, 436, ListSize, 26));
    m_lblMutDate = makeLabel(QStringLiteral("lbl_MutDate"), QString(), QRect(24, 466, ListSize + 40, 18));
    m_lblMutUser = makeLabel(QStringLiteral("lbl_MutUser"), QString(), QRect(24, 484, ListSize + 40, 18));
    // (300 − 10) / 2 = 145. Two buttons and a 10 px gap fill the 300 px width, the second starting
    // at 34 + 145 = 179.
    const int bw = (ListSize - 10) / 2;
    // Add and save share one rectangle; only one of the two is visible at a time.
    m_btnAddVenue = makeButton(QStringLiteral("btn_AddVenue"), QStringLiteral("Neu"), QRect(24, 512, bw, 34));
    m_btnSaveVenue = makeButton(QStringLiteral("btn_SaveVenue"), QStringLiteral("Speichern"), QRect(24, 512, bw, 34));
    m_btnDeleteVenue =
        makeButton(QStringLiteral("btn_DeleteVenue"), QStringLiteral("Löschen"), QRect(34 + bw, 512, bw, 34));

    // Tables of the shown room.
    m_contTables = new PictureBox(this);
    m_contTables->setObjectName(QStringLiteral("cont_Tables"));
    // The panel runs from x 410 to 10 px short of the right edge of the form.
    m_contTables->setGeometry(PanelX, 72, Width - PanelX - 10, 476);
    m_picObjects = new PictureBox(m_contTables);
    m_picObjects->setObjectName(QStringLiteral("pic_Objects"));
    m_picObjects->setGeometry(0, 0, ListSize, ListSize);
    m_dblObjects = new DbList(m_picObjects, QStringLiteral("dbl_Objects"));
    styleList(m_dblObjects, true);
    makeMoveButtons(QStringLiteral("obtn_"), m_dblObjects, QPoint(ListSize + 8, 0), m_contTables);

    caption = makeLabel(QStringLiteral("Label"), QStringLiteral("Tisch"), QRect(0, 310, 200, 20), m_contTables);
    setControlIndex(caption, 1);
    m_tbxObjectText = makeTextBox(QStringLiteral("tbx_ObjectText"), QRect(0, 330, ListSize, 26), 50, m_contTables);
    caption = makeLabel(QStringLiteral("Label"), QStringLiteral("Personen"), QRect(0, 364, 90, 20), m_contTables);
    setControlIndex(caption, 2);
    m_tbxPersons = makeTextBox(QStringLiteral("tbx_Persons"), QRect(0, 384, 80, 26), 10, m_contTables);
    // The persons count is selected on focus, so typing replaces it.
    m_tbxPersons->setAutoSelOnFocus(true);
    caption = makeLabel(QStringLiteral("Label"), QStringLiteral("Typ"), QRect(100, 364, 90, 20), m_contTables);
    setControlIndex(caption, 3);
    m_drpType = new DbCombo(m_contTables, QStringLiteral("drp_Type"));
    m_drpType->setGeometry(100, 384, ListSize - 100, 26);
    m_drpType->setSQLSelect(QStringLiteral("SELECT * FROM tbl_ObjectTypes"));
    m_drpType->setBoundID(QStringLiteral("ObjectTypeID"));
    m_drpType->setBoundText(QStringLiteral("ObjectType"));
    m_drpType->setSQLOrder(QStringLiteral("ObjectTypeID"));
    m_drpType->setDropDownHeight(80);
    m_drpType->setRowHeight(20);
    m_drpType->setBackColor(int(palette::Sand));
    m_drpType->setForeColor(int(palette::Umber));
    m_btnAddObject =
        makeButton(QStringLiteral("btn_AddObject"), QStringLiteral("Neu"), QRect(0, 440, bw, 34), m_contTables);
    m_btnSaveObject =
        makeButton(QStringLiteral("btn_SaveObject"), QStringLiteral("Speichern"), QRect(0, 440, bw, 34), m_contTables);
    m_btnDeleteObject = makeButton(QStringLiteral("btn_DeleteObject"), QStringLiteral("Löschen"),
                                   QRect(10 + bw, 440, bw, 34), m_contTables);

    ImageButton* cancel =
        makeButton(QStringLiteral("btn_Cancel"), QStringLiteral("Schließen"), QRect(Width - 155, Height - 52, 135, 34));
    m_btnOK = makeButton(QStringLiteral("btn_OK"), QStringLiteral("OK"), QRect(Width - 300, Height - 52, 135, 34));
    // OK starts hidden and, when shown, unloads without Cancel's fallback for the current room.
    m_btnOK->setVisible(false);

    m_btnSaveVenue->setVisible(false);
    m_btnDeleteVenue->setVisible(false);
    m_btnSaveObject->setVisible(false);
    m_btnDeleteObject->setVisible(false);
    // The tables panel appears only once ShowVenueID has found a stored room, so objects can't be
    // added without a room to hold them.
    m_contTables->setVisible(false);

    connect(m_tbxVenueText, &TextBox::textChanged, this, &EditorVenues::venueChanged);
    connect(m_chkActive, &ImageCheck::valueChanged, this, &EditorVenues::venueChanged);
    connect(m_tbxVenueText, &TextBox::keyPress, this, [this](int& keyAscii) {
        // Key 13 is set to 0 so the box does not handle it, and saves the room instead.
        if (keyAscii != 13) return;
        keyAscii = 0;
        btn_SaveVenue_Click();
    });
    connect(m_tbxObjectText, &TextBox::textChanged, this, &EditorVenues::objectChanged);
    connect(m_tbxPersons, &TextBox::textChanged, this, &EditorVenues::objectChanged);
    connect(m_drpType, &DbCombo::Change, this, &EditorVenues::objectChanged);
    connect(m_btnAddVenue, &ImageButton::clicked, this, [this] {
        ShowVenueID(0);
        m_tbxVenueText->setFocus();
    });
    connect(m_btnAddObject, &ImageButton::clicked, this, [this] {
        ShowVenueObjectID(0);
        m_tbxObjectText->setFocus();
    });
    connect(m_btnSaveVenue, &ImageButton::clicked, this, &EditorVenues::btn_SaveVenue_Click);
    connect(m_btnSaveObject, &ImageButton::clicked, this, &EditorVenues::btn_SaveObject_Click);
    connect(m_btnDeleteVenue, &ImageButton::clicked, this, &EditorVenues::btn_DeleteVenue_Click);
    connect(m_btnDeleteObject, &ImageButton::clicked, this, &EditorVenues::btn_DeleteObject_Click);
    connect(cancel, &ImageButton::clicked, this, &EditorVenues::btn_Cancel_Click);
    connect(m_btnOK, &ImageButton::clicked, this, &EditorVenues::unload);

    ListModel& venues = m_dblVenues->model();
    ListModel& objects = m_dblObjects->model();
    // Only a positive cursor id loads the room; a click on no row changes nothing.
    connect(&venues, &ListModel::ItemClick, this, [this](const Variant&, int, int, int, int, int) {
        const int id = int(SafeCLng(m_dblVenues->model().CursorID()));
        if (id > 0) ShowVenueID(id);
    });
    connect(&objects, &ListModel::ItemClick, this, [this](const Variant&, int, int, int, int, int) {
        const int id = int(SafeCLng(m_dblObjects->model().CursorID()));
        if (id > 0) ShowVenueObjectID(id);
    });
    connect(&venues, &ListModel::KeyDown, this, [this](int& keyCode, int&) {
        if (keyCode == 46) btn_DeleteVenue_Click();
    });
    connect(&objects, &ListModel::KeyDown, this, [this](int& keyCode, int&) {
        if (keyCode == 46) btn_DeleteObject_Click();
    });
    // Each list records which list a drag started from. dragOver sets the effect to 0 over the
    // other list, so rooms and tables can't be dropped into each other's list.
    connect(&venues, &ListModel::OLEStartDrag, this, [this](QMimeData*, int&) { dragStart(1); });
    connect(&objects, &ListModel::OLEStartDrag, this, [this](QMimeData*, int&) { dragStart(2); });
    connect(&venues, &ListModel::OLEDragOver, this,
            [this](QMimeData*, int& effect, int, int, float, float, int) { dragOver(1, effect); });
    connect(&objects, &ListModel::OLEDragOver, this,
            [this](QMimeData*, int& effect, int, int, float, float, int) { dragOver(2, effect); });
    connect(&venues, &ListModel::OLEDragDrop, this, [this](QMimeData*, int&, int, int, float, float) { dragDrop(1); });
    connect(&objects, &ListModel::OLEDragDrop, this, [this](QMimeData*, int&, int, int, float, float) { dragDrop(2); });

    // Loaded at construction rather than on first show, so the lists are filled before the form
    // appears.
    Form_Load();
}

void EditorVenues::Form_Load()
{
    PrepareForm(this);
    stretchBorder();
    m_chkActive->setValue(1);
    // Switching the box on is no edit: the window starts with only the add buttons shown.
    m_btnAddVenue->setVisible(true);
    m_btnSaveVenue->setVisible(false);

    // Copies of the two list pictures, used below for the Active column of the room list.
    const Picture checked(pics().img_CheckedList()->Picture());
    const Picture unchecked(pics().img_UncheckedList()->Picture());

    ListModel& v = m_dblVenues->model();
    v.setAutoRedraw(false);
    v.setInitSQLOrder(QStringLiteral("Sort"));
    v.setIDField(QStringLiteral("VenueID"));
    v.setKeybSearchField(QStringLiteral("VenueText"));
    v.setRowHeight(20);
    // 20 px wider than its holder, so the holder cuts off the last 20 px; the same is done for the
    // objects list below.
    m_dblVenues->setGeometry(0, 0, m_picVenues->width() + 20, m_picVenues->height());
    v.Columns.Clear();
    v.Columns.Add(QStringLiteral("VenueText"), GetText(139), QStringLiteral("VenueText"), 0,
                  QStringLiteral("VenueText @"), QString(), 280, 0);
    auto active = v.Columns.Add(QStringLiteral("Active"), GetText(140), QStringLiteral("Active"), 0,
                                QStringLiteral("Active @"), QString(), 20, 0, Picture(), checked);
    active->CaptionPrefix = QStringLiteral("    ");
    active->EqualIcons()
        ->Add(QStringLiteral("ActiveCheck"), unchecked)
        ->Equals()
        ->Add(QStringLiteral("1"), QStringLiteral("Active"), Variant(false));
    active->ColumnAlign = 2;
    v.setSQLSelect(QStringLiteral("SELECT * FROM tbl_Venues"));
    v.setAutoRedraw(true);
    v.Refresh();

    ListModel& o = m_dblObjects->model();
    o.setAutoRedraw(false);
    o.setInitSQLOrder(QStringLiteral("Sort"));
    o.setIDField(QStringLiteral("VenueObjectID"));
    o.setKeybSearchField(QStringLiteral("ObjectText"));
    o.setRowHeight(20);
    m_dblObjects->setGeometry(0, 0, m_picObjects->width() + 20, m_picObjects->height());
    o.Columns.Clear();
    // The type column is wide enough for the type names ("Tisch"); the three columns fill the list's width.
    o.Columns.Add(QStringLiteral("ObjectText"), GetText(119), QStringLiteral("ObjectText"), 0,
                  QStringLiteral("ObjectText @"), QString(), 190, 0);
    auto type = o.Columns.Add(QStringLiteral("ObjType"), GetText(120), QStringLiteral("ObjType"), 0,
                              QStringLiteral("ObjType @"), QString(), 50, 0);
    auto persons = o.Columns.Add(QStringLiteral("Persons"), GetText(117), QStringLiteral("Persons"), 4,
                                 QStringLiteral("Persons @"), QString(), 60, 0);
    type->ColumnAlign = 2;
    persons->ColumnAlign = 1;
    persons->CaptionPostfix = QStringLiteral(" ");
    // The objects list starts with only the object whose ID is 0 until ShowVenueID sets the room's
    // filter and query.
    o.setSQLSelect(QStringLiteral("SELECT * FROM qry_VenueObjects WHERE VenueObjectID=0"));
    o.setAutoRedraw(true);
    o.Refresh();
}

void EditorVenues::ShowVenueID(int vVenueID)
{
    // The room box is re-enabled for every room, in case it had been disabled.
    step([&] { m_tbxVenueText->setEnabled(true); });
    m_chkActive->setValue(1);
    m_VenueID = vVenueID;
    bool found = false;
    Recordset rs;
    step([&] {
        rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_Venues WHERE VenueID=%1").arg(m_VenueID));
        // A failed query leaves found false, so the room is shown as new.
        found = rs.State() != 0 && !rs.Eof();
    });
    m_storedVenue = RowSnapshot(QStringLiteral("tbl_Venues"), QStringLiteral("VenueID"), m_VenueID);
    // The snapshot holds only the two edited columns, so a save is refused when either was changed
    // elsewhere or the row was deleted.
    m_storedVenue.take(rs, {QStringLiteral("VenueText"), QStringLiteral("Active")});
    if (!found) {
        // No stored room: the tables panel hides and the room fields return to an active room with
        // no name.
        m_contTables->setVisible(false);
        m_tbxVenueText->setText(QString());
        m_chkActive->setValue(1);
        m_lblMutDate->setText(QString());
        m_lblMutUser->setText(QString());
    } else {
        QString name;
        step([&] {
            name = rs[QStringLiteral("VenueText")].Value().text();
            m_tbxVenueText->setText(name);
        });
        step([&] { m_chkActive->setValue(rs[QStringLiteral("Active")].Value().toBool() ? 1 : 0); });
        // The object side is reset before the list is switched to the new room, so no object of
        // the previous room stays loaded.
        ShowVenueObjectID(0);
        ListModel& o = m_dblObjects->model();
        // The caption of column Item(1) takes text 141 with the room's name.
        step([&] { o.Columns.Item(Variant(1))->ColumnText = GetText(141, name); });
        step([&] {
            o.setAutoRedraw(false);
            // The filter limits the objects to those with VenueFX equal to the shown room.
            // ChangeRecordset reopens the list before it is redrawn.
            o.setInitSQLWhere(QStringLiteral("VenueFX=%1").arg(m_VenueID));
            o.setUseDefaultSQLWhere(true);
            o.setSQLSelect(QStringLiteral("SELECT * FROM qry_VenueObjects"));
            o.ChangeRecordset();
            o.setAutoRedraw(true);
            o.Refresh();
            o.SendKey(33, 0);
        });
        m_contTables->setVisible(true);
        step([&] { m_lblMutDate->setText(auditDate(rs[QStringLiteral("MutDate")].Value())); });
        step([&] {
            m_lblMutUser->setText(GetText(87) + QLatin1Char(' ') + rs[QStringLiteral("MutUser")].Value().text());
        });
    }
    // Set last, because the setText and setValue calls above fire venueChanged. Without this order
    // the form would be left in save mode with the add button hidden.
    m_btnDeleteVenue->setVisible(vVenueID != 0);
    m_btnAddVenue->setVisible(true);
    m_btnSaveVenue->setVisible(false);
}

void EditorVenues::ShowVenueObjectID(int vVenueObjectID)
{
    m_VenueObjectID = vVenueObjectID;
    bool found = false;
    Recordset rs;
    step([&] {
        rs =
            OpenRecordset(QStringLiteral("SELECT * FROM tbl_VenueObjects WHERE VenueObjectID=%1").arg(m_VenueObjectID));
        found = rs.State() != 0 && !rs.Eof();
    });
    m_storedObject = RowSnapshot(QStringLiteral("tbl_VenueObjects"), QStringLiteral("VenueObjectID"), m_VenueObjectID);
    // VenueFX is part of the snapshot, so an object moved to another room elsewhere also counts as
    // changed.
    m_storedObject.take(rs, {QStringLiteral("ObjectText"), QStringLiteral("Persons"), QStringLiteral("ObjectTypeFX"),
                             QStringLiteral("VenueFX")});
    if (!found) {
        m_tbxObjectText->setText(QString());
        // A new object starts with 1 person and type 1.
        m_tbxPersons->setText(QStringLiteral("1"));
        m_drpType->setID(Variant(1));
    } else {
        step([&] { m_tbxObjectText->setText(rs[QStringLiteral("ObjectText")].Value().text()); });
        step([&] {
            m_tbxPersons->setText(QString::number(qlonglong(SafeCLng(rs[QStringLiteral("Persons")].Value()))));
        });
        step([&] { m_drpType->setID(Variant(int(SafeCLng(rs[QStringLiteral("ObjectTypeFX")].Value())))); });
    }
    // Set last for the same reason as in ShowVenueID: filling the fields fires objectChanged.
    m_btnDeleteObject->setVisible(vVenueObjectID != 0);
    m_btnAddObject->setVisible(true);
    m_btnSaveObject->setVisible(false);
}

void EditorVenues::venueChanged()
{
    // With blank room text neither button shows, since add is hidden anyway.
    m_btnSaveVenue->setVisible(!m_tbxVenueText->Text().trimmed().isEmpty());
    m_btnAddVenue->setVisible(false);
}

void EditorVenues::objectChanged()
{
    double persons = 0;
    const QString personsText = m_tbxPersons->Text();
    // Invalid when the name is blank, the persons text does not parse as a number, or its SafeCLng
    // value is below 1. For example, "0" and "abc" are refused and "3" is accepted.
    const bool bad = m_tbxObjectText->Text().trimmed().isEmpty() || !fmt::parseNumber(personsText, persons) ||
                     SafeCLng(Variant(personsText)) < 1;
    m_btnSaveObject->setVisible(!bad);
    m_btnAddObject->setVisible(false);
}

void EditorVenues::btn_SaveVenue_Click()
{
    GlobalState& g = globals();
    try {
        Transaction transaction(g.DBConnection);
        // The check runs inside the transaction before any write, as in the user editor.
        if (const RowSnapshot::State state = m_storedVenue.compareWithStored(); state != RowSnapshot::Unchanged) {
            transaction.rollback(); // the other workstations may write while the message is read
            ShowChangedMeanwhile(state, m_storedVenue.value(QStringLiteral("VenueText")).text(), this);
            return;
        }
        Recordset rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_Venues WHERE VenueID=%1").arg(m_VenueID));
        // A recordset that did not open raises error 3021 with the table name. The catch below
        // shows it as the save error.
        if (rs.State() == 0) tbn::raise(3021, QStringLiteral("tbl_Venues"));
        const bool added = rs.Eof();
        if (added) {
            rs.AddNew();
            rs[QStringLiteral("Created")].SetValue(Variant::fromDate(oledate::today()));
        }
        rs[QStringLiteral("VenueText")].SetValue(m_tbxVenueText->Text());
        rs[QStringLiteral("Active")].SetValue(Variant(m_chkActive->Value() ? 1 : 0));
        rs[QStringLiteral("MutDate")].SetValue(Variant::fromDate(oledate::today()));
        rs[QStringLiteral("MutUser")].SetValue(g.CurrentUserName);
        // An added row, or one whose key reads as 0, gets a fresh ID from GetNewID.
        if (added || SafeCLng(rs[QStringLiteral("VenueID")].Value()) == 0)
            rs[QStringLiteral("VenueID")].SetValue(
                Variant(GetNewID(QStringLiteral("tbl_Venues"), QStringLiteral("VenueID"))));
        rs.Update();
        // The key is read after Update so the committed id is kept.
        const int id = int(SafeCLng(rs[QStringLiteral("VenueID")].Value()));
        transaction.commit();
        m_VenueID = id;
    } catch (const Error& e) {
        ShowError(GetText(88), e.description(), this);
        return;
    }
    // Runs after the commit, and is skipped on any error. The room side then resets and the list
    // is requeried to show the new order.
    RenumberVenueSort();
    ShowVenueID(0);
    m_dblVenues->model().Requery();
}

void EditorVenues::btn_SaveObject_Click()
{
    GlobalState& g = globals();
    int id = 0;
    try {
        Transaction transaction(g.DBConnection);
        if (const RowSnapshot::State state = m_storedObject.compareWithStored(); state != RowSnapshot::Unchanged) {
            transaction.rollback(); // the other workstations may write while the message is read
            ShowChangedMeanwhile(state, m_storedObject.value(QStringLiteral("ObjectText")).text(), this);
            return;
        }
        Recordset rs =
            OpenRecordset(QStringLiteral("SELECT * FROM tbl_VenueObjects WHERE VenueObjectID=%1").arg(m_VenueObjectID));
        if (rs.State() == 0) tbn::raise(3021, QStringLiteral("tbl_VenueObjects"));
        const bool added = rs.Eof();
        if (added) {
            rs.AddNew();
            rs[QStringLiteral("Created")].SetValue(Variant::fromDate(oledate::today()));
        }
        rs[QStringLiteral("ObjectText")].SetValue(m_tbxObjectText->Text());
        rs[QStringLiteral("Persons")].SetValue(Variant(int(SafeCLng(Variant(m_tbxPersons->Text())))));
        rs[QStringLiteral("ObjectTypeFX")].SetValue(Variant(int(SafeCLng(m_drpType->ID()))));
        // The object is always written into the room currently shown.
        rs[QStringLiteral("VenueFX")].SetValue(Variant(m_VenueID));
        rs[QStringLiteral("MutDate")].SetValue(Variant::fromDate(oledate::today()));
        rs[QStringLiteral("MutUser")].SetValue(g.CurrentUserName);
        if (added || SafeCLng(rs[QStringLiteral("VenueObjectID")].Value()) == 0)
            rs[QStringLiteral("VenueObjectID")].SetValue(
                Variant(GetNewID(QStringLiteral("tbl_VenueObjects"), QStringLiteral("VenueObjectID"))));
        rs.Update();
        id = int(SafeCLng(rs[QStringLiteral("VenueObjectID")].Value()));
        transaction.commit();
        m_VenueObjectID = id;
    } catch (const Error& e) {
        ShowError(GetText(88), e.description(), this);
        return;
    }
    // Renumbers only the current room's objects. The saved row is then selected, given the cursor
    // and scrolled into view before the object fields are cleared.
    RenumberVenueObjectSort(m_VenueID);
    ListModel& o = m_dblObjects->model();
    o.Requery();
    o.SelectedRows.Clear();
    o.SelectedRows.Add(Variant(id), true);
    o.setCursorID(Variant(id));
    o.EnsureVisible(Variant(id));
    o.Refresh();
    ShowVenueObjectID(0);
}

void EditorVenues::btn_DeleteVenue_Click()
{
    ListModel& m = m_dblVenues->model();
    const int id = int(SafeCLng(m.CursorID()));
    // Nothing happens without a selected row and a positive cursor id.
    if (m.SelectedRows.Count() < 1 || id <= 0) return;
    const QString name = m.GetFieldValue(Variant(id), QStringLiteral("VenueText")).text();
    // Any answer other than 6 deletes nothing. The row is then deleted without a snapshot
    // comparison.
    if (AskQuestion(GetText(94, name), GetText(135, name), LoadedForm(QStringLiteral("frm_Main"))) != 6) return;
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Venues WHERE VenueID=%1").arg(id));
    m.Requery();
    ShowVenueID(0);
}

void EditorVenues::btn_DeleteObject_Click()
{
    ListModel& m = m_dblObjects->model();
    const int id = int(SafeCLng(m.CursorID()));
    if (m.SelectedRows.Count() < 1 || id <= 0) return;
    const QString name = m.GetFieldValue(Variant(id), QStringLiteral("ObjectText")).text();
    if (AskQuestion(GetText(94, name), GetText(135, name), LoadedForm(QStringLiteral("frm_Main"))) != 6) return;
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_VenueObjects WHERE VenueObjectID=%1").arg(id));
    m.Requery();
    ShowVenueObjectID(0);
}

void EditorVenues::dragStart(int list)
{
    DbList* source = list == 1 ? m_dblVenues : m_dblObjects;
    const int id = int(SafeCLng(source->model().CursorID()));
    // A cursor id of 0 starts no drag and leaves m_DragID and m_DragState as they were.
    if (id == 0) return;
    m_DragID = id;
    m_DragState = list;
}

void EditorVenues::dragOver(int list, int& effect)
{
    if (m_DragState != list) effect = 0;
}

void EditorVenues::dragDrop(int list)
{
    // A drop is taken only from the list the drag started in.
    if (m_DragState != list) return;
    ListModel& m = (list == 1 ? m_dblVenues : m_dblObjects)->model();
    const int target = int(SafeCLng(m.CursorID()));
    const int mark = m.DropInsertMark();
    const int sort = list == 1 ? GetVenueSort(target) : GetVenueObjectSort(target);
    // Traced: a target with Sort 30 and insert mark 1 gives 25; any other mark gives 35. The
    // renumbering then rewrites the Sort values from the new order.
    const int place = mark == 1 ? sort - 5 : sort + 5;
    if (list == 1) {
        ExecuteSQL(QStringLiteral("UPDATE tbl_Venues Set Sort=%1 WHERE VenueID=%2").arg(place).arg(m_DragID));
        RenumberVenueSort();
    } else {
        ExecuteSQL(
            QStringLiteral("UPDATE tbl_VenueObjects Set Sort=%1 WHERE VenueObjectID=%2").arg(place).arg(m_DragID));
        // Object sort values are renumbered within the current room only.
        RenumberVenueObjectSort(m_VenueID);
    }
    m.Requery();
}

void EditorVenues::btn_Cancel_Click()
{
    GlobalState& g = globals();
    // Only when no room is current. Text 1 is used when an active room exists and text 2
    // otherwise, and the room id stays 0.
    if (g.CurrentVenueID == 0) {
        bool anyActive = false;
        step([&] {
            Recordset rs = OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM tbl_Venues WHERE Active<>0"));
            anyActive = rs.State() != 0 && !rs.Eof();
        });
        g.CurrentVenueID = 0;
        g.CurrentVenueText = GetText(anyActive ? 1 : 2);
        // The view takes the room over from the room picker's values: they must name all rooms too, or the
        // view's header would show whatever the picker last held (nothing, before the first pick).
        VenueSelect::setVenueID(0);
        VenueSelect::setVenueText(g.CurrentVenueText);
        setVenueOfActiveView();
    }
    // The main tab is shown before the form unloads.
    showActiveTab();
    unload();
}

void EditorVenues::Form_Unload()
{
    GlobalState& g = globals();
    // With HideWizard set nothing more happens. Otherwise the first-run chain goes on.
    if (g.HideWizard) return;
    hide();
    // Runs the pending events so the hide takes effect before the next editor opens.
    QCoreApplication::processEvents();
    step([&] {
        // The query has no ORDER BY, so the current room is whichever active row the database
        // returns first. With no active room, or a failed query, the current room stays as it was.
        Recordset rs = OpenRecordset(QStringLiteral("SELECT TOP 1 * FROM tbl_Venues WHERE Active<>0"));
        if (rs.State() == 0 || rs.Eof()) return;
        g.CurrentVenueID = int(SafeCLng(rs[QStringLiteral("VenueID")].Value()));
        g.CurrentVenueText = rs[QStringLiteral("VenueText")].Value().text();
        VenueSelect::setVenueID(g.CurrentVenueID);
        VenueSelect::setVenueText(g.CurrentVenueText);
        setVenueOfActiveView();
    });
    // Opened whether or not a room was found.
    ShowEditor(QStringLiteral("frm_EditorOpenHours"));
}

} // namespace tbn
