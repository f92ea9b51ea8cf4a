// The submittal report of one fan line of the demo project, its curve picture already drawn:
// one run of rptSubmittal (report start, both pages laid out). Target: under 100 ms.
// The combined submittal of eight rated fans (drives already chosen) and a product of four page
// pictures: each fan prepared and run, the pictures gathered, the 20 pages stamped and written as
// PDF. Target: under 2 s.
//
//   build/bench/submittals

#include "bench_support.h"
#include "engine/engine_globals.h"
#include "platform/gui/report_output.h"
#include "submittals/cart_submittals.h"
#include "submittals/rpt_combined.h"
#include "submittals/rpt_submittal.h"
#include "submittals/submittal_preparation.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The demo project's first belt-drive fan line; false when the demo has none.
bool PrepareSubmittalRun()
{
    const QList<QSqlRecord> lines = gPriceDb->rows(QStringLiteral(
        "Select [Order Detail ID], [Series], [Item Name] from [Order Details] where [Type]='BLOWERS' "
        "and [Direct Drive]=0 and [CFM]>0 order by [Order Detail ID]"));
    if (lines.isEmpty()) {
        std::fprintf(stderr, "submittals bench: the demo project has no belt-drive fan line\n");
        return false;
    }
    gSubmittal.DetailId = lines.first().value(0).toInt();
    gSelSeries = lines.first().value(1).toString();
    gSelModel = lines.first().value(2).toString();
    gSubmittal.FileName.clear();
    gSubmittal.ExtraPages = true;
    const QString reports = platform::resolvePath(gDataPath, QStringLiteral("REPORTS"));
    QDir().mkpath(reports);
    // The curve the preparation would have written: a vector chart picture of realistic size.
    QByteArray svg("<svg xmlns='http://www.w3.org/2000/svg' width='1200' height='600'>");
    for (int i = 0; i <= 20; ++i)
        svg += QStringLiteral("<line x1='%1' y1='0' x2='%1' y2='600' stroke='#ccc'/>").arg(i * 60).toUtf8();
    svg += "<polyline points='0,60 300,80 600,150 900,330 1200,590' fill='none' stroke='black'/></svg>";
    return platform::writeFileAtomic(QDir(reports).filePath(QStringLiteral("ZEPGRAPH.SVG")), svg);
}

void BM_SubmittalRun(benchmark::State& state)
{
    for (auto _ : state) {
        rptSubmittal report;
        if (!report.run() || report.pageCount() < 2) {
            state.SkipWithError("the submittal did not run to its two pages");
            break;
        }
        benchmark::DoNotOptimize(report.pages());
    }
}
BENCHMARK(BM_SubmittalRun)->Unit(benchmark::kMillisecond);

// The lines of the combined submittal: the first eight rated fan lines of the demo projects and
// the demo's destratification fan, whose four page pictures are all there for the bench.
QList<int> gCombinedLines;

bool PrepareCombinedSubmittal()
{
    const QList<QSqlRecord> fans = gPriceDb->rows(QStringLiteral(
        "Select [Order Detail ID] from [Order Details] where [Type]='BLOWERS' and [CFM]<>0 and [SP]<>0 and "
        "[Series]<>'PG' "
        "order by [Order ID], [Group ID] limit 8"));
    const QList<QSqlRecord> product = gPriceDb->rows(QStringLiteral(
        "Select [Order Detail ID] from [Order Details] where [Type]='BLOWERS' and [Series]='6J' limit 1"));
    if (fans.size() < 8 || product.isEmpty()) {
        std::fprintf(stderr, "submittals bench: the demo projects lack eight rated fans or the 6J product\n");
        return false;
    }
    for (const QSqlRecord& line : fans + product)
        gCombinedLines << line.value(0).toInt();
    // Four page pictures of the size the maker's page graphics have.
    for (int page = 1; page <= 4; ++page) {
        QImage image(1020, 1320, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.fillRect(QRect(0, 0, 1020, 110), QColor(24, 64, 112));
        painter.drawRect(QRect(180, 260, 660, 420));
        painter.drawEllipse(QPoint(510, 470), 140, 140);
        painter.end();
        if (!image.save(
                platform::resolvePath(gDataPath, QStringLiteral("icons/6J_Page%1.jpg").arg(page)), "JPG", 85))
            return false;
    }
    return true;
}

void BM_CombinedSubmittal(benchmark::State& state)
{
    QTemporaryDir out;
    const QString pdf = QDir(out.path()).filePath(QStringLiteral("Combined.pdf"));
    for (auto _ : state) {
        platform::RecordSource lines(gPriceDb.get());
        QStringList marks;
        QVariantList ids;
        for (int id : gCombinedLines) {
            marks << QStringLiteral("?");
            ids << id;
        }
        lines.setRecordSource(
            QStringLiteral("Select * from [Order Details] where [Order Detail ID] in (%1) order by "
                           "[Order ID], [Group ID]")
                .arg(marks.join(QLatin1Char(','))),
            ids);
        lines.refresh();
        gSubmittal.ExtraPages = false;
        rptCombined container;
        const int pages = GatherCombinedSubmittal(lines, container, false, false);
        if (pages != 20) {
            static std::string message;
            message = QStringLiteral("the combined submittal has %1 pages, not 20").arg(pages).toStdString();
            state.SkipWithError(message.c_str());
            break;
        }
        StampPageNumbers(container.pages());
        QString error;
        if (!platform::WritePdf(container.pages(), pdf, QString(), &error)) {
            static std::string message;
            message = error.toStdString();
            state.SkipWithError(message.c_str());
            break;
        }
    }
}
BENCHMARK(BM_CombinedSubmittal)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    DemoBenchOptions options;
    options.prepare = [] { return PrepareSubmittalRun() && PrepareCombinedSubmittal(); };
    return RunDemoBench<QApplication>(
        argc, argv, "submittals", std::make_shared<CountingMessages>(), options);
}
