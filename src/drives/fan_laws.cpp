/*
 * Checks a grid of fan values and fills in its ratios and remaining New values from one changed
 * entry. CheckFanLawInputs picks the column, and ComputeFanLaws is meant to run with that column
 * once the check has passed. The helpers turn a text into a number and a finite result back into
 * text, so the grid itself carries the intermediate values from step to step. Nothing is kept
 * between calls except what the caller leaves in the rows.
 */
#include "drives/fan_laws.h"

#include "platform/vb_numbers.h"

#include <cmath>
#include <optional>

namespace {

double ValueOf(const QString& text)
{
    return vb::Val(text);
}

// A step's result as the box takes it: the full-precision text; no text when the arithmetic
// failed (the box then keeps what it had).
std::optional<QString> TextOf(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return vb::CStr(value);
}

void Store(QString& box, double value)
{
    if (const auto text = TextOf(value))
        box = *text;
}

void StoreQuotient(QString& box, double numerator, double denominator)
{
    if (denominator == 0)
        return; // a divisor of 0 is passed over: the box keeps its text
    Store(box, numerator / denominator);
}

// x to the power p: a fractional power of a negative number fails (it has no real value).
double Power(double x, double p)
{
    // The NaN reaches TextOf, which rejects it, so Store leaves the box alone. A ratio of -4
    // therefore gives no square root, while its square is still 16.
    if (x < 0 && p != std::floor(p))
        return std::nan("");
    return std::pow(x, p);
}

} // namespace

bool FanLawLimits::any() const
{
    for (int i = 0; i < 4; ++i)
        if (newTooLarge[i] || ratioTooLarge[i])
            return true;
    return false;
}

FanLawCheck CheckFanLawInputs(const FanLawGrid& grid, const std::array<QString, 4>& captions)
{
    FanLawCheck check;
    bool anyOld = false;
    for (const QString& text : grid.oldRow)
        anyOld = anyOld || !text.isEmpty();
    if (!anyOld) {
        check.message
            = QStringLiteral("You must fill in a value for a least one of the boxes in the OLD row.");
        return check;
    }
    // column ends as the last filled box, which is the one wanted only when the count is 1.
    // check.column stays -1 on each early return, and the caller reads that as failure.
    int filled = 0;
    int column = -1;
    for (int i = 0; i < 4; ++i) {
        if (!grid.newRow[i].isEmpty()) {
            ++filled;
            column = i;
        }
    }
    if (filled > 1) {
        check.message = QStringLiteral("Only one box in the NEW row may be filled in prior to calculating.");
        check.clearNewRow = true;
        return check;
    }
    if (filled == 0) {
        check.message = QStringLiteral("One (and only one) box in the new row must be filled in.");
        return check;
    }
    if (grid.oldRow[column].isEmpty()) {
        check.message = QStringLiteral("A Value must be entered for the OLD ") + captions[column]
            + QLatin1Char('\r') + QStringLiteral("in order for a NEW ") + captions[column]
            + QStringLiteral(" to be calculated.");
        return check;
    }
    check.column = column;
    return check;
}

// k must be 0 to 3, because it indexes the rows before the switch is reached. The steps depend on
// their order: later ones read ratios that earlier ones have just written.
FanLawLimits ComputeFanLaws(FanLawGrid& g, int k, bool airflowInCubicMetresPerSecond)
{
    auto& o = g.oldRow;
    auto& n = g.newRow;
    auto& r = g.ratioRow;
    auto V = [](const QString& text) { return ValueOf(text); };

    StoreQuotient(r[k], V(n[k]), V(o[k]));
    switch (k) {
    case 0:
        r[1] = r[0];
        Store(r[2], Power(V(r[1]), 2));
        Store(r[3], Power(V(r[1]), 3));
        Store(n[1], V(o[1]) * V(r[1]));
        Store(n[2], Power(V(r[0]), 2) * V(o[2]));
        Store(n[3], Power(V(r[0]), 3) * V(o[3]));
        break;
    case 1:
        // Old speed 1000 and New 1200 give a ratio of 1.2, then 1.44 for static and 1.728 for
        // power, so an Old power of 5 becomes 8.64.
        r[0] = r[1];
        Store(r[2], Power(V(r[1]), 2));
        Store(r[3], Power(V(r[1]), 3));
        Store(n[0], V(o[0]) * V(r[1]));
        Store(n[2], Power(V(r[0]), 2) * V(o[2]));
        Store(n[3], Power(V(r[0]), 3) * V(o[3]));
        break;
    case 2:
        // Pressure goes with the square of speed, so a static ratio of 4 gives 2 for airflow and
        // speed, then 8 for power.
        Store(r[0], Power(V(r[2]), 0.5));
        Store(r[1], Power(V(r[2]), 0.5));
        Store(r[3], Power(V(r[1]), 3));
        Store(n[0], V(o[0]) * V(r[0]));
        Store(n[1], V(o[1]) * V(r[1]));
        Store(n[3], Power(V(r[1]), 3) * V(o[3]));
        break;
    case 3:
        // The speed ratio comes first, as the cube root of the power ratio, since the other steps
        // build on it: 8 gives 2, then 4 for static.
        Store(r[1], Power(V(r[3]), 1.0 / 3.0));
        Store(r[0], V(r[1]));
        Store(r[2], Power(V(r[1]), 2));
        Store(n[0], V(o[0]) * V(r[0]));
        Store(n[1], V(o[1]) * V(r[1]));
        Store(n[2], Power(V(r[0]), 2) * V(o[2]));
        break;
    default:
        break;
    }

    // Display rounding, halves away from zero; an empty box stays empty.
    for (int i = 0; i < 4; ++i) {
        QString picture = i < 2 ? QStringLiteral("######") : QStringLiteral("##.000");
        if (i == 0 && airflowInCubicMetresPerSecond)
            picture = QStringLiteral("0.000");
        r[i] = vb::Format(r[i], QStringLiteral("##.00"));
        n[i] = vb::Format(n[i], picture);
    }

    FanLawLimits limits;
    for (int i = 0; i < 4; ++i) {
        // The test sees the rounded text: a speed of 99999.4 has become 99999 and stays, while
        // 99999.6 has become 100000 and is emptied.
        if (V(n[i]) > 99999) {
            limits.newTooLarge[i] = true;
            n[i].clear();
        }
        if (V(r[i]) > 99999) {
            limits.ratioTooLarge[i] = true;
            r[i].clear();
        }
    }
    return limits;
}

QString FanLawTooLargeMessage()
{
    return QStringLiteral("Some Numbers are to Large to be used.") + QLatin1Char('\r')
        + QStringLiteral("Please reconsider the values entered.");
}
