// The drive parts of the demo price list against the drive catalogue of the demo data folder:
// every number a drive text of the drive window carries, worked out here from the files as the
// window reads them (the pulley cross-reference with the Maska numbers chosen and the bushing
// numbers after their backslash, the belt codes before it), has one priced [Parts] row.

#include "demodata/price_drive_parts.h"
#include "platform/dbf_file.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "support/demo_template.h"

#include <QDir>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString Unquoted(QString field)
{
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
        field = field.mid(1, field.size() - 2);
    return field;
}

class DrivePartsDataTest : public ::testing::Test {
protected:
    static QString data(const QString& relative)
    {
        return QDir(testing_support::demoFolderTemplate()).filePath(QStringLiteral("zephal.dta/") + relative);
    }
    void SetUp() override
    {
        db = platform::SqlDatabase::openFile(data(QStringLiteral("Database/zepprice.mdb")));
        for (const QSqlRecord& r : db->rows(QStringLiteral("select [Part Number], [US Price] from [Parts]")))
            if (r.value(1).toDouble() > 0)
                priced.insert(r.value(0).toString());
    }

    // The numbers of the list that have no priced row.
    QStringList missing(const QStringList& numbers) const
    {
        QStringList list;
        for (const QString& n : numbers)
            if (!priced.contains(n))
                list << n;
        return list;
    }

    std::unique_ptr<platform::SqlDatabase> db;
    QSet<QString> priced;
};

TEST_F(DrivePartsDataTest, EverySheaveAsTheDriveWindowNamesIt)
{
    // The window shows the Maska number, " \ " and the shown part; a sheave Maska does not make
    // keeps the catalogue text, which ends in the catalogue part.
    const platform::DbfTable pulleys = platform::readDbf(data(QStringLiteral("Database/PulleyX.DBF")));
    const int tarno = pulleys.fieldIndex(QStringLiteral("TARNO"));
    const int shown = pulleys.fieldIndex(QStringLiteral("SHOWPART"));
    const int maska = pulleys.fieldIndex(QStringLiteral("MASKA"));
    ASSERT_GE(std::min({ tarno, shown, maska }), 0);
    QStringList numbers;
    for (const QVariantList& row : pulleys.rows)
        numbers << (row[maska].toString().trimmed().isEmpty() ? row[tarno] : row[shown]).toString().trimmed();
    ASSERT_GT(numbers.size(), 200);
    EXPECT_EQ(missing(numbers), QStringList());
}

TEST_F(DrivePartsDataTest, EveryBushingButFinishedBores)
{
    QStringList bushings;
    QStringList finished;
    for (const QString& line : platform::readTextLines(data(QStringLiteral("BUSHING.DTA")))) {
        const QString number = Unquoted(line.section(QLatin1Char(','), 0, 0));
        (line.contains(QLatin1String("Finished bore")) ? finished : bushings) << number;
    }
    // The metric series' replacements.
    for (const QString& line : platform::readTextLines(data(QStringLiteral("bushingx.dta"))))
        bushings << Unquoted(line.section(QLatin1Char(','), 1, 1));
    ASSERT_GT(bushings.size(), 30);
    EXPECT_EQ(missing(bushings), QStringList());
    // A finished bore needs no bushing: nothing to price.
    ASSERT_FALSE(finished.isEmpty());
    EXPECT_EQ(missing(finished), finished);
}

// A belt is priced by its code, the text before the backslash of the drive's belt text; the
// matched pair of a two-groove sheave is two belts of that code.
TEST_F(DrivePartsDataTest, EveryBeltCode)
{
    const QStringList lines = platform::readTextLines(data(QStringLiteral("beltref.dta")));
    QStringList codes;
    for (int i = 2; i < lines.size(); ++i)
        codes << Unquoted(lines[i].section(QLatin1Char(','), 0, 0));
    ASSERT_GT(codes.size(), 200);
    EXPECT_EQ(missing(codes), QStringList());
}

TEST_F(DrivePartsDataTest, PartNumbersAreUniqueAndPlatformsAndDrivesServeTheBench)
{
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from (select [Part Number] from [Parts] "
                                        "group by [Part Number] having count(*) > 1)"))
                  .toInt(),
        0);
    // Platforms by model and by series, some shipped loose.
    EXPECT_GT(db->scalar(QStringLiteral("select count(*) from [Platforms] where [Model]<>''")).toInt(), 0);
    EXPECT_GT(db->scalar(QStringLiteral("select count(*) from [Platforms] where [Model]=''")).toInt(), 0);
    EXPECT_GT(
        db->scalar(QStringLiteral("select count(*) from [Platforms] where [Not Assembled]")).toInt(), 0);
    // A 1/2 HP multi-voltage motorised fan finds a drive of its size for either output volts.
    for (int volts : { 230, 460 })
        EXPECT_EQ(
            db->scalar(QStringLiteral("select min([HP]) from [VFDs] where [Voltage Out]=? and [Phase Out]=3 "
                                      "and [HP]>=0.5"),
                  { volts })
                .toDouble(),
            0.5);
}

} // namespace
