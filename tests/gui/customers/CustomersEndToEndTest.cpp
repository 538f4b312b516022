// The main road through the customers from the main window: the customers tab, a new customer with
// preferences and group, found by the search, edited, deleted; and the administration menu opening the
// groups editor. The other tab views stand in by their names.
#include "CustomersFixture.h"
#include "controls/ControlArray.h"
#include "controls/Shadow.h"
#include "data/Settings.h"
#include "main/MainWindow.h"
#include "main/TabView.h"
#include "masterdata/CustomerList.h"
#include "masterdata/EditorCustomer.h"
#include "masterdata/SettingSelect.h"

#include <QDir>

using namespace tbn;
using namespace tbn::test;

namespace {

class StandInView : public QWidget, public TabView
{
public:
    explicit StandInView(const QString& name)
    {
        setObjectName(name);
        resize(300, 200);
    }
};

class CustomersEndToEnd : public CustomersFixture
{
protected:
    void SetUp() override
    {
        CustomersFixture::SetUp();
        test::linkLanguagePictures(folder);
        test::copyLanguageFile(folder);
        LoadSettings();
        globals().CurrentUserName = QStringLiteral("Petra Kühn");
        MainWindow::setExitHook([] {});
        for (const char* name : {"frm_Availability", "frm_Reservations"})
            SetFormFactory(QLatin1String(name), [name] { return new StandInView(QLatin1String(name)); });
        addCustomer(1, "Adler", "Anna", "", "Köln");
        execute("INSERT INTO tbl_Groups (GroupID, GroupName) VALUES (1, 'Stammgäste')");

        window = std::make_unique<MainWindow>();
        ASSERT_TRUE(test::showFadedIn(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        MainWindow::setExitHook({});
        CustomersFixture::TearDown();
    }

    EditorCustomer* editor() const
    {
        return qobject_cast<EditorCustomer*>(LoadedForm(QStringLiteral("frm_EditorCustomer")));
    }
    // Answers the main window's search prompt with the text.
    void search(const QString& text)
    {
        ModalAnswer answer([&](QDialog* d) {
            type(child<TextBox>(d, "tbx_Search"), text);
            click(child(d, "btn_OK"));
        });
        click(child(window.get(), "btn_Search"));
        EXPECT_TRUE(answer.answered());
    }

    std::unique_ptr<MainWindow> window;
};

TEST_F(CustomersEndToEnd, ANewCustomerIsFoundEditedAndDeleted)
{
    click(child(window.get(), "btn_Customers"));
    auto* customers = qobject_cast<CustomerList*>(LoadedForm(QStringLiteral("frm_Customers")));
    ASSERT_TRUE(customers);
    EXPECT_TRUE(customers->isVisible());
    EXPECT_EQ(customers->parentWidget()->objectName(), "cont_Customers");
    ListModel& list = customers->list()->model();
    EXPECT_EQ(list.RecordCount(), 1);

    // A new customer with a salutation, a group and two preferences.
    click(child(customers, "btn_AddNew"));
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->parentWidget(), window.get());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    key(child<DbCombo>(editor(), "drp_Salutation")->tbx_Text(), Qt::Key_Down);
    type(child<TextBox>(editor(), "tbx_LastName"), QStringLiteral("Großmann"));
    type(child<TextBox>(editor(), "tbx_FirstName"), QStringLiteral("Ute"));
    type(child<TextBox>(editor(), "tbx_City"), QStringLiteral("Görlitz"));
    type(child<TextBox>(editor(), "tbx_Mobile"), QStringLiteral("0170 123"));
    key(child<DbCombo>(editor(), "drp_Groups")->tbx_Text(), Qt::Key_Down);
    const QList<QWidget*> prefs = findControlArray(editor(), QStringLiteral("lbl_Prefs"));
    ASSERT_EQ(prefs.size(), 8);
    click(prefs[2]);
    click(prefs[6]);
    click(child(editor(), "btn_OK"));
    settle();
    EXPECT_FALSE(editor());
    EXPECT_EQ(scalar("SELECT ClientID || '|' || SalutationFX || '|' || GroupFX || '|' || City FROM tbl_Clients "
                     "WHERE LastName='Großmann'"),
              "2|1|1|Görlitz");
    EXPECT_EQ(scalar("SELECT group_concat(PrefFX) FROM tbl_ClientsPrefs WHERE ClientFX=2"), "3,7");
    EXPECT_EQ(list.RecordCount(), 2);

    // Found by the search of the main window (F3 on the list reaches it too), opened by a double click.
    ModalAnswer cancel([](QDialog* d) { d->reject(); });
    key(customers->list(), Qt::Key_F3);
    EXPECT_TRUE(cancel.answered());
    search(QStringLiteral("ute görlitz"));
    EXPECT_EQ(list.RecordCount(), 1);
    EXPECT_TRUE(child(customers, "pic_Search")->isVisible());
    doubleClick(customers->list(), rowPoint(1));
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->ID(), 2);
    type(child<TextBox>(editor(), "tbx_Firm"), QStringLiteral("Blumen Großmann"));
    click(child(editor(), "btn_OK"));
    settle();
    EXPECT_EQ(scalar("SELECT Firm FROM tbl_Clients WHERE ClientID=2"), "Blumen Großmann");
    EXPECT_EQ(scalar("SELECT group_concat(PrefFX) FROM tbl_ClientsPrefs WHERE ClientFX=2"), "3,7");

    // Deleted after the question.
    QTest::mouseClick(customers->list(), Qt::LeftButton, {}, rowPoint(1));
    messages.expect(FakeMessages::Question, 6);
    click(child(customers, "btn_Delete"));
    EXPECT_EQ(count("SELECT Count(*) FROM tbl_Clients WHERE ClientID=2"), 0);
    click(child(customers, "btn_RemoveFilter"));
    EXPECT_EQ(list.RecordCount(), 1);
}

TEST_F(CustomersEndToEnd, TheAdministrationMenuOpensTheGroupsEditorBesideAUsableMainWindow)
{
    ModalAnswer pick([](QDialog* d) {
        auto* menu = qobject_cast<SettingSelect*>(d);
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->parentWidget(), MainForm());
        click(menu->btn_Select(3));
    });
    click(child(window.get(), "btn_Settings"));
    EXPECT_TRUE(pick.answered());
    settle();
    QWidget* groups = LoadedForm(QStringLiteral("frm_EditorGroups"));
    ASSERT_TRUE(groups);
    EXPECT_TRUE(groups->isVisible());
    EXPECT_EQ(groups->parentWidget(), window.get());
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_SettingSelect")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    click(child(window.get(), "btn_Customers")); // the main window still takes input
    EXPECT_EQ(globals().ActiveMainView, 3);
}

} // namespace
