// The demo data the interactive fan curve and its read-out lean on: drawable curves with the one
// too long to draw, sound records, component horsepower limits within reach of the cursor, the
// model without outlet sides, series with and without a certification statement.

#include "demodata/catalogue_tables.h"
#include "demodata/demo_catalogue.h"
#include "demodata/fan_curves.h"
#include "demodata/models_file.h"
#include "demodata/series_features.h"
#include "demodata/sound_file.h"

#include "platform/dbf_file.h"

#include <QHash>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace demodata;

QVariant Field(const platform::DbfTable& t, const QVariantList& row, const char* field)
{
    return row.value(t.fieldIndex(QLatin1String(field)));
}

TEST(CurveWindowData, EveryCurveDrawsButTheOneOfTwentyOnePoints)
{
    int longCurves = 0;
    for (const DemoModel& m : CurveRatedModels()) {
        const int points = int(CatalogueCurve(m).size());
        if (m.model == QLatin1String(kLongCurveModel)) {
            EXPECT_EQ(points, 21);
            ++longCurves;
        } else {
            EXPECT_LE(points, 20) << m.model.toStdString();
        }
    }
    EXPECT_EQ(longCurves, 1);
}

TEST(CurveWindowData, OneModelRecordHasNoOutletSides)
{
    QStringList without;
    for (const DemoModel& m : CurveRatedModels()) {
        const ModelRecord r = BuildModelRecord(m);
        if (r.outlet1 * r.outlet2 == 0)
            without << m.model;
    }
    EXPECT_EQ(without, QStringList { QLatin1String(kModelWithoutOutlet) });
    // A belt-drive model with sound, so that everything else of the read-out shows for it.
    const DemoModel* m = FindModel(QLatin1String(kModelWithoutOutlet));
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->series->beltDrive);
    EXPECT_NE(m->model, QLatin1String(kModelWithoutSound));
}

TEST(CurveWindowData, SeriesWithAndWithoutCertificationStatement)
{
    const platform::DbfTable features = SeriesFeaturesTable();
    QHash<QString, QString> statement;
    for (const QVariantList& row : features.rows)
        statement.insert(
            Field(features, row, "SERIES").toString(), Field(features, row, "AMCA_PRI").toString());
    int with = 0, without = 0;
    for (const SeriesInfo& s : DemoSeries()) {
        if (!s.beltDrive || !s.curveRated || !statement.contains(s.code))
            continue;
        (statement.value(s.code).isEmpty() ? without : with) += 1;
    }
    EXPECT_GT(with, 0);
    EXPECT_GT(without, 0);
}

TEST(CurveWindowData, WeakestAndStrongestBearingsLieWithinTheCursorsReach)
{
    // The wheel's largest draw at its catalogue speed is on the curve; the cursor reaches far
    // beyond it above the curve. The weaker bearings stop just above the curve's draw, the
    // stronger ones within a few times it.
    const platform::DbfTable compon = ComponentTable(CurveRatedModels());
    QHash<QString, QPair<double, double>> limits;
    for (const QVariantList& row : compon.rows) {
        const QString model = Field(compon, row, "MODEL").toString();
        const double hp = Field(compon, row, "BEARINGHP").toDouble();
        const auto it = limits.constFind(model);
        limits.insert(model,
            it == limits.constEnd() ? qMakePair(hp, hp)
                                    : qMakePair(std::min(it->first, hp), std::max(it->second, hp)));
    }
    int checked = 0;
    for (const DemoModel& m : CurveRatedModels()) {
        if (!m.series->beltDrive || m.heavyShaftDiameter <= m.shaftDiameter)
            continue;
        SCOPED_TRACE(m.model.toStdString());
        ++checked;
        const auto [weakest, strongest] = limits.value(m.model);
        const double peak = PeakBhp(m, m.refRpm);
        EXPECT_GE(weakest, peak);
        EXPECT_LE(weakest, 2.5 * peak); // a quarter over the draw, up to the next standard motor
        EXPECT_GT(strongest, weakest);
        EXPECT_LE(strongest, 4 * peak);
    }
    EXPECT_GT(checked, 100);
}

} // namespace
