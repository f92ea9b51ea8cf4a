// The products sold without a selection reach the cart priced: the series and model the products
// window hands over for each family find one [Blowers] row and the series its [Series] row.

#include "platform/sql_database.h"
#include "support/demo_template.h"

#include <QDir>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

TEST(NoSelectionPricingTest, EveryHandedOverProductFindsOnePricedRowAndItsSeries)
{
    auto db
        = platform::SqlDatabase::openFile(QDir(testing_support::demoFolderTemplate())
                                              .filePath(QStringLiteral("zephal.dta/Database/zepprice.mdb")));
    // The series the window hands over for each product table; empty: the row's own.
    const struct {
        const char* table;
        const char* series;
    } families[] { { "BSZ Fans", "BSZ" }, { "BLQ Fans", "BLQ" }, { "HVLS Fans", "3J" },
        { "HVLS Fans", "3JEC" }, { "HVLS Fans", "3JMPEC" }, { "HVLS Fans", "5J" }, { "HVLS Fans", "5JEC" },
        { "HVLS Fans", "6J" }, { "HVLS Fans", "6JEC" }, { "HVLS Fans", "8JEC" }, { "Korvim Fans", "ZG" },
        { "Bucket Fans", "GZ" }, { "Bathroom Fans", "GQF" }, { "Industrial Ceiling Fans", "BQ" },
        { "Inline Fans", "" } };
    for (const auto& family : families) {
        const QString fixed = QLatin1String(family.series);
        SCOPED_TRACE(std::string(family.table) + " " + family.series);
        // An HVLS family's grid lists the rows of its own series only.
        QString sql
            = QStringLiteral("select distinct [Series], [Model] from [%1]").arg(QLatin1String(family.table));
        QVariantList params;
        if (QLatin1String(family.table) == QLatin1String("HVLS Fans")) {
            sql += QStringLiteral(" where [Series]=?");
            params << fixed;
        }
        const QList<QSqlRecord> products = db->rows(sql, params);
        ASSERT_FALSE(products.isEmpty());
        for (const QSqlRecord& product : products) {
            const QString model = product.value(QStringLiteral("Model")).toString();
            const QString series
                = fixed.isEmpty() ? product.value(QStringLiteral("Series")).toString() : fixed;
            SCOPED_TRACE(model.toStdString());
            // The cart looks the model up by name alone: a second row would price another product.
            const QList<QSqlRecord> blowers
                = db->rows(QStringLiteral("select * from [Blowers] where [Model]=?"), { model });
            ASSERT_EQ(blowers.size(), 1);
            const QSqlRecord& row = blowers.first();
            EXPECT_EQ(row.value(QStringLiteral("Series")).toString(), series);
            EXPECT_FALSE(row.value(QStringLiteral("Part Number")).toString().isEmpty());
            EXPECT_NE(row.value(QStringLiteral("US")).toInt(), 0); // listed in the cart's series list
            EXPECT_GT(row.value(QStringLiteral("US Price")).toDouble(), 0);
            EXPECT_GT(row.value(QStringLiteral("Canada Price")).toDouble(),
                row.value(QStringLiteral("US Price")).toDouble());
            EXPECT_EQ(row.value(QStringLiteral("Drives")).toInt(), 0);
            EXPECT_GT(row.value(QStringLiteral("Ship Weight")).toDouble(),
                row.value(QStringLiteral("Net Weight")).toDouble());
            EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from [Series] where [Series]=?"), { series })
                          .toInt(),
                1);
        }
    }
}

} // namespace
