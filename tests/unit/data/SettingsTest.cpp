#include "DataFixtures.h"
#include "TempProgramFolder.h"
#include "data/Settings.h"
#include "language/Language.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace tbn;
using test::sql;

namespace {

class Settings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sql("INSERT INTO tbl_Durations (DurationID, DurationText, Minutes) VALUES (1, '30', 30)");
        sql("INSERT INTO tbl_Durations (DurationID, DurationText, Minutes) VALUES (3, '90', 90)");
        sql("INSERT INTO tbl_TimeGrids (TimegridID, TimegridText, Minutes) VALUES (2, '30', 30)");
        folder.writeFile("language/Deutsch.language", "dbtext.1=Alle\r\n");
        folder.writeFile("language/English.language", "dbtext.1=All\r\n");
    }
    QString storedLanguage() { return GetSettingValue("LanguageFile").text(); }
    test::TempProgramFolder folder;
};

} // namespace

TEST_F(Settings, CopiesTheSettingsRowIntoTheGlobals)
{
    sql("UPDATE tbl_Settings SET DurationFX=3, TimegridFX=2, ResvAutoDeleteFX=4, UseUserManagement=-1, "
        "UseFullscreen=0, ToolTips=-1, Sounds=0, HideWizard=-1");
    LoadSettings();
    const GlobalState& g = globals();
    EXPECT_EQ(g.FormFadeTime, 250);
    EXPECT_EQ(g.TabFadeTime, 400);
    EXPECT_EQ(g.FormAlpha, 245);
    EXPECT_DOUBLE_EQ(g.DefaultDurationHours, 1.5);
    EXPECT_DOUBLE_EQ(g.TimeGridHours, 0.5);
    EXPECT_EQ(g.ResvAutoDeleteFX, 4);
    EXPECT_TRUE(g.UseUserManagement);
    EXPECT_FALSE(g.UseFullscreen);
    EXPECT_TRUE(g.ToolTips);
    EXPECT_FALSE(g.Sounds);
    EXPECT_TRUE(g.HideWizard);
    EXPECT_EQ(language().LanguageName, "Deutsch");
    EXPECT_EQ(language().LanguageFilePath, folder.path("language/Deutsch.language"));
    EXPECT_EQ(GetText(1), "Alle");
}

TEST_F(Settings, NullColumnsReadAsFalseAndZero)
{
    sql("UPDATE tbl_Settings SET DurationFX=Null, TimegridFX=7, ResvAutoDeleteFX=Null, UseUserManagement=Null, "
        "UseFullscreen=Null, ToolTips=Null, Sounds=Null, HideWizard=Null, LanguageFile=Null");
    globals().UseUserManagement = true;
    globals().DefaultDurationHours = 2;
    LoadSettings();
    const GlobalState& g = globals();
    EXPECT_FALSE(g.UseUserManagement);
    EXPECT_FALSE(g.ToolTips);
    EXPECT_EQ(g.ResvAutoDeleteFX, 0);
    // a duration or time grid without a row gives the default duration as it stood
    EXPECT_DOUBLE_EQ(g.DefaultDurationHours, 2);
    EXPECT_DOUBLE_EQ(g.TimeGridHours, 2);
    EXPECT_EQ(language().LanguageName, "Deutsch"); // an empty language setting
    EXPECT_EQ(GetText(1), "Alle");
}

TEST_F(Settings, AMissingSettingsRowIsAnError)
{
    sql("DELETE FROM tbl_Settings");
    EXPECT_THROW(LoadSettings(), Error);
    EXPECT_THROW(GetSettingValue("Company"), Error);
    EXPECT_THROW(SetSettingValue("Company", "x"), Error);
}

TEST_F(Settings, ReadsAndWritesOneColumn)
{
    EXPECT_EQ(GetSettingValue("Company").type(), Variant::Type::String); // Null reads as ""
    EXPECT_EQ(GetSettingValue("Company").text(), "");
    SetSettingValue("Company", "Gasthaus O'Neil");
    SetSettingValue("HideWizard", 1);
    EXPECT_EQ(GetSettingValue("Company").text(), "Gasthaus O'Neil");
    EXPECT_TRUE(GetSettingValue("HideWizard").toBool());
    EXPECT_THROW(GetSettingValue("NoSuchColumn"), Error);
}

TEST_F(Settings, LanguageIniIsTakenOverOnceAndDeleted)
{
    folder.writeFile("Data/Language.ini", "  English  \r\nzweite Zeile\r\n");
    LoadSettings();
    EXPECT_EQ(language().LanguageName, "English");
    EXPECT_EQ(GetText(1), "All");
    EXPECT_EQ(storedLanguage(), "English");
    EXPECT_FALSE(QFileInfo::exists(folder.path("Data/Language.ini")));
    LoadSettings(); // the next start takes the stored value
    EXPECT_EQ(language().LanguageName, "English");

    folder.writeFile("Data/Language.ini", "   \r\n");
    sql("UPDATE tbl_Settings SET LanguageFile='Deutsch'");
    EXPECT_EQ(ReadLanguageIni(), "-");
    EXPECT_FALSE(QFileInfo::exists(folder.path("Data/Language.ini")));
    EXPECT_EQ(ReadLanguageIni(), "-");
}

TEST_F(Settings, ALanguageNameWithAPathIsRefused)
{
    folder.writeFile("secret.language", "dbtext.1=geheim\r\n");
    folder.writeFile("Data/Language.ini", "../secret\r\n");
    sql("UPDATE tbl_Settings SET LanguageFile='English'");
    LoadSettings();
    EXPECT_EQ(language().LanguageName, "Deutsch");
    EXPECT_EQ(GetText(1), "Alle");
    EXPECT_EQ(storedLanguage(), "English"); // not stored
    EXPECT_FALSE(QFileInfo::exists(folder.path("Data/Language.ini")));

    for (const char* stored : {"../secret", "..\\secret", "/tmp/x"}) {
        SCOPED_TRACE(stored);
        SetSettingValue("LanguageFile", QString::fromLatin1(stored));
        LoadSettings();
        EXPECT_EQ(language().LanguageName, "Deutsch");
        EXPECT_EQ(language().LanguageFilePath, folder.path("language/Deutsch.language"));
    }
}

TEST_F(Settings, AMissingLanguageFileLoadsNoTexts)
{
    SetDialogText(1, "vorher");
    sql("UPDATE tbl_Settings SET LanguageFile='Klingonisch'");
    LoadSettings();
    EXPECT_EQ(language().LanguageName, "Klingonisch");
    EXPECT_EQ(language().LanguageFilePath, folder.path("language/Klingonisch.language"));
    EXPECT_EQ(GetText(1), "vorher");
}
