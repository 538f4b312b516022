#pragma once

#include "FakeServices.h"
#include "controls/Pictures.h"
#include "core/Globals.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << "RGB(" << c.red() << ", " << c.green() << ", " << c.blue() << ")";
}

namespace tbn::test {

// The controls on a form of their own, with the program folder's pictures, recorded sounds and the
// Sounds setting on.
class ControlsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetGlobals();
        globals().Sounds = true;
        paths::setProgramFolder(QStringLiteral(TBN_PROGRAM_DIR));
        clearPictureCache();
        form = new QWidget;
        form->setObjectName(QStringLiteral("frm_Test"));
        form->resize(400, 300);
    }
    void TearDown() override
    {
        delete form;
        clearPictureCache();
        paths::setProgramFolder(QString());
        resetGlobals();
    }

    void show()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        form->activateWindow();
        QApplication::setActiveWindow(form);
        // The pointer rests on no control: a test puts it on one with enter().
        QTest::mouseMove(form, QPoint(form->width() - 1, form->height() - 1));
        for (QWidget* w : form->findChildren<QWidget*>())
            leave(w);
    }

    static void enter(QWidget* w)
    {
        QEnterEvent e(QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), w->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(w, &e);
    }
    static void leave(QWidget* w)
    {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(w, &e);
    }
    // A double click as the user makes it: press, release, the second press (a double click), release.
    static void doubleClick(QWidget* w, QPoint pos = QPoint(5, 5))
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, pos);
        QTest::mouseDClick(w, Qt::LeftButton, {}, pos);
        QTest::mouseRelease(w, Qt::LeftButton, {}, pos);
    }
    static QImage image(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    FakeSounds sounds;
    QWidget* form = nullptr;
};

} // namespace tbn::test
