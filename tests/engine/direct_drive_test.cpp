#include "support/test_support.h"

#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/sql_database.h"
#include "shell/globals.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using platform::DbfField;
using platform::DbfTable;

namespace {

// One speed tap of a fixture row; a tap without MaxCFM is absent.
struct Tap {
    QVariant minCfm, maxCfm, a, b, c;
};

// One DDModels.dbf row of the fixture. HiRPM tells in the tests which row a look-up found.
struct ModelRow {
    QString model;
    double hiRpm = 0;
    std::array<Tap, 3> taps {};
    bool phase1 = true, phase208 = false, phase575 = false;
    QVariant bhpFactor = 0.9, shipWeight = 60.0, unitWeight = 45.0, dba = 55.0, dbaFeet = 5.0;
    double motorHp = 0.5;
    QString model3; // the three-phase name, "*" for the phase letter
    bool subModels = false; // offered in accessory variants
};

DbfTable ddModelsTable(const QList<ModelRow>& models)
{
    DbfTable table;
    table.fields = { { "Model", 'C', 20, 0 }, { "Series", 'C', 8, 0 }, { "Order", 'N', 5, 0 },
        { "Model3", 'C', 20, 0 }, { "SubModels", 'L', 1, 0 }, { "Strict", 'L', 1, 0 },
        { "Motor_HP", 'N', 8, 3 }, { "Hi_RPM", 'N', 6, 0 }, { "BHPFActor", 'N', 6, 3 },
        { "Ship_wgt", 'N', 6, 1 }, { "Unit_wgt", 'N', 6, 1 }, { "Phase1", 'L', 1, 0 },
        { "Phase3_208", 'L', 1, 0 }, { "Phase3_575", 'L', 1, 0 }, { "DBA", 'N', 6, 1 },
        { "DBA_Feet", 'N', 4, 0 } };
    // The high tap's "_RPM" column is Hi_RPM itself: FoxPro names know no letter case.
    for (const char* prefix : { "HI", "Med", "Low" }) {
        for (const char* suffix : { "_MaxSP", "_MaxCFM", "_MinCFM", "_RPM" })
            if (QLatin1String(prefix) != QLatin1String("HI")
                || QLatin1String(suffix) != QLatin1String("_RPM"))
                table.fields.append({ QLatin1String(prefix) + QLatin1String(suffix), 'N', 14, 2 });
        for (const char* suffix : { "_A", "_B", "_C" })
            table.fields.append({ QLatin1String(prefix) + QLatin1String(suffix), 'N', 20, 12 });
    }
    int order = 0;
    for (const ModelRow& m : models) {
        QVariantList row { m.model, QStringLiteral("DD"), double(order++), m.model3, m.subModels, false,
            m.motorHp, m.hiRpm, m.bhpFactor, m.shipWeight, m.unitWeight, m.phase1, m.phase208, m.phase575,
            m.dba, m.dbaFeet };
        for (size_t t = 0; t < m.taps.size(); ++t) {
            const Tap& tap = m.taps[t];
            row << QVariant(2.0) << tap.maxCfm << tap.minCfm;
            if (t > 0)
                row << QVariant(1000.0);
            row << tap.a << tap.b << tap.c;
        }
        table.rows.append(row);
    }
    return table;
}

// Look-up fixture: names in table order; rows that share their first characters tell a guessed
// row from the model's own.
QList<ModelRow> lookUpRows()
{
    auto row = [](const char* model, double rpm) {
        ModelRow m;
        m.model = QLatin1String(model);
        m.hiRpm = rpm;
        return m;
    };
    QList<ModelRow> rows { row("DDF10", 1000), row("MW12F1", 1100), row("RNG10MD1BD1", 1200),
        row("PFV200", 1300), row("ABCDX-2", 1450), row("ABCDE-1", 1400), row("QF12X", 1500),
        row("QRJ-A", 1550) };
    // Rows listed under an accessory code itself: one beside its base-letter row "DDF10", one
    // ("DDBGS12") with no "DDF12" at all.
    rows << row("DDRJS10", 1010) << row("DDBGS12", 1020);

    // Two wall fans offered in accessory variants, listed with the plain-variant token "T"; the
    // low-speed one comes first and shares the first five characters of the other.
    ModelRow low = row("VDD12LT1", 1140);
    low.subModels = true;
    rows << low;
    ModelRow high = row("VDD12HT1", 1725);
    high.subModels = true;
    high.model3 = QStringLiteral("VDD12HT3*");
    high.phase208 = true;
    rows << high;

    // The same wall fans as the catalogue describes them: listed under the base sub-model letter
    // "F", sold under an accessory code in its place.
    ModelRow partLow = row("VDD12F1", 1050);
    partLow.subModels = true;
    partLow.model3 = QStringLiteral("VDD12F3*");
    rows << partLow;
    ModelRow partHigh = row("VDD18F1", 1140);
    partHigh.subModels = true;
    partHigh.model3 = QStringLiteral("VDD18F3*");
    partHigh.phase208 = true;
    rows << partHigh;

    ModelRow triple = row("TRIO", 1600);
    triple.phase1 = triple.phase208 = triple.phase575 = true;
    triple.model3 = QStringLiteral("TRIO*");
    rows << triple;

    ModelRow bare = row("BARE", 1700); // empty factor, no shipping weight, a half decibel
    bare.bhpFactor = QVariant();
    bare.shipWeight = QVariant();
    bare.unitWeight = 80.0;
    bare.dba = 62.5;
    bare.phase1 = false;
    rows << bare;

    ModelRow light = row("LIGHT", 1800); // neither weight
    light.shipWeight = QVariant();
    light.unitWeight = QVariant();
    light.dba = 63.5;
    rows << light;

    // Taps: SP = A + B c + C c^2 (c CFM, SP in. wg).
    ModelRow curve = row("CURVE", 1075);
    curve.taps[0] = { 500.0, 1000.0, 2.0, 0.0, -0.000001 }; // zero 2 - 2e-6 c^2 at the duty, 1000 CFM
    curve.taps[1] = { 1000.0, 5000.0, 4.0, 0.0, -0.0000002 }; // below 0 from 4473 CFM
    curve.taps[2] = { 1000.0, 1200.0, -1.0, 0.001, 0.0 }; // below 0 at its first point, 900 CFM
    rows << curve;

    ModelRow oneTap = row("ONETAP", 1900);
    oneTap.taps[0] = { 200.0, 300.0, 1.0, 0.0, 0.0 };
    oneTap.taps[1] = { 200.0, 0.0, 1.0, 0.0, 0.0 };
    rows << oneTap;

    ModelRow wide = row("WIDE", 2000); // the widest span the step rule allows for
    wide.taps[0] = { 1.0, 999999999.0, 1.0, 0.0, 0.0 };
    rows << wide;
    return rows;
}

class DirectDriveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::writeDbf(mCatalogue.file(QStringLiteral("DDModels.dbf")), ddModelsTable(lookUpRows()));
        gDbfDb = platform::CatalogueDb::openFolder(mCatalogue.path());
        gPriceDb = platform::SqlDatabase::openMemory();
        for (const char* table : { "Bathroom Fans", "Industrial Ceiling Fans", "Inline Fans", "HVLS Fans",
                 "Bucket Fans", "Korvim Fans", "BSZ Fans", "BLQ Fans" })
            gPriceDb->execute(
                QStringLiteral("CREATE TABLE [%1] ([Series] TEXT COLLATE NOCASE, [Model] TEXT COLLATE "
                               "NOCASE)")
                    .arg(QLatin1String(table)));
        gPriceDb->execute(QStringLiteral("INSERT INTO [Bathroom Fans] VALUES ('BATH', 'BATH-80')"));
        gPriceDb->execute(QStringLiteral("INSERT INTO [BSZ Fans] VALUES ('BSZ', 'BSZ-24')"));
        gPriceDb->execute(QStringLiteral("INSERT INTO [BLQ Fans] VALUES ('BLQ', 'BLQ-70')"));
    }

    static DirectDrivePoint pointFor(const char* model)
    {
        DirectDrivePoint point;
        point.Model = QLatin1String(model);
        return point;
    }
    static DirectDrivePoint curvesFor(const char* model, int32_t row, float cfm, float sp)
    {
        DirectDrivePoint point = pointFor(model);
        point.BuildCurves = true;
        point.CurveRow = row;
        point.CFM = cfm;
        point.SP = sp;
        return point;
    }

    testing_support::TempFolder mCatalogue;
};

} // namespace

TEST_F(DirectDriveTest, LookUpTriesTheNameItsVariantsAndTheRewrittenNames)
{
    const struct {
        const char* name;
        const char* model;
        float hiRpm;
    } cases[] = {
        { "exact_name", "DDF10", 1000 },
        // An accessory variant names its own row, whatever row shares its first characters.
        { "accessory_code_in_place_of_the_token", "VDD12HBGS1", 1725 },
        { "another_accessory_code", "VDD12HRJX1", 1725 },
        { "the_variant_as_listed", "VDD12HT1", 1725 },
        { "the_plain_variant_as_the_price_list_writes_it", "VDD12HF1", 1725 },
        { "three_phase_variant", "VDD12HRJS3M", 1725 },
        { "three_phase_plain_variant", "VDD12HF3M", 1725 },
        { "the_first_row_of_the_prefix_for_its_own_name", "VDD12LBGS1", 1140 },
        { "variant_without_case", "vdd12hbgs1", 1725 },
        // A catalogue that lists the variants under "F": the code found first reads as "F".
        { "accessory_code_read_as_the_base_letter_before_the_name_as_given", "DDRJS10", 1000 },
        { "accessory_coded_row_found_under_the_name_as_given", "DDBGS12", 1020 },
        { "another_code_read_as_the_base_letter", "DDBGX10", 1000 },
        { "wall_fan_code_read_as_the_base_letter", "VDD12BGS1", 1050 },
        { "wall_fan_plain_variant", "VDD12F1", 1050 },
        { "wall_fan_three_phase_code_then_phase_letter_then_F3", "VDD18RJS3M", 1140 },
        { "wall_fan_575_volt_code", "VDD18RJX3P", 1140 },
        { "a_third_code", "VDD12RJB1", 1050 },
        { "phase_letter_dropped_then_F3_to_F1", "MW12F3P", 1100 },
        { "rng_three_phase_codes", "RNG10MD3BD3", 1200 },
        { "pfv_phase_letter_dropped", "PFV200M", 1300 },
        { "jet_compares_without_case", "ddf10", 1000 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DirectDrivePoint point = pointFor(c.model);
        EXPECT_TRUE(RateDirectDriveFan(point));
        EXPECT_EQ(point.HiRPM, c.hiRpm);
        EXPECT_FALSE(point.Found);
    }
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
}

// A name that is neither listed nor a variant of a listed model is not rated as whatever row
// shares its first characters: it is reported like any unknown model.
TEST_F(DirectDriveTest, NoNameIsGuessedFromItsFirstCharacters)
{
    // "QRJS12", "DDRJS1" and "DDBGS1" read as "QF12" and "DDF1", only the first characters of listed
    // names, and none is listed as given.
    for (const char* model :
        { "ABCDE-9", "ABCDZ", "ABCZZ", "QRJS12", "DDRJS1", "DDBGS1", "VDD12HXYZ1", "VDD12M" }) {
        SCOPED_TRACE(model);
        testing_support::messages().clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        DirectDrivePoint point = pointFor(model);
        EXPECT_FALSE(RateDirectDriveFan(point));
        EXPECT_EQ(point.HiRPM, 0.0f);
        ASSERT_EQ(testing_support::messages().shown().size(), 1);
        EXPECT_EQ(testing_support::messages().shown()[0].text,
            QStringLiteral("Error - Could not find DD Model Match"));
    }
}

// The search names a variant by the same rule the look-up reads it back with.
TEST(DirectDriveVariantNames, TheCodeTakesThePlainVariantToken)
{
    EXPECT_EQ(DirectDriveVariantName(QStringLiteral("VDD12T1"), QStringLiteral("BGS")),
        QStringLiteral("VDD12BGS1"));
    EXPECT_EQ(DirectDriveVariantName(QStringLiteral("VDD18T3*"), QStringLiteral("RJX")),
        QStringLiteral("VDD18RJX3*"));
    EXPECT_EQ(DirectDriveVariantName(QStringLiteral("VDD12T1"), QString()), QStringLiteral("VDD12T1"));
}

TEST_F(DirectDriveTest, ProductTableModelReturnsFalseSilentlyWithFoundSet)
{
    // The BLQ exhausters' table is the last one tried.
    for (const char* model : { "BATH-80", "bsz-24", "BLQ-70" }) {
        SCOPED_TRACE(model);
        DirectDrivePoint point = pointFor(model);
        point.MotorHP = 7;
        point.PhaseText = QStringLiteral("as set");
        EXPECT_FALSE(RateDirectDriveFan(point));
        EXPECT_TRUE(point.Found);
        EXPECT_EQ(point.MotorHP, 7.0f);
        EXPECT_EQ(point.HiRPM, 0.0f);
        EXPECT_EQ(point.PhaseText, QStringLiteral("as set"));
    }
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
}

TEST_F(DirectDriveTest, ModelFoundNowhereIsReportedAndLeavesTheRecord)
{
    // A quote in the name is a value like any other: it neither breaks nor widens the query.
    for (const char* model : { "NOPE", "X' OR '1'='1", "ZZ" }) {
        SCOPED_TRACE(model);
        testing_support::messages().setNextAnswer(platform::ResultOk);
        DirectDrivePoint point = pointFor(model);
        EXPECT_FALSE(RateDirectDriveFan(point));
        EXPECT_FALSE(point.Found);
        EXPECT_EQ(point.HiRPM, 0.0f);
        ASSERT_FALSE(testing_support::messages().shown().isEmpty());
        const platform::MessageRequest& box = testing_support::messages().shown().last();
        EXPECT_EQ(box.text, QStringLiteral("Error - Could not find DD Model Match"));
        EXPECT_EQ(box.caption, QStringLiteral("Zephal 13"));
        EXPECT_EQ(box.style, platform::MsgOk | platform::MsgInformation);
    }
}

TEST_F(DirectDriveTest, RowFillsMotorWeightsSoundAndPhase)
{
    const struct {
        const char* name;
        const char* model;
        const char* phaseText;
        bool phase1, phase208, phase575;
        float bhpFactor, shipWeight, unitWeight;
        int16_t dba;
    } cases[] = {
        { "three_phases_name_ending_P", "TRIOP", "575V 3-Phase", false, false, true, 0.9f, 60, 45, 55 },
        { "three_phases_name_ending_M", "TRIOM", "230/460V 3-Phase", false, true, false, 0.9f, 60, 45, 55 },
        { "three_phases_other_ending", "TRIO", "Single Phase", true, false, false, 0.9f, 60, 45, 55 },
        // Empty factor reads 1.0; no shipping weight: unit weight plus 15 lb; 62.5 dB to even.
        { "no_phase_keeps_callers_text", "BARE", "as set", false, false, false, 1.0f, 95, 80, 62 },
        { "no_weights_at_all", "LIGHT", "Single Phase", true, false, false, 0.9f, 0, 0, 64 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DirectDrivePoint point = pointFor(c.model);
        point.PhaseText = QStringLiteral("as set");
        ASSERT_TRUE(RateDirectDriveFan(point));
        EXPECT_EQ(point.PhaseText, QLatin1String(c.phaseText));
        EXPECT_EQ(point.Phase1, c.phase1);
        EXPECT_EQ(point.Phase3_208, c.phase208);
        EXPECT_EQ(point.Phase3_575, c.phase575);
        EXPECT_EQ(point.BhpFactor, c.bhpFactor);
        EXPECT_EQ(point.ShipWeight, c.shipWeight);
        EXPECT_EQ(point.UnitWeight, c.unitWeight);
        EXPECT_EQ(point.Dba, c.dba);
        EXPECT_EQ(point.DbaFeet, 5);
        EXPECT_EQ(point.MotorHP, 0.5f);
    }
}

TEST_F(DirectDriveTest, WithoutBuildCurvesNoTableRowAndNoSelection)
{
    gSelCfm = 123;
    DirectDrivePoint point = pointFor("CURVE");
    point.CFM = 1000;
    point.SP = 1;
    point.CurveRow = 7;
    ASSERT_TRUE(RateDirectDriveFan(point));
    EXPECT_EQ(gDdPointCount(7, 1), 0);
    EXPECT_EQ(gDdSpeedCount(7), 0);
    EXPECT_EQ(gSelCfm, 123.0f);
    EXPECT_EQ(dd::allocatedPointBytes(), 0u);
}

TEST_F(DirectDriveTest, CurveRowTapsRangeStepDutyPointAndClipping)
{
    DirectDrivePoint point = curvesFor("CURVE", 1, 1000, 1);
    ASSERT_TRUE(RateDirectDriveFan(point));
    EXPECT_EQ(gSelCfm, 1000.0f);
    EXPECT_EQ(gSelSp, 1.0f);
    EXPECT_EQ(gDdSpeedCount(1), 3);

    // MinCFM 500, MaxCFM 1000: 450..1100 CFM by 1, 651 points; point 1 repeats point 2.
    EXPECT_EQ(gDdPointCount(1, 1), 652);
    EXPECT_EQ(gDdCfm(1, 1, 1), 450.0);
    EXPECT_EQ(gDdCfm(1, 1, 2), 450.0);
    EXPECT_EQ(gDdCfm(1, 1, 652), 1100.0);
    EXPECT_DOUBLE_EQ(gDdSp(1, 1, 2), 2.0 - 0.000001 * 450 * 450);
    // The tap crosses the system curve SP = 1e-6 Q^2 exactly at 1000 CFM.
    EXPECT_EQ(gDdDutyPoint(1, 1), 552);
    EXPECT_EQ(gDdCfm(1, 1, 552), 1000.0);
    EXPECT_EQ(gDdMaxCfm(1, 1), 1000.0);
    EXPECT_EQ(gDdCfmMetric(1, 1, 552), 1000.0); // inch-pound shown: display = CFM

    // MinCFM 1000, MaxCFM 5000: 900..5500 CFM, step floor(5060 / 800) + 1 = 7.
    EXPECT_EQ(gDdCfm(1, 2, 2), 900.0);
    EXPECT_EQ(gDdCfm(1, 2, 3), 907.0);
    EXPECT_EQ(gDdPointCount(1, 2), 659);
    EXPECT_EQ(gDdCfm(1, 2, 659), 5499.0);
    // Closest to the system curve (4 - 1.2e-6 Q^2 = 0 near 1826): 1824 CFM, point 134.
    EXPECT_EQ(gDdDutyPoint(1, 2), 134);
    EXPECT_EQ(gDdCfm(1, 2, 134), 1824.0);
    // Below 0 from 4473 CFM on: stored as 0.
    EXPECT_GT(gDdSp(1, 2, 512), 0.0); // 4470 CFM
    EXPECT_EQ(gDdSp(1, 2, 513), 0.0); // 4477 CFM
    EXPECT_EQ(gDdSp(1, 2, 659), 0.0);
    EXPECT_EQ(gDdSpMetric(1, 2, 659), 0.0);

    // Point 1 keeps the unclipped pressure of the first point; point 2 is clipped.
    EXPECT_DOUBLE_EQ(gDdSp(1, 3, 1), -0.1);
    EXPECT_EQ(gDdSp(1, 3, 2), 0.0);
    // A tap that never nears the system curve has no duty point.
    EXPECT_EQ(gDdDutyPoint(1, 3), 0);
}

TEST_F(DirectDriveTest, TapWithoutMaximumAirflowHasNoCurveAndDoesNotCount)
{
    DirectDrivePoint point = curvesFor("ONETAP", 3, 250, 1);
    ASSERT_TRUE(RateDirectDriveFan(point));
    EXPECT_EQ(gDdSpeedCount(3), 1);
    for (int32_t tap : { 2, 3 }) {
        SCOPED_TRACE(tap);
        EXPECT_EQ(gDdPointCount(3, tap), 1);
        EXPECT_EQ(gDdDutyPoint(3, tap), 0);
        EXPECT_EQ(gDdCfm(3, tap, 1), 0.0);
        EXPECT_EQ(gDdSp(3, tap, 1), 0.0);
    }
    // A flat SP of 1 in. wg meets the system curve through (250 CFM, 1 in. wg) at 250 CFM; the
    // points before it within 0.025 in. wg give way to the closer one.
    EXPECT_EQ(gDdDutyPoint(3, 1), 72);
    EXPECT_EQ(gDdCfm(3, 1, 72), 250.0);
}

TEST_F(DirectDriveTest, SiShowsLitresAndPascalsOnlyInTheDisplayArrays)
{
    gMetricUnits = true;
    DirectDrivePoint point = curvesFor("CURVE", 2, 1000, 1);
    ASSERT_TRUE(RateDirectDriveFan(point));
    const double litres = 0.47194743156433105, pascals = 249.0800018310547; // single-precision factors
    EXPECT_EQ(gDdCfm(2, 1, 552), 1000.0);
    EXPECT_EQ(gDdCfmMetric(2, 1, 552), litres * 1000.0);
    EXPECT_EQ(gDdSpMetric(2, 1, 2), pascals * gDdSp(2, 1, 2));
    EXPECT_EQ(gDdMaxCfmMetric(2, 1), litres * 1000.0);
    EXPECT_EQ(gDdCfmMetric(2, 1, 1), 0.0); // point 1 of the display arrays is not written
    EXPECT_EQ(gSelCfm, 1000.0f);
    EXPECT_EQ(gSelSp, 1.0f);
}

TEST_F(DirectDriveTest, RefillKeepsWhatLiesBeyondTheNewCount)
{
    DirectDrivePoint wide = curvesFor("CURVE", 4, 1000, 1);
    ASSERT_TRUE(RateDirectDriveFan(wide));
    const double old = gDdCfm(4, 1, 600);
    ASSERT_EQ(old, 1048.0);
    DirectDrivePoint narrow = curvesFor("ONETAP", 4, 250, 1);
    ASSERT_TRUE(RateDirectDriveFan(narrow));
    EXPECT_EQ(gDdPointCount(4, 1), 152); // 180..330 CFM
    EXPECT_EQ(gDdCfm(4, 1, 600), old);
    EXPECT_EQ(gDdSpeedCount(4), 1);
    EXPECT_EQ(gDdPointCount(4, 2), 1);
}

TEST_F(DirectDriveTest, StepRuleBoundsEveryCurveWithinTheTable)
{
    const struct {
        const char* name;
        double minCfm, maxCfm;
        int32_t count;
    } cases[] = {
        // lo 900: hi 1626 gives 1.1 x 726 = 798.6, by 1 CFM; hi 1627 gives 799.7, still by 1.
        { "span_below_799_by_one", 1000, 1478.2, 1 + 727 },
        { "span_799_to_800_still_by_one", 1000, 1479.1, 1 + 728 },
        { "lo_900_hi_2200_step_2", 1000, 2000, 1 + 651 },
        { "widest_span_step_1512500", 1, 999999999, 1 + 728 },
        { "min_above_max_no_points", 3000, 1000, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dd::TapData data { c.minCfm, c.maxCfm, 1.0, 0.0, 0.0, 0 };
        dd::TapFill fill = dd::fillTap(9, 1, data, 1e-6, dd::displayFactors(false), true);
        EXPECT_LE(fill.pointCount, 729);
        EXPECT_EQ(fill.pointCount, c.count);
        EXPECT_LE(gDdCfm(9, 1, fill.pointCount), std::round(1.1 * c.maxCfm));
        EXPECT_EQ(gDdPointCount(9, 1), fill.pointCount);
    }
}

TEST_F(DirectDriveTest, CurveRowOutsideTheTableFailsBeforeWriting)
{
    for (int32_t row : { -1, 1001 }) {
        SCOPED_TRACE(row);
        DirectDrivePoint point = curvesFor("CURVE", row, 1000, 1);
        gSelCfm = 5;
        try {
            RateDirectDriveFan(point);
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& error) {
            EXPECT_EQ(QString::fromUtf8(error.what()),
                QStringLiteral("The curves of model CURVE were asked for in row %1: the direct-drive curve "
                               "table holds rows 0 to 1000.")
                    .arg(row));
        }
        EXPECT_EQ(point.HiRPM, 1075.0f); // the record was read before the table
        EXPECT_EQ(gSelCfm, 5.0f);
    }
    EXPECT_EQ(dd::allocatedPointBytes(), 0u);
}

TEST_F(DirectDriveTest, ZeroDutyAirflowFailsBeforeDividing)
{
    // With a pressure or without, the box names the airflow that is 0.
    for (float sp : { 1.0f, 0.0f }) {
        SCOPED_TRACE(sp);
        DirectDrivePoint point = curvesFor("CURVE", 6, 0, sp);
        try {
            RateDirectDriveFan(point);
            ADD_FAILURE() << "no error";
        } catch (const std::domain_error& error) {
            EXPECT_STREQ(error.what(), "The duty airflow is 0: enter an airflow above 0.");
        }
        EXPECT_EQ(gDdPointCount(6, 1), 0);
        EXPECT_EQ(gSelCfm, 0.0f);
    }
}

TEST_F(DirectDriveTest, TableIndicesAreCheckedOnEveryAccess)
{
    EXPECT_EQ(gDdCfm(1000, 3, 800), 0.0); // never written: 0
    EXPECT_EQ(gDdSpeedCount(0), 0);
    EXPECT_THROW(gDdCfm(1001, 1, 1), dd::SubscriptError);
    EXPECT_THROW(gDdSp(0, 4, 1), dd::SubscriptError);
    EXPECT_THROW(gDdCfmMetric(0, -1, 1), dd::SubscriptError);
    EXPECT_THROW(gDdSpMetric.set(0, 1, 801, 1.0), dd::SubscriptError);
    EXPECT_THROW(gDdPointCount.set(-1, 1, 5), dd::SubscriptError);
    EXPECT_THROW(gDdMaxCfm(0, 4), dd::SubscriptError);
    EXPECT_THROW(gDdSpeedCount.set(1001, 1), dd::SubscriptError);
    EXPECT_EQ(dd::allocatedPointBytes(), 0u);

    gDdSp.set(10, 2, 800, 1.5);
    EXPECT_EQ(gDdSp(10, 2, 800), 1.5);
    EXPECT_EQ(gDdSp(10, 2, 799), 0.0);
}

TEST_F(DirectDriveTest, NonFiniteTapDataNeverReachesTheTable)
{
    const double inf = std::numeric_limits<double>::infinity();
    dd::TapData data { 500, inf, 1, 0, 0, 0 };
    EXPECT_THROW(dd::fillTap(11, 1, data, 1e-6, dd::displayFactors(false), true), std::overflow_error);
    data = { 500, 1000, 1e300, 0, 1e306, 0 }; // finite coefficients whose curve overflows
    EXPECT_THROW(dd::fillTap(11, 1, data, 1e-6, dd::displayFactors(false), true), std::overflow_error);
    for (int32_t p = 1; p <= gDdPointCount(11, 1); ++p)
        EXPECT_TRUE(std::isfinite(gDdSp(11, 1, p)));
}

// Every row of the table filled with the longest curves the step rule allows, in both unit
// systems: the point storage stays within what the curves hold. (The resident-memory target is
// measured by bench/direct_drive.)
TEST_F(DirectDriveTest, FullTableStaysWithinTheMemoryBudget)
{
    DirectDrivePoint point = curvesFor("WIDE", 0, 1000, 1);
    ASSERT_TRUE(RateDirectDriveFan(point));
    const int32_t longest = gDdPointCount(0, 1);
    ASSERT_GE(longest, 728);
    for (bool metric : { false, true }) {
        gMetricUnits = metric;
        for (int32_t row = 0; row <= dd::kLastRow; ++row) {
            dd::TapData data { 1.0, 999999999.0, 1.0, 0.0, 0.0, 0 };
            for (int32_t tap = 1; tap <= dd::kLastTap; ++tap)
                dd::fillTap(row, tap, data, 1e-6, dd::displayFactors(metric), true);
        }
    }
    const size_t held = size_t(dd::kLastRow + 1) * dd::kLastTap * 4 * size_t(longest + 1) * sizeof(double);
    EXPECT_LE(dd::allocatedPointBytes(), held);
}
