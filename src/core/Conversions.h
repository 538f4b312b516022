#pragma once

#include "platform/Variant.h"

#include <QString>
#include <functional>

namespace tbn {

// Reads a field or control value as a number: numbers, flags and dates held as values as they are; a text
// only when it is a number in the German format ("1.000" and "2,5"; a date such as "1.1" or "24.12.2026",
// letters or an empty text are no number). False for Null and for what is no number.
bool ReadNumber(const Variant& value, double& number);

// Tolerant conversions of field and control values through ReadNumber: they never fail and give 0 where
// the value is no number (Null, an empty text, letters, a date text).
double SafeCDbl(const Variant& value);
// The value as a 32-bit whole number (halves to even), held in a double; 0 also outside the 32-bit range.
double SafeCLng(const Variant& value);
// The greatest whole number not above the value.
double SafeInt(const Variant& value);
// A control value converted for a field type: currency (6) through SafeCDbl, big integer (20) through
// SafeCLng, every other type unchanged.
Variant ValueForFieldType(const Variant& value, int fieldType);

// Decimal hours rounded up to the step; a remainder of at most a millionth of a step counts as none.
double RoundUpToStep(double value, double step);
// Decimal hours rounded to the nearest step (halves up in practice).
double RoundToStep(double value, double step);

// Waits the given time, measured on the seconds-since-midnight clock; lets window messages run while it
// waits when doEvents is set.
void Wait(float milliseconds, bool doEvents);
// The clock Wait reads (seconds since midnight); tests can replace it, an empty function restores it.
void setSecondsSinceMidnightClock(std::function<double()> clock);

// The text in lower case with the first letter of every word in upper case.
QString ProperCase(const QString& text);
// The text cut to at most `length` UTF-16 units, at whole characters: a character of two units (beyond the
// basic plane) that would be split by the cut is left out whole.
QString LeftWhole(const QString& text, qsizetype length);
// The start time itself, or 24:00 minus the default duration when the default duration would run past
// midnight.
double ClipStartTime(double startTime);
// A time of day from decimal hours (9.5 gives 09:30; minutes are cut, not rounded).
double HoursToTime(double hours);
QString GetTimeSeparator();
QString GetDecimalSeparator();

// Start the desktop tool Tools/DeskSave with "/s" (save the desktop layout) or "/r" (restore it) when it
// is there; neither waits for it.
void RunDeskSaveSave();
void RunDeskSaveRestore();

} // namespace tbn
