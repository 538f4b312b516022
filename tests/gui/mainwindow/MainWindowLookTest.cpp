// The framed main window on the availability tab as a user sees it after the start. With TBN_SHOTS_DIR set,
// the picture is written there as frm_Main.png to be looked at.
#include "LookChecks.h"
#include "MainWindowFixture.h"
#include "platform/gui/OleColor.h"

using namespace tbn;

namespace {
using MainWindowLook = test::MainWindowFixture;
} // namespace

TEST_F(MainWindowLook, FramedWindowOnTheAvailabilityTab)
{
    for (const char* name : {"frm_Availability", "frm_Reservations", "frm_Customers"})
        SetFormFactory(name, {});
    MainWindow& w = start();
    // Everything of the design lies inside the 1024 x 768 area, and every caption fits its button.
    for (ImageButton* b : w.findChildren<ImageButton*>()) {
        if (!b->isVisible()) continue;
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_TRUE(w.rect().contains(QRect(b->mapTo(&w, QPoint(0, 0)), b->size())));
        test::expectCaptionFits(b);
        EXPECT_FALSE(b->Picture().isNull());
    }
    // The tab pictures are drawn at their own size.
    for (const char* tab : {"btn_Availability", "btn_Reservation", "btn_Customers", "btn_Search"})
        EXPECT_EQ(button(tab)->Picture().size(), button(tab)->size()) << tab;

    const QImage shot = w.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(512, 400)), oleToQColor(palette::Umber));
    EXPECT_EQ(QColor(shot.pixel(0, 400)), oleToQColor(palette::SandDark));
    EXPECT_EQ(QColor(shot.pixel(1023, 400)), oleToQColor(palette::SandDark));
    EXPECT_EQ(QColor(shot.pixel(512, 767)), oleToQColor(palette::SandDark));
    EXPECT_EQ(QColor(shot.pixel(900, 99)), oleToQColor(palette::Sand));
    test::saveShot(shot, "frm_Main.png");
}
