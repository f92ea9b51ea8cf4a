#pragma once
// The fan-law calculator's arithmetic on the texts of its grid: Old, New and Ratio rows of the
// four columns airflow, speed, static pressure and power. The laws are ratio laws, so the values
// are in whatever units the captions show. Every step reads its operands back from the texts and
// writes its result as text, as the calculator's boxes carry them.

#include <QString>
#include <array>

struct FanLawGrid {
    std::array<QString, 4> oldRow;
    std::array<QString, 4> newRow;
    std::array<QString, 4> ratioRow;
};

// What the checks before the calculation found.
struct FanLawCheck {
    int column = -1; // the filled New box, when the checks pass
    QString message; // the warning to show; empty when the calculation may go on
    bool clearNewRow = false; // more than one New box was filled: the New row is emptied
};

// The checks before a calculation, which stop it with a warning: an Old row that is all empty,
// not exactly one New box, or an empty Old box in the New box's column. A box counts as empty
// only when its text is "" (a blank fills it).
FanLawCheck CheckFanLawInputs(const FanLawGrid& grid, const std::array<QString, 4>& captions);

// The boxes whose value came out above 99999; the calculator flags them and empties them.
struct FanLawLimits {
    std::array<bool, 4> newTooLarge {};
    std::array<bool, 4> ratioTooLarge {};
    bool any() const;
};

// The calculation for the New box of `column`: the ratio, the other ratios and New values in the
// order of the laws, the display rounding ("##.00" ratios, "######" airflow and speed, "##.000"
// static and power) and the emptying of values above 99999. A step whose arithmetic fails (a
// division by zero, a root of a negative value) leaves its box as it was and the next step goes
// on, as the calculator always did. With the airflow in cubic metres per second (SI captions) the
// airflow keeps three decimals ("0.000"): whole units would show 2.63 m3/s as 3, and anything
// under half a cubic metre per second as an empty box.
FanLawLimits ComputeFanLaws(FanLawGrid& grid, int column, bool airflowInCubicMetresPerSecond = false);

// The warning of a calculation with too large values.
QString FanLawTooLargeMessage();
