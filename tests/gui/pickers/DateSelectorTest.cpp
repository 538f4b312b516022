/*
 * Checks the date picker taken from the shared form registry: the six-week grid, ISO week numbers,
 * the style each cell takes, closed days with their tooltip reasons, month and year steps bounded
 * by 1900 and 9999, and what a pick, Today or Escape leaves in SelectedDate and JumpToTime. The
 * helper open sets the selection and calendar mode and calls ShowReset before showing, so the grid
 * is built before any assertion. After changing the selection, a test calls ShowReset again to
 * rebuild the grid. The fixture's fixed clock makes today Saturday, 12 December 2026.
 */
#include "main/DateSelector.h"
#include "PickersFixture.h"
#include "controls/BalloonToolTip.h"
#include "dialogs/FormPreparation.h"
#include "platform/Formats.h"
#include "platform/gui/OleColor.h"

#include <QLabel>

using namespace tbn;

namespace {

// Helpers that read the picker's state through its child labels and buttons and through the
// pictures the day buttons show.
class DateSelectorTest : public test::PickersFixture
{
protected:
    // The one picker from the registry, prepared for the date and shown.
    DateSelector* open(double selected)
    {
        // The registry hands back the same loaded form on each call, as the Escape test confirms
        // by comparing two openings. qobject_cast gives null if the form is not a DateSelector.
        auto* picker = qobject_cast<DateSelector*>(SharedForm(QStringLiteral("frm_DateSelector")));
        EXPECT_TRUE(picker);
        // The failure is recorded with EXPECT and null is returned, because gtest allows ASSERT
        // only in functions returning void; callers then stop with ASSERT_TRUE.
        if (!picker) return nullptr;
        // The selection comes first, because ShowReset builds the grid around the month of the
        // selected date.
        picker->setSelectedDate(selected);
        picker->setCalenderMode(1);
        picker->ShowReset();
        picker->show();
        return picker;
    }
    // Gives the date as a double day count; a time of day is added as a fraction, for example 0.75
    // for 18:00.
    static double date(int y, int m, int d) { return oledate::fromDate(y, m, d); }
    static QString text(QWidget* form, const char* name, int index = -1)
    {
        // Several labels share a name (lbl_KW, lbl_Day), so a non-negative index picks the one
        // whose "index" property matches.
        for (QLabel* l : form->findChildren<QLabel*>(QLatin1String(name)))
            if (index < 0 || l->property("index").toInt() == index) return l->text();
        return QStringLiteral("<none>");
    }
    static QStringList weeks(DateSelector* p)
    {
        QStringList out;
        // One week-number label per grid row, six rows in all.
        for (int r = 0; r < 6; ++r)
            out << text(p, "lbl_KW", r);
        return out;
    }
    // Gives null if no ImageButton of that name exists.
    ImageButton* button(DateSelector* p, const char* name) { return p->findChild<ImageButton*>(QLatin1String(name)); }
    // The style a day button shows, by its picture.
    static QString styleOf(DateSelector* p, int index)
    {
        // Both sides go through image(), which converts to ARGB32, so pictures with equal pixels
        // but different formats still compare equal.
        const QImage shown = image(p->btn_Day(index)->Picture());
        for (const char* style :
             {"Day", "Weekend", "DaySelected", "Today", "TodayWeekend", "TodaySelected", "Hidden", "HiddenSelected"})
            if (shown == image(p->stylePicture(QLatin1String(style)))) return QLatin1String(style);
        return QStringLiteral("?");
    }
};

} // namespace

// Cell i shows the Monday on or before the 1st plus i days, so each month fills all 42 cells.
TEST_F(DateSelectorTest, TheGridAlwaysHoldsSixWeeksFromTheMondayOnOrBeforeTheFirst)
{
    // February 2027 begins on a Monday and has 28 days: four rows of February, then 1 to 14 March hidden.
    DateSelector* p = open(date(2027, 2, 10));
    ASSERT_TRUE(p);
    EXPECT_EQ(text(p, "lbl_MonthName"), "Februar 2027");
    // 1 February 2027 is itself a Monday, so cell 0 is the first of the month and not a January
    // day.
    EXPECT_EQ(p->btn_Day(0)->Tag(), "01.02.2027");
    EXPECT_EQ(p->btn_Day(0)->Caption(), "1");
    EXPECT_EQ(p->btn_Day(27)->Tag(), "28.02.2027");
    // Day 28 of February falls in cell 27, so March starts in cell 28.
    EXPECT_EQ(p->btn_Day(28)->Tag(), "01.03.2027");
    EXPECT_EQ(p->btn_Day(41)->Tag(), "14.03.2027");
    for (int i = 28; i < 42; ++i)
        EXPECT_EQ(styleOf(p, i), "Hidden") << i;
    EXPECT_EQ(styleOf(p, 0), "Day");
    // Cell 5 is Saturday, 6 February.
    EXPECT_EQ(styleOf(p, 5), "Weekend");
    // Cell 9 is 10 February, the selected date.
    EXPECT_EQ(styleOf(p, 9), "DaySelected");
    // The week of 4 January 2027 is ISO week 1, so 1 February, 28 days later, opens week 5.
    EXPECT_EQ(weeks(p), QStringList({"5", "6", "7", "8", "9", "10"}));
    QStringList names;
    for (int i = 0; i < 7; ++i)
        names << text(p, "lbl_Day", i);
    // Monday comes first, with the abbreviations from the German language file.
    EXPECT_EQ(names, QStringList({"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}));

    // Week numbers at the ends of years follow ISO 8601.
    struct Case
    {
        double selected;
        QString firstCell;
        QStringList weeks;
    };
    // 2026 and 2020 each have an ISO week 53, which holds 28 December. In 2024, the last row
    // starts on Monday 30 December, which lies in week 1 of 2025.
    const Case cases[] = {
        {date(2027, 1, 15), "28.12.2026", {"53", "1", "2", "3", "4", "5"}},
        {date(2021, 1, 15), "28.12.2020", {"53", "1", "2", "3", "4", "5"}},
        {date(2024, 12, 15), "25.11.2024", {"48", "49", "50", "51", "52", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::shortDate(c.selected).toStdString());
        // Only the selection changes here; the calendar mode stays as open set it.
        p->setSelectedDate(c.selected);
        p->ShowReset();
        EXPECT_EQ(p->btn_Day(0)->Tag(), c.firstCell);
        EXPECT_EQ(weeks(p), c.weeks);
    }
    // 3 January 2027 is the Sunday that closes week 53 of 2026. The added 18 hours must not push
    // the result into the next week.
    EXPECT_EQ(DateSelector::GetWeek(date(2027, 1, 3) + 0.75), 53);
}

TEST_F(DateSelectorTest, TodayOnAWeekendAndTheSelectedDayTakeTheirStylesAndCaptionColours)
{
    // Today is Saturday, 12 December 2026 (cell 12 of December 2026, which begins on a Tuesday).
    DateSelector* p = open(date(2026, 12, 3));
    ASSERT_TRUE(p);
    // December 2026 starts on a Tuesday, so cell 0 is 30 November and cell i is 30 November plus i
    // days.
    EXPECT_EQ(p->btn_Day(12)->Tag(), "12.12.2026");
    EXPECT_EQ(styleOf(p, 12), "TodayWeekend");
    EXPECT_EQ(styleOf(p, 3), "DaySelected");
    EXPECT_EQ(styleOf(p, 0), "Hidden"); // 30 November
    // The selected cell uses the same value for its first and third caption colours.
    EXPECT_EQ(p->btn_Day(3)->CaptionColor1(), oleRgb(247, 239, 235));
    EXPECT_EQ(p->btn_Day(3)->CaptionColor3(), oleRgb(247, 239, 235));
    EXPECT_EQ(p->btn_Day(12)->CaptionColor2(), oleRgb(51, 42, 41));
    EXPECT_EQ(p->btn_Day(0)->CaptionColor1(), oleRgb(107, 113, 119));
    EXPECT_EQ(p->btn_Day(3)->Margins(), "6;6;10;8");
    EXPECT_EQ(p->btn_Day(3)->CaptionFont3()->Size(), 14);

    // Selected today on a weekend: the picture of TodaySelected. A selection with a time of day is marked
    // by its day alone.
    p->setSelectedDate(date(2026, 12, 12) + oledate::timeValue(18, 30, 0));
    p->ShowReset();
    EXPECT_EQ(styleOf(p, 12), "TodaySelected");
    EXPECT_EQ(p->btn_Day(12)->CaptionColor1(), oleRgb(247, 239, 235));
    // Once the selection moves away, cell 3 falls back to the plain Day style.
    EXPECT_EQ(styleOf(p, 3), "Day");

    // The selected day in a neighbouring month's cell is drawn hidden, with the hidden caption colour.
    p->setSelectedDate(date(2026, 11, 30));
    p->ShowReset();
    p->btn_MonthNext_Click();
    // Out of its month, the selected day gets Hidden and not HiddenSelected. A selected closed day
    // in its own month gets HiddenSelected instead (see the closed-days test).
    EXPECT_EQ(styleOf(p, 0), "Hidden");
    EXPECT_EQ(p->btn_Day(0)->CaptionColor1(), oleRgb(107, 113, 119));

    // The caption spells out the fixed clock's date in long German form.
    EXPECT_EQ(button(p, "btn_GoToday")->Caption(), "Heute (Samstag, 12. Dezember 2026)");
}

TEST_F(DateSelectorTest, AClosedDayIsHiddenWithItsReasonAndCanStillBePicked)
{
    // Yearly 0 closes only this one date.
    execute("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES ('Betriebsferien', "
            "'2026-12-22 00:00:00', 0)");
    // Yearly -1 matches by day and month, so a 2019 row also closes 24 December 2026.
    execute(
        "INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES ('Heiligabend', '2019-12-24 00:00:00', -1)");
    // Open-hours row 1 marked closed makes Mondays a weekly rest day; cell 7 is Monday, 7
    // December.
    execute("INSERT INTO tbl_OpenHours (OpenHourID, DayClosed) VALUES (1, -1)");
    DateSelector* p = open(date(2026, 12, 24));
    ASSERT_TRUE(p);
    // The balloon exists only from here on, so ShowReset rebuilds the grid and attaches the tips
    // to the cells.
    ASSERT_TRUE(ToolTipBalloon().Create(p));
    p->ShowReset();

    // 22 December (cell 22) is closed on its date, 24 December (cell 24) every year, Mondays every week.
    EXPECT_EQ(styleOf(p, 22), "Hidden");
    EXPECT_EQ(ToolTipBalloon().ToolText(p->btn_Day(22)), "Betriebsferien");
    // The selected date is closed too, so it takes HiddenSelected with the selected caption
    // colour.
    EXPECT_EQ(styleOf(p, 24), "HiddenSelected");
    EXPECT_EQ(p->btn_Day(24)->CaptionColor1(), oleRgb(247, 239, 235));
    EXPECT_EQ(ToolTipBalloon().ToolText(p->btn_Day(24)), "Heiligabend");
    EXPECT_EQ(styleOf(p, 7), "Hidden");
    EXPECT_EQ(ToolTipBalloon().ToolText(p->btn_Day(7)), "Wöchentlicher Ruhetag");
    // 23 December is an open Wednesday, so its cell carries no tip.
    EXPECT_FALSE(ToolTipBalloon().HasToolTip(p->btn_Day(23)));

    // The tips are renewed with each grid: a month on, cell 22 is an open day without tip.
    test::click(button(p, "btn_MonthNext"));
    EXPECT_EQ(text(p, "lbl_MonthName"), "Januar 2027");
    // January 2027's grid starts on 28 December 2026, so cell 22 is 19 January.
    EXPECT_EQ(p->btn_Day(22)->Tag(), "19.01.2027");
    EXPECT_FALSE(ToolTipBalloon().HasToolTip(p->btn_Day(22)));
    test::click(button(p, "btn_MonthPrev"));
    // Stepping back rebuilds December's grid and attaches its tips again.
    EXPECT_EQ(ToolTipBalloon().ToolText(p->btn_Day(22)), "Betriebsferien");

    // A closed day can still be picked: the picker hides and takes the date without setting
    // JumpToTime.
    test::click(p->btn_Day(22));
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->SelectedDate(), date(2026, 12, 22));
    EXPECT_FALSE(p->JumpToTime());
}

TEST_F(DateSelectorTest, WithToolTipsOffNoReasonIsShown)
{
    // With tooltips switched off globally, the closed day keeps its Hidden style but gets no tip
    // text.
    globals().ToolTips = false;
    execute("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES ('Betriebsferien', "
            "'2026-12-22 00:00:00', 0)");
    DateSelector* p = open(date(2026, 12, 1));
    ASSERT_TRUE(p);
    EXPECT_EQ(styleOf(p, 22), "Hidden");
    EXPECT_EQ(p->btn_Day(22)->ToolTipText(), "");
}

TEST_F(DateSelectorTest, MonthAndYearStepsStopAtTheEndsOfTheDateRange)
{
    struct Case
    {
        int month, year;
        const char* button;
        int wantMonth, wantYear;
    };
    // Month steps wrap across the year boundary, but not past January 1900 or December 9999. A
    // year back from 1900 lands on January 1900, and a year on from 9999 leaves the view
    // unchanged.
    const Case cases[] = {
        {12, 2026, "btn_MonthNext", 1, 2027},  {1, 2027, "btn_MonthPrev", 12, 2026},
        {1, 1900, "btn_MonthPrev", 1, 1900},   {1, 1901, "btn_MonthPrev", 12, 1900},
        {7, 1900, "btn_YearPrev", 1, 1900},    {7, 1901, "btn_YearPrev", 7, 1900},
        {7, 2026, "btn_YearNext", 7, 2027},    {5, 9999, "btn_YearNext", 5, 9999},
        {12, 9999, "btn_MonthNext", 12, 9999},
    };
    DateSelector* p = open(date(2026, 12, 12));
    ASSERT_TRUE(p);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::to_string(c.month) + "/" + std::to_string(c.year));
        p->setSelectedDate(date(c.year, c.month, 1));
        p->ShowReset();
        test::click(button(p, c.button));
        EXPECT_EQ(p->shownMonth(), c.wantMonth);
        EXPECT_EQ(p->shownYear(), c.wantYear);
        // Steps change only the shown month; SelectedDate and visibility stay as they were.
        EXPECT_EQ(p->SelectedDate(), date(c.year, c.month, 1));
        EXPECT_TRUE(p->isVisible());
    }
    // January 1900 begins on a Monday; December 9999 ends the grid with cells beyond the last date,
    // which show nothing and pick nothing.
    p->setSelectedDate(date(1900, 1, 1));
    p->ShowReset();
    // No cell comes before 1 January 1900, because that day is a Monday.
    EXPECT_EQ(p->btn_Day(0)->Tag(), "01.01.1900");
    p->setSelectedDate(date(9999, 12, 31));
    p->ShowReset();
    // 1 December 9999 is a Wednesday, so the grid starts on 29 November and 31 December falls in
    // cell 32.
    EXPECT_EQ(p->btn_Day(32)->Tag(), "31.12.9999");
    EXPECT_EQ(p->btn_Day(33)->Caption(), "");
    // A blank cell past the last date ignores the click: the picker stays open and the selection
    // stays unchanged.
    test::click(p->btn_Day(33));
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->SelectedDate(), date(9999, 12, 31));
}

TEST_F(DateSelectorTest, PicksTodayAndEscapeLeaveWhatTheySay)
{
    // March 2026 starts on a Sunday, so its grid begins on Monday, 23 February.
    DateSelector* p = open(date(2026, 3, 5) + oledate::timeValue(9, 15, 0));
    ASSERT_TRUE(p);
    // A day of the neighbouring month is picked as it is, without a time of day.
    EXPECT_EQ(p->btn_Day(0)->Tag(), "23.02.2026");
    test::click(p->btn_Day(0));
    EXPECT_FALSE(p->isVisible());
    // The picked day replaces the selection at midnight; the 09:15 is dropped.
    EXPECT_EQ(p->SelectedDate(), date(2026, 2, 23));
    EXPECT_FALSE(p->JumpToTime());

    // Today picks today and sets JumpToTime.
    p = open(date(2026, 3, 5));
    test::click(button(p, "btn_GoToday"));
    EXPECT_FALSE(p->isVisible());
    // Today takes the date of the fixed clock without its time of day.
    EXPECT_EQ(p->SelectedDate(), date(2026, 12, 12));
    EXPECT_TRUE(p->JumpToTime());

    // Steps, then Esc: SelectedDate and JumpToTime stay; the next opening shows the selected month again.
    p = open(date(2026, 3, 5));
    test::click(button(p, "btn_YearNext"));
    test::click(button(p, "btn_MonthNext"));
    p->btn_Day(10)->setFocus();
    test::pressKey(p, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(p->SelectedDate(), date(2026, 3, 5));
    // Escape keeps the JumpToTime left by the Today pick above.
    EXPECT_TRUE(p->JumpToTime());
    // The reopened picker is the same form, and open's ShowReset brings back the month of the
    // selection.
    EXPECT_EQ(p, open(date(2026, 3, 5)));
    EXPECT_EQ(text(p, "lbl_MonthName"), "März 2026");
}

TEST_F(DateSelectorTest, ShownModalItReturnsOnAPickAndStaysLoaded)
{
    auto* p = qobject_cast<DateSelector*>(SharedForm(QStringLiteral("frm_DateSelector")));
    ASSERT_TRUE(p);
    QWidget owner;
    owner.setObjectName("frm_Main");
    owner.resize(1024, 768);
    owner.show();
    p->setSelectedDate(date(2026, 12, 12));
    p->setCalenderMode(3);
    p->ShowReset();
    // The callback runs once the dialog is shown modally. Cell 20 is 20 December, because the grid
    // starts on 30 November.
    test::ModalAnswer pick([p](QDialog* shown) {
        EXPECT_EQ(shown, p);
        test::click(p->btn_Day(20));
    });
    // Returns once the pick has closed the dialog.
    p->ShowModal(&owner);
    EXPECT_TRUE(pick.answered());
    EXPECT_EQ(p->SelectedDate(), date(2026, 12, 20));
    EXPECT_EQ(p->CalenderMode(), 3);
    EXPECT_EQ(p->windowTitle(), "Datum Wählen");
    EXPECT_EQ(p->parentWidget(), &owner);
    // Unlike the time picker, the date picker stays loaded after a pick.
    EXPECT_EQ(LoadedForm("frm_DateSelector"), p);

    // HideDateSelector hides it, and loads it hidden when it is not loaded yet.
    p->show();
    HideDateSelector();
    EXPECT_FALSE(p->isVisible());
    // After the forms are unloaded and registered again, no picker is loaded, so the second
    // HideDateSelector has to create one.
    UnloadSharedForms();
    RegisterPickerForms();
    HideDateSelector();
    QWidget* made = LoadedForm("frm_DateSelector");
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->isVisible());
}

TEST_F(DateSelectorTest, TheDayStylePicturesAreDrawnAtTheButtonSizes)
{
    QList<QImage> days;
    for (const char* name : {"day_normal", "day_weekend", "day_today", "day_today_weekend", "day_selected",
                             "day_today_selected", "day_hidden", "day_hidden_selected"}) {
        SCOPED_TRACE(name);
        const QPixmap picture = loadPicture(QStringLiteral("Date/") + name);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(67, 67));
        // Pairwise different day pictures let styleOf tell the styles apart.
        EXPECT_FALSE(days.contains(picture.toImage()));
        days << picture.toImage();
    }
    for (const char* stem : {"month_prev", "month_next", "year_prev", "year_next"}) {
        for (const char* suffix : {"", "_active", "_normal"}) {
            const QString name = QStringLiteral("Date/") + stem + suffix;
            SCOPED_TRACE(name.toStdString());
            const QPixmap picture = loadPicture(name);
            ASSERT_FALSE(picture.isNull());
            // Month arrows are narrower than year arrows; all three variants of each arrow share
            // one size.
            EXPECT_EQ(picture.size(), QString(stem).startsWith("month") ? QSize(51, 82) : QSize(82, 82));
        }
    }
}
