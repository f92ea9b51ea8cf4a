/*
 * Draws and fills the printed pages that show a fan with its motor, drives, notes and option
 * lines, measured in twips. FanPageHead lays its controls out on construction; for a fan group,
 * format() blanks them and then fills drives, fan and motor from the [Order Details] lines of
 * gOrderId. FanPageState carries the item number, fan count, model and series from there to later
 * steps such as OptionReference. FanPageHeadStyle supplies the list or net prices. The free
 * functions lay out the page header, option line and footer; those controls must exist before the
 * functions that fill or fit them run.
 */
#include "projects/fan_page_head.h"

#include "cart/cart_globals.h"
#include "platform/db_error.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_page.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "projects/figure_text.h"
#include "projects/part_number_text.h"
#include "shell/duty_text.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/horsepower_text.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"

#include <QColor>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

using namespace platform;

namespace {

// Height of a title or heading row. A 1020 high box holds a title row and a heading row (540
// together), a gap of 60 and a 360 high value cell, which leaves 60 below the value.
constexpr double kRow = 270;
// The design size of the price cells; "Call for Quote" alone prints smaller.
constexpr double kPriceSize = 9;
constexpr double kCallForQuoteSize = 7;
const QString kCallForQuote = QStringLiteral("Call for Quote");

// Column edges shared by the fan box, the motor box and the option lines below.
constexpr double kEachLeft = 8760;
// The Each column is therefore 984 wide. The header boxes, the option lines and the footer all
// take their price columns from these edges, so moving one moves it in all of them.
constexpr double kExtendedLeft = 9744;
constexpr double kPriceWidth = FanPageHead::kWidth - kExtendedLeft;

// Turns a database value into text: Null gives empty text, floating-point numbers go through
// vb::CStr, and a Boolean becomes "-1" or "0". The numeric form of True lets number() read a tick
// box as non-zero.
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

// Goes through storedText first, so a Null arrives as empty text and can't be told from a missing
// figure afterwards. Code that must keep Null apart from zero, such as the net cost and the
// motor's horsepower, tests the variant before calling this.
double number(const QVariant& value)
{
    return vb::Val(storedText(value));
}

// A price cell: an empty price is an error of the fan's head (never printed as zero), naming the
// line ("the fan TB-300").
QString priceText(const QVariant& value, const QString& line)
{
    // The exception ends the filling of the current fan and reaches format(), which reports it. A
    // stored zero is not empty and goes on to be formatted.
    if (value.isNull() || !value.isValid())
        throw std::runtime_error(QStringLiteral("The price of %1 is empty.").arg(line).toStdString());
    return vb::FormatVariant(value, QStringLiteral("#,###.00"));
}

QVariant column(const QSqlRecord& row, const char* name)
{
    // The index is checked because QSqlRecord answers an unknown field with an invalid value,
    // which would print as an empty text or count as zero. A misspelt or absent column stops the
    // fan with its name instead.
    const int index = row.indexOf(QString::fromLatin1(name));
    if (index < 0)
        throw std::runtime_error(
            std::string("The field [") + name + "] is missing from the price/order database.");
    return row.value(index);
}

QString columnText(const QSqlRecord& row, const char* name)
{
    return storedText(column(row, name));
}

double columnNumber(const QSqlRecord& row, const char* name)
{
    return number(column(row, name));
}

// Returns the control itself, so a caller can change one property on the spot, as the box titles
// do when they raise the size from 8 to 9.
ReportControl& caption(ReportSection& section, const QString& name, const QRectF& rect, const QString& text,
    int alignment = Qt::AlignHCenter | Qt::AlignVCenter)
{
    ReportControl& label = section.addLabel(name, rect, text);
    label.bold = true;
    label.fontSize = 8;
    label.alignment = alignment;
    return label;
}

// Adds a value cell that stays on one line; columnRows() switches wrapping on again for the
// columns that ask for it.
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

// These labels stand in the footer section, not in the header that FanPageHead lays out. clear()
// looks up every name here and a missing one throws, so the footer must have its controls before
// the first format().
const char* const kFooterLabels[] = { "lblTarnoUseFan", "lblTarnoUseMotorPulley", "lblTarnoUseBlowerPulley",
    "lblTarnoUseBushing", "lblTarnoUseBelt", "lblTarnoUsePlatform" };

// The cells that callForQuote() can shrink. Font sizes stay with a control from one fan to the
// next, so clear() uses this list to restore them. The fan's own price cells are absent because
// fillFan() doesn't use the quote text.
const char* const kPriceCells[] = { "lblDriveEach1", "lblDriveExtended1", "lblDriveEach2",
    "lblDriveExtended2", "lblMotorEach", "lblMotorExtended" };

// The header cells blanked before a fan is filled in. Much of the filling is conditional, so a new
// value cell must be added here too, or a fan without that value would print the one before it, or
// the cell's design text.
const char* const kClearedValues[] = { "txtFanQty", "txtFanTag", "txtFanName", "txtCFM", "txtSP", "txtBHP",
    "txtRPM", "txtFanEach", "txtFanExtended", "lblFanPartNumber", "lblMotorPartNumber", "lblMotorHP",
    "lblMotorVoltage", "lblMotorCycle", "lblMotorPhase", "lblMotorRPM", "lblMotorType", "lblMotorEach",
    "lblMotorExtended", "lblDriveName1", "lblDriveEach1", "lblDriveExtended1", "lblDriveName2",
    "lblDriveEach2", "lblDriveExtended2", "txtUserNotes" };

constexpr int centre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr int right = Qt::AlignRight | Qt::AlignVCenter;

// One column of a boxed heading row: its caption, and the value cell below it (none for the
// option bar).
struct Column {
    const char* heading;
    // Besides naming the caption, this is the tail of the divider's name: "linFan" and
    // "lblTagHeading" give "linFanlblTagHeading". It is also how fillFan() finds the captions
    // lblCFM, lblSP and lblBHP when it changes units.
    const char* headingName;
    // Null for a column that has a heading and no cell below it.
    const char* valueName;
    double left, width;
    // Applies to the value cell; the heading keeps the centred default of caption().
    int alignment;
    bool wraps = false; // a long text wraps and shrinks to its cell
    bool figure = false; // an amount or a duty: printed whole, smaller where the cell is narrow
};

// A heading row starting at `top` and, for columns with a value, the value row below it; with a
// divider prefix each column but the first is ruled off from `top` down to `bottom`.
void columnRows(ReportSection& s, const QString& dividerPrefix, std::initializer_list<Column> columns,
    double top, double bottom)
{
    // For the fan box the headings start at 600, so the values start at 930 and end at 1290,
    // inside the box that ends at 1350.
    const double valueTop = top + kRow + 60;
    for (const Column& c : columns) {
        caption(s, QString::fromLatin1(c.headingName), { c.left, top, c.width, kRow },
            QString::fromLatin1(c.heading));
        // The first column needs no divider because the left side of the box already stands there.
        // An empty prefix leaves the whole row unruled, and `bottom` then has no effect.
        if (!dividerPrefix.isEmpty() && c.left > 0)
            divider(s, dividerPrefix + QString::fromLatin1(c.headingName), c.left, top, bottom);
        if (c.valueName) {
            // The cell keeps 45 clear on both sides so that text doesn't touch the dividers: the
            // 720 wide Qty column at 0 gets a cell 630 wide starting at 45.
            ReportControl& cell = value(s, QString::fromLatin1(c.valueName),
                { c.left + 45, valueTop, c.width - 90, 360 }, c.alignment);
            cell.wordWrap = c.wraps;
            cell.figure = c.figure;
        }
    }
}

} // namespace

FanPageHeadStyle FanPageHeadStyle::listPrices()
{
    FanPageHeadStyle style;
    style.priceHeading = QStringLiteral("List Price");
    style.itemCaption = QStringLiteral("List Price - Item ");
    // The fan count is ignored because the order line already stores its extended price. Null
    // values pass through unchanged, and the code that prints them decides what they mean.
    style.prices = [](const QSqlRecord& line, int16_t) {
        return FanLinePrices { column(line, "Price"), column(line, "Extended") };
    };
    style.series = [](const QSqlRecord& fanLine) { return columnText(fanLine, "Series"); };
    return style;
}

FanPageHeadStyle FanPageHeadStyle::netPrices()
{
    FanPageHeadStyle style;
    style.priceHeading = QStringLiteral("Net Price");
    style.itemCaption = QStringLiteral("Net Price - Item ");
    style.prices = [](const QSqlRecord& line, int16_t fans) {
        // Only the unit net cost is stored: the fan is extended over the group's fan count, a
        // motor or drive line over its own quantity.
        const QVariant cost = column(line, "Cost");
        // The Null is handed on as it is. Multiplying it would make a zero of it, and the fan or
        // drive line would then print a price instead of raising the empty-price error; for a
        // motor the Null leads to "Call for Quote".
        if (cost.isNull() || !cost.isValid())
            return FanLinePrices { cost, cost };
        // With three fans in the group, a fan cost of 200 extends to 600. A motor line with
        // quantity 2 and cost 150 extends to 300, whatever the number of fans.
        const double count = columnText(line, "Type") == QLatin1String("BLOWERS")
            ? double(fans)
            : columnNumber(line, "Quantity");
        return FanLinePrices { cost, count * number(cost) };
    };
    style.series = [](const QSqlRecord& fanLine) {
        // The catalogue's series of the model; a product sold without a selection has no
        // catalogue row and carries its own.
        const QList<QSqlRecord> blowers
            = gPriceDb->rows(QStringLiteral("select [Series] from [Blowers] where [Model]=?"),
                { columnText(fanLine, "Item Name") });
        // The order line's own series is used only when the model has no row. A catalogue row
        // whose series is Null still wins and gives empty text.
        return blowers.isEmpty() ? columnText(fanLine, "Series") : storedText(blowers.first().value(0));
    };
    return style;
}

// Lays out the header at once, while the footer is only remembered: its labels come from elsewhere
// and are looked up by name when a fan is formatted.
FanPageHead::FanPageHead(Report& report, ReportSection& header, ReportSection& footer, FanPageHeadStyle style)
    : mReport(report)
    , mHeader(header)
    , mFooter(footer)
    , mStyle(std::move(style))
{
    layOut();
}

// The bands run down the section at fixed heights: item title 0 to 300, fan box 330 to 1350, motor
// box 1440 to 2460, notes and drives 2550 to 3690, option bar 3780 to 4080. Making one taller
// means moving those below it and raising the section height of 4140.
void FanPageHead::layOut()
{
    ReportSection& s = mHeader;
    s.height = 4140;
    ReportControl& item
        = s.addLabel(QStringLiteral("lblItemNumberHeader"), { 0, 0, 3000, 300 }, QStringLiteral("Item"));
    item.bold = true;
    item.italic = true;
    item.fontSize = 11;

    // ---- Fan box: title row, headings, one value row -------------------------------------------
    const double fanTop = 330, fanBottom = fanTop + 1020;
    s.addBox(QStringLiteral("shpFanBox"), { 0, fanTop, kWidth, 1020 });
    caption(s, QStringLiteral("lblFanDataTitle"), { 60, fanTop, 1100, kRow }, QStringLiteral("Fan Data"),
        Qt::AlignLeft | Qt::AlignVCenter)
        .fontSize
        = 9;
    value(
        s, QStringLiteral("lblFanPartNumber"), { 1200, fanTop, 3780, kRow }, Qt::AlignLeft | Qt::AlignVCenter)
        .bold
        = true;
    caption(s, QStringLiteral("lblPerformanceTitle"), { 5040, fanTop, 3720, kRow },
        QStringLiteral("Performance Data"));
    caption(s, QStringLiteral("lblFanPriceTitle"), { kEachLeft, fanTop, kWidth - kEachLeft, kRow },
        mStyle.priceHeading);
    rule(s, QStringLiteral("linFanTitle"), fanTop + kRow);
    const double fanHeadTop = fanTop + kRow;
    // The columns adjoin, each starting where the one before it ends (0 + 720, 720 + 1800, 2520 +
    // 2520 and so on up to 8760), because the dividers are drawn at the left edges. The unit
    // captions given here are starting texts; fillFan() sets them again for the units in use.
    columnRows(s, QStringLiteral("linFan"),
        {
            { "Qty", "lblQtyHeading", "txtFanQty", 0, 720, centre, false, true },
            { "Tag", "lblTagHeading", "txtFanTag", 720, 1800, centre },
            { "Fan/Blower", "lblFanHeading", "txtFanName", 2520, 2520, centre, true },
            { "CFM", "lblCFM", "txtCFM", 5040, 1020, centre, false, true },
            { "S.P.", "lblSP", "txtSP", 6060, 900, centre, false, true },
            { "BHP", "lblBHP", "txtBHP", 6960, 900, centre, false, true },
            { "Fan RPM", "lblFanRpmHeading", "txtRPM", 7860, 900, centre, false, true },
            { "Each", "lblFanEachHeading", "txtFanEach", kEachLeft, kExtendedLeft - kEachLeft, right, false,
                true },
            { "Extended", "lblFanExtendedHeading", "txtFanExtended", kExtendedLeft, kPriceWidth, right, false,
                true },
        },
        fanHeadTop, fanBottom);
    rule(s, QStringLiteral("linFanHeadings"), fanHeadTop + kRow);

    // ---- Motor box -----------------------------------------------------------------------------
    const double motorTop = 1440, motorBottom = motorTop + 1020;
    s.addBox(QStringLiteral("shpMotorBox"), { 0, motorTop, kWidth, 1020 });
    caption(s, QStringLiteral("lblMotorData"), { 60, motorTop, 3600, kRow }, QStringLiteral("Motor Data"),
        Qt::AlignLeft | Qt::AlignVCenter)
        .fontSize
        = 9;
    value(s, QStringLiteral("lblMotorPartNumber"), { 3720, motorTop, 4980, kRow },
        Qt::AlignLeft | Qt::AlignVCenter)
        .bold
        = true;
    caption(s, QStringLiteral("lblMotorPriceTitle"), { kEachLeft, motorTop, kWidth - kEachLeft, kRow },
        mStyle.priceHeading);
    rule(s, QStringLiteral("linMotorTitle"), motorTop + kRow);
    const double motorHeadTop = motorTop + kRow;
    // A catalogue description may be long: it wraps and shrinks to its cell.
    columnRows(s, QStringLiteral("linMotor"),
        {
            { "HP", "lblHpHeading", "lblMotorHP", 0, 900, centre, false, true },
            { "Voltage", "lblVoltageHeading", "lblMotorVoltage", 900, 1900, centre, true },
            { "Cycle", "lblCycleHeading", "lblMotorCycle", 2800, 600, centre, false, true },
            { "Phase", "lblPhaseHeading", "lblMotorPhase", 3400, 900, centre, true },
            { "Motor RPM", "lblMotorRpmHeading", "lblMotorRPM", 4300, 900, centre, false, true },
            { "Type", "lblTypeHeading", "lblMotorType", 5200, kEachLeft - 5200, centre, true },
            { "Each", "lblMotorEachHeading", "lblMotorEach", kEachLeft, kExtendedLeft - kEachLeft, right,
                false, true },
            { "Extended", "lblMotorExtendedHeading", "lblMotorExtended", kExtendedLeft, kPriceWidth, right,
                false, true },
        },
        motorHeadTop, motorBottom);
    rule(s, QStringLiteral("linMotorHeadings"), motorHeadTop + kRow);

    // ---- Special notes (left) and drives (right) -----------------------------------------------
    const double lowerTop = 2550, lowerHeight = 1140;
    s.addBox(QStringLiteral("shpNotesBox"), { 0, lowerTop, 5300, lowerHeight });
    caption(s, QStringLiteral("lblSpecialNotes"), { 60, lowerTop, 3000, kRow },
        QStringLiteral("Special Notes"), Qt::AlignLeft | Qt::AlignVCenter)
        .fontSize
        = 9;
    rule(s, QStringLiteral("linNotesTitle"), lowerTop + kRow, 0, 5300);
    ReportControl& notes = s.addLabel(QStringLiteral("txtUserNotes"), { 60, lowerTop + kRow + 60, 5180, 720 },
        QStringLiteral("txtUserNotes"));
    notes.fontSize = 11;

    // Leaves a gap of 100 to the notes box, which ends at 5300.
    const double driveLeft = 5400;
    s.addBox(QStringLiteral("shpDriveBox"), { driveLeft, lowerTop, kWidth - driveLeft, lowerHeight });
    caption(s, QStringLiteral("lblDriveData"),
        { driveLeft + 60, lowerTop, kEachLeft - driveLeft - 120, kRow }, QStringLiteral("Drive Data"),
        Qt::AlignLeft | Qt::AlignVCenter)
        .fontSize
        = 9;
    caption(s, QStringLiteral("lblDriveEachHeading"),
        { kEachLeft, lowerTop, kExtendedLeft - kEachLeft, kRow }, QStringLiteral("Each"));
    caption(s, QStringLiteral("lblDriveExtendedHeading"), { kExtendedLeft, lowerTop, kPriceWidth, kRow },
        QStringLiteral("Extended"));
    rule(s, QStringLiteral("linDriveTitle"), lowerTop + kRow, driveLeft);
    // The rows start at 2880 and 3300, with the rule between them at 3270. The numbered names are
    // what fillDrives() builds its lookups from, so the number of rows here and its loop limit
    // must change together.
    for (int i = 1; i <= 2; ++i) {
        const double top = lowerTop + kRow + 60 + (i - 1) * 420;
        value(s, QStringLiteral("lblDriveName%1").arg(i),
            { driveLeft + 60, top, kEachLeft - driveLeft - 120, 360 }, Qt::AlignLeft | Qt::AlignVCenter);
        value(s, QStringLiteral("lblDriveEach%1").arg(i),
            { kEachLeft + 45, top, kExtendedLeft - kEachLeft - 90, 360 }, right)
            .figure
            = true;
        value(s, QStringLiteral("lblDriveExtended%1").arg(i),
            { kExtendedLeft + 45, top, kPriceWidth - 90, 360 }, right)
            .figure
            = true;
    }
    rule(s, QStringLiteral("linDriveRows"), lowerTop + kRow + 450, driveLeft);
    divider(s, QStringLiteral("linDriveEach"), kEachLeft, lowerTop, lowerTop + lowerHeight);
    divider(s, QStringLiteral("linDriveExtended"), kExtendedLeft, lowerTop, lowerTop + lowerHeight);

    // ---- Heading bar of the option lines: headings only, unruled -------------------------------
    const double barTop = 3780;
    ReportControl& bar = s.addBox(QStringLiteral("shpOptionBar"), { 0, barTop, kWidth, 300 });
    bar.backColor = QColor(217, 217, 217);
    // Headings 270 high start 15 below the top of the 300 high bar, which leaves 15 beneath them
    // as well. The empty prefix and the null value names make columnRows() add captions and
    // nothing else.
    columnRows(s, QString(),
        {
            { "Qty", "lblOptionQtyHeading", nullptr, 0, 720, centre },
            { "Part Number", "lblOptionPartHeading", nullptr, 720, 1800, centre },
            { "Options/Accessories", "lblOptionNameHeading", nullptr, 2520, kEachLeft - 2520, centre },
            { "Each", "lblOptionEachHeading", nullptr, kEachLeft, kExtendedLeft - kEachLeft, centre },
            { "Extended", "lblOptionExtendedHeading", nullptr, kExtendedLeft, kPriceWidth, centre },
        },
        barTop + 15, barTop + 300);
}

ReportControl& FanPageHead::headerControl(const QString& name) const
{
    // Found by name among the section's controls, as the drive rows are numbered.
    ReportControl* control = mHeader.control(name);
    // Item caption and part number labels are in the footer, so one lookup serves both sections.
    // The header is searched first, and a name used in both would resolve to the header's control.
    if (!control)
        control = mFooter.control(name);
    if (!control)
        throw std::runtime_error("Control not found: " + name.toStdString());
    return *control;
}

void FanPageHead::set(const QString& name, const QString& text)
{
    headerControl(name).text = text;
}

// The text goes in before the fitting, since FitFieldText is given the cell and not a text of its
// own.
void FanPageHead::setFitted(const QString& name, const QString& text)
{
    ReportControl& cell = headerControl(name);
    cell.text = text;
    FitFieldText(cell, mReport);
}

void FanPageHead::setPrice(const QString& name, const QVariant& value, const QString& line)
{
    ReportControl& cell = headerControl(name);
    cell.text = priceText(value, line);
    // Puts the normal size back in case the cell last held the smaller quote text.
    cell.fontSize = kPriceSize;
}

// Replaces both text and size, so it must come after any setPrice() on the same cell, as in
// fillDrives().
void FanPageHead::callForQuote(const QString& name)
{
    ReportControl& cell = headerControl(name);
    cell.text = kCallForQuote;
    cell.fontSize = kCallForQuoteSize;
}

// Resets what belongs to a single fan. The item number, the two unchecked flags and mMotorFound
// are left alone, so they carry over from group to group. The fan count falls back to 1, which is
// what a group without a fan line, or with a quantity of zero, then uses.
void FanPageHead::clear(FanPageState& state)
{
    state.mFanQuantity = 1;
    state.mModel.clear();
    state.mSeries.clear();
    for (const char* name : kClearedValues)
        set(QString::fromLatin1(name), QString());
    for (const char* name : kFooterLabels)
        set(QString::fromLatin1(name), QString());
    // Undoes callForQuote(), which leaves its smaller size on the cell.
    for (const char* name : kPriceCells)
        headerControl(QString::fromLatin1(name)).fontSize = kPriceSize;
    set(QStringLiteral("lblDriveData"), QStringLiteral("Drive Data"));
    set(QStringLiteral("lblMotorData"), QStringLiteral("Motor Data"));
}

// Clearing comes first so that a failure part-way leaves blanks and not the figures of the fan
// before. The exception ends here: cells filled before it keep their text, the rest stay empty,
// and the report goes on. A drive line without a price, for instance, leaves the fan and motor
// boxes blank, because the drives are filled first.
void FanPageHead::format(FanPageState& state)
{
    try {
        clear(state);
        fill(state);
    } catch (const std::exception& error) {
        const QString text = platform::ErrorText(error);
        // With a handler set, the message goes to it and no message is shown from here.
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
    // The flag is only ever raised here, so one group with the box unticked is enough to keep it
    // up for the rest of the run. The Null test has to come first because number() would read a
    // Null as zero, that is, as unticked.
    if (!box1725.isNull() && box1725.isValid() && number(box1725) == 0)
        state.mMotor1725Unchecked = true;
    const QVariant box60 = mReport.value(QStringLiteral("Motor 60 Cycle"));
    if (!box60.isNull() && box60.isValid() && number(box60) == 0)
        state.mMotor60CycleUnchecked = true;

    // Counted before the order lines are read, so a group that fails with an error still uses up
    // its number and those after it keep theirs. From a count of 0, the first group prints "Item
    // 1" in the header and "List Price - Item 1" or "Net Price - Item 1" in the footer.
    state.mItemNumber = int16_t(state.mItemNumber + 1);
    const QString n = QString::number(state.mItemNumber);
    set(QStringLiteral("lblItemNumberHeader"), QStringLiteral("Item ") + n);
    set(QStringLiteral("txtItemListPrice"), mStyle.itemCaption + n);

    const QVariant groupId = mReport.value(QStringLiteral("Group Id"));
    fillDrives(groupId);
    // The fan must come before the motor: fillFan() works out mFanQuantity, which fillMotor()
    // hands to the style's price function. The drives depend on neither.
    fillFan(groupId, state);
    fillMotor(groupId, state);
}

void FanPageHead::fillDrives(const QVariant& groupId)
{
    const QList<QSqlRecord> drives = gPriceDb->rows(
        QStringLiteral(
            "select * from [Order Details] where [Type]='DRIVES' and [Order Id]=? and [Group Id]=?"),
        { gOrderId, groupId });
    // Stops at the two rows that layOut() provides; asking for a third would make headerControl()
    // throw.
    for (int i = 1; i <= 2 && i <= drives.size(); ++i) {
        const QSqlRecord& line = drives[i - 1];
        const QString nameLabel = QStringLiteral("lblDriveName%1").arg(i);
        const QString eachLabel = QStringLiteral("lblDriveEach%1").arg(i);
        const QString extendedLabel = QStringLiteral("lblDriveExtended%1").arg(i);
        const QString name = columnText(line, "Item Name");
        set(nameLabel, name);
        // The fan count of 1 is a filler. List prices ignore the count, and net prices extend a
        // drive line over its own quantity.
        const FanLinePrices prices = mStyle.prices(line, 1);
        const QString shown = QStringLiteral("the drive line ") + name;
        setPrice(eachLabel, prices.each, shown);
        setPrice(extendedLabel, prices.extended, shown);
        // The name must match exactly, letter case included. Such a line gets a longer caption,
        // and a zero price turns into the quote text in both cells; a line of another name with a
        // zero price keeps its formatted figure. A Null price doesn't get this far, as setPrice()
        // has already thrown.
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
    // The captions are set before the fan line is looked for, so they suit the units in use even
    // when the group has no fan and the cells below stay blank.
    const bool si = !gImperialUnits;
    set(QStringLiteral("lblCFM"), si ? QStringLiteral("l/s") : QStringLiteral("CFM"));
    set(QStringLiteral("lblSP"), si ? QStringLiteral("Pa") : QStringLiteral("S.P."));
    set(QStringLiteral("lblBHP"), si ? QStringLiteral("Watts") : QStringLiteral("BHP"));
    const QList<QSqlRecord> fans = gPriceDb->rows(
        QStringLiteral(
            "select * from [Order Details] where [Type]='BLOWERS' and [Order Id]=? and [Group Id]=?"),
        { gOrderId, groupId });
    if (fans.isEmpty())
        return; // the fan cells stay empty
    const QSqlRecord& fan = fans.first();

    const double quantity = columnNumber(fan, "Quantity");
    // Zero, negative or missing quantities leave the count of 1 set by clear(). A quantity of 0.4
    // rounds to 0 and is raised to 1. The Qty cell prints the stored quantity, not this rounded
    // count.
    if (quantity > 0) {
        // A fraction that rounds to no fan at all still orders one.
        state.mFanQuantity = std::max<int16_t>(vb::CInt(quantity), 1);
    }
    // Read after the count is settled, because a net price is extended over it.
    const FanLinePrices prices = mStyle.prices(fan, state.mFanQuantity);
    const QString model = columnText(fan, "Item Name");
    set(QStringLiteral("txtFanEach"), priceText(prices.each, QStringLiteral("the fan ") + model));
    set(QStringLiteral("txtFanExtended"), priceText(prices.extended, QStringLiteral("the fan ") + model));

    const QString notes = columnText(fan, "Notes");
    ReportControl& name = headerControl(QStringLiteral("txtFanName"));
    // Model "TB-300" with the note "Spare" prints as "TB-300 [Spare]". A note that only repeats
    // the model is dropped.
    name.text = !notes.isEmpty() && notes != model ? model + QStringLiteral(" [") + notes + QLatin1Char(']')
                                                   : model;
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

    // Kept for OptionReference(), which looks up the options of this fan by model and then by
    // series; option lines must therefore be handled after the fan's head is formatted.
    state.mModel = model;
    set(QStringLiteral("lblFanPartNumber"), columnText(fan, "Code"));
    state.mSeries = mStyle.series(fan);

    const double cfm = columnNumber(fan, "CFM");
    const double sp = columnNumber(fan, "SP");
    const double bhp = columnNumber(fan, "BHP");
    // The pressure in the page's units with the program's own digits: a duty typed as 500 Pa
    // reads 500 in SI and 2.007 in inch-pound units, never 2.007387.
    set(QStringLiteral("txtSP"), StaticPressureText(sp, si));
    // The stored airflow and power are in inch-pound units, so the SI branch passes them to the
    // converting texts. The captions above were chosen by the same flag and must stay in step with
    // it.
    if (si) {
        set(QStringLiteral("txtCFM"), LitresPerSecondText(cfm));
        set(QStringLiteral("txtBHP"), WattsText(bhp));
    } else {
        set(QStringLiteral("txtCFM"), DutyFigureText(DutyFigure::Airflow, cfm, false));
        set(QStringLiteral("txtBHP"), FigureText(column(fan, "BHP")));
    }
    // A duty figure of zero is blanked after the fact, so the cell is empty instead of showing 0.
    // The same goes for pressure, power and speed.
    if (cfm == 0)
        set(QStringLiteral("txtCFM"), QString());
    if (sp == 0)
        set(QStringLiteral("txtSP"), QString());
    if (bhp == 0)
        set(QStringLiteral("txtBHP"), QString());
    set(QStringLiteral("txtRPM"), columnNumber(fan, "RPM") != 0 ? columnText(fan, "RPM") : QString());

    const double turnsOpen = columnNumber(fan, "Turns Open");
    set(QStringLiteral("lblDriveData"),
        turnsOpen == 0 ? QStringLiteral("Drive Data")
                       : QStringLiteral("Drive Data (") + FigureText(column(fan, "Turns Open"))
                + QStringLiteral(" turns open)"));
    // Position 2 gives "Motor Data (position: 2)"; zero or Null leaves the plain title.
    const double position = columnNumber(fan, "Motor Position");
    set(QStringLiteral("lblMotorData"),
        position == 0 ? QStringLiteral("Motor Data")
                      : QStringLiteral("Motor Data (position: ") + columnText(fan, "Motor Position")
                + QLatin1Char(')'));
}

// Has three outcomes. Without a motor line, fillFanMotor() tries the fan's built-in motor. With a
// line whose code isn't in [Motors], the cells come from the line alone, and horsepower and phase
// stay blank. With a catalogue row, its description is joined with the volts and speed ordered on
// the line.
void FanPageHead::fillMotor(const QVariant& groupId, FanPageState& state)
{
    const QList<QSqlRecord> lines = gPriceDb->rows(
        QStringLiteral(
            "select * from [Order Details] where [Type]='MOTORS' and [Order Id]=? and [Group Id]=?"),
        { gOrderId, groupId });
    if (lines.isEmpty()) {
        fillFanMotor(groupId);
        return;
    }
    const QSqlRecord& line = lines.first();
    // The motor line's own price, or "Call for Quote" where it has none.
    auto setMotorPrices = [&] {
        // The fan count is passed because the style asks for one; a motor line is extended over
        // its own quantity or carries its stored extended price.
        const FanLinePrices prices = mStyle.prices(line, state.mFanQuantity);
        // A Null unit price reads as zero here and so becomes a quote as well. Once there is a
        // unit price, an empty extended price is an error raised by setPrice().
        if (number(prices.each) == 0) {
            callForQuote(QStringLiteral("lblMotorEach"));
            callForQuote(QStringLiteral("lblMotorExtended"));
        } else {
            const QString shown = QStringLiteral("the motor ") + columnText(line, "Code");
            setPrice(QStringLiteral("lblMotorEach"), prices.each, shown);
            setPrice(QStringLiteral("lblMotorExtended"), prices.extended, shown);
        }
    };
    const QList<QSqlRecord> motors = gPriceDb->rows(
        QStringLiteral("select * from [Motors] where [Part Number]=?"), { columnText(line, "Code") });
    if (motors.isEmpty()) {
        // A code the catalogue no longer holds raises no warning, but the motor is on the order
        // and in its price: the row prints what the line itself says of it.
        set(QStringLiteral("lblMotorCycle"), QStringLiteral("60"));
        // Line volts above 3000 have 3000 taken off before printing: 3460 and 460 both print as
        // "[460]". Zero or less leaves the cell blank.
        const double volts = columnNumber(line, "Volts");
        if (volts > 0)
            setFitted(QStringLiteral("lblMotorVoltage"),
                QLatin1Char('[') + vb::CStr(volts > 3000 ? volts - 3000 : volts) + QLatin1Char(']'));
        const double rpm = columnNumber(line, "RPM");
        set(QStringLiteral("lblMotorRPM"), rpm != 0 ? vb::CStr(rpm) : QStringLiteral("1725"));
        ReportControl& type = headerControl(QStringLiteral("lblMotorType"));
        type.text = columnText(line, "Item Name");
        FitFieldText(type, mReport);
        set(QStringLiteral("lblMotorPartNumber"), columnText(line, "Code"));
        setMotorPrices();
        return;
    }
    const QSqlRecord& motor = motors.first();

    // Set only when the catalogue knows the motor. Neither an unknown code nor a motor built into
    // the fan raises it, and clear() doesn't lower it again.
    state.mMotorFound = true;
    const QVariant hp = column(motor, "HP");
    // A Null would otherwise be read as zero horsepower. Throwing here leaves the remaining motor
    // cells blank.
    if (hp.isNull())
        throw std::runtime_error(
            QStringLiteral("The motor %1 has no horsepower in the price list's [Motors].")
                .arg(columnText(motor, "Part Number"))
                .toStdString());
    set(QStringLiteral("lblMotorHP"), HorsepowerText(vb::Sng(number(hp))));
    set(QStringLiteral("lblMotorCycle"), QStringLiteral("60"));
    setMotorPrices();
    set(QStringLiteral("lblMotorPartNumber"), columnText(motor, "Part Number"));
    // A ticked Boolean reads as -1, hence the test against zero and not for a positive value.
    setFitted(QStringLiteral("lblMotorPhase"),
        number(column(motor, "3 Phase")) != 0 ? QStringLiteral("3 Phase") : QStringLiteral("1 Phase"));
    const double rpm = columnNumber(line, "RPM");
    set(QStringLiteral("lblMotorRPM"), rpm != 0 ? vb::CStr(rpm) : QStringLiteral("1725"));

    const double volts = columnNumber(line, "Volts");
    const QString voltage = columnText(motor, "Voltage");
    QString voltageText;
    // The range of the line's volts decides where the brackets go. With a catalogue voltage of
    // "230/460", volts of 460 print "[460] 230/460", 3460 prints "230/460 [460]", and exactly 3000
    // prints the catalogue text alone.
    if (volts < 3000)
        voltageText = QLatin1Char('[') + columnText(line, "Volts") + QStringLiteral("] ") + voltage;
    else if (volts > 3000)
        voltageText = voltage + QStringLiteral(" [") + vb::CStr(volts - 3000) + QLatin1Char(']');
    else
        voltageText = voltage;
    setFitted(QStringLiteral("lblMotorVoltage"), voltageText);
    const QString frame = columnText(motor, "Frame");
    const QString description = columnText(motor, "Description");
    ReportControl& type = headerControl(QStringLiteral("lblMotorType"));
    // Description "TEFC" with frame "56" becomes "TEFC (56 Fr)"; without a frame the description
    // stands alone.
    type.text
        = frame.isEmpty() ? description : description + QStringLiteral(" (") + frame + QStringLiteral(" Fr)");
    FitFieldText(type, mReport);
}

// Splits at the last comma, so a voltage list may hold commas itself: "208, 230, 3 Phase" gives
// "208, 230" and "3 Phase". Without a comma the text goes to one side: "3 Phase" is taken as the
// phase, "230" as the voltage. Empty text gives two empty parts.
MotorPhaseParts SplitDirectDrivePhase(const QString& phaseText)
{
    const QString text = phaseText.trimmed();
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    if (comma >= 0)
        return { text.left(comma).trimmed(), text.mid(comma + 1).trimmed() };
    if (text.contains(QLatin1String("Phase"), Qt::CaseInsensitive))
        return { QString(), text };
    return { text, QString() };
}

void FanPageHead::fillFanMotor(const QVariant& groupId)
{
    // A direct-drive fan has no motor line: its motor comes with the fan, rated with it and priced
    // in its price. A belt-drive fan without a motor line has no motor to print.
    const QList<QSqlRecord> fans = gPriceDb->rows(
        QStringLiteral(
            "select * from [Order Details] where [Type]='BLOWERS' and [Order Id]=? and [Group Id]=?"),
        { gOrderId, groupId });
    // Returning here leaves the motor cells as clear() left them, apart from the box title, which
    // fillFan() has already set.
    if (fans.isEmpty() || number(column(fans.first(), "Direct Drive")) == 0)
        return;
    const QSqlRecord& fan = fans.first();
    const double hp = columnNumber(fan, "HP");
    if (hp > 0)
        set(QStringLiteral("lblMotorHP"), HorsepowerText(vb::Sng(hp)));
    set(QStringLiteral("lblMotorCycle"), QStringLiteral("60"));
    const MotorPhaseParts phase = SplitDirectDrivePhase(columnText(fan, "DD Motor Phase"));
    setFitted(QStringLiteral("lblMotorVoltage"), phase.voltage);
    setFitted(QStringLiteral("lblMotorPhase"), phase.phase);
    const double rpm = columnNumber(fan, "Motor RPM");
    // No speed is assumed here: unlike a motor line, which falls back to 1725, a fan without a
    // motor speed leaves the cell empty.
    if (rpm != 0)
        set(QStringLiteral("lblMotorRPM"), vb::CStr(rpm));
    ReportControl& type = headerControl(QStringLiteral("lblMotorType"));
    // The two price cells stay empty, and this text tells the reader why.
    type.text = QStringLiteral("Direct drive, in the fan's price");
    FitFieldText(type, mReport);
}

// ---- Frame -------------------------------------------------------------------------------------

namespace {

const QColor kDarkBlue(0, 0, 128);

// Dates come back from the database as ISO text; a value that is no date prints as it stands.
QString dateText(const QVariant& value, const QString& pattern)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.typeId() == QMetaType::QDateTime)
        return vb::Format(value.toDateTime(), pattern);
    if (value.typeId() == QMetaType::QDate)
        return vb::Format(value.toDate(), pattern);
    const QString text = value.toString().trimmed();
    // The layouts are tried in turn: date and time with a space between, then ISO date and time,
    // then an ISO date alone. Text that fits none of them, such as "ASAP", is printed trimmed but
    // otherwise unchanged, so a free wording isn't lost.
    QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            return vb::Format(day, pattern);
        return text;
    }
    return vb::Format(moment, pattern);
}

ReportControl& heading(
    ReportSection& s, const QString& name, const QRectF& rect, const QString& text, double size = 9)
{
    ReportControl& label = s.addLabel(name, rect, text);
    label.bold = true;
    label.fontSize = size;
    return label;
}

// Adds a control bound to a record column, in contrast to the labels, whose text is set by code.
ReportControl& field(
    ReportSection& s, const QString& name, const QRectF& rect, const QString& column, double size = 11)
{
    ReportControl& f = s.addField(name, rect, column);
    f.fontSize = size;
    return f;
}

} // namespace

FanPagesReport::FanPagesReport(const QString& name, const QString& shipWeightText)
    : Report(name)
    , mShipWeightText(shipWeightText)
{
    // Letter, portrait, half-inch margins: the orientation belongs to the layout, so a run never
    // touches the printer's settings.
    setPaperSize({ 12240, 15840 });
    setLandscape(false);
    // Half-inch margins of 720 leave 10800 of the 12240 wide sheet for printing.
    leftMargin = rightMargin = topMargin = bottomMargin = 720;
    reportHeader().height = 0;
}

FanPagesReport::~FanPagesReport() = default;

// The bands are letterhead 0 to 1080, purchase order 1140 to 1500, address boxes 1590 to 3930,
// instructions 4020 to 4860 and a closing line at 4950. Most values are fields bound to their
// columns; the three dates are labels that start empty, because FillFanPageHeaderDates() has to
// format them.
void LayOutFanPageHeader(ReportSection& s, const QString& reportTitle)
{
    constexpr double kWidth = FanPageHead::kWidth;
    s.height = 5052;
    // Letterhead: the maker's name large, then a framed band with address, telephone and fax.
    ReportControl& first
        = s.addLabel(QStringLiteral("lblCompanyName1"), { 0, 0, 1900, 600 }, kMakerNameFirst.read());
    first.fontSize = 24;
    first.bold = true;
    first.foreColor = kDarkBlue;
    first.wordWrap = false;
    ReportControl& rest
        = s.addLabel(QStringLiteral("lblCompanyName2"), { 1900, 170, 4500, 420 }, kMakerNameRest.read());
    rest.fontSize = 16;
    rest.bold = true;
    rest.foreColor = kDarkBlue;
    rest.wordWrap = false;
    ReportControl& title
        = s.addLabel(QStringLiteral("lblTitle"), { kWidth - 3000, 60, 3000, 420 }, reportTitle);
    title.fontSize = 16;
    title.bold = true;
    title.alignment = Qt::AlignRight | Qt::AlignTop;
    s.addBox(QStringLiteral("shpLetterBand"), { 0, 660, kWidth, 330 });
    s.addLabel(QStringLiteral("lblAddress"), { 60, 690, 6600, 270 },
         kMakerStreet.read() + QStringLiteral(", ") + kMakerCityLine.read())
        .fontSize
        = 9;
    ReportControl& phone = s.addLabel(QStringLiteral("lblTelephone"), { 6700, 690, kWidth - 6760, 270 },
        QStringLiteral("Tel: ") + kMakerTelephone.read() + QStringLiteral("   Fax: ") + kMakerFax.read());
    phone.fontSize = 9;
    phone.alignment = Qt::AlignRight | Qt::AlignTop;
    s.addLine(QStringLiteral("linLetterhead"), { 0, 1080 }, { kWidth, 1080 });

    // Purchase order and order date.
    const double poTop = 1140;
    s.addBox(QStringLiteral("shpPurchaseOrder"), { 0, poTop, 5300, 360 });
    heading(s, QStringLiteral("lblPurchaseOrder"), { 60, poTop + 45, 2300, kRow },
        QStringLiteral("Purchase Order No.:"), 10)
        .wordWrap
        = false;
    field(s, QStringLiteral("txtPurchaseOrder"), { 2400, poTop + 45, 2840, kRow },
        QStringLiteral("Purchase Order"), 10)
        .wordWrap
        = false;
    s.addBox(QStringLiteral("shpOrderCreated"), { 5428, poTop, kWidth - 5428, 360 });
    heading(s, QStringLiteral("lblOrderCreated"), { 5488, poTop + 45, 1600, kRow },
        QStringLiteral("Order Created:"), 10);
    s.addLabel(QStringLiteral("txtOrderCreated"), { 7100, poTop + 45, kWidth - 7160, kRow }, QString())
        .fontSize
        = 10;

    // From, Ship To and Ship Via.
    const double boxTop = 1590, boxHeight = 2340, boxWidth = kWidth / 3;
    // The three arrays are read with the same index, so an entry added or moved in one must be
    // added or moved in the others.
    const char* const titles[] = { "From", "Ship To:", "Ship Via:" };
    const char* const columns[] = { "Order From", "Ship To", "Ship Via" };
    const char* const names[] = { "txtOrderFrom", "txtShipTo", "txtShipVia" };
    for (int i = 0; i < 3; ++i) {
        const double left = i * boxWidth;
        s.addBox(QStringLiteral("shpAddress%1").arg(i + 1), { left, boxTop, boxWidth, boxHeight });
        heading(s, QStringLiteral("lblAddressTitle%1").arg(i + 1),
            { left + 60, boxTop + 45, boxWidth - 120, 300 }, QString::fromLatin1(titles[i]), 11);
        s.addLine(QStringLiteral("linAddressTitle%1").arg(i + 1), { left, boxTop + 390 },
            { left + boxWidth, boxTop + 390 });
        // The third box also holds the two dates, so its field is cut to 780 and ends at 2820,
        // just above the first date caption at 2850. The other two fields use the rest of their
        // box.
        const double height = i == 2 ? 780 : boxHeight - 480;
        field(s, QString::fromLatin1(names[i]), { left + 60, boxTop + 450, boxWidth - 120, height },
            QString::fromLatin1(columns[i]));
    }
    const double viaLeft = 2 * boxWidth;
    const struct {
        const char* caption;
        const char* name;
        const char* valueName;
        double top;
    } dates[] = { { "Requested Ship By Date:", "lblShipByDate", "txtShipByDate", boxTop + 1260 },
        { "Do NOT Ship Before:", "lblShipAfterDate", "txtShipAfterDate", boxTop + 1780 } };
    for (const auto& d : dates) {
        ReportControl& c = s.addLabel(QString::fromLatin1(d.name),
            { viaLeft + 60, d.top, boxWidth - 120, kRow }, QString::fromLatin1(d.caption));
        c.wordWrap = false;
        c.italic = true;
        c.fontSize = 9;
        ReportControl& v = s.addLabel(QString::fromLatin1(d.valueName),
            { viaLeft + 60, d.top + kRow, boxWidth - 120, kRow }, QString());
        v.fontSize = 11;
        v.alignment = Qt::AlignRight | Qt::AlignTop;
    }

    // Other instructions and the project id.
    const double lowTop = 4020, lowHeight = 840;
    s.addBox(QStringLiteral("shpInstructions"), { 0, lowTop, 7152, lowHeight });
    heading(s, QStringLiteral("lblInstructions"), { 60, lowTop + 45, 3000, kRow },
        QStringLiteral("Other Instructions:"));
    field(s, QStringLiteral("txtOtherInstructions"), { 60, lowTop + 330, 7032, 480 },
        QStringLiteral("Other Instructions"));
    s.addBox(QStringLiteral("shpProjectId"), { 7152, lowTop, kWidth - 7152, lowHeight });
    heading(
        s, QStringLiteral("lblProjectId"), { 7212, lowTop + 45, 2000, kRow }, QStringLiteral("Project ID:"));
    field(s, QStringLiteral("txtReference"), { 7212, lowTop + 330, kWidth - 7272, 480 },
        QStringLiteral("Reference"));
    s.addLine(QStringLiteral("linPageHeader"), { 0, 4950 }, { kWidth, 4950 });
}

// Needs the three labels that LayOutFanPageHeader() adds, since the looked-up controls are used
// without a test. The labels keep their text until the next call, so it has to be called again
// whenever the current record changes.
void FillFanPageHeaderDates(Report& report)
{
    report.control(QStringLiteral("txtOrderCreated"))->text
        = dateText(report.value(QStringLiteral("Order Created")), QStringLiteral("MMM dd, yyyy h:mm AM/PM"));
    report.control(QStringLiteral("txtShipByDate"))->text
        = dateText(report.value(QStringLiteral("Ship By Date")), QStringLiteral("MMM dd, yyyy"));
    report.control(QStringLiteral("txtShipAfterDate"))->text
        = dateText(report.value(QStringLiteral("Ship After Date")), QStringLiteral("MMM dd, yyyy"));
}

void LayOutOptionLine(ReportSection& s)
{
    constexpr double kWidth = FanPageHead::kWidth;
    s.height = 336;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    // With a column name the cell is a field bound to it; without one it is a label that starts
    // empty and needs its text from code. The cell is 276 high from 30, inside the 336 high line.
    auto cell = [&](const QString& name, double x, double width, const QString& column,
                    int alignment) -> ReportControl& {
        ReportControl& c = column.isEmpty() ? s.addLabel(name, { x + 45, 30, width - 90, 276 }, QString())
                                            : s.addField(name, { x + 45, 30, width - 90, 276 }, column);
        c.fontSize = 9;
        c.alignment = alignment;
        c.wordWrap = false;
        return c;
    };
    cell(QStringLiteral("txtQuantity"), 0, 720, QStringLiteral("Quantity"), centre).figure = true;
    // A long part number or description wraps rather than being cut, a word longer than the line
    // broken where it must, as in a cell that grows; FitOptionLine makes the line as tall as its text.
    for (ReportControl* wrapping : { &cell(QStringLiteral("txtPartNumber"), 720, 1800, QString(), left),
             &cell(QStringLiteral("txtItemName"), 2520, kEachLeft - 2520, QString(), left) })
        wrapping->wordWrap = wrapping->canGrow = true;
    cell(QStringLiteral("txtPrice"), kEachLeft, kExtendedLeft - kEachLeft, QString(), right).figure = true;
    // This pattern keeps a digit before the point, so a zero prints as 0.00.
    cell(QStringLiteral("txtExtended"), kExtendedLeft, kWidth - kExtendedLeft, QStringLiteral("Extended"),
        right)
        .outputFormat
        = QStringLiteral("#,##0.00");
    // These edges repeat those of the fan box and of the heading bar, so the columns line up down
    // the page. FitOptionLine() recognises the dividers by their type and the bottom rule by its
    // name.
    for (double x : { 0.0, 720.0, 2520.0, kEachLeft, kExtendedLeft, kWidth })
        divider(s, QStringLiteral("linDetail%1").arg(int(x)), x, 0, 336);
    s.addLine(QStringLiteral("linDetailBottom"), { 0, 330 }, { kWidth, 330 });
}

// Must run after the two texts are set, and again for each option line. It starts from the fixed
// sizes and not from the present ones, so a one-line option after a tall one shrinks back to 336.
void FitOptionLine(ReportSection& s)
{
    constexpr double kTop = 30, kCell = 276, kLine = 336; // twips
    double cell = kCell;
    for (const char* name : { "txtPartNumber", "txtItemName" }) {
        const ReportControl& c = *s.control(QLatin1String(name));
        const QFont font = TwipsFont(c.fontFamily, c.fontSize, c.bold, c.italic);
        // The tallest of the two wrapped texts decides, rounded up so that the last line isn't
        // clipped by a fraction, and with 276 as the least height.
        cell = std::max(cell, std::ceil(MeasureTwipsText(font, c.text, c.rect.width(), true).height()));
    }
    // A one-line text keeps the line's own height; a wrapped one gets the same room above and
    // below as a single line has.
    const double height = kTop + cell + (kLine - kTop - kCell);
    s.height = height;
    for (const auto& owned : s.controls()) {
        ReportControl& c = *owned;
        // Every text cell gets the common height, so one-line figures stay centred beside a
        // wrapped description. The bottom rule must be tested before the general case for lines:
        // it is a line too, and moving just its lower end would make it slant.
        if (c.type == ReportControl::Label || c.type == ReportControl::Field)
            c.rect.setHeight(cell);
        else if (c.name == QLatin1String("linDetailBottom"))
            c.rect = QRectF(QPointF(0, height - 6), QPointF(c.rect.right(), height - 6));
        else if (c.type == ReportControl::Line)
            c.rect.setBottom(height);
    }
}

QRectF LayOutFanPageFooter(ReportSection& s)
{
    constexpr double kWidth = FanPageHead::kWidth;
    s.height = 1308;
    // The break after the footer starts a new page once a group is finished.
    s.newPage = ReportSection::NewPageAfter;

    // Maker-use part numbers.
    const double blockWidth = 5300, top = 120;
    s.addBox(QStringLiteral("shpTarnoUse"), { 0, top, blockWidth, 1140 });
    heading(s, QStringLiteral("lblTarnoUseTitle"), { 60, top + 30, 3000, kRow },
        QStringLiteral("Tarno Use: Part Numbers"));
    s.addLine(QStringLiteral("linTarnoUseTitle"), { 0, top + 300 }, { blockWidth, top + 300 });
    // Holds two caption and label pairs per row. The label names must match kFooterLabels and the
    // names that fillFan() sets; they also serve as design text until clear() blanks them.
    const char* const rows[3][4] = { { "Blower/Fan", "lblTarnoUseFan", "Bushing", "lblTarnoUseBushing" },
        { "Motor Pulley", "lblTarnoUseMotorPulley", "Belt", "lblTarnoUseBelt" },
        { "Blower Pulley", "lblTarnoUseBlowerPulley", "Platform", "lblTarnoUsePlatform" } };
    for (int r = 0; r < 3; ++r) {
        const double y = top + 360 + r * kRow;
        for (int c = 0; c < 2; ++c) {
            const double x = c == 0 ? 60 : 2700;
            s.addLabel(QStringLiteral("lblTarnoUseCaption%1%2").arg(r).arg(c), { x, y, 1140, kRow },
                 QString::fromLatin1(rows[r][c * 2]))
                .fontSize
                = 8;
            ReportControl& v = s.addLabel(QString::fromLatin1(rows[r][c * 2 + 1]),
                { x + 1160, y, 1400, kRow }, QString::fromLatin1(rows[r][c * 2 + 1]));
            v.fontSize = 9;
            v.bold = true;
            v.wordWrap = false;
        }
    }

    // The fan's price: one fan, and the group's.
    const double priceLeft = 5428;
    s.addBox(QStringLiteral("shpItemListPrice"), { priceLeft, top, kWidth - priceLeft, 420 });
    // The text "Item" is a placeholder: FanPageHead::fill() replaces it with the price caption and
    // item number, finding the control by this name.
    ReportControl& itemCaption = s.addLabel(QStringLiteral("txtItemListPrice"),
        { priceLeft + 60, top + 75, kEachLeft - priceLeft - 120, kRow }, QStringLiteral("Item"));
    itemCaption.bold = true;
    itemCaption.fontSize = 10;
    itemCaption.alignment = right;
    ReportControl& each = s.addLabel(QStringLiteral("txtListPriceEach"),
        { kEachLeft + 45, top + 75, kExtendedLeft - kEachLeft - 90, kRow }, QString());
    each.figure = true;
    each.fontSize = 9;
    each.bold = true;
    each.alignment = right;
    divider(s, QStringLiteral("linListPriceEach"), kEachLeft, top, top + 420);
    divider(s, QStringLiteral("linListPriceExtended"), kExtendedLeft, top, top + 420);
    ReportControl& currency = s.addLabel(
        QStringLiteral("lblCurrency"), { priceLeft, top + 480, kWidth - priceLeft, 240 }, QString());
    currency.fontSize = 9;
    currency.bold = true;
    currency.italic = true;
    currency.alignment = Qt::AlignRight | Qt::AlignTop;
    // No control is added for the extended price. Its rectangle is returned instead, so that the
    // caller can place a control of its own there, in line with the Each cell.
    return { kExtendedLeft + 45, top + 75, kWidth - kExtendedLeft - 90, kRow };
}

// Depends on the model and series that fillFan() left in the state. A row for the exact model
// wins, and the series is asked only when there is none. No result means the option isn't listed
// for either, while a listed option with a Null reference gives empty text, so callers can tell
// the two apart.
std::optional<QString> OptionReference(const QString& code, const FanPageState& state)
{
    QList<QSqlRecord> rows = gPriceDb->rows(
        QStringLiteral("select [Reference] from [Option Index] where [Part Number]=? and [Model]=?"),
        { code, state.mModel });
    if (rows.isEmpty()) {
        rows = gPriceDb->rows(
            QStringLiteral("select [Reference] from [Option Index] where [Part Number]=? and [Series]=?"),
            { code, state.mSeries });
    }
    if (rows.isEmpty())
        return std::nullopt;
    return storedText(rows.first().value(0));
}

QString CurrencyLine()
{
    return gCanadaPricing ? QStringLiteral("All figures in Canadian Dollars")
                          : QStringLiteral("All figures in US Dollars");
}
