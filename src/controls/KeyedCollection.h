#pragma once

#include "platform/Errors.h"
#include "platform/Variant.h"

#include <QHash>
#include <QString>
#include <memory>
#include <vector>

namespace tbn {

// An ordered collection of shared items, each filed under a key that letter case does not change, as the
// list control's collection classes keep their items. Positions are 1-based. A duplicate key raises error
// 457, a position outside 1 to Count() error 9 and a key that no item has error 5.
template <typename T>
class KeyedCollection
{
public:
    using Item = std::shared_ptr<T>;

    int Count() const { return static_cast<int>(m_items.size()); }

    void add(const QString& key, Item item)
    {
        const QString folded = key.toCaseFolded();
        if (m_byKey.contains(folded))
            raise(457, QStringLiteral("Dieser Schlüssel ist bereits einem Element dieser Auflistung zugeordnet"));
        m_items.push_back({folded, item});
        m_byKey.insert(folded, std::move(item));
    }
    bool containsKey(const QString& key) const { return m_byKey.contains(key.toCaseFolded()); }
    // The item under the key, or null.
    Item find(const QString& key) const { return m_byKey.value(key.toCaseFolded()); }

    Item at(int position) const
    {
        checkPosition(position);
        return m_items[static_cast<size_t>(position - 1)].second;
    }
    Item byKey(const QString& key) const
    {
        Item item = find(key);
        if (!item) invalidKey();
        return item;
    }
    // A number as a position, anything else as a key.
    Item item(const Variant& indexOrKey) const
    {
        if (indexOrKey.isNumeric()) return at(indexOrKey.toLong());
        return byKey(indexOrKey.text());
    }

    void removeAt(int position)
    {
        checkPosition(position);
        const auto it = m_items.begin() + (position - 1);
        m_byKey.remove(it->first);
        m_items.erase(it);
    }
    void removeKey(const QString& key)
    {
        const QString folded = key.toCaseFolded();
        if (!m_byKey.remove(folded)) invalidKey();
        for (auto it = m_items.begin(); it != m_items.end(); ++it)
            if (it->first == folded) {
                m_items.erase(it);
                break;
            }
    }
    void remove(const Variant& indexOrKey)
    {
        if (indexOrKey.isNumeric()) removeAt(indexOrKey.toLong());
        else removeKey(indexOrKey.text());
    }
    void clear()
    {
        m_items.clear();
        m_byKey.clear();
    }

    // Enumeration in the order of adding.
    class const_iterator
    {
    public:
        using Inner = typename std::vector<std::pair<QString, Item>>::const_iterator;
        explicit const_iterator(Inner it) : m_it(it) {}
        const Item& operator*() const { return m_it->second; }
        const_iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator!=(const const_iterator& other) const { return m_it != other.m_it; }
        bool operator==(const const_iterator& other) const { return m_it == other.m_it; }

    private:
        Inner m_it;
    };
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

private:
    void checkPosition(int position) const
    {
        if (position < 1 || position > Count()) raise(9, QStringLiteral("Index außerhalb des gültigen Bereichs"));
    }
    [[noreturn]] static void invalidKey()
    {
        raise(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"));
    }

    std::vector<std::pair<QString, Item>> m_items; // folded key and item, in the order of adding
    QHash<QString, Item> m_byKey;
};

} // namespace tbn
