// The workbench tree of the demo model with the most tree lines: the bench reset, every section
// of the build (blower and motor branch, options and parts, carbon filters, switches, drives and
// the user group) and the nodes. Target: under 30 ms on one core.
// And one check change on the motor branch of a belt-drive fan with a full motor choice: the
// rules, both motor-status runs with their unseen drive searches, the choices and the store.
// Target: under 100 ms on one core.
//
//   build/bench/workbench

#include "bench_support.h"
#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/workbench_tree.h"
#include "demodata/price_projects.h"
#include "platform/gui/product_tree.h"
#include "shell/globals.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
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
    // The bench lines are written on every check change: the price database opened for writing.
    const QString path = gPriceDb->path();
    gPriceDb.reset();
    gPriceDb = platform::SqlDatabase::openFile(path);
    gPriceDbPath = path;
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

// The line of a tree caption that starts so, in a category; 0 when there is none.
int LineOf(const char* category, const char* caption)
{
    for (int line = 1; line <= gTreeItemCount; ++line)
        if (gTreeItems[line].Category == QLatin1String(category)
            && gTreeItems[line].Caption.startsWith(QLatin1String(caption)))
            return line;
    return 0;
}

// A user's tick through the tree's check event.
void Tick(int line)
{
    const int node = sForm->pvTree->findKey(TreeNodeKey(line));
    sForm->pvTree->setCheckState(node, 1);
    sForm->pvTree_NodeCheck(node);
}

// The motor lines of a group that the catalogue offers (a button on their node).
QList<int> OfferedLines(const char* group)
{
    QList<int> lines;
    for (int line = 1; line <= gTreeItemCount; ++line)
        if (gTreeItems[line].Category == QLatin1String(group) && gTreeItems[line].Level == 3
            && sForm->pvTree->buttonType(sForm->pvTree->findKey(TreeNodeKey(line))) != TreeButton::None)
            lines << line;
    return lines;
}

// Says on stderr why the bench could not be loaded; false.
bool Fail(const QString& why)
{
    std::fprintf(stderr, "workbench bench: %s\n", qPrintable(why));
    return false;
}

// The cart window loaded on a demo project, a belt-drive fan chosen on its bench at a duty, and a
// full motor choice ticked; false, with the step that failed on stderr, when any step fails.
bool LoadBeltDriveBench()
{
    const QList<QSqlRecord> projects
        = gPriceDb->rows(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
            { QString::fromLatin1(demodata::kProjectClinic) });
    if (projects.isEmpty())
        return Fail(
            QStringLiteral("the demo project %1 is missing").arg(QLatin1String(demodata::kProjectClinic)));
    gOrderId = projects.first().value(0).toInt();
    {
        // The tree benches leave their model chosen; New Fan starts from an empty bench.
        const QSignalBlocker quiet(sForm->cboList);
        sForm->cboList->setCurrentIndex(-1);
    }
    sForm->Form_Load();
    sForm->cmdAddNew_Click();
    // A belt-drive series without an arrangement picker: no dialog stops the bench.
    sForm->cboSeries->setCurrentIndex(sForm->cboSeries->findText(QStringLiteral("785")));
    const int model = sForm->cboList->findText(QStringLiteral("785-12"));
    if (model < 0)
        return Fail(QStringLiteral("the model 785-12 is not listed"));
    sForm->txtWorkBenchCFM->setText(QStringLiteral("2000"));
    sForm->txtWorkBenchSP->setText(QStringLiteral("1"));
    sForm->cboList->setCurrentIndex(model);
    if (gTreeMarkers.MotorLine <= 0)
        return Fail(QStringLiteral("the model's tree has no motor branch"));
    const std::pair<const char*, const char*> choice[]
        = { { "Motor/Drives", "Motor/Drives" }, { "MOUNTING", "Motor and Drives Mounted" },
              { "Motor Type", "ODP" }, { "Motor Phase", "3 Phase" }, { "Motor HP", "1 HP" } };
    for (const auto& [category, caption] : choice) {
        const int line = LineOf(category, caption);
        if (line <= 0)
            return Fail(QStringLiteral("no tree line %1").arg(QLatin1String(caption)));
        Tick(line);
    }
    // A frame whose motors come in single voltages, as a user picks it: a frame offered only for
    // a tri-voltage motor leaves no voltage line to tick. Two voltages are needed for the
    // check change.
    bool framed = false;
    for (int frame : OfferedLines("Motor Frame Size")) {
        Tick(frame);
        if (OfferedLines("Motor Volts").size() >= 2) {
            framed = true;
            break;
        }
    }
    if (!framed)
        return Fail(QStringLiteral("no frame of the 1 HP motor offers two voltages"));
    Tick(OfferedLines("Motor Volts").first());
    Tick(LineOf("Motor RPM", "1750"));
    if (sForm->mMotorPartNumber.isEmpty())
        return Fail(QStringLiteral("no motor was found for the choice: ") + sForm->lblMotorStatus->text());
    return true;
}

void BM_WorkbenchCheckChange(benchmark::State& state)
{
    if (!LoadBeltDriveBench()) {
        state.SkipWithError("the belt-drive bench did not load");
        return;
    }
    // Two volts of the chosen motor, ticked in turn.
    const QList<int> offered = OfferedLines("Motor Volts");
    if (offered.size() < 2) {
        state.SkipWithError("the motor is offered in one voltage only");
        return;
    }
    const int volts[2] = { offered[0], offered[1] };
    int next = 0;
    for (auto _ : state) {
        // Each change selects its drive afresh, unseen, as a changed motor does.
        gDrive.FormActive = false;
        Tick(volts[next]);
        next = 1 - next;
    }
    state.SetLabel(sForm->mMotorPartNumber.toStdString());
}

BENCHMARK(BM_WorkbenchTreeBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkbenchTreeBuildWithMotorStatus)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkbenchCheckChange)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    DemoBenchOptions options;
    options.prepare = Prepare;
    return RunDemoBench<QApplication>(argc, argv, "workbench", std::make_shared<CountingMessages>(), options);
}
