// The engine's results phase: the texts of every column, the comparison with the previous
// calculation, the quick selector's target search with its progress, the text colour and the
// engineering trace. Figures are set into a state of the test's own.

#include "coils/coil_controls.h"
#include "coils/engine/results.h"
#include "platform/vb_numbers.h"
#include "support/test_support.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace coils;

namespace {

class ResultsTest : public ::testing::Test {
protected:
    // A hot-water coil of three steps (gNumSteps 2) at 10 fins per inch.
    void SetUp() override
    {
        st.gFluidKind = FluidHotWater;
        st.gHeatCoolMode = ModeHeating;
        st.gIsRefrigerantCoil = false;
        st.gNumSteps = 2;
        const double cfm[] = { 1000, 1250, 1500 };
        const double fpm[] = { 400, 500, 600 };
        const double corrected[] = { 45123.4, 50210.6, 54000.5 };
        const double airPd[] = { 0.456, 0.655, 0.875 };
        const double leavingDb[] = { 95.25, 92.04, 89.96 };
        const double leavingWater[] = { 175.04, 173.5, 172.25 };
        for (int s = 1; s <= 3; ++s) {
            st.gCfm[s] = cfm[s - 1];
            st.gFaceVelocity[s] = fpm[s - 1];
            st.gCapacity[s] = 99999; // before the liquid-side correction
            st.gCorrectedCapacity[s] = corrected[s - 1];
            st.gHasCorrectedCapacity[s] = true;
            st.gAirPressDrop[s] = airPd[s - 1];
            st.gHasLiquidPressDrop[s] = true;
            st.gLeavingDryBulb[s] = leavingDb[s - 1];
            st.gHasLeavingDryBulb[s] = true;
            st.gLeavingWaterTemp[s] = leavingWater[s - 1];
            st.gHasLeavingWaterTemp[s] = true;
        }
        work.FinDensity = 10;
        work.WaterPressureDrop = 3.456;
        work.SurfaceCode = 1;
        work.PulledTubeFactor = 1;
        work.WetBulbFactor = 1;
        st.gPdSurfaceFactor[1] = 1;
        in.ComboCoilDutyType = "Hot Water";
        in.ComboTempOfFluidInCoil = "180";
        in.ComboTubesPulled = "0";
        hooks.setProgress = [this](int p) { progress.push_back(p); };
    }

    ResultsTable Run() { return FillResults(in, work, hooks, st); }

    static QStringList Cells(const ResultRow& row)
    {
        QStringList list;
        for (const auto& c : row.cells)
            list << (c ? *c : QStringLiteral("<blank>"));
        return list;
    }

    CoilEngineState st;
    CalcWorkingValues work;
    ResultsInputs in;
    CoilEngineHooks hooks;
    std::vector<int> progress;
};

} // namespace

TEST_F(ResultsTest, EveryColumnInItsFormat)
{
    const ResultsTable table = Run();
    ASSERT_EQ(table.rows.size(), 3);
    EXPECT_EQ(table.gridRows, 4);
    EXPECT_EQ(table.pressureDropCaption, "Water Press. Drop, FT wc");
    // Hot water: no leaving wet bulb or sensible capacity, no ratio yet, no mass flow.
    EXPECT_EQ(Cells(table.rows[0]),
        QStringList({ "1000", "400", "45123", ".46", "3.46", "95.3", "<blank>", "<blank>", "175.0", "<blank>",
            "<blank>", "", "<blank>" }));
    EXPECT_EQ(Cells(table.rows[1]).mid(0, 6), QStringList({ "1250", "500", "50211", ".66", "3.46", "92.0" }));
    // Water coils take their corrected capacity and the water pressure drop into the state.
    EXPECT_DOUBLE_EQ(st.gCapacity[2], 50210.6);
    EXPECT_DOUBLE_EQ(st.gLiquidPressDrop[3], 3.456);
    EXPECT_EQ(st.gTargetStep, 3);
    EXPECT_DOUBLE_EQ(st.gLeavingWaterAtTarget, 172.25);
    EXPECT_FALSE(st.gResultStep.has_value());

    // Integer digits beyond the pattern all show; a value below 1 loses its leading zero.
    st.gCorrectedCapacity[1] = 1234567.5;
    st.gCfm[1] = 0.4;
    EXPECT_EQ(Cells(Run().rows[0]).mid(0, 3), QStringList({ "", "400", "1234568" }));
}

TEST_F(ResultsTest, FiguresUseThePointWhateverTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    in.ComboTempOfFluidInCoil = "70.5"; // read as 70.5, above 70
    const ResultsTable table = Run();
    QLocale::setDefault(before);
    EXPECT_EQ(Cells(table.rows[0]).mid(2, 3), QStringList({ "45123", ".46", "3.46" }));
    EXPECT_EQ(table.textColor, VbRgb(255, 0, 0));
    EXPECT_EQ(table.trace[7], "Facearea = .00");
}

TEST_F(ResultsTest, FinDensitiesOutsideTheTestsLeaveTheLeavingAirBlank)
{
    for (double fins : { 5.0, 15.0, 16.0, 4.0 }) {
        SCOPED_TRACE(fins);
        work.FinDensity = fins;
        const ResultRow row = Run().rows[0];
        EXPECT_FALSE(row.cells[ColLeavingDryBulb]);
        EXPECT_FALSE(row.cells[ColLeavingWetBulb]);
        EXPECT_FALSE(row.cells[ColSensibleCapacity]);
        EXPECT_TRUE(row.cells[ColLeavingWaterTemp]);
    }
}

TEST_F(ResultsTest, ValuesNotComputedForAStepShowBlank)
{
    // Steam: no water pressure drop; a chilled-water step outside the tested ratios: no
    // corrected capacity (its capacity is not the uncorrected one either).
    st.gHasLiquidPressDrop[1] = false;
    st.gHasCorrectedCapacity[2] = false;
    st.gHasLeavingWaterTemp[3] = false;
    const ResultsTable table = Run();
    EXPECT_FALSE(table.rows[0].cells[ColLiquidPressDrop]);
    EXPECT_FALSE(table.rows[1].cells[ColCapacity]);
    EXPECT_DOUBLE_EQ(st.gCapacity[2], 0);
    EXPECT_TRUE(st.gCapacityText[2].isEmpty());
    EXPECT_FALSE(table.rows[2].cells[ColLeavingWaterTemp]);
}

TEST_F(ResultsTest, RefrigerantCoilShowsItsPressureDropAndMassFlow)
{
    st.gFluidKind = FluidRefrigerant;
    st.gIsRefrigerantCoil = true;
    in.ComboCoilDutyType = "Evaporator";
    in.ComboTempOfFluidInCoil = "40";
    st.gRefrigEnthalpyDiff = 70;
    for (int s = 1; s <= 3; ++s) {
        st.gCapacity[s] = 42000 * s;
        st.gLiquidPressDrop[s] = 2.345 * s;
        st.gHasRefrigFlow[s] = true;
        st.gHasLeavingWetBulb[s] = st.gHasSensibleCapacity[s] = true;
        st.gLeavingWetBulb[s] = 55.55;
        st.gSensibleCapacity[s] = 30000.5;
    }
    st.gHasLiquidPressDrop[3] = false; // no rating of the refrigerant side at this step
    st.gHasRefrigFlow[3] = false;
    const ResultsTable table = Run();
    EXPECT_EQ(table.pressureDropCaption, "Ref. Press. Drop, psi");
    EXPECT_EQ(table.textColor, VbRgb(0, 0, 128));
    // 42000 BTU/Hr / 70 Btu/lb / 60 = 10 lb/min; the capacity stays the engine's own.
    EXPECT_EQ(Cells(table.rows[0]),
        QStringList({ "1000", "400", "42000", ".46", "2.35", "95.3", "55.6", "30001", "175.0", "<blank>",
            "<blank>", "", "10.00" }));
    EXPECT_EQ(*table.rows[1].cells[ColMassFlow], "20.00");
    EXPECT_FALSE(table.rows[2].cells[ColLiquidPressDrop]);
    EXPECT_FALSE(table.rows[2].cells[ColMassFlow]);

    // A water coil after it never divides by the refrigerant's figure.
    st.gIsRefrigerantCoil = false;
    st.gFluidKind = FluidHotWater;
    for (int s = 1; s <= 3; ++s)
        st.gHasRefrigFlow[s] = false;
    EXPECT_FALSE(Run().rows[0].cells[ColMassFlow]);
}

TEST_F(ResultsTest, RatiosCompareWithThePreviousCalculationStepByStep)
{
    Run();
    // Second calculation, another range: row s against row s of the first.
    st.gNumSteps = 1;
    st.gCorrectedCapacity[1] = 49635.7; // "49636" / "45123"
    st.gAirPressDrop[1] = 0.912; // ".91" / ".46"
    ResultsTable second = Run();
    ASSERT_EQ(second.rows.size(), 2);
    EXPECT_EQ(*second.rows[0].cells[ColCapacityRatio], "110%");
    EXPECT_EQ(*second.rows[0].cells[ColAirPdRatio], "198%");
    EXPECT_EQ(*second.rows[1].cells[ColCapacityRatio], "100%");
    EXPECT_DOUBLE_EQ(st.gCapacityRatio[1], 49636.0 / 45123.0);
    EXPECT_EQ(st.gAirPdRatio[1], vb::Val(".91") / vb::Val(".46")); // the values of the texts, to the bit

    // A match search forms no ratio but every configuration replaces the previous texts.
    st.gSearchRunning = true;
    st.gCorrectedCapacity[1] = 20000;
    ResultsTable during = Run();
    EXPECT_FALSE(during.rows[0].cells[ColCapacityRatio]);
    EXPECT_DOUBLE_EQ(st.gCapacityRatio[1], 49636.0 / 45123.0);
    EXPECT_EQ(st.gPrevCapacityText[1], "20000");
    st.gSearchRunning = false;
    st.gCorrectedCapacity[1] = 30000;
    EXPECT_EQ(*Run().rows[0].cells[ColCapacityRatio], "150%");

    // A step without a capacity forms no ratio, and the next calculation has nothing to
    // compare it with.
    st.gHasCorrectedCapacity[1] = false;
    EXPECT_FALSE(Run().rows[0].cells[ColCapacityRatio]);
    st.gHasCorrectedCapacity[1] = true;
    EXPECT_FALSE(Run().rows[0].cells[ColCapacityRatio]);
}

TEST_F(ResultsTest, TargetSearchAndProgress)
{
    struct Case {
        const char* name;
        int criterion;
        QString duty;
        double target;
        std::optional<int> presetResult;
        int rows; // rows filled = gTargetStep
        std::optional<int> result;
        std::vector<int> progress;
    };
    const Case cases[] = {
        // 45123, 50211, 54001 BTU/Hr against 50000: met at step 2, 90% then 100%.
        { "capacity met at step 2", CriterionTotalCapacity, "Hot Water", 50000, std::nullopt, 2, 2,
            { 90, 100 } },
        { "capacity never met", CriterionTotalCapacity, "Hot Water", 60000, std::nullopt, 3, std::nullopt,
            { 75, 84, 90 } },
        { "a caller's step: no search, one row", CriterionTotalCapacity, "Hot Water", 50000, 3, 1, 3, {} },
        { "CFM: full at every step", CriterionCfm, "Hot Water", 0, std::nullopt, 3, std::nullopt,
            { 100, 100, 100 } },
        { "CFM with a caller's step", CriterionCfm, "Hot Water", 0, 1, 1, 1, { 100 } },
        // Hot water heats: the leaving dry bulb must come down to the target (95.3, 92.0, 90.0).
        { "hot water dry bulb", CriterionLeavingDryBulb, "Hot Water", 93, std::nullopt, 2, 2, { 100, 99 } },
        { "chilled water dry bulb", CriterionLeavingDryBulb, "Chilled Water", 95, std::nullopt, 1, 1,
            { 100 } },
        { "evaporator dry bulb never", CriterionLeavingDryBulb, "Evaporator", 95, std::nullopt, 3,
            std::nullopt, { 100, 97, 95 } },
        { "no target value: no percentage", CriterionTotalCapacity, "Hot Water", 0, std::nullopt, 1, 1,
            { 0 } },
        { "no criterion", CriterionNone, "Hot Water", 50000, std::nullopt, 3, std::nullopt, {} },
        // Hot water has no sensible capacity: nothing to meet, nothing to show.
        { "sensible of a heating coil", CriterionSensibleCapacity, "Hot Water", 1, std::nullopt, 3,
            std::nullopt, { 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        progress.clear();
        in.targetSearch = true;
        in.criterion = c.criterion;
        in.ComboCoilDutyType = c.duty;
        st.gTargetValue = c.target;
        st.gResultStep = c.presetResult;
        st.gTargetStep = 0;
        const ResultsTable table = Run();
        EXPECT_EQ(table.rows.size(), c.rows);
        EXPECT_EQ(st.gTargetStep, c.rows);
        EXPECT_EQ(st.gResultStep, c.result);
        EXPECT_EQ(progress, c.progress);
        EXPECT_DOUBLE_EQ(st.gLeavingWaterAtTarget, st.gLeavingWaterTemp[c.rows]);
    }
}

TEST_F(ResultsTest, AStepWithoutTheCriterionsValueNeverMeetsIt)
{
    // Empty counts as 0, which would be "at or below" any hot-water target.
    in.targetSearch = true;
    in.criterion = CriterionLeavingDryBulb;
    st.gTargetValue = 93;
    st.gHasLeavingDryBulb[1] = false;
    Run();
    EXPECT_EQ(st.gResultStep, 2);
    EXPECT_EQ(progress, std::vector<int>({ 0, 99 }));
}

TEST_F(ResultsTest, OnlyTheQuickSelectorsRunSearchesTheTarget)
{
    // A criterion left on and a step left in gResultStep by an earlier quick selection: the
    // design window's own calculation still rates and shows every step.
    in.criterion = CriterionTotalCapacity;
    st.gTargetValue = 40000;
    st.gResultStep = 1;
    EXPECT_EQ(Run().rows.size(), 3);
    EXPECT_EQ(st.gTargetStep, 3);
    EXPECT_EQ(st.gResultStep, 1);
    st.gResultStep.reset();
    Run();
    EXPECT_FALSE(st.gResultStep.has_value());
    EXPECT_TRUE(progress.empty());
}

TEST_F(ResultsTest, OnlyTheFilledStepsTakeTheCorrectedValues)
{
    in.targetSearch = true;
    in.criterion = CriterionTotalCapacity;
    st.gTargetValue = 40000;
    st.gLiquidPressDrop[2] = 7;
    Run();
    EXPECT_EQ(st.gTargetStep, 1);
    EXPECT_DOUBLE_EQ(st.gCapacity[1], 45123.4);
    EXPECT_DOUBLE_EQ(st.gCapacity[2], 99999);
    EXPECT_DOUBLE_EQ(st.gLiquidPressDrop[2], 7);
}

TEST_F(ResultsTest, NoStepToFillKeepsTheTargetValues)
{
    st.gNumSteps = -3;
    st.gTargetStep = 7;
    st.gLeavingWaterAtTarget = 150;
    const ResultsTable table = Run();
    EXPECT_TRUE(table.rows.isEmpty());
    EXPECT_EQ(table.gridRows, 1);
    EXPECT_EQ(st.gTargetStep, 7);
    EXPECT_DOUBLE_EQ(st.gLeavingWaterAtTarget, 150);
}

TEST_F(ResultsTest, TextColourFollowsTheFluid)
{
    struct Case {
        QString duty;
        QString fluid;
        quint32 color;
    };
    const Case cases[] = {
        { "Chilled Water", "70", VbRgb(0, 0, 128) },
        { "Hot Water", "70.5", VbRgb(255, 0, 0) },
        { "Evaporator", "-20", VbRgb(0, 0, 128) },
        { "Steam", "5", VbRgb(255, 0, 0) },
        { "Condenser", "", VbRgb(255, 0, 0) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duty.toStdString());
        in.ComboCoilDutyType = c.duty;
        in.ComboTempOfFluidInCoil = c.fluid;
        EXPECT_EQ(Run().textColor, c.color);
    }
}

TEST_F(ResultsTest, TraceOfTheCalculation)
{
    st.gHtRecordNo = 12;
    st.gPdRecordNo = 4;
    st.gHtFinFactor[10] = 1.05;
    st.gFaceArea = 6;
    st.gDeltaTemp = 120.5;
    st.gNumRows = 4;
    st.gRowTubeCount = 24;
    st.gLiquidVelocity = 2.5;
    work.PulledTubeFactor = 0.975;
    in.ComboTubesPulled = "2";
    EXPECT_EQ(Run().trace,
        QStringList({ "Heat Trans Rec.# =  12", "Press. Drop Rec.# =  4", "  Corr.Factors applied",
            "  to test recs. from file", "     Tubes Pulled=.98", "     Fin Density=  1.05",
            "     Coil Fluid Temp.= 1.00", "Facearea = 6.00", "DeltaTemp = 120.5", "# of Tubes in Coil =  94",
            "Liquid Vel., fps =2.50" }));

    // A steam coil: its temperature, no liquid velocity; a surface without pressure-drop data;
    // a fin density outside the factor table has no factor line.
    in.ComboCoilDutyType = "Steam";
    st.gFluidKind = FluidSteam;
    st.gFluidTemp = 227.3;
    st.gPdSurfaceFactor[1] = 0;
    work.FinDensity = 24;
    const QStringList steam = Run().trace;
    EXPECT_EQ(steam.size(), 11);
    EXPECT_FALSE(steam.join('|').contains("Fin Density"));
    EXPECT_EQ(steam.mid(8),
        QStringList({ "# of Tubes in Coil =  94", "Steam Temp =227", "No Air Press Drop data in file" }));
    work.SurfaceCode = 0;
    st.gPdSurfaceFactor[1] = 1;
    EXPECT_EQ(Run().trace.last(), "No Air Press Drop data in file");
}

// The grid formats its thousands of cells with patterns read once, not through vb::Format; every
// figure must still be vb::Format's to the character, ties and carries included.
TEST(ResultFormatTest, MatchesVbFormatToTheCharacter)
{
    std::vector<double> values = { 0, -0.0, 0.5, 1.5, 2.5, -0.5, 0.05, 0.005, 0.045, 0.055, 0.125, 0.375,
        1.005, 2.675, 9.995, 99.995, 999.95, 0.9999999999999999, 999999.5, 123456789012345.6, 1e15, 1e16,
        9.999999999999999e22, 1e300, 1.7976931348623157e308, 5e-324, 2.2250738585072014e-308, 1e-301, 1e-7,
        -0.004, -0.005, -0.0049999999, -1.5, -1234.5678, 3.14159, 95077.4999999, 95077.5,
        0.52499999999999991 };
    std::mt19937_64 random(20261213);
    // A 5 in the 16th significant digit, the rounding place of the 15-digit text: the value lies
    // just above or below it, or on it, and the neighbouring doubles on either side.
    for (int i = 0; i < 1500; ++i) {
        const std::string text = std::to_string(100000000000000ULL + random() % 900000000000000ULL) + "5e"
            + std::to_string(int(random() % 16) - 6);
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        for (double x : { v, std::nextafter(v, 0.0), std::nextafter(v, 1e300), -v })
            values.push_back(x);
    }
    // Exact halves on the 16th significant digit (whole numbers and eighths a double holds).
    for (double whole : { 123456789012345.0, 123456789012344.0, 4503599627370495.0 })
        for (double part : { 0.5, -0.5 })
            values.push_back(whole + part);
    for (double v = 1234567890123.125; v < 1234567890124; v += 0.25)
        values.push_back(v);
    // Halves and near-halves on the patterns' decimal places, and figures of every size.
    for (int i = -20000; i <= 20000; i += 11)
        values.push_back(i / 1000.0), values.push_back(i / 8.0 + 0.0005), values.push_back(i * 0.005);
    std::uniform_real_distribution<double> exponent(-5, 10);
    for (int i = 0; i < 5000; ++i)
        values.push_back((i % 2 ? -1 : 1) * std::pow(10.0, exponent(random)));

    // The grid's patterns, the trace's, and patterns that go to vb::Format.
    for (const char* pattern : { "######", "####", "##.00", "###.00", "###.0", "###%", "#.00", "####.00",
             "##.0%", ".00", "##.", "0.00", "#,##0", "##.0#", "%##" }) {
        SCOPED_TRACE(pattern);
        const QString p = QString::fromLatin1(pattern);
        const ResultFormat format(p);
        int mismatches = 0;
        for (double v : values) {
            // (vb::Format cannot take a percentage beyond the largest double; see below.)
            if (p.contains('%') && !std::isfinite(v * 1e4))
                continue;
            const QString expected = vb::Format(v, p);
            if (format(v) != expected && ++mismatches <= 5) {
                char figure[40];
                std::snprintf(figure, sizeof figure, "%.17g", v);
                ADD_FAILURE() << figure << ": " << format(v).toStdString() << " instead of "
                              << expected.toStdString();
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(FormatResult(2.675, p), vb::Format(2.675, p));
    }
    // An empty value (not computed), or a percentage too large to hold, gives the empty text.
    EXPECT_EQ(ResultFormat("###%")(1e307), QString());
    EXPECT_EQ(ResultFormat("######")(std::nan("")), QString());
    EXPECT_EQ(ResultFormat("0.00")(INFINITY), QString());
}
