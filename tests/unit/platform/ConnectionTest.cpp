#include "platform/Connection.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

using tbn::Connection;
using tbn::DbError;
using tbn::Recordset;

namespace {

const char* kScript = R"(
CREATE TABLE t_Venues (VenueID INTEGER PRIMARY KEY AUTOINCREMENT, VenueText VARCHAR(50) COLLATE TABLINOR_NOCASE,
                       Active BOOLEAN DEFAULT 0);
CREATE TABLE t_Objects (ObjectID INTEGER PRIMARY KEY AUTOINCREMENT, VenueFX INTEGER,
                        ObjectText VARCHAR(50) COLLATE TABLINOR_NOCASE, Persons INTEGER);
CREATE TABLE t_Days (DayID INTEGER PRIMARY KEY AUTOINCREMENT, ClosedDate DATETIME,
                     Reason VARCHAR(50) COLLATE TABLINOR_NOCASE);
CREATE VIEW q_Objects AS SELECT t_Objects.*, t_Venues.VenueText FROM t_Objects INNER JOIN t_Venues
    ON t_Objects.VenueFX = t_Venues.VenueID;
INSERT INTO t_Venues VALUES (1, 'Saal', -1), (2, 'Terrasse', 0), (3, 'Müllerstube', -1);
INSERT INTO t_Objects VALUES (1, 1, 'Tisch 1', 4), (2, 1, 'Tisch 2', 6), (3, 2, 'Tisch 3', NULL), (4, 3, 'Bar', 2);
INSERT INTO t_Days VALUES (1, '2026-12-24 00:00:00', 'Heiligabend'), (2, '2026-12-31 18:30:00', 'Silvester'),
                          (3, '2025-05-01 00:00:00', 'Maifeiertag');
)";

class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        path = dir.path() + "/data.mdb";
        tbn::CreateDatabaseFile(path, QString::fromUtf8(kScript));
        conn.Open(path);
    }

    // The values of the first column of a query, joined by ",".
    QString column(const QString& sql) { return column(sql, conn); }
    static QString column(const QString& sql, Connection& on)
    {
        Recordset rs;
        rs.Open(sql, on);
        QStringList values;
        for (; !rs.Eof(); rs.MoveNext()) values << rs.Fields(0).Value().text();
        return values.join(',');
    }

    QTemporaryDir dir;
    QString path;
    Connection conn;
};

TEST_F(ConnectionTest, AMissingFileIsAnErrorAndIsNotCreated)
{
    Connection other;
    const QString missing = dir.path() + "/missing.mdb";
    EXPECT_THROW(other.Open(missing), DbError);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(other.State(), 0);
}

TEST_F(ConnectionTest, AFileThatIsNoDatabaseFailsAtOpen)
{
    QFile f(dir.path() + "/text.mdb");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("This is not a database, just text that is long enough to be looked at by the engine.");
    f.close();
    Connection other;
    EXPECT_THROW(other.Open(f.fileName()), DbError);
    EXPECT_EQ(other.State(), 0);
}

TEST_F(ConnectionTest, OpensTheFileWhateverTheLetterCaseOfItsName)
{
    Connection other;
    other.Open(dir.path() + "/DATA.MDB");
    EXPECT_EQ(other.State(), 1);
}

TEST_F(ConnectionTest, RunsOneStatementPerCall)
{
    EXPECT_THROW(conn.Execute("DELETE FROM t_Objects; DROP TABLE t_Venues"), DbError);
    EXPECT_EQ(column("SELECT Count(*) FROM t_Objects"), "4");
    EXPECT_EQ(column("SELECT Count(*) FROM t_Venues"), "3");
    conn.Execute("DELETE FROM t_Objects WHERE ObjectID=4;  ");
    EXPECT_EQ(column("SELECT Count(*) FROM t_Objects"), "3");
}

TEST_F(ConnectionTest, ErrorsCarryTheEngineMessageAndTheStatement)
{
    try {
        conn.Execute("SELECT * FROM t_Missing");
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains("t_Missing"));
        EXPECT_EQ(e.sql(), "SELECT * FROM t_Missing");
        EXPECT_NE(e.sqliteCode(), 0);
    }
}

TEST_F(ConnectionTest, DialectOfTheProgramsQueries)
{
    // Dates written with CDate in the regional form, also compared with a time of day.
    EXPECT_EQ(column("SELECT Reason FROM t_Days WHERE ClosedDate=CDate('24.12.2026')"), "Heiligabend");
    EXPECT_EQ(column("SELECT Reason FROM t_Days WHERE ClosedDate>=CDate('31.12.2026 18:00:00') AND "
                     "ClosedDate<CDate('31.12.2026 19:00')"),
              "Silvester");
    EXPECT_EQ(column("SELECT Reason FROM t_Days WHERE Month(ClosedDate)=Month(CDate('1.5.2030')) AND "
                     "Day(ClosedDate)=Day(CDate('1.5.2030'))"),
              "Maifeiertag");
    EXPECT_THROW(column("SELECT * FROM t_Days WHERE ClosedDate=CDate('kein Datum')"), DbError);
    // Letter case never counts, for every letter.
    EXPECT_EQ(column("SELECT VenueText FROM t_Venues WHERE VenueText LIKE 'mü%'"), QString::fromUtf8("Müllerstube"));
    // A pattern that changes from row to row is read anew for each row.
    EXPECT_EQ(column("SELECT VenueText FROM t_Venues WHERE 'SAAL und TERRASSE' LIKE '%' || VenueText || '%' "
                     "ORDER BY VenueText"),
              QString::fromUtf8("Saal,Terrasse"));
    EXPECT_EQ(column("SELECT VenueText FROM t_Venues WHERE VenueText = 'MÜLLERSTUBE'"), QString::fromUtf8("Müllerstube"));
    EXPECT_EQ(column("SELECT VenueText FROM t_Venues ORDER BY VenueText"), QString::fromUtf8("Müllerstube,Saal,Terrasse"));
    // TOP, flags, Is Null, IN, joins, grouping, views.
    EXPECT_EQ(column("SELECT TOP 1 VenueText FROM t_Venues WHERE Active<>0 ORDER BY VenueID DESC"),
              QString::fromUtf8("Müllerstube"));
    EXPECT_EQ(column("SELECT VenueID FROM t_Venues WHERE Active=True"), "1,3");
    EXPECT_EQ(column("SELECT VenueID FROM t_Venues WHERE NOT Active=0"), "1,3");
    EXPECT_EQ(column("SELECT ObjectID FROM t_Objects WHERE Persons Is Null"), "3");
    EXPECT_EQ(column("SELECT ObjectText FROM t_Objects WHERE ObjectID IN (2,4) ORDER BY ObjectID"), "Tisch 2,Bar");
    EXPECT_EQ(column("SELECT t_Venues.VenueText FROM t_Venues INNER JOIN t_Objects ON t_Venues.VenueID = "
                     "t_Objects.VenueFX WHERE t_Objects.ObjectID IN (1,2,4) GROUP BY t_Venues.VenueText"),
              QString::fromUtf8("Müllerstube,Saal"));
    EXPECT_EQ(column("SELECT Sum(Persons) AS myCount FROM t_Objects WHERE VenueFX=1"), "10");
    EXPECT_EQ(column("SELECT VenueText FROM q_Objects WHERE ObjectID=4"), QString::fromUtf8("Müllerstube"));
}

TEST_F(ConnectionTest, AnAggregateOverNoRowsGivesOneRowWithNull)
{
    Recordset rs;
    rs.Open("SELECT Max(ObjectID) AS NewID, Sum(Persons) AS S, Count(*) AS C FROM t_Objects WHERE ObjectID=99", conn);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_TRUE(rs["NewID"].Value().isNull());
    EXPECT_TRUE(rs["S"].Value().isNull());
    EXPECT_EQ(rs["C"].Value().toLong(), 0);
}

TEST_F(ConnectionTest, TransactionsRollBackUnlessCommitted)
{
    {
        tbn::Transaction t(conn);
        conn.Execute("DELETE FROM t_Objects");
    }
    EXPECT_EQ(column("SELECT Count(*) FROM t_Objects"), "4");
    {
        tbn::Transaction outer(conn);
        conn.Execute("DELETE FROM t_Objects WHERE ObjectID=1");
        {
            tbn::Transaction inner(conn);
            conn.Execute("DELETE FROM t_Objects WHERE ObjectID=2");
        }
        outer.commit();
    }
    EXPECT_EQ(column("SELECT ObjectID FROM t_Objects"), "2,3,4");
    EXPECT_EQ(conn.transactionLevel(), 0);
}

// A full disk (here the file's page limit) or an I/O error ends SQLite's transaction by itself, or undoes the
// failed statement alone; a trigger may end it too. Either way the transaction is over: nothing of it runs on, in
// autocommit or otherwise, and it cannot be committed, however deep its guards are nested.
TEST_F(ConnectionTest, ATransactionThatAFullDiskEndedFailsUntilItsOutermostGuardEnds)
{
    conn.Execute("CREATE TABLE t_Big (Data BLOB)");
    conn.Execute("PRAGMA max_page_count=" + column("PRAGMA page_count"));
    conn.Execute("CREATE TEMP TRIGGER t_Ends AFTER DELETE ON t_Days BEGIN SELECT RAISE(ROLLBACK, 'Abbruch'); END");
    const struct
    {
        const char* what;
        int depth; // guards open when the statement fails
        const char* statement;
        int code; // the error of the statement and of all that follows it
    } cases[] = {
        {"one row too big: SQLite rolls everything back", 1, "INSERT INTO t_Big VALUES (zeroblob(100000))",
         SQLITE_FULL},
        {"one row too big inside a savepoint", 2, "INSERT INTO t_Big VALUES (zeroblob(100000))", SQLITE_FULL},
        {"rows too big: SQLite undoes the statement alone", 1,
         "INSERT INTO t_Big SELECT zeroblob(100000) FROM t_Objects", SQLITE_FULL},
        {"rows too big two savepoints deep", 3, "INSERT INTO t_Big SELECT zeroblob(100000) FROM t_Objects",
         SQLITE_FULL},
        {"a trigger rolls everything back", 2, "DELETE FROM t_Days WHERE DayID=1", SQLITE_CONSTRAINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::vector<std::unique_ptr<tbn::Transaction>> guards;
            guards.push_back(std::make_unique<tbn::Transaction>(conn));
            conn.Execute("DELETE FROM t_Objects WHERE ObjectID=1");
            while (static_cast<int>(guards.size()) < c.depth)
                guards.push_back(std::make_unique<tbn::Transaction>(conn));
            try {
                conn.Execute(c.statement);
                ADD_FAILURE() << "the statement fitted";
            } catch (const DbError& e) {
                EXPECT_EQ(e.sqliteCode() & 0xff, c.code);
            }
            // the statements after it, a nested guard and every commit fail with the disk's error
            try {
                conn.Execute("DELETE FROM t_Objects WHERE ObjectID=2");
                ADD_FAILURE() << "a statement ran after the failure";
            } catch (const DbError& e) {
                EXPECT_EQ(e.sqliteCode() & 0xff, c.code);
                EXPECT_EQ(e.sql(), "DELETE FROM t_Objects WHERE ObjectID=2");
            }
            EXPECT_THROW(Recordset().Open("SELECT * FROM t_Objects", conn), DbError);
            EXPECT_THROW(tbn::Transaction nested(conn), DbError);
            EXPECT_EQ(conn.transactionLevel(), c.depth);
            while (!guards.empty()) {
                EXPECT_THROW(guards.back()->commit(), DbError);
                guards.pop_back(); // rolls back quietly
                EXPECT_EQ(conn.transactionLevel(), static_cast<int>(guards.size()));
            }
        }
        EXPECT_EQ(column("SELECT ObjectID FROM t_Objects"), "1,2,3,4");
        EXPECT_EQ(column("SELECT Count(*) FROM t_Big"), "0");
        EXPECT_EQ(column("SELECT DayID FROM t_Days"), "1,2,3");
    }
    // the next transaction runs as ever
    {
        tbn::Transaction t(conn);
        conn.Execute("DELETE FROM t_Objects WHERE ObjectID=3");
        t.commit();
    }
    EXPECT_EQ(column("SELECT ObjectID FROM t_Objects"), "1,2,4");
}

TEST_F(ConnectionTest, CompactionWritesANewFileAndLeavesTheSourceAlone)
{
    conn.Execute("DELETE FROM t_Objects WHERE ObjectID=3");
    const QString target = dir.path() + "/data_tmp.mdb";
    tbn::CompactDatabaseFile(path, target);
    Connection copy;
    copy.Open(target);
    Recordset rs;
    rs.Open("SELECT ObjectID FROM t_Objects ORDER BY ObjectID", copy);
    EXPECT_EQ(rs.RecordCount(), 3);
    // A destination that exists is refused and left as it is.
    EXPECT_THROW(tbn::CompactDatabaseFile(path, target), DbError);
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_THROW(tbn::CompactDatabaseFile(dir.path() + "/missing.mdb", dir.path() + "/out.mdb"), DbError);
    EXPECT_FALSE(QFile::exists(dir.path() + "/out.mdb"));
}

TEST_F(ConnectionTest, TheFileIsLockedExclusivelyOnlyWhileNoOtherConnectionHasItOpen)
{
    Connection other; // another copy of the program
    other.Open(path);
    EXPECT_FALSE(conn.lockFileExclusively());
    EXPECT_FALSE(other.lockFileExclusively());
    other.Close();
    EXPECT_TRUE(conn.lockFileExclusively());
    EXPECT_EQ(conn.fileName(), QFileInfo(path).canonicalFilePath());

    // while the file is locked exclusively (a compaction), another connection waits for it and then gives up
    other.CommandTimeout = 0;
    try {
        other.Open(path);
        ADD_FAILURE() << "opened during the exclusive lock";
    } catch (const DbError& e) {
        EXPECT_EQ(e.sqliteCode(), SQLITE_BUSY);
    }
    EXPECT_EQ(other.State(), 0);
    conn.Close();
    EXPECT_EQ(conn.fileName(), "");
    other.Open(path);
    EXPECT_EQ(column("SELECT VenueID FROM t_Venues", other), "1,2,3");
}

TEST_F(ConnectionTest, CreatingADatabaseNeverOverwritesAFile)
{
    EXPECT_THROW(tbn::CreateDatabaseFile(path, "CREATE TABLE x (a INTEGER);"), DbError);
    EXPECT_EQ(column("SELECT Count(*) FROM t_Venues"), "3");
    EXPECT_THROW(tbn::CreateDatabaseFile(dir.path() + "/bad.mdb", "CREATE TABLE ("), DbError);
    EXPECT_FALSE(QFile::exists(dir.path() + "/bad.mdb"));
}

} // namespace

TEST_F(ConnectionTest, ALoopsStatementStaysCachedWhenManyOthersWereUsedBefore)
{
    // Many statements used once, as a long run of the program leaves them.
    for (int i = 0; i < 100; ++i) {
        const QString sql = QString("SELECT %1 FROM t_Venues").arg(i);
        conn.prepare(sql, sql).run();
    }
    const QString insert = "INSERT INTO t_Days (Reason) VALUES (?)";
    for (int i = 0; i < 3; ++i) {
        tbn::Statement st = conn.prepare(insert, insert);
        // the statement of the second and third pass is the one the first pass ran
        EXPECT_EQ(sqlite3_stmt_status(st.get(), SQLITE_STMTSTATUS_RUN, 0), i) << "pass " << i;
        st.bind(1, tbn::Variant("x"));
        st.run();
    }
}
