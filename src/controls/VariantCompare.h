#pragma once

#include "platform/Variant.h"

namespace tbn {

// Equality of two values held as variants, by the rules the list's code was written against: numbers
// (flags and dates included) compare as numbers, texts as texts (exact), a number never equals a text,
// Empty counts as 0 beside a number and as "" beside a text, and Null equals nothing.
bool variantsEqual(const Variant& a, const Variant& b);

} // namespace tbn
