#include "cart/workbench_items.h"

#include "platform/module_state.h"

std::array<TreeItem, kMaxTreeLines + 1> gTreeItems;
int16_t gTreeItemCount = 0;

void ClearTreeItems()
{
    gTreeItems.fill(TreeItem());
    gTreeItemCount = 0;
}

namespace {
// A program starts with no lines, as a new tree build does.
const platform::ModuleReset kReset("cart/workbench_items", &ClearTreeItems);
} // namespace
