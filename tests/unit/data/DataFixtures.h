/*
 * Tests build OLE dates with at(), write reservations and their object links through add() and
 * sql() on the global connection, and compare what a table holds through keys(), which flattens
 * its key column to one comma-joined string.
 */
#pragma once
// Rows for the data tests, written straight into the database of the temporary program folder.

#include "core/Globals.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <QString>
#include <QStringList>

namespace tbn::test {

inline double at(int y, int m, int d, int h = 0, int min = 0)
{
    // Days and the day's fraction add up, so at(y, m, d, 18) is the day's value plus 0.75.
    return oledate::fromDate(y, m, d) + oledate::timeValue(h, min, 0);
}

inline void sql(const QString& statement)
{
    globals().DBConnection.Execute(statement);
}

struct Reservation
{
    int id;
    double begin;
    double end = -1; // -1: no end (Null)
    QString objects = "1";
    bool active = true;
    int repParentId = 0;
    int recurrency = 1;
    bool repModified = false;
};

inline void add(const Reservation& r)
{
    const QString end = r.end < 0 ? QStringLiteral("Null") : "'" + oledate::toStorageText(r.end) + "'";
    // True is stored as -1 and false as 0. Begin and end fill %3 and %4 in one two-argument arg()
    // call, so text from the first is never read as a placeholder for the second.
    sql(QStringLiteral("INSERT INTO tbl_Reservations (ReservationID, Active, BeginDate, EndDate, RepParentID, "
                       "Recurrency, RepModified) VALUES (%1, %2, '%3', %4, %5, %6, %7)")
            .arg(r.id)
            .arg(r.active ? -1 : 0)
            .arg(oledate::toStorageText(r.begin), end)
            .arg(r.repParentId)
            .arg(r.recurrency)
            .arg(r.repModified ? -1 : 0));
    // One link row per object key. Empty entries are skipped, so objects set to "" leaves the
    // reservation with no objects.
    for (const QString& object : r.objects.split(',', Qt::SkipEmptyParts))
        sql(QStringLiteral("INSERT INTO tbl_ResvObjects (ReservationFX, VenueObjectFX) VALUES (%1, %2)")
                .arg(r.id)
                .arg(object));
}

// The keys of a table's rows in key order, joined by ",".
inline QString keys(const QString& table, const QString& key)
{
    Recordset rs;
    rs.Open("SELECT " + key + " FROM " + table + " ORDER BY " + key, globals().DBConnection);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).Value().text();
    return out.join(',');
}

} // namespace tbn::test
