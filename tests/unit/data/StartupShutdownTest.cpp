#include "DataFixtures.h"
#include "DatabaseFaults.h"
#include "EarlierTextOrder.h"
#include "FakeServices.h"
#include "PlainSqlite.h"
#include "QueryRows.h"
#include "TempProgramFolder.h"
#include "data/Schema.h"
#include "data/StartupShutdown.h"
#include "language/Language.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace tbn;
using test::add;
using test::at;
using test::sql;

namespace {

class OpenDatabaseTest : public ::testing::Test
{
protected:
    test::TempProgramFolder folder{false};
    test::FakeMessages messages;
};

} // namespace

TEST_F(OpenDatabaseTest, OpensTheDefaultDatabaseWithoutAnIniFile)
{
    ASSERT_TRUE(OpenDatabase());
    EXPECT_EQ(globals().DBConnection.State(), 1);
    EXPECT_EQ(globals().DatabasePath, folder.databasePath());
    EXPECT_EQ(globals().DBConnection.CommandTimeout, 60);
    EXPECT_FALSE(QFileInfo::exists(folder.path("Data/tablinor.ini")));
}

TEST_F(OpenDatabaseTest, OpensTheFileTheIniFileNamesOrFallsBackWithoutRewritingIt)
{
    QDir(folder.path()).mkpath("Other");
    ASSERT_TRUE(QFile::copy(folder.databasePath(), folder.path("Other/elsewhere.mdb")));
    const QByteArray ini = "[Database]\r\nAccessDatabase=" + folder.path("Other/elsewhere.mdb").toUtf8() + "\r\n";
    folder.writeFile("Data/tablinor.ini", ini);
    ASSERT_TRUE(OpenDatabase());
    EXPECT_EQ(globals().DatabasePath, folder.path("Other/elsewhere.mdb"));

    for (const QByteArray& named : {QByteArray("AccessDatabase=") + folder.path("Gone/data.mdb").toUtf8(),
                                    QByteArray("AccessDatabase=")}) {
        const QByteArray content = "[Database]\r\n" + named + "\r\n";
        folder.writeFile("Data/tablinor.ini", content);
        // A file that is not there is said first; the user goes on with the program folder's database.
        if (named.contains("Gone")) messages.expect(test::FakeMessages::Choice, 1);
        ASSERT_TRUE(OpenDatabase());
        EXPECT_EQ(globals().DatabasePath, folder.databasePath());
        QFile f(folder.path("Data/tablinor.ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), content);
    }
}

TEST_F(OpenDatabaseTest, ANamedDatabaseThatIsNotThereIsSaidBeforeTheProgramFolderOneIsUsed)
{
    enum Answer { Retry, GoOn, End };
    const QString named = folder.path("Server/data.mdb");
    const QString fallback = folder.databasePath();
    const QString missingText = "Die in den Einstellungen gewählte Datenbank wurde nicht gefunden:\r\n" + named +
                                "\r\n\r\nVielleicht ist das Netzlaufwerk noch nicht verbunden oder der Server "
                                "ausgeschaltet.";
    const QString foreignText = "Die in den Einstellungen gewählte Datei ist keine Datenbank von tablinor:\r\n" + named;
    const QString consequence = "\r\n\r\nStattdessen würde die Datenbank im Programmordner verwendet:\r\n" + fallback +
                                "\r\n\r\nReservationen, die Sie dann erfassen, werden dort gespeichert und fehlen "
                                "in der gewählten Datenbank. Was in der gewählten Datenbank gebucht ist, wird nicht "
                                "angezeigt: reservierte Tische erscheinen frei.";
    const QByteArray database = test::fileBytes(fallback);
    const QByteArray text = "Dies ist keine Datenbank, sondern ein Text, der lang genug ist.";
    const auto shareComesUp = [&] { folder.writeFile("Server/data.mdb", database); };
    struct Case
    {
        const char* name;
        QString ini;                     // the value of AccessDatabase
        QByteArray namedFile;            // what is at the named place; nothing when empty
        std::vector<int> answers;        // to the questions, in order
        std::function<void()> meanwhile; // while the first question is shown
        bool opened;
        QString used;     // the database opened
        QString question; // the first part of the question's text
    };
    const std::vector<Case> cases = {
        {"not there, go on", named, {}, {GoOn}, {}, true, fallback, missingText},
        {"no database, go on", named, text, {GoOn}, {}, true, fallback, foreignText},
        {"the share comes up while the question is shown", named, {}, {Retry}, shareComesUp, true, named, missingText},
        {"still not there after a retry, go on", named, {}, {Retry, GoOn}, {}, true, fallback, missingText},
        {"end", named, {}, {End}, {}, false, {}, missingText},
        {"no file named", "", {}, {}, {}, true, fallback, {}},
        {"the named file is there", named, database, {}, {}, true, named, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        globals().DBConnection.Close();
        QDir(folder.path("Server")).removeRecursively();
        if (!c.namedFile.isEmpty()) folder.writeFile("Server/data.mdb", c.namedFile);
        const QByteArray ini = "[Database]\r\nAccessDatabase=" + c.ini.toUtf8() + "\r\n";
        folder.writeFile("Data/tablinor.ini", ini);
        const QStringList before = test::folderListing(folder.path());
        messages.clear();
        for (const int answer : c.answers)
            messages.expect(test::FakeMessages::Choice, answer);
        messages.whileShown = [&](const test::FakeMessages::Shown&) {
            if (c.meanwhile && messages.shown().size() == 1) c.meanwhile();
        };

        EXPECT_EQ(OpenDatabase(), c.opened);
        messages.whileShown = nullptr;
        EXPECT_EQ(messages.shown().size(), c.answers.size());
        for (const auto& shown : messages.shown()) {
            EXPECT_EQ(shown.kind, test::FakeMessages::Choice);
            EXPECT_EQ(shown.title, "Datenbank nicht gefunden");
            EXPECT_EQ(shown.message, c.question + consequence);
            EXPECT_EQ(shown.buttons,
                      QStringList({"Erneut versuchen", "Programmordner-Datenbank verwenden", "Beenden"}));
        }
        if (c.opened) {
            EXPECT_EQ(globals().DBConnection.State(), 1);
            EXPECT_EQ(globals().DatabasePath, c.used);
            EXPECT_EQ(QFileInfo(globals().DBConnection.fileName()).canonicalFilePath(),
                      QFileInfo(c.used).canonicalFilePath());
        } else {
            EXPECT_EQ(globals().DBConnection.State(), 0);
            EXPECT_EQ(test::folderListing(folder.path()), before);
        }
        // The ini file keeps its value either way.
        EXPECT_EQ(test::fileBytes(folder.path("Data/tablinor.ini")), ini);
    }
    globals().DBConnection.Close();

    // Without the program folder's database there is nothing to offer: the start says so as before.
    QDir(folder.path("Server")).removeRecursively();
    QFile::remove(fallback);
    messages.clear();
    messages.expect(test::FakeMessages::Critical);
    EXPECT_FALSE(OpenDatabase());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Datenbank nicht gefunden");
    EXPECT_EQ(globals().DBConnection.State(), 0);
}

TEST_F(OpenDatabaseTest, AMissingDatabaseIsReportedAndNothingIsCreated)
{
    QFile::remove(folder.databasePath());
    const QStringList before = test::folderListing(folder.path());
    messages.expect(test::FakeMessages::Critical);
    EXPECT_FALSE(OpenDatabase());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Datenbank nicht gefunden");
    EXPECT_EQ(messages.shown()[0].message,
              "Die Datenbank 'data.mdb' konnte nicht gefunden werden!\r\n\r\nBitte Installieren Sie tablinor erneut.");
    EXPECT_EQ(globals().DBConnection.State(), 0);
    EXPECT_EQ(test::folderListing(folder.path()), before);
}

TEST_F(OpenDatabaseTest, AFileThatCannotBeOpenedIsReportedWithItsCauseAndLeftAlone)
{
    const QString damaged = "Die Datei '" + folder.databasePath() +
                            "' ist beschädigt oder keine Datenbank.\r\n\r\nBitte ersetzen Sie sie durch eine "
                            "unbeschädigte Kopie der Datenbank.";
    struct Case
    {
        const char* name;
        std::function<void()> setUp;
        QString cause;
    };
    std::unique_ptr<test::OtherWorkstation> other;
    test::BusyPointerLog pointer;
    const std::vector<Case> cases = {
        {"no database",
         [&] { folder.writeFile("Data/data.mdb", "Dies ist keine Datenbank, sondern ein Text, der lang genug ist."); },
         damaged},
        {"a damaged database",
         [&] {
             QByteArray bytes = test::fileBytes(folder.databasePath());
             bytes.replace(100, 200, QByteArray(200, '\xff')); // the first page's content after the file header
             folder.writeFile("Data/data.mdb", bytes);
         },
         damaged},
        {"held by another workstation past the wait",
         [&] {
             other = std::make_unique<test::OtherWorkstation>(folder.databasePath());
             other->run("BEGIN EXCLUSIVE"); // its commit under way
             other->run("DELETE FROM tbl_Prefs");
             // the minute's wait runs out the moment it begins
             pointer.onShow = [] { globals().DBConnection.CommandTimeout = 0; };
         },
         "Ein anderer Arbeitsplatz hält die Datenbank '" + folder.databasePath() +
             "' gesperrt, auch nach der Wartezeit noch.\r\n\r\nBitte starten Sie tablinor in einigen Augenblicken "
             "erneut."},
    };
    const QByteArray original = test::fileBytes(folder.databasePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.writeFile("Data/data.mdb", original);
        c.setUp();
        const QStringList before = test::folderListing(folder.path());
        const QByteArray bytes = test::fileBytes(folder.databasePath());
        messages.clear();
        messages.expect(test::FakeMessages::Critical);
        EXPECT_FALSE(OpenDatabase());
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "Datenbankfehler");
        EXPECT_EQ(messages.shown()[0].message, "Fehler beim Öffnen der Datenbank!\r\n\r\n" + c.cause);
        EXPECT_EQ(globals().DBConnection.State(), 0);
        EXPECT_EQ(test::folderListing(folder.path()), before);
        EXPECT_EQ(test::fileBytes(folder.databasePath()), bytes);
    }
}

TEST_F(OpenDatabaseTest, TheOpenWaitsForAnotherWorkstationsCommit)
{
    test::OtherWorkstation other(folder.databasePath());
    other.run("BEGIN EXCLUSIVE");
    other.run("DELETE FROM tbl_Prefs WHERE PrefID=8");
    test::BusyPointerLog pointer;
    pointer.onShow = [&] { other.run("COMMIT"); };
    ASSERT_TRUE(OpenDatabase());
    EXPECT_EQ(pointer.changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(test::keys("tbl_Prefs", "PrefID"), "1,2,3,4,5,6,7");
}

TEST_F(OpenDatabaseTest, ADatabaseThatCannotTakeChangesIsFoundBeforeAnythingChangesAndSaidOnce)
{
    struct Case
    {
        const char* name;
        std::function<void(test::OtherWorkstation&)> setUp;
        QString cause;
    };
    const QString path = folder.databasePath();
    const std::vector<Case> cases = {
        {"read-only",
         [&](test::OtherWorkstation&) {
             globals().DBConnection.Close();
             test::makeReadOnlyDatabase(path);
             globals().DBConnection.Open(path);
         },
         "Die Datei, ihr Ordner oder der Datenträger ist schreibgeschützt, oder es fehlt das Recht, dort zu "
         "schreiben.\r\n\r\nBitte sorgen Sie dafür, dass die Datei und ihr Ordner beschrieben werden dürfen, und "
         "starten Sie tablinor dann erneut."},
        {"full",
         [](test::OtherWorkstation&) {
             Recordset rs;
             rs.Open("PRAGMA page_count", globals().DBConnection);
             sql("PRAGMA max_page_count=" + rs.Fields(0).Value().text());
         },
         "Der Datenträger ist voll.\r\n\r\nBitte schaffen Sie Platz auf dem Datenträger und starten Sie tablinor "
         "dann erneut."},
        {"held by another workstation past the wait",
         [](test::OtherWorkstation& other) {
             other.run("BEGIN IMMEDIATE");
             globals().DBConnection.CommandTimeout = 0;
         },
         "Ein anderer Arbeitsplatz hält sie gesperrt, auch nach der Wartezeit noch.\r\n\r\nBitte warten Sie, bis "
         "der andere Arbeitsplatz seine Arbeit beendet hat, und starten Sie tablinor dann erneut."},
    };
    const QByteArray original = test::fileBytes(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        globals().DBConnection.Close();
        folder.writeFile("Data/data.mdb", original);
        ASSERT_TRUE(OpenDatabase());
        test::OtherWorkstation other(path);
        c.setUp(other);
        const QByteArray before = test::fileBytes(path);
        messages.clear();
        messages.expect(test::FakeMessages::Critical);
        EXPECT_FALSE(CheckDatabaseWritable());
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "Datenbankfehler");
        EXPECT_EQ(messages.shown()[0].message, "Die Datenbank '" + path + "' kann nicht geändert werden: " + c.cause);
        EXPECT_EQ(globals().DBConnection.transactionLevel(), 0);
        EXPECT_EQ(test::fileBytes(path), before);
    }
    // A database that takes changes passes, and keeps no trace of the check.
    globals().DBConnection.Close();
    folder.writeFile("Data/data.mdb", original);
    ASSERT_TRUE(OpenDatabase());
    EXPECT_TRUE(CheckDatabaseWritable());
    EXPECT_EQ(test::fileBytes(path), original);
    EXPECT_EQ(globals().DBConnection.tableInfo("tbn_WriteProbe"), nullptr);
}

TEST_F(OpenDatabaseTest, TheStartsChangesAreOneSoADiskThatFillsPartwayLeavesTheDatabaseAsItWas)
{
    // The lookup tables' texts need more room than is left once the check and the first rows have passed.
    QByteArray texts = "dbtext.6=Administrator\r\n";
    for (int i = 3; i <= 25; ++i)
        texts += "dbtext." + QByteArray::number(i) + "=" + QByteArray(2000, 'x') + "\r\n";
    folder.writeFile("language/Deutsch.language", texts);
    ASSERT_TRUE(OpenDatabase());
    Recordset rs;
    rs.Open("PRAGMA page_count", globals().DBConnection);
    sql("PRAGMA max_page_count=" + QString::number(rs.Fields(0).Value().toLong() + 1));
    rs.Close();
    const QByteArray before = test::fileBytes(folder.databasePath());
    messages.expect(test::FakeMessages::Critical);
    EXPECT_FALSE(StartDatabase());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].message, "Die Datenbank '" + folder.databasePath() +
                                               "' kann nicht geändert werden: Der Datenträger ist voll.\r\n\r\nBitte "
                                               "schaffen Sie Platz auf dem Datenträger und starten Sie tablinor dann "
                                               "erneut.");
    EXPECT_EQ(globals().DBConnection.State(), 0);
    EXPECT_EQ(test::fileBytes(folder.databasePath()), before);
}

namespace {

// The database's tables, indexes and views with their definitions, a line each.
QString schemaOf(const QString& path)
{
    return test::PlainSqlite(path).run("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name");
}

} // namespace

TEST_F(OpenDatabaseTest, TheStartPutsADatabaseOfTheEarlierTextOrderInOrderOnceKeepingEveryRow)
{
    folder.writeFile("language/Deutsch.language", "dbtext.6=Administrator\r\n");
    const QString path = folder.databasePath();
    test::makeEarlierDatabase(path, R"(
INSERT INTO tbl_Clients (ClientID, LastName, FirstName, City) VALUES (1, 'Zander', 'Paul', 'Köln'),
    (2, 'Ähnlich', 'Ida', 'München'), (3, 'Müller', 'Hans', 'Zürich'), (4, 'Mutter', 'Eva', 'Graz'),
    (5, 'Muller', 'Jo', 'Basel'), (6, 'Strauß', 'Udo', 'Wien'), (7, 'adler', 'Kai', 'Bonn'),
    (8, 'Öztürk', 'Ali', 'Essen'), (9, 'Weg', 'Tom', 'Ulm');
DELETE FROM tbl_Clients WHERE ClientID=9;
INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 'Saal', -1, 10);
INSERT INTO tbl_VenueObjects (VenueObjectID, VenueFX, ObjectText, ObjectTypeFX, Persons, Sort)
    VALUES (1, 1, 'Tisch 1', 1, 4, 10);
INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, ClientFX, LastName, ListClient, RepParentID)
    VALUES (1, -1, '2027-03-10 18:00:00', '2027-03-10 20:00:00', 2, 'Ähnlich', 'Ida Ähnlich', 0);
INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (1, 1);
INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (2, 3);
)");
    const char* const stored[] = {"SELECT * FROM tbl_Clients ORDER BY ClientID",
                                  "SELECT * FROM tbl_Reservations ORDER BY ReservationID",
                                  "SELECT * FROM tbl_ResvObjects ORDER BY ResvObjectID",
                                  "SELECT * FROM tbl_ClientsPrefs ORDER BY ClientPrefID",
                                  "SELECT * FROM tbl_Venues ORDER BY VenueID",
                                  "SELECT * FROM tbl_VenueObjects ORDER BY VenueObjectID",
                                  "SELECT * FROM sqlite_sequence WHERE name IN ('tbl_Clients', 'tbl_Reservations', "
                                  "'tbl_ResvObjects', 'tbl_ClientsPrefs') ORDER BY name"};
    QStringList before;
    {
        test::PlainSqlite other(path);
        EXPECT_NE(other.integrityCheck(), "ok"); // the index is in the earlier version's order
        for (const char* query : stored) before << other.run(query);
    }
    const QString fresh = folder.path("Data/fresh.mdb");
    CreateDatabase(fresh);

    ASSERT_TRUE(OpenDatabase());
    ASSERT_TRUE(StartDatabase());
    {
        test::PlainSqlite other(path);
        EXPECT_EQ(other.integrityCheck(), "ok");
        QStringList after;
        for (const char* query : stored) after << other.run(query);
        EXPECT_EQ(after, before);
    }
    EXPECT_EQ(test::queryRows("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(schemaOf(path), schemaOf(fresh)); // the definitions a new database has
    EXPECT_EQ(test::queryRows("SELECT ClientID FROM tbl_Clients WHERE LastName='ähnlich'"), QStringList{"2"});
    EXPECT_EQ(test::queryRows("SELECT LastName FROM tbl_Clients ORDER BY LastName").join(','),
              "adler,Ähnlich,Muller,Müller,Mutter,Öztürk,Strauß,Zander");
    EXPECT_EQ(test::queryRows("SELECT ReservationID, LastName, City FROM qry_ReservationPrint"),
              QStringList{"1|Ähnlich|München"});

    // A second start finds nothing to change.
    const QString schema = schemaOf(path);
    const QString version = test::PlainSqlite(path).run("PRAGMA schema_version");
    globals().DBConnection.Close();
    ASSERT_TRUE(OpenDatabase());
    ASSERT_TRUE(StartDatabase());
    EXPECT_EQ(schemaOf(path), schema);
    EXPECT_EQ(test::PlainSqlite(path).run("PRAGMA schema_version"), version);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(OpenDatabaseTest, ACompactionKeepsEitherTextOrderInOrder)
{
    folder.writeFile("language/Deutsch.language", "dbtext.6=Administrator\r\n");
    const QString path = folder.databasePath();
    test::makeEarlierDatabase(path, "INSERT INTO tbl_Clients (ClientID, LastName) VALUES (1, 'Zander'), "
                                    "(2, 'Ähnlich'), (3, 'Müller'), (4, 'Mutter');");
    // Before the start has put it in order, as after a start whose put-in-order failed.
    ASSERT_TRUE(OpenDatabase());
    EXPECT_TRUE(CompactDatabase(globals().DBConnection));
    EXPECT_EQ(test::PlainSqlite(path).integrityCheck(), "ok");
    ASSERT_TRUE(OpenDatabase());
    ASSERT_TRUE(StartDatabase());
    EXPECT_TRUE(CompactDatabase(globals().DBConnection));
    EXPECT_EQ(test::PlainSqlite(path).integrityCheck(), "ok");
    ASSERT_TRUE(OpenDatabase());
    EXPECT_EQ(test::queryRows("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(test::queryRows("SELECT LastName FROM tbl_Clients ORDER BY LastName").join(','),
              "Ähnlich,Müller,Mutter,Zander");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(OpenDatabaseTest, APutInOrderThatFailsIsShownAndLeavesTheDefinitionsAsTheyWere)
{
    folder.writeFile("language/Deutsch.language", "dbtext.6=Administrator\r\n");
    const QString path = folder.databasePath();
    test::makeEarlierDatabase(path,
                              "INSERT INTO tbl_Clients (ClientID, LastName) VALUES (1, 'Zander'), (2, 'Ähnlich');");
    const QString schema = schemaOf(path);
    ASSERT_TRUE(OpenDatabase());
    // A connection that may not edit definitions (SQLite's defensive mode) refuses the change of the columns.
    sqlite3_db_config(globals().DBConnection.handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    messages.expect(test::FakeMessages::Error);
    SetDialogText(30, "Fehler");
    EXPECT_TRUE(StartDatabase()); // the start goes on, as after any other statement that fails
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Fehler");
    EXPECT_EQ(messages.shown()[0].message, "table sqlite_master may not be modified");
    EXPECT_EQ(schemaOf(path), schema);
    EXPECT_EQ(test::queryRows("PRAGMA writable_schema"), QStringList{"0"});
    EXPECT_EQ(test::queryRows("SELECT ClientID FROM tbl_Clients ORDER BY ClientID").join(','), "1,2");
}

namespace {

class Shutdown : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDialogText(30, "Fehler");
        oledate::setClock([] { return at(2027, 3, 15, 12, 0); });
        sql("INSERT INTO tbl_ResvAutoDelete (ResvAutoDeleteID, DeleteText, Days) VALUES (1, 'nie', 0)");
        sql("INSERT INTO tbl_ResvAutoDelete (ResvAutoDeleteID, DeleteText, Days) VALUES (2, 'Woche', 7)");
        const double cutoff = at(2027, 3, 8, 12, 0);
        const double minute = 1.0 / 1440;
        add({1, cutoff - 0.1, cutoff - minute});                // ended 7 days and a minute ago
        add({2, cutoff - 0.1, cutoff + minute});                // ended a minute later
        add({3, cutoff - minute});                              // no end, begun before the cut-off
        add({4, cutoff + minute});                              // no end, begun after it
        add({5, cutoff - 30, cutoff - 29.9, "1", true, 0, 5});  // an old series parent
        add({6, cutoff - 20, cutoff - 19.9, "1", true, 5});     // its old repeat
        add({7, cutoff - 20, -1, "1", false});                  // old and cancelled
    }
    void TearDown() override { oledate::setClock({}); }
    test::TempProgramFolder folder;
};

} // namespace

TEST_F(Shutdown, DeletesOldReservationsByEndOrBegin)
{
    globals().ResvAutoDeleteFX = 2;
    DeleteOldReservations();
    EXPECT_EQ(test::keys("tbl_Reservations", "ReservationID"), "2,4");
    // the booked objects of single reservations stay; the old series went whole, with its booked objects
    EXPECT_EQ(test::keys("tbl_ResvObjects", "ReservationFX"), "1,2,3,4,7");
}

TEST_F(Shutdown, DeletesASeriesOnlyWholeOnceItsLastDateIsPast)
{
    const double cutoff = at(2027, 3, 8, 12, 0);
    const double minute = 1.0 / 1440;
    // A weekly series begun long ago with dates still to come, one of them edited alone.
    add({10, cutoff - 21, cutoff - 20.9, "1", true, 0, 4});
    add({11, cutoff - 14, cutoff - 13.9, "1", true, 10});
    add({12, cutoff - 7, cutoff - 6.9, "1,2", true, 10, 1, true});
    add({13, cutoff + 7, cutoff + 7.1, "1", true, 10});
    // A daily series wholly past, one date cancelled and without an end.
    add({20, cutoff - 30, cutoff - 29.9, "2", true, 0, 2});
    add({21, cutoff - 29, cutoff - 28.9, "2", true, 20});
    add({22, cutoff - 28, -1, "2", false, 20});
    // A series whose last date ended a minute after the cut-off.
    add({30, cutoff - 2, cutoff - 1.9, "3", true, 0, 2});
    add({31, cutoff - 0.1, cutoff + minute, "3", true, 30});
    // Repeats whose parent is gone (an older database): past, and with a date to come.
    add({41, cutoff - 9, cutoff - 8.9, "1", true, 40});
    add({42, cutoff - 8, cutoff - 7.9, "1", true, 40});
    add({51, cutoff - 9, cutoff - 8.9, "2", true, 50});
    add({52, cutoff + 1, cutoff + 1.1, "2", true, 50});
    // A date of a series without begin and end keeps it.
    add({60, cutoff - 9, cutoff - 8.9, "3", true, 0, 2});
    test::sql("INSERT INTO tbl_Reservations (ReservationID, RepParentID) VALUES (61, 60)");

    globals().ResvAutoDeleteFX = 2;
    DeleteOldReservations();
    EXPECT_EQ(test::keys("tbl_Reservations", "ReservationID"), "2,4,10,11,12,13,30,31,51,52,60,61");
    EXPECT_EQ(test::keys("tbl_ResvObjects", "ReservationFX"), "1,2,3,4,7,10,11,12,12,13,30,31,51,52,60");
}

TEST_F(Shutdown, KeepsEverythingForZeroDaysOrAMissingChoice)
{
    for (int choice : {1, 0, 9}) {
        globals().ResvAutoDeleteFX = choice;
        DeleteOldReservations();
        EXPECT_EQ(test::keys("tbl_Reservations", "ReservationID"), "1,2,3,4,5,6,7");
    }
}

TEST_F(Shutdown, ShowsAFailingStatementAndGoesOn)
{
    globals().ResvAutoDeleteFX = 2;
    sql("CREATE TRIGGER no_open_deletes BEFORE DELETE ON tbl_Reservations WHEN old.EndDate IS NULL "
        "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    test::FakeMessages messages;
    messages.expect(test::FakeMessages::Error);
    DeleteOldReservations();
    EXPECT_EQ(messages.shown().at(0).title, "Fehler");
    EXPECT_EQ(test::keys("tbl_Reservations", "ReservationID"), "2,3,4,7");

    // A series that cannot be deleted whole is kept whole, with its booked objects.
    const double cutoff = at(2027, 3, 8, 12, 0);
    add({20, cutoff - 30, cutoff - 29.9, "2", true, 0, 2});
    add({21, cutoff - 29, -1, "2", true, 20});
    messages.clear();
    messages.expect(test::FakeMessages::Error);
    messages.expect(test::FakeMessages::Error);
    DeleteOldReservations();
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].title, "Fehler");
    EXPECT_EQ(test::keys("tbl_Reservations", "ReservationID"), "2,3,4,7,20,21");
    EXPECT_EQ(test::keys("tbl_ResvObjects", "ReservationFX"), "1,2,3,4,7,20,21");
}

TEST_F(Shutdown, CompactionLeavesTheBackupCopyAndTheDatabaseReopensWithItsRows)
{
    globals().ResvAutoDeleteFX = 2;
    folder.writeFile("Data/data_tmp.mdb", "Rest eines abgebrochenen Laufs");
    folder.writeFile("Data/data_bak.mdb", "alte Sicherung");
    ShutdownDatabase();
    EXPECT_EQ(globals().DBConnection.State(), 0);
    EXPECT_FALSE(QFileInfo::exists(folder.path("Data/data_tmp.mdb")));
    ASSERT_TRUE(QFileInfo::exists(folder.path("Data/data_bak.mdb")));
    EXPECT_EQ(QDir(folder.path("Data")).entryList({"data*"}, QDir::Files, QDir::Name),
              (QStringList{"data.mdb", "data_bak.mdb"}));

    // the copy holds the database as it was before compaction (after the old reservations went)
    globals().DBConnection.Open(folder.path("Data/data_bak.mdb"));
    EXPECT_EQ(test::keys("tbl_Reservations", "ReservationID"), "2,4");
    globals().DBConnection.Close();
    globals().DBConnection.Open(folder.databasePath());
    EXPECT_EQ(test::keys("tbl_Reservations", "ReservationID"), "2,4");
    EXPECT_EQ(test::keys("tbl_Prefs", "PrefID"), "1,2,3,4,5,6,7,8");
    globals().DBConnection.Close();
    // a second shutdown with the connection closed does nothing
    ShutdownDatabase();
}

namespace {

// The identity of the file at the path: it changes when a compaction puts a new file in its place.
ino_t fileId(const QString& path)
{
    struct stat s = {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? s.st_ino : 0;
}

QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST_F(Shutdown, CompactionWaitsWhileAnotherCopyOfTheProgramHasTheFileOpen)
{
    // a second connection on the file: another PC running the program on a shared folder
    Connection other;
    other.Open(folder.databasePath());
    folder.writeFile("Data/data_bak.mdb", "alte Sicherung");
    const ino_t before = fileId(folder.databasePath());
    test::FakeMessages messages; // nothing is shown
    ShutdownDatabase();
    EXPECT_EQ(globals().DBConnection.State(), 0);
    EXPECT_EQ(fileId(folder.databasePath()), before);
    EXPECT_EQ(contentOf(folder.path("Data/data_bak.mdb")), "alte Sicherung");
    // the other copy goes on writing to the file that the program uses
    other.Execute("INSERT INTO tbl_Prefs (PrefID, PrefText) VALUES (20, 'von nebenan')");
    other.Close();

    // the next end of the program, alone on the file, compacts it
    globals().DBConnection.Open(folder.databasePath());
    ShutdownDatabase();
    EXPECT_NE(fileId(folder.databasePath()), before);
    globals().DBConnection.Open(folder.databasePath());
    EXPECT_EQ(test::keys("tbl_Prefs", "PrefID"), "1,2,3,4,5,6,7,8,20");
}

TEST_F(Shutdown, CompactionTakesTheFileTheConnectionHasOpen)
{
    QDir(folder.path()).mkpath("Other");
    ASSERT_TRUE(QFile::copy(folder.databasePath(), folder.path("Other/elsewhere.mdb")));
    const ino_t elsewhere = fileId(folder.path("Other/elsewhere.mdb"));
    const ino_t before = fileId(folder.databasePath());
    globals().DatabasePath = folder.path("Other/elsewhere.mdb"); // the settings named another file meanwhile
    ShutdownDatabase();
    EXPECT_NE(fileId(folder.databasePath()), before);
    EXPECT_TRUE(QFileInfo::exists(folder.path("Data/data_bak.mdb")));
    EXPECT_EQ(fileId(folder.path("Other/elsewhere.mdb")), elsewhere);
    EXPECT_FALSE(QFileInfo::exists(folder.path("Other/elsewhere_bak.mdb")));
}

TEST_F(Shutdown, CompactionFailsWithoutTouchingTheFile)
{
    const ino_t before = fileId(folder.databasePath());
    // inside a transaction; then a temporary file that cannot be removed
    globals().DBConnection.BeginTrans();
    EXPECT_FALSE(CompactDatabase(globals().DBConnection));
    EXPECT_EQ(globals().DBConnection.State(), 0);
    QDir(folder.path()).mkpath("Data/data_tmp.mdb/x");
    globals().DBConnection.Open(folder.databasePath());
    EXPECT_FALSE(CompactDatabase(globals().DBConnection));
    EXPECT_EQ(globals().DBConnection.State(), 0);
    EXPECT_EQ(fileId(folder.databasePath()), before);
    // a closed connection has nothing to compact
    EXPECT_FALSE(CompactDatabase(globals().DBConnection));

    QDir(folder.path("Data/data_tmp.mdb")).removeRecursively();
    globals().DBConnection.Open(folder.databasePath());
    EXPECT_TRUE(CompactDatabase(globals().DBConnection));
    EXPECT_EQ(globals().DBConnection.State(), 0);
    EXPECT_NE(fileId(folder.databasePath()), before);
}
