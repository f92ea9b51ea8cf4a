// The workbench tree of the demo model with the most tree lines: the bench reset, every section
// of the build (blower and motor branch, options and parts, carbon filters, switches, drives and
// the user group) and the nodes. Target: under 30 ms on one core.
//
//   build/bench/workbench

#include "bench_support.h"
#include "cart/frm_cart.h"
#include "cart/workbench_tree.h"
#include "platform/gui/product_tree.h"

#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

frmCart* sForm = nullptr;
QString sModel;

// The model on the bench's lists as the choice handlers leave them, raising nothing.
void Choose(const QString& series, const QString& model, int32_t blowerId)
{
    const QSignalBlocker seriesBlocker(sForm->cboSeries);
    const QSignalBlocker listBlocker(sForm->cboList);
    sForm->cboSeries->clear();
    sForm->cboSeries->addItem(series);
    sForm->cboSeries->setCurrentIndex(0);
    sForm->cboList->clear();
    sForm->cboList->addItem(model, blowerId);
    sForm->cboList->setCurrentIndex(0);
    sForm->mUtilityBlowerSeries
        = series.startsWith(QLatin1String("GK")) && !series.startsWith(QLatin1String("GKDI"));
}

TreeBuildResult Build()
{
    WorkbenchTreeSections sections;
    sections.start = [] {
        sForm->mRestaurantModelLine = 0;
        sForm->mRestaurantIncludedLine1 = 0;
        sForm->mRestaurantIncludedLine2 = 0;
        sForm->mRestaurantIncludedLine3 = 0;
    };
    sections.blowerAndMotor = [](int16_t& line) { return sForm->PVLoadBlowerAndMotorLines(line); };
    sections.optionsAndParts = [](int16_t& line) { sForm->PVLoadOptionAndPartLines(line); };
    sections.accessories = [](int16_t& line) { sForm->PVLoadAccessoryLines(line); };
    // The motor status is priced by its own window code, not part of this figure.
    sections.motorStatus = [] {};
    return BuildWorkbenchTree(*sForm->pvTree, sections);
}

bool Prepare()
{
    gPriceField = QStringLiteral("US Price");
    gPriceCountry = QStringLiteral("US");
    sForm = frmCart::instance();
    int most = 0;
    QString series;
    int32_t id = 0;
    for (const QSqlRecord& row :
        gPriceDb->rows(QStringLiteral("select [Series], [Model], [Blower ID] from [Blowers] where [US]"))) {
        const QString s = row.value(0).toString();
        const QString m = row.value(1).toString().trimmed();
        Choose(s, m, row.value(2).toInt());
        if (Build() != TreeBuildResult::Built) {
            std::fprintf(stderr, "workbench bench: the tree of %s did not build\n", qPrintable(m));
            return false;
        }
        if (gTreeItemCount > most) {
            most = gTreeItemCount;
            series = s;
            sModel = m;
            id = row.value(2).toInt();
        }
    }
    if (most == 0) {
        std::fprintf(stderr, "workbench bench: no demo model builds a tree\n");
        return false;
    }
    Choose(series, sModel, id);
    return true;
}

void BM_WorkbenchTreeBuild(benchmark::State& state)
{
    for (auto _ : state) {
        sForm->ResetWorkbench();
        if (Build() != TreeBuildResult::Built) {
            state.SkipWithError("the tree did not build");
            break;
        }
    }
    state.SetLabel(sModel.toStdString());
    state.counters["lines"] = gTreeItemCount;
    state.counters["nodes"] = sForm->pvTree->nodeCount();
}

// The same through the window's own build, which ends with the motor status.
void BM_WorkbenchTreeBuildWithMotorStatus(benchmark::State& state)
{
    for (auto _ : state) {
        sForm->ResetWorkbench();
        sForm->PVLoadProducts2(sForm->pvTree, true);
    }
    state.counters["lines"] = gTreeItemCount;
}

BENCHMARK(BM_WorkbenchTreeBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkbenchTreeBuildWithMotorStatus)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    DemoBenchOptions options;
    options.prepare = Prepare;
    return RunDemoBench<QApplication>(argc, argv, "workbench", std::make_shared<CountingMessages>(), options);
}
