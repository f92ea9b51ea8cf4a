// The other vendors' items block. Its total multiplies each unit price by the item's quantity,
// as the cart's own other-items totals do, so the block and the cart never disagree.
#include "projects/rpt_non_tarno_items.h"
#include "projects/report_errors.h"

#include "cart/cart_globals.h"
#include "platform/currency.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QSet>
#include <QSqlQuery>
#include <exception>

using namespace platform;

namespace {

// Reads the order's other items when the run starts, prints one row per item and closes with their
// total. The start handler clears the totals, loads the records and picks the price column; the
// row handler then adds each item to the block's own total and to the global gOtherItemsTotal, and
// the group footer prints the block's. Both totals grow as rows are formatted, so they are
// complete only after the last row. A run that has no price database, fails to read or finds no
// items is cancelled.
constexpr double kWidth = kNonTarnoItemsWidth;
constexpr double kQtyRight = 900; // the quantity column ends here
constexpr double kPriceLeft = kWidth - 1968; // the price column starts here
constexpr double kRow = 270;

double quantityOf(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return 0;
    if (value.typeId() == QMetaType::QString)
        return vb::Val(value.toString());
    return value.toDouble();
}

// One run of the block for one order. Whether it shows the rep cost or the quote price is fixed at
// construction; the order, the price visibility and the currency are read from globals at each
// start, so they must be set before the run.
class rptNonTarnoItems : public Report {
public:
    explicit rptNonTarnoItems(bool repCost)
        : Report(QStringLiteral("rptNonTarnoItems"))
        , mRepCost(repCost)
    {
        leftMargin = rightMargin = topMargin = bottomMargin = 0;
        // No grouping field is given, so all items share one heading and one total.
        ReportSection& header
            = addGroup(QStringLiteral("GroupHeader1"), QStringLiteral("GroupFooter1"), QString(), 330, 780);
        header.addBox(QStringLiteral("Shape1"), { 0, 30, kWidth, 300 }).backColor = QColor(224, 224, 224);
        bold(header.addLabel(
                 QStringLiteral("Label3"), { 60, 75, kQtyRight - 120, 240 }, QStringLiteral("Qty")))
            .alignment
            = Qt::AlignHCenter | Qt::AlignTop;
        bold(header.addLabel(
            QStringLiteral("Label1"), { kQtyRight + 90, 75, 5000, 240 }, QStringLiteral("Other Items")));
        bold(header.addLabel(QStringLiteral("lblUnitPrice"),
                 { kPriceLeft + 60, 75, kWidth - kPriceLeft - 120, 240 }, QStringLiteral("Quote Price")))
            .alignment
            = Qt::AlignRight | Qt::AlignTop;
        // The two column rules cover the shaded box exactly, from 30 to 30 + 300 = 330.
        header.addLine(QStringLiteral("Line59"), { kQtyRight, 30 }, { kQtyRight, 330 });
        header.addLine(QStringLiteral("line1"), { kPriceLeft, 30 }, { kPriceLeft, 330 });

        // The heading never ends a page without the first item under it.
        header.keepWithNext = kRow;
        // The design height, to which Detail_Format returns the rules before each row.
        detail().height = kRow;
        ReportControl& qty = detail().addField(
            QStringLiteral("txtQuantity"), { 60, 15, kQtyRight - 120, 240 }, QStringLiteral("Quantity"));
        qty.alignment = Qt::AlignHCenter | Qt::AlignTop;
        qty.fontSize = 9;
        qty.figure = true;
        // Leaves 90 free on either side between the quantity and price rules. This is the control
        // that makes a row grow.
        ReportControl& notes = detail().addField(QStringLiteral("txtNotes"),
            { kQtyRight + 90, 15, kPriceLeft - kQtyRight - 180, 240 }, QStringLiteral("Notes"));
        notes.canGrow = true;
        notes.fontSize = 9;
        // Quote is only the starting binding; ReportStart sets the field again from mPriceColumn.
        ReportControl& price = detail().addField(QStringLiteral("txtPrice"),
            { kPriceLeft + 60, 15, kWidth - kPriceLeft - 120, 240 }, QStringLiteral("Quote"));
        price.outputFormat = QStringLiteral("#,##0.00");
        price.alignment = Qt::AlignRight | Qt::AlignTop;
        price.fontSize = 9;
        // The names of these rules are looked up in afterLayout, Detail_Format and ReportStart,
        // and the results are used without a null test, so a renamed rule has to be renamed there
        // as well.
        detail().addLine(QStringLiteral("Line3"), { 0, 0 }, { 0, kRow });
        detail().addLine(QStringLiteral("Line4"), { kQtyRight, 0 }, { kQtyRight, kRow });
        detail().addLine(QStringLiteral("Line2"), { kPriceLeft, 0 }, { kPriceLeft, kRow });
        detail().addLine(QStringLiteral("Line5"), { kWidth, 0 }, { kWidth, kRow });
        // A rule under every row closes the block where it goes on over the next page.
        detail().addLine(QStringLiteral("Line6"), { 0, kRow - 10 }, { kWidth, kRow - 10 }).foreColor
            = QColor(192, 192, 192);
        // Rows grow with long notes: the rules follow the row's final height.
        detail().afterLayout = [this](double height) {
            // Only the bottom edge moves, the top stays at 0. For a row grown to 540 the rules run
            // from 0 to 540 and the line under the row lies at 530.
            for (const char* name : { "Line3", "Line4", "Line2", "Line5" }) {
                ReportControl* rule = detail().control(QString::fromLatin1(name));
                rule->rect.setBottom(height);
            }
            ReportControl* under = detail().control(QStringLiteral("Line6"));
            // Inside the row, so that it stays with the row when the block goes on over a page.
            under->rect = QRectF(QPointF(0, height - 10), QPointF(kWidth, height - 10));
        };

        ReportSection& footer = *groupFooter(QStringLiteral("GroupFooter1"));
        footer.addLine(QStringLiteral("Line58"), { 0, 0 }, { kWidth, 0 });
        // Starts 2400 left of the price column and ends at kWidth, so the total stands directly
        // under the prices.
        footer.addBox(QStringLiteral("Shape2"), { kPriceLeft - 2400, 90, kWidth - kPriceLeft + 2400, 330 });
        bold(footer.addLabel(QStringLiteral("Label2"), { kPriceLeft - 2340, 135, 2280, 240 },
            QStringLiteral("Non Tarno Items")));
        ReportControl& total = bold(footer.addLabel(
            QStringLiteral("txtTotal"), { kPriceLeft + 60, 135, kWidth - kPriceLeft - 120, 240 }, QString()));
        total.alignment = Qt::AlignRight | Qt::AlignTop;
        total.figure = true;
        ReportControl& currency = footer.addLabel(QStringLiteral("lblCurrency"),
            { kPriceLeft - 2400, 480, kWidth - kPriceLeft + 2400, 240 }, QString());
        currency.fontSize = 8;
        currency.italic = true;
        currency.alignment = Qt::AlignRight | Qt::AlignTop;

        onReportStart = [this] {
            // ReportStart drops the old records before it queries, so a failed read leaves no data
            // source, and the test after the guard turns that into a cancelled run.
            guarded([this] { ReportStart(); });
            if (!hasDataSource())
                cancel(); // the items could not be read: no block rather than an empty one
        };
        // The read succeeded but the order has no such items: the heading and a zero total are
        // left out as well.
        onNoData = [this] { cancel(); };
        detail().onFormat = [this] { guarded([this] { Detail_Format(); }); };
        footer.onFormat = [this] { guarded([this] { GroupFooter1_Format(); }); };
    }

private:
    // Sets size 9 along with the weight and returns the same control, so that further properties
    // can be chained onto the call.
    static ReportControl& bold(ReportControl& label)
    {
        label.bold = true;
        label.fontSize = 9;
        return label;
    }

    // An error is shown once per run; a failing start leaves the host without a block.
    template <typename F> void guarded(F handler) { mErrors.guard(handler); }

    void ReportStart()
    {
        // Cleared before anything can fail or return, so that a cancelled run leaves 0 here and
        // not the total of an earlier order.
        gOtherItemsTotal = Currency();
        mBlockTotal = Currency();
        // Forgets what was shown in an earlier run, so that the same error is reported again in
        // this one.
        mErrors.clear();
        clearRecords();
        if (!gPriceDb) {
            cancel();
            return;
        }
        // The order number is bound as a parameter, and the sort gives the items the same sequence
        // in every run.
        QSqlQuery query = gPriceDb->select(
            QStringLiteral("Select * from [Orders - Non Tarno Items] where [Order ID]=? order by [Notes ID]"),
            { gOrderId });
        setRecords(ReportRecords::fromQuery(query));

        // Hiding prices removes the column with its heading and both its rules; quantities and
        // notes still print.
        const bool prices = gShowPricesOnReports;
        // The same column name feeds the printed unit price and the sum in Detail_Format, so the
        // total always belongs to the column shown.
        mPriceColumn = mRepCost ? QStringLiteral("Cost") : QStringLiteral("Quote");
        for (const char* name : { "txtPrice", "line1", "Line2", "lblUnitPrice" })
            control(QString::fromLatin1(name))->visible = prices;
        control(QStringLiteral("txtPrice"))->dataField = mPriceColumn;
        control(QStringLiteral("lblUnitPrice"))->text
            = mRepCost ? QStringLiteral("Unit Rep Cost") : QStringLiteral("Quote Price");
        control(QStringLiteral("lblCurrency"))->text = gCanadaPricing
            ? QStringLiteral("All figures in Canadian Dollars")
            : QStringLiteral("All figures in US Dollars");
    }

    void Detail_Format()
    {
        // A row starts from the design height: the rules stretched for the row before must not
        // make this one as tall.
        for (const char* name : { "Line3", "Line4", "Line2", "Line5" })
            detail().control(QString::fromLatin1(name))->rect.setBottom(kRow);
        detail().control(QStringLiteral("Line6"))->rect
            = QRectF(QPointF(0, kRow - 10), QPointF(kWidth, kRow - 10));
        const double quantity = quantityOf(value(QStringLiteral("Quantity")));
        // The global total uses the Price field whichever column is printed. With quantity 3,
        // Price 100 and Quote 120, a quote run adds 300 here and 360 to mBlockTotal. It also grows
        // when prices are hidden.
        gOtherItemsTotal += Currency::fromVariant(value(QStringLiteral("Price"))) * quantity;
        mBlockTotal += Currency::fromVariant(value(mPriceColumn)) * quantity;
    }

    void GroupFooter1_Format()
    {
        ReportSection& footer = *groupFooter(QStringLiteral("GroupFooter1"));
        // Hides the whole footer, the currency line included, under the same setting that hides
        // the price column.
        footer.visible = gShowPricesOnReports;
        control(QStringLiteral("txtTotal"))->text
            = vb::Format(mBlockTotal.toDouble(), QStringLiteral("$#,##0.00"));
    }

    bool mRepCost;
    // Set again at each start from mRepCost; it has to match a column of the query.
    QString mPriceColumn = QStringLiteral("Quote");
    Currency mBlockTotal;
    ReportErrors mErrors;
};

} // namespace

// True prints the Cost field under Unit Rep Cost, false the Quote field under Quote Price. The
// caller owns the report.
std::unique_ptr<Report> MakeNonTarnoItems(bool repCost)
{
    return std::make_unique<rptNonTarnoItems>(repCost);
}
