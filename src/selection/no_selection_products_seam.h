#pragma once
// The list of products sold without a performance selection, as the blower selection's product
// tree reaches it. The window lives in a part of the program that comes after this one, so it
// installs this call when its commands register; until then the tree's nodes of these products
// stay greyed.

#include <QString>
#include <functional>

class QWidget;

struct NoSelectionProductsSeam {
    // Loads the product window afresh, ticks the family box of the tree key (none for a key
    // without a family of its own) and shows the window modally, owned by `owner`.
    std::function<void(const QString& treeKey, QWidget* owner)> show;
    bool installed() const { return bool(show); }
};

// The one seam of the program; empty until the product window registers.
NoSelectionProductsSeam& NoSelectionProducts();

// The product tree's keys that open the product window: the fixed family keys, every key that
// begins with "10E" (the inline fans) and "9E" (the bathroom group, which ticks no family).
bool IsNoSelectionProductKey(const QString& treeKey);

// The family box a tree key ticks, by its control name ("chkBLQ", "chkInlineFans" ...); empty
// for "9E" and for keys that are not product keys.
QString NoSelectionFamilyBox(const QString& treeKey);
