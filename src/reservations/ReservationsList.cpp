#include "ReservationsList.h"

#include "DialogSerie.h"
#include "ReservationOutput.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "data/Availability.h"
#include "data/Overlap.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "dialogs/WindowFrame.h"
#include "language/Language.h"
#include "main/DateSelector.h"
#include "main/MainWindow.h"
#include "main/TimeSelect.h"
#include "main/VenueSelect.h"
#include "platform/BusyPointer.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/gui/OleColor.h"

#include <QLabel>
#include <QPainter>

#include <cmath>

namespace tbn {
namespace {

constexpr int KeyF5 = 116;
constexpr int KeyDelete = 46;

std::function<void(int)>& printHook()
{
    static std::function<void(int)> hook;
    return hook;
}

std::function<void(int)>& mailHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// The face of a move button: arrows (pointing up or down, one or two of them, two with a bar for the page
// buttons) on a flat face of the button's size, in the colour of each state.
QPixmap moveFace(QSize size, bool up, bool page, quint32 face)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(oleToQColor(palette::SandDark));
    p.setBrush(oleToQColor(face));
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(oleToQColor(palette::Umber));
    const double cx = size.width() / 2.0;
    const double half = 9;
    const double h = 9;
    const int arrows = page ? 2 : 1;
    double y = size.height() / 2.0 - (arrows * h + (arrows - 1) * 2) / 2.0 + (page ? 2 : 0);
    if (page) {
        // The bar at the end the button runs to.
        const double barY = up ? y - 5 : y + arrows * h + 2 + 1;
        p.drawRect(QRectF(cx - half, barY, 2 * half, 3));
    }
    for (int i = 0; i < arrows; ++i, y += h + 2) {
        const QPointF tip(cx, up ? y : y + h);
        const double base = up ? y + h : y;
        const QPointF points[] = {tip, QPointF(cx - half, base), QPointF(cx + half, base)};
        p.drawPolygon(points, 3);
    }
    return pixmap;
}

// The reservations with a table in the room, as a condition on qry_ReservationsAll: the rows qry_Reservations
// lists for the room. SQLite reads that view's distinct rows whole before it filters them by a condition that
// holds a subquery, as the window's condition does; on qry_ReservationsAll the condition finds them through
// the BeginDate index.
QString roomCondition(int venueId)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM tbl_ResvObjects INNER JOIN tbl_VenueObjects ON "
                          "tbl_ResvObjects.VenueObjectFX = tbl_VenueObjects.VenueObjectID WHERE "
                          "tbl_ResvObjects.ReservationFX = qry_ReservationsAll.ReservationID AND "
                          "tbl_VenueObjects.VenueFX=") +
           QString::number(venueId) + QLatin1Char(')');
}

// The reservation to act on for a row: the series parent for a repeat, else the row itself. A repeat whose
// parent is gone (older databases, restores) acts for itself.
int seriesHead(int id)
{
    int parent = 0;
    if (!GetSeriesInfo(id, parent) || parent == 0) return id;
    const Recordset rs = OpenRecordset(
        QStringLiteral("SELECT ReservationID FROM tbl_Reservations WHERE ReservationID=") + QString::number(parent));
    return rs.State() == 1 && !rs.Eof() ? parent : id;
}

} // namespace

QString ReservationWindowCondition(double from, double to)
{
    return OverlapCondition(from, to);
}

ReservationsList::ReservationsList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_Reservations"));
    resize(Width, Height);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, oleToQColor(palette::Umber));
    pal.setColor(QPalette::WindowText, oleToQColor(palette::Cream));
    setPalette(pal);
    setAutoFillBackground(true);

    m_lblReservationDate = new QLabel(this);
    m_lblReservationDate->setObjectName(QStringLiteral("lbl_ReservationDate"));
    QFont headerFont = font();
    headerFont.setPointSizeF(14);
    headerFont.setBold(true);
    m_lblReservationDate->setFont(headerFont);
    m_lblReservationDate->setGeometry(16, 4, 640, 34);
    SetTextColor(m_lblReservationDate, palette::Cream);

    m_lblVenue = new QLabel(this);
    m_lblVenue->setObjectName(QStringLiteral("lbl_Venue"));
    QFont venueFont = font();
    venueFont.setPointSizeF(12);
    m_lblVenue->setFont(venueFont);
    m_lblVenue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lblVenue->setGeometry(660, 4, 348, 34);
    SetTextColor(m_lblVenue, palette::Sand);

    m_timeBar = new TimeBar(this, this);
    m_timeBar->move(0, 44);

    // The search mode covers the time bar: the window does not apply while it shows.
    m_picSearch = new PictureBox(this);
    m_picSearch->setObjectName(QStringLiteral("pic_Search"));
    m_picSearch->setGeometry(0, 44, Width, m_timeBar->height());
    {
        QPixmap face(m_picSearch->size());
        face.fill(oleToQColor(palette::Rust));
        m_picSearch->setPicture(face);
    }
    auto* lblSearch = new QLabel(QStringLiteral("Suchergebnis aus allen Tagen und Räumen"), m_picSearch);
    lblSearch->setObjectName(QStringLiteral("lbl_Search"));
    lblSearch->setFont(venueFont);
    lblSearch->setGeometry(16, 0, 700, m_picSearch->height());
    SetTextColor(lblSearch, palette::Paper);
    m_btnRemoveFilter = new ImageButton(m_picSearch);
    m_btnRemoveFilter->setObjectName(QStringLiteral("btn_RemoveFilter"));
    m_btnRemoveFilter->setCaption(QStringLiteral("Suche aufheben"));
    m_btnRemoveFilter->setGeometry(Width - 16 - 160, 3, 160, m_picSearch->height() - 6);
    m_picSearch->hide();

    m_dbl = new DbList(this, QStringLiteral("dbl_Reservations"));
    m_dbl->setGeometry(16, 90, 920, 500);

    struct MoveSpec
    {
        const char* name;
        int y;
        bool up;
        bool page;
    };
    for (const MoveSpec& m :
         {MoveSpec{"btn_MoveTop", 90, true, true}, MoveSpec{"btn_MoveUp", 146, true, false},
          MoveSpec{"btn_MoveDown", 486, false, false}, MoveSpec{"btn_MoveBottom", 542, false, true}}) {
        ImageButton* b = makeButton(QLatin1String(m.name), QRect(948, m.y, 60, 48), QString());
        b->setPicture(moveFace(b->size(), m.up, m.page, palette::Sand));
        b->setPictureActive(moveFace(b->size(), m.up, m.page, palette::Cream));
        b->setPictureNormal(moveFace(b->size(), m.up, m.page, palette::SandDark));
    }

    const int rowY = 602;
    const int rowH = 56;
    makeButton(QStringLiteral("btn_AddNew"), QRect(16, rowY, 116, rowH), QStringLiteral("Neu"));
    makeButton(QStringLiteral("btn_Edit"), QRect(140, rowY, 116, rowH), QStringLiteral("Bearbeiten"));
    makeButton(QStringLiteral("btn_Delete"), QRect(264, rowY, 116, rowH), QStringLiteral("Löschen"));
    makeButton(QStringLiteral("btn_Print"), QRect(388, rowY, 116, rowH), QStringLiteral("Drucken"));
    makeButton(QStringLiteral("btn_SendMail"), QRect(512, rowY, 116, rowH), QStringLiteral("E-Mail"));
    makeButton(QStringLiteral("btn_Calendar"), QRect(700, rowY, 116, rowH), QStringLiteral("Datum"));
    ImageButton* timeButton = makeButton(QStringLiteral("btn_SelectTime"), QRect(824, rowY, rowH, rowH), QString());
    timeButton->setPictures(QStringLiteral("Time/time_user"));
    makeButton(QStringLiteral("btn_Rooms"), QRect(888, rowY, 120, rowH), QStringLiteral("Raum"));

    auto on = [this](const char* name, void (ReservationsList::*slot)()) {
        connect(findChild<ImageButton*>(QLatin1String(name)), &ImageButton::clicked, this, slot);
    };
    on("btn_AddNew", &ReservationsList::btn_AddNew_Click);
    on("btn_Edit", &ReservationsList::btn_Edit_Click);
    on("btn_Delete", &ReservationsList::btn_Delete_Click);
    on("btn_Print", &ReservationsList::btn_Print_Click);
    on("btn_SendMail", &ReservationsList::btn_SendMail_Click);
    on("btn_Calendar", &ReservationsList::btn_Calendar_Click);
    on("btn_SelectTime", &ReservationsList::btn_SelectTime_Click);
    on("btn_Rooms", &ReservationsList::btn_Rooms_Click);
    connect(m_btnRemoveFilter, &ImageButton::clicked, this, &ReservationsList::btn_RemoveFilter_Click);

    // The move buttons send the list a key; the outer two send Ctrl+Home and Ctrl+End on a double click.
    auto sendKey = [this](const char* name, int key, int secondKey) {
        auto* b = findChild<ImageButton*>(QLatin1String(name));
        connect(b, &ImageButton::clicked, this, [this, key] { list().SendKey(key, 0); });
        if (secondKey)
            connect(b, &ImageButton::doubleClicked, this, [this, secondKey] { list().SendKey(secondKey, 2); });
    };
    sendKey("btn_MoveTop", 33, 36);
    sendKey("btn_MoveUp", 38, 0);
    sendKey("btn_MoveDown", 40, 0);
    sendKey("btn_MoveBottom", 34, 35);

    connect(&list(), &ListModel::ItemDblClick, this,
            [this](const Variant& ID, int, int, int, int, int) { dbl_Reservations_ItemDblClick(ID); });
    connect(&list(), &ListModel::KeyDown, this,
            [this](int& KeyCode, int& Shift) { dbl_Reservations_KeyDown(KeyCode, Shift); });

    Form_Load();
}

ReservationsList::~ReservationsList() = default;

ImageButton* ReservationsList::makeButton(const QString& name, const QRect& geometry, const QString& caption)
{
    return MakeImageButton(this, name, caption, geometry, 11);
}

ListModel& ReservationsList::list()
{
    return m_dbl->model();
}

void ReservationsList::Form_Load()
{
    PrepareForm(this);
    // The window first: the list's first load reads the working day's window alone, as its refreshes do,
    // never the whole history.
    ShowTimeBar(Variant::fromDate(ClipStartTime(oledate::timePart(oledate::now()))), Variant(0));

    ListModel& l = list();
    l.setAutoRedraw(false);
    l.Columns.Clear();
    l.setInitSQLOrder(QStringLiteral("BeginDate"));
    l.setInitSQLWhere(timeFilterCondition());
    l.setSQLSelect(timeFilterSelect());
    l.setIDField(QStringLiteral("ReservationID"));
    l.setKeybSearchField(QStringLiteral("LastName"));
    l.setRowHeight(20);
    struct ColumnSpec
    {
        const char* key;
        int header;
        int format;
        const char* order;
        int width;
    };
    static const ColumnSpec columns[] = {
        {"ListDate", 115, 0, "BeginDate @", 95}, {"ListClient", 116, 0, "ListClient @", 270},
        {"Persons", 117, 4, "Persons @", 60},    {"ListReserved", 111, 0, "ListReserved @", 150},
        {"ListState", 112, 0, "State @", 100},   {"Prefs", 118, 0, "", 210},
    };
    for (const ColumnSpec& c : columns) {
        const QString key = QLatin1String(c.key);
        // The date column reads ListDate although it sorts by BeginDate.
        l.Columns.Add(key, GetText(c.header), key, c.format, QLatin1String(c.order), QString(), Variant(c.width), 0);
    }
    l.setAutoRedraw(true);
    l.Refresh();

    SetTimeFilter();
}

QString ReservationsList::timeFilterCondition() const
{
    const GlobalState& g = globals();
    const double day = oledate::datePart(g.WorkingDate);
    const double from = day + std::fabs(oledate::timePart(GDATEFROM));
    const double to = BDATETOIS24 ? day + 1 : day + std::fabs(oledate::timePart(GDATETO));

    QString condition = QStringLiteral(" ");
    if (g.CurrentVenueID != 0) condition += roomCondition(g.CurrentVenueID) + QStringLiteral(" AND ");
    return condition + ReservationWindowCondition(from, to);
}

QString ReservationsList::timeFilterSelect()
{
    return QStringLiteral("SELECT * FROM qry_ReservationsAll ");
}

void ReservationsList::SetTimeFilter(bool)
{
    m_lblVenue->setText(globals().CurrentVenueText);

    m_picSearch->hide();
    ListModel& l = list();
    l.setAutoRedraw(false);
    l.setInitSQLWhere(timeFilterCondition());
    l.setUseDefaultSQLWhere(true);
    l.setSQLSelect(timeFilterSelect());
    l.ChangeRecordset();
    l.setAutoRedraw(true);
    // ChangeRecordset has just read the rows; reading them a second time would only double the wait.
    l.Refresh();
}

void ReservationsList::SetFilter(const Variant& vSearchString, bool)
{
    const QString text = vSearchString.text();
    QString condition;
    if (!text.trimmed().isEmpty()) {
        const QString joiner = QStringLiteral("@@AND@@");
        condition = BuildSearchCondition(QStringLiteral("ListClient like"), text, joiner, QStringLiteral("%")) +
                    QStringLiteral(" OR ") +
                    BuildSearchCondition(QStringLiteral("ListState like"), text, joiner, QStringLiteral("%")) +
                    QStringLiteral(" OR ") +
                    BuildSearchCondition(QStringLiteral("Prefs like"), text, joiner, QStringLiteral("%")) +
                    QStringLiteral(" OR ") +
                    BuildSearchCondition(QStringLiteral("ListPersons="), text, joiner, QString());
        m_picSearch->show();
        m_picSearch->raise();
    } else {
        m_picSearch->hide();
    }

    ListModel& l = list();
    l.setAutoRedraw(false);
    l.setInitSQLWhere(condition);
    l.setUseDefaultSQLWhere(true);
    l.setSQLSelect(QStringLiteral("SELECT * FROM qry_ReservationsAll"));
    l.ChangeRecordset();

    if (!condition.isEmpty() && l.RecordCount() == 0) {
        m_picSearch->hide();
        ShowInfo(GetText(70), GetText(161, text), MainForm());
        SetTimeFilter();
        return;
    }
    l.setAutoRedraw(true);
    l.Refresh();
}

void ReservationsList::SetVenue()
{
    GlobalState& g = globals();
    g.CurrentVenueID = VenueSelect::VenueID();
    g.CurrentVenueText = VenueSelect::VenueText();
    SetTimeFilter();
}

void ReservationsList::RefreshTimeFilter()
{
    const GlobalState& g = globals();
    SetTimeButtonPictures(TimeSelect::TimeMode());
    ShowTimeBar(Variant(g.TimeFilterFrom), Variant(g.TimeFilterTo));
    SetTimeFilter();
    ShowResvHeader();
}

void ReservationsList::RefreshReservations()
{
    GlobalState& g = globals();
    if (auto* picker = dynamic_cast<DateSelector*>(LoadedForm(QStringLiteral("frm_DateSelector"))))
        g.WorkingDate = picker->SelectedDate();
    ShowTimeBar(Variant(g.TimeFilterFrom), Variant(g.TimeFilterTo));
    SetTimeFilter();
}

void ReservationsList::ShowResvHeader()
{
    m_lblReservationDate->setText(fmt::longDate(globals().WorkingDate) + QStringLiteral(" (") +
                                  fmt::shortTime(GDATEFROM) + QStringLiteral(" - ") + fmt::shortTime(GDATETO) +
                                  QStringLiteral(" Uhr)"));
}

void ReservationsList::RefreshTimeBar()
{
    m_timeBar->RefreshTimeBar();
}

void ReservationsList::ShowTimeBar(const Variant& vTimeFrom, const Variant& vTimeTo)
{
    m_timeBar->ShowTimeBar(vTimeFrom, vTimeTo);
}

void ReservationsList::ShowOpenHours()
{
    m_timeBar->ShowOpenHours();
}

void ReservationsList::ShowReservationID(int vReservationID)
{
    // The editor only hides itself while the program runs; it is closed before anything is asked, so an
    // editor that was open stays closed when the user cancels.
    if (QWidget* open = LoadedForm(QStringLiteral("frm_EditorReservation"))) open->close();

    bool hideRepeats = false;
    bool editSerie = true;
    int id = vReservationID;
    int parent = 0;
    if (GetSeriesInfo(vReservationID, parent) && parent != 0) {
        switch (AskSeriesChoice(GetText(175), GetText(159))) {
        case 1:
            id = parent;
            break;
        case 2:
            hideRepeats = true;
            editSerie = false;
            break;
        default:
            return;
        }
    }

    QWidget* editor = SharedForm(QStringLiteral("frm_EditorReservation"));
    if (!editor) return;
    editor->setProperty("HideRepeats", hideRepeats);
    editor->setProperty("EditSerie", editSerie);
    editor->setProperty("ObjectIDs", QString());
    editor->setProperty("ReservationID", id);
    if (MainWindow* owner = MainForm(); owner && editor->parentWidget() != owner)
        editor->setParent(owner, editor->windowFlags() | Qt::Window);
    editor->show();
    editor->raise();
    editor->activateWindow();
}

int ReservationsList::selectedID()
{
    ListModel& l = list();
    const int id = static_cast<int>(SafeCLng(l.CursorID()));
    if (id > 0 && l.SelectedRows.Count() >= 1) return id;
    ShowInfo(GetText(66), GetText(158), MainForm());
    return 0;
}

void ReservationsList::btn_AddNew_Click()
{
    if (MainWindow* main = MainForm()) main->ShowMainTab(1);
}

void ReservationsList::btn_Edit_Click()
{
    if (const int id = selectedID()) ShowReservationID(id);
}

void ReservationsList::btn_Delete_Click()
{
    const int id = selectedID();
    if (!id) return;
    ListModel& l = list();
    int parent = 0;
    if (GetSeriesInfo(id, parent) && parent != 0) {
        switch (AskSeriesChoice(GetText(155), GetText(157))) {
        case 1:
            ExecuteSQL(
                QStringLiteral("DELETE FROM tbl_Reservations WHERE ReservationID=%1 OR RepParentID=%1").arg(parent));
            break;
        case 2:
            ExecuteSQL(QStringLiteral("UPDATE tbl_Reservations Set Active=0 WHERE ReservationID=%1").arg(id));
            break;
        default:
            return;
        }
        l.Requery();
        return;
    }
    const QString client = l.GetFieldValue(Variant(id), QStringLiteral("ListClient")).text();
    if (AskQuestion(GetText(154), GetText(156, client), MainForm()) != 6) return;
    ExecuteSQL(QStringLiteral("DELETE FROM tbl_Reservations WHERE ReservationID=%1 OR RepParentID=%1").arg(id));
    l.Requery();
}

void ReservationsList::btn_Print_Click()
{
    const int id = selectedID();
    if (!id) return;
    const int target = seriesHead(id);
    if (printHook())
        printHook()(target);
    else
        PrintReservation(target, true);
}

void ReservationsList::btn_SendMail_Click()
{
    const int id = selectedID();
    if (!id) return;
    const int target = seriesHead(id);
    if (mailHook())
        mailHook()(target);
    else
        SendReservationMail(target);
}

void ReservationsList::btn_Calendar_Click()
{
    GlobalState& g = globals();
    if (auto* picker = dynamic_cast<DateSelector*>(SharedForm(QStringLiteral("frm_DateSelector")))) {
        picker->setSelectedDate(g.WorkingDate);
        picker->setCalenderMode(1);
        picker->ShowReset();
        picker->ShowModal(MainForm());
        DoEvents();
        if (picker->JumpToTime()) {
            g.TimeFilterFrom = oledate::timePart(oledate::now()) * 24.0;
            g.TimeFilterTo = g.TimeFilterFrom;
        }
    }
    RefreshReservations();
}

void ReservationsList::btn_SelectTime_Click()
{
    TimeSelect::setCalenderMode(1);
    // The picker is made for each opening and unloads itself after a pick.
    if (auto* picker = dynamic_cast<TimeSelect*>(SharedForm(QStringLiteral("frm_TimeSelect")))) {
        picker->ShowModal(MainForm());
    }
}

void ReservationsList::btn_Rooms_Click()
{
    if (CountActiveVenues() == 0) {
        ShowError(GetText(2), GetText(160), MainForm());
        return;
    }
    VenueSelect::setCalenderMode(1);
    if (auto* picker = dynamic_cast<VenueSelect*>(SharedForm(QStringLiteral("frm_VenueSelect")))) {
        picker->ShowModal(MainForm());
    }
}

void ReservationsList::dbl_Reservations_ItemDblClick(const Variant& ID)
{
    try {
        const int cursor = static_cast<int>(SafeCLng(list().CursorID()));
        if (SafeCLng(ID) != 0 && cursor > 0) ShowReservationID(cursor);
    } catch (const Error&) {
        // A double click that fails does nothing.
    }
}

void ReservationsList::dbl_Reservations_KeyDown(int KeyCode, int Shift)
{
    if (KeyCode == KeyF5) {
        const BusyPointer busy;
        list().Requery();
    } else if (KeyCode == KeyDelete) {
        btn_Delete_Click();
    }
    if (MainWindow* main = MainForm()) main->Form_KeyDown(KeyCode, Shift);
}

void ReservationsList::setPrintHook(std::function<void(int)> print)
{
    printHook() = std::move(print);
}

void ReservationsList::setMailHook(std::function<void(int)> mail)
{
    mailHook() = std::move(mail);
}

void RegisterReservationsListForms()
{
    SetFormFactory(QStringLiteral("frm_Reservations"), [] { return new ReservationsList; });
}

} // namespace tbn
