// The current selection kept around a document of another fan: a direct-drive line's rating fills
// the curve row where the direct-drive search keeps the curves of the model it lists first, and a
// document that ends in an error still gives the selection back.

#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "selection/blowersl_ranking.h"
#include "selection/current_selection.h"
#include "shell/globals.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

// Every figure of the curve row, in table order: the tap count, each tap's counts and maximum
// airflows and every point of its four arrays.
std::vector<double> CurveRowFigures()
{
    const dd::PointArrayRef arrays[] = { gDdCfm, gDdSp, gDdCfmMetric, gDdSpMetric };
    std::vector<double> figures { double(gDdSpeedCount(kDocumentCurveRow)) };
    for (int32_t tap = 1; tap <= dd::kLastTap; ++tap) {
        figures.push_back(gDdPointCount(kDocumentCurveRow, tap));
        figures.push_back(gDdDutyPoint(kDocumentCurveRow, tap));
        figures.push_back(gDdMaxCfm(kDocumentCurveRow, tap));
        figures.push_back(gDdMaxCfmMetric(kDocumentCurveRow, tap));
        for (const dd::PointArrayRef& array : arrays)
            for (int32_t point = 0; point <= dd::kLastPoint; ++point)
                figures.push_back(array(kDocumentCurveRow, tap, point));
    }
    return figures;
}

// Taps of a row filled as a search or a rating fills them: the system curve through 0.5 in. wg at
// 800 CFM.
void FillTaps(const dd::TapData& high, const dd::TapData& medium, const dd::TapData& low, int16_t speeds)
{
    const double systemK = 0.5 / (800.0 * 800.0);
    dd::fillTap(kDocumentCurveRow, 1, high, systemK, dd::displayFactors(false), false);
    dd::fillTap(kDocumentCurveRow, 2, medium, systemK, dd::displayFactors(false), false);
    dd::fillTap(kDocumentCurveRow, 3, low, systemK, dd::displayFactors(false), false);
    gDdSpeedCount.set(kDocumentCurveRow, speeds);
}

TEST(CurrentSelectionKept, ADirectDriveLinesRatingLeavesTheSearchsCurveRow)
{
    // The search's model: a high tap of 400 to 1200 CFM and a low tap, no medium one.
    FillTaps({ 400, 1200, 1.0, 0.0002, -8e-7, 1050 }, {}, { 300, 900, 0.6, 0, -4e-7, 750 }, 2);
    gSelCfm = 800;
    gSelSp = 0.5f;
    const std::vector<double> search = CurveRowFigures();
    ASSERT_GT(gDdPointCount(kDocumentCurveRow, 1), 1);
    {
        const CurrentSelectionKept selection;
        // The kept line's model: three taps over a wider range, so more points than the search's.
        FillTaps({ 500, 2400, 1.6, 0.0001, -3e-7, 1140 }, { 400, 2000, 1.2, 0, -3e-7, 1000 },
            { 300, 1600, 0.9, 0, -3e-7, 860 }, 3);
        gSelCfm = 2400;
        gSelSp = 1.2f;
        ASSERT_NE(CurveRowFigures(), search);
    }
    EXPECT_EQ(CurveRowFigures(), search);
    EXPECT_EQ(gSelCfm, 800.0f);
    EXPECT_EQ(gSelSp, 0.5f);
    dd::clearTable();
}

TEST(CurrentSelectionKept, ADocumentEndingInAnErrorGivesTheSelectionBack)
{
    gSelSeries = QStringLiteral("785");
    gSelModel = QStringLiteral("785-10");
    gSelRpm = 1136;
    gSelBhp = 0.52f;
    ResetDriveResult();
    gDrive.Model = QStringLiteral("785-10");
    gDrive.MotorPulley = QStringLiteral("1VL34");
    gPlenumOutletLoss = 0;
    try {
        const CurrentSelectionKept selection;
        gSelSeries = QStringLiteral("GK");
        gSelModel = QStringLiteral("GK-20");
        gSelRpm = 1128;
        gSelBhp = 1.16f;
        ResetDriveResult();
        gDrive.Model = QStringLiteral("GK-20");
        gPlenumOutletLoss = 0.25;
        throw std::runtime_error("the report could not be run");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(gSelSeries, QStringLiteral("785"));
    EXPECT_EQ(gSelModel, QStringLiteral("785-10"));
    EXPECT_EQ(gSelRpm, 1136.0f);
    EXPECT_EQ(gSelBhp, 0.52f);
    EXPECT_EQ(gDrive.Model, QStringLiteral("785-10"));
    EXPECT_EQ(gDrive.MotorPulley, QStringLiteral("1VL34"));
    EXPECT_EQ(gPlenumOutletLoss, 0.0);
}

} // namespace
