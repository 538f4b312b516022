#pragma once
// Text helpers shared by the backup writer, the restore and the customer export (not for other callers).

#include "platform/Variant.h"

#include <QByteArray>
#include <QStringView>

class QFileDevice;
struct sqlite3_stmt;

namespace tbn::backuptext {

// Lets pending window messages run (painting, timers) but keeps the user's input for later, so that no
// other handler changes the data while a backup reads it or a restore writes it.
void letWindowsPaint();

// Appends the text in Windows-1252 with every double quote and every character the code page lacks
// written in the format's escape "@@<decimal code point>@@": "@@34@@" for the quote, "@@350@@" for "Ş",
// "@@128512@@" for a character beyond the basic plane (one escape, not one per UTF-16 unit). Half a
// character (a lone UTF-16 surrogate) is written as the replacement character U+FFFD.
void appendLineText(QByteArray& out, QStringView text);
// The text of a value as appendLineText wrote it: "@@34@@" becomes a double quote and "@@<code>@@" the
// character when the code page lacks it. Any other "@@...@@" (a code of a character the code page has, a
// number with a leading zero, no number) was typed so and stays as it is.
QString readEscapes(const QString& text);
// Appends one item of a backup file: a double quote, the line text (already Windows-1252 bytes without a
// double quote), a double quote, CR LF.
void appendItem(QByteArray& out, const QByteArray& lineText);
// Appends the value text of a field line for a column of the field type: Null gives nothing, a flag "1"
// or "0", a number its German text, a date its general date text (dd.MM.yyyy, a blank and HH:mm:ss unless
// midnight, a time of day alone as HH:mm:ss), a text itself, escaped as by appendLineText.
void appendValueText(QByteArray& out, int type, const Variant& value);
// The same for the value of a result column of a statement, read as a recordset reads it (for a column of
// the type); the usual stored forms are written without making a value first.
void appendColumnText(QByteArray& out, sqlite3_stmt* statement, int index, int type);
// The German general date text of a day number, as fmt::generalDate writes it.
void appendGeneralDate(QByteArray& out, double date);

// Raise tbn::Error for a file that cannot be opened ("path not found" when its folder is missing) or
// written, with the file's own description of the failure.
[[noreturn]] void raiseOpenError(const QFileDevice& file, const QString& path);
[[noreturn]] void raiseWriteError(const QFileDevice& file);
// Writes all the bytes; raises tbn::Error when they cannot be written.
void writeAll(QFileDevice& file, const QByteArray& bytes);

} // namespace tbn::backuptext
