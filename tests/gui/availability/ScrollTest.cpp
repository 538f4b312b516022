// Scrolling the grid: the animated steps, where the four buttons stop and where a rebuild leaves the grid.
#include "AvailabilityFixture.h"
#include "LookChecks.h"
#include "main/AvailabilityViewGrid.h"

#include <cmath>

using namespace tbn;

namespace {

std::vector<int> run(int from, int to)
{
    availgrid::ScrollStepper s(from, to);
    std::vector<int> tops;
    while (!s.done() && tops.size() < 1000)
        tops.push_back(s.next());
    return tops;
}

TEST(ScrollSteps, ShrinkingStepsThatEndExactlyOnTheTarget)
{
    const std::vector<int> down = run(0, -254);
    ASSERT_GE(down.size(), 4u);
    EXPECT_EQ(std::vector<int>(down.begin(), down.begin() + 4), std::vector<int>({-46, -84, -115, -140}));
    EXPECT_EQ(down.back(), -254);
    for (size_t i = 1; i < down.size(); ++i) {
        EXPECT_LT(down[i], down[i - 1]);
        if (i > 1) {
            EXPECT_LE(down[i - 1] - down[i], down[i - 2] - down[i - 1]) << i;
        }
    }
    const struct
    {
        int from, to;
    } cases[] = {{-254, 0}, {0, 1}, {5, 3}, {-126, -127}, {0, -2000}, {7, 7}};
    for (const auto& c : cases) {
        const std::vector<int> tops = run(c.from, c.to);
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        if (c.from == c.to) {
            EXPECT_TRUE(tops.empty());
            continue;
        }
        ASSERT_FALSE(tops.empty());
        EXPECT_EQ(tops.back(), c.to);
        EXPECT_LT(tops.size(), 60u);
        // Towards the target, never past it (a first step below half a pixel stays where it is).
        int last = c.from;
        for (int t : tops) {
            EXPECT_TRUE(c.to > c.from ? (t >= last && t <= c.to) : (t <= last && t >= c.to));
            last = t;
        }
    }
}

class ScrollTest : public test::AvailabilityFixture
{
protected:
    void tables(int n)
    {
        for (int id = 1; id <= n; ++id)
            addTable(id, QStringLiteral("Tisch %1").arg(id), 4);
        makeView();
    }
    int carrierTop() const { return control<PictureBox>("pic_Scroller")->y(); }
};

TEST_F(ScrollTest, TheButtonsStepByRowsAndStopAtTheEnds)
{
    tables(30); // six rows, 762 pixels in a frame of 508
    ASSERT_EQ(view->lScrollMax, 762);
    ASSERT_EQ(control<PictureBox>("pic_List")->height(), 508);
    const struct
    {
        const char* button;
        int start;
    } steps[] = {
        {"btn_MoveDown", 127}, {"btn_MoveDown", 253}, {"btn_MoveDown", 253},   {"btn_MoveUp", 126},
        {"btn_MoveUp", 0},     {"btn_MoveUp", 0},     {"btn_MoveBottom", 253}, {"btn_MoveTop", 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        click(control(s.button));
        EXPECT_EQ(view->lScrollStart, s.start);
        EXPECT_EQ(carrierTop(), -s.start);
    }
    // A build that clears the selection starts at the top again; one that keeps it keeps the place.
    click(control("btn_MoveBottom"));
    view->SetTimeFilter(false);
    EXPECT_EQ(carrierTop(), -253);
    view->SetTimeFilter(true);
    EXPECT_EQ(view->lScrollStart, 0);
    EXPECT_EQ(carrierTop(), 0);
}

TEST_F(ScrollTest, ARebuildKeepsThePlaceInsideTheNewGrid)
{
    for (int id = 1; id <= 30; ++id)
        addTable(id, QStringLiteral("Tisch %1").arg(id), id <= 25 ? 4 : 2);
    makeView();
    auto* frame = control<PictureBox>("pic_List");
    const struct
    {
        const char* search;
        int tiles;
        int start; // the place after the build, from the grid's bottom (253)
    } cases[] = {
        {"4", 25, 126},     // five rows: the bottom of the shorter grid
        {"Tisch 17", 1, 0}, // one tile: the grid fits and shows from its top
        {"Tisch 2", 11, 0}, // three rows fit as well
        {"Keller", 0, 0},   // nothing found: the message, at the top
        {"", 30, 253},      // the whole grid again: the place stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        view->SetFilter(Variant(), false);
        click(control("btn_MoveBottom"));
        ASSERT_EQ(view->lScrollStart, 253);
        view->SetFilter(Variant(QString::fromLatin1(c.search)), false);
        ASSERT_EQ(shownNames().size(), c.tiles);
        EXPECT_EQ(view->lScrollStart, c.start);
        EXPECT_EQ(carrierTop(), -c.start);
        if (c.tiles == 1) test::saveShot(view->grab().toImage(), QStringLiteral("availability_search_scrolled.png"));
        // A grid that fits shows every tile inside the frame; a taller one leaves no empty frame below it.
        if (view->lScrollMax <= frame->height()) {
            for (int i = 1; i <= view->slotCount(); ++i) {
                QWidget* tile = view->pic_Object(i);
                if (tile->isVisible()) {
                    EXPECT_TRUE(frame->rect().contains(QRect(tile->mapTo(frame, QPoint(0, 0)), tile->size()))) << i;
                }
            }
        } else {
            EXPECT_GE(carrierTop() + view->lScrollMax, frame->height() - 1);
        }
    }
}

TEST_F(ScrollTest, AGridShorterThanTheFrameStaysAtTheTop)
{
    tables(6);
    for (const char* button : {"btn_MoveDown", "btn_MoveBottom", "btn_MoveUp"}) {
        SCOPED_TRACE(button);
        click(control(button));
        EXPECT_EQ(view->lScrollStart, 0);
        EXPECT_EQ(carrierTop(), 0);
    }
}

} // namespace
