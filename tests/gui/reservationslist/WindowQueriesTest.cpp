// The reservations list's window and the availability grid against the plain overlap condition, over random
// reservations, and the plans SQLite makes for their queries.
#include "ReservationsListFixture.h"

#include "QueryRows.h"
#include "RandomReservations.h"
#include "controls/PictureBox.h"
#include "data/Overlap.h"
#include "main/AvailabilityView.h"
#include "main/AvailabilityViewGrid.h"
#include "platform/Recordset.h"

#include <QDateTime>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

namespace tbn::test {
namespace {

// The two rooms of the fixture with tables 1 to 8 (the random reservations' tables) and table 9, which
// nothing books: room 1 holds 1, 3, 4, 5 and 9, room 2 holds 2, 6, 7 and 8.
class WindowQueriesTest : public ReservationsListFixture
{
protected:
    void SetUp() override
    {
        ReservationsListFixture::SetUp();
        for (int id = 3; id <= 9; ++id)
            ExecuteSQL(QStringLiteral("INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, "
                                      "ObjectTypeFX, Persons) VALUES (%1, %2, 'Tisch %1', 1, 4)")
                           .arg(id)
                           .arg(id >= 6 && id <= 8 ? 2 : 1));
        ExecuteSQL(QStringLiteral("UPDATE tbl_VenueObjects SET Sort=10-VenueObjectID"));
    }

    // The keys the query gives in its first column, in its order.
    static QList<int> keys(const QString& query)
    {
        QList<int> out;
        Recordset rs = OpenRecordset(query);
        for (; !rs.Eof(); rs.MoveNext())
            out << int(rs.Fields(0).Value().toLong());
        return out;
    }

    // The grid's tiles: the tables' keys in grid order.
    static QList<int> tiles(const AvailabilityView& grid)
    {
        QList<int> out;
        for (int i = 1; i <= grid.slotCount(); ++i)
            if (!grid.pic_Object(i)->isHidden()) out << grid.pic_Object(i)->Tag().toInt();
        return out;
    }
};

// Every statement the program's connection runs while it lives, with the rows it gave.
class StatementWatch
{
public:
    struct Run
    {
        QString sql;
        int rows = 0;
    };
    StatementWatch()
    {
        sqlite3_trace_v2(globals().DBConnection.handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &StatementWatch::traced,
                         this);
    }
    ~StatementWatch() { sqlite3_trace_v2(globals().DBConnection.handle(), 0, nullptr, nullptr); }
    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;

    // The runs of statements that read the reservations views.
    std::vector<Run> reservationReads() const
    {
        std::vector<Run> out;
        for (const Run& run : m_runs)
            if (run.sql.contains(QLatin1String("qry_Reservations"), Qt::CaseInsensitive)) out.push_back(run);
        return out;
    }

private:
    static int traced(unsigned type, void* context, void* p, void* x)
    {
        auto* watch = static_cast<StatementWatch*>(context);
        auto* statement = static_cast<sqlite3_stmt*>(p);
        if (type == SQLITE_TRACE_STMT) {
            // a trigger's statements come as comments: they belong to the run under way
            if (QByteArray(static_cast<const char*>(x)).startsWith("--")) return 0;
            watch->m_current[statement] = watch->m_runs.size();
            watch->m_runs.push_back({QString::fromUtf8(sqlite3_sql(statement)), 0});
        } else if (type == SQLITE_TRACE_ROW) {
            const auto it = watch->m_current.find(statement);
            if (it != watch->m_current.end()) ++watch->m_runs[it->second].rows;
        }
        return 0;
    }

    std::vector<Run> m_runs;
    std::unordered_map<sqlite3_stmt*, size_t> m_current;
};

// The overlap condition as the screens have always written it, F and T in the SQL date form.
QString plainTerms(double from, double to)
{
    const QString f = SqlDate(from), t = SqlDate(to);
    return "( (BeginDate >= " + f + " AND BeginDate <" + t + ") OR  (BeginDate >= " + f + " AND EndDate   <" + t +
           ") OR  (" + f + ">=BeginDate   AND " + t + "<=EndDate )  OR  (EndDate   > " + f + " AND EndDate   <" + t +
           ") ) ";
}

TEST_F(WindowQueriesTest, TheListAndTheGridShowWhatTheOverlapConditionGives)
{
    ReservationsList& list = open();
    AvailabilityView grid;
    RandomReservations r(2712);
    int windows = 0, listedRows = 0, bookedTiles = 0, freeTiles = 0;
    for (int round = 0; round < 4; ++round) {
        r.fill(120);
        // every other round without the rows longer than a day: the range then reaches back the longest span
        if (round % 2) ExecuteSQL("DELETE FROM tbl_Reservations WHERE " + SpanIndexExpression() + ">86400");
        // the grid shows the free tables, then the booked ones
        if (round == 2) grid.btn_ShowNOK_Click();
        for (int i = 0; i < 80; ++i, ++windows) {
            // a day around the reservations and a window on it: mostly on the quarter hours, sometimes off
            // them, of no length, back to front or to midnight
            const double day = std::floor(r.slot(RandomReservations::day0() - 3, 20));
            const double from = r.number(0, 95) / 96.0 + (r.chance(10) ? r.number(1, 14) / 1440.0 : 0);
            const double to = r.chance(5)   ? from
                              : r.chance(5) ? std::max(0.0, from - r.number(1, 8) / 96.0)
                                            : std::min(from + r.number(1, 24) / 96.0, 23.75 / 24);
            const bool toMidnight = r.chance(10);
            const int room = r.number(0, 2);
            globals().WorkingDate = day;
            globals().CurrentVenueID = room;
            for (TimeBarHost* host : {static_cast<TimeBarHost*>(&list), static_cast<TimeBarHost*>(&grid)}) {
                host->GDATEFROM = from;
                host->GDATETO = to;
                host->BDATETOIS24 = toMidnight;
            }
            const double F = day + from, T = toMidnight ? day + 1 : day + to;
            SCOPED_TRACE(QString("round %1, window %2: room %3 from %4 to %5")
                             .arg(round)
                             .arg(i)
                             .arg(room)
                             .arg(oledate::toStorageText(F), oledate::toStorageText(T))
                             .toStdString());

            list.SetTimeFilter();
            QList<int> expected =
                keys(room ? QString("SELECT ReservationID FROM qry_Reservations WHERE VenueFX=%1 "
                                    "AND %2")
                                .arg(room)
                                .arg(plainTerms(F, T))
                          : "SELECT ReservationID FROM qry_ReservationsAll WHERE " + plainTerms(F, T));
            QList<int> shown = listed();
            std::sort(expected.begin(), expected.end());
            std::sort(shown.begin(), shown.end());
            EXPECT_EQ(shown, expected);
            listedRows += int(expected.size());

            grid.SetTimeFilter(false);
            QList<int> expectedTiles;
            const QList<int> tables = keys(
                room ? QString("SELECT VenueObjectID FROM tbl_VenueObjects WHERE VenueFX=%1 ORDER BY Sort").arg(room)
                     : QString("SELECT VenueObjectID FROM tbl_VenueObjects ORDER BY VenueFX, Sort"));
            for (int table : tables) {
                // the check of one table: the reservation that begins first books it
                const QList<int> booking =
                    keys(QString("SELECT ReservationID FROM qry_Availability WHERE Active<>0 AND %1 AND Active<>0 "
                                 "AND VenueObjectFX=%2 ORDER BY BeginDate, ReservationID")
                             .arg(plainTerms(F, T))
                             .arg(table));
                if (booking.isEmpty() == grid.showAvailable()) expectedTiles << table;
                (booking.isEmpty() ? freeTiles : bookedTiles) += 1;
                // the view's own check of one table (its edit button) under the condition it built
                int reservationId = -1;
                EXPECT_EQ(grid.IsObjectOK(table, " WHERE " + grid.sqlWhere(), reservationId), booking.isEmpty())
                    << table;
                EXPECT_EQ(reservationId, booking.isEmpty() ? 0 : booking.first()) << table;
            }
            EXPECT_EQ(tiles(grid), expectedTiles);
        }
    }
    // the answers vary enough to mean something
    EXPECT_GT(listedRows, windows);
    EXPECT_GT(bookedTiles, windows);
    EXPECT_GT(freeTiles, windows * 2);
}

TEST_F(WindowQueriesTest, TheListMadeAtTheStartReadsOnlyTheWorkingDaysWindow)
{
    // Three years of past bookings on both tables, six a day two hours apart from 12:00, and the evening
    // of the working day; the clock stands at 18:00, so the list starts on 18:00 to 20:00.
    ASSERT_EQ(sqlite3_exec(globals().DBConnection.handle(),
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 6000) "
                           "INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, Persons, State, "
                           "RepParentID, ListDate, ListClient, LastName, ListPersons, ListReserved, ListState) "
                           "SELECT 1000 + i, -1, datetime('2026-12-15', '-' || (1 + i / 6) || ' days', "
                           "'+' || (12 + i % 6 * 2) || ' hours'), datetime('2026-12-15', '-' || (1 + i / 6) || "
                           "' days', '+' || (14 + i % 6 * 2) || ' hours'), 4, 1, 0, '', 'Gast ' || i, 'Gast', '4', "
                           "'Tisch 1', 'Reserviert' FROM n; "
                           "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) "
                           "SELECT ReservationID, 1 + ReservationID % 2 FROM tbl_Reservations",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QList<int> evening = {add(18.5, 20.5, "Clara Vogel"), add(19, 21, "Doris Hahn", 2),
                                add(17, 18.25, "Franz Lang", 2)};
    add(20, 22, "Emil Roth");
    add(12, 14, "Mittag Gast");
    add(17, 18, "Vorher Gast");
    add(19, 21, "Morgen Gast", 1, 0, QString(), -1, Tuesday + 1);

    // the list as the main window makes it at its start, not yet shown
    std::vector<StatementWatch::Run> reads;
    {
        StatementWatch watch;
        view = qobject_cast<ReservationsList*>(SharedForm(QStringLiteral("frm_Reservations")));
        ASSERT_TRUE(view);
        reads = watch.reservationReads();
    }
    ASSERT_FALSE(reads.empty());
    for (const StatementWatch::Run& run : reads)
        EXPECT_LE(run.rows, evening.size()) << run.sql.left(60).toStdString();

    // what it shows when first shown: the evening in the order of its begins, nothing chosen
    const auto expectList = [this](double from, double to) {
        const QList<int> expected =
            keys("SELECT ReservationID FROM qry_ReservationsAll WHERE " + plainTerms(from, to) + " ORDER BY BeginDate");
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(listed(), expected);
        EXPECT_EQ(view->list().SelectedRows.Count(), 0);
    };
    open();
    EXPECT_FALSE(child("pic_Search")->isVisible());
    EXPECT_EQ(text("lbl_ReservationDate"), "Dienstag, 15. Dezember 2026 (18:00 - 20:00 Uhr)");
    EXPECT_EQ(view->list().Columns.Count(), 6);
    expectList(Tuesday + 18 / 24.0, Tuesday + 20 / 24.0);
    EXPECT_EQ(listed(), QList<int>({evening[2], evening[0], evening[1]}));

    // another window, another day
    window(19, 21);
    expectList(Tuesday + 19 / 24.0, Tuesday + 21 / 24.0);
    globals().WorkingDate = Tuesday - 40;
    view->SetTimeFilter();
    expectList(Tuesday - 40 + 19 / 24.0, Tuesday - 40 + 21 / 24.0);
}

TEST_F(WindowQueriesTest, SQLiteFindsTheScreensRowsThroughTheBeginDateIndex)
{
    ReservationsList& list = open();
    AvailabilityView grid;
    for (TimeBarHost* host : {static_cast<TimeBarHost*>(&list), static_cast<TimeBarHost*>(&grid)}) {
        host->GDATEFROM = oledate::timeValue(18, 0, 0);
        host->GDATETO = oledate::timeValue(20, 0, 0);
    }
    // The reservations of the BeginDate range and those taken by key, the longest span and the keys read from
    // the span index; the subqueries numbered as in the statement.
    const auto reservations = [](int longest, int keys) {
        return QString("MULTI-INDEX OR\n"
                       "INDEX 1\n"
                       "SCALAR SUBQUERY %1\n"
                       "SEARCH tbl_Reservations USING INDEX idx_Reservations_Span\n"
                       "SEARCH tbl_Reservations USING INDEX idx_Reservations_BeginDate (BeginDate>? AND BeginDate<?)\n"
                       "INDEX 2\n"
                       "LIST SUBQUERY %2\n"
                       "MULTI-INDEX OR\n"
                       "INDEX 1\n"
                       "SEARCH tbl_Reservations USING INDEX idx_Reservations_Span (<expr>>?)\n"
                       "INDEX 2\n"
                       "SEARCH tbl_Reservations USING INDEX idx_Reservations_Span (<expr>=?)\n"
                       "SEARCH tbl_Reservations USING INTEGER PRIMARY KEY (rowid=?)\n")
            .arg(longest)
            .arg(keys);
    };
    // qry_ReservationsAll's room of the first table
    const QString firstRoom = "SEARCH tbl_ResvObjects USING INDEX idx_ResvObjects_ReservationFX (ReservationFX=?)\n"
                              "SEARCH tbl_VenueObjects USING INTEGER PRIMARY KEY (rowid=?)\n"
                              "USE TEMP B-TREE FOR ORDER BY";
    globals().CurrentVenueID = 0;
    list.SetTimeFilter();
    ASSERT_TRUE(list.list().RecordSet());
    EXPECT_EQ(queryPlan(list.list().RecordSet()->Source()),
              reservations(1, 2) + "CORRELATED SCALAR SUBQUERY 5\n" + firstRoom);
    // one room: the room's tables found by the reservation's key
    globals().CurrentVenueID = 1;
    list.SetTimeFilter();
    EXPECT_EQ(queryPlan(list.list().RecordSet()->Source()),
              reservations(2, 3) +
                  "CORRELATED SCALAR SUBQUERY 1\n"
                  "SEARCH tbl_ResvObjects USING INDEX idx_ResvObjects_ReservationFX (ReservationFX=?)\n"
                  "SEARCH tbl_VenueObjects USING COVERING INDEX idx_VenueObjects_VenueFX (VenueFX=? AND rowid=?)\n"
                  "CORRELATED SCALAR SUBQUERY 6\n" +
                  firstRoom);
    // the grid: the tables of the reservations found
    grid.SetTimeFilter(false);
    EXPECT_EQ(queryPlan(availgrid::BookedObjectsQuery(" WHERE " + grid.sqlWhere())),
              reservations(1, 2) +
                  "SCALAR SUBQUERY 1\n"
                  "SEARCH tbl_Reservations USING INDEX idx_Reservations_Span\n"
                  "LIST SUBQUERY 2\n"
                  "MULTI-INDEX OR\n"
                  "INDEX 1\n"
                  "SEARCH tbl_Reservations USING INDEX idx_Reservations_Span (<expr>>?)\n"
                  "INDEX 2\n"
                  "SEARCH tbl_Reservations USING INDEX idx_Reservations_Span (<expr>=?)\n"
                  "SEARCH tbl_ResvObjects USING INDEX idx_ResvObjects_ReservationFX (ReservationFX=?)");
}

} // namespace
} // namespace tbn::test
