#include "Overlap.h"

#include "platform/Connection.h"
#include "platform/OleDate.h"
#include "platform/SqlDialect.h"

#include <QDate>
#include <QStringList>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace tbn {
namespace {

// The stored text ("YYYY-MM-DD HH:MM:SS") of a moment in seconds since the start of the Julian day count; ""
// (before every stored text) for a moment before the year 1.
QString storedText(long long seconds)
{
    const long long day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    int y = 0, m = 0, d = 0;
    QDate::fromJulianDay(day).getDate(&y, &m, &d);
    if (y < 1 || y > 9999) return QString();
    const int time = static_cast<int>(seconds - day * 86400);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, time / 3600, time / 60 % 60, time % 60);
    return QString::fromLatin1(buf, 19);
}

// The moment of a stored date text in seconds since the start of the Julian day count; false when the text is
// not exactly the stored form ("YYYY-MM-DD HH:MM:SS") of a real date and time. Text order and time order are
// the same for such texts.
bool storedSeconds(const char* text, int length, long long& seconds)
{
    if (length != 19) return false;
    int fields[6] = {};
    for (int i = 0, f = 0; i < 19; ++i) {
        const char c = text[i];
        if (i == 4 || i == 7 || i == 10 || i == 13 || i == 16) {
            if (c != (i < 10 ? '-' : i == 10 ? ' ' : ':')) return false;
            ++f;
        } else if (c >= '0' && c <= '9') {
            fields[f] = fields[f] * 10 + (c - '0');
        } else {
            return false;
        }
    }
    const QDate date(fields[0], fields[1], fields[2]);
    if (!date.isValid() || fields[3] > 23 || fields[4] > 59 || fields[5] > 59) return false;
    seconds = date.toJulianDay() * 86400 + fields[3] * 3600 + fields[4] * 60 + fields[5];
    return true;
}

bool storedSeconds(sqlite3_stmt* st, int column, long long& seconds)
{
    return storedSeconds(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                         sqlite3_column_bytes(st, column), seconds);
}

constexpr int DaySeconds = 86400;

QString quoted(const QString& storedDate)
{
    return QLatin1Char('\'') + storedDate + QLatin1Char('\'');
}

} // namespace

QString OverlapTerms(const QString& begin, const QString& end)
{
    const QString& s = begin;
    const QString& e = end;
    return QStringLiteral("( (BeginDate >= ") + s + QStringLiteral(" AND BeginDate <") + e +
           QStringLiteral(") OR  (BeginDate >= ") + s + QStringLiteral(" AND EndDate   <") + e +
           QStringLiteral(") OR  (") + s + QStringLiteral(">=BeginDate   AND ") + e +
           QStringLiteral("<=EndDate )  OR  (EndDate   > ") + s + QStringLiteral(" AND EndDate   <") + e +
           QStringLiteral(") ) ");
}

QString SpanIndexExpression()
{
    // A text of another length never reaches the date functions (so "now" never does, which an index must
    // not read).
    return QStringLiteral("CASE WHEN typeof(BeginDate)='text' AND EndDate IS NULL THEN 0 "
                          "WHEN typeof(BeginDate)<>'text' OR typeof(EndDate)<>'text' OR length(BeginDate)<>19 OR "
                          "length(EndDate)<>19 OR EndDate<BeginDate THEN -1 "
                          "WHEN datetime(julianday(BeginDate))=BeginDate AND datetime(julianday(EndDate))=EndDate "
                          "THEN CAST(round((julianday(EndDate)-julianday(BeginDate))*86400) AS INTEGER) ELSE -1 END");
}

// Why the condition holds. Take the span's texts s and e, m the smaller and h the larger of them, a row with the
// texts B and E and its span index value K, and D a day in seconds.
// - K = -1: the row is taken by its key.
// - K > D: B and E are in the stored form, where text order is time order. A row that ends before m shares no
//   time with the span: the terms that hold for a row beginning before m need E >= m, the others B >= m, and
//   B <= E < m. The others are taken by their key.
// - 0 <= K <= D: B is a text and E is Null or a text not before B, so a row that shares time begins at or
//   before h (see OverlapRange::read). It begins at or after m, or it begins before m and reaches m through
//   the third or fourth term (E >= m, so E is a text and the row is in the stored form); then
//   B = E - K >= m - K, and the range starts min(D, largest K) before m. datetime() writes that moment in the
//   stored form; before the year 0 it gives Null or a negative year, and the range starts before every text.
// Both the largest K and the keys are read from the span index when the statement runs.
QString OverlapCondition(double begin, double end)
{
    const QString s = oledate::toStorageText(begin);
    const QString e = oledate::toStorageText(end);
    const bool beginFirst = QString::compare(s, e) <= 0;
    const QString m = quoted(beginFirst ? s : e);
    const QString h = quoted(beginFirst ? e : s);
    const QString span = SpanIndexExpression();
    const QString day = QString::number(DaySeconds);
    return QStringLiteral("(BeginDate BETWEEN COALESCE(datetime(") + m + QStringLiteral(", '-' || max(0, min(") + day +
           QStringLiteral(", COALESCE((SELECT MAX(") + span +
           QStringLiteral(") FROM tbl_Reservations), 0))) || ' seconds'), '') AND ") + h +
           QStringLiteral(" OR ReservationID IN (SELECT ReservationID FROM tbl_Reservations WHERE ") + span +
           QStringLiteral(">") + day + QStringLiteral(" AND EndDate>=") + m + QStringLiteral(" OR ") + span +
           QStringLiteral("=-1)) AND ") + OverlapTerms(quoted(s), quoted(e));
}

// Why the range holds. Stored dates are texts and the terms compare them as texts. Take a span [s, e] with
// m = the smaller and h = the larger of the two texts, and a row with the texts B and E.
// - Upper bound: when E is Null, or a text not before B, every term that holds puts B at or before h (B < e,
//   B <= s, or B <= E < e).
// - Lower bound: a row that begins before m shares time with the span only through the third or fourth term,
//   and both need E >= m. A row that ends before `earliest` (<= m) therefore never begins before m when it
//   clashes. For the others B and E are read as dates: when both are exactly in the stored form, text order
//   is time order, so B = E - (E - B) >= m - longest span, and the range starts there.
// Every other row (no begin, a begin or end that is no text, an end before the begin, a date from `earliest`
// on that is not exactly in the stored form) is taken by its key. The terms then decide for every row.
OverlapRange OverlapRange::read(Connection& conn, const QString& from, const QString& where, double earliest)
{
    OverlapRange range;
    range.m_earliest = oledate::toStorageText(earliest);
    const QString late = quoted(range.m_earliest);
    // The rows that need no bound stay in SQLite: a text begin with no end, or with a text end not before it
    // and before `earliest`.
    const QString sql =
        QStringLiteral("SELECT ReservationID, BeginDate, EndDate ") + from + QStringLiteral(" WHERE ") +
        (where.trimmed().isEmpty() ? QString() : QStringLiteral("(") + where + QStringLiteral(") AND ")) +
        QStringLiteral("NOT (typeof(BeginDate)='text' AND (EndDate IS NULL OR (typeof(EndDate)='text' AND "
                       "EndDate>=BeginDate AND EndDate<") +
        late + QStringLiteral(")))");
    Statement st = conn.prepare(sql::translate(sql), sql);
    sqlite3_stmt* raw = st.get();
    std::vector<long long> keys;
    while (st.step()) {
        long long begin = 0, end = 0;
        if (sqlite3_column_type(raw, 1) == SQLITE_TEXT && sqlite3_column_type(raw, 2) == SQLITE_TEXT &&
            storedSeconds(raw, 1, begin) && storedSeconds(raw, 2, end) && end >= begin)
            range.m_longestSpan = std::max(range.m_longestSpan, end - begin);
        else
            keys.push_back(sqlite3_column_int64(raw, 0));
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    QStringList list;
    for (long long key : keys)
        list << QString::number(key);
    range.m_otherKeys = list.join(QLatin1Char(','));
    return range;
}

void OverlapRange::bounds(double begin, double end, QString& low, QString& high) const
{
    QString s, e;
    texts(begin, end, s, e, low, high);
}

void OverlapRange::texts(double begin, double end, QString& s, QString& e, QString& low, QString& high) const
{
    s = oledate::toStorageText(begin);
    e = oledate::toStorageText(end);
    const bool beginFirst = QString::compare(s, e) <= 0;
    const QString& m = beginFirst ? s : e;
    high = beginFirst ? e : s;
    long long seconds = 0;
    const QByteArray text = m.toLatin1();
    if (QString::compare(m, m_earliest) >= 0 && storedSeconds(text.constData(), static_cast<int>(text.size()), seconds))
        low = storedText(seconds - m_longestSpan);
    else
        low.clear(); // every row that begins up to the span's end
}

QString OverlapRange::keyTerm() const
{
    return m_otherKeys.isEmpty() ? QString()
                                 : QStringLiteral(" OR ReservationID IN (") + m_otherKeys + QLatin1Char(')');
}

QString OverlapRange::condition() const
{
    return QStringLiteral("(BeginDate BETWEEN ?3 AND ?4") + keyTerm() + QStringLiteral(") AND ") +
           OverlapTerms(QStringLiteral("?1"), QStringLiteral("?2"));
}

void OverlapRange::bind(Statement& statement, double begin, double end) const
{
    QString texts[4];
    this->texts(begin, end, texts[0], texts[1], texts[2], texts[3]);
    for (int i = 0; i < 4; ++i) {
        const QByteArray text = texts[i].toLatin1();
        sqlite3_bind_text(statement.get(), i + 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

QString OverlapRange::condition(double begin, double end) const
{
    QString s, e, low, high;
    texts(begin, end, s, e, low, high);
    return QStringLiteral("(BeginDate BETWEEN ") + quoted(low) + QStringLiteral(" AND ") + quoted(high) + keyTerm() +
           QStringLiteral(") AND ") + OverlapTerms(quoted(s), quoted(e));
}

} // namespace tbn
