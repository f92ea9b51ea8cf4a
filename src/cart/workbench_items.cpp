/*
 * Holds the workbench tree's lines and their count, clears both together, and words the error for
 * a line without a node.
 */
#include "cart/workbench_items.h"

#include "platform/module_state.h"

std::array<TreeItem, kMaxTreeLines + 1> gTreeItems;
int16_t gTreeItemCount = 0;

void ClearTreeItems()
{
    gTreeItems.fill(TreeItem());
    gTreeItemCount = 0;
}

QString MissingTreeNodeText(const std::array<TreeItem, kMaxTreeLines + 1>& items, int line)
{
    const QString caption = line >= 1 && line <= kMaxTreeLines ? items[size_t(line)].Caption : QString();
    if (caption.isEmpty())
        return QStringLiteral("The workbench tree shows no line %1.").arg(line);
    // The caption goes in last, so that a percent sign and digit in it are not taken for a place
    // marker.
    return QStringLiteral("The workbench tree shows no line %1, \"%2\".").arg(line).arg(caption);
}

namespace {
// A program starts with no lines, as a new tree build does.
const platform::ModuleReset kReset("cart/workbench_items", &ClearTreeItems);
} // namespace
