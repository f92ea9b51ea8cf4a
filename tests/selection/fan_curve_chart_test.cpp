// The fan-curve chart: pressure axes in both units, horsepower lines and labels, the other speeds
// of each RPM option, the title at the 80-character edge, the curves and their failures, the
// overlays from fixed plot extents and the plenum notes; then DrawFanCurve on the curve window
// with the graph file's lifecycle in a temporary data folder and the landscape print.

#include "cart/engine_rating.h"
#include "support/chart_picture_items.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "engine/fan_point.h"
#include "engine/model_curve.h"
#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/print_service.h"
#include "platform/message_service.h"
#include "selection/blowersl_ranking.h"
#include "selection/fan_curve_chart.h"
#include "selection/fan_curve_math.h"
#include "selection/frm_graph.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using testing_support::messages;

namespace {

constexpr double kLps = 0.4719474439326437;
constexpr double kPa = double(249.08f);

// A forward-curved wheel at 1000 rpm: CFM, in. wg, BHP.
struct CataloguePoint {
    float cfm, sp, bhp;
};
const std::vector<CataloguePoint> kCatalogue { { 0, 2.0f, 0.6f }, { 500, 2.05f, 0.75f }, { 1000, 2.0f, 0.9f },
    { 1500, 1.85f, 1.05f }, { 2000, 1.6f, 1.2f }, { 2500, 1.25f, 1.3f }, { 3000, 0.8f, 1.35f },
    { 3500, 0.2f, 1.3f } };

FanCurveInputs Inputs(bool metric = false, int option = 0)
{
    FanCurveInputs in;
    in.series = "BC";
    in.selSeries = "BC";
    in.model = "BC-12";
    in.cfm = 2000;
    in.sp = 1.5f;
    in.staticEfficiency = 0.6543f;
    in.maxHp = 5;
    in.speedRatioSq = 1;
    in.selRpm = 1150;
    in.selBhp = 1.23f;
    in.selDensityFactor = 1;
    in.refRpm = 1000;
    in.pointCount = int(kCatalogue.size());
    for (int j = 1; j <= in.pointCount; ++j) {
        in.curve[1][j] = kCatalogue[j - 1].cfm;
        in.curve[2][j] = kCatalogue[j - 1].sp;
        in.curve[3][j] = kCatalogue[j - 1].bhp;
    }
    in.metric = metric;
    in.imperial = !metric;
    in.rpmOption = option;
    in.rpmFactors.fill(1);
    in.bhpFactors.fill(1);
    return in;
}

int DrawnCount(const ChartSet& set)
{
    return int(
        std::count_if(set.points.begin(), set.points.end(), [](const auto& p) { return p.has_value(); }));
}

template <typename Failure> void ExpectFailure(const FanCurveInputs& in, const char* text)
{
    try {
        ComputeFanCurve(in);
        ADD_FAILURE() << "no failure, expected " << text;
    } catch (const Failure& failure) {
        EXPECT_STREQ(failure.what(), text);
    }
}

} // namespace

TEST(FanCurveMath, PressureAxisInBothUnits)
{
    struct Case {
        const char* name;
        double maxY;
        bool imperial;
        float maximum;
        double divisions;
    };
    const Case cases[] = {
        { "ip_below_2_tenths", 1.234, true, 1.3f, 5 },
        { "ip_whole_inches", 4.2, true, 5, 5 },
        { "ip_within_a_thousandth_rounds_down", 7.0005, true, 7, 7 },
        { "ip_exactly_2", 2.0, true, 2, 5 },
        { "ip_small", 0.45, true, 0.5f, 5 },
        { "si_1000_pa_half_division", 1000, false, 1300, 6.5 },
        { "si_500_pa_half_to_even", 500, false, 600, 6 },
        { "si_700_pa_halved", 700, false, 900, 4.5 },
        // Mended: small fans had an axis of 0 Pa, or one below their own curve.
        { "si_30_pa_never_below_100", 30, false, 100, 1 },
        { "si_110_pa_next_hundred_above", 110, false, 200, 2 },
        { "si_zero", 0, false, 100, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PressureAxis axis = ChartPressureAxis(c.maxY, c.imperial);
        EXPECT_EQ(axis.maximum, c.maximum);
        EXPECT_DOUBLE_EQ(axis.divisions, c.divisions);
        EXPECT_GE(double(axis.maximum), c.imperial ? 0 : c.maxY);
    }
}

TEST(FanCurveMath, HorsepowerLinesChosenAndLabelled)
{
    struct Case {
        const char* name;
        QString series;
        float bhp;
        std::vector<float> lines;
    };
    const Case cases[] = {
        { "tiny", "BC", 0.1f, { 0.17f, 0.25f, 0.33f } },
        { "just_below_quarter", "BC", 0.2499f, { 0.17f, 0.25f, 0.33f } },
        { "exactly_quarter_gives_four", "BC", 0.25f, { 0.17f, 0.25f, 0.33f, 0.5f } },
        { "twelve", "BC", 12, { 7.5f, 10, 15, 20 } },
        { "just_below_thirty_five", "BC", 34.9f, { 25, 30, 35, 40 } },
        { "just_below_forty", "BC", 39.9f, { 25, 30, 40, 50 } },
        { "sixty_and_more", "BC", 60, { 50, 60, 75, 100 } },
        { "J_single_line", "J", 12, { 7.5f } },
        { "JL_single_line", "JL", 0.3f, { 7.5f } },
        { "VJNUD_single_line", "VJNUD", 3, { 7.5f } },
        { "VJNDD_single_line", "VJNDD", 3, { 7.5f } },
        { "lower_case_j_uses_the_table", "j", 0.3f, { 0.17f, 0.25f, 0.33f, 0.5f } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HorsepowerLines(c.series, c.bhp, 7.5f), c.lines);
    }

    struct Label {
        float hp;
        bool last;
        const char* text;
    };
    const Label labels[] = { { 0.5f, false, ".5" }, { 0.75f, false, ".75" }, { 1, false, "1" },
        { 1.5f, true, "1.5 HP" }, { 0.17f, false, ".17" }, { 7.5f, false, "7.5" }, { 100, true, "100 HP" } };
    for (const Label& l : labels)
        EXPECT_EQ(HorsepowerLabel(l.hp, l.last), l.text) << l.hp;
}

TEST(FanCurveMath, OtherSpeedsOfEachRpmOption)
{
    const auto speeds = [](int option) {
        QStringList labels;
        for (const OtherSpeed& s : OtherSpeeds(option, 1150, 1140, 850.5))
            labels << s.label;
        return labels;
    };
    EXPECT_TRUE(speeds(0).isEmpty());
    EXPECT_EQ(speeds(1), QStringList { "760 RPM" });
    EXPECT_EQ(speeds(2), QStringList { "566 RPM" });
    EXPECT_EQ(speeds(3),
        QStringList({ "1054 RPM (55Hz)", "958 RPM (50Hz)", "862 RPM (45Hz)", "766 RPM (40Hz)",
            "670 RPM (35Hz)", "575 RPM (30Hz)", "479 RPM (25Hz)" }));
    EXPECT_EQ(speeds(4), QStringList { "760 RPM" });
    EXPECT_EQ(speeds(5), QStringList { "850.5 RPM" });
    EXPECT_TRUE(speeds(6).isEmpty());

    EXPECT_EQ(RpmOptionSuffix(0, 0, 0), "");
    EXPECT_EQ(RpmOptionSuffix(1, 0, 0), ": 2 Speed Motor 1725/1140");
    EXPECT_EQ(RpmOptionSuffix(2, 0, 0), ": 2 Speed Motor 1725/850");
    EXPECT_EQ(RpmOptionSuffix(3, 0, 0), ": VFD");
    EXPECT_EQ(RpmOptionSuffix(4, 1140, 0), ": Specified Motor RPM=1140");
    EXPECT_EQ(RpmOptionSuffix(5, 0, 850.5), ": Specified Blower RPM=850.5");
}

TEST(FanCurveMath, TitleAndItsShortFormAtTheEightyCharacterEdge)
{
    TitleParts t;
    t.prefix = GraphTitlePrefix("BC");
    t.model = " BC-12 ";
    t.x0 = 2000;
    t.y0 = double(1.5f);
    t.bhp = 1.23f;
    t.efficiency = 0.6543f;
    t.rpm = 1150;
    EXPECT_EQ(ChartTitle(t), "TARNO Model BC-12\nCFM=2000  SP=1.5  BHP=1.23  S. Eff=65.43% RPM=1150");
    TitleParts si = t;
    si.metric = true;
    si.x0 = 944;
    si.y0 = double(1.5f) * kPa;
    EXPECT_EQ(ChartTitle(si), "TARNO Model BC-12\nl/s=944  Pa=373.62  Watts=917  S. Eff=65.43%  RPM=1150");
    // Watts are rounded, as the submittal's model information gives them (1.15 BHP is 857.56 W).
    si.bhp = 1.15f;
    EXPECT_NE(ChartTitle(si).indexOf("  Watts=858  "), -1) << ChartTitle(si).toStdString();
    // Inches to the thousandth, as the model information beside the chart gives them: a typed
    // 2.125 is not shown as 2.13, nor 500 Pa (kept as 2.007387 in.) as 2.01.
    for (const auto& [inches, text] :
        { std::pair { 2.125f, "  SP=2.125  " }, std::pair { 2.007387f, "  SP=2.007  " } }) {
        TitleParts ip = t;
        ip.y0 = double(inches);
        EXPECT_NE(ChartTitle(ip).indexOf(text), -1) << ChartTitle(ip).toStdString();
    }

    EXPECT_EQ(GraphTitlePrefix("J"), "");
    EXPECT_EQ(GraphTitlePrefix("j"), "TARNO ");
    EXPECT_EQ(GraphTitlePrefix("J "), "TARNO ");

    // 68 characters with a five-letter model: 17 letters make 80 (kept), 18 make 81 (short).
    t.model = QString(17, 'M');
    t.suffix = "";
    EXPECT_EQ(ChartTitle(t).size(), 80);
    EXPECT_TRUE(ChartTitle(t).contains("Model "));
    t.model = QString(18, 'M');
    EXPECT_EQ(ChartTitle(t), "TARNO " + QString(18, 'M') + "\nCFM=2000 SP=1.5 BHP=1.23 SE=65.43% RPM=1150");
    // A short form longer than 80 characters is kept whole: no figure is ever cut.
    t.model = QString(50, 'M');
    t.suffix = RpmOptionSuffix(3, 0, 0);
    EXPECT_EQ(
        ChartTitle(t), "TARNO " + QString(50, 'M') + ": VFD\nCFM=2000 SP=1.5 BHP=1.23 SE=65.43% RPM=1150");
}

// The short forms of 81 to 90 characters that an RPM option's suffix gives real fans: each keeps
// its last figure whole (cut at 80 characters they read "RPM=115" for 1151 RPM, "RPM=121" for 1213).
TEST(FanCurveMath, ShortTitlesKeepEveryFigureWhole)
{
    const struct {
        const char* name;
        const char* model;
        int option;
        double specifiedMotorRpm;
        double specifiedBlowerRpm;
        bool metric;
        double x0;
        double y0;
        float bhp;
        float efficiency;
        float rpm;
        const char* title;
    } cases[] = {
        { "si_given_blower_rpm", "785-10", 5, 0, 1500, true, 1000, 250, 0.7f, 0.5984f, 1151,
            "TARNO 785-10: Specified Blower RPM=1500\nl/s=1000 Pa=250 Watts=522 SE=59.84% RPM=1151" },
        { "inch_pound_given_blower_rpm", "XQJ-24", 5, 0, 1500, false, 12500, 2.75, 10.47f, 0.6231f, 1213,
            "TARNO XQJ-24: Specified Blower RPM=1500\nCFM=12500 SP=2.75 BHP=10.47 SE=62.31% RPM=1213" },
        { "si_given_motor_rpm", "XQJ-24", 4, 1140, 0, true, 5899, 685.47, 10.47f, 0.6231f, 1213,
            "TARNO XQJ-24: Specified Motor RPM=1140\nl/s=5899 Pa=685.47 Watts=7807 SE=62.31% RPM=1213" },
        { "si_two_speed", "785-10", 1, 0, 0, true, 1000, 250, 0.7f, 0.5984f, 1151,
            "TARNO 785-10: 2 Speed Motor 1725/1140\nl/s=1000 Pa=250 Watts=522 SE=59.84% RPM=1151" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TitleParts t;
        t.prefix = GraphTitlePrefix("785");
        t.model = QLatin1String(c.model);
        t.suffix = RpmOptionSuffix(c.option, c.specifiedMotorRpm, c.specifiedBlowerRpm);
        t.metric = c.metric;
        t.x0 = c.x0;
        t.y0 = c.y0;
        t.bhp = c.bhp;
        t.efficiency = c.efficiency;
        t.rpm = c.rpm;
        const QString title = ChartTitle(t);
        EXPECT_GT(title.size(), 80);
        EXPECT_EQ(title, QString::fromLatin1(c.title));
    }
}

TEST(FanCurveMath, CurvesAtTheOperatingAndOtherSpeeds)
{
    const FanCurvePlan plan = ComputeFanCurve(Inputs(false, 1));
    ASSERT_EQ(plan.sets.size(), 7u);
    EXPECT_EQ(plan.cfmScale, "100");
    EXPECT_EQ(plan.xAxisTitle, "Volume (CFM) 00's");
    EXPECT_EQ(plan.yAxisTitle, "Static Pressure (In.wg)");
    // Fan laws at 1150 rpm: 3500 CFM at 1000 rpm is 40.25 hundreds; 2.05 in. wg tops the curve.
    EXPECT_NEAR(plan.tableX[8], 40.25, 1e-9);
    EXPECT_NEAR(plan.maxX, 1.3 * 40.25, 1e-9);
    EXPECT_EQ(plan.yMaximum, 3.f); // 1.3225 x 2.05 = 2.711
    EXPECT_EQ(plan.yDivisions, 3); // one a whole inch from 3 on

    const ChartSet& fan = plan.sets[0];
    EXPECT_EQ(fan.style, ChartSetStyle::FanCurve);
    ASSERT_TRUE(fan.points[0]);
    EXPECT_NEAR(fan.points[0]->y(), 1.3225 * 2.0, 1e-6);
    // It ends before the pressure falls below 0.02, and nothing is drawn after.
    const int drawn = DrawnCount(fan);
    EXPECT_GT(drawn, 50);
    EXPECT_LT(drawn, 100);
    for (int p = 0; p < drawn; ++p)
        EXPECT_GE(fan.points[p]->y(), 0.02);

    // The system curve passes the duty and spans the catalogue points only.
    const ChartSet& system = plan.sets[1];
    EXPECT_EQ(system.style, ChartSetStyle::SystemCurve);
    EXPECT_EQ(DrawnCount(system), 8);
    EXPECT_NEAR(plan.k * 20 * 20, 1.5, 1e-6);

    // The second speed: 760 rpm, its operating point on the system curve.
    ASSERT_EQ(plan.otherSpeeds.size(), 1u);
    EXPECT_EQ(plan.otherSpeeds[0].text, "760 RPM");
    const double ratio = 760.0 / 1150;
    EXPECT_NEAR(plan.otherSpeeds[0].anchor.x(), ratio * plan.tableX[7], 1e-9);
    EXPECT_NEAR(plan.otherSpeeds[0].anchor.y(), ratio * ratio * plan.tableY[7], 1e-9);
    ASSERT_TRUE(plan.secondSpeedPoint);
    EXPECT_NEAR(plan.secondSpeedPoint->x(), 2000 * ratio, 1e-3);
    EXPECT_NEAR(plan.secondSpeedPoint->y(), ratio * ratio * 1.5, 1e-6);
    // The other-speed curve keeps the point where it ends.
    const ChartSet& slow = plan.sets[6];
    const int slowDrawn = DrawnCount(slow);
    EXPECT_LT(slow.points[slowDrawn - 1]->y(), 0.02);

    // Variable frequency: seven curves labelled 55 Hz down to 25 Hz, each label near the
    // start of its curve.
    const FanCurvePlan vfd = ComputeFanCurve(Inputs(false, 3));
    ASSERT_EQ(vfd.sets.size(), 13u);
    EXPECT_EQ(vfd.otherSpeeds[6].text, "479 RPM (25Hz)");
    EXPECT_FALSE(vfd.secondSpeedPoint);
    EXPECT_NEAR(vfd.otherSpeeds[0].anchor.x(), 3 * vfd.maxX / 100, 1e-9);
}

TEST(FanCurveMath, SiUnitsDensityAndPlenumFactors)
{
    FanCurveInputs in = Inputs(true);
    in.selDensityFactor = 1.25f;
    const FanCurvePlan si = ComputeFanCurve(in);
    EXPECT_EQ(si.cfmScale, "1");
    EXPECT_EQ(si.xAxisTitle, "Volume (l/s)");
    EXPECT_EQ(si.yAxisTitle, "Static Pressure (Pa)");
    EXPECT_NEAR(si.tableX[8], 1.15 * 3500 * kLps, 1e-9);
    EXPECT_NEAR(si.tableY[2], 1.3225 * double(2.05f) * kPa, 1e-6);
    EXPECT_DOUBLE_EQ(si.x0, 944);
    // The fan curve at the actual density: the standard-air pressure over the density factor.
    EXPECT_NEAR(si.sets[0].points[0]->y(), 1.3225 * 2.0 * kPa / 1.25, 1e-6);

    // A plenum wheel of size 12 with wall-proximity factors: the speed is taken back to the
    // uncorrected one, the system curve drawn at the catalogue airflows over the speed factor.
    FanCurveInputs plenum = Inputs();
    plenum.model = "XQJ-12";
    plenum.applyWallFactors = true;
    plenum.rpmFactors[12] = 1.05;
    plenum.bhpFactors[12] = 1.1;
    const FanCurvePlan corrected = ComputeFanCurve(plenum);
    EXPECT_DOUBLE_EQ(corrected.fRpm, 1.05);
    EXPECT_DOUBLE_EQ(corrected.fBhp, 1.1);
    EXPECT_NEAR(corrected.tableX[8], 1150 / 1.05 / 1000 * 35, 1e-9);
    EXPECT_NEAR(corrected.sets[1].points[7]->x(), corrected.tableX[8] / 1.05, 1e-9);
}

TEST(FanCurveMath, HorsepowerLinesStayUnderTheirLimitsInOrder)
{
    const FanCurvePlan plan = ComputeFanCurve(Inputs());
    ASSERT_EQ(plan.horsepower, (std::vector<float> { 0.75f, 1, 1.5f, 2 }));
    ASSERT_EQ(plan.horsepowerAnchors.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        const ChartSet& line = plan.sets[size_t(i + 1)];
        EXPECT_EQ(line.style, ChartSetStyle::HorsepowerLine);
        EXPECT_GT(DrawnCount(line), 3);
        const double limit = (2.0 * i / 100 + 0.85) * plan.yMaximum;
        std::optional<QPointF> first;
        for (const auto& point : line.points) {
            if (!point)
                continue;
            if (!first)
                first = point;
            EXPECT_LE(point->y(), limit);
            EXPECT_GE(point->y(), 0.02);
        }
        EXPECT_EQ(*first, plan.horsepowerAnchors[size_t(i - 1)]);
    }
    // Where two lines are drawn at the same airflow, the larger power needs the higher pressure.
    for (int p = 0; p < 100; ++p)
        for (int i = 2; i < 5; ++i)
            if (plan.sets[size_t(i)].points[p] && plan.sets[size_t(i + 1)].points[p])
                EXPECT_LT(plan.sets[size_t(i)].points[p]->y(), plan.sets[size_t(i + 1)].points[p]->y()) << p;

    // A single-line series draws set 3 only; sets 4 to 6 stay empty.
    FanCurveInputs single = Inputs();
    single.series = "JL";
    const FanCurvePlan one = ComputeFanCurve(single);
    EXPECT_EQ(one.horsepower, std::vector<float> { 5 });
    for (int set = 3; set < 6; ++set)
        EXPECT_EQ(DrawnCount(one.sets[size_t(set)]), 0);
}

TEST(FanCurveMath, CurvesThatCannotBeDrawnFailBeforeAnythingIsDrawn)
{
    // Every curve the catalogue may hold draws, 21 to 35 points as well as 20; a count past the
    // curve file's 35 ends the drawing, saying how many points the curve has and holds.
    for (int n : { 20, 21, 35 }) {
        SCOPED_TRACE(n);
        FanCurveInputs curve = Inputs();
        curve.pointCount = n;
        for (int j = 1; j <= n; ++j) {
            curve.curve[1][j] = 3500.0f / float(n - 1) * float(j - 1);
            curve.curve[2][j] = 2.0f - 2.0f * float((j - 1) * (j - 1)) / float((n - 1) * (n - 1));
            curve.curve[3][j] = 0.6f + 0.8f * float(j) / float(n);
        }
        const FanCurvePlan plan = ComputeFanCurve(curve);
        EXPECT_EQ(plan.pointCount, n);
        EXPECT_TRUE(plan.sets[0].points[0].has_value());
    }
    FanCurveInputs more = Inputs();
    more.pointCount = kMaxCurvePoints + 1;
    ExpectFailure<std::out_of_range>(more, "The fan curve has 36 points: a curve holds at most 35.");

    FanCurveInputs noSpeed = Inputs();
    noSpeed.refRpm = 0;
    ExpectFailure<std::domain_error>(
        noSpeed, "The fan curve cannot be drawn: the fan curve's reference speed (RPM) is 0.");
    FanCurveInputs noDensity = Inputs();
    noDensity.selDensityFactor = 0;
    ExpectFailure<std::domain_error>(
        noDensity, "The fan curve cannot be drawn: the air density factor is 0.");
    FanCurveInputs noPoints = Inputs();
    noPoints.pointCount = 0;
    EXPECT_THROW(ComputeFanCurve(noPoints), std::exception);
    FanCurveInputs wheel = Inputs();
    wheel.model = "XQJ-37";
    wheel.applyWallFactors = true;
    ExpectFailure<std::out_of_range>(
        wheel, "The model XQJ-37 has wheel size 37: the wall-proximity correction factors go up to size 36.");

    // An operating airflow of 0 still gives a system curve.
    FanCurveInputs still = Inputs();
    still.cfm = 0;
    const FanCurvePlan zero = ComputeFanCurve(still);
    EXPECT_DOUBLE_EQ(zero.x0, 0.00001);
    EXPECT_TRUE(std::isfinite(zero.k));
}

TEST(FanCurveMath, OverlaysFromAFixedReadBackOfTheExtents)
{
    // x 0..40 and y 0..2 on a plot 800 x 600 units whose lower-left corner is (100, 80).
    const std::array<double, 9> extents { 0, 40, 0, 2, 0, 800, 600, 100, 80 };
    FanCurveInputs in = Inputs();
    FanCurvePlan plan;
    plan.x0 = 2000;
    plan.y0 = double(1.5f);
    plan.k = plan.y0 / 400;
    plan.pointCount = 3;
    plan.tableX = { 0, 0, 10, 30 };
    plan.tableY = { 0, 2, 1.8, 0.5 };
    plan.otherSpeeds = { { "760 RPM", QPointF(20, 0.4) } };
    plan.secondSpeedPoint = QPointF(1321.7391, 0.655);
    plan.horsepower = { 0.5f, 0.75f, 1, 1.5f };
    plan.horsepowerAnchors = { QPointF(2, 1), QPointF(3, 1.02), QPointF(10, 1.5), QPointF(20, 1.7) };

    const OverlayPlan o = ComputeOverlays(in, plan, extents);
    // sx = 20 units per hundred CFM, sy = 300 units per in. wg.
    ASSERT_EQ(o.symbols.size(), 2u);
    EXPECT_EQ(o.symbols[0].at, QPointF(500, 530));
    EXPECT_NEAR(o.symbols[1].at.x(), 100 + 20 * 13.217391, 1e-3);
    EXPECT_NEAR(o.symbols[1].at.y(), 80 + 300 * 0.655, 1e-3);

    ASSERT_GE(o.texts.size(), 4u);
    // The operating speed beside the second-last catalogue point, then the other speed.
    EXPECT_EQ(o.texts[0].text, " 1150 RPM");
    EXPECT_EQ(o.texts[0].at, QPointF(300, 620));
    EXPECT_EQ(o.texts[0].width, 135);
    EXPECT_EQ(o.texts[1].text, "760 RPM");
    EXPECT_EQ(o.texts[1].at, QPointF(500, 200));
    // "System" at 5 % of the axis: p = 0.1 in. wg on the system curve.
    const double xs = std::sqrt(0.1 / plan.k);
    EXPECT_EQ(o.texts[2].text, "System");
    EXPECT_NEAR(o.texts[2].at.x(), 100 + 20 * xs + 55, 1e-3);
    EXPECT_NEAR(o.texts[2].at.y(), 80 + 300 * 0.1 - 12, 1e-3);
    EXPECT_NEAR(o.arrows[0].from.x(), o.arrows[0].to.x() + 50, 1e-3);
    // A high operating point: the text below it.
    EXPECT_EQ(o.texts[3].text, "Operating Pt.");
    EXPECT_NEAR(o.texts[3].at.x(), 500 + 55 - 115 / 1.5, 1e-3);
    EXPECT_EQ(o.texts[3].at.y(), 530 - 75);
    EXPECT_EQ(o.arrows[1].from, QPointF(550, 480));

    // Horsepower labels: centred by their digits, kept off the plot's edge, and moved 25 up when
    // within 50 across and 25 along the y axis of the one before.
    ASSERT_EQ(o.texts.size(), 8u);
    EXPECT_EQ(o.texts[4].text, ".5");
    EXPECT_EQ(o.texts[4].at, QPointF(100 + 20 * (2 - 0.5), 380));
    EXPECT_EQ(o.texts[4].width, 16.5 * 2);
    EXPECT_EQ(o.texts[5].text, ".75");
    EXPECT_NEAR(o.texts[5].at.x(), 100 + 20 * 2, 1e-4);
    EXPECT_NEAR(o.texts[5].at.y(), 80 + 300 * 1.02 + 25, 1e-3);
    EXPECT_EQ(o.texts[6].text, "1");
    EXPECT_EQ(o.texts[7].text, "1.5 HP");
    EXPECT_NEAR(o.texts[7].at.x(), 100 + 20 * (20 - 2.5), 1e-4);

    // An operating point at exactly 35 % of the axis: the text to its left.
    plan.y0 = double(0.7f);
    const OverlayPlan low = ComputeOverlays(in, plan, extents);
    const QPointF op = low.symbols[0].at;
    EXPECT_EQ(low.texts[3].at, op + QPointF(-55 - 200, 0));
    EXPECT_EQ(low.arrows[1].from, op + QPointF(-50, 10));

    // A horsepower label never starts left of the plot, and one at its edge stands a letter of the
    // speed labels (18 units, or as shown) clear of the pressure axis's figures.
    plan.horsepowerAnchors[0] = QPointF(0, 1);
    EXPECT_NEAR(ComputeOverlays(in, plan, extents).texts[4].at.x(), 118, 1e-4);
    EXPECT_NEAR(ComputeOverlays(in, plan, extents, 30).texts[4].at.x(), 130, 1e-4);

    // The plenum note: centred over the plot, 25 units above it, ten units a letter.
    in.model = "XQJ-12";
    in.outletLoss = 0.5;
    in.applyOutletLoss = true;
    const OverlayPlan noted = ComputeOverlays(in, plan, extents);
    const OverlayPlan::Text& note = noted.texts.back();
    EXPECT_EQ(note.kind, 2);
    EXPECT_TRUE(note.text.endsWith("Outlet Static Loss of .5"));
    EXPECT_EQ(note.at, QPointF(100 + 400, 600 + 80 + 25));
    EXPECT_EQ(note.width, 10.0 * note.text.size());
    EXPECT_EQ(note.height, 14);
}

TEST(FanCurveMath, PlenumNotes)
{
    const QString loss
        = "The 'SP=' value above shows the original search value only, but the performance shown "
          "reflects adjustment for an Outlet Static Loss of .5";
    EXPECT_EQ(PlenumNote("XQJ-12", 0.5, true, 1, 1), loss);
    EXPECT_EQ(PlenumNote("XQJ-12", 0.5, true, 1.05, 1), loss + " and Wall Proximity CF's");
    EXPECT_EQ(PlenumNote("XQJ-12", 0.5, false, 1, 1.1),
        "The performance shown reflects adjustment for Wall Proximity Correction Factors");
    EXPECT_EQ(PlenumNote("XQJ-12", 0, true, 1.05, 1.1), "");
    EXPECT_EQ(PlenumNote("XQJ-12", 0, true, 1, 1), "");
    EXPECT_EQ(PlenumNote("BC-12", 0.5, true, 1.05, 1.1), "");
    // An SI chart's title gives "Pa=": the note names that and the loss in pascals, not inches.
    EXPECT_EQ(PlenumNote("XQJ-12", 0.01, true, 1, 1, true),
        "The 'Pa=' value above shows the original search value only, but the performance shown "
        "reflects adjustment for an Outlet Static Loss of 2.49 Pa");
}

namespace {

// DrawFanCurve on the curve window of a demo data folder, with the model curve above loaded.
class DrawFanCurveWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty());
        const FanCurveInputs in = Inputs();
        gModel.RefRpm = in.refRpm;
        gModel.PointCount = int16_t(in.pointCount);
        gModel.Curve = in.curve;
        gSelSeries = "BC";
        gSelRpm = in.selRpm;
        gSelBhp = in.selBhp;
        gSelDensityFactor = 1;
        point.Series = "BC";
        point.Model = "BC-12";
        point.CFM = 2000;
        point.SP = 1.5f;
        point.StaticEfficiency = 0.6543f;
        point.MaxHP = 5;
        point.SpeedRatioSq = 1;
        form = frmGraph::instance();
        chart = form->GraphLarge;
    }
    void TearDown() override
    {
        gGraphPrintRequest = false;
        if (frmGraph::isLoaded())
            frmGraph::instance()->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A demo fan rated at a duty (CFM and in. wg, the air in the units shown), its rating made
    // the selection's as DrawFanCurve reads it.
    static FanPoint rated(
        const char* series, const char* model, float cfm, float sp, float temperature, float altitude = 0)
    {
        const FanPoint fan = EngineRating(series, model, cfm, sp, temperature, altitude);
        gSelSeries = fan.Series;
        gSelRpm = fan.RPM;
        gSelBhp = fan.BHP;
        gSelDensityFactor = fan.DensityFactor;
        return fan;
    }
    QString reports() const { return platform::resolvePath(gDataPath, "Reports"); }
    QStringList graphFiles() const
    {
        QStringList found;
        for (const QString& name : QDir(reports()).entryList(QDir::Files))
            if (name.startsWith("zepgraph.", Qt::CaseInsensitive))
                found << name;
        return found;
    }
    QByteArray graphFile() const
    {
        QFile file(QDir(reports()).filePath("ZEPGRAPH.SVG"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeOld(const QString& name)
    {
        QFile file(QDir(reports()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }

    testing_support::TempFolder mTemp;
    FanPoint point;
    frmGraph* form = nullptr;
    platform::FanChart* chart = nullptr;
};

} // namespace

TEST_F(DrawFanCurveWindow, DrawsCurvesAxesTitleAndOverlays)
{
    gRpmOption = 1;
    DrawFanCurve(point);
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(gSelCfm, 2000.f);
    EXPECT_EQ(gSelSp, 1.5f);
    EXPECT_EQ(form->txtCFMScale->text(), "100");
    EXPECT_EQ(chart->setCount(), 7);
    EXPECT_EQ(chart->setStyle(1), platform::FanChart::SetStyle::Heavy);
    EXPECT_EQ(chart->setStyle(2), platform::FanChart::SetStyle::Light);
    EXPECT_EQ(chart->setStyle(3), platform::FanChart::SetStyle::Dashed);
    EXPECT_EQ(chart->setStyle(7), platform::FanChart::SetStyle::Heavy);
    // The long form would run to 93 characters: the short one fills exactly 80.
    EXPECT_EQ(
        chart->title(), "TARNO BC-12: 2 Speed Motor 1725/1140\nCFM=2000 SP=1.5 BHP=1.23 SE=65.43% RPM=1150");
    EXPECT_EQ(chart->xAxisTitle(), "Volume (CFM) 00's");
    EXPECT_EQ(chart->yAxisTitle(), "Static Pressure (In.wg)");
    EXPECT_DOUBLE_EQ(chart->plotExtent(3), 3);
    EXPECT_DOUBLE_EQ(chart->overlayHeight(), 1000);
    EXPECT_EQ(chart->overlayTexts(),
        QStringList({ " 1150 RPM", "760 RPM", "System", "Operating Pt.", ".75", "1", "1.5", "2 HP" }));
    EXPECT_FALSE(chart->isHidden());
    EXPECT_TRUE(graphFiles().isEmpty());
}

TEST_F(DrawFanCurveWindow, GraphFileWrittenReplacedAndLeftAlone)
{
    // Without Print To File an existing graph file is left untouched.
    writeOld("ZEPGRAPH.SVG");
    DrawFanCurve(point);
    EXPECT_EQ(graphFile(), "old");

    // With it, exactly one ZEPGRAPH.SVG holding the chart's SVG; any spelling of the graph file
    // that was there before is gone, and nothing is printed.
    writeOld("zepgraph.emf");
    writeOld("ZepGraph.wmf");
    form->chkPrintToFile->setChecked(true);
    gGraphPrintRequest = true;
    DrawFanCurve(point);
    EXPECT_EQ(graphFiles(), QStringList { "ZEPGRAPH.SVG" });
    const QByteArray first = graphFile();
    EXPECT_TRUE(QSvgRenderer(first).isValid());
    EXPECT_TRUE(first.contains("BC-12"));
    EXPECT_TRUE(testing_support::printer().jobFiles.isEmpty());
    gGraphPrintRequest = false;

    // A second drawing replaces it.
    point.Model = "BC-15";
    DrawFanCurve(point);
    EXPECT_EQ(graphFiles(), QStringList { "ZEPGRAPH.SVG" });
    EXPECT_TRUE(graphFile().contains("BC-15"));

    // A curve that cannot be drawn writes nothing and leaves the last file; the chart is empty.
    gModel.PointCount = kMaxCurvePoints + 1;
    messages().setNextAnswer(platform::ResultOk);
    DrawFanCurve(point);
    EXPECT_EQ(messages().shownTexts(),
        QStringList { "Model BC-15: The fan curve has 36 points: a curve holds at most 35." });
    EXPECT_TRUE(chart->isEmpty());
    EXPECT_EQ(chart->overlayCount(), 0);
    EXPECT_EQ(graphFiles(), QStringList { "ZEPGRAPH.SVG" });
    EXPECT_TRUE(graphFile().contains("BC-15"));

    // The Reports folder is made when it is missing.
    gModel.PointCount = int16_t(kCatalogue.size());
    ASSERT_TRUE(QDir(reports()).removeRecursively());
    DrawFanCurve(point);
    EXPECT_EQ(graphFiles(), QStringList { "ZEPGRAPH.SVG" });
}

TEST_F(DrawFanCurveWindow, PrintRequestPrintsTheGraphFileInLandscape)
{
    gGraphPrintRequest = true;
    DrawFanCurve(point);
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(graphFiles(), QStringList { "ZEPGRAPH.SVG" });
    ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
    EXPECT_EQ(testing_support::printer().calls, QStringList({ "dialog:Print", "job:Fan Curve" }));

    // No printer: the print dialog still comes and offers its file; nothing is said.
    testing_support::printer().printerInstalled = false;
    DrawFanCurve(point);
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    EXPECT_EQ(testing_support::printer().jobFiles.size(), 2);
    EXPECT_EQ(graphFiles(), QStringList { "ZEPGRAPH.SVG" });
}

namespace {

// The demo's forward-curved RBF-KXG18, whose pressure rises past shut-off to a hump: rated at a
// duty near the hump, in cold air (the drawn pressures above the catalogue's) and in SI units.
struct HumpCase {
    const char* what;
    float cfm, sp, temperature, altitude;
    bool metric;
    int rpmOption;
};

} // namespace

TEST_F(DrawFanCurveWindow, TheAxesHoldEveryDrawnCurve)
{
    const HumpCase cases[] = {
        { "standard_air", 5000, 1.2f, 70, 0, false, 0 },
        { "cold_air", 5000, 1.2f, -20, 0, false, 0 },
        { "si", 2400, 300, 21, 0, true, 0 },
        { "specified_blower_rpm", 5000, 1.2f, 70, 0, false, 5 },
    };
    for (const HumpCase& c : cases) {
        SCOPED_TRACE(c.what);
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        gRpmOption = c.rpmOption;
        FanPoint hump = rated("KXG", "RBF-KXG18", c.metric ? float(c.cfm / 0.4719474439326437) : c.cfm,
            c.metric ? float(c.sp / 249.08) : c.sp, c.temperature, c.altitude);
        ASSERT_GT(hump.RPM, 0);
        gSpecifiedBlowerRpm = double(hump.RPM) * 1.15;
        form->resize(900, 700);
        DrawFanCurve(hump);
        ASSERT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        const double top = chart->plotExtent(3);
        double highest = 0;
        // Every fan curve (the operating speed, set 1, and the other speeds, sets 7 on).
        for (int set = 1; set <= chart->setCount(); ++set) {
            if (set >= 2 && set <= 6)
                continue;
            for (const QPointF& p : chart->points(set))
                highest = std::max(highest, p.y());
        }
        EXPECT_GE(top, highest) << "axis " << top << " below the curve's top " << highest;
        if (const QString kept
            = testing_support::pictureFile(QStringLiteral("fan-curve-%1.png").arg(QLatin1String(c.what)));
            !kept.isEmpty())
            form->grab().save(kept);
    }
    gRpmOption = 0;
}

// The horsepower labels stand apart from the pressure axis's figures in both unit systems, on the
// window and on the graph file the submittals print: the demo's 785-10 at 1000 l/s and 250 Pa in
// cold air, with a second curve at 1500 RPM, has its .5 and .75 lines start at the plot's left
// edge, level with the figures 500 and 600, and a label 5 units into the plot read as "600.75".
TEST_F(DrawFanCurveWindow, HorsepowerLabelsStandClearOfTheAxisFigures)
{
    for (const bool metric : { false, true }) {
        SCOPED_TRACE(metric ? "si" : "inch_pound");
        gMetricUnits = metric;
        gImperialUnits = !metric;
        const CurveRpmOption option { 5, 0, 1500 };
        gRpmOption = option.option;
        gSpecifiedBlowerRpm = option.specifiedBlowerRpm;
        // Cold air (0 F) raises the curves so that the axis runs to 700 Pa (3 in. wg).
        FanPoint fan = rated("785", "785-10", metric ? float(1000 / 0.4719474439326437) : 2100,
            metric ? float(250 / 249.08) : 1, metric ? -18 : 0);
        ASSERT_GT(fan.RPM, 0);

        // The window's drawing, then the graph file of a document.
        form->resize(900, 700);
        DrawFanCurve(fan);
        ASSERT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        const QStringList overlays = chart->overlayTexts();
        const QByteArray window = chart->toSvg();
        WriteFanCurveGraphFile(fan, option);
        const QByteArray document = graphFile();

        // The horsepower labels: the overlays after "Operating Pt.".
        const qsizetype first = overlays.indexOf("Operating Pt.") + 1;
        ASSERT_GT(first, 0);
        const QStringList labels = overlays.mid(first);
        ASSERT_FALSE(labels.isEmpty());
        for (const auto& [what, svg] : { std::pair("window", window), std::pair("document", document) }) {
            SCOPED_TRACE(what);
            if (const QString kept = testing_support::pictureFile(
                    QStringLiteral("horsepower-labels-%1-%2.png").arg(what, metric ? "si" : "ip"));
                !kept.isEmpty()) {
                QSvgRenderer picture(svg);
                QImage image(picture.defaultSize() * 2, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                picture.render(&painter);
                painter.end();
                image.save(kept);
            }
            const std::vector<testing_support::ChartPictureText> texts
                = testing_support::ChartPictureTexts(QString::fromUtf8(svg));
            for (const QString& label : labels) {
                SCOPED_TRACE(label.toStdString());
                const auto found = std::find_if(
                    texts.begin(), texts.end(), [&](const auto& t) { return t.text == label; });
                ASSERT_NE(found, texts.end());
                // No other text on its line comes within half a letter of it.
                const QRectF box = found->box;
                for (const testing_support::ChartPictureText& other : texts) {
                    if (&other == &*found || other.box.bottom() <= box.top()
                        || other.box.top() >= box.bottom())
                        continue;
                    const double gap
                        = std::max(other.box.left() - box.right(), box.left() - other.box.right());
                    EXPECT_GE(gap, box.height() / 2) << "beside \"" << other.text.toStdString() << "\"";
                }
            }
        }
    }
    gRpmOption = 0;
}
