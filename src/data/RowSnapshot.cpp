#include "RowSnapshot.h"

#include "core/Globals.h"
#include "platform/Errors.h"
#include "platform/Recordset.h"

namespace tbn {

RowSnapshot::RowSnapshot(QString table, QString keyColumn, int key)
    : m_table(std::move(table)), m_keyColumn(std::move(keyColumn)), m_key(key)
{
}

QString RowSnapshot::rowSql() const
{
    return QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE ") + m_keyColumn + QStringLiteral("=") +
           QString::number(m_key);
}

void RowSnapshot::take(Recordset& rs, const QStringList& columns)
{
    m_values.clear();
    m_lists.clear();
    m_existed = false;
    try {
        m_existed = rs.State() != 0 && !rs.Eof();
    } catch (const Error&) {
    }
    if (!m_existed) return;
    for (const QString& column : columns) {
        try {
            m_values.emplace_back(column, rs.Fields(column).Value());
        } catch (const Error&) {
            // A column the table lacks is not compared.
        }
    }
}

void RowSnapshot::read(const QStringList& columns)
{
    Recordset rs;
    rs.Open(rowSql(), globals().DBConnection);
    take(rs, columns);
}

std::vector<Variant> RowSnapshot::readList(const QString& sql) const
{
    std::vector<Variant> values;
    Recordset rs;
    rs.Open(sql, globals().DBConnection);
    for (; !rs.Eof(); rs.MoveNext())
        values.push_back(rs.Fields(0).Value());
    return values;
}

void RowSnapshot::addList(const QString& sqlUpToKey, const QString& orderBy)
{
    QString sql = sqlUpToKey + QString::number(m_key);
    if (!orderBy.isEmpty()) sql += QLatin1Char(' ') + orderBy;
    std::vector<Variant> values = readList(sql);
    m_lists.emplace_back(sql, std::move(values));
}

Variant RowSnapshot::value(const QString& column) const
{
    for (const auto& [name, value] : m_values)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return value;
    return Variant();
}

RowSnapshot::State RowSnapshot::compareWithStored() const
{
    if (!isSet()) return Unchanged;
    Recordset rs;
    rs.Open(rowSql(), globals().DBConnection);
    const bool stored = !rs.Eof();
    if (!m_existed) return stored ? Changed : Unchanged;
    if (!stored) return Gone;
    for (const auto& [column, value] : m_values)
        if (!rs.Fields(column).Value().identical(value)) return Changed;
    for (const auto& [sql, values] : m_lists) {
        const std::vector<Variant> now = readList(sql);
        if (now.size() != values.size()) return Changed;
        for (size_t i = 0; i < now.size(); ++i)
            if (!now[i].identical(values[i])) return Changed;
    }
    return Unchanged;
}

void AddCustomerPreferences(RowSnapshot& snapshot)
{
    snapshot.addList(QStringLiteral("SELECT PrefFX FROM tbl_ClientsPrefs WHERE ClientFX="),
                     QStringLiteral("ORDER BY PrefFX"));
}

RowSnapshot ReadSnapshot(const RowSnapshot& unread, const QStringList& columns, Recordset* rs,
                         const std::function<void(RowSnapshot&)>& addLists)
{
    if (!unread.isSet()) return unread;
    try {
        RowSnapshot snapshot = unread;
        if (rs)
            snapshot.take(*rs, columns);
        else
            snapshot.read(columns);
        if (addLists) addLists(snapshot);
        return snapshot;
    } catch (const Error&) {
        // Counted as not read: the save finds the stored row changed and writes nothing.
        return unread;
    }
}

RowSnapshot CustomerSnapshot(int clientId, const QStringList& columns, Recordset* rs)
{
    return ReadSnapshot(RowSnapshot(QStringLiteral("tbl_Clients"), QStringLiteral("ClientID"), clientId), columns, rs,
                        AddCustomerPreferences);
}

} // namespace tbn
