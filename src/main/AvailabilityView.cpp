#include "AvailabilityView.h"

#include "AvailabilityViewGrid.h"
#include "AvailabilityViewSeams.h"
#include "DateSelector.h"
#include "TimeSelect.h"
#include "VenueSelect.h"
#include "controls/ControlArray.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "data/Lookups.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "platform/BusyPointer.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/gui/OleColor.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>

#include <algorithm>

namespace tbn {
namespace {

constexpr QRect ListRect(10, 132, 885, 508); // four rows of tiles
constexpr QRect TileRect(0, 0, 176, 126);    // the outline around it stays visible
constexpr QRect TileButtonRect(28, 6, 120, 72);
constexpr QRect TileNameRect(0, 80, 176, 22);
constexpr QRect TilePersonsRect(0, 102, 176, 20);
constexpr int ButtonColumn = 905;
constexpr int ButtonWidth = 109;

constexpr quint32 SelectedBack = oleRgb(170, 92, 46);
constexpr quint32 SelectedText = oleRgb(251, 248, 242);
constexpr quint32 NormalBack = oleRgb(221, 202, 162);
constexpr quint32 NormalText = oleRgb(51, 42, 41);

void setColor(QWidget* w, QPalette::ColorRole role, quint32 ole)
{
    QPalette pal = w->palette();
    pal.setColor(role, oleToQColor(ole));
    w->setPalette(pal);
}

void copyPictures(ImageButton* to, const ImageButton* from, bool eachToEach)
{
    if (!to || !from) return;
    to->setPicture(from->Picture());
    to->setPictureNormal(eachToEach ? from->PictureNormal() : from->Picture());
    to->setPictureActive(eachToEach ? from->PictureActive() : from->Picture());
}

QString keyOf(const QString& id)
{
    return QStringLiteral("ID=") + id;
}

// The main window, the owner of the pickers and editors; the view's own window while it stands alone.
QWidget* ownerWindow(QWidget* view)
{
    QWidget* main = LoadedForm(QStringLiteral("frm_Main"));
    return main ? main : view->window();
}

void showError(const Error& e)
{
    ShowError(GetText(30), e.description());
}

// The objects for which IsObjectOK finds a reservation under the per-object condition W, read in one query.
QSet<int> bookedObjects(const QString& W)
{
    Recordset rs;
    rs.Open(availgrid::BookedObjectsQuery(W), globals().DBConnection);
    QSet<int> booked;
    for (; !rs.Eof(); rs.MoveNext()) {
        // Only a whole number stored as one equals an object's key.
        const Variant& object = rs.Fields(0).Value();
        if (object.type() == Variant::Type::Long) booked.insert(int(SafeCLng(object)));
    }
    return booked;
}

// Runs work that touches the data or the time bar; an error is shown and goes no further.
template <class F> void guarded(F&& work)
{
    try {
        work();
    } catch (const Error& e) {
        showError(e);
    }
}

} // namespace

void RegisterAvailabilityForm()
{
    SetFormFactory(QStringLiteral("frm_Availability"), [] { return new AvailabilityView; });
}

AvailabilityView::AvailabilityView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frm_Availability"));
    resize(FormWidth, FormHeight);
    setColor(this, QPalette::Window, palette::Umber);
    setColor(this, QPalette::WindowText, palette::Cream);
    setAutoFillBackground(true);

    m_btnCalendar = makeButton(QStringLiteral("btn_Calendar"), {10, 10, 64, 64}, &AvailabilityView::btn_Calendar_Click);
    m_btnSelectTime =
        makeButton(QStringLiteral("btn_SelectTime"), {84, 10, 64, 64}, &AvailabilityView::btn_SelectTime_Click);
    m_btnSelectTime->setPictures(QStringLiteral("Time/time_user"));
    m_btnRooms = makeButton(QStringLiteral("btn_Rooms"), {158, 10, 64, 64}, &AvailabilityView::btn_Rooms_Click);
    m_lblVenue = makeLabel(QStringLiteral("lbl_Venue"), this, {240, 8, 500, 34}, 18, true);
    m_lblReservationDate = makeLabel(QStringLiteral("lbl_ReservationDate"), this, {240, 44, 520, 28}, 12, false);
    setColor(m_lblReservationDate, QPalette::WindowText, palette::Sand);
    for (QLabel* l : {m_lblVenue, m_lblReservationDate})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_btnShowOK = makeButton(QStringLiteral("btn_ShowOK"), {770, 16, 244, 52}, &AvailabilityView::btn_ShowOK_Click);
    m_btnShowNOK = makeButton(QStringLiteral("btn_ShowNOK"), {770, 16, 244, 52}, &AvailabilityView::btn_ShowNOK_Click);
    m_btnShowOK->hide(); // the view starts with the free objects

    auto* line = new PictureBox(this);
    line->setObjectName(QStringLiteral("PicLine"));
    line->setGeometry(0, 80, FormWidth, 1);
    setColor(line, QPalette::Window, palette::SandDark);
    line->setAutoFillBackground(true);
    m_timeBar = new TimeBar(this, this);
    m_timeBar->move(0, 88);

    m_picList = new PictureBox(this);
    m_picList->setObjectName(QStringLiteral("pic_List"));
    m_picList->setGeometry(ListRect);
    setColor(m_picList, QPalette::Window, palette::Umber);
    m_picList->setAutoFillBackground(true);
    // The frame around the grid.
    const struct
    {
        const char* name;
        QRect rect;
    } frame[] = {{"pic_Top", {ListRect.left() - 1, ListRect.top() - 1, ListRect.width() + 2, 1}},
                 {"pic_Bottom", {ListRect.left() - 1, ListRect.bottom() + 1, ListRect.width() + 2, 1}},
                 {"pic_Left", {ListRect.left() - 1, ListRect.top(), 1, ListRect.height()}},
                 {"pic_Right", {ListRect.right() + 1, ListRect.top(), 1, ListRect.height()}}};
    for (const auto& f : frame) {
        auto* box = new PictureBox(this);
        box->setObjectName(QLatin1String(f.name));
        box->setGeometry(f.rect);
        setColor(box, QPalette::Window, palette::SandDark);
        box->setAutoFillBackground(true);
    }
    m_picScroller = new PictureBox(m_picList);
    m_picScroller->setObjectName(QStringLiteral("pic_Scroller"));
    m_picScroller->setGeometry(0, 0, ListRect.width(), 0);

    m_picAvailState = new PictureBox(this);
    m_picAvailState->setObjectName(QStringLiteral("pic_AvailState"));
    m_picAvailState->setGeometry(ListRect.left() + 142, ListRect.top() + 190, 600, 110);
    setColor(m_picAvailState, QPalette::Window, palette::Sand);
    m_picAvailState->setAutoFillBackground(true);
    m_lblAvailState = makeLabel(QStringLiteral("lbl_AvailState"), m_picAvailState, {20, 10, 560, 90}, 13, true);
    setColor(m_lblAvailState, QPalette::WindowText, palette::Umber);
    m_lblAvailState->setWordWrap(true);
    m_picAvailState->hide();

    m_btnAddSelect = makeButton(QStringLiteral("btn_AddSelect"), {ButtonColumn, 132, ButtonWidth, 64},
                                &AvailabilityView::btn_AddSelect_Click);
    m_btnEdit = makeButton(QStringLiteral("btn_Edit"), {ButtonColumn + 1, 132, ButtonWidth, 64},
                           &AvailabilityView::btn_Edit_Click);
    m_btnCancelSelect = makeButton(QStringLiteral("btn_CancelSelect"), {ButtonColumn, 206, ButtonWidth, 64},
                                   &AvailabilityView::btn_CancelSelect_Click);
    m_btnMoveTop = makeButton(QStringLiteral("btn_MoveTop"), {ButtonColumn, 410, ButtonWidth, 52},
                              &AvailabilityView::btn_MoveTop_Click);
    m_btnMoveUp = makeButton(QStringLiteral("btn_MoveUp"), {ButtonColumn, 468, ButtonWidth, 52},
                             &AvailabilityView::btn_MoveUp_Click);
    m_btnMoveDown = makeButton(QStringLiteral("btn_MoveDown"), {ButtonColumn, 526, ButtonWidth, 52},
                               &AvailabilityView::btn_MoveDown_Click);
    m_btnMoveBottom = makeButton(QStringLiteral("btn_MoveBottom"), {ButtonColumn, 584, ButtonWidth, 52},
                                 &AvailabilityView::btn_MoveBottom_Click);
    for (ImageButton* b : {m_btnCancelSelect, m_btnAddSelect, m_btnEdit})
        b->setMargins(QStringLiteral("4;4;4;4"));

    // The tile template, element 0 of the four arrays.
    auto* tile = new PictureBox(m_picScroller);
    tile->setObjectName(QStringLiteral("pic_Object"));
    setControlIndex(tile, 0);
    tile->setGeometry(TileRect);
    tile->setAutoFillBackground(true);
    setColor(tile, QPalette::Window, NormalBack);
    tile->hide();
    auto* button = new ImageButton(tile);
    button->setObjectName(QStringLiteral("btn_Object"));
    setControlIndex(button, 0);
    button->setGeometry(TileButtonRect);
    button->setPictures(QStringLiteral("Object/ok1"));
    QLabel* name = makeLabel(QStringLiteral("lbl_Object"), tile, TileNameRect, 11, true);
    QLabel* persons = makeLabel(QStringLiteral("lbl_Persons"), tile, TilePersonsRect, 9, false);
    for (QLabel* l : {name, persons}) {
        setControlIndex(l, 0);
        setColor(l, QPalette::WindowText, NormalText);
        l->setAttribute(Qt::WA_TransparentForMouseEvents); // a click on a label is a click on the tile
    }
    m_picObject.push_back(tile);
    m_btnObject.push_back(button);
    m_lblObject.push_back(name);
    m_lblPersons.push_back(persons);

    RegisterForm(this);
    Form_Load();
}

AvailabilityView::~AvailabilityView() = default;

ImageButton* AvailabilityView::makeButton(const QString& name, const QRect& geometry, void (AvailabilityView::*slot)())
{
    auto* button = new ImageButton(this);
    button->setObjectName(name);
    button->setGeometry(geometry);
    connect(button, &ImageButton::clicked, this, slot);
    return button;
}

QLabel* AvailabilityView::makeLabel(const QString& name, QWidget* parent, const QRect& geometry, double points,
                                    bool bold)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    QFont f = font();
    f.setPointSizeF(points);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

void AvailabilityView::Form_Load()
{
    PrepareForm(this);
    m_btnEdit->move(m_btnAddSelect->x(), m_btnEdit->y());
    m_selected.clear();
    bShowAvailable = true;
    guarded([this] {
        m_timeBar->ShowTimeBar(Variant::fromDate(ClipStartTime(oledate::timePart(oledate::now()))), Variant(0));
        SetTimeFilter(true);
    });
}

// ---- selection ----

bool AvailabilityView::IsSelected(const QString& vIndex) const
{
    return m_selected.contains(vIndex, Qt::CaseInsensitive);
}

void AvailabilityView::RemoveSelected(const QString& vIndex)
{
    for (int at = 0; at < m_selected.size(); ++at) {
        if (m_selected[at].compare(vIndex, Qt::CaseInsensitive) == 0) {
            m_selected.removeAt(at);
            return;
        }
    }
}

void AvailabilityView::btn_Object_Click(int index)
{
    if (!pic_Object(index) || pic_Object(index)->Tag().isEmpty()) return;
    const QString key = keyOf(pic_Object(index)->Tag());
    const bool selected = !IsSelected(key);
    if (selected)
        m_selected.append(key);
    else
        RemoveSelected(key);
    setTileLook(index, btn_Object(index)->Tag() == QLatin1String("OK"), selected);
}

void AvailabilityView::setTileLook(int i, bool free, bool selected)
{
    // A selected tile takes its holder's three pictures each to each, one not selected the holder's
    // picture at rest for all three.
    const int type = int(SafeCLng(lbl_Object(i)->property("Tag").toString()));
    PictureStore& p = pics();
    if (free)
        copyPictures(btn_Object(i), selected ? p.pic_ObjectSel(type) : p.pic_ObjectOK(type), selected);
    else
        copyPictures(btn_Object(i), selected ? p.pic_ObjectNOKSel(type) : p.pic_ObjectNOK(type), selected);
    setTileColors(i, selected);
}

void AvailabilityView::setTileColors(int i, bool selected)
{
    setColor(pic_Object(i), QPalette::Window, selected ? SelectedBack : NormalBack);
    setColor(lbl_Object(i), QPalette::WindowText, selected ? SelectedText : NormalText);
    setColor(lbl_Persons(i), QPalette::WindowText, selected ? SelectedText : NormalText);
}

// ---- buttons ----

void AvailabilityView::btn_AddSelect_Click()
{
    if (m_selected.isEmpty()) {
        ShowInfo(GetText(56), GetText(57), this);
        return;
    }
    QStringList ids;
    for (const QString& key : m_selected)
        ids << key.mid(3);
    const QString idText = ids.join(QLatin1Char(','));
    try {
        if (IsMultiVenueSelection(idText)) {
            ShowError(GetText(58), GetText(59), this);
            return;
        }
    } catch (const Error& e) {
        showError(e);
        return;
    }
    QWidget* form = SharedForm(QStringLiteral("frm_EditorReservation"));
    auto* editor = dynamic_cast<ReservationEditorInput*>(form);
    if (!editor) return;
    editor->setHideRepeats(false);
    editor->setEditSerie(true);
    editor->setObjectIDs(idText);
    editor->setReservationID(0);
    // Modeless, owned by the main window, so the view stays usable while the editor is open.
    QWidget* owner = LoadedForm(QStringLiteral("frm_Main"));
    if (owner && form->parentWidget() != owner) form->setParent(owner, form->windowFlags() | Qt::Window);
    form->setWindowModality(Qt::NonModal);
    form->show();
    form->raise();
    form->activateWindow();
}

void AvailabilityView::btn_Edit_Click()
{
    if (m_selected.isEmpty()) {
        ShowInfo(GetText(56), GetText(60), this);
        return;
    }
    if (m_selected.size() > 1) {
        ShowInfo(GetText(61), GetText(62), this);
        return;
    }
    // The reservation that books the object in the shown window, the one that begins first.
    int reservationId = 0;
    try {
        const QString where = strSQLWhere.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + strSQLWhere;
        if (IsObjectOK(int(SafeCLng(m_selected.first().mid(3))), where, reservationId)) return;
    } catch (const Error& e) {
        showError(e);
        return;
    }
    if (auto* list = dynamic_cast<ReservationOpener*>(SharedForm(QStringLiteral("frm_Reservations"))))
        list->ShowReservationID(reservationId);
}

void AvailabilityView::btn_CancelSelect_Click()
{
    m_selected.clear();
    ShowObjectsList(strSQLWhere, QString(), true);
}

void AvailabilityView::btn_ShowOK_Click()
{
    m_btnShowNOK->show();
    m_btnShowOK->hide();
    bShowAvailable = true;
    SetTimeFilter(true);
}

void AvailabilityView::btn_ShowNOK_Click()
{
    m_btnShowOK->show();
    m_btnShowNOK->hide();
    bShowAvailable = false;
    SetTimeFilter(true);
}

void AvailabilityView::btn_Calendar_Click()
{
    auto* picker = qobject_cast<DateSelector*>(SharedForm(QStringLiteral("frm_DateSelector")));
    if (!picker) return;
    GlobalState& g = globals();
    picker->setSelectedDate(g.WorkingDate);
    picker->setCalenderMode(1);
    picker->ShowReset();
    picker->ShowModal(ownerWindow(this));
    DoEvents();
    if (picker->JumpToTime()) {
        g.TimeFilterFrom = oledate::timePart(oledate::now()) * 24.0;
        g.TimeFilterTo = g.TimeFilterFrom;
    }
    RefreshReservations(false);
}

void AvailabilityView::RefreshReservations(bool vClearSelected)
{
    GlobalState& g = globals();
    if (auto* picker = qobject_cast<DateSelector*>(LoadedForm(QStringLiteral("frm_DateSelector"))))
        g.WorkingDate = picker->SelectedDate();
    guarded([&] {
        m_timeBar->ShowTimeBar(Variant(g.TimeFilterFrom), Variant(g.TimeFilterTo));
        SetTimeFilter(vClearSelected);
    });
}

void AvailabilityView::btn_SelectTime_Click()
{
    TimeSelect::setCalenderMode(2);
    if (auto* picker = qobject_cast<PickerWindow*>(SharedForm(QStringLiteral("frm_TimeSelect"))))
        picker->ShowModal(ownerWindow(this));
}

void AvailabilityView::btn_Rooms_Click()
{
    int venues = 0;
    try {
        venues = CountActiveVenues();
    } catch (const Error& e) {
        showError(e);
        return;
    }
    if (venues == 0) {
        ShowError(GetText(2), GetText(63), this);
        return;
    }
    VenueSelect::setCalenderMode(2);
    if (auto* picker = qobject_cast<PickerWindow*>(SharedForm(QStringLiteral("frm_VenueSelect"))))
        picker->ShowModal(ownerWindow(this));
}

// ---- scrolling ----

void AvailabilityView::btn_MoveTop_Click()
{
    lScrollStart = 0;
    StartScrollToY(0);
}

void AvailabilityView::btn_MoveUp_Click()
{
    ScrollUp();
}

void AvailabilityView::btn_MoveDown_Click()
{
    ScrollDown();
}

void AvailabilityView::btn_MoveBottom_Click()
{
    if (m_picList->height() >= m_picScroller->height()) {
        lScrollStart = 0;
        StartScrollToY(0);
    } else {
        lScrollStart = m_picScroller->height() - m_picList->height() - 1;
        StartScrollToY(-lScrollStart);
    }
}

void AvailabilityView::ScrollUp()
{
    lScrollStart = std::max(0, lScrollStart - availgrid::TileHeight);
    StartScrollToY(-lScrollStart);
}

void AvailabilityView::ScrollDown()
{
    lScrollStart += availgrid::TileHeight;
    if (m_picList->height() + lScrollStart >= lScrollMax)
        lScrollStart = std::max(0, m_picScroller->height() - m_picList->height() - 1);
    StartScrollToY(-lScrollStart);
}

void AvailabilityView::StartScrollToY(int vY)
{
    availgrid::ScrollStepper stepper(m_picScroller->y(), vY);
    while (!stepper.done()) {
        m_picScroller->move(m_picScroller->x(), stepper.next());
        m_picScroller->repaint();
        Wait(1, false);
    }
}

// ---- filters and the grid ----

QString AvailabilityView::reservationCondition() const
{
    const double day = oledate::datePart(globals().WorkingDate);
    const double from = day + oledate::timePart(GDATEFROM);
    const double to = BDATETOIS24 ? day + 1 : day + oledate::timePart(GDATETO);
    return availgrid::ReservationCondition(from, to);
}

void AvailabilityView::ShowTimeBar(const Variant& timeFrom, const Variant& timeTo)
{
    guarded([&] { m_timeBar->ShowTimeBar(timeFrom, timeTo); });
}

void AvailabilityView::RefreshTimeBar()
{
    guarded([this] { m_timeBar->RefreshTimeBar(); });
}

void AvailabilityView::SetTimeFilter(bool vClearSelected)
{
    m_lblVenue->setText(globals().CurrentVenueText);
    ShowObjectsList(reservationCondition(), QString(), vClearSelected);
}

void AvailabilityView::SetFilter(const Variant& vSearchString, bool vClearSelected)
{
    const QString text = vSearchString.isNull() || vSearchString.isEmpty() ? QString() : vSearchString.text();
    ShowObjectsList(reservationCondition(), availgrid::SearchCondition(text), vClearSelected);
}

void AvailabilityView::SetVenue()
{
    GlobalState& g = globals();
    g.CurrentVenueID = VenueSelect::VenueID();
    g.CurrentVenueText = VenueSelect::VenueText();
    SetTimeFilter(true);
}

void AvailabilityView::RefreshTimeFilter()
{
    SetTimeButtonPictures(TimeSelect::TimeMode());
    const GlobalState& g = globals();
    guarded([&] {
        m_timeBar->ShowTimeBar(Variant(g.TimeFilterFrom), Variant(g.TimeFilterTo));
        SetTimeFilter(false);
        ShowResvHeader();
    });
}

void AvailabilityView::ShowResvHeader()
{
    m_lblReservationDate->setText(fmt::longDate(globals().WorkingDate) + QStringLiteral(" (") +
                                  fmt::shortTime(GDATEFROM) + QStringLiteral(" - ") + fmt::shortTime(GDATETO) +
                                  QStringLiteral(" Uhr)"));
}

bool AvailabilityView::IsObjectOK(int vVenueObjectID, const QString& vSQLWhere, int& vReservationID)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT ReservationID FROM qry_Availability ") + vSQLWhere +
                (vSQLWhere.trimmed().isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
                QStringLiteral("Active<>0 AND VenueObjectFX=") + QString::number(vVenueObjectID) +
                QStringLiteral(" ORDER BY BeginDate, ReservationID"),
            globals().DBConnection);
    if (rs.Eof()) {
        vReservationID = 0;
        return true;
    }
    vReservationID = int(SafeCLng(rs[QStringLiteral("ReservationID")].Value()));
    return false;
}

void AvailabilityView::UnloadAllButtons()
{
    for (int i = 1; i <= slotCount(); ++i) {
        m_picObject[size_t(i)]->hide();
        m_picObject[size_t(i)]->setTag(QString());
    }
}

int AvailabilityView::SelectButton()
{
    for (int i = 1; i <= slotCount(); ++i)
        if (m_picObject[size_t(i)]->Tag().isEmpty()) return i;

    const int n = slotCount() + 1;
    PictureBox* zero = m_picObject[0];
    auto* tile = new PictureBox(m_picScroller);
    tile->setObjectName(zero->objectName());
    setControlIndex(tile, n);
    tile->setGeometry(zero->geometry());
    tile->setPalette(zero->palette());
    tile->setAutoFillBackground(true);
    tile->hide();
    tile->installEventFilter(this);

    ImageButton* button = loadElement(m_btnObject[0], n);
    button->setParent(tile);
    button->setGeometry(m_btnObject[0]->geometry());
    connect(button, &ImageButton::clicked, this, [this, n] { btn_Object_Click(n); });

    auto copyLabel = [tile, n](const QLabel* from) {
        auto* label = new QLabel(tile);
        label->setObjectName(from->objectName());
        setControlIndex(label, n);
        label->setGeometry(from->geometry());
        label->setFont(from->font());
        label->setAlignment(from->alignment());
        label->setPalette(from->palette());
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        return label;
    };
    m_picObject.push_back(tile);
    m_btnObject.push_back(button);
    m_lblObject.push_back(copyLabel(m_lblObject[0]));
    m_lblPersons.push_back(copyLabel(m_lblPersons[0]));
    return n;
}

bool AvailabilityView::eventFilter(QObject* watched, QEvent* event)
{
    auto* tile = qobject_cast<PictureBox*>(watched);
    const int index = tile ? controlIndex(tile) : -1;
    if (index < 1 || (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease))
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return QWidget::eventFilter(watched, event);
    // The press is taken, so that the release comes back to the tile; a release over the tile clicks it.
    if (event->type() == QEvent::MouseButtonRelease && tile->rect().contains(mouse->position().toPoint()))
        btn_Object_Click(index);
    return true;
}

void AvailabilityView::keepScrollInsideGrid()
{
    // The place the bottom button scrolls to is the last one; a grid that fits shows from its top.
    const int last = lScrollMax > m_picList->height() ? lScrollMax - m_picList->height() - 1 : 0;
    lScrollStart = std::clamp(lScrollStart, 0, last);
    m_picScroller->move(m_picScroller->x(), -lScrollStart);
}

void AvailabilityView::showEmptyGrid()
{
    UnloadAllButtons();
    lScrollMax = 0;
    m_picScroller->resize(m_picScroller->width(), 0);
    keepScrollInsideGrid();
    m_picScroller->setPicture(QPixmap());
    for (ImageButton* b : {m_btnEdit, m_btnAddSelect, m_btnCancelSelect})
        b->hide();
    m_picAvailState->hide();
}

void AvailabilityView::ShowObjectsList(const QString& vstrSQLWhere, const QString& vSearch, bool vClearSelected)
{
    const BusyPointer busy;
    if (vClearSelected) {
        m_selected.clear();
        lScrollStart = 0;
        m_picScroller->move(m_picScroller->x(), 0);
    }
    strSQLWhere = vstrSQLWhere;
    const QString where = vstrSQLWhere.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + vstrSQLWhere;
    UnloadAllButtons();
    int k = 1;
    try {
        GlobalState& g = globals();
        Recordset rs;
        rs.Open(g.CurrentVenueID != 0
                    ? QStringLiteral("SELECT * FROM tbl_VenueObjects WHERE VenueFX=") +
                          QString::number(g.CurrentVenueID) + vSearch + QStringLiteral(" ORDER BY Sort")
                    : QStringLiteral("SELECT * FROM tbl_VenueObjects WHERE 1=1 ") + vSearch +
                          QStringLiteral(" ORDER BY VenueFX, Sort"),
                g.DBConnection);
        if (rs.Eof()) {
            for (ImageButton* b : {m_btnEdit, m_btnAddSelect, m_btnCancelSelect})
                b->hide();
            lScrollMax = 0;
        } else {
            m_btnEdit->setVisible(!bShowAvailable);
            m_btnAddSelect->setVisible(bShowAvailable);
            m_btnCancelSelect->setVisible(bShowAvailable);
            lScrollMax = availgrid::GridHeight(rs.RecordCount());
        }
        m_picScroller->resize(m_picScroller->width(), lScrollMax);
        QPixmap drawing(m_picScroller->width(), std::max(lScrollMax, 1));
        drawing.fill(oleToQColor(palette::Umber));
        QPainter painter(&drawing);
        painter.setPen(Qt::black);

        const int fieldId = rs.fieldIndex(QStringLiteral("VenueObjectID"));
        const int fieldType = rs.fieldIndex(QStringLiteral("ObjectTypeFX"));
        const int fieldText = rs.fieldIndex(QStringLiteral("ObjectText"));
        const int fieldPersons = rs.fieldIndex(QStringLiteral("Persons"));
        const int fieldVenue = rs.fieldIndex(QStringLiteral("VenueFX"));
        // What IsObjectOK answers for each object, from one query.
        const QSet<int> booked = bookedObjects(where);
        // A table booked since it was selected gets no tile among the free ones, so it leaves the selection
        // here: a booking from this view takes only the tables the user sees selected. That holds as well for
        // a table that the search hides.
        if (bShowAvailable)
            m_selected.removeIf([&booked](const QString& key) { return booked.contains(int(SafeCLng(key.mid(3)))); });
        for (; !rs.Eof(); rs.MoveNext()) {
            const int i = SelectButton();
            const int id = int(SafeCLng(rs.Fields(fieldId).Value()));
            const int type = int(SafeCLng(rs.Fields(fieldType).Value()));
            const bool free = !booked.contains(id);
            if (free != bShowAvailable) continue;

            const QString key = keyOf(QString::number(id));
            const bool selected = IsSelected(key);
            btn_Object(i)->setTag(free ? QStringLiteral("OK") : QStringLiteral("NOK"));
            lbl_Object(i)->setProperty("Tag", QString::number(type));
            if (free) {
                copyPictures(btn_Object(i), selected ? pics().pic_ObjectSel(type) : pics().pic_ObjectOK(type), true);
            } else {
                copyPictures(btn_Object(i), pics().pic_ObjectNOK(type), false);
                RemoveSelected(key);
            }
            setTileColors(i, free && selected); // a booked tile has just left the selection

            const QPoint at = availgrid::TilePosition(k);
            pic_Object(i)->setTag(QString::number(id));
            pic_Object(i)->move(at);
            btn_Object(i)->show();
            lbl_Object(i)->setText(rs.Fields(fieldText).Value().text());
            lbl_Object(i)->show();
            const double persons = SafeCDbl(rs.Fields(fieldPersons).Value());
            lbl_Persons(i)->setText(QStringLiteral("(") + rs.Fields(fieldPersons).Value().text() + QStringLiteral(" ") +
                                    GetText(persons > 1 ? 110 : 114) + QStringLiteral(")"));
            lbl_Persons(i)->setProperty("Tag", rs.Fields(fieldVenue).Value().text());
            lbl_Persons(i)->show();
            pic_Object(i)->show();
            painter.drawRect(at.x(), at.y(), availgrid::TileWidth - 1,
                             availgrid::TileHeight - 1); // to (x + 176, y + 126)
            ++k;
        }
        painter.end();
        m_picScroller->setPicture(drawing);
    } catch (const Error& e) {
        showEmptyGrid();
        showError(e);
        return;
    }

    if (k == 1) {
        m_lblAvailState->setText(GetText(bShowAvailable ? 64 : 65));
        for (ImageButton* b : {m_btnEdit, m_btnAddSelect, m_btnCancelSelect})
            b->hide();
        m_picAvailState->show();
        m_picAvailState->raise();
    } else {
        m_picAvailState->hide();
    }
    lScrollMax = availgrid::GridHeight(k - 1);
    m_picScroller->resize(m_picScroller->width(), lScrollMax);
    keepScrollInsideGrid();
    for (int i = k; i <= slotCount(); ++i)
        m_picObject[size_t(i)]->hide();
}

} // namespace tbn
