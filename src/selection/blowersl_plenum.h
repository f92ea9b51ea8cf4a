#pragma once
// The plenum-fan corrections without their window: the outlet duct loss of the catalogue's
// five loss curves and the wall-proximity factors per wheel size (after the ASHRAE Journal,
// October 1997, as the maker's XQJ catalogue gives them). The wizard reads its pages into
// PlenumInputs, calls ComputePlenumCorrections and shows the result; the rating engine applies
// the globals to every "XQJ-" model while the wizard's apply switches are on.

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

inline constexpr int kPlenumSizes = 36; // wheel diameters 1..36 in.

// Per wheel size (index = diameter in inches after "XQJ-"), worked out together by the last
// calculation: close walls (0..3, -1 when not computed or unusable), the note (0 none, -2 "*size",
// -3 "*wov", -4 "*close", -5 no operating point at the duty), the airflow as a percentage of
// wide-open volume and the clearance ratio.
struct PlenumSizeFigures {
    std::array<double, kPlenumSizes + 1> CloseWalls {};
    std::array<int16_t, kPlenumSizes + 1> WallNote {};
    std::array<double, kPlenumSizes + 1> WovPercent {};
    std::array<double, kPlenumSizes + 1> DiameterRatio {};
};
extern PlenumSizeFigures gPlenumBySize;
// The series and model of the last MODELS.DTA record the scan read.
struct ModelRecordKeys {
    QString Series;
    QString Model;
};
extern ModelRecordKeys gModelRecord;
// Empties the figures and the record, as at program start.
void ResetBlowerslPlenum();

inline constexpr int16_t kWallNoteSize = -2;
inline constexpr int16_t kWallNoteWov = -3;
inline constexpr int16_t kWallNoteClose = -4;
inline constexpr int16_t kWallNoteNoData = -5;

enum class DuctShape { None, Rectangular, Round };

// The wizard's answers as its controls hold them (texts read by the leading-number rule).
struct PlenumInputs {
    bool normalPlenum = false; // else elongated
    bool flushOutlet = false; // else bellmouth
    bool radialOutlet = false; // else axial
    DuctShape shape = DuctShape::None;
    QString ductWidth, ductHeight, ductDiameter; // in
    QString cfm; // CFM
    QString sp; // in. wg
    bool applyLoss = false;
    bool skipWalls = false;
    QString wallA, wallB, wallH; // in
};

// One column of the results grid: the seven rows "Wheel Dia." .. "Notes".
struct PlenumColumn {
    std::array<QString, 7> rows;
};

struct PlenumResult {
    bool lossComputed = false; // the loss and its texts were worked out
    bool scanned = false; // the whole catalogue was scanned (the grid is shown)
    int curve = 0;
    int32_t fpm = 0;
    double loss = 0; // in. wg, unrounded
    QString lossText, correctedSpText, fpmText, curveText;
    QList<PlenumColumn> columns;
    bool showWovNote = false;
    bool showSizeNote = false;
};

// The catalogue loss curve (1..5) of the geometry, outlet and airflow direction.
int PlenumCurveNumber(bool normalPlenum, bool flushOutlet, bool radialOutlet);
// in. wg per FPM squared of a loss curve.
double PlenumLossCoefficient(int curve);
// Outlet area, ft2 (0 when no shape is chosen).
double OutletAreaSqFt(DuctShape shape, double width, double height, double diameter);

// Works out the loss (into gPlenumOutletLoss) and, unless skipWalls, the factors of every plenum
// size of MODELS.DTA at the duty gSelCfm, gSelSp. A failure that ends the calculation (zero
// area, an unreadable file, a size above 36) is shown with ShowError; the result says how far it
// got. Failures of single sizes are shown once per calculation, each text once.
PlenumResult ComputePlenumCorrections(const PlenumInputs& inputs);

// The RPM and BHP factors of the wall-proximity table for the number of close walls (1..3), the
// operating airflow as a percentage of wide-open volume (bands up to 55, 65, 75, 85 and above, each
// limit in the lower band) and the clearance ratio r (the table's formulas taken at r up to 0.75;
// beyond that the factors fade towards 1 at 1.5 diameters).
struct WallFactors {
    double rpm = 1;
    double bhp = 1;
};
WallFactors WallProximityFactors(int closeWalls, double wovPercent, double ratio);

// The factors of one size on the curve loaded in ModelCurve; sizesText is SIZES.DTA as read
// (empty when it could not be), appliedLoss the loss the duty is rated at, in. wg. Returns an
// empty text, or the reason the size has no result.
QString ComputeWallFactors(
    int size, const PlenumInputs& inputs, const QString& sizesText, double appliedLoss);

// Why a model of wheel size `size` has no curve with the wizard's wall factors: a factor of -1 marks
// a size that cannot be used in the plenum the wizard was answered for (too big for it, or too
// close to a wall for any data), and a line stored before those answers still names it. Empty
// when both factors are usable.
QString UnusablePlenumSizeText(const QString& model, int size, double rpmFactor, double bhpFactor);
// The same for a model as the globals stand: empty unless the wizard's wall factors apply and the
// "XQJ" model's size (from its fifth character) is marked unusable.
QString UnusablePlenumModelText(const QString& model);

// The wall-proximity size of a model while the wizard's wall factors apply: the wheel size (1..36)
// of an "XQJ-" model whose two factors are not both exactly 1; 0 for every other model, which
// counts as uncorrected (another series listed in the same search, a size beyond the tables).
int CorrectedPlenumSize(const QString& model);
