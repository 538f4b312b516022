/*
 * Unit tests for the ini file helpers: LoadIniSetting returns the default when the file or the
 * value is missing or empty, section and key match in any case, stored values are cut to 254
 * characters, and a write into a missing folder returns 0 while SaveIniSetting ignores that
 * failure.
 */
#include "TempProgramFolder.h"
#include "core/Globals.h"
#include "core/IniSettings.h"

#include <gtest/gtest.h>

using namespace tbn;

namespace {

TEST(IniSettings, LoadIniSettingFallsBackToTheDefault)
{
    test::TempProgramFolder folder(false);
    EXPECT_EQ(LoadIniSetting("Database", "AccessDatabase", "default"), "default"); // no file
    folder.writeFile("Data/tablinor.ini", "[Database]\r\nAccessDatabase=\r\n");
    EXPECT_EQ(LoadIniSetting("Database", "AccessDatabase", "default"), "default"); // empty value
    SaveIniSetting("Database", "AccessDatabase", "/srv/data.mdb");
    EXPECT_EQ(LoadIniSetting("database", "accessdatabase", "default"), "/srv/data.mdb");
    EXPECT_EQ(ReadIniValue("Database", "Missing"), "");
}

TEST(IniSettings, ValuesAreCutTo254Characters)
{
    test::TempProgramFolder folder(false);
    EXPECT_NE(WriteIniValue("Database", "AccessDatabase", QString(300, 'x')), 0);
    EXPECT_EQ(ReadIniValue("Database", "AccessDatabase").size(), 254);
    // Pointing the ini path at a folder that does not exist makes the next write fail.
    globals().IniFilePath = folder.path("missing/folder/tablinor.ini");
    EXPECT_EQ(WriteIniValue("Database", "AccessDatabase", "x"), 0);
    SaveIniSetting("Database", "AccessDatabase", "x"); // the failure is ignored
}

} // namespace
