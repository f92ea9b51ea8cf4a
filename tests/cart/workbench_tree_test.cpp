// The workbench tree's nodes made from its lines, the line limit, and the build frame: the order
// of its sections, an early end, and failures that leave the previous tree whole.

#include "support/test_support.h"

#include "cart/workbench_tree.h"
#include "platform/db_error.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"

#include <QStringList>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>
#include <vector>

using testing_support::messages;

namespace {

// Exercises building the workbench tree from a global table of lines and checks which state
// survives when a build stops part-way. Node tests fill the table directly with setLines and call
// CreateTreeNodes, while frame tests pass BuildWorkbenchTree a set of callbacks from sectionsOf
// and read the order they ran in from a trace list. The lines, their count and the markers are
// globals that outlive a test, whereas the tree widget belongs to the fixture and starts empty
// each time. A test must therefore set the global values it relies on before it builds.
struct Line {
    const char* category;
    int level;
    TreeButton box;
    bool inTree = true;
};

class WorkbenchTreeTest : public ::testing::Test {
protected:
    // The message list is shared between tests, so text left by an earlier failure case would
    // break the checks on shownTexts.
    void SetUp() override { messages().clear(); }

    // Writes lines 1.. as a build would and sets the count.
    static void setLines(const std::vector<Line>& lines)
    {
        // AppendTreeLine hands out a slot without clearing it, so flags and captions from an
        // earlier test would otherwise show through.
        gTreeItems.fill(TreeItem());
        int16_t n = 0;
        for (const Line& line : lines) {
            TreeItem& item = AppendTreeLine(n);
            item.Category = QLatin1String(line.category);
            item.Caption = QStringLiteral("%1 %2").arg(QLatin1String(line.category)).arg(n);
            item.Level = int16_t(line.level);
            item.HasCheckBox = line.box == TreeButton::CheckBox;
            item.HasRadioButton = line.box == TreeButton::Option;
            // A line counts as selectable exactly when it has a box, so the table's box column
            // sets all three flags.
            item.Selectable = line.box != TreeButton::None;
            item.InTree = line.inTree;
        }
        gTreeItemCount = n;
    }

    // "key<parent key" per node, in the order shown (depth first).
    QStringList shape() const
    {
        QStringList list;
        // The Qt iterator takes a non-const widget, hence the cast; the walk itself only reads the
        // tree.
        for (QTreeWidgetItemIterator it(const_cast<ProductTree*>(&mTree)); *it; ++it) {
            const int node = mTree.nodeOf(*it);
            const int parent = mTree.parentNode(node);
            // A negative parent index marks a top-level node, which is listed by its key alone, so
            // the blower gives "1K" and a child gives "2K<1K".
            list << mTree.key(node) + (parent < 0 ? QString() : QLatin1Char('<') + mTree.key(parent));
        }
        return list;
    }
    // Gives -1 when the line has no node. Index 0 is a real node, so callers must not treat 0 as
    // missing.
    int node(int line) const { return mTree.findKey(TreeNodeKey(line)); }

    // A section that appends `count` lines under the blower line (line 1 of the first section).
    static void appendOptions(int16_t& line, int count, const QString& caption)
    {
        for (int i = 0; i < count; ++i) {
            TreeItem& item = AppendTreeLine(line);
            item.Category = QStringLiteral("OPTION");
            item.Level = 1;
            item.HasCheckBox = true;
            item.InTree = true;
            // The caption carries the line number already raised by AppendTreeLine, so the last
            // option of a 100-line tree reads caption plus "100".
            item.Caption = caption + QString::number(line);
        }
    }
    // Sections of a tree of `total` lines: the blower, then options; the accessories set the count
    // and the markers.
    static WorkbenchTreeSections sectionsOf(int total, const QString& caption, QStringList* trace)
    {
        // The callbacks keep the trace pointer, so the list must outlive every build that uses
        // these sections. The caption is captured by value and has no such limit.
        WorkbenchTreeSections s;
        s.start = [trace] { *trace << QStringLiteral("start"); };
        s.blowerAndMotor = [trace, caption](int16_t& line) {
            *trace << QStringLiteral("blower");
            TreeItem& blower = AppendTreeLine(line);
            blower.Category = QStringLiteral("BLOWER");
            blower.Caption = caption + QStringLiteral("blower");
            blower.InTree = true;
            gTreeMarkers.MotorLine = -1;
            // True lets the build go on to the options; false ends it early, as the last test
            // does.
            return true;
        };
        s.optionsAndParts = [trace, total, caption](int16_t& line) {
            *trace << QStringLiteral("options");
            appendOptions(line, total - 1, caption);
        };
        s.accessories = [trace](int16_t& line) {
            *trace << QStringLiteral("accessories");
            gTreeMarkers.UserGroupLine = line;
            // The count is published only here, after the blower and options have appended their
            // lines through the running line number.
            gTreeItemCount = line;
        };
        s.motorStatus = [trace] { *trace << QStringLiteral("motor status"); };
        s.undo = [trace] { *trace << QStringLiteral("undo"); };
        return s;
    }

    ProductTree mTree;
};

TEST_F(WorkbenchTreeTest, KeysAreTheLineNumberFollowedByK)
{
    const struct {
        int line;
        const char* key;
    } keys[] = { { 1, "1K" }, { 10, "10K" }, { 100, "100K" } };
    for (const auto& k : keys) {
        EXPECT_EQ(TreeNodeKey(k.line), QLatin1String(k.key));
        EXPECT_EQ(TreeLineOfKey(QLatin1String(k.key)), k.line);
    }
    // These cover empty text, a missing number, a missing K, numbers just outside 1 to 100, a
    // non-digit and a negative. Zero can stand for "no line" because lines start at 1.
    for (const char* bad : { "", "K", "1", "0K", "101K", "xK", "-2K" })
        EXPECT_EQ(TreeLineOfKey(QLatin1String(bad)), 0) << bad;
}

TEST_F(WorkbenchTreeTest, NodesHangUnderTheLastNodeOneLevelUpWithTheirBoxes)
{
    setLines({
        { "BLOWER", 0, TreeButton::None }, // 1
        { "Motor/Drives", 1, TreeButton::CheckBox }, // 2
        { "Motor Type", 2, TreeButton::None }, // 3
        { "Motor Type", 3, TreeButton::Option }, // 4
        { "Motor Phase", 2, TreeButton::None }, // 5
        { "Motor Phase", 3, TreeButton::Option }, // 6
        { "MOUNTING", 1, TreeButton::CheckBox }, // 7
        { "Blower Options", 1, TreeButton::None }, // 8
        { "OPTION", 2, TreeButton::CheckBox }, // 9
        { "OPTION", 2, TreeButton::None }, // 10: included with the fan
        { "PARTS", 1, TreeButton::None }, // 11
        { "PART", 2, TreeButton::CheckBox, false }, // 12: not in the tree
        { "PART", 2, TreeButton::CheckBox }, // 13
        { "VFD", 1, TreeButton::None }, // 14
        { "VFD", 2, TreeButton::CheckBox }, // 15
        { "USER", 1, TreeButton::None }, // 16
        { "USER", 2, TreeButton::CheckBox }, // 17
    });
    // A node from an earlier tree, so the checks can tell replacing the nodes from adding to them.
    mTree.appendNode(QStringLiteral("old"), QStringLiteral("previous tree"));
    CreateTreeNodes(mTree);

    EXPECT_EQ(shape(),
        QStringList({ "1K", "2K<1K", "3K<2K", "4K<3K", "5K<2K", "6K<5K", "7K<1K", "8K<1K", "9K<8K", "10K<8K",
            "11K<1K", "13K<11K", "14K<1K", "15K<14K", "16K<1K", "17K<16K" }));
    EXPECT_EQ(mTree.findKey(QStringLiteral("old")), -1);
    EXPECT_EQ(mTree.topLevelItemCount(), 1);
    EXPECT_EQ(mTree.text(node(10)), QStringLiteral("OPTION 10"));
    for (int line = 1; line <= 17; ++line) {
        if (line == 12) {
            EXPECT_EQ(node(12), -1);
            continue;
        }
        const TreeItem& item = gTreeItems[size_t(line)];
        const TreeButton box = item.HasCheckBox ? TreeButton::CheckBox
            : item.HasRadioButton               ? TreeButton::Option
                                                : TreeButton::None;
        EXPECT_EQ(mTree.buttonType(node(line)), box) << line;
        EXPECT_EQ(mTree.checkState(node(line)), 0) << line;
        // Expansion follows the category of the line itself. The heads "Blower Options" and
        // "PARTS" are expected closed, while the VFD and USER heads are open because they share
        // their items' category.
        const bool expands = QStringList({ "OPTION", "PART", "VFD", "USER" }).contains(item.Category);
        EXPECT_EQ(mTree.isNodeExpanded(node(line)), expands) << line;
    }
}

TEST_F(WorkbenchTreeTest, TheBlowerNodeOpensOnlyWhenNoOptionOrPartNodeDid)
{
    // Only OPTION and PART nodes keep the blower closed: a VFD node does not, and an OPTION
    // without a box still does.
    const struct {
        std::vector<Line> lines;
        bool blowerOpen;
    } cases[] = {
        { { { "BLOWER", 0, TreeButton::None }, { "Motor/Drives", 1, TreeButton::CheckBox },
              { "VFD", 1, TreeButton::None } },
            true },
        { { { "BLOWER", 0, TreeButton::None }, { "PARTS", 1, TreeButton::None },
              { "PART", 2, TreeButton::CheckBox } },
            false },
        { { { "BLOWER", 0, TreeButton::None }, { "Blower Options", 1, TreeButton::None },
              { "OPTION", 2, TreeButton::None } },
            false },
        // An option line not in the tree makes no node to open.
        { { { "BLOWER", 0, TreeButton::None }, { "Blower Options", 1, TreeButton::None },
              { "OPTION", 2, TreeButton::CheckBox, false } },
            true },
    };
    for (const auto& c : cases) {
        setLines(c.lines);
        // The same tree serves each case, so every call also has to replace the nodes of the case
        // before.
        CreateTreeNodes(mTree);
        EXPECT_EQ(mTree.isNodeExpanded(node(1)), c.blowerOpen) << mTree.nodeCount();
    }
}

TEST_F(WorkbenchTreeTest, LinesWithNoNodeAboveThemFailBeforeTheOldNodesGo)
{
    // Level 2 straight after level 0 has no level 1 node to hang under, which gives a
    // runtime_error. Level 5 below gives out_of_range instead.
    setLines({ { "BLOWER", 0, TreeButton::None }, { "OPTION", 2, TreeButton::CheckBox } });
    mTree.appendNode(QStringLiteral("old"), QStringLiteral("previous tree"));
    EXPECT_THROW(CreateTreeNodes(mTree), std::runtime_error);
    setLines({ { "BLOWER", 0, TreeButton::None }, { "OPTION", 5, TreeButton::CheckBox } });
    EXPECT_THROW(CreateTreeNodes(mTree), std::out_of_range);
    // Checked after both throws: the lines must be validated before the tree is cleared, or the
    // old node would be gone.
    EXPECT_EQ(mTree.nodeCount(), 1);
    EXPECT_EQ(mTree.findKey(QStringLiteral("old")), 0);
}

TEST_F(WorkbenchTreeTest, TheHundredthLineIsTheLast)
{
    int16_t line = 99;
    gTreeItems[100].Caption = QStringLiteral("untouched");
    TreeItem& last = AppendTreeLine(line);
    EXPECT_EQ(line, 100);
    // Compares addresses, to prove the reference is to the table's own slot and not to a copy.
    EXPECT_EQ(&last, &gTreeItems[100]);
    try {
        AppendTreeLine(line);
        FAIL() << "a 101st line was given out";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), kTreeLinesFull);
    }
    // The refused call must leave the caller's line number alone; a raised one would point past
    // the table.
    EXPECT_EQ(line, 100);
    EXPECT_EQ(gTreeItems[100].Caption, QStringLiteral("untouched"));
}

TEST_F(WorkbenchTreeTest, ABuildOfAHundredLinesSucceedsAndOneOfAHundredAndOneLeavesItWhole)
{
    QStringList trace;
    gTreeMarkers.MotorTypeLine = 42; // a model without motor choice keeps the motor heads
    // A known starting value, so that the 7 written by the failing build below can be seen to be
    // rolled back.
    gTreeMarkers.RotationLine = 0;
    ASSERT_EQ(
        BuildWorkbenchTree(mTree, sectionsOf(100, QStringLiteral("old "), &trace)), TreeBuildResult::Built);
    EXPECT_EQ(trace, QStringList({ "start", "blower", "options", "accessories", "motor status" }));
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_EQ(gTreeItemCount, 100);
    EXPECT_EQ(mTree.nodeCount(), 100);
    EXPECT_EQ(mTree.text(node(100)), QStringLiteral("old 100"));
    EXPECT_EQ(mTree.selectedNode(), node(1)); // the build ends on the blower line
    EXPECT_EQ(gTreeMarkers.MotorLine, -1);
    EXPECT_EQ(gTreeMarkers.MotorTypeLine, 42);
    EXPECT_EQ(gTreeMarkers.UserGroupLine, 100);

    trace.clear();
    // Set after the build, so only restoring the lines as they stood just before the failing build
    // can bring it back; the sections never write it.
    gTreeItems[5].Selected = true; // a tick the user gave since
    WorkbenchTreeSections bigger = sectionsOf(101, QStringLiteral("new "), &trace);
    // The original callback is copied out first, because the wrapper that replaces it still has to
    // call it.
    const auto options = bigger.optionsAndParts;
    bigger.optionsAndParts = [options](int16_t& line) {
        gTreeMarkers.RotationLine = 7; // a marker the failing build had reached
        options(line);
    };
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(BuildWorkbenchTree(mTree, bigger), TreeBuildResult::Failed);
    EXPECT_EQ(messages().shownTexts(), QStringList({ kTreeLinesFull }));
    EXPECT_EQ(trace, QStringList({ "start", "blower", "options", "undo" }));
    EXPECT_EQ(gTreeItemCount, 100);
    // The failing build had already written "new blower" into this slot, so the old text shows
    // that the lines were put back.
    EXPECT_EQ(gTreeItems[1].Caption, QStringLiteral("old blower"));
    EXPECT_EQ(gTreeItems[100].Caption, QStringLiteral("old 100"));
    EXPECT_TRUE(gTreeItems[5].Selected);
    EXPECT_EQ(gTreeMarkers.RotationLine, 0);
    EXPECT_EQ(gTreeMarkers.UserGroupLine, 100);
    EXPECT_EQ(mTree.nodeCount(), 100);
    EXPECT_EQ(mTree.text(node(100)), QStringLiteral("old 100"));
}

TEST_F(WorkbenchTreeTest, FailuresShowTheirOwnTextAndKeepLinesAndNodesInStep)
{
    const struct {
        const char* stage;
        // Motor status runs once the new lines and nodes are both in place, so its failure rolls
        // nothing back; a failure in the three earlier sections restores the old tree.
        bool newTree; // the new lines and nodes stay (the failure came after the nodes)
    } cases[]
        = { { "blower", false }, { "options", false }, { "accessories", false }, { "motor status", true } };
    for (const auto& c : cases) {
        QStringList trace;
        // Each round starts from a fresh three-line tree. The failing build aims at five lines, so
        // the count as well as the captions tells which tree was kept.
        ASSERT_EQ(
            BuildWorkbenchTree(mTree, sectionsOf(3, QStringLiteral("old "), &trace)), TreeBuildResult::Built);
        messages().clear();
        trace.clear();
        WorkbenchTreeSections s = sectionsOf(5, QStringLiteral("new "), &trace);
        const QString stage = QLatin1String(c.stage);
        const auto fail = [stage] { throw platform::DbError(QStringLiteral("Query failed in ") + stage); };
        if (stage == QLatin1String("blower"))
            s.blowerAndMotor = [fail](int16_t&) -> bool {
                fail();
                // Not reached, since fail throws; it is there for the bool return type.
                return true;
            };
        else if (stage == QLatin1String("options"))
            s.optionsAndParts = [fail](int16_t&) { fail(); };
        else if (stage == QLatin1String("accessories"))
            s.accessories = [fail](int16_t&) { fail(); };
        else
            s.motorStatus = fail;
        messages().setNextAnswer(platform::ResultOk);
        EXPECT_EQ(BuildWorkbenchTree(mTree, s), TreeBuildResult::Failed) << c.stage;
        EXPECT_EQ(messages().shownTexts(), QStringList({ "Query failed in " + stage })) << c.stage;
        const int lines = c.newTree ? 5 : 3;
        const QString caption = QLatin1String(c.newTree ? "new " : "old ");
        EXPECT_EQ(gTreeItemCount, lines) << c.stage;
        // The last line is an option, so its caption is "new 5" after a motor status failure and
        // "old 3" after the others.
        EXPECT_EQ(gTreeItems[size_t(lines)].Caption, caption + QString::number(lines)) << c.stage;
        EXPECT_EQ(mTree.nodeCount(), lines) << c.stage;
        EXPECT_EQ(mTree.text(node(lines)), caption + QString::number(lines)) << c.stage;
        // Undo belongs to the rollback, so it is expected exactly when the old tree is kept.
        EXPECT_EQ(trace.contains(QStringLiteral("undo")), !c.newTree) << c.stage;
    }
}

// Without a model the tree has nothing: its lines, their count, the markers and the nodes are
// cleared together, so no click or rule afterwards works on empty lines under old nodes.
TEST_F(WorkbenchTreeTest, AnEarlyEndClearsTheLinesTheirCountMarkersAndNodes)
{
    QStringList trace;
    ASSERT_EQ(
        BuildWorkbenchTree(mTree, sectionsOf(4, QStringLiteral("old "), &trace)), TreeBuildResult::Built);
    trace.clear();
    WorkbenchTreeSections s = sectionsOf(4, QStringLiteral("new "), &trace);
    s.blowerAndMotor = [&trace](int16_t&) {
        trace << QStringLiteral("blower");
        return false; // no model chosen
    };
    EXPECT_EQ(BuildWorkbenchTree(mTree, s), TreeBuildResult::EndedEarly);
    // An early end is not a failure: the later sections are skipped, undo does not run and no
    // message appears.
    EXPECT_EQ(trace, QStringList({ "start", "blower" }));
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_EQ(gTreeItemCount, 0);
    // The user group marker is cleared to 0, unlike the markers below, which are cleared to -1.
    EXPECT_EQ(gTreeMarkers.UserGroupLine, 0);
    for (int16_t marker : { gTreeMarkers.MotorLine, gTreeMarkers.MountingLine, gTreeMarkers.DischargeLine,
             gTreeMarkers.RotationLine })
        EXPECT_EQ(marker, -1);
    // The bound is inclusive because kMaxTreeLines is itself a usable line; the loop takes in the
    // unused slot 0 as well.
    for (int line = 0; line <= kMaxTreeLines; ++line)
        EXPECT_TRUE(gTreeItems[size_t(line)].Caption.isEmpty() && !gTreeItems[size_t(line)].InTree) << line;
    EXPECT_EQ(mTree.nodeCount(), 0);
}

} // namespace
