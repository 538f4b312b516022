#include "core/Recurrence.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"

#include <gtest/gtest.h>

using namespace tbn;

namespace {

double at(int y, int m, int d, int h = 0, int min = 0)
{
    return oledate::fromDate(y, m, d) + oledate::timeValue(h, min, 0);
}

QString text(double d)
{
    return fmt::generalDate(d);
}

// The begins of the first n occurrences, each stepped from the previous one.
QStringList begins(int recurrency, double begin, double end, int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i) {
        out << text(begin);
        StepOccurrence(recurrency, begin, end);
    }
    return out;
}

} // namespace

TEST(StepOccurrence, StepsEachIntervalFromThePreviousOccurrence)
{
    const struct
    {
        int recurrency;
        double begin;
        const char* expected;
    } cases[] = {
        {recurrency::None, at(2027, 1, 7, 18), "07.01.2027 18:00:00,07.01.2027 18:00:00"},
        {recurrency::Daily, at(2027, 2, 27, 18), "27.02.2027 18:00:00,28.02.2027 18:00:00,01.03.2027 18:00:00"},
        // Thursday: Thursday, Friday, Monday, Tuesday, Wednesday, Thursday
        {recurrency::WorkingDays, at(2027, 1, 7, 18),
         "07.01.2027 18:00:00,08.01.2027 18:00:00,11.01.2027 18:00:00,12.01.2027 18:00:00,13.01.2027 18:00:00,"
         "14.01.2027 18:00:00"},
        // an occurrence 0 on a Saturday stays; its next one is Monday
        {recurrency::WorkingDays, at(2027, 1, 9, 12), "09.01.2027 12:00:00,11.01.2027 12:00:00"},
        {recurrency::Weekly, at(2027, 1, 4, 18), "04.01.2027 18:00:00,11.01.2027 18:00:00,18.01.2027 18:00:00"},
        // 31 January: 28 February, then the 28th stays
        {recurrency::Monthly, at(2027, 1, 31, 19), "31.01.2027 19:00:00,28.02.2027 19:00:00,28.03.2027 19:00:00"},
        {recurrency::Monthly, at(2028, 1, 31, 19), "31.01.2028 19:00:00,29.02.2028 19:00:00"},
        {recurrency::Yearly, at(2028, 2, 29, 12), "29.02.2028 12:00:00,28.02.2029 12:00:00,28.02.2030 12:00:00"},
    };
    for (const auto& c : cases) {
        const QStringList expected = QString::fromLatin1(c.expected).split(',');
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(begins(c.recurrency, c.begin, c.begin + 2.0 / 24, static_cast<int>(expected.size())), expected);
    }
}

TEST(StepOccurrence, MovesTheBeginAndKeepsTheDuration)
{
    // Each occurrence as "begin-end"; the end always follows the begin at the first occurrence's length.
    const struct
    {
        int recurrency;
        double begin, end;
        const char* expected;
    } cases[] = {
        // a span over midnight on a Friday: the working-day step moves it to Monday night
        {recurrency::WorkingDays, at(2027, 1, 8, 22), at(2027, 1, 9, 1),
         "08.01.2027 22:00:00-09.01.2027 01:00:00,11.01.2027 22:00:00-12.01.2027 01:00:00"},
        // the begin falls back to 28 February; the end stays three hours after it
        {recurrency::Monthly, at(2027, 1, 30, 22), at(2027, 1, 31, 1),
         "30.01.2027 22:00:00-31.01.2027 01:00:00,28.02.2027 22:00:00-01.03.2027 01:00:00,"
         "28.03.2027 22:00:00-29.03.2027 01:00:00"},
        {recurrency::Monthly, at(2027, 1, 31, 23), at(2027, 2, 1, 1),
         "31.01.2027 23:00:00-01.02.2027 01:00:00,28.02.2027 23:00:00-01.03.2027 01:00:00,"
         "28.03.2027 23:00:00-29.03.2027 01:00:00"},
        // a leap year's 29 February: the month end is clamped, the end still follows
        {recurrency::Monthly, at(2028, 1, 31, 22), at(2028, 2, 1, 2),
         "31.01.2028 22:00:00-01.02.2028 02:00:00,29.02.2028 22:00:00-01.03.2028 02:00:00,"
         "29.03.2028 22:00:00-30.03.2028 02:00:00"},
        // the end's own day (1 March) must not decide: one year on it is still 28 February to 1 March
        {recurrency::Yearly, at(2027, 2, 28, 22), at(2027, 3, 1, 1),
         "28.02.2027 22:00:00-01.03.2027 01:00:00,28.02.2028 22:00:00-29.02.2028 01:00:00,"
         "28.02.2029 22:00:00-01.03.2029 01:00:00"},
        {recurrency::Daily, at(2027, 3, 27, 20), at(2027, 3, 28, 2, 30),
         "27.03.2027 20:00:00-28.03.2027 02:30:00,28.03.2027 20:00:00-29.03.2027 02:30:00"},
        {recurrency::Weekly, at(2027, 12, 31, 23), at(2028, 1, 1, 3),
         "31.12.2027 23:00:00-01.01.2028 03:00:00,07.01.2028 23:00:00-08.01.2028 03:00:00"},
        // before day 0 the fraction counts forward from the day too
        {recurrency::Daily, oledate::fromParts({1899, 12, 27, 22, 0, 0}), oledate::fromParts({1899, 12, 28, 1, 0, 0}),
         "27.12.1899 22:00:00-28.12.1899 01:00:00,28.12.1899 22:00:00-29.12.1899 01:00:00"},
        {recurrency::None, at(2027, 1, 30, 22), at(2027, 1, 31, 1),
         "30.01.2027 22:00:00-31.01.2027 01:00:00,30.01.2027 22:00:00-31.01.2027 01:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const QStringList expected = QString::fromLatin1(c.expected).split(',');
        QStringList spans;
        double begin = c.begin, end = c.end;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            spans << text(begin) + '-' + text(end);
            StepOccurrence(c.recurrency, begin, end);
        }
        EXPECT_EQ(spans, expected);
    }
}

TEST(StepOccurrence, RefusesAnUnknownRecurrency)
{
    double begin = at(2027, 1, 7), end = begin;
    EXPECT_THROW(StepOccurrence(0, begin, end), Error);
    EXPECT_THROW(StepOccurrence(7, begin, end), Error);
}

TEST(SeriesFitsCalendar, EveryOccurrenceMustEndByTheLastDayOf9999)
{
    const struct
    {
        const char* what;
        int recurrency, repetitions;
        double begin, end;
        bool fits;
    } cases[] = {
        {"a booking ending at the last second", 1, 0, at(9999, 12, 31, 22), at(9999, 12, 31, 23, 59) + 59 / 86400.0,
         true},
        {"a booking ending after midnight", 1, 0, at(9999, 12, 31, 23), at(10000, 1, 1, 1), false},
        {"yearly, the repeat on the last day", 6, 1, at(9998, 12, 31, 19), at(9998, 12, 31, 21), true},
        {"yearly, the repeat's end after midnight", 6, 1, at(9998, 12, 31, 23), at(9999, 1, 1, 1), false},
        {"monthly, the second repeat in 10000", 5, 2, at(9999, 11, 30, 19), at(9999, 11, 30, 21), false},
        // Thursday 30 December 9999: Friday, then Monday 3 January 10000.
        {"working days, one repeat", 3, 1, at(9999, 12, 30, 19), at(9999, 12, 30, 21), true},
        {"working days, two repeats", 3, 2, at(9999, 12, 30, 19), at(9999, 12, 30, 21), false},
        {"an unknown interval has no repeats", 7, 5, at(9999, 12, 31, 19), at(9999, 12, 31, 21), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SeriesFitsCalendar(c.recurrency, c.repetitions, c.begin, c.end), c.fits);
    }
}
