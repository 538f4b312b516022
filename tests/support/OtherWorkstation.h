#pragma once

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

} // namespace tbn::test
