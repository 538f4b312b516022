#include "Availability.h"

#include "Lookups.h"
#include "Overlap.h"
#include "SqlHelpers.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/Recurrence.h"
#include "language/Language.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"
#include "platform/SqlDialect.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace tbn {
namespace {

// What the check looks at: the active reservations of the objects, without the reservation itself and, for a
// series parent, its own repeats. The same rows come in two forms. To read the range, SQLite starts best from
// the objects' links. To find clashes, tbl_Reservations leads and walks the BeginDate range; the "+" keeps SQLite
// from walking the links of the objects for every reservation of the range, so it finds them by the reservation's
// key.
void checkSource(int reservationId, const QString& ids, bool reservationsLead, QString& from, QString& where)
{
    from = QStringLiteral("FROM tbl_Reservations ") +
           (reservationsLead ? QStringLiteral("CROSS JOIN") : QStringLiteral("INNER JOIN")) +
           QStringLiteral(" tbl_ResvObjects ON tbl_Reservations.ReservationID = tbl_ResvObjects.ReservationFX");
    where = (reservationsLead ? QStringLiteral("+") : QString()) +
            QStringLiteral("tbl_ResvObjects.VenueObjectFX IN (") + ids + QStringLiteral(") ");
    if (reservationId != 0) {
        const QString id = QString::number(reservationId);
        where += QStringLiteral("AND NOT (tbl_Reservations.ReservationID=") + id +
                 QStringLiteral(" OR (tbl_Reservations.RepParentID=") + id +
                 QStringLiteral(" AND NOT tbl_Reservations.RepParentID=0))");
    }
    where += QStringLiteral(" AND Not Active=0");
}

// Opens the query; false when it fails (failed is then set).
bool hasRow(const QString& sql, Recordset& rs, bool& failed)
{
    try {
        rs.Open(sql, globals().DBConnection);
        return !rs.Eof();
    } catch (const Error&) {
        failed = true;
        return false;
    }
}

} // namespace

bool AreObjectsAvailable(int reservationId, const QString& objectIds, double beginDate, double endDate, int recurrency,
                         int repetitions, double& conflictDate)
{
    if (recurrency < recurrency::None || recurrency > recurrency::Yearly)
        raise(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"));
    if (objectIds.trimmed().isEmpty()) return true;
    std::vector<std::pair<double, double>> occurrences;
    double s = beginDate, e = endDate;
    // Without a recurrency every repeat is occurrence 0 again: one check answers for all.
    const int last = recurrency == recurrency::None ? 0 : repetitions;
    for (int k = 0;; ++k) {
        occurrences.emplace_back(s, e);
        if (k >= last) break;
        StepOccurrence(recurrency, s, e);
    }
    return AreObjectsAvailable(reservationId, objectIds, occurrences, conflictDate);
}

bool AreObjectsAvailable(int reservationId, const QString& objectIds,
                         const std::vector<std::pair<double, double>>& occurrences, double& conflictDate)
{
    if (objectIds.trimmed().isEmpty()) return true;
    QString ids;
    if (!NormalizeIdList(objectIds, ids))
        raise(err::TypeMismatch, QStringLiteral("Die Objektliste '%1' ist ungültig.").arg(objectIds));
    if (occurrences.empty()) return true;

    // The clashes are read through a range that has to cover the earliest occurrence.
    double earliest = std::min(occurrences.front().first, occurrences.front().second);
    for (const auto& [begin, end] : occurrences)
        earliest = std::min({earliest, begin, end});

    Connection& conn = globals().DBConnection;
    QString from, where;
    checkSource(reservationId, ids, false, from, where);
    const OverlapRange range = OverlapRange::read(conn, from, where, earliest);
    checkSource(reservationId, ids, true, from, where);
    const QString sql = QStringLiteral("SELECT tbl_Reservations.BeginDate ") + from + QStringLiteral(" WHERE ") +
                        where + QStringLiteral(" AND ") + range.condition();
    Statement st = conn.prepare(sql::translate(sql), sql);
    sqlite3_stmt* raw = st.get();
    for (const auto& [begin, end] : occurrences) {
        sqlite3_reset(raw);
        range.bind(st, begin, end);
        if (st.step()) {
            double clash = 0;
            if (sqlite3_column_type(raw, 0) == SQLITE_TEXT)
                oledate::fromStorageText(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)),
                                         sqlite3_column_bytes(raw, 0), clash);
            conflictDate = clash;
            return false;
        }
    }
    return true;
}

bool GetSeriesInfo(int reservationId, int& parentId)
{
    try {
        Recordset rs;
        rs.Open(
            QStringLiteral("SELECT RepParentID, RepModified, Recurrency FROM tbl_Reservations WHERE ReservationID=") +
                QString::number(reservationId),
            globals().DBConnection);
        if (rs.Eof()) {
            parentId = 0;
            return false;
        }
        const int parent = static_cast<int>(SafeCLng(rs["RepParentID"].Value()));
        if (parent != 0) {
            parentId = parent;
            return true;
        }
        const bool series = rs["Recurrency"].Value().toLong() != 1;
        parentId = 0;
        return series;
    } catch (const Error&) {
        return false;
    }
}

bool SeriesHasModifiedElements(int parentId)
{
    try {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT RepModified FROM tbl_Reservations WHERE RepParentID=") +
                    QString::number(parentId) + QStringLiteral(" AND NOT RepModified=0"),
                globals().DBConnection);
        return !rs.Eof();
    } catch (const Error&) {
        return false;
    }
}

bool IsClosedDay(double day, QString& reason)
{
    const double date = oledate::datePart(day);
    const QString key = fmt::shortDate(date);
    GlobalState& g = globals();
    const auto cachedDay = g.ClosedDayCache.constFind(key);
    const auto cachedReason = g.ClosedReasonCache.constFind(key);
    if (cachedDay != g.ClosedDayCache.constEnd() && cachedReason != g.ClosedReasonCache.constEnd()) {
        reason = *cachedReason;
        return *cachedDay;
    }

    reason.clear();
    bool closed = false;
    bool failed = false;
    const auto dayName = [](Recordset& rs) {
        try {
            return rs["DayName"].Value().text();
        } catch (const Error&) {
            return QString();
        }
    };
    // A one-off closed day closes its whole day, whatever time of day it was stored with (older databases and
    // backups hold some with one), as the yearly rule compares month and day alone. A range on the stored text
    // keeps the index of ClosedDate in use.
    oledate::Parts dayEnd = oledate::toParts(date);
    dayEnd.hour = 23;
    dayEnd.minute = 59;
    dayEnd.second = 59;
    const double lastSecond = oledate::fromParts(dayEnd);
    Recordset rs;
    if (hasRow(QStringLiteral("SELECT * FROM tbl_OpenHours WHERE OpenHourID=") +
                   QString::number(oledate::weekdayMondayFirst(date)) + QStringLiteral(" AND NOT DayClosed=0"),
               rs, failed)) {
        closed = true;
        reason = GetText(27);
    } else if (hasRow(QStringLiteral("SELECT * FROM tbl_ClosedDays WHERE ClosedDate>=") + SqlDate(date) +
                          QStringLiteral(" AND ClosedDate<=") + SqlDate(lastSecond) + QStringLiteral(" AND Yearly=0"),
                      rs, failed)) {
        closed = true;
        reason = dayName(rs);
    } else if (hasRow(QStringLiteral("SELECT * FROM tbl_ClosedDays WHERE Month(ClosedDate)=Month(") + SqlDate(date) +
                          QStringLiteral(") AND Day(ClosedDate)=Day(") + SqlDate(date) +
                          QStringLiteral(") AND NOT Yearly=0"),
                      rs, failed)) {
        closed = true;
        reason = dayName(rs);
    }
    if (!failed) {
        g.ClosedDayCache.insert(key, closed);
        g.ClosedReasonCache.insert(key, reason);
    }
    return closed;
}

void ClearClosedDayCaches()
{
    globals().ClosedDayCache.clear();
    globals().ClosedReasonCache.clear();
}

} // namespace tbn
