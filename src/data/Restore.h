#pragma once

#include <QString>

class QObject;

namespace tbn {

// Restores the database from a backup file (the format is described in Backup.h).
//
// With a path, that file is restored at once; with "" the user chooses a file in Backup/ of the program
// folder and confirms a question that names the file's date. The file is read and checked completely
// before the database is touched: a file that is missing, cut short before its end marker, whose counts
// of records and fields do not match the lines that follow, that lacks the section of a table the restore
// empties, or whose section holds fields of another table (its first field is not the table's key) is
// refused with an error message that names the fault and nothing changes. Then, in one transaction: the
// ten tables of the venue's own rows are emptied, every
// record is written by its table's rule (new rows with the keys of the file; the settings row, the
// opening hours, preferences, durations, time filters, states and salutations overwritten by their keys,
// and added with the key of the file when missing; closed days by their date), and InitDatabase puts the
// lookup tables, the settings and the default administrator in order. A failed initialisation rolls
// everything back, and so does a failure of the disk or the database at any point (a full disk, a file that
// cannot be written, another workstation holding it): the restore ends there, says why, and every row stays as
// it was. Within a record a column the table lacks or a value the column cannot take is skipped,
// as is a record whose key cannot be read or whose row cannot be saved (a key that is taken); such records
// are counted, and the closing message (text 900 instead of 44) says how many in which tables. An empty
// value is an empty text in a text column and leaves a number or date column Null. Sections of other
// tables are read and dropped. Values reach the database only through the recordset's bound fields.
//
// True when the database was restored (the caller then shows its data anew); false when the user
// cancelled or the restore was refused or rolled back.
bool RestoreBackup(const QString& path, QObject* owner = nullptr);

// The escapes of the backup read back ("@@34@@" a double quote, "@@<code>@@" a character the code page
// lacks), then every single quote doubled.
QString UnescapeBackupText(const QString& text);
// The value of the record being restored whose key, from its fifth character on (after the prefix and
// the "."), is the column name (letter case counts); the first such entry; "" when there is none.
QString GetBackupValue(const QString& columnName);
// The text before the first "=" of the line; the whole line when it has none.
QString GetLineKey(const QString& line);
// The text after the first "=" of the line; the whole line when it has none.
QString GetLineValue(const QString& line);

} // namespace tbn
