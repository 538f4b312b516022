#pragma once

#include <QString>

namespace tbn {

// The SQL script that creates the program's database with its delivered rows.
QString SchemaScript();
// Creates the database file from the script; an existing file is never overwritten (raises DbError).
void CreateDatabase(const QString& path);

} // namespace tbn
