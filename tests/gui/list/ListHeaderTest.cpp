// The mouse in the header: sorting by a click, resizing a column at its edge, moving a column by dragging
// its header.
#include "ListWidgetFixture.h"
#include "controls/Drawing.h"

using namespace tbn;

namespace {

class ListHeader : public test::ListWidgetTest
{
protected:
    std::shared_ptr<dbColumn> column(const char* key) { return m().Columns.Item(Variant(key)); }
    QString orders()
    {
        QStringList out;
        for (const auto& c : m().Columns)
            out << QString::number(c->ColumnOrder());
        return out.join(',');
    }
    int firstId() { return m().m_RowIDs[0].toLong(); }
};

} // namespace

TEST_F(ListHeader, AClickSortsUpThenDownAndShiftAddsAColumn)
{
    click(header(30));
    EXPECT_EQ(events->take(), "HeaderClick(1,1,0) MouseUp(1) Click"); // no MouseDown in the header
    EXPECT_TRUE(column("name")->SortActive);
    EXPECT_TRUE(column("name")->ColumnSortAsc);
    EXPECT_EQ(m().recordset()->Source(), "SELECT * FROM tbl_ListTest ORDER BY Name ");
    EXPECT_EQ(firstId(), 10);
    click(header(30));
    EXPECT_FALSE(column("name")->ColumnSortAsc);
    EXPECT_EQ(firstId(), 300);

    click(header(150), Qt::ShiftModifier);
    EXPECT_EQ(m().recordset()->Source(), "SELECT * FROM tbl_ListTest ORDER BY Name DESC, Day");
    click(header(150));
    EXPECT_FALSE(column("name")->SortActive);
    EXPECT_EQ(m().recordset()->Source(), "SELECT * FROM tbl_ListTest ORDER BY Day DESC");

    // The sorted column shows its arrow 5 pixels from its right edge: down for descending, up for ascending.
    test::RecordingPainter recorder;
    m().imgUp = test::solidIcon(Qt::green);
    m().imgDown = test::solidIcon(Qt::red);
    m().setPainter(&recorder);
    m().Refresh();
    auto icons = recorder.ops(RecordingCanvas::Op::Icon);
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].rect, (Rect{120 + 100 - 5 - 16, 2, 120 + 100 - 5, 18}));
    EXPECT_EQ(icons[0].icon.cacheKey(), m().imgDown.cacheKey());
    m().setPainter(widgetPainter);
}

TEST_F(ListHeader, AColumnEdgeResizesWithinTheLimits)
{
    move(header(123), Qt::NoButton); // 3 pixels right of the name column's edge
    EXPECT_EQ(m().MousePointer(), 9);
    EXPECT_EQ(list->cursor().shape(), Qt::SizeHorCursor);
    press(header(123));
    move(header(163));
    EXPECT_EQ(column("name")->ColumnWidth, 160);
    EXPECT_EQ(m().GetTotalColumnWidth(), 340);
    release(header(163));
    EXPECT_FALSE(column("name")->SortActive); // a resize is no click
    EXPECT_EQ(events->only("MouseMove").size(), 0);

    column("name")->MaximumWidth = 200;
    column("name")->MinimumWidth = 50;
    move(header(163), Qt::NoButton);
    press(header(163));
    move(header(400));
    EXPECT_EQ(column("name")->ColumnWidth, 200);
    move(header(0));
    EXPECT_EQ(column("name")->ColumnWidth, 50);
    release(header(0));

    // Away from the edges the pointer is normal again; the edge right of the last column is a grip too.
    move(header(20), Qt::NoButton);
    EXPECT_EQ(m().MousePointer(), 0);
    EXPECT_EQ(list->cursor().shape(), Qt::ArrowCursor);
    move(header(50 + 100 + 80 + 3), Qt::NoButton);
    EXPECT_EQ(m().m_ResizeColumn, column("amount")->Index);

    // No grip at the edges of a fixed column, nor anywhere without AllowColumnResize.
    move(header(20), Qt::NoButton);
    column("name")->Fixed = true;
    move(header(52), Qt::NoButton);
    EXPECT_EQ(m().MousePointer(), 0);
    column("name")->Fixed = false;
    m().setAllowColumnResize(false);
    move(header(52), Qt::NoButton);
    EXPECT_EQ(m().MousePointer(), 0);
}

TEST_F(ListHeader, DraggingAHeaderMovesTheColumnAfterTenPixels)
{
    // Eight pixels: neither a move nor a sort.
    press(header(30));
    move(header(34));
    move(header(38));
    release(header(38));
    EXPECT_EQ(orders(), "1,2,3");
    EXPECT_FALSE(column("name")->SortActive);

    // Over the right half of the date column: the name column goes after it.
    test::RecordingPainter recorder;
    m().setPainter(&recorder);
    press(header(30));
    move(header(35));
    recorder.canvas.clear();
    move(header(200));
    EXPECT_EQ(m().m_DragColumnTarget, 2);
    const int gx = 200 - 35; // the header's left edge follows the pointer
    const int selected = TranslateColor(m().SelectedColor());
    auto lines = recorder.ops(RecordingCanvas::Op::Line);
    ASSERT_GE(lines.size(), 4u);
    const auto& top = lines[lines.size() - 4];
    EXPECT_EQ((std::vector<int>{top.x1, top.y1, top.x2, top.y2, top.width, top.colors[0]}),
              (std::vector<int>{gx, 1, gx + 120, 1, 2, selected}));
    bool marker = false;
    for (const auto& fill : recorder.ops(RecordingCanvas::Op::Fill))
        marker = marker || fill.rect == Rect{220, 0, 222, 21};
    EXPECT_TRUE(marker);
    release(header(200));
    m().setPainter(widgetPainter);
    EXPECT_EQ(orders(), "2,1,3");
    EXPECT_FALSE(column("name")->SortActive);
    EXPECT_EQ(column("name")->X, 101); // drawn after the date column

    // Over no column the pointer shows that nothing can be dropped.
    press(header(130));
    move(header(135));
    move(header(310));
    EXPECT_EQ(m().m_DragColumnTarget, 0);
    EXPECT_EQ(m().MousePointer(), 12);
    release(header(310));
    EXPECT_EQ(orders(), "2,1,3");

    // Without reordering a small move still sorts on release.
    m().setAllowColumnReorder(false);
    press(header(130));
    move(header(135));
    release(header(135));
    EXPECT_TRUE(column("name")->SortActive);
    EXPECT_EQ(orders(), "2,1,3");
}

TEST_F(ListHeader, DraggingAHeaderNearAnEdgeScrollsTheColumnsSideways)
{
    for (const auto& c : m().Columns)
        c->ColumnWidth = 200;
    m().Refresh();
    ASSERT_TRUE(m().m_HScrollNeeded);
    m().scrollBars().setValue(cScrollBars::Horizontal, 100);
    m().Refresh();
    press(header(150)); // the date column, drawn from 100 to 300
    move(header(140));
    move(header(20));
    EXPECT_EQ(m().scrollBars().Value(cScrollBars::Horizontal), 84);
    EXPECT_EQ(m().m_HeaderDownX, 156); // the drag's reference moves with the columns
    move(header(20));
    EXPECT_EQ(m().scrollBars().Value(cScrollBars::Horizontal), 68);
    release(header(20));
    EXPECT_EQ(orders(), "2,1,3"); // dropped on the left half of the name column: before it
}
