// The grouped quotation: the option box of each accessory set, the fan line's motor, description,
// performance and price columns, the footer per price style, the page texts and the stamp, and
// its landscape pages behind a portrait cover.

#include "cart/cart_globals.h"
#include "cart/cart_window_fixture.h"
#include "cart/frm_cart.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "projects/rpt_group_quote.h"
#include "shell/globals.h"
#include "shell/gui/report_services.h"
#include "support/demo_template.h"
#include "support/pdf_pages.h"
#include "support/test_support.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariantMap>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace testing_support;
using platform::Page;
using platform::PageItem;

namespace {

class GroupQuoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(OpenDemoCopy(mTemp).isEmpty());
        gPriceDb->execute(QStringLiteral("delete from [Orders]"));
        gImperialUnits = true;
        gMetricUnits = false;
        gOrderId = int32_t(
            insert(QStringLiteral("Orders"), { { "Reference", "Riverside Clinic" }, { "System", 0 } }));
    }

    qint64 insert(const QString& table, const QVariantMap& fields)
    {
        QList<std::pair<QString, QVariant>> row;
        for (auto it = fields.begin(); it != fields.end(); ++it)
            row.append({ it.key(), it.value() });
        gPriceDb->insertRow(table, row);
        return gPriceDb->lastInsertId();
    }

    // A cart line of group `group`: quantity, unit quote and unit cost.
    void line(int group, const QString& type, const QString& code, double quantity = 1, double quote = 0,
        double cost = 0, const QVariantMap& more = {})
    {
        QVariantMap fields { { "Order ID", gOrderId }, { "Group ID", group }, { "Type", type },
            { "Code", code }, { "Item Name", code }, { "Quantity", quantity }, { "Quote", quote },
            { "Cost", cost } };
        for (auto it = more.begin(); it != more.end(); ++it)
            fields[it.key()] = it.value();
        insert(QStringLiteral("Order Details"), fields);
    }

    // A fan line; its group is its accessory set's number unless [Report Order] is given.
    void fan(int group, const QString& model, double quantity = 1, const QVariantMap& more = {})
    {
        QVariantMap fields { { "Item Name", model }, { "Series", "QGS" }, { "CFM", 4200 }, { "SP", 1.25 },
            { "HP", 1.31 }, { "RPM", 1180 }, { "Tag", QStringLiteral("EF-%1").arg(group) },
            { "Report Order", group } };
        for (auto it = more.begin(); it != more.end(); ++it)
            fields[it.key()] = it.value();
        line(group, QStringLiteral("BLOWERS"), QStringLiteral("P-") + model, quantity,
            fields.take("Quote").toDouble(), fields.take("Cost").toDouble(), fields);
    }

    void option(const QString& partNumber, const QString& description)
    {
        insert(QStringLiteral("Options"), { { "Part Number", partNumber }, { "Description", description } });
    }

    void motor(const QString& partNumber, const QVariantMap& fields)
    {
        QVariantMap row = fields;
        row["Part Number"] = partNumber;
        insert(QStringLiteral("Motors"), row);
    }

    GroupQuoteCart cart()
    {
        GroupQuoteCart source;
        source.priceStyle = [this] { return mStyle; };
        source.orderId = [] { return QVariant(gOrderId); };
        source.reference = [] { return QStringLiteral("Riverside Clinic"); };
        source.shipWeight = [this] { return mShipWeight; };
        source.freight = [this] { return mFreight; };
        source.totalCost = [this] { return mTotalCost; };
        source.totalQuote = [this] { return mTotalQuote; };
        return source;
    }

    // A fresh report of the price style, run as the cart runs it.
    std::unique_ptr<rptGroupQuote> run(int style)
    {
        mStyle = style;
        gCartPriceStyle = [this] { return mStyle; };
        auto report = std::make_unique<rptGroupQuote>(cart());
        report->run();
        return report;
    }

    // Every item a control drew, through all pages in order.
    static QList<const PageItem*> items(const platform::Report& report, const QString& name)
    {
        QList<const PageItem*> found;
        for (const Page& page : report.pages()) {
            for (const PageItem& item : page.items) {
                if (item.name == name)
                    found << &item;
            }
        }
        return found;
    }

    static QStringList texts(const platform::Report& report, const QString& name)
    {
        QStringList result;
        for (const PageItem* item : items(report, name))
            result << item->text;
        return result;
    }

    static QString only(const platform::Report& report, const QString& name)
    {
        const QStringList all = texts(report, name);
        return all.size() == 1 ? all.first() : QStringLiteral("<%1 items>").arg(all.size());
    }

    // The option boxes in print order: the box's height and its labels' texts (visible labels
    // only, empty ones included).
    struct OptionBox {
        double height = 0;
        QStringList labels;
    };
    static QList<OptionBox> optionBoxes(const platform::Report& report)
    {
        QList<OptionBox> boxes;
        for (const Page& page : report.pages()) {
            for (const PageItem& item : page.items) {
                if (item.name == QLatin1String("optionBox"))
                    boxes << OptionBox { item.rect.height(), {} };
                else if (item.name.startsWith(QLatin1String("lblOption")) && !boxes.isEmpty())
                    boxes.last().labels << item.text;
            }
        }
        return boxes;
    }

    static QStringList filled(const QStringList& labels)
    {
        QStringList result;
        for (const QString& text : labels) {
            if (!text.isEmpty())
                result << text;
        }
        return result;
    }

    TempFolder mTemp;
    int mStyle = 0;
    QString mShipWeight = QStringLiteral("1234.6");
    QString mFreight = QStringLiteral("150");
    QString mTotalCost = QStringLiteral("10000");
    QString mTotalQuote = QStringLiteral("16650");
};

} // namespace

TEST_F(GroupQuoteTest, OptionBoxNamesEveryPricedAccessoryOfEachSetAndIsAsHighAsItsRows)
{
    option("QG-ISO-S", "Spring Isolators");
    option("QG-ISO-R", "Rubber-in-shear Isolators");
    option("QG-ISO-H", "Hanging Isolators");
    option("QG-WH", "Weather Hood");
    option("QG-OG", "Outlet Guard");
    option("QG-DIRECT", "Inlet Screen");
    // One reference offered to the model and to its series; another to a foreign series only.
    insert("Option Index",
        { { "Model", "QGM-200" }, { "Part Number", "QG-ISO-S" }, { "Reference", "QGR-ISO" } });
    insert(
        "Option Index", { { "Series", "QGS" }, { "Part Number", "QG-ISO-R" }, { "Reference", "QGR-ISO" } });
    insert(
        "Option Index", { { "Series", "QGX" }, { "Part Number", "QG-ISO-H" }, { "Reference", "QGR-HNG" } });
    insert("Option Index", { { "Series", "QGS" }, { "Part Number", "QG-WH" }, { "Reference", "QGR-A1" } });
    insert("Option Index", { { "Series", "QGS" }, { "Part Number", "QG-OG" }, { "Reference", "QGR-B2" } });
    for (int i = 1; i <= 18; ++i)
        option(QStringLiteral("QGX-%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("Extra %1").arg(i));

    // 1: motor, drives and an accessory part, named by the price list; 1b: a part it lost, by the
    // line's own name; a variable-frequency drive by its make and power, and an item the user
    // added by its name (both priced into the fan, so the customer pays for them).
    insert(
        "Parts", { { "Part Number", "HK-4" }, { "Description", "Spring Isolator Hanger Kit (set of 4)" } });
    fan(1, "QGM-200");
    line(1, "MOTORS", "QM-1");
    line(1, "DRIVES", "DRIVES");
    line(1, "PART", "HK-4");
    line(1, "PART", "RC-GONE", 1, 0, 0, { { "Item Name", "Roof Curb, size M" } });
    line(1, "VFD", "VFD-K050-460-3", 1, 920, 920, { { "Item Name", "Kestrel" } });
    line(1, "USER", "SEIS-CERT", 1, 275, 275, { { "Item Name", "Seismic restraint certification" } });
    // 2: options sorted by code after the mounting, then the parts; drives passed over.
    fan(2, "QGM-200");
    line(2, "OPTION", "QGR-B2");
    line(2, "DRIVES", "DRIVES");
    line(2, "OPTION", "QGR-A1");
    line(2, "PART", "HK-4");
    line(2, "MOUNTING", "MTG-5");
    // 3..5: the reference for the model, for the series, anywhere; a code the catalogue lost; an
    // option found by its part number; a drive the catalogue lost, by its make alone; a user item
    // without a name, by its code.
    fan(3, "QGM-200");
    line(3, "OPTION", "QGR-ISO");
    line(3, "OPTION", "QG-GONE");
    line(3, "OPTION", "QG-DIRECT");
    line(3, "VFD", "VFD-GONE", 1, 700, 700, { { "Item Name", "Norvane" } });
    fan(4, "QGM-300");
    line(4, "OPTION", "QGR-ISO");
    line(4, "USER", "U-7", 1, 40, 40, { { "Item Name", "" } });
    fan(5, "QGM-400", 1, { { "Series", "QGZ" } });
    line(5, "OPTION", "QGR-HNG");
    // 6: five counted lines; 7: thirteen; 8: eighteen; 9: one, after the tall box.
    const int counts[] = { 5, 13, 18 };
    for (int g = 0; g < 3; ++g) {
        fan(6 + g, "QGM-300");
        for (int i = 1; i <= counts[g]; ++i)
            line(6 + g, "OPTION", QStringLiteral("QGX-%1").arg(i, 2, 10, QLatin1Char('0')));
    }
    fan(9, "QGM-300");
    line(9, "MOUNTING", "MTG-5");
    // 10: motor and drives only.
    fan(10, "QGM-200");
    line(10, "MOTORS", "QM-1");
    line(10, "DRIVES", "DRIVES");

    const auto report = run(0);
    const QList<OptionBox> boxes = optionBoxes(*report);
    ASSERT_EQ(boxes.size(), 10);
    QStringList seventeen;
    for (int i = 1; i <= 16; ++i)
        seventeen << QStringLiteral("Extra %1").arg(i);
    seventeen.last() += " [MORE]";
    const struct {
        QStringList labels;
        int rows;
    } expected[] = {
        { { "Spring Isolator Hanger Kit (set of 4)", "Roof Curb, size M", "Seismic restraint certification",
              "Kestrel VFD, 5 HP" },
            1 },
        { { "Motor and Drives Mounted", "Weather Hood", "Outlet Guard",
              "Spring Isolator Hanger Kit (set of 4)" },
            1 },
        { { "Inlet Screen", "Error", "Spring Isolators", "Norvane VFD" }, 1 },
        { { "Rubber-in-shear Isolators", "U-7" }, 1 },
        { { "Hanging Isolators" }, 1 },
        { { "Extra 1", "Extra 2", "Extra 3", "Extra 4", "Extra 5" }, 2 },
        { seventeen.mid(0, 13), 4 },
        { seventeen, 4 },
        { { "Motor and Drives Mounted" }, 1 },
        { { "No Options/Accessories" }, 1 },
    };
    const double heights[] = { 0, 780, 1140, 1500, 1860 };
    for (int g = 0; g < 10; ++g) {
        SCOPED_TRACE(g + 1);
        EXPECT_EQ(filled(boxes[g].labels), expected[g].labels);
        EXPECT_EQ(boxes[g].labels.size(), expected[g].rows * 4);
        EXPECT_EQ(boxes[g].height, heights[expected[g].rows] - 60);
    }
    EXPECT_EQ(rptGroupQuote::OptionBoxHeight(0), 780);
    EXPECT_EQ(rptGroupQuote::OptionBoxHeight(4), 780);
    EXPECT_EQ(rptGroupQuote::OptionBoxHeight(8), 1140);
    EXPECT_EQ(rptGroupQuote::OptionBoxHeight(12), 1500);
    EXPECT_EQ(rptGroupQuote::OptionBoxHeight(17), 1860);
    // The tall box's rules; the short one after it draws none below its only row.
    EXPECT_EQ(items(*report, "optionHLine1").size(), 3);
    EXPECT_EQ(items(*report, "optionHLine3").size(), 2);
}

TEST_F(GroupQuoteTest, FanLineMotorColumns)
{
    motor("QM-TRI",
        { { "HP", 1.5 }, { "1 Phase", 0 }, { "3 Phase", -1 }, { "ODP", -1 }, { "TEFC", -1 },
            { "Trivoltage", -1 }, { "Voltage", "208-230/460" } });
    motor("QM-PREM",
        { { "HP", 10 }, { "3 Phase", -1 }, { "ODP", -1 }, { "Premium Efficiency", -1 }, { "Trivoltage", -1 },
            { "Voltage", "208-230/460" } });
    motor("QM-HALF", { { "HP", 0.5 }, { "1 Phase", -1 }, { "Voltage", "115/230" } });
    motor("QM-XP",
        { { "HP", 0.333 }, { "1 Phase", QVariant() }, { "ODP Two Speed", -1 }, { "Explosion Proof", -1 },
            { "Voltage", "575" } });
    const struct {
        const char* code; // "" = no motor line
        QVariant volts;
        double rpm;
        const char* hp;
        const char* voltage;
        const char* phase;
        const char* motorRpm;
        const char* type;
    } cases[] = {
        { "QM-TRI", 3460, 1750, "1 1/2", "208-230/460[460]", "3", "1750", "TEFC" },
        { "QM-PREM", 3000, 0, "10", "208-230/460", "3", "1725", "Premium Efficiency" },
        { "QM-HALF", 115, 1140, "1/2", "[115] 115/230", "1", "1140", "" },
        { "QM-XP", 575, 3450, "1/3", "[575] 575", "3", "3450", "Explosion Proof" },
        { "", QVariant(), 0, "", "", "", "", "" },
        { "QM-GONE", 460, 1140, "", "", "", "1140", "" },
    };
    int group = 0;
    for (const auto& c : cases) {
        fan(++group, "QGM-200");
        if (*c.code)
            line(group, "MOTORS", c.code, 1, 0, 0, { { "Volts", c.volts }, { "RPM", c.rpm } });
    }
    const auto report = run(0);
    const QStringList hp = texts(*report, "lblMotorHP"), voltage = texts(*report, "lblMotorVoltage"),
                      cycle = texts(*report, "lblMotorCycle"), phase = texts(*report, "lblMotorPhase"),
                      rpm = texts(*report, "lblMotorRPM"), type = texts(*report, "lblMotorType");
    ASSERT_EQ(hp.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].code);
        const bool found = QLatin1String(cases[i].hp) != QLatin1String("");
        EXPECT_EQ(hp[i], cases[i].hp);
        EXPECT_EQ(voltage[i], cases[i].voltage);
        EXPECT_EQ(cycle[i], found ? "60" : "");
        EXPECT_EQ(phase[i], cases[i].phase);
        EXPECT_EQ(rpm[i], cases[i].motorRpm);
        EXPECT_EQ(type[i], cases[i].type);
    }
    // Items run on through the groups.
    EXPECT_EQ(texts(*report, "lblItemNumber"), QStringList({ "1", "2", "3", "4", "5", "6" }));
}

// A fan placed from the workbench keeps its description in its notes, the rotation in brackets
// after it: the cell prints the description once, and on its second line what the notes add.
TEST(GroupQuoteFanDescription, TheNotesAddOnlyWhatTheDescriptionLacks)
{
    const QString description = QStringLiteral("QG Centrifugal, size 200");
    const struct {
        const char* notes;
        const char* shown;
    } cases[] = {
        { "", "QG Centrifugal, size 200" },
        { "QG Centrifugal, size 200", "QG Centrifugal, size 200" },
        { "QG Centrifugal, size 200 [CW TH]", "QG Centrifugal, size 200\r\n[CW TH]" },
        { "Spark-resistant construction", "QG Centrifugal, size 200\r\nSpark-resistant construction" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        EXPECT_EQ(rptGroupQuote::FanDescriptionText(description, QString::fromLatin1(c.notes)),
            QString::fromLatin1(c.shown));
    }
}

TEST_F(GroupQuoteTest, DescriptionFromTheCatalogueOrTheModelWithNotesAndDividersSpanningBoth)
{
    insert("Blowers",
        { { "Model", "QGM-200" }, { "Series", "QGS" }, { "Description", "QG Centrifugal, size 200" } });
    fan(1, "QGM-200");
    fan(1, "QGM-900");
    fan(2, "QGM-200", 1, { { "Notes", "Spark-resistant construction" } });
    // A model holding a quote is looked up like any other.
    insert("Blowers",
        { { "Model", "O'Hare-12" }, { "Series", "QGS" }, { "Description", "Airport exhauster, size 12" } });
    fan(3, "O'Hare-12", 1, { { "Notes", "Airport exhauster, size 12 [CW TH]" } });

    const auto report = run(0);
    EXPECT_EQ(texts(*report, "txtBlowerName"),
        QStringList({ "QG Centrifugal, size 200", "QGM-900",
            "QG Centrifugal, size 200\r\nSpark-resistant construction",
            "Airport exhauster, size 12\r\n[CW TH]" }));
    EXPECT_EQ(texts(*report, "txtTag"), QStringList({ "EF-1", "EF-1", "EF-2", "EF-3" }));
    const QList<const PageItem*> names = items(*report, "txtBlowerName");
    const QList<const PageItem*> closing = items(*report, "Line54");
    ASSERT_EQ(names.size(), 4);
    ASSERT_EQ(closing.size(), 4);
    QStringList dividers { "Dline1", "Dline2", "Dline3" };
    for (int i = 4; i <= 16; ++i)
        dividers << QStringLiteral("DLine%1").arg(i);
    for (int fanLine = 0; fanLine < 3; ++fanLine) {
        SCOPED_TRACE(fanLine);
        const double top = names[fanLine]->rect.top() - 30;
        const double bottom = closing[fanLine]->rect.top();
        if (fanLine < 2)
            EXPECT_EQ(bottom - top, 300);
        else
            EXPECT_GT(bottom - top, 350) << "the notes take a second line";
        EXPECT_GE(bottom, names[fanLine]->rect.bottom());
        for (const QString& name : dividers) {
            const QList<const PageItem*> drawn = items(*report, name);
            ASSERT_EQ(drawn.size(), 4) << name.toStdString();
            EXPECT_EQ(drawn[fanLine]->rect.top(), top) << name.toStdString();
            EXPECT_EQ(drawn[fanLine]->rect.bottom(), bottom) << name.toStdString();
        }
    }
}

// A tag longer than its cell's line prints whole at the layout's type, in every price style: the
// cell grows, and the tag goes on on the next line where it must, as a reader of the printed
// page finds it. A tag that fits keeps its one line.
TEST_F(GroupQuoteTest, ALongTagPrintsWholeOnTheLinesItsCellGrowsTo)
{
    const QStringList tags { "2024001234567", "000000123456789012", "EF-3" };
    for (int group = 1; group <= tags.size(); ++group)
        fan(group, "QGM-200", 1, { { "Tag", tags[group - 1] }, { "Quote", 1000 }, { "Cost", 500 } });
    for (int style = 0; style <= 3; ++style) {
        SCOPED_TRACE(style);
        const auto report = run(style);
        const QList<const PageItem*> printed = items(*report, "txtTag");
        ASSERT_EQ(printed.size(), tags.size());
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("quotation.pdf"));
        ASSERT_TRUE(platform::WritePdf(report->pages(), path, QStringLiteral("quotation")));
        if (const QString keep = pictureFile(QStringLiteral("grouped-quotation-long-tags-%1.pdf").arg(style));
            !keep.isEmpty())
            QFile::copy(path, keep);
        for (int i = 0; i < tags.size(); ++i) {
            const PageItem& tag = *printed[i];
            SCOPED_TRACE(tag.text.toStdString());
            EXPECT_EQ(tag.text, tags[i]);
            EXPECT_EQ(tag.fontSize, 8);
            const double lines = std::round(tag.rect.height() / QFontMetricsF(tag.twipsFont()).lineSpacing());
            EXPECT_EQ(lines, i < 2 ? 2 : 1);
            // The page the tag is on: the cover comes first in the styles that have one.
            auto onPage = [&](int page) {
                return std::any_of(report->pages()[page].items.cbegin(), report->pages()[page].items.cend(),
                    [&](const PageItem& item) { return &item == &tag; });
            };
            int page = 0;
            while (page < report->pageCount() && !onPage(page))
                ++page;
            ASSERT_LT(page, report->pageCount());
            const QRectF box = QRectF(tag.rect.topLeft() / 20, tag.rect.size() / 20).adjusted(-1, -1, 1, 1);
            QString inside;
            for (const PdfWord& word : pdfPageWords(path, page + 1)) {
                if (box.contains(word.box))
                    inside += word.text;
            }
            EXPECT_EQ(inside, tags[i]);
        }
    }
}

TEST_F(GroupQuoteTest, PerformanceColumnsInBothUnitSystems)
{
    const struct {
        bool si;
        double cfm, sp, hp, rpm;
        const char *txtCfm, *txtSp, *txtHp, *txtRpm;
    } cases[] = {
        { false, 4200, 1.25, 1.31, 1180, "4200", "1.25", "1.31", "1180" },
        { false, 0, 0.5, 0, 1150, "", "0.5", "", "1150" },
        { false, 1200, 0.75, 0.6, 0, "1200", "0.75", "0.6", "0" },
        { false, 0, 0, 0, 0, "", "", "", "" },
        // Figures stored from singles (a direct-drive fan's BHP) print with their own digits; the
        // airflow whole, as the cart grid and the submittal give it.
        { false, double(4235.7f), double(1.3f), double(0.167f), 1725, "4236", "1.3", "0.167", "1725" },
        // A pressure typed in SI comes back as typed, in either unit system: 500 Pa is kept as
        // 2.007387 in. wg and reads 500 Pa, or 2.007 in. wg, never 2.007387.
        { false, 2500, 2.007387, 1.15, 1200, "2500", "2.007", "1.15", "1200" },
        { true, 2500, 2.007387, 1.15, 1200, "1180", "500", "858", "1200" },
        // The whole pascal, rounded: 1 in. wg is 249.08 Pa, 0.37 in. wg 92.16 Pa, 1.5 in. wg 373.62 Pa.
        { true, 1000, 1, 1, 900, "472", "249", "746", "900" },
        { true, 0, 0, 0, 1150, "", "", "", "1150" },
        { true, 2500, 0.37, 2.2, 0, "1180", "92", "1641", "0" },
        { true, 2500, 1.5, 2.2, 0, "1180", "374", "1641", "0" },
        // A pressure past what the cell holds whole (1e39 in. wg is 2.49080001831055E+41 Pa) prints
        // with the digits that fit, never cut inside the number; 1E+39 in. wg fits as it is.
        { true, 2500, 1e39, 2.2, 0, "1180", "2E+41", "1641", "0" },
        { false, 2500, 1e39, 2.2, 0, "2500", "1E+39", "2.2", "0" },
    };
    for (bool si : { false, true }) {
        SCOPED_TRACE(si ? "SI" : "inch-pound");
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        gMetricUnits = si;
        gImperialUnits = !si;
        QList<int> rows;
        int group = 0;
        for (int i = 0; i < int(std::size(cases)); ++i) {
            if (cases[i].si != si)
                continue;
            rows << i;
            fan(++group, "QGM-200", 1,
                { { "CFM", cases[i].cfm }, { "SP", cases[i].sp }, { "HP", cases[i].hp },
                    { "RPM", cases[i].rpm } });
        }
        const auto report = run(0);
        const QStringList cfm = texts(*report, "txtCFM"), sp = texts(*report, "txtSP"),
                          hp = texts(*report, "txtHP"), rpm = texts(*report, "txtRPM");
        ASSERT_EQ(cfm.size(), rows.size());
        for (int r = 0; r < rows.size(); ++r) {
            const auto& c = cases[rows[r]];
            SCOPED_TRACE(r);
            EXPECT_EQ(cfm[r], c.txtCfm);
            EXPECT_EQ(sp[r], c.txtSp);
            EXPECT_EQ(hp[r], c.txtHp);
            EXPECT_EQ(rpm[r], c.txtRpm);
        }
        EXPECT_EQ(texts(*report, "lblCFM").value(0), si ? "l/s" : "CFM");
        EXPECT_EQ(texts(*report, "lblSP").value(0), si ? "Pa" : "S.P.");
        EXPECT_EQ(texts(*report, "lblBHP").value(0), si ? "Watts" : "BHP");
    }
}

// A direct-drive fan holds its motor's horsepower in [HP] and its brake horsepower in [BHP]: the
// BHP column prints the brake horsepower, as the cart and the maker's quotation do, not the motor.
TEST_F(GroupQuoteTest, ADirectDriveFanPrintsItsBrakeHorsepowerNotItsMotors)
{
    for (bool si : { false, true }) {
        SCOPED_TRACE(si ? "SI" : "inch-pound");
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        gMetricUnits = si;
        gImperialUnits = !si;
        fan(1, "PX12EF1", 1, { { "HP", 0.25 }, { "BHP", 0.11 }, { "Direct Drive", true } });
        const auto report = run(0);
        EXPECT_EQ(texts(*report, "txtHP"), QStringList { si ? "82" : "0.11" });
    }
}

TEST_F(GroupQuoteTest, UnitPriceFanCountAndExtendedTotalPerStyle)
{
    // Two fans: the fan line and the motor line of both; none; three fans with a part for all
    // three, whose price does not share out in whole cents: that line prints the group's price
    // under one fan's, and the lines add up to the total.
    fan(1, "QGM-200", 2, { { "Quote", 1000 }, { "Cost", 600 } });
    line(1, "MOTORS", "QM-1", 2, 250, 150);
    fan(2, "QGM-300", 0, { { "Quote", 800 }, { "Cost", 500 } });
    line(2, "MOTORS", "QM-1", 0, 250, 150);
    fan(3, "QGM-400", 3, { { "Quote", 99.99 }, { "Cost", 45.5 } });
    line(3, "PART", "HK-4", 1, 10, 7);
    const struct {
        int style;
        QStringList units;
        const char* total;
        const char* caption;
    } cases[] = {
        { 0, { "$1,250.00", "$0.00", "$103.32\r\n3 fans: $309.97" }, "$2,809.97",
            "Total Quote Price for 5 fans:" },
        { 1, { "$750.00", "$0.00", "$47.83\r\n3 fans: $143.50" }, "$1,643.50", "Total Rep Cost for 5 fans:" },
        { 3, { "$750.00", "$0.00", "$47.83\r\n3 fans: $143.50" }, "$1,643.50", "Total Rep Cost for 5 fans:" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const auto report = run(c.style);
        EXPECT_EQ(texts(*report, "txtUnitPrice"), c.units);
        EXPECT_EQ(texts(*report, "txtQuantity"), QStringList({ "2", "0", "3" }));
        EXPECT_EQ(only(*report, "lblReportTotal"), c.total);
        EXPECT_EQ(only(*report, "lblReportTotalCaption"), c.caption);
        EXPECT_EQ(report->mFanCount, 5);
    }
    // "No Pricing": no price column, nothing summed, no footer.
    const auto none = run(2);
    EXPECT_TRUE(items(*none, "txtUnitPrice").isEmpty());
    EXPECT_TRUE(items(*none, "lblUnitPriceTitle1").isEmpty());
    EXPECT_TRUE(items(*none, "DLine14").isEmpty());
    EXPECT_EQ(none->mExtendedTotal, Currency());
    EXPECT_EQ(items(*none, "DLine16").size(), 3);

    EXPECT_EQ(rptGroupQuote::ReportTotalCaption(0, 1), "Total Quote Price for 1 fan:");
    EXPECT_EQ(rptGroupQuote::ReportTotalCaption(3, 1), "Total Rep Cost for 1 fan:");
}

TEST_F(GroupQuoteTest, ManyCentAmountsAddUpExactly)
{
    // 40 fans of three, each with lines of odd cents: binary fractions would drift, currency does not.
    qint64 cents = 0;
    for (int g = 1; g <= 40; ++g) {
        const int fanCents = 1000 + g * 7 + 1;
        fan(g, QStringLiteral("QGM-%1").arg(g), 3, { { "Quote", fanCents / 100.0 } });
        cents += 3 * fanCents;
        for (int k = 1; k <= 3; ++k) {
            const int partCents = g * 3 + k * 11;
            line(g, "PART", QStringLiteral("HK-%1").arg(k), k, partCents / 100.0);
            cents += k * partCents;
        }
    }
    const auto report = run(0);
    EXPECT_EQ(report->mExtendedTotal, Currency::fromRaw(cents * 100));
    EXPECT_EQ(only(*report, "lblReportTotal"), vb::Format(cents / 100.0, "Currency"));
    EXPECT_EQ(only(*report, "lblReportTotalCaption"), "Total Quote Price for 120 fans:");
    EXPECT_GT(report->pageCount(), 1);
}

TEST_F(GroupQuoteTest, FooterPerStyle)
{
    fan(1, "QGM-200", 1, { { "Quote", 500 }, { "Cost", 300 } });
    const struct {
        int style;
        const char* freight;
        const char* freightText;
        const char* totalTitle; // "" = no grand-total row
        const char* total;
        bool canada;
    } cases[] = {
        { 0, "0", "Plus Freight", "", "", false },
        { 0, "", "Plus Freight", "", "", false },
        { 0, "150", "$150.00", "Total Quote:", "$16,650.00", false },
        { 1, "150", "$150.00", "Total Cost", "$10,150.00", true },
        { 3, "150.25", "$150.25", "Total Cost", "$10,150.25", false },
        { 1, "0", "Plus Freight", "", "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + c.freight);
        mFreight = QString::fromLatin1(c.freight);
        gCanadaPricing = c.canada;
        const auto report = run(c.style);
        EXPECT_EQ(only(*report, "lblFreight"), "Freight (1,235 lbs, class 85)");
        EXPECT_EQ(only(*report, "txtFreight"), c.freightText);
        const bool grand = *c.totalTitle != 0;
        EXPECT_EQ(items(*report, "lblTotalQuoteTitle").size(), grand ? 1 : 0);
        EXPECT_EQ(items(*report, "boxTotal").size(), grand ? 1 : 0);
        EXPECT_EQ(items(*report, "LineTotal").size(), grand ? 1 : 0);
        if (grand) {
            EXPECT_EQ(only(*report, "lblTotalQuoteTitle"), c.totalTitle);
            EXPECT_EQ(only(*report, "lblTotal"), c.total);
        }
        EXPECT_EQ(only(*report, "lblCurrency"),
            c.canada ? "All figures in Canadian Dollars" : "All figures in US Dollars");
    }
    // "No Pricing": no footer at all.
    mFreight = "150";
    const auto none = run(2);
    for (const char* name : { "lblReportTotal", "lblFreight", "txtFreight", "lblTotal", "lblCurrency" })
        EXPECT_TRUE(items(*none, name).isEmpty()) << name;
}

TEST_F(GroupQuoteTest, OtherVendorsItemsPushTheFreightRowDown)
{
    fan(1, "QGM-200", 1, { { "Quote", 500 } });
    const auto without = run(0);
    const double freightTop = items(*without, "Shape23").value(0)->rect.top();
    for (int i = 1; i <= 6; ++i)
        insert("Orders - Non Tarno Items",
            { { "Order ID", gOrderId }, { "Quantity", i },
                { "Notes", QStringLiteral("Louvre section %1").arg(i) }, { "Quote", 100 * i },
                { "Cost", 60 * i }, { "Price", 120 * i } });
    const auto with = run(0);
    const QList<const PageItem*> shape22 = items(*with, "Shape22"), shape23 = items(*with, "Shape23");
    ASSERT_EQ(shape22.size(), 1);
    ASSERT_EQ(shape23.size(), 1);
    // The items' texts lie between the fans' total and the freight row, which moved down for them.
    const Page& last = with->pages().last();
    int between = 0;
    for (const PageItem& item : last.items) {
        if (item.kind == PageItem::Text && item.text.contains("Louvre section")) {
            ++between;
            EXPECT_GT(item.rect.top(), shape22[0]->rect.bottom());
            EXPECT_LT(item.rect.bottom(), shape23[0]->rect.top());
        }
    }
    EXPECT_EQ(between, 6);
    EXPECT_GT(shape23[0]->rect.top(), freightTop);
}

TEST_F(GroupQuoteTest, TitlesHeadingsAndPageTextsPerStyleWithTheStampInRepCostOnly)
{
    for (int g = 1; g <= 45; ++g)
        fan(g, QStringLiteral("QGM-%1").arg(g), 1, { { "Quote", 100 } });
    const struct {
        int style;
        const char* title;
        const char* priceHeading; // "" = no price column
        bool stamped;
    } cases[] = {
        { 0, "Quotation", "Quote Price", false },
        { 1, "Rep Report", "Unit Rep Cost", true },
        { 2, "Quotation", "", false },
        { 3, "Rep Report", "Unit Rep Cost", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const auto report = run(c.style);
        ASSERT_GT(report->pageCount(), 2);
        for (int p = 0; p < report->pageCount(); ++p) {
            const Page& page = report->pages()[p];
            SCOPED_TRACE(p);
            EXPECT_TRUE(page.landscape());
            EXPECT_EQ(page.findText("Do Not Send") != nullptr, c.stamped);
            ASSERT_NE(page.findText(c.title), nullptr);
            EXPECT_NE(page.findText("Riverside Clinic"), nullptr);
            EXPECT_NE(page.findText("products by:"), nullptr);
            EXPECT_NE(page.findText("v: " + VersionText().trimmed()), nullptr);
            for (const QString& text : page.texts())
                EXPECT_FALSE(text.startsWith("Page")) << text.toStdString();
        }
        const QStringList headings = texts(*report, "lblUnitPriceTitle1");
        if (*c.priceHeading)
            EXPECT_EQ(headings.value(0), c.priceHeading);
        else
            EXPECT_TRUE(headings.isEmpty());
    }
}

TEST_F(GroupQuoteTest, AProjectWithoutFansGivesNoPages)
{
    line(1, "USER", "Louvre");
    const auto report = run(0);
    EXPECT_EQ(report->pageCount(), 0);
    EXPECT_TRUE(report->cancelled());
}

TEST_F(GroupQuoteTest, LandscapePagesKeepTheirShapeBehindAPortraitCover)
{
    for (int g = 1; g <= 30; ++g)
        fan(g, QStringLiteral("QGM-%1").arg(g), 1, { { "Quote", 100 } });
    const auto quotation = run(1);
    ASSERT_GT(quotation->pageCount(), 1);
    platform::Report cover(QStringLiteral("rptCoverFixture"));
    cover.pageHeader().height = 600;
    cover.pageHeader().addLabel(QStringLiteral("lblCover"), { 0, 0, 6000, 400 }, QStringLiteral("Summary"));
    ASSERT_TRUE(cover.run());
    cover.insertPages(cover.pageCount(), quotation->pages());

    const QString path = mTemp.file(QStringLiteral("Quotation.pdf"));
    QString error;
    ASSERT_TRUE(platform::WritePdf(cover.pages(), path, QStringLiteral("Quotation"), &error))
        << error.toStdString();
    QList<QSizeF> expected { QSizeF(612, 792) };
    for (int p = 0; p < quotation->pageCount(); ++p)
        expected << QSizeF(792, 612);
    EXPECT_EQ(pdfPageSizes(path), expected);
    EXPECT_TRUE(pdfPageText(path, 2).contains("Rep Report"));
}

namespace {

class GroupQuoteFromCart : public CartWindowTest { };

} // namespace

// The layout the cart's output runs reads the cart: its project row, its price style and its
// freight, weight and total boxes.
TEST_F(GroupQuoteFromCart, ReadsTheCartsProjectStyleAndBoxes)
{
    const int32_t id = addProject({ { "Reference", "Harbour Lofts" } });
    addLine(id, 1, "BLOWERS", 2, 1000, 600, 900, { { "Report Order", 1 }, { "CFM", 3000 }, { "RPM", 900 } });
    addLine(id, 1, "MOTORS", 2, 200, 120, 180, { { "Code", "QM-GONE" }, { "RPM", 1750 } });
    addOtherItem(id, 1, 50, 80);
    frmCart* form = loadCart(id);
    form->txtFreight->setText(QStringLiteral("125"));
    form->optPricing[1]->setChecked(true);

    const std::unique_ptr<platform::Report> report = MakeGroupQuote(*form);
    ASSERT_TRUE(report->run());
    const Page& page = report->pages().first();
    for (const char* text : { "Harbour Lofts", "Rep Report", "Unit Rep Cost",
             "Total Rep Cost for 2 fans:", "$720.00", "$1,440.00", "$125.00", "Total Cost" })
        EXPECT_NE(page.findText(QString::fromLatin1(text)), nullptr) << text;
    const double total = vb::Val(form->txtTotalCost->text()) + 125;
    EXPECT_NE(page.findText(vb::Format(total, QStringLiteral("Currency"))), nullptr) << total;
    EXPECT_NE(
        page.findText(QStringLiteral("Freight (") + vb::Format(vb::Val(form->txtShipWeight->text()), "#,##0")
            + QStringLiteral(" lbs, class 85)")),
        nullptr);

    form->optPricing[0]->setChecked(true);
    const std::unique_ptr<platform::Report> quote = MakeGroupQuote(*form);
    ASSERT_TRUE(quote->run());
    const Page& quoted = quote->pages().first();
    EXPECT_NE(quoted.findText(QStringLiteral("Quote Price")), nullptr);
    EXPECT_NE(quoted.findText(QStringLiteral("$1,080.00")), nullptr); // (900 + 180) per fan
    EXPECT_NE(quoted.findText(vb::Format(form->txtTotalQuote->text(), QStringLiteral("Currency"))), nullptr);
}

// Every priced style's last page adds up from its rows: the fans' total, the other makers' items
// at the value the style prints, and the freight give the grand total. The maker's "Use Only"
// total counts costs, so its other items print at their cost too.
TEST_F(GroupQuoteFromCart, EveryPricedStyleAddsUpFromItsRows)
{
    const int32_t id = addProject({ { "Reference", "Harbour Lofts" } });
    addLine(id, 1, "BLOWERS", 2, 1000, 600, 900, { { "Report Order", 1 }, { "CFM", 3000 }, { "RPM", 900 } });
    addLine(id, 1, "MOTORS", 2, 200, 120, 180, { { "Code", "QM-GONE" }, { "RPM", 1750 } });
    // Cost 41.25 and quote 80 each: a total that counted one and printed the other would show.
    addOtherItem(id, 3, 41.25, 80, 0, QStringLiteral("Roof curb by others"));
    frmCart* form = loadCart(id);
    form->txtFreight->setText(QStringLiteral("125"));
    const auto amount = [](const QString& text) {
        return vb::Val(QString(text).remove(QLatin1Char('$')).remove(QLatin1Char(',')));
    };
    // The one text a control printed in the whole run.
    const auto only = [](const platform::Report& report, const char* name) {
        QStringList texts;
        for (const Page& page : report.pages())
            for (const PageItem& item : page.items)
                if (item.name == QLatin1String(name))
                    texts << item.text;
        return texts.size() == 1 ? texts.first() : QStringLiteral("<%1 items>").arg(texts.size());
    };
    const struct {
        int style;
        const char* itemsHeading;
        double items; // the other items' total as printed
        double total;
    } cases[] = {
        { 0, "Quote Price", 240, 2160 + 240 + 125 },
        { 1, "Unit Rep Cost", 123.75, 1440 + 123.75 + 125 },
        { 3, "Unit Rep Cost", 123.75, 1440 + 123.75 + 125 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        form->optPricing[size_t(c.style)]->setChecked(true);
        const std::unique_ptr<platform::Report> report = MakeGroupQuote(*form);
        ASSERT_TRUE(report->run());
        const QString fans = only(*report, "lblReportTotal");
        const QString items = only(*report, "txtTotal");
        const QString freight = only(*report, "txtFreight");
        const QString total = only(*report, "lblTotal");
        EXPECT_EQ(only(*report, "lblUnitPrice"), c.itemsHeading);
        EXPECT_DOUBLE_EQ(amount(items), c.items) << items.toStdString();
        EXPECT_DOUBLE_EQ(amount(freight), 125);
        EXPECT_DOUBLE_EQ(amount(total), c.total) << total.toStdString();
        EXPECT_DOUBLE_EQ(amount(fans) + amount(items) + amount(freight), amount(total))
            << fans.toStdString() << " + " << items.toStdString() << " + " << freight.toStdString() << " = "
            << total.toStdString();
    }
}
