#pragma once

#include <QString>
#include <QStringList>

namespace tbn {

class Connection;

// The SQL script that creates the program's database with its delivered rows.
QString SchemaScript();
// Creates the database file from the script; an existing file is never overwritten (raises DbError).
void CreateDatabase(const QString& path);
// The statements that give a database made by an earlier version of the program what the script has gained
// since (the span index on tbl_Reservations); each leaves a database that already has it as it is.
QStringList SchemaUpdates();

// Puts the text order of a database made by an earlier version of the program in order. That version declared
// the text columns of its tables with SQLite's own collation NOCASE and redefined NOCASE as the program's
// comparison, so the indexes on those columns are in an order that no other program knows. Here the columns of
// the program's tables (those the script creates) that name NOCASE are declared with the program's collation
// (kTextCollation) instead, by a change of their definitions that leaves every row, key and view as it is; an
// index of the script that would then be ordered by that collation is made again as the script makes it; and
// every index ordered by NOCASE or by the program's collation is ordered anew. A database of the present form
// is left as it is, without a write. Runs as one change inside the caller's transaction, if any: on failure
// nothing has changed and the DbError is raised.
void UpdateTextCollation(Connection& db);

} // namespace tbn
