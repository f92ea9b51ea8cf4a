// The speed labels of the interactive fan curve stay on the plot: a curve that runs on past the
// plot's edge (a higher speed's, or one scaled past the axes) has its label at the edge.

#include "selection/fan_curve_math.h"

#include <gtest/gtest.h>

TEST(FanCurveOverlays, SpeedLabelsStayInsideThePlot)
{
    // x 0..40 and y 0..2 on a plot 800 x 600 units whose lower-left corner is (100, 80).
    const std::array<double, 9> extents { 0, 40, 0, 2, 0, 800, 600, 100, 80 };
    FanCurveInputs in;
    in.selRpm = 1150;
    FanCurvePlan plan;
    plan.x0 = 2000;
    plan.y0 = 1.5;
    plan.k = plan.y0 / 400;
    plan.pointCount = 3;
    const struct {
        const char* name;
        QPointF anchor; // hundreds of CFM, in. wg
        QPointF at; // the label's lower-left corner, overlay units
    } cases[] = {
        { "inside_as_placed", QPointF(10, 1.8), QPointF(300, 620) },
        { "past_the_right_edge", QPointF(55, 1.0), QPointF(100 + 800 - 135, 380) },
        { "above_the_top", QPointF(10, 2.4), QPointF(300, 80 + 600 - 25) },
        { "left_of_the_plot", QPointF(-5, 1.0), QPointF(100, 380) },
        { "below_the_plot", QPointF(10, -0.5), QPointF(300, 80) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plan.tableX = { 0, 0, c.anchor.x(), 30 };
        plan.tableY = { 0, 2, c.anchor.y(), 0.5 };
        plan.otherSpeeds = { { "1725 RPM", c.anchor } };
        const OverlayPlan o = ComputeOverlays(in, plan, extents);
        ASSERT_GE(o.texts.size(), 2u);
        EXPECT_EQ(o.texts[0].text, " 1150 RPM");
        EXPECT_EQ(o.texts[0].at, c.at);
        EXPECT_EQ(o.texts[1].text, "1725 RPM");
        EXPECT_EQ(o.texts[1].at, c.at);
    }
}
