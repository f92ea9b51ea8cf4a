#pragma once
// The read-out row of the interactive fan curve without its window: where the cursor lies on the
// chart in the axes' units, the rating of the loaded model curve there with its sound, the texts
// of the row and the status against the model's and its components' limits.
//
// The rating works on the curve and the sound record already in memory (no file is read) so
// that the row can follow the mouse. Keep a RatingTablesSnapshot alive while the window is open:
// the rating's table look-ups then come from memory too.
//
// With SI units the chart's axes are in l/s and Pa: the cursor is converted to CFM and in. wg for
// the rating, and the row shows l/s, Pa, watts and m/s.

#include <QString>
#include <array>
#include <cstdint>

inline constexpr double kLitresPerSecondPerCfm = 0.4719474439326437;
inline constexpr double kPascalPerInchWg = 249.08;
inline constexpr double kWattsPerHp = 1 / 0.00134102;
inline constexpr double kMetresPerSecondPerFpm = 0.00508;

// Where the cursor lies: the chart control's size and the cursor in pixels from its top left,
// the plot extents as FanChart::plotExtent gives them (1 x-axis maximum, 3 y-axis maximum, 5 and
// 6 plot width and height, 7 and 8 plot left and bottom in drawing coordinates, y upwards) and
// the airflow axis scale (100 for hundreds of CFM, 1 in SI).
struct CursorPlace {
    double cfm = -1; // axis units x scale; -1 outside the plot area
    double sp = -1; // axis units; -1 outside
    int32_t markerX = 0; // the cursor in drawing coordinates, rounded
    int32_t markerY = 0;
    bool inside() const { return cfm != -1 && sp != -1; }
};
CursorPlace PlaceCursor(
    const std::array<double, 9>& extents, double width, double height, double x, double y, double scale);

// Background of the HP and RPM values.
enum class ReadoutShade { Normal, OverLimit, CheckLimit };

struct ReadoutLimits {
    float maxRpm = 0; // model text 1
    float maxHp = 0; // model text 2
    double componentMaxHp = 0; // strongest component row's BearingHP; 0 = none
    double componentMinHp = 0; // weakest
    bool manufacturerMode = false;
};

struct ReadoutStatus {
    QString text; // as shown: "OK" or the problem
    bool problem = false;
    ReadoutShade hp = ReadoutShade::Normal;
    ReadoutShade rpm = ReadoutShade::Normal;
    bool componentFlag = false; // bring up the copy of the component grid
};
ReadoutStatus EvaluateReadoutStatus(float bhp, float rpm, const ReadoutLimits& limits);

// Field texts.
QString FormatLoudness(float sones); // "#" from 19.90001, "##.0" below, "n/a" for 0
QString FormatSoundPower(int lwa); // "#", "n/a" for 0
// Outlet velocity (ft/min) at the airflow through an outlet of width x height inches; 0 when the
// outlet is unknown.
int32_t OutletVelocity(double cfm, double outletWidth, double outletHeight);

// What the rating needs besides the cursor.
struct ReadoutContext {
    QString series;
    QString model;
    float refRpm = 0; // of the loaded curve
    ReadoutLimits limits;
    float temperature = 70; // display units, as the blower selection shows them
    float altitude = 0;
    double outletWidth = 0; // in
    double outletHeight = 0;
    bool soundAvailable = false; // the model's sound record is loaded
    bool metric = false; // the cursor comes in l/s and Pa
};

struct ReadoutRow {
    bool rated = false; // false: the cursor was not on a positive airflow and pressure
    float bhp = 0;
    float rpm = 0;
    float staticEfficiency = 0;
    QString cfm, sp, hp, rpmText, ov, se, lwa, sones;
    bool efficiencyGood = false; // 0.2 or more
    ReadoutStatus status;
};

// Rates the loaded model curve at the cursor (axes' units) and works out the row. gSelRpm,
// gSelCfm, gSelSp, gSelBhp, gSelStaticEfficiency and the sound record's bands are as before
// afterwards, also when the rating throws (errors of the rating pass on); gSound.LwA and
// gSound.Sones hold the last sound calculation.
ReadoutRow RateAtCursor(double cursorCfm, double cursorSp, const ReadoutContext& context);
