#pragma once
// The small fan curve of the blower selection's "Performance" tab without its chart: the
// catalogue curve of the selected model scaled by the fan laws to the operating speed (and by
// the density ratio), the system curve through the searched duty, the pressure axis's maximum and
// divisions, and where the operating point's marker goes once the chart has been laid out.

#include "engine/model_curve.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <array>

// The chart holds every point a catalogue curve may have (35), as the interactive curve does.
inline constexpr int kSmallCurvePoints = kMaxCurvePoints;

struct SmallCurveInputs {
    QString model;
    float refRpm = 0; // of the catalogue curve
    int pointCount = 0;
    ModelCurveTable curve {}; // as gModel.Curve: [1] CFM at refRpm, [2] in. wg, [3] BHP
    float selRpm = 0; // the result's fan speed
    float selCfm = 0; // the searched duty, CFM and in. wg
    float selSp = 0;
    double densityRatio = 1; // the ranking's speed ratio squared (1 in standard air)
    // The plenum outlet loss rewrites the curve (SolveXqjEquation, which reads gModel.PointCount,
    // gSelCfm and gPlenumOutletLoss: inputs with this set come from those globals).
    bool applyOutletLoss = false;
    double speedFactor = 1; // wall-proximity factor on the speed
    bool metric = false;
};

// The inputs as the globals hold them for a model: the ModelCurve globals, gSelRpm, gSelCfm,
// gSelSp, gMetricUnits, the outlet loss of an "XQJ" model when the wizard applies one, and the
// speed factor of the model's corrected plenum size (1 when uncorrected).
SmallCurveInputs SmallCurveInputsFromGlobals(const QString& model, double densityRatio);

struct SmallCurve {
    QList<QPointF> fanCurve; // set 1: airflow position, pressure
    QList<QPointF> systemCurve; // set 2
    double axisMaximum = 0; // pressure axis: above the fan curve and the operating point
    int divisions = 5;
    QString airflowTitle; // "l/s" or "CFM / 100"
    // The operating point in the units of the axes: l/s and Pa, or hundreds of CFM and in. wg.
    QPointF operatingPoint;
};

// Throws std::runtime_error with the reason when the curve cannot be drawn: more than 35 points,
// a reference speed of 0, a speed factor of 0, or a failure of the outlet-loss rewrite.
SmallCurve ComputeSmallCurve(const SmallCurveInputs& inputs);

// Where the marker of a point (u, y) goes, in drawing coordinates, from the chart's plot extents
// (elements 1..8: x max, x min, y max, y min, plot width, height, left, bottom). The axes start at
// 0, so the place is measured from the plot's left and bottom edges.
QPointF SmallCurveMarker(const std::array<double, 9>& extents, double u, double y);
