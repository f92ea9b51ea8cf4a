#pragma once
// Getting one fan line of a pricing project ready for its submittal, and the state the callers of
// the submittal report share with it.
//
// BuildSubmittalFiles makes the pictures and shared values rptSubmittal reads exist for exactly
// the line's fan: a belt drive chosen for the model (the drive window driven unseen), the name of
// the model's dimension drawing in gSubmittalPicture, and the fan curve with the operating point
// written to REPORTS/ZEPGRAPH.SVG, drawn on a chart of the document's own: never on the curve
// windows, which the user may have open. The cart's single and combined submittals and the quick
// submittal call it right before the report runs; the caller sets gSelSeries and gSelModel to the
// line's series and model first.

#include "drives/drive_sl2.h"
#include "selection/blowersl_ranking.h"
#include "selection/fan_curve_math.h"
#include "shell/globals.h"

#include <QSqlRecord>
#include <QString>
#include <cstdint>
#include <functional>
#include <stdexcept>

struct DirectDrivePoint;
struct FanPoint;
class QWidget;

namespace platform {
class RecordSource;
}

// ---- The submittal state: set by the callers of rptSubmittal, read by the report -------------
struct SubmittalRun {
    // The [Order Detail ID] of the fan line the report is built for.
    int32_t DetailId = 0;
    // Whether the option picture pages are added after page 2.
    bool ExtraPages = false;
    // The save request of the next run: empty = no save; a PDF is a full path, a page file a
    // bare file name in the data folder's Reports.
    QString FileName;
    bool AsPdf = false;
};
extern SubmittalRun gSubmittal;
// Empties it, as at program start.
void ResetSubmittalPreparation();

// The curve drawings of the preparation, which write the graph file. They start as
// WriteDirectDriveGraphFile and WriteFanCurveGraphFile; tests put recording ones in their place.
struct SubmittalCurveDrawings {
    // The direct-drive tap curves of curve-table row 1 (the point in inch-pound units).
    std::function<void(const DirectDrivePoint& point)> drawDirectDrive;
    // The catalogue curve of a belt-drive rating with its operating point, and the other speeds
    // of the RPM option.
    std::function<void(FanPoint& point, const CurveRpmOption& option)> drawBeltDrive;
};
SubmittalCurveDrawings& SubmittalCurves();

// Prepares the line (its [Order Details] row, the BLOWERS row of its group). The graph file of the
// fan prepared before is deleted first, so a drawing that fails leaves no curve for the report. Fields read:
// [Direct Drive], [Motor RPM], [RPM], [CFM], [SP], [Temperature], [Altitude] (numbers by their
// numeric prefix; Null or text counts as 0). A failing rating or drawing raises DutyNotRated
// (below) instead of its own box; any other failure, of the drive window or the tables, raises to
// the caller, whose handler reports it.
//
// A belt-drive fan of a series without an EC motor gets its drive chosen by the drive window's
// automatic selection unless gDrive.Model already names the model (or the model & "VIB", or its
// first four characters & "VIB2"). The drive is chosen for the line's own duty: the line is
// rated first and its speed and power go to the drive window, never the point of whatever fan
// was rated last. The drive window is reached through DriveWindow() (selection/drive_seam.h);
// without one installed no drive is chosen.
//
// A direct-drive fan running at its motor speed is drawn as the direct-drive window draws it;
// any other line (belt drive, or a direct-drive fan at another speed) as its catalogue curve, with
// `curveOption`'s other speeds. A kept line's documents take the standard curve (the default):
// nothing of the blower selection's curve window. The selection's own quick submittal passes the
// window's option (CurveWindowRpmOption).
// A model with no such curve (a product priced without a selection) gets no drive and no graph
// file, and no message: its submittal says that it has no rated performance.
// Leaves gSelRpm, gSelBhp and gSelDensityFactor at the line's belt-drive rating, and with SI
// units a direct-drive line's airflow and pressure in gSelCfm and gSelSp. A line that carries
// its own speed (and power) keeps them: the drive, the curve and the page show the figures the
// line and the cart show.
//
// A duty no document can rate or draw raises DutyNotRated before any box of the rating, the
// drawing or the report is shown: the caller shows its text once.
//
// Whose fan the line is decides what its drive is searched for: a line kept in a project (the
// default) has it searched on its own motor (MotorOfFanLine) and shaft, never on the shaft the
// blower selection shows; the selection's own fan (the quick submittal's line) as the blower
// selection's drive window searches it.
enum class SubmittalFan { KeptLine, Selection };

// A fan line whose duty no document can rate or draw: an airflow or pressure that is no figure a
// rating holds (beyond single precision as kept or in the units on screen: 1E+39 in. wg, or
// 1E+37 in. wg as pascals), a rating that fails, a speed far past the model's top speed (a chart
// of such a duty has no scale the page can print), or a curve that could not be drawn. The text
// names the line by tag and model and says what to do; the document prints without that line's
// pages, or, made for that line alone, is not made.
class DutyNotRated : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
void BuildSubmittalFiles(const QSqlRecord& line, const CurveRpmOption& curveOption = {},
    SubmittalFan fan = SubmittalFan::KeptLine);

// The current row of a cart or quick-submittal line source as a record, for the preparation.
QSqlRecord RecordOf(const platform::RecordSource& rows);

// True when the model's [Blowers] row says it is sold without a belt drive ([Drives] False): its
// submittals offer and print no drive. A model without a row, or whose flag was never set (Null),
// counts as belt driven, as the blower selection takes it.
bool ModelWithoutBeltDrive(const QString& model);

// How a drive change ended: the window was not shown (no drive window, or the fan is not in it),
// it was closed without a drive, or Use Drive stored one in the drive result.
enum class DriveChange { NotShown, Closed, Used };

// Shows the drive window (through DriveWindow()) positioned on the fan for the user to change its
// drive: the series and model chosen, the fan speed asked, the motor list from `motorHp` on
// (`dropSmaller`: smaller motors are removed). A fan line kept in a project names its own motor
// (`keptMotor`): the window starts from that motor, not from the drive result, which belongs to
// the blower selection; without it the window starts from the drive result when that is for the
// same model. Says "Error could not find Drive Series" or "... Drive Model" when the window has no
// such fan.
DriveChange ChangeDriveOfFan(QWidget* owner, const QString& series, const QString& model, const QString& rpm,
    float motorHp, bool dropSmaller, const DriveSl2::FanMotor* keptMotor = nullptr);

// The motor a kept fan line was sold with: horsepower and frame of its group's motor line in
// [Motors] (the frame as the drive window lists its pair; without a catalogue motor, the frame
// the line holds), and the line's motor speed, position and blower shaft.
DriveSl2::FanMotor MotorOfFanLine(const QSqlRecord& line);

// A submittal window's drive boxes after a drive change: "User Selected" and the drive result the
// drive window left.
template <typename Form> void ShowChangedDrive(Form& form)
{
    form.lblDrive->setText(QStringLiteral("User Selected"));
    form.txtBlowerPulley->setText(gDrive.BlowerPulley);
    form.txtBelt->setText(gDrive.Belt);
    form.txtBushing->setText(gDrive.Bushing);
    form.txtMotorPulley->setText(gDrive.MotorPulley);
    form.txtTurnsOpen->setText(gDrive.TurnsOpen);
    form.txtMotorPosition->setText(gDrive.MotorPosition);
    form.txtMotorRPM->setText(gDrive.MotorRpm);
}
