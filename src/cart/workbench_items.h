#pragma once
// The lines of the workbench tree: one TreeItem per line, numbered from 1 in the order the tree
// build appends them (line 1 is the blower). The build fills them; the check handler, the
// workbench store and restore and the user-option dialog read and edit them.

#include "platform/currency.h"

#include <QString>
#include <array>
#include <cstdint>

struct TreeItem {
    QString Category;
    bool Selected = false;
    QString Caption;
    bool Selectable = false;
    int16_t Level = 0;
    bool HasCheckBox = false;
    bool HasRadioButton = false;
    QString PartNumber;
    float MotorHp = 0;
    QString PhaseText;
    int16_t Volts = 0;
    QString MotorType;
    int16_t Frame = 0;
    int16_t Rpm = 0;
    bool InTree = false;
    QString ExclusiveGroup;
    Currency ListPrice;
    bool MountingAllowed = false;
    QString RotationText;
    int16_t VfdVoltsOut = 0;
    QString VfdMake;
    bool AddUserOptionLine = false;
    bool UserOptionLine = false;
    QString UserCode;
    float UserQty = 0;
    Currency UserPrice;
    QString UserName;
    bool NeedsBoxAndCover = false;
    // A part or option line of a cart fan taken onto the bench: the quantity the cart held for it
    // and the fan quantity it was for (0: none kept). The user may have set a quantity of their
    // own in the cart; stored again, the line keeps it per fan instead of the price list's rule.
    double KeptQuantity = 0;
    double KeptFans = 0;
};

// The highest line number a tree can have; element 0 is never used.
inline constexpr int kMaxTreeLines = 100;
// The failure of a line past the last one a tree can have (a build, a user item, a restore); the
// window shows its text.
inline constexpr const char* kTreeLinesFull
    = "The workbench tree holds no more than 100 lines, and this fan's lines would need more.";

// The failure of a line that the tree control shows no node for (a tree built from other lines
// than the ones read): the line by its number and caption, a number without a line by itself.
QString MissingTreeNodeText(const std::array<TreeItem, kMaxTreeLines + 1>& items, int line);

extern std::array<TreeItem, kMaxTreeLines + 1> gTreeItems;
// The number of the last line of the tree (0 before the first build).
extern int16_t gTreeItemCount;

// Clears every element and the line count, as a new tree build starts (and as the program
// starts).
void ClearTreeItems();
