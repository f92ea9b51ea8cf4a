// The speed labels of the interactive fan curve stay on the plot: a curve that runs on past the
// plot's edge (a higher speed's, or one scaled past the axes) has its label at the edge.

#include "selection/fan_curve_math.h"

#include <gtest/gtest.h>

namespace {

// x 0..40 and y 0..2 on a plot 800 x 600 units whose lower-left corner is (100, 80).
const std::array<double, 9> extents { 0, 40, 0, 2, 0, 800, 600, 100, 80 };

// An operating point at (20, 1.5), on the system curve.
FanCurvePlan TestPlan()
{
    FanCurvePlan plan;
    plan.x0 = 2000;
    plan.y0 = 1.5;
    plan.k = plan.y0 / 400;
    plan.pointCount = 3;
    return plan;
}

} // namespace

TEST(FanCurveOverlays, SpeedLabelsStayInsideThePlot)
{
    FanCurveInputs in;
    in.selRpm = 1150;
    FanCurvePlan plan = TestPlan();
    const struct {
        const char* name;
        QPointF anchor; // hundreds of CFM, in. wg
        QPointF at; // the label's lower-left corner, overlay units
    } cases[] = {
        { "inside_as_placed", QPointF(10, 1.8), QPointF(300, 620) },
        { "past_the_right_edge", QPointF(55, 1.0), QPointF(100 + 800 - 135, 380) },
        { "above_the_top", QPointF(10, 2.4), QPointF(300, 80 + 600 - 25) },
        { "left_of_the_plot", QPointF(-5, 1.0), QPointF(100, 380) },
        // Right of the "System" label, which stands at the foot of the plot left of x = 10.
        { "below_the_plot", QPointF(30, -0.5), QPointF(700, 80) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plan.tableX = { 0, 0, c.anchor.x(), 30 };
        plan.tableY = { 0, 2, c.anchor.y(), 0.5 };
        plan.otherSpeeds = { { "1725 RPM", c.anchor } };
        const OverlayPlan o = ComputeOverlays(in, plan, extents);
        ASSERT_GE(o.texts.size(), 2u);
        // Both curves end at the same place here: the other speed's label stands there, the fan's
        // own a line above it (at the top of the plot, the other steps down), never on it.
        const double own = std::min(c.at.y() + 25, 80.0 + 600 - 25);
        EXPECT_EQ(o.texts[0].text, " 1150 RPM");
        EXPECT_EQ(o.texts[0].at, QPointF(c.at.x(), own));
        EXPECT_EQ(o.texts[1].text, "1725 RPM");
        EXPECT_EQ(o.texts[1].at, QPointF(c.at.x(), own - 25));
        // Letters shown larger on a small chart run wider than the printout's 135-unit box, and
        // still end inside the plot.
        const OverlayPlan shown = ComputeOverlays(in, plan, extents, 60);
        for (size_t i = 0; i < 2; ++i) {
            const double width = LabelTextSize(shown.texts[i].text, 60).width();
            ASSERT_GT(width, 135) << i;
            EXPECT_LE(shown.texts[i].at.x() + width, 100 + 800 + 1e-9) << i;
        }
    }
}

// The variable-speed curves' labels keep apart at the size their letters are shown: on the
// printout (letters of 18 units) they stand beside their curves as placed; shown larger on a
// small chart (letters of 40 units here) each stands a line of them (48 units) below the one
// above it, and a stack that would leave the plot rises whole. A label that starts left of the
// system curve ends before it.
TEST(FanCurveOverlays, VariableSpeedLabelsKeepApartAtTheirShownSize)
{
    FanCurveInputs in;
    in.selRpm = 1150;
    FanCurvePlan plan = TestPlan();
    plan.tableX = { 0, 0, 30, 30 };
    plan.tableY = { 0, 2, 0.5, 0.5 };
    const auto labels
        = [&](const char* text, const std::vector<double>& pressures, double x, double letterHeight) {
              plan.otherSpeeds.clear();
              for (double p : pressures)
                  plan.otherSpeeds.push_back({ QString::fromLatin1(text), QPointF(x, p) });
              const OverlayPlan o = ComputeOverlays(in, plan, extents, letterHeight);
              return std::vector<OverlayPlan::Text>(
                  o.texts.begin() + 1, o.texts.begin() + 1 + long(pressures.size()));
          };
    const std::vector<double> vfd { 1.6, 1.45, 1.3, 1.15, 1.0, 0.85, 0.7 }; // 45 units apart

    const auto printed = labels("946 RPM", vfd, 1, 0);
    for (size_t i = 0; i < printed.size(); ++i)
        EXPECT_EQ(printed[i].at, QPointF(120, 80 + 300 * vfd[i])) << i;

    const auto shown = labels("946 RPM", vfd, 1, 40);
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i].at, QPointF(120, 560 - 48.0 * double(i))) << i;

    // Near the foot of the plot (170, 155 and 140 units) the stack rises above the "System" label
    // (at 5 % of the pressure axis), its lines kept a line of letters apart.
    const auto low = labels("946 RPM", { 0.3, 0.25, 0.2 }, 1, 40);
    const QSizeF line = LabelTextSize(QStringLiteral("946 RPM"), 40);
    const QSizeF system = LabelTextSize(QStringLiteral("System"), 40);
    const double systemTop = 80 + 300 * 0.1 - 12 + 12.5 + system.height() / 2;
    EXPECT_GE(low[2].at.y() + 12.5 - line.height() / 2, systemTop);
    EXPECT_DOUBLE_EQ(low[1].at.y() - low[2].at.y(), 48);
    EXPECT_DOUBLE_EQ(low[0].at.y() - low[1].at.y(), 48);

    // The system curve drawn straight between airflows 10 and 20 (units 300 to 500) passes
    // y = 1 (380 units) at x = 15.56 (411.1 units), left of the parabola's 16.33: a label in
    // letters of 30 units beside a curve at x = 14 (380 units) would run across the drawn line,
    // and ends before it where its letters reach lowest; one right of the curve stays.
    plan.sets.resize(2);
    plan.sets[1].points
        = { QPointF(0, 0), QPointF(10, plan.k * 100), QPointF(20, plan.k * 400), QPointF(30, plan.k * 900) };
    const QSizeF size = LabelTextSize(QStringLiteral("1041 RPM (55Hz)"), 30);
    const QPointF at = labels("1041 RPM (55Hz)", { 1.0 }, 14, 30)[0].at;
    const double lowest = at.y() + 12.5 - size.height() / 2;
    const double chordX = 300 + 200 * (lowest - (80 + 300 * plan.k * 100)) / (300 * plan.k * 300);
    EXPECT_LT(at.x() + size.width(), chordX);
    EXPECT_GT(at.x() + size.width(), chordX - 30);
    EXPECT_EQ(labels("1041 RPM (55Hz)", { 1.0 }, 20, 30)[0].at.x(), 500);
}

// A given speed close to the fan's own (1500 RPM for a plenum fan at 1605 RPM) ends its curve
// just below the fan's: the two labels keep a line apart, on the printout and shown larger alike,
// whether the other speed runs below the fan's or above it.
TEST(FanCurveOverlays, ASpeedCloseToTheFansKeepsItsLabelApart)
{
    FanCurveInputs in;
    in.selRpm = 1605;
    FanCurvePlan plan = TestPlan();
    plan.tableX = { 0, 0, 30, 36 };
    plan.tableY = { 0, 2, 0.3, 0.1 };
    for (const double rpm : { 1500.0, 1700.0 }) {
        // Beside the fan's own label, 40 units left and 11 below it on the printout.
        const double ratio = rpm / 1605;
        plan.otherSpeeds
            = { { QStringLiteral("%1 RPM").arg(rpm), QPointF(ratio * 30, ratio * ratio * 0.3) } };
        for (const double letters : { 0.0, 40.0 }) {
            SCOPED_TRACE(QStringLiteral("%1 RPM, letters %2").arg(rpm).arg(letters).toStdString());
            const OverlayPlan o = ComputeOverlays(in, plan, extents, letters);
            ASSERT_GE(o.texts.size(), 2u);
            const double line = std::max(25.0, letters * 1.2);
            const double apart = o.texts[0].at.y() - o.texts[1].at.y();
            EXPECT_GE(std::abs(apart), line - 1e-9);
            // The faster curve's label stays the higher one.
            EXPECT_EQ(apart > 0, rpm < 1605);
        }
    }
}
