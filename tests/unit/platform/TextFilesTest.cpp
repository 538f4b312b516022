#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    EXPECT_EQ(tbn::cp1252::encode(tbn::cp1252::decode(all)), all);
}

TEST(Cp1252, UmlautsEuroAndQuotes)
{
    const QString text = QString::fromUtf8("Grüße € „Zitat“ Ä");
    const QByteArray bytes = tbn::cp1252::encode(text);
    EXPECT_EQ(bytes, QByteArray("Gr\xfc\xdf" "e \x80 \x84Zitat\x93 \xc4"));
    EXPECT_EQ(tbn::cp1252::decode(bytes), text);
    EXPECT_TRUE(tbn::cp1252::canEncode(text));
    EXPECT_FALSE(tbn::cp1252::canEncode(QString::fromUtf8("Ωmega")));
    EXPECT_EQ(tbn::cp1252::encode(QString::fromUtf8("Ω😀x")), QByteArray("??x"));
}

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.path() + "/tablinor.ini"; }
};

TEST_F(IniFileTest, ReadsWithoutRegardToLetterCase)
{
    writeAll(path(), "; comment\r\n[database]\r\n  accessdatabase = \"/data/x.mdb\" \r\nOther=1\r\n[Next]\r\nKey=2\r\n");
    QString value;
    ASSERT_TRUE(tbn::ini::readValue(path(), "Database", "AccessDatabase", value));
    EXPECT_EQ(value, "/data/x.mdb");
    ASSERT_TRUE(tbn::ini::readValue(path(), "NEXT", "key", value));
    EXPECT_EQ(value, "2");
    EXPECT_FALSE(tbn::ini::readValue(path(), "Database", "Key", value));
    EXPECT_FALSE(tbn::ini::readValue(path(), "Missing", "Key", value));
    EXPECT_FALSE(tbn::ini::readValue(dir.path() + "/none.ini", "Database", "AccessDatabase", value));
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLine)
{
    writeAll(path(), "; Tablinor\r\n[Database]\r\nAccessDatabase=old\r\n\r\n[DefaultUser]\r\nLogin=Wexqo\r\n");
    ASSERT_TRUE(tbn::ini::writeValue(path(), "DATABASE", "accessdatabase", "/neu/data.mdb"));
    ASSERT_TRUE(tbn::ini::writeValue(path(), "Database", "Extra", QString::fromUtf8("Grüße")));
    ASSERT_TRUE(tbn::ini::writeValue(path(), "New", "Key", "v"));
    EXPECT_EQ(readAll(path()), QByteArray("; Tablinor\r\n[Database]\r\naccessdatabase=/neu/data.mdb\r\nExtra=Gr\xfc\xdf"
                                          "e\r\n\r\n[DefaultUser]\r\nLogin=Wexqo\r\n[New]\r\nKey=v\r\n"));
}

TEST_F(IniFileTest, WritingCreatesAMissingFile)
{
    ASSERT_TRUE(tbn::ini::writeValue(path(), "Database", "AccessDatabase", "x"));
    EXPECT_EQ(readAll(path()), QByteArray("[Database]\r\nAccessDatabase=x\r\n"));
    EXPECT_FALSE(tbn::ini::writeValue(dir.path() + "/missing/folder/x.ini", "A", "B", "C"));
}

TEST(Paths, ResolveIgnoresLetterCase)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("language/Sub");
    writeAll(dir.path() + "/language/Deutsch.language", "x");
    EXPECT_EQ(tbn::paths::resolve(dir.path() + "/Language/deutsch.LANGUAGE"), dir.path() + "/language/Deutsch.language");
    EXPECT_EQ(tbn::paths::resolve(dir.path() + "\\LANGUAGE\\sub"), dir.path() + "/language/Sub");
    EXPECT_EQ(tbn::paths::resolve(dir.path() + "/language/missing.txt"), dir.path() + "/language/missing.txt");
    tbn::paths::setProgramFolder(dir.path());
    EXPECT_EQ(tbn::paths::inProgramFolder("LANGUAGE/Deutsch.language"), dir.path() + "/language/Deutsch.language");
    tbn::paths::setProgramFolder(QString());
}

} // namespace
