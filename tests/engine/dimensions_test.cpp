/*
 * Checks the way from a fan's series and model to its printed dimensions: the two names are
 * rewritten into record keys, the record is read from SIZES.DTA, and its label and value pairs are
 * laid out as a labels line and a values line, in plain and rich text. The layout and key tests
 * call their functions directly, while the file tests write a small SIZES.DTA into a temporary
 * folder. The search takes no path, so that folder must be in the global gDataPath before it runs.
 * Pairs are counted from 1 and element 0 stays empty throughout. Tests that expect a message box
 * set its answer before the call that shows it.
 */
#include "support/test_support.h"

#include "engine/dimensions.h"
#include "platform/files.h"
#include "shell/globals.h"

#include <QDir>
#include <gtest/gtest.h>

using dimensions_detail::ApplySizesKeyRules;
using dimensions_detail::FigureText;

namespace {

const QString kHeader9
    = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Courier "
                     "New;}}\\viewkind4\\uc1\\pard\\lang1033\\f0\\fs18 ");

// Inputs and expected amounts pass through the same conversion, so the tests can compare Currency
// values for equality.
Currency money(double value)
{
    return Currency::fromDouble(value);
}

// Pairs at 1..n, as FindModelSizes leaves them.
DimensionText build(const QList<std::pair<QString, double>>& pairs, const QString& series = QString())
{
    // No count is handed over with the arrays. Elements past the list keep an empty name and a
    // zero value, and such pairs are left out of the lines.
    DimensionLabels labels;
    DimensionValues values;
    for (int i = 0; i < pairs.size(); ++i) {
        labels[size_t(i + 1)] = pairs[i].first;
        values[size_t(i + 1)] = money(pairs[i].second);
    }
    DimensionText text;
    // The series has to be set before the build, because some labels have it written into them.
    text.Series = series;
    BuildDimensionsRtf(labels, values, text);
    return text;
}

} // namespace

// Whole numbers get ".0" and a thousands comma, figures with decimals get no comma: 1234 prints as
// "1,234.0" but 1234.5 as "1234.5". The zero before the point is dropped, so 0.75 prints as ".75".
TEST(DimensionTextTest, FiguresPrintWithTheFewestDecimalsAndNoLeadingZero)
{
    const struct {
        double value;
        const char* text;
    } cases[] = { { 12, "12.0" }, { 1234, "1,234.0" }, { 12.5, "12.5" }, { 0.75, ".75" },
        { 1.0625, "1.0625" }, { 0.125, ".125" }, { 1234.5, "1234.5" }, { -2, "-2.0" }, { 0.0001, ".0001" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FigureText(money(c.value)), QLatin1String(c.text));
    }
}

// In each column the shorter text gets p blanks before and q after, then both texts get the two
// separating blanks. "A" over "12.5" is thus 2 + 1 + 1 + 2 = 6 wide, the same as 4 + 2 below it,
// which keeps the lines aligned in a fixed-pitch font.
TEST(DimensionTextTest, ColumnsAreAsWideAsTheWiderTextPlusTwoBlanks)
{
    // "A" over "12.5": |1 - 4| = 3, p = 2 (1.5 to even), q = 1. "Weight" over "12.0": p = q = 1.
    // "ABC" over "12.5": a difference of 1 gives p = 0 (0.5 to even), q = 1. Empty names and
    // zero values are left out.
    DimensionText text = build({ { "A", 12.5 }, { "Weight", 12 }, { "", 5 }, { "B", 0 }, { "ABC", 12.5 } });
    EXPECT_EQ(text.LabelsText, QStringLiteral("  A   Weight  ABC   "));
    EXPECT_EQ(text.ValuesText, QStringLiteral("12.5   12.0   12.5  "));
    EXPECT_EQ(text.LabelsRtf,
        kHeader9 + QStringLiteral("  \\ul A\\ulnone    \\ul Weight\\ulnone   \\ul ABC\\ulnone    \\par }"));
    EXPECT_EQ(text.ValuesRtf, kHeader9 + QStringLiteral("12.5   12.0   12.5  \\par }"));
}

// A frame range goes into brackets with one " Fr", whether or not the label had it; a closing T is
// dropped and an upper frame of 180 prints as 184. A closing "wt" gives way to the series, which
// goes before the hyphen where there is one: "EXPF-4 wt" becomes "EXPF RX-4".
TEST(DimensionTextTest, FrameAndSeriesLabelsAreWrittenOut)
{
    const struct {
        const char* label;
        const char* printed;
    } cases[] = {
        { "Motor 56-180", "Motor (56-184 Fr)" },
        { "213-215T", "(213-215 Fr)" },
        { "X 213-286", "X (213-286 Fr)" },
        { "254-286T Fr", "(254-286 Fr)" },
        { "Standard wt", " Standard RX" },
        { "Wt EXPF-4 wt", "Wt  EXPF RX-4" },
        { "Height", "Height" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DimensionText text = build({ { QLatin1String(c.label), 1 } }, QStringLiteral("RX"));
        // The value prints as "1.0", shorter than each of these labels, so the label sets the
        // column width and only the two separating blanks follow it.
        EXPECT_EQ(text.LabelsText, QLatin1String(c.printed) + QStringLiteral("  "));
    }
}

// The limits are taken from both sides: values lines of 95 and 96 characters part \fs18 from
// \fs16, and 110 and 111 part \fs16 from \fs14.
TEST(DimensionTextTest, FontSizeFollowsTheLengthOfTheValuesLine)
{
    const struct {
        int labelLength; // a long name over "1.0": the values line is the name's length + 2
        const char* size;
    } cases[] = { { 93, "\\fs18 " }, { 94, "\\fs16 " }, { 108, "\\fs16 " }, { 109, "\\fs14 " } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.labelLength);
        DimensionText text = build({ { QString(c.labelLength, QLatin1Char('X')), 1 } });
        // Confirms the length the case relies on before the headers are judged: 93 X's over "1.0"
        // pad the value with 45 blanks on each side, plus two, making 95.
        ASSERT_EQ(text.ValuesText.size(), c.labelLength + 2);
        QString header = kHeader9;
        header.replace(QStringLiteral("\\fs18 "), QLatin1String(c.size));
        EXPECT_TRUE(text.LabelsRtf.startsWith(header));
        EXPECT_TRUE(text.ValuesRtf.startsWith(header));
    }
}

// With no columns the length is 0, which falls in the \fs18 range, and both rich texts are still
// complete documents with their closing brace.
TEST(DimensionTextTest, EmptyRecordGivesEmptyLinesInTheSmallHeader)
{
    DimensionText text = build({});
    EXPECT_EQ(text.LabelsText, QString());
    EXPECT_EQ(text.ValuesText, QString());
    EXPECT_EQ(text.LabelsRtf, kHeader9 + QStringLiteral("\\par }"));
    EXPECT_EQ(text.ValuesRtf, kHeader9 + QStringLiteral("\\par }"));
}

// A name with RTF's special characters must not end the group or start a control word.
TEST(DimensionTextTest, RichTextEscapesBackslashBracesAndNonAscii)
{
    DimensionText text = build({ { QStringLiteral("A{1}\\B"), 1 }, { QStringLiteral("\u00d8 in"), 2 },
        { QStringLiteral("\u03a9 x"), 3 } });
    EXPECT_TRUE(text.LabelsText.startsWith(QStringLiteral("A{1}\\B  ")));
    EXPECT_TRUE(text.LabelsRtf.contains(QStringLiteral("\\ul A\\{1\\}\\\\B\\ulnone ")));
    EXPECT_TRUE(text.LabelsRtf.contains(QStringLiteral("\\ul \\'d8 in\\ulnone ")));
    EXPECT_TRUE(text.LabelsRtf.contains(QStringLiteral("\\ul \\u937? x\\ulnone ")));
    // Only the three groups of the header open a brace.
    EXPECT_EQ(text.LabelsRtf.count(QLatin1Char('{')) - text.LabelsRtf.count(QStringLiteral("\\{")), 3);
}

// Model keys are cut to a length that depends on the series: "RX12X" keeps four characters,
// "RX-12X" five. "VIB2" turns into "-2" while a bare "VIB" vanishes. For wall fans the code inside
// the model becomes the series key, with B for MW and D for VDD or DDQ, so "MW-12RJB" is looked up
// as "RJB-B", "RJB12". Names too short to cut, such as "RX" or "MW", must pass without failing.
TEST(SizesKeyTest, VariantAndFixedPerformanceKeys)
{
    const struct {
        const char* name;
        const char* series;
        const char* model;
        const char* seriesKey;
        const char* modelKey;
    } cases[] = {
        { "vib2_becomes_minus_2", "XX", "ABVIB2C", "XX", "AB-2C" },
        { "vib_dropped", "XX", "ABVIBC", "XX", "ABC" },
        { "erh_d_keeps_size", "ERH-D", "ERH-D-12X", "ERH-D", "ERH-D-12" },
        { "gk_long_model_whatever_series", "ANY", "GK1234", "GK", "GK123" },
        { "gkdi_not_cut", "ANY", "GKDI1234", "ANY", "GKDI1234" },
        { "gk_five_characters_not_cut", "ANY", "GK123", "ANY", "GK123" },
        { "vjn_ec_nine_characters", "VJNUDEC", "VJNUD10EC-WITH", "VJNUD", "VJNUD10EC" },
        { "rv_to_r", "RV", "RV12X", "R", "R12" },
        { "ktz_d_cut_after_zero", "KTZ-D", "KTZ-D10TX", "KTZ-D", "KTZ-D10" },
        { "q_ec_to_q", "Q-EC", "Q12-X", "Q", "Q12" },
        { "vn_v_to_vn", "VN-V", "VN30-EC", "VN", "VN30" },
        { "r_ec_8_hyphen_is_rx08", "R-EC", "RE8-A", "R", "RX08" },
        { "dd_series_cut_before_dd", "785DD-EC", "785DD12", "785", "785" },
        { "two_character_hyphen", "RX", "RX-12X", "RX", "RX-12" },
        { "two_character_plain", "RX", "RX12X", "RX", "RX12" },
        { "rx_ending_h_whole", "RX", "RX12H", "RX", "RX12H" },
        { "two_character_short_model", "RX", "RX", "RX", "RX" },
        { "pg_gets_hyphen", "PG", "PG12X", "PG", "PG-12" },
        { "pg_with_hyphen", "PG", "PG-12X", "PG", "PG-12" },
        { "vnb_whole_model", "VNB", "VNB-120X", "VNB", "VNB-120X" },
        { "three_character_plain", "DDV", "DDV12X", "DDV", "DDV12" },
        { "three_character_hyphen", "DDV", "DDV-12X", "DDV", "DDV-12" },
        { "gfv_gets_hyphen", "GFV", "GFV12X", "GFV", "GFV-12" },
        { "gfv_with_hyphen", "GFV", "GFV-12X", "GFV", "GFV-12" },
        { "edd_whole_model", "EDD", "EDD12", "EDD", "EDD12" },
        { "one_character", "R", "R12X", "R", "R12" },
        { "one_character_rx_model", "R", "RX12X", "R", "RX12" },
        { "r8_b2", "R", "R8-B2", "R", "R08" },
        { "wall_fan_rjb", "MW", "MW-12RJB", "RJB-B", "RJB12" },
        { "wall_fan_plain", "MW", "MW-12", "F-B", "F12" },
        { "wall_fan_short_model", "MW", "MW", "F-B", "F" },
        { "wall_fan_bgx_is_bgs", "VDD", "VDD12BGX", "BGS-D", "BGS12" },
        { "wall_fan_rjx_is_rjs", "DDQ", "DDQ12RJX", "RJS-D", "RJS12" },
        { "rejected_kept_in_its_case", "bi", "bi-12", "bi", "bi-12" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both strings are rewritten in place, so each case starts from fresh copies.
        QString series = QLatin1String(c.series), model = QLatin1String(c.model);
        ApplySizesKeyRules(series, model);
        EXPECT_EQ(series, QLatin1String(c.seriesKey));
        EXPECT_EQ(model, QLatin1String(c.modelKey));
    }
}

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees the SIZES.DTA of another.
class FindModelSizesTest : public ::testing::Test {
protected:
    void SetUp() override { gDataPath = mData.path(); }

    void writeSizes(QStringList records) const
    {
        // Every file starts with a line of column names, so the records under test begin on the
        // second line.
        records.prepend(QStringLiteral("\"SERIES\",\"MODEL\",\"N\",\"LABEL\",\"VALUE\""));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(platform::writeTextLines(mData.file(QStringLiteral("SIZES.DTA")), records));
    }
    QString sizesPath() const { return mData.file(QStringLiteral("SIZES.DTA")); }

    testing_support::TempFolder mData;
};

} // namespace

// A record is series, model, number of pairs, then the pairs. The order of the records matters:
// BI-12 is listed twice to show that the first one wins (11, not 99), and the record of 20 pairs
// stands before QUOTE, so the search has to step over all its fields to stay in line.
TEST_F(FindModelSizesTest, RecordIsFoundUnderItsKeys)
{
    QString longRecord = QStringLiteral("\"BI\",\"LONG\",20");
    // arg() replaces both %1 marks at once, so pair 5 is "L5",5.
    for (int i = 1; i <= 20; ++i)
        longRecord += QStringLiteral(",\"L%1\",%1").arg(i);
    writeSizes({ QStringLiteral("\"GK\",\"GK123\",2,\"A\",12.5,\"B\",3"),
        QStringLiteral("\"BI\",\"BI-12-2\",1,\"G\",10"), QStringLiteral("\"BI\",\"BI-12\",1,\"G\",11"),
        QStringLiteral("\"R\",\"RX08\",1,\"H\",4.25"), QStringLiteral("\"RJB-B\",\"RJB12\",1,\"W\",30"),
        QStringLiteral("\"F-B\",\"F12\",1,\"W\",31"), QStringLiteral("\"bi\",\"bi-12\",1,\"G\",12"),
        longRecord, QStringLiteral("BI , QUOTE , 2 , \"A, B\" , 1.0625 , \"Weight (lb)\" , 1234"),
        QStringLiteral("\"BI\",\"BI-12\",1,\"G\",99") });

    // An empty label with the value 0 stands for a search that finds nothing. "BI" with "bi-12" is
    // such a case although both "BI","BI-12" and "bi","bi-12" are listed, since the keys must
    // match in case.
    const struct {
        const char* name;
        const char* series;
        const char* model;
        const char* label1;
        double value1;
    } cases[] = {
        { "gk_by_first_five", "ANY", "GK1234", "A", 12.5 },
        { "vib2", "BI", "BI-12VIB2", "G", 10 },
        { "vib_first_record_wins", "BI", "BI-12VIB", "G", 11 },
        { "r_ec_rx08", "R-EC", "RE8-A", "H", 4.25 },
        { "wall_fan_sub_model", "MW", "MW-12RJB", "W", 30 },
        { "wall_fan_base", "MW", "MW-12", "W", 31 },
        { "rejected_series_as_passed", "bi", "bi-12", "G", 12 },
        { "keys_compare_with_case", "BI", "bi-12", "", 0 },
        { "quoted_comma_and_blanks", "BI", "QUOTE", "A, B", 1.0625 },
        { "no_record", "BI", "NONE", "", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DimensionLabels labels;
        DimensionValues values;
        // Old contents make it visible that the search clears the arrays. No case has more than
        // two pairs, so element 3 must come back empty even when a record is found.
        labels.fill(QStringLiteral("old"));
        values.fill(money(7));
        FindModelSizes(QLatin1String(c.series), QLatin1String(c.model), labels, values);
        EXPECT_EQ(labels[0], QString());
        EXPECT_EQ(labels[1], QLatin1String(c.label1));
        EXPECT_EQ(values[1], money(c.value1));
        EXPECT_EQ(labels[3], QString());
        EXPECT_EQ(values[3], Currency());
    }
    // Neither a missing record nor the overlong record passed on the way is reported; only a
    // record that is asked for can raise that message.
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());

    DimensionLabels labels;
    DimensionValues values;
    FindModelSizes(QStringLiteral("BI"), QStringLiteral("QUOTE"), labels, values);
    EXPECT_EQ(labels[2], QStringLiteral("Weight (lb)"));
    EXPECT_EQ(values[2], money(1234));
}

// One pair more than the arrays take: pairs 1 to 19 are kept, the twentieth is dropped, and the
// user is told both numbers.
TEST_F(FindModelSizesTest, MoreThanNineteenPairsIsReportedAndKeepsTheFirstNineteen)
{
    QString record = QStringLiteral("\"BI\",\"LONG\",20");
    for (int i = 1; i <= 20; ++i)
        record += QStringLiteral(",\"L%1\",%1").arg(i);
    writeSizes({ record });
    testing_support::messages().setNextAnswer(platform::ResultOk);
    DimensionLabels labels;
    DimensionValues values;
    FindModelSizes(QStringLiteral("BI"), QStringLiteral("LONG"), labels, values);
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_EQ(testing_support::messages().shown()[0].text,
        QStringLiteral("The dimension record of LONG in %1 has 20 dimensions; only the first 19 are shown.")
            .arg(QDir::toNativeSeparators(sizesPath())));
    EXPECT_EQ(testing_support::messages().shown()[0].style, platform::MsgOk);
    EXPECT_EQ(labels[19], QStringLiteral("L19"));
    EXPECT_EQ(values[19], money(19));
    EXPECT_EQ(labels[0], QString());
}

// No SIZES.DTA is written here. The old labels must be gone even so, or the dimensions of an
// earlier model would be shown for this one.
TEST_F(FindModelSizesTest, MissingFileIsReportedAndLeavesEmptyArrays)
{
    testing_support::messages().setNextAnswer(platform::ResultOk);
    DimensionLabels labels;
    DimensionValues values;
    labels.fill(QStringLiteral("old"));
    FindModelSizes(QStringLiteral("BI"), QStringLiteral("BI-12"), labels, values);
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_EQ(testing_support::messages().shown()[0].text,
        QStringLiteral("The dimension file %1 was not found.").arg(QDir::toNativeSeparators(sizesPath())));
    EXPECT_EQ(testing_support::messages().shown()[0].caption, QStringLiteral("Zephal 13"));
    EXPECT_EQ(labels[1], QString());
}

// The record promises three pairs but the file ends after the second label. What was read before
// the end is kept, including "B", which has no value.
TEST_F(FindModelSizesTest, RecordCutShortByTheEndOfTheFileIsReported)
{
    writeSizes({ QStringLiteral("\"BI\",\"CUT\",3,\"A\",1,\"B\"") });
    testing_support::messages().setNextAnswer(platform::ResultOk);
    DimensionLabels labels;
    DimensionValues values;
    FindModelSizes(QStringLiteral("BI"), QStringLiteral("CUT"), labels, values);
    EXPECT_EQ(testing_support::messages().shownTexts(),
        QStringList { QStringLiteral("The dimension record of CUT in %1 ends before its last field.")
                          .arg(QDir::toNativeSeparators(sizesPath())) });
    EXPECT_EQ(labels[1], QStringLiteral("A"));
    EXPECT_EQ(labels[2], QStringLiteral("B"));
}
