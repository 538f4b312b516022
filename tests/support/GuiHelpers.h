#pragma once
// Helpers of the widget tests: answering the modal dialog a call waits in, clicks and keys as the user gives
// them. Header only; the widget tests get it through tbn_testsupport_gui.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tbn::test {

// Answers the next modal dialog that shows while the caller's code waits in it: `action` gets the dialog
// and closes it. The dialog's title (its "lbl_Title", if it has one) is kept.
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
            m_title = dialog->findChild<QLabel*>(QStringLiteral("lbl_Title"))
                          ? dialog->findChild<QLabel*>(QStringLiteral("lbl_Title"))->text()
                          : QString();
            m_action(dialog);
        });
        m_timer.start();
    }
    bool answered() const { return m_answered; }
    QString title() const { return m_title; }

private:
    std::function<void(QDialog*)> m_action;
    QTimer m_timer;
    bool m_answered = false;
    QString m_title;
};

// A left click 5 pixels in from the control's top left corner.
inline void clickNearCorner(QWidget* w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5));
}

// A left click in the middle of the control; the control must be there and shown.
inline void clickMiddle(QWidget* w)
{
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// A key as the user presses it: to the control that has the focus inside the form, else to the form.
inline void pressKey(QWidget* form, Qt::Key key)
{
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClick(target, key);
}

} // namespace tbn::test
