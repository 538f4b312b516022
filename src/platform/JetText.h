#pragma once

#include <QString>

#include <string>

namespace tbn::jettext {

// Text comparison as the original database engine did it: letter case never counts, for every letter
// (so "müller" equals "Müller"); accents do count, but only after the base letters ("Müller" sorts
// between "Muller" and "Mutter"), and "ß" sorts as "ss". Used as the database's collation TABLINOR_NOCASE
// (every text column is declared with it), by LIKE and by the in-memory searches of recordsets and lists.
int compare(const char* a, int na, const char* b, int nb); // UTF-8
int compare(const QString& a, const QString& b);
bool equal(const QString& a, const QString& b);

// LIKE: "%" (and "*") any run of characters, "_" (and "?") one character; letter case never counts.
bool like(const QString& value, const QString& pattern);
// The same in two steps, for one pattern over many values: the pattern folded once (likeFold), then each
// value as UTF-8.
std::u32string likeFold(const QString& text);
bool likeFolded(const char* value, int length, const std::u32string& foldedPattern);

} // namespace tbn::jettext
