/*
 * Prefix matching for type-ahead: TextStartsWith decides case-blind prefixes, settling plain ASCII
 * characters itself and handing any other differing character to jettext::equal, and
 * FindRowStartingWith walks a recordset's rows in order and returns the first row whose value
 * passes it.
 */
#include "TextSearch.h"

#include "platform/JetText.h"
#include "platform/Recordset.h"

namespace tbn {

bool TextStartsWith(const QString& value, const QString& typed)
{
    const qsizetype n = typed.size();
    // Fast path: equal characters and ASCII letters that differ only in case decide at once.
    for (qsizetype i = 0; i < n; ++i) {
        // A value shorter than the typed text leaves the loop with all its characters matched so
        // far, and the end of the function decides.
        if (i >= value.size()) break;
        const char16_t a = value[i].unicode(), b = typed[i].unicode();
        if (a == b) continue;
        if (a < 0x80 && b < 0x80) {
            const char16_t la = (a >= 'A' && a <= 'Z') ? a + 32 : a;
            const char16_t lb = (b >= 'A' && b <= 'Z') ? b + 32 : b;
            if (la == lb) continue;
            return false;
        }
        // A differing character outside ASCII is judged by jettext over the first n characters of
        // the value against the whole typed text.
        return jettext::equal(value.left(n), typed);
    }
    // Every typed character matched; an empty typed text (n 0) always lands here and gives true.
    if (value.size() >= n) return true;
    return jettext::equal(value, typed);
}

int FindRowStartingWith(const Recordset& rs, const QString& field, const QString& typed, int from)
{
    if (rs.State() == 0) return -1;
    const int f = rs.fieldIndex(field);
    if (f < 0) return -1;
    const int count = rs.RecordCount();
    // A negative `from` starts at row 0.
    for (int row = from < 0 ? 0 : from; row < count; ++row) {
        const Variant& v = rs.valueAt(row, f);
        if (v.isNull() || v.isEmpty()) continue;
        if (v.isString() ? TextStartsWith(v.stringValue(), typed) : TextStartsWith(v.toString(), typed)) return row;
    }
    return -1;
}

} // namespace tbn
