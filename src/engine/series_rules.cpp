/*
 * Sorts series and model names into families by comparing them with fixed lists of prefixes and
 * whole codes. IsFixedPerformanceSeries upper-cases its argument and runs ordered rules; names
 * they leave undecided are cut by cutToSeries and looked up by isFixedPerformanceCode. The order
 * matters, because the cut removes the endings that mark variable-speed models. The other
 * functions work on the name as given and keep no state.
 */
#include "engine/series_rules.h"

#include "platform/vb_numbers.h"

#include <initializer_list>

namespace {

bool beginsWithAny(const QString& name, std::initializer_list<const char*> prefixes)
{
    for (const char* prefix : prefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

bool isAnyOf(const QString& name, std::initializer_list<const char*> texts)
{
    for (const char* text : texts) {
        if (name == QLatin1String(text))
            return true;
    }
    return false;
}

// Cuts a name to its series part ("RX 12" -> "RX", "VNB-12" -> "VNB", "ERH-D-12" -> "ERH-D");
// false when the cut name is a variable-speed "VN" line, which is not fixed-performance. The two
// square inline families keep five characters, hyphen and drive letter ("XRH-D", "ERH-D"), as the
// table of codes lists them: cut at the first hyphen, a direct-drive XRH-D model would pass for a
// belt-drive one.
bool cutToSeries(QString& name)
{
    // Counted from 1, so 0 means not found. For "RX 12" c is 3: left(3) takes the blank along and
    // the trim leaves "RX".
    int c = name.indexOf(QLatin1Char(' ')) + 1;
    if (c == 0)
        c = name.indexOf(QLatin1Char('-')) + 1;
    if (beginsWithAny(name, { "ERH", "XRH" }))
        name = name.left(5);
    else if (c > 0)
        name = vb::Trim(name.left(c)); // blanks only, as the series names are stored
    // Has to precede the "VN" rule below, which would shorten "VNB" to "VN", a different family.
    if (name.startsWith(QLatin1String("VNB"))) {
        name = QStringLiteral("VNB");
        return true;
    }
    if (beginsWithAny(name, { "VN-V", "VN-EC" }))
        return false;
    if (name.startsWith(QLatin1String("VN")))
        name = QStringLiteral("VN");
    return true;
}

// The length picks the list, so a new code must go under the case of its own length or it is not
// found.
bool isFixedPerformanceCode(const QString& name)
{
    switch (name.size()) {
    case 1:
        return isAnyOf(name, { "Q", "R" });
    case 2:
        return isAnyOf(name, { "RX", "PX", "NG", "MW", "VN", "PG", "BQ" });
    case 3:
        return isAnyOf(name, { "VDD", "VNB", "DDV", "MWV", "RNG", "EDD", "DDQ", "DDR", "GFV", "PFV", "ARW" });
    case 4:
        return isAnyOf(name, { "XZPB", "RXUB", "X985" });
    case 5:
        return isAnyOf(name, { "XRH-D", "ERH-D" });
    default:
        return false;
    }
}

} // namespace

// The name stays upper-cased, and possibly cut, even when the result is false. For "RX 12" both
// name and code come back as "RX".
bool IsFixedPerformanceSeries(QString& name, QString& code)
{
    name = name.toUpper();
    // Must run before the cut: "VN8" would be shortened to "VN" there and pass as
    // fixed-performance.
    if (beginsWithAny(name, { "VN8", "Q-V", "Q-EC", "R-V", "R-EC", "VN-V", "VN-EC", "BGZ" }))
        return false;
    if (isAnyOf(
            name, { "785DD-EC", "785DDI-EC", "485DD-EC", "285DD-EC", "5785DD-EC", "RKEDD-EC", "RKRDD-EC" }))
        return false;
    if (name == QLatin1String("BSZ"))
        return true;
    // Like the "BSZ" rule, returns true without writing code, so the caller's value stands.
    if (beginsWithAny(name, { "3J", "5J", "6J", "8J" }) || isAnyOf(name, { "GQ", "ZG" }))
        return true;
    if (beginsWithAny(name, { "XQJDC", "XQJDP", "XQJDL" }))
        return false;
    if (name.startsWith(QLatin1String("KTZ-D")))
        return false;
    if (name.startsWith(QLatin1String("BLQ"))) {
        code = QStringLiteral("BLQ");
        return true;
    }
    // Placed before the VJNDD and VJNUD rule, which would accept a name such as "VJNDDEC-WITH".
    if (name.startsWith(QLatin1String("VJN"))
        && (name.contains(QLatin1String("EC-WITH")) || name.contains(QLatin1String("VARIABLE"))))
        return false;
    // The cut keeps five characters and would turn "ERH-D-EC" into the fixed-performance "ERH-D".
    if (beginsWithAny(name, { "ERH-D-V", "ERH-D-EC" }))
        return false;
    if (isAnyOf(name, { "FFPRO", "FF", "FFSILENT", "WYQ", "WYT" }))
        return true;
    if (beginsWithAny(name, { "VJNDD", "VJNUD" })) {
        if (beginsWithAny(name, { "VJNDDV", "VJNUDV" }))
            return false;
        // The code is cut, the name is not: "VJNUD12" gives the code "VJNUD" and stays as it is.
        code = name.left(5);
        return true;
    }
    if (!cutToSeries(name))
        return false;
    if (!isFixedPerformanceCode(name))
        return false;
    code = name;
    return true;
}

// Whole codes, except that any series beginning with "V2N" counts, whatever follows.
bool IsEcMotorSeries(const QString& series)
{
    return isAnyOf(series,
               { "KTZ-D", "XQJDP", "XQJDC", "XQJDL", "RV", "VJNUDV", "VJNDDV", "VJNUDEC", "VJNDDEC", "JL",
                   "J", "ERH-D-EC", "ERH-D-V", "Q-EC", "Q-V", "R-EC", "R-V", "VN-EC", "VN-V", "BGZ",
                   "785DDI-EC", "785DD-EC", "5785DD-EC", "285DD-EC", "485DD-EC", "285DDI-EC", "RKRDD-EC",
                   "RKEDD-EC" })
        || series.startsWith(QLatin1String("V2N"));
}

// These three codes are in the list of IsEcMotorSeries too, so both functions are true for them.
bool IsDirectDrivePlenumSeries(const QString& series)
{
    return isAnyOf(series, { "XQJDL", "XQJDC", "XQJDP" });
}

QString ModelSizeStem(const QString& model)
{
    // "MWV" is tested before "MW": "MWV10A" gives "MWV10", where the four-character rule would
    // give "MWV1". A name shorter than the limit is returned whole.
    if (beginsWithAny(model, { "VDD", "DDQ", "DDR", "MWV", "RNG" }))
        return model.left(5);
    if (beginsWithAny(model, { "MW", "PG", "PX", "NG" }))
        return model.left(4);
    return model;
}
