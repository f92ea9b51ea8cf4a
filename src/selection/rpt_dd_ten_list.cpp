/*
 * Lays out a printed list and counts its lines while it runs. The constructor builds all controls
 * from small tables of positions, then attaches the handlers. Report start sets the counter to
 * zero and writes the rank note, each detail record that formatRecord accepts adds one, and the
 * group footer, which closes the list, shows or hides the note by the total. Positions and sizes
 * are in twips, 1440 to the inch.
 */
#include "selection/rpt_dd_ten_list.h"

#include "shell/maker_letterhead.h"

using namespace platform;

namespace {

const QColor kShade(0xE0, 0xE0, 0xE0);
// 10800 twips are 7.5 inches. It also serves as the right-hand x position of the rules, which
// start at 90.
constexpr double kWidth = 10800; // between the margins

// The printed speed columns: the field's left edge and the heading's (the heading is centred on
// the field, so its width follows).
struct SpeedColumn {
    const char* heading;
    const char* headingControl;
    const char* control;
    const char* field;
    double headingLeft;
    double fieldLeft;
};
// Must stay below the smallest step between two field edges in the table below, 1080 (6048 to 7128
// and 8424 to 9504), or neighbouring figures overlap. The last field ends at 9504 + 1000 = 10504,
// inside the page width.
constexpr double kFieldWidth = 1000;
// Read twice by buildLayout, for the headings in the page header and for the fields of the detail
// line, so one row keeps both in step.
const SpeedColumn kSpeedColumns[] = {
    { "CFM", "Label14", "Field6", "CFM_Low", 3384, 3240 },
    { "SP", "Label15", "Field7", "SP_Low", 4590, 4536 },
    { "CFM", "Label22", "Field8", "CFM_Medium", 5976, 6048 },
    { "SP", "Label23", "Field9", "SP_Medium", 7200, 7128 },
    { "CFM", "Label25", "Field10", "CFM_High", 8424, 8424 },
    { "SP", "Label26", "txtsphigh", "SP_High", 9648, 9504 },
};

// A speed's heading over its two columns, from its left edge to the end of its SP column.
struct SpeedHeading {
    const char* control;
    const char* text;
    double left;
    double right;
};
const SpeedHeading kSpeedHeadings[] = {
    { "Label21", "Low Speed", 3384, 4536 + kFieldWidth },
    { "Label24", "Medium Speed", 5976, 7128 + kFieldWidth },
    { "Label27", "High Speed", 8424, 9504 + kFieldWidth },
};

// Returns the control it was given, so that a caller can go on to set figure or italic in the same
// statement. Wrapping is turned off each time; a control that should wrap has to turn it on
// afterwards.
ReportControl& Styled(
    ReportControl& control, double points, bool bold, int alignment = Qt::AlignLeft | Qt::AlignTop)
{
    control.fontSize = points;
    control.bold = bold;
    control.alignment = alignment;
    control.wordWrap = false;
    return control;
}

// A rule across the page with a shaded tab on it carrying the caption.
void AddBanner(ReportSection& section, const QString& suffix, double top, const QString& captionControl,
    const QString& caption)
{
    section.addLine(QStringLiteral("Line") + suffix, QPointF(90, top), QPointF(kWidth, top));
    // The suffix names the pair, Line1 with Shape1 for instance. The tab is 360 high and the
    // caption ends 45 + 290 = 335 below the rule, so it stays inside the shade.
    section.addBox(QStringLiteral("Shape") + suffix, QRectF(90, top, 2700, 360)).backColor = kShade;
    Styled(section.addLabel(captionControl, QRectF(180, top + 45, 2500, 290), caption), 11, true);
}

} // namespace

rptDDTenList::rptDDTenList(const ReportRecords& records, const TenListChoices& choices)
    : TenListReport(QStringLiteral("rptDDTenList"), records, choices)
{
    // Comes before the handlers are attached, because GroupFooter1 does not exist until the layout
    // has added its group.
    buildLayout();
    onReportStart = [this] { ReportStart(); };
    detail().onFormat = [this] { Detail_Format(); };
    groupFooter(QStringLiteral("GroupFooter1"))->onFormat = [this] { GroupFooter1_Format(); };
}

void rptDDTenList::buildLayout()
{
    ReportSection& header = pageHeader();
    header.height = 2950;
    // The maker's name in one size, on one line.
    ReportControl& name = Styled(header.addLabel(QStringLiteral("Label1"), QRectF(1485, 90, 8055, 620),
                                     QString::fromLatin1(kMakerName)),
        26, true);
    name.fontFamily = QStringLiteral("Times New Roman");
    name.wordWrap = false;
    Styled(header.addLabel(QStringLiteral("lblDate"), QRectF(7632, 648, kWidth - 7632, 270), QString()), 10,
        false, Qt::AlignRight | Qt::AlignTop);

    AddBanner(
        header, QStringLiteral("1"), 900, QStringLiteral("Label3"), QStringLiteral("Search Parameters"));
    // Search conditions: every record of one list holds the same ones.
    struct Condition {
        const char* label;
        const char* labelControl;
        const char* fieldControl;
        const char* field;
        double labelLeft, fieldLeft, top;
    };
    const Condition conditions[] = {
        { "CFM", "Label4", "Field1", "s_cfm", 2070, 3240, 1350 },
        { "SP:", "Label5", "Field2", "s_sp", 1980, 3240, 1710 },
        { "Temperature:", "Label6", "Field3", "s_temp", 4950, 6480, 1350 },
        { "Elevation:", "Label7", "Field4", "s_elevate", 4950, 6480, 1710 },
    };
    // For CFM the label is 3240 - 2070 - 90 = 1080 wide; its right-aligned text ends at 3150, 90
    // twips short of the value.
    for (const Condition& c : conditions) {
        // The labels end just before their values.
        Styled(header.addLabel(QLatin1String(c.labelControl),
                   QRectF(c.labelLeft, c.top, c.fieldLeft - c.labelLeft - 90, 270), QLatin1String(c.label)),
            10, true, Qt::AlignRight | Qt::AlignTop);
        Styled(header.addField(QLatin1String(c.fieldControl), QRectF(c.fieldLeft, c.top, 1400, 270),
                   QLatin1String(c.field)),
            10, false)
            .figure
            = true;
    }

    AddBanner(header, QStringLiteral("2"), 2070, QStringLiteral("Label8"), QStringLiteral("Search Results"));
    // Low Speed, for example, runs from 3384 to 4536 + 1000 = 5536 and is centred over that width
    // of 2152.
    for (const SpeedHeading& h : kSpeedHeadings) {
        ReportControl& heading
            = Styled(header.addLabel(QLatin1String(h.control), QRectF(h.left, 2232, h.right - h.left, 290),
                         QLatin1String(h.text)),
                10, true, Qt::AlignHCenter | Qt::AlignTop);
        heading.underline = true;
    }
    Styled(header.addLabel(QStringLiteral("Label9"), QRectF(360, 2600, 2600, 270), QStringLiteral("Model")),
        10, true);
    for (const SpeedColumn& c : kSpeedColumns) {
        // The heading reaches as far right of the field's centre as it starts left of it. For
        // CFM_Low the centre is 3240 + 500 = 3740, so a heading from 3384 is 2 * 356 = 712 wide
        // and ends at 4096. A headingLeft at or beyond the centre would give no width or a
        // negative one.
        const double centre = c.fieldLeft + kFieldWidth / 2;
        Styled(header.addLabel(QLatin1String(c.headingControl),
                   QRectF(c.headingLeft, 2600, 2 * (centre - c.headingLeft), 270), QLatin1String(c.heading)),
            10, true, Qt::AlignHCenter | Qt::AlignTop);
    }
    header.addLine(QStringLiteral("Line3"), QPointF(90, 2900), QPointF(kWidth, 2900));

    ReportSection& line = detail();
    // The fields end at 72 + 270 = 342, which leaves 38 twips of space before the next line.
    line.height = 380;
    Styled(line.addField(QStringLiteral("Field5"), QRectF(360, 72, 2800, 270), QStringLiteral("name")), 10,
        false);
    for (const SpeedColumn& c : kSpeedColumns)
        Styled(line.addField(QLatin1String(c.control), QRectF(c.fieldLeft, 72, kFieldWidth, 270),
                   QLatin1String(c.field)),
            10, false, Qt::AlignHCenter | Qt::AlignTop)
            .figure
            = true;

    // One group over the whole list (no field changes): its footer closes the list.
    addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QString(), 0, 600);
    // The footer can be looked up only once addGroup has made it. The label starts without text;
    // ReportStart fills it in.
    Styled(groupFooter(QStringLiteral("GroupFooter1"))
               ->addLabel(QStringLiteral("lblRankNotes"), QRectF(360, 216, kWidth - 360, 300), QString()),
        10, false)
        .italic
        = true;

    pageFooter().height = 0;
}

void rptDDTenList::ReportStart()
{
    startList();
    // Starts again with each run, so that lines counted in an earlier run of the same report do
    // not bring up the note for a shorter list.
    mPrinted = 0;
    control(QStringLiteral("lblRankNotes"))->text = QStringLiteral("Ordered by ") + mChoices.rankOrder;
    control(QStringLiteral("lblRankNotes"))->visible = true;
}

void rptDDTenList::Detail_Format()
{
    // A record that formatRecord turns down is not counted, so the total is of lines printed and
    // not of records read.
    if (formatRecord())
        ++mPrinted;
}

// Relies on running after the last detail line, when mPrinted holds the whole run's count: 0 or 1
// hides the note, 2 or more shows it.
void rptDDTenList::GroupFooter1_Format()
{
    // One line is in no order.
    control(QStringLiteral("lblRankNotes"))->visible = mPrinted >= 2;
}
