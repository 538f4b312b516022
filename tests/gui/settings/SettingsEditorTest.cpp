/*
 * Drives the settings editor through its widgets against a test database and checks what ends up
 * in tbl_Settings, tbl_Prefs (the captions), tbl_TimeFilters (the time presets), the ini file and
 * the program's globals. Each test opens the editor into the guarded pointer form, fills controls
 * with type, click and press, then reads results back with value() and with the fake message and
 * file-dialog services. Messages a press will show are announced with messages.expect before that
 * press, and each test asserts how many were shown. The later tests cover the database path chosen
 * at start, saves refused after a change at another workstation, the customer export, backup and
 * restore, and the rights check.
 */
#include "LookChecks.h"
#include "OtherWorkstation.h"
#include "QueryRows.h"
#include "SettingsFixture.h"

#include "core/IniSettings.h"
#include "core/Passwords.h"
#include "data/CustomerExport.h"
#include "data/Lookups.h"
#include "data/StartupShutdown.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"

#include <QFileInfo>

using namespace tbn;
using namespace tbn::test;

namespace {

// Fixture whose helpers all look controls up by object name inside the current form, so they must
// only be called after form has been opened.
class SettingsEditorTest : public SettingsFixture
{
protected:
    // Opens the settings editor by its form name; every test asserts the result before using it.
    EditorSettings* openEditor() { return open<EditorSettings>("frm_EditorSettings"); }
    // The index selects one element of an indexed control such as tbx_TimeFrom or tbx_Prefs; the
    // single controls use the default -1.
    TextBox* box(const char* name, int index = -1) { return child<TextBox>(form, name, index); }
    // The four switches share the name lbl_Prefs; as the tests use them, 0 is user management and
    // 3 is sounds.
    ImageCheck* check(int index) { return child<ImageCheck>(form, "lbl_Prefs", index); }
    DbCombo* combo(const char* name) { return child<DbCombo>(form, name); }
    void press(const char* name) { click(child<ImageButton>(form, name)); }
    // Types both limits of preset i, so a test can enter reversed or malformed ranges exactly as a
    // user would.
    void setPreset(int i, const QString& from, const QString& to)
    {
        type(box("tbx_TimeFrom", i), from);
        type(box("tbx_TimeTo", i), to);
    }
    // Reads one time column of a tbl_TimeFilters row and formats it as a short time, so a stored
    // 06:00:00 compares as "06:00".
    static QString storedTime(int id, const char* column)
    {
        return fmt::shortTime(
            value(QStringLiteral("SELECT %1 FROM tbl_TimeFilters WHERE TimeFilterID=%2").arg(column).arg(id)).toDate());
    }

    // A QPointer, which Qt clears when the widget is destroyed, so an editor deleted by OK or
    // Cancel leaves no dangling pointer behind.
    QPointer<QWidget> form;
};

TEST_F(SettingsEditorTest, LoadsTheRowTheCaptionsThePresetsAndTheFileOfTheNextStart)
{
    // The row is set before opening so that every value the editor shows is traced back to a known
    // column.
    execute("UPDATE tbl_Settings SET Company='Zum Löwen', City='Bern', DurationFX=4, TimegridFX=2, "
            "UseUserManagement=-1, UseFullscreen=0, ToolTips=0, Sounds=-1, MutDate='2026-11-30 00:00:00', "
            "MutUser='Anna Adler', LanguageFile='Deutsch'");
    // The padded caption must appear trimmed, as the assertion on tbx_Prefs 2 checks.
    execute("UPDATE tbl_Prefs SET PrefText='  Fenster  ' WHERE PrefID=2");
    form = openEditor();
    ASSERT_TRUE(form);
    EXPECT_EQ(box("tbx_Company")->Text(), "Zum Löwen");
    EXPECT_EQ(box("tbx_City")->Text(), "Bern");
    EXPECT_EQ(box("tbx_SignPerson")->Text(), "");
    EXPECT_EQ(combo("drp_Duration")->ID().toLong(), 4);
    EXPECT_EQ(combo("drp_TimegridFX")->ID().toLong(), 2);
    EXPECT_EQ(combo("drp_Language")->Text(), "Deutsch");
    // Switch values follow the row's flags in order: UseUserManagement -1 gives 1, UseFullscreen 0
    // gives 0, ToolTips 0 gives 0, Sounds -1 gives 1.
    EXPECT_EQ(check(0)->Value(), 1);
    EXPECT_EQ(check(1)->Value(), 0);
    EXPECT_EQ(check(2)->Value(), 0);
    EXPECT_EQ(check(3)->Value(), 1);
    EXPECT_EQ(box("tbx_Prefs", 2)->Text(), "Fenster");
    // The delivered presets, as times with seconds.
    EXPECT_EQ(box("tbx_TimeFrom", 1)->Text(), "11:30:00");
    EXPECT_EQ(box("tbx_TimeTo", 3)->Text(), "23:00:00");
    // The audit columns are shown as prefixed label texts, and the date is written out with its
    // weekday.
    EXPECT_EQ(child<QLabel>(form, "lbl_MutDate")->text(), "Geändert am Montag, 30. November 2026");
    EXPECT_EQ(child<QLabel>(form, "lbl_MutUser")->text(), "Geändert von Anna Adler");
    // With no other path configured, the database box shows the file the fixture's database lives
    // in.
    EXPECT_EQ(box("tbx_AcDatabase")->Text(), folder.databasePath());
}

TEST_F(SettingsEditorTest, TheDeliveredDatabaseShowsEveryChoiceAndTheProgramRunsOnIt)
{
    // Nothing is changed first, so the combos must find an entry for each delivered foreign key
    // and none shows empty.
    form = openEditor(); // the settings row as the schema delivers it, the lookups as the start fills them
    ASSERT_TRUE(form);
    // One row per combo, giving the ID and text it must show; SCOPED_TRACE names the combo that
    // fails.
    const struct
    {
        const char* combo;
        int id;
        const char* text;
    } choices[] = {{"drp_Duration", 1, "30 Minuten"},
                   {"drp_TimegridFX", 1, "15 Minuten"},
                   {"drp_ResvAutoDeleteFX", 1, "Nie"},
                   {"drp_Language", 1, "Deutsch"}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.combo);
        EXPECT_EQ(combo(c.combo)->ID().toLong(), c.id);
        EXPECT_EQ(combo(c.combo)->Text(), QString::fromUtf8(c.text));
    }
    // The screenshot is saved for look checks only and asserts nothing.
    test::saveShot(form->grab().toImage(), QStringLiteral("frm_EditorSettings-delivered.png"));
    // The delivered grid choice 1 (15 minutes) gives TimeGridHours 15/60 = 0.25, and auto-delete
    // choice 1 ("Nie") gives 0 days.
    EXPECT_EQ(globals().TimeGridHours, 0.25);
    EXPECT_EQ(GetAutoDeleteDays(globals().ResvAutoDeleteFX), 0);
}

TEST_F(SettingsEditorTest, WithoutASettingsRowTheDefaultsShowAndOKAddsTheRow)
{
    execute("DELETE FROM tbl_Settings");
    // Removing the captions above 5 leaves caption 7 empty, so typing it shows that OK writes
    // captions that had no row.
    execute("DELETE FROM tbl_Prefs WHERE PrefID>5");
    form = openEditor();
    ASSERT_TRUE(form);
    EXPECT_EQ(check(0)->Value(), 0);
    EXPECT_EQ(check(1)->Value(), 0);
    // Without a row the defaults apply: the first two switches are off and tooltips and sounds are
    // on.
    EXPECT_EQ(check(2)->Value(), 1);
    EXPECT_EQ(check(3)->Value(), 1);
    EXPECT_EQ(combo("drp_Duration")->ID().toLong(), 1);
    EXPECT_EQ(child<QLabel>(form, "lbl_MutDate")->text(), "");
    EXPECT_EQ(box("tbx_Prefs", 7)->Text(), "");
    type(box("tbx_Prefs", 7), "Terrasse");
    press("btn_OK");
    EXPECT_TRUE(gone(form));
    // OK inserts exactly one settings row, with the default duration, sounds on and today's date
    // as Created.
    EXPECT_EQ(value("SELECT Count(*) FROM tbl_Settings").toLong(), 1);
    EXPECT_EQ(value("SELECT DurationFX FROM tbl_Settings").toLong(), 1);
    EXPECT_TRUE(value("SELECT Sounds FROM tbl_Settings").toBool());
    EXPECT_EQ(value("SELECT Created FROM tbl_Settings").toDate(), oledate::today());
    EXPECT_EQ(value("SELECT PrefText FROM tbl_Prefs WHERE PrefID=7").text(), "Terrasse");
    EXPECT_EQ(value("SELECT Count(*) FROM tbl_Prefs").toLong(), 8);
}

TEST_F(SettingsEditorTest, OKWritesRowCaptionsAndPresetsAndReloadsTheSettings)
{
    // A second language, chosen by its name.
    ASSERT_TRUE(QFile::copy(folder.path("language/Deutsch.language"), folder.path("language/English.language")));
    // The database is initialised again after the copy so that the new language can be found by
    // GetLanguageID.
    ASSERT_TRUE(InitDatabase());
    form = openEditor();
    ASSERT_TRUE(form);
    // Cleared so that the OK's effect on the first-run flag can be seen in the last assertions.
    globals().HideWizard = false;
    type(box("tbx_Company"), "Zum Löwen");
    type(box("tbx_JobDescription"), "Geschäftsführerin");
    click(check(0)); // user management on
    click(check(3)); // sounds off
    type(box("tbx_Prefs", 1), "  Kinderstuhl ");
    // Reversed times swap; an end at midnight stays; a short form is read as a time.
    setPreset(1, "22:00", "06:00");
    setPreset(2, "18:00", "00:00");
    // "9:5" is read as a time and stored as 09:05.
    setPreset(3, "9:5", "14:30");
    combo("drp_Duration")->setID(Variant(5));
    combo("drp_Language")->setID(Variant(GetLanguageID("English")));
    press("btn_OK");

    EXPECT_TRUE(gone(form));
    EXPECT_EQ(value("SELECT Company FROM tbl_Settings WHERE SettingsID=1").text(), "Zum Löwen");
    EXPECT_EQ(value("SELECT JobDescription FROM tbl_Settings").text(), "Geschäftsführerin");
    EXPECT_EQ(value("SELECT DurationFX FROM tbl_Settings").toLong(), 5);
    EXPECT_TRUE(value("SELECT UseUserManagement FROM tbl_Settings").toBool());
    EXPECT_FALSE(value("SELECT Sounds FROM tbl_Settings").toBool());
    EXPECT_EQ(value("SELECT LanguageFile FROM tbl_Settings").text(), "English");
    // The audit user is the name of the user the fixture has logged in.
    EXPECT_EQ(value("SELECT MutUser FROM tbl_Settings").text(), "Petra Test");
    EXPECT_EQ(value("SELECT PrefText FROM tbl_Prefs WHERE PrefID=1").text(), "Kinderstuhl");
    // Expected stored presets, checked one by one with the id as trace.
    const struct
    {
        int id;
        const char *from, *to;
    } presets[] = {{1, "06:00", "22:00"}, {2, "18:00", "00:00"}, {3, "09:05", "14:30"}};
    for (const auto& p : presets) {
        SCOPED_TRACE(p.id);
        EXPECT_EQ(storedTime(p.id, "TimeFrom"), p.from);
        EXPECT_EQ(storedTime(p.id, "TimeTo"), p.to);
    }
    // Reloaded into the program; the close ended the first-run chain.
    EXPECT_TRUE(globals().UseUserManagement);
    EXPECT_FALSE(globals().Sounds);
    // The chosen language is loaded at once, not only written to the row.
    EXPECT_EQ(language().LanguageName, "English");
    EXPECT_TRUE(globals().HideWizard);
    EXPECT_TRUE(value("SELECT HideWizard FROM tbl_Settings").toBool());
}

TEST_F(SettingsEditorTest, APresetThatIsNoTimeIsRefusedWithTheFocusThere)
{
    // Cases cover an empty box, text, an hour out of range and a date; each is refused.
    const char* bad[] = {"", "abc", "25:00", "24.12.2026"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // Each pass opens a fresh editor, because the previous pass closed its own with Cancel.
        form = openEditor();
        ASSERT_TRUE(form);
        setPreset(1, "22:00", "06:00");
        type(box("tbx_TimeTo", 2), QString::fromUtf8(text));
        type(box("tbx_Company"), "Nie gespeichert");
        // Only one Info message is expected, so no save may happen before validation fails.
        messages.expect(FakeMessages::Info);
        press("btn_OK");
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].message, GetText(964));
        // Focus goes to the box that failed, here the end of preset 2.
        EXPECT_TRUE(box("tbx_TimeTo", 2)->editorHasFocus());
        EXPECT_TRUE(form->isVisible());
        // Nothing is written, not even preset 1, whose swapped but valid input would otherwise be
        // stored; it keeps the delivered 11:30.
        EXPECT_EQ(value("SELECT Company FROM tbl_Settings").text(), "");
        EXPECT_EQ(storedTime(1, "TimeFrom"), "11:30");
        // Cleared so that the next pass counts only its own message.
        messages.clear();
        press("btn_Cancel");
        EXPECT_TRUE(gone(form));
    }
}

// Cancel discards the typed company but still marks the first-run chain done, in memory and in the
// row.
TEST_F(SettingsEditorTest, CancelWritesOnlyHideWizardAndEscDoesNotClose)
{
    globals().HideWizard = false;
    execute("UPDATE tbl_Settings SET HideWizard=0");
    form = openEditor();
    ASSERT_TRUE(form);
    type(box("tbx_Company"), "Verworfen");
    // Escape inside a box must leave the window open; only the Cancel button closes it.
    QTest::keyClick(box("tbx_Company")->editor(), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    press("btn_Cancel");
    EXPECT_TRUE(gone(form));
    EXPECT_EQ(value("SELECT Company FROM tbl_Settings").text(), "");
    EXPECT_TRUE(globals().HideWizard);
    EXPECT_TRUE(value("SELECT HideWizard FROM tbl_Settings").toBool());
}

TEST_F(SettingsEditorTest, BrowseShowsTheChosenFile)
{
    form = openEditor();
    ASSERT_TRUE(form);
    // The fake dialog returns this path for the next request; an empty answer stands for a dialog
    // closed without a choice.
    files.answer(folder.path("Data/andere.mdb"));
    press("btn_Browse");
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].title, "Access Datenbank auswählen");
    // The filter holds the description and the pattern, each ended by a NUL character, in the
    // Win32 file-dialog filter format.
    EXPECT_EQ(files.requests()[0].filter, QStringLiteral("Access Datenbank (*.mdb)") + QChar(0) + "*.mdb" + QChar(0));
    EXPECT_EQ(box("tbx_AcDatabase")->Text(), folder.path("Data/andere.mdb"));
    // A dialog closed without a choice leaves the box as it was.
    files.answer("");
    press("btn_Browse");
    EXPECT_EQ(box("tbx_AcDatabase")->Text(), folder.path("Data/andere.mdb"));
}

TEST_F(SettingsEditorTest, TheIniFileTakesTheNewPathWhileTheFileInUseStays)
{
    const QString other = folder.path("Data/filiale.mdb");
    ASSERT_TRUE(QFile::copy(folder.databasePath(), other));
    form = openEditor();
    ASSERT_TRUE(form);
    // A file that does not exist gives the default database on leaving the box.
    type(box("tbx_AcDatabase"), folder.path("Data/fehlt.mdb"));
    // Moving focus out of the box triggers the check: a path to a missing file is replaced by the
    // program folder's Data/data.mdb.
    box("tbx_Company")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(box("tbx_AcDatabase")->Text(), paths::inProgramFolder("Data/data.mdb"));
    // Focus is moved in and then out so the check runs again; an existing file stays in the box.
    box("tbx_AcDatabase")->setText(other);
    box("tbx_AcDatabase")->setFocus(Qt::OtherFocusReason);
    box("tbx_Company")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(box("tbx_AcDatabase")->Text(), other);
    // The running program keeps its connection; the new path only affects the next start.
    EXPECT_EQ(globals().DatabasePath, folder.databasePath());
    press("btn_OK");
    EXPECT_TRUE(gone(form));
    EXPECT_EQ(ReadIniValue("Database", "AccessDatabase"), other);
    // After OK the ini file names the other file, while DatabasePath and the open connection still
    // point at the file in use.
    EXPECT_EQ(globals().DatabasePath, folder.databasePath());
    // Canonical paths are compared so that different spellings of the same file still match.
    EXPECT_EQ(QFileInfo(globals().DBConnection.fileName()).canonicalFilePath(),
              QFileInfo(folder.databasePath()).canonicalFilePath());
    // The next opening shows the file of the next start.
    form = openEditor();
    // Reopening shows the ini file's path, not the one in use.
    EXPECT_EQ(box("tbx_AcDatabase")->Text(), other);
}

// A text file, a database without the program's tables and a missing file all fall back to the
// delivered database; a copy of the delivered file is used as named.
TEST_F(SettingsEditorTest, AtStartAPathThatIsNoDatabaseOfTheProgramFallsBackToTheDeliveredOne)
{
    // Closed so that OpenDatabase opens the file afresh, as at start.
    globals().DBConnection.Close();
    folder.writeFile("Data/notiz.mdb", "Dies ist keine Datenbank, sondern ein Text, der lang genug ist.");
    CreateDatabaseFile(folder.path("Data/fremd.mdb"), "CREATE TABLE tbl_Anderes (ID INTEGER PRIMARY KEY);");
    const QString good = folder.path("Data/filiale.mdb");
    ASSERT_TRUE(QFile::copy(folder.databasePath(), good));
    const struct
    {
        QString named, used;
    } cases[] = {{folder.path("Data/notiz.mdb"), folder.databasePath()},
                 {folder.path("Data/fremd.mdb"), folder.databasePath()},
                 {folder.path("Data/fehlt.mdb"), folder.databasePath()},
                 {good, good}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named.toStdString());
        SaveIniSetting("Database", "AccessDatabase", c.named);
        // The fallback is said first, naming both files; the user goes on with the delivered database.
        messages.clear();
        // Only the fallback cases expect a Choice message before opening succeeds.
        if (c.used != c.named) messages.expect(FakeMessages::Choice, 1);
        ASSERT_TRUE(OpenDatabase());
        if (c.used != c.named) {
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_TRUE(messages.shown()[0].message.contains(c.named));
            EXPECT_TRUE(messages.shown()[0].message.contains(c.used));
        }
        EXPECT_EQ(globals().DatabasePath, c.used);
        EXPECT_EQ(globals().DBConnection.State(), 1);
        // The fallback never rewrites the ini file, so the next start tries the named file again.
        EXPECT_EQ(ReadIniValue("Database", "AccessDatabase"), c.named);
        // Closed again so that the next case starts without a connection.
        globals().DBConnection.Close();
    }
}

TEST_F(SettingsEditorTest, AnOkAfterTheStartFellBackKeepsTheNamedDatabaseUnlessTheUserChoseOne)
{
    // The share is not connected yet: the start asked, and the user went on with the program folder's database.
    globals().DBConnection.Close();
    // A path under Server that does not exist, so the start falls back to the program folder's
    // database.
    const QString named = folder.path("Server/data.mdb");
    SaveIniSetting("Database", "AccessDatabase", named);
    messages.expect(FakeMessages::Choice, 1);
    ASSERT_TRUE(OpenDatabase());
    messages.clear();
    const QString fallback = paths::inProgramFolder("Data/data.mdb");
    ASSERT_EQ(globals().DatabasePath, fallback);

    // An OK for something else leaves the ini file naming the share, so the next start looks for it again.
    form = openEditor();
    ASSERT_TRUE(form);
    // The box shows the database actually in use after the fallback.
    EXPECT_EQ(box("tbx_AcDatabase")->Text(), fallback);
    type(box("tbx_JobDescription"), "Inhaberin");
    box("tbx_Company")->setFocus(Qt::OtherFocusReason);
    press("btn_OK");
    EXPECT_TRUE(gone(form));
    EXPECT_EQ(value("SELECT JobDescription FROM tbl_Settings").text(), "Inhaberin");
    // Because the box was not changed, OK leaves the share in the ini file although the box showed
    // the fallback.
    EXPECT_EQ(ReadIniValue("Database", "AccessDatabase"), named);

    // Chosen with the browse button, the program folder's database is the user's choice, although the box showed
    // it already.
    form = openEditor();
    ASSERT_TRUE(form);
    // Browsing counts as an explicit choice even when it returns the path the box already shows,
    // so the ini file takes it.
    files.answer(fallback);
    press("btn_Browse");
    press("btn_OK");
    EXPECT_TRUE(gone(form));
    EXPECT_EQ(ReadIniValue("Database", "AccessDatabase"), fallback);

    // So is a path typed into the box.
    const QString branch = folder.path("Data/filiale.mdb");
    ASSERT_TRUE(QFile::copy(fallback, branch));
    form = openEditor();
    ASSERT_TRUE(form);
    // A typed path is likewise taken as a choice and written on OK.
    type(box("tbx_AcDatabase"), branch);
    press("btn_OK");
    EXPECT_TRUE(gone(form));
    EXPECT_EQ(ReadIniValue("Database", "AccessDatabase"), branch);
}

TEST_F(SettingsEditorTest, AFailedSaveKeepsTheWindowAndWritesNothing)
{
    // The trigger makes every update of tbl_TimeFilters fail with the message 'gesperrt', so the
    // save fails partway.
    execute("CREATE TRIGGER refuse BEFORE UPDATE ON tbl_TimeFilters BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    form = openEditor();
    ASSERT_TRUE(form);
    type(box("tbx_Company"), "Zum Löwen");
    type(box("tbx_Prefs", 1), "Kinderstuhl");
    // The box is given a path so that a successful save would write the ini file; it stays empty.
    box("tbx_AcDatabase")->setText(folder.databasePath());
    messages.expect(FakeMessages::Error);
    press("btn_OK");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(88));
    EXPECT_TRUE(messages.shown()[0].message.contains("gesperrt"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(box("tbx_Company")->Text(), "Zum Löwen");
    // The settings row and captions are unchanged although only the time presets failed, so the
    // save's writes succeed or fail together.
    EXPECT_EQ(value("SELECT Company FROM tbl_Settings").text(), "");
    EXPECT_NE(value("SELECT PrefText FROM tbl_Prefs WHERE PrefID=1").text(), "Kinderstuhl");
    EXPECT_EQ(ReadIniValue("Database", "AccessDatabase"), "");
}

TEST_F(SettingsEditorTest, OKWritesNothingOverSettingsChangedAtAnotherWorkstationAndKeepsTheInput)
{
    // While the message is read, the front desk books: the save holds no lock by then.
    messages.whileShown = [&](const FakeMessages::Shown&) { EXPECT_TRUE(writableAtOnce(folder.databasePath())); };
    // Whatever the editor shows and saves: the row's fields, switches and language, a caption, a preset.
    const struct
    {
        // The statement run at the other workstation, and the number of the text expected in the
        // message.
        const char* otherWorkstation;
        int text;
    } cases[] = {
        {"UPDATE tbl_Settings SET Company='Zur Post'", 979},
        {"UPDATE tbl_Settings SET DurationFX=3", 979},
        {"UPDATE tbl_Settings SET UseFullscreen=-1", 979},
        {"UPDATE tbl_Settings SET LanguageFile='English'", 979},
        {"UPDATE tbl_Prefs SET PrefText='Hund' WHERE PrefID=3", 979},
        {"UPDATE tbl_TimeFilters SET TimeFrom='1899-12-30 12:00:00' WHERE TimeFilterID=2", 979},
        {"DELETE FROM tbl_Settings", 978},
    };
    const auto everything = [] {
        return queryRows("SELECT * FROM tbl_Settings") + queryRows("SELECT * FROM tbl_Prefs ORDER BY PrefID") +
               queryRows("SELECT * FROM tbl_TimeFilters ORDER BY TimeFilterID");
    };
    // Each case opens a fresh editor, lets another connection change one thing the editor shows,
    // and expects OK to refuse.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherWorkstation);
        form = openEditor();
        ASSERT_TRUE(form);
        type(box("tbx_JobDescription"), "Inhaberin");
        box("tbx_AcDatabase")->setText(folder.databasePath());
        // Run after opening, so the editor still holds the older state when OK is pressed.
        OtherWorkstation(folder.databasePath()).execute(QString::fromUtf8(c.otherWorkstation));
        // Snapshot of all three tables; after the refused OK they must be identical, so nothing
        // was overwritten.
        const QStringList stored = everything();
        messages.expect(FakeMessages::Error);
        press("btn_OK");
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(975));
        // A deleted settings row gives text 978, any other change text 979, both naming
        // "Einstellungen".
        EXPECT_EQ(messages.shown()[0].message, GetText(c.text, "Einstellungen"));
        EXPECT_EQ(everything(), stored);
        // For the first case the other workstation's company must remain.
        if (&c == &cases[0]) {
            EXPECT_EQ(value("SELECT Company FROM tbl_Settings").text(), "Zur Post");
        }
        EXPECT_EQ(ReadIniValue("Database", "AccessDatabase"), "");
        // The window and the typed input stay, so the user can cancel or redo the work.
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(box("tbx_JobDescription")->Text(), "Inhaberin");
        if (&c == &cases[0] && !messages.shown().empty())
            saveShotWithMessage(form, messages.shown().back().title, messages.shown().back().message,
                                "settings-changed-meanwhile.png");
        messages.clear();
        press("btn_Cancel");
        EXPECT_TRUE(gone(form));
    }
    // Opened again, it saves.
    form = openEditor();
    // A fresh editor reads the current state, so its save goes through.
    ASSERT_TRUE(form);
    type(box("tbx_JobDescription"), "Inhaberin");
    press("btn_OK");
    EXPECT_TRUE(gone(form));
    EXPECT_EQ(value("SELECT JobDescription FROM tbl_Settings").text(), "Inhaberin");
}

TEST_F(SettingsEditorTest, ChangesElsewhereBesideWhatTheEditorSavesLeaveItsSaveAndItReadsItsOwnSaveAgain)
{
    form = openEditor();
    ASSERT_TRUE(form);
    auto* editor = qobject_cast<EditorSettings*>(form.data());
    type(box("tbx_JobDescription"), "Inhaberin");
    OtherWorkstation other(folder.databasePath());
    // The audit columns, the first-run flag, a caption the editor neither shows nor writes.
    other.execute("UPDATE tbl_Settings SET HideWizard=0, MutDate='2026-01-02 00:00:00', MutUser='Anna Adler', "
                  "Created='2020-01-01 00:00:00'");
    // A caption the editor does not show is added at the other workstation.
    other.execute("INSERT INTO tbl_Prefs (PrefID, PrefText) VALUES (9, 'Hund')");
    // None of these changes concern what the editor saves, so the save succeeds and the other
    // workstation's values survive.
    EXPECT_TRUE(editor->SaveRecord());
    EXPECT_EQ(value("SELECT JobDescription FROM tbl_Settings").text(), "Inhaberin");
    EXPECT_EQ(value("SELECT Created FROM tbl_Settings").toDate(), oledate::fromDate(2020, 1, 1));
    EXPECT_EQ(value("SELECT PrefText FROM tbl_Prefs WHERE PrefID=9").text(), "Hund");
    // Its own save is what it read now: a second save goes through, and a change made after it is seen.
    type(box("tbx_City"), "Bern");
    // The editor now takes its own save as the state it read, so a second save is not seen as a
    // conflict.
    EXPECT_TRUE(editor->SaveRecord());
    EXPECT_EQ(value("SELECT City FROM tbl_Settings").text(), "Bern");
    // A change to a field the editor saves, made after its save, makes the next save fail and
    // keeps the stored city.
    other.execute("UPDATE tbl_Settings SET Company='Zur Post'");
    type(box("tbx_City"), "Thun");
    messages.expect(FakeMessages::Error);
    EXPECT_FALSE(editor->SaveRecord());
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(value("SELECT City FROM tbl_Settings").text(), "Bern");
    EXPECT_EQ(value("SELECT Company FROM tbl_Settings").text(), "Zur Post");
}

TEST_F(SettingsEditorTest, TheExportProposesItsNameKeepsCustomersWithoutAGroupAndReportsFailure)
{
    execute("INSERT INTO tbl_Groups (GroupID, GroupName) VALUES (1, 'Stammgäste')");
    // Customer 2 has group 0, which has no tbl_Groups row; the CSV must still contain it.
    execute("INSERT INTO tbl_Clients (ClientID, LastName, GroupFX) VALUES (1, 'Adler', 1), (2, 'Berger', 0)");
    form = openEditor();
    ASSERT_TRUE(form);
    const QString target = folder.path("Kunden.csv");
    files.answer(target);
    messages.expect(FakeMessages::Info);
    press("btn_ExportCustomers");
    ASSERT_EQ(files.requests().size(), 1u);
    const FileDialogRequest& request = files.requests()[0];
    // The proposed file name carries today's short date.
    EXPECT_EQ(request.fileName, "Kunden " + fmt::shortDate(oledate::today()) + ".csv");
    EXPECT_EQ(request.title, "Kundenliste exportieren");
    EXPECT_EQ(request.filter, QStringLiteral("Excel CSV Datei (*.csv)") + QChar(0) + "*.csv" + QChar(0));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Export abgeschlossen");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(csv.contains("Adler;"));
    EXPECT_TRUE(csv.contains("Berger;"));

    // A folder that does not exist: the error with the description, no success.
    messages.clear();
    // The folder does not exist, so writing fails.
    files.answer(folder.path("fehlt/Kunden.csv"));
    messages.expect(FakeMessages::Error);
    press("btn_ExportCustomers");
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Fehler");
    // The message is text 128, a blank line, then a description; the length check requires more
    // than the four line-break characters after it.
    EXPECT_TRUE(messages.shown()[0].message.startsWith(GetText(128) + "\r\n\r\n"));
    EXPECT_GT(messages.shown()[0].message.size(), GetText(128).size() + 4);
}

TEST_F(SettingsEditorTest, ARestoreShowsTheRestoredSettingsAndReReadsTheLists)
{
    // Stand-ins for the customer list and the reservations list.
    auto makeList = [](const char* formName, const char* listName, const char* idField, const char* sql) {
        // Registers a factory for a view holding one DbList; SharedForm then builds it, and the
        // list is returned for record counts.
        SetFormFactory(QLatin1String(formName), [=] {
            auto* view = new QWidget;
            view->setObjectName(QLatin1String(formName));
            auto* list = new DbList(view, QLatin1String(listName));
            list->model().setIDField(QLatin1String(idField));
            list->model().setSQLSelect(QLatin1String(sql));
            return view;
        });
        // The lists must exist before the restore so that it can requery them.
        return SharedForm(QLatin1String(formName))->findChild<DbList*>(QLatin1String(listName));
    };
    DbList* customers = makeList("frm_Customers", "dbl_Customers", "ClientID", "SELECT * FROM tbl_Clients");
    DbList* reservations =
        makeList("frm_Reservations", "dbl_Reservations", "ReservationID", "SELECT * FROM tbl_Reservations");
    execute("UPDATE tbl_Settings SET Company='Vorher'");
    execute("INSERT INTO tbl_Clients (ClientID, LastName) VALUES (1, 'Adler')");
    form = openEditor();
    ASSERT_TRUE(form);
    const QString backup = folder.path("Backup/sicherung.bak");
    QDir().mkpath(folder.path("Backup"));
    files.answer(backup);
    messages.expect(FakeMessages::Info);
    // The backup is taken while Company is 'Vorher' and there is one customer and no reservation.
    press("btn_StoreSettings");
    ASSERT_TRUE(QFileInfo::exists(backup));

    execute("UPDATE tbl_Settings SET Company='Nachher'");
    execute("INSERT INTO tbl_Clients (ClientID, LastName) VALUES (2, 'Berger')");
    execute("INSERT INTO tbl_Reservations (ReservationID, Persons) VALUES (1, 2)");
    customers->model().Requery();
    reservations->model().Requery();
    ASSERT_EQ(customers->model().RecordCount(), 2);
    ASSERT_EQ(reservations->model().RecordCount(), 1);
    // The shown company is changed as well, to prove the restore replaces what the editor shows.
    form->findChild<TextBox*>("tbx_Company")->setText("Nachher");

    files.answer(backup);
    // The restore asks a question, answered by the fake, and then reports success.
    messages.expect(FakeMessages::Question, 6);
    messages.expect(FakeMessages::Info);
    press("btn_RestoreSettings");
    EXPECT_EQ(box("tbx_Company")->Text(), "Vorher");
    // The requeried lists show the backup's counts: one customer, no reservations.
    EXPECT_EQ(customers->model().RecordCount(), 1);
    EXPECT_EQ(reservations->model().RecordCount(), 0);
}

TEST_F(SettingsEditorTest, BothEditorsRefuseToOpenForAUserWithoutAdministratorRights)
{
    globals().UseUserManagement = true;
    // With user management on, type 2 lacks administrator rights; type 1 has them.
    globals().CurrentUserType = 2;
    for (const char* name : {"frm_EditorSettings", "frm_EditorUser"}) {
        SCOPED_TRACE(name);
        QPointer<QWidget> editor = SharedForm(QLatin1String(name));
        ASSERT_TRUE(editor);
        // Showing the editor is refused: it does not become visible and is destroyed.
        editor->show();
        EXPECT_FALSE(editor && editor->isVisible());
        EXPECT_TRUE(gone(editor));
    }
    globals().CurrentUserType = 1;
    form = openEditor();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
}

} // namespace
