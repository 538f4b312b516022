// The availability check of a daily series (365 repeats, 4 objects) against 100,000 reservations, beside two
// references on the same database through raw sqlite3 prepared statements: the plain overlap query run 366
// times (_Ref), and the limit (_Limit): the longest span of the objects' reservations read once, then the
// overlap query through the BeginDate range run 366 times.
#include "BenchDatabase.h"
#include "core/Globals.h"
#include "data/Availability.h"
#include "data/Schema.h"
#include "data/StartupShutdown.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

constexpr int kReservations = 100000;
constexpr int kObjects = 50;
constexpr int kRepeats = 365;
const char* kObjectIds = "1,2,3,4";

// The query the check runs for each occurrence, for a new reservation.
const char* kOverlap =
    "SELECT tbl_Reservations.ReservationID, tbl_Reservations.Active, tbl_Reservations.BeginDate, "
    "tbl_Reservations.EndDate, tbl_ResvObjects.VenueObjectFX FROM tbl_Reservations INNER JOIN tbl_ResvObjects ON "
    "tbl_Reservations.ReservationID = tbl_ResvObjects.ReservationFX WHERE tbl_ResvObjects.VenueObjectFX IN "
    "(1,2,3,4)  AND Not Active=0 AND ( (BeginDate >= ?1 AND BeginDate <?2) OR  (BeginDate >= ?1 AND EndDate   <?2) "
    "OR  (?1>=BeginDate   AND ?2<=EndDate )  OR  (EndDate   > ?1 AND EndDate   <?2) ) ";

// The limit's two statements: the longest span (in seconds) of the objects' active reservations that end
// from the first occurrence's begin (?1) on (the rows of this database are all well formed), and the overlap
// query through the BeginDate range from ?3 (a date modifier: minus the longest span) before the occurrence's
// begin up to its end, the links found by the reservation's key.
const char* kLongestSpan =
    "SELECT MAX(CAST(round((julianday(EndDate)-julianday(BeginDate))*86400) AS INTEGER)) FROM tbl_Reservations "
    "INNER JOIN tbl_ResvObjects ON tbl_Reservations.ReservationID = tbl_ResvObjects.ReservationFX WHERE "
    "tbl_ResvObjects.VenueObjectFX IN (1,2,3,4) AND Not Active=0 AND EndDate>=BeginDate AND EndDate>=?1";
const char* kRangeOverlap =
    "SELECT tbl_Reservations.BeginDate FROM tbl_Reservations CROSS JOIN tbl_ResvObjects ON "
    "tbl_Reservations.ReservationID = tbl_ResvObjects.ReservationFX WHERE +tbl_ResvObjects.VenueObjectFX IN "
    "(1,2,3,4) AND Not Active=0 AND BeginDate BETWEEN datetime(?1, ?3) AND ?2 AND ( (BeginDate >= ?1 AND "
    "BeginDate <?2) OR  (BeginDate >= ?1 AND EndDate   <?2) OR  (?1>=BeginDate   AND ?2<=EndDate )  OR  (EndDate "
    "  > ?1 AND EndDate   <?2) ) ";

// The series: every evening from 1 January 2026, 23:00 to 23:45, when no table is booked.
double seriesBegin()
{
    return tbn::oledate::fromDate(2026, 1, 1) + tbn::oledate::timeValue(23, 0, 0);
}
double seriesEnd()
{
    return tbn::oledate::fromDate(2026, 1, 1) + tbn::oledate::timeValue(23, 45, 0);
}

// The 100,000 reservations, each on one of the 50 tables.
struct Database : bench::ProgramFolder
{
    Database()
    {
        tbn::CreateDatabase(path);
        bench::fillInOneTransaction(path, [](sqlite3* db) {
            bench::addReservations(db, kReservations, [](int i) { return 1 + i % kObjects; });
        });
    }
};

Database& database()
{
    static Database db;
    return db;
}

void AreObjectsAvailable(benchmark::State& state)
{
    database();
    if (!tbn::OpenDatabase()) state.SkipWithError("no database");
    tbn::Connection& conn = tbn::globals().DBConnection;
    for (auto _ : state) {
        double conflict = 0;
        const bool free = tbn::AreObjectsAvailable(0, QString::fromLatin1(kObjectIds), seriesBegin(), seriesEnd(), 2,
                                                   kRepeats, conflict);
        if (!free) state.SkipWithError("unexpected clash");
    }
    conn.Close();
}

void AreObjectsAvailable_Ref(benchmark::State& state)
{
    sqlite3* db = bench::openLikeProgram(database().path);
    // The occurrences' begin and end texts, one day apart.
    std::vector<std::string> begins, ends;
    for (int k = 0; k <= kRepeats; ++k) {
        begins.push_back(tbn::oledate::toStorageText(seriesBegin() + k).toStdString());
        ends.push_back(tbn::oledate::toStorageText(seriesEnd() + k).toStdString());
    }
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kOverlap, -1, &st, nullptr);
        bool clash = false;
        for (int k = 0; k <= kRepeats && !clash; ++k) {
            sqlite3_bind_text(st, 1, begins[k].c_str(), static_cast<int>(begins[k].size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, ends[k].c_str(), static_cast<int>(ends[k].size()), SQLITE_STATIC);
            clash = sqlite3_step(st) == SQLITE_ROW;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        if (clash) state.SkipWithError("unexpected clash");
    }
    sqlite3_close(db);
}

void AreObjectsAvailable_Limit(benchmark::State& state)
{
    sqlite3* db = bench::openLikeProgram(database().path);
    std::vector<std::string> begins, ends;
    for (int k = 0; k <= kRepeats; ++k) {
        begins.push_back(tbn::oledate::toStorageText(seriesBegin() + k).toStdString());
        ends.push_back(tbn::oledate::toStorageText(seriesEnd() + k).toStdString());
    }
    for (auto _ : state) {
        sqlite3_stmt* span = nullptr;
        sqlite3_prepare_v2(db, kLongestSpan, -1, &span, nullptr);
        sqlite3_bind_text(span, 1, begins[0].c_str(), static_cast<int>(begins[0].size()), SQLITE_STATIC);
        const long long longest = sqlite3_step(span) == SQLITE_ROW ? sqlite3_column_int64(span, 0) : 0;
        sqlite3_finalize(span);
        const std::string modifier = std::to_string(-longest) + " seconds";
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kRangeOverlap, -1, &st, nullptr);
        sqlite3_bind_text(st, 3, modifier.c_str(), static_cast<int>(modifier.size()), SQLITE_STATIC);
        bool clash = false;
        for (int k = 0; k <= kRepeats && !clash; ++k) {
            sqlite3_bind_text(st, 1, begins[k].c_str(), static_cast<int>(begins[k].size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, ends[k].c_str(), static_cast<int>(ends[k].size()), SQLITE_STATIC);
            clash = sqlite3_step(st) == SQLITE_ROW;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        if (clash) state.SkipWithError("unexpected clash");
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(AreObjectsAvailable_Limit)->Unit(benchmark::kMillisecond);
BENCHMARK(AreObjectsAvailable_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(AreObjectsAvailable)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    database();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
