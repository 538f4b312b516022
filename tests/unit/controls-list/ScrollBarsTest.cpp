/*
 * Tests cScrollBars, a pair of bars where index 0 is the horizontal bar and index 1 the vertical
 * one (named "VScroll"). The Events helper turns each signal the pair raises into a short text
 * code. take() then hands over and clears those codes, so each check sees only what happened since
 * the last take(). The tests cover the arithmetic on their own first: Max and LargeChange, line
 * and page steps, clamping, thumb drags and wheel amounts. The last test then checks that real Qt
 * bars built by Create() show the same numbers and turn the user's actions back into the same
 * events.
 */
#include "controls/ScrollBars.h"

#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace tbn;

namespace {

// Records the events of a scroll-bar pair as text, such as "C1" (Change of bar 1) or "S1" (Scroll).
struct Events
{
    // Each slot appends one code: C for Change, S for Scroll, K with the bar and mouse button for
    // ScrollClick, W with the bar and line amount for MouseWheel.
    explicit Events(cScrollBars& sb)
    {
        QObject::connect(&sb, &cScrollBars::Change, [this](int bar) { log << QStringLiteral("C%1").arg(bar); });
        QObject::connect(&sb, &cScrollBars::Scroll, [this](int bar) { log << QStringLiteral("S%1").arg(bar); });
        QObject::connect(&sb, &cScrollBars::ScrollClick,
                         [this](int bar, int button) { log << QStringLiteral("K%1,%2").arg(bar).arg(button); });
        // MouseWheel hands its arguments by reference so a handler can rewrite them; this slot
        // only records them.
        QObject::connect(&sb, &cScrollBars::MouseWheel,
                         [this](int& bar, int& amount) { log << QStringLiteral("W%1,%2").arg(bar).arg(amount); });
    }
    // Copy first, then clear, so the returned list keeps the events while the next check starts
    // from an empty log.
    QStringList take()
    {
        QStringList out = log;
        log.clear();
        return out;
    }
    QStringList log;
};

} // namespace

TEST(ScrollBars, MaxAndLargeChangeKeepEachOther)
{
    cScrollBars sb;
    sb.setMax(1, 100);
    EXPECT_EQ(sb.Max(1), 100);
    EXPECT_EQ(sb.largestPosition(1), 100);
    sb.setLargeChange(1, 10);
    EXPECT_EQ(sb.Max(1), 100);
    EXPECT_EQ(sb.LargeChange(1), 10);
    // The largest position is Max plus LargeChange: 100 + 10 = 110.
    EXPECT_EQ(sb.largestPosition(1), 110);
    sb.setMin(1, 5);
    EXPECT_EQ(sb.Min(1), 5);
    EXPECT_EQ(sb.Max(1), 100);
    // The page never exceeds the range.
    cScrollBars small;
    small.setMax(0, 3);
    small.setLargeChange(0, 50);
    EXPECT_EQ(small.pageSize(0), 50);
    // Largest position 3 + 50 = 53 even though the page is larger than Max.
    EXPECT_EQ(small.largestPosition(0), 53);
}

TEST(ScrollBars, LinePageAndEdgeArithmetic)
{
    cScrollBars sb;
    Events events(sb);
    sb.setMax(1, 100);
    sb.setLargeChange(1, 10);
    sb.setSmallChange(1, 1);
    sb.setValue(1, 99);
    EXPECT_EQ(events.take(), QStringList{"C1"});

    sb.handleScroll(1, cScrollBars::LineDown);
    EXPECT_EQ(sb.Value(1), 100);
    EXPECT_EQ(events.take(), QStringList{"C1"});
    sb.handleScroll(1, cScrollBars::LineDown); // at Max: no event
    EXPECT_EQ(sb.Value(1), 100);
    EXPECT_TRUE(events.take().isEmpty());
    // From 100 a page of 10 would give 110, but the value stops at 101, the bar's highest position
    // rather than Max.
    sb.handleScroll(1, cScrollBars::PageDown); // the bar keeps its own highest position
    EXPECT_EQ(sb.Value(1), 101);
    EXPECT_EQ(events.take(), QStringList{"C1"});

    sb.handleScroll(1, cScrollBars::Top);
    EXPECT_EQ(sb.Value(1), 0);
    sb.handleScroll(1, cScrollBars::LineUp);
    EXPECT_EQ(sb.Value(1), 0);
    sb.handleScroll(1, cScrollBars::Bottom);
    EXPECT_EQ(sb.Value(1), 100);
    sb.handleScroll(1, cScrollBars::PageUp);
    EXPECT_EQ(sb.Value(1), 90);
    // Top, Bottom and PageUp each move the value (to 0, 100 and 90), while LineUp at 0 does not,
    // so three Change events.
    EXPECT_EQ(events.take(), (QStringList{"C1", "C1", "C1"}));
    sb.handleScroll(1, cScrollBars::EndScroll);
    sb.handleScroll(1, cScrollBars::ThumbPosition);
    // None of these three codes moves the value, so none raises Change.
    sb.handleScroll(1, 9);
    EXPECT_TRUE(events.take().isEmpty());
}

TEST(ScrollBars, ValueAndMaxRaiseChangeOnlyWhenTheValueMoves)
{
    cScrollBars sb;
    Events events(sb);
    sb.setMax(0, 200);
    sb.setValue(0, 150);
    sb.setValue(0, 150);
    EXPECT_EQ(events.take(), QStringList{"C0"});
    // The value 150 is pulled down to the new Max 100, which is a move and so raises C0. Widening
    // to 300 later leaves 100 in place and stays silent.
    sb.setMax(0, 100); // the bar moves the position into the new range
    EXPECT_EQ(sb.Value(0), 100);
    EXPECT_EQ(events.take(), QStringList{"C0"});
    sb.setMax(0, 300);
    EXPECT_TRUE(events.take().isEmpty());
    sb.setValue(0, -5); // kept within the range
    EXPECT_EQ(sb.Value(0), 0);
}

TEST(ScrollBars, ThumbDragRaisesScrollPerPosition)
{
    cScrollBars sb;
    Events events(sb);
    sb.setMax(1, 100);
    sb.handleScroll(1, cScrollBars::ThumbTrack, 10);
    sb.handleScroll(1, cScrollBars::ThumbTrack, 10);
    sb.handleScroll(1, cScrollBars::ThumbTrack, 25);
    sb.handleScroll(1, cScrollBars::ThumbPosition, 25);
    sb.handleScroll(1, cScrollBars::EndScroll);
    // The repeated 10 does not move the value, so only 0→10 and 10→25 raise Scroll. ThumbPosition
    // and EndScroll add nothing.
    EXPECT_EQ(events.take(), (QStringList{"S1", "S1"}));
    EXPECT_EQ(sb.Value(1), 25);
}

TEST(ScrollBars, WheelAmountsAndCancelling)
{
    cScrollBars sb;
    Events events(sb);
    sb.setWheelLines(3);
    sb.setMax(1, 1000);
    sb.setValue(1, 500);
    events.take();

    // MouseWheel is raised even while the bar is hidden. The return value 0 reports that nothing
    // scrolled.
    EXPECT_EQ(sb.handleMouseWheel(-120), 0); // vertical bar not visible: no scroll
    EXPECT_EQ(events.take(), QStringList{"W1,3"});
    EXPECT_EQ(sb.Value(1), 500);

    sb.setVisible(1, true);
    EXPECT_EQ(sb.handleMouseWheel(-120), 1);
    EXPECT_EQ(sb.Value(1), 503);
    EXPECT_EQ(events.take(), (QStringList{"W1,3", "C1"}));
    sb.handleMouseWheel(120);
    EXPECT_EQ(sb.Value(1), 500);
    // Delta 120 gives -3 lines and 503 - 3 = 500. Delta 60 is half a notch, so the amount is 0 and
    // no Change follows.
    sb.handleMouseWheel(60);
    EXPECT_EQ(events.take(), (QStringList{"W1,-3", "C1", "W1,0"}));
    EXPECT_EQ(sb.Value(1), 500);

    // The handler may change the amount (0 cancels) and the bar.
    sb.setSmallChange(1, 16);
    // A handler that sets the amount to 0 cancels the scroll, and handleMouseWheel returns 0.
    auto connection = QObject::connect(&sb, &cScrollBars::MouseWheel, [](int&, int& amount) { amount = 0; });
    EXPECT_EQ(sb.handleMouseWheel(-240), 0);
    EXPECT_EQ(sb.Value(1), 500);
    QObject::disconnect(connection);
    EXPECT_EQ(sb.handleMouseWheel(-240), 1);
    // Two notches of 3 lines each, with SmallChange 16, move the value by 2 × 3 × 16 = 96.
    EXPECT_EQ(sb.Value(1), 500 + 2 * 16 * 3);
}

TEST(ScrollBars, FrameClicksStyleAndEnabled)
{
    cScrollBars sb;
    Events events(sb);
    sb.handleFrameButton(cScrollBars::HitHScroll, 1);
    sb.handleFrameButton(cScrollBars::HitVScroll, 2);
    sb.handleFrameButton(cScrollBars::HitVScroll, 4); // middle button
    sb.handleFrameButton(2, 1);                       // elsewhere on the frame
    // Only buttons 1 and 2 over a bar are reported. The middle button and a hit elsewhere raise
    // nothing.
    EXPECT_EQ(events.take(), (QStringList{"K0,1", "K1,2"}));

    // A style set before the bars are created is kept; once created the bars are plain and refuse
    // other styles.
    sb.setStyle(1);
    EXPECT_EQ(sb.Style(), 1);
    sb.Create(nullptr);
    EXPECT_FALSE(sb.CanBeFlat());
    sb.setStyle(2);
    EXPECT_EQ(sb.Style(), 1);
    sb.setStyle(0);
    EXPECT_EQ(sb.Style(), 0);

    sb.setEnabled(1, false);
    EXPECT_FALSE(sb.Enabled(1));
    sb.setEnabled(1, true);
    EXPECT_TRUE(sb.Enabled(1));
}

TEST(ScrollBars, QtBarsShowTheArithmeticAndTranslateTheUsersActions)
{
    QWidget window;
    window.resize(300, 200);
    cScrollBars sb;
    Events events(sb);
    sb.Create(&window);
    // Orientation 2 shows both Qt bars, but Visible(1) keeps its own stored value.
    sb.setOrientation(2);
    EXPECT_TRUE(sb.isShown(0));
    EXPECT_TRUE(sb.isShown(1));
    EXPECT_FALSE(sb.Visible(1)); // Orientation shows the bars without changing Visible
    sb.setVisible(0, false);
    sb.setVisible(1, true);
    sb.setMax(1, 100);
    sb.setLargeChange(1, 10);
    window.show();

    QScrollBar* bar = sb.bar(1);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->objectName(), "VScroll");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(sb.bar(0)->isVisible());
    // Max 100 maps to a Qt maximum of 101, the same highest position that PageDown reached above.
    EXPECT_EQ(bar->maximum(), 101); // the highest position the bar can take
    EXPECT_EQ(bar->pageStep(), 10);
    EXPECT_EQ(bar->geometry().right(), window.width() - 1);
    EXPECT_EQ(bar->height(), window.height());
    events.take();

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(sb.Value(1), 1);
    EXPECT_EQ(bar->value(), 1);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    // The Qt action to the maximum is translated into Max (100), and the Qt bar is put back to 100
    // as well.
    EXPECT_EQ(sb.Value(1), 100); // Max, not the bar's own maximum
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(events.take(), (QStringList{"C1", "C1"}));

    // Moving the slider counts as a thumb drag, so it raises Scroll instead of Change.
    bar->setSliderPosition(40); // a drag of the thumb
    EXPECT_EQ(sb.Value(1), 40);
    EXPECT_EQ(events.take(), QStringList{"S1"});

    // A click on the bar is reported before the bar acts; the wheel over the window scrolls.
    QTest::mousePress(bar, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(events.take(), QStringList{"K1,2"});
    QWheelEvent wheel(QPointF(10, 10), window.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &wheel);
    // A single downward notch over the parent window reaches the vertical bar and moves it by
    // wheelLines().
    EXPECT_EQ(sb.Value(1), 40 + sb.wheelLines());
}
