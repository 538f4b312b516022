#pragma once

#include "DbColumn.h"
#include "PropertySet.h"
#include "ScrollBars.h"
#include "SelectedRows.h"
#include "platform/Variant.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <unordered_map>
#include <vector>

class QMimeData;

namespace tbn {

class ListModel;
class Recordset;

// Draws a list after its layout: DrawList works out which rows are on screen and the scroll ranges, then
// hands the drawing to the painter the widget installed. Without a painter (model tests) only the layout
// runs.
class ListPainter
{
public:
    virtual ~ListPainter() = default;
    // No recordset: the list shows its back colour only.
    virtual void clearList(ListModel& list) = 0;
    // Rows 0 to ShowRows and the header, as the layout found them; then show the image.
    virtual void paintList(ListModel& list) = 0;
    // The header band alone, with the column of that Index shown pressed (0: none); the image is not shown.
    virtual void paintHeader(ListModel& list, int pressedColumn) {}
    // The outline of a header being dragged, its left edge at gx, and the marker of the gap at dropX where it
    // would land; drawn over the header just painted, not shown.
    virtual void paintColumnDrag(ListModel& list, dbColumn& column, int gx, int dropX) {}
    // Shows the image drawn so far (after the header was painted on its own).
    virtual void showImage(ListModel& list) {}
};

// What the list asks of the window it shows in beside painting.
class ListHost
{
public:
    virtual ~ListHost() = default;
    // The mouse pointer over the list: 0 default, 9 west-east sizing arrow, 11 hourglass, 12 no drop.
    virtual void setMousePointer(int pointer) = 0;
    // Starts the drag of the list's rows: the data comes from tbx_DummyForDrag_OLEStartDrag; returns when the
    // drag has ended (after handleOLECompleteDrag).
    virtual void startRowDrag(ListModel& list) = 0;
};

// The data-bound list `db_List` without its painting: the properties and their persistence, the SQL of
// its recordset composed from the base statement, the columns and the defaults, loading and requery, the
// cursor row, row lookup by ID and position, scrolling a row into view, the selection, field access, the
// type-ahead search, the layout of a paint (rows on screen, scroll ranges) and the events. The widget
// DbList shows it; tests drive it without painting.
//
// Rows are named by ID (the value of IDField) and by position (1-based place in the recordset). Sizes are
// pixels. Colours are OLE colour values (see Drawing.h).
class ListModel : public QObject
{
    Q_OBJECT
public:
    explicit ListModel(QObject* parent = nullptr);
    ~ListModel() override;

    // --- parts of the control ---------------------------------------------------------------------------
    dbColumns Columns;
    cSelectedRows SelectedRows;
    int ShowRows = 0; // whole rows that fit below the header at the last paint
    // The sort arrows of the header and the rating stars of the cells (the window loads them).
    Picture imgUp;
    Picture imgDown;
    Picture img_StarEmpty;
    Picture img_StarHalf;
    Picture img_StarFull;

    // --- the host ---------------------------------------------------------------------------------------
    // The window the list shows in: gets the scroll bars. Null detaches.
    void attachWindow(QWidget* window);
    void setViewSize(int width, int height);
    int viewWidth() const { return m_viewWidth; }
    int viewHeight() const { return m_viewHeight; }
    // False while the control is edited in a designer rather than run in its host.
    bool UserMode() const { return m_userMode; }
    void setUserMode(bool runTime) { m_userMode = runTime; }
    void setAmbientFont(const QFont& font) { m_ambientFont = font; }
    QFont ambientFont() const { return m_ambientFont; }
    QString Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    void setPainter(ListPainter* painter) { m_painter = painter; }
    ListPainter* painter() const { return m_painter; }
    void setHost(ListHost* host) { m_host = host; }
    cScrollBars& scrollBars() { return m_cScroll; }
    const cScrollBars& scrollBars() const { return m_cScroll; }
    // Height of a horizontal (width of a vertical) scroll bar as the system reports it.
    int scrollBarSize() const { return m_scrollBarSize; }
    void setScrollBarSize(int pixels) { m_scrollBarSize = pixels; }
    int paintCount() const { return m_paintCount; } // paints so far

    // --- properties (persisted, in this order) -----------------------------------------------------------
    int ForeColor() const { return m_ForeColor; }
    void setForeColor(int New_ForeColor);
    bool Enabled() const { return m_Enabled; }
    void setEnabled(bool bEnabled);
    QFont Font() const { return m_Font; }
    void setFont(const QFont& New_Font);
    int BorderStyle() const { return m_BorderStyle; }
    void setBorderStyle(int New_BorderStyle);
    std::shared_ptr<Recordset> RecordSet() const { return m_RecordSet; }
    void setRecordSet(std::shared_ptr<Recordset> New_RecordSet);
    int RowHeight() const { return m_RowHeight; }
    void setRowHeight(int New_RowHeight); // below 1 gives 1
    bool ShowHeader() const { return m_ShowHeader; }
    void setShowHeader(bool New_ShowHeader);
    int Appearance() const { return m_Appearance; }
    void setAppearance(int New_Appearance);
    int BackColor() const { return m_BackColor; }
    void setBackColor(int New_BackColor);
    QString InitSQLWhere() const { return m_InitSQLWhere; }
    void setInitSQLWhere(const QString& New_InitSQLWhere); // takes effect with ChangeRecordset
    QString InitSQLOrder() const { return m_InitSQLOrder; }
    void setInitSQLOrder(const QString& New_InitSQLOrder); // takes effect with ChangeRecordset
    bool StretchIcons() const { return m_StretchIcons; }
    void setStretchIcons(bool New_StretchIcons);
    QString IDField() const { return m_IDField; }
    void setIDField(const QString& New_IDField);
    bool MultiSelect() const { return m_MultiSelect; }
    void setMultiSelect(bool New_MultiSelect);
    bool UseDefaultSQLOrder() const { return m_UseDefaultSQLOrder; }
    void setUseDefaultSQLOrder(bool New_UseDefaultSQLOrder); // True switches the column sorts off
    bool UseDefaultSQLWhere() const { return m_UseDefaultSQLWhere; }
    void setUseDefaultSQLWhere(bool New_UseDefaultSQLWhere); // True switches the column filters off
    int SelectedColor() const { return m_SelectedColor; }
    void setSelectedColor(int New_SelectedColor);
    bool AllowColumnResize() const { return m_AllowColumnResize; }
    void setAllowColumnResize(bool New_AllowColumnResize);
    bool AllowColumnReorder() const { return m_AllowColumnReorder; }
    void setAllowColumnReorder(bool New_AllowColumnReorder);
    QString SQLSelect() const { return m_SQLSelect; }
    // A text that differs from the stored one (ignoring case) is stored and loads the rows; an equal text
    // changes nothing.
    void setSQLSelect(const QString& New_SQLSelect);
    bool AutoRedraw() const { return m_AutoRedraw; }
    void setAutoRedraw(bool New_AutoRedraw);
    int HeaderGradientFrom() const { return m_HeaderGradientFrom; }
    void setHeaderGradientFrom(int New_HeaderGradientFrom);
    int HeaderGradientTo() const { return m_HeaderGradientTo; }
    void setHeaderGradientTo(int New_HeaderGradientTo);
    int HeaderGradientDirection() const { return m_HeaderGradientDirection; }
    void setHeaderGradientDirection(int New_HeaderGradientDirection);
    int OLEDropMode() const { return m_OLEDropMode; }
    void setOLEDropMode(int New_OLEDropMode);
    int OLEDragMode() const { return m_OLEDragMode; }
    void setOLEDragMode(int New_OLEDragMode);
    int DragStyle() const { return m_DragStyle; }
    void setDragStyle(int New_DragStyle);
    bool NoInternalDrag() const { return m_NoInternalDrag; }
    void setNoInternalDrag(bool New_NoInternalDrag);
    QString KeybSearchField() const { return m_KeybSearchField; }
    void setKeybSearchField(const QString& New_KeybSearchField);
    bool BooleanImageEditable() const { return m_BooleanImageEditable; }
    void setBooleanImageEditable(bool New_BooleanImageEditable);
    QString AltIDField() const { return m_AltIDField; }
    void setAltIDField(const QString& New_AltIDField);
    bool KeyboardSelect() const { return m_KeyboardSelect; }
    void setKeyboardSelect(bool New_KeyboardSelect);
    bool HooverSelect() const { return m_HooverSelect; }
    void setHooverSelect(bool New_HooverSelect);
    bool UseSelectAll() const { return m_UseSelectAll; }
    void setUseSelectAll(bool New_UseSelectAll);

    // The rows of the recordset; 0 without one. Setting it fails (error 382, in the designer 387).
    int RecordCount() const;
    void setRecordCount(int New_RecordCount);

    // A new instance placed in a designer: the ambient font, every other property at its default.
    void InitProperties();
    // The persisted values: a missing entry gives the default; an entry that cannot be converted leaves
    // its property as it was. No repaint, no reload.
    void ReadProperties(const PropertySet& PropBag);
    // The 34 entries in their order, each with its default (so a default value is not stored).
    void WriteProperties(PropertySet& PropBag) const;

    // --- loading and queries ----------------------------------------------------------------------------
    // " WHERE ..." from the active column filters, else from InitSQLWhere; "" for none. Sets
    // UseDefaultSQLWhere without notifying.
    QString BuildSQLWhere();
    // " ORDER BY ..." from the active column sorts, else from InitSQLOrder; "" for none. Sets
    // UseDefaultSQLOrder without notifying.
    QString BuildSQLOrder();
    // Recomposes the statement and opens it (a search condition holding "@@AND@@" is opened with AND,
    // and with OR when that gives no row). A statement that fails leaves the list without a recordset.
    void ChangeRecordset();
    // Opens the current recordset's own statement again, then repaints if allowed.
    void Requery();
    void ActivateSQLofColumn(int ColID, bool Add);
    void DeactivateSQLofColumn(int ColID);
    void DeactivateSQLofAllColumns();
    void Reset();
    void DetachRecordset();
    void AttachDatabase() { ChangeRecordset(); }
    void SQLExecute(const QString& SQLString);

    // --- rows, cursor, visibility, fields ----------------------------------------------------------------
    int GetRowPos(const Variant& ID);
    int GetRowFromID(const Variant& ID);
    int GetIDFromPos(int Pos); // 0 for a position outside the rows
    int GetRowAltID(const Variant& ID);
    int GetIDFromAltID(const Variant& AltID);
    int CursorRow() const { return m_CursorRow; }
    void setCursorRow(int vCursorRow);
    Variant CursorID() const { return m_CursorID; }
    void setCursorID(const Variant& vCursorID);
    Variant CursorAltID() const { return m_CursorAltID; }
    void EnsureVisible(const Variant& ID);
    void EnsureVisibleRow(int& Row);
    bool IsIDSelected(const Variant& ID) const;
    QString GetSelectedIDs(const QString& vDelimiter) const;
    // The field of the row with that ID, read afresh from the database; "" when there is no such row or
    // the ID is not a number.
    Variant GetFieldValue(const Variant& vID, const QString& vField);
    // Writes the field of the row with that ID and repaints; raises ValueChanged when the write succeeded
    // and changed the value.
    void SetFieldValue(const Variant& vID, const QString& vField, const Variant& vValue);
    void LayoutScrollBars();
    // Replaces the selection by the rows at the positions FromPos to ToPos (either may be 0 for "the
    // other one"; -1 stands for above the first drawn row). Does not repaint.
    void SelectRange(int& FromPos, int& ToPos);

    // --- layout helpers ---------------------------------------------------------------------------------
    static int AtLeastOne(int Value) { return Value >= 1 ? Value : 1; }
    int GetHeaderHeight() const { return m_ShowHeader ? 21 : 0; }
    int GetTotalColumnWidth() const; // visible columns; error 6 beyond 32 bits
    static QString FormatDuration(float Seconds);
    // The Index of the visible column under X (0 beyond the columns) and X's offset in it.
    int GetColumnIndexFromX(double X, int& ColumnX) const;

    // --- painting -----------------------------------------------------------------------------------------
    void Refresh() { DrawList(); }
    // Repaints when the list runs in its host and AutoRedraw is on.
    void RedrawIfAllowed();
    // The whole paint: layout, then the painter.
    void DrawList();

    // --- keyboard ---------------------------------------------------------------------------------------------
    // Key codes are the Windows virtual-key codes; Shift is a bit set (1 Shift, 2 Ctrl, 4 Alt).
    // Handles the key exactly as a key pressed on the list, KeyDown included.
    void SendKey(int KeyCode, int Shift) { handleKeyDown(KeyCode, Shift); }
    // A key went down: Ctrl+A selects all (with MultiSelect and UseSelectAll), the cursor keys move the
    // cursor and the selection, F5 reads the rows again; then KeyDown is raised for every key.
    void handleKeyDown(int KeyCode, int Shift);
    void handleKeyUp(int KeyCode, int Shift);
    // Moves the cursor: 0 one row up, 1 down, 2 first row, 3 last row, 4 page up, 5 page down; NewID is the
    // new cursor row's ID (0 when nothing moved).
    void MoveCursor(int Direction, int& NewID);
    // The rows a page key moves: one less than the whole rows that fit below the header (at least 1).
    int pageSize() const;

    // --- mouse ---------------------------------------------------------------------------------------------
    // Button 1 left, 2 right, 4 middle; X and Y are pixels of the list's client area.
    void handleMouseDown(int Button, int Shift, double X, double Y);
    void handleMouseMove(int Button, int Shift, double X, double Y);
    void handleMouseUp(int Button, int Shift, double X, double Y);
    void handleClick();
    void handleDblClick();
    // The ID of the drawn row at Y (Empty below the last row, -1 outside the drawn rows); sets CursorAltID
    // to that row's AltID.
    Variant GetIDFromY(double Y);
    int GetPrevVisibleColumnIndex(int Index) const;
    int GetLastColumnIndex() const;
    // The mouse pointer the list shows (see ListHost).
    int MousePointer() const { return m_MousePointer; }
    void setMousePointer(int pointer);

    // --- header ----------------------------------------------------------------------------------------------
    // Paints the header band with one column shown pressed (0: none), without showing it.
    void DrawHeader(int PressedColumn);
    // The feedback of a header being dragged: works out the target place (m_DragColumnTarget), scrolls the
    // columns near the edges and draws the outline and the drop marker.
    void DrawColumnDrag(int Column, double Offset, double MouseX);
    // The display position where a column dropped at MouseX would land (0: over no column) and the x of
    // that gap (-1: none).
    int GetColumnDropPos(int MouseX, int& DropX) const;
    int GetColumnLeft(int Column) const;
    int GetColumnIndexByOrder(int Order) const;

    // --- drag and drop ------------------------------------------------------------------------------------------
    Variant DropID() const { return m_DropID; }
    int DropRow() const { return m_DropRow; }
    int DropInsertMark() const { return m_DropInsertMark; }
    // "db_List=" name " ID=" CursorID " Row=" CursorRow: the text a row drag carries.
    QString dragText() const;
    // The data format the list declares without data on every row drag.
    static QString dragFormat1000() { return QStringLiteral("application/x-tablinor-format-1000"); }
    // A row drag starts: the data and the allowed effects (2, move), then OLEStartDrag.
    void tbx_DummyForDrag_OLEStartDrag(QMimeData* Data, int& AllowedEffects);
    // Effects: 0 none, 1 copy, 2 move, 4 link. State: 0 enter, 1 leave, 2 over.
    void handleOLEDragOver(QMimeData* Data, int& Effect, int Button, int Shift, double X, double Y, int State);
    void handleOLEDragDrop(QMimeData* Data, int& Effect, int Button, int Shift, double X, double Y);
    void handleOLECompleteDrag(int Effect);

    // --- keyboard search ------------------------------------------------------------------------------------
    // A typed character (KeyAscii 32 and above) extends the search text and moves the cursor to the first
    // row whose KeybSearchField begins with it; then KeyPress is raised. The text is emptied 1500 ms
    // after the last character.
    void handleKeyPress(int& KeyAscii);
    QString keyboardSearch() const { return m_KeyboardSearch; }

    void AddLog_(const QString& vstrLog) const;

    // --- run-time state shared with the painting and input code -------------------------------------------
    // The rows drawn by the last paint, screen row by screen row; entry ShowRows + 1 is the row just
    // above the first drawn one. Empty before the first paint.
    std::vector<Variant> m_RowIDs;
    std::vector<int> m_RowPos;
    std::vector<Variant> m_RowAltIDs;
    int m_TopRow = 0;          // 0-based index of the first drawn row, from the vertical value
    int m_FirstRow = 0;        // 0-based index of the row drawn on screen row 0 (0 when the value lay beyond the rows)
    int m_DrawnRows = 0;       // rows on screen at the last paint
    int m_PaintHV = 0;         // the horizontal value the last paint drew with
    int m_PaintTotalWidth = 0; // GetTotalColumnWidth at the last paint
    double m_ContentHeight = 0;
    bool m_Drawing = false;    // a paint or a scroll into view is under way
    int m_BorderInset = 0;
    bool m_HScrollNeeded = false;
    bool m_VScrollNeeded = false;
    int m_SelectAnchor = 0;
    QString m_KeyboardSearch;
    bool m_Searching = false;
    int m_InsertMark = 0; // drag insert mark: 0 none, 1 above the cursor row, 2 below
    bool m_InternalDrag = false;
    Variant m_ClickID;
    int m_ClickRow = 0;
    // Mouse.
    int m_MouseDownX = 0;
    int m_MouseDownY = 0;
    bool m_HitRow = false;
    int m_ClickColumn = 0;
    int m_ClickColumnX = 0;
    int m_ClickButton = 0;
    int m_ClickShift = 0;
    int m_MouseDownRow = 0;
    bool m_MouseSelecting = false;
    bool m_CellEdited = false;
    bool m_BoolPaintActive = false;
    bool m_BoolPaintValue = false;
    // Header.
    bool m_HeaderDown = false;
    int m_HeaderDownColumn = 0;
    double m_HeaderDownX = 0;
    bool m_HeaderClickPending = false;
    int m_ResizeColumn = 0;
    int m_ResizeStartWidth = 0;
    bool m_ColumnDragging = false;
    int m_DragColumn = 0;
    int m_DragColumnTarget = 0;
    // The last accepted drop.
    Variant m_DropID;
    int m_DropRow = 0;
    int m_DropInsertMark = 0;

    Recordset* recordset() const { return m_RecordSet.get(); }

signals:
    void ValueChanged(const tbn::Variant& ID, const QString& Field, const tbn::Variant& Value);
    void HeaderClick(int ColumnID, int ColumnX, int Button, int Shift);
    void HeaderDblClick(int ColumnID, int ColumnX, int Button, int Shift);
    void ItemClick(const tbn::Variant& ID, int Row, int ColumnID, int ColumnX, int Button, int Shift);
    void ItemDblClick(const tbn::Variant& ID, int Row, int ColumnID, int ColumnX, int Button, int Shift);
    void OLESetData(QMimeData* Data, int DataFormat);
    void OLEGiveFeedback(int Effect, bool DefaultCursors);
    void OLEDragOver(QMimeData* Data, int& Effect, int Button, int Shift, float X, float Y, int State);
    void OLEDragDrop(QMimeData* Data, int& Effect, int Button, int Shift, float X, float Y);
    void OLECompleteDrag(int Effect);
    void OLEStartDrag(QMimeData* Data, int& AllowedEffects);
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int KeyCode, int Shift);
    void MouseDown(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseUp(int Button, int Shift, float X, float Y);

    // The container is told that a property changed (so that it is saved with the form).
    void propertyChanged(const QString& name);
    // Enabled, Font, colours, BorderStyle, Appearance or OLEDropMode changed: the window takes them over.
    void windowPropertiesChanged();

public slots:
    void tmrDraw_Timer();
    void tmr_SearchReset_Timer();

private:
    void headerPress(int Button, int Shift, double X);
    void headerMove(int Button, int Shift, double X);
    void headerRelease(int Shift);
    // The resize grip under X (Index of its column, 0: none), whatever AllowColumnResize and Fixed say.
    int gripColumnAt(double X) const;
    // The cursor follows the row with that ID (no repaint); below the last row it is the last row.
    void followRow(const Variant& ID);
    // Edits a boolean or star cell under the pointer; false when the cell is not editable.
    bool isEditableCell(int column, int format) const;
    void editCellOnPress();
    void paintCellOnMove();
    // One row up or down at the edges of the drawn rows while selecting or dragging.
    void autoScroll(int position);
    void startRowDrag();
    // Ends a press: the state a release resets.
    void endPress();
    void refreshWindow();

    void setUpScrollBars(QWidget* window);
    void onScrollChange(int eBar);
    void onScrollScroll(int eBar);
    void notify(const char* name) { emit propertyChanged(QLatin1String(name)); }
    void clearVisibleIDs();
    void clearSortActive();
    int activeWhereColumns() const;
    int activeOrderColumns() const;
    // The drawn-row entry whose ID equals ID, or -1.
    int drawnIndexOf(const Variant& ID) const;
    // Finds IDField = ID (or another field) in the recordset from its first row; the 0-based row or -1.
    int findRow(const QString& field, const Variant& value);
    Variant fieldAt(int row, const QString& field) const; // Empty when the row or field is missing
    void layoutRows();
    void setScrollRanges(int totalWidth);
    void scrollIntoView(int t, bool lastRowRule);
    void reload();

    // Properties.
    int m_ForeColor;
    bool m_Enabled = true;
    QFont m_Font;
    int m_BorderStyle = 0;
    std::shared_ptr<Recordset> m_RecordSet;
    int m_RowHeight = 16;
    bool m_ShowHeader = true;
    int m_Appearance = 1;
    int m_BackColor;
    QString m_InitSQLWhere;
    QString m_InitSQLOrder;
    bool m_StretchIcons = false;
    QString m_IDField;
    bool m_MultiSelect = false;
    bool m_UseDefaultSQLOrder = true;
    bool m_UseDefaultSQLWhere = true;
    int m_SelectedColor;
    bool m_AllowColumnResize = true;
    bool m_AllowColumnReorder = true;
    QString m_SQLSelect;
    bool m_AutoRedraw = true;
    int m_HeaderGradientFrom;
    int m_HeaderGradientTo;
    int m_HeaderGradientDirection = 1;
    int m_OLEDropMode = 0;
    int m_OLEDragMode = 0;
    int m_DragStyle = 0;
    bool m_NoInternalDrag = false;
    QString m_KeybSearchField;
    bool m_BooleanImageEditable = true;
    QString m_AltIDField;
    bool m_KeyboardSelect = false;
    bool m_HooverSelect = false;
    bool m_UseSelectAll = true;

    // Cursor.
    Variant m_CursorID;
    int m_CursorRow = 0;
    Variant m_CursorAltID;

    // Host.
    cScrollBars m_cScroll;
    QTimer m_tmrDraw;
    QTimer m_tmrSearchReset;
    ListPainter* m_painter = nullptr;
    ListHost* m_host = nullptr;
    int m_MousePointer = 0;
    QString m_name;
    QFont m_ambientFont;
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    bool m_userMode = true;
    int m_scrollBarSize;
    int m_paintCount = 0;

    // Changes whenever the rows of the recordset are replaced or written.
    unsigned m_rsGeneration = 0;
    // The key column's rows by key, for repeated lookups in the same rows.
    struct IdIndex
    {
        const Recordset* recordset = nullptr;
        unsigned generation = 0;
        int count = -1;
        int field = -1;
        int lookups = 0;
        bool built = false;
        bool usable = false;
        std::unordered_map<double, int> rows;
    };
    IdIndex m_idIndex;
    // The type-ahead search goes on from the row the shorter text found (-1: none found).
    int m_searchFrom = 0;
    unsigned m_searchGeneration = 0;
};

// OLE colour values of the system colours the list's defaults name.
namespace syscolor {
constexpr int ButtonFace = static_cast<int>(0x8000000FU);
constexpr int ButtonText = static_cast<int>(0x80000012U);
constexpr int Highlight = static_cast<int>(0x8000000DU);
constexpr int DarkShadow3D = static_cast<int>(0x80000015U);
} // namespace syscolor

} // namespace tbn
