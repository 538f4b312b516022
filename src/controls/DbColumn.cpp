/*
 * Gives columns a conditional icon set made on first use, their working defaults on Add, and a
 * display order that keeps the siblings in step. setColumnOrder stores the new position and then
 * moves each sibling between the old and the new place one step through SetColumnOrder.
 * SetColumnOrder only stores, so the move sets off no further shifting and no signals.
 */
#include "DbColumn.h"

namespace tbn {

const std::shared_ptr<dbEqualIcons>& dbColumn::EqualIcons()
{
    // Made on first access, so a column that never uses conditional icons holds none.
    if (!m_equalIcons) m_equalIcons = std::make_shared<dbEqualIcons>();
    return m_equalIcons;
}

void dbColumn::shiftSiblingOrder(ColumnCollection& siblings, int from, int to)
{
    for (const auto& sibling : siblings) {
        // The moving column is skipped by its Key; only the first sibling found at from is moved.
        if (sibling->Key == Key) continue;
        if (sibling->ColumnOrder() == from) {
            sibling->SetColumnOrder(to);
            return;
        }
    }
}

void dbColumn::setColumnOrder(int vNewOrder)
{
    const int old = m_columnOrder;
    if (vNewOrder == old) return;
    m_columnOrder = vNewOrder;
    if (const auto siblings = Parent()) {
        const int n = siblings->Count();
        // Example: orders 1 to 4, and the column at 1 moves to 3: the sibling at 2 becomes 1, the
        // one at 3 becomes 2, and 4 stays. The ascending loop keeps a sibling that has just moved
        // from matching again.
        if (old <= vNewOrder) { // moving right: the siblings in between move one place left
            for (int i = 1; i <= n; ++i)
                if (old <= i && i <= vNewOrder) shiftSiblingOrder(*siblings, i, i - 1);
        } else { // moving left
            // Descending here, so a sibling just moved to i + 1 is not met again.
            for (int i = n; i >= 1; --i)
                if (vNewOrder <= i && i <= old) shiftSiblingOrder(*siblings, i, i + 1);
        }
    }
    emit ColumnReorder(Key);
}

dbColumns::Column dbColumns::Add(const QString& Key, const QString& HeaderText, const QString& DataField,
                                 int FieldFormat, const QString& SQLOrder, const QString& SQLWhere,
                                 const Variant& Width, int Align, const Picture& HeaderIcon, const Picture& FieldIcon)
{
    const int width = Width.toLong(); // before the column is filed, so a bad width adds nothing
    auto column = std::make_shared<dbColumn>();
    column->Key = Key;
    m_columns->add(Key, column);
    const int count = m_columns->Count();
    // The parent is set only afterwards, so no sibling moves here.
    column->setColumnOrder(count);
    column->Index = count;
    column->setParentCollection(m_columns);
    column->ColumnText = HeaderText;
    column->Field = DataField;
    column->FieldFormat = FieldFormat;
    column->ColumnWidth = width;
    column->ColumnWidthDefault = width;
    column->MinimumWidth = 0;
    column->MaximumWidth = 2000;
    column->ProgressMin = 0;
    column->ProgressMax = 100;
    column->IsPercent = true;
    column->ColumnAlign = Align;
    column->ShowStructured = false;
    column->Visible = true;
    column->SQLOrder = SQLOrder;
    column->SQLWhere = SQLWhere;
    column->ColumnSortAsc = false;
    column->NumericDivider = 1.0F;
    column->ColumnIcon = HeaderIcon;
    column->FieldIcon = FieldIcon;
    return column;
}

dbColumns::Column dbColumns::byOrder(int order) const
{
    for (const auto& column : *m_columns)
        if (column->ColumnOrder() == order) return column;
    return nullptr;
}

} // namespace tbn
