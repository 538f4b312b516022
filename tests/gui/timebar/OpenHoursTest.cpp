// The opening periods painted onto the bar, checked by pixels: open hours show the open picture's colour,
// the rest the bar's own. Hour h lies at 18 + 38 h; a period from s to e covers 38 (e - s) + 1 pixels.
#include "TimeBarFixture.h"

#include <vector>

using namespace tbn;
using test::TimeBarFixture;

namespace {

struct DayRow
{
    int weekday;
    const char *t1, *t2, *t3, *t4;
    bool closed = false;
};

struct PaintCase
{
    const char* name;
    std::vector<DayRow> rows; // on top of a week without periods
    std::vector<int> open, shut;
};

constexpr int Monday = 1, TuesdayId = 2, Wednesday = 3, Thursday = 4;

class OpenHoursTest : public TimeBarFixture
{
protected:
    void expectPixels(const std::vector<int>& open, const std::vector<int>& shut)
    {
        for (int x : open)
            EXPECT_TRUE(openAt(x)) << "open at x=" << x;
        for (int x : shut)
            EXPECT_FALSE(openAt(x)) << "closed at x=" << x;
    }
    void show(double date)
    {
        globals().WorkingDate = date;
        bar->ShowOpenHours();
    }
};

} // namespace

TEST_F(OpenHoursTest, PeriodsOfTheDayAndItsNeighbours)
{
    const PaintCase cases[] = {
        {"two periods", {{TuesdayId, "11:00", "14:00", "17:30", "22:00"}}, {436, 550, 683, 854}, {435, 551, 682, 855}},
        {"second period to midnight", {{TuesdayId, "", "", "18:00", "00:00"}}, {702, 930}, {701, 931}},
        {"first period to midnight is a mark", {{TuesdayId, "18:00", "00:00", "", ""}}, {702}, {701, 703}},
        {"previous evening in the margin", {{Monday, "", "", "22:00", "00:00"}}, {0, 18}, {19}},
        {"previous evening past midnight", {{Monday, "", "", "20:00", "02:00"}}, {}, {0, 17}},
        {"previous day closed", {{Monday, "", "", "22:00", "00:00", true}}, {}, {0}},
        {"next morning in the margin", {{Wednesday, "00:00", "02:00", "", ""}}, {930, 1006}, {929, 1007}},
        {"malformed time skipped", {{TuesdayId, "11:xx", "14:00", "18:00", "22:00"}}, {702, 854}, {436, 500}},
        {"empty end", {{TuesdayId, "11:00", " ", "", ""}}, {}, {436}},
        {"closed weekday, neighbours too",
         {{TuesdayId, "11:00", "14:00", "", "", true}, {Monday, "", "", "22:00", "00:00"}},
         {},
         {0, 436}},
    };
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        clearWeek();
        for (const DayRow& r : c.rows)
            setDay(r.weekday, r.t1, r.t2, r.t3, r.t4, r.closed);
        makeBar();
        bar->ShowOpenHours();
        expectPixels(c.open, c.shut);
    }
}

TEST_F(OpenHoursTest, OpenClosedOpenDays)
{
    setDay(TuesdayId, "11:00", "14:00", "", "");
    setDay(Wednesday, "08:00", "12:00", "", "", true);
    setDay(Thursday, "12:00", "15:00", "", "");
    show(Tuesday);
    expectPixels({436}, {435});
    show(Tuesday + 1); // closed: cleared
    expectPixels({}, {322, 436, 500});
    show(Tuesday + 2); // Thursday's own periods
    expectPixels({474, 588}, {436, 473, 589});
}

TEST_F(OpenHoursTest, ClosedAndOpenDatesOfOneWeekday)
{
    setDay(TuesdayId, "11:00", "14:00", "", "");
    addClosedDate(Tuesday + 7);
    show(Tuesday);
    expectPixels({436}, {});
    show(Tuesday + 7); // a closed Tuesday does not keep the open Tuesday's periods
    expectPixels({}, {436});
    show(Tuesday + 14); // nor does the next open Tuesday keep the cleared bar
    expectPixels({436}, {});
}

TEST_F(OpenHoursTest, RepaintsOnlyForANewDayOrAfterAReset)
{
    setDay(TuesdayId, "11:00", "14:00", "", "");
    bar->ShowTimeBar(Variant(9), Variant(11)); // paints first
    expectPixels({436}, {588});
    setDay(TuesdayId, "15:00", "16:00", "", "");
    show(Tuesday);
    expectPixels({436}, {588}); // the painted day is kept
    host.BRESETOPENHOURS = true;
    show(Tuesday);
    EXPECT_FALSE(host.BRESETOPENHOURS);
    expectPixels({588}, {436});
}
