/*
 * Drives the user editor form through adding, editing, deleting, cancelling and list navigation,
 * and checks both the widgets and the rows in tbl_Users. SetUp adds two users with hashed
 * passwords next to the default administrator and then opens the form. Helpers find controls by
 * object name, select a list row and load that user, and read single columns back with SQL.
 * Message boxes are scripted: a test calls messages.expect before the action that shows one and
 * clears the record afterwards, so shown() holds only the latest step's messages.
 */
#include "SettingsFixture.h"

#include "OtherWorkstation.h"
#include "QueryRows.h"
#include "core/Passwords.h"

#include <QKeyEvent>

using namespace tbn;
using namespace tbn::test;

namespace {

// Users besides the default administrator (UserID 1, "Wexqo"): Anna Adler (2, an administrator) and
// Bert Keller (3, a user).
class UserEditorTest : public SettingsFixture
{
protected:
    // The base SetUp must run first, because it creates the database these inserts write to. The
    // passwords are stored already hashed, so VerifyPassword and hash comparisons work on them.
    void SetUp() override
    {
        SettingsFixture::SetUp();
        execute("INSERT INTO tbl_Users (UserID, LastName, FirstName, Login, Password, UserTypeFX) VALUES "
                "(2, 'Adler', 'Anna', 'anna', '" +
                HashPassword("alt") + "', 1), (3, 'Keller', 'Bert', 'bert', '" + HashPassword("geheim") + "', 2)");
        form = open<EditorUser>("frm_EditorUser");
    }
    // Returns null once the form has been deleted, because form is a QPointer.
    EditorUser* editor() const { return qobject_cast<EditorUser*>(form.data()); }
    TextBox* box(const char* name) { return child<TextBox>(form, name); }
    ImageButton* button(const char* name) { return child<ImageButton>(form, name); }
    DbCombo* userType() { return child<DbCombo>(form, "drp_UserTypeFX"); }
    // Returns the model of the user list, whose row count, cursor and selection the tests read and
    // set directly.
    ListModel& list() { return child<DbList>(form, "dbl_Users")->model(); }
    // Chooses the user's row in the list, as a click does.
    void choose(int userId)
    {
        // The selection is cleared first so only one row stays selected. Selection and cursor are
        // set separately, then ShowUserID loads the user into the boxes.
        list().SelectedRows.Clear();
        list().SelectedRows.Add(Variant(userId), true);
        list().setCursorID(Variant(userId));
        editor()->ShowUserID(userId);
    }
    static QString stored(int id, const char* column)
    {
        // Returns the column as text, so numeric columns compare as strings such as "2". A missing
        // row yields the default Variant.
        return value(QStringLiteral("SELECT %1 FROM tbl_Users WHERE UserID=%2").arg(column).arg(id)).text();
    }
    static int users() { return value("SELECT Count(*) FROM tbl_Users").toLong(); }
    // Types the four required fields in the order in which the editor checks them.
    void fill(const char* last, const char* first, const char* login, const char* password)
    {
        type(box("tbx_LastName"), QString::fromUtf8(last));
        type(box("tbx_FirstName"), QString::fromUtf8(first));
        type(box("tbx_Login"), QString::fromUtf8(login));
        type(box("tbx_Password"), QString::fromUtf8(password));
    }

    // Held as a QPointer so gone() can tell when the form is deleted, and a test can reopen a
    // fresh form into it.
    QPointer<QWidget> form;
};

TEST_F(UserEditorTest, OpensOnTheListAndAnEmptyNewUserOfTypeUser)
{
    ASSERT_TRUE(form);
    EXPECT_EQ(list().RecordCount(), 3);
    EXPECT_EQ(userType()->ID().toLong(), 2);
    EXPECT_EQ(box("tbx_LastName")->Text(), "");
    EXPECT_TRUE(button("btn_AddUser")->isVisible());
    EXPECT_FALSE(button("btn_SaveUser")->isVisible());
    EXPECT_FALSE(button("btn_DeleteUser")->isVisible());
    // A click on a row shows that user, without his password; typing switches to save mode.
    QTest::mouseClick(child<DbList>(form, "dbl_Users"), Qt::LeftButton, {}, QPoint(30, 21 + 20 + 10));
    EXPECT_EQ(editor()->UserID(), 2);
    EXPECT_EQ(box("tbx_LastName")->Text(), "Adler");
    EXPECT_EQ(box("tbx_Password")->Text(), "");
    EXPECT_EQ(userType()->ID().toLong(), 1);
    EXPECT_TRUE(button("btn_DeleteUser")->isVisible());
    EXPECT_FALSE(button("btn_SaveUser")->isVisible());
    // Typing into any box, here the city, switches the form from add mode to save mode.
    type(box("tbx_City"), "Bern");
    EXPECT_TRUE(button("btn_SaveUser")->isVisible());
    EXPECT_FALSE(button("btn_AddUser")->isVisible());
}

TEST_F(UserEditorTest, TheRequiredFieldsAreReportedInOrderWithTheFocusThere)
{
    // Each step names the box the editor must report, the text number of its message, and what to
    // type there before the next save.
    const struct
    {
        const char* box;
        int message;
        const char* typed;
    } steps[] = {{"tbx_LastName", 90, "   "},
                 {"tbx_FirstName", 136, "Carla"},
                 {"tbx_Login", 137, "carla"},
                 {"tbx_Password", 138, "Rose1"}};
    type(box("tbx_LastName"), "   ");
    for (const auto& step : steps) {
        SCOPED_TRACE(step.box);
        // The last name keeps the blanks typed above. Every other box is emptied, so it becomes
        // the first missing field once the earlier ones are filled.
        if (step.message != 90) type(box(step.box), QString());
        messages.expect(FakeMessages::Info);
        click(button("btn_SaveUser"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(47));
        EXPECT_EQ(messages.shown()[0].message, GetText(step.message));
        EXPECT_TRUE(box(step.box)->editorHasFocus());
        messages.clear();
        // The reported box gets a valid value, so the next save moves on to the next field. For
        // the last name a real name replaces the blanks.
        type(box(step.box), step.message == 90 ? "Zürcher" : step.typed);
    }
    // Every save in the loop was refused, so no row was added.
    EXPECT_EQ(users(), 3);
}

TEST_F(UserEditorTest, ANewUserIsSavedWithAHashedPasswordThatAnEditKeeps)
{
    fill("Zürcher", "Carla", "carla", "Rose1");
    click(button("btn_SaveUser"));
    ASSERT_EQ(users(), 4);
    // The new user is expected to get UserID 4, one past the highest existing ID 3.
    const int id = value("SELECT UserID FROM tbl_Users WHERE Login='carla'").toLong();
    EXPECT_EQ(id, 4);
    EXPECT_EQ(stored(id, "LastName"), "Zürcher");
    EXPECT_EQ(stored(id, "UserTypeFX"), "2");
    // MutUser is taken from the CurrentUserName set in the fixture's SetUp.
    EXPECT_EQ(stored(id, "MutUser"), "Petra Test");
    const QString hash = stored(id, "Password");
    EXPECT_TRUE(IsPasswordHash(hash));
    EXPECT_TRUE(VerifyPassword("Rose1", hash));
    // The list shows the new user; the form an empty new user.
    EXPECT_EQ(list().RecordCount(), 4);
    // After a save the form resets to an empty new user: UserID 0 and type 2.
    EXPECT_EQ(editor()->UserID(), 0);
    EXPECT_EQ(box("tbx_Login")->Text(), "");
    EXPECT_EQ(userType()->ID().toLong(), 2);
    EXPECT_TRUE(button("btn_AddUser")->isVisible());

    // An edit with the box left empty keeps the password; a typed one replaces it.
    choose(id);
    type(box("tbx_City"), "Bern");
    click(button("btn_SaveUser"));
    EXPECT_EQ(stored(id, "City"), "Bern");
    // The stored text must be the identical hash, so even re-hashing the same password would fail
    // this check.
    EXPECT_EQ(stored(id, "Password"), hash);
    choose(id);
    type(box("tbx_Password"), "Tulpe2");
    click(button("btn_SaveUser"));
    EXPECT_TRUE(VerifyPassword("Tulpe2", stored(id, "Password")));
    EXPECT_FALSE(VerifyPassword("Rose1", stored(id, "Password")));
}

TEST_F(UserEditorTest, TheAddedAdministratorTakesANewPasswordWithNothingElseTyped)
{
    // The first login: the administrator the start added from the ini file gets his own password.
    choose(1);
    EXPECT_EQ(box("tbx_Login")->Text(), "Wexqo");
    type(box("tbx_Password"), "Neu 2026");
    click(button("btn_SaveUser"));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(VerifyPassword("Neu 2026", stored(1, "Password")));
    EXPECT_EQ(stored(1, "Login"), "Wexqo");
    EXPECT_EQ(stored(1, "UserTypeFX"), "1");
    // The count stays 3 because the save updated row 1 instead of adding a user.
    EXPECT_EQ(users(), 3);
}

TEST_F(UserEditorTest, APasswordOfBlanksIsRefusedForANewAndAStoredUser)
{
    // This is user 3's hash before any case; every case, refused or not, must leave it unchanged.
    const QString hash = stored(3, "Password");
    const struct
    {
        int user; // 0: a new user
        const char* password;
        bool refused;
    } cases[] = {
        {0, "", true}, {0, "   ", true}, {3, "   ", true}, {3, " \xc2\xa0 ", true}, {3, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("user %1, password \"%2\"").arg(c.user).arg(QString::fromUtf8(c.password)).toStdString());
        // A new user gets all other required fields filled, so the password is the only field that
        // can be missing.
        if (c.user)
            choose(c.user);
        else
            fill("Zürcher", "Carla", "carla", "");
        // Typing the city puts a chosen stored user into save mode before the password is typed.
        type(box("tbx_City"), "Bern");
        type(box("tbx_Password"), QString::fromUtf8(c.password));
        if (c.refused) messages.expect(FakeMessages::Info);
        click(button("btn_SaveUser"));
        if (c.refused) {
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].message, GetText(138));
            EXPECT_TRUE(box("tbx_Password")->editorHasFocus());
            // A refused save keeps the form on the same user: 0 for the new one, 3 for the stored
            // one.
            EXPECT_EQ(editor()->UserID(), c.user);
            messages.clear();
        } else {
            EXPECT_TRUE(messages.shown().empty());
            // An empty password box on a stored user is not refused: the save goes through, only
            // the city changes, and the hash stays.
            EXPECT_EQ(stored(3, "City"), "Bern");
        }
        EXPECT_EQ(stored(3, "Password"), hash);
        EXPECT_EQ(users(), 3);
        // Resets to an empty new user, so the next case starts again from add mode.
        editor()->ShowUserID(0);
    }
}

TEST_F(UserEditorTest, TheLastAdministratorAndTheSignedInUserAreKept)
{
    // Removing the default administrator leaves UserID 2 as the only user of type 1, which the
    // checks below rely on.
    execute("DELETE FROM tbl_Users WHERE UserID=1");
    // The signed-in user is set as the string "3", the ID of the user about to be chosen.
    globals().CurrentUserID = "3";
    // Bert, signed in, cannot delete himself.
    choose(3);
    messages.expect(FakeMessages::Info);
    click(button("btn_DeleteUser"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].message, GetText(963, "Bert Keller"));
    // Anna, the only administrator, can be neither deleted (also by the Delete key) nor made a user.
    messages.clear();
    choose(2);
    messages.expect(FakeMessages::Info);
    // The Delete key on the list triggers the same refusal as the delete button; only the title is
    // compared here.
    QTest::keyClick(child<DbList>(form, "dbl_Users"), Qt::Key_Delete);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(960));
    messages.clear();
    // After the type is changed from code, CheckForSave puts the form into save mode, as typing
    // does.
    userType()->setID(Variant(2));
    editor()->CheckForSave();
    messages.expect(FakeMessages::Info);
    click(button("btn_SaveUser"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].message, GetText(961));
    // Two users remain and UserID 2 is still type 1, so neither the delete nor the change of type
    // reached the database.
    EXPECT_EQ(users(), 2);
    EXPECT_EQ(stored(2, "UserTypeFX"), "1");

    // With a second administrator Anna can go, after the question names her; Cancel keeps her.
    execute("UPDATE tbl_Users SET UserTypeFX=1 WHERE UserID=3");
    messages.clear();
    choose(2);
    // The first scripted answer to the question leaves the count at 2. The answer scripted at the
    // next step lets the delete through.
    messages.expect(FakeMessages::Question, 2);
    QTest::keyClick(child<DbList>(form, "dbl_Users"), Qt::Key_Delete);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].message, GetText(135, "Anna Adler"));
    EXPECT_EQ(users(), 2);
    messages.expect(FakeMessages::Question, 6);
    click(button("btn_DeleteUser"));
    EXPECT_EQ(users(), 1);
    EXPECT_EQ(list().RecordCount(), 1);
    // The deleted user's row is gone from the list, and with no stored user shown the delete
    // button is hidden.
    EXPECT_FALSE(button("btn_DeleteUser")->isVisible());
}

TEST_F(UserEditorTest, CancelRestoresTheDefaultAdministratorEscDoesNot)
{
    // Every user becomes type 2, so no administrator exists while the form is open.
    execute("UPDATE tbl_Users SET UserTypeFX=2");
    QTest::keyClick(box("tbx_LastName")->editor(), Qt::Key_Escape);
    EXPECT_TRUE(gone(form));
    // Escape closed the form without adding an administrator back.
    EXPECT_EQ(value("SELECT Count(*) FROM tbl_Users WHERE UserTypeFX=1").toLong(), 0);
    form = open<EditorUser>("frm_EditorUser");
    ASSERT_TRUE(form);
    click(button("btn_Cancel"));
    EXPECT_TRUE(gone(form));
    // The Cancel button, unlike Escape, brings back an administrator with the login written to the
    // ini file in the fixture.
    EXPECT_EQ(value("SELECT Login FROM tbl_Users WHERE UserTypeFX=1").text(), "Wexqo");
}

TEST_F(UserEditorTest, AFailedSaveKeepsTheInput)
{
    // The trigger aborts every insert into tbl_Users, so the save fails in the database after all
    // the form's checks pass.
    execute("CREATE TRIGGER refuse BEFORE INSERT ON tbl_Users BEGIN SELECT RAISE(ABORT, 'voll'); END");
    fill("Zürcher", "Carla", "carla", "Rose1");
    messages.expect(FakeMessages::Error);
    click(button("btn_SaveUser"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, GetText(88));
    // The boxes, the password included, keep what was typed, so the save can be retried.
    EXPECT_EQ(box("tbx_LastName")->Text(), "Zürcher");
    EXPECT_EQ(box("tbx_Password")->Text(), "Rose1");
    EXPECT_TRUE(button("btn_SaveUser")->isVisible());
    EXPECT_EQ(users(), 3);
}

TEST_F(UserEditorTest, SaveWritesNothingOverAUserDeletedOrChangedMeanwhileAndKeepsTheInput)
{
    // While the message is read, the front desk books: the save holds no lock by then.
    messages.whileShown = [&](const FakeMessages::Shown&) { EXPECT_TRUE(writableAtOnce(folder.databasePath())); };
    const struct
    {
        const char* otherWorkstation;
        int text;
    } cases[] = {
        {"DELETE FROM tbl_Users WHERE UserID=3", 978},
        {"UPDATE tbl_Users SET Phone='031 1' WHERE UserID=3", 979},
        {"UPDATE tbl_Users SET Password='neu' WHERE UserID=3", 979},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherWorkstation);
        choose(3);
        type(box("tbx_City"), "Bern");
        const QString before = QStringLiteral("SELECT * FROM tbl_Users ORDER BY UserID");
        // The change goes through a separate connection to the same file after the form loaded
        // user 3, so the form's copy no longer matches the row.
        OtherWorkstation(folder.databasePath()).execute(QString::fromUtf8(c.otherWorkstation));
        // Snapshots every row after the other connection's change; before holds only the query
        // text.
        const QStringList stored = queryRows(before);
        messages.expect(FakeMessages::Error);
        click(button("btn_SaveUser"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(975));
        EXPECT_EQ(messages.shown()[0].message, GetText(c.text, "Bert Keller"));
        messages.clear();
        // No column of any row may differ from the snapshot: the save detected the conflict and
        // wrote nothing.
        EXPECT_EQ(queryRows(before), stored);
        EXPECT_EQ(box("tbx_City")->Text(), "Bern");
        EXPECT_TRUE(button("btn_SaveUser")->isVisible());
        // Bert again for the next case.
        execute("DELETE FROM tbl_Users WHERE UserID=3");
        execute("INSERT INTO tbl_Users (UserID, LastName, FirstName, Login, Password, UserTypeFX) VALUES "
                "(3, 'Keller', 'Bert', 'bert', 'geheim', 2)");
    }
    // Shown again, he saves.
    choose(3);
    type(box("tbx_City"), "Bern");
    click(button("btn_SaveUser"));
    // Reloaded by choose, the row matches the database and the save is accepted.
    EXPECT_EQ(stored(3, "City"), "Bern");
}

TEST_F(UserEditorTest, F5AndTheMoveButtonsWorkOnTheList)
{
    // The row is written without the form's knowledge, so the list still counts 3 until F5 reloads
    // it.
    execute("INSERT INTO tbl_Users (UserID, LastName, Login, UserTypeFX) VALUES (9, 'Zeller', 'zoe', 2)");
    EXPECT_EQ(list().RecordCount(), 3);
    QTest::keyClick(child<DbList>(form, "dbl_Users"), Qt::Key_F5);
    EXPECT_EQ(list().RecordCount(), 4);
    const Variant before = list().CursorID();
    click(button("btn_MoveDown"));
    // Cursor positions are compared by record ID, which changes when the cursor moves one row
    // down.
    EXPECT_NE(list().CursorID().toLong(), before.toLong());
    QTest::mouseDClick(button("btn_MoveBottom"), Qt::LeftButton, {}, QPoint(5, 5));
    // The top and bottom buttons are double-clicked. CursorRow counts from 1, so 4 is the last of
    // the four rows and 1 the first.
    EXPECT_EQ(list().CursorRow(), 4);
    QTest::mouseDClick(button("btn_MoveTop"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(list().CursorRow(), 1);
}

TEST_F(UserEditorTest, DuringTheFirstRunChainClosingShowsTheRoomEditor)
{
    QPointer<QWidget> venues;
    // The factory replaces the venue editor with a plain window, so the test can see whether
    // closing the user editor asks for it.
    SetFormFactory("frm_EditorVenues", [&venues] {
        auto* w = new QWidget(nullptr, Qt::Window);
        w->setObjectName("frm_EditorVenues");
        venues = w;
        return w;
    });
    // With HideWizard still true from the fixture, closing opens nothing.
    click(button("btn_Cancel"));
    EXPECT_TRUE(gone(form));
    EXPECT_FALSE(venues);

    // Clearing HideWizard makes the form part of the first-run chain, so closing it, here with
    // Escape, must open and show the venue editor.
    globals().HideWizard = false;
    form = open<EditorUser>("frm_EditorUser");
    ASSERT_TRUE(form);
    QTest::keyClick(box("tbx_LastName")->editor(), Qt::Key_Escape);
    EXPECT_TRUE(gone(form));
    ASSERT_TRUE(venues);
    EXPECT_TRUE(venues->isVisible());
}

} // namespace
