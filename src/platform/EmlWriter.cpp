#include "EmlWriter.h"

namespace tbn::eml {
namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

bool plainAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

} // namespace

QByteArray headerValue(const QString& value)
{
    QString flat = value;
    for (QChar& c : flat)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x0B) || c == QChar(0x0C) ||
            c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029))
            c = QLatin1Char(' ');
    if (plainAscii(flat) && !flat.contains(QLatin1String("=?"))) return flat.toLatin1();

    // Encoded words of at most 75 characters: "=?UTF-8?B?" + base64 + "?=" leaves 63 characters of base64, 45
    // bytes of text; a character is never split between two words. The words are folded onto lines of their
    // own.
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty()) return;
        if (!out.isEmpty()) out += kCrLf + ' ';
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < flat.size(); ++i) {
        qsizetype n = flat.at(i).isHighSurrogate() && i + 1 < flat.size() ? 2 : 1;
        const QByteArray bytes = flat.mid(i, n).toUtf8();
        if (chunk.size() + bytes.size() > 45) flush();
        chunk += bytes;
        i += n - 1;
    }
    flush();
    return out;
}

QByteArray draft(const QString& to, const QString& subject, const QString& htmlBody)
{
    QByteArray mail;
    mail += "X-Unsent: 1" + kCrLf;
    mail += "To: " + headerValue(to) + kCrLf;
    mail += "Subject: " + headerValue(subject) + kCrLf;
    mail += "MIME-Version: 1.0" + kCrLf;
    mail += "Content-Type: text/html; charset=UTF-8" + kCrLf;
    mail += "Content-Transfer-Encoding: base64" + kCrLf;
    mail += kCrLf;
    const QByteArray body = htmlBody.toUtf8().toBase64();
    for (qsizetype at = 0; at < body.size(); at += 76)
        mail += body.mid(at, 76) + kCrLf;
    return mail;
}

} // namespace tbn::eml
