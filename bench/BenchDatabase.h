#pragma once
// The databases of the benchmarks, of the program's schema: a program folder of their own with the database
// where the program looks for it, many customers, many reservations; and the raw sqlite3 side of the
// references.
#include "core/Globals.h"
#include "data/Overlap.h"
#include "data/Schema.h"
#include "platform/Connection.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

namespace bench {

inline void exec(sqlite3* db, const char* sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Runs the statement with ?1 bound to 1 to count in turn.
inline void insertNumbered(sqlite3* db, const char* sql, int count)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (int i = 1; i <= count; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// Opens the database at path through raw sqlite3, lets fill add its rows in one transaction, and closes it.
template <class Fill> void fillInOneTransaction(const QString& path, Fill fill)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    exec(db, "BEGIN");
    fill(db);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Creates the database at path and adds rows customers to it in one transaction.
inline void CreateClientsDatabase(const QString& path, int rows)
{
    tbn::CreateDatabase(path);
    fillInOneTransaction(path, [rows](sqlite3* db) {
        insertNumbered(db,
                       "INSERT INTO tbl_Clients (SalutationFX, GroupFX, LastName, FirstName, Firm, Address, ZIP, "
                       "City, Country, Phone, Email, Comments, ClientNo, Created, MutDate, MutUser) VALUES "
                       "(1, ?1 % 5, 'Müller' || ?1, 'Anna', 'Gasthaus zur Post', 'Hauptstraße ' || ?1, '80331', "
                       "'München', 'Deutschland', '089 123456', 'anna@example.de', 'Fensterplatz bitte', ?1, "
                       "'2026-12-01 00:00:00', '2026-12-11 00:00:00', 'Admin')",
                       rows);
    });
}

// A database of rows customers in a temporary folder of its own.
struct ClientsDatabase
{
    QTemporaryDir dir;
    QString path;
    explicit ClientsDatabase(int rows)
    {
        path = dir.path() + "/data.mdb";
        CreateClientsDatabase(path, rows);
    }
};

// A temporary program folder with Data/ where the program looks for its database (path) and its ini file.
// The database itself is made by the benchmark.
struct ProgramFolder
{
    QTemporaryDir dir;
    QString path;
    ProgramFolder()
    {
        tbn::paths::setProgramFolder(dir.path());
        QDir(dir.path()).mkpath("Data");
        path = dir.path() + "/Data/data.mdb";
        tbn::globals().IniFilePath = dir.path() + "/Data/tablinor.ini";
    }
};

// A date as the database stores it.
inline std::string storage(double date)
{
    return tbn::oledate::toStorageText(date).toStdString();
}

// The begin of the reservation numbered i: four years of bookings from 2024 on, between 11:00 and 22:45.
inline double reservationBegin(int i)
{
    return tbn::oledate::fromDate(2024, 1, 1) + (i * 7919 % 1461) +
           tbn::oledate::timeValue(11 + i % 10, (i % 4) * 15, 0);
}

// Adds count reservations of two hours each, begun as reservationBegin gives, one in ten cancelled, each linked
// to the one table tableOf(i) gives. The caller holds the transaction.
template <class TableOf> void addReservations(sqlite3* db, int count, TableOf tableOf)
{
    sqlite3_stmt* resv = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, ClientFX, Persons, "
                       "State, Recurrency, Repetitions, RepParentID, RepModified) VALUES (?1, ?2, ?3, ?4, 1, 4, 1, "
                       "1, 0, 0, 0)",
                       -1, &resv, nullptr);
    sqlite3_stmt* link = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (?1, ?2)", -1, &link,
                       nullptr);
    for (int i = 1; i <= count; ++i) {
        const double begin = reservationBegin(i);
        const std::string b = storage(begin);
        const std::string e = storage(begin + 2.0 / 24);
        sqlite3_bind_int(resv, 1, i);
        sqlite3_bind_int(resv, 2, i % 10 == 0 ? 0 : -1);
        sqlite3_bind_text(resv, 3, b.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(resv, 4, e.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(resv);
        sqlite3_reset(resv);
        sqlite3_bind_int(link, 1, i);
        sqlite3_bind_int(link, 2, tableOf(i));
        sqlite3_step(link);
        sqlite3_reset(link);
    }
    sqlite3_finalize(resv);
    sqlite3_finalize(link);
}

// Adds count reservations of two hours with the texts the lists show, keys from firstId on: the one numbered i
// (1 to count) begins at beginOf(i) on the table tableOf(i) (its text "Tisch <table>"), four persons, reserved,
// for the customer "Anna Kunde<key>". The caller holds the transaction.
template <class BeginOf, class TableOf>
void addListedReservations(sqlite3* db, int firstId, int count, BeginOf beginOf, TableOf tableOf)
{
    sqlite3_stmt* resv = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, ClientFX, Persons, "
                       "State, Recurrency, Repetitions, RepParentID, RepModified, ListDate, ListClient, LastName, "
                       "ListPersons, ListReserved, ListState, Prefs) VALUES (?1, -1, ?2, ?3, 1, 4, 1, 1, 0, 0, 0, "
                       "?4, 'Anna Kunde' || ?1, 'Kunde' || ?1, '4', ?5, 'Reserviert', 'Fensterplatz')",
                       -1, &resv, nullptr);
    sqlite3_stmt* link = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (?1, ?2)", -1, &link,
                       nullptr);
    for (int i = 1; i <= count; ++i) {
        const int id = firstId + i - 1;
        const double begin = beginOf(i);
        const int table = tableOf(i);
        const std::string b = storage(begin);
        const std::string e = storage(begin + 2.0 / 24);
        const std::string tableText = "Tisch " + std::to_string(table);
        sqlite3_bind_int(resv, 1, id);
        sqlite3_bind_text(resv, 2, b.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(resv, 3, e.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(resv, 4, b.substr(11, 5).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(resv, 5, tableText.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(resv);
        sqlite3_reset(resv);
        sqlite3_bind_int(link, 1, id);
        sqlite3_bind_int(link, 2, table);
        sqlite3_step(link);
        sqlite3_reset(link);
    }
    sqlite3_finalize(resv);
    sqlite3_finalize(link);
}

// Deletes the reservations that do not begin on the day (its date as stored, "YYYY-MM-DD") and their links:
// the day's rows alone, for the floor of a refresh. The caller holds the transaction.
inline void keepOneDay(sqlite3* db, const std::string& date)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM tbl_Reservations WHERE substr(BeginDate, 1, 10) <> ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, date.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    exec(db, "DELETE FROM tbl_ResvObjects WHERE ReservationFX NOT IN (SELECT ReservationID FROM tbl_Reservations)");
}

// Where a search through the BeginDate range for a window from `from` on starts: the longest span among the
// reservations (read from the span index) before it. The benchmarks' reservations are all in the stored form.
inline std::string rangeStart(sqlite3* db, double from)
{
    const std::string sql = "SELECT MAX(" + tbn::SpanIndexExpression().toStdString() + ") FROM tbl_Reservations";
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    const long long longest = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return storage(from - longest / 86400.0);
}

// Runs the query and reads every column of every row as text, as a list that shows the rows does; the number of
// rows.
inline int readAllRows(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
        ++rows;
    }
    sqlite3_finalize(st);
    return rows;
}

// SQLite's own NOCASE (the letters A to Z folded, then the bytes), for the program's collation on a reference's
// connection: the stock library lacks the program's collation, which the text columns name, and the references
// compare texts as the stock library does.
inline int stockNocase(void*, int na, const void* a, int nb, const void* b)
{
    const int r = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), na < nb ? na : nb);
    return r != 0 ? r : na - nb;
}

// The reference side's own connection to the database, read and write, with the page cache the program's
// connection has.
inline sqlite3* openLikeProgram(const QString& path)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, "PRAGMA cache_size=-65536");
    sqlite3_create_collation_v2(db, tbn::kTextCollation, SQLITE_UTF8, nullptr, stockNocase, nullptr);
    return db;
}

} // namespace bench
