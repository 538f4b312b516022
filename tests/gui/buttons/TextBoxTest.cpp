/*
 * Tests the text box control in its single-line and multi-line forms. MaxLength limits typing,
 * pasting, dropping and input method commits, but text set by code is never cut. A line break is
 * stored as CRLF and counts as two characters. The tests also cover AutoSelOnFocus, Tab movement,
 * and the order of the textChanged, keyPress and lostFocus signals. Further checks cover drawing
 * colours and property copying into loaded elements. Each test creates boxes with makeBox, shows
 * the form, then feeds keyboard, mouse, clipboard or event input to the inner widget returned by
 * editor().
 */
#include "controls/TextBox.h"
#include "ControlsFixture.h"
#include "controls/ControlArray.h"
#include "controls/ImageButton.h"
#include "platform/gui/OleColor.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>

using namespace tbn;

namespace {

class TextBoxTest : public test::ControlsFixture
{
protected:
    // Stacks each box 40 pixels below the others by counting the TextBox children of the form. The
    // count already includes the new box, so the first one sits at y 60. A maxLength of 0 means no
    // limit, as the paste test shows.
    TextBox* makeBox(const QString& name, int maxLength = 0, bool multiLine = false)
    {
        auto* b = new TextBox(form);
        b->setObjectName(name);
        b->setMaxLength(maxLength);
        b->setMultiLine(multiLine);
        b->setGeometry(20, 20 + 40 * form->findChildren<TextBox*>().size(), 220, multiLine ? 80 : 26);
        b->show();
        return b;
    }

    // Types into the field as the user does; umlauts through key events with their text.
    static void type(TextBox* box, const QString& text)
    {
        for (const QChar c : text) {
            if (c == QLatin1Char('\n')) {
                // A newline becomes a Return key, so the editor inserts the line break as a user's
                // key would.
                QTest::keyClick(box->editor(), Qt::Key_Return);
            } else if (c.unicode() < 128) {
                QTest::keyClicks(box->editor(), QString(c));
            } else {
                // A character outside ASCII is sent as a key event whose text is the character
                // itself, with its upper-case code point as the key. This way the editor inserts
                // exactly that character.
                QTest::sendKeyEvent(QTest::Click, box->editor(), Qt::Key(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
            }
        }
    }
    static void backspace(TextBox* box) { QTest::keyClick(box->editor(), Qt::Key_Backspace); }
    static void paste(TextBox* box) { QTest::keyClick(box->editor(), Qt::Key_V, Qt::ControlModifier); }
    // Ctrl+End reaches the end of the text in both the single-line and the multi-line editor.
    static void moveToEnd(TextBox* box) { QTest::keyClick(box->editor(), Qt::Key_End, Qt::ControlModifier); }
};

TEST_F(TextBoxTest, TheLengthLimitAppliesToTypingButNeverCutsTextSetByCode)
{
    for (const bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "multi-line" : "single-line");
        auto* box = makeBox(multiLine ? "tbx_Comments" : "tbx_Password", 5, multiLine);
        show();
        box->setFocus();
        // With a limit of 5, only abcde of the seven typed characters enter.
        type(box, "abcdefg");
        EXPECT_EQ(box->Text(), "abcde");

        const QString fromData = "Fensterplatz, bitte ruhig";
        // setText and setProperty store 25 and 26 characters, well past the limit of 5.
        box->setText(fromData);
        EXPECT_EQ(box->Text(), fromData);
        EXPECT_TRUE(box->setProperty("Text", fromData + "!"));
        EXPECT_EQ(box->Text(), fromData + "!");
        moveToEnd(box);
        // The text is already over the limit, so typing adds nothing.
        type(box, "xy");
        EXPECT_EQ(box->Text(), fromData + "!");
        // The user can shorten it, but it does not grow again.
        backspace(box);
        EXPECT_EQ(box->Text(), fromData);
        // At 25 characters, still over 5, the z is refused.
        type(box, "z");
        EXPECT_EQ(box->Text(), fromData);
        // Ctrl+A selects everything, so the typed text replaces it. The three characters of Tür
        // fit the limit.
        QTest::keyClick(box->editor(), Qt::Key_A, Qt::ControlModifier);
        type(box, "Tür");
        EXPECT_EQ(box->Text(), "Tür");
        // The box is deleted so the next pass's box is the only TextBox on the form.
        delete box;
    }
}

TEST_F(TextBoxTest, AMultiLineBoxCountsALineBreakAsTwoCharacters)
{
    auto* box = makeBox("tbx_Address", 8, true);
    show();
    box->setFocus();
    // Typing ab, Return, cd uses 6 of the 8 places: 2 for ab, 2 for the break, 2 for cd.
    type(box, "ab\ncd");
    EXPECT_EQ(box->Text(), "ab\r\ncd");
    // The e brings the count to 7. The line break would need 2 more, making 9, so it is refused.
    type(box, "e\n");
    EXPECT_EQ(box->Text(), "ab\r\ncde");
    // The f makes 8. The g would be the ninth and is refused.
    type(box, "fg");
    EXPECT_EQ(box->Text(), "ab\r\ncdef");

    // Code may give a bare \n. It is stored as \r\n, which makes three lines in the document.
    box->setText("Hauptstraße 1\r\n8000 Zürich\nSchweiz");
    EXPECT_EQ(box->Text(), "Hauptstraße 1\r\n8000 Zürich\r\nSchweiz");
    EXPECT_EQ(box->plainTextEdit()->document()->blockCount(), 3);
}

TEST_F(TextBoxTest, PastingTakesOnlyWhatFitsAndOneLineInASingleLineBox)
{
    auto* single = makeBox("tbx_Search", 6);
    auto* multi = makeBox("tbx_Comments", 6, true);
    show();
    QGuiApplication::clipboard()->setText("Müller\nMeier");
    single->setFocus();
    type(single, "A");
    paste(single);
    // Only the first clipboard line is taken, cut to what fits: A plus Mülle makes 6.
    EXPECT_EQ(single->Text(), "AMülle");

    multi->setFocus();
    QGuiApplication::clipboard()->setText("ab\ncdefg");
    // ab, a line break and cd make 2 + 2 + 2 = 6. The rest is dropped.
    paste(multi);
    EXPECT_EQ(multi->Text(), "ab\r\ncd");
    // The box is full, so a second paste adds nothing.
    paste(multi);
    EXPECT_EQ(multi->Text(), "ab\r\ncd");

    // Without a limit everything is pasted.
    single->setMaxLength(0);
    single->setText("");
    QGuiApplication::clipboard()->setText("Müller-Lüdenscheidt");
    paste(single);
    EXPECT_EQ(single->Text(), "Müller-Lüdenscheidt");
}

TEST_F(TextBoxTest, TextThatDoesNotFitIsCutAtWholeCharacters)
{
    // A character outside the basic plane takes two places of the limit and is taken whole or not at all.
    enum Way { Paste, Drop, InputMethod };
    // The limit is 10 in every case, and the emoji takes 2. For 123456789 plus the emoji, 9 + 2 =
    // 11, so the emoji is dropped and 9 stay. For 12345678 plus the emoji, 8 + 2 = 10 fits, and
    // the x is dropped. For 1234567, a break and the emoji, 7 + 2 = 9, and the emoji would make
    // 11. For 1234567 and two emojis, only the first fits.
    const struct
    {
        Way way;
        bool multiLine;
        const char* given;
        const char* stored;
    } cases[] = {
        {Paste, false, "123456789😀", "123456789"},
        {Paste, false, "12345678😀x", "12345678😀"},
        {Paste, true, "123456789😀", "123456789"},
        {Paste, true, "1234567\n😀", "1234567\r\n"},
        {Drop, true, "123456789😀", "123456789"},
        {Drop, true, "1234567😀😀", "1234567😀"},
        {InputMethod, true, "123456789😀", "123456789"},
        {InputMethod, true, "12345678😀x", "12345678😀"},
    };
    for (const auto& c : cases) {
        const QString given = QString::fromUtf8(c.given);
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QStringList{"paste", "drop", "input method"}[c.way],
                              c.multiLine ? "multi-line" : "single-line", given)
                         .toStdString());
        auto* box = makeBox(c.multiLine ? "tbx_Comments" : "tbx_LastName", 10, c.multiLine);
        show();
        box->setFocus();
        switch (c.way) {
        case Paste:
            QGuiApplication::clipboard()->setText(given);
            paste(box);
            break;
        case Drop: {
            QMimeData data;
            data.setText(given);
            // The drag events go to the viewport of the plain text editor, so the Drop cases use
            // only multi-line boxes. Enter and move are sent before the drop, as a real drag
            // delivers them.
            QWidget* target = box->plainTextEdit()->viewport();
            const QPoint at(5, 5);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            break;
        }
        case InputMethod: {
            // A commit string inserts its text at once, as an input method does when it finishes
            // composing.
            QInputMethodEvent commit;
            commit.setCommitString(given);
            QApplication::sendEvent(box->editor(), &commit);
            break;
        }
        }
        EXPECT_EQ(box->Text(), QString::fromUtf8(c.stored));
        delete box;
    }
}

TEST_F(TextBoxTest, AutoSelOnFocusSelectsTheWholeTextHoweverTheFieldGetsTheFocus)
{
    auto* name = makeBox("tbx_VenueText");
    auto* other = makeBox("tbx_Other");
    name->setText("Wintergarten");
    other->setText("Terrasse");
    name->setAutoSelOnFocus(true);
    show();

    other->setFocus();
    name->setFocus(); // by code, after a failed check
    EXPECT_TRUE(name->editorHasFocus());
    // The focus given by code selects the whole 12-character text.
    EXPECT_EQ(name->SelText(), "Wintergarten");

    other->setFocus();
    QTest::keyClick(other->editor(), Qt::Key_Tab); // by the keyboard
    ASSERT_TRUE(name->editorHasFocus());
    EXPECT_EQ(name->SelLength(), 12);

    other->setFocus();
    // The focusing click must not leave the cursor at the click point. The selection still runs
    // from 0 to 12.
    QTest::mouseClick(name->editor(), Qt::LeftButton, {}, QPoint(30, 8)); // by the mouse
    ASSERT_TRUE(name->editorHasFocus());
    EXPECT_EQ(name->SelStart(), 0);
    EXPECT_EQ(name->SelLength(), 12);
    // A second click in the field places the cursor.
    QTest::mouseClick(name->editor(), Qt::LeftButton, {}, QPoint(30, 8));
    EXPECT_EQ(name->SelLength(), 0);

    // Without the setting, a click places the cursor only.
    QTest::mouseClick(other->editor(), Qt::LeftButton, {}, QPoint(30, 8));
    ASSERT_TRUE(other->editorHasFocus());
    EXPECT_EQ(other->SelLength(), 0);
}

TEST_F(TextBoxTest, TabAndBacktabMoveFieldByField)
{
    auto* a = makeBox("tbx_LastName");
    auto* b = makeBox("tbx_Comments", 0, true);
    auto* c = makeBox("tbx_City");
    show();
    a->setFocus();
    QTest::keyClick(a->editor(), Qt::Key_Tab);
    EXPECT_TRUE(b->editorHasFocus());
    // The multi-line box passes Tab on to the next field instead of inserting it.
    QTest::keyClick(b->editor(), Qt::Key_Tab); // a multi-line box passes Tab on too
    EXPECT_TRUE(c->editorHasFocus());
    QTest::keyClick(c->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(b->editorHasFocus());
    QTest::keyClick(b->editor(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(a->editorHasFocus());
    // Tab and Backtab were passed on, never inserted, so the multi-line box stays empty.
    EXPECT_EQ(b->Text(), "");
}

TEST_F(TextBoxTest, RaisesTextChangedForTheUserAndForCode)
{
    auto* box = makeBox("tbx_GroupName", 50);
    show();
    QSignalSpy changes(box, &TextBox::textChanged);
    box->setFocus();
    type(box, "Café");
    // One change is counted per typed character, four for Café.
    EXPECT_EQ(changes.count(), 4);
    box->setText("Stammgäste");
    EXPECT_EQ(changes.count(), 5);
    // The same text again raises no event.
    box->setText("Stammgäste");
    EXPECT_EQ(changes.count(), 5);
    // Clearing the text counts as a change.
    box->setText("");
    EXPECT_EQ(changes.count(), 6);
}

TEST_F(TextBoxTest, KeyPressReportsTheCharacterAndCanDropOrChangeIt)
{
    auto* box = makeBox("tbx_ClosedDate", 10);
    show();
    box->setFocus();
    std::vector<int> codes;
    // keyPress passes the character code by reference. A handler may set it to 0 to drop the
    // character or to another code to replace it.
    QObject::connect(box, &TextBox::keyPress, [&](int& keyAscii) {
        codes.push_back(keyAscii);
        if (keyAscii == 'x') keyAscii = 0;   // dropped
        if (keyAscii == 'q') keyAscii = 'Q'; // changed
    });
    type(box, "1x.q");
    type(box, QString::fromUtf8("ä"));
    QTest::keyClick(box->editor(), Qt::Key_Return);
    QTest::keyClick(box->editor(), Qt::Key_Enter);
    QTest::keyClick(box->editor(), Qt::Key_Escape);
    backspace(box);
    QTest::keyClick(box->editor(), Qt::Key_Left); // no character: no event
    // ä reports 228, its code point. Return and Enter both report 13, Escape 27 and Backspace 8.
    EXPECT_EQ(codes, std::vector<int>({'1', 'x', '.', 'q', 228, 13, 13, 27, 8}));
    // Return, Enter and Escape add nothing to the single-line box. Backspace removes the ä from
    // 1.Qä.
    EXPECT_EQ(box->Text(), "1.Q");
}

TEST_F(TextBoxTest, LeavingTheFieldForAButtonIsReportedBeforeTheButtonsClick)
{
    auto* box = makeBox("tbx_Time1");
    auto* ok = new ImageButton(form);
    ok->setObjectName("btn_OK");
    ok->setGeometry(260, 20, 100, 32);
    show();
    QStringList order;
    QObject::connect(box, &TextBox::lostFocus, [&] { order << "lostFocus " + box->Text(); });
    QObject::connect(ok, &ImageButton::clicked, [&] { order << "click"; });
    box->setFocus();
    type(box, "9");
    // The click takes the focus from the field. lostFocus must run first and already see the typed
    // 9.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(order, QStringList({"lostFocus 9", "click"}));
}

// A form closed with the focus in a field must not run the field's handlers on a box half torn down.
TEST_F(TextBoxTest, ABoxDestroyedWhileItsFieldHasTheFocusReportsNothing)
{
    for (const bool multiLine : {false, true}) {
        SCOPED_TRACE(multiLine ? "multi-line" : "single-line");
        auto* box = makeBox("tbx_Persons", 3, multiLine);
        show();
        box->setFocus();
        type(box, "12");
        ASSERT_TRUE(box->editorHasFocus());
        int lost = 0;
        QObject::connect(box, &TextBox::lostFocus, [&] { ++lost; });
        // Deleting the box while its editor holds the focus must not emit lostFocus.
        delete box;
        EXPECT_EQ(lost, 0);
    }
}

TEST_F(TextBoxTest, DrawsItsFieldInTheBackColourAndTheFocusColourWhileFocused)
{
    auto* box = makeBox("tbx_LastName");
    auto* other = makeBox("tbx_FirstName");
    show();
    other->setFocus();
    const QPoint inside(2, box->height() / 2);
    // The colours are in OLE order, red in the low byte. 0xA2CADD reads as 221, 202, 162, the fill
    // checked below. The border 0x90B7C9 gives 201, 183, 144, and the focus colour 0xCBE4F0 gives
    // 240, 228, 203.
    EXPECT_EQ(box->BackColor(), 0xA2CADDu);
    EXPECT_EQ(box->BorderColor(), 0x90B7C9u);
    EXPECT_EQ(box->BackColorOnFocus(), 0xCBE4F0u);
    EXPECT_EQ(box->ForeColor(), 0x292A33u);
    EXPECT_EQ(QColor(image(box).pixel(inside)), QColor(221, 202, 162));
    // x 0 is on the border.
    EXPECT_EQ(QColor(image(box).pixel(0, box->height() / 2)), QColor(201, 183, 144));
    box->setFocus();
    EXPECT_EQ(QColor(image(box).pixel(inside)), QColor(240, 228, 203));
    other->setFocus();
    EXPECT_EQ(QColor(image(box).pixel(inside)), QColor(221, 202, 162));
    // A back colour set while unfocused is drawn at once.
    box->setBackColor(oleRgb(1, 2, 3));
    EXPECT_EQ(QColor(image(box).pixel(inside)), QColor(1, 2, 3));
}

TEST_F(TextBoxTest, PasswordScrollBarsAndAvailabilitySettings)
{
    auto* password = makeBox("tbx_Password", 20);
    password->setPasswordChar("l");
    auto* comments = makeBox("tbx_Comments", 255, true);
    show();
    password->setFocus();
    type(password, "Geheim");
    EXPECT_EQ(password->Text(), "Geheim");
    // Text returns the typed value, while the line edit shows only mask characters.
    EXPECT_EQ(password->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_NE(password->lineEdit()->displayText(), "Geheim");

    // 2 gives a vertical bar as needed and wraps at the widget width. 3 turns wrapping off.
    comments->setScrollBars(2);
    EXPECT_EQ(comments->plainTextEdit()->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(comments->plainTextEdit()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(comments->plainTextEdit()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    comments->setScrollBars(3);
    EXPECT_EQ(comments->plainTextEdit()->lineWrapMode(), QPlainTextEdit::NoWrap);

    // Enabled is the switch that makes a field available for input.
    password->setEnabled(false);
    // While disabled, typing is ignored.
    type(password, "x");
    EXPECT_EQ(password->Text(), "Geheim");
    password->setEnabled(true);
    // After enabling, the focus is given again and the cursor moved to the end, so the ! is
    // appended.
    password->setFocus();
    moveToEnd(password);
    type(password, "!");
    EXPECT_EQ(password->Text(), "Geheim!");

    // A box switched to multi-line keeps its text and limit.
    password->setPasswordChar("");
    // The text and the limit of 20 carry over to the multi-line editor.
    password->setMultiLine(true);
    EXPECT_EQ(password->Text(), "Geheim!");
    EXPECT_EQ(password->MaxLength(), 20);
}

TEST_F(TextBoxTest, PropertiesByNameAndLoadedElements)
{
    auto* box = makeBox("tbx_Time1", 5);
    // The template gets index 0, and the element loaded from it gets index 2.
    setControlIndex(box, 0);
    EXPECT_TRUE(box->setProperty("Text", "08:00"));
    EXPECT_TRUE(box->setProperty("Tag", "Time1"));
    EXPECT_TRUE(box->setProperty("ToolTipText", "Öffnungszeit"));
    box->setAutoSelOnFocus(true);
    // Element 2 takes the template's object name, text, Tag, limit, AutoSelOnFocus and tool tip.
    auto* two = loadElement(box, 2);
    EXPECT_EQ(two->objectName(), "tbx_Time1");
    EXPECT_EQ(two->Text(), "08:00");
    EXPECT_EQ(two->Tag(), "Time1");
    EXPECT_EQ(two->MaxLength(), 5);
    EXPECT_TRUE(two->AutoSelOnFocus());
    EXPECT_EQ(two->toolTip(), "Öffnungszeit");
}

} // namespace
