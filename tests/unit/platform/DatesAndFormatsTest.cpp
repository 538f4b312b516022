#include "platform/Formats.h"
#include "platform/OleDate.h"

#include <gtest/gtest.h>

namespace od = tbn::oledate;
namespace fmt = tbn::fmt;

namespace {

TEST(OleDate, DayNumbersCountFromThe30thOfDecember1899)
{
    EXPECT_EQ(od::fromDate(1899, 12, 30), 0);
    EXPECT_EQ(od::fromDate(1900, 1, 1), 2);
    EXPECT_EQ(od::fromDate(2026, 12, 24), 46380);
    EXPECT_EQ(od::fromDate(2020, 2, 29), 43890);
    EXPECT_EQ(od::fromDate(1899, 12, 29), -1);
    const auto p = od::toParts(46380.75);
    EXPECT_EQ(p.year, 2026);
    EXPECT_EQ(p.month, 12);
    EXPECT_EQ(p.day, 24);
    EXPECT_EQ(p.hour, 18);
}

TEST(OleDate, DaysBeforeDayZeroKeepAPositiveTimeOfDay)
{
    const auto p = od::toParts(-1.25);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(od::fromParts(p), -1.25);
}

TEST(OleDate, CalendarArithmetic)
{
    EXPECT_EQ(od::addMonths(od::fromDate(2027, 1, 31), 1), od::fromDate(2027, 2, 28));
    EXPECT_EQ(od::addMonths(od::fromDate(2028, 1, 31), 1), od::fromDate(2028, 2, 29));
    EXPECT_EQ(od::addMonths(od::fromDate(2028, 2, 29), 12), od::fromDate(2029, 2, 28));
    EXPECT_EQ(od::addMonths(od::fromDate(2026, 12, 15) + 0.75, 1), od::fromDate(2027, 1, 15) + 0.75);
    EXPECT_EQ(od::addDays(od::fromDate(2026, 12, 31), 1), od::fromDate(2027, 1, 1));
    EXPECT_EQ(od::weekdayMondayFirst(od::fromDate(2026, 12, 24)), 4);
    EXPECT_EQ(od::weekdayMondayFirst(od::fromDate(2026, 12, 27)), 7);
    EXPECT_EQ(od::weekdayMondayFirst(od::fromDate(2026, 12, 28)), 1);
}

TEST(OleDate, StoredTextForm)
{
    EXPECT_EQ(od::toStorageText(46380.75), "2026-12-24 18:00:00");
    EXPECT_EQ(od::toStorageText(od::timeValue(9, 5, 0)), "1899-12-30 09:05:00");
    double v = 0;
    EXPECT_TRUE(od::fromStorageText(QStringLiteral("2026-12-24 18:00:00"), v));
    EXPECT_EQ(v, 46380.75);
    EXPECT_TRUE(od::fromStorageText(QStringLiteral("2026-12-24"), v));
    EXPECT_EQ(v, 46380);
    for (const char* bad : {"2026-02-30 00:00:00", "2026-12-24 24:00:00", "24.12.2026", "2026-12-24T18:00:00", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(od::fromStorageText(QString::fromLatin1(bad), v));
    }
    // Times are kept to the second; a fraction that rounds up moves to the next day.
    EXPECT_EQ(od::toStorageText(od::fromDate(2026, 12, 24) + 0.9999999999), "2026-12-25 00:00:00");
}

TEST(Formats, DatesAndTimes)
{
    const double d = od::fromDate(2026, 12, 24) + od::timeValue(18, 30, 5);
    EXPECT_EQ(fmt::shortDate(d), "24.12.2026");
    EXPECT_EQ(fmt::longDate(d), QString::fromUtf8("Donnerstag, 24. Dezember 2026"));
    EXPECT_EQ(fmt::longDate(od::fromDate(2027, 3, 1)), QString::fromUtf8("Montag, 1. März 2027"));
    EXPECT_EQ(fmt::shortTime(d), "18:30");
    EXPECT_EQ(fmt::longTime(d), "18:30:05");
    EXPECT_EQ(fmt::generalDate(d), "24.12.2026 18:30:05");
    EXPECT_EQ(fmt::generalDate(od::fromDate(2026, 12, 24)), "24.12.2026");
    EXPECT_EQ(fmt::generalDate(od::timeValue(7, 0, 0)), "07:00:00");
    EXPECT_EQ(fmt::generalDate(0), "00:00:00");
}

TEST(Formats, ReadingDates)
{
    const struct
    {
        const char* text;
        double expected;
    } good[] = {
        {"24.12.2026", od::fromDate(2026, 12, 24)},
        {"24.12.26", od::fromDate(2026, 12, 24)},
        {"1.3.30", od::fromDate(1930, 3, 1)},
        {"1.2.2026 9:05", od::fromDate(2026, 2, 1) + od::timeValue(9, 5, 0)},
        {" 24.12.2026  18:30:00 ", od::fromDate(2026, 12, 24) + od::timeValue(18, 30, 0)},
        {"18:30", od::timeValue(18, 30, 0)},
        {"9:5", od::timeValue(9, 5, 0)},
        {"2026-12-24 18:30:00", od::fromDate(2026, 12, 24) + od::timeValue(18, 30, 0)},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        double v = -99;
        ASSERT_TRUE(fmt::parseDateTime(QString::fromUtf8(c.text), v));
        EXPECT_DOUBLE_EQ(v, c.expected);
    }
    for (const char* bad : {"", "abc", "32.1.2026", "29.2.2027", "24.12.2026 25:00", "12", "18:61"}) {
        SCOPED_TRACE(bad);
        double v = 0;
        EXPECT_FALSE(fmt::parseDateTime(QString::fromUtf8(bad), v));
    }
}

TEST(Formats, Numbers)
{
    EXPECT_EQ(fmt::number(1.5), "1,5");
    EXPECT_EQ(fmt::number(-1234567.25), "-1234567,25");
    EXPECT_EQ(fmt::number(0), "0");
    const struct
    {
        const char* text;
        double expected;
    } good[] = {{"1,5", 1.5}, {"-2,5", -2.5}, {"+3", 3}, {"1.000,5", 1000.5}, {"1.234.567", 1234567}, {"1E+20", 1e20}, {",5", 0.5}};
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        double v = 0;
        ASSERT_TRUE(fmt::parseNumber(QString::fromUtf8(c.text), v));
        EXPECT_DOUBLE_EQ(v, c.expected);
    }
    for (const char* bad : {"", " ", "abc", "1,5x", "-", "1E", "٣", "24.12.2026", "1.5", "1.0000"}) {
        SCOPED_TRACE(bad);
        double v = 0;
        EXPECT_FALSE(fmt::parseNumber(QString::fromUtf8(bad), v));
    }
}

} // namespace
