#pragma once
// Databases that cannot take changes, made by SQLite's own means so that they hold for a test run as root too
// (where a file's permissions stop nothing), and the busy pointer watched.

#include "platform/BusyPointer.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

namespace tbn::test {

// Another workstation on the same database file: a connection of its own, outside the program. An open
// transaction is rolled back when it goes.
class OtherWorkstation
{
public:
    explicit OtherWorkstation(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherWorkstation() { sqlite3_close_v2(m_db); }
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;
    void run(const char* sql) { EXPECT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* m_db = nullptr;
};

// Records the busy pointer's changes; onShow runs when it appears (what happens during the wait).
struct BusyPointerLog
{
    std::vector<bool> changes;
    std::function<void()> onShow;
    BusyPointerLog()
    {
        setBusyPointerHandler([this](bool busy) {
            changes.push_back(busy);
            if (busy && onShow) onShow();
        });
    }
    ~BusyPointerLog() { setBusyPointerHandler({}); }
    BusyPointerLog(const BusyPointerLog&) = delete;
    BusyPointerLog& operator=(const BusyPointerLog&) = delete;
};

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Makes the closed database file one that SQLite opens for reading only, as it does a write-protected file:
// its header says that a later version of the file format wrote it (the write version above 2).
inline void makeReadOnlyDatabase(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(18));
    ASSERT_EQ(f.write("\x03", 1), 1);
}

} // namespace tbn::test
