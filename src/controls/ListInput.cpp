// The list's keyboard and mouse: cursor movement and selection by key and by pointer, the type-ahead
// search's neighbours, cell editing by click, the header (sorting, resizing and moving columns) and the
// drag and drop of rows.
#include "ListModel.h"

#include "Drawing.h"
#include "VariantCompare.h"
#include "core/Conversions.h"
#include "platform/Errors.h"
#include "platform/Recordset.h"

#include <QMimeData>

#include <algorithm>
#include <cmath>

namespace tbn {
namespace {

// Key codes.
constexpr int kKeyA = 65;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kKeyHome = 36;
constexpr int kKeyEnd = 35;
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyF5 = 116;

// Pointer numbers handed to setMousePointer and on to the host; these three are the only ones this
// code sets.
constexpr int kPointerDefault = 0;
constexpr int kPointerSizeWE = 9;
constexpr int kPointerNoDrop = 12;

// True for an ID that marks no row: Empty (below the last row), Null, or equal to 0.
bool isZeroEmptyOrNull(const Variant& id)
{
    if (id.isEmpty() || id.isNull()) return true;
    return variantsEqual(id, Variant(0));
}

// -1 is what GetIDFromY returns when no drawn row slot lies under Y; only numeric IDs are
// compared.
bool isAboveRows(const Variant& id)
{
    return id.isNumeric() && variantsEqual(id, Variant(-1));
}

// ReadNumber must succeed, so Empty and unreadable IDs count as not positive.
bool isPositive(const Variant& id)
{
    double number = 0;
    return !id.isEmpty() && ReadNumber(id, number) && number > 0;
}

int roundToInt(double v)
{
    return static_cast<int>(roundHalfEven(v));
}

} // namespace

// --- keyboard --------------------------------------------------------------------------------------------------------

int ListModel::pageSize() const
{
    // The height left for rows: the view minus the border inset, the horizontal bar when shown,
    // and the header.
    const double available =
        double(m_viewHeight) - m_BorderInset - (m_HScrollNeeded ? m_scrollBarSize : 0) - GetHeaderHeight();
    // View 300, inset 2, no bar, header 20, row 18: floor(278/18) = 15, minus 1 gives a page of
    // 14.
    const int page = static_cast<int>(std::floor(available / m_RowHeight)) - 1;
    return std::max(page, 1); // a list lower than two rows still pages by one row
}

void ListModel::MoveCursor(int Direction, int& NewID)
{
    // NewID stays 0 on every early return, and the caller still writes it into m_CursorID.
    NewID = 0;
    // Directions 0 to 5 are up, down, home, end, page up and page down, as handleKeyDown maps
    // them.
    if (Direction < 0 || Direction > 5) return;
    // No ID field, no recordset, a closed recordset or no records leaves the cursor where it is.
    if (m_IDField.isEmpty() || !m_RecordSet || !m_RecordSet->State() || RecordCount() <= 0) return;
    const int count = RecordCount();
    const int page = pageSize();
    // m_RowPos holds the row position of each drawn slot. A slot outside it yields 0, which the
    // clamp below turns into row 1.
    auto drawnPos = [&](int slot) {
        return slot >= 0 && slot < static_cast<int>(m_RowPos.size()) ? m_RowPos[static_cast<size_t>(slot)] : 0;
    };
    int target = 1;
    switch (Direction) {
    case 0:
        target = m_CursorRow - 1;
        break;
    case 1:
        target = m_CursorRow + 1;
        if (target > count) target = count;
        break;
    case 2:
        target = 1;
        break;
    case 3:
        target = count;
        break;
    case 4: {
        const int top = drawnPos(0);
        // Top drawn row 20, page 14: a cursor on row 25 goes to 20, and a cursor already on 20
        // goes to 6.
        target = m_CursorRow != top ? top : top - page;
        break;
    }
    case 5: {
        // The row drawn at slot page. When the cursor is already there, the move goes one page
        // further. Past the end, or when no such slot exists (0), the move goes to the last row.
        const int bottom = drawnPos(page);
        target = m_CursorRow != bottom ? bottom : bottom + page;
        if (target > count || target < 1) target = count;
        break;
    }
    }
    // Movement clamps at both ends; it never wraps.
    target = std::clamp(target, 1, count);
    try {
        // The cursor row is set before the fields are read, so it moves even when a read throws.
        // fieldAt takes a 0-based index.
        m_CursorRow = target;
        NewID = fieldAt(target - 1, m_IDField).toLong();
        // Without an alternative ID field, the alternative ID is 0.
        m_CursorAltID = m_AltIDField.isEmpty() ? Variant(0) : fieldAt(target - 1, m_AltIDField);
    } catch (const Error&) {
        // The ID read so far stays.
    }
}

void ListModel::handleKeyDown(int KeyCode, int Shift)
{
    try {
        const int previousRow = m_CursorRow;
        // Select-all needs Shift to be exactly 2, no other bit. The key then also runs the
        // direction switch, finds nothing and goes on to KeyDown.
        if (KeyCode == kKeyA && Shift == 2 && m_MultiSelect && m_UseSelectAll) {
            // These are copies, since SelectRange takes its bounds by reference.
            int from = 1, to = RecordCount();
            SelectRange(from, to);
            DrawList();
        }
        int direction = -1;
        switch (KeyCode) {
        case kKeyUp:
            direction = 0;
            break;
        case kKeyDown:
            direction = 1;
            break;
        case kKeyHome:
            direction = 2;
            break;
        case kKeyEnd:
            direction = 3;
            break;
        case kKeyPageUp:
            direction = 4;
            break;
        case kKeyPageDown:
            direction = 5;
            break;
        default:
            break;
        }
        if (direction >= 0) {
            int newID = 0;
            MoveCursor(direction, newID);
            m_CursorID = Variant(newID);
            // ItemClick is raised only when the cursor lands on another ID, with column 0, X 0 and
            // button 1.
            if (!variantsEqual(m_CursorID, m_ClickID)) {
                // Before the selection changes: the host still sees the old selection.
                m_ClickID = m_CursorID;
                m_ClickRow = m_CursorRow;
                emit ItemClick(m_ClickID, m_ClickRow, 0, 0, 1, Shift);
            }
            // With no modifier the selection starts over. With one, the first move sets the anchor
            // to the row before the move: from row 5, Shift+Down twice selects 5 to 7.
            if (Shift == 0) {
                SelectedRows.Clear();
                m_SelectAnchor = 0;
            } else if (m_SelectAnchor == 0) {
                m_SelectAnchor = previousRow;
            }
            if (m_MultiSelect) {
                if (Shift == 0) {
                    SelectedRows.Clear();
                    m_SelectAnchor = 0;
                }
                // Bit 1 selects the range from anchor to cursor. Any other modifier adds the
                // cursor row to the selection already there.
                if (Shift & 1)
                    SelectRange(m_SelectAnchor, m_CursorRow);
                else
                    SelectedRows.Add(m_CursorID, true, m_CursorAltID);
            } else {
                // A single-selection list always keeps just the cursor row.
                SelectedRows.Clear();
                m_SelectAnchor = 0;
                SelectedRows.Add(m_CursorID, true, m_CursorAltID);
            }
            // EnsureVisibleRow takes a 0-based row.
            int row = m_CursorRow - 1;
            EnsureVisibleRow(row);
        }
        // F5 requeries before KeyDown, so the host's handler sees the new records.
        if (KeyCode == kKeyF5) Requery();
        int keyCode = KeyCode, shift = Shift; // the host may change its copies; the list is done with the key
        emit KeyDown(keyCode, shift);
    } catch (const Error&) {
        // The rest of the key's handling, its KeyDown included, is skipped.
    }
}

void ListModel::handleKeyUp(int KeyCode, int Shift)
{
    // Key releases need nothing from the list; they go straight to the host.
    emit KeyUp(KeyCode, Shift);
}

// --- mouse: helpers --------------------------------------------------------------------------------------------------

Variant ListModel::GetIDFromY(double Y)
{
    try {
        // A Y in the header gives a negative slot. Header 20 and row 18 give, for Y 57,
        // floor(37/18) = slot 2.
        const int slot = static_cast<int>(std::floor((Y - GetHeaderHeight()) / m_RowHeight));
        // The slot must be no higher than ShowRows and present among the drawn rows.
        if (slot >= 0 && slot <= ShowRows && slot < static_cast<int>(m_RowIDs.size())) {
            // As a side effect, the row's alternative ID is left in m_CursorAltID for the caller
            // to pass to SelectedRows.Add.
            m_CursorAltID = m_RowAltIDs[static_cast<size_t>(slot)];
            return m_RowIDs[static_cast<size_t>(slot)];
        }
    } catch (const Error&) {
    }
    // When no slot is found, the result is -1 and the alternative ID is 0.
    m_CursorAltID = Variant(0);
    return Variant(-1);
}

int ListModel::GetPrevVisibleColumnIndex(int Index) const
{
    std::shared_ptr<dbColumn> column;
    for (const auto& c : Columns)
        if (c->Index == Index) {
            column = c;
            break;
        }
    // An unknown or hidden column has no left neighbour, and neither has the first visible one;
    // gripColumnAt uses this to resize the neighbour from a left edge.
    if (!column || !column->Visible) return 0;
    for (int order = column->ColumnOrder() - 1; order >= 1; --order) {
        const auto c = Columns.byOrder(order);
        if (c && c->Visible) return c->Index;
    }
    return 0;
}

int ListModel::GetLastColumnIndex() const
{
    // When the last display position holds no column, the result is 0.
    const auto c = Columns.byOrder(Columns.Count());
    return c ? c->Index : 0;
}

void ListModel::setMousePointer(int pointer)
{
    // The pointer is stored so handleMouseMove and headerMove can tell when to put back the
    // default.
    m_MousePointer = pointer;
    if (m_host) m_host->setMousePointer(pointer);
}

void ListModel::followRow(const Variant& ID)
{
    const int position = GetRowPos(ID);
    // Below the last row GetRowPos has put the cursor on the last row; the row's ID stays with it.
    if (!ID.isEmpty()) m_CursorID = ID;
    // GetRowPos's position becomes the cursor row even when the ID is Empty.
    m_CursorRow = position;
}

void ListModel::refreshWindow()
{
    // Header drawing does not go through DrawList, so its callers show the image themselves.
    if (m_painter) m_painter->showImage(*this);
}

bool ListModel::isEditableCell(int column, int format) const
{
    if (column == 0 || !m_BooleanImageEditable) return false;
    try {
        // Columns.Item can raise for an unknown column; that counts as not editable. Format 1
        // cells hold booleans and format 6 cells a rating.
        const auto c = Columns.Item(column);
        return c->FieldFormat == format && c->BooleanImageEditable;
    } catch (const Error&) {
        return false;
    }
}

void ListModel::editCellOnPress()
{
    // Columns.Item raises for an unknown m_ClickColumn; handleMouseDown catches it and skips the
    // press's events.
    const auto column = Columns.Item(m_ClickColumn);
    if (isEditableCell(m_ClickColumn, 1)) {
        m_CellEdited = true;
        // The chosen value is kept so that dragging on through other cells paints the same value
        // (paintCellOnMove).
        m_BoolPaintActive = true;
        // A Null value has no opposite: the press stops here.
        m_BoolPaintValue = !GetFieldValue(m_ClickID, column->Field).toBool();
        SetFieldValue(m_ClickID, column->Field, Variant(m_BoolPaintValue));
    } else if (isEditableCell(m_ClickColumn, 6)) {
        m_CellEdited = true;
        // Steps of half a row height: with row 18, X 20 gives floor(20/9)+1 = 3, stored as 8; X 0
        // gives 1, stored as 10.
        const int n = std::clamp(static_cast<int>(std::floor(m_ClickColumnX / (m_RowHeight / 2.0))) + 1, 0, 10);
        SetFieldValue(m_ClickID, column->Field, Variant(11 - n));
    }
}

void ListModel::paintCellOnMove()
{
    const auto column = Columns.Item(m_ClickColumn);
    if (isEditableCell(m_ClickColumn, 1)) {
        // Without a press value, the first cell reached picks the opposite of its own value; every
        // later cell gets that same value.
        if (!m_BoolPaintActive) {
            m_BoolPaintActive = true;
            m_BoolPaintValue = !GetFieldValue(m_ClickID, column->Field).toBool();
        }
        SetFieldValue(m_ClickID, column->Field, Variant(m_BoolPaintValue));
    } else if (isEditableCell(m_ClickColumn, 6)) {
        int n = std::clamp(static_cast<int>(std::floor(m_ClickColumnX / (m_RowHeight / 2.0))) + 1, 0, 10);
        if (m_ClickColumnX <= m_RowHeight / 4.0) n = 11; // the first quarter of the first star clears the rating
        SetFieldValue(m_ClickID, column->Field, Variant(11 - n));
    }
}

void ListModel::autoScroll(int position)
{
    // The row position of the second drawn slot; a position above it scrolls up.
    const int second = m_RowPos.size() > 1 ? m_RowPos[1] : 0;
    // Integer division: a 17 px bar with 18 px rows gives k = 1, so the bar hides no extra row.
    const int k = m_HScrollNeeded ? 1 + m_scrollBarSize / m_RowHeight : 1;
    const int lastSlot = ShowRows - k;
    const int last =
        lastSlot >= 0 && lastSlot < static_cast<int>(m_RowPos.size()) ? m_RowPos[static_cast<size_t>(lastSlot)] : 0;
    const int value = m_cScroll.Value(cScrollBars::Vertical);
    // Between the second row and the last drawn row, or in a list shorter than the view, nothing
    // scrolls and DragStarted is reset. At or past the last drawn row, the view scrolls down one
    // row height unless a drag is running.
    if (position >= second) {
        if (RecordCount() < ShowRows || position < last)
            DragStarted = false;
        else if (!DragStarted)
            m_cScroll.setValue(cScrollBars::Vertical, value + m_RowHeight);
    } else if (!DragStarted) {
        m_cScroll.setValue(cScrollBars::Vertical, value - m_RowHeight);
    }
}

void ListModel::endPress()
{
    // All press state is reset. Both the release and startRowDrag call this, since a row drag
    // swallows the release.
    m_MouseDownRow = 0;
    m_MouseSelecting = false;
    m_HeaderClickPending = false;
    m_ColumnDragging = false;
    m_HeaderDown = false;
    m_ResizeColumn = 0;
    m_DragColumn = 0;
    m_DragColumnTarget = 0;
    m_InsertMark = 0;
    m_InternalDrag = false;
    m_BoolPaintActive = false;
    m_CellEdited = false;
}

// --- mouse: press, move, release -------------------------------------------------------------------------------------

void ListModel::handleMouseDown(int Button, int Shift, double X, double Y)
{
    try {
        // The press point is stored even when no columns exist; moves measure their distance from
        // it.
        m_MouseDownX = roundToInt(X);
        m_MouseDownY = roundToInt(Y);
        if (Columns.Count() == 0) return;
        // A new press clears the insert mark and the internal-drag flag left over from an earlier
        // drag.
        m_InsertMark = 0;
        m_InternalDrag = false;
        if (m_ShowHeader && Y < GetHeaderHeight()) {
            // A header press raises HeaderClick there, not MouseDown.
            headerPress(Button, Shift, X);
            return;
        }

        const Variant ID = GetIDFromY(Y);
        // No drawn row there at all (before the first paint): nothing to select.
        bool toEvents = isAboveRows(ID);
        if (!toEvents && !isZeroEmptyOrNull(ID)) {
            // For a real row the click details are kept for ItemClick and for a later double
            // click; a left press on a column first edits an editable cell.
            m_HitRow = true;
            m_ClickID = ID;
            m_ClickRow = GetRowPos(ID);
            m_ClickColumn = GetColumnIndexFromX(X, m_ClickColumnX);
            m_ClickButton = Button;
            m_ClickShift = Shift;
            if (m_ClickColumn > 0 && Button == 1) editCellOnPress();
        }
        int columnX = 0;
        if (toEvents) {
        } else if (ID.isEmpty()) { // below the last row
            SelectedRows.Clear();
            m_SelectAnchor = 0;
            DrawList();
            toEvents = true;
        } else {
            // A 0 or Null ID gives a click row of -1.
            if (isZeroEmptyOrNull(ID)) m_ClickRow = -1;
            if (GetColumnIndexFromX(X, columnX) == 0) { // right of the last column: no cursor move
                SelectedRows.Clear();
                m_SelectAnchor = 0;
                DrawList();
                toEvents = true;
            }
        }

        if (!toEvents && !isZeroEmptyOrNull(ID)) {
            const bool selected = IsIDSelected(ID);
            bool moveCursor = true;
            if (Button == 1) {
                // The first Shift+click anchors at the cursor row, or at the clicked row when no
                // cursor is set.
                if (Shift == 1 && m_SelectAnchor == 0) m_SelectAnchor = m_CursorRow > 0 ? m_CursorRow : GetRowPos(ID);
                // Where a mouse drag selection starts; handleMouseMove extends the range from
                // here.
                m_MouseDownRow = GetRowPos(ID);
                // On a selected row, Shift extends the range and bit 2 removes the row. A plain
                // press keeps the selection, so moving on may start a row drag.
                if (selected) {
                    if (m_MultiSelect) {
                        if (Shift & 1) {
                            int to = m_MouseDownRow;
                            SelectRange(m_SelectAnchor, to);
                        } else if (Shift & 2) {
                            SelectedRows.Remove(ID);
                        }
                    }
                } else {
                    if (Shift == 0) {
                        SelectedRows.Clear();
                        m_SelectAnchor = 0;
                    }
                    if (m_MultiSelect) {
                        // While this is set, moves extend the selection instead of starting a row
                        // drag.
                        m_MouseSelecting = true;
                        if (Shift & 1) {
                            int to = m_MouseDownRow;
                            SelectRange(m_SelectAnchor, to);
                        } else {
                            SelectedRows.Add(ID, true, m_CursorAltID);
                        }
                    } else {
                        SelectedRows.Clear();
                        m_SelectAnchor = 0;
                        SelectedRows.Add(ID, true, m_CursorAltID);
                    }
                }
            } else if (!selected) {
                SelectedRows.Clear();
                m_SelectAnchor = 0;
                SelectedRows.Add(ID, true, m_CursorAltID);
            } else {
                moveCursor = false; // a right press on a selected row keeps selection and cursor
            }
            if (moveCursor) {
                m_CursorID = ID;
                m_CursorRow = GetRowPos(m_CursorID);
                int row = m_CursorRow - 1;
                EnsureVisibleRow(row);
            }
        }

        // ItemClick needs a column and an ID that reads as a number above 0. MouseDown follows for
        // every press that gets this far, including one below the rows.
        if (m_ClickColumn > 0 && isPositive(ID))
            emit ItemClick(m_ClickID, m_ClickRow, m_ClickColumn, m_ClickColumnX, m_ClickButton, m_ClickShift);
        emit MouseDown(Button, Shift, static_cast<float>(X), static_cast<float>(Y));
    } catch (const Error&) {
        // The press stops at the first error; its events are skipped.
    }
}

void ListModel::handleMouseMove(int Button, int Shift, double X, double Y)
{
    // A failing statement of a move is skipped and the move goes on with the next.
    auto step = [](auto&& f) {
        try {
            f();
        } catch (const Error&) {
        }
    };
    const float fx = static_cast<float>(X), fy = static_cast<float>(Y);
    // Moves go to the header while the pointer is in it, or while a resize or column drag runs,
    // even outside the header; this does not happen while rows are being mouse-selected.
    if (m_ShowHeader && !m_MouseSelecting && (Y < GetHeaderHeight() || m_ResizeColumn != 0 || m_ColumnDragging)) {
        headerMove(Button, Shift, X);
        return;
    }
    // Leaving a header grip puts back the default pointer and drops the armed resize.
    if (m_MousePointer != kPointerDefault) {
        setMousePointer(kPointerDefault);
        m_ResizeColumn = 0;
    }
    // Over the horizontal scroll bar only the event is raised.
    if (m_HScrollNeeded && m_viewHeight - m_scrollBarSize <= Y) {
        emit MouseMove(Button, Shift, fx, fy);
        return;
    }
    // Without the left button held, only hover selection goes further.
    if (Button != 1 && !m_HooverSelect) {
        emit MouseMove(Button, Shift, fx, fy);
        return;
    }
    // A press that began in the header and left it does nothing more, not even MouseMove.
    if (m_HeaderDown) return;

    Variant ID;
    int position = 0;
    step([&] { ID = GetIDFromY(Y); });
    step([&] { position = GetRowPos(ID); });
    step([&] { followRow(ID); });
    // A move sets the click details like a press, so a following double click reports this row.
    m_HitRow = true;
    m_ClickID = ID;
    step([&] { m_ClickRow = GetRowPos(ID); });
    step([&] { m_ClickColumn = GetColumnIndexFromX(X, m_ClickColumnX); });
    m_ClickButton = Button;
    m_ClickShift = Shift;

    // Painting editable cells: the button is held (a pointer merely passing changes no data).
    if (Button == 1 && (isEditableCell(m_ClickColumn, 1) || isEditableCell(m_ClickColumn, 6))) {
        step([&] { paintCellOnMove(); });
        return;
    }

    // More than 1 px from the press point in either axis counts as a drag. After a cell edit the
    // move selects nothing.
    if (!m_CellEdited && (std::abs(m_MouseDownX - X) > 1 || std::abs(m_MouseDownY - Y) > 1)) {
        bool selected = false;
        step([&] { selected = IsIDSelected(ID); });
        // On an unselected row, or with a selection already running, the range grows. A press on a
        // selected row that moves starts a row drag when OLEDragMode is not 0.
        if (!selected || m_MouseSelecting) {
            if (m_MultiSelect) {
                m_MouseSelecting = true;
                // Copies: with no press (hovering) the range is the row under the pointer alone, each move.
                int from = m_MouseDownRow, to = position;
                step([&] { SelectRange(from, to); });
            } else {
                int from = position, to = 0;
                step([&] { SelectRange(from, to); });
            }
            step([&] { DrawList(); });
        } else if (m_OLEDragMode != 0) {
            // The row drag ends the press and returns without MouseMove.
            startRowDrag();
            return;
        }
        // Hover selection never scrolls the list.
        if (!m_HooverSelect) step([&] { autoScroll(position); });
    }
    emit MouseMove(Button, Shift, fx, fy);
}

void ListModel::handleMouseUp(int Button, int Shift, double X, double Y)
{
    try {
        m_MouseDownRow = 0;
        m_MouseSelecting = false;
        // The header release runs first; a sort it starts can raise, which skips endPress and
        // MouseUp.
        headerRelease(Shift);
        endPress();
        emit MouseUp(Button, Shift, static_cast<float>(X), static_cast<float>(Y));
    } catch (const Error&) {
        // A failing sort stops the release before MouseUp; the rest is reset at the next release.
    }
}

void ListModel::handleClick()
{
    emit Click();
}

void ListModel::handleDblClick()
{
    // m_HitRow, from the last press or move, picks between the row and header events; with no
    // column, DblClick is raised.
    if (m_ClickColumn >= 1 && m_HitRow)
        emit ItemDblClick(m_ClickID, m_ClickRow, m_ClickColumn, m_ClickColumnX, m_ClickButton, m_ClickShift);
    else if (m_ClickColumn >= 1)
        emit HeaderDblClick(m_ClickColumn, m_ClickColumnX, m_ClickButton, m_ClickShift);
    else
        emit DblClick();
}

// --- header ----------------------------------------------------------------------------------------------------------

void ListModel::DrawHeader(int PressedColumn)
{
    // PressedColumn is drawn pressed; 0 draws none pressed.
    if (m_painter && m_ShowHeader) m_painter->paintHeader(*this, PressedColumn);
}

void ListModel::headerPress(int Button, int Shift, double X)
{
    // Set false here so that a double click raises HeaderDblClick.
    m_HitRow = false;
    m_ClickColumn = GetColumnIndexFromX(X, m_ClickColumnX);
    m_ClickButton = Button;
    m_ClickShift = Shift;
    // HeaderClick is raised at the press, for any button, before any sort.
    emit HeaderClick(m_ClickColumn, m_ClickColumnX, Button, Shift);
    if (Button == 1) {
        m_HeaderDown = true;
        // The pending click becomes a sort on release unless a resize or a move cancels it.
        m_HeaderClickPending = true;
        int columnX = 0;
        m_HeaderDownColumn = GetColumnIndexFromX(X, columnX);
        DrawHeader(m_HeaderDownColumn);
        refreshWindow();
        // The reference point for a resize's width and a column drag's offset.
        m_HeaderDownX = X;
    }
}

int ListModel::gripColumnAt(double X) const
{
    int columnX = 0;
    const int index = GetColumnIndexFromX(X, columnX);
    if (index != 0) {
        const auto c = Columns.Item(index);
        // Within 5 px of a column's right edge, that column is gripped. Within 5 px of its left
        // edge, the previous visible one is: a width of 100 with columnX 97 grips this column,
        // columnX 3 the previous.
        if (c->ColumnWidth - columnX < 5) return index;
        if (columnX < 5) return GetPrevVisibleColumnIndex(index);
        return 0;
    }
    int total = 0;
    try {
        total = GetTotalColumnWidth();
    } catch (const Error&) {
        return 0;
    }
    // Right of the columns, measured on screen (the columns are drawn scrolled).
    const double end = total - m_cScroll.Value(cScrollBars::Horizontal);
    // Up to 5 px right of the columns' screen end grips the last column in display order.
    if (X - end < 5) return GetLastColumnIndex();
    return 0;
}

void ListModel::headerMove(int Button, int Shift, double X)
{
    try {
        if (Button == 1 && m_ResizeColumn != 0 && !m_ColumnDragging && m_HeaderDown) {
            // Resizing cancels the sort of the press.
            m_HeaderClickPending = false;
            const auto c = Columns.Item(m_ResizeColumn);
            // Start width 80, press at 200, X 230: the width becomes 110 before the clamp to the
            // column's minimum and maximum.
            int width = roundToInt(m_ResizeStartWidth + X - m_HeaderDownX);
            if (width < c->MinimumWidth) width = c->MinimumWidth;
            if (width > c->MaximumWidth) width = c->MaximumWidth;
            c->ColumnWidth = width;
            DrawList();
            return;
        }
        if (!m_ColumnDragging) {
            const int grip = gripColumnAt(X);
            if (grip != 0) {
                const auto c = Columns.Item(grip);
                if (c->Fixed) return; // nothing changes at the edges of a fixed column
                // The resize is armed while hovering. A press then keeps m_ResizeColumn, and the
                // following left moves take the first branch.
                if (m_AllowColumnResize) {
                    setMousePointer(kPointerSizeWE);
                    m_ResizeStartWidth = c->ColumnWidth;
                    m_ResizeColumn = c->Index;
                    return;
                }
            }
        }
        if (Button == 1) {
            if (m_AllowColumnReorder) {
                if (m_DragColumn != 0) {
                    // The column follows only after 10 px from the press; the offset is measured
                    // from where the drag began.
                    if (std::abs(m_MouseDownX - X) > 10) {
                        m_MouseDownX = -10000; // every later move passes the test
                        DrawHeader(0);
                        DrawColumnDrag(m_DragColumn, X - m_HeaderDownX, X);
                        refreshWindow();
                    }
                    return;
                }
                int columnX = 0;
                const int index = GetColumnIndexFromX(X, columnX);
                if (index != 0) {
                    // The first left move over a column starts its drag. The next branch is
                    // reached either way, which cancels the sort.
                    m_ColumnDragging = true;
                    m_DragColumn = index;
                    m_HeaderDownX = X;
                }
                m_HeaderClickPending = false;
            } else {
                // Without reordering, later moves stay in headerMove, but the sort pending from
                // the press still happens on release.
                m_ColumnDragging = true;
            }
        }
        // Off a grip the default pointer returns and the armed resize is dropped.
        if (m_MousePointer != kPointerDefault) {
            setMousePointer(kPointerDefault);
            m_ResizeColumn = 0;
        }
    } catch (const Error&) {
    }
}

void ListModel::headerRelease(int Shift)
{
    if (m_HeaderDown) {
        // The header is redrawn unpressed.
        DrawHeader(0);
        refreshWindow();
    }
    // A dropped column takes its target display position, but only when that position differs from
    // its own.
    if (m_ColumnDragging && m_DragColumnTarget != 0 && m_DragColumn != 0) {
        const auto c = Columns.Item(m_DragColumn);
        if (c->ColumnOrder() != m_DragColumnTarget) {
            c->setColumnOrder(m_DragColumnTarget);
            DrawList();
        }
    }
    if (m_HeaderClickPending) {
        // The sort is by the pressed column; any modifier passes true. The new records follow and
        // the cursor row is kept in view.
        ActivateSQLofColumn(m_HeaderDownColumn, Shift != 0);
        ChangeRecordset();
        EnsureVisible(m_CursorID);
    }
}

int ListModel::GetColumnDropPos(int MouseX, int& DropX) const
{
    const int hv = m_cScroll.Value(cScrollBars::Horizontal);
    int x = -hv;
    // x is the current column's left edge on screen; absX is the mouse in unscrolled column
    // coordinates.
    const int absX = hv + MouseX;
    int columnX = 0;
    const int hit = GetColumnIndexFromX(MouseX, columnX);
    DropX = -1;
    if (hit == 0) return 0;
    const int n = Columns.Count();
    for (int order = 1; order <= n; ++order) {
        const auto c = Columns.byOrder(order);
        if (!c) continue; // a missing display position is passed over
        if (c->Index == hit) {
            // Left half drops before the column, right half after it. With hv 0, a column at 100
            // and width 80: mouse 130 gives its own order with DropX 100; mouse 150 gives order+1
            // with DropX 180.
            if ((hv + x) + c->ColumnWidth / 2.0 > absX) {
                DropX = x;
                return order;
            }
            DropX = x + c->ColumnWidth;
            return order + 1;
        }
        // Hidden and zero-width columns take no room.
        if (c->ColumnWidth > 0 && c->Visible) x += c->ColumnWidth;
    }
    return 0;
}

int ListModel::GetColumnLeft(int Column) const
{
    // Screen x of the column's left edge; an unknown column also gives 0.
    int x = -m_cScroll.Value(cScrollBars::Horizontal);
    const int n = Columns.Count();
    for (int order = 1; order <= n; ++order) {
        const auto c = Columns.byOrder(order);
        if (!c) continue;
        if (c->Index == Column) return x;
        if (c->ColumnWidth >= 1 && c->Visible) x += c->ColumnWidth;
    }
    return 0;
}

int ListModel::GetColumnIndexByOrder(int Order) const
{
    const auto c = Columns.byOrder(Order);
    return c ? c->Index : 0;
}

void ListModel::DrawColumnDrag(int Column, double Offset, double MouseX)
{
    try {
        const auto c = Columns.Item(Column);
        int dropX = -1;
        auto target = [&] {
            m_DragColumnTarget = GetColumnDropPos(roundToInt(MouseX), dropX);
            // Dragging the order-2 column to after order 4: GetColumnDropPos gives 5, and the
            // target becomes 4.
            if (m_DragColumnTarget > c->ColumnOrder()) --m_DragColumnTarget; // its own place drops out
        };
        target();
        // Near an edge the columns scroll sideways, while they are wider than the body.
        const int step = MouseX < 32 ? -16 : (MouseX > m_viewWidth - 32 ? 16 : 0);
        if (step != 0 && m_HScrollNeeded) {
            const int v0 = m_cScroll.Value(cScrollBars::Horizontal);
            // The repaint follows at once; the bar's change must not start another one.
            const bool drawing = m_Drawing;
            m_Drawing = true;
            m_cScroll.setValue(cScrollBars::Horizontal, v0 + step);
            m_Drawing = drawing;
            const int v1 = m_cScroll.Value(cScrollBars::Horizontal);
            m_HeaderDownX += v0 - v1; // the drag's reference point moves with the columns
            DrawList();
            // The target is computed again after scrolling, since the columns moved under the
            // pointer.
            target();
        }
        // The dragged column is drawn at its own screen left plus the distance dragged.
        const int gx = roundToInt(Offset + GetColumnLeft(Column));
        if (m_DragColumnTarget != 0) {
            if (m_painter) m_painter->paintColumnDrag(*this, *c, gx, dropX);
            setMousePointer(kPointerDefault);
        } else {
            // With no drop position, the no-drop pointer shows.
            setMousePointer(kPointerNoDrop);
        }
    } catch (const Error&) {
    }
}

// --- drag and drop ---------------------------------------------------------------------------------------------------

QString ListModel::dragText() const
{
    return QStringLiteral("db_List=") + m_name + QStringLiteral(" ID=") + m_CursorID.text() + QStringLiteral(" Row=") +
           QString::number(m_CursorRow);
}

void ListModel::startRowDrag()
{
    // DragStarted stops autoScroll while the drag runs.
    DragStarted = true;
    if (m_host) m_host->startRowDrag(*this);
    // The drag ate the release: the press ends here.
    endPress();
}

void ListModel::tbx_DummyForDrag_OLEStartDrag(QMimeData* Data, int& AllowedEffects)
{
    // The drag is marked as the list's own, so a drop on itself can be refused when
    // m_NoInternalDrag is set.
    m_InternalDrag = true;
    if (Data) {
        // An empty entry in the list's own format, plus the text naming the list, ID and row.
        Data->setData(dragFormat1000(), QByteArray());
        Data->setText(dragText());
    }
    // The host's handler sees 2 and may change it.
    AllowedEffects = 2;
    emit OLEStartDrag(Data, AllowedEffects);
}

void ListModel::handleOLEDragOver(QMimeData* Data, int& Effect, int Button, int Shift, double X, double Y, int State)
{
    try {
        const int headerH = GetHeaderHeight();
        // The header takes no drop; a shown insert mark is cleared.
        if (m_ShowHeader && Y < headerH) {
            if (m_InsertMark != 0) {
                m_InsertMark = 0;
                DrawList();
            }
            Effect = 0;
            return;
        }
        int columnX = 0;
        const int column = GetColumnIndexFromX(X, columnX);
        // The pointer's offset inside its row.
        const int offset = roundToInt(Y - headerH) % m_RowHeight;
        if (column == 0) {
            if (m_InsertMark != 0) {
                m_InsertMark = 0;
                DrawList();
            }
            Effect = 0;
        } else {
            const Variant ID = GetIDFromY(Y);
            // followRow runs again after autoScroll, since scrolling changes which row lies under
            // the pointer.
            followRow(ID);
            autoScroll(m_CursorRow);
            followRow(ID);
            if (m_DragStyle == 1)
                m_InsertMark = offset >= m_RowHeight / 2.0 || ID.isEmpty() ? 2 : 1;
            else
                m_InsertMark = 0;
            int row = m_CursorRow - 1;
            EnsureVisibleRow(row);
        }
        // OLEDragOver is raised even right of the columns, with Effect 0, but not over the header.
        emit OLEDragOver(Data, Effect, Button, Shift, static_cast<float>(X), static_cast<float>(Y), State);
    } catch (const Error&) {
    }
}

void ListModel::handleOLEDragDrop(QMimeData* Data, int& Effect, int Button, int Shift, double X, double Y)
{
    try {
        // The list's own drag dropped onto itself is refused when m_NoInternalDrag is set.
        if (m_NoInternalDrag && m_InternalDrag) {
            Effect = 0;
            return;
        }
        int columnX = 0;
        // Right of the columns, nothing happens and no event is raised.
        if (GetColumnIndexFromX(X, columnX) == 0) return;
        const Variant ID = GetIDFromY(Y);
        if (!isAboveRows(ID)) {
            m_DropID = ID;
            m_DropRow = GetRowPos(ID);
            // The insert mark is kept for the host's drop handler to read.
            m_DropInsertMark = m_InsertMark;
            m_InsertMark = 0;
            m_InternalDrag = false;
            DrawList();
            emit OLEDragDrop(Data, Effect, Button, Shift, static_cast<float>(X), static_cast<float>(Y));
        } else {
            // Without a drawn row no event is raised and the drop is cleared.
            m_DropID = Variant(0);
            m_DropRow = -1;
            m_DropInsertMark = 0;
        }
    } catch (const Error&) {
    }
}

void ListModel::handleOLECompleteDrag(int Effect)
{
    // The drag is over either way: mark and flag are cleared before the host hears the result.
    m_InsertMark = 0;
    m_InternalDrag = false;
    DrawList();
    emit OLECompleteDrag(Effect);
}

} // namespace tbn
