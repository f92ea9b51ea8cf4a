// The read-out row of the interactive fan curve without its window: the cursor's place on the
// chart, the status against the model's and the components' limits, the field formats, and the
// rating on the loaded curve in both unit systems (the demo catalogue's GK curve and sound).

#include "support/demo_template.h"
#include "support/test_support.h"

#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/sound.h"
#include "selection/blowersl_ranking.h"
#include "selection/graph_readout.h"
#include "shell/globals.h"

#include <gtest/gtest.h>

namespace {

// Checks the calculations behind the read-out row in the order the window would need them: the
// cursor's pixels become airflow and pressure, that point is rated on the loaded curve, and the
// results are judged against limits and turned into texts. The placing, status and format tests
// work on plain values. The rating tests need the fixture, which loads one demo model into the
// shared tables and describes it in a context. Rating works through the shared selection globals,
// so the tests also check that these come back unchanged.
TEST(GraphReadout, CursorPlaceOnThePlotArea)
{
    // Plot 400 x 300 px from (50, 40) up, in a 500 x 400 control: x axis to 60 (hundreds of CFM),
    // y axis to 3 in. wg.
    std::array<double, 9> extents {};
    // Slots 1 and 3 are the axis maxima, 5 and 6 the plot's width and height, 7 and 8 its left and
    // bottom margins. The rest stay 0.
    extents[1] = 60;
    extents[3] = 3;
    extents[5] = 400;
    extents[6] = 300;
    extents[7] = 50;
    extents[8] = 40;
    struct Case {
        const char* name;
        double x, y, scale;
        double cfm, sp;
    };
    // For the middle, (250 - 50) / 400 of 60 is 30, times the scale 100 gives 3000 CFM, and (400 -
    // 210 - 40) / 300 of 3 gives 1.5. The edges belong to the plot. One pixel outside turns just
    // the coordinate concerned into -1, while the other keeps its value.
    const Case cases[] = {
        { "middle", 250, 210, 100, 3000, 1.5 },
        { "left_edge_is_zero_airflow", 50, 210, 100, 0, 1.5 },
        { "bottom_edge_is_zero_pressure", 250, 360, 100, 3000, 0 },
        { "left_of_the_plot", 49, 210, 100, -1, 1.5 },
        { "right_of_the_axis_maximum", 451, 210, 100, -1, 1.5 },
        { "above_the_axis_maximum", 250, 59, 100, 3000, -1 },
        { "below_the_plot", 250, 361, 100, 3000, -1 },
        { "si_scale_one", 450, 60, 1, 60, 3 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CursorPlace place = PlaceCursor(extents, 500, 400, c.x, c.y, c.scale);
        EXPECT_NEAR(place.cfm, c.cfm, 1e-9);
        EXPECT_NEAR(place.sp, c.sp, 1e-9);
        // Zero is a valid place on an axis, so inside() has to test for -1 and not for a positive
        // value.
        EXPECT_EQ(place.inside(), c.cfm != -1 && c.sp != -1);
        // The marker is rounded to the nearest pixel and is set for places outside the plot as
        // well.
        EXPECT_EQ(place.markerX, int(c.x + 0.5));
        EXPECT_EQ(place.markerY, int(400 - c.y + 0.5)); // counted upwards, like the chart
    }
}

TEST(GraphReadout, StatusAgainstModelAndComponentLimits)
{
    using S = ReadoutShade;
    ReadoutLimits model;
    model.maxRpm = 2000;
    model.maxHp = 5;
    // The copy keeps the 2000 RPM limit, which still applies with components. The model's 5 HP
    // gives way to the range from 3 to 7.5 HP while manufacturerMode is on.
    ReadoutLimits components = model;
    components.manufacturerMode = true;
    components.componentMaxHp = 7.5;
    components.componentMinHp = 3;
    ReadoutLimits componentsOutsideOem = components;
    componentsOutsideOem.manufacturerMode = false;
    struct Case {
        const char* name;
        ReadoutLimits limits;
        float bhp, rpm;
        const char* text;
        bool problem;
        S hp, rpm_;
        // Without component limits in force the flag is set by any problem. With them it is set
        // just for power between the weakest and the strongest component, so 4 HP sets it and 7.6
        // HP does not.
        bool flag;
    };
    // Limits are inclusive: exactly 5 HP and 2000 RPM are OK for the model, and exactly 7.5 HP is
    // still a component check, not too high. Power and speed are judged separately, and their
    // texts are joined when both fail.
    const Case cases[] = {
        { "model_ok", model, 4.99f, 1999, "OK", false, S::Normal, S::Normal, false },
        { "model_exactly_at_limits", model, 5, 2000, "OK", false, S::Normal, S::Normal, false },
        { "model_hp", model, 5.01f, 1500, "HP too high", true, S::OverLimit, S::Normal, true },
        { "model_rpm", model, 2, 2001, "RPM too high", true, S::Normal, S::OverLimit, true },
        { "model_both", model, 6, 2100, "HP & RPM too high", true, S::OverLimit, S::OverLimit, true },
        { "components_ok", components, 2.9f, 1500, "OK", false, S::Normal, S::Normal, false },
        { "weakest_component", components, 4, 1500, "Check HP Limit of Components", true, S::CheckLimit,
            S::Normal, true },
        // The model's own 5 HP does not count while the components limit.
        { "between_weakest_and_strongest", components, 7.5f, 1500, "Check HP Limit of Components", true,
            S::CheckLimit, S::Normal, true },
        { "beyond_strongest", components, 7.6f, 1500, "HP too high", true, S::OverLimit, S::Normal, false },
        { "weakest_and_rpm", components, 4, 2100, "Check HP Limit of Components/RPM too high", true,
            S::CheckLimit, S::OverLimit, true },
        { "strongest_and_rpm", components, 8, 2100, "HP & RPM too high", true, S::OverLimit, S::OverLimit,
            false },
        { "rpm_only_with_components", components, 2, 2100, "RPM too high", true, S::Normal, S::OverLimit,
            false },
        { "components_ignored_outside_oem", componentsOutsideOem, 4, 1500, "OK", false, S::Normal, S::Normal,
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReadoutStatus s = EvaluateReadoutStatus(c.bhp, c.rpm, c.limits);
        EXPECT_EQ(s.text, QLatin1String(c.text));
        EXPECT_EQ(s.problem, c.problem);
        EXPECT_EQ(s.hp, c.hp);
        EXPECT_EQ(s.rpm, c.rpm_);
        EXPECT_EQ(s.componentFlag, c.flag);
    }
}

TEST(GraphReadout, LoudnessSoundPowerAndOutletVelocityTexts)
{
    struct Loudness {
        float sones;
        const char* text;
    };
    // Up to 19.9 sones one decimal is shown, above that a whole number, so 19.90001 becomes 20 and
    // 24.6 becomes 25. Halves round up, as 7.25 to 7.3, and a value below 1 has no leading zero.
    // Zero means there is no rating.
    for (const Loudness& c :
        { Loudness { 0, "n/a" }, Loudness { 19.9f, "19.9" }, Loudness { 19.90001f, "20" },
            Loudness { 24.6f, "25" }, Loudness { 0.4f, ".4" }, Loudness { 7.25f, "7.3" } }) {
        SCOPED_TRACE(c.sones);
        EXPECT_EQ(FormatLoudness(c.sones), QLatin1String(c.text));
    }
    EXPECT_EQ(FormatSoundPower(0), QStringLiteral("n/a"));
    EXPECT_EQ(FormatSoundPower(78), QStringLiteral("78"));
    // A missing dimension gives 0 instead of a division by zero.
    EXPECT_EQ(OutletVelocity(3000, 0, 12), 0);
    EXPECT_EQ(OutletVelocity(3000, 12, 18), 2000); // 3000 x 144 / 216
    EXPECT_EQ(OutletVelocity(1001, 12, 12), 1001);
}

// Loads a demo model that has both a curve and a sound record, and keeps a context and a mid-curve
// point for it. The tests depend on that model staying loaded, since the context holds its name
// and limits but not its curve.
class GraphReadoutRating : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty());
        // Held by pointer because it must be made after the demo catalogue is open. A plain member
        // would be constructed before SetUp runs.
        mSnapshot = std::make_unique<RatingTablesSnapshot>();
        // A demo GK model with its curve and sound record.
        for (const char* model : { "GK-20", "GK-24", "GK-27", "GK-30", "GK-33" }) {
            FanPoint point;
            point.Series = QStringLiteral("GK");
            point.Model = QLatin1String(model);
            point.CFM = 1000;
            point.SP = 1;
            point.Temperature = 70;
            point.LoadModel = true;
            RateBeltDriveFan(point);
            // The sound record is looked up just for a model with a usable curve. Leaving the loop
            // here keeps this model's tables loaded for the tests.
            if (gModel.PointCount > 2 && LoadSoundData(point.Series, point.Model)) {
                mContext.series = point.Series;
                mContext.model = point.Model;
                break;
            }
        }
        ASSERT_FALSE(mContext.model.isEmpty());
        mContext.refRpm = gModel.RefRpm;
        // The model's limits are stored as text: entry 1 is the maximum RPM, entry 2 the maximum
        // HP.
        mContext.limits.maxRpm = float(vb::Val(gModel.Texts[1]));
        mContext.limits.maxHp = float(vb::Val(gModel.Texts[2]));
        // Mid-curve at the reference speed: a point the fan surely reaches.
        const int mid = (gModel.PointCount + 1) / 2;
        mCfm = gModel.Curve[1][size_t(mid)];
        mSp = gModel.Curve[2][size_t(mid)];
    }
    void TearDown() override { mSnapshot.reset(); }

    testing_support::TempFolder mTemp;
    std::unique_ptr<RatingTablesSnapshot> mSnapshot;
    ReadoutContext mContext;
    float mCfm = 0, mSp = 0;
};

TEST_F(GraphReadoutRating, RatesTheLoadedCurveAndPutsTheSelectionBack)
{
    // Values that the rating below would hardly produce itself, so a global that is not put back
    // shows up as a difference.
    gSelRpm = 1111;
    gSelCfm = 2222;
    gSelSp = 3.3f;
    gSelBhp = 4.4f;
    gSelStaticEfficiency = 0.55f;
    const auto bands = gSound.TestBands;
    mContext.soundAvailable = true;
    const ReadoutRow row = RateAtCursor(mCfm, mSp, mContext);
    ASSERT_TRUE(row.rated);
    // The point is taken from the curve at the reference speed, so the rating has to find that
    // speed again. Two RPM are allowed for interpolation and rounding.
    EXPECT_NEAR(row.rpm, mContext.refRpm, 2); // on the catalogue curve at its own speed
    EXPECT_GT(row.bhp, 0);
    EXPECT_EQ(row.cfm, vb::Format(double(mCfm), QStringLiteral("#,### ")));
    // The format has no digit before the point, so 0.85 HP reads as .85 followed by a space.
    EXPECT_EQ(row.hp, vb::FormatSingle(row.bhp, QStringLiteral("#.00 ")));
    EXPECT_TRUE(row.hp.endsWith(' '));
    EXPECT_FALSE(row.hp.startsWith('0'));
    EXPECT_TRUE(row.ov.isEmpty()); // no outlet dimensions
    // Static efficiency is a fraction here, and exactly 0.2 already counts as good.
    EXPECT_EQ(row.efficiencyGood, row.staticEfficiency >= 0.2f);
    EXPECT_TRUE(row.se.endsWith(QStringLiteral("% ")));
    EXPECT_NE(row.lwa, QStringLiteral("n/a"));
    EXPECT_NE(row.sones, QStringLiteral("n/a"));
    // Nothing of the selection or the sound record changes.
    EXPECT_EQ(gSelRpm, 1111);
    EXPECT_EQ(gSelCfm, 2222);
    EXPECT_EQ(gSelSp, 3.3f);
    EXPECT_EQ(gSelBhp, 4.4f);
    EXPECT_EQ(gSelStaticEfficiency, 0.55f);
    EXPECT_EQ(gSound.TestBands, bands);

    // A second run gives the same row: the bands the calculator adjusts came back.
    const ReadoutRow again = RateAtCursor(mCfm, mSp, mContext);
    // Sound adjustments left in the bands would add up from one cursor move to the next and change
    // these texts.
    EXPECT_EQ(again.lwa, row.lwa);
    EXPECT_EQ(again.sones, row.sones);

    // Edge of the plot: zero airflow or pressure is not rated.
    EXPECT_FALSE(RateAtCursor(0, mSp, mContext).rated);
    EXPECT_FALSE(RateAtCursor(mCfm, 0, mContext).rated);
}

TEST_F(GraphReadoutRating, SiCursorIsRatedInCfmAndShownInSi)
{
    // Rated before the unit switch, as the reference for the same point given in SI.
    const ReadoutRow imperial = RateAtCursor(mCfm, mSp, mContext);
    gMetricUnits = true;
    ReadoutContext si = mContext;
    si.metric = true;
    si.temperature = 21.11f; // 70 deg F
    // The outlet stays in inches even with SI units, so 12 by 12 is one square foot.
    si.outletWidth = 12;
    si.outletHeight = 12;
    // The cursor hands over what the SI axes show, so the CFM and in. wg. point is converted
    // first. Speed, power and efficiency must then match the imperial row within rounding.
    const double litres = mCfm * kLitresPerSecondPerCfm;
    const double pascal = mSp * kPascalPerInchWg;
    const ReadoutRow row = RateAtCursor(litres, pascal, si);
    ASSERT_TRUE(row.rated);
    EXPECT_NEAR(row.rpm, imperial.rpm, 1);
    EXPECT_NEAR(row.bhp, imperial.bhp, 0.011);
    EXPECT_NEAR(row.staticEfficiency, imperial.staticEfficiency, 0.011);
    EXPECT_EQ(row.cfm, vb::Format(litres, QStringLiteral("#,### ")));
    EXPECT_EQ(row.sp, vb::Format(pascal, QStringLiteral("#,### ")));
    // The row keeps bhp in horsepower and converts it to watts just for the text, so 1 HP reads as
    // about 746.
    EXPECT_EQ(row.hp, vb::Format(double(row.bhp) * kWattsPerHp, QStringLiteral("#,### ")));
    // Outlet velocity in m/s from the airflow in CFM through 1 sq ft.
    EXPECT_EQ(
        row.ov, vb::Format(OutletVelocity(mCfm, 12, 12) * kMetresPerSecondPerFpm, QStringLiteral("#.0")));
}

} // namespace
