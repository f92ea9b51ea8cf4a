// The engineering report on the recording back end: the page for each duty type after a real
// calculation, the table carried over pages under its headings, copies as documents, the
// Prepared For block left empty, cancel and a failed copy; and one page rendered to a picture.

#include "form1_fixture.h"
#include "printed_text.h"

#include "coils/engineering_report.h"
#include "coils/form_preferences.h"
#include "coils/form_prepared_for.h"
#include "platform/clock.h"
#include "platform/vb_numbers.h"
#include "support/pdf_pages.h"

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <functional>

using namespace coil_test;
using namespace coils;
using platform::PrintItem;
using platform::PrintSurface;

namespace {

// The heading lines exactly as the report has always printed them.
const QStringList kWaterHeadings = {
    "                                 Coil             Air         Leaving  Leaving    Leaving      Sensible "
    "  ",
    "                 Face        Total         Press.      Water        Air            Air           "
    "Cooling",
    "Volume  Velocity    Capacity      Drop        Temp.    Dry Bulb  Wet Bulb     Capacity",
    "  CFM       FPM       BTU/Hr     In. H2O         F            F               F              BTU/Hr",
};
const QStringList kRefrigerantHeadings = {
    "                                 Coil             Air         Refrig.   Leaving    Leaving      "
    "Sensible   ",
    "                 Face        Total         Press.      Press.       Air            Air           "
    "Cooling",
    "Volume  Velocity    Capacity      Drop        Drop     Dry Bulb  Wet Bulb     Capacity",
    "  CFM       FPM       BTU/Hr     In. H2O        PSI          F               F             BTU/Hr",
};

struct Page {
    std::vector<PrintItem> items;
    bool ok = false;
    QString failure;
    PrintSurface::Unit unitAfter = PrintSurface::Unit::Millimetres;
};

// One copy on a measuring surface: US Letter's printable area at 600 dpi.
Page Report(const EngineeringReportInputs& in)
{
    PrintSurface s(QSizeF(8, 10.5), 600);
    Page page;
    page.ok = PrintEngineeringReport(s, in, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), &page.failure);
    page.items = s.items();
    page.unitAfter = s.unit();
    return page;
}

QStringList Texts(const std::vector<PrintItem>& items)
{
    QStringList texts;
    for (const PrintItem& i : items)
        if (i.kind == PrintItem::Text && !i.text.isEmpty())
            texts << i.text;
    return texts;
}

const PrintItem* TextItem(const std::vector<PrintItem>& items, const QString& text)
{
    for (const PrintItem& i : items)
        if (i.kind == PrintItem::Text && i.text == text)
            return &i;
    return nullptr;
}

// The value printed on the line of a label (the next text item, at x).
QString ValueAfter(const std::vector<PrintItem>& items, const QString& label, double x)
{
    for (std::size_t n = 0; n + 1 < items.size(); ++n)
        if (items[n].kind == PrintItem::Text && items[n].text == label && items[n + 1].from.x() == x)
            return items[n + 1].text;
    return QStringLiteral("<no line>");
}

// The eight cells of each table row, in order (texts at the table's first column start a row).
QList<QStringList> TableRows(const std::vector<PrintItem>& items)
{
    QList<QStringList> rows;
    for (std::size_t n = 0; n + 7 < items.size(); ++n) {
        if (items[n].kind != PrintItem::Text || items[n].from.x() != 2 || items[n].endsLine)
            continue;
        QStringList row;
        for (std::size_t c = 0; c < 8; ++c)
            row << items[n + c].text;
        rows << row;
        n += 7;
    }
    return rows;
}

// An item's text measured as the report measures it, in millimetres, in the item's own type or
// at another size: its width and the average character width (the blank left after a label).
struct Measured {
    double width;
    double charWidth;
};
Measured Measure(const PrintItem& item, double points = 0)
{
    PrintSurface s(QSizeF(8, 10.5), 600);
    s.setUnit(PrintSurface::Unit::Millimetres);
    s.setFontName(item.fontName);
    s.setFontSize(points > 0 ? points : item.fontSize);
    s.setBold(item.bold);
    s.setItalic(item.italic);
    return { s.textWidth(item.text), s.averageCharWidth() };
}

// The right property column: each label at x = 101 with the value printed after it on its line.
std::vector<std::pair<const PrintItem*, const PrintItem*>> RightColumn(const std::vector<PrintItem>& items)
{
    std::vector<std::pair<const PrintItem*, const PrintItem*>> lines;
    for (std::size_t n = 0; n + 1 < items.size(); ++n)
        if (items[n].kind == PrintItem::Text && items[n].from.x() == 101 && !items[n].endsLine)
            lines.emplace_back(&items[n], &items[n + 1]);
    return lines;
}

// Where the values of the right column start (the value of "Tubes Pulled", a short one).
double RightValueX(const std::vector<PrintItem>& items)
{
    const auto lines = RightColumn(items);
    return lines.empty() ? -1 : lines.front().second->from.x();
}

std::vector<const PrintItem*> Rules(const std::vector<PrintItem>& items)
{
    std::vector<const PrintItem*> rules;
    for (const PrintItem& i : items)
        if (i.kind == PrintItem::Line)
            rules.push_back(&i);
    return rules;
}

class EngineeringReportTest : public Form1Test {
protected:
    void SetUp() override
    {
        Form1Test::SetUp();
        platform::setClockOverride(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        preparedByInfo() = PreparedByInfo { "Dana", "Whitfield", "Whitfield Air Products Inc.",
            "1840 Commerce Park Dr.", "Columbus, OH 43219", "(614) 555-0142", "(614) 555-0199" };
    }
    void TearDown() override
    {
        platform::setClockOverride(QDateTime());
        destroyFormPreparedFor();
        destroyFormPreferences();
        Form1Test::TearDown();
    }

    // A calculation of the 24 x 36 in. coil for a duty over the range min..max by step, FPM.
    void Calculate(
        const QString& duty, const char* min = "200", const char* max = "500", const char* step = "50")
    {
        // The 24 x 36 in., 4-row, 10 fpi coil of the hot-water case, then the duty's own entries.
        Pick(form->ComboCoilDutyType, duty);
        Pick(form->ComboCoilSurface, "Flat");
        const std::pair<CoilCombo*, const char*> entries[] = { { form->ComboNumberOfRows, "4" },
            { form->ComboFinHeight, "24" }, { form->ComboFinLength, "36" }, { form->ComboFinDensity, "10" },
            { form->ComboNumberofCircuitsinParallel, "8" }, { form->ComboNumberOfTubesInSeries, "12" },
            { form->ComboGalPerMin, "20" }, { form->ComboTempOfFluidInCoil, "185" },
            { form->ComboAirDryBulb, "60" } };
        for (const auto& [combo, text] : entries)
            combo->setText(QLatin1String(text));
        if (duty == QLatin1String("Chilled Water")) {
            form->ComboTempOfFluidInCoil->setText("45");
            form->ComboAirDryBulb->setText("80");
            form->ComboAirWetBulb->setText("67");
        } else if (duty == QLatin1String("Steam")) {
            form->ComboTempOfFluidInCoil->setText("5");
        } else if (duty == QLatin1String("Evaporator")) {
            form->ComboRefrigerantType->setText("R-22");
            form->ComboTempOfFluidInCoil->setText("40");
            form->ComboAirDryBulb->setText("80");
        } else if (duty == QLatin1String("Condenser")) {
            form->ComboRefrigerantType->setText("R-22");
            form->ComboCondenserTemp->setText("120");
            form->ComboAirDryBulb->setText("95");
        }
        form->OptCFMorFPM[1]->setChecked(true);
        form->ComboMinFaceVelocity->setText(QLatin1String(min));
        form->ComboMaxfaceVelocity->setText(QLatin1String(max));
        form->ComboVelocityStep->setText(QLatin1String(step));
        form->CmdCalculate_Click();
        ASSERT_TRUE(testing_support::messages().shown().isEmpty())
            << testing_support::messages().shownTexts().join('|').toStdString();
    }

    FormPreparedFor* PreparedFor(const QStringList& block)
    {
        FormPreparedFor* f = createFormPreparedFor();
        QLineEdit* boxes[7] = { f->TXTForsFirstName, f->TXTForsLastName, f->TXTForsCompany, f->TXTForsStreet,
            f->TXTForsCityStateZip, f->TXTForsPhone, f->TXTForsFax };
        for (int i = 0; i < 7; ++i)
            boxes[i]->setText(block.value(i));
        return f;
    }
};

} // namespace

TEST(EngineeringReportHeadings, LinesOfBothSets)
{
    EXPECT_EQ(EngineeringReportHeadings(false), kWaterHeadings);
    EXPECT_EQ(EngineeringReportHeadings(true), kRefrigerantHeadings);
    const int lengths[8] = { 106, 104, 86, 99, 107, 104, 86, 97 };
    const QStringList all = kWaterHeadings + kRefrigerantHeadings;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(all[i].size(), lengths[i]) << i;
}

TEST_F(EngineeringReportTest, OneTableOverTheFiveDutyTypes)
{
    struct Case {
        const char* duty;
        bool refrigerant;
        QStringList fluidLabels;
        bool fifthColumnFilled; // leaving water (water set) or refrigerant drop
    };
    const Case cases[] = {
        { "Hot Water", false,
            { "Specific Gravity", "Specific Heat", "(U.S.) Gal per Minute", "Entering Water Temp., F",
                "Entering Air Dry Bulb, F", "Entering Air Wet Bulb, F", "Liquid Press. Drop, Ft. H2O" },
            true },
        { "Chilled Water", false,
            { "Specific Gravity", "Specific Heat", "(U.S.) Gal per Minute", "Entering Water Temp., F",
                "Entering Air Dry Bulb, F", "Entering Air Wet Bulb, F", "Liquid Press. Drop, Ft. H2O" },
            true },
        // A steam coil after the water coils: its leaving-water column stays empty, nothing of the
        // earlier coils' figures.
        { "Steam", false, { "Steam Pressure, psig", "Steam Temp, F", "Entering Air Dry Bulb, F" }, false },
        { "Evaporator", true,
            { "RefrigerantType", "Condenser Temp", "Evaporator Temp, F", "Entering Air Dry Bulb, F",
                "Entering Air Wet Bulb, F" },
            true },
        { "Condenser", true, { "RefrigerantType", "Condenser Temp", "Entering Air Dry Bulb, F" }, true },
    };
    const QStringList allFluidLabels = { "Specific Gravity", "Specific Heat", "(U.S.) Gal per Minute",
        "Entering Water Temp., F", "Entering Air Dry Bulb, F", "Entering Air Wet Bulb, F",
        "Liquid Press. Drop, Ft. H2O", "RefrigerantType", "Condenser Temp", "Evaporator Temp, F",
        "Steam Pressure, psig", "Steam Temp, F" };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duty);
        Calculate(QLatin1String(c.duty));
        const CoilEngineState& st = coilState();
        const Page page = Report(ReadEngineeringReportInputs());
        ASSERT_TRUE(page.ok) << page.failure.toStdString();
        EXPECT_EQ(page.unitAfter, PrintSurface::Unit::Twips);
        const QStringList texts = Texts(page.items);

        // Heading set.
        for (const QString& line : c.refrigerant ? kRefrigerantHeadings : kWaterHeadings)
            EXPECT_TRUE(texts.contains(line)) << line.toStdString();
        EXPECT_FALSE(texts.contains((c.refrigerant ? kWaterHeadings : kRefrigerantHeadings)[0]));

        // Fluid lines: the duty's own, in order, and no other.
        QStringList fluid;
        for (const QString& t : texts)
            if (allFluidLabels.contains(t))
                fluid << t;
        EXPECT_EQ(fluid, c.fluidLabels);
        EXPECT_EQ(ValueAfter(page.items, "Coil Type", 65), QLatin1String(c.duty));
        EXPECT_EQ(ValueAfter(page.items, "Tube Pattern", 65), st.gTubeSpacing);
        EXPECT_EQ(ValueAfter(page.items, "Tube Size", 65), "3/8");
        EXPECT_EQ(ValueAfter(page.items, "Finned Height", 65), "24");
        if (QLatin1String(c.duty) == QLatin1String("Steam"))
            EXPECT_EQ(ValueAfter(page.items, "Steam Temp, F", RightValueX(page.items)),
                vb::Format(st.gFluidTemp, "####"));

        // One row per step, the fifth column by the set.
        const QList<QStringList> rows = TableRows(page.items);
        ASSERT_EQ(rows.size(), st.gNumSteps + 1);
        ASSERT_EQ(rows.size(), 7);
        for (int s = 1; s <= 7; ++s) {
            SCOPED_TRACE(s);
            const QStringList& row = rows[s - 1];
            EXPECT_EQ(row[0], vb::Format(st.gCfm[s], "######"));
            EXPECT_EQ(row[1], vb::Format(st.gFaceVelocity[s], "####"));
            EXPECT_EQ(row[1], QString::number(150 + 50 * s));
            EXPECT_EQ(
                row[2], vb::Format(c.refrigerant ? st.gCapacity[s] : st.gCorrectedCapacity[s], "######"));
            EXPECT_FALSE(row[2].isEmpty());
            EXPECT_EQ(row[3], vb::Format(st.gAirPressDrop[s], "##.00"));
            if (!c.fifthColumnFilled)
                EXPECT_EQ(row[4], "");
            else if (c.refrigerant)
                EXPECT_EQ(row[4], vb::Format(st.gLiquidPressDrop[s], "###.00"));
            else
                EXPECT_EQ(row[4], vb::Format(st.gLeavingWaterTemp[s], "###.0"));
            EXPECT_EQ(row[5], vb::Format(st.gLeavingDryBulb[s], "###.0"));
        }
    }
}

TEST_F(EngineeringReportTest, PageLayoutBlocksAndRules)
{
    Calculate("Hot Water");
    PreparedFor(
        { "Lee", "Ortiz", "Northgate Hospital", "12 Elm St.", "Dayton, OH 45402", "(937) 555-0110", "" });
    form->setWindowTitle("Find Performance - AHU3.coi");
    const Page page = Report(ReadEngineeringReportInputs());
    ASSERT_TRUE(page.ok);
    const auto& items = page.items;

    // Header: the maker's word whatever gBrand, the company's rest 6 mm lower, "Coils" in italics.
    coilState().gBrand = "ORLA";
    const Page orla = Report(ReadEngineeringReportInputs());
    for (const Page* p : { &page, &orla }) {
        const PrintItem* tarno = TextItem(p->items, "TARNO ");
        ASSERT_NE(tarno, nullptr);
        EXPECT_EQ(tarno->from, QPointF(1.75, 0));
        EXPECT_EQ(tarno->fontSize, 36);
        EXPECT_TRUE(tarno->bold);
    }
    const PrintItem* rest = &items[1];
    EXPECT_EQ(rest->from.y(), 6);
    EXPECT_EQ(rest->fontSize, 18);
    const PrintItem* coils = TextItem(items, "Coils");
    ASSERT_NE(coils, nullptr);
    EXPECT_EQ(coils->from, QPointF(138, 0));
    EXPECT_TRUE(coils->italic);

    // The caption, the date, and the two blocks side by side.
    const PrintItem* caption = TextItem(items, "Find Performance - AHU3.coi");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->from.x(), 0);
    EXPECT_EQ(caption->fontSize, 12);
    EXPECT_FALSE(caption->bold);
    EXPECT_NE(TextItem(items, "Tuesday March  05, 2024  2:07pm"), nullptr);
    const std::pair<const char*, const char*> lines[]
        = { { "Dana Whitfield", "Lee Ortiz" }, { "Whitfield Air Products Inc.", "Northgate Hospital" },
              { "1840 Commerce Park Dr.", "12 Elm St." }, { "Columbus, OH 43219", "Dayton, OH 45402" },
              { "Ph (614) 555-0142", "Ph (937) 555-0110" }, { "Fx (614) 555-0199", nullptr } };
    const PrintItem* heading = TextItem(items, "Prepared For:");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->from.x(), 100);
    EXPECT_EQ(heading->from.y(), TextItem(items, "Prepared By:")->from.y());
    for (const auto& [by, to] : lines) {
        SCOPED_TRACE(by);
        const PrintItem* left = TextItem(items, QLatin1String(by));
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(left->from.x(), 7);
        if (to) {
            const PrintItem* right = TextItem(items, QLatin1String(to));
            ASSERT_NE(right, nullptr);
            EXPECT_EQ(right->from, QPointF(108, left->from.y()));
        }
    }
    // The empty customer fax prints nothing on the right: "Fx " stands only on the left.
    EXPECT_EQ(std::count_if(
                  items.begin(), items.end(), [](const PrintItem& i) { return i.text.startsWith("Fx "); }),
        1);

    // The right column starts on the line of the "Coil Properties" heading.
    EXPECT_EQ(
        TextItem(items, "Tubes Pulled")->from, QPointF(101, TextItem(items, "Coil Properties")->from.y()));
    EXPECT_EQ(TextItem(items, "Fluid Properties")->from.x(), 94);
    EXPECT_EQ(ValueAfter(items, "# Of Circuits in Parallel in Coil", RightValueX(items)), "8");

    // Rules: under the header (8 px), under the blocks (8), under the properties (8), then the
    // rule above row 1 (4), the further rows (1) and the closing rule with the last row's width.
    const auto rules = Rules(items);
    ASSERT_EQ(rules.size(), 3u + 7u + 1u);
    for (const PrintItem* r : rules) {
        EXPECT_EQ(r->from.x(), 0);
        EXPECT_EQ(r->to.x(), 170);
        EXPECT_EQ(r->from.y(), r->to.y());
    }
    const int widths[11] = { 8, 8, 8, 4, 1, 1, 1, 1, 1, 1, 1 };
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(rules[i]->lineWidth, widths[i]) << i;
    EXPECT_NEAR(rules[0]->from.y(), caption->from.y() - 1, 1e-9);
    // The property rule lies 8 mm under the left column's last line.
    const PrintItem* guide = TextItem(items, "as a Guide for Design Engineers");
    EXPECT_GT(rules[2]->from.y(), guide->from.y() + 8);
    // Each row's rule lies along the top of its text.
    const PrintItem* firstCell = TextItem(items, vb::Format(coilState().gCfm[1], "######"));
    ASSERT_NE(firstCell, nullptr);
    EXPECT_EQ(rules[3]->from.y(), firstCell->from.y());
    EXPECT_EQ(items.back().kind, PrintItem::Line);
}

TEST_F(EngineeringReportTest, EmptyPreparedForAndPrintingBeforeAnyCalculation)
{
    // Nothing calculated yet: the water set and one row of empty results.
    preparedByInfo() = PreparedByInfo {};
    const Page page = Report(ReadEngineeringReportInputs());
    ASSERT_TRUE(page.ok);
    const QStringList texts = Texts(page.items);
    EXPECT_FALSE(texts.contains("Prepared For:"));
    EXPECT_TRUE(texts.contains("Prepared By:"));
    EXPECT_TRUE(texts.contains(kWaterHeadings[3]));
    const QList<QStringList> rows = TableRows(page.items);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], QStringList({ "", "", "", ".00", "", "", "", "" }));
    // The Prepared By block keeps its blank and its bare "Ph " and "Fx "; the right side is a
    // blank name line and nothing after the city line.
    int blanks = 0, ph = 0, fx = 0;
    for (const PrintItem& i : page.items) {
        blanks += i.kind == PrintItem::Text && i.text == " ";
        ph += i.text == "Ph ";
        fx += i.text == "Fx ";
    }
    EXPECT_EQ(blanks, 2);
    EXPECT_EQ(ph, 1);
    EXPECT_EQ(fx, 1);
    const auto rules = Rules(page.items);
    ASSERT_EQ(rules.size(), 5u);
    EXPECT_EQ(rules[3]->lineWidth, 4);
    EXPECT_EQ(rules[4]->lineWidth, 4);
}

TEST_F(EngineeringReportTest, LongTableGoesOnOverPagesUnderItsHeadings)
{
    // 200 to 1000 FPM by 10: 81 rows.
    Calculate("Hot Water", "200", "1000", "10");
    ASSERT_EQ(coilState().gNumSteps, 80);
    const Page page = Report(ReadEngineeringReportInputs());
    ASSERT_TRUE(page.ok);
    const auto& items = page.items;
    const QList<QStringList> rows = TableRows(items);
    ASSERT_EQ(rows.size(), 81);
    EXPECT_EQ(rows.front()[1], "200");
    EXPECT_EQ(rows.back()[1], "1000");

    std::vector<std::size_t> breaks;
    for (std::size_t n = 0; n < items.size(); ++n)
        if (items[n].kind == PrintItem::NewPage)
            breaks.push_back(n);
    ASSERT_GE(breaks.size(), 1u);
    for (std::size_t b : breaks) {
        SCOPED_TRACE(b);
        // The last row before the break started at or above 250 mm, the rule under it below.
        const PrintItem& closing = items[b - 1];
        EXPECT_EQ(closing.kind, PrintItem::Text);
        EXPECT_GT(closing.from.y() + 0, 245);
        // A blank line, the four headings from x = 0, then the row that did not fit.
        ASSERT_LT(b + 6, items.size());
        EXPECT_TRUE(items[b + 1].endsLine);
        EXPECT_EQ(items[b + 1].text, "");
        EXPECT_EQ(items[b + 1].from, QPointF(0, 0));
        for (int h = 0; h < 4; ++h) {
            EXPECT_EQ(items[b + 2 + h].text, kWaterHeadings[h]);
            EXPECT_EQ(items[b + 2 + h].from.x(), 0);
        }
        EXPECT_EQ(items[b + 6].from.x(), 2);
        // Its rule is a further row's, one pixel.
        const auto rule = std::find_if(items.begin() + long(b), items.end(),
            [](const PrintItem& i) { return i.kind == PrintItem::Line; });
        ASSERT_NE(rule, items.end());
        EXPECT_EQ(rule->lineWidth, 1);
        EXPECT_EQ(rule->from.y(), items[b + 6].from.y());
    }
    // No row starts below the limit.
    for (const PrintItem& i : items)
        if (i.kind == PrintItem::Text && i.from.x() == 2 && !i.endsLine)
            EXPECT_LE(i.from.y(), 250 + 1e-9);
}

TEST_F(EngineeringReportTest, NextPrintsOneDocumentPerCopyAndHides)
{
    Calculate("Hot Water", "200", "1000", "10");
    FormPreparedFor* customer = PreparedFor({ "Lee", "Ortiz", "Northgate Hospital" });
    customer->show();
    testing_support::printer().printer().setCopyCount(2);
    customer->CMDPreparedForNext_Click();
    EXPECT_FALSE(customer->isVisible());
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    const QStringList jobs = testing_support::printer().jobFiles;
    ASSERT_EQ(jobs.size(), 2);
    const int pages = testing_support::pdfPageCount(jobs[0]);
    ASSERT_GE(pages, 2);
    EXPECT_EQ(testing_support::pdfPageCount(jobs[1]), pages);
    for (int p = 1; p <= pages; ++p)
        EXPECT_EQ(testing_support::pdfPageText(jobs[0], p), testing_support::pdfPageText(jobs[1], p)) << p;
    const QString first = testing_support::pdfPageText(jobs[1], 1);
    EXPECT_TRUE(first.contains("Prepared For:"));
    EXPECT_TRUE(first.contains("Northgate Hospital"));
    EXPECT_TRUE(first.contains("Coil Properties"));
    EXPECT_TRUE(testing_support::pdfPageText(jobs[1], 2).contains("Velocity"));
    // The windows keep their texts for the next report.
    EXPECT_EQ(customer->TXTForsCompany->text(), "Northgate Hospital");
    if (const QString file = testing_support::pictureFile(QStringLiteral("kelvane-engineering-report.pdf"));
        !file.isEmpty()) {
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(jobs[0], file));
    }
}

TEST_F(EngineeringReportTest, CancelIsSilentAndAFailedCopyIsAbortedAndSaidOnce)
{
    Calculate("Hot Water");
    FormPreparedFor* customer = PreparedFor({ "Lee" });
    customer->show();
    testing_support::printer().nextDialogAnswers.push_back(false);
    customer->CMDPreparedForNext_Click();
    EXPECT_TRUE(testing_support::printer().jobFiles.isEmpty());
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    EXPECT_TRUE(customer->isVisible());

    // A result that cannot be printed stops the first copy: aborted, no second one, one message.
    coilState().gCfm[3] = std::nan("");
    testing_support::printer().printer().setCopyCount(3);
    testing_support::messages().setNextAnswer(platform::ResultOk);
    customer->CMDPreparedForNext_Click();
    const QStringList jobs = testing_support::printer().jobFiles;
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_FALSE(QFile::exists(jobs[0]));
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_TRUE(
        testing_support::messages().shown()[0].text.startsWith("The engineering report was not printed"));
    EXPECT_TRUE(customer->isVisible());

    // On the surface: the copy failed and the unit is back at twips all the same.
    const Page page = Report(ReadEngineeringReportInputs());
    EXPECT_FALSE(page.ok);
    EXPECT_EQ(page.unitAfter, PrintSurface::Unit::Twips);
}

TEST_F(EngineeringReportTest, PictureOfAPage)
{
    Calculate("Chilled Water");
    PreparedFor({ "Lee", "Ortiz", "Northgate Hospital", "12 Elm St.", "Dayton, OH 45402", "(937) 555-0110" });
    // US Letter's printable area at 100 dpi, the page's resolution.
    QImage image(800, 1050, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(std::lround(100 / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(100 / 0.0254)));
    image.fill(Qt::white);
    PrintSurface surface(image);
    ASSERT_TRUE(surface.begin());
    QString failure;
    ASSERT_TRUE(PrintEngineeringReport(surface, ReadEngineeringReportInputs(), platform::now(), &failure));
    ASSERT_TRUE(surface.end());
    // Something was drawn in the header's corner and the table's area, nothing right of 170 mm + margin.
    auto dark = [&image](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += qGray(image.pixel(x, y)) < 128;
        return n;
    };
    EXPECT_GT(dark(90, 30, 300, 90), 100); // "TARNO" 21 mm + 1.75 mm in, 7 mm down
    EXPECT_EQ(dark(760, 0, 800, 1050), 0);
    if (const QString file = testing_support::pictureFile(QStringLiteral("kelvane-engineering-report.png"));
        !file.isEmpty())
        EXPECT_TRUE(image.save(file));
}

// The right column's values stand between their labels and the right rule: a glycol mixture's
// specific heat ends at the rule instead of running past it, a value too long even for that is
// set smaller, and no label touches its value. Short values keep one column.
TEST_F(EngineeringReportTest, RightColumnValuesStandBetweenTheirLabelsAndTheRule)
{
    struct Case {
        const char* name;
        const char* duty;
        const char* specificHeat; // typed after the duty type's own "1"
        const char* specificGravity;
    };
    const Case cases[] = {
        { "10% glycol", "Hot Water", "0.9683240095", "1" },
        { "a long specific gravity", "Chilled Water", "1", "1.00000000000000000000000001" },
        { "refrigerant", "Condenser", nullptr, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calculate(QLatin1String(c.duty));
        if (c.specificHeat) {
            form->ComboSpecificHeat->setText(QLatin1String(c.specificHeat));
            form->ComboSpecificGravity->setText(QLatin1String(c.specificGravity));
            form->CmdCalculate_Click();
            ASSERT_TRUE(testing_support::messages().shown().isEmpty())
                << testing_support::messages().shownTexts().join('|').toStdString();
        }
        const Page page = Report(ReadEngineeringReportInputs());
        ASSERT_TRUE(page.ok) << page.failure.toStdString();
        const auto lines = RightColumn(page.items);
        ASSERT_GE(lines.size(), 6u);
        const double column = RightValueX(page.items);
        EXPECT_GE(column, 159);
        for (const auto& [label, value] : lines) {
            SCOPED_TRACE(label->text.toStdString() + " " + value->text.toStdString());
            EXPECT_EQ(value->from.y(), label->from.y());
            EXPECT_TRUE(value->endsLine);
            // A blank of at least a millimetre after the label's end, and the value's end at or
            // before the rule.
            EXPECT_GE(value->from.x(), label->to.x() + 1);
            EXPECT_LE(value->from.x() + Measure(*value).width, 170 + 1e-9);
            // At its column when it fits there; in its 12 points when it fits beside its label.
            if (column + Measure(*value, 12).width <= 170)
                EXPECT_EQ(value->from.x(), column);
            if (label->to.x() + Measure(*label).charWidth + Measure(*value, 12).width <= 170)
                EXPECT_EQ(value->fontSize, 12);
            else
                EXPECT_LT(value->fontSize, 12);
        }
        if (c.specificHeat) {
            const auto heat = std::find_if(lines.begin(), lines.end(),
                [](const auto& line) { return line.first->text == "Specific Heat"; });
            ASSERT_NE(heat, lines.end());
            EXPECT_EQ(heat->second->text, QLatin1String(c.specificHeat));
        }
    }
}

// The report and the workbook give the design window's results only beside the entries that
// produced them. After a change of an entry or of the range, or a run that a check refused,
// "Next..." and "to Excel" refuse with the box the submittal gives until the next Calculate; the
// text typed back as it was calculated makes the results current again.
TEST_F(EngineeringReportTest, ReportAndWorkbookOnlyBesideTheEntriesThatProducedThem)
{
    struct Case {
        const char* name;
        std::function<void(Form1*)> change;
        const char* refusedRun; // the box of a Calculate pressed after the change, or none pressed
        bool current;
    };
    const Case cases[] = {
        { "Gal/Min typed without Calculate", [](Form1* f) { f->ComboGalPerMin->setText("12"); }, nullptr,
            false },
        { "a run refused for a comma", [](Form1* f) { f->ComboGalPerMin->setText("18,5"); },
            "Gal/Min is not a number: 18,5", false },
        { "a run refused for a negative flow", [](Form1* f) { f->ComboGalPerMin->setText("-5"); },
            "Gal/Min cannot be below 0: -5", false },
        { "a fin density picked", [](Form1* f) { Pick(f->ComboFinDensity, "12"); }, nullptr, false },
        { "the range's maximum", [](Form1* f) { f->ComboMaxfaceVelocity->setText("600"); }, nullptr, false },
        { "the range in CFM", [](Form1* f) { f->OptCFMorFPM[0]->setChecked(true); }, nullptr, false },
        { "the calculated text typed back",
            [](Form1* f) {
                f->ComboGalPerMin->setText("12");
                f->ComboGalPerMin->setText("20");
            },
            nullptr, true },
    };
    const QString reportBox = "The entries have changed since the results were calculated. Press Calculate "
                              "before printing the report.";
    const QString exportBox = "The entries have changed since the results were calculated. Press Calculate "
                              "before exporting the results.";
    FormPreparedFor* customer = PreparedFor({ "Lee", "Ortiz" });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calculate("Hot Water");
        ASSERT_TRUE(form->ResultsCurrent());
        c.change(form);
        if (c.refusedRun) {
            testing_support::messages().setNextAnswer(platform::ResultOk);
            form->CmdCalculate_Click();
            EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { c.refusedRun });
            testing_support::messages().clear();
        }
        EXPECT_EQ(form->ResultsCurrent(), c.current);
        testing_support::printer().jobFiles.clear();
        testing_support::shell().calls.clear();
        customer->show();
        if (!c.current) {
            testing_support::messages().setNextAnswer(platform::ResultOk);
            testing_support::messages().setNextAnswer(platform::ResultOk);
        }
        customer->CMDPreparedForNext_Click();
        form->cmdExcel_Click();
        const QStringList boxes = c.current ? QStringList() : QStringList({ reportBox, exportBox });
        EXPECT_EQ(testing_support::messages().shownTexts(), boxes);
        EXPECT_EQ(testing_support::printer().jobFiles.size(), c.current ? 1 : 0);
        EXPECT_EQ(testing_support::shell().calls.size(), c.current ? 1 : 0);
        // A refused report leaves the window open for the next try.
        EXPECT_EQ(customer->isVisible(), !c.current);
        testing_support::messages().clear();
    }

    // Calculated at 12 gal/min of 10% glycol, the report gives 12 beside the figures of 12 gal/min.
    form->ComboGalPerMin->setText("12");
    form->ComboSpecificHeat->setText("0.9683240095");
    form->CmdCalculate_Click();
    ASSERT_TRUE(testing_support::messages().shown().isEmpty());
    const Page page = Report(ReadEngineeringReportInputs());
    EXPECT_EQ(ValueAfter(page.items, "(U.S.) Gal per Minute", RightValueX(page.items)), "12");
    EXPECT_EQ(TableRows(page.items)[0][2], vb::Format(coilState().gCorrectedCapacity[1], "######"));
    testing_support::printer().jobFiles.clear();
    customer->show();
    customer->CMDPreparedForNext_Click();
    ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
    const QString printed = testing_support::pdfPageText(testing_support::printer().jobFiles[0], 1);
    EXPECT_TRUE(printed.contains("(U.S.) Gal per Minute")) << printed.toStdString();
    EXPECT_TRUE(printed.contains(vb::Format(coilState().gCorrectedCapacity[1], "######")));
    EXPECT_TRUE(printed.contains("0.9683240095"));
    if (const QString file
        = testing_support::pictureFile(QStringLiteral("kelvane-engineering-report-glycol.pdf"));
        !file.isEmpty()) {
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(testing_support::printer().jobFiles[0], file));
    }
}

// "Next..." before any calculation says that nothing has been calculated yet, also after a run
// that a check refused; once a calculation has given results, a changed entry or a refused run
// gives the box of changed entries. Neither prints, and the window stays for the next try.
TEST_F(EngineeringReportTest, NextBeforeAnyCalculationSaysNothingIsCalculatedYet)
{
    const QString nothing = "Nothing has been calculated yet. Press Calculate before printing the report.";
    const QString changed = "The entries have changed since the results were calculated. Press Calculate "
                            "before printing the report.";
    auto refusedRun = [this] {
        EnterHotWaterCoil();
        form->ComboGalPerMin->setText("18,5");
        testing_support::messages().setNextAnswer(platform::ResultOk);
        form->CmdCalculate_Click();
        EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { "Gal/Min is not a number: 18,5" });
        testing_support::messages().clear();
    };
    struct Step {
        const char* name;
        std::function<void()> act;
        QString box;
    };
    const Step steps[] = {
        { "at start", [] {}, nothing },
        { "after a refused run", refusedRun, nothing },
        { "after a calculation and an edit",
            [this] {
                Calculate("Hot Water");
                form->ComboGalPerMin->setText("12");
            },
            changed },
        { "after a calculation and a refused run",
            [&] {
                Calculate("Hot Water");
                refusedRun();
            },
            changed },
    };
    FormPreparedFor* customer = PreparedFor({ "Lee", "Ortiz" });
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        customer->show();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        customer->CMDPreparedForNext_Click();
        ASSERT_EQ(testing_support::messages().shown().size(), 1);
        EXPECT_EQ(testing_support::messages().shown()[0].text, s.box);
        EXPECT_EQ(testing_support::messages().shown()[0].caption, coilProgramTitle());
        EXPECT_TRUE(testing_support::printer().jobFiles.isEmpty());
        EXPECT_TRUE(customer->isVisible());
        testing_support::messages().clear();
    }
}

namespace {

// Every text item of each page shows within the rule's end and apart from every other.
void ExpectNoTextOverlaps(const std::vector<PrintItem>& items)
{
    std::vector<std::pair<const PrintItem*, QRectF>> page;
    for (const PrintItem& i : items) {
        if (i.kind == PrintItem::NewPage)
            page.clear();
        if (i.kind != PrintItem::Text || i.text.trimmed().isEmpty())
            continue;
        const QRectF box(i.from, ShownSize(i));
        EXPECT_LE(box.right(), 170 + 1e-9) << i.text.toStdString();
        for (const auto& [other, otherBox] : page)
            EXPECT_FALSE(box.adjusted(1e-6, 1e-6, -1e-6, -1e-6).intersects(otherBox))
                << i.text.left(40).toStdString() << " over " << other->text.left(40).toStdString();
        page.emplace_back(&i, box);
    }
}

} // namespace

// A long contact entry prints whole within its block: set smaller while it fits on its line,
// wrapped at 8 points beyond that, the Prepared By part short of the Prepared For heading (100 mm)
// and the Prepared For part short of the rule's end, nothing over anything else, the report going
// on over further pages when the blocks need them. Ordinary entries keep their 12 points.
TEST_F(EngineeringReportTest, LongContactEntriesPrintWholeWithinTheirBlocks)
{
    Calculate("Hot Water");
    FormPreparedFor* customer = createFormPreparedFor();
    const int longest = customer->TXTForsCompany->maxLength();
    struct Case {
        const char* name;
        QStringList by; // the seven Prepared By fields
        QStringList to; // the seven Prepared For fields
        bool wrapped; // some part needs more than one line
    };
    const QStringList ordinaryBy = { "Dana", "Whitfield", "Whitfield Air Products Inc.",
        "1840 Commerce Park Dr.", "Columbus, OH 43219", "(614) 555-0142", "(614) 555-0199" };
    const QStringList ordinaryTo
        = { "Lee", "Ortiz", "Northgate Hospital", "12 Elm St.", "Dayton, OH 45402", "(937) 555-0110", "" };
    QStringList longCompanies = ordinaryTo;
    longCompanies[2] = Typed(78);
    QStringList longBy = ordinaryBy;
    longBy[2] = Typed(78);
    QStringList allLongest, allOneWord;
    for (int i = 0; i < 7; ++i) {
        allLongest << Typed(longest);
        allOneWord << Typed(longest, true);
    }
    const Case cases[] = {
        { "ordinary entries", ordinaryBy, ordinaryTo, false },
        { "a 78-character Prepared For company", ordinaryBy, longCompanies, true },
        { "a 78-character Prepared By company", longBy, ordinaryTo, true },
        { "every field at its longest", allLongest, allLongest, true },
        { "every field one word at its longest", allOneWord, allOneWord, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreparedFor(c.to);
        PreparedByInfo& by = preparedByInfo();
        const auto fields = by.fields();
        for (int i = 0; i < 7; ++i)
            *fields[i] = c.by[i];
        const Page page = Report(ReadEngineeringReportInputs());
        ASSERT_TRUE(page.ok) << page.failure.toStdString();
        const auto& items = page.items;

        // The blocks' lines from the line under their headings to the rule below them.
        auto heading = std::find_if(
            items.begin(), items.end(), [](const PrintItem& i) { return i.text == "Prepared By:"; });
        ASSERT_NE(heading, items.end());
        while (!heading->endsLine)
            ++heading;
        const auto rule = std::find_if(
            heading, items.end(), [](const PrintItem& i) { return i.kind == PrintItem::Line; });
        QString left, right;
        bool smaller = false;
        int leftLines = 0, rightLines = 0;
        for (auto i = heading + 1; i != rule; ++i) {
            if (i->kind != PrintItem::Text || (i->text.isEmpty() && i->endsLine))
                continue;
            const bool byPart = i->from.x() == 7;
            EXPECT_TRUE(byPart || i->from.x() == 108) << i->from.x();
            EXPECT_LE(i->from.x() + ShownSize(*i).width(), byPart ? 98 + 1e-9 : 170 + 1e-9)
                << i->text.left(40).toStdString();
            EXPECT_GE(i->fontSize, 8);
            smaller = smaller || i->fontSize < 12;
            (byPart ? left : right) += i->text;
            ++(byPart ? leftLines : rightLines);
        }
        // Every character, in order: the name's blank and the prefixes of the phone and fax; the
        // customer's empty phone or fax prints nothing.
        auto block = [](const QStringList& f, bool customer) {
            QString text = f[0] + " " + f[1] + f[2] + f[3] + f[4];
            for (int i = 5; i < 7; ++i)
                if (!customer || !f[i].isEmpty())
                    text += (i == 5 ? "Ph " : "Fx ") + f[i];
            return text;
        };
        EXPECT_TRUE(left == block(c.by, false)) << left.left(200).toStdString();
        EXPECT_TRUE(right == block(c.to, true)) << right.left(200).toStdString();
        EXPECT_EQ(smaller, c.name != std::string("ordinary entries"));
        // Six lines a side unless a part wraps (the customer's empty fax prints none).
        const int rows = 4 + !c.to[5].isEmpty() + !c.to[6].isEmpty();
        EXPECT_EQ(leftLines > 6 || rightLines > rows, c.wrapped) << leftLines << " " << rightLines;
        ExpectNoTextOverlaps(items);
        // The rest of the report follows whole: the properties and every row of the table.
        EXPECT_NE(TextItem(items, "as a Guide for Design Engineers"), nullptr);
        EXPECT_EQ(TableRows(items).size(), coilState().gNumSteps + 1);
        for (const PrintItem& i : items)
            if (i.kind == PrintItem::Text && !i.text.isEmpty())
                EXPECT_LE(i.from.y(), 250 + 1e-9) << i.text.left(40).toStdString();

        // On paper as well, for a person to look at.
        const QString file
            = testing_support::pictureFile(QStringLiteral("kelvane-report-contact-%1.pdf").arg(&c - cases));
        if (!file.isEmpty()) {
            testing_support::printer().jobFiles.clear();
            customer->CMDPreparedForNext_Click();
            ASSERT_EQ(testing_support::printer().jobFiles.size(), 1);
            QFile::remove(file);
            EXPECT_TRUE(QFile::copy(testing_support::printer().jobFiles[0], file));
        }
    }

    // The caption, which holds the job file's name, prints whole between the header and the date.
    const QString caption = "Find Performance - " + Typed(250) + ".coi";
    form->setWindowTitle(caption);
    const Page page = Report(ReadEngineeringReportInputs());
    ASSERT_TRUE(page.ok);
    const auto coils = std::find_if(
        page.items.begin(), page.items.end(), [](const PrintItem& i) { return i.text == "Coils"; });
    const auto date = std::find_if(coils, page.items.end(),
        [](const PrintItem& i) { return i.text == "Tuesday March  05, 2024  2:07pm"; });
    ASSERT_NE(date, page.items.end());
    QString printed;
    for (auto i = coils + 1; i != date; ++i)
        if (i->kind == PrintItem::Text) {
            EXPECT_EQ(i->from.x(), 0);
            printed += i->text;
        }
    EXPECT_EQ(printed, caption);
    ExpectNoTextOverlaps(page.items);
}

// A typed value of the left property column that the calculation reads as its number prints
// whole short of the right column's labels: set smaller while one line holds it, wrapped beyond.
TEST_F(EngineeringReportTest, LeftColumnValuesStandClearOfTheRightColumn)
{
    struct Case {
        const char* name;
        QString finHeight;
        bool wrapped;
    };
    const Case cases[] = {
        { "fifteen decimals", "24." + QString(15, '0'), false },
        { "two hundred decimals", "24." + QString(200, '0'), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calculate("Hot Water");
        form->ComboFinHeight->setText(c.finHeight);
        form->CmdCalculate_Click();
        ASSERT_TRUE(testing_support::messages().shown().isEmpty())
            << testing_support::messages().shownTexts().join('|').toStdString();
        const Page page = Report(ReadEngineeringReportInputs());
        ASSERT_TRUE(page.ok) << page.failure.toStdString();
        const auto label = std::find_if(page.items.begin(), page.items.end(),
            [](const PrintItem& i) { return i.text == "Finned Height"; });
        ASSERT_NE(label, page.items.end());
        QString printed;
        int lines = 0;
        for (auto i = label + 1; i != page.items.end() && i->from.x() == 65; ++i, ++lines) {
            EXPECT_LE(i->from.x() + ShownSize(*i).width(), 99 + 1e-9);
            EXPECT_LT(i->fontSize, 12);
            printed += i->text;
        }
        EXPECT_EQ(printed, c.finHeight);
        EXPECT_EQ(lines > 1, c.wrapped);
        EXPECT_EQ(ValueAfter(page.items, "Finned Length", 65), "36");
        ExpectNoTextOverlaps(page.items);
    }
}
