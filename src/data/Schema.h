#pragma once

#include <QString>
#include <QStringList>

namespace tbn {

// The SQL script that creates the program's database with its delivered rows.
QString SchemaScript();
// Creates the database file from the script; an existing file is never overwritten (raises DbError).
void CreateDatabase(const QString& path);
// The statements that give a database made by an earlier version of the program what the script has gained
// since (the span index on tbl_Reservations); each leaves a database that already has it as it is.
QStringList SchemaUpdates();

} // namespace tbn
