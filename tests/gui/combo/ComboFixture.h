#pragma once

#include "TempProgramFolder.h"
#include "controls/ComboButton.h"
#include "controls/ComboList.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "core/Globals.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace tbn::test {

// A form with a salutation combo (drp_Salutation) and a text box beside it, over a database with these
// salutations, in key order:
//   1 Frau, 2 Herr, 3 Herr Dr., 4 Familie, 5 Ärztin, 6 D'Amato
// and 30 groups "Gruppe 01" to "Gruppe 30" (keys 1 to 30).
class ComboFixture : public ::testing::Test
{
protected:
    struct ChangeEvent
    {
        Variant id;
        QString text;
    };

    void SetUp() override
    {
        Connection& db = globals().DBConnection;
        db.Execute("DELETE FROM tbl_Salutations");
        const char* salutations[] = {"Frau", "Herr", "Herr Dr.", "Familie", "Ärztin", "D''Amato"};
        for (int i = 0; i < 6; ++i)
            db.Execute(QStringLiteral("INSERT INTO tbl_Salutations (SalutationID, Salutation) VALUES (%1, '%2')")
                           .arg(i + 1)
                           .arg(QString::fromUtf8(salutations[i])));
        for (int i = 1; i <= 30; ++i)
            db.Execute(QStringLiteral("INSERT INTO tbl_Groups (GroupID, GroupName) VALUES (%1, 'Gruppe %2')")
                           .arg(i)
                           .arg(i, 2, 10, QLatin1Char('0')));

        form = new QWidget;
        form->setObjectName("frm_Test");
        form->resize(400, 300);
        combo = makeCombo("drp_Salutation", QRect(20, 20, 200, 21));
        combo->setSQLSelect("SELECT * FROM tbl_Salutations");
        combo->setSQLOrder("SalutationID");
        combo->setBoundText("Salutation");
        combo->setBoundID("SalutationID");
        other = new QLineEdit(form);
        other->setObjectName("tbx_Other");
        other->setGeometry(20, 200, 100, 21);
        QObject::connect(combo, &DbCombo::Change, [this](const Variant& id, const QString& text) {
            changes.push_back({id, text});
        });
    }

    void TearDown() override { delete form; }

    DbCombo* makeCombo(const QString& name, const QRect& geometry)
    {
        auto* c = new DbCombo(form, name);
        c->setGeometry(geometry);
        c->setBorderStyle(0);
        return c;
    }

    // A combo over the groups, 12 of them unless told otherwise.
    void useGroups(int rows = 12)
    {
        combo->setSQLSelect("SELECT * FROM tbl_Groups");
        combo->setSQLWhere(QStringLiteral("GroupID <= %1").arg(rows));
        combo->setSQLOrder("GroupName");
        combo->setBoundText("GroupName");
        combo->setBoundID("GroupID");
    }

    void show()
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        activateForm();
    }

    // What the window manager does when the user presses on the form: the form becomes the active
    // window (and a drop-down loses the focus).
    void activateForm()
    {
        form->activateWindow();
        QApplication::setActiveWindow(form);
        waitUntilActive(form);
    }

    QLineEdit* box() const { return combo->tbx_Text(); }
    ComboList* dropDown() const { return combo->fList(); }
    ListModel& list() const { return dropDown()->dblList()->model(); }

    // Opens the drop-down with F4 and waits until it is the active window.
    void openWithF4()
    {
        box()->setFocus();
        QTest::keyClick(box(), Qt::Key_F4);
        ASSERT_TRUE(dropDown()->isVisible());
        waitUntilActive(dropDown());
    }

    // A tool window counts as active as soon as its owner is (isActiveWindow), so wait for the real thing.
    static void waitUntilActive(QWidget* window)
    {
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000))
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none") << " "
            << (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName().toStdString() : "none");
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

    TempProgramFolder folder;
    QWidget* form = nullptr;
    DbCombo* combo = nullptr;
    QLineEdit* other = nullptr;
    std::vector<ChangeEvent> changes;
};

} // namespace tbn::test
