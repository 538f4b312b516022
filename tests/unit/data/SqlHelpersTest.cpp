#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "core/Globals.h"
#include "data/SqlHelpers.h"
#include "language/Language.h"

#include <gtest/gtest.h>

using namespace tbn;

namespace {

class SqlHelpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDialogText(30, "Fehler");
        for (const char* sql : {
                 "INSERT INTO tbl_Clients (ClientID, LastName, Firm) VALUES (1, 'Adler', 'ab Bau')",
                 "INSERT INTO tbl_Clients (ClientID, LastName, Firm) VALUES (2, 'Berg', 'cd Holz')",
                 "INSERT INTO tbl_Clients (ClientID, LastName, Firm) VALUES (3, 'O''Neil', 'ab cd GmbH')",
                 "INSERT INTO tbl_Clients (ClientID, LastName, Firm) VALUES (41, 'Zorn', 'xy')",
             })
            globals().DBConnection.Execute(QString::fromLatin1(sql));
    }
    static QString ids(Recordset& rs)
    {
        QStringList out;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs["ClientID"].Value().text();
        return out.join(',');
    }
    test::TempProgramFolder folder;
};

TEST_F(SqlHelpers, OpenRecordsetGivesAClosedRecordsetOnFailure)
{
    Recordset rs = OpenRecordset("SELECT * FROM tbl_Missing");
    EXPECT_EQ(rs.State(), 0);
    EXPECT_EQ(OpenRecordset("SELECT * FROM tbl_Clients").RecordCount(), 4);
}

TEST(BuildSearchCondition, ComposesOneTermPerWord)
{
    const struct
    {
        const char* expr;
        const char* text;
        const char* wildcard;
        const char* expected;
    } cases[] = {
        {"Firm like", "ab cd", "%", "( Firm like '%ab%' @@AND@@ Firm like '%cd%')"},
        {"Firm like", "  ab  ", "%", "( Firm like '%ab%')"},
        {"Firm like", "", "%", ""},
        {"Firm like", "   ", "%", ""},
        {"Firm like", "a\\b c", "%", "(Firm like '%a\\b c%')"},
        {"Firm like", "ab  cd", "%", "( Firm like '%ab%' @@AND@@ Firm like '%%' @@AND@@ Firm like '%cd%')"},
        {"ListPersons=", "4", "", "( ListPersons= '4')"},
        // a quote in a word is doubled and cannot end the literal
        {"LastName like", "O'Neil", "%", "( LastName like '%O''Neil%')"},
        {"LastName like", "x' OR '1'='1", "%", "( LastName like '%x''%' @@AND@@ LastName like '%OR%' @@AND@@ "
                                                "LastName like '%''1''=''1%')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(BuildSearchCondition(c.expr, QString::fromUtf8(c.text), "@@AND@@", c.wildcard),
                  QString::fromUtf8(c.expected));
    }
}

TEST_F(SqlHelpers, SearchRetriesWithOrWhenAndFindsNothing)
{
    const QString base = "SELECT * FROM tbl_Clients WHERE ";
    auto rs = OpenRecordsetAndOr(base + BuildSearchCondition("Firm like", "ab cd", "@@AND@@", "%") + " ORDER BY ClientID", "");
    ASSERT_TRUE(rs);
    EXPECT_EQ(ids(*rs), "3"); // all words in one field
    rs = OpenRecordsetAndOr(base + BuildSearchCondition("Firm like", "bau holz", "@@AND@@", "%") + " ORDER BY ClientID",
                            "");
    ASSERT_TRUE(rs);
    EXPECT_EQ(ids(*rs), "1,2"); // any word
    rs = OpenRecordsetAndOr(base + BuildSearchCondition("LastName like", "o'neil", "@@AND@@", "%"), "");
    ASSERT_TRUE(rs);
    EXPECT_EQ(ids(*rs), "3");
    rs = OpenRecordsetAndOr("SELECT Max(ClientID) AS M FROM tbl_Clients WHERE ClientID>100 @@and@@ ClientID<5", "M");
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->Source().contains(" OR "));
    EXPECT_FALSE(OpenRecordsetAndOr("SELECT * FROM tbl_Missing WHERE a=1 @@AND@@ b=2", ""));
    EXPECT_FALSE(OpenRecordsetAndOr("SELECT * FROM tbl_Clients WHERE a=1 @@AND@@ b=2", "Missing"));
    rs = OpenRecordsetAndOr("SELECT * FROM tbl_Clients", "");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 4);
}

TEST_F(SqlHelpers, ExecuteSqlShowsTheError)
{
    test::FakeMessages messages;
    messages.expect(test::FakeMessages::Error);
    ExecuteSQL("DELETE FROM tbl_Missing");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Fehler");
    EXPECT_TRUE(messages.shown()[0].message.contains("tbl_Missing"));
    ExecuteSQL("DELETE FROM tbl_Clients WHERE ClientID=2");
    EXPECT_EQ(GetRecordCount("tbl_Clients"), 3);
}

TEST_F(SqlHelpers, GetNewIdNeverGivesOutTheKeyOfADeletedRow)
{
    EXPECT_EQ(GetNewID("tbl_Groups", "GroupID"), 1);
    EXPECT_EQ(GetNewID("tbl_Clients", "ClientID"), 42);
    ExecuteSQL("DELETE FROM tbl_Clients WHERE ClientID=41");
    EXPECT_EQ(GetNewID("tbl_Clients", "ClientID"), 42);
    ExecuteSQL("DELETE FROM tbl_Clients");
    EXPECT_EQ(GetNewID("tbl_Clients", "ClientID"), 42);
}

TEST_F(SqlHelpers, CountsAndSortValues)
{
    EXPECT_EQ(GetRecordCount("tbl_Clients"), 4);
    EXPECT_EQ(GetRecordCount("tbl_Missing"), 0);
    EXPECT_EQ(CountActiveVenues(), 0);
    for (const char* sql : {"INSERT INTO tbl_Venues (VenueID, Active, Sort) VALUES (7, -1, 5)",
                            "INSERT INTO tbl_Venues (VenueID, Active, Sort) VALUES (3, 0, 10)",
                            "INSERT INTO tbl_Venues (VenueID, Active, Sort) VALUES (9, 1, 10)",
                            "INSERT INTO tbl_Venues (VenueID, Active, Sort) VALUES (1, -1, 30)"})
        ExecuteSQL(QString::fromLatin1(sql));
    EXPECT_EQ(CountActiveVenues(), 3);
    RenumberVenueSort();
    EXPECT_EQ(GetVenueSort(7), 10);
    EXPECT_EQ(GetVenueSort(3), 20);
    EXPECT_EQ(GetVenueSort(9), 30);
    EXPECT_EQ(GetVenueSort(1), 40);
    EXPECT_EQ(GetVenueSort(99), 0);

    for (const char* sql : {"INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, Sort) VALUES (1, 7, 30)",
                            "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, Sort) VALUES (2, 7, 30)",
                            "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, Sort) VALUES (3, 7, 1)",
                            "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, Sort) VALUES (4, 8, 99)"})
        ExecuteSQL(QString::fromLatin1(sql));
    RenumberVenueObjectSort(7);
    EXPECT_EQ(GetVenueObjectSort(3), 10);
    EXPECT_EQ(GetVenueObjectSort(1), 20);
    EXPECT_EQ(GetVenueObjectSort(2), 30);
    EXPECT_EQ(GetVenueObjectSort(4), 99);
}

} // namespace
