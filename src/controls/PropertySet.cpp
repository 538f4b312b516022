/*
 * Keeps a property set as a vector of entries searched one by one with names compared without
 * letter case. Each write first removes any entry of that name and then appends the new one unless
 * it equals the default, so a rewritten entry moves to the end.
 */
#include "PropertySet.h"

#include "VariantCompare.h"
#include "platform/Recordset.h"

#include <QStringList>

namespace tbn {

const PropertySet::Entry* PropertySet::find(const QString& name) const
{
    for (const Entry& e : m_entries)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

void PropertySet::remove(const QString& name)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
            m_entries.erase(it);
            return;
        }
}

Variant PropertySet::ReadProperty(const QString& name, const Variant& defaultValue) const
{
    const Entry* e = find(name);
    // An object entry reads as the default here; only ReadObject returns it.
    return e && !e->object ? e->value : defaultValue;
}

void PropertySet::WriteProperty(const QString& name, const Variant& value, const Variant& defaultValue)
{
    remove(name);
    // Values of the same type must be identical to count as the default; values of different types
    // are compared with variantsEqual.
    const bool isDefault = value.type() == defaultValue.type() ? value.identical(defaultValue)
                                                               : variantsEqual(value, defaultValue);
    if (!isDefault) m_entries.push_back({name, value, nullptr});
}

std::shared_ptr<Recordset> PropertySet::ReadObject(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->object : nullptr;
}

void PropertySet::WriteObject(const QString& name, std::shared_ptr<Recordset> object)
{
    remove(name);
    // A null object only removes the entry.
    if (object) m_entries.push_back({name, Variant(), std::move(object)});
}

QStringList PropertySet::names() const
{
    QStringList out;
    for (const Entry& e : m_entries) out << e.name;
    return out;
}

} // namespace tbn
