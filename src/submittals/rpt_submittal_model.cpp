// The submittal's model information grid and sound data on page 1. The line holds airflow,
// pressure and power in inch-pound units; SI display converts them here.
#include "submittals/rpt_submittal.h"

#include "engine/engine_globals.h"
#include "engine/fan_point.h"
#include "engine/model_curve.h"
#include "engine/sound.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/duty_text.h"
#include "shell/globals.h"

#include <cmath>

using namespace platform;

namespace {

QString plain(double value)
{
    return vb::CStr(value);
}

// The ducted dBA line: the word after "Ducted inlet " and the level set in bold.
QString ductedRtf(const QString& word, const QString& distance, const QString& unit, double level)
{
    return QStringLiteral("{\\rtf1 Ducted inlet {\\b %1} ducted outlet dBA @%2%3{\\b %4}}")
        .arg(word, distance, unit, vb::Format(level, QStringLiteral("#")));
}

} // namespace

void rptSubmittal::fillShaftDiameter()
{
    const QString shaft = joinedText(QStringLiteral("Shaft Diameter"));
    const double size = vb::Val(shaft);
    // Shafts above 5 can only be millimetres.
    if (size > 5) {
        setText(QStringLiteral("txtShaftDiameter"), shaft + QStringLiteral(" mm"));
        return;
    }
    // An inch size under SI captions is given in centimetres, named, as the selection window
    // gives it, so that no figure of the page stands in a unit it does not name.
    if (gMetricUnits && size > 0) {
        setText(QStringLiteral("txtShaftDiameter"), ShaftCentimetresText(size));
        return;
    }
    setText(QStringLiteral("txtShaftDiameter"), shaft);
}

void rptSubmittal::fillWeightsInSi()
{
    // The line keeps its weights in pounds; SI pages show kilograms, named.
    for (const char* field : { "Field28", "Field29" }) {
        ReportControl* weight = control(QLatin1String(field));
        if (!weight || weight->text.trimmed().isEmpty())
            continue;
        weight->text = plain(KilogramsOf(vb::Val(weight->text))) + QStringLiteral(" kg");
    }
}

void rptSubmittal::setCorrectedSpFlag()
{
    mShowCorrectedSp = gSelModel.contains(QLatin1String("XQJ-"), Qt::CaseInsensitive)
        && gPlenumOutletLoss != 0 && gPlenumApplyOutletLoss;
}

void rptSubmittal::fillPerformanceValues()
{
    // The line keeps CFM, in. wg and BHP; each figure is written in the page's units with the one
    // rounding that the curve's title above gives it, so that a duty typed as 500 Pa reads 500 in
    // both places and a pressure converted from pascals keeps no binary tail ("2.007", not
    // "2.007387").
    const double cfm = lineNumber(QStringLiteral("CFM"));
    const double sp = lineNumber(QStringLiteral("SP"));
    const double bhp = lineNumber(QStringLiteral("BHP"));
    const QString pressure = StaticPressureText(sp, gMetricUnits);
    if (mNoRating && bhp == 0) {
        // The duty is what the user asked for; the power is not known without a rating.
        setText(QStringLiteral("txtCFM"), DutyFigureText(DutyFigure::Airflow, cfm, gMetricUnits));
        setText(QStringLiteral("txtSP"), pressure);
        setText(QStringLiteral("txtHP"), QString());
        return;
    }
    if (!gMetricUnits) {
        // Whole CFM, as the cart grid gives it: a duty chosen in l/s keeps no binary tail.
        setText(QStringLiteral("txtCFM"), DutyFigureText(DutyFigure::Airflow, cfm, false));
        setText(QStringLiteral("txtHP"), plain(bhp));
        setText(QStringLiteral("txtSP"),
            mShowCorrectedSp ? pressure + QStringLiteral(" (CF ")
                    + vb::Format(gPlenumOutletLoss + sp, QStringLiteral("#.##")) + QLatin1Char(')')
                             : pressure);
        return;
    }
    // SI: Pa, l/s and watts under the SI captions; the corrected pressure in Pa too.
    setText(QStringLiteral("txtCFM"), LitresPerSecondText(cfm));
    setText(
        QStringLiteral("txtHP"), WattsText(bhp) + QStringLiteral(" (") + plain(bhp) + QStringLiteral(" HP)"));
    setText(QStringLiteral("txtSP"),
        mShowCorrectedSp
            ? pressure + QStringLiteral(" (CF ") + PascalsText(gPlenumOutletLoss + sp) + QLatin1Char(')')
            : pressure);
}

void rptSubmittal::fillWheelTipAndOutlet()
{
    const double cfm = joinedNumber(QStringLiteral("CFM"));
    const double rpm = joinedNumber(QStringLiteral("RPM"));
    FanPoint point;
    point.Series = gSelSeries;
    point.Model = gSelModel;
    point.RPM = vb::Sng(rpm);
    point.CFM = vb::Sng(cfm);
    const bool found = LoadModelCurve(point);
    // Without a rated speed a model the catalogue lacks is no error: the wheel and outlet are
    // shown when the catalogue has them, and there is no tip speed.
    if (!found && !mNoRating)
        MsgBox(QStringLiteral("Error - could not load Model data for tipspeed"), MsgInformation);
    const double wheel = found ? point.ModelValue6.toDouble() : 0;
    const double side1 = found ? point.ModelValue1.toDouble() : 0;
    const double side2 = found ? point.ModelValue2.toDouble() : 0;
    const bool hasOutlet = side1 != 0 && side2 != 0 && !(mNoRating && cfm == 0);
    const double fpm = hasOutlet ? cfm * 144 / (side1 * side2) : 0;
    const bool showWheel = !mNoRating || wheel != 0;
    if (gImperialUnits) {
        setText(QStringLiteral("txtWheelDiameter"), showWheel ? plain(wheel) : QString());
        setText(QStringLiteral("txtOutletVelocity"),
            hasOutlet ? vb::Format(vb::Fix(fpm + 0.5), QStringLiteral("####")) + QStringLiteral(" FPM")
                      : QString());
        setText(QStringLiteral("txtTipSpeed"),
            mNoRating ? QString() : plain(vb::Fix(wheel * 0.261799 * rpm + 0.5)) + QStringLiteral(" FPM"));
        return;
    }
    // The wheel in whole centimetres, named, as the selection window gives it.
    setText(QStringLiteral("txtWheelDiameter"), showWheel ? WheelCentimetresText(wheel) : QString());
    setText(QStringLiteral("txtOutletVelocity"),
        hasOutlet ? vb::Format(vb::Fix(fpm * 0.00508 + 0.5), QStringLiteral("####")) + QStringLiteral(" m/s")
                  : QString());
    const double metresPerSecond = wheel * 7.979645 * rpm / 60 / 100;
    setText(QStringLiteral("txtTipSpeed"),
        mNoRating ? QString() : plain(vb::Fix(metresPerSecond + 0.5)) + QStringLiteral("  m/s"));
}

void rptSubmittal::fillSoundData()
{
    for (int band = 1; band <= 9; ++band) {
        setText(QStringLiteral("txtSoundTitle%1").arg(band), QString());
        setText(QStringLiteral("txtSound%1").arg(band), QString());
    }
    setText(QStringLiteral("txtLWA"), QString());
    setText(QStringLiteral("txtSones"), QString());

    SoundBandTable results(2, SoundBandRow {});
    if (LoadSoundData(gSelSeries, gSelModel)) {
        // The sound of this line's duty, whatever fan the selection windows rated last; the
        // shared operating point is left as it was.
        const float savedRpm = gSelRpm;
        const float savedSp = gSelSp;
        gSelRpm = vb::Sng(joinedNumber(QStringLiteral("RPM")));
        gSelSp = vb::Sng(joinedNumber(QStringLiteral("SP")));
        try {
            NewSoundCalculator(1, results);
        } catch (...) {
            gSelRpm = savedRpm;
            gSelSp = savedSp;
            throw;
        }
        gSelRpm = savedRpm;
        gSelSp = savedSp;
    }
    const SoundBandRow& bands = results[1];
    if (!(bands[1] > 0))
        return;

    static const char* const kBands[] = { "63", "125", "250", "500", "1000", "2000", "4000", "8000" };
    for (int band = 1; band <= 8; ++band) {
        setText(QStringLiteral("txtSoundTitle%1").arg(band), QString::fromLatin1(kBands[band - 1]));
        setText(QStringLiteral("txtSound%1").arg(band), vb::CStrSingle(bands[band]));
    }
    setText(QStringLiteral("txtSoundTitle9"), QStringLiteral("(Hz)"));
    setText(QStringLiteral("txtSound9"), QStringLiteral("(dB)"));
    setText(QStringLiteral("txtLWA"), plain(gSound.LwA));
    setText(QStringLiteral("txtSones"), vb::CStrSingle(gSound.Sones));
    setShown(QStringLiteral("lblDDSound"), false);
    if (gSound.Sones != 0)
        setShown(QStringLiteral("lblSonesTitle"), true);
    if (gSound.LwA != 0)
        setShown(QStringLiteral("lblLwATitle"), true);

    ReportControl* ductedOr = control(QStringLiteral("richDuctedOr"));
    ReportControl* ductedAnd = control(QStringLiteral("richDuctedAnd"));
    if (!ductedOr || !ductedAnd)
        return;
    if (gSound.LwA == 0) {
        ductedOr->rtf.clear();
        ductedAnd->rtf.clear();
        return;
    }
    const double distance = gDbaDistance;
    const QString distanceText = vb::CStrSingle(gDbaDistance);
    const double feet = gMetricUnits ? distance * 3.280839895 : distance;
    const QString unit = gMetricUnits ? QStringLiteral(" m ") : QStringLiteral(" ft. ");
    // A distance of 0 has no level; the lines then stay empty rather than show a nonsense figure.
    if (!(feet > 0)) {
        ductedOr->rtf.clear();
        ductedAnd->rtf.clear();
        return;
    }
    const double oneSide = gSound.LwA - (8.685889 * std::log(feet / 3.28) + 7.8);
    ductedOr->rtf = ductedRtf(QStringLiteral("or"), distanceText, unit, oneSide);
    ductedOr->visible = true;
    ductedAnd->rtf = ductedRtf(QStringLiteral("and"), distanceText, unit, oneSide - 20);
    ductedAnd->visible = true;
}
