#include "CustomerExport.h"

#include "BackupText.h"
#include "core/Globals.h"
#include "platform/Cp1252.h"
#include "platform/Errors.h"
#include "platform/Recordset.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace tbn {
namespace {

// A field of the export: quoted when it holds a separator, a double quote or a line break (a lone CR or LF
// that is left after the CR LF pairs became blanks), so that it stays one field of one line. The separators
// are ";" and the two that a spreadsheet's text import also splits at by default, "," and the tab: whichever
// of them it splits at, the row keeps its columns.
QString csvField(QString text)
{
    const auto needsQuotes = [](QChar c) {
        return c == QLatin1Char(';') || c == QLatin1Char(',') || c == QLatin1Char('\t') || c == QLatin1Char('"') ||
               c == QLatin1Char('\r') || c == QLatin1Char('\n');
    };
    if (std::none_of(text.cbegin(), text.cend(), needsQuotes)) return text;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString valueText(const Variant& value)
{
    if (value.isNull()) return QString();
    QString text = value.toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return text;
}

// A spreadsheet runs a cell that begins with "=", "+", "-" or "@" as a formula; some skip a leading tab or CR
// first, and one that trims the blanks around a cell on import runs " =1+1" too. So what counts is the first
// character after leading blanks (a tab counts as one of the signs itself).
bool beginsLikeAFormula(const QString& text)
{
    const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c != QLatin1Char(' '); });
    if (first == text.cend()) return false;
    const QChar c = *first;
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@') ||
           c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

// Digits, blanks and the signs of a phone number or an amount ("+49 (0)951/123-45", "-12,50", "-"): with no
// letter in it, a spreadsheet can neither call a function nor refer to another cell.
bool isPhoneNumberOrAmount(const QString& text)
{
    static const QString signs = QStringLiteral(" +-()/,.");
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || signs.contains(c); });
}

// The text of a data cell: one that a spreadsheet would run as a formula gets a leading apostrophe, before any
// blanks, so that it stays first when the blanks are trimmed and the cell is shown as the text it is. Numbers are
// read as numbers, also when negative.
QString cellText(const Variant& value)
{
    QString text = valueText(value);
    if (value.isString() && beginsLikeAFormula(text) && !isPhoneNumberOrAmount(text)) text.prepend(QLatin1Char('\''));
    return text;
}

void writeBytes(const QString& path, const QByteArray& bytes, bool append)
{
    if (append) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) backuptext::raiseOpenError(file, path);
        backuptext::writeAll(file, bytes);
        if (!file.flush()) backuptext::raiseWriteError(file);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) backuptext::raiseOpenError(file, path);
    backuptext::writeAll(file, bytes);
    if (!file.commit()) backuptext::raiseWriteError(file);
}

} // namespace

QString CustomerExportSql()
{
    return QStringLiteral("SELECT  tbl_Clients.*, tbl_Groups.GroupName FROM tbl_Clients LEFT JOIN tbl_Groups ON "
                          "tbl_Groups.GroupID = tbl_Clients.GroupFX ORDER BY tbl_Clients.LastName");
}

int ExportCsv(const QString& sql, const QString& path, QString& errorText)
{
    try {
        Recordset rs;
        rs.Open(sql, globals().DBConnection);
        const int fields = rs.FieldCount();
        QString text;
        for (int i = 0; i < fields; ++i)
            text += csvField(rs.Fields(i).Name()) + QLatin1Char(';');
        text += QStringLiteral("\r\n");
        for (int r = 0; r < rs.RecordCount(); ++r) {
            for (int i = 0; i < fields; ++i)
                text += csvField(cellText(rs.valueAt(r, i))) + QLatin1Char(';');
            text += QStringLiteral("\r\n");
        }
        rs.Close();
        // UTF-8 with a byte order mark, which the spreadsheet programs recognise: every letter of every name
        // arrives, also those Windows-1252 lacks.
        writeBytes(path, QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8(), false);
    } catch (const Error& e) {
        errorText = e.description();
        return e.number();
    }
    errorText.clear();
    return 0;
}

void WriteTextFile(const QString& path, const QString& text, bool append)
{
    writeBytes(path, cp1252::encode(text), append);
}

} // namespace tbn
