// The drop-down: opening and placing it, setting up its list, taking rows from it and the ways it
// closes. The list's own key and mouse handling is driven through the events the list raises.
#include "ComboFixture.h"
#include "controls/ListPropertyPages.h"

#include <QCheckBox>

using namespace tbn;
using tbn::test::ComboFixture;

namespace {

class ComboListTest : public ComboFixture
{
protected:
    void SetUp() override
    {
        ComboFixture::SetUp();
        QObject::connect(dropDown(), &ComboList::FormUnloaded, [this] { ++unloads; });
    }

    bool isOpen() const { return dropDown()->isVisible() && dropDown()->isLoaded(); }
    // A key going down in the list, as the list reports it.
    void listKeyDown(int keyCode)
    {
        int shift = 0;
        emit list().KeyDown(keyCode, shift);
    }
    // The list's cursor moved by the keyboard, as the list reports it.
    void listCursorKey(int row)
    {
        list().setCursorRow(row);
        emit list().ItemClick(list().CursorID(), row, 1, 0, 1, 0);
    }

    int unloads = 0;
};

TEST_F(ComboListTest, F4OpensTheListBelowTheBox)
{
    combo->setID(Variant(2));
    show();
    openWithF4();
    ComboList* dd = dropDown();
    EXPECT_EQ(dd->objectName(), "frm_ComboList");
    EXPECT_TRUE(dd->isWindow());
    EXPECT_TRUE(dd->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(dd->windowHandle()->transientParent(), form->windowHandle());
    EXPECT_EQ(DbCombo::GetParentForm(combo), this->form);

    const QPoint origin = combo->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(dd->geometry(), QRect(origin.x(), origin.y() + 20, 200, 101));
    EXPECT_EQ(dd->dblList()->objectName(), "dblList");
    EXPECT_EQ(dd->dblList()->geometry(), QRect(1, 1, 198, 99));
    EXPECT_EQ(dd->palette().color(QPalette::Window), QColor(192, 192, 192));
    EXPECT_EQ(dd->IDField(), "SalutationID");
    EXPECT_EQ(dd->BoundField(), "Salutation");
    EXPECT_TRUE(combo->droppedFlag());
    EXPECT_EQ(QApplication::focusWidget(), dd->dblList());
}

TEST_F(ComboListTest, WidthAndHeightFollowTheProperties)
{
    combo->setListWidth(210);
    combo->setDropDownHeight(60);
    show();
    openWithF4();
    EXPECT_EQ(dropDown()->size(), QSize(210, 61));
    EXPECT_EQ(dropDown()->dblList()->size(), QSize(208, 59));
    EXPECT_EQ(list().Columns.Item(1)->ColumnWidth, 210 - list().scrollBarSize() - 3);
}

TEST_F(ComboListTest, TheListShowsTheQueryInOneColumnWithoutHeader)
{
    useGroups();
    combo->setRowHeight(18);
    combo->setForeColor(0x00292A33);
    combo->setBackColor(0x00A2CADD);
    show();
    openWithF4();
    ListModel& m = list();
    EXPECT_FALSE(m.ShowHeader());
    EXPECT_EQ(m.RowHeight(), 18);
    EXPECT_EQ(m.IDField(), "GroupID");
    EXPECT_EQ(m.KeybSearchField(), "GroupName");
    EXPECT_EQ(m.ForeColor(), 0x00292A33);
    EXPECT_EQ(m.BackColor(), 0x00A2CADD);
    EXPECT_EQ(m.Font(), box()->font());
    ASSERT_EQ(m.Columns.Count(), 1);
    EXPECT_EQ(m.Columns.Item(1)->Field, "GroupName");
    EXPECT_EQ(m.Columns.Item(1)->ColumnWidth, 200 - m.scrollBarSize() - 3);
    ASSERT_EQ(m.RecordCount(), 12);
    for (int pos = 1; pos <= 12; ++pos)
        EXPECT_EQ(m.GetIDFromPos(pos), pos);
}

TEST_F(ComboListTest, OpeningSelectsTheCurrentRowOrNothing)
{
    useGroups(30);
    combo->setID(Variant(25));
    show();
    openWithF4();
    EXPECT_TRUE(list().IsIDSelected(Variant(25)));
    EXPECT_EQ(list().SelectedRows.Count(), 1);
    EXPECT_EQ(list().CursorID().toLong(), 25);
    EXPECT_EQ(list().CursorRow(), 25);
    EXPECT_GT(list().scrollBars().Value(1), 0); // scrolled to show it

    // Closed and opened again with no row chosen: a new list, nothing selected, at its first row.
    listKeyDown(27);
    combo->setID(Variant(0));
    openWithF4();
    EXPECT_EQ(list().SelectedRows.Count(), 0);
    EXPECT_EQ(list().scrollBars().Value(1), 0);
}

TEST_F(ComboListTest, KeyboardMovesInTheListUpdateTheComboAndKeepItOpen)
{
    useGroups();
    combo->setID(Variant(2));
    show();
    openWithF4();
    for (int row : {3, 4}) {
        listCursorKey(row);
        EXPECT_TRUE(isOpen());
        EXPECT_EQ(box()->text(), QStringLiteral("Gruppe %1").arg(row, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(combo->ID().toLong(), row);
        EXPECT_EQ(combo->ListIndex(), row);
        EXPECT_EQ(dropDown()->ID().toLong(), row);
    }
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].id.toLong(), 4);
    EXPECT_EQ(changes[1].text, "Gruppe 04");

    // A press of the mouse (ColumnX beyond 0) is not a keyboard move.
    emit list().ItemClick(Variant(7), 7, 1, 12, 1, 0);
    EXPECT_EQ(combo->ID().toLong(), 4);
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ComboListTest, ClickAndEnterTakeTheCursorRowAndClose)
{
    useGroups();
    show();

    openWithF4();
    list().setCursorRow(5);
    emit list().Click();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(combo->ID().toLong(), 5);
    EXPECT_EQ(combo->Text(), "Gruppe 05");
    EXPECT_EQ(box()->text(), "Gruppe 05");
    EXPECT_EQ(combo->ListIndex(), 5);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].id.toLong(), 5);
    EXPECT_EQ(unloads, 1);
    // The form is active again; the box shows the row's text without selecting it.
    waitUntilActive(form);
    EXPECT_EQ(QApplication::focusWidget(), box());
    EXPECT_FALSE(box()->hasSelectedText());

    openWithF4();
    EXPECT_EQ(list().CursorRow(), 5);
    list().setCursorRow(9);
    int enter = 13;
    emit list().KeyPress(enter);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(combo->ID().toLong(), 9);
    EXPECT_EQ(box()->text(), "Gruppe 09");
    EXPECT_EQ(changes.size(), 2u);

    // Another character typed in the list takes nothing.
    openWithF4();
    int letter = 'g';
    emit list().KeyPress(letter);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ComboListTest, TheRowUnderThePointerIsHighlightedWithoutTakingIt)
{
    useGroups();
    combo->setID(Variant(1)); // the list shows its first row at the top
    show();
    openWithF4();
    DbList* widget = dropDown()->dblList();
    EXPECT_TRUE(list().HooverSelect());
    const int h = list().RowHeight();
    for (int row : {5, 7}) {
        SCOPED_TRACE(row);
        const QPointF pos(20, (row - 1) * h + h / 2.0);
        QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(widget, &move);
        EXPECT_EQ(list().GetSelectedIDs(","), QString::number(row));
        EXPECT_EQ(list().CursorRow(), row);
    }
    // Hovering takes nothing: the combo keeps its row until the user clicks.
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(combo->ID().toLong(), 1);
    EXPECT_TRUE(changes.empty());
    emit list().Click();
    EXPECT_EQ(combo->ID().toLong(), 7);
    EXPECT_EQ(box()->text(), "Gruppe 07");
}

TEST_F(ComboListTest, PropertyPagesOfTheListCloseWhenTheDropDownDisposesOfIt)
{
    useGroups();
    show();
    openWithF4();
    ListPropertyPages pages({&list()}, form);
    pages.show();
    ASSERT_TRUE(pages.isVisible());
    QTest::mouseClick(pages.findChild<QCheckBox*>("chkMultiSelect"), Qt::LeftButton);
    dropDown()->Unload(); // the list goes once the event loop runs
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pages.isVisible(); }, 2000));
    EXPECT_EQ(pages.result(), QDialog::Rejected);
    EXPECT_EQ(pages.behaviour()->list(), nullptr);
    EXPECT_EQ(pages.data()->list(), nullptr);
    EXPECT_TRUE(pages.applyChanges()); // nothing left to write to
}

TEST_F(ComboListTest, EscTabAndF4CloseWithoutChangingTheCombo)
{
    useGroups();
    combo->setID(Variant(3));
    show();
    for (int key : {27, 9, 115}) {
        SCOPED_TRACE(key);
        openWithF4();
        list().setCursorRow(8);
        listKeyDown(key);
        EXPECT_FALSE(isOpen());
        EXPECT_EQ(combo->ID().toLong(), 3);
        EXPECT_EQ(box()->text(), "Gruppe 03");
        EXPECT_EQ(combo->ListIndex(), 3);
        // The next F4 in the box opens it again.
        EXPECT_FALSE(combo->droppedFlag());
    }
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(unloads, 3);
}

TEST_F(ComboListTest, RealKeysPressedInTheListDriveTheCombo)
{
    useGroups();
    combo->setID(Variant(3));
    show();
    openWithF4();
    QWidget* listWidget = dropDown()->dblList();
    QTest::keyClick(listWidget, Qt::Key_Down);
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(box()->text(), "Gruppe 04");
    QTest::keyClick(listWidget, Qt::Key_Down);
    EXPECT_EQ(box()->text(), "Gruppe 05");
    QTest::keyClick(listWidget, Qt::Key_Return);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(combo->ID().toLong(), 5);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back().text, "Gruppe 05");

    const size_t before = changes.size();
    openWithF4();
    QTest::keyClick(dropDown()->dblList(), Qt::Key_Escape);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(combo->ID().toLong(), 5);
    EXPECT_EQ(changes.size(), before);
}

TEST_F(ComboListTest, LosingTheFocusClosesIt)
{
    combo->setID(Variant(1));
    show();
    openWithF4();
    activateForm(); // the user clicks elsewhere on the form
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(box()->text(), "Frau");
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboListTest, TheButtonTogglesTheDropDown)
{
    show();
    ComboButton* button = combo->btn_DropDown();
    enter(button);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(isOpen());
    waitUntilActive(dropDown());

    // A click while it is open: the press activates the form first, so the list loses the focus and
    // the drop-down closes; the click then must not open it again.
    activateForm();
    EXPECT_FALSE(isOpen());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(combo->droppedFlag());

    // The next click opens it.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(isOpen());
    waitUntilActive(dropDown());

    // The click may also arrive while the drop-down still shows: it closes it, and the next one opens.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(isOpen());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(changes.empty());
}

TEST_F(ComboListTest, PointerComingOverTheButtonRemembersAnOpenDropDown)
{
    show();
    ComboButton* button = combo->btn_DropDown();
    openWithF4();
    leave(button);
    EXPECT_FALSE(combo->droppedFlag());
    enter(button);
    EXPECT_TRUE(combo->droppedFlag());
    leave(button);
    EXPECT_FALSE(combo->droppedFlag());

    // Closed by the focus moving elsewhere while the pointer is not on the button: the next click opens.
    activateForm();
    EXPECT_FALSE(isOpen());
    enter(button);
    EXPECT_FALSE(combo->droppedFlag());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(isOpen());

    // Closed by Esc with the pointer resting on the button: the next click opens it again.
    waitUntilActive(dropDown());
    listKeyDown(27);
    EXPECT_FALSE(isOpen());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(isOpen());
}

TEST_F(ComboListTest, DoubleClickInTheBoxOpensIt)
{
    show();
    int doubleClicks = 0;
    QObject::connect(combo, &DbCombo::DblClick, [&] { ++doubleClicks; });
    QTest::mouseDClick(box(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(ComboListTest, AStepKeyInTheBoxClosesTheDropDown)
{
    useGroups();
    combo->setID(Variant(3));
    show();
    openWithF4();
    QTest::keyClick(box(), Qt::Key_Down);
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(combo->ListIndex(), 4);
    EXPECT_EQ(unloads, 1);
}

TEST_F(ComboListTest, OpeningOneDropDownClosesTheOthers)
{
    DbCombo* second = makeCombo("drp_Groups", QRect(20, 60, 150, 21));
    second->setSQLSelect("SELECT * FROM tbl_Groups");
    second->setBoundText("GroupName");
    second->setBoundID("GroupID");
    show();
    openWithF4();
    second->tbx_Text()->setFocus();
    QTest::keyClick(second->tbx_Text(), Qt::Key_F4);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(second->fList()->isVisible());
    EXPECT_EQ(second->fList()->geometry().topLeft(), second->mapToGlobal(QPoint(0, 20)));
    EXPECT_EQ(second->fList()->width(), 150);
}

TEST_F(ComboListTest, NothingOfTheListSurvivesBetweenOpenings)
{
    useGroups();
    show();
    openWithF4();
    QPointer<DbList> first = dropDown()->dblList();
    list().SelectedRows.Add(Variant(7), true);
    listKeyDown(27);
    EXPECT_EQ(dropDown()->dblList(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    // The query changed meanwhile: the new list reads it afresh.
    combo->setSQLWhere("GroupID <= 5");
    openWithF4();
    EXPECT_EQ(list().RecordCount(), 5);
    EXPECT_EQ(list().SelectedRows.Count(), 0);
}

TEST_F(ComboListTest, AnEmptyQueryReportsTheCursorValuesOnClick)
{
    combo->setSQLWhere("1=0");
    show();
    openWithF4();
    EXPECT_EQ(list().RecordCount(), 0);
    emit list().Click();
    EXPECT_FALSE(isOpen());
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].id.toLong(), 0);
    EXPECT_EQ(changes[0].text, "");
}

} // namespace
