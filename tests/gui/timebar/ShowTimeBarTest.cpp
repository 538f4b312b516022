// The window the bar shows for each kind of input: normalised onto the grid and into the day, placed on the
// scale, written back into the globals and the host, and the host's header written after each.
#include "TimeBarFixture.h"

using namespace tbn;
using test::TimeBarFixture;

namespace {

struct WindowCase
{
    const char* name;
    Variant from, to;
    double filterFrom, filterTo;
    const char* gdateFrom;
    const char* gdateTo;
    bool to24;
    int x, w;
};

class ShowTimeBarTest : public TimeBarFixture
{
};

} // namespace

TEST_F(ShowTimeBarTest, InputsAreNormalisedAndPlaced)
{
    const double nineThirty = oledate::timeValue(9, 30, 0);
    const WindowCase cases[] = {
        // decimal hours; an end of 0 widened to the default duration
        {"9.5 to 0", Variant(9.5), Variant(0), 9.5, 11.5, "09:30", "11:30", false, 379, 77},
        {"22.5 to 24", Variant(22.5), Variant(24), 22.5, 24, "22:30", "00:00", true, 873, 58},
        {"widened past midnight is cut", Variant(23), Variant(23.5), 23, 24, "23:00", "00:00", true, 892, 39},
        // halves of a pixel round to the even pixel
        {"0.25", Variant(0.25), Variant(3), 0.25, 3, "00:15", "03:00", false, 28, 106},
        {"0.75", Variant(0.75), Variant(3), 0.75, 3, "00:45", "03:00", false, 46, 86},
        // a time of day, a whole number, time texts, decimal text
        {"Date", Variant::fromDate(nineThirty), Variant("12:00"), 9.5, 12, "09:30", "12:00", false, 379, 96},
        {"whole number 9", Variant(9), Variant(12), 9, 12, "09:00", "12:00", false, 360, 115},
        {"text 24:00", Variant("20:00"), Variant("24:00"), 20, 24, "20:00", "00:00", true, 778, 153},
        {"decimal text", Variant("9,5"), Variant("13,25"), 9.5, 13.25, "09:30", "13:15", false, 379, 144},
        // onto the grid: 9:06 down to 9:00, 10:54 up to 11:00
        {"rounded to grid", Variant(9.1), Variant(10.9), 9, 11, "09:00", "11:00", false, 360, 77},
        {"start before the day", Variant(-1), Variant(5), 0, 5, "00:00", "05:00", false, 18, 191},
        {"the whole day", Variant(0), Variant(24), 0, 24, "00:00", "00:00", true, 18, 913},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.calls.clear();
        bar->ShowTimeBar(c.from, c.to);
        const GlobalState& g = globals();
        EXPECT_DOUBLE_EQ(g.TimeFilterFrom, c.filterFrom);
        EXPECT_DOUBLE_EQ(g.TimeFilterTo, c.filterTo);
        EXPECT_EQ(time(host.GDATEFROM), c.gdateFrom);
        EXPECT_EQ(time(host.GDATETO), c.gdateTo);
        EXPECT_DOUBLE_EQ(oledate::datePart(host.GDATETO), 0);
        EXPECT_EQ(host.BDATETOIS24, c.to24);
        EXPECT_EQ(bar->pic_Bar()->x(), c.x);
        EXPECT_EQ(bar->pic_Bar()->width(), c.w);
        EXPECT_EQ(bar->pic_InnerBra()->x(), -c.x); // the inner picture stays aligned with the scale
        EXPECT_EQ(bar->SizeLeft()->x(), c.x);
        EXPECT_EQ(bar->SizeRight()->geometry().right(), bar->pic_Bar()->geometry().right());
        EXPECT_EQ(host.calls, QStringList{"ShowResvHeader"});
    }
}

TEST_F(ShowTimeBarTest, ValuesWithoutATimeOfDayKeepTheLastOne)
{
    bar->ShowTimeBar(Variant(10), Variant(14));
    // A start of 24 or more and a text that is no time leave the start as it was; the end still counts.
    bar->ShowTimeBar(Variant(24), Variant(15));
    EXPECT_EQ(time(host.GDATEFROM), "10:00");
    EXPECT_EQ(time(host.GDATETO), "15:00");
    bar->ShowTimeBar(Variant("abends"), Variant::null());
    EXPECT_EQ(time(host.GDATEFROM), "10:00");
    EXPECT_EQ(time(host.GDATETO), "15:00");
    EXPECT_EQ(host.calls.size(), 3);
}

TEST_F(ShowTimeBarTest, RefreshShowsTheGlobalWindow)
{
    globals().TimeFilterFrom = 18;
    globals().TimeFilterTo = 24;
    bar->RefreshTimeBar();
    EXPECT_EQ(time(host.GDATEFROM), "18:00");
    EXPECT_EQ(time(host.GDATETO), "00:00");
    EXPECT_TRUE(host.BDATETOIS24);
    EXPECT_EQ(bar->pic_Bar()->x(), 702);
    EXPECT_EQ(host.calls, QStringList{"ShowResvHeader"});
}

TEST_F(ShowTimeBarTest, AStartNearMidnightStaysInsideTheDayOneGridStepBeforeItsEnd)
{
    // "Jetzt" late in the evening passes the current time as start and end; the start rounded onto the grid
    // would reach 24:00, which is 00:00 of the same day and made the window the whole day.
    struct Case
    {
        double grid, now;
        const char* from;
        double filterFrom;
    };
    const Case cases[] = {
        {0.25, 23 + 53.0 / 60, "23:45", 23.75},
        {0.25, 23.999, "23:45", 23.75},
        {0.5, 23.76, "23:30", 23.5},
        {1.0, 23.5, "23:00", 23.0},
        {1.0, 23.6, "23:00", 23.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " at " << c.now);
        globals().TimeGridHours = c.grid;
        bar->ShowTimeBar(Variant(c.now), Variant(c.now));
        EXPECT_EQ(time(host.GDATEFROM), c.from);
        EXPECT_DOUBLE_EQ(globals().TimeFilterFrom, c.filterFrom);
        EXPECT_DOUBLE_EQ(globals().TimeFilterTo, 24);
        EXPECT_TRUE(host.BDATETOIS24);
    }
}
