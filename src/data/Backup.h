#pragma once

#include "platform/Variant.h"

#include <QString>
#include <QStringList>

class QObject;

namespace tbn {

// Backups: a plain text dump of sixteen tables, one section per table, in the format the program shared
// with its Windows predecessor. Every line of the file is one quoted item: a double quote, the line text
// in Windows-1252, a double quote, CR LF. The line text never holds a double quote (texts carry theirs as
// "@@34@@", and every character the code page lacks as "@@<decimal code point>@@", so no character is
// lost); line breaks inside a text value stay as they are, inside the quotes. A section is
//     "------------- tablinor - Build <major>.<minor>.<revision>"
//     "Table=<name>"
//     "Recordcount=<rows>"
//     "Fields=<columns>"
// followed by one line "<prefix>.<column>=<value>" per column and row, rows one after another. After the
// last section come "End Of XDB" and a line of 61 "-". Numbers and dates are the German regional texts
// (decimal comma, dd.MM.yyyy, HH:mm:ss).

// The state of the backup module, one for the process.
struct BackupState
{
    QString BackupFilePath;         // the file being written or restored
    QStringList RestoreFieldKeys;   // the keys of the record being restored ("str.LastName"), 0 to n
    QStringList RestoreFieldValues; // beside each key, the text after its first "="
};
BackupState& backupState();

// The sixteen tables of a backup, in the order of the file.
const QStringList& BackupTableNames();

// Asks for the file (the save dialog proposes "<text 36> <today>.bak" in Backup/ of the program folder)
// and writes the backup. The file is written beside the target under a temporary name and takes the
// target's place only when every section and the end marker are written: on any failure the error is
// shown (title text 30, the error's description), an existing file of that name stays as it was and no
// success is reported. Cancelling the dialog writes nothing and shows nothing. owner (may be null) owns
// the dialogs.
void SaveBackup(QObject* owner = nullptr);
// Writes the sections of the sixteen tables in their order (see WriteBackupTable).
void WriteBackupTables();
// Appends the table's section to the backup being written by SaveBackup, or, outside SaveBackup, to the
// file named by BackupFilePath. Raises tbn::Error when the table cannot be read or the file written.
void WriteBackupTable(const QString& tableName);
// The value as text with every double quote replaced by "@@34@@" and every character the code page lacks
// by "@@<decimal code point>@@"; "" for Null or a value that cannot be made a text.
QString EscapeBackupText(const Variant& value);
// The prefix of a field line by the column's field type: "lng" (3), "sng" (4), "bln" (11), "byt" (17),
// "str" (202, 203), "var" for every other type.
QString GetFieldTypePrefix(int dataType);

} // namespace tbn
