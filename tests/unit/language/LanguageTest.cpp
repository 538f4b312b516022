/*
 * Tests the language-file loader and the dialog-text lookup. ReadLanguageFile keeps the file's
 * non-blank lines as LanguageLines, and LoadDialogTexts fills the numbered text table from
 * "dbtext.N=value" lines; GetText reads that table and fills in @1 to @3 from its arguments. The
 * fixture writes each file encoded as Windows-1252 into a temporary program folder and runs both
 * loaders, in that order, on the same path. Further tests pin the number parser
 * GetDialogTextNumber and its limit of 65535, SplitLanguageLine, and the check of language names.
 */
#include "TempProgramFolder.h"
#include "language/Language.h"
#include "platform/Cp1252.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tbn;

namespace {

class LanguageFile : public ::testing::Test
{
protected:
    // Writes the lines as a language file (Windows-1252, CR LF) and loads it.
    void load(const QString& text)
    {
        // Encoded as Windows-1252 so umlauts and ß must survive the loader's decoding, as the
        // expected texts show.
        folder.writeFile("language/Test.language", cp1252::encode(text));
        ReadLanguageFile(folder.path("language/Test.language"));
        LoadDialogTexts(folder.path("language/Test.language"));
    }
    test::TempProgramFolder folder{false};
};

} // namespace

TEST_F(LanguageFile, KeepsNonBlankLinesUnchangedAndReadsTheTexts)
{
    load("dbtext.1=Alle Räume\r\n"
         "\r\n"
         "   \r\n"
         "  dbtext.2= führende Leerzeichen/nbleiben, /N nicht  \r\n"
         "'DBTEXT.3=auch auskommentiert geladen\r\n"
         "frm_Main.lbl_Title.Caption=Übersicht\r\n"
         "dbtext.5=a=b=c\n"
         "dbtext.6=Größe");
    const QStringList expectedLines = {"dbtext.1=Alle Räume",
                                       "  dbtext.2= führende Leerzeichen/nbleiben, /N nicht  ",
                                       "'DBTEXT.3=auch auskommentiert geladen",
                                       "frm_Main.lbl_Title.Caption=Übersicht",
                                       "dbtext.5=a=b=c",
                                       "dbtext.6=Größe"};
    // Empty and spaces-only lines are dropped, but kept lines keep their spaces and apostrophe. A
    // bare "\n" line end splits lines too.
    EXPECT_EQ(language().LanguageLines, expectedLines);
    EXPECT_EQ(GetText(1), "Alle Räume");
    // " führende Leerzeichen/nbleiben, /N nicht  " keeps its leading space and loses the trailing
    // two; the lower-case "/n" turns into CR LF, while "/N" stays.
    EXPECT_EQ(GetText(2), " führende Leerzeichen\r\nbleiben, /N nicht");
    // A leading apostrophe and a key in capitals do not stop a dbtext line from loading.
    EXPECT_EQ(GetText(3), "auch auskommentiert geladen");
    EXPECT_EQ(GetText(4), "");
    // Only the first "=" separates key from value.
    EXPECT_EQ(GetText(5), "a=b=c");
    EXPECT_EQ(GetText(6), "Größe");
    // The table holds the highest number plus one: texts up to 6 give 7 entries, with slots 0 and
    // 4 empty.
    EXPECT_EQ(language().DialogTexts.size(), 7);
}

TEST_F(LanguageFile, TextNumbersMayComeInAnyOrderAndMalformedLinesAreSkipped)
{
    load("dbtext.1=eins\r\n"
         "dbtext.5=fünf\r\n"
         "dbtext.2=zwei\r\n"          // a lower number after a higher one keeps the higher one
         "dbtext.7 kein Gleichheitszeichen\r\n"
         "dbtext.x=keine Zahl\r\n"
         "dbtext.-4=negativ\r\n"
         "dbtext.=leer\r\n");
    EXPECT_EQ(GetText(0), "");
    EXPECT_EQ(GetText(1), "eins");
    EXPECT_EQ(GetText(2), "zwei");
    EXPECT_EQ(GetText(5), "fünf");
    // Texts 1, 2 and 5 give 6 entries; the lines without "=", with "x", with "-4" or with no
    // number add none.
    EXPECT_EQ(language().DialogTexts.size(), 6);
}

TEST_F(LanguageFile, TextNumbersAboveTheLimitAreMalformedLines)
{
    // Such numbers would size the table: an overflow, an allocation that fails or gigabytes of texts.
    load("dbtext.1=eins\r\n"
         "dbtext.2147483647=x\r\n"
         "dbtext.268435455=\r\n"
         "dbtext.100000000=x\r\n"
         "dbtext.65536=knapp drüber\r\n"
         "dbtext.99999999999=x\r\n"
         "dbtext.3=drei\r\n");
    EXPECT_EQ(GetText(1), "eins");
    EXPECT_EQ(GetText(3), "drei");
    EXPECT_EQ(GetText(65536), "");
    // Size 4 proves only 1 and 3 were taken; every number from 65536 up was dropped.
    EXPECT_EQ(language().DialogTexts.size(), 4);

    load("dbtext.3=alt\r\ndbtext.3=neu\r\n"); // a number twice: the last line holds
    EXPECT_EQ(GetText(3), "neu");

    load("dbtext.65535=die letzte\r\n");
    EXPECT_EQ(GetText(65535), "die letzte");
    // 65535 is the highest accepted number, giving 65536 entries.
    EXPECT_EQ(language().DialogTexts.size(), 65536);

    const struct
    {
        const char* line;
        bool ok;
        int number;
    } cases[] = {{"dbtext.65535=x", true, 65535},
                 {"dbtext.65536=x", false, 0},
                 {"dbtext. 0 =x", true, 0},
                 {"dbtext.2147483647=x", false, 0},
                 {"dbtext.2147483648=x", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Set to the opposite of the expected result, so each case proves the parser writes ok. "
        // 0 " shows spaces around the number are allowed.
        bool ok = !c.ok;
        EXPECT_EQ(GetDialogTextNumber(QString::fromLatin1(c.line), &ok), c.number);
        EXPECT_EQ(ok, c.ok);
    }
    SetDialogText(2147483647, "x"); // by code: ignored as well
    // The size stays at the 65536 of the last load.
    EXPECT_EQ(language().DialogTexts.size(), 65536);
}

TEST_F(LanguageFile, ASecondFileReplacesTheLinesAndTexts)
{
    load("dbtext.1=eins\r\ndbtext.9=neun\r\n");
    load("dbtext.1=one\r\n");
    EXPECT_EQ(GetText(1), "one");
    // Text 9 is gone, so a second load replaces the table rather than merging into it.
    EXPECT_EQ(GetText(9), "");
    EXPECT_EQ(language().LanguageLines, QStringList{"dbtext.1=one"});
}

TEST_F(LanguageFile, AMissingOrEmptyFileGivesNoTexts)
{
    load("dbtext.1=eins\r\n");
    ReadLanguageFile(folder.path("language/Missing.language"));
    LoadDialogTexts(folder.path("language/Missing.language"));
    // A missing file clears both the lines and the texts.
    EXPECT_TRUE(language().LanguageLines.isEmpty());
    EXPECT_EQ(GetText(1), "");
    load("  \r\n\r\n");
    EXPECT_EQ(GetText(1), "");
    // an empty path reads nothing and keeps what is there
    load("dbtext.1=eins\r\n");
    ReadLanguageFile(QString());
    // The single line from the load before is still there.
    EXPECT_EQ(language().LanguageLines.size(), 1);
}

TEST(GetText, ReplacesOnlyMarkersWithArguments)
{
    language() = LanguageState();
    SetDialogText(4, "@1 und @2 (@3)");
    SetDialogText(8, "@1@2");
    EXPECT_EQ(GetText(4, "Saal"), "Saal und @2 (@3)");
    // An empty argument leaves its marker in place, so "@2" survives while "@3" takes "x".
    EXPECT_EQ(GetText(4, "Saal", "", "x"), "Saal und @2 (x)");
    // a marker that an earlier argument brings in is replaced by a later one
    EXPECT_EQ(GetText(8, "@2", "B"), "BB");
    EXPECT_EQ(GetText(-1), "");
    // A negative number, or one past the table, gives "".
    EXPECT_EQ(GetText(9), "");
    language() = LanguageState();
    EXPECT_EQ(GetText(4), "");
}

TEST(SplitLanguageLine, SplitsAtTheFirstSeparator)
{
    // The key is trimmed on both sides. The value keeps its leading space, loses its trailing
    // ones, and turns "/n" into CR LF.
    EXPECT_EQ(SplitLanguageLine("  frm_A.lbl_B.Caption  = Wert /n zwei  ", "=", true), "frm_A.lbl_B.Caption");
    EXPECT_EQ(SplitLanguageLine("  frm_A.lbl_B.Caption  = Wert /n zwei  ", "=", false), " Wert \r\n zwei");
    // Without the separator both halves give the whole line untouched, spaces included.
    EXPECT_EQ(SplitLanguageLine(" frm_A.lbl_B.Caption ohne ", "=", true), " frm_A.lbl_B.Caption ohne ");
    EXPECT_EQ(SplitLanguageLine(" frm_A.lbl_B.Caption ohne ", "=", false), " frm_A.lbl_B.Caption ohne ");
    bool ok = true;
    EXPECT_EQ(GetDialogTextNumber("dbtext.12=x", &ok), 12);
    EXPECT_TRUE(ok);
    // A line without "=" gives 0 with ok false.
    EXPECT_EQ(GetDialogTextNumber("dbtext.12 x", &ok), 0);
    EXPECT_FALSE(ok);
}

TEST(LanguageName, RefusesPathsAndParentFolders)
{
    for (const char* good : {"Deutsch", "English (UK)", "Fran\xc3\xa7" "ais", "O'Neil"}) {
        SCOPED_TRACE(good);
        EXPECT_TRUE(IsSafeLanguageName(QString::fromUtf8(good)));
    }
    // Any slash or backslash is refused, and so is "..", even inside a name as "x..y".
    for (const char* bad : {"", "../Deutsch", "..", "a/b", "a\\b", "/etc/passwd", "x..y"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsSafeLanguageName(QString::fromUtf8(bad)));
    }
}
