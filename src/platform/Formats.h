#pragma once

#include <QString>

namespace tbn {

// The German regional formats of the program, in one place: short date dd.MM.yyyy, long date
// "dddd, d. MMMM yyyy", times HH:mm and HH:mm:ss, decimal comma, no group separators in numbers.
namespace fmt {

QString shortDate(double date);
QString longDate(double date);
QString shortTime(double date);
QString longTime(double date);
// The standard text of a date value: the short date and, when the time of day is not midnight, a blank
// and the long time; a value on day 0 (a time of day alone) is the long time alone.
QString generalDate(double date);

// The medium date: day, abbreviated month and two-digit year joined by hyphens ("07-Mrz-26").
QString mediumDate(double date);

// The standard text of a number: up to 15 significant digits, decimal comma, no group separators.
QString number(double value);
// A number with a fixed count of decimals as the regional settings show amounts: points between groups of
// three digits, decimal comma, a leading zero and a minus sign ("-1.234,50"); halves round away from zero.
QString groupedNumber(double value, int decimals);

// Reads a number as the regional settings write it ("12", "-2,5", "1.000,5", "1E+20", "&H1F"); false when
// the text is no number.
bool parseNumber(const QString& text, double& value);
// Reads a date, a date with time or a time alone in the regional forms (also the ISO form yyyy-MM-dd);
// false when the text is no date.
bool parseDateTime(const QString& text, double& value);

QString dayName(int weekdayMondayFirst);
QString monthName(int month);
QString monthAbbreviation(int month);

QChar timeSeparator();
QChar decimalSeparator();

} // namespace fmt
} // namespace tbn
