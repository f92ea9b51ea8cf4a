/*
 * Keeps a tree of nodes addressed by number or key on top of a QTreeWidget. Each new item goes
 * into the view first and then through addItem, which gives it its number, and calls by number
 * turn that back into an item with itemAt. Signals of the view travel the other way: nodeOf turns
 * the item into a number, and -1 is dropped. Boxes and ticks are not stored in the base item but
 * answered by the item's data(), which the delegate and the style read. The node list and the key
 * table must change together, and items are deleted only through removeAll.
 */
#include "platform/gui/product_tree.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <optional>

namespace {

// The box of a node as the views see it, for the style below.
constexpr int kButtonRole = Qt::UserRole + 1;

// Draws the box of an option node as an option button; every other box as the style does.
class ProductTreeStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        if (element == PE_IndicatorItemViewItemCheck) {
            // The cast gives null for an option of another kind, which then falls through to the
            // ordinary drawing.
            const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
            if (item && item->index.data(kButtonRole).toInt() == int(TreeButton::Option)) {
                // The copy carries the rectangle, palette and state over, so the on or off flag of
                // the tick becomes the filled or empty button.
                QStyleOption radio(*option);
                QProxyStyle::drawPrimitive(PE_IndicatorRadioButton, &radio, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

} // namespace

// One node: its key, its own box (none given: the tree's default) and its tick, which it keeps
// whether or not a box shows it.
class ProductTreeItem : public QTreeWidgetItem {
public:
    ProductTreeItem(ProductTree* tree, const QString& text)
        : mTree(tree)
    {
        setText(0, text);
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }

    // Stays -1 until addItem numbers the item, so a signal raised during insertion would report
    // nothing.
    int mNode = -1;
    QString mKey;
    // Empty means that the node follows the tree's default. A stored TreeButton::None is a choice
    // of its own and no longer follows it.
    std::optional<TreeButton> mButton;
    bool mTicked = false;

    TreeButton button() const { return mButton.value_or(mTree->defaultButtonType()); }

    // Changes the tick without nodeCheck; setCheckState comes through here. The base class knows
    // nothing of mTicked, so the view must be told by hand to repaint.
    void setTicked(bool ticked)
    {
        if (ticked == mTicked)
            return;
        mTicked = ticked;
        emitDataChanged();
    }

    void refresh() { emitDataChanged(); }

    QVariant data(int column, int role) const override
    {
        if (column == 0 && role == Qt::CheckStateRole) {
            // With an empty value the delegate draws no box and has nothing to toggle, so the user
            // cannot change the tick of such a node.
            if (button() == TreeButton::None)
                return {};
            return mTicked ? Qt::Checked : Qt::Unchecked;
        }
        if (column == 0 && role == kButtonRole)
            return int(button());
        return QTreeWidgetItem::data(column, role);
    }

    // The views set the tick through here when the user clicks a box or presses the space bar.
    void setData(int column, int role, const QVariant& value) override
    {
        if (column != 0 || role != Qt::CheckStateRole) {
            QTreeWidgetItem::setData(column, role, value);
            return;
        }
        // Only Checked ticks the node; a partial state counts as unticked.
        const bool ticked = value.toInt() == Qt::Checked;
        if (ticked == mTicked)
            return;
        // The tick is stored before the signal goes out, so a handler that asks checkState gets
        // the new state. An option node toggles like a check box: clearing its neighbours is left
        // to the handler.
        setTicked(ticked);
        emit mTree->nodeCheck(mNode);
    }

private:
    ProductTree* mTree;
};

ProductTree::ProductTree(QWidget* parent)
    : QTreeWidget(parent)
{
    auto* style = new ProductTreeStyle;
    // setStyle does not take ownership, so the tree is made the parent and deletes the style with
    // itself.
    style->setParent(this);
    setStyle(style);
    setColumnCount(1);
    setHeaderHidden(true);
    // The wall fans' variant texts run long: the column takes its widest text and the tree
    // scrolls sideways rather than cutting them short.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // The nodes stay in the order they were made: both windows count on it.
    setSortingEnabled(false);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        const int node = nodeOf(current);
        if (node >= 0)
            emit nodeSelected(node);
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        const int node = nodeOf(item);
        if (node >= 0)
            emit nodeClick(node);
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        const int node = nodeOf(item);
        if (node >= 0)
            emit nodeCollapse(node);
    });
}

void ProductTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The node is taken before the tree's own handling, which may open or close branches.
    const int node = nodeOf(QTreeWidget::itemAt(event->position().toPoint()));
    bool doubleClicked = false;
    // The base class raises itemDoubleClicked only when it takes the click as one on an item. This
    // short-lived connection records that.
    const QMetaObject::Connection watch
        = connect(this, &QTreeWidget::itemDoubleClicked, this, [&doubleClicked] { doubleClicked = true; });
    // Handlers run inside the base call may delete the tree, after which no member may be touched.
    const QPointer<ProductTree> self(this);
    QTreeWidget::mouseDoubleClickEvent(event);
    if (!self)
        return;
    // The lambda refers to a local variable, so the connection must not outlive this call.
    disconnect(watch);
    // A handler may have removed nodes meanwhile, so the number is checked against the present
    // count.
    if (doubleClicked && node >= 0 && node < nodeCount())
        emit nodeDblClick(node);
}

void ProductTree::removeAll()
{
    // The items go first, while their numbers still lead to them: clearing the view moves the
    // current item, and nothing may be reported of a node that is being removed.
    {
        const QSignalBlocker quiet(this);
        // Deletes the items, which leaves the pointers in mNodes invalid until the list is emptied
        // below. The default button type survives.
        clear();
    }
    mNodes.clear();
    mKeys.clear();
    viewport()->update();
}

int ProductTree::addItem(ProductTreeItem* item, const QString& key)
{
    // The number is the item's index in mNodes. The item must be in the list before setKey, which
    // finds it by that number.
    item->mNode = int(mNodes.size());
    mNodes.append(item);
    setKey(item->mNode, key);
    return item->mNode;
}

int ProductTree::addNode(const QString& key, const QString& text)
{
    auto* item = new ProductTreeItem(this, text);
    // Each group is placed on top of those made before it, so that groups made from the last
    // to the first show in their own order.
    insertTopLevelItem(0, item);
    return addItem(item, key);
}

int ProductTree::appendNode(const QString& key, const QString& text)
{
    auto* item = new ProductTreeItem(this, text);
    addTopLevelItem(item);
    return addItem(item, key);
}

int ProductTree::addChild(int parent, const QString& key, const QString& text)
{
    ProductTreeItem* parentItem = itemAt(parent);
    if (!parentItem)
        return -1;
    auto* item = new ProductTreeItem(this, text);
    parentItem->addChild(item);
    return addItem(item, key);
}

int ProductTree::nodeCount() const
{
    return int(mNodes.size());
}

int ProductTree::findKey(const QString& key) const
{
    return key.isEmpty() ? -1 : mKeys.value(key, -1);
}

QString ProductTree::key(int node) const
{
    const ProductTreeItem* item = itemAt(node);
    return item ? item->mKey : QString();
}

void ProductTree::setKey(int node, const QString& key)
{
    ProductTreeItem* item = itemAt(node);
    // An empty key is never in mKeys, so it passes this test and takes the node's key away.
    if (!item || item->mKey == key || mKeys.contains(key))
        return;
    // Frees the old key for other nodes: after "a" becomes "b", findKey("a") gives -1.
    mKeys.remove(item->mKey);
    item->mKey = key;
    if (!key.isEmpty())
        mKeys.insert(key, node);
}

QString ProductTree::text(int node) const
{
    const ProductTreeItem* item = itemAt(node);
    return item ? item->text(0) : QString();
}

void ProductTree::setText(int node, const QString& text)
{
    if (ProductTreeItem* item = itemAt(node))
        item->setText(0, text);
}

int ProductTree::level(int node) const
{
    // Starts at -1 so that a number out of range gives -1, a top-level node 0 and a grandchild 2.
    int depth = -1;
    for (const QTreeWidgetItem* item = itemAt(node); item; item = item->parent())
        ++depth;
    return depth;
}

int ProductTree::parentNode(int node) const
{
    const ProductTreeItem* item = itemAt(node);
    return item ? nodeOf(item->parent()) : -1;
}

int ProductTree::childCount(int node) const
{
    const ProductTreeItem* item = itemAt(node);
    return item ? item->childCount() : 0;
}

int ProductTree::child(int node, int position) const
{
    const ProductTreeItem* item = itemAt(node);
    return item ? nodeOf(item->child(position)) : -1;
}

int ProductTree::siblingAt(int node, int step) const
{
    ProductTreeItem* item = itemAt(node);
    if (!item)
        return -1;
    // Stepping past either end asks for a position that does not exist, such as -1 or 3 among
    // three children; Qt then returns null and nodeOf makes it -1. Top-level items have no parent
    // item, so the tree itself is asked.
    if (QTreeWidgetItem* parent = item->parent())
        return nodeOf(parent->child(parent->indexOfChild(item) + step));
    return nodeOf(topLevelItem(indexOfTopLevelItem(item) + step));
}

int ProductTree::nextSibling(int node) const
{
    return siblingAt(node, 1);
}

int ProductTree::previousSibling(int node) const
{
    return siblingAt(node, -1);
}

namespace {

void setBranchExpanded(QTreeWidgetItem* item, bool expanded)
{
    // Children come before their parent, so closing a branch reports nodeCollapse for the inner
    // open nodes first.
    for (int i = 0; i < item->childCount(); ++i)
        setBranchExpanded(item->child(i), expanded);
    item->setExpanded(expanded);
}

} // namespace

void ProductTree::expandNode(int node, int mode)
{
    ProductTreeItem* item = itemAt(node);
    if (!item)
        return;
    // Any mode other than 2 acts on the node alone.
    if (mode == 2)
        setBranchExpanded(item, true);
    else
        item->setExpanded(true);
}

void ProductTree::collapseNode(int node, int mode)
{
    ProductTreeItem* item = itemAt(node);
    if (!item)
        return;
    if (mode == 2)
        setBranchExpanded(item, false);
    else
        item->setExpanded(false);
}

bool ProductTree::isNodeExpanded(int node) const
{
    const ProductTreeItem* item = itemAt(node);
    return item && item->isExpanded();
}

void ProductTree::selectNode(int node)
{
    ProductTreeItem* item = itemAt(node);
    if (!item)
        return;
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    // Raises nodeSelected through currentItemChanged; a node that is already current raises
    // nothing.
    setCurrentItem(item);
    scrollToItem(item);
}

int ProductTree::selectedNode() const
{
    return nodeOf(currentItem());
}

TreeButton ProductTree::buttonType(int node) const
{
    const ProductTreeItem* item = itemAt(node);
    return item ? item->button() : TreeButton::None;
}

void ProductTree::setButtonType(int node, TreeButton button)
{
    if (ProductTreeItem* item = itemAt(node)) {
        item->mButton = button;
        item->refresh();
    }
}

void ProductTree::setDefaultButtonType(TreeButton button)
{
    // Set before the refresh, since button() reads it when the view asks again. Nodes with a box
    // of their own look the same and are passed over.
    mDefaultButton = button;
    for (ProductTreeItem* item : std::as_const(mNodes))
        if (!item->mButton)
            item->refresh();
}

int ProductTree::checkState(int node) const
{
    const ProductTreeItem* item = itemAt(node);
    return item && item->mTicked ? 1 : 0;
}

void ProductTree::setCheckState(int node, int state)
{
    if (ProductTreeItem* item = itemAt(node))
        item->setTicked(state == 1);
}

QColor ProductTree::foreColor(int node) const
{
    const ProductTreeItem* item = itemAt(node);
    if (!item)
        return {};
    // A node that was given no colour has an empty brush and reports the palette's text colour; a
    // number out of range gives an invalid colour.
    const QBrush brush = item->foreground(0);
    return brush.style() == Qt::NoBrush ? palette().color(QPalette::Text) : brush.color();
}

void ProductTree::setForeColor(int node, const QColor& color)
{
    if (ProductTreeItem* item = itemAt(node))
        item->setForeground(0, color);
}

bool ProductTree::isBold(int node) const
{
    const ProductTreeItem* item = itemAt(node);
    return item && item->font(0).bold();
}

void ProductTree::setBold(int node, bool bold)
{
    if (ProductTreeItem* item = itemAt(node)) {
        // The font is read, changed and stored back, so its other attributes stay as they were.
        QFont font = item->font(0);
        font.setBold(bold);
        item->setFont(0, font);
    }
}

QTreeWidgetItem* ProductTree::nodeItem(int node) const
{
    // The tree still owns the item: the pointer is good only until removeAll.
    return itemAt(node);
}

int ProductTree::nodeOf(const QTreeWidgetItem* item) const
{
    // The cast yields null for a null item or one of another class, and the tree check turns away
    // nodes belonging to another ProductTree.
    const auto* node = dynamic_cast<const ProductTreeItem*>(item);
    return node && node->treeWidget() == this ? node->mNode : -1;
}

// The one range check behind the calls that take a node number. It hides QTreeWidget::itemAt, so
// the lookup by point has to name the base class.
ProductTreeItem* ProductTree::itemAt(int node) const
{
    return node >= 0 && node < mNodes.size() ? mNodes[node] : nullptr;
}
