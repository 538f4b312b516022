#include "Connection.h"

#include "BusyPointer.h"
#include "DbFailures.h"
#include "Formats.h"
#include "JetText.h"
#include "OleDate.h"
#include "Paths.h"
#include "SqlDialect.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace tbn {
namespace {

const char* kDateMismatch = "Datentypen in Kriterienausdruck unverträglich.";

// A date whose stored text would have more than four digits of year is refused as the date type's overflow:
// stored dates must keep the order of their texts, which every range condition relies on.
double storableDate(double value)
{
    if (!oledate::isStorable(value)) raise(err::Overflow, QStringLiteral("Überlauf"));
    return value;
}

// The value of a function argument as a day number; false when it is no date.
bool argToDate(sqlite3_value* v, double& out)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        out = sqlite3_value_double(v);
        return true;
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const int n = sqlite3_value_bytes(v);
        if (oledate::fromStorageText(text, n, out)) return true;
        return fmt::parseDateTime(QString::fromUtf8(text, n), out);
    }
    default:
        return false;
    }
}

// The date of a function's first argument; false when the result is set already (Null or an error).
bool dateArgument(sqlite3_context* ctx, sqlite3_value** argv, double& d)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return false;
    }
    if (!argToDate(argv[0], d)) {
        sqlite3_result_error(ctx, kDateMismatch, -1);
        return false;
    }
    return true;
}

void cdateFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double d = 0;
    if (!dateArgument(ctx, argv, d)) return;
    const QByteArray text = oledate::toStorageText(d).toLatin1();
    sqlite3_result_text(ctx, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

template <int Part> void datePartFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    double d = 0;
    if (!dateArgument(ctx, argv, d)) return;
    const auto p = oledate::toParts(d);
    sqlite3_result_int(ctx, Part == 0 ? p.year : Part == 1 ? p.month : p.day);
}

QString argText(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// X LIKE Y calls like(Y, X).
void likeFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The pattern is folded once per statement and kept with it while it stays the same.
    const auto* pattern = static_cast<const std::u32string*>(sqlite3_get_auxdata(ctx, 0));
    std::u32string local;
    if (!pattern) {
        local = jettext::likeFold(argText(argv[0]));
        sqlite3_set_auxdata(ctx, 0, new std::u32string(local), [](void* p) { delete static_cast<std::u32string*>(p); });
        pattern = &local;
    }
    const char* value = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    sqlite3_result_int(ctx, jettext::likeFolded(value, sqlite3_value_bytes(argv[1]), *pattern) ? 1 : 0);
}

int textCollation(void*, int na, const void* a, int nb, const void* b)
{
    return jettext::compare(static_cast<const char*>(a), na, static_cast<const char*>(b), nb);
}

void registerExtensions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Under a name of its own: SQLite's NOCASE keeps its meaning, so that an index on disk is in the same order
    // for every program that reads or writes the file.
    sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, textCollation, nullptr);
    sqlite3_create_function_v2(db, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "CDate", 1, flags, nullptr, cdateFunction, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Year", 1, flags, nullptr, datePartFunction<0>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Month", 1, flags, nullptr, datePartFunction<1>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Day", 1, flags, nullptr, datePartFunction<2>, nullptr, nullptr, nullptr);
}

Variant parseDefault(const char* text, int type)
{
    if (!text) return Variant::null();
    QString t = QString::fromUtf8(text).trimmed();
    while (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) t = t.mid(1, t.size() - 2).trimmed();
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return Variant::null();
    Variant v;
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\''))) {
        v = Variant(t.mid(1, t.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'")));
    } else {
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok) return Variant::null();
        v = d == std::trunc(d) && std::fabs(d) < 2147483648.0 ? Variant(static_cast<int>(d)) : Variant(d);
    }
    try {
        return convertForColumn(v, type);
    } catch (const Error&) {
        return Variant::null();
    }
}

// Failures of the file or the engine rather than of a statement's values. After one of them SQLite has undone
// the failed statement or the whole transaction, as it sees fit; either way the transaction cannot be completed.
bool isStorageFailure(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}

QString upperDecl(const char* declared)
{
    QString t = QString::fromLatin1(declared).trimmed().toUpper();
    const qsizetype paren = t.indexOf(QLatin1Char('('));
    if (paren >= 0) t = t.left(paren).trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (blank >= 0) t = t.left(blank);
    return t;
}

} // namespace

int fieldtype::fromDeclaredType(const char* declared)
{
    if (!declared || !*declared) return 0;
    const QString t = upperDecl(declared);
    if (t == QLatin1String("INTEGER") || t == QLatin1String("INT") || t == QLatin1String("LONG")) return Integer;
    if (t == QLatin1String("BOOLEAN") || t == QLatin1String("BIT") || t == QLatin1String("YESNO")) return Boolean;
    if (t == QLatin1String("DOUBLE") || t == QLatin1String("REAL") || t == QLatin1String("FLOAT")) return Double;
    if (t == QLatin1String("SINGLE")) return Single;
    if (t == QLatin1String("CURRENCY") || t == QLatin1String("MONEY")) return Currency;
    if (t == QLatin1String("BYTE") || t == QLatin1String("TINYINT")) return Byte;
    if (t == QLatin1String("BIGINT")) return BigInt;
    if (t == QLatin1String("SMALLINT") || t == QLatin1String("SHORT")) return SmallInt;
    if (t == QLatin1String("DATETIME") || t == QLatin1String("DATE") || t == QLatin1String("TIME")) return Date;
    if (t == QLatin1String("LONGTEXT") || t == QLatin1String("MEMO")) return Memo;
    if (t == QLatin1String("TEXT")) return QByteArray(declared).contains('(') ? Text : Memo;
    if (t.contains(QLatin1String("CHAR"))) return Text;
    return 0;
}

Variant convertForColumn(const Variant& value, int type)
{
    if (value.isNull() || value.isEmpty()) return Variant::null();
    switch (type) {
    case fieldtype::Integer:
        return Variant(value.toLong());
    case fieldtype::SmallInt:
    case fieldtype::Byte: {
        const int v = value.toLong();
        const bool fits = type == fieldtype::Byte ? (v >= 0 && v <= 255) : (v >= -32768 && v <= 32767);
        if (!fits) raise(err::Overflow, QStringLiteral("Überlauf"));
        return Variant(v);
    }
    case fieldtype::BigInt: {
        const double r = roundHalfEven(value.toDouble());
        if (!(std::fabs(r) < 9.2e18)) raise(err::Overflow, QStringLiteral("Überlauf"));
        return Variant::fromInt64(static_cast<std::int64_t>(r));
    }
    case fieldtype::Boolean:
        return Variant(value.toBool());
    case fieldtype::Double:
    case fieldtype::Single:
    case fieldtype::Currency:
        return Variant(value.toDouble());
    case fieldtype::Date:
        return Variant::fromDate(storableDate(value.toDate()));
    case fieldtype::Text:
    case fieldtype::Memo:
        return Variant(value.toString());
    default:
        return value;
    }
}

int TableInfo::columnIndex(const QString& n) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(n, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// --- Statement ---------------------------------------------------------------------------------------

Statement::Statement(Connection* conn, sqlite3_stmt* stmt, std::vector<sqlite3_stmt*>* slot, unsigned generation)
    : m_conn(conn), m_stmt(stmt), m_slot(slot), m_generation(generation)
{
}

Statement::Statement(Statement&& other) noexcept
    : m_conn(other.m_conn), m_stmt(other.m_stmt), m_slot(other.m_slot), m_generation(other.m_generation)
{
    other.m_stmt = nullptr;
}

Statement::~Statement()
{
    if (m_stmt) m_conn->giveBack(m_slot, m_generation, m_stmt);
}

void Statement::bind(int index, const Variant& v)
{
    switch (v.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        sqlite3_bind_null(m_stmt, index);
        break;
    case Variant::Type::Boolean:
    case Variant::Type::Long:
        sqlite3_bind_int64(m_stmt, index, v.longValue());
        break;
    case Variant::Type::Double:
        sqlite3_bind_double(m_stmt, index, v.doubleValue());
        break;
    case Variant::Type::Date: {
        const QByteArray t = oledate::toStorageText(storableDate(v.doubleValue())).toLatin1();
        sqlite3_bind_text(m_stmt, index, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
    }
    case Variant::Type::String: {
        // Most texts are plain ASCII: they go over without a conversion buffer of their own.
        const QString& t = v.stringValue();
        thread_local std::string ascii;
        ascii.resize(static_cast<size_t>(t.size()));
        const QChar* src = t.constData();
        bool plain = true;
        for (qsizetype i = 0; i < t.size() && plain; ++i) {
            const char16_t c = src[i].unicode();
            plain = c < 0x80;
            ascii[static_cast<size_t>(i)] = static_cast<char>(c);
        }
        if (plain) {
            sqlite3_bind_text(m_stmt, index, ascii.data(), static_cast<int>(ascii.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray u = t.toUtf8();
            sqlite3_bind_text(m_stmt, index, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
        }
        break;
    }
    }
}

bool Statement::step()
{
    if (m_conn->isBroken()) m_conn->raiseBroken(QString::fromUtf8(sqlite3_sql(m_stmt)));
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt));
    sqlite3_reset(m_stmt);
    m_conn->raiseError(rc, sql);
    return false;
}

void Statement::run()
{
    while (step()) {
    }
}

// --- Connection --------------------------------------------------------------------------------------

Connection::Connection() = default;

Connection::~Connection()
{
    Close();
}

void Connection::raiseError(int rc, const QString& sql)
{
    // A failure of the file itself (a lock held past the wait, a read-only or full database) is said in German;
    // the engine's own text stays for the statement's faults.
    QString message = databaseFailureText(rc);
    if (message.isEmpty())
        message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    DbError error(rc, message, sql);
    noteFailure(error);
    throw error;
}

void Connection::noteFailure(const DbError& error)
{
    if (m_transactionLevel == 0 || m_failure || !m_db) return;
    if (sqlite3_get_autocommit(m_db) || isStorageFailure(error.sqliteCode())) m_failure = error;
}

bool Connection::isBroken()
{
    if (m_transactionLevel == 0 || !m_db) return false;
    // SQLite has ended the transaction without a failure that came through here.
    if (!m_failure && sqlite3_get_autocommit(m_db))
        m_failure.emplace(SQLITE_ABORT, QStringLiteral("Die Datenbank hat die Transaktion abgebrochen."), QString());
    return m_failure.has_value();
}

void Connection::raiseBroken(const QString& sql) const
{
    throw DbError(m_failure->sqliteCode(), m_failure->description(), sql);
}

int Connection::waitForLock(void* connection, int count)
{
    auto* self = static_cast<Connection*>(connection);
    using namespace std::chrono;
    const auto now = steady_clock::now();
    if (count == 0) {
        // A new wait: the user sees that the program waits, not that it hangs.
        self->m_lockWaitStart = now;
        if (!self->m_lockWaitPointer) self->m_lockWaitPointer = std::make_unique<BusyPointer>();
    }
    const auto left = milliseconds(std::max(self->CommandTimeout, 0) * 1000LL) -
                      duration_cast<milliseconds>(now - self->m_lockWaitStart);
    if (left.count() <= 0) {
        self->endLockWait(); // the statement fails with SQLITE_BUSY
        return 0;
    }
    // Short steps first, so that a lock let go soon (another workstation's commit) costs little.
    static const int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int step = count < static_cast<int>(std::size(steps)) ? steps[count] : 100;
    sqlite3_sleep(static_cast<int>(std::min<long long>(step, left.count())));
    return 1;
}

void Connection::endLockWait()
{
    m_lockWaitPointer.reset();
}

void Connection::Open(const QString& path)
{
    Close();
    const QString file = paths::resolve(path);
    if (!QFileInfo(file).isFile())
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("Die Datei '%1' wurde nicht gefunden.").arg(path), QString());
    // The lock comes first: a compaction of another copy of the program that is under way ends before the
    // file is opened, and the file opened is the one that the compaction left.
    if (!m_fileLock.lockShared(file, CommandTimeout * 1000))
        throw DbError(
            SQLITE_BUSY,
            QStringLiteral("Die Datei '%1' wird gerade von einer anderen Kopie des Programms komprimiert.").arg(path),
            QString());
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        m_fileLock.release();
        throw DbError(rc, message, QString());
    }
    // Every statement waits for a lock that another workstation holds, the first one too: a start that meets
    // another workstation's commit waits for it to end.
    sqlite3_busy_handler(db, &Connection::waitForLock, this);
    // A file that is not a database fails here rather than at the first query.
    char* error = nullptr;
    const int probe = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &error);
    endLockWait();
    if (probe != SQLITE_OK) {
        const int code = sqlite3_errcode(db);
        QString message = databaseFailureText(code);
        if (message.isEmpty()) message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        sqlite3_close_v2(db);
        m_fileLock.release();
        throw DbError(code, message, QString());
    }
    // A page cache of up to 64 MiB: the availability checks and the lists read the same pages again and again,
    // and a large database then stays in memory instead of being read from the file each time.
    sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    registerExtensions(db);
    m_db = db;
    m_path = file;
}

QString Connection::fileName() const
{
    if (!m_db) return QString();
    const char* name = sqlite3_db_filename(m_db, "main");
    return name ? QFile::decodeName(name) : QString();
}

void Connection::clearCache()
{
    for (auto& [key, statements] : m_cache)
        for (sqlite3_stmt* stmt : statements) sqlite3_finalize(stmt);
    m_cache.clear();
    m_cached = 0;
    ++m_generation;
}

void Connection::Close()
{
    endLockWait();
    if (!m_db) return;
    clearCache();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_fileLock.release(); // after SQLite has let go of the file
    m_tables.clear();
    m_tablesLoaded = false;
    m_transactionLevel = 0;
    m_failure.reset();
}

Statement Connection::prepare(const QString& sqliteSql, const QString& programSql)
{
    return prepare(sqliteSql.toStdString(), programSql);
}

Statement Connection::prepare(const std::string& key, const QString& programSql)
{
    if (!m_db) throw DbError(SQLITE_MISUSE, QStringLiteral("Die Verbindung ist geschlossen."), programSql);
    if (isBroken()) raiseBroken(programSql);
    // Texts with values written into them rarely come twice; the cache starts afresh when it holds many.
    if (m_cache.size() > 512) clearCache();
    std::vector<sqlite3_stmt*>* slot = &m_cache[key];
    if (!slot->empty()) {
        sqlite3_stmt* stmt = slot->back();
        slot->pop_back();
        --m_cached;
        return Statement(this, stmt, slot, m_generation);
    }
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, key.c_str(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT,
                                      &stmt, &tail);
    if (rc != SQLITE_OK) raiseError(rc, programSql);
    if (!stmt) throw DbError(SQLITE_MISUSE, QStringLiteral("Die SQL-Anweisung ist leer."), programSql);
    if (!sql::isBlankTail(tail)) {
        sqlite3_finalize(stmt);
        throw DbError(SQLITE_MISUSE, QStringLiteral("Nach dem Ende der SQL-Anweisung wurden Zeichen gefunden."),
                      programSql);
    }
    return Statement(this, stmt, slot, m_generation);
}

void Connection::giveBack(std::vector<sqlite3_stmt*>* slot, unsigned generation, sqlite3_stmt* stmt)
{
    endLockWait(); // the statement's wait for a lock, if any, is over
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!m_db || generation != m_generation) {
        sqlite3_finalize(stmt);
        return;
    }
    if (m_cached >= 64) {
        // The idle statements of other texts make room, so the one in use now (a loop's statement) stays
        // cached rather than being prepared anew on every call once the cache has filled up.
        for (auto& [key, statements] : m_cache) {
            if (&statements == slot) continue;
            for (sqlite3_stmt* idle : statements) sqlite3_finalize(idle);
            m_cached -= statements.size();
            statements.clear();
        }
        if (m_cached >= 64) {
            sqlite3_finalize(stmt);
            return;
        }
    }
    slot->push_back(stmt);
    ++m_cached;
}

void Connection::Execute(const QString& sql)
{
    prepare(sql::translate(sql), sql).run();
}

long long Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Connection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

void Connection::BeginTrans()
{
    const QString sql = m_transactionLevel == 0 ? QStringLiteral("BEGIN IMMEDIATE")
                                                : QStringLiteral("SAVEPOINT tbn_%1").arg(m_transactionLevel);
    prepare(sql, sql).run();
    ++m_transactionLevel;
}

void Connection::CommitTrans()
{
    if (m_transactionLevel == 0) throw DbError(SQLITE_MISUSE, QStringLiteral("Keine Transaktion aktiv."), QString());
    const QString sql = m_transactionLevel == 1 ? QStringLiteral("COMMIT")
                                                : QStringLiteral("RELEASE tbn_%1").arg(m_transactionLevel - 1);
    prepare(sql, sql).run();
    --m_transactionLevel;
}

void Connection::RollbackTrans()
{
    if (m_transactionLevel == 0) throw DbError(SQLITE_MISUSE, QStringLiteral("Keine Transaktion aktiv."), QString());
    if (m_transactionLevel == 1) {
        m_transactionLevel = 0;
        m_failure.reset();
        if (!m_db || sqlite3_get_autocommit(m_db)) return; // the engine has already rolled back
        const QString sql = QStringLiteral("ROLLBACK");
        prepare(sql, sql).run();
        return;
    }
    // A broken transaction has nothing left to undo at an inner level: the outermost level ends it.
    const bool broken = isBroken();
    --m_transactionLevel;
    if (broken) return;
    try {
        const QString back = QStringLiteral("ROLLBACK TO tbn_%1").arg(m_transactionLevel);
        prepare(back, back).run();
        const QString release = QStringLiteral("RELEASE tbn_%1").arg(m_transactionLevel);
        prepare(release, release).run();
    } catch (const DbError& e) {
        // What this level wrote may still be there: the outer levels must not commit it.
        if (!m_failure) m_failure = e;
        throw;
    }
}

const TableInfo* Connection::tableInfo(const QString& name)
{
    if (!m_db) return nullptr;
    if (!m_tablesLoaded) {
        m_tablesLoaded = true;
        try {
            loadTables();
        } catch (...) {
            // Read again at the next call rather than kept half read.
            m_tables.clear();
            m_tablesLoaded = false;
            throw;
        }
    }
    const auto it = m_tables.find(name.toLower());
    return it == m_tables.end() ? nullptr : it->second.get();
}

void Connection::loadTables()
{
    std::vector<QString> names;
    {
        const QString sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'");
        Statement st = prepare(sql, sql);
        while (st.step())
            names.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0))));
    }
    for (const QString& table : names) {
        auto info = std::make_unique<TableInfo>();
        info->name = table;
        const QString sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(QString(table).replace('"', "\"\""));
        Statement st = prepare(sql, sql);
        int primaryKeys = 0;
        while (st.step()) {
            TableColumn c;
            c.name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 1)));
            const char* decl = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 2));
            c.type = fieldtype::fromDeclaredType(decl);
            c.defaultValue = parseDefault(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 4)), c.type);
            if (sqlite3_column_int(st.get(), 5) > 0) {
                ++primaryKeys;
                c.rowidAlias = decl && upperDecl(decl) == QLatin1String("INTEGER");
            }
            info->columns.push_back(std::move(c));
        }
        if (primaryKeys != 1)
            for (auto& c : info->columns) c.rowidAlias = false;
        m_tables.emplace(table.toLower(), std::move(info));
    }
}

// --- Transaction -------------------------------------------------------------------------------------

Transaction::~Transaction()
{
    rollback();
}

void Transaction::rollback()
{
    if (m_done) return;
    m_done = true;
    try {
        m_conn.RollbackTrans();
    } catch (...) {
    }
}

void Transaction::commit()
{
    m_conn.CommitTrans();
    m_done = true;
}

// --- Compaction --------------------------------------------------------------------------------------

void CompactDatabaseFile(const QString& source, const QString& destination)
{
    if (QFileInfo::exists(destination))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("Die Datei '%1' existiert bereits.").arg(destination), QString());
    const QString file = paths::resolve(source);
    if (!QFileInfo(file).isFile())
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("Die Datei '%1' wurde nicht gefunden.").arg(source), QString());
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString message;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 60000);
        registerExtensions(db);
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(db, "VACUUM INTO ?", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray target = QFile::encodeName(destination);
            sqlite3_bind_text(stmt, 1, target.constData(), static_cast<int>(target.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) message = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
    } else {
        message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        QFile::remove(destination);
        throw DbError(rc, message, QString());
    }
}

void CreateDatabaseFile(const QString& path, const QString& script)
{
    if (QFileInfo::exists(path))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("Die Datei '%1' existiert bereits.").arg(path), QString());
    const QString temporary = path + QStringLiteral(".new");
    QFile::remove(temporary);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temporary).constData(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString message;
    if (rc == SQLITE_OK) {
        registerExtensions(db);
        char* error = nullptr;
        const QByteArray sql = script.toUtf8();
        rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &error);
        if (rc != SQLITE_OK) message = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
    } else {
        message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK || !QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        throw DbError(rc, message.isEmpty() ? QStringLiteral("Die Datei '%1' kann nicht angelegt werden.").arg(path)
                                            : message,
                      QString());
    }
}

} // namespace tbn
