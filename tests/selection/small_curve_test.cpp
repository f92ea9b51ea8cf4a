// The small fan curve: fan-law scaling, the system curve through the duty and its 110 % clip,
// the pressure axis in both units, the failures, the marker's place; then drawn on the window's
// chart and copied to the clipboard through the Reports folder.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "engine/fan_point.h"
#include "engine/model_curve.h"
#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/message_service.h"
#include "selection/blowersl.h"
#include "selection/small_curve.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSvgRenderer>
#include <cmath>
#include <gtest/gtest.h>

using testing_support::messages;

namespace {

constexpr double kLps = 0.4719474439326437;
constexpr double kPa = double(249.08f);

// A catalogue curve at 1000 rpm: CFM and in. wg.
const QList<QPointF> kCatalogue { { 0, 2.0 }, { 1000, 1.9 }, { 2000, 1.5 }, { 3000, 0.8 }, { 3500, 0.2 } };

SmallCurveInputs inputs(bool metric, const QList<QPointF>& points = kCatalogue)
{
    SmallCurveInputs in;
    in.model = "BCX-20";
    in.refRpm = 1000;
    in.pointCount = int(points.size());
    for (int p = 1; p <= points.size(); ++p) {
        in.curve[1][p] = float(points[p - 1].x());
        in.curve[2][p] = float(points[p - 1].y());
        in.curve[3][p] = 1;
    }
    in.selRpm = 1200;
    in.selCfm = 2400;
    in.selSp = 1.2f;
    in.metric = metric;
    return in;
}

void expectNear(const QPointF& actual, const QPointF& expected, const char* what)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-3 * std::max(1.0, std::abs(expected.x()))) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-4 * std::max(1.0, std::abs(expected.y()))) << what;
}

} // namespace

TEST(SmallCurve, FanLawsAndSystemCurveThroughTheDutyInBothUnits)
{
    for (const bool metric : { false, true }) {
        SCOPED_TRACE(metric ? "SI" : "inch-pound");
        const SmallCurve curve = ComputeSmallCurve(inputs(metric));
        ASSERT_EQ(curve.fanCurve.size(), 5);
        ASSERT_EQ(curve.systemCurve.size(), 5);
        const double q = 1.2;
        for (int p = 0; p < 5; ++p) {
            const QPointF catalogue = kCatalogue[p];
            const QPointF expected = metric
                ? QPointF(q * catalogue.x() * kLps, q * q * double(float(catalogue.y())) * kPa)
                : QPointF(q * catalogue.x() / 100, q * q * double(float(catalogue.y())));
            expectNear(curve.fanCurve[p], expected, "fan curve");
        }
        // Point 3 is the catalogue's 2000 CFM at 1200 rpm: the searched 2400 CFM, where the
        // system curve has the searched pressure.
        const QPointF duty = metric ? QPointF(2400 * kLps, double(1.2f) * kPa) : QPointF(24, double(1.2f));
        expectNear(curve.operatingPoint, duty, "operating point");
        expectNear(curve.systemCurve[2], duty, "system curve at the duty");
        expectNear(curve.systemCurve[0], QPointF(0, 0), "system curve at no airflow");
        EXPECT_EQ(curve.airflowTitle, metric ? "l/s" : "CFM / 100");
    }
}

TEST(SmallCurve, SystemCurveIsClippedAtTenPercentAboveShutOffOnItsParabola)
{
    const SmallCurve curve = ComputeSmallCurve(inputs(false));
    const double k = double(1.2f) / (24.0 * 24.0);
    const double limit = 1.1 * 1.44 * 2.0; // 110 % of the scaled first pressure
    // 36 (hundred CFM) stays under the limit; 42 would be 3.675 and is pulled back.
    expectNear(curve.systemCurve[3], QPointF(36, k * 36 * 36), "under the limit");
    expectNear(curve.systemCurve[4], QPointF(std::sqrt(limit / k), limit), "clipped");
    for (int p = 1; p < curve.systemCurve.size(); ++p)
        EXPECT_GT(curve.systemCurve[p].x(), curve.systemCurve[p - 1].x()) << "order kept at " << p;
}

// The line of the system curve reaches the duty and runs on through it: the duty is a point of the
// line (between two parabola points, the straight line would pass above it), and a duty above 110 %
// of shut-off, as on a forward-curved hump, is not cut off short of it or at it.
TEST(SmallCurve, SystemCurveRunsThroughTheDuty)
{
    // Rising from 1.0 at shut-off to 1.6 in. wg at 1000 CFM (1000 rpm, drawn at 1000 rpm).
    const QList<QPointF> hump { { 0, 1.0 }, { 1000, 1.6 }, { 2000, 1.5 }, { 3000, 0.8 }, { 3500, 0.2 } };
    struct Case {
        const char* name;
        bool metric;
        float cfm, sp;
        int dutyIndex; // where the duty stands among the line's points
        int points;
    } cases[] = {
        // 2500 CFM, 1 in. wg: between the points at 2000 and 3000 CFM, inserted there.
        { "between_points", false, 2500, 1.0f, 3, 6 },
        { "between_points_si", true, 2500, 1.0f, 3, 6 },
        // 2000 CFM, 1.5 in. wg: above 110 % of shut-off (1.1); on the catalogue's point itself.
        { "above_the_shut_off_clip", false, 2000, 1.5f, 2, 5 },
        { "above_the_shut_off_clip_si", true, 2000, 1.5f, 2, 5 },
        // 1500 CFM, 1.58 in. wg: above the clip and between points.
        { "hump_between_points", false, 1500, 1.58f, 2, 6 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SmallCurveInputs in = inputs(c.metric, hump);
        in.selRpm = 1000;
        in.selCfm = c.cfm;
        in.selSp = c.sp;
        const SmallCurve curve = ComputeSmallCurve(in);
        const QPointF duty
            = c.metric ? QPointF(c.cfm * kLps, double(c.sp) * kPa) : QPointF(c.cfm / 100, c.sp);
        ASSERT_EQ(curve.systemCurve.size(), c.points);
        expectNear(curve.systemCurve[c.dutyIndex], duty, "the duty on the line");
        for (int p = 1; p < curve.systemCurve.size(); ++p)
            EXPECT_GE(curve.systemCurve[p].x(), curve.systemCurve[p - 1].x()) << "order kept at " << p;
        // The line runs on past the duty, never ending short of it or on it.
        EXPECT_GT(curve.systemCurve.last().x(), duty.x() * 1.02);
        EXPECT_GT(curve.systemCurve.last().y(), duty.y() * 1.05);
    }
}

TEST(SmallCurve, DensityRatioAndSpeedFactor)
{
    SmallCurveInputs in = inputs(false);
    in.densityRatio = 0.81;
    in.speedFactor = 1.2; // the base speed becomes 1000 rpm: the catalogue curve itself
    const SmallCurve curve = ComputeSmallCurve(in);
    // Set 1 carries the density ratio; set 2 and its clip do not.
    expectNear(curve.fanCurve[2], QPointF(0.9 * 20, 0.81 * 1.5), "fan curve");
    const double k = double(1.2f) / (24.0 * 24.0);
    expectNear(curve.systemCurve[1], QPointF(10 / 1.2, k * (10 / 1.2) * (10 / 1.2)), "system curve");
    EXPECT_DOUBLE_EQ(curve.axisMaximum, 1.7); // 0.81 x 2.0 = 1.62

    // The clip is 110 % of the shut-off pressure without the density ratio: 2.7 at 36 stays
    // under 3.168 (it would be over 0.81 x 3.168).
    SmallCurveInputs dense = inputs(false);
    dense.densityRatio = 0.81;
    expectNear(ComputeSmallCurve(dense).systemCurve[3], QPointF(36, 1.2f / 576.0 * 36 * 36), "not clipped");
}

TEST(SmallCurve, SpeedFactorOnlyForCorrectedPlenumSizes)
{
    gModel.RefRpm = 1000;
    gModel.PointCount = 2;
    gModel.Curve = {};
    gSelRpm = 1100;
    gPlenumApplyWallFactors = true;
    gPlenumRpmFactor[24] = 1.1;
    struct Case {
        const char* model;
        double f;
    } cases[] = { { "XQJ-24", 1.1 }, { "XQJ-12", 1.0 }, { "XQJ-99", 1.0 }, { "BCX-24", 1.0 } };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(SmallCurveInputsFromGlobals(c.model, 1).speedFactor, c.f) << c.model;
    gPlenumApplyWallFactors = false;
    EXPECT_DOUBLE_EQ(SmallCurveInputsFromGlobals("XQJ-24", 1).speedFactor, 1.0);
}

// The pressure axis is the next round value at or above the highest point of the fan curve,
// without room added: whole in. wg from 2 on (as many divisions, five below 3), tenths below 2,
// hundreds of pascals with a division per 248.641 Pa (five below three). The duty leaves room for
// its marker.
TEST(SmallCurve, PressureAxisMaximumAndDivisions)
{
    struct Case {
        const char* name;
        bool metric;
        double largest; // the fan curve's top, in. wg or Pa
        double operating; // the duty's pressure, same units
        double maximum;
        int divisions;
    } cases[] = {
        { "tenths_under_2", false, 1.43, 0.3, 1.5, 5 },
        { "whole_above_3", false, 4.2, 1, 5, 5 },
        { "whole_from_2", false, 2.5, 1, 3, 3 },
        { "small_curve", false, 0.84, 0.2, 0.9, 5 },
        { "tiny_curve", false, 0.26, 0.05, 0.3, 5 },
        { "top_on_a_whole_value", false, 3.0, 1, 3, 3 },
        { "top_on_a_tenth", false, 1.5, 0.4, 1.5, 5 },
        { "just_above_3", false, 3.2, 1, 4, 4 },
        { "just_above_7", false, 7.01, 2, 8, 8 },
        // The duty's marker lies whole inside the plot: a duty on or just under a step takes the
        // axis a step higher.
        { "duty_above_the_curve", false, 1.43, 1.58, 1.7, 5 },
        { "duty_on_a_step", false, 1.0, 1.2, 1.3, 5 },
        { "duty_on_a_whole_step", false, 2.5, 3.0, 4, 4 },
        { "duty_under_a_step", false, 1.0, 1.12, 1.2, 5 },
        { "si_duty_on_a_hundred", true, 280, 300, 400, 5 },
        { "si_duty_just_under_a_hundred", true, 250, 295, 400, 5 },
        { "si_duty_under_the_curve_top", true, 590, 500, 600, 5 },
        { "si_six_divisions", true, 1234, 300, 1300, 6 },
        { "si_few_divisions", true, 290, 70, 300, 5 },
        { "si_top_on_a_hundred", true, 300, 70, 300, 5 },
        { "si_600", true, 600, 150, 600, 5 },
        { "si_2_8_divisions_give_five", true, 680, 170, 700, 5 },
        { "si_top_on_seven_hundred", true, 700, 170, 700, 5 },
        { "si_four_divisions", true, 760, 190, 800, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double scale = c.metric ? kPa : 1.0;
        SmallCurveInputs in = inputs(c.metric, { { 0, c.largest / scale }, { 1000, c.largest / scale / 2 } });
        in.selRpm = 1000;
        in.selCfm = 500;
        in.selSp = float(c.operating / scale);
        const SmallCurve curve = ComputeSmallCurve(in);
        EXPECT_NEAR(curve.axisMaximum, c.maximum, 1e-9);
        EXPECT_EQ(curve.divisions, c.divisions);
        // Nothing drawn stands above the axis (beyond the single-precision digits of the curve).
        const double top = curve.axisMaximum * (1 + 1e-6);
        for (const QPointF& point : curve.fanCurve)
            EXPECT_LE(point.y(), top);
        // The marker (8 pixels across on a plot some 150 high) stays clear of the top edge.
        EXPECT_LE(curve.operatingPoint.y(), curve.axisMaximum / 1.04 + 1e-9);
    }
}

TEST(SmallCurve, ZeroAirflowStandsInAsATinyOne)
{
    for (const bool metric : { false, true }) {
        SmallCurveInputs in = inputs(metric);
        in.selCfm = 0;
        const SmallCurve curve = ComputeSmallCurve(in);
        EXPECT_EQ(curve.operatingPoint.x(), 0);
        for (const QPointF& point : curve.systemCurve) {
            EXPECT_TRUE(std::isfinite(point.x()) && std::isfinite(point.y()));
            EXPECT_LT(point.x(), 1e-3); // the parabola is steep: every point at the wall
        }
        EXPECT_NEAR(curve.systemCurve[4].y(), 1.1 * curve.fanCurve[0].y(), 1e-9);
    }
}

TEST(SmallCurve, CurvesThatCannotBeDrawnFailWithTheirReason)
{
    // Every curve the catalogue may hold is drawn, every point of it: 21 to 35 points as well.
    for (int n : { 20, 21, 35 }) {
        SCOPED_TRACE(n);
        QList<QPointF> points;
        for (int p = 0; p < n; ++p)
            points << QPointF(100 * p, 2 - 0.05 * p);
        const SmallCurve curve = ComputeSmallCurve(inputs(false, points));
        ASSERT_EQ(curve.fanCurve.size(), n);
        // The duty (24 hundred CFM) is the 21st point's airflow; a shorter curve ends before it,
        // and the system line goes on to the duty.
        ASSERT_EQ(curve.systemCurve.size(), n < 21 ? n + 1 : n);
        expectNear(curve.systemCurve[20], QPointF(24, double(1.2f)), "the duty");
        expectNear(curve.fanCurve.last(), QPointF(1.2 * (n - 1), 1.44 * (2 - 0.05 * (n - 1))), "last point");
    }
    // One point past the curve file's 35 is refused with its reason.
    SmallCurveInputs tooLong = inputs(false);
    tooLong.pointCount = kMaxCurvePoints + 1;
    try {
        ComputeSmallCurve(tooLong);
        ADD_FAILURE() << "36 points drawn";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(
            error.what(), "The fan curve of BCX-20 has 36 points; the small fan curve can show at most 35.");
    }
    SmallCurveInputs noSpeed = inputs(false);
    noSpeed.refRpm = 0;
    try {
        ComputeSmallCurve(noSpeed);
        ADD_FAILURE() << "drawn without reference speed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(
            error.what(), "The fan curve of BCX-20 has no reference speed (0 RPM); it cannot be drawn.");
    }
}

TEST(SmallCurve, MarkerFromThePlotExtents)
{
    // Axis 0..50 by 0..1.5; plot 300 x 200 at 40 from the left and 30 from the bottom.
    const std::array<double, 9> extents { 0, 50, 0, 1.5, 0, 300, 200, 40, 30 };
    EXPECT_EQ(SmallCurveMarker(extents, 25, 0.75), QPointF(190, 130));
    EXPECT_EQ(SmallCurveMarker(extents, 0, 0), QPointF(40, 30));
    EXPECT_EQ(SmallCurveMarker(extents, 50, 1.5), QPointF(340, 230));
}

TEST(SmallCurve, OutletLossRewritesThePlenumCurve)
{
    gModel.RefRpm = 1000;
    gModel.PointCount = 5;
    gModel.Curve = inputs(false).curve;
    gSelRpm = 1000;
    gSelCfm = 2000;
    gSelSp = 1;
    gPlenumOutletLoss = 0.3;
    gPlenumApplyOutletLoss = true;
    const SmallCurve plain = ComputeSmallCurve(SmallCurveInputsFromGlobals("BCX-20", 1));
    const SmallCurve plenum = ComputeSmallCurve(SmallCurveInputsFromGlobals("XQJ-20", 1));
    EXPECT_EQ(plenum.fanCurve[0], plain.fanCurve[0]); // shut-off stays
    EXPECT_NE(plenum.fanCurve[2], plain.fanCurve[2]);
}

// On the window: the chart of the selected result, and Curve to Clipboard.
class SmallCurveWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        w = Blowersl::instance();
        if (!w->graphSmall) // until the detail tab places it
            w->graphSmall = new platform::FanChart(w);
        w->graphSmall->resize(360, 210);
        const SmallCurveInputs in = inputs(false);
        gModel.RefRpm = in.refRpm;
        gModel.PointCount = int16_t(in.pointCount);
        gModel.Curve = in.curve;
        gSelRpm = in.selRpm;
        gSelCfm = in.selCfm;
        gSelSp = in.selSp;
        w->mSelectedResult = 3;
        w->mRankModel[3] = "BCX-20";
        gRank.DensityRatio[3] = 1;
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString reportsFile(const QString& name) const
    {
        return platform::resolvePath(gDataPath, "Reports/" + name);
    }
    bool clipboardHoldsPicture() const
    {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasImage();
    }

    testing_support::TempFolder mTemp;
    QString mHome;
    Blowersl* w = nullptr;
};

TEST_F(SmallCurveWindow, DrawsTheResultsCurveWithItsMarker)
{
    w->DrawSmallCurve();
    platform::FanChart* chart = w->graphSmall;
    const SmallCurve expected = ComputeSmallCurve(inputs(false));
    EXPECT_EQ(chart->setCount(), 2);
    EXPECT_EQ(chart->points(1), expected.fanCurve);
    EXPECT_EQ(chart->points(2), expected.systemCurve);
    EXPECT_EQ(chart->xAxisTitle(), "CFM / 100");
    EXPECT_DOUBLE_EQ(chart->yAxisMaximum(), 3);
    EXPECT_EQ(chart->yDivisions(), 3);
    EXPECT_EQ(chart->textFontPercent(), 60);
    std::array<double, 9> extents {};
    for (int i = 1; i <= 8; ++i)
        extents[i] = chart->plotExtent(i);
    ASSERT_TRUE(chart->markerPosition());
    const QPointF place = SmallCurveMarker(extents, 24, double(1.2f));
    EXPECT_NEAR(chart->markerPosition()->x(), place.x(), 1e-6);
    EXPECT_NEAR(chart->markerPosition()->y(), place.y(), 1e-6);
    EXPECT_NEAR(chart->markerValue()->x(), 24, 1e-6);
    EXPECT_FALSE(chart->isHidden());
}

TEST_F(SmallCurveWindow, AFailedCurveLeavesNoOtherRowsCurve)
{
    w->DrawSmallCurve();
    gModel.PointCount = kMaxCurvePoints + 1;
    EXPECT_THROW(w->DrawSmallCurve(), std::runtime_error);
    EXPECT_TRUE(w->graphSmall->isEmpty());
    EXPECT_FALSE(w->graphSmall->markerPosition());
}

TEST_F(SmallCurveWindow, CurveToClipboardSaysSavedOnceTheClipboardHoldsIt)
{
    w->DrawSmallCurve();
    QFile old(reportsFile("temp.emf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    messages().setNextAnswer(platform::ResultOk);
    w->cmdCurvetoClipboard_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { "Fan Curve has been saved to the Clipboard" });
    // The selection window's small curve confirms with an OK button alone.
    EXPECT_EQ(messages().shown()[0].style, platform::MsgOk);
    EXPECT_TRUE(clipboardHoldsPicture());
    EXPECT_FALSE(QFile::exists(reportsFile("temp.emf")));
    QFile wmf(reportsFile("temp.wmf"));
    ASSERT_TRUE(wmf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QSvgRenderer(wmf.readAll()).isValid());
}

TEST_F(SmallCurveWindow, CurveToClipboardSaysWhatFailed)
{
    // No Reports folder: the chart cannot be written.
    w->DrawSmallCurve();
    ASSERT_TRUE(QDir(platform::resolvePath(gDataPath, "Reports")).removeRecursively());
    messages().setNextAnswer(platform::ResultOk);
    w->cmdCurvetoClipboard_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shownTexts()[0].startsWith("The fan curve could not be copied to the clipboard: "))
        << messages().shownTexts()[0].toStdString();
    EXPECT_FALSE(clipboardHoldsPicture());

    // No curve drawn (the row's curve failed).
    messages().clear();
    w->graphSmall->clear();
    messages().setNextAnswer(platform::ResultOk);
    w->cmdCurvetoClipboard_Click();
    EXPECT_EQ(messages().shownTexts(),
        QStringList { "The fan curve could not be copied to the clipboard: there is no fan curve to copy." });
    EXPECT_FALSE(clipboardHoldsPicture());
}

namespace {

// The demo's forward-curved RBF-KXG18, its pressure rising past shut-off to a hump, rated where
// users meet it: the whole drawn curve stays inside the chart, in both unit systems and in cold
// air.
TEST_F(SmallCurveWindow, TheAxesHoldTheWholeDrawnCurve)
{
    struct Case {
        const char* what;
        float cfm, sp, temperature;
        bool metric;
    } cases[] = { { "standard_air", 5000, 1.2f, 70, false }, { "cold_air", 5000, 1.2f, -20, false },
        { "si", 5000, 1.2f, 21, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        FanPoint hump;
        hump.Series = "KXG";
        hump.Model = "RBF-KXG18";
        hump.CFM = c.cfm;
        hump.SP = c.sp;
        hump.Temperature = c.metric ? (c.temperature - 32) * 5 / 9 : c.temperature;
        hump.LoadModel = true;
        RateBeltDriveFan(hump);
        ASSERT_GT(hump.RPM, 0);
        gSelRpm = hump.RPM;
        gSelCfm = c.cfm;
        gSelSp = c.sp;
        w->mRankModel[3] = hump.Model;
        gRank.DensityRatio[3] = hump.SpeedRatioSq;
        w->graphSmall->resize(360, 210);
        w->DrawSmallCurve();
        const double top = w->graphSmall->plotExtent(3);
        for (int set = 1; set <= 2; ++set)
            for (const QPointF& p : w->graphSmall->points(set))
                EXPECT_LE(p.y(), top) << "set " << set << " at " << p.x();
        // The operating point is marked inside the axes (a marker outside them is not drawn).
        ASSERT_TRUE(w->graphSmall->markerValue());
        EXPECT_LE(w->graphSmall->markerValue()->y(), top + 1e-9);
        if (const QString kept
            = testing_support::pictureFile(QStringLiteral("small-curve-%1.png").arg(QLatin1String(c.what)));
            !kept.isEmpty())
            w->graphSmall->grab().save(kept);
    }
}

} // namespace
