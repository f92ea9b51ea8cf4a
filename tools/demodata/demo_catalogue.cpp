/*
 * Builds the demo catalogue of a fan maker in memory: a list of series is expanded into models by
 * wheel size and by variant or motor, each with name, dimensions, speeds, motor range, weight and
 * prices. Curve-rated and fixed-speed series take separate paths that start from the same base
 * model, and the result is indexed by name. A catalogue is made at the first use of its scale and
 * then kept, because models point into its series list. One mutex guards the scale and the
 * catalogues made.
 */
#include "demodata/demo_catalogue.h"

#include "demodata/fan_curves.h"

#include <QHash>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace demodata {
namespace {

using FT = FanType;
using Cert = Certification;

// A width of 0 stands for the full-width wheel: ModelName then repeats the nominal size for the
// width digits, and BaseModel derives the wheel width from the diameter instead of from a width in
// the name.
QList<WheelSize> Sizes(std::initializer_list<int> nominals)
{
    QList<WheelSize> sizes;
    for (int n : nominals)
        sizes.append({ n, 0 });
    return sizes;
}

// Forward-curved DWDI sizes from `from` to `to` in., the narrow wheels included (9-7, 10-8 ...).
QList<WheelSize> DwdiSizes(int from, int to, bool narrow = true)
{
    // Ascending by size, the narrow wheel ahead of the full one; models come out in this order.
    // DwdiSizes(9, 22, false) gives 9, 10, 12, 15, 18, 20 and 22, while DwdiSizes(12, 18) gives
    // 12-9, 12, 15-11, 15, 18-13 and 18.
    static const QList<WheelSize> all { { 7, 0 }, { 9, 7 }, { 9, 0 }, { 10, 8 }, { 10, 0 }, { 12, 9 },
        { 12, 0 }, { 15, 11 }, { 15, 0 }, { 18, 13 }, { 18, 0 }, { 20, 15 }, { 20, 0 }, { 22, 0 }, { 25, 0 },
        { 27, 0 }, { 30, 0 }, { 33, 0 }, { 36, 0 } };
    QList<WheelSize> sizes;
    for (const WheelSize& s : all) {
        if (s.nominal >= from && s.nominal <= to && (narrow || s.width == 0))
            sizes.append(s);
    }
    return sizes;
}

// The backward-inclined and airfoil sizes (nominal in.) from `from` to `to`.
QList<WheelSize> SwsiSizes(int from, int to)
{
    // Both ends are included and need not be sizes of the list themselves: SwsiSizes(10, 18) gives
    // 10, 12, 13, 15, 16 and 18.
    QList<WheelSize> sizes;
    for (int n : { 10, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 40, 44, 49 }) {
        if (n >= from && n <= to)
            sizes.append({ n, 0 });
    }
    return sizes;
}

// Two models per size: the plain one and the class II one, which turns faster and gets a larger
// shaft, more weight and a higher price. "E-12" and "E-12-II" are such a pair.
const QList<Variant> kClasses { Variant {}, Variant { QStringLiteral("-II"), 2 } };

// Catalogue order. Sizes are nominal wheel sizes in inches.
QList<SeriesInfo> MakeSeries()
{
    QList<SeriesInfo> s;
    // The series is taken by value, so the list keeps its own copy and x is free for the next one.
    auto add = [&s](SeriesInfo info) { s.append(std::move(info)); };
    // One variable serves all series. Each "x = { ... }" replaces the whole object, which also
    // resets the flags, variants and motors set for the series before. So these are set after the
    // assignment and before add(x); a flag set after add would not reach the list.
    SeriesInfo x;

    // ---- forward-curved inline, roof and supply units ----
    x = { "785", "Belt Drive FC Inline Duct Blower", FT::ForwardCurved, true, true, DwdiSizes(9, 22, false),
        "785-%1", 1.25, 1.5, 1.00, 1.00, Cert::SoundAndAir,
        "Duct_Ventilation/785_Series_Forward_Curved_Inline_Duct_Blowers",
        "Galvanized cabinet; motor and drive mounted inside the cabinet on an adjustable base." };
    x.inline_ = true;
    add(x);
    x = { "785INS", "Belt Drive FC Inline Duct Blower, Insulated", FT::ForwardCurved, true, true,
        DwdiSizes(9, 22, false), "785INS-%1", 1.4, 1.7, 1.00, 1.00, Cert::SoundAndAir,
        "Duct_Ventilation/785_Series_Forward_Curved_Inline_Duct_Blowers",
        "785 cabinet lined with 1 in. acoustic insulation." };
    x.inline_ = true;
    add(x);
    x = { "KXJ", "Belt Drive FC Ventilating Set", FT::ForwardCurved, true, true, DwdiSizes(9, 22, false),
        "KXJ-%1", 1.2, 1.4, 1.01, 0.99, Cert::SoundAndAir,
        "Duct_Ventilation/785_Series_Forward_Curved_Inline_Duct_Blowers",
        "Cabinet set for horizontal or vertical mounting; slide-out blower." };
    x.inline_ = true;
    add(x);
    x = { "KXJINS", "Belt Drive FC Ventilating Set, Insulated", FT::ForwardCurved, true, true,
        DwdiSizes(9, 22, false), "KXJINS-%1", 1.35, 1.6, 1.01, 0.99, Cert::SoundAndAir,
        "Duct_Ventilation/785_Series_Forward_Curved_Inline_Duct_Blowers",
        "KXJ cabinet lined with 1 in. acoustic insulation." };
    x.inline_ = true;
    add(x);
    x = { "785-2", "Twin Belt Drive FC Duct Blower, Insulated", FT::ForwardCurved, true, true,
        Sizes({ 10, 12, 15, 18, 20 }), "785-2-%1", 2.3, 2.6, 1.94, 1.00, Cert::SoundAndAir,
        "Duct_Ventilation/785_2_Series_Twin_Duct_Blowers",
        "Two wheels on one shaft; 1 in. acoustic insulation." };
    x.inline_ = true;
    add(x);
    x = { "5785", "Insulated Belt Drive FC Duct Blower", FT::ForwardCurved, true, true,
        Sizes({ 10, 12, 15, 18, 20 }), "5785-%1", 1.45, 1.8, 0.96, 1.02, Cert::SoundAndAir,
        "Duct_Ventilation/5785_Series_Forward_Curved_Inline_Duct_Blowers",
        "1 in. acoustic insulation; hinged access doors on both sides." };
    x.inline_ = true;
    add(x);
    x = { "5785-2", "Twin Insulated Belt Drive FC Duct Blower", FT::ForwardCurved, true, true,
        Sizes({ 10, 12, 15, 18, 20 }), "5785-2-%1", 2.5, 2.9, 1.92, 1.02, Cert::SoundAndAir,
        "Duct_Ventilation/5785_Series_Forward_Curved_Inline_Duct_Blowers",
        "Two wheels on one shaft; 1 in. acoustic insulation." };
    x.inline_ = true;
    add(x);
    x = { "5785VIB", "Insulated FC Duct Blower on Vibration Isolators", FT::ForwardCurved, true, true,
        Sizes({ 10, 12, 15, 18, 20 }), "5785-%1VIB", 1.6, 1.9, 0.96, 1.02, Cert::SoundAndAir,
        "Duct_Ventilation/5785_VIB_Series_Forward_Curved_Inline_Duct_Blowers",
        "Blower and motor on a spring-isolated internal base." };
    x.inline_ = true;
    add(x);
    x = { "485", "Belt Drive FC Roof Exhauster", FT::ForwardCurved, true, true,
        Sizes({ 10, 12, 15, 18, 20, 22, 25 }), "485-%1", 1.35, 1.6, 1.02, 0.98, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/485_Series_Forward_Curved_Roof_Exhauster",
        "Roof curb and backdraft damper are ordered separately." };
    x.roofMounted = true;
    add(x);
    x = { "285", "Filtered Fresh Air Supply Unit", FT::ForwardCurved, true, true,
        Sizes({ 10, 12, 15, 18, 20, 22, 25 }), "285-%1", 1.9, 2.2, 0.95, 1.00, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/285_Filtered_Fresh_Air_Supply_Units",
        "2 in. pleated filters included; intake hood with bird screen." };
    x.carbonFilters = true;
    x.roofMounted = true;
    add(x);
    x = { "KXG", "Side Intake Filtered Fresh Air Supply", FT::ForwardCurved, true, true,
        Sizes({ 10, 12, 15, 18 }), "RBF-KXG%1", 2.1, 2.4, 0.94, 1.03, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/KXG_Side_Intake_Filtered_Fresh_Air_Supply",
        "Side intake with 2 in. filters; for indoor or outdoor installation." };
    x.carbonFilters = true;
    x.exclude = "XP_";
    add(x);
    x = { "RKE", "Filtered Fresh Air Supply, End Intake", FT::ForwardCurved, true, true,
        Sizes({ 10, 12, 15, 18, 20 }), "RKE-%1", 1.9, 2.2, 0.97, 1.01, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/RKE_Filtered_Fresh_Air_Supply_Units",
        "Slide-in filter rack; intake hood with bird screen." };
    x.carbonFilters = true;
    x.roofMounted = true;
    add(x);
    x = { "RKR", "Filtered Fresh Air Supply, Side Intake", FT::ForwardCurved, true, true,
        Sizes({ 10, 12, 15, 18, 20 }), "RKR-%1", 2.0, 2.3, 0.96, 1.02, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/Side_Intake_Filtered_Fresh_Air_Supply_Units",
        "Side intake filter section; intake hood with bird screen." };
    x.carbonFilters = true;
    x.roofMounted = true;
    add(x);

    // ---- utility sets ----
    x = { "885", "Belt Drive FC Utility Blower", FT::ForwardCurved, true, true,
        Sizes({ 9, 10, 12, 15, 18, 20, 22, 25, 27, 30 }), "8%2%v", 1.10, 1.2, 1.03, 0.97, Cert::AirOnly,
        "Roof_Mounted_Ventilation/885_Series_FC_Exhauster_Belt_Drive_Utility_Blowers",
        "Rotatable housing; specify discharge position and rotation." };
    // The pattern "8%2%v" pads the size to two digits, which keeps the names at three digits: size
    // 9 gives "809", size 12 "812", and class II of size 9 "809-II".
    x.variants = kClasses;
    add(x);
    const QString gkPage = "Roof_Mounted_Ventilation/GK_Series_Belt_Drive_Utility_Blowers";
    const QString gkRmPage = "Roof_Mounted_Ventilation/GK_RM_Series_Belt_Drive_Utility_Blowers";
    // The utility blowers mark class II with an "H" right behind the size, since the patterns of
    // the family go on after it: "GK-15H", "GK-15HRM", "GK-15HAW", "GK-15HRMAW".
    const QList<Variant> gkClasses { Variant {}, Variant { QStringLiteral("H"), 2 } };
    x = { "GK", "Belt Drive BI Utility Blower", FT::BackwardInclined, true, true, SwsiSizes(10, 49),
        "GK-%1%v", 1.0, 1.0, 1.00, 1.00, Cert::AirOnly, gkPage,
        "Non-overloading backward inclined wheel; restaurant model available." };
    x.showShaft = true;
    x.utilityFamily = true;
    x.include = "STD_XP_";
    x.variants = gkClasses;
    add(x);
    // The four GK series share sizes and classes, so the letters at the end of the pattern are
    // what keeps their model names apart. MakeModels rejects a name that occurs twice.
    x = { "GKRM", "Belt Drive BI Utility Blower, Restaurant Model", FT::BackwardInclined, true, true,
        SwsiSizes(10, 49), "GK-%1%vRM", 1.12, 1.05, 1.00, 1.00, Cert::AirOnly, gkRmPage,
        "UL 762 listed for grease-laden air; drain, clean-out door and weather hood included." };
    x.showShaft = true;
    x.utilityFamily = true;
    x.ulListed = true;
    x.variants = gkClasses;
    add(x);
    x = { "GKAW", "Belt Drive BI Utility Blower, All-Weather", FT::BackwardInclined, true, true,
        SwsiSizes(10, 49), "GK-%1%vAW", 1.08, 1.06, 1.00, 1.00, Cert::AirOnly, gkPage,
        "Motor and drive under an all-weather hood; TEFC motor required." };
    x.showShaft = true;
    x.utilityFamily = true;
    x.variants = gkClasses;
    add(x);
    x = { "GKRMAW", "BI Utility Blower, Restaurant Model, All-Weather", FT::BackwardInclined, true, true,
        SwsiSizes(10, 49), "GK-%1%vRMAW", 1.2, 1.1, 1.00, 1.00, Cert::AirOnly, gkRmPage,
        "UL 762 listed; motor and drive under an all-weather hood." };
    x.showShaft = true;
    x.utilityFamily = true;
    x.ulListed = true;
    x.variants = gkClasses;
    add(x);
    x = { "385", "FC Exhauster, Belt Drive Utility Blower", FT::ForwardCurved, true, true,
        Sizes({ 9, 10, 12, 15, 18, 20, 22 }), "385-%1", 1.05, 1.1, 1.00, 0.99, Cert::None,
        "Duct_Ventilation/385_Series_FC_Exhauster_Belt_Drive_Utility_Blowers", "" };
    add(x);
    x = { "RBI", "Belt Drive Radial Blade Industrial Blower", FT::Radial, true, true,
        Sizes({ 10, 12, 14, 16, 19, 22, 25, 29, 33, 37 }), "RBI-%1", 1.0, 1.0, 1.00, 1.00, Cert::AirOnly,
        "Utility_Pressure_and_Radial_Blowers/RBI_Series_Radial_Blade_Blowers",
        "Open radial wheel for material handling; arrangement 1, 9 or 10." };
    x.showShaft = true;
    add(x);

    // ---- housed centrifugal blowers ----
    x = { "GKDI", "BI DWDI Blower", FT::BackwardInclined, true, true, SwsiSizes(15, 44), "GKDI-%1%v", 1.3,
        1.2, 1.05, 0.98, Cert::AirOnly,
        "Equipment_Blowers/585_C_Series_Economy_DWDI_Framed_Heavy_Duty_Blower",
        "Double width double inlet wheel in an angle frame." };
    x.showShaft = true;
    x.variants = kClasses;
    add(x);
    x = { "585BI", "Backward Inclined SWSI Blower", FT::BackwardInclined, true, true, SwsiSizes(12, 49),
        "585-%1BI%v", 1.0, 1.0, 0.98, 1.01, Cert::SoundAndAir,
        "Equipment_Blowers/585_BI_Backward_Inclined_Blower",
        "Arrangement 1, 9 or 10; eight discharge positions." };
    x.showShaft = true;
    x.variants = kClasses;
    add(x);
    x = { "585AF", "Airfoil SWSI Blower", FT::Airfoil, true, true, SwsiSizes(12, 49), "585-%1AF%v", 1.0, 1.0,
        1.00, 1.00, Cert::SoundAndAir, "Equipment_Blowers/585_BI_Backward_Inclined_Blower",
        "Hollow airfoil blades; arrangement 1, 9 or 10." };
    x.showShaft = true;
    x.variants = kClasses;
    add(x);
    x = { "685", "FC DWDI Blower with Frame", FT::ForwardCurved, true, true, DwdiSizes(9, 36), "685-%1%v",
        1.15, 1.25, 1.02, 1.00, Cert::None, "Equipment_Blowers/685_Series_DWDI_Blowers_with_Frame", "" };
    x.variants = kClasses;
    add(x);
    x = { "585", "Heavy Duty FC DWDI Framed Blower", FT::ForwardCurved, true, true, DwdiSizes(12, 36),
        "585-%1%v", 1.35, 1.5, 1.00, 1.02, Cert::None,
        "Equipment_Blowers/585_Series_DWDI_Framed_Heavy_Duty_Blower", "Class II construction available." };
    x.variants = kClasses;
    add(x);
    // Three more series start their names with "585-": the plain 585 line and the BI and AF
    // wheels. Size 12 gives "585-12", "585-12C", "585-12BI" and "585-12AF", so the closing letter
    // must stay in the pattern.
    x = { "585C", "Economy FC DWDI Framed Blower", FT::ForwardCurved, true, true, DwdiSizes(12, 30),
        "585-%1C", 1.05, 1.15, 0.98, 0.99, Cert::None,
        "Equipment_Blowers/585_C_Series_Economy_DWDI_Framed_Heavy_Duty_Blower",
        "Angle frame; bearings on the drive side only." };
    add(x);

    // ---- plenum fans ----
    x = { "XQJ-BI", "SWSI Plenum Fan, Flat Blade", FT::Plenum, true, true, SwsiSizes(12, 36), "XQJ-%1BI%v",
        0.9, 1.0, 0.95, 1.00, Cert::None, "Duct_Ventilation/XQJ_Series_Flat_Blade_Plenum_Fans",
        "Arrangement 3 or 4; inlet cone and inlet guard standard." };
    x.showShaft = true;
    x.efficiencyFactor = 0.96;
    x.variants = kClasses;
    add(x);
    x = { "XQJ-AF", "Airfoil SWSI Plenum Fan", FT::Plenum, true, true, SwsiSizes(10, 36), "XQJ-%1%v", 1.0,
        1.0, 1.00, 1.00, Cert::None, "Duct_Ventilation/XQJ_AF_Series_Air_Foil_Blade_Plenum_Fans",
        "Ratings include the inlet cone; outlet and wall effects are applied by the plenum wizard." };
    x.showShaft = true;
    x.variants = kClasses;
    add(x);
    x = { "XQJDP", "Direct Drive EC Plenum Fan", FT::Plenum, false, true, SwsiSizes(12, 27), "XQJDP-%1%v",
        1.6, 1.3, 1.00, 1.00, Cert::None, "Duct_Ventilation/XQJ_AF_Series_Air_Foil_Blade_Plenum_Fans",
        "EC motor with 0-10 V speed control; wheel on the motor shaft." };
    x.ecMotor = true;
    x.motorRpm = 1800;
    x.variants = { Variant {}, Variant { QStringLiteral("-HS"), 1, 3600 } };
    add(x);
    x = { "XQJDC", "Direct Drive EC Plenum Fan, Compact Base", FT::Plenum, false, true, SwsiSizes(12, 22),
        "XQJDC-%1", 1.5, 1.15, 0.98, 1.01, Cert::None,
        "Duct_Ventilation/XQJ_AF_Series_Air_Foil_Blade_Plenum_Fans",
        "Short base for air handlers with little room; EC motor with 0-10 V speed control." };
    x.ecMotor = true;
    x.motorRpm = 1800;
    add(x);
    x = { "XQJDL", "Direct Drive EC Plenum Fan, Low Speed", FT::Plenum, false, true, SwsiSizes(18, 30),
        "XQJDL-%1", 1.55, 1.35, 1.02, 0.99, Cert::None,
        "Duct_Ventilation/XQJ_AF_Series_Air_Foil_Blade_Plenum_Fans",
        "Large wheel on a slow EC motor for quiet air handlers; 0-10 V speed control." };
    x.ecMotor = true;
    x.motorRpm = 1140;
    add(x);
    // Metric plenum line: the model names carry the wheel in millimetres.
    x = { "KTZ", "Belt Drive Metric Plenum Fan", FT::Plenum, true, true,
        Sizes({ 16, 18, 20, 22, 25, 28, 31, 35, 39, 44, 49 }), "KTZ-B%k%v", 1.05, 1.05, 1.03, 0.98,
        Cert::None, "Duct_Ventilation/KTZ_Series_Metric_Plenum_Fans",
        "Wheel sizes to the metric series; arrangement 4 on an isolated base." };
    x.showShaft = true;
    add(x);
    // "%k" puts the wheel in millimetres into the name: nominal size 16 becomes "KTZD400", size 22
    // "KTZD560".
    x = { "KTZ-D", "Direct Drive EC Metric Plenum Fan", FT::Plenum, false, true,
        Sizes({ 16, 18, 20, 22, 25, 28 }), "KTZD%k", 1.6, 1.25, 1.03, 0.98, Cert::None,
        "Duct_Ventilation/KTZ_Series_Metric_Plenum_Fans", "EC motor with 0-10 V speed control." };
    x.ecMotor = true;
    x.motorRpm = 1800;
    add(x);

    // ---- spun aluminium and inline, belt drive ----
    x = { "GXBP", "Spun Aluminum Belt Drive Downblast Exhauster", FT::BackwardInclined, true, true,
        SwsiSizes(10, 30), "GXBP-%1", 0.9, 0.9, 0.98, 0.97, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_GXBP_Belt_Drive_Downblast", "" };
    x.roofMounted = true;
    x.efficiencyFactor = 0.85;
    add(x);
    x = { "GXC", "Spun Aluminum Belt Drive Upblast Restaurant Exhauster", FT::BackwardInclined, true, true,
        SwsiSizes(10, 30), "GXC-%1", 1.0, 1.0, 0.97, 0.98, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_GXC_Belt_Drive_Upblast",
        "UL 762 listed for grease-laden air." };
    x.roofMounted = true;
    x.ulListed = true;
    x.efficiencyFactor = 0.85;
    add(x);
    x = { "RG", "Spun Aluminum Belt Drive Downblast Exhauster, Heavy Duty", FT::BackwardInclined, true, true,
        SwsiSizes(12, 36), "RG-%1", 1.05, 1.1, 0.99, 0.98, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_RG_Belt_Drive_Downblast",
        "Heavy gauge spun aluminum; motor out of the airstream." };
    x.roofMounted = true;
    x.efficiencyFactor = 0.85;
    add(x);
    x = { "RGRM", "Spun Aluminum Belt Drive Upblast Restaurant Exhauster, Heavy Duty", FT::BackwardInclined,
        true, true, SwsiSizes(12, 36), "RGRM-%1", 1.15, 1.2, 0.98, 0.98, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_RGRM_Belt_Drive_Upblast",
        "UL 762 listed; grease drain and hinged base." };
    x.roofMounted = true;
    x.ulListed = true;
    x.efficiencyFactor = 0.85;
    add(x);
    // The VJN spun aluminium line: belt drive up- and downblast, and direct drive on a
    // variable-speed (V) or EC motor. The largest belt-drive sizes and the V2N105 EC models are
    // sold only where their product line is switched on.
    x = { "VJNUB", "Spun Aluminum Belt Drive Upblast Exhauster", FT::BackwardInclined, true, true,
        Sizes({ 12, 15, 18, 20, 24, 30, 36 }), "VJN%10-UB", 1.0, 1.0, 0.99, 0.99, Cert::AirOnly,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_VJN_Belt_Drive_Upblast",
        "UL 762 listed for grease-laden air; wind band and grease drain." };
    x.roofMounted = true;
    x.ulListed = true;
    x.efficiencyFactor = 0.85;
    add(x);
    // In "VJN%10-DB" the 0 after "%1" is a plain digit of the name: size 12 gives "VJN120-DB". The
    // EC series use "%20" in the same way to pad small sizes, so size 9 gives "VJN090-UDEC".
    x = { "VJNDB", "Spun Aluminum Belt Drive Downblast Exhauster", FT::BackwardInclined, true, true,
        Sizes({ 12, 15, 18, 20, 24, 30, 36 }), "VJN%10-DB", 0.95, 0.95, 0.99, 0.99, Cert::AirOnly,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_VJN_Belt_Drive_Downblast",
        "Motor out of the airstream; backdraft damper ordered separately." };
    x.roofMounted = true;
    x.efficiencyFactor = 0.85;
    add(x);
    // This pattern has no placeholder for the size, so the series can hold one size. A second one
    // would produce the same name again, and MakeModels would throw.
    x = { "VJNUDV", "Spun Aluminum Direct Drive Upblast Exhauster, Variable Speed", FT::BackwardInclined,
        false, true, Sizes({ 9 }), "VJN090-UD008V", 1.2, 1.2, 0.98, 0.98, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_VJN_Direct_Drive_Upblast",
        "Variable-speed motor with speed control; UL 705 listed." };
    x.roofMounted = true;
    x.ecMotor = true;
    x.efficiencyFactor = 0.85;
    x.motorRpm = 1725;
    add(x);
    x = { "VJNDDV", "Spun Aluminum Direct Drive Downblast Exhauster, Variable Speed", FT::BackwardInclined,
        false, true, Sizes({ 9 }), "VJN090-DD008V", 1.15, 1.15, 0.98, 0.98, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_VJN_Direct_Drive_Downblast",
        "Variable-speed motor with speed control." };
    x.roofMounted = true;
    x.ecMotor = true;
    x.efficiencyFactor = 0.85;
    x.motorRpm = 1725;
    add(x);
    x = { "VJNUDEC", "Spun Aluminum Direct Drive Upblast Exhauster, EC Motor", FT::BackwardInclined, false,
        true, Sizes({ 9, 10, 12, 14, 16 }), "VJN%20-UDEC", 1.35, 1.25, 0.98, 0.98, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_VJN_Direct_Drive_Upblast",
        "EC motor with 0-10 V speed control; UL 762 listed." };
    x.roofMounted = true;
    x.ulListed = true;
    x.ecMotor = true;
    x.efficiencyFactor = 0.85;
    x.motorRpm = 1725;
    add(x);
    x = { "VJNDDEC", "Spun Aluminum Direct Drive Downblast Exhauster, EC Motor", FT::BackwardInclined, false,
        true, Sizes({ 9, 10, 12, 14, 16 }), "VJN%20-DDEC", 1.3, 1.2, 0.98, 0.98, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_VJN_Direct_Drive_Downblast",
        "EC motor with 0-10 V speed control." };
    x.roofMounted = true;
    x.ecMotor = true;
    x.efficiencyFactor = 0.85;
    x.motorRpm = 1725;
    add(x);
    x = { "V2NUD-EC", "EC Roof Exhauster Direct Drive Upblast", FT::BackwardInclined, false, true,
        Sizes({ 10 }), "V2N105-UD033EC", 1.4, 1.3, 0.99, 0.99, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_VJN_Direct_Drive_Upblast",
        "EC motor with 0-10 V speed control; 10-1/2 in. wheel." };
    x.roofMounted = true;
    x.ecMotor = true;
    x.efficiencyFactor = 0.85;
    x.motorRpm = 1800;
    add(x);
    x = { "V2NDD-EC", "EC Roof Exhauster Direct Drive Downblast", FT::BackwardInclined, false, true,
        Sizes({ 10 }), "V2N105-DD033EC", 1.35, 1.25, 0.99, 0.99, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_VJN_Direct_Drive_Downblast",
        "EC motor with 0-10 V speed control; 10-1/2 in. wheel." };
    x.roofMounted = true;
    x.ecMotor = true;
    x.efficiencyFactor = 0.85;
    x.motorRpm = 1800;
    add(x);
    x = { "MPL", "Horizontal Restaurant Exhauster", FT::BackwardInclined, true, true,
        Sizes({ 12, 15, 18, 20, 22, 24, 27, 30 }), "MPL-%1", 1.4, 1.5, 0.98, 1.00, Cert::None,
        "Roof_Mounted_Ventilation/MPL_Series_Horizontal_Restaurant_Exhausters",
        "UL 762 listed; grease drain and clean-out port standard." };
    x.roofMounted = true;
    x.ulListed = true;
    x.efficiencyFactor = 0.9;
    add(x);
    x = { "XRH-B", "Belt Drive Square Inline Blower", FT::BackwardInclined, true, true, SwsiSizes(10, 33),
        "XRH-B%1%v", 1.2, 1.3, 0.92, 1.03, Cert::None,
        "Duct_Ventilation/XRH_B_Belt_Drive_Square_Inline_Blowers",
        "Motor mounted outside the airstream; removable access panel." };
    x.showShaft = true;
    x.inline_ = true;
    x.efficiencyFactor = 0.92;
    x.variants = kClasses;
    add(x);
    x = { "MXB", "Belt Drive Mixed Flow Inline Fan", FT::MixedFlow, true, true,
        Sizes({ 10, 12, 14, 16, 18, 20, 22, 24, 27, 30, 33, 36, 40, 44 }), "MXB-%1%v", 1.0, 1.0, 1.00, 1.00,
        Cert::SoundAndAir, "Duct_Ventilation/MXB_Series_Mixed_Flow_Inline_Fans",
        "Round duct housing; motor out of the airstream." };
    x.inline_ = true;
    x.variants = kClasses;
    add(x);

    // ---- FC DWDI blowers ----
    x = { "E", "Belt Drive FC DWDI Blower", FT::ForwardCurved, true, true, DwdiSizes(7, 36), "E-%1%v", 1.0,
        1.0, 1.00, 1.00, Cert::None, "Equipment_Blowers/E_Series_Double_Inlet_Belt_Drive_Blowers",
        "Motor base and drive ordered as options." };
    x.variants = kClasses;
    add(x);
    x = { "E-2", "Twin Belt Drive FC DWDI Blower", FT::ForwardCurved, true, true,
        Sizes({ 10, 12, 15, 18, 20, 22, 25, 27, 30 }), "E-2-%1%v", 1.9, 2.1, 1.96, 1.00, Cert::None,
        "Equipment_Blowers/E_2_Series_Twin_Double_Inlet_Belt_Drive_Blowers", "" };
    x.variants = kClasses;
    add(x);
    x = { "EF", "Tight Housing Belt Drive FC DWDI Blower", FT::ForwardCurved, true, true, DwdiSizes(9, 25),
        "EF-%1%v", 1.1, 1.05, 1.00, 1.00, Cert::None,
        "Equipment_Blowers/EF_Series_Tight_Housing_DWDI_Blowers", "" };
    x.variants = kClasses;
    add(x);

    // This variable-speed line is rated from the curve, while X985 further down is the same kind
    // of blower with fixed-speed motors. The codes and patterns differ, so "985-9" and
    // "X985-09AF1" can stand side by side.
    x = { "985", "Direct Drive Utility Blower", FT::DirectDrive, false, true, Sizes({ 9, 10, 12 }), "985-%1",
        1.5, 1.6, 1.00, 1.00, Cert::None,
        "Utility_Pressure_and_Radial_Blowers/X985_Series_Direct_Drive_Utility_Blowers",
        "Speed controller included." };
    x.showPhase = true;
    x.motorRpm = 1625;
    add(x);
    x = { "XP", "Spun Aluminum Direct Drive Downblast Exhauster", FT::BackwardInclined, false, true,
        SwsiSizes(10, 18), "XP-%1", 1.2, 1.3, 0.98, 0.97, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_RX_Direct_Drive_Downblast",
        "Speed controller included." };
    x.showPhase = true;
    x.roofMounted = true;
    x.efficiencyFactor = 0.85;
    x.motorRpm = 1725;
    add(x);
    x = { "XC", "Spun Aluminum Direct Drive Upblast Restaurant Exhauster", FT::BackwardInclined, false, true,
        SwsiSizes(10, 18), "XC-%1", 1.3, 1.4, 0.97, 0.98, Cert::None,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_RXUB_Direct_Drive_Upblast",
        "Speed controller included; UL 762 listed." };
    x.showPhase = true;
    x.roofMounted = true;
    x.ulListed = true;
    x.efficiencyFactor = 0.85;
    x.motorRpm = 1725;
    add(x);
    x = { "RV", "Direct Drive EC Radial Blower", FT::Radial, false, true,
        Sizes({ 10, 12, 14, 16, 19, 22, 25 }), "RV%1", 1.5, 1.2, 1.00, 1.00, Cert::None,
        "Utility_Pressure_and_Radial_Blowers/RBI_Series_Radial_Blade_Blowers",
        "EC motor with speed control; high pressure at low airflow." };
    x.ecMotor = true;
    x.motorRpm = 3600;
    add(x);

    // ---- fixed-performance direct drive (speed taps) ----
    const TapMotor psc6 { "L", 1075, 3 };
    // The two three-speed motors are shared by several families below. The letter ends up in the
    // model name, the speed is that of the high tap, and the last number is the count of taps.
    const TapMotor psc4 { "H", 1625, 3 };
    // The family rules count XRH-D among the single-speed families: its motors run at their
    // fixed speed, and the selection lists it from DDModels.dbf.
    x = { "XRH-D", "Direct Drive Square Inline Blower", FT::BackwardInclined, false, false, SwsiSizes(10, 20),
        "XRH-D%1%mF1", 1.4, 1.5, 0.92, 1.03, Cert::SoundAndAir,
        "Duct_Ventilation/XRH_D_BI_Direct_Drive_Square_Inline_Blowers",
        "Speed controller available for single phase motors." };
    x.showPhase = true;
    x.inline_ = true;
    x.efficiencyFactor = 0.92;
    // These are candidates: MakeTapModels tries each motor on each wheel size and leaves out the
    // pairs whose power does not suit.
    x.tapMotors = { { "H", 1725, 1 }, { "L", 1140, 1 } };
    add(x);
    // "%s" writes size and width with two digits each, so the narrow wheel 9-7 gives "EDD0907HF1"
    // and the full one "EDD0909HF1". The "F1" at the end of this and the other fixed-speed
    // patterns is needed: the three-phase name is formed by cutting off those two characters.
    x = { "EDD", "Direct Drive FC DWDI Blower", FT::DirectDrive, false, false,
        { { 6, 0 }, { 7, 0 }, { 8, 6 }, { 9, 7 }, { 9, 0 }, { 10, 8 }, { 10, 0 }, { 11, 10 }, { 12, 9 },
            { 12, 0 } },
        "EDD%s%mF1", 1.0, 1.0, 1.00, 1.00, Cert::None,
        "Equipment_Blowers/EDD_Series_Centrifugal_FC_DD_DWDI_Blowers", "PSC motor with three speed taps." };
    x.showPhase = true;
    x.tapMotors = { psc6, psc4 };
    add(x);
    x = { "X985", "Direct Drive Utility Blower, Fixed Speed", FT::DirectDrive, false, false,
        Sizes({ 7, 8, 9, 10, 11, 12 }), "X985-%2%mF1", 1.5, 1.6, 0.60, 1.00, Cert::None,
        "Utility_Pressure_and_Radial_Blowers/X985_Series_Direct_Drive_Utility_Blowers",
        "Single inlet housing; single or three phase motor." };
    x.showPhase = true;
    x.tapMotors = { { "A", 1140, 1 }, { "B", 1725, 1 }, { "C", 3450, 1 } };
    add(x);
    // One motor list for the spun aluminum and centrifugal roof lines. Each letter may occur once,
    // as it is the one part of the name that tells two motors on the same wheel apart.
    const QList<TapMotor> spunMotors { { "A", 860, 1 }, { "K", 950, 1 }, { "B", 1050, 1 }, { "C", 1075, 3 },
        { "D", 1140, 1 }, { "E", 1300, 1 }, { "G", 1550, 1 }, { "L", 1625, 3 }, { "J", 1725, 1 } };
    x = { "RX", "Spun Aluminum Direct Drive Downblast Exhauster, Fixed Speed", FT::BackwardInclined, false,
        false, Sizes({ 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 27, 30 }), "RX%2%mF1", 0.55, 0.5,
        0.98, 0.97, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_RX_Direct_Drive_Downblast",
        "Motor out of the airstream; backdraft damper ordered separately." };
    x.showPhase = true;
    x.roofMounted = true;
    x.efficiencyFactor = 0.8;
    x.tapMotors = spunMotors;
    add(x);
    x = { "RXUB", "Spun Aluminum Direct Drive Upblast Exhauster", FT::BackwardInclined, false, false,
        Sizes({ 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 27, 30 }), "RXUB-%2%mF1", 0.62, 0.58, 0.97,
        0.98, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_RXUB_Direct_Drive_Upblast",
        "Upblast discharge with wind band." };
    x.showPhase = true;
    x.roofMounted = true;
    x.efficiencyFactor = 0.8;
    x.tapMotors = spunMotors;
    add(x);
    x = { "PX", "Direct Drive Centrifugal Roof Exhauster", FT::BackwardInclined, false, false,
        Sizes({ 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 22, 24, 27 }), "PX%2%mF1", 0.5, 0.45, 0.96, 0.96,
        Cert::AirOnly, "Roof_Mounted_Ventilation/Roof_Exhausters_Direct_Drive_PX_Series",
        "Low silhouette; galvanized hood." };
    x.showPhase = true;
    x.roofMounted = true;
    x.efficiencyFactor = 0.78;
    x.tapMotors = spunMotors;
    add(x);
    x = { "XZPB", "Direct Drive Mixed Flow Inline Duct Fan", FT::MixedFlow, false, false,
        Sizes({ 6, 8, 10, 12, 14, 16, 18, 20 }), "XZPB-%2%mF1", 0.45, 0.4, 1.00, 1.00, Cert::SoundAndAir,
        "Duct_Ventilation/XZPB_Series_Inline_Duct_Fans",
        "PSC motor with three speed taps; round duct collars." };
    x.showPhase = true;
    x.inline_ = true;
    x.efficiencyFactor = 0.8;
    x.tapMotors = { psc6, psc4, { "S", 3450, 1 } };
    add(x);
    x = { "VNB", "Direct Drive Inline Duct Fan", FT::MixedFlow, false, false,
        Sizes({ 4, 5, 6, 8, 10, 12, 14, 16, 18 }), "VNB%2%mF1", 0.35, 0.3, 0.95, 0.97, Cert::None,
        "Duct_Ventilation/VNB_Inline_Duct_Fan",
        "Compact round inline fan; PSC motor with three speed taps." };
    x.showPhase = true;
    x.inline_ = true;
    x.efficiencyFactor = 0.75;
    x.tapMotors = { psc6, psc4, { "S", 3450, 1 } };
    add(x);
    x = { "PG", "Belt Drive Centrifugal Roof Exhauster, Fixed Drive", FT::BackwardInclined, false, false,
        SwsiSizes(10, 36), "PG%2%mF1", 0.75, 0.7, 0.97, 0.97, Cert::SoundAndAir,
        "Roof_Mounted_Ventilation/Roof_Exhausters_Belt_Drive_PG_Series",
        "Drive selected at the factory for the motor; variable-pitch sheave." };
    x.showPhase = true;
    x.roofMounted = true;
    x.efficiencyFactor = 0.82;
    // The speed is 0 because the drive sets it: MakeTapModels works it out for each wheel from the
    // motor's horsepower, the fourth value.
    x.tapMotors = { { "A", 0, 3, 0.25 }, { "B", 0, 3, 0.33 }, { "C", 0, 3, 0.5 }, { "D", 0, 3, 0.75 },
        { "E", 0, 3, 1 }, { "G", 0, 3, 1.5 }, { "J", 0, 3, 2 }, { "K", 0, 3, 3 }, { "L", 0, 3, 5 },
        { "N", 0, 3, 7.5 }, { "S", 0, 3, 10 } };
    add(x);
    // The wall exhaust fans: one model per size, its motor chosen by the size (the larger
    // propellers turn slower). Their accessories (guards, shutters, sleeves) are picked on the
    // product tree and named in the model by their code in place of the plain "F".
    const QString wallPages = QStringLiteral("Wall_Mounted_Shutter_Fans/");
    x = { "VDD", "Direct Drive Wall Exhaust Fan, Heavy Duty", FT::Propeller, false, false,
        Sizes({ 12, 16, 18, 20, 24, 30, 36 }), "VDD%2F1", 1.0, 1.0, 1.00, 1.02, Cert::AirOnly,
        wallPages + QStringLiteral("VDD_Direct_Drive_Wall_Fans"),
        "Heavy gauge steel panel with venturi orifice; cast aluminum propeller; totally enclosed motor." };
    x.showPhase = true;
    // The last two values are the first and last wheel size a motor is used on. Since the motor
    // has no letter here, the ranges must not overlap: a size in two of them would give the same
    // name twice, and the catalogue could not be built.
    x.tapMotors = { { "", 1725, 1, 0, 12, 18 }, { "", 1140, 1, 0, 20, 30 }, { "", 860, 1, 0, 36, 36 } };
    add(x);
    x = { "DDQ", "Direct Drive Wall Exhaust Fan, Light Duty", FT::Propeller, false, false,
        Sizes({ 10, 12, 14, 16, 18, 20, 24 }), "DDQ%2F1", 0.7, 0.75, 0.92, 0.95, Cert::None,
        wallPages + QStringLiteral("DDQ_Series_Direct_Drive_Wall_Fans"),
        "Galvanized panel; steel propeller on a PSC motor with three speed taps; single phase only." };
    x.showPhase = true;
    // The three speeds in braces replace the usual taps of a PSC motor. The first must equal the
    // motor's own speed, because the model's rated speed and power are taken from that one.
    x.tapMotors = { { "", 1625, 3, 0, 10, 16, { 1625, 1300, 1075 } },
        { "", 1075, 3, 0, 18, 24, { 1075, 860, 700 } } };
    add(x);
    return s;
}

// Wheel diameters behind the nominal sizes (in): forward-curved DWDI wheels, the
// preferred-number series of backward-inclined and airfoil wheels, radial wheels.
double WheelDiameter(FanType type, int nominal)
{
    static const QMap<int, double> forwardCurved { { 6, 6.3 }, { 7, 7.3 }, { 8, 8.1 }, { 9, 9.5 },
        { 10, 10.6 }, { 11, 11.0 }, { 12, 12.6 }, { 15, 15.0 }, { 18, 18.1 }, { 20, 20.0 }, { 22, 22.4 },
        { 25, 25.0 }, { 27, 27.6 }, { 30, 30.0 }, { 33, 33.0 }, { 36, 36.5 } };
    static const QMap<int, double> backwardInclined { { 8, 8.25 }, { 9, 9.25 }, { 10, 10.5 }, { 11, 11.25 },
        { 12, 12.25 }, { 13, 13.5 }, { 14, 14.25 }, { 15, 15.0 }, { 16, 16.5 }, { 18, 18.25 }, { 20, 20.0 },
        { 22, 22.25 }, { 24, 24.5 }, { 27, 27.0 }, { 30, 30.0 }, { 33, 33.0 }, { 36, 36.5 }, { 40, 40.25 },
        { 44, 44.5 }, { 49, 49.0 } };
    switch (type) {
    case FanType::ForwardCurved:
    case FanType::DirectDrive:
        // A size that is not in the table falls back to its nominal value as the diameter, so a
        // new size works without an entry but loses the small offset, such as 12.6 in. for nominal
        // 12.
        return forwardCurved.value(nominal, nominal);
    case FanType::BackwardInclined:
    case FanType::Airfoil:
        return backwardInclined.value(nominal, nominal);
    case FanType::Radial:
        return nominal + 0.5;
    case FanType::Plenum:
    case FanType::MixedFlow:
    case FanType::Propeller:
        // For these types the nominal size is the diameter itself, so a 24 in. plenum wheel is
        // exactly 24 in., where a backward-inclined 24 measures 24.5 in.
        return nominal;
    }
    return nominal;
}

// Class I shaft diameter (in) by wheel diameter.
double ClassOneShaft(FanType type, double d)
{
    if (type == FanType::DirectDrive)
        return 0.5; // the motor's shaft
    if (type == FanType::ForwardCurved) {
        // The limits lie between the wheel diameters of the forward-curved table: 9.5 in. takes
        // 0.75, 10.6 and 12.6 in. take 1.0, and 15.0 in. takes 1.1875.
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
    // Radial wheels run on the heavier shafts of class II backward-inclined sizes.
    if (type == FanType::Radial)
        return NextShaftSize(ClassOneShaft(FanType::BackwardInclined, d));
    // The remaining types share this ladder. Limits such as 13.5, 16.5, 24.5 and 36.5 are
    // themselves backward-inclined wheel diameters, so "<=" is needed to keep those wheels on the
    // smaller shaft: 16.5 in. takes 1.1875, not 1.4375.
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

// Motor shaft (in) of the NEMA frame that a motor of this HP takes (1800 RPM, T frames).
double MotorShaft(double hp)
{
    // Each limit belongs to the smaller shaft: 5 HP gives 1.125 in., 7.5 HP gives 1.375 in.
    if (hp <= 0.75)
        return 0.625;
    if (hp <= 2)
        return 0.875;
    if (hp <= 5)
        return 1.125;
    if (hp <= 10)
        return 1.375;
    if (hp <= 20)
        return 1.625;
    return 1.875;
}

// Bare fan list price, US $, before the series factor.
double BareFanPrice(FanType type, double d)
{
    // A fixed part plus one that grows with the square of the diameter. A 12.6 in. forward-curved
    // wheel gives 150 + 3.0 * 158.76 = 626.28; with all factors at 1 ListPrice makes that $630.
    switch (type) {
    case FanType::ForwardCurved:
        return 150 + 3.0 * d * d;
    case FanType::BackwardInclined:
        return 900 + 4.6 * d * d;
    case FanType::Airfoil:
        return (900 + 4.6 * d * d) * 1.15;
    case FanType::Plenum:
        return 1200 + 6.0 * d * d; // with base and inlet cone
    case FanType::Radial:
        return 1500 + 6.5 * d * d;
    case FanType::MixedFlow:
        return 1100 + 5.5 * d * d;
    case FanType::DirectDrive:
        return 180 + 55 * d; // with its PSC motor
    case FanType::Propeller:
        return 250 + 1.1 * d * d; // panel, propeller and motor
    }
    return 0;
}

// Bare fan weight, lb, before the series factor.
double BareFanWeight(FanType type, double d)
{
    // Weight grows with the square of the diameter as well: a 20 in. backward-inclined wheel gives
    // 0.60 * 400 = 240 lb. The mixed flow, direct-drive and propeller types add a constant for the
    // parts that do not shrink with the wheel.
    switch (type) {
    case FanType::ForwardCurved:
        return 0.33 * d * d;
    case FanType::BackwardInclined:
        return 0.60 * d * d;
    case FanType::Airfoil:
        return 0.65 * d * d;
    case FanType::Plenum:
        return 0.55 * d * d * 1.2; // with its base
    case FanType::Radial:
        return 0.80 * d * d;
    case FanType::MixedFlow:
        return 0.50 * d * d + 30;
    case FanType::DirectDrive:
        return 2.2 * d + 5; // with the motor
    case FanType::Propeller:
        return 0.1 * d * d + 15; // panel and motor
    }
    return 0;
}

// The forward-curved count grows with the diameter and stops at 64: 12.6 in. gives 48 blades,
// while 20 in. would give 66 and is held to 64. The other types have fixed counts, two of them
// with a step for the large wheels.
int BladesOf(FanType type, double d)
{
    switch (type) {
    case FanType::ForwardCurved:
    case FanType::DirectDrive:
        return std::min(64, static_cast<int>(std::lround(2.4 * d + 18)));
    case FanType::BackwardInclined:
    case FanType::Airfoil:
        return d > 36 ? 12 : 10;
    case FanType::Plenum:
        return 12;
    case FanType::Radial:
        return 8;
    case FanType::MixedFlow:
        return 10;
    case FanType::Propeller:
        return d < 24 ? 4 : 5;
    }
    return 10;
}

// The nearest multiple of step, with halves going away from zero: RoundTo(2418.4, 50) is 2400. The
// step must not be 0.
double RoundTo(double value, double step)
{
    return std::round(value / step) * step;
}

// The model name from the series' pattern.
QString ModelName(const SeriesInfo& series, const WheelSize& size, const QString& sizeText,
    const QString& suffix, const QString& motorCode = QString())
{
    QString name = series.modelPattern;
    // A pattern without a place for the suffix gets one at the end, so that no suffix is lost:
    // "785-%1" with the suffix "J" gives "785-12J". Dropping it silently would let two variants
    // share a name.
    if (!name.contains(QLatin1String("%v")))
        name += QStringLiteral("%v");
    const QString twoDigits = QStringLiteral("%1").arg(size.nominal, 2, 10, QLatin1Char('0'));
    const QString widthDigits
        = QStringLiteral("%1").arg(size.width ? size.width : size.nominal, 2, 10, QLatin1Char('0'));
    // The placeholders are replaced as plain text and not with arg(), which would read the "%10"
    // of "VJN%10-UB" as its marker number ten.
    name.replace(QLatin1String("%1"), sizeText);
    name.replace(QLatin1String("%2"), twoDigits);
    name.replace(QLatin1String("%s"), twoDigits + widthDigits);
    name.replace(QLatin1String("%m"), motorCode);
    // Metric wheel sizes (mm) of the nominal inch sizes a metric line is built in.
    static const QMap<int, int> millimetres { { 16, 400 }, { 18, 450 }, { 20, 500 }, { 22, 560 }, { 25, 630 },
        { 28, 710 }, { 31, 800 }, { 35, 900 }, { 39, 1000 }, { 44, 1120 }, { 49, 1250 } };
    // The table covers the sizes of the metric series; another size would be named with 25 mm to
    // the inch.
    if (name.contains(QLatin1String("%k")))
        name.replace(
            QLatin1String("%k"), QString::number(millimetres.value(size.nominal, size.nominal * 25)));
    // The variant suffix goes in wherever the pattern puts it, which is behind the size for
    // "GK-%1%vRM" and at the end for most belt-driven blowers.
    name.replace(QLatin1String("%v"), suffix);
    return name;
}

// The wheel as the description names it. Forward-curved wheels are given as diameter and width, so
// the full-width size 12 reads "12-12 FC wheel" and the narrow one "12-9 FC wheel"; the
// direct-drive type uses its width rounded to whole inches. The others show the true diameter as a
// fraction, for example "10-1/2 in. BI wheel".
QString WheelText(const DemoModel& m)
{
    const QString d = ShaftFractionText(m.wheelDiameter);
    switch (m.series->type) {
    case FanType::ForwardCurved:
        return QStringLiteral("%1 FC wheel")
            .arg(m.sizeText.contains(QLatin1Char('-')) ? m.sizeText
                                                       : QStringLiteral("%1-%1").arg(m.nominalSize));
    case FanType::DirectDrive:
        return QStringLiteral("%1-%2 FC wheel").arg(m.nominalSize).arg(std::lround(m.wheelWidth));
    case FanType::BackwardInclined:
        return QStringLiteral("%1 in. BI wheel").arg(d);
    case FanType::Airfoil:
        return QStringLiteral("%1 in. airfoil wheel").arg(d);
    case FanType::Plenum:
        return QStringLiteral("%1 in. plenum wheel").arg(d);
    case FanType::Radial:
        return QStringLiteral("%1 in. radial wheel").arg(d);
    case FanType::MixedFlow:
        return QStringLiteral("%1 in. mixed flow wheel").arg(d);
    case FanType::Propeller:
        return QStringLiteral("%1 in. propeller").arg(d);
    }
    return {};
}

// Sets the outlet in inches from the wheel. The wheel width must be known already, because the
// forward-curved types derive the outlet width from it, so BaseModel calls this after its width
// branches. A 12.6 in. full-width wheel gives 13.23 x 15.112, rounded to eighths: 13.25 high and
// 15.125 wide.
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
    case FanType::Radial:
        m.outletWidth = 0.30 * d;
        m.outletHeight = 0.55 * d;
        break;
    case FanType::MixedFlow:
        m.outletWidth = 1.15 * d;
        m.outletHeight = 1.15 * d;
        break;
    case FanType::Propeller:
        // The wall opening the panel fits.
        m.outletWidth = d + 2;
        m.outletHeight = d + 2;
        break;
    }
    m.outletWidth = RoundTo(m.outletWidth, 0.125);
    m.outletHeight = RoundTo(m.outletHeight, 0.125);
}

// The class's speed limit of a wheel, RPM: cut down, never rounded up, so that the tip speed
// stays within the class.
int ClassMaxRpm(FanType type, int fanClass, double d)
{
    return static_cast<int>(std::floor(3.8197 * TipSpeedLimit(type, fanClass) / d));
}

// A direct drive rated from the curve: the motor's speed, the next slower motor when the wheel
// would draw more than the motor line offers (EC 10 HP, other 3 HP), never past the class I tip.
void SetDirectDriveSpeeds(DemoModel& m, int motorRpm)
{
    const SeriesInfo& s = *m.series;
    const double largest = s.ecMotor ? 10 : 3;
    // The direct-drive wheel type is left out of the limit because its tip speed entry is 0, which
    // would bring the fan to a standstill.
    int rpm = std::min(motorRpm,
        m.series->type == FanType::DirectDrive ? motorRpm : ClassMaxRpm(s.type, 1, m.wheelDiameter));
    for (int slower : { 1140, 860 }) {
        if (PeakBhp(m, rpm) <= largest || slower >= rpm)
            break;
        rpm = std::min(rpm, slower);
    }
    m.maxRpm = rpm;
    // The reference speed is 80 % of full speed to the nearest 50 RPM: 1725 gives 1380 and so
    // 1400. It depends on the final speed, so it is set after the change to a slower motor.
    m.refRpm = static_cast<int>(RoundTo(0.8 * rpm, 50));
    m.maxHp = MotorHpCovering(PeakBhp(m, rpm));
    // The motor is part of the fan, so smallest and largest motor are the same.
    m.minHp = m.maxHp;
    // The wheel's hub is listed by its bore in the blower bore series, bushed to the motor shaft.
    m.shaftDiameter = NextShaftSize(MotorShaft(m.maxHp) - 1e-6);
    // The wheel sits on the motor's shaft, so there is no heavier shaft to choose.
    m.heavyShaftDiameter = 0;
}

// A belt drive: the class's speed limit and, as the largest motor, the largest standard motor
// within 85 % of what the wheel draws at that speed (so that the power limit cuts off the top
// of the range too), at least one that covers the catalogue curve, and no more than the
// heaviest shaft takes.
void SetBeltDriveSpeeds(DemoModel& m)
{
    // Both shaft diameters must be set before this call, as the larger of them limits the motor.
    const FanType type = m.series->type;
    const double d = m.wheelDiameter;
    m.maxRpm = ClassMaxRpm(type, m.fanClass, d);
    m.refRpm = static_cast<int>(RoundTo(0.7 * ClassMaxRpm(type, 1, d), 50));
    const double heaviest = std::max(m.shaftDiameter, m.heavyShaftDiameter);
    // For example, a wheel that draws 11.2 HP at its speed limit and 4 HP at the reference speed:
    // 85 % of 11.2 is 9.52, within which 7.5 is the largest motor, and 4 HP needs a 5. The larger,
    // 7.5, is taken, and the shaft rating may reduce it.
    const double hp
        = std::max(MotorHpWithin(0.85 * PeakBhp(m, m.maxRpm)), MotorHpCovering(PeakBhp(m, m.refRpm)));
    m.maxHp = std::min(hp, ShaftMaxHp(heaviest));
    // The smallest motor is the one that covers the draw at half the top speed. Since fan power
    // goes with the cube of the speed, that is about an eighth: 11.2 HP becomes 1.4 and so 1.5 HP.
    // It is held to the largest motor, so the range is never upside down.
    m.minHp = std::min(m.maxHp, MotorHpCovering(std::max(0.25, PeakBhp(m, 0.5 * m.maxRpm))));
}

// Fills in what follows from series, size and class alone; names, speeds, shafts, motors, weight
// and prices are left to the callers. The model keeps the address of the series, so the argument
// must be the element in the catalogue's own list and not a temporary or a copy.
DemoModel BaseModel(const SeriesInfo& series, const WheelSize& size, int fanClass)
{
    DemoModel m;
    m.series = &series;
    m.nominalSize = size.nominal;
    m.sizeText = size.width ? QStringLiteral("%1-%2").arg(size.nominal).arg(size.width)
                            : QString::number(size.nominal);
    m.fanClass = fanClass;
    m.wheelDiameter = WheelDiameter(series.type, size.nominal);
    if (series.type == FanType::DirectDrive) {
        // The family's coefficients are those of a wheel 0.8 times as wide as it is large.
        m.wheelWidth = size.width
            ? RoundTo(m.wheelDiameter * size.width / size.nominal, 0.1)
            : (series.curveRated ? RoundTo(0.8 * m.wheelDiameter, 0.1) : m.wheelDiameter);
        // The factor is 1 at the reference width. The 9-7 wheel is 9.5 in. in diameter and 7.4 in.
        // wide against a reference of 7.6 and gets 0.98; the full-width 9 is 9.5 in. wide and gets
        // about 1.21. The exponent below 1 makes the factor change less than the width does.
        m.widthFactor = std::pow(m.wheelWidth / (0.8 * m.wheelDiameter), 0.85);
    } else if (series.type == FanType::Propeller) {
        // Blade width, and the steeper pitch of the small propellers that run fast: the flow
        // coefficient falls with the size (16 in. at 1725 RPM about 2,500 CFM free delivery,
        // 36 in. at 860 RPM about 10,500).
        m.wheelWidth = RoundTo(0.3 * m.wheelDiameter, 0.125);
        // Size 24 is the reference with a factor of 1; size 12 gets 2^0.4 = 1.32 and size 36 gets
        // 0.85.
        m.widthFactor = std::pow(size.nominal / 24.0, -0.4);
    } else if (series.type == FanType::ForwardCurved) {
        m.wheelWidth
            = size.width ? RoundTo(m.wheelDiameter * size.width / size.nominal, 0.1) : m.wheelDiameter;
        // Here the reference is the full-width wheel, as wide as its diameter. The 9-7 wheel, 7.4
        // in. wide at 9.5 in., has 78 % of the width and a factor of 0.81.
        m.widthFactor = std::pow(m.wheelWidth / m.wheelDiameter, 0.85);
    } else {
        m.wheelWidth
            = series.type == FanType::Radial ? RoundTo(0.3 * m.wheelDiameter, 0.125) : m.wheelDiameter;
    }
    m.blades = BladesOf(series.type, m.wheelDiameter);
    // Depends on the wheel width set in the branches above, so it has to follow them.
    SetOutlet(m, series.type);
    return m;
}

// Needs the model name and the class to be set: the part number is made from the name, and class
// II raises weight and price. priceAdder is a multiplier despite its name, with 1.0 leaving the
// price as it is.
void SetWeightAndPrice(DemoModel& m, double priceAdder = 1.0)
{
    const SeriesInfo& series = *m.series;
    const double classWeight = m.fanClass == 2 ? 1.15 : 1.0;
    const double classPrice = m.fanClass == 2 ? 1.18 : 1.0;
    m.unitWeight
        = std::round(BareFanWeight(series.type, m.wheelDiameter) * series.weightFactor * classWeight);
    // The shipping weight builds on the rounded unit weight: 240 lb gives 264 + 15 = 279 lb.
    m.shipWeight = std::round(m.unitWeight * 1.10 + 15); // crate
    m.usPrice = ListPrice(
        BareFanPrice(series.type, m.wheelDiameter) * series.priceFactor * classPrice * priceAdder);
    // Taken from the rounded US list price and not from the raw figure, so the two printed prices
    // agree with each other.
    m.canadaPrice = CanadianPrice(m.usPrice);
    // "B" and the name without hyphens: "785-12" has the part number "B78512".
    m.partNumber = QStringLiteral("B") + QString(m.model).remove(QLatin1Char('-'));
}

// Makes one model of a curve-rated series. The order matters: the base model comes first, then the
// name, then for a belt drive the shafts, which limit the motor in SetBeltDriveSpeeds, and last
// the price and description, which use the name, the class and the wheel.
DemoModel MakeCurveModel(const SeriesInfo& series, const WheelSize& size, const Variant& variant)
{
    DemoModel m = BaseModel(series, size, variant.fanClass);
    m.model = ModelName(series, size, m.sizeText, variant.suffix);
    const double classOne = ClassOneShaft(series.type, m.wheelDiameter);
    if (series.beltDrive) {
        // Class II takes the next shaft up, and a series that shows its shaft offers one size more
        // as the heavy option. A 20 in. backward-inclined wheel has 1.4375 in. with 1.6875 heavy
        // in class I, and 1.6875 with 1.9375 in class II.
        m.shaftDiameter = variant.fanClass == 2 ? NextShaftSize(classOne) : classOne;
        if (series.showShaft)
            m.heavyShaftDiameter = NextShaftSize(m.shaftDiameter);
        SetBeltDriveSpeeds(m);
    } else {
        // A variant's motor speed goes before the series' one; 0 means that the variant has none
        // of its own.
        SetDirectDriveSpeeds(m, variant.motorRpm ? variant.motorRpm : series.motorRpm);
    }
    // The small economy utility blower is catalogued from three test points only.
    if (m.model == QLatin1String("385-9"))
        m.curvePoints = 3;
    // The roof exhauster's page of the newer catalogue prints the whole test run.
    if (m.model == QLatin1String(kLongCurveModel))
        m.curvePoints = kLongCurvePoints;
    // Motor and its EC electronics are priced with the direct-drive fan.
    SetWeightAndPrice(m, series.beltDrive ? 1.0 : (series.ecMotor ? 1.6 : 1.25));
    const QString classText = m.fanClass == 2 ? QStringLiteral(", class II") : QString();
    m.description = QStringLiteral("%1 %2, %3%4").arg(m.model, series.title, WheelText(m), classText);
    return m;
}

// Fractional motors of the direct-drive lines, HP.
const QList<double>& DirectDriveMotorHps()
{
    // Must stay in ascending order, because MakeTapModels takes the first size that is large
    // enough. Its last entry, 3 HP, agrees with the largest power that function accepts for a
    // motor on the wheel shaft.
    static const QList<double> hps { 0.1, 0.125, 0.167, 0.25, 0.33, 0.5, 0.75, 1, 1.5, 2, 3 };
    return hps;
}

// Tries every motor of the series on one wheel size and returns the pairs that make sense,
// possibly none. The counter behind order runs on across sizes and series and is raised only for a
// model that is kept, so the order numbers have no gaps.
QList<DemoModel> MakeTapModels(const SeriesInfo& series, const WheelSize& size, int* order)
{
    QList<DemoModel> models;
    for (const TapMotor& choice : series.tapMotors) {
        // A copy, because the speed of a belt-driven choice is worked out below for this wheel and
        // must not change the list of the series.
        TapMotor motor = choice;
        // A limit of 0 means that the motor is not tied to a range of sizes on that side.
        if ((motor.fromSize > 0 && size.nominal < motor.fromSize)
            || (motor.toSize > 0 && size.nominal > motor.toSize))
            continue;
        DemoModel m = BaseModel(series, size, 1);
        m.model = ModelName(series, size, m.sizeText, QString(), motor.code);
        if (motor.beltHp > 0) {
            // The speed at which the wheel draws the motor's HP, within the class I limit; a larger
            // motor than the one that reaches the limit is not listed.
            const int limit = ClassMaxRpm(series.type, 1, m.wheelDiameter);
            const double atLimit = PeakBhp(m, limit);
            // The lower bound drops motors with less than a quarter of the power at the speed
            // limit. As the cube root of 0.25 is 0.63, the listed fans run at no less than about
            // 63 % of that limit.
            if (motor.beltHp < 0.25 * atLimit || motor.beltHp > atLimit)
                continue;
            // Power goes with the cube of the speed, so the speed goes with the cube root of the
            // power. With a limit of 1623 RPM and 8 HP drawn there, a 2 HP motor gives 1623 * 0.63
            // = 1022, rounded to 1020 RPM.
            const double rpm = std::min<double>(limit, limit * std::cbrt(motor.beltHp / atLimit));
            motor.highRpm = static_cast<int>(RoundTo(rpm, 5));
        }
        // Top and reference speed are the same, since these fans run at the motor's speed or at a
        // drive set by the factory.
        m.maxRpm = motor.highRpm;
        m.refRpm = motor.highRpm;
        const double bhp = PeakBhp(m, motor.highRpm);
        // A motor so small or so large that the maker does not list the combination.
        // (A small wall propeller draws a few hundredths of a horsepower.)
        const double smallest = series.type == FanType::Propeller ? 0.015 : 0.06;
        // Belt-driven choices pass the 3 HP limit, because their motor has already been matched to
        // the wheel above.
        if (bhp < smallest || (bhp > 3.0 && motor.beltHp == 0))
            continue;
        if (motor.taps == 3 && motor.beltHp == 0 && bhp > 1.0)
            continue; // PSC motors end at 1 HP
        // The 3450 RPM motors are kept to wheels of up to 12 in. The X985 size 12 has a 12.6 in.
        // wheel and drops out here, while a 12 in. mixed flow wheel passes.
        if (motor.highRpm > 3000 && m.wheelDiameter > 12)
            continue;
        // A belt-driven choice brings its own horsepower. For the others the first size that
        // covers the draw is taken, so 0.28 HP gets a 0.33 HP motor; the 3 HP limit above ensures
        // that one is found. The loop's size is a motor rating and hides the wheel size of the
        // same name.
        double hp = motor.beltHp > 0 ? motor.beltHp : DirectDriveMotorHps().last();
        for (double size : DirectDriveMotorHps()) {
            if (motor.beltHp == 0 && size >= bhp - 1e-9) {
                hp = size;
                break;
            }
        }
        // The heavy-duty wall fans' totally enclosed motors start at 1/4 HP.
        if (series.type == FanType::Propeller && motor.taps == 1)
            hp = std::max(hp, 0.25);
        m.maxHp = hp;
        m.minHp = hp;
        m.shaftDiameter = MotorShaft(hp);
        DirectDriveTaps& t = m.taps;
        // Raised only here, after the last test that can drop a motor.
        t.order = ++*order;
        t.motorHp = hp;
        t.tapCount = motor.taps;
        if (motor.beltHp > 0) {
            // The three columns hold the factory speed and two slower settings of the drive at 90
            // and 80 %: 1020 RPM gives 1020, 920 and 815. Single phase is offered up to 3 HP,
            // three phase on all of them.
            t.rpm = { motor.highRpm, static_cast<int>(RoundTo(0.9 * motor.highRpm, 5)),
                static_cast<int>(RoundTo(0.8 * motor.highRpm, 5)) };
            t.phase1 = hp <= 3;
            t.phase3 = true;
        } else if (motor.taps == 3) {
            // PSC taps: the winding's full speed and two reduced speeds.
            const bool sixPole = motor.highRpm < 1300;
            // The first speed of either set equals the speed of the three-tap motors in the series
            // list, 1075 or 1625 RPM. A three-tap motor of another speed needs its own tapRpms, or
            // its taps would not match the rated speed set above.
            t.rpm = sixPole ? std::array<int, 3> { 1075, 950, 825 } : std::array<int, 3> { 1625, 1450, 1300 };
            if (motor.tapRpms[0] > 0)
                t.rpm = motor.tapRpms;
            t.phase1 = true;
        } else {
            // 0 marks a tap that does not exist. From 1/4 HP (1/2 HP for wall fans) up to 1 HP a
            // motor is offered in single and in three phase; above that in three phase only.
            t.rpm = { motor.highRpm, 0, 0 };
            t.phase1 = hp <= 1;
            // Wall fans offer three phase on the larger motors only.
            t.phase3 = hp >= (series.type == FanType::Propeller ? 0.5 : 0.25);
        }
        // The three-phase name: "F3" for "F1", the voltage letter after it.
        if (t.phase3)
            t.model3 = m.model.chopped(2) + QStringLiteral("F3*");
        SetWeightAndPrice(m);
        m.description = QStringLiteral("%1 %2, %3, %4 HP %5 RPM")
                            .arg(m.model, series.title, WheelText(m), DecimalText(hp, 3))
                            .arg(motor.highRpm);
        models.append(m);
    }
    return models;
}

// The three-phase names of a direct-drive model: 208-230/460 V ("M") and 575 V ("P").
QList<DemoModel> PhaseVariants(const DemoModel& base)
{
    // A base without a three-phase pattern yields an empty list. Otherwise "RX12JF3*" gives
    // "RX12JF3M" and "RX12JF3P", at 15 % above the single-phase price and rounded again to list
    // steps: $640 gives 736 and so $740.
    QList<DemoModel> variants;
    if (base.taps.model3.isEmpty())
        return variants;
    for (QChar letter : { QLatin1Char('M'), QLatin1Char('P') }) {
        DemoModel v = base;
        v.model = QString(base.taps.model3).replace(QLatin1Char('*'), letter);
        // The link to the single-phase model also marks this entry as a second name:
        // DirectDriveModels leaves out the models that have one.
        v.baseModel = base.model;
        v.usPrice = ListPrice(base.usPrice.toDouble() * 1.15);
        v.canadaPrice = CanadianPrice(v.usPrice);
        // Copied fields that contain the name have to be made anew, the part number here and the
        // description below. The description must begin with the base model's name, since that
        // many characters are cut from its front.
        v.partNumber = QStringLiteral("B") + QString(v.model).remove(QLatin1Char('-'));
        // Described under its own name: the single-phase model's text names the single-phase model.
        v.description = v.model + base.description.mid(base.model.size())
            + (letter == QLatin1Char('M') ? QStringLiteral(", 208-230/460 V") : QStringLiteral(", 575 V"));
        variants.append(v);
    }
    return variants;
}

// The letters that tell a larger maker's models of one size apart, for 2 to 9 models a size: no
// digit, which would run into the size before it ("24" and "2" read as size 242), and none
// that the demo's names give a meaning.
constexpr char kModelFactorLetters[] = "JKLNQWYZ";

// The series of a larger maker: the demo's, each curve-rated series in more models, each
// belt-driven one in copies under new codes.
QList<SeriesInfo> ScaledSeries(const CatalogueScale& scale)
{
    // The model factor is applied before the series factor, so the copied series carry the
    // additional variants too. With 3 models and 2 series per series, each belt-driven curve-rated
    // series ends up with 6 times its models.
    QList<SeriesInfo> series = MakeSeries();
    if (scale.modelFactor > 1) {
        for (SeriesInfo& s : series) {
            if (!s.curveRated)
                continue;
            // A copy of the original variants is needed because the list grows in the loop. Factor
            // 3 on a series with two classes gives "", "-II", "J", "-IIJ", "K" and "-IIK".
            const QList<Variant> own = s.variants;
            for (int k = 2; k <= scale.modelFactor; ++k) {
                for (Variant v : own) {
                    // k runs from 2 to at most 9 and so picks one of the 8 letters. A higher
                    // factor would read past them, which is why ValidFactor stops at 9.
                    v.suffix += QLatin1Char(kModelFactorLetters[k - 2]);
                    s.variants.append(v);
                }
            }
        }
    }
    // The count is taken before copies are appended, so that only the demo's series are copied and
    // not the copies in turn.
    const qsizetype demoCount = series.size();
    for (int k = 2; k <= scale.seriesFactor; ++k) {
        for (qsizetype i = 0; i < demoCount; ++i) {
            const SeriesInfo& s = series[i];
            if (!s.curveRated || !s.beltDrive)
                continue;
            // Copied before append, which may move the list's elements and leave the reference s
            // dangling.
            SeriesInfo copy = s;
            copy.code = QStringLiteral("X%1%2").arg(k).arg(s.code);
            // The number is filled in first and the pattern last. The other way round, the second
            // arg() would put its value into the "%1" that the pattern itself contains. "785-%1"
            // becomes "X2785-%1" for k = 2.
            copy.modelPattern = QStringLiteral("X%1%2").arg(k).arg(s.modelPattern);
            series.append(copy);
        }
    }
    return series;
}

// One finished catalogue. The models point into series, and modelIndex gives the position in
// models for a name, so neither list may be changed once the models and the index are made.
struct Catalogue {
    QList<SeriesInfo> series;
    QList<DemoModel> models;
    QHash<QString, int> modelIndex;
};

void MakeModels(Catalogue& c)
{
    // as_const keeps the loop from detaching the list: a detach would copy the series to another
    // place, and the models keep addresses of its elements.
    for (const SeriesInfo& series : std::as_const(c.series)) {
        if (!series.curveRated)
            continue;
        for (const WheelSize& size : series.sizes) {
            for (const Variant& variant : series.variants)
                c.models.append(MakeCurveModel(series, size, variant));
        }
    }
    // One counter for all fixed-speed series, so the order numbers follow the order of the series,
    // then the size, then the motor.
    int order = 0;
    for (const SeriesInfo& series : std::as_const(c.series)) {
        if (series.curveRated)
            continue;
        for (const WheelSize& size : series.sizes) {
            for (const DemoModel& m : MakeTapModels(series, size, &order)) {
                // The three-phase names follow their single-phase model directly; they carry its
                // order number, as they are copies of it.
                c.models.append(m);
                c.models.append(PhaseVariants(m));
            }
        }
    }
    // The index is built last, when the positions are final. A name that is too long or already
    // taken stops the making of the catalogue, because later lookups could not tell the two models
    // apart.
    for (int i = 0; i < c.models.size(); ++i) {
        // Every table of the catalogue is keyed by the model's name.
        if (c.models[i].model.size() > kLongestModelName || c.modelIndex.contains(c.models[i].model))
            throw std::logic_error(QStringLiteral("The demo catalogue's model name %1 is taken or too long")
                                       .arg(c.models[i].model)
                                       .toStdString());
        c.modelIndex.insert(c.models[i].model, i);
    }
}

// Guards the current scale and the map of catalogues. It is not recursive, and CurrentCatalogue
// holds it while it builds, so nothing called from MakeModels may use DemoSeries, DemoModels or
// another function that asks for the current catalogue: the thread would wait for itself.
std::mutex gCatalogueMutex;
CatalogueScale gCatalogueScale;

// The upper end is set by the 8 letters that name models 2 to 9 of a size, and it also keeps the
// number in a copied series' code to one digit.
bool ValidFactor(int factor)
{
    return factor >= 1 && factor <= 9;
}

// The catalogue of the current scale, made at its first use. Models point at their series, so
// a catalogue once made is never moved or freed.
const Catalogue& CurrentCatalogue()
{
    static std::map<std::pair<int, int>, std::unique_ptr<Catalogue>> made;
    const std::lock_guard<std::mutex> lock(gCatalogueMutex);
    // The entry is created empty when the scale is new. If the building throws, it stays empty and
    // the next call tries again, since the finished catalogue is moved in as the last step.
    std::unique_ptr<Catalogue>& slot = made[{ gCatalogueScale.modelFactor, gCatalogueScale.seriesFactor }];
    if (!slot) {
        auto c = std::make_unique<Catalogue>();
        c->series = ScaledSeries(gCatalogueScale);
        MakeModels(*c);
        slot = std::move(c);
    }
    // The reference stays usable after the lock is released: the map holds pointers, so a later
    // catalogue does not move this one, and no entry is ever removed.
    return *slot;
}

} // namespace

CatalogueScale CurrentCatalogueScale()
{
    const std::lock_guard<std::mutex> lock(gCatalogueMutex);
    return gCatalogueScale;
}

// Sets the scale for the whole process, not just for the calling thread, until the object is
// destroyed. The check comes first, so a refused scale leaves the current one unchanged. The
// catalogue itself is made later, when it is first asked for.
ScopedCatalogueScale::ScopedCatalogueScale(const CatalogueScale& scale)
{
    if (!ValidFactor(scale.modelFactor) || !ValidFactor(scale.seriesFactor))
        throw std::invalid_argument(
            QStringLiteral("A catalogue scale of %1 models and %2 series per series of "
                           "the demo is outside 1 to 9")
                .arg(scale.modelFactor)
                .arg(scale.seriesFactor)
                .toStdString());
    const std::lock_guard<std::mutex> lock(gCatalogueMutex);
    mBefore = gCatalogueScale;
    gCatalogueScale = scale;
}

// Puts back the scale found at construction. Nested scopes therefore have to end in reverse order,
// or an older one would be overwritten with the wrong scale.
ScopedCatalogueScale::~ScopedCatalogueScale()
{
    const std::lock_guard<std::mutex> lock(gCatalogueMutex);
    gCatalogueScale = mBefore;
}

// The list belongs to the scale in force at the call. A reference kept across a change of scale
// stays valid but goes on showing the former catalogue.
const QList<SeriesInfo>& DemoSeries()
{
    return CurrentCatalogue().series;
}

// Searches by exact code and returns nullptr when there is none. The pointer leads into the
// current catalogue, so the same code under another scale has a different address: compare codes
// and not pointers across scales.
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
    return CurrentCatalogue().models;
}

// Returns copies in catalogue order. Their series pointers still lead into the kept catalogue and
// remain valid.
QList<DemoModel> CurveRatedModels()
{
    QList<DemoModel> rated;
    for (const DemoModel& m : DemoModels()) {
        if (m.series->curveRated)
            rated.append(m);
    }
    return rated;
}

QList<DemoModel> DirectDriveModels()
{
    QList<DemoModel> rows;
    for (const DemoModel& m : DemoModels()) {
        // One entry per fixed-speed fan: the three-phase names have a baseModel and are left out,
        // since the selection table holds them as a pattern in the row of the single-phase model.
        if (!m.series->curveRated && m.baseModel.isEmpty())
            rows.append(m);
    }
    return rows;
}

// Looks the exact name up in the index, so three-phase names such as "RX12JF3M" are found too, but
// not a pattern that ends in "*". An unknown name gives nullptr.
const DemoModel* FindModel(const QString& model)
{
    const Catalogue& c = CurrentCatalogue();
    const auto it = c.modelIndex.constFind(model);
    return it == c.modelIndex.constEnd() ? nullptr : &c.models[*it];
}

// Ascending order is required: MotorHpCovering takes the first size that fits and MotorHpWithin
// the last.
const QList<double>& StandardMotorHps()
{
    static const QList<double> hps { 0.25, 0.33, 0.5, 0.75, 1, 1.5, 2, 3, 5, 7.5, 10, 15, 20, 25, 30, 40, 50,
        60, 75 };
    return hps;
}

// The smallest standard motor that is at least this large: 5.2 HP gives 7.5. The tolerance keeps a
// computed 5.0000000001 on the 5 HP motor. Above 75 HP the result is still 75, which then does not
// cover the demand.
double MotorHpCovering(double hp)
{
    for (double size : StandardMotorHps()) {
        if (size >= hp - 1e-9)
            return size;
    }
    return StandardMotorHps().last();
}

// The largest standard motor that does not exceed the figure: 9.52 HP gives 7.5. Below the
// smallest size the result is 0.25, so there is always a motor.
double MotorHpWithin(double hp)
{
    double within = StandardMotorHps().first();
    for (double size : StandardMotorHps()) {
        if (size <= hp + 1e-9)
            within = size;
    }
    return within;
}

double ShaftMaxHp(double shaft)
{
    // Largest motor per blower shaft, HP, consistent with the usual bearing and shaft ratings.
    static const QList<QPair<double, double>> ratings { { 0.5, 0.75 }, { 0.75, 3 }, { 1.0, 5 },
        { 1.1875, 10 }, { 1.4375, 15 }, { 1.6875, 20 }, { 1.9375, 25 }, { 2.1875, 40 }, { 2.4375, 60 },
        { 2.6875, 75 } };
    double hp = ratings.first().second;
    for (const auto& [diameter, rating] : ratings) {
        // The last rating whose diameter is reached wins, so the table must be ascending. 1.4375
        // in. gives 15 HP, and a shaft between two entries gets the smaller one's rating.
        if (shaft >= diameter - 1e-9)
            hp = rating;
    }
    return hp;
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

// Tip speed limits in feet per minute, which ClassMaxRpm turns into RPM. Any class from 2 up
// counts as class II.
double TipSpeedLimit(FanType type, int fanClass)
{
    const bool two = fanClass >= 2;
    switch (type) {
    case FanType::ForwardCurved:
        return two ? 6400 : 5000;
    case FanType::BackwardInclined:
        return two ? 11000 : 8500;
    case FanType::Airfoil:
        return two ? 11500 : 9000;
    case FanType::Plenum:
        return two ? 12000 : 9500;
    case FanType::Radial:
        return 12000; // light construction; the heavy class is not catalogued
    case FanType::MixedFlow:
        return two ? 11500 : 9000;
    case FanType::DirectDrive:
    case FanType::Propeller:
        // No limit is kept for these two types, whose speed is that of the motor. Callers must not
        // read the 0 as a speed.
        return 0;
    }
    return 5000;
}

QString ShaftFractionText(double inches)
{
    // Splits off the whole inches, rounds the rest to sixteenths and reduces the fraction: 1.4375
    // leaves 7 sixteenths and gives "1-7/16", while 10.5 leaves 8, halved three times to "10-1/2".
    // The small tolerance keeps a value just under a whole inch through rounding error from losing
    // that inch.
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
    // Below one inch the fraction stands alone, "3/4" and not "0-3/4".
    if (whole == 0)
        return fraction;
    return fraction.isEmpty() ? QString::number(whole) : QStringLiteral("%1-%2").arg(whole).arg(fraction);
}

QString DecimalText(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // Zeros are cut only when there is a decimal point, or "10" with no decimals would turn into
    // "1". With 3 decimals 0.5 goes from "0.500" to "0.5", and 2 goes from "2.000" over "2." to
    // "2".
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // A small negative value such as -0.0001 is formatted as "-0.000" and arrives here as "-0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

Currency CanadianPrice(Currency usPrice)
{
    // In millionths of a dollar: US ten-thousandths times 133/100 is exact.
    const int64_t micro = usPrice.raw() * 133;
    const int64_t step = 5'000'000; // $5
    // Adding half a step before the division rounds to the nearest $5, in whole numbers
    // throughout. US $630 is 837,900,000 millionths, or 168 steps, and gives $840. The rounding is
    // meant for prices that are not negative.
    const int64_t steps = (micro + step / 2) / step;
    return Currency::fromRaw(steps * 5 * 10000);
}

Currency ListPrice(double dollars)
{
    // Under $100 prices go to the nearest $5, from there on to the nearest $10: 626.28 gives 630.
    // The rounded figure is a whole number of dollars, so the conversion to an integer loses
    // nothing before it is scaled to ten-thousandths.
    const double step = dollars < 100 ? 5 : 10;
    return Currency::fromRaw(static_cast<int64_t>(RoundTo(dollars, step)) * 10000);
}

} // namespace demodata
