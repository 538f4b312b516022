// The availability view's grid build (the room's tables read, each judged free or booked for the shown
// window, the tiles placed) for a room of 100 tables over 100,000 reservations, beside one raw sqlite3
// query that gives free or booked for every table of the room on the same database.
#include "BenchDatabase.h"
#include "controls/PictureBox.h"
#include "core/Globals.h"
#include "data/Schema.h"
#include "data/StartupShutdown.h"
#include "main/AvailabilityView.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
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

// The shown day and window: 18:00 to 20:00 on 15 June 2026.
double day()
{
    return tbn::oledate::fromDate(2026, 6, 15);
}

// Room 1 with its 100 tables, and the 100,000 reservations, each on one of them.
struct Database : bench::ProgramFolder
{
    Database()
    {
        tbn::CreateDatabase(path);
        bench::fillInOneTransaction(path, [](sqlite3* db) {
            bench::exec(db, "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Saal', -1, 10)");
            bench::insertNumbered(db,
                                  "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, "
                                  "Persons, Sort) VALUES (?1, 1, 'Tisch ' || ?1, 1 + ?1 % 3, 2 + ?1 % 6, ?1 * 10)",
                                  kTables);
            bench::addReservations(db, kReservations, [](int i) { return 1 + (i * 31) % kTables; });
        });
    }
};

Database& database()
{
    static Database db;
    return db;
}

void ShowObjectsList(benchmark::State& state)
{
    database();
    if (!tbn::OpenDatabase()) state.SkipWithError("no database");
    tbn::GlobalState& g = tbn::globals();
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

} // namespace

BENCHMARK(ShowObjectsList_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowObjectsList)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    database();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
