#pragma once

#include "platform/Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace tbn {

class Recordset;

// The persisted properties of a control on its host form: entries by name, in the order they were
// written. A value equal to its default is not stored, and reading an entry that is not there gives the
// default. Hosts describe the design-time values of their controls as a property set and hand it to the
// control's ReadProperties.
class PropertySet
{
public:
    struct Entry
    {
        QString name;
        Variant value;
        std::shared_ptr<Recordset> object; // an object-valued entry (a recordset)
    };

    // The stored value, or the default when there is no entry of that name (names ignore letter case).
    Variant ReadProperty(const QString& name, const Variant& defaultValue = Variant()) const;
    // Stores the value unless it equals the default; an entry that now equals its default is dropped.
    void WriteProperty(const QString& name, const Variant& value, const Variant& defaultValue = Variant());
    std::shared_ptr<Recordset> ReadObject(const QString& name) const;
    // Stores an object; none (the default) is not stored.
    void WriteObject(const QString& name, std::shared_ptr<Recordset> object);

    bool contains(const QString& name) const { return find(name) != nullptr; }
    const std::vector<Entry>& entries() const { return m_entries; }
    QStringList names() const;
    bool isEmpty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

private:
    const Entry* find(const QString& name) const;
    void remove(const QString& name);

    std::vector<Entry> m_entries;
};

} // namespace tbn
