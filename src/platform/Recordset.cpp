/*
 * Implements a recordset over SQLite that reads a whole query result into memory and then moves a
 * cursor over it. Open translates the SQL, prepares it and stores every cell in one row-major
 * store whose row width is the column count. The Move, Find and position members only change
 * m_pos. Field objects read and write through their recordset. Assignments and AddNew collect
 * values in m_edit and m_assigned. Update writes them as an INSERT, or as an UPDATE keyed by row
 * id, and then copies them into the cache. Updates work only when every column traces back to a
 * single table.
 */
#include "Recordset.h"

#include "Formats.h"
#include "JetText.h"
#include "OleDate.h"
#include "SqlDialect.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace tbn {
namespace {

// Shared error for reads and moves that have no valid row under the cursor.
[[noreturn]] void noCurrentRecord()
{
    raise(err::NoCurrentRecord, QStringLiteral("BOF oder EOF ist True, oder der aktuelle Datensatz wurde gelöscht."));
}

} // namespace

// Converts by the cell's SQLite storage class first, then by the declared field type, where type 0
// means no declared type. For example, INTEGER 1 becomes true in a Boolean column, "1" in a Text
// column, and day number 1.0 in a Date column.
Variant columnValue(sqlite3_stmt* st, int i, int type)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return Variant::null();
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, i);
        switch (type) {
        case fieldtype::Boolean:
            return Variant(v != 0);
        case fieldtype::Date:
            return Variant::fromDate(static_cast<double>(v));
        case fieldtype::Double:
        case fieldtype::Single:
        case fieldtype::Currency:
            return Variant(static_cast<double>(v));
        case fieldtype::Text:
        case fieldtype::Memo:
            return Variant(QString::number(v));
        default:
            return Variant::fromInt64(v);
        }
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, i);
        switch (type) {
        case fieldtype::Boolean:
            return Variant(d != 0);
        case fieldtype::Date:
            return Variant::fromDate(d);
        case fieldtype::Text:
        case fieldtype::Memo:
            return Variant(fmt::number(d));
        default:
            return Variant(d);
        }
    }
    // Covers TEXT and every other storage class not handled above; those cells are read as their
    // text bytes.
    default: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        double d = 0;
        // The strict storage form "YYYY-MM-DD HH:MM:SS" is also tried for undeclared columns, so
        // date expressions without a declared type still come back as dates.
        if ((type == fieldtype::Date || type == 0) && oledate::fromStorageText(p, n, d)) return Variant::fromDate(d);
        QString s = QString::fromUtf8(p, n);
        // Only declared Date columns try the looser fmt parse, so ordinary text in untyped columns
        // is never turned into a date.
        if (type == fieldtype::Date && fmt::parseDateTime(s, d)) return Variant::fromDate(d);
        // Boolean text that reads as a number becomes a flag; any other text stays a string.
        if (type == fieldtype::Boolean && fmt::parseNumber(s, d)) return Variant(d != 0);
        return Variant(std::move(s));
    }
    }
}

namespace {

// Gives an undeclared column a field type from a sample value; every variant type not listed
// counts as Text.
int typeOfValue(const Variant& v)
{
    switch (v.type()) {
    case Variant::Type::Boolean:
        return fieldtype::Boolean;
    case Variant::Type::Long:
        return fieldtype::Integer;
    case Variant::Type::Double:
        return fieldtype::Double;
    case Variant::Type::Date:
        return fieldtype::Date;
    default:
        return fieldtype::Text;
    }
}

// One parsed Find criterion.
struct Criterion
{
    QString field;
    enum Op { Eq, Ne, Lt, Gt, Le, Ge, Like } op = Eq;
    // Records how the value was written: quoted ('...') gives Text, #...# gives Date, and anything
    // else gives Number if it parses, otherwise Text.
    enum Kind { Text, Number, Date } kind = Text;
    QString text;
    // Holds the value for the Number and Date kinds; Date values are day numbers.
    double number = 0;
};

// Error 3001 is used both for criteria that cannot be parsed and for positions out of range.
[[noreturn]] void badCriterion()
{
    raise(3001, QStringLiteral("Die Argumente sind vom falschen Typ, liegen außerhalb des zulässigen Bereichs oder "
                               "sind miteinander unvereinbar."));
}

// Parses "field operator value". For example, "[Last Name] >= 'M'" gives field "Last Name", op Ge
// and Text "M", and "Amount<100" gives field "Amount", op Lt and Number 100.
Criterion parseCriterion(const QString& criteria)
{
    Criterion c;
    const QString s = criteria.trimmed();
    int i = 0;
    const int n = static_cast<int>(s.size());
    if (i < n && s[i] == QLatin1Char('[')) {
        // The first "]" in the text closes the name, so a bracketed name cannot contain "]"; a
        // missing "]" is an error.
        const int close = static_cast<int>(s.indexOf(QLatin1Char(']')));
        if (close < 0) badCriterion();
        c.field = s.mid(1, close - 1);
        i = close + 1;
    } else {
        // An unbracketed name ends at the first space or operator character.
        while (i < n && !s[i].isSpace() && s[i] != QLatin1Char('=') && s[i] != QLatin1Char('<') &&
               s[i] != QLatin1Char('>'))
            ++i;
        c.field = s.left(i);
    }
    while (i < n && s[i].isSpace()) ++i;
    auto startsWith = [&](const char* op) { return QStringView(s).mid(i).startsWith(QLatin1String(op), Qt::CaseInsensitive); };
    // The two-character operators are tested before "<" and ">" so that "<=" is not read as "<"
    // followed by "=".
    if (startsWith("<=")) { c.op = Criterion::Le; i += 2; }
    else if (startsWith(">=")) { c.op = Criterion::Ge; i += 2; }
    else if (startsWith("<>")) { c.op = Criterion::Ne; i += 2; }
    else if (startsWith("=")) { c.op = Criterion::Eq; i += 1; }
    else if (startsWith("<")) { c.op = Criterion::Lt; i += 1; }
    else if (startsWith(">")) { c.op = Criterion::Gt; i += 1; }
    else if (startsWith("like") && i + 4 < n && s[i + 4].isSpace()) { c.op = Criterion::Like; i += 4; }
    else badCriterion();
    // Checked after the operator, so text such as "= 5" with no field name fails here.
    if (c.field.isEmpty()) badCriterion();
    const QString value = s.mid(i).trimmed();
    if (value.size() >= 2 && value.front() == QLatin1Char('\'') && value.back() == QLatin1Char('\'')) {
        c.kind = Criterion::Text;
        c.text = value.mid(1, value.size() - 2); // quotes inside are characters of the value
    } else if (value.size() >= 2 && value.front() == QLatin1Char('#') && value.back() == QLatin1Char('#')) {
        c.kind = Criterion::Date;
        if (!fmt::parseDateTime(value.mid(1, value.size() - 2), c.number)) badCriterion();
    } else {
        bool ok = false;
        // The C-locale conversion is tried first, then fmt::parseNumber. A bare word such as Smith
        // becomes a Text criterion rather than raising an error.
        c.number = value.toDouble(&ok);
        if (!ok && !fmt::parseNumber(value, c.number)) {
            c.kind = Criterion::Text;
            c.text = value;
        } else {
            c.kind = Criterion::Number;
        }
    }
    return c;
}

// Maps a three-way comparison result onto the operator; Like counts as equality here.
bool applyOp(Criterion::Op op, int cmp)
{
    switch (op) {
    case Criterion::Eq:
    case Criterion::Like:
        return cmp == 0;
    case Criterion::Ne:
        return cmp != 0;
    case Criterion::Lt:
        return cmp < 0;
    case Criterion::Gt:
        return cmp > 0;
    case Criterion::Le:
        return cmp <= 0;
    case Criterion::Ge:
        return cmp >= 0;
    }
    return false;
}

int compareNumbers(double a, double b)
{
    return (a > b) - (a < b);
}

// Null and Empty cells never match, not even with <>. Numeric and date cells are compared as
// numbers; a Text criterion is parsed as a date or a number to match the cell, and if that parse
// fails the cell does not match. A text cell is compared as text against a Text criterion, and is
// otherwise parsed according to the criterion's kind.
bool matches(const Criterion& c, const Variant& v)
{
    if (v.isNull() || v.isEmpty()) return false;
    if (c.op == Criterion::Like) return jettext::like(v.toString(), c.kind == Criterion::Text ? c.text : fmt::number(c.number));
    if (v.isNumeric() || v.isDate()) {
        double wanted = c.number;
        if (c.kind == Criterion::Text) {
            if (!(v.isDate() ? fmt::parseDateTime(c.text, wanted) : fmt::parseNumber(c.text, wanted))) return false;
        }
        return applyOp(c.op, compareNumbers(v.toDouble(), wanted));
    }
    if (c.kind == Criterion::Text) return applyOp(c.op, jettext::compare(v.toString(), c.text));
    double own = 0;
    const bool ok = c.kind == Criterion::Date ? fmt::parseDateTime(v.toString(), own) : fmt::parseNumber(v.toString(), own);
    return ok && applyOp(c.op, compareNumbers(own, c.number));
}

} // namespace

// --- Field -------------------------------------------------------------------------------------------

QString Field::Name() const
{
    // No bounds check here; the index was already checked by Recordset::Fields, and a Field is
    // only usable while its recordset keeps the same columns.
    return m_rs->m_columns[static_cast<size_t>(m_index)].name;
}

int Field::Type() const
{
    return m_rs->m_columns[static_cast<size_t>(m_index)].type;
}

const Variant& Field::Value() const
{
    // Goes through currentValue, so values assigned but not yet written are already visible.
    return m_rs->currentValue(m_index);
}

void Field::SetValue(const Variant& value)
{
    // The first assignment starts an edit; later ones add to it until Update or a move.
    m_rs->assign(m_index, value);
}

// --- Recordset ---------------------------------------------------------------------------------------

Recordset::~Recordset() = default;

// The three trailing int parameters are ignored. All rows are read during Open, so RecordCount is
// exact from the start.
void Recordset::Open(const QString& sqlText, Connection& conn, int, int, int)
{
    // Closing first means that an exception later in Open leaves the recordset closed, because
    // m_open is set only at the end.
    Close();
    if (conn.State() == 0)
        raise(3709, QStringLiteral("Die Verbindung kann für diesen Vorgang nicht verwendet werden. Sie ist entweder "
                                   "geschlossen oder in diesem Zusammenhang ungültig."));
    const QString translated = sql::translate(sqlText);
    const sql::SelectShape shape = sql::analyse(translated);
    const TableInfo* table = shape.singleTable.isEmpty() ? nullptr : conn.tableInfo(shape.singleTable);

    // An updatable recordset also reads the row ids of its rows.
    std::optional<Statement> statement;
    int first = 0;
    if (table) {
        // Puts the row id in front of the select list at selectListStart. Column 0 then holds the
        // row id, and first = 1 shifts every user column by one.
        const QString withRowid = translated.left(shape.selectListStart) + QStringLiteral(" _rowid_ AS tbn_rowid__,") +
                                  translated.mid(shape.selectListStart);
        try {
            statement.emplace(conn.prepare(withRowid, sqlText));
            first = 1;
        } catch (const DbError&) {
            table = nullptr;
        }
    }
    if (!statement) statement.emplace(conn.prepare(translated, sqlText));
    sqlite3_stmt* st = statement->get();

    const int count = sqlite3_column_count(st);
    // A statement without result columns is only executed, and the recordset stays closed.
    if (count == 0) {
        statement->run(); // a statement that returns no rows
        return;
    }
    std::vector<Column> columns;
    columns.reserve(static_cast<size_t>(count - first));
    // One column that is computed or comes from another table makes the whole recordset read-only.
    bool writable = table != nullptr;
    for (int i = first; i < count; ++i) {
        Column c;
        c.name = QString::fromUtf8(sqlite3_column_name(st, i));
        c.type = fieldtype::fromDeclaredType(sqlite3_column_decltype(st, i));
        if (table) {
            const char* origin = sqlite3_column_origin_name(st, i);
            const char* originTable = sqlite3_column_table_name(st, i);
            if (origin && originTable && table->name.compare(QString::fromUtf8(originTable), Qt::CaseInsensitive) == 0)
                c.tableColumn = table->columnIndex(QString::fromUtf8(origin));
            if (c.tableColumn < 0) writable = false;
        }
        columns.push_back(std::move(c));
    }

    CellStore cells;
    std::vector<long long> rowids;
    int rows = 0;
    const int width = count - first;
    // A text equal to the one above it in its column shares that value instead of being decoded again
    // (lists repeat cities, users, states and dates row after row).
    std::vector<std::string> lastText(static_cast<size_t>(width));
    std::vector<Variant> lastValue(static_cast<size_t>(width));
    while (statement->step()) {
        if (first) rowids.push_back(sqlite3_column_int64(st, 0));
        for (int i = 0; i < width; ++i) {
            const size_t c = static_cast<size_t>(i);
            // Only TEXT cells use the repeat cache; numbers are cheap to convert each time.
            if (sqlite3_column_type(st, i + first) == SQLITE_TEXT) {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i + first));
                const size_t n = static_cast<size_t>(sqlite3_column_bytes(st, i + first));
                // lastValue starts Empty, so the first text in each column is always decoded. A
                // later text is reused only when its bytes are identical.
                if (!lastValue[c].isEmpty() && lastText[c].size() == n && std::memcmp(lastText[c].data(), text, n) == 0) {
                    cells.push_back(lastValue[c]);
                    continue;
                }
                lastText[c].assign(text, n);
                lastValue[c] = columnValue(st, i + first, columns[c].type);
                cells.push_back(lastValue[c]);
                continue;
            }
            cells.push_back(columnValue(st, i + first, columns[c].type));
        }
        ++rows;
    }
    // Columns without a declared type take the type of their first non-null value; with no rows,
    // or only nulls, they become Text.
    for (int i = 0; i < width; ++i) {
        Column& c = columns[static_cast<size_t>(i)];
        if (c.type != 0) continue;
        c.type = fieldtype::Text;
        for (int r = 0; r < rows; ++r) {
            const Variant& v = cells[static_cast<size_t>(r * width + i)];
            if (!v.isNull()) {
                c.type = typeOfValue(v);
                break;
            }
        }
    }

    m_conn = &conn;
    m_source = sqlText;
    m_table = writable ? table->name : QString();
    m_columns = std::move(columns);
    m_cells = std::move(cells);
    // Row ids are kept only when the recordset is writable; Update indexes them by m_pos.
    m_rowids = writable ? std::move(rowids) : std::vector<long long>();
    m_rowCount = rows;
    // The cursor starts on row 0; for an empty result that position is both Eof and Bof.
    m_pos = 0;
    m_editMode = EditNone;
    m_open = true;
}

void Recordset::Close()
{
    // Any pending edit is discarded without being written.
    m_open = false;
    m_conn = nullptr;
    m_table.clear();
    m_columns.clear();
    m_cells.clear();
    m_rowids.clear();
    m_rowCount = 0;
    m_pos = 0;
    m_editMode = EditNone;
    m_edit.clear();
    m_assigned.clear();
}

void Recordset::requireOpen() const
{
    if (!m_open) raise(err::ObjectClosed, QStringLiteral("Der Vorgang ist für ein geschlossenes Objekt nicht zulässig."));
}

void Recordset::requireCurrent() const
{
    requireOpen();
    // While AddNew is pending, the new row is not in the cache, so no cursor row is needed.
    if (m_editMode == EditAdd) return;
    if (m_pos < 0 || m_pos >= m_rowCount) noCurrentRecord();
}

int Recordset::RecordCount() const
{
    requireOpen();
    return m_rowCount;
}

bool Recordset::Eof() const
{
    requireOpen();
    // Eof is the position m_rowCount and Bof is -1; Move and Find leave the cursor on one of these
    // when they run past the ends.
    return m_rowCount == 0 || m_pos >= m_rowCount;
}

bool Recordset::Bof() const
{
    requireOpen();
    return m_rowCount == 0 || m_pos < 0;
}

void Recordset::finishPendingEdit()
{
    // Moving commits a pending edit; if Update raises, the move does not happen and the edit stays
    // pending.
    if (m_editMode != EditNone) Update();
}

void Recordset::MoveFirst()
{
    requireOpen();
    finishPendingEdit();
    m_pos = 0;
}

void Recordset::MoveLast()
{
    requireOpen();
    finishPendingEdit();
    m_pos = m_rowCount > 0 ? m_rowCount - 1 : 0;
}

void Recordset::MoveNext()
{
    requireOpen();
    finishPendingEdit();
    // From the last row, MoveNext reaches Eof; a second call raises.
    if (Eof()) noCurrentRecord();
    ++m_pos;
}

void Recordset::MovePrevious()
{
    requireOpen();
    finishPendingEdit();
    if (Bof()) noCurrentRecord();
    --m_pos;
}

void Recordset::Move(int rows)
{
    requireOpen();
    finishPendingEdit();
    if (rows != 0 && m_rowCount == 0) noCurrentRecord();
    const long long target = static_cast<long long>(m_pos) + rows;
    // Clamps to Bof (-1) or Eof (m_rowCount). With 5 rows and m_pos 2, Move(-5) gives -1 and
    // Move(10) gives 5. Move(0) is allowed even when there are no rows.
    m_pos = target < 0 ? -1 : target >= m_rowCount ? m_rowCount : static_cast<int>(target);
}

int Recordset::AbsolutePosition() const
{
    requireOpen();
    // Positions are 1-based; PosBOF and PosEOF are returned off the ends.
    if (m_rowCount == 0 || m_pos < 0) return PosBOF;
    if (m_pos >= m_rowCount) return PosEOF;
    return m_pos + 1;
}

void Recordset::SetAbsolutePosition(int position)
{
    requireOpen();
    finishPendingEdit();
    if (position < 1 || position > m_rowCount) badCriterion();
    m_pos = position - 1;
}

// start is a 1-based row that overrides the cursor, and skipRecords shifts the first row checked.
// Without a skip, the starting row itself is tested. For example, with 10 rows, m_pos 3 and skip 1
// forward, testing begins at row 4. With no match, the cursor ends at Eof (forward) or Bof
// (backward).
void Recordset::Find(const QString& criteria, int skipRecords, int direction, int start)
{
    requireOpen();
    finishPendingEdit();
    const Criterion c = parseCriterion(criteria);
    const int field = findIndex(c.field);
    if (field < 0) raise(err::ItemNotFound, QStringLiteral("Das Element wurde nicht gefunden: %1").arg(c.field));
    const int step = direction == SearchBackward ? -1 : 1;
    int row = start > 0 ? start - 1 : m_pos;
    // Searching forward from Bof starts at row 0; searching backward from Bof starts at -1 and
    // finds nothing. Searching backward from Eof starts at the last row.
    if (row < 0) row = step > 0 ? 0 : -1;
    if (row >= m_rowCount) row = step > 0 ? m_rowCount : m_rowCount - 1;
    row += skipRecords * step;
    for (; row >= 0 && row < m_rowCount; row += step) {
        if (matches(c, m_cells[static_cast<size_t>(row) * m_columns.size() + static_cast<size_t>(field)])) {
            m_pos = row;
            return;
        }
    }
    m_pos = step > 0 ? m_rowCount : -1;
}

int Recordset::FieldCount() const
{
    requireOpen();
    return static_cast<int>(m_columns.size());
}

int Recordset::findIndex(const QString& name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) // the usual case: the name as the column has it
        if (m_columns[i].name == name) return static_cast<int>(i);
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    // A qualified name ("tbl_Clients.LastName") also finds its column.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The part after the last dot is looked up again, so "tbl_Clients.LastName" finds a column
    // named "LastName".
    if (dot >= 0) return findIndex(name.mid(dot + 1));
    return -1;
}

int Recordset::fieldIndex(const QString& name) const
{
    // Returns -1 on a closed recordset where findIndex callers through Fields would raise.
    return m_open ? findIndex(name) : -1;
}

Field Recordset::Fields(int index)
{
    requireOpen();
    if (index < 0 || index >= static_cast<int>(m_columns.size()))
        raise(err::ItemNotFound, QStringLiteral("Das Element wurde nicht gefunden: %1").arg(index));
    return Field(this, index);
}

Field Recordset::Fields(const QString& name)
{
    requireOpen();
    const int index = findIndex(name);
    if (index < 0) raise(err::ItemNotFound, QStringLiteral("Das Element wurde nicht gefunden: %1").arg(name));
    return Field(this, index);
}

const Variant& Recordset::valueAt(int row, int field) const
{
    requireOpen();
    // Reads the cache directly, so pending edits are not seen here.
    if (row < 0 || row >= m_rowCount || field < 0 || field >= static_cast<int>(m_columns.size())) noCurrentRecord();
    return m_cells[static_cast<size_t>(row) * m_columns.size() + static_cast<size_t>(field)];
}

const Variant& Recordset::currentValue(int index) const
{
    requireCurrent();
    // In AddNew a field not yet assigned reads as Null, not as the table default; in an ordinary
    // edit it reads the cached value.
    if (m_editMode != EditNone && m_assigned[static_cast<size_t>(index)]) return m_edit[static_cast<size_t>(index)];
    if (m_editMode == EditAdd) {
        // A static object, so the returned reference stays valid after the call returns.
        static const Variant null = Variant::null();
        return null;
    }
    return m_cells[static_cast<size_t>(m_pos) * m_columns.size() + static_cast<size_t>(index)];
}

void Recordset::assign(int index, const Variant& value)
{
    requireCurrent();
    const Column& c = m_columns[static_cast<size_t>(index)];
    if (m_table.isEmpty() || c.tableColumn < 0)
        raise(err::NotUpdatable, QStringLiteral("Die aktuelle Datensatzgruppe unterstützt keine Aktualisierung."));
    // The value is converted when it is assigned, so a conversion error is raised here rather than
    // at Update.
    Variant converted = convertForColumn(value, c.type);
    // The edit arrays are sized to the column count only on the first assignment; AddNew has
    // already set them up.
    if (m_editMode == EditNone) {
        m_editMode = EditInProgress;
        m_edit.assign(m_columns.size(), Variant::null());
        m_assigned.assign(m_columns.size(), false);
    }
    m_edit[static_cast<size_t>(index)] = std::move(converted);
    m_assigned[static_cast<size_t>(index)] = true;
}

void Recordset::AddNew()
{
    requireOpen();
    if (m_table.isEmpty())
        raise(err::NotUpdatable, QStringLiteral("Die aktuelle Datensatzgruppe unterstützt keine Aktualisierung."));
    // A pending edit, including an earlier AddNew, is written before the new row is started.
    finishPendingEdit();
    m_editMode = EditAdd;
    m_edit.assign(m_columns.size(), Variant::null());
    m_assigned.assign(m_columns.size(), false);
}

// Works even on a closed recordset, and leaves the cursor where it is.
void Recordset::CancelUpdate()
{
    m_editMode = EditNone;
    m_edit.clear();
    m_assigned.clear();
}

// Column names are quoted table-column names. For example, assigned columns a and b in an edit
// give UPDATE "t" SET "a"=?,"b"=? WHERE _rowid_=?. AddNew with nothing assigned gives DEFAULT
// VALUES.
QString Recordset::updateStatement(const TableInfo& table, const std::vector<size_t>& bound) const
{
    auto columnName = [&](size_t i) {
        return QLatin1Char('"') + table.columns[static_cast<size_t>(m_columns[i].tableColumn)].name + QLatin1Char('"');
    };
    const QString quotedTable = QLatin1Char('"') + table.name + QLatin1Char('"');
    if (m_editMode == EditAdd) {
        if (bound.empty()) return QStringLiteral("INSERT INTO ") + quotedTable + QStringLiteral(" DEFAULT VALUES");
        QString names, marks;
        for (size_t i : bound) {
            if (!names.isEmpty()) {
                names += QLatin1Char(',');
                marks += QLatin1Char(',');
            }
            names += columnName(i);
            marks += QLatin1Char('?');
        }
        return QStringLiteral("INSERT INTO ") + quotedTable + QStringLiteral(" (") + names + QStringLiteral(") VALUES (") +
               marks + QLatin1Char(')');
    }
    QString sets;
    for (size_t i : bound) {
        if (!sets.isEmpty()) sets += QLatin1Char(',');
        sets += columnName(i) + QStringLiteral("=?");
    }
    return QStringLiteral("UPDATE ") + quotedTable + QStringLiteral(" SET ") + sets + QStringLiteral(" WHERE _rowid_=?");
}

void Recordset::Update()
{
    requireOpen();
    if (m_editMode == EditNone) return;
    const TableInfo* table = m_conn->tableInfo(m_table);
    if (!table) raise(err::NotUpdatable, QStringLiteral("Die Tabelle %1 wurde nicht gefunden.").arg(m_table));
    const size_t width = m_columns.size();

    // Reuses a member vector so that loops of updates do not reallocate it.
    std::vector<size_t>& bound = m_bound;
    bound.clear();
    for (size_t i = 0; i < width; ++i)
        if (m_assigned[i]) bound.push_back(i);
    // Loops write the same columns row after row: the statement text is kept for the last set of columns.
    if (m_statementMode != m_editMode || m_statementColumns != m_assigned) {
        m_statementMode = m_editMode;
        m_statementColumns = m_assigned;
        m_statementSql = updateStatement(*table, bound);
        m_statementKey = m_statementSql.toStdString();
    }
    {
        Statement st = m_conn->prepare(m_statementKey, m_statementSql);
        int k = 1;
        for (size_t i : bound) st.bind(k++, m_edit[i]);
        // The row id goes last, matching the final placeholder in the WHERE clause.
        if (m_editMode != EditAdd) st.bind(k, Variant::fromInt64(m_rowids[static_cast<size_t>(m_pos)]));
        st.run();
    }

    if (m_editMode == EditAdd) {
        // The new row is appended to the cache. Assigned cells keep their values, a row-id alias
        // column gets the new row id, and other cells get the default value recorded in TableInfo.
        const long long rowid = m_conn->lastInsertRowId();
        for (size_t i = 0; i < width; ++i) {
            const TableColumn& tc = table->columns[static_cast<size_t>(m_columns[i].tableColumn)];
            if (m_assigned[i]) m_cells.push_back(std::move(m_edit[i]));
            else if (tc.rowidAlias) m_cells.push_back(Variant::fromInt64(rowid));
            else m_cells.push_back(tc.defaultValue);
        }
        m_rowids.push_back(rowid);
        // The cursor moves to the new row, which is always the last row whatever the query's sort
        // order.
        m_pos = m_rowCount++;
    } else {
        // An UPDATE must change exactly one row. Otherwise this raises before the edit is reset,
        // so the edit stays pending.
        if (m_conn->changes() != 1)
            raise(err::Database, QStringLiteral("Der zu aktualisierende Datensatz wurde nicht gefunden."));
        for (size_t i : bound) {
            // When the row-id alias column itself is changed, the stored row id follows it so that
            // later updates reach the same row.
            if (table->columns[static_cast<size_t>(m_columns[i].tableColumn)].rowidAlias)
                m_rowids[static_cast<size_t>(m_pos)] = static_cast<long long>(m_edit[i].toDouble());
            m_cells[static_cast<size_t>(m_pos) * width + i] = std::move(m_edit[i]);
        }
    }
    m_editMode = EditNone;
    m_edit.clear();
    m_assigned.clear();
}

} // namespace tbn
