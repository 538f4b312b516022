/*
 * Paints a list control from its ListModel onto a Canvas. DrawRows fills the view and draws each
 * drawn row's cells in column display order. DrawHeader draws the captions over gradients, with
 * column icons, sort arrows and column dividers. DrawColumnDrag draws a dragged column's header
 * outline and its drop mark. Each of these three first calls prepareSurface to set the font and
 * text colour. A cell's FieldFormat chooses between icons, progress bars, star ratings and
 * formatted text from CellText. Structured columns carry state from row to row in the dbColumn,
 * and DrawRows resets it at each start, so the rows of one paint must be drawn top to bottom in
 * one pass.
 */
#include "ListRenderer.h"

#include "Drawing.h"
#include "ListModel.h"
#include "VariantCompare.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <algorithm>
#include <cmath>

namespace tbn {
namespace {

int rgbOf(int oleColor)
{
    // A colour that TranslateColor cannot resolve comes back as -1 and is painted as 0.
    const int t = TranslateColor(oleColor);
    return t == -1 ? 0 : t;
}

int clng(double v)
{
    // Rounds half to even before truncating, so 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(roundHalfEven(v));
}

// A value as a date for the named date formats: a date, a number (a day number) or a text that reads as a
// date; false for anything else.
bool asDate(const Variant& value, double& date)
{
    switch (value.type()) {
    case Variant::Type::Date:
        date = value.doubleValue();
        return true;
    case Variant::Type::Long:
    case Variant::Type::Double:
        date = value.toDouble();
        return true;
    case Variant::Type::String:
        // A text that does not parse returns false, and dateText then shows the text unchanged.
        return fmt::parseDateTime(value.stringValue(), date);
    default:
        return false;
    }
}

// Format(value, "Short Date" / "Medium Date" / "hh:mm"): dates formatted, other texts unchanged.
QString dateText(const Variant& value, QString (*format)(double))
{
    // Null and Empty give an empty cell text rather than a formatted date.
    if (value.isNull() || value.isEmpty()) return QString();
    double date = 0;
    // For example, a number of days is formatted as a date, while a text that reads as no date is
    // returned as it stands.
    return asDate(value, date) ? format(date) : value.text();
}

// A number of a field; false for Null, Empty and texts that are no number.
bool asNumber(const Variant& value, double& number)
{
    if (value.isNull() || value.isEmpty()) return false;
    try {
        number = value.toDouble();
        return std::isfinite(number);
    } catch (const Error&) {
        return false;
    }
}

double roundTo(double value, int decimals)
{
    // Zero or negative decimals round to a whole number. For example, roundTo(1.25, 1) scales to
    // 12.5, rounds half to even to 12 and gives 1.2; the scale is capped at 10^15.
    if (decimals <= 0) return roundHalfEven(value);
    const double scale = std::pow(10.0, std::min(decimals, 15));
    return roundHalfEven(value * scale) / scale;
}

// Alignment flags of cell texts.
constexpr int kCellLeft = dt::NoPrefix | dt::WordEllipsis;                                                 // &H40800
constexpr int kCellRight = dt::Right | dt::SingleLine | dt::NoPrefix | dt::EndEllipsis;                    // &H8822
constexpr int kCellCenter = dt::Center | dt::SingleLine | dt::NoPrefix | dt::WordEllipsis;                 // &H40821
constexpr int kPlainText = dt::SingleLine | dt::NoPrefix | dt::PathEllipsis;                               // &H4820
constexpr int kProgressText = dt::Center | dt::VCenter | dt::SingleLine | dt::NoPrefix | dt::WordEllipsis; // &H40825
// Header captions.
constexpr int kHeadLeft = dt::SingleLine | dt::NoPrefix | dt::WordEllipsis;                // &H40820
constexpr int kHeadRight = dt::Right | dt::SingleLine | dt::NoPrefix | dt::EndEllipsis;    // &H8822
constexpr int kHeadCenter = dt::Center | dt::SingleLine | dt::NoPrefix | dt::WordEllipsis; // &H40821

} // namespace

// Only references are kept, so the list and the canvas must outlive the renderer.
ListRenderer::ListRenderer(ListModel& list, Canvas& canvas) : m_list(list), m_canvas(canvas) {}

void ListRenderer::prepareSurface()
{
    m_foreColor = rgbOf(m_list.ForeColor());
    m_canvas.setFont(m_list.Font());
    m_canvas.setTextColor(m_foreColor);
}

int ListRenderer::iconSize() const
{
    // Icons follow the row height when StretchIcons is set, and are otherwise 16 pixels square.
    return m_list.StretchIcons() ? m_list.RowHeight() : 16;
}

void ListRenderer::drawIcon(const Picture& icon, int x, int y, int size)
{
    // Null pictures are skipped, so callers may pass icons that were never set.
    if (!icon.isNull()) m_canvas.drawIcon(icon, x, y, size, size);
}

Variant ListRenderer::fieldValue(int row, const QString& field) const
{
    const Recordset* rs = m_list.recordset();
    // Raises when there is no recordset or it is closed. DrawCell catches this and paints the cell
    // from an Empty value.
    if (!rs || !rs->State()) raise(err::ObjectClosed, QStringLiteral("Objekt ist geschlossen"));
    const int index = rs->fieldIndex(field);
    // An unknown field name raises ItemNotFound with the name appended.
    if (index < 0) raise(err::ItemNotFound, QStringLiteral("Das Element wurde nicht gefunden: ") + field);
    return rs->valueAt(row, index);
}

// --- rows ------------------------------------------------------------------------------------------------------------

void ListRenderer::DrawRows()
{
    prepareSurface();
    const int width = m_list.viewWidth(), height = m_list.viewHeight();
    m_canvas.fillRect(Rect{0, 0, width, height}, rgbOf(m_list.BackColor()));
    // The colour of the structure lines of grouped columns.
    m_structureColor = BlendColors(m_list.BackColor(), m_list.SelectedColor(), 128);
    // The default alignment case keeps the last flags used, so each paint starts again from 0.
    m_cellFlags = 0;
    // The repeated-value grouping state of every column starts fresh, so groups never carry over
    // from the previous paint.
    for (const auto& c : m_list.Columns) {
        c->FieldValuePrevious.clear();
        c->HasStruc = false;
        c->ShowEndStruct = false;
        c->StrucMiddle = false;
    }

    const int rowHeight = m_list.RowHeight();
    const int hv = m_list.m_PaintHV;
    const int totalWidth = m_list.m_PaintTotalWidth;
    const int n = m_list.Columns.Count();
    const Recordset* rs = m_list.recordset();
    // The index is -1 when there is no recordset or IDField is not among its fields; every id is
    // then Empty.
    const int idField = rs ? rs->fieldIndex(m_list.IDField()) : -1;
    const int selected = rgbOf(m_list.SelectedColor());
    int y = m_list.GetHeaderHeight();
    int rowNo = m_list.m_TopRow;
    // sr is declared outside the loop so that the blank-row loop below continues where the drawn
    // rows stopped.
    int sr = 0;
    for (; sr < m_list.m_DrawnRows; ++sr, ++rowNo, y += rowHeight) {
        // The recordset row is offset from m_FirstRow, while the alternating colours count rowNo
        // from m_TopRow.
        const int row = m_list.m_FirstRow + sr;
        int x = 1 - hv;
        const Variant id = idField >= 0 ? rs->valueAt(row, idField) : Variant();
        bool isSelected = false;
        try {
            // An id that cannot be converted to a long leaves the row unselected instead of
            // stopping the paint.
            isSelected = m_list.IsIDSelected(Variant(id.toLong()));
        } catch (const Error&) {
        }
        m_canvas.fillRect(Rect{x - 1, y, x + totalWidth, y + rowHeight},
                          isSelected ? selected : (rowNo % 2 == 0 ? EvenRowColor : OddRowColor));
        // Columns are visited by display position from 1 to the column count, not by their index.
        for (int order = 1; order <= n; ++order) {
            const auto c = m_list.Columns.byOrder(order);
            if (!c) continue; // a missing display position is passed over
            if (c->Visible && c->ColumnWidth > 0) {
                const int left = x;
                bool takesRoom = true;
                try {
                    // DrawCell returns false only for a FieldFormat outside 0 to 12, and such a
                    // column takes no room. An Error thrown from the cell leaves takesRoom true,
                    // so the next column still starts after it.
                    takesRoom = DrawCell(*c, left, y, row);
                } catch (const Error&) {
                    // A failing cell is skipped; the paint goes on.
                }
                if (takesRoom) x = left + c->ColumnWidth;
            }
            // This is checked after hidden columns too, once the running x has passed the view
            // width.
            if (width < x) break; // the rest lies beyond the right edge
        }
        // The insert mark of a drag over the list, on the cursor row.
        const int mark = m_list.m_InsertMark;
        // Mark 1 draws at the top of the cursor row (one pixel higher except on the first drawn
        // row), and mark 2 draws on its last pixel line.
        if ((mark == 1 || mark == 2) && variantsEqual(m_list.CursorID(), id)) {
            const int ly = mark == 1 ? (sr == 0 ? y : y - 1) : y + rowHeight - 1;
            m_canvas.line(-hv, ly, totalWidth - hv + 1, ly, m_foreColor);
        }
    }
    // Rows past the data, through ShowRows inclusive, get only the alternating background.
    for (; sr <= m_list.ShowRows; ++sr, ++rowNo, y += rowHeight)
        m_canvas.fillRect(Rect{-hv, y, totalWidth - hv + 1, y + rowHeight},
                          rowNo % 2 == 0 ? EvenRowColor : OddRowColor);
}

// --- cells -----------------------------------------------------------------------------------------------------------

QString ListRenderer::CellText(const dbColumn& c, const Variant& value, int position)
{
    const QString& prefix = c.CaptionPrefix;
    const QString& postfix = c.CaptionPostfix;
    // Formats 1, 2, 3, 5 and 6 reach the default case and give an empty text. DrawCell draws 1, 5
    // and 6 itself, and drawTextCell never asks for the text of 2 or 3.
    switch (c.FieldFormat) {
    case 0:
    case 7:
        return prefix + value.text() + postfix;
    case 4: {
        double number = 0;
        // The divider passes through float precision. For example, a value of 12345 with
        // NumericDivider 1000 and DividerDecimals 1 gives 12.345, then 123.45 scaled, 123 rounded,
        // and 12.3 shown. A zero divider shows only the prefix and postfix.
        const double divider = static_cast<float>(c.NumericDivider);
        if (!asNumber(value, number) || divider == 0) return prefix + postfix;
        return prefix + fmt::number(roundTo(number / divider, c.DividerDecimals)) + postfix;
    }
    case 8:
        // position is the recordset row plus one, as DrawCell passes it.
        return prefix + QString::number(position) + postfix;
    case 9: {
        // The date comes from the value's text read as a date, and the time from the value itself;
        // trimmed drops the three-space gap when either part is empty.
        const QString date = dateText(Variant(value.text()), fmt::mediumDate);
        const QString time = dateText(value, fmt::shortTime);
        return prefix + (date + QStringLiteral("   ") + time).trimmed() + postfix;
    }
    case 10:
        // Null shows a dash, while Empty goes through dateText and shows nothing between the
        // prefix and postfix.
        if (value.isNull()) return prefix + QStringLiteral("-") + postfix;
        return prefix + dateText(Variant(value.text()), fmt::shortDate).trimmed() + postfix;
    case 11:
        // Line breaks become " - ", so text with several lines fits on one line.
        return prefix + value.text().replace(QStringLiteral("\r\n"), QStringLiteral(" - ")) + postfix;
    case 12: {
        double number = 0;
        if (!asNumber(value, number)) return prefix + postfix;
        return prefix + fmt::groupedNumber(number, 2) + postfix;
    }
    default:
        return QString();
    }
}

bool ListRenderer::DrawCell(dbColumn& c, int L, int Y, int row)
{
    const int format = c.FieldFormat;
    // Formats outside 0 to 12 draw nothing and, by returning false, take no room in the row.
    if (format < 0 || format > 12) return false;
    Variant value;
    try {
        // The value stays Empty when fieldValue raises.
        value = fieldValue(row, c.Field);
    } catch (const Error&) {
        // A field the recordset lacks shows an empty cell.
    }
    const int s = iconSize();
    switch (format) {
    case 1: {
        bool on = false;
        try {
            // A value that cannot be read as a bool counts as off, and no icon is drawn.
            on = !value.isNull() && !value.isEmpty() && value.toBool();
        } catch (const Error&) {
        }
        if (on) drawIcon(c.FieldIcon, L, Y, s);
        return true;
    }
    case 5:
        drawProgressBar(c, value, L, Y);
        return true;
    case 6:
        // toLong can raise for text; that Error leaves DrawCell and is caught in DrawRows.
        if (!value.isNull() && !value.isEmpty()) DrawStars(L, Y, value.toLong());
        return true;
    case 7: {
        Rect r{L + 1, Y, L + c.ColumnWidth - 2, Y + m_list.RowHeight()};
        DrawTextAuto(m_canvas, CellText(c, value, row + 1), r, kPlainText | (m_list.StretchIcons() ? dt::VCenter : 0));
        return true;
    }
    default:
        drawTextCell(c, value, L, Y, row);
        return true;
    }
}

void ListRenderer::drawTextCell(dbColumn& c, const Variant& value, int L, int Y, int row)
{
    const int s = iconSize();
    const int rowHeight = m_list.RowHeight();
    const int wc = c.ColumnWidth;
    // The cell's left edge is recorded on the column.
    c.X = L;
    int textIndent = 0, iconW = 0;
    const QString valueText = value.text();
    // In a structured column, a value equal to the previous row's text is not drawn; structure
    // lines take its place.
    const bool show = !c.ShowStructured || valueText != c.FieldValuePrevious;
    if (show) {
        if (!c.FieldIcon.isNull()) {
            // FieldIcon only decides whether an icon slot exists; the icon actually drawn comes
            // from GetFieldIcon and can differ.
            drawIcon(GetFieldIcon(c, row), L, Y, s);
            iconW = s;
            textIndent = s + 2;
        }
        switch (c.ColumnAlign) {
        case 0:
            m_cellFlags = kCellLeft;
            break;
        case 1:
            m_cellFlags = kCellRight;
            break;
        case 2:
            m_cellFlags = kCellCenter;
            break;
        default:
            break; // keeps the flags last used in this paint
        }
        const int flags = m_cellFlags | (m_list.StretchIcons() ? dt::VCenter : 0);
        // The right margin is 2 pixels beside an icon and 4 without one; the text starts 3 pixels
        // past the icon room.
        Rect r{L + textIndent + 3, Y + 2, L + wc - (iconW ? 2 : 4), Y + rowHeight};
        // Formats 2 and 3 show only the icon.
        if (c.FieldFormat != 2 && c.FieldFormat != 3) DrawTextAuto(m_canvas, CellText(c, value, row + 1), r, flags);
        // This runs on the first row after a run of repeated values and closes that run with a
        // hook; the flags are cleared so the hook is drawn once.
        if (c.ShowStructured && c.HasStruc && c.ShowEndStruct) {
            drawEndHook(c, L, Y);
            c.ShowEndStruct = false;
            c.HasStruc = false;
        }
    } else {
        drawRepeatedLines(c, L, Y);
        c.HasStruc = true;
    }
    // A Null never becomes the previous value. A new value arms ShowEndStruct for the next run and
    // restarts the middle segments.
    if (!value.isNull() && valueText != c.FieldValuePrevious) {
        c.FieldValuePrevious = valueText;
        c.ShowEndStruct = true;
        c.StrucMiddle = false;
    }
}

// Example rows A, A, A, B: the second A draws a short line from its top to its middle and sets
// HasStruc; the third A reaches up into the second row and sets StrucMiddle; a fourth A would draw
// a full-height line. B, through drawTextCell, then draws drawEndHook.
void ListRenderer::drawRepeatedLines(dbColumn& c, int L, int Y)
{
    const int rh = m_list.RowHeight();
    // The line runs under the centre of the icon slot when the column has an icon, and otherwise 3
    // pixels from the left edge.
    const int cx = !c.FieldIcon.isNull() ? clng(L + iconSize() / 2.0) : L + 3;
    if (c.StrucMiddle) {
        m_canvas.line(cx, Y - rh, cx, Y, m_structureColor);
    } else if (!c.HasStruc) {
        m_canvas.line(cx, Y + 1, cx, clng(Y + 0.5 * rh), m_structureColor);
    } else {
        m_canvas.line(cx, Y - rh + 2, cx, clng(Y + rh / 2.0), m_structureColor);
        c.StrucMiddle = true;
    }
}

void ListRenderer::drawEndHook(dbColumn& c, int L, int Y)
{
    const int rh = m_list.RowHeight();
    const bool icon = !c.FieldIcon.isNull();
    const int cx = icon ? clng(L + iconSize() / 2.0) : L + 3;
    const int ex = icon ? clng(L + c.ColumnWidth - iconSize() / 2.0) : L + c.ColumnWidth - 3;
    // The hook sits 0.2 of a row height above the row's top, inside the last repeated row. For
    // example, with rh 20 it sits at Y - 4.
    const int hy = clng(Y - 0.2 * rh);
    m_canvas.line(cx, Y - rh, cx, hy, m_structureColor);
    m_canvas.line(cx, hy, ex, hy, m_structureColor);
}

void ListRenderer::drawProgressBar(dbColumn& c, const Variant& value, int L, int Y)
{
    const int wc = c.ColumnWidth;
    // Columns 4 pixels wide or less get neither a bar nor a text.
    if (wc <= 4) return;
    const int rh = m_list.RowHeight();
    const float barW = static_cast<float>(wc - 7);
    const float min = static_cast<float>(c.ProgressMin);
    const float max = static_cast<float>(c.ProgressMax);
    double number = 0;
    // A zero ProgressMax counts as an unknown value, which avoids dividing by it below.
    const bool known = asNumber(value, number) && max != 0;
    float percent = 0;
    if (known) {
        float v = static_cast<float>(number);
        // The value is raised to ProgressMin, shifted by it, then capped at ProgressMax. For
        // example, with min 0, max 200, value 50 and ColumnWidth 107, percent is 25, the length is
        // 100 / 200 * 50 = 25 and the bar ends at L + 28.
        if (min > v) v = min;
        v -= min;
        if (max < v) v = max;
        percent = v * 100 / max;
        const float length = barW / max * v;
        GradientRect(m_canvas, Rect{L + 2, Y + 2, clng(length + L + 3), Y + rh - 2},
                     BlendColors(m_list.SelectedColor(), m_list.BackColor(), 128),
                     BlendColors(m_list.SelectedColor(), m_list.ForeColor(), 200),
                     BlendColors(m_list.SelectedColor(), m_list.BackColor(), 128),
                     BlendColors(m_list.SelectedColor(), m_list.ForeColor(), 200));
    }
    const int right = L + wc - 4, bottom = Y + rh - 2;
    m_canvas.line(L + 1, Y + 1, right, Y + 1, m_foreColor);
    m_canvas.line(right, Y + 1, right, bottom, m_foreColor);
    m_canvas.line(right, bottom, L + 1, bottom, m_foreColor);
    m_canvas.line(L + 1, bottom, L + 1, Y + 1, m_foreColor);
    QString text;
    // An unknown value shows only the prefix and postfix; IsPercent shows the rounded percentage,
    // and otherwise the raw value is shown.
    if (!known)
        text = c.CaptionPrefix + c.CaptionPostfix;
    else if (c.IsPercent)
        text = c.CaptionPrefix + QString::number(clng(percent)) + QStringLiteral("%") + c.CaptionPostfix;
    else
        text = c.CaptionPrefix + value.text() + c.CaptionPostfix;
    Rect r{L + 3, Y + 2, L + wc - 4, Y + rh - 3};
    DrawTextAuto(m_canvas, text, r, kProgressText);
}

Picture ListRenderer::GetFieldIcon(dbColumn& c, int row)
{
    Picture pic;
    bool ageHit = false;
    if (c.UseAP) {
        const Variant when = fieldValue(row, c.APField);
        if (!when.isNull()) {
            // OLE dates count in days, so the difference times 86400 is the age in seconds.
            const double age = (oledate::now() - when.toDate()) * 86400.0;
            // For example, with APHours 24 a value two hours old (7200 s below 86400 s) selects
            // APIcon.
            if (c.APHours * 3600.0 > age) {
                pic = c.APIcon;
                // With no APPrioEqual the age icon wins outright; otherwise it is handed to
                // ResolveEqualIcons as the starting picture.
                if (c.APPrioEqual.isEmpty()) return pic;
                ageHit = true;
            }
        }
    }
    if (!ageHit) pic = c.FieldIcon;
    return ResolveEqualIcons(
        *c.EqualIcons(), [&](const QString& field) { return fieldValue(row, field); }, c.APPrioEqual, pic);
}

void ListRenderer::DrawStars(int X, int Y, int Rating)
{
    const int s = iconSize();
    // n counts half stars and falls as Rating rises. For example, Rating 4 gives n 7, so three
    // full stars and a half star at X + 3 * s; Rating 1 gives five full stars; Rating 0 draws one
    // empty star.
    const int n = Rating != 0 ? 11 - Rating : 0;
    if (n == 0) {
        drawIcon(m_list.img_StarEmpty, X, Y, s);
        return;
    }
    const int full = static_cast<int>(std::floor(n / 2.0));
    for (int i = 0; i < full; ++i)
        drawIcon(m_list.img_StarFull, X + i * s, Y, s);
    // A Rating above 11 makes n negative; full is then at most 0, and an odd n still draws a half
    // star at X.
    if (n % 2 != 0) drawIcon(m_list.img_StarHalf, X + std::max(full, 0) * s, Y, s);
}

// --- header ----------------------------------------------------------------------------------------------------------

void ListRenderer::DrawHeader(int PressedColumn)
{
    prepareSurface();
    // The header scrolls by the scroll bar's horizontal value, while rows use m_PaintHV.
    const int hv = m_list.scrollBars().Value(cScrollBars::Horizontal);
    const int width = m_list.viewWidth(), height = m_list.viewHeight();
    const int headerH = m_list.GetHeaderHeight();
    const int rowHeight = m_list.RowHeight();
    const bool stretch = m_list.StretchIcons();
    const int from = m_list.HeaderGradientFrom(), to = m_list.HeaderGradientTo();
    int x = -hv;
    m_headerFlags = 0;
    m_canvas.fillRect(Rect{0, 0, width, headerH}, BlendColors(from, to, 128));
    const int n = m_list.Columns.Count();
    for (int order = 1; order <= n; ++order) {
        const auto c = m_list.Columns.byOrder(order);
        if (!c || c->ColumnWidth < 1 || !c->Visible) continue;
        const int wc = c->ColumnWidth;
        int c1 = from, c2 = to;
        // The pressed column's gradient is mixed toward SelectedColor.
        if (c->Index == PressedColumn) {
            c1 = BlendColors(from, m_list.SelectedColor(), 128);
            c2 = BlendColors(to, m_list.SelectedColor(), 128);
        }
        const Rect cell{x + 1, 1, x + wc, headerH};
        // The two calls differ only in the order of the four colours handed to GradientRect.
        if (m_list.HeaderGradientDirection() == 0)
            GradientRect(m_canvas, cell, c1, c2, c1, c2);
        else
            GradientRect(m_canvas, cell, c1, c1, c2, c2);

        int iconRoom = 0;
        if (!c->ColumnIcon.isNull()) {
            if (stretch) {
                drawIcon(c->ColumnIcon, x, 2, rowHeight);
                iconRoom = rowHeight + 2;
            } else {
                // A 16-pixel icon is centred vertically. For example, headerH 24 places it at y 4.
                drawIcon(c->ColumnIcon, x + 2, clng((headerH - 16) / 2.0), 16);
                iconRoom = 18;
            }
        }
        // The arrow's room is kept free only by the caption of its own column.
        int arrowW = 0;
        // The arrow sits against the right edge, 5 pixels in, and is drawn only for an active sort
        // with a non-empty SQLOrder.
        if (c->SortActive && !c->SQLOrder.isEmpty()) {
            const int a = stretch ? rowHeight : 16;
            drawIcon(c->ColumnSortAsc ? m_list.imgUp : m_list.imgDown, x + wc - 5 - a,
                     stretch ? 2 : clng((headerH - 16) / 2.0), a);
            arrowW = a;
        }
        if (!c->ColumnText.isEmpty()) {
            int left = x + 1;
            QString caption = c->ColumnText;
            switch (c->ColumnAlign) {
            case 0:
                left = x + iconRoom + 3;
                m_headerFlags = kHeadLeft;
                arrowW = 0;
                break;
            case 1:
                left = x;
                m_headerFlags = kHeadRight;
                // Right-aligned captions start at x, ignore the icon room and get a trailing space
                // that keeps them off the divider.
                caption += QLatin1Char(' ');
                break;
            case 2:
                left = x + iconRoom + 3;
                m_headerFlags = kHeadCenter;
                arrowW = 0;
                break;
            default:
                break;
            }
            Rect r{left, 0, x + wc - arrowW - 1, headerH};
            DrawTextAuto(m_canvas, caption, r, m_headerFlags | dt::VCenter);
        }
        // The recorded X is read by the divider pass below and by drawTextCell.
        c->X = x + 1;
        x += wc;
    }
    m_canvas.line(0, 20, width, 20, m_foreColor);
    // Dividers are drawn after every header cell, so later gradients cannot paint over them; they
    // run the full view height.
    for (int order = 1; order <= n; ++order) {
        const auto c = m_list.Columns.byOrder(order);
        if (!c || c->ColumnWidth < 1 || !c->Visible) continue;
        m_canvas.line(c->X - 2, 0, c->X - 2, height, m_foreColor);
    }
}

void ListRenderer::DrawColumnDrag(dbColumn& c, int gx, int dropX)
{
    prepareSurface();
    const int wc = c.ColumnWidth;
    const int headerH = m_list.GetHeaderHeight();
    const int rowHeight = m_list.RowHeight();
    const int pen = rgbOf(m_list.SelectedColor());
    // A 2-pixel outline of the dragged column's header at gx.
    m_canvas.line(gx, 1, gx + wc, 1, pen, 2);
    m_canvas.line(gx + wc, 1, gx + wc, headerH - 1, pen, 2);
    m_canvas.line(gx + wc, headerH - 1, gx, headerH - 1, pen, 2);
    m_canvas.line(gx, headerH - 1, gx, 0, pen, 2);
    // The drop mark is a 2-pixel bar with 6-pixel caps at top and bottom. For example, dropX 100
    // gives a bar from 100 to 102 and caps from 98 to 104.
    m_canvas.fillRect(Rect{dropX, 0, dropX + 2, headerH}, m_foreColor);
    m_canvas.fillRect(Rect{dropX - 2, 0, dropX + 4, 2}, m_foreColor);
    m_canvas.fillRect(Rect{dropX - 2, headerH - 2, dropX + 4, headerH}, m_foreColor);
    int iconRoom = 0;
    if (!c.ColumnIcon.isNull()) {
        if (m_list.StretchIcons()) {
            drawIcon(c.ColumnIcon, gx + 2, 2, rowHeight);
            iconRoom = rowHeight + 2;
        } else {
            drawIcon(c.ColumnIcon, gx + 2, clng((headerH - 16) / 2.0), 16);
            iconRoom = 18;
        }
    }
    if (!c.ColumnText.isEmpty()) {
        int flags = 0;
        switch (c.ColumnAlign) {
        case 0:
            flags = kHeadLeft;
            break;
        case 1:
            // Unlike DrawHeader, a right-aligned caption gets no ellipsis flag and no trailing
            // space here.
            flags = dt::Right | dt::SingleLine | dt::NoPrefix;
            break;
        case 2:
            flags = kHeadCenter;
            break;
        default:
            break;
        }
        // The caption always starts after the icon room, whatever its alignment.
        Rect r{gx + iconRoom + 3, 0, gx + wc - 2, headerH};
        DrawTextAuto(m_canvas, c.ColumnText, r, flags | dt::VCenter);
    }
}

} // namespace tbn
