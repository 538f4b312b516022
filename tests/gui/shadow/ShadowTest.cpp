/*
 * Tests Shadow, a child object of the form that keeps two strip windows along the form's right and
 * bottom edges. The strips are drawn from images with their own alpha and painted at an opacity of
 * Transparency / 255. When the form moves or resizes, the strips follow, and only a strip whose
 * size changed is rendered again. Fading in steps the form's opacity, and fading out hides the
 * form and dissolves a snapshot, both timed by a clock set with setTickSource. The fixture
 * advances that clock by hand and calls FadeStep directly instead of waiting for the 20 ms timer.
 */
#include "controls/Shadow.h"
#include "controls/DesktopTransparency.h"

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace tbn;

namespace {

// A frameless form of 400 x 300 at (100, 100) with its ucShadow1, on a desktop that shows transparency
// unless the test says otherwise, and a clock the test moves by hand.
class ShadowTest : public ::testing::Test
{
protected:
    // Each test starts with transparency on; makeForm may switch it off before the shadow is
    // built.
    void SetUp() override { setDesktopTransparencyOverride(true); }
    void TearDown() override
    {
        // Deleting the form also deletes its Shadow child and the strips parented to it.
        form.reset();
        setDesktopTransparencyOverride(std::nullopt);
    }

    // The override is set before the Shadow is built, since the shadow reads it then to decide
    // whether it uses layered strips. The tick source reads the fixture's now on each call, so
    // tests control every time the fade sees. The returned pointer is owned by the form.
    Shadow* makeForm(bool transparency = true)
    {
        setDesktopTransparencyOverride(transparency);
        form = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        form->setObjectName(QStringLiteral("frm_Test"));
        form->setGeometry(100, 100, 400, 300);
        auto* shadow = new Shadow(form.get());
        shadow->setTickSource([this] { return now; });
        return shadow;
    }

    // Shows the form and lets its fade-in run out.
    void showFaded(Shadow* shadow)
    {
        // Advancing by the whole fade time ends the fade at the next step, as the time-is-up case
        // in FadeStepArithmetic shows.
        form->show();
        now += shadow->FadeTime();
        shadow->FadeStep();
        ASSERT_EQ(shadow->FadeDirection(), Shadow::Fade::None);
    }

    std::unique_ptr<QWidget> form;
    // The clock starts at 1000, so elapsed times in the tests are now - 1000.
    qint64 now = 1000;
};

} // namespace

TEST_F(ShadowTest, DefaultsAndObjectName)
{
    Shadow* shadow = makeForm();
    // Without a name argument the shadow is called ucShadow1; a second shadow below passes
    // ucShadow2.
    EXPECT_EQ(form->findChild<Shadow*>(QStringLiteral("ucShadow1")), shadow);
    EXPECT_EQ(shadow->Color(), 0u);
    EXPECT_EQ(shadow->Depth(), 10);
    EXPECT_TRUE(shadow->FadeIn());
    EXPECT_EQ(shadow->FadeTime(), 500);
    EXPECT_FALSE(shadow->HideMove());
    EXPECT_FALSE(shadow->HideSize());
    EXPECT_TRUE(shadow->SoftShadow());
    EXPECT_EQ(shadow->Transparency(), 120);
    EXPECT_TRUE(shadow->Visible());
    EXPECT_TRUE(shadow->IsLayered());
    EXPECT_TRUE(shadow->IsSysShadowEnabled());
    EXPECT_FALSE(shadow->isXp());
    ASSERT_NE(shadow->RightStrip(), nullptr);
    // The strips exist from the start but stay hidden until the form shows.
    EXPECT_FALSE(shadow->RightStrip()->isVisible()) << "hidden until the form is shown";
    EXPECT_FALSE(shadow->BottomStrip()->isVisible());
}

TEST_F(ShadowTest, StripsLieAlongTheRightAndBottomEdges)
{
    Shadow* shadow = makeForm();
    showFaded(shadow);
    ShadowStrip* right = shadow->RightStrip();
    ShadowStrip* bottom = shadow->BottomStrip();
    EXPECT_TRUE(right->isVisible());
    EXPECT_TRUE(bottom->isVisible());
    // The right strip starts at the form's right edge (100 + 400 = 500), 10 pixels (the depth)
    // down, and is as high as the form. The bottom strip starts 10 pixels in and is 400 - 10 = 390
    // wide, so the corner square belongs to the right strip.
    EXPECT_EQ(right->geometry(), QRect(500, 110, 10, 300));
    EXPECT_EQ(bottom->geometry(), QRect(110, 400, 390, 10));
    EXPECT_EQ(right->image().size(), QSize(10, 300));
    EXPECT_EQ(bottom->image().size(), QSize(390, 10));
    // The paint opacity is Transparency / 255, here 120 / 255.
    EXPECT_DOUBLE_EQ(right->paintOpacity(), 120 / 255.0);
    // The strips let mouse input through to what lies beneath.
    EXPECT_TRUE(right->windowFlags() & Qt::WindowTransparentForInput);
    EXPECT_TRUE(right->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(right->parentWidget(), form.get()) << "owned by the form";
}

TEST_F(ShadowTest, StripsFollowMovesAndResizesAndRenderOnlyWhatChanged)
{
    Shadow* shadow = makeForm();
    showFaded(shadow);
    // cacheKey changes only when a strip's image is rendered again, so it shows which strips were
    // redrawn.
    const qint64 rightKey = shadow->RightStrip()->image().cacheKey();
    const qint64 bottomKey = shadow->BottomStrip()->image().cacheKey();

    form->move(200, 150);
    // Both strips shift by the move's (100, 50) offset.
    EXPECT_EQ(shadow->RightStrip()->geometry(), QRect(600, 160, 10, 300));
    EXPECT_EQ(shadow->BottomStrip()->geometry(), QRect(210, 450, 390, 10));
    EXPECT_EQ(shadow->RightStrip()->image().cacheKey(), rightKey) << "a pure move renders nothing";
    EXPECT_EQ(shadow->BottomStrip()->image().cacheKey(), bottomKey);

    form->resize(300, 300); // only the width changes: only the bottom strip is rendered again
    EXPECT_EQ(shadow->RightStrip()->geometry(), QRect(500, 160, 10, 300));
    // The right strip moves to 200 + 300 = 500, and the bottom strip shrinks to 300 - 10 = 290.
    EXPECT_EQ(shadow->BottomStrip()->geometry(), QRect(210, 450, 290, 10));
    EXPECT_EQ(shadow->RightStrip()->image().cacheKey(), rightKey);
    EXPECT_NE(shadow->BottomStrip()->image().cacheKey(), bottomKey);
    EXPECT_EQ(shadow->BottomStrip()->image().width(), 290);

    form->resize(300, 200);
    // A height change renders the right strip again at 10 by 200 and moves the bottom strip to 150
    // + 200 = 350.
    EXPECT_EQ(shadow->RightStrip()->image().size(), QSize(10, 200));
    EXPECT_EQ(shadow->BottomStrip()->geometry(), QRect(210, 350, 290, 10));
}

// Hiding the form hides both strips. A move made while hidden is applied at the next show: 50 +
// 400 = 450 and 60 + 10 = 70.
TEST_F(ShadowTest, StripsHideAndReappearWithTheForm)
{
    Shadow* shadow = makeForm();
    showFaded(shadow);
    form->hide();
    EXPECT_FALSE(shadow->RightStrip()->isVisible());
    EXPECT_FALSE(shadow->BottomStrip()->isVisible());
    form->move(50, 60); // moved while hidden
    showFaded(shadow);
    EXPECT_TRUE(shadow->RightStrip()->isVisible());
    EXPECT_EQ(shadow->RightStrip()->geometry(), QRect(450, 70, 10, 300));
}

TEST_F(ShadowTest, VisibleShowsAndHidesTheStripsAtOnce)
{
    Shadow* shadow = makeForm();
    showFaded(shadow);
    // Each real change of Visible emits PropertyChanged once, so turning it off and on again
    // counts 2.
    QSignalSpy changed(shadow, &Shadow::PropertyChanged);
    shadow->setVisible(false);
    EXPECT_FALSE(shadow->RightStrip()->isVisible());
    EXPECT_FALSE(shadow->BottomStrip()->isVisible());
    shadow->setVisible(true);
    EXPECT_TRUE(shadow->RightStrip()->isVisible());
    EXPECT_TRUE(shadow->BottomStrip()->isVisible());
    EXPECT_EQ(changed.count(), 2);

    shadow->setVisible(false);
    form->hide();
    showFaded(shadow);
    // Visible false outlasts a hide and show of the form.
    EXPECT_FALSE(shadow->RightStrip()->isVisible()) << "a form shown again keeps an invisible shadow hidden";
}

TEST_F(ShadowTest, SoftStripOpacities)
{
    const QImage right = Shadow::RenderStrip(Shadow::Strip::Right, 10, 300, 10, true, Qt::black);
    const int middle = 150;
    EXPECT_EQ(qAlpha(right.pixel(0, middle)), 255) << "next to the form";
    EXPECT_EQ(qAlpha(right.pixel(9, middle)), 25) << "outermost column";
    EXPECT_EQ(qAlpha(right.pixel(0, 299)), 0) << "bottom row";
    EXPECT_EQ(qAlpha(right.pixel(0, 0)), 25) << "top row: (H - r) * 255 \\ D with r = H - 1";
    EXPECT_EQ(qAlpha(right.pixel(0, 295)), 102) << "fading out below the form: r = 4";

    const QImage bottom = Shadow::RenderStrip(Shadow::Strip::Bottom, 390, 10, 10, true, Qt::black);
    EXPECT_EQ(qAlpha(bottom.pixel(200, 0)), 229) << "top row, (9 * 255) \\ 10";
    EXPECT_EQ(qAlpha(bottom.pixel(200, 9)), 0) << "bottom row";
    EXPECT_EQ(qAlpha(bottom.pixel(0, 0)), 0) << "leftmost column";
    EXPECT_EQ(qAlpha(bottom.pixel(5, 0)), 114) << "fading in over the left columns: 9 * 127 \\ 10";
}

TEST_F(ShadowTest, ColourIsPremultipliedAndHardShadowIsEven)
{
    // OLE colour &H336699: red 0x99, green 0x66, blue 0x33.
    const QColor colour(0x99, 0x66, 0x33);
    const QImage bottom = Shadow::RenderStrip(Shadow::Strip::Bottom, 50, 10, 10, true, colour);
    // The channels are premultiplied by the alpha and rounded to the nearest value.
    const QRgb pixel = bottom.pixel(30, 0); // alpha 229
    EXPECT_EQ(qRed(pixel), 137);            // 153 * 229 / 255 = 137.4
    EXPECT_EQ(qGreen(pixel), 92);           // 102 * 229 / 255 = 91.6
    EXPECT_EQ(qBlue(pixel), 46);            // 51 * 229 / 255 = 45.8

    for (auto strip : {Shadow::Strip::Right, Shadow::Strip::Bottom}) {
        // A hard shadow is one opaque colour throughout; the corners and an inner point are
        // sampled.
        const QImage hard = Shadow::RenderStrip(strip, 20, 20, 10, false, colour);
        for (QPoint p : {QPoint(0, 0), QPoint(19, 19), QPoint(10, 3)}) {
            EXPECT_EQ(hard.pixel(p), qRgba(0x99, 0x66, 0x33, 255));
        }
    }
    // A zero width with zero depth gives a null image rather than an empty picture.
    EXPECT_TRUE(Shadow::RenderStrip(Shadow::Strip::Right, 0, 300, 0, true, colour).isNull());
}

TEST_F(ShadowTest, ColourPropertyIsAnOleValue)
{
    Shadow* shadow = makeForm();
    showFaded(shadow);
    // In OLE order the low byte is red, so the rendered strip turns red and has no blue. The
    // visible strip is rendered again at once.
    shadow->setColor(0x0000FF); // red in the low byte
    const QRgb pixel = shadow->RightStrip()->image().pixel(0, 150);
    EXPECT_EQ(qRed(pixel), 255);
    EXPECT_EQ(qBlue(pixel), 0);
}

TEST_F(ShadowTest, DepthAndTransparencyAreClamped)
{
    Shadow* shadow = makeForm();
    showFaded(shadow);
    struct Case
    {
        int depth;
        int storedDepth;
    };
    // Depth is clamped to 0 to 99.
    for (Case c : {Case{150, 99}, Case{-5, 0}, Case{25, 25}}) {
        SCOPED_TRACE(c.depth);
        shadow->setDepth(c.depth);
        EXPECT_EQ(shadow->Depth(), c.storedDepth);
    }
    // Depth 25 gives a 25-pixel strip starting 25 pixels below the form's top: 100 + 25 = 125.
    EXPECT_EQ(shadow->RightStrip()->geometry(), QRect(500, 125, 25, 300));
    shadow->setDepth(0);
    // Depth 0 hides both strips, and a positive depth shows them again.
    EXPECT_FALSE(shadow->RightStrip()->isVisible()) << "depth 0 draws nothing";
    EXPECT_FALSE(shadow->BottomStrip()->isVisible());
    shadow->setDepth(10);
    EXPECT_TRUE(shadow->RightStrip()->isVisible());

    struct TCase
    {
        int value;
        int stored;
    };
    // Values from 256 up are reduced modulo 256 (300 - 256 = 44), while negative values are stored
    // as given.
    for (TCase c : {TCase{256, 0}, TCase{300, 44}, TCase{255, 255}, TCase{-10, -10}}) {
        SCOPED_TRACE(c.value);
        shadow->setTransparency(c.value);
        EXPECT_EQ(shadow->Transparency(), c.stored);
    }
    // A negative transparency paints the strips at opacity 0.
    EXPECT_DOUBLE_EQ(shadow->RightStrip()->paintOpacity(), 0.0) << "a negative value draws nothing";
    shadow->setTransparency(256);
    EXPECT_DOUBLE_EQ(shadow->RightStrip()->paintOpacity(), 0.0) << "256 is an invisible shadow";
}

TEST_F(ShadowTest, SettingTheSameValueChangesNothing)
{
    Shadow* shadow = makeForm();
    showFaded(shadow);
    // Setting a value equal to the current one must neither render nor emit; the cache key and the
    // spy check both.
    const qint64 key = shadow->RightStrip()->image().cacheKey();
    QSignalSpy changed(shadow, &Shadow::PropertyChanged);
    shadow->setColor(0);
    shadow->setDepth(10);
    shadow->setDepth(10 + 0);
    shadow->setSoftShadow(true);
    shadow->setTransparency(120);
    shadow->setTransparency(120 + 256); // 376 Mod 256 = 120
    shadow->setVisible(true);
    // 500 is the default fade time, so this is not a change either.
    shadow->setFadeTime(500);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(shadow->RightStrip()->image().cacheKey(), key);

    shadow->setSoftShadow(false);
    EXPECT_NE(shadow->RightStrip()->image().cacheKey(), key);
    EXPECT_EQ(changed.count(), 1);
    // The soft shadow leaves the corner pixel (9, 299) clear; the hard shadow fills it.
    EXPECT_EQ(qAlpha(shadow->RightStrip()->image().pixel(9, 299)), 255);
}

TEST_F(ShadowTest, ADrawingChangeWhileHiddenShowsAtTheNextShow)
{
    Shadow* shadow = makeForm();
    showFaded(shadow);
    form->hide();
    // A change made while the form is hidden is applied at the next show: a 20-pixel right strip
    // at 100 + 20 = 120 and a bottom strip 400 - 20 = 380 wide.
    shadow->setDepth(20);
    showFaded(shadow);
    EXPECT_EQ(shadow->RightStrip()->geometry(), QRect(500, 120, 20, 300));
    EXPECT_EQ(shadow->RightStrip()->image().size(), QSize(20, 300));
    EXPECT_EQ(shadow->BottomStrip()->image().size(), QSize(380, 20));
}

TEST_F(ShadowTest, HideMoveHidesWhileDraggingAndShowsAtTheEnd)
{
    Shadow* shadow = makeForm();
    showFaded(shadow);
    // With HideMove on, every move hides the strips until EndMoveOrSize, which the test calls
    // directly.
    shadow->setHideMove(true);
    form->move(120, 100);
    form->move(140, 110);
    EXPECT_FALSE(shadow->RightStrip()->isVisible());
    shadow->EndMoveOrSize(); // the form stood still long enough
    EXPECT_TRUE(shadow->RightStrip()->isVisible());
    // After the end the strips are placed for the last position: 140 + 400 = 540 and 110 + 10 =
    // 120.
    EXPECT_EQ(shadow->RightStrip()->geometry(), QRect(540, 120, 10, 300));

    // Resizing does not hide it while HideSize is off.
    form->resize(380, 300);
    EXPECT_TRUE(shadow->RightStrip()->isVisible());
    shadow->setHideSize(true);
    form->resize(360, 300);
    EXPECT_FALSE(shadow->BottomStrip()->isVisible());
    shadow->EndMoveOrSize();
    EXPECT_TRUE(shadow->BottomStrip()->isVisible());
    // The form is now 360 wide at (140, 110): the bottom strip starts at 150, lies at 110 + 300 =
    // 410 and is 360 - 10 = 350 wide.
    EXPECT_EQ(shadow->BottomStrip()->geometry(), QRect(150, 410, 350, 10));
}

TEST_F(ShadowTest, FadeInStepsAsTheTimeLeftAsks)
{
    Shadow* shadow = makeForm();
    // The form's own opacity is kept and given back when the fade ends.
    form->setWindowOpacity(245 / 255.0); // as the dialogs give themselves
    QSignalSpy fadedIn(shadow, &Shadow::FadedIn);
    form->show();
    ASSERT_EQ(shadow->FadeDirection(), Shadow::Fade::In);
    EXPECT_TRUE(shadow->FadeTimer().isActive());
    EXPECT_EQ(shadow->FadeTimer().interval(), 20);
    // FadeOpacity is the cover over the form: 255 hides it fully at the start, so the form's
    // window opacity is near 0 and the strips paint nothing.
    EXPECT_EQ(shadow->FadeOpacity(), 255);
    EXPECT_NEAR(form->windowOpacity(), 0.0, 0.01);
    EXPECT_DOUBLE_EQ(shadow->RightStrip()->paintOpacity(), 0.0);

    struct Step
    {
        qint64 elapsed;
        int opacity;
    };
    // 255 / (400 / 20) = 12.75 -> 13; 242 / (300 / 20) = 16.13 -> 16; 226 / (20 / 20) = 226: not above, ends.
    for (Step s : {Step{100, 242}, Step{200, 226}}) {
        SCOPED_TRACE(s.elapsed);
        now = 1000 + s.elapsed;
        shadow->FadeStep();
        EXPECT_EQ(shadow->FadeOpacity(), s.opacity);
        // The form's window opacity is its own opacity times (255 - FadeOpacity) / 255: with 242
        // that is 245 / 255 * 13 / 255, about 0.049.
        EXPECT_NEAR(form->windowOpacity(), 245 / 255.0 * (255 - s.opacity) / 255.0, 0.01);
    }
    EXPECT_EQ(fadedIn.count(), 0);
    // With 20 ms left only one step remains, so the fade ends and FadedIn is emitted once.
    now = 1000 + 480;
    shadow->FadeStep();
    EXPECT_EQ(shadow->FadeDirection(), Shadow::Fade::None);
    EXPECT_FALSE(shadow->FadeTimer().isActive());
    EXPECT_EQ(fadedIn.count(), 1);
    EXPECT_NEAR(form->windowOpacity(), 245 / 255.0, 0.01) << "the form's own opacity is back";
    EXPECT_DOUBLE_EQ(shadow->RightStrip()->paintOpacity(), 120 / 255.0);
}

TEST_F(ShadowTest, FadeStepArithmetic)
{
    struct Case
    {
        int duration;
        int opacityBefore; // reached by an earlier step
        qint64 elapsed;
        int expected; // -1: the fade ends
    };
    Shadow* shadow = makeForm();
    // Fade-in is off for this first show so the form is visible and at rest before the loop starts
    // its own fades.
    shadow->setFadeIn(false);
    form->show();
    for (Case c : {Case{500, 255, 200, 238},    // 255 / 15 = 17
                   Case{500, 255, 499, -1},     // 255 / 0.05: not below the opacity
                   Case{500, 255, 500, -1},     // time is up
                   Case{10000, 255, 0, 254},    // 255 / 500 = 0.51 -> 1
                   Case{10000, 255, 9000, 250}, // 255 / 50 = 5.1 -> 5
                   Case{2000, 255, 1980, -1}}) {
        SCOPED_TRACE(testing::Message() << c.duration << "/" << c.elapsed);
        // A fresh spy per case counts only that case's FadedIn.
        QSignalSpy fadedIn(shadow, &Shadow::FadedIn);
        shadow->setFadeIn(true);
        shadow->setFadeTime(c.duration);
        // Hiding and showing with the clock at 0 starts a new fade from 255, so each case's
        // elapsed time is measured from 0.
        form->hide();
        now = 0;
        form->show();
        now = c.elapsed;
        shadow->FadeStep();
        if (c.expected < 0) {
            EXPECT_EQ(shadow->FadeDirection(), Shadow::Fade::None);
            EXPECT_EQ(fadedIn.count(), 1);
        } else {
            EXPECT_EQ(shadow->FadeOpacity(), c.expected);
            EXPECT_EQ(fadedIn.count(), 0);
        }
    }
}

TEST_F(ShadowTest, NoFadeInWhenFadeInIsOff)
{
    Shadow* shadow = makeForm();
    shadow->setFadeIn(false);
    QSignalSpy fadedIn(shadow, &Shadow::FadedIn);
    form->show();
    // Pending events are run so that any late fade start or signal would show up; with fade-in
    // off, none comes, unlike the case without transparency.
    QCoreApplication::processEvents();
    EXPECT_EQ(shadow->FadeDirection(), Shadow::Fade::None);
    EXPECT_FALSE(shadow->FadeTimer().isActive());
    EXPECT_DOUBLE_EQ(form->windowOpacity(), 1.0);
    EXPECT_TRUE(shadow->RightStrip()->isVisible());
    EXPECT_EQ(fadedIn.count(), 0);
}

TEST_F(ShadowTest, FadeOutHidesTheFormAndDissolvesASnapshot)
{
    Shadow* shadow = makeForm();
    QPalette palette = form->palette();
    // A solid known colour lets the snapshot's pixels be checked.
    palette.setColor(QPalette::Window, QColor(0x20, 0x50, 0xa0));
    form->setPalette(palette);
    form->setAutoFillBackground(true);
    showFaded(shadow);
    QSignalSpy fadedOut(shadow, &Shadow::FadedOut);
    // A non-blocking fade-out hides the form and its strips at once, and a snapshot window showing
    // both fades out on top instead.
    shadow->FadeOut(250, false);
    EXPECT_FALSE(form->isVisible()) << "hidden at once";
    EXPECT_FALSE(shadow->RightStrip()->isVisible());
    FadeSnapshot* snapshot = shadow->FadeWindow();
    ASSERT_NE(snapshot, nullptr);
    EXPECT_TRUE(snapshot->isVisible());
    // The snapshot covers the form plus the depth on each of its right and bottom sides: 400 + 10
    // by 300 + 10.
    EXPECT_EQ(snapshot->geometry(), QRect(100, 100, 410, 310)) << "the shadow is part of the picture";
    EXPECT_TRUE(snapshot->windowFlags() & Qt::WindowStaysOnTopHint);
    const QImage picture = snapshot->picture();
    EXPECT_EQ(picture.pixelColor(200, 150), QColor(0x20, 0x50, 0xa0));
    EXPECT_GT(qAlpha(picture.pixel(401, 150)), 0) << "the right strip";
    // Column 405, row 5 lies above the right strip, which starts 10 rows down, so it is clear.
    EXPECT_EQ(qAlpha(picture.pixel(405, 5)), 0) << "above the right strip";

    now += 50; // 255 / (200 / 20) = 25.5 -> 26 (halves to even)
    shadow->FadeStep();
    EXPECT_EQ(shadow->FadeOpacity(), 229);
    EXPECT_DOUBLE_EQ(snapshot->paintOpacity(), 229 / 255.0);
    EXPECT_EQ(fadedOut.count(), 0);
    now += 200;
    shadow->FadeStep();
    // Once the time is up, the snapshot is removed and FadedOut is emitted once.
    EXPECT_EQ(shadow->FadeWindow(), nullptr);
    EXPECT_EQ(fadedOut.count(), 1);
}

TEST_F(ShadowTest, BlockingFadeOutReturnsAfterFadedOutWithTheFormHidden)
{
    Shadow* shadow = makeForm();
    showFaded(shadow);
    // Each read of the clock adds 30 ms, so the blocking loop finishes without real waiting.
    shadow->setTickSource([this] { return now += 30; }); // each look at the clock finds 30 ms gone
    bool raisedBeforeReturn = false;
    int raised = 0;
    QObject::connect(shadow, &Shadow::FadedOut, [&] {
        ++raised;
        raisedBeforeReturn = true;
    });
    shadow->FadeOut(250, true);
    EXPECT_TRUE(raisedBeforeReturn);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(shadow->FadeWindow(), nullptr);
    EXPECT_FALSE(shadow->FadeTimer().isActive());
    // Running events afterwards shows that no second FadedOut was left queued.
    QCoreApplication::processEvents();
    EXPECT_EQ(raised, 1);
}

TEST_F(ShadowTest, FadeOutOfAHiddenFormEndsAtOnce)
{
    Shadow* shadow = makeForm();
    QSignalSpy fadedOut(shadow, &Shadow::FadedOut);
    // A form that is already hidden has nothing to dissolve, so FadedOut comes at once and no
    // snapshot is made.
    shadow->FadeOut(250, true);
    EXPECT_EQ(fadedOut.count(), 1);
    EXPECT_EQ(shadow->FadeWindow(), nullptr);
}

TEST_F(ShadowTest, FadeOutDuringAFadeInRestoresTheFormsOpacityFirst)
{
    Shadow* shadow = makeForm();
    QSignalSpy fadedIn(shadow, &Shadow::FadedIn);
    form->show();
    now += 100;
    shadow->FadeStep();
    // The running fade-in gives way: the form's opacity goes back to 1 before the fade-out starts,
    // and FadedIn is not emitted.
    shadow->FadeOut(250, false);
    EXPECT_EQ(shadow->FadeDirection(), Shadow::Fade::Out);
    EXPECT_DOUBLE_EQ(form->windowOpacity(), 1.0);
    EXPECT_EQ(fadedIn.count(), 0) << "a fade that gives way ends without its event";
}

TEST_F(ShadowTest, WithoutTransparencyTheEventsStillCome)
{
    // Without transparency there are no strips and no fades, but FadedIn and FadedOut are still
    // emitted.
    Shadow* shadow = makeForm(false);
    EXPECT_FALSE(shadow->IsLayered());
    EXPECT_EQ(shadow->RightStrip(), nullptr);
    QSignalSpy fadedIn(shadow, &Shadow::FadedIn);
    QSignalSpy fadedOut(shadow, &Shadow::FadedOut);

    form->show();
    EXPECT_EQ(fadedIn.count(), 0) << "raised once the show has finished";
    // FadedIn comes from the event loop after show, so it is waited for, up to one second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fadedIn.count() == 1; }, 1000));
    EXPECT_DOUBLE_EQ(form->windowOpacity(), 1.0);
    EXPECT_EQ(shadow->FadeDirection(), Shadow::Fade::None);

    // The blocking form hides the form and emits FadedOut before it returns.
    shadow->FadeOut(250, true);
    EXPECT_EQ(fadedOut.count(), 1) << "before the blocking call returns";
    EXPECT_FALSE(form->isVisible());

    form->show();
    // The non-blocking form hides the form at once but emits FadedOut later from the event loop.
    shadow->FadeOut(250, false);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fadedOut.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fadedOut.count() == 2; }, 1000));
}

TEST_F(ShadowTest, StopShadowEndsTheShadowButNotTheFadeOut)
{
    Shadow* shadow = makeForm();
    showFaded(shadow);
    // StopShadow deletes both strips and stops watching the form, so hiding and showing it no
    // longer starts a fade-in.
    shadow->StopShadow();
    EXPECT_EQ(shadow->RightStrip(), nullptr);
    EXPECT_EQ(shadow->BottomStrip(), nullptr);
    EXPECT_FALSE(shadow->ShadowShown());
    form->hide();
    form->show();
    EXPECT_EQ(shadow->FadeDirection(), Shadow::Fade::None) << "the form is no longer watched";
    QSignalSpy fadedOut(shadow, &Shadow::FadedOut);
    // Each read adds 100 ms, so the 100 ms fade-out ends at its first look at the clock.
    shadow->setTickSource([this] { return now += 100; });
    shadow->FadeOut(100, true);
    EXPECT_EQ(fadedOut.count(), 1);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(ShadowTest, PropertiesAreStoredOnlyWhenTheyDifferFromTheDefault)
{
    Shadow* shadow = makeForm();
    QVariantMap bag;
    // With every value at its default, nothing is written.
    shadow->WriteProperties(bag);
    EXPECT_TRUE(bag.isEmpty());

    shadow->setDepth(150);
    shadow->setColor(0x8000000F);
    shadow->setFadeTime(250);
    shadow->setSoftShadow(false);
    shadow->WriteProperties(bag);
    EXPECT_EQ(bag.size(), 4);
    // Depth is written as the clamped 99, not as 150.
    EXPECT_EQ(bag.value(QStringLiteral("Depth")).toInt(), 99);
    EXPECT_EQ(bag.value(QStringLiteral("FadeTime")).toInt(), 250);
    EXPECT_FALSE(bag.value(QStringLiteral("SoftShadow")).toBool());

    Shadow* other = new Shadow(form.get(), QStringLiteral("ucShadow2"));
    QSignalSpy changed(other, &Shadow::PropertyChanged);
    QVariantMap stored = bag;
    // The qint32 cast makes the value negative (-2147483633), as a signed Long would be stored.
    // ReadProperties still reads it back as 0x8000000F.
    stored.insert(QStringLiteral("Color"), qint64(qint32(0x8000000F))); // as a signed Long
    // Read values follow the setters' rules: 300 becomes 44.
    stored.insert(QStringLiteral("Transparency"), 300);
    other->ReadProperties(stored);
    EXPECT_EQ(other->Color(), 0x8000000Fu);
    EXPECT_EQ(other->Depth(), 99);
    EXPECT_EQ(other->FadeTime(), 250);
    EXPECT_FALSE(other->SoftShadow());
    EXPECT_EQ(other->Transparency(), 44);
    EXPECT_TRUE(other->Visible()) << "missing: the default";
    EXPECT_EQ(changed.count(), 0) << "reading is not a change";

    // An empty map sets every read property back to its default.
    other->ReadProperties({});
    EXPECT_EQ(other->Depth(), 10);
    EXPECT_EQ(other->Color(), 0u);
}

TEST_F(ShadowTest, AFormThatEndsDuringAFadeTakesTheFadeAlong)
{
    Shadow* shadow = makeForm();
    // The form's destruction during a fade-in deletes its Shadow child, which the QPointer shows
    // by turning null.
    QPointer<Shadow> alive(shadow);
    form->show();
    ASSERT_EQ(shadow->FadeDirection(), Shadow::Fade::In);
    form.reset();
    EXPECT_TRUE(alive.isNull());

    shadow = makeForm();
    showFaded(shadow);
    // An empty tick source goes back to the real clock.
    shadow->setTickSource({}); // the real clock: this fade would take ten seconds
    // The zero-delay timer fires inside the blocking fade's event loop and deletes the form, and
    // the shadow with it, well before the ten seconds are up.
    QTimer::singleShot(0, [this] { form.reset(); });
    shadow->FadeOut(10000, true); // returns when the control has gone with its form
    EXPECT_EQ(form, nullptr);
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                             [](QWidget* w) { return w->objectName() == QLatin1String("FadeSnapshot"); }))
        << "the snapshot went with the control";
}
