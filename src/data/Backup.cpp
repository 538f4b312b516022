#include "Backup.h"

#include "BackupText.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "language/Language.h"
#include "platform/BusyPointer.h"
#include "platform/Cp1252.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"
#include "platform/SqlDialect.h"
#include "platform/Version.h"

#include <QFile>
#include <QSaveFile>
#include <sqlite3.h>

namespace tbn {
namespace {

// The file SaveBackup is writing: a temporary file beside the target that takes its place at the end.
QFileDevice* g_writer = nullptr;

class WriterScope
{
public:
    explicit WriterScope(QFileDevice* device) { g_writer = device; }
    ~WriterScope() { g_writer = nullptr; }
    WriterScope(const WriterScope&) = delete;
    WriterScope& operator=(const WriterScope&) = delete;
};

// Appends the bytes to the backup being written, or to the file named by BackupFilePath.
class SectionOutput
{
public:
    SectionOutput()
    {
        if (g_writer) return;
        m_file.setFileName(backupState().BackupFilePath);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append))
            backuptext::raiseOpenError(m_file, m_file.fileName());
    }
    void write(QByteArray& bytes)
    {
        backuptext::writeAll(g_writer ? *g_writer : m_file, bytes);
        bytes.resize(0); // the capacity stays for the next piece
    }
    void close()
    {
        if (g_writer) return;
        if (!m_file.flush()) backuptext::raiseWriteError(m_file);
        m_file.close();
    }

private:
    QFile m_file;
};

// Each section flushes its text in pieces of about this size.
constexpr qsizetype kChunk = 1 << 20;

QByteArray buildLine()
{
    return "------------- tablinor - Build " + QByteArray::number(version::Major) + '.' +
           QByteArray::number(version::Minor) + '.' + QByteArray::number(version::Revision);
}

struct Column
{
    QByteArray head; // '"', the prefix, ".", the column name and "="
    int type = 0;
};

Column column(const QString& name, int type)
{
    Column c;
    c.head = "\"";
    backuptext::appendLineText(c.head, GetFieldTypePrefix(type) + QLatin1Char('.') + name + QLatin1Char('='));
    c.type = type;
    return c;
}

// Writes one section: its four head lines, then the field lines row by row, in pieces.
class SectionWriter
{
public:
    SectionWriter(const QString& tableName, long long rows, const std::vector<Column>& columns) : m_columns(columns)
    {
        m_out.reserve(kChunk + 64 * 1024);
        backuptext::appendItem(m_out, buildLine());
        QByteArray tableLine = "Table=";
        backuptext::appendLineText(tableLine, tableName);
        backuptext::appendItem(m_out, tableLine);
        backuptext::appendItem(m_out, "Recordcount=" + QByteArray::number(rows));
        backuptext::appendItem(m_out, "Fields=" + QByteArray::number(static_cast<qulonglong>(columns.size())));
    }
    // valueText(out, i) appends the value text of column i of the row.
    template <typename ValueText> void row(ValueText valueText)
    {
        for (size_t i = 0; i < m_columns.size(); ++i) {
            m_out += m_columns[i].head;
            valueText(m_out, i);
            m_out.append("\"\r\n", 3);
        }
        if (m_out.size() >= kChunk) m_output.write(m_out);
    }
    void close()
    {
        m_output.write(m_out);
        m_output.close();
    }

private:
    const std::vector<Column>& m_columns;
    QByteArray m_out;
    SectionOutput m_output;
};

// The section from the rows of a recordset (for a table with a column of no declared type).
void writeFromRecordset(const QString& tableName)
{
    Recordset rs;
    rs.Open(QStringLiteral("select * from ") + tableName, globals().DBConnection);
    std::vector<Column> columns;
    for (int i = 0; i < rs.FieldCount(); ++i)
        columns.push_back(column(rs.Fields(i).Name(), rs.Fields(i).Type()));
    SectionWriter writer(tableName, rs.RecordCount(), columns);
    for (int r = 0; r < rs.RecordCount(); ++r)
        writer.row([&](QByteArray& out, size_t i) {
            backuptext::appendValueText(out, columns[i].type, rs.valueAt(r, static_cast<int>(i)));
        });
    writer.close();
}

} // namespace

BackupState& backupState()
{
    static BackupState state;
    return state;
}

const QStringList& BackupTableNames()
{
    static const QStringList names = {
        QStringLiteral("tbl_Settings"),    QStringLiteral("tbl_ClosedDays"),   QStringLiteral("tbl_OpenHours"),
        QStringLiteral("tbl_Users"),       QStringLiteral("tbl_TimeFilters"),  QStringLiteral("tbl_States"),
        QStringLiteral("tbl_Salutations"), QStringLiteral("tbl_Prefs"),        QStringLiteral("tbl_Durations"),
        QStringLiteral("tbl_Venues"),      QStringLiteral("tbl_VenueObjects"), QStringLiteral("tbl_Groups"),
        QStringLiteral("tbl_Clients"),     QStringLiteral("tbl_ClientsPrefs"), QStringLiteral("tbl_Reservations"),
        QStringLiteral("tbl_ResvObjects"),
    };
    return names;
}

QString EscapeBackupText(const Variant& value)
{
    if (value.isNull() || value.isEmpty()) return QString();
    QString text;
    try {
        text = value.toString();
    } catch (const Error&) {
        return QString();
    }
    QByteArray line;
    backuptext::appendLineText(line, text);
    return cp1252::decode(line);
}

QString GetFieldTypePrefix(int dataType)
{
    switch (dataType) {
    case fieldtype::Integer:
        return QStringLiteral("lng");
    case fieldtype::Single:
        return QStringLiteral("sng");
    case fieldtype::Boolean:
        return QStringLiteral("bln");
    case fieldtype::Byte:
        return QStringLiteral("byt");
    case fieldtype::Text:
    case fieldtype::Memo:
        return QStringLiteral("str");
    default:
        return QStringLiteral("var");
    }
}

void WriteBackupTable(const QString& tableName)
{
    backuptext::letWindowsPaint();
    Connection& conn = globals().DBConnection;
    const QString sql = QStringLiteral("select * from ") + tableName;
    // The row count and the rows come from one state of the database.
    Transaction transaction(conn);
    Statement rows = conn.prepare(sql::translate(sql), sql);
    sqlite3_stmt* st = rows.get();
    std::vector<Column> columns;
    for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const int type = fieldtype::fromDeclaredType(sqlite3_column_decltype(st, i));
        if (type == 0) {
            // A column without a declared type takes the type of its values, as the recordset finds it.
            writeFromRecordset(tableName);
            transaction.commit();
            return;
        }
        columns.push_back(column(QString::fromUtf8(sqlite3_column_name(st, i)), type));
    }
    long long expected = 0;
    {
        const QString countSql = QStringLiteral("select Count(*) from ") + tableName;
        Statement count = conn.prepare(sql::translate(countSql), countSql);
        if (count.step()) expected = sqlite3_column_int64(count.get(), 0);
    }

    SectionWriter writer(tableName, expected, columns);
    long long written = 0;
    while (rows.step()) {
        writer.row([&](QByteArray& out, size_t i) {
            backuptext::appendColumnText(out, st, static_cast<int>(i), columns[i].type);
        });
        ++written;
    }
    if (written != expected)
        raise(err::FileIo, QStringLiteral("Die Zeilen der Tabelle %1 haben sich beim Lesen geändert.").arg(tableName));
    writer.close();
    transaction.commit();
}

void WriteBackupTables()
{
    for (const QString& table : BackupTableNames())
        WriteBackupTable(table);
}

void SaveBackup(QObject* owner)
{
    QString path;
    try {
        const QString folder = paths::inProgramFolder(QStringLiteral("Backup"));
        EnsureFolder(folder);
        const QString description = GetText(36);
        if (!ShowSaveDialog(description + QLatin1Char(' ') + fmt::shortDate(oledate::today()) + QStringLiteral(".bak"),
                            folder,
                            description + QStringLiteral(" (*.bak)") + QChar(0) + QStringLiteral("*.bak") + QChar(0),
                            GetText(37), path))
            return;
    } catch (const Error&) {
        return; // nothing chosen, nothing written
    }
    backuptext::letWindowsPaint();
    backupState().BackupFilePath = path;
    try {
        BusyPointer busy; // until the work is done: the message after it shows the normal pointer
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) backuptext::raiseOpenError(file, path);
        {
            // Every section from the same state of the database.
            Transaction transaction(globals().DBConnection);
            WriterScope scope(&file);
            WriteBackupTables();
            transaction.commit();
        }
        QByteArray end;
        backuptext::appendItem(end, "End Of XDB");
        backuptext::appendItem(end, QByteArray(61, '-'));
        backuptext::writeAll(file, end);
        if (!file.commit()) backuptext::raiseWriteError(file);
    } catch (const Error& e) {
        ShowError(GetText(30), e.description(), owner);
        return;
    }
    ShowInfo(GetText(38), GetText(39), owner);
}

} // namespace tbn
