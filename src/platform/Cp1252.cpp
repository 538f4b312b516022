#include "Cp1252.h"

#include <array>
#include <unordered_map>

namespace tbn::cp1252 {
namespace {

// Characters of the bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const std::unordered_map<char16_t, char>& reverseHigh()
{
    static const auto map = [] {
        std::unordered_map<char16_t, char> m;
        for (int i = 0; i < 32; ++i) m.emplace(kHigh[static_cast<size_t>(i)], static_cast<char>(0x80 + i));
        return m;
    }();
    return map;
}

} // namespace

int byteOf(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    if (c > 0xFFFF) return -1;
    const auto& m = reverseHigh();
    const auto it = m.find(static_cast<char16_t>(c));
    return it == m.end() ? -1 : static_cast<unsigned char>(it->second);
}

QString decode(const QByteArray& bytes)
{
    QString out;
    out.resize(bytes.size());
    QChar* dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray encode(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i; // one character
        const int b = byteOf(c.unicode());
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

bool canEncode(const QString& text)
{
    for (QChar c : text)
        if (byteOf(c.unicode()) < 0) return false;
    return true;
}

} // namespace tbn::cp1252
