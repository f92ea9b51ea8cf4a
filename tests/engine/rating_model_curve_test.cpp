// The curve file MODELS.DTA: look-up by name, the record reader and its failures, the sort.

#include "engine/fan_point.h"
#include "engine/model_curve.h"
#include "platform/files.h"

#include "rating_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

using rating_test::RatingFolder;

// MaxCFM is set on every call, found or not, while the look-up trims blanks but does not fold
// capitals. The airflow limit is chosen from the name exactly as asked, which is why "RBF-KXG10 "
// finds its record and still gets 0.
TEST(RatingLoadModelCurve, NamesAreFoundExactlyAndTrimmed)
{
    RatingFolder folder;
    struct Case {
        const char* asked;
        bool found;
        float maxCfm;
    };
    const Case cases[] = {
        { "TST-100", true, 0 },
        { "  TST-100 ", true, 0 },
        { "tst-100", false, 0 }, // other capitals: not found
        { "TST-CAPS", true, 0 },
        { "Tst-Caps", false, 0 },
        { "RBF-KXG10", true, 1000 },
        { "RBF-KXG10 ", true, 0 }, // found, but the untrimmed name gets no airflow limit
        { "RBF-KXG12", false, 2000 }, // the limit comes from the name alone
        { "", false, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        FanPoint point;
        point.Model = QLatin1String(c.asked);
        // A start value that no case expects: a call that left MaxCFM untouched would fail here,
        // even for a name that is not found.
        point.MaxCFM = 555;
        EXPECT_EQ(LoadModelCurve(point), c.found);
        EXPECT_EQ(point.MaxCFM, c.maxCfm);
        // Trimming serves the comparison only; the caller's name must keep its blanks.
        EXPECT_EQ(point.Model, QLatin1String(c.asked));
    }
}

TEST(RatingLoadModelCurve, FirstOfTwoRecordsAndTheWholeRecordIsRead)
{
    RatingFolder folder;
    FanPoint point;
    point.Model = QStringLiteral("TST-100");
    ASSERT_TRUE(LoadModelCurve(point));
    // Curve is indexed by column, then point, both from 1: column 1 is airflow, 2 pressure, 3 BHP.
    // Point 4 is therefore 7500, 1, 2.5.
    EXPECT_EQ(gModel.RefRpm, 1000); // the second record has 2000
    EXPECT_EQ(point.RefRPM, 1000);
    ASSERT_EQ(gModel.PointCount, 5);
    EXPECT_EQ(gModel.Curve[1][4], 7500);
    EXPECT_EQ(gModel.Curve[2][4], 1);
    EXPECT_EQ(gModel.Curve[3][4], 2.5f);
    // The list counts from 0 and Texts from 1, so Texts[13] is "150" and Texts[14] the empty last
    // entry.
    const QStringList texts { "1200", "5", "I", "n", "1.1875", "20.5", "y", "", "n/a", "", "n", "P-TST-100",
        "150", "" };
    for (int t = 1; t <= 14; ++t)
        EXPECT_EQ(gModel.Texts[t], texts[t - 1]) << "text " << t;
    EXPECT_EQ(gModel.Limit1, 14.5f);
    EXPECT_EQ(gModel.Limit2, 16);

    // Blanks before fields, a word where the shaft size goes.
    point.Model = QStringLiteral("TST-CAPS");
    ASSERT_TRUE(LoadModelCurve(point));
    // The two points replace the five loaded just before, since both loads fill the same gModel.
    EXPECT_EQ(gModel.PointCount, 2);
    EXPECT_EQ(gModel.Curve[1][2], 10000);
    EXPECT_EQ(gModel.Texts[5], QStringLiteral("See Notes"));
    EXPECT_EQ(gModel.Texts[12], QStringLiteral("P-CAPS"));
}

TEST(RatingLoadModelCurve, PointsAreSortedAndEqualAirflowKeepsFileOrder)
{
    RatingFolder folder;
    FanPoint point;
    point.Model = QStringLiteral("TST-UNSORTED");
    ASSERT_TRUE(LoadModelCurve(point));
    // One row per point. The two points at 5000 differ in pressure and BHP, so swapping them would
    // show.
    const float expected[5][3]
        = { { 0, 4, 1 }, { 2500, 3, 1.5f }, { 5000, 2, 2 }, { 5000, 2.5f, 9 }, { 7500, 1, 2.5f } };
    for (int j = 1; j <= 5; ++j) {
        SCOPED_TRACE(j);
        for (int column = 1; column <= 3; ++column)
            EXPECT_EQ(gModel.Curve[column][j], expected[j - 1][column - 1]);
    }
}

TEST(RatingLoadModelCurve, NotFoundKeepsTheLoadedCurveAndTheLimits)
{
    RatingFolder folder;
    FanPoint point;
    // A curve is loaded first so that the failed look-up has something in gModel it could destroy.
    point.Model = QStringLiteral("TST-CAPS");
    ASSERT_TRUE(LoadModelCurve(point));
    FanPoint other;
    other.Model = QStringLiteral("NONE");
    // Unlike MaxCFM, these three fields are written only when the record is found, so the marks 7,
    // 8 and 9 must survive.
    other.MaxHP = 7;
    other.MaxRPM = 8;
    other.RefRPM = 9;
    EXPECT_FALSE(LoadModelCurve(other));
    EXPECT_EQ(gModel.PointCount, 2);
    EXPECT_EQ(other.MaxHP, 7);
    EXPECT_EQ(other.MaxRPM, 8);
    EXPECT_EQ(other.RefRPM, 9);
}

TEST(RatingLoadModelCurve, AChangedFileIsReadAgain)
{
    RatingFolder folder;
    FanPoint point;
    point.Model = QStringLiteral("NEW-1AAA");
    // This look-up has the old file read once; without it the later call would be a first read and
    // prove nothing about noticing a change.
    EXPECT_FALSE(LoadModelCurve(point));
    // The same size and a different record: only the time stamps tell.
    QString text = platform::readTextFile(folder.modelsFile());
    // Both strings are 15 characters long, so the replacement leaves the file size alone.
    text.replace(QStringLiteral("\"TST-NOHP\",1000"), QStringLiteral("\"NEW-1AAA\",1500"));
    // Splitting a text that ends in a line break gives an empty last piece; keeping ten pieces
    // stops such a piece from being written back as an extra line.
    ASSERT_TRUE(platform::writeTextLines(folder.modelsFile(), text.split(QStringLiteral("\r\n")).mid(0, 10)));
    QFile file(folder.modelsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Five seconds ahead keeps the stamp distinct even where the file system records times
    // coarsely and the test runs within one tick.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_TRUE(LoadModelCurve(point));
    EXPECT_EQ(point.RefRPM, 1500);
}

TEST(RatingLoadModelCurve, AMissingFileReachesTheCaller)
{
    RatingFolder folder;
    QFile::remove(folder.modelsFile());
    FanPoint point;
    point.Model = QStringLiteral("TST-100");
    // The exception has to pass through: an answer of false would look the same as an unknown
    // model.
    EXPECT_THROW(LoadModelCurve(point), std::runtime_error);
}

// Records the reader cannot take, written into a file of their own.
class RatingReadModelRecord : public ::testing::Test {
protected:
    // gDataPath is global and points into this test's own folder, so it must not stay set for the
    // next test.
    void TearDown() override { gDataPath.clear(); }

    vb::InputReader Open(const QStringList& records)
    {
        gDataPath = mFolder.path();
        EXPECT_TRUE(platform::writeTextLines(
            mFolder.file(QStringLiteral("MODELS.DTA")), QStringList { QStringLiteral("header") } + records));
        return OpenModelsFile();
    }
    // The box that names a record's line of MODELS.DTA and what is wrong with it.
    static QStringList RecordBox(int line, const char* reason)
    {
        // A list of one text, so comparing it with shownTexts also proves that no second box
        // appeared. The path and reason are filled in by one arg call, so a percent sign in the
        // path is not taken for a place marker.
        return { QStringLiteral("The model record on line %1 of %2 cannot be read: %3.")
                     .arg(line)
                     .arg(QDir::toNativeSeparators(ModelsFilePath()), QLatin1String(reason)) };
    }
    // The announced count and the number of points written are separate, so a count of -2 can
    // stand before no points at all. Point j, counted from 0, has airflow 100 * j.
    static QString Record(const QString& model, int count, int written)
    {
        QStringList fields { QStringLiteral("\"S\""), QLatin1Char('"') + model + QLatin1Char('"'),
            QStringLiteral("1000"), QString::number(count) };
        for (int j = 0; j < written; ++j)
            fields << QString::number(100 * j) << QStringLiteral("2") << QStringLiteral("1");
        for (int t = 0; t < 12; ++t)
            fields << QStringLiteral("\"t%1\"").arg(t + 1);
        // The two limits come unquoted between text 12 and text 13; "99" and the empty string are
        // texts 13 and 14.
        fields << QStringLiteral("10") << QStringLiteral("12") << QStringLiteral("\"99\"")
               << QStringLiteral("\"\"");
        return fields.join(QLatin1Char(','));
    }

    testing_support::TempFolder mFolder;
};

TEST_F(RatingReadModelRecord, MoreThan35PointsIsShownAndTheWalkStaysOnRecords)
{
    vb::InputReader file
        = Open({ Record(QStringLiteral("BIG"), 36, 36), Record(QStringLiteral("NEXT"), 3, 3) });
    // The answer is queued before the read, because the box is shown inside ReadModelRecord.
    testing_support::messages().setNextAnswer(platform::ResultOk);
    // ReadModelRecord starts at the reference speed, so the caller must first take the two texts
    // before it, here "S" and the model name.
    file.readText();
    EXPECT_EQ(file.readText(), QStringLiteral("BIG"));
    EXPECT_FALSE(ReadModelRecord(file));
    EXPECT_EQ(testing_support::messages().shownTexts(),
        RecordBox(2, "it has 36 curve points; a model curve holds at most 35"));
    EXPECT_EQ(gModel.PointCount, 0); // never past the 35 points the table holds
    // Point 35 was written with j = 34, hence 3400.
    EXPECT_EQ(gModel.Curve[1][35], 3400); // the points read so far stay

    // The failed read must have consumed point 36, the texts and the limits too, or these two
    // reads would land inside BIG.
    file.readText();
    EXPECT_EQ(file.readText(), QStringLiteral("NEXT"));
    EXPECT_TRUE(ReadModelRecord(file));
    EXPECT_EQ(gModel.PointCount, 3);
    EXPECT_EQ(gModel.Texts[14], QString());
    EXPECT_TRUE(file.atEnd());
}

TEST_F(RatingReadModelRecord, ARecordCutShortAtTheEndIsShown)
{
    // Three points are announced, but the second stops after its pressure: 0,2,1 is complete and
    // 100,1 lacks the BHP.
    vb::InputReader file = Open({ QStringLiteral("\"S\",\"CUT\",1200,3,0,2,1,100,1") });
    testing_support::messages().setNextAnswer(platform::ResultOk);
    file.readText();
    file.readText();
    EXPECT_FALSE(ReadModelRecord(file));
    EXPECT_EQ(
        testing_support::messages().shownTexts(), RecordBox(2, "the record ends before its last field"));
    // What was read before the end stays in gModel, so after a false answer its contents are not a
    // usable curve.
    EXPECT_EQ(gModel.RefRpm, 1200);
    EXPECT_EQ(gModel.Curve[1][2], 100);
    EXPECT_EQ(gModel.Curve[2][2], 1);
}

TEST_F(RatingReadModelRecord, ANumberBeyondSinglePrecisionIsAnOverflow)
{
    vb::InputReader file
        = Open({ QStringLiteral("\"S\",\"HUGE\",1e39,1,0,2,1,\"a\",\"b\",\"c\",\"d\",\"e\",\"f\","
                                "\"g\",\"h\",\"i\",\"j\",\"k\",\"l\",1,2,\"m\",\"n\""),
            Record(QStringLiteral("NEXT"), 2, 2) });
    testing_support::messages().setNextAnswer(platform::ResultOk);
    file.readText();
    file.readText();
    EXPECT_FALSE(ReadModelRecord(file));
    EXPECT_EQ(testing_support::messages().shownTexts(),
        RecordBox(2, "it holds a number too large for a curve value"));
    file.readText();
    EXPECT_EQ(file.readText(), QStringLiteral("NEXT"));
}

TEST_F(RatingReadModelRecord, NoPointsIsReadButNotUsable)
{
    vb::InputReader file
        = Open({ Record(QStringLiteral("EMPTY"), 0, 0), Record(QStringLiteral("NEG"), -2, 0) });
    for (const char* model : { "EMPTY", "NEG" }) {
        SCOPED_TRACE(model);
        file.readText();
        EXPECT_EQ(file.readText(), QLatin1String(model));
        // No answer is queued, as this is not a reading error: false only says there is no curve
        // to use.
        EXPECT_FALSE(ReadModelRecord(file));
        // A negative count is stored as 0, so loops over the points need no check for it.
        EXPECT_EQ(gModel.PointCount, 0);
        // Text 13 lies behind the limits, which shows the record was read on past its missing
        // points.
        EXPECT_EQ(gModel.Texts[13], QStringLiteral("99"));
    }
    // LoadModelCurve answers that such a model was not found.
    FanPoint point;
    point.Model = QStringLiteral("EMPTY");
    EXPECT_FALSE(LoadModelCurve(point));
}

TEST(RatingSortCurvePoints, BubbleSortByAirflowOnly)
{
    ModelCurveTable table {};
    // Points 1 and 3 share 300 CFM and must come out in that order, so only a strictly greater
    // airflow may move a point back.
    const float points[4][3] = { { 300, 1, 10 }, { 100, 2, 20 }, { 300, 3, 30 }, { 200, 4, 40 } };
    for (int j = 1; j <= 4; ++j) {
        for (int c = 1; c <= 3; ++c)
            table[c][j] = points[j - 1][c - 1];
    }
    table[0][1] = 77; // column 0 is not moved
    SortCurvePoints(table, 4);
    const float sorted[4][3] = { { 100, 2, 20 }, { 200, 4, 40 }, { 300, 1, 10 }, { 300, 3, 30 } };
    for (int j = 1; j <= 4; ++j) {
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(table[c][j], sorted[j - 1][c - 1]) << j << "," << c;
    }
    EXPECT_EQ(table[0][1], 77);
    // The table holds 35 points; a count of 36 has to throw before anything is indexed past its
    // end.
    EXPECT_THROW(SortCurvePoints(table, 36), std::out_of_range);
}

} // namespace
