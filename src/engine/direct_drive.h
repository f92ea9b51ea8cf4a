#pragma once
// Direct-drive fans are rated from fixed speed-tap data, not from a catalogue fan curve: each
// model has one row of DDModels.dbf with its motor, weights, phases, sound level and, for each of
// up to three motor speed taps (high, medium, low), a quadratic pressure curve
// SP = A + B c + C c^2 (c in CFM, SP in in. wg) over an airflow range.
//
// The speed-tap curves of the rated and listed models are kept in the direct-drive curve table,
// shared by the rating, the direct-drive search and the direct-drive charts.

#include <QSqlRecord>
#include <QString>
#include <cstdint>
#include <memory>
#include <stdexcept>

// The rating record of a direct-drive fan. The rating reads Model (and, with BuildCurves, CFM,
// SP and CurveRow) and writes the fields marked "out".
struct DirectDrivePoint {
    QString Series; // in: series code; filled by every caller, not used by the rating
    QString Model; // in: model name to look up
    float CFM = 0; // in: duty airflow, CFM; used only with BuildCurves
    float HiRPM = 0; // out: motor speed on the high tap, rpm
    float SP = 0; // in: duty static pressure, in. wg; used only with BuildCurves
    float MotorHP = 0; // out: motor horsepower
    float StaticEfficiency = 0; // not computed for direct-drive fans
    float Temperature = 0; // in: air temperature of the duty, deg F; not used by the rating
    float Altitude = 0; // in: altitude of the duty, ft; not used by the rating
    float ShipWeight = 0; // out: lb; the unit weight plus 15 lb of crate when the row has none
    float UnitWeight = 0; // out: lb
    bool BuildCurves = false; // in: also fill row CurveRow of the curve table
    int32_t CurveRow = 0; // in: curve-table row to fill, 0..1000
    QString PhaseText; // out: "Single Phase", "230/460V 3-Phase" or "575V 3-Phase";
                       //      left as the caller set it when the row offers no phase
    bool Phase1 = false; // out: offered single phase
    bool Phase3_208 = false; // out: offered three phase 208-230/460 V
    bool Phase3_575 = false; // out: offered three phase 575 V
    int16_t Dba = 0; // out: sound pressure level, dBA
    int16_t DbaFeet = 0; // out: distance at which Dba holds, ft
    float BhpFactor = 0; // out: brake-horsepower factor; 1.0 when the catalogue has none
    bool Found = false; // out: set only when the model is in a product table instead of
                        //      DDModels.dbf; never cleared by the rating
};

// The name of a model in an accessory variant: a catalogue row offered in variants ([SubModels])
// carries the plain-variant token "T" where the variant's code goes ("VDD12T1" with "BGS" is
// "VDD12BGS1"); every "T" of the name takes the code. An empty code leaves the name as listed.
// The direct-drive search names its rows by this rule and the look-up below finds them by it.
QString DirectDriveVariantName(const QString& catalogueName, const QString& code);

// Looks the model up in DDModels.dbf of the catalogue (gDbfDb): under its name (a name carrying an
// accessory code "BGS", "RJB", "RJS", "BGX" or "RJX" under the name with the base letter "F" in
// place of the first code found, "DDRJS10" as "DDF10", and when no row has that, under the name as
// given, "DDBGS10" as "DDBGS10"), as the three-phase name of a row ([Model3]
// with the phase letter), as an accessory variant of a row offered in variants and listed with the
// token "T" (single- or three-phase form; the plain variant also spelled with "F", as the price
// list writes it), then the rewritten names (phase letter dropped, "F3" read as "F1", the RNG
// codes), in that order. No prefix of the name is tried: a name that
// none of these finds is not rated as another model.
// True when a row was found and the record filled; with BuildCurves it also fills row CurveRow
// of the curve table and sets gSelCfm and gSelSp to the duty (CFM, in. wg).
// False when the model is only in a product table of the price/order database (gPriceDb):
// Found is set and nothing else changes, no message. False with the information box
// "Error - Could not find DD Model Match" when no table has it.
// Traps nothing: a database error passes on as platform::DbError; a CurveRow outside 0..1000
// as dd::SubscriptError naming the model and the row; BuildCurves with a zero duty airflow as
// std::domain_error ("The duty airflow is 0: enter an airflow above 0.") before the table is
// touched.
bool RateDirectDriveFan(DirectDrivePoint& point);

// The direct-drive curve table. Index r is the model row (0..1000), t the tap (1 high,
// 2 medium, 3 low; 0 unused), p the point (1..800; 0 unused). Every element reads 0 until it
// is written; an index outside its bounds throws dd::SubscriptError naming the row, tap or point
// and the table's bounds.
//
// Point storage is taken row by row as rows are filled, not for all 1001 x 4 x 801 points of
// the four point arrays up front (about 100 MB): a tap holds room up to the highest point ever
// written to it, so what an earlier fill left beyond the point count is kept, as readers expect.
namespace dd {

constexpr int32_t kLastRow = 1000;
constexpr int32_t kLastTap = 3;
constexpr int32_t kLastPoint = 800;

class SubscriptError : public std::out_of_range {
public:
    // With the words the user is shown: which row or entry is outside the table.
    explicit SubscriptError(const std::string& what)
        : std::out_of_range(what)
    {
    }
};

enum class PointArray { Cfm, Sp, CfmMetric, SpMetric };
enum class TapLong { PointCount, DutyPoint };
enum class TapDouble { MaxCfm, MaxCfmMetric };

// One of the four point arrays, read as gDdCfm(r, t, p) and written with set().
class PointArrayRef {
public:
    constexpr explicit PointArrayRef(PointArray which)
        : mWhich(which)
    {
    }
    double operator()(int32_t row, int32_t tap, int32_t point) const;
    void set(int32_t row, int32_t tap, int32_t point, double value) const;

private:
    PointArray mWhich;
};

// A per-tap array of 32-bit integers: gDdPointCount(r, t), gDdDutyPoint(r, t).
class TapLongRef {
public:
    constexpr explicit TapLongRef(TapLong which)
        : mWhich(which)
    {
    }
    int32_t operator()(int32_t row, int32_t tap) const;
    void set(int32_t row, int32_t tap, int32_t value) const;

private:
    TapLong mWhich;
};

// A per-tap array of doubles: gDdMaxCfm(r, t), gDdMaxCfmMetric(r, t).
class TapDoubleRef {
public:
    constexpr explicit TapDoubleRef(TapDouble which)
        : mWhich(which)
    {
    }
    double operator()(int32_t row, int32_t tap) const;
    void set(int32_t row, int32_t tap, double value) const;

private:
    TapDouble mWhich;
};

// The per-row tap count gDdSpeedCount(r).
class SpeedCountRef {
public:
    int16_t operator()(int32_t row) const;
    void set(int32_t row, int16_t value) const;
};

// One whole row of the table as it stood when copied (speed count, every tap's counts, maximum
// airflows and points), to be put back later: a document that rates another fan in a row gives
// the row back to the fan that held it.
class CurveRowCopy {
public:
    // Throws SubscriptError for a row outside the table.
    explicit CurveRowCopy(int32_t row);
    ~CurveRowCopy();
    CurveRowCopy(const CurveRowCopy&) = delete;
    CurveRowCopy& operator=(const CurveRowCopy&) = delete;
    void putBack() const;

private:
    struct Stored;
    int32_t mRow;
    std::unique_ptr<Stored> mStored;
};

// Bytes of point storage the table holds now (for the memory budget).
size_t allocatedPointBytes();
// Empties the whole table, as at program start (a fresh run; tests).
void clearTable();

// Display factors of a row: l/s per CFM and Pa per in. wg when SI is shown, each held in
// single precision as the program held them; 1 and 1 otherwise.
struct DisplayFactors {
    double cfm = 1.0;
    double sp = 1.0;
};
DisplayFactors displayFactors(bool metricUnits);

// The catalogue data of one speed tap (columns "HI_", "Med_" or "Low_" + MinCFM, MaxCFM, A, B,
// C, RPM), numbers read as the number of their text (empty reads 0).
struct TapData {
    double minCfm = 0;
    double maxCfm = 0;
    double a = 0;
    double b = 0;
    double c = 0;
    double rpm = 0;
};
// Column prefix of a tap: "HI", "Med", "Low".
QString tapPrefix(int32_t tap);
TapData readTap(const QSqlRecord& model, int32_t tap);

// What a tap fill found: the duty point index (0 when no point lies within 0.025 in. wg of the
// system curve) and the last point index.
struct TapFill {
    int32_t dutyPoint = 0;
    int32_t pointCount = 1;
};

// Fills tap t of row r from its catalogue data for the system curve SP = k Q^2: the maximum
// airflow (both units), points 2..n from 90 % of the minimum airflow to 110 % of the maximum in
// whole CFM steps (at most 728 points), the point count and the duty point (the point closest
// to the system curve, below 0.025 in. wg, the first on ties). With `withPointOne` point 1
// repeats the first point's airflow and unclipped pressure (the rating's form); the search
// leaves point 1 alone. A tap without a positive maximum airflow gets point count 1.
// Indices outside the table throw SubscriptError before anything is written.
TapFill fillTap(
    int32_t row, int32_t tap, const TapData& data, double systemK, DisplayFactors factors, bool withPointOne);

// The rating's fill of a whole row for the duty (CFM, in. wg): taps 1..3 with point 1, and the
// row's speed count (taps with a positive maximum airflow). Throws std::domain_error
// ("The duty airflow is 0: enter an airflow above 0.") for a zero duty airflow, SubscriptError
// for a row outside 0..1000, both before anything is written. A point of a tap that is too large
// to hold is a std::overflow_error naming DDModels.dbf's curve coefficients.
void fillCurveRow(int32_t row, const QSqlRecord& model, double dutyCfm, double dutySp, bool metricUnits);

} // namespace dd

// The arrays of the direct-drive curve table, by their program names.
inline constexpr dd::PointArrayRef gDdCfm { dd::PointArray::Cfm }; // CFM, whole
inline constexpr dd::PointArrayRef gDdSp { dd::PointArray::Sp }; // in. wg, >= 0 from point 2
inline constexpr dd::PointArrayRef gDdCfmMetric { dd::PointArray::CfmMetric }; // l/s with SI, else CFM
inline constexpr dd::PointArrayRef gDdSpMetric { dd::PointArray::SpMetric }; // Pa with SI, else in. wg
inline constexpr dd::TapLongRef gDdPointCount { dd::TapLong::PointCount }; // last point; 1 = no curve
inline constexpr dd::TapLongRef gDdDutyPoint { dd::TapLong::DutyPoint }; // 0 = none
inline constexpr dd::TapDoubleRef gDdMaxCfm { dd::TapDouble::MaxCfm }; // catalogue "_MaxCFM"
inline constexpr dd::TapDoubleRef gDdMaxCfmMetric { dd::TapDouble::MaxCfmMetric };
inline constexpr dd::SpeedCountRef gDdSpeedCount {}; // taps with MaxCFM > 0
