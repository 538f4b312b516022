#include "OutputFixture.h"
#include "data/SqlHelpers.h"
#include "reservations/ReservationOutput.h"

using namespace tbn;
using namespace tbn::test;

namespace {

TEST(HtmlEncode, ReplacesExactlyTheCharactersOfItsTable)
{
    EXPECT_EQ(HtmlEncode("<Müller & Söhne> \"Ø/ø\" 5 € ≡ ~"),
              "&lt;M&uuml;ller & S&ouml;hne&gt; &quot;&Oslash;/&oslash;&quot; 5 &euro; &equiv; ~");
    EXPECT_EQ(HtmlEncode(QString(QChar(0x02DC)) + QChar(0x00AD) + QChar(0x200D) + "Ççß'=?"),
              "&tilde;&shy;&zwj;&Ccedil;&ccedil;ß'=?");

    // Every other character of the basic plane stays as it is; the table has 110 entries.
    int replaced = 0;
    for (char32_t c = 1; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const QString one(QChar(static_cast<char16_t>(c)));
        const QString encoded = HtmlEncode(one);
        if (encoded == one) continue;
        ++replaced;
        EXPECT_TRUE(encoded.startsWith('&') && encoded.endsWith(';') && encoded.size() > 3)
            << "U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_EQ(replaced, 110);
}

TEST(ReplaceAll, ComparesWithCaseAndLeavesAnEmptySearchAlone)
{
    EXPECT_EQ(ReplaceAll("aAaa", "a", "b"), "bAbb");
    EXPECT_EQ(ReplaceAll("aaa", "aa", "a"), "aa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
}

class FillMailTemplateTest : public OutputFixture
{
};

TEST_F(FillMailTemplateTest, ReplacesPlaceholdersLeftToRight)
{
    sql("UPDATE tbl_Reservations SET Prefs='[LastName] & [s_Company] <b>' WHERE ReservationID=11");
    sql("UPDATE tbl_Reservations SET ListRepeats='offen [' WHERE ReservationID=11");
    Recordset reservation = OpenRecordset("SELECT * FROM qry_ReservationPrint WHERE ReservationID=11");
    Recordset settings = OpenRecordset("SELECT * FROM tbl_Settings WHERE SettingsID=1");
    Recordset none = OpenRecordset("SELECT * FROM qry_ReservationPrint WHERE ReservationID=999");

    const struct
    {
        const char* text;
        const char* filled;
    } cases[] = {
        {"[LastName], [ListDate], [s_Company]", "M&uuml;ller, 18:30 - 20:30, Zum Goldenen Hirsch"},
        {"[City] / [s_City]", "Bamberg-S&uuml;d / Bamberg"},
        {"a[Unknown]b[s_Unknown]c[]d", "abcd"},
        {"[Firm]|[S_Company]", "|"},                         // Null; the prefix counts only in lower case
        {"[Prefs]!", "[LastName] & [s_Company] &lt;b&gt;!"}, // a value is never scanned again
        {"[ListRepeats] [LastName]", "offen [ M&uuml;ller"},
        {"a [ b ] c", "a  c"},
        {"[a[LastName] x", " x"},
        {"ohne ] Klammer [", "ohne ] Klammer ["},
        {"[Persons][Persons]", "44"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FillMailTemplate(QString::fromUtf8(c.text), reservation, settings), QString::fromUtf8(c.filled));
    }
    // Without a reservation record every placeholder is removed.
    EXPECT_EQ(FillMailTemplate("x[LastName]y[s_Company]z", none, settings), "xyz");
}

} // namespace
