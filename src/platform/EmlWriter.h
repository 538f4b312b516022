#pragma once

#include <QByteArray>
#include <QString>

namespace tbn::eml {

// An unsent mail as a message file (.eml) that a mail program opens as a draft to check and send: the headers
// "X-Unsent: 1", "To", "Subject", "MIME-Version" and "Content-Type: text/html; charset=UTF-8", and the HTML body
// in base64; lines end in CR LF. There is no "From": the mail program puts in the user's own account.
// Line breaks in the recipient and the subject become blanks, so no value can add a header line; a header value
// that is not plain ASCII is written as RFC 2047 encoded words.
QByteArray draft(const QString& to, const QString& subject, const QString& htmlBody);

// A header value as it is written: line breaks as blanks, RFC 2047 encoded words (UTF-8, base64) when the
// value is not printable ASCII.
QByteArray headerValue(const QString& value);

} // namespace tbn::eml
