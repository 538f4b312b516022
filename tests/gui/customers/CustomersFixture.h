#pragma once

#include "FakeServices.h"
#include "GuiHelpers.h"
#include "ProgramSetup.h"
#include "TempProgramFolder.h"
#include "controls/ComboList.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/ImageCheck.h"
#include "controls/Pictures.h"
#include "controls/TextBox.h"
#include "core/Globals.h"
#include "data/SqlHelpers.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "masterdata/CustomerForms.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace tbn::test {

// An editor of another screen, standing in by its name: a modeless window that records its showing.
class StandInEditor : public QWidget
{
public:
    explicit StandInEditor(const QString& name) : QWidget(nullptr, Qt::Window)
    {
        setObjectName(name);
        resize(200, 100);
    }
};

// A program folder with a fresh database holding two salutations, the program's pictures, the German
// language file, the settings' fade times and opacity, a fixed clock (Saturday, 12 December 2026), the
// forms of the customers and the administration registered, and stand-ins for the editors of the other
// screens. An unexpected message fails the test.
class CustomersFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        linkProgramPictures(folder);
        useLanguageFile(germanLanguageFile());
        useDefaultFades();
        GlobalState& g = globals();
        g.HideWizard = true;
        g.CurrentUserName = QStringLiteral("Petra Kühn");
        oledate::setClock([] { return oledate::fromDate(2026, 12, 12) + oledate::timeValue(13, 45, 36); });
        execute("INSERT INTO tbl_Salutations (SalutationID, Salutation) VALUES (1, 'Herr')");
        execute("INSERT INTO tbl_Salutations (SalutationID, Salutation) VALUES (2, 'Frau')");
        RegisterCustomerForms();
        for (const char* name : {"frm_EditorVenues", "frm_EditorUser", "frm_EditorOpenHours", "frm_EditorSettings"})
            SetFormFactory(QLatin1String(name), [name] { return new StandInEditor(QLatin1String(name)); });
    }
    void TearDown() override
    {
        UnloadSharedForms();
        settle();
        oledate::setClock({});
        unloadPictures();
    }

    static void execute(const QString& sql) { globals().DBConnection.Execute(sql); }
    // The first column of the first row of a query, as text ("" without a row).
    static QString scalar(const QString& sql)
    {
        Recordset rs = OpenRecordset(sql);
        if (rs.State() == 0 || rs.Eof()) return QString();
        return rs.Fields(0).Value().text();
    }
    static int count(const QString& sql) { return scalar(sql).toInt(); }

    // A customer row with the columns given (ClientID first).
    static void addCustomer(int id, const QString& last, const QString& first, const QString& firm = QString(),
                            const QString& city = QString(), const QString& phone = QStringLiteral("0711 1"))
    {
        std::vector<Variant> values{Variant(id),   Variant(last), Variant(first),
                                    Variant(firm), Variant(city), Variant(phone)};
        ExecuteSQL(
            QStringLiteral("INSERT INTO tbl_Clients (ClientID, SalutationFX, LastName, FirstName, Firm, City, "
                           "Phone, MutDate, MutUser) VALUES (?, 1, ?, ?, ?, ?, ?, '2026-11-02 00:00:00', 'Jan')"),
            values);
    }

    // Runs the deletions held back until control is back in the event loop (an unloaded form).
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    template <class T = QWidget> static T* child(QWidget* form, const char* name)
    {
        return form ? form->findChild<T*>(QLatin1String(name)) : nullptr;
    }

    static void click(QWidget* w) { clickMiddle(w); }
    static void doubleClick(QWidget* w, QPoint at)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    }
    // Types into a text box as the user does (umlauts through the key event's text).
    static void type(TextBox* box, const QString& text)
    {
        ASSERT_TRUE(box);
        QWidget* target = box->focusProxy() ? box->focusProxy() : box;
        target->setFocus();
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::KeyAction::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static void clearText(TextBox* box)
    {
        QWidget* target = box->focusProxy() ? box->focusProxy() : box;
        target->setFocus();
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Delete);
    }
    static void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        w->setFocus();
        QTest::keyClick(w, k, m);
    }
    // The point in the middle of the list row at that 1-based place (below the header).
    static QPoint rowPoint(int row) { return QPoint(60, 21 + (row - 1) * 20 + 10); }

    TempProgramFolder folder;
    FakeMessages messages;
};

} // namespace tbn::test
