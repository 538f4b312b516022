// The availability view's grid build (the room's tables read, each judged free or booked for the shown
// window, the tiles placed) for a room of 100 tables over 100,000 reservations, in one run beside:
//   ShowObjectsList_Ref    one raw sqlite3 query that gives free or booked for every table of the room with the
//                          plain overlap terms (a walk of every reservation);
//   ShowObjectsList_Limit  the same answer through the BeginDate index with raw sqlite3: the longest span read
//                          from the span index, the window's booked tables through the BeginDate range, the
//                          room's tables;
//   ShowObjectsList_Floor  the same grid build on a database that holds only the shown day's reservations.
#include "BenchDatabase.h"
#include "controls/PictureBox.h"
#include "core/Globals.h"
#include "data/Schema.h"
#include "main/AvailabilityView.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <set>
#include <string>

namespace {

constexpr int kReservations = 100000;
constexpr int kTables = 100;

// Free or booked per table of room 1 for the window ?1 to ?2, in the order of the grid.
const char* kFreePerTable =
    "SELECT o.VenueObjectID, EXISTS (SELECT 1 FROM tbl_ResvObjects ro INNER JOIN tbl_Reservations r ON "
    "r.ReservationID = ro.ReservationFX WHERE ro.VenueObjectFX = o.VenueObjectID AND r.Active<>0 AND "
    "((r.BeginDate >= ?1 AND r.BeginDate < ?2) OR (r.BeginDate >= ?1 AND r.EndDate < ?2) OR "
    "(?1 >= r.BeginDate AND ?2 <= r.EndDate) OR (r.EndDate > ?1 AND r.EndDate < ?2))) AS Booked "
    "FROM tbl_VenueObjects o WHERE o.VenueFX = 1 ORDER BY o.Sort";

// The limit's statements: the room's tables in the grid's order; the tables booked in the window ?1 to ?2,
// the reservations found through the BeginDate range from ?3 on.
const char* kRoomTables = "SELECT VenueObjectID FROM tbl_VenueObjects WHERE VenueFX = 1 ORDER BY Sort";
const char* kBookedInRange =
    "SELECT ro.VenueObjectFX FROM tbl_Reservations r CROSS JOIN tbl_ResvObjects ro ON r.ReservationID = "
    "ro.ReservationFX WHERE r.BeginDate BETWEEN ?3 AND ?2 AND r.Active<>0 AND ((r.BeginDate >= ?1 AND r.BeginDate < "
    "?2) OR (r.BeginDate >= ?1 AND r.EndDate < ?2) OR (?1 >= r.BeginDate AND ?2 <= r.EndDate) OR (r.EndDate > ?1 "
    "AND r.EndDate < ?2))";

// The shown day and window: 18:00 to 20:00 on 15 June 2026.
double day()
{
    return tbn::oledate::fromDate(2026, 6, 15);
}

// Room 1 with its 100 tables, and the 100,000 reservations, each on one of them; with dayOnly, only the
// reservations that begin on the shown day.
struct Database : bench::ProgramFolder
{
    explicit Database(bool dayOnly = false)
    {
        tbn::CreateDatabase(path);
        bench::fillInOneTransaction(path, [dayOnly](sqlite3* db) {
            bench::exec(db, "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Saal', -1, 10)");
            bench::insertNumbered(db,
                                  "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, "
                                  "Persons, Sort) VALUES (?1, 1, 'Tisch ' || ?1, 1 + ?1 % 3, 2 + ?1 % 6, ?1 * 10)",
                                  kTables);
            bench::addReservations(db, kReservations, [](int i) { return 1 + (i * 31) % kTables; });
            if (dayOnly) bench::keepOneDay(db, bench::storage(day()).substr(0, 10));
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

// The grid build of the shown window on the database at path, repeated.
void buildGrid(benchmark::State& state, const QString& path)
{
    tbn::GlobalState& g = tbn::globals();
    g.DBConnection.Open(path);
    g.TimeGridHours = 0.25;
    g.DefaultDurationHours = 2;
    g.WorkingDate = day();
    g.CurrentVenueID = 1;
    {
        tbn::AvailabilityView view;
        view.ShowTimeBar(tbn::Variant(18.0), tbn::Variant(20.0));
        view.SetTimeFilter(true);
        const QString condition = view.sqlWhere();
        int free = 0;
        for (auto _ : state) {
            view.ShowObjectsList(condition, QString(), false);
            free = 0;
            for (int i = 1; i <= view.slotCount(); ++i)
                free += view.pic_Object(i)->isHidden() ? 0 : 1;
        }
        state.counters["free"] = free;
    }
    g.DBConnection.Close();
}

void ShowObjectsList(benchmark::State& state)
{
    buildGrid(state, database().path);
}

void ShowObjectsList_Floor(benchmark::State& state)
{
    buildGrid(state, floorDatabase().path);
}

void ShowObjectsList_Ref(benchmark::State& state)
{
    sqlite3* db = bench::openLikeProgram(database().path);
    const std::string from = tbn::oledate::toStorageText(day() + 18.0 / 24).toStdString();
    const std::string to = tbn::oledate::toStorageText(day() + 20.0 / 24).toStdString();
    int free = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kFreePerTable, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, from.c_str(), static_cast<int>(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, to.c_str(), static_cast<int>(to.size()), SQLITE_STATIC);
        free = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            free += sqlite3_column_int(st, 1) == 0 ? 1 : 0;
        sqlite3_finalize(st);
    }
    state.counters["free"] = free;
    sqlite3_close(db);
}

void ShowObjectsList_Limit(benchmark::State& state)
{
    sqlite3* db = bench::openLikeProgram(database().path);
    const std::string from = tbn::oledate::toStorageText(day() + 18.0 / 24).toStdString();
    const std::string to = tbn::oledate::toStorageText(day() + 20.0 / 24).toStdString();
    int free = 0;
    for (auto _ : state) {
        const std::string low = bench::rangeStart(db, day() + 18.0 / 24);
        std::set<int> booked;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kBookedInRange, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, from.c_str(), static_cast<int>(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, to.c_str(), static_cast<int>(to.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 3, low.c_str(), static_cast<int>(low.size()), SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            booked.insert(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        sqlite3_prepare_v2(db, kRoomTables, -1, &st, nullptr);
        free = 0;
        while (sqlite3_step(st) == SQLITE_ROW)
            free += booked.count(sqlite3_column_int(st, 0)) == 0 ? 1 : 0;
        sqlite3_finalize(st);
    }
    state.counters["free"] = free;
    sqlite3_close(db);
}

} // namespace

BENCHMARK(ShowObjectsList_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowObjectsList_Limit)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowObjectsList_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowObjectsList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    database();
    floorDatabase();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
