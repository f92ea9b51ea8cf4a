// The order of 30 fans (the demo's order project repeated to 30 fan groups, one of them running
// over its page): the counting run alone, target under 300 ms; both runs and the PDF written,
// target under 2 s.
//
//   build/bench/reports

#include "bench_support.h"
#include "cart/cart_globals.h"
#include "demodata/order_projects.h"
#include "platform/gui/report_output.h"
#include "projects/rpt_order.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

platform::ReportRecords gOrderRows;
QTemporaryDir* gPdfFolder = nullptr;

// A project of 30 fan groups copied from the demo's order project; false when it is missing.
bool PrepareOrder()
{
    // The bench writes its own project: the price database opened for writing.
    const QString path = gPriceDb->path();
    gPriceDb.reset();
    gPriceDb = platform::SqlDatabase::openFile(path, false);
    const QVariant source = gPriceDb->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
        { QString::fromLatin1(demodata::kOrderFormsProject) });
    if (!source.isValid()) {
        std::fprintf(stderr, "reports bench: the demo has no order project\n");
        return false;
    }
    QStringList columns = gPriceDb->columnNames(QStringLiteral("Orders"));
    columns.removeAll(QStringLiteral("Order ID"));
    QStringList quoted;
    for (const QString& column : columns)
        quoted << QLatin1Char('[') + column + QLatin1Char(']');
    gPriceDb->execute(QStringLiteral("insert into [Orders] (%1) select %1 from [Orders] where [Order ID]=?").arg(quoted.join(',')),
        { source });
    gOrderId = int32_t(gPriceDb->lastInsertId());
    QStringList lineColumns = gPriceDb->columnNames(QStringLiteral("Order Details"));
    for (const char* own : { "Order Detail ID", "Order ID", "Group ID" })
        lineColumns.removeAll(QString::fromLatin1(own));
    QStringList lineQuoted;
    for (const QString& column : lineColumns)
        lineQuoted << QLatin1Char('[') + column + QLatin1Char(']');
    const QString copy = QStringLiteral("insert into [Order Details] ([Order ID], [Group ID], %1) select ?, ?, %1 from "
                                        "[Order Details] where [Order ID]=? and [Group ID]=?")
                             .arg(lineQuoted.join(','));
    for (int group = 1; group <= 30; ++group)
        gPriceDb->execute(copy, { gOrderId, group, source, (group - 1) % 4 + 1 });
    QSqlQuery query = gPriceDb->select(
        QStringLiteral("Select * from [Orders] left join [Order Details] on [Orders].[Order id]=[Order details].[Order id] "
                       "where [Orders].[Order Id]=? order by [Group Id], [Item Name]"),
        { gOrderId });
    gOrderRows = platform::ReportRecords::fromQuery(query);
    gPdfFolder = new QTemporaryDir;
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

} // namespace

int main(int argc, char** argv)
{
    DemoBenchOptions options;
    options.prepare = PrepareOrder;
    options.finish = [] { delete gPdfFolder; };
    return RunDemoBench<QApplication>(argc, argv, "reports", std::make_shared<CountingMessages>(), options);
}
