#pragma once

#include "Connection.h"
#include "Variant.h"

#include <QString>
#include <memory>
#include <vector>

namespace tbn {

class Recordset;

// The value of a result column of a statement as a recordset reads it for a field of the given type code
// (a date column's stored text becomes a Date, a flag column's number a Boolean, ...). For readers that
// go through the rows once without keeping them.
Variant columnValue(sqlite3_stmt* statement, int index, int type);

// One column of a recordset, seen at the current row.
class Field
{
public:
    Field(Recordset* rs, int index) : m_rs(rs), m_index(index) {}
    QString Name() const;
    int Type() const;
    // The value at the current row (the assigned value while an edit is pending).
    const Variant& Value() const;
    // Assigns a value, converted for the column; raises tbn::Error when the column cannot take it.
    void SetValue(const Variant& value);
    Field& operator=(const Variant& value)
    {
        SetValue(value);
        return *this;
    }
    int index() const { return m_index; }

private:
    Recordset* m_rs;
    int m_index;
};

// A keyset recordset: the rows of a query, read when it is opened, so RecordCount is exact at once and
// the cursor moves freely. A recordset that reads one table is updatable: AddNew, field assignments and
// Update add a row; assignments on the current row and Update change it (with bound values).
class Recordset
{
public:
    enum EditMode { EditNone = 0, EditInProgress = 1, EditAdd = 2 };
    enum { PosUnknown = -1, PosBOF = -2, PosEOF = -3 };
    enum { SearchForward = 1, SearchBackward = -1 };

    Recordset() = default;
    ~Recordset();
    Recordset(Recordset&& other) noexcept = default;
    Recordset& operator=(Recordset&& other) noexcept = default;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Opens the rows of the SQL text. A statement that returns no rows (a DELETE) is run and leaves the
    // recordset closed. Raises DbError when the statement fails.
    void Open(const QString& sql, Connection& conn, int cursorType = 1, int lockType = 3, int options = 1);
    void Close();
    int State() const { return m_open ? 1 : 0; }
    const QString& Source() const { return m_source; }

    int RecordCount() const;
    bool Eof() const;
    bool Bof() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(int rows);
    // The 1-based number of the current row; PosBOF or PosEOF off the rows.
    int AbsolutePosition() const;
    void SetAbsolutePosition(int position);

    // Moves to the next row (from the current one, or from the 1-based row start) that meets the
    // criterion: a field name, an operator (=, <>, <, >, <=, >= or Like) and a value ('text', #date# or a
    // number). Values are compared by type in memory; a quote inside the value is just a character. Not
    // found: EOF (forward) or BOF (backward).
    void Find(const QString& criteria, int skipRecords = 0, int direction = SearchForward, int start = 0);

    int FieldCount() const;
    Field Fields(int index);
    Field Fields(const QString& name);
    Field operator[](const QString& name) { return Fields(name); }
    int fieldIndex(const QString& name) const; // -1 when missing
    // The value of a field at a row (0-based), without moving the cursor.
    const Variant& valueAt(int row, int field) const;

    bool Updatable() const { return !m_table.isEmpty(); }
    void AddNew();
    void Update();
    void CancelUpdate();
    int EditMode() const { return m_editMode; }

private:
    friend class Field;
    struct Column
    {
        QString name;
        int type = 0;
        int tableColumn = -1; // index in the table's columns; -1: not writable
    };
    void requireOpen() const;
    void requireCurrent() const;
    void finishPendingEdit();
    const Variant& currentValue(int index) const;
    void assign(int index, const Variant& value);
    int findIndex(const QString& name) const;
    QString updateStatement(const TableInfo& table, const std::vector<size_t>& bound) const;

    Connection* m_conn = nullptr;
    bool m_open = false;
    QString m_source;
    QString m_table; // the table an updatable recordset reads
    std::vector<Column> m_columns;
    // The values row after row, kept in chunks so that reading many rows never moves the values read so far.
    class CellStore
    {
    public:
        void push_back(Variant&& v)
        {
            if (m_size % kChunk == 0) m_chunks.push_back(std::make_unique<Variant[]>(kChunk));
            m_chunks.back()[m_size % kChunk] = std::move(v);
            ++m_size;
        }
        void push_back(const Variant& v) { push_back(Variant(v)); }
        Variant& operator[](size_t i) { return m_chunks[i / kChunk][i % kChunk]; }
        const Variant& operator[](size_t i) const { return m_chunks[i / kChunk][i % kChunk]; }
        size_t size() const { return m_size; }
        void clear()
        {
            m_chunks.clear();
            m_size = 0;
        }

    private:
        static constexpr size_t kChunk = 4096;
        std::vector<std::unique_ptr<Variant[]>> m_chunks;
        size_t m_size = 0;
    };
    CellStore m_cells;
    std::vector<long long> m_rowids;
    int m_rowCount = 0;
    int m_pos = 0;
    int m_editMode = EditNone;
    std::vector<Variant> m_edit;
    std::vector<bool> m_assigned;
    // The statement of the last Update, for the next one that writes the same columns.
    int m_statementMode = EditNone;
    std::vector<bool> m_statementColumns;
    QString m_statementSql;
    std::string m_statementKey;
    std::vector<size_t> m_bound;
};

} // namespace tbn
