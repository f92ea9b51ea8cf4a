// The sound module: finding and reading sound.dta records, and the octave-band sound, LwA and
// sones of an operating point worked out by hand from small test records.

#include "engine/engine_globals.h"
#include "engine/sound.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using testing_support::messages;
using testing_support::TempFolder;

namespace {

using Bands = std::array<float, 8>;

struct TestPoint {
    float rpm;
    float sp;
    Bands bands;
    float cfm = 0;
};

// One record of sound.dta as the catalogue writes it.
struct TestRecord {
    QString series = QStringLiteral("ZT");
    QString model = QStringLiteral("ZT-20");
    int figure = 1;
    QString type = QStringLiteral("A");
    int blades = 10;
    float wheelDiameter = 20; // inches
    std::vector<TestPoint> tests;
    float ductDiameter = 12; // inches
    QString count; // the count field; empty: the number of tests
};

QString Number(double value)
{
    return QString::number(value, 'g', 10);
}

QString RecordLine(const TestRecord& rec)
{
    QStringList fields { QStringLiteral("SERIES") + rec.series, rec.model, Number(rec.figure), rec.type,
        Number(rec.blades), rec.count.isEmpty() ? Number(double(rec.tests.size())) : rec.count };
    for (const TestPoint& point : rec.tests) {
        fields << Number(rec.wheelDiameter) << Number(point.rpm) << Number(point.sp) << Number(point.cfm);
        for (float level : point.bands)
            fields << Number(level);
    }
    for (int k = 1; k <= 8; ++k)
        fields << Number(100 + k);
    fields << Number(rec.ductDiameter) << QStringLiteral("7");
    return fields.join(QLatin1Char(','));
}

// The main test record: 20 in wheel at 1000 RPM, so that the specific levels are the band levels
// less 10 log(bandwidth) and the worked cases below can be followed by hand. 10 blades put the
// blade tone at 166.7 Hz, in the 125 Hz band.
TestRecord MainRecord()
{
    TestRecord rec;
    rec.tests = {
        { 1000, 1, { 80, 82, 84, 80, 76, 72, 66, 60 } },
        { 1000, 2, { 82, 83, 85, 81, 77, 73, 67, 61 } },
        { 1000, 3, { 85, 86, 88, 83, 79, 75, 69, 62 } },
        { 1000, 4, { 88, 89, 90, 85, 81, 77, 71, 64 } },
        { 1000, 5, { 92, 92, 93, 88, 84, 80, 74, 67 } },
    };
    return rec;
}

TestRecord WithTests(std::vector<TestPoint> tests)
{
    TestRecord rec = MainRecord();
    rec.tests = std::move(tests);
    return rec;
}

TestRecord FlatRecord(const Bands& bands)
{
    std::vector<TestPoint> tests;
    for (int i = 1; i <= 5; ++i)
        tests.push_back({ 1000, float(i), bands });
    return WithTests(tests);
}

Bands RowOf(const SoundBandTable& table, int row)
{
    Bands bands {};
    for (int k = 1; k <= 8; ++k)
        bands[k - 1] = table[row][k];
    return bands;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDataPath = mFolder.path();
        gSelRpm = 0;
        gSelSp = 0;
    }
    void TearDown() override { gDataPath.clear(); }

    void WriteFile(const QStringList& lines, const QString& ending = QStringLiteral("\r\n"))
    {
        QFile file(mFolder.file(QStringLiteral("sound.dta")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write((lines.join(QStringLiteral("\r\n")) + ending).toLatin1());
    }
    void WriteRecord(const TestRecord& rec) { WriteFile({ RecordLine(rec) }); }

    // Loads the record and calculates once at the operating point; results in row 1.
    SoundBandTable Calculate(float rpm, float sp)
    {
        gSelRpm = rpm;
        gSelSp = sp;
        SoundBandTable results(2);
        NewSoundCalculator(1, results);
        return results;
    }

    TempFolder mFolder;
};

// ---------------------------------------------------------------------------------------------
// Tables and bounds

TEST_F(SoundTest, LoudnessIndexMatchesThePublishedRows)
{
    struct Row {
        int lv;
        Bands sones;
    };
    const Row rows[] = {
        { 11, { 0, 0, 0, 0, 0, 0, 0, 0.18f } },
        { 23, { 0, 0, 0, 0.12f, 0.30f, 0.45f, 0.61f, 0.80f } },
        { 40, { 0, 0.37f, 0.77f, 1.18f, 1.44f, 1.75f, 2.11f, 2.53f } },
        { 41, { 0.12f, 0.43f, 0.85f, 1.27f, 1.54f, 1.87f, 2.24f, 2.68f } },
        { 60, { 1.56f, 2.44f, 3.4f, 4.1f, 4.9f, 5.8f, 7, 8.3f } },
        { 72, { 3.7f, 5.8f, 7, 8.3f, 9.9f, 11.8f, 14.4f, 17.5f } },
        { 94, { 18.7f, 23, 28.5f, 35.3f, 44, 56, 71, 90 } },
        { 120, { 130, 160, 197, 242, 298, 370, 463, 580 } },
    };
    for (const Row& row : rows) {
        for (int k = 1; k <= 8; ++k) {
            SCOPED_TRACE(testing::Message() << "Lv " << row.lv << " band " << k);
            EXPECT_FLOAT_EQ(LoudnessIndex(row.lv, k), row.sones[k - 1]);
        }
    }
}

TEST_F(SoundTest, BladePassFrequencyFallsInTheBandWhoseUpperLimitItReaches)
{
    struct Case {
        float hz;
        int band;
    };
    const Case cases[]
        = { { 44, 0 }, { 44.01f, 1 }, { 90, 1 }, { 90.01f, 2 }, { 180, 2 }, { 355, 3 }, { 355.01f, 4 },
              { 710, 4 }, { 1400, 5 }, { 2800, 6 }, { 5600, 7 }, { 11200, 8 }, { 11200.5f, 0 }, { 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        EXPECT_EQ(BladePassBand(c.hz), c.band);
    }
}

TEST_F(SoundTest, Log10OfZeroOrLessGivesZeroWithOnePlainMessage)
{
    EXPECT_FLOAT_EQ(Log10(1000), 3);
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(Log10(0), 0);
    EXPECT_EQ(Log10(-5), 0);
    ASSERT_EQ(messages().shown().size(), 1);
    const platform::MessageRequest& box = messages().shown().front();
    EXPECT_EQ(box.text,
        QStringLiteral(
            "The sound cannot be worked out: a speed, wheel diameter or sound level of zero or less."));
    EXPECT_EQ(box.caption, QStringLiteral("Zephal 13"));
    EXPECT_EQ(box.style, platform::MsgOk);
}

// ---------------------------------------------------------------------------------------------
// Finding and reading a record

TEST_F(SoundTest, KeyMustEndTheModelFieldSoAShorterNameDoesNotFindALongerOne)
{
    TestRecord longer = MainRecord();
    longer.series = QStringLiteral("GK");
    longer.model = QStringLiteral("GK-100");
    longer.blades = 12;
    TestRecord shorter = longer;
    shorter.model = QStringLiteral("GK-10");
    shorter.blades = 9;
    TestRecord padded = longer;
    padded.model = QStringLiteral("GK-20 ");
    padded.blades = 7;
    WriteFile({ RecordLine(longer), RecordLine(shorter), RecordLine(padded) });

    EXPECT_TRUE(LoadSoundData(QStringLiteral("GK"), QStringLiteral("GK-10")));
    EXPECT_EQ(gSound.BladeCount, 9);
    EXPECT_TRUE(LoadSoundData(QStringLiteral("GK"), QStringLiteral("GK-100")));
    EXPECT_EQ(gSound.BladeCount, 12);
    // blanks before the separator still end the name, as the field reader drops them
    EXPECT_TRUE(LoadSoundData(QStringLiteral("GK"), QStringLiteral("GK-20")));
    EXPECT_EQ(gSound.BladeCount, 7);
    EXPECT_FALSE(LoadSoundData(QStringLiteral("GK"), QStringLiteral("GK-1")));
}

TEST_F(SoundTest, SeriesAndModelAreNormalisedBeforeTheSearch)
{
    struct Case {
        const char* series;
        const char* model;
        const char* fileSeries;
        const char* fileModel;
    };
    const Case cases[] = {
        { "V2NDD-EC", "V2NDD-10-EC-A", "V2NDD", "V2NDD-10" },
        { "v2nud-ec", "V2NUD-10-EC-A", "V2NUD", "V2NUD-10" },
        { "gkrmaw", "GK-20RMAW", "GK", "GK-20" },
        { "GFV", "GFV-12XYZ", "GFV", "GFV-1" },
        { "PG", "PG-8ABC", "PG", "PG-8" },
        { "pfv", "PFV-15Q", "PFV", "PFV-1" },
        { "GKRM", "GK-30RM", "GK", "GK-30" },
        { "GKAW", "GK-40AW", "GK", "GK-40" },
        // the characters between the first DD and the first EC go, then always the last three
        { "VJNDDEC", "VJNDD10EC4115", "VJNDDEC", "VJNDDEC4" },
        { "VJNDDEC", "VJNDD12345", "VJNDDEC", "VJNDD12" },
        { "vjnudec", "VJNUD10EC4115", "vjnudec", "VJNUDEC4115" },
        { "VJNDDV", "VJNDD-12XV01", "VJNDD", "VJNDD-12" },
        { "VJNUDV", "VJNUD-12XV01", "VJNUD", "VJNUD-12" },
        { "ERH-D-V", "ERH-D-20-V", "ERH-D", "ERH-D-20" },
        { "785DDI-EC", "785DD-10-IEC", "785DD-EC", "785DD-10" },
        // no rule: searched as passed, blanks around either name left out
        { "  ZQ ", " ZQ-7  ", "ZQ", "ZQ-7" },
    };
    QStringList lines;
    int blades = 1;
    for (const Case& c : cases) {
        TestRecord rec = MainRecord();
        rec.series = QString::fromLatin1(c.fileSeries);
        rec.model = QString::fromLatin1(c.fileModel);
        rec.blades = blades++;
        lines << RecordLine(rec);
    }
    WriteFile(lines);
    blades = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.series << " " << c.model);
        gSound.BladeCount = 0;
        EXPECT_TRUE(LoadSoundData(QString::fromLatin1(c.series), QString::fromLatin1(c.model)));
        EXPECT_EQ(gSound.BladeCount, blades++);
    }
    // a series without a rule is compared in its own letter case
    EXPECT_FALSE(LoadSoundData(QStringLiteral("zq"), QStringLiteral("ZQ-7")));
    EXPECT_FALSE(LoadSoundData(QStringLiteral("ZQ"), QStringLiteral("zq-7")));
}

TEST_F(SoundTest, RecordFieldsAreKeptAsRead)
{
    TestRecord rec = MainRecord();
    rec.figure = 3;
    rec.type = QStringLiteral("c");
    rec.blades = 11;
    rec.wheelDiameter = 24.5f;
    rec.ductDiameter = 18.25f;
    rec.tests[0].sp = 0; // stored as 0.001
    rec.tests[4].cfm = 7583;
    WriteRecord(rec);

    ASSERT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
    EXPECT_EQ(gSound.TestFigure, 3);
    EXPECT_EQ(gSound.TestType, QStringLiteral("c"));
    EXPECT_EQ(gSound.BladeCount, 11);
    EXPECT_EQ(gSound.TestCount, 5);
    EXPECT_FLOAT_EQ(gSound.TestDiameter, 24.5f);
    EXPECT_FLOAT_EQ(gSound.TestSp[1], 0.001f);
    EXPECT_FLOAT_EQ(gSound.TestSp[5], 5);
    EXPECT_FLOAT_EQ(gSound.TestRpm[3], 1000);
    EXPECT_FLOAT_EQ(gSound.TestValue[5], 7583);
    EXPECT_FLOAT_EQ(gSound.TestBands[3][3], 88);
    EXPECT_FLOAT_EQ(gSound.TestBands[5][8], 67);
    EXPECT_FLOAT_EQ(gSound.FanData[8], 108);
    EXPECT_FLOAT_EQ(gSound.DuctDiameter, 18.25f);
    EXPECT_FLOAT_EQ(gSound.LastValue, 7);
}

TEST_F(SoundTest, RecordsThatAreNotThereAnswerFalseWithoutAMessageAndClearTheResults)
{
    // the data folder holds no sound.dta at all
    gSound.LwA = 80;
    gSound.Sones = 20;
    EXPECT_FALSE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
    EXPECT_EQ(gSound.LwA, 0);
    EXPECT_EQ(gSound.Sones, 0);

    // the last record lacks its carriage return
    ResetSoundModule();
    TestRecord other = MainRecord();
    other.model = QStringLiteral("ZT-30");
    WriteFile({ RecordLine(other), RecordLine(MainRecord()) }, QString());
    EXPECT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-30")));
    gSound.LwA = 80;
    EXPECT_FALSE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
    EXPECT_EQ(gSound.LwA, 0);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(SoundTest, UnreadableRecordsShowTheErrorAndKeepTheRecordLoadedBefore)
{
    struct Case {
        const char* name;
        QString line;
        const char* series;
        const char* model;
        QString message;
    };
    std::vector<TestPoint> nine(9, TestPoint { 1000, 1, { 80, 80, 80, 80, 80, 80, 70, 60 } });
    TestRecord tooMany = WithTests(nine);
    tooMany.model = QStringLiteral("ZT-9");
    TestRecord cut = MainRecord();
    cut.model = QStringLiteral("ZT-CUT");
    const QString cutLine = RecordLine(cut).section(QLatin1Char(','), 0, 30);
    TestRecord gk = MainRecord();
    gk.series = QStringLiteral("GK");
    gk.model = QString();
    const QString file = QDir::toNativeSeparators(mFolder.file(QStringLiteral("sound.dta")));
    const Case cases[] = {
        { "nine test points", RecordLine(tooMany), "ZT", "ZT-9",
            QStringLiteral(
                "The sound record of ZT-9 in %1 cannot be read: it has 9 test points; at most 8 can "
                "be read.")
                .arg(file) },
        { "record ends early", cutLine, "ZT", "ZT-CUT",
            QStringLiteral("The sound record of ZT-CUT in %1 cannot be read: the record ends before its last "
                           "field.")
                .arg(file) },
        { "model shorter than the cut", RecordLine(gk), "GKRMAW", "GK",
            QStringLiteral("The model name \"GK\" is too short to find its record in sound.dta.") },
    };
    QStringList lines { RecordLine(MainRecord()) };
    for (const Case& c : cases)
        lines << c.line;
    WriteFile(lines);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
        messages().clear();
        messages().setNextAnswer(platform::ResultOk);
        EXPECT_FALSE(LoadSoundData(QString::fromLatin1(c.series), QString::fromLatin1(c.model)));
        EXPECT_EQ(messages().shownTexts(), QStringList { c.message });
        EXPECT_EQ(gSound.TestCount, 5);
        EXPECT_FLOAT_EQ(gSound.TestBands[5][1], 92);
    }
}

TEST_F(SoundTest, FileIsReadOnceAndInMemoryWithoutAScratchFile)
{
    WriteRecord(MainRecord());
    QFile::setPermissions(mFolder.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QStringList before
        = QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    EXPECT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
    EXPECT_EQ(QDir(mFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

    QFile::setPermissions(mFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::remove(mFolder.file(QStringLiteral("sound.dta")));
    EXPECT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
}

// ---------------------------------------------------------------------------------------------
// The calculation

struct WorkedCase {
    const char* name;
    float rpm;
    float sp;
    Bands bands;
    int lwa;
    float sones;
};

void ExpectResults(const WorkedCase& c, const SoundBandTable& results)
{
    SCOPED_TRACE(c.name);
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(results[1][k], c.bands[k - 1]) << "band " << k;
    EXPECT_EQ(gSound.LwA, c.lwa);
    EXPECT_FLOAT_EQ(gSound.Sones, c.sones);
}

// Worked by hand on the main record (specific level y = L - 10 log BW at 1000 RPM and 20 in):
// - at 1000 RPM a band reads its own test point, so the levels interpolate directly in the
//   static pressure: at 2.2 in. it is test 2 + 0.2 x (test 3 - test 2);
// - outside the tests the first or last pair extrapolates: 0.6 in. is test 1 - 0.4 x (test 2 -
//   test 1), 6 in. is test 4 + 2 x (test 5 - test 4);
// - a pressure equal to test 2 or 4 gives that test's levels (pair 1-2 or 3-4, t = 1);
// - at 2000 RPM and 12 in. the equivalent pressure is test 3's, and every band reads test 3 an
//   octave lower: 500 Hz = 88 + 10 log(355/175) + 40 log 2 = 103.1, 8000 Hz = 69 + 3.0 + 12.0 =
//   84.1; 63 and 125 Hz lie left of the curve and take its first point: 85 + 12.0 = 97.0 and
//   85 + 10 log(90/45) + 12.0 = 100.1;
// - at 400 RPM and 0.32 in. (test 2) the 4000 and 8000 Hz bands lie beyond the 8000 Hz point, on
//   the line towards the zero-level point: 8000 Hz reads x = 33.01 against 29.03, y = 23.52 -
//   2.993 x 3.98 = 11.61, Lw = 11.61 - 15.92 + 37.48 = 33.2.
// LwA sums the bands with -25.5 -15.5 -8.5 -3 0 +1 +1 -1 dB; sones from Lp = Lw - 11.5 through the
// loudness index table, 0.3 x sum + 0.7 x largest.
const WorkedCase kMainCases[] = {
    { "at test 3", 1000, 3, { 85, 86, 88, 83, 79, 75, 69, 62 }, 85, 22.4f },
    { "at test 1", 1000, 1, { 80, 82, 84, 80, 76, 72, 66, 60 }, 82, 18.2f },
    { "at test 5", 1000, 5, { 92, 92, 93, 88, 84, 80, 74, 67 }, 90, 30.7f },
    { "equal to test 2", 1000, 2, { 82, 83, 85, 81, 77, 73, 67, 61 }, 83, 19.3f },
    { "equal to test 4", 1000, 4, { 88, 89, 90, 85, 81, 77, 71, 64 }, 87, 25.5f },
    { "between tests 2 and 3", 1000, 2.2f, { 83, 84, 86, 81, 77, 73, 67, 61 }, 83, 19.9f },
    { "below test 1", 1000, 0.6f, { 79, 82, 84, 80, 76, 72, 66, 60 }, 82, 17.7f },
    { "above test 5", 1000, 6, { 96, 95, 96, 91, 87, 83, 77, 70 }, 93, 37.2f },
    { "double speed", 2000, 12, { 97, 100, 101, 103, 98, 94, 90, 84 }, 104, 70.6f },
    { "slower than the tests", 400, 0.32f, { 64, 64, 60, 56, 51, 45, 39, 33 }, 58, 4.0f },
};

TEST_F(SoundTest, WorkedCasesOfTheMainRecord)
{
    WriteRecord(MainRecord());
    for (const WorkedCase& c : kMainCases) {
        ASSERT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
        ExpectResults(c, Calculate(c.rpm, c.sp));
    }
}

TEST_F(SoundTest, RepeatedCalculationsNeitherDriftNorChangeTheRecord)
{
    TestRecord rec = MainRecord();
    rec.figure = 2; // with the end correction added to working copies
    WriteRecord(rec);
    ASSERT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
    const auto record = gSound.TestBands;
    SoundBandTable results(3);
    for (int pass = 0; pass < 3; ++pass) {
        for (const WorkedCase& c : { kMainCases[8], kMainCases[5] }) {
            gSelRpm = c.rpm;
            gSelSp = c.sp;
            NewSoundCalculator(2, results);
        }
        EXPECT_EQ(RowOf(results, 2), kMainCases[5].bands);
        EXPECT_EQ(gSound.LwA, kMainCases[5].lwa);
        EXPECT_EQ(gSound.TestBands, record);
    }
    EXPECT_EQ(RowOf(results, 0), Bands {});
    EXPECT_EQ(RowOf(results, 1), Bands {});
}

TEST_F(SoundTest, EndCorrectionFollowsTheTestSetUp)
{
    // Duct 12 in.: Ec = 10 log(1 + (900 / (f pi 1 ft))^1.88) = 12.61 dB at 63 Hz, 7.60 at 125 Hz.
    // At the test speed it is added and taken off again; at 2000 RPM the 125 Hz band reads the
    // corrected 63 Hz point and loses its own correction: 100.1 + 12.61 - 7.60 = 105.1.
    const Bands plain { 97, 100, 101, 103, 98, 94, 90, 84 };
    const Bands corrected { 97, 105, 105, 105, 99, 94, 90, 84 };
    struct Case {
        int figure;
        const char* type;
        bool applies;
    };
    const Case cases[] = { { 1, "A", false }, { 1, "C", false }, { 2, "A", true }, { 2, "b", true },
        { 2, "C", false }, { 2, "d", false }, { 3, "a", true }, { 3, "C", true }, { 3, "B", false },
        { 3, "D", false }, { 2, "E", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "figure " << c.figure << " type " << c.type);
        ResetSoundModule();
        TestRecord rec = MainRecord();
        rec.figure = c.figure;
        rec.type = QString::fromLatin1(c.type);
        WriteRecord(rec);
        ASSERT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
        EXPECT_EQ(RowOf(Calculate(2000, 12), 1), c.applies ? corrected : plain);
        EXPECT_EQ(gSound.LwA, c.applies ? 105 : 104);
        EXPECT_FLOAT_EQ(gSound.Sones, c.applies ? 80.6f : 70.6f);
        EXPECT_EQ(RowOf(Calculate(1000, 3), 1), kMainCases[0].bands);
    }
}

TEST_F(SoundTest, UnknownSetUpFigureIsReportedAndRatedWithoutCorrection)
{
    TestRecord rec = MainRecord();
    rec.figure = 4;
    WriteRecord(rec);
    ASSERT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
    messages().setNextAnswer(platform::ResultOk);
    ExpectResults(kMainCases[8], Calculate(2000, 12));
    ExpectResults(kMainCases[8], Calculate(2000, 12));
    EXPECT_EQ(messages().shownTexts(),
        QStringList {
            QStringLiteral("Sound test setup data from file does not match the possibilities (fig 1, "
                           "2 or 3, type a, b,or c)") });
}

TEST_F(SoundTest, TwoTestsAtTheSamePressureGiveTheUpperTest)
{
    TestRecord rec = MainRecord();
    rec.tests[0].sp = 2; // tests 1 and 2 both at 2 in.; 1 in. lies below them
    rec.tests[0].bands = { 70, 70, 70, 70, 70, 70, 60, 50 };
    WriteRecord(rec);
    ASSERT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
    ExpectResults(
        { "pair 1-2 at equal pressure", 1000, 1, kMainCases[3].bands, 83, 19.3f }, Calculate(1000, 1));
}

TEST_F(SoundTest, BandsOutsideTheLoudnessTableLeaveLwaAndSonesAtZero)
{
    struct Case {
        const char* name;
        Bands levels;
        bool rated;
    };
    // Lp = Lw - 11.5 must floor to 11..119 in every band
    const Case cases[] = {
        { "Lp 120.1 at 63 Hz", { 131.6f, 125, 120, 115, 110, 105, 100, 95 }, false },
        { "Lp 119.9 at 63 Hz", { 131.4f, 125, 120, 115, 110, 105, 100, 95 }, true },
        { "Lp 10.9 at 8000 Hz", { 80, 78, 76, 74, 72, 70, 60, 22.4f }, false },
        { "Lp 11.1 at 8000 Hz", { 80, 78, 76, 74, 72, 70, 60, 22.6f }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSoundModule();
        WriteRecord(FlatRecord(c.levels));
        ASSERT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
        const SoundBandTable results = Calculate(1000, 3);
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(results[1][k], std::floor(c.levels[k - 1] + 0.5f)) << "band " << k;
        EXPECT_EQ(gSound.LwA != 0, c.rated);
        EXPECT_EQ(gSound.Sones != 0, c.rated);
    }
}

TEST_F(SoundTest, ZeroSpeedEndsWithoutResultOrMessage)
{
    WriteRecord(MainRecord());
    ASSERT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
    ExpectResults(kMainCases[0], Calculate(1000, 3));
    SoundBandTable results(2);
    results[1].fill(-1);
    gSelRpm = 0;
    NewSoundCalculator(1, results);
    EXPECT_EQ(RowOf(results, 1), (Bands { -1, -1, -1, -1, -1, -1, -1, -1 }));
    EXPECT_EQ(gSound.LwA, kMainCases[0].lwa);
}

// Faulty records: each message once per loaded record however often the curve window calculates,
// again after the next load, and never a NaN or infinity in a result.
TEST_F(SoundTest, FaultyRecordsShowTheirMessageOncePerLoadedRecord)
{
    struct Case {
        const char* name;
        TestRecord rec;
        float rpm;
        float sp;
        QStringList shown;
        bool written;
    };
    const Bands falling { 80, 80, 80, 80, 80, 80, 70, 60 };
    TestRecord seven = WithTests(std::vector<TestPoint>(7, TestPoint { 1000, 1, falling }));
    TestRecord three = WithTests(std::vector<TestPoint>(3, TestPoint { 1000, 1, falling }));
    TestRecord lowTone = WithTests(std::vector<TestPoint>(4, TestPoint { 660, 1, falling }));
    lowTone.blades = 4; // 4 x 660 / 60 = 44 Hz at every test point
    TestRecord highTone = WithTests(std::vector<TestPoint>(4, TestPoint { 10600, 1, falling }));
    highTone.blades = 64;
    TestRecord lowestBand = WithTests(std::vector<TestPoint>(4, TestPoint { 540, 1, falling }));
    lowestBand.blades = 10; // exactly 90 Hz: the 63 Hz band, no message
    TestRecord stopped = MainRecord();
    stopped.tests[0].rpm = 0;
    TestRecord risingTop = FlatRecord({ 80, 80, 80, 80, 80, 80, 70, 75 });
    TestRecord noDuct = MainRecord();
    noDuct.figure = 2;
    noDuct.ductDiameter = 0;
    TestRecord noWheel = MainRecord();
    noWheel.wheelDiameter = 0;
    const QString low = QStringLiteral("The blade passage frequency is out of bounds low.");
    const auto failed = [](const char* reason) {
        return QStringLiteral(
            "The sound of ZT-20 cannot be worked out from its test record in sound.dta: %1.")
            .arg(QLatin1String(reason));
    };
    const QString subscript = failed("its test spectrum ends below the frequencies asked for");
    const QString divide = failed("its test data lead to a division by zero");
    const QString invalid = failed("a speed, wheel diameter or sound level of zero or less");
    const Case cases[] = {
        { "seven tests", seven, 1000, 1,
            { QStringLiteral("NewSoundCalculator: Unsupported number of points") }, false },
        { "three tests", three, 1000, 1,
            { QStringLiteral("NewSoundCalculator: Unsupported number of points") }, false },
        { "blade tone at 44 Hz", lowTone, 660, 1, { low }, true },
        { "blade tone above 11200 Hz", highTone, 10600, 1,
            { QStringLiteral("The blade passage frequency is out of bounds high.") }, true },
        { "blade tone at 90 Hz", lowestBand, 540, 1, {}, true },
        { "test at 0 RPM", stopped, 1000, 0.5f, { low, divide }, false },
        // the top of the spectrum rises: no level beyond the 8000 Hz point at a lower speed
        { "rising top read beyond", risingTop, 500, 0.75f, { subscript }, false },
        { "rising top at test speed", risingTop, 1000, 3, {}, true },
        { "end correction without duct", noDuct, 1000, 3, { divide }, false },
        { "wheel diameter 0", noWheel, 1000, 3, { invalid }, true },
        { "negative speed", MainRecord(), -1000, 3, { invalid }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSoundModule();
        WriteRecord(c.rec);
        for (int load = 0; load < 2; ++load) {
            messages().clear();
            for (int i = 0; i < c.shown.size(); ++i)
                messages().setNextAnswer(platform::ResultOk);
            ASSERT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
            SoundBandTable results(2);
            results[1].fill(-1);
            gSelRpm = c.rpm;
            gSelSp = c.sp;
            for (int call = 0; call < 3; ++call)
                NewSoundCalculator(1, results);
            EXPECT_EQ(messages().shownTexts(), c.shown);
            EXPECT_EQ(results[1][1] != -1, c.written);
            for (int k = 1; k <= 8; ++k)
                EXPECT_TRUE(std::isfinite(results[1][k])) << "band " << k;
            EXPECT_TRUE(std::isfinite(gSound.Sones));
            if (!c.written)
                EXPECT_EQ(gSound.LwA, 0);
        }
    }
}

TEST_F(SoundTest, RowOutsideTheResultsTableIsReported)
{
    WriteRecord(MainRecord());
    ASSERT_TRUE(LoadSoundData(QStringLiteral("ZT"), QStringLiteral("ZT-20")));
    messages().setNextAnswer(platform::ResultOk);
    gSelRpm = 1000;
    gSelSp = 3;
    SoundBandTable results(2);
    NewSoundCalculator(2, results);
    EXPECT_EQ(messages().shownTexts(),
        QStringList { QStringLiteral("The sound of ZT-20 cannot be worked out from its test record in "
                                     "sound.dta: the result table has no row 2.") });
    EXPECT_EQ(RowOf(results, 1), Bands {});
}

// A record made the way the demo catalogue makes them (DEMO-DATA.md section 3, the ASHRAE fan
// sound estimate Lw = Kw + 10 log CFM + 20 log SP + BFI + C): BI wheel 24.5 in at 1200 RPM,
// 10 blades, five test points at x = 0.75 ... 0.35 of free delivery. The x = 0.55 and 0.75 points
// are the figures printed there; the others follow the same formula from the BI table.
TestRecord BackwardInclinedRecord()
{
    TestRecord rec;
    rec.series = QStringLiteral("BI");
    rec.model = QStringLiteral("BI-245");
    rec.wheelDiameter = 24.5f;
    rec.ductDiameter = 24;
    rec.tests = {
        { 1200, 1.94f, { 95, 95, 96, 89, 84, 78, 74, 69 }, 10340 },
        { 1200, 2.36f, { 93, 93, 94, 87, 82, 76, 72, 67 }, 8962 },
        { 1200, 2.66f, { 92, 92, 93, 86, 81, 75, 71, 66 }, 7583 },
        { 1200, 2.83f, { 93, 93, 94, 87, 82, 76, 72, 67 }, 6204 },
        { 1200, 2.90f, { 95, 95, 96, 89, 84, 78, 74, 69 }, 4825 },
    };
    return rec;
}

TEST_F(SoundTest, AgreesWithTheHandbookEstimateOfTheDemoCatalogue)
{
    WriteRecord(BackwardInclinedRecord());
    ASSERT_TRUE(LoadSoundData(QStringLiteral("BI"), QStringLiteral("BI-245")));

    // At the test point: DEMO-DATA gives LwA 88.9 dB with the meter's A-weights (typical 89) and
    // about 29-35 sones for this fan; our rounded weights differ by under 1 dB, and we accept the
    // sones range widened by 10 %.
    const SoundBandTable atTest = Calculate(1200, 2.66f);
    EXPECT_EQ(RowOf(atTest, 1), (Bands { 92, 92, 93, 86, 81, 75, 71, 66 }));
    EXPECT_NEAR(gSound.LwA, 88.9, 1.0);
    EXPECT_GE(gSound.Sones, 29 * 0.9);
    EXPECT_LE(gSound.Sones, 35 * 1.1);

    // At 1500 RPM on the same point of rating (SP x 1.5625, CFM x 1.25) the handbook estimate
    // grows by 10 log 1.25 + 20 log 1.5625 = 4.85 dB in every band and keeps its shape; the
    // method shifts the spectrum with the blade speed instead. Accepted: 2 dB a band, 1.5 dB LwA.
    const double handbookGain = 10 * std::log10(1.25) + 20 * std::log10(1.5625);
    const Bands handbook1200 { 92.47f, 92.47f, 93.47f, 86.47f, 81.47f, 75.47f, 71.47f, 66.47f };
    const SoundBandTable faster = Calculate(1500, 2.66f * 1.5625f);
    double handbookPower = 0;
    const double aWeight[] = { -26.2, -16.1, -8.6, -3.2, 0, 1.2, 1.0, -1.1 };
    for (int k = 1; k <= 8; ++k) {
        const double expected = handbook1200[k - 1] + handbookGain;
        EXPECT_NEAR(faster[1][k], expected, 2.0) << "band " << k;
        handbookPower += std::pow(10.0, (expected + aWeight[k - 1]) / 10);
    }
    EXPECT_NEAR(gSound.LwA, 10 * std::log10(handbookPower), 1.5);
}

} // namespace
