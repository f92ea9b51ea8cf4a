#pragma once
// Rating of a curve-rated (belt-drive) fan at a duty: the speed the fan must run, the brake
// horsepower it then draws, its static efficiency and whether the duty lies within the model's
// limits. The catalogue curve at the reference speed (ModelCurve) is moved to the duty by the
// fan laws (CFM ~ rpm, SP ~ rpm^2, BHP ~ rpm^3), with a correction for air density and, for
// plenum models ("XQJ-"), the outlet-loss and wall-proximity corrections of the plenum-fan wizard
// at any air density: the pressure plus the outlet loss is rated, then RPM and BHP are multiplied
// by the size's factors (a factor of -1, a size too big for the plenum, leaves the point invalid).
//
// Catalogue tables read: COMPON.DBF (minimum rpm) and Shafts.DBF (largest shaft's maximum HP)
// of gDbfDb, [Blowers] ([Maximum HP]) of gPriceDb; model names are bound values.

#include "engine/fan_point.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>

// Rates the record in place (see FanPoint for what goes in and out). With LoadModel the model's
// record is read first; a model that is not in MODELS.DTA (or whose record is not usable) is not
// rated on whatever curve was loaded before: the point is not valid, RPM and BHP stay 0.
// Traps nothing: a missing table or a failing query throws platform::DbError, the arithmetic
// errors of curve_math.h pass on.
void RateBeltDriveFan(FanPoint& point);

// Sets DensityFactor (0.075 lb/ft3 / density) and NonStandardAir from Temperature and Altitude
// (display units; converted to deg F and ft when gMetricUnits). Barometric pressure from the
// altitude by the standard-atmosphere polynomial, density by the ideal-gas law, all in single
// precision; exactly 0.075 lb/ft3 (70 deg F at sea level) is standard air.
void ApplyAirDensity(FanPoint& point);

// The fan laws on the loaded curve for point.CFM and point.SP: RPM, BHP, StaticEfficiency and,
// with ScanShape, CurveShape. No crossing of system and fan curve leaves the record as it was.
// Any error is shown in a message box (OK, application title) and ends the routine with the
// fields set so far. A BHP of exactly 0 gives a static efficiency of 0.
void RateOnCurve(FanPoint& point);

// The shape of the loaded static-pressure curve from zero flow to its last point, read every
// 50 CFM to 0.001 in. wg: 0 it never rises, 1 it rises and does not fall again, 2 it rises and
// then falls, 3 it then falls below the low point before its first rise. Throws as
// InterpolateCurve does.
int32_t ScanCurveShape();

// While one of these lives, the rating takes COMPON's MinRPM, [Blowers]' [Maximum HP] and the
// largest Shafts MaxHp of each model from maps read once from the three tables, instead of
// seeking every model in them: for a search that rates the whole catalogue in one handler,
// during which nothing changes the tables. The answers are the ones the seeks give.
class RatingTablesSnapshot {
public:
    RatingTablesSnapshot();
    ~RatingTablesSnapshot();
    RatingTablesSnapshot(const RatingTablesSnapshot&) = delete;
    RatingTablesSnapshot& operator=(const RatingTablesSnapshot&) = delete;

    struct Tables;

private:
    Tables* mPrevious = nullptr;
};
