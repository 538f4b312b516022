#include "platform/Errors.h"
#include "platform/OleDate.h"
#include "platform/Variant.h"

#include <gtest/gtest.h>

using tbn::Variant;

namespace {

int errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const tbn::Error& e) {
        return e.number();
    }
    return 0;
}

TEST(Variant, WholeNumberConversionRoundsHalvesToEven)
{
    const struct
    {
        Variant value;
        int expected;
    } cases[] = {
        {Variant(2.5), 2},     {Variant(3.5), 4},          {Variant(-2.5), -2},    {Variant(2.6), 3},
        {Variant("12"), 12},   {Variant(" 2,5 "), 2},      {Variant("3,5"), 4},    {Variant("1.000"), 1000},
        {Variant(true), -1},   {Variant(false), 0},        {Variant(), 0},         {Variant("&H1F"), 31},
        {Variant("-7"), -7},   {Variant(2147483647.0), 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.text().toStdString());
        EXPECT_EQ(c.value.toLong(), c.expected);
    }
}

TEST(Variant, FailedConversionsRaiseTheirErrorNumbers)
{
    EXPECT_EQ(errorNumber([] { Variant("abc").toLong(); }), tbn::err::TypeMismatch);
    EXPECT_EQ(errorNumber([] { Variant("").toDouble(); }), tbn::err::TypeMismatch);
    EXPECT_EQ(errorNumber([] { Variant("12abc").toLong(); }), tbn::err::TypeMismatch);
    EXPECT_EQ(errorNumber([] { Variant::null().toLong(); }), tbn::err::InvalidUseOfNull);
    EXPECT_EQ(errorNumber([] { Variant::null().toString(); }), tbn::err::InvalidUseOfNull);
    EXPECT_EQ(errorNumber([] { Variant(2147483647.5).toLong(); }), tbn::err::Overflow);
    EXPECT_EQ(errorNumber([] { Variant("kein Datum").toDate(); }), tbn::err::TypeMismatch);
    EXPECT_EQ(errorNumber([] { Variant("").toBool(); }), tbn::err::TypeMismatch);
}

TEST(Variant, TextsInTheGermanFormat)
{
    EXPECT_EQ(Variant(1.5).toString(), "1,5");
    EXPECT_EQ(Variant(-0.25).toString(), "-0,25");
    EXPECT_EQ(Variant(1.0 / 3).toString(), "0,333333333333333");
    EXPECT_EQ(Variant(12.0).toString(), "12");
    EXPECT_EQ(Variant(1e20).toString(), "1E+20");
    EXPECT_EQ(Variant(-5).toString(), "-5");
    const double christmas = tbn::oledate::fromDate(2026, 12, 24);
    EXPECT_EQ(Variant::fromDate(christmas).toString(), "24.12.2026");
    EXPECT_EQ(Variant::fromDate(christmas + 0.5).toString(), "24.12.2026 12:00:00");
    EXPECT_EQ(Variant::fromDate(tbn::oledate::timeValue(18, 30, 0)).toString(), "18:30:00");
    EXPECT_EQ(Variant::null().text(), "");
    EXPECT_EQ(Variant().text(), "");
}

TEST(Variant, FlagsAreMinusOneAndReadFromTextsAndNumbers)
{
    EXPECT_EQ(Variant(true).longValue(), -1);
    EXPECT_TRUE(Variant("1").toBool());
    EXPECT_TRUE(Variant("-1").toBool());
    EXPECT_FALSE(Variant("0").toBool());
    EXPECT_TRUE(Variant("Wahr").toBool());
    EXPECT_FALSE(Variant("False").toBool());
    EXPECT_TRUE(Variant(0.5).toBool());
    EXPECT_EQ(Variant(true).toDouble(), -1.0);
}

TEST(Variant, DatesFromTexts)
{
    EXPECT_EQ(Variant("24.12.2026 18:30:00").toDate(), tbn::oledate::fromDate(2026, 12, 24) + 0.5 + 6.5 / 24);
    EXPECT_EQ(Variant("24.12.2026").toDouble(), tbn::oledate::fromDate(2026, 12, 24));
}

} // namespace
