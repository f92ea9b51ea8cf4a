// The drive search on small hand-made catalogues whose drives are worked out by hand: the speed
// window, the sheave setting, belt length, section and reference, metric shafts, the groove and
// pulley rules, the ordering, the 101-row table and the failures.

#include "demodata/catalogue_tables.h"
#include "demodata/drive_catalogue.h"
#include "drives/drive_search.h"
#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace drives;

namespace {

const QStringList kBeltRefs { QStringLiteral("\"Belt references\""), QStringLiteral("\"Code\",\"Reference\""),
    QStringLiteral("\"B35\",\"B35 / 5L380\""), QStringLiteral("\"4L240\",\"4L240 / A22\""),
    QStringLiteral("\"4L380\",\"4L380 / A36\"") };

// One motor sheave (1VP40: 4L 2.5-3.5 over 5 turns, B 2.9-3.9 over 6 to 1 turns) and one blower
// sheave (BK55: 4L 4.5, B 4.9) with a 1 in. and a 1-3/16 in. bushing.
const QStringList kMotor { QStringLiteral("\"Motor sheaves\",\"test\""),
    QStringLiteral("\"1VP40\",1,2.5,5,3.5,0,2.9,6,3.9,1,3,0,2"), QStringLiteral("\"5/8\",\"1VP40X58\""),
    QStringLiteral("\"7/8\",\"1VP40X78\"") };
const QStringList kBlower { QStringLiteral("\"Blower sheaves\",\"test\""),
    QStringLiteral("\"BK55\",1,4.5,4.9,5,0,2"), QStringLiteral("\"1\",\"22016\",\"BK55H\""),
    QStringLiteral("\"1-3/16\",\"22019\",\"BK55H\"") };
const QStringList kMetric { QStringLiteral("\"22019\",\"32028\"") };

struct Catalogue {
    testing_support::TempFolder folder;

    explicit Catalogue(const QStringList& motor = kMotor, const QStringList& blower = kBlower,
        const QStringList& belts = kBeltRefs, const QStringList& metric = kMetric)
    {
        write("vpdrive.dta", motor);
        write("fpdrive.dta", blower);
        write("beltref.dta", belts);
        write("bushingx.dta", metric);
    }
    void write(const char* name, const QStringList& lines) const
    {
        ASSERT_TRUE(platform::writeTextLines(folder.file(QString::fromLatin1(name)), lines));
    }
    DriveSearchInputs inputs(const char* hp = "1", const char* rpm = "1200") const
    {
        DriveSearchInputs in;
        in.motorRpmOption = 1;
        in.hpText = QString::fromLatin1(hp);
        in.rpmText = QString::fromLatin1(rpm);
        in.shaftText = QStringLiteral("1.1875");
        in.centreDistanceText = QStringLiteral("12");
        in.model = QStringLiteral("785-12");
        in.motorShaft = QStringLiteral("7/8");
        in.dataPath = folder.path();
        return in;
    }
};

std::vector<ComponentRow> NoComponents(const QString&)
{
    return {};
}

DriveSearchState Search(const DriveSearchInputs& in, const ComponentSource& components = NoComponents)
{
    DriveSearchState state;
    EXPECT_TRUE(RunDriveSearch(in, state, components)) << state.failure.toStdString();
    return state;
}

} // namespace

TEST(DriveSearch, WorksOutTheDriveByHand)
{
    Catalogue c;
    const DriveSearchState s = Search(c.inputs());
    ASSERT_EQ(s.mDriveCount, 1);
    EXPECT_EQ(s.mDriveIndex, 0);
    EXPECT_EQ(s.mMotorRpm, 1750);
    // 1750 x 2.9 / 4.9 = 1035.7 and 1750 x 3.9 / 4.9 = 1392.9; 1200 rpm is passed at the fifth
    // half turn (3.4 in: 1214 rpm), so the setting is four half turns in: 3.3 in, 4 turns open.
    // Belt: 8.2 x 1.57 + 24 + 1.6 x 3.814 deg in radians = 36.98 in: B35.
    const DriveRow& row = s.mDrives[0];
    const QStringList expected { "1VP40", "7/8", "1VP40X78", "4", "B35 \\ B35 / 5L380", "BK55", "1-3/16",
        "22019", "BK55H", "1035", "1392" };
    for (int col = 1; col <= 11; ++col)
        EXPECT_EQ(row[col], expected[col - 1]) << "column " << col;
    EXPECT_TRUE(row[0].isEmpty());
    EXPECT_TRUE(s.mDrives[1][1].isEmpty());
}

TEST(DriveSearch, SpeedWindowExcludesTheMinimumAndIncludesTheMaximum)
{
    Catalogue c;
    EXPECT_EQ(Search(c.inputs("1", "1035")).mDriveCount, 0);
    EXPECT_EQ(Search(c.inputs("1", "1036")).mDriveCount, 1);
    EXPECT_EQ(Search(c.inputs("1", "1393")).mDriveCount, 0);
    const DriveSearchState top = Search(c.inputs("1", "1392"));
    ASSERT_EQ(top.mDriveCount, 1);
    EXPECT_EQ(top.mDrives[0][ColTurnsOpen], "1"); // the last setting: 6 - 10 / 2
}

TEST(DriveSearch, BeltSectionsAndNumbers)
{
    // 4L at 0.75 HP (972 to 1361 rpm, set at 3.0 in.: 35.87 in., 4L370), B above, 5VX from
    // 40 HP, whose number is ten times the B formula; three-groove sheaves rated 50 HP serve all.
    const QStringList motor { QStringLiteral("h,h"),
        QStringLiteral("\"1VP40\",3,2.5,5,3.5,0,2.9,6,3.9,1,50,0,1"),
        QStringLiteral("\"7/8\",\"1VP40X78\"") };
    const QStringList blower { QStringLiteral("h,h"), QStringLiteral("\"3B55\",3,4.5,4.9,50,0,1"),
        QStringLiteral("\"1-3/16\",\"22019\",\"3B55SDS\"") };
    Catalogue c(motor, blower);
    struct Case {
        const char* hp;
        const char* belt;
    };
    for (const Case& k : { Case { ".75", "4L370 \\ none" }, Case { "1", "B35 \\ B35 / 5L380" },
             Case { "39.9", "B35 \\ B35 / 5L380" }, Case { "40", "5VX350 \\ none" } }) {
        const DriveSearchState s = Search(c.inputs(k.hp, "1200"));
        ASSERT_EQ(s.mDriveCount, 1) << k.hp;
        EXPECT_EQ(s.mDrives[0][ColBelt], k.belt) << k.hp;
    }
}

TEST(DriveSearch, ShortBBeltsTurnFourL)
{
    // At 5 in. centres the belt is 23.13 in.: B21, which is no stock belt; the drive takes the
    // 4L240, whose reference replaces the text. Without that reference the B text stays.
    Catalogue c;
    DriveSearchInputs in = c.inputs();
    in.centreDistanceText = QStringLiteral("5");
    EXPECT_EQ(Search(in).mDrives[0][ColBelt], "4L240 \\ 4L240 / A22");
    c.write("beltref.dta", { QStringLiteral("h"), QStringLiteral("h") });
    EXPECT_EQ(Search(in).mDrives[0][ColBelt], "B21 \\ none");
    // 8.6 in. gives 30.4 in.: B28, a B belt.
    in.centreDistanceText = QStringLiteral("8.6");
    EXPECT_EQ(Search(in).mDrives[0][ColBelt], "B28 \\ none");
}

TEST(DriveSearch, BlowerShaftPicksTheBushingLine)
{
    Catalogue c;
    struct Case {
        const char* shaft;
        const char* bore;
        const char* bushing;
    };
    for (const Case& k : { Case { "1", "1", "22016" }, Case { "1.1875", "1-3/16", "22019" },
             Case { "28", "1-3/16", "32028" } }) {
        DriveSearchInputs in = c.inputs();
        in.shaftText = QString::fromLatin1(k.shaft);
        const DriveSearchState s = Search(in);
        ASSERT_EQ(s.mDriveCount, 1) << k.shaft;
        EXPECT_EQ(s.mDrives[0][ColBlowerBore], k.bore);
        EXPECT_EQ(s.mDrives[0][ColBushing], k.bushing);
    }
    DriveSearchInputs in = c.inputs();
    in.shaftText = QStringLiteral("1.4375");
    EXPECT_EQ(Search(in).mDriveCount, 0);
    in.shaftText = QStringLiteral("30"); // 30 mm is no standard bore
    EXPECT_EQ(Search(in).mDriveCount, 0);
    in = c.inputs();
    in.motorShaft = QStringLiteral("1-1/8");
    EXPECT_EQ(Search(in).mDriveCount, 0);
}

TEST(DriveSearch, BoreFractionsAndGrooveThresholds)
{
    EXPECT_EQ(BoreFractionValue(QStringLiteral("1-11/16")), 1.6875);
    EXPECT_EQ(BoreFractionValue(QStringLiteral("2-11/16")), 2.6875);
    EXPECT_EQ(BoreFractionValue(QStringLiteral("5/8")), -1);
    EXPECT_EQ(GrooveThreshold(QStringLiteral("785-12"), 1.4375), 7.5f);
    EXPECT_EQ(GrooveThreshold(QStringLiteral("785-12"), 1.6875), 5.0f);
    EXPECT_EQ(GrooveThreshold(QStringLiteral("GKDI-20"), 1.9375), 1.0f);
    EXPECT_EQ(GrooveThreshold(QStringLiteral("GKDI-12"), 1.9375), 5.0f);
}

// A sheave runs one belt a groove, and its name begins with the groove count.
TEST(DriveSearch, BeltsOfASheave)
{
    const struct {
        const char* sheave;
        int belts;
        const char* mark;
    } cases[] = {
        { "BK55", 1, "" },
        { "MFAL40", 1, "" },
        { "1VP40", 1, "" },
        { "2BK65", 2, " (2)" },
        { "2B5V94", 2, " (2)" },
        { "3B110", 3, " (3)" },
        { " 3B110 ", 3, " (3)" },
        { "1402", 1, "" }, // a number with no belt section after it names no grooves
        { "", 1, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheave);
        EXPECT_EQ(SheaveBelts(QString::fromLatin1(c.sheave)), c.belts);
        EXPECT_EQ(BeltCountMark(QString::fromLatin1(c.sheave)), QString::fromLatin1(c.mark));
    }
}

TEST(DriveSearch, GrooveCountChoosesTheMotorSheaves)
{
    const QStringList motor { QStringLiteral("h,h"),
        QStringLiteral("\"1VP40\",1,2.5,5,3.5,0,2.9,6,3.9,1,25,0,1"), QStringLiteral("\"7/8\",\"A\""),
        QStringLiteral("\"2VP40\",2,2.5,5,3.5,0,2.9,6,3.9,1,25,0,1"), QStringLiteral("\"7/8\",\"B\"") };
    const QStringList blower { QStringLiteral("h,h"), QStringLiteral("\"BK55\",1,4.5,4.9,25,0,1"),
        QStringLiteral("\"1-15/16\",\"1\",\"BK55SDS\""), QStringLiteral("\"2BK55\",2,4.5,4.9,25,0,1"),
        QStringLiteral("\"1-15/16\",\"2\",\"2BK55SDS\"") };
    Catalogue c(motor, blower);
    struct Case {
        const char* model;
        const char* hp;
        const char* sheave;
    };
    // Shaft 1-15/16 in.: the threshold is 5 HP, for the large GKDI models 1 HP.
    for (const Case& k : { Case { "785-12", "4.9", "1VP40" }, Case { "785-12", "5", "2VP40" },
             Case { "GKDI-20", ".75", "1VP40" }, Case { "GKDI-20", "1", "2VP40" } }) {
        DriveSearchInputs in = c.inputs(k.hp);
        in.model = QString::fromLatin1(k.model);
        in.shaftText = QStringLiteral("1.9375");
        const DriveSearchState s = Search(in);
        ASSERT_EQ(s.mDriveCount, 1) << k.model << " " << k.hp;
        EXPECT_EQ(s.mDrives[0][ColMotorSheave], k.sheave);
    }
}

TEST(DriveSearch, LightDutySheavesPairOnlyWithEachOther)
{
    const QStringList motor { QStringLiteral("h,h"),
        QStringLiteral("\"MVL40\",1,2.5,5,3.5,0,2.9,6,3.9,1,1,0,1"), QStringLiteral("\"7/8\",\"MVL40X78\""),
        QStringLiteral("\"1VP40\",1,2.5,5,3.5,0,2.9,6,3.9,1,3,0,1"), QStringLiteral("\"7/8\",\"1VP40X78\"") };
    const QStringList blower { QStringLiteral("h,h"), QStringLiteral("\"MFAL45\",1,4.5,4.9,1,0,1"),
        QStringLiteral("\"1-3/16\",\"1\",\"MFAL45\""), QStringLiteral("\"BK55\",1,4.5,4.9,5,0,1"),
        QStringLiteral("\"1-3/16\",\"2\",\"BK55H\"") };
    Catalogue c(motor, blower);
    const DriveSearchState s = Search(c.inputs());
    ASSERT_EQ(s.mDriveCount, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(
            s.mDrives[i][ColMotorSheave].startsWith("MVL"), s.mDrives[i][ColBlowerSheave].startsWith("MFAL"));
}

TEST(DriveSearch, PulleySizeRules)
{
    Catalogue c;
    auto rows = [](double bearingHp, double pulleyPd, double pulleyMax) {
        return [=](const QString& model) {
            return std::vector<ComponentRow> { { model, QStringLiteral("1-3/16\""), bearingHp, pulleyPd,
                                                   pulleyMax },
                { model, QStringLiteral("1-7/16\""), 0, 9, 0 } };
        };
    };
    DriveSearchInputs in = c.inputs();
    in.selectionShaftCaption = QStringLiteral("1.1875");
    // Minimum blower pulley from 1 HP: 5.0 in. is above the B pitch diameter 4.9.
    DriveSearchState s;
    EXPECT_TRUE(RunDriveSearch(in, s, rows(1, 5.0, 0)));
    EXPECT_EQ(s.mDriveCount, 0);
    EXPECT_TRUE(gMinPulley.Applies);
    EXPECT_EQ(gMinPulley.Limits[0], 1.0f);
    EXPECT_EQ(gMinPulley.Limits[1], 5.0f);
    EXPECT_EQ(Search(in, rows(1, 4.9, 0)).mDriveCount, 1);
    EXPECT_EQ(Search(in, rows(1.5, 5.0, 0)).mDriveCount, 1); // below BearingHP
    // The selection window's shaft has no row, or there is none: no minimum, whatever the
    // drive window's shaft.
    in.selectionShaftCaption = QStringLiteral("1.25");
    EXPECT_EQ(Search(in, rows(1, 5.0, 0)).mDriveCount, 1);
    EXPECT_FALSE(gMinPulley.Applies);
    in.selectionShaftCaption.clear();
    EXPECT_EQ(Search(in, rows(1, 5.0, 0)).mDriveCount, 1);
    EXPECT_FALSE(gMinPulley.Applies);

    // Largest pulley, on the 4L pitch diameter 4.5: pulleymax first, then the built-in table.
    EXPECT_EQ(Search(in, rows(0, 0, 4.4)).mDriveCount, 0);
    EXPECT_EQ(Search(in, rows(0, 0, 4.5)).mDriveCount, 1);
    EXPECT_EQ(LargestBlowerPd(QStringLiteral("XRH-B-24")), 11.35f);
    EXPECT_EQ(LargestBlowerPd(QStringLiteral("5710VIB2")), 11.0f);
    EXPECT_EQ(LargestBlowerPd(QStringLiteral("785-12")), 0.0f);
    const QStringList big { QStringLiteral("h,h"), QStringLiteral("\"BK90\",1,8,8.4,5,0,1"),
        QStringLiteral("\"1-3/16\",\"22019\",\"BK90SDS\"") };
    c.write("fpdrive.dta", big);
    in = c.inputs("1", "700"); // 1750 x 2.9 / 8.4 = 604 to 812
    EXPECT_EQ(Search(in).mDriveCount, 1);
    in.model = QStringLiteral("707");
    EXPECT_EQ(Search(in).mDriveCount, 1); // 8 in. is not above the limit
    in.model = QStringLiteral("XRH-B-10");
    EXPECT_EQ(Search(in).mDriveCount, 0);
    EXPECT_EQ(Search(in, rows(0, 0, 8.5)).mDriveCount, 1); // pulleymax wins over the table
}

TEST(DriveSearch, OrdersTheMostCentralFirst)
{
    // One motor sheave, four blower sheaves in the file order BK55, BK57, BK52, BK60; margins at
    // 1200 rpm: BK55 165 (1035-1392), BK57 138 (995-1338), BK52 97 (1103-1483), BK60 63 (939-1263).
    QStringList blower { QStringLiteral("h,h") };
    for (const auto& [name, b] : { std::pair { "BK55", "4.9" }, std::pair { "BK57", "5.1" },
             std::pair { "BK52", "4.6" }, std::pair { "BK60", "5.4" } })
        blower << QStringLiteral("\"%1\",1,4,%2,5,0,1").arg(QLatin1String(name), QLatin1String(b))
               << QStringLiteral("\"1-3/16\",\"22019\",\"%1H\"").arg(QLatin1String(name));
    Catalogue c(kMotor, blower);
    const DriveSearchState s = Search(c.inputs());
    ASSERT_EQ(s.mDriveCount, 4);
    QStringList order;
    for (int i = 0; i < 4; ++i)
        order << s.mDrives[i][ColBlowerSheave];
    EXPECT_EQ(order.join(' '), "BK55 BK57 BK52 BK60");
    EXPECT_EQ(s.mDriveIndex, 0);
}

TEST(DriveSearch, KeepsAndOrdersTheFirst101Drives)
{
    QStringList blower { QStringLiteral("h,h"), QStringLiteral("\"BK55\",1,4.5,4.9,5,0,130") };
    for (int i = 0; i < 130; ++i)
        blower << QStringLiteral("\"1-3/16\",\"22019\",\"P%1\"").arg(i);
    Catalogue c(kMotor, blower);
    const DriveSearchState s = Search(c.inputs());
    EXPECT_EQ(s.mDriveCount, 101);
    EXPECT_TRUE(s.tableFull);
    EXPECT_EQ(s.mDrives[100][ColBlowerPart], "P100");
    EXPECT_EQ(s.mDriveIndex, 0);
}

TEST(DriveSearch, MotorSpeedOptions)
{
    Catalogue c;
    struct Case {
        int option;
        const char* other;
        int rpm;
        bool refused;
    };
    for (const Case& k : { Case { 1, "", 1750, false }, Case { 2, "", 3450, false },
             Case { 3, "1140.5", 1140, false }, Case { 3, "0", 1725, true }, Case { 3, "32000", 1725, true },
             Case { 3, "abc", 1725, true }, Case { 0, "", 1725, false } }) {
        DriveSearchInputs in = c.inputs();
        in.motorRpmOption = k.option;
        in.rpmOtherText = QString::fromLatin1(k.other);
        const DriveSearchState s = Search(in);
        EXPECT_EQ(s.mMotorRpm, k.rpm) << k.other;
        EXPECT_EQ(s.rpmOtherRefused, k.refused) << k.other;
    }
}

TEST(DriveSearch, FailuresEndTheSearchWithAMessage)
{
    struct Case {
        const char* file;
        QStringList lines;
        const char* message;
    };
    const QStringList twoDrives { QStringLiteral("h,h"), QStringLiteral("\"BK55\",1,4.5,4.9,5,0,2"),
        QStringLiteral("\"1-3/16\",\"22019\",\"BK55H\""), QStringLiteral("\"1-3/16\",\"22019\"") };
    const QList<Case> cases {
        { "fpdrive.dta", twoDrives, "does not hold a bore, a bushing and a part number" },
        { "fpdrive.dta", { "h,h", "\"BK55\",1,4.5,4.9,5,0" }, "fpdrive.dta ends inside a record" },
        { "fpdrive.dta", { "h,h", "\"BK55\",1,4.5,x4.9,5,0,1", "\"1\",\"1\",\"1\"" }, "is not a number" },
        { "vpdrive.dta", { "h,h", "\"1VP40\",1,2.5,5,3.5,0,2.9,6,3.9,6,3,0,1", "\"7/8\",\"A\"" },
            "vpdrive.dta: motor sheave 1VP40 has the same turns open at both ends of its range." },
        { "fpdrive.dta", { "h,h", "\"BK0\",1,0,0,5,0,1", "\"1-3/16\",\"1\",\"BK0\"" },
            "fpdrive.dta: blower sheave BK0 has a pitch diameter of 0." },
    };
    for (const Case& k : cases) {
        Catalogue c;
        c.write(k.file, k.lines);
        DriveSearchState s;
        EXPECT_FALSE(RunDriveSearch(c.inputs(), s, NoComponents)) << k.message;
        EXPECT_TRUE(s.failure.contains(QLatin1String(k.message))) << s.failure.toStdString();
    }
    // A failure keeps the rows found so far, unordered, and leaves the index alone.
    Catalogue c(kMotor, twoDrives);
    DriveSearchState s;
    s.mDriveIndex = 1;
    testing_support::messages().setNextAnswer(platform::ResultOk);
    EXPECT_FALSE(SearchDrives(c.inputs(), s, NoComponents));
    EXPECT_EQ(s.mDriveCount, 1);
    EXPECT_EQ(s.mDriveIndex, 1);
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_EQ(testing_support::messages().shown()[0].style, platform::MsgOk);

    // Centre distance 0 and a missing file.
    Catalogue zero;
    DriveSearchInputs in = zero.inputs();
    in.centreDistanceText = QStringLiteral("0");
    EXPECT_FALSE(RunDriveSearch(in, s, NoComponents));
    EXPECT_TRUE(s.failure.contains("The centre distance is 0: enter a centre distance above 0."))
        << s.failure.toStdString();
    QFile::remove(zero.folder.file(QStringLiteral("beltref.dta")));
    EXPECT_FALSE(RunDriveSearch(zero.inputs(), s, NoComponents));
    EXPECT_TRUE(s.failure.contains("beltref.dta was not found")) << s.failure.toStdString();
    // The files are released: the next search reads them again.
    zero.write("beltref.dta", kBeltRefs);
    EXPECT_EQ(Search(zero.inputs()).mDriveCount, 1);
}

TEST(DriveSearch, CatalogueFilesAreFoundWithoutRegardToCase)
{
    Catalogue c;
    QDir dir(c.folder.path());
    ASSERT_TRUE(dir.rename(QStringLiteral("vpdrive.dta"), QStringLiteral("VPDRIVE.DTA")));
    EXPECT_EQ(Search(c.inputs()).mDriveCount, 1);
}

// The demo folder's catalogue with its component table: the duties the other windows' tests and
// the user's first tries rely on.
TEST(DriveSearchDemo, UsualBroadAndHighSpeedDuties)
{
    testing_support::TempFolder folder;
    const QString database = folder.file(QStringLiteral("Database"));
    QDir().mkpath(database);
    demodata::WriteDriveCatalogue(folder.path());
    demodata::WriteCatalogueTables(database, false);
    gDbfDb = platform::CatalogueDb::openFolder(database);
    struct Duty {
        const char* model;
        const char* hp;
        const char* bore;
        const char* shaft;
        const char* centre;
        int option;
        const char* rpm;
        int lowest;
        int highest;
    };
    const Duty duties[] {
        { "GKDI-20", "2", "5/8", "1.4375", "20", 1, "800", 3, 30 }, // usual: two-groove from 1 HP
        { "785-12", "1", "5/8", "1", "12.5", 1, "1100", 101, 101 }, // broad: the table is full
        { "RBI-12", "2", "5/8", "1.1875", "13", 1, "3600", 0, 0 }, // high speed: none at 1750
        { "RBI-12", "2", "5/8", "1.1875", "13", 2, "3600", 3, 101 }, // but some at 3450
    };
    for (const Duty& d : duties) {
        DriveSearchInputs in;
        in.model = QString::fromLatin1(d.model);
        in.hpText = QString::fromLatin1(d.hp);
        in.motorShaft = QString::fromLatin1(d.bore);
        in.shaftText = QString::fromLatin1(d.shaft);
        in.centreDistanceText = QString::fromLatin1(d.centre);
        in.motorRpmOption = d.option;
        in.rpmText = QString::fromLatin1(d.rpm);
        in.dataPath = folder.path();
        const DriveSearchState s = Search(in, CatalogueComponents);
        SCOPED_TRACE(d.model);
        EXPECT_GE(s.mDriveCount, d.lowest);
        EXPECT_LE(s.mDriveCount, d.highest);
        EXPECT_EQ(s.tableFull, d.lowest == 101);
        // Most central first, and every row a whole drive.
        for (int i = 0; i < s.mDriveCount; ++i) {
            const DriveRow& row = s.mDrives[static_cast<size_t>(i)];
            for (int col = 1; col <= 11; ++col)
                EXPECT_FALSE(row[col].isEmpty()) << i << " " << col;
            EXPECT_LT(row[ColMinRpm].toInt(), QString::fromLatin1(d.rpm).toInt());
            EXPECT_GE(row[ColMaxRpm].toInt(), QString::fromLatin1(d.rpm).toInt());
            EXPECT_EQ(row[ColMotorBore], in.motorShaft);
            EXPECT_EQ(BoreFractionValue(row[ColBlowerBore]), vb::Val(in.shaftText));
        }
        const double r = vb::Val(in.rpmText);
        auto margin = [&](int i) {
            const DriveRow& row = s.mDrives[static_cast<size_t>(i)];
            return std::min(r - row[ColMinRpm].toDouble(), row[ColMaxRpm].toDouble() - r);
        };
        for (int i = 1; i < s.mDriveCount; ++i)
            EXPECT_GE(margin(i - 1), margin(i)) << i;
    }
    gDbfDb.reset();
}
