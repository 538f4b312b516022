// The opening-hours rules: time texts, the check of the week, the carry of a closing past midnight.
#include "masterdata/OpenHours.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace tbn;

namespace {

// A row as "Time1|Time2|Time3|Time4".
QString rowText(const OpenHoursWeek& week, int day)
{
    QStringList fields;
    // Fields 1 to 4 in order, so a day with no times prints "|||".
    for (int field = 1; field <= 4; ++field)
        fields << week.time(day, field);
    return fields.join(QLatin1Char('|'));
}

void setRow(OpenHoursWeek& week, int day, const QString& text)
{
    // QStringList::value gives an empty string past the end, so a short text leaves the remaining
    // fields empty.
    const QStringList fields = text.split(QLatin1Char('|'));
    for (int field = 1; field <= 4; ++field)
        week.time(day, field) = fields.value(field - 1);
}

} // namespace

// Each input goes through IsD and C2T, once without and once with midnight allowed as a closing,
// and through myFormatDateTime. An unreadable text gives 0 hours as a time but 24 as a closing,
// and "00:00" gives 24 as a closing.
TEST(OpenHoursText, IsDFormatAndHoursFollowTheTimeRules)
{
    struct Case
    {
        const char* input;
        bool isTime;           // IsD without midnight
        bool isClosing;        // IsD with midnight
        const char* formatted; // myFormatDateTime with "4"
        double hours;          // C2T without midnight
        double closingHours;   // C2T with midnight
    };
    const Case cases[] = {
        {"8:30", true, true, "08:30", 8.5, 8.5},
        {"20:15:00", true, true, "20:15", 20.25, 20.25},
        {"00:00", true, true, "00:00", 0, 24},
        {"8", true, true, "08:00", 0, 24},   // a number of hours: a time, but C2T cannot read it
        {"8,5", true, true, "08:00", 0, 24}, // the fraction is dropped
        {"23,9", true, true, "23:00", 0, 24},
        {"24", false, false, "00:00", 0, 24}, // hours run 0 to 23 (only IsD refuses it)
        {"-1", false, false, "01:00", 0, 24},
        {"24:00", false, true, "", 0, 24}, // midnight at the end of the day, only as a closing
        {"abc", false, false, "", 0, 24},
        {"", false, false, "", 0, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const QString input = QString::fromUtf8(c.input);
        EXPECT_EQ(IsD(input, false), c.isTime);
        EXPECT_EQ(IsD(input, true), c.isClosing);
        EXPECT_EQ(myFormatDateTime(input, QStringLiteral("4")), QString::fromUtf8(c.formatted));
        EXPECT_DOUBLE_EQ(C2T(input, false), c.hours);
        EXPECT_DOUBLE_EQ(C2T(input, true), c.closingHours);
    }
    // A date alone is a time text at midnight; with its time it gives far more than a day's hours.
    EXPECT_TRUE(IsD(QStringLiteral("12.12.2026"), false));
    // A date with no time formats as "00:00".
    EXPECT_EQ(myFormatDateTime(QStringLiteral("12.12.2026"), QStringLiteral("4")), QStringLiteral("00:00"));
    // The date part adds its own hours, so the value is far beyond 24.
    EXPECT_GT(C2T(QStringLiteral("12.12.2026 18:00"), false), 24.0);
    EXPECT_EQ(myFormatDateTime(QStringLiteral("12.12.2026 18:00"), QStringLiteral("2")), QStringLiteral("12.12.2026"));
}

TEST(OpenHoursWeek, CheckAndCarryGiveTheStoredWeek)
{
    struct Case
    {
        const char* name;
        std::map<int, QString> rows;   // the week before (other days empty)
        std::vector<int> closed;       // days switched off
        int leaveClosingOf;            // 0: only CheckOpenHours
        std::map<int, QString> expect; // rows after
    };
    // The cases pin the carry rule. A closing before 12:00 counts as past midnight: the day then
    // closes at "00:00", and the next day's first span becomes "00:00" to that time, overwriting
    // what was there. Day 7 carries into day 1, and a closed next day is emptied. An unreadable
    // closing becomes "00:00" and nothing is carried. In the check, only a first-span opening
    // without its closing survives, taking the opening as closing; an end before its start becomes
    // the start, except a closing of "00:00".
    const std::vector<Case> cases = {
        {"worked example: Friday 18:00 to 2:00",
         {{5, "||18:00|2:00"}, {6, "||10:00|23:00"}},
         {},
         5,
         {{5, "||18:00|00:00"}, {6, "00:00|02:00|10:00|23:00"}}},
        {"Sunday carries into Monday",
         {{7, "||18:00|1:30"}, {1, "||08:00|23:00"}},
         {},
         7,
         {{7, "||18:00|00:00"}, {1, "00:00|01:30|08:00|23:00"}}},
        {"12:00 stays on its day", {{1, "||08:00|12:00"}}, {}, 1, {{1, "||08:00|12:00"}, {2, "|||"}}},
        {"11:59 is carried", {{1, "||08:00|11:59"}}, {}, 1, {{1, "||08:00|00:00"}, {2, "00:00|11:59||"}}},
        {"carried into a closed day is emptied",
         {{5, "||18:00|2:00"}, {6, "||10:00|23:00"}},
         {6},
         5,
         {{5, "||18:00|00:00"}, {6, "|||"}}},
        {"a closing without opening is still carried", {{1, "|||3:00"}}, {}, 1, {{1, "|||"}, {2, "00:00|03:00||"}}},
        {"a carry overwrites the next span from midnight",
         {{1, "||18:00|2:00"}, {2, "01:00|04:00|10:00|22:00"}},
         {},
         1,
         {{1, "||18:00|00:00"}, {2, "00:00|02:00|10:00|22:00"}}},
        {"an unreadable closing becomes midnight", {{1, "||18:00|abc"}}, {}, 1, {{1, "||18:00|00:00"}, {2, "|||"}}},
        {"an empty closing stays empty and drops the lone opening", {{1, "||18:00|"}}, {}, 1, {{1, "|||"}}},
        {"a bare number closing carries like the time it stands for",
         {{1, "||18:00|2"}},
         {},
         1,
         {{1, "||18:00|00:00"}, {2, "00:00|02:00||"}}},
        {"24:00 is midnight and not carried", {{1, "||18:00|24:00"}}, {}, 1, {{1, "||18:00|00:00"}, {2, "|||"}}},
        {"pairing of both spans",
         {{1, "08:00|||"}, {2, "|05:00||"}, {3, "||10:00|"}, {4, "|||20:00"}},
         {},
         0,
         {{1, "08:00|08:00||"}, {2, "|||"}, {3, "|||"}, {4, "|||"}}},
        {"ordering: an end before its start becomes the start",
         {{1, "||22:00|13:00"}, {2, "03:00|01:00||"}, {3, "||18:00|00:00"}},
         {},
         0,
         {{1, "||22:00|22:00"}, {2, "03:00|03:00||"}, {3, "||18:00|00:00"}}},
        {"numbers normalise to whole hours",
         {{1, "||8|20"}, {2, "||8,5|20,5"}, {3, "||24|20"}},
         {},
         0,
         {{1, "||08:00|20:00"}, {2, "||08:00|20:00"}, {3, "|||"}}},
        {"text that is no time is emptied", {{1, "x|02:00|abc|23:00"}}, {}, 0, {{1, "|||"}}},
        {"a closed day loses its times", {{3, "00:00|01:00|08:00|20:00"}}, {3}, 0, {{3, "|||"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenHoursWeek week;
        for (const auto& [day, row] : c.rows)
            setRow(week, day, row);
        for (int day : c.closed)
            week.isOpen(day) = false;
        if (c.leaveClosingOf)
            LeaveClosingTime(week, c.leaveClosingOf);
        else
            CheckOpenHours(week);
        // Only the days listed in expect are compared; the other days are not checked.
        for (const auto& [day, row] : c.expect)
            EXPECT_EQ(rowText(week, day), row) << "day " << day;
    }
}

TEST(OpenHoursWeek, ClosingADayAsksOnlyWhenThePreviousDayRunsFromMidnight)
{
    // Day 7 starts at midnight, day 2 at 01:00, and day 4 has no times at all.
    OpenHoursWeek week;
    setRow(week, 7, "00:00|02:00|10:00|23:00");
    setRow(week, 2, "01:00|02:00|10:00|23:00");
    // Day 1's previous day wraps round to day 7, whose first span starts at "00:00".
    EXPECT_TRUE(PreviousDayRunsPastMidnight(week, 1)); // Sunday before Monday
    // Day 2's first span starts at 01:00 rather than midnight.
    EXPECT_FALSE(PreviousDayRunsPastMidnight(week, 3));
    EXPECT_FALSE(PreviousDayRunsPastMidnight(week, 5)); // Thursday has no span
    // Empties fields 1 and 2 only; the second span stays.
    DropSpanFromMidnight(week, 7);
    EXPECT_EQ(rowText(week, 7), QStringLiteral("||10:00|23:00"));
}
