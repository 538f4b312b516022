/*
 * A month calendar that lets the caller pick a date. The constructor builds the fixed controls
 * once. ShowReset takes month and year from the selected date and draws the grid, and the step
 * buttons change month or year and redraw it. A day button or the Today button writes SelectedDate
 * and JumpToTime and hides the window. GetAgendaPanel redraws all 42 day buttons from m_month and
 * m_year and stores each day's short date in the button's tag, which btn_Day_Click parses back.
 * Day pictures come from hidden picture boxes looked up by style name.
 */
#include "DateSelector.h"

#include "controls/BalloonToolTip.h"
#include "controls/ControlArray.h"
#include "controls/ImageButton.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "controls/Shadow.h"
#include "data/Availability.h"
#include "dialogs/FormPreparation.h"
#include "dialogs/WindowFrame.h"
#include "language/Language.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"
#include "platform/gui/OleColor.h"

#include <QDate>
#include <QLabel>

namespace tbn {
namespace {

constexpr quint32 HiddenCaption = oleRgb(107, 113, 119);
constexpr quint32 SelectedCaption = oleRgb(247, 239, 235);
constexpr quint32 DayCaption = oleRgb(51, 42, 41);

// Gives all three caption states of the button the same size and colour, so the caption keeps one
// look across them.
void setCaptionLook(ImageButton* button, double points, const QString& margins, quint32 color)
{
    for (int state = 1; state <= 3; ++state) {
        button->CaptionFont(state)->setSize(points);
        button->setCaptionColor(state, color);
    }
    button->setMargins(margins);
}

} // namespace

DateSelector::DateSelector()
    : PickerWindow(QStringLiteral("frm_DateSelector"), QStringLiteral("DATUM WÄHLEN"), Width, Height)
{
    m_yearPrev = makeButton(QStringLiteral("btn_YearPrev"), {52, 70, 82, 82}, QStringLiteral("Date/year_prev"));
    m_monthPrev = makeButton(QStringLiteral("btn_MonthPrev"), {134, 70, 51, 82}, QStringLiteral("Date/month_prev"));
    m_monthName = makeLabel(QStringLiteral("lbl_MonthName"), -1, {189, 95, 215, 32}, 16, true);
    SetTextColor(m_monthName, palette::Cream);
    m_monthNext = makeButton(QStringLiteral("btn_MonthNext"), {410, 70, 51, 82}, QStringLiteral("Date/month_next"));
    m_yearNext = makeButton(QStringLiteral("btn_YearNext"), {460, 70, 82, 82}, QStringLiteral("Date/year_next"));
    for (int i = 0; i < 7; ++i) {
        // The name columns and the day cells share x = 66 + 67 * column; each cell is 67 pixels
        // square.
        m_dayNames[i] = makeLabel(QStringLiteral("lbl_Day"), i, {66 + 67 * i, 156, 67, 23}, 10, true);
        SetTextColor(m_dayNames[i], palette::Sand);
    }
    for (int r = 0; r < 6; ++r) {
        // The week label sits beside its row of cells, which starts at y = 187 + 67 * row.
        m_weeks[r] = makeLabel(QStringLiteral("lbl_KW"), r, {12, 208 + 67 * r, 50, 23}, 10, false);
        SetTextColor(m_weeks[r], palette::SandDark);
        for (int c = 0; c < 7; ++c) {
            // Day buttons are numbered row by row, so row 2, column 3 is index 17; the click
            // lambda carries that index.
            const int index = 7 * r + c;
            ImageButton* day = makeButton(QStringLiteral("btn_Day"), {66 + 67 * c, 187 + 67 * r, 67, 67}, QString());
            setControlIndex(day, index);
            connect(day, &ImageButton::clicked, this, [this, index] { btn_Day_Click(index); });
            m_days[index] = day;
        }
    }
    m_goToday = makeButton(QStringLiteral("btn_GoToday"), {66, 589, 469, 67}, QString());
    m_yearPrev->setToolTipText(QStringLiteral("Ein Jahr zurück"));
    m_monthPrev->setToolTipText(QStringLiteral("Einen Monat zurück"));
    m_monthNext->setToolTipText(QStringLiteral("Einen Monat weiter"));
    m_yearNext->setToolTipText(QStringLiteral("Ein Jahr weiter"));

    // Hidden boxes that only hold the day pictures; stylePicture hands out their pictures by style
    // name.
    m_picNormal = makeHolder(QStringLiteral("pic_Normal"), QStringLiteral("Date/day_normal"));
    m_picWeekend = makeHolder(QStringLiteral("pic_Weekend"), QStringLiteral("Date/day_weekend"));
    m_picToday = makeHolder(QStringLiteral("pic_Today"), QStringLiteral("Date/day_today"));
    m_picTodayWeekend = makeHolder(QStringLiteral("pic_TodayWeekend"), QStringLiteral("Date/day_today_weekend"));
    m_picSelected = makeHolder(QStringLiteral("pic_Selected"), QStringLiteral("Date/day_selected"));
    m_picTodaySelected = makeHolder(QStringLiteral("pic_TodaySelected"), QStringLiteral("Date/day_today_selected"));
    m_picHidden = makeHolder(QStringLiteral("pic_Hidden"), QStringLiteral("Date/day_hidden"));
    m_picHiddenSelected = makeHolder(QStringLiteral("pic_HiddenSelected"), QStringLiteral("Date/day_hidden_selected"));

    connect(m_monthNext, &ImageButton::clicked, this, &DateSelector::btn_MonthNext_Click);
    connect(m_monthPrev, &ImageButton::clicked, this, &DateSelector::btn_MonthPrev_Click);
    connect(m_yearNext, &ImageButton::clicked, this, &DateSelector::btn_YearNext_Click);
    connect(m_yearPrev, &ImageButton::clicked, this, &DateSelector::btn_YearPrev_Click);
    connect(m_goToday, &ImageButton::clicked, this, &DateSelector::btn_GoToday_Click);
    // A fade-out ends with the picker hidden.
    connect(m_shadow, &Shadow::FadedOut, this, &QWidget::hide);
    stretchBorder();
    Form_Load();
}

ImageButton* DateSelector::makeButton(const QString& name, const QRect& geometry, const QString& pictures)
{
    auto* button = new ImageButton(this);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Day buttons get their picture later, from GetAgendaPanel, by style.
    if (!pictures.isEmpty()) button->setPictures(pictures);
    return button;
}

QLabel* DateSelector::makeLabel(const QString& name, int index, const QRect& geometry, double points, bool bold)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    // A negative index skips setControlIndex, as for the month name.
    if (index >= 0) setControlIndex(label, index);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    QFont f = font();
    f.setPointSizeF(points);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

PictureBox* DateSelector::makeHolder(const QString& name, const QString& picture)
{
    auto* holder = new PictureBox(this);
    holder->setObjectName(name);
    holder->setPicture(loadPicture(picture));
    holder->setVisible(false);
    return holder;
}

void DateSelector::Form_Load()
{
    // The Today caption holds today's long date and is built only here, from the constructor.
    m_goToday->setCaption(GetText(81) + QStringLiteral(" (") + fmt::longDate(oledate::today()) + QStringLiteral(")"));
    setCaptionLook(m_goToday, 14, QStringLiteral("6;6;6;8"), DayCaption);
    SetFormAlpha(this, pickerAlpha());
}

ImageButton* DateSelector::btn_Day(int index) const
{
    // Out-of-range indexes give null instead of reading past the array.
    return index >= 0 && index < Days ? m_days[index] : nullptr;
}

QPixmap DateSelector::stylePicture(const QString& style) const
{
    const PictureBox* holder = nullptr;
    // Selected weekdays and weekends share one picture, as do the two today-selected styles; an
    // unknown style matches no holder.
    if (style == QLatin1String("Day"))
        holder = m_picNormal;
    else if (style == QLatin1String("Weekend"))
        holder = m_picWeekend;
    else if (style == QLatin1String("DaySelected") || style == QLatin1String("WeekendSelected"))
        holder = m_picSelected;
    else if (style == QLatin1String("Today"))
        holder = m_picToday;
    else if (style == QLatin1String("TodayWeekend"))
        holder = m_picTodayWeekend;
    else if (style == QLatin1String("TodaySelected") || style == QLatin1String("TodayWeekendSelected"))
        holder = m_picTodaySelected;
    else if (style == QLatin1String("Hidden"))
        holder = m_picHidden;
    else if (style == QLatin1String("HiddenSelected"))
        holder = m_picHiddenSelected;
    return holder ? holder->Picture() : QPixmap();
}

int DateSelector::GetWeek(double date)
{
    // The time part is dropped before conversion, so any time of the same day gives the same week.
    return oledate::toQDate(oledate::datePart(date)).weekNumber();
}

Variant DateSelector::GetAgendaPanel()
{
    m_monthName->setText(fmt::monthName(m_month) + QLatin1Char(' ') +
                         QStringLiteral("%1").arg(m_year, 4, 10, QLatin1Char('0')));
    const QDate first(m_year, m_month, 1);
    // The first cell is the Monday on or before the 1st: if the 1st is a Wednesday (dayOfWeek 3),
    // the grid starts two days earlier.
    QDate day = first.addDays(1 - first.dayOfWeek());
    for (int i = 0; i < 7; ++i)
        m_dayNames[i]->setText(fmt::dayName(i + 1).left(2)); // "Mo", "Di", ... as the abbreviated names
    const QDate today = oledate::toQDate(oledate::today());
    const oledate::Parts selected = oledate::toParts(m_selectedDate);
    // The last day the picker can show; in December 9999 the cells after it stay blank.
    const QDate lastDay(LastYear, 12, 31);

    int index = 0;
    for (int row = 0; row < 6; ++row) {
        // Each row's number is the ISO week of its Monday.
        m_weeks[row]->setText(QString::number(day.weekNumber()));
        for (int column = 1; column <= 7; ++column, ++index, day = day.addDays(1)) {
            ImageButton* button = m_days[index];
            if (day > lastDay) {
                // Beyond the last date there is no day to show or pick.
                button->setCaption(QString());
                button->setTag(QString());
                button->setToolTipText(QString());
                button->setPicture(stylePicture(QStringLiteral("Hidden")));
                continue;
            }
            const bool weekend = column >= 6;
            // The style is built in steps: today or not and weekend or not, then "Selected"
            // appended, then a day of another month becomes plain "Hidden" and drops the
            // selection, and a closed day becomes "Hidden" or "HiddenSelected".
            QString style = day == today ? (weekend ? QStringLiteral("TodayWeekend") : QStringLiteral("Today"))
                                         : (weekend ? QStringLiteral("Weekend") : QStringLiteral("Day"));
            const bool isSelected =
                day.day() == selected.day && day.month() == selected.month && day.year() == selected.year;
            if (isSelected) style += QStringLiteral("Selected");
            if (day.month() != m_month) style = QStringLiteral("Hidden");
            const double date = oledate::fromQDate(day);
            QString reason;
            // IsClosedDay fills the reason that is set as the button's tool tip below.
            if (IsClosedDay(date, reason))
                style = isSelected ? QStringLiteral("HiddenSelected") : QStringLiteral("Hidden");

            button->setCaption(QString::number(day.day()));
            // Only the exact "Hidden" style gets the grey caption; a hidden but selected day keeps
            // the selected colour.
            const quint32 color = style == QLatin1String("Hidden") ? HiddenCaption
                                  : isSelected                     ? SelectedCaption
                                                                   : DayCaption;
            setCaptionLook(button, 14, QStringLiteral("6;6;10;8"), color);
            // The tag carries the day's date as short text; btn_Day_Click parses it back, so the
            // format must round-trip through parseDateTime.
            button->setTag(fmt::shortDate(date));
            button->setPicture(stylePicture(style));
            button->setToolTipText(reason);
        }
    }

    // Each day button's balloon entry is removed first, then ApplyToolTips runs over the form with
    // the tool tips just set.
    for (ImageButton* button : m_days)
        ToolTipBalloon().RemoveTool(button);
    ApplyToolTips(this);
    return Variant();
}

void DateSelector::ShowReset()
{
    // PrepareForm runs only on the first ShowReset, not on each showing.
    if (!m_prepared) {
        PrepareForm(this);
        m_prepared = true;
    }
    const oledate::Parts p = oledate::toParts(m_selectedDate);
    m_month = p.month;
    m_year = p.year;
    GetAgendaPanel();
}

void DateSelector::btn_MonthNext_Click()
{
    // Past December the year steps on; past December 9999 the view stays on December 9999.
    if (++m_month > 12) {
        m_month = 1;
        ++m_year;
    }
    if (m_year > LastYear) {
        m_year = LastYear;
        m_month = 12;
    }
    GetAgendaPanel();
}

void DateSelector::btn_MonthPrev_Click()
{
    // Before January the year steps back; before January 1900 the view stays on January 1900.
    if (--m_month < 1) {
        m_month = 12;
        --m_year;
    }
    if (m_year < FirstYear) {
        m_year = FirstYear;
        m_month = 1;
    }
    GetAgendaPanel();
}

void DateSelector::btn_YearNext_Click()
{
    // The month is kept; at 9999 the grid is only redrawn.
    if (m_year < LastYear) ++m_year;
    GetAgendaPanel();
}

void DateSelector::btn_YearPrev_Click()
{
    // Going below 1900 shows January 1900 instead.
    if (--m_year < FirstYear) {
        m_year = FirstYear;
        m_month = 1;
    }
    GetAgendaPanel();
}

void DateSelector::btn_GoToday_Click()
{
    m_selectedDate = oledate::today();
    // Today sets JumpToTime and a day click clears it; the caller reads both after the picker
    // hides.
    m_jumpToTime = true;
    hide();
}

void DateSelector::btn_Day_Click(int index)
{
    const ImageButton* button = btn_Day(index);
    double date = 0;
    // A tag that does not parse leaves the picker open and the selection unchanged.
    if (!button || !fmt::parseDateTime(button->Tag(), date)) return;
    m_selectedDate = oledate::datePart(date);
    m_jumpToTime = false;
    hide();
}

} // namespace tbn
