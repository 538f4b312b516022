#include "JetText.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <string>

namespace tbn::jettext {
namespace {

// Per character: the primary key (the base letter, case folded, accents dropped; "ß" as "ss"; marks
// give nothing) and the secondary key (the character case folded). Characters up to U+024F come from a
// table, the rest are worked out as they come.
struct Weights
{
    char32_t primary[2];
    int count;
    char32_t secondary;
};

Weights computeWeights(char32_t cp)
{
    Weights w{{0, 0}, 0, cp};
    if (cp > 0x10FFFF) return w;
    const char32_t folded = QChar::toCaseFolded(cp);
    w.secondary = folded;
    const QChar::Category cat = QChar::category(cp);
    if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing)
        return w;
    if (folded == U'ß' || cp == U'ẞ') {
        w.primary[0] = w.primary[1] = U's';
        w.count = 2;
        return w;
    }
    char32_t base = folded;
    if (QChar::decompositionTag(folded) == QChar::Canonical) {
        const QString d = QChar::decomposition(folded);
        if (!d.isEmpty()) {
            const char32_t first = d.at(0).isHighSurrogate() && d.size() > 1
                                       ? QChar::surrogateToUcs4(d.at(0), d.at(1))
                                       : d.at(0).unicode();
            base = computeWeights(first).primary[0]; // decompositions can nest (ǖ = ü + macron)
        }
    }
    w.primary[0] = base;
    w.count = 1;
    return w;
}

const std::array<Weights, 0x250>& table()
{
    static const auto t = [] {
        std::array<Weights, 0x250> a{};
        for (char32_t c = 0; c < 0x250; ++c) a[c] = computeWeights(c);
        return a;
    }();
    return t;
}

inline Weights weights(char32_t cp)
{
    return cp < 0x250 ? table()[cp] : computeWeights(cp);
}

// Code points of a UTF-8 text.
struct Utf8Reader
{
    const unsigned char* p;
    const unsigned char* end;
    bool next(char32_t& cp)
    {
        if (p >= end) return false;
        const unsigned char c = *p++;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
            return true;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            cp = 0xFFFD;
            return true;
        }
        while (extra-- > 0 && p < end && (*p & 0xC0) == 0x80) cp = (cp << 6) | (*p++ & 0x3F);
        return true;
    }
};

// Code points of a UTF-16 text.
struct Utf16Reader
{
    const QChar* p;
    const QChar* end;
    bool next(char32_t& cp)
    {
        if (p >= end) return false;
        const QChar c = *p++;
        if (c.isHighSurrogate() && p < end && p->isLowSurrogate()) cp = QChar::surrogateToUcs4(c, *p++);
        else cp = c.unicode();
        return true;
    }
};

// The stream of primary weights of a text.
template <class Reader> struct PrimaryStream
{
    Reader reader;
    char32_t pending = 0;
    bool hasPending = false;
    bool next(char32_t& out)
    {
        if (hasPending) {
            hasPending = false;
            out = pending;
            return true;
        }
        char32_t cp;
        while (reader.next(cp)) {
            const Weights w = weights(cp);
            if (w.count == 0) continue;
            out = w.primary[0];
            if (w.count == 2) {
                pending = w.primary[1];
                hasPending = true;
            }
            return true;
        }
        return false;
    }
};

template <class Reader> int compareWith(Reader a, Reader b)
{
    PrimaryStream<Reader> pa{a}, pb{b};
    for (;;) {
        char32_t ca = 0, cb = 0;
        const bool ha = pa.next(ca), hb = pb.next(cb);
        if (!ha || !hb) {
            if (ha != hb) return ha ? 1 : -1;
            break;
        }
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    for (;;) {
        char32_t ca = 0, cb = 0;
        const bool ha = a.next(ca), hb = b.next(cb);
        if (!ha || !hb) return ha == hb ? 0 : ha ? 1 : -1;
        const char32_t sa = weights(ca).secondary, sb = weights(cb).secondary;
        if (sa != sb) return sa < sb ? -1 : 1;
    }
}

inline unsigned char lowerAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

} // namespace

int compare(const char* a, int na, const char* b, int nb)
{
    // Both levels weigh character by character, so a prefix that both texts share, byte for byte, decides
    // nothing; an ASCII character weighs its lower-case letter on both levels, so an equal ASCII prefix decides
    // nothing either and the first ASCII pair that differs decides everything.
    const int n = na < nb ? na : nb;
    int i = 0;
    for (; i < n; ++i) {
        const unsigned char ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
        if (ca == cb) continue;
        if ((ca | cb) & 0x80) break;
        const unsigned char la = lowerAscii(ca), lb = lowerAscii(cb);
        if (la != lb) return la < lb ? -1 : 1;
    }
    // The weighing goes on from the first byte of the character that the texts differ in.
    const auto continuation = [](const char* t, int at, int size) {
        return at < size && (static_cast<unsigned char>(t[at]) & 0xC0) == 0x80;
    };
    while (i > 0 && (continuation(a, i, na) || continuation(b, i, nb))) --i;
    if (i == n) {
        if (na == nb) return 0;
        // The longer text is greater unless what follows is a mark that weighs nothing.
        const unsigned char next = static_cast<unsigned char>(na > nb ? a[n] : b[n]);
        if (!(next & 0x80)) return na > nb ? 1 : -1;
    }
    const auto* ua = reinterpret_cast<const unsigned char*>(a);
    const auto* ub = reinterpret_cast<const unsigned char*>(b);
    return compareWith(Utf8Reader{ua + i, ua + na}, Utf8Reader{ub + i, ub + nb});
}

int compare(const QString& a, const QString& b)
{
    return compareWith(Utf16Reader{a.constData(), a.constData() + a.size()},
                       Utf16Reader{b.constData(), b.constData() + b.size()});
}

bool equal(const QString& a, const QString& b)
{
    return compare(a, b) == 0;
}

namespace {

template <class Reader> void foldInto(Reader r, std::u32string& out)
{
    char32_t cp;
    while (r.next(cp)) out += weights(cp).secondary;
}

// Iterative wildcard match of folded texts with back-tracking to the last "%".
bool matchFolded(const std::u32string& v, const std::u32string& p)
{
    size_t vi = 0, pi = 0, starP = std::u32string::npos, starV = 0;
    while (vi < v.size()) {
        if (pi < p.size() && (p[pi] == U'_' || p[pi] == U'?' || p[pi] == v[vi])) {
            ++vi;
            ++pi;
        } else if (pi < p.size() && (p[pi] == U'%' || p[pi] == U'*')) {
            starP = pi++;
            starV = vi;
        } else if (starP != std::u32string::npos) {
            pi = starP + 1;
            vi = ++starV;
        } else {
            return false;
        }
    }
    while (pi < p.size() && (p[pi] == U'%' || p[pi] == U'*'))
        ++pi;
    return pi == p.size();
}

} // namespace

std::u32string likeFold(const QString& text)
{
    std::u32string out;
    out.reserve(static_cast<size_t>(text.size()));
    foldInto(Utf16Reader{text.constData(), text.constData() + text.size()}, out);
    return out;
}

bool likeFolded(const char* value, int length, const std::u32string& foldedPattern)
{
    // One buffer per thread: the database calls this once per row and term.
    thread_local std::u32string v;
    v.clear();
    const auto* u = reinterpret_cast<const unsigned char*>(value);
    foldInto(Utf8Reader{u, u + std::max(length, 0)}, v);
    return matchFolded(v, foldedPattern);
}

bool like(const QString& value, const QString& pattern)
{
    return matchFolded(likeFold(value), likeFold(pattern));
}

} // namespace tbn::jettext
