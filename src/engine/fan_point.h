#pragma once
// The rating record of a curve-rated (belt-drive) fan. The selection, curve, cart and submittal
// windows fill the inputs and call RateBeltDriveFan (belt_drive_rating.h), which changes the
// record in place. Units inside the record are CFM, in. wg, BHP and rpm; only Temperature and
// Altitude arrive in display units (deg F and ft, or deg C and m when SI units are shown).
// Values kept in single precision are float here, so that every figure rounds to the same digits
// as in stored projects and printed ratings.

#include "platform/currency.h"

#include <QString>
#include <cstdint>

struct FanPoint {
    QString Series; // in: series code of the model
    QString Model; // in: model name
    float CFM = 0; // in: airflow of the duty, CFM
    float RPM = 0; // out: fan speed, rpm
    float SP = 0; // in: static pressure of the duty, in. wg; 0 is rated (and kept) as 0.01
    float BHP = 0; // out: brake horsepower at the actual air density
    float StaticEfficiency = 0; // out: a fraction, not percent
    float SpeedRatioSq = 0; // out: (speed at the duty's SP / speed at the density-corrected SP)^2;
                            //      1 at standard air
    bool NonStandardAir = false; // out: the air density differs from 0.075 lb/ft3
    float DensityFactor = 0; // out: 0.075 / air density; 1 at standard air
    float RefRPM = 0; // in, or filled by LoadModelCurve: reference speed of the curve, rpm
    bool Valid = false; // out: the duty lies within the model's limits
    float MaxHP = 0; // in, or from the curve file; replaced by [Blowers] and Shafts.DBF
    float MaxRPM = 0; // in, or from the curve file (text 1)
    float MinHP = 0; // out: the rating sets it to 0
    float MinRPM = 0; // out: from COMPON.DBF; 0 = no minimum
    float MaxCFM = 0; // in, or filled by LoadModelCurve: 0 = no limit
    float Temperature = 0; // in: deg F (deg C with SI units)
    float Altitude = 0; // in: ft (m with SI units)
    bool LoadModel = false; // in: find and read the model's record in MODELS.DTA first
    Currency ModelValue6; // filled by LoadModelCurve: wheel diameter, in
    Currency ModelValue1; // filled by LoadModelCurve: outlet side 1, in
    Currency ModelValue2; // filled by LoadModelCurve: outlet side 2, in
    bool ScanShape = false; // in: classify the shape of the model's curve
    int32_t CurveShape = 0; // out when ScanShape: 0 the curve never rises, 1 left of the knee,
                            //      2 right of it, 3 right of it and below the dip on its left
};
