#pragma once

#include "KeyedCollection.h"
#include "Picture.h"
#include "platform/Variant.h"

#include <QString>
#include <functional>
#include <memory>

namespace tbn {

// One condition of a conditional icon: the row's field Field must equal IsEqual.
class dbEqual
{
public:
    QString Key;
    Variant IsEqual;
    QString Field;
};

// The conditions of one conditional icon, by key, in the order of adding.
class dbEquals
{
public:
    std::shared_ptr<dbEqual> Add(const QString& Key, const QString& Field, const Variant& IsEqual);
    // By 1-based position for a number, by key for a text; errors 9 and 5 when there is none.
    std::shared_ptr<dbEqual> Item(const Variant& vntIndexKey) const { return m_items.item(vntIndexKey); }
    int Count() const { return m_items.Count(); }
    void Remove(const Variant& vntIndexKey) { m_items.remove(vntIndexKey); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    KeyedCollection<dbEqual> m_items;
};

// A picture shown in a cell when the row meets all the entry's conditions.
class dbEqualIcon
{
public:
    QString Key;
    Picture Icon;
    // The conditions; made empty on first use.
    const std::shared_ptr<dbEquals>& Equals();
    void setEquals(std::shared_ptr<dbEquals> equals) { m_equals = std::move(equals); }

private:
    std::shared_ptr<dbEquals> m_equals;
};

// The conditional icons of a column, tried in the order of adding.
class dbEqualIcons
{
public:
    std::shared_ptr<dbEqualIcon> Add(const QString& Key, const Picture& vPicture);
    std::shared_ptr<dbEqualIcon> Item(const Variant& vntIndexKey) const { return m_items.item(vntIndexKey); }
    int Count() const { return m_items.Count(); }
    void Remove(const Variant& vntIndexKey) { m_items.remove(vntIndexKey); }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    KeyedCollection<dbEqualIcon> m_items;
};

// The icon of one cell by the conditional icons: the first entry whose conditions all hold (an entry
// without conditions always holds) gives its picture; an entry that does not hold and whose key is
// prioKey ends the search; otherwise, and on any failure reading a field, the icon chosen before stays.
// A condition on a field that is Null never holds. fieldValue gives a field of the row by name.
Picture ResolveEqualIcons(const dbEqualIcons& icons, const std::function<Variant(const QString&)>& fieldValue,
                          const QString& prioKey, const Picture& chosenBefore);

} // namespace tbn
