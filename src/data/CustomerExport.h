#pragma once

#include <QString>

namespace tbn {

// The query of the customer export: every column of tbl_Clients in the table's order, then GroupName,
// ordered by LastName. Customers without a group, or whose group is gone, are exported too (with an
// empty GroupName).
QString CustomerExportSql();

// Writes the rows of the query as semicolon-separated text in UTF-8 with a byte order mark (the spreadsheet
// programs read it as such, and no letter is lost) and CR LF: a line of the field names, then one line per row,
// every field followed by ";". A Null value is empty; other values are their German standard texts with every
// CR LF replaced by a blank. A field that holds ";", ",", a tab, a double quote or a line break (a lone CR or LF)
// is put in double quotes, its double quotes doubled, so that a spreadsheet that splits at any of ";", "," and
// the tab reads one cell. A text that begins with "=", "+", "-", "@", a tab or a CR, also after leading blanks,
// which a spreadsheet would run as a formula, gets a leading apostrophe (inside the quotes, before the blanks),
// unless it holds nothing but digits, blanks and the signs of a phone number or an amount ("+49 951 12345",
// "-12,50"). The file is written beside the target under a temporary name and takes its place only when it is
// complete. 0 and "" after success; otherwise the number and the description of the error that stopped the
// export (an existing file stays as it was).
int ExportCsv(const QString& sql, const QString& path, QString& errorText);

// Writes the text to the file in Windows-1252: appended when append is set, else replacing the file's
// content (the new content is written to a temporary file that takes the file's place when complete).
// The file is created when missing. Raises tbn::Error when the file cannot be written.
void WriteTextFile(const QString& path, const QString& text, bool append);

} // namespace tbn
