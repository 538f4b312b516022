// The administration menu: its six entries, what each opens, Esc, and who may open it.
#include "masterdata/SettingSelect.h"
#include "CustomersFixture.h"
#include "controls/ControlArray.h"
#include "controls/PictureBox.h"

#include <QLabel>

using namespace tbn;
using namespace tbn::test;

namespace {

class SettingSelectTest : public CustomersFixture
{
protected:
    SettingSelect* openMenu()
    {
        auto* menu = qobject_cast<SettingSelect*>(SharedForm(QStringLiteral("frm_SettingSelect")));
        if (menu) menu->show();
        return menu;
    }
};

TEST_F(SettingSelectTest, SixEntriesTaggedInOrderWithTheWiderGapBeforeTheInformationBox)
{
    SettingSelect* menu = openMenu();
    ASSERT_TRUE(menu);
    const char* captions[] = {"Räume und Tische", "Benutzer",      "Kundengruppen",
                              "Öffnungszeiten",   "Einstellungen", "Über tablinor"};
    auto* title = child<PictureBox>(menu, "img_Title");
    ASSERT_TRUE(title);
    EXPECT_FALSE(menu->btn_Select(0)->isVisible());
    EXPECT_TRUE(menu->btn_Select(0)->Tag().isEmpty());
    EXPECT_EQ(highestIndex(menu->btn_Select(0)), 6);
    int expectedTop = title->height() + 5;
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        ImageButton* b = menu->btn_Select(i);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->Tag(), QString::number(i));
        EXPECT_EQ(b->Caption(), QString::fromUtf8(captions[i - 1]));
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(b->x(), menu->btn_Select(0)->x());
        if (i == 6) expectedTop += 20;
        EXPECT_EQ(b->y(), expectedTop);
        expectedTop += b->height() + 10;
    }
    // Outer height in twips 15 * (y + 6) plus the title picture's height: in pixels y + 6 + height / 15.
    EXPECT_EQ(menu->height(), expectedTop + 6 + qRound(title->height() / 15.0));
    auto* border = child(menu, "MyBorder");
    ASSERT_TRUE(border);
    EXPECT_EQ(border->geometry(), menu->rect());
    EXPECT_NEAR(menu->windowOpacity(), 245 / 255.0, 0.01);
}

TEST_F(SettingSelectTest, EachEditorEntryClosesTheMenuAndOpensItsEditorModeless)
{
    const char* forms[] = {"frm_EditorVenues", "frm_EditorUser", "frm_EditorGroups", "frm_EditorOpenHours",
                           "frm_EditorSettings"};
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(forms[i - 1]);
        SettingSelect* menu = openMenu();
        ASSERT_TRUE(menu);
        QPointer<SettingSelect> guard(menu);
        click(menu->btn_Select(i));
        settle();
        EXPECT_TRUE(!guard || !guard->isVisible());
        EXPECT_FALSE(LoadedForm(QStringLiteral("frm_SettingSelect")));
        QWidget* editor = LoadedForm(QLatin1String(forms[i - 1]));
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->windowModality(), Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        editor->close();
        settle();
    }
}

TEST_F(SettingSelectTest, TheInformationEntryShowsTheAboutText)
{
    SettingSelect* menu = openMenu();
    ASSERT_TRUE(menu);
    QString title, message;
    ModalAnswer answer([&](QDialog* d) {
        title = child<QLabel>(d, "lbl_Title")->text();
        message = child<QLabel>(d, "lbl_Message")->text();
        d->reject();
    });
    click(menu->btn_Select(6));
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(title, QStringLiteral("ÜBER TABLINOR"));
    EXPECT_EQ(SettingSelect::AboutText(),
              QStringLiteral("tablinor Version: 1.1.33\r\n\r\nDas Reservationsprogramm für Ihr Restaurant.\r\n"
                             "Vielen Dank, dass Sie tablinor verwenden."));
    EXPECT_TRUE(message.startsWith(QStringLiteral("tablinor Version: 1.1.33")));
    EXPECT_TRUE(message.contains(QStringLiteral("Vielen Dank")));
}

TEST_F(SettingSelectTest, EscClosesTheMenuAndOpensNothing)
{
    SettingSelect* menu = openMenu();
    ASSERT_TRUE(menu);
    QTest::keyClick(menu, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(LoadedForm(QStringLiteral("frm_SettingSelect")));
    for (const char* name :
         {"frm_EditorVenues", "frm_EditorUser", "frm_EditorGroups", "frm_EditorOpenHours", "frm_EditorSettings"})
        EXPECT_FALSE(LoadedForm(QLatin1String(name))) << name;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(SettingSelectTest, OnlyAdministratorsOpenTheMenuAndTheGroupsEditorUnderUserManagement)
{
    struct Case
    {
        bool userManagement;
        int userType;
        bool allowed;
    };
    const Case cases[] = {{false, 0, true}, {false, 2, true}, {true, 1, true}, {true, 2, false}, {true, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.userManagement << " " << c.userType);
        globals().UseUserManagement = c.userManagement;
        globals().CurrentUserType = c.userType;
        EXPECT_EQ(AdministrationAllowed(), c.allowed);
        QPointer<QWidget> menu = SharedForm(QStringLiteral("frm_SettingSelect"));
        QPointer<QWidget> groups = SharedForm(QStringLiteral("frm_EditorGroups"));
        EXPECT_EQ(bool(menu), c.allowed);
        EXPECT_EQ(bool(groups), c.allowed);
        delete menu;
        delete groups;
    }
}

TEST_F(SettingSelectTest, AGroupsEditorLeftOpenDoesNotShowForAUserWhoLostTheRight)
{
    QWidget* groups = SharedForm(QStringLiteral("frm_EditorGroups"));
    ASSERT_TRUE(groups);
    globals().UseUserManagement = true;
    globals().CurrentUserType = 2;
    ShowModelessOverMain(groups);
    EXPECT_FALSE(groups->isVisible());
}

} // namespace
