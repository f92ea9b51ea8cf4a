#pragma once
// The tree control of the product windows. They find their nodes by number (the order of their
// creation, which never changes while the tree is filled) and by key, and keep a box (none, check
// box or option button), a tick, a colour and an expanded state per node beside the QTreeWidget
// items shown. Ticks set by code raise nothing: only the user's clicks reach nodeCheck, so that a
// window's check rules can tick and clear other nodes without running again.

#include "platform/tree_button.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTreeWidget>

class ProductTreeItem;

class ProductTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit ProductTree(QWidget* parent = nullptr);

    // Removes every node; numbering starts again at 0.
    void removeAll();
    // Adds a top-level node, shown above the top-level nodes made before it, or a child shown
    // after its parent's other children. Returns the node's number. A key that another node has
    // already leaves the new node without a key (read it back to tell); an empty key is none.
    int addNode(const QString& key, const QString& text);
    int addChild(int parent, const QString& key, const QString& text);
    // Adds a top-level node shown after the top-level nodes already there.
    int appendNode(const QString& key, const QString& text);

    int nodeCount() const;
    // The node with this key (compared exactly), -1 when none has it.
    int findKey(const QString& key) const;
    QString key(int node) const;
    // Gives the node the key unless another node has it; then the node keeps the key it had.
    void setKey(int node, const QString& key);
    QString text(int node) const;
    void setText(int node, const QString& text);

    // 0 for a top-level node, 1 for its children, and so on.
    int level(int node) const;
    int parentNode(int node) const; // -1 for a top-level node
    int childCount(int node) const;
    int child(int node, int position) const; // position from 0; -1 when there is none
    int nextSibling(int node) const; // in the order shown; -1 at the end
    int previousSibling(int node) const;

    // Mode 1 opens or closes the node alone: its children show as they were left. Mode 2 takes
    // every node below it along, so that a whole branch opens or closes at once. A node without
    // children keeps the state it is given and shows nothing more.
    void expandNode(int node, int mode = 1);
    void collapseNode(int node, int mode = 1);
    bool isNodeExpanded(int node) const;

    // Makes the node the current and selected one and scrolls it into view (its ancestors open
    // so that it shows). nodeSelected follows, as it does when the user selects a node.
    void selectNode(int node);
    int selectedNode() const; // -1 when none is

    // The box shown: the node's own, or the tree's default for a node that was given none.
    TreeButton buttonType(int node) const;
    void setButtonType(int node, TreeButton button);
    TreeButton defaultButtonType() const { return mDefaultButton; }
    void setDefaultButtonType(TreeButton button);
    // 0 unticked, 1 ticked. A node without a box keeps its tick too; it is only not shown.
    // Setting it raises no nodeCheck.
    int checkState(int node) const;
    void setCheckState(int node, int state);

    QColor foreColor(int node) const;
    void setForeColor(int node, const QColor& color);
    bool isBold(int node) const;
    void setBold(int node, bool bold);

    QTreeWidgetItem* nodeItem(int node) const; // null for a number out of range
    int nodeOf(const QTreeWidgetItem* item) const; // -1 for an item of no node

signals:
    // The user ticked or unticked the node's box (not sent when code sets the tick).
    void nodeCheck(int node);
    // The node became the current one, by the user or by selectNode.
    void nodeSelected(int node);
    // The user clicked the node (its text or its box).
    void nodeClick(int node);
    // The node was closed, by the user or by code.
    void nodeCollapse(int node);
    // The user double-clicked the node; sent after the tree has opened or closed it as a double
    // click does, so that a handler that opens the node leaves it open.
    void nodeDblClick(int node);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class ProductTreeItem;
    int addItem(ProductTreeItem* item, const QString& key);
    ProductTreeItem* itemAt(int node) const;
    int siblingAt(int node, int step) const;

    QList<ProductTreeItem*> mNodes; // in the order of creation
    QHash<QString, int> mKeys;
    TreeButton mDefaultButton = TreeButton::None;
};
