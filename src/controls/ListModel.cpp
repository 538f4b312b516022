/*
 * Keeps the state behind a database-backed list control. It builds a query from m_SQLSelect plus
 * WHERE and ORDER BY clauses taken from columns with SortActive set, or from the Init defaults,
 * and opens a recordset. It then works out from the scroll offset, row height and view size which
 * rows are drawn. layoutRows fills three parallel arrays (m_RowIDs, m_RowPos, m_RowAltIDs) for the
 * drawn rows; the ID and position lookups check these first, then fall back to findRow over the
 * whole recordset. m_rsGeneration is bumped whenever the recordset is replaced or written, so the
 * key index and the keyboard search can drop stale state. Painting is passed to m_painter, and
 * scroll changes are merged through a one-shot timer.
 */
#include "ListModel.h"

#include "StringBuilder.h"
#include "TextSearch.h"
#include "VariantCompare.h"
#include "core/Conversions.h"
#include "data/SqlHelpers.h"
#include "platform/BusyPointer.h"
#include "platform/Errors.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <QDir>
#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace tbn {
namespace {

// A key as a whole number; 0 when it is none (a date text is none either).
int toLongOrZero(const Variant& v)
{
    return static_cast<int>(SafeCLng(v));
}

// "@" becomes "" (ascending) or "DESC" (descending).
QString applySortDirection(const QString& order, bool ascending)
{
    // The copy is needed because QString::replace edits in place. Every "@" is replaced: "Name @"
    // becomes "Name " when ascending and "Name DESC" when descending.
    QString s = order;
    return s.replace(QLatin1Char('@'), ascending ? QString() : QStringLiteral("DESC"));
}

// Gives the text before the first comma, trimmed, or the whole trimmed text if there is no comma:
// "Name DESC, ID" gives "Name DESC". BuildSQLOrder uses it when several columns sort at once.
QString firstOrderTerm(const QString& order)
{
    const qsizetype comma = order.indexOf(QLatin1Char(','));
    return (comma < 0 ? order : order.left(comma)).trimmed();
}

// An ID as a number in SQL text; false for anything that is not a number.
bool idAsSqlNumber(const Variant& id, QString& out)
{
    // The result is pasted into SQL text by GetFieldValue, so only digits, a sign, a decimal point
    // or an exponent can come out. Doubles use 17 significant digits so the value survives the
    // round trip, and NaN or infinity are refused. A string must be only an optional minus and 1
    // to 18 digits inside optional whitespace: " 42 " gives "42", while "4a" or a 19-digit number
    // gives false.
    switch (id.type()) {
    case Variant::Type::Long:
    case Variant::Type::Boolean:
        out = QString::number(id.longValue());
        return true;
    case Variant::Type::Double:
        if (!std::isfinite(id.doubleValue())) return false;
        out = QString::number(id.doubleValue(), 'g', 17);
        return true;
    case Variant::Type::String: {
        static const QRegularExpression whole(QStringLiteral("^\\s*(-?\\d{1,18})\\s*$"));
        const auto m = whole.match(id.stringValue());
        if (!m.hasMatch()) return false;
        out = m.captured(1);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

ListModel::ListModel(QObject* parent)
    : QObject(parent),
      m_ForeColor(syscolor::ButtonText),
      m_BackColor(syscolor::ButtonFace),
      m_SelectedColor(syscolor::Highlight),
      m_HeaderGradientFrom(syscolor::ButtonFace),
      m_HeaderGradientTo(syscolor::DarkShadow3D),
      m_scrollBarSize(cScrollBars::systemBarSize())
{
    // A 1 ms single-shot timer: several scrollbar Change signals in one event-loop pass restart
    // it, so they end in a single DrawList.
    m_tmrDraw.setInterval(1);
    m_tmrDraw.setSingleShot(true);
    connect(&m_tmrDraw, &QTimer::timeout, this, &ListModel::tmrDraw_Timer);
    // The typed search text is cleared 1.5 s after the last key (handleKeyPress stops the timer
    // and starts it again after each key).
    m_tmrSearchReset.setInterval(1500);
    m_tmrSearchReset.setSingleShot(true);
    connect(&m_tmrSearchReset, &QTimer::timeout, this, &ListModel::tmr_SearchReset_Timer);
    connect(&m_cScroll, &cScrollBars::Change, this, &ListModel::onScrollChange);
    connect(&m_cScroll, &cScrollBars::Scroll, this, &ListModel::onScrollScroll);

    // The scrollbars are first created with no window; attachWindow creates them again on the real
    // one.
    setUpScrollBars(nullptr);
    m_SelectAnchor = 0;
    // Before any load the cursor has ID -1 and row 0; Reset later sets ID 0 and row 1.
    m_CursorID = Variant(-1);
    m_CursorRow = 0;
}

ListModel::~ListModel() = default;

void ListModel::setUpScrollBars(QWidget* window)
{
    // Both bars start hidden with a large horizontal maximum; setScrollRanges and LayoutScrollBars
    // set the real ranges and visibility at the next draw.
    m_cScroll.setStyle(1);
    m_cScroll.Create(window);
    m_cScroll.setOrientation(2);
    m_cScroll.setMax(cScrollBars::Horizontal, 500000);
    m_cScroll.setVisible(cScrollBars::Vertical, false);
    m_cScroll.setVisible(cScrollBars::Horizontal, false);
}

void ListModel::attachWindow(QWidget* window)
{
    setUpScrollBars(window);
}

void ListModel::setViewSize(int width, int height)
{
    // Only stores the size; nothing is redrawn here. layoutRows, setScrollRanges and
    // scrollIntoView read these values at the next draw.
    m_viewWidth = width;
    m_viewHeight = height;
}

// --- properties ---------------------------------------------------------------------------------------------

void ListModel::setForeColor(int New_ForeColor)
{
    // Unlike most setters there is no RedrawIfAllowed call; only windowPropertiesChanged and the
    // notification follow.
    m_ForeColor = New_ForeColor;
    emit windowPropertiesChanged();
    notify("ForeColor");
}

void ListModel::setEnabled(bool bEnabled)
{
    m_Enabled = bEnabled;
    emit windowPropertiesChanged();
    notify("Enabled");
}

void ListModel::setFont(const QFont& New_Font)
{
    m_Font = New_Font;
    emit windowPropertiesChanged();
    RedrawIfAllowed();
    notify("Font");
}

void ListModel::setBorderStyle(int New_BorderStyle)
{
    m_BorderStyle = New_BorderStyle;
    emit windowPropertiesChanged();
    RedrawIfAllowed();
    notify("BorderStyle");
}

void ListModel::setRecordSet(std::shared_ptr<Recordset> New_RecordSet)
{
    // A null pointer clears the recordset and m_SQLSelect. The generation bump makes findRow
    // rebuild its key index and makes the keyboard search start again from the top.
    m_RecordSet = std::move(New_RecordSet);
    ++m_rsGeneration;
    // Taking the source text as m_SQLSelect means a later reload appends the column WHERE/ORDER
    // clauses to this query.
    m_SQLSelect = m_RecordSet ? m_RecordSet->Source() : QString();
    RedrawIfAllowed();
    notify("RecordSet");
}

void ListModel::setRowHeight(int New_RowHeight)
{
    // layoutRows and scrollIntoView divide by the row height, so zero or negative values become 1.
    m_RowHeight = New_RowHeight < 1 ? 1 : New_RowHeight;
    RedrawIfAllowed();
    notify("RowHeight");
}

void ListModel::setShowHeader(bool New_ShowHeader)
{
    m_ShowHeader = New_ShowHeader;
    RedrawIfAllowed();
    notify("ShowHeader");
}

void ListModel::setAppearance(int New_Appearance)
{
    const int backColor = m_BackColor; // a change of appearance must not reset the back colour
    m_Appearance = New_Appearance;
    m_BackColor = backColor;
    emit windowPropertiesChanged();
    RedrawIfAllowed();
    notify("Appearance");
}

void ListModel::setBackColor(int New_BackColor)
{
    m_BackColor = New_BackColor;
    emit windowPropertiesChanged();
    RedrawIfAllowed();
    notify("BackColor");
}

void ListModel::setInitSQLWhere(const QString& New_InitSQLWhere)
{
    m_InitSQLWhere = New_InitSQLWhere;
    RedrawIfAllowed();
    notify("InitSQLWhere");
}

void ListModel::setInitSQLOrder(const QString& New_InitSQLOrder)
{
    m_InitSQLOrder = New_InitSQLOrder;
    RedrawIfAllowed();
    notify("InitSQLOrder");
}

void ListModel::setStretchIcons(bool New_StretchIcons)
{
    m_StretchIcons = New_StretchIcons;
    RedrawIfAllowed();
    notify("StretchIcons");
}

void ListModel::setIDField(const QString& New_IDField)
{
    // No redraw: the new key field takes effect at the next DrawList, and the findRow index is
    // used only for lookups on this field.
    m_IDField = New_IDField;
    notify("IDField");
}

void ListModel::setMultiSelect(bool New_MultiSelect)
{
    m_MultiSelect = New_MultiSelect;
    notify("MultiSelect");
}

void ListModel::setUseDefaultSQLOrder(bool New_UseDefaultSQLOrder)
{
    // Setting it to false changes nothing else; BuildSQLOrder sets the flag again from the columns
    // at the next reload.
    m_UseDefaultSQLOrder = New_UseDefaultSQLOrder;
    if (New_UseDefaultSQLOrder) // the column sorts end (and with them those columns' filters)
        for (const auto& c : Columns)
            if (c->SortActive && !c->SQLOrder.trimmed().isEmpty()) c->SortActive = false;
    RedrawIfAllowed();
    notify("UseDefaultSQLOrder");
}

void ListModel::setUseDefaultSQLWhere(bool New_UseDefaultSQLWhere)
{
    m_UseDefaultSQLWhere = New_UseDefaultSQLWhere;
    if (New_UseDefaultSQLWhere) // the column filters end (and with them those columns' sorts)
        for (const auto& c : Columns)
            if (c->SortActive && !c->SQLWhere.trimmed().isEmpty()) c->SortActive = false;
    RedrawIfAllowed();
    notify("UseDefaultSQLWhere");
}

void ListModel::setSelectedColor(int New_SelectedColor)
{
    m_SelectedColor = New_SelectedColor;
    RedrawIfAllowed();
    notify("SelectedColor");
}

void ListModel::setAllowColumnResize(bool New_AllowColumnResize)
{
    m_AllowColumnResize = New_AllowColumnResize;
    notify("AllowColumnResize");
}

void ListModel::setAllowColumnReorder(bool New_AllowColumnReorder)
{
    m_AllowColumnReorder = New_AllowColumnReorder;
    notify("AllowColumnReorder");
}

void ListModel::setSQLSelect(const QString& New_SQLSelect)
{
    // The comparison ignores case, so "SELECT * FROM t" and "select * from t" count as equal and
    // cause no reload. At runtime the new query runs at once with the current column filters and
    // order.
    if (New_SQLSelect.toLower() == m_SQLSelect.toLower()) return;
    m_SQLSelect = New_SQLSelect;
    if (m_userMode) reload();
    RedrawIfAllowed();
    notify("SQLSelect");
}

void ListModel::setAutoRedraw(bool New_AutoRedraw)
{
    m_AutoRedraw = New_AutoRedraw;
    notify("AutoRedraw");
}

void ListModel::setHeaderGradientFrom(int New_HeaderGradientFrom)
{
    m_HeaderGradientFrom = New_HeaderGradientFrom;
    notify("HeaderGradientFrom");
}

void ListModel::setHeaderGradientTo(int New_HeaderGradientTo)
{
    m_HeaderGradientTo = New_HeaderGradientTo;
    notify("HeaderGradientTo");
}

void ListModel::setHeaderGradientDirection(int New_HeaderGradientDirection)
{
    m_HeaderGradientDirection = New_HeaderGradientDirection;
    notify("HeaderGradientDirection");
}

void ListModel::setOLEDropMode(int New_OLEDropMode)
{
    m_OLEDropMode = New_OLEDropMode;
    emit windowPropertiesChanged();
    notify("OLEDropMode");
}

void ListModel::setOLEDragMode(int New_OLEDragMode)
{
    m_OLEDragMode = New_OLEDragMode;
    notify("OLEDragMode");
}

void ListModel::setDragStyle(int New_DragStyle)
{
    m_DragStyle = New_DragStyle;
    notify("DragStyle");
}

void ListModel::setNoInternalDrag(bool New_NoInternalDrag)
{
    m_NoInternalDrag = New_NoInternalDrag;
    notify("NoInternalDrag");
}

void ListModel::setKeybSearchField(const QString& New_KeybSearchField)
{
    m_KeybSearchField = New_KeybSearchField;
    notify("KeybSearchField");
}

void ListModel::setBooleanImageEditable(bool New_BooleanImageEditable)
{
    m_BooleanImageEditable = New_BooleanImageEditable;
    notify("BooleanImageEditable");
}

void ListModel::setAltIDField(const QString& New_AltIDField)
{
    m_AltIDField = New_AltIDField;
    notify("AltIDField");
}

void ListModel::setKeyboardSelect(bool New_KeyboardSelect)
{
    m_KeyboardSelect = New_KeyboardSelect;
    notify("KeyboardSelect");
}

void ListModel::setHooverSelect(bool New_HooverSelect)
{
    m_HooverSelect = New_HooverSelect;
    notify("HooverSelect");
}

void ListModel::setUseSelectAll(bool New_UseSelectAll)
{
    m_UseSelectAll = New_UseSelectAll;
    notify("UseSelectAll");
}

int ListModel::RecordCount() const
{
    // A missing recordset, or one whose State is 0 (not open), counts as zero rows.
    return m_RecordSet && m_RecordSet->State() ? m_RecordSet->RecordCount() : 0;
}

void ListModel::setRecordCount(int)
{
    // The count is read-only and the argument is ignored. The call ends in raise: code 382 is
    // checked first under m_userMode, otherwise 387.
    if (m_userMode) raise(382, QStringLiteral("'Set' wird zur Laufzeit nicht unterstützt"));
    raise(387, QStringLiteral("'Set' nicht erlaubt"));
}

// --- persistence ---------------------------------------------------------------------------------------------

void ListModel::InitProperties()
{
    // These are the same defaults that ReadProperties uses as fallbacks and WriteProperties passes
    // as its third argument. Keep the three in step when adding a property.
    m_Font = m_ambientFont;
    m_ForeColor = syscolor::ButtonText;
    m_Enabled = true;
    m_BorderStyle = 0;
    m_RecordSet.reset();
    ++m_rsGeneration;
    m_RowHeight = 16;
    m_ShowHeader = true;
    m_Appearance = 1;
    m_BackColor = syscolor::ButtonFace;
    m_InitSQLWhere.clear();
    m_InitSQLOrder.clear();
    m_StretchIcons = false;
    m_IDField.clear();
    m_MultiSelect = false;
    m_UseDefaultSQLOrder = true;
    m_UseDefaultSQLWhere = true;
    m_SelectedColor = syscolor::Highlight;
    m_AllowColumnResize = true;
    m_AllowColumnReorder = true;
    m_SQLSelect.clear();
    m_AutoRedraw = true;
    m_HeaderGradientFrom = syscolor::ButtonFace;
    m_HeaderGradientTo = syscolor::DarkShadow3D;
    m_HeaderGradientDirection = 1;
    m_OLEDropMode = 0;
    m_OLEDragMode = 0;
    m_DragStyle = 0;
    m_NoInternalDrag = false;
    m_KeybSearchField.clear();
    m_BooleanImageEditable = true;
    m_AltIDField.clear();
    m_KeyboardSelect = false;
    m_HooverSelect = false;
    m_UseSelectAll = true;
    emit windowPropertiesChanged();
}

void ListModel::ReadProperties(const PropertySet& bag)
{
    // Each entry on its own: one that cannot be converted leaves its property as it was.
    auto read = [&](const char* name, const Variant& def, auto&& apply) {
        // An Error from reading or converting one entry is caught here, so the other entries are
        // still read.
        try {
            apply(bag.ReadProperty(QLatin1String(name), def));
        } catch (const Error&) {
        }
    };
    auto readInt = [&](const char* name, int def, int& field) {
        read(name, Variant(def), [&](const Variant& v) { field = v.toLong(); });
    };
    auto readBool = [&](const char* name, bool def, bool& field) {
        read(name, Variant(def), [&](const Variant& v) { field = v.toBool(); });
    };
    auto readText = [&](const char* name, QString& field) {
        read(name, Variant(QString()), [&](const Variant& v) { field = v.text(); });
    };

    readInt("ForeColor", syscolor::ButtonText, m_ForeColor);
    readBool("Enabled", true, m_Enabled);
    // The font is stored as QFont::toString text; if fromString fails, the current font is kept.
    read("Font", Variant(m_ambientFont.toString()), [&](const Variant& v) {
        QFont font;
        if (font.fromString(v.text())) m_Font = font;
    });
    readInt("BorderStyle", 0, m_BorderStyle);
    // The recordset is replaced only when the bag holds one; otherwise the current one and its
    // generation stay as they were.
    if (auto rs = bag.ReadObject(QStringLiteral("RecordSet"))) {
        m_RecordSet = rs;
        ++m_rsGeneration;
    }
    readInt("RowHeight", 16, m_RowHeight);
    readBool("ShowHeader", true, m_ShowHeader);
    readInt("Appearance", 1, m_Appearance);
    readInt("BackColor", syscolor::ButtonFace, m_BackColor);
    readText("InitSQLWhere", m_InitSQLWhere);
    readText("InitSQLOrder", m_InitSQLOrder);
    readBool("StretchIcons", false, m_StretchIcons);
    readText("IDField", m_IDField);
    readBool("MultiSelect", false, m_MultiSelect);
    readBool("UseDefaultSQLOrder", true, m_UseDefaultSQLOrder);
    readBool("UseDefaultSQLWhere", true, m_UseDefaultSQLWhere);
    readInt("SelectedColor", syscolor::Highlight, m_SelectedColor);
    readBool("AllowColumnResize", true, m_AllowColumnResize);
    readBool("AllowColumnReorder", true, m_AllowColumnReorder);
    readText("SQLSelect", m_SQLSelect);
    readBool("AutoRedraw", true, m_AutoRedraw);
    readInt("HeaderGradientFrom", syscolor::ButtonFace, m_HeaderGradientFrom);
    readInt("HeaderGradientTo", syscolor::DarkShadow3D, m_HeaderGradientTo);
    readInt("HeaderGradientDirection", 1, m_HeaderGradientDirection);
    readInt("OLEDropMode", 0, m_OLEDropMode);
    readInt("OLEDragMode", 0, m_OLEDragMode);
    readInt("DragStyle", 0, m_DragStyle);
    readBool("NoInternalDrag", false, m_NoInternalDrag);
    readText("KeybSearchField", m_KeybSearchField);
    readBool("BooleanImageEditable", true, m_BooleanImageEditable);
    readText("AltIDField", m_AltIDField);
    readBool("KeyboardSelect", false, m_KeyboardSelect);
    readBool("HooverSelect", false, m_HooverSelect);
    readBool("UseSelectAll", true, m_UseSelectAll);
    emit windowPropertiesChanged();
}

void ListModel::WriteProperties(PropertySet& bag) const
{
    // Wraps strings in Variant so the value and the default given to WriteProperty have the same
    // type.
    auto text = [](const QString& s) { return Variant(s); };
    bag.WriteProperty(QStringLiteral("ForeColor"), m_ForeColor, syscolor::ButtonText);
    bag.WriteProperty(QStringLiteral("Enabled"), m_Enabled, true);
    bag.WriteProperty(QStringLiteral("Font"), text(m_Font.toString()), text(m_ambientFont.toString()));
    bag.WriteProperty(QStringLiteral("BorderStyle"), m_BorderStyle, 0);
    // Outside user mode a null object is written in place of the recordset.
    bag.WriteObject(QStringLiteral("RecordSet"), m_userMode ? m_RecordSet : nullptr);
    bag.WriteProperty(QStringLiteral("RowHeight"), m_RowHeight, 16);
    bag.WriteProperty(QStringLiteral("ShowHeader"), m_ShowHeader, true);
    bag.WriteProperty(QStringLiteral("Appearance"), m_Appearance, 1);
    bag.WriteProperty(QStringLiteral("BackColor"), m_BackColor, syscolor::ButtonFace);
    bag.WriteProperty(QStringLiteral("InitSQLWhere"), text(m_InitSQLWhere), text(QString()));
    bag.WriteProperty(QStringLiteral("InitSQLOrder"), text(m_InitSQLOrder), text(QString()));
    bag.WriteProperty(QStringLiteral("StretchIcons"), m_StretchIcons, false);
    bag.WriteProperty(QStringLiteral("IDField"), text(m_IDField), text(QString()));
    bag.WriteProperty(QStringLiteral("MultiSelect"), m_MultiSelect, false);
    bag.WriteProperty(QStringLiteral("UseDefaultSQLOrder"), m_UseDefaultSQLOrder, true);
    bag.WriteProperty(QStringLiteral("UseDefaultSQLWhere"), m_UseDefaultSQLWhere, true);
    bag.WriteProperty(QStringLiteral("SelectedColor"), m_SelectedColor, syscolor::Highlight);
    bag.WriteProperty(QStringLiteral("AllowColumnResize"), m_AllowColumnResize, true);
    bag.WriteProperty(QStringLiteral("AllowColumnReorder"), m_AllowColumnReorder, true);
    bag.WriteProperty(QStringLiteral("SQLSelect"), text(m_SQLSelect), text(QString()));
    bag.WriteProperty(QStringLiteral("AutoRedraw"), m_AutoRedraw, true);
    bag.WriteProperty(QStringLiteral("HeaderGradientFrom"), m_HeaderGradientFrom, syscolor::ButtonFace);
    bag.WriteProperty(QStringLiteral("HeaderGradientTo"), m_HeaderGradientTo, syscolor::DarkShadow3D);
    bag.WriteProperty(QStringLiteral("HeaderGradientDirection"), m_HeaderGradientDirection, 1);
    bag.WriteProperty(QStringLiteral("OLEDropMode"), m_OLEDropMode, 0);
    bag.WriteProperty(QStringLiteral("OLEDragMode"), m_OLEDragMode, 0);
    bag.WriteProperty(QStringLiteral("DragStyle"), m_DragStyle, 0);
    bag.WriteProperty(QStringLiteral("NoInternalDrag"), m_NoInternalDrag, false);
    bag.WriteProperty(QStringLiteral("KeybSearchField"), text(m_KeybSearchField), text(QString()));
    bag.WriteProperty(QStringLiteral("BooleanImageEditable"), m_BooleanImageEditable, true);
    bag.WriteProperty(QStringLiteral("AltIDField"), text(m_AltIDField), text(QString()));
    bag.WriteProperty(QStringLiteral("KeyboardSelect"), m_KeyboardSelect, false);
    bag.WriteProperty(QStringLiteral("HooverSelect"), m_HooverSelect, false);
    bag.WriteProperty(QStringLiteral("UseSelectAll"), m_UseSelectAll, true);
}

// --- loading and queries ---------------------------------------------------------------------------------------

int ListModel::activeWhereColumns() const
{
    // Counts the columns that are active and have a non-blank filter clause; BuildSQLWhere uses
    // this count to pick between the column filters and InitSQLWhere.
    int n = 0;
    for (const auto& c : Columns)
        if (c->SortActive && !c->SQLWhere.trimmed().isEmpty()) ++n;
    return n;
}

int ListModel::activeOrderColumns() const
{
    int n = 0;
    for (const auto& c : Columns)
        if (c->SortActive && !c->SQLOrder.trimmed().isEmpty()) ++n;
    return n;
}

// Has a side effect: it sets m_UseDefaultSQLWhere to match the clause it returns. The leading
// space lets the result be appended straight onto m_SQLSelect. Active filters "x>1" and "y<2" give
// " WHERE x>1 AND y<2"; with none, the result is " WHERE " plus InitSQLWhere, or empty when that
// is empty.
QString ListModel::BuildSQLWhere()
{
    if (activeWhereColumns() == 0) {
        m_UseDefaultSQLWhere = true;
        return m_InitSQLWhere.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_InitSQLWhere;
    }
    m_UseDefaultSQLWhere = false;
    QString clause;
    for (const auto& c : Columns) {
        if (!c->SortActive || c->SQLWhere.trimmed().isEmpty()) continue;
        clause += (clause.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + c->SQLWhere;
    }
    return clause;
}

// Also updates m_UseDefaultSQLOrder. One active column gives its whole order text with the
// direction applied. With several, each gives only its first term: "Name @, ID" ascending plus
// "Date @" descending gives " ORDER BY Name, Date DESC". Alone, the first gives " ORDER BY Name ,
// ID".
QString ListModel::BuildSQLOrder()
{
    const int m = activeOrderColumns();
    if (m == 0) {
        m_UseDefaultSQLOrder = true;
        return m_InitSQLOrder.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + m_InitSQLOrder;
    }
    m_UseDefaultSQLOrder = false;
    QString clause;
    for (const auto& c : Columns) {
        if (!c->SortActive || c->SQLOrder.trimmed().isEmpty()) continue;
        const QString order = applySortDirection(c->SQLOrder, c->ColumnSortAsc);
        if (m == 1) return QStringLiteral(" ORDER BY ") + order;
        clause += (clause.isEmpty() ? QStringLiteral(" ORDER BY ") : QStringLiteral(", ")) + firstOrderTerm(order);
    }
    return clause;
}

void ListModel::clearVisibleIDs()
{
    // The drawn IDs are set to 0 before the new recordset loads, so drawnIndexOf no longer matches
    // keys from the rows just drawn.
    for (Variant& id : m_RowIDs) id = Variant(0);
}

void ListModel::reload()
{
    const BusyPointer busy;
    clearVisibleIDs();
    // The clauses are built before the old recordset is released; both builders also reset the
    // UseDefault flags as a side effect.
    const QString sql = m_SQLSelect + BuildSQLWhere() + BuildSQLOrder();
    // Releasing the old recordset first means the old and new results are not both held while the
    // query runs.
    m_RecordSet.reset();
    m_RecordSet = OpenRecordsetAndOr(sql, QString());
    ++m_rsGeneration;
}

void ListModel::ChangeRecordset()
{
    // In design mode (m_userMode false) nothing is queried.
    if (m_userMode) reload();
}

void ListModel::Requery()
{
    if (m_RecordSet) {
        // Runs the recordset's own source text again, which already contains the WHERE/ORDER built
        // at the last reload; column changes made since then are not applied. It redraws even when
        // there is no recordset.
        const QString source = m_RecordSet->Source();
        const BusyPointer busy;
        m_RecordSet = OpenRecordsetAndOr(source, QString());
        ++m_rsGeneration;
    }
    RedrawIfAllowed();
}

// Flips the column's direction on each call, so a column whose ColumnSortAsc was reset to false
// sorts ascending the next time it is activated. Without Add, every other column is switched off
// and reset to false. A column with no order and no filter text is ignored, and an Error from Item
// (an unknown ColID) is swallowed. Nothing is reloaded here; the caller runs ChangeRecordset.
void ListModel::ActivateSQLofColumn(int ColID, bool Add)
{
    if (ColID == 0) return;
    try {
        const auto column = Columns.Item(ColID);
        if (column->SQLOrder.trimmed().isEmpty() && column->SQLWhere.trimmed().isEmpty()) return;
        column->SortActive = true;
        column->ColumnSortAsc = !column->ColumnSortAsc;
        if (!Add)
            for (const auto& other : Columns)
                if (other->Index != ColID) {
                    other->SortActive = false;
                    other->ColumnSortAsc = false;
                }
    } catch (const Error&) {
    }
}

void ListModel::DeactivateSQLofColumn(int ColID)
{
    // ColID 0 is ignored and only the first column with this Index is changed; nothing is
    // reloaded.
    if (ColID == 0) return;
    for (const auto& c : Columns)
        if (c->Index == ColID) {
            c->SortActive = false;
            c->ColumnSortAsc = false;
            return;
        }
}

void ListModel::clearSortActive()
{
    for (const auto& c : Columns) c->SortActive = false;
}

void ListModel::DeactivateSQLofAllColumns()
{
    // With no active column, the reload falls back to InitSQLWhere/InitSQLOrder and sets both
    // UseDefault flags to true.
    clearSortActive();
    ChangeRecordset();
    DrawList();
}

void ListModel::Reset()
{
    // Moves the cursor to ID 0 and row 1 and scrolls to the top before the reload. In design mode
    // the reload is skipped and only the draw runs.
    m_CursorID = Variant(0);
    m_CursorRow = 1;
    m_CursorAltID = Variant(0);
    m_cScroll.setValue(cScrollBars::Vertical, 0);
    m_cScroll.setValue(cScrollBars::Horizontal, 0);
    clearSortActive();
    ChangeRecordset();
    DrawList();
}

void ListModel::DetachRecordset()
{
    // Close acts on the shared object, so any other holder of the same pointer also sees a closed
    // recordset.
    if (!m_RecordSet) return;
    m_RecordSet->Close();
    m_RecordSet.reset();
    ++m_rsGeneration;
}

void ListModel::SQLExecute(const QString& SQLString)
{
    Recordset rs = OpenRecordset(SQLString); // released at once; failures are silent
}

// --- rows, cursor, visibility, fields ---------------------------------------------------------------------------

int ListModel::drawnIndexOf(const Variant& ID) const
{
    // A linear scan over the drawn slots, which include the slot for the row above the first drawn
    // row and any unfilled slots holding empty Variants; it returns -1 when there is no match.
    for (size_t i = 0; i < m_RowIDs.size(); ++i)
        if (variantsEqual(m_RowIDs[i], ID)) return static_cast<int>(i);
    return -1;
}

// Returns a 0-based recordset row, or -1. The index is rebuilt whenever the recordset pointer,
// generation, row count or field index changes. try_emplace keeps the first row for a duplicate
// key, so with key 7 at rows 3 and 9 a lookup of 7 gives 3, as Find would. Null or empty keys are
// skipped.
int ListModel::findRow(const QString& field, const Variant& value)
{
    // The recordset's Find compares in memory; the value is only ever data, never SQL.
    if (!m_RecordSet || !m_RecordSet->State() || value.isNull()) return -1;
    // Repeated lookups of whole-number keys go through an index of the key column, built on the second
    // lookup in the same rows; it answers what Find would (the first row whose key equals the number).
    const bool numeric = value.type() == Variant::Type::Long || value.type() == Variant::Type::Double;
    if (numeric && field.compare(m_IDField, Qt::CaseInsensitive) == 0) {
        IdIndex& ix = m_idIndex;
        const int f = m_RecordSet->fieldIndex(field);
        const int count = m_RecordSet->RecordCount();
        if (ix.recordset != m_RecordSet.get() || ix.generation != m_rsGeneration || ix.count != count || ix.field != f) {
            ix = IdIndex();
            ix.recordset = m_RecordSet.get();
            ix.generation = m_rsGeneration;
            ix.count = count;
            ix.field = f;
        }
        // The first lookup in a fresh index only counts; the full scan is paid for only on the
        // second lookup.
        if (!ix.built && f >= 0 && ++ix.lookups >= 2) {
            ix.built = true;
            ix.usable = true;
            ix.rows.reserve(count);
            for (int row = 0; row < count && ix.usable; ++row) {
                const Variant& v = m_RecordSet->valueAt(row, f);
                if (v.type() == Variant::Type::Long || v.type() == Variant::Type::Double) ix.rows.try_emplace(v.toDouble(), row);
                else if (!v.isNull() && !v.isEmpty()) ix.usable = false; // a text key: Find decides
            }
            if (!ix.usable) ix.rows.clear();
        }
        // An index disabled by a text key, or never built because the field is unknown, leaves the
        // lookup to Find below.
        if (ix.built && ix.usable) {
            const auto it = ix.rows.find(value.toDouble());
            return it == ix.rows.end() ? -1 : it->second;
        }
    }
    try {
        m_RecordSet->Find(field + QLatin1Char('=') + value.text(), 0, Recordset::SearchForward, 1);
        if (m_RecordSet->Eof()) return -1;
        // AbsolutePosition is 1-based, so 1 is subtracted to match the 0-based rows returned by
        // the index path.
        return m_RecordSet->AbsolutePosition() - 1;
    } catch (const Error&) {
        return -1;
    }
}

Variant ListModel::fieldAt(int row, const QString& field) const
{
    // Gives an empty Variant for a missing or closed recordset, a row out of range (including the
    // -1 from a failed findRow) or an unknown field, so callers can chain findRow into fieldAt
    // without checks.
    if (!m_RecordSet || !m_RecordSet->State() || row < 0 || row >= m_RecordSet->RecordCount()) return Variant();
    const int f = m_RecordSet->fieldIndex(field);
    return f < 0 ? Variant() : m_RecordSet->valueAt(row, f);
}

// Returns a 1-based position or -1. A match in the drawn slots returns the cached position. A
// match on an unfilled slot (position 0, for example ID 0 after clearVisibleIDs) moves the cursor
// to the last row and returns the row count, or 0 when empty. A lookup by findRow also updates
// m_CursorAltID.
int ListModel::GetRowPos(const Variant& ID)
{
    if (!m_RecordSet || m_IDField.isEmpty()) return -1;
    const int i = drawnIndexOf(ID);
    if (i >= 0) {
        if (m_RowPos[static_cast<size_t>(i)] != 0) return m_RowPos[static_cast<size_t>(i)];
        // An empty entry: the cursor goes to the last row, as the key End takes it.
        const int count = RecordCount();
        if (count > 0) {
            m_CursorRow = count;
            m_CursorAltID = m_AltIDField.isEmpty() ? Variant(0) : fieldAt(count - 1, m_AltIDField);
            m_CursorID = fieldAt(count - 1, m_IDField);
        } else {
            m_CursorID = Variant(0);
        }
        return count;
    }
    const int row = findRow(m_IDField, ID);
    if (row < 0) {
        m_CursorAltID = Variant(0);
        return -1;
    }
    m_CursorAltID = m_AltIDField.isEmpty() ? Variant(0) : fieldAt(row, m_AltIDField);
    return row + 1;
}

// Like GetRowPos but with no cursor side effects; a match on an unfilled drawn slot returns its
// position 0.
int ListModel::GetRowFromID(const Variant& ID)
{
    if (!m_RecordSet || m_IDField.isEmpty()) return -1;
    const int i = drawnIndexOf(ID);
    if (i >= 0) return m_RowPos[static_cast<size_t>(i)];
    const int row = findRow(m_IDField, ID);
    return row < 0 ? -1 : row + 1;
}

// Pos is 1-based. The drawn slots are searched first, then the recordset; every miss gives 0.
int ListModel::GetIDFromPos(int Pos)
{
    if (!m_RecordSet || m_IDField.isEmpty()) return 0;
    for (size_t i = 0; i < m_RowPos.size(); ++i)
        if (m_RowPos[i] == Pos) return toLongOrZero(m_RowIDs[i]);
    return toLongOrZero(fieldAt(Pos - 1, m_IDField)); // a position outside the rows gives no row
}

int ListModel::GetRowAltID(const Variant& ID)
{
    if (!m_RecordSet || m_IDField.isEmpty() || m_AltIDField.isEmpty()) return 0;
    const int i = drawnIndexOf(ID);
    if (i >= 0) return toLongOrZero(m_RowAltIDs[static_cast<size_t>(i)]);
    // A failed findRow gives -1, which fieldAt turns into an empty Variant and so 0.
    return toLongOrZero(fieldAt(findRow(m_IDField, ID), m_AltIDField));
}

int ListModel::GetIDFromAltID(const Variant& AltID)
{
    if (!m_RecordSet || m_IDField.isEmpty() || m_AltIDField.isEmpty()) return 0;
    for (size_t i = 0; i < m_RowAltIDs.size(); ++i)
        if (variantsEqual(m_RowAltIDs[i], AltID)) return toLongOrZero(m_RowIDs[i]);
    // This lookup is on the alternate field, so findRow never uses its key index here and always
    // goes through Find.
    return toLongOrZero(fieldAt(findRow(m_AltIDField, AltID), m_IDField));
}

void ListModel::setCursorRow(int vCursorRow)
{
    // The row is stored even when it is out of range; the cursor ID changes only for a position
    // from 1 to the count and an existing key field.
    m_CursorRow = vCursorRow;
    if (m_RecordSet && vCursorRow >= 1 && vCursorRow <= RecordCount() && m_RecordSet->fieldIndex(m_IDField) >= 0)
        m_CursorID = fieldAt(vCursorRow - 1, m_IDField);
    RedrawIfAllowed();
}

void ListModel::setCursorID(const Variant& vCursorID)
{
    m_CursorID = vCursorID;
    // GetRowPos can itself overwrite m_CursorID (moving the cursor to the last row when the ID
    // matches an unfilled slot), replacing the value set just above.
    m_CursorRow = GetRowPos(vCursorID);
    RedrawIfAllowed();
}

// t is a 0-based row. k is the index in m_RowPos of the last row counted as fully visible.
// Example: height 200, inset 2, no horizontal bar, header 20, row height 16 gives b = 178, floor
// 11 and k = 9. A row below the view sets the scroll value to (t-(k+1))*rowHeight, so t = 30 gives
// 320. Each value is computed in 64 bits and clamped to the vertical maximum.
void ListModel::scrollIntoView(int t, bool lastRowRule)
{
    const int rowHeight = m_RowHeight;
    const int s = m_HScrollNeeded ? m_scrollBarSize : 0;
    const double b = double(m_viewHeight) - m_BorderInset - s - GetHeaderHeight();
    const int k = static_cast<int>(std::floor(b / rowHeight)) - 2;
    // Nothing moves before the first layout, or when the view is too short for k to index the
    // drawn slots.
    if (m_RowPos.empty() || k < 0 || k >= static_cast<int>(m_RowPos.size())) return;
    const int first = m_RowPos[0];
    const int last = m_RowPos[static_cast<size_t>(k)];
    const int max = m_cScroll.Max(cScrollBars::Vertical);
    if (lastRowRule && t == RecordCount() - 1) {
        m_cScroll.setValue(cScrollBars::Vertical, max);
    } else if (first <= t && t <= last) {
        // in view
    } else if (t >= first) { // below the view: the row becomes the last fully visible one
        const long long v = static_cast<long long>(t - (k + 1)) * rowHeight;
        m_cScroll.setValue(cScrollBars::Vertical, static_cast<int>(std::min<long long>(v, max)));
    } else { // above the view: the row becomes the first drawn one
        const long long v = static_cast<long long>(t) * rowHeight;
        m_cScroll.setValue(cScrollBars::Vertical, static_cast<int>(std::min<long long>(v, max)));
    }
}

void ListModel::EnsureVisible(const Variant& ID)
{
    // With m_Drawing set, the scrollbar Change/Scroll handlers do not redraw on each setValue;
    // only the DrawList below paints.
    m_Drawing = true;
    if (m_RecordSet && !m_IDField.isEmpty()) {
        int pos = -1;
        const int i = drawnIndexOf(ID);
        if (i >= 0) {
            pos = m_RowPos[static_cast<size_t>(i)];
        } else {
            const int row = findRow(m_IDField, ID);
            if (row >= 0) pos = row + 1;
        }
        // pos is 1-based, so pos - 1 gives scrollIntoView its 0-based row; lastRowRule scrolls
        // fully to the bottom for the last row.
        if (i >= 0 || pos > 0) scrollIntoView(pos - 1, true);
    }
    DrawList();
    m_Drawing = false;
}

void ListModel::EnsureVisibleRow(int& Row)
{
    m_Drawing = true;
    // Row is both input and output: it is clamped to count-1, and a negative result becomes 1.
    // With an empty recordset, Row becomes -1 and then 1.
    if (Row > RecordCount() - 1) Row = RecordCount() - 1;
    if (Row < 0) Row = 1;
    scrollIntoView(Row, false);
    DrawList();
    m_Drawing = false;
}

bool ListModel::IsIDSelected(const Variant& ID) const
{
    // Item can return no entry, and an entry can exist with Selected false; both count as not
    // selected.
    const auto row = SelectedRows.Item(ID);
    return row && row->Selected;
}

QString ListModel::GetSelectedIDs(const QString& vDelimiter) const
{
    cStringBuilder builder;
    bool first = true;
    try {
        for (const auto& row : SelectedRows) {
            if (!row->Selected) continue;
            // The first ID starts the text and each later one is prefixed by the delimiter, giving
            // for example "1,5,9". An Error during the walk returns an empty string rather than a
            // partial list.
            if (first) builder.setTheString(row->ID.text());
            else builder.Append(vDelimiter + row->ID.text());
            first = false;
        }
    } catch (const Error&) {
        return QString();
    }
    return builder.ToString();
}

// Runs its own query on m_SQLSelect filtered by the key, apart from m_RecordSet and ignoring the
// current column filters. An ID that idAsSqlNumber refuses, no row, or any Error gives an
// empty-string Variant.
Variant ListModel::GetFieldValue(const Variant& vID, const QString& vField)
{
    QString id;
    if (!idAsSqlNumber(vID, id)) return Variant(QString());
    try {
        const auto rs = OpenRecordsetAndOr(m_SQLSelect + QStringLiteral(" WHERE ") + m_IDField + QLatin1Char('=') + id,
                                           QString());
        if (!rs || rs->State() == 0 || rs->RecordCount() == 0) return Variant(QString());
        return rs->valueAt(0, rs->Fields(vField).index());
    } catch (const Error&) {
        return Variant(QString());
    }
}

void ListModel::SetFieldValue(const Variant& vID, const QString& vField, const Variant& vValue)
{
    const int row = findRow(m_IDField, vID);
    if (row < 0) return;
    Variant old;
    bool written = false;
    try {
        // SetAbsolutePosition is 1-based, so the 0-based row from findRow is shifted by one.
        m_RecordSet->SetAbsolutePosition(row + 1);
        Field field = m_RecordSet->Fields(vField);
        old = field.Value();
        field = vValue;
        m_RecordSet->Update();
        ++m_rsGeneration;
        written = true;
    } catch (const Error&) {
        // If the write fails, the pending edit is cancelled; an Error from the cancel is ignored
        // too.
        try {
            m_RecordSet->CancelUpdate();
        } catch (const Error&) {
        }
    }
    // The list is redrawn whether or not the write succeeded.
    DrawList();
    // Only a value that reached the database counts as changed.
    if (written && !old.isNull() && !vValue.isNull() && !variantsEqual(vValue, old))
        emit ValueChanged(vID, vField, vValue);
}

void ListModel::LayoutScrollBars()
{
    if (m_userMode) {
        // The inset changes only for BorderStyle 1: 4 with Appearance 1, otherwise 2. Other styles
        // keep the previous inset.
        if (m_BorderStyle == 1) m_BorderInset = m_Appearance == 1 ? 4 : 2;
        // The horizontal bar stays hidden in both modes; m_HScrollNeeded still adds the bar height
        // to the content in setScrollRanges and to the layout in scrollIntoView.
        m_cScroll.setVisible(cScrollBars::Horizontal, false);
        m_cScroll.setVisible(cScrollBars::Vertical, m_VScrollNeeded);
    } else {
        m_cScroll.setVisible(cScrollBars::Horizontal, false);
        m_cScroll.setVisible(cScrollBars::Vertical, false);
    }
}

// The positions are 1-based and inclusive; 0 means "not given" and is replaced by the other end.
// Both being 0 only clears the selection, which is cleared on every path. From 5 and To 3 select
// rows 3 to 5. A low end of -1 stands for the row above the first drawn one: it starts the
// selection at row 1 and moves the cursor. The normalized values are written back to the caller.
void ListModel::SelectRange(int& FromPos, int& ToPos)
{
    const BusyPointer busy;
    SelectedRows.Clear();
    if (m_IDField.isEmpty() || !m_RecordSet || !m_RecordSet->State() || (FromPos == 0 && ToPos == 0)) return;
    if (FromPos == 0) FromPos = ToPos;
    if (ToPos == 0) ToPos = FromPos;
    int low = std::min(FromPos, ToPos);
    const int high = std::max(FromPos, ToPos);
    if (low == -1) { // above the first drawn row
        low = 1;
        if (!m_RowIDs.empty()) m_CursorID = m_RowIDs[0];
        m_CursorRow = 1;
    }
    const int idField = m_RecordSet->fieldIndex(m_IDField);
    const int altField = m_AltIDField.isEmpty() ? -1 : m_RecordSet->fieldIndex(m_AltIDField);
    if (idField < 0) return;
    const int count = m_RecordSet->RecordCount();
    // The loop stops at the recordset end, so a high end past the last row selects up to the last
    // row.
    for (int row = std::max(low, 1) - 1; row < count && row + 1 <= high; ++row)
        SelectedRows.Add(m_RecordSet->valueAt(row, idField), true,
                         altField >= 0 ? m_RecordSet->valueAt(row, altField) : Variant());
}

// --- layout helpers ----------------------------------------------------------------------------------------------

int ListModel::GetTotalColumnWidth() const
{
    // The sum is kept in 64 bits so that overflow can be detected and raised instead of wrapping;
    // layoutRows catches the Error and uses a width of 0.
    long long total = 0;
    for (const auto& c : Columns)
        if (c->Visible) total += c->ColumnWidth;
    if (total > std::numeric_limits<int>::max() || total < std::numeric_limits<int>::min())
        raise(err::Overflow, QStringLiteral("Überlauf"));
    return static_cast<int>(total);
}

QString ListModel::FormatDuration(float Seconds)
{
    // Zero shows as "--:--". Rounding is half to even, so 2.5 s becomes 2. Whole days are dropped:
    // 90000 s shows as "1:00'00''". 3725 s gives "1:02'05'', and 125 s gives "02'05''" without
    // hours.
    if (Seconds == 0) return QStringLiteral("--:--");
    const long long whole = static_cast<long long>(roundHalfEven(Seconds));
    const long long ofDay = ((whole % 86400) + 86400) % 86400;
    const int h = static_cast<int>(ofDay / 3600), m = static_cast<int>(ofDay / 60 % 60), s = static_cast<int>(ofDay % 60);
    const QString minSec = QStringLiteral("%1'%2''").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return Seconds < 3600 ? minSec : QString::number(h) + QLatin1Char(':') + minSec;
}

// Walks the visible columns in display order from minus the horizontal scroll value. With scroll
// 50 and widths 100 and 80, X = 120 falls in the second column ([50,130]) and ColumnX = 69. A
// shared edge belongs to the left column, and 0 means no column.
int ListModel::GetColumnIndexFromX(double X, int& ColumnX) const
{
    double left = -m_cScroll.Value(cScrollBars::Horizontal);
    const int n = Columns.Count();
    for (int order = 1; order <= n; ++order) {
        const auto c = Columns.byOrder(order);
        if (!c || !c->Visible) continue;
        if (left <= X && X <= left + c->ColumnWidth) {
            ColumnX = static_cast<int>(roundHalfEven(X - left - 1));
            return c->Index;
        }
        left += c->ColumnWidth;
    }
    return 0;
}

// --- painting ------------------------------------------------------------------------------------------------------

void ListModel::RedrawIfAllowed()
{
    // Setters call this, so in design mode or with AutoRedraw off their changes wait for an
    // explicit DrawList.
    if (m_userMode && m_AutoRedraw) DrawList();
}

// Must run after layoutRows has set m_ContentHeight; it adds the horizontal bar height to that
// value when that bar is needed. Example with bar size 17: view 300x200, inset 2, header 20, total
// width 400, content 500. Then bw is 298 and bh 178, e is 417, the horizontal maximum is 119 and
// the large step 281. The content grows to 517, so the vertical maximum is 339.
void ListModel::setScrollRanges(int totalWidth)
{
    const double w = m_viewWidth, h = m_viewHeight;
    const double bw = w - m_BorderInset;
    const double bh = h - m_BorderInset - GetHeaderHeight();
    const int sv = m_scrollBarSize, sh = m_scrollBarSize;
    // Rounds half to even and clamps to the int range before converting, so a huge view or content
    // size cannot overflow the cast.
    auto clng = [](double v) {
        return static_cast<int>(std::clamp(roundHalfEven(v), double(std::numeric_limits<int>::min()),
                                           double(std::numeric_limits<int>::max())));
    };
    const double e = bh < m_ContentHeight ? double(totalWidth) + sv : double(totalWidth);
    if (bw < e) {
        m_cScroll.setMax(cScrollBars::Horizontal, clng(e - bw));
        m_cScroll.setLargeChange(cScrollBars::Horizontal, AtLeastOne(clng(bw - sv)));
        m_cScroll.setSmallChange(cScrollBars::Horizontal, m_RowHeight);
        m_HScrollNeeded = true;
    } else {
        m_cScroll.setValue(cScrollBars::Horizontal, 0);
        m_HScrollNeeded = false;
    }
    if (m_HScrollNeeded) m_ContentHeight += sh;
    if (bh < m_ContentHeight) {
        const int m = clng(m_ContentHeight - bh);
        m_cScroll.setMax(cScrollBars::Vertical, m);
        // When the vertical range is no more than one bar height, the horizontal maximum is
        // extended by that height.
        if (m <= sh) m_cScroll.setMax(cScrollBars::Horizontal, m_cScroll.Max(cScrollBars::Horizontal) + sh);
        m_cScroll.setLargeChange(cScrollBars::Vertical, AtLeastOne(clng(bh - sh)));
        m_cScroll.setSmallChange(cScrollBars::Vertical, m_RowHeight);
        m_VScrollNeeded = true;
    } else {
        m_cScroll.setValue(cScrollBars::Vertical, 0);
        m_VScrollNeeded = false;
    }
}

// Called only from DrawList after the recordset has been checked as open, so m_RecordSet is not
// null here. The slot arrays are reassigned on each layout, so unfilled slots hold empty Variants
// and position 0.
void ListModel::layoutRows()
{
    int totalWidth = 0;
    try {
        totalWidth = GetTotalColumnWidth();
    } catch (const Error&) {
    }
    const int count = RecordCount();
    // Integer division gives the 0-based top row: a scroll value of 320 with 16-pixel rows gives
    // 20.
    m_TopRow = m_cScroll.Value(cScrollBars::Vertical) / m_RowHeight;
    const int headerH = GetHeaderHeight();
    ShowRows = static_cast<int>(std::floor(double(m_viewHeight - headerH) / m_RowHeight));
    if (ShowRows < 0) ShowRows = 0;
    // Slots 0 to ShowRows hold drawn rows (one extra for a partly visible last row), and slot
    // ShowRows+1 holds the row just above the first drawn row.
    const size_t entries = static_cast<size_t>(ShowRows) + 2;
    m_RowIDs.assign(entries, Variant());
    m_RowPos.assign(entries, 0);
    m_RowAltIDs.assign(entries, Variant());
    // One spare row height, less a pixel, is added: 100 rows of 16 pixels give 1615.
    m_ContentHeight = double(count + 1) * m_RowHeight - 1;
    m_PaintHV = m_cScroll.Value(cScrollBars::Horizontal);
    m_PaintTotalWidth = totalWidth;

    const int idField = m_RecordSet->fieldIndex(m_IDField);
    const int altField = m_AltIDField.isEmpty() ? -1 : m_RecordSet->fieldIndex(m_AltIDField);
    auto idAt = [&](int row) { return idField >= 0 ? m_RecordSet->valueAt(row, idField) : Variant(); };
    auto altAt = [&](int row) { return altField >= 0 ? m_RecordSet->valueAt(row, altField) : Variant(); };

    // Position: the first drawn row, and the row just above it.
    if (m_TopRow >= count) {
        m_FirstRow = 0;
        m_cScroll.setValue(cScrollBars::Vertical, 0);
    } else {
        m_FirstRow = m_TopRow;
        if (m_FirstRow > 0) {
            const size_t above = static_cast<size_t>(ShowRows) + 1;
            m_RowIDs[above] = idAt(m_FirstRow - 1);
            m_RowPos[above] = m_FirstRow;
            if (!m_AltIDField.isEmpty()) m_RowAltIDs[above] = altAt(m_FirstRow - 1);
        }
    }

    setScrollRanges(totalWidth);
    LayoutScrollBars();

    // With no rows the cursor gets ID 0 and row -1.
    if (count == 0) {
        m_CursorID = Variant(0);
        m_CursorRow = -1;
    }

    m_DrawnRows = 0;
    for (int sr = 0; sr <= ShowRows && m_FirstRow + sr < count; ++sr) {
        const int row = m_FirstRow + sr;
        m_RowIDs[static_cast<size_t>(sr)] = idAt(row);
        m_RowPos[static_cast<size_t>(sr)] = row + 1;
        if (!m_AltIDField.isEmpty()) m_RowAltIDs[static_cast<size_t>(sr)] = altAt(row);
        ++m_DrawnRows;
    }
}

void ListModel::DrawList()
{
    // Counted on every call, including those that return early.
    ++m_paintCount;
    m_Drawing = true;
    // Without a key field or a row height nothing is laid out; m_Drawing is set false again on
    // every return so the scroll handlers work after this.
    if (m_IDField.isEmpty() || m_RowHeight == 0) {
        m_Drawing = false;
        return;
    }
    if (!m_RecordSet || m_RecordSet->State() == 0) {
        m_cScroll.setVisible(cScrollBars::Vertical, false);
        m_cScroll.setVisible(cScrollBars::Horizontal, false);
        if (m_painter) m_painter->clearList(*this);
        m_Drawing = false;
        return;
    }
    if (!m_userMode) {
        m_cScroll.setVisible(cScrollBars::Vertical, false);
        m_cScroll.setVisible(cScrollBars::Horizontal, false);
        m_Drawing = false;
        return;
    }
    // A failure ends the paint here: the list shows what was drawn, and the next paint starts afresh.
    try {
        layoutRows();
        if (m_painter) m_painter->paintList(*this);
    } catch (const Error&) {
    }
    m_Drawing = false;
}

void ListModel::onScrollChange(int)
{
    // Starting the running single-shot timer again pushes it back, so a burst of changes gives one
    // draw.
    if (!m_Drawing) m_tmrDraw.start();
}

void ListModel::onScrollScroll(int)
{
    // Scroll signals redraw at once instead of waiting for the timer.
    if (!m_Drawing) DrawList();
}

void ListModel::tmrDraw_Timer()
{
    m_tmrDraw.stop();
    DrawList();
}

// --- keyboard search ----------------------------------------------------------------------------------------------

void ListModel::handleKeyPress(int& KeyAscii)
{
    // Keys below 32 skip the search but are still passed on through KeyPress.
    if (KeyAscii >= 32 && !m_KeybSearchField.trimmed().isEmpty()) {
        m_KeyboardSearch += QChar(static_cast<char16_t>(KeyAscii));
        m_tmrSearchReset.stop();
        // m_Searching stops a nested call during the search (EnsureVisible draws) from starting a
        // second search.
        if (!m_Searching) {
            m_Searching = true;
            // The typed text is compared in memory: a quote or a "%" is just a character.
            // A row that begins with the longer text also begins with the shorter one, so the search goes
            // on from the row the shorter text found (in the same rows).
            if (m_KeyboardSearch.size() == 1 || m_searchGeneration != m_rsGeneration) m_searchFrom = 0;
            m_searchGeneration = m_rsGeneration;
            const int row = m_RecordSet && !m_IDField.isEmpty() && m_searchFrom >= 0
                                ? FindRowStartingWith(*m_RecordSet, m_KeybSearchField.trimmed(), m_KeyboardSearch,
                                                      m_searchFrom)
                                : -1;
            m_searchFrom = row;
            if (row >= 0 && m_RecordSet->fieldIndex(m_IDField) >= 0) {
                m_CursorID = fieldAt(row, m_IDField);
                m_CursorRow = GetRowPos(m_CursorID);
                // With KeyboardSelect, the selection is replaced by the single found row, using
                // the alternate ID that GetRowPos just set.
                if (m_KeyboardSelect) {
                    SelectedRows.Clear();
                    SelectedRows.Add(m_CursorID, true, m_CursorAltID);
                }
                EnsureVisible(m_CursorID);
            }
            m_Searching = false;
            m_tmrSearchReset.start();
        }
    }
    emit KeyPress(KeyAscii);
}

void ListModel::tmr_SearchReset_Timer()
{
    // Clears the text and sets the start row back to 0, so a search that had missed (-1) can run
    // again.
    m_tmrSearchReset.stop();
    m_KeyboardSearch.clear();
    m_searchFrom = 0;
}

void ListModel::AddLog_(const QString& vstrLog) const
{
    // Appends to a file in the current directory; QFile closes it when it goes out of scope.
    QFile file(QDir::current().filePath(QStringLiteral("EXE_db_List_debug.txt")));
    if (!file.open(QIODevice::Append))
        raise(err::FileIo, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
    // Each line starts with m_name, ends with CRLF and is written in the local 8-bit encoding. A
    // failed open or a short write raises err::FileIo.
    const QByteArray line = (m_name + vstrLog + QStringLiteral("\r\n")).toLocal8Bit();
    if (file.write(line) != line.size()) raise(err::FileIo, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
}

} // namespace tbn
