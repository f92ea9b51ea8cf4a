// The demo folder's shaft and bearing table and photos give the shaft window every case it
// knows: the preselected 585, a twin with both arrangements, a twin with three-bearing rows only,
// the wheel, housing and cut-off assemblies, the plenum photo, and one wheel size that the
// centre-distance table does not know, which the window does not offer.

#include "demodata/shaft_bearings.h"
#include "drives/shaft_bearing_table.h"
#include "drives/shaft_calc.h"
#include "platform/catalogue_db.h"
#include "platform/gui/picture_loader.h"
#include "support/test_support.h"

#include <QDir>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <set>

using namespace platform;

TEST(DemoShaftTable, CoversEveryCaseOfTheWindow)
{
    testing_support::TempFolder folder;
    const QString database = folder.file(QStringLiteral("Database"));
    const QString data = folder.file(QStringLiteral("zephal.dta"));
    QDir().mkpath(database);
    QDir().mkpath(data);
    demodata::WriteShaftBearingData(database, data);
    const std::unique_ptr<CatalogueDb> db = CatalogueDb::openFolder(database);

    const QStringList series = ShaftTableSeries(*db);
    for (const char* code : { "585", "585-2", "785-2", "DMB", "XQJ" })
        EXPECT_TRUE(series.contains(QLatin1String(code))) << code;

    const WheelSizeList both = ShaftTableWheelSizes(*db, QStringLiteral("585-2"));
    EXPECT_TRUE(both.hasTwoBearing && both.hasThreeBearing);
    const WheelSizeList three = ShaftTableWheelSizes(*db, QStringLiteral("785-2"));
    EXPECT_TRUE(three.hasThreeBearing && !three.hasTwoBearing);

    // Every wheel offered for every series can be rated: it has a centre distance and a row of
    // each arrangement the series offers, with a weight and at least one of the ten sizes.
    for (const QString& code : series) {
        const WheelSizeList list = ShaftTableWheelSizes(*db, code);
        EXPECT_FALSE(list.sizes.isEmpty()) << code.toStdString();
        QList<Arrangement> arrangements;
        if (!IsTwinShaftSeries(code))
            arrangements << Arrangement::Single;
        if (list.hasTwoBearing)
            arrangements << Arrangement::TwoBearingTwin;
        if (list.hasThreeBearing)
            arrangements << Arrangement::ThreeBearingTwin;
        for (const QString& size : list.sizes) {
            SCOPED_TRACE((code + QLatin1Char(' ') + size).toStdString());
            EXPECT_GT(WheelDiameter(size), 0.f);
            for (Arrangement arrangement : arrangements) {
                const std::optional<WheelRow> row = ShaftTableWheel(*db, code, size, arrangement);
                ASSERT_TRUE(row.has_value());
                EXPECT_GT(row->weight.toDouble(), 0);
                int offered = 0;
                for (bool o : row->offered)
                    offered += o ? 1 : 0;
                EXPECT_GE(offered, 1); // every diameter of the table is one of the ten sizes
            }
        }
    }

    // The 585's 14-14 is in the table, but has no centre distance: the window leaves it out.
    std::set<QString> unknown;
    for (const QSqlRecord& row :
        db->rows(QStringLiteral("Select [Size] from [sftbrgdt] where [Series]='585'")))
        if (WheelDiameter(row.value(0).toString().trimmed()) == 0)
            unknown.insert(row.value(0).toString().trimmed());
    EXPECT_EQ(unknown, std::set<QString>({ QStringLiteral("14-14") }));
    EXPECT_FALSE(ShaftTableWheelSizes(*db, QStringLiteral("585")).sizes.contains(QStringLiteral("14-14")));

    for (const char* photo : { "singleP.bmp", "2brtwinP.bmp", "3brtwinP.bmp", "XQJ-SBP.bmp" }) {
        QString error;
        EXPECT_FALSE(LoadPicture(QDir(data).filePath(QStringLiteral("photo/") + QLatin1String(photo)), &error)
                         .isNull())
            << photo << " " << error.toStdString();
    }
}
