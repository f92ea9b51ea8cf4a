// The blower selection's results grid: the cell texts in both unit systems, the fill from a
// ranked list over the demo catalogue, the heading-click sorts, the row that the details follow,
// the right-click copies, the part-number view and the component grids' column layout.

#include "support/demo_template.h"
#include "support/test_support.h"
#include "support/units_switch.h"

#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_grid_cells.h"
#include "selection/fan_curve_math.h"
#include "selection/frm_graph.h"
#include "selection/frm_model_notes.h"
#include "selection/frm_xqj_wizard.h"
#include "selection/product_tree.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using platform::PixelsToTwipsX;
using platform::TwipsToPixelsX;
using testing_support::messages;

namespace {

// ---------------------------------------------------------------------------------------------
// Cell texts

TEST(GridCells, PowerInBothUnits)
{
    struct Case {
        float bhp;
        bool metric;
        const char* text;
    };
    const Case cases[] {
        { 0.10f, false, "0.11  " }, // the smallest are rounded up by a hundredth
        { 0.123f, false, "0.13  " },
        { 0.167f, false, "0.17  " }, // Int(16.7) / 100 + 0.01
        { 0.168f, false, "0.17  " },
        { 2.0f, false, "2.00  " },
        { 12.5f, false, "12.50 " },
        { 0.10f, true, "82.0  " }, // 0.11 BHP in watts
        { 2.0f, true, "1491.4" },
        { 0.5f, true, "372.9 " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bhp);
        SCOPED_TRACE(c.metric);
        EXPECT_EQ(GridPowerText(c.bhp, c.metric), QLatin1String(c.text));
    }
    float rounded = 0;
    GridPowerText(0.123f, false, &rounded);
    EXPECT_FLOAT_EQ(rounded, 0.13f);
    GridPowerText(2.456f, true, &rounded);
    EXPECT_FLOAT_EQ(rounded, 2.456f); // watts: the BHP itself is not rounded to hundredths
}

TEST(GridCells, SpeedEfficiencyAndSound)
{
    EXPECT_EQ(GridSpeedText(99.5f), QStringLiteral("100   "));
    EXPECT_EQ(GridSpeedText(1234.4f), QStringLiteral("1234  "));
    EXPECT_EQ(GridEfficiencyText(0.65f * 100), QStringLiteral("65    "));
    EXPECT_EQ(GridEfficiencyText(12.5f), QStringLiteral("12.5  "));
    EXPECT_EQ(GridEfficiencyText(0.5f), QStringLiteral("0.5   "));
    struct Sones {
        float value;
        const char* text;
    };
    const Sones sones[] { { 7.46f, " 7.5" }, { 0.84f, " .8" }, { 19.9f, " 19.9" }, { 25.3f, " 25  " },
        { 0.0f, " ----" } };
    for (const Sones& c : sones) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GridSonesText(c.value), QLatin1String(c.text));
    }
    EXPECT_EQ(GridLwaText(85), QStringLiteral(" 85  "));
    EXPECT_EQ(GridLwaText(102), QStringLiteral(" 102  "));
    EXPECT_EQ(GridLwaText(0), QStringLiteral(" ----"));
}

TEST(GridCells, ModelTextAndPartNumbers)
{
    EXPECT_EQ(GridModelText(QStringLiteral("GK-12"), false, 0), QStringLiteral("GK-12             "));
    EXPECT_EQ(GridModelText(QStringLiteral("GK-12"), true, 1.1875), QStringLiteral("GK-12 x 1-3/16    "));
    EXPECT_EQ(GridModelText(QStringLiteral("GK-12"), true, 0), QStringLiteral("GK-12 x           "));
    // A shaft size is never cut, past the 18 characters too; a longer name is cut to 18.
    EXPECT_EQ(
        GridModelText(QStringLiteral("XQJDC-365-HD"), true, 2.4375), QStringLiteral("XQJDC-365-HD x 2-7/16"));
    EXPECT_EQ(
        GridModelText(QStringLiteral("XQJ-24-II"), true, 1.9375), QStringLiteral("XQJ-24-II x 1-15/16"));
    EXPECT_EQ(GridModelText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), false, 0),
        QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    // With a shaft, a long name gives way so that the text fits the selection list's name field.
    EXPECT_EQ(GridModelText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), true, 2.9375),
        QStringLiteral("ABCDEFGHIJKLMNO x 2-15/16"));

    EXPECT_EQ(PartNumberShortName(QStringLiteral("V2N105-UD033EC")), QStringLiteral("V2NUD"));
    EXPECT_EQ(PartNumberShortName(QStringLiteral("VJN090-DD008V")), QStringLiteral("VJNDD"));
    EXPECT_EQ(PartNumberShortName(QStringLiteral("VJN090-UD008")), QString());
    EXPECT_EQ(PartNumberShortName(QStringLiteral("GK-12")), QString());
}

TEST(GridCells, FirstClickSortsAndReversal)
{
    struct Case {
        int clicked;
        int lastColumn;
        int16_t lastSetting;
        int16_t setting;
    };
    const Case cases[] {
        { 0, 0, 0, kSortNumericDescending }, // rank right after loading: descending first
        { 0, 0, kSortNumericDescending, kSortNumericAscending },
        { 5, 0, 0, kSortNumericAscending },
        { 8, 5, 3, kSortNumericAscending },
        { 9, 5, 3, kSortNumericAscending },
        { 0, 5, 3, kSortNumericAscending },
        { 6, 0, 0, kSortNumericDescending },
        { 7, 0, 0, kSortNumericDescending },
        { 1, 0, 0, kSortStringAscending },
        { 1, 1, kSortStringAscending, kSortStringDescending },
        { 1, 1, kSortStringDescending, kSortStringAscending },
        { 2, 2, 0, kSortStringAscending },
        { 6, 6, kSortNumericDescending, kSortNumericAscending },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clicked << " after " << c.lastColumn << "/" << c.lastSetting);
        EXPECT_EQ(GridSortSetting(c.clicked, c.lastColumn, c.lastSetting), c.setting);
    }
}

// ---------------------------------------------------------------------------------------------
// The window

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class BlowerslGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        gVfdNoteShown = -1; // the KTZ-D note stays away from these tests
        Blowersl::directDriveWindow() = [] {};
        Blowersl::plenumWizard() = [] {};
    }
    void TearDown() override
    {
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        flushDeletes();
        Blowersl::directDriveWindow() = nullptr;
        Blowersl::plenumWizard() = [] { frmXQJWizard::showWizard(); };
    }
    Blowersl* form() { return Blowersl::instance(); }
    // A search of a family (the GK series unless named) through the window; the family is chosen
    // once, before the first search.
    void search(const char* cfm = "4000", const char* sp = "1", const char* family = "GK")
    {
        Blowersl* f = form();
        if (f->mStage < 2) {
            const int n = f->pvTree->findKey(QLatin1String(family));
            ASSERT_GE(n, 0);
            f->pvTree_NodeClick(n);
            f->pvTree->setCheckState(n, 1);
            f->cmdContinueSelection_Click();
        }
        ASSERT_EQ(f->mStage, 2);
        f->txtCFM->setText(QLatin1String(cfm));
        f->txtSP->setText(QLatin1String(sp));
        f->command5_Click();
        ASSERT_GT(f->grdModels->rowCount(), 3);
    }
    // The first records of the catalogue, as (series, model).
    static QList<QPair<QString, QString>> catalogueModels(int count)
    {
        QList<QPair<QString, QString>> models;
        vb::InputReader file = OpenModelsFile();
        while (!file.atEnd() && models.size() < count) {
            const QString series = file.readText();
            const QString model = file.readText();
            file.readLine();
            models.append({ series, model });
        }
        return models;
    }
    QStringList column(int c)
    {
        QStringList texts;
        for (int r = 1; r <= form()->grdModels->rowCount(); ++r)
            texts << form()->gridText(r, c);
        return texts;
    }

    testing_support::TempFolder mTemp;
    QString mHome;
};

TEST_F(BlowerslGrid, SetUpAtLoad)
{
    Blowersl* f = form();
    QTableWidget* g = f->grdModels;
    EXPECT_EQ(g->columnCount(), 11);
    EXPECT_EQ(g->rowCount(), gSelectionLimit);
    EXPECT_EQ(f->gridText(0, 0), QStringLiteral("Rank (BHP)"));
    EXPECT_EQ(f->gridText(0, 1), QStringLiteral("Model\n(Click on columns to Sort)"));
    EXPECT_EQ(f->gridText(0, 5), QStringLiteral("RPM  "));
    EXPECT_EQ(f->gridText(0, 6), QStringLiteral("BHP  "));
    EXPECT_EQ(f->gridText(0, 8), QStringLiteral("LwA"));
    EXPECT_TRUE(g->horizontalHeaderItem(0)->font().bold());
    EXPECT_FALSE(g->horizontalHeaderItem(5)->font().bold());
    for (int c : { 2, 3, 4, 10 })
        EXPECT_EQ(g->columnWidth(c), 0) << c;
    EXPECT_EQ(f->mLwaColumnWidth, 1495);
    EXPECT_EQ(g->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(g->isSortingEnabled());
    EXPECT_EQ(f->mShownRow, 99);
    // The actions in one column, top to bottom 0, 1, 2, 3, 4, 6, 7, 8, 5.
    const int order[9] { 0, 1, 2, 3, 4, 6, 7, 8, 5 };
    for (int i = 1; i < 9; ++i) {
        EXPECT_EQ(f->Command7[order[i]]->x(), f->Command7[0]->x());
        EXPECT_GT(f->Command7[order[i]]->y(), f->Command7[order[i - 1]]->y());
    }
    // The long caption breaks onto two lines of a taller button and is read as one.
    EXPECT_EQ(f->Command7[8]->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
        QStringLiteral("Configure Fan && Submittal"));
    EXPECT_EQ(f->Command7[8]->accessibleName(), QStringLiteral("Configure Fan & Submittal"));
    EXPECT_GT(f->Command7[8]->height(), f->Command7[0]->height());
    EXPECT_EQ(f->Command7[0]->toolTip(),
        QStringLiteral("Open the Series Catalogue (Internet Connection Required)"));
    EXPECT_EQ(f->mnuPopUp->actions().size(), 2);
    EXPECT_EQ(f->mnuPopUp->actions()[0]->text(), QStringLiteral("&Copy Row"));
    EXPECT_EQ(f->mnuPopUp->actions()[1]->text(), QStringLiteral("Copy &Entire Grid"));
}

TEST_F(BlowerslGrid, FilledCellsInBothUnits)
{
    struct Case {
        float bhp;
        float rpm;
        float efficiency;
        const char* power;
        const char* watts;
        const char* speed;
        const char* percent;
    };
    const Case cases[] {
        { 0.10f, 1500.0f, 0.65f, "0.11  ", "82.0  ", "1500  ", "65    " },
        { 0.123f, 99.5f, 0.6f, "0.13  ", "96.9  ", "100   ", "60    " },
        { 2.0f, 1200.4f, 0.55f, "2.00  ", "1491.4", "1200  ", "55    " },
        { 12.5f, 2400.0f, 0.5f, "12.50 ", "9321.3", "2400  ", "50    " },
    };
    const int n = int(std::size(cases));
    for (bool metric : { false, true }) {
        SCOPED_TRACE(metric);
        gMetricUnits = metric;
        gImperialUnits = !metric;
        Blowersl* f = form();
        gSelSp = 1;
        const auto models = catalogueModels(n);
        ASSERT_EQ(models.size(), n);
        for (int p = 1; p <= n; ++p) {
            const Case& c = cases[p - 1];
            f->mRankSeries[p] = models[p - 1].first;
            f->mRankModel[p] = models[p - 1].second;
            f->mRankEfficiency[p] = c.efficiency;
            gRank.Efficiency[p] = c.efficiency;
            gRank.Bhp[p] = c.bhp;
            gRank.Rpm[p] = c.rpm;
        }
        f->mRankCount = int16_t(n);
        f->FillResultsGrid();
        EXPECT_FALSE(f->mGridBusy);
        EXPECT_EQ(f->gridText(0, 6), metric ? QStringLiteral("Watts  ") : QStringLiteral("BHP  "));
        ASSERT_EQ(f->grdModels->rowCount(), n);
        for (int p = 1; p <= n; ++p) {
            const Case& c = cases[p - 1];
            SCOPED_TRACE(p);
            EXPECT_EQ(f->gridText(p, 0), QStringLiteral(" %1").arg(p));
            EXPECT_EQ(f->gridText(p, 10), QString::number(p));
            EXPECT_EQ(f->gridText(p, 5), QLatin1String(c.speed));
            EXPECT_EQ(f->gridText(p, 6), QLatin1String(metric ? c.watts : c.power));
            EXPECT_EQ(f->gridText(p, 7), QLatin1String(c.percent));
            const QString model = f->gridText(p, 1);
            EXPECT_EQ(model.size(), 18);
            EXPECT_TRUE(model.startsWith(models[p - 1].second.left(18))) << model.toStdString();
            // Sound cells: the value pattern, or " ----" for a model without a sound record.
            const QString lwa = f->gridText(p, 8);
            EXPECT_TRUE(lwa == QLatin1String(" ----")
                || QRegularExpression(QStringLiteral("^ \\d+  $")).match(lwa).hasMatch())
                << lwa.toStdString();
            EXPECT_TRUE(f->gridText(p, 9).endsWith(QLatin1String("   ")));
            EXPECT_FALSE(f->mResultAmcaText[p].isEmpty());
            EXPECT_FALSE(f->mResultData[p - 1][1].isEmpty()); // the maximum rpm, for the details
        }
        f->close();
        flushDeletes();
    }
}

// A model with its shaft size shows whole in the grid, past the cell's 18 characters: the
// XQJ-24-II at 12500 CFM and 2.75 in. wg reads "XQJ-24-II x 1-15/16", never "... 1-15/1", and its
// column is wide enough for it.
TEST_F(BlowerslGrid, AModelWithItsShaftShowsWhole)
{
    gImperialUnits = true;
    gMetricUnits = false;
    Blowersl* f = form();
    search("12500", "2.75", "XQJ-AF");
    const QStringList models = column(1);
    const auto found = std::find_if(models.begin(), models.end(),
        [](const QString& text) { return text.startsWith(QLatin1String("XQJ-24-II ")); });
    ASSERT_NE(found, models.end()) << models.join('|').toStdString();
    EXPECT_EQ(found->trimmed(), QStringLiteral("XQJ-24-II x 1-15/16"));
    const QTableWidgetItem* cell = f->grdModels->item(int(found - models.begin()), 1);
    EXPECT_LE(
        QFontMetrics(cell->font()).horizontalAdvance(found->trimmed()) + 6, f->grdModels->columnWidth(1));
    if (const QString file = testing_support::pictureFile(QStringLiteral("selection-grid-shaft.png"));
        !file.isEmpty())
        f->grdModels->grab().save(file);
}

// The rank and power headings name the unit of the power beneath, for the units of the search
// that filled the grid: a switch of units with the window open shows at the next search. Each
// line of a heading fits its column.
TEST_F(BlowerslGrid, PowerHeadingsFollowTheUnitsOfEverySearch)
{
    search();
    Blowersl* f = form();
    struct Case {
        const char* name;
        bool metric;
        const char* rank;
        const char* power;
        const char* firstPower;
    };
    const Case cases[] {
        { "inch-pound", false, "Rank (BHP)", "BHP  ", "0.81  " },
        { "switched to SI", true, "Rank (Watts)", "Watts  ", "604.0 " },
        { "back to inch-pound", false, "Rank (BHP)", "BHP  ", "0.81  " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        f->Form_Activate(); // the duty carried over into the units shown
        f->command5_Click();
        ASSERT_GT(f->grdModels->rowCount(), 3);
        EXPECT_EQ(f->gridText(0, 0), QLatin1String(c.rank));
        EXPECT_EQ(f->gridText(0, 6), QLatin1String(c.power));
        // The values beneath are in the heading's unit. The first row is the GK-22 at 4000 CFM
        // and 1 in. wg, drawing 0.81 BHP: 0.81 x 745.701 = 604.0 W.
        EXPECT_TRUE(f->gridText(1, 1).startsWith("GK-22 ")) << f->gridText(1, 1).toStdString();
        EXPECT_EQ(f->gridText(1, 6), QLatin1String(c.firstPower));
        for (int column : { 0, 6 }) {
            const QTableWidgetItem* heading = f->grdModels->horizontalHeaderItem(column);
            const QFontMetrics metrics(heading->font());
            for (const QString& line :
                heading->text().split(QRegularExpression(QStringLiteral("[ \n]")), Qt::SkipEmptyParts))
                EXPECT_LE(metrics.horizontalAdvance(line), f->grdModels->columnWidth(column))
                    << line.toStdString();
        }
    }
}

// Units switched on the main window after a search: coming back to the window, every figure of
// the results and of the chosen row shows in the new units, converted from what the search found
// (the duty typed is carried over and no search runs), and the user's row, sort, tab and
// favourites stay. The chosen row is the third after sorting by speed, the GK-24 ranked third at
// 4000 CFM and 1 in. wg: 718 RPM, 0.81 BHP, 604.0 W; 5 HP at most (3729 W); a 24.5 in wheel (62 cm) at
// 4605 FPM (23.39 m/s); 1317 FPM at the outlet (6.69 m/s); 360 lb (163.3 kg); a 1-11/16 in shaft
// (4.29 cm); 65 dBA at 5 ft, which is 1.524 m. Back in inch-pound units the window is as it was.
TEST_F(BlowerslGrid, SwitchingUnitsShowsTheSearchInTheNewUnits)
{
    search();
    Blowersl* f = form();
    f->mFavourites = true;
    f->grdModels_Click(0, grid_col::Rpm);
    f->grdModels->setCurrentCell(2, grid_col::Model);
    ASSERT_EQ(f->gridRow(), 3);
    ASSERT_EQ(f->mSelectedResult, 3);
    f->framespecs->setCurrentIndex(2);
    const QStringList models = column(grid_col::Model);
    const QStringList powers = column(grid_col::Power);
    const QList<QPointF> fanCurve = f->graphSmall->points(1);
    const float searched = gSelCfm;

    struct Step {
        const char* name;
        bool metric;
        const char *captionCfm, *cfm, *rankHeading, *powerHeading, *power;
        const char *bhpTitle, *maxPower, *wheel, *outlet, *tip, *weight, *shaft, *ducted;
        const char* curveTitle;
        double curveX, curveY; // the fan curve's points against the inch-pound ones
    };
    const Step steps[] = {
        { "to SI", true, "l/s", "1887.8", "Rank (Watts)", "Watts  ", "604.0 ", "Max Watts:", "3729", "62 cm",
            "6.69 m/s", "23.39 m/s", "163.3 kg", "4.29 cm", "Ducted inlet or ducted outlet dBA @ 1.524 m 65",
            "l/s", 47.19474439326437, 249.08 },
        { "back to inch-pound", false, "CFM", "4000", "Rank (BHP)", "BHP  ", "0.81  ", "Max BHP:", "5",
            "24.5", "1317 FPM", " 4605 FPM", " 360 lbs", "1.6875",
            "Ducted inlet or ducted outlet dBA @ 5 ft. 65", "CFM / 100", 1, 1 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        gMetricUnits = s.metric; // as the main window's units command sets them
        gImperialUnits = !s.metric;
        gDbaDistance = s.metric ? 1.524f : 5.0f;
        gSelCfm = 0; // read by another window meanwhile: the details keep the duty of their search
        f->Form_Activate();
        // The results stay shown, on the user's row, sort and tab; Search waits for a change.
        EXPECT_TRUE(f->grdModels->isVisibleTo(f));
        EXPECT_TRUE(f->framespecs->isVisibleTo(f));
        EXPECT_TRUE(f->Command7[0]->isVisibleTo(f));
        EXPECT_TRUE(f->Command7[0]->isEnabled());
        EXPECT_FALSE(f->command5->isEnabled());
        EXPECT_EQ(f->gridRow(), 3);
        EXPECT_EQ(f->mSelectedResult, 3);
        EXPECT_EQ(f->framespecs->currentIndex(), 2);
        EXPECT_EQ(f->mSortColumn, grid_col::Rpm);
        EXPECT_TRUE(f->mFavourites);
        EXPECT_EQ(column(grid_col::Model), models);
        // The duty and the grid.
        EXPECT_EQ(f->lblCFM->text(), QLatin1String(s.captionCfm));
        EXPECT_EQ(f->txtCFM->text(), QLatin1String(s.cfm));
        EXPECT_EQ(f->gridText(0, grid_col::Rank), QLatin1String(s.rankHeading));
        EXPECT_EQ(f->gridText(0, grid_col::Power), QLatin1String(s.powerHeading));
        EXPECT_EQ(f->gridText(3, grid_col::Power), QLatin1String(s.power));
        // Every row's power: the same as before in inch-pound units, its BHP in watts in SI
        // (from the BHP rated, which the two decimals shown round by up to 0.005 BHP).
        const QStringList shown = column(grid_col::Power);
        ASSERT_EQ(shown.size(), powers.size());
        for (int r = 0; r < shown.size(); ++r) {
            if (s.metric)
                EXPECT_NEAR(vb::Val(shown[r]), vb::Val(powers[r]) * 745.701, 0.005 * 745.701 + 0.05)
                    << shown[r].toStdString() << " for " << powers[r].toStdString();
            else
                EXPECT_EQ(shown[r], powers[r]);
        }
        // The chosen row's details.
        EXPECT_EQ(f->lblBhpTit->text(), QLatin1String(s.bhpTitle));
        EXPECT_EQ(f->lblBhp->text(), QLatin1String(s.maxPower));
        EXPECT_EQ(f->lblWheel->text(), QLatin1String(s.wheel));
        EXPECT_EQ(f->lblOutlet->text(), QLatin1String(s.outlet));
        EXPECT_EQ(f->lblTip->text(), QLatin1String(s.tip));
        EXPECT_EQ(f->lblWeight->text(), QLatin1String(s.weight));
        EXPECT_EQ(f->lblShaft->text(), QLatin1String(s.shaft));
        EXPECT_EQ(f->rtfDuctedOR->toPlainText(), QLatin1String(s.ducted));
        // The same small curve, in the new units.
        EXPECT_EQ(f->graphSmall->xAxisTitle(), QLatin1String(s.curveTitle));
        const QList<QPointF> curve = f->graphSmall->points(1);
        ASSERT_EQ(curve.size(), fanCurve.size());
        for (int i = 0; i < curve.size(); ++i) {
            EXPECT_NEAR(curve[i].x(), fanCurve[i].x() * s.curveX, 1e-6 * curve[i].x());
            EXPECT_NEAR(curve[i].y(), fanCurve[i].y() * s.curveY, 1e-5 * curve[i].y());
        }
        // Another row chosen now reads its power in the units shown (a GK-27 at 0.85 BHP).
        gSelCfm = searched;
        f->grdModels->setCurrentCell(0, grid_col::Model);
        EXPECT_NEAR(gSelBhp, vb::Val(powers[0]), 0.006);
        f->grdModels->setCurrentCell(2, grid_col::Model);
        const QString picture
            = testing_support::pictureFile(QStringLiteral("units-switched-%1.png")
                                               .arg(s.metric ? QLatin1String("si") : QLatin1String("ip")));
        if (!picture.isEmpty()) {
            f->framespecs->setCurrentIndex(0);
            f->show();
            QApplication::processEvents();
            f->grab().save(picture);
            f->framespecs->setCurrentIndex(2);
        }
    }
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
}

// The curve window open on the chosen row follows a switch of units too, whichever window the
// user returns to: its read-out titles and its chart in the new units from the same rating, and
// the selection window's temperature and altitude, which its drawings read, carried over first
// (a redraw of its own then rates the fan at the same air, not at 70 degrees C).
TEST_F(BlowerslGrid, CurveWindowFollowsASwitchOfUnits)
{
    search();
    Blowersl* f = form();
    f->txtAltitude->setText(QStringLiteral("610")); // hides the results, as any entry does
    f->command5_Click();
    ASSERT_TRUE(f->grdModels->isVisibleTo(f));
    QWidget mainWindow; // where the units are switched
    mainWindow.show();
    struct Step {
        const char* name;
        bool metric;
        bool returnToCurve; // else to the selection window
        const char *cfmTitle, *spTitle, *hpTitle, *ovTitle, *temperature, *altitude;
    };
    const Step steps[] = {
        { "to SI, back to the curve", true, true, "l/s", "Pa", "W", "OV m/s", "21.1", "186" },
        { "to inch-pound, back to the curve", false, true, "CFM", "SP", "HP", "OV", "70", "610" },
        { "to SI, back to the selection", true, false, "l/s", "Pa", "W", "OV m/s", "21.1", "186" },
        { "to inch-pound, back to the selection", false, false, "CFM", "SP", "HP", "OV", "70", "610" },
    };
    f->graphSmall_Click();
    ASSERT_TRUE(frmGraph::isLoaded());
    frmGraph* g = frmGraph::instance();
    QApplication::processEvents();
    ASSERT_TRUE(g->drawnCurve.has_value());
    const FanCurveInputs drawn = *g->drawnCurve;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(
            testing_support::SwitchUnitsAndReturn(mainWindow, s.metric, s.returnToCurve ? g : nullptr));
        if (!s.returnToCurve)
            f->Form_Activate();
        EXPECT_EQ(g->lblCTitle[0]->text(), QLatin1String(s.cfmTitle));
        EXPECT_EQ(g->lblCTitle[1]->text(), QLatin1String(s.spTitle));
        EXPECT_EQ(g->lblCTitle[2]->text(), QLatin1String(s.hpTitle));
        EXPECT_EQ(g->lblCTitle[4]->text(), QLatin1String(s.ovTitle));
        EXPECT_EQ(f->txtTemperature->text(), QLatin1String(s.temperature));
        EXPECT_EQ(f->txtAltitude->text(), QLatin1String(s.altitude));
        EXPECT_EQ(
            f->gridText(0, grid_col::Power), s.metric ? QLatin1String("Watts  ") : QLatin1String("BHP  "));
        ASSERT_TRUE(g->drawnCurve.has_value());
        EXPECT_EQ(g->drawnCurve->metric, s.metric);
        EXPECT_EQ(g->drawnCurve->imperial, !s.metric);
        EXPECT_EQ(g->drawnCurve->selRpm, drawn.selRpm);
        EXPECT_EQ(g->drawnCurve->selBhp, drawn.selBhp);
        EXPECT_EQ(g->drawnCurve->cfm, drawn.cfm);
        EXPECT_EQ(g->drawnCurve->sp, drawn.sp);
        EXPECT_EQ(g->GraphLarge->xAxisTitle().contains(QLatin1String("l/s")), s.metric)
            << g->GraphLarge->xAxisTitle().toStdString();
        const QString picture
            = testing_support::pictureFile(QStringLiteral("curve-units-%1.png").arg(&s - steps));
        if (!picture.isEmpty())
            g->grab().save(picture);
        // Drawn again by the window's own rating, at the air the selection window holds.
        g->cmdDraw_Click();
        ASSERT_TRUE(g->drawnCurve.has_value());
        EXPECT_NEAR(g->drawnCurve->selRpm, drawn.selRpm, 0.5);
        EXPECT_NEAR(g->drawnCurve->selDensityFactor, drawn.selDensityFactor, 1e-3);
    }
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    g->unload();
    flushDeletes();
}

TEST_F(BlowerslGrid, SearchHandsTheFirstRowToTheDetails)
{
    search();
    Blowersl* f = form();
    EXPECT_EQ(f->grdModels->rowCount(), std::min<int>(f->mRankCount, gSelectionLimit));
    EXPECT_TRUE(f->grdModels->isVisibleTo(f));
    EXPECT_EQ(f->gridRow(), 1);
    EXPECT_EQ(f->mShownRow, 1);
    EXPECT_EQ(f->mSelectedResult, 1);
    EXPECT_FALSE(f->mGridBusy);
    EXPECT_EQ(f->focusWidget(), f->Command7[0]);
    for (QPushButton* action : f->Command7)
        EXPECT_TRUE(action->isVisibleTo(f));
    // Rows in rank order, the model with its shaft.
    EXPECT_EQ(f->gridText(1, 0), QStringLiteral(" 1"));
    EXPECT_TRUE(f->gridText(1, 1).startsWith(f->mRankModel[1]));
    EXPECT_TRUE(f->gridText(1, 1).contains(QLatin1String(" x "))) << f->gridText(1, 1).toStdString();
    EXPECT_NE(f->gridText(1, 3), QStringLiteral("?")); // the series is in the series list
    // Typing over the results hides grid and actions.
    f->txtCFM->setText(QStringLiteral("4100"));
    EXPECT_FALSE(f->Framegrd->isVisibleTo(f));
    EXPECT_FALSE(f->Command7[0]->isVisibleTo(f));
    EXPECT_TRUE(f->command5->isEnabled());
    // Back to the picker: no actions, grid or tabs there.
    f->command5_Click();
    ASSERT_TRUE(f->Command7[0]->isVisibleTo(f));
    f->cmdContinue_Click();
    EXPECT_EQ(f->mStage, 1);
    for (QPushButton* action : f->Command7)
        EXPECT_FALSE(action->isVisibleTo(f));
    EXPECT_FALSE(f->Framegrd->isVisibleTo(f));
    if (f->framespecs)
        EXPECT_FALSE(f->framespecs->isVisibleTo(f));
}

TEST_F(BlowerslGrid, EnterInADutyBoxPressesSearch)
{
    Blowersl* f = form();
    const int n = f->pvTree->findKey(QStringLiteral("GK"));
    ASSERT_GE(n, 0);
    f->pvTree_NodeClick(n);
    f->pvTree->setCheckState(n, 1);
    f->cmdContinueSelection_Click();
    f->show();
    f->txtCFM->setText(QStringLiteral("4000"));
    f->txtSP->setText(QStringLiteral("1"));
    ASSERT_TRUE(f->command5->isDefault());
    QTest::keyClick(f->txtSP, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([f] { return f->Framegrd->isVisibleTo(f); }, 10000));
    EXPECT_GT(f->grdModels->rowCount(), 3);
    // With the results up Search is greyed: Enter presses nothing (a pressed button is down at once).
    QTest::keyClick(f->grdModels, Qt::Key_Return);
    for (const QPushButton* button : f->findChildren<QPushButton*>())
        EXPECT_FALSE(button->isDown()) << button->objectName().toStdString();
    EXPECT_TRUE(f->Framegrd->isVisibleTo(f));
}

TEST_F(BlowerslGrid, ClosingKeepsTheDetailTabAndFreesTheMenuHook)
{
    Blowersl* f = form();
    ASSERT_NE(f->framespecs, nullptr);
    EXPECT_TRUE(IsContextMenuHooked());
    const int last = f->framespecs->count() - 1;
    f->framespecs->setCurrentIndex(last);
    f->close();
    EXPECT_EQ(gBlowerTab, last);
    EXPECT_FALSE(IsContextMenuHooked());
}

TEST_F(BlowerslGrid, HeadingClicksSortAndTheDetailsFollowColumnTen)
{
    search();
    Blowersl* f = form();
    auto numbers = [this](int c) {
        QList<double> values;
        for (const QString& text : column(c))
            values << vb::Val(text);
        return values;
    };
    // Rank first: descending right after loading, then ascending.
    f->grdModels_Click(0, 0);
    EXPECT_EQ(f->mSortOrder, kSortNumericDescending);
    QList<double> ranks = numbers(0);
    EXPECT_TRUE(std::is_sorted(ranks.rbegin(), ranks.rend()));
    EXPECT_EQ(column(10).first(), QString::number(f->grdModels->rowCount()));
    EXPECT_EQ(f->mSelectedResult, f->grdModels->rowCount());
    EXPECT_EQ(f->gridRow(), 1);
    f->grdModels_Click(0, 0);
    ranks = numbers(0);
    EXPECT_TRUE(std::is_sorted(ranks.begin(), ranks.end()));

    // RPM: ascending, the rows kept whole; the row shown is row 1's position, not 1.
    const QString rowOfRank3
        = QStringList { f->gridText(3, 1), f->gridText(3, 5), f->gridText(3, 10) }.join('|');
    f->grdModels_Click(0, 5);
    const QList<double> speeds = numbers(5);
    EXPECT_TRUE(std::is_sorted(speeds.begin(), speeds.end()));
    EXPECT_TRUE(f->grdModels->horizontalHeaderItem(5)->font().bold());
    EXPECT_FALSE(f->grdModels->horizontalHeaderItem(0)->font().bold());
    EXPECT_EQ(f->mSelectedResult, int(vb::Val(f->gridText(1, 10))));
    EXPECT_EQ(f->mShownRow, 1);
    bool found = false;
    for (int r = 1; r <= f->grdModels->rowCount(); ++r)
        found = found
            || QStringList { f->gridText(r, 1), f->gridText(r, 5), f->gridText(r, 10) }.join('|')
                == rowOfRank3;
    EXPECT_TRUE(found);
    // A second click reverses; the power column starts descending; the model by text.
    f->grdModels_Click(0, 5);
    const QList<double> reversed = numbers(5);
    EXPECT_TRUE(std::is_sorted(reversed.rbegin(), reversed.rend()));
    f->grdModels_Click(0, 6);
    const QList<double> power = numbers(6);
    EXPECT_TRUE(std::is_sorted(power.rbegin(), power.rend()));
    f->grdModels_Click(0, 1);
    const QStringList models = column(1);
    EXPECT_TRUE(std::is_sorted(models.begin(), models.end()));
    EXPECT_EQ(f->mSortOrder, kSortStringAscending);

    // A click on a data row shows that row.
    f->grdModels->setCurrentCell(3, 0);
    EXPECT_EQ(f->mShownRow, 4);
    EXPECT_EQ(f->mSelectedResult, int(vb::Val(f->gridText(4, 10))));
}

TEST_F(BlowerslGrid, CopyRowAndEntireGrid)
{
    search();
    Blowersl* f = form();
    f->grdModels->setCurrentCell(1, 0);
    f->mnuCopySelection_Click();
    QStringList cells;
    for (int c : { 0, 1, 5, 6, 7, 8, 9 })
        cells << f->gridText(2, c).trimmed();
    EXPECT_EQ(QApplication::clipboard()->text(), cells.join('\t') + QStringLiteral("\r\n"));
    EXPECT_EQ(cells[0], QStringLiteral("2"));

    f->mnuCopyEntireGrid_Click();
    const QString all = QApplication::clipboard()->text();
    EXPECT_TRUE(all.endsWith(QLatin1String("\r\n")));
    const QStringList lines = all.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), f->grdModels->rowCount());
    EXPECT_TRUE(lines.first().startsWith(QLatin1String("1\t")));
    EXPECT_EQ(lines.first().count('\t'), 6);
    EXPECT_FALSE(all.contains(QLatin1String("Rank (BHP)")));
}

TEST_F(BlowerslGrid, PartNumberViewUntilTheNextSearch)
{
    search();
    Blowersl* f = form();
    EXPECT_EQ(f->PartNumberHeading(QStringLiteral("GK-12")), QString());
    EXPECT_EQ(f->grdModels->columnWidth(2), 0);
    EXPECT_EQ(f->PartNumberHeading(QStringLiteral("V2N105-UD033EC")), QStringLiteral("V2NUD"));
    EXPECT_EQ(f->gridText(0, 1), QStringLiteral("Part Number\n(Click on columns to Sort)"));
    EXPECT_EQ(f->grdModels->columnWidth(2), TwipsToPixelsX(912));
    EXPECT_EQ(f->grdModels->columnWidth(8), TwipsToPixelsX(vb::Round(f->mLwaColumnWidth / 2.0)));
    EXPECT_EQ(f->grdModels->columnWidth(9), TwipsToPixelsX(vb::Round(f->mSonesColumnWidth / 2.0)));
    // The short name is copied with the row while the view is on.
    f->grdModels->item(0, 2)->setText(QStringLiteral("V2NUD"));
    f->grdModels->setCurrentCell(0, 0);
    f->mnuCopySelection_Click();
    EXPECT_EQ(QApplication::clipboard()->text().split('\t').value(2), QStringLiteral("V2NUD"));

    f->txtCFM->setText(QStringLiteral("4100"));
    f->command5_Click();
    EXPECT_EQ(f->gridText(0, 1), QStringLiteral("Model\n(Click on columns to Sort)"));
    EXPECT_EQ(f->grdModels->columnWidth(2), 0);
    EXPECT_EQ(f->grdModels->columnWidth(8), TwipsToPixelsX(f->mLwaColumnWidth));
}

TEST_F(BlowerslGrid, SizeGridColumnsLayoutOne)
{
    Blowersl* f = form();
    const auto savedLines = f->LineV[1];
    QWidget* savedShape = f->Shape1[0];
    QWidget block;
    auto* shape = new QWidget(&block);
    shape->move(TwipsToPixelsX(120), 0);
    std::vector<QWidget*> lines(11, nullptr);
    for (int i = 1; i <= 10; ++i) {
        lines[i] = new QWidget(&block);
        lines[i]->move(TwipsToPixelsX(120 + i * 900), 0);
    }
    auto* grid = new QTableWidget(&block);
    grid->resize(TwipsToPixelsX(11000), 100);
    f->LineV[1] = lines;
    f->Shape1[0] = shape;
    f->SizeGridColumns(grid, 1);
    f->LineV[1] = savedLines;
    f->Shape1[0] = savedShape;

    ASSERT_EQ(grid->columnCount(), 11);
    const int first = PixelsToTwipsX(lines[1]->x()) - PixelsToTwipsX(shape->x());
    EXPECT_EQ(grid->columnWidth(0), TwipsToPixelsX(first));
    int total = 0;
    for (int i = 0; i < 10; ++i)
        total += PixelsToTwipsX(lines[i + 1]->x()) - PixelsToTwipsX(i == 0 ? shape->x() : lines[i]->x());
    total += 13; // (11 + 2) grid lines
    EXPECT_EQ(grid->columnWidth(10), TwipsToPixelsX(PixelsToTwipsX(grid->width()) - total));
}

TEST_F(BlowerslGrid, KtzDRowShowsTheVfdNoteUntilSuppressed)
{
    gVfdNoteShown = 0;
    Blowersl* f = form();
    gSelSp = 1;
    const char* models[2] { "KTZD400", "KTZD450" };
    for (int p = 1; p <= 2; ++p) {
        f->mRankSeries[p] = QStringLiteral("KTZ-D");
        f->mRankModel[p] = QLatin1String(models[p - 1]);
        f->mRankEfficiency[p] = 0.6;
        gRank.Efficiency[p] = 0.6f;
        gRank.Bhp[p] = 0.5f;
        gRank.Rpm[p] = 1200;
    }
    f->mRankCount = 2;
    f->FillResultsGrid();
    ASSERT_EQ(f->gridText(2, 10), QStringLiteral("2"));
    f->Framegrd->show();
    f->grdModels->hide();
    int notes = 0;
    auto answerNote = [&notes](bool suppress) {
        QTimer::singleShot(0, [&notes, suppress] {
            if (!frmModelNotes::isLoaded())
                return;
            ++notes;
            frmModelNotes* note = frmModelNotes::instance();
            if (suppress)
                note->chkSuppress->click();
            note->cmdClose_Click();
        });
    };
    answerNote(false);
    f->mShownRow = 0;
    f->mGridBusy = true;
    f->grdModels->setCurrentCell(0, 0);
    f->mGridBusy = false;
    f->grdModels_RowColChange();
    EXPECT_EQ(notes, 1);
    EXPECT_TRUE(f->grdModels->isVisibleTo(f)); // shown before the note
    EXPECT_EQ(gVfdNoteShown, 0);

    flushDeletes(); // the closed note goes, as between two clicks
    answerNote(true);
    f->grdModels->setCurrentCell(1, 0);
    EXPECT_EQ(notes, 2);
    EXPECT_EQ(f->mSelectedResult, 2);
    EXPECT_EQ(gVfdNoteShown, -1);

    flushDeletes();
    answerNote(false);
    f->grdModels->setCurrentCell(0, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(notes, 2);
    EXPECT_EQ(f->mSelectedResult, 1);
}

} // namespace

// Every button of the window's tabs after a search holds its caption clear of its edges: "Curve
// to Clipboard" beside the small curve by a margin on either side, as the direct-drive curve
// window's does, the column it stands in still inside the tab and right of the curve.
TEST_F(BlowerslGrid, TheButtonsHoldTheirCaptionsClearOfTheirEdges)
{
    Blowersl* f = form();
    f->show();
    search("12500", "2.75", "XQJ-AF");
    for (int tab = 0; tab < f->framespecs->count(); ++tab) {
        SCOPED_TRACE(tab);
        f->framespecs->setCurrentIndex(tab);
        EXPECT_EQ(testing_support::CrampedButtons(f, 12), QStringList());
    }
    f->framespecs->setCurrentIndex(0);
    QPushButton* clipboard = f->cmdCurvetoClipboard;
    EXPECT_GE(clipboard->width() - platform::ShownCaptionWidth(clipboard), 2 * 8);
    EXPECT_EQ(f->cmdSound->geometry().left(), clipboard->geometry().left());
    EXPECT_EQ(f->cmdSound->width(), clipboard->width());
    EXPECT_TRUE(f->framespecs->currentWidget()->rect().contains(clipboard->geometry()));
    EXPECT_LT(f->graphSmall->geometry().right(), clipboard->geometry().left());
    if (const QString file = testing_support::pictureFile(QStringLiteral("selection-details-buttons.png"));
        !file.isEmpty())
        f->framespecs->grab().save(file);
}

// Curve Zoom of XQJ-24-II at a given blower speed near its own 1605 RPM: the speed labels cross
// no drawn curve or line (the fan's curve, the given speed's, the system curve, the horsepower
// lines), as the window shows them and as the printout sets them. At 12500 CFM / 2.75 in. wg
// and 1500 RPM the given speed's label ran across the 1605 RPM curve and the 10 HP line.
TEST_F(BlowerslGrid, CurveZoomSpeedLabelsCrossNoCurveOrLine)
{
    gImperialUnits = true;
    gMetricUnits = false;
    const struct {
        const char* cfm;
        const char* sp;
        double blowerRpm;
    } cases[] = {
        { "12500", "2.75", 1500 },
        { "12500", "2.75", 1450 },
        { "12500", "2.75", 1550 },
        { "12000", "2.75", 1500 },
        { "11500", "2.75", 1500 },
        { "12500", "2.5", 1500 },
        { "12500", "2.25", 1500 },
    };
    Blowersl* f = form();
    f->show();
    for (const auto& c : cases) {
        const QString name = QStringLiteral("%1 CFM, %2 in. wg, %3 RPM").arg(c.cfm, c.sp).arg(c.blowerRpm);
        SCOPED_TRACE(name.toStdString());
        search(c.cfm, c.sp, "XQJ-AF");
        const QStringList models = column(1);
        const auto found = std::find_if(models.begin(), models.end(),
            [](const QString& text) { return text.startsWith(QLatin1String("XQJ-24-II ")); });
        ASSERT_NE(found, models.end()) << models.join('|').toStdString();
        const int row = int(found - models.begin());
        f->grdModels->setCurrentCell(row, 1);
        f->grdModels_Click(row + 1, 1);
        gRpmOption = 5;
        gSpecifiedBlowerRpm = c.blowerRpm;
        f->Command7_Click(3);
        ASSERT_TRUE(frmGraph::isLoaded());
        frmGraph* zoom = frmGraph::instance();
        ASSERT_TRUE(zoom->drawnCurve);
        const FanCurvePlan plan = ComputeFanCurve(*zoom->drawnCurve);
        std::array<double, 9> e {};
        for (int i = 1; i <= 8; ++i)
            e[size_t(i)] = zoom->GraphLarge->overlayExtent(i);
        // The drawn curves and lines, straight between their points, in overlay units.
        std::vector<QLineF> drawn;
        for (const ChartSet& set : plan.sets)
            for (size_t j = 1; j < set.points.size(); ++j)
                if (set.points[j - 1] && set.points[j]) {
                    const auto at = [&e](const QPointF& value) {
                        return QPointF(
                            e[7] + value.x() * e[5] / (e[1] - e[2]), e[8] + value.y() * e[6] / (e[3] - e[4]));
                    };
                    drawn.emplace_back(at(*set.points[j - 1]), at(*set.points[j]));
                }
        ASSERT_GT(drawn.size(), 100u);
        const QString given = QStringLiteral("%1 RPM").arg(c.blowerRpm);
        // The window's letters, and the printout's.
        for (const double letters : { zoom->GraphLarge->shownTextHeight(18), 0.0 }) {
            const OverlayPlan overlays = ComputeOverlays(*zoom->drawnCurve, plan, e, letters);
            int speedLabels = 0;
            for (const OverlayPlan::Text& text : overlays.texts) {
                if (text.kind != 0 || !text.text.endsWith(QLatin1String(" RPM")))
                    continue;
                ++speedLabels;
                // The label's line of letters as drawn, centred on its 25-unit box.
                const QSizeF size = LabelTextSize(text.text, std::max(18.0, letters));
                const QRectF box(
                    text.at.x(), text.at.y() + 12.5 - size.height() / 2, size.width(), size.height());
                for (const QLineF& piece : drawn) {
                    bool crosses = false;
                    for (int k = 0; k <= 20 && !crosses; ++k)
                        crosses = box.contains(piece.pointAt(k / 20.0));
                    EXPECT_FALSE(crosses) << text.text.toStdString() << " at " << text.at.x() << ", "
                                          << text.at.y() << " crosses " << piece.x1() << ", " << piece.y1();
                }
            }
            EXPECT_EQ(speedLabels, 2);
            EXPECT_TRUE(std::any_of(overlays.texts.begin(), overlays.texts.end(),
                [&given](const OverlayPlan::Text& t) { return t.text == given; }));
        }
        if (const QString file = testing_support::pictureFile(
                QStringLiteral("curve-zoom-%1-%2-%3.png").arg(c.cfm, c.sp).arg(c.blowerRpm));
            !file.isEmpty())
            zoom->grab().save(file);
        zoom->unload();
        flushDeletes();
    }
}
