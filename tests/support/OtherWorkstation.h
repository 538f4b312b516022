#pragma once

#include "PlainSqlite.h"
#include "platform/Connection.h"

#include <QString>

namespace tbn::test {

// Another copy of the program on the same database file, as on another workstation: a connection of its
// own whose statements are committed at once. It opens on construction and closes when it goes; use it
// while the program's connection is outside a transaction.
class OtherWorkstation
{
public:
    explicit OtherWorkstation(const QString& databasePath) { m_conn.Open(databasePath); }
    void execute(const QString& sql) { m_conn.Execute(sql); }

private:
    Connection m_conn;
};

// Whether another workstation could write to the database file now, without waiting: what a booking at the
// front desk needs while, say, a message of this one is on screen. False while this one holds its write lock.
inline bool writableAtOnce(const QString& databasePath)
{
    PlainSqlite other(databasePath);
    if (!other.run(QStringLiteral("BEGIN IMMEDIATE")).isEmpty()) return false;
    other.run(QStringLiteral("ROLLBACK"));
    return true;
}

} // namespace tbn::test
