#include "Backup.h"

#include "BackupText.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "language/Language.h"
#include "platform/BusyPointer.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"
#include "platform/Version.h"

#include <QFile>
#include <QSaveFile>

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
        bytes.clear();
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
    text.replace(QLatin1Char('"'), QStringLiteral("@@34@@"));
    return text;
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
    Recordset rs;
    rs.Open(QStringLiteral("select * from ") + tableName, globals().DBConnection);

    const int rows = rs.RecordCount();
    const int fields = rs.FieldCount();
    std::vector<QByteArray> heads; // '"', the prefix, ".", the column name and "=" of every column
    std::vector<int> types;
    heads.reserve(static_cast<size_t>(fields));
    types.reserve(static_cast<size_t>(fields));
    for (int i = 0; i < fields; ++i) {
        Field f = rs.Fields(i);
        QByteArray head = "\"";
        backuptext::appendLineText(head, GetFieldTypePrefix(f.Type()) + QLatin1Char('.') + f.Name() + QLatin1Char('='));
        heads.push_back(std::move(head));
        types.push_back(f.Type());
    }

    QByteArray out;
    out.reserve(kChunk + 4096);
    backuptext::appendItem(out, buildLine());
    QByteArray tableLine = "Table=";
    backuptext::appendLineText(tableLine, tableName);
    backuptext::appendItem(out, tableLine);
    backuptext::appendItem(out, "Recordcount=" + QByteArray::number(rows));
    backuptext::appendItem(out, "Fields=" + QByteArray::number(fields));

    SectionOutput output;
    for (int r = 0; r < rows; ++r) {
        for (int i = 0; i < fields; ++i) {
            out += heads[static_cast<size_t>(i)];
            backuptext::appendValueText(out, types[static_cast<size_t>(i)], rs.valueAt(r, i));
            out += "\"\r\n";
        }
        if (out.size() >= kChunk) output.write(out);
    }
    output.write(out);
    output.close();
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
    BusyPointer busy;
    try {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) backuptext::raiseOpenError(file, path);
        {
            WriterScope scope(&file);
            WriteBackupTables();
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
