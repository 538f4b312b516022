#pragma once
// The database file as every other SQLite program sees it (the sqlite3 command, a repair tool): a connection of
// sqlite3 alone, without the functions and collations that the program registers.

#include <QFile>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace tbn::test {

class PlainSqlite
{
public:
    explicit PlainSqlite(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~PlainSqlite() { sqlite3_close_v2(m_db); }
    PlainSqlite(const PlainSqlite&) = delete;
    PlainSqlite& operator=(const PlainSqlite&) = delete;

    sqlite3* handle() const { return m_db; }

    // What the statement gives: each row's values joined by "|", rows joined by "\n"; empty for a change. When
    // SQLite refuses it: "error: " and SQLite's message.
    QString run(const QString& sql) const
    {
        sqlite3_stmt* st = nullptr;
        const QByteArray text = sql.toUtf8();
        int rc = sqlite3_prepare_v2(m_db, text.constData(), -1, &st, nullptr);
        QStringList rows;
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
            rows << values.join('|');
            rc = SQLITE_OK;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(m_db));
        return rows.join('\n');
    }
    QString integrityCheck() const { return run(QStringLiteral("PRAGMA integrity_check")); }

private:
    sqlite3* m_db = nullptr;
};

} // namespace tbn::test
