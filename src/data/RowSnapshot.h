#pragma once

#include "platform/Variant.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace tbn {

class Recordset;

// What an editor read of the one stored row it edits: the row's key, whether the row was there, the values
// of the columns the editor shows and saves, and the lists that belong to the row (a reservation's booked
// objects, a customer's preferences), each read by a query on the row's key. The editors are modeless: by
// the time OK is pressed another workstation, or another window, may have deleted or changed the row. The
// save compares the snapshot with the row as stored, inside its transaction and before it writes anything,
// so that it never writes over what it did not read.
class RowSnapshot
{
public:
    enum State
    {
        Unchanged,
        Gone,   // the row was read and is no longer stored
        Changed // a compared column or list differs from what was read
    };

    // No row read: nothing to compare (a new row).
    RowSnapshot() = default;
    // The row of table whose keyColumn holds key; nothing is read yet.
    RowSnapshot(QString table, QString keyColumn, int key);

    // Takes the columns from the current row of a recordset the editor read the row with; a closed recordset
    // or one at its end means the row was not there. A column that cannot be read is left out of the
    // comparison. Starts the snapshot afresh: lists are added after it.
    void take(Recordset& rs, const QStringList& columns);
    // Reads the row and takes the columns, as take does.
    void read(const QStringList& columns);
    // Adds a list that belongs to the row: the first column of every row the query gives, in its order. The
    // query ends with the key: it is the given SQL text followed by the row's key (a whole number), plus
    // orderBy. Raises tbn::Error when the query fails.
    void addList(const QString& sqlUpToKey, const QString& orderBy = QString());

    // True when a stored row (key not 0) was named: only then is there anything to compare.
    bool isSet() const { return m_key != 0 && !m_table.isEmpty(); }
    int key() const { return m_key; }
    // The row was there when it was read.
    bool existed() const { return m_existed; }
    // The value read of a column, Empty when it was not taken.
    Variant value(const QString& column) const;

    // Reads the row and its lists as stored now and compares them with what was read. A row that was not
    // there when read counts as unchanged while it is still not there. Raises tbn::Error when the reading
    // fails. Run it inside the save's transaction, which holds the write lock, so nothing can change between
    // the comparison and the writes.
    State compareWithStored() const;

private:
    QString rowSql() const;
    std::vector<Variant> readList(const QString& sql) const;

    QString m_table;
    QString m_keyColumn;
    int m_key = 0;
    bool m_existed = false;
    std::vector<std::pair<QString, Variant>> m_values;
    std::vector<std::pair<QString, std::vector<Variant>>> m_lists; // query and the values it gave
};

// Adds a customer's preferences (the PrefFX of tbl_ClientsPrefs) to a snapshot of the customer's row.
// Raises tbn::Error when the reading fails.
void AddCustomerPreferences(RowSnapshot& snapshot);

// A snapshot of unread's row, taken from the current row of rs or read now when rs is null, with the lists
// that addLists adds. Unset for the key 0 (a new row). When a reading fails the row counts as not read: a save
// then finds it changed and writes nothing.
RowSnapshot ReadSnapshot(const RowSnapshot& unread, const QStringList& columns, Recordset* rs,
                         const std::function<void(RowSnapshot&)>& addLists);

// A customer row as the customer editor and the reservation editor read it: the columns of their fields
// (the Tags) and the customer's preferences. From the current row of rs, or read now when rs is null. Unset
// for the key 0 (a new customer). When a reading fails the row counts as not read: a save then finds it
// changed and writes nothing.
RowSnapshot CustomerSnapshot(int clientId, const QStringList& columns, Recordset* rs = nullptr);

} // namespace tbn
