/*
 * Files selected rows in a keyed collection under keys made by keyOf, so Add, Item and Remove each
 * find a row by the same text it was filed under.
 */
#include "SelectedRows.h"

namespace tbn {

QString cSelectedRows::keyOf(const Variant& ID)
{
    try {
        // A conversion that raises Error yields the empty key instead of passing the error on.
        return ID.isNull() ? QString() : ID.toString();
    } catch (const Error&) {
        return QString();
    }
}

cSelectedRows::Row cSelectedRows::Add(const Variant& ID, bool Selected, const Variant& AltID)
{
    if (ID.isNull()) return nullptr;
    const QString key = keyOf(ID);
    // A duplicate ID leaves the first entry untouched.
    if (m_rows.containsKey(key)) return nullptr;
    auto row = std::make_shared<cSelectedRow>();
    row->Selected = Selected;
    row->ID = ID;
    row->AltID = AltID;
    m_rows.add(key, row);
    return row;
}

cSelectedRows::Row cSelectedRows::Item(const Variant& vntIndexKey) const
{
    if (vntIndexKey.isNull()) return nullptr;
    return m_rows.find(keyOf(vntIndexKey));
}

void cSelectedRows::Remove(const Variant& vntIndexKey)
{
    m_rows.removeKey(keyOf(vntIndexKey));
}

} // namespace tbn
