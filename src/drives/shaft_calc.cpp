/*
 * Rates ten standard shafts for a belt-driven blower and proposes its pulley. CalculateShaft
 * checks the entries, works out torque, belt pull and the smallest diameter that carries the load,
 * then takes each size through bearing force, life, critical speed and colours. Helpers raise
 * RunFailure when a figure cannot be worked out; the run catches it and returns its text with
 * whatever was already filled in. ShaftRunState outlives a run: it holds the spans to compare, the
 * last belt pull and the stress colour. ProposeBlowerPulley is independent of the run and reads
 * only its own bands.
 */
#include "drives/shaft_calc.h"

#include "platform/db_error.h"
#include "platform/vb_numbers.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// A run-time failure of the run; its text is what the window shows.
struct RunFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char* const kOverflow = "A figure of the shaft calculation is too large to hold: check the entries.";

// A result beyond the range of a double ends the run as the arithmetic overflow it is, before
// it can reach a box.
double Finite(double value)
{
    if (!std::isfinite(value))
        throw RunFailure(kOverflow);
    return value;
}

// A division of the run; a zero divisor ends the run with `zeroDivisor`, which says in the
// window's terms which figure is 0.
double Divide(double numerator, double denominator, const char* zeroDivisor)
{
    if (denominator == 0)
        throw RunFailure(zeroDivisor);
    return Finite(numerator / denominator);
}

// A whole-text conversion (CDbl) of the entry `field`: blanks around the number and thousands
// separators pass; any other character, or no number at all, ends the run naming the entry.
double Convert(const QString& text, const QString& field)
{
    // Convert is stricter than vb::Val: "1,250" gives 1250, but "12 lb" fails here where Val reads
    // 12.
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || t.isEmpty() || !std::isfinite(value))
        throw RunFailure(QStringLiteral("The %1 \"%2\" is not a number.").arg(field, text).toStdString());
    return value;
}

QString Plain(double value)
{
    return vb::CStr(value);
}

const QString kL2Single = QStringLiteral(
    "Normally a change in L2 means that L3 should be changed by a like amount. This will not be done "
    "automatically. Also, the wheel is taken to be centered at (L2+L3)/2 for critical speed calculation.");
const QString kL3Single = QStringLiteral(
    "Normally a change in L3 means that L2 should be changed by a like amount. This will not be done "
    "automatically. Also, the wheel is taken to be centered at (L2+L3)/2 for critical speed calculation.");
const QString kL2Twin = QStringLiteral(
    "Normally a change in L2 means that L3 should be changed by a like amount. This will not be done "
    "automatically. Also, each wheel is taken to have its center L2 from the nearest bearing.");
const QString kL3Twin = QStringLiteral(
    "Normally a change in L3 means that L2 should be changed by a like amount. This will not be done "
    "automatically. Also, each wheel is taken to have its center L2 from the nearest bearing.");
const QString kSpanThreeBearing = QStringLiteral("A change in L2 absolutely requires that L3 be changed by a "
                                                 "like amount as the span for determining critical "
                                                 "speed is determined by L3 - L2. This will not be done "
                                                 "automatically. Also, critical speed calculations are "
                                                 "based on a wheel centered over the widest bearing span.");

// Compares the spans with the remembered ones as text, so "10" and "10.0" count as a change; an
// empty remembered text means there is nothing to compare. Both are cleared at the end, so a
// change is reported once.
void SpanWarnings(const ShaftInputs& in, ShaftRunState& state, QStringList& warnings)
{
    const bool changedL2 = !state.rememberedL2.isEmpty() && state.rememberedL2 != in.l2;
    const bool changedL3 = !state.rememberedL3.isEmpty() && state.rememberedL3 != in.l3;
    switch (in.arrangement) {
    case Arrangement::Single:
        if (in.l2 != in.l3) {
            if (changedL2)
                warnings << kL2Single;
            if (changedL3)
                warnings << kL3Single;
        }
        break;
    case Arrangement::TwoBearingTwin:
        if (changedL2)
            warnings << kL2Twin;
        if (changedL3)
            warnings << kL3Twin;
        break;
    case Arrangement::ThreeBearingTwin:
        if (changedL2)
            warnings << kSpanThreeBearing;
        if (changedL3)
            warnings << kSpanThreeBearing;
        break;
    }
    state.rememberedL2.clear();
    state.rememberedL3.clear();
}

// The life as its box shows it, read back as a number; an empty box (a life below half an
// hour) cannot be judged.
double ReadBack(const QString& shown, const QString& shaft)
{
    if (shown.trimmed().isEmpty())
        throw RunFailure(QStringLiteral("The L10 bearing life of the %1 in. shaft is below half an hour and "
                                        "cannot be judged.")
                             .arg(shaft)
                             .toStdString());
    return Convert(shown, QStringLiteral("L10 bearing life of the %1 in. shaft").arg(shaft));
}

// The upper limits are inclusive: 5 HP takes sliders[1], 5.1 HP takes sliders[2], and everything
// above 30 HP the last one. Zero or negative power adds no pull.
int SliderOfClass(double hp, const std::array<int, 8>& sliders)
{
    if (hp <= 0)
        return 0;
    static const double upper[] = { 3, 5, 7.5, 10, 15, 20, 30 };
    for (int i = 0; i < 7; ++i)
        if (hp <= upper[i])
            return sliders[i];
    return sliders[7];
}

} // namespace

// Each row holds the nominal name, the diameter d, the weight per inch w and the second moment of
// area I. The position is the key shared with the ratings, the shown flags and the result rows.
// Rows must stay in ascending order, since the run treats the entry before a size as the next
// smaller one.
const std::array<ShaftSize, 10>& ShaftSizes()
{
    static const std::array<ShaftSize, 10> sizes { {
        { "3/4", 0.75, 0.125, 0.0155 },
        { "1", 1, 0.222, 0.049 },
        { "1-3/16", 1.1875, 0.314, 0.0976 },
        { "1-7/16", 1.4375, 0.46, 0.2096 },
        { "1-11/16", 1.6875, 0.633, 0.3981 },
        { "1-15/16", 1.9375, 0.835, 0.6917 },
        { "2-3/16", 2.1875, 1.066, 1.124 },
        { "2-1/4", 2.25, 1.127, 1.258 },
        { "2-7/16", 2.4375, 1.323, 1.7328 },
        { "2-11/16", 2.6875, 1.609, 2.5607 },
    } };
    return sizes;
}

const std::array<int, 10>& MakerBearingRatings()
{
    static const std::array<int, 10> ratings { 2890, 3150, 4400, 5750, 7350, 7900, 9750, 11800, 11800,
        14000 };
    return ratings;
}

const std::array<int, 10>& OtherBearingRatings()
{
    static const std::array<int, 10> ratings { 2210, 2430, 3345, 4410, 5750, 6152, 6520, 6700, 9060, 10500 };
    return ratings;
}

const std::array<int, 8>& DefaultSliderPulls()
{
    static const std::array<int, 8> pulls { 30, 40, 50, 50, 50, 50, 50, 50 };
    return pulls;
}

double MotorPositionFactor(int position)
{
    // Below the shaft the motor's weight adds to the wheel's; above it, it lifts.
    static const double factors[] = { 0.9, 1, 0.9, 0.5, 0, -0.5, -0.9, -1, -0.9 };
    // A position outside 0 to 8 gives 0, which takes the weights of pulley, wheel and shaft out of
    // the bearing forces.
    return position >= 0 && position < 9 ? factors[position] : 0;
}

BearingPanelSettings BearingPanelSettings::defaults()
{
    BearingPanelSettings s;
    for (int i = 0; i < 10; ++i)
        s.ratings[i] = (i < 4 ? QStringLiteral(" ") : QString()) + QString::number(MakerBearingRatings()[i]);
    s.sliders = DefaultSliderPulls();
    return s;
}

float WheelDiameter(const QString& size)
{
    struct Entry {
        const char* sizes;
        float d;
    };
    // Some wheels take the centre distance of the next smaller housing (13-13, 20-18, 24-24).
    static const Entry table[] = {
        { "7-5 7-7", 7 },
        { "9-5 9-7 9-8 9-9", 9 },
        { "10-5 10-7 10-8 10-9 10-10", 10 },
        { "12-7 12-9 12-10 12-12 12-13 13-13", 12 },
        { "15-9 15-10 15-15", 15 },
        { "16-16", 16 },
        { "18-13 18-18 20-18", 18 },
        { "20-20", 20 },
        { "22-22 24-24", 22 },
        { "25-25", 25 },
        { "27-27", 27 },
        { "30-30", 30 },
        { "33-33", 33 },
        { "36-36", 36 },
    };
    // Splitting at the blanks compares whole sizes; a plain text search would find "10-1" inside
    // "10-10".
    for (const Entry& e : table)
        if (QString::fromLatin1(e.sizes).split(QLatin1Char(' ')).contains(size))
            return e.d;
    return 0;
}

ShaftOutcome CalculateShaft(const ShaftInputs& in, const BearingPanelSettings& panel, ShaftRunState& state)
{
    ShaftOutcome out;
    // Runs before the entries are checked, so the remembered spans are used up even when the run
    // stops for a missing entry.
    SpanWarnings(in, state, out.warnings);
    double m = 0;
    // Captures m by reference and writes it as it stands at the call, still 0 if the belt was not
    // reached. The pull comes from the state, so a stop for a missing entry shows the pull of an
    // earlier run, if there was one.
    auto panelOutputs = [&] {
        out.panelOutputsWritten = true;
        out.pullFromMotor
            = state.lastBeltPull ? vb::Format(*state.lastBeltPull, QStringLiteral("##")) : QString();
        out.multiplier = vb::Format(m, QStringLiteral("#.##"));
    };

    // The order fixes missingInput: 0 is the series, 9 the pulley weight. The hours per day are
    // not listed; if they read as 0, the division for the years ends the run.
    const QString* required[] = { &in.series, &in.rpm, &in.bhp, &in.wheelSize, &in.l1, &in.l2, &in.l3,
        &in.wheelWeight, &in.bppd, &in.pw };
    for (int i = 0; i < 10; ++i) {
        if (required[i]->isEmpty()) {
            out.stop = ShaftStop::MissingInput;
            out.missingInput = i;
            panelOutputs();
            return out;
        }
    }

    try {
        // Every box is read by its leading number and written back plain.
        const double L1 = vb::Val(in.l1), L2 = vb::Val(in.l2), L3 = vb::Val(in.l3);
        const double HP = vb::Val(in.bhp), N = vb::Val(in.rpm), Db = vb::Val(in.bppd);
        const double hoursPerDay = vb::Val(in.hoursPerDay);
        out.normalised = true;
        out.l1 = Plain(L1);
        out.l2 = Plain(L2);
        out.l3 = Plain(L3);
        out.bhp = Plain(HP);
        out.rpm = Plain(N);
        out.bppd = Plain(Db);
        out.hoursPerDay = Plain(hoursPerDay);

        // Torque (lb-in) and the effective pull of the belt (lb) on the blower pulley.
        const double T = Divide(63000 * HP, N, "The fan RPM is 0: the torque cannot be worked out.");
        // With 5 HP at 1000 rpm, T is 315 lb-in, and on a 10 in pulley Te is 315 / 5 = 63 lb.
        const double Te
            = Divide(T, Db / 2, "The blower pulley pitch diameter is 0: the belt pull cannot be worked out.");
        state.lastBeltPull = Te;

        const float Lb = static_cast<float>(L2 + L3);
        // Lb serves the bearing forces, Lc the critical speed. They differ only for three
        // bearings: L2 = 20 and L3 = 50 give Lb = 70 and Lc = 30.
        float Lc = Lb;
        if (in.arrangement == Arrangement::ThreeBearingTwin) {
            // The wheel sits over the widest span, L3 - L2.
            Lc = static_cast<float>(Lb - 2 * L2);
            // Equal spans pass this test; with Lc at 0 the deflection is 0 and the critical speed
            // division ends the run.
            if (L3 < L2) {
                out.stop = ShaftStop::L2ExceedsL3;
                panelOutputs();
                return out;
            }
        }

        const float D = WheelDiameter(in.wheelSize);
        // A 20-18 wheel has D = 18 and so CD = 20.7, or 32.7 above 50.1 HP. A center distance
        // entered on the panel replaces the figure altogether, the added 12 included.
        float CD = D * 1.15f;
        if (HP > 50.1)
            CD = CD + 12;
        if (panel.useCenterDistance) {
            if (panel.centerDistance.isEmpty()) {
                out.stop = ShaftStop::NeedCenterDistance;
                return out;
            }
            CD = static_cast<float>(Convert(panel.centerDistance, QStringLiteral("center distance")));
        }
        out.centerDistanceWritten = true;
        out.centerDistance = vb::CStrSingle(CD);

        // A 1750 rpm motor drives the blower pulley; the belt's arc of contact sets the tension
        // multiplier that keeps it from slipping (Woods P.95M-14 to 20).
        const float Dmot = static_cast<float>(N * Db / 1750);
        // Continuing the example of 5 HP, 1000 rpm and a 10 in pulley with a 20-18 wheel: Dmot =
        // 5.71, x = 4.29 / 20.7 = 0.207, K = 0.970 and m = 1.576. Pulleys of equal size give x = 0
        // and m = 1.5.
        const float x = static_cast<float>(Divide(std::fabs(Db - Dmot), CD,
            "The center distance is 0 (a wheel size without a diameter, or 0 entered): the belt's arc of "
            "contact cannot be worked out."));
        const float K = static_cast<float>(1 - 0.143 * x + 0.008 * double(x) * x - 0.043 * double(x) * x * x);
        m = Divide(2.5 - K, K, "The belt's arc of contact gives no tension multiplier.");
        if (panel.doubleHpBeltPull)
            m = 2;
        // In the example, with the default sliders, this is 1.576 * 63 + 40 = 139.3 lb.
        const double Pbelt = m * Te + SliderOfClass(HP, panel.sliders);

        const float f = static_cast<float>(MotorPositionFactor(panel.motorPosition));
        const float Pp = static_cast<float>(Convert(in.pw, QStringLiteral("blower pulley weight")) * f);
        const double W = Convert(in.wheelWeight, QStringLiteral("wheel weight"));
        const float Pw = static_cast<float>(W * f);
        // Only a two-bearing twin counts both wheels in the bearing forces; the other arrangements
        // are worked with one.
        const int n = in.arrangement == Arrangement::TwoBearingTwin ? 2 : 1;

        // ASME shaft design: shear from torque, bending from the belt pull on the overhang.
        const double Mb = L1 * Pbelt;
        // Does not depend on the size tried, so one figure serves all ten. With L1 = 6 in the
        // example, Mb = 836 and T = 315 give dmin = 0.97 in: the 3/4 in shaft is too thin, the 1
        // in shaft is not.
        const double dmin
            = Finite(std::cbrt(16 / 3.14 / 6000 * std::sqrt(std::pow(1.25 * Mb, 2) + std::pow(0.75 * T, 2))));

        std::array<double, 10> Fd {}, Fo {};
        // Starts from the colour left by the previous run, which stays if neither rule below
        // applies to any size.
        Verdict stress = state.stressColour;
        // All ten sizes are worked whether shown or not: the force boxes read index 2, and each
        // size looks at the one before it. A failure on a hidden size therefore ends the run too.
        for (int i = 0; i < 10; ++i) {
            const ShaftSize& s = ShaftSizes()[i];
            ShaftRow& row = out.rows[i];
            const double wf = s.w * f;
            const double A = L1 + Lb;
            double Mw = L2 * Pw;
            if (in.arrangement == Arrangement::TwoBearingTwin)
                Mw = L2 * Pw + L3 * Pw;
            // Moments about the bearing away from the drive, divided by the span; the shaft's own
            // weight acts at A / 2. The overhung pull has the arm A and so loads the drive bearing
            // with more than itself: 100 lb with L1 = 6 and Lb = 20 gives 130 lb.
            Fd[i] = Divide((Pbelt + Pp) * A + Mw + wf * A * A / 2, Lb,
                "The bearing span L2 + L3 is 0: the bearing forces cannot be worked out.");
            // What the drive bearing does not carry is left for the other. It can be negative: the
            // 100 lb above leaves -30 lb, a lift, before wheel and shaft weight are counted.
            Fo[i] = Finite(Pbelt + Pp + n * Pw + wf * A - Fd[i]);

            const double C = Convert(panel.ratings[i],
                QStringLiteral("bearing load rating of the %1 in. shaft")
                    .arg(QString::fromLatin1(s.nominal)));
            // N cannot be 0 here, as the torque division has already refused it. With C = 4400, Fd
            // = 220 and N = 1000 the life is 20^3 * 1,000,000 / 60,000 = 133,333 hours.
            double life
                = Finite(std::pow(Divide(C, Fd[i],
                                      "The force on the drive-side bearing is 0: the bearing life cannot be "
                                      "worked out."),
                             3)
                    * 1e6 / (60 * N));
            row.written = true;
            row.life = vb::Format(life, QStringLiteral("#,###,###,###"));

            // First critical speed by deflection (E = 30,000,000 psi); W and w unfactored.
            const double ds = Finite(5 * s.w * std::pow(double(Lc), 4) / (11520000000.0 * s.I));
            double dw = W * std::pow(double(Lc), 3) / (1440000000.0 * s.I);
            // Midspan deflection under two equal loads, each L2 from its bearing. The bracket
            // turns negative once L2 exceeds about 0.87 of Lc, as with L2 = 45 and L3 = 5; the
            // test on ds + dw keeps a negative sum from the square root.
            if (in.arrangement == Arrangement::TwoBearingTwin)
                dw = 2 * W * L2 * (0.75 * double(Lc) * Lc - L2 * L2) / (360000000.0 * s.I);
            Finite(dw);
            if (ds + dw < 0)
                throw RunFailure(
                    "The shaft's deflection comes out below 0: the critical speed cannot be worked out.");
            const double Nc = Divide(187.7, std::sqrt(ds + dw),
                "The shaft's deflection is 0: the critical speed cannot be worked out.");
            // The figure kept is 75 percent of the critical speed: a deflection of 0.01 in gives
            // 1877 rpm and a limit of 1407.75. It must stay plain until the verdict has read it,
            // because Val stops at a thousands separator.
            row.critSpeed = Plain(0.75 * Nc);
            row.critWritten = true;

            // The verdicts judge the life as the box shows it: L10 to whole hours.
            const double shownLife = ReadBack(row.life, QString::fromLatin1(s.nominal));
            const bool red = shownLife < 30000 || s.d < dmin || N > vb::Val(row.critSpeed);
            // From 30,000 to 35,000 hours inclusive is yellow. Judging the rounded text matters at
            // the edge: 29,999.6 hours shows as 30,000 and does not count as too short.
            row.shaftColour = red ? Verdict::Red : (shownLife > 35000 ? Verdict::Green : Verdict::Yellow);
            row.lifeColour
                = shownLife < 30000 ? Verdict::Red : (shownLife > 35000 ? Verdict::Green : Verdict::Yellow);
            row.critColour = N > 0.75 * Nc ? Verdict::Red : Verdict::Green;
            row.judged = true;

            if (dmin > s.d && in.shown[i])
                stress = Verdict::Red;
            if (i >= 1) {
                const ShaftRow& previous = out.rows[i - 1];
                // A red size still counts as fitting here if its critical speed is red too. White
                // is set when such a size follows a red one already thicker than dmin, so strength
                // was not what ruled the smaller one out. Later sizes can override earlier ones.
                const bool fits = row.shaftColour != Verdict::Red || row.critColour == Verdict::Red;
                if (fits && previous.shaftColour == Verdict::Red && ShaftSizes()[i - 1].d > dmin)
                    stress = Verdict::White;
            }
            state.stressColour = stress;
            out.stressColour = stress;

            // Must follow the verdicts, which are for L10 even when the L50 life is displayed.
            if (in.l50)
                life = Finite(life * 5); // L50 life is five times L10 for ball bearings
            row.life = vb::Format(life, QStringLiteral("#,###,###,###"));
            // For example, 133,333 hours at 16 hours per day are 22.8 years, or 114.2 as L50.
            row.years
                = vb::Format(Divide(life, hoursPerDay,
                                 "The usage is 0 hours per day: the life in years cannot be worked out.")
                        / 365,
                    QStringLiteral("#,###.#"));
            row.critSpeed = vb::Format(0.75 * Nc, QStringLiteral("###,###"));
            row.yearsWritten = true;
        }

        // The forces shown are those with the weight of the 1-3/16 in shaft.
        out.forcesWritten = true;
        out.bearForceA = vb::Format(Fd[2], QStringLiteral("#####"));
        out.bearForceB = vb::Format(Fo[2], QStringLiteral("#####"));
        // shaftStress carries the smallest diameter dmin in inches, not a stress.
        out.shaftStress = vb::Format(dmin, QStringLiteral("#.00"));

        // Only offered sizes count: a fitting size that is not shown does not prevent the caution.
        bool anyShown = false, anyFits = false;
        for (int i = 0; i < 10; ++i) {
            if (!in.shown[i])
                continue;
            anyShown = true;
            anyFits = anyFits || out.rows[i].shaftColour == Verdict::Green
                || out.rows[i].shaftColour == Verdict::Yellow;
        }
        if (!anyShown)
            out.finalMessage = QStringLiteral("Calculation Error:  No shafts were calculated");
        else if (!anyFits)
            out.finalMessage
                = QStringLiteral("Caution: The largest shaft available for this series, wheel, and blower "
                                 "pulley combination is too small");
        panelOutputs();
    } catch (const RunFailure& e) {
        // The outcome keeps everything filled in before the failure, including the finished rows
        // of smaller sizes; panelOutputs has not run.
        out.stop = ShaftStop::Failure;
        out.failure = platform::ErrorText(e);
    }
    return out;
}

namespace {

// Rows are searched from the top and the first whose upTo is not exceeded wins, so upTo must
// ascend within a band. The pitch diameters need not descend throughout: from 2.01 to 5 HP they
// fall to 4.4 at 1551 rpm, then start again at 6.4.
struct PulleyRow {
    int upTo; // highest rpm of the row
    const char* pd; // nullptr: below the table
    const char* weight;
    bool motor3450;
};

// Both ends belong to the band, and there are narrow gaps between bands: 2.005 HP falls in none.
struct PulleyBand {
    double from, to; // HP, closed
    std::vector<PulleyRow> rows;
};

const PulleyBand kBands[] = {
    { 0.0001, 0.75,
        { { 252, nullptr, nullptr, false }, { 309, "15", "10.5", false }, { 356, "13", "9.2", false },
            { 386, "12", "7.5", false }, { 421, "11", "7.5", false }, { 464, "10", "6.7", false },
            { 515, "9", "5.9", false }, { 579, "8", "5", false }, { 663, "7", "4.1", false },
            { 773, "6", "3.5", false }, { 963, "5", "3.2", false }, { 1203, "4", "2.7", false },
            { 1504, "3.2", "2.3", false }, { 1641, "5", "3.2", false }, { 2078, "3.2", "2.3", false },
            { 2406, "5", "3.2", true }, { 2600, "3.2", "2.3", true } } },
    { 0.7501, 2,
        { { 241, nullptr, nullptr, false }, { 290, "18.4", "13.5", false }, { 347, "15.4", "10.5", false },
            { 398, "13.4", "9.2", false }, { 430, "12.4", "7.5", false }, { 468, "11.4", "7.5", false },
            { 513, "10.4", "6.7", false }, { 568, "9.4", "5.9", false }, { 636, "8.4", "5", false },
            { 721, "7.4", "4.1", false }, { 834, "6.4", "3.5", false }, { 1021, "5.4", "3.2", false },
            { 1213, "4.4", "2.7", false }, { 1483, "3.6", "2.4", false }, { 1641, "4.4", "2.7", false },
            { 2000, "3.6", "2.4", false }, { 2500, "2.8", "1.8", false }, { 2700, "3.6", "2.4", false } } },
    { 2.01, 5,
        { { 367, nullptr, nullptr, false }, { 437, "15.4", "10.5", false }, { 490, "13.4", "9.2", false },
            { 543, "12.4", "7.5", false }, { 592, "11.4", "7.5", false }, { 648, "10.4", "6.7", false },
            { 716, "9.4", "5.9", false }, { 802, "8.4", "5", false }, { 911, "7.4", "4.1", false },
            { 1053, "6.4", "3.5", false }, { 1281, "5.4", "3.2", false }, { 1551, "4.4", "2.7", false },
            { 1781, "6.4", "3.5", false }, { 2106, "5.4", "3.2", false }, { 2730, "4.4", "2.7", false },
            { 3100, "3.6", "2", false } } },
    { 5.01, 10,
        { { 424, nullptr, nullptr, false }, { 503, "20", "45.8", false }, { 550, "18.4", "35.8", false },
            { 660, "15.4", "28.3", false }, { 740, "13.6", "26.5", false }, { 811, "12.4", "24.6", false },
            { 939, "11", "22.2", false }, { 1080, "9.4", "19", false }, { 1187, "8.6", "19.5", false },
            { 1348, "7.4", "15", false }, { 1760, "6.4", "9.1", false }, { 2139, "5.4", "7.8", false },
            { 2625, "4.4", "5.2", false } } },
    { 10.01, 15,
        { { 537, nullptr, nullptr, false }, { 641, "15.4", "28.3", false }, { 715, "13.6", "26.5", false },
            { 796, "12.4", "24.6", false }, { 916, "11", "22.2", false }, { 1031, "9.4", "19", false },
            { 1157, "8.6", "19.5", false }, { 1324, "7.4", "15", false }, { 1750, "6.4", "9.1", false } } },
    { 15.01, 30,
        { { 547, nullptr, nullptr, false }, { 640, "21.1", "45.1", false }, { 759, "18.6", "39.3", false },
            { 908, "15", "27.7", false }, { 1016, "14.9", "25.8", false }, { 1139, "12.3", "21.9", false },
            { 1250, "10.8", "16.5", false }, { 1390, "9.6", "14.6", false }, { 1670, "8.4", "14.2", false },
            { 1800, "7.4", "14", false }, { 1985, "6.6", "11", false }, { 2300, "5.8", "6.8", false },
            { 2769, "5.1", "5.4", false } } },
    { 30.01, 50,
        { { 600, nullptr, nullptr, false }, { 680, "23.5", "98.2", false }, { 770, "21.1", "73.4", false },
            { 920, "18.6", "64.1", false }, { 1050, "14.9", "47.7", false },
            { 1188, "13.9", "44.8", false } } },
};

} // namespace

// Finds the band by power, then the row by speed: 5 HP at 1000 rpm passes the limit 911, stops at
// 1053 and proposes pitch diameter 6.4 with weight 3.5.
PulleyProposal ProposeBlowerPulley(double hp, double rpmValue)
{
    PulleyProposal p;
    int rpm = 0;
    try {
        // The row limits are whole numbers, so the speed is converted first. This comes before the
        // power is looked at, so too large a speed throws whatever hp is.
        rpm = vb::CInt(rpmValue);
    } catch (const std::overflow_error&) {
        throw std::overflow_error(QStringLiteral("The fan RPM %1 is too large: enter a speed up to 32767.")
                                      .arg(rpmValue)
                                      .toStdString());
    }
    for (const PulleyBand& band : kBands) {
        if (hp < band.from || hp > band.to)
            continue;
        // Stands unless a row matches: 40 HP at 1200 rpm is past the last limit, 1188.
        p.kind = PulleyProposal::Higher;
        if (rpm < 0)
            return p;
        for (const PulleyRow& row : band.rows) {
            if (rpm > row.upTo)
                continue;
            // The first row of each band has no pulley and marks speeds that are too low: 0.5 HP
            // at 252 rpm ends here, at 253 rpm it gets pitch diameter 15.
            if (!row.pd) {
                p.kind = PulleyProposal::Lower;
                return p;
            }
            p.kind = PulleyProposal::Values;
            p.pitchDiameter = QString::fromLatin1(row.pd);
            p.weight = QString::fromLatin1(row.weight);
            p.motor3450 = row.motor3450;
            return p;
        }
        return p;
    }
    // No band holds this power, for instance 0 or 60 HP; p goes back as it was constructed.
    return p;
}

QString PulleyLowerMessage()
{
    return QStringLiteral(
        "The rpm value is lower than any included in the built in tables. You will need to type "
        "in values for a blower pulley pitch diameter and an approximate pulley weight.");
}

QString PulleyHigherMessage()
{
    return QStringLiteral(
        "The rpm value is higher than any included in the built in tables. You will need to type "
        "in values for a blower pulley pitch diameter and an approximate pulley weight.");
}

// Fits proposals with motor3450 set, such as 0.5 HP at 2300 rpm, where the row up to 2406 gives
// pitch diameter 5.
QString Pulley3450Message()
{
    return QStringLiteral("The drives selected presume a 3450 RPM motor");
}
