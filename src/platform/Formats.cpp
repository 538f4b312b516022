#include "Formats.h"

#include "OleDate.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <cstdio>

namespace tbn::fmt {
namespace {

QString two(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

bool isDigits(QStringView s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isDigit() || c.unicode() > 127) return false;
    return true;
}

bool parseTime(QStringView s, int& h, int& m, int& sec)
{
    const auto parts = s.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return false;
    for (const auto& p : parts)
        if (!isDigits(p) || p.size() > 2) return false;
    h = parts[0].toInt();
    m = parts[1].toInt();
    sec = parts.size() == 3 ? parts[2].toInt() : 0;
    return h <= 23 && m <= 59 && sec <= 59;
}

bool validDate(int y, int m, int d)
{
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && QDate(y, m, d).isValid();
}

bool parseDate(QStringView s, int& y, int& m, int& d)
{
    if (s.contains(QLatin1Char('-'))) {
        const auto parts = s.split(QLatin1Char('-'));
        if (parts.size() != 3 || parts[0].size() != 4) return false;
        for (const auto& p : parts)
            if (!isDigits(p)) return false;
        y = parts[0].toInt();
        m = parts[1].toInt();
        d = parts[2].toInt();
        return validDate(y, m, d);
    }
    const QChar sep = s.contains(QLatin1Char('.')) ? QLatin1Char('.') : QLatin1Char('/');
    auto parts = s.split(sep);
    if (parts.size() == 3 && parts[2].isEmpty()) parts.removeLast(); // "24.12." is the current year
    if (parts.size() < 2 || parts.size() > 3) return false;
    for (const auto& p : parts)
        if (!isDigits(p) || p.size() > 4) return false;
    d = parts[0].toInt();
    m = parts[1].toInt();
    if (parts.size() == 3) {
        y = parts[2].toInt();
        if (parts[2].size() <= 2) y += y < 30 ? 2000 : 1900;
    } else {
        y = oledate::toParts(oledate::today()).year;
    }
    return validDate(y, m, d);
}

} // namespace

QString shortDate(double date)
{
    const auto p = oledate::toParts(date);
    return two(p.day) + QLatin1Char('.') + two(p.month) + QLatin1Char('.') +
           QString::number(p.year).rightJustified(4, QLatin1Char('0'));
}

QString longDate(double date)
{
    const auto p = oledate::toParts(date);
    return dayName(oledate::weekdayMondayFirst(date)) + QStringLiteral(", ") + QString::number(p.day) +
           QStringLiteral(". ") + monthName(p.month) + QLatin1Char(' ') + QString::number(p.year);
}

QString mediumDate(double date)
{
    const auto p = oledate::toParts(date);
    return two(p.day) + QLatin1Char('-') + monthAbbreviation(p.month) + QLatin1Char('-') + two(p.year % 100);
}

QString shortTime(double date)
{
    const auto p = oledate::toParts(date);
    return two(p.hour) + QLatin1Char(':') + two(p.minute);
}

QString longTime(double date)
{
    const auto p = oledate::toParts(date);
    return two(p.hour) + QLatin1Char(':') + two(p.minute) + QLatin1Char(':') + two(p.second);
}

QString generalDate(double date)
{
    const auto p = oledate::toParts(date);
    const bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0;
    const bool dayZero = p.year == 1899 && p.month == 12 && p.day == 30;
    if (dayZero) return longTime(date);
    if (midnight) return shortDate(date);
    return shortDate(date) + QLatin1Char(' ') + longTime(date);
}

QString number(double value)
{
    if (value == 0) return QStringLiteral("0");
    char buf[64];
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        std::snprintf(buf, sizeof buf, "%.0f", value);
    } else {
        std::snprintf(buf, sizeof buf, "%.15G", value);
    }
    QString s = QString::fromLatin1(buf);
    s.replace(QLatin1Char('.'), decimalSeparator());
    return s;
}

QString groupedNumber(double value, int decimals)
{
    if (decimals < 0) decimals = 0;
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale; // halves away from zero
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(rounded));
    const QString plain = QString::fromLatin1(buf);
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? plain : plain.left(point);
    QString grouped;
    for (qsizetype i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0) grouped += QLatin1Char('.');
        grouped += whole[i];
    }
    if (point >= 0) grouped += decimalSeparator() + plain.mid(point + 1);
    const bool negative = rounded < 0 && grouped.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QLatin1Char('-') + grouped : grouped;
}

bool parseNumber(const QString& text, double& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) ||
        t.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        bool ok = false;
        const qlonglong v = t.mid(2).toLongLong(&ok, t[1].toUpper() == QLatin1Char('H') ? 16 : 8);
        if (!ok) return false;
        value = static_cast<double>(v);
        return true;
    }
    // Sign, integer digits with optional group points, optional decimal comma with digits, optional exponent.
    QString plain;
    int i = 0;
    const int n = static_cast<int>(t.size());
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) plain += t[i++];
    // Group points stand between groups of three digits ("1.000.000"); a text like "24.12.2026" is no number.
    bool digits = false;
    int groupDigits = 0;
    bool grouped = false;
    while (i < n && (t[i].isDigit() || t[i] == QLatin1Char('.'))) {
        if (t[i] == QLatin1Char('.')) {
            if ((grouped && groupDigits != 3) || (!grouped && (groupDigits == 0 || groupDigits > 3))) return false;
            grouped = true;
            groupDigits = 0;
        } else {
            if (t[i].unicode() > 127) return false;
            plain += t[i];
            digits = true;
            ++groupDigits;
        }
        ++i;
    }
    if (grouped && groupDigits != 3) return false;
    if (i < n && t[i] == decimalSeparator()) {
        plain += QLatin1Char('.');
        ++i;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            plain += t[i++];
            digits = true;
        }
    }
    if (!digits) return false;
    if (i < n && (t[i] == QLatin1Char('E') || t[i] == QLatin1Char('e'))) {
        plain += QLatin1Char('e');
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) plain += t[i++];
        bool expDigits = false;
        while (i < n && t[i].isDigit() && t[i].unicode() < 128) {
            plain += t[i++];
            expDigits = true;
        }
        if (!expDigits) return false;
    }
    if (i != n) return false;
    bool ok = false;
    value = plain.toDouble(&ok);
    return ok && std::isfinite(value);
}

bool parseDateTime(const QString& text, double& value)
{
    const QString t = text.simplified();
    if (t.isEmpty()) return false;
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    const QStringView first = blank < 0 ? QStringView(t) : QStringView(t).left(blank);
    const QStringView rest = blank < 0 ? QStringView() : QStringView(t).mid(blank + 1);
    int h = 0, m = 0, s = 0;
    if (blank < 0 && first.contains(QLatin1Char(':'))) {
        if (!parseTime(first, h, m, s)) return false;
        value = oledate::timeValue(h, m, s);
        return true;
    }
    int y = 0, mo = 0, d = 0;
    if (!parseDate(first, y, mo, d)) return false;
    if (!rest.isEmpty() && !parseTime(rest, h, m, s)) return false;
    value = oledate::fromParts({y, mo, d, h, m, s});
    return true;
}

QString dayName(int weekday)
{
    static const char* names[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    return weekday >= 1 && weekday <= 7 ? QString::fromLatin1(names[weekday - 1]) : QString();
}

QString monthName(int month)
{
    static const char* names[] = {"Januar", "Februar", "M\xc3\xa4rz",   "April",    "Mai",      "Juni",
                                  "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    return month >= 1 && month <= 12 ? QString::fromUtf8(names[month - 1]) : QString();
}

QString monthAbbreviation(int month)
{
    static const char* names[] = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

QChar timeSeparator()
{
    return QLatin1Char(':');
}

QChar decimalSeparator()
{
    return QLatin1Char(',');
}

} // namespace tbn::fmt
