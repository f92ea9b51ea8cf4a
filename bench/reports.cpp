// The order of 30 fans (the demo's order project repeated to 30 fan groups, one of them running
// over its page): the counting run alone, target under 300 ms; both runs and the PDF written,
// target under 2 s.
// The quotations through the cart's own output, the preview replaced by writing the document as
// PDF: the maker's quotation of 30 fans with other vendors' items, target under 2 s; the grouped
// quotation of 30 fans behind its cover in each of the four other price styles, numbering
// included, target under 2 s each. Numbering the fans of a 50-fan project: under 20 ms. A
// quotation whose layouts are not registered is skipped with a message.
// Side by side with the grouped quotation, the copy of its rows into the layouts' records: the
// whole rows by position, as the cart copies them, and every value looked up by its column's
// name, as the cart copied them before; the second is the cost that the first spares the document.
//
//   build/bench/reports

#include "bench_support.h"
#include "cart/cart_globals.h"
#include "cart/cart_window_seam.h"
#include "cart/frm_cart.h"
#include "cart/report_numbering.h"
#include "demodata/order_projects.h"
#include "demodata/quotation_projects.h"
#include "platform/dialog_service.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/record_source.h"
#include "projects/project_commands.h"
#include "projects/rpt_order.h"

#include <QApplication>
#include <QDir>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

platform::ReportRecords gOrderRows;
QTemporaryDir* gPdfFolder = nullptr;

// A copy of the demo project `reference` with `fans` fan groups, its groups taken in turn; its
// [Order ID], or 0 when the demo lacks the project.
int32_t CopyProject(const char* reference, int fans)
{
    const QVariant source
        = gPriceDb->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
            { QString::fromLatin1(reference) });
    if (!source.isValid()) {
        std::fprintf(stderr, "reports bench: the demo has no project \"%s\"\n", reference);
        return 0;
    }
    QStringList columns = gPriceDb->columnNames(QStringLiteral("Orders"));
    columns.removeAll(QStringLiteral("Order ID"));
    QStringList quoted;
    for (const QString& column : columns)
        quoted << QLatin1Char('[') + column + QLatin1Char(']');
    gPriceDb->execute(QStringLiteral("insert into [Orders] (%1) select %1 from [Orders] where [Order ID]=?")
                          .arg(quoted.join(',')),
        { source });
    const int32_t copy = int32_t(gPriceDb->lastInsertId());
    QStringList lineColumns = gPriceDb->columnNames(QStringLiteral("Order Details"));
    for (const char* own : { "Order Detail ID", "Order ID", "Group ID" })
        lineColumns.removeAll(QString::fromLatin1(own));
    QStringList lineQuoted;
    for (const QString& column : lineColumns)
        lineQuoted << QLatin1Char('[') + column + QLatin1Char(']');
    const QString copyGroup
        = QStringLiteral("insert into [Order Details] ([Order ID], [Group ID], %1) select ?, ?, %1 "
                         "from [Order Details] where [Order ID]=? and [Group ID]=?")
              .arg(lineQuoted.join(','));
    QVariantList groups;
    for (const QSqlRecord& row :
        gPriceDb->rows(QStringLiteral("select distinct [Group ID] from [Order Details] where "
                                      "[Order ID]=? and [Type]='BLOWERS' order by [Group ID]"),
            { source }))
        groups << row.value(0);
    for (int group = 1; group <= fans && !groups.isEmpty(); ++group)
        gPriceDb->execute(copyGroup, { copy, group, source, groups[(group - 1) % groups.size()] });
    gPriceDb->execute(
        QStringLiteral("insert into [Orders - Non Tarno Items] ([Order ID], [Quantity], [Notes], [Price], "
                       "[Cost], [Quote]) select ?, [Quantity], [Notes], [Price], [Cost], [Quote] from "
                       "[Orders - Non Tarno Items] where [Order ID]=?"),
        { copy, source });
    return copy;
}

int32_t gMakerQuoteId = 0; // 30 fans with other vendors' items
int32_t gGroupedQuoteId = 0; // 30 fans, shared and distinct accessory sets
int32_t gNumberingId = 0; // 50 fans

// A project of 30 fan groups copied from the demo's order project, and the quotation projects;
// false when the order project is missing.
bool PrepareOrder()
{
    // The bench writes its own projects: the price database opened for writing.
    const QString path = gPriceDb->path();
    gPriceDb.reset();
    gPriceDb = platform::SqlDatabase::openFile(path, false);
    gOrderId = CopyProject(demodata::kOrderFormsProject, 30);
    if (!gOrderId)
        return false;
    QSqlQuery query
        = gPriceDb->select(QStringLiteral("Select * from [Orders] left join [Order Details] on "
                                          "[Orders].[Order id]=[Order details].[Order id] "
                                          "where [Orders].[Order Id]=? order by [Group Id], [Item Name]"),
            { gOrderId });
    gOrderRows = platform::ReportRecords::fromQuery(query);
    gPdfFolder = new QTemporaryDir;
    gMakerQuoteId = CopyProject(demodata::kQuoteHospital, 30);
    gGroupedQuoteId = CopyProject(demodata::kQuoteUniversity, 30);
    gNumberingId = CopyProject(demodata::kQuoteUniversity, 50);
    RegisterProjectCommands();
    return true;
}

void BM_OrderCountingRun(benchmark::State& state)
{
    for (auto _ : state) {
        rptOrder report(QStringLiteral("4210"));
        report.setRecords(gOrderRows);
        if (!report.run() || report.pageCount() < 30) {
            state.SkipWithError("the order did not run to a page per fan");
            break;
        }
    }
}
BENCHMARK(BM_OrderCountingRun)->Unit(benchmark::kMillisecond);

void BM_OrderBothRunsAsPdf(benchmark::State& state)
{
    const QString pdf = QDir(gPdfFolder->path()).filePath(QStringLiteral("ZephalOrder.pdf"));
    for (auto _ : state) {
        gReportPageCount = 0;
        {
            rptOrder count(QStringLiteral("4210"));
            count.setRecords(gOrderRows);
            count.run();
        }
        rptOrder report(QStringLiteral("4210"));
        report.setRecords(gOrderRows);
        QString error;
        if (!report.run() || !platform::WritePdf(report.pages(), pdf, report.caption, &error)) {
            state.SkipWithError("the order was not written");
            break;
        }
    }
}
BENCHMARK(BM_OrderBothRunsAsPdf)->Unit(benchmark::kMillisecond);

// Where the cart would show its document modally, the bench writes it as PDF.
class PdfInsteadOfPreview : public platform::CancellingDialogService {
public:
    void endProgram(int) override { }
    int showModal(const QString&, const std::function<int()>&) override
    {
        platform::Report* document = frmCart::isLoaded() ? frmCart::instance()->mOutputReport : nullptr;
        written = document && platform::WritePdf(document->pages(), path, document->tag);
        pages = document ? document->pageCount() : 0;
        return 0;
    }
    QString path;
    bool written = false;
    int pages = 0;
};

// The cart open on the project on its Quotation tab with the price style, its output previewed
// (that is, written as PDF) per iteration.
void RunQuotation(benchmark::State& state, int32_t project, int style)
{
    if (!project) {
        state.SkipWithError("the demo project is missing");
        return;
    }
    if (!frmCart::QuotationLayoutsExist(style)) {
        state.SkipWithError("the price style's layouts are not registered");
        return;
    }
    auto pdf = std::make_shared<PdfInsteadOfPreview>();
    pdf->path = QDir(gPdfFolder->path()).filePath(QStringLiteral("quotation-%1.pdf").arg(style));
    platform::setDialogService(pdf);
    gOrderId = project;
    frmCart* cart = frmCart::instance();
    cart->Form_Load();
    cart->ssTab->setCurrentIndex(kQuotationTab);
    cart->optPricing[size_t(style)]->setChecked(true);
    for (auto _ : state) {
        pdf->written = false;
        cart->PrintQuotationOrOrder(frmCart::kOutputPreview);
        if (!pdf->written) {
            state.SkipWithError("the quotation was not written");
            break;
        }
    }
    state.counters["pages"] = pdf->pages;
    cart->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_MakerQuotationAsPdf(benchmark::State& state)
{
    RunQuotation(state, gMakerQuoteId, 4);
}
BENCHMARK(BM_MakerQuotationAsPdf)->Unit(benchmark::kMillisecond);

void BM_GroupedQuotationAsPdf(benchmark::State& state)
{
    RunQuotation(state, gGroupedQuoteId, int(state.range(0)));
}
BENCHMARK(BM_GroupedQuotationAsPdf)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The grouped quotation project's rows as the cart reads them for its output.
platform::RecordSource GroupedQuotationRows()
{
    platform::RecordSource rows(gPriceDb.get());
    rows.setRecordSource(QStringLiteral("Select * from [Orders] left join [Order Details] on "
                                        "[Orders].[Order id]=[Order details].[Order id] where "
                                        "[Orders].[Order Id]=? order by [Group Id], [Item Name]"),
        { gGroupedQuoteId });
    rows.refresh();
    return rows;
}

// Copies the rows into records per iteration, each row's values given by rowOf(rows, columns, row).
void CopyGroupedQuotationRows(benchmark::State& state,
    const std::function<QVariantList(const platform::RecordSource&, const QStringList&, int)>& rowOf)
{
    if (!gGroupedQuoteId) {
        state.SkipWithError("the demo project is missing");
        return;
    }
    const platform::RecordSource rows = GroupedQuotationRows();
    for (auto _ : state) {
        platform::ReportRecords records;
        records.columns = rows.fieldNames();
        records.rows.reserve(rows.rowCount());
        for (int row = 0; row < rows.rowCount(); ++row)
            records.rows << rowOf(rows, records.columns, row);
        benchmark::DoNotOptimize(records);
    }
    state.counters["rows"] = rows.rowCount();
    state.counters["columns"] = int(rows.fieldNames().size());
}

void BM_GroupedQuotationRowsByPosition(benchmark::State& state)
{
    CopyGroupedQuotationRows(state,
        [](const platform::RecordSource& rows, const QStringList&, int row) { return rows.valuesAt(row); });
}
BENCHMARK(BM_GroupedQuotationRowsByPosition)->Unit(benchmark::kMillisecond);

void BM_GroupedQuotationRowsByName(benchmark::State& state)
{
    CopyGroupedQuotationRows(
        state, [](const platform::RecordSource& rows, const QStringList& columns, int row) {
            QVariantList values;
            values.reserve(columns.size());
            for (const QString& column : columns)
                values << rows.valueAt(row, column);
            return values;
        });
}
BENCHMARK(BM_GroupedQuotationRowsByName)->Unit(benchmark::kMillisecond);

void BM_NumberFiftyFans(benchmark::State& state)
{
    if (!gNumberingId) {
        state.SkipWithError("the demo project is missing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(NumberFansByAccessorySet(*gPriceDb, gNumberingId));
}
BENCHMARK(BM_NumberFiftyFans)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    DemoBenchOptions options;
    options.prepare = PrepareOrder;
    options.finish = [] { delete gPdfFolder; };
    return RunDemoBench<QApplication>(argc, argv, "reports", std::make_shared<CountingMessages>(), options);
}
