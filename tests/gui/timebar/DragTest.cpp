// Dragging the window and its handles with the mouse: one grid step per move past the threshold, the
// stops at both ends of the day, the pushes of the minimum length, and the host's refresh on release.
#include "TimeBarFixture.h"

#include "controls/ImageButton.h"

#include <vector>

using namespace tbn;
using test::TimeBarFixture;

namespace {

enum class Grip
{
    Bar,
    Left,
    Right
};

struct DragCase
{
    const char* name;
    Grip grip;
    double from, to;       // the window before
    std::vector<int> xs;   // pointer positions of the moves, screen pixels right of where the button went down
    double endFrom, endTo; // the window after
    int steps;             // moves past the threshold (each redraws the bar, also at a stop)
};

class DragTest : public TimeBarFixture
{
protected:
    QWidget* handle(Grip grip) const
    {
        switch (grip) {
        case Grip::Bar:
            return bar->pic_InnerBra();
        case Grip::Left:
            return bar->SizeLeft();
        case Grip::Right:
            return bar->SizeRight();
        }
        return nullptr;
    }

    // Presses the left button in the middle of the handle, moves the pointer through the positions (each
    // relative to the press, in screen pixels) and releases it at the last one.
    void drag(Grip grip, const std::vector<int>& xs, Qt::MouseButton button = Qt::LeftButton)
    {
        QWidget* w = handle(grip);
        const QPoint start = w->mapToGlobal(w->rect().center());
        QTest::mousePress(w, button, {}, w->mapFromGlobal(start));
        QPoint at = start;
        for (int dx : xs) {
            at = start + QPoint(dx, 0);
            QTest::mouseMove(w, w->mapFromGlobal(at));
        }
        QTest::mouseRelease(w, button, {}, w->mapFromGlobal(at));
    }
};

} // namespace

TEST_F(DragTest, MovesStepByStepAndStops)
{
    const std::vector<int> farLeft{-10, -20, -30, -40, -50, -60, -70, -80};
    const std::vector<int> farRight{10, 20, 30, 40, 50, 60, 70, 80};
    const DragCase cases[] = {
        // the bar: the length stays, the ends stop at 0 and 24
        {"one step right", Grip::Bar, 9, 11, {10}, 9.25, 11.25, 1},
        {"one step left", Grip::Bar, 9, 11, {-10}, 8.75, 10.75, 1},
        {"less than a step", Grip::Bar, 9, 11, {9, -9, 0}, 9, 11, 0},
        {"a long move is one step", Grip::Bar, 9, 11, {300}, 9.25, 11.25, 1},
        // the pointer stays on the bar: after a step the next one needs another grid step of movement
        {"follows the pointer", Grip::Bar, 9, 11, {10, 11, 18, 20, 21}, 9.5, 11.5, 2},
        {"far left stops at 0", Grip::Bar, 1, 3.5, farLeft, 0, 2.5, 8},
        {"far right stops at 24", Grip::Bar, 20.5, 23, farRight, 21.5, 24, 8},
        // the start handle: the end stays until the minimum length pushes it
        {"start right", Grip::Left, 9, 12, {10, 20}, 9.5, 12, 2},
        {"start pushes the end", Grip::Left, 9, 11, {10}, 9.25, 11.25, 1},
        {"start stops at 0", Grip::Left, 0.25, 3, {-10, -20, -30}, 0, 3, 3},
        {"start stops before midnight", Grip::Left, 21.75, 24, {10, 20, 30}, 22, 24, 3},
        // the end handle: the start stays until the minimum length pushes it
        {"end right", Grip::Right, 9, 11, {10}, 9, 11.25, 1},
        {"end pushes the start", Grip::Right, 9, 11, {-10, -20}, 8.5, 10.5, 2},
        {"end stops at 24", Grip::Right, 22, 24, {10, 20}, 22, 24, 2},
        {"end stops at the minimum from 0", Grip::Right, 0, 2, {-10}, 0, 2, 1},
        // the handle stays under the pointer: a pointer held one step to the right gives one step only
        {"end follows the pointer", Grip::Right, 9, 11, {10, 11, 12, 13}, 9, 11.25, 1},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        bar->ShowTimeBar(Variant(c.from), Variant(c.to));
        host.calls.clear();
        drag(c.grip, c.xs);
        const GlobalState& g = globals();
        EXPECT_DOUBLE_EQ(g.TimeFilterFrom, c.endFrom);
        EXPECT_DOUBLE_EQ(g.TimeFilterTo, c.endTo);
        EXPECT_EQ(host.BDATETOIS24, c.endTo == 24);
        // Every move that passed the threshold redrew the bar (and the header); the release refreshed the view.
        QStringList expected;
        for (int i = 0; i < c.steps; ++i)
            expected << "ShowResvHeader";
        expected << "SetTimeFilter(False)";
        EXPECT_EQ(host.calls, expected);
        EXPECT_EQ(bar->pic_Bar()->x(), static_cast<int>(roundHalfEven(c.endFrom * 38 + 18)));
    }
}

TEST_F(DragTest, ReleaseRefreshesTheViewAndMarksTheTimeButton)
{
    // The availability view's time button shows a window of the user's own after any release.
    QWidget view;
    view.setObjectName(QStringLiteral("frm_Availability"));
    RegisterForm(&view);
    auto* button = new ImageButton(&view);
    button->setObjectName(QStringLiteral("btn_SelectTime"));
    const QPixmap user = pics().pic_TimeUser()->Picture();
    ASSERT_FALSE(user.isNull());

    const struct
    {
        const char* name;
        Grip grip;
        Qt::MouseButton button;
        std::vector<int> xs;
    } releases[] = {
        {"bar, no move", Grip::Bar, Qt::LeftButton, {}},
        {"start handle, no move", Grip::Left, Qt::LeftButton, {}},
        {"end handle, less than a step", Grip::Right, Qt::LeftButton, {5}},
        {"right button does not drag", Grip::Bar, Qt::RightButton, {40}},
    };
    for (const auto& r : releases) {
        SCOPED_TRACE(r.name);
        bar->ShowTimeBar(Variant(9), Variant(11));
        button->setPicture(QPixmap());
        host.calls.clear();
        drag(r.grip, r.xs, r.button);
        EXPECT_EQ(host.calls, QStringList{"SetTimeFilter(False)"});
        EXPECT_DOUBLE_EQ(globals().TimeFilterFrom, 9);
        EXPECT_DOUBLE_EQ(globals().TimeFilterTo, 11);
        EXPECT_EQ(button->Picture().toImage(), user.toImage());
    }
}
