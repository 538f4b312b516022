#pragma once

#include "Canvas.h"
#include "DbColumn.h"
#include "platform/Variant.h"

namespace tbn {

class ListModel;

// Draws a list on a canvas after its layout (ListModel::DrawList has worked out the rows on screen and the
// scroll ranges): the rows with their fills, cells and insert mark, the header band with its captions, icons,
// sort arrows and separators, and the outline of a header being dragged. One renderer serves one paint;
// the widget draws on its off-screen image, tests on a RecordingCanvas.
class ListRenderer
{
public:
    // Row fills by the row's 0-based number in the recordset.
    static constexpr int EvenRowColor = 0x90B7C9;
    static constexpr int OddRowColor = 0xA2CADD;

    ListRenderer(ListModel& list, Canvas& canvas);

    // Clears the surface to BackColor and draws the rows on screen (ShowRows + 1 of them, filled on below the
    // last row of the recordset).
    void DrawRows();
    // The header band, with the column of that Index shown pressed (0: none), and the separator lines
    // between the columns down through the rows.
    void DrawHeader(int PressedColumn);
    // A dragged header: its outline at gx, the marker of the gap at dropX, its icon and caption.
    void DrawColumnDrag(dbColumn& column, int gx, int dropX);

    // One cell of a recordset row (0-based) with its left edge L and the row's top Y, by the column's
    // FieldFormat; false when the format is unknown (the column then takes no room in the rows).
    bool DrawCell(dbColumn& column, int L, int Y, int row);
    // The icon of a cell of that column in that row: the age rule, the column's FieldIcon, then the
    // conditional icons.
    Picture GetFieldIcon(dbColumn& column, int row);
    // A rating as stars from (X, Y): 11 - Rating half stars, one empty star for 0 and 11.
    void DrawStars(int X, int Y, int Rating);
    // The size of cell icons and stars: RowHeight with StretchIcons, else 16.
    int iconSize() const;

    // The text a cell of a text format (0, 4, 7, 8 to 12) shows for a value; position is the row's 1-based
    // place. Values that cannot be shown in the format give Prefix & Postfix.
    static QString CellText(const dbColumn& column, const Variant& value, int position);

private:
    Variant fieldValue(int row, const QString& field) const;
    void drawTextCell(dbColumn& column, const Variant& value, int L, int Y, int row);
    void drawRepeatedLines(dbColumn& column, int L, int Y);
    void drawEndHook(dbColumn& column, int L, int Y);
    void drawProgressBar(dbColumn& column, const Variant& value, int L, int Y);
    void drawIcon(const Picture& icon, int x, int y, int size);
    void prepareSurface();

    ListModel& m_list;
    Canvas& m_canvas;
    int m_foreColor = 0;
    int m_structureColor = 0;
    int m_cellFlags = 0;   // the text flags last used in this paint (kept for an unknown alignment)
    int m_headerFlags = 0; // the same for the header captions
};

} // namespace tbn
