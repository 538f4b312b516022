#include "EmlWriter.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace tbn::eml {
namespace {

const QByteArray kCrLf = QByteArrayLiteral("\r\n");

// The longest word of a "To" header: with the "To: " before it and a comma after it, a line stays within the 998
// characters that a header line may have (RFC 5322). A longer one is written as encoded words.
constexpr qsizetype kLongestWord = 998 - 5;

bool plainAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E) return false;
    return true;
}

bool ascii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() > 0x7F) return false;
    return true;
}

// The value with every line break (CR, LF, VT, FF, NEL, the line and paragraph separators) as a blank.
QString flattened(const QString& value)
{
    QString flat = value;
    for (QChar& c : flat)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x0B) || c == QChar(0x0C) ||
            c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029))
            c = QLatin1Char(' ');
    return flat;
}

// A text that needs no encoding: printable ASCII that does not look like an encoded word either.
bool needsNoEncoding(const QString& text)
{
    return plainAscii(text) && !text.contains(QLatin1String("=?"));
}

// The text as RFC 2047 encoded words (UTF-8, base64) of at most 75 characters: "=?UTF-8?B?" + base64 + "?="
// leaves 63 characters of base64, 45 bytes of text; a character is never split between two words.
QList<QByteArray> encodedWords(const QString& text)
{
    QList<QByteArray> words;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty()) return;
        words << "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QByteArray bytes = text.mid(i, n).toUtf8();
        if (chunk.size() + bytes.size() > 45) flush();
        chunk += bytes;
        i += n - 1;
    }
    flush();
    return words;
}

// The recipients of a value as a customer's Email field holds them: separated by ";" or ",", but not inside
// double quotes or angle brackets, and not before the recipient has an "@" (so "Müller, Jörg <j@example.org>"
// stays one recipient). Blank recipients, as between ";;" or after a last ";", are dropped.
QStringList splitRecipients(const QString& value)
{
    QStringList recipients;
    QString current;
    bool quoted = false;
    bool inAngle = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (quoted && c == QLatin1Char('\\') && i + 1 < value.size()) {
            current += c;
            current += value.at(++i);
            continue;
        }
        if (c == QLatin1Char('"') && !inAngle)
            quoted = !quoted;
        else if (c == QLatin1Char('<') && !quoted)
            inAngle = true;
        else if (c == QLatin1Char('>') && !quoted)
            inAngle = false;
        else if ((c == QLatin1Char(';') || c == QLatin1Char(',')) && !quoted && !inAngle &&
                 (current.contains(QLatin1Char('@')) || current.trimmed().isEmpty())) {
            recipients << current;
            current.clear();
            continue;
        }
        current += c;
    }
    recipients << current;
    QStringList out;
    for (const QString& r : recipients)
        if (!r.trimmed().isEmpty()) out << r.trimmed();
    return out;
}

// An address as a mail header carries it: the local part as it is (in UTF-8 when it is not ASCII, RFC 6532),
// the domain in its ASCII form (IDNA) when it is not ASCII. Empty when the text is no single address.
QString headerAddress(const QString& address)
{
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != address.lastIndexOf(QLatin1Char('@')) || at == address.size() - 1) return QString();
    if (address.contains(QLatin1String("=?"))) return QString(); // a reader would decode it
    for (const QChar c : address)
        if (c.unicode() <= 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) ||
            QStringLiteral("<>()[]\\\",;:").contains(c))
            return QString();
    const QString domain = address.mid(at + 1);
    const QString ace = ascii(domain) ? QString() : QString::fromLatin1(QUrl::toAce(domain));
    const QString written = ace.isEmpty() ? address : address.left(at + 1) + ace;
    // No address is that long (RFC 5321 allows 254 characters); in angle brackets it would not fit a line.
    if (written.toUtf8().size() + 2 > kLongestWord) return QString();
    return written;
}

// Words of a display name that need no encoding, as words of a header: as they are, or in double quotes when
// they hold a character that a phrase may not.
QList<QByteArray> plainNameWords(const QStringList& words)
{
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    const QString text = words.join(QLatin1Char(' '));
    if (!std::any_of(text.cbegin(), text.cend(), [](QChar c) { return specials.contains(c); })) {
        QList<QByteArray> out;
        for (const QString& word : words)
            out << word.toLatin1();
        return out;
    }
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    return {'"' + escaped.toLatin1() + '"'};
}

// A display name as words of a header. The words that are not printable ASCII (or would read as an encoded word)
// become encoded words, the words in a row together, blanks included; the others stay readable. Two encoded
// words stand side by side only where a row of them is longer than one encoded word holds: a reader joins them
// without a blank, as RFC 2047 says.
QList<QByteArray> displayNameWords(const QString& name)
{
    QList<QByteArray> out;
    QStringList run;
    bool runEncoded = false;
    auto flush = [&] {
        if (run.isEmpty()) return;
        QList<QByteArray> words = runEncoded ? encodedWords(run.join(QLatin1Char(' '))) : plainNameWords(run);
        if (std::any_of(words.cbegin(), words.cend(), [](const QByteArray& w) { return w.size() > kLongestWord; }))
            words = encodedWords(run.join(QLatin1Char(' ')));
        out << words;
        run.clear();
    };
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool encoded = !needsNoEncoding(word);
        if (encoded != runEncoded) flush();
        runEncoded = encoded;
        run << word;
    }
    flush();
    return out;
}

// The name typed in double quotes, without them and their backslash escapes.
QString unquotedName(const QString& name)
{
    if (name.size() < 2 || !name.startsWith(QLatin1Char('"')) || !name.endsWith(QLatin1Char('"'))) return name;
    QString out;
    for (qsizetype i = 1; i + 1 < name.size(); ++i) {
        if (name.at(i) == QLatin1Char('\\') && i + 2 < name.size()) ++i;
        out += name.at(i);
    }
    return out;
}

// One recipient, "Name <address>" or an address alone, as words of the header. What is neither is written as
// encoded words, so that it stays readable and cannot end the header.
QList<QByteArray> recipientWords(const QString& recipient)
{
    QString name;
    QString address = recipient;
    const qsizetype open = recipient.lastIndexOf(QLatin1Char('<'));
    if (open >= 0 && recipient.endsWith(QLatin1Char('>'))) {
        name = unquotedName(recipient.left(open).trimmed());
        address = recipient.mid(open + 1, recipient.size() - open - 2).trimmed();
    }
    const QString headerAddr = headerAddress(address);
    if (headerAddr.isEmpty())
        return needsNoEncoding(recipient) && recipient.size() <= kLongestWord ? QList{recipient.toUtf8()}
                                                                              : encodedWords(recipient);
    if (name.trimmed().isEmpty()) return {headerAddr.toUtf8()};
    QList<QByteArray> words = displayNameWords(name.trimmed());
    words << '<' + headerAddr.toUtf8() + '>';
    return words;
}

} // namespace

QByteArray headerValue(const QString& value)
{
    const QString flat = flattened(value);
    if (needsNoEncoding(flat)) return flat.toLatin1();
    // The encoded words are folded onto lines of their own.
    return encodedWords(flat).join(kCrLf + ' ');
}

QByteArray recipientsValue(const QString& value)
{
    const QString flat = flattened(value);
    QList<QByteArray> words;
    for (const QString& recipient : splitRecipients(flat)) {
        if (!words.isEmpty()) words.last() += ',';
        words << recipientWords(recipient);
    }
    // Folded between words where a line would pass 78 characters, counting the "To: " before the value.
    QByteArray out;
    qsizetype column = 4;
    for (const QByteArray& word : words) {
        if (out.isEmpty()) {
            out = word;
            column += word.size();
        } else if (column + 1 + word.size() > 78) {
            out += kCrLf + ' ' + word;
            column = 1 + word.size();
        } else {
            out += ' ' + word;
            column += 1 + word.size();
        }
    }
    return out;
}

QByteArray draft(const QString& to, const QString& subject, const QString& htmlBody)
{
    QByteArray mail;
    mail += "X-Unsent: 1" + kCrLf;
    mail += "To: " + recipientsValue(to) + kCrLf;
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
