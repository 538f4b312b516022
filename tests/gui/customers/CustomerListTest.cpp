// The customer list: its columns, the search, the buttons and the keys.
#include "masterdata/CustomerList.h"
#include "CustomersFixture.h"
#include "PlainSqlite.h"
#include "controls/PictureBox.h"
#include "masterdata/EditorCustomer.h"

using namespace tbn;
using namespace tbn::test;

namespace {

class CustomerListTest : public CustomersFixture
{
protected:
    void SetUp() override
    {
        CustomersFixture::SetUp();
        addCustomer(1, "Zeller", "Hans", "Bäckerei Zeller", "Berlin");
        addCustomer(2, "Adler", "Anna", "Hans Berlin GmbH", "Köln");
        addCustomer(3, "Müller", "Hans", "", "Hamburg");
        addCustomer(4, "Berger", "Eva", "", "Zürich");
        form = qobject_cast<CustomerList*>(SharedForm(QStringLiteral("frm_Customers")));
        ASSERT_TRUE(form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        list = &form->list()->model();
    }

    // The IDs of the list's rows in their order.
    QList<int> rows() const
    {
        QList<int> ids;
        for (int pos = 1; pos <= list->RecordCount(); ++pos)
            ids << list->GetIDFromPos(pos);
        return ids;
    }
    bool searchMarkShown() const { return child(form, "pic_Search")->isVisible(); }
    void chooseRow(int id)
    {
        list->setCursorID(id);
        list->SelectedRows.Clear();
        list->SelectedRows.Add(id, true);
    }

    CustomerList* form = nullptr;
    ListModel* list = nullptr;
};

TEST_F(CustomerListTest, SevenColumnsAndTheCustomersByLastName)
{
    struct Column
    {
        const char* key;
        const char* header;
        int width;
    };
    const Column columns[] = {
        {"LastName", "Nachname", 140}, {"FirstName", "Vorname", 122}, {"Firm", "Firma", 160},   {"ZIP", "PLZ", 47},
        {"City", "Ort", 130},          {"Address", "Adresse", 165},   {"Phone", "Telefon", 120}};
    ASSERT_EQ(list->Columns.Count(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(columns[i].key);
        auto c = list->Columns.Item(i + 1);
        EXPECT_EQ(c->Key, QLatin1String(columns[i].key));
        EXPECT_EQ(c->ColumnText, QString::fromUtf8(columns[i].header));
        EXPECT_EQ(c->Field, QLatin1String(columns[i].key));
        EXPECT_EQ(c->SQLOrder, QLatin1String(columns[i].key) + " @");
        EXPECT_EQ(c->ColumnWidth, columns[i].width);
    }
    EXPECT_EQ(list->IDField(), "ClientID");
    EXPECT_EQ(list->KeybSearchField(), "LastName");
    EXPECT_EQ(rows(), (QList<int>{2, 4, 3, 1}));
    EXPECT_FALSE(searchMarkShown());
}

TEST_F(CustomerListTest, SearchFindsAFieldWithEveryWordAndOtherwiseAnyWordInAnyField)
{
    struct Case
    {
        const char* text;
        QList<int> rows;
        bool marked;
    };
    const Case cases[] = {
        {"   ", {2, 4, 3, 1}, false},     // blanks only: no filter
        {"hans berlin", {2}, true},       // one field (Firm of Adler) holds both words: AND
        {"Hamburg Zürich", {4, 3}, true}, // no field holds both: OR over every field
        {"müller", {3}, true},            // letter case of umlauts is ignored
        {"O'Brien Zeller", {1}, true},    // a quote is only a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form->SetFilter(QString::fromUtf8(c.text));
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(searchMarkShown(), c.marked);
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(CustomerListTest, ACustomerAnotherSqliteProgramAddedIsListedInItsPlaceAndFound)
{
    {
        PlainSqlite other(folder.databasePath());
        ASSERT_EQ(other.run("INSERT INTO tbl_Clients (ClientID, LastName, FirstName) VALUES (5, 'Ähnlich', 'Ida')"),
                  "");
    }
    key(form->list(), Qt::Key_F5);
    EXPECT_EQ(rows(), (QList<int>{2, 5, 4, 3, 1})); // Adler, Ähnlich, Berger, Müller, Zeller
    form->SetFilter(QStringLiteral("ähnlich"));
    EXPECT_EQ(rows(), (QList<int>{5}));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(CustomerListTest, ASearchWithoutHitIsReportedAndShowsTheWholeList)
{
    messages.expect(FakeMessages::Info);
    form->SetFilter(QStringLiteral("Xaver Yak"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Nichts gefunden");
    EXPECT_TRUE(messages.shown()[0].message.contains(QStringLiteral("„Xaver Yak“")));
    EXPECT_EQ(rows(), (QList<int>{2, 4, 3, 1}));
    EXPECT_FALSE(searchMarkShown());
}

TEST_F(CustomerListTest, F5KeepsTheFilterAndRemoveFilterClearsIt)
{
    form->SetFilter(QStringLiteral("Hans"));
    EXPECT_EQ(rows(), (QList<int>{2, 3, 1}));
    addCustomer(5, "Hansen", "Ole");
    key(form->list(), Qt::Key_F5);
    EXPECT_EQ(rows(), (QList<int>{2, 5, 3, 1}));
    EXPECT_TRUE(searchMarkShown());
    click(child(form, "btn_RemoveFilter"));
    EXPECT_EQ(rows(), (QList<int>{2, 4, 5, 3, 1}));
    EXPECT_FALSE(searchMarkShown());
}

TEST_F(CustomerListTest, EditAndDeleteWithoutAChosenRowOnlyReportItAndEnterDoesNothing)
{
    execute("DELETE FROM tbl_Clients");
    key(form->list(), Qt::Key_F5);
    ASSERT_EQ(list->RecordCount(), 0);
    for (const char* button : {"btn_Edit", "btn_Delete"}) {
        SCOPED_TRACE(button);
        messages.expect(FakeMessages::Info);
        click(child(form, button));
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].title, "Keine Auswahl");
        EXPECT_EQ(messages.shown()[0].message, "Bitte wählen Sie zuerst einen Kunden in der Liste aus.");
        messages.clear();
    }
    messages.expect(FakeMessages::Info);
    key(form->list(), Qt::Key_Delete);
    messages.clear();
    key(form->list(), Qt::Key_Return);
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_EditorCustomer")));
}

TEST_F(CustomerListTest, DeleteAsksWithTheNameAndRemovesOnlyTheCustomerRow)
{
    execute("INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (3, 2)");
    execute("INSERT INTO tbl_Reservations (ReservationID, ClientFX) VALUES (1, 3)");
    chooseRow(3);
    messages.expect(FakeMessages::Question, 2);
    click(child(form, "btn_Delete"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].title, "Kunde löschen");
    EXPECT_TRUE(messages.shown()[0].message.startsWith(QStringLiteral("Möchten Sie den Kunden „Hans Müller“")));
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Clients WHERE ClientID=3"), 1);

    messages.expect(FakeMessages::Question, 6);
    key(form->list(), Qt::Key_Delete);
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Clients WHERE ClientID=3"), 0);
    EXPECT_EQ(rows(), (QList<int>{2, 4, 1}));
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_ClientsPrefs WHERE ClientFX=3"), 1);
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Reservations WHERE ClientFX=3"), 1);
}

TEST_F(CustomerListTest, ADeleteThatFailsIsReported)
{
    execute("CREATE TRIGGER keep BEFORE DELETE ON tbl_Clients BEGIN SELECT RAISE(ABORT, 'gesperrt'); END");
    chooseRow(3);
    messages.expect(FakeMessages::Question, 6);
    messages.expect(FakeMessages::Error);
    click(child(form, "btn_Delete"));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].title, "Fehler");
    EXPECT_TRUE(messages.shown()[1].message.contains(QStringLiteral("gesperrt")));
    EXPECT_EQ(rows(), (QList<int>{2, 4, 3, 1}));
}

TEST_F(CustomerListTest, DoubleClickEnterAndEditOpenTheEditorAfreshForTheCursorRow)
{
    doubleClick(form->list(), rowPoint(3)); // Müller
    auto* editor = qobject_cast<EditorCustomer*>(LoadedForm(QStringLiteral("frm_EditorCustomer")));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->ID(), 3);
    EXPECT_EQ(child<TextBox>(editor, "tbx_LastName")->Text(), "Müller");
    type(child<TextBox>(editor, "tbx_FirstName"), QStringLiteral("xyz"));

    chooseRow(4);
    key(form->list(), Qt::Key_Return);
    settle();
    auto* second = qobject_cast<EditorCustomer*>(LoadedForm(QStringLiteral("frm_EditorCustomer")));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->ID(), 4);
    EXPECT_EQ(child<TextBox>(second, "tbx_LastName")->Text(), "Berger");
    EXPECT_EQ(scalar("SELECT FirstName FROM tbl_Clients WHERE ClientID=3"), "Hans"); // nothing saved

    chooseRow(1);
    click(child(form, "btn_Edit"));
    settle();
    auto* third = qobject_cast<EditorCustomer*>(LoadedForm(QStringLiteral("frm_EditorCustomer")));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->ID(), 1);
    click(child(form, "btn_AddNew"));
    settle();
    auto* fresh = qobject_cast<EditorCustomer*>(LoadedForm(QStringLiteral("frm_EditorCustomer")));
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->ID(), 0);
    EXPECT_EQ(child<TextBox>(fresh, "tbx_LastName")->Text(), "");
}

TEST_F(CustomerListTest, MoveButtonsMoveTheCursor)
{
    chooseRow(2);
    click(child(form, "btn_MoveDown"));
    EXPECT_EQ(list->CursorID().toDouble(), 4);
    click(child(form, "btn_MoveUp"));
    EXPECT_EQ(list->CursorID().toDouble(), 2);
    QTest::mouseDClick(child(form, "btn_MoveBottom"), Qt::LeftButton);
    EXPECT_EQ(list->CursorID().toDouble(), 1);
    QTest::mouseDClick(child(form, "btn_MoveTop"), Qt::LeftButton);
    EXPECT_EQ(list->CursorID().toDouble(), 2);
}

} // namespace
