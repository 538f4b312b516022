#include "platform/Connection.h"
#include "platform/Errors.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using tbn::Recordset;
using tbn::Variant;
namespace ft = tbn::fieldtype;

namespace {

const char* kScript = R"(
CREATE TABLE t_Clients (ClientID INTEGER PRIMARY KEY AUTOINCREMENT, LastName VARCHAR(50) COLLATE TABLINOR_NOCASE,
    Comments VARCHAR(255) COLLATE TABLINOR_NOCASE, Notes LONGTEXT, GroupFX INTEGER, Active BOOLEAN DEFAULT 0,
    Created DATETIME, Rate DOUBLE, Price CURRENCY, Big BIGINT, Small BYTE);
CREATE TABLE t_Sorted (ID INTEGER PRIMARY KEY AUTOINCREMENT, Sort INTEGER);
INSERT INTO t_Clients (ClientID, LastName, GroupFX, Active, Created, Rate) VALUES
    (1, 'Adler', 1, -1, '2026-12-24 18:30:00', 1.5), (2, 'O''Neil', 2, 0, '2026-01-02 00:00:00', NULL),
    (3, 'Müller', 1, 1, NULL, 2), (4, 'muster', NULL, 0, NULL, NULL);
INSERT INTO t_Sorted (ID, Sort) VALUES (7, 5), (3, 10), (9, 10), (1, 30);
)";

class RecordsetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tbn::CreateDatabaseFile(dir.path() + "/data.mdb", QString::fromUtf8(kScript));
        conn.Open(dir.path() + "/data.mdb");
    }
    Recordset open(const QString& sql)
    {
        Recordset rs;
        rs.Open(sql, conn);
        return rs;
    }
    int errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const tbn::Error& e) {
            return e.number();
        }
        return 0;
    }

    QTemporaryDir dir;
    tbn::Connection conn;
};

TEST_F(RecordsetTest, KeysetCursor)
{
    Recordset rs = open("SELECT * FROM t_Clients ORDER BY ClientID");
    EXPECT_EQ(rs.State(), 1);
    EXPECT_EQ(rs.Source(), "SELECT * FROM t_Clients ORDER BY ClientID");
    EXPECT_EQ(rs.RecordCount(), 4);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_FALSE(rs.Bof());
    rs.MoveLast();
    EXPECT_EQ(rs["ClientID"].Value().toLong(), 4);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), Recordset::PosEOF);
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), tbn::err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs["LastName"].Value(); }), tbn::err::NoCurrentRecord);
    rs.Move(-2);
    EXPECT_EQ(rs.AbsolutePosition(), 3);
    rs.Move(-10);
    EXPECT_TRUE(rs.Bof());
    rs.SetAbsolutePosition(2);
    EXPECT_EQ(rs["LastName"].Value().text(), "O'Neil");
    EXPECT_EQ(rs.valueAt(2, rs.fieldIndex("LastName")).text(), QString::fromUtf8("Müller"));

    Recordset empty = open("SELECT * FROM t_Clients WHERE ClientID=0");
    EXPECT_TRUE(empty.Eof());
    EXPECT_TRUE(empty.Bof());
    EXPECT_EQ(empty.RecordCount(), 0);
    rs.Close();
    EXPECT_EQ(rs.State(), 0);
    EXPECT_EQ(errorOf([&] { rs.RecordCount(); }), tbn::err::ObjectClosed);
}

TEST_F(RecordsetTest, FieldTypesComeFromTheDeclaredColumnTypes)
{
    Recordset rs = open("SELECT * FROM t_Clients");
    const struct
    {
        const char* name;
        int type;
    } expected[] = {{"ClientID", ft::Integer}, {"LastName", ft::Text}, {"Notes", ft::Memo},   {"Active", ft::Boolean},
                    {"Created", ft::Date},     {"Rate", ft::Double},   {"Price", ft::Currency}, {"Big", ft::BigInt},
                    {"Small", ft::Byte}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(rs.Fields(QString::fromLatin1(e.name)).Type(), e.type);
    }
    EXPECT_EQ(rs.FieldCount(), 11);
    EXPECT_EQ(rs.Fields(0).Name(), "ClientID");
    // Values come typed: flags as True (-1) and False, dates as dates.
    EXPECT_EQ(rs["Active"].Value().type(), Variant::Type::Boolean);
    EXPECT_EQ(rs["Active"].Value().longValue(), -1);
    EXPECT_EQ(rs["Created"].Value().toString(), "24.12.2026 18:30:00");
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_EQ(rs["Active"].Value().longValue(), -1); // a stored 1 is on as well
    EXPECT_TRUE(rs["Created"].Value().isNull());
    EXPECT_EQ(rs["clientid"].index(), 0);
}

TEST_F(RecordsetTest, FindComparesTypedValuesInMemory)
{
    Recordset rs = open("SELECT * FROM t_Clients ORDER BY ClientID");
    rs.Find("LastName='O'Neil'");
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs["ClientID"].Value().toLong(), 2);
    rs.Find("LastName Like 'MÜ%'", 1); // from the row after the current one
    EXPECT_EQ(rs["ClientID"].Value().toLong(), 3);
    rs.Find("LastName Like 'mus%'");
    EXPECT_EQ(rs["ClientID"].Value().toLong(), 4);
    rs.Find("ClientID=1", 0, Recordset::SearchForward, 1);
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    rs.Find("GroupFX=2");
    EXPECT_EQ(rs["ClientID"].Value().toLong(), 2);
    rs.MoveLast();
    rs.Find("GroupFX = 1", 0, Recordset::SearchBackward);
    EXPECT_EQ(rs["ClientID"].Value().toLong(), 3);
    rs.Find("Created=#24.12.2026 18:30:00#", 0, Recordset::SearchForward, 1);
    EXPECT_EQ(rs["ClientID"].Value().toLong(), 1);
    rs.Find("LastName='Nobody' OR 1=1");
    EXPECT_TRUE(rs.Eof());
    rs.MoveFirst();
    rs.Find("LastName='x'", 0, Recordset::SearchBackward);
    EXPECT_TRUE(rs.Bof());
    EXPECT_EQ(errorOf([&] { rs.Find("Missing=1"); }), tbn::err::ItemNotFound);
    EXPECT_NE(errorOf([&] { rs.Find("LastName"); }), 0);
}

TEST_F(RecordsetTest, AddNewAndUpdateWriteBoundValues)
{
    Recordset rs = open("SELECT * FROM t_Clients WHERE ClientID=0");
    ASSERT_TRUE(rs.Updatable());
    rs.AddNew();
    rs["LastName"] = QString::fromUtf8("Robert'); DROP TABLE t_Clients; --");
    rs["Active"] = true;
    rs["Created"] = "24.12.2026";
    rs["Rate"] = "2,5";
    rs["GroupFX"] = 2.5;
    rs.Update();
    // The database gives the key; the row is the current one; unassigned columns keep their defaults.
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["ClientID"].Value().toLong(), 5);
    EXPECT_EQ(rs["GroupFX"].Value().toLong(), 2);
    EXPECT_TRUE(rs["Comments"].Value().isNull());

    Recordset check = open("SELECT * FROM t_Clients WHERE ClientID=5");
    ASSERT_EQ(check.RecordCount(), 1);
    EXPECT_EQ(check["LastName"].Value().text(), "Robert'); DROP TABLE t_Clients; --");
    EXPECT_EQ(check["Active"].Value().longValue(), -1);
    EXPECT_EQ(check["Created"].Value().toDate(), tbn::oledate::fromDate(2026, 12, 24));
    EXPECT_EQ(check["Rate"].Value().toDouble(), 2.5);
    EXPECT_EQ(check["GroupFX"].Value().toLong(), 2);

    // An explicit key is taken as it is.
    rs.AddNew();
    rs["ClientID"] = 41;
    rs["LastName"] = "Zander";
    rs.Update();
    EXPECT_EQ(open("SELECT LastName FROM t_Clients WHERE ClientID=41")["LastName"].Value().text(), "Zander");
}

TEST_F(RecordsetTest, AnAssignmentTheColumnCannotTakeFailsAndChangesNothing)
{
    Recordset rs = open("SELECT * FROM t_Clients WHERE ClientID=1");
    EXPECT_EQ(errorOf([&] { rs["Created"] = ""; }), tbn::err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { rs["GroupFX"] = "abc"; }), tbn::err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { rs["Active"] = ""; }), tbn::err::TypeMismatch);
    EXPECT_EQ(errorOf([&] { rs["Small"] = 300; }), tbn::err::Overflow);
    EXPECT_EQ(rs.EditMode(), Recordset::EditNone);
    rs["Active"] = "0";
    rs["Comments"] = Variant::null();
    EXPECT_EQ(rs.EditMode(), Recordset::EditInProgress);
    EXPECT_FALSE(rs["Active"].Value().toBool()); // the assigned value shows before Update
    rs.Update();
    Recordset check = open("SELECT * FROM t_Clients WHERE ClientID=1");
    EXPECT_FALSE(check["Active"].Value().toBool());
    EXPECT_EQ(check["Created"].Value().toString(), "24.12.2026 18:30:00");
}

TEST_F(RecordsetTest, ADatePastTheYear9999IsNeverWritten)
{
    // Stored dates order as their texts do, which a five-digit year would break.
    const double lastSecond = tbn::oledate::fromDate(9999, 12, 31) + tbn::oledate::timeValue(23, 59, 59);
    const Variant past = Variant::fromDate(tbn::oledate::fromDate(10000, 1, 1) + tbn::oledate::timeValue(1, 0, 0));
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"an assignment to a date column",
         [&] {
             Recordset rs = open("SELECT * FROM t_Clients WHERE ClientID=0");
             rs.AddNew();
             rs["LastName"] = "Zander";
             rs["Created"] = past;
             rs.Update();
         }},
        {"a bound value",
         [&] {
             const QString sql = "INSERT INTO t_Clients (LastName, Created) VALUES ('Zander', ?)";
             tbn::Statement st = conn.prepare(sql, sql);
             st.bind(1, past);
             st.run();
         }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        EXPECT_EQ(errorOf(write), tbn::err::Overflow);
        EXPECT_EQ(open("SELECT * FROM t_Clients").RecordCount(), 4);
    }
    Recordset rs = open("SELECT * FROM t_Clients WHERE ClientID=1");
    rs["Created"] = Variant::fromDate(lastSecond);
    rs.Update();
    EXPECT_EQ(open("SELECT * FROM t_Clients WHERE ClientID=1")["Created"].Value().toDate(), lastSecond);
}

TEST_F(RecordsetTest, UpdatingRowsOfASelectedColumnInOrder)
{
    Recordset rs = open("SELECT Sort FROM t_Sorted ORDER BY Sort, ID");
    int n = 10;
    while (!rs.Eof()) {
        rs["Sort"] = n;
        rs.Update();
        n += 10;
        rs.MoveNext();
    }
    Recordset check = open("SELECT ID, Sort FROM t_Sorted ORDER BY Sort");
    QStringList got;
    for (; !check.Eof(); check.MoveNext())
        got << check["ID"].Value().text() + "=" + check["Sort"].Value().text();
    EXPECT_EQ(got.join(','), "7=10,3=20,9=30,1=40");
}

TEST_F(RecordsetTest, MovingOnCommitsAPendingEditAndCancelDropsIt)
{
    Recordset rs = open("SELECT * FROM t_Clients ORDER BY ClientID");
    rs["LastName"] = "Adler-Neu";
    rs.MoveNext();
    rs["LastName"] = "verworfen";
    rs.CancelUpdate();
    EXPECT_EQ(open("SELECT LastName FROM t_Clients WHERE ClientID=1")["LastName"].Value().text(), "Adler-Neu");
    EXPECT_EQ(open("SELECT LastName FROM t_Clients WHERE ClientID=2")["LastName"].Value().text(), "O'Neil");
}

TEST_F(RecordsetTest, RecordsetsOverJoinsGroupsAndExpressionsAreReadOnly)
{
    for (const char* sql : {"SELECT a.ClientID FROM t_Clients a INNER JOIN t_Sorted b ON a.ClientID=b.ID",
                            "SELECT GroupFX FROM t_Clients GROUP BY GroupFX", "SELECT Max(ClientID) AS M FROM t_Clients",
                            "SELECT ClientID, LastName || '!' AS X FROM t_Clients"}) {
        SCOPED_TRACE(sql);
        Recordset rs = open(QString::fromLatin1(sql));
        EXPECT_FALSE(rs.Updatable());
        EXPECT_EQ(errorOf([&] { rs.AddNew(); }), tbn::err::NotUpdatable);
    }
}

TEST_F(RecordsetTest, AStatementWithoutRowsRunsAndLeavesTheRecordsetClosed)
{
    Recordset rs = open("DELETE FROM t_Clients WHERE ClientID=4");
    EXPECT_EQ(rs.State(), 0);
    EXPECT_EQ(open("SELECT Count(*) AS C FROM t_Clients")["C"].Value().toLong(), 3);
}

} // namespace
