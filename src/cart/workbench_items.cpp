#include "cart/workbench_items.h"

std::array<TreeItem, kMaxTreeLines + 1> gTreeItems;
int16_t gTreeItemCount = 0;

void ClearTreeItems()
{
    gTreeItems.fill(TreeItem());
    gTreeItemCount = 0;
}
