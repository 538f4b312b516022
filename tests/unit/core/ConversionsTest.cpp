/*
 * Unit tests for the conversion and time helpers: the Safe conversions that turn any Variant into
 * a number without throwing, conversion by field type, rounding to a step, hours to a time of day,
 * clipping a start time against the global default duration, proper casing, a wait driven by a
 * clock hook that tests can replace, and starting an external desk-save tool. Texts are read as
 * German numbers with a decimal comma and group points, and a text that reads only as a date or a
 * time gives 0. The clock hook is set back to nullptr after use.
 */
#include "TempProgramFolder.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

using namespace tbn;

namespace {

TEST(Conversions, SafeConversionsNeverFail)
{
    // Each row gives the expected results of SafeCLng, SafeCDbl and SafeInt. SafeCLng rounds
    // halves to even (2.5 gives 2, 3.5 gives 4), while SafeInt takes the floor (-1,5 gives -2).
    // True gives -1. 3e9 is too large for SafeCLng, which gives 0, but SafeCDbl and SafeInt keep
    // it.
    const struct
    {
        Variant value;
        double clng, cdbl, intPart;
    } cases[] = {
        {Variant::null(), 0, 0, 0},
        {Variant(""), 0, 0, 0},
        {Variant("abc"), 0, 0, 0},
        {Variant("12"), 12, 12, 12},
        {Variant(2.5), 2, 2.5, 2},
        {Variant(3.5), 4, 3.5, 3},
        {Variant("-1,5"), -2, -1.5, -2},
        {Variant(true), -1, -1, -1},
        {Variant(3e9), 0, 3e9, 3e9},
        // texts are read in the German number format: group points, a decimal comma, halves to even
        {Variant("1.000"), 1000, 1000, 1000},
        {Variant("2,5"), 2, 2.5, 2},
        {Variant("3,5"), 4, 3.5, 3},
        {Variant(" 1.234.567,5 "), 1234568, 1234567.5, 1234567},
        {Variant("3000000000"), 0, 3e9, 3e9},
        // a text that only reads as a date or a time is no number (a typo in a count field)
        {Variant("1.1"), 0, 0, 0},
        {Variant("2.6"), 0, 0, 0},
        {Variant("24.12.2026"), 0, 0, 0},
        {Variant("1.1.2027 18:00"), 0, 0, 0},
        {Variant("18:30"), 0, 0, 0},
        {Variant("Wahr"), 0, 0, 0},
        // a date held as a date stays its day number
        {Variant::fromDate(46023.75), 46024, 46023.75, 46023},
    };
    for (const auto& c : cases) {
        // Labels a failure with the value's text so that the failing row can be identified.
        SCOPED_TRACE(c.value.text().toStdString());
        EXPECT_EQ(SafeCLng(c.value), c.clng);
        EXPECT_EQ(SafeCDbl(c.value), c.cdbl);
        EXPECT_EQ(SafeInt(c.value), c.intPart);
    }
}

// With type 6 a text is read as a decimal, with type 20 it becomes a whole number (2,5 gives 2),
// with type 202 the value comes back unchanged, and null stays null; unreadable or date-like text
// gives 0.
TEST(Conversions, ValueForFieldType)
{
    EXPECT_EQ(ValueForFieldType(Variant("2,5"), 6).toDouble(), 2.5);
    EXPECT_EQ(ValueForFieldType(Variant("abc"), 6).toDouble(), 0);
    EXPECT_EQ(ValueForFieldType(Variant("2,5"), 20).toDouble(), 2);
    EXPECT_EQ(ValueForFieldType(Variant("2.6"), 20).toDouble(), 0);
    EXPECT_EQ(ValueForFieldType(Variant("1.1"), 6).toDouble(), 0);
    EXPECT_TRUE(ValueForFieldType(Variant("abc"), 202).identical(Variant("abc")));
    EXPECT_TRUE(ValueForFieldType(Variant::null(), 3).isNull());
}

TEST(Conversions, RoundingToTheTimeGrid)
{
    // RoundUpToStep ignores a tiny excess, so 9.0000001 stays 9, while 9.01 goes up to the next
    // quarter, 9.25.
    EXPECT_DOUBLE_EQ(RoundUpToStep(9.0000001, 0.25), 9);
    EXPECT_DOUBLE_EQ(RoundUpToStep(9.01, 0.25), 9.25);
    EXPECT_DOUBLE_EQ(RoundUpToStep(9.25, 0.25), 9.25);
    // RoundToStep goes to the nearest step, and an exact half goes up: 9.125 lies midway between 9
    // and 9.25 and gives 9.25.
    EXPECT_DOUBLE_EQ(RoundToStep(9.125, 0.25), 9.25);
    EXPECT_DOUBLE_EQ(RoundToStep(9.1, 0.25), 9);
    EXPECT_DOUBLE_EQ(RoundToStep(9.75, 0.5), 10);
    // A step of 0 raises an Error in both functions.
    EXPECT_THROW(RoundToStep(9, 0), Error);
    EXPECT_THROW(RoundUpToStep(9, 0), Error);
}

TEST(Conversions, HoursToTimeCutsTheMinutes)
{
    // Minutes are cut, not rounded: 23.99 hours is 1439.4 minutes and shows as 23:59.
    EXPECT_EQ(fmt::shortTime(HoursToTime(9.5)), "09:30");
    EXPECT_EQ(fmt::shortTime(HoursToTime(9.25)), "09:15");
    EXPECT_EQ(fmt::shortTime(HoursToTime(9.05)), "09:03");
    EXPECT_EQ(fmt::shortTime(HoursToTime(23.99)), "23:59");
    EXPECT_EQ(fmt::shortTime(HoursToTime(0)), "00:00");
    // 24.5 hours is not a time of day and gives 0, which shows as 00:00.
    EXPECT_EQ(HoursToTime(24.5), 0); // no time of day: 00:00
    EXPECT_EQ(GetTimeSeparator(), ":");
    EXPECT_EQ(GetDecimalSeparator(), ",");
}

TEST(Conversions, ClipStartTimeKeepsTheDefaultDurationWithinTheDay)
{
    test::TempProgramFolder folder(false);
    globals().DefaultDurationHours = 3;
    // With a default duration of 3 hours, a start at 21:30 would end after midnight, so it moves
    // back to 21:00, the latest start whose span ends by 24:00; a start at 20:00 already fits and
    // is kept.
    EXPECT_EQ(fmt::shortTime(ClipStartTime(oledate::timeValue(21, 30, 0))), "21:00");
    EXPECT_EQ(fmt::shortTime(ClipStartTime(oledate::timeValue(20, 0, 0))), "20:00");
    globals().DefaultDurationHours = 2;
    // The date part does not matter: 23:00 with a 2-hour duration is clipped to 22:00.
    EXPECT_EQ(fmt::shortTime(ClipStartTime(oledate::fromDate(2026, 12, 24) + oledate::timeValue(23, 0, 0))), "22:00");
}

TEST(Conversions, ProperCaseCountsAccentedLettersAsLetters)
{
    const struct
    {
        const char* in;
        const char* out;
    } cases[] = {{"OPENING HOURS", "Opening Hours"}, {"o'neil", "O'Neil"}, {"müller-lüdenscheid", "Müller-Lüdenscheid"},
                 {"ÉMILE zola", "Émile Zola"},       {"", ""},              {"3 tische", "3 Tische"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(ProperCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out));
    }
    // A 40000-character input is handled; only its first two letters are checked.
    EXPECT_EQ(ProperCase(QString(40000, QLatin1Char('a'))).left(2), "Aa");
}

TEST(Conversions, WaitAcrossMidnight)
{
    // The fake clock starts half a second before midnight, advances 0.1 s on each read and wraps
    // to 0 at 86400, so Wait must handle the clock jumping back.
    double now = 86399.5; // 23:59:59.5
    int reads = 0;
    setSecondsSinceMidnightClock([&] {
        ++reads;
        const double t = now;
        now += 0.1;
        if (now >= 86400) now -= 86400;
        return t;
    });
    // A wait of 1000 ends about one second of clock time later, just after 00:00:00.5.
    Wait(1000, false);
    setSecondsSinceMidnightClock(nullptr);
    // Ends once the clock reads past 00:00:00.5.
    EXPECT_NEAR(now, 0.6, 0.15);
    // The clock is polled repeatedly rather than read once.
    EXPECT_GT(reads, 5);
    Wait(-5, true); // a negative wait returns at once
}

TEST(Conversions, DeskSaveStartsTheToolWithItsArgument)
{
    test::TempProgramFolder folder(false);
    // Without a tool file the call does nothing and does not throw.
    RunDeskSaveSave(); // no tool: nothing happens
    const QString out = folder.path("out.txt");
    // The script writes its first argument into out.txt, so the test can see which argument
    // RunDeskSaveRestore passed.
    folder.writeFile("Tools/DeskSave", ("#!/bin/sh\necho \"$1\" > '" + out + "'\n").toUtf8());
    QFile::setPermissions(folder.path("Tools/DeskSave"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    RunDeskSaveRestore();
    // The tool runs on its own, so the test waits up to 5 seconds for its output.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(out).size() > 0; }, 5000));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "/r\n");
}

} // namespace
