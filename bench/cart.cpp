// The cart window on a project of 50 fans on 300 lines (each fan with its motor, drives and
// three options or parts), shown one row per fan. Targets: the totals plus every fan row's
// unbound cells under 20 ms; Recalculate of those lines in one transaction under 50 ms.
// The same cells of a project of 833 fans on 4,998 lines: under 50 ms.
// The clipboard text of a 50-fan project of catalogue models and motors: under 20 ms.
// Opening the 833-fan project, never sent, as the finder's choice shows it: its lines are read
// for the grid and the totals, not hashed for a sent-order mark it does not have.
// Place on Workbench and Place in Cart of one fan of the demo's generated project of 4,998 lines:
// each reads the project's lines for its totals once, in the transaction that stores them.
//
//   build/bench/cart

#include "bench_support.h"
#include "cart/cart_globals.h"
#include "cart/clipboard_text.h"
#include "cart/frm_cart.h"
#include "demodata/price_projects.h"
#include "platform/dialog_service.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kFans = 50;
constexpr int kLargeFans = 833;
constexpr int kLinesPerFan = 6;

frmCart* sForm = nullptr;
int32_t sClipboardOrder = 0;
// The projects of the cart benches by their number of fans.
QHash<int, int32_t> sProjects;

// A project of that many fans, written as the workbench writes its lines; its [Order ID].
int32_t WriteProject(int fans)
{
    gPriceDb->execute(
        QStringLiteral("insert into [Orders] ([Reference], [Multiplier], [Mark Up], [MarkUp Method], "
                       "[Active], [System]) values (?, 55, 30, 0, -1, 0)"),
        { QStringLiteral("Bench Tower %1").arg(fans) });
    const auto order = int32_t(gPriceDb->lastInsertId());
    const char* kinds[kLinesPerFan] = { "BLOWERS", "MOTORS", "DRIVES", "OPTION", "OPTION", "PART" };
    gPriceDb->beginTransaction();
    for (int fan = 1; fan <= fans; ++fan) {
        for (int line = 0; line < kLinesPerFan; ++line) {
            const double quantity = line == 4 ? 3 : 1 + fan % 3;
            const double price = 100.37 * (line + 1) + fan * 13.11;
            const double cost = price * 0.55;
            gPriceDb->execute(
                QStringLiteral(
                    "insert into [Order Details] ([Order ID], [Group ID], [Type], [Item Name], [Quantity], "
                    "[Price], [Cost], [Quote], [Extended], [CFM], [Tag], [Unit Weight], [Ship Weight]) "
                    "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                { order, fan, QString::fromLatin1(kinds[line]),
                    QStringLiteral("ITEM-%1-%2").arg(fan).arg(line), quantity, price, cost, cost * 1.3,
                    price * quantity, 1000 + fan * 50, QStringLiteral("EF-%1").arg(fan), 20 + line,
                    24 + line });
        }
    }
    gPriceDb->commit();
    return order;
}

// The cart window on the project of that many fans, one row per fan; false when it shows
// another number of rows.
bool ShowProject(int fans)
{
    gOrderId = sProjects.value(fans);
    sForm->datOrders->setRecordSource(
        QStringLiteral("Select * from Orders where [Order ID]=?"), { gOrderId });
    sForm->datOrders->refresh();
    sForm->chkBlowerSummary->setChecked(true);
    sForm->chkBlowerSummary_Click();
    if (sForm->datOrderDetails->rowCount() != fans) {
        std::fprintf(
            stderr, "cart bench: %d fan rows shown, %d expected\n", sForm->datOrderDetails->rowCount(), fans);
        return false;
    }
    return true;
}

// A project of catalogue fans for the clipboard text: every fan a different [Blowers] model with
// a different [Motors] motor, so that no look-up is answered twice; its [Order ID].
int32_t WriteClipboardProject()
{
    const QList<QSqlRecord> models = gPriceDb->rows(
        QStringLiteral("select distinct [Model] from [Blowers] order by [Model] limit ?"), { kFans });
    const QList<QSqlRecord> motors = gPriceDb->rows(
        QStringLiteral("select distinct [Part Number] from [Motors] order by [Part Number] limit ?"),
        { kFans });
    if (models.size() < kFans || motors.size() < kFans)
        return 0;
    gPriceDb->execute(
        QStringLiteral("insert into [Orders] ([Reference], [Multiplier], [Mark Up], [MarkUp Method], "
                       "[Active], [System]) values ('Bench Clipboard', 55, 30, 0, -1, 0)"));
    const auto order = int32_t(gPriceDb->lastInsertId());
    gPriceDb->inTransaction([&] {
        for (int fan = 1; fan <= kFans; ++fan) {
            const QVariant model = models[fan - 1].value(0);
            const QVariant motor = motors[fan - 1].value(0);
            // Type, item name, code, unit list price.
            const QVariant lines[][4] = { { "BLOWERS", model, QVariant(), 1200.0 + fan },
                { "MOTORS", QStringLiteral("Motor %1").arg(fan), motor, 310.25 },
                { "DRIVES", "Drive set", {}, 85.5 }, { "OPTION", "Inlet Screen", {}, 42.0 },
                { "OPTION", "Outlet Damper", {}, 97.75 }, { "PART", "Spare Belt", {}, 12.4 } };
            for (const auto& line : lines)
                gPriceDb->execute(
                    QStringLiteral("insert into [Order Details] ([Order ID], [Group ID], [Type], "
                                   "[Item Name], [Code], [Quantity], [Price]) "
                                   "values (?, ?, ?, ?, ?, ?, ?)"),
                    { order, fan, line[0], line[1], line[2], 1 + fan % 3, line[3] });
        }
    });
    return order;
}

bool Prepare()
{
    // The bench writes: the price/order database is opened for writing.
    const QString path = gPriceDb->path();
    gPriceDb.reset();
    gPriceDb = platform::SqlDatabase::openFile(path);
    gPriceDbPath = path;
    for (int fans : { kLargeFans, kFans })
        sProjects.insert(fans, WriteProject(fans));
    gOrderId = sProjects.value(kFans);
    sClipboardOrder = WriteClipboardProject();
    if (sClipboardOrder == 0
        || BuildClipboardFans(*gPriceDb, sClipboardOrder, ClipboardSource::Cart).fans != kFans) {
        std::fprintf(stderr, "cart bench: the clipboard project does not hold %d catalogue fans\n", kFans);
        return false;
    }
    sForm = frmCart::instance();
    sForm->Form_Load();
    if (!sForm->datOrders->hasCurrent()) {
        for (platform::DataControl* control :
            { sForm->datOrders, sForm->datOrderDetails, sForm->datOrdersNonTarno })
            control->setDatabase(gPriceDb.get());
        sForm->datOrders->setRecordSource(
            QStringLiteral("Select * from Orders where [Order ID]=?"), { gOrderId });
        sForm->datOrders->refresh();
    }
    return ShowProject(kFans);
}

// Every unbound cell of the fan rows, read afresh as the grid reads them after a refresh; the
// number of cells read.
int ReadSummaryCells()
{
    platform::DataGridModel* model = sForm->tgrdOrderDetails->gridModel();
    static const QStringList unbound { QStringLiteral("Description"), QStringLiteral("Unit List Price"),
        QStringLiteral("Your Unit Cost"), QStringLiteral("Your Marked Up Quote"),
        QStringLiteral("Extended List Price") };
    model->invalidate();
    int cells = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (const QString& caption : unbound) {
            benchmark::DoNotOptimize(model->data(model->index(row, sForm->cartColumn(caption))));
            ++cells;
        }
    }
    return cells;
}

void CountLines(benchmark::State& state, int cells)
{
    state.counters["cells"] = cells;
    state.counters["lines"] = double(
        gPriceDb
            ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { gOrderId })
            .toInt());
}

void BM_TotalsAndSummaryCells(benchmark::State& state)
{
    if (!ShowProject(int(state.range(0)))) {
        state.SkipWithError("the project is not shown");
        return;
    }
    int cells = 0;
    for (auto _ : state) {
        sForm->RecalculateTotals();
        cells = ReadSummaryCells();
    }
    CountLines(state, cells);
    ShowProject(kFans);
}

void BM_SummaryCells(benchmark::State& state)
{
    if (!ShowProject(int(state.range(0)))) {
        state.SkipWithError("the project is not shown");
        return;
    }
    int cells = 0;
    for (auto _ : state)
        cells = ReadSummaryCells();
    CountLines(state, cells);
    ShowProject(kFans);
}

void BM_Recalculate(benchmark::State& state)
{
    // Two bases in turn, so that every run reprices every line.
    bool other = false;
    for (auto _ : state) {
        state.PauseTiming();
        other = !other;
        sForm->txtNewMultiplier->setText(other ? QStringLiteral("0.56") : QStringLiteral("0.55"));
        state.ResumeTiming();
        sForm->cmdApply_Click();
    }
    state.counters["lines"] = double(
        gPriceDb
            ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { gOrderId })
            .toInt());
    state.counters["multiplier"]
        = gPriceDb
              ->scalar(QStringLiteral("select [Multiplier] from [Orders] where [Order ID]=?"), { gOrderId })
              .toDouble();
}

void BM_OpenProject(benchmark::State& state)
{
    gOrderId = sProjects.value(int(state.range(0)));
    for (auto _ : state)
        sForm->ShowChosenProject();
    state.counters["lines"] = double(
        gPriceDb
            ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { gOrderId })
            .toInt());
    ShowProject(kFans);
}

constexpr int kGeneratedLines = 4998;

// The generated project shown one row per fan, its middle fan's row current; the fan's group, 0
// when the project is not there.
int32_t ShowGeneratedProject()
{
    gPriceField = QStringLiteral("US Price");
    gPriceCountry = QStringLiteral("US");
    gCanadaPricing = false;
    gSoundLevel = 3;
    gOrderId = gPriceDb
                   ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                       { demodata::GeneratedProjectName(kGeneratedLines) })
                   .toInt();
    if (gOrderId == 0)
        return 0;
    sForm->ShowChosenProject();
    sForm->chkBlowerSummary->setChecked(true);
    sForm->chkBlowerSummary_Click();
    return gPriceDb
        ->scalar(QStringLiteral("select [Group ID] from [Order Details] where [Order ID]=? and "
                                "[Type]='BLOWERS' order by [Group ID] limit 1 offset ?"),
            { gOrderId, sForm->datOrderDetails->rowCount() / 2 })
        .toInt();
}

// Place on Workbench of the fan, then Place in Cart, which puts it back under its group; only
// the command of the benchmark is timed.
void PlaceOnWorkbenchAndBack(benchmark::State& state, bool timeOnWorkbench)
{
    const int32_t group = ShowGeneratedProject();
    if (group == 0) {
        state.SkipWithError("the demo has no generated project of 4,998 lines");
        return;
    }
    for (auto _ : state) {
        if (!timeOnWorkbench)
            state.PauseTiming();
        if (!sForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), group)) {
            state.SkipWithError("the fan is not in the cart");
            break;
        }
        sForm->cmdEdit_Click();
        if (timeOnWorkbench)
            state.PauseTiming();
        else
            state.ResumeTiming();
        sForm->cmdSendToCart_Click();
        if (timeOnWorkbench)
            state.ResumeTiming();
    }
    state.counters["lines"] = double(
        gPriceDb
            ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { gOrderId })
            .toInt());
    ShowProject(kFans);
}

void BM_PlaceOnWorkbench(benchmark::State& state)
{
    PlaceOnWorkbenchAndBack(state, true);
}

void BM_PlaceInCart(benchmark::State& state)
{
    PlaceOnWorkbenchAndBack(state, false);
}

void BM_ClipboardText(benchmark::State& state)
{
    ClipboardFans fans;
    for (auto _ : state) {
        fans = BuildClipboardFans(*gPriceDb, sClipboardOrder, ClipboardSource::Cart);
        benchmark::DoNotOptimize(fans.text.data());
    }
    state.counters["fans"] = fans.fans;
    state.counters["chars"] = double(fans.text.size());
}

BENCHMARK(BM_TotalsAndSummaryCells)->Arg(kFans)->Arg(kLargeFans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryCells)->Arg(kFans)->Arg(kLargeFans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recalculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProject)->Arg(kLargeFans)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipboardText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceOnWorkbench)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceInCart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    DemoBenchOptions options;
    options.demo.projectLines = { kGeneratedLines };
    options.prepare = Prepare;
    options.finish = [] {
        // Closing the cart reminds of the order in a modal window: answered at once, unseen,
        // so that the bench ends by itself.
        platform::setDialogService(std::make_shared<platform::RecordingDialogService>());
        if (frmCart::isLoaded())
            frmCart::instance()->unload();
    };
    return RunDemoBench<QApplication>(argc, argv, "cart", std::make_shared<CountingMessages>(), options);
}
