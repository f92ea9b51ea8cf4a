#include "cart/workbench_tree.h"

#include "platform/db_error.h"
#include "platform/gui/product_tree.h"
#include "platform/module_state.h"
#include "shell/messages.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <exception>
#include <stdexcept>

TreeMarkers gTreeMarkers;

void ResetWorkbenchTree()
{
    gTreeMarkers = TreeMarkers();
}

BenchTreeLines CurrentBenchTreeLines()
{
    BenchTreeLines tree;
    tree.items = &gTreeItems;
    tree.count = gTreeItemCount;
    tree.motorLine = gTreeMarkers.MotorLine;
    tree.mountingLine = gTreeMarkers.MountingLine;
    tree.dischargeLine = gTreeMarkers.DischargeLine;
    tree.rotationLine = gTreeMarkers.RotationLine;
    tree.userGroupLine = gTreeMarkers.UserGroupLine;
    return tree;
}

namespace {

const platform::ModuleReset kReset("cart/workbench_tree", &ResetWorkbenchTree);

// Node levels the build keeps a last node for.
constexpr int kNodeLevels = 5;

} // namespace

TreeItem& AppendTreeLine(int16_t& line)
{
    if (line < 0 || line >= kMaxTreeLines)
        throw std::out_of_range(kTreeLinesFull);
    ++line;
    return gTreeItems[size_t(line)];
}

QString TreeNodeKey(int line)
{
    return QString::number(line) + QLatin1Char('K');
}

int TreeLineOfKey(const QString& key)
{
    if (!key.endsWith(QLatin1Char('K')))
        return 0;
    bool ok = false;
    const int line = key.chopped(1).toInt(&ok);
    return ok && line > 0 && line <= kMaxTreeLines ? line : 0;
}

void ClearTreeMarkers()
{
    gTreeMarkers = TreeMarkers();
    // The lines a model may lack say so with -1.
    gTreeMarkers.MotorLine = gTreeMarkers.MountingLine = gTreeMarkers.DischargeLine
        = gTreeMarkers.RotationLine = -1;
}

WorkbenchTreeSnapshot SaveWorkbenchTree()
{
    WorkbenchTreeSnapshot snapshot;
    snapshot.items = gTreeItems;
    snapshot.itemCount = gTreeItemCount;
    snapshot.markers = gTreeMarkers;
    return snapshot;
}

void RestoreWorkbenchTree(const WorkbenchTreeSnapshot& snapshot)
{
    gTreeItems = snapshot.items;
    gTreeItemCount = snapshot.itemCount;
    gTreeMarkers = snapshot.markers;
}

namespace {

// Throws, before a node is touched, what making the nodes of these lines would raise: a level
// outside the kept levels, or a line with no node one level up to hang under.
void CheckTreeLevels(int count)
{
    std::array<bool, kNodeLevels> made {};
    for (int n = 1; n <= count; ++n) {
        const TreeItem& line = gTreeItems[size_t(n)];
        if (!line.InTree)
            continue;
        if (line.Level < 0 || line.Level >= kNodeLevels)
            throw std::out_of_range(
                QStringLiteral("Line %1 of the workbench tree is at level %2, which the tree "
                               "cannot show.")
                    .arg(n)
                    .arg(line.Level)
                    .toStdString());
        if (line.Level > 0 && !made[size_t(line.Level - 1)])
            throw std::runtime_error(
                QStringLiteral("Line %1 of the workbench tree has no line one level above it "
                               "to hang under.")
                    .arg(n)
                    .toStdString());
        made[size_t(line.Level)] = true;
    }
}

} // namespace

void CreateTreeNodes(ProductTree& tv)
{
    const int count = std::min<int>(gTreeItemCount, kMaxTreeLines);
    CheckTreeLevels(count);
    // Sorting goes off before refilling: the nodes must keep the lines' order.
    tv.setSortingEnabled(false);
    tv.removeAll();

    std::array<int, kNodeLevels> kept;
    kept.fill(-1);
    bool optionExpanded = false;
    for (int n = 1; n <= count; ++n) {
        const TreeItem& line = gTreeItems[size_t(n)];
        if (!line.InTree)
            continue;
        const int level = line.Level;
        const int node = level == 0 ? tv.appendNode(TreeNodeKey(n), line.Caption)
                                    : tv.addChild(kept[size_t(level - 1)], TreeNodeKey(n), line.Caption);
        kept[size_t(level)] = node;
        if (line.HasCheckBox)
            tv.setButtonType(node, TreeButton::CheckBox);
        if (line.HasRadioButton)
            tv.setButtonType(node, TreeButton::Option);
        if (line.Category == QLatin1String("OPTION") || line.Category == QLatin1String("PART")) {
            tv.expandNode(node, 1);
            optionExpanded = true;
        } else if (line.Category == QLatin1String("VFD") || line.Category == QLatin1String("USER")) {
            tv.expandNode(node, 1);
        }
    }
    if (!optionExpanded && kept[0] >= 0)
        tv.expandNode(kept[0], 1);
}

TreeBuildResult BuildWorkbenchTree(ProductTree& tv, const WorkbenchTreeSections& sections)
{
    const WorkbenchTreeSnapshot before = SaveWorkbenchTree();
    bool nodesMade = false;
    try {
        gTreeItems.fill(TreeItem());
        if (sections.start)
            sections.start();
        int16_t line = 0;
        if (!sections.blowerAndMotor(line)) {
            // No model to build: the lines, their count, the markers and the nodes go together, so
            // that no later click or rule works on nodes and counts of lines that are gone.
            ClearTreeItems();
            ClearTreeMarkers();
            tv.setSortingEnabled(false);
            tv.removeAll();
            return TreeBuildResult::EndedEarly;
        }
        sections.optionsAndParts(line);
        sections.accessories(line);
        CreateTreeNodes(tv);
        nodesMade = true;
        sections.motorStatus();
    } catch (const std::exception& error) {
        // Lines and nodes must match: before the nodes are made the old lines go back beside the
        // old nodes; after, the new tree is whole and stays.
        if (!nodesMade) {
            RestoreWorkbenchTree(before);
            if (sections.undo)
                sections.undo();
        }
        ShowError(platform::ErrorText(error));
        return TreeBuildResult::Failed;
    }
    // The blower line becomes the selected node, as a Home key in the focused tree makes it. The
    // tree is whole by now: a failure here (of the line display it starts) changes nothing.
    try {
        tv.setFocus();
        QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        QApplication::sendEvent(&tv, &home);
    } catch (const std::exception&) {
        // Only the selection did not move: the tree is built and the user can pick a line.
    }
    return TreeBuildResult::Built;
}
