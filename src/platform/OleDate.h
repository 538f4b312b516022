#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

namespace tbn {

// Dates as the program keeps them: a floating-point day number whose day 0 is 30 December 1899 and
// whose fraction is the time of day. Days before day 0 carry a negative whole part and a positive
// fraction (-1.25 is 29 December 1899, 06:00).
namespace oledate {

struct Parts
{
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Day number of a calendar date (no time of day).
double fromDate(int year, int month, int day);
double fromParts(const Parts& p);
// Splits a day number into date and time of day, the time rounded to whole seconds.
Parts toParts(double value);

double fromQDate(const QDate& d);
double fromQDateTime(const QDateTime& dt);
QDate toQDate(double value);
QDateTime toQDateTime(double value);

// Time of day as a fraction of a day.
double timeValue(int hour, int minute, int second);
// The date part and the time part; the sign rules of negative day numbers are kept.
double datePart(double value);
double timePart(double value);
// Weekday with Monday = 1 to Sunday = 7.
int weekdayMondayFirst(double value);
// Calendar arithmetic: months (and years) are added with the day of month kept where the target month
// has it and the month's last day otherwise.
double addDays(double value, int days);
double addMonths(double value, int months);

// The text form in which the database stores dates: "YYYY-MM-DD HH:MM:SS".
QString toStorageText(double value);
// True when the stored text of the value has a four-digit year (0 to 9999), so that stored dates order as
// their texts do; a date from 1 January 10000 on is not storable.
bool isStorable(double value);
// Reads the stored form (also "YYYY-MM-DD" alone); false when the text is not of that form.
bool fromStorageText(const char* text, int length, double& value);
bool fromStorageText(const QString& text, double& value);

// The clock; tests can replace it (an empty function restores the system clock).
double now();
double today();
void setClock(std::function<double()> clock);

} // namespace oledate
} // namespace tbn
