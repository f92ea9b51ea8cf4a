// The cart window on a project of 50 fans on 300 lines (each fan with its motor, drives and
// three options or parts), shown one row per fan. Targets: the totals plus every fan row's
// unbound cells under 20 ms; Recalculate of those lines in one transaction under 50 ms.
// The clipboard text of a 50-fan project of catalogue models and motors: under 20 ms.
//
//   build/bench/cart

#include "bench_support.h"
#include "cart/cart_globals.h"
#include "cart/clipboard_text.h"
#include "cart/frm_cart.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kFans = 50;
constexpr int kLinesPerFan = 6;

frmCart* sForm = nullptr;
int32_t sClipboardOrder = 0;

// The project, written as the workbench writes its lines; its [Order ID].
int32_t WriteProject()
{
    gPriceDb->execute(QStringLiteral("insert into [Orders] ([Reference], [Multiplier], [Mark Up], [MarkUp Method], "
                                     "[Active], [System]) values ('Bench Tower', 55, 30, 0, -1, 0)"));
    const auto order = int32_t(gPriceDb->lastInsertId());
    const char* kinds[kLinesPerFan] = { "BLOWERS", "MOTORS", "DRIVES", "OPTION", "OPTION", "PART" };
    gPriceDb->beginTransaction();
    for (int fan = 1; fan <= kFans; ++fan) {
        for (int line = 0; line < kLinesPerFan; ++line) {
            const double quantity = line == 4 ? 3 : 1 + fan % 3;
            const double price = 100.37 * (line + 1) + fan * 13.11;
            const double cost = price * 0.55;
            gPriceDb->execute(
                QStringLiteral("insert into [Order Details] ([Order ID], [Group ID], [Type], [Item Name], [Quantity], "
                               "[Price], [Cost], [Quote], [Extended], [CFM], [Tag], [Unit Weight], [Ship Weight]) "
                               "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                { order, fan, QString::fromLatin1(kinds[line]), QStringLiteral("ITEM-%1-%2").arg(fan).arg(line), quantity,
                    price, cost, cost * 1.3, price * quantity, 1000 + fan * 50, QStringLiteral("EF-%1").arg(fan),
                    20 + line, 24 + line });
        }
    }
    gPriceDb->commit();
    return order;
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
    gPriceDb->execute(QStringLiteral("insert into [Orders] ([Reference], [Multiplier], [Mark Up], [MarkUp Method], "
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
                gPriceDb->execute(QStringLiteral("insert into [Order Details] ([Order ID], [Group ID], [Type], "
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
    gOrderId = WriteProject();
    sClipboardOrder = WriteClipboardProject();
    if (sClipboardOrder == 0
        || BuildClipboardFans(*gPriceDb, sClipboardOrder, ClipboardSource::Cart).fans != kFans) {
        std::fprintf(stderr, "cart bench: the clipboard project does not hold %d catalogue fans\n", kFans);
        return false;
    }
    sForm = frmCart::instance();
    sForm->Form_Load();
    if (!sForm->datOrders->hasCurrent()) {
        for (platform::DataControl* control : { sForm->datOrders, sForm->datOrderDetails, sForm->datOrdersNonTarno })
            control->setDatabase(gPriceDb.get());
        sForm->datOrders->setRecordSource(QStringLiteral("Select * from Orders where [Order ID]=?"), { gOrderId });
        sForm->datOrders->refresh();
    }
    sForm->chkBlowerSummary->setChecked(true);
    sForm->chkBlowerSummary_Click();
    if (sForm->datOrderDetails->rowCount() != kFans) {
        std::fprintf(stderr, "cart bench: %d fan rows shown, %d expected\n", sForm->datOrderDetails->rowCount(), kFans);
        return false;
    }
    return true;
}

void BM_TotalsAndSummaryCells(benchmark::State& state)
{
    platform::DataGridModel* model = sForm->tgrdOrderDetails->gridModel();
    const QStringList unbound { QStringLiteral("Description"), QStringLiteral("Unit List Price"),
        QStringLiteral("Your Unit Cost"), QStringLiteral("Your Marked Up Quote"), QStringLiteral("Extended List Price") };
    QList<int> columns;
    for (const QString& caption : unbound)
        columns << sForm->cartColumn(caption);
    int cells = 0;
    for (auto _ : state) {
        sForm->RecalculateTotals();
        model->invalidate();
        cells = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column : columns) {
                benchmark::DoNotOptimize(model->data(model->index(row, column)));
                ++cells;
            }
        }
    }
    state.counters["cells"] = cells;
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
    state.counters["lines"] = double(gPriceDb->scalar(
        QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { gOrderId }).toInt());
    state.counters["multiplier"] = gPriceDb->scalar(
        QStringLiteral("select [Multiplier] from [Orders] where [Order ID]=?"), { gOrderId }).toDouble();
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

BENCHMARK(BM_TotalsAndSummaryCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recalculate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipboardText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    DemoBenchOptions options;
    options.prepare = Prepare;
    options.finish = [] {
        if (frmCart::isLoaded())
            frmCart::instance()->unload();
    };
    return RunDemoBench<QApplication>(argc, argv, "cart", std::make_shared<CountingMessages>(), options);
}
