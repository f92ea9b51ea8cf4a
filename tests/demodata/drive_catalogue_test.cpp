// The demo folder's belt-drive catalogue as the drive window reads it: sheave records in their
// layout with the bores the search knows, a name for every bushing the sheaves and the metric
// replacements use, the cross-reference rows of every catalogue pulley, the motor-position
// photos, the starting-torque rows of the utility blowers under their five-character key and
// the one active customer card.

#include "demodata/catalogue_tables.h"
#include "demodata/demo_catalogue.h"
#include "demodata/drive_catalogue.h"

#include "platform/dbf_file.h"
#include "platform/vb_numbers.h"

#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QSet<QString> kMotorBores { "1/2", "5/8", "7/8", "1-1/8", "1-3/8", "1-5/8", "1-7/8", "2-1/8" };
const QSet<QString> kBlowerBores { "1/2", "3/4", "1", "1-3/16", "1-7/16", "1-1/2", "1-11/16", "1-15/16",
    "2-3/16", "2-1/4", "2-7/16", "2-11/16" };

QString Join(const QStringList& lines)
{
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

struct Sheave {
    QString name;
    int grooves = 0;
    QStringList bores;
    QStringList bushings;
    QStringList parts;
};

QList<Sheave> MotorSheaves()
{
    vb::InputReader in(Join(demodata::MotorSheaveLines()));
    in.readText();
    in.readText();
    QList<Sheave> sheaves;
    while (!in.atEnd()) {
        Sheave s;
        s.name = in.readText();
        s.grooves = static_cast<int>(in.readNumber());
        for (int i = 0; i < 10; ++i)
            in.readNumber();
        const int n = static_cast<int>(in.readNumber());
        for (int i = 0; i < n; ++i) {
            s.bores << in.readText();
            s.parts << in.readText();
        }
        sheaves << s;
    }
    return sheaves;
}

// Each bushing line is one text line, and the count is the last field of the record's line.
QList<Sheave> BlowerSheaves()
{
    const QStringList lines = demodata::BlowerSheaveLines();
    QList<Sheave> sheaves;
    for (int i = 1; i < lines.size();) {
        vb::InputReader record(lines[i++]);
        Sheave s;
        s.name = record.readText();
        s.grooves = static_cast<int>(record.readNumber());
        for (int k = 0; k < 4; ++k) // 4L and B pitch diameters, maximum HP, unused
            record.readNumber();
        const int n = static_cast<int>(record.readNumber());
        EXPECT_TRUE(record.atEnd()) << lines[i - 1].toStdString();
        for (int k = 0; k < n; ++k) {
            vb::InputReader line(lines[i++]);
            s.bores << line.readText();
            s.bushings << line.readText();
            s.parts << line.readText();
            EXPECT_TRUE(line.atEnd()) << lines[i - 1].toStdString();
        }
        sheaves << s;
    }
    return sheaves;
}

} // namespace

TEST(DemoDriveCatalogue, SheavesUseTheKnownBoresAndNames)
{
    const QList<Sheave> motors = MotorSheaves();
    const QList<Sheave> blowers = BlowerSheaves();
    EXPECT_GE(motors.size(), 25);
    EXPECT_GE(blowers.size(), 90);
    QSet<int> motorGrooves;
    for (const Sheave& s : motors) {
        motorGrooves.insert(s.grooves);
        for (const QString& bore : s.bores)
            EXPECT_TRUE(kMotorBores.contains(bore)) << s.name.toStdString() << " " << bore.toStdString();
    }
    EXPECT_EQ(motorGrooves, (QSet<int> { 1, 2, 3 }));
    int light = 0, twoGroove = 0;
    for (const Sheave& s : blowers) {
        SCOPED_TRACE(s.name.toStdString());
        EXPECT_FALSE(s.bores.isEmpty());
        for (const QString& bore : s.bores)
            EXPECT_TRUE(kBlowerBores.contains(bore)) << bore.toStdString();
        light += s.name.startsWith(QLatin1String("MFAL")) ? 1 : 0;
        if (s.grooves == 2) {
            EXPECT_TRUE(s.name.startsWith(QLatin1String("2B")));
            ++twoGroove;
        }
    }
    EXPECT_GT(light, 10);
    EXPECT_GT(twoGroove, 10);
    // Each light-duty motor sheave has light-duty blower sheaves to pair with.
    EXPECT_TRUE(
        std::any_of(motors.begin(), motors.end(), [](const Sheave& s) { return s.name.startsWith("MVL"); }));
}

TEST(DemoDriveCatalogue, EveryBushingHasANameAndEveryPulleyACrossReference)
{
    QHash<double, QString> names;
    vb::InputReader in(Join(demodata::BushingNameLines()));
    while (!in.atEnd()) {
        const double number = in.readNumber();
        names.insert(number, in.readText());
    }
    QSet<QString> parts;
    for (const Sheave& s : BlowerSheaves()) {
        for (const QString& bushing : s.bushings)
            EXPECT_TRUE(names.contains(vb::Val(bushing))) << bushing.toStdString();
        for (const QString& part : s.parts)
            parts.insert(part);
    }
    for (const Sheave& s : MotorSheaves())
        for (const QString& part : s.parts)
            parts.insert(part);
    vb::InputReader metric(Join(demodata::MetricBushingLines()));
    int metricCount = 0;
    while (!metric.atEnd()) {
        metric.readText();
        const QString replacement = metric.readText();
        EXPECT_TRUE(names.value(vb::Val(replacement)).endsWith(QLatin1String(" mm")))
            << replacement.toStdString();
        ++metricCount;
    }
    EXPECT_GE(metricCount, 15);

    QTemporaryDir dir;
    demodata::WritePulleyXTable(dir.path());
    const platform::DbfTable table
        = platform::readDbf(QDir(dir.path()).filePath(QStringLiteral("PulleyX.DBF")));
    const int tarno = table.fieldIndex(QStringLiteral("Tarno"));
    const int woods = table.fieldIndex(QStringLiteral("Woods"));
    const int maska = table.fieldIndex(QStringLiteral("Maska"));
    for (const char* field : { "ShowPart", "OD", "PD_4L", "PD_B", "Browning" })
        EXPECT_GE(table.fieldIndex(QString::fromLatin1(field)), 0) << field;
    QSet<QString> keys;
    int emptyWoods = 0, emptyMaska = 0;
    for (const QVariantList& row : table.rows) {
        keys.insert(row[tarno].toString().trimmed());
        emptyWoods += row[woods].toString().trimmed().isEmpty() ? 1 : 0;
        emptyMaska += row[maska].toString().trimmed().isEmpty() ? 1 : 0;
    }
    for (const QString& part : parts)
        EXPECT_TRUE(keys.contains(part)) << part.toStdString();
    EXPECT_GT(emptyWoods, 0);
    EXPECT_GT(emptyMaska, 0);
    EXPECT_LT(emptyMaska, table.rows.size() / 2);
}

TEST(DemoDriveCatalogue, BeltReferencesCoverTheThreeSections)
{
    const QStringList lines = demodata::BeltReferenceLines();
    for (const char* code : { "\"4L380\"", "\"B45\"", "\"B128\"", "\"5VX630\"" })
        EXPECT_TRUE(std::any_of(lines.begin() + 2, lines.end(), [&](const QString& l) {
            return l.startsWith(code);
        })) << code;
    // Short B belts are not stocked: the search turns them into 4L belts.
    EXPECT_FALSE(
        std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("\"B20\""); }));
}

TEST(DemoDriveCatalogue, MotorPositionPhotosAreWhereViewPositionsLooks)
{
    QTemporaryDir dir;
    demodata::WriteMotorPositionPictures(dir.path());
    // The picture look-up tries the model's own photo first, then the series photo
    // photo/<series>Q.JPG: the model name MOTORPOS must find nothing, or both series would show it.
    for (const char* series : { "EDRV", "365GKDI" })
        EXPECT_FALSE(
            QImage(QDir(dir.path()).filePath(QStringLiteral("photo/%1Q.JPG").arg(QLatin1String(series))))
                .isNull())
            << series;
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("photo/MOTORPOSQ.BMP"))));
}

TEST(DemoDriveCatalogue, UtilityBlowerTorqueRowsAndOneActiveCard)
{
    QTemporaryDir dir;
    demodata::WriteCatalogueTables(dir.path(), false);
    const platform::DbfTable torque
        = platform::readDbf(QDir(dir.path()).filePath(QStringLiteral("Torque.Dbf")));
    const int model = torque.fieldIndex(QStringLiteral("MODEL"));
    QSet<QString> keys;
    for (const QVariantList& row : torque.rows)
        keys.insert(row[model].toString().trimmed());
    // The drive window seeks a GK-family model (not GKDI) by its first five characters.
    int gk = 0;
    for (const QString& key : keys) {
        if (key.startsWith(QLatin1String("GK")) && !key.startsWith(QLatin1String("GKDI"))) {
            EXPECT_TRUE(keys.contains(key.left(5))) << key.toStdString();
            ++gk;
        }
    }
    EXPECT_GT(gk, 0);

    const platform::DbfTable contract
        = platform::readDbf(QDir(dir.path()).filePath(QStringLiteral("contract.dbf")));
    const int active = contract.fieldIndex(QStringLiteral("ACTIVE"));
    int activeCards = 0;
    for (const QVariantList& row : contract.rows)
        activeCards += row[active].toInt() == 1 ? 1 : 0;
    EXPECT_EQ(activeCards, 1);
}
