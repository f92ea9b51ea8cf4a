// The submittal's drive and motor blocks on page 2, and the direct-drive presentation that also
// trims the model information and sound blocks of page 1.
#include "submittals/rpt_submittal.h"

#include "submittals/frm_quick_submittal.h"
#include "submittals/submittal_preparation.h"

#include "engine/dimensions.h"
#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "engine/series_rules.h"
#include "platform/gui/report_page.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/duty_text.h"
#include "shell/globals.h"
#include "shell/text_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSqlField>

using namespace platform;

namespace {

constexpr double kPrintWidth = 10800;
// The type size of the drive and motor cells.
constexpr double kColumnFieldPoints = 9;
constexpr double kTitleWidth = 2160;

ReportControl& addColumnCaption(
    ReportSection& section, const QString& name, const QRectF& rect, const QString& text)
{
    ReportControl& label = section.addLabel(name, rect, text);
    label.bold = true;
    label.fontSize = 8;
    label.alignment = Qt::AlignHCenter | Qt::AlignBottom;
    return label;
}

// The size, and the lines, a cell's text prints whole in: one line at the design size or smaller
// down to 7 points, else two lines down to 6 points.
void FitColumnText(ReportControl& field)
{
    const auto font
        = [&field](double points) { return TwipsFont(field.fontFamily, points, field.bold, field.italic); };
    for (double points = kColumnFieldPoints; points >= 7; points -= 0.5) {
        if (MeasureTwipsText(font(points), field.text, 0).width() <= field.rect.width()) {
            field.fontSize = points;
            field.wordWrap = false;
            return;
        }
    }
    field.wordWrap = true;
    for (double points = 7; points >= 6; points -= 0.5) {
        field.fontSize = points;
        if (MeasureTwipsText(font(points), field.text, field.rect.width()).height() <= field.rect.height())
            return;
    }
}

ReportControl& addColumnField(
    ReportSection& section, const QString& name, const QRectF& rect, const QString& column)
{
    ReportControl& field = section.addField(name, rect, column);
    field.fontSize = kColumnFieldPoints;
    field.alignment = Qt::AlignHCenter | Qt::AlignTop;
    return field;
}

QString recordText(const QSqlRecord& record, const QString& column)
{
    return textOf(record.value(column));
}

bool recordFlag(const QSqlRecord& record, const QString& column)
{
    return boolOf(record.value(column));
}

bool seriesIn(const QString& series, std::initializer_list<const char*> codes)
{
    for (const char* code : codes) {
        if (series.compare(QLatin1String(code), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The dimension record's weight ("Wt", pounds) stands among lengths headed "(Inches)": its column
// names its unit, and with SI units it is given in kilograms, as the page's unit weight is.
void NameDimensionWeight(DimensionLabels& labels, DimensionValues& values)
{
    for (size_t i = 1; i < labels.size(); ++i) {
        if (labels[i].trimmed().compare(QLatin1String("Wt"), Qt::CaseInsensitive) != 0)
            continue;
        if (gMetricUnits) {
            labels[i] = QStringLiteral("Wt (kg)");
            values[i] = Currency::fromDouble(KilogramsOf(values[i].toDouble()));
        } else {
            labels[i] = QStringLiteral("Wt (lb)");
        }
    }
}

} // namespace

void rptSubmittal::addBlockHeading(
    ReportSection& section, const QString& name, double top, const QString& caption)
{
    section.addLine(name + QStringLiteral("Rule"), { kTitleWidth, top + 150 }, { kPrintWidth, top + 150 });
    section.addBox(name + QStringLiteral("Box"), { 0, top, kTitleWidth, 300 });
    ReportControl& title = section.addLabel(name, { 60, top + 30, kTitleWidth - 120, 240 }, caption);
    title.bold = true;
    title.fontSize = 10;
}

void rptSubmittal::buildBlockSections()
{
    // Drive block: five columns, each a caption over its field.
    ReportSection& drive = detail();
    drive.height = 984;
    addBlockHeading(
        drive, QStringLiteral("lblDriveInformationTitle"), 60, QStringLiteral("Drive Information"));
    const struct {
        const char* caption;
        const char* field;
        const char* column;
        double width;
        bool figure = false;
    } driveColumns[] = {
        // The sheaves' texts (size, bore, maker's number) are the longest of the row.
        { "Motor Pulley", "txtMotorPulley", "", 2700 },
        { "Turns Open", "txtTurnsOpen", "Turns Open", 1000, true },
        { "Blower Pulley", "txtBlowerPulley", "", 2900 },
        { "Bushing", "txtBushing", "", 2200 },
        { "Belt", "txtBelt", "", 2000 },
    };
    double driveLeft = 0;
    int n = 0;
    for (const auto& column : driveColumns) {
        ++n;
        addColumnCaption(drive, QStringLiteral("lblDrive%1").arg(n), { driveLeft, 420, column.width, 240 },
            QString::fromUtf8(column.caption));
        // The field reaches to the section's end: a text too long for one line takes two.
        ReportControl& field = addColumnField(drive, QString::fromUtf8(column.field),
            { driveLeft, 680, column.width, 300 }, QString::fromUtf8(column.column));
        field.wordWrap = false;
        field.figure = column.figure;
        driveLeft += column.width;
    }

    // Motor block: six columns; two captions take two lines.
    ReportSection& motor = *groupFooter(QStringLiteral("GroupFooter2"));
    motor.height = 984;
    addBlockHeading(motor, QStringLiteral("lblMotorDataTitle"), 60, QStringLiteral("Motor Data"));
    const struct {
        const char* label;
        const char* caption;
        const char* field;
        const char* column;
        double width;
        bool figure = false;
    } motorColumns[] = {
        // The motor's description ("5 HP TEFC, 1750 RPM, 3 Phase, 460 V, 184 Frame") is the
        // longest text of the row: its column is the widest.
        { "lblMotorHPandType", "Motor HP and Type", "txtMotorHPandType", "", 3700 },
        { "lblMotorVoltsPhase", "Volts/Phase", "txtMotorVoltsPhase", "", 2000 },
        { "lblFrameTitle", "Frame", "txtFrame", "", 900 },
        { "lblMotorRPM", "Motor RPM", "txtMotorRPM", "", 1000, true },
        { "lblPositionTitle", "Position", "txtMotorPosition", "Motor Position", 900 },
        { "lblMotorPartNumber", "Brulex Part Number", "txtMotorPartNumber", "", 2300 },
    };
    double left = 0;
    for (const auto& column : motorColumns) {
        addColumnCaption(motor, QString::fromUtf8(column.label), { left, 300, column.width, 400 },
            QString::fromUtf8(column.caption));
        // The field reaches to the section's end: a text too long for one line takes two.
        ReportControl& field = addColumnField(motor, QString::fromUtf8(column.field),
            { left, 710, column.width, 274 }, QString::fromUtf8(column.column));
        field.wordWrap = false;
        field.figure = column.figure;
        left += column.width;
    }

    buildOptionSections();
}

void rptSubmittal::fillDriveFields()
{
    setText(QStringLiteral("txtMotorRPM"), joinedText(QStringLiteral("Motor RPM")));
    setText(QStringLiteral("txtBelt"), recordText(mLine, QStringLiteral("Belt")));
    setText(QStringLiteral("txtBlowerPulley"), recordText(mLine, QStringLiteral("Blower Pulley")));
    setText(QStringLiteral("txtMotorPulley"), recordText(mLine, QStringLiteral("Motor Pulley")));
    setText(QStringLiteral("txtBushing"), recordText(mLine, QStringLiteral("Bushing")));
    setText(QStringLiteral("txtFrame"), recordText(mLine, QStringLiteral("Frame")));
}

void rptSubmittal::fillGroupBlocks()
{
    const QList<QSqlRecord> motors = gPriceDb->rows(
        QStringLiteral(
            "Select * from [Order Details] where [Group ID]=? and [type]='MOTORS' and [Order ID]=? "
            "order by [Order Detail ID]"),
        { mGroupId, mOrderId });
    fillOptionBlock();
    fillMotorBlock(motors.isEmpty() ? nullptr : &motors.first());
}

void rptSubmittal::fillMotorBlock(const QSqlRecord* motorLine)
{
    // The quick-submittal window describes its own motor; the submittals of the cart run while
    // no such window is open, so its box then counts as unticked (and the window stays closed).
    mDdMotorChosen = frmQuickSubmittal::isLoaded() && frmQuickSubmittal::instance()->chkDDMotor->isChecked();
    if (mDdMotorChosen) {
        setShown(QStringLiteral("lblPositionTitle"), false);
        setShown(QStringLiteral("txtMotorPosition"), false);
    }

    if (!motorLine) {
        // The bench's motor HP is a Single: a line an earlier release stored with the tail of the
        // Single widened to a Double prints the HP as given (0.33, not 0.330000013113022).
        const QVariant hp = mLine.value(QStringLiteral("Calculated Motor HP"));
        setText(QStringLiteral("txtMotorHPandType"),
            (isNumberValue(hp) && hp.typeId() != QMetaType::Bool ? vb::SingleText(hp.toDouble()) : textOf(hp))
                + QStringLiteral(" HP"));
        setShown(QStringLiteral("lblMotorVoltsPhase"), false);
        setText(QStringLiteral("lblMotorHPandType"), QStringLiteral("Motor HP"));
        return;
    }
    const QString code = recordText(*motorLine, QStringLiteral("Code"));
    const QString itemName = recordText(*motorLine, QStringLiteral("Item Name"));
    if (code.startsWith(QLatin1Char('@'))) {
        // A motor described only by the quick-submittal window's lists: without that window
        // there is nothing more to read than the line's own name.
        setText(QStringLiteral("txtMotorHPandType"), itemName);
        if (mDdMotorChosen) {
            setText(QStringLiteral("txtMotorVoltsPhase"), QString());
            setText(QStringLiteral("txtMotorHPandType"), QString());
            setText(QStringLiteral("txtFrame"), QString());
        } else if (frmQuickSubmittal::isLoaded()
            && vb::Val(frmQuickSubmittal::instance()->txtMotorHP->text()) <= 0) {
            // No drive was found for the fan, so no motor follows one: the page says so, as the
            // window does, instead of describing a motor of no power.
            setText(QStringLiteral("txtMotorHPandType"), QStringLiteral("No Matching Brulex Motor"));
            setText(QStringLiteral("txtMotorVoltsPhase"), QString());
            setText(QStringLiteral("txtFrame"), QString());
            setText(QStringLiteral("txtMotorRPM"), QString());
            setShown(QStringLiteral("txtMotorPosition"), false);
        } else if (frmQuickSubmittal::isLoaded()) {
            const frmQuickSubmittal* quick = frmQuickSubmittal::instance();
            setText(QStringLiteral("txtMotorVoltsPhase"),
                quick->cboMotorVolts->currentText() + QLatin1Char('/') + quick->cboMotorPhase->currentText());
            setText(QStringLiteral("txtMotorHPandType"),
                InchesToFraction(vb::Val(quick->txtMotorHP->text())) + QStringLiteral(" HP ")
                    + quick->cboMotorType->currentText());
            setText(QStringLiteral("txtFrame"), quick->txtMotorFrame->text());
        }
        setText(QStringLiteral("txtMotorPartNumber"), QStringLiteral("n/a"));
        return;
    }
    setText(QStringLiteral("txtMotorHPandType"), itemName);
    setText(QStringLiteral("txtMotorPartNumber"), code);
    const QList<QSqlRecord> rows
        = gPriceDb->rows(QStringLiteral("Select * from [Motors] where [Part Number]=?"), { code });
    if (rows.isEmpty())
        return;
    const QSqlRecord& catalogue = rows.first();
    setText(QStringLiteral("txtMotorVoltsPhase"),
        QStringLiteral("[") + recordText(*motorLine, QStringLiteral("Volts")) + QStringLiteral("] ")
            + recordText(catalogue, QStringLiteral("Voltage"))
            + (recordFlag(catalogue, QStringLiteral("1 Phase")) ? QStringLiteral("/1 Phase")
                                                                : QStringLiteral("/3 Phase")));
    if (itemName.isEmpty())
        setText(QStringLiteral("txtMotorHPandType"), recordText(catalogue, QStringLiteral("Description")));
    setText(QStringLiteral("txtFrame"), recordText(catalogue, QStringLiteral("Frame")));
    QString rpm = QStringLiteral("1725");
    if (recordFlag(catalogue, QStringLiteral("3450 RPM")))
        rpm = QStringLiteral("3600");
    if (recordFlag(catalogue, QStringLiteral("1200 RPM")))
        rpm = QStringLiteral("1200");
    setText(QStringLiteral("txtMotorRPM"), rpm);
}

void rptSubmittal::fitDriveAndMotorFields()
{
    // Every cell prints its whole text: a text wider than its column is set smaller on its one
    // line, down to 7 points; a text still too wide takes a second line below, smaller again.
    for (const char* name : { "txtMotorPulley", "txtBlowerPulley", "txtBushing", "txtBelt",
             "txtMotorHPandType", "txtMotorVoltsPhase", "txtFrame", "txtMotorRPM", "txtMotorPartNumber" }) {
        if (ReportControl* field = control(QString::fromUtf8(name)))
            FitColumnText(*field);
    }
}

bool rptSubmittal::blowerRow(QSqlRecord& row) const
{
    const QList<QSqlRecord> rows
        = gPriceDb->rows(QStringLiteral("Select * from [Blowers] where [Model]=?"), { gSelModel });
    if (rows.isEmpty())
        return false;
    row = rows.first();
    return true;
}

void rptSubmittal::applyBlowerDrives()
{
    mShowDrives = !ModelWithoutBeltDrive(gSelModel);
}

void rptSubmittal::applyDirectDrivePresentation()
{
    mShowDrives = false;

    // Page 1 keeps only what a direct-drive fan is sold by; the sound step shows its titles
    // again when the model has sound data.
    setShown(QStringLiteral("richDuctedOr"), false);
    setShown(QStringLiteral("richDuctedAnd"), false);
    setText(QStringLiteral("lblDDSound"), joinedText(QStringLiteral("DD Sound")));
    setShown(QStringLiteral("lblDDSound"), true);
    for (const char* name :
        { "lblSoundPowerLevelTitle", "lblSonesTitle", "lblLwATitle", "lblShaftDiameterTitle",
            "lblWheelDiameterTitle", "lblTipSpeedTitle", "lblStaticEfficencyTitle", "lblOutletVelocityTitle",
            "txtShaftDiameter", "txtWheelDiameter", "txtTipSpeed", "txtSE", "txtOutletVelocity" })
        setShown(QString::fromUtf8(name), false);

    for (const char* name : { "lblFrameTitle", "lblPositionTitle", "txtFrame", "txtMotorPosition" })
        setShown(QString::fromUtf8(name), false);
    setText(QStringLiteral("lblMotorVoltsPhase"), QStringLiteral("Phase"));
    setText(QStringLiteral("txtMotorVoltsPhase"), joinedText(QStringLiteral("DD Motor Phase")));

    QString motorType = QStringLiteral("TEFC");
    if (seriesIn(gSelSeries, { "RX", "VN", "Q", "RX-V", "VN-V", "Q-V" }))
        motorType = QStringLiteral("TEAO");
    if (seriesIn(gSelSeries, { "XZPB", "VNB" }))
        motorType = QStringLiteral("External Rotor");
    if (seriesIn(gSelSeries, { "VJNUD", "VJNDD" }))
        motorType = QStringLiteral("ODP");
    if (seriesIn(gSelSeries, { "EDD" })) {
        motorType = QStringLiteral("PSC");
        setText(QStringLiteral("txtMotorVoltsPhase"), QStringLiteral("120V"));
    }
    // The EC builds carry their motor in the series name; a variable-speed build is not one.
    if (IsEcMotorSeries(gSelSeries) && gSelSeries.contains(QLatin1String("EC")))
        motorType = QStringLiteral("EC");

    const double hp = joinedNumber(QStringLiteral("HP"));
    QSqlRecord row;
    const bool catalogued = blowerRow(row);
    if (hp != 0) {
        setText(QStringLiteral("txtMotorHPandType"), vb::CStr(hp) + QStringLiteral(" HP ") + motorType);
        if (seriesIn(gSelSeries, { "VJNUD", "VJNDD" }) && catalogued) {
            setText(QStringLiteral("txtMotorHPandType"),
                recordText(row, QStringLiteral("Maximum HP")) + QStringLiteral(" HP ") + motorType);
        }
    } else if (mDirectDrive) {
        DirectDrivePoint point;
        point.Series = gSelSeries;
        point.Model = gSelModel;
        point.BuildCurves = false;
        if (RateDirectDriveFan(point))
            setText(QStringLiteral("txtMotorHPandType"),
                vb::CStrSingle(point.MotorHP) + QStringLiteral(" HP ") + motorType);
        else
            setShown(QStringLiteral("txtMotorHPandType"), false);
    } else if (catalogued && vb::Val(recordText(row, QStringLiteral("Maximum HP"))) != 0) {
        // A fan sold with its own motor on a line that holds no horsepower (a workbench line of a
        // model without a fan curve): the motor its catalogue row names, never "0 HP".
        setText(QStringLiteral("txtMotorHPandType"),
            vb::CStr(vb::Val(recordText(row, QStringLiteral("Maximum HP")))) + QStringLiteral(" HP ")
                + motorType);
    }

    setShown(QStringLiteral("lblMotorPartNumber"), false);
    setShown(QStringLiteral("txtMotorPartNumber"), false);
}

void rptSubmittal::applyMotorOverrides()
{
    QSqlRecord row;
    if (!blowerRow(row) || !recordFlag(row, QStringLiteral("Submittal Motor Info")))
        return;
    const auto column = [&row](const char* name) { return recordText(row, QString::fromUtf8(name)); };
    setText(QStringLiteral("lblMotorVoltsPhase"), QStringLiteral("Volts"));
    setShown(QStringLiteral("lblMotorVoltsPhase"), true);
    setText(QStringLiteral("txtMotorVoltsPhase"), column("Submittal Motor Voltage"));
    setShown(QStringLiteral("lblMotorHPandType"), true);
    const QString type = column("Submittal Motor Type");
    if (!type.isEmpty()) {
        if (!column("Submittal Motor Watts").isEmpty()) {
            setText(QStringLiteral("lblMotorHPandType"), QStringLiteral("Motor Watts and Type"));
            setText(QStringLiteral("txtMotorHPandType"),
                column("Submittal Motor Watts") + QStringLiteral(" Watts ") + type);
        } else {
            setText(QStringLiteral("lblMotorHPandType"), QStringLiteral("Motor HP and Type"));
            setText(QStringLiteral("txtMotorHPandType"),
                column("Submittal Motor HP") + QStringLiteral(" HP ") + type);
        }
    } else {
        setText(QStringLiteral("txtMotorHPandType"), column("Submittal Motor HP") + QStringLiteral(" HP"));
    }
    const struct {
        const char* column;
        const char* field;
        const char* label;
    } shownWhenGiven[] = {
        { "Submittal Motor Frame", "txtFrame", "lblFrameTitle" },
        { "Submittal Motor Part Number", "txtMotorPartNumber", "lblMotorPartNumber" },
        { "Submittal Motor RPM", "txtMotorRPM", "lblMotorRPM" },
    };
    for (const auto& given : shownWhenGiven) {
        const QString value = column(given.column);
        if (value.isEmpty())
            continue;
        setText(QString::fromUtf8(given.field), value);
        setShown(QString::fromUtf8(given.field), true);
        setShown(QString::fromUtf8(given.label), true);
    }
}

void rptSubmittal::Detail_Format()
{
    const bool hideDrives = joinedNumber(QStringLiteral("Hide Drives")) != 0;
    // A line stored before any drive was chosen for it (its drives line prices the motor's platform
    // alone) has no drive to print: no empty block, no "0" turns open.
    bool lineHasDrive = false;
    for (const char* part : { "Motor Pulley", "Blower Pulley", "Bushing", "Belt" })
        lineHasDrive = lineHasDrive || !recordText(mLine, QString::fromUtf8(part)).trimmed().isEmpty();
    detail().visible = !(hideDrives || mDirectDrive || !mShowDrives || mDdMotorChosen || !lineHasDrive);
    groupFooter(QStringLiteral("GroupFooter2"))->visible = joinedNumber(QStringLiteral("Hide Motor")) == 0;
    if (records().rows.isEmpty())
        return;
    DimensionLabels labels;
    DimensionValues values;
    FindModelSizes(gSelSeries, gSelModel, labels, values);
    NameDimensionWeight(labels, values);
    DimensionText text;
    text.Series = gSelSeries;
    BuildDimensionsRtf(labels, values, text);
    if (ReportControl* titles = control(QStringLiteral("rtfDimTitleLine")))
        titles->rtf = text.LabelsRtf;
    if (ReportControl* figures = control(QStringLiteral("rtfDimensions")))
        figures->rtf = text.ValuesRtf;
}

void rptSubmittal::GroupFooter2_Format()
{
    ReportControl* rpm = control(QStringLiteral("txtMotorRPM"));
    if (rpm && vb::Val(rpm->text) != 0) {
        setText(QStringLiteral("lblMotorRPM"),
            seriesIn(gSelSeries, { "PG", "PFV", "GFV", "MW", "MWV", "RNG" }) ? QStringLiteral("Fan RPM")
                                                                             : QStringLiteral("Motor RPM"));
    } else {
        setShown(QStringLiteral("txtMotorRPM"), false);
        setShown(QStringLiteral("lblMotorRPM"), false);
    }
}
