#include "Availability.h"

#include "Lookups.h"
#include "SqlHelpers.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "core/Recurrence.h"
#include "language/Language.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"
#include "platform/SqlDialect.h"

#include <sqlite3.h>

namespace tbn {
namespace {

// The overlap query of one occurrence; ?1 and ?2 take its begin and end.
QString overlapSql(int reservationId, const QString& ids)
{
    QString sql = QStringLiteral("SELECT tbl_Reservations.ReservationID, tbl_Reservations.Active, "
                                 "tbl_Reservations.BeginDate, tbl_Reservations.EndDate, "
                                 "tbl_ResvObjects.VenueObjectFX ");
    sql += QStringLiteral("FROM tbl_Reservations INNER JOIN tbl_ResvObjects ON tbl_Reservations.ReservationID = "
                          "tbl_ResvObjects.ReservationFX WHERE tbl_ResvObjects.VenueObjectFX IN (") +
           ids + QStringLiteral(") ");
    if (reservationId != 0) {
        // Leaves out the reservation itself and, for a series parent, its own repeats.
        const QString id = QString::number(reservationId);
        sql += QStringLiteral("AND NOT (tbl_Reservations.ReservationID=") + id +
               QStringLiteral(" OR (tbl_Reservations.RepParentID=") + id +
               QStringLiteral(" AND NOT tbl_Reservations.RepParentID=0))");
    }
    sql += QStringLiteral(" AND Not Active=0 AND ( (BeginDate >= ?1 AND BeginDate <?2) "
                          "OR  (BeginDate >= ?1 AND EndDate   <?2) "
                          "OR  (?1>=BeginDate   AND ?2<=EndDate )  "
                          "OR  (EndDate   > ?1 AND EndDate   <?2) ) ");
    return sql;
}

void bindDate(sqlite3_stmt* st, int index, double date)
{
    const QByteArray text = oledate::toStorageText(date).toLatin1();
    sqlite3_bind_text(st, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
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

bool AreObjectsAvailable(int reservationId, const QString& objectIds, double beginDate, double endDate,
                         int recurrency, int repetitions, double& conflictDate)
{
    if (recurrency < recurrency::None || recurrency > recurrency::Yearly)
        raise(5, QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument"));
    if (objectIds.trimmed().isEmpty()) return true;
    QString ids;
    if (!NormalizeIdList(objectIds, ids))
        raise(err::TypeMismatch, QStringLiteral("Die Objektliste '%1' ist ungültig.").arg(objectIds));

    const QString sql = overlapSql(reservationId, ids);
    Statement st = globals().DBConnection.prepare(sql::translate(sql), sql);
    sqlite3_stmt* raw = st.get();
    double s = beginDate, e = endDate;
    // Without a recurrency every repeat is occurrence 0 again: one check answers for all.
    const int last = recurrency == recurrency::None ? 0 : repetitions;
    for (int k = 0;; ++k) {
        sqlite3_reset(raw);
        bindDate(raw, 1, s);
        bindDate(raw, 2, e);
        if (st.step()) {
            double begin = 0;
            if (sqlite3_column_type(raw, 2) == SQLITE_TEXT)
                oledate::fromStorageText(reinterpret_cast<const char*>(sqlite3_column_text(raw, 2)),
                                         sqlite3_column_bytes(raw, 2), begin);
            conflictDate = begin;
            return false;
        }
        if (k >= last) return true;
        StepOccurrence(recurrency, s, e);
    }
}

bool GetSeriesInfo(int reservationId, int& parentId)
{
    try {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT RepParentID, RepModified, Recurrency FROM tbl_Reservations WHERE ReservationID=") +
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
    Recordset rs;
    if (hasRow(QStringLiteral("SELECT * FROM tbl_OpenHours WHERE OpenHourID=") +
                   QString::number(oledate::weekdayMondayFirst(date)) + QStringLiteral(" AND NOT DayClosed=0"),
               rs, failed)) {
        closed = true;
        reason = GetText(27);
    } else if (hasRow(QStringLiteral("SELECT * FROM tbl_ClosedDays WHERE ClosedDate=") + SqlDate(date) +
                          QStringLiteral(" AND Yearly=0"),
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
