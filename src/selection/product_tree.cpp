#include "selection/product_tree.h"

#include "platform/db_error.h"
#include "shell/messages.h"

#include <exception>

void LoadProductTree(ProductTree& tree)
{
    SeriesGroupLists groups;
    try {
        groups = ReadSeriesGroups();
    } catch (const std::exception& failure) {
        ShowError(platform::ErrorText(failure));
        return;
    }
    tree.setSortingEnabled(false);
    tree.removeAll();
    const QList<ProductTreeNode> nodes = ProductTreeNodes(groups);
    QList<int> made; // the tree's number of each node of the list
    made.reserve(nodes.size());
    for (const ProductTreeNode& node : nodes) {
        const int index = node.Parent < 0 ? tree.addNode(node.Key, node.Text)
                                          : tree.addChild(made[node.Parent], node.Key, node.Text);
        if (node.Button)
            tree.setButtonType(index, *node.Button);
        if (node.Group) {
            tree.setForeColor(index, QColor(0, 128, 0));
            tree.setBold(index, true);
        }
        made.append(index);
    }
    // The series the file holds in full are in the tree; the user learns which lines were not.
    const QString refused = RefusedSeriesLinesText(groups);
    if (!refused.isEmpty())
        ShowError(refused);
}
