#include "Recurrence.h"

#include "platform/Errors.h"
#include "platform/OleDate.h"

#include <cmath>

namespace tbn {
namespace {

constexpr long long SecondsPerDay = 86400;

// A day number as seconds on a straight time line (day numbers before day 0 keep a positive fraction, so
// they cannot be subtracted as they stand).
long long toSeconds(double value)
{
    const oledate::Parts p = oledate::toParts(value);
    const auto day = std::llround(oledate::fromDate(p.year, p.month, p.day));
    return day * SecondsPerDay + p.hour * 3600LL + p.minute * 60LL + p.second;
}

double fromSeconds(long long seconds)
{
    long long day = seconds / SecondsPerDay;
    long long rest = seconds % SecondsPerDay;
    if (rest < 0) {
        rest += SecondsPerDay;
        --day;
    }
    oledate::Parts p = oledate::toParts(static_cast<double>(day));
    p.hour = static_cast<int>(rest / 3600);
    p.minute = static_cast<int>(rest / 60 % 60);
    p.second = static_cast<int>(rest % 60);
    return oledate::fromParts(p);
}

double steppedBegin(int recurrency, double begin)
{
    switch (recurrency) {
    case recurrency::None:
        return begin;
    case recurrency::Daily:
        return oledate::addDays(begin, 1);
    case recurrency::WorkingDays: {
        const double next = oledate::addDays(begin, 1);
        const int weekday = oledate::weekdayMondayFirst(next);
        const int shift = weekday == 6 ? 2 : weekday == 7 ? 1 : 0;
        return shift ? oledate::addDays(next, shift) : next;
    }
    case recurrency::Weekly:
        return oledate::addDays(begin, 7);
    case recurrency::Monthly:
        return oledate::addMonths(begin, 1);
    case recurrency::Yearly:
        return oledate::addMonths(begin, 12);
    default:
        raise(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"));
    }
}

} // namespace

void StepOccurrence(int recurrency, double& begin, double& end)
{
    const double next = steppedBegin(recurrency, begin);
    if (recurrency == recurrency::None) return;
    const long long duration = toSeconds(end) - toSeconds(begin);
    begin = next;
    end = fromSeconds(toSeconds(next) + duration);
}

bool SeriesFitsCalendar(int recurrency, int repetitions, double begin, double end)
{
    if (recurrency < recurrency::Daily || recurrency > recurrency::Yearly) repetitions = 0;
    // Every step moves on, so the first occurrence past the year 9999 ends the check.
    for (int k = 0;; ++k) {
        if (!oledate::isStorable(begin) || !oledate::isStorable(end)) return false;
        if (k >= repetitions) return true;
        StepOccurrence(recurrency, begin, end);
    }
}

} // namespace tbn
