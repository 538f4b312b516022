#include "EditorReservation.h"

#include "controls/ComboList.h"
#include "controls/ControlArray.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/PictureBox.h"
#include "controls/Shadow.h"
#include "controls/TextBox.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/Recurrence.h"
#include "data/Lookups.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/SharedForms.h"
#include "dialogs/WindowFrame.h"
#include "language/Language.h"
#include "main/DateSelector.h"
#include "main/PickerForms.h"
#include "main/TabView.h"
#include "main/TimeBar.h"
#include "platform/BusyPointer.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"
#include "platform/gui/OleColor.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>

#include <cmath>
#include <iterator>
#include <optional>

namespace tbn {
namespace {

constexpr int TitleHeight = FrameTitleHeight;
constexpr int Margin = 20;
constexpr int RowStep = 32;
constexpr int FieldHeight = 26;
constexpr int CaptionWidth = 112;

// The customer column.
constexpr int CustomerLeft = Margin;
constexpr int CustomerFieldLeft = CustomerLeft + CaptionWidth;
constexpr int CustomerFieldWidth = 300;
// The booking column.
constexpr int BookingLeft = CustomerFieldLeft + CustomerFieldWidth + 30;
constexpr int BookingCaptionWidth = 104;
constexpr int BookingFieldLeft = BookingLeft + BookingCaptionWidth;
constexpr int BookingFieldWidth = 150;
// The repeat box is wider, so that "keine Wiederholung" shows whole left of its drop-down arrow.
constexpr int RepeatBoxWidth = 166;
// The summary column.
constexpr int SummaryLeft = BookingFieldLeft + BookingFieldWidth + 30;
constexpr int SummaryWidth = EditorReservation::Width - SummaryLeft - Margin;

constexpr int FirstRow = TitleHeight + 62;
constexpr int ButtonWidth = 110;
constexpr int ButtonHeight = 36;

QString n(int value)
{
    return QString::number(value);
}

int whole(const Variant& value)
{
    return static_cast<int>(SafeCLng(value));
}

// A time of day cut to the minute, as the short time format shows it.
double toMinute(double time)
{
    const double t = oledate::timePart(time);
    return std::round(t * 1440.0) / 1440.0;
}

int minutesBetween(double begin, double end)
{
    return static_cast<int>(std::round((end - begin) * 1440.0));
}

// The default duration of the settings, in minutes.
int defaultMinutes()
{
    return static_cast<int>(std::lround(globals().DefaultDurationHours * 60.0));
}

// The length of a booking stored without a begin, once it has one: up to its stored end where that lies after
// the begin and at most a day later (a day given far from the stored end makes no booking of days), else the
// default duration.
int lengthUpToStoredEnd(double begin, const std::optional<double>& storedEnd)
{
    if (storedEnd) {
        const int minutes = minutesBetween(begin, *storedEnd);
        if (minutes > 0 && minutes <= 1440) return minutes;
    }
    return defaultMinutes();
}

} // namespace

void RegisterReservationEditorForms()
{
    SetFormFactory(QStringLiteral("frm_EditorReservation"),
                   [] { return new EditorReservation(LoadedForm(QStringLiteral("frm_Main"))); });
}

EditorReservation::EditorReservation(QWidget* owner) : QWidget(owner, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frm_EditorReservation"));
    StyleFramelessWindow(this);
    setFont(PointFont(font(), 10));
    resize(Width, Height);

    // The title strip; the border and the shadow come last, above the controls.
    const WindowFrame title =
        MakeTitleStrip(this, QStringLiteral("NEUE RESERVATION"), Width, QRect(Margin, 11, Width - 2 * Margin, 34));
    m_imgTitle = title.imgTitle;
    m_lblTitle = title.lblTitle;

    // Customer.
    int y = FirstRow;
    const auto row = [&y](int rows = 1) {
        const int top = y;
        y += RowStep * rows;
        return top;
    };
    const auto field = [](int top, int height = FieldHeight) {
        return QRect(CustomerFieldLeft, top, CustomerFieldWidth, height);
    };
    int top = row();
    makeCaption(0, QStringLiteral("Anrede"), CustomerLeft, top, CaptionWidth);
    m_drpSalutation = makeCombo(QStringLiteral("drp_Salutation"), QStringLiteral("SalutationFX"),
                                QRect(CustomerFieldLeft, top, 140, FieldHeight));
    m_drpSalutation->setSQLSelect(QStringLiteral("SELECT * FROM tbl_Salutations"));
    m_drpSalutation->setBoundText(QStringLiteral("Salutation"));
    m_drpSalutation->setBoundID(QStringLiteral("SalutationID"));
    m_drpSalutation->setDropDownHeight(60);
    top = row();
    makeCaption(1, QStringLiteral("Nachname"), CustomerLeft, top, CaptionWidth);
    m_tbxLastName = makeTextBox(QStringLiteral("tbx_LastName"), QStringLiteral("LastName"), 50, field(top));
    top = row();
    makeCaption(2, QStringLiteral("Vorname"), CustomerLeft, top, CaptionWidth);
    m_tbxFirstName = makeTextBox(QStringLiteral("tbx_FirstName"), QStringLiteral("FirstName"), 50, field(top));
    top = row();
    makeCaption(3, QStringLiteral("Firma"), CustomerLeft, top, CaptionWidth);
    m_tbxFirm = makeTextBox(QStringLiteral("tbx_Firm"), QStringLiteral("Firm"), 100, field(top));
    top = row(2);
    makeCaption(4, QStringLiteral("Adresse"), CustomerLeft, top, CaptionWidth);
    m_tbxAddress =
        makeTextBox(QStringLiteral("tbx_Address"), QStringLiteral("Address"), 255, field(top, RowStep + FieldHeight));
    m_tbxAddress->setMultiLine(true);
    top = row();
    makeCaption(5, QStringLiteral("PLZ / Ort"), CustomerLeft, top, CaptionWidth);
    m_tbxZIP = makeTextBox(QStringLiteral("tbx_ZIP"), QStringLiteral("ZIP"), 10,
                           QRect(CustomerFieldLeft, top, 70, FieldHeight));
    m_tbxCity = makeTextBox(QStringLiteral("tbx_City"), QStringLiteral("City"), 50,
                            QRect(CustomerFieldLeft + 78, top, CustomerFieldWidth - 78, FieldHeight));
    top = row();
    makeCaption(6, QStringLiteral("Land"), CustomerLeft, top, CaptionWidth);
    m_tbxCountry = makeTextBox(QStringLiteral("tbx_Country"), QStringLiteral("Country"), 50, field(top));
    top = row();
    makeCaption(7, QStringLiteral("Telefon"), CustomerLeft, top, CaptionWidth);
    m_tbxPhone = makeTextBox(QStringLiteral("tbx_Phone"), QStringLiteral("Phone"), 50, field(top));
    top = row();
    makeCaption(8, QStringLiteral("Mobil"), CustomerLeft, top, CaptionWidth);
    m_tbxMobile = makeTextBox(QStringLiteral("tbx_Mobile"), QStringLiteral("Mobile"), 50, field(top));
    top = row();
    makeCaption(9, QStringLiteral("Fax"), CustomerLeft, top, CaptionWidth);
    m_tbxFax = makeTextBox(QStringLiteral("tbx_Fax"), QStringLiteral("Fax"), 50, field(top));
    top = row();
    makeCaption(10, QStringLiteral("E-Mail"), CustomerLeft, top, CaptionWidth);
    m_tbxEmail = makeTextBox(QStringLiteral("tbx_Email"), QStringLiteral("Email"), 50, field(top));
    top = row();
    makeCaption(11, QStringLiteral("Kunden-Nr."), CustomerLeft, top, CaptionWidth);
    m_tbxClientNo = makeTextBox(QStringLiteral("tbx_ClientNo"), QStringLiteral("ClientNo"), 20,
                                QRect(CustomerFieldLeft, top, 140, FieldHeight));
    top = row();
    makeCaption(12, QStringLiteral("Gruppe"), CustomerLeft, top, CaptionWidth);
    m_drpGroups = makeCombo(QStringLiteral("drp_Groups"), QStringLiteral("GroupFX"), field(top));
    m_drpGroups->setSQLSelect(QStringLiteral("SELECT * FROM tbl_Groups"));
    m_drpGroups->setSQLOrder(QStringLiteral("GroupName"));
    m_drpGroups->setBoundText(QStringLiteral("GroupName"));
    m_drpGroups->setBoundID(QStringLiteral("GroupID"));
    m_drpGroups->setDropDownHeight(120);
    top = row(2);
    makeCaption(13, QStringLiteral("Bemerkungen"), CustomerLeft, top, CaptionWidth);
    m_tbxComments =
        makeTextBox(QStringLiteral("tbx_Comments"), QStringLiteral("Comments"), 255, field(top, RowStep + FieldHeight));
    m_tbxComments->setMultiLine(true);
    m_lblMutDate = new QLabel(this);
    m_lblMutDate->setObjectName(QStringLiteral("lbl_MutDate"));
    m_lblMutDate->setGeometry(CustomerLeft, y + 4, CaptionWidth + CustomerFieldWidth, 20);
    m_lblMutUser = new QLabel(this);
    m_lblMutUser->setObjectName(QStringLiteral("lbl_MutUser"));
    m_lblMutUser->setGeometry(CustomerLeft, y + 26, CaptionWidth + CustomerFieldWidth, 20);
    for (QLabel* l : {m_lblMutDate, m_lblMutUser}) {
        l->setFont(PointFont(font(), 9));
        SetTextColor(l, palette::SandDark);
    }

    // Customer search: the text and the button above the other columns; the list opens over them.
    const int searchTop = TitleHeight + 16;
    makeCaption(22, QStringLiteral("Kunde suchen"), BookingLeft, searchTop, BookingCaptionWidth);
    m_tbxSearch = makeTextBox(
        QStringLiteral("tbx_Search"), QString(), 50,
        QRect(BookingFieldLeft, searchTop, Width - Margin - ButtonWidth - 12 - BookingFieldLeft, FieldHeight));
    const QRect searchButton(Width - Margin - ButtonWidth, searchTop - 5, ButtonWidth, ButtonHeight);
    m_btnSearch = makeButton(QStringLiteral("btn_Search"), QStringLiteral("Suchen"), searchButton);
    m_btnRemoveFilter = makeButton(QStringLiteral("btn_RemoveFilter"), QStringLiteral("Schließen"), searchButton);
    m_btnRemoveFilter->hide();

    // Booking.
    y = FirstRow;
    const auto bookingField = [](int top, int width = BookingFieldWidth) {
        return QRect(BookingFieldLeft, top, width, FieldHeight);
    };
    top = row();
    makeCaption(14, QStringLiteral("Datum"), BookingLeft, top, BookingCaptionWidth);
    m_tbxResvDate = makeTextBox(QStringLiteral("tbx_ResvDate"), QString(), 10, bookingField(top, 110));
    m_btnCalendar = makeButton(QStringLiteral("btn_Calendar"), QStringLiteral("..."),
                               QRect(BookingFieldLeft + 116, top - 1, 34, FieldHeight + 2));
    top = row();
    makeCaption(15, QStringLiteral("Beginn"), BookingLeft, top, BookingCaptionWidth);
    m_tbxTimeFrom = makeTextBox(QStringLiteral("tbx_TimeFrom"), QString(), 10, bookingField(top, 70));
    top = row();
    makeCaption(16, QStringLiteral("Dauer"), BookingLeft, top, BookingCaptionWidth);
    m_drpDuration = makeCombo(QStringLiteral("drp_Duration"), QString(), bookingField(top));
    m_drpDuration->setSQLSelect(QStringLiteral("SELECT * FROM tbl_Durations"));
    m_drpDuration->setSQLOrder(QStringLiteral("Minutes"));
    m_drpDuration->setBoundText(QStringLiteral("DurationText"));
    m_drpDuration->setBoundID(QStringLiteral("DurationID"));
    m_drpDuration->setDropDownHeight(280);
    top = row();
    makeCaption(17, QStringLiteral("Personen"), BookingLeft, top, BookingCaptionWidth);
    m_tbxPersons = makeTextBox(QStringLiteral("tbx_Persons"), QString(), 10, bookingField(top, 70));
    top = row();
    makeCaption(18, QStringLiteral("Status"), BookingLeft, top, BookingCaptionWidth);
    m_drpState = makeCombo(QStringLiteral("drp_State"), QString(), bookingField(top));
    m_drpState->setSQLSelect(QStringLiteral("SELECT * FROM tbl_States"));
    m_drpState->setSQLOrder(QStringLiteral("StateID"));
    m_drpState->setBoundText(QStringLiteral("StateText"));
    m_drpState->setBoundID(QStringLiteral("StateID"));
    top = row();
    m_lblInterval = makeCaption(20, QStringLiteral("Wiederholung"), BookingLeft, top, BookingCaptionWidth);
    m_drpInterval = makeCombo(QStringLiteral("drp_Interval"), QString(), bookingField(top, RepeatBoxWidth));
    m_drpInterval->setSQLSelect(QStringLiteral("SELECT * FROM tbl_Intervals"));
    m_drpInterval->setSQLOrder(QStringLiteral("IntervalID"));
    m_drpInterval->setBoundText(QStringLiteral("IntervalText"));
    m_drpInterval->setBoundID(QStringLiteral("IntervalID"));
    m_drpInterval->setDropDownHeight(140);
    m_drpInterval->setListWidth(210);
    top = row();
    m_lblRep = new QLabel(QStringLiteral("Anzahl"), this);
    m_lblRep->setObjectName(QStringLiteral("lbl_Rep"));
    m_lblRep->setGeometry(BookingLeft, top, BookingCaptionWidth, FieldHeight);
    m_tbxRepetitions = makeTextBox(QStringLiteral("tbx_Repetitions"), QString(), 3, bookingField(top, 50));
    top = row();
    makeCaption(19, QStringLiteral("Wünsche"), BookingLeft, top, BookingCaptionWidth);
    for (int i = 1; i <= PrefCount; ++i) {
        auto* box = new ImageCheck(this);
        box->setObjectName(QStringLiteral("lbl_Prefs"));
        setControlIndex(box, i);
        box->setForeColor(palette::Cream);
        box->setGeometry(BookingLeft, top + 24 + (i - 1) * 27, BookingCaptionWidth + BookingFieldWidth, 27);
        box->hide();
        m_prefs[i] = box;
    }

    // Summary.
    makeCaption(21, QStringLiteral("Übersicht"), SummaryLeft, FirstRow, SummaryWidth);
    int sy = FirstRow + 30;
    const auto summary = [&sy](int height) {
        const QRect r(SummaryLeft, sy, SummaryWidth, height);
        sy += height + 8;
        return r;
    };
    m_lblVenue = makeSummary(QStringLiteral("lbl_Venue"), summary(40));
    m_lblReservationDate = makeSummary(QStringLiteral("lbl_ReservationDate"), summary(60));
    m_lblPersons = makeSummary(QStringLiteral("lbl_Persons"), summary(20));
    m_lblObjects = makeSummary(QStringLiteral("lbl_Objects"), summary(60));
    m_lblState = makeSummary(QStringLiteral("lbl_State"), summary(20));
    m_lblRepetitions = makeSummary(QStringLiteral("lbl_Repetitions"), summary(40));

    // The search list, over the booking and summary columns while it is open.
    m_picCustomers = new PictureBox(this);
    m_picCustomers->setObjectName(QStringLiteral("pic_Customers"));
    const int listTop = searchTop + FieldHeight + 14;
    m_picCustomers->setGeometry(BookingLeft, listTop, Width - Margin - BookingLeft,
                                Height - Margin - ButtonHeight - 16 - listTop);
    m_dblCustomers = new DbList(m_picCustomers, QStringLiteral("dbl_Customers"));
    m_picCustomers->hide();

    m_btnOK = makeButton(
        QStringLiteral("btn_OK"), QStringLiteral("OK"),
        QRect(Width - Margin - 2 * ButtonWidth - 12, Height - Margin - ButtonHeight, ButtonWidth, ButtonHeight));
    m_btnCancel =
        makeButton(QStringLiteral("btn_Cancel"), QStringLiteral("Abbrechen"),
                   QRect(Width - Margin - ButtonWidth, Height - Margin - ButtonHeight, ButtonWidth, ButtonHeight));

    m_border = new BorderShape(this);
    m_shadow = new Shadow(this);

    // The order of the Tab key: customer, booking, then the buttons.
    QWidget* order[] = {m_drpSalutation, m_tbxLastName, m_tbxFirstName, m_tbxFirm,        m_tbxAddress,  m_tbxZIP,
                        m_tbxCity,       m_tbxCountry,  m_tbxPhone,     m_tbxMobile,      m_tbxFax,      m_tbxEmail,
                        m_tbxClientNo,   m_drpGroups,   m_tbxComments,  m_tbxResvDate,    m_tbxTimeFrom, m_drpDuration,
                        m_tbxPersons,    m_drpState,    m_drpInterval,  m_tbxRepetitions, m_btnOK,       m_btnCancel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_btnOK, &ImageButton::clicked, this, &EditorReservation::btn_OK_Click);
    connect(m_btnCancel, &ImageButton::clicked, this, &EditorReservation::btn_Cancel_Click);
    connect(m_btnCalendar, &ImageButton::clicked, this, &EditorReservation::btn_Calendar_Click);
    connect(m_btnSearch, &ImageButton::clicked, this, &EditorReservation::btn_Search_Click);
    connect(m_btnRemoveFilter, &ImageButton::clicked, this, &EditorReservation::btn_RemoveFilter_Click);
    connect(m_tbxPersons, &TextBox::lostFocus, this, &EditorReservation::tbx_Persons_LostFocus);
    connect(m_tbxResvDate, &TextBox::lostFocus, this, &EditorReservation::tbx_ResvDate_LostFocus);
    connect(m_tbxTimeFrom, &TextBox::lostFocus, this, &EditorReservation::tbx_TimeFrom_LostFocus);
    connect(m_tbxRepetitions, &TextBox::lostFocus, this, &EditorReservation::tbx_Repetitions_LostFocus);
    connect(m_tbxRepetitions, &TextBox::textChanged, this, &EditorReservation::tbx_Repetitions_Change);
    connect(m_tbxSearch, &TextBox::textChanged, this, [this] { SetFilter(m_tbxSearch->Text()); });
    connect(m_drpDuration, &DbCombo::Change, this,
            [this](const Variant& id, const QString&) { drp_Duration_Change(id); });
    connect(m_drpState, &DbCombo::Change, this, [this](const Variant& id, const QString&) { drp_State_Change(id); });
    connect(m_drpInterval, &DbCombo::Change, this,
            [this](const Variant& id, const QString&) { drp_Interval_Change(id); });
    ListModel& list = m_dblCustomers->model();
    connect(&list, &ListModel::ItemClick, this,
            [this](const Variant& id, int, int, int, int, int) { dbl_Customers_ItemClick(id); });
    connect(&list, &ListModel::ItemDblClick, this,
            [this](const Variant& id, int, int, int, int, int) { dbl_Customers_ItemDblClick(id); });

    Form_Load();
}

EditorReservation::~EditorReservation() = default;

QLabel* EditorReservation::makeCaption(int index, const QString& text, int x, int y, int width)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("Label"));
    setControlIndex(label, index);
    label->setGeometry(x, y, width, FieldHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

TextBox* EditorReservation::makeTextBox(const QString& name, const QString& tag, int maxLength, const QRect& geometry)
{
    auto* box = new TextBox(this);
    box->setObjectName(name);
    box->setTag(tag);
    box->setMaxLength(maxLength);
    box->setAutoSelOnFocus(true);
    box->setGeometry(geometry);
    return box;
}

DbCombo* EditorReservation::makeCombo(const QString& name, const QString& tag, const QRect& geometry)
{
    auto* combo = new DbCombo(this, name);
    combo->setTag(tag);
    combo->setRowHeight(20);
    combo->setBorderStyle(0);
    combo->setBackColor(int(palette::Sand));
    combo->setForeColor(int(palette::Umber));
    combo->setGeometry(geometry);
    return combo;
}

QLabel* EditorReservation::makeSummary(const QString& name, const QRect& geometry)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

ImageButton* EditorReservation::makeButton(const QString& name, const QString& caption, const QRect& geometry)
{
    return MakeImageButton(this, name, caption, geometry, 10);
}

void EditorReservation::Form_Load()
{
    PrepareForm(this);
    m_border->stretch();

    ListModel& list = m_dblCustomers->model();
    list.setAutoRedraw(false);
    list.setKeyboardSelect(true);
    list.setUseSelectAll(false);
    list.setAllowColumnResize(false);
    list.setAllowColumnReorder(false);
    list.setInitSQLOrder(QStringLiteral("LastName"));
    list.setIDField(QStringLiteral("ClientID"));
    list.setKeybSearchField(QStringLiteral("LastName"));
    list.setRowHeight(20);
    list.Columns.Clear();
    list.Columns.Add(QStringLiteral("LastName"), GetText(72), QStringLiteral("LastName"), 0,
                     QStringLiteral("LastName @"), QString(), Variant(120), 0);
    list.Columns.Add(QStringLiteral("FirstName"), GetText(73), QStringLiteral("FirstName"), 0,
                     QStringLiteral("FirstName @"), QString(), Variant(100), 0);
    list.Columns.Add(QStringLiteral("Firm"), GetText(74), QStringLiteral("Firm"), 0, QStringLiteral("Firm @"),
                     QString(), Variant(160), 0);
    list.setSQLSelect(QStringLiteral("SELECT * FROM tbl_Clients"));
    list.setAutoRedraw(true);
    list.Refresh();
    // The list's right edge lies outside the picture box.
    m_dblCustomers->setGeometry(0, 0, m_picCustomers->width() + 25, m_picCustomers->height());
}

void EditorReservation::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_border) m_border->setGeometry(0, 0, width(), height());
}

void EditorReservation::setReservationID(int id)
{
    m_reservationID = id;
    // The caller opens a reservation: whatever was shown before is not carried into it.
    m_isActivated = false;
}

void EditorReservation::setVisible(bool visible)
{
    // Each opening loads before the window shows; a reservation that is gone leaves it hidden.
    if (visible && !m_isActivated) {
        Form_Activate();
        if (m_loadFailed) return;
    }
    QWidget::setVisible(visible);
}

void EditorReservation::Form_Activate()
{
    m_serieChanged = false;
    m_isActivated = true;
    m_loadFailed = false;
    m_tbxSearch->setText(QString());
    m_lblTitle->setText(GetText(m_reservationID != 0 ? 104 : 105).toUpper());
    setWindowTitle(ProperCase(m_lblTitle->text()));
    for (QWidget* w : std::initializer_list<QWidget*>{m_lblInterval, m_lblRep, m_drpInterval, m_tbxRepetitions})
        w->setVisible(!m_hideRepeats);
    ShowReservationID(m_reservationID);
    if (m_loadFailed) return;
    ShowID(m_customerID);
    ShowResumee();
}

void EditorReservation::ShowReservationID(int vID)
{
    m_isLoading = true;
    m_storedReservation = RowSnapshot();
    if (vID != 0) {
        Recordset rs;
        try {
            rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_Reservations WHERE ReservationID=") + n(vID));
        } catch (const Error&) {
        }
        if (rs.State() == 0 || rs.Eof()) {
            m_isLoading = false;
            m_loadFailed = true;
            Form_Unload();
            DoEvents();
            ShowError(GetText(106), GetText(107), this);
            return;
        }
        m_storedReservation = ReservationSnapshot(vID, &rs);
        m_objectIDs = GetReservationObjectIDs(vID);
        m_resvState = whole(rs["State"].Value());
        m_customerID = whole(rs["ClientFX"].Value());
        m_resvRepParentID = whole(rs["RepParentID"].Value());
        m_resvRecurrency = whole(rs["Recurrency"].Value());
        m_resvRepetitions = whole(rs["Repetitions"].Value());
        // Rows may lack either date, and a booking never has no length. A missing begin leaves the day and
        // start time empty and the length open: once a day is given, the booking runs up to its stored end
        // (see moveEnd). A row without an end, or with one not after its begin, takes the default duration.
        const Variant storedBegin = rs["BeginDate"].Value();
        const Variant storedEnd = rs["EndDate"].Value();
        m_beginMissing = storedBegin.isNull() || storedBegin.isEmpty();
        const double begin = m_beginMissing ? 0.0 : storedBegin.toDate();
        m_storedEnd.reset();
        if (!storedEnd.isNull() && !storedEnd.isEmpty()) m_storedEnd = storedEnd.toDate();
        m_lengthOpen = m_beginMissing;
        double end = begin;
        if (!m_beginMissing)
            end = m_storedEnd && minutesBetween(begin, *m_storedEnd) > 0 ? *m_storedEnd
                                                                         : begin + defaultMinutes() / 1440.0;
        m_resvDate = oledate::datePart(begin);
        m_resvDateTo = oledate::datePart(end);
        m_resvTimeFrom = toMinute(begin);
        m_resvTimeTo = toMinute(end);
        m_resvBegin = begin;
        m_resvEnd = end;
        m_resvPersons = whole(rs["Persons"].Value());
    } else {
        double from = 0, to = 0;
        if (auto* host = dynamic_cast<TimeBarHost*>(LoadedForm(QStringLiteral("frm_Availability")))) {
            from = host->GDATEFROM;
            to = host->GDATETO;
        }
        m_customerID = 0;
        m_beginMissing = false;
        m_lengthOpen = false;
        m_storedEnd.reset();
        m_resvState = 1;
        m_resvRepParentID = 0;
        m_resvRecurrency = 1;
        m_resvRepetitions = 0;
        m_resvDate = oledate::datePart(globals().WorkingDate);
        m_resvTimeFrom = toMinute(from);
        m_resvTimeTo = toMinute(to);
        m_resvDateTo = m_resvTimeTo != 0 ? m_resvDate : m_resvDate + 1;
        m_resvBegin = m_resvDate + m_resvTimeFrom;
        m_resvEnd = m_resvDateTo + m_resvTimeTo;
        m_resvPersons = GetPersonsSum(m_objectIDs);
    }
    m_resvMinutes = minutesBetween(m_resvBegin, m_resvEnd);
    m_resvVenueNames = GetVenueNames(m_objectIDs, QStringLiteral(", "));
    m_tbxResvDate->setText(dateText());
    m_tbxTimeFrom->setText(m_beginMissing ? QString() : fmt::shortTime(m_resvTimeFrom));
    m_drpDuration->setID(Variant(static_cast<int>(GetDurationID(m_resvMinutes))));
    m_tbxPersons->setText(n(m_resvPersons));
    m_drpState->setID(Variant(m_resvState));
    m_drpInterval->setID(Variant(m_resvRecurrency));
    m_tbxRepetitions->setText(n(m_resvRepetitions));
    showRepeatCount(m_resvRecurrency >= 2);
    m_isLoading = false;
}

void EditorReservation::showRepeatCount(bool show)
{
    // A repeat edited alone never shows the series' count.
    show = show && !m_hideRepeats;
    m_lblRep->setVisible(show);
    m_tbxRepetitions->setVisible(show);
}

void EditorReservation::ShowResumee()
{
    const QString sep = QStringLiteral(": ");
    m_lblVenue->setText(GetText(108) + sep + m_resvVenueNames);
    m_lblReservationDate->setText(GetText(109) + sep +
                                  (m_beginMissing ? QString()
                                                  : fmt::longDate(m_resvDate) + QStringLiteral(" (") +
                                                        fmt::shortTime(m_resvTimeFrom) + QStringLiteral(" - ") +
                                                        fmt::shortTime(m_resvTimeTo) + QLatin1Char(')')));
    m_lblPersons->setText(GetText(110) + sep + n(m_resvPersons));
    m_lblObjects->setText(GetText(111) + sep + GetObjectTexts(m_objectIDs));
    m_lblState->setText(GetText(112) + sep + GetStateText(m_resvState));
    m_lblRepetitions->setText(GetText(113) + sep + GetIntervalText(m_resvRecurrency, m_resvRepetitions));
}

void EditorReservation::ShowID(int vID)
{
    const BusyPointer busy;
    m_customerID = vID;
    Recordset rs;
    bool found = false;
    try {
        rs = OpenRecordset(QStringLiteral("SELECT * FROM tbl_Clients WHERE ClientID=") + n(vID));
        found = rs.State() != 0 && !rs.Eof();
    } catch (const Error&) {
    }
    m_storedCustomer = CustomerSnapshot(vID, customerColumns(), &rs);
    // Each field on its own: a column that cannot be read leaves its field and the others go on.
    const auto column = [&rs](const QString& name) {
        try {
            return rs[name].Value();
        } catch (const Error&) {
            return Variant();
        }
    };
    for (TextBox* box : findChildren<TextBox*>()) {
        if (box->Tag().isEmpty()) continue;
        box->setText(found ? column(box->Tag()).text() : QString());
    }
    for (DbCombo* combo : findChildren<DbCombo*>()) {
        if (combo->Tag().isEmpty()) continue;
        combo->setID(Variant(found ? whole(column(combo->Tag())) : 0));
    }
    if (found) {
        const Variant mutDate = column(QStringLiteral("MutDate"));
        m_lblMutDate->setText(GetText(86) + QLatin1Char(' ') +
                              (mutDate.isNull() || mutDate.isEmpty() ? QString() : fmt::longDate(mutDate.toDate())));
        m_lblMutUser->setText(GetText(87) + QLatin1Char(' ') + column(QStringLiteral("MutUser")).text());
    } else {
        m_lblMutDate->setText(QString());
        m_lblMutUser->setText(QString());
    }
    ShowPrefs(m_customerID);
}

void EditorReservation::ShowPrefs(int vID)
{
    try {
        Recordset prefs = OpenRecordset(QStringLiteral("SELECT * from tbl_Prefs"));
        for (; !prefs.Eof(); prefs.MoveNext()) {
            const int i = whole(prefs["PrefID"].Value());
            if (i < 1 || i > PrefCount) continue;
            const QString caption = prefs["PrefText"].Value().text().trimmed();
            Recordset chosen =
                OpenRecordset(QStringLiteral("SELECT ClientPrefID FROM tbl_ClientsPrefs WHERE ClientFX=") + n(vID) +
                              QStringLiteral(" AND PrefFX=") + n(i));
            ImageCheck* box = m_prefs[i];
            box->setValue(chosen.Eof() ? 0 : 1);
            if (!caption.isEmpty()) {
                box->setCaption(caption + QLatin1Char(' '));
                box->resize(box->width(), 27);
                box->show();
            } else {
                box->hide();
            }
        }
    } catch (const Error& e) {
        ShowError(GetText(30), e.description(), this);
    }
}

void EditorReservation::SetFilter(const QString& vSearchString)
{
    QString condition;
    if (!vSearchString.trimmed().isEmpty()) {
        static const char* const fields[] = {"Firm like",   "FirstName like", "LastName like", "ZIP like",  "City like",
                                             "Mobile like", "Fax like",       "Phone like",    "Email like"};
        QStringList terms;
        for (const char* field : fields)
            terms << BuildSearchCondition(QLatin1String(field), vSearchString, QStringLiteral("@@AND@@"),
                                          QStringLiteral("%"));
        condition = terms.join(QStringLiteral(" OR "));
    }
    ListModel& list = m_dblCustomers->model();
    list.setAutoRedraw(false);
    list.setInitSQLWhere(condition);
    list.setUseDefaultSQLWhere(true);
    list.setSQLSelect(QStringLiteral("SELECT * FROM tbl_Clients"));
    list.ChangeRecordset();
    list.setAutoRedraw(true);
    list.Refresh();
}

void EditorReservation::btn_Search_Click()
{
    m_picCustomers->show();
    m_picCustomers->raise();
    m_border->raise();
    m_btnRemoveFilter->show();
    m_btnSearch->hide();
}

void EditorReservation::btn_RemoveFilter_Click()
{
    m_picCustomers->hide();
    m_btnRemoveFilter->hide();
    m_btnSearch->show();
}

void EditorReservation::dbl_Customers_ItemClick(const Variant& id)
{
    const int customer = whole(id);
    if (customer == 0) return;
    m_customerID = customer;
    ShowID(m_customerID);
}

void EditorReservation::dbl_Customers_ItemDblClick(const Variant&)
{
    Wait(100, true);
    btn_RemoveFilter_Click();
}

void EditorReservation::tbx_Persons_LostFocus()
{
    int persons = 0;
    if (!ReadPersons(m_tbxPersons->Text(), persons)) {
        ShowError(GetText(121), GetText(122), this);
        m_tbxPersons->setText(n(m_resvPersons));
    } else {
        m_resvPersons = persons;
    }
    ShowResumee();
}

int EditorReservation::lengthAt(double begin) const
{
    return m_lengthOpen ? lengthUpToStoredEnd(begin, m_storedEnd) : m_resvMinutes;
}

bool EditorReservation::fitsCalendar(double begin, double end) const
{
    int recurrency = m_resvRecurrency;
    int repetitions = m_resvRepetitions;
    NormaliseSeries(recurrency, repetitions);
    // An element edited alone leaves its series as it is.
    return SeriesFitsCalendar(recurrency, m_editSerie ? repetitions : 0, begin, end);
}

bool EditorReservation::dayFitsCalendar(double day) const
{
    const double begin = day + m_resvTimeFrom;
    return fitsCalendar(begin, begin + lengthAt(begin) / 1440.0);
}

void EditorReservation::moveEnd()
{
    // A row stored without a begin has its length as soon as it has a day; the combo shows it.
    if (m_lengthOpen && !m_beginMissing) {
        m_resvMinutes = lengthAt(m_resvBegin);
        m_drpDuration->setID(Variant(static_cast<int>(GetDurationID(m_resvMinutes))));
    }
    m_resvEnd = m_resvBegin + m_resvMinutes / 1440.0;
    m_resvDateTo = oledate::datePart(m_resvEnd);
    m_resvTimeTo = toMinute(m_resvEnd);
}

QString EditorReservation::dateText() const
{
    return m_beginMissing ? QString() : fmt::shortDate(m_resvDate);
}

void EditorReservation::tbx_ResvDate_LostFocus()
{
    // A day still missing is asked for by OK, not each time the field is passed.
    if (m_beginMissing && m_tbxResvDate->Text().trimmed().isEmpty()) return;
    double value = 0;
    // A day on which the booking or its series would run past the year 9999 is no valid day either.
    if (!fmt::parseDateTime(m_tbxResvDate->Text(), value) || value < 1 || !dayFitsCalendar(oledate::datePart(value))) {
        ShowError(GetText(98), GetText(99), this);
        m_tbxResvDate->setText(dateText());
        return;
    }
    m_beginMissing = false;
    m_resvDate = oledate::datePart(value);
    m_resvBegin = m_resvDate + m_resvTimeFrom;
    moveEnd();
    m_tbxResvDate->setText(fmt::shortDate(m_resvDate));
    ShowResumee();
}

void EditorReservation::tbx_TimeFrom_LostFocus()
{
    if (m_beginMissing && m_tbxTimeFrom->Text().trimmed().isEmpty()) return;
    double value = 0;
    if (!fmt::parseDateTime(m_tbxTimeFrom->Text(), value)) {
        ShowError(GetText(123), GetText(124), this);
        m_tbxTimeFrom->setText(fmt::shortTime(m_resvTimeFrom));
        return;
    }
    m_resvBegin = m_resvDate + toMinute(value);
    m_resvDate = oledate::datePart(m_resvBegin);
    m_resvTimeFrom = toMinute(m_resvBegin);
    moveEnd();
    m_tbxTimeFrom->setText(fmt::shortTime(m_resvTimeFrom));
    ShowResumee();
}

void EditorReservation::drp_Duration_Change(const Variant& id)
{
    // The user's choice is the length from now on.
    m_lengthOpen = false;
    m_resvMinutes = static_cast<int>(GetDurationMinutes(whole(id)));
    moveEnd();
    ShowResumee();
}

void EditorReservation::drp_State_Change(const Variant& id)
{
    m_resvState = whole(id);
    ShowResumee();
}

void EditorReservation::drp_Interval_Change(const Variant& id)
{
    showRepeatCount(whole(id) > 1);
    m_resvRecurrency = whole(id);
    m_serieChanged = true;
    ShowResumee();
}

void EditorReservation::tbx_Repetitions_Change()
{
    if (!m_isLoading) m_serieChanged = true;
}

void EditorReservation::tbx_Repetitions_LostFocus()
{
    m_isLoading = true;
    m_resvRepetitions = ReadRepetitions(m_tbxRepetitions->Text());
    m_tbxRepetitions->setText(n(m_resvRepetitions));
    ShowResumee();
    m_isLoading = false;
}

void EditorReservation::btn_Calendar_Click()
{
    auto* picker = qobject_cast<DateSelector*>(SharedForm(QStringLiteral("frm_DateSelector")));
    if (!picker) return;
    picker->setSelectedDate(m_beginMissing ? oledate::datePart(globals().WorkingDate) : m_resvDate);
    picker->setCalenderMode(3);
    picker->ShowReset();
    picker->ShowModal(this);
    DoEvents();
    const double day = oledate::datePart(picker->SelectedDate());
    if (!dayFitsCalendar(day)) {
        ShowError(GetText(98), GetText(99), this);
        return;
    }
    m_beginMissing = false;
    m_resvDate = day;
    m_resvBegin = m_resvDate + m_resvTimeFrom;
    moveEnd();
    m_tbxResvDate->setText(fmt::shortDate(m_resvDate));
    ShowResumee();
}

void EditorReservation::btn_Cancel_Click()
{
    hide();
    DoEvents();
    Form_Unload();
}

void EditorReservation::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        Form_Unload();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EditorReservation::closeEvent(QCloseEvent* event)
{
    m_isActivated = false;
    if (globals().AppClosing) {
        event->accept();
        return;
    }
    event->ignore();
    hide();
}

void EditorReservation::Form_Unload()
{
    m_isActivated = false;
    if (!globals().AppClosing) {
        hide();
        return;
    }
    close();
}

ReservationEntries EditorReservation::entries() const
{
    ReservationEntries e;
    e.ObjectIDs = m_objectIDs;
    e.ReservationID = m_reservationID;
    e.CustomerID = m_customerID;
    e.EditSerie = m_editSerie;
    e.SerieChanged = m_serieChanged;
    e.ResvBegin = m_resvBegin;
    e.ResvEnd = m_resvEnd;
    e.ResvPersons = m_resvPersons;
    e.ResvState = m_resvState;
    e.ResvRepParentID = m_resvRepParentID;
    e.ResvRecurrency = m_resvRecurrency;
    e.ResvRepetitions = m_resvRepetitions;
    for (QWidget* w : customerFields()) {
        if (auto* box = qobject_cast<TextBox*>(w))
            e.CustomerFields.emplace_back(box->Tag(), Variant(box->Text()));
        else if (auto* combo = qobject_cast<DbCombo*>(w))
            e.CustomerFields.emplace_back(combo->Tag(), Variant(whole(combo->ID())));
    }
    for (int i = 1; i <= PrefCount; ++i)
        if (m_prefs[i]->Value() == 1) e.CheckedPrefs.push_back(i);
    e.StateText = m_drpState->Text();
    e.StoredReservation = m_storedReservation;
    e.StoredCustomer = m_storedCustomer;
    return e;
}

QList<QWidget*> EditorReservation::customerFields() const
{
    return {m_drpSalutation, m_tbxLastName, m_tbxFirstName, m_tbxFirm,     m_tbxAddress,
            m_tbxZIP,        m_tbxCity,     m_tbxCountry,   m_tbxPhone,    m_tbxMobile,
            m_tbxFax,        m_tbxEmail,    m_tbxComments,  m_tbxClientNo, m_drpGroups};
}

QStringList EditorReservation::customerColumns() const
{
    QStringList columns;
    for (QWidget* w : customerFields()) {
        if (auto* box = qobject_cast<TextBox*>(w))
            columns << box->Tag();
        else if (auto* combo = qobject_cast<DbCombo*>(w))
            columns << combo->Tag();
    }
    return columns;
}

QString EditorReservation::GetListClient() const
{
    return tbn::GetListClient(m_tbxFirstName->Text(), m_tbxLastName->Text(), m_tbxFirm->Text(), m_tbxCity->Text());
}

bool EditorReservation::SaveRecord()
{
    const ReservationSaveResult result = ReservationSave(entries()).Save();
    switch (result.outcome) {
    case ReservationSaveResult::Saved:
        m_reservationID = result.ReservationID;
        m_customerID = result.CustomerID;
        // What is stored now is what the editor holds: a further save from it compares with that.
        m_storedReservation = ReservationSnapshot(m_reservationID);
        m_storedCustomer = CustomerSnapshot(m_customerID, customerColumns());
        return true;
    case ReservationSaveResult::Gone:
    case ReservationSaveResult::Changed: {
        // Nothing was written; the entries stay for the user to compare with what is stored now.
        const bool gone = result.outcome == ReservationSaveResult::Gone;
        ShowError(GetText(975),
                  result.CustomerRow ? GetText(gone ? 978 : 979, result.CustomerName) : GetText(gone ? 976 : 977),
                  this);
        return false;
    }
    case ReservationSaveResult::Clash:
        ShowError(GetText(102), GetText(103, fmt::longDate(result.ConflictDate), fmt::shortTime(result.ConflictDate)),
                  this);
        return false;
    case ReservationSaveResult::Failed:
        ShowError(GetText(30), result.Description, this);
        return false;
    }
    return false;
}

void EditorReservation::btn_OK_Click()
{
    // A reservation that could not be opened has nothing to save.
    if (m_loadFailed) return;
    const ReservationEntries e = entries();
    switch (MissingCustomerEntry(e)) {
    case 89:
        ShowInfo(GetText(47), GetText(89), this);
        m_drpSalutation->setFocus(Qt::OtherFocusReason);
        return;
    case 90:
        ShowInfo(GetText(47), GetText(90), this);
        m_tbxLastName->setFocus(Qt::OtherFocusReason);
        return;
    case 91:
        ShowInfo(GetText(47), GetText(91), this);
        m_tbxPhone->setFocus(Qt::OtherFocusReason);
        return;
    default:
        break;
    }
    if (m_beginMissing) {
        ShowError(GetText(98), GetText(99), this);
        m_tbxResvDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A row stored without a begin and given a day only still lacks its start time.
    if (m_tbxTimeFrom->Text().trimmed().isEmpty()) {
        ShowError(GetText(123), GetText(124), this);
        m_tbxTimeFrom->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A booking is never stored without a length: its end must lie after its begin.
    if (minutesBetween(m_resvBegin, m_resvEnd) < 1) {
        ShowInfo(GetText(47), GetText(980), this);
        m_drpDuration->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The stored dates hold four-digit years: no occurrence may begin or end after 31.12.9999.
    if (!fitsCalendar(m_resvBegin, m_resvEnd)) {
        ShowError(GetText(98), GetText(99), this);
        m_tbxResvDate->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The series values stay as the user set them: the save normalises its own copy, and a question answered
    // with cancel or a refused save must leave the next OK the same interval and count.
    // The repeats edited on their own go with the rest of the changed series when it is saved; a save
    // refused by the check keeps them.
    if (AsksAboutEditedRepeats(m_reservationID, m_serieChanged) && AskQuestion(GetText(100), GetText(101), this) != 6)
        return;
    if (!SaveRecord()) return;
    hide();
    DoEvents();
    Form_Unload();
    refreshViews();
}

void EditorReservation::refreshViews()
{
    switch (globals().ActiveMainView) {
    case 1:
        if (TabView* view = FindTabView(QStringLiteral("frm_Availability"))) view->SetTimeFilter(false);
        break;
    case 2:
        if (TabView* view = FindTabView(QStringLiteral("frm_Reservations"))) view->SetTimeFilter(false);
        break;
    default:
        break;
    }
    if (QWidget* customers = LoadedForm(QStringLiteral("frm_Customers")))
        if (auto* list = customers->findChild<DbList*>(QStringLiteral("dbl_Customers"))) list->model().Requery();
}

} // namespace tbn
