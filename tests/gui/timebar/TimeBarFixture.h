#pragma once

#include "FakeServices.h"
#include "ProgramSetup.h"
#include "TempProgramFolder.h"
#include "controls/PictureBox.h"
#include "controls/Pictures.h"
#include "core/Globals.h"
#include "data/SqlHelpers.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "main/TimeBar.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/gui/OleColor.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace tbn::test {

// A view that carries the bar and notes what the bar calls on it.
class RecordingHost : public TimeBarHost
{
public:
    QStringList calls;
    void ShowResvHeader() override { calls << QStringLiteral("ShowResvHeader"); }
    void SetTimeFilter(bool clearSelected) override
    {
        calls << (clearSelected ? QStringLiteral("SetTimeFilter(True)") : QStringLiteral("SetTimeFilter(False)"));
    }
};

// A database of its own with the program folder's pictures, a grid of 15 minutes, a default duration of
// 2 hours and Tuesday 15.12.2026 as working date; every weekday starts closed-free without periods.
class TimeBarFixture : public ::testing::Test
{
protected:
    static constexpr double Tuesday = 46371; // 15.12.2026

    void SetUp() override
    {
        paths::setProgramFolder(QStringLiteral(TBN_PROGRAM_DIR));
        clearPictureCache();
        UnloadPics();
        GlobalState& g = globals();
        g.TimeGridHours = 0.25;
        g.DefaultDurationHours = 2;
        g.WorkingDate = Tuesday;
        ASSERT_EQ(oledate::weekdayMondayFirst(Tuesday), 2);
        ExecuteSQL(QStringLiteral("DELETE FROM tbl_OpenHours"));
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_OpenHours (OpenHourID) VALUES (1), (2), (3), (4), (5), (6), (7)"));
        clearWeek();
        makeBar();
    }
    void TearDown() override
    {
        bar.reset();
        UnloadSharedForms();
        unloadPictures();
    }

    void makeBar()
    {
        bar = std::make_unique<TimeBar>(&host);
        bar->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
    }

    // Every weekday open, without periods.
    static void clearWeek()
    {
        ExecuteSQL(QStringLiteral("UPDATE tbl_OpenHours SET Time1='', Time2='', Time3='', Time4='', DayClosed=0"));
        forgetClosedDays();
    }
    static void setDay(int weekday, const QString& t1, const QString& t2, const QString& t3, const QString& t4,
                       bool closed = false)
    {
        ExecuteSQL(QStringLiteral("UPDATE tbl_OpenHours SET Time1=?, Time2=?, Time3=?, Time4=?, DayClosed=? "
                                  "WHERE OpenHourID=?"),
                   {Variant(t1), Variant(t2), Variant(t3), Variant(t4), Variant(closed ? -1 : 0), Variant(weekday)});
        forgetClosedDays();
    }
    static void addClosedDate(double date)
    {
        ExecuteSQL(QStringLiteral("INSERT INTO tbl_ClosedDays (DayName, ClosedDate, Yearly) VALUES (?, ?, 0)"),
                   {Variant(QStringLiteral("Betriebsferien")), Variant::fromDate(date)});
        forgetClosedDays();
    }
    static void forgetClosedDays()
    {
        globals().ClosedDayCache.clear();
        globals().ClosedReasonCache.clear();
    }

    // Whether the painted bar shows open hours at pixel x (above the labels and ticks).
    bool openAt(int x) const
    {
        const QColor c = bar->Image().pixelColor(x, 2);
        if (c == oleToQColor(palette::Cream)) return true;
        EXPECT_EQ(c, oleToQColor(palette::SandDark)) << "x=" << x;
        return false;
    }

    static QString time(double t) { return fmt::shortTime(t); }

    TempProgramFolder folder; // before the bar, gone after it
    FakeMessages messages;
    RecordingHost host;
    std::unique_ptr<TimeBar> bar;
};

} // namespace tbn::test
