// The mouse over the rows: selection by click and by dragging, automatic scrolling, editing cells by click,
// clicks and double clicks.
#include "ListWidgetFixture.h"
#include "controls/Drawing.h"

using namespace tbn;

namespace {

class ListMouse : public test::ListWidgetTest
{
protected:
    void SetUp() override
    {
        ListWidgetTest::SetUp();
        DragStarted = false;
    }
};

} // namespace

TEST_F(ListMouse, APressSelectsTheRowMovesTheCursorAndRaisesItemClickBeforeMouseDown)
{
    click(row(2, 30));
    EXPECT_EQ(selected(), "30");
    EXPECT_EQ(m().CursorID().toLong(), 30);
    EXPECT_EQ(m().CursorRow(), 3);
    EXPECT_EQ(events->take(), "ItemClick(30,3,1,29,1,0) MouseDown(1,0) MouseUp(1) Click");
    click(row(4, 130), Qt::ShiftModifier); // without MultiSelect Shift selects the row alone
    EXPECT_EQ(selected(), "50");
    EXPECT_EQ(events->take(), "ItemClick(50,5,2,9,1,1) MouseDown(1,1) MouseUp(1) Click");

    // A right press on another row selects it alone; on a selected row it changes nothing.
    click(row(6), {}, Qt::RightButton);
    EXPECT_EQ(selected(), "70");
    EXPECT_EQ(events->take(), "ItemClick(70,7,1,19,2,0) MouseDown(2,0) MouseUp(2)");
    m().setMultiSelect(true);
    click(row(7), Qt::ControlModifier);
    ASSERT_EQ(selected(), "70,80");
    click(row(6), {}, Qt::RightButton);
    EXPECT_EQ(selected(), "70,80");
    EXPECT_EQ(m().CursorID().toLong(), 80);

    // Right of the columns the selection goes and the cursor stays.
    events->take();
    click(QPoint(310, row(1).y()));
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(m().CursorID().toLong(), 80);
    EXPECT_EQ(events->take(), "MouseDown(1,0) MouseUp(1) Click");
}

TEST_F(ListMouse, MultiSelectAddsWithCtrlRangesWithShiftAndKeepsASelectionToDrag)
{
    m().setMultiSelect(true);
    click(row(3));
    click(row(8), Qt::ShiftModifier);
    EXPECT_EQ(selected(), "40,50,60,70,80,90");
    click(row(5), Qt::ControlModifier); // a selected row goes
    EXPECT_EQ(selected(), "40,50,70,80,90");
    click(row(5), Qt::ControlModifier); // and comes back
    EXPECT_EQ(selected(), "40,50,70,80,90,60");
    click(row(4)); // a plain press on a selected row keeps the selection and moves the cursor
    EXPECT_EQ(selected(), "40,50,70,80,90,60");
    EXPECT_EQ(m().CursorID().toLong(), 50);
    click(row(0));
    EXPECT_EQ(selected(), "10");
}

TEST_F(ListMouse, BelowTheLastRowAPressClearsTheSelection)
{
    m().setInitSQLWhere(QStringLiteral("ItemID <= 50"));
    m().ChangeRecordset();
    m().Refresh();
    click(row(1));
    ASSERT_EQ(selected(), "20");
    click(row(7));
    EXPECT_EQ(selected(), "");
    EXPECT_EQ(m().CursorID().toLong(), 20);
    EXPECT_EQ(events->only("ItemClick").size(), 1);
}

TEST_F(ListMouse, DraggingSelectsTheRowsPassedAndScrollsAtTheEdges)
{
    m().setMultiSelect(true);
    press(row(2));
    move(row(6));
    EXPECT_EQ(selected(), "30,40,50,60,70");
    move(row(4));
    EXPECT_EQ(selected(), "30,40,50");
    EXPECT_EQ(m().CursorID().toLong(), 50);
    EXPECT_EQ(events->only("MouseMove").size(), 2);
    release(row(4));
    EXPECT_FALSE(m().m_MouseSelecting);

    // From the middle of the rows: the top drawn row scrolls up by a row per move, the last whole one down.
    m().scrollBars().setValue(cScrollBars::Vertical, 160);
    m().tmrDraw_Timer();
    ASSERT_EQ(m().m_RowPos[0], 11);
    press(row(4));
    move(row(3));
    EXPECT_EQ(vValue(), 160);
    move(row(0));
    EXPECT_EQ(vValue(), 144);
    m().tmrDraw_Timer();
    move(row(0));
    EXPECT_EQ(vValue(), 128);
    m().tmrDraw_Timer();
    EXPECT_EQ(selected(), "100,110,120,130,140,150"); // from the pressed row up to the pointer
    move(row(9));
    EXPECT_EQ(vValue(), 144);
    m().tmrDraw_Timer();
    release(row(9));

    // A drag that leaves the rows upwards into the header selects from the first row.
    m().scrollBars().setValue(cScrollBars::Vertical, 0);
    m().tmrDraw_Timer();
    press(row(3));
    move(header(30));
    EXPECT_EQ(selected(), "10,20,30,40");
    EXPECT_EQ(m().CursorRow(), 1);
    release(header(30));
}

TEST_F(ListMouse, AfterARowDragStartsTheListScrollsOnlyOnceThePointerWasInTheMiddle)
{
    m().setMultiSelect(true);
    m().scrollBars().setValue(cScrollBars::Vertical, 160);
    m().tmrDraw_Timer();
    press(row(3));
    DragStarted = true; // as a row drag sets it
    move(row(0));
    EXPECT_EQ(vValue(), 160);
    move(row(5));
    EXPECT_FALSE(DragStarted);
    move(row(0));
    EXPECT_EQ(vValue(), 144);
    release(row(0));
}

TEST_F(ListMouse, BooleanAndStarCellsAreEditedByPressAndByDragging)
{
    m().setAutoRedraw(false);
    m().Columns.Clear();
    m().Columns.Add("name", "Name", "Name", 0, "", "", 100);
    auto flag = m().Columns.Add("flag", "", "Flag", 1, "", "", 20);
    auto rating = m().Columns.Add("rating", "", "Rating", 6, "", "", 90);
    m().setAutoRedraw(true);
    m().Refresh();
    auto flagOf = [&](int id) { return m().GetFieldValue(Variant(id), "Flag").toBool(); };
    auto ratingOf = [&](int id) { return m().GetFieldValue(Variant(id), "Rating").toLong(); };

    // Editable only when the list and the column allow it.
    click(row(0, 110));
    EXPECT_FALSE(flagOf(10));
    events->take();
    flag->BooleanImageEditable = true;
    rating->BooleanImageEditable = true;

    press(row(0, 110));
    EXPECT_TRUE(flagOf(10));
    EXPECT_EQ(events->take(), "ValueChanged(10,Flag,True) ItemClick(10,1,2,9,1,0) MouseDown(1,0)");
    for (int r = 1; r <= 4; ++r)
        move(row(r, 110));
    release(row(4, 110));
    for (int id : {20, 30, 40, 50})
        EXPECT_TRUE(flagOf(id)) << id; // row 3 (ID 30) was set already
    EXPECT_EQ(selected(), "10");       // painting cells selects nothing
    EXPECT_EQ(events->only("MouseMove").size(), 0);

    // A star is RowHeight wide and each half star counts: 20 pixels in is the third half star.
    press(row(6, 120 + 21));
    EXPECT_EQ(ratingOf(70), 8);
    move(row(6, 120 + 4)); // the first quarter of the first star clears the rating
    EXPECT_EQ(ratingOf(70), 0);
    move(row(6, 120 + 85));
    EXPECT_EQ(ratingOf(70), 1);
    release(row(6, 120 + 85));

    m().setBooleanImageEditable(false);
    press(row(7, 110));
    release(row(7, 110));
    EXPECT_FALSE(flagOf(80));
}

TEST_F(ListMouse, DoubleClicksGoToTheRowTheHeaderOrTheList)
{
    auto doubleClick = [&](QPoint pos) {
        click(pos);
        send(QEvent::MouseButtonDblClick, pos, Qt::LeftButton, Qt::LeftButton, {});
        release(pos);
    };
    doubleClick(row(2, 150));
    EXPECT_EQ(events->take(),
              "ItemClick(30,3,2,29,1,0) MouseDown(1,0) MouseUp(1) Click ItemDblClick(30,3,2,1) MouseUp(1)");
    doubleClick(header(150));
    EXPECT_EQ(events->only("HeaderDblClick"), QStringList{"HeaderDblClick(2)"});
    events->take();
    doubleClick(QPoint(310, row(2).y()));
    EXPECT_EQ(events->only("DblClick"), QStringList{"DblClick"});
}

TEST_F(ListMouse, AListWithoutColumnsIgnoresPresses)
{
    m().Columns.Clear();
    click(row(2));
    EXPECT_EQ(events->take(), "MouseUp(1) Click");
    EXPECT_EQ(selected(), "");
}

TEST_F(ListMouse, HoverSelectMakesTheRowUnderThePointerTheSelection)
{
    m().setHooverSelect(true);
    move(row(3), Qt::NoButton);
    EXPECT_EQ(selected(), "40");
    EXPECT_EQ(m().CursorID().toLong(), 40);
    move(row(5), Qt::NoButton);
    EXPECT_EQ(selected(), "60");
    EXPECT_EQ(vValue(), 0);
    EXPECT_EQ(events->only("MouseMove").size(), 2);
}
