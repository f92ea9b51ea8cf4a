// The belt-drive rating on the hand-built catalogue of tests/fixtures/engine/rating.
//
// Every model of the fixture has the same curve at 1000 rpm: SP = 4 - Q / 2500 and
// BHP = 1 + Q / 5000 (Q in CFM), points from shut-off to free delivery at 10,000 CFM. At a duty
// (CFM, SP) the system parabola SP (q / CFM)^2 meets it where
//     SP / CFM^2 q^2 + q / 2500 - 4 = 0,
// and the fan laws give rpm = 1000 CFM / q and BHP = (rpm / 1000)^3 (1 + q / 5000).
//
// 5,000 CFM at 1.0 in. wg, standard air: q^2 + 10^4 q - 10^8 = 0, q = 5000 (sqrt 5 - 1)
//     = 6180.340 CFM; rpm = 809.017 -> 809; BHP = 0.809017^3 x sqrt 5 = 1.184017 -> 1.18;
//     static efficiency = 1.0 x 5000 / 6356 / 1.184017 = 0.664398 -> 0.66.
// 5,000 CFM at 0.25 in. wg: 0.25 q^2 + 10^4 q - 10^8 = 0, q = 8284.271; rpm = 603.553 -> 604;
//     BHP = 0.603553^3 x 2.656854 = 0.584137 -> 0.58; efficiency 0.196665 / 0.584137 = 0.3367 -> 0.34.
// 5,000 CFM at 0 in. wg is rated at 0.01: q = 9901.951; rpm = 504.951 -> 505.
// 5,000 CFM at 1.0 in. wg, 120 deg F at sea level: density factor 580 / 530 = 1.094340.
//     At 1.0 in. wg the speed is 809.017 (above). At 1.094340 in. wg:
//     1.094340 q^2 + 10^4 q - 10^8 = 0, q = 6026.069; rpm = 829.728 -> 830;
//     BHP at standard air (0.829728^3 x 2.205214) = 1.259675, divided by the density factor
//     = 1.151082 -> 1.15; efficiency at the raised pressure 1.094340 x 5000 / 6356 / 1.259675
//     = 0.683408 -> 0.68; speed ratio squared (809 / 830)^2 = 0.9500377.
// The walk stops within 1e-4 in. wg of the crossing, on slopes of 0.04 in. wg per 100 CFM or
// more: within 0.25 CFM, far from every rounding boundary above.

#include "engine/belt_drive_rating.h"
#include "engine/curve_math.h"
#include "engine/engine_globals.h"
#include "engine/fan_point.h"
#include "engine/model_curve.h"
#include "platform/db_error.h"
#include "platform/vb_numbers.h"

#include "rating_support.h"

namespace {

using rating_test::CatalogueTables;
using rating_test::RatingFolder;

FanPoint Duty(const char* model, float cfm, float sp, float temperature = 70, float altitude = 0)
{
    FanPoint point;
    point.Series = QStringLiteral("TST");
    point.Model = QLatin1String(model);
    point.CFM = cfm;
    point.SP = sp;
    point.Temperature = temperature;
    point.Altitude = altitude;
    point.LoadModel = true;
    return point;
}

TEST(RatingAirDensity, DensityFactorsAtAltitudeAndTemperature)
{
    struct Case {
        const char* name;
        bool metric;
        float temperature;
        float altitude;
        bool nonStandard;
        const char* factor; // as "0.00000"
    };
    const Case cases[] = {
        { "70F_sea_level_is_standard", false, 70, 0, false, "1.00000" },
        { "70F_1000ft", false, 70, 1000, true, "1.03692" },
        { "120F_sea_level", false, 120, 0, true, "1.09434" },
        { "70F_1ft_already_non_standard", false, 70, 1, true, "1.00004" },
        { "21.1C_0m_just_under_70F", true, 21.1f, 0, true, "0.99996" },
        { "150F_5000ft", false, 150, 5000, true, "1.38326" }, // p = 24.89668 in. Hg, rho = 0.05422
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.metric;
        FanPoint point;
        point.Temperature = c.temperature;
        point.Altitude = c.altitude;
        ApplyAirDensity(point);
        EXPECT_EQ(point.NonStandardAir, c.nonStandard);
        EXPECT_EQ(vb::FormatSingle(point.DensityFactor, QStringLiteral("0.00000")), QLatin1String(c.factor));
        EXPECT_EQ(point.Temperature, c.temperature); // the inputs stay in display units
        EXPECT_EQ(point.Altitude, c.altitude);
    }
    gMetricUnits = false;
}

TEST(RatingAirDensity, AbsoluteZeroIsADivisionByZero)
{
    FanPoint point;
    point.Temperature = -460;
    EXPECT_THROW(ApplyAirDensity(point), std::domain_error);
}

TEST(RatingBeltDrive, FanLawsOnTheFixtureWorkedByHand)
{
    RatingFolder folder;
    struct Case {
        const char* name;
        float cfm, sp, temperature;
        float rpm, bhp, efficiency;
        bool nonStandard;
    };
    const Case cases[] = {
        { "5000cfm_1in_standard_air", 5000, 1.0f, 70, 809, 1.18f, 0.66f, false },
        { "5000cfm_quarter_inch_fine_walk", 5000, 0.25f, 70, 604, 0.58f, 0.34f, false },
        { "5000cfm_1in_120F", 5000, 1.0f, 120, 830, 1.15f, 0.68f, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FanPoint point = Duty("TST-100", c.cfm, c.sp, c.temperature);
        RateBeltDriveFan(point);
        EXPECT_TRUE(point.Valid);
        EXPECT_EQ(point.RPM, c.rpm);
        EXPECT_EQ(point.BHP, c.bhp);
        EXPECT_EQ(point.StaticEfficiency, c.efficiency);
        EXPECT_EQ(point.NonStandardAir, c.nonStandard);
        EXPECT_EQ(point.SP, c.sp); // the duty's pressure is put back
        // From the curve file: text 2, text 1, the reference speed, wheel and outlet.
        EXPECT_EQ(point.MaxHP, 5);
        EXPECT_EQ(point.MaxRPM, 1200);
        EXPECT_EQ(point.RefRPM, 1000);
        EXPECT_EQ(point.ModelValue6, Currency::fromRaw(205000));
        EXPECT_EQ(point.ModelValue1, Currency::fromRaw(145000));
        EXPECT_EQ(point.ModelValue2, Currency::fromRaw(160000));
        EXPECT_EQ(point.MinHP, 0);
        EXPECT_EQ(point.MinRPM, 0);
        if (c.nonStandard)
            EXPECT_EQ(point.SpeedRatioSq, float((809.0 / 830) * (809.0 / 830)));
        else
            EXPECT_EQ(point.SpeedRatioSq, 1);
    }
}

TEST(RatingBeltDrive, ZeroPressureIsRatedAtOneHundredthAndKept)
{
    RatingFolder folder;
    FanPoint point = Duty("TST-100", 5000, 0);
    RateBeltDriveFan(point);
    EXPECT_EQ(point.SP, 0.01f);
    EXPECT_EQ(point.RPM, 505);
    EXPECT_TRUE(point.Valid);
}

TEST(RatingBeltDrive, LimitsFromTheCurveFileAndTheThreeTables)
{
    struct Case {
        const char* name;
        const char* model;
        CatalogueTables tables;
        float maxHp;
        float minRpm;
        bool valid;
    };
    const Case cases[] = {
        { "text_2_when_no_table_has_the_model", "TST-100", {}, 5, 0, true },
        { "blowers_maximum_hp_replaces_text_2", "TST-100", { {}, {}, { { "TST-100", 1.0 } } }, 1, 0, false },
        { "blowers_zero_keeps_text_2", "TST-100", { {}, {}, { { "TST-100", 0 } } }, 5, 0, true },
        { "blowers_seek_ignores_case", "TST-100", { {}, {}, { { "tst-100", 1.0 } } }, 1, 0, false },
        { "largest_shaft_wins_over_blowers", "TST-100",
            { {}, { { "TST-100", 3 }, { "TST-100", 7.5 }, { "TST-200", 0.5 } }, { { "TST-100", 1.0 } } }, 7.5,
            0, true },
        { "small_shaft_makes_it_invalid", "TST-100", { {}, { { "TST-100", 1 } }, {} }, 1, 0, false },
        { "eleven_letter_name_seeks_shafts_by_ten", "TST-1234567", { {}, { { "TST-123456", 9 } }, {} }, 9, 0,
            true },
        { "minimum_rpm_above_the_speed", "TST-100", { { { "TST-100", 850 } }, {}, {} }, 5, 850, false },
        { "minimum_rpm_below_the_speed", "TST-100", { { { "TST-100", 800 } }, {}, {} }, 5, 800, true },
        { "minimum_rpm_0_is_none", "TST-100", { { { "TST-100", 0 } }, {}, {} }, 5, 0, true },
        { "no_maximum_hp_anywhere", "TST-NOHP", {}, 0, 0, false },
        { "a_quote_in_the_name_is_a_bound_value", "TST-'Q",
            { { { "TST-'Q", 900 } }, { { "TST-'Q", 2 } }, { { "TST-'Q", 1.0 } } }, 2, 900, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RatingFolder folder(c.tables);
        FanPoint point = Duty(c.model, 5000, 1.0f);
        RateBeltDriveFan(point);
        EXPECT_EQ(point.RPM, 809);
        EXPECT_EQ(point.BHP, 1.18f);
        EXPECT_EQ(point.MaxHP, c.maxHp);
        EXPECT_EQ(point.MinRPM, c.minRpm);
        EXPECT_EQ(point.Valid, c.valid);
    }
}

TEST(RatingBeltDrive, MaximumSpeedAndAirflow)
{
    RatingFolder folder;
    // Rated on the loaded curve with the caller's limits, as the selection search does.
    rating_test::SetLinearTestCurve();
    FanPoint point = Duty("TST-100", 5000, 1.0f);
    point.LoadModel = false;
    point.RefRPM = 1000;
    point.MaxHP = 5;
    point.MaxRPM = 809; // 809.017 before rounding
    RateBeltDriveFan(point);
    EXPECT_EQ(point.RPM, 809);
    EXPECT_FALSE(point.Valid);
    point.MaxRPM = 810;
    RateBeltDriveFan(point);
    EXPECT_TRUE(point.Valid);

    for (float cfm : { 1000.0f, 1001.0f }) {
        SCOPED_TRACE(cfm);
        FanPoint kxg = Duty("RBF-KXG10", cfm, 1.0f);
        RateBeltDriveFan(kxg);
        EXPECT_EQ(kxg.MaxCFM, 1000);
        EXPECT_EQ(kxg.Valid, cfm <= 1000);
    }
}

TEST(RatingBeltDrive, AModelNotInTheFileIsNotRatedOnThePreviousCurve)
{
    RatingFolder folder;
    FanPoint first = Duty("TST-100", 5000, 1.0f);
    RateBeltDriveFan(first);
    ASSERT_TRUE(first.Valid);

    FanPoint missing = Duty("TST-MISSING", 5000, 1.0f);
    missing.MaxHP = 50;
    missing.MaxRPM = 5000;
    missing.RefRPM = 1000;
    missing.MaxCFM = 123;
    RateBeltDriveFan(missing);
    EXPECT_FALSE(missing.Valid);
    EXPECT_EQ(missing.RPM, 0);
    EXPECT_EQ(missing.BHP, 0);
    EXPECT_EQ(missing.StaticEfficiency, 0);
    EXPECT_EQ(missing.MaxCFM, 0); // reset even when not found
    EXPECT_EQ(gModel.PointCount, 5); // the previous curve is still loaded
}

// The wizard's corrections describe the plenum, not the air: they apply at any density, so that a
// size the wizard found too big is never rated and a duty in SI rates as the same duty in
// inch-pound units.
TEST(RatingBeltDrive, PlenumCorrectionsApplyInAnyAir)
{
    RatingFolder folder;
    gPlenumApplyOutletLoss = true;
    gPlenumApplyWallFactors = true;
    gPlenumOutletLoss = 0.5;
    gPlenumRpmFactor[12] = 1.1;
    gPlenumBhpFactor[12] = 1.2;

    // Rated at 0.5 + 0.5 in. wg: 809.017 rpm x 1.1 = 889.919 -> 890, 1.184017 BHP x 1.2 = 1.420820 -> 1.42.
    FanPoint point = Duty("XQJ-12", 5000, 0.5f);
    RateBeltDriveFan(point);
    EXPECT_EQ(point.RPM, 890);
    EXPECT_EQ(point.BHP, 1.42f);
    EXPECT_EQ(point.StaticEfficiency, 0.66f); // at the searched pressure, before the wall factors
    EXPECT_EQ(point.SP, 0.5f);
    EXPECT_TRUE(point.Valid);

    // At 120 deg F: as the plain model at 1.0 + 0.5 in. wg in that air, then times 1.1 and 1.2.
    FanPoint hot = Duty("XQJ-12", 5000, 1.0f, 120);
    RateBeltDriveFan(hot);
    EXPECT_EQ(hot.RPM, 1031);
    EXPECT_EQ(hot.BHP, 1.87f);
    EXPECT_EQ(hot.SP, 1.0f);
    EXPECT_TRUE(hot.Valid);

    // SI, 21.1 deg C (69.98 deg F, density factor 0.99996): the inch-pound figures to the rpm.
    gMetricUnits = true;
    FanPoint si = Duty("XQJ-12", 5000, 0.5f, 21.1f);
    RateBeltDriveFan(si);
    gMetricUnits = false;
    EXPECT_TRUE(si.NonStandardAir);
    EXPECT_NEAR(si.RPM, point.RPM, 1);
    EXPECT_NEAR(si.BHP, point.BHP, 0.01);

    // A size too big for the plenum (factors -1) is not valid in any air.
    gPlenumRpmFactor[12] = -1;
    gPlenumBhpFactor[12] = -1;
    for (const float temperature : { 70.0f, 120.0f }) {
        SCOPED_TRACE(temperature);
        FanPoint unusable = Duty("XQJ-12", 5000, 0.5f, temperature);
        RateBeltDriveFan(unusable);
        EXPECT_FALSE(unusable.Valid);
    }

    // Factors still at their start values (1) leave the rating alone.
    ResetEngineGlobals();
    gPlenumOutletLoss = 0.5;
    FanPoint plain = Duty("XQJ-12", 5000, 0.5f);
    RateBeltDriveFan(plain);
    EXPECT_EQ(plain.RPM, 809);
    EXPECT_EQ(plain.BHP, 1.18f);
    gPlenumApplyOutletLoss = false;
    FanPoint plainHot = Duty("XQJ-12", 5000, 1.5f, 120);
    RateBeltDriveFan(plainHot);
    EXPECT_NEAR(hot.RPM, 1.1 * plainHot.RPM, 1);
    EXPECT_NEAR(hot.BHP, 1.2 * plainHot.BHP, 0.01);
}

TEST(RatingBeltDrive, PlenumSizesPastTheFactorArraysAreNotCorrected)
{
    RatingFolder folder;
    rating_test::SetLinearTestCurve();
    gPlenumApplyWallFactors = true;
    gPlenumRpmFactor.fill(2);
    struct Case {
        const char* model;
        float rpm;
    };
    for (const Case& c : { Case { "XQJ-36", 1618 }, Case { "XQJ-36.5", 1618 }, Case { "XQJ-37", 809 },
             Case { "XQJ-99999", 809 }, Case { "XQJ-0", 809 }, Case { "XQJ-AF", 809 } }) {
        SCOPED_TRACE(c.model);
        FanPoint point = Duty(c.model, 5000, 1.0f);
        point.LoadModel = false;
        point.RefRPM = 1000;
        point.MaxHP = 5;
        point.MaxRPM = 5000;
        RateBeltDriveFan(point);
        EXPECT_EQ(point.RPM, c.rpm);
    }
}

TEST(RatingBeltDrive, MissingTablesReachTheCaller)
{
    CatalogueTables tables;
    tables.withShafts = false;
    RatingFolder folder(tables);
    FanPoint point = Duty("TST-100", 5000, 1.0f);
    EXPECT_THROW(RateBeltDriveFan(point), platform::DbError);
}

TEST(RatingBeltDrive, SnapshotOfTheTablesAnswersAsTheSeeks)
{
    const CatalogueTables tables { { { "TST-100", 800 }, { "TST-100", 900 }, { "tst-'q", 850 } },
        { { "TST-100", 3 }, { "TST-100", 7.5 }, { "TST-123456", 9 } },
        { { "TST-100", 1.0 }, { "TST-100", 2.0 }, { "TST-NOHP", 4.0 } } };
    RatingFolder folder(tables);
    for (const char* model : { "TST-100", "TST-NOHP", "TST-'Q", "TST-1234567", "RBF-KXG10", "TST-MISSING" }) {
        SCOPED_TRACE(model);
        FanPoint seeking = Duty(model, 5000, 1.0f);
        RateBeltDriveFan(seeking);
        FanPoint snapshot = Duty(model, 5000, 1.0f);
        {
            RatingTablesSnapshot tablesOnce;
            RateBeltDriveFan(snapshot);
        }
        EXPECT_EQ(snapshot.MinRPM, seeking.MinRPM);
        EXPECT_EQ(snapshot.MaxHP, seeking.MaxHP);
        EXPECT_EQ(snapshot.Valid, seeking.Valid);
        EXPECT_EQ(snapshot.RPM, seeking.RPM);
    }
}

TEST(RatingShape, ShapeCodesOfTheStaticPressureCurve)
{
    struct Case {
        const char* name;
        std::initializer_list<rating_test::CurvePoint> points;
        int32_t shape;
    };
    const Case cases[] = {
        { "falls_steadily_never_rises", { { 0, 3, 1 }, { 1000, 2.5f, 1 }, { 2000, 1.5f, 1 }, { 3000, 0, 1 } },
            0 },
        { "rises_and_does_not_fall", { { 0, 1, 1 }, { 1000, 2, 1 }, { 2000, 3, 1 }, { 3000, 4, 1 } }, 1 },
        { "rises_then_falls_above_its_start",
            { { 0, 2, 1 }, { 1000, 3, 1 }, { 2000, 2.6f, 1 }, { 3000, 2.2f, 1 } }, 2 },
        { "falls_below_the_dip_on_the_left",
            { { 0, 2, 1 }, { 500, 1.5f, 1 }, { 1000, 2.5f, 1 }, { 2000, 1, 1 }, { 3000, 0, 1 } }, 3 },
        { "flat_curve", { { 0, 2, 1 }, { 1000, 2, 1 }, { 2000, 2, 1 } }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rating_test::SetModelCurve(1000, c.points);
        EXPECT_EQ(ScanCurveShape(), c.shape);
    }
}

TEST(RatingShape, RateOnCurveScansOnlyWhenAsked)
{
    rating_test::SetModelCurve(1000, { { 0, 2, 1 }, { 1000, 3, 1 }, { 2000, 2.6f, 1 }, { 3000, 0, 1 } });
    FanPoint point = Duty("TST", 2000, 1.0f);
    point.RefRPM = 1000;
    point.CurveShape = 7;
    RateOnCurve(point);
    EXPECT_EQ(point.CurveShape, 7);
    point.ScanShape = true;
    RateOnCurve(point);
    EXPECT_EQ(point.CurveShape, 3);
}

TEST(RatingOnCurve, ErrorsAreShownAndEndTheRoutine)
{
    // Equal airflow in the first points: the curve search divides by zero.
    rating_test::SetModelCurve(1000, { { 0, 3, 1 }, { 0, 2, 1 }, { 2000, 1, 1 }, { 3000, 0, 1 } });
    FanPoint point = Duty("TST", 2000, 1.0f);
    point.RefRPM = 1000;
    point.RPM = 12;
    testing_support::messages().setNextAnswer(platform::ResultOk);
    RateOnCurve(point);
    ASSERT_EQ(testing_support::messages().shownTexts(),
        QStringList {
            QStringLiteral("Model TST: Two points of the fan curve next to each other have the same "
                           "airflow: the curve cannot be read between them.") });
    EXPECT_EQ(testing_support::messages().shown()[0].caption, QStringLiteral("Zephal 13"));
    EXPECT_EQ(point.RPM, 12);
}

TEST(RatingOnCurve, NoCrossingLeavesTheRecordAndZeroReferenceSpeedGivesNoPower)
{
    rating_test::SetLinearTestCurve();
    FanPoint point = Duty("TST", 0, 1.0f);
    point.RefRPM = 1000;
    point.RPM = 3;
    point.BHP = 4;
    RateOnCurve(point);
    EXPECT_EQ(point.RPM, 3);
    EXPECT_EQ(point.BHP, 4);

    point.CFM = 5000;
    point.RefRPM = 0;
    RateOnCurve(point);
    EXPECT_EQ(point.RPM, 0);
    EXPECT_EQ(point.BHP, 0);
    EXPECT_EQ(point.StaticEfficiency, 0);
}

TEST(RatingBeltDrive, NoCrossingAtNonStandardAirIsNotValidAndNoError)
{
    // 14 in. wg at shut-off: a series that restarts above 12 in. wg finds no crossing at all;
    // the speed ratio would divide 0 by 0.
    RatingFolder folder;
    rating_test::SetModelCurve(1000, { { 0, 14, 1 }, { 5000, 7, 2 }, { 10000, 0, 3 } });
    FanPoint point = Duty("TST-100", 5000, 7, 120);
    point.LoadModel = false;
    point.RefRPM = 1000;
    point.MaxHP = 50;
    point.MaxRPM = 5000;
    RateBeltDriveFan(point);
    EXPECT_FALSE(point.Valid);
    EXPECT_EQ(point.RPM, 0);
    EXPECT_EQ(point.BHP, 0);
    EXPECT_EQ(point.SpeedRatioSq, 1);
}

} // namespace
