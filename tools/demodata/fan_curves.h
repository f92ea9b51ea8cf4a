#pragma once
// Catalogue fan curves from dimensionless characteristics. Each wheel family has a table of
// flow, pressure and power coefficients over the fraction x of free-delivery flow (0, 0.1, ...
// 1.0); a model's curve is that table at the model's wheel diameter and speed by the fan laws:
//   CFM = phi * N * D^3, SP = psi * N^2 * D^2 * 1.2471e-7, BHP = lambda * N^3 * D^5 * 1.9621e-11
// with D in feet, N in RPM, standard air (0.075 lb/ft3). Static efficiency is then
// phi * psi / lambda = CFM * SP / (6356 * BHP).

#include "demodata/demo_catalogue.h"

#include <QList>

namespace demodata {

struct Coefficients {
    double phi = 0; // flow
    double psi = 0; // static pressure
    double lambda = 0; // power
};

struct RatedPoint {
    double cfm = 0;
    double sp = 0; // in. wg
    double bhp = 0;
};

// The coefficients of a wheel family at x (0 .. 1), interpolated with a shape-preserving
// (monotone piecewise) cubic so that no overshoot puts a bump into a curve. The series factors
// scale phi and psi; lambda follows both so that the efficiency stays the family's.
Coefficients CoefficientsAt(FanType type, double x, double flowFactor = 1, double pressureFactor = 1);
// The coefficients of one model at x: its series' factors, the flow of a narrow DWDI wheel
// (phi by (W/D)^0.85, lambda alike), the installation efficiency of its series (lambda divided
// by it) and one point of efficiency less for an airfoil wheel of class II.
Coefficients ModelCoefficientsAt(const DemoModel& model, double x);
// Peak static efficiency of a wheel family (the maximum of phi * psi / lambda).
double PeakEfficiency(FanType type);

// The fractions of free delivery at which catalogue points are taken: shut-off first, free
// delivery last, denser towards free delivery where the curve falls fast (14 points).
const QList<double>& CatalogueFractions();

// One point at wheel diameter (in) and speed (RPM).
RatedPoint RateAt(const Coefficients& c, double wheelDiameter, double rpm);

// A model's point at x (0 .. 1) and speed (RPM), unrounded.
RatedPoint ModelPointAt(const DemoModel& model, double x, double rpm);

// The catalogue curve of a model at its reference speed, rounded as the catalogue file holds it
// (CFM to 1, SP and BHP to 0.001): 14 points, or shut-off, half and free delivery for a model
// of three points.
QList<RatedPoint> CatalogueCurve(const DemoModel& model);

// Power the wheel of a model draws at the highest point of its curve, at the given speed.
double PeakBhp(const DemoModel& model, double rpm);

} // namespace demodata
