#include "TimeBar.h"

#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "data/Availability.h"
#include "data/SqlHelpers.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/PictureStore.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"
#include "platform/gui/OleColor.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <array>
#include <cmath>

namespace tbn {

namespace {

constexpr int HandleWidth = 5;

// The look of a handle: a grip in the lower part of the bar, below the hour labels, which stay readable;
// the handle takes the mouse over the bar's full height.
QPixmap handlePicture(int height)
{
    QPixmap picture(HandleWidth, qMax(height, 1));
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int top = height * 3 / 5;
    painter.fillRect(0, top, HandleWidth, height - top, oleToQColor(palette::Umber));
    return picture;
}

// Decimal hours of a time of day: its hours and minutes (seconds are dropped, the day is not looked at).
double hoursOfTime(double time)
{
    const oledate::Parts p = oledate::toParts(oledate::timePart(time));
    return p.hour + p.minute / 60.0;
}

// A value given as a number: a whole or decimal number, or a text that reads as one; Empty counts as 0.
bool numberOf(const Variant& value, double& number)
{
    if (value.isEmpty()) {
        number = 0;
        return true;
    }
    if (value.isNumeric()) {
        number = value.toDouble();
        return true;
    }
    if (value.isString()) return fmt::parseNumber(value.stringValue(), number);
    return false;
}

// A window value as a time of day: a date or a time text (one without a decimal separator) as it is, a
// whole number below 24 as that full hour, decimal hours as hours and the minutes they begin (cut, not
// rounded). A value that gives no time of day (24 or more, Null, a text that is neither) leaves `current`.
double windowTime(const Variant& value, double current)
{
    if (value.isDate()) return value.doubleValue();
    double date = 0;
    if (value.isString() && !value.stringValue().contains(GetDecimalSeparator()) &&
        fmt::parseDateTime(value.stringValue(), date))
        return date;
    double number = 0;
    if (!numberOf(value, number) || !std::isfinite(number)) return current;
    double h = std::floor(number);
    double m = 0;
    if (number != h) {
        if (h < 0) h = 0;
        m = std::floor((number - h) * 60);
        if (m < 0) m = 0;
    } else if (h < 0) {
        h = 0; // a start before the day is the day's start
    }
    if (h >= 24) return current;
    return oledate::timeValue(static_cast<int>(h), static_cast<int>(m), 0);
}

// Whether an end value means midnight at the day's end: the text "24:00", or a number of 24 or more.
bool endsAtMidnight(const Variant& value)
{
    if (value.isString() && value.stringValue() == QLatin1String("24:00")) return true;
    if (value.isDate()) return false;
    double number = 0;
    return numberOf(value, number) && std::floor(number) >= 24;
}

// Pixels from the bar's left edge, rounded to the nearest (halves to even).
int barPixels(double hours, double offset)
{
    return static_cast<int>(roundHalfEven(hours * TimeBar::DayWidth / 24 + offset));
}

// An opening time in hours; false when the field does not read as a time of day.
bool openingHours(const Variant& field, double& hours)
{
    double time = 0;
    if (field.isDate())
        time = field.doubleValue();
    else if (!fmt::parseDateTime(field.text().trimmed(), time))
        return false;
    hours = hoursOfTime(time);
    return true;
}

// One weekday's row of the opening hours.
struct OpenHoursRow
{
    bool found = false;
    bool closed = false;
    std::array<Variant, 4> times; // Time1 to Time4
};

OpenHoursRow readOpenHours(int weekday)
{
    OpenHoursRow row;
    Recordset rs =
        OpenRecordset(QStringLiteral("SELECT * FROM tbl_OpenHours WHERE OpenHourID=") + QString::number(weekday));
    if (rs.State() == 0 || rs.Eof()) return row;
    try {
        row.closed = SafeCLng(rs[QStringLiteral("DayClosed")].Value()) != 0;
        for (int i = 0; i < 4; ++i)
            row.times[i] = rs[QStringLiteral("Time%1").arg(i + 1)].Value();
        row.found = true;
    } catch (const Error&) {
        // a row without the expected columns counts as no row
    }
    return row;
}

} // namespace

TimeBar::TimeBar(TimeBarHost* host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("pic_TimeBar"));

    m_bar = new PictureBox(this);
    m_bar->setObjectName(QStringLiteral("pic_Bar"));
    m_innerBar = new PictureBox(m_bar);
    m_innerBar->setObjectName(QStringLiteral("pic_InnerBra"));
    m_innerBar->setPicture(loadPicture(QStringLiteral("TimeBar/window")));
    m_innerBar->setCursor(Qt::SizeAllCursor);

    for (QLabel** handle : {&m_sizeLeft, &m_sizeRight}) {
        *handle = new QLabel(this);
        (*handle)->setCursor(Qt::SizeHorCursor);
        (*handle)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        (*handle)->installEventFilter(this);
    }
    m_sizeLeft->setObjectName(QStringLiteral("SizeLeft"));
    m_sizeRight->setObjectName(QStringLiteral("SizeRight"));
    m_innerBar->installEventFilter(this);

    setPicture(loadPicture(QStringLiteral("TimeBar/closed")));
    resize(sizeHint());
    const int x = barPixels(0, DayLeft);
    m_bar->setGeometry(x, 0, 1, height());
    m_innerBar->setGeometry(-x, 0, qMax(width(), m_innerBar->sizeHint().width()), height());
    m_sizeLeft->setGeometry(x, 0, HandleWidth, height());
    m_sizeRight->setGeometry(x + 1 - HandleWidth, 0, HandleWidth, height());
    for (QLabel* handle : {m_sizeLeft, m_sizeRight})
        handle->setPixmap(handlePicture(height()));
}

void TimeBar::setPicture(const QPixmap& picture)
{
    m_picture = picture;
    clearImage();
    updateGeometry();
}

QSize TimeBar::sizeHint() const
{
    return m_picture.isNull() ? QSize(1024, 36) : m_picture.deviceIndependentSize().toSize();
}

void TimeBar::clearImage()
{
    m_image = m_picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    update();
}

void TimeBar::paintEvent(QPaintEvent*)
{
    if (m_image.isNull()) return;
    QPainter painter(this);
    painter.drawImage(0, 0, m_image);
}

void TimeBar::resizeEvent(QResizeEvent*)
{
    // The window's marker and its handles run over the bar's full height.
    m_bar->resize(m_bar->width(), height());
    m_innerBar->resize(qMax(width(), m_innerBar->sizeHint().width()), height());
    for (QLabel* handle : {m_sizeLeft, m_sizeRight}) {
        handle->resize(HandleWidth, height());
        handle->setPixmap(handlePicture(height()));
    }
}

void TimeBar::RefreshTimeBar()
{
    const GlobalState& g = globals();
    ShowTimeBar(Variant(g.TimeFilterFrom), Variant(g.TimeFilterTo));
}

void TimeBar::ShowTimeBar(const Variant& timeFrom, const Variant& timeTo)
{
    GlobalState& g = globals();
    ShowOpenHours();

    m_host->GDATEFROM = windowTime(timeFrom, m_host->GDATEFROM);
    double from = hoursOfTime(m_host->GDATEFROM);
    double to = 24;
    if (!endsAtMidnight(timeTo)) {
        m_host->GDATETO = windowTime(timeTo, m_host->GDATETO);
        to = hoursOfTime(m_host->GDATETO);
    }

    // Into the day, onto the grid, at least the default duration long, ending at 24:00 at the latest.
    if (from < 0) from = 0;
    from = RoundToStep(from, g.TimeGridHours);
    // A start rounded up to 24:00 would be 00:00 of the same day: the window keeps one grid step of the day.
    if (from > 24 - g.TimeGridHours) from = 24 - g.TimeGridHours;
    to = RoundToStep(to, g.TimeGridHours);
    if (from + g.DefaultDurationHours > to) to = from + g.DefaultDurationHours;
    m_host->BDATETOIS24 = to >= 24;
    if (to >= 24) to = 24;
    g.TimeFilterFrom = from;
    g.TimeFilterTo = to;

    const int x = barPixels(from, DayLeft);
    const int w = barPixels(to - from, 1);
    m_innerBar->move(-x, m_innerBar->y());
    m_bar->setGeometry(x, m_bar->y(), w, m_bar->height());
    m_sizeLeft->move(x, m_sizeLeft->y());
    m_sizeRight->move(x + w - m_sizeRight->width(), m_sizeRight->y());
    m_bar->update();
    update();

    m_host->GDATEFROM = HoursToTime(from);
    m_host->GDATETO = to >= 24 ? 0 : HoursToTime(to);
    m_host->ShowResvHeader();
}

void TimeBar::ShowOpenHours()
{
    if (m_host->BRESETOPENHOURS) {
        m_paintedDay = 0;
        m_host->BRESETOPENHOURS = false;
    }
    const double workingDate = globals().WorkingDate;
    const int day = oledate::weekdayMondayFirst(workingDate);
    // The painting stands for a weekday and whether the date was a closed one: a closed date and an open
    // date of the same weekday each get their own painting.
    QString reason;
    const bool closed = IsClosedDay(workingDate, reason);
    if (day == m_paintedDay && closed == m_paintedClosed) return;

    if (closed) {
        clearImage();
        m_paintedDay = day;
        m_paintedClosed = true;
        return;
    }

    const OpenHoursRow today = readOpenHours(day);
    if (today.found) {
        clearImage();
        if (!today.closed) {
            paintPeriod(today.times[0], today.times[1], false, 0);
            paintPeriod(today.times[2], today.times[3], true, 0);
        }
    }
    m_paintedDay = day;
    m_paintedClosed = false;

    const OpenHoursRow previous = readOpenHours(day == 1 ? 7 : day - 1);
    if (previous.found && !previous.closed) paintPeriod(previous.times[2], previous.times[3], true, -DayWidth);
    const OpenHoursRow next = readOpenHours(day == 7 ? 1 : day + 1);
    if (next.found && !next.closed) paintPeriod(next.times[0], next.times[1], true, DayWidth);
}

void TimeBar::paintPeriod(const Variant& from, const Variant& to, bool endZeroIs24, int shift)
{
    if (from.text().trimmed().isEmpty() || to.text().trimmed().isEmpty()) return;
    double s = 0;
    double e = 0;
    // An opening time that does not read as a time (a hand-edited or old database) skips its period only.
    if (!openingHours(from, s) || !openingHours(to, e)) return;
    if (endZeroIs24 && e == 0) e = 24;
    if (e < s) e = s; // a period past midnight shows as a mark at its start
    const int x = barPixels(s, DayLeft) + shift;
    const int w = barPixels(e - s, 1);

    const QImage open = pics().pic_TimeBarOpen()->Picture().toImage();
    const QRect columns = QRect(x, 0, w, m_image.height()).intersected(m_image.rect()).intersected(open.rect());
    if (columns.isEmpty()) return;
    QPainter painter(&m_image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(columns.topLeft(), open, columns);
    painter.end();
    update();
}

bool TimeBar::eventFilter(QObject* watched, QEvent* event)
{
    Handle handle = Handle::Move;
    if (watched == m_sizeLeft)
        handle = Handle::Start;
    else if (watched == m_sizeRight)
        handle = Handle::End;
    else if (watched != m_innerBar)
        return QWidget::eventFilter(watched, event);

    try {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: { // the second press of a double click
            // Every button is taken, so that its release comes back here.
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) iDragStartX = qRound(mouse->globalPosition().x());
            return true;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->buttons() & Qt::LeftButton) dragMove(handle, qRound(mouse->globalPosition().x()));
            return true;
        }
        case QEvent::MouseButtonRelease:
            dragRelease();
            return true;
        default:
            return QWidget::eventFilter(watched, event);
        }
    } catch (const Error&) {
        // A window the settings cannot place (no time grid) stays as it is.
        return true;
    }
}

void TimeBar::dragMove(Handle handle, int screenX)
{
    GlobalState& g = globals();
    const double grid = g.TimeGridHours;
    double d = (screenX - iDragStartX) * 24.0 / DayWidth;
    if (std::abs(d) < grid) return;
    d = d > 0 ? grid : -grid; // one grid step per move, however far the pointer went

    double from = g.TimeFilterFrom;
    double to = g.TimeFilterTo;
    const double length = to - from;
    switch (handle) {
    case Handle::Move:
        if (from + d <= 0) {
            from = 0;
            to = length;
        } else if (to + d >= 24) {
            from = 24 - length;
            to = 24;
        } else {
            from += d;
            to = from + length;
        }
        break;
    case Handle::Start:
        if (from + d <= 0)
            from = 0;
        else if (g.DefaultDurationHours + from + d >= 24)
            from = 24 - g.DefaultDurationHours;
        else
            from += d;
        break;
    case Handle::End:
        to += d;
        if (to - from < g.DefaultDurationHours) from += d;
        break;
    }
    g.TimeFilterFrom = from;
    g.TimeFilterTo = to;

    // The pointer stays where it took hold: on the bar, or on the edge that the handle moves.
    const auto grip = [&] { return handle == Handle::End ? m_bar->x() + m_bar->width() : m_bar->x(); };
    const int before = grip();
    ShowTimeBar(Variant(from), Variant(to));
    iDragStartX += grip() - before;
}

void TimeBar::dragRelease()
{
    m_host->SetTimeFilter(false);
    SetTimeButtonPictures(-1);
}

} // namespace tbn
