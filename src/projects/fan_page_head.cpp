#include "projects/fan_page_head.h"

#include "cart/cart_globals.h"
#include "platform/gui/report_engine.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "projects/part_number_text.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/horsepower_text.h"
#include "shell/messages.h"

#include <QColor>
#include <exception>
#include <stdexcept>

using namespace platform;

namespace {

constexpr double kRow = 270;
// The design size of the price cells; "Call for Quote" alone prints smaller.
constexpr double kPriceSize = 9;
constexpr double kCallForQuoteSize = 7;
const QString kCallForQuote = QStringLiteral("Call for Quote");

// Column edges shared by the fan box, the motor box and the option lines below.
constexpr double kEachLeft = 8760;
constexpr double kExtendedLeft = 9744;
constexpr double kPriceWidth = FanPageHead::kWidth - kExtendedLeft;

QString storedText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return vb::CStr(value.toDouble());
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return value.toString();
}

double number(const QVariant& value) { return vb::Val(storedText(value)); }

// A price cell: a Null price is an error of the fan's head (never printed as zero).
QString priceText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        throw std::runtime_error("Invalid use of Null");
    return vb::FormatVariant(value, QStringLiteral("#,###.00"));
}

QVariant column(const QSqlRecord& row, const char* name)
{
    const int index = row.indexOf(QString::fromLatin1(name));
    if (index < 0)
        throw std::runtime_error(std::string("Item not found in this collection: ") + name);
    return row.value(index);
}

QString columnText(const QSqlRecord& row, const char* name) { return storedText(column(row, name)); }

double columnNumber(const QSqlRecord& row, const char* name) { return number(column(row, name)); }

ReportControl& caption(ReportSection& section, const QString& name, const QRectF& rect, const QString& text,
    int alignment = Qt::AlignHCenter | Qt::AlignVCenter)
{
    ReportControl& label = section.addLabel(name, rect, text);
    label.bold = true;
    label.fontSize = 8;
    label.alignment = alignment;
    return label;
}

ReportControl& value(ReportSection& section, const QString& name, const QRectF& rect,
    int alignment = Qt::AlignHCenter | Qt::AlignVCenter, double size = kPriceSize)
{
    // Design texts that show where a value goes; every fan overwrites or clears them.
    ReportControl& label = section.addLabel(name, rect, name);
    label.fontSize = size;
    label.alignment = alignment;
    label.wordWrap = false;
    return label;
}

void rule(ReportSection& section, const QString& name, double top, double left = 0,
    double right = FanPageHead::kWidth)
{
    section.addLine(name, { left, top }, { right, top });
}

void divider(ReportSection& section, const QString& name, double x, double top, double bottom)
{
    section.addLine(name, { x, top }, { x, bottom });
}

const char* const kFooterLabels[] = { "lblTarnoUseFan", "lblTarnoUseMotorPulley", "lblTarnoUseBlowerPulley",
    "lblTarnoUseBushing", "lblTarnoUseBelt", "lblTarnoUsePlatform" };

const char* const kPriceCells[] = { "lblDriveEach1", "lblDriveExtended1", "lblDriveEach2", "lblDriveExtended2",
    "lblMotorEach", "lblMotorExtended" };

const char* const kClearedValues[] = { "txtFanQty", "txtFanTag", "txtFanName", "txtCFM", "txtSP", "txtBHP",
    "txtRPM", "txtFanEach", "txtFanExtended", "lblFanPartNumber", "lblMotorPartNumber", "lblMotorHP",
    "lblMotorVoltage", "lblMotorCycle", "lblMotorPhase", "lblMotorRPM", "lblMotorType", "lblMotorEach",
    "lblMotorExtended", "lblDriveName1", "lblDriveEach1", "lblDriveExtended1", "lblDriveName2",
    "lblDriveEach2", "lblDriveExtended2", "txtUserNotes" };

} // namespace

FanPageHeadStyle FanPageHeadStyle::listPrices()
{
    FanPageHeadStyle style;
    style.priceHeading = QStringLiteral("List Price");
    style.itemCaption = QStringLiteral("List Price - Item ");
    style.prices = [](const QSqlRecord& line, int16_t) {
        return FanLinePrices { column(line, "Price"), column(line, "Extended") };
    };
    style.series = [](const QSqlRecord& fanLine) { return columnText(fanLine, "Series"); };
    return style;
}

FanPageHead::FanPageHead(Report& report, ReportSection& header, ReportSection& footer, FanPageHeadStyle style)
    : mReport(report)
    , mHeader(header)
    , mFooter(footer)
    , mStyle(std::move(style))
{
    layOut();
}

void FanPageHead::layOut()
{
    ReportSection& s = mHeader;
    s.height = 4140;
    ReportControl& item = s.addLabel(QStringLiteral("lblItemNumberHeader"), { 0, 0, 3000, 300 }, QStringLiteral("Item"));
    item.bold = true;
    item.italic = true;
    item.fontSize = 11;

    // ---- Fan box: title row, headings, one value row -------------------------------------------
    const double fanTop = 330, fanBottom = fanTop + 1020;
    s.addBox(QStringLiteral("shpFanBox"), { 0, fanTop, kWidth, 1020 });
    caption(s, QStringLiteral("lblFanDataTitle"), { 60, fanTop, 1100, kRow }, QStringLiteral("Fan Data"),
        Qt::AlignLeft | Qt::AlignVCenter).fontSize = 9;
    value(s, QStringLiteral("lblFanPartNumber"), { 1200, fanTop, 3780, kRow }, Qt::AlignLeft | Qt::AlignVCenter)
        .bold = true;
    caption(s, QStringLiteral("lblPerformanceTitle"), { 5040, fanTop, 3720, kRow }, QStringLiteral("Performance Data"));
    caption(s, QStringLiteral("lblFanPriceTitle"), { kEachLeft, fanTop, kWidth - kEachLeft, kRow },
        mStyle.priceHeading);
    rule(s, QStringLiteral("linFanTitle"), fanTop + kRow);
    struct Column {
        const char* heading;
        const char* headingName;
        const char* valueName;
        double left, width;
        int alignment;
    };
    const int centre = Qt::AlignHCenter | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const Column fanColumns[] = {
        { "Qty", "lblQtyHeading", "txtFanQty", 0, 720, centre },
        { "Tag", "lblTagHeading", "txtFanTag", 720, 1800, centre },
        { "Fan/Blower", "lblFanHeading", "txtFanName", 2520, 2520, centre },
        { "CFM", "lblCFM", "txtCFM", 5040, 1020, centre },
        { "S.P.", "lblSP", "txtSP", 6060, 900, centre },
        { "BHP", "lblBHP", "txtBHP", 6960, 900, centre },
        { "Fan RPM", "lblFanRpmHeading", "txtRPM", 7860, 900, centre },
        { "Each", "lblFanEachHeading", "txtFanEach", kEachLeft, kExtendedLeft - kEachLeft, right },
        { "Extended", "lblFanExtendedHeading", "txtFanExtended", kExtendedLeft, kPriceWidth, right },
    };
    const double fanHeadTop = fanTop + kRow, fanValueTop = fanHeadTop + kRow;
    for (const Column& c : fanColumns) {
        caption(s, QString::fromLatin1(c.headingName), { c.left, fanHeadTop, c.width, kRow },
            QString::fromLatin1(c.heading));
        if (c.left > 0)
            divider(s, QStringLiteral("linFan%1").arg(c.headingName), c.left, fanHeadTop, fanBottom);
        const QRectF cell { c.left + 45, fanValueTop + 60, c.width - 90, 360 };
        ReportControl& v = value(s, QString::fromLatin1(c.valueName), cell, c.alignment);
        if (QLatin1String(c.valueName) == QLatin1String("txtFanName")) {
            v.wordWrap = true;
            v.tag = QString(); // FitFieldText keeps the design size here
        }
    }
    rule(s, QStringLiteral("linFanHeadings"), fanValueTop);

    // ---- Motor box -----------------------------------------------------------------------------
    const double motorTop = 1440, motorBottom = motorTop + 1020;
    s.addBox(QStringLiteral("shpMotorBox"), { 0, motorTop, kWidth, 1020 });
    caption(s, QStringLiteral("lblMotorData"), { 60, motorTop, 3600, kRow }, QStringLiteral("Motor Data"),
        Qt::AlignLeft | Qt::AlignVCenter).fontSize = 9;
    value(s, QStringLiteral("lblMotorPartNumber"), { 3720, motorTop, 4980, kRow }, Qt::AlignLeft | Qt::AlignVCenter)
        .bold = true;
    caption(s, QStringLiteral("lblMotorPriceTitle"), { kEachLeft, motorTop, kWidth - kEachLeft, kRow },
        mStyle.priceHeading);
    rule(s, QStringLiteral("linMotorTitle"), motorTop + kRow);
    const Column motorColumns[] = {
        { "HP", "lblHpHeading", "lblMotorHP", 0, 900, centre },
        { "Voltage", "lblVoltageHeading", "lblMotorVoltage", 900, 1900, centre },
        { "Cycle", "lblCycleHeading", "lblMotorCycle", 2800, 600, centre },
        { "Phase", "lblPhaseHeading", "lblMotorPhase", 3400, 900, centre },
        { "Motor RPM", "lblMotorRpmHeading", "lblMotorRPM", 4300, 900, centre },
        { "Type", "lblTypeHeading", "lblMotorType", 5200, kEachLeft - 5200, centre },
        { "Each", "lblMotorEachHeading", "lblMotorEach", kEachLeft, kExtendedLeft - kEachLeft, right },
        { "Extended", "lblMotorExtendedHeading", "lblMotorExtended", kExtendedLeft, kPriceWidth, right },
    };
    const double motorHeadTop = motorTop + kRow, motorValueTop = motorHeadTop + kRow;
    for (const Column& c : motorColumns) {
        caption(s, QString::fromLatin1(c.headingName), { c.left, motorHeadTop, c.width, kRow },
            QString::fromLatin1(c.heading));
        if (c.left > 0)
            divider(s, QStringLiteral("linMotor%1").arg(c.headingName), c.left, motorHeadTop, motorBottom);
        ReportControl& v = value(s, QString::fromLatin1(c.valueName), { c.left + 45, motorValueTop + 60, c.width - 90, 360 },
            c.alignment);
        // A catalogue description may be long: it wraps and shrinks to its cell.
        if (QLatin1String(c.valueName) == QLatin1String("lblMotorType"))
            v.wordWrap = true;
    }
    rule(s, QStringLiteral("linMotorHeadings"), motorValueTop);

    // ---- Special notes (left) and drives (right) -----------------------------------------------
    const double lowerTop = 2550, lowerHeight = 1140;
    s.addBox(QStringLiteral("shpNotesBox"), { 0, lowerTop, 5300, lowerHeight });
    caption(s, QStringLiteral("lblSpecialNotes"), { 60, lowerTop, 3000, kRow }, QStringLiteral("Special Notes"),
        Qt::AlignLeft | Qt::AlignVCenter).fontSize = 9;
    rule(s, QStringLiteral("linNotesTitle"), lowerTop + kRow, 0, 5300);
    ReportControl& notes = s.addLabel(QStringLiteral("txtUserNotes"), { 60, lowerTop + kRow + 60, 5180, 720 },
        QStringLiteral("txtUserNotes"));
    notes.fontSize = 11;

    const double driveLeft = 5400;
    s.addBox(QStringLiteral("shpDriveBox"), { driveLeft, lowerTop, kWidth - driveLeft, lowerHeight });
    caption(s, QStringLiteral("lblDriveData"), { driveLeft + 60, lowerTop, kEachLeft - driveLeft - 120, kRow },
        QStringLiteral("Drive Data"), Qt::AlignLeft | Qt::AlignVCenter).fontSize = 9;
    caption(s, QStringLiteral("lblDriveEachHeading"), { kEachLeft, lowerTop, kExtendedLeft - kEachLeft, kRow },
        QStringLiteral("Each"));
    caption(s, QStringLiteral("lblDriveExtendedHeading"), { kExtendedLeft, lowerTop, kPriceWidth, kRow },
        QStringLiteral("Extended"));
    rule(s, QStringLiteral("linDriveTitle"), lowerTop + kRow, driveLeft);
    for (int i = 1; i <= 2; ++i) {
        const double top = lowerTop + kRow + 60 + (i - 1) * 420;
        value(s, QStringLiteral("lblDriveName%1").arg(i), { driveLeft + 60, top, kEachLeft - driveLeft - 120, 360 },
            Qt::AlignLeft | Qt::AlignVCenter);
        value(s, QStringLiteral("lblDriveEach%1").arg(i), { kEachLeft + 45, top, kExtendedLeft - kEachLeft - 90, 360 },
            right);
        value(s, QStringLiteral("lblDriveExtended%1").arg(i), { kExtendedLeft + 45, top, kPriceWidth - 90, 360 }, right);
    }
    rule(s, QStringLiteral("linDriveRows"), lowerTop + kRow + 450, driveLeft);
    divider(s, QStringLiteral("linDriveEach"), kEachLeft, lowerTop, lowerTop + lowerHeight);
    divider(s, QStringLiteral("linDriveExtended"), kExtendedLeft, lowerTop, lowerTop + lowerHeight);

    // ---- Heading bar of the option lines -------------------------------------------------------
    const double barTop = 3780;
    ReportControl& bar = s.addBox(QStringLiteral("shpOptionBar"), { 0, barTop, kWidth, 300 });
    bar.backColor = QColor(217, 217, 217);
    const Column optionColumns[] = {
        { "Qty", "lblOptionQtyHeading", nullptr, 0, 720, centre },
        { "Part Number", "lblOptionPartHeading", nullptr, 720, 1800, centre },
        { "Options/Accessories", "lblOptionNameHeading", nullptr, 2520, kEachLeft - 2520, centre },
        { "Each", "lblOptionEachHeading", nullptr, kEachLeft, kExtendedLeft - kEachLeft, centre },
        { "Extended", "lblOptionExtendedHeading", nullptr, kExtendedLeft, kPriceWidth, centre },
    };
    for (const Column& c : optionColumns)
        caption(s, QString::fromLatin1(c.headingName), { c.left, barTop + 15, c.width, kRow }, QString::fromLatin1(c.heading));
}

ReportControl& FanPageHead::headerControl(const QString& name) const
{
    // Found by name among the section's controls, as the drive rows are numbered.
    ReportControl* control = mHeader.control(name);
    if (!control)
        control = mFooter.control(name);
    if (!control)
        throw std::runtime_error("Control not found: " + name.toStdString());
    return *control;
}

void FanPageHead::set(const QString& name, const QString& text) { headerControl(name).text = text; }

void FanPageHead::setPrice(const QString& name, const QVariant& value)
{
    ReportControl& cell = headerControl(name);
    cell.text = priceText(value);
    cell.fontSize = kPriceSize;
}

void FanPageHead::callForQuote(const QString& name)
{
    ReportControl& cell = headerControl(name);
    cell.text = kCallForQuote;
    cell.fontSize = kCallForQuoteSize;
}

void FanPageHead::clear(FanPageState& state)
{
    state.mFanQuantity = 1;
    state.mModel.clear();
    state.mSeries.clear();
    for (const char* name : kClearedValues)
        set(QString::fromLatin1(name), QString());
    for (const char* name : kFooterLabels)
        set(QString::fromLatin1(name), QString());
    for (const char* name : kPriceCells)
        headerControl(QString::fromLatin1(name)).fontSize = kPriceSize;
    set(QStringLiteral("lblDriveData"), QStringLiteral("Drive Data"));
    set(QStringLiteral("lblMotorData"), QStringLiteral("Motor Data"));
}

void FanPageHead::format(FanPageState& state)
{
    try {
        clear(state);
        fill(state);
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        if (onError)
            onError(text);
        else
            ShowError(text);
    }
}

void FanPageHead::fill(FanPageState& state)
{
    // Order flags: a Null box changes nothing.
    const QVariant box1725 = mReport.value(QStringLiteral("Motor 1725"));
    if (!box1725.isNull() && box1725.isValid() && number(box1725) == 0)
        state.mMotor1725Unchecked = true;
    const QVariant box60 = mReport.value(QStringLiteral("Motor 60 Cycle"));
    if (!box60.isNull() && box60.isValid() && number(box60) == 0)
        state.mMotor60CycleUnchecked = true;

    state.mItemNumber = int16_t(state.mItemNumber + 1);
    const QString n = QString::number(state.mItemNumber);
    set(QStringLiteral("lblItemNumberHeader"), QStringLiteral("Item ") + n);
    set(QStringLiteral("txtItemListPrice"), mStyle.itemCaption + n);

    const QVariant groupId = mReport.value(QStringLiteral("Group Id"));
    fillDrives(groupId);
    fillFan(groupId, state);
    fillMotor(groupId, state);
}

void FanPageHead::fillDrives(const QVariant& groupId)
{
    const QList<QSqlRecord> drives = gPriceDb->rows(
        QStringLiteral("select * from [Order Details] where [Type]='DRIVES' and [Order Id]=? and [Group Id]=?"),
        { gOrderId, groupId });
    for (int i = 1; i <= 2 && i <= drives.size(); ++i) {
        const QSqlRecord& line = drives[i - 1];
        const QString nameLabel = QStringLiteral("lblDriveName%1").arg(i);
        const QString eachLabel = QStringLiteral("lblDriveEach%1").arg(i);
        const QString extendedLabel = QStringLiteral("lblDriveExtended%1").arg(i);
        const QString name = columnText(line, "Item Name");
        set(nameLabel, name);
        const FanLinePrices prices = mStyle.prices(line, 1);
        setPrice(eachLabel, prices.each);
        setPrice(extendedLabel, prices.extended);
        if (name == QLatin1String("Drives")) {
            set(nameLabel, QStringLiteral("Drives (Mounted with Motor)"));
            if (number(prices.each) == 0) {
                callForQuote(eachLabel);
                callForQuote(extendedLabel);
            }
        }
    }
}

void FanPageHead::fillFan(const QVariant& groupId, FanPageState& state)
{
    const bool si = !gImperialUnits;
    set(QStringLiteral("lblCFM"), si ? QStringLiteral("l/s") : QStringLiteral("CFM"));
    set(QStringLiteral("lblSP"), si ? QStringLiteral("Pa") : QStringLiteral("S.P."));
    set(QStringLiteral("lblBHP"), si ? QStringLiteral("Watts") : QStringLiteral("BHP"));
    const QList<QSqlRecord> fans = gPriceDb->rows(
        QStringLiteral("select * from [Order Details] where [Type]='BLOWERS' and [Order Id]=? and [Group Id]=?"),
        { gOrderId, groupId });
    if (fans.isEmpty())
        return; // the fan cells stay empty
    const QSqlRecord& fan = fans.first();

    const double quantity = columnNumber(fan, "Quantity");
    if (quantity > 0) {
        // A fraction that rounds to no fan at all still orders one.
        state.mFanQuantity = std::max<int16_t>(vb::CInt(quantity), 1);
    }
    const FanLinePrices prices = mStyle.prices(fan, state.mFanQuantity);
    set(QStringLiteral("txtFanEach"), priceText(prices.each));
    set(QStringLiteral("txtFanExtended"), priceText(prices.extended));

    const QString model = columnText(fan, "Item Name");
    const QString notes = columnText(fan, "Notes");
    ReportControl& name = headerControl(QStringLiteral("txtFanName"));
    name.text = !notes.isEmpty() && notes != model ? model + QStringLiteral(" [") + notes + QLatin1Char(']') : model;
    FitFieldText(name, mReport);

    set(QStringLiteral("txtFanQty"), columnText(fan, "Quantity"));
    set(QStringLiteral("txtFanTag"), columnText(fan, "Tag"));
    set(QStringLiteral("lblTarnoUseFan"), columnText(fan, "Code"));
    set(QStringLiteral("txtUserNotes"), columnText(fan, "User Notes"));

    set(QStringLiteral("lblTarnoUseMotorPulley"), PartNumberText(columnText(fan, "Motor Pulley")));
    set(QStringLiteral("lblTarnoUseBlowerPulley"), PartNumberText(columnText(fan, "Blower Pulley")));
    set(QStringLiteral("lblTarnoUsePlatform"), columnText(fan, "Platform"));
    set(QStringLiteral("lblTarnoUseBushing"), PartNumberText(columnText(fan, "Bushing")));
    set(QStringLiteral("lblTarnoUseBelt"), PartNumberText(columnText(fan, "Belt")));

    state.mModel = model;
    set(QStringLiteral("lblFanPartNumber"), columnText(fan, "Code"));
    state.mSeries = mStyle.series(fan);

    const double cfm = columnNumber(fan, "CFM");
    const double sp = columnNumber(fan, "SP");
    const double bhp = columnNumber(fan, "BHP");
    if (si) {
        // Litres per second, pascals and watts; the last two factors were single precision.
        set(QStringLiteral("txtCFM"), vb::CStr(vb::Int(cfm * 0.4719474439326437 + 0.5)));
        set(QStringLiteral("txtSP"), vb::CStr(vb::Int(sp * double(vb::Sng(249.08)) + 0.5)));
        set(QStringLiteral("txtBHP"), vb::CStr(vb::Int(bhp * double(vb::Sng(745.701)) + 0.5)));
    } else {
        set(QStringLiteral("txtCFM"), vb::CStr(cfm));
        set(QStringLiteral("txtSP"), vb::CStr(sp));
        set(QStringLiteral("txtBHP"), vb::CStr(bhp));
    }
    if (cfm == 0)
        set(QStringLiteral("txtCFM"), QString());
    if (sp == 0)
        set(QStringLiteral("txtSP"), QString());
    if (bhp == 0)
        set(QStringLiteral("txtBHP"), QString());
    set(QStringLiteral("txtRPM"), columnNumber(fan, "RPM") != 0 ? columnText(fan, "RPM") : QString());

    const double turnsOpen = columnNumber(fan, "Turns Open");
    set(QStringLiteral("lblDriveData"), turnsOpen == 0
            ? QStringLiteral("Drive Data")
            : QStringLiteral("Drive Data (") + vb::CStr(turnsOpen) + QStringLiteral(" turns open)"));
    const double position = columnNumber(fan, "Motor Position");
    set(QStringLiteral("lblMotorData"), position == 0
            ? QStringLiteral("Motor Data")
            : QStringLiteral("Motor Data (position: ") + columnText(fan, "Motor Position") + QLatin1Char(')'));
}

void FanPageHead::fillMotor(const QVariant& groupId, FanPageState& state)
{
    const QList<QSqlRecord> lines = gPriceDb->rows(
        QStringLiteral("select * from [Order Details] where [Type]='MOTORS' and [Order Id]=? and [Group Id]=?"),
        { gOrderId, groupId });
    if (lines.isEmpty())
        return; // the motor block stays blank
    const QSqlRecord& line = lines.first();
    const QList<QSqlRecord> motors = gPriceDb->rows(
        QStringLiteral("select * from [Motors] where [Part Number]=?"), { columnText(line, "Code") });
    if (motors.isEmpty())
        return; // a code the catalogue does not hold prints no motor and raises no warning
    const QSqlRecord& motor = motors.first();

    state.mMotorFound = true;
    const QVariant hp = column(motor, "HP");
    if (hp.isNull())
        throw std::runtime_error("Invalid use of Null");
    set(QStringLiteral("lblMotorHP"), HorsepowerText(vb::Sng(number(hp))));
    set(QStringLiteral("lblMotorCycle"), QStringLiteral("60"));
    const FanLinePrices prices = mStyle.prices(line, state.mFanQuantity);
    if (number(prices.each) == 0) {
        callForQuote(QStringLiteral("lblMotorEach"));
        callForQuote(QStringLiteral("lblMotorExtended"));
    } else {
        setPrice(QStringLiteral("lblMotorEach"), prices.each);
        setPrice(QStringLiteral("lblMotorExtended"), prices.extended);
    }
    set(QStringLiteral("lblMotorPartNumber"), columnText(motor, "Part Number"));
    set(QStringLiteral("lblMotorPhase"),
        number(column(motor, "3 Phase")) != 0 ? QStringLiteral("3 Phase") : QStringLiteral("1 Phase"));
    const double rpm = columnNumber(line, "RPM");
    set(QStringLiteral("lblMotorRPM"), rpm != 0 ? vb::CStr(rpm) : QStringLiteral("1725"));

    const double volts = columnNumber(line, "Volts");
    const QString voltage = columnText(motor, "Voltage");
    QString voltageText;
    if (volts < 3000)
        voltageText = QLatin1Char('[') + columnText(line, "Volts") + QStringLiteral("] ") + voltage;
    else if (volts > 3000)
        voltageText = voltage + QStringLiteral(" [") + vb::CStr(volts - 3000) + QLatin1Char(']');
    else
        voltageText = voltage;
    set(QStringLiteral("lblMotorVoltage"), voltageText);
    const QString frame = columnText(motor, "Frame");
    const QString description = columnText(motor, "Description");
    ReportControl& type = headerControl(QStringLiteral("lblMotorType"));
    type.text = frame.isEmpty() ? description : description + QStringLiteral(" (") + frame + QStringLiteral(" Fr)");
    FitFieldText(type, mReport);
}
