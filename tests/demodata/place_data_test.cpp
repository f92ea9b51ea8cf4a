// The rows the cart reads as a bench fan is placed: the insulated models under the names the
// cart forms, the insulated part numbers, the marker options, the X builds of the shuttered
// wall fans, the motor adapter of the large VJN sizes and an option sold in multiples.

#include "platform/sql_database.h"
#include "support/demo_template.h"

#include <QDir>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// The names under which the cart looks the variants up: the insulated cabinet of a 785 size is
// the size's name followed by "INS", of a 785DD-EC size by "-INS", in the insulated series; the
// X build of a shuttered wall fan has the first "RJS" (or else "BGS") ending in "X".
struct Twin {
    QString series;
    QString model;
};
Twin InsulatedTwin(const QString& series, const QString& model)
{
    return series == QLatin1String("785")
        ? Twin { QStringLiteral("785INS"), model + QStringLiteral("INS") }
        : Twin { QStringLiteral("785DDI-EC"), model + QStringLiteral("-INS") };
}
QString XBuild(QString model)
{
    const qsizetype at = model.contains(QLatin1String("RJS")) ? model.indexOf(QLatin1String("RJS"))
                                                              : model.indexOf(QLatin1String("BGS"));
    return model.replace(at + 2, 1, QStringLiteral("X"));
}

class PlaceDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = platform::SqlDatabase::openFile(
            QDir(testing_support::demoFolderTemplate())
                .filePath(QStringLiteral("zephal.dta/Database/zepprice.mdb")));
    }
    QList<QSqlRecord> blowers(const QString& where, const QVariantList& values = {})
    {
        return db->rows(QStringLiteral("select * from [Blowers] where ") + where, values);
    }
    int count(const QString& sql, const QVariantList& values = {}) { return db->scalar(sql, values).toInt(); }

    std::unique_ptr<platform::SqlDatabase> db;
};

TEST_F(PlaceDataTest, InsulatedTwinsFoundUnderTheNamesTheCartForms)
{
    for (const char* series : { "785", "785DD-EC" }) {
        SCOPED_TRACE(series);
        const QList<QSqlRecord> plain
            = blowers(QStringLiteral("[Series]=?"), { QString::fromLatin1(series) });
        ASSERT_GE(plain.size(), 2);
        for (const QSqlRecord& model : plain) {
            const QString name = model.value(QStringLiteral("Model")).toString();
            const Twin twin = InsulatedTwin(QString::fromLatin1(series), name);
            const QList<QSqlRecord> found = blowers(QStringLiteral("[Model]=?"), { twin.model });
            ASSERT_EQ(found.size(), 1) << name.toStdString();
            const QSqlRecord& insulated = found.first();
            EXPECT_EQ(insulated.value(QStringLiteral("Series")).toString(), twin.series);
            // The adder's code and the cabinet's part number name the same build, dearer than the plain one.
            EXPECT_EQ(insulated.value(QStringLiteral("Part Number")).toString(),
                model.value(QStringLiteral("Insulated Part Number")).toString());
            EXPECT_GT(insulated.value(QStringLiteral("US Price")).toDouble(),
                model.value(QStringLiteral("US Price")).toDouble());
            EXPECT_GT(insulated.value(QStringLiteral("Canada Price")).toDouble(), 0);
        }
        // Both markers are offered for the series (the cabinet also model by model).
        for (const char* code : { "IN-CAB", "INS-ADDER" })
            EXPECT_GT(
                count(QStringLiteral("select count(*) from [Option Index] x join [Options] o on "
                                     "o.[Part Number]=x.[Part Number] where x.[Reference]=? and "
                                     "(x.[Series]=? or x.[Model] in (select [Model] from [Blowers] where "
                                     "[Series]=?))"),
                    { QString::fromLatin1(code), QString::fromLatin1(series), QString::fromLatin1(series) }),
                0)
                << code;
    }
}

TEST_F(PlaceDataTest, ShutteredWallFansHaveTheirXBuildsAndTheDamper)
{
    const QList<QSqlRecord> shuttered
        = blowers(QStringLiteral("[Model] like '%RJS%' or [Model] like '%BGS%' order by [Model]"));
    ASSERT_GE(shuttered.size(), 2);
    QStringList series;
    for (const QSqlRecord& model : shuttered) {
        const QString name = model.value(QStringLiteral("Model")).toString();
        const QList<QSqlRecord> x = blowers(QStringLiteral("[Model]=?"), { XBuild(name) });
        ASSERT_EQ(x.size(), 1) << name.toStdString();
        EXPECT_GT(x.first().value(QStringLiteral("US Price")).toDouble(),
            model.value(QStringLiteral("US Price")).toDouble());
        series << model.value(QStringLiteral("Series")).toString();
    }
    EXPECT_GT(count(QStringLiteral("select count(*) from [Option Index] where [Reference]=? and [Series]=?"),
                  { QStringLiteral("MDX"), series.first() }),
        0);
}

TEST_F(PlaceDataTest, LargeVjnSizesAndTheMotorAdapter)
{
    for (const char* series : { "VJNDB", "VJNUB" }) {
        SCOPED_TRACE(series);
        for (const char* size : { "%300%", "%360%" })
            EXPECT_EQ(blowers(QStringLiteral("[Series]=? and [Model] like ?"),
                          { QString::fromLatin1(series), QString::fromLatin1(size) })
                          .size(),
                1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from [Option Index] x join [Options] o on "
                                       "o.[Part Number]=x.[Part Number] where x.[Series]=? and "
                                       "o.[Description] like '%Motor Adapter%'"),
                      { QString::fromLatin1(series) }),
            1);
    }
}

TEST_F(PlaceDataTest, AnOptionSoldInMultiplesBesideOneSoldSingly)
{
    // The cart finds an option by the reference its bench line carries.
    const QList<QSqlRecord> offered = db->rows(
        QStringLiteral("select o.[Multiple Quantity] from [Option Index] x join [Options] o on o.[Part "
                       "Number]=x.[Reference] "
                       "where x.[Series]='785DD-EC' and x.[Exclusive]='SPD' order by o.[Multiple Quantity]"));
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].value(0).toInt(), 1);
    EXPECT_EQ(offered[1].value(0).toInt(), 2);
}

} // namespace
