#pragma once
// The coil program's shared engine state: every program-wide variable that the coil windows and
// the performance engine share, under the names the coil program has always used, plus the
// texts of the design window's entries that the engine reads.
//
// Conventions of this state:
// - Arrays count from 1; element 0 of every array here is unused, so that gCfm[s] is step s.
// - "Empty" is 0 for numbers, false for flags and the empty text for texts: the engine treats an
//   empty value as 0 in arithmetic, so a zero-initialised member is the empty state.
// - Numbers are doubles; inch-pound units throughout (F, FPM, CFM, BTU/Hr, in. of water, psi).
// - The state lives from program start to program end and is never saved; the program never
//   resets it as a whole (ResetCoilState, which does, puts a fresh run's state back for tests).
//   Each calculation empties only the six per-step arrays that it always rewrites (see
//   clearPerStepResults); the others keep the values of an earlier calculation where the
//   current one does not reach.

#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace coils {

constexpr int kMaxSteps = 500; // airflow steps 1..500; a step above 500 is stored nowhere
constexpr int kMaxHtRecords = 300; // room in gHtTests (the engine addresses 1..276)
constexpr int kMaxPdRecords = 70; // room in gPdTests (the engine addresses 1..66)
constexpr int kHtRecordsUsed = 276; // records every HTdata.txt holds, at their positions
constexpr int kPdRecordsUsed = 66; // records every PDdata.txt holds, at their positions

// Title of every message box of the coil program.
inline QString coilProgramTitle()
{
    return QStringLiteral("Coils");
}

// Duty-type codes set from the duty type (the design window's duty-type handling).
enum FluidKindCode : int { FluidRefrigerant = 0, FluidHotWater = 1, FluidChilledWater = 2, FluidSteam = 3 };
enum HeatCoolCode : int { ModeHeating = 1, ModeCooling = 2 };

// One record of HTdata.txt (heat transfer). Its position in the file is its key. The capacity
// fit gives BTU/Hr per sq. ft per F: A + B*V + C*V^2, V the face velocity in FPM, with the
// coefficient set of V's band (set 1: 99 <= V < 300, set 2: 300 <= V < 700, set 3: 700..1000).
struct HtTestRecord {
    double InfoNumber1 = 0; // kept; no calculation uses fields 1 to 6
    QString InfoText1;
    QString InfoText2;
    QString InfoText3;
    QString InfoText4;
    double InfoNumber2 = 0;
    double CapA1 = 0, CapB1 = 0, CapC1 = 0; // 99 to under 300 FPM
    double CapA2 = 0, CapB2 = 0, CapC2 = 0; // 300 to under 700 FPM
    double CapA3 = 0, CapB3 = 0, CapC3 = 0; // 700 to 1000 FPM
    // Capacity factor at 4, 6, 8 ... 20 fins per inch (fields 16 to 24).
    double FinFactor4 = 0, FinFactor6 = 0, FinFactor8 = 0, FinFactor10 = 0, FinFactor12 = 0;
    double FinFactor14 = 0, FinFactor16 = 0, FinFactor18 = 0, FinFactor20 = 0;

    // Numeric field 1..24 by its position in the line (fields 2 to 5 are texts: read as Val).
    double field(int number) const;
};

// One record of PDdata.txt (air pressure drop). Base air pressure drop, in. of water:
// 10^(PdExponent * log10 V - PdLogDivisor), V in FPM; then times the surface factor and the dry
// or wet fin factor. A surface factor of zero marks a configuration without pressure-drop data.
struct PdTestRecord {
    double InfoNumber = 0; // kept; no calculation uses it
    double PdExponent = 0;
    double PdLogDivisor = 0; // common logarithm of the fit's divisor
    // Dry-coil factors at 4, 6 ... 20 fins per inch (fields 4 to 12).
    double DryFinFactor4 = 0, DryFinFactor6 = 0, DryFinFactor8 = 0, DryFinFactor10 = 0, DryFinFactor12 = 0;
    double DryFinFactor14 = 0, DryFinFactor16 = 0, DryFinFactor18 = 0, DryFinFactor20 = 0;
    // Wet-coil factors at 4, 6 ... 20 fins per inch (fields 13 to 21).
    double WetFinFactor4 = 0, WetFinFactor6 = 0, WetFinFactor8 = 0, WetFinFactor10 = 0, WetFinFactor12 = 0;
    double WetFinFactor14 = 0, WetFinFactor16 = 0, WetFinFactor18 = 0, WetFinFactor20 = 0;
    double SurfaceFactorFlat = 0; // "Flat"
    double SurfaceFactorCorrug = 0; // "Corrug."
    double SurfaceFactorWave = 0; // "Wave", also used for "HCorrug."

    // Field 1..24 by its position in the line.
    double field(int number) const;
};

// Per-step arrays: element s is airflow step s (1..500); element 0 unused.
using StepArray = std::array<double, kMaxSteps + 1>;
using StepTextArray = std::array<QString, kMaxSteps + 1>;
// Per-step marks: element s is true when step s of the current calculation holds a value.
using StepMarks = std::array<bool, kMaxSteps + 1>;

// The design window's entries as the engine reads them: each is the text in its box (a value
// the user typed or picked, or code wrote), named after its control. The window copies its
// controls into this before it runs the engine; the quick selector and the match search write
// the window's controls, never this struct directly.
struct CoilDesignInputs {
    // Coil Properties
    QString ComboTubeSpacingAndSize; // tube pattern, e.g. "1 x .866        3/8"
    QString ComboCoilSurface; // "Flat", "Corrug.", "Wave", "HCorrug."
    QString ComboNumberOfRows; // rows of tubes, 1..6
    QString ComboWetOrDry; // "Wet" or "Dry"
    QString ComboNumberofCircuitsinParallel; // circuits in parallel
    QString ComboNumberOfTubesInSeries; // tubes per circuit (refrigerant pressure drop)
    QString ComboCoilDutyType; // "Hot Water", "Chilled Water", "Evaporator", "Condenser", "Steam"
    QString ComboFinDensity; // fins per inch
    QString ComboFinHeight; // finned height, inches
    QString ComboFinLength; // finned length, inches
    QString ComboTubesPulled; // tubes left out of the coil
    // Coil Fluid Properties
    QString ComboSpecificGravity; // of the fluid
    QString ComboGalPerMin; // US gal/min
    QString ComboRefrigerantType; // "R-12", "R-22", "R-502"
    QString ComboSpecificHeat; // of the fluid
    QString ComboCondenserTemp; // condensing temperature, F
    // Fluid entry: hot/chilled water temperature or evaporating temperature, F; steam: psig.
    QString ComboTempOfFluidInCoil;
    // Air Properties
    QString ComboAirDryBulb; // entering air dry bulb, F
    QString ComboAirWetBulb; // entering air wet bulb, F
    // Results Format: the range, in CFM (OptCFMorFPM 0) or face velocity FPM (OptCFMorFPM 1)
    QString ComboMinFaceVelocity;
    QString ComboVelocityStep;
    QString ComboMaxfaceVelocity;
    int OptCFMorFPM = 1; // chosen item: 0 "CFM", 1 "Face Velocity"; -1 when neither is chosen

    bool operator==(const CoilDesignInputs&) const = default;
};

// What the engine needs from the windows besides the entries: the quick selector's progress
// panel (Form3.SSPanelPleaseWait, whole percent) and, during a match search, the write of a
// corrected finned height into Form1.ComboFinHeight (which runs that entry's change handling).
// Either may be left empty.
struct CoilEngineHooks {
    std::function<void(int percent)> setProgress;
    std::function<void(const QString& text)> setFinHeightText;
};

struct CoilEngineState {
    // ---- Codes and flags
    int gHeatCoolMode = 0; // 1 heating (hot water, steam, condenser), 2 cooling; 0 unset
    int gFluidKind = 0; // 0 refrigerant, 1 hot water, 2 chilled water, 3 steam
    bool gIsRefrigerantCoil = false; // gFluidKind is 0 (set by the calculation)
    int gWetOrDry = 0; // 2 when the wet/dry entry reads "Wet", else 1
    bool gCanCalculate = false; // every entry the duty type needs holds text
    bool gSearchRunning = false; // a match search runs or its results are still shown
    bool gCellSelected = false; // user selected in grid1 since the last completed calculation
    bool gSaveInPlace = false; // next "Save As" writes the current job file without dialog
    bool gR502MessageShown = false; // the R-502 condenser message was shown in this run

    // ---- Configuration of the coil being rated (kept after a calculation)
    QString gTubeSpacing; // spacing half of the tube pattern, e.g. "1 x .866"
    QString gTubeSize; // size half: "5/16", "3/8", "1/2" or "1/4"
    int gTubeSizeIndex = 0; // 1 "5/16", 2 "3/8", 3 "1/2": index of the tube-size tables
    double gNumRows = 0; // rows of tubes
    double gFinLength = 0; // finned length, inches
    double gFaceArea = 0; // face area, sq ft (height x length / 144; two decimals later)
    double gTubesPerRow = 0; // finned height / vertical tube spacing
    double gRowTubeCount = 0; // tubes in one row
    QString gCircuits; // text of the circuits-in-parallel entry, used as a number
    double gGpm = 0; // water flow, US gal/min
    double gSpecificHeat = 0; // of the fluid
    double gSpecificGravity = 0; // of the fluid
    double gFluidTemp = 0; // entering fluid temperature, F (steam: saturation temp, 0.1 F)
    double gFluidTempEntry = 0; // the fluid entry as entered (F, or psig for steam)
    double gDeltaTemp = 0; // the coil's driving temperature difference, F
    double gLiquidVelocity = 0; // liquid velocity in the tubes, ft/s, two decimals

    // ---- Range and steps
    double gRangeMin = 0, gRangeMax = 0, gRangeStep = 0; // as entered; FPM after conversion
    int gNumSteps = 0; // the calculation rates steps 1 .. gNumSteps + 1
    int gStep = 0; // shared step counter; the step RefrigPressDrop works on

    // ---- Test records (element 0 unused) and the factors taken from the chosen ones
    std::array<HtTestRecord, kMaxHtRecords + 1> gHtTests {};
    std::array<PdTestRecord, kMaxPdRecords + 1> gPdTests {};
    int gHtRecordNo = 0; // heat-transfer record of the configuration
    int gPdRecordNo = 0; // pressure-drop record of the configuration
    std::array<double, 21> gHtFinFactor {}; // by fins per inch, 1..20
    std::array<double, 71> gPdFinFactorDry {}; // by fins per inch, 1..70 (4..20 used)
    std::array<double, 71> gPdFinFactorWet {}; // by fins per inch, 1..70 (4..20 used)
    std::array<double, 71> gPdSurfaceFactor {}; // by surface code, 1..70 (1..3 used)

    // ---- Constants, set once at start-up (SetEngineConstants); index = tube size index
    std::array<double, 7> gTubeVelocityFactor {}; // ft/s per gal/min through one circuit
    std::array<double, 7> gTubePdCoefA {}; // hot water: log10 of the friction term's divisor
    std::array<double, 7> gTubePdCoefB {}; // feet of tube per return bend of a circuit
    std::array<double, 7> gTubePdCoefC {}; // hot water: exponent of the liquid velocity
    std::array<double, 4> gTubePdCoefD {}; // chilled water: log10 of the friction divisor
    double gChilledPdExponent = 0; // chilled water: exponent of the liquid velocity
    // Water-coil capacity correction by [rows 1..6][liquid-velocity class 1..6].
    std::array<std::array<double, 7>, 7> gRowVelocityCorrection {};
    std::array<double, 8> gPsyIceCoef {}; // Hyland-Wexler C1..C7 over ice (SI: K, Pa)
    std::array<double, 9> gPsyWaterSeries {}; // series over liquid water, elements 1..8

    // ---- Psychrometric hand-over (PsycCalcs)
    double gEnteringDryBulb = 0, gEnteringWetBulb = 0; // inputs, F
    double gEnthalpy = 0; // output, Btu per lb of dry air
    double gHumidityRatio = 0; // output, lb water per lb dry air
    std::array<double, 3> gPsyInput {}; // working copy of the two inputs, F
    std::array<double, 3> gPsySatPressure {}; // working values, psia

    // ---- Per-step results (element s = airflow step s)
    StepArray gFaceVelocity {}; // FPM                                  (emptied)
    StepArray gCfm {}; // CFM                                  (emptied)
    StepArray gUncorrectedCapacity {}; // BTU/Hr /sq ft /F (heating: /sq ft)   (emptied)
    StepArray gAirPressDropBase {}; // in. of water, from the pressure-drop fit
    StepArray gCapacity {}; // BTU/Hr total capacity                (emptied)
    StepArray gAirPressDrop {}; // in. of water
    StepArray gFluidFactor {}; // liquid-side correction of a water coil
    StepArray gCorrectedCapacity {}; // BTU/Hr after the liquid-side correction
    StepArray gLiquidPressDrop {}; // psi (refrigerant) or feet of water (water)
    StepArray gRefrigFlow {}; // refrigerant mass flow of the coil, lb/min
    StepArray gLeavingDryBulb {}; // F
    StepArray gLeavingWetBulb {}; // F, cooling coils                     (emptied)
    StepArray gSensibleCapacity {}; // BTU/Hr, cooling coils                (emptied)
    StepArray gLeavingWaterTemp {}; // F

    // ---- Empty result cells. A per-step result that a step cannot have is empty: its number is
    // 0 and its mark below is false, and the results grid leaves its cell blank; it never shows
    // the figure of an earlier calculation nor a 0 that was never computed. clearPerStepResults
    // clears every mark at the start of each calculation; the phase that computes a result sets
    // the mark of each step it computes. A result is empty:
    // - gCorrectedCapacity: a chilled-water step outside the tested air-to-water ratios (25 to
    //   1600 CFM per gal/min) or with a wet-bulb factor of 0; hot water, steam, evaporator and
    //   condenser steps always have one (the last two equal to gCapacity);
    // - gLiquidPressDrop: steam coils; refrigerant steps without a rating (an entry missing,
    //   a temperature outside the property fits, an unknown refrigerant, no circuits, an R-502
    //   condenser, which has no pressure-drop formula); water steps carry the calculation's
    //   water pressure drop, ft of water;
    // - gRefrigFlow: water and steam coils, and refrigerant steps without a refrigeration effect.
    //   The grid's refrigerant mass flow (gCapacity / gRefrigEnthalpyDiff / 60, lb/min) is formed
    //   only where this mark is set, so a water coil never divides by a refrigerant's figure;
    // - gLeavingDryBulb: a cooling coil without leaving-air coefficients (fin densities other
    //   than 6 to 14, rows other than 2 to 6), a step without air volume;
    // - gLeavingWetBulb, gSensibleCapacity: heating coils; cooling steps whose psychrometrics
    //   cannot be formed (and gSensibleCapacity also without leaving-air coefficients or with a
    //   capacity of 0);
    // - gLeavingWaterTemp: steam and condenser coils, and a water flow or specific heat of 0.
    StepMarks gHasCorrectedCapacity {};
    StepMarks gHasLiquidPressDrop {};
    StepMarks gHasRefrigFlow {};
    StepMarks gHasLeavingDryBulb {};
    StepMarks gHasLeavingWetBulb {};
    StepMarks gHasSensibleCapacity {};
    StepMarks gHasLeavingWaterTemp {};

    // Comparison columns of the results grid; never emptied.
    StepTextArray gCapacityText {};
    StepTextArray gPrevCapacityText {};
    StepArray gCapacityRatio {};
    StepTextArray gAirPdText {};
    StepTextArray gPrevAirPdText {};
    StepArray gAirPdRatio {};

    // ---- Refrigerant side
    double gRefrigEnthalpyDiff = 0; // refrigeration effect of the last refrigerant step, Btu/lb
    double gRefrigEvapTemp = 0; // evaporating temperature in use, F

    // ---- Target search of the quick selector
    double gTargetValue = 0; // the value the chosen criterion must reach
    std::optional<int> gResultStep; // empty: search the target; else the step met/shown
    int gTargetStep = 0; // last row filled: the step that met the target
    double gLeavingWaterAtTarget = 0; // gLeavingWaterTemp at gTargetStep, F

    // ---- Match search hand-over: texts of the three range entries when "Match Coil" was pressed
    QString gSavedMaxVelocity, gSavedMinVelocity, gSavedVelocityStep;

    // ---- Settings (Coils.ini)
    QString gProgramPath; // the coil program's folder
    QString gBrand; // the brand word

    // Empties the six per-step arrays that every calculation rewrites (gSensibleCapacity,
    // gLeavingWetBulb, gCfm, gFaceVelocity, gUncorrectedCapacity, gCapacity) and clears every
    // per-step mark (gHas...), so no result of an earlier calculation counts as this one's.
    void clearPerStepResults();
};

// The one state of the running coil program.
CoilEngineState& coilState();
// Puts all of it back to its value at program start, before the start-up sets the constants.
void ResetCoilState();

// True when s addresses an element of a per-step array (1..500).
inline bool isStoredStep(int s)
{
    return s >= 1 && s <= kMaxSteps;
}

} // namespace coils
