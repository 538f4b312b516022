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

TEST(StepOccurrence, MovesTheEndWithTheBegin)
{
    // A span over midnight on a Friday: the working-day step moves both by three days.
    double begin = at(2027, 1, 8, 22), end = at(2027, 1, 9, 1);
    StepOccurrence(recurrency::WorkingDays, begin, end);
    EXPECT_EQ(text(begin), "11.01.2027 22:00:00");
    EXPECT_EQ(text(end), "12.01.2027 01:00:00");
    begin = at(2027, 1, 31, 23);
    end = at(2027, 2, 1, 1);
    StepOccurrence(recurrency::Monthly, begin, end);
    EXPECT_EQ(text(begin), "28.02.2027 23:00:00");
    EXPECT_EQ(text(end), "01.03.2027 01:00:00");
}

TEST(StepOccurrence, RefusesAnUnknownRecurrency)
{
    double begin = at(2027, 1, 7), end = begin;
    EXPECT_THROW(StepOccurrence(0, begin, end), Error);
    EXPECT_THROW(StepOccurrence(7, begin, end), Error);
}
