// The catalogue files of the demo folder as the fan program's readers take them: every file in
// its record layout, every curve model with the rows the rating, the sound program, the
// dimension look-up and the drive screen ask for, every direct-drive model with its speed taps,
// and figures within the published ranges (efficiency, sound, speed and power limits).

#include "demodata/centre_lines.h"
#include "demodata/dd_models.h"
#include "demodata/demo_catalogue.h"
#include "demodata/demo_folder.h"
#include "demodata/fan_curves.h"
#include "demodata/model_pictures.h"
#include "demodata/price_bench_models.h"
#include "demodata/sizes_file.h"
#include "demodata/sound_file.h"

#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "support/demo_template.h"

#include <QDir>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using demodata::FanType;

struct CurveRecord {
    QString series;
    QString model;
    double refRpm = 0;
    QList<std::array<double, 3>> points;
    QStringList texts; // texts 1 to 11
    int fields = 0; // fields of the record's line
};

// Fields of a line split at commas outside double quotes.
int FieldCount(const QString& line)
{
    int count = 1;
    bool quoted = false;
    for (QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            ++count;
    }
    return count;
}

// MODELS.DTA read field by field as the record reader does, each record checked against its
// own line.
QList<CurveRecord> ReadCurveFile(const QString& path)
{
    const QString text = platform::readTextFile(path);
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    vb::InputReader in(text);
    in.readLine();
    QList<CurveRecord> records;
    while (!in.atEnd()) {
        CurveRecord r;
        r.series = in.readText();
        r.model = in.readText();
        r.refRpm = in.readNumber();
        const int n = vb::CInt(in.readNumber());
        for (int j = 0; j < n; ++j)
            r.points.append({ in.readNumber(), in.readNumber(), in.readNumber() });
        for (int t = 0; t < 11; ++t)
            r.texts << in.readText();
        in.readText(); // part number
        in.readNumber();
        in.readNumber();
        in.readText();
        in.readText();
        r.fields = FieldCount(lines.value(records.size() + 1));
        records.append(r);
    }
    return records;
}

struct SoundRecord {
    QString model;
    int figure = 0;
    QString type;
    int blades = 0;
    QList<QList<double>> tests; // 12 values each
    bool complete = false; // every field read and nothing left
};

// The record of a key as the sound program finds it: the first occurrence of the key in the
// file's text, up to the next carriage return.
SoundRecord FindSoundRecord(const QString& fileText, const QString& series, const QString& model)
{
    SoundRecord r;
    const int at = fileText.indexOf(QStringLiteral("SERIES") + series + QLatin1Char(',') + model);
    const int end = at < 0 ? -1 : fileText.indexOf(QLatin1Char('\r'), at);
    if (end < 0)
        return r;
    vb::InputReader in(fileText.mid(at, end - at));
    in.readText();
    r.model = in.readText();
    r.figure = vb::CInt(in.readNumber());
    r.type = in.readText();
    r.blades = vb::CInt(in.readNumber());
    const int n = vb::CInt(vb::Val(in.readText()));
    for (int i = 0; i < n && !in.atEnd(); ++i) {
        QList<double> test;
        for (int v = 0; v < 12; ++v)
            test << in.readNumber();
        r.tests << test;
    }
    for (int v = 0; v < 10 && !in.atEnd(); ++v)
        in.readNumber();
    r.complete = r.tests.size() == n && in.atEnd();
    return r;
}

// Static efficiency ranges of the wheel families, with the housings and cabinets the catalogue
// puts them in (spun and square housings lose up to 15 %).
struct EfficiencyRange {
    FanType type;
    double low;
    double high;
};
const QList<EfficiencyRange>& EfficiencyRanges()
{
    static const QList<EfficiencyRange> ranges { { FanType::ForwardCurved, 0.58, 0.63 },
        { FanType::BackwardInclined, 0.62, 0.79 }, { FanType::Airfoil, 0.80, 0.85 },
        { FanType::Plenum, 0.64, 0.71 }, { FanType::Radial, 0.58, 0.63 }, { FanType::MixedFlow, 0.68, 0.73 },
        { FanType::DirectDrive, 0.44, 0.49 } };
    return ranges;
}

class CatalogueFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sFolder = new QTemporaryDir;
        ASSERT_TRUE(testing_support::copyFolder(testing_support::demoFolderTemplate(), sFolder->path()));
        sRecords = new QList<CurveRecord>(ReadCurveFile(data(QStringLiteral("MODELS.DTA"))));
    }
    static void TearDownTestSuite()
    {
        delete sRecords;
        delete sFolder;
        sRecords = nullptr;
        sFolder = nullptr;
    }
    static QString data(const QString& relative)
    {
        return QDir(sFolder->path()).filePath(QStringLiteral("zephal.dta/") + relative);
    }

    static QTemporaryDir* sFolder;
    static QList<CurveRecord>* sRecords;
};
QTemporaryDir* CatalogueFilesTest::sFolder = nullptr;
QList<CurveRecord>* CatalogueFilesTest::sRecords = nullptr;

TEST_F(CatalogueFilesTest, CurveFileHoldsTheCatalogueInItsRecordLayout)
{
    const QList<CurveRecord>& records = *sRecords;
    // The drive screen keeps the belt-drive models of the file in a table of 801 entries.
    ASSERT_GE(records.size(), 600);
    ASSERT_LE(records.size(), 800);
    ASSERT_GE(records.size() + demodata::DirectDriveModels().size(), 1000);

    QSet<QString> names;
    QSet<QString> series;
    int threePoints = 0;
    int motorBound = 0; // belt-drive models whose largest motor is set by the wheel's power
    bool longName = false;
    for (const CurveRecord& r : records) {
        SCOPED_TRACE(r.model.toStdString());
        EXPECT_EQ(r.fields, 20 + 3 * r.points.size()); // one record, one line
        EXPECT_FALSE(names.contains(r.model)); // the look-up takes the first
        names << r.model;
        series << r.series;
        longName = longName || r.model.size() > 10;
        threePoints += r.points.size() == 3 ? 1 : 0;
        const demodata::SeriesInfo* info = demodata::FindSeries(r.series);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->curveRated);

        // Peak static efficiency of the points within the family's range.
        double peak = 0;
        for (const auto& p : r.points) {
            if (p[0] > 0 && p[1] > 0)
                peak = std::max(peak, p[0] * p[1] / (6356 * p[2]));
        }
        for (const EfficiencyRange& range : EfficiencyRanges()) {
            if (range.type == info->type) {
                EXPECT_GE(peak, range.low);
                EXPECT_LE(peak, range.high);
            }
        }

        // Plenum models carry their wheel size in whole inches after "XQJ-" (wall factors 1..36).
        if (r.model.contains(QLatin1String("XQJ-"))) {
            const int size = vb::CInt(vb::Val(r.model.mid(4)));
            EXPECT_GE(size, 1);
            EXPECT_LE(size, 36);
            EXPECT_NEAR(size, vb::Val(r.texts[5]), 0.5);
        }

        // Limits: the class speed binds at the top, and so (but where a shaft or the smallest
        // motor sets it) does the motor: the wheel draws more than it near the top speed.
        const double maxRpm = vb::Val(r.texts[0]);
        const double maxHp = vb::Val(r.texts[1]);
        EXPECT_GT(maxHp, 0);
        double peakBhp = 0;
        for (const auto& p : r.points)
            peakBhp = std::max(peakBhp, p[2] * std::pow(maxRpm / r.refRpm, 3));
        const demodata::DemoModel* model = demodata::FindModel(r.model);
        ASSERT_NE(model, nullptr);
        if (info->beltDrive
            && maxHp < demodata::ShaftMaxHp(std::max(model->shaftDiameter, model->heavyShaftDiameter))
            && maxHp > 0.25) {
            EXPECT_GT(peakBhp, maxHp);
            ++motorBound;
        }
        if (!info->beltDrive) {
            EXPECT_LE(peakBhp, maxHp * 1.001); // a direct drive's motor covers the wheel at full speed
        }
    }
    EXPECT_GT(motorBound, records.size() / 2);
    EXPECT_EQ(threePoints, 1);
    EXPECT_TRUE(longName);
    // The names the selection's rules act on by name: airflow caps, product-line switches, the
    // UL 705 note, the plenum sizes 10 to 36.
    for (const char* name : { "RBF-KXG10", "RBF-KXG12", "XQJ-10", "XQJ-24", "XQJ-36", "GK-24", "E-10",
             "V2N105-DD033EC", "V2N105-UD033EC", "VJN300-UB", "VJN300-DB", "VJN360-UB", "VJN360-DB",
             "VJN090-UD008V", "KTZ-B400", "KTZD500" })
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
    for (const char* code :
        { "XQJDP", "XQJDC", "XQJDL", "RV", "KXG", "E-2", "885", "GK", "GKAW", "GKRM", "GKRMAW", "GKDI", "KTZ",
            "KTZ-D", "VJNUDV", "VJNDDV", "VJNUDEC", "VJNDDEC", "V2NUD-EC", "V2NDD-EC" })
        EXPECT_TRUE(series.contains(QLatin1String(code))) << code;
}

TEST_F(CatalogueFilesTest, SeriesCoverTheBeltDriveFamilies)
{
    // At least six belt-drive lines of 8 to 20 sizes: forward-curved, backward-inclined,
    // airfoil, plenum, utility set and inline.
    struct Line {
        const char* series;
        FanType type;
    };
    for (const Line& line : { Line { "E", FanType::ForwardCurved },
             Line { "585BI", FanType::BackwardInclined }, Line { "585AF", FanType::Airfoil },
             Line { "XQJ-AF", FanType::Plenum }, Line { "GK", FanType::BackwardInclined },
             Line { "XRH-B", FanType::BackwardInclined }, Line { "MXB", FanType::MixedFlow } }) {
        SCOPED_TRACE(line.series);
        const demodata::SeriesInfo* s = demodata::FindSeries(QLatin1String(line.series));
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->beltDrive);
        EXPECT_EQ(s->type, line.type);
        EXPECT_GE(s->sizes.size(), 8);
        EXPECT_LE(s->sizes.size(), 20);
    }
    EXPECT_TRUE(demodata::FindSeries(QStringLiteral("GK"))->utilityFamily);

    // The family rules send a series to the curve file or to the speed-tap table by the text its
    // tree node shows (code, " - ", title), and the EC motor rule knows the EC series by code.
    for (const demodata::SeriesInfo& s : demodata::DemoSeries()) {
        SCOPED_TRACE(s.code.toStdString());
        const QString treeText = s.code + QLatin1String(" - ") + s.title;
        EXPECT_EQ(demodata::FixedPerformanceCode(treeText).isEmpty(), s.curveRated);
        if (!s.curveRated) {
            EXPECT_EQ(demodata::FixedPerformanceCode(treeText), s.code);
        }
        static const QStringList ecSeries { "XQJDP", "XQJDC", "XQJDL", "KTZ-D", "RV", "VJNUDV", "VJNDDV",
            "VJNUDEC", "VJNDDEC", "V2NUD-EC", "V2NDD-EC" };
        EXPECT_EQ(s.ecMotor, ecSeries.contains(s.code));
    }
    EXPECT_TRUE(demodata::FindSeries(QStringLiteral("XRH-B"))->inline_);
}

TEST_F(CatalogueFilesTest, EveryCurveModelHasItsTableRows)
{
    auto catalogue = platform::CatalogueDb::openFolder(data(QStringLiteral("Database")));
    auto price = platform::SqlDatabase::openFile(data(QStringLiteral("Database/zepprice.mdb")));
    QHash<QString, QString> shaftKeys; // first 10 characters -> model
    for (const CurveRecord& r : *sRecords) {
        SCOPED_TRACE(r.model.toStdString());
        // COMPON.DBF is sought with the first 15 characters, Shafts.DBF with the first 10.
        EXPECT_FALSE(
            catalogue->rows(QStringLiteral("select * from COMPON where MODEL=?"), { r.model.left(15) })
                .isEmpty());
        const QString shaftKey = r.model.size() > 10 ? r.model.left(10) : r.model;
        EXPECT_FALSE(shaftKeys.contains(shaftKey)) << shaftKeys.value(shaftKey).toStdString();
        shaftKeys.insert(shaftKey, r.model);
        const auto shafts = catalogue->rows(
            QStringLiteral("Select [MaxHp] from Shafts where [Model]=? order by [MaxHp] Desc"), { shaftKey });
        ASSERT_FALSE(shafts.isEmpty());
        // Text 2, [Blowers] and the largest shaft agree on the largest motor.
        const double maxHp = vb::Val(r.texts[1]);
        EXPECT_DOUBLE_EQ(platform::numberOf(shafts[0].value(0)), maxHp);
        const auto blower
            = price->rows(QStringLiteral("select [Maximum HP] from [Blowers] where [Model]=?"), { r.model });
        // One row, but two for the model also sold on its heavier shaft.
        ASSERT_EQ(blower.size(), r.model == demodata::TwoShaftModel() ? 2 : 1);
        for (const QSqlRecord& row : blower)
            EXPECT_DOUBLE_EQ(platform::numberOf(row.value(0)), maxHp);
    }
    // A model's class II wheel on the heavier shaft may turn faster than its class I limit.
    const auto gk = catalogue->rows(
        QStringLiteral("select * from COMPON where MODEL=? order by WHEELRPM"), { "GK-24" });
    ASSERT_EQ(gk.size(), 2);
    EXPECT_LT(
        gk[0].value(QStringLiteral("WheelRPM")).toInt(), gk[1].value(QStringLiteral("WheelRPM")).toInt());
}

TEST_F(CatalogueFilesTest, SoundRecordsSuitTheSoundCalculator)
{
    const QString text = platform::readTextFile(data(QStringLiteral("sound.dta")));
    ASSERT_TRUE(text.endsWith(QLatin1String("\r\n")));
    int without = 0;
    for (const CurveRecord& r : *sRecords) {
        SCOPED_TRACE(r.model.toStdString());
        const auto [series, model] = demodata::SoundKey(r.series, r.model);
        const SoundRecord s = FindSoundRecord(text, series, model);
        if (r.model == QLatin1String(demodata::kModelWithoutSound)) {
            EXPECT_TRUE(s.model.isEmpty()); // the one model not yet sound tested
            ++without;
            continue;
        }
        ASSERT_EQ(s.model, model); // its own record is the first the key finds
        EXPECT_TRUE(s.complete);
        EXPECT_TRUE(s.figure >= 1 && s.figure <= 3);
        EXPECT_TRUE(QStringLiteral("ABCD").contains(s.type) && s.type.size() == 1);
        ASSERT_GE(s.tests.size(), 4);
        ASSERT_LE(s.tests.size(), 6);
        for (int i = 0; i < s.tests.size(); ++i) {
            const QList<double>& t = s.tests[i];
            EXPECT_GT(t[2], i > 0 ? s.tests[i - 1][2] : 0.0); // SP ascending, above 0
            const double bladePass = s.blades * t[1] / 60;
            EXPECT_GT(bladePass, 44);
            EXPECT_LE(bladePass, 11200);
            for (int band = 4; band < 12; ++band) {
                EXPECT_GE(std::floor(t[band] - 11.5), 11);
                EXPECT_LE(std::floor(t[band] - 11.5), 119);
            }
            EXPECT_LT(t[11], t[10] + 3); // the spectrum falls at the top
        }
    }
    EXPECT_EQ(without, 1);
    // Restaurant and all-weather builds share the base blower's record.
    EXPECT_EQ(demodata::SoundKey(QStringLiteral("GKRMAW"), QStringLiteral("GK-24HRMAW")),
        qMakePair(QStringLiteral("GK"), QStringLiteral("GK-24H")));

    // The ASHRAE estimate for a 24-1/2 in. BI wheel at 1200 RPM, 55 % of free delivery
    // (7,583 CFM at 2.66 in.; 10 blades, blade tone in the 250 Hz band).
    const demodata::DemoModel* gk = demodata::FindModel(QStringLiteral("GK-24"));
    ASSERT_NE(gk, nullptr);
    const demodata::OctaveBands lw = demodata::SoundPowerLevels(*gk, 0.55, 1200);
    const std::array<int, 8> expected { 92, 92, 93, 86, 81, 75, 71, 66 };
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(std::lround(lw[k]), expected[k]) << k;
    EXPECT_NEAR(demodata::AWeightedLevel(lw), 88.9, 0.3);
}

TEST_F(CatalogueFilesTest, DimensionRecordsAreFoundUnderTheLookUpKeys)
{
    vb::InputReader in(platform::readTextFile(data(QStringLiteral("SIZES.DTA"))));
    in.readLine();
    QHash<QPair<QString, QString>, QList<QPair<QString, double>>> records;
    while (!in.atEnd()) {
        const QString series = in.readText();
        const QString model = in.readText();
        const int n = vb::CInt(in.readNumber());
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 19);
        QList<QPair<QString, double>> pairs;
        for (int i = 0; i < n; ++i) {
            const QString label = in.readText();
            pairs.append({ label, in.readNumber() });
        }
        EXPECT_FALSE(records.contains({ series, model })) << model.toStdString();
        records.insert({ series, model }, pairs);
    }
    // The look-up keys of the catalogue's key rules, by example.
    const QList<std::array<const char*, 4>> keys { { "GKRMAW", "GK-24HRMAW", "GK", "GK-24" },
        { "GKDI", "GKDI-24-II", "GKDI", "GKDI-24-II" }, { "RV", "RV12", "R", "R12" },
        { "5785VIB", "5785-10VIB", "5785VIB", "5785-10" }, { "RX", "RX12DF1", "RX", "RX12" },
        { "PG", "PG12CF1", "PG", "PG-12" }, { "XRH-D", "XRH-D12", "XRH-D", "XRH-D12" },
        { "EDD", "EDD1010LF1", "EDD", "EDD1010LF1" } };
    for (const auto& [series, model, keySeries, keyModel] : keys) {
        SCOPED_TRACE(model);
        EXPECT_EQ(demodata::SizesKey(QLatin1String(series), QLatin1String(model)),
            qMakePair(QString::fromLatin1(keySeries), QString::fromLatin1(keyModel)));
    }
    int withoutG = 0;
    for (const demodata::DemoModel& m : demodata::DemoModels()) {
        SCOPED_TRACE(m.model.toStdString());
        const auto key = demodata::SizesKey(m.series->code, m.model);
        ASSERT_TRUE(records.contains(key));
        for (const auto& [label, value] : records.value(key))
            EXPECT_GT(value, 0) << label.toStdString();
        if (m.series->type == FanType::Plenum) {
            // The plenum wizard reads the shaft height "G" (about 0.6 D + 3 in.).
            bool found = false;
            for (const auto& [label, value] : records.value(key)) {
                if (label == QLatin1String("G")) {
                    found = true;
                    EXPECT_NEAR(value, 0.6 * m.wheelDiameter + 3, 0.1);
                }
            }
            // One size deliberately lacks it, so that the wizard's no-shaft-height path has data.
            EXPECT_EQ(found, !demodata::PlenumSizeWithoutShaftHeight(m));
            withoutG += found ? 0 : 1;
        }
    }
    EXPECT_GE(withoutG, 1);
}

TEST_F(CatalogueFilesTest, CentreLineFilesOfferTheFramesOfEveryModel)
{
    // Read every family file in the drive screen's layout: two header lines, then per model its
    // name line, the position count and reference, and per position its frames.
    struct Record {
        int reference = 0;
        QHash<int, QList<int>> frames; // position -> frame numbers
    };
    QHash<QString, QHash<QString, Record>> files; // family -> key -> record
    const QDir folder(data(QStringLiteral("Centline")));
    for (const QString& file : folder.entryList({ QStringLiteral("*cl.dta") }, QDir::Files)) {
        vb::InputReader in(platform::readTextFile(folder.filePath(file)));
        in.readLine();
        in.readLine();
        QHash<QString, Record>& records = files[file.chopped(6)];
        while (!in.atEnd()) {
            const QString name = in.readLine().trimmed().toUpper();
            Record r;
            const int positions = vb::CInt(in.readNumber());
            r.reference = vb::CInt(in.readNumber());
            for (int p = 0; p < positions; ++p) {
                const int position = vb::CInt(in.readNumber());
                const int count = vb::CInt(in.readNumber());
                for (int f = 0; f < count; ++f) {
                    r.frames[position] << vb::CInt(in.readNumber());
                    in.readText();
                    const double distance = vb::Val(in.readText());
                    EXPECT_GE(distance, 8) << name.toStdString();
                    EXPECT_LE(distance, 62) << name.toStdString();
                    in.readText();
                }
            }
            records.insert(name, r);
        }
    }
    // The drive screen's default frame by motor HP.
    auto defaultFrame = [](double hp) {
        if (hp <= 0.75)
            return 48;
        if (hp <= 2)
            return 56;
        if (hp <= 5)
            return 182;
        if (hp <= 10)
            return 213;
        if (hp <= 20)
            return 254;
        if (hp <= 30)
            return 284;
        return 324;
    };
    for (const CurveRecord& r : *sRecords) {
        SCOPED_TRACE(r.model.toStdString());
        const auto [family, key] = demodata::CentreLineKey(r.series, r.model);
        ASSERT_TRUE(files.contains(family)) << family.toStdString();
        ASSERT_TRUE(files[family].contains(key)) << key.toStdString();
        const Record& record = files[family][key];
        EXPECT_TRUE(record.frames[record.reference].contains(defaultFrame(vb::Val(r.texts[1]))));
    }
    // The drive screen's own keys: the hundreds series by their series, RBF models by their short
    // name in the KXG family, the 585C blowers with "C".
    const QList<std::array<const char*, 4>> keys { { "785", "785-12", "785", "785" },
        { "RBF-KXG", "RBF-KXG10", "KXG", "KXG10" }, { "KXG", "RBF-KXG12", "KXG", "RBF-KXG12" },
        { "585C", "585-15-11C", "585C", "585C" }, { "585BI", "585-24BI", "585BI", "585-24BI" },
        { "GKRM", "GK-24RM", "GK", "GK-24" }, { "XQJ-AF", "XQJ-24", "XQJ", "XQJ-24" },
        { "5785VIB", "5785-10VIB", "5785VI", "5785" } };
    for (const auto& [series, model, family, key] : keys) {
        SCOPED_TRACE(model);
        EXPECT_EQ(demodata::CentreLineKey(QLatin1String(series), QLatin1String(model)),
            qMakePair(QString::fromLatin1(family), QString::fromLatin1(key)));
        EXPECT_TRUE(files.value(QLatin1String(family)).contains(QLatin1String(key)));
    }
}

TEST_F(CatalogueFilesTest, EveryDirectDriveModelHasItsSpeedTaps)
{
    auto catalogue = platform::CatalogueDb::openFolder(data(QStringLiteral("Database")));
    auto price = platform::SqlDatabase::openFile(data(QStringLiteral("Database/zepprice.mdb")));
    const auto rows = catalogue->rows(QStringLiteral("select * from [DDModels] order by [Order]"));
    ASSERT_EQ(rows.size(), demodata::DirectDriveModels().size());
    ASSERT_GE(rows.size(), 250);
    QSet<QString> models;
    int previousOrder = -1;
    int twoSpeed = 0;
    int accessoryRows = 0;
    QHash<QString, int> wallStems;
    for (const QSqlRecord& row : rows) {
        const QString model = platform::textOf(row.value(QStringLiteral("Model")));
        SCOPED_TRACE(model.toStdString());
        models << model;
        // The wall fans, whose tree nodes carry the accessory members, and only they, are
        // SubModels rows; their names carry the one "T" the selection puts the accessory code in.
        const QString series = platform::textOf(row.value(QStringLiteral("Series")));
        const bool wallFan = series == QLatin1String("VDD") || series == QLatin1String("DDQ");
        const bool subModels = platform::boolOf(row.value(QStringLiteral("SubModels")));
        EXPECT_EQ(subModels, wallFan);
        EXPECT_EQ(model.count(QLatin1Char('T')), subModels ? 1 : 0);
        accessoryRows += subModels ? 1 : 0;
        // A listed wall-fan name finds its row by its first five characters.
        if (wallFan)
            ++wallStems[model.left(5)];
        const QString model3 = platform::textOf(row.value(QStringLiteral("Model3")));
        EXPECT_EQ(model3.count(QLatin1Char('*')), model3.isEmpty() ? 0 : 1);
        const int order = vb::CInt(platform::numberOf(row.value(QStringLiteral("Order"))));
        EXPECT_GT(order, previousOrder); // unique
        EXPECT_LE(order, 1000);
        previousOrder = order;
        EXPECT_GT(platform::numberOf(row.value(QStringLiteral("Motor_HP"))), 0);
        EXPECT_GT(platform::numberOf(row.value(QStringLiteral("HI_MaxCFM"))), 0);
        EXPECT_DOUBLE_EQ(platform::numberOf(row.value(QStringLiteral("Hi_RPM"))),
            platform::numberOf(row.value(QStringLiteral("HI_RPM"))));
        const demodata::DemoModel* m = demodata::FindModel(
            subModels ? QString(model).replace(QLatin1Char('T'), QLatin1Char('F')) : model);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(model, demodata::DirectDriveCatalogueName(*m));
        int taps = 0;
        bool gap = false;
        for (const char* prefix : { "HI", "Med", "Low" }) {
            auto value = [&](const char* suffix) {
                return platform::numberOf(row.value(QLatin1String(prefix) + QLatin1String(suffix)));
            };
            if (value("_MaxCFM") <= 0) {
                gap = true;
                continue;
            }
            EXPECT_FALSE(gap) << "a tap after a missing one";
            ++taps;
            for (const char* coefficient : { "_A", "_B", "_C" })
                EXPECT_FALSE(platform::textOf(row.value(QLatin1String(prefix) + QLatin1String(coefficient)))
                                 .trimmed()
                                 .isEmpty());
            // The fitted curve meets the wheel's curve at both ends of the catalogue range.
            const double rpm = value("_RPM");
            for (double x : { 0.40, 0.95 }) {
                const demodata::RatedPoint p = demodata::ModelPointAt(*m, x, rpm);
                const double fitted = value("_A") + value("_B") * p.cfm + value("_C") * p.cfm * p.cfm;
                EXPECT_NEAR(fitted, p.sp, 0.03 + 0.03 * p.sp) << prefix << " " << x;
            }
            EXPECT_LT(value("_C"), 0);
            EXPECT_LT(value("_MinCFM"), value("_MaxCFM"));
        }
        const std::array<int, 3> rpms = demodata::DirectDriveTapRpms(*m);
        EXPECT_EQ(taps, int(std::count_if(rpms.begin(), rpms.end(), [](int rpm) { return rpm > 0; })));
        EXPECT_GE(taps, m->taps.tapCount);
        twoSpeed += taps == 2 ? 1 : 0;
        EXPECT_GE(platform::numberOf(row.value(QStringLiteral("DBA"))), 40);
        EXPECT_LE(platform::numberOf(row.value(QStringLiteral("DBA"))), 90);
    }

    EXPECT_GE(twoSpeed, 10);
    EXPECT_GE(accessoryRows, 10);
    for (auto it = wallStems.cbegin(); it != wallStems.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();

    // Every direct-drive name the price list sells leads to its row by the rating's rewriting
    // rules: the exact name, then without the voltage letter, then "F3" read as "F1", then (the
    // accessory family, whose rows carry "T") the row of its first five characters.
    for (const demodata::DemoModel& m : demodata::DemoModels()) {
        if (m.series->curveRated)
            continue;
        SCOPED_TRACE(m.model.toStdString());
        QString key = m.model;
        ASSERT_GE(key.indexOf(QLatin1Char('F')), 4); // the rewrite switch is on
        if (!models.contains(key) && (key.endsWith(QLatin1Char('P')) || key.endsWith(QLatin1Char('M'))))
            key.chop(1);
        if (!models.contains(key) && key.contains(QLatin1String("F3")))
            key.replace(key.indexOf(QLatin1String("F3")) + 1, 1, QLatin1Char('1'));
        if (!models.contains(key)) {
            QStringList sharing;
            for (const QString& name : models)
                if (name.startsWith(m.model.left(5), Qt::CaseInsensitive))
                    sharing << name;
            ASSERT_EQ(sharing.size(), 1);
            key = sharing.first();
        }
        EXPECT_TRUE(models.contains(key));
        const demodata::DemoModel* base = m.baseModel.isEmpty() ? &m : demodata::FindModel(m.baseModel);
        ASSERT_NE(base, nullptr);
        EXPECT_EQ(key, demodata::DirectDriveCatalogueName(*base));
        EXPECT_EQ(price->scalar(QStringLiteral("select count(*) from [Blowers] where [Model]=?"), { m.model })
                      .toInt(),
            1);
        // Each name is described under its own name: PG30KF3M as "PG30KF3M ...", not as the
        // single-phase PG30KF1 it was made from.
        EXPECT_TRUE(m.description.startsWith(m.model + QLatin1Char(' '))) << m.description.toStdString();
    }
}

TEST_F(CatalogueFilesTest, WallFansListTheirAccessoriesWithSoundAndPictures)
{
    auto catalogue = platform::CatalogueDb::openFolder(data(QStringLiteral("Database")));
    struct Family {
        const char* series;
        int minRows;
    };
    for (const Family& family : { Family { "VDD", 6 }, Family { "DDQ", 6 } }) {
        SCOPED_TRACE(family.series);
        const auto rows
            = catalogue->rows(QStringLiteral("select * from [DDModels] where [Series]=? order by [Order]"),
                { QLatin1String(family.series) });
        ASSERT_GE(rows.size(), family.minRows);
        int threePhase = 0;
        int strict = 0;
        QSet<int> tapCounts;
        for (const QSqlRecord& row : rows) {
            auto number
                = [&](const char* name) { return platform::numberOf(row.value(QLatin1String(name))); };
            auto flag = [&](const char* name) { return platform::boolOf(row.value(QLatin1String(name))); };
            EXPECT_TRUE(flag("Phase1") || flag("Phase3_208"));
            threePhase += flag("Phase3_208") ? 1 : 0;
            strict += flag("Strict") ? 1 : 0;
            EXPECT_EQ(flag("Phase3_208"), flag("Phase3_575"));
            EXPECT_EQ(flag("Phase3_208"), !platform::textOf(row.value(QStringLiteral("Model3"))).isEmpty());
            tapCounts << int(number("HI_MaxCFM") > 0) + int(number("Med_MaxCFM") > 0)
                    + int(number("Low_MaxCFM") > 0);
            // A propeller: low pressure, the most at the high tap's lowest catalogue airflow.
            EXPECT_GT(number("Max_SP"), 0.05);
            EXPECT_LT(number("Max_SP"), 0.8);
            EXPECT_GE(number("Motor_HP"), 0.1);
            EXPECT_LE(number("Motor_HP"), 2);
            // Sound under every name the selection lists: plain ("T") and with each accessory.
            const QString text = platform::readTextFile(data(QStringLiteral("sound.dta")));
            const QString model = platform::textOf(row.value(QStringLiteral("Model")));
            QStringList names { model };
            const QString model3 = platform::textOf(row.value(QStringLiteral("Model3")));
            if (!model3.isEmpty())
                names << QString(model3).replace(QLatin1Char('*'), QLatin1Char('M'))
                      << QString(model3).replace(QLatin1Char('*'), QLatin1Char('P'));
            for (const QString& name : QStringList(names))
                for (const QString& code : demodata::WallFanAccessoryCodes())
                    names << QString(name).replace(QLatin1Char('T'), code);
            for (const QString& name : names) {
                SCOPED_TRACE(name.toStdString());
                const SoundRecord sound = FindSoundRecord(text, QLatin1String(family.series), name);
                ASSERT_EQ(sound.model, name);
                EXPECT_TRUE(sound.complete);
                ASSERT_GE(sound.tests.size(), 4);
                for (int i = 0; i < sound.tests.size(); ++i) {
                    const QList<double>& t = sound.tests[i];
                    EXPECT_GT(t[2], i > 0 ? sound.tests[i - 1][2] : 0.0);
                    EXPECT_GT(sound.blades * t[1] / 60, 44);
                    for (int band = 4; band < 12; ++band)
                        EXPECT_GE(std::floor(t[band] - 11.5), 11);
                    EXPECT_LT(t[11], t[10] + 3);
                }
            }
        }
        // The heavy-duty line offers three phase on its larger motors and two-speed motors; the
        // light-duty line PSC motors with three taps, single phase, within its catalogue limits.
        if (QLatin1String(family.series) == QLatin1String("VDD")) {
            EXPECT_GT(threePhase, 0);
            EXPECT_LT(threePhase, rows.size());
            EXPECT_TRUE(tapCounts.contains(2));
            EXPECT_TRUE(tapCounts.contains(1));
        } else {
            EXPECT_EQ(threePhase, 0);
            EXPECT_EQ(tapCounts, QSet<int> { 3 });
            EXPECT_EQ(strict, rows.size());
        }
    }

    // Typical published figures: free delivery and shut-off pressure at the high tap.
    const struct {
        const char* model;
        int rpm;
        double freeCfm;
        double shutOffLow, shutOffHigh;
    } typical[] = { { "VDD16F1", 1725, 2400, 0.4, 0.8 }, { "VDD24F1", 1140, 5000, 0.3, 0.8 },
        { "VDD36F1", 860, 10000, 0.3, 0.8 } };
    for (const auto& t : typical) {
        SCOPED_TRACE(t.model);
        const demodata::DemoModel* m = demodata::FindModel(QLatin1String(t.model));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->taps.rpm[0], t.rpm);
        EXPECT_NEAR(demodata::ModelPointAt(*m, 1.0, t.rpm).cfm, t.freeCfm, 0.15 * t.freeCfm);
        const double shutOff = demodata::ModelPointAt(*m, 0.0, t.rpm).sp;
        EXPECT_GE(shutOff, t.shutOffLow);
        EXPECT_LE(shutOff, t.shutOffHigh);
    }

    // The product tree keeps one line per wall family, with its group.
    const QStringList series
        = platform::readTextFile(data(QStringLiteral("SERIES.DTA"))).split(QStringLiteral("\r\n"));
    for (const auto& [code, tail] : { std::pair { "VDD", "\"Direct Drive Wall Exhaust Fan, Heavy Duty\"," },
             std::pair { "DDQ", "\"Direct Drive Wall Exhaust Fan, Light Duty\"," } }) {
        const QStringList lines = series.filter(QStringLiteral("\"%1\",").arg(QLatin1String(code)));
        ASSERT_EQ(lines.size(), 1) << code;
        EXPECT_TRUE(lines.first().contains(QLatin1String(tail))) << code;
        EXPECT_TRUE(lines.first().endsWith(QLatin1String(code) == QLatin1String("VDD") ? ",44" : ",55"))
            << code;
    }

    // Image and Drawing of a listed wall fan: the pictures named by its accessory code.
    for (const QString& drawing : demodata::WallFanDrawingNames())
        EXPECT_TRUE(platform::fileExists(data(QStringLiteral("drawing/") + drawing)))
            << drawing.toStdString();
    for (const QString& photo : demodata::WallFanPhotoNames())
        EXPECT_FALSE(QImage(data(QStringLiteral("photo/%1Q.JPG").arg(photo))).isNull())
            << photo.toStdString();
}

TEST(DirectDriveTaps, FitMatchesTheHandbookExample)
{
    // A 10 in. DD wheel on a six-pole PSC motor: Hi A 0.2097, B 9.645e-4, C -4.722e-7 over
    // 896 .. 2,240 CFM; the medium and low taps scale A with N^2 and B with N.
    demodata::SeriesInfo series = *demodata::FindSeries(QStringLiteral("EDD"));
    series.flowFactor = 1;
    series.pressureFactor = 1;
    demodata::DemoModel m;
    m.series = &series;
    m.wheelDiameter = 10;
    const demodata::TapCurve high = demodata::FitTapCurve(m, 1075);
    EXPECT_NEAR(high.a, 0.2097, 0.002);
    EXPECT_NEAR(high.b, 9.645e-4, 1e-5);
    EXPECT_NEAR(high.c, -4.722e-7, 5e-9);
    EXPECT_NEAR(high.minCfm, 896, 1);
    const demodata::TapCurve low = demodata::FitTapCurve(m, 825);
    EXPECT_NEAR(low.a, 0.1235, 0.002);
    EXPECT_NEAR(low.b, 7.402e-4, 1e-5);
    EXPECT_NEAR(low.c, high.c, 1e-9);
    EXPECT_NEAR(high.maxBhp, 0.44, 0.01);
}

TEST_F(CatalogueFilesTest, AltitudeListReadsAsPairs)
{
    vb::InputReader in(platform::readTextFile(data(QStringLiteral("altfile.dta"))));
    int pairs = 0;
    while (!in.atEnd()) {
        const QString name = in.readText();
        const double feet = in.readNumber();
        EXPECT_GT(feet, 0) << name.toStdString();
        EXPECT_LT(feet, 10000) << name.toStdString();
        ++pairs;
    }
    EXPECT_GE(pairs, 10);
}

} // namespace
