// The submittal's model information and sound data read back from page 1: the line's inch-pound
// values shown or converted to SI, the plenum outlet-loss correction in both unit systems, the
// catalogue's wheel and outlet, the sound bands and the two ducted dBA lines.

#include "submittal_report_fixture.h"

#include "platform/gui/report_output.h"
#include "selection/blowersl_plenum.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <cmath>

using namespace platform;
using testing_support::messages;

namespace {

class SubmittalModelInformation : public testing_support::SubmittalReportTest { };

TEST_F(SubmittalModelInformation, ValuesInBothUnitSystems)
{
    // GK-20: 20-inch wheel, outlet 16.25 x 18 in. XQJ-18BI: 18-inch plenum wheel with no outlet.
    const struct {
        const char* name;
        bool metric;
        const char* model;
        const char* series;
        double sp;
        double outletLoss; // applied when not 0
        const char* shaft;
        const char *cfm, *spText, *hp, *shaftText, *wheel, *tip, *outlet;
        const char *cfmCaption, *spCaption, *hpCaption;
        // The line's 240 and 276 lb; in SI 240 x 0.45359237 = 108.86 kg, 276 x 0.45359237 = 125.19 kg.
        const char *unitWeight, *shipWeight;
    } cases[] = {
        { "inch_pound", false, "GK-20", "GK", 2.5, 0, "1.4375", "5000", "2.5", "3.2", "1.4375", "20",
            "5236 FPM", "2462 FPM", "CFM:", "SP:", "BHP:", "240", "276" },
        // 2.5 in. wg is 622.7 Pa: rounded once to the whole pascal, as the quotations and orders
        // give it, not cut to 622. The 20-inch wheel is 50.8 cm, 51 whole centimetres as the
        // selection window gives it, named.
        { "si", true, "GK-20", "GK", 2.5, 0, "30", "2360", "623", "2386 (3.2 HP)", "30 mm", "51 cm",
            "27  m/s", "13 m/s", "l/s:", "Pa:", "Watts:", "108.9 kg", "125.2 kg" },
        // A duty typed as 500 Pa reaches the line as 2.007387 in. wg: it reads 500 on an SI page,
        // never 499, and 2.007 on an inch-pound page, never 2.007387.
        { "typed_in_si", true, "GK-20", "GK", 2.007387, 0, "30", "2360", "500", "2386 (3.2 HP)", "30 mm",
            "51 cm", "27  m/s", "13 m/s", "l/s:", "Pa:", "Watts:", "108.9 kg", "125.2 kg" },
        { "typed_in_si_shown_in_inches", false, "GK-20", "GK", 2.007387, 0, "1.4375", "5000", "2.007", "3.2",
            "1.4375", "20", "5236 FPM", "2462 FPM", "CFM:", "SP:", "BHP:", "240", "276" },
        { "plenum_inch_pound", false, "XQJ-18BI", "XQJ-BI", 2, 0.35, "1.4375", "5000", "2 (CF 2.35)", "3.2",
            "1.4375", "18", "4712 FPM", "", "CFM:", "SP:", "BHP:", "240", "276" },
        // An inch shaft under SI captions, as the selection window gives it: 1.4375 in. = 3.65 cm.
        // 2 in. wg is 498.16 Pa, 2.35 in. wg 585.34 Pa; the 18-inch wheel 45.7 cm.
        { "plenum_si", true, "XQJ-18BI", "XQJ-BI", 2, 0.35, "1.4375", "2360", "498 (CF 585)", "2386 (3.2 HP)",
            "3.65 cm", "46 cm", "24  m/s", "", "l/s:", "Pa:", "Watts:", "108.9 kg", "125.2 kg" },
        { "plenum_loss_not_applied", false, "XQJ-18BI", "XQJ-BI", 2, 0, "1.4375", "5000", "2", "3.2",
            "1.4375", "18", "4712 FPM", "", "CFM:", "SP:", "BHP:", "240", "276" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        gPlenumOutletLoss = c.outletLoss != 0 ? c.outletLoss : 0.35; // set but not applied in the last case
        gPlenumApplyOutletLoss = c.outletLoss != 0;
        addFanLine({ { "Item Name", c.model }, { "Series", c.series }, { "SP", c.sp },
            { "Shaft Diameter", c.shaft } });
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        ASSERT_GE(report.pageCount(), 2);
        const Page& page = report.pages()[0];
        EXPECT_EQ(text(page, "txtCFM"), c.cfm);
        EXPECT_EQ(text(page, "txtSP"), c.spText);
        EXPECT_EQ(text(page, "txtHP"), c.hp);
        EXPECT_EQ(text(page, "txtShaftDiameter"), c.shaftText);
        EXPECT_EQ(text(page, "txtWheelDiameter"), c.wheel);
        EXPECT_EQ(text(page, "txtTipSpeed"), c.tip);
        EXPECT_EQ(text(page, "txtOutletVelocity"), c.outlet);
        EXPECT_EQ(text(page, "lblCFM"), c.cfmCaption);
        EXPECT_EQ(text(page, "lblSP"), c.spCaption);
        EXPECT_EQ(text(page, "lblHP"), c.hpCaption);
        EXPECT_EQ(text(page, "Field28"), c.unitWeight);
        EXPECT_EQ(text(page, "Field29"), c.shipWeight);
        // The dimension lines are the record's inches in both unit systems.
        EXPECT_EQ(text(report.pages()[1], "lblMeasurement"), "(Inches)");
        // Bound straight from the line, never converted.
        EXPECT_EQ(text(page, "txtRPM"), "1000");
        EXPECT_EQ(text(page, "txtModel"), c.model);
        // The line keeps 70 degrees F and 1000 ft: an SI page gives 21.1 degrees C and 305 m.
        EXPECT_EQ(text(page, "txtTemperature"), c.metric ? "21.1 °C" : "70 °F");
        EXPECT_EQ(text(page, "txtAltitude"), c.metric ? "305 m" : "1000 ft");
    }
}

// Weights held as Singles print as the catalogue gives them, in pounds or converted to kilograms,
// whether the line was written now or by the last release with the tail of a Single widened to a
// Double (41.2999992370605 for 41.3).
TEST_F(SubmittalModelInformation, WeightsPrintAsTheCatalogueGivesThem)
{
    const struct {
        const char* name;
        float unitWeight, shipWeight; // lb
        const char *inchPound[2], *si[2]; // Field28 and Field29
    } cases[] = {
        // 41.3 lb = 18.73 kg, 60.3 lb = 27.35 kg, 60.7 lb = 27.53 kg.
        { "roof_exhauster", 41.3f, 60.3f, { "41.3", "60.3" }, { "18.7 kg", "27.4 kg" } },
        { "heavier_crate", 41.3f, 60.7f, { "41.3", "60.7" }, { "18.7 kg", "27.5 kg" } },
    };
    for (const auto& c : cases) {
        for (const bool tail : { false, true }) {
            for (const bool metric : { false, true }) {
                SCOPED_TRACE(testing::Message() << c.name << (tail ? " stored with the tail" : " written now")
                                                << (metric ? " SI" : " I-P"));
                gMetricUnits = metric;
                gImperialUnits = !metric;
                addFanLine(
                    { { "Unit Weight", double(c.unitWeight) }, { "Ship Weight", double(c.shipWeight) } });
                if (tail)
                    gPriceDb->execute(
                        QStringLiteral("update [Order Details] set [Unit Weight]=?, [Ship Weight]=? "
                                       "where [Order Detail ID]=?"),
                        { double(c.unitWeight), double(c.shipWeight), gSubmittal.DetailId });
                rptSubmittal report;
                ASSERT_TRUE(report.run());
                ASSERT_GE(report.pageCount(), 1);
                const char* const* expected = metric ? c.si : c.inchPound;
                EXPECT_EQ(text(report.pages()[0], "Field28"), expected[0]);
                EXPECT_EQ(text(report.pages()[0], "Field29"), expected[1]);
                if (!tail)
                    continue;
                // The page as its reader finds it, with the figures the catalogue gives.
                const QString name
                    = QStringLiteral("submittal-weights-%1%2.pdf").arg(c.name, metric ? "-si" : "");
                QString file = testing_support::pictureFile(name);
                if (file.isEmpty())
                    file = mTemp.file(name);
                ASSERT_TRUE(platform::WritePdf(report.pages(), file, QStringLiteral("Submittal")));
                const QString page1 = testing_support::pdfPageText(file, 1);
                for (int i = 0; i < 2; ++i)
                    EXPECT_TRUE(page1.contains(QLatin1String(expected[i]))) << expected[i];
                EXPECT_FALSE(page1.contains(QStringLiteral("99999"))) << page1.toStdString();
            }
        }
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

// A duty chosen in litres per second reaches the line as a CFM with a binary tail (470 l/s is kept
// as 995.8736 CFM): the page gives it whole in either unit system, as the cart grid does.
TEST_F(SubmittalModelInformation, AnAirflowChosenInLitresReadsWhole)
{
    for (const bool metric : { false, true }) {
        SCOPED_TRACE(metric ? "si" : "inch_pound");
        gMetricUnits = metric;
        gImperialUnits = !metric;
        addFanLine({ { "CFM", 995.8736 } });
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        ASSERT_GE(report.pageCount(), 1);
        EXPECT_EQ(text(report.pages()[0], "txtCFM"), metric ? "470" : "996");
    }
}

// The page as a reader of its PDF finds it: every figure of the duty in the page's units, named
// once, whole pascals with their caption's colon, the wheel and shaft as the selection window gives
// them, and the line's air (kept as 70 degrees F at 1000 ft) in the page's units.
TEST_F(SubmittalModelInformation, ThePdfReadsInThePagesUnits)
{
    const struct {
        const char* name;
        bool metric;
        QStringList present, absent;
    } cases[] = {
        { "si", true, { "l/s:", "Pa:", "Watts:", "2360", "623", "21.1 °C", "305 m", "51 cm", "3.65 cm" },
            { "622.7", "70 °F", "1000 ft", "50.8 cm", "36.5 mm" } },
        { "inch_pound", false, { "CFM:", "SP:", "BHP:", "5000", "2.5", "70 °F", "1000 ft" },
            { "21.1 °C", "305 m" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        addFanLine({ { "SP", 2.5 }, { "Shaft Diameter", "1.4375" } });
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        QString file = testing_support::pictureFile(QStringLiteral("submittal-%1.pdf").arg(c.name));
        if (file.isEmpty())
            file = mTemp.file(QStringLiteral("submittal-%1.pdf").arg(c.name));
        ASSERT_TRUE(platform::WritePdf(report.pages(), file, QStringLiteral("Submittal")));
        const QString page1 = testing_support::pdfPageText(file, 1);
        ASSERT_FALSE(page1.isEmpty());
        for (const QString& shown : c.present)
            EXPECT_TRUE(page1.contains(shown)) << shown.toStdString();
        for (const QString& gone : c.absent)
            EXPECT_FALSE(page1.contains(gone)) << gone.toStdString();
        if (file.startsWith(mTemp.path()))
            QFile::remove(file);
    }
}

// The dimension lines stand under "(Inches)"; the record's weight among them is in pounds: its
// column names its unit, and an SI page gives it in kilograms, as it gives the unit weight.
TEST_F(SubmittalModelInformation, TheDimensionWeightNamesItsUnit)
{
    // GK-20's dimension record: A 34 ... Wt 240 (lb); 240 x 0.45359237 = 108.86 kg.
    const struct {
        const char* name;
        bool metric;
        const char* heading;
        const char* weight;
    } cases[] = {
        { "inch_pound", false, "Wt (lb)", "240.0" },
        { "si", true, "Wt (kg)", "108.9" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        addFanLine();
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        ASSERT_GE(report.pageCount(), 2);
        const Page& page2 = report.pages()[1];
        EXPECT_EQ(text(page2, "lblMeasurement"), "(Inches)");
        const QStringList headings = text(page2, "rtfDimTitleLine").simplified().split(' ');
        const QStringList figures = text(page2, "rtfDimensions").simplified().split(' ');
        // The lengths stay the record's inches; the weight is the last column.
        ASSERT_GE(figures.size(), 2);
        EXPECT_EQ(headings.first(), "A");
        EXPECT_EQ(figures.first(), "34.0");
        EXPECT_TRUE(text(page2, "rtfDimTitleLine").trimmed().endsWith(c.heading))
            << text(page2, "rtfDimTitleLine").toStdString();
        EXPECT_EQ(figures.last(), c.weight);
        EXPECT_FALSE(text(page2, "rtfDimTitleLine").contains(c.metric ? "(lb)" : "(kg)"));
    }
}

TEST_F(SubmittalModelInformation, ModelMissingFromTheCurveFileSaysSoAndGoesOn)
{
    addFanLine({ { "Item Name", "GK-99" } });
    messages().setNextAnswer(ResultOk);
    rptSubmittal report;
    ASSERT_TRUE(report.run());
    ASSERT_EQ(messages().shownTexts(), QStringList { "Error - could not load Model data for tipspeed" });
    EXPECT_EQ(messages().shown().first().icon(), MsgInformation);
    const Page& page = report.pages()[0];
    EXPECT_EQ(text(page, "txtWheelDiameter"), "0");
    EXPECT_EQ(text(page, "txtTipSpeed"), "0 FPM");
    EXPECT_EQ(text(page, "txtOutletVelocity"), "");
    EXPECT_EQ(text(page, "lblVersion"), "v:" + VersionText()); // the later steps ran
}

// A fan without rated performance (a model priced without a selection: no catalogue curve, no
// speed or power on its line) prints what it has and one note, with no message and no empty page.
TEST_F(SubmittalModelInformation, AFanWithoutRatedPerformancePrintsWhatItHasAndOneNote)
{
    for (const bool metric : { false, true }) {
        SCOPED_TRACE(metric ? "SI" : "inch-pound");
        gMetricUnits = metric;
        gImperialUnits = !metric;
        QFile::remove(graphPath()); // the preparation drew nothing
        addFanLine({ { "Item Name", "785DD-EC10" }, { "Series", "785DD-EC" }, { "Code", "785DD-EC10" },
            { "CFM", 800 }, { "SP", 0.5 }, { "RPM", 0 }, { "BHP", 0 }, { "SE", 0 }, { "Motor RPM", 0 },
            { "Shaft Diameter", "" } });
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        EXPECT_FALSE(report.mStartError);
        ASSERT_EQ(report.pageCount(), 2);
        const Page& page = report.pages()[0];
        EXPECT_TRUE(text(page, "lblNoRating").startsWith("No rated performance is available for this model"));
        EXPECT_EQ(item(page, "imgGraph"), nullptr);
        EXPECT_EQ(text(page, "txtModel"), "785DD-EC10");
        EXPECT_EQ(text(page, "txtCFM"), metric ? "378" : "800"); // 800 x 0.47195 = 377.6 l/s
        EXPECT_EQ(text(page, "txtSP"), metric ? "125" : "0.5"); // 0.5 x 249.08 = 124.54 Pa
        for (const char* unknown : { "txtRPM", "txtHP", "txtSE", "txtTipSpeed", "txtSound1", "txtLWA" }) {
            SCOPED_TRACE(unknown);
            const QString shown = text(page, unknown);
            EXPECT_TRUE(shown.isEmpty() || shown == "<none>") << shown.toStdString();
        }
        // Every page holds the project's heading and something of its own.
        for (const Page& each : report.pages())
            EXPECT_GT(each.items.size(), 10);
        messages().clear();
    }
    // A rated fan shows its curve and no such note.
    ASSERT_TRUE(platform::writeFileAtomic(
        graphPath(), "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='40'/>"));
    addFanLine();
    rptSubmittal rated;
    ASSERT_TRUE(rated.run());
    EXPECT_EQ(text(rated.pages()[0], "lblNoRating"), "<none>");
}

// A plenum line stored before the wizard was answered for a plenum its size does not fit: the
// wall factors of -1 give it no curve, and the page says why in the curve's place instead of
// drawing one at minus its speed or naming a missing file.
TEST_F(SubmittalModelInformation, APlenumSizeMarkedUnusableSaysWhyInTheCurvesPlace)
{
    QFile::remove(graphPath()); // the preparation drew nothing
    gPlenumApplyWallFactors = true;
    gPlenumRpmFactor[18] = gPlenumBhpFactor[18] = -1;
    gPlenumBySize.WallNote[18] = kWallNoteSize;
    addFanLine({ { "Item Name", "XQJ-18BI" }, { "Series", "XQJ-BI" } });
    rptSubmittal report;
    ASSERT_TRUE(report.run());
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    const Page& page = report.pages()[0];
    EXPECT_EQ(text(page, "lblNoRating"),
        "Model XQJ-18BI cannot be used in this plenum with the XQJ Wizard's answers (the fan is too big for "
        "the plenum): it has no Wall Proximity Correction Factors, so its fan curve cannot be drawn.");
    EXPECT_EQ(item(page, "imgGraph"), nullptr);
    EXPECT_EQ(text(page, "txtModel"), "XQJ-18BI");
}

// The dBA level one side ducted, worked independently of the report's natural logarithm.
double oneSideLevel(double lwa, double feet)
{
    return lwa - (20 * std::log10(feet / 3.28) + 7.8);
}

bool boldAt(const QString& html, const QString& word)
{
    QTextDocument document;
    document.setHtml(html);
    const int at = document.toPlainText().indexOf(word);
    if (at < 0)
        return false;
    // A cursor's format is that of the character before it: the word's second character.
    const int first = word.startsWith(' ') ? at + 1 : at;
    QTextCursor cursor(&document);
    cursor.setPosition(first + 2);
    return cursor.charFormat().fontWeight() >= QFont::Bold;
}

TEST_F(SubmittalModelInformation, SoundBandsAndDuctedLevels)
{
    const struct {
        const char* name;
        bool metric;
        float distance;
        const char* unit;
        double feet;
    } cases[] = {
        { "feet", false, 5, " ft. ", 5 },
        { "metres", true, 1.5f, " m ", 1.5 * 3.280839895 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        gDbaDistance = c.distance;
        // A duty on the GK-20 curve near its sound test points (1150 rpm, 1 to 1.8 in. wg).
        addFanLine({ { "RPM", 1150 }, { "SP", 1.25 } });
        // Another fan rated last: its point neither colours this line's sound nor is lost.
        gSelRpm = 400;
        gSelSp = 0.2f;
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        EXPECT_EQ(gSelRpm, 400);
        EXPECT_EQ(gSelSp, 0.2f);
        const Page& page = report.pages()[0];
        const QStringList bands { "63", "125", "250", "500", "1000", "2000", "4000", "8000", "(Hz)" };
        for (int band = 1; band <= 9; ++band)
            EXPECT_EQ(text(page, QStringLiteral("txtSoundTitle%1").arg(band)), bands[band - 1]);
        EXPECT_EQ(text(page, "txtSound9"), "(dB)");
        for (int band = 1; band <= 8; ++band)
            EXPECT_GT(text(page, QStringLiteral("txtSound%1").arg(band)).toInt(), 40) << band;
        // The test points at 1150 rpm measured 85 to 90 dB in the first band.
        EXPECT_GE(text(page, "txtSound1").toInt(), 80);
        EXPECT_LE(text(page, "txtSound1").toInt(), 95);
        ASSERT_GT(gSound.LwA, 0);
        EXPECT_EQ(text(page, "txtLWA"), QString::number(gSound.LwA));
        EXPECT_EQ(text(page, "lblLwATitle"), "LwA:");
        EXPECT_EQ(text(page, "lblSonesTitle"), "SONES:");
        EXPECT_EQ(text(page, "lblDDSound"), "<none>");

        const QString distance = c.metric ? QStringLiteral("1.5") : QStringLiteral("5");
        const long level = std::lround(oneSideLevel(gSound.LwA, c.feet));
        EXPECT_EQ(text(page, "richDuctedOr"),
            QStringLiteral("Ducted inlet or ducted outlet dBA @") + distance + c.unit
                + QString::number(level));
        EXPECT_EQ(text(page, "richDuctedAnd"),
            QStringLiteral("Ducted inlet and ducted outlet dBA @") + distance + c.unit
                + QString::number(level - 20));
        EXPECT_TRUE(boldAt(item(page, "richDuctedOr")->text, " or "));
        EXPECT_TRUE(boldAt(item(page, "richDuctedAnd")->text, " and "));
        EXPECT_FALSE(boldAt(item(page, "richDuctedOr")->text, "Ducted"));
    }
}

TEST(SubmittalDuctedLevel, WorkedCase)
{
    // LwA 85 at 5 ft: 74 with one side ducted, 54 with both.
    EXPECT_EQ(std::lround(oneSideLevel(85, 5)), 74);
    EXPECT_EQ(std::lround(oneSideLevel(85, 5) - 20), 54);
}

TEST_F(SubmittalModelInformation, ModelWithoutSoundLeavesAnEmptyGrid)
{
    addFanLine({ { "Item Name", "785-15" }, { "Series", "785" } });
    ASSERT_FALSE(LoadSoundData("785", "785-15")) << "the demo catalogue has sound for 785-15 now";
    rptSubmittal report;
    ASSERT_TRUE(report.run());
    const Page& page = report.pages()[0];
    for (int band = 1; band <= 9; ++band) {
        EXPECT_EQ(text(page, QStringLiteral("txtSoundTitle%1").arg(band)), "");
        EXPECT_EQ(text(page, QStringLiteral("txtSound%1").arg(band)), "");
    }
    EXPECT_EQ(text(page, "txtLWA"), "");
    EXPECT_EQ(text(page, "txtSones"), "");
    EXPECT_EQ(text(page, "richDuctedOr"), "");
    EXPECT_EQ(text(page, "richDuctedAnd"), "");
    // The model information does not depend on sound.
    EXPECT_TRUE(text(page, "txtTipSpeed").endsWith(" FPM"));
    EXPECT_NE(text(page, "txtTipSpeed"), "0 FPM");
}

} // namespace
