#include "selection/rpt_ten_list.h"

#include "platform/clock.h"
#include "platform/vb_numbers.h"
#include "shell/gui/report_services.h"
#include "shell/maker_letterhead.h"

#include <cmath>

using namespace platform;

namespace {

const QString kTitleFont = QStringLiteral("Times New Roman");
const QColor kShade(0xE0, 0xE0, 0xE0);

// The columns of a line, shared by the headings and the detail: left edge and width, twips. The
// list holds the values in the units the grid showed, so a heading that names a unit names the SI
// one (siHeading) when SI units are shown.
struct Column {
    const char* heading;
    const char* siHeading;
    const char* control;
    const char* field;
    double left;
    double width;
};
const Column kColumns[] = {
    { "Model", "Model", "txtName", "NAME", 0, 2500 },
    { "RPM", "RPM", "txtRpm", "RPM", 3100, 900 },
    { "BHP", "Watts", "txtBhp", "BHP", 4100, 900 },
    { "SE", "SE", "txtSe", "SE", 5100, 700 },
    { "LWA", "LWA", "txtLwa", "LWA", 5900, 800 },
    { "SONE", "SONE", "txtSone", "SONE", 6800, 800 },
};
constexpr double kUlLeft = 2550;
constexpr double kDuctedLeft = 7800;
constexpr double kDuctedWidth = 1500;

ReportControl& Bold(ReportControl& control, double points, const QString& family = QStringLiteral("Arial"))
{
    control.fontFamily = family;
    control.fontSize = points;
    control.bold = true;
    return control;
}

ReportControl& Centred(ReportControl& control)
{
    control.alignment = Qt::AlignHCenter | Qt::AlignTop;
    return control;
}

} // namespace

TenListDucted TenListDuctedTexts(const QString& lwaText, float distance, bool metricUnits)
{
    const double w = vb::Val(lwaText);
    if (w == 0 || !std::isfinite(w))
        return { QStringLiteral("----"), QStringLiteral("----") };
    const double metres = metricUnits ? double(distance) * 3.280839895 / 3.28 : double(distance) / 3.28;
    // No logarithm of a distance of 0 or less: the level is left unsaid, as on the details tab.
    if (!(metres > 0))
        return {};
    const double level = w - (8.685889 * std::log(metres) + 7.8);
    return { vb::Format(level, QStringLiteral("#")), vb::Format(level - 20, QStringLiteral("#")) };
}

TenListReport::TenListReport(const QString& name, const ReportRecords& records, const TenListChoices& choices)
    : Report(name)
    , mChoices(choices)
{
    caption = QStringLiteral("Top Ten Drive List");
    leftMargin = rightMargin = 720;
    topMargin = bottomMargin = 720;
    setRecords(records);
    // The header prints the search conditions even when the table holds no record.
    PrepareReportHandlers(*this, QString(), false);
}

void TenListReport::startList()
{
    control(QStringLiteral("lblDate"))->text = vb::Format(platform::today(), QStringLiteral("Long Date"));
    setLandscape(false);
    mCounter = 0;
}

bool TenListNameIsModel(const QString& stored, const QString& model)
{
    if (model.isEmpty())
        return false;
    const QString name = stored.trimmed();
    if (name == model)
        return true;
    // The grid's model text: the model, " x " and the shaft size, cut to its 18 characters.
    const QString shown = (model + QStringLiteral(" x ")).left(kTenListNameLength).trimmed();
    return name.startsWith(shown) && (name.size() == shown.size() || shown.size() > model.size());
}

bool TenListReport::formatRecord()
{
    ReportSection& line = detail();
    ++mCounter;
    // The stored text against the selected model, letter case and all; a line shown with its
    // shaft size is the model's too.
    line.visible = mCounter <= mChoices.total
        && (!mChoices.selectedModelOnly
            || TenListNameIsModel(value(QStringLiteral("NAME")).toString(), mChoices.selectedModel));
    return line.visible;
}

rptTenList::rptTenList(const ReportRecords& records, const TenListChoices& choices)
    : TenListReport(QStringLiteral("rptTenList"), records, choices)
{
    buildLayout();
    onReportStart = [this] { startList(); };
    detail().onFormat = [this] { Detail_Format(); };
}

void rptTenList::buildLayout()
{
    const double width = 10800;
    ReportSection& header = pageHeader();
    header.height = 2700;
    // The maker's name in one size, on one line beside the date.
    Bold(header.addLabel(QStringLiteral("Label1"), QRectF(0, 0, 6500, 590), QString::fromLatin1(kMakerName)),
        24, kTitleFont)
        .wordWrap
        = false;
    header.addLabel(QStringLiteral("lblDate"), QRectF(6600, 180, 4200, 300), QString()).alignment
        = Qt::AlignRight | Qt::AlignTop;
    header.addLine(QStringLiteral("Line1"), QPointF(0, 600), QPointF(width, 600));
    header.addBox(QStringLiteral("Shape1"), QRectF(0, 690, width, 330)).backColor = kShade;
    Bold(header.addLabel(
             QStringLiteral("Label3"), QRectF(90, 720, 4000, 290), QStringLiteral("Search Parameters")),
        11);

    // Search conditions: every record of one list holds the same ones, as typed on the screen in
    // the units it showed.
    const bool si = mChoices.metricUnits;
    struct Condition {
        const char* label;
        const char* siLabel;
        const char* field;
        double left, labelWidth, fieldWidth;
    };
    const Condition conditions[] = {
        { "CFM", "l/s", "S_CFM", 90, 600, 1500 },
        { "SP:", "Pa:", "S_SP", 2300, 450, 1300 },
        { "Temperature:", "Temperature:", "S_TEMP", 4200, 1300, 1000 },
        { "Elevation:", "Elevation:", "S_ELEVATE", 6700, 1100, 1500 },
    };
    for (const Condition& c : conditions) {
        Bold(header.addLabel(QStringLiteral("lbl%1").arg(QLatin1String(c.field)),
                 QRectF(c.left, 1140, c.labelWidth, 270), QString::fromLatin1(si ? c.siLabel : c.label)),
            10);
        header
            .addField(QStringLiteral("txt%1").arg(QLatin1String(c.field)),
                QRectF(c.left + c.labelWidth + 60, 1140, c.fieldWidth, 270), QString::fromLatin1(c.field))
            .figure
            = true;
    }

    header.addLine(QStringLiteral("Line2"), QPointF(0, 1530), QPointF(width, 1530));
    header.addBox(QStringLiteral("Shape2"), QRectF(0, 1620, width, 330)).backColor = kShade;
    Bold(header.addLabel(
             QStringLiteral("Label4"), QRectF(90, 1650, 4000, 290), QStringLiteral("Search Results")),
        11);

    const double headingTop = 2250;
    for (const Column& column : kColumns) {
        ReportControl& heading
            = Bold(header.addLabel(QStringLiteral("lblHead%1").arg(QLatin1String(column.field)),
                       QRectF(column.left, headingTop, column.width, 270),
                       QString::fromLatin1(si ? column.siHeading : column.heading)),
                10);
        if (column.left > 0)
            Centred(heading);
    }
    Centred(Bold(header.addLabel(QStringLiteral("lblHeadUL"), QRectF(kUlLeft, headingTop, 450, 270),
                     QStringLiteral("UL")),
        10));
    Centred(Bold(header.addLabel(QStringLiteral("lblHeadDucted"),
                     QRectF(kDuctedLeft, 1990, 2 * kDuctedWidth, 270), QStringLiteral("dBa Ducted Inlet")),
        10));
    Centred(Bold(header.addLabel(QStringLiteral("lblHeadOr"),
                     QRectF(kDuctedLeft, headingTop, kDuctedWidth, 270), QStringLiteral("or Outlet")),
        10));
    Centred(Bold(
        header.addLabel(QStringLiteral("lblHeadAnd"),
            QRectF(kDuctedLeft + kDuctedWidth, headingTop, kDuctedWidth, 270), QStringLiteral("and Outlet")),
        10));
    header.addLine(QStringLiteral("Line3"), QPointF(0, 2580), QPointF(width, 2580));

    ReportSection& line = detail();
    line.height = 300;
    for (const Column& column : kColumns) {
        ReportControl& field = line.addField(QLatin1String(column.control),
            QRectF(column.left, 15, column.width, 270), QLatin1String(column.field));
        field.wordWrap = false;
        // Every column but the model's holds a figure.
        field.figure = column.left > 0;
        if (column.left > 0)
            Centred(field);
    }
    // The UL box: an empty square on every line.
    line.addBox(QStringLiteral("chkULCert"), QRectF(kUlLeft + 135, 60, 180, 180));
    Centred(line.addLabel(QStringLiteral("txtdBAOR"), QRectF(kDuctedLeft, 15, kDuctedWidth, 270), QString()))
        .figure
        = true;
    Centred(line.addLabel(QStringLiteral("txtdBAAND"),
                QRectF(kDuctedLeft + kDuctedWidth, 15, kDuctedWidth, 270), QString()))
        .figure
        = true;

    pageFooter().height = 0;
}

void rptTenList::Detail_Format()
{
    if (!formatRecord())
        return;
    const int c = mCounter;
    const QString lwa = c >= 1 && c <= mChoices.gridLwa.size() ? mChoices.gridLwa[c - 1] : QString();
    const TenListDucted ducted = TenListDuctedTexts(lwa, mChoices.dbaDistance, mChoices.metricUnits);
    control(QStringLiteral("txtdBAOR"))->text = ducted.orOutlet;
    control(QStringLiteral("txtdBAAND"))->text = ducted.andOutlet;
}
