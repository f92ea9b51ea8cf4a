#pragma once
// The demo maker's product line: every series with its fan type, sizes and catalogue flags, and
// every model derived from them (wheel, class, shafts, speed limits, motor range, weights,
// outlet and list prices). Each writer of the demo folder (curve file, sound file, dimension
// file, centre-line files, component and shaft tables, direct-drive table, price tables) takes
// its rows from here, so that a model has one name, one shaft and one price everywhere.
//
// Figures follow the usual published rules for centrifugal fans: class I and II tip speeds,
// shaft ratings, weights proportional to the wheel area and list prices from a fixed part plus
// a part proportional to the wheel area (inch-pound units throughout).
//
// Three kinds of series:
// - belt drive, rated from the catalogue curve file (MODELS.DTA) by the fan laws;
// - direct drive rated from the curve file as well: the wheel runs at any speed up to the
//   motor's (speed controller, EC motor or variable-frequency drive);
// - fixed-performance direct drive: one row per model in DDModels.dbf with up to three motor
//   speed taps; these are not in the curve file.

#include "platform/currency.h"

#include <QList>
#include <QString>
#include <array>

namespace demodata {

// Wheel families; each has its own dimensionless curve (fan_curves.h).
enum class FanType {
    ForwardCurved, // DWDI housed, wheel width = diameter
    BackwardInclined, // SWSI flat blade, housed or spun
    Airfoil, // SWSI airfoil, housed
    Plenum, // unhoused airfoil wheel with inlet cone
    Radial, // radial-blade utility wheel
    MixedFlow, // inline mixed-flow wheel in a round duct housing
    DirectDrive, // small DWDI forward-curved blower on a PSC motor
    Propeller, // wall exhaust propeller in a venturi panel, on the motor shaft
};

// AMCA certification of a series' ratings.
enum class Certification { SoundAndAir, AirOnly, None };

// One catalogue size: the nominal wheel size (in) and, for DWDI forward-curved wheels, the
// nominal wheel width (0 = as wide as the wheel is large; "9-7" is a 9 in. wheel 7 in. wide).
struct WheelSize {
    int nominal = 0;
    int width = 0;
};

// A model built in every size of a series: class II construction or another variant named by
// a text added to the model name.
struct Variant {
    QString suffix; // added where the series' pattern says "%v"; empty for the base model
    int fanClass = 1; // 1 or 2
    int motorRpm = 0; // direct drive rated from the curve: this variant's motor, 0 = the series'
};

// A motor of a fixed-performance direct-drive model: its speed on the high tap and its taps.
// A belt-driven fixed-performance family lists a model per motor HP instead: its speeds are
// the variable-pitch sheave's settings (full, 90 % and 80 % of the speed at which the wheel
// draws the motor's HP).
struct TapMotor {
    QString code; // letter in the model name
    int highRpm = 0;
    int taps = 1; // 1 single speed, 3 a PSC motor with three speed taps or three sheave settings
    double beltHp = 0; // belt-driven family: the motor, HP
    // The sizes (nominal in.) the motor is offered on, both included; 0 = every size.
    int fromSize = 0;
    int toSize = 0;
    // A PSC motor's tap speeds when they are not the usual ones of its pole count.
    std::array<int, 3> tapRpms {};
};

struct SeriesInfo {
    QString code;
    QString title; // catalogue title, printed in descriptions
    FanType type;
    bool beltDrive;
    bool curveRated; // the demo's curve file holds its models; false = DDModels.dbf
    QList<WheelSize> sizes;
    // "%1" becomes the size ("10", "10-8"), "%2" the size on two digits ("09"), "%s" size and
    // width on two digits each ("1008"), "%m" the motor's letter of a fixed-performance model,
    // "%k" the wheel in millimetres of a metric line ("400"),
    // "%v" the variant's suffix (added at the end when the pattern has no "%v").
    QString modelPattern;
    double priceFactor; // on the bare-fan list price of the type (cabinet, filters, twin)
    double weightFactor; // likewise on the bare-fan weight
    double flowFactor; // series variation of the flow coefficient (0.9 .. 1.1; about 2 for twins)
    double pressureFactor; // and of the pressure coefficient (0.95 .. 1.05)
    Certification certification;
    QString webPage; // page under the HVAC section of the maker's site
    QString notes; // series notes shown on the workbench
    bool showShaft = false; // several shaft sizes per model
    bool showPhase = false; // direct-drive motor phase filter
    bool carbonFilters = false;
    QString include {}; // motor codes offered, each ended by "_"; empty = "STD_"
    QString exclude {};
    bool utilityFamily = false; // restaurant-model options (drain, clean-out door, weather hood)
    bool roofMounted = false;
    bool inline_ = false; // hung in a duct
    QList<Variant> variants { Variant {} };
    // Installation efficiency against the bare wheel family (spun housings, square cabinets):
    // the power coefficient is divided by it.
    double efficiencyFactor = 1.0;
    int motorRpm = 0; // direct drive rated from the curve: the motor's top speed
    bool ecMotor = false; // the motor is an EC (or variable-speed) motor
    bool ulListed = false; // UL 762 restaurant build
    QList<TapMotor> tapMotors {}; // fixed-performance direct drive: the motors of each size
};

// The speed taps of a fixed-performance direct-drive model.
struct DirectDriveTaps {
    int order = 0; // [Order] of DDModels.dbf: listing order and row of the curve table
    QString model3; // three-phase name pattern, "*" for the voltage letter; empty = single phase
    bool phase1 = false;
    bool phase3 = false; // 208-230/460 V and 575 V
    int tapCount = 1;
    std::array<int, 3> rpm {}; // high, medium, low; 0 = no such tap
    double motorHp = 0;
};

// Points of the one curve that prints the whole test run: one more than a drawn curve holds (20),
// within what the curve file allows (35).
constexpr int kLongCurvePoints = 21;
// The model of that curve.
constexpr const char* kLongCurveModel = "485-18";

struct DemoModel {
    const SeriesInfo* series = nullptr;
    QString model;
    int nominalSize = 0; // in
    QString sizeText; // "10", "10-8"
    int fanClass = 1;
    double wheelDiameter = 0; // in
    double wheelWidth = 0; // in
    double widthFactor = 1; // flow coefficient of a narrow DWDI wheel against a full-width one
    double shaftDiameter = 0; // in, the standard shaft of the model's class
    double heavyShaftDiameter = 0; // in; the optional heavier shaft, 0 when none
    int maxRpm = 0; // class limit (tip speed), or the motor's top speed of a direct drive
    int refRpm = 0; // speed of the catalogue curve
    double minHp = 0;
    double maxHp = 0; // largest motor: shaft rating, or what the fan draws near its top speed
    double unitWeight = 0; // lb
    double shipWeight = 0; // lb, crated
    double outletWidth = 0; // in
    double outletHeight = 0; // in
    int blades = 0; // wheel blades (blade-pass frequency)
    int curvePoints = 14; // catalogue points; 3 for a model whose catalogue page gives three,
                          // kLongCurvePoints for one whose page prints the whole test run
    Currency usPrice;
    Currency canadaPrice;
    QString partNumber;
    QString description;
    // Fixed-performance direct drive only.
    DirectDriveTaps taps;
    QString baseModel; // a three-phase name: the model it is a motor variant of; else empty
};

// The size of the catalogue. The demo's own is a small maker's (739 models with curves); the
// benchmarks also ask for a larger maker's, with more models per series and more series.
// Model names stay within the 15 characters of the component table's MODEL field.
struct CatalogueScale {
    // Each size of a curve-rated series is built in this many models: the series' own variants,
    // then copies of them whose suffix adds the letter J, K, L, N, Q, W, Y or Z for the 2nd to
    // the 9th (1 to 9).
    int modelFactor = 1;
    // Each belt-driven curve-rated series comes this many times: itself, then copies whose code
    // and model names are its own behind "X2", "X3" ... (1 to 9). A copy is a plain series of
    // the tree group its flags give, listed after every series of the demo's own.
    int seriesFactor = 1;

    bool operator==(const CatalogueScale&) const = default;
};

// The scale that DemoSeries(), DemoModels() and everything made from them answer for: the
// demo's own unless a ScopedCatalogueScale says otherwise.
CatalogueScale CurrentCatalogueScale();

// Makes the catalogue of another scale current while it lives, so that every writer of a demo
// folder or price database of that size takes the same models; the scale before comes back
// after. Catalogues stay made once asked for, so their rows and pointers stay valid. Throws
// std::invalid_argument for a factor outside 1 to 9.
class ScopedCatalogueScale {
public:
    explicit ScopedCatalogueScale(const CatalogueScale& scale);
    ~ScopedCatalogueScale();
    ScopedCatalogueScale(const ScopedCatalogueScale&) = delete;
    ScopedCatalogueScale& operator=(const ScopedCatalogueScale&) = delete;

private:
    CatalogueScale mBefore;
};

// The longest model name the catalogue's tables take.
inline constexpr int kLongestModelName = 15;

// Every series of the demo, in catalogue order.
const QList<SeriesInfo>& DemoSeries();
const SeriesInfo* FindSeries(const QString& code);

// Every model sold: the curve-rated models series by series, sizes ascending, then the
// fixed-performance direct-drive models with their three-phase names. One [Blowers] row each.
const QList<DemoModel>& DemoModels();
// The models of the curve file only.
QList<DemoModel> CurveRatedModels();
// The rows of DDModels.dbf: the fixed-performance models under their single-phase names.
QList<DemoModel> DirectDriveModels();
// A model by name; null when none.
const DemoModel* FindModel(const QString& model);

// Standard motor sizes, HP, ascending.
const QList<double>& StandardMotorHps();
// The smallest standard motor of at least hp (the largest one when none is).
double MotorHpCovering(double hp);
// The largest standard motor of at most hp (the smallest one when none is).
double MotorHpWithin(double hp);
// Largest motor a blower shaft of this diameter (in) takes.
double ShaftMaxHp(double shaftDiameter);
// The next standard blower shaft above this one (the same at the top of the list).
double NextShaftSize(double shaftDiameter);
// Shaft diameter text as whole inches and sixteenths joined by "-" ("1-3/16", "3/4", "1").
QString ShaftFractionText(double inches);
// Decimal text of a number without trailing zeros, at most `decimals` decimals ("24.5", "1").
QString DecimalText(double value, int decimals = 4);
// Tip speed limit of a wheel family and class, ft/min (0 for the direct-drive family).
double TipSpeedLimit(FanType type, int fanClass);

// Canadian list price: the US price times 1.33, rounded to $5.
Currency CanadianPrice(Currency usPrice);
// A list price rounded to $10 (to $5 below $100).
Currency ListPrice(double dollars);

} // namespace demodata
