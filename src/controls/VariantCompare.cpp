#include "VariantCompare.h"

namespace tbn {

bool variantsEqual(const Variant& a, const Variant& b)
{
    if (a.isNull() || b.isNull()) return false;
    const bool aNumber = a.isNumeric() || a.isDate();
    const bool bNumber = b.isNumeric() || b.isDate();
    if (a.isEmpty() && b.isEmpty()) return true;
    if (a.isEmpty()) return bNumber ? b.toDouble() == 0 : b.stringValue().isEmpty();
    if (b.isEmpty()) return aNumber ? a.toDouble() == 0 : a.stringValue().isEmpty();
    if (aNumber && bNumber) return a.toDouble() == b.toDouble();
    if (a.isString() && b.isString()) return a.stringValue() == b.stringValue();
    return false;
}

} // namespace tbn
