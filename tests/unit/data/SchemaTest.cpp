#include "PlainSqlite.h"
#include "QueryRows.h"
#include "TempProgramFolder.h"
#include "core/Globals.h"
#include "data/SqlHelpers.h"

#include <gtest/gtest.h>

using namespace tbn;
namespace ft = tbn::fieldtype;

namespace {

QString columnsOf(const QString& table)
{
    Recordset rs = OpenRecordset("SELECT * FROM " + table);
    QStringList names;
    for (int i = 0; i < rs.FieldCount(); ++i) names << rs.Fields(i).Name();
    return names.join(',');
}

TEST(Schema, TablesKeepTheirColumnOrder)
{
    test::TempProgramFolder folder;
    const struct
    {
        const char* table;
        const char* columns;
    } tables[] = {
        {"tbl_Venues", "VenueID,VenueText,Active,Sort,Created,MutDate,MutUser"},
        {"tbl_VenueObjects", "VenueObjectID,VenueFX,ObjectText,ObjectTypeFX,Persons,Sort,Created,MutDate,MutUser"},
        {"tbl_Clients", "ClientID,SalutationFX,GroupFX,LastName,FirstName,Firm,Address,ZIP,City,Country,Phone,Mobile,"
                        "Fax,Email,Comments,ClientNo,Created,MutDate,MutUser"},
        {"tbl_Groups", "GroupID,GroupName,Comments,Created,MutDate,MutUser"},
        {"tbl_ClientsPrefs", "ClientPrefID,ClientFX,PrefFX"},
        {"tbl_Prefs", "PrefID,PrefText"},
        {"tbl_Users", "UserID,SalutationFX,LastName,FirstName,Address,ZIP,City,Phone,Mobile,Email,Login,Password,"
                      "Comments,UserTypeFX,Created,MutDate,MutUser"},
        {"tbl_Settings", "SettingsID,Company,SignPerson,JobDescription,City,DurationFX,TimegridFX,ResvAutoDeleteFX,"
                         "UseUserManagement,UseFullscreen,ToolTips,Sounds,HideWizard,LanguageFile,Created,MutDate,"
                         "MutUser"},
        {"tbl_TimeFilters", "TimeFilterID,TimeFrom,TimeTo"},
        {"tbl_OpenHours", "OpenHourID,Time1,Time2,Time3,Time4,DayClosed"},
        {"tbl_ClosedDays", "ClosedDayID,DayName,ClosedDate,Yearly,Created,MutDate,MutUser"},
        {"tbl_Reservations", "ReservationID,Active,BeginDate,EndDate,ClientFX,Persons,State,Recurrency,Repetitions,"
                             "RepParentID,RepModified,ListDate,ListClient,LastName,ListPersons,ObjectsCount,"
                             "ListReserved,ReservedLetter,ListRepeats,ListState,Prefs,Created,MutDate,MutUser"},
        {"tbl_ResvObjects", "ResvObjectID,ReservationFX,VenueObjectFX"},
        {"tbl_ObjectTypes", "ObjectTypeID,ObjectType"},
        {"tbl_Salutations", "SalutationID,Salutation,LetterSalutation"},
        {"tbl_UserTypes", "UserTypeID,UserType"},
        {"tbl_TimeGrids", "TimegridID,TimegridText,Minutes"},
        {"tbl_ResvAutoDelete", "ResvAutoDeleteID,DeleteText,Days"},
        {"tbl_Intervals", "IntervalID,IntervalText"},
        {"tbl_States", "StateID,StateText"},
        {"tbl_Durations", "DurationID,DurationText,Minutes"},
        {"tbl_Languages", "LanguageID,LanguageName"},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        EXPECT_EQ(columnsOf(t.table), t.columns);
    }
}

TEST(Schema, ColumnKindsGiveTheFieldTypes)
{
    test::TempProgramFolder folder;
    Recordset rs = OpenRecordset("SELECT * FROM tbl_Reservations");
    const struct
    {
        const char* column;
        int type;
    } columns[] = {{"ReservationID", ft::Integer}, {"Active", ft::Boolean},   {"BeginDate", ft::Date},
                   {"EndDate", ft::Date},          {"Persons", ft::Integer},  {"RepModified", ft::Boolean},
                   {"ListDate", ft::Text},         {"ListRepeats", ft::Text}, {"MutUser", ft::Text}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(rs.Fields(QString::fromLatin1(c.column)).Type(), c.type);
    }
    Recordset users = OpenRecordset("SELECT * FROM tbl_TimeFilters");
    EXPECT_EQ(users["TimeFrom"].Type(), ft::Date);
}

TEST(Schema, DeliveredRows)
{
    test::TempProgramFolder folder;
    Recordset s = OpenRecordset("SELECT * FROM tbl_Settings");
    ASSERT_EQ(s.RecordCount(), 1);
    EXPECT_EQ(s["SettingsID"].Value().toLong(), 1);
    EXPECT_EQ(s["DurationFX"].Value().toLong(), 1);
    EXPECT_FALSE(s["UseUserManagement"].Value().toBool());
    EXPECT_FALSE(s["UseFullscreen"].Value().toBool());
    EXPECT_TRUE(s["ToolTips"].Value().toBool());
    EXPECT_TRUE(s["Sounds"].Value().toBool());
    EXPECT_EQ(s["LanguageFile"].Value().text(), "Deutsch");
    Recordset prefs = OpenRecordset("SELECT * FROM tbl_Prefs ORDER BY PrefID");
    ASSERT_EQ(prefs.RecordCount(), 8);
    prefs.MoveLast();
    EXPECT_EQ(prefs["PrefID"].Value().toLong(), 8);
    Recordset presets = OpenRecordset("SELECT * FROM tbl_TimeFilters ORDER BY TimeFilterID");
    ASSERT_EQ(presets.RecordCount(), 3);
    for (; !presets.Eof(); presets.MoveNext()) {
        // times of day alone, from before to after
        EXPECT_LT(presets["TimeFrom"].Value().toDate(), presets["TimeTo"].Value().toDate());
        EXPECT_LT(presets["TimeTo"].Value().toDate(), 1.0);
    }
}

// Adds customers through the program's connection, keyed 1, 2, 3 ... in the order given.
void addCustomers(const QStringList& lastNames)
{
    int id = 0;
    for (const QString& name : lastNames) {
        const QString sql = "INSERT INTO tbl_Clients (ClientID, LastName) VALUES (?, ?)";
        Statement st = globals().DBConnection.prepare(sql, sql);
        st.bind(1, Variant(++id));
        st.bind(2, Variant(name));
        st.run();
    }
}

// Names that SQLite's own NOCASE (bytes, only A to Z folded) orders otherwise than the program does (every
// letter's case ignored, base letters before accents, "ß" as "ss").
const QStringList kUmlautNames = {"Zander", "Ähnlich", "Müller", "Mutter", "Muller", "Strauß",
                                  "Strauss", "Öztürk", "adler", "ärger"};

TEST(TextOrder, EverySqliteProgramFindsAFileWithUmlautNamesInOrder)
{
    test::TempProgramFolder folder;
    addCustomers(kUmlautNames);
    test::PlainSqlite other(folder.databasePath());
    EXPECT_EQ(other.integrityCheck(), "ok");
    EXPECT_EQ(test::queryRows("PRAGMA integrity_check"), QStringList{"ok"});
    // The program's order and comparison; another program without them refuses by name rather than misorder.
    EXPECT_EQ(test::queryRows("SELECT LastName FROM tbl_Clients ORDER BY LastName").join(','),
              "adler,Ähnlich,ärger,Muller,Müller,Mutter,Öztürk,Strauss,Strauß,Zander");
    EXPECT_EQ(test::queryRows("SELECT ClientID FROM tbl_Clients WHERE LastName='MÜLLER'"), QStringList{"3"});
    EXPECT_EQ(other.run("SELECT ClientID FROM tbl_Clients ORDER BY LastName"),
              "error: no such collation sequence: TABLINOR_NOCASE");
    EXPECT_EQ(other.run("SELECT ClientID FROM tbl_Clients WHERE LastName COLLATE NOCASE='ZANDER'"), "1");
}

TEST(TextOrder, ACustomerAnotherSqliteProgramAddedIsFoundByTheProgram)
{
    test::TempProgramFolder folder;
    addCustomers({"Adler", "Müller", "Zander"});
    test::PlainSqlite other(folder.databasePath());
    ASSERT_EQ(other.run("INSERT INTO tbl_Clients (ClientID, LastName) VALUES (4, 'Ähnlich')"), "");
    EXPECT_EQ(test::queryRows("SELECT ClientID FROM tbl_Clients WHERE LastName='Ähnlich'"), QStringList{"4"});
    EXPECT_EQ(test::queryRows("SELECT ClientID FROM tbl_Clients WHERE LastName='ÄHNLICH'"), QStringList{"4"});
    EXPECT_EQ(test::queryRows("SELECT LastName FROM tbl_Clients ORDER BY LastName").join(','),
              "Adler,Ähnlich,Müller,Zander");
    EXPECT_EQ(other.integrityCheck(), "ok");
    EXPECT_EQ(test::queryRows("PRAGMA integrity_check"), QStringList{"ok"});
}

class StoredQueries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* sql : {
                 "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Saal', -1, 10)",
                 "INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (2, 'Terrasse', -1, 20)",
                 "INSERT INTO tbl_ObjectTypes (ObjectTypeID, ObjectType) VALUES (1, 'Tisch')",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons, Sort) "
                 "VALUES (1, 1, 'T1', 1, 4, 10)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons, Sort) "
                 "VALUES (2, 1, 'T2', 1, 2, 20)",
                 "INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons, Sort) "
                 "VALUES (3, 2, 'T3', 1, 6, 10)",
                 "INSERT INTO tbl_Clients (ClientID, LastName, Email, GroupFX) VALUES (5, 'Adler', 'a@x.de', 9)",
                 "INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, ClientFX, LastName, RepParentID) "
                 "VALUES (10, -1, '2026-12-24 18:00:00', 5, 'Adler', 0)",
                 "INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, ClientFX, RepParentID) "
                 "VALUES (11, 0, '2026-12-24 18:00:00', 5, 0)",
                 "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (10, 1)",
                 "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (10, 2)",
                 "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (10, 3)",
                 "INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (11, 1)",
                 "INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (5, 3)",
                 "INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (5, 1)",
             })
            globals().DBConnection.Execute(QString::fromLatin1(sql));
    }
    test::TempProgramFolder folder;
};

TEST_F(StoredQueries, OneRowPerReservationAndVenue)
{
    Recordset rs = OpenRecordset("SELECT * FROM qry_Reservations ORDER BY VenueFX");
    ASSERT_EQ(rs.RecordCount(), 2); // the cancelled reservation is not listed
    EXPECT_EQ(rs["VenueFX"].Value().toLong(), 1);
    EXPECT_EQ(rs["BeginDate"].Value().toString(), "24.12.2026 18:00:00");
    for (const char* c : {"ReservationID", "BeginDate", "EndDate", "VenueFX", "ListDate", "ListClient", "LastName",
                          "Persons", "ListPersons", "ListReserved", "State", "ListState", "Prefs"}) {
        EXPECT_GE(rs.fieldIndex(QString::fromLatin1(c)), 0) << c;
    }
    EXPECT_EQ(OpenRecordset("SELECT * FROM qry_Reservations WHERE VenueFX=2").RecordCount(), 1);
    Recordset all = OpenRecordset("SELECT * FROM qry_ReservationsAll");
    ASSERT_EQ(all.RecordCount(), 1);
    EXPECT_EQ(all["VenueFX"].Value().toLong(), 1);
}

TEST_F(StoredQueries, AvailabilityPreferencesObjectsAndPrint)
{
    EXPECT_EQ(OpenRecordset("SELECT * FROM qry_Availability WHERE VenueObjectFX=1").RecordCount(), 2);
    Recordset a = OpenRecordset("SELECT * FROM qry_Availability WHERE Active<>0 AND VenueObjectFX=1");
    ASSERT_EQ(a.RecordCount(), 1);
    EXPECT_EQ(a["ReservationID"].Value().toLong(), 10);
    EXPECT_EQ(a["BeginDate"].Type(), ft::Date);

    Recordset p = OpenRecordset("SELECT * FROM qry_ClientsPrefs WHERE ClientID=5");
    ASSERT_EQ(p.RecordCount(), 2);
    EXPECT_EQ(p["PrefText"].Value().text(), "Fensterplatz");

    Recordset o = OpenRecordset("SELECT * FROM qry_VenueObjects WHERE VenueFX=1 ORDER BY Sort");
    ASSERT_EQ(o.RecordCount(), 2);
    EXPECT_EQ(o["ObjType"].Value().text(), "Tisch");

    Recordset print = OpenRecordset("SELECT * FROM qry_ReservationPrint WHERE ReservationID=10");
    ASSERT_EQ(print.RecordCount(), 1);
    EXPECT_EQ(print["Email"].Value().text(), "a@x.de");
    EXPECT_EQ(print["LastName"].Value().text(), "Adler");
    EXPECT_TRUE(print["GroupName"].Value().isNull()); // a group that does not exist keeps the row
}

TEST_F(StoredQueries, ReferencesNeverBlockADelete)
{
    globals().DBConnection.Execute("DELETE FROM tbl_Clients WHERE ClientID=5");
    globals().DBConnection.Execute("DELETE FROM tbl_Venues");
    EXPECT_EQ(OpenRecordset("SELECT * FROM tbl_Reservations").RecordCount(), 2);
}

} // namespace
