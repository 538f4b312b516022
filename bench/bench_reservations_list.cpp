// The reservations list's SetTimeFilter for one whole day over 100,000 reservations (about 70 a day over
// four years), beside the same query through raw sqlite3 on the same database, in one run:
//   SetTimeFilter      the list reads the day: the condition is built, the recordset opened, the rows laid
//                      out (the window is not shown, so nothing is painted on either side);
//   SetTimeFilter_Ref  the statement the list has always run (the same view, the plain overlap terms, the
//                      order), prepared and stepped to its last row;
//   SetTimeFilter_Limit  the same rows through the BeginDate index with raw sqlite3: the longest span read
//                      from the span index, then the view's rows of the BeginDate range, stepped to the last;
//   SetTimeFilter_Floor  the list's SetTimeFilter on a database that holds only the day's reservations.
// And the list made, as the main window makes it at the start (the clock at 18:00 of a working day whose evening
// holds 60 reservations), beside the same on a database without a history:
//   MakeList           the list made over 100,000 past reservations (four years up to the working day);
//   MakeList_Ref       the list made over the working day's 60 reservations alone.
#include "BenchDatabase.h"
#include "controls/ListModel.h"
#include "core/Globals.h"
#include "data/Schema.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "reservations/ReservationsList.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>

namespace {

constexpr int kReservations = 100000;
constexpr int kObjects = 50;

double theDay()
{
    return tbn::oledate::fromDate(2025, 6, 17);
}

// Room 1 with 50 tables, and the 100,000 reservations with the columns the list shows, each on one table;
// with dayOnly, only the reservations that begin on the day.
struct Database : bench::ProgramFolder
{
    explicit Database(bool dayOnly = false)
    {
        tbn::CreateDatabase(path);
        bench::fillInOneTransaction(path, [dayOnly](sqlite3* db) {
            bench::exec(db, "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Saal', -1, 10)");
            sqlite3_stmt* object = nullptr;
            sqlite3_prepare_v2(db,
                               "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText) VALUES (?1, 1, ?2)",
                               -1, &object, nullptr);
            for (int i = 1; i <= kObjects; ++i) {
                const std::string text = "Tisch " + std::to_string(i);
                sqlite3_bind_int(object, 1, i);
                sqlite3_bind_text(object, 2, text.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(object);
                sqlite3_reset(object);
            }
            sqlite3_finalize(object);
            sqlite3_stmt* resv = nullptr;
            sqlite3_prepare_v2(
                db,
                "INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, ClientFX, Persons, "
                "State, Recurrency, Repetitions, RepParentID, RepModified, ListDate, ListClient, LastName, "
                "ListPersons, ListReserved, ListState, Prefs) VALUES (?1, -1, ?2, ?3, 1, 4, 1, 1, 0, 0, 0, "
                "?4, ?5, ?6, '4', ?7, 'Reserviert', 'Fensterplatz')",
                -1, &resv, nullptr);
            sqlite3_stmt* link = nullptr;
            sqlite3_prepare_v2(db, "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (?1, ?2)", -1,
                               &link, nullptr);
            // Each of two hours, begun as the other benchmarks' reservations; none cancelled.
            for (int i = 1; i <= kReservations; ++i) {
                const double begin = bench::reservationBegin(i);
                const std::string b = bench::storage(begin);
                const std::string e = bench::storage(begin + 2.0 / 24);
                const std::string last = "Kunde" + std::to_string(i);
                const std::string client = "Anna " + last;
                const std::string table = "Tisch " + std::to_string(1 + i % kObjects);
                sqlite3_bind_int(resv, 1, i);
                sqlite3_bind_text(resv, 2, b.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(resv, 3, e.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(resv, 4, b.substr(11, 5).c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(resv, 5, client.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(resv, 6, last.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(resv, 7, table.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(resv);
                sqlite3_reset(resv);
                sqlite3_bind_int(link, 1, i);
                sqlite3_bind_int(link, 2, 1 + i % kObjects);
                sqlite3_step(link);
                sqlite3_reset(link);
            }
            sqlite3_finalize(resv);
            sqlite3_finalize(link);
            if (dayOnly) bench::keepOneDay(db, bench::storage(theDay()).substr(0, 10));
        });
    }
};

Database& database()
{
    static Database db;
    return db;
}

Database& floorDatabase()
{
    static Database db(true);
    return db;
}

// The working day of MakeList: the day after the four years of the other benchmarks' reservations.
double listDay()
{
    return tbn::oledate::fromDate(2028, 1, 3);
}

// Room 1 with 50 tables, the working day's evening of 60 reservations from 17:00 to 22:45 and, withHistory, the
// 100,000 reservations of the four years before it.
struct HistoryDatabase : bench::ProgramFolder
{
    explicit HistoryDatabase(bool withHistory)
    {
        tbn::CreateDatabase(path);
        bench::fillInOneTransaction(path, [withHistory](sqlite3* db) {
            bench::exec(db, "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Saal', -1, 10)");
            bench::insertNumbered(db,
                                  "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText) VALUES (?1, 1, "
                                  "'Tisch ' || ?1)",
                                  kObjects);
            const auto table = [](int i) { return 1 + i % kObjects; };
            if (withHistory) bench::addListedReservations(db, 1, kReservations, bench::reservationBegin, table);
            bench::addListedReservations(
                db, kReservations + 1, 60, [](int i) { return listDay() + (17 + (i % 24) / 4.0) / 24; }, table);
        });
    }
};

HistoryDatabase& historyDatabase()
{
    static HistoryDatabase db(true);
    return db;
}

HistoryDatabase& eveningDatabase()
{
    static HistoryDatabase db(false);
    return db;
}

void prepareGlobals()
{
    tbn::GlobalState& g = tbn::globals();
    g.TimeGridHours = 0.25;
    g.DefaultDurationHours = 2;
    g.WorkingDate = theDay();
    g.CurrentVenueID = 0;
}

// The list's SetTimeFilter for the day on the database at path, repeated.
void listTheDay(benchmark::State& state, const QString& path)
{
    prepareGlobals();
    tbn::globals().DBConnection.Open(path);
    auto view = std::make_unique<tbn::ReservationsList>();
    view->ShowTimeBar(tbn::Variant(0), tbn::Variant(24));
    int rows = 0;
    for (auto _ : state) {
        view->SetTimeFilter();
        rows = view->list().RecordCount();
    }
    state.counters["rows"] = rows;
    view.reset();
    tbn::globals().DBConnection.Close();
}

// The list made on the database at path, as the main window makes it at the start, repeated; its removal is
// not timed.
void makeTheList(benchmark::State& state, const QString& path)
{
    prepareGlobals();
    tbn::globals().WorkingDate = listDay();
    tbn::oledate::setClock([] { return listDay() + tbn::oledate::timeValue(18, 0, 0); });
    tbn::globals().DBConnection.Open(path);
    int rows = 0;
    for (auto _ : state) {
        auto view = std::make_unique<tbn::ReservationsList>();
        rows = view->list().RecordCount();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    tbn::globals().DBConnection.Close();
    tbn::oledate::setClock({});
}

void MakeList(benchmark::State& state)
{
    makeTheList(state, historyDatabase().path);
}

void MakeList_Ref(benchmark::State& state)
{
    makeTheList(state, eveningDatabase().path);
}

void SetTimeFilter(benchmark::State& state)
{
    listTheDay(state, database().path);
}

void SetTimeFilter_Floor(benchmark::State& state)
{
    listTheDay(state, floorDatabase().path);
}

void SetTimeFilter_Ref(benchmark::State& state)
{
    sqlite3* db = bench::openLikeProgram(database().path);
    const std::string f = tbn::oledate::toStorageText(theDay()).toStdString();
    const std::string t = tbn::oledate::toStorageText(theDay() + 1).toStdString();
    const std::string sql = "SELECT * FROM qry_ReservationsAll WHERE ( (BeginDate >= '" + f + "' AND BeginDate <'" + t +
                            "') OR  (BeginDate >= '" + f + "' AND EndDate   <'" + t + "') OR  ('" + f +
                            "'>=BeginDate   AND '" + t + "'<=EndDate )  OR  (EndDate   > '" + f + "' AND EndDate   <'" +
                            t + "') ) ORDER BY BeginDate";
    int rows = 0;
    for (auto _ : state) {
        rows = bench::readAllRows(db, sql);
    }
    state.counters["rows"] = rows;
    sqlite3_close(db);
}

void SetTimeFilter_Limit(benchmark::State& state)
{
    sqlite3* db = bench::openLikeProgram(database().path);
    const std::string f = tbn::oledate::toStorageText(theDay()).toStdString();
    const std::string t = tbn::oledate::toStorageText(theDay() + 1).toStdString();
    const std::string terms = "( (BeginDate >= '" + f + "' AND BeginDate <'" + t + "') OR  (BeginDate >= '" + f +
                              "' AND EndDate   <'" + t + "') OR  ('" + f + "'>=BeginDate   AND '" + t +
                              "'<=EndDate )  OR  (EndDate   > '" + f + "' AND EndDate   <'" + t + "') )";
    int rows = 0;
    for (auto _ : state) {
        const std::string sql = "SELECT * FROM qry_ReservationsAll WHERE BeginDate BETWEEN '" +
                                bench::rangeStart(db, theDay()) + "' AND '" + t + "' AND " + terms +
                                " ORDER BY BeginDate";
        rows = bench::readAllRows(db, sql);
    }
    state.counters["rows"] = rows;
    sqlite3_close(db);
}

} // namespace

BENCHMARK(SetTimeFilter_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(SetTimeFilter_Limit)->Unit(benchmark::kMillisecond);
BENCHMARK(SetTimeFilter_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(SetTimeFilter)->Unit(benchmark::kMillisecond);
BENCHMARK(MakeList_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(MakeList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    database();
    floorDatabase();
    historyDatabase();
    eveningDatabase();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
