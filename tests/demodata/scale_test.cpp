// The larger maker's demo data the benchmarks measure: catalogues with more models per series and
// more series, made and kept per scale, and generated projects of a given number of lines.

#include "demodata/demo_catalogue.h"
#include "demodata/demo_folder.h"
#include "demodata/order_projects.h"
#include "demodata/price_database.h"
#include "demodata/price_projects.h"
#include "platform/sql_database.h"
#include "shell/price_schema.h"
#include "stored_totals.h"
#include "support/test_support.h"

#include <QSet>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using demodata::CatalogueScale;
using demodata::ScopedCatalogueScale;

struct CatalogueCounts {
    int beltCurveModels = 0; // of belt-driven curve-rated series
    int otherCurveModels = 0; // of direct-drive curve-rated series
    int directDriveRows = 0; // DDModels.dbf
    int series = 0;
};

CatalogueCounts countsOfCurrentCatalogue()
{
    CatalogueCounts counts;
    for (const demodata::DemoModel& m : demodata::CurveRatedModels())
        ++(m.series->beltDrive ? counts.beltCurveModels : counts.otherCurveModels);
    counts.directDriveRows = int(demodata::DirectDriveModels().size());
    counts.series = int(demodata::DemoSeries().size());
    return counts;
}

TEST(CatalogueScale, LargerCataloguesHaveMoreModelsPerSeriesAndMoreSeries)
{
    ASSERT_EQ(demodata::CurrentCatalogueScale(), CatalogueScale());
    const CatalogueCounts demo = countsOfCurrentCatalogue();
    ASSERT_EQ(demo.beltCurveModels + demo.otherCurveModels, 739);
    int copiedSeries = 0;
    for (const demodata::SeriesInfo& s : demodata::DemoSeries())
        copiedSeries += s.curveRated && s.beltDrive ? 1 : 0;
    const demodata::DemoModel* first = &demodata::DemoModels().first();
    const qsizetype demoModels = demodata::DemoModels().size();

    for (const CatalogueScale scale :
        { CatalogueScale { 3, 1 }, CatalogueScale { 1, 3 }, CatalogueScale { 2, 4 } }) {
        SCOPED_TRACE(
            testing::Message() << scale.modelFactor << " models, " << scale.seriesFactor << " series");
        const ScopedCatalogueScale scoped(scale);
        EXPECT_EQ(demodata::CurrentCatalogueScale(), scale);
        const CatalogueCounts counts = countsOfCurrentCatalogue();
        EXPECT_EQ(counts.beltCurveModels, demo.beltCurveModels * scale.seriesFactor * scale.modelFactor);
        EXPECT_EQ(counts.otherCurveModels, demo.otherCurveModels * scale.modelFactor);
        EXPECT_EQ(counts.directDriveRows, demo.directDriveRows);
        EXPECT_EQ(counts.series, demo.series + (scale.seriesFactor - 1) * copiedSeries);

        // One name per model, within the tables' field, each found by its name.
        QSet<QString> names;
        for (const demodata::DemoModel& m : demodata::DemoModels()) {
            EXPECT_LE(m.model.size(), demodata::kLongestModelName) << m.model.toStdString();
            names.insert(m.model);
            ASSERT_EQ(demodata::FindModel(m.model), &m) << m.model.toStdString();
        }
        EXPECT_EQ(names.size(), demodata::DemoModels().size());

        // A copy is its series under "X<k>": the same sizes, its models named alike.
        if (scale.seriesFactor > 1) {
            const demodata::SeriesInfo* gk = demodata::FindSeries(QStringLiteral("GK"));
            const QString code = QStringLiteral("X%1GK").arg(scale.seriesFactor);
            const demodata::SeriesInfo* copy = demodata::FindSeries(code);
            ASSERT_TRUE(gk && copy);
            EXPECT_EQ(copy->sizes.size(), gk->sizes.size());
            EXPECT_TRUE(demodata::FindModel(QStringLiteral("X%1GK-24H").arg(scale.seriesFactor)));
        }
        // The second model of a size takes a letter, the size's digits stay as they are.
        EXPECT_EQ(demodata::FindModel(QStringLiteral("GK-24J")) != nullptr, scale.modelFactor > 1);
        EXPECT_EQ(demodata::FindModel(QStringLiteral("GK-24HJRM")) != nullptr, scale.modelFactor > 1);
    }
    // The demo's catalogue comes back, the very rows it was.
    EXPECT_EQ(demodata::CurrentCatalogueScale(), CatalogueScale());
    EXPECT_EQ(&demodata::DemoModels().first(), first);
    EXPECT_EQ(demodata::DemoModels().size(), demoModels);

    EXPECT_THROW(ScopedCatalogueScale({ 0, 1 }), std::invalid_argument);
    EXPECT_THROW(ScopedCatalogueScale({ 1, 10 }), std::invalid_argument);
    EXPECT_EQ(demodata::CurrentCatalogueScale(), CatalogueScale());
}

// Every model factor the generator offers (1 to 9) makes the whole price database, the demo
// projects with it: each fan of the printed order carries a motor within its blower's range.
TEST(CatalogueScale, EveryModelFactorMakesThePriceDatabaseWithItsProjects)
{
    for (int factor = 1; factor <= 9; ++factor) {
        SCOPED_TRACE(testing::Message() << "model factor " << factor);
        demodata::DemoOptions options;
        options.catalogue = { factor, 1 };
        auto db = platform::SqlDatabase::openMemory();
        CreatePriceDatabaseSchema(*db);
        ASSERT_NO_THROW(demodata::FillPriceDatabase(*db, options));
        const QList<QSqlRecord> fans = db->rows(
            QStringLiteral("select f.[Model], m.[HP], f.[Minimum HP], f.[Maximum HP] from [Order Details] d "
                           "join [Orders] o on o.[Order ID]=d.[Order ID] join [Blowers] f on "
                           "f.[Part Number]=d.[Code] join [Order Details] l on l.[Order ID]=d.[Order ID] and "
                           "l.[Group ID]=d.[Group ID] and l.[Type]='MOTORS' join [Motors] m on "
                           "m.[Part Number]=l.[Code] where o.[Reference]=? and d.[Type]='BLOWERS'"),
            { QString::fromLatin1(demodata::kOrderFormsProject) });
        ASSERT_EQ(fans.size(), 4);
        for (const QSqlRecord& fan : fans) {
            SCOPED_TRACE(fan.value(0).toString().toStdString());
            EXPECT_GE(fan.value(1).toDouble(), fan.value(2).toDouble());
            EXPECT_LE(fan.value(1).toDouble(), fan.value(3).toDouble());
        }
    }
}

TEST(GeneratedProjects, HoldExactlyTheirLinesAsTheClinicsFanGroupsOverAndOver)
{
    testing_support::TempFolder folder;
    demodata::DemoOptions options;
    options.catalogue = { 1, 2 };
    options.projectLines = { 1, 48, 130 };
    const QString path = folder.file(QStringLiteral("zepprice.mdb"));
    demodata::WritePriceDatabase(path, options);
    auto db = platform::SqlDatabase::openFile(path);

    // The price catalogue is the larger one's: a [Blowers] row for each of its models more.
    int curveModels = 0;
    {
        const ScopedCatalogueScale scale(options.catalogue);
        curveModels = int(demodata::CurveRatedModels().size());
        EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from [Blowers] where [Model]=?"),
                        { QStringLiteral("X2GK-24H") })
                      .toInt(),
            1);
    }
    EXPECT_GT(curveModels, 739);

    const QVariant clinic = db->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
        { QString::fromLatin1(demodata::kProjectClinic) });
    const QString lines
        = QStringLiteral("select [Group ID], [Code], [Type] from [Order Details] where [Order ID]=? "
                         "order by [Group ID], [Order Detail ID]");
    // The clinic's lines by fan group, in order.
    QList<QStringList> clinicGroups;
    QVariant lastGroup;
    for (const QSqlRecord& line : db->rows(lines, { clinic })) {
        if (clinicGroups.isEmpty() || line.value(0) != lastGroup)
            clinicGroups.append(QStringList());
        lastGroup = line.value(0);
        clinicGroups.last() << line.value(1).toString() + "/" + line.value(2).toString();
    }
    ASSERT_GE(clinicGroups.size(), 2);
    const int clinicItems
        = db->scalar(QStringLiteral("select count(*) from [Orders - Non Tarno Items] where [Order ID]=?"),
                { clinic })
              .toInt();

    for (int count : options.projectLines) {
        SCOPED_TRACE(count);
        const QVariant id = db->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
            { demodata::GeneratedProjectName(count) });
        ASSERT_TRUE(id.isValid());
        QList<QStringList> groups;
        for (const QSqlRecord& line : db->rows(lines, { id })) {
            const int group = line.value(0).toInt();
            ASSERT_TRUE(group == groups.size() || group == groups.size() + 1) << group;
            if (group > groups.size())
                groups.append(QStringList());
            groups.last() << line.value(1).toString() + "/" + line.value(2).toString();
        }
        int total = 0;
        for (int g = 0; g < groups.size(); ++g) {
            const QStringList& model = clinicGroups[g % clinicGroups.size()];
            total += int(groups[g].size());
            // Every group whole, but the last, which may be cut.
            if (g + 1 < groups.size())
                EXPECT_EQ(groups[g], model) << "group " << g + 1;
            else
                EXPECT_EQ(groups[g], model.first(groups[g].size())) << "last group";
        }
        EXPECT_EQ(total, count);
        EXPECT_EQ(
            db->scalar(QStringLiteral("select count(*) from [Orders - Non Tarno Items] where [Order ID]=?"),
                  { id })
                .toInt(),
            clinicItems);
        // Its stored totals are its own lines', not the clinic's that its row was copied from.
        const QList<QSqlRecord> project
            = db->rows(QStringLiteral("select * from [Orders] where [Order ID]=?"), { id });
        ASSERT_EQ(project.size(), 1);
        demodata_testing::ExpectStoredTotalsOfItsRows(*db, project.first());
    }
    EXPECT_THROW(demodata::AddGeneratedProject(*db, 0), std::invalid_argument);
}

} // namespace
