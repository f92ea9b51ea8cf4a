// The blower selection's search without its window: the duty check at its bounds in both unit
// systems, the altitude list, the ranked list on a hand-made MODELS.DTA, the no-match texts and
// frame titles, and the plenum-fan corrections.

#include "engine/rating_support.h"

#include "engine/model_curve.h"
#include "engine/series_file.h"

#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/message_service.h"
#include "selection/blowersl_plenum.h"
#include "selection/blowersl_ranking.h"
#include "selection/fan_curve_chart.h"
#include "selection/fan_curve_math.h"
#include "selection/frm_graph.h"
#include "shell/globals.h"
#include "shell/series_access.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

using testing_support::messages;

namespace {

struct DutyCase {
    const char* name;
    bool metric;
    const char* cfm;
    const char* sp;
    bool accepted;
    int refusedBox;
    float cfmOut;
    float spOut;
};

TEST(BlowerslDuty, BoundsInBothUnitSystems)
{
    const char* cfmIp = "Value should be between 0 and 120000 CFM";
    const char* cfmSi = "Value should be between .04719 and 33.03 M3/s";
    const char* spIp = "Value should be between 0 and 12 in wg.";
    const char* spSi = "Value should be between 0 and 2983.69 Pascals";
    const DutyCase cases[] {
        { "ip_empty_airflow", false, "", "1", false, 0, 0, 0 },
        { "ip_zero_airflow", false, "0", "1", false, 0, 0, 0 },
        { "ip_half_cfm", false, "0.5", "1", false, 0, 0, 0 },
        { "ip_one_cfm", false, "1", "1", true, -1, 1, 1 },
        { "ip_top_fraction", false, "120000.9", "1", true, -1, 120000, 1 },
        { "ip_above_top", false, "120001", "1", false, 0, 120001, 0 },
        { "ip_sp_zero_typed", false, "5000", "0", true, -1, 5000, 0.001f },
        { "ip_sp_zero_point_zero", false, "5000", "0.0", true, -1, 5000, 0.001f },
        { "ip_sp_empty", false, "5000", "", false, 1, 5000, 0 },
        { "ip_sp_letters", false, "5000", "abc", false, 1, 5000, 0 },
        { "ip_sp_twelve", false, "5000", "12", true, -1, 5000, 12 },
        { "ip_sp_rounds_down", false, "5000", "12.0004", true, -1, 5000, 12 },
        { "ip_sp_rounds_up_refused", false, "5000", "12.0006", false, 1, 5000, 12.001f },
        { "si_47_ls", true, "47", "100", true, -1, 100, 100 / 249.08f },
        { "si_46_95_ls", true, "46.95", "100", false, 0, 99, 0 },
        // 120000 CFM is 56633.69 l/s: 56634 l/s already rounds to 120001 CFM.
        { "si_top", true, "56633.9", "100", true, -1, 120000, 100 / 249.08f },
        { "si_above_top", true, "56634", "100", false, 0, 120001, 0 },
        { "si_sp_zero", true, "1000", "0", true, -1, 2119, 0.001f / 249.08f },
        { "si_sp_above", true, "1000", "2990", false, 1, 2119, 2990 / 249.08f },
    };
    for (const DutyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DutyCheck check = CheckDuty(QLatin1String(c.cfm), QLatin1String(c.sp), c.metric);
        EXPECT_EQ(check.accepted, c.accepted);
        EXPECT_EQ(check.refusedBox, c.refusedBox);
        EXPECT_FLOAT_EQ(check.cfm, c.cfmOut);
        if (c.refusedBox != 0)
            EXPECT_NEAR(check.sp, c.spOut, 1e-6);
        const char* expected = c.refusedBox == 0 ? (c.metric ? cfmSi : cfmIp)
            : c.refusedBox == 1                  ? (c.metric ? spSi : spIp)
                                                 : "";
        EXPECT_EQ(check.message, QLatin1String(expected));
    }
}

TEST(BlowerslAltitude, ListFromFileInBothUnits)
{
    testing_support::TempFolder folder;
    ASSERT_TRUE(QFile::copy(testing_support::fixturePath(QStringLiteral("selection/altitude/altfile.dta")),
        folder.file(QStringLiteral("altfile.dta"))));
    const QString saved = gDataPath;
    gDataPath = folder.path();
    QString error;
    const QList<AltitudeEntry> feet = ReadAltitudeList(false, &error);
    const QList<AltitudeEntry> metres = ReadAltitudeList(true, &error);
    gDataPath = saved;
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(feet.size(), 4); // the "^" pair is never listed
    EXPECT_EQ(feet[0].text, QStringLiteral("Sea Level: 0 Feet"));
    EXPECT_EQ(feet[1].text, QStringLiteral("Sea Level:  Feet")); // "####" prints nothing for 0
    EXPECT_EQ(feet[2].text, QStringLiteral("1000 Feet"));
    EXPECT_EQ(feet[3].text, QStringLiteral("Denver, CO: 5280 Feet"));
    EXPECT_EQ(feet[3].elevation, 5280);
    ASSERT_EQ(metres.size(), 4);
    EXPECT_EQ(metres[0].text, QStringLiteral("Sea Level: 0 Meters"));
    EXPECT_EQ(metres[2].text, QStringLiteral("305 Meters"));
    EXPECT_EQ(metres[2].elevation, 305);
}

TEST(BlowerslAltitude, MissingFileGivesSeaLevelAndNamesTheFile)
{
    testing_support::TempFolder folder;
    const QString saved = gDataPath;
    gDataPath = folder.path();
    QString error;
    const QList<AltitudeEntry> list = ReadAltitudeList(false, &error);
    gDataPath = saved;
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(error.contains(QLatin1String("altfile.dta")));
}

TEST(BlowerslAltitude, FigureBeyondTheItemDataIsLeftOutNotAnOverflow)
{
    testing_support::TempFolder folder;
    ASSERT_TRUE(platform::writeTextLines(folder.file(QStringLiteral("altfile.dta")),
        { QStringLiteral("\"Peak\",1e300"), QStringLiteral("\"Pit\",-1e12"),
            QStringLiteral("\"Denver, CO\",5280"), QStringLiteral("\"Edge\",2147483520") }));
    const QString saved = gDataPath;
    gDataPath = folder.path();
    QString error;
    const QList<AltitudeEntry> feet = ReadAltitudeList(false, &error);
    const QList<AltitudeEntry> metres = ReadAltitudeList(true, &error);
    gDataPath = saved;
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(feet.size(), 3);
    EXPECT_EQ(feet[1].text, QStringLiteral("Denver, CO: 5280 Feet"));
    EXPECT_EQ(feet[2].elevation, 2147483520);
    ASSERT_EQ(metres.size(), 3);
    EXPECT_EQ(metres[1].elevation, 1609);
}

TEST(BlowerslAltitude, TypedAltitude)
{
    EXPECT_EQ(TypedAltitude(QStringLiteral("Denver@5280")), QStringLiteral("5280"));
    EXPECT_EQ(TypedAltitude(QStringLiteral("5280")), QStringLiteral("5280"));
    EXPECT_EQ(TypedAltitude(QStringLiteral("Denver")), QStringLiteral("0"));
}

// A MODELS.DTA record on the linear test curve (SP = 4 - CFM / 2500 at 1000 rpm) whose BHP is
// scaled by k, so that its static efficiency at 5000 CFM and 2 in. wg is 0.7867 / k.
QString record(const QString& series, const QString& model, double k, int maxRpm = 3000)
{
    QStringList f { '"' + series + '"', '"' + model + '"', "1000", "5" };
    const double points[5][3] { { 0, 4, 1 }, { 2500, 3, 1.5 }, { 5000, 2, 2 }, { 7500, 1, 2.5 },
        { 10000, 0, 3 } };
    for (const auto& p : points)
        f << QString::number(p[0]) << QString::number(p[1]) << QString::number(p[2] * k, 'f', 6);
    f << '"' + QString::number(maxRpm) + '"' << "\"50\"";
    for (int t = 3; t <= 12; ++t)
        f << "\"x\"";
    f << "10"
      << "10"
      << "\"100\""
      << "\"120\"";
    return f.join(',');
}

class BlowerslRanking : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder = std::make_unique<rating_test::RatingFolder>();
        gSelCfm = 5000;
        gSelSp = 2;
        gModelCount = 0;
        ReadSeriesAccess();
    }
    void TearDown() override
    {
        mFolder.reset();
        ReadSeriesAccess();
    }
    void writeModels(const QStringList& records)
    {
        QStringList lines { "\"header\"" };
        lines << records;
        QFile::remove(mFolder->modelsFile());
        ASSERT_TRUE(platform::writeTextLines(mFolder->modelsFile(), lines));
    }
    QStringList rank(const QStringList& list2)
    {
        mList = RankedList();
        RatingInputs inputs;
        inputs.list2 = list2;
        EXPECT_TRUE(RateCheckedSeries(inputs, mList));
        QStringList models;
        for (int k = 1; k <= mList.mRankCount; ++k)
            models << mList.mRankModel[k];
        return models;
    }

    std::unique_ptr<rating_test::RatingFolder> mFolder;
    RankedList mList;
};

TEST_F(BlowerslRanking, TiesKeepFileOrderAndInvalidModelsAreNeverRanked)
{
    writeModels({ record("S", "S-1", 1.2), record("S", "S-2", 1.2), record("S", "S-3", 1.0),
        record("S", "S-SLOW", 0.9, 500), record("S", "S-ZERO", 0), record("T", "T-1", 0.5) });
    EXPECT_EQ(rank({ "S - Test series" }), (QStringList { "S-3", "S-1", "S-2" }));
    EXPECT_NEAR(mList.mRankEfficiency[1], 0.79, 0.005);
    EXPECT_EQ(gRank.Index[1], 1);
    EXPECT_FLOAT_EQ(gRank.Rpm[1], 1000);
}

TEST_F(BlowerslRanking, FreshAirCapsAccessAndSeriesMapping)
{
    writeModels({ record("KXG", "RBF-KXG10", 1), record("KXG", "RBF-KXG12", 1.1),
        record("V2NDD-EC", "V2N105-DD033EC", 1), record("E-2A", "E-2A-10", 1), record("E-2", "E-2-10", 1.1),
        record("E", "E-10", 1), record("VJNUDV", "VJNUDV-10", 1.2) });
    gSelCfm = 1500;
    gSelSp = 3.4f;
    // 1500 CFM passes the 2000 CFM cap of the KXG12, not the 1000 CFM cap of the KXG10.
    EXPECT_EQ(rank({ "KXG - Fresh air" }), QStringList { "RBF-KXG12" });
    gSelCfm = 5000;
    gSelSp = 2;
    EXPECT_TRUE(rank({ "V2NDD - EC Roof Exhauster Direct Drive Downblast" }).isEmpty());
    ASSERT_TRUE(platform::writeTextLines(QDir(gDataPath).filePath(QStringLiteral("V2N105.dat")), { "1" }));
    ReadSeriesAccess();
    EXPECT_EQ(rank({ "V2NDD - EC Roof Exhauster Direct Drive Downblast" }), QStringList { "V2N105-DD033EC" });
    EXPECT_EQ(rank({ "E-2 - Twin blowers" }), (QStringList { "E-2A-10", "E-2-10" }));
    EXPECT_EQ(rank({ "VJNUD - v-with Variable Speed Option" }), QStringList { "VJNUDV-10" });
    EXPECT_TRUE(rank({ "E-10" }).isEmpty()); // an entry without " - " matches nothing
}

// A plenum fan is drawn on its curve rewritten for the wizard's outlet loss. One whose rewrite
// cannot be solved (here its last catalogue point lies beyond 50,000 CFM) is not listed, and the
// search keeps it with the reason for its closing note; without the loss it is drawn as catalogued
// and listed.
TEST_F(BlowerslRanking, APlenumFanWhoseCurveCannotBeRewrittenIsLeftOutWithTheReason)
{
    QString wide = record("XQJ-AF", "XQJ-30", 1);
    wide.replace(
        QStringLiteral(",5,0,4,1.000000,2500,3,1.500000,5000,2,2.000000,7500,1,2.500000,10000,0,3.000000,"),
        QStringLiteral(",3,0,4,1.000000,30000,3,1.500000,60000,0,3.000000,"));
    ASSERT_TRUE(wide.contains(QLatin1String(",60000,")));
    writeModels({ record("XQJ-AF", "XQJ-20", 1), wide, record("S", "S-1", 1) });
    const QStringList list2 { "XQJ-AF - Airfoil plenum fan", "S - Test series" };
    gPlenumOutletLoss = 0.25;
    gPlenumApplyOutletLoss = true;
    gPlenumApplyWallFactors = false;
    QStringList listed = rank(list2);
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (QStringList { "S-1", "XQJ-20" }));
    EXPECT_EQ(mList.mUnlisted,
        QStringList { "XQJ-30: less the outlet loss, its fan curve meets the system curve through point 3 "
                      "only beyond 50,000 CFM" });

    gPlenumApplyOutletLoss = false;
    listed = rank(list2);
    EXPECT_TRUE(listed.contains(QStringLiteral("XQJ-30")));
    EXPECT_TRUE(mList.mUnlisted.isEmpty());
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
}

TEST(BlowerslTexts, UnlistedPlenumNoteNamesEachFanAndWhy)
{
    EXPECT_TRUE(UnlistedPlenumNote({}).isEmpty());
    EXPECT_EQ(
        UnlistedPlenumNote({ "XQJ-30: less the outlet loss, its fan curve meets the system curve through "
                             "point 3 only beyond 50,000 CFM",
            "XQJ-33: Point 2 of the fan curve has an airflow of 0: the outlet loss cannot be applied to "
            "it." }),
        QStringLiteral(
            "Not listed: these plenum fans run at the duty, but their fan curves cannot be drawn with the "
            "outlet loss taken off.\n"
            "XQJ-30: less the outlet loss, its fan curve meets the system curve through point 3 only "
            "beyond 50,000 CFM.\n"
            "XQJ-33: Point 2 of the fan curve has an airflow of 0: the outlet loss cannot be applied to "
            "it."));
}

// Whether a record is of a ticked series, as the search walks the entries for it: in list order,
// each mapped, an "E-2" entry taking every series beginning with "E-2", any other the series
// before its first " - " exactly. The search asks its matcher once per record instead.
bool WalkMatches(const QStringList& list2, const QString& series)
{
    for (const QString& entry : list2) {
        const QString mapped = MapSeriesEntry(entry);
        if (mapped.startsWith(QLatin1String("E-2"))) {
            if (series.startsWith(QLatin1String("E-2")))
                return true;
            continue;
        }
        const int dash = mapped.indexOf(QLatin1String(" - "));
        if (dash >= 0 && mapped.left(dash) == series)
            return true;
    }
    return false;
}

// Every record of the demo catalogue against the whole product tree ticked, each entry alone, and
// entries that map, take a family or match nothing: the matcher picks the very records the walk
// does, so every search lists what it listed.
TEST(BlowerslSeriesMatcher, PicksTheRecordsTheWalkOverTheEntriesPicks)
{
    testing_support::TempFolder temp;
    ASSERT_FALSE(testing_support::OpenDemoCopy(temp).isEmpty());
    QStringList series { "E-2", "E-2A", "e-2", "VJNUDV", "VJNUD", "V2NDD-EC", "XQJ-AF ", "", "-" };
    vb::InputReader file = OpenModelsFile();
    while (!file.atEnd()) {
        const QString code = file.readText();
        if (file.atEnd())
            break;
        file.readLine();
        if (!series.contains(code))
            series << code;
    }
    ASSERT_GT(series.size(), 50);
    QStringList tree;
    for (const ProductTreeNode& node : ProductTreeNodes(ReadSeriesGroups())) {
        if (node.Parent >= 0 && node.Button == TreeButton::CheckBox)
            tree << node.Text;
    }
    ASSERT_GT(tree.size(), 50);
    QList<QStringList> lists { tree };
    for (const QString& entry : tree)
        lists << QStringList { entry };
    lists << QStringList { "E-2 - Twin blowers", "GK - Utility" }
          << QStringList { "VJNUD - v-With Speed Control" }
          << QStringList { "VJNDD - EC-with motor", "V2NDD - EC Roof Exhauster" } << QStringList { "E-10" }
          << QStringList { "xqj-af - lower case" } << QStringList { "XQJ-AF - a - b", " - no code" }
          << QStringList {};
    for (const QStringList& list2 : lists) {
        const SeriesMatcher matcher(list2);
        for (const QString& code : series)
            EXPECT_EQ(matcher.matches(code), WalkMatches(list2, code))
                << code.toStdString() << " in " << list2.join('|').toStdString();
    }
}

TEST_F(BlowerslRanking, SixHundredQualifyTheBestFiveHundredAreKeptInOrder)
{
    // Efficiencies are rated to hundredths: sixty classes from 0.20 to 0.79, ten models each, in
    // a shuffled order. The best fifty classes fill the 500 positions exactly; within a class the
    // models keep their file order, and no model of the ten worst classes stays.
    QStringList records;
    QList<QPair<int, int>> expected; // (class, file position)
    for (int i = 0; i < 600; ++i) {
        const int percent = 20 + ((i * 7) % 600) / 10;
        records << record("S", QStringLiteral("S-%1").arg(i), 0.786658 / (percent / 100.0));
        expected.append({ percent, i });
    }
    writeModels(records);
    std::stable_sort(
        expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList best;
    for (int k = 0; k < 500; ++k)
        best << QStringLiteral("S-%1").arg(expected[k].second);
    ASSERT_EQ(expected[499].first, 30);
    ASSERT_EQ(expected[500].first, 29);

    const QStringList models = rank({ "S - Test series" });
    ASSERT_EQ(mList.mRankCount, 500);
    EXPECT_EQ(models, best);
    EXPECT_NEAR(mList.mRankEfficiency[1], 0.79, 1e-6);
    EXPECT_NEAR(mList.mRankEfficiency[500], 0.30, 1e-6);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(BlowerslRanking, Ul705QuestionStopsAfterAYes)
{
    writeModels({ record("VJNUD", "VJN090-UD008V", 1), record("VJNUD", "VJN090-UD008V", 1.1) });
    const QString question
        = QStringLiteral("The VJN090 is UL705 rated only (not UL762). Do you want to suppress "
                         "this info message for the rest of your Zephal session?");
    // No: asked for each rating of the model; the models are ranked all the same.
    messages().setNextAnswer(platform::ResultNo);
    messages().setNextAnswer(platform::ResultNo);
    EXPECT_EQ(rank({ "VJNUD - Upblast" }).size(), 2);
    EXPECT_EQ(messages().shownTexts(), (QStringList { question, question }));
    EXPECT_EQ(messages().shown()[0].icon(), platform::MsgQuestion);
    // Yes: not asked again in this run.
    messages().clear();
    messages().setNextAnswer(platform::ResultYes);
    rank({ "VJNUD - Upblast" });
    rank({ "VJNUD - Upblast" });
    EXPECT_EQ(messages().shownTexts(), QStringList { question });
    EXPECT_TRUE(gUl705NoteShown);
}

TEST_F(BlowerslRanking, MissingCatalogueFileEndsWithOneMessage)
{
    QFile::remove(mFolder->modelsFile());
    messages().setNextAnswer(platform::ResultOk);
    RatingInputs inputs;
    inputs.list2 = QStringList { "S - Test" };
    EXPECT_FALSE(RateCheckedSeries(inputs, mList));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("MODELS.DTA"), Qt::CaseInsensitive));
}

TEST(BlowerslTexts, NoMatchAndFrameTitles)
{
    const QString plain = QStringLiteral("No Matches were found with input CFM and SP.  Please, re-enter new "
                                         "parameters or try different units");
    EXPECT_TRUE(NoMatchMessage({ "GK - Utility set" })
                    .startsWith(QLatin1String("No Matches were found for the GK/GKRM")));
    EXPECT_EQ(NoMatchMessage({ "GK - Utility set", "GKAW - All weather" }), plain);
    EXPECT_EQ(NoMatchMessage({ "GK - a", "X - b", "Y - c" }), plain);
    bool red = true;
    EXPECT_EQ(SearchFrameTitle(0.25, false, false, false, &red), QStringLiteral("Search Parameters"));
    EXPECT_FALSE(red);
    EXPECT_EQ(SearchFrameTitle(0.25, true, true, false, &red),
        QStringLiteral("Search Parameters: XQJ Fan performance adjusted for outlet losses ( +0.25) and Wall "
                       "Proximity Correction Factors"));
    EXPECT_TRUE(red);
    EXPECT_EQ(SearchFrameTitle(0.25, true, false, false, &red),
        QStringLiteral("Search Parameters: XQJ Fan performance adjusted for outlet losses ( +0.25) Only"));
    // An SI screen names the loss in pascals, as the curve's note does: 0.01 in. wg is 2.49 Pa,
    // 0.25 in. wg 62.27 Pa.
    EXPECT_EQ(SearchFrameTitle(0.01, true, false, true, &red),
        QStringLiteral("Search Parameters: XQJ Fan performance adjusted for outlet losses ( +2.49 Pa) Only"));
    EXPECT_EQ(SearchFrameTitle(0.25, true, true, true, &red),
        QStringLiteral("Search Parameters: XQJ Fan performance adjusted for outlet losses ( +62.27 Pa) and "
                       "Wall Proximity Correction Factors"));
    EXPECT_EQ(SearchFrameTitle(0, true, true, false, &red),
        QStringLiteral(
            "Search Parameters: XQJ Fan performance adjusted for Wall Proximity Correction Factors Only"));
}

TEST(PlenumCorrections, CurveNumberPerGeometryOutletAndAirflow)
{
    struct Case {
        bool normal, flush, radial;
        int curve;
    };
    const Case cases[] { { true, true, true, 2 }, { true, true, false, 5 }, { true, false, true, 1 },
        { true, false, false, 5 }, { false, true, true, 2 }, { false, true, false, 4 },
        { false, false, true, 1 }, { false, false, false, 3 } };
    for (const Case& c : cases)
        EXPECT_EQ(PlenumCurveNumber(c.normal, c.flush, c.radial), c.curve) << c.normal << c.flush << c.radial;
}

class PlenumFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder = std::make_unique<rating_test::RatingFolder>();
        QStringList lines { "\"header\"" };
        lines << record("XQJ-AF", "XQJ-20", 1) << record("S", "S-1", 1);
        QFile::remove(mFolder->modelsFile());
        ASSERT_TRUE(platform::writeTextLines(mFolder->modelsFile(), lines));
        ASSERT_TRUE(platform::writeTextLines(QDir(gDataPath).filePath(QStringLiteral("SIZES.DTA")),
            { "\"header\"", "\"XQJ-AF\",\"XQJ-20\",2,\"A\",30,\"G\",4" }));
        gSelCfm = 2000;
        gSelSp = 1;
    }
    PlenumInputs rectangular(const char* width, const char* height)
    {
        PlenumInputs in;
        in.radialOutlet = true;
        in.flushOutlet = false; // curve 1
        in.shape = DuctShape::Rectangular;
        in.ductWidth = QLatin1String(width);
        in.ductHeight = QLatin1String(height);
        in.cfm = QStringLiteral("2000");
        in.sp = QStringLiteral("1.00");
        in.skipWalls = true;
        return in;
    }
    std::unique_ptr<rating_test::RatingFolder> mFolder;
};

TEST_F(PlenumFolder, AreaVelocityLossAndTexts)
{
    PlenumResult r = ComputePlenumCorrections(rectangular("12", "12"));
    ASSERT_TRUE(r.lossComputed);
    EXPECT_EQ(r.fpm, 2000);
    EXPECT_DOUBLE_EQ(r.loss, 0.2);
    EXPECT_EQ(r.lossText, QStringLiteral(".20"));
    EXPECT_EQ(r.correctedSpText, QStringLiteral("1.20"));
    PlenumInputs round = rectangular("", "");
    round.shape = DuctShape::Round;
    round.ductDiameter = QStringLiteral("12");
    r = ComputePlenumCorrections(round);
    EXPECT_EQ(r.fpm, 2546);
    EXPECT_NEAR(r.loss, 0.3241058, 1e-7);
    // Skip: one column per plenum record, showing only its diameter.
    ASSERT_EQ(r.columns.size(), 1);
    EXPECT_EQ(r.columns[0].rows[0], QStringLiteral("20"));
    EXPECT_TRUE(r.columns[0].rows[1].isEmpty());
    // A 6 x 6 in. duct at 10,000 CFM: 40,000 FPM, beyond a 16-bit number.
    PlenumInputs small = rectangular("6", "6");
    small.cfm = QStringLiteral("10000");
    r = ComputePlenumCorrections(small);
    EXPECT_EQ(r.fpm, 40000);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(PlenumFolder, ZeroAreaFailsWithOneMessage)
{
    messages().setNextAnswer(platform::ResultOk);
    const PlenumResult r = ComputePlenumCorrections(rectangular("0", "12"));
    EXPECT_FALSE(r.lossComputed);
    ASSERT_EQ(messages().shownTexts(),
        QStringList {
            "The outlet duct has no area: the outlet velocity and its loss cannot be worked out. Enter the "
            "duct's width and height, or its diameter." });
}

TEST_F(PlenumFolder, WallFactorsBandsAndNotes)
{
    // D = 20, G = 4: clearances a - 10, b - 10, h - 14.
    struct Case {
        const char* name;
        const char* a;
        const char* b;
        const char* h;
        const char* walls;
        const char* rpm;
        const char* note;
    };
    const Case cases[] {
        { "no_close_wall", "100", "100", "100", "0", "1.00", "" },
        { "exactly_one_and_a_half_diameters", "40", "100", "100", "0", "1.00", "" },
        { "wheel_does_not_fit", "5", "100", "100", "n/a", "", "*size" },
        { "empty_boxes", "", "", "", "n/a", "", "*size" },
        { "too_close", "14", "100", "100", "", "", "*close" },
        { "one_wall_half_diameter", "20", "100", "100", "1", nullptr, "*wov" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlenumInputs in = rectangular("12", "12");
        in.skipWalls = false;
        in.wallA = QLatin1String(c.a);
        in.wallB = QLatin1String(c.b);
        in.wallH = QLatin1String(c.h);
        const PlenumResult r = ComputePlenumCorrections(in);
        ASSERT_TRUE(r.scanned);
        ASSERT_EQ(r.columns.size(), 1);
        EXPECT_EQ(r.columns[0].rows[1], QLatin1String(c.walls));
        if (c.rpm)
            EXPECT_EQ(r.columns[0].rows[2], QLatin1String(c.rpm));
        EXPECT_EQ(r.columns[0].rows[6], QLatin1String(c.note));
    }
    EXPECT_TRUE(messages().shown().isEmpty());
    // r = 0.5 with one close wall: 2000 CFM at 1 in. wg meets the curve at 33 % of wide-open
    // volume, band 1, below the 50 % of the "*wov" note.
    EXPECT_NEAR(gPlenumRpmFactor[20], 0.064 * 0.25 - 0.06 * 0.5 + 1.109, 1e-9);
    EXPECT_NEAR(gPlenumBhpFactor[20], 0.432 * 0.25 - 0.528 * 0.5 + 1.522, 1e-9);
    EXPECT_EQ(gPlenumBySize.WallNote[20], kWallNoteWov);
}

// The wall-proximity table, every row of it: one, two and three close walls in each of the five
// bands of wide-open volume, taken at a clearance ratio of 0.5, each band's limits on both sides,
// the formulas' limit of 0.75 and the fade beyond it. The expected factors are the catalogue's
// coefficients worked out by hand (A r^2 + B r + C), so that a changed coefficient anywhere fails.
TEST(PlenumWallFactors, EveryBandOfTheTableAndItsLimits)
{
    struct Case {
        int walls;
        double wov;
        double ratio;
        double rpm, bhp;
    };
    const Case cases[] = {
        // One close wall, bands 1 to 5.
        { 1, 40, 0.5, 1.095, 1.366 },
        { 1, 60, 0.5, 1.055, 1.229 },
        { 1, 70, 0.5, 1.012, 1.136 },
        { 1, 80, 0.5, 0.982, 1.032 },
        { 1, 90, 0.5, 0.965, 0.931 },
        // Two close walls.
        { 2, 40, 0.5, 1.078, 1.344 },
        { 2, 60, 0.5, 1.043, 1.196 },
        { 2, 70, 0.5, 1.016, 1.104 },
        { 2, 80, 0.5, 1.000, 1.038 },
        { 2, 90, 0.5, 0.984, 0.945 },
        // Three close walls.
        { 3, 40, 0.5, 1.080, 1.272 },
        { 3, 60, 0.5, 1.158, 1.046 },
        { 3, 70, 0.5, 1.020, 1.086 },
        { 3, 80, 0.5, 1.002, 1.019 },
        { 3, 90, 0.5, 0.981, 0.934 },
        // Each limit belongs to the band below it.
        { 1, 55, 0.5, 1.095, 1.366 },
        { 1, 55.001, 0.5, 1.055, 1.229 },
        { 1, 65, 0.5, 1.055, 1.229 },
        { 1, 65.001, 0.5, 1.012, 1.136 },
        { 1, 75, 0.5, 1.012, 1.136 },
        { 1, 75.001, 0.5, 0.982, 1.032 },
        { 1, 85, 0.5, 0.982, 1.032 },
        { 1, 85.001, 0.5, 0.965, 0.931 },
        // The formulas hold up to a ratio of 0.75; beyond it the factors fade to 1 at 1.5.
        { 3, 90, 0.75, 1.005, 0.993 },
        { 1, 40, 1.0, 1.0 + 0.1 * (0.5 / 0.75), 1.0 + 0.369 * (0.5 / 0.75) },
        { 2, 60, 1.5, 1.0, 1.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.walls << " walls, " << c.wov << " % wov, r " << c.ratio);
        const WallFactors f = WallProximityFactors(c.walls, c.wov, c.ratio);
        EXPECT_NEAR(f.rpm, c.rpm, 1e-9);
        EXPECT_NEAR(f.bhp, c.bhp, 1e-9);
    }
}

// A cart line stored before the wizard was answered for a plenum its size does not fit keeps that
// size; with the factors of -1 that mark it there is no corrected curve: drawing the line says why
// and draws nothing, instead of a curve at minus its speed.
TEST(PlenumUnusableSize, AStoredLineSaysWhyInsteadOfDrawingWithMinusOne)
{
    const char* head = "Model XQJ-20 cannot be used in this plenum with the XQJ Wizard's answers";
    const char* tail = ": it has no Wall Proximity Correction Factors, so its fan curve cannot be drawn.";
    const struct {
        const char* name;
        int16_t note;
        double rpm, bhp;
        const char* why; // empty: the size is usable
    } cases[] = {
        { "too_big", kWallNoteSize, -1, -1, " (the fan is too big for the plenum)" },
        { "too_close", kWallNoteClose, -1, -1, " (the fan is too close to a wall; no data are available)" },
        { "marked_without_a_note", 0, -1, -1, "" },
        { "corrected", 0, 1.05, 1.1, nullptr },
        { "uncorrected", 0, 1, 1, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gPlenumBySize.WallNote[20] = c.note;
        const QString expected
            = c.why ? QLatin1String(head) + QLatin1String(c.why) + QLatin1String(tail) : QString();
        EXPECT_EQ(UnusablePlenumSizeText(QStringLiteral("XQJ-20"), 20, c.rpm, c.bhp), expected);
        FanCurveInputs in;
        in.model = QStringLiteral("XQJ-20");
        in.applyWallFactors = true;
        in.rpmFactors.fill(1);
        in.bhpFactors.fill(1);
        in.rpmFactors[20] = c.rpm;
        in.bhpFactors[20] = c.bhp;
        in.selRpm = 1500;
        in.selBhp = 3;
        in.refRpm = 1000;
        in.cfm = 5000;
        in.sp = 2;
        // SP = 4 - CFM / 2500, BHP = 1 + CFM / 5000 at 1000 rpm.
        in.pointCount = 5;
        for (int j = 1; j <= 5; ++j) {
            in.curve[1][j] = 2500.0f * float(j - 1);
            in.curve[2][j] = 4 - in.curve[1][j] / 2500;
            in.curve[3][j] = 1 + in.curve[1][j] / 5000;
        }
        if (c.why) {
            try {
                ComputeFanCurve(in);
                ADD_FAILURE() << "drawn";
            } catch (const std::exception& failure) {
                EXPECT_EQ(QString::fromStdString(failure.what()), expected);
            }
        } else {
            EXPECT_NO_THROW(ComputeFanCurve(in));
        }
    }

    // Through the curve window, as the submittal draws a stored line at its own speed and power.
    testing_support::TempFolder temp;
    ASSERT_FALSE(testing_support::OpenDemoCopy(temp).isEmpty());
    gPlenumApplyWallFactors = true;
    gPlenumRpmFactor[20] = gPlenumBhpFactor[20] = -1;
    gPlenumBySize.WallNote[20] = kWallNoteSize;
    FanPoint point;
    point.Series = QStringLiteral("XQJ-AF");
    point.Model = QStringLiteral("XQJ-20");
    point.CFM = 6000;
    point.SP = 1.5f;
    ASSERT_TRUE(LoadModelCurve(point));
    gSelSeries = point.Series;
    gSelRpm = point.RPM = 1500;
    gSelBhp = point.BHP = 3;
    frmGraph* form = frmGraph::instance();
    messages().setNextAnswer(platform::ResultOk);
    DrawFanCurve(point);
    EXPECT_EQ(messages().shownTexts(),
        QStringList { QLatin1String(head) + QLatin1String(" (the fan is too big for the plenum)")
            + QLatin1String(tail) });
    EXPECT_TRUE(form->GraphLarge->points(1).isEmpty());
    form->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PlenumFolder, NoOperatingPointMarksTheSizeOnce)
{
    // Two sizes whose (faulty) curves climb from 4 to 30 in. wg by 2500 CFM: no speed of either
    // meets the system curve of 2000 CFM at 0.05 in. wg.
    QStringList lines { "\"header\"" };
    for (const char* model : { "XQJ-20", "XQJ-22" }) {
        QString line = record("XQJ-AF", QLatin1String(model), 1);
        line.replace(QStringLiteral(
                         ",5,0,4,1.000000,2500,3,1.500000,5000,2,2.000000,7500,1,2.500000,10000,0,3.000000,"),
            QStringLiteral(",2,0,4,1.000000,2500,30,1.500000,"));
        lines << line;
    }
    QFile::remove(mFolder->modelsFile());
    ASSERT_TRUE(platform::writeTextLines(mFolder->modelsFile(), lines));
    ASSERT_TRUE(lines[1].contains(QLatin1String(",2,0,4,")));
    gSelSp = 0.05f;
    PlenumInputs in = rectangular("12", "12");
    in.skipWalls = false;
    in.wallA = QStringLiteral("20");
    in.wallB = QStringLiteral("100");
    in.wallH = QStringLiteral("100");
    messages().setNextAnswer(platform::ResultOk);
    const PlenumResult r = ComputePlenumCorrections(in);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("XQJ-20, XQJ-22")));
    ASSERT_EQ(r.columns.size(), 2);
    EXPECT_EQ(r.columns[0].rows[6], QStringLiteral("*no data"));
    // The calculation of the size ends there: its factors stay 1, as reset.
    EXPECT_EQ(gPlenumRpmFactor[20], 1);
    EXPECT_EQ(gPlenumBhpFactor[22], 1);
    EXPECT_EQ(gPlenumBySize.WallNote[22], kWallNoteNoData);
}

} // namespace
