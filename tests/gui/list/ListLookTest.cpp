// The list as a user sees it, rendered offscreen. With TBN_SHOTS_DIR set the picture is written there to be
// looked at.
#include "ListWidgetFixture.h"

using namespace tbn;

namespace {

class ListLook : public ::testing::Test
{
protected:
    test::ListPicturesFolder folder;
};

QColor pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

} // namespace

TEST_F(ListLook, ThirtyRowsWithHeaderSortArrowIconsDatesAndASelectedRange)
{
    test::createListTable();
    QWidget form;
    form.resize(660, 540);
    auto* list = new DbList(&form, QStringLiteral("dbl_Reservations"));
    list->setGeometry(10, 10, 640, 520);
    list->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    ListModel& m = list->model();
    m.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    m.setForeColor(0x292A33);
    m.setBackColor(0xCBE4F0);
    m.setSelectedColor(0x5A8FD4);
    m.setHeaderGradientFrom(0xF2F8FB);
    m.setHeaderGradientTo(0x90B7C9);
    m.setBorderStyle(1);
    m.setAutoRedraw(false);
    m.setInitSQLOrder(QStringLiteral("ItemID"));
    m.setSQLSelect(QStringLiteral("SELECT * FROM tbl_ListTest"));
    m.setIDField(QStringLiteral("ItemID"));
    m.setKeybSearchField(QStringLiteral("Name"));
    m.setRowHeight(16);
    m.setMultiSelect(true);
    m.Columns.Clear();
    auto name = m.Columns.Add("name", "Name", "Name", 0, "Name @", "", 140, 0, test::picture("Check/checked_list"),
                              test::picture("Check/unchecked_list"));
    auto flagged = name->EqualIcons()->Add("flag", test::picture("Check/checked_list"));
    flagged->Equals()->Add("on", "Flag", Variant(true));
    m.Columns.Add("day", "Datum", "Day", 10, "Day @", "", 86);
    m.Columns.Add("when", "Beginn", "Day", 9, "", "", 128);
    m.Columns.Add("amount", "Betrag", "Amount", 12, "Amount @", "", 90, 1)->CaptionPostfix = QStringLiteral(" €");
    m.Columns.Add("rating", "Bewertung", "Rating", 6, "", "", 84);
    m.Columns.Add("done", "Stand", "Done", 5, "", "", 96);
    m.ActivateSQLofColumn(1, false); // sorted by name, ascending
    m.ChangeRecordset();
    m.setAutoRedraw(true);
    m.Refresh();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    int from = 5, to = 9;
    m.SelectRange(from, to);
    m.setCursorRow(9);
    m.Refresh();

    const QImage shot = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
    test::saveShot(shot, QStringLiteral("db_List_30_rows.png"));
    EXPECT_EQ(m.RecordCount(), 30);
    // The header shades from paper at the top to dark sand at the bottom; the rows alternate the two sands;
    // the selected rows (5 to 9) take the selected colour.
    const int inset = 2; // the border
    EXPECT_EQ(pixel(shot, inset + 300, inset + 1), toQColor(0xF2F8FB));
    EXPECT_EQ(pixel(shot, inset + 60, inset + 21 + 8), toQColor(ListRenderer::EvenRowColor));
    EXPECT_EQ(pixel(shot, inset + 60, inset + 21 + 16 + 8), toQColor(ListRenderer::OddRowColor));
    EXPECT_EQ(pixel(shot, inset + 130, inset + 21 + 4 * 16 + 3), toQColor(0x5A8FD4));
    EXPECT_EQ(pixel(shot, inset + 130, inset + 21 + 9 * 16 + 3), toQColor(ListRenderer::OddRowColor));
    // The sort arrow of the name column is drawn in umber 5 pixels left of the column's right edge.
    bool arrow = false;
    for (int x = inset + 140 - 5 - 16; x < inset + 140 - 5; ++x)
        for (int y = inset + 2; y < inset + 18; ++y)
            arrow = arrow || pixel(shot, x, y) == QColor(0x33, 0x2A, 0x29);
    EXPECT_TRUE(arrow);
}
