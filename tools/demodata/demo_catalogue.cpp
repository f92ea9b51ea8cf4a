#include "demodata/demo_catalogue.h"

#include "demodata/fan_curves.h"

#include <QMap>
#include <algorithm>
#include <cmath>

namespace demodata {
namespace {

using FT = FanType;
using Cert = Certification;

// Catalogue order. Sizes are nominal wheel sizes in inches; the curve-rated series are the
// belt-drive lines whose performance the selection rates from the curve file.
QList<SeriesInfo> MakeSeries()
{
    QList<SeriesInfo> s;
    auto add = [&s](SeriesInfo info) { s.append(std::move(info)); };
    SeriesInfo x;

    x = { "785", "Belt Drive FC Inline Duct Blower", FT::ForwardCurved, true, true, { 9, 10, 12, 15 },
        "785-%1", 1.25, 1.5, 1.00, 1.00, Cert::SoundAndAir,
        "Duct_Ventilation/785_Series_Forward_Curved_Inline_Duct_Blowers",
        "Galvanized cabinet; motor and drive mounted inside the cabinet on an adjustable base." };
    x.inline_ = true;
    add(x);
    x = { "785-2", "Twin Belt Drive FC Duct Blower, Insulated", FT::ForwardCurved, true, false, { 10, 12 },
        "785-2-%1", 2.3, 2.6, 0.97, 1.00, Cert::SoundAndAir,
        "Duct_Ventilation/785_2_Series_Twin_Duct_Blowers",
        "Two wheels on one shaft; 1 in. acoustic insulation." };
    x.inline_ = true;
    add(x);
    x = { "5785", "Insulated Belt Drive FC Duct Blower", FT::ForwardCurved, true, true, { 10, 12, 15, 18 },
        "5785-%1", 1.45, 1.8, 0.96, 1.02, Cert::SoundAndAir,
        "Duct_Ventilation/5785_Series_Forward_Curved_Inline_Duct_Blowers",
        "1 in. acoustic insulation; hinged access doors on both sides." };
    x.inline_ = true;
    add(x);
    x = { "485", "Belt Drive FC Roof Exhauster", FT::ForwardCurved, true, false, { 10, 12, 15 }, "485-%1",
        1.35, 1.6, 1.02, 0.98, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/485_Series_Forward_Curved_Roof_Exhauster",
        "Roof curb and backdraft damper are ordered separately." };
    x.roofMounted = true;
    add(x);
    x = { "285", "Filtered Fresh Air Supply Unit", FT::ForwardCurved, true, false, { 10, 12, 15 }, "285-%1",
        1.9, 2.2, 0.95, 1.00, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/285_Filtered_Fresh_Air_Supply_Units",
        "2 in. pleated filters included; intake hood with bird screen." };
    x.carbonFilters = true;
    x.roofMounted = true;
    add(x);
    x = { "XRH-D", "Direct Drive Square Inline Blower", FT::DirectDrive, false, false, { 8, 10, 12 },
        "XRH-D%1", 1.4, 1.5, 1.00, 1.00, Cert::SoundAndAir,
        "Duct_Ventilation/XRH_D_BI_Direct_Drive_Square_Inline_Blowers",
        "Speed controller available for single phase motors." };
    x.showPhase = true;
    x.inline_ = true;
    add(x);
    x = { "KXG", "Side Intake Filtered Fresh Air Supply", FT::ForwardCurved, true, true, { 10, 12 },
        "RBF-KXG%1", 2.1, 2.4, 0.94, 1.03, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/KXG_Side_Intake_Filtered_Fresh_Air_Supply",
        "Side intake with 2 in. filters; for indoor or outdoor installation." };
    x.carbonFilters = true;
    x.exclude = "XP_";
    add(x);
    x = { "RKE", "Filtered Fresh Air Supply, End Intake", FT::ForwardCurved, true, false, { 10, 12, 15 },
        "RKE-%1", 1.9, 2.2, 0.97, 1.01, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/RKE_Filtered_Fresh_Air_Supply_Units",
        "Slide-in filter rack; intake hood with bird screen." };
    x.carbonFilters = true;
    x.roofMounted = true;
    add(x);
    x = { "RKR", "Filtered Fresh Air Supply, Side Intake", FT::ForwardCurved, true, false, { 10, 12, 15 },
        "RKR-%1", 2.0, 2.3, 0.96, 1.02, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/Side_Intake_Filtered_Fresh_Air_Supply_Units",
        "Side intake filter section; intake hood with bird screen." };
    x.carbonFilters = true;
    x.roofMounted = true;
    add(x);
    x = { "885", "Belt Drive FC Utility Blower", FT::ForwardCurved, true, true, { 9, 10, 12, 15, 18 }, "8%2",
        1.10, 1.2, 1.03, 0.97, Cert::AirOnly,
        "Roof_Mounted_Ventilation/885_Series_FC_Exhauster_Belt_Drive_Utility_Blowers",
        "Rotatable housing; specify discharge position and rotation." };
    add(x);
    x = { "GK", "Belt Drive BI Utility Blower", FT::BackwardInclined, true, true,
        { 12, 15, 18, 20, 24, 27, 30, 33, 36 }, "GK-%1", 1.0, 1.0, 1.00, 1.00, Cert::AirOnly,
        "Roof_Mounted_Ventilation/GK_Series_Belt_Drive_Utility_Blowers",
        "Non-overloading backward inclined wheel; restaurant model available." };
    x.showShaft = true;
    x.utilityFamily = true;
    x.include = "STD_XP_";
    add(x);
    x = { "GKDI", "BI DWDI Blower", FT::BackwardInclined, true, false, { 15, 18, 20, 24 }, "GKDI-%1", 1.3,
        1.2, 1.05, 0.98, Cert::AirOnly,
        "Equipment_Blowers/585_C_Series_Economy_DWDI_Framed_Heavy_Duty_Blower",
        "Double width double inlet wheel in an angle frame." };
    x.showShaft = true;
    add(x);
    x = { "385", "FC Exhauster, Belt Drive Utility Blower", FT::ForwardCurved, true, false, { 9, 10, 12 },
        "385-%1", 1.05, 1.1, 1.00, 0.99, Cert::None,
        "Duct_Ventilation/385_Series_FC_Exhauster_Belt_Drive_Utility_Blowers", "" };
    add(x);
    x = { "985", "Direct Drive Utility Blower", FT::DirectDrive, false, false, { 9, 10, 12 }, "985-%1", 1.5,
        1.6, 1.00, 1.00, Cert::None,
        "Utility_Pressure_and_Radial_Blowers/X985_Series_Direct_Drive_Utility_Blowers", "" };
    x.showPhase = true;
    add(x);
    x = { "685", "FC DWDI Blower with Frame", FT::ForwardCurved, true, false, { 12, 15, 18, 20 }, "685-%1",
        1.15, 1.25, 1.02, 1.00, Cert::None, "Equipment_Blowers/685_Series_DWDI_Blowers_with_Frame", "" };
    add(x);
    x = { "585", "Heavy Duty FC DWDI Framed Blower", FT::ForwardCurved, true, false, { 15, 18, 20, 25 },
        "585-%1", 1.35, 1.5, 1.00, 1.02, Cert::None,
        "Equipment_Blowers/585_Series_DWDI_Framed_Heavy_Duty_Blower", "Class II construction available." };
    add(x);
    x = { "XQJ-BI", "SWSI Plenum Fan, Flat Blade", FT::Plenum, true, false, { 12, 15, 18, 20, 24, 27, 30 },
        "XQJ-%1BI", 0.9, 1.0, 0.95, 1.00, Cert::None, "Duct_Ventilation/XQJ_Series_Flat_Blade_Plenum_Fans",
        "Arrangement 3 or 4; inlet cone and inlet guard standard." };
    x.showShaft = true;
    add(x);
    x = { "XQJ-AF", "Airfoil SWSI Plenum Fan", FT::Plenum, true, true, { 12, 15, 18, 20, 24, 27, 30, 33, 36 },
        "XQJ-%1", 1.0, 1.0, 1.00, 1.00, Cert::None,
        "Duct_Ventilation/XQJ_AF_Series_Air_Foil_Blade_Plenum_Fans",
        "Ratings include the inlet cone; outlet and wall effects are applied by the plenum wizard." };
    x.showShaft = true;
    add(x);
    x = { "GXBP", "Spun Aluminum Belt Drive Downblast Exhauster", FT::BackwardInclined, true, false,
        { 10, 12, 15, 18 }, "GXBP-%1", 0.9, 0.9, 0.98, 0.97, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_GXBP_Belt_Drive_Downblast", "" };
    x.roofMounted = true;
    add(x);
    x = { "GXC", "Spun Aluminum Belt Drive Upblast Restaurant Exhauster", FT::BackwardInclined, true, false,
        { 12, 15, 18, 20 }, "GXC-%1", 1.0, 1.0, 0.97, 0.98, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_GXC_Belt_Drive_Upblast",
        "UL 762 listed for grease-laden air." };
    x.roofMounted = true;
    add(x);
    x = { "XP", "Spun Aluminum Direct Drive Downblast Exhauster", FT::DirectDrive, false, false,
        { 8, 10, 12 }, "XP-%1", 1.2, 1.3, 1.00, 1.00, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_XP_Direct_Drive_Downblast", "" };
    x.showPhase = true;
    x.roofMounted = true;
    add(x);
    x = { "XRH-B", "Belt Drive Square Inline Blower", FT::BackwardInclined, true, true,
        { 12, 15, 18, 20, 24 }, "XRH-B%1", 1.2, 1.3, 0.92, 1.03, Cert::None,
        "Duct_Ventilation/XRH_B_Belt_Drive_Square_Inline_Blowers",
        "Motor mounted outside the airstream; removable access panel." };
    x.showShaft = true;
    x.inline_ = true;
    add(x);
    x = { "XC", "Spun Aluminum Direct Drive Upblast Restaurant Exhauster", FT::DirectDrive, false, false,
        { 8, 10, 12 }, "XC-%1", 1.3, 1.4, 1.00, 1.00, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_XC_Direct_Drive_Upblast", "" };
    x.showPhase = true;
    x.roofMounted = true;
    add(x);
    x = { "E", "Belt Drive FC DWDI Blower", FT::ForwardCurved, true, true, { 9, 10, 12, 15, 18, 20, 25 },
        "E-%1", 1.0, 1.0, 1.00, 1.00, Cert::None,
        "Equipment_Blowers/E_Series_Double_Inlet_Belt_Drive_Blowers",
        "Motor base and drive ordered as options." };
    add(x);
    x = { "E-2", "Twin Belt Drive FC DWDI Blower", FT::ForwardCurved, true, false, { 10, 12, 15 }, "E-2-%1",
        1.9, 2.1, 1.00, 1.00, Cert::None, "Equipment_Blowers/E_2_Series_Twin_Double_Inlet_Belt_Drive_Blowers",
        "" };
    add(x);
    x = { "EDD", "Direct Drive FC DWDI Blower", FT::DirectDrive, false, false, { 7, 9, 10, 12 }, "EDD-%1",
        1.0, 1.0, 1.00, 1.00, Cert::None, "Equipment_Blowers/EDD_Series_Centrifugal_FC_DD_DWDI_Blowers",
        "PSC motor with three speed taps." };
    x.showPhase = true;
    add(x);
    x = { "EF", "Tight Housing Belt Drive FC DWDI Blower", FT::ForwardCurved, true, false, { 9, 10, 12, 15 },
        "EF-%1", 1.1, 1.05, 1.00, 1.00, Cert::None, "Equipment_Blowers/EF_Series_Tight_Housing_DWDI_Blowers",
        "" };
    add(x);
    x = { "MPL", "Horizontal Restaurant Exhauster", FT::BackwardInclined, true, false, { 12, 15, 18 },
        "MPL-%1", 1.4, 1.5, 0.98, 1.00, Cert::None,
        "Roof_Mounted_Ventilation/MPL_Series_Horizontal_Restaurant_Exhausters",
        "UL 762 listed; grease drain and clean-out port standard." };
    x.roofMounted = true;
    add(x);
    return s;
}

// Wheel diameters behind the nominal sizes (in): forward-curved DWDI wheels and the
// preferred-number series of backward-inclined and airfoil wheels.
double WheelDiameter(FanType type, int nominal)
{
    static const QMap<int, double> forwardCurved { { 6, 6.3 }, { 7, 7.3 }, { 8, 8.1 }, { 9, 9.5 },
        { 10, 10.6 }, { 11, 11.0 }, { 12, 12.6 }, { 15, 15.0 }, { 18, 18.1 }, { 20, 20.0 }, { 22, 22.4 },
        { 25, 25.0 }, { 27, 27.6 }, { 30, 30.0 }, { 33, 33.0 }, { 36, 36.5 } };
    static const QMap<int, double> backwardInclined { { 10, 10.5 }, { 12, 12.25 }, { 13, 13.5 }, { 15, 15.0 },
        { 16, 16.5 }, { 18, 18.25 }, { 20, 20.0 }, { 22, 22.25 }, { 24, 24.5 }, { 27, 27.0 }, { 30, 30.0 },
        { 33, 33.0 }, { 36, 36.5 }, { 40, 40.25 }, { 44, 44.5 }, { 49, 49.0 } };
    switch (type) {
    case FanType::ForwardCurved:
    case FanType::DirectDrive:
        return forwardCurved.value(nominal, nominal);
    case FanType::BackwardInclined:
    case FanType::Airfoil:
        return backwardInclined.value(nominal, nominal);
    case FanType::Plenum:
        return nominal;
    }
    return nominal;
}

// Class I shaft diameter (in) by wheel diameter.
double ShaftDiameter(FanType type, double d)
{
    if (type == FanType::DirectDrive)
        return 0.5; // the motor's shaft
    if (type == FanType::ForwardCurved) {
        if (d < 10)
            return 0.75;
        if (d < 13)
            return 1.0;
        if (d < 16)
            return 1.1875;
        if (d < 21)
            return 1.4375;
        if (d < 26)
            return 1.6875;
        if (d < 31)
            return 1.9375;
        return 2.1875;
    }
    if (d < 11)
        return 0.75;
    if (d <= 13.5)
        return 1.0;
    if (d <= 16.5)
        return 1.1875;
    if (d <= 20)
        return 1.4375;
    if (d <= 24.5)
        return 1.6875;
    if (d <= 30)
        return 1.9375;
    if (d <= 36.5)
        return 2.1875;
    if (d <= 40.25)
        return 2.4375;
    return 2.6875;
}

double NextShaftSize(double shaft)
{
    static const QList<double> sizes { 0.75, 1.0, 1.1875, 1.4375, 1.6875, 1.9375, 2.1875, 2.4375, 2.6875 };
    for (double s : sizes) {
        if (s > shaft + 1e-9)
            return s;
    }
    return shaft;
}

// Class I tip speeds, ft/min.
double TipSpeed(FanType type)
{
    switch (type) {
    case FanType::ForwardCurved:
        return 5000;
    case FanType::BackwardInclined:
        return 8500;
    case FanType::Airfoil:
        return 9000;
    case FanType::Plenum:
        return 9500;
    case FanType::DirectDrive:
        return 0;
    }
    return 5000;
}

// Bare fan list price, US $, before the series factor.
double BareFanPrice(FanType type, double d)
{
    switch (type) {
    case FanType::ForwardCurved:
        return 150 + 3.0 * d * d;
    case FanType::BackwardInclined:
        return 900 + 4.6 * d * d;
    case FanType::Airfoil:
        return (900 + 4.6 * d * d) * 1.15;
    case FanType::Plenum:
        return 1200 + 6.0 * d * d; // with base and inlet cone
    case FanType::DirectDrive:
        return 180 + 55 * d; // with its PSC motor
    }
    return 0;
}

// Bare fan weight, lb, before the series factor.
double BareFanWeight(FanType type, double d)
{
    switch (type) {
    case FanType::ForwardCurved:
        return 0.33 * d * d;
    case FanType::BackwardInclined:
        return 0.60 * d * d;
    case FanType::Airfoil:
        return 0.65 * d * d;
    case FanType::Plenum:
        return 0.55 * d * d * 1.2; // with its base
    case FanType::DirectDrive:
        return 2.2 * d + 5; // with the motor
    }
    return 0;
}

double RoundTo(double value, double step)
{
    return std::round(value / step) * step;
}

QString ModelName(const SeriesInfo& series, int nominal)
{
    QString name = series.modelPattern;
    name.replace(QLatin1String("%1"), QString::number(nominal));
    name.replace(QLatin1String("%2"), QStringLiteral("%1").arg(nominal, 2, 10, QLatin1Char('0')));
    return name;
}

QString WheelText(const SeriesInfo& series, int nominal, double d)
{
    switch (series.type) {
    case FanType::ForwardCurved:
        return QStringLiteral("%1-%1 FC wheel").arg(nominal);
    case FanType::DirectDrive:
        return QStringLiteral("%1-%2 FC wheel").arg(nominal).arg(std::lround(0.8 * nominal));
    case FanType::BackwardInclined:
        return QStringLiteral("%1 in. BI wheel").arg(ShaftFractionText(d));
    case FanType::Airfoil:
        return QStringLiteral("%1 in. airfoil wheel").arg(ShaftFractionText(d));
    case FanType::Plenum:
        return QStringLiteral("%1 in. plenum wheel").arg(ShaftFractionText(d));
    }
    return {};
}

void SetOutlet(DemoModel& m, FanType type)
{
    const double d = m.wheelDiameter;
    switch (type) {
    case FanType::ForwardCurved:
    case FanType::DirectDrive:
        m.outletHeight = 1.05 * d;
        m.outletWidth = 1.12 * m.wheelWidth + 1;
        break;
    case FanType::BackwardInclined:
    case FanType::Airfoil:
        m.outletWidth = 0.81 * d;
        m.outletHeight = 0.90 * d;
        break;
    case FanType::Plenum:
        m.outletWidth = 0.62 * d;
        m.outletHeight = 0.62 * d;
        break;
    }
    m.outletWidth = RoundTo(m.outletWidth, 0.125);
    m.outletHeight = RoundTo(m.outletHeight, 0.125);
}

void SetSpeedsAndMotors(DemoModel& m, FanType type)
{
    const double d = m.wheelDiameter;
    if (type == FanType::DirectDrive) {
        // PSC motors: 6-pole high tap for the larger wheels, 4-pole for the small ones.
        m.maxRpm = d >= 9 ? 1075 : 1625;
        m.refRpm = m.maxRpm;
        m.maxHp = std::min(1.0, MotorHpCovering(PeakBhp(type, d, m.maxRpm)));
        m.minHp = m.maxHp;
        return;
    }
    m.maxRpm = static_cast<int>(std::lround(3.8197 * TipSpeed(type) / d));
    m.refRpm = static_cast<int>(RoundTo(0.7 * m.maxRpm, 50));
    m.maxHp = std::min(ShaftMaxHp(m.shaftDiameter), MotorHpCovering(PeakBhp(type, d, m.maxRpm)));
    m.minHp = std::min(m.maxHp, MotorHpCovering(std::max(0.25, PeakBhp(type, d, 0.5 * m.maxRpm))));
}

DemoModel MakeModel(const SeriesInfo& series, int nominal)
{
    DemoModel m;
    m.series = &series;
    m.model = ModelName(series, nominal);
    m.nominalSize = nominal;
    m.wheelDiameter = WheelDiameter(series.type, nominal);
    m.wheelWidth
        = series.type == FanType::DirectDrive ? RoundTo(0.8 * m.wheelDiameter, 0.1) : m.wheelDiameter;
    m.shaftDiameter = ShaftDiameter(series.type, m.wheelDiameter);
    if (series.showShaft)
        m.heavyShaftDiameter = NextShaftSize(m.shaftDiameter);
    SetSpeedsAndMotors(m, series.type);
    m.unitWeight = std::round(BareFanWeight(series.type, m.wheelDiameter) * series.weightFactor);
    m.shipWeight = std::round(m.unitWeight * 1.10 + 15); // crate
    SetOutlet(m, series.type);
    m.usPrice = ListPrice(BareFanPrice(series.type, m.wheelDiameter) * series.priceFactor);
    m.canadaPrice = CanadianPrice(m.usPrice);
    m.partNumber = QStringLiteral("B") + QString(m.model).remove(QLatin1Char('-'));
    m.description
        = QStringLiteral("%1 %2, %3").arg(m.model, series.title, WheelText(series, nominal, m.wheelDiameter));
    return m;
}

} // namespace

const QList<SeriesInfo>& DemoSeries()
{
    static const QList<SeriesInfo> series = MakeSeries();
    return series;
}

const SeriesInfo* FindSeries(const QString& code)
{
    for (const SeriesInfo& s : DemoSeries()) {
        if (s.code == code)
            return &s;
    }
    return nullptr;
}

const QList<DemoModel>& DemoModels()
{
    static const QList<DemoModel> models = [] {
        QList<DemoModel> all;
        for (const SeriesInfo& series : DemoSeries()) {
            for (int size : series.sizes)
                all.append(MakeModel(series, size));
        }
        return all;
    }();
    return models;
}

QList<DemoModel> CurveRatedModels()
{
    QList<DemoModel> rated;
    for (const DemoModel& m : DemoModels()) {
        if (m.series->curveRated)
            rated.append(m);
    }
    return rated;
}

const QList<double>& StandardMotorHps()
{
    static const QList<double> hps { 0.25, 0.33, 0.5, 0.75, 1, 1.5, 2, 3, 5, 7.5, 10, 15, 20, 25, 30, 40, 50,
        60, 75 };
    return hps;
}

double MotorHpCovering(double hp)
{
    for (double size : StandardMotorHps()) {
        if (size >= hp - 1e-9)
            return size;
    }
    return StandardMotorHps().last();
}

double ShaftMaxHp(double shaft)
{
    // Largest motor per blower shaft, HP, consistent with the usual bearing and shaft ratings.
    static const QList<QPair<double, double>> ratings { { 0.5, 0.75 }, { 0.75, 3 }, { 1.0, 5 },
        { 1.1875, 10 }, { 1.4375, 15 }, { 1.6875, 20 }, { 1.9375, 25 }, { 2.1875, 40 }, { 2.4375, 60 },
        { 2.6875, 75 } };
    double hp = ratings.first().second;
    for (const auto& [diameter, rating] : ratings) {
        if (shaft >= diameter - 1e-9)
            hp = rating;
    }
    return hp;
}

QString ShaftFractionText(double inches)
{
    const int whole = static_cast<int>(std::floor(inches + 1e-9));
    int sixteenths = static_cast<int>(std::lround((inches - whole) * 16));
    QString fraction;
    if (sixteenths > 0) {
        int denominator = 16;
        while (sixteenths % 2 == 0) {
            sixteenths /= 2;
            denominator /= 2;
        }
        fraction = QStringLiteral("%1/%2").arg(sixteenths).arg(denominator);
    }
    if (whole == 0)
        return fraction;
    return fraction.isEmpty() ? QString::number(whole) : QStringLiteral("%1-%2").arg(whole).arg(fraction);
}

QString DecimalText(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

Currency CanadianPrice(Currency usPrice)
{
    // In millionths of a dollar: US ten-thousandths times 133/100 is exact.
    const int64_t micro = usPrice.raw() * 133;
    const int64_t step = 5'000'000; // $5
    const int64_t steps = (micro + step / 2) / step;
    return Currency::fromRaw(steps * 5 * 10000);
}

Currency ListPrice(double dollars)
{
    const double step = dollars < 100 ? 5 : 10;
    return Currency::fromRaw(static_cast<int64_t>(RoundTo(dollars, step)) * 10000);
}

} // namespace demodata
