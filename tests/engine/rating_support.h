#pragma once
// Helpers of the rating tests: a curve put straight into ModelCurve, and a program folder with
// the hand-built MODELS.DTA of tests/fixtures/engine/rating and catalogue tables written by the
// test (COMPON.DBF, Shafts.DBF and [Blowers] of a price database), opened as the start-up does.

#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <array>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace rating_test {

struct CurvePoint {
    float cfm; // CFM at the reference speed
    float sp; // in. wg
    float bhp;
};

// Puts a curve into ModelCurve as ReadModelRecord would leave it.
inline void SetModelCurve(float refRpm, std::initializer_list<CurvePoint> points)
{
    ResetModelCurve();
    gModel.RefRpm = refRpm;
    int j = 0;
    for (const CurvePoint& p : points) {
        ++j;
        gModel.Curve[1][j] = p.cfm;
        gModel.Curve[2][j] = p.sp;
        gModel.Curve[3][j] = p.bhp;
    }
    gModel.PointCount = int16_t(j);
}

// The fixture's test curve: SP = 4 - CFM / 2500 and BHP = 1 + CFM / 5000 at 1000 rpm, as five
// points from shut-off to free delivery at 10,000 CFM.
inline void SetLinearTestCurve()
{
    SetModelCurve(
        1000, { { 0, 4, 1 }, { 2500, 3, 1.5f }, { 5000, 2, 2 }, { 7500, 1, 2.5f }, { 10000, 0, 3 } });
}

struct ShaftRow {
    QString model;
    double maxHp;
};
struct ModelValueRow {
    QString model;
    double value;
};

struct CatalogueTables {
    QList<ModelValueRow> componentMinRpm; // COMPON.DBF: MODEL, MINRPM
    QList<ShaftRow> shafts; // Shafts.DBF: MODEL, MAXHP
    QList<ModelValueRow> blowerMaxHp; // [Blowers]: [Model], [Maximum HP]
    bool withShafts = true;
};

// A program folder on the fixture's MODELS.DTA; sets gDataPath, gDbfDb and gPriceDb and puts
// them back afterwards, together with ModelCurve and the engine's globals.
class RatingFolder {
public:
    explicit RatingFolder(const CatalogueTables& tables = {})
    {
        ResetModelCurve();
        ResetEngineGlobals();
        const QString data = mFolder.file(QStringLiteral("zephal.dta"));
        const QString database = QDir(data).filePath(QStringLiteral("Database"));
        QDir().mkpath(database);
        QFile::copy(testing_support::fixturePath(QStringLiteral("engine/rating/MODELS.DTA")),
            QDir(data).filePath(QStringLiteral("MODELS.DTA")));
        writeTables(database, tables);
        gAppPath = mFolder.path();
        gDataPath = data;
        gDbfDb = platform::CatalogueDb::openFolder(database);
        gPriceDb = platform::SqlDatabase::openFile(QDir(database).filePath(QStringLiteral("zepprice.mdb")));
        gMetricUnits = false;
        gPlenumApplyOutletLoss = false;
        gPlenumApplyWallFactors = false;
    }
    ~RatingFolder()
    {
        gDbfDb.reset();
        gPriceDb.reset();
        gDataPath.clear();
        gAppPath.clear();
        gPlenumApplyOutletLoss = false;
        gPlenumApplyWallFactors = false;
    }
    QString modelsFile() const { return QDir(gDataPath).filePath(QStringLiteral("MODELS.DTA")); }

private:
    static void writeTables(const QString& database, const CatalogueTables& tables)
    {
        platform::DbfTable compon;
        compon.fields = { { QStringLiteral("MODEL"), 'C', 15, 0 }, { QStringLiteral("MINRPM"), 'N', 6, 0 } };
        for (const ModelValueRow& row : tables.componentMinRpm)
            compon.rows.append({ row.model, row.value });
        platform::writeDbf(QDir(database).filePath(QStringLiteral("COMPON.DBF")), compon);
        if (tables.withShafts) {
            platform::DbfTable shafts;
            shafts.fields
                = { { QStringLiteral("MODEL"), 'C', 10, 0 }, { QStringLiteral("MAXHP"), 'N', 6, 2 } };
            for (const ShaftRow& row : tables.shafts)
                shafts.rows.append({ row.model, row.maxHp });
            platform::writeDbf(QDir(database).filePath(QStringLiteral("Shafts.DBF")), shafts);
        }
        auto price
            = platform::SqlDatabase::createFile(QDir(database).filePath(QStringLiteral("zepprice.mdb")));
        price->execute(QStringLiteral("CREATE TABLE [Blowers] ([Blower ID] INTEGER PRIMARY KEY, [Model] %1, "
                                      "[Maximum HP] DOUBLE)")
                           .arg(platform::declaredType(platform::FieldType::Text, 50)));
        for (const ModelValueRow& row : tables.blowerMaxHp)
            price->execute(QStringLiteral("INSERT INTO [Blowers] ([Model], [Maximum HP]) VALUES (?, ?)"),
                { row.model, row.value });
    }

    testing_support::TempFolder mFolder;
};

} // namespace rating_test
