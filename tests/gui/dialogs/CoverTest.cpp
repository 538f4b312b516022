#include "dialogs/Cover.h"
#include "DialogsFixture.h"

#include <QPainter>

#include <memory>

using namespace tbn;

TEST(CoverFade, TheOpacityLeftIsSpreadOverTheTicksLeft)
{
    const struct
    {
        int opacity;
        qint64 elapsed;
        int fadeTime;
        int expected;
    } cases[] = {
        {200, 100, 400, 193}, // 200 / (300 / 10) = 6.67, rounded to 7
        {255, 0, 400, 249},   // 6.375 -> 6
        {25, 300, 400, 23},   // 2.5 -> 2: halves to even
        {35, 300, 400, 31},   // 3.5 -> 4
        {20, 0, 400, 19},     // 0.5 -> 0, raised to 1
        {2, 0, 400, 1},       // a step below 1 is raised to 1
        {1, 0, 400, -1},      // nothing greater than the step is left: unloaded, not made fully transparent
        {10, 395, 400, -1},   // the step (20) would take more than is left
        {10, 390, 400, -1},   // the step equals what is left
        {200, 400, 400, -1},  // the fade time is over, whatever the opacity
        {200, 1000, 400, -1}, {255, 0, 0, -1}, // no fade time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.opacity << " at " << c.elapsed << " of " << c.fadeTime);
        EXPECT_EQ(CoverFadeOpacity(c.opacity, c.elapsed, c.fadeTime), c.expected);
    }
}

namespace {

class CoverTest : public test::DialogsFixture
{
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        setCoverTickSource([this] { return now; });
        main = std::make_unique<QWidget>();
        main->setObjectName("frm_Main");
        main->setGeometry(60, 40, 320, 200);
        QPalette pal = main->palette();
        pal.setColor(QPalette::Window, QColor(170, 92, 46));
        main->setPalette(pal);
        main->setAutoFillBackground(true);
    }
    void TearDown() override
    {
        if (CoverForm* cover = CurrentCover()) cover->unload();
        main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setCoverTickSource({});
        DialogsFixture::TearDown();
    }
    void showMain()
    {
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
    }

    qint64 now = 1000;
    std::unique_ptr<QWidget> main;
};

} // namespace

TEST_F(CoverTest, ShowCoverLaysAPictureOfTheMainWindowOverIt)
{
    showMain();
    ShowCover(400);
    CoverForm* cover = CurrentCover();
    ASSERT_TRUE(cover);
    EXPECT_TRUE(globals().CoverShown);
    EXPECT_EQ(globals().CoverFadeTime, 400);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(cover->objectName(), "frm_Cover");
    EXPECT_EQ(cover->geometry(), QRect(main->mapToGlobal(QPoint(0, 0)), main->size()));
    EXPECT_EQ(cover->picture().toImage(), main->grab().toImage());
    EXPECT_FALSE(cover->tmr_Fader().isActive()) << "the cover stays until HideCover";

    // While it is shown, a further ShowCover keeps the first snapshot and its fade time.
    ShowCover(100);
    EXPECT_EQ(CurrentCover(), cover);
    EXPECT_EQ(globals().CoverFadeTime, 400);
}

TEST_F(CoverTest, HideCoverFadesItOutOverTheFadeTime)
{
    showMain();
    ShowCover(400);
    CoverForm* cover = CurrentCover();
    ASSERT_TRUE(cover);
    HideCover();
    EXPECT_TRUE(cover->tmr_Fader().isActive());
    EXPECT_EQ(cover->tmr_Fader().interval(), 10);
    EXPECT_EQ(cover->opacity(), 255);
    EXPECT_EQ(cover->fadeTime(), 400);

    now += 100; // 300 ms left: 255 / 30 = 8.5, rounded to 8
    cover->tmr_Fader_Timer();
    EXPECT_EQ(cover->opacity(), 247);
    EXPECT_NEAR(cover->windowOpacity(), 247 / 255.0, 0.005);
    EXPECT_TRUE(globals().CoverShown);

    now += 300; // the fade time is over: the cover goes, whatever opacity it has
    cover->tmr_Fader_Timer();
    EXPECT_FALSE(globals().CoverShown);
    EXPECT_FALSE(CurrentCover());
}

TEST_F(CoverTest, TheFadeEndsOnTimeWithTheRealTimer)
{
    setCoverTickSource({});
    showMain();
    ShowCover(60);
    QPointer<CoverForm> cover = CurrentCover();
    HideCover();
    EXPECT_TRUE(QTest::qWaitFor([] { return !globals().CoverShown; }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cover.isNull(); }, 2000));
}

TEST_F(CoverTest, NoCoverOverAMinimisedHiddenOrMissingMainWindow)
{
    ShowCover(400); // the main window is not shown
    EXPECT_FALSE(globals().CoverShown);
    EXPECT_EQ(globals().CoverFadeTime, 400);

    showMain();
    main->showMinimized();
    ASSERT_TRUE(main->isMinimized());
    ShowCover(300);
    EXPECT_FALSE(globals().CoverShown);
    EXPECT_FALSE(CurrentCover());
    EXPECT_EQ(globals().CoverFadeTime, 300);

    main.reset();
    ShowCover(200);
    EXPECT_FALSE(globals().CoverShown);

    HideCover(); // without a cover: nothing
    EXPECT_FALSE(globals().CoverShown);
}

TEST_F(CoverTest, AClickUnloadsTheCoverAtOnce)
{
    showMain();
    ShowCover(400);
    ASSERT_TRUE(CurrentCover());
    QTest::mouseClick(CurrentCover(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(globals().CoverShown);
    EXPECT_FALSE(CurrentCover());
    // The next tab change makes a new cover.
    ShowCover(400);
    EXPECT_TRUE(globals().CoverShown);
}

TEST_F(CoverTest, TheCoverEndsWithTheMainWindow)
{
    showMain();
    ShowCover(400);
    ASSERT_TRUE(globals().CoverShown);
    main.reset();
    EXPECT_FALSE(globals().CoverShown);
    EXPECT_FALSE(CurrentCover());
}
