// Blowersl: the action buttons on the chosen row, and the two small buttons of the detail tab.
#include "selection/blowersl.h"

#include "engine/engine_globals.h"
#include "engine/model_pictures.h"
#include "engine/series_pages.h"
#include "engine/series_rules.h"
#include "platform/db_error.h"
#include "platform/event_points.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_plenum.h"
#include "selection/cart_transfer_seam.h"
#include "selection/drive_seam.h"
#include "selection/frm_amca_rating_info.h"
#include "selection/frm_arrangement_pickers.h"
#include "selection/frm_fan_curve_insert.h"
#include "selection/frm_graph.h"
#include "selection/picture_windows.h"
#include "selection/quick_submittal_seam.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <algorithm>
#include <iterator>
#include <stdexcept>

bool gFromDirectDriveScreen = false;

void ResetBlowerslActions()
{
    gFromDirectDriveScreen = false;
}

namespace {

// A row whose result number (its hidden column) is outside the list of fans found.
std::out_of_range ResultOutsideList(int k)
{
    return std::out_of_range(QStringLiteral("The selected row names fan %1 of the results, which hold "
                                            "fans 1 to %2.")
                                 .arg(k)
                                 .arg(kRankPositions)
                                 .toStdString());
}

const platform::ModuleReset kReset("selection/blowersl_actions", &ResetBlowerslActions);

float NumberField(const QSqlRecord& row, const char* field)
{
    const QVariant value = row.value(QLatin1String(field));
    return value.isNull() ? 0.0f : float(vb::Val(value.toString()));
}

// Quick Submittal stays greyed while the submittals have not registered, Drives while no drive
// window has, Configure Fan while the cart cannot take the fan onto its workbench.
constexpr int kQuickSubmittal = 5;
constexpr int kConfigureFan = 8;

// Drives: the drive screen positioned on the chosen fan and shown for the user to pick a drive.
void OpenDriveScreen(Blowersl* owner, const QString& powerCell, float neededHp)
{
    // The drive catalogue stops at 50 HP; 50 itself passes.
    if (gMetricUnits) {
        if ((vb::Val(powerCell) + 0.06) * 0.00134102 > 50) {
            platform::MsgBox(
                QStringLiteral("Drive Selection in Zephal is limited to 37285 Watts"), platform::MsgOk);
            return;
        }
    } else if (vb::Val(powerCell) > 50) {
        platform::MsgBox(QStringLiteral("Drive Selection in Zephal is limited to 50HP"), platform::MsgOk);
        return;
    }
    // The drive result stays as it is while the window is open: Cancel or the close box keep the
    // drive chosen before, and the window returns to its inputs when it was for this model.
    DriveWindowSeam& drive = DriveWindow();
    drive.load();
    if (!drive.selectSeries(gSelSeries)) {
        platform::MsgBox(QStringLiteral("Error could not find Drive Series"), platform::MsgOk);
        drive.unload();
        return;
    }
    if (!drive.selectModel(gSelModel)) {
        platform::MsgBox(QStringLiteral("Error could not find Drive Model"), platform::MsgOk);
        drive.unload();
        return;
    }
    drive.setRequiredRpm(vb::CStrSingle(gSelRpm));
    // The user cannot pick a motor smaller than the fan needs.
    drive.selectMotorHp(neededHp, true);
    drive.showFromBlowerScreen(owner);
}

// Configure Fan and Quick Submittal: the fan's arrangement (Configure Fan keeps the one chosen
// for the model, Quick Submittal always asks), its drive (chosen unseen unless the drive result
// already holds one for the model or its vibration-isolated variant), then the hand-over to the
// cart or the quick submittal.
void ConfigureFan(Blowersl* owner, bool beltDrive, float neededHp, bool quickSubmittal = false)
{
    {
        platform::WaitCursor wait;
        if (quickSubmittal || gSelModel != gArrangementModel || gRotationText.isEmpty()) {
            gRotationText.clear();
            if (SeriesNeedsArrangement(gSelSeries)) {
                ShowArrangementPicker(gSelSeries, owner);
                platform::letEventsRun();
                if (gDialogResult == 2)
                    return;
            }
        }
        const bool drivesOffered = owner->Command7[4] && owner->Command7[4]->isEnabled();
        const bool driveHeld = DriveBelongsToModel(gSelModel);
        // A drive not chosen for this model belongs to another fan: the hand-over carries only
        // what this fan's own run finds, or no drive at all.
        if (drivesOffered && beltDrive && !driveHeld)
            RunHiddenDriveSelection(neededHp);
        else if (!driveHeld)
            ResetDriveResult();
    }
    if (quickSubmittal) {
        // The quick submittal's fan line is named without the rotation.
        gRotationText.clear();
        QuickSubmittal().show(owner);
        return;
    }
    gRpmOption = 0;
    gCartFromSelection = true;
    CartTransfer().transferSelection();
}

} // namespace

float NeededMotorHp(const QString& model, float bhp, float motorHpFactor, double shaftInches)
{
    float h = motorHpFactor * bhp;
    if (!gDbfDb)
        throw platform::DbError(QStringLiteral("The catalogue database is not open."));
    gDbfDb->requireTable(QStringLiteral("Torque.Dbf"));
    const QList<QSqlRecord> torque = gDbfDb->rows(
        QStringLiteral("select [Min_HP] from [Torque] where [Model] = ? order by rowid limit 1"), { model });
    if (!torque.isEmpty()) {
        const float minHp = NumberField(torque.first(), "Min_HP");
        if (minHp > h)
            h = minHp - 0.01f;
    }

    if (!gPriceDb)
        throw platform::DbError(QStringLiteral("The price database is not open."));
    QList<QSqlRecord> blowers;
    // The diameter is compared in inches whatever units the window shows.
    if (shaftInches > 0)
        blowers = gPriceDb->rows(QStringLiteral("select [Minimum HP] from [Blowers] where [Model] = ? "
                                                "and [Shaft Diameter] = ? order by rowid"),
            { model, shaftInches });
    if (blowers.isEmpty())
        blowers = gPriceDb->rows(
            QStringLiteral("select [Minimum HP] from [Blowers] where [Model] = ? order by rowid"), { model });
    if (!blowers.isEmpty()) {
        const float minimum = NumberField(blowers.first(), "Minimum HP");
        if (minimum > h)
            h = minimum;
    }
    return h;
}

void Blowersl::Command7_Click(int index)
{
    // Quick Submittal stays greyed until the submittals register, Drives until the drive window
    // registers, Configure Fan while the cart has no workbench (greyUnbuiltActions); their click
    // does nothing.
    if (index == kQuickSubmittal && !QuickSubmittal().available())
        return;
    if (index == 4 && !DriveWindow().installed())
        return;
    if (index == kConfigureFan && !CartTransfer().available())
        return;
    try {
        // Every action reads its result afresh from the current row.
        const int row = gridRow();
        const int k = int(vb::Val(gridText(row, 10)));
        if (row < 1 || k == 0)
            return; // no model chosen
        if (k < 1 || k > kRankPositions)
            throw ResultOutsideList(k);
        gSelSeries = mRankSeries[k];
        gSelModel = mRankModel[k];
        gSelRpm = float(vb::Val(gridText(row, 5)));
        if (gImperialUnits)
            gSelBhp = float(vb::Val(gridText(row, 6)));
        else
            gSelBhp = float(vb::Int(vb::Val(gridText(row, 6)) * 0.00134102 * 100 + 0.5) / 100);
        gSelStaticEfficiency = float(vb::Val(gridText(row, 7))); // percent here, as the cart takes it
        gFromDirectDriveScreen = false;
        if (IsDirectDrivePlenumSeries(gSelSeries))
            gDrive.BlowerPulley.clear();
        mNeededMotorHp = NeededMotorHp(gSelModel, gSelBhp, gMotorHpFactor, mShaftInches);

        switch (index) {
        case 0:
            OpenSeriesWebPage(mRankSeries[k]);
            break;
        case 1:
            ShowModelPicture(gSelSeries, gSelModel, kPicturePhoto, kShowTrue, false);
            break;
        case 2: {
            platform::WaitCursor wait;
            // The drawing of an 885 or GK utility model is the chosen arrangement's.
            if (SeriesNeedsArrangement(gSelSeries)) {
                ShowArrangementPicker(gSelSeries, this);
                if (gDialogResult == 2)
                    return;
            }
            ShowModelPicture(gSelSeries, gSelModel, kPictureDrawing, kShowTrue, false);
            break;
        }
        case 3:
            graphSmall_Click();
            break;
        case 4:
            if (!IsDirectDrivePlenumSeries(gSelSeries))
                OpenDriveScreen(this, gridText(row, 6), mNeededMotorHp);
            break;
        case 6:
            PrintSelectionList();
            break;
        case kConfigureFan:
            ConfigureFan(this, !IsDirectDrivePlenumSeries(gSelSeries), mNeededMotorHp);
            break;
        case kQuickSubmittal:
            ConfigureFan(this, !IsDirectDrivePlenumSeries(gSelSeries), mNeededMotorHp, true);
            break;
        case 7:
            // Certified ratings hold only for a plenum fan rated without wall-proximity factors.
            if (CorrectedPlenumSize(gSelModel) > 0) {
                platform::MsgBox(
                    QStringLiteral("AMCA Certified Ratings are not applicable when Wall Proximity "
                                   "Correction Factors are used."),
                    platform::MsgOk | platform::MsgInformation);
                return;
            }
            ShowAmcaRatingInfo(gSelSeries, gSelModel);
            break;
        default:
            break;
        }
    } catch (const platform::DbError& error) {
        platform::MsgBox(error.description(), platform::MsgOk);
    } catch (const std::exception& error) {
        platform::MsgBox(platform::ErrorText(error), platform::MsgOk);
    }
}

void Blowersl::graphSmall_Click()
{
    try {
        const int k = int(vb::Val(gridText(gridRow(), 10)));
        if (k == 0)
            return; // no model chosen
        if (k < 1 || k > kRankPositions)
            throw ResultOutsideList(k);
        gSelSeries = mRankSeries[k];
        gSelModel = mRankModel[k];

        // Each opening starts the curve window afresh from its load.
        if (frmGraph::isLoaded())
            frmGraph::instance()->unload();
        frmGraph* graph = frmGraph::instance(this);
        graph->chkResize->setChecked(true);

        QString statement = mResultAmcaText[k];
        // Certified ratings hold only for a plenum fan rated without wall-proximity factors.
        if (!statement.isEmpty() && CorrectedPlenumSize(gSelModel) > 0)
            statement = QStringLiteral("AMCA Certified Ratings are not applicable when Wall Proximity "
                                       "Correction Factors are used.");
        graph->txtAMCAStatement->setPlainText(statement);
        graph->SSTab1->setTabVisible(0, !statement.isEmpty());
        if (statement.isEmpty())
            graph->SSTab1->setCurrentIndex(1);

        const std::array<QString, 12>* data
            = size_t(k - 1) < mResultData.size() ? &mResultData[size_t(k - 1)] : nullptr;
        gOutletWidth = data ? vb::Val((*data)[7]) : 0;
        gOutletHeight = data ? vb::Val((*data)[8]) : 0;

        graph->show();
        graph->raise();
        graph->activateWindow();
    } catch (const platform::DbError& error) {
        platform::MsgBox(error.description(), platform::MsgOk);
    } catch (const std::exception& error) {
        platform::MsgBox(platform::ErrorText(error), platform::MsgOk);
    }
}

void Blowersl::cmdSound_Click()
{
    ShowFanCurveInsert(this, FanCurveTopic::SoundInfo);
}

void Blowersl::greyUnbuiltActions()
{
    if (!QuickSubmittal().available() && Command7[kQuickSubmittal])
        Command7[kQuickSubmittal]->setEnabled(false);
    if (!DriveWindow().installed() && Command7[4])
        Command7[4]->setEnabled(false);
    if (!CartTransfer().available() && Command7[kConfigureFan])
        Command7[kConfigureFan]->setEnabled(false);
}
