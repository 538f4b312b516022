#include "data/Restore.h"
#include "BackupFixtures.h"
#include "EarlierTextOrder.h"
#include "PlainSqlite.h"
#include "QueryRows.h"
#include "core/FileHelpers.h"
#include "core/Passwords.h"
#include "data/Availability.h"
#include "data/Backup.h"
#include "data/InitDatabase.h"
#include "data/SqlHelpers.h"
#include "language/Language.h"
#include "platform/Formats.h"

#include <functional>

using namespace tbn;
using test::FakeMessages;
using test::sql;

namespace {

const QString kOriginal = QString::fromUtf8(TABLINOR_SOURCE_DIR) + "/tests/data/original-1.0.27.bak";

// The venue's data in every backed-up table: quotes, line breaks, umlauts, "=" in values, Null texts,
// numbers and dates, flags, times of day, a hashed and a plain password.
void fillVenueData()
{
    sql("UPDATE tbl_Settings SET Company='Gasthaus \"Zur Post\"', SignPerson=NULL, JobDescription='Wirt', "
        "City='Köln', TimegridFX=2, ResvAutoDeleteFX=3, UseUserManagement=-1, Created='2026-12-01 00:00:00', "
        "MutDate=NULL, MutUser='Anna'");
    ExecuteSQL("INSERT INTO tbl_Users VALUES (1, NULL, 'Administrator', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
               "'admin', ?, NULL, 1, NULL, NULL, 'System')",
               {Variant(HashPassword("admin"))});
    sql("INSERT INTO tbl_Users VALUES (4, 1, 'Kellner', 'Karl', 'Am Markt 2', '50667', 'Köln', '0221 1', NULL, "
        "'karl@example.de', 'karl', 'alt=Pass\"wort''s', 'Aushilfe' || char(13, 10) || 'samstags', 2, "
        "'2026-11-01 00:00:00', '2026-12-02 00:00:00', 'Anna')");
    for (int day = 1; day <= 7; ++day)
        sql(QString("INSERT INTO tbl_OpenHours VALUES (%1, %2, %3, '17:00', '23:30', %4)")
                .arg(day)
                .arg(day == 7 ? "NULL" : "'11:00'", day == 7 ? "NULL" : "'14:00'")
                .arg(day == 1 ? -1 : 0));
    sql("INSERT INTO tbl_ClosedDays VALUES (3, 'Heiligabend', '2026-12-24 00:00:00', -1, '2026-01-05 00:00:00', "
        "NULL, 'Anna')");
    sql("INSERT INTO tbl_ClosedDays VALUES (5, 'Betriebsferien', '2026-07-01 00:00:00', 0, NULL, NULL, NULL)");
    sql("UPDATE tbl_TimeFilters SET TimeFrom='1899-12-30 11:00:00', TimeTo='1899-12-30 14:15:30' WHERE TimeFilterID=1");
    sql("UPDATE tbl_Prefs SET PrefText='Kinderstuhl \"hoch\"' WHERE PrefID=3");
    sql("INSERT INTO tbl_Venues VALUES (2, 'Saal', -1, 10, '2026-01-01 00:00:00', NULL, 'Anna')");
    sql("INSERT INTO tbl_Venues VALUES (5, 'Terrasse; draußen', 0, 20, NULL, NULL, NULL)");
    sql("INSERT INTO tbl_VenueObjects VALUES (1, 2, 'Tisch 1', 1, 4, 10, NULL, NULL, 'Anna')");
    sql("INSERT INTO tbl_VenueObjects VALUES (2, 2, 'Tisch 2', 1, NULL, 20, NULL, NULL, 'Anna')");
    sql("INSERT INTO tbl_VenueObjects VALUES (9, 5, 'Bank', 2, 6, 10, NULL, NULL, 'Anna')");
    sql("INSERT INTO tbl_Groups VALUES (1, 'Stammgäste', 'erste' || char(13, 10) || 'zweite Zeile', NULL, NULL, NULL)");
    sql("INSERT INTO tbl_Groups VALUES (3, 'Firmen', NULL, '2026-02-03 00:00:00', NULL, 'Anna')");
    sql("INSERT INTO tbl_Clients VALUES (7, 1, 1, 'Müller', 'Hans', NULL, 'Hauptstraße 1', '50667', 'Köln', "
        "'Deutschland', '0221 123', NULL, NULL, 'hans@example.de', 'Fenster; \"ruhig\"' || char(13, 10) || 'Allergie', "
        "'K=7', '2026-12-01 00:00:00', '2026-12-11 00:00:00', 'Anna')");
    sql("INSERT INTO tbl_Clients VALUES (8, NULL, NULL, 'Ørsted', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    sql("INSERT INTO tbl_Clients VALUES (12, 2, 3, 'Zimmermann', 'Eva', 'Zimmermann & Co', NULL, NULL, 'Bonn', "
        "NULL, NULL, '0170 1', NULL, NULL, NULL, 'K-12', '2026-03-04 00:00:00', NULL, 'Anna')");
    sql("INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (7, 1), (7, 3), (12, 8)");
    sql("INSERT INTO tbl_Reservations VALUES (100, -1, '2026-12-24 18:30:00', '2026-12-24 21:00:00', 7, 4, 1, 1, 0, "
        "0, 0, 'Do, 24.12.2026', 'Müller Hans', 'Müller', '4 Pers.', 2, 'Tisch 1, Tisch 2', 'T', NULL, 'Bestätigt', "
        "'Fensterplatz', '2026-12-01 00:00:00', '2026-12-02 00:00:00', 'Anna')");
    sql("INSERT INTO tbl_Reservations VALUES (101, 0, '2026-12-31 19:00:00', NULL, 12, NULL, 2, 2, 3, 100, -1, NULL, "
        "NULL, NULL, NULL, NULL, NULL, NULL, 'wöchentlich, 3 mal', NULL, NULL, NULL, NULL, NULL)");
    sql("INSERT INTO tbl_ResvObjects VALUES (1, 100, 1), (2, 100, 2), (4, 101, 9)");
}

// The rows of the sixteen tables with every value and its kind. Closed days and customer preferences get
// new keys from the database at a restore: their keys are left out. With nullTextsAsEmpty, as a backup and
// a restore give them back: a Null text as an empty text.
QString snapshot(bool nullTextsAsEmpty = false)
{
    QString out;
    for (const QString& table : BackupTableNames()) {
        QString query = "SELECT * FROM " + table + " ORDER BY 1";
        if (table == "tbl_ClosedDays")
            query =
                "SELECT DayName, ClosedDate, Yearly, Created, MutDate, MutUser FROM tbl_ClosedDays ORDER BY ClosedDate";
        if (table == "tbl_ClientsPrefs")
            query = "SELECT ClientFX, PrefFX FROM tbl_ClientsPrefs ORDER BY ClientFX, PrefFX";
        out += "== " + table + "\n" + test::dump(query, nullTextsAsEmpty) + "\n";
    }
    return out;
}

class Restore : public test::BackupFolder
{
protected:
    Restore()
    {
        fillVenueData();
        EXPECT_TRUE(InitDatabase());
    }

    // A backup of the current data, written through the store button's steps.
    QString backup(const QString& name = "Sicherung.bak")
    {
        const QString path = folder.path("Backup/" + name);
        dialogs.answer(path);
        messages.expect(FakeMessages::Info);
        SaveBackup();
        messages.clear();
        return path;
    }

    // Changes in every kind of table: rows gone, rows added, values changed, fixed rows missing.
    void changeData()
    {
        sql("UPDATE tbl_Settings SET Company='Anders', UseUserManagement=0");
        sql("DELETE FROM tbl_Prefs WHERE PrefID IN (5, 8)");
        sql("DELETE FROM tbl_TimeFilters WHERE TimeFilterID=2");
        sql("UPDATE tbl_OpenHours SET Time1='06:00'");
        sql("DELETE FROM tbl_Clients WHERE ClientID=7");
        sql("INSERT INTO tbl_Clients (ClientID, LastName) VALUES (30, 'Neu')");
        sql("INSERT INTO tbl_Reservations (ReservationID, BeginDate) VALUES (300, '2027-01-01 12:00:00')");
        sql("DELETE FROM tbl_ClosedDays");
        sql("UPDATE tbl_Users SET Password='neu'");
    }
};

} // namespace

TEST_F(Restore, GivesBackEveryTableWithItsKeysAndValues)
{
    const QString before = snapshot(true);
    const QString path = backup();
    changeData();
    ASSERT_NE(snapshot(true), before);

    messages.expect(FakeMessages::Info);
    EXPECT_TRUE(RestoreBackup(path));
    EXPECT_EQ(snapshot(), before);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Datensicherung wiederherstellen");
    EXPECT_EQ(messages.shown()[0].message, GetText(44));
    // a Null number or date stays Null, a Null text comes back as an empty text; a plain password stays as it
    // is until the next login replaces it
    EXPECT_EQ(test::dump("SELECT EndDate, Persons, ListDate FROM tbl_Reservations WHERE ReservationID=101"),
              "Null|Null|S:");
    EXPECT_EQ(test::dump("SELECT Password FROM tbl_Users WHERE UserID=4"), "S:alt=Pass\"wort's");
    EXPECT_TRUE(VerifyPassword("admin", test::dump("SELECT Password FROM tbl_Users WHERE UserID=1").mid(2)));
    // the program's settings are those of the backup
    EXPECT_TRUE(globals().UseUserManagement);
    EXPECT_EQ(backupState().BackupFilePath, path);
}

TEST_F(Restore, ARestoreIntoADatabaseOfTheEarlierTextOrderLeavesItInOrder)
{
    const QString before = snapshot(true);
    const QString path = backup();
    globals().DBConnection.Close();
    test::makeEarlierDatabase(folder.databasePath(), "INSERT INTO tbl_Clients (ClientID, LastName) VALUES "
                                                     "(1, 'Zander'), (2, 'Ähnlich'), (3, 'Mutter');");
    globals().DBConnection.Open(folder.databasePath());
    messages.expect(FakeMessages::Info);
    EXPECT_TRUE(RestoreBackup(path));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(test::PlainSqlite(folder.databasePath()).integrityCheck(), "ok");
    EXPECT_EQ(test::queryRows("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(test::queryRows("SELECT ClientID FROM tbl_Clients WHERE LastName='MÜLLER'"), QStringList{"7"});
}

TEST_F(Restore, TheUserChoosesTheFileAndConfirms)
{
    const QString path = backup();
    const QString before = snapshot(true);
    changeData();
    const QString changed = snapshot();

    // cancelling the dialog, then declining the question: nothing changes
    dialogs.answer("");
    EXPECT_FALSE(RestoreBackup(""));
    dialogs.answer(path);
    messages.expect(FakeMessages::Question, 2);
    EXPECT_FALSE(RestoreBackup(""));
    EXPECT_EQ(snapshot(), changed);

    dialogs.answer(path);
    messages.expect(FakeMessages::Question, 6);
    messages.expect(FakeMessages::Info);
    EXPECT_TRUE(RestoreBackup(""));
    EXPECT_EQ(snapshot(), before);

    const FileDialogRequest& request = dialogs.requests().back();
    EXPECT_EQ(request.fileName, "Datensicherung.bak");
    EXPECT_EQ(request.initialDir, folder.path("Backup"));
    EXPECT_EQ(request.filter, QString("Datensicherung (*.bak)") + QChar(0) + "*.bak" + QChar(0));
    EXPECT_EQ(request.title, "Datei der Datensicherung wählen");
    const auto& question = messages.shown()[1];
    EXPECT_EQ(question.title, "Datensicherung wiederherstellen");
    EXPECT_EQ(question.message, GetText(41, fmt::generalDate(GetFileDateTime(path))));
    EXPECT_TRUE(question.message.contains(fmt::shortDate(GetFileDateTime(path)))) << question.message.toStdString();
}

TEST_F(Restore, AFileOfTheOriginalProgramRestores)
{
    QString reason;
    EXPECT_FALSE(IsClosedDay(oledate::fromDate(2011, 6, 15), reason)); // kept in the closed-day cache
    messages.expect(FakeMessages::Info);
    ASSERT_TRUE(RestoreBackup(kOriginal));
    EXPECT_TRUE(IsClosedDay(oledate::fromDate(2011, 6, 15), reason));
    EXPECT_EQ(reason, "Betriebsausflug");

    EXPECT_EQ(test::dump("SELECT Company, SignPerson, City, DurationFX, ResvAutoDeleteFX, UseUserManagement, ToolTips, "
                         "Sounds, HideWizard, Created, MutDate FROM tbl_Settings"),
              "S:Café Müller|S:Jürgen Weiß|S:Düsseldorf|N:2|N:3|B:-1|B:-1|B:0|B:-1|D:2009-03-14 00:00:00|"
              "D:2011-11-02 00:00:00");
    // two closed days with the same date leave one row with the later record's values
    EXPECT_EQ(test::dump("SELECT DayName, ClosedDate, Yearly FROM tbl_ClosedDays ORDER BY ClosedDate"),
              "S:Betriebsausflug|D:2011-06-15 00:00:00|B:0\n"
              "S:Heiligabend (geändert)|D:2011-12-24 00:00:00|B:0");
    EXPECT_EQ(test::dump("SELECT OpenHourID, Time1, Time4, DayClosed FROM tbl_OpenHours WHERE OpenHourID IN (1, 7)"),
              "N:1|S:11:30|S:23:00|B:-1\nN:7|S:11:30|S:23:00|B:0");
    EXPECT_EQ(test::dump("SELECT UserID, LastName, Login, Password, UserTypeFX FROM tbl_Users ORDER BY UserID"),
              "N:1|S:Administrator|S:admin|S:admin|N:1\nN:3|S:Weiß|S:juergen|S:Grüner=Tee|N:1");
    EXPECT_EQ(test::dump("SELECT * FROM tbl_TimeFilters"),
              "N:1|D:1899-12-30 11:00:00|D:1899-12-30 15:00:00\nN:2|D:1899-12-30 15:00:00|D:1899-12-30 18:00:00\n"
              "N:3|D:1899-12-30 18:00:00|D:1899-12-30 00:00:00");
    EXPECT_EQ(test::dump("SELECT PrefText FROM tbl_Prefs WHERE PrefID IN (5, 6)"), "S:Glutenfrei\nS:Große Gruppe");
    EXPECT_EQ(test::dump("SELECT * FROM tbl_VenueObjects ORDER BY VenueObjectID"),
              "N:21|N:4|S:Tisch 1|N:1|N:4|N:10|D:2009-03-14 00:00:00|D:2009-03-14 00:00:00|S:Jürgen Weiß\n"
              "N:22|N:4|S:Stammtisch|N:1|N:8|N:20|D:2009-03-14 00:00:00|D:2009-03-14 00:00:00|S:Jürgen Weiß\n"
              "N:30|N:6|S:Bank am Teich|N:2|N:6|N:10|D:2010-05-01 00:00:00|D:2010-05-01 00:00:00|S:Jürgen Weiß");
    // a column the table lacks (Fax2) is skipped; the customer's line break and quotes come back; empty texts
    // are empty texts, a number without value stays Null
    EXPECT_EQ(test::dump("SELECT ClientID, GroupFX, LastName, FirstName, Firm, Fax, Comments FROM tbl_Clients "
                         "ORDER BY ClientID"),
              "N:101|N:2|S:Schröder|S:Günter|S:Schröder & Söhne|S:|"
              "S:Möchte immer den \"Stammtisch\".\r\nAllergie: Nüsse\n"
              "N:102|Null|S:Öztürk|S:Ay?e|S:|S:|S:");
    // the customer whose Fax2 held a number lost it: the closing message says so
    EXPECT_EQ(messages.shown().at(0).message, GetText(900, "1", "tbl_Clients: 1"));
    EXPECT_EQ(test::dump("SELECT ClientFX, PrefFX FROM tbl_ClientsPrefs ORDER BY PrefFX"), "N:101|N:6\nN:101|N:7");
    EXPECT_EQ(test::dump("SELECT ReservationID, Active, BeginDate, EndDate, ClientFX, Persons, ListReserved, Prefs "
                         "FROM tbl_Reservations"),
              "N:501|B:-1|D:2011-12-24 18:30:00|D:2011-12-24 22:00:00|N:101|N:8|S:Tisch 1, Stammtisch|"
              "S:Große Gruppe, Ruhiger Tisch");
    EXPECT_EQ(test::dump("SELECT * FROM tbl_ResvObjects ORDER BY ResvObjectID"), "N:900|N:501|N:21\nN:901|N:501|N:22");
    // the lookups are the program's own again, in the current language
    EXPECT_EQ(test::dump("SELECT StateID FROM tbl_States ORDER BY StateID"), "N:1\nN:2\nN:3\nN:4");
    EXPECT_EQ(test::keys("tbl_Durations", "DurationID"), "1,2,3,4,5,6,7,8,9,10,11,12,13");
}

namespace {

// One way to damage a good backup file.
struct Damage
{
    const char* what;
    std::function<QByteArray(QByteArray)> apply;
};

QByteArray replaceOnce(QByteArray bytes, const QByteArray& from, const QByteArray& to)
{
    const qsizetype at = bytes.indexOf(from);
    EXPECT_GE(at, 0) << from.constData();
    return at < 0 ? bytes : bytes.replace(at, from.size(), to);
}

} // namespace

TEST_F(Restore, ADamagedFileChangesNothing)
{
    const QByteArray good = test::readBytes(backup());
    changeData();
    const QString changed = snapshot();
    const qsizetype endMarker = good.indexOf("\"End Of XDB\"");
    const Damage damages[] = {
        {"cut short in a section", [](QByteArray b) { return b.left(b.size() / 2); }},
        {"cut short inside a value", [](QByteArray b) { return b.left(b.indexOf("Zur Post") + 3); }},
        {"no end marker", [&](QByteArray b) { return b.left(endMarker); }},
        {"count too high",
         [](QByteArray b) {
             return replaceOnce(b, "Table=tbl_Clients\"\r\n\"Recordcount=3", "Table=tbl_Clients\"\r\n\"Recordcount=4");
         }},
        {"count too low",
         [](QByteArray b) {
             return replaceOnce(b, "Table=tbl_Clients\"\r\n\"Recordcount=3", "Table=tbl_Clients\"\r\n\"Recordcount=2");
         }},
        {"fields too few", [](QByteArray b) { return replaceOnce(b, "\"Fields=24\"", "\"Fields=23\""); }},
        {"fields halved and count doubled: as many lines, other records",
         [](QByteArray b) {
             return replaceOnce(b, "Table=tbl_Reservations\"\r\n\"Recordcount=2\"\r\n\"Fields=24",
                                "Table=tbl_Reservations\"\r\n\"Recordcount=4\"\r\n\"Fields=12");
         }},
        {"count no number",
         [](QByteArray b) {
             return replaceOnce(b, "Table=tbl_Venues\"\r\n\"Recordcount=2", "Table=tbl_Venues\"\r\n\"Recordcount=zwei");
         }},
        {"negative count",
         [](QByteArray b) {
             return replaceOnce(b, "Table=tbl_Venues\"\r\n\"Recordcount=2", "Table=tbl_Venues\"\r\n\"Recordcount=-2");
         }},
        {"a line without quotes",
         [](QByteArray b) { return replaceOnce(b, "\"str.VenueText=Saal\"", "str.VenueText=Saal"); }},
        {"an empty file", [](QByteArray) { return QByteArray(); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        folder.writeFile("Backup/Kaputt.bak", damage.apply(good));
        messages.clear();
        messages.expect(FakeMessages::Error);
        EXPECT_FALSE(RestoreBackup(folder.path("Backup/Kaputt.bak")));
        EXPECT_EQ(snapshot(), changed);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "Fehler");
        EXPECT_TRUE(messages.shown()[0].message.contains("nicht verändert"))
            << messages.shown()[0].message.toStdString();
    }
    // a file that is not there
    messages.clear();
    messages.expect(FakeMessages::Error);
    EXPECT_FALSE(RestoreBackup(folder.path("Backup/fehlt.bak")));
    EXPECT_EQ(snapshot(), changed);
}

TEST_F(Restore, AnUnknownTableIsSkippedAndTheRestReadOn)
{
    const QByteArray good = test::readBytes(backup());
    const QString before = snapshot(true);
    changeData();
    const qsizetype groups = good.indexOf("\"------------- tablinor - Build", good.indexOf("Table=tbl_Groups") - 60);
    const QByteArray unknown =
        "\"------------- tablinor - Build 0.9.1\"\r\n\"Table=tbl_Archiv\"\r\n\"Recordcount=2\"\r\n"
        "\"Fields=2\"\r\n\"lng.GroupID=77\"\r\n\"str.GroupName=Archiv\"\r\n\"lng.GroupID=78\"\r\n"
        "\"str.GroupName=Archiv 2\"\r\n";
    folder.writeFile("Backup/Mehr.bak", good.left(groups) + unknown + good.mid(groups));
    messages.expect(FakeMessages::Info);
    EXPECT_TRUE(RestoreBackup(folder.path("Backup/Mehr.bak")));
    EXPECT_EQ(snapshot(), before);
}

namespace {

// A section of the file with its build line.
QByteArray section(const QByteArray& table, int records, int fields, const QByteArray& body = {})
{
    return "\"------------- tablinor - Build 1.1.33\"\r\n\"Table=" + table +
           "\"\r\n\"Recordcount=" + QByteArray::number(records) + "\"\r\n\"Fields=" + QByteArray::number(fields) +
           "\"\r\n" + body;
}

// A section without records for each table that a restore empties.
QByteArray emptySections()
{
    QByteArray out;
    for (const char* table :
         {"tbl_Users", "tbl_OpenHours", "tbl_Groups", "tbl_Clients", "tbl_ClientsPrefs", "tbl_Venues",
          "tbl_VenueObjects", "tbl_Reservations", "tbl_ResvObjects", "tbl_ClosedDays"})
        out += section(table, 0, static_cast<int>(globals().DBConnection.tableInfo(table)->columns.size()));
    return out;
}

} // namespace

TEST_F(Restore, AFileThatCannotRefillTheTablesItEmptiesIsRefused)
{
    const QByteArray good = test::readBytes(backup());
    changeData();
    const QString changed = snapshot();
    const qsizetype clients = good.indexOf("\"------------- tablinor - Build", good.indexOf("Table=tbl_Clients") - 60);
    const qsizetype prefs = good.indexOf("\"------------- tablinor - Build", clients + 1);
    struct Case
    {
        const char* what;
        QByteArray file;
        QStringList named; // what the message names
    };
    const Case cases[] = {
        {"one byte of a table name changed",
         QByteArray(good).replace("Table=tbl_Clients\"", "Table=tbl_Clientz\""),
         {"tbl_Clients"}},
        {"a section left out", good.left(clients) + good.mid(prefs), {"tbl_Clients"}},
        {"only the end marker", "\"End Of XDB\"\r\n", {"tbl_Users"}},
        {"the names of the groups' and the customers' sections swapped",
         QByteArray(good)
             .replace("Table=tbl_Groups\"", "Table=tbl_Swap\"")
             .replace("Table=tbl_Clients\"", "Table=tbl_Groups\"")
             .replace("Table=tbl_Swap\"", "Table=tbl_Clients\""),
         {"tbl_Clients", "lng.GroupID"}},
        {"the preferences' records under the name of the groups",
         QByteArray(good).replace("Table=tbl_Prefs\"", "Table=tbl_Groups\""),
         {"tbl_Groups", "lng.PrefID"}},
        {"a field of another table after the right key",
         QByteArray(good).replace("\"str.VenueText=", "\"str.ObjectText="),
         {"tbl_Venues", "str.ObjectText"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.writeFile("Backup/Falsch.bak", c.file);
        messages.clear();
        messages.expect(FakeMessages::Error);
        EXPECT_FALSE(RestoreBackup(folder.path("Backup/Falsch.bak")));
        EXPECT_EQ(snapshot(), changed);
        ASSERT_EQ(messages.shown().size(), 1u);
        const QString& message = messages.shown()[0].message;
        for (const QString& name : c.named)
            EXPECT_TRUE(message.contains(name)) << message.toStdString();
        EXPECT_TRUE(message.contains("nicht verändert")) << message.toStdString();
    }
}

TEST_F(Restore, AnEmptyTextComesBackAsAnEmptyText)
{
    // the opening hours as the program makes them at its first start: the first period empty
    sql("DELETE FROM tbl_OpenHours");
    ASSERT_TRUE(InitDatabase());
    const QString hours = test::dump("SELECT * FROM tbl_OpenHours ORDER BY OpenHourID");
    EXPECT_TRUE(hours.startsWith("N:1|S:|S:|S:08:00|S:23:00|B:0\n")) << hours.toStdString();
    sql("UPDATE tbl_Clients SET Firm='', Fax=NULL, Created=NULL WHERE ClientID=7");
    const QString path = backup();
    changeData();

    messages.expect(FakeMessages::Info);
    EXPECT_TRUE(RestoreBackup(path));
    EXPECT_EQ(test::dump("SELECT * FROM tbl_OpenHours ORDER BY OpenHourID"), hours);
    // an empty and a Null text both come back as an empty text; a Null date stays Null
    EXPECT_EQ(test::dump("SELECT Firm, Fax, Created FROM tbl_Clients WHERE ClientID=7"), "S:|S:|Null");
}

TEST_F(Restore, TextsOutsideTheCodePageComeBackExactly)
{
    // Each character the code page lacks is written as its code point in the format's escape, one beyond
    // the basic plane as one escape; escapes that a text holds as typed stay as they are.
    const struct
    {
        const char* text;
        const char* written;
    } cases[] = {
        {"Şahin Łukasz Ñandú 😀 \"x\"", "@@350@@ahin @@321@@ukasz \xD1" "and\xFA @@128512@@ @@34@@x@@34@@"},
        {"@@65@@ und @@350", "@@65@@ und @@350"},
        {"Čapek–Dvořák €", "@@268@@apek\x96" "Dvo@@345@@\xE1k \x80"},
        {"@@😀@@", "@@@@128512@@@@"},
    };
    int client = 40;
    for (const auto& c : cases)
        ExecuteSQL("INSERT INTO tbl_Clients (ClientID, LastName) VALUES (?, ?)",
                   {Variant(client++), Variant(QString::fromUtf8(c.text))});
    const QString before = test::dump("SELECT ClientID, LastName FROM tbl_Clients ORDER BY ClientID");
    const QString path = backup();
    const QByteArray file = test::readBytes(path);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(file.contains("\"str.LastName=" + QByteArray(c.written) + "\"\r\n"));
    }
    changeData();

    messages.expect(FakeMessages::Info);
    EXPECT_TRUE(RestoreBackup(path));
    EXPECT_EQ(test::dump("SELECT ClientID, LastName FROM tbl_Clients ORDER BY ClientID"), before);
}

TEST_F(Restore, ASectionForEveryEmptiedTableWithoutRecordsEmptiesThem)
{
    folder.writeFile("Backup/Leer.bak", emptySections() + "\"end of xdb\"\r\n");
    messages.expect(FakeMessages::Info);
    EXPECT_TRUE(RestoreBackup(folder.path("Backup/Leer.bak")));
    for (const char* table : {"tbl_Groups", "tbl_Clients", "tbl_ClientsPrefs", "tbl_Venues", "tbl_VenueObjects",
                              "tbl_Reservations", "tbl_ResvObjects", "tbl_ClosedDays"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(GetRecordCount(table), 0);
    }
    // the initialisation afterwards makes the default administrator and the seven opening hours
    EXPECT_EQ(test::dump("SELECT Login, UserTypeFX FROM tbl_Users"), "S:admin|N:1");
    EXPECT_EQ(test::keys("tbl_OpenHours", "OpenHourID"), "1,2,3,4,5,6,7");
    EXPECT_EQ(test::dump("SELECT Company FROM tbl_Settings"), "S:Gasthaus \"Zur Post\""); // not emptied
}

TEST_F(Restore, ValuesAColumnCannotTakeAreSkippedFieldByFieldAndCounted)
{
    const QByteArray file =
        emptySections() +
        "\"------------- tablinor - Build 1.1.33\"\r\n\"Table=tbl_Venues\"\r\n\"Recordcount=5\"\r\n\"Fields=5\"\r\n"
        "\"lng.VenueID=40\"\r\n\"str.VenueText=Keller\"\r\n\"bln.Active=1\"\r\n\"lng.Sort=zehn\"\r\n\"str.Notiz=\"\r\n"
        "\"lng.VenueID=\"\r\n\"str.VenueText=ohne Schl\xfcssel\"\r\n\"bln.Active=0\"\r\n\"lng.Sort=20\"\r\n"
        "\"str.Notiz=\"\r\n"
        "\"lng.VenueID=40\"\r\n\"str.VenueText=doppelt\"\r\n\"bln.Active=1\"\r\n\"lng.Sort=30\"\r\n\"str.Notiz=\"\r\n"
        "\"lng.VenueID=42\"\r\n\"str.VenueText=Notiz\"\r\n\"bln.Active=1\"\r\n\"lng.Sort=\"\r\n"
        "\"str.Notiz=nur hier\"\r\n"
        "\"lng.VenueID=43\"\r\n\"str.VenueText=\"\r\n\"bln.Active=0\"\r\n\"lng.Sort=\"\r\n\"str.Notiz=\"\r\n"
        "\"------------- tablinor - Build 1.1.33\"\r\n\"Table=tbl_Prefs\"\r\n\"Recordcount=2\"\r\n\"Fields=2\"\r\n"
        "\"lng.PrefID=2\"\r\n\"str.PrefText=Nichtraucher @@34@@Zone@@34@@\"\r\n"
        "\"lng.PrefID=x'; DELETE FROM tbl_Prefs; --\"\r\n\"str.PrefText=b\xf6se\"\r\n"
        "\"End Of XDB\"\r\n";
    folder.writeFile("Backup/Teile.bak", file);
    messages.expect(FakeMessages::Info);
    EXPECT_TRUE(RestoreBackup(folder.path("Backup/Teile.bak")));
    // a value the column cannot take leaves the column's default (Null; for Sort the place after every
    // other); a row without a key gets one from the database; a second row with a key that is taken cannot
    // be saved; a column the table lacks is left out; an empty value is an empty text or leaves a number
    // at its default
    EXPECT_EQ(test::dump("SELECT * FROM tbl_Venues ORDER BY VenueID"),
              "N:40|S:Keller|B:-1|N:1000000000|Null|Null|Null\nN:41|S:ohne Schlüssel|B:0|N:20|Null|Null|Null\n"
              "N:42|S:Notiz|B:-1|N:1000000000|Null|Null|Null\nN:43|S:|B:0|N:1000000000|Null|Null|Null");
    // a key that is no number names no row: that record is not written
    EXPECT_EQ(test::dump("SELECT * FROM tbl_Prefs WHERE PrefID<=2 ORDER BY PrefID"),
              "N:1|S:Fensterplatz\nN:2|S:Nichtraucher \"Zone\"");
    EXPECT_EQ(GetRecordCount("tbl_Prefs"), 8);
    // the records that lost a value or were not written, by table; empty values lose nothing
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Datensicherung wiederherstellen");
    EXPECT_EQ(messages.shown()[0].message, GetText(900, "4", "tbl_Venues: 3, tbl_Prefs: 1"));
    EXPECT_TRUE(messages.shown()[0].message.contains("4 Datens\u00e4tze")) << messages.shown()[0].message.toStdString();
}

TEST_F(Restore, SettingsWithAMissingLanguageRollBack)
{
    sql("UPDATE tbl_Settings SET LanguageFile='Klingonisch'");
    const QString path = backup();
    sql("UPDATE tbl_Settings SET LanguageFile='Deutsch'");
    changeData();
    const QString changed = snapshot();
    messages.expect(FakeMessages::Error); // the initialisation's: no language file
    messages.expect(FakeMessages::Error); // the restore's: nothing restored
    EXPECT_FALSE(RestoreBackup(path));
    EXPECT_EQ(snapshot(), changed);
    EXPECT_EQ(language().LanguageName, "Deutsch");
    EXPECT_FALSE(globals().UseUserManagement);
}

namespace {

// Every row of every table of the database file, table by table.
QString allRows()
{
    QStringList tables;
    {
        Recordset rs;
        rs.Open("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite%' ORDER BY name",
                globals().DBConnection);
        for (; !rs.Eof(); rs.MoveNext())
            tables << rs.Fields(0).Value().text();
    }
    QString out;
    for (const QString& table : tables) {
        QStringList rows = test::dump("SELECT * FROM " + table).split('\n');
        rows.sort();
        out += "== " + table + "\n" + rows.join('\n') + "\n";
    }
    return out;
}

int pageCount()
{
    Recordset rs;
    rs.Open("PRAGMA page_count", globals().DBConnection);
    return static_cast<int>(rs.Fields(0).Value().toLong());
}

// Puts the database file back to the copy at source and opens it again (which ends the connection's page limit
// and its temporary triggers).
void reopenFrom(const QString& source, const QString& database)
{
    globals().DBConnection.Close();
    QFile::remove(database);
    ASSERT_TRUE(QFile::copy(source, database));
    globals().DBConnection.Open(database);
}

} // namespace

// SQLite answers "database or disk is full" once the file would grow past its page limit, and then rolls the
// whole transaction back or, for a statement of several rows, the statement alone. A restore that meets that
// at any point ends, leaves every row as it was and says so once.
TEST_F(Restore, AFullDiskAtAnyPointLeavesEveryRowAsItWas)
{
    // Enough customers that writing them back needs room the file has to grow for.
    sql("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE i < 1299) "
        "INSERT INTO tbl_Clients (ClientID, LastName, Comments) SELECT i, 'Kunde ' || i, printf('%.600c', 'x') FROM n");
    sql("INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) SELECT ClientID, PrefFX FROM tbl_Clients, "
        "(SELECT 1 AS PrefFX UNION SELECT 2) WHERE ClientID>=1000");
    const QString path = backup();
    sql("VACUUM");
    const int full = pageCount();
    changeData();
    sql("DELETE FROM tbl_Clients WHERE ClientID>=1000");
    sql("DELETE FROM tbl_ClientsPrefs WHERE ClientFX>=1000");
    sql("CREATE TABLE tbn_Filler (Data BLOB)"); // what the triggers below write
    sql("VACUUM");
    const int small = pageCount();
    const int needed = full - small;
    ASSERT_GT(needed, 20);
    const QString start = folder.path("Data/start.mdb");
    globals().DBConnection.Close();
    ASSERT_TRUE(QFile::copy(folder.databasePath(), start));
    globals().DBConnection.Open(folder.databasePath());
    const QString before = allRows();

    // A trigger writes more than the file may grow by, at a chosen statement.
    const QString fill = QString("INSERT INTO tbn_Filler VALUES (zeroblob(%1))").arg((full + needed) * 4096 * 2);
    const struct
    {
        const char* what;
        int room;        // pages the file may grow by
        QString trigger; // a temporary trigger that fills the disk, or ""
    } cases[] = {
        {"while the tables are emptied", 0, "AFTER DELETE ON tbl_Groups BEGIN " + fill + "; END"},
        {"at the first record that needs room", 0, ""},
        {"in the middle of the records", needed / 2, ""},
        {"during the final initialisation", needed * 2, "AFTER INSERT ON tbl_TimeGrids BEGIN " + fill + "; END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reopenFrom(start, folder.databasePath());
        sql(QString("PRAGMA max_page_count=%1").arg(small + c.room));
        if (!c.trigger.isEmpty()) sql("CREATE TEMP TRIGGER tbn_Fill " + c.trigger);
        messages.clear();
        messages.expect(FakeMessages::Error);
        EXPECT_FALSE(RestoreBackup(path));
        EXPECT_EQ(globals().DBConnection.transactionLevel(), 0);
        EXPECT_EQ(allRows(), before);
        EXPECT_EQ(messages.shown().size(), 1u);
        if (messages.shown().empty()) continue;
        EXPECT_EQ(messages.shown().back().title, "Fehler");
        const QString& message = messages.shown().back().message;
        EXPECT_TRUE(message.contains("nicht wiederhergestellt")) << message.toStdString();
        EXPECT_TRUE(message.contains("Datenträger der Datenbank ist voll")) << message.toStdString();
        EXPECT_TRUE(message.contains("nicht verändert")) << message.toStdString();
    }
    // with room enough the same file restores
    reopenFrom(start, folder.databasePath());
    messages.clear();
    messages.expect(FakeMessages::Info);
    EXPECT_TRUE(RestoreBackup(path));
    EXPECT_EQ(GetRecordCount("tbl_ClientsPrefs"), 603);
}

TEST(RestoreHelpers, SplitLinesAndFindValues)
{
    EXPECT_EQ(GetLineKey("str.ClientNo=K=7"), "str.ClientNo");
    EXPECT_EQ(GetLineValue("str.ClientNo=K=7"), "K=7");
    EXPECT_EQ(GetLineValue("str.Leer="), "");
    EXPECT_EQ(GetLineKey("ohne Gleichheitszeichen"), "ohne Gleichheitszeichen");
    EXPECT_EQ(GetLineValue("ohne Gleichheitszeichen"), "ohne Gleichheitszeichen");
    EXPECT_EQ(UnescapeBackupText("@@34@@O'Neil@@34@@"), "\"O''Neil\"");
    // Only the escapes the backup writes are read: the quote and characters the code page lacks.
    const std::pair<const char*, const char*> escapes[] = {
        {"@@350@@ahin", "Şahin"},
        {"@@128512@@", "😀"},
        {"@@@34@@@", "@\"@"},
        {"@@65@@ @@228@@ @@8364@@", "@@65@@ @@228@@ @@8364@@"}, // A, ä and € are in the code page
        {"@@0350@@ @@+350@@ @@ 350@@ @@350 @@", "@@0350@@ @@+350@@ @@ 350@@ @@350 @@"},
        {"@@55357@@ @@1114112@@ @@99999999@@ @@@@ @@350", "@@55357@@ @@1114112@@ @@99999999@@ @@@@ @@350"},
    };
    for (const auto& [escaped, text] : escapes)
        EXPECT_EQ(UnescapeBackupText(QString::fromUtf8(escaped)), QString::fromUtf8(text)) << escaped;

    BackupState& state = backupState();
    state.RestoreFieldKeys = QStringList{"lng.PrefID", "str.PrefText", "str.PrefText", ""};
    state.RestoreFieldValues = QStringList{"3", "erste", "zweite", ""};
    EXPECT_EQ(GetBackupValue("PrefText"), "erste");
    EXPECT_EQ(GetBackupValue("PrefID"), "3");
    EXPECT_EQ(GetBackupValue("prefid"), ""); // letter case counts
    EXPECT_EQ(GetBackupValue("Missing"), "");
    state = BackupState();
}
