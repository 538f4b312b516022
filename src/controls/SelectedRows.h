#pragma once

#include "KeyedCollection.h"
#include "platform/Variant.h"

#include <memory>

namespace tbn {

// One selected row of a list.
class cSelectedRow
{
public:
    bool Selected = false;
    Variant ID;    // the row's IDField value
    Variant AltID; // its AltIDField value; Empty when not given
};

// The selected rows of a list, each filed under the text of its ID (the row with ID 42 under "42"), at
// most one entry per ID, in the order of adding.
class cSelectedRows
{
public:
    using Row = std::shared_ptr<cSelectedRow>;

    // Adds the row; when its ID is already there (or has no text form) nothing changes and the result is
    // null.
    Row Add(const Variant& ID, bool Selected, const Variant& AltID = Variant());
    // The entry of the ID (a number is an ID, never a position); null when there is none.
    Row Item(const Variant& vntIndexKey) const;
    int Count() const { return m_rows.Count(); }
    // Removes the entry of the ID; an ID that is not there raises error 5.
    void Remove(const Variant& vntIndexKey);
    void Clear() { m_rows.clear(); }

    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

    // The key of an ID: its text form ("" when it has none, such as Null).
    static QString keyOf(const Variant& ID);

private:
    KeyedCollection<cSelectedRow> m_rows;
};

} // namespace tbn
