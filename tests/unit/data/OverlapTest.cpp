// The availability check, the overlap range and the overlap condition of the screens against the plain overlap
// query, over random reservations.
#include "data/Overlap.h"
#include "DataFixtures.h"
#include "QueryRows.h"
#include "RandomReservations.h"
#include "TempProgramFolder.h"
#include "core/Recurrence.h"
#include "data/Availability.h"
#include "data/SqlHelpers.h"
#include "platform/Connection.h"
#include "platform/SqlDialect.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>

using namespace tbn;
using test::at;
using test::RandomReservations;

namespace {

// The query the check has always run for one occurrence, dates written into the text: the reference the
// range must match.
QString plainQuery(int reservationId, const QString& ids, double s, double e)
{
    // reservationId 0 stands for a reservation not yet stored; any other key is left out together
    // with the rows of its series. The four terms find a row that begins inside the window, begins
    // at its start and ends before its end, covers it with both edges included, or ends inside it.
    QString q = "SELECT tbl_Reservations.ReservationID, tbl_Reservations.Active, tbl_Reservations.BeginDate, "
                "tbl_Reservations.EndDate, tbl_ResvObjects.VenueObjectFX FROM tbl_Reservations INNER JOIN "
                "tbl_ResvObjects ON tbl_Reservations.ReservationID = tbl_ResvObjects.ReservationFX WHERE "
                "tbl_ResvObjects.VenueObjectFX IN (" +
                ids + ") ";
    if (reservationId != 0)
        q += QString("AND NOT (tbl_Reservations.ReservationID=%1 OR (tbl_Reservations.RepParentID=%1 AND NOT "
                     "tbl_Reservations.RepParentID=0))")
                 .arg(reservationId);
    const QString S = SqlDate(s), E = SqlDate(e);
    return q + " AND Not Active=0 AND ( (BeginDate >= " + S + " AND BeginDate <" + E + ") OR  (BeginDate >= " + S +
           " AND EndDate   <" + E + ") OR  (" + S + ">=BeginDate   AND " + E + "<=EndDate )  OR  (EndDate   > " + S +
           " AND EndDate   <" + E + ") ) ";
}

// The BeginDate values a query finds in its column, as the check reports them ("" when it finds none).
std::set<QString> begins(const QString& query, int column)
{
    // Only a TEXT cell is read. Any other value leaves d at 0, which then goes into the set as the
    // storage text of 0.
    Connection& conn = globals().DBConnection;
    Statement st = conn.prepare(sql::translate(query), query);
    std::set<QString> out;
    while (st.step()) {
        double d = 0;
        if (sqlite3_column_type(st.get(), column) == SQLITE_TEXT)
            oledate::fromStorageText(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), column)),
                                     sqlite3_column_bytes(st.get(), column), d);
        out.insert(oledate::toStorageText(d));
    }
    return out;
}

std::set<QString> keysOf(const QString& query)
{
    // The first column's integers as text, kept in a set so that order and duplicates from joins
    // do not count.
    Statement st = globals().DBConnection.prepare(sql::translate(query), query);
    std::set<QString> out;
    while (st.step())
        out.insert(QString::number(sqlite3_column_int64(st.get(), 0)));
    return out;
}

QString quoted(double date)
{
    // A date as a single-quoted literal in its storage text.
    return "'" + oledate::toStorageText(date) + "'";
}

} // namespace

TEST(Overlap, TheCheckFindsWhatThePlainQueryFinds)
{
    test::TempProgramFolder folder;
    // A fixed seed makes every run draw the same reservations, and 12 rounds of 300 give 3600
    // checks.
    RandomReservations r(20270104);
    int checks = 0, clashes = 0;
    for (int round = 0; round < 12; ++round) {
        const int count = r.fill(120);
        for (int i = 0; i < 300; ++i, ++checks) {
            // a new reservation, or a stored one (a series parent among them) checked again
            const int reservationId = r.chance(50) ? 0 : r.number(1, count);
            const QString ids = r.objectList(r.number(1, 2));
            double begin = r.slot(RandomReservations::day0() - 2, 16);
            // n/1440 of a day is n minutes, so this moves the begin 1 to 29 minutes off the slot.
            if (r.chance(10)) begin += r.number(1, 29) / 1440.0; // off the grid
            // Of 100 draws, 10 give an empty window, and 5 give one ending 1 to 8 half-hours
            // before it begins. The other 85 give windows of 0.5 to 6 hours.
            const int length = r.number(1, 100);
            const double end = begin + (length <= 10   ? 0
                                        : length <= 15 ? -r.number(1, 8) / 48.0
                                                       : r.number(1, 12) / 48.0);
            const int recurrency = r.number(1, 6);
            // Half the checks have no repetitions.
            const int repetitions = r.chance(50) ? 0 : r.number(1, 4);
            SCOPED_TRACE(QString("round %1, check %2: %3 on %4 from %5 to %6, recurrency %7 x %8")
                             .arg(round)
                             .arg(i)
                             .arg(reservationId)
                             .arg(ids, oledate::toStorageText(begin), oledate::toStorageText(end))
                             .arg(recurrency)
                             .arg(repetitions)
                             .toStdString());

            // the reference: the plain query for one occurrence after the other
            std::set<QString> expected;
            double s = begin, e = end;
            // Occurrence k is queried, then the loop stops at the first one with clashes or after
            // the last. Without recurrency that is the first alone, and repetitions 2 queries at
            // most three occurrences, k = 0, 1 and 2.
            for (int k = 0; expected.empty(); ++k) {
                expected = begins(plainQuery(reservationId, ids, s, e), 2);
                if (k >= (recurrency == recurrency::None ? 0 : repetitions)) break;
                StepOccurrence(recurrency, s, e);
            }
            double conflict = -1;
            // conflict comes back as the begin of a clashing row. That begin must be among those
            // the reference found at its first clashing occurrence.
            const bool free = AreObjectsAvailable(reservationId, ids, begin, end, recurrency, repetitions, conflict);
            // ASSERT ends the test at the first disagreement on whether the objects are free.
            ASSERT_EQ(free, expected.empty());
            if (!free) {
                ++clashes;
                EXPECT_EQ(expected.count(oledate::toStorageText(conflict)), 1u)
                    << oledate::toStorageText(conflict).toStdString();
            }
        }
    }
    // both answers came often enough to mean something
    EXPECT_GT(clashes, checks / 5);
    // With 3600 checks, the line above asks for more than 720 clashes and this one for fewer than
    // 2880.
    EXPECT_LT(clashes, checks * 4 / 5);
}

TEST(Overlap, TheRangeAsTextFindsWhatTheTermsAloneFind)
{
    test::TempProgramFolder folder;
    RandomReservations r(4711);
    int found = 0;
    for (int round = 0; round < 6; ++round) {
        r.fill(150);
        // the range serves spans from `earliest` on; spans before it are taken too, through a wider range
        const double earliest = r.slot(RandomReservations::day0(), 7);
        // The range is read once per round from the active rows and then serves 300 windows.
        const OverlapRange range =
            OverlapRange::read(globals().DBConnection, "FROM tbl_Reservations", "Active<>0", earliest);
        for (int i = 0; i < 300; ++i) {
            const double from = r.slot(RandomReservations::day0() - 3, 18);
            // The same three kinds of window: empty, ending before its begin, or up to a day long
            // (48 half-hours).
            const double to = from + (r.chance(10)   ? 0
                                      : r.chance(10) ? -r.number(1, 8) / 48.0
                                                     : r.number(1, 48) / 48.0);
            SCOPED_TRACE(
                QString("round %1: %2 to %3, earliest %4")
                    .arg(round)
                    .arg(oledate::toStorageText(from), oledate::toStorageText(to), oledate::toStorageText(earliest))
                    .toStdString());
            // The reference is OverlapTerms on the two dates as literals, against every active
            // row.
            const std::set<QString> expected =
                keysOf("SELECT ReservationID FROM tbl_Reservations WHERE Active<>0 AND " +
                       OverlapTerms(quoted(from), quoted(to)));
            EXPECT_EQ(
                keysOf("SELECT ReservationID FROM tbl_Reservations WHERE Active<>0 AND " + range.condition(from, to)),
                expected);
            found += expected.empty() ? 0 : 1;
        }
    }
    // More than 100 of the 1800 windows must find rows, or the equality would say little.
    EXPECT_GT(found, 100);
}

TEST(Overlap, TheRangeIsReadFromTheRowsASearchLooksAt)
{
    test::TempProgramFolder folder;
    // day is midnight, so day + 0.75 is 18:00 and each 0.1 of a day is 2:24 hours.
    const double day = at(2027, 1, 4);
    test::add({1, day + 0.75, day + 0.85, "1"});    // 2:24 hours
    test::add({2, day - 3, day + 0.5, "1", false}); // long, but cancelled
    test::add({3, day - 10, day + 0.5, "2"});       // long, on another table
    test::add({4, day + 0.5, -1, "1"});             // no end: no span
    test::add({5, day + 0.5, day + 0.25, "1"});     // ends before it begins: by its key
    test::add({6, day - 20, day - 19, "1"});        // long, but over before the searched spans
    test::add({7, day + 1, day + 1.1, "1"});
    // Rows 7 and 8 get a begin text that is not in the stored form after add() wrote the usual
    // one, and so they are taken by their key.
    test::sql("UPDATE tbl_Reservations SET BeginDate='2027-01-05' WHERE ReservationID=7");
    test::add({8, day + 1, day + 1.1, "1"});
    test::sql("UPDATE tbl_Reservations SET BeginDate='2027-01-04 24:00:00' WHERE ReservationID=8"); // no real time
    const QString from = "FROM tbl_Reservations CROSS JOIN tbl_ResvObjects ON tbl_Reservations.ReservationID = "
                         "tbl_ResvObjects.ReservationFX";
    // Only active rows on object 1 count, so rows 2 and 3 stay outside, and row 1's 8640 seconds
    // is the longest span.
    const OverlapRange range = OverlapRange::read(globals().DBConnection, from, "VenueObjectFX=1 AND Active<>0", day);
    EXPECT_EQ(range.longestSpan(), 8640); // 2:24 hours
    EXPECT_EQ(range.otherKeys(), "5,7,8");
    QString low, high;
    // The expected bounds take the earlier time, 12:00, less the longest span, 2:24, as the low
    // bound 09:36. The later time, 18:00, is the high bound.
    range.bounds(day + 0.75, day + 0.5, low, high);
    EXPECT_EQ(low, "2027-01-04 09:36:00");
    EXPECT_EQ(high, "2027-01-04 18:00:00");
    range.bounds(day - 1, day, low, high); // before `earliest`: everything up to the span's end
    // The low end, a day back less 2:24, lies before `earliest`, so there is no low bound. The
    // high bound is the later time, midnight.
    EXPECT_EQ(low, "");
    EXPECT_EQ(high, "2027-01-04 00:00:00");
    // a failing read is an error
    EXPECT_THROW(OverlapRange::read(globals().DBConnection, "FROM tbl_Missing", "", day), Error);
}

TEST(Overlap, SQLiteWalksTheBeginDateIndex)
{
    test::TempProgramFolder folder;
    const auto plan = [](const QString& query) {
        // Column 3 of an EXPLAIN QUERY PLAN row is its detail text, and the lines are joined with
        // " / ".
        Statement st = globals().DBConnection.prepare("EXPLAIN QUERY PLAN " + query, query);
        QStringList lines;
        while (st.step())
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 3)));
        return lines.join(" / ");
    };
    // CROSS JOIN makes SQLite keep tbl_Reservations as the outer table.
    const QString from = "FROM tbl_Reservations CROSS JOIN tbl_ResvObjects ON tbl_Reservations.ReservationID = "
                         "tbl_ResvObjects.ReservationFX";
    // The unary + on VenueObjectFX stops SQLite from using an index for that term, so the
    // BeginDate range drives the search.
    const QString where = "+tbl_ResvObjects.VenueObjectFX IN (3) AND Not Active=0";
    OverlapRange range = OverlapRange::read(globals().DBConnection, from, where, 0);
    const QString byRange =
        "SEARCH tbl_Reservations USING INDEX idx_Reservations_BeginDate (BeginDate>? AND BeginDate<?)";
    const QString toObjects = "SEARCH tbl_ResvObjects USING INDEX idx_ResvObjects_ReservationFX (ReservationFX=?)";
    EXPECT_EQ(plan("SELECT BeginDate " + from + " WHERE " + where + " AND " + range.condition()),
              byRange + " / " + toObjects);
    // The range also bounds a plain query on tbl_Reservations without the join; with `earliest` at
    // 0 the window 100 to 101 lies after it.
    EXPECT_EQ(plan("SELECT * FROM tbl_Reservations WHERE Active<>0 AND " + range.condition(100, 101)), byRange);
    // rows taken by their key join the range
    test::add({1, 100.5, 100.25, "3"});
    range = OverlapRange::read(globals().DBConnection, from, where, 0);
    ASSERT_EQ(range.otherKeys(), "1");
    EXPECT_EQ(plan("SELECT BeginDate " + from + " WHERE " + where + " AND " + range.condition()),
              "MULTI-INDEX OR / INDEX 1 / " + byRange +
                  " / INDEX 2 / SEARCH tbl_Reservations USING INTEGER PRIMARY KEY "
                  "(rowid=?) / " +
                  toObjects);
}

TEST(Overlap, TheConditionFindsWhatTheTermsAloneFind)
{
    test::TempProgramFolder folder;
    RandomReservations r(1958);
    int found = 0;
    for (int round = 0; round < 6; ++round) {
        r.fill(150);
        // every other round without the rows longer than a day: the range then reaches back the longest span
        if (round % 2) test::sql("DELETE FROM tbl_Reservations WHERE " + SpanIndexExpression() + ">86400");
        for (int i = 0; i < 300; ++i) {
            double from = r.slot(RandomReservations::day0() - 3, 18);
            if (r.chance(10)) from += r.number(1, 29) / 1440.0; // off the grid
            const double to = from + (r.chance(10)   ? 0
                                      : r.chance(10) ? -r.number(1, 8) / 48.0
                                                     : r.number(1, 48) / 48.0);
            SCOPED_TRACE(QString("round %1: %2 to %3")
                             .arg(round)
                             .arg(oledate::toStorageText(from), oledate::toStorageText(to))
                             .toStdString());
            const std::set<QString> expected =
                keysOf("SELECT ReservationID FROM tbl_Reservations WHERE Active<>0 AND " +
                       OverlapTerms(quoted(from), quoted(to)));
            EXPECT_EQ(
                keysOf("SELECT ReservationID FROM tbl_Reservations WHERE Active<>0 AND " + OverlapCondition(from, to)),
                expected);
            found += expected.empty() ? 0 : 1;
        }
    }
    // More than 600 of the 1800 windows must find rows.
    EXPECT_GT(found, 600);
}

// The condition is made first and the rows are written after it: it reads the longest span and the rows to
// take by key when it runs. The window is 10 March 2027, 18:00 to 20:00.
TEST(Overlap, TheConditionFindsRowsWrittenAfterItWasMadeAndRowsItCannotBound)
{
    test::TempProgramFolder folder;
    const double from = at(2027, 3, 10, 18), to = at(2027, 3, 10, 20);
    const QString condition = OverlapCondition(from, to);
    // Each row's begin and end go into the INSERT as SQL text, which lets a row carry Null, a
    // number, a blob or a malformed date.
    const struct
    {
        const char* what;
        const char* begin;
        const char* end;
        bool found;
    } rows[] = {
        {"a short span into the window", "'2027-03-10 17:00:00'", "'2027-03-10 18:30:00'", true},
        {"only touching the window", "'2027-03-10 16:00:00'", "'2027-03-10 18:00:00'", false},
        {"a day long, into the window", "'2027-03-09 19:00:00'", "'2027-03-10 19:00:00'", true},
        {"a day and a second, into the window", "'2027-03-09 18:59:59'", "'2027-03-10 19:00:00'", true},
        {"weeks long, over the window", "'2027-02-01 12:00:00'", "'2027-04-01 12:00:00'", true},
        {"weeks long, over before the window", "'2027-02-01 12:00:00'", "'2027-03-10 17:00:00'", false},
        {"no end, begins inside", "'2027-03-10 19:00:00'", "Null", true},
        {"no end, a begin not in the stored form", "'2027-03-10 18:30'", "Null", true},
        {"ends before it begins, long after the window", "'2027-03-12 10:00:00'", "'2027-03-10 19:00:00'", true},
        {"a begin on 31 February", "'2027-02-31 10:00:00'", "'2027-03-10 19:00:00'", true},
        {"a begin of 24:30", "'2027-03-09 24:30:00'", "'2027-03-10 19:00:00'", true},
        {"a begin that reads as now", "'now'", "'2027-03-10 19:00:00'", true},
        {"a begin as a number", "46444.75", "'2027-03-11 00:00:00'", true},
        {"a begin as bytes", "X'323032372D30332D31302031393A30303A3030'", "'2027-03-10 19:00:00'", true},
        {"no begin, an end inside", "Null", "'2027-03-10 19:00:00'", true},
    };
    // Keys are given 1, 2, … in the order of the rows. The check below counts them the same way,
    // pairing each key with its row.
    int id = 0;
    for (const auto& row : rows)
        test::sql(QString("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate) VALUES "
                          "(%1, -1, %2, %3)")
                      .arg(++id)
                      .arg(QLatin1String(row.begin), QLatin1String(row.end)));
    const std::set<QString> found = keysOf("SELECT ReservationID FROM tbl_Reservations WHERE " + condition);
    id = 0;
    for (const auto& row : rows)
        EXPECT_EQ(found.count(QString::number(++id)), row.found ? 1u : 0u) << row.what;
    // The same rows must also give the same set as OverlapTerms on the window.
    EXPECT_EQ(found,
              keysOf("SELECT ReservationID FROM tbl_Reservations WHERE " + OverlapTerms(quoted(from), quoted(to))));
}

TEST(Overlap, SQLiteAnswersTheConditionFromTheIndexes)
{
    test::TempProgramFolder folder;
    // The first branch reads the longest span through the span index and searches BeginDate in a
    // range. The second gets a list of keys, itself found through the span index, and fetches them
    // by rowid.
    EXPECT_EQ(test::queryPlan("SELECT * FROM tbl_Reservations WHERE Active<>0 AND " +
                              OverlapCondition(at(2027, 3, 10, 18), at(2027, 3, 10, 20))),
              "MULTI-INDEX OR\n"
              "INDEX 1\n"
              "SCALAR SUBQUERY 1\n"
              "SEARCH tbl_Reservations USING INDEX idx_Reservations_Span\n"
              "SEARCH tbl_Reservations USING INDEX idx_Reservations_BeginDate (BeginDate>? AND BeginDate<?)\n"
              "INDEX 2\n"
              "LIST SUBQUERY 2\n"
              "MULTI-INDEX OR\n"
              "INDEX 1\n"
              "SEARCH tbl_Reservations USING INDEX idx_Reservations_Span (<expr>>?)\n"
              "INDEX 2\n"
              "SEARCH tbl_Reservations USING INDEX idx_Reservations_Span (<expr>=?)\n"
              "SEARCH tbl_Reservations USING INTEGER PRIMARY KEY (rowid=?)");
}
