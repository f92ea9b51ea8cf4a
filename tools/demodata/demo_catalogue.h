#pragma once
// The demo maker's product line: every series with its fan type, sizes and catalogue flags, and
// every model derived from them (wheel, shaft, speed limits, motor range, weights, outlet and
// list prices). Each writer of the demo folder (curve file, component table, price tables)
// takes its rows from here, so that a model has one name, one shaft and one price everywhere.
//
// Figures follow the usual published rules for centrifugal fans: class I tip speeds, shaft
// ratings, weights proportional to the wheel area and list prices from a fixed part plus a part
// proportional to the wheel area (inch-pound units throughout).

#include "platform/currency.h"

#include <QList>
#include <QString>

namespace demodata {

// Wheel families; each has its own dimensionless curve (fan_curves.h).
enum class FanType {
    ForwardCurved, // DWDI housed, wheel width = diameter
    BackwardInclined, // SWSI flat blade, housed or spun
    Airfoil, // SWSI airfoil, housed
    Plenum, // unhoused airfoil wheel with inlet cone
    DirectDrive, // small DWDI forward-curved blower on a PSC motor
};

// AMCA certification of a series' ratings.
enum class Certification { SoundAndAir, AirOnly, None };

struct SeriesInfo {
    QString code;
    QString title; // catalogue title, printed in descriptions
    FanType type;
    bool beltDrive;
    bool curveRated; // the demo's curve file holds its models
    QList<int> sizes; // nominal sizes, inches
    QString modelPattern; // "%1" becomes the nominal size
    double priceFactor; // on the bare-fan list price of the type (cabinet, filters, twin)
    double weightFactor; // likewise on the bare-fan weight
    double flowFactor; // series variation of the flow coefficient (0.9 .. 1.1)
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
};

struct DemoModel {
    const SeriesInfo* series = nullptr;
    QString model;
    int nominalSize = 0; // in
    double wheelDiameter = 0; // in
    double wheelWidth = 0; // in
    double shaftDiameter = 0; // in (class I shaft)
    double heavyShaftDiameter = 0; // in; the optional heavier shaft, 0 when none
    int maxRpm = 0; // class I limit (tip speed), or the motor speed of a direct drive
    int refRpm = 0; // speed of the catalogue curve
    double minHp = 0;
    double maxHp = 0; // largest motor: shaft rating or what the fan draws at max RPM
    double unitWeight = 0; // lb
    double shipWeight = 0; // lb, crated
    double outletWidth = 0; // in
    double outletHeight = 0; // in
    Currency usPrice;
    Currency canadaPrice;
    QString partNumber;
    QString description;
};

// Every series of the demo, in catalogue order.
const QList<SeriesInfo>& DemoSeries();
const SeriesInfo* FindSeries(const QString& code);

// Every model of every series, series by series in catalogue order, sizes ascending.
const QList<DemoModel>& DemoModels();
// The models of the curve file only.
QList<DemoModel> CurveRatedModels();

// Standard motor sizes, HP, ascending.
const QList<double>& StandardMotorHps();
// The smallest standard motor of at least hp (the largest one when none is).
double MotorHpCovering(double hp);
// Largest motor a blower shaft of this diameter (in) takes.
double ShaftMaxHp(double shaftDiameter);
// Shaft diameter text as whole inches and sixteenths joined by "-" ("1-3/16", "3/4", "1").
QString ShaftFractionText(double inches);
// Decimal text of a number without trailing zeros, at most `decimals` decimals ("24.5", "1").
QString DecimalText(double value, int decimals = 4);

// Canadian list price: the US price times 1.33, rounded to $5.
Currency CanadianPrice(Currency usPrice);
// A list price rounded to $10 (to $5 below $100).
Currency ListPrice(double dollars);

} // namespace demodata
