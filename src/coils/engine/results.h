#pragma once
// Last phase of the coil performance engine (Form1.CmdCalculate_Click): the results table of
// every airflow step, the comparison with the previous calculation, the target search of the
// quick selector with its progress, and the engineering trace.
//
// The phase fills a ResultsTable; the design window writes it into grid1 and List1. Cells that
// the phase cannot form (a value the engine could not compute) are never written, so the grid
// shows them blank rather than a figure of an earlier calculation.

#include "coils/engine/calculation_inputs.h"
#include "coils/engine/coil_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace coils {

// Columns 0..12 of grid1 receive the engine's figures.
constexpr int kResultColumns = 13;

enum ResultColumn : int {
    ColCfm = 0, // "######"
    ColFaceVelocity = 1, // "####"
    ColCapacity = 2, // "######", BTU/Hr
    ColAirPressDrop = 3, // "##.00", in. of water
    ColLiquidPressDrop = 4, // "###.00", psi (refrigerant) or feet of water; steam: none
    ColLeavingDryBulb = 5, // "###.0", F
    ColLeavingWetBulb = 6, // "###.0", F
    ColSensibleCapacity = 7, // "######", BTU/Hr
    ColLeavingWaterTemp = 8, // "###.0", F
    ColCapacityRatio = 9, // "###%" of the previous calculation's capacity
    ColAirPdRatio = 10, // "###%" of the previous calculation's air pressure drop
    ColBlank = 11, // always the empty text
    ColMassFlow = 12, // "###.00", refrigerant lb/min
};

// The quick selector's criteria (Form3.OptSelectBasedOn).
enum TargetCriterion : int {
    CriterionNone = -1,
    CriterionCfm = 0,
    CriterionLeavingDryBulb = 1,
    CriterionTotalCapacity = 2,
    CriterionSensibleCapacity = 3,
};

// What the phase reads from the windows besides the engine state.
struct ResultsInputs {
    QString ComboCoilDutyType; // duty type text
    QString ComboTempOfFluidInCoil; // fluid entry text (decides the text colour)
    QString ComboTubesPulled; // tubes pulled text (trace)
    // The quick selector's target search: only a calculation that the quick selector runs
    // tests its criterion, ends at a met target or at the step the quick selector left in
    // gResultStep, and moves its progress panel. Any other calculation fills every step.
    bool targetSearch = false;
    int criterion = CriterionNone; // the option of Form3.OptSelectBasedOn that is on
};

// One filled row of grid1: row number = step; a cell is written only when it holds a value.
struct ResultRow {
    int step = 0;
    std::array<std::optional<QString>, kResultColumns> cells {};
};

struct ResultsTable {
    int gridRows = 1; // grid1's new row count: the caption row and one row per step
    QString pressureDropCaption; // caption of column 4
    quint32 textColor = 0; // grid text colour, 0x00BBGGRR
    QList<ResultRow> rows; // rows 1 .. gTargetStep, in order
    QStringList trace; // lines of List1
};

// The unit of the liquid pressure drop figures of a coil of the fluid kind (gFluidKind): feet of
// water for water coils, psi for refrigerant coils; a steam coil has no liquid drop figure.
enum class LiquidDropUnit { FeetOfWater, Psi, None };
LiquidDropUnit LiquidDropUnitOf(int fluidKind);

// Captions of column 4.
QString refrigerantPressureDropCaption(); // "Ref. Press. Drop, psi"
QString waterPressureDropCaption(); // "Water Press. Drop, FT wc"
QString liquidPressureDropCaption(); // "Liq. Press. Drop": no unit, over a column without figures
// The caption for a coil of the fluid kind (gFluidKind).
QString pressureDropCaption(int fluidKind);
// A coil's kind alone does not tell water from steam.
QString pressureDropCaption(bool) = delete;

// Formats a result with a pattern of "#", "0", "." and "%" ("######", "##.00", "###%"); an
// empty value (not finite) gives the empty text.
QString FormatResult(double value, const QString& pattern);

// A result pattern read once, for the grid's thousands of cells. Patterns of "#" places, an
// optional point with "0" places and trailing "%" signs (every pattern of the results grid) are
// formatted here, to the character as vb::Format formats them: the value's 15-significant-digit
// decimal text rounded half away from zero to the pattern's decimals, no leading zero, every
// integer digit shown, "%" multiplying by 100, no minus sign on a figure that shows only zeros.
// Any other pattern goes to vb::Format. A percentage too large for a double gives the empty text.
class ResultFormat {
public:
    explicit ResultFormat(const QString& pattern);
    // As FormatResult(value, pattern).
    QString operator()(double value) const;

private:
    QString mPattern;
    bool mOwnDigits = false; // the pattern is one that this class formats itself
    bool mPoint = false;
    int mDecimals = 0;
    int mPercent = 0;
};

// Runs the phase on the state: replaces gCapacity and gLiquidPressDrop of water and steam coils
// with their corrected values, keeps the comparison texts and ratios, runs the target test and
// the progress (hooks.setProgress) of a target search, and sets gTargetStep, gResultStep (when a
// target is met) and gLeavingWaterAtTarget. Rows above step 500 are not stored by the engine and stay blank.
ResultsTable FillResults(const ResultsInputs& inputs, const CalcWorkingValues& work,
    const CoilEngineHooks& hooks, CoilEngineState& state = coilState());

} // namespace coils
