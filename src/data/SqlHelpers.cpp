#include "SqlHelpers.h"

#include "core/Conversions.h"
#include "core/Globals.h"
#include "language/Language.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/SqlDialect.h"

#include <sqlite3.h>

namespace tbn {
namespace {

Recordset openOrThrow(const QString& sql)
{
    Recordset rs;
    rs.Open(sql, globals().DBConnection);
    return rs;
}

// The highest key the table ever had, from the engine's own counter of given keys.
int highWaterMark(const QString& tableName)
{
    Connection& conn = globals().DBConnection;
    const QString sql = QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=? COLLATE NOCASE");
    Statement st = conn.prepare(sql, sql);
    st.bind(1, Variant(tableName));
    return st.step() ? sqlite3_column_int(st.get(), 0) : 0;
}

void renumber(const QString& sql)
{
    try {
        Recordset rs = openOrThrow(sql);
        int n = 10;
        while (!rs.Eof()) {
            rs["Sort"] = n;
            rs.Update();
            n += 10;
            rs.MoveNext();
        }
    } catch (const Error&) {
        // rows renumbered so far stay renumbered
    }
}

int sortOf(const QString& sql)
{
    try {
        Recordset rs = openOrThrow(sql);
        if (rs.Eof()) return 0;
        return static_cast<int>(SafeCLng(rs["Sort"].Value()));
    } catch (const Error&) {
        return 0;
    }
}

int countOf(const QString& sql, const char* field)
{
    try {
        Recordset rs = openOrThrow(sql);
        return static_cast<int>(SafeCLng(rs[QLatin1String(field)].Value()));
    } catch (const Error&) {
        return 0;
    }
}

} // namespace

Recordset OpenRecordset(const QString& sql)
{
    Recordset rs;
    try {
        rs.Open(sql, globals().DBConnection);
    } catch (const Error&) {
        rs.Close();
    }
    return rs;
}

std::unique_ptr<Recordset> OpenRecordsetAndOr(const QString& sql, const QString& fieldName)
{
    static const QString marker = QStringLiteral("@@AND@@");
    try {
        auto rs = std::make_unique<Recordset>();
        if (!sql.contains(marker, Qt::CaseInsensitive)) {
            rs->Open(sql, globals().DBConnection);
            return rs;
        }
        QString andSql = sql, orSql = sql;
        andSql.replace(marker, QStringLiteral("AND"), Qt::CaseInsensitive);
        orSql.replace(marker, QStringLiteral("OR"), Qt::CaseInsensitive);
        rs->Open(andSql, globals().DBConnection);
        if (fieldName.isEmpty() ? rs->RecordCount() != 0 : !rs->Fields(fieldName).Value().isNull()) return rs;
        auto orRs = std::make_unique<Recordset>();
        orRs->Open(orSql, globals().DBConnection);
        return orRs;
    } catch (const Error&) {
        return nullptr;
    }
}

QString BuildSearchCondition(const QString& fieldExpr, const QString& searchText, const QString& joiner,
                             const QString& wildcard)
{
    auto term = [&](QString word) {
        word.replace(QLatin1Char('\''), QStringLiteral("''"));
        return fieldExpr + QStringLiteral(" '") + wildcard + word + wildcard + QLatin1Char('\'');
    };
    if (searchText.contains(QLatin1Char('\\'))) return QLatin1Char('(') + term(searchText) + QLatin1Char(')');
    const QString s = searchText.trimmed() + QLatin1Char(' ');
    if (s == QLatin1String(" ")) return QString();
    QString result;
    qsizetype wordStart = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != QLatin1Char(' ')) continue;
        result += result.isEmpty() ? QStringLiteral("(") : QLatin1Char(' ') + joiner;
        result += QLatin1Char(' ') + term(s.mid(wordStart, i - wordStart));
        wordStart = i + 1;
    }
    return result + QLatin1Char(')');
}

void ExecuteSQL(const QString& sql)
{
    try {
        globals().DBConnection.Execute(sql);
    } catch (const Error& e) {
        // A statement that has broken its transaction is not skipped: the rest of the transaction cannot run,
        // and its owner rolls back and says so once.
        if (globals().DBConnection.transactionBroken()) throw;
        ShowError(GetText(30), e.description());
    }
}

void ExecuteSQL(const QString& sql, const std::vector<Variant>& values)
{
    try {
        Statement st = globals().DBConnection.prepare(sql::translate(sql), sql);
        for (size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i) + 1, values[i]);
        st.run();
    } catch (const Error& e) {
        if (globals().DBConnection.transactionBroken()) throw;
        ShowError(GetText(30), e.description());
    }
}

QString SqlDate(double date)
{
    return QStringLiteral("CDate('") + oledate::toStorageText(date) + QStringLiteral("')");
}

int GetNewID(const QString& tableName, const QString& fieldName)
{
    int highest = 0;
    try {
        Recordset rs = openOrThrow(QStringLiteral("SELECT Max(") + fieldName + QStringLiteral(") AS NewID FROM ") +
                                   tableName);
        highest = static_cast<int>(SafeCLng(rs["NewID"].Value()));
    } catch (const Error&) {
    }
    try {
        highest = std::max(highest, highWaterMark(tableName));
    } catch (const Error&) {
    }
    return highest + 1;
}

int GetRecordCount(const QString& tableName)
{
    return countOf(QStringLiteral("SELECT Count(*) AS myCount FROM ") + tableName, "myCount");
}

int CountActiveVenues()
{
    return countOf(QStringLiteral("SELECT Count(VenueID) as myCount FROM tbl_Venues WHERE Active<>0"), "myCount");
}

int GetVenueSort(int venueId)
{
    return sortOf(QStringLiteral("SELECT Sort FROM tbl_Venues WHERE VenueID=") + QString::number(venueId));
}

int GetVenueObjectSort(int venueObjectId)
{
    return sortOf(QStringLiteral("SELECT Sort FROM tbl_VenueObjects WHERE VenueObjectID=") +
                  QString::number(venueObjectId));
}

void RenumberVenueSort()
{
    renumber(QStringLiteral("SELECT Sort FROM tbl_Venues ORDER BY Sort, VenueID"));
}

void RenumberVenueObjectSort(int venueId)
{
    renumber(QStringLiteral("SELECT Sort FROM tbl_VenueObjects WHERE VenueFX=") + QString::number(venueId) +
             QStringLiteral(" ORDER BY Sort, VenueObjectID"));
}

} // namespace tbn
