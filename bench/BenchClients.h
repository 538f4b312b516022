#pragma once
// A database of the program's schema with many customers, for the benchmarks.
#include "data/Schema.h"

#include <QString>
#include <sqlite3.h>

namespace bench {

// Creates the database at path and adds rows customers to it in one transaction.
inline void CreateClientsDatabase(const QString& path, int rows)
{
    tbn::CreateDatabase(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tbl_Clients (SalutationFX, GroupFX, LastName, FirstName, Firm, Address, ZIP, "
                       "City, Country, Phone, Email, Comments, ClientNo, Created, MutDate, MutUser) VALUES "
                       "(1, ?1 % 5, 'Müller' || ?1, 'Anna', 'Gasthaus zur Post', 'Hauptstraße ' || ?1, '80331', "
                       "'München', 'Deutschland', '089 123456', 'anna@example.de', 'Fensterplatz bitte', ?1, "
                       "'2026-12-01 00:00:00', '2026-12-11 00:00:00', 'Admin')",
                       -1, &st, nullptr);
    for (int i = 1; i <= rows; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace bench
