#include "OleDate.h"

#include <cmath>
#include <cstdio>

namespace tbn::oledate {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long yy = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr long long kEpoch = daysFromCivil(1899, 12, 30);

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return days[month - 1];
}

std::function<double()>& clockOverride()
{
    static std::function<double()> clock;
    return clock;
}

} // namespace

double fromDate(int year, int month, int day)
{
    // Months outside 1..12 roll over into the neighbouring years, as a date serial does.
    int y = year + (month - 1) / 12;
    int m = (month - 1) % 12;
    if (m < 0) {
        m += 12;
        --y;
    }
    return static_cast<double>(daysFromCivil(y, static_cast<unsigned>(m + 1), 1) + (day - 1) - kEpoch);
}

double timeValue(int hour, int minute, int second)
{
    return (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
}

double fromParts(const Parts& p)
{
    const double d = fromDate(p.year, p.month, p.day);
    const double t = timeValue(p.hour, p.minute, p.second);
    return d >= 0 ? d + t : d - t;
}

Parts toParts(double value)
{
    double whole = std::trunc(value);
    long long seconds = std::llround(std::fabs(value - whole) * 86400.0);
    long long day = static_cast<long long>(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        day += 1;
    }
    Parts p;
    civilFromDays(day + kEpoch, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    return p;
}

double fromQDate(const QDate& d)
{
    return fromDate(d.year(), d.month(), d.day());
}

double fromQDateTime(const QDateTime& dt)
{
    // Whole seconds, as the system clock of the original reported them.
    const QTime t = dt.time();
    return fromParts(Parts{dt.date().year(), dt.date().month(), dt.date().day(), t.hour(), t.minute(), t.second()});
}

QDate toQDate(double value)
{
    const Parts p = toParts(value);
    return QDate(p.year, p.month, p.day);
}

QDateTime toQDateTime(double value)
{
    const Parts p = toParts(value);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second));
}

double datePart(double value)
{
    const Parts p = toParts(value);
    return fromDate(p.year, p.month, p.day);
}

double timePart(double value)
{
    const Parts p = toParts(value);
    return timeValue(p.hour, p.minute, p.second);
}

int weekdayMondayFirst(double value)
{
    const Parts p = toParts(value);
    const long long days = daysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day));
    // 1970-01-01 was a Thursday (4).
    long long w = (days + 3) % 7;
    if (w < 0) w += 7;
    return static_cast<int>(w) + 1;
}

double addDays(double value, int days)
{
    Parts p = toParts(value);
    const double d = fromDate(p.year, p.month, p.day) + days;
    const Parts q = toParts(d);
    p.year = q.year;
    p.month = q.month;
    p.day = q.day;
    return fromParts(p);
}

double addMonths(double value, int months)
{
    Parts p = toParts(value);
    int total = p.year * 12 + (p.month - 1) + months;
    p.year = total / 12;
    p.month = total % 12 + 1;
    p.day = std::min(p.day, daysInMonth(p.year, p.month));
    return fromParts(p);
}

QString toStorageText(double value)
{
    const Parts p = toParts(value);
    if (p.year < 0 || p.year > 9999) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute,
                      p.second);
        return QString::fromLatin1(buf);
    }
    char buf[19];
    auto put = [&buf](int at, int v, int digits) {
        for (int i = at + digits - 1; i >= at; --i, v /= 10) buf[i] = static_cast<char>('0' + v % 10);
    };
    put(0, p.year, 4);
    buf[4] = '-';
    put(5, p.month, 2);
    buf[7] = '-';
    put(8, p.day, 2);
    buf[10] = ' ';
    put(11, p.hour, 2);
    buf[13] = ':';
    put(14, p.minute, 2);
    buf[16] = ':';
    put(17, p.second, 2);
    return QString::fromLatin1(buf, 19);
}

bool isStorable(double value)
{
    const int year = toParts(value).year;
    return year >= 0 && year <= 9999;
}

bool fromStorageText(const char* s, int n, double& value)
{
    auto digits = [s](int at, int count, int& out) {
        out = 0;
        for (int i = at; i < at + count; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    Parts p;
    if (n != 10 && n != 19) return false;
    if (!digits(0, 4, p.year) || s[4] != '-' || !digits(5, 2, p.month) || s[7] != '-' || !digits(8, 2, p.day))
        return false;
    if (p.month < 1 || p.month > 12 || p.day < 1 || p.day > daysInMonth(p.year, p.month)) return false;
    if (n == 19) {
        if (s[10] != ' ' || !digits(11, 2, p.hour) || s[13] != ':' || !digits(14, 2, p.minute) || s[16] != ':' ||
            !digits(17, 2, p.second))
            return false;
        if (p.hour > 23 || p.minute > 59 || p.second > 59) return false;
    }
    value = fromParts(p);
    return true;
}

bool fromStorageText(const QString& text, double& value)
{
    const QByteArray latin = text.toLatin1();
    return fromStorageText(latin.constData(), static_cast<int>(latin.size()), value);
}

void setClock(std::function<double()> clock)
{
    clockOverride() = std::move(clock);
}

double now()
{
    if (clockOverride()) return clockOverride()();
    return fromQDateTime(QDateTime::currentDateTime());
}

double today()
{
    return datePart(now());
}

} // namespace tbn::oledate
