#pragma once
// A plenum fan (series "XQJ") discharges through an outlet duct whose loss grows with the square
// of the airflow: gPlenumOutletLoss in. wg at the design airflow gSelCfm. For drawing, the
// catalogue curve is rewritten into the curve of the pressure left after that loss, so that the
// drawn curve meets the duty's system curve at the operating point.

#include "engine/model_curve.h"

#include <QList>
#include <QString>
#include <array>

// Every point a catalogue curve may have.
inline constexpr int kMaxPlenumCurvePoints = kMaxCurvePoints;

// A working copy of a catalogue curve: [column][point], column 1 CFM, 2 static pressure (in. wg),
// 3 BHP; points 1..gModel.PointCount; column 0 and point 0 unused.
using PlenumCurveTable = std::array<std::array<double, kMaxPlenumCurvePoints + 1>, 4>;

// Rewrites points 1..gModel.PointCount of the curve in place: point 1 stays, each further point
// moves along the system parabola through it (raised by its own outlet loss) to where the fan
// pressure minus the outlet loss meets it, the last point moves out to zero pressure
// (0.00001 in. wg), and every point's BHP is read from the catalogue BHP curve at its new airflow.
// A search position where the catalogue pressure is at or below zero lies past the crossing (the
// parabola is above the fan curve there), so the search stops there as at any position past it.
// Shows "Could not solve the XQJ Equation." when a point's search passes 50000 CFM twice and
// goes on with the next point. Every search is bounded; the last point's move to zero pressure
// stops after 20000 steps of 0.1 % with the point left at the airflow the rewrite gave it.
// Throws, in words naming what failed (curve_math.h), for more than 35 points, a zero design
// airflow ("The duty airflow is 0: enter an airflow above 0.") or a zero catalogue airflow past
// point 1; the curve is then unchanged.
void SolveXqjEquation(PlenumCurveTable& curve);

// The same rewrite without a box: returns the points (2..n) whose search passed 50000 CFM twice,
// in order, empty when every point was solved. Throws as SolveXqjEquation does.
QList<int> RewriteForOutletLoss(PlenumCurveTable& curve);

// Why the curve loaded in ModelCurve cannot be drawn rewritten for the outlet loss: the words of
// the rewrite's failure, or the points it cannot solve; empty when it can. Shows no box and leaves
// ModelCurve as it is.
QString OutletLossCurveFailure();
