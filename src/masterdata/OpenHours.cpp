/*
 * Checks and normalises the weekly opening-hours texts. Times are read as date values (whole days
 * plus a day fraction), turned into decimal hours by C2T and stored as short times by
 * myFormatDateTime. Every edit ends in CheckOpenHours, which LeaveClosingTime runs after carrying
 * an early closing into the next day.
 */
#include "OpenHours.h"

#include "platform/Formats.h"

#include <cmath>

namespace tbn {
namespace {

const QString Midnight = QStringLiteral("00:00");

// The time of day of a date value (its fraction), also for dates before the zero date.
double timeOfDay(double value)
{
    // Taking the absolute difference keeps negative dates positive: -1.25 gives 0.25, the same
    // quarter day as 1.25.
    return std::fabs(value - std::trunc(value));
}

} // namespace

int NextWeekday(int day)
{
    return day >= 7 ? 1 : day + 1;
}

int PreviousWeekday(int day)
{
    return day <= 1 ? 7 : day - 1;
}

bool IsD(const QString& vInput, bool Midnight)
{
    if (Midnight && vInput == QLatin1String("24:00")) return true;
    double value = 0;
    if (fmt::parseDateTime(vInput, value)) return true;
    // A bare number counts as hours: 23.9 passes, 24 and -1 do not.
    if (fmt::parseNumber(vInput, value)) return value >= 0 && value < 24;
    return false;
}

QString myFormatDateTime(const QString& vInput, const QString& vFormat)
{
    double value = 0;
    if (!fmt::parseDateTime(vInput, value)) {
        double hours = 0;
        if (!fmt::parseNumber(vInput, hours)) return QString();
        // The fraction is dropped before the conversion, so 2.7 becomes 2/24 of a day, which
        // format 4 shows as 02:00.
        value = std::trunc(hours) / 24.0;
    }
    const int format = vFormat.trimmed().toInt();
    switch (format) {
    case 1:
        return fmt::longDate(value);
    case 2:
        return fmt::shortDate(value);
    case 3:
        return fmt::longTime(timeOfDay(value));
    case 4:
        return fmt::shortTime(timeOfDay(value));
    default:
        return fmt::generalDate(value);
    }
}

double C2T(const QString& vInput, bool Midnight)
{
    double result = 0;
    double value = 0;
    if (fmt::parseDateTime(vInput, value)) result = value * 24.0;
    if (Midnight && result == 0) result = 24;
    return result;
}

void CheckOpenHours(OpenHoursWeek& week)
{
    for (int day = 1; day <= 7; ++day) {
        if (!week.isOpen(day)) {
            for (int field = 1; field <= 4; ++field)
                week.time(day, field).clear();
            continue;
        }
        for (int field = 1; field <= 4; ++field) {
            QString& text = week.time(day, field);
            const bool closing = field == 4;
            // Only field 4 may mean the end of the day, and it is stored as 00:00, which C2T with
            // Midnight reads as 24.
            if (closing && text.trimmed() == QLatin1String("24:00"))
                text = Midnight;
            else if (!IsD(text, closing))
                text.clear();
            else
                text = myFormatDateTime(text, QStringLiteral("4"));
        }

        QString& t1 = week.time(day, 1);
        QString& t2 = week.time(day, 2);
        QString& t3 = week.time(day, 3);
        QString& t4 = week.time(day, 4);
        // A span from midnight without an end ends at its start. A day span loses its start when
        // it has no closing.
        if (t1.isEmpty() && !t2.isEmpty()) t2.clear();
        if (!t1.isEmpty() && t2.isEmpty()) t2 = t1;
        if (t3.isEmpty() && !t4.isEmpty()) t4.clear();
        if (!t3.isEmpty() && t4.isEmpty()) t3.clear();

        if (!t1.isEmpty() && !t2.isEmpty() && C2T(t2, false) < C2T(t1, false)) t2 = t1;
        // The closing is read with Midnight, so 00:00 counts as 24 and is never raised to the
        // opening.
        if (!t3.isEmpty() && !t4.isEmpty() && C2T(t4, true) < C2T(t3, false)) t4 = t3;
    }
}

void LeaveClosingTime(OpenHoursWeek& week, int day)
{
    QString& closing = week.time(day, 4);
    if (!IsD(closing, true)) {
        if (closing.trimmed().isEmpty()) {
            CheckOpenHours(week);
            return;
        }
        closing = Midnight;
    }
    // The closing is read as it will be stored, so a bare number of hours ("2") counts as that time.
    if (closing.trimmed() != QLatin1String("24:00")) closing = myFormatDateTime(closing, QStringLiteral("4"));

    const double hours = C2T(closing, true);
    // Example: a closing typed as 2 becomes 02:00, which gives 2 hours. The next day then runs
    // 00:00 to 02:00, and this day closes at 00:00.
    if (hours < 12) {
        const int next = NextWeekday(day);
        week.time(next, 1) = Midnight;
        week.time(next, 2) = myFormatDateTime(closing, QStringLiteral("4"));
        closing = Midnight;
    }
    CheckOpenHours(week);
}

bool PreviousDayRunsPastMidnight(const OpenHoursWeek& week, int day)
{
    const QString start = week.time(PreviousWeekday(day), 1).trimmed();
    if (start.isEmpty()) return false;
    double value = 0;
    if (fmt::parseDateTime(start, value)) return timeOfDay(value) == 0;
    // A number counts by its whole hours, so 0.5 also starts at midnight.
    return fmt::parseNumber(start, value) && std::trunc(value) == 0;
}

void DropSpanFromMidnight(OpenHoursWeek& week, int day)
{
    week.time(day, 1).clear();
    week.time(day, 2).clear();
}

} // namespace tbn
