#include "Restore.h"

#include "Availability.h"
#include "Backup.h"
#include "BackupText.h"
#include "InitDatabase.h"
#include "Settings.h"
#include "SqlHelpers.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "language/Language.h"
#include "platform/BusyPointer.h"
#include "platform/Cp1252.h"
#include "platform/DbFailures.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/Messages.h"
#include "platform/OleDate.h"
#include "platform/Paths.h"
#include "platform/Recordset.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace tbn {
namespace {

// --- Reading the file ---------------------------------------------------------------------------------

// The text of one item: the bytes between its two double quotes.
struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

QString describeFile(const QString& path)
{
    return QStringLiteral("Die Datei „%1“ ist keine vollständige Datensicherung").arg(QFileInfo(path).fileName());
}

class BackupFile
{
public:
    BackupFile(QString path, QByteArray data) : m_path(std::move(path)), m_data(std::move(data)) {}

    const QByteArray& data() const { return m_data; }
    const char* bytes() const { return m_data.constData(); }

    // The next item from pos; false at the end of the file. A line that does not open with a double quote,
    // or an item without its closing quote, is an error.
    bool next(qsizetype& pos, Span& item) const
    {
        const char* d = m_data.constData();
        const qsizetype n = m_data.size();
        while (pos < n && (d[pos] == '\r' || d[pos] == '\n'))
            ++pos; // the CR LF after an item
        if (pos >= n) return false;
        if (d[pos] != '"') damaged(pos, QStringLiteral("eine Zeile beginnt nicht mit einem Anführungszeichen"));
        const void* close = std::memchr(d + pos + 1, '"', static_cast<size_t>(n - pos - 1));
        if (!close) cutShort();
        item.begin = pos + 1;
        item.end = static_cast<const char*>(close) - d;
        pos = item.end + 1;
        return true;
    }
    // The next item, which must be there.
    Span expect(qsizetype& pos) const
    {
        Span item;
        if (!next(pos, item)) cutShort();
        return item;
    }

    QString text(const Span& s) const { return decode(s.begin, s.end); }
    QString decode(qsizetype begin, qsizetype end) const
    {
        return cp1252::decode(QByteArray::fromRawData(m_data.constData() + begin, end - begin));
    }
    // Where the first "=" of the item is; -1 when it has none.
    qsizetype equalsSign(const Span& s) const
    {
        const void* p = std::memchr(m_data.constData() + s.begin, '=', static_cast<size_t>(s.end - s.begin));
        return p ? static_cast<const char*>(p) - m_data.constData() : -1;
    }

    [[noreturn]] void cutShort() const
    {
        raise(err::FileIo,
              describeFile(m_path) + QStringLiteral(": Sie endet vor der Endmarke „End Of XDB“. Die Daten wurden nicht "
                                                    "verändert."));
    }
    [[noreturn]] void damaged(qsizetype at, const QString& what) const
    {
        const qsizetype line = std::count(m_data.constBegin(), m_data.constBegin() + at, '\n') + 1;
        raise(err::FileIo, describeFile(m_path) + QStringLiteral(" (Zeile %1): ").arg(line) + what +
                               QStringLiteral(". Die Daten wurden nicht verändert."));
    }

private:
    QString m_path;
    QByteArray m_data;
};

// One section of the file, as the check found it.
struct Section
{
    QString table;
    int records = 0;
    int fields = 0;
    QStringList keys;         // the keys of the field lines, the same for every record
    qsizetype recordsPos = 0; // where the first field line begins
};

bool isEndMarker(const BackupFile& file, const Span& item)
{
    return item.end - item.begin == 10 && file.text(item).toUpper() == QLatin1String("END OF XDB");
}

// A line "<key>=<value>" of the section head; its key must be the expected one (any letter case).
QString headValue(const BackupFile& file, qsizetype& pos, const char* key)
{
    const Span item = file.expect(pos);
    const QString line = file.text(item);
    if (!line.contains(QLatin1Char('=')) || GetLineKey(line).compare(QLatin1String(key), Qt::CaseInsensitive) != 0)
        file.damaged(item.begin, QStringLiteral("an dieser Stelle wird die Zeile „%1=“ erwartet; die Zahl der "
                                                "Datensätze oder Felder passt nicht zu den Zeilen")
                                     .arg(QLatin1String(key)));
    return GetLineValue(line);
}

int headCount(const BackupFile& file, qsizetype& pos, const char* key)
{
    const qsizetype at = pos;
    const QString text = headValue(file, pos, key).trimmed();
    bool ok = !text.isEmpty();
    for (QChar c : text)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    const qlonglong n = ok ? text.toLongLong(&ok) : -1;
    if (!ok || n > 100000000)
        file.damaged(at + 1, QStringLiteral("die Zeile „%1=“ nennt keine ganze Zahl von 0 an").arg(QLatin1String(key)));
    return static_cast<int>(n);
}

// Reads the whole file and checks its structure: every line an item, every section complete with field
// lines of the same keys for every record, the end marker at the end. Nothing is written here.
std::vector<Section> checkFile(const BackupFile& file)
{
    std::vector<Section> sections;
    qsizetype pos = 0;
    for (;;) {
        const Span build = file.expect(pos); // the build line: its content plays no part
        if (isEndMarker(file, build)) return sections;
        Section s;
        s.table = headValue(file, pos, "Table");
        s.records = headCount(file, pos, "Recordcount");
        s.fields = headCount(file, pos, "Fields");
        if (s.records > 0 && s.fields == 0)
            file.damaged(pos, QStringLiteral("ein Abschnitt mit Datensätzen nennt keine Felder"));
        s.recordsPos = pos;
        std::vector<Span> keys;
        for (int r = 0; r < s.records; ++r) {
            for (int f = 0; f < s.fields; ++f) {
                const Span item = file.expect(pos);
                const qsizetype eq = file.equalsSign(item);
                const Span key{item.begin, eq};
                if (eq < 0 || eq - item.begin < 5 || file.bytes()[item.begin + 3] != '.')
                    file.damaged(item.begin, QStringLiteral("an dieser Stelle wird ein Feld erwartet; die Zahl der "
                                                            "Datensätze oder Felder passt nicht zu den Zeilen"));
                if (r == 0) {
                    keys.push_back(key);
                    continue;
                }
                const Span& first = keys[static_cast<size_t>(f)];
                const qsizetype length = key.end - key.begin;
                if (length != first.end - first.begin ||
                    std::memcmp(file.bytes() + key.begin, file.bytes() + first.begin, static_cast<size_t>(length)) != 0)
                    file.damaged(item.begin, QStringLiteral("die Felder eines Datensatzes passen nicht zu denen des "
                                                            "ersten; die Zahl der Felder stimmt nicht"));
            }
        }
        for (const Span& key : keys)
            s.keys << file.text(key);
        sections.push_back(std::move(s));
    }
}

BackupFile readFile(const QString& path)
{
    const QString file = paths::resolve(path);
    if (!QFileInfo(file).isFile())
        raise(err::FileNotFound, QStringLiteral("Die Datei „%1“ wurde nicht gefunden.").arg(path));
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) raise(err::FileIo, f.errorString());
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError) raise(err::FileIo, f.errorString());
    return BackupFile(path, std::move(data));
}

// --- Writing the records ------------------------------------------------------------------------------

enum class Lookup
{
    SettingsRow, // the settings row (key 1)
    ClosedDate,  // the row of the record's date
    Key,         // the row of the record's key
    NewRow,      // always a new row
};

struct Rule
{
    const char* table;
    Lookup lookup;
    const char* keyColumn;
    bool firstFieldApplied;
};

// How the records of each table reach the database. The SQL of every lookup is made from these names and
// from numbers only.
constexpr Rule kRules[] = {
    {"tbl_Settings", Lookup::SettingsRow, "SettingsID", false},
    {"tbl_ClosedDays", Lookup::ClosedDate, "ClosedDate", false},
    {"tbl_OpenHours", Lookup::Key, "OpenHourID", true},
    {"tbl_Prefs", Lookup::Key, "PrefID", false},
    {"tbl_Durations", Lookup::Key, "DurationID", false},
    {"tbl_TimeFilters", Lookup::Key, "TimeFilterID", false},
    {"tbl_States", Lookup::Key, "StateID", false},
    {"tbl_Salutations", Lookup::Key, "SalutationID", false},
    {"tbl_Users", Lookup::NewRow, "UserID", true},
    {"tbl_Venues", Lookup::NewRow, "VenueID", true},
    {"tbl_VenueObjects", Lookup::NewRow, "VenueObjectID", true},
    {"tbl_Groups", Lookup::NewRow, "GroupID", true},
    {"tbl_Clients", Lookup::NewRow, "ClientID", true},
    {"tbl_ClientsPrefs", Lookup::NewRow, "ClientPrefID", false},
    {"tbl_Reservations", Lookup::NewRow, "ReservationID", true},
    {"tbl_ResvObjects", Lookup::NewRow, "ResvObjectID", true},
};

// The tables emptied before the records are written, in this order.
constexpr const char* kEmptied[] = {"tbl_Users",        "tbl_OpenHours", "tbl_Groups",       "tbl_Clients",
                                    "tbl_ClientsPrefs", "tbl_Venues",    "tbl_VenueObjects", "tbl_Reservations",
                                    "tbl_ResvObjects",  "tbl_ClosedDays"};

const Rule* ruleFor(const QString& table)
{
    for (const Rule& rule : kRules)
        if (table == QLatin1String(rule.table)) return &rule;
    return nullptr;
}

// Checks that the file can refill what the restore changes, before anything is changed: every table the
// restore empties has its section, and the fields of every section it writes are its table's. The first
// field is the table's own first column (its key, which no other table has); a field that names no column
// of its table but one of another written table belongs to another table's section. A field that names
// no column at all (a column of another program version) is left out when the records are written.
void checkTables(const QString& path, const std::vector<Section>& sections)
{
    Connection& conn = globals().DBConnection;
    const auto refuse = [&](const QString& what) {
        raise(err::FileIo,
              describeFile(path) + QStringLiteral(": ") + what + QStringLiteral(". Die Daten wurden nicht verändert."));
    };
    for (const char* table : kEmptied) {
        const bool present = std::any_of(sections.begin(), sections.end(),
                                         [&](const Section& s) { return s.table == QLatin1String(table); });
        if (!present)
            refuse(QStringLiteral("Der Abschnitt der Tabelle %1 fehlt; ohne ihn bliebe die Tabelle leer")
                       .arg(QLatin1String(table)));
    }
    for (const Section& section : sections) {
        if (!ruleFor(section.table)) continue; // a table the restore does not write
        const TableInfo* info = conn.tableInfo(section.table);
        if (!info || info->columns.empty())
            refuse(QStringLiteral("Die Datenbank hat keine Tabelle %1").arg(section.table));
        const auto foreign = [&](const QString& key) {
            refuse(QStringLiteral("Das Feld „%1“ im Abschnitt der Tabelle %2 gehört nicht zu dieser Tabelle")
                       .arg(key, section.table));
        };
        if (!section.keys.isEmpty() &&
            section.keys.first().mid(4).compare(info->columns.front().name, Qt::CaseInsensitive) != 0)
            foreign(section.keys.first());
        for (const QString& key : section.keys) {
            const QString column = key.mid(4);
            if (info->columnIndex(column) >= 0) continue;
            for (const Rule& rule : kRules) {
                const TableInfo* other = conn.tableInfo(QLatin1String(rule.table));
                if (other && other->columnIndex(column) >= 0) foreign(key);
            }
        }
    }
}

// A whole number written in decimal ("12", "-3"); false for anything else.
bool parseWhole(const QString& text, int& value)
{
    double d = 0;
    if (!fmt::parseNumber(text, d) || d != std::trunc(d) || d < -2147483648.0 || d > 2147483647.0) return false;
    value = static_cast<int>(d);
    return true;
}

int digitsAt(const QChar* s, int count)
{
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

// The forms the backup writes: "dd.MM.yyyy", "dd.MM.yyyy HH:mm:ss" and "HH:mm:ss". Other texts go to the
// general conversion of the field.
bool fastDate(const QString& t, double& value)
{
    const QChar* s = t.constData();
    const qsizetype n = t.size();
    oledate::Parts p;
    qsizetype timeAt = -1;
    if (n == 8) {
        timeAt = 0;
    } else if (n == 10 || n == 19) {
        if (s[2] != u'.' || s[5] != u'.') return false;
        p.day = digitsAt(s, 2);
        p.month = digitsAt(s + 3, 2);
        p.year = digitsAt(s + 6, 4);
        if (p.day < 1 || p.month < 1 || p.month > 12 || p.year < 100 || !QDate(p.year, p.month, p.day).isValid())
            return false;
        if (n == 19) {
            if (s[10] != u' ') return false;
            timeAt = 11;
        }
    } else {
        return false;
    }
    if (timeAt >= 0) {
        const QChar* h = s + timeAt;
        if (h[2] != u':' || h[5] != u':') return false;
        p.hour = digitsAt(h, 2);
        p.minute = digitsAt(h + 3, 2);
        p.second = digitsAt(h + 6, 2);
        if (p.hour < 0 || p.hour > 23 || p.minute < 0 || p.minute > 59 || p.second < 0 || p.second > 59) return false;
    }
    value = oledate::fromParts(p);
    return true;
}

// A plain decimal whole number of up to nine digits.
bool fastWhole(const QString& t, int& value)
{
    const QChar* s = t.constData();
    const qsizetype n = t.size();
    const bool negative = n > 0 && s[0] == u'-';
    const qsizetype digits = n - (negative ? 1 : 0);
    if (digits < 1 || digits > 9) return false;
    const int v = digitsAt(s + (negative ? 1 : 0), static_cast<int>(digits));
    if (v < 0) return false;
    value = negative ? -v : v;
    return true;
}

// The value of a field line as it is assigned to a column of the type. "str" values get their double
// quotes and the characters the code page lacks back from their escapes; an empty one is an empty text (the file does not tell an empty text from a Null one, and
// files of the earlier program were always read back so). The usual texts of numbers, dates and flags
// are read here; any other text is left to the field's own conversion, which refuses what the column
// cannot take (an empty text for a number or a date, which then keeps its default).
Variant valueFor(bool isText, QString text, int type)
{
    if (isText) return Variant(backuptext::readEscapes(text));
    switch (type) {
    case fieldtype::Integer: {
        int v = 0;
        if (fastWhole(text, v)) return Variant(v);
        break;
    }
    case fieldtype::Boolean:
        if (text == QLatin1String("1")) return Variant(true);
        if (text == QLatin1String("0")) return Variant(false);
        break;
    case fieldtype::Date: {
        double d = 0;
        if (fastDate(text, d)) return Variant::fromDate(d);
        break;
    }
    default:
        break;
    }
    return Variant(std::move(text));
}

// Writes the records of one section by its table's rule. A record that could not be written, or of which
// a value was not taken, counts as skipped.
class SectionRestorer
{
public:
    SectionRestorer(const BackupFile& file, const Section& section, const Rule& rule, int& skipped)
        : m_file(file), m_section(section), m_rule(rule), m_table(QLatin1String(rule.table)), m_skipped(skipped)
    {
        BackupState& state = backupState();
        state.RestoreFieldKeys = section.keys;
        state.RestoreFieldKeys << QString();
        m_isText.reserve(section.keys.size());
        for (const QString& key : section.keys)
            m_isText.push_back(key.startsWith(QLatin1String("str")));
    }

    void run()
    {
        BackupState& state = backupState();
        qsizetype pos = m_section.recordsPos;
        const int n = m_section.fields;
        for (int r = 0; r < m_section.records; ++r) {
            state.RestoreFieldValues.clear();
            for (int f = 0; f < n; ++f) {
                const Span item = m_file.expect(pos);
                state.RestoreFieldValues << m_file.decode(m_file.equalsSign(item) + 1, item.end);
            }
            state.RestoreFieldValues << QString();
            if (!writeRecord()) ++m_skipped;
            if ((r + 1) % 30 == 0) backuptext::letWindowsPaint();
        }
    }

private:
    // The recordset a record writes to: the row found by its key, or an empty one to add to.
    std::optional<Recordset> targetFor(int& fixedKey)
    {
        QString where;
        const QString key = UnescapeBackupText(GetBackupValue(QLatin1String(m_rule.keyColumn)));
        switch (m_rule.lookup) {
        case Lookup::SettingsRow:
            fixedKey = 1;
            where = QStringLiteral("SettingsID=1");
            break;
        case Lookup::ClosedDate: {
            double date = 0;
            if (!fmt::parseDateTime(key, date)) return std::nullopt; // no date: the record is not written
            where = QStringLiteral("ClosedDate=") + SqlDate(date);
            break;
        }
        case Lookup::Key:
            if (!parseWhole(key, fixedKey)) return std::nullopt; // no key: the record is not written
            where = QLatin1String(m_rule.keyColumn) + QLatin1Char('=') + QString::number(fixedKey);
            break;
        case Lookup::NewRow:
            where = QLatin1String(m_rule.keyColumn) + QStringLiteral("=0");
            break;
        }
        Recordset rs;
        try {
            rs.Open(QStringLiteral("select * from ") + m_table + QStringLiteral(" where ") + where,
                    globals().DBConnection);
        } catch (const Error&) {
            if (globals().DBConnection.transactionBroken()) throw; // the database failed, not the record
            return std::nullopt;
        }
        mapColumns(rs);
        return rs;
    }

    void mapColumns(Recordset& rs)
    {
        if (m_mapped) return;
        m_mapped = true;
        for (const QString& key : m_section.keys) {
            const int index = rs.fieldIndex(key.mid(4));
            m_columns.push_back(index);
            m_types.push_back(index >= 0 ? rs.Fields(index).Type() : 0);
        }
    }

    // False when the record was not written or a value of it was left out. An empty value that a number or
    // date column cannot take is the Null the backup wrote for it, and the column keeps its default.
    bool writeRecord()
    {
        Recordset* rs = nullptr;
        std::optional<Recordset> lookedUp;
        int fixedKey = 0;
        if (m_rule.lookup == Lookup::NewRow) {
            // New rows go through one recordset, opened anew now and then so that it does not grow.
            if (!m_newRows || m_newRows->RecordCount() >= 500) {
                m_newRows.reset();
                m_newRows = targetFor(fixedKey);
            }
            rs = m_newRows ? &*m_newRows : nullptr;
        } else {
            lookedUp = targetFor(fixedKey);
            rs = lookedUp ? &*lookedUp : nullptr;
        }
        if (!rs) return false;

        const QStringList& values = backupState().RestoreFieldValues;
        bool complete = true;
        try {
            const bool adding = rs->Eof() || m_rule.lookup == Lookup::NewRow;
            if (adding) {
                rs->AddNew();
                // A missing row of a fixed key gets the key it was looked up by.
                if (m_rule.lookup == Lookup::SettingsRow || m_rule.lookup == Lookup::Key) {
                    try {
                        rs->Fields(QLatin1String(m_rule.keyColumn)) = fixedKey;
                    } catch (const Error&) {
                    }
                }
            }
            for (int i = m_rule.firstFieldApplied ? 0 : 1; i < m_section.fields; ++i) {
                const int column = m_columns[static_cast<size_t>(i)];
                if (column < 0) {
                    if (!values[i].isEmpty()) complete = false; // a column the table lacks
                    continue;
                }
                try {
                    rs->Fields(column) =
                        valueFor(m_isText[static_cast<size_t>(i)], values[i], m_types[static_cast<size_t>(i)]);
                } catch (const Error&) {
                    // a value the column cannot take: the column keeps what it has
                    if (!values[i].isEmpty()) complete = false;
                }
            }
            rs->Update();
        } catch (const Error&) {
            // A full disk or another failure of the database is no record to skip: it ends the restore.
            if (globals().DBConnection.transactionBroken()) throw;
            rs->CancelUpdate(); // a row that cannot be saved (a key that is taken)
            return false;
        }
        return complete;
    }

    const BackupFile& m_file;
    const Section& m_section;
    const Rule& m_rule;
    const QString m_table;
    std::vector<bool> m_isText;
    bool m_mapped = false;
    std::vector<int> m_columns; // the recordset's field of each field line; -1 when the table lacks it
    std::vector<int> m_types;
    std::optional<Recordset> m_newRows;
    int& m_skipped;
};

// The records skipped in a table.
struct Skipped
{
    QString table;
    int records = 0;
};

// Empties the tables and writes the records; gives the tables with skipped records in the file's order. A table
// that cannot be emptied ends the restore: its records would be added to the rows it has.
std::vector<Skipped> restoreRecords(const BackupFile& file, const std::vector<Section>& sections)
{
    for (const char* table : kEmptied)
        globals().DBConnection.Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    std::vector<Skipped> skipped;
    for (const Section& section : sections) {
        const Rule* rule = ruleFor(section.table);
        if (!rule) continue; // a table the restore does not write: its records are dropped
        int count = 0;
        SectionRestorer(file, section, *rule, count).run();
        if (count == 0) continue;
        const auto same =
            std::find_if(skipped.begin(), skipped.end(), [&](const Skipped& s) { return s.table == section.table; });
        if (same != skipped.end())
            same->records += count;
        else
            skipped.push_back({section.table, count});
    }
    return skipped;
}

// The closing message: plain success, or how many records were skipped in which tables.
QString closingMessage(const std::vector<Skipped>& skipped)
{
    if (skipped.empty()) return GetText(44);
    int total = 0;
    QStringList tables;
    for (const Skipped& s : skipped) {
        total += s.records;
        tables << s.table + QStringLiteral(": ") + QString::number(s.records);
    }
    const QString message = GetText(900, QString::number(total), tables.join(QStringLiteral(", ")));
    // A language file without the text still tells that something is missing.
    return message.isEmpty() ? GetText(44) + QStringLiteral("\r\n\r\n") + tables.join(QStringLiteral(", ")) : message;
}

// The message of a restore that the database refused (a full disk, a file that cannot be written, another
// workstation holding it): the cause in words, and that nothing was changed.
QString databaseFailure(const DbError& e)
{
    QString cause = databaseFailureText(e.sqliteCode());
    if (cause.isEmpty()) cause = QStringLiteral("Die Datenbank meldet: „%1“.").arg(e.description());
    return QStringLiteral("Die Datensicherung wurde nicht wiederhergestellt. ") + cause +
           QStringLiteral(" Die Daten wurden nicht verändert.");
}

// Puts the settings and texts of the program back to what the database holds.
void reloadSettings()
{
    try {
        LoadSettings();
    } catch (const Error&) {
    }
}

} // namespace

QString UnescapeBackupText(const QString& text)
{
    QString t = backuptext::readEscapes(text);
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return t;
}

QString GetBackupValue(const QString& columnName)
{
    const BackupState& state = backupState();
    for (qsizetype i = 0; i < state.RestoreFieldKeys.size() && i < state.RestoreFieldValues.size(); ++i)
        if (QStringView(state.RestoreFieldKeys[i]).mid(4) == columnName && state.RestoreFieldKeys[i].size() > 4)
            return state.RestoreFieldValues[i];
    return QString();
}

QString GetLineKey(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.left(eq);
}

QString GetLineValue(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq < 0 ? line : line.mid(eq + 1);
}

bool RestoreBackup(const QString& path, QObject* owner)
{
    BackupState& state = backupState();
    if (!path.isEmpty()) {
        state.BackupFilePath = path;
    } else {
        const QString folder = paths::inProgramFolder(QStringLiteral("Backup"));
        const QString description = GetText(36);
        QString chosen;
        try {
            EnsureFolder(folder);
            if (!ShowOpenDialog(description + QStringLiteral(".bak"), folder,
                                description + QStringLiteral(" (*.bak)") + QChar(0) + QStringLiteral("*.bak") +
                                    QChar(0),
                                GetText(37), chosen))
                return false;
        } catch (const Error&) {
            return false;
        }
        state.BackupFilePath = chosen;
        const QString created = fmt::generalDate(GetFileDateTime(chosen));
        if (AskQuestion(GetText(40), GetText(41, created), owner) != 6) return false;
    }

    std::vector<Skipped> skipped;
    try {
        BusyPointer busy; // until the work is done: the message after it shows the normal pointer
        const BackupFile file = readFile(state.BackupFilePath);
        const std::vector<Section> sections = checkFile(file); // before anything is changed
        checkTables(state.BackupFilePath, sections);
        Connection& conn = globals().DBConnection;
        Transaction transaction(conn);
        try {
            skipped = restoreRecords(file, sections);
            state.RestoreFieldKeys.clear();
            state.RestoreFieldValues.clear();
            // InitDatabase has shown its message when it fails: the restored settings name a language whose
            // file is missing, and the program could not start on them. Nothing is kept then.
            if (!InitDatabase())
                raise(err::FileNotFound, QStringLiteral("Die Datensicherung wurde nicht wiederhergestellt, weil die "
                                                        "Sprachdatei ihrer Einstellungen fehlt. Die Daten wurden "
                                                        "nicht verändert."));
            transaction.commit();
        } catch (const Error&) {
            // Once the database has failed, that failure is the cause of whatever failed after it.
            if (const DbError* failure = conn.transactionFailure()) throw DbError(*failure);
            throw;
        }
    } catch (const Error& e) {
        state.RestoreFieldKeys.clear();
        state.RestoreFieldValues.clear();
        reloadSettings(); // the program's settings are those of the database as it is again
        const auto* failure = dynamic_cast<const DbError*>(&e);
        ShowError(GetText(30), failure ? databaseFailure(*failure) : e.description(), owner);
        return false;
    }
    ClearClosedDayCaches(); // the closed days and opening hours are those of the file now
    ShowInfo(GetText(40), closingMessage(skipped), owner);
    return true;
}

} // namespace tbn
