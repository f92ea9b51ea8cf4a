// Series families and model-name rules.

#include "engine/series_rules.h"

#include <gtest/gtest.h>

namespace {

// Both arguments are read and rewritten: the name comes back in capitals and for some families cut
// to its series, as "rx 12 abc" becomes "RX", while the code is set only for certain families. A
// true answer does not promise a code: "5J-20" is fixed and leaves it alone.
TEST(RatingSeriesRules, FixedPerformanceSeriesCutsTheNameAndNamesTheCode)
{
    struct Case {
        const char* name;
        bool fixed;
        const char* cutName;
        const char* code; // "keep" = the caller's value stays
    };
    const Case cases[] = {
        { "rx 12 abc", true, "RX", "RX" },
        { "RX-12", false, "RX-", "keep" },
        { "ERH-D-12", true, "ERH-D", "ERH-D" },
        { "ERH-D-EC 12", false, "ERH-D-EC 12", "keep" },
        // The other square inline family keeps its drive letter too: the table lists "XRH-D".
        { "XRH-D10HF1", true, "XRH-D", "XRH-D" },
        { "xrh-d12lf3m", true, "XRH-D", "XRH-D" },
        { "XRH-D", true, "XRH-D", "XRH-D" },
        { "XRH-B12", false, "XRH-B", "keep" },
        { "VNB-12", true, "VNB", "VNB" },
        { "VN 30", true, "VN", "VN" },
        { "VN-V 30", false, "VN-V 30", "keep" },
        { "VJNDD 10", true, "VJNDD 10", "VJNDD" },
        { "VJNDDV 10", false, "VJNDDV 10", "keep" },
        { "VJN DD EC-WITH X", false, "VJN DD EC-WITH X", "keep" },
        { "vjnud variable", false, "VJNUD VARIABLE", "keep" },
        { "BSZ", true, "BSZ", "keep" },
        { "FF", true, "FF", "keep" },
        { "GQ", true, "GQ", "keep" },
        { "5J-20", true, "5J-20", "keep" },
        { "BLQ-200", true, "BLQ-200", "BLQ" },
        { "ARW", true, "ARW", "ARW" },
        { "785DD-EC", false, "785DD-EC", "keep" },
        { "XQJDP", false, "XQJDP", "keep" },
        { "KTZ-D 12", false, "KTZ-D 12", "keep" },
        { "Q - Direct Drive Centrifugal", true, "Q", "Q" },
        { "XZPB", true, "XZPB", "XZPB" },
        { "785", false, "785", "keep" },
        { "", false, "", "keep" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh strings for each case, since the call changes both.
        QString name = QLatin1String(c.name);
        QString code = QStringLiteral("keep");
        EXPECT_EQ(IsFixedPerformanceSeries(name, code), c.fixed);
        // The name can be cut although the answer is false, as "RX-12" becomes "RX-"; a changed
        // name therefore says nothing about the result.
        EXPECT_EQ(name, QLatin1String(c.cutName));
        EXPECT_EQ(code, QLatin1String(c.code));
    }
}

// Nothing is trimmed or put in capitals here, unlike in IsFixedPerformanceSeries, so "rv" and "RV
// " both fail and callers must pass the code in its exact form.
TEST(RatingSeriesRules, EcMotorSeriesAreComparedExactly)
{
    for (const char* series : { "KTZ-D", "XQJDP", "RV", "J", "VN-EC", "V2NUD", "V2NDD-EC", "285DDI-EC" })
        EXPECT_TRUE(IsEcMotorSeries(QLatin1String(series))) << series;
    for (const char* series : { "v2n 10", "rv", "RV ", "XQJ", "785", "" })
        EXPECT_FALSE(IsEcMotorSeries(QLatin1String(series))) << series;
}

TEST(RatingSeriesRules, ModelSizeStems)
{
    struct Case {
        const char* model;
        const char* stem;
    };
    // In these cases the stem is the leading letters and at most two digits: "RNG1234" gives
    // "RNG12" and "MWV2412X" gives "MWV24". A name without digits, or an empty one, comes back
    // unchanged.
    for (const Case& c : { Case { "MWV2412X", "MWV24" }, Case { "MW2412X", "MW24" }, Case { "RX12", "RX12" },
             Case { "RNG1234", "RNG12" }, Case { "PG", "PG" }, Case { "NG12AB", "NG12" }, Case { "", "" } }) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(ModelSizeStem(QLatin1String(c.model)), QLatin1String(c.stem));
    }
}

} // namespace
