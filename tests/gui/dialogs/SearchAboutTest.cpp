/*
 * Tests the search prompt, the about box and the shared dialog frame by showing each one modally.
 * A ModalAnswer callback receives the shown dialog, types into it and closes it with a button, a
 * key or reject(). The checks after exec() cover the result code and the entered text: 6 after OK
 * or Enter, 2 after Cancel, Esc or a window close. Other tests check layout, upper-case titles,
 * and the reset that each new showing performs.
 */
#include "DialogsFixture.h"
#include "controls/PictureBox.h"
#include "controls/TextBox.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/MessageDialog.h"
#include "dialogs/SearchDialog.h"

#include <QLabel>
#include <QLineEdit>

using namespace tbn;
using test::ModalAnswer;

namespace {

class SearchTest : public test::DialogsFixture
{
protected:
    // Shows the prompt modally, types into its field and closes it with `close`.
    void run(SearchDialog& search, const std::function<void(TextBox*)>& type,
             const std::function<void(QDialog*)>& close)
    {
        // The callback works the dialog while exec() below is still blocked, so it must close the
        // dialog or exec() never returns.
        ModalAnswer answer([&](QDialog* d) {
            auto* field = d->findChild<TextBox*>("tbx_Search");
            ASSERT_TRUE(field);
            EXPECT_EQ(field->Text(), "") << "the field starts empty";
            // The editor inside the TextBox has the focus, not the TextBox itself, so key clicks
            // reach the text without a prior click.
            EXPECT_EQ(d->focusWidget(), field->editor()) << "the user types at once";
            type(field);
            close(d);
        });
        search.exec();
        // Proves that the callback actually ran; an unanswered prompt would leave every check
        // below meaningless.
        EXPECT_TRUE(answer.answered());
    }
    // Sends the letter as the key event's text with no key code, so the field receives the
    // character itself rather than a key to translate.
    static void typeUmlaut(TextBox* field, const QString& letter)
    {
        QTest::sendKeyEvent(QTest::Click, field->lineEdit(), Qt::Key_unknown, letter, Qt::NoModifier);
    }
};

class AboutTest : public test::DialogsFixture
{
};

} // namespace

TEST_F(SearchTest, OkAndEnterGiveTheTextExactlyAsTyped)
{
    for (const char* how : {"OK", "Enter"}) {
        SCOPED_TRACE(how);
        SearchDialog search;
        search.setTitle("Kunden suchen");
        search.setMessage("Bitte geben Sie einen oder mehrere Suchbegriffe ein.");
        // The preset text never reaches the field, so typing starts in an empty field.
        search.setSearchString("vorher");
        run(
            search,
            [](TextBox* field) {
                QTest::keyClicks(field->lineEdit(), " M");
                typeUmlaut(field, "ü");
                QTest::keyClicks(field->lineEdit(), "ller Bern ");
            },
            [how](QDialog* d) {
                if (QByteArray(how) == "OK")
                    test::click(test::button(d, "btn_OK"));
                else
                    test::pressKey(d, Qt::Key_Return);
            });
        EXPECT_EQ(search.Result(), 6);
        // " M" + "ü" + "ller Bern " gives " Müller Bern ", with the leading and trailing spaces
        // kept rather than trimmed.
        EXPECT_EQ(search.SearchString(), " Müller Bern ");
    }
}

TEST_F(SearchTest, CancelAndEscGiveTwoAndAnEmptySearchString)
{
    for (const char* how : {"Cancel", "Esc"}) {
        SCOPED_TRACE(how);
        SearchDialog search;
        search.setSearchString("vorher");
        run(
            search, [](TextBox* field) { QTest::keyClicks(field->lineEdit(), "Meier"); },
            [how](QDialog* d) {
                if (QByteArray(how) == "Cancel")
                    test::click(test::button(d, "btn_Cancel"));
                else
                    test::pressKey(d, Qt::Key_Escape);
            });
        EXPECT_EQ(search.Result(), 2);
        // On cancel both the preset "vorher" and the typed "Meier" are dropped.
        EXPECT_EQ(search.SearchString(), "");
    }
}

TEST_F(SearchTest, AnEmptyFieldConfirmedGivesSixAndAnEmptyText)
{
    SearchDialog search;
    run(
        search, [](TextBox*) {}, [](QDialog* d) { test::click(test::button(d, "btn_OK")); });
    EXPECT_EQ(search.Result(), 6);
    EXPECT_EQ(search.SearchString(), "");
}

TEST_F(SearchTest, NoMoreThanFiftyCharactersCanBeTyped)
{
    SearchDialog search;
    // "0123456789" repeated 6 times gives 60 characters; the field's limit of 50 keeps the first
    // five repeats.
    const QString sixty = QString("0123456789").repeated(6);
    run(
        search, [&](TextBox* field) { QTest::keyClicks(field->lineEdit(), sixty); },
        [](QDialog* d) { test::pressKey(d, Qt::Key_Return); });
    EXPECT_EQ(search.SearchString(), sixty.left(50));
}

TEST_F(SearchTest, TitleInUpperCaseAndTheFieldIsEmptyAtEveryShowing)
{
    SearchDialog search;
    search.setTitle("Reservationen suchen");
    search.setMessage("Suchbegriff:");
    search.setSearchString("alt");
    search.setDialogType(2);
    search.show();
    EXPECT_EQ(search.findChild<QLabel*>("lbl_Title")->text(), "RESERVATIONEN SUCHEN");
    EXPECT_EQ(search.findChild<QLabel*>("lbl_Message")->text(), "Suchbegriff:");
    // The preset "alt" is not shown, matching the empty field that run() expects.
    EXPECT_EQ(search.findChild<TextBox*>("tbx_Search")->Text(), "");
    EXPECT_EQ(search.findChild<TextBox*>("tbx_Search")->MaxLength(), 50);
    // Before any answer, the result already reads 2, the same as a cancel.
    EXPECT_EQ(search.Result(), 2);
    EXPECT_EQ(search.DialogType(), 2);
    // 245 / 255 is about 0.961; the tolerance of 0.005 allows for rounding of the window opacity.
    EXPECT_NEAR(search.windowOpacity(), 245 / 255.0, 0.005);
    // The field lies below the message and above the buttons.
    const QRect field = search.findChild<TextBox*>("tbx_Search")->geometry();
    EXPECT_GT(field.top(), search.findChild<QLabel*>("lbl_Message")->geometry().bottom());
    EXPECT_LT(field.bottom(), test::button(&search, "btn_OK")->geometry().top());
}

TEST_F(AboutTest, OneButtonAndOnlyEscOrOkCloseIt)
{
    {
        AboutDialog about;
        about.setTitle("Über tablinor");
        about.setMessage("tablinor\r\nVersion 1.1");
        QRect ok, cancelPlace;
        bool cancelVisible = true;
        bool stillOpenAfterEnter = false;
        ModalAnswer answer([&](QDialog* d) {
            ok = test::button(d, "btn_OK")->geometry();
            cancelVisible = test::button(d, "btn_Cancel")->isVisible();
            cancelPlace = test::button(d, "btn_Cancel")->geometry();
            // Both Return and Enter are tried, and the dialog must still be visible afterwards;
            // only Escape below closes it, giving 2.
            test::pressKey(d, Qt::Key_Return);
            test::pressKey(d, Qt::Key_Enter);
            stillOpenAfterEnter = d->isVisible();
            test::pressKey(d, Qt::Key_Escape);
        });
        about.exec();
        EXPECT_TRUE(stillOpenAfterEnter) << "Enter does nothing in the about box";
        EXPECT_EQ(about.Result(), 2);
        EXPECT_FALSE(cancelVisible);
        // With Cancel hidden, OK takes the place that Cancel had.
        EXPECT_EQ(ok.topLeft(), cancelPlace.topLeft());
        EXPECT_EQ(about.findChild<QLabel*>("lbl_Title")->text(), "ÜBER TABLINOR");
        EXPECT_EQ(about.findChild<PictureBox*>("pic_Dialog")->Picture().toImage(),
                  loadPicture("Dialog/information").toImage());
    }
    AboutDialog about;
    ModalAnswer answer([](QDialog* d) { test::click(test::button(d, "btn_OK")); });
    about.exec();
    EXPECT_EQ(about.Result(), 6);

    QWidget owner;
    QWidget* parentSeen = nullptr;
    ModalAnswer shown([&](QDialog* d) {
        parentSeen = d->parentWidget();
        EXPECT_EQ(d->findChild<QLabel*>("lbl_Message")->text(), "Zeile 1\nZeile 2");
        test::pressKey(d, Qt::Key_Escape);
    });
    // The \r\n in the message must appear in the label as a single \n, and the owner passed in
    // becomes the dialog's parent.
    ShowAbout("Info", "Zeile 1\r\nZeile 2", &owner);
    EXPECT_TRUE(shown.answered());
    EXPECT_EQ(parentSeen, &owner);
}

// Each showing loads the form anew: an answer of an earlier showing never comes back, whether the next
// one is answered or the window is closed by the window system.
TEST_F(SearchTest, EveryShowingStartsWithResultTwoAndAnEmptyField)
{
    SearchDialog search;
    search.setTitle("Kunden suchen");
    run(
        search, [](TextBox* field) { QTest::keyClicks(field->lineEdit(), "Meier"); },
        [](QDialog* d) { test::click(test::button(d, "btn_OK")); });
    ASSERT_EQ(search.Result(), 6);
    ASSERT_EQ(search.SearchString(), "Meier");

    search.setTitle("Reservationen suchen");
    int resultWhenShown = -1;
    // The second showing reads Result() from inside the callback, which proves that the earlier 6
    // was cleared before the dialog appeared.
    run(
        search, [&](TextBox*) { resultWhenShown = search.Result(); }, [](QDialog* d) { d->reject(); });
    EXPECT_EQ(resultWhenShown, 2);
    EXPECT_EQ(search.Result(), 2) << "closed by the window: cancelled, not the last answer";
    EXPECT_EQ(search.findChild<QLabel*>("lbl_Title")->text(), "RESERVATIONEN SUCHEN");
}

namespace {
class DialogFrameTest : public test::DialogsFixture
{
};
} // namespace

TEST_F(DialogFrameTest, EveryShowingStartsWithResultTwoFromTheDesignPlaces)
{
    // A question after an information on the same message dialog gets its Cancel button back.
    MessageDialog message;
    message.setDialogType(MessageDialog::Information);
    AboutDialog about;
    // Both dialogs run the same two showings, first answered with OK and then closed by reject().
    for (DialogFrame* dialog : {static_cast<DialogFrame*>(&message), static_cast<DialogFrame*>(&about)}) {
        SCOPED_TRACE(dialog->objectName().toStdString());
        ModalAnswer ok([](QDialog* d) { test::click(test::button(d, "btn_OK")); });
        dialog->exec();
        ASSERT_EQ(dialog->Result(), 6);
        const QRect okPlace = test::button(dialog, "btn_OK")->geometry();
        // This is set on the message dialog in both passes; during the about pass it has no effect
        // on the dialog being shown.
        message.setDialogType(MessageDialog::Question);
        int resultWhenShown = -1;
        bool cancelVisible = false;
        QRect okPlaceAgain;
        ModalAnswer closed([&](QDialog* d) {
            resultWhenShown = dialog->Result();
            cancelVisible = test::button(d, "btn_Cancel")->isVisible();
            okPlaceAgain = test::button(d, "btn_OK")->geometry();
            d->reject();
        });
        dialog->exec();
        EXPECT_TRUE(closed.answered());
        EXPECT_EQ(resultWhenShown, 2);
        EXPECT_EQ(dialog->Result(), 2);
        if (dialog == &message) {
            EXPECT_TRUE(cancelVisible);
            // With Cancel shown again, OK moves left of where it sat in the information layout.
            EXPECT_LT(okPlaceAgain.x(), okPlace.x());
        } else {
            EXPECT_FALSE(cancelVisible);
            // The about box keeps its single OK button in the same place on every showing.
            EXPECT_EQ(okPlaceAgain, okPlace);
        }
    }
}
