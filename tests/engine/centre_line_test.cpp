/*
 * Checks how a series and model are turned into the name of a centre-line file and the key to look
 * up in it, and how a shaft size in millimetres is written as inches. FindCentreLineFile changes
 * its four arguments in place, so the tests compare all of them along with the result. Its folder
 * comes from gDataPath, which the fixture points at a temporary folder for each test. No
 * centre-line file is ever written there, so a true result means that the names could be built,
 * not that the file exists.
 */
#include "support/test_support.h"

#include "engine/centre_line.h"
#include "shell/globals.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class CentreLineTest : public ::testing::Test {
protected:
    void SetUp() override { gDataPath = mData.path(); }

    QString centline(const char* file) const
    {
        return QDir(mData.path()).filePath(QStringLiteral("Centline/") + QLatin1String(file));
    }

    testing_support::TempFolder mData;
};

// One call with its inputs, the series and model as rewritten, the names built and the result.
struct CentreLineCase {
    const char* name;
    const char* series;
    const char* model;
    const char* seriesAfter;
    const char* modelAfter;
    const char* file; // inside Centline; "" = none built
    const char* key;
    bool result;
};

} // namespace

TEST_F(CentreLineTest, FamilyFileAndModelKey)
{
    // KXJINS-12, for example, loses INS to become KXJ-12, and the part before the hyphen, KXJ, is
    // the key, while RX-12 stays whole. The result is false when either name ends up empty: an
    // empty model still gets a file name but no key, and "../X" gets a key but no file.
    const CentreLineCase cases[] = {
        { "list_entry_with_description", "RX - Wall fans", "rx-12", "RX - WALL FANS", "RX-12", "RXcl.dta",
            "RX-12", true },
        { "trimmed_and_upper_cased", "  vjn ", " vjn12abc ", "VJN", "VJN12", "VJNcl.dta", "VJN12", true },
        { "585C_key_gets_C", "585C", "585-12", "585C", "585-12", "585Ccl.dta", "585C", true },
        { "hundreds_series_key_before_hyphen", "785", "785-20 bi", "785", "785-20 BI", "785cl.dta", "785",
            true },
        { "five_model_ending_AF_keeps_whole_name", "585", "585-12AF", "585", "585-12AF", "585cl.dta",
            "585-12AF", true },
        { "five_model_ending_BI_keeps_whole_name", "585", "585-12BI", "585", "585-12BI", "585cl.dta",
            "585-12BI", true },
        { "vib_family_is_first_six_characters", "ABVIB-X", "AB12VIB2", "ABVIB-X", "AB12VIB2", "ABVIB-cl.dta",
            "AB12VIB", true },
        { "rbf_is_looked_up_as_kxg", "RBF-KXG", "RBF-KXG10", "KXG", "KXG10", "KXGcl.dta", "KXG10", true },
        { "kxj_insulated_shares_kxj", "KXJINS", "KXJINS-12", "KXJ", "KXJ-12", "KXJcl.dta", "KXJ", true },
        { "785_insulated_shares_785", "785INS", "785INS-12", "785", "785-12", "785cl.dta", "785", true },
        { "gk_rm_aw_drops_four", "GKRMAW", "GK12RMAW", "GK", "GK12", "GKcl.dta", "GK12", true },
        { "gk_rm_drops_two", "GKRM", "GK12RM", "GK", "GK12", "GKcl.dta", "GK12", true },
        { "gk_aw_drops_two", "GKAW", "GK12AW", "GK", "GK12", "GKcl.dta", "GK12", true },
        { "empty_model_gives_no_key", "BI", "", "BI", "", "BIcl.dta", "", false },
        { "short_model_dropped_to_nothing", "GKAW", "G", "GK", "", "GKcl.dta", "", false },
        { "series_with_a_path_builds_no_file", "../X", "X12", "../X", "X12", "", "X12", false },
    };
    for (const CentreLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // File and key start out empty because a name already filled in would be kept.
        QString series = QLatin1String(c.series), model = QLatin1String(c.model), file, key;
        EXPECT_EQ(FindCentreLineFile(series, model, file, key), c.result);
        EXPECT_EQ(series, QLatin1String(c.seriesAfter));
        EXPECT_EQ(model, QLatin1String(c.modelAfter));
        EXPECT_EQ(file, *c.file ? centline(c.file) : QString());
        EXPECT_EQ(key, QLatin1String(c.key));
    }
}

TEST_F(CentreLineTest, NamesTheCallerGaveAreKept)
{
    QString series = QStringLiteral("GKRM"), model = QStringLiteral("GK12RM");
    QString file = QStringLiteral("/elsewhere/own.dta"), key = QStringLiteral("OWN");
    EXPECT_TRUE(FindCentreLineFile(series, model, file, key));
    EXPECT_EQ(file, QStringLiteral("/elsewhere/own.dta"));
    EXPECT_EQ(key, QStringLiteral("OWN"));
    // The family rules belong to building the names: with both given, series and model are
    // only trimmed and upper-cased.
    EXPECT_EQ(model, QStringLiteral("GK12RM"));
    EXPECT_EQ(series, QStringLiteral("GKRM"));
}

TEST_F(CentreLineTest, ExistingFolderIsFoundWhateverItsLetterCase)
{
    // The folder exists in capitals, so the path must use that spelling. In the table test no
    // folder exists and the path says Centline.
    ASSERT_TRUE(QDir(mData.path()).mkpath(QStringLiteral("CENTLINE")));
    QString series = QStringLiteral("RX"), model = QStringLiteral("RX-12"), file, key;
    ASSERT_TRUE(FindCentreLineFile(series, model, file, key));
    EXPECT_EQ(file, QDir(mData.path()).filePath(QStringLiteral("CENTLINE/RXcl.dta")));
}

TEST(ShaftSizeTextTest, StandardBoresAndMillimetresInInches)
{
    // 28, 38, 42, 48 and 55 give standard inch bores instead of exact conversions: 28 / 25.4 is
    // 1.102, yet the text is 1.1875. Other sizes are divided by 25.4 and written to 15 significant
    // digits without trailing zeros, as 40 shows.
    const struct {
        int16_t mm;
        const char* text;
    } cases[] = { { 28, "1.1875" }, { 38, "1.4375" }, { 42, "1.6875" }, { 48, "1.9375" }, { 55, "2.25" },
        { 30, "1.18110236220472" }, { 40, "1.5748031496063" }, { 25, "0.984251968503937" }, { 0, "0" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mm);
        EXPECT_EQ(ShaftSizeText(c.mm), QLatin1String(c.text));
    }
}
