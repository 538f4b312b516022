// The customer editor: loading, the checks of OK, saving with the preferences, and a failed save.
#include "masterdata/EditorCustomer.h"
#include "CustomersFixture.h"
#include "OtherWorkstation.h"
#include "QueryRows.h"
#include "controls/ControlArray.h"
#include "masterdata/CustomerList.h"

#include <QLabel>

using namespace tbn;
using namespace tbn::test;

namespace {

class EditorCustomerTest : public CustomersFixture
{
protected:
    void SetUp() override
    {
        CustomersFixture::SetUp();
        execute("INSERT INTO tbl_Groups (GroupID, GroupName) VALUES (1, 'Stammtisch')");
        execute("INSERT INTO tbl_Groups (GroupID, GroupName) VALUES (2, 'Firmen')");
        customers = qobject_cast<CustomerList*>(SharedForm(QStringLiteral("frm_Customers")));
        ASSERT_TRUE(customers);
    }

    EditorCustomer* open(int id)
    {
        customers->ShowCustomerID(id);
        settle();
        auto* e = qobject_cast<EditorCustomer*>(LoadedForm(QStringLiteral("frm_EditorCustomer")));
        if (e) EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
        return e;
    }
    TextBox* box(const char* name) const { return child<TextBox>(editor, name); }
    ImageCheck* pref(int i) const
    {
        return qobject_cast<ImageCheck*>(findControlArray(editor, "lbl_Prefs").value(i - 1));
    }
    void fillRequired()
    {
        child<DbCombo>(editor, "drp_Salutation")->setID(2);
        type(box("tbx_LastName"), QStringLiteral("Kühn"));
        type(box("tbx_Phone"), QStringLiteral("0711 22"));
    }

    CustomerList* customers = nullptr;
    EditorCustomer* editor = nullptr;
};

TEST_F(EditorCustomerTest, OkChecksSalutationLastNameAndATelephoneInThatOrderWithTheFocus)
{
    editor = open(0);
    ASSERT_TRUE(editor);
    struct Step
    {
        const char* text;
        const char* focus;
        std::function<void()> mend;
    };
    const Step steps[] = {
        {"Bitte wählen Sie eine Anrede aus.", "drp_Salutation",
         [&] {
             child<DbCombo>(editor, "drp_Salutation")->setID(1);
             type(box("tbx_LastName"), QStringLiteral("   "));
         }},
        {"Bitte geben Sie einen Nachnamen ein.", "tbx_LastName",
         [&] { type(box("tbx_LastName"), QStringLiteral(" Kühn ")); }},
        {"Bitte geben Sie eine Telefon- oder eine Mobilnummer ein.", "tbx_Phone",
         [&] { type(box("tbx_Mobile"), QStringLiteral("0170 5")); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        messages.expect(FakeMessages::Info);
        click(child(editor, "btn_OK"));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "Angaben unvollständig");
        EXPECT_EQ(messages.shown()[0].message, QString::fromUtf8(s.text));
        QWidget* focus = editor->focusWidget();
        QWidget* expected = child(editor, s.focus);
        EXPECT_TRUE(focus == expected || expected->isAncestorOf(focus));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(count("SELECT Count(*) FROM tbl_Clients"), 0);
        messages.clear();
        s.mend();
    }
    click(child(editor, "btn_OK")); // only a mobile number passes
    settle();
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorCustomer")));
    EXPECT_EQ(scalar("SELECT LastName FROM tbl_Clients"), QStringLiteral("    Kühn ")); // as typed
}

TEST_F(EditorCustomerTest, ANewCustomerGetsANewKeyNeverADeletedOneWithAuditColumnsAndTheListReReads)
{
    addCustomer(7, "Alt", "Ida");
    execute("DELETE FROM tbl_Clients WHERE ClientID=7"); // its preferences and reservations may remain
    customers->show();
    editor = open(0);
    ASSERT_TRUE(editor);
    EXPECT_EQ(child<QLabel>(editor, "lbl_Title")->text(), "NEUER KUNDE");
    fillRequired();
    child<DbCombo>(editor, "drp_Groups")->setID(2);
    type(box("tbx_Email"), QStringLiteral("kuehn@example.org"));
    click(child(editor, "btn_OK"));
    settle();
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorCustomer")));
    EXPECT_EQ(scalar("SELECT ClientID FROM tbl_Clients"), "8");
    EXPECT_EQ(scalar("SELECT Created FROM tbl_Clients"), "12.12.2026");
    EXPECT_EQ(scalar("SELECT MutDate FROM tbl_Clients"), "12.12.2026");
    EXPECT_EQ(scalar("SELECT MutUser FROM tbl_Clients"), "Petra Kühn");
    EXPECT_EQ(scalar("SELECT SalutationFX || '/' || GroupFX || '/' || Email FROM tbl_Clients"),
              "2/2/kuehn@example.org");
    EXPECT_EQ(customers->list()->model().RecordCount(), 1);

    editor = open(8);
    ASSERT_TRUE(editor);
    EXPECT_EQ(child<QLabel>(editor, "lbl_Title")->text(), "KUNDE BEARBEITEN");
    EXPECT_EQ(child<QLabel>(editor, "lbl_MutDate")->text(), "Geändert am Samstag, 12. Dezember 2026");
    EXPECT_EQ(child<QLabel>(editor, "lbl_MutUser")->text(), "Geändert von Petra Kühn");
    EXPECT_EQ(child<DbCombo>(editor, "drp_Groups")->Text(), "Firmen");
    EXPECT_EQ(child<DbCombo>(editor, "drp_Salutation")->Text(), "Frau");
}

TEST_F(EditorCustomerTest, PreferencesWithoutTextStayHiddenKeepTheirTickAndAreWrittenAgain)
{
    execute("UPDATE tbl_Prefs SET PrefText='  ' WHERE PrefID=5");
    addCustomer(3, "Kühn", "Petra");
    execute("INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (3, 5)");
    execute("INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (3, 2)");
    editor = open(3);
    ASSERT_TRUE(editor);
    for (int i = 1; i <= 8; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(pref(i));
        EXPECT_EQ(pref(i)->isVisible(), i != 5);
        EXPECT_EQ(pref(i)->Value(), i == 2 || i == 5 ? 1 : 0);
        EXPECT_EQ(pref(i)->y() - pref(1)->y(), (i - 1) * 27);
    }
    EXPECT_EQ(pref(1)->Caption(), " Fensterplatz");
    click(pref(2)); // untick
    click(pref(8));
    click(child(editor, "btn_OK"));
    settle();
    EXPECT_EQ(scalar("SELECT group_concat(PrefFX) FROM (SELECT PrefFX FROM tbl_ClientsPrefs WHERE ClientFX=3 "
                     "ORDER BY PrefFX)"),
              "5,8");

    execute("UPDATE tbl_Prefs SET PrefText='Vegetarisch' WHERE PrefID=5");
    editor = open(3);
    ASSERT_TRUE(editor);
    click(pref(5));
    click(pref(8));
    click(child(editor, "btn_OK"));
    settle();
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_ClientsPrefs WHERE ClientFX=3"), 0);
}

TEST_F(EditorCustomerTest, AFailedSaveWritesNothingAndKeepsTheEditorWithItsInput)
{
    addCustomer(3, "Kühn", "Petra");
    execute("CREATE TRIGGER no_prefs BEFORE INSERT ON tbl_ClientsPrefs BEGIN SELECT RAISE(ABORT, 'kein Platz'); END");
    editor = open(3);
    ASSERT_TRUE(editor);
    clearText(box("tbx_FirstName"));
    type(box("tbx_FirstName"), QStringLiteral("Paula"));
    click(pref(1));
    messages.expect(FakeMessages::Error);
    click(child(editor, "btn_OK"));
    settle();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Fehler beim Speichern");
    EXPECT_TRUE(messages.shown()[0].message.contains(QStringLiteral("kein Platz")));
    EXPECT_EQ(LoadedForm(QStringLiteral("frm_EditorCustomer")), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(box("tbx_FirstName")->Text(), "Paula");
    EXPECT_EQ(editor->ID(), 3);
    EXPECT_EQ(scalar("SELECT FirstName FROM tbl_Clients WHERE ClientID=3"), "Petra");
    EXPECT_EQ(scalar("SELECT MutUser FROM tbl_Clients WHERE ClientID=3"), "Jan");

    // A new customer that fails keeps the key 0, so the next OK adds a row again.
    editor = open(0);
    ASSERT_TRUE(editor);
    fillRequired();
    click(pref(1));
    messages.expect(FakeMessages::Error);
    click(child(editor, "btn_OK"));
    EXPECT_EQ(editor->ID(), 0);
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Clients"), 1);
}

TEST_F(EditorCustomerTest, CancelClosesWithoutSavingAndEscDoesNothing)
{
    addCustomer(3, "Kühn", "Petra");
    editor = open(3);
    ASSERT_TRUE(editor);
    type(box("tbx_FirstName"), QStringLiteral("X"));
    QTest::keyClick(box("tbx_FirstName")->focusProxy(), Qt::Key_Escape);
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(editor->isVisible());
    click(child(editor, "btn_Cancel"));
    settle();
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorCustomer")));
    EXPECT_EQ(scalar("SELECT FirstName FROM tbl_Clients WHERE ClientID=3"), "Petra");
}

} // namespace

TEST_F(EditorCustomerTest, OkWritesNothingOverACustomerDeletedOrChangedMeanwhileAndKeepsTheInput)
{
    // While the message is read, the front desk books: the save holds no lock by then.
    messages.whileShown = [&](const FakeMessages::Shown&) { EXPECT_TRUE(writableAtOnce(folder.databasePath())); };
    struct Meanwhile
    {
        const char* name;
        const char* otherWorkstation; // "%1" is the customer's key
        int text;
    };
    const Meanwhile cases[] = {
        {"deleted", "DELETE FROM tbl_Clients WHERE ClientID=%1", 978},
        {"phone changed", "UPDATE tbl_Clients SET Phone='0711 99' WHERE ClientID=%1", 979},
        {"preference added", "INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (%1, 2)", 979},
    };
    int id = 3;
    for (const Meanwhile& m : cases) {
        SCOPED_TRACE(m.name);
        addCustomer(++id, "Kühn", "Petra");
        editor = open(id);
        ASSERT_TRUE(editor);
        clearText(box("tbx_FirstName"));
        type(box("tbx_FirstName"), QStringLiteral("Paula"));
        OtherWorkstation(folder.databasePath()).execute(QString::fromUtf8(m.otherWorkstation).arg(id));
        const QStringList before = queryRows("SELECT * FROM tbl_Clients") + queryRows("SELECT * FROM tbl_ClientsPrefs");

        messages.expect(FakeMessages::Error);
        click(child(editor, "btn_OK"));
        settle();
        EXPECT_EQ(queryRows("SELECT * FROM tbl_Clients") + queryRows("SELECT * FROM tbl_ClientsPrefs"), before);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, GetText(975));
        EXPECT_EQ(messages.shown()[0].message, GetText(m.text, QStringLiteral("Petra Kühn")));
        messages.clear();
        EXPECT_EQ(LoadedForm(QStringLiteral("frm_EditorCustomer")), editor);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(box("tbx_FirstName")->Text(), "Paula");
        EXPECT_EQ(editor->ID(), id);
        click(child(editor, "btn_Cancel"));
        settle();
    }
}

TEST_F(EditorCustomerTest, ACustomerStoredAsReadSavesAndTheSameEditorSavesAgain)
{
    addCustomer(3, "Kühn", "Petra");
    editor = open(3);
    ASSERT_TRUE(editor);
    // Another workstation saved the same content: only the day and the user of the change differ.
    OtherWorkstation(folder.databasePath())
        .execute("UPDATE tbl_Clients SET MutDate='2026-12-11 00:00:00', MutUser='Otto' WHERE ClientID=3");
    clearText(box("tbx_FirstName"));
    type(box("tbx_FirstName"), QStringLiteral("Paula"));
    EXPECT_TRUE(editor->SaveRecord());
    // A second save from the same opening compares with what the first one stored.
    clearText(box("tbx_FirstName"));
    type(box("tbx_FirstName"), QStringLiteral("Pia"));
    click(pref(1));
    click(child(editor, "btn_OK"));
    settle();
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorCustomer")));
    EXPECT_EQ(queryRows("SELECT FirstName, MutUser FROM tbl_Clients"), QStringList{"Pia|Petra Kühn"});
    EXPECT_EQ(queryRows("SELECT PrefFX FROM tbl_ClientsPrefs WHERE ClientFX=3"), QStringList{"1"});
}
