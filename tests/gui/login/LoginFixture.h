#pragma once

#include "FakeServices.h"
#include "GuiHelpers.h"
#include "ProgramSetup.h"
#include "TempProgramFolder.h"
#include "controls/ComboList.h"
#include "controls/DbCombo.h"
#include "controls/DbList.h"
#include "controls/ImageButton.h"
#include "controls/Pictures.h"
#include "controls/Shadow.h"
#include "controls/TextBox.h"
#include "core/Globals.h"
#include "core/Passwords.h"
#include "dialogs/PictureStore.h"
#include "dialogs/SharedForms.h"
#include "language/Language.h"
#include "main/LockBack.h"
#include "main/LoginForm.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace tbn::test {

// Stands in for the main window: the administration button and CloseTBN, which only counts its calls.
class MainStandIn : public QWidget
{
    Q_OBJECT

public:
    MainStandIn()
    {
        setObjectName(QStringLiteral("frm_Main"));
        setGeometry(40, 30, 1024, 768);
        settings = new QPushButton(QStringLiteral("Administration"), this);
        settings->setObjectName(QStringLiteral("btn_Settings"));
        settings->setGeometry(10, 10, 140, 40);
        connect(settings, &QPushButton::clicked, this, [this] { ++settingsClicks; });
    }
    Q_INVOKABLE void CloseTBN() { ++closeCalls; }

    QPushButton* settings;
    int settingsClicks = 0;
    int closeCalls = 0;
};

// A program folder whose database holds these users, the German language file, the pictures of the
// built program folder, the settings' fade times and opacity, user management on, and a main window
// stand-in. Messages are scripted: an unexpected one fails the test.
//   login  name           password                     type
//   anna   Anna Adler     hash of "Sesam öffne"        1
//   bert   Bert Keller    hash of "geheim"             2
//   carla  Carla          hash of "carla1"             Null
class LoginFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useDefaultFades();
        GlobalState& g = globals();
        g.UseUserManagement = true;
        g.CurrentUserName = QStringLiteral("Administrator");
        // The pictures of the built program folder; the database stays in the temporary one.
        paths::setProgramFolder(QStringLiteral(TBN_PROGRAM_DIR));
        clearPictureCache();
        useLanguageFile(germanLanguageFile());

        addUser(1, "anna", "Anna", "Adler", HashPassword(QStringLiteral("Sesam öffne")), "1");
        addUser(2, "bert", "Bert", "Keller", HashPassword(QStringLiteral("geheim")), "2");
        addUser(3, "carla", "Carla", QString(), HashPassword(QStringLiteral("carla1")), "NULL");

        main = new MainStandIn;
        main->show();
        RegisterForm(main);
        RegisterLoginForms();
    }

    void TearDown() override
    {
        UnloadSharedForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete main;
        unloadPictures();
    }

    static void addUser(int id, const QString& login, const QString& first, const QString& last,
                        const QString& password, const QString& type)
    {
        Connection& db = globals().DBConnection;
        Statement st = db.prepare("INSERT INTO tbl_Users (UserID, Login, FirstName, LastName, Password, UserTypeFX) "
                                  "VALUES (?, ?, ?, ?, ?, " +
                                      type + ")",
                                  "insert user");
        st.bind(1, Variant(id));
        st.bind(2, Variant(login));
        st.bind(3, first.isNull() ? Variant::null() : Variant(first));
        st.bind(4, last.isNull() ? Variant::null() : Variant(last));
        st.bind(5, password.isNull() ? Variant::null() : Variant(password));
        st.run();
    }
    static QString storedPassword(int id)
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT Password FROM tbl_Users WHERE UserID=%1").arg(id), globals().DBConnection);
        return rs["Password"].Value().text();
    }

    static LoginForm* login() { return qobject_cast<LoginForm*>(LoadedForm("frm_Login")); }
    static LockBack* backdrop() { return qobject_cast<LockBack*>(LoadedForm("frm_LockBack")); }
    static DbCombo* userBox() { return login()->findChild<DbCombo*>("drp_User"); }
    static TextBox* passwordBox() { return login()->findChild<TextBox*>("tbx_Password"); }
    static ImageButton* button(const char* name) { return login()->findChild<ImageButton*>(name); }

    // What the main window does: sets OKOnly on the login, shows the backdrop; then waits until the
    // login has faded in.
    void showLogin(bool okOnly)
    {
        QWidget* form = SharedForm("frm_Login");
        ASSERT_TRUE(form);
        form->setProperty("OKOnly", okOnly);
        auto* shadow = form->findChild<Shadow*>("ucShadow1");
        ASSERT_TRUE(shadow);
        QSignalSpy fadedIn(shadow, &Shadow::FadedIn);
        QWidget* back = SharedForm("frm_LockBack");
        ASSERT_TRUE(back);
        back->show();
        ASSERT_EQ(login(), form);
        ASSERT_TRUE(login()->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&fadedIn] { return fadedIn.count() > 0; }));
    }

    // The user picks a login by typing its first letters into the emptied user box.
    static void chooseUser(const QString& start)
    {
        userBox()->setFocus();
        userBox()->tbx_Text()->selectAll();
        QTest::keyClick(userBox()->tbx_Text(), Qt::Key_Backspace);
        QTest::keyClicks(userBox()->tbx_Text(), start);
    }
    static void typePassword(const QString& text)
    {
        passwordBox()->setFocus();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, passwordBox()->lineEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    static void clearPassword()
    {
        passwordBox()->lineEdit()->selectAll();
        QTest::keyClick(passwordBox()->lineEdit(), Qt::Key_Backspace);
    }
    static void click(QWidget* w) { clickNearCorner(w); }
    static void pressEnterInPassword() { QTest::keyClick(passwordBox()->lineEdit(), Qt::Key_Return); }

    // Lets the forms that unloaded themselves go, and the calls they queued run.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempProgramFolder folder;
    FakeMessages messages;
    MainStandIn* main = nullptr;
};

} // namespace tbn::test
