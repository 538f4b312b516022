/*
 * Tests the DbList widget against a table of 40 client rows, shown as one name column in a 300×181
 * list with 16-pixel rows. The fixture fills the table, configures the model with redraw off, then
 * refreshes and waits until the form is on screen. The tests cover scroll bar layout, wheel and
 * page scrolling, border margins and naming. They also check that losing focus clears the drag
 * state.
 */
#include "TempProgramFolder.h"
#include "controls/DbList.h"
#include "core/Globals.h"

#include <QDir>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace tbn;

namespace {

class DbListWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The 40 rows of 16 pixels (640 pixels in all) exceed the 181-pixel height, which is what
        // makes the vertical bar appear.
        for (int id = 1; id <= 40; ++id)
            globals().DBConnection.Execute(
                QStringLiteral("INSERT INTO tbl_Clients (ClientID, LastName) VALUES (%1, 'Kunde%1')").arg(id));
        form.resize(400, 300);
        list = new DbList(&form, "dbl_Customers");
        list->setGeometry(10, 10, 300, 181);
        ListModel& m = list->model();
        // Redraw stays off while the SQL and columns change, then a single Refresh() loads and
        // paints the finished setup.
        m.setAutoRedraw(false);
        m.setInitSQLOrder("ClientID");
        m.setSQLSelect("SELECT * FROM tbl_Clients");
        m.setIDField("ClientID");
        m.setKeybSearchField("LastName");
        m.setRowHeight(16);
        m.Columns.Clear();
        m.Columns.Add("name", "Name", "LastName", 0, "LastName @", "", 150);
        m.setAutoRedraw(true);
        m.Refresh();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    // Members are destroyed in reverse order, so the form, and the list it owns as a child, go
    // before the temporary folder.
    test::TempProgramFolder folder;
    QWidget form;
    DbList* list = nullptr;
};

} // namespace

TEST_F(DbListWidget, ShowsTheVerticalBarAndScrollsByWheel)
{
    ListModel& m = list->model();
    EXPECT_EQ(form.findChild<DbList*>("dbl_Customers"), list);
    EXPECT_EQ(m.Name(), "dbl_Customers");
    EXPECT_EQ(m.viewHeight(), 181);
    auto* vbar = list->findChild<QScrollBar*>("VScroll");
    auto* hbar = list->findChild<QScrollBar*>("HScroll");
    ASSERT_NE(vbar, nullptr);
    ASSERT_NE(hbar, nullptr);
    EXPECT_TRUE(vbar->isVisible());
    // The single 150-pixel column fits within the 300-pixel width, so no horizontal bar is
    // expected.
    EXPECT_FALSE(hbar->isVisible());
    EXPECT_EQ(vbar->geometry().right(), list->width() - 1);

    const int wheelLines = m.scrollBars().wheelLines();
    // A y angle delta of -120 is one wheel notch downward; the pixel delta is left empty.
    QWheelEvent wheel(QPointF(50, 50), list->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list, &wheel);
    // The bar value is counted in pixels, so three wheel lines give 3 × 16 = 48.
    EXPECT_EQ(m.scrollBars().Value(1), wheelLines * 16);
    // The first visible row is 1-based and updates after the repaint, hence the wait. With three
    // wheel lines it becomes row 4.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.m_RowPos[0] == wheelLines + 1; }, 1000));

    // A click on the bar's lower part pages down.
    const int before = m.scrollBars().Value(1);
    // Clicks in the track just above the lower arrow, taking the arrow to be as tall as the bar is
    // wide.
    QTest::mouseClick(vbar, Qt::LeftButton, {}, QPoint(vbar->width() / 2, vbar->height() - vbar->width() - 4));
    EXPECT_EQ(m.scrollBars().Value(1), before + m.scrollBars().LargeChange(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m.m_RowPos[0] == m.scrollBars().Value(1) / 16 + 1; }, 1000));
}

TEST_F(DbListWidget, WindowPropertiesAndName)
{
    ListModel& m = list->model();
    m.setBorderStyle(1);
    // Border style 1 puts a 2-pixel margin around the content; appearance 0 below reduces it to 1.
    EXPECT_EQ(list->contentsMargins().left(), 2);
    auto* vbar = list->findChild<QScrollBar*>("VScroll");
    EXPECT_EQ(vbar->geometry().right(), list->width() - 3); // inside the border
    EXPECT_EQ(vbar->geometry().top(), 2);
    m.setAppearance(0);
    EXPECT_EQ(list->contentsMargins().left(), 1);
    m.setEnabled(false);
    EXPECT_FALSE(list->isEnabled());
    m.setEnabled(true);
    QFont font(QStringLiteral("DejaVu Sans"), 12);
    m.setFont(font);
    EXPECT_EQ(list->font(), font);

    bool digits = false;
    // The window handle is expected as a decimal number string.
    list->hWnd().toULongLong(&digits);
    EXPECT_TRUE(digits);
    list->setObjectName("dbl_Other");
    EXPECT_EQ(m.Name(), "dbl_Other");

    // Losing the focus clears the drag state and repaints.
    m.m_InsertMark = 2;
    m.m_InternalDrag = true;
    const int paints = m.paintCount();
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(list, &focusOut);
    EXPECT_EQ(m.m_InsertMark, 0);
    EXPECT_FALSE(m.m_InternalDrag);
    // Exactly one repaint follows the focus loss.
    EXPECT_EQ(m.paintCount(), paints + 1);

    // The screenshot is written only when TBN_PNG_DIR is set; otherwise the test saves nothing.
    const QString pngDir = qEnvironmentVariable("TBN_PNG_DIR");
    if (!pngDir.isEmpty()) {
        m.setBorderStyle(1);
        m.setAppearance(1);
        form.grab().save(QDir(pngDir).filePath("db_List_frame.png"));
    }
}
