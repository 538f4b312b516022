// The bar as the user sees it: two opening periods, the evening before in the margin and a window. With
// TBN_SHOTS_DIR set, the picture is written there as a PNG file to be looked at.
#include "LookChecks.h"
#include "TimeBarFixture.h"

#include <QDir>

using namespace tbn;
using test::TimeBarFixture;

namespace {
class TimeBarLookTest : public TimeBarFixture
{
};
} // namespace

TEST_F(TimeBarLookTest, TwoPeriodsAndAWindow)
{
    setDay(1, "", "", "18:00", "00:00");
    setDay(2, "11:30", "14:30", "17:30", "23:00");
    bar->ShowTimeBar(Variant(19), Variant(21.5));
    const QImage shot = bar->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(1024, 36));

    const auto colourAt = [&](double hours) { return QColor(shot.pixel(qRound(18 + 38 * hours), 2)); };
    EXPECT_EQ(colourAt(-0.25), oleToQColor(palette::Cream));   // the evening before
    EXPECT_EQ(colourAt(9), oleToQColor(palette::SandDark));    // closed
    EXPECT_EQ(colourAt(12), oleToQColor(palette::Cream));      // first period
    EXPECT_EQ(colourAt(16), oleToQColor(palette::SandDark));   // between the periods
    EXPECT_EQ(colourAt(18), oleToQColor(palette::Cream));      // second period
    EXPECT_EQ(colourAt(20), oleToQColor(palette::Rust));       // the window over it
    EXPECT_EQ(colourAt(23.5), oleToQColor(palette::SandDark)); // after closing time
    // The handles mark both edges of the window below the hour labels.
    EXPECT_EQ(QColor(shot.pixel(bar->SizeLeft()->x() + 1, 30)), oleToQColor(palette::Umber));
    EXPECT_EQ(QColor(shot.pixel(bar->SizeRight()->x() + 1, 30)), oleToQColor(palette::Umber));
    EXPECT_EQ(QColor(shot.pixel(bar->SizeLeft()->x() + 1, 2)), oleToQColor(palette::Rust));

    test::saveShot(shot, "timebar.png");
}
