#pragma once

#include "FakeServices.h"
#include "controls/ImageButton.h"
#include "controls/Pictures.h"
#include "core/Globals.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tbn::test {

// The program folder's pictures, no language file, the settings as loaded from a fresh database (fade
// times, opacity) and scripted message dialogs: an unexpected message fails the test.
class DialogsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetGlobals();
        GlobalState& g = globals();
        g.FormFadeTime = 250;
        g.TabFadeTime = 400;
        g.FormAlpha = 245;
        language() = LanguageState();
        paths::setProgramFolder(QStringLiteral(TBN_PROGRAM_DIR));
        clearPictureCache();
        UnloadPics();
    }
    void TearDown() override
    {
        UnloadSharedForms();
        UnloadPics();
        clearPictureCache();
        paths::setProgramFolder(QString());
        language() = LanguageState();
        resetGlobals();
    }

    // Form lines and texts as the language file gives them.
    static void useLanguageLines(const QStringList& lines)
    {
        language().LanguageFilePath = QStringLiteral("/nowhere/Test.language");
        language().LanguageLines = lines;
    }

    static QImage image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

    FakeMessages messages;
};

// Answers the next modal dialog that shows while the caller's code waits in it: `action` gets the dialog
// and closes it.
class ModalAnswer
{
public:
    explicit ModalAnswer(std::function<void(QDialog*)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            m_timer.stop();
            m_answered = true;
            m_action(dialog);
        });
        m_timer.start();
    }
    bool answered() const { return m_answered; }

private:
    std::function<void(QDialog*)> m_action;
    QTimer m_timer;
    bool m_answered = false;
};

inline ImageButton* button(QWidget* form, const char* name)
{
    return form->findChild<ImageButton*>(QLatin1String(name));
}

inline void click(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
}

// A key as the user presses it: to the control that has the focus inside the form, else to the form.
inline void pressKey(QWidget* form, Qt::Key key)
{
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClick(target, key);
}

} // namespace tbn::test
