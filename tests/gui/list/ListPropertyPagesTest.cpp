// The property pages of the list, a developer's tool.
#include "controls/ListPropertyPages.h"
#include "FakeServices.h"
#include "ListWidgetFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

using namespace tbn;

namespace {

class ListPropertyPagesTest : public test::ListWidgetTest
{
protected:
    QStringList notified;
    void listen(ListModel& list)
    {
        QObject::connect(&list, &ListModel::propertyChanged, [this](const QString& name) { notified << name; });
    }
};

template <class T> T* box(QWidget* page, const char* name)
{
    T* w = page->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

} // namespace

// The first list gives the boxes their values and alone receives them; applying writes every
// property of the page, not only the changed one, so eight names are announced although only
// MultiSelect was clicked.
TEST_F(ListPropertyPagesTest, BehaviourLoadsTheFirstListAndWritesEveryBoxOnApply)
{
    ListModel other;
    m().setMultiSelect(true);
    m().setRowHeight(18);
    other.setMultiSelect(true);
    ListPageBehaviour page;
    page.SelectionChanged({&m(), &other});
    EXPECT_TRUE(box<QCheckBox>(&page, "chkMultiSelect")->isChecked());
    EXPECT_TRUE(box<QCheckBox>(&page, "chkShowHeader")->isChecked());
    EXPECT_FALSE(box<QCheckBox>(&page, "chkStretchIcons")->isChecked());
    EXPECT_EQ(box<QLineEdit>(&page, "txtRowHeight")->text(), "18");
    EXPECT_FALSE(page.Changed());

    // The box shows true from m(), so the click unchecks it and marks the page changed.
    QTest::mouseClick(box<QCheckBox>(&page, "chkMultiSelect"), Qt::LeftButton);
    EXPECT_TRUE(page.Changed());
    EXPECT_TRUE(m().MultiSelect()); // nothing is written before the changes are applied
    // Listening starts after the click, so only the names announced by ApplyChanges are collected.
    listen(m());
    page.ApplyChanges();
    EXPECT_FALSE(m().MultiSelect());
    EXPECT_TRUE(other.MultiSelect()); // only the first list
    EXPECT_FALSE(page.Changed());
    // The names come in the page's writing order, which is fixed and independent of which boxes
    // changed.
    EXPECT_EQ(notified.join(','), "StretchIcons,ShowHeader,RowHeight,Enabled,AutoRedraw,MultiSelect,"
                                  "AllowColumnReorder,AllowColumnResize");
}

// The boxes show the fixture's statement and keys; applying writes SQLSelect before InitSQLWhere,
// so the list keeps the rows of the plain statement until the recordset is changed.
TEST_F(ListPropertyPagesTest, DataWritesTheStatementAndTheKeysAndHasNoConnectionBox)
{
    ListPageData page;
    page.SelectionChanged({&m()});
    EXPECT_EQ(box<QLineEdit>(&page, "txtSQLSelect")->text(), "SELECT * FROM tbl_ListTest");
    EXPECT_EQ(box<QLineEdit>(&page, "txtIDField")->text(), "ItemID");
    EXPECT_EQ(box<QLineEdit>(&page, "txtInitSQLOrder")->text(), "ItemID");
    EXPECT_EQ(page.findChild<QLineEdit*>("txtConnectionString"), nullptr);
    // The condition keeps IDs 260, 270, 280, 290 and 300, the five rows counted after
    // ChangeRecordset.
    box<QLineEdit>(&page, "txtInitSQLWhere")->setText("ItemID > 250");
    box<QLineEdit>(&page, "txtSQLSelect")->setText("SELECT ItemID, Name FROM tbl_ListTest");
    EXPECT_TRUE(page.Changed());
    listen(m());
    page.ApplyChanges();
    EXPECT_EQ(notified.join(','), "SQLSelect,UseDefaultSQLWhere,UseDefaultSQLOrder,IDField,InitSQLOrder,InitSQLWhere");
    EXPECT_EQ(m().InitSQLWhere(), "ItemID > 250");
    EXPECT_EQ(m().RecordCount(), 30); // the statement was loaded before the condition came
    m().ChangeRecordset();
    EXPECT_EQ(m().RecordCount(), 5);
}

// Applying writes the properties in page order and stops at the first invalid value: StretchIcons
// comes before RowHeight and is written, Enabled comes after and keeps its old value; the Apply
// button stays enabled until an apply succeeds.
TEST_F(ListPropertyPagesTest, ARowHeightThatIsNoNumberStopsTheApplyingThere)
{
    test::FakeMessages messages;
    ListPropertyPages pages({&m()});
    QTest::mouseClick(box<QCheckBox>(pages.behaviour(), "chkStretchIcons"), Qt::LeftButton);
    box<QCheckBox>(pages.behaviour(), "chkEnabled")->setChecked(false);
    box<QLineEdit>(pages.behaviour(), "txtRowHeight")->setText("hoch");
    auto* apply = pages.findChild<QPushButton*>("btn_Apply");
    ASSERT_NE(apply, nullptr);
    EXPECT_TRUE(apply->isEnabled());
    // The invalid row height brings an error message, which the fake is told to expect.
    messages.expect(test::FakeMessages::Error);
    EXPECT_FALSE(pages.applyChanges());
    EXPECT_TRUE(m().StretchIcons()); // the properties before it have their new values
    EXPECT_TRUE(m().Enabled());      // the ones after it not
    EXPECT_EQ(m().RowHeight(), 16);
    EXPECT_TRUE(apply->isEnabled());
    // Zero is a number, so the apply now runs to the end; the list itself turns 0 into 1.
    box<QLineEdit>(pages.behaviour(), "txtRowHeight")->setText("0");
    EXPECT_TRUE(pages.applyChanges());
    EXPECT_EQ(m().RowHeight(), 1); // the list raises it to 1
    EXPECT_FALSE(m().Enabled());
    EXPECT_FALSE(apply->isEnabled());
}

// Ctrl+Shift+F12 must open no property pages: no modal dialog appears and no top-level
// ListPropertyPages exists afterwards.
TEST_F(ListPropertyPagesTest, NoKeyOnTheListOpensItsPages)
{
    // The pages let their user type the list's SQL: the running program never shows them.
    QString opened;
    // The zero timer runs inside the event loop of any modal dialog the key opens, records its
    // name and closes it; with no dialog it runs during processEvents and leaves the name empty.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            modal->close();
        }
    });
    key(Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(opened, "");
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<ListPropertyPages*>(w), nullptr);
    // The combination is passed to the host as a KeyDown event like any other key.
    EXPECT_TRUE(events->take().contains("KeyDown(123,3)")); // an ordinary key for the host
}
