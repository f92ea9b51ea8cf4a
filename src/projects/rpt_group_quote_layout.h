#pragma once
// Where the grouped quotation's parts sit, in twips from the left margin of a landscape page: the
// content runs from 120 to 14,280 across.

#include <Qt>

namespace group_quote {

inline constexpr double kLeft = 120;
inline constexpr double kRightEdge = 14280;
inline constexpr double kLineHeight = 300;

// The option box: four rows of four labels under the heading rule at 420.
inline constexpr double kOptionBoxTop = 60;
inline constexpr double kOptionBoxBottom = 1860;
inline constexpr double kOptionColumns[4] = { 180, 3720, 7260, 10800 };
inline constexpr double kOptionLabelWidth = 3480;
inline constexpr double kOptionRowTops[4] = { 480, 840, 1200, 1560 };
// The rules under rows 1 to 3; the box's bottom closes row 4.
inline constexpr double kOptionRules[3] = { 780, 1140, 1500 };

// The column headings under the box.
inline constexpr double kHeadingsHeight = 888;

// The fan line's columns, left to right, with their headings.
struct Column {
    const char* heading;
    const char* headingName;
    const char* control;
    const char* dataField; // bound columns; the others are filled by the fan line's handler
    double left, right;
    int alignment;
    bool figure = false; // a number (quantity, motor, duty, price): printed whole, smaller if need be
};

inline constexpr int kCentre = Qt::AlignHCenter | Qt::AlignVCenter;
inline constexpr int kLeftAligned = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr int kRightAligned = Qt::AlignRight | Qt::AlignVCenter;

inline constexpr Column kColumns[] = {
    { "Item #", "lblItemNumberTitle", "lblItemNumber", nullptr, 120, 660, kCentre },
    { "Qty", "lblQuantityTitle", "txtQuantity", "Quantity", 660, 1140, kCentre, true },
    { "Tag", "lblTagTitle", "txtTag", "Tag", 1140, 2220, kLeftAligned },
    { "Fan/Blower", "lblBlowerTitle", "txtBlowerName", nullptr, 2220, 5220, Qt::AlignLeft | Qt::AlignTop },
    { "HP", "lblHPTitle", "lblMotorHP", nullptr, 5220, 5820, kCentre, true },
    { "Voltage", "lblVoltageTitle", "lblMotorVoltage", nullptr, 5820, 7140, kCentre },
    { "Cycle", "lblCycleTitle", "lblMotorCycle", nullptr, 7140, 7680, kCentre, true },
    { "Phase", "lblPhaseTitle", "lblMotorPhase", nullptr, 7680, 8220, kCentre },
    { "Motor RPM", "lblMotorRPMTitle", "lblMotorRPM", nullptr, 8220, 8940, kCentre, true },
    { "Type", "lblTypeTitle", "lblMotorType", nullptr, 8940, 10140, kCentre },
    { "CFM", "lblCFM", "txtCFM", nullptr, 10140, 10980, kCentre, true },
    { "S.P.", "lblSP", "txtSP", nullptr, 10980, 11640, kCentre, true },
    { "BHP", "lblBHP", "txtHP", nullptr, 11640, 12300, kCentre, true },
    { "Fan RPM", "lblFanRPMTitle", "txtRPM", nullptr, 12300, 13020, kCentre, true },
    { "Unit Price", "lblUnitPriceTitle1", "txtUnitPrice", nullptr, 13020, 14280, kRightAligned, true },
};
inline constexpr int kColumnCount = int(sizeof(kColumns) / sizeof(kColumns[0]));
inline constexpr int kTagColumn = 2;
inline constexpr int kDescriptionColumn = 3;
inline constexpr int kVoltageColumn = 5;
inline constexpr int kMotorTypeColumn = 9;
inline constexpr int kPriceColumn = kColumnCount - 1;

// The fan line's dividers: the left border, the edges between columns and the right border.
struct Divider {
    const char* name;
    double x;
};
inline constexpr Divider kDividers[] = { { "Dline1", 120 }, { "Dline2", 660 }, { "Dline3", 1140 },
    { "DLine4", 2220 }, { "DLine5", 5220 }, { "DLine6", 5820 }, { "DLine7", 7140 }, { "DLine8", 7680 },
    { "DLine9", 8220 }, { "DLine10", 8940 }, { "DLine11", 10140 }, { "DLine12", 10980 }, { "DLine13", 11640 },
    { "DLine15", 12300 }, { "DLine16", 13020 }, { "DLine14", 14280 } };

// The footer's boxed rows: caption, rule, amount; the other vendors' items (a block of their own
// width) flush right above them.
inline constexpr double kTotalsLeft = 7200;
inline constexpr double kAmountLeft = 12120;

} // namespace group_quote
