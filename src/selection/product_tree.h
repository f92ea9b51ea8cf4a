#pragma once
// The product tree of the blower selection: the maker's series under their application groups,
// a check box to tick each series to be rated and option buttons for a wall fan's accessory
// variants, shown in the product windows' tree control.

#include "engine/series_file.h"
#include "platform/gui/product_tree.h"

// Fills the tree from SERIES.DTA (gDataPath), hiding the series whose visibility switch was off
// at the last ReadSeriesAccess. The file is read whole before the tree is cleared, so a file that
// cannot be read at all (shown with ShowError) leaves the tree as it was; records that cannot be
// read are left out of a tree of all the others, and one error box names their lines.
void LoadProductTree(ProductTree& tree);
