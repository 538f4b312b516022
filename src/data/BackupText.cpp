#include "BackupText.h"

#include "platform/Connection.h"
#include "platform/Cp1252.h"
#include "platform/Errors.h"
#include "platform/Formats.h"
#include "platform/OleDate.h"
#include "platform/Recordset.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDevice>
#include <QFileInfo>

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace tbn::backuptext {
namespace {

void appendTwo(QByteArray& out, int v)
{
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

void appendNumber(QByteArray& out, const Variant& v)
{
    if (v.type() == Variant::Type::Long) {
        out += QByteArray::number(v.longValue());
        return;
    }
    if (v.type() == Variant::Type::Double) {
        out += fmt::number(v.doubleValue()).toLatin1();
        return;
    }
    appendLineText(out, v.toString());
}

// A single-precision number: up to 7 significant digits, decimal comma.
void appendSingle(QByteArray& out, const Variant& v)
{
    if (!v.isNumeric()) {
        appendLineText(out, v.toString());
        return;
    }
    const double d = static_cast<float>(v.toDouble());
    char buf[32];
    if (d == std::trunc(d) && std::fabs(d) < 1e7)
        std::snprintf(buf, sizeof buf, "%.0f", d);
    else
        std::snprintf(buf, sizeof buf, "%.7G", d);
    QByteArray text(buf);
    text.replace('.', ',');
    out += text;
}

// UTF-8 text as Windows-1252, every double quote as "@@34@@". Runs of plain characters are copied at once;
// the characters of other runs go through appendLineText.
void appendUtf8(QByteArray& out, const char* p, int n)
{
    const char* end = p + n;
    while (p < end) {
        const char* run = p;
        while (p < end && static_cast<unsigned char>(*p) < 0x80 && *p != '"')
            ++p;
        if (p > run) out.append(run, p - run);
        if (p == end) break;
        if (*p == '"') {
            out.append("@@34@@", 6);
            ++p;
            continue;
        }
        run = p;
        while (p < end && static_cast<unsigned char>(*p) >= 0x80)
            ++p;
        appendLineText(out, QString::fromUtf8(run, p - run));
    }
}

// A date in the stored form "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD") written as the general date text;
// false for any other text.
bool appendStoredDate(QByteArray& out, const char* s, int n)
{
    double check = 0;
    if (!oledate::fromStorageText(s, n, check)) return false;
    const bool dayZero = std::memcmp(s, "1899-12-30", 10) == 0;
    const bool midnight = n == 10 || std::memcmp(s + 11, "00:00:00", 8) == 0;
    if (!dayZero) {
        out.append(s + 8, 2);
        out += '.';
        out.append(s + 5, 2);
        out += '.';
        out.append(s, 4);
        if (midnight) return true;
        out += ' ';
    }
    if (n == 10)
        out.append("00:00:00", 8);
    else
        out.append(s + 11, 8);
    return true;
}

// The code point of an escape that appendLineText writes, beginning at `at` (its first "@"): the index
// after the escape, or -1 when the text there is no such escape.
qsizetype escapeAt(const QString& text, qsizetype at, char32_t& codePoint)
{
    const qsizetype first = at + 2;
    qsizetype i = first;
    codePoint = 0;
    // Seven digits hold every code point (1114111 is the last).
    while (i < text.size() && i - first < 7 && text[i] >= u'0' && text[i] <= u'9')
        codePoint = codePoint * 10 + (text[i++].unicode() - u'0');
    const qsizetype digits = i - first;
    if (digits == 0 || (digits > 1 && text[first] == u'0')) return -1;
    if (i + 1 >= text.size() || text[i] != u'@' || text[i + 1] != u'@') return -1;
    if (codePoint == 34) return i + 2;
    if (codePoint > 0x10FFFF || QChar::isSurrogate(codePoint) || cp1252::byteOf(codePoint) >= 0) return -1;
    return i + 2;
}

} // namespace

void appendColumnText(QByteArray& out, sqlite3_stmt* st, int i, int type)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, i);
        if (type == fieldtype::Boolean) {
            out += v != 0 ? '1' : '0';
            return;
        }
        if ((type == fieldtype::Integer || type == fieldtype::Byte) && v >= INT32_MIN && v <= INT32_MAX) {
            char buf[16];
            const auto result = std::to_chars(buf, buf + sizeof buf, static_cast<int>(v));
            out.append(buf, result.ptr - buf);
            return;
        }
        break;
    }
    case SQLITE_TEXT: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        const int n = sqlite3_column_bytes(st, i);
        if (type == fieldtype::Text || type == fieldtype::Memo) {
            appendUtf8(out, text, n);
            return;
        }
        if (type == fieldtype::Date && appendStoredDate(out, text, n)) return;
        break;
    }
    default:
        break;
    }
    appendValueText(out, type, columnValue(st, i, type));
}

void raiseOpenError(const QFileDevice& file, const QString& path)
{
    raise(QFileInfo(path).absoluteDir().exists() ? err::FileIo : err::PathNotFound, file.errorString());
}

void raiseWriteError(const QFileDevice& file)
{
    raise(err::FileIo, file.errorString());
}

void writeAll(QFileDevice& file, const QByteArray& bytes)
{
    if (!bytes.isEmpty() && file.write(bytes) != bytes.size()) raiseWriteError(file);
}

void letWindowsPaint()
{
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void appendLineText(QByteArray& out, QStringView text)
{
    const qsizetype n = text.size();
    const QChar* s = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c == u'"') {
            out.append("@@34@@", 6);
            continue;
        }
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(static_cast<char>(c));
            continue;
        }
        char32_t codePoint = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1].unicode()))
            codePoint = QChar::surrogateToUcs4(c, s[++i].unicode());
        else if (QChar::isSurrogate(c))
            codePoint = QChar::ReplacementCharacter;
        const int byte = cp1252::byteOf(codePoint);
        if (byte >= 0) {
            out.append(static_cast<char>(byte));
        } else {
            out.append("@@", 2);
            out += QByteArray::number(static_cast<uint>(codePoint));
            out.append("@@", 2);
        }
    }
}

QString readEscapes(const QString& text)
{
    qsizetype at = text.indexOf(QLatin1String("@@"));
    if (at < 0) return text;
    QString out;
    out.reserve(text.size());
    qsizetype copied = 0;
    while (at >= 0) {
        char32_t codePoint = 0;
        const qsizetype end = escapeAt(text, at, codePoint);
        if (end < 0) {
            at = text.indexOf(QLatin1String("@@"), at + 1);
            continue;
        }
        out += QStringView(text).mid(copied, at - copied);
        if (QChar::requiresSurrogates(codePoint)) {
            out += QChar(QChar::highSurrogate(codePoint));
            out += QChar(QChar::lowSurrogate(codePoint));
        } else {
            out += QChar(static_cast<char16_t>(codePoint));
        }
        copied = end;
        at = text.indexOf(QLatin1String("@@"), end);
    }
    out += QStringView(text).mid(copied);
    return out;
}

void appendItem(QByteArray& out, const QByteArray& lineText)
{
    out += '"';
    out += lineText;
    out += "\"\r\n";
}

void appendGeneralDate(QByteArray& out, double date)
{
    const oledate::Parts p = oledate::toParts(date);
    const bool dayZero = p.year == 1899 && p.month == 12 && p.day == 30;
    const bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0;
    if (!dayZero) {
        appendTwo(out, p.day);
        out += '.';
        appendTwo(out, p.month);
        out += '.';
        if (p.year >= 1000 && p.year <= 9999) {
            appendTwo(out, p.year / 100);
            appendTwo(out, p.year % 100);
        } else {
            out += QByteArray::number(p.year).rightJustified(4, '0');
        }
        if (midnight) return;
        out += ' ';
    }
    appendTwo(out, p.hour);
    out += ':';
    appendTwo(out, p.minute);
    out += ':';
    appendTwo(out, p.second);
}

void appendValueText(QByteArray& out, int type, const Variant& value)
{
    if (value.isNull() || value.isEmpty()) return;
    const qsizetype start = out.size();
    try {
        switch (type) {
        case fieldtype::Boolean:
            out += value.toBool() ? '1' : '0';
            return;
        case fieldtype::Text:
        case fieldtype::Memo:
            if (value.isString())
                appendLineText(out, value.stringValue());
            else
                appendLineText(out, value.toString());
            return;
        case fieldtype::Integer:
        case fieldtype::Byte:
            appendNumber(out, value);
            return;
        case fieldtype::Single:
            appendSingle(out, value);
            return;
        default:
            if (value.isDate())
                appendGeneralDate(out, value.doubleValue());
            else if (value.isString())
                appendLineText(out, value.stringValue());
            else
                appendNumber(out, value);
            return;
        }
    } catch (const Error&) {
        out.truncate(start); // a value that cannot be made a text gives an empty one
    }
}

} // namespace tbn::backuptext
