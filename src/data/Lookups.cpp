#include "Lookups.h"

#include "SqlHelpers.h"
#include "core/Conversions.h"
#include "core/Globals.h"
#include "language/Language.h"

#include <QStringList>

namespace tbn {
namespace {

// Opens the query; false when it cannot be run.
bool open(Recordset& rs, const QString& sql)
{
    try {
        rs.Open(sql, globals().DBConnection);
        return true;
    } catch (const Error&) {
        return false;
    }
}

// The texts of one column over all rows.
QStringList columnTexts(const QString& sql, const char* column)
{
    QStringList texts;
    try {
        Recordset rs;
        rs.Open(sql, globals().DBConnection);
        for (; !rs.Eof(); rs.MoveNext()) texts << rs[QLatin1String(column)].Value().text();
    } catch (const Error&) {
    }
    return texts;
}

// The first row's column through SafeCLng; notFound when there is no row or the query fails.
double firstNumber(const QString& sql, const char* column, double notFound)
{
    try {
        Recordset rs;
        if (!open(rs, sql) || rs.Eof()) return notFound;
        return SafeCLng(rs[QLatin1String(column)].Value());
    } catch (const Error&) {
        return notFound;
    }
}

QString n(int value)
{
    return QString::number(value);
}

} // namespace

bool NormalizeIdList(const QString& ids, QString& normalized)
{
    normalized.clear();
    const QStringList parts = ids.split(QLatin1Char(','));
    QStringList out;
    for (const QString& part : parts) {
        bool ok = false;
        const QString t = part.trimmed();
        const qlonglong id = t.toLongLong(&ok);
        if (!ok || t.isEmpty() || id < INT32_MIN || id > INT32_MAX) return false;
        out << QString::number(id);
    }
    normalized = out.join(QLatin1Char(','));
    return true;
}

int GetLanguageID(const QString& languageName)
{
    QString quoted = languageName;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return static_cast<int>(
        firstNumber(QStringLiteral("SELECT * FROM tbl_Languages WHERE LanguageName='") + quoted + QLatin1Char('\''),
                    "LanguageID", 0));
}

QString GetVenueNames(const QString& ids, const QString& separator)
{
    QString list;
    QStringList names;
    if (NormalizeIdList(ids, list))
        names = columnTexts(QStringLiteral("SELECT tbl_Venues.VenueText ") +
                                QStringLiteral("FROM tbl_Venues INNER JOIN tbl_VenueObjects ON tbl_Venues.VenueID = "
                                               "tbl_VenueObjects.VenueFX ") +
                                QStringLiteral("WHERE tbl_VenueObjects.VenueObjectID IN (") + list +
                                QStringLiteral(") GROUP BY tbl_Venues.VenueText"),
                            "VenueText");
    return names.isEmpty() ? GetText(2) : names.join(separator);
}

bool IsMultiVenueSelection(const QString& ids)
{
    QString list;
    if (!NormalizeIdList(ids, list)) return false;
    Recordset rs;
    if (!open(rs, QStringLiteral("SELECT tbl_VenueObjects.VenueFX FROM tbl_VenueObjects ") +
                      QStringLiteral("WHERE tbl_VenueObjects.VenueObjectID IN (") + list +
                      QStringLiteral(") GROUP BY tbl_VenueObjects.VenueFX")))
        return false;
    return rs.RecordCount() >= 2;
}

QString GetStateText(int stateId)
{
    try {
        Recordset rs;
        if (open(rs, QStringLiteral("SELECT * FROM tbl_States WHERE StateID=") + n(stateId)) && !rs.Eof())
            return rs["StateText"].Value().text();
    } catch (const Error&) {
    }
    return GetText(26);
}

double GetDurationID(int minutes)
{
    return firstNumber(QStringLiteral("SELECT * FROM tbl_Durations WHERE Minutes=") + n(minutes), "DurationID", 0);
}

double GetDurationMinutes(int durationId)
{
    return firstNumber(QStringLiteral("SELECT * FROM tbl_Durations WHERE DurationID=") + n(durationId), "Minutes",
                       globals().DefaultDurationHours * 60);
}

double GetAutoDeleteDays(int autoDeleteId)
{
    return firstNumber(QStringLiteral("SELECT * FROM tbl_ResvAutoDelete WHERE ResvAutoDeleteID=") + n(autoDeleteId),
                       "Days", 0);
}

double GetTimegridMinutes(int timegridId)
{
    return firstNumber(QStringLiteral("SELECT * FROM tbl_TimeGrids WHERE TimegridID=") + n(timegridId), "Minutes",
                       globals().DefaultDurationHours * 60);
}

QString GetReservationObjectIDs(int reservationId)
{
    return columnTexts(QStringLiteral("SELECT * FROM tbl_ResvObjects WHERE ReservationFX=") + n(reservationId),
                       "VenueObjectFX")
        .join(QLatin1Char(','));
}

int GetPersonsSum(const QString& ids)
{
    QString list;
    if (!NormalizeIdList(ids, list)) return 0;
    return static_cast<int>(
        firstNumber(QStringLiteral("SELECT Sum(Persons) AS myCount FROM tbl_VenueObjects WHERE VenueObjectID IN (") +
                        list + QLatin1Char(')'),
                    "myCount", 0));
}

QString GetClientPrefsText(int clientId)
{
    return columnTexts(QStringLiteral("SELECT * FROM qry_ClientsPrefs WHERE ClientID=") + n(clientId), "PrefText")
        .join(QStringLiteral(", "));
}

QString GetIntervalText(int intervalId, int repetitions)
{
    // A series without repetitions is shown as no repetition; the caller's own interval stays as it is.
    const int interval = repetitions == 0 ? 1 : intervalId;
    try {
        Recordset rs;
        if (!open(rs, QStringLiteral("SELECT * FROM tbl_Intervals WHERE IntervalID=") + n(interval)) || rs.Eof())
            return QString();
        const QString text = rs["IntervalText"].Value().text();
        if (repetitions != 0 && interval != 1)
            return text + QStringLiteral(", ") + QString::number(static_cast<qlonglong>(repetitions) + 1) +
                   QStringLiteral(" Reservationen");
        return text;
    } catch (const Error&) {
        return QString();
    }
}

QString GetObjectTexts(const QString& ids)
{
    QString list;
    if (!NormalizeIdList(ids, list)) return QString();
    return columnTexts(QStringLiteral("SELECT * FROM tbl_VenueObjects WHERE VenueObjectID IN (") + list +
                           QLatin1Char(')'),
                       "ObjectText")
        .join(QStringLiteral(", "));
}

QString GetVenueObjectSummary(const QString& ids)
{
    QString list;
    if (!NormalizeIdList(ids, list)) return QString();
    const QString crlf = QStringLiteral("\r\n");
    QString result;
    QString openVenue; // venue text of the open group; "" when none is open
    try {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT tbl_Venues.VenueID, tbl_Venues.VenueText, tbl_VenueObjects.ObjectText, ") +
                    QStringLiteral("tbl_VenueObjects.ObjectTypeFX, tbl_VenueObjects.VenueObjectID ") +
                    QStringLiteral("FROM tbl_Venues INNER JOIN tbl_VenueObjects ON tbl_Venues.VenueID = "
                                   "tbl_VenueObjects.VenueFX ") +
                    QStringLiteral("WHERE VenueObjectID IN (") + list + QStringLiteral(")  ") +
                    QStringLiteral("ORDER BY tbl_Venues.VenueID, tbl_VenueObjects.ObjectTypeFX, "
                                   "tbl_VenueObjects.VenueObjectID"),
                globals().DBConnection);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int type = static_cast<int>(SafeCLng(rs["ObjectTypeFX"].Value()));
            const QString venue = rs["VenueText"].Value().text();
            const QString object = rs["ObjectText"].Value().text();
            if (type == 2) {
                if (!openVenue.trimmed().isEmpty()) result += QLatin1Char(')') + crlf;
                result += object + crlf;
                openVenue.clear();
                continue;
            }
            if (venue != openVenue) {
                if (!openVenue.trimmed().isEmpty()) result += QLatin1Char(')') + crlf;
                openVenue = venue;
                result += venue + QStringLiteral(" (");
            }
            result += object + QStringLiteral(", ");
        }
    } catch (const Error&) {
    }
    if (!openVenue.trimmed().isEmpty()) result += QLatin1Char(')');
    result.replace(QStringLiteral(", )"), QStringLiteral(")"));
    if (result.endsWith(crlf)) result.chop(2);
    return result;
}

} // namespace tbn
