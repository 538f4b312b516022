#include "DatabaseFaults.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

using tbn::Connection;
using tbn::DbError;
using tbn::test::BusyPointerLog;
using tbn::test::OtherWorkstation;

namespace {

class DatabaseFailures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.path() + "/data.mdb";
        tbn::CreateDatabaseFile(path, "CREATE TABLE t_Venues (VenueID INTEGER PRIMARY KEY, VenueText TEXT);"
                                      "INSERT INTO t_Venues VALUES (1, 'Saal');");
        conn.Open(path);
    }
    static QString venues(Connection& on)
    {
        tbn::Recordset rs;
        rs.Open("SELECT VenueText FROM t_Venues ORDER BY VenueID", on);
        QStringList values;
        for (; !rs.Eof(); rs.MoveNext())
            values << rs.Fields(0).Value().text();
        return values.join(',');
    }

    QTemporaryDir dir;
    QString path;
    Connection conn;
};

} // namespace

TEST_F(DatabaseFailures, TheOpenWaitsUnderTheBusyPointerWhileAnotherWorkstationCommits)
{
    OtherWorkstation other(path);
    other.run("BEGIN EXCLUSIVE"); // its commit under way: nobody reads the file meanwhile
    other.run("INSERT INTO t_Venues VALUES (2, 'Terrasse')");
    BusyPointerLog pointer;
    pointer.onShow = [&] { other.run("COMMIT"); };
    Connection starting;
    starting.Open(path);
    EXPECT_EQ(pointer.changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(venues(starting), "Saal,Terrasse");
}

TEST_F(DatabaseFailures, AStatementWaitsUnderTheBusyPointerUntilTheLockIsLetGo)
{
    OtherWorkstation other(path);
    other.run("BEGIN IMMEDIATE");
    other.run("INSERT INTO t_Venues VALUES (2, 'Terrasse')");
    BusyPointerLog pointer;
    pointer.onShow = [&] { other.run("COMMIT"); };
    conn.Execute("INSERT INTO t_Venues VALUES (3, 'Bar')");
    EXPECT_EQ(pointer.changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(venues(conn), "Saal,Terrasse,Bar");
}

TEST_F(DatabaseFailures, AChangeTheFileCannotTakeIsSaidInGerman)
{
    struct Case
    {
        const char* name;
        std::function<void(Connection&, OtherWorkstation&)> setUp;
        int code;
        QString text;
        std::vector<bool> pointer;
    };
    const std::vector<Case> cases = {
        {"held by another workstation past the wait",
         [](Connection&, OtherWorkstation& other) { other.run("BEGIN IMMEDIATE"); },
         SQLITE_BUSY,
         "Die Datenbank ist von einem anderen Arbeitsplatz gesperrt, auch nach der Wartezeit noch. Bitte versuchen "
         "Sie es gleich noch einmal.",
         {true, false}},
        {"read-only",
         [](Connection& c, OtherWorkstation&) { c.Execute("PRAGMA query_only=1"); },
         SQLITE_READONLY,
         "Die Datenbank ist schreibgeschützt: Die Datei, ihr Ordner oder der Datenträger nimmt keine Änderungen an.",
         {}},
        {"full",
         [](Connection& c, OtherWorkstation&) {
             tbn::Recordset rs;
             rs.Open("PRAGMA page_count", c);
             c.Execute("PRAGMA max_page_count=" + rs.Fields(0).Value().text());
         },
         SQLITE_FULL,
         "Der Datenträger der Datenbank ist voll: Es kann nichts mehr gespeichert werden.",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Connection session;
        session.CommandTimeout = 0; // the wait runs out at once
        session.Open(path);
        OtherWorkstation other(path);
        c.setUp(session, other);
        BusyPointerLog pointer;
        try {
            session.Execute("INSERT INTO t_Venues VALUES (2, zeroblob(100000))");
            ADD_FAILURE() << "the change was taken";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqliteCode(), c.code);
            EXPECT_EQ(e.description(), c.text);
        }
        EXPECT_EQ(pointer.changes, c.pointer);
    }
    EXPECT_EQ(venues(conn), "Saal");
}
