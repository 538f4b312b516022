#pragma once
// A database as the program's earlier version made and wrote it: its text columns declared with SQLite's own
// NOCASE, which that version redefined as the program's comparison, so that its index on the customers' names
// is in an order that only that version knows.

#include "data/Schema.h"
#include "platform/JetText.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace tbn::test {

// The comparison that the earlier version registered in place of SQLite's own NOCASE.
inline int earlierNocase(void*, int na, const void* a, int nb, const void* b)
{
    return jettext::compare(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

// Makes the database at path (an existing file is replaced) and writes the rows through a connection of the
// earlier version's kind.
inline void makeEarlierDatabase(const QString& path, const char* rows)
{
    QFile::remove(path);
    QString script = SchemaScript();
    script.replace("COLLATE TABLINOR_NOCASE", "COLLATE NOCASE").replace("(LastName COLLATE NOCASE)", "(LastName)");
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, earlierNocase, nullptr);
    EXPECT_EQ(sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, rows, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close_v2(db);
}

} // namespace tbn::test
