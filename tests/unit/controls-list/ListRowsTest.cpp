#include "ListFixture.h"

#include <QTest>

using namespace tbn;

// The view: 181 pixels high, 21 of header, rows of 16: ShowRows 10 (screen rows 0 to 10, the last cut off);
// the last fully visible row for scrolling is k = Int((181 - 21) / 16) - 2 = 8.

TEST_F(ListFixture, ANewListHasNoCursorAndNoRows)
{
    ListModel fresh;
    EXPECT_EQ(fresh.CursorID().toLong(), -1);
    EXPECT_EQ(fresh.CursorRow(), 0);
    EXPECT_EQ(fresh.RecordCount(), 0);
    EXPECT_EQ(fresh.GetRowPos(Variant(1)), -1);
    EXPECT_EQ(fresh.GetIDFromPos(1), 0);
}

TEST_F(ListFixture, LayoutRecordsTheRowsOnScreenAndTheScrollRanges)
{
    open();
    EXPECT_EQ(list.ShowRows, 10);
    ASSERT_EQ(list.m_RowIDs.size(), 12U);
    EXPECT_EQ(list.m_RowIDs[0].toLong(), 1);
    EXPECT_EQ(list.m_RowPos[10], 11);
    EXPECT_TRUE(list.m_RowIDs[11].isEmpty()); // no row above the first one
    EXPECT_EQ(list.m_DrawnRows, 11);
    // Content (30 + 1) x 16 - 1 = 495 against a body of 160: the vertical bar shows.
    EXPECT_TRUE(list.m_VScrollNeeded);
    EXPECT_TRUE(list.scrollBars().Visible(1));
    EXPECT_EQ(list.scrollBars().Max(1), 495 - 160);
    EXPECT_EQ(list.scrollBars().LargeChange(1), 160 - 17);
    EXPECT_EQ(list.scrollBars().SmallChange(1), 16);
    // Columns of 250 + 17 (the vertical bar) fit into 300: no horizontal bar.
    EXPECT_FALSE(list.m_HScrollNeeded);

    // Scrolled by two rows and a half: the first drawn row is the third, the second one is recorded above it.
    list.scrollBars().setValue(1, 40);
    list.Refresh();
    EXPECT_EQ(list.m_TopRow, 2);
    EXPECT_EQ(list.m_RowPos[0], 3);
    EXPECT_EQ(list.m_RowIDs[11].toLong(), 2);
    EXPECT_EQ(list.m_RowPos[11], 2);

    // Columns wider than the view: the horizontal range is worked out, but that bar never shows.
    list.Columns.Item(1)->ColumnWidth = 900;
    list.Refresh();
    EXPECT_TRUE(list.m_HScrollNeeded);
    EXPECT_EQ(list.scrollBars().Max(0), 900 + 100 + 17 - 300);
    EXPECT_FALSE(list.scrollBars().Visible(0));
}

TEST_F(ListFixture, AfterAReloadAValueBeyondTheRowsStartsAtTheTop)
{
    open();
    list.scrollBars().setValue(1, 300);
    list.Refresh();
    EXPECT_EQ(list.m_RowPos[0], 19);
    list.setInitSQLWhere("ClientID<=5");
    list.ChangeRecordset();
    list.Refresh();
    EXPECT_EQ(list.scrollBars().Value(1), 0);
    EXPECT_EQ(list.m_RowPos[0], 1);
    EXPECT_FALSE(list.m_VScrollNeeded);

    list.setInitSQLWhere("ClientID>100");
    list.ChangeRecordset();
    list.Refresh();
    EXPECT_EQ(list.CursorID().toLong(), 0); // an empty recordset
    EXPECT_EQ(list.CursorRow(), -1);
    EXPECT_EQ(list.m_DrawnRows, 0);
}

TEST_F(ListFixture, CursorByIdAndByPosition)
{
    open();
    list.setAltIDField("GroupFX");
    list.Refresh();

    list.setCursorID(Variant(14)); // off screen: found in the recordset
    EXPECT_EQ(list.CursorRow(), 14);
    EXPECT_EQ(list.CursorAltID().toLong(), 114);

    list.setCursorID(Variant(99));
    EXPECT_EQ(list.CursorRow(), -1);
    EXPECT_EQ(list.CursorAltID().toLong(), 0);

    list.setCursorRow(3);
    EXPECT_EQ(list.CursorID().toLong(), 3);
    EXPECT_EQ(list.CursorAltID().toLong(), 0); // unchanged by CursorRow
    list.setCursorRow(0); // outside the rows: the ID stays
    EXPECT_EQ(list.CursorRow(), 0);
    EXPECT_EQ(list.CursorID().toLong(), 3);

    // ID 0 meets the empty entry above the first row: the cursor goes to the last row.
    list.setCursorID(Variant(0));
    EXPECT_EQ(list.CursorRow(), 30);
    EXPECT_EQ(list.CursorID().toLong(), 30);
    EXPECT_EQ(list.CursorAltID().toLong(), 130);
}

TEST_F(ListFixture, LookupsBetweenIdsPositionsAndAltIds)
{
    open("ClientID DESC");
    list.setAltIDField("GroupFX");
    list.Refresh();
    EXPECT_EQ(list.GetRowFromID(Variant(30)), 1);  // on screen
    EXPECT_EQ(list.GetRowFromID(Variant(2)), 29);  // found in the recordset
    EXPECT_EQ(list.GetRowFromID(Variant(77)), -1);
    EXPECT_EQ(list.GetRowFromID(Variant("29")), 2); // a number as text finds the same row
    EXPECT_EQ(list.GetIDFromPos(2), 29);
    EXPECT_EQ(list.GetIDFromPos(25), 6);
    EXPECT_EQ(list.GetIDFromPos(31), 0);
    // A position below 1 gives no row instead of an error.
    EXPECT_EQ(list.GetIDFromPos(0), 0);
    EXPECT_EQ(list.GetIDFromPos(-4), 0);
    EXPECT_EQ(list.GetRowAltID(Variant(29)), 129);
    EXPECT_EQ(list.GetRowAltID(Variant(1)), 101);
    EXPECT_EQ(list.GetIDFromAltID(Variant(128)), 28);
    EXPECT_EQ(list.GetIDFromAltID(Variant(105)), 5);
    EXPECT_EQ(list.GetIDFromAltID(Variant(5)), 0);

    list.setAltIDField("");
    EXPECT_EQ(list.GetRowAltID(Variant(29)), 0);
    list.setIDField("");
    EXPECT_EQ(list.GetRowFromID(Variant(30)), -1);
}

TEST_F(ListFixture, EnsureVisibleRowClampsAndScrollsByTheRule)
{
    open();
    int row = -5;
    list.EnsureVisibleRow(row);
    EXPECT_EQ(row, 1);
    row = list.RecordCount() + 10;
    list.EnsureVisibleRow(row);
    EXPECT_EQ(row, 29);
    // Row 29 (0-based) lies below the view: it becomes the last fully visible row.
    EXPECT_EQ(list.scrollBars().Value(1), (29 - 9) * 16);
    EXPECT_EQ(list.m_RowPos[0], 21);

    // A row above the view becomes the first drawn row.
    row = 5;
    list.EnsureVisibleRow(row);
    EXPECT_EQ(list.scrollBars().Value(1), 5 * 16);
    EXPECT_EQ(list.m_RowPos[0], 6);

    // In view (first <= t <= last, t 0-based against 1-based positions): nothing moves.
    row = 10;
    list.EnsureVisibleRow(row);
    EXPECT_EQ(list.scrollBars().Value(1), 5 * 16);
}

TEST_F(ListFixture, EnsureVisibleOfTheLastRowGoesToTheEnd)
{
    open();
    list.EnsureVisible(Variant(30));
    EXPECT_EQ(list.scrollBars().Value(1), list.scrollBars().Max(1));

    // Down to the last screenful, then a row higher up: it becomes the first drawn row.
    int row = list.RecordCount();
    list.EnsureVisibleRow(row);
    list.EnsureVisible(Variant(7));
    EXPECT_EQ(list.m_RowPos[0], 7);
    EXPECT_EQ(list.scrollBars().Value(1), 6 * 16);

    // An ID that is not there only repaints.
    const int paints = list.paintCount();
    list.EnsureVisible(Variant(555));
    EXPECT_EQ(list.scrollBars().Value(1), 6 * 16);
    EXPECT_EQ(list.paintCount(), paints + 1);
}

TEST_F(ListFixture, TheBorderTakesRoomFromTheScrollRule)
{
    // With a 3D border k is Int((181 - 4 - 21) / 16) - 2 = 7: a row below the view lands one row higher.
    open();
    list.setBorderStyle(1);
    list.Refresh();
    EXPECT_EQ(list.m_BorderInset, 4);
    int row = 20;
    list.EnsureVisibleRow(row);
    EXPECT_EQ(list.scrollBars().Value(1), (20 - 8) * 16);

    ListModel flat;
    flat.setAppearance(0);
    flat.setBorderStyle(1);
    flat.LayoutScrollBars();
    EXPECT_EQ(flat.m_BorderInset, 2);
}

TEST_F(ListFixture, SelectionAndSelectedIds)
{
    open();
    EXPECT_EQ(list.GetSelectedIDs(","), "");
    list.SelectedRows.Add(Variant(7), true);
    list.SelectedRows.Add(Variant(3), true);
    list.SelectedRows.Add(Variant(4), false);
    list.SelectedRows.Add(Variant(9), true);
    EXPECT_EQ(list.GetSelectedIDs(","), "7,3,9");
    EXPECT_EQ(list.GetSelectedIDs(" | "), "7 | 3 | 9");
    EXPECT_TRUE(list.IsIDSelected(Variant(3)));
    EXPECT_FALSE(list.IsIDSelected(Variant(4)));
    EXPECT_FALSE(list.IsIDSelected(Variant(5)));

    int from = 0, to = 7;
    list.SelectRange(from, to);
    EXPECT_EQ(from, 7);
    EXPECT_EQ(list.GetSelectedIDs(","), "7");
    from = 9;
    to = 4;
    list.SelectRange(from, to);
    EXPECT_EQ(list.GetSelectedIDs(","), "4,5,6,7,8,9");
    from = 6;
    to = -1;
    list.SelectRange(from, to);
    EXPECT_EQ(list.GetSelectedIDs(","), "1,2,3,4,5,6");
    EXPECT_EQ(list.CursorRow(), 1);
    from = 29;
    to = 40;
    list.SelectRange(from, to);
    EXPECT_EQ(list.GetSelectedIDs(","), "29,30");
}

TEST_F(ListFixture, GetFieldValueTakesOnlyANumberAsId)
{
    open();
    EXPECT_EQ(list.GetFieldValue(Variant(4), "LastName").text(), "O'Neil");
    EXPECT_EQ(list.GetFieldValue(Variant("5"), "LastName").text(), "1000 Bar");
    EXPECT_EQ(list.GetFieldValue(Variant(4.0), "FirstName").text(), "F4");
    const Variant missing = list.GetFieldValue(Variant(77), "LastName");
    EXPECT_TRUE(missing.isString());
    EXPECT_EQ(missing.text(), "");
    // A text that is not a number never reaches the statement.
    for (const char* id : {"1 OR 1=1", "1; DELETE FROM tbl_Clients", "abc", ""}) {
        SCOPED_TRACE(id);
        const Variant v = list.GetFieldValue(Variant(id), "LastName");
        EXPECT_EQ(v.text(), "");
    }
    EXPECT_EQ(list.GetFieldValue(Variant::null(), "LastName").text(), "");
    EXPECT_EQ(list.GetFieldValue(Variant(4), "NoSuchField").text(), "");
    list.Requery();
    EXPECT_EQ(list.RecordCount(), 30);
}

TEST_F(ListFixture, SetFieldValueRaisesValueChangedOnlyForAWrittenChange)
{
    open();
    QStringList events;
    int paintsAtEvent = -1;
    QObject::connect(&list, &ListModel::ValueChanged, [&](const Variant& id, const QString& field, const Variant& v) {
        events << QStringLiteral("%1 %2=%3").arg(id.text(), field, v.text());
        paintsAtEvent = list.paintCount();
    });
    const int paints = list.paintCount();
    list.SetFieldValue(Variant(3), "LastName", Variant("Berg")); // the value it holds
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(list.paintCount(), paints + 1);

    list.SetFieldValue(Variant(3), "LastName", Variant("Bergmann"));
    EXPECT_EQ(events, QStringList{"3 LastName=Bergmann"});
    EXPECT_EQ(paintsAtEvent, paints + 2); // after the repaint
    EXPECT_EQ(list.GetFieldValue(Variant(3), "LastName").text(), "Bergmann");

    // A value the column cannot take is not written and raises nothing.
    list.SetFieldValue(Variant(3), "GroupFX", Variant("kein Wert"));
    EXPECT_EQ(events.size(), 1);
    EXPECT_EQ(list.GetFieldValue(Variant(3), "GroupFX").toLong(), 103);
    list.SetFieldValue(Variant(3), "NoSuchField", Variant(1));
    list.SetFieldValue(Variant(99), "LastName", Variant("x")); // no such row
    EXPECT_EQ(events.size(), 1);
}

TEST_F(ListFixture, TypeAheadComparesTheTypedTextInMemory)
{
    open("LastName");
    QList<int> keys;
    QObject::connect(&list, &ListModel::KeyPress, [&](int& key) { keys << key; });
    auto type = [&](const QString& text) {
        for (QChar c : text) {
            int key = c.unicode();
            list.handleKeyPress(key);
        }
    };
    // Order by LastName: 100% Bio, 1000 Bar, Adler, Ahorn, Berg, Kunde07 ... Kunde30, O'Neil.
    type("a");
    EXPECT_EQ(list.CursorID().toLong(), 1);
    type("h");
    EXPECT_EQ(list.CursorID().toLong(), 2); // "ah" narrows to Ahorn
    EXPECT_EQ(list.keyboardSearch(), "ah");

    list.tmr_SearchReset_Timer(); // the pause
    EXPECT_EQ(list.keyboardSearch(), "");
    type("O'");
    EXPECT_EQ(list.CursorID().toLong(), 4); // a quote is just a character
    EXPECT_EQ(list.CursorRow(), list.GetRowFromID(Variant(4)));

    list.tmr_SearchReset_Timer();
    type("100%");
    EXPECT_EQ(list.CursorID().toLong(), 6); // "%" is no wildcard: 1000 Bar does not begin with 100%
    list.tmr_SearchReset_Timer();
    type("1000");
    EXPECT_EQ(list.CursorID().toLong(), 5);

    // Nothing found: the cursor stays. Keys below 32 neither extend nor reset the text, but are passed on.
    list.tmr_SearchReset_Timer();
    type("%");
    EXPECT_EQ(list.CursorID().toLong(), 5);
    int backspace = 8;
    list.handleKeyPress(backspace);
    EXPECT_EQ(list.keyboardSearch(), "%");
    EXPECT_EQ(keys.last(), 8);
    EXPECT_EQ(keys.size(), 2 + 2 + 4 + 4 + 1 + 1);
}

TEST_F(ListFixture, TypeAheadSelectsWithKeyboardSelectAndScrollsIntoView)
{
    open("LastName");
    list.setKeyboardSelect(true);
    int k = 'K';
    list.handleKeyPress(k);
    for (QChar c : QString("unde29")) {
        int key = c.unicode();
        list.handleKeyPress(key);
    }
    EXPECT_EQ(list.CursorID().toLong(), 29);
    EXPECT_EQ(list.GetSelectedIDs(","), "29");
    const int pos = list.GetRowFromID(Variant(29));
    EXPECT_GE(pos, list.m_RowPos[0]);
    EXPECT_EQ(pos, list.m_RowPos[9]); // one below row k still counts as in view

    // Without a search field nothing is searched.
    list.setKeybSearchField(" ");
    list.tmr_SearchReset_Timer();
    int a = 'A';
    list.handleKeyPress(a);
    EXPECT_EQ(list.keyboardSearch(), "");
    EXPECT_EQ(list.CursorID().toLong(), 29);
}

TEST_F(ListFixture, ScrollBarChangesRepaintLaterAndNotDuringAPaint)
{
    open();
    const int paints = list.paintCount();
    list.scrollBars().setValue(1, 48);
    EXPECT_EQ(list.paintCount(), paints); // deferred
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.paintCount() > paints; }, 1000));
    EXPECT_EQ(list.paintCount(), paints + 1);
    EXPECT_EQ(list.m_RowPos[0], 4);

    // Dragging the thumb repaints at once.
    list.scrollBars().handleScroll(1, cScrollBars::ThumbTrack, 64);
    EXPECT_EQ(list.paintCount(), paints + 2);
    EXPECT_EQ(list.m_RowPos[0], 5);

    // A scroll into view moves the bar and repaints exactly once.
    int row = 25;
    list.EnsureVisibleRow(row);
    EXPECT_EQ(list.paintCount(), paints + 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.paintCount(), paints + 3);
}

TEST_F(ListFixture, ColumnUnderX)
{
    open();
    list.Columns.Add("hidden", "", "", 0, "", "", 40)->Visible = false;
    list.Columns.Add("third", "", "", 0, "", "", 60);
    int x = -1;
    EXPECT_EQ(list.GetColumnIndexFromX(10, x), 1);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(list.GetColumnIndexFromX(150, x), 1); // a boundary belongs to the left column
    EXPECT_EQ(list.GetColumnIndexFromX(151, x), 2);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(list.GetColumnIndexFromX(260, x), 4); // the hidden column takes no room
    EXPECT_EQ(x, 9);
    x = 77;
    EXPECT_EQ(list.GetColumnIndexFromX(400, x), 0);
    EXPECT_EQ(x, 77);
    list.Columns.Item(2)->setColumnOrder(1);
    EXPECT_EQ(list.GetColumnIndexFromX(10, x), 2);
}

TEST_F(ListFixture, RepeatedLookupsAnswerAsTheFirstMatchingRow)
{
    // Keys that repeat: every lookup gives the first row with that key, the first one through the
    // recordset's search and the later ones through the index of the key column.
    list.setIDField("K");
    list.setInitSQLOrder("LastName DESC");
    list.setSQLSelect("SELECT ClientID % 4 AS K, LastName FROM tbl_Clients");
    ASSERT_EQ(list.RecordCount(), 30);
    Recordset* rs = list.recordset();
    auto firstRowOf = [&](int key) {
        for (int row = 0; row < rs->RecordCount(); ++row)
            if (rs->valueAt(row, 0).toLong() == key) return row + 1;
        return -1;
    };
    for (int pass = 0; pass < 3; ++pass)
        for (int key : {0, 1, 2, 3, 4}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(list.GetRowFromID(Variant(key)), firstRowOf(key));
            EXPECT_EQ(list.GetRowFromID(Variant(double(key))), firstRowOf(key));
        }
    EXPECT_EQ(list.GetRowFromID(Variant("2")), firstRowOf(2));
}

TEST_F(ListFixture, TypeAheadStartsAfreshInNewRows)
{
    open("LastName");
    int k = 'K';
    list.handleKeyPress(k);
    EXPECT_EQ(list.CursorID().toLong(), 7); // Kunde07 comes first
    list.setInitSQLOrder("LastName DESC");
    list.ChangeRecordset();
    int u = 'u';
    list.handleKeyPress(u); // "Ku" in the new order: from the top again
    EXPECT_EQ(list.CursorID().toLong(), 30);
}
