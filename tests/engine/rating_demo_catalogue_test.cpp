// The rating over the whole demo catalogue, whatever models the generator writes: the fast path
// of the curve search gives the pass-by-pass walk's answer for every model and duty, the search
// with the tables read once gives what the seeks give, and no figure is ever a NaN or infinity.

#include "demodata/demo_folder.h"
#include "engine/belt_drive_rating.h"
#include "engine/curve_math.h"
#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "engine/fan_point.h"
#include "engine/model_curve.h"
#include "engine/series_rules.h"
#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Duty {
    float cfm, sp, temperature, altitude;
};
const Duty kDuties[] = {
    { 5000, 1.5f, 70, 0 },
    { 2000, 0.3f, 70, 0 },
    { 5000, 1.5f, 150, 5000 },
    { 800, 0.1f, 70, 0 },
    { 20000, 3.0f, 40, 2000 },
    { 12000, 0.45f, 70, 0 },
};

class RatingDemoCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sFolder = new QTemporaryDir;
        ASSERT_TRUE(testing_support::copyFolder(testing_support::demoFolderTemplate(), sFolder->path()));
    }
    static void TearDownTestSuite()
    {
        delete sFolder;
        sFolder = nullptr;
    }
    void SetUp() override
    {
        gAppPath = sFolder->path();
        gDataPath = platform::resolvePath(gAppPath, QStringLiteral("zephal.dta"));
        const QString database = platform::resolvePath(gDataPath, QStringLiteral("Database"));
        gDbfDb = platform::CatalogueDb::openFolder(database);
        gPriceDb = platform::SqlDatabase::openFile(
            platform::resolvePath(database, QStringLiteral("zepprice.mdb")), true);
        gMetricUnits = false;
        gPlenumApplyOutletLoss = false;
        gPlenumApplyWallFactors = false;
    }
    void TearDown() override
    {
        gDbfDb.reset();
        gPriceDb.reset();
        gDataPath.clear();
        gAppPath.clear();
    }

    // Calls back once per belt-drive record, with ModelCurve holding it.
    template <typename Visit> static int ForEachBeltDriveModel(Visit visit)
    {
        vb::InputReader file = OpenModelsFile();
        int models = 0;
        while (!file.atEnd()) {
            const QString series = file.readText();
            const QString model = file.readText();
            QString family = series;
            QString code;
            if (!ReadModelRecord(file) || IsFixedPerformanceSeries(family, code))
                continue;
            ++models;
            visit(series, model);
        }
        return models;
    }

    static QTemporaryDir* sFolder;
};

QTemporaryDir* RatingDemoCatalogue::sFolder = nullptr;

TEST_F(RatingDemoCatalogue, FastWalkGivesThePassByPassAnswerForEveryModel)
{
    int compared = 0;
    const int models = ForEachBeltDriveModel([&](const QString& series, const QString& model) {
        std::array<double, kMaxCurvePoints + 1> x {}, y {};
        for (int i = 1; i <= gModel.PointCount; ++i) {
            x[i] = double(gModel.Curve[1][i]) / 100;
            y[i] = gModel.Curve[2][i];
        }
        const curve::PreparedCurve prepared(gModel.PointCount, x, y);
        const bool restart = series != QLatin1String("XQJDP") && series != QLatin1String("RV");
        for (const Duty& d : kDuties) {
            for (double factor : { 1.0, 1.094 }) {
                const double sp = d.sp * factor;
                SCOPED_TRACE(
                    testing::Message() << model.toStdString() << " " << d.cfm << " cfm " << sp << " in");
                ASSERT_EQ(curve::WalkToSystemCurve(prepared, sp, d.cfm, restart),
                    curve::WalkToSystemCurvePassByPass(prepared, sp, d.cfm, restart));
                ++compared;
            }
        }
    });
    EXPECT_GT(models, 0);
    EXPECT_EQ(compared, models * int(std::size(kDuties)) * 2);
}

TEST_F(RatingDemoCatalogue, SearchWithTablesReadOnceRatesAsTheSeeks)
{
    // Every model at every duty, once seeking the tables per model, once in one search that
    // reads them once.
    auto rateAll = [&](QList<FanPoint>& points) {
        return ForEachBeltDriveModel([&](const QString& series, const QString& model) {
            for (const Duty& d : kDuties) {
                FanPoint point;
                point.Series = series;
                point.Model = model;
                point.CFM = d.cfm;
                point.SP = d.sp;
                point.Temperature = d.temperature;
                point.Altitude = d.altitude;
                point.RefRPM = gModel.RefRpm;
                point.MaxHP = float(vb::Val(gModel.Texts[2]));
                point.MaxRPM = float(vb::Val(gModel.Texts[1]));
                point.ScanShape = true;
                RateBeltDriveFan(point);
                points.append(point);
            }
        });
    };
    QList<FanPoint> seeking;
    QList<FanPoint> once;
    const int models = rateAll(seeking);
    {
        RatingTablesSnapshot tables;
        rateAll(once);
    }
    ASSERT_GT(models, 0);
    ASSERT_EQ(once.size(), seeking.size());
    int valid = 0;
    for (int i = 0; i < seeking.size(); ++i) {
        const FanPoint& a = seeking[i];
        const FanPoint& b = once[i];
        SCOPED_TRACE(testing::Message() << a.Model.toStdString() << " " << a.CFM << " cfm " << a.SP << " in");
        for (float figure :
            { a.RPM, a.BHP, a.StaticEfficiency, a.DensityFactor, a.SpeedRatioSq, a.MaxHP, a.MinRPM })
            ASSERT_TRUE(std::isfinite(figure));
        EXPECT_EQ(b.RPM, a.RPM);
        EXPECT_EQ(b.BHP, a.BHP);
        EXPECT_EQ(b.StaticEfficiency, a.StaticEfficiency);
        EXPECT_EQ(b.MaxHP, a.MaxHP);
        EXPECT_EQ(b.MinRPM, a.MinRPM);
        EXPECT_EQ(b.Valid, a.Valid);
        EXPECT_EQ(b.CurveShape, a.CurveShape);
        if (a.Valid)
            ++valid;
    }
    EXPECT_GT(valid, 0); // the demo catalogue has fans for these duties
}

// Direct-drive names a user meets, written out with the row of DDModels.dbf each must be rated
// from (motor HP, high-tap rpm, unit weight): listed single- and three-phase names, neighbours that
// share their first characters, and the wall fans listed with the plain-variant token "T" under
// the names they are sold by (the plain letter "F" or an accessory code in its place).
TEST_F(RatingDemoCatalogue, EveryDirectDriveNameRatesFromItsOwnRow)
{
    const struct {
        const char* name;
        const char* row;
        float motorHp, hiRpm, unitWeight;
    } cases[] = {
        { "RX12JF1", "RX12JF1", 0.75f, 1725, 45 },
        { "RX12LF1", "RX12LF1", 0.5f, 1625, 45 },
        { "RX12JF3M", "RX12JF1", 0.75f, 1725, 45 },
        { "RX12JF3P", "RX12JF1", 0.75f, 1725, 45 },
        { "RXUB-12JF1", "RXUB-12JF1", 0.75f, 1725, 52 },
        { "PG24NF3M", "PG24NF1", 7.5f, 1320, 252 },
        { "XRH-D10HF1", "XRH-D10HF1", 0.25f, 1725, 99 },
        { "XRH-D10LF1", "XRH-D10LF1", 0.1f, 1140, 99 },
        { "EDD0707LF1", "EDD0707LF1", 0.125f, 1075, 21 },
        { "EDD0707HF1", "EDD0707HF1", 0.5f, 1625, 21 },
        { "X985-07CF3M", "X985-07CF1", 3.0f, 3450, 34 },
        { "VDD12T1", "VDD12T1", 0.25f, 1725, 29 },
        { "VDD12F1", "VDD12T1", 0.25f, 1725, 29 },
        { "VDD12BGS1", "VDD12T1", 0.25f, 1725, 29 },
        { "VDD16RJB1", "VDD16T1", 0.25f, 1725, 41 },
        { "VDD18RJS3M", "VDD18T1", 0.5f, 1725, 47 },
        { "VDD18RJX3P", "VDD18T1", 0.5f, 1725, 47 },
        { "VDD18F3M", "VDD18T1", 0.5f, 1725, 47 },
        { "VDD36BGX1", "VDD36T1", 1.5f, 860, 145 },
        { "DDQ10RJS1", "DDQ10T1", 0.1f, 1625, 19 },
        { "DDQ18BGX1", "DDQ18T1", 0.1f, 1075, 36 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + c.row);
        DirectDrivePoint point;
        point.Model = QLatin1String(c.name);
        ASSERT_TRUE(RateDirectDriveFan(point));
        EXPECT_EQ(point.MotorHP, c.motorHp);
        EXPECT_EQ(point.HiRPM, c.hiRpm);
        EXPECT_EQ(point.UnitWeight, c.unitWeight);
    }

    // Every model the price list offers for the direct-drive families is rated from a row.
    QSet<QString> families;
    for (const QSqlRecord& row : gDbfDb->rows(QStringLiteral("SELECT [Series] FROM [DDModels]")))
        families << platform::textOf(row.value(0));
    int pricedNames = 0;
    for (const QSqlRecord& row : gPriceDb->rows(QStringLiteral("select [Series], [Model] from [Blowers]"))) {
        if (!families.contains(row.value(0).toString()))
            continue;
        ++pricedNames;
        SCOPED_TRACE(row.value(1).toString().toStdString());
        DirectDrivePoint point;
        point.Model = row.value(1).toString();
        EXPECT_TRUE(RateDirectDriveFan(point));
        EXPECT_GT(point.HiRPM, 0);
    }
    EXPECT_GT(pricedNames, 0);
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
}

} // namespace
