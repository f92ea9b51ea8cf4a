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

// Every direct-drive name a user can meet - each catalogue row as the search lists it (single
// and three phase, every accessory variant of a wall fan) and each model the price list offers for
// those families - is rated from its own row of DDModels.dbf, never from a row that merely shares
// its first characters.
TEST_F(RatingDemoCatalogue, EveryDirectDriveNameRatesFromItsOwnRow)
{
    const QList<QSqlRecord> rows = gDbfDb->rows(QStringLiteral("SELECT * FROM [DDModels] ORDER BY rowid"));
    ASSERT_FALSE(rows.isEmpty());
    struct Expected {
        QString row;
        float motorHp, hiRpm, unitWeight;
    };
    QHash<QString, Expected> names; // upper case
    QSet<QString> families;
    for (const QSqlRecord& row : rows) {
        const QString model = platform::textOf(row.value(QStringLiteral("Model")));
        const Expected expected { model, float(platform::numberOf(row.value(QStringLiteral("Motor_HP")))),
            float(platform::numberOf(row.value(QStringLiteral("Hi_RPM")))),
            float(platform::numberOf(row.value(QStringLiteral("Unit_wgt")))) };
        families << platform::textOf(row.value(QStringLiteral("Series")));
        QStringList listed { model };
        const QString pattern = platform::textOf(row.value(QStringLiteral("Model3")));
        if (!pattern.isEmpty())
            listed << QString(pattern).replace(QLatin1Char('*'), QLatin1Char('M'))
                   << QString(pattern).replace(QLatin1Char('*'), QLatin1Char('P'));
        QStringList spellings { QString() };
        if (platform::boolOf(row.value(QStringLiteral("SubModels"))))
            spellings << QStringLiteral("F") << QStringLiteral("BGS") << QStringLiteral("RJS")
                      << QStringLiteral("RJB") << QStringLiteral("BGX") << QStringLiteral("RJX");
        for (const QString& name : listed)
            for (const QString& spelling : spellings)
                names.insert(DirectDriveVariantName(name, spelling).toUpper(), expected);
    }

    // The price list's models of these families are names of the same rows.
    const QList<QSqlRecord> priced
        = gPriceDb->rows(QStringLiteral("select [Series], [Model] from [Blowers]"));
    int pricedNames = 0;
    for (const QSqlRecord& row : priced) {
        if (!families.contains(row.value(0).toString()))
            continue;
        ++pricedNames;
        EXPECT_TRUE(names.contains(row.value(1).toString().toUpper()))
            << row.value(1).toString().toStdString();
    }
    EXPECT_GT(pricedNames, 0);

    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString() + " of " + it->row.toStdString());
        DirectDrivePoint point;
        point.Model = it.key();
        ASSERT_TRUE(RateDirectDriveFan(point));
        EXPECT_EQ(point.MotorHP, it->motorHp);
        EXPECT_EQ(point.HiRPM, it->hiRpm);
        EXPECT_EQ(point.UnitWeight, it->unitWeight);
    }
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
}

} // namespace
