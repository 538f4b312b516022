/*
 * Unit tests for the file helpers. They cover splitting a path into folder, base name and
 * extension; cutting strings at a NUL; the open and save dialogs, using a fake that answers from a
 * queue and records each request; file existence, folder creation and deletion; a search that
 * hands out one name per call; and reading a whole file. Disk tests run inside a
 * TempProgramFolder, and they often name files in a different case from the one stored, so the
 * helpers must match names without regard to case.
 */
#include "FakeServices.h"
#include "TempProgramFolder.h"
#include "core/FileHelpers.h"
#include "language/Language.h"
#include "platform/Errors.h"
#include "platform/OleDate.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tbn;

namespace {

TEST(FileHelpers, NameParts)
{
    EXPECT_EQ(GetParentFolder("/data/Data/data.mdb"), "/data/Data/");
    EXPECT_EQ(GetParentFolder("/data.mdb"), "/");
    // Backslashes become forward slashes, and the parent folder keeps its trailing slash.
    EXPECT_EQ(GetParentFolder("C:\\Data\\data.mdb"), "C:/Data/");
    EXPECT_EQ(GetBaseName("/x/Sicherung 11.12.2026.bak"), "Sicherung 11.12.2026");
    EXPECT_EQ(GetExtensionName("/x/Sicherung 11.12.2026.bak"), "bak");
    EXPECT_EQ(GetExtensionName("/x/noext"), "");
    EXPECT_EQ(GetBaseName("/x/noext"), "noext");
    // TrimAtNull drops everything from the first NUL onward, including the trailing blanks.
    EXPECT_EQ(TrimAtNull(QString("abc") + QChar(0) + "   "), "abc");
    // A name that starts with NUL counts as empty.
    EXPECT_EQ(TrimFindDataName(QString(QChar(0)) + "x"), "");
    EXPECT_EQ(TrimFindDataName("name"), "name");
}

TEST(FileHelpers, SaveDialogGivesTheDialogTheExtensionOfTheProposedName)
{
    test::FakeFileDialogs dialogs;
    // The fake answers the three dialogs in order: a name without an extension, a name with its
    // own extension, then a cancel.
    dialogs.answer("/tmp/backup/mine");
    dialogs.answer("/tmp/backup/other.txt");
    dialogs.answer("");
    QString path;
    const QString filter = QString("Sicherung (*.bak)") + QChar(0) + "*.bak" + QChar(0);
    EXPECT_TRUE(ShowSaveDialog("Sicherung 11.12.2026.bak", "/tmp/backup", filter, "Speichern", path));
    // The answer without an extension gets .bak, taken from the proposed name; the next answer
    // keeps its own .txt.
    EXPECT_EQ(path, "/tmp/backup/mine.bak");
    EXPECT_TRUE(ShowSaveDialog("Sicherung.bak", "", filter, "Speichern", path));
    EXPECT_EQ(path, "/tmp/backup/other.txt");
    // A cancelled dialog returns false and clears path.
    EXPECT_FALSE(ShowOpenDialog("x.bak", "", filter, "Öffnen", path));
    EXPECT_EQ(path, "");
    ASSERT_EQ(dialogs.requests().size(), 3u);
    EXPECT_EQ(dialogs.requests()[0].fileName, "Sicherung 11.12.2026.bak");
    // the dialog adds the suffix itself, before it asks whether an existing file is to be overwritten
    EXPECT_EQ(dialogs.requests()[0].defaultSuffix, "bak");
    // The open dialog gets no default suffix.
    EXPECT_EQ(dialogs.requests()[2].defaultSuffix, "");
    EXPECT_EQ(dialogs.requests()[0].filter, filter);
    EXPECT_EQ(dialogs.requests()[2].title, QString::fromUtf8("Öffnen"));
    // A proposed name of 255 characters is refused with an Error.
    EXPECT_THROW(ShowOpenDialog(QString(255, 'x'), "", filter, "t", path), Error);
}

TEST(FileHelpers, FilesAndFolders)
{
    test::TempProgramFolder folder(false);
    // The stored file is found although the path is written in a different case; a folder does not
    // count as a file.
    EXPECT_TRUE(FileExists(folder.path("data/DATA.MDB")));
    EXPECT_FALSE(FileExists(folder.path("Data")));
    EXPECT_FALSE(FileExists(""));
    EnsureFolder(folder.path("Backup/deep"));
    EXPECT_TRUE(QDir(folder.path("Backup/deep")).exists());
    folder.writeFile("Backup/ro.bak", "x");
    QFile::setPermissions(folder.path("Backup/ro.bak"), QFile::ReadOwner);
    // DeleteFile removes the file even though it is read-only and named in a different case.
    DeleteFile(folder.path("Backup/RO.bak"));
    EXPECT_FALSE(QFile::exists(folder.path("Backup/ro.bak")));
    DeleteFile(folder.path("Backup/missing.bak")); // no error
    // A missing file gives -1 as its date.
    EXPECT_EQ(GetFileDateTime(folder.path("Backup/missing.bak")), -1);
    folder.writeFile("Backup/new.bak", "x");
    // Dates are day numbers, so 2.0/86400 allows two seconds of difference.
    EXPECT_NEAR(GetFileDateTime(folder.path("Backup/new.bak")), oledate::now(), 2.0 / 86400);
}

TEST(FileHelpers, FileSearchGivesOneNamePerCall)
{
    test::TempProgramFolder folder(false);
    folder.writeFile("language/Deutsch.language", "");
    folder.writeFile("language/O'Neil.LANGUAGE", "");
    folder.writeFile("language/readme.txt", "");
    QDir(folder.path("language")).mkdir("dir.language");
    FindHandle handle;
    QStringList found;
    // A call with a pattern starts the search; later calls with an empty pattern continue it until
    // an empty name comes back.
    for (QString name = FindNextFileName(handle, folder.path("Language/*.language")); !name.isEmpty();
         name = FindNextFileName(handle, QString()))
        found << name;
    // The extension matches in any case, a folder with that extension is listed too, and the
    // expected order ignores case.
    EXPECT_EQ(found.join(','), "Deutsch.language,dir.language,O'Neil.LANGUAGE");
    // After the last name the handle is closed.
    EXPECT_FALSE(handle.open);
    FindHandle none;
    // A pattern with no matches gives an empty name on the first call.
    EXPECT_EQ(FindNextFileName(none, folder.path("language/*.xyz")), "");
}

TEST(FileHelpers, ReadWholeFile)
{
    test::TempProgramFolder folder(false);
    // Dialog text 30 becomes the title of the error message checked at the end.
    SetDialogText(30, "Fehler");
    // The template is stored in a single-byte encoding, not UTF-8, and ReadWholeFile must convert
    // it and keep the CRLF.
    folder.writeFile("Templates/Mail_Deutsch.htm", "Gr\xfc\xdf" "e\r\n");
    folder.writeFile("Templates/empty.htm", "");
    EXPECT_EQ(ReadWholeFile(folder.path("templates/mail_deutsch.htm")), QString::fromUtf8("Grüße\r\n"));
    EXPECT_EQ(ReadWholeFile(folder.path("Templates/empty.htm")), "");
    EXPECT_EQ(ReadWholeFile(folder.path("Templates/missing.htm")), "");
    // Reading a missing file does not create it.
    EXPECT_FALSE(QFile::exists(folder.path("Templates/missing.htm")));
    test::FakeMessages messages;
    // A missing folder, unlike a missing file, makes ReadWholeFile show an error message and
    // return an empty text.
    messages.expect(test::FakeMessages::Error);
    EXPECT_EQ(ReadWholeFile(folder.path("NoFolder/missing.htm")), "");
    EXPECT_EQ(messages.shown().at(0).title, "Fehler");
}

} // namespace
