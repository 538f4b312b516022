// The customer groups editor: the button states, saving, deleting, Cancel and Esc, the first-run chain.
#include "masterdata/EditorGroups.h"
#include "CustomersFixture.h"
#include "OtherWorkstation.h"
#include "QueryRows.h"

#include <QLabel>

using namespace tbn;
using namespace tbn::test;

namespace {

class EditorGroupsTest : public CustomersFixture
{
protected:
    void SetUp() override
    {
        CustomersFixture::SetUp();
        execute("INSERT INTO tbl_Groups (GroupID, GroupName, MutDate, MutUser) VALUES (3, 'Vereine', "
                "'2026-11-02 00:00:00', 'Jan')");
        execute("INSERT INTO tbl_Groups (GroupID, GroupName) VALUES (1, 'Stammtisch')");
        open();
    }
    void open()
    {
        editor = qobject_cast<EditorGroups*>(SharedForm(QStringLiteral("frm_EditorGroups")));
        ASSERT_TRUE(editor);
        ShowModelessOverMain(editor);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
        list = &child<DbList>(editor, "dbl_Groups")->model();
    }
    // Which of add, save and delete are shown ("ASD" all three, "A-D" no save, ...).
    QString states() const
    {
        QString s;
        s += child(editor, "btn_Add")->isVisible() ? 'A' : '-';
        s += child(editor, "btn_Save")->isVisible() ? 'S' : '-';
        s += child(editor, "btn_Delete")->isVisible() ? 'D' : '-';
        return s;
    }
    TextBox* name() const { return child<TextBox>(editor, "tbx_GroupName"); }
    TextBox* comments() const { return child<TextBox>(editor, "tbx_Comments"); }
    QWidget* listWidget() const { return child(editor, "dbl_Groups"); }

    EditorGroups* editor = nullptr;
    ListModel* list = nullptr;
};

TEST_F(EditorGroupsTest, OpensWithoutAGroupAndTheListInTheDatabasesOrder)
{
    EXPECT_EQ(states(), "A--");
    EXPECT_EQ(name()->Text(), "");
    EXPECT_EQ(list->RecordCount(), 2);
    EXPECT_EQ(list->GetIDFromPos(1), 1);
    EXPECT_EQ(list->GetIDFromPos(2), 3);
    ASSERT_EQ(list->Columns.Count(), 1);
    EXPECT_EQ(list->Columns.Item(1)->ColumnText, "Kundengruppe");
    EXPECT_EQ(list->Columns.Item(1)->ColumnWidth, 300);
    EXPECT_EQ(listWidget()->width(), child(editor, "pic_Venues")->width() + 20);
}

TEST_F(EditorGroupsTest, AClickOrAMoveShowsTheGroupAndEditingShowsSave)
{
    QTest::mouseClick(listWidget(), Qt::LeftButton, {}, rowPoint(2));
    EXPECT_EQ(editor->GroupID(), 3);
    EXPECT_EQ(name()->Text(), "Vereine");
    EXPECT_EQ(child<QLabel>(editor, "lbl_MutDate")->text(), "Geändert am Montag, 2. November 2026");
    EXPECT_EQ(child<QLabel>(editor, "lbl_MutUser")->text(), "Geändert von Jan");
    EXPECT_EQ(states(), "A-D");
    click(child(editor, "btn_MoveUp"));
    EXPECT_EQ(name()->Text(), "Stammtisch");
    EXPECT_EQ(editor->GroupID(), 1);
    type(comments(), QStringLiteral("dienstags"));
    EXPECT_EQ(states(), "-SD");
}

TEST_F(EditorGroupsTest, ABlankNameIsRefusedAndAGroupIsStoredAsTypedThenTheEntryEmpties)
{
    click(child(editor, "btn_Add"));
    EXPECT_EQ(name()->focusProxy(), QApplication::focusWidget());
    type(name(), QStringLiteral("   "));
    EXPECT_EQ(states(), "-S-");
    messages.expect(FakeMessages::Info);
    click(child(editor, "btn_Save"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Angaben unvollständig");
    EXPECT_EQ(messages.shown()[0].message, "Bitte geben Sie einen Namen für die Kundengruppe ein.");
    EXPECT_EQ(editor->focusWidget(), name()->focusProxy());
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Groups"), 2);

    type(name(), QStringLiteral("Ärzte "));
    type(comments(), QStringLiteral("Praxis"));
    click(child(editor, "btn_Save"));
    EXPECT_EQ(scalar("SELECT GroupID || '|' || GroupName || '|' || Comments || '|' || MutUser FROM tbl_Groups "
                     "WHERE GroupID=4"),
              "4|   Ärzte |Praxis|Petra Kühn");
    EXPECT_EQ(scalar("SELECT Created FROM tbl_Groups WHERE GroupID=4"), "12.12.2026");
    EXPECT_EQ(states(), "A--");
    EXPECT_EQ(name()->Text(), "");
    EXPECT_EQ(editor->GroupID(), 0);
    EXPECT_EQ(list->RecordCount(), 3);
}

TEST_F(EditorGroupsTest, DeletingAUsedGroupByKeyKeepsItsCustomersAndANewGroupNeverTakesItsKey)
{
    addCustomer(1, "Kühn", "Petra");
    execute("UPDATE tbl_Clients SET GroupFX=3");
    QTest::mouseClick(listWidget(), Qt::LeftButton, {}, rowPoint(2));
    type(name(), QStringLiteral("x")); // the delete button stays, the Delete key works in any state
    messages.expect(FakeMessages::Question, 2);
    key(listWidget(), Qt::Key_Delete);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Kundengruppe löschen");
    EXPECT_TRUE(messages.shown()[0].message.startsWith(QStringLiteral("Möchten Sie die Kundengruppe „Vereine“")));
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Groups"), 2);

    messages.expect(FakeMessages::Question, 6);
    click(child(editor, "btn_Delete"));
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Groups WHERE GroupID=3"), 0);
    EXPECT_EQ(scalar("SELECT GroupFX FROM tbl_Clients"), "3");
    EXPECT_EQ(states(), "A--");
    EXPECT_EQ(list->RecordCount(), 1);

    click(child(editor, "btn_Add"));
    type(name(), QStringLiteral("Neu"));
    click(child(editor, "btn_Save"));
    EXPECT_EQ(scalar("SELECT GroupID FROM tbl_Groups WHERE GroupName='Neu'"), "4");
}

TEST_F(EditorGroupsTest, DeleteWithoutASelectedRowDoesNothing)
{
    list->setCursorID(0);
    list->SelectedRows.Clear();
    key(listWidget(), Qt::Key_Delete);
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Groups"), 2);
}

TEST_F(EditorGroupsTest, AFailedSaveIsShownAndKeepsTheEntry)
{
    execute("CREATE TRIGGER no_groups BEFORE INSERT ON tbl_Groups BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    click(child(editor, "btn_Add"));
    type(name(), QStringLiteral("Firmen"));
    messages.expect(FakeMessages::Error);
    click(child(editor, "btn_Save"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].message.contains(QStringLiteral("gesperrt")));
    EXPECT_EQ(name()->Text(), "Firmen");
    EXPECT_EQ(states(), "-S-");
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Groups"), 2);
}

TEST_F(EditorGroupsTest, SaveWritesNothingOverAGroupDeletedOrChangedMeanwhileAndKeepsTheEntry)
{
    // While the message is read, the front desk books: the save holds no lock by then.
    messages.whileShown = [&](const FakeMessages::Shown&) { EXPECT_TRUE(writableAtOnce(folder.databasePath())); };
    const struct
    {
        const char* otherWorkstation;
        int text;
    } cases[] = {
        {"DELETE FROM tbl_Groups WHERE GroupID=3", 978},
        {"UPDATE tbl_Groups SET Comments='montags' WHERE GroupID=3", 979},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.otherWorkstation);
        editor->ShowID(3);
        type(comments(), QStringLiteral("dienstags"));
        OtherWorkstation(folder.databasePath()).execute(QString::fromUtf8(c.otherWorkstation));
        const QStringList stored = queryRows("SELECT * FROM tbl_Groups ORDER BY GroupID");
        messages.expect(FakeMessages::Error);
        click(child(editor, "btn_Save"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(975));
        EXPECT_EQ(messages.shown()[0].message, GetText(c.text, "Vereine"));
        messages.clear();
        EXPECT_EQ(queryRows("SELECT * FROM tbl_Groups ORDER BY GroupID"), stored);
        EXPECT_EQ(comments()->Text(), "dienstags");
        EXPECT_EQ(states(), "-SD");
        execute("DELETE FROM tbl_Groups WHERE GroupID=3");
        execute("INSERT INTO tbl_Groups (GroupID, GroupName) VALUES (3, 'Vereine')");
    }
    // Shown again, it saves.
    editor->ShowID(3);
    type(comments(), QStringLiteral("dienstags"));
    click(child(editor, "btn_Save"));
    EXPECT_EQ(scalar("SELECT Comments FROM tbl_Groups WHERE GroupID=3"), "dienstags");
}

TEST_F(EditorGroupsTest, CancelAddsTheMissingAdministratorAndEscOnlyCloses)
{
    folder.writeFile(QStringLiteral("Data/tablinor.ini"), "[DefaultUser]\r\nLogin=Wexqo\r\nPassword=Wexqo\r\n");
    execute("DELETE FROM tbl_Users");
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorGroups")));
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Users"), 0);

    open();
    click(child(editor, "btn_Cancel"));
    settle();
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorGroups")));
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Users WHERE UserTypeFX=1"), 1);

    open();
    click(child(editor, "btn_Cancel"));
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Users"), 1);
}

TEST_F(EditorGroupsTest, ClosingDuringTheFirstRunChainOpensTheRoomEditor)
{
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorVenues")));

    globals().HideWizard = false;
    for (const char* how : {"Esc", "Cancel"}) {
        SCOPED_TRACE(how);
        open();
        QPointer<EditorGroups> closing(editor);
        if (QLatin1String(how) == QLatin1String("Esc"))
            QTest::keyClick(editor, Qt::Key_Escape);
        else
            click(child(editor, "btn_Cancel"));
        QWidget* venues = LoadedForm(QStringLiteral("frm_EditorVenues"));
        ASSERT_TRUE(venues);
        EXPECT_TRUE(venues->isVisible());
        EXPECT_TRUE(!closing || !closing->isVisible());
        venues->close();
        delete venues;
        settle();
    }
}

} // namespace
