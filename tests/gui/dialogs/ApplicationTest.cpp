// The application object: an error of the program's own that leaves an event handler is shown as a failed
// statement and the program goes on.
#include "DialogsFixture.h"

#include "dialogs/Application.h"
#include "platform/Errors.h"

#include <QEvent>
#include <QKeyEvent>

#include <stdexcept>

using namespace tbn;

namespace {

// A window whose key handler fails for the keys A and B and counts the other keys it gets.
class FailingWindow : public QWidget
{
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_A)
            tbn::raise(err::InvalidUseOfNull, QStringLiteral("Unzulässige Verwendung von Null"));
        if (event->key() == Qt::Key_B) throw std::runtime_error("kaputt");
        ++keys;
    }
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) tbn::raise(3021, QStringLiteral("Kein aktueller Datensatz"));
        return QWidget::event(event);
    }
};

using ApplicationTest = test::DialogsFixture;

} // namespace

TEST_F(ApplicationTest, AnErrorLeavingAnEventHandlerIsShownAndTheProgramGoesOn)
{
    ASSERT_TRUE(dynamic_cast<Application*>(QApplication::instance())) << "the tests run on the program's application";
    language().DialogTexts = QStringList(31);
    language().DialogTexts[30] = QStringLiteral("Fehler");
    FailingWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    struct Case
    {
        const char* what;
        std::function<void()> deliver;
        const char* message;
    };
    const Case cases[] = {
        {"a program error in a key handler", [&] { QTest::keyClick(&window, Qt::Key_A); },
         "Unzulässige Verwendung von Null"},
        {"a standard exception", [&] { QTest::keyClick(&window, Qt::Key_B); }, "kaputt"},
        {"a posted event",
         [&] {
             QCoreApplication::postEvent(&window, new QEvent(QEvent::User));
             QCoreApplication::sendPostedEvents(&window, QEvent::User);
         },
         "Kein aktueller Datensatz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.expect(test::FakeMessages::Error);
        c.deliver();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "Fehler");
        EXPECT_EQ(messages.shown()[0].message, QString::fromUtf8(c.message));
        messages.clear();
        // The window still takes the next event.
        const int before = window.keys;
        QTest::keyClick(&window, Qt::Key_C);
        EXPECT_EQ(window.keys, before + 1);
    }
}
