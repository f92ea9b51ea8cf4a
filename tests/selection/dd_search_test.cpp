// The direct-drive tap search on a one-model DDModels.dbf worked out by hand, and the window's
// Search around it (checks, messages, the grid it leaves).
//
// The fixture's taps all follow SP = A - 5e-7 Q^2 (Q CFM, SP in. wg). For the duty 1,000 CFM at
// 0.5 in. wg the system curve is SP = 5e-7 Q^2, so a tap meets it where Q^2 = A / 1e-6:
//   high   A 1.0    range 1,000..1,200 -> points 900..1,320 step 1, duty 1,000 CFM, SP 0.500
//   medium A 0.8649 range   800..1,000 -> points 720..1,100 step 1, duty   930 CFM, SP 0.432
//   low    A 0.7225 range   700..  900 -> points 630..  990 step 1, duty   850 CFM, SP 0.361

#include "support/demo_template.h"
#include "support/test_support.h"
#include "support/units_switch.h"

#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "platform/dbf_file.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/widget_helpers.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/dd_search.h"
#include "selection/frm_dd_blowers.h"
#include "selection/frm_edd_graph.h"
#include "shell/globals.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using platform::DbfTable;

namespace {

struct Tap {
    QVariant minCfm, maxCfm, a, b, c, rpm;
};

// The fixture's one model; tests change what they need.
struct Fixture {
    QString series = QStringLiteral("EDD");
    double order = 7;
    QString model = QStringLiteral("EDD10T1");
    QString model3 = QStringLiteral("EDD10T3*");
    bool subModels = true;
    bool strict = false;
    QVariant minCfm, maxCfm, minSp, maxSp;
    bool phase1 = true, phase208 = true, phase575 = true;
    std::array<Tap, 3> taps { Tap { 1000.0, 1200.0, 1.0, 0.0, -5e-7, 1075.0 },
        Tap { 800.0, 1000.0, 0.8649, 0.0, -5e-7, 950.0 },
        Tap { 700.0, 900.0, 0.7225, 0.0, -5e-7, QVariant() } };
};

DbfTable ddModels(const Fixture& f)
{
    DbfTable table;
    table.fields = { { "MODEL", 'C', 20, 0 }, { "SERIES", 'C', 10, 0 }, { "ORDER", 'N', 5, 0 },
        { "MODEL3", 'C', 20, 0 }, { "SUBMODELS", 'L', 1, 0 }, { "STRICT", 'L', 1, 0 },
        { "MIN_CFM", 'N', 8, 0 }, { "MAX_CFM", 'N', 8, 0 }, { "MIN_SP", 'N', 7, 3 }, { "MAX_SP", 'N', 7, 3 },
        { "MOTOR_HP", 'N', 7, 3 }, { "PHASE1", 'L', 1, 0 }, { "PHASE3_208", 'L', 1, 0 },
        { "PHASE3_575", 'L', 1, 0 } };
    QVariantList row { f.model, f.series, f.order, f.model3, f.subModels, f.strict, f.minCfm, f.maxCfm,
        f.minSp, f.maxSp, 0.5, f.phase1, f.phase208, f.phase575 };
    const char* prefixes[] { "HI", "MED", "LOW" };
    for (int t = 0; t < 3; ++t) {
        for (const char* suffix : { "_MINCFM", "_MAXCFM", "_RPM" })
            table.fields.append({ QLatin1String(prefixes[t]) + QLatin1String(suffix), 'N', 7, 0 });
        for (const char* suffix : { "_A", "_B", "_C" })
            table.fields.append({ QLatin1String(prefixes[t]) + QLatin1String(suffix), 'N', 20, 12 });
        const Tap& tap = f.taps[size_t(t)];
        row << tap.minCfm << tap.maxCfm << tap.rpm << tap.a << tap.b << tap.c;
    }
    table.rows.append(row);
    return table;
}

class DdSearch : public ::testing::Test {
protected:
    void write(const Fixture& f)
    {
        platform::writeDbf(mFolder.file(QStringLiteral("DDModels.dbf")), ddModels(f));
        gDbfDb = platform::CatalogueDb::openFolder(mFolder.path());
    }
    static dd::SearchRequest request(double cfm = 1000, double sp = 0.5, int phase = 0)
    {
        dd::SearchRequest r;
        r.cfm = cfm;
        r.sp = sp;
        r.phaseIndex = phase;
        r.seriesCodes = QStringList { QStringLiteral("EDD") };
        return r;
    }
    static dd::SearchResult search(const dd::SearchRequest& r)
    {
        return dd::RunSearch(r, dd::ReadSearchCandidates(r));
    }
    static QStringList names(const dd::SearchResult& result)
    {
        QStringList list;
        for (const dd::SearchRow& row : result.rows)
            list << row.cells[1];
        return list;
    }

    testing_support::TempFolder mFolder;
};

TEST_F(DdSearch, TapsWorkedOutByHand)
{
    write(Fixture());
    const dd::SearchResult result = search(request(1000, 0.5, 1));
    ASSERT_EQ(result.rows.size(), 1);
    const dd::SearchRow& row = result.rows[0];
    const QStringList expected { "1", "EDD10T1", frmDDBlowers::MotorHpText(0.5), "1000", "1075", "0.500",
        "930", "950", "0.432", "850", "n/a", "0.361", "7", "2" };
    for (int c = 0; c < 14; ++c)
        EXPECT_EQ(row.cells[size_t(c)], expected[c]) << "column " << c;
    EXPECT_EQ(row.colours[1], dd::FlowColour::Within5Percent); // 0 %
    EXPECT_EQ(row.colours[2], dd::FlowColour::Within10Percent); // 7 %
    EXPECT_EQ(row.colours[3], dd::FlowColour::Beyond10Percent); // 15 %

    // Ranges 90 % of the minimum to 110 % of the maximum in 1 CFM steps from point 2.
    const struct {
        int tap, first, last, duty;
    } taps[] { { 1, 900, 1320, 1000 }, { 2, 720, 1100, 930 }, { 3, 630, 990, 850 } };
    for (const auto& t : taps) {
        SCOPED_TRACE(t.tap);
        EXPECT_EQ(gDdPointCount(7, t.tap), t.last - t.first + 2);
        EXPECT_EQ(gDdCfm(7, t.tap, 2), t.first);
        EXPECT_EQ(gDdCfm(7, t.tap, gDdPointCount(7, t.tap)), t.last);
        EXPECT_EQ(gDdDutyPoint(7, t.tap), t.duty - t.first + 2);
        EXPECT_EQ(gDdCfm(7, t.tap, gDdDutyPoint(7, t.tap)), t.duty);
        EXPECT_EQ(gDdCfm(7, t.tap, 1), 0); // the search leaves point 1 alone
    }
    EXPECT_EQ(gDdSpeedCount(7), 3);
    EXPECT_EQ(result.tapLayout, 3);
}

TEST_F(DdSearch, WideRangeIsSteppedToStayWithinTheTable)
{
    Fixture f;
    f.taps[0].minCfm = 1000.0; // points 900..2,200: 1.1 x 1,300 = 1,430 -> step 2
    f.taps[0].maxCfm = 2000.0;
    write(f);
    search(request());
    EXPECT_EQ(gDdCfm(7, 1, 3), 902);
    EXPECT_EQ(gDdPointCount(7, 1), 2 + 650);
    EXPECT_EQ(gDdCfm(7, 1, gDdPointCount(7, 1)), 2200);
    EXPECT_EQ(gDdCfm(7, 1, gDdDutyPoint(7, 1)), 1000);
}

TEST_F(DdSearch, OneRowPerMotorOfThePhaseAndTheAccessoryCode)
{
    write(Fixture());
    const struct {
        int phase;
        int flag;
        QStringList names;
    } cases[] {
        { 0, 0, { "EDD10T1", "EDD10T3M", "EDD10T3P" } }, { 1, 0, { "EDD10T1" } }, { 2, 0, { "EDD10T3M" } },
        { 3, 0, { "EDD10T3P" } }, { 0, 1, { "EDD10BGS1", "EDD10BGS3M", "EDD10BGS3P" } },
        { 1, 2, { "EDD10RJS1" } }, { 1, 3, { "EDD10RJB1" } }, { 1, 4, { "EDD10BGX1" } },
        { 3, 5, { "EDD10RJX3P" } }, { 1, 6, { "EDD10T1" } }, // no such code
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "phase " << c.phase << " flag " << c.flag);
        dd::SearchRequest r = request(1000, 0.5, c.phase);
        r.accessoryFlag = [&](const QString& series) { return series == QLatin1String("EDD") ? c.flag : 0; };
        const dd::SearchResult result = search(r);
        EXPECT_EQ(names(result), c.names);
        // All rows of the model share its curve row; column 0 and 13 count the rows.
        for (int i = 0; i < result.rows.size(); ++i) {
            EXPECT_EQ(result.rows[i].cells[12], QStringLiteral("7"));
            EXPECT_EQ(result.rows[i].cells[0], QString::number(i + 1));
            EXPECT_EQ(result.rows[i].cells[13], QString::number(i + 2));
        }
    }

    // A model without the SubModels flag keeps its "T"; a phase the model lacks lists nothing.
    Fixture plain;
    plain.subModels = false;
    plain.phase575 = false;
    write(plain);
    dd::SearchRequest r = request(1000, 0.5, 0);
    r.accessoryFlag = [](const QString&) { return 1; };
    EXPECT_EQ(names(search(r)), (QStringList { "EDD10T1", "EDD10T3M" }));
    EXPECT_TRUE(search(request(1000, 0.5, 3)).rows.isEmpty());
}

TEST_F(DdSearch, BracketingAndHighSpeedTestsDropRows)
{
    Fixture shortHigh; // the high tap meets the system curve at 990 CFM, below the duty
    shortHigh.taps[0].a = 0.9801;
    const struct {
        const char* name;
        Fixture fixture;
        double cfm, sp;
        bool kept;
        std::array<bool, 4> present;
    } cases[] {
        { "all taps bracket", Fixture(), 1000, 0.5, true, { false, true, true, true } },
        // Same system curve: duties 850..1,000 CFM stay; 1.1 x 750 = 825 < 850 drops it.
        { "taps all above", Fixture(), 750, 0.28125, false, { false, true, true, true } },
        { "taps just bracket", Fixture(), 775, 0.3003125, true, { false, true, true, true } },
        // 1,200 - 120 = 1,080 above the largest duty airflow, 1,000.
        { "taps all below", Fixture(), 1200, 0.72, false, { false, true, true, true } },
        { "high tap short", shortHigh, 1000, 0.5, false, { false, true, true, true } },
        // No tap meets the steep system curve: nothing counts towards the layout.
        { "no duty point", Fixture(), 1000, 5.0, false, { false, false, false, false } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.fixture);
        const dd::SearchResult result = search(request(c.cfm, c.sp, 1));
        EXPECT_EQ(result.rows.size(), c.kept ? 1 : 0);
        EXPECT_EQ(result.tapPresent, c.present);
    }
    EXPECT_EQ(gDdSpeedCount(7), 0); // the last case reached no duty point
}

TEST_F(DdSearch, TwoSpeedModelsGiveTheTwoTapLayout)
{
    Fixture f;
    f.taps[2] = Tap { QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant() };
    write(f);
    const dd::SearchResult result = search(request(1000, 0.5, 1));
    ASSERT_EQ(result.rows.size(), 1);
    EXPECT_EQ(result.tapLayout, 2);
    EXPECT_EQ(gDdSpeedCount(7), 2);
    EXPECT_EQ(gDdPointCount(7, 3), 1);
    EXPECT_EQ(result.rows[0].cells[9], QStringLiteral("n/a"));
    EXPECT_EQ(result.rows[0].cells[10], QString());
    EXPECT_EQ(result.rows[0].colours[3], dd::FlowColour::Beyond10Percent);

    // High and low without medium: the layout is not one of the three.
    Fixture gap;
    gap.taps[1] = f.taps[2];
    write(gap);
    EXPECT_EQ(search(request(1000, 0.5, 1)).tapLayout, 0);
}

TEST_F(DdSearch, StrictModelLimitsWidenedByTenPercent)
{
    const struct {
        bool strict;
        QVariant minCfm, maxCfm, minSp, maxSp;
        bool listed;
    } cases[] {
        { true, {}, {}, {}, {}, true }, { true, {}, 900.0, {}, {}, false }, // 1,000 > 990
        { true, {}, 910.0, {}, {}, true }, // 1,000 <= 1,001
        { true, 1110.0, {}, {}, {}, false }, // 1,000 < 1,009
        { true, 1090.0, {}, {}, {}, true }, { true, {}, {}, {}, 0.45, false }, // 0.5 > 0.495
        { true, {}, {}, {}, 0.46, true }, { true, {}, {}, 0.56, {}, false }, // 0.5 < 0.509
        { true, {}, {}, 0.54, {}, true },
        { false, 1110.0, 900.0, 0.56, 0.45, true }, // limits that do not apply
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.strict << " " << c.minCfm.toDouble() << " " << c.maxCfm.toDouble() << " "
            << c.minSp.toDouble() << " " << c.maxSp.toDouble());
        Fixture f;
        f.strict = c.strict;
        f.minCfm = c.minCfm;
        f.maxCfm = c.maxCfm;
        f.minSp = c.minSp;
        f.maxSp = c.maxSp;
        write(f);
        EXPECT_EQ(search(request(1000, 0.5, 1)).rows.size(), c.listed ? 1 : 0);
    }
}

TEST_F(DdSearch, SiUnitsConvertTheDutyAndTheCells)
{
    write(Fixture());
    dd::SearchRequest r = request(472 / 0.4719474439326437, 124.54 / 249.0800018310547, 1);
    r.metricUnits = true;
    const dd::SearchResult result = search(r);
    ASSERT_EQ(result.rows.size(), 1);
    const auto& cells = result.rows[0].cells;
    EXPECT_EQ(cells[3], QStringLiteral("472")); // 1,000 CFM
    EXPECT_EQ(cells[5], QStringLiteral("125")); // 0.5 in. wg
    EXPECT_EQ(cells[6], QStringLiteral("439")); // 930 CFM
    EXPECT_EQ(cells[8], QStringLiteral("108")); // 0.432 in. wg
    EXPECT_EQ(result.rows[0].colours[1], dd::FlowColour::Within5Percent);
    EXPECT_DOUBLE_EQ(gDdCfmMetric(7, 1, gDdDutyPoint(7, 1)), 1000 * double(0.4719474439326437f));
    EXPECT_DOUBLE_EQ(
        gDdSpMetric(7, 1, gDdDutyPoint(7, 1)), gDdSp(7, 1, gDdDutyPoint(7, 1)) * double(249.08f));
    EXPECT_DOUBLE_EQ(gDdMaxCfmMetric(7, 1), 1200 * double(0.4719474439326437f));

    // The high-speed test reads the rounded litres shown: 472 l/s typed keeps a high tap of 472,
    // 473 l/s drops it.
    r.cfm = 473 / 0.4719474439326437;
    r.sp = r.cfm * r.cfm * 5e-7;
    EXPECT_TRUE(search(r).rows.isEmpty());
}

TEST_F(DdSearch, BadCatalogueRowsAndFamiliesAreErrors)
{
    Fixture outside;
    outside.order = 1001;
    write(outside);
    EXPECT_THROW(search(request()), dd::SubscriptError);

    Fixture noCoefficient;
    noCoefficient.taps[1].b = QVariant();
    write(noCoefficient);
    try {
        search(request());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "The model EDD10T1 of DDModels.dbf has no value in its column Med_B.");
    }

    // A tap without an airflow range needs no curve.
    Fixture unusedTap;
    unusedTap.taps[2] = Tap { 700.0, QVariant(), QVariant(), QVariant(), QVariant(), QVariant() };
    write(unusedTap);
    EXPECT_EQ(search(request()).rows.size(), 3);

    dd::SearchRequest none = request();
    none.seriesCodes.clear();
    EXPECT_THROW(dd::ReadSearchCandidates(none), std::invalid_argument);
    // The family codes are bound values: quote marks select nothing.
    dd::SearchRequest quoted = request();
    quoted.seriesCodes = QStringList { QStringLiteral("X' OR '1'='1") };
    EXPECT_TRUE(dd::ReadSearchCandidates(quoted).isEmpty());
}

TEST(DdSearchSeries, OnlyFixedPerformanceFamiliesAreSearched)
{
    EXPECT_EQ(
        dd::DirectDriveSeriesCodes({ "EDD", "VN8-V", "EDD", "BLQ-10" }), (QStringList { "EDD", "BLQ" }));
    EXPECT_TRUE(dd::DirectDriveSeriesCodes({ "Q-EC" }).isEmpty());
}

// The window's Search on the fixture in place of the demo's DDModels.dbf.
class DdSearchWindow : public DdSearch {
protected:
    void SetUp() override
    {
        DdSearch::SetUp();
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        platform::writeDbf(gDbfDb->tablePath(QStringLiteral("DDModels")), ddModels(Fixture()));
        gDbfDb->reloadTable(QStringLiteral("DDModels"));
        Blowersl::instance()->List2->clear();
        Blowersl::instance()->List2->addItem(QStringLiteral("EDD"));
        w = frmDDBlowers::instance();
        w->cboOrder->setCurrentIndex(2);
        w->cboPhase->setCurrentIndex(1);
    }
    void TearDown() override
    {
        if (frmEDDGraph::isLoaded())
            frmEDDGraph::instance()->unload();
        if (frmDDBlowers::isLoaded())
            frmDDBlowers::instance()->close();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DdSearch::TearDown();
    }
    void run(const char* cfm, const char* sp)
    {
        w->txtCFM->setText(QLatin1String(cfm));
        w->txtSP->setText(QLatin1String(sp));
        w->cmdSearch_Click();
    }

    testing_support::TempFolder mTemp;
    QString mHome;
    frmDDBlowers* w = nullptr;
};

TEST_F(DdSearchWindow, SearchFillsTheGridWithColouredAirflows)
{
    run("1000", "0.5");
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    ASSERT_EQ(w->grdModels->rowCount(), 1);
    EXPECT_FALSE(w->Framegrd->isHidden());
    EXPECT_EQ(w->gridText(1, 1), QStringLiteral("EDD10T1"));
    EXPECT_EQ(w->grdModels->item(0, 3)->background().color(), QColor(0, 192, 0));
    EXPECT_EQ(w->grdModels->item(0, 6)->background().color(), QColor(240, 223, 15));
    EXPECT_EQ(w->grdModels->item(0, 9)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(gDdTapLayout, 3);
    EXPECT_FLOAT_EQ(w->dutyCfm(), 1000);
    EXPECT_FLOAT_EQ(w->dutySp(), 0.5f);

    // In SI the boxes hold l/s and Pa; the duty is kept in CFM and in. wg.
    gMetricUnits = true;
    run("472", "124.54");
    ASSERT_EQ(w->grdModels->rowCount(), 1);
    EXPECT_EQ(w->gridText(1, 3), QStringLiteral("472"));
    EXPECT_NEAR(w->dutyCfm(), 1000.1, 0.05);
    EXPECT_NEAR(w->dutySp(), 0.5, 1e-6);
    EXPECT_FLOAT_EQ(gSelCfm, 472);
}

TEST_F(DdSearchWindow, MessagesAndTheGridTheyLeave)
{
    run("1000", "0.5");
    ASSERT_EQ(w->grdModels->rowCount(), 1);
    const struct {
        const char* cfm;
        const char* sp;
        const char* message;
        int rows; // the checks leave the rows of the last search
    } cases[] {
        { "", "", "No Volume value was entered.", 1 },
        { "0", "0.5", "No Volume value was entered.", 1 },
        { "1000", "abc", "No SP value was entered.", 1 },
        { "5000", "0.5", "There are no good matches. Pick a different series or adjust the parameters", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        testing_support::messages().clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        run(c.cfm, c.sp);
        ASSERT_EQ(testing_support::messages().shown().size(), 1);
        EXPECT_EQ(testing_support::messages().shown()[0].text, QLatin1String(c.message));
        EXPECT_EQ(w->grdModels->rowCount(), c.rows);
    }

    // A catalogue row the table cannot hold: the error, and the results stay hidden.
    Fixture outside;
    outside.order = 1001;
    platform::writeDbf(gDbfDb->tablePath(QStringLiteral("DDModels")), ddModels(outside));
    gDbfDb->reloadTable(QStringLiteral("DDModels"));
    testing_support::messages().clear();
    testing_support::messages().setNextAnswer(platform::ResultOk);
    run("1000", "0.5");
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_EQ(testing_support::messages().shown()[0].text,
        QStringLiteral("The model EDD10T1 of DDModels.dbf has the [Order] 1001; the direct-drive curves hold "
                       "rows 0 to 1000."));
    EXPECT_TRUE(w->Framegrd->isHidden());

    // No single-speed family among the ticked series.
    Blowersl::instance()->List2->clear();
    Blowersl::instance()->List2->addItem(QStringLiteral("Q-EC"));
    testing_support::messages().clear();
    testing_support::messages().setNextAnswer(platform::ResultOk);
    run("1000", "0.5");
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_TRUE(testing_support::messages().shown()[0].text.contains(QStringLiteral("direct-drive")));
}

} // namespace

namespace {

// The demo catalogue answers a usual duty with several models and every airflow colour.
TEST(DdSearchDemo, UsualDutyListsSeveralColouredRows)
{
    testing_support::TempFolder temp;
    ASSERT_FALSE(testing_support::OpenDemoCopy(temp).isEmpty());
    // The wall fans list the accessory ticked under their node in place of the "T" of their
    // catalogue names; with the plain member ticked the catalogue name stays.
    for (const auto& [flag, token] : { std::pair { 2, "RJS" }, std::pair { 0, "T" } }) {
        SCOPED_TRACE(token);
        dd::SearchRequest r;
        r.cfm = 2000;
        r.sp = 0.25;
        r.seriesCodes = QStringList { QStringLiteral("EDD"), QStringLiteral("VDD") };
        r.accessoryFlag
            = [flag = flag](const QString& series) { return series == QLatin1String("VDD") ? flag : 0; };
        const dd::SearchResult result = dd::RunSearch(r, dd::ReadSearchCandidates(r));
        EXPECT_GE(result.rows.size(), 4);
        QSet<dd::FlowColour> colours;
        int wallRows = 0;
        for (const dd::SearchRow& row : result.rows) {
            for (int tap = 1; tap <= 3; ++tap)
                if (row.cells[size_t(3 * tap)] != QLatin1String("n/a"))
                    colours << row.colours[size_t(tap)];
            if (row.cells[1].startsWith(QLatin1String("VDD"))) {
                ++wallRows;
                EXPECT_EQ(row.cells[1].mid(5, int(qstrlen(token))), QLatin1String(token));
            }
        }
        EXPECT_EQ(colours.size(), 3);
        EXPECT_GE(wallRows, 2);
        // A listed name, accessory code and phase letter included, rates as the row it came from.
        for (const dd::SearchRow& row : result.rows) {
            SCOPED_TRACE(row.cells[1].toStdString());
            DirectDrivePoint point;
            point.Model = row.cells[1];
            ASSERT_TRUE(RateDirectDriveFan(point));
            EXPECT_EQ(vb::CStr(point.HiRPM), row.cells[4]);
            const QList<QSqlRecord> source
                = gDbfDb->rows(QStringLiteral("select [Motor_HP] from [DDModels] where [Order]=?"),
                    { row.cells[12].toInt() });
            ASSERT_EQ(source.size(), 1);
            EXPECT_FLOAT_EQ(point.MotorHP, vb::Sng(source.first().value(0).toDouble()));
        }
        EXPECT_EQ(result.tapLayout, 3);
    }
}

} // namespace

namespace {

// Units switched on the main window after a search: coming back to either window, the duty, the
// grid and the chosen row's chart show in the new units, written from the duty points the search
// rated (no search runs; the results, their row and order stay), and the curve window open on the
// row is drawn again in them. 1,000 CFM at 0.5 in. wg: the high tap's 1,000 CFM at 0.500 in. wg
// reads 472 l/s at 125 Pa, the medium tap's 930 CFM at 0.432 in. wg 439 l/s at 108 Pa. Back in
// inch-pound units the window is as it was.
// The action column holds its captions clear of the buttons' edges ("Quick Submittal" and
// "Configure Fan &" filled their 1455 twips), beside the results and inside the window.
TEST_F(DdSearchWindow, TheActionColumnHoldsItsCaptionsClearOfTheEdges)
{
    run("1000", "0.5");
    w->show();
    EXPECT_EQ(testing_support::CrampedButtons(w, 12), QStringList());
    for (QPushButton* action : w->Command7) {
        if (!action || action->isHidden())
            continue;
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_GE(action->width() - platform::ShownCaptionWidth(action), 2 * 8);
        EXPECT_GT(action->x(), w->Framegrd->geometry().right());
        EXPECT_LE(action->geometry().right(), w->width());
    }
}

TEST_F(DdSearchWindow, SwitchingUnitsShowsTheSearchInTheNewUnits)
{
    run("1000", "0.5");
    ASSERT_EQ(w->grdModels->rowCount(), 1);
    QStringList cells;
    for (int column = 0; column < w->grdModels->columnCount(); ++column)
        cells << w->gridText(1, column);
    const QList<QPointF> smallCurve = w->GraphSmall->points(1);
    ASSERT_FALSE(smallCurve.isEmpty());
    w->show();
    w->GraphSmall_Click();
    ASSERT_TRUE(frmEDDGraph::isLoaded());
    frmEDDGraph* g = frmEDDGraph::instance();
    QApplication::processEvents();
    const QList<QPointF> largeCurve = g->GraphLarge->points(1);
    ASSERT_FALSE(largeCurve.isEmpty());
    QWidget mainWindow; // where the units are switched
    mainWindow.show();

    const double litres = 100 * double(0.4719474439326437f); // per hundred CFM, as the chart keeps them
    const double pascals = double(249.08f);
    const struct {
        const char* name;
        bool metric;
        bool returnToCurve; // else to the selection window
        const char *cfmCaption, *spCaption, *cfm, *sp, *high, *highSp, *medium, *mediumSp;
        const char *highHeading, *highSpHeading, *smallTitle, *largeTitle, *titleLine;
        double x, y; // the curves' points against the inch-pound ones
    } steps[] {
        { "to SI, back to the curve", true, true, "l/s", "Pa", "471.9", "124.5", "472", "125", "439", "108",
            "High l/s", "High SP (Pa)", "l/s", "Volume (l/s)", "\nl/s=471.95  Pa=124.54", litres, pascals },
        { "to inch-pound, back to the selection", false, false, "CFM", "in. wg", "1000", "0.5", "1000",
            "0.500", "930", "0.432", "High CFM", "High SP (in wg)", "CFM / 100", "CFM / 100",
            "\nCFM=1000  SP=0.5", 1, 1 },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        QWidget* back = s.returnToCurve ? static_cast<QWidget*>(g) : static_cast<QWidget*>(w);
        ASSERT_TRUE(testing_support::SwitchUnitsAndReturn(mainWindow, s.metric, back));

        EXPECT_EQ(w->lblCFMTitle->text(), QLatin1String(s.cfmCaption));
        EXPECT_EQ(w->lblSPTitle->text(), QLatin1String(s.spCaption));
        EXPECT_EQ(w->txtCFM->text(), QLatin1String(s.cfm));
        EXPECT_EQ(w->txtSP->text(), QLatin1String(s.sp));
        // The results stay, on their row; the duty of the search is the same.
        EXPECT_FALSE(w->Framegrd->isHidden());
        EXPECT_FALSE(w->framespecs->isHidden());
        ASSERT_EQ(w->grdModels->rowCount(), 1);
        EXPECT_EQ(w->gridRow(), 1);
        EXPECT_FLOAT_EQ(w->dutyCfm(), 1000);
        EXPECT_FLOAT_EQ(w->dutySp(), 0.5f);
        EXPECT_EQ(w->gridText(1, 1), cells[1]);
        EXPECT_EQ(w->gridText(1, 3), QLatin1String(s.high));
        EXPECT_EQ(w->gridText(1, 5), QLatin1String(s.highSp));
        EXPECT_EQ(w->gridText(1, 6), QLatin1String(s.medium));
        EXPECT_EQ(w->gridText(1, 8), QLatin1String(s.mediumSp));
        EXPECT_EQ(w->gridText(1, 4), cells[4]); // speeds have no units
        if (!s.metric) {
            for (int column = 0; column < cells.size(); ++column)
                EXPECT_EQ(w->gridText(1, column), cells[column]) << "column " << column;
        }
        EXPECT_EQ(w->gridText(0, 3), QLatin1String(s.highHeading));
        EXPECT_EQ(w->gridText(0, 5), QLatin1String(s.highSpHeading));
        // The same curves in the new units, on the small chart and in the curve window.
        EXPECT_EQ(w->GraphSmall->xAxisTitle(), QLatin1String(s.smallTitle));
        EXPECT_EQ(g->GraphLarge->xAxisTitle(), QLatin1String(s.largeTitle));
        EXPECT_TRUE(g->GraphLarge->title().endsWith(QLatin1String(s.titleLine)))
            << g->GraphLarge->title().toStdString();
        for (const auto& [chart, before] :
            { std::pair { w->GraphSmall, smallCurve }, std::pair { g->GraphLarge, largeCurve } }) {
            const QList<QPointF> curve = chart->points(1);
            ASSERT_EQ(curve.size(), before.size());
            for (int i = 0; i < curve.size(); ++i) {
                EXPECT_NEAR(curve[i].x(), before[i].x() * s.x, 1e-9 * (1 + curve[i].x()));
                EXPECT_NEAR(curve[i].y(), before[i].y() * s.y, 1e-9 * (1 + curve[i].y()));
            }
        }
        for (QWidget* window : { static_cast<QWidget*>(w), static_cast<QWidget*>(g) }) {
            const QString picture = testing_support::pictureFile(
                QStringLiteral("dd-units-switched-%1-%2.png")
                    .arg(window == w ? QLatin1String("selection") : QLatin1String("curve"),
                        s.metric ? QLatin1String("si") : QLatin1String("ip")));
            if (!picture.isEmpty())
                window->grab().save(picture);
        }
    }
    EXPECT_TRUE(testing_support::messages().shown().isEmpty())
        << testing_support::messages().shownTexts().join('|').toStdString();
}

} // namespace
