// The fan line made ready for its submittal: the drive, the drawing's name and the curve file.
#include "submittals/submittal_preparation.h"

#include "cart/motor_query.h"
#include "drives/drive_sl2.h"
#include "engine/belt_drive_rating.h"
#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "engine/fan_point.h"
#include "engine/model_curve.h"
#include "engine/model_pictures.h"
#include "engine/series_rules.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/gui/widget_helpers.h"
#include "platform/held_messages.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/record_source.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "selection/current_selection.h"
#include "selection/dd_chart.h"
#include "selection/drive_seam.h"
#include "selection/fan_curve_chart.h"
#include "selection/picture_windows.h"
#include "shell/duty_text.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlField>
#include <cfloat>
#include <cmath>
#include <stdexcept>

SubmittalRun gSubmittal;

void ResetSubmittalPreparation()
{
    gSubmittal = SubmittalRun();
}

namespace {

const platform::ModuleReset kReset("submittals/submittal_preparation", &ResetSubmittalPreparation);

float NumberOf(const QSqlRecord& line, const char* field)
{
    return float(vb::Val(line.value(QLatin1String(field)).toString()));
}

// The line's air temperature or elevation in the units on screen, as the rating takes them.
float ShownAirFigure(const QSqlRecord& line, const char* field, DutyFigure figure)
{
    return vb::Sng(ShownDutyFigure(figure, NumberOf(line, field), gMetricUnits));
}

// How many times its top speed a duty may rate a fan at and still be drawn: a pressure of a
// hundred times what the fan makes there, a chart of some hundreds of divisions.
constexpr float kFarPastTopSpeed = 10;

// Whether a figure is one a rating holds: a single-precision number as the line keeps it and in
// the units on screen.
bool RatableFigure(double kept, DutyFigure figure)
{
    const double shown = ShownDutyFigure(figure, kept, gMetricUnits);
    return std::fabs(kept) <= double(FLT_MAX) && std::fabs(shown) <= double(FLT_MAX);
}

// A figure of the line in the units on screen, as the Order tab gives it, to the seven digits a
// rating holds: a pressure converted at the selection windows' single-precision factor keeps no
// tail of it (1E+39 in. wg reads 2.4908E+41 Pa). One that has no figure in those units is given
// in the units the line keeps it in.
QString BoxFigureText(DutyFigure kind, double kept)
{
    bool metric = gMetricUnits;
    if (!std::isfinite(ShownDutyFigure(kind, kept, metric)))
        metric = false;
    QString text = DutyFigureText(kind, kept, metric);
    const double shown = vb::Val(text);
    if (std::isfinite(shown) && std::fabs(shown) >= 1e7) {
        const double step = std::pow(10.0, std::floor(std::log10(std::fabs(shown))) - 6);
        text = vb::CStr(std::round(shown / step) * step);
    }
    return text + QLatin1Char(' ') + DutyUnitText(kind, metric);
}

// The line as its documents name it: its tag and model, or the model of a line without a tag.
QString LineName(const QSqlRecord& line)
{
    const QString tag = platform::textOf(line.value(QStringLiteral("Tag"))).trimmed();
    const QString model = gSelModel.trimmed();
    return tag.isEmpty() ? model : QStringLiteral("%1 (%2)").arg(tag, model);
}

[[noreturn]] void RaiseDutyNotRated(const QSqlRecord& line, SubmittalFan fan)
{
    const auto figure = [&line](const char* field, DutyFigure kind) {
        return BoxFigureText(kind, vb::Val(platform::textOf(line.value(QLatin1String(field)))));
    };
    throw DutyNotRated(
        QStringLiteral("The duty of %1, %2 at %3, cannot be rated or drawn: no submittal page is made for "
                       "it. %4")
            .arg(LineName(line), figure("CFM", DutyFigure::Airflow), figure("SP", DutyFigure::Pressure),
                fan == SubmittalFan::KeptLine
                    ? QStringLiteral("Correct its CFM or SP on the cart's Order tab.")
                    : QStringLiteral("Select the fan again at a duty within its range."))
            .toStdString());
}

[[noreturn]] void RaiseCurveNotDrawn(const QSqlRecord& line, const QString& reason)
{
    throw DutyNotRated(
        QStringLiteral("The curve of %1 could not be drawn: no submittal page is made for it. %2")
            .arg(LineName(line), reason)
            .trimmed()
            .toStdString());
}

} // namespace

SubmittalCurveDrawings& SubmittalCurves()
{
    static SubmittalCurveDrawings drawings { &WriteDirectDriveGraphFile, &WriteFanCurveGraphFile };
    return drawings;
}

void BuildSubmittalFiles(const QSqlRecord& line, const CurveRpmOption& curveOption, SubmittalFan fan)
{
    platform::WaitCursor wait;
    // The curve of the fan prepared before must not stand on this one's pages when this drawing
    // fails: the report then shows no curve.
    DeleteGraphFile();
    const QVariant directDriveValue = line.value(QStringLiteral("Direct Drive"));
    if (directDriveValue.isNull())
        throw std::runtime_error(
            QStringLiteral("The fan line of %1 does not say whether the fan is direct drive or belt drive.")
                .arg(gSelModel)
                .toStdString());
    const bool directDrive = directDriveValue.toBool();
    for (const auto& [field, figure] :
        { std::pair { "CFM", DutyFigure::Airflow }, std::pair { "SP", DutyFigure::Pressure } })
        if (!RatableFigure(vb::Val(platform::textOf(line.value(QLatin1String(field)))), figure))
            RaiseDutyNotRated(line, fan);
    // A line without a speed is no fan running at its motor speed: it has no rated performance.
    const bool atMotorSpeed
        = directDrive && NumberOf(line, "RPM") != 0 && NumberOf(line, "Motor RPM") == NumberOf(line, "RPM");

    // The line's own duty is rated before its drive is chosen: the shared point still holds
    // whatever fan was rated last (another line of the cart, another selection), and a drive
    // sized for that fan would be printed on this one's submittal.
    FanPoint belt;
    // A model without a catalogue curve (a product priced without a selection) has no rated
    // speed or power: nothing is drawn for it and no drive is chosen, and the report says so.
    // Its curve is never drawn from whatever curve was read before.
    bool hasCurve = true;
    if (!atMotorSpeed) {
        belt.Series = gSelSeries;
        belt.Model = gSelModel;
        belt.CFM = NumberOf(line, "CFM");
        belt.SP = NumberOf(line, "SP");
        // The line keeps degrees F and feet; the rating takes the units on screen.
        belt.Temperature = ShownAirFigure(line, "Temperature", DutyFigure::Temperature);
        belt.Altitude = ShownAirFigure(line, "Altitude", DutyFigure::Elevation);
        hasCurve = LoadModelCurve(belt);
        if (hasCurve) {
            // The model's own failure box would be the first of several about one figure: the
            // line's one box below says it.
            bool failed = false;
            {
                const platform::BoxesHeld held;
                RateBeltDriveFan(belt);
                failed = !held.held().isEmpty();
            }
            // A duty rated far past the model's top speed has a chart without a scale the page
            // can print (1E+06 in. wg: a pressure axis of a million divisions). A line kept at the
            // top speed rates a little over it from its rounded figures, and one placed after the
            // limits warning prints without a rating: both stay well inside.
            const float top = belt.MaxRPM > 0 ? belt.MaxRPM : belt.RefRPM;
            if (failed || !std::isfinite(belt.RPM) || (top > 0 && belt.RPM > kFarPastTopSpeed * top))
                RaiseDutyNotRated(line, fan);
        }
        // The page prints the line's own speed and power (Model Information, as the cart shows
        // them); the curve and the drive are for the same figures, not for a second rounding of
        // the stored duty or for plenum corrections that no longer hold.
        const float lineRpm = NumberOf(line, "RPM");
        const float lineBhp = NumberOf(line, "BHP");
        if (hasCurve && lineRpm > 0) {
            belt.RPM = lineRpm;
            if (lineBhp > 0)
                belt.BHP = lineBhp;
        }
    }

    if (hasCurve && !IsEcMotorSeries(gSelSeries) && !directDrive && !DriveBelongsToModel(gSelModel)) {
        gDrive.FormActive = false;
        gSelRpm = belt.RPM;
        // The rating's power is in horsepower whatever the units shown, as the motor list is.
        // A kept line's drive is searched on the line's own motor and shaft.
        std::function<void()> startFromLine;
        if (fan == SubmittalFan::KeptLine)
            startFromLine = [&line] {
                if (DriveSl2::isLoaded())
                    DriveSl2::instance()->startFromMotor(MotorOfFanLine(line));
            };
        RunHiddenDriveSelection(belt.BHP, startFromLine);
    }

    gSubmittalPicture.clear();
    ShowModelPicture(gSelSeries, gSelModel, kPictureDrawing, 0, directDrive);

    // A curve that could not be drawn leaves no graph file: the line's pages are not made, rather
    // than made with a box naming the file that is not there.
    const auto drawCurve = [&line](const std::function<void()>& draw) {
        QStringList reasons;
        {
            const platform::BoxesHeld held;
            try {
                draw();
            } catch (const std::exception& error) {
                reasons << platform::ErrorText(error);
            }
            for (const platform::MessageRequest& box : held.held())
                reasons << box.text;
        }
        if (!reasons.isEmpty())
            RaiseCurveNotDrawn(line, reasons.join(QLatin1Char(' ')));
    };
    if (atMotorSpeed) {
        DirectDrivePoint point;
        point.Series = gSelSeries;
        point.Model = gSelModel;
        point.CFM = NumberOf(line, "CFM");
        point.SP = NumberOf(line, "SP");
        point.Temperature = ShownAirFigure(line, "Temperature", DutyFigure::Temperature);
        point.Altitude = ShownAirFigure(line, "Altitude", DutyFigure::Elevation);
        point.BuildCurves = true;
        point.CurveRow = kDocumentCurveRow;
        if (!RateDirectDriveFan(point))
            throw std::runtime_error(
                QStringLiteral("No direct-drive data for model %1").arg(gSelModel).toStdString());
        if (gMetricUnits) {
            gSelCfm = point.CFM;
            gSelSp = point.SP;
        }
        drawCurve([&point] { SubmittalCurves().drawDirectDrive(point); });
    } else {
        gSelRpm = belt.RPM;
        gSelDensityFactor = belt.DensityFactor;
        gSelBhp = belt.BHP;
        if (hasCurve)
            drawCurve([&belt, &curveOption] { SubmittalCurves().drawBeltDrive(belt, curveOption); });
    }
}

QSqlRecord RecordOf(const platform::RecordSource& rows)
{
    QSqlRecord record;
    for (const QString& field : rows.fieldNames()) {
        QSqlField column(field, rows.value(field).metaType());
        column.setValue(rows.value(field));
        record.append(column);
    }
    return record;
}

bool ModelWithoutBeltDrive(const QString& model)
{
    const QVariant drives = gPriceDb->scalar(
        QStringLiteral("Select [Drives] from [Blowers] where [Model]=? order by rowid limit 1"), { model });
    return drives.isValid() && !drives.isNull() && !platform::boolOf(drives);
}

DriveChange ChangeDriveOfFan(QWidget* owner, const QString& series, const QString& model, const QString& rpm,
    float motorHp, bool dropSmaller, const DriveSl2::FanMotor* keptMotor)
{
    DriveWindowSeam& drive = DriveWindow();
    if (!drive.installed())
        return DriveChange::NotShown;
    // The change is made in a drive window of its own: one the user left open from the blower
    // selection stays open behind it as it was.
    DriveChange change = DriveChange::NotShown;
    drive.withOwnWindow([&] {
        change = [&] {
            drive.load();
            if (!drive.selectSeries(series)) {
                platform::MsgBox(QStringLiteral("Error could not find Drive Series"), platform::MsgOk);
                drive.unload();
                return DriveChange::NotShown;
            }
            if (!drive.selectModel(model)) {
                platform::MsgBox(QStringLiteral("Error could not find Drive Model"), platform::MsgOk);
                drive.unload();
                return DriveChange::NotShown;
            }
            drive.setRequiredRpm(rpm);
            drive.selectMotorHp(motorHp, dropSmaller);
            if (DriveSl2::isLoaded()) {
                DriveSl2* window = DriveSl2::instance();
                if (keptMotor) {
                    // A kept line's drive is the line's: Use Drive gives the blower selection no shaft.
                    window->showPickButtons();
                    window->startFromMotor(*keptMotor);
                } else {
                    {
                        const QSignalBlocker quiet(window->chkFromBlowerScreen);
                        window->chkFromBlowerScreen->setChecked(true);
                    }
                    window->chkFromBlowerScreen_Click();
                }
                window->cmdBack->hide();
            }
            const int answer = platform::dialogService().showModal(QStringLiteral("DriveSl2"), [owner] {
                if (!DriveSl2::isLoaded())
                    return 0;
                return DriveSl2::instance()->execOwnedBy(owner, true);
            });
            drive.unload();
            return answer == DriveSl2::kDriveUsed ? DriveChange::Used : DriveChange::Closed;
        }();
    });
    return change;
}

DriveSl2::FanMotor MotorOfFanLine(const QSqlRecord& line)
{
    DriveSl2::FanMotor motor;
    motor.frame = FrameOfPair(int16_t(vb::CInt(NumberOf(line, "Frame"))));
    const QList<QSqlRecord> motors = gPriceDb->rows(
        QStringLiteral(
            "Select m.[HP], m.[Frame] from [Order Details] d join [Motors] m on m.[Part Number]=d.[Code] "
            "where d.[Order ID]=? and d.[Group ID]=? and d.[Type]='MOTORS' order by d.[Order Detail ID]"),
        { line.value(QStringLiteral("Order ID")), line.value(QStringLiteral("Group ID")) });
    if (!motors.isEmpty()) {
        motor.hp = float(platform::numberOf(motors.first().value(0)));
        motor.frame = FrameOfPair(int16_t(vb::CInt(vb::Val(platform::textOf(motors.first().value(1))))));
    }
    motor.motorRpm = platform::textOf(line.value(QStringLiteral("Motor RPM")));
    motor.position = platform::textOf(line.value(QStringLiteral("Motor Position")));
    motor.shaftInches = ShaftInchesOf(platform::textOf(line.value(QStringLiteral("Shaft Diameter"))));
    return motor;
}
