#pragma once

#include <QString>

#include <array>

namespace tbn {

// The weekly opening hours as the opening-hours editor edits them: for each weekday 1 (Monday) to 7
// (Sunday) an open flag and four time texts. Time1 to Time2 is the span from midnight (the early hours that
// continue the previous day's opening), Time3 to Time4 the day's own opening; a closing of "00:00" is
// midnight at the end of the day.
struct OpenHoursWeek
{
    std::array<std::array<QString, 4>, 7> times;
    std::array<bool, 7> open{true, true, true, true, true, true, true};

    // field 1 to 4, day 1 to 7
    QString& time(int day, int field) { return times[size_t(day - 1)][size_t(field - 1)]; }
    const QString& time(int day, int field) const { return times[size_t(day - 1)][size_t(field - 1)]; }
    bool& isOpen(int day) { return open[size_t(day - 1)]; }
    bool isOpen(int day) const { return open[size_t(day - 1)]; }
};

// Monday follows Sunday and Sunday precedes Monday.
int NextWeekday(int day);
int PreviousWeekday(int day);

// Whether the text is a time: "24:00" when midnight is allowed, a date or time text, or a number of hours
// from 0 to below 24.
bool IsD(const QString& vInput, bool Midnight);
// A time text in the form of the format number: "4" the short time (hh:mm), "2" the short date, "1" the
// long date. A number counts as whole hours (the fraction is dropped). "" for anything else.
QString myFormatDateTime(const QString& vInput, const QString& vFormat);
// A time text as decimal hours (18:30 gives 18.5); 0 for a text that is no date or time. With Midnight a
// result of 0 counts as 24, the end of the day.
double C2T(const QString& vInput, bool Midnight);

// Checks and normalises the whole week: a closed day's four fields are emptied; each field becomes hh:mm or
// empty; the span from midnight and the day span are paired and ordered (an end never before its start, a
// closing at midnight never moved). A typed closing of "24:00" becomes "00:00".
void CheckOpenHours(OpenHoursWeek& week);

// The user left the closing field of the day: an unreadable closing becomes midnight; a closing before noon
// is carried into the next weekday's span from midnight and the day closes at midnight; then the week is
// checked. An empty closing only runs the check.
void LeaveClosingTime(OpenHoursWeek& week, int day);

// The day has just been switched closed: whether the previous day's span from midnight starts at midnight,
// so that the user is asked whether to drop it.
bool PreviousDayRunsPastMidnight(const OpenHoursWeek& week, int day);
// Empties the span from midnight of the day.
void DropSpanFromMidnight(OpenHoursWeek& week, int day);

} // namespace tbn
