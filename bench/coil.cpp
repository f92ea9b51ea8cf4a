// The coil performance engine on the demo test records (HTdata.txt and PDdata.txt as the demo
// program folder ships them).
//
// - BM_Calculation500Steps: one calculation of 500 airflow steps (200.8 to 1000 FPM by 1.6) for
//   each duty type, the whole of it: calculation inputs, airflow steps, fluid side, leaving
//   conditions and the results (every grid text, the comparison with the previous calculation,
//   the target test, the trace). Target: under 2 ms.
//   BM_EnginePhases500Steps is the same without the results, to tell the two apart.
// - BM_GridFill500Steps: writing those 500 rows of results into the design window's grid (a
//   FlexGrid of 50 columns holding the previous calculation's rows, as grid1 does). Widgets on
//   the offscreen platform, so it runs without a display.
// - BM_MatchSearch: the engine alone over 15,000 configurations, as a full match search runs it
//   (tube patterns x surfaces x rows x fin densities x fin heights, 200 to 500 FPM by 50, the
//   search flag on). Target: under 3 s on one core.
// - BM_MatchSearchWindow: the full search through the match search window Form2, offscreen, as
//   the user runs it on the demo program folder: the chilled-water sample job calculated on the
//   design window, the capacity at 450 FPM clicked, every pattern and row ticked, fins 4 to 20,
//   tubes pulled 0 to 5 (14688 configurations), with "Use Tolerances" (tolerances 1) and without
//   (0: every configuration listed). Target: under 3 s each on one core.
//
//   build-coilcalc/bench/coil [--benchmark_filter=...]

#include "coils/coil_controls.h"
#include "coils/engine/constants.h"
#include "coils/engine/engine_run.h"
#include "coils/engine/results.h"
#include "coils/engine/test_records.h"
#include "coils/form1.h"
#include "coils/form2.h"
#include "coils/form3.h"
#include "coils/results_grid.h"
#include "demodata/coil_records.h"
#include "platform/dialog_service.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace coils;

// Counts boxes instead of showing them: a refused configuration would otherwise print.
class CountingMessages : public platform::MessageService {
public:
    int show(const platform::MessageRequest& request) override
    {
        ++shown;
        last = request.text;
        return platform::ResultOk;
    }
    int shown = 0;
    QString last;
};

std::shared_ptr<CountingMessages> gMessages;

// A fresh engine state with the constants and the demo test records.
std::unique_ptr<CoilEngineState> LoadedState()
{
    auto state = std::make_unique<CoilEngineState>();
    SetEngineConstants(*state);
    const QString crlf = QStringLiteral("\r\n");
    ReadHtRecords(demodata::CoilHtDataLines().join(crlf) + crlf, QStringLiteral("HTdata.txt"), *state);
    ReadPdRecords(demodata::CoilPdDataLines().join(crlf) + crlf, QStringLiteral("PDdata.txt"), *state);
    state->gCanCalculate = true;
    return state;
}

enum Duty : int { HotWater, ChilledWater, Steam, Evaporator, Condenser };

// A 24 x 36 in. coil of 4 rows of 3/8 in tube on the 1 x .866 pattern, 10 fins per inch.
CoilDesignInputs CoilOfDuty(Duty duty, CoilEngineState& state)
{
    CoilDesignInputs in;
    state.gTubeSpacing = QStringLiteral("1 x .866");
    state.gTubeSize = QStringLiteral("3/8");
    in.ComboTubeSpacingAndSize = QStringLiteral("1 x .866        3/8");
    in.ComboCoilSurface = QStringLiteral("Corrug.");
    in.ComboNumberOfRows = QStringLiteral("4");
    in.ComboFinDensity = QStringLiteral("10");
    in.ComboFinHeight = QStringLiteral("24");
    in.ComboFinLength = QStringLiteral("36");
    in.ComboTubesPulled = QStringLiteral("0");
    in.ComboSpecificGravity = QStringLiteral("1.000");
    in.ComboSpecificHeat = QStringLiteral("1.00");
    in.ComboNumberofCircuitsinParallel = QStringLiteral("12");
    in.ComboNumberOfTubesInSeries = QStringLiteral("8");
    in.ComboGalPerMin = QStringLiteral("20");
    in.ComboRefrigerantType = QStringLiteral("R-22");
    in.ComboCondenserTemp = QStringLiteral("110");
    in.ComboAirDryBulb = QStringLiteral("80");
    in.ComboAirWetBulb = QStringLiteral("67");
    in.ComboWetOrDry = QStringLiteral("Dry");
    in.OptCFMorFPM = 1;
    // 500 steps: (1000 - 200.8) / 1.6 = 499.5, so steps 1 to 500.
    in.ComboMinFaceVelocity = QStringLiteral("200.8");
    in.ComboMaxfaceVelocity = QStringLiteral("1000");
    in.ComboVelocityStep = QStringLiteral("1.6");
    switch (duty) {
    case HotWater:
        in.ComboCoilDutyType = QStringLiteral("Hot Water");
        in.ComboTempOfFluidInCoil = QStringLiteral("180");
        in.ComboAirDryBulb = QStringLiteral("60");
        state.gHeatCoolMode = ModeHeating, state.gFluidKind = FluidHotWater;
        break;
    case ChilledWater:
        in.ComboCoilDutyType = QStringLiteral("Chilled Water");
        in.ComboTempOfFluidInCoil = QStringLiteral("45");
        in.ComboWetOrDry = QStringLiteral("Wet");
        state.gHeatCoolMode = ModeCooling, state.gFluidKind = FluidChilledWater;
        break;
    case Steam:
        in.ComboCoilDutyType = QStringLiteral("Steam");
        in.ComboTempOfFluidInCoil = QStringLiteral("5");
        in.ComboAirDryBulb = QStringLiteral("60");
        state.gHeatCoolMode = ModeHeating, state.gFluidKind = FluidSteam;
        break;
    case Evaporator:
        in.ComboCoilDutyType = QStringLiteral("Evaporator");
        in.ComboTempOfFluidInCoil = QStringLiteral("40");
        in.ComboWetOrDry = QStringLiteral("Wet");
        state.gHeatCoolMode = ModeCooling, state.gFluidKind = FluidRefrigerant;
        break;
    case Condenser:
        in.ComboCoilDutyType = QStringLiteral("Condenser");
        in.ComboTempOfFluidInCoil = QStringLiteral("40");
        in.ComboAirDryBulb = QStringLiteral("85");
        state.gHeatCoolMode = ModeHeating, state.gFluidKind = FluidRefrigerant;
        break;
    }
    return in;
}

const char* const kDutyNames[] = { "hot water", "chilled water", "steam", "evaporator", "condenser" };

// The results phase's entries for the coil.
ResultsInputs ResultsOfDuty(const CoilDesignInputs& in)
{
    ResultsInputs results;
    results.ComboCoilDutyType = in.ComboCoilDutyType;
    results.ComboTempOfFluidInCoil = in.ComboTempOfFluidInCoil;
    results.ComboTubesPulled = in.ComboTubesPulled;
    return results;
}

void BM_Calculation500Steps(benchmark::State& bench)
{
    auto state = LoadedState();
    const CoilDesignInputs in = CoilOfDuty(Duty(bench.range(0)), *state);
    const ResultsInputs results = ResultsOfDuty(in);
    const CoilEngineHooks hooks;
    CalcWorkingValues work;
    int rows = 0;
    int ran = 0;
    for (auto _ : bench) {
        work = CalcWorkingValues {};
        if (RunCoilCalculation(in, work, hooks, *state) == PhaseResult::Continue) {
            ++ran;
            rows = int(FillResults(results, work, hooks, *state).rows.size());
        }
        benchmark::DoNotOptimize(rows);
    }
    bench.SetLabel(kDutyNames[bench.range(0)]);
    bench.counters["rows"] = rows;
    bench.counters["completed"] = ran == int(bench.iterations()) ? 1 : 0;
    bench.counters["boxes"] = gMessages->shown;
}

void BM_EnginePhases500Steps(benchmark::State& bench)
{
    auto state = LoadedState();
    const CoilDesignInputs in = CoilOfDuty(Duty(bench.range(0)), *state);
    const CoilEngineHooks hooks;
    CalcWorkingValues work;
    int ran = 0;
    for (auto _ : bench) {
        work = CalcWorkingValues {};
        if (RunCoilCalculation(in, work, hooks, *state) == PhaseResult::Continue)
            ++ran;
        benchmark::DoNotOptimize(state->gLeavingDryBulb[500]);
    }
    bench.SetLabel(kDutyNames[bench.range(0)]);
    bench.counters["steps"] = state->gNumSteps + 1;
    bench.counters["completed"] = ran == int(bench.iterations()) ? 1 : 0;
    bench.counters["boxes"] = gMessages->shown;
}

void BM_GridFill500Steps(benchmark::State& bench)
{
    auto state = LoadedState();
    CoilDesignInputs in = CoilOfDuty(Duty(bench.range(0)), *state);
    const CoilEngineHooks hooks;
    // Two calculations whose figures differ in every row (the entering air 5 F warmer), written
    // in turn, so that every fill changes every cell as a new calculation does.
    ResultsTable tables[2];
    for (ResultsTable& table : tables) {
        CalcWorkingValues work;
        if (RunCoilCalculation(in, work, hooks, *state) != PhaseResult::Continue) {
            bench.SkipWithError("the calculation ended early");
            return;
        }
        table = FillResults(ResultsOfDuty(in), work, hooks, *state);
        in.ComboAirDryBulb = QString::number(in.ComboAirDryBulb.toDouble() + 5);
        in.ComboAirWetBulb = QString::number(in.ComboAirWetBulb.toDouble() + 2);
    }
    // grid1 as the design window lays it out: 50 columns, hidden while the engine runs.
    FlexGrid grid;
    grid.setCols(50);
    grid.setRows(50);
    grid.setVisible(false);
    WriteResultsGrid(grid, tables[1]); // the previous calculation's rows
    int next = 0;
    for (auto _ : bench) {
        WriteResultsGrid(grid, tables[next]);
        next = 1 - next;
    }
    bench.SetLabel(kDutyNames[bench.range(0)]);
    bench.counters["rows"] = grid.rows() - 1;
}

// One configuration of the match search.
struct Configuration {
    QString spacing, size, pattern, surface, rows, fins, height, circuits, gpm;
};

// Tube patterns with their vertical tube spacing (inches) and liquid velocity factor (ft/s per
// gal/min a circuit); surfaces by surface code.
std::vector<Configuration> SearchConfigurations(int count)
{
    struct Pattern {
        const char* spacing;
        const char* size;
        double vertical;
        double velocityFactor;
        const char* wave; // the third surface of the pattern
    };
    const Pattern patterns[] = {
        { "1 x .866", "3/8", 1, 3.09, "Wave" },
        { "1 x .866", "1/2", 1, 1.74, "Wave" },
        { "1 x 1", "3/8", 1, 3.09, "Wave" },
        { ".75 x .650", "3/8", 0.75, 3.09, "Wave" },
        { "1 x .625", "3/8", 1, 3.09, "Wave" },
        { "1 x .625", "5/16", 1, 4.518, "Wave" },
        { "1 x .75", "3/8", 1, 3.09, "HCorrug." },
        { "1 x .75", "5/16", 1, 4.518, "HCorrug." },
        { "1.25 x 1.082", "3/8", 1.25, 3.09, "Wave" },
        { "1.25 x 1.082", "1/2", 1.25, 1.74, "Wave" },
    };
    std::vector<Configuration> list;
    constexpr double kLength = 48; // in.
    for (int tubes = 12; tubes <= 40 && int(list.size()) < count; tubes += 2)
        for (const Pattern& p : patterns)
            for (const char* surface : { "Flat", "Corrug.", p.wave })
                for (int rows = 1; rows <= 6; ++rows)
                    for (int fins = 8; fins <= 16; ++fins) {
                        const double height = p.vertical * tubes;
                        const double area = height * kLength / 144;
                        // 80 to 200 CFM per gal/min over 200 to 500 FPM; about 5 ft/s in the tubes.
                        const double gpm = area * 2.5;
                        const int circuits = std::max(1, int(std::lround(gpm * p.velocityFactor / 5)));
                        Configuration c;
                        c.spacing = QString::fromLatin1(p.spacing);
                        c.size = QString::fromLatin1(p.size);
                        c.pattern = c.spacing + QStringLiteral(" ") + c.size;
                        c.surface = QString::fromLatin1(surface);
                        c.rows = QString::number(rows);
                        c.fins = QString::number(fins);
                        c.height = QString::number(height);
                        c.circuits = QString::number(circuits);
                        c.gpm = QString::number(gpm, 'f', 2);
                        list.push_back(c);
                    }
    list.resize(std::min<size_t>(list.size(), count));
    return list;
}

void BM_MatchSearch(benchmark::State& bench)
{
    constexpr int kConfigurations = 15000;
    auto state = LoadedState();
    const Duty duty = Duty(bench.range(0));
    CoilDesignInputs in = CoilOfDuty(duty, *state);
    in.ComboFinLength = QStringLiteral("48");
    in.ComboMinFaceVelocity = QStringLiteral("200");
    in.ComboMaxfaceVelocity = QStringLiteral("500");
    in.ComboVelocityStep = QStringLiteral("50");
    state->gSearchRunning = true;
    const std::vector<Configuration> configurations = SearchConfigurations(kConfigurations);
    const CoilEngineHooks hooks;
    CalcWorkingValues work;
    int rated = 0;
    for (auto _ : bench) {
        rated = 0;
        for (const Configuration& c : configurations) {
            state->gTubeSpacing = c.spacing;
            state->gTubeSize = c.size;
            in.ComboTubeSpacingAndSize = c.pattern;
            in.ComboCoilSurface = c.surface;
            in.ComboNumberOfRows = c.rows;
            in.ComboFinDensity = c.fins;
            in.ComboFinHeight = c.height;
            in.ComboNumberofCircuitsinParallel = c.circuits;
            in.ComboGalPerMin = c.gpm;
            if (RunCoilCalculation(in, work, hooks, *state) == PhaseResult::Continue)
                ++rated;
        }
        benchmark::DoNotOptimize(rated);
    }
    bench.SetLabel(kDutyNames[duty]);
    bench.counters["configurations"] = double(configurations.size());
    bench.counters["rated"] = rated;
    bench.counters["boxes"] = gMessages->shown;
}

// The coil program started on the demo program folder, the chilled-water sample job open and
// calculated, its capacity at 450 FPM (step 3) clicked and the match search window opened with
// the widest search ticked. nullptr, with the reason on stderr, when that fails.
Form2* OpenWidestSearch()
{
    static QTemporaryDir folder;
    static Form2* window = nullptr;
    if (window)
        return window;
    const QString kelvane = QDir(folder.path()).filePath(QStringLiteral("KELVANE"));
    try {
        demodata::WriteCoilProgramFolder(kelvane);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "coil bench: %s\n", error.what());
        return nullptr;
    }
    qputenv("KELVANE_HOME", kelvane.toUtf8());
    if (!createForm3()->Form_Load())
        return nullptr;
    Form1* design = form1();
    auto dialogs = std::make_shared<platform::RecordingDialogService>();
    dialogs->nextFileNames.push_back(QDir(kelvane).filePath(demodata::CoilSampleJobs().first().fileName));
    platform::setDialogService(dialogs);
    design->MnuOpen_Click();
    design->CmdCalculate_Click();
    if (design->grid1->rows() < 4) {
        std::fprintf(stderr, "coil bench: the sample job did not calculate\n");
        return nullptr;
    }
    design->grid1->setCurrentCell(2, 1);
    design->grid1->setCurrentCell(2, 2);
    design->CmdFindMatchingCoils_Click();
    window = form2();
    if (!window)
        return nullptr;
    window->CmdAllPat_Click();
    for (QCheckBox* row : window->CheckRow)
        row->setChecked(true);
    window->ComboMinFinDensity->setText(QStringLiteral("4"));
    window->ComboMaxFinDensity->setText(QStringLiteral("20"));
    window->ComboMinTubesPulled->setText(QStringLiteral("0"));
    window->ComboMaxTubesPulled->setText(QStringLiteral("5"));
    return window;
}

void BM_MatchSearchWindow(benchmark::State& bench)
{
    Form2* window = OpenWidestSearch();
    if (!window) {
        bench.SkipWithError("the match search window could not be opened");
        return;
    }
    window->CheckTolerances->setChecked(bench.range(0) != 0);
    const double configurations = window->TxtNumberToBeExamined->text().toDouble();
    for (auto _ : bench) {
        window->CMDFindMatches_Click();
        benchmark::DoNotOptimize(window->Grid2->rows());
    }
    bench.SetLabel(bench.range(0) ? "Use Tolerances" : "every configuration listed");
    bench.counters["configurations"] = configurations;
    bench.counters["examined"] = window->txtNumBeenExamined->text().toDouble();
    bench.counters["matches"] = window->Grid2->rows() - 2;
    bench.counters["configs_per_s"]
        = benchmark::Counter(configurations, benchmark::Counter::kIsIterationInvariantRate);
    bench.counters["boxes"] = gMessages->shown;
}

void DutyArguments(benchmark::internal::Benchmark* b)
{
    b->ArgName("duty");
    for (int duty = HotWater; duty <= Condenser; ++duty)
        b->Arg(duty);
    b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Calculation500Steps)->Apply(DutyArguments);
BENCHMARK(BM_EnginePhases500Steps)->Apply(DutyArguments);
BENCHMARK(BM_GridFill500Steps)->Apply(DutyArguments);
BENCHMARK(BM_MatchSearch)->ArgName("duty")->Arg(ChilledWater)->Arg(HotWater)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchSearchWindow)
    ->ArgName("tolerances")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The grid needs an application object; the offscreen platform needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gMessages = std::make_shared<CountingMessages>();
    platform::setMessageService(gMessages);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    destroyForm2();
    destroyForm3();
    if (gMessages->shown > 0)
        std::fprintf(stderr, "coil bench: %d message boxes, the last: %s\n", gMessages->shown,
            qPrintable(gMessages->last));
    return 0;
}
