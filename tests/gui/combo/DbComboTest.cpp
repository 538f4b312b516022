// The combo box on its own: the query text, ID and Text, the type-ahead, the step keys, its events and
// the persisted properties.
#include "ComboFixture.h"
#include "controls/PropertySet.h"

using namespace tbn;
using tbn::test::ComboFixture;

namespace {

// Adds to the shared fixture a way to type one character by its text alone, so characters that
// have no Qt key code of their own, such as "ä", the quote or "%", can still reach the box.
class DbComboTest : public ComboFixture
{
protected:
    // Types one character as the keyboard does (also characters beyond ASCII).
    void type(const QString& ch)
    {
        // The key code is Key_unknown, so the box can only act on the event's text; a combo that
        // reacted to key codes alone would see nothing here.
        QTest::sendKeyEvent(QTest::KeyAction::Click, box(), Qt::Key_unknown, ch, Qt::NoModifier);
    }
};

// Each case replaces both the where and the order part, so no case inherits a clause from the one
// before. An empty where or order leaves out its keyword as well, and the where clause always
// comes before "Order by".
TEST_F(DbComboTest, SqlStringAddsWhereBeforeOrder)
{
    struct Case
    {
        const char* where;
        const char* order;
        const char* sql;
    } cases[] = {
        {"", "", "SELECT * FROM tbl_Groups"},
        {"GroupID > 2", "", "SELECT * FROM tbl_Groups WHERE GroupID > 2"},
        {"", "GroupName", "SELECT * FROM tbl_Groups Order by GroupName"},
        {"GroupID > 2", "GroupName", "SELECT * FROM tbl_Groups WHERE GroupID > 2 Order by GroupName"},
    };
    combo->setSQLSelect("SELECT * FROM tbl_Groups");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        combo->setSQLWhere(c.where);
        combo->setSQLOrder(c.order);
        EXPECT_EQ(combo->GetSQLString(), c.sql);
    }
}

// The fixture's salutations have keys 1 to 6 in key order, so here the key and ListIndex agree:
// key 3 is the third row, "Herr Dr.".
TEST_F(DbComboTest, SettingIdShowsTheRowWithoutChange)
{
    combo->setID(Variant(3));
    EXPECT_EQ(combo->Text(), "Herr Dr.");
    EXPECT_EQ(box()->text(), "Herr Dr.");
    EXPECT_EQ(combo->ListIndex(), 3);
    EXPECT_EQ(combo->ID().toLong(), 3);

    // A key held as text finds its row too.
    combo->setID(Variant("5"));
    // The key given as the text "5" finds the same row as the number 5 would.
    EXPECT_EQ(combo->Text(), "Ärztin");
    EXPECT_EQ(combo->ListIndex(), 5);
    EXPECT_TRUE(changes.empty());
}

// The keys cover a number with no row, an empty and a null Variant, an empty string, a non-numeric
// string and two strings that start with a digit but carry more. Each one must empty the box.
TEST_F(DbComboTest, AnUnknownOrUnusableIdEmptiesTheBoxWithoutChange)
{
    const Variant keys[] = {Variant(99),    Variant(),     Variant::null(),    Variant(""),
                            Variant("abc"), Variant("2'"), Variant("2 OR 1=1")};
    for (const Variant& key : keys) {
        SCOPED_TRACE(key.text().toStdString());
        // Before each key, a known row is shown again, so an empty box proves that this key
        // emptied it and not the one before.
        combo->setID(Variant(2));
        ASSERT_EQ(box()->text(), "Herr");
        combo->setID(key);
        EXPECT_EQ(combo->Text(), "");
        EXPECT_EQ(box()->text(), "");
        EXPECT_EQ(combo->ListIndex(), 0);
        // identical also checks the type, so the ID falls back to the number 0 rather than keeping
        // the key that was given.
        EXPECT_TRUE(combo->ID().identical(Variant(0)));
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(DbComboTest, AQueryThatCannotBeOpenedOrHasNoRowsFindsNothing)
{
    show();
    for (const char* sql : {"SELECT * FROM tbl_Missing", "SELECT * FROM tbl_Salutations WHERE 1=0"}) {
        SCOPED_TRACE(sql);
        // First a working query shows row 2, then the query is switched, so the empty box shows
        // that the lookup with the new query cleared it.
        combo->setSQLSelect("SELECT * FROM tbl_Salutations");
        combo->setID(Variant(2));
        combo->setSQLSelect(sql);
        combo->setID(Variant(1));
        EXPECT_EQ(box()->text(), "");
        EXPECT_TRUE(combo->ID().identical(Variant(0)));

        // Typing is refused; a step moves nothing but is still reported.
        changes.clear();
        type("F");
        EXPECT_EQ(box()->text(), "");
        EXPECT_TRUE(changes.empty());
        QTest::keyClick(box(), Qt::Key_Down);
        EXPECT_EQ(combo->ListIndex(), 0);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].text, "");
    }
}

// setText only writes the box: the ID and ListIndex keep key 2 even though "Irgendwas" is no row's
// text.
TEST_F(DbComboTest, SettingTextLooksNothingUp)
{
    combo->setID(Variant(2));
    combo->setText("Irgendwas");
    EXPECT_EQ(box()->text(), "Irgendwas");
    EXPECT_EQ(combo->ID().toLong(), 2);
    EXPECT_EQ(combo->ListIndex(), 2);

    // An empty text is the exception: it also drops the row, setting the ID to 0 and ListIndex to
    // 0.
    combo->setText("");
    EXPECT_EQ(box()->text(), "");
    EXPECT_TRUE(combo->ID().identical(Variant(0)));
    EXPECT_EQ(combo->ListIndex(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DbComboTest, TypeAheadCompletesOverRowsThatStartAlike)
{
    show();
    box()->setFocus();

    // "h" matches the first row in key order whose text begins with it: "Herr" (key 2) comes
    // before "Herr Dr." (key 3). The rest of the text is filled in, but the caret stays after the
    // typed character and nothing is selected.
    type("h");
    EXPECT_EQ(box()->text(), "Herr");
    EXPECT_EQ(box()->cursorPosition(), 1);
    EXPECT_FALSE(box()->hasSelectedText());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].id.toLong(), 2);
    EXPECT_EQ(changes[0].text, "Herr");
    EXPECT_EQ(combo->ListIndex(), 2);

    // Still the same row: no further Change.
    QTest::keyClicks(box(), "err");
    EXPECT_EQ(box()->text(), "Herr");
    EXPECT_EQ(box()->cursorPosition(), 4);
    EXPECT_EQ(changes.size(), 1u);

    // The longer text goes on to the next row that begins with it.
    type(" ");
    EXPECT_EQ(box()->text(), "Herr Dr.");
    EXPECT_EQ(box()->cursorPosition(), 5);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].id.toLong(), 3);
    EXPECT_EQ(combo->ListIndex(), 3);

    // A character with which no row goes on is refused: the text comes back, the caret stays.
    type("x");
    EXPECT_EQ(box()->text(), "Herr Dr.");
    EXPECT_EQ(box()->cursorPosition(), 5);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_EQ(combo->ID().toLong(), 3);

    // Backspace shortens the typed text: back to the first row that begins with it.
    QTest::keyClick(box(), Qt::Key_Backspace);
    EXPECT_EQ(box()->text(), "Herr");
    EXPECT_EQ(box()->cursorPosition(), 4);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[2].id.toLong(), 2);
}

TEST_F(DbComboTest, TypeAheadComparesTypedCharactersAsCharacters)
{
    show();
    box()->setFocus();
    // Letter case never counts, also beyond ASCII.
    type(QString::fromUtf8("ä"));
    EXPECT_EQ(box()->text(), QString::fromUtf8("Ärztin"));
    EXPECT_EQ(combo->ID().toLong(), 5);

    // A quote is just a character of the text.
    combo->setID(Variant(0));
    // The fixture stores D'Amato with a doubled quote inside the SQL literal, so the row's text
    // holds a single quote. Typing "d" and then "'" leaves the caret after these two characters.
    type("d");
    type("'");
    EXPECT_EQ(box()->text(), "D'Amato");
    EXPECT_EQ(box()->cursorPosition(), 2);
    EXPECT_EQ(combo->ID().toLong(), 6);

    // "%" and "_" match only themselves.
    combo->setID(Variant(0));
    // No salutation contains "%" or "_", so each one is refused. The second is typed into a box
    // that is still empty.
    for (const char* wildcard : {"%", "_"}) {
        type(wildcard);
        EXPECT_EQ(box()->text(), "");
    }
}

TEST_F(DbComboTest, DeletingTheWholeTextRestoresIt)
{
    // Key 4 is "Familie", whose 7 characters give the expected SelLength.
    combo->setID(Variant(4));
    show();
    box()->setFocus();
    // The focus selects the whole text.
    EXPECT_EQ(combo->SelStart(), 0);
    EXPECT_EQ(combo->SelLength(), 7);

    // Deleting the whole selection would leave an empty typed text, which is refused: the text
    // comes back with the caret at 0.
    QTest::keyClick(box(), Qt::Key_Delete);
    EXPECT_EQ(box()->text(), "Familie");
    EXPECT_EQ(box()->cursorPosition(), 0);

    box()->selectAll();
    QTest::keyClick(box(), Qt::Key_Backspace);
    EXPECT_EQ(box()->text(), "Familie");
    EXPECT_EQ(combo->ID().toLong(), 4);
    EXPECT_TRUE(changes.empty());
}

// "He" replaces the selected "Frau" (start 0, length 4). It then runs through the type-ahead,
// which finds "Herr" (key 2) and puts the caret after the 2 inserted characters.
TEST_F(DbComboTest, SelTextRunsTheTypeAhead)
{
    combo->setID(Variant(1));
    combo->setSelStart(0);
    combo->setSelLength(4);
    EXPECT_EQ(combo->SelText(), "Frau");
    combo->setSelText("He");
    EXPECT_EQ(box()->text(), "Herr");
    EXPECT_EQ(combo->SelStart(), 2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].id.toLong(), 2);
}

// The cases fit a page of 20 rows, clamped to 1 and to the row count. With 30 rows, PageDown goes
// from 0 to 20 and from 5 to 25, and PageUp goes from 25 to 5. With 12 rows, PageDown from 5 is
// clamped to 12. Up or Down from 0 lands on row 1.
TEST_F(DbComboTest, StepKeysMoveThroughTheRowsAndAlwaysReport)
{
    struct Case
    {
        int rows;
        int from; // the ListIndex before (0: nothing chosen)
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int to;
    } cases[] = {
        {12, 1, Qt::Key_Up, Qt::NoModifier, 1},        {12, 7, Qt::Key_Up, Qt::NoModifier, 6},
        {12, 0, Qt::Key_Up, Qt::NoModifier, 1},        {12, 7, Qt::Key_Down, Qt::NoModifier, 8},
        {12, 0, Qt::Key_Down, Qt::NoModifier, 1},      {12, 12, Qt::Key_Down, Qt::NoModifier, 12},
        {12, 5, Qt::Key_PageDown, Qt::NoModifier, 12}, {12, 0, Qt::Key_PageDown, Qt::NoModifier, 12},
        {30, 0, Qt::Key_PageDown, Qt::NoModifier, 20}, {30, 5, Qt::Key_PageDown, Qt::NoModifier, 25},
        {30, 25, Qt::Key_PageUp, Qt::NoModifier, 5},   {30, 7, Qt::Key_PageUp, Qt::NoModifier, 1},
        {12, 0, Qt::Key_PageUp, Qt::NoModifier, 1},    {12, 7, Qt::Key_End, Qt::ControlModifier, 12},
        {12, 7, Qt::Key_Home, Qt::ControlModifier, 1},
    };
    show();
    box()->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 rows, from %2, key %3 -> %4")
                         .arg(c.rows)
                         .arg(c.from)
                         .arg(int(c.key))
                         .arg(c.to)
                         .toStdString());
        // The group names are zero-padded, so ordering by GroupName keeps key order, and
        // ListIndex, ID and "Gruppe NN" all agree.
        useGroups(c.rows);
        combo->setID(Variant(c.from));
        ASSERT_EQ(combo->ListIndex(), c.from);
        // Exactly one Change is expected even where the row cannot move, as with Down on row 12 of
        // 12 or Up on row 1.
        changes.clear();
        QTest::keyClick(box(), c.key, c.modifiers);
        EXPECT_EQ(combo->ListIndex(), c.to);
        EXPECT_EQ(combo->ID().toLong(), c.to);
        const QString text = QStringLiteral("Gruppe %1").arg(c.to, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(combo->Text(), text);
        EXPECT_EQ(box()->text(), text);
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_EQ(changes[0].id.toLong(), c.to);
        EXPECT_EQ(changes[0].text, text);
    }
}

TEST_F(DbComboTest, HomeAndEndWithoutCtrlAloneAreLeftToTheTextBox)
{
    useGroups();
    combo->setID(Variant(7));
    show();
    box()->setFocus();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Home, Qt::NoModifier},
        {Qt::Key_End, Qt::NoModifier},
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier},
        {Qt::Key_End, Qt::ShiftModifier},
    };
    // The caret is put back to 3 before each key, so any move of the caret comes from that key
    // alone.
    for (const auto& [key, modifiers] : keys) {
        box()->setCursorPosition(3);
        QTest::keyClick(box(), key, modifiers);
        EXPECT_EQ(combo->ListIndex(), 7);
        EXPECT_EQ(box()->text(), "Gruppe 07");
    }
    // The last key, Shift+End from 3, extended the selection to the end of "Gruppe 07", which is 9
    // characters long.
    EXPECT_EQ(box()->cursorPosition(), 9); // End took the caret to the end
    QTest::keyClick(box(), Qt::Key_Home);
    EXPECT_EQ(box()->cursorPosition(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DbComboTest, TheHostSeesKeysFirstAndCanDropThem)
{
    useGroups();
    combo->setID(Variant(3));
    show();
    box()->setFocus();
    std::vector<int> downs;
    std::vector<int> ups;
    std::vector<int> presses;
    bool dropDown = true;
    bool dropChar = true;
    // Codes 16 to 18 are left out of the record, so the modifier key held for Ctrl+Up does not
    // show up among the recorded keys.
    const auto modifierKey = [](int keyCode) { return keyCode >= 16 && keyCode <= 18; };
    QObject::connect(combo, &DbCombo::KeyDown, [&](int& keyCode, int& shift) {
        // Each key is recorded as code*10+shift. So 400 is code 40 with no shift, 710 is code 71,
        // and 382 is code 38 with shift 2, which is the value Ctrl gives here.
        if (!modifierKey(keyCode)) downs.push_back(keyCode * 10 + shift);
        // Setting the code to 0 drops the Down step: ListIndex stays 3 and no Change follows.
        if (dropDown && keyCode == 40) keyCode = 0;
    });
    QObject::connect(combo, &DbCombo::KeyUp, [&](int& keyCode, int&) {
        if (!modifierKey(keyCode)) ups.push_back(keyCode);
    });
    QObject::connect(combo, &DbCombo::KeyPress, [&](int& keyAscii) {
        presses.push_back(keyAscii);
        if (dropChar) keyAscii = 0;
    });

    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_EQ(combo->ListIndex(), 3);
    EXPECT_TRUE(changes.empty());
    QTest::keyClick(box(), Qt::Key_G);
    EXPECT_EQ(box()->text(), "Gruppe 03");
    EXPECT_TRUE(changes.empty());
    QTest::keyClick(box(), Qt::Key_Up, Qt::ControlModifier);

    // KeyPress receives the typed character 'g' and not the key code 71. KeyUp still fires for the
    // Down that was dropped.
    EXPECT_EQ(downs, (std::vector<int>{400, 710, 382}));
    EXPECT_EQ(presses, (std::vector<int>{'g'}));
    EXPECT_EQ(ups, (std::vector<int>{40, 71, 38}));
    // Ctrl+Up was not dropped, so it steps from 3 to 2.
    EXPECT_EQ(combo->ListIndex(), 2); // Ctrl+Up is a step too

    // A character changed by the host goes in instead of the typed one.
    dropChar = false;
    // This handler is connected after the first one, which now leaves the character alone, so the
    // 'x' reaches the combo as 'G'.
    QObject::connect(combo, &DbCombo::KeyPress, [&](int& keyAscii) {
        if (keyAscii == 'x') keyAscii = 'G';
    });
    // With the caret at 0, the character becomes the whole typed text. "G" then finds the first
    // group in name order, and the caret ends at 1.
    box()->setCursorPosition(0);
    QTest::keyClick(box(), Qt::Key_X);
    EXPECT_EQ(box()->text(), "Gruppe 01");
    EXPECT_EQ(box()->cursorPosition(), 1);
}

TEST_F(DbComboTest, LockedBoxStillStepsButTakesNoTyping)
{
    useGroups();
    combo->setID(Variant(3));
    // The box is locked, so Home and X change no text, yet Down still steps to row 4 and reports
    // it.
    combo->setLocked(true);
    show();
    box()->setFocus();
    QTest::keyClick(box(), Qt::Key_Home);
    QTest::keyClick(box(), Qt::Key_X);
    EXPECT_EQ(box()->text(), "Gruppe 03");
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_EQ(combo->ListIndex(), 4);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(DbComboTest, PartsAreLaidOutAndColoured)
{
    show();
    EXPECT_EQ(box()->objectName(), "tbx_Text");
    EXPECT_EQ(combo->btn_DropDown()->objectName(), "btn_DropDown");
    EXPECT_EQ(combo->findChild<QLineEdit*>("tbx_Text"), box());
    // At 200x21, the box is 4 pixels narrower and 3 lower than the combo. The button starts 20
    // pixels from the right edge and is 2 pixels lower than the combo. The resize to 150x25 below
    // keeps these offsets.
    EXPECT_EQ(box()->geometry(), QRect(3, 2, 196, 18));
    EXPECT_EQ(combo->btn_DropDown()->geometry(), QRect(180, 1, 21, 19));
    EXPECT_EQ(combo->BackColor(), int(0x8000000F));
    EXPECT_EQ(combo->btn_DropDown()->BackColor(), int(0x8000000F));

    combo->setBackColor(0x00A2CADD);
    EXPECT_EQ(combo->btn_DropDown()->BackColor(), 0x00A2CADD);
    // The colour value holds red in its low byte: DD, CA and A2 give RGB 221, 202, 162. In the
    // same way, 0x00292A33 gives 51, 42, 41.
    EXPECT_EQ(box()->palette().color(QPalette::Base), QColor(221, 202, 162));
    combo->setForeColor(0x00292A33);
    EXPECT_EQ(box()->palette().color(QPalette::Text), QColor(51, 42, 41));

    combo->resize(150, 25);
    EXPECT_EQ(box()->geometry(), QRect(3, 2, 146, 22));
    EXPECT_EQ(combo->btn_DropDown()->geometry(), QRect(130, 1, 21, 23));

    combo->setEnabled(false);
    EXPECT_FALSE(box()->isEnabled());
    EXPECT_FALSE(combo->btn_DropDown()->isEnabled());
    EXPECT_FALSE(combo->Enabled());

    combo->setEnabled(true);
    combo->setFocus();
    // Focusing the combo hands the focus on to its text box.
    EXPECT_EQ(combo->ActiveControl(), box());
}

TEST_F(DbComboTest, PropertiesArePersistedInOrderWithTheirDefaults)
{
    PropertySet fresh;
    combo->InitProperties();
    combo->WriteProperties(fresh);
    // Right after InitProperties every property is at its default, and nothing at its default is
    // written.
    EXPECT_TRUE(fresh.isEmpty()) << fresh.names().join(",").toStdString();

    combo->setBoundText("Salutation");
    combo->setBoundID("SalutationID");
    combo->setSQLSelect("SELECT * FROM tbl_Salutations");
    combo->setSQLOrder("Salutation");
    combo->setDropDownHeight(60);
    combo->setListWidth(210);
    combo->setBackColor(0x00A2CADD);
    combo->setLocked(true);
    QFont font = combo->Font();
    font.setBold(true);
    combo->setFont(font);
    combo->setID(Variant(2));
    combo->setSelStart(0); // no selection, caret at 0: not stored

    PropertySet bag;
    combo->WriteProperties(bag);
    // The test pins the order in which the names are written. The caret at 0 with no selection is
    // not among them.
    EXPECT_EQ(bag.names(), (QStringList{"Locked", "Font", "BackColor", "BoundText", "BoundID", "SQLSelect",
                                        "DropDownHeight", "ID", "Text", "SQLOrder", "ListIndex", "ListWidth"}));

    DbCombo copy(form, "drp_Copy");
    copy.ReadProperties(bag);
    EXPECT_EQ(copy.BoundText(), "Salutation");
    EXPECT_EQ(copy.BoundID(), "SalutationID");
    EXPECT_EQ(copy.GetSQLString(), "SELECT * FROM tbl_Salutations Order by Salutation");
    EXPECT_EQ(copy.DropDownHeight(), 60);
    EXPECT_EQ(copy.ListWidth(), 210);
    EXPECT_EQ(copy.BackColor(), 0x00A2CADD);
    EXPECT_EQ(copy.tbx_Text()->palette().color(QPalette::Base), QColor(221, 202, 162));
    EXPECT_EQ(copy.btn_DropDown()->BackColor(), 0x00A2CADD);
    EXPECT_TRUE(copy.Locked());
    EXPECT_TRUE(copy.Font().bold());
    EXPECT_TRUE(copy.tbx_Text()->font().bold());
    // ID and Text are only stored: no lookup until the host sets one of them.
    EXPECT_EQ(copy.ID().toLong(), 2);
    EXPECT_EQ(copy.Text(), "Herr");
    EXPECT_EQ(copy.ListIndex(), 5); // "Herr" in the order by Salutation
    EXPECT_EQ(copy.tbx_Text()->text(), "");

    // Enabled read from the set: the control itself takes it.
    PropertySet disabled;
    // The value false is written against a default of true, so it differs from the default and is
    // stored.
    disabled.WriteProperty("Enabled", Variant(false), Variant(true));
    copy.ReadProperties(disabled);
    EXPECT_FALSE(copy.Enabled());
    EXPECT_FALSE(copy.isEnabled());
    // The copy had read 0x00A2CADD before. Reading a set without a BackColor entry sets the
    // default again instead of keeping the old value.
    EXPECT_EQ(copy.BackColor(), int(0x8000000F)); // missing entries give the defaults
}

TEST_F(DbComboTest, SettersNotifyTheContainer)
{
    QStringList notified;
    QObject::connect(combo, &DbCombo::propertyChanged, [&](const QString& name) { notified << name; });
    combo->setID(Variant(1));
    combo->setText("x");
    combo->setListWidth(5);
    combo->setBackStyle(0);
    // Each setter reports its own property name, in the order the setters were called.
    EXPECT_EQ(notified, (QStringList{"ID", "Text", "ListWidth", "BackStyle"}));
}

TEST_F(DbComboTest, TheDesignerShowsTheControlsName)
{
    // Outside user mode the box shows the control's name, and going back to user mode clears it.
    combo->setUserMode(false);
    EXPECT_EQ(box()->text(), "drp_Salutation");
    combo->setUserMode(true);
    EXPECT_EQ(box()->text(), "");
}

TEST_F(DbComboTest, MouseEventsAreRelayedFromTheTextBox)
{
    show();
    std::vector<std::tuple<char, int, int, float, float>> events;
    QObject::connect(combo, &DbCombo::MouseDown,
                     [&](int b, int s, float x, float y) { events.emplace_back('d', b, s, x, y); });
    QObject::connect(combo, &DbCombo::MouseUp,
                     [&](int b, int s, float x, float y) { events.emplace_back('u', b, s, x, y); });
    QTest::mouseClick(box(), Qt::LeftButton, Qt::ShiftModifier, QPoint(7, 5));
    ASSERT_EQ(events.size(), 2u);
    // The coordinates are the box's own. Since the box sits at (3, 2) in the combo, the same point
    // in combo coordinates would be (10, 7). The button and the shift state are both reported as
    // 1.
    EXPECT_EQ(events[0], std::make_tuple('d', 1, 1, 7.0f, 5.0f));
    EXPECT_EQ(events[1], std::make_tuple('u', 1, 1, 7.0f, 5.0f));
}

} // namespace
