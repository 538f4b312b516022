#pragma once

#include "EqualIcons.h"
#include "KeyedCollection.h"
#include "Picture.h"

#include <QObject>
#include <QString>
#include <memory>

namespace tbn {

class dbColumn;
using ColumnCollection = KeyedCollection<dbColumn>;

// One column of a list: what it shows (Field, FieldFormat, icons, texts), where (ColumnOrder, ColumnWidth),
// and its part in the list's SQL (SQLWhere, SQLOrder, SortActive, ColumnSortAsc). A new column holds
// zero, empty text, false and no picture everywhere; dbColumns::Add gives it its working values.
class dbColumn : public QObject
{
    Q_OBJECT
public:
    QString Key; // unique among the list's columns
    int Index = 0; // the column's number in its list, reported by the mouse events as ColumnID

    QString APPrioEqual; // the EqualIcons entry up to which conditional icons outrank the age icon
    Picture APIcon;      // icon of the age rule
    double APHours = 0;  // age limit of the age rule
    QString APField;     // date field whose age the age rule measures
    bool UseAP = false;  // switches the age rule on
    int DividerDecimals = 0;
    int ColumnWidthDefault = 0;
    float NumericDivider = 0;
    QString CaptionPostfix;
    QString CaptionPrefix;
    bool IsPercent = false;
    double ProgressMax = 0;
    double ProgressMin = 0;
    bool BooleanImageEditable = false;
    int MaximumWidth = 0;
    int MinimumWidth = 0;
    // Working values of the painter, reset at the start of each paint.
    bool StrucMiddle = false;
    int X = 0; // left edge of the column's cells at the last paint
    bool HasStruc = false;
    bool ShowEndStruct = false;
    QString FieldValuePrevious;

    bool SortActive = false; // one switch for the column's filter and its sort
    bool NoResize = false;
    bool Fixed = false; // the user cannot resize the column
    bool Visible = false;
    bool ShowStructured = false;
    bool ColumnSortAsc = false; // direction of SQLOrder: true ascending
    int FieldFormat = 0;
    Picture ColumnIcon;
    QString SQLWhere; // condition while SortActive, without WHERE
    QString SQLOrder; // sort terms, "@" where the direction goes
    QString Field;
    Picture FieldIcon;
    int ColumnAlign = 0; // 0 left, 1 right, 2 centred
    QString ColumnText;
    int ColumnWidth = 0;

    // The conditional icons; made empty on first use.
    const std::shared_ptr<dbEqualIcons>& EqualIcons();
    void setEqualIcons(std::shared_ptr<dbEqualIcons> icons) { m_equalIcons = std::move(icons); }

    // The siblings whose display order moves with this column's; null when the column was not added
    // through a collection or the collection is gone.
    std::shared_ptr<ColumnCollection> Parent() const { return m_parent.lock(); }
    void setParentCollection(const std::shared_ptr<ColumnCollection>& parent) { m_parent = parent; }

    // Display position, 1 = leftmost. Setting a new value moves the siblings between the old and the new
    // place one step and raises ColumnReorder; setting the present value does nothing.
    int ColumnOrder() const { return m_columnOrder; }
    void setColumnOrder(int vNewOrder);
    // Stores the display position and does nothing else.
    void SetColumnOrder(int vNewOrder) { m_columnOrder = vNewOrder; }

signals:
    void ColumnReorder(const QString& Key);

private:
    void shiftSiblingOrder(ColumnCollection& siblings, int from, int to);

    int m_columnOrder = 0;
    std::shared_ptr<dbEqualIcons> m_equalIcons;
    std::weak_ptr<ColumnCollection> m_parent;
};

// The columns of a list, in the order of adding, each under its Key.
class dbColumns
{
public:
    using Column = std::shared_ptr<dbColumn>;

    dbColumns() : m_columns(std::make_shared<ColumnCollection>()) {}

    // Drops every column.
    void Clear() { m_columns = std::make_shared<ColumnCollection>(); }
    // Creates, files and returns a column with Index and ColumnOrder = the new count. A key that another
    // column has raises error 457 and adds nothing.
    Column Add(const QString& Key, const QString& HeaderText = QString(), const QString& DataField = QString(),
               int FieldFormat = 0, const QString& SQLOrder = QString(), const QString& SQLWhere = QString(),
               const Variant& Width = Variant(100), int Align = 0, const Picture& HeaderIcon = Picture(),
               const Picture& FieldIcon = Picture());
    // By 1-based position in the order of adding for a number, by Key for a text; errors 9 and 5.
    Column Item(const Variant& vntIndexKey) const { return m_columns->item(vntIndexKey); }
    int Count() const { return m_columns->Count(); }
    // Takes the column out; the others keep their Index and ColumnOrder.
    void Remove(const Variant& vntIndexKey) { m_columns->remove(vntIndexKey); }

    auto begin() const { return m_columns->begin(); }
    auto end() const { return m_columns->end(); }

    // The first column (in the order of adding) with that display position, or null.
    Column byOrder(int order) const;

private:
    std::shared_ptr<ColumnCollection> m_columns;
};

} // namespace tbn
