// What a paint draws, recorded on a canvas: the rows and their fills, every cell format, the header.
#include "ListWidgetFixture.h"
#include "controls/Drawing.h"

using namespace tbn;
using Op = RecordingCanvas::Op;

namespace {

// The list model over the table of createListTable, 340 x 181 pixels (ten whole rows of 16 below the
// header), drawn on a recording canvas.
class ListPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::createListTable();
        m.setPainter(&recorder);
        m.setScrollBarSize(17);
        m.setViewSize(340, 181);
        m.imgUp = test::solidIcon(Qt::green);
        m.imgDown = test::solidIcon(Qt::red);
        m.img_StarEmpty = test::solidIcon(Qt::white);
        m.img_StarHalf = test::solidIcon(Qt::gray);
        m.img_StarFull = test::solidIcon(Qt::black);
        m.setAutoRedraw(false);
        m.setInitSQLOrder(QStringLiteral("ItemID"));
        m.setSQLSelect(QStringLiteral("SELECT * FROM tbl_ListTest"));
        m.setIDField(QStringLiteral("ItemID"));
        m.setRowHeight(16);
    }
    // Columns in the order given; then a paint.
    void show()
    {
        m.setAutoRedraw(true);
        m.Refresh();
    }
    std::vector<Op> ops(Op::Kind kind) const { return recorder.ops(kind); }
    // The row fills: every fill below the header that starts left of the first column.
    std::vector<Op> rowFills() const
    {
        std::vector<Op> out;
        for (const Op& op : ops(Op::Fill))
            if (op.rect.top >= 21 && op.rect.left <= 0 && op.rect.height() == m.RowHeight()) out.push_back(op);
        return out;
    }
    std::vector<Op> iconsIn(int left, int right) const
    {
        std::vector<Op> out;
        for (const Op& op : ops(Op::Icon))
            if (op.rect.left >= left && op.rect.left < right && op.rect.top >= 21) out.push_back(op);
        return out;
    }
    const Op* textOf(const QString& text) const
    {
        for (const Op& op : recorder.canvas.ops())
            if (op.kind == Op::Text && op.text == text) return &op;
        return nullptr;
    }

    test::TempProgramFolder folder;
    test::RecordingPainter recorder;
    ListModel m;
};

QString colorName(int rgb)
{
    return QString::number(rgb, 16);
}

} // namespace

TEST_F(ListPaint, TheRowsOnScreenInAlternatingFillsAndTheScrollRanges)
{
    m.Columns.Add("name", "Name", "Name", 0, "", "", 120);
    m.Columns.Add("day", "Datum", "Day", 10, "", "", 100);
    m.Columns.Add("amount", "Betrag", "Amount", 12, "", "", 80, 1);
    show();
    const auto fills = ops(Op::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].rect, (Rect{0, 0, 340, 181})); // cleared to the back colour first
    EXPECT_EQ(fills[0].colors[0], TranslateColor(m.BackColor()));
    auto rows = rowFills();
    ASSERT_EQ(rows.size(), 11u); // ShowRows + 1, the last cut off
    for (int r = 0; r < 11; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rows[r].rect, (Rect{0, 21 + 16 * r, 301, 37 + 16 * r})); // 1 pixel left of the cells to their end
        EXPECT_EQ(colorName(rows[r].colors[0]),
                  colorName(r % 2 == 0 ? ListRenderer::EvenRowColor : ListRenderer::OddRowColor));
    }
    EXPECT_EQ(m.ShowRows, 10);
    EXPECT_TRUE(m.m_VScrollNeeded);
    EXPECT_FALSE(m.m_HScrollNeeded);
    EXPECT_EQ(m.scrollBars().Max(cScrollBars::Vertical), 31 * 16 - 1 - 160);
    EXPECT_EQ(m.scrollBars().LargeChange(cScrollBars::Vertical), 160 - 17);

    // The first row's texts: left from 3 pixels in, the date as a short date, the amount on the right.
    const Op* name = textOf("Adler");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->rect, (Rect{1 + 3, 21 + 2, 1 + 120 - 4, 21 + 16}));
    EXPECT_EQ(name->flags, dt::NoPrefix | dt::WordEllipsis);
    EXPECT_EQ(name->colors[0], TranslateColor(m.ForeColor()));
    ASSERT_NE(textOf("01.12.2026"), nullptr);
    const Op* amount = textOf("1.234,50");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->rect, (Rect{221 + 3, 23, 221 + 80 - 4, 37}));
    EXPECT_EQ(amount->flags, dt::Right | dt::SingleLine | dt::NoPrefix | dt::EndEllipsis);

    // One row further down the top row is the second of the recordset, in the odd fill.
    m.scrollBars().setValue(cScrollBars::Vertical, 16);
    m.tmrDraw_Timer();
    EXPECT_EQ(colorName(rowFills()[0].colors[0]), colorName(ListRenderer::OddRowColor));
    EXPECT_EQ(recorder.texts()[0], "Ahorn");
    EXPECT_EQ(m.m_RowIDs[m.ShowRows + 1].toLong(), 10); // the row just above

    // Fewer rows than fit: the fills go on below the last row, and there is no bar.
    m.setInitSQLWhere(QStringLiteral("ItemID <= 50"));
    m.ChangeRecordset();
    m.Reset();
    rows = rowFills();
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[7].rect, (Rect{0, 21 + 7 * 16, 301, 21 + 8 * 16}));
    EXPECT_EQ(colorName(rows[7].colors[0]), colorName(ListRenderer::OddRowColor));
    EXPECT_FALSE(m.m_VScrollNeeded);
    EXPECT_EQ(recorder.texts().size(), 5u * 3 + 3); // five rows of three cells, three captions
}

TEST_F(ListPaint, SelectedRowsTakeTheSelectedColourAcrossTheColumnsOnly)
{
    m.Columns.Add("name", "Name", "Name", 0, "", "", 120);
    show();
    int from = 2, to = 3;
    m.SelectRange(from, to);
    m.setCursorRow(5); // the cursor row looks like any other
    m.Refresh();
    const auto rows = rowFills();
    const int selected = TranslateColor(m.SelectedColor());
    EXPECT_EQ(rows[1].colors[0], selected);
    EXPECT_EQ(rows[2].colors[0], selected);
    EXPECT_EQ(rows[1].rect, (Rect{0, 37, 121, 53}));
    EXPECT_EQ(colorName(rows[3].colors[0]), colorName(ListRenderer::OddRowColor));
    EXPECT_EQ(colorName(rows[4].colors[0]), colorName(ListRenderer::EvenRowColor));
    EXPECT_EQ(ops(Op::Line).size(), 2u); // the header's bottom line and one separator: no focus frame
}

TEST(ListCellText, EveryTextFormat)
{
    struct Case
    {
        int format;
        Variant value;
        const char* expected;
    } cases[] = {
        {0, Variant("Huber"), "<Huber>"},
        {0, Variant::null(), "<>"},
        {4, Variant(1234.5678), "<1,23>"}, // divided by 1000, two decimals
        {4, Variant(125.0), "<0,12>"},     // 0.125: halves to the even number
        {4, Variant::null(), "<>"},
        {4, Variant("abc"), "<>"},
        {7, Variant("a/b/c"), "<a/b/c>"},
        {8, Variant("ignored"), "<7>"}, // the row's position
        {9, Variant::fromDate(oledate::fromParts({2026, 12, 14, 19, 30, 0})), "<14-Dez-26   19:30>"},
        {9, Variant::fromDate(oledate::fromDate(2026, 3, 1)), "<01-Mrz-26   00:00>"},
        {9, Variant::null(), "<>"},
        {10, Variant::fromDate(oledate::fromParts({2026, 12, 14, 19, 30, 0})), "<14.12.2026>"},
        {10, Variant("2026-12-24"), "<24.12.2026>"}, // a text that reads as a date
        {10, Variant("bald"), "<bald>"},
        {10, Variant::null(), "<->"},
        {11, Variant("Fenster\r\nTerrasse"), "<Fenster - Terrasse>"},
        {12, Variant(1234.5), "<1.234,50>"},
        {12, Variant(-0.5), "<-0,50>"},
        {12, Variant(1234567.125), "<1.234.567,13>"},
        {12, Variant::null(), "<>"},
    };
    dbColumns columns;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(c.format)
                         .arg(c.value.isNull() ? QStringLiteral("Null") : c.value.text())
                         .toStdString());
        auto column = columns.Add(QStringLiteral("c%1").arg(columns.Count()), "", "F", c.format);
        column->CaptionPrefix = QStringLiteral("<");
        column->CaptionPostfix = QStringLiteral(">");
        if (c.format == 4) {
            column->NumericDivider = 1000;
            column->DividerDecimals = 2;
        }
        EXPECT_EQ(ListRenderer::CellText(*column, c.value, 7), QString::fromUtf8(c.expected));
    }
}

TEST_F(ListPaint, GraphicCellsFlagsProgressBarsAndStars)
{
    auto flag = m.Columns.Add("flag", "", "Flag", 1, "", "", 20, 0, Picture(), test::solidIcon(Qt::blue));
    auto done = m.Columns.Add("done", "", "Done", 5, "", "", 107);
    m.Columns.Add("rating", "", "Rating", 6, "", "", 90);
    show();
    // Flags: the field icon where the flag is set (rows 3, 6 and 9), nothing else.
    auto flags = iconsIn(0, 20);
    ASSERT_EQ(flags.size(), 3u);
    EXPECT_EQ(flags[0].rect, (Rect{1, 21 + 2 * 16, 17, 21 + 3 * 16}));
    EXPECT_EQ(flags[0].icon.cacheKey(), flag->FieldIcon.cacheKey());

    // Progress: row 5 holds 50 of 100 in a cell 107 wide from L = 21: the bar ends at L + 53.
    const int L = 21, y5 = 21 + 4 * 16;
    bool bar = false;
    for (const Op& g : ops(Op::Gradient))
        if (g.rect == Rect{L + 2, y5 + 2, L + 53, y5 + 14}) {
            bar = true;
            EXPECT_EQ(g.colors[0], BlendColors(m.SelectedColor(), m.BackColor(), 128));
            EXPECT_EQ(g.colors[1], BlendColors(m.SelectedColor(), m.ForeColor(), 200));
            EXPECT_EQ(g.colors[0], g.colors[2]);
        }
    EXPECT_TRUE(bar);
    const Op* text = textOf("50%");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->rect, (Rect{L + 3, y5 + 2, L + 107 - 4, y5 + 13}));
    EXPECT_EQ(text->flags, 0x40825);
    bool frame = false;
    for (const Op& l : ops(Op::Line))
        frame = frame || (l.x1 == L + 1 && l.y1 == y5 + 1 && l.x2 == L + 103 && l.y2 == y5 + 1);
    EXPECT_TRUE(frame);
    // Above the maximum a full bar and 100%; with IsPercent off the value itself.
    globals().DBConnection.Execute(QStringLiteral("UPDATE tbl_ListTest SET Done = 250 WHERE ItemID = 10"));
    m.Requery();
    ASSERT_NE(textOf("100%"), nullptr);
    EXPECT_EQ(textOf("100%")->rect.top, 23); // the first row's
    bool full = false;
    for (const Op& g : ops(Op::Gradient))
        full = full || g.rect == Rect{L + 2, 23, L + 103, 35};
    EXPECT_TRUE(full);
    done->IsPercent = false;
    done->CaptionPostfix = QStringLiteral(" Min.");
    m.Refresh();
    EXPECT_NE(textOf("250 Min."), nullptr);
    EXPECT_NE(textOf("50 Min."), nullptr);

    // Stars: rating r shows 11 - r half stars; 0 and 11 one empty star.
    auto starsOfRow = [&](int screenRow) {
        QString out;
        for (const Op& op : iconsIn(127, 217))
            if (op.rect.top == 21 + 16 * screenRow) {
                const QColor c = op.icon.pixmap(16).toImage().pixelColor(0, 0);
                out += c == Qt::black ? 'F' : c == Qt::gray ? 'H' : 'E';
            }
        return out;
    };
    EXPECT_EQ(starsOfRow(0), "FFFFF"); // rating 1
    EXPECT_EQ(starsOfRow(1), "FFFFH"); // rating 2
    EXPECT_EQ(starsOfRow(9), "H");     // rating 10
    EXPECT_EQ(starsOfRow(10), "E");    // rating 11
    m.scrollBars().setValue(cScrollBars::Vertical, 11 * 16);
    m.tmrDraw_Timer();
    EXPECT_EQ(starsOfRow(0), "E"); // row 12: rating 0
}

TEST_F(ListPaint, RepeatedValuesAreJoinedByStructureLines)
{
    auto group = m.Columns.Add("grp", "Gruppe", "Grp", 0, "", "", 60);
    group->ShowStructured = true;
    show();
    // Grp holds A, A, A, B, C, C, ...: only the changes are written.
    QStringList shown;
    for (const Op& op : ops(Op::Text))
        if (op.rect.top > 21) shown << op.text;
    EXPECT_EQ(shown.join(','), "A,B,C");
    const int structure = BlendColors(m.BackColor(), m.SelectedColor(), 128);
    std::vector<std::vector<int>> lines;
    for (const Op& op : ops(Op::Line))
        if (op.colors[0] == structure) lines.push_back({op.x1, op.y1, op.x2, op.y2});
    const int y2 = 37, y3 = 53, y4 = 69;
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], (std::vector<int>{4, y2 + 1, 4, y2 + 8}));           // the first repeat
    EXPECT_EQ(lines[1], (std::vector<int>{4, y3 - 16 + 2, 4, y3 + 8}));      // the second
    EXPECT_EQ(lines[2], (std::vector<int>{4, y4 - 16, 4, 66}));              // the hook down to four fifths
    EXPECT_EQ(lines[3], (std::vector<int>{4, 66, 1 + 60 - 3, 66}));          // and to the right
    EXPECT_EQ(lines[4], (std::vector<int>{4, y4 + 32 + 1, 4, y4 + 32 + 8})); // C repeats from row 6 on
}

TEST_F(ListPaint, CellIconsByTheConditionalIconsAndTheAgeRule)
{
    const Picture plain = test::solidIcon(Qt::blue), on = test::solidIcon(Qt::green), young = test::solidIcon(Qt::red);
    auto name = m.Columns.Add("name", "", "Name", 0, "", "", 100, 0, Picture(), plain);
    name->EqualIcons()->Add("on", on)->Equals()->Add("flag", "Flag", Variant(true));
    auto bare = m.Columns.Add("bare", "", "Name", 0, "", "", 100);
    bare->EqualIcons()->Add("always", on); // without a FieldIcon no icon at all
    show();
    auto icons = iconsIn(0, 300);
    ASSERT_EQ(icons.size(), 11u);
    EXPECT_EQ(icons[0].icon.cacheKey(), plain.cacheKey());
    EXPECT_EQ(icons[2].icon.cacheKey(), on.cacheKey()); // row 3 is flagged
    const Op* text = textOf("Adler");
    EXPECT_EQ(text->rect.left, 1 + 16 + 2 + 3); // room for the icon
    EXPECT_EQ(text->rect.right, 1 + 100 - 2);

    // The age rule: a Day less than 48 hours back (or ahead of now) gives the age icon, which outranks the
    // conditional icons while APPrioEqual is empty.
    oledate::setClock([] { return oledate::fromParts({2026, 12, 3, 20, 0, 0}); });
    name->UseAP = true;
    name->APField = QStringLiteral("Day");
    name->APHours = 48;
    name->APIcon = young;
    m.Refresh();
    icons = iconsIn(0, 100);
    QString kinds;
    for (const Op& op : icons)
        kinds += op.icon.cacheKey() == young.cacheKey() ? 'Y' : op.icon.cacheKey() == on.cacheKey() ? 'O' : 'P';
    EXPECT_EQ(kinds, "PYYYYYYYYYY"); // row 1 lies 48.5 hours back, rows 2 and 3 less, the later ones ahead
    name->APHours = 0;
    m.Refresh();
    kinds.clear();
    for (const Op& op : iconsIn(0, 100))
        kinds += op.icon.cacheKey() == young.cacheKey() ? 'Y' : op.icon.cacheKey() == on.cacheKey() ? 'O' : 'P';
    EXPECT_EQ(kinds, "PPOYYYYYYYY");
    oledate::setClock({});
}

TEST_F(ListPaint, StretchedIconsTakeTheRowHeightAndCentreTheText)
{
    m.setStretchIcons(true);
    m.setRowHeight(24);
    m.Columns.Add("name", "", "Name", 0, "", "", 100, 0, Picture(), test::solidIcon(Qt::blue));
    m.Columns.Add("plain", "", "Note", 7, "", "", 100);
    show();
    const auto icons = iconsIn(0, 100);
    ASSERT_FALSE(icons.empty());
    EXPECT_EQ(icons[0].rect, (Rect{1, 21, 25, 45}));
    EXPECT_EQ(textOf("Adler")->flags, dt::NoPrefix | dt::WordEllipsis | dt::VCenter);
    EXPECT_EQ(textOf("Adler")->rect.left, 1 + 24 + 2 + 3);
    const Op* plain = textOf("Tisch 1");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->rect, (Rect{102, 21, 101 + 100 - 2, 45}));
    EXPECT_EQ(plain->flags, 0x4820 | dt::VCenter);
}

TEST_F(ListPaint, AnUnknownFormatTakesNoRoomInTheRows)
{
    m.Columns.Add("odd", "Odd", "Name", 13, "", "", 50);
    m.Columns.Add("name", "Name", "Name", 0, "", "", 100);
    show();
    EXPECT_EQ(textOf("Adler")->rect.left, 1 + 3); // drawn where the odd column would have been
    EXPECT_EQ(textOf("Name")->rect.left, 50 + 3); // while the header gives the odd column its width
}

TEST_F(ListPaint, HeaderCellsCaptionsIconsAndSeparators)
{
    const Picture head = test::solidIcon(Qt::cyan);
    m.Columns.Add("name", "Name", "Name", 0, "Name @", "", 100, 0, head);
    m.Columns.Add("hidden", "Versteckt", "Name", 0, "", "", 70)->Visible = false;
    m.Columns.Add("amount", "Betrag", "Amount", 12, "Amount @", "", 80, 1);
    m.Columns.Add("day", "Datum", "Day", 10, "", "", 90, 2);
    m.ActivateSQLofColumn(3, false); // amount, ascending
    m.ChangeRecordset();
    show();
    recorder.canvas.clear();
    m.DrawHeader(3);
    const auto& all = recorder.canvas.ops();
    ASSERT_FALSE(all.empty());
    const int from = m.HeaderGradientFrom(), to = m.HeaderGradientTo(), sel = m.SelectedColor();
    EXPECT_EQ(all[0].kind, Op::Fill);
    EXPECT_EQ(all[0].rect, (Rect{0, 0, 340, 21}));
    EXPECT_EQ(all[0].colors[0], BlendColors(from, to, 128));
    const auto cells = ops(Op::Gradient);
    ASSERT_EQ(cells.size(), 3u); // the hidden column has none
    EXPECT_EQ(cells[0].rect, (Rect{1, 1, 100, 21}));
    EXPECT_EQ(std::vector<int>(cells[0].colors, cells[0].colors + 4),
              (std::vector<int>{TranslateColor(from), TranslateColor(from), TranslateColor(to), TranslateColor(to)}));
    EXPECT_EQ(cells[1].rect, (Rect{101, 1, 180, 21}));          // the next starts where the hidden one would have
    EXPECT_EQ(cells[1].colors[0], BlendColors(from, sel, 128)); // pressed
    EXPECT_EQ(cells[1].colors[3], BlendColors(to, sel, 128));

    const auto icons = ops(Op::Icon);
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].rect, (Rect{2, 2, 18, 18}));                           // the column's icon
    EXPECT_EQ(icons[1].rect, (Rect{100 + 80 - 5 - 16, 2, 100 + 80 - 5, 18})); // the arrow, up: ascending
    EXPECT_EQ(icons[1].icon.cacheKey(), m.imgUp.cacheKey());
    const auto texts = ops(Op::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Name");
    EXPECT_EQ(texts[0].rect, (Rect{0 + 18 + 3, 0, 100 - 1, 21})); // a left caption may run under an arrow
    EXPECT_EQ(texts[0].flags, 0x40820 | dt::VCenter);
    EXPECT_EQ(texts[1].text, "Betrag "); // right: a blank and the arrow's room at the end
    EXPECT_EQ(texts[1].rect, (Rect{100, 0, 100 + 80 - 16 - 1, 21}));
    EXPECT_EQ(texts[1].flags, 0x8822 | dt::VCenter);
    EXPECT_EQ(texts[2].rect, (Rect{180 + 3, 0, 180 + 90 - 1, 21}));
    EXPECT_EQ(texts[2].flags, 0x40821 | dt::VCenter);

    std::vector<std::vector<int>> lines;
    for (const Op& op : ops(Op::Line))
        lines.push_back({op.x1, op.y1, op.x2, op.y2});
    EXPECT_EQ(lines, (std::vector<std::vector<int>>{
                         {0, 20, 340, 20}, {-1, 0, -1, 181}, {99, 0, 99, 181}, {179, 0, 179, 181}}));

    // Shading from left to right with direction 0.
    m.setHeaderGradientDirection(0);
    recorder.canvas.clear();
    m.DrawHeader(0);
    const auto flat = ops(Op::Gradient);
    EXPECT_EQ(std::vector<int>(flat[0].colors, flat[0].colors + 4),
              (std::vector<int>{TranslateColor(from), TranslateColor(to), TranslateColor(from), TranslateColor(to)}));
}
