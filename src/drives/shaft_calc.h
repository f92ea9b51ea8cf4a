#pragma once
// Shaft size, critical speed and bearing life of a belt-driven fan, for the ten standard shaft
// sizes side by side; the tuning panel's settings; and the blower pulley proposal by motor
// horsepower band and fan speed. Units: inches, pounds, pound-inches, psi, rpm, hours.
//
// The run works on the texts of the shaft window's boxes and answers with the texts and colours
// the boxes take, so that a test feeds it a table of cases and the window only copies them.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Bearing arrangements of the window's list: none selected = one wheel between two bearings.
enum class Arrangement { Single, TwoBearingTwin, ThreeBearingTwin };

// The colour verdicts of the result boxes. None: the run left the box's colour alone.
enum class Verdict { None, White, Red, Yellow, Green };

// One of the ten standard sizes: nominal text, diameter (in), weight per inch (lb/in), area
// moment of inertia (in^4).
struct ShaftSize {
    const char* nominal;
    double d;
    double w;
    double I;
};
const std::array<ShaftSize, 10>& ShaftSizes();

// Bearing load ratings (lb) of the maker's bearings and of the other set, by size.
const std::array<int, 10>& MakerBearingRatings();
const std::array<int, 10>& OtherBearingRatings();
// The tuning panel's default slider values (lb) of the eight horsepower classes.
const std::array<int, 8>& DefaultSliderPulls();
// Weight factor of each of the nine motor positions around the fan shaft.
double MotorPositionFactor(int position);

// What the run reads from the tuning panel.
struct BearingPanelSettings {
    std::array<QString, 10> ratings; // texts of the rating boxes, read as numbers when used
    bool doubleHpBeltPull = false; // the "HP belt pull x 2" method
    std::array<int, 8> sliders {};
    int motorPosition = 3;
    bool useCenterDistance = false;
    QString centerDistance;
    static BearingPanelSettings defaults();
};

// The inputs: the window's box texts.
struct ShaftInputs {
    QString series;
    Arrangement arrangement = Arrangement::Single;
    QString wheelSize, bhp, rpm, hoursPerDay, l1, l2, l3, wheelWeight, bppd, pw;
    std::array<bool, 10> shown {}; // the sizes the table offers for the wheel
    bool l50 = false;
};

// What the window keeps between runs.
struct ShaftRunState {
    QString rememberedL2, rememberedL3; // texts when the box last got the focus
    std::optional<double> lastBeltPull; // Te of the last run that reached the torque step
    Verdict stressColour = Verdict::None;
};

// Where a run ended before its results.
enum class ShaftStop { None, MissingInput, L2ExceedsL3, NeedCenterDistance, Failure };

struct ShaftRow {
    bool written = false; // life written
    bool critWritten = false, judged = false, yearsWritten = false;
    QString life, years, critSpeed;
    Verdict shaftColour = Verdict::None, lifeColour = Verdict::None, critColour = Verdict::None;
};

struct ShaftOutcome {
    QStringList warnings; // span-change warnings, shown before anything else
    ShaftStop stop = ShaftStop::None;
    int missingInput = -1; // index in the order series, rpm, bhp, wheelsize, l1, l2, L3,
                           // wheelweight, bppd, pw
    QString failure; // what failed, in the window's terms ("The fan RPM is 0: ...")
    bool normalised = false; // the texts below replace the boxes'
    QString l1, l2, l3, bhp, rpm, bppd, hoursPerDay;
    std::array<ShaftRow, 10> rows;
    bool forcesWritten = false;
    QString bearForceA, bearForceB, shaftStress;
    Verdict stressColour = Verdict::None; // the box's colour after the run
    QString finalMessage; // no shaft calculated, or none large enough; empty otherwise
    bool centerDistanceWritten = false;
    QString centerDistance;
    bool panelOutputsWritten = false;
    QString pullFromMotor, multiplier;
};

// The shaft window's Calculate. `state` carries the remembered texts (cleared by the run), the
// last belt pull and the stress box's colour from run to run.
ShaftOutcome CalculateShaft(const ShaftInputs& in, const BearingPanelSettings& panel, ShaftRunState& state);

// The wheel diameter (in) of a wheel size text, 0 for a size the table does not know.
float WheelDiameter(const QString& wheelSize);

// The blower pulley of a horsepower band and fan speed.
struct PulleyProposal {
    enum Kind { NoBand, Values, Lower, Higher } kind = NoBand;
    QString pitchDiameter, weight;
    bool motor3450 = false;
};
// `rpm` is the fan speed as read; it is rounded halves to even first (throws
// std::overflow_error naming the fan RPM outside -32768..32767). A speed below 0 counts as above
// the table.
PulleyProposal ProposeBlowerPulley(double hp, double rpm);

QString PulleyLowerMessage();
QString PulleyHigherMessage();
QString Pulley3450Message();
