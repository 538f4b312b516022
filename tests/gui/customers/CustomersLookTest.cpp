// The four windows as the user sees them, with the texts of the German language file: every caption fits,
// nothing lies outside the window, the program's colours. With TBN_SHOTS_DIR set, the pictures are written
// there as PNG files to be looked at.
#include "CustomersFixture.h"
#include "LookChecks.h"
#include "masterdata/CustomerList.h"
#include "masterdata/EditorCustomer.h"
#include "masterdata/EditorGroups.h"
#include "masterdata/SettingSelect.h"
#include "platform/gui/OleColor.h"

#include <QDir>
#include <QLabel>

using namespace tbn;
using namespace tbn::test;

namespace {

class CustomersLook : public CustomersFixture
{
protected:
    void SetUp() override
    {
        CustomersFixture::SetUp();
        addCustomer(1, "Müller-Lüdenscheidt", "Jürgen", "Bäckerei Großhändler GmbH", "Düsseldorf");
        addCustomer(2, "Äbischer", "Sören", "", "Zürich");
        addCustomer(3, "Weiß", "Jörg", "Straßenbau Weiß", "Öhringen");
        execute("UPDATE tbl_Clients SET ZIP='40210', Address='Königsallee 12', GroupFX=1 WHERE ClientID=1");
        execute("INSERT INTO tbl_Groups (GroupID, GroupName, Comments, MutDate, MutUser) VALUES "
                "(1, 'Geschäftskunden', 'Rechnung über die Firma', '2026-11-02 00:00:00', 'Jürgen')");
        execute("INSERT INTO tbl_Groups (GroupID, GroupName) VALUES (2, 'Stammgäste')");
        execute("INSERT INTO tbl_ClientsPrefs (ClientFX, PrefFX) VALUES (1, 4)");
    }

    void shoot(QWidget* form, const QString& name, bool titleStrip = true)
    {
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        for (QLabel* label : form->findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            SCOPED_TRACE(label->objectName().toStdString());
            test::expectTextFits(label, true);
            EXPECT_TRUE(form->rect().contains(label->geometry()));
        }
        for (ImageButton* b : form->findChildren<ImageButton*>()) {
            if (!b->isVisible()) continue;
            SCOPED_TRACE(b->objectName().toStdString() + " " + b->Caption().toStdString());
            test::expectCaptionFits(b);
            EXPECT_TRUE(form->rect().contains(b->mapTo(form, QPoint(0, 0))));
            EXPECT_TRUE(form->rect().contains(b->mapTo(form, QPoint(b->width() - 1, b->height() - 1))));
        }
        for (ImageCheck* c : form->findChildren<ImageCheck*>()) {
            if (!c->isVisible()) continue;
            EXPECT_TRUE(form->rect().contains(c->geometry())) << c->Caption().toStdString();
            EXPECT_LE(c->fontMetrics().horizontalAdvance(c->Caption()) + 30, c->width()) << c->Caption().toStdString();
        }
        for (QWidget* w : form->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->parentWidget() != form || w->objectName() == "ucShadow1") continue;
            EXPECT_TRUE(form->rect().contains(w->geometry())) << w->objectName().toStdString();
        }
        const QImage shot = form->grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(form->width() - 4, form->height() - 4)), oleToQColor(palette::Umber));
        if (titleStrip) {
            EXPECT_EQ(QColor(shot.pixel(0, form->height() / 2)), oleToQColor(palette::SandDark));
            EXPECT_GT(QColor(shot.pixel(form->width() - 8, 20)).lightness(), 180);
        }
        test::saveShot(shot, name + ".png");
    }

};

TEST_F(CustomersLook, AdministrationMenu)
{
    QWidget* menu = SharedForm(QStringLiteral("frm_SettingSelect"));
    ASSERT_TRUE(menu);
    shoot(menu, QStringLiteral("frm_SettingSelect"));
}

TEST_F(CustomersLook, CustomerList)
{
    auto* list = qobject_cast<CustomerList*>(SharedForm(QStringLiteral("frm_Customers")));
    ASSERT_TRUE(list);
    list->SetFilter(QStringLiteral("ü"));
    shoot(list, QStringLiteral("frm_Customers"), false);
    EXPECT_TRUE(child(list, "pic_Search")->isVisible());
}

TEST_F(CustomersLook, CustomerEditor)
{
    auto* list = qobject_cast<CustomerList*>(SharedForm(QStringLiteral("frm_Customers")));
    ASSERT_TRUE(list);
    list->ShowCustomerID(1);
    QWidget* editor = LoadedForm(QStringLiteral("frm_EditorCustomer"));
    ASSERT_TRUE(editor);
    shoot(editor, QStringLiteral("frm_EditorCustomer"));
}

TEST_F(CustomersLook, GroupsEditor)
{
    auto* editor = qobject_cast<EditorGroups*>(SharedForm(QStringLiteral("frm_EditorGroups")));
    ASSERT_TRUE(editor);
    editor->ShowID(1);
    shoot(editor, QStringLiteral("frm_EditorGroups"));
}

// The move buttons of the customer list and of the groups editor show their arrows large enough to read.
TEST_F(CustomersLook, TheMoveButtonsShowGlyphsLargeEnoughToRead)
{
    for (const char* form : {"frm_Customers", "frm_EditorGroups"})
        for (const char* name : {"btn_MoveTop", "btn_MoveUp", "btn_MoveDown", "btn_MoveBottom"}) {
            SCOPED_TRACE(std::string(form) + " " + name);
            QWidget* window = SharedForm(QLatin1String(form));
            ASSERT_TRUE(window);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            auto* button = child<ImageButton>(window, name);
            ASSERT_TRUE(button);
            EXPECT_TRUE(button->Caption().isEmpty());
            const QRect glyph = glyphBounds(button);
            EXPECT_GE(glyph.width(), 14);
            EXPECT_GE(glyph.height(), 12);
        }
}

} // namespace
