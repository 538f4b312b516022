// Keys pressed on the list: cursor movement, selection by key, paging, select all, requery, type-ahead.
#include "ListWidgetFixture.h"
#include "controls/VirtualKeys.h"

#include <QKeyEvent>

using namespace tbn;

namespace {

class ListKeyboard : public test::ListWidgetTest
{
};

} // namespace

TEST_F(ListKeyboard, CursorKeysMoveTheCursorAndRaiseItemClickForANewRowOnly)
{
    key(Qt::Key_Down);
    EXPECT_EQ(m().CursorRow(), 1);
    EXPECT_EQ(m().CursorID().toLong(), 10);
    EXPECT_EQ(events->take(), "ItemClick(10,1,0,0,1,0) KeyDown(40,0) KeyUp(40,0)");
    key(Qt::Key_Down);
    EXPECT_EQ(m().CursorID().toLong(), 20);
    EXPECT_EQ(selected(), "20"); // without MultiSelect the selection follows the cursor

    key(Qt::Key_End);
    EXPECT_EQ(m().CursorRow(), 30);
    EXPECT_EQ(m().m_RowPos[0], 21); // scrolled so that the last row shows
    events->take();
    key(Qt::Key_Down); // at the end: the cursor stays, no ItemClick
    EXPECT_EQ(m().CursorRow(), 30);
    EXPECT_EQ(events->take(), "KeyDown(40,0) KeyUp(40,0)");

    // SendKey acts as the key itself: Ctrl+Home.
    m().SendKey(36, 2);
    EXPECT_EQ(m().CursorRow(), 1);
    EXPECT_EQ(m().m_RowPos[0], 1);
    EXPECT_EQ(events->take(), "ItemClick(10,1,0,0,1,2) KeyDown(36,2)");
    key(Qt::Key_Up);
    EXPECT_EQ(m().CursorRow(), 1);
    EXPECT_EQ(events->only("ItemClick").size(), 0);

    // The host sees the old selection while it handles ItemClick.
    QString seen;
    QObject::connect(&m(), &ListModel::ItemClick, [&] { seen = selected(); });
    key(Qt::Key_Down);
    EXPECT_EQ(seen, "10");
    EXPECT_EQ(selected(), "20");
}

TEST_F(ListKeyboard, ShiftSelectsFromTheAnchorAndCtrlAddsWithMultiSelect)
{
    m().setMultiSelect(true);
    key(Qt::Key_Home);
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Down);
    ASSERT_EQ(m().CursorRow(), 5);
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selected(), "50,60,70,80");
    EXPECT_EQ(m().m_SelectAnchor, 5);
    key(Qt::Key_Up, Qt::ShiftModifier); // the block shrinks towards the anchor
    EXPECT_EQ(selected(), "50,60,70");
    key(Qt::Key_Down);
    EXPECT_EQ(selected(), "80");
    EXPECT_EQ(m().m_SelectAnchor, 0);
    key(Qt::Key_Down, Qt::ControlModifier);
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(selected(), "80,90,100");
    key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier); // Shift with Ctrl: the block from the anchor (8)
    EXPECT_EQ(selected(), "80,90");

    m().setMultiSelect(false);
    key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selected(), "100");
}

TEST_F(ListKeyboard, PagesGoToTheEdgeOfTheViewFirstThenAPageOn)
{
    key(Qt::Key_Home);
    EXPECT_EQ(m().pageSize(), 9); // ten whole rows fit
    key(Qt::Key_PageDown);
    EXPECT_EQ(m().CursorRow(), 10);
    key(Qt::Key_PageDown);
    EXPECT_EQ(m().CursorRow(), 19);
    EXPECT_EQ(m().m_RowPos[0], 10); // row 19 is the last fully visible one
    key(Qt::Key_PageUp);
    EXPECT_EQ(m().CursorRow(), 10);
    key(Qt::Key_PageUp);
    EXPECT_EQ(m().CursorRow(), 1);
    key(Qt::Key_PageUp);
    EXPECT_EQ(m().CursorRow(), 1);

    // A list shorter than a page: Page Down goes to the last row.
    m().setInitSQLWhere(QStringLiteral("ItemID <= 50"));
    m().ChangeRecordset();
    m().Refresh();
    key(Qt::Key_Home);
    key(Qt::Key_PageDown);
    EXPECT_EQ(m().CursorRow(), 5);
    EXPECT_EQ(m().CursorID().toLong(), 50);
}

TEST_F(ListKeyboard, CtrlASelectsAllOnlyWithMultiSelectAndSelectAll)
{
    key(Qt::Key_Home);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m().SelectedRows.Count(), 1);
    EXPECT_EQ(events->only("KeyDown").last(), "KeyDown(65,2)");
    m().setMultiSelect(true);
    key(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(m().SelectedRows.Count(), 1);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m().SelectedRows.Count(), 30);
    EXPECT_EQ(m().CursorRow(), 1); // the cursor stays
    m().SelectedRows.Clear();
    m().setUseSelectAll(false);
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m().SelectedRows.Count(), 0);
}

TEST_F(ListKeyboard, F5ReadsTheRowsAgainAndKeepsTheCursor)
{
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    globals().DBConnection.Execute(QStringLiteral("INSERT INTO tbl_ListTest (ItemID, Name) VALUES (5, 'Aal')"));
    key(Qt::Key_F5);
    EXPECT_EQ(m().RecordCount(), 31);
    EXPECT_EQ(m().CursorID().toLong(), 20);
    EXPECT_EQ(selected(), "20");
    EXPECT_EQ(m().m_RowIDs[0].toLong(), 5);
}

TEST_F(ListKeyboard, TypingSearchesTheKeyFieldUntilThePauseResetsIt)
{
    QTest::keyClicks(list, "Be");
    EXPECT_EQ(m().CursorID().toLong(), 40); // Berg
    EXPECT_EQ(m().keyboardSearch(), "Be");
    EXPECT_EQ(events->only("KeyPress").join(' '), "KeyPress(66) KeyPress(101)");
    EXPECT_EQ(events->only("ItemClick").size(), 0);
    EXPECT_EQ(selected(), ""); // KeyboardSelect is off

    // Keys below 32 are passed on but neither extend nor reset the text.
    key(Qt::Key_Backspace);
    EXPECT_EQ(m().keyboardSearch(), "Be");
    EXPECT_EQ(events->only("KeyPress").last(), "KeyPress(8)");

    // Within the pause the text grows; "Bec" begins no name: the cursor stays.
    QTest::keyClicks(list, "c");
    EXPECT_EQ(m().CursorID().toLong(), 40);
    m().tmr_SearchReset_Timer(); // 1500 ms without a key
    EXPECT_EQ(m().keyboardSearch(), "");
    m().setKeyboardSelect(true);
    QTest::keyClicks(list, "fr");
    EXPECT_EQ(m().CursorID().toLong(), 100); // Frei
    EXPECT_EQ(selected(), "100");
    EXPECT_EQ(m().m_RowPos[0], 1);
    QTest::keyClicks(list, "z");
    m().tmr_SearchReset_Timer();
    QTest::keyClicks(list, "z");
    EXPECT_EQ(m().CursorID().toLong(), 300); // Zach, scrolled into view
    EXPECT_GT(m().m_RowPos[0], 1);
}

TEST_F(ListKeyboard, EnterEscapeAndTabReachTheHost)
{
    key(Qt::Key_Return);
    EXPECT_EQ(events->take(), "KeyDown(13,0) KeyPress(13) KeyUp(13,0)");
    key(Qt::Key_Escape);
    EXPECT_EQ(events->take(), "KeyDown(27,0) KeyPress(27) KeyUp(27,0)");
    QTest::keyPress(list, Qt::Key_Tab);
    EXPECT_EQ(events->only("KeyDown"), QStringList{"KeyDown(9,0)"});
    events->take();
    QTest::keyPress(list, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(events->only("KeyDown").last(), "KeyDown(9,1)");
}

TEST(VirtualKeys, QtKeysBecomeTheWindowsCodes)
{
    struct Case
    {
        int qtKey;
        bool keypad;
        int code;
    } cases[] = {{Qt::Key_Up, false, 38},       {Qt::Key_Down, false, 40},   {Qt::Key_PageUp, false, 33},
                 {Qt::Key_PageDown, false, 34}, {Qt::Key_Home, false, 36},   {Qt::Key_End, false, 35},
                 {Qt::Key_A, false, 65},        {Qt::Key_Z, false, 90},      {Qt::Key_5, false, 53},
                 {Qt::Key_5, true, 101},        {Qt::Key_F5, false, 116},    {Qt::Key_F12, false, 123},
                 {Qt::Key_Return, false, 13},   {Qt::Key_Enter, true, 13},   {Qt::Key_Escape, false, 27},
                 {Qt::Key_Space, false, 32},    {Qt::Key_Delete, false, 46}, {Qt::Key_Tab, false, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.qtKey);
        EXPECT_EQ(virtualKey(c.qtKey, c.keypad), c.code);
    }
    EXPECT_EQ(shiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    EXPECT_EQ(shiftState(Qt::ControlModifier | Qt::KeypadModifier), 2);
    EXPECT_EQ(mouseButtons(Qt::LeftButton | Qt::MiddleButton), 5);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    EXPECT_EQ(keyAscii(enter), 13);
    QKeyEvent umlaut(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("ü"));
    EXPECT_EQ(keyAscii(umlaut), 0xFC);
}
