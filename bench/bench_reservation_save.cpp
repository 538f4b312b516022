// Saving a weekly series of 520 repeats on 3 tables for a new customer, over 100,000 stored reservations:
// the reservation save (availability check of every occurrence, customer, preferences, rows, links, all in
// one transaction) beside the same work through raw sqlite3: the overlap query per occurrence as an index
// range on BeginDate, then the inserts, in one transaction. Each run's rows are removed again untimed.
#include "BenchDatabase.h"
#include "core/Globals.h"
#include "data/StartupShutdown.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "reservations/ReservationSave.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

constexpr int kClients = 1000;
constexpr int kReservations = 100000;
constexpr int kObjects = 50;
constexpr int kRepeats = 520;
constexpr double kHour = 1.0 / 24;

// Mondays 23:00-23:45 from 5 January 2026 for ten years, when no table is booked.
double seriesBegin()
{
    return tbn::oledate::fromDate(2026, 1, 5) + 23 * kHour;
}
double seriesEnd()
{
    return seriesBegin() + 0.75 * kHour;
}

using bench::exec;
using bench::storage;

// 1,000 customers, room 1 with 50 tables, the states and intervals the save names, and the 100,000
// reservations, each on one of the tables.
struct Database : bench::ProgramFolder
{
    Database()
    {
        bench::CreateClientsDatabase(path, kClients);
        bench::fillInOneTransaction(path, [](sqlite3* db) {
            exec(db, "INSERT INTO tbl_Venues (VenueID, VenueText, Active) VALUES (1, 'Saal', -1)");
            exec(db, "INSERT INTO tbl_States (StateID, StateText) VALUES (1, 'Reserviert')");
            for (const char* interval : {"(1, 'keine')", "(2, 'täglich')", "(3, 'werktags')", "(4, 'wöchentlich')",
                                         "(5, 'monatlich')", "(6, 'jährlich')"})
                exec(db,
                     (std::string("INSERT INTO tbl_Intervals (IntervalID, IntervalText) VALUES ") + interval).c_str());
            bench::insertNumbered(db,
                                  "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, "
                                  "Persons) VALUES (?1, 1, 'Tisch ' || ?1, 1, 4)",
                                  kObjects);
            bench::addReservations(db, kReservations, [](int i) { return 1 + i % kObjects; });
        });
    }
};

Database& database()
{
    static Database db;
    return db;
}

int count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const int n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1;
    sqlite3_finalize(st);
    return n;
}

// Removes what a run wrote, so every run saves into the same database; false when the run did not write the
// series' 521 rows with their 1563 links and one customer.
bool removeSaved(sqlite3* db)
{
    const bool complete = count(db, "SELECT COUNT(*) FROM tbl_Reservations WHERE ReservationID>100000") == 521 &&
                          count(db, "SELECT COUNT(*) FROM tbl_ResvObjects WHERE ReservationFX>100000") == 1563 &&
                          count(db, "SELECT COUNT(*) FROM tbl_Clients WHERE ClientID>1000") == 1;
    exec(db, "BEGIN");
    exec(db, "DELETE FROM tbl_ResvObjects WHERE ReservationFX>100000");
    exec(db, "DELETE FROM tbl_Reservations WHERE ReservationID>100000");
    exec(db, "DELETE FROM tbl_ClientsPrefs");
    exec(db, "DELETE FROM tbl_Clients WHERE ClientID>1000");
    exec(db, "COMMIT");
    return complete;
}

tbn::ReservationEntries entries()
{
    tbn::ReservationEntries e;
    e.ObjectIDs = "1,2,3";
    e.ResvBegin = seriesBegin();
    e.ResvEnd = seriesEnd();
    e.ResvPersons = 12;
    e.ResvState = 1;
    e.StateText = "Reserviert";
    e.ResvRecurrency = 4;
    e.ResvRepetitions = kRepeats;
    e.SerieChanged = true;
    e.CustomerFields = {{"SalutationFX", 1},  {"LastName", "Müller"}, {"FirstName", "Anna"}, {"Firm", "Post"},
                        {"Address", "Weg 1"}, {"ZIP", "53111"},       {"City", "Bonn"},      {"Country", ""},
                        {"Phone", "0228 1"},  {"Mobile", ""},         {"Fax", ""},           {"Email", "a@b.de"},
                        {"Comments", ""},     {"ClientNo", "K-1"},    {"GroupFX", 1}};
    e.CheckedPrefs = {1, 3};
    return e;
}

void SaveWeeklySeries(benchmark::State& state)
{
    database();
    if (!tbn::OpenDatabase()) state.SkipWithError("no database");
    tbn::globals().CurrentUserName = "Eva";
    tbn::Connection& conn = tbn::globals().DBConnection;
    for (auto _ : state) {
        const tbn::ReservationSaveResult r = tbn::ReservationSave(entries()).Save();
        state.PauseTiming();
        if (r.outcome != tbn::ReservationSaveResult::Saved || !removeSaved(conn.handle()))
            state.SkipWithError("not saved");
        state.ResumeTiming();
    }
    conn.Close();
}

// The overlap of one occurrence through an index range on BeginDate: a clashing reservation begins before the
// occurrence ends and at most the longest stored span before it begins (the "+" keeps the planner on that
// range rather than on the links of the objects). The four overlap terms filter.
const char* kRangeOverlap =
    "SELECT tbl_Reservations.BeginDate FROM tbl_Reservations INNER JOIN tbl_ResvObjects ON "
    "tbl_ResvObjects.ReservationFX = tbl_Reservations.ReservationID WHERE tbl_Reservations.BeginDate >= ?3 AND "
    "tbl_Reservations.BeginDate < ?2 AND +tbl_ResvObjects.VenueObjectFX IN (1,2,3) AND NOT Active=0 AND ( "
    "(BeginDate >= ?1 AND BeginDate <?2) OR (BeginDate >= ?1 AND EndDate <?2) OR (?1>=BeginDate AND ?2<=EndDate) "
    "OR (EndDate > ?1 AND EndDate <?2) ) LIMIT 1";

const char* kLongestSpan =
    "SELECT MAX(julianday(EndDate) - julianday(BeginDate)) FROM tbl_Reservations INNER JOIN tbl_ResvObjects ON "
    "tbl_ResvObjects.ReservationFX = tbl_Reservations.ReservationID WHERE tbl_ResvObjects.VenueObjectFX IN "
    "(1,2,3) AND NOT Active=0";

const char* kInsertReservation =
    "INSERT INTO tbl_Reservations (ReservationID, Created, ClientFX, BeginDate, EndDate, ListDate, ListClient, "
    "LastName, Persons, ListPersons, ObjectsCount, ListReserved, ReservedLetter, RepParentID, Recurrency, "
    "Repetitions, RepModified, ListRepeats, State, ListState, Prefs, Active, MutDate, MutUser) VALUES (?1, ?2, ?3, "
    "?4, ?5, '23:00 - 23:45', 'Anna Müller (Post, Bonn)', 'Müller', 12, '12', 2, 'Tisch 1, Tisch 2, Tisch 3', "
    "'Saal (Tisch 1, Tisch 2, Tisch 3)', ?6, ?7, ?8, 0, 'wöchentlich, 521 Reservationen', 1, 'Reserviert', "
    "'Fensterplatz, Kinderstuhl', -1, ?2, 'Eva')";

void SaveWeeklySeries_Ref(benchmark::State& state)
{
    sqlite3* db = bench::openLikeProgram(database().path);
    const std::string today = storage(tbn::oledate::today());
    for (auto _ : state) {
        exec(db, "BEGIN IMMEDIATE");
        // The check: the longest span read once, then one range query per occurrence, each a week later.
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kLongestSpan, -1, &st, nullptr);
        const double longest = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_double(st, 0) : 0;
        sqlite3_finalize(st);
        std::vector<std::string> begins, ends;
        sqlite3_prepare_v2(db, kRangeOverlap, -1, &st, nullptr);
        bool clash = false;
        for (int k = 0; k <= kRepeats && !clash; ++k) {
            const double b = seriesBegin() + 7 * k, e = seriesEnd() + 7 * k;
            begins.push_back(storage(b));
            ends.push_back(storage(e));
            const std::string lower = storage(b - longest);
            sqlite3_bind_text(st, 1, begins.back().c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, ends.back().c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 3, lower.c_str(), -1, SQLITE_TRANSIENT);
            clash = sqlite3_step(st) == SQLITE_ROW;
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        if (clash) state.SkipWithError("unexpected clash");

        // The customer and its preferences.
        exec(db, "INSERT INTO tbl_Clients (SalutationFX, LastName, FirstName, Firm, Address, ZIP, City, Country, "
                 "Phone, Mobile, Fax, Email, Comments, ClientNo, GroupFX, Created, MutDate, MutUser) VALUES (1, "
                 "'Müller', 'Anna', 'Post', 'Weg 1', '53111', 'Bonn', '', '0228 1', '', '', 'a@b.de', '', 'K-1', 1, "
                 "'2026-12-12 00:00:00', '2026-12-12 00:00:00', 'Eva')");
        const sqlite3_int64 client = sqlite3_last_insert_rowid(db);
        for (int pref : {1, 3}) {
            const std::string insert = "INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (" +
                                       std::to_string(client) + ", " + std::to_string(pref) + ")";
            exec(db, insert.c_str());
        }
        // The parent and its repeats with their links.
        sqlite3_stmt* resv = nullptr;
        sqlite3_prepare_v2(db, kInsertReservation, -1, &resv, nullptr);
        sqlite3_stmt* link = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tbl_ResvObjects (VenueObjectFX, ReservationFX) VALUES (?1, ?2)", -1, &link,
                           nullptr);
        sqlite3_int64 parent = 0;
        for (int k = 0; k <= kRepeats; ++k) {
            sqlite3_bind_null(resv, 1);
            sqlite3_bind_text(resv, 2, today.c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(resv, 3, client);
            sqlite3_bind_text(resv, 4, begins[k].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_text(resv, 5, ends[k].c_str(), -1, SQLITE_STATIC);
            sqlite3_bind_int64(resv, 6, parent);
            sqlite3_bind_int(resv, 7, k == 0 ? 4 : 1);
            sqlite3_bind_int(resv, 8, k == 0 ? kRepeats : 0);
            sqlite3_step(resv);
            sqlite3_reset(resv);
            const sqlite3_int64 id = sqlite3_last_insert_rowid(db);
            if (k == 0) parent = id;
            for (int object = 1; object <= 3; ++object) {
                sqlite3_bind_int(link, 1, object);
                sqlite3_bind_int64(link, 2, id);
                sqlite3_step(link);
                sqlite3_reset(link);
            }
        }
        sqlite3_finalize(resv);
        sqlite3_finalize(link);
        exec(db, "COMMIT");
        state.PauseTiming();
        if (!removeSaved(db)) state.SkipWithError("not saved");
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

} // namespace

BENCHMARK(SaveWeeklySeries_Ref)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveWeeklySeries)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    database();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
