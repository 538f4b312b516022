/*
 * Runs InitDatabase and EnsureDefaultUser against a temporary program folder whose language and
 * ini files the fixture writes first, and reads the results back as joined text through rows() and
 * test::keys. The cases cover a fresh database filled in the current language, and repeated runs
 * that must not add rows. They also cover the span index added to a database without it, a missing
 * language file, an error raised partway and the default administrator. Last come database
 * refusals, which must undo every change without showing a message.
 */
#include "DataFixtures.h"
#include "DatabaseFaults.h"
#include "FakeServices.h"
#include "QueryRows.h"
#include "TempProgramFolder.h"
#include "core/Passwords.h"
#include "data/InitDatabase.h"
#include "data/Overlap.h"
#include "language/Language.h"
#include "platform/Cp1252.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <vector>

using namespace tbn;
using test::sql;

namespace {

// The rows of a query, each row's values joined by "|", rows joined by ";".
QString rows(const QString& query)
{
    // Fields with no text show as nothing between the bars, which is how the empty open-hour
    // columns appear in the expectations.
    Recordset rs;
    rs.Open(query, globals().DBConnection);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i) values << rs.Fields(i).Value().text();
        out << values.join('|');
    }
    return out.join(';');
}

class Initialisation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QByteArray texts;
        // Every text from 1 to 187 reads Tn, so each expected "Tn" names the text that filled a
        // cell. The \r\n in the patterns below keeps "=T6" from also matching T60 to T69.
        for (int i = 1; i <= 187; ++i) texts += "dbtext." + QByteArray::number(i) + "=T" + QByteArray::number(i) + "\r\n";
        // Text 6 becomes the administrator's user type and last name, and text 186 the plural hour
        // word that the durations from 1.5 hours up use.
        texts.replace("=T6\r\n", "=Administrator\r\n");
        texts.replace("=T9\r\n", "=halbe Stunde's\r\n"); // a quote in a text
        texts.replace("=T186\r\n", "=Stunden\r\n");
        folder.writeFile("language/Deutsch.language", texts);
        // A second language whose file name holds a quote and a non-ASCII letter, written in
        // CP1252, must appear in tbl_Languages as it stands.
        folder.writeFile("language/Kölsch's.language", cp1252::encode("dbtext.1=Alles\r\n"));
        folder.writeFile("Data/tablinor.ini", "[DefaultUser]\r\nLogin=Wexqo\r\nPassword=Wexqo\r\n");
    }
    test::TempProgramFolder folder;
};

} // namespace

TEST_F(Initialisation, FillsAFreshDatabaseInTheCurrentLanguage)
{
    ASSERT_TRUE(InitDatabase());
    EXPECT_EQ(rows("SELECT * FROM tbl_OpenHours ORDER BY OpenHourID"),
              "1|||08:00|23:00|False;2|||08:00|23:00|False;3|||08:00|23:00|False;4|||08:00|23:00|False;5|||08:00|23:00|False;"
              "6|||08:00|23:00|False;7|||08:00|23:00|False");
    EXPECT_EQ(rows("SELECT * FROM tbl_Languages"), "1|Deutsch;2|Kölsch's");
    EXPECT_EQ(language().LanguageName, "Deutsch");
    EXPECT_EQ(GetText(186), "Stunden");
    EXPECT_EQ(rows("SELECT * FROM tbl_ObjectTypes"), "1|T3;2|T4;3|T5");
    EXPECT_EQ(rows("SELECT * FROM tbl_Salutations"), "1|T179|T180;2|T181|T182");
    EXPECT_EQ(rows("SELECT * FROM tbl_UserTypes"), "1|Administrator;2|T7");
    EXPECT_EQ(rows("SELECT * FROM tbl_TimeGrids"), "1|T8|15;2|halbe Stunde's|30;3|T10|60");
    EXPECT_EQ(rows("SELECT * FROM tbl_ResvAutoDelete"), "1|T11|0;2|T12|7;3|T13|31;4|T14|62;5|T15|365");
    EXPECT_EQ(rows("SELECT * FROM tbl_Intervals"), "1|T16;2|T17;3|T18;4|T19;5|T20;6|T21");
    EXPECT_EQ(rows("SELECT * FROM tbl_States"), "1|T22;2|T23;3|T24;4|T25");
    // Durations mix texts: 30 and 60 minutes use texts 184 and 185, 90 minutes gives "1.5 " plus
    // text 186, and 1440 minutes gives "1 " plus text 187.
    EXPECT_EQ(rows("SELECT * FROM tbl_Durations"),
              "1|30 T184|30;2|1 T185|60;3|1.5 Stunden|90;4|2 Stunden|120;5|3 Stunden|180;6|4 Stunden|240;"
              "7|5 Stunden|300;8|6 Stunden|360;9|7 Stunden|420;10|8 Stunden|480;11|9 Stunden|540;"
              "12|10 Stunden|600;13|1 T187|1440");
    // With no venue stored, no venue is current and its text is text 2.
    EXPECT_EQ(globals().CurrentVenueID, 0);
    EXPECT_EQ(globals().CurrentVenueText, "T2");
    // the default duration and the time grid come through the lookups refilled just now
    EXPECT_GT(globals().DefaultDurationHours, 0);
    EXPECT_GT(globals().TimeGridHours, 0);
    // the default administrator, with both names the user editor requires and the password hashed
    EXPECT_EQ(rows("SELECT Login, LastName, UserTypeFX, MutUser, FirstName, Created FROM tbl_Users"),
              "Wexqo|Administrator|1|System|System|");
    // The stored password is a hash that verifies against the ini file's password, not the
    // password itself.
    const QString stored = rows("SELECT Password FROM tbl_Users");
    EXPECT_TRUE(IsPasswordHash(stored));
    EXPECT_TRUE(VerifyPassword("Wexqo", stored));
}

TEST_F(Initialisation, RunsAgainWithoutDoublingRowsAndKeepsSevenOpeningHours)
{
    // A venue stored before the run, so the current venue text below is text 1 instead of the
    // fresh database's text 2.
    sql("INSERT INTO tbl_Venues (VenueID, VenueText, Active) VALUES (1, 'Saal', -1)");
    ASSERT_TRUE(InitDatabase());
    // An edit between runs; with exactly seven rows the second run keeps it.
    sql("UPDATE tbl_OpenHours SET Time1='11:00', DayClosed=-1 WHERE OpenHourID=1");
    ASSERT_TRUE(InitDatabase());
    EXPECT_EQ(globals().CurrentVenueText, "T1");
    EXPECT_EQ(rows("SELECT OpenHourID, Time1, DayClosed FROM tbl_OpenHours WHERE OpenHourID=1"), "1|11:00|True");
    EXPECT_EQ(test::keys("tbl_States", "StateID"), "1,2,3,4");
    EXPECT_EQ(test::keys("tbl_Users", "UserID"), "1");
    // six or eight rows: all are replaced by the seven defaults
    for (const char* change : {"DELETE FROM tbl_OpenHours WHERE OpenHourID=7",
                               "INSERT INTO tbl_OpenHours (OpenHourID, Time1) VALUES (8, '09:00')"}) {
        SCOPED_TRACE(change);
        // The edit is made again in each pass because the previous pass reset row 1, and the
        // expectation then shows the reset wiping it.
        sql("UPDATE tbl_OpenHours SET Time1='11:00', DayClosed=-1 WHERE OpenHourID=1");
        sql(change);
        ASSERT_TRUE(InitDatabase());
        EXPECT_EQ(rows("SELECT OpenHourID, Time1, Time3, DayClosed FROM tbl_OpenHours WHERE OpenHourID IN (1, 7)"),
                  "1||08:00|False;7||08:00|False");
        EXPECT_EQ(test::keys("tbl_OpenHours", "OpenHourID"), "1,2,3,4,5,6,7");
    }
}

TEST_F(Initialisation, GivesADatabaseOfAnEarlierVersionTheSpanIndex)
{
    const QString index = "SELECT name FROM sqlite_master WHERE name='idx_Reservations_Span'";
    const QString longest = "SELECT MAX(" + SpanIndexExpression() + ") FROM tbl_Reservations";
    ASSERT_EQ(rows(index), "idx_Reservations_Span"); // made by the script
    // Without the index the database lacks it. One reservation from 18:00 to 20:00 then gives a
    // longest span of 7200 seconds.
    sql("DROP INDEX idx_Reservations_Span");
    sql("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate) VALUES "
        "(1, -1, '2027-03-10 18:00:00', '2027-03-10 20:00:00')");
    // Two runs: the first adds the index, and the second finds it present and must neither fail
    // nor change the answer.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        ASSERT_TRUE(InitDatabase());
        EXPECT_EQ(rows(index), "idx_Reservations_Span");
        // the searches' expression reads it
        EXPECT_EQ(test::queryPlan(longest), "SEARCH tbl_Reservations USING INDEX idx_Reservations_Span");
        EXPECT_EQ(rows(longest), "7200");
    }
}

TEST_F(Initialisation, AMissingLanguageFileEndsTheStart)
{
    // Points the language setting at a file that is absent. The one error message expected is
    // checked by title and text.
    sql("UPDATE tbl_Settings SET LanguageFile='Klingonisch'");
    test::FakeMessages messages;
    messages.expect(test::FakeMessages::Error);
    EXPECT_FALSE(InitDatabase());
    EXPECT_EQ(messages.shown().at(0).title, "Fehler");
    EXPECT_EQ(messages.shown().at(0).message, "Keine Sprachdatei gefunden!\r\n\r\nBitte Installieren Sie tablinor erneut.");
}

TEST_F(Initialisation, AnErrorOutsideTheStatementsEndsItAtThatPoint)
{
    // With no settings row the run throws an Error rather than returning false.
    sql("DELETE FROM tbl_Settings");
    EXPECT_THROW(InitDatabase(), Error);
    // what came before the settings is done, the lookups are not
    EXPECT_EQ(test::keys("tbl_OpenHours", "OpenHourID"), "1,2,3,4,5,6,7");
    EXPECT_EQ(test::keys("tbl_States", "StateID"), "");
}

TEST_F(Initialisation, EnsureDefaultUserAddsAnAdministratorOnlyWhenNoneIsLeft)
{
    // No InitDatabase runs here, so text 6, the administrator's last name, is set directly.
    SetDialogText(6, "Administrator");
    // A user of type 2 does not count. An administrator with the next key, 6, is added, and a
    // second call adds nothing.
    sql("INSERT INTO tbl_Users (UserID, Login, Password, UserTypeFX) VALUES (5, 'anna', 'x', 2)");
    EnsureDefaultUser();
    EXPECT_EQ(rows("SELECT UserID, Login, UserTypeFX FROM tbl_Users ORDER BY UserID"), "5|anna|2;6|Wexqo|1");
    EnsureDefaultUser();
    EXPECT_EQ(test::keys("tbl_Users", "UserID"), "5,6");
    // the login and password come from the ini file
    sql("DELETE FROM tbl_Users WHERE UserTypeFX=1");
    folder.writeFile("Data/tablinor.ini", "[DefaultUser]\r\nLogin=chef\r\nPassword=Geheim 123\r\n");
    EnsureDefaultUser();
    const QString stored = rows("SELECT Password FROM tbl_Users WHERE Login='chef'");
    EXPECT_TRUE(VerifyPassword("Geheim 123", stored));
    // without them no administrator is made
    sql("DELETE FROM tbl_Users WHERE UserTypeFX=1");
    // An ini file without the DefaultUser section.
    folder.writeFile("Data/tablinor.ini", "[Database]\r\nAccessDatabase=\r\n");
    EnsureDefaultUser();
    EXPECT_EQ(test::keys("tbl_Users", "UserID"), "5");
}

TEST_F(Initialisation, StopsAtTheFirstChangeTheDatabaseCannotTakeWithoutAMessageOfItsOwn)
{
    // Each case sets up one way for the database to refuse a write, together with the SQLite code
    // and text the DbError must carry.
    struct Case
    {
        const char* name;
        std::function<void(test::TempProgramFolder&, test::OtherWorkstation&)> setUp;
        int code;
        QString text;
    };
    const std::vector<Case> cases = {
        {"read-only",
         [](test::TempProgramFolder& folder, test::OtherWorkstation&) {
             // The connection is closed while the file is made read-only and then opened again, so
             // it sees the changed file.
             globals().DBConnection.Close();
             test::makeReadOnlyDatabase(folder.databasePath());
             globals().DBConnection.Open(folder.databasePath());
         },
         SQLITE_READONLY,
         "Die Datenbank ist schreibgeschützt: Die Datei, ihr Ordner oder der Datenträger nimmt keine Änderungen an."},
        {"full partway: the languages' rows need a page more than the file may have",
         [](test::TempProgramFolder& folder, test::OtherWorkstation&) {
             // Sixty language files with long names make tbl_Languages need more room. Capping
             // max_page_count at the present page count keeps the file from growing, so the run
             // fails once those rows need another page.
             for (int i = 1; i <= 60; ++i)
                 folder.writeFile(QStringLiteral("language/Sprache %1 ").arg(i) + QString(100, 'x') + ".language",
                                  "dbtext.1=x\r\n");
             Recordset rs;
             rs.Open("PRAGMA page_count", globals().DBConnection);
             sql("PRAGMA max_page_count=" + rs.Fields(0).Value().text());
         },
         SQLITE_FULL, "Der Datenträger der Datenbank ist voll: Es kann nichts mehr gespeichert werden."},
        {"held by another workstation past the wait",
         [](test::TempProgramFolder&, test::OtherWorkstation& other) {
             // The other workstation holds the write lock, and a timeout of 0 means no waiting for
             // it.
             other.run("BEGIN IMMEDIATE");
             globals().DBConnection.CommandTimeout = 0;
         },
         SQLITE_BUSY,
         "Die Datenbank ist von einem anderen Arbeitsplatz gesperrt, auch nach der Wartezeit noch. Bitte versuchen "
         "Sie es gleich noch einmal."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own folder, language file and second connection, so a refused
        // database never reaches the next case.
        test::TempProgramFolder folder;
        folder.writeFile("language/Deutsch.language", "dbtext.1=Alle\r\ndbtext.6=Administrator\r\n");
        test::OtherWorkstation other(folder.databasePath());
        c.setUp(folder, other);
        const QByteArray before = test::fileBytes(folder.databasePath());
        // Any message shown here fails the test, because the refusal must come only as the
        // exception.
        test::FakeMessages messages; // not one
        try {
            InitDatabase();
            ADD_FAILURE() << "the initialisation went through";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqliteCode(), c.code);
            EXPECT_EQ(e.description(), c.text);
        }
        // No transaction is left open and the file's bytes match the snapshot, so the steps before
        // the refused one were undone as well.
        EXPECT_EQ(globals().DBConnection.transactionLevel(), 0);
        EXPECT_EQ(test::fileBytes(folder.databasePath()), before);
    }
}
