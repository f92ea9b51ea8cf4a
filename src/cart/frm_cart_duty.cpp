// The bench fan's duty rating, the guard on a motor choice that found no motor, and the reset of
// the bench for a new fan.

#include "cart/bench_duty_boxes.h"
#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/workbench_tree.h"
#include "engine/belt_drive_rating.h"
#include "engine/curve_math.h"
#include "engine/direct_drive.h"
#include "engine/fan_point.h"
#include "platform/db_error.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "platform/held_messages.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <exception>
#include <stdexcept>

namespace {

inline constexpr const char* kOutsideLimitsWarning
    = "Warning - those performance values are outside the limits of this model!   Please change the "
      "values or select another series/model.  To stop automatic calculations, enter a zero in the CFM or "
      "SP fields";

inline constexpr const char* kNoMotorFoundQuestion
    = "You have selected a motor but based on your current motor specifications, no motor was found.  "
      "Do you want to return to selecting a motor for this fan?";

// What the rating's curve says of a figure too large to hold, for the model.
QString CurveOverflowText(const QString& model)
{
    return curve::CurveFailureText(model, std::overflow_error(curve::kOverflowText));
}

QString WholeNumberText(float value)
{
    return vb::CStr(vb::Int(value));
}

// A lost-focus handler runs from the event loop, where nothing else would report a failure of
// the rating (a catalogue table missing, a query that fails).
void RateReportingFailures(frmCart* form)
{
    try {
        form->RateWorkbenchFan();
    } catch (const std::exception& e) {
        ShowError(platform::ErrorText(e));
    }
}

} // namespace

void frmCart::RateWorkbenchFan()
{
    // The bench fan belongs to the series chosen on the bench, whatever the last selection
    // window rated.
    const QString series = cboSeries->currentText();
    const QString model = txtModel->text();
    // The rating takes CFM and in. wg whatever the units on screen.
    const float cfm = vb::Sng(BenchFigure(txtWorkBenchCFM, DutyFigure::Airflow));
    const float sp = vb::Sng(BenchFigure(txtWorkBenchSP, DutyFigure::Pressure));

    if (chkDirectDriveOnWorkBench->isChecked()) {
        DirectDrivePoint point;
        point.Series = series;
        point.Model = model;
        point.CFM = cfm;
        point.SP = sp;
        RateDirectDriveFan(point);
        ShowBenchFigure(
            txtWorkBenchHP, DutyFigure::Power, vb::FormatSingle(point.MotorHP, QStringLiteral("0.00")));
        txtWorkBenchRPM->setText(WholeNumberText(point.HiRPM));
        // The speed-tap data give no efficiency.
        txtWorkBenchSE->setText(vb::FormatSingle(0, QStringLiteral("#.0")));
        return;
    }

    FanPoint point;
    point.Series = series;
    point.Model = model;
    point.CFM = cfm;
    point.SP = sp;
    // Temperature and altitude go to the rating in the units on screen.
    point.Temperature = vb::Sng(ShownDutyFigure(DutyFigure::Temperature,
        BenchFigure(txtWorkBenchTemperature, DutyFigure::Temperature), gMetricUnits));
    point.Altitude = vb::Sng(ShownDutyFigure(
        DutyFigure::Elevation, BenchFigure(txtWorkBenchAltitude, DutyFigure::Elevation), gMetricUnits));
    point.LoadModel = true;
    if (!model.isEmpty() && cfm != 0 && sp != 0) {
        // Rated with the plenum answers the bench fan came with, not those of the search on screen.
        const PlenumAnswersInEffect plenum(model, mBenchPlenum);
        QList<platform::MessageRequest> said;
        std::exception_ptr failure;
        {
            const platform::BoxesHeld held;
            try {
                RateBeltDriveFan(point);
            } catch (...) {
                failure = std::current_exception();
            }
            said = held.held();
        }
        // A duty whose figures the fan curve cannot even hold (1e39 CFM) lies outside the model's
        // limits: the warning below says so alone, not after the curve's own word on the figure.
        if (!failure && !point.Valid)
            said.removeIf([&model](const platform::MessageRequest& box) {
                return box.text == CurveOverflowText(model);
            });
        for (const platform::MessageRequest& box : said)
            platform::messageService().show(box);
        if (failure)
            std::rethrow_exception(failure);
        if (!point.Valid) {
            platform::MsgBox(
                QString::fromLatin1(kOutsideLimitsWarning), platform::MsgOk | platform::MsgInformation);
            point.BHP = 0;
            point.RPM = 0;
        }
        gSelDensityFactor = point.DensityFactor;
    }
    ShowBenchFigure(txtWorkBenchHP, DutyFigure::Power, vb::FormatSingle(point.BHP, QStringLiteral("0.00")));
    txtWorkBenchRPM->setText(WholeNumberText(point.RPM));
    txtWorkBenchSE->setText(vb::FormatSingle(point.StaticEfficiency * 100, QStringLiteral("#.0")));
}

void frmCart::txtWorkBenchAltitude_LostFocus()
{
    RateReportingFailures(this);
    KeepBenchPlacing();
}

void frmCart::txtWorkBenchCFM_LostFocus()
{
    RateReportingFailures(this);
    KeepBenchPlacing();
}

void frmCart::txtWorkBenchSP_LostFocus()
{
    RateReportingFailures(this);
    KeepBenchPlacing();
}

void frmCart::txtWorkBenchTemperature_LostFocus()
{
    RateReportingFailures(this);
    KeepBenchPlacing();
}

bool frmCart::ConfirmMotorFound()
{
    if (gTreeMarkers.MotorLine <= 0)
        return true;
    const int node = pvTree->findKey(TreeNodeKey(gTreeMarkers.MotorLine));
    if (node < 0 || pvTree->checkState(node) == 0)
        return true;
    // The motor status writes the part number in brackets and the price once a motor is found;
    // a bracketed horsepower suggestion passes too.
    const QString text = pvTree->text(node);
    if (text.contains(QLatin1String("Quote")) || text.contains(QLatin1Char('['))
        || text.contains(QLatin1Char('$')))
        return true;
    return platform::MsgBox(
               QString::fromLatin1(kNoMotorFoundQuestion), platform::MsgYesNo | platform::MsgExclamation)
        != platform::ResultYes;
}

void frmCart::ResetWorkbench()
{
    lblMotorStatus->setText(QString());
    // A new fan on the bench is told again that its drives need a price from the maker.
    mDrivesNoticeShown = false;

    mMotorVolts = 0;
    mMotorPhase.clear();
    mMotorType.clear();
    mMotorHp = 0;
    mMotorRpm = 0;
    mMotorFrame = 0;
    mMotorSelected = false;
    mSuggestedMotorHp = 0;
    mTransferMotorHp = 0;
    mTransferMotorType.clear();
    mTransferMotorPhase.clear();
    mTransferMotorVolts = 0;
    mTransferMotorRpm = 0;
    mTransferMotorFrame = 0;

    txtDescription->clear();
    txtNotes->clear();
    if (cboSeries->currentIndex() == -1) {
        picSeries->clear();
        picSeries->hide();
        txtBlowerNotes->clear();
        if (txtBlowerDescription)
            txtBlowerDescription->clear();
        // An empty bench has no price; the last fan's would otherwise stay in view.
        txtUnitPrice->setText(QStringLiteral("0.00"));
        txtExtendedPrice->setText(QStringLiteral("0.00"));
    }
    imgOption->clear();
    mMotorSelected = false;

    if (datOrders->hasCurrent())
        gOrderId = datOrders->recordset().value(QStringLiteral("[Order ID]")).toInt();
    gBenchGroupId = -1;
}

// The tag and notes leave their boxes: the fan line on disk holds them, as the closing would store
// them, whatever ends the program next.
void frmCart::txtTag_LostFocus()
{
    KeepBenchPlacing();
}

void frmCart::txtUserNotes_LostFocus()
{
    KeepBenchPlacing();
}
