// The head of each fan's page, in both reports that print it (the order at list prices, the
// maker's quotation at net cost): drive rows, motor block, fan line, SI units, the fan's series,
// and a failing step that must neither stop the run nor leave the previous fan's values on the page.

#include "order_report_fixture.h"

#include "platform/message_service.h"
#include "projects/fan_page_head.h"
#include "projects/rpt_new_quote_page2.h"

using namespace testing_support;

namespace {

enum class HeadStyle { ListPrices, NetPrices };

// The order's tables run once per style. The quotation reads the unit net cost [Cost]: each line
// gets its list price as cost, so both styles print the same figures unless a case says otherwise.
class FanPageHeadTest : public OrderReportTest, public ::testing::WithParamInterface<HeadStyle> {
protected:
    bool net() const { return GetParam() == HeadStyle::NetPrices; }

    std::unique_ptr<platform::Report> newReport(const QString& shipWeight = QString()) const
    {
        if (net())
            return std::make_unique<rptNewQuotePage2>(shipWeight);
        return std::make_unique<rptOrder>(shipWeight);
    }

    platform::ReportRecords costedRecords()
    {
        if (net())
            gPriceDb->execute(
                QStringLiteral("update [Order Details] set [Cost]=[Price] where [Order ID]=?"), { gOrderId });
        return records();
    }

    // The counting run, then the printed run on a fresh object, as the cart runs them.
    std::unique_ptr<platform::Report> runHead()
    {
        gReportPageCount = 0;
        const platform::ReportRecords rows = costedRecords();
        {
            auto count = newReport();
            count->setRecords(rows);
            count->run();
        }
        auto report = newReport();
        report->setRecords(rows);
        report->run();
        return report;
    }

    static const FanPageState& state(const platform::Report& report)
    {
        return dynamic_cast<const FanPageState&>(report);
    }
};

INSTANTIATE_TEST_SUITE_P(BothReports, FanPageHeadTest,
    ::testing::Values(HeadStyle::ListPrices, HeadStyle::NetPrices),
    [](const ::testing::TestParamInfo<HeadStyle>& info) {
        return info.param == HeadStyle::NetPrices ? std::string("NetPrices") : std::string("ListPrices");
    });

struct Drive {
    const char* name;
    double price;
};

} // namespace

TEST_P(FanPageHeadTest, DriveRowsShowTheFirstTwoLinesAndCallForQuote)
{
    const struct {
        const char* name;
        std::vector<Drive> drives;
        QStringList row1, row2; // name, each, extended
        double eachSize;
        const char* fanEach; // the fan's list price: every drive counts
    } cases[] = {
        { "none", {}, { "", "", "" }, { "", "", "" }, 9, "1,000.00" },
        { "mounted_unpriced", { { "Drives", 0 } },
            { "Drives (Mounted with Motor)", "Call for Quote", "Call for Quote" }, { "", "", "" }, 7,
            "1,000.00" },
        { "mounted_priced", { { "Drives", 185 } }, { "Drives (Mounted with Motor)", "185.00", "370.00" },
            { "", "", "" }, 9, "1,185.00" },
        { "other_unpriced", { { "Motor Sheave 2BK50", 0 } }, { "Motor Sheave 2BK50", ".00", ".00" },
            { "", "", "" }, 9, "1,000.00" },
        { "three", { { "Motor Sheave 2BK50", 40 }, { "Blower Sheave 2B5V80", 1025 }, { "Belts BX46", 60 } },
            { "Motor Sheave 2BK50", "40.00", "80.00" }, { "Blower Sheave 2B5V80", "1,025.00", "2,050.00" }, 9,
            "2,125.00" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project();
        fan(1, QStringLiteral("TB-200"), 2, 1000);
        for (const Drive& d : c.drives)
            line(1, QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QString::fromLatin1(d.name), 2,
                d.price);
        const auto report = runHead();
        ASSERT_EQ(report->pageCount(), 1);
        const platform::Page& page = report->pages()[0];
        EXPECT_EQ(QStringList({ text(page, "lblDriveName1"), text(page, "lblDriveEach1"),
                      text(page, "lblDriveExtended1") }),
            c.row1);
        EXPECT_EQ(QStringList({ text(page, "lblDriveName2"), text(page, "lblDriveEach2"),
                      text(page, "lblDriveExtended2") }),
            c.row2);
        EXPECT_EQ(find(page, "lblDriveEach1")->fontSize, c.eachSize);
        EXPECT_EQ(find(page, "lblDriveExtended1")->fontSize, c.eachSize);
        EXPECT_FALSE(page.texts().contains(QStringLiteral("Belts BX46")));
        EXPECT_EQ(text(page, "txtListPriceEach"), QString::fromLatin1(c.fanEach));
    }
}

TEST_P(FanPageHeadTest, CallForQuoteSizeIsNotCarriedToTheNextFan)
{
    project();
    fan(1, QStringLiteral("TB-200"), 1, 1000);
    line(1, QStringLiteral("MOTORS"), QStringLiteral("TM-150-3"), QStringLiteral("1.5 HP TEFC"), 1, 0,
        { { "Volts", 460 } });
    line(1, QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"), 1, 0);
    fan(2, QStringLiteral("TB-300"), 1, 1400);
    line(2, QStringLiteral("MOTORS"), QStringLiteral("TM-150-3"), QStringLiteral("1.5 HP TEFC"), 1, 310,
        { { "Volts", 460 } });
    line(2, QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Drives"), 1, 150);
    const auto report = runHead();
    ASSERT_EQ(report->pageCount(), 2);
    for (const char* cell : { "lblMotorEach", "lblMotorExtended", "lblDriveEach1", "lblDriveExtended1" }) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(text(report->pages()[0], cell), "Call for Quote");
        EXPECT_EQ(find(report->pages()[0], cell)->fontSize, 7);
        EXPECT_NE(text(report->pages()[1], cell), "Call for Quote");
        EXPECT_EQ(find(report->pages()[1], cell)->fontSize, 9);
    }
    EXPECT_EQ(text(report->pages()[1], "lblMotorEach"), "310.00");
    EXPECT_EQ(text(report->pages()[1], "lblDriveExtended1"), "150.00");
}

TEST(SplitDirectDrivePhase, VoltageBeforeTheLastCommaPhaseAfterIt)
{
    const struct {
        const char* text;
        const char* voltage;
        const char* phase;
    } cases[] = { { "115/208-230 V, 1 Phase", "115/208-230 V", "1 Phase" }, { "3 Phase", "", "3 Phase" },
        { "460 V", "460 V", "" }, { "", "", "" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const MotorPhaseParts parts = SplitDirectDrivePhase(QString::fromLatin1(c.text));
        EXPECT_EQ(parts.voltage, QString::fromLatin1(c.voltage));
        EXPECT_EQ(parts.phase, QString::fromLatin1(c.phase));
    }
}

TEST_P(FanPageHeadTest, MotorBlockFromTheLineAndTheCatalogue)
{
    const char* const cells[] = { "lblMotorHP", "lblMotorVoltage", "lblMotorCycle", "lblMotorPhase",
        "lblMotorRPM", "lblMotorType", "lblMotorEach", "lblMotorExtended", "lblMotorPartNumber" };
    const struct {
        const char* name;
        const char* code; // null: no motor line
        double volts, rpm, price;
        QStringList shown;
        bool found;
        QVariantMap fan = {};
    } cases[] = {
        { "no_line", nullptr, 0, 0, 0, { "", "", "", "", "", "", "", "", "" }, false },
        // The motor is on the order and in its price: the row shows what the line says of it.
        { "not_in_catalogue", "TM-GONE", 460, 1725, 300,
            { "", "[460]", "60", "", "1725", "Motor", "300.00", "600.00", "TM-GONE" }, false },
        // A direct-drive fan's own motor, rated with the fan and priced in it.
        { "direct_drive_fan", nullptr, 0, 0, 0,
            { "1/4", "115/208-230 V", "60", "1 Phase", "1300", "Direct drive, in the fan's price", "", "",
                "" },
            false,
            { { "Direct Drive", -1 }, { "HP", 0.25 }, { "DD Motor Phase", "115/208-230 V, 1 Phase" },
                { "Motor RPM", 1300 } } },
        { "single_voltage_chosen", "TM-150-3", 208, 0, 310,
            { "1 1/2", "[208] 208-230/460", "60", "3 Phase", "1725", "TEFC Premium (145T Fr)", "310.00",
                "620.00", "TM-150-3" },
            true },
        { "trivoltage_chosen", "TM-150-3", 3460, 1140, 310,
            { "1 1/2", "208-230/460 [460]", "60", "3 Phase", "1140", "TEFC Premium (145T Fr)", "310.00",
                "620.00", "TM-150-3" },
            true },
        { "trivoltage_unchosen", "TM-150-3", 3000, 1725, 310,
            { "1 1/2", "208-230/460", "60", "3 Phase", "1725", "TEFC Premium (145T Fr)", "310.00", "620.00",
                "TM-150-3" },
            true },
        { "single_phase_no_frame", "TM-033-1", 115, 1725, 0,
            { "1/3", "[115] 115", "60", "1 Phase", "1725", "ODP", "Call for Quote", "Call for Quote",
                "TM-033-1" },
            true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project({ { "Motor 60 Cycle", 0 } });
        fan(1, QStringLiteral("TB-200"), 2, 1000, c.fan);
        if (c.code) {
            line(1, QStringLiteral("MOTORS"), QString::fromLatin1(c.code), QStringLiteral("Motor"), 2,
                c.price, { { "Volts", c.volts }, { "RPM", c.rpm } });
        }
        const auto report = runHead();
        const platform::Page& page = report->pages()[0];
        QStringList shown;
        for (const char* cell : cells)
            shown << text(page, QString::fromLatin1(cell));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(state(*report).mMotorFound, c.found);
        // The unticked 60 Cycle box warns only when some fan has a catalogue motor.
        EXPECT_EQ(text(page, "lblMotorNotes"),
            c.found ? QStringLiteral("Pricing likely invalid - 60 Cycle Box Unchecked") : QString());
    }
}

TEST_P(FanPageHeadTest, FanLineNotesQuantitiesDutyAndMakerUseNumbers)
{
    const struct {
        const char* name;
        QVariantMap fanFields;
        double quantity;
        const char* fanName;
        const char* qty;
        QStringList duty; // CFM, SP, BHP, RPM
        const char* listEach; // the fan's share of its own line and of the option (2 at 100)
        const char* driveData;
        const char* motorData;
        // The fan's extended price: the order's stored one, the quotation's net cost times the fans.
        const char* fanExtended[2];
    } cases[] = {
        { "notes_equal_model", { { "Notes", "TB-200" } }, 2, "TB-200", "2",
            { "4200", "1.25", "1.31", "1180" }, "1,100.00", "Drive Data", "Motor Data",
            { "2,000.00", "2,000.00" } },
        { "notes_differ",
            { { "Notes", "CW Top Horizontal" }, { "Turns Open", 3.5 }, { "Motor Position", 2 } }, 2,
            "TB-200 [CW Top Horizontal]", "2", { "4200", "1.25", "1.31", "1180" }, "1,100.00",
            "Drive Data (3.5 turns open)", "Motor Data (position: 2)", { "2,000.00", "2,000.00" } },
        // A direct-drive fan's figures come as singles: printed with their own digits, the airflow
        // whole, as the cart grid and the submittal give it.
        { "single_precision_duty",
            { { "CFM", double(4235.7f) }, { "SP", double(1.3f) }, { "BHP", double(0.167f) },
                { "Turns Open", double(1.3f) } },
            2, "TB-200", "2", { "4236", "1.3", "0.167", "1180" }, "1,100.00", "Drive Data (1.3 turns open)",
            "Motor Data", { "2,000.00", "2,000.00" } },
        { "zero_duty", { { "CFM", 0 }, { "SP", 0 }, { "BHP", 0 }, { "RPM", 0 } }, 2, "TB-200", "2",
            { "", "", "", "" }, "1,100.00", "Drive Data", "Motor Data", { "2,000.00", "2,000.00" } },
        // No fans, or a fraction that rounds to none, count as one fan: the option's whole
        // quantity goes to that fan.
        { "quantity_zero", {}, 0, "TB-200", "0", { "4200", "1.25", "1.31", "1180" }, "200.00", "Drive Data",
            "Motor Data", { ".00", "1,000.00" } },
        { "quantity_rounds_to_zero", {}, 0.4, "TB-200", "0.4", { "4200", "1.25", "1.31", "1180" }, "600.00",
            "Drive Data", "Motor Data", { "400.00", "1,000.00" } },
        { "half_to_even", {}, 2.5, "TB-200", "2.5", { "4200", "1.25", "1.31", "1180" }, "1,350.00",
            "Drive Data", "Motor Data", { "2,500.00", "2,000.00" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project();
        QVariantMap fields = c.fanFields;
        fields["Motor Pulley"] = "2BK50 Motor Sheave \\ MS-2BK50 ";
        fields["Blower Pulley"] = "Not used";
        fields["Bushing"] = "SK 1-3/8 Bushing";
        fields["Belt"] = "BX46\\BLT-BX46";
        fields["Platform"] = "PLT-18";
        fields["User Notes"] = "Spark-resistant construction";
        fan(1, QStringLiteral("TB-200"), c.quantity, 1000, fields);
        line(1, QStringLiteral("OPTION"), QStringLiteral("OPT-GUARD"), QStringLiteral("Belt Guard"), 2, 100);
        const auto report = runHead();
        const platform::Page& page = report->pages()[0];
        EXPECT_EQ(text(page, "txtFanName"), QString::fromLatin1(c.fanName));
        EXPECT_EQ(text(page, "txtFanQty"), QString::fromLatin1(c.qty));
        EXPECT_EQ(QStringList({ text(page, "txtCFM"), text(page, "txtSP"), text(page, "txtBHP"),
                      text(page, "txtRPM") }),
            c.duty);
        EXPECT_EQ(text(page, "txtListPriceEach"), QString::fromLatin1(c.listEach));
        EXPECT_EQ(text(page, "txtFanEach"), "1,000.00");
        EXPECT_EQ(text(page, "txtFanExtended"), QString::fromLatin1(c.fanExtended[net() ? 1 : 0]));
        EXPECT_EQ(text(page, "lblDriveData"), QString::fromLatin1(c.driveData));
        EXPECT_EQ(text(page, "lblMotorData"), QString::fromLatin1(c.motorData));
        EXPECT_EQ(text(page, "txtFanTag"), "EF-1");
        EXPECT_EQ(text(page, "txtUserNotes"), "Spark-resistant construction");
        EXPECT_EQ(text(page, "lblFanPartNumber"), "P-TB-200");
        EXPECT_EQ(QStringList({ text(page, "lblTarnoUseFan"), text(page, "lblTarnoUseMotorPulley"),
                      text(page, "lblTarnoUseBlowerPulley"), text(page, "lblTarnoUseBushing"),
                      text(page, "lblTarnoUseBelt"), text(page, "lblTarnoUsePlatform") }),
            QStringList({ "P-TB-200", "MS-2BK50", "n/a", "", "BLT-BX46", "PLT-18" }));
        EXPECT_EQ(text(page, "lblItemNumberHeader"), "Item 1");
    }
}

TEST_P(FanPageHeadTest, SiUnitsConvertTheDutyAndBlankTheZeros)
{
    gImperialUnits = false;
    project();
    fan(1, QStringLiteral("TB-200"), 1, 1000, { { "CFM", 1000 }, { "SP", 1 }, { "BHP", 1 } });
    fan(2, QStringLiteral("TB-300"), 1, 1000, { { "CFM", 1000 }, { "SP", 1.5 }, { "BHP", 2.2 } });
    fan(3, QStringLiteral("TB-400"), 1, 1000, { { "CFM", 0 }, { "SP", 0 }, { "BHP", 0 } });
    const auto report = runHead();
    ASSERT_EQ(report->pageCount(), 3);
    // The whole pascal, rounded: 1 in. wg is 249.08 Pa, 1.5 in. wg 373.62 Pa.
    const QStringList expected[] = { { "472", "249", "746" }, { "472", "374", "1641" }, { "", "", "" } };
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const platform::Page& page = report->pages()[p];
        EXPECT_EQ(
            QStringList({ text(page, "txtCFM"), text(page, "txtSP"), text(page, "txtBHP") }), expected[p]);
        EXPECT_EQ(QStringList({ text(page, "lblCFM"), text(page, "lblSP"), text(page, "lblBHP") }),
            QStringList({ "l/s", "Pa", "Watts" }));
    }
}

// A pressure typed in SI reaches the line in inches at single precision (500 Pa as 2.007387 in.
// wg): the page prints it as typed in SI, and with the program's three decimals in inches. A
// pressure past what the cell holds whole prints with fewer digits, never cut inside the number.
TEST_P(FanPageHeadTest, APressureTypedInSiPrintsAsTypedInEitherUnits)
{
    const struct {
        const char* name;
        bool imperial;
        double stored;
        const char* sp;
    } cases[] = { { "si", false, 2.007387, "500" }, { "inch_pound", true, 2.007387, "2.007" },
        { "si_past_the_cell", false, 1e39, "2.49E+41" }, { "inch_pound_fits_whole", true, 1e39, "1E+39" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gImperialUnits = c.imperial;
        gMetricUnits = !c.imperial;
        gPriceDb->execute(QStringLiteral("delete from [Orders]"));
        project();
        fan(1, QStringLiteral("TB-200"), 1, 1000, { { "CFM", 2500 }, { "SP", c.stored }, { "BHP", 1.15 } });
        const auto report = runHead();
        ASSERT_EQ(report->pageCount(), 1);
        EXPECT_EQ(text(report->pages()[0], "txtSP"), c.sp);
    }
}

TEST_P(FanPageHeadTest, AFailingStepIsShownOnceAndLeavesTheNextFanClean)
{
    insert(QStringLiteral("Motors"),
        { { "Part Number", "TM-NOHP" }, { "HP", QVariant() }, { "3 Phase", -1 }, { "Voltage", "460" },
            { "Description", "TEFC" } });
    const struct {
        const char* name;
        QVariant fanPrice;
        const char* motorCode;
        QStringList fan2; // tag, quantity, motor part number, motor HP, fan part number
        const char* told; // in the program's words: which line or record lacks what
    } cases[] = {
        { "null_fan_price", QVariant(), "TM-150-3", { "", "", "", "", "" },
            "The price of the fan TB-300 is empty." },
        { "null_catalogue_hp", QVariant(900.0), "TM-NOHP", { "EF-2", "1", "", "", "P-TB-300" },
            "The motor TM-NOHP has no horsepower in the price list's [Motors]." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project();
        fan(1, QStringLiteral("TB-200"), 4, 1000,
            { { "Motor Pulley", "Sheave\\MS-1" }, { "Belt", "Belt\\BLT-1" }, { "Platform", "PLT-1" } });
        line(1, QStringLiteral("MOTORS"), QStringLiteral("TM-150-3"), QStringLiteral("Motor"), 4, 310,
            { { "Volts", 460 } });
        line(1, QStringLiteral("DRIVES"), QStringLiteral("DRIVES"), QStringLiteral("Sheaves"), 4, 45);
        line(2, QStringLiteral("BLOWERS"), QStringLiteral("P-TB-300"), QStringLiteral("TB-300"), 1,
            c.fanPrice, { { "Tag", "EF-2" }, { "CFM", 3000 }, { "SP", 1 } });
        line(2, QStringLiteral("MOTORS"), QString::fromLatin1(c.motorCode), QStringLiteral("Motor"), 1, 250,
            { { "Volts", 460 } });
        fan(3, QStringLiteral("TB-400"), 1, 1200);

        messages().clear();
        messages().setNextAnswer(platform::ResultOk);
        const auto run = newReport();
        platform::Report& report = *run;
        report.setRecords(costedRecords());
        ASSERT_TRUE(report.run());
        EXPECT_EQ(messages().shownTexts(), QStringList({ QString::fromLatin1(c.told) }));
        EXPECT_TRUE(messages().unexpected().isEmpty());
        ASSERT_EQ(report.pageCount(), 3);

        const platform::Page& second = report.pages()[1];
        EXPECT_EQ(text(second, "lblItemNumberHeader"), "Item 2");
        EXPECT_EQ(QStringList({ text(second, "txtFanTag"), text(second, "txtFanQty"),
                      text(second, "lblMotorPartNumber"), text(second, "lblMotorHP"),
                      text(second, "lblTarnoUseFan") }),
            c.fan2);
        for (const char* stale : { "lblDriveName1", "lblDriveEach1", "lblTarnoUsePlatform", "lblMotorEach",
                 "lblMotorVoltage", "lblMotorType" }) {
            SCOPED_TRACE(stale);
            EXPECT_EQ(text(second, stale), "");
        }
        for (const char* first : { "MS-1", "BLT-1", "PLT-1", "Sheaves", "TM-150-3", "EF-1" })
            EXPECT_FALSE(second.texts().contains(QString::fromLatin1(first))) << first;
        // The run went on: the third fan has its own page head.
        const platform::Page& third = report.pages()[2];
        EXPECT_EQ(text(third, "txtFanTag"), "EF-3");
        EXPECT_EQ(text(third, "txtFanEach"), "1,200.00");
        EXPECT_EQ(text(third, "lblMotorPartNumber"), "");
    }
}

TEST_P(FanPageHeadTest, PriceCaptionsOfTheStyle)
{
    project();
    fan(1, QStringLiteral("TB-200"), 1, 1000);
    fan(2, QStringLiteral("TB-300"), 1, 1000);
    const auto report = runHead();
    ASSERT_EQ(report->pageCount(), 2);
    const QString price = net() ? QStringLiteral("Net Price") : QStringLiteral("List Price");
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p);
        const platform::Page& page = report->pages()[p];
        EXPECT_EQ(text(page, "lblFanPriceTitle"), price);
        EXPECT_EQ(text(page, "lblMotorPriceTitle"), price);
        EXPECT_EQ(text(page, "txtItemListPrice"), price + QStringLiteral(" - Item %1").arg(p + 1));
    }
}

// Every fan's series is its own: the quotation takes the catalogue's series of the model, else the
// one stored on the fan's line (a product sold without a selection); the order the stored one.
// Never the previous fan's, so an option is referenced under its own fan's series.
TEST_P(FanPageHeadTest, EachFanLooksUpItsOptionsUnderItsOwnSeries)
{
    insert(QStringLiteral("Blowers"), { { "Model", "TQ-100" }, { "Series", "TQ" } });
    insert(QStringLiteral("Option Index"),
        { { "Part Number", "OPT-INLET" }, { "Model", "TQ-999" }, { "Series", "TQ" },
            { "Reference", "INL-TQ" } });
    insert(QStringLiteral("Option Index"),
        { { "Part Number", "OPT-INLET" }, { "Model", "NS-999" }, { "Series", "NS" },
            { "Reference", "INL-NS" } });
    const struct {
        const char* name;
        const char* firstLineSeries;
        const char* firstReference[2]; // order, quotation
    } cases[] = {
        { "line_agrees_with_catalogue", "TQ", { "INL-TQ", "INL-TQ" } },
        { "line_differs_from_catalogue", "NS", { "INL-NS", "INL-TQ" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        project();
        fan(1, QStringLiteral("TQ-100"), 1, 1000, { { "Series", c.firstLineSeries } });
        fan(2, QStringLiteral("NS-CUSTOM"), 1, 800, { { "Series", "NS" } });
        fan(3, QStringLiteral("XX-CUSTOM"), 1, 600, { { "Series", "" } });
        for (int group = 1; group <= 3; ++group)
            line(group, QStringLiteral("OPTION"), QStringLiteral("OPT-INLET"), QStringLiteral("Inlet Guard"),
                1, 40);
        const auto report = runHead();
        ASSERT_EQ(report->pageCount(), 3);
        EXPECT_EQ(
            texts(report->pages()[0], "txtPartNumber"), QStringList({ c.firstReference[net() ? 1 : 0] }));
        EXPECT_EQ(texts(report->pages()[1], "txtPartNumber"), QStringList({ "INL-NS" }));
        // Neither the catalogue nor the line names a series: the option keeps its code.
        EXPECT_EQ(texts(report->pages()[2], "txtPartNumber"), QStringList({ "OPT-INLET" }));
        EXPECT_EQ(state(*report).mSeries, "");
    }
}
