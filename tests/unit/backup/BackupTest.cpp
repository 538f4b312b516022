/*
 * Tests the backup writer against a small SQLite database that each test fills through sql().
 * SaveBackup asks a fake file dialog for a target and writes sixteen table sections to it. It
 * shows the busy pointer while writing and reports the outcome through the fake message box. On
 * cancel or failure it leaves any earlier file as it was. WriteBackupTable, EscapeBackupText and
 * GetFieldTypePrefix are also checked on their own. Each test compares the whole output byte for
 * byte against a file assembled from section().
 */
#include "data/Backup.h"
#include "BackupFixtures.h"
#include "language/Language.h"
#include "platform/BusyPointer.h"
#include "platform/Formats.h"
#include "platform/Version.h"

#include <QDir>

using namespace tbn;
using test::FakeMessages;
using test::sql;

namespace {

// A small database: a settings row, a closed day, a time filter and a customer; every other table empty.
void fillSmallDatabase()
{
    // Rows the fixture may already hold in these tables are removed, so the inserts below are the
    // only rows the expected file lists.
    sql("DELETE FROM tbl_Prefs");
    sql("DELETE FROM tbl_TimeFilters");
    sql("DELETE FROM tbl_Settings");
    // Booleans are stored as -1 or 0 and come out as bln 1 or 0. The NULL second text column comes
    // out as an empty value. A midnight date such as '2026-12-01 00:00:00' comes out as the date
    // alone, 01.12.2026.
    sql("INSERT INTO tbl_Settings VALUES (1, 'Gasthaus \"Zur Post\"', NULL, 'Wirt', 'Köln', 1, 2, 0, -1, 0, -1, 0, "
        "0, 'Deutsch', '2026-12-01 00:00:00', '2026-12-11 09:05:07', 'Anna')");
    // The three trailing NULLs give empty var and str values, so a section still lists every field
    // of a row.
    sql("INSERT INTO tbl_ClosedDays VALUES (1, 'Heiligabend', '2026-12-24 00:00:00', -1, NULL, NULL, NULL)");
    // Times are stored on the day 1899-12-30, and only the clock time is written, e.g. 11:30:00.
    sql("INSERT INTO tbl_TimeFilters VALUES (1, '1899-12-30 11:30:00', '1899-12-30 14:30:00')");
    // Exercises the escapes in one row. Ł and ź turn into @@321@@ and @@378@@. The CR LF inside
    // Comments stays raw inside the quoted line. Its double quotes become @@34@@. ClientNo keeps
    // its '=' although '=' also separates field name and value.
    sql("INSERT INTO tbl_Clients VALUES (7, NULL, 2, 'Müller', 'Hans', 'Łódź Bistro', 'Hauptstraße 1', '50667', "
        "'Köln', NULL, '0221 123', NULL, NULL, 'hans@example.de', 'Zeile 1' || char(13, 10) || "
        "'Zeile 2; mit \"Zitat\"', 'K-7=A', '2026-12-01 00:00:00', '2026-12-11 18:30:00', 'Anna')");
}

// Builds one table section: a build line from the version numbers, then the table name, the row
// count and the number of fields per row, each quoted and ended by CR LF, then the given field
// lines.
QByteArray section(const char* table, int count, int fields, const QByteArray& body)
{
    const QByteArray build = "\"------------- tablinor - Build " + QByteArray::number(version::Major) + "." +
                             QByteArray::number(version::Minor) + "." + QByteArray::number(version::Revision) +
                             "\"\r\n";
    return build + "\"Table=" + table + "\"\r\n\"Recordcount=" + QByteArray::number(count) +
           "\"\r\n\"Fields=" + QByteArray::number(fields) + "\"\r\n" + body;
}

// The file of the small database, byte for byte (Windows-1252, CR LF).
QByteArray smallBackup()
{
    // All sixteen tables appear in this fixed order, and the empty ones still get a header with
    // their field count. After the last section come an end marker and a closing line of dashes.
    return section("tbl_Settings", 1, 17,
                   "\"lng.SettingsID=1\"\r\n"
                   "\"str.Company=Gasthaus @@34@@Zur Post@@34@@\"\r\n"
                   "\"str.SignPerson=\"\r\n"
                   "\"str.JobDescription=Wirt\"\r\n"
                   "\"str.City=K\xf6ln\"\r\n"
                   "\"lng.DurationFX=1\"\r\n"
                   "\"lng.TimegridFX=2\"\r\n"
                   "\"lng.ResvAutoDeleteFX=0\"\r\n"
                   "\"bln.UseUserManagement=1\"\r\n"
                   "\"bln.UseFullscreen=0\"\r\n"
                   "\"bln.ToolTips=1\"\r\n"
                   "\"bln.Sounds=0\"\r\n"
                   "\"bln.HideWizard=0\"\r\n"
                   "\"str.LanguageFile=Deutsch\"\r\n"
                   "\"var.Created=01.12.2026\"\r\n"
                   "\"var.MutDate=11.12.2026 09:05:07\"\r\n"
                   "\"str.MutUser=Anna\"\r\n") +
           section("tbl_ClosedDays", 1, 7,
                   "\"lng.ClosedDayID=1\"\r\n"
                   "\"str.DayName=Heiligabend\"\r\n"
                   "\"var.ClosedDate=24.12.2026\"\r\n"
                   "\"bln.Yearly=1\"\r\n"
                   "\"var.Created=\"\r\n"
                   "\"var.MutDate=\"\r\n"
                   "\"str.MutUser=\"\r\n") +
           section("tbl_OpenHours", 0, 6, "") + section("tbl_Users", 0, 17, "") +
           section("tbl_TimeFilters", 1, 3,
                   "\"lng.TimeFilterID=1\"\r\n"
                   "\"var.TimeFrom=11:30:00\"\r\n"
                   "\"var.TimeTo=14:30:00\"\r\n") +
           section("tbl_States", 0, 2, "") + section("tbl_Salutations", 0, 3, "") + section("tbl_Prefs", 0, 2, "") +
           section("tbl_Durations", 0, 3, "") + section("tbl_Venues", 0, 7, "") +
           section("tbl_VenueObjects", 0, 9, "") + section("tbl_Groups", 0, 6, "") +
           section("tbl_Clients", 1, 19,
                   "\"lng.ClientID=7\"\r\n"
                   "\"lng.SalutationFX=\"\r\n"
                   "\"lng.GroupFX=2\"\r\n"
                   "\"str.LastName=M\xfcller\"\r\n"
                   "\"str.FirstName=Hans\"\r\n"
                   "\"str.Firm=@@321@@\xf3"
                   "d@@378@@ Bistro\"\r\n"
                   "\"str.Address=Hauptstra\xdf"
                   "e 1\"\r\n"
                   "\"str.ZIP=50667\"\r\n"
                   "\"str.City=K\xf6ln\"\r\n"
                   "\"str.Country=\"\r\n"
                   "\"str.Phone=0221 123\"\r\n"
                   "\"str.Mobile=\"\r\n"
                   "\"str.Fax=\"\r\n"
                   "\"str.Email=hans@example.de\"\r\n"
                   "\"str.Comments=Zeile 1\r\nZeile 2; mit @@34@@Zitat@@34@@\"\r\n"
                   "\"str.ClientNo=K-7=A\"\r\n"
                   "\"var.Created=01.12.2026\"\r\n"
                   "\"var.MutDate=11.12.2026 18:30:00\"\r\n"
                   "\"str.MutUser=Anna\"\r\n") +
           section("tbl_ClientsPrefs", 0, 3, "") + section("tbl_Reservations", 0, 24, "") +
           section("tbl_ResvObjects", 0, 3, "") +
           "\"End Of XDB\"\r\n"
           "\"-------------------------------------------------------------\"\r\n";
}

// The test::BackupFolder base supplies the folder, the fake dialogs and the fake messages used
// below.
class Backup : public test::BackupFolder
{
protected:
    // The path the fake dialog answers with in most tests.
    QString target() const { return folder.path("Backup/Sicherung.bak"); }
    // The files of the backup folder.
    QStringList backupFiles() const { return QDir(folder.path("Backup")).entryList(QDir::Files, QDir::Name); }
};

} // namespace

// Writes the small database through the whole dialog path and compares the file with
// smallBackup().
TEST_F(Backup, WritesTheSixteenTablesByteForByte)
{
    fillSmallDatabase();
    // The older file is longer than nothing, so a writer that did not truncate would leave its
    // tail behind and the byte comparison would fail.
    folder.writeFile("Backup/Sicherung.bak", "an older backup, longer than nothing\r\n");
    dialogs.answer(target());
    messages.expect(FakeMessages::Info);
    std::vector<bool> pointer;
    // Records each switch of the busy pointer, so the test can check that it is set once and
    // cleared once.
    setBusyPointerHandler([&](bool busy) { pointer.push_back(busy); });
    SaveBackup();
    setBusyPointerHandler({});
    EXPECT_EQ(pointer, (std::vector<bool>{true, false})); // the hourglass while it writes

    const QByteArray written = test::readBytes(target());
    EXPECT_EQ(written, smallBackup());
    // The closing line is a quote, 61 dashes, a quote and CR LF, 1 + 61 + 1 + 2 = 65 bytes. So
    // bytes 1 to 61 of the last 65 are the dashes.
    EXPECT_EQ(QByteArray(61, '-'), written.right(65).mid(1, 61));
    EXPECT_EQ(backupFiles(), QStringList{"Sicherung.bak"}); // no temporary file is left

    ASSERT_EQ(dialogs.requests().size(), 1u);
    const FileDialogRequest& request = dialogs.requests()[0];
    EXPECT_EQ(request.fileName, "Datensicherung 11.12.2026.bak");
    EXPECT_EQ(request.initialDir, folder.path("Backup"));
    // The filter is a description and a pattern, each ended by a NUL character.
    EXPECT_EQ(request.filter, QString("Datensicherung (*.bak)") + QChar(0) + "*.bak" + QChar(0));
    EXPECT_EQ(request.title, "Datei der Datensicherung wählen");
    EXPECT_EQ(request.defaultSuffix, "bak"); // so that the dialog's overwrite question names the file written
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Datensicherung erstellt");
    // The success text comes from the language table under number 39, so it follows the loaded
    // language.
    EXPECT_EQ(messages.shown()[0].message, GetText(39));
    // The chosen path is kept in backupState for the calls that write the sections.
    EXPECT_EQ(backupState().BackupFilePath, target());
}

TEST_F(Backup, CancellingTheDialogWritesNothingAndSaysNothing)
{
    // An empty answer stands for a cancelled dialog.
    dialogs.answer("");
    SaveBackup();
    EXPECT_TRUE(QDir(folder.path("Backup")).exists()); // the folder is made before the dialog
    EXPECT_TRUE(backupFiles().isEmpty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Backup, ATableThatCannotBeReadEndsTheBackupAndLeavesTheOldFile)
{
    fillSmallDatabase();
    // Dropping a table in the middle of the order makes reading fail after some sections are
    // already written.
    sql("DROP TABLE tbl_Groups");
    folder.writeFile("Backup/Sicherung.bak", "the old backup\r\n");
    dialogs.answer(target());
    messages.expect(FakeMessages::Error);
    SaveBackup();

    // The old content is unchanged, so the partial output never replaced it.
    EXPECT_EQ(test::readBytes(target()), "the old backup\r\n");
    EXPECT_EQ(backupFiles(), QStringList{"Sicherung.bak"});
    ASSERT_EQ(messages.shown().size(), 1u); // the error, no success
    EXPECT_EQ(messages.shown()[0].title, "Fehler");
    EXPECT_TRUE(messages.shown()[0].message.contains("tbl_Groups")) << messages.shown()[0].message.toStdString();
}

TEST_F(Backup, AFolderThatCannotBeWrittenGivesTheErrorAndNoFile)
{
    // The subfolder fehlt is never created, so opening the file fails.
    dialogs.answer(folder.path("Backup/fehlt/Sicherung.bak"));
    messages.expect(FakeMessages::Error);
    SaveBackup();
    EXPECT_FALSE(QFile::exists(folder.path("Backup/fehlt/Sicherung.bak")));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Fehler");
    EXPECT_FALSE(messages.shown()[0].message.isEmpty());
}

TEST_F(Backup, WriteBackupTableAppendsOneSectionToTheNamedFile)
{
    fillSmallDatabase();
    // WriteBackupTable writes to the path held in backupState, not to a parameter.
    backupState().BackupFilePath = folder.path("Backup/Teil.bak");
    folder.writeFile("Backup/Teil.bak", "\"erste Zeile\"\r\n");
    // Each call appends one section after the existing content, so the first line stays in front.
    // An empty table still adds its header.
    WriteBackupTable("tbl_TimeFilters");
    WriteBackupTable("tbl_Groups");
    EXPECT_EQ(test::readBytes(folder.path("Backup/Teil.bak")),
              "\"erste Zeile\"\r\n" +
                  section("tbl_TimeFilters", 1, 3,
                          "\"lng.TimeFilterID=1\"\r\n\"var.TimeFrom=11:30:00\"\r\n\"var.TimeTo=14:30:00\"\r\n") +
                  section("tbl_Groups", 0, 6, ""));
    // A table that does not exist raises Error instead of writing an empty section.
    EXPECT_THROW(WriteBackupTable("tbl_Missing"), Error);
}

TEST(BackupText, EscapesQuotesAndNamesThePrefixes)
{
    // Each double quote becomes @@34@@, so the empty pair "" turns into two tokens.
    EXPECT_EQ(EscapeBackupText(Variant("sagte \"Hallo\" und \"\"")), "sagte @@34@@Hallo@@34@@ und @@34@@@@34@@");
    // '@' is not escaped, so text that already holds a token passes through unchanged.
    EXPECT_EQ(EscapeBackupText(Variant("schon @@34@@ drin")), "schon @@34@@ drin");
    // Ñ and € stay as they are, while Ş and the emoji each become one token of their whole code
    // point, @@350@@ and @@128512@@.
    EXPECT_EQ(EscapeBackupText(Variant(QString::fromUtf8("Şahin Ñandú 😀 €"))), "@@350@@ahin Ñandú @@128512@@ €");
    EXPECT_EQ(EscapeBackupText(Variant::null()), "");
    // Numbers use the German decimal comma.
    EXPECT_EQ(EscapeBackupText(Variant(2.5)), "2,5");
    // The date with a time of day is written as dd.MM.yyyy hh:mm:ss.
    EXPECT_EQ(EscapeBackupText(Variant::fromDate(oledate::fromDate(2026, 12, 24) + oledate::timeValue(18, 30, 0))),
              "24.12.2026 18:30:00");

    // The type codes listed here map to lng, sng, bln, byt or str. Every other listed code, 0
    // included, falls back to var.
    const std::pair<int, const char*> prefixes[] = {{3, "lng"},   {4, "sng"},   {11, "bln"}, {17, "byt"},
                                                    {202, "str"}, {203, "str"}, {7, "var"},  {5, "var"},
                                                    {2, "var"},   {6, "var"},   {20, "var"}, {0, "var"}};
    for (const auto& [type, prefix] : prefixes) {
        SCOPED_TRACE(type);
        EXPECT_EQ(GetFieldTypePrefix(type), prefix);
    }
    EXPECT_EQ(BackupTableNames().size(), 16);
}

TEST_F(Backup, StoredFormsBeyondTheUsualAreWrittenAsTheirValues)
{
    sql("DELETE FROM tbl_TimeFilters");
    // The TimeFrom date lies one day before 1899-12-30, so the full date and time are written.
    // Midnight of 1700-03-01 gives the date alone.
    sql("INSERT INTO tbl_TimeFilters VALUES (1, '1899-12-29 12:00:00', '1700-03-01 00:00:00')");
    // The day 1899-12-30 at midnight is written as the time 00:00:00, while a date-only text
    // becomes the date.
    sql("INSERT INTO tbl_TimeFilters VALUES (2, '1899-12-30 00:00:00', '2026-12-24')");
    // A plain number is written as the date it stands for, and a text that is no date is written
    // as escaped text.
    sql("INSERT INTO tbl_TimeFilters VALUES (3, 46380.75, 'kein \"Datum\"')");
    // Values unlike their columns' types are written as they are stored. 12 becomes str 12, the
    // flag 5 becomes bln 1, and 'zehn' stays text. 3000000000 stays whole although it lies beyond
    // 32 bits.
    sql("INSERT INTO tbl_Venues (VenueID, VenueText, Active, Sort) VALUES (1, 12, 5, 'zehn'), (2, 'Saal', 0, "
        "3000000000)");
    // WriteBackupTable does not create the folder itself, so the test makes it first.
    QDir().mkpath(folder.path("Backup"));
    backupState().BackupFilePath = folder.path("Backup/Teil.bak");
    WriteBackupTable("tbl_TimeFilters");
    WriteBackupTable("tbl_Venues");
    const QByteArray written = test::readBytes(folder.path("Backup/Teil.bak"));
    const QByteArray expected =
        section("tbl_TimeFilters", 3, 3,
                "\"lng.TimeFilterID=1\"\r\n\"var.TimeFrom=29.12.1899 12:00:00\"\r\n\"var.TimeTo=01.03.1700\"\r\n"
                "\"lng.TimeFilterID=2\"\r\n\"var.TimeFrom=00:00:00\"\r\n\"var.TimeTo=24.12.2026\"\r\n"
                "\"lng.TimeFilterID=3\"\r\n\"var.TimeFrom=" +
                    fmt::generalDate(46380.75).toLatin1() + "\"\r\n\"var.TimeTo=kein @@34@@Datum@@34@@\"\r\n") +
        section("tbl_Venues", 2, 7,
                "\"lng.VenueID=1\"\r\n\"str.VenueText=12\"\r\n\"bln.Active=1\"\r\n\"lng.Sort=zehn\"\r\n"
                "\"var.Created=\"\r\n\"var.MutDate=\"\r\n\"str.MutUser=\"\r\n"
                "\"lng.VenueID=2\"\r\n\"str.VenueText=Saal\"\r\n\"bln.Active=0\"\r\n\"lng.Sort=3000000000\"\r\n"
                "\"var.Created=\"\r\n\"var.MutDate=\"\r\n\"str.MutUser=\"\r\n");
    EXPECT_EQ(written, expected);
    // Pins the text the number 46380.75 produces, so the expected bytes above do not depend on it
    // alone.
    EXPECT_EQ(fmt::generalDate(46380.75), "24.12.2026 18:00:00");
}
