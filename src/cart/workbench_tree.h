#pragma once
// The workbench tree's line markers, the build frame and the nodes made from the finished lines.
//
// The build appends lines to gTreeItems in sections (blower and motor branch, options and parts,
// the accessory groups); the rules that run later find particular lines through the markers
// below, which only the build writes. A line and its node may differ (the check rules change a
// node's tick or text before the line's), so rules read the lines and the node apart.

#include "cart/core/bench_core.h"
#include "cart/workbench_items.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class ProductTree;

// The lines the later rules look for, found by the build: one set, saved, put back and cleared
// together with the lines.
struct TreeMarkers {
    // The "Motor/Drives" line; -1 when the model has no motor choice.
    int16_t MotorLine = 0;
    // The heads of the six motor groups and the last line of the motor branch. A model without
    // a motor choice leaves them as the previous build set them: they mean something only while
    // MotorLine is not -1.
    int16_t MotorTypeLine = 0;
    int16_t MotorPhaseLine = 0;
    int16_t MotorHpLine = 0;
    int16_t MotorFrameLine = 0;
    int16_t MotorVoltsLine = 0;
    int16_t MotorRpmLine = 0;
    int16_t LastMotorLine = 0;
    // The "MOUNTING" line, the discharge-position and the rotation option; -1 when missing.
    int16_t MountingLine = 0;
    int16_t DischargeLine = 0;
    int16_t RotationLine = 0;
    // The head of the user group; kept from the previous build when no user group is built.
    int16_t UserGroupLine = 0;

    bool operator==(const TreeMarkers&) const = default;
};
extern TreeMarkers gTreeMarkers;

// Every marker 0, as before the first build.
void ResetWorkbenchTree();

// The tree's lines and markers as the workbench's data functions take them.
BenchTreeLines CurrentBenchTreeLines();

// The next line of the tree for a section to fill: raises `line` (the number of lines appended so
// far, 0 before the blower line) and returns that line, cleared as the build left it. A 101st
// line throws std::out_of_range(kTreeLinesFull) and writes nothing.
TreeItem& AppendTreeLine(int16_t& line);

// The key of line n's node: n in decimal digits followed by "K" ("1K" is the blower).
QString TreeNodeKey(int line);
// The line of a node's key (the number before the "K"); 0 for a key that names no line.
int TreeLineOfKey(const QString& key);

// Every marker as a tree without lines has them: the lines a model may lack (motor, mounting,
// discharge, rotation) -1, the others 0.
void ClearTreeMarkers();

// Everything a build replaces: the lines, their count and the markers, so that a build that fails
// part-way leaves the previous tree whole.
struct WorkbenchTreeSnapshot {
    std::array<TreeItem, kMaxTreeLines + 1> items;
    int16_t itemCount = 0;
    TreeMarkers markers;
};
WorkbenchTreeSnapshot SaveWorkbenchTree();
void RestoreWorkbenchTree(const WorkbenchTreeSnapshot& snapshot);

// Makes the tree's nodes from lines 1 to gTreeItemCount, skipping lines not InTree: keys "nK",
// each line under the last node made one level up, box styles from HasCheckBox and
// HasRadioButton, option, part, drive and user nodes expanded (mode 1), and the blower node
// expanded when no option or part node was. The tree is emptied first. A line whose level has no
// node above it throws a std::runtime_error, before any node changes; the build shows its text.
void CreateTreeNodes(ProductTree& tv);

// The sections of a build in their order; each appends its lines through AppendTreeLine on the
// running line count it is handed. Any of them may throw: the build then shows the error.
struct WorkbenchTreeSections {
    // Form state the build starts afresh (the restaurant markers).
    std::function<void()> start;
    // Blower line, motor branch and mounting line; false ends the build at once (no model chosen,
    // no [Blowers] row of the model).
    std::function<bool(int16_t& line)> blowerAndMotor;
    std::function<void(int16_t& line)> optionsAndParts;
    // Carbon filters, disconnect switches, drives and the user group; sets gTreeItemCount.
    std::function<void(int16_t& line)> accessories;
    // The motor status and the priced motor captions, once the nodes exist.
    std::function<void()> motorStatus;
    // Puts back the form state start and the sections changed, when the build fails before the
    // nodes are made and the previous lines come back.
    std::function<void()> undo;
};

enum class TreeBuildResult { Built, EndedEarly, Failed };

// The build: clears the lines, runs the sections, makes the nodes, runs the motor status, then
// gives the tree the focus and selects its first node. A build that ends early (no model) leaves
// no lines, no count, no markers and no nodes. An error before the nodes are made is
// shown with ShowError and puts the lines, count and markers back as they were; the tree keeps its
// old nodes. An error of the motor status is shown and leaves the new, whole tree.
TreeBuildResult BuildWorkbenchTree(ProductTree& tv, const WorkbenchTreeSections& sections);
