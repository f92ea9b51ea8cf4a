// The tap-curve charts of a direct-drive model: which taps are drawn and their names, the curves
// from table point 3, the system curve's end rules and step, the large chart's title in both unit
// systems, and where the marker, arrow and names go on a fixed plot area.

#include "support/test_support.h"

#include "engine/direct_drive.h"
#include "platform/gui/fan_chart.h"
#include "selection/dd_chart.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

constexpr int32_t kRow = 7;

// Real-shaped tap curves (SP in in. wg from CFM).
const dd::TapData kHigh { 400, 1200, 1.0, 0.0002, -8e-7, 1050 };
const dd::TapData kMedium { 350, 1050, 0.8, 0.0001, -7e-7, 900 };
const dd::TapData kLow { 300, 900, 0.6, 0, -4e-7, 750 };
const dd::TapData kNone {};

class DdChartTest : public ::testing::Test {
protected:
    // Fills the row's three taps as the search does, for a duty of 800 CFM at 0.5 in. wg.
    static void fillRow(
        const dd::TapData& high, const dd::TapData& medium, const dd::TapData& low, bool metric = false)
    {
        const dd::TapData* taps[] = { &high, &medium, &low };
        int16_t count = 0;
        for (int32_t tap = 1; tap <= 3; ++tap) {
            dd::fillTap(kRow, tap, *taps[tap - 1], 0.5 / (800.0 * 800.0), dd::displayFactors(metric), false);
            if (taps[tap - 1]->maxCfm > 0)
                ++count;
        }
        gDdSpeedCount.set(kRow, count);
    }

    static DdChartPlan plan(DdChartKind kind, double airflow, double pressure, bool metric = false)
    {
        DdChartInputs in;
        in.kind = kind;
        in.row = kRow;
        in.metric = metric;
        in.desiredAirflow = airflow;
        in.desiredPressure = pressure;
        return PlanDdChart(in);
    }
};

TEST_F(DdChartTest, DrawsTheTapsTheModelHasNamedByCount)
{
    struct Case {
        const dd::TapData* medium;
        const dd::TapData* low;
        std::vector<int32_t> taps;
        QStringList names;
    };
    const Case cases[] = {
        { &kNone, &kNone, { 1 }, { QStringLiteral(" ") } },
        { &kMedium, &kNone, { 1, 2 }, { QStringLiteral("High"), QStringLiteral("Low") } },
        // No medium tap: the low curve is the second set, never an empty set or a name at 0,0.
        { &kNone, &kLow, { 1, 3 }, { QStringLiteral("High"), QStringLiteral("Low") } },
        { &kMedium, &kLow, { 1, 2, 3 },
            { QStringLiteral("High"), QStringLiteral("Medium"), QStringLiteral("Low") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names.join(QLatin1Char(',')).toStdString());
        dd::clearTable();
        fillRow(kHigh, *c.medium, *c.low);
        for (DdChartKind kind : { DdChartKind::Large, DdChartKind::Small }) {
            const DdChartPlan p = plan(kind, 800, 0.5);
            EXPECT_EQ(p.taps, c.taps);
            EXPECT_EQ(p.tapNames, c.names);
            ASSERT_EQ(p.sets.size(), c.taps.size() + 1);
            for (size_t i = 0; i < c.taps.size(); ++i) {
                EXPECT_GT(p.tapEnds[i].x(), 0);
                EXPECT_GT(p.sets[i].size(), size_t(3));
            }
        }
    }
}

TEST_F(DdChartTest, TapCurvesStartAtPointThreeAndTheSmallOneEndsAtTheMaximumAirflow)
{
    fillRow(kHigh, kNone, kLow);
    // The high tap's table falls below zero before its end (stored as 0 from there on): its curve
    // ends at the first point on the axis instead of running on flat along it.
    const int32_t tableLast = gDdPointCount(kRow, 1);
    int32_t last = 3;
    while (last < tableLast && gDdSpMetric(kRow, 1, last) > 0)
        ++last;
    ASSERT_LT(last, tableLast);
    ASSERT_EQ(gDdSpMetric(kRow, 1, last + 1), 0);
    const DdChartPlan large = plan(DdChartKind::Large, 800, 0.5);
    const auto& high = large.sets[0];
    ASSERT_EQ(high.size(), size_t(last) + 1); // points 1..last and the empty one after
    EXPECT_FALSE(high[0]);
    EXPECT_FALSE(high[1]);
    ASSERT_TRUE(high[2]);
    EXPECT_DOUBLE_EQ(high[2]->x(), gDdCfmMetric(kRow, 1, 3) / 100);
    EXPECT_DOUBLE_EQ(high[2]->y(), gDdSpMetric(kRow, 1, 3));
    EXPECT_DOUBLE_EQ(high[size_t(last) - 1]->x(), gDdCfmMetric(kRow, 1, last) / 100);
    EXPECT_EQ(high[size_t(last) - 1]->y(), 0);
    for (size_t i = 2; i + 2 < high.size(); ++i)
        EXPECT_GT(high[i]->y(), 0) << "flat along the axis at " << i;
    EXPECT_FALSE(high.back());
    // The table runs to 110 % of the maximum airflow; the small chart stops at the maximum.
    EXPECT_GT(gDdCfmMetric(kRow, 1, tableLast), kHigh.maxCfm);
    const DdChartPlan small = plan(DdChartKind::Small, 800, 0.5);
    double largest = 0;
    for (const auto& point : small.sets[0])
        if (point)
            largest = std::max(largest, point->x() * 100);
    EXPECT_LE(largest, kHigh.maxCfm);
    EXPECT_GT(largest, kHigh.maxCfm - 3);
    EXPECT_FALSE(small.sets[0].back());
    // The names go at the ends of the curves as drawn.
    EXPECT_EQ(large.tapEnds[0], *high[size_t(last) - 1]);
    EXPECT_DOUBLE_EQ(small.tapEnds[0].x() * 100, largest);
}

TEST_F(DdChartTest, SystemCurveEndsByPressureOrAirflowAndStartsAtTheUnitsFirstStep)
{
    struct Case {
        const char* name;
        bool metric;
        double airflow; // display units
        double pressure;
        bool endsByPressure;
    };
    const double lps = 0.4719474439326437;
    const double pa = 249.0800018310547;
    const Case cases[] = {
        { "steep, inch-pound", false, 800, 0.5, true },
        { "flat, inch-pound", false, 1000, 0.1, false },
        { "steep, SI", true, 800 * lps, 0.5 * pa, true },
        { "flat, SI", true, 1000 * lps, 0.1 * pa, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dd::clearTable();
        fillRow(kHigh, kNone, kLow, c.metric);
        const double divisor = c.metric ? 1 : 100;
        const DdChartPlan p = plan(DdChartKind::Large, c.airflow, c.pressure, c.metric);
        double amax = 0, pmax = 0;
        for (const auto& point : p.sets[0])
            if (point) {
                amax = std::max(amax, point->x() * divisor);
                pmax = std::max(pmax, point->y());
            }
        const auto& system = p.sets.back();
        ASSERT_GE(system.size(), size_t(3));
        EXPECT_FALSE(system.back());
        const QPointF first = *system.front();
        EXPECT_DOUBLE_EQ(first.x() * divisor, c.metric ? 0.01 : 2.0);
        EXPECT_DOUBLE_EQ(p.systemStep, 1.0);
        const QPointF last = *system[system.size() - 2];
        const QPointF before = *system[system.size() - 3];
        const double k = c.pressure / (c.airflow * c.airflow);
        EXPECT_NEAR(last.y(), k * std::pow(last.x() * divisor, 2), 1e-12);
        EXPECT_LE(0.85 * before.y(), pmax);
        if (c.endsByPressure) {
            EXPECT_GT(0.85 * last.y(), pmax);
            EXPECT_LT(last.x() * divisor, amax);
        } else {
            EXPECT_LE(0.85 * last.y(), pmax);
            EXPECT_LE(last.x() * divisor, amax);
            EXPECT_GT(last.x() * divisor + 1, amax);
        }
    }
}

TEST_F(DdChartTest, SystemCurveStepsKeepItWithin8000Points)
{
    struct Case {
        const char* name;
        DdChartKind kind;
        bool metric;
        double maxCfm;
        double step;
    };
    // A high tap to 9000 CFM: its table runs to 9900 CFM (the large chart's amax) and the small
    // chart's to 9000 CFM; 9000 l/s in SI on the small chart steps a hundredth of its range.
    const Case cases[] = {
        { "large, past 8000", DdChartKind::Large, false, 9000, 2 },
        { "small, range past 8000", DdChartKind::Small, false, 9000, 2 },
        { "large, within 8000", DdChartKind::Large, false, 7000, 1 },
        { "small, inch-pound within 8000", DdChartKind::Small, false, 7000, 1 },
        { "small, SI", DdChartKind::Small, true, 7000, 7000 * 0.4719474439326437 / 100 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dd::clearTable();
        const dd::TapData big { c.maxCfm * 0.5, c.maxCfm, 4.0, 0, -1e-9, 1150 };
        fillRow(big, kNone, kNone, c.metric);
        // A flat system curve, so that it runs to the largest airflow.
        const double airflow = c.metric ? 5000 : 10000;
        const DdChartPlan p = plan(c.kind, airflow, c.metric ? 1 : 0.01, c.metric);
        EXPECT_NEAR(p.systemStep, c.step, 0.01);
        const auto& system = p.sets.back();
        EXPECT_LE(system.size(), size_t(kDdChartPointsPerSet));
        const double divisor = c.metric ? 1 : 100;
        EXPECT_NEAR((system[1]->x() - system[0]->x()) * divisor, p.systemStep, 1e-9);
    }
}

TEST_F(DdChartTest, ZeroAirflowIsRefusedBeforeDrawing)
{
    fillRow(kHigh, kNone, kNone);
    EXPECT_THROW(plan(DdChartKind::Large, 0, 0.5), std::domain_error);
    EXPECT_THROW(plan(DdChartKind::Small, 0, 0.5), std::domain_error);
    DdChartInputs outside;
    outside.row = 1001;
    outside.desiredAirflow = 800;
    EXPECT_THROW(PlanDdChart(outside), dd::SubscriptError);
}

TEST_F(DdChartTest, TitleInBothUnitSystems)
{
    struct Case {
        QString series;
        bool metric;
        float cfm;
        float sp;
        QString title;
    };
    const Case cases[] = {
        { QStringLiteral("DD"), false, 1250, 0.5f, QStringLiteral("TARNO Model DD-10\nCFM=1250  SP=0.5") },
        { QStringLiteral("DD"), false, 812.5f, 1.254f,
            QStringLiteral("TARNO Model DD-10\nCFM=812.5  SP=1.25") },
        { QStringLiteral("DD"), true, 1250, 0.5f,
            QStringLiteral("TARNO Model DD-10\nl/s=589.93  Pa=124.54") },
        { QStringLiteral("J"), true, 1000, 1, QStringLiteral("Model DD-10\nl/s=471.95  Pa=249.08") },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DdChartTitle(c.series, QStringLiteral(" DD-10 "), c.cfm, c.sp, c.metric), c.title);
}

TEST_F(DdChartTest, MarkerArrowAndNamesOnAFixedPlotArea)
{
    // x 0..20 (hundreds of CFM) over 800 units from 100; y 0..2 in. wg over 600 units from 50.
    const std::array<double, 9> extents { 0, 20, 0, 2, 0, 800, 600, 100, 50 };
    DdChartPlan p;
    p.desired = QPointF(12.5, 0.5);
    p.tapNames = DdTapNames(2);
    p.tapEnds = { QPointF(13, 0.5), QPointF(12.5, 0.49) }; // ends close together

    const DdOverlayPlan large = PlanDdOverlays(p, DdChartKind::Large, extents);
    EXPECT_EQ(large.symbolAt, QPointF(600, 200));
    EXPECT_EQ(large.symbolSize, 15);
    ASSERT_TRUE(large.arrow);
    EXPECT_EQ(large.arrow->p1(), QPointF(450, 180));
    EXPECT_EQ(large.arrow->p2(), QPointF(600, 200));
    ASSERT_EQ(large.texts.size(), size_t(3));
    EXPECT_EQ(large.texts[0].text, QStringLiteral("Desired Point"));
    EXPECT_EQ(large.texts[0].at, QPointF(325, 170));
    EXPECT_EQ(large.texts[0].box, QSizeF(120, 25));
    EXPECT_EQ(large.texts[1].text, QStringLiteral(" High"));
    EXPECT_EQ(large.texts[1].at, QPointF(620, 180));
    EXPECT_EQ(large.texts[1].box, QSizeF(36, 25));
    // 197 - 20 would sit 3 below the name before: it is pushed to 25 below.
    EXPECT_EQ(large.texts[2].text, QStringLiteral(" Low"));
    EXPECT_EQ(large.texts[2].at, QPointF(600, 155));

    // Curves ending on the airflow axis: the names stand just above it, clear of its numbers and
    // of each other, however large the letters are shown.
    DdChartPlan onAxis = p;
    onAxis.tapEnds = { QPointF(15, 0), QPointF(14.6, 0) };
    for (double letters : { 0.0, 40.0 }) {
        SCOPED_TRACE(letters);
        const DdOverlayPlan names = PlanDdOverlays(onAxis, DdChartKind::Large, extents, letters);
        ASSERT_EQ(names.texts.size(), size_t(3));
        const double shown = std::max(22.0, letters);
        for (size_t t = 1; t < 3; ++t) {
            const double centre = names.texts[t].at.y() + names.texts[t].box.height() / 2;
            EXPECT_GE(centre - shown / 2, 50) << names.texts[t].text.toStdString();
        }
        EXPECT_GE(std::abs(names.texts[2].at.y() - names.texts[1].at.y()), shown);
    }

    const DdOverlayPlan small = PlanDdOverlays(p, DdChartKind::Small, extents);
    EXPECT_EQ(small.symbolAt, QPointF(600, 200));
    EXPECT_EQ(small.symbolSize, 40);
    EXPECT_FALSE(small.arrow);
    ASSERT_EQ(small.texts.size(), size_t(2));
    EXPECT_EQ(small.texts[0].at, QPointF(645, 175));
    EXPECT_EQ(small.texts[0].box, QSizeF(128, 50));
    EXPECT_EQ(small.texts[1].at, QPointF(625, 125));
}

TEST_F(DdChartTest, LargeChartTakesTheInchPoundDutyInBothUnitSystems)
{
    DirectDrivePoint point;
    point.CFM = 1250;
    point.SP = 0.5f;
    point.CurveRow = kRow;
    const DdChartInputs ip = DdLargeChartInputs(point, false);
    EXPECT_DOUBLE_EQ(ip.desiredAirflow, 1250);
    EXPECT_DOUBLE_EQ(ip.desiredPressure, 0.5);
    const DdChartInputs si = DdLargeChartInputs(point, true);
    EXPECT_NEAR(si.desiredAirflow, 589.934, 0.001);
    EXPECT_NEAR(si.desiredPressure, 124.54, 0.0001);

    // The marker of the SI chart on a fixed plot area: l/s and Pa, not the inch-pound numbers.
    fillRow(kHigh, kNone, kNone, true);
    const DdChartPlan p = PlanDdChart(si);
    const std::array<double, 9> extents { 0, 1000, 0, 400, 0, 800, 600, 100, 50 };
    const DdOverlayPlan overlays = PlanDdOverlays(p, DdChartKind::Large, extents);
    EXPECT_NEAR(overlays.symbolAt.x(), 100 + 0.8 * 589.934, 0.01);
    EXPECT_NEAR(overlays.symbolAt.y(), 50 + 1.5 * 124.54, 0.01);
}

// The small chart of the selection window ends the High curve at its maximum airflow, which can be
// the airflow axis's top: its name is drawn whole inside the chart ("Hi" was all that showed),
// below the curve's end, whatever the letters' size.
TEST_F(DdChartTest, NameOfACurveEndingAtTheRightEdgeStaysWhole)
{
    // High ends at 2000 CFM (20 on the axis in hundreds), the axis's top.
    const dd::TapData highToTheTop { 400, 2000, 2.0, 0.0, -4e-7, 1140 };
    fillRow(highToTheTop, kNone, kLow);
    platform::FanChart chart;
    chart.resize(347, 192); // the selection window's small chart, 5200 x 2880 twips
    const DdChartPlan p = plan(DdChartKind::Small, 1500, 0.5);
    DrawDdChart(chart, p, DdChartKind::Small, QString());
    ASSERT_NEAR(chart.overlayExtent(1), p.tapEnds[0].x(), 0.05); // the case that cut the name
    EXPECT_EQ(chart.overlayTexts(), QStringList({ QStringLiteral(" High"), QStringLiteral(" Low") }));

    // No ink in the chart's last columns above the airflow axis: nothing runs off the edge.
    const QImage image = chart.grab().toImage();
    if (const QString kept = testing_support::pictureFile(QStringLiteral("dd-small-chart-edge.png"));
        !kept.isEmpty())
        image.save(kept);
    const int plotBottom = int(chart.widgetFromOverlay(QPointF(0, chart.overlayExtent(8))).y());
    int inked = 0;
    for (int y = 0; y < plotBottom; ++y)
        for (int x = image.width() - 2; x < image.width(); ++x)
            inked += qGray(image.pixel(x, y)) < 160;
    EXPECT_EQ(inked, 0);

    // On a fixed plot area: the name ends inside the canvas, stands below the curve's end and
    // keeps clear of the other name.
    const std::array<double, 9> extents { 0, 20, 0, 2, 0, 800, 600, 100, 50 };
    DdChartPlan edge;
    edge.tapNames = DdTapNames(2);
    edge.tapEnds = { QPointF(20, 0.5), QPointF(12, 0.2) }; // (900, 200) and (580, 110)
    for (DdChartKind kind : { DdChartKind::Large, DdChartKind::Small }) {
        for (double letters : { 0.0, 60.0 }) {
            SCOPED_TRACE(letters);
            const DdOverlayPlan names = PlanDdOverlays(edge, kind, extents, letters, 910);
            ASSERT_GE(names.texts.size(), size_t(2));
            const double shown = std::max(kind == DdChartKind::Small ? 40.0 : 22.0, letters);
            QFont font(QStringLiteral("Arial"));
            font.setPixelSize(int(shown));
            // Where the letters of a name are drawn: centred in its box's height.
            const auto letterBox = [&](const DdOverlayPlan::Text& text) {
                const double middle = text.at.y() + text.box.height() / 2;
                return QRectF(
                    text.at.x(), middle - shown / 2, QFontMetricsF(font).horizontalAdvance(text.text), shown);
            };
            const QRectF high = letterBox(names.texts[names.texts.size() - 2]);
            const QRectF low = letterBox(names.texts.back());
            EXPECT_EQ(names.texts[names.texts.size() - 2].text, QStringLiteral(" High"));
            EXPECT_LE(high.right(), 910);
            EXPECT_LT(high.bottom(), 200); // y runs upwards: the top of the letters, below the end
            EXPECT_FALSE(high.intersects(low));
        }
    }
}

TEST_F(DdChartTest, DrawnChartHoldsEverySetPointAndTheOverlays)
{
    fillRow(kHigh, kNone, kLow);
    platform::FanChart chart;
    chart.resize(600, 400);
    const DdChartPlan p = plan(DdChartKind::Large, 800, 0.5);
    DrawDdChart(chart, p, DdChartKind::Large,
        DdChartTitle(QStringLiteral("DD"), QStringLiteral("DD-10"), 800, 0.5f, false));
    ASSERT_EQ(chart.setCount(), 3);
    // Up to 8000 points a set, not the fan-curve chart's 100.
    EXPECT_EQ(chart.pointSlots(2).size(), p.sets[1].size());
    EXPECT_GT(chart.pointSlots(2).size(), size_t(700));
    EXPECT_EQ(chart.overlayTexts(),
        QStringList({ QStringLiteral("Desired Point"), QStringLiteral(" High"), QStringLiteral(" Low") }));
    EXPECT_EQ(chart.xAxisTitle(), QStringLiteral("CFM / 100"));
    EXPECT_EQ(chart.yAxisTitle(), QStringLiteral("Static Pressure (In.wg)"));
    // Both axes scaled from 0 to cover the data.
    EXPECT_EQ(chart.overlayExtent(2), 0);
    EXPECT_EQ(chart.overlayExtent(4), 0);
    EXPECT_GE(chart.overlayExtent(1), 13.2);
    EXPECT_GE(chart.overlayExtent(3), 0.96);
}

} // namespace
