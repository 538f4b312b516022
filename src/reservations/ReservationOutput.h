#pragma once

#include <QString>
#include <optional>

namespace tbn {

class Recordset;

// The confirmation letter of a reservation: the language's letter template filled with the reservation and
// the settings row, written as a document and, with showDocument, opened in the desktop's word processor.
// A reservation that is not there is reported (language texts 106 and 107), as the mail does.
void PrintReservation(int reservationID, bool showDocument = true);

// The confirmation mail of a reservation: a draft to the customer, filled from the language's mail
// template, opened in the desktop's mail program (never sent by the program).
void SendReservationMail(int reservationID);

// The mail template with every placeholder replaced: "[Name]" by the reservation row's column, "[s_Name]" by
// the settings row's, HTML-encoded; a Null value or a column the row lacks gives "". Without a reservation
// record every placeholder gives "". The scan goes left to right and resumes after each inserted value, so a
// value is never scanned as template text; a "[" without a "]" after it stays as text.
QString FillMailTemplate(const QString& text, Recordset& reservation, Recordset& settings);

// The text with the characters of the mail's table replaced by their HTML named references ("<" by "&lt;",
// "ü" by "&uuml;", ...). The ampersand, the apostrophe and the sharp s stay as they are.
QString HtmlEncode(const QString& text);

// Every occurrence of the search text replaced, compared with case; an empty search text changes nothing.
QString ReplaceAll(const QString& text, const QString& search, const QString& replacement);

// The text a bookmark of the letter template is filled with (a name without "_" gives nothing: the bookmark
// keeps its content). The name is the column, "_", any text, and optionally "_" and a format: "longdate" (the
// reservation's column as a long date) or "settings" (the settings row's column), in any case; any other
// format or none takes the reservation's column as text. A missing column or a Null value gives "".
std::optional<QString> BookmarkValue(const QString& bookmarkName, Recordset& reservation, Recordset& settings);

} // namespace tbn
