// The order's frame: letterhead and page header, the option lines, the fan's list price in the
// group footer, the page numbers and the order's totals and pricing warnings.
#include "projects/rpt_order.h"

#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"

#include <QColor>
#include <QDateTime>
#include <QLineEdit>
#include <QSet>
#include <exception>
#include <stdexcept>

using namespace platform;

namespace {

constexpr double kWidth = FanPageHead::kWidth;
constexpr double kRow = 270;
constexpr double kEachLeft = 8760;
constexpr double kExtendedLeft = 9744;
const QColor kDarkBlue(0, 0, 128);

double number(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return value.toDouble();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    return vb::Val(value.toString());
}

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

ReportControl& heading(ReportSection& s, const QString& name, const QRectF& rect, const QString& text, double size = 9)
{
    ReportControl& label = s.addLabel(name, rect, text);
    label.bold = true;
    label.fontSize = size;
    return label;
}

ReportControl& field(ReportSection& s, const QString& name, const QRectF& rect, const QString& column, double size = 11)
{
    ReportControl& f = s.addField(name, rect, column);
    f.fontSize = size;
    return f;
}

void vline(ReportSection& s, const QString& name, double x, double top, double bottom)
{
    s.addLine(name, { x, top }, { x, bottom });
}

} // namespace

rptOrder::rptOrder(const QString& shipWeightText)
    : Report(QStringLiteral("rptOrder"))
    , mShipWeightText(shipWeightText)
{
    setPaperSize({ 12240, 15840 });
    setLandscape(false);
    leftMargin = rightMargin = topMargin = bottomMargin = 720;
    caption = QStringLiteral("Tarno Industries Order");

    reportHeader().height = 0;
    buildPageHeader();
    ReportSection& header = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"),
        QStringLiteral("Group Id"), 4140, 1308);
    buildDetail();
    buildGroupFooter();
    buildPageFooter();
    buildReportFooter();
    mHead = std::make_unique<FanPageHead>(*this, header, *groupFooter(QStringLiteral("GroupFooter1")),
        FanPageHeadStyle::listPrices());

    // The toolbar, the placement (maximised the first time) and the zoom; "&E-Mail" addresses
    // the maker's sales desk. A run without rows is cancelled.
    PrepareReportHandlers(*this, kMakerSalesDesk.read());
    onReportStart = [this] { guarded(&rptOrder::ActiveReport_ReportStart); };
    pageHeader().onFormat = [this] { guarded(&rptOrder::PageHeader_Format); };
    header.onFormat = [this] { GroupHeader1_Format(); };
    detail().onFormat = [this] { guarded(&rptOrder::Detail_Format); };
    groupFooter(QStringLiteral("GroupFooter1"))->onFormat = [this] { guarded(&rptOrder::GroupFooter1_Format); };
    pageFooter().onFormat = [this] { guarded(&rptOrder::PageFooter_Format); };
    reportFooter().onFormat = [this] { guarded(&rptOrder::ReportFooter_Format); };
    onReportEnd = [this] { guarded(&rptOrder::ActiveReport_ReportEnd); };
    mHead->onError = [this](const QString& text) { showOnce(text); };
}

rptOrder::~rptOrder() = default;

void rptOrder::showOnce(const QString& text)
{
    // One failing look-up repeats on every line of a run; the user hears of it once.
    if (mShownErrors.contains(text))
        return;
    mShownErrors.insert(text);
    ShowError(text);
}

void rptOrder::guarded(void (rptOrder::*handler)())
{
    try {
        (this->*handler)();
    } catch (const std::exception& error) {
        showOnce(QString::fromUtf8(error.what()));
    }
}

// ---- Layout ------------------------------------------------------------------------------------

void rptOrder::buildPageHeader()
{
    ReportSection& s = pageHeader();
    s.height = 5052;
    // Letterhead: the maker's name large, then a framed band with address, telephone and fax.
    ReportControl& first = s.addLabel(QStringLiteral("lblCompanyName1"), { 0, 0, 1900, 600 }, kMakerNameFirst.read());
    first.fontSize = 24;
    first.bold = true;
    first.foreColor = kDarkBlue;
    first.wordWrap = false;
    ReportControl& rest = s.addLabel(QStringLiteral("lblCompanyName2"), { 1900, 170, 4500, 420 }, kMakerNameRest.read());
    rest.fontSize = 16;
    rest.bold = true;
    rest.foreColor = kDarkBlue;
    rest.wordWrap = false;
    ReportControl& title = s.addLabel(QStringLiteral("lblTitle"), { kWidth - 3000, 60, 3000, 420 }, QStringLiteral("Order"));
    title.fontSize = 16;
    title.bold = true;
    title.alignment = Qt::AlignRight | Qt::AlignTop;
    s.addBox(QStringLiteral("shpLetterBand"), { 0, 660, kWidth, 330 });
    s.addLabel(QStringLiteral("lblAddress"), { 60, 690, 6600, 270 },
         kMakerStreet.read() + QStringLiteral(", ") + kMakerCityLine.read())
        .fontSize = 9;
    ReportControl& phone = s.addLabel(QStringLiteral("lblTelephone"), { 6700, 690, kWidth - 6760, 270 },
        QStringLiteral("Tel: ") + kMakerTelephone.read() + QStringLiteral("   Fax: ") + kMakerFax.read());
    phone.fontSize = 9;
    phone.alignment = Qt::AlignRight | Qt::AlignTop;
    s.addLine(QStringLiteral("linLetterhead"), { 0, 1080 }, { kWidth, 1080 });

    // Purchase order and order date.
    const double poTop = 1140;
    s.addBox(QStringLiteral("shpPurchaseOrder"), { 0, poTop, 5300, 360 });
    heading(s, QStringLiteral("lblPurchaseOrder"), { 60, poTop + 45, 2300, kRow }, QStringLiteral("Purchase Order No.:"), 10)
        .wordWrap = false;
    field(s, QStringLiteral("txtPurchaseOrder"), { 2400, poTop + 45, 2840, kRow }, QStringLiteral("Purchase Order"), 10)
        .wordWrap = false;
    s.addBox(QStringLiteral("shpOrderCreated"), { 5428, poTop, kWidth - 5428, 360 });
    heading(s, QStringLiteral("lblOrderCreated"), { 5488, poTop + 45, 1600, kRow }, QStringLiteral("Order Created:"), 10);
    s.addLabel(QStringLiteral("txtOrderCreated"), { 7100, poTop + 45, kWidth - 7160, kRow }, QString()).fontSize = 10;

    // From, Ship To and Ship Via.
    const double boxTop = 1590, boxHeight = 2340, boxWidth = kWidth / 3;
    const char* const titles[] = { "From", "Ship To:", "Ship Via:" };
    const char* const columns[] = { "Order From", "Ship To", "Ship Via" };
    const char* const names[] = { "txtOrderFrom", "txtShipTo", "txtShipVia" };
    for (int i = 0; i < 3; ++i) {
        const double left = i * boxWidth;
        s.addBox(QStringLiteral("shpAddress%1").arg(i + 1), { left, boxTop, boxWidth, boxHeight });
        heading(s, QStringLiteral("lblAddressTitle%1").arg(i + 1), { left + 60, boxTop + 45, boxWidth - 120, 300 },
            QString::fromLatin1(titles[i]), 11);
        s.addLine(QStringLiteral("linAddressTitle%1").arg(i + 1), { left, boxTop + 390 }, { left + boxWidth, boxTop + 390 });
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
        ReportControl& c = s.addLabel(QString::fromLatin1(d.name), { viaLeft + 60, d.top, boxWidth - 120, kRow },
            QString::fromLatin1(d.caption));
        c.wordWrap = false;
        c.italic = true;
        c.fontSize = 9;
        ReportControl& v = s.addLabel(QString::fromLatin1(d.valueName), { viaLeft + 60, d.top + kRow, boxWidth - 120, kRow },
            QString());
        v.fontSize = 11;
        v.alignment = Qt::AlignRight | Qt::AlignTop;
    }

    // Other instructions and the project id.
    const double lowTop = 4020, lowHeight = 840;
    s.addBox(QStringLiteral("shpInstructions"), { 0, lowTop, 7152, lowHeight });
    heading(s, QStringLiteral("lblInstructions"), { 60, lowTop + 45, 3000, kRow }, QStringLiteral("Other Instructions:"));
    field(s, QStringLiteral("txtOtherInstructions"), { 60, lowTop + 330, 7032, 480 }, QStringLiteral("Other Instructions"));
    s.addBox(QStringLiteral("shpProjectId"), { 7152, lowTop, kWidth - 7152, lowHeight });
    heading(s, QStringLiteral("lblProjectId"), { 7212, lowTop + 45, 2000, kRow }, QStringLiteral("Project ID:"));
    field(s, QStringLiteral("txtReference"), { 7212, lowTop + 330, kWidth - 7272, 480 }, QStringLiteral("Reference"));
    s.addLine(QStringLiteral("linPageHeader"), { 0, 4950 }, { kWidth, 4950 });
}

void rptOrder::buildDetail()
{
    ReportSection& s = detail();
    s.height = 336;
    const int centre = Qt::AlignHCenter | Qt::AlignVCenter;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    auto cell = [&](const QString& name, double x, double width, const QString& column, int alignment) -> ReportControl& {
        ReportControl& c = column.isEmpty() ? s.addLabel(name, { x + 45, 30, width - 90, 276 }, QString())
                                            : s.addField(name, { x + 45, 30, width - 90, 276 }, column);
        c.fontSize = 9;
        c.alignment = alignment;
        c.wordWrap = false;
        return c;
    };
    cell(QStringLiteral("txtQuantity"), 0, 720, QStringLiteral("Quantity"), centre);
    cell(QStringLiteral("txtPartNumber"), 720, 1800, QString(), left);
    cell(QStringLiteral("txtItemName"), 2520, kEachLeft - 2520, QString(), left);
    cell(QStringLiteral("txtPrice"), kEachLeft, kExtendedLeft - kEachLeft, QString(), right);
    cell(QStringLiteral("txtExtended"), kExtendedLeft, kWidth - kExtendedLeft, QStringLiteral("Extended"), right)
        .outputFormat = QStringLiteral("#,##0.00");
    for (double x : { 0.0, 720.0, 2520.0, kEachLeft, kExtendedLeft, kWidth })
        vline(s, QStringLiteral("linDetail%1").arg(int(x)), x, 0, 336);
    s.addLine(QStringLiteral("linDetailBottom"), { 0, 330 }, { kWidth, 330 });
}

void rptOrder::buildGroupFooter()
{
    ReportSection& s = *groupFooter(QStringLiteral("GroupFooter1"));
    s.height = 1308;
    s.newPage = ReportSection::NewPageAfter;

    // Maker-use part numbers.
    const double blockWidth = 5300, top = 120;
    s.addBox(QStringLiteral("shpTarnoUse"), { 0, top, blockWidth, 1140 });
    heading(s, QStringLiteral("lblTarnoUseTitle"), { 60, top + 30, 3000, kRow }, QStringLiteral("Tarno Use: Part Numbers"));
    s.addLine(QStringLiteral("linTarnoUseTitle"), { 0, top + 300 }, { blockWidth, top + 300 });
    const char* const rows[3][4] = { { "Blower/Fan", "lblTarnoUseFan", "Bushing", "lblTarnoUseBushing" },
        { "Motor Pulley", "lblTarnoUseMotorPulley", "Belt", "lblTarnoUseBelt" },
        { "Blower Pulley", "lblTarnoUseBlowerPulley", "Platform", "lblTarnoUsePlatform" } };
    for (int r = 0; r < 3; ++r) {
        const double y = top + 360 + r * kRow;
        for (int c = 0; c < 2; ++c) {
            const double x = c == 0 ? 60 : 2700;
            s.addLabel(QStringLiteral("lblTarnoUseCaption%1%2").arg(r).arg(c), { x, y, 1140, kRow },
                 QString::fromLatin1(rows[r][c * 2]))
                .fontSize = 8;
            ReportControl& v = s.addLabel(QString::fromLatin1(rows[r][c * 2 + 1]), { x + 1160, y, 1400, kRow },
                QString::fromLatin1(rows[r][c * 2 + 1]));
            v.fontSize = 9;
            v.bold = true;
            v.wordWrap = false;
        }
    }

    // The fan's list price: one fan, and the group's sum of the extended prices.
    const double priceLeft = 5428;
    s.addBox(QStringLiteral("shpItemListPrice"), { priceLeft, top, kWidth - priceLeft, 420 });
    ReportControl& caption = s.addLabel(QStringLiteral("txtItemListPrice"), { priceLeft + 60, top + 75, kEachLeft - priceLeft - 120, kRow },
        QStringLiteral("List Price - Item"));
    caption.bold = true;
    caption.fontSize = 10;
    caption.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ReportControl& each = s.addLabel(QStringLiteral("txtListPriceEach"), { kEachLeft + 45, top + 75, kExtendedLeft - kEachLeft - 90, kRow }, QString());
    each.fontSize = 9;
    each.bold = true;
    each.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ReportControl& sum = s.addField(QStringLiteral("Field12"), { kExtendedLeft + 45, top + 75, kWidth - kExtendedLeft - 90, kRow },
        QStringLiteral("Extended"));
    sum.summary = ReportControl::GroupSum;
    sum.outputFormat = QStringLiteral("#,##0.00");
    sum.fontSize = 9;
    sum.bold = true;
    sum.alignment = Qt::AlignRight | Qt::AlignVCenter;
    vline(s, QStringLiteral("linListPriceEach"), kEachLeft, top, top + 420);
    vline(s, QStringLiteral("linListPriceExtended"), kExtendedLeft, top, top + 420);
    ReportControl& currency = s.addLabel(QStringLiteral("lblCurrency"), { priceLeft, top + 480, kWidth - priceLeft, 240 }, QString());
    currency.fontSize = 9;
    currency.bold = true;
    currency.italic = true;
    currency.alignment = Qt::AlignRight | Qt::AlignTop;
}

void rptOrder::buildPageFooter()
{
    ReportSection& s = pageFooter();
    s.height = 360;
    heading(s, QStringLiteral("lblPageNumber"), { 0, 60, 4000, kRow }, QString(), 9);
    ReportControl& version = s.addLabel(QStringLiteral("lblVersion"), { kWidth - 4000, 60, 4000, 240 }, QString());
    version.fontSize = 8;
    version.alignment = Qt::AlignRight | Qt::AlignTop;
}

void rptOrder::buildReportFooter()
{
    ReportSection& s = reportFooter();
    s.height = 1260;
    const double left = 5428;
    s.addBox(QStringLiteral("shpOrderTotal"), { left, 60, kWidth - left, 360 });
    ReportControl& total = heading(s, QStringLiteral("lblOrderTotal"), { left + 60, 105, kExtendedLeft - left - 120, kRow },
        QStringLiteral("List Price - Order"), 10);
    total.alignment = Qt::AlignRight | Qt::AlignVCenter;
    ReportControl& sum = s.addField(QStringLiteral("Field14"), { kExtendedLeft + 45, 105, kWidth - kExtendedLeft - 90, kRow },
        QStringLiteral("Extended"));
    sum.summary = ReportControl::ReportSum;
    sum.outputFormat = QStringLiteral("#,##0.00");
    sum.bold = true;
    sum.fontSize = 9;
    sum.alignment = Qt::AlignRight | Qt::AlignVCenter;
    vline(s, QStringLiteral("linOrderTotal"), kExtendedLeft, 60, 420);

    s.addBox(QStringLiteral("shpNetCost"), { left, 480, kWidth - left, 360 });
    ReportControl& net = heading(s, QStringLiteral("lblNetCostHeading"), { left + 60, 525, kExtendedLeft - left - 120, kRow },
        QStringLiteral("Net Cost @"), 10);
    net.alignment = Qt::AlignRight | Qt::AlignVCenter;
    net.wordWrap = false;
    ReportControl& cost = s.addField(QStringLiteral("Field16"), { kExtendedLeft + 45, 525, kWidth - kExtendedLeft - 90, kRow },
        QStringLiteral("Total Cost"));
    cost.outputFormat = QStringLiteral("#,##0.00");
    cost.bold = true;
    cost.fontSize = 9;
    cost.alignment = Qt::AlignRight | Qt::AlignVCenter;
    vline(s, QStringLiteral("linNetCost"), kExtendedLeft, 480, 840);
    ReportControl& currency = s.addLabel(QStringLiteral("lblCurrency1"), { left, 900, kWidth - left, 240 }, QString());
    currency.fontSize = 9;
    currency.bold = true;
    currency.italic = true;
    currency.alignment = Qt::AlignRight | Qt::AlignTop;

    ReportControl& notes = s.addLabel(QStringLiteral("lblMotorNotes"), { 0, 60, 5200, 1140 }, QString());
    notes.fontSize = 12;
    notes.bold = true;
}

// ---- Handlers ----------------------------------------------------------------------------------

QString rptOrder::NetCostHeading(double multiplierPercent, const QString& shipWeightText)
{
    return QStringLiteral("Net Cost @") + vb::Format(multiplierPercent / 100, QStringLiteral(".00"))
        + QStringLiteral(" (plus freight ") + vb::Format(vb::Val(shipWeightText), QStringLiteral("#,##0"))
        + QStringLiteral(" lbs)");
}

QString rptOrder::MotorNotesText(bool motorFound, bool unchecked1725, bool unchecked60Cycle)
{
    if (!motorFound)
        return QString();
    if (unchecked1725 && unchecked60Cycle)
        return QStringLiteral("Pricing likely invalid - 1725 Motor RPM Box unchecked and 60 Cycle Box Unchecked");
    if (unchecked1725)
        return QStringLiteral("Pricing likely invalid - 1725 Motor RPM Box unchecked");
    if (unchecked60Cycle)
        return QStringLiteral("Pricing likely invalid - 60 Cycle Box Unchecked");
    return QString();
}

void rptOrder::ActiveReport_ReportStart()
{
    // The start comes before the first record is current; the project's fields are on every row.
    const int multiplier = records().columnIndex(QStringLiteral("Multiplier"));
    const QVariant percent
        = multiplier >= 0 && !records().rows.isEmpty() ? records().rows.first().value(multiplier) : QVariant();
    control(QStringLiteral("lblNetCostHeading"))->text = NetCostHeading(number(percent), mShipWeightText);
    control(QStringLiteral("lblVersion"))->text = QStringLiteral("v:") + VersionText();
    const QString currency = gCanadaPricing ? QStringLiteral("All figures in Canadian Dollars")
                                            : QStringLiteral("All figures in US Dollars");
    control(QStringLiteral("lblCurrency"))->text = currency;
    control(QStringLiteral("lblCurrency1"))->text = currency;
}

void rptOrder::PageHeader_Format()
{
    mPageNumber = int16_t(mPageNumber + 1);
    control(QStringLiteral("txtOrderCreated"))->text
        = dateText(value(QStringLiteral("Order Created")), QStringLiteral("MMM dd, yyyy h:mm AM/PM"));
    control(QStringLiteral("txtShipByDate"))->text
        = dateText(value(QStringLiteral("Ship By Date")), QStringLiteral("MMM dd, yyyy"));
    control(QStringLiteral("txtShipAfterDate"))->text
        = dateText(value(QStringLiteral("Ship After Date")), QStringLiteral("MMM dd, yyyy"));
}

void rptOrder::GroupHeader1_Format() { mHead->format(*this); }

void rptOrder::Detail_Format()
{
    const QString type = value(QStringLiteral("Type")).toString();
    const bool pageHead = type == QLatin1String("BLOWERS") || type == QLatin1String("MOTORS")
        || type == QLatin1String("DRIVES");
    detail().visible = !pageHead;
    if (!pageHead) {
        const QString code = value(QStringLiteral("Code")).toString();
        QString partNumber = code;
        if (type == QLatin1String("OPTION")) {
            QList<QSqlRecord> rows = gPriceDb->rows(
                QStringLiteral("select * from [Option Index] where [Part Number]=? and [Model]=?"), { code, mModel });
            if (rows.isEmpty()) {
                rows = gPriceDb->rows(
                    QStringLiteral("select * from [Option Index] where [Part Number]=? and [Series]=?"), { code, mSeries });
            }
            if (!rows.isEmpty())
                partNumber = rows.first().value(QStringLiteral("Reference")).toString();
        }
        control(QStringLiteral("txtPartNumber"))->text = partNumber;
        const QVariant price = value(QStringLiteral("Price"));
        if (price.isNull() || !price.isValid())
            throw std::runtime_error("Invalid use of Null");
        control(QStringLiteral("txtPrice"))->text = vb::FormatVariant(price, QStringLiteral("#,###.00"));
        const QString name = value(QStringLiteral("Item Name")).toString();
        const QString frame = value(QStringLiteral("Frame")).toString();
        control(QStringLiteral("txtItemName"))->text = frame.isEmpty() ? name : name + QStringLiteral(":  ") + frame;
    }
    // Every line of the fan counts in the price of one fan, shown or not; mFanQuantity is never 0.
    const double share = number(value(QStringLiteral("Price"))) * number(value(QStringLiteral("Quantity"))) / mFanQuantity;
    mFanTotal += int64_t(vb::Round(share * 10000));
}

void rptOrder::GroupFooter1_Format()
{
    ReportSection& footer = *groupFooter(QStringLiteral("GroupFooter1"));
    // The last fan's footer ends no page: the order's totals follow on the same page.
    if (currentRow() >= records().rows.size() - 1)
        footer.newPage = ReportSection::NoNewPage;
    control(QStringLiteral("txtListPriceEach"))->text = vb::Format(double(mFanTotal) / 10000, QStringLiteral("#,###.00"));
    mFanTotal = 0;
}

void rptOrder::PageFooter_Format()
{
    control(QStringLiteral("lblPageNumber"))->text = QStringLiteral("Page: ") + QString::number(mPageNumber)
        + QStringLiteral(" of ") + QString::number(gReportPageCount);
}

void rptOrder::ReportFooter_Format()
{
    control(QStringLiteral("lblMotorNotes"))->text
        = MotorNotesText(mMotorFound, mMotor1725Unchecked, mMotor60CycleUnchecked);
}

void rptOrder::ActiveReport_ReportEnd() { gReportPageCount = mPageNumber; }

std::unique_ptr<platform::Report> MakeOrderReport(frmCart& cart)
{
    return std::make_unique<rptOrder>(cart.txtShipWeight ? cart.txtShipWeight->text() : QString());
}
