// The demo folder as the interactive fan curve meets it: plenum sizes whose wall-proximity factors
// differ from 1 at an everyday duty, so that the curve's plenum notes and the AMCA wall-factor
// statement show out of the box.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "engine/engine_globals.h"
#include "selection/blowersl_plenum.h"
#include "shell/globals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CurveWindowDemo, NearWallsGivePlenumSizesFactorsOtherThanOne)
{
    testing_support::TempFolder temp;
    ASSERT_FALSE(testing_support::OpenDemoCopy(temp).isEmpty());
    gSelCfm = 6000;
    gSelSp = 1.5f;
    PlenumInputs in;
    in.normalPlenum = true;
    in.radialOutlet = true;
    in.shape = DuctShape::Rectangular;
    in.ductWidth = QStringLiteral("30");
    in.ductHeight = QStringLiteral("24");
    in.cfm = QStringLiteral("6000");
    in.sp = QStringLiteral("1.50");
    // One side wall 30 in. from the wheel's centre: within 1.5 diameters of the middle sizes.
    in.wallA = QStringLiteral("30");
    in.wallB = QStringLiteral("200");
    in.wallH = QStringLiteral("200");
    const PlenumResult r = ComputePlenumCorrections(in);
    ASSERT_TRUE(r.scanned);
    EXPECT_TRUE(testing_support::messages().shown().isEmpty())
        << testing_support::messages().shownTexts().join('|').toStdString();
    QStringList corrected;
    for (int size = 1; size <= 36; ++size) {
        const double rpm = gPlenumRpmFactor[size], bhp = gPlenumBhpFactor[size];
        if (rpm > 0 && (rpm != 1 || bhp != 1)) {
            EXPECT_TRUE(std::isfinite(rpm) && std::isfinite(bhp)) << size;
            corrected << QString::number(size);
        }
    }
    EXPECT_GE(corrected.size(), 3) << corrected.join(',').toStdString();
    gSelCfm = 0;
    gSelSp = 0;
}

} // namespace
