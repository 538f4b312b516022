#include "Schema.h"

#include "Overlap.h"
#include "platform/Connection.h"

#include <QRegularExpression>
#include <sqlite3.h>

#include <map>
#include <utility>
#include <vector>

#include "SchemaScript.inc"

namespace tbn {
namespace {

// "COLLATE NOCASE" as SQLite reads it in a definition: the words in any case, the name bare or quoted.
const QRegularExpression& builtInNocase()
{
    static const QRegularExpression re(
        QStringLiteral(R"(\bCOLLATE\s+(?:NOCASE|"NOCASE"|'NOCASE'|`NOCASE`|\[NOCASE\])(?![\w$]))"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The names of the tables that the script creates, in lower case.
QStringList scriptTables()
{
    static const QRegularExpression re(QStringLiteral(R"(\bCREATE\s+TABLE\s+(\w+))"));
    QStringList names;
    for (const auto& m : re.globalMatch(SchemaScript())) names << m.captured(1).toLower();
    return names;
}

// The statements of the indexes that the script creates, by the index's name in lower case.
std::map<QString, QString> scriptIndexes()
{
    static const QRegularExpression re(QStringLiteral(R"(\bCREATE\s+INDEX\s+(\w+)\s+ON\s[^;]*)"));
    std::map<QString, QString> indexes;
    for (const auto& m : re.globalMatch(SchemaScript())) indexes[m.captured(1).toLower()] = m.captured(0);
    return indexes;
}

QString textColumn(const Statement& st, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), column)));
}

void run(Connection& db, const QString& sql, const std::vector<QString>& values = {})
{
    Statement st = db.prepare(sql, sql);
    for (size_t i = 0; i < values.size(); ++i) st.bind(static_cast<int>(i) + 1, Variant(values[i]));
    st.run();
}

// The definitions in sqlite_master may be written while it lives; never past it, whatever fails. The switch
// takes effect when its statement is prepared, so it is never taken from the connection's cache.
class SchemaEditing
{
public:
    explicit SchemaEditing(Connection& db) : m_db(db)
    {
        const char* sql = "PRAGMA writable_schema=ON";
        if (sqlite3_exec(m_db.handle(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(sqlite3_errcode(m_db.handle()), QString::fromUtf8(sqlite3_errmsg(m_db.handle())),
                          QString::fromLatin1(sql));
    }
    ~SchemaEditing() { end(); }
    void end()
    {
        if (m_done) return;
        m_done = true;
        sqlite3_exec(m_db.handle(), "PRAGMA writable_schema=OFF", nullptr, nullptr, nullptr);
    }
    SchemaEditing(const SchemaEditing&) = delete;
    SchemaEditing& operator=(const SchemaEditing&) = delete;

private:
    Connection& m_db;
    bool m_done = false;
};

// True when a key column of the index is ordered by the program's collation.
bool orderedByTextCollation(Connection& db, const QString& index)
{
    const QString sql = QStringLiteral("SELECT coll FROM pragma_index_xinfo(?) WHERE key<>0");
    Statement st = db.prepare(sql, sql);
    st.bind(1, Variant(index));
    while (st.step())
        if (textColumn(st, 0).compare(QLatin1String(kTextCollation), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

QString SchemaScript()
{
    return QString::fromUtf8(kSchemaScript);
}

void CreateDatabase(const QString& path)
{
    CreateDatabaseFile(path, SchemaScript());
}

QStringList SchemaUpdates()
{
    return {QStringLiteral("CREATE INDEX IF NOT EXISTS idx_Reservations_Span ON tbl_Reservations ((") +
            SpanIndexExpression() + QStringLiteral("))")};
}

void UpdateTextCollation(Connection& db)
{
    // The program's tables whose definitions still name NOCASE, with the definitions they get.
    const QStringList own = scriptTables();
    std::vector<std::pair<QString, QString>> tables;
    {
        const QString sql = QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='table'");
        Statement st = db.prepare(sql, sql);
        while (st.step()) {
            const QString name = textColumn(st, 0);
            if (!own.contains(name.toLower())) continue;
            const QString definition = textColumn(st, 1);
            QString changed = definition;
            changed.replace(builtInNocase(), QStringLiteral("COLLATE ") + QLatin1String(kTextCollation));
            if (changed != definition) tables.emplace_back(name, changed);
        }
    }
    if (tables.empty()) return;

    Transaction change(db);
    // The columns' collation is no part of a table's rows: the definitions change in place, as SQLite's own
    // procedure for such changes does it, and the new schema version makes every connection read them anew.
    {
        long long version = 0;
        {
            const QString sql = QStringLiteral("PRAGMA schema_version");
            Statement st = db.prepare(sql, sql);
            if (st.step()) version = sqlite3_column_int64(st.get(), 0);
        }
        SchemaEditing editing(db);
        for (const auto& [name, definition] : tables)
            run(db, QStringLiteral("UPDATE sqlite_master SET sql=? WHERE type='table' AND name=?"), {definition, name});
        run(db, QStringLiteral("PRAGMA schema_version=%1").arg(version + 1));
        editing.end();
    }
    // An index of the script that the new definitions would order by the program's collation is made as the
    // script makes it now, with SQLite's own collation.
    const auto indexes = scriptIndexes();
    std::vector<QString> remake;
    {
        const QString sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND sql IS NOT NULL");
        Statement st = db.prepare(sql, sql);
        while (st.step()) {
            const QString name = textColumn(st, 0);
            if (indexes.count(name.toLower())) remake.push_back(name);
        }
    }
    for (const QString& name : remake) {
        if (!orderedByTextCollation(db, name)) continue;
        run(db, QStringLiteral("DROP INDEX \"%1\"").arg(name));
        run(db, indexes.at(name.toLower()));
    }
    // Every other index that the earlier version ordered is ordered anew: by SQLite's NOCASE as every program
    // knows it, or by the program's collation.
    run(db, QStringLiteral("REINDEX NOCASE"));
    run(db, QStringLiteral("REINDEX ") + QLatin1String(kTextCollation));
    change.commit();
}

} // namespace tbn
