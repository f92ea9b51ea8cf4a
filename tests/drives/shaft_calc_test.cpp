// Shaft size, critical speed and bearing life as worked cases: the published example and two
// twins worked by hand from the formulas, in L10 and L50 mode, with every colour; then the edges
// of the colours, the horsepower classes, the centre distance and every failed division.

#include "drives/shaft_calc.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Runs the shaft calculation on entries given as text and compares the texts, colours and stop
// reasons it hands back. Inputs builds a full set of entries, and most tests start from Example
// and change one or two boxes or panel settings, so a differing result points at that change.
// CalculateShaft also reads and writes a ShaftRunState: tests of carried-over values seed one or
// pass it through several runs, while the table-driven tests make a fresh one per case. Letter
// shortens each colour so that three of them fit in a table cell. The last two tests call
// WheelDiameter and ProposeBlowerPulley directly, with no state.
char Letter(Verdict v)
{
    switch (v) {
    case Verdict::Red:
        return 'R';
    case Verdict::Yellow:
        return 'Y';
    case Verdict::Green:
        return 'G';
    case Verdict::White:
        return 'W';
    // None leaves the switch and gets the dash below. There is no default label, so a compiler
    // that checks enum switches can point out a Verdict value added later.
    case Verdict::None:
        break;
    }
    return '-';
}

// The boxes are passed as text because the calculation itself reads what was typed, and several
// tests rely on entries such as "4 in" or "x" reaching it unchanged. The text parameters follow
// the order of the assignments below; swapping two of them still compiles.
ShaftInputs Inputs(Arrangement arrangement, const char* wheel, const char* weight, const char* hp,
    const char* rpm, const char* hours, const char* l1, const char* l2, const char* l3, const char* bppd,
    const char* pw)
{
    ShaftInputs in;
    in.series = QStringLiteral("585 Series");
    in.arrangement = arrangement;
    in.wheelSize = QString::fromLatin1(wheel);
    in.wheelWeight = QString::fromLatin1(weight);
    in.bhp = QString::fromLatin1(hp);
    in.rpm = QString::fromLatin1(rpm);
    in.hoursPerDay = QString::fromLatin1(hours);
    in.l1 = QString::fromLatin1(l1);
    in.l2 = QString::fromLatin1(l2);
    in.l3 = QString::fromLatin1(l3);
    in.bppd = QString::fromLatin1(bppd);
    in.pw = QString::fromLatin1(pw);
    // All ten sizes count as shown, so the closing message is judged over the whole table unless a
    // test hides some of them.
    in.shown.fill(true);
    return in;
}

// The published example: single arrangement, wheel 18-18 of 60 lb, 10 HP at 1200 rpm, 24 h a
// day, L1 4, L2 = L3 = 10, a 10 in blower pulley of 15 lb, the panel at its defaults.
ShaftInputs Example()
{
    // Other tests lean on L2 and L3 being equal here: the three-bearing failure case needs their
    // difference to be 0, and the span warnings are set up around an L3 of 10. The force checks
    // also use the total length of 4 + 10 + 10 = 24 in and the span of 20 in.
    return Inputs(Arrangement::Single, "18-18", "60", "10", "1200", "24", "4", "10", "10", "10", "15");
}

// One run with everything it must show. Expected values are the displayed texts, so number format
// is tested along with the arithmetic: no zero before the point (".99"), no zero after it ("6."),
// and commas in long lives.
struct WorkedCase {
    const char* name;
    ShaftInputs in;
    // Kept apart from the entries so that the same ShaftInputs can serve both the L10 and the L50
    // case; the test copies it into them before the run.
    bool l50;
    const char* forceA;
    const char* forceB;
    const char* stress;
    char stressColour;
    const char* pull;
    const char* multiplier;
    const char* centreDistance;
    // Per size: life, years, critical speed, then the colours of size, life and speed.
    const char* rows[10][4];
};

// Worked from the formulas by hand (with the single-precision steps the rules name), not from
// this program's output.
std::vector<WorkedCase> WorkedCases()
{
    // The belt pull can be checked by hand: 63025 x 7.5 / 1100 is a torque of about 429.7 lb-in,
    // and over the 6 in radius of the 12 in pulley that gives 71.6, shown as 72.
    const ShaftInputs twin2
        = Inputs(Arrangement::TwoBearingTwin, "15-15", "45", "7.5", "1100", "16", "5", "9", "9", "12", "22");
    // L2 must stay below L3 for this arrangement: a larger L2 ends the run early, and an equal one
    // leaves no deflection to divide by.
    const ShaftInputs twin3
        = Inputs(Arrangement::ThreeBearingTwin, "20-20", "95", "5", "1700", "8", "6", "5", "35", "6", "5");
    // Years are the shown hours over a year's use. The first row has 15,129 / (24 x 365) = 1.73,
    // shown as 1.7; the same row of the 16-hour twin has 24,151 / 5,840 = 4.1. The L50 rows
    // multiply the life before it is rounded, which is why 15,129 becomes 75,643 and not 75,645.
    return {
        { "single_l10", Example(), false, "282", "-28", ".99", 'W', "105", "1.56", "20.7",
            { { "15,129", "1.7", "948", "RRR" }, { "19,445", "2.2", "1,669", "RRG" },
                { "52,622", "6.", "2,334", "GGG" }, { "116,137", "13.3", "3,372", "GGG" },
                { "239,393", "27.3", "4,573", "GGG" }, { "292,744", "33.4", "5,919", "GGG" },
                { "540,836", "61.7", "7,395", "GGG" }, { "954,356", "108.9", "7,783", "GGG" },
                { "940,467", "107.4", "8,987", "GGG" }, { "1,537,614", "175.5", "10,678", "GGG" } } },
        { "single_l50", Example(), true, "282", "-28", ".99", 'W', "105", "1.56", "20.7",
            { { "75,643", "8.6", "948", "RRR" }, { "97,224", "11.1", "1,669", "RRG" },
                { "263,110", "30.", "2,334", "GGG" }, { "580,683", "66.3", "3,372", "GGG" },
                { "1,196,966", "136.6", "4,573", "GGG" }, { "1,463,721", "167.1", "5,919", "GGG" },
                { "2,704,181", "308.7", "7,395", "GGG" }, { "4,771,778", "544.7", "7,783", "GGG" },
                { "4,702,337", "536.8", "8,987", "GGG" }, { "7,688,072", "877.6", "10,678", "GGG" } } },
        { "two_bearing_twin_l10", twin2, false, "249", "-25", ".97", 'R', "72", "1.6", "17.25",
            { { "24,151", "4.1", "911", "RRR" }, { "31,004", "5.3", "1,610", "YYG" },
                { "83,811", "14.4", "2,260", "GGG" }, { "184,646", "31.6", "3,283", "GGG" },
                { "379,829", "65.", "4,479", "GGG" }, { "463,373", "79.3", "5,835", "GGG" },
                { "853,766", "146.2", "7,343", "GGG" }, { "1,505,488", "257.8", "7,743", "GGG" },
                { "1,480,244", "253.5", "8,991", "GGG" }, { "2,412,289", "413.1", "10,766", "GGG" } } },
        // L50 shows five times the hours; the colours still judge the L10 hours (31,004 is yellow).
        { "two_bearing_twin_l50", twin2, true, "249", "-25", ".97", 'R', "72", "1.6", "17.25",
            { { "120,753", "20.7", "911", "RRR" }, { "155,020", "26.5", "1,610", "YYG" },
                { "419,055", "71.8", "2,260", "GGG" }, { "923,232", "158.1", "3,283", "GGG" },
                { "1,899,145", "325.2", "4,479", "GGG" }, { "2,316,864", "396.7", "5,835", "GGG" },
                { "4,268,832", "731.", "7,343", "GGG" }, { "7,527,438", "1,288.9", "7,743", "GGG" },
                { "7,401,222", "1,267.3", "8,991", "GGG" }, { "12,061,445", "2,065.3", "10,766", "GGG" } } },
        // The wheel over the widest span (L3 - L2 = 30 in) runs the small shafts past 75 % of
        // their critical speed: long lives, red sizes.
        { "three_bearing_twin_l10", twin3, false, "166", "24", ".95", 'W', "62", "1.5", "23",
            { { "54,443", "18.6", "410", "RGR" }, { "68,862", "23.6", "723", "RGR" },
                { "183,570", "62.9", "1,011", "RGR" }, { "395,687", "135.5", "1,462", "RGR" },
                { "793,502", "271.7", "1,984", "GGG" }, { "940,248", "322.", "2,570", "GGG" },
                { "1,676,929", "574.3", "3,214", "GGG" }, { "2,932,085", "1,004.1", "3,384", "GGG" },
                { "2,806,571", "961.2", "3,910", "GGG" }, { "4,402,273", "1,507.6", "4,650", "GGG" } } },
    };
}

// Compares each displayed figure and colour of a complete run, for all ten sizes of each case.
TEST(ShaftCalc, WorkedCases)
{
    // The reference is not const because the loop writes l50 into the case's own entries. The
    // vector returned by WorkedCases lives until the loop ends, so the reference stays valid.
    for (WorkedCase& c : WorkedCases()) {
        SCOPED_TRACE(c.name);
        c.in.l50 = c.l50;
        // A new state per case keeps a remembered L2, belt pull or stress colour from reaching the
        // next case.
        ShaftRunState state;
        const ShaftOutcome out = CalculateShaft(c.in, BearingPanelSettings::defaults(), state);
        // A run that stopped early has no full table to compare, so the test ends here and prints
        // the failure text instead of reporting dozens of mismatches.
        ASSERT_EQ(out.stop, ShaftStop::None) << out.failure.toStdString();
        EXPECT_EQ(out.bearForceA, QString::fromLatin1(c.forceA));
        EXPECT_EQ(out.bearForceB, QString::fromLatin1(c.forceB));
        EXPECT_EQ(out.shaftStress, QString::fromLatin1(c.stress));
        EXPECT_EQ(Letter(out.stressColour), c.stressColour);
        EXPECT_EQ(out.pullFromMotor, QString::fromLatin1(c.pull));
        EXPECT_EQ(out.multiplier, QString::fromLatin1(c.multiplier));
        EXPECT_EQ(out.centerDistance, QString::fromLatin1(c.centreDistance));
        EXPECT_TRUE(out.finalMessage.isEmpty());
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i + 1);
            const ShaftRow& row = out.rows[i];
            EXPECT_EQ(row.life, QString::fromLatin1(c.rows[i][0]));
            EXPECT_EQ(row.years, QString::fromLatin1(c.rows[i][1]));
            EXPECT_EQ(row.critSpeed, QString::fromLatin1(c.rows[i][2]));
            // The order is size, life, speed, as in the last column of the table. "RRG" therefore
            // means a red size and life with a good critical speed.
            const std::string colours { Letter(row.shaftColour), Letter(row.lifeColour),
                Letter(row.critColour) };
            EXPECT_EQ(colours, c.rows[i][3]);
        }
    }
}

// Units typed after a number are dropped and the cleaned text is handed back for the boxes. The
// life of size 3 must equal the published example's 52,622, which shows that the cleaned numbers
// were also the ones used in the calculation.
TEST(ShaftCalc, NormalisesTheBoxesByTheirLeadingNumber)
{
    ShaftInputs in = Example();
    in.l1 = QStringLiteral("4 in");
    in.rpm = QStringLiteral("1200rpm");
    in.hoursPerDay = QStringLiteral("24 h");
    ShaftRunState state;
    const ShaftOutcome out = CalculateShaft(in, BearingPanelSettings::defaults(), state);
    ASSERT_TRUE(out.normalised);
    EXPECT_EQ(out.l1, QStringLiteral("4"));
    EXPECT_EQ(out.rpm, QStringLiteral("1200"));
    EXPECT_EQ(out.hoursPerDay, QStringLiteral("24"));
    EXPECT_EQ(out.rows[2].life, QStringLiteral("52,622"));
}

// Both limits belong to yellow: 30,000 and 35,000 hours are yellow, 29,990 is red and 35,010 is
// green. The critical speed of size 3 is well clear in this example, so its size colour follows
// the life alone.
TEST(ShaftCalc, LifeColoursAtTheirEdges)
{
    struct Case {
        const char* name;
        // Life grows with the cube of the rating. For 30,000 h at 1200 rpm the ratio of rating to
        // load cubed is 30,000 x 60 x 1200 / 1,000,000 = 2160, so the ratio is about 12.93; times
        // the load of about 282.2 lb that gives 3648.4.
        const char* rating; // size 3's rating that gives the life with the example's load
        const char* life;
        char colour;
    } cases[] = {
        { "below_30000", "3648.007600", "29,990", 'R' },
        { "exactly_30000", "3648.413024", "30,000", 'Y' },
        { "exactly_35000", "3840.781437", "35,000", 'Y' },
        { "above_35000", "3841.147191", "35,010", 'G' },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BearingPanelSettings panel = BearingPanelSettings::defaults();
        panel.ratings[2] = QString::fromLatin1(c.rating);
        ShaftRunState state;
        const ShaftOutcome out = CalculateShaft(Example(), panel, state);
        ASSERT_EQ(out.stop, ShaftStop::None);
        EXPECT_EQ(out.rows[2].life, QString::fromLatin1(c.life));
        EXPECT_EQ(Letter(out.rows[2].shaftColour), c.colour);
        EXPECT_EQ(Letter(out.rows[2].lifeColour), c.colour);
    }
}

// Checks which slider a horsepower selects and where the extra 12 in begin. A class includes its
// upper limit, so 3 HP still takes the first slider and 3.01 the second; 50.1 HP adds no distance
// and 50.2 does.
TEST(ShaftCalc, HorsepowerClassAndCentreDistanceEdges)
{
    struct Case {
        const char* name;
        const char* hp;
        int slider; // the panel slider that must count (1-based)
        const char* centreDistance;
    } cases[] = {
        { "hp_3_takes_slider1", "3", 1, "20.7" },
        { "hp_3.01_takes_slider2", "3.01", 2, "20.7" },
        { "hp_50.1_no_extra_distance", "50.1", 8, "20.7" },
        { "hp_50.2_adds_12_in", "50.2", 8, "32.7" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaftInputs in = Example();
        in.bhp = QString::fromLatin1(c.hp);
        // Only the slider of the class pulls; the force on the drive side tells which one.
        BearingPanelSettings only = BearingPanelSettings::defaults();
        only.sliders.fill(0);
        // The table counts sliders from 1, the array from 0. If the calculation picked another
        // slider it would find 0 there, and the two runs would show the same force.
        only.sliders[c.slider - 1] = 100;
        BearingPanelSettings none = BearingPanelSettings::defaults();
        none.sliders.fill(0);
        // Each run has its own state, so the panel settings are the only difference between the
        // two.
        ShaftRunState s1, s2;
        const ShaftOutcome withPull = CalculateShaft(in, only, s1);
        const ShaftOutcome without = CalculateShaft(in, none, s2);
        ASSERT_EQ(withPull.stop, ShaftStop::None);
        EXPECT_EQ(withPull.centerDistance, QString::fromLatin1(c.centreDistance));
        // 100 lb more belt pull on a 24 in arm over a 20 in span: 120 lb more on the drive side.
        EXPECT_EQ(withPull.bearForceA.toInt() - without.bearForceA.toInt(), 120);
    }
}

// The distance is 1.15 times the table's diameter, not the number in the wheel's name. "13-13"
// counts as 12 in and gives 13.8; "24-24" counts as 22 in and gives 25.3, plus 12 in for 60 HP,
// which makes 37.3.
TEST(ShaftCalc, CentreDistanceOfWheelsThatBorrowASmallerHousing)
{
    struct Case {
        const char* wheel;
        const char* hp;
        const char* centreDistance;
    } cases[] = { { "13-13", "10", "13.8" }, { "24-24", "60", "37.3" }, { "20-18", "10", "20.7" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wheel);
        ShaftInputs in = Example();
        in.wheelSize = QString::fromLatin1(c.wheel);
        in.bhp = QString::fromLatin1(c.hp);
        ShaftRunState state;
        const ShaftOutcome out = CalculateShaft(in, BearingPanelSettings::defaults(), state);
        EXPECT_EQ(out.centerDistance, QString::fromLatin1(c.centreDistance));
    }
}

// With this setting the pull is multiplied by exactly 2 in place of the 1.56 that the example
// otherwise shows, and the drive-side force rises from 282 to 338.
TEST(ShaftCalc, SecondBeltPullMethodDoublesTheHpPull)
{
    BearingPanelSettings panel = BearingPanelSettings::defaults();
    panel.doubleHpBeltPull = true;
    ShaftRunState state;
    const ShaftOutcome out = CalculateShaft(Example(), panel, state);
    EXPECT_EQ(out.multiplier, QStringLiteral("2."));
    // Pbelt = 2 x 105 + 50 = 260: Fd(3) = ((260 + 7.5) x 24 + 300 + 0.157 x 288) / 20.
    EXPECT_EQ(out.bearForceA, QStringLiteral("338"));
}

// A wheel the diameter table does not know gives no centre distance: at most 50.1 HP the run
// ends with the division failure, above it the 12 in are the distance, and a user distance
// completes the run.
TEST(ShaftCalc, MissingWheelSize)
{
    ShaftInputs in = Example();
    in.wheelSize = QStringLiteral("14-14");
    ShaftRunState state;
    ShaftOutcome out = CalculateShaft(in, BearingPanelSettings::defaults(), state);
    EXPECT_EQ(out.stop, ShaftStop::Failure);
    EXPECT_TRUE(out.failure.startsWith(QStringLiteral("The center distance is 0")))
        << out.failure.toStdString();
    EXPECT_EQ(out.centerDistance, QStringLiteral("0"));
    // The failure comes before the first size is written, so the caller must look at this flag
    // before showing a row.
    EXPECT_FALSE(out.rows[0].written);

    in.bhp = QStringLiteral("60");
    out = CalculateShaft(in, BearingPanelSettings::defaults(), state);
    EXPECT_EQ(out.stop, ShaftStop::None);
    EXPECT_EQ(out.centerDistance, QStringLiteral("12"));

    // Back at 10 HP the table alone would fail again, so completing the run proves that the
    // panel's 24 in took the place of the missing distance.
    in.bhp = QStringLiteral("10");
    BearingPanelSettings panel = BearingPanelSettings::defaults();
    panel.useCenterDistance = true;
    panel.centerDistance = QStringLiteral("24");
    out = CalculateShaft(in, panel, state);
    EXPECT_EQ(out.stop, ShaftStop::None);
    EXPECT_EQ(out.centerDistance, QStringLiteral("24"));

    // An empty user distance is not read as 0. It has its own stop reason, and the panel outputs
    // are left unwritten, unlike an entered "0", which ends as a division failure.
    panel.centerDistance.clear();
    out = CalculateShaft(in, panel, state);
    EXPECT_EQ(out.stop, ShaftStop::NeedCenterDistance);
    EXPECT_FALSE(out.panelOutputsWritten);
}

// Every division of the run is checked before it is made: the run ends with the failure's text
// and no box receives inf or NaN.
TEST(ShaftCalc, EveryDivisionIsCheckedFirst)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because none of the lambdas captures anything. Each
        // one changes a fresh copy of the example and the default panel, so cases cannot affect
        // each other.
        void (*change)(ShaftInputs&, BearingPanelSettings&);
        const char* failure;
    } cases[] = {
        { "speed_0", [](ShaftInputs& in, BearingPanelSettings&) { in.rpm = QStringLiteral("0"); },
            "The fan RPM is 0: the torque cannot be worked out." },
        { "pulley_0", [](ShaftInputs& in, BearingPanelSettings&) { in.bppd = QStringLiteral("x"); },
            "The blower pulley pitch diameter is 0: the belt pull cannot be worked out." },
        { "span_0",
            [](ShaftInputs& in, BearingPanelSettings&) {
                // Both lengths have to be 0, because the divisor is their sum.
                in.l2 = QStringLiteral("0");
                in.l3 = QStringLiteral("0");
            },
            "The bearing span L2 + L3 is 0: the bearing forces cannot be worked out." },
        { "centre_distance_0",
            [](ShaftInputs&, BearingPanelSettings& p) {
                p.useCenterDistance = true;
                p.centerDistance = QStringLiteral("0");
            },
            "The center distance is 0 (a wheel size without a diameter, or 0 entered): the belt's arc of "
            "contact cannot be worked out." },
        { "hours_per_day_0",
            [](ShaftInputs& in, BearingPanelSettings&) { in.hoursPerDay = QStringLiteral("0"); },
            "The usage is 0 hours per day: the life in years cannot be worked out." },
        { "three_bearing_l2_equals_l3",
            [](ShaftInputs& in, BearingPanelSettings&) { in.arrangement = Arrangement::ThreeBearingTwin; },
            "The shaft's deflection is 0: the critical speed cannot be worked out." },
        // A life below half an hour shows as an empty box that cannot be judged.
        { "life_below_half_an_hour",
            [](ShaftInputs&, BearingPanelSettings& p) { p.ratings[0] = QStringLiteral("1"); },
            "The L10 bearing life of the 3/4 in. shaft is below half an hour and cannot be judged." },
        { "rating_not_a_number", [](ShaftInputs&, BearingPanelSettings& p) { p.ratings[0] = QString(); },
            "The bearing load rating of the 3/4 in. shaft \"\" is not a number." },
        { "wheel_weight_not_a_number",
            [](ShaftInputs& in, BearingPanelSettings&) { in.wheelWeight = QStringLiteral("6o"); },
            "The wheel weight \"6o\" is not a number." },
        { "overflow", [](ShaftInputs& in, BearingPanelSettings&) { in.bhp = QStringLiteral("1e305"); },
            "A figure of the shaft calculation is too large to hold: check the entries." },
    };
    // Text that is no number is treated in two ways: "x" as pulley diameter counts as 0 and meets
    // the division check, while "6o" as wheel weight is refused as it stands. The overflow case
    // enters a number that a double can hold, but 63025 x 1e305 exceeds the limit of about
    // 1.8e308.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaftInputs in = Example();
        BearingPanelSettings panel = BearingPanelSettings::defaults();
        c.change(in, panel);
        ShaftRunState state;
        const ShaftOutcome out = CalculateShaft(in, panel, state);
        EXPECT_EQ(out.stop, ShaftStop::Failure);
        EXPECT_EQ(out.failure, QString::fromLatin1(c.failure));
        // Collects the texts of the panel and of all ten rows, so figures written before the run
        // stopped are searched too.
        QStringList texts { out.bearForceA, out.bearForceB, out.shaftStress, out.centerDistance,
            out.pullFromMotor, out.multiplier };
        for (const ShaftRow& row : out.rows)
            texts << row.life << row.years << row.critSpeed;
        for (const QString& t : texts) {
            EXPECT_FALSE(t.contains(QLatin1String("inf"), Qt::CaseInsensitive)) << t.toStdString();
            EXPECT_FALSE(t.contains(QLatin1String("nan"), Qt::CaseInsensitive)) << t.toStdString();
        }
    }
}

// One state passes through all three runs on purpose: the belt pull survives in it from one run to
// the next, the multiplier does not.
TEST(ShaftCalc, EarlyEndsAndThePanelOutputs)
{
    ShaftRunState state;
    // Before any run reached the torque step the pull is empty; the multiplier is 0.
    ShaftInputs in = Example();
    // A blank box ends the run as missing input, whereas the "x" of the division cases gets as far
    // as the belt pull.
    in.bppd.clear();
    ShaftOutcome out = CalculateShaft(in, BearingPanelSettings::defaults(), state);
    EXPECT_EQ(out.stop, ShaftStop::MissingInput);
    EXPECT_EQ(out.missingInput, 8);
    EXPECT_EQ(out.pullFromMotor, QString());
    // A multiplier of 0 shows as a lone point, because the format prints no zero on either side of
    // it.
    EXPECT_EQ(out.multiplier, QStringLiteral("."));

    out = CalculateShaft(Example(), BearingPanelSettings::defaults(), state);
    ASSERT_EQ(out.stop, ShaftStop::None);

    // A later early end shows the last run's pull again.
    in = Example();
    in.arrangement = Arrangement::ThreeBearingTwin;
    // L2 of 12 exceeds L3 of 10, which stops only this early run; the 105 expected below comes
    // from the completed run before it.
    in.l2 = QStringLiteral("12");
    out = CalculateShaft(in, BearingPanelSettings::defaults(), state);
    EXPECT_EQ(out.stop, ShaftStop::L2ExceedsL3);
    EXPECT_EQ(out.pullFromMotor, QStringLiteral("105"));
    EXPECT_EQ(out.multiplier, QStringLiteral("."));
}

// A warning needs a remembered L2 to compare with. The single arrangement stays quiet when the new
// L2 equals L3, here 10. The three-bearing case shortens L2 to 9, since 11 would exceed L3 and end
// the run for another reason.
TEST(ShaftCalc, SpanChangeWarnings)
{
    struct Case {
        const char* name;
        Arrangement arrangement;
        const char* rememberedL2;
        const char* l2;
        int warnings;
        const char* start;
    } cases[] = {
        { "single_now_equal", Arrangement::Single, "9", "10", 0, "" },
        { "single_differs", Arrangement::Single, "10", "11", 1, "Normally a change in L2" },
        { "two_bearing", Arrangement::TwoBearingTwin, "10", "11", 1, "Normally a change in L2" },
        { "three_bearing", Arrangement::ThreeBearingTwin, "10", "9", 1, "A change in L2 absolutely" },
        { "not_remembered", Arrangement::Single, "", "11", 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaftInputs in = Example();
        in.arrangement = c.arrangement;
        in.l2 = QString::fromLatin1(c.l2);
        ShaftRunState state;
        state.rememberedL2 = QString::fromLatin1(c.rememberedL2);
        const ShaftOutcome out = CalculateShaft(in, BearingPanelSettings::defaults(), state);
        // A wrong count ends the test here, so first() below is not called on an empty list.
        ASSERT_EQ(out.warnings.size(), c.warnings);
        if (c.warnings)
            EXPECT_TRUE(out.warnings.first().startsWith(QLatin1String(c.start)));
        EXPECT_TRUE(state.rememberedL2.isEmpty()); // the run clears what it remembered
    }
}

// The closing message looks only at sizes marked as shown: with none shown it reports that nothing
// was calculated, and with just the two red ones it says that the largest is too small, although
// bigger sizes would pass.
TEST(ShaftCalc, FinalMessagesOverTheShownSizes)
{
    ShaftRunState state;
    ShaftInputs in = Example();
    in.shown.fill(false);
    EXPECT_EQ(CalculateShaft(in, BearingPanelSettings::defaults(), state).finalMessage,
        QStringLiteral("Calculation Error:  No shafts were calculated"));
    in.shown[0] = in.shown[1] = true; // both red
    EXPECT_EQ(CalculateShaft(in, BearingPanelSettings::defaults(), state).finalMessage,
        QStringLiteral(
            "Caution: The largest shaft available for this series, wheel, and blower pulley combination is "
            "too small"));
}

TEST(ShaftCalc, StressBoxKeepsItsColourWhenNoRuleApplies)
{
    ShaftRunState state;
    // Red is planted as if left by an earlier run. Finding it in the outcome shows that the colour
    // was carried over and not reset.
    state.stressColour = Verdict::Red;
    ShaftInputs in = Example();
    // A small, slow drive: every size is green and above the minimum diameter.
    in.bhp = QStringLiteral(".5");
    in.rpm = QStringLiteral("500");
    in.shown.fill(false);
    in.shown[9] = true;
    const ShaftOutcome out = CalculateShaft(in, BearingPanelSettings::defaults(), state);
    ASSERT_EQ(out.stop, ShaftStop::None);
    EXPECT_EQ(out.stressColour, Verdict::Red);
}

// The result is usually the first number of the name, but "13-13" gives 12, "24-24" gives 22 and
// "20-18" gives 18. An unknown text gives 0, which callers must handle before dividing by a
// distance made from it.
TEST(ShaftCalc, WheelDiameterTable)
{
    EXPECT_EQ(WheelDiameter(QStringLiteral("7-5")), 7.f);
    EXPECT_EQ(WheelDiameter(QStringLiteral("13-13")), 12.f);
    EXPECT_EQ(WheelDiameter(QStringLiteral("20-18")), 18.f);
    EXPECT_EQ(WheelDiameter(QStringLiteral("24-24")), 22.f);
    EXPECT_EQ(WheelDiameter(QStringLiteral("36-36")), 36.f);
    EXPECT_EQ(WheelDiameter(QStringLiteral("14-14")), 0.f);
    EXPECT_EQ(WheelDiameter(QStringLiteral("12-9 ")), 0.f); // exact texts only
}

// Pairs of neighbouring speeds fix each limit: at half a horsepower 252 rpm is too low and 253
// gets a pulley; at 20 HP 2769 still gets one and 2770 does not. Only the Values kind carries a
// diameter and a weight; for the others both texts stay empty.
TEST(ShaftCalc, PulleyProposalAtTheEdgesOfItsMessages)
{
    struct Case {
        const char* name;
        double hp, rpm;
        PulleyProposal::Kind kind;
        const char* pd;
        const char* weight;
        bool motor3450;
    } cases[] = {
        { "half_hp_1600", 0.5, 1600, PulleyProposal::Values, "5", "3.2", false },
        { "one_hp_399", 1, 399, PulleyProposal::Values, "12.4", "7.5", false },
        { "twenty_hp_2770_higher", 20, 2770, PulleyProposal::Higher, "", "", false },
        { "twenty_hp_2769", 20, 2769, PulleyProposal::Values, "5.1", "5.4", false },
        { "half_hp_2100_3450", 0.5, 2100, PulleyProposal::Values, "5", "3.2", true },
        { "half_hp_2078", 0.5, 2078, PulleyProposal::Values, "3.2", "2.3", false },
        { "half_hp_252_lower", 0.5, 252, PulleyProposal::Lower, "", "", false },
        { "half_hp_253", 0.5, 253, PulleyProposal::Values, "15", "10.5", false },
        { "rounds_252.5_down_to_even", 0.5, 252.5, PulleyProposal::Lower, "", "", false },
        { "rounds_253.5_up_to_even", 0.5, 253.5, PulleyProposal::Values, "15", "10.5", false },
        { "between_bands", 0.75005, 1000, PulleyProposal::NoBand, "", "", false },
        { "above_every_band", 60, 1000, PulleyProposal::NoBand, "", "", false },
        { "negative_rpm_is_higher", 5, -10, PulleyProposal::Higher, "", "", false },
        { "fifty_hp_1188", 50, 1188, PulleyProposal::Values, "13.9", "44.8", false },
        { "fifty_hp_1189_higher", 50, 1189, PulleyProposal::Higher, "", "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Speeds are rounded to whole rpm with halves going to the even number. 252.5 becomes 252
        // and is refused as Lower, where ordinary rounding up would give 253 and a 15 in pulley.
        const PulleyProposal p = ProposeBlowerPulley(c.hp, c.rpm);
        EXPECT_EQ(p.kind, c.kind);
        EXPECT_EQ(p.pitchDiameter, QString::fromLatin1(c.pd));
        EXPECT_EQ(p.weight, QString::fromLatin1(c.weight));
        EXPECT_EQ(p.motor3450, c.motor3450);
    }
    // A speed this large is reported by an exception and not by a proposal kind, so a caller that
    // passes on typed numbers has to catch it.
    EXPECT_THROW(ProposeBlowerPulley(1, 40000), std::overflow_error);
}

} // namespace
