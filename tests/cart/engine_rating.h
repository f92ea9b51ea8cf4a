#pragma once
// A belt-drive fan rated by the engine itself at a duty (air in the units on screen): what the
// workbench must show and keep for the same duty.

#include "engine/belt_drive_rating.h"
#include "engine/fan_point.h"

#include <QString>

inline FanPoint EngineRating(
    const QString& series, const QString& model, float cfm, float sp, float temperature, float altitude)
{
    FanPoint point;
    point.Series = series;
    point.Model = model;
    point.CFM = cfm;
    point.SP = sp;
    point.Temperature = temperature;
    point.Altitude = altitude;
    point.LoadModel = true;
    RateBeltDriveFan(point);
    return point;
}
