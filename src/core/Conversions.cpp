/*
 * Tolerant number conversions for field and control values, step rounding of decimal hours, a busy
 * wait on a replaceable seconds-since-midnight clock, text helpers, time helpers built on the
 * local formats, and the launch of the DeskSave tool. The three Safe conversions go through
 * ReadNumber, and Wait reads its clock through secondsSinceMidnight, which
 * setSecondsSinceMidnightClock can redirect.
 */
#include "Conversions.h"

#include "Globals.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTime>
#include <cmath>

namespace tbn {
namespace {

std::function<double()>& timerClock()
{
    // Empty until setSecondsSinceMidnightClock fills it; while filled it replaces the system time
    // of day.
    static std::function<double()> clock;
    return clock;
}

double secondsSinceMidnight()
{
    if (timerClock()) return timerClock()();
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void runDeskSave(const QString& argument)
{
    const QString tool = paths::inProgramFolder(QStringLiteral("Tools/DeskSave"));
    // A missing tool is no error: nothing is started.
    if (!QFileInfo(tool).isFile()) return;
    QProcess::startDetached(tool, {argument});
}

} // namespace

bool ReadNumber(const Variant& value, double& number)
{
    // A text goes through the number format alone: Variant's own conversion would also take a date text
    // ("1.1" as 1 January) and give its day number.
    if (value.isString()) return fmt::parseNumber(value.stringValue(), number) && std::isfinite(number);
    if (value.isNull()) return false;
    // A value that cannot be converted raises Error, taken here as no number; infinity and NaN are
    // refused as well.
    try {
        number = value.toDouble();
    } catch (const Error&) {
        return false;
    }
    return std::isfinite(number);
}

double SafeCDbl(const Variant& value)
{
    double number = 0;
    return ReadNumber(value, number) ? number : 0;
}

double SafeCLng(const Variant& value)
{
    double number = 0;
    if (!ReadNumber(value, number)) return 0;
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    const double whole = roundHalfEven(number);
    return whole >= -2147483648.0 && whole <= 2147483647.0 ? whole : 0;
}

double SafeInt(const Variant& value)
{
    double number = 0;
    return ReadNumber(value, number) ? std::floor(number) : 0;
}

Variant ValueForFieldType(const Variant& value, int fieldType)
{
    if (fieldType == 6) return Variant(SafeCDbl(value));
    if (fieldType == 20) return Variant(SafeCLng(value));
    return value;
}

double RoundUpToStep(double value, double step)
{
    if (step == 0) raise(err::DivisionByZero, QStringLiteral("Division durch Null"));
    const double q = value / step;
    const double whole = std::floor(q);
    // Example: 1.3 hours in steps of 0.25 gives q 5.2, a remainder of 0.2, so 6 steps or 1.5; the
    // millionth absorbs floating error when the value lies on a step.
    return (q - whole > 1e-6) ? (whole + 1) * step : whole * step;
}

double RoundToStep(double value, double step)
{
    if (step == 0) raise(err::DivisionByZero, QStringLiteral("Division durch Null"));
    // The nudge of 1e-7 tips exact halves upward: 0.125 in steps of 0.25 gives 0.5000004 and so
    // 0.25, where roundHalfEven of 0.5 alone would give 0.
    return roundHalfEven((value + 1e-7) / step) * step;
}

void Wait(float milliseconds, bool doEvents)
{
    const double start = secondsSinceMidnight();
    const double end = start + milliseconds / 1000.0;
    // A negative time returns at once; otherwise the do loop runs at least once, even for 0 ms.
    if (end < start) return;
    double t = start;
    do {
        t = secondsSinceMidnight();
        // Example: started at 86399.5 s for 1000 ms, the end is 86400.5; after midnight the clock
        // reads 0.6, counted as 86400.6, which ends the wait.
        if (t < start) t += 86400; // midnight has passed since the start
        if (doEvents) DoEvents();
        else QThread::yieldCurrentThread();
    } while (!(t > end));
}

void setSecondsSinceMidnightClock(std::function<double()> clock)
{
    timerClock() = std::move(clock);
}

QString ProperCase(const QString& text)
{
    QString s = text.toLower();
    QChar prev = QLatin1Char(' ');
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        // prev starts as a space so the first letter is raised; any non-letter, digits included,
        // starts a word, so "3rd" gives "3Rd".
        if (!prev.isLetter() && c.isLetter()) s[i] = c.toUpper();
        prev = c;
    }
    return s;
}

QString LeftWhole(const QString& text, qsizetype length)
{
    if (length >= text.size()) return text;
    if (length <= 0) return QString();
    // When the cut falls between the two units of one character, that character is left out: with
    // length 2 and a two-unit character at positions 1 and 2, only position 0 remains.
    if (text[length - 1].isHighSurrogate() && text[length].isLowSurrogate()) --length;
    return text.left(length);
}

double ClipStartTime(double startTime)
{
    const double minutes = globals().DefaultDurationHours * 60;
    const double end = startTime + minutes / 1440.0;
    // An end hour below the start hour means the duration crosses midnight: 22:00 plus 3 hours
    // ends at 01:00.
    if (oledate::toParts(end).hour >= oledate::toParts(startTime).hour) return startTime;
    // 24:00 minus the default duration, as a bare time of day.
    const long long m = std::llround(minutes) % 1440;
    // With 3 hours, m is 180 and back 1260 minutes, giving 21:00; this result has no date part,
    // unlike the unchanged start time.
    const long long back = (1440 - m) % 1440;
    return oledate::timeValue(static_cast<int>(back / 60), static_cast<int>(back % 60), 0);
}

double HoursToTime(double hours)
{
    double value = 0;
    const QString sep = GetTimeSeparator();
    QString text;
    if (hours != std::trunc(hours)) {
        double h = std::floor(hours);
        if (h < 0) h = 0;
        // 9.5 gives h 9 and m 30, the text 9, separator, 30; minutes are floored, so 9.999 gives
        // 59.
        double m = std::floor((hours - h) * 60);
        if (m < 0) m = 0;
        text = QString::number(static_cast<long long>(h)) + sep + QString::number(static_cast<long long>(m)).left(2);
    } else {
        text = QString::number(static_cast<long long>(hours)) + sep + QStringLiteral("00");
    }
    // A text the date format rejects gives 0.
    if (!fmt::parseDateTime(text, value)) return 0;
    return value;
}

QString GetTimeSeparator()
{
    // The third character of midnight in the long time format, the one after a two-digit hour.
    return fmt::longTime(0).mid(2, 1);
}

QString GetDecimalSeparator()
{
    // The character after the 1 of 1.5 as formatted, such as the comma of "1,5".
    return fmt::number(1.5).mid(1, 1);
}

void RunDeskSaveSave()
{
    runDeskSave(QStringLiteral("/s"));
}

void RunDeskSaveRestore()
{
    runDeskSave(QStringLiteral("/r"));
}

} // namespace tbn
