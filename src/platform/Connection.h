#pragma once

#include "DatabaseFileLock.h"
#include "Errors.h"
#include "Variant.h"

#include <QString>
#include <chrono>
#include <map>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tbn {

class BusyPointer;

// The collation under which every connection of the program compares texts as jettext::compare does (letter
// case never counts, accents only after the base letters); the schema declares its text columns with it. A
// program without it refuses a statement that needs it by this name, rather than order the texts otherwise.
inline constexpr char kTextCollation[] = "TABLINOR_NOCASE";

// A database error: the engine's message as description, its result code and the SQL text it came from
// (as written by the program; bound values are never part of it).
class DbError : public Error
{
public:
    DbError(int sqliteCode, const QString& message, const QString& sql)
        : Error(err::Database, message), m_code(sqliteCode), m_sql(sql)
    {
    }
    int sqliteCode() const { return m_code; }
    const QString& sql() const { return m_sql; }

private:
    int m_code;
    QString m_sql;
};

// Field type codes as the program tests them.
namespace fieldtype {
constexpr int SmallInt = 2;
constexpr int Integer = 3;
constexpr int Single = 4;
constexpr int Double = 5;
constexpr int Currency = 6;
constexpr int Date = 7;
constexpr int Boolean = 11;
constexpr int Byte = 17;
constexpr int BigInt = 20;
constexpr int Text = 202;
constexpr int Memo = 203;
// The code of a declared column type ("INTEGER", "VARCHAR(50)", "DATETIME", ...); 0 when unknown.
int fromDeclaredType(const char* declared);
} // namespace fieldtype

// Converts a value for a column of the given type code, as an assignment to a field does; raises
// tbn::Error when the value cannot be taken (an empty text for a number or a date, letters for a number, a
// date past 31.12.9999).
Variant convertForColumn(const Variant& value, int type);

struct TableColumn
{
    QString name;
    int type = 0;
    bool rowidAlias = false; // the INTEGER PRIMARY KEY
    Variant defaultValue = Variant::null();
};

struct TableInfo
{
    QString name;
    std::vector<TableColumn> columns;
    int columnIndex(const QString& name) const; // -1 when missing
};

class Connection;

// A prepared statement from the connection's cache; returned to the cache when it goes out of scope.
class Statement
{
public:
    Statement(Connection* conn, sqlite3_stmt* stmt, std::vector<sqlite3_stmt*>* slot, unsigned generation);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    ~Statement();

    sqlite3_stmt* get() const { return m_stmt; }
    // 1-based; a Date is bound in the stored text form, and one past 31.12.9999 raises tbn::Error (overflow).
    void bind(int index, const Variant& value);
    // Steps once; true while rows come. Raises DbError on failure.
    bool step();
    // Runs the statement to its end.
    void run();

private:
    Connection* m_conn;
    sqlite3_stmt* m_stmt;
    std::vector<sqlite3_stmt*>* m_slot; // where the statement goes back to
    unsigned m_generation;
};

// The one connection to the database file. Opening never creates a file: a missing file is an error.
class Connection
{
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int CommandTimeout = 60; // seconds a statement (and the open) waits for a lock held by another program

    void Open(const QString& path);
    void Close();
    int State() const { return m_db ? 1 : 0; }
    // Runs one statement (a second statement in the text is refused).
    void Execute(const QString& sql);

    // Nested transactions; the outermost one holds the write lock from its start.
    //
    // A transaction is all or nothing. When SQLite has ended it by itself (on a full disk or an I/O error it
    // rolls back on its own) or a failure of the file or the engine has hit one of its statements, it is
    // broken: from then on every statement, a nested BeginTrans and CommitTrans fail with that failure, so
    // that nothing runs on in autocommit, until RollbackTrans has ended the outermost level. RollbackTrans
    // is quiet then.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int transactionLevel() const { return m_transactionLevel; }
    bool transactionBroken() { return isBroken(); }
    // The failure that broke the transaction; null while it is not broken.
    const DbError* transactionFailure() { return isBroken() ? &*m_failure : nullptr; }

    const QString& path() const { return m_path; }
    // The file SQLite has open (its full name), or "" while closed.
    QString fileName() const;
    // Takes the lock that every open connection holds on its file (see DatabaseFileLock) exclusively,
    // without waiting: false while another connection, of this or another copy of the program, has the file
    // open. Held until Close.
    bool lockFileExclusively() { return m_fileLock.tryExclusive(); }
    sqlite3* handle() const { return m_db; }
    long long lastInsertRowId() const;
    int changes() const;

    // The columns of a table of the database, or null when no table has that name (views are no tables).
    const TableInfo* tableInfo(const QString& name);

    // A statement for SQLite SQL (already translated), from the cache.
    Statement prepare(const QString& sqliteSql, const QString& programSql);
    Statement prepare(const std::string& sqliteSql, const QString& programSql);

private:
    friend class Statement;
    void giveBack(std::vector<sqlite3_stmt*>* slot, unsigned generation, sqlite3_stmt* stmt);
    [[noreturn]] void raiseError(int rc, const QString& sql);
    // Marks the transaction broken when the failure ended it or may have.
    void noteFailure(const DbError& error);
    // True while a transaction is open that is broken; notices when SQLite has ended it by itself.
    bool isBroken();
    // Raises the failure that broke the transaction, for a statement that would run in it.
    [[noreturn]] void raiseBroken(const QString& sql) const;
    void clearCache();
    void loadTables();
    // SQLite's busy handler: waits for another connection's lock, with the busy pointer, up to CommandTimeout.
    static int waitForLock(void* connection, int count);
    void endLockWait();

    sqlite3* m_db = nullptr;
    QString m_path;
    int m_transactionLevel = 0;
    // What broke the transaction.
    std::optional<DbError> m_failure;
    std::unordered_map<std::string, std::vector<sqlite3_stmt*>> m_cache; // idle statements by SQL text
    size_t m_cached = 0;
    unsigned m_generation = 0; // changes when the cache is emptied
    std::map<QString, std::unique_ptr<TableInfo>> m_tables; // keyed by lower-case name
    bool m_tablesLoaded = false;
    DatabaseFileLock m_fileLock; // held from Open to Close
    // The busy pointer, from a statement's first wait for a lock to the statement's end.
    std::unique_ptr<BusyPointer> m_lockWaitPointer;
    std::chrono::steady_clock::time_point m_lockWaitStart;
};

// Rolls back in its destructor unless committed; never throws from there.
class Transaction
{
public:
    explicit Transaction(Connection& conn) : m_conn(conn) { m_conn.BeginTrans(); }
    ~Transaction();
    void commit();
    // Ends the transaction now, undoing what it did, as its destructor would (nothing is raised): the lock goes
    // before, say, a message that the user reads.
    void rollback();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_conn;
    bool m_done = false;
};

// Copies the database file at source into a new, compacted file at destination (which must not exist).
// The source is left untouched; on failure no destination file remains.
void CompactDatabaseFile(const QString& source, const QString& destination);

// Creates a new database file at path from an SQL script. An existing file is never touched: the script
// runs into a temporary file that is renamed to path when it is complete.
void CreateDatabaseFile(const QString& path, const QString& script);

} // namespace tbn
