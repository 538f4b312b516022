#include "LoginFixture.h"
#include "data/InitDatabase.h"

#include <QLabel>

using namespace tbn;
using test::FakeMessages;

namespace {

class Login : public test::LoginFixture
{
protected:
    // The user and the password as typed, then OK by a click or by Enter in the password box.
    void logIn(const QString& user, const QString& password, bool byEnter = false)
    {
        chooseUser(user);
        typePassword(password);
        if (byEnter)
            pressEnterInPassword();
        else
            click(button("btn_OK"));
    }
    // The login and its backdrop are gone and the next use of their names makes new ones.
    void expectGone(const QPointer<QWidget>& form, const QPointer<QWidget>& back)
    {
        EXPECT_FALSE(LoadedForm("frm_Login"));
        EXPECT_FALSE(LoadedForm("frm_LockBack"));
        settle();
        EXPECT_FALSE(form) << "the login is unloaded";
        EXPECT_FALSE(back) << "the backdrop is unloaded";
    }
};

} // namespace

TEST_F(Login, StartUpOffersOkAndCancelAndCancellingEndsTheProgram)
{
    for (const char* how : {"Cancel", "Esc", "window closed"}) {
        SCOPED_TRACE(how);
        main->closeCalls = 0;
        showLogin(false);
        QPointer<QWidget> form = login();
        QPointer<QWidget> back = backdrop();
        ASSERT_TRUE(back);

        // The backdrop lies exactly over the main window, almost opaque, and the login above it.
        EXPECT_EQ(back->geometry(), main->frameGeometry());
        EXPECT_TRUE(back->isVisible());
        EXPECT_EQ(login()->parentWidget(), back.data());
        EXPECT_TRUE(back->geometry().contains(login()->geometry()));
        EXPECT_EQ(back->findChild<Shadow*>("ucShadow1")->FadeTime(), 500);
        EXPECT_EQ(login()->findChild<QLabel*>("lbl_Title")->text(), "ANMELDUNG");
        EXPECT_EQ(login()->Result(), 2);
        EXPECT_NEAR(login()->windowOpacity(), 245 / 255.0, 0.005);
        EXPECT_TRUE(button("btn_OK")->isVisible());
        EXPECT_TRUE(button("btn_Cancel")->isVisible());
        EXPECT_LT(button("btn_OK")->x(), button("btn_Cancel")->x());
        EXPECT_EQ(login()->focusWidget(), userBox()->tbx_Text()) << "the user box has the focus once faded in";

        if (QByteArray(how) == "Cancel")
            click(button("btn_Cancel"));
        else if (QByteArray(how) == "Esc")
            QTest::keyClick(userBox()->tbx_Text(), Qt::Key_Escape);
        else
            login()->close();
        ASSERT_TRUE(form);
        EXPECT_EQ(qobject_cast<LoginForm*>(form.data())->Result(), 2);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(back->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([this] { return main->closeCalls > 0; }));
        EXPECT_EQ(main->closeCalls, 1);
        expectGone(form, back);
        EXPECT_EQ(globals().CurrentUserName, "Administrator") << "nobody logged in";
        EXPECT_EQ(globals().CurrentUserType, 0);
    }
}

TEST_F(Login, LockedOffersOnlyOkAndNothingButALoginEndsIt)
{
    showLogin(true);
    const QRect cancelPlace = button("btn_Cancel")->geometry();
    EXPECT_FALSE(button("btn_Cancel")->isVisible());
    EXPECT_TRUE(button("btn_OK")->isVisible());
    EXPECT_EQ(button("btn_OK")->geometry().topLeft(), cancelPlace.topLeft()) << "OK takes Cancel's place";

    QTest::keyClick(userBox()->tbx_Text(), Qt::Key_Escape);
    QTest::keyClick(passwordBox()->lineEdit(), Qt::Key_Escape);
    login()->close();
    backdrop()->close();
    settle();
    ASSERT_TRUE(login());
    ASSERT_TRUE(backdrop());
    EXPECT_TRUE(login()->isVisible());
    EXPECT_TRUE(backdrop()->isVisible());
    EXPECT_EQ(main->closeCalls, 0);

    logIn("ber", "geheim");
    EXPECT_EQ(globals().CurrentUserName, "Bert Keller");
    EXPECT_EQ(main->closeCalls, 0);
}

TEST_F(Login, TheRightPasswordMakesTheUserCurrentAndShowsAdministrationToType1Only)
{
    struct Case
    {
        const char* typed;
        const char* password;
        bool byEnter;
        const char* name;
        const char* id;
        int type;
        bool settings;
    };
    // One after the other, each after a lock: whoever logs in becomes the current user.
    const Case cases[] = {
        {"an", "Sesam öffne", false, "Anna Adler", "1", 1, true},
        {"b", "geheim", true, "Bert Keller", "2", 2, false},
        {"an", "Sesam öffne", true, "Anna Adler", "1", 1, true},
        {"c", "carla1", false, "Carla", "3", 0, false},
    };
    main->settings->setVisible(false); // before anyone logs in
    bool okOnly = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showLogin(okOnly);
        okOnly = true;
        QPointer<QWidget> form = login();
        QPointer<QWidget> back = backdrop();
        logIn(c.typed, c.password, c.byEnter);
        EXPECT_EQ(qobject_cast<LoginForm*>(form.data())->Result(), 6);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(back->isVisible());
        EXPECT_EQ(globals().CurrentUserName, c.name);
        EXPECT_EQ(globals().CurrentUserID, c.id);
        EXPECT_EQ(globals().CurrentUserType, c.type);
        EXPECT_EQ(main->settings->isVisibleTo(main), c.settings);
        expectGone(form, back);
        EXPECT_EQ(main->closeCalls, 0);
    }
}

TEST_F(Login, AWrongPasswordIsRefusedAsOftenAsItIsTyped)
{
    globals().CurrentUserName = "Bert Keller";
    globals().CurrentUserID = "2";
    globals().CurrentUserType = 2;
    showLogin(true);
    chooseUser("an");
    for (const char* wrong : {"sesam öffne", "Sesam öffne ", "Sesam"}) {
        SCOPED_TRACE(wrong);
        clearPassword();
        messages.clear();
        messages.expect(FakeMessages::Info);
        typePassword(wrong);
        click(button("btn_OK"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "Anmeldung fehlgeschlagen");
        EXPECT_EQ(messages.shown()[0].message, GetText(143));
        EXPECT_TRUE(messages.shown()[0].message.startsWith("Das Passwort ist nicht richtig."));
        ASSERT_TRUE(login());
        EXPECT_TRUE(login()->isVisible());
        EXPECT_EQ(login()->Result(), 2);
        EXPECT_EQ(login()->focusWidget(), passwordBox()->lineEdit());
        EXPECT_EQ(passwordBox()->Text(), QString(wrong)) << "the typed text stays";
        // The user who was current stays current.
        EXPECT_EQ(globals().CurrentUserName, "Bert Keller");
        EXPECT_EQ(globals().CurrentUserType, 2);
    }
    clearPassword();
    typePassword("Sesam öffne");
    pressEnterInPassword();
    EXPECT_EQ(globals().CurrentUserName, "Anna Adler");
}

TEST_F(Login, WithoutAChosenUserTheFocusGoesBackToTheUserBoxWithoutAMessage)
{
    showLogin(false);
    typePassword("geheim");
    click(button("btn_OK"));
    ASSERT_TRUE(login());
    EXPECT_TRUE(login()->isVisible());
    EXPECT_EQ(login()->focusWidget(), userBox()->tbx_Text());

    // A user deleted while the login was open has no row any more.
    chooseUser("b");
    globals().DBConnection.Execute("DELETE FROM tbl_Users WHERE UserID=2");
    pressEnterInPassword();
    EXPECT_TRUE(login()->isVisible());
    EXPECT_EQ(login()->focusWidget(), userBox()->tbx_Text());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(globals().CurrentUserName, "Administrator");
}

TEST_F(Login, ThePasswordBoxIsMaskedAndTakesTwentyCharacters)
{
    const QString twenty = "abcdefghij0123456789";
    addUser(4, "dora", "Dora", "Dorn", HashPassword(twenty), "2");
    showLogin(false);
    EXPECT_EQ(passwordBox()->lineEdit()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(passwordBox()->MaxLength(), 20);
    chooseUser("d");
    typePassword(twenty + "X");
    EXPECT_EQ(passwordBox()->Text(), twenty) << "the 21st character is refused";
    click(button("btn_OK"));
    EXPECT_EQ(globals().CurrentUserName, "Dora Dorn");
}

TEST_F(Login, APlainStoredPasswordLogsInAndIsAHashAfterwards)
{
    struct Case
    {
        int id;
        const char* login;
        const char* stored;
    };
    // A value from an old database, and an empty one, which logs in with an empty box.
    for (Case c : {Case{5, "emil", "Klartext"}, Case{6, "fritz", ""}}) {
        SCOPED_TRACE(c.login);
        addUser(c.id, c.login, c.login, "Alt", c.stored, "2");
        const QString bertBefore = storedPassword(2);
        showLogin(false);
        chooseUser(c.login);
        typePassword(c.stored);
        click(button("btn_OK"));
        EXPECT_EQ(globals().CurrentUserID, QString::number(c.id));
        const QString stored = storedPassword(c.id);
        EXPECT_TRUE(IsPasswordHash(stored)) << "no plain password is kept";
        EXPECT_TRUE(VerifyPassword(c.stored, stored));
        EXPECT_EQ(storedPassword(2), bertBefore) << "only that user's row is rewritten";
        settle();
    }
    // A row without any password (Null) lets nobody in, not even with an empty box.
    addUser(7, "gustav", "Gustav", "Ohne", QString(), "1");
    showLogin(true);
    messages.expect(FakeMessages::Info);
    chooseUser("gu");
    pressEnterInPassword();
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(login()->isVisible());
    EXPECT_EQ(globals().CurrentUserID, "6");
}

TEST_F(Login, TheDefaultAdministratorMadeFromTheIniFileLogsIn)
{
    globals().DBConnection.Execute("DELETE FROM tbl_Users");
    folder.writeFile("Data/tablinor.ini", "[Database]\r\nAccessDatabase=\r\n\r\n[DefaultUser]\r\nLogin=Wexqo\r\n"
                                          "Password=Wexqo\r\n");
    EnsureDefaultUser();
    showLogin(false);
    chooseUser("w");
    EXPECT_EQ(userBox()->Text(), "Wexqo");
    typePassword("Wexqo");
    click(button("btn_OK"));
    EXPECT_EQ(globals().CurrentUserName, "System Administrator");
    EXPECT_EQ(globals().CurrentUserType, 1);
    EXPECT_TRUE(main->settings->isVisible());
}

TEST_F(Login, WhileLockedNoOtherWindowOfTheProgramTakesInput)
{
    // An editor open beside the main window, with a button and a field that has its focus.
    QWidget editor;
    editor.setObjectName("frm_EditorReservation");
    editor.setGeometry(200, 200, 300, 200);
    auto* save = new QPushButton("Speichern", &editor);
    save->setGeometry(20, 20, 120, 30);
    save->setFocusPolicy(Qt::NoFocus);
    auto* field = new QLineEdit(&editor);
    field->setGeometry(20, 80, 200, 24);
    int saves = 0;
    QObject::connect(save, &QPushButton::clicked, [&saves] { ++saves; });
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    field->setFocus();

    // Clicks and keys as the window system delivers them.
    const auto tryInput = [&] {
        QTest::mouseClick(editor.windowHandle(), Qt::LeftButton, {}, save->geometry().center());
        QTest::keyClick(editor.windowHandle(), Qt::Key_A);
        QTest::mouseClick(main->windowHandle(), Qt::LeftButton, {}, main->settings->geometry().center());
    };

    showLogin(true);
    tryInput();
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(main->settingsClicks, 0);

    logIn("an", "Sesam öffne");
    ASSERT_FALSE(LoadedForm("frm_LockBack"));
    tryInput();
    EXPECT_EQ(saves, 1) << "input returns after the login";
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(main->settingsClicks, 1);
}

TEST_F(Login, AUserWhoIsNoAdministratorFindsNoAdministrationWindowOpen)
{
    struct Case
    {
        const char* typed;
        const char* password;
        bool adminWindowsStay;
    };
    for (Case c : {Case{"an", "Sesam öffne", true}, Case{"b", "geheim", false}}) {
        SCOPED_TRACE(c.typed);
        QWidget users, venues, customer;
        users.setObjectName("frm_EditorUser");
        venues.setObjectName("frm_EditorVenues");
        customer.setObjectName("frm_EditorCustomer");
        for (QWidget* w : {&users, &venues, &customer})
            w->show();
        showLogin(true);
        logIn(c.typed, c.password);
        EXPECT_EQ(users.isVisible(), c.adminWindowsStay);
        EXPECT_EQ(venues.isVisible(), c.adminWindowsStay);
        EXPECT_TRUE(customer.isVisible()) << "the customer editor is everyone's";
        settle();
    }
}
