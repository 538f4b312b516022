#include "platform/JetText.h"
#include "platform/SqlDialect.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

int cmp(const char* a, const char* b)
{
    return tbn::jettext::compare(QString::fromUtf8(a), QString::fromUtf8(b));
}

int cmpUtf8(const char* a, const char* b)
{
    return tbn::jettext::compare(a, static_cast<int>(strlen(a)), b, static_cast<int>(strlen(b)));
}

TEST(JetText, LetterCaseNeverCountsAccentsCountAfterTheBaseLetters)
{
    const struct
    {
        const char* a;
        const char* b;
        int expected;
    } cases[] = {
        {"müller", "MÜLLER", 0}, {"abc", "ABC", 0},     {"abc", "abd", -1},     {"abc", "ab", 1},
        {"Muller", "Müller", -1}, {"Müller", "Mutter", -1}, {"Zebra", "Äpfel", 1}, {"éclair", "Eclair", 1},
        {"", "a", -1},            {"a b", "ab", -1},        {"Straße", "Strasse", 1}, {"Strassen", "Straße", 1},
        // a shared prefix that is not ASCII: the texts differ after it, or inside one of its characters' bytes
        {"Müller1", "Müller2", -1}, {"Müllerb", "MüllerA", 1}, {"Müller", "Müllér", -1}, {"Mädchen", "Mödchen", -1},
        {"Ärger", "ärger", 0},      {"Strauß", "Straussa", -1}, {"Müller", "Müller\xcc\x88", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(cmp(c.a, c.b), c.expected);
        EXPECT_EQ(cmpUtf8(c.a, c.b), c.expected);
        EXPECT_EQ(cmp(c.b, c.a), -c.expected);
    }
}

TEST(JetText, SortsGermanNamesAsAPhoneBookWould)
{
    QStringList names = {"Zimmer", "müller", "Mutter", "Muller", "Ärger", "Adler", "MÜLLER"};
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return tbn::jettext::compare(a, b) < 0; });
    EXPECT_EQ(names.join(','), QString::fromUtf8("Adler,Ärger,Muller,müller,MÜLLER,Mutter,Zimmer"));
}

TEST(JetText, Like)
{
    const struct
    {
        const char* value;
        const char* pattern;
        bool expected;
    } cases[] = {
        {"Müller", "mü%", true},  {"MÜLLER", "%ll%", true}, {"O'Neil", "o'%", true}, {"abc", "a_c", true},
        {"abc", "%d", false},     {"abc", "abc%", true},    {"", "%", true},         {"", "_", false},
        {"Muller", "mü%", false}, {"a%b", "a%b", true},     {"xaby", "%a%b%", true}, {"abc", "a*", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " like " + c.pattern);
        EXPECT_EQ(tbn::jettext::like(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)), c.expected);
    }
}

TEST(SqlDialect, TopBecomesLimitAndFlagWordsBecomeNumbers)
{
    using tbn::sql::translate;
    EXPECT_EQ(translate("SELECT TOP 1 * FROM tbl_Venues WHERE Active<>0"),
              "SELECT * FROM tbl_Venues WHERE Active<>0 LIMIT 1");
    EXPECT_EQ(translate("select distinct top 5 LastName from tbl_Clients order by LastName;"),
              "select distinct LastName from tbl_Clients order by LastName LIMIT 5;");
    EXPECT_EQ(translate("SELECT * FROM t WHERE a='TOP 1 True' AND Active=True OR Yearly=false"),
              "SELECT * FROM t WHERE a='TOP 1 True' AND Active=-1 OR Yearly=0");
    EXPECT_EQ(translate("SELECT TrueName FROM t"), "SELECT TrueName FROM t");
}

TEST(SqlDialect, RecognisesStatementsThatReadOneTable)
{
    using tbn::sql::analyse;
    EXPECT_EQ(analyse("SELECT * FROM tbl_Clients WHERE ClientID=0").singleTable, "tbl_Clients");
    EXPECT_EQ(analyse("SELECT Sort FROM tbl_Venues ORDER BY Sort, VenueID").singleTable, "tbl_Venues");
    EXPECT_EQ(analyse("select * from [tbl_Users]").singleTable, "tbl_Users");
    EXPECT_EQ(analyse("SELECT * FROM tbl_Clients WHERE ClientID IN (SELECT ClientFX FROM tbl_Reservations)")
                  .singleTable,
              "tbl_Clients");
    EXPECT_TRUE(analyse("SELECT * FROM a INNER JOIN b ON a.x=b.y").singleTable.isEmpty());
    EXPECT_TRUE(analyse("SELECT VenueFX FROM tbl_VenueObjects GROUP BY VenueFX").singleTable.isEmpty());
    EXPECT_TRUE(analyse("SELECT DISTINCT x FROM t").singleTable.isEmpty());
    EXPECT_TRUE(analyse("SELECT * FROM a, b").singleTable.isEmpty());
    EXPECT_FALSE(analyse("DELETE FROM t").isSelect);
}

} // namespace
