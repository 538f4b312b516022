/*
 * Unit tests for the booking checks. AreObjectsAvailable reports whether a span and its repeats
 * leave the listed objects free, or else gives the begin of the first clashing reservation.
 * GetSeriesInfo and SeriesHasModifiedElements look up series, and IsClosedDay answers through a
 * cache. Each fixture fills a database through the helpers add and sql. The check helper turns
 * hours into day fractions and returns "frei" or the begin of the clash. A failed availability
 * check throws instead of reporting free, and a failed closed-day query is not cached.
 */
#include "DataFixtures.h"
#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "core/Recurrence.h"
#include "data/Availability.h"
#include "language/Language.h"
#include "platform/Formats.h"

#include <gtest/gtest.h>

using namespace tbn;
using test::add;
using test::at;
using test::sql;

namespace {

// Fixture for AreObjectsAvailable; the first argument of check is the reservation being edited, 0
// when there is none.
class Availability : public ::testing::Test
{
protected:
    // Checks objects 1 and 2 for a span of the given hours on the day; "frei" or the conflict's begin.
    QString check(int reservationId, double day, double fromHour, double toHour, int recurrency = 1,
                  int repetitions = 0, const QString& objects = "1,2")
    {
        // conflict is read only when the check reports a clash.
        double conflict = -1;
        const bool free = AreObjectsAvailable(reservationId, objects, day + fromHour / 24, day + toHour / 24,
                                              recurrency, repetitions, conflict);
        return free ? QStringLiteral("frei") : fmt::generalDate(conflict);
    }
    test::TempProgramFolder folder;
};

// Monday 4 January 2027.
double monday()
{
    return at(2027, 1, 4);
}

} // namespace

TEST_F(Availability, SpansClashWhenTheyShareTime)
{
    // Going by how the tests use add, its fields are id, begin, end and object list, then
    // optionally an active flag, a parent id, a recurrency and a modified flag.
    add({1, monday() + 18.0 / 24, monday() + 20.0 / 24, "2"});
    const struct
    {
        double from, to;
        const char* expected;
    } cases[] = {
        {20, 22, "frei"},                           // begins when the other ends
        {16, 18, "frei"},                           // ends when the other begins
        {19, 21, "04.01.2027 18:00:00"},            // overlaps the end
        {17, 19, "04.01.2027 18:00:00"},            // overlaps the begin
        {18.5, 19.5, "04.01.2027 18:00:00"},        // inside
        {17, 21, "04.01.2027 18:00:00"},            // around
        {18, 20, "04.01.2027 18:00:00"},            // the same span
    };
    // Spans that only touch at an end, such as 20-22 after 18-20, are free; any real overlap
    // reports the other reservation's begin, 18:00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(check(0, monday(), c.from, c.to), c.expected);
    }
    // other objects never clash; an empty list clashes with nothing
    EXPECT_EQ(check(0, monday(), 18, 20, 1, 0, "3,4"), "frei");
    EXPECT_EQ(check(0, monday(), 18, 20, 1, 0, ""), "frei");
}

TEST_F(Availability, AReservationWithoutEndClashesOnlyThroughItsBegin)
{
    // An end of -1 leaves only the begin, 19:00: the spans 18-20 and 19-20 contain it, 17-19 ends
    // exactly at it and 20-22 starts after it, so the last two are free.
    add({1, monday() + 19.0 / 24, -1, "1"});
    EXPECT_EQ(check(0, monday(), 18, 20), "04.01.2027 19:00:00");
    EXPECT_EQ(check(0, monday(), 19, 20), "04.01.2027 19:00:00");
    EXPECT_EQ(check(0, monday(), 20, 22), "frei");
    EXPECT_EQ(check(0, monday(), 17, 19), "frei");
}

TEST_F(Availability, CancelledReservationsAndTheReservationItselfNeverClash)
{
    // false marks this reservation as cancelled, so it never clashes.
    add({1, monday() + 18.0 / 24, monday() + 20.0 / 24, "1", false});
    EXPECT_EQ(check(0, monday(), 18, 20), "frei");
    // a weekly series (parent 10, repeats 11 and 12) checked again while it is edited
    add({10, monday() + 18.0 / 24, monday() + 20.0 / 24, "1", true, 0, recurrency::Weekly});
    add({11, monday() + 7 + 18.0 / 24, monday() + 7 + 20.0 / 24, "1", true, 10});
    add({12, monday() + 14 + 18.0 / 24, monday() + 14 + 20.0 / 24, "1", true, 10});
    // Checking as reservation 10 leaves out the series itself and its repeats 11 and 12; checking
    // as 0 leaves out nothing, so the parent clashes at 18:00.
    EXPECT_EQ(check(10, monday(), 18, 20, recurrency::Weekly, 2), "frei");
    EXPECT_EQ(check(0, monday(), 18, 20, recurrency::Weekly, 2), "04.01.2027 18:00:00");
    // a repeat edited on its own clashes with its parent's series, not with itself
    EXPECT_EQ(check(11, monday() + 7, 18, 20), "frei");
    // Repeat 11 moved onto the third Monday meets its sibling 12 there at 18:00.
    EXPECT_EQ(check(11, monday() + 14, 19, 21), "18.01.2027 18:00:00");
}

TEST_F(Availability, ChecksEveryOccurrenceOfASeries)
{
    // A reservation on the fourth Monday 19:00-21:00 on object 2.
    add({1, monday() + 21 + 19.0 / 24, monday() + 21 + 21.0 / 24, "2"});
    // Three weekly repeats cover four Mondays, at offsets of 0, 7, 14 and 21 days, so the last one
    // overlaps the booking at 19:00; with two repeats the series ends on day 14.
    EXPECT_EQ(check(0, monday(), 18, 20, recurrency::Weekly, 3), "25.01.2027 19:00:00");
    EXPECT_EQ(check(0, monday(), 18, 20, recurrency::Weekly, 2), "frei");      // three Mondays only
    EXPECT_EQ(check(0, monday(), 18, 20, recurrency::Weekly, 0), "frei");      // no repeats
    EXPECT_EQ(check(0, monday(), 18, 20, recurrency::None, 5), "frei");        // no recurrency: one span
    // Daily, 21 repeats reach day 21 and meet the booking, while 20 repeats stop on day 20.
    EXPECT_EQ(check(0, monday(), 18, 20, recurrency::Daily, 21), "25.01.2027 19:00:00");
    EXPECT_EQ(check(0, monday(), 18, 20, recurrency::Daily, 20), "frei");
}

TEST_F(Availability, WorkingDaySeriesSkipTheWeekend)
{
    const double thursday = at(2027, 1, 7);
    // Weekend bookings must not clash, because a working-day series steps over Saturday and
    // Sunday.
    add({1, thursday + 2 + 18.0 / 24, thursday + 2 + 20.0 / 24, "1"});     // Saturday
    add({2, thursday + 3 + 18.0 / 24, thursday + 3 + 20.0 / 24, "1"});     // Sunday
    // Thursday, Friday, Monday, Tuesday, Wednesday, Thursday
    EXPECT_EQ(check(0, thursday, 18, 20, recurrency::WorkingDays, 5), "frei");
    add({3, thursday + 7 + 18.0 / 24, thursday + 7 + 20.0 / 24, "1"});     // the next Thursday
    // Five repeats reach the next Thursday, 7 days on, which now clashes; four repeats stop on
    // Wednesday.
    EXPECT_EQ(check(0, thursday, 18, 20, recurrency::WorkingDays, 5), "14.01.2027 18:00:00");
    EXPECT_EQ(check(0, thursday, 18, 20, recurrency::WorkingDays, 4), "frei");
    add({4, thursday + 4 + 19.0 / 24, thursday + 4 + 21.0 / 24, "2"});     // Monday
    // Two repeats reach Monday, where the booking on object 2 from 19:00 overlaps 18-20.
    EXPECT_EQ(check(0, thursday, 18, 20, recurrency::WorkingDays, 2), "11.01.2027 19:00:00");
}

TEST_F(Availability, MonthlySeriesFromTheMonthsEndStayOnTheShorterDay)
{
    const double january31 = at(2027, 1, 31);
    add({1, at(2027, 3, 31, 18), at(2027, 3, 31, 20), "1"});
    // Monthly steps from the 31st land on the 28th of the shorter month and stay on the 28th, so
    // the booking on the 31st is never reached.
    EXPECT_EQ(check(0, january31, 18, 20, recurrency::Monthly, 3), "frei"); // 28 Feb, 28 Mar, 28 Apr
    add({2, at(2027, 3, 28, 19), at(2027, 3, 28, 21), "1"});
    // The booking on the 28th from 19:00 overlaps the second repeat's 18-20.
    EXPECT_EQ(check(0, january31, 18, 20, recurrency::Monthly, 3), "28.03.2027 19:00:00");
    add({3, at(2029, 1, 31, 18), at(2029, 1, 31, 19), "2"});
    EXPECT_EQ(check(0, january31, 18, 20, recurrency::Yearly, 1), "frei");
    // Yearly, one repeat reaches only the next year; the booking two years on is reached only with
    // two repeats.
    EXPECT_EQ(check(0, january31, 18, 20, recurrency::Yearly, 2), "31.01.2029 18:00:00");
}

TEST_F(Availability, AFailedCheckIsAnErrorNeverFree)
{
    add({1, monday() + 18.0 / 24, monday() + 20.0 / 24, "1"});
    double conflict = 0;
    // A key that is not a number, a wrong separator, an empty entry or added SQL text must each
    // throw, never answer free.
    for (const char* objects : {"1,x", "1;2", "1,,2", "1) OR (1=1"}) {
        SCOPED_TRACE(objects);
        EXPECT_THROW(AreObjectsAvailable(0, objects, monday() + 0.75, monday() + 0.8, 1, 0, conflict), Error);
    }
    // An unknown recurrency throws, even when no repeats are requested.
    EXPECT_THROW(AreObjectsAvailable(0, "1", monday() + 0.75, monday() + 0.8, 0, 0, conflict), Error);
    EXPECT_THROW(AreObjectsAvailable(0, "1", monday() + 0.75, monday() + 0.8, 7, 3, conflict), Error);
    sql("DROP TABLE tbl_ResvObjects");
    // Without the object table the query fails, and that failure is reported as an Error, not as
    // free.
    EXPECT_THROW(AreObjectsAvailable(0, "1", monday() + 0.75, monday() + 0.8, 1, 0, conflict), Error);
    // blanks around the keys are fine
    sql("CREATE TABLE tbl_ResvObjects (ResvObjectID INTEGER PRIMARY KEY, ReservationFX INTEGER, VenueObjectFX INTEGER)");
    sql("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (1, 2)");
    // Object 2 of reservation 1 clashes even though the list has blanks around its keys.
    EXPECT_EQ(check(0, monday(), 18, 20, 1, 0, " 3 , 2 "), "04.01.2027 18:00:00");
}

TEST_F(Availability, SeriesInformation)
{
    add({10, monday(), monday() + 0.1, "1", true, 0, recurrency::Weekly});
    add({11, monday() + 7, monday() + 7.1, "1", true, 10});
    add({12, monday() + 14, monday() + 14.1, "1", true, 10, 1, true});
    add({20, monday(), monday() + 0.1, "2"});
    int parent = 99;
    // A repeat returns true and its parent's id, the series head returns true with 0, and a single
    // reservation or an unknown id returns false with 0.
    EXPECT_TRUE(GetSeriesInfo(11, parent));
    EXPECT_EQ(parent, 10);
    EXPECT_TRUE(GetSeriesInfo(10, parent));
    EXPECT_EQ(parent, 0);
    parent = 99;
    EXPECT_FALSE(GetSeriesInfo(20, parent));
    EXPECT_EQ(parent, 0);
    parent = 99;
    EXPECT_FALSE(GetSeriesInfo(77, parent));
    EXPECT_EQ(parent, 0);
    // Repeat 12 was added with its modified flag set.
    EXPECT_TRUE(SeriesHasModifiedElements(10));
    sql("UPDATE tbl_Reservations SET RepModified=0");
    EXPECT_FALSE(SeriesHasModifiedElements(10));
    // Without the reservations table, GetSeriesInfo returns false and leaves parent at 99, and
    // SeriesHasModifiedElements returns false.
    sql("DROP TABLE tbl_Reservations");
    parent = 99;
    EXPECT_FALSE(GetSeriesInfo(11, parent));
    EXPECT_EQ(parent, 99);
    EXPECT_FALSE(SeriesHasModifiedElements(10));
}

namespace {

class ClosedDays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Dialog text 27 is the reason given for a weekday closed by the opening hours.
        SetDialogText(27, "Ruhetag");
        // Rows 1 to 7 hold the weekdays; only row 1 is closed (-1), and the tests treat it as
        // Monday.
        for (int day = 1; day <= 7; ++day)
            sql(QString("INSERT INTO tbl_OpenHours (OpenHourID, Time3, Time4, DayClosed) VALUES (%1, '08:00', "
                        "'23:00', %2)")
                    .arg(day)
                    .arg(day == 1 ? -1 : 0));
        // Yearly -1 repeats the day every year, while 0 closes only that one date.
        sql("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES ('Weihnachten', '2020-12-25 00:00:00', -1)");
        sql("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES ('Betriebsferien', '2027-12-25 00:00:00', 0)");
        sql("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES ('Inventur', '2027-03-10 00:00:00', 0)");
        sql("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES (Null, '2027-03-11 00:00:00', 0)");
        sql("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES ('Feiertag', '2027-01-04 00:00:00', 0)");
    }
    QString closed(double day)
    {
        QString reason = "vorher";
        // reason is preset, so a bare "offen" shows that IsClosedDay cleared it for an open day.
        return IsClosedDay(day, reason) ? "zu: " + reason : "offen" + reason;
    }
    test::TempProgramFolder folder;
};

} // namespace

TEST_F(ClosedDays, WeekdayOneOffAndYearlyRules)
{
    // The weekday rule wins, so a Monday holiday reports Ruhetag, not its own name.
    EXPECT_EQ(closed(at(2027, 1, 4)), "zu: Ruhetag");              // a Monday, although also a holiday
    EXPECT_EQ(closed(at(2027, 1, 11, 18, 30)), "zu: Ruhetag");     // with a time of day
    EXPECT_EQ(closed(at(2027, 1, 5)), "offen");
    EXPECT_EQ(closed(at(2027, 3, 10)), "zu: Inventur");            // a Wednesday
    EXPECT_EQ(closed(at(2027, 3, 11)), "zu: ");                    // no name
    EXPECT_EQ(closed(at(2028, 3, 10)), "offen");                   // one-off: only its date
    EXPECT_EQ(closed(at(2031, 12, 25)), "zu: Weihnachten");        // yearly
    EXPECT_EQ(closed(at(2027, 12, 25)), "zu: Betriebsferien");     // one-off wins over yearly
}

TEST_F(ClosedDays, AClosedDayStoredWithATimeClosesItsWholeDay)
{
    // Older databases and backups hold closed days with a time of day.
    sql("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES ('Heiligabend', '2026-12-24 14:30:00', 0), "
        "('Jahresende', '2026-12-30 23:59:59', 0), ('Sommerfest', '2019-07-01 18:00:00', -1)");
    const struct
    {
        double day;
        const char* expected;
    } cases[] = {
        {at(2026, 12, 24), "zu: Heiligabend"},        // stored at 14:30
        {at(2026, 12, 24, 9, 15), "zu: Heiligabend"}, // asked with a time of day
        {at(2026, 12, 23), "offen"},                  // the day before
        {at(2026, 12, 30), "zu: Jahresende"},         // stored at the day's last second
        {at(2026, 12, 31), "offen"},                  // the day after
        {at(2027, 3, 10), "zu: Inventur"},            // stored at midnight
        {at(2029, 7, 1), "zu: Sommerfest"},           // yearly, stored at 18:00
        {at(2028, 7, 1), "zu: Sommerfest"},
        {at(2028, 6, 30), "offen"},
    };
    // Matching goes by calendar day, so a time stored or asked for does not matter.
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::generalDate(c.day).toStdString());
        EXPECT_EQ(closed(c.day), c.expected);
    }
}

TEST_F(ClosedDays, AnswersComeFromTheCacheUntilItIsCleared)
{
    // These two answers are cached, so the table changes below are not seen.
    EXPECT_EQ(closed(at(2027, 3, 10)), "zu: Inventur");
    EXPECT_EQ(closed(at(2027, 3, 12)), "offen");
    sql("DELETE FROM tbl_ClosedDays");
    sql("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES ('Umbau', '2027-03-12 00:00:00', 0)");
    EXPECT_EQ(closed(at(2027, 3, 10)), "zu: Inventur");
    EXPECT_EQ(closed(at(2027, 3, 12)), "offen");
    // Only the two days asked about so far are held in the cache.
    EXPECT_EQ(globals().ClosedDayCache.size(), 2);
    // After the caches are cleared, the changed table is read again.
    ClearClosedDayCaches();
    EXPECT_EQ(closed(at(2027, 3, 10)), "offen");
    EXPECT_EQ(closed(at(2027, 3, 12)), "zu: Umbau");
}

TEST_F(ClosedDays, AFailedQueryIsNotKeptAsOpen)
{
    // With the table renamed the query fails and the day is reported open, but that answer is not
    // cached, so the same day shows as closed once the table is back.
    sql("ALTER TABLE tbl_ClosedDays RENAME TO tbl_ClosedDaysAway");
    EXPECT_EQ(closed(at(2027, 3, 10)), "offen");
    EXPECT_EQ(closed(at(2027, 1, 4)), "zu: Ruhetag"); // decided before the failing query
    sql("ALTER TABLE tbl_ClosedDaysAway RENAME TO tbl_ClosedDays");
    EXPECT_EQ(closed(at(2027, 3, 10)), "zu: Inventur");
}
