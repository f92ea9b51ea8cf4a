// The product tree control as the workbench uses it: top-level order, expand and collapse modes,
// selecting a node from code, ticks set by code, colours, and emptying the tree.

#include "support/test_support.h"

#include "platform/gui/product_tree.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ProductTreeControlTest : public ::testing::Test {
protected:
    // A -> B -> C, with D a second child of A.
    void makeBranch()
    {
        mA = mTree.appendNode(QStringLiteral("1K"), QStringLiteral("A"));
        mB = mTree.addChild(mA, QStringLiteral("2K"), QStringLiteral("B"));
        mC = mTree.addChild(mB, QStringLiteral("3K"), QStringLiteral("C"));
        mD = mTree.addChild(mA, QStringLiteral("4K"), QStringLiteral("D"));
    }
    QString expanded() const
    {
        QString flags;
        for (int node : { mA, mB, mC, mD })
            flags += mTree.isNodeExpanded(node) ? QLatin1Char('+') : QLatin1Char('-');
        return flags;
    }

    ProductTree mTree;
    int mA = -1, mB = -1, mC = -1, mD = -1;
};

TEST_F(ProductTreeControlTest, AppendedTopLevelNodesFollowThoseThere)
{
    const int first = mTree.appendNode(QStringLiteral("1K"), QStringLiteral("first"));
    const int second = mTree.appendNode(QStringLiteral("2K"), QStringLiteral("second"));
    const int onTop = mTree.addNode(QStringLiteral("3K"), QStringLiteral("on top"));
    ASSERT_EQ(mTree.topLevelItemCount(), 3);
    EXPECT_EQ(mTree.topLevelItem(0), mTree.nodeItem(onTop));
    EXPECT_EQ(mTree.topLevelItem(1), mTree.nodeItem(first));
    EXPECT_EQ(mTree.topLevelItem(2), mTree.nodeItem(second));
    EXPECT_EQ(mTree.findKey(QStringLiteral("2K")), second);
    EXPECT_EQ(mTree.appendNode(QStringLiteral("2K"), QStringLiteral("taken")), 3);
    EXPECT_EQ(mTree.key(3), QString());
}

TEST_F(ProductTreeControlTest, ModeOneMovesTheNodeAloneAndModeTwoTheWholeBranch)
{
    makeBranch();
    struct Step {
        bool expand;
        int mode;
        const char* after; // A B C D
    };
    const Step steps[] = {
        { true, 1, "+---" }, // children stay closed
        { true, 2, "++++" }, // every node below opens, childless ones too
        { false, 1, "-+++" }, // closing A alone keeps what is below it
        { true, 1, "++++" }, // and opening it again shows it as left
        { false, 2, "----" },
        { true, 1, "+---" },
    };
    for (const Step& step : steps) {
        if (step.expand)
            mTree.expandNode(mA, step.mode);
        else
            mTree.collapseNode(mA, step.mode);
        EXPECT_EQ(expanded(), QString::fromLatin1(step.after))
            << (step.expand ? "expand" : "collapse") << " mode " << step.mode;
    }
    // A node without children keeps the state it is given.
    mTree.expandNode(mD, 1);
    EXPECT_TRUE(mTree.isNodeExpanded(mD));
    mTree.expandNode(99, 2); // no such node: nothing happens
    EXPECT_FALSE(mTree.isNodeExpanded(99));
}

TEST_F(ProductTreeControlTest, ClosingANodeIsReported)
{
    makeBranch();
    mTree.expandNode(mA, 2);
    QSignalSpy collapses(&mTree, &ProductTree::nodeCollapse);
    mTree.collapseNode(mA, 1);
    ASSERT_EQ(collapses.size(), 1);
    EXPECT_EQ(collapses[0][0].toInt(), mA);
}

TEST_F(ProductTreeControlTest, ADoubleClickIsReportedAfterTheTreeOpenedOrClosedTheNode)
{
    makeBranch();
    mTree.resize(300, 200);
    mTree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mTree));
    QList<std::pair<int, bool>> seen; // node, and whether it was open when reported
    QObject::connect(&mTree, &ProductTree::nodeDblClick, &mTree, [&](int node) {
        seen.append({ node, mTree.isNodeExpanded(node) });
    });
    // What the system sends for a double click: a click, then the double click and its release.
    const auto doubleClick = [this](const QPoint& at) {
        QTest::mouseClick(mTree.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(mTree.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(mTree.viewport(), Qt::LeftButton, {}, at);
    };
    // A closed branch opens, and is open when reported; a second double click closes it.
    doubleClick(mTree.visualItemRect(mTree.nodeItem(mA)).center());
    doubleClick(mTree.visualItemRect(mTree.nodeItem(mA)).center());
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], std::make_pair(mA, true));
    EXPECT_EQ(seen[1], std::make_pair(mA, false));

    // A line without children is reported too; the empty space below the lines is no node.
    mTree.expandNode(mA);
    doubleClick(mTree.visualItemRect(mTree.nodeItem(mD)).center());
    doubleClick(QPoint(10, mTree.viewport()->height() - 5));
    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[2].first, mD);
}

TEST_F(ProductTreeControlTest, SelectingANodeOpensItsBranchScrollsToItAndIsReported)
{
    const int top = mTree.appendNode(QStringLiteral("1K"), QStringLiteral("Blower"));
    int last = -1;
    int group = -1;
    for (int i = 2; i <= 60; ++i) {
        if (i % 10 == 2)
            group = mTree.addChild(
                top, QString::number(i) + QLatin1Char('K'), QStringLiteral("group %1").arg(i));
        else
            last = mTree.addChild(
                group, QString::number(i) + QLatin1Char('K'), QStringLiteral("line %1").arg(i));
    }
    mTree.expandNode(top, 2);
    mTree.collapseNode(group, 1);
    mTree.resize(240, 160);
    mTree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mTree));
    QSignalSpy selections(&mTree, &ProductTree::nodeSelected);

    mTree.selectNode(last);
    EXPECT_EQ(mTree.selectedNode(), last);
    EXPECT_TRUE(mTree.nodeItem(last)->isSelected());
    EXPECT_TRUE(mTree.isNodeExpanded(group));
    EXPECT_GT(mTree.verticalScrollBar()->value(), 0);
    EXPECT_TRUE(mTree.viewport()->rect().contains(mTree.visualItemRect(mTree.nodeItem(last))));
    ASSERT_EQ(selections.size(), 1);
    EXPECT_EQ(selections[0][0].toInt(), last);

    // The Home key, as the workbench sends it after a build, selects the first node.
    QTest::keyClick(&mTree, Qt::Key_Home);
    EXPECT_EQ(mTree.selectedNode(), top);
    ASSERT_EQ(selections.size(), 2);
    EXPECT_EQ(selections[1][0].toInt(), top);
}

TEST_F(ProductTreeControlTest, BoxStylesShowPerNodeAndCodeTicksRaiseNoCheck)
{
    makeBranch();
    mTree.setButtonType(mB, TreeButton::CheckBox);
    mTree.setButtonType(mC, TreeButton::Option);
    QSignalSpy checks(&mTree, &ProductTree::nodeCheck);
    struct Case {
        int node;
        TreeButton button;
        bool boxShown;
    };
    for (const Case& c : { Case { mA, TreeButton::None, false }, Case { mB, TreeButton::CheckBox, true },
             Case { mC, TreeButton::Option, true } }) {
        EXPECT_EQ(mTree.buttonType(c.node), c.button) << c.node;
        mTree.setCheckState(c.node, 1);
        EXPECT_EQ(mTree.checkState(c.node), 1) << c.node;
        const QVariant shown = mTree.nodeItem(c.node)->data(0, Qt::CheckStateRole);
        EXPECT_EQ(shown.isValid(), c.boxShown) << c.node;
        if (c.boxShown)
            EXPECT_EQ(shown.toInt(), int(Qt::Checked)) << c.node;
        mTree.setCheckState(c.node, 0);
        EXPECT_EQ(mTree.checkState(c.node), 0) << c.node;
    }
    EXPECT_TRUE(checks.isEmpty());

    // The user's click on the option button is reported, once.
    mTree.expandNode(mA, 2);
    mTree.resize(300, 200);
    mTree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mTree));
    QSignalSpy clicks(&mTree, &ProductTree::nodeClick);
    QStyleOptionViewItem box;
    box.initFrom(&mTree);
    box.rect = mTree.visualItemRect(mTree.nodeItem(mC));
    box.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect indicator
        = mTree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, &mTree);
    QTest::mouseClick(mTree.viewport(), Qt::LeftButton, {}, indicator.center());
    EXPECT_EQ(mTree.checkState(mC), 1);
    ASSERT_EQ(checks.size(), 1);
    EXPECT_EQ(checks[0][0].toInt(), mC);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), mC);
}

TEST_F(ProductTreeControlTest, NodeColoursAreKeptPerNode)
{
    makeBranch();
    const QColor normal = mTree.palette().color(QPalette::Text);
    mTree.setForeColor(mB, QColor(255, 0, 0));
    EXPECT_EQ(mTree.foreColor(mB), QColor(255, 0, 0));
    EXPECT_EQ(mTree.foreColor(mC), normal);
    mTree.setForeColor(mB, normal);
    EXPECT_EQ(mTree.foreColor(mB), normal);
}

TEST_F(ProductTreeControlTest, EmptyingTheTreeReportsNoSelectionOfARemovedNode)
{
    makeBranch();
    mTree.selectNode(mC);
    QSignalSpy selections(&mTree, &ProductTree::nodeSelected);
    mTree.removeAll();
    EXPECT_TRUE(selections.isEmpty());
    EXPECT_EQ(mTree.nodeCount(), 0);
    EXPECT_EQ(mTree.topLevelItemCount(), 0);
    EXPECT_EQ(mTree.selectedNode(), -1);
    EXPECT_EQ(mTree.findKey(QStringLiteral("3K")), -1);
    // Numbers and keys start afresh.
    EXPECT_EQ(mTree.appendNode(QStringLiteral("1K"), QStringLiteral("again")), 0);
    EXPECT_EQ(mTree.findKey(QStringLiteral("1K")), 0);
}

} // namespace
