/*
 * Checks the program's MessageDialog by running it modally and answering it from inside the modal
 * loop through ModalAnswer. run builds a dialog with a fixed title and message, captures a Seen
 * snapshot while the dialog is up and ends it with one Action, then returns Result: 6 for OK or
 * Enter, 2 for Cancel, Esc or closing. Later tests send ShowError, ShowInfo and AskQuestion
 * through DialogMessageService. Each of those tests puts the fixture's FakeMessages back before
 * its local service goes out of scope.
 */
#include "dialogs/MessageDialog.h"
#include "DialogsFixture.h"
#include "controls/PictureBox.h"
#include "dialogs/DialogMessageService.h"
#include "platform/Messages.h"

#include <QLabel>

using namespace tbn;
using test::ModalAnswer;

namespace {

// These are the five ways a user can end the dialog, and perform carries each of them out.
enum class Action
{
    ClickOK,
    ClickCancel,
    Enter,
    Esc,
    CloseWindow
};

const char* actionName(Action a)
{
    // The switch covers every enumerator, so the final return only runs for a value outside them.
    switch (a) {
    case Action::ClickOK:
        return "OK";
    case Action::ClickCancel:
        return "Cancel";
    case Action::Enter:
        return "Enter";
    case Action::Esc:
        return "Esc";
    case Action::CloseWindow:
        return "close";
    }
    return "?";
}

void perform(QDialog* dialog, Action action)
{
    switch (action) {
    case Action::ClickOK:
        test::click(test::button(dialog, "btn_OK"));
        break;
    case Action::ClickCancel:
        test::click(test::button(dialog, "btn_Cancel"));
        break;
    case Action::Enter:
        test::pressKey(dialog, Qt::Key_Return);
        break;
    case Action::Esc:
        test::pressKey(dialog, Qt::Key_Escape);
        break;
    // close() sends a close event, the same way the window's close button does.
    case Action::CloseWindow:
        dialog->close();
        break;
    }
}

// What the dialog looked like while it was shown.
struct Seen
{
    bool okVisible = false;
    bool cancelVisible = false;
    QRect ok, cancel;
    QString title, message;
    QImage picture;
    double opacity = 0;
    bool busyPointer = false;
    QWidget* parent = nullptr;
};

Seen look(QDialog* d)
{
    Seen s;
    s.okVisible = test::button(d, "btn_OK")->isVisible();
    s.cancelVisible = test::button(d, "btn_Cancel")->isVisible();
    s.ok = test::button(d, "btn_OK")->geometry();
    s.cancel = test::button(d, "btn_Cancel")->geometry();
    s.title = d->findChild<QLabel*>("lbl_Title")->text();
    s.message = d->findChild<QLabel*>("lbl_Message")->text();
    s.picture = d->findChild<PictureBox*>("pic_Dialog")->Picture().toImage();
    s.opacity = d->windowOpacity();
    // This is true if any override cursor is on the stack at the moment the dialog is seen.
    s.busyPointer = QApplication::overrideCursor() != nullptr;
    s.parent = d->parentWidget();
    return s;
}

class MessageDialogTest : public test::DialogsFixture
{
protected:
    void TearDown() override
    {
        // The stack is popped until it is empty, because a test may push more than one cursor
        // (1004 and 1005). Leftover cursors would otherwise reach the next test.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        DialogsFixture::TearDown();
    }
    // Shows the dialog modally, looks at it, answers it by the action; its Result.
    int run(int type, Action action, Seen* seen = nullptr)
    {
        MessageDialog dialog;
        dialog.setTitle("Kunde löschen");
        dialog.setMessage("Möchten Sie den Kunden „Müller“ wirklich löschen?\r\nSeine Reservationen bleiben.");
        dialog.setDialogType(type);
        // The callback gets the modal dialog while exec is running. answered() reports afterwards
        // whether it ran at all, since a dialog that was never answered would leave exec blocking.
        ModalAnswer answer([&](QDialog* d) {
            EXPECT_EQ(d, &dialog);
            if (seen) *seen = look(d);
            perform(d, action);
        });
        dialog.exec();
        EXPECT_TRUE(answer.answered());
        EXPECT_FALSE(dialog.isVisible());
        // Result is the dialog's own answer code, 6 or 2, which the helper returns in place of
        // exec's return value.
        return dialog.Result();
    }
};

} // namespace

TEST_F(MessageDialogTest, ResultsForEveryButtonAndKey)
{
    const struct
    {
        int type;
        Action action;
        // Information and Error have no Cancel click case, because their Cancel button is hidden
        // (see 989).
        int result;
    } cases[] = {
        {MessageDialog::Question, Action::ClickOK, 6},
        {MessageDialog::Question, Action::Enter, 6},
        {MessageDialog::Question, Action::ClickCancel, 2},
        {MessageDialog::Question, Action::Esc, 2},
        {MessageDialog::Question, Action::CloseWindow, 2},
        {MessageDialog::Information, Action::ClickOK, 6},
        {MessageDialog::Information, Action::Enter, 6},
        {MessageDialog::Information, Action::Esc, 2},
        {MessageDialog::Error, Action::ClickOK, 6},
        {MessageDialog::Error, Action::Enter, 6},
        {MessageDialog::Error, Action::Esc, 2},
        {MessageDialog::Error, Action::CloseWindow, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << actionName(c.action));
        EXPECT_EQ(run(c.type, c.action), c.result);
    }
}

TEST_F(MessageDialogTest, EnterWorksWhereverTheFocusIs)
{
    MessageDialog dialog;
    dialog.setDialogType(MessageDialog::Question);
    // Focus is put on Cancel, yet Return still yields 6, so Enter always means OK.
    ModalAnswer answer([](QDialog* d) {
        test::button(d, "btn_Cancel")->setFocus();
        QTest::keyClick(test::button(d, "btn_Cancel"), Qt::Key_Return);
    });
    dialog.exec();
    EXPECT_EQ(dialog.Result(), 6);
}

TEST_F(MessageDialogTest, LayoutTitleMessageAndPictureByType)
{
    const struct
    {
        int type;
        const char* picture;
        bool twoButtons;
    } cases[] = {{MessageDialog::Information, "Dialog/information", false},
                 {MessageDialog::Error, "Dialog/error", false},
                 {MessageDialog::Question, "Dialog/question", true}};
    Seen question;
    // The question dialog is run first so that its Cancel position is known. The single button of
    // the other types must stand exactly there.
    run(MessageDialog::Question, Action::Esc, &question);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        Seen s;
        run(c.type, Action::ClickOK, &s);
        EXPECT_EQ(s.picture, loadPicture(c.picture).toImage());
        EXPECT_FALSE(s.picture.isNull());
        EXPECT_TRUE(s.okVisible);
        EXPECT_EQ(s.cancelVisible, c.twoButtons);
        if (c.twoButtons) {
            EXPECT_LT(s.ok.right(), s.cancel.left()) << "OK left of Cancel";
            EXPECT_EQ(s.ok.top(), s.cancel.top());
        } else {
            EXPECT_EQ(s.ok.topLeft(), question.cancel.topLeft()) << "the one button stands where Cancel stands";
        }
        EXPECT_EQ(s.title, "KUNDE LÖSCHEN");
        // The CRLF in the message is shown as a single line feed.
        EXPECT_EQ(s.message, "Möchten Sie den Kunden „Müller“ wirklich löschen?\nSeine Reservationen bleiben.");
        // Every type opens at opacity 245 out of 255, about 0.961.
        EXPECT_NEAR(s.opacity, 245 / 255.0, 0.005);
    }
}

TEST_F(MessageDialogTest, ABusyPointerDoesNotStayOverTheDialog)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Two pushes mean a single restore inside the dialog would still leave a busy cursor behind.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Seen s;
    run(MessageDialog::Error, Action::ClickOK, &s);
    EXPECT_FALSE(s.busyPointer);
}

TEST_F(MessageDialogTest, ButtonCaptionsComeFromTheLanguageFile)
{
    useLanguageLines({"frm_Dialog.btn_OK.Caption=Ja, weiter", "frm_Dialog.btn_Cancel.Caption=Nein"});
    MessageDialog dialog;
    dialog.setDialogType(MessageDialog::Question);
    dialog.show();
    EXPECT_EQ(test::button(&dialog, "btn_OK")->Caption(), "Ja, weiter");
    EXPECT_EQ(test::button(&dialog, "btn_Cancel")->Caption(), "Nein");
    // The window caption does not come from either of these lines.
    EXPECT_EQ(dialog.windowTitle(), "Meldung");
    // Without language lines the design captions stand.
    useLanguageLines({});
    MessageDialog plain;
    plain.show();
    EXPECT_EQ(test::button(&plain, "btn_OK")->Caption(), "OK");
    EXPECT_EQ(test::button(&plain, "btn_Cancel")->Caption(), "Abbrechen");
}

TEST_F(MessageDialogTest, TheWindowMovesByItsTitle)
{
    MessageDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const char* handle : {"lbl_Title", "img_Title"}) {
        SCOPED_TRACE(handle);
        QWidget* title = dialog.findChild<QWidget*>(handle);
        const QPoint start = dialog.pos();
        QTest::mousePress(title, Qt::LeftButton, {}, QPoint(20, 10));
        // The move is built by hand so that it carries the held left button. The drag from (20,
        // 10) to (60, 40) has to shift the dialog by (40, 30).
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 40), title->mapToGlobal(QPointF(60, 40)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(title, &move);
        QTest::mouseRelease(title, Qt::LeftButton, {}, QPoint(60, 40));
        EXPECT_EQ(dialog.pos(), start + QPoint(40, 30));
    }
}

// The program's message service shows the dialog for ShowError, ShowInfo and AskQuestion.
TEST_F(MessageDialogTest, TheServiceShowsTheProgramsDialog)
{
    DialogMessageService service;
    // From here on the message calls go to the real dialog service rather than the fixture's fake.
    Services::instance().setMessages(&service);
    QWidget owner;
    owner.setObjectName("frm_Main");

    Seen s;
    ModalAnswer error([&](QDialog* d) {
        s = look(d);
        EXPECT_EQ(d->objectName(), "frm_Dialog");
        perform(d, Action::Enter);
    });
    ShowError("Fehler", "Die Datei ist beschädigt.", &owner);
    EXPECT_TRUE(error.answered());
    EXPECT_EQ(s.title, "FEHLER");
    EXPECT_EQ(s.picture, loadPicture("Dialog/error").toImage());
    EXPECT_EQ(s.parent, nullptr) << "errors and notices have no owner window";

    ModalAnswer info([&](QDialog* d) {
        s = look(d);
        perform(d, Action::Esc);
    });
    ShowInfo("Hinweis", "Gespeichert.", &owner);
    EXPECT_TRUE(info.answered());
    EXPECT_EQ(s.picture, loadPicture("Dialog/information").toImage());
    EXPECT_FALSE(s.cancelVisible);

    const struct
    {
        Action action;
        int result;
    } questions[] = {{Action::ClickOK, 6}, {Action::Enter, 6}, {Action::ClickCancel, 2}, {Action::Esc, 2}};
    for (const auto& q : questions) {
        SCOPED_TRACE(actionName(q.action));
        ModalAnswer answer([&](QDialog* d) {
            s = look(d);
            perform(d, q.action);
        });
        EXPECT_EQ(AskQuestion("Beenden", "Möchten Sie tablinor wirklich beenden?", &owner), q.result);
        EXPECT_EQ(s.parent, &owner) << "a question stands over its owner";
    }
    // Skipped: no dialog, the default result.
    EXPECT_EQ(AskQuestion("Beenden", "?", &owner, true), 7);
    EXPECT_EQ(AskQuestion("Beenden", "?", &owner, true, 6), 6);

    // The fixture's fake is put back before the local service is destroyed when the test returns.
    Services::instance().setMessages(&messages);
}

// A form line of the language file that the dialog cannot apply is reported, once, in the plain box; it
// does not open message dialogs without end.
TEST_F(MessageDialogTest, AFailingFormLineOfTheDialogItselfDoesNotRecurse)
{
    // Preparing the dialog will report this line, because frm_Dialog has no btn_Gone.
    useLanguageLines({"frm_Dialog.btn_Gone.Caption=Weg"});
    DialogMessageService service;
    Services::instance().setMessages(&service);
    int boxes = 0;
    int dialogs = 0;
    QTimer answerer;
    // A zero interval runs the answerer on every pass of whatever modal loop is running, including
    // loops nested inside one another.
    answerer.setInterval(0);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Ticks that come before a modal window is visible are ignored.
        if (!modal || !modal->isVisible()) return;
        if (modal->objectName() == "frm_Dialog") {
            ++dialogs;
            perform(static_cast<QDialog*>(modal), Action::ClickOK);
        } else if (auto* d = qobject_cast<QDialog*>(modal)) {
            ++boxes;
            d->accept();
        }
    });
    answerer.start();
    ShowInfo("Hinweis", "Gespeichert.");
    answerer.stop();
    // One dialog and one box show that the report did not open a further message dialog.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(boxes, 1);
    Services::instance().setMessages(&messages);
}
