#pragma once

#include <QByteArray>
#include <QString>

namespace tbn::eml {

// An unsent mail as a message file (.eml) that a mail program opens as a draft to check and send: the headers
// "X-Unsent: 1", "To", "Subject", "MIME-Version" and "Content-Type: text/html; charset=UTF-8", and the HTML body
// in base64; lines end in CR LF. There is no "From": the mail program puts in the user's own account.
// Line breaks in the recipient and the subject become blanks, so no value can add a header line. The recipient
// is written as recipientsValue writes it, the subject as headerValue.
QByteArray draft(const QString& to, const QString& subject, const QString& htmlBody);

// A header value as it is written: line breaks as blanks, RFC 2047 encoded words (UTF-8, base64) when the
// value is not printable ASCII or holds "=?".
QByteArray headerValue(const QString& value);

// The recipients of a "To" header as a mail program reads them, ASCII or not. The value is read as recipients
// separated by ";" or ",", each "Name <address>" or an address alone, and written separated by ", ": the words of
// a display name that are not ASCII (or hold "=?") as encoded words, the others as they are or in double quotes
// when they hold a character a phrase may not ("Doe, John"); the address never encoded that way, its domain in
// the ASCII form (IDNA) when it is not ASCII, its local part in UTF-8 when it is not ASCII (RFC 6532). A recipient
// that holds no address stays as it is when it is printable ASCII, else it is written as encoded words. A single
// address stays as typed. Folded between words to lines of 78 characters; no line passes 998 (a word that would
// is written as encoded words).
QByteArray recipientsValue(const QString& value);

} // namespace tbn::eml
