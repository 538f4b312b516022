#pragma once

#include <QString>

namespace tbn {

class Recordset;

// Type-ahead searches of the lists and combo boxes compare the typed text in memory: letter case never
// counts (as in the database's comparisons), and every typed character is just a character (a quote, a
// "%" or a "_" included).

// Whether the value begins with the typed text; an empty typed text begins every value.
bool TextStartsWith(const QString& value, const QString& typed);
// The 0-based row, from row `from` on, whose field begins with the typed text; -1 when there is none (also
// for a closed recordset or a field it lacks). Null values never match; other values are read as text.
int FindRowStartingWith(const Recordset& rs, const QString& field, const QString& typed, int from = 0);

} // namespace tbn
