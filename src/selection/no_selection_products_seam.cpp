/*
 * Holds the one slot through which the product tree opens the window of products sold without a
 * selection, and sorts out which tree keys lead there and which family box they tick.
 */
#include "selection/no_selection_products_seam.h"

namespace {

struct KeyBox {
    const char* key;
    const char* box;
};

constexpr KeyBox kFamilies[] { { "BLQ", "chkBLQ" }, { "BSZ", "chkBSZ" }, { "8EBQ", "chkCeilingFans" },
    { "8EZG", "chkZG" }, { "8EGZ", "chkGZ" }, { "3JMPEC", "chk3JMPEC" }, { "5JEC", "chk5JEC" },
    { "6J", "chk6J" }, { "6JEC", "chk6JEC" }, { "8JEC", "chk8JEC" }, { "GQF", "chkBathroomFans" },
    { "3J", "chk3J" }, { "3JEC", "chk3JEC" }, { "5J", "chk5J" } };

bool IsInlineKey(const QString& key)
{
    return key.startsWith(QLatin1String("10E"));
}

} // namespace

NoSelectionProductsSeam& NoSelectionProducts()
{
    static NoSelectionProductsSeam seam;
    return seam;
}

bool IsNoSelectionProductKey(const QString& treeKey)
{
    // "9E" needs its own test because it has no family box to be found by.
    return treeKey == QLatin1String("9E") || IsInlineKey(treeKey) || !NoSelectionFamilyBox(treeKey).isEmpty();
}

QString NoSelectionFamilyBox(const QString& treeKey)
{
    if (IsInlineKey(treeKey))
        return QStringLiteral("chkInlineFans");
    // Keys must match whole, so "3J" and "3JEC" stay apart whatever their order.
    for (const KeyBox& family : kFamilies)
        if (treeKey == QLatin1String(family.key))
            return QLatin1String(family.box);
    return QString();
}
