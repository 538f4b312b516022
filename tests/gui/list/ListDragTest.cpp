// Dragging rows out of a list and over and onto a list: the drag data, the insert mark, the drop.
#include "ListWidgetFixture.h"
#include "controls/Drawing.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTimer>

using namespace tbn;

namespace {

class ListDrag : public test::ListWidgetTest
{
protected:
    void SetUp() override
    {
        ListWidgetTest::SetUp();
        DragStarted = false;
        m().setOLEDropMode(1);
        m().setDragStyle(1);
        m().setRowHeight(20);
        payload.setText(QStringLiteral("db_List=dbl_Other ID=7 Row=1"));
    }
    // A drag over the list at pos (widget pixels); the effect the list left.
    int dragOver(QPoint pos, Qt::DropActions actions = Qt::MoveAction)
    {
        enter(pos, actions);
        QDragMoveEvent e(pos, actions, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list, &e);
        return e.isAccepted() ? static_cast<int>(e.dropAction()) : 0;
    }
    // A drag that comes in over the list (the moves and the drop go to the widget it entered).
    void enter(QPoint pos, Qt::DropActions actions = Qt::MoveAction)
    {
        if (m_entered) return;
        QDragEnterEvent e(pos, actions, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list, &e);
        m_entered = true;
        events->take();
    }
    int drop(QPoint pos)
    {
        enter(pos);
        m_entered = false;
        QDropEvent e(QPointF(pos), Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list, &e);
        return e.isAccepted() ? static_cast<int>(e.dropAction()) : 0;
    }
    // The drag loop that a row drag runs is ended by Escape as soon as it waits for the user.
    void escapeTheDrag()
    {
        QTimer::singleShot(0, list, [this] {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(form.windowHandle(), &escape);
        });
    }
    // The middle of a row of 20 pixels, or y pixels into it.
    static QPoint row20(int screenRow, int y = 10, int x = 30) { return QPoint(x, 21 + 20 * screenRow + y); }

    QMimeData payload;
    bool m_entered = false;
};

} // namespace

TEST_F(ListDrag, ARowDragCarriesTheListsNameTheRowsIdAndPosition)
{
    m().setMultiSelect(true);
    m().setOLEDragMode(1);
    QString text;
    bool declared = false, empty = false;
    QObject::connect(&m(), &ListModel::OLEStartDrag, [&](QMimeData* data, int&) {
        text = data->text();
        declared = data->hasFormat(ListModel::dragFormat1000());
        empty = data->data(ListModel::dragFormat1000()).isEmpty();
    });
    click(row20(2));
    press(row20(2));
    move(row20(2) + QPoint(1, 0)); // a pixel is no drag yet
    EXPECT_EQ(text, "");
    escapeTheDrag();
    move(row20(2) + QPoint(2, 0));
    EXPECT_EQ(text.toUtf8(), QByteArray("db_List=dbl_Objects ID=30 Row=3"));
    EXPECT_TRUE(declared);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(DragStarted);
    const QStringList drag = events->only("OLEStartDrag") + events->only("OLECompleteDrag");
    ASSERT_EQ(drag.size(), 2);
    EXPECT_EQ(drag[0], "OLEStartDrag(2)"); // only the move effect is offered
    EXPECT_EQ(drag[1], "OLECompleteDrag(0)");
    EXPECT_FALSE(m().m_InternalDrag); // the drag has ended
    EXPECT_FALSE(m().m_MouseSelecting);
    EXPECT_EQ(selected(), "30");

    // Without OLEDragMode the same move selects instead.
    m().setOLEDragMode(0);
    press(row20(2));
    move(row20(3));
    release(row20(3));
    EXPECT_EQ(events->only("OLEStartDrag").size(), 1);
}

TEST_F(ListDrag, TheInsertMarkFollowsThePointerAboveOrBelowTheRow)
{
    EXPECT_EQ(dragOver(row20(2, 9)), 2);
    EXPECT_EQ(m().m_InsertMark, 1);
    EXPECT_EQ(m().CursorID().toLong(), 30);
    EXPECT_EQ(m().CursorRow(), 3);
    dragOver(row20(2, 10));
    EXPECT_EQ(m().m_InsertMark, 2);
    EXPECT_EQ(events->only("OLEDragOver"), (QStringList{"OLEDragOver(2,2)", "OLEDragOver(2,2)"}));

    // Over the header: no effect, no event, no mark.
    events->take();
    EXPECT_EQ(dragOver(header(30)), 0);
    EXPECT_EQ(m().m_InsertMark, 0);
    EXPECT_EQ(events->take(), "");
    // Right of the columns: no effect, but the host hears of it.
    dragOver(row20(2, 10));
    events->take();
    EXPECT_EQ(dragOver(row20(2, 10, 310)), 0);
    EXPECT_EQ(m().m_InsertMark, 0);
    EXPECT_EQ(events->take(), "OLEDragOver(0,2)");

    // Without DragStyle 1 there is no mark.
    m().setDragStyle(0);
    dragOver(row20(1, 15));
    EXPECT_EQ(m().m_InsertMark, 0);
    EXPECT_EQ(m().CursorID().toLong(), 20);

    // Below the last row: below the last row.
    m().setDragStyle(1);
    m().setInitSQLWhere(QStringLiteral("ItemID <= 50"));
    m().ChangeRecordset();
    m().Refresh();
    dragOver(row20(6, 2));
    EXPECT_EQ(m().m_InsertMark, 2);
    EXPECT_EQ(m().CursorID().toLong(), 50);
    EXPECT_EQ(m().CursorRow(), 5);
}

TEST_F(ListDrag, TheMarkIsALineAtTheTopOrBottomOfTheCursorRow)
{
    test::RecordingPainter recorder;
    m().setPainter(&recorder);
    auto markLine = [&]() -> std::vector<int> {
        for (const auto& op : recorder.ops(RecordingCanvas::Op::Line))
            if (op.x1 == 0 && op.x2 == 301) return {op.y1, op.y2, op.colors[0]};
        return {};
    };
    const int fore = TranslateColor(m().ForeColor());
    dragOver(row20(0, 3));
    EXPECT_EQ(markLine(), (std::vector<int>{21, 21, fore})); // on the first row: its top line
    dragOver(row20(2, 3));
    EXPECT_EQ(markLine(), (std::vector<int>{21 + 40 - 1, 21 + 40 - 1, fore})); // else one pixel above
    dragOver(row20(2, 15));
    EXPECT_EQ(markLine(), (std::vector<int>{21 + 60 - 1, 21 + 60 - 1, fore})); // below: its last line
    m().setPainter(widgetPainter);
}

TEST_F(ListDrag, ADropRecordsTheRowAndTheMarkUnlessItIsRefused)
{
    dragOver(row20(3, 15));
    EXPECT_EQ(drop(row20(3, 15)), 2);
    EXPECT_EQ(m().DropID().toLong(), 40);
    EXPECT_EQ(m().DropRow(), 4);
    EXPECT_EQ(m().DropInsertMark(), 2);
    EXPECT_EQ(m().CursorID().toLong(), 40);
    EXPECT_EQ(m().m_InsertMark, 0);
    EXPECT_EQ(events->only("OLEDragDrop"), QStringList{"OLEDragDrop(2)"});

    // A drop above the rows records nothing found; one right of the columns changes nothing.
    events->take();
    drop(header(30));
    EXPECT_EQ(m().DropID().toLong(), 0);
    EXPECT_EQ(m().DropRow(), -1);
    drop(row20(1, 5, 310));
    EXPECT_EQ(m().DropRow(), -1);
    EXPECT_EQ(events->take(), "");

    // The list's own rows are refused with NoInternalDrag; rows of another list are taken.
    m().setNoInternalDrag(true);
    dragOver(row20(1, 5));
    m().m_InternalDrag = true; // as a drag started here sets it
    EXPECT_EQ(drop(row20(1, 5)), 0);
    EXPECT_EQ(events->only("OLEDragDrop").size(), 0);
    m().m_InternalDrag = false;
    EXPECT_EQ(drop(row20(1, 5)), 2);
    EXPECT_EQ(m().DropID().toLong(), 20);
    EXPECT_EQ(m().DropInsertMark(), 1);
}
