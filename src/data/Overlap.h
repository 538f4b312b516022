#pragma once

#include <QString>

namespace tbn {

class Connection;
class Statement;

// The condition under which a stored reservation shares time with the span from begin to end, over the columns
// BeginDate and EndDate: it begins inside [begin, end), or begins at or after begin and ends before end, or
// covers the span (begins at or before begin and ends at or after end), or ends inside (begin, end). Spans that
// only touch share no time; a reservation without EndDate shares time only when it begins inside the span.
// begin and end are SQL expressions: placeholders such as "?1", or dates written by SqlDate.
// On its own the condition leaves SQLite no index to use: it walks every reservation. OverlapRange finds the
// same rows through the index on BeginDate.
QString OverlapTerms(const QString& begin, const QString& end);

// The expression of the span index idx_Reservations_Span on tbl_Reservations, over its columns BeginDate and
// EndDate: the length in seconds of a row whose two dates are texts exactly in the stored form ("YYYY-MM-DD
// HH:MM:SS" of a real date and time) and whose end is not before its begin; 0 for a row with a text begin and
// no EndDate; -1 for every other row. The schema creates the index with this text; SQLite uses the index only
// where the expression is written the same way.
QString SpanIndexExpression();

// The rows that share time with the span from begin to end (OverlapTerms), as one condition with the dates
// written into its text, in a form SQLite answers through the BeginDate index: for SQL that travels as text
// and may run again later. The rows are found through a range on BeginDate that starts the longest stored
// span, at most a day, before the span, and by their key when they are longer than a day and end from the
// span's begin on, or when their dates cannot be bounded (span index -1). The condition reads both from the
// span index each time it runs, so it holds for rows written after it was made, by a restore or by another
// copy of the program. OverlapTerms stays its final filter: it finds exactly the rows the terms alone find.
// The rows must carry tbl_Reservations' ReservationID, BeginDate and EndDate under those names.
QString OverlapCondition(double begin, double end);

// The rows that share time with a span, found through a range of the BeginDate index: a reservation that reaches
// into a span begins at most the longest span among the stored reservations before it. The range is read once
// from the rows a search looks at and serves any number of spans after it. Rows whose dates cannot be bounded
// that way (no begin, an end before the begin, a date that is not in the stored form) are found by their key
// instead. The condition keeps OverlapTerms as its final filter, so it finds exactly the rows the terms alone
// find, only faster.
//
// The rows must carry tbl_Reservations' ReservationID, BeginDate and EndDate under those names. Where
// tbl_Reservations is joined to other tables, let it lead the search ("FROM tbl_Reservations CROSS JOIN
// tbl_ResvObjects ON ...") and put a "+" before a condition's column of the joined table that has an index of
// its own ("+tbl_ResvObjects.VenueObjectFX IN (...)"): SQLite otherwise may walk that index for every row of the
// range. The range itself is read best with SQLite free to start from the joined table (INNER JOIN, no "+").
class OverlapRange
{
public:
    // Reads the range from the rows of `from` (a FROM clause) and `where` (a condition; "" for every row), both
    // SQL written by the program: the rows the search will look at, or more. The range serves spans that begin
    // and end no earlier than `earliest`; for an earlier span it takes every row up to the span's end. Raises
    // tbn::Error when the rows cannot be read.
    static OverlapRange read(Connection& conn, const QString& from, const QString& where, double earliest);

    // The condition with the span as ?1 (begin) and ?2 (end) and the range as ?3 and ?4; bind() sets all four.
    QString condition() const;
    void bind(Statement& statement, double begin, double end) const;
    // The condition for one span with its dates written into the text, for SQL that travels as text.
    QString condition(double begin, double end) const;

    // The range on BeginDate for a span, as stored date texts: from `low` to `high`, both included.
    void bounds(double begin, double end, QString& low, QString& high) const;

    // The longest span in seconds and the keys (comma-separated) of the rows found by key; for tests.
    long long longestSpan() const { return m_longestSpan; }
    const QString& otherKeys() const { return m_otherKeys; }

private:
    QString keyTerm() const;
    // The span's begin and end texts and the range's bounds.
    void texts(double begin, double end, QString& s, QString& e, QString& low, QString& high) const;

    QString m_earliest;          // stored text of `earliest`
    long long m_longestSpan = 0; // seconds
    QString m_otherKeys;
};

} // namespace tbn
