/*
 * Builds keyed collections of conditional icons and their conditions, and resolves a cell's icon
 * by walking the icons in order, testing each condition against field values the caller supplies.
 */
#include "EqualIcons.h"

#include "VariantCompare.h"

namespace tbn {

std::shared_ptr<dbEqual> dbEquals::Add(const QString& Key, const QString& Field, const Variant& IsEqual)
{
    auto item = std::make_shared<dbEqual>();
    item->Key = Key;
    item->Field = Field;
    item->IsEqual = IsEqual;
    m_items.add(Key, item);
    return item;
}

const std::shared_ptr<dbEquals>& dbEqualIcon::Equals()
{
    // Created lazily, so calling Equals on an icon without conditions gives an empty set, which
    // the resolver treats as a match.
    if (!m_equals) m_equals = std::make_shared<dbEquals>();
    return m_equals;
}

std::shared_ptr<dbEqualIcon> dbEqualIcons::Add(const QString& Key, const Picture& vPicture)
{
    auto item = std::make_shared<dbEqualIcon>();
    item->Key = Key;
    item->Icon = vPicture;
    m_items.add(Key, item);
    return item;
}

Picture ResolveEqualIcons(const dbEqualIcons& icons, const std::function<Variant(const QString&)>& fieldValue,
                          const QString& prioKey, const Picture& chosenBefore)
{
    try {
        for (const auto& entry : icons) {
            bool match = true;
            for (const auto& condition : *entry->Equals()) {
                const Variant value = fieldValue(condition->Field);
                if (value.isNull() || !variantsEqual(value, condition->IsEqual)) {
                    match = false;
                    break;
                }
            }
            // A matching entry wins before the prioKey check, so the prioKey entry itself still
            // gives its picture when it holds.
            if (match) return entry->Icon;
            if (entry->Key == prioKey) return chosenBefore;
        }
    } catch (const Error&) {
    }
    return chosenBefore;
}

} // namespace tbn
