#include "selection/current_selection.h"

#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/series_file.h"
#include "engine/sound.h"
#include "selection/blowersl_ranking.h"
#include "shell/globals.h"

#include <array>
#include <vector>

namespace {

constexpr std::array<dd::PointArrayRef, 4> kPointArrays { gDdCfm, gDdSp, gDdCfmMetric, gDdSpMetric };

// One speed tap of a direct-drive curve row, every point of every array.
struct CurveTap {
    std::array<std::vector<double>, 4> points;
    int32_t pointCount = 0;
    int32_t dutyPoint = 0;
    double maxCfm = 0;
    double maxCfmMetric = 0;
};

struct CurveRow {
    int16_t speedCount = 0;
    std::array<CurveTap, dd::kLastTap + 1> taps;
};

CurveRow ReadCurveRow(int32_t row)
{
    CurveRow kept;
    kept.speedCount = gDdSpeedCount(row);
    for (int32_t tap = 1; tap <= dd::kLastTap; ++tap) {
        CurveTap& saved = kept.taps[size_t(tap)];
        saved.pointCount = gDdPointCount(row, tap);
        saved.dutyPoint = gDdDutyPoint(row, tap);
        saved.maxCfm = gDdMaxCfm(row, tap);
        saved.maxCfmMetric = gDdMaxCfmMetric(row, tap);
        for (size_t array = 0; array < kPointArrays.size(); ++array) {
            // Points past the last one written read 0: only what was written is kept.
            std::vector<double>& points = saved.points[array];
            for (int32_t point = dd::kLastPoint; point >= 0; --point) {
                const double value = kPointArrays[array](row, tap, point);
                if (points.empty() && value == 0)
                    continue;
                if (points.empty())
                    points.resize(size_t(point) + 1);
                points[size_t(point)] = value;
            }
        }
    }
    return kept;
}

void WriteCurveRow(int32_t row, const CurveRow& kept)
{
    gDdSpeedCount.set(row, kept.speedCount);
    for (int32_t tap = 1; tap <= dd::kLastTap; ++tap) {
        const CurveTap& saved = kept.taps[size_t(tap)];
        gDdPointCount.set(row, tap, saved.pointCount);
        gDdDutyPoint.set(row, tap, saved.dutyPoint);
        gDdMaxCfm.set(row, tap, saved.maxCfm);
        gDdMaxCfmMetric.set(row, tap, saved.maxCfmMetric);
        for (size_t array = 0; array < kPointArrays.size(); ++array) {
            const std::vector<double>& points = saved.points[array];
            for (int32_t point = 0; point <= dd::kLastPoint; ++point) {
                const double value = size_t(point) < points.size() ? points[size_t(point)] : 0.0;
                // A point neither kept nor written since needs no storage.
                if (value != 0 || kPointArrays[array](row, tap, point) != 0)
                    kPointArrays[array].set(row, tap, point, value);
            }
        }
    }
}

} // namespace

struct CurrentSelectionKept::Saved {
    float cfm = gSelCfm;
    float sp = gSelSp;
    float rpm = gSelRpm;
    float bhp = gSelBhp;
    float staticEfficiency = gSelStaticEfficiency;
    float densityFactor = gSelDensityFactor;
    QString series = gSelSeries;
    QString model = gSelModel;
    QString arrangementDrawing = gArrangementDrawing;
    QString arrangementKey = gArrangementKey;
    QString rotationText = gRotationText;
    DriveResult drive = gDrive;
    bool specialDriveAsked = gSpecialDriveAsked;
    bool specialDriveRequired = gSpecialDriveRequired;
    double plenumOutletLoss = gPlenumOutletLoss;
    bool plenumApplyOutletLoss = gPlenumApplyOutletLoss;
    bool plenumApplyWallFactors = gPlenumApplyWallFactors;
    std::array<double, kLastPlenumSize + 1> plenumRpmFactor = gPlenumRpmFactor;
    std::array<double, kLastPlenumSize + 1> plenumBhpFactor = gPlenumBhpFactor;
    ModelCurve modelCurve = gModel;
    LastSeriesFields seriesFields = gSeries;
    SoundModuleState sound = gSound;
    CurveRow curveRow = ReadCurveRow(kDocumentCurveRow);
};

CurrentSelectionKept::CurrentSelectionKept()
    : mSaved(std::make_unique<Saved>())
{
}

CurrentSelectionKept::~CurrentSelectionKept()
{
    const Saved& saved = *mSaved;
    gSelCfm = saved.cfm;
    gSelSp = saved.sp;
    gSelRpm = saved.rpm;
    gSelBhp = saved.bhp;
    gSelStaticEfficiency = saved.staticEfficiency;
    gSelDensityFactor = saved.densityFactor;
    gSelSeries = saved.series;
    gSelModel = saved.model;
    gArrangementDrawing = saved.arrangementDrawing;
    gArrangementKey = saved.arrangementKey;
    gRotationText = saved.rotationText;
    gDrive = saved.drive;
    gSpecialDriveAsked = saved.specialDriveAsked;
    gSpecialDriveRequired = saved.specialDriveRequired;
    gPlenumOutletLoss = saved.plenumOutletLoss;
    gPlenumApplyOutletLoss = saved.plenumApplyOutletLoss;
    gPlenumApplyWallFactors = saved.plenumApplyWallFactors;
    gPlenumRpmFactor = saved.plenumRpmFactor;
    gPlenumBhpFactor = saved.plenumBhpFactor;
    gModel = saved.modelCurve;
    gSeries = saved.seriesFields;
    gSound = saved.sound;
    WriteCurveRow(kDocumentCurveRow, saved.curveRow);
}
