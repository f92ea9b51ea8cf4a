// The blower selection window on the demo program folder: the picker's click rules and Continue
// (families, wall-fan members, the mixed question with each answer), the search through the
// window to the ranked list and its messages, the settings written at close, and the plenum-fan
// wizard's pages.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "engine/engine_globals.h"
#include "engine/series_rules.h"
#include "platform/app_settings.h"
#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_plenum.h"
#include "selection/frm_xqj_wizard.h"
#include "selection/product_tree.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using platform::GetSetting;
using platform::SaveSetting;
using testing_support::messages;

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList listEntries(const QListWidget* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

class BlowerslWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        Blowersl::directDriveWindow() = [this] { ++mDirectDriveShown; };
        Blowersl::plenumWizard() = [this] { ++mWizardShown; };
    }
    void TearDown() override
    {
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        flushDeletes();
        Blowersl::directDriveWindow() = nullptr;
        Blowersl::plenumWizard() = [] { frmXQJWizard::showWizard(); };
    }

    Blowersl* form()
    {
        Blowersl* f = Blowersl::instance();
        return f;
    }
    int node(const QString& key)
    {
        const int n = form()->pvTree->findKey(key);
        EXPECT_GE(n, 0) << key.toStdString();
        return n;
    }
    int ticked(const QString& key) { return form()->pvTree->checkState(node(key)); }
    // Ticks a series node as a click on its box does.
    void tick(const QString& key)
    {
        const int n = node(key);
        form()->pvTree_NodeClick(n);
        form()->pvTree->setCheckState(n, 1);
    }
    // Continue on the picker with the series ticked, then the duty typed.
    void searchStage(const QStringList& keys, const char* cfm, const char* sp)
    {
        for (const QString& key : keys)
            tick(key);
        form()->cmdContinueSelection_Click();
        ASSERT_EQ(form()->mStage, 2);
        form()->txtCFM->setText(QLatin1String(cfm));
        form()->txtSP->setText(QLatin1String(sp));
    }

    testing_support::TempFolder mTemp;
    QString mHome;
    int mDirectDriveShown = 0;
    int mWizardShown = 0;
};

TEST_F(BlowerslWindow, LoadsOnThePickerWithUnitsAndTheAltitudeList)
{
    Blowersl* f = form();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Zephal 13.0 Blower Selection"));
    EXPECT_EQ(f->mStage, 1);
    EXPECT_TRUE(f->frameTVTree->isVisibleTo(f));
    EXPECT_FALSE(f->SearchParameters->isVisibleTo(f));
    EXPECT_EQ(f->lblCFM->text(), QStringLiteral("CFM"));
    EXPECT_EQ(f->txtTemperature->text(), QStringLiteral("70"));
    EXPECT_EQ(f->cboAltitude->itemText(0), QStringLiteral("Sea Level: 0 Feet"));
    // Twenty pairs in the demo file, the "^" one never listed.
    EXPECT_EQ(f->cboAltitude->count(), 1 + 19);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// Units switched on the main window while the selection is open: coming back to it, the captions,
// the altitude list and the typed duty follow into the new units (the search reads the boxes in
// the units in force), and back again.
TEST_F(BlowerslWindow, SwitchingUnitsCarriesTheCaptionsAndTheTypedDuty)
{
    Blowersl* f = form();
    f->txtCFM->setText(QStringLiteral("2000"));
    f->txtSP->setText(QStringLiteral("1.5"));
    const int duluth = f->cboAltitude->findData(610);
    ASSERT_GE(duluth, 0);
    f->cboAltitude->setCurrentIndex(duluth);
    f->cboAltitude_Click();
    ASSERT_EQ(f->txtAltitude->text(), QStringLiteral("610"));

    struct Step {
        bool metric;
        const char *cfm, *sp, *temperature, *altitude;
        const char *cfmCaption, *spCaption, *temperatureCaption, *altitudeCaption;
    } steps[] = {
        { true, "943.9", "373.6", "21.1", "186", "l/s", "Pa", "Temp. °C", "Altitude m." },
        { false, "2000", "1.5", "70", "610", "CFM", "in. wg", "Temp. °F", "Altitude ft." },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.metric ? "to SI" : "back to inch-pound");
        gMetricUnits = s.metric; // as the main window's units command sets them
        gImperialUnits = !s.metric;
        f->Form_Activate();
        EXPECT_EQ(f->lblCFM->text(), QString::fromUtf8(s.cfmCaption));
        EXPECT_EQ(f->lblSP->text(), QString::fromUtf8(s.spCaption));
        EXPECT_EQ(f->lblTemperature->text(), QString::fromUtf8(s.temperatureCaption));
        EXPECT_EQ(f->lblAltitude->text(), QString::fromUtf8(s.altitudeCaption));
        EXPECT_EQ(f->txtCFM->text(), QLatin1String(s.cfm));
        EXPECT_EQ(f->txtSP->text(), QLatin1String(s.sp));
        EXPECT_EQ(f->txtTemperature->text(), QLatin1String(s.temperature));
        EXPECT_EQ(f->txtAltitude->text(), QLatin1String(s.altitude));
        EXPECT_TRUE(f->cboAltitude->currentText().contains(QLatin1String("Duluth")))
            << f->cboAltitude->currentText().toStdString();
        EXPECT_TRUE(f->cboAltitude->currentText().endsWith(
            s.metric ? QLatin1String("Meters") : QLatin1String("Feet")));
    }
    // Activated again without a switch, nothing moves.
    f->Form_Activate();
    EXPECT_EQ(f->txtCFM->text(), QStringLiteral("2000"));
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(BlowerslWindow, MissingAltitudeFileGivesOneMessageAndTheWindowStaysUsable)
{
    ASSERT_TRUE(QFile::remove(platform::resolvePath(gDataPath, QStringLiteral("altfile.dta"))));
    messages().setNextAnswer(platform::ResultOk);
    Blowersl* f = form();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("altfile.dta")));
    EXPECT_EQ(f->cboAltitude->count(), 1);
    // Loading went on: the branches and the thumbnail boxes are set up.
    EXPECT_GT(f->pvTree->nodeCount(), 0);
    EXPECT_GT(f->mThumbnailRects[24].width(), 0);
}

TEST_F(BlowerslWindow, FamilyRulesTickMembersAndLinkedSeries)
{
    Blowersl* f = form();
    ProductTree* tree = f->pvTree;
    const int family = node(QStringLiteral("785-Z"));
    f->pvTree_NodeClick(family);
    EXPECT_EQ(tree->checkState(tree->child(family, 0)), 1);
    EXPECT_EQ(tree->checkState(tree->child(family, 1)), 1);
    EXPECT_EQ(tree->checkState(tree->child(family, 2)), 0);
    EXPECT_TRUE(tree->nodeItem(family)->isExpanded());
    EXPECT_EQ(ticked(QStringLiteral("KXG")), 1); // the linked duct blower series

    // A wall-fan family: the plain member ticked, members 1 to 3 unticked.
    const int wall = node(QStringLiteral("MW-Z"));
    tree->setCheckState(tree->child(wall, 2), 1);
    f->pvTree_NodeClick(wall);
    EXPECT_EQ(tree->checkState(tree->child(wall, 0)), 1);
    EXPECT_EQ(tree->checkState(tree->child(wall, 2)), 0);
    // A ticked accessory member is unticked by a click; a ticked family collapses.
    const int member = node(QStringLiteral("MW-KRJB"));
    tree->setCheckState(member, 1);
    f->pvTree_NodeClick(member);
    EXPECT_EQ(tree->checkState(member), 0);
    tree->setCheckState(wall, 1);
    f->pvTree_NodeClick(wall);
    EXPECT_FALSE(tree->nodeItem(wall)->isExpanded());
}

TEST_F(BlowerslWindow, ContinueWithNothingTickedStaysOnThePicker)
{
    messages().setNextAnswer(platform::ResultOk);
    form()->cmdContinueSelection_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.startsWith(QLatin1String("You must select at least one series.")));
    EXPECT_EQ(messages().shown()[0].icon(), platform::MsgInformation);
    EXPECT_EQ(form()->mStage, 1);
}

TEST_F(BlowerslWindow, MixedQuestionWithEachAnswer)
{
    struct Case {
        int answer;
        int stage;
        int directDrive;
        QStringList list2;
    };
    const Case cases[] {
        { platform::ResultCancel, 1, 0, {} },
        { platform::ResultYes, 2, 0, { QStringLiteral("GK - Belt Drive BI Utility Blower") } },
        { platform::ResultNo, 1, 1, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        mDirectDriveShown = 0;
        Blowersl* f = form();
        f->pvTree->setCheckState(node(QStringLiteral("GK")), 1);
        f->pvTree->setCheckState(node(QStringLiteral("VDD-Z")), 1);
        f->pvTree->setCheckState(node(QStringLiteral("VDD-KRJB")), 1);
        messages().setNextAnswer(c.answer);
        f->cmdContinueSelection_Click();
        EXPECT_EQ(messages().shown().last().icon(), platform::MsgQuestion);
        EXPECT_EQ(f->mStage, c.stage);
        EXPECT_EQ(mDirectDriveShown, c.directDrive);
        if (c.answer == platform::ResultNo) {
            // The direct-drive window takes the wall fans with the ticked accessory.
            EXPECT_EQ(ticked(QStringLiteral("GK")), 0);
            ASSERT_EQ(gDdSeries.Count, 1);
            EXPECT_EQ(gDdSeries.List[1].Flag, 3);
            EXPECT_FALSE(f->isVisible());
        } else {
            EXPECT_EQ(listEntries(f->List2), c.list2);
        }
        if (c.answer == platform::ResultCancel)
            EXPECT_EQ(ticked(QStringLiteral("VDD-Z")), 1);
        f->close();
        flushDeletes();
        messages().clear();
    }
}

TEST_F(BlowerslWindow, ClosingWritesFavouritesAndBranches)
{
    SaveSetting(QStringLiteral("Blowersl"), QStringLiteral("Favourites"), QStringLiteral("True"));
    Blowersl* f = form();
    EXPECT_TRUE(f->mFavourites); // the demo Favorite.DBF holds a row
    int branch = 1; // a top-level node other than the first
    while (branch < f->pvTree->nodeCount() && f->pvTree->level(branch) != 0)
        ++branch;
    ASSERT_LT(branch, f->pvTree->nodeCount());
    f->pvTree->expandNode(branch);
    f->command6_Click();
    flushDeletes();
    const QString name = QStringLiteral("Branch") + QString::number(branch);
    EXPECT_EQ(GetSetting(QStringLiteral("Blowersl"), name), QStringLiteral("True"));
    EXPECT_EQ(GetSetting(QStringLiteral("Blowersl"), QStringLiteral("Branch0")), QStringLiteral("False"));
    EXPECT_EQ(GetSetting(QStringLiteral("Blowersl"), QStringLiteral("Favourites")), QStringLiteral("True"));
    // Reopened with the branch as it was left.
    EXPECT_TRUE(form()->pvTree->nodeItem(branch)->isExpanded());
    EXPECT_FALSE(form()->pvTree->nodeItem(0)->isExpanded());
    // An empty favourites table forces the flag off.
    form()->close();
    flushDeletes();
    gDbfDb->execute(QStringLiteral("Favorite"), QStringLiteral("delete from [Favorite]"));
    EXPECT_FALSE(form()->mFavourites);
    form()->close();
    flushDeletes();
    EXPECT_EQ(GetSetting(QStringLiteral("Blowersl"), QStringLiteral("Favourites")), QStringLiteral("False"));
}

TEST_F(BlowerslWindow, SearchReachesTheRankedList)
{
    searchStage({ QStringLiteral("GK") }, "4000", "1");
    Blowersl* f = form();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Zephal 13.0 Blower Performance Data"));
    f->command5_Click();
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    ASSERT_GT(f->mRankCount, 0);
    for (int k = 2; k <= f->mRankCount; ++k)
        EXPECT_GE(float(f->mRankEfficiency[k - 1]), float(f->mRankEfficiency[k]));
    EXPECT_TRUE(f->mRankSeries[1].startsWith(QLatin1String("GK")));
    EXPECT_EQ(f->grdModels->rowCount(), std::min<int>(f->mRankCount, gSelectionLimit));
    EXPECT_TRUE(f->Framegrd->isVisibleTo(f));
    EXPECT_FALSE(f->StatusFrame->isVisibleTo(f));
    EXPECT_FALSE(f->command5->isEnabled());
    EXPECT_EQ(f->SearchParameters->title(), QStringLiteral("Search Parameters"));
    EXPECT_EQ(gDrive.Model, QStringLiteral("None"));
    EXPECT_EQ(mWizardShown, 0);
    // Typing over the results hides them and makes Search the default again.
    f->txtCFM->setText(QStringLiteral("4500"));
    EXPECT_FALSE(f->Framegrd->isVisibleTo(f));
    EXPECT_TRUE(f->command5->isEnabled());
    // Back keeps the duty and the ticks.
    f->cmdContinue_Click();
    EXPECT_EQ(f->mStage, 1);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Zephal 13.0 Blower Selection"));
    EXPECT_EQ(ticked(QStringLiteral("GK")), 1);
}

TEST_F(BlowerslWindow, RefusedDutyShowsTheMessageAndFocusesTheBox)
{
    struct Case {
        const char* cfm;
        const char* sp;
        const char* message;
        bool cfmBox;
    };
    const Case cases[] {
        { "0", "1", "Value should be between 0 and 120000 CFM", true },
        { "5000", "", "Value should be between 0 and 12 in wg.", false },
    };
    searchStage({ QStringLiteral("GK") }, "", "");
    Blowersl* f = form();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages().clear();
        f->txtCFM->setText(QLatin1String(c.cfm));
        f->txtSP->setText(QLatin1String(c.sp));
        messages().setNextAnswer(platform::ResultOk);
        f->command5_Click();
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].text, QLatin1String(c.message));
        EXPECT_EQ(messages().shown()[0].icon(), platform::MsgExclamation);
        EXPECT_EQ(f->focusWidget(), c.cfmBox ? f->txtCFM : f->txtSP);
        EXPECT_FALSE(f->Framegrd->isVisibleTo(f));
    }
}

TEST_F(BlowerslWindow, NoMatchGivesTheGkHint)
{
    searchStage({ QStringLiteral("GK") }, "100000", "11");
    messages().setNextAnswer(platform::ResultOk);
    form()->command5_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.startsWith(
        QLatin1String("No Matches were found for the GK/GKRM series.")));
    EXPECT_EQ(messages().shown()[0].icon(), platform::MsgInformation);
    EXPECT_TRUE(form()->command5->isEnabled());
    EXPECT_FALSE(form()->Framegrd->isVisibleTo(form()));
}

TEST_F(BlowerslWindow, UnreadableCatalogueEndsTheSearchAfterOneMessage)
{
    searchStage({ QStringLiteral("GK") }, "4000", "1");
    ASSERT_TRUE(QFile::remove(platform::resolvePath(gDataPath, QStringLiteral("MODELS.DTA"))));
    messages().setNextAnswer(platform::ResultOk);
    form()->command5_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_FALSE(messages().shown()[0].text.startsWith(QLatin1String("No Matches")));
    EXPECT_FALSE(form()->StatusFrame->isVisibleTo(form()));
}

TEST_F(BlowerslWindow, PlenumSeriesOpensTheWizardUnlessSwitchedOff)
{
    searchStage({ QStringLiteral("XQJ-AF") }, "6000", "1.5");
    Blowersl* f = form();
    Blowersl::plenumWizard() = [this] {
        ++mWizardShown;
        gPlenumOutletLoss = 0.25;
        gPlenumApplyOutletLoss = true;
        gPlenumApplyWallFactors = true;
    };
    f->command5_Click();
    EXPECT_EQ(mWizardShown, 1);
    ASSERT_GT(f->mRankCount, 0);
    EXPECT_EQ(f->SearchParameters->title(),
        QStringLiteral("Search Parameters: XQJ Fan performance adjusted for outlet losses ( +0.25) and Wall "
                       "Proximity Correction Factors"));
    gPlenumNoWizard = true;
    f->txtSP->setText(QStringLiteral("1.4"));
    f->command5_Click();
    EXPECT_EQ(mWizardShown, 1);
    EXPECT_FALSE(gPlenumApplyOutletLoss);
    EXPECT_FALSE(gPlenumApplyWallFactors);
    EXPECT_EQ(f->SearchParameters->title(), QStringLiteral("Search Parameters"));
}

TEST_F(BlowerslWindow, FiveQuickClicksOnTheCfmCaptionShowTheFilter)
{
    Blowersl* f = form();
    for (int i = 0; i < 4; ++i)
        f->lblCFM_Click();
    f->timerDebug_Timer(); // more than three seconds later
    f->lblCFM_Click();
    EXPECT_FALSE(gShowWhereOnCurve);
    for (int i = 0; i < 4; ++i)
        f->lblCFM_Click();
    EXPECT_TRUE(gShowWhereOnCurve);
    EXPECT_TRUE(f->cboWhereOnFanCurve->isVisibleTo(f->SearchParameters));
}

// The wizard opens 100 twips in from the corner of the selection window that asked for it,
// wherever that window stands, and whole on its screen; never at the screen's corner.
TEST_F(BlowerslWindow, PlenumWizardOpensOverItsWindow)
{
    struct Case {
        const char* name;
        QPoint owner;
    } cases[] = { { "near_the_corner", { 50, 40 } }, { "far_right_and_low", { 500, 400 } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blowersl* f = form();
        f->move(c.owner);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        frmXQJWizard* wizard = frmXQJWizard::instance();
        EXPECT_EQ(wizard->parentWidget(), f);
        const QRect screen = f->screen()->availableGeometry();
        const QRect placed(wizard->pos(), wizard->frameGeometry().size());
        EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();
        const QPoint wanted = f->frameGeometry().topLeft()
            + QPoint(platform::TwipsToPixelsX(100), platform::TwipsToPixelsY(100));
        // Where the window has room, exactly there; else pushed back onto the screen.
        if (screen.contains(QRect(wanted, placed.size())))
            EXPECT_EQ(wizard->pos(), wanted);
        else
            EXPECT_TRUE(placed.right() == screen.right() || placed.bottom() == screen.bottom());
        EXPECT_NE(wizard->pos(), screen.topLeft());
        if (const QString keep = testing_support::pictureFile(QStringLiteral("wizard-%1.png").arg(c.name));
            !keep.isEmpty()) {
            wizard->show();
            QTest::qWait(300);
            f->screen()->grabWindow(0).save(keep);
        }
        delete wizard;
        f->close();
        flushDeletes();
    }
}

// The wizard's pages, checked one by one as the user leaves them.
class XqjWizard : public BlowerslWindow {
protected:
    void SetUp() override
    {
        BlowerslWindow::SetUp();
        gSelCfm = 6000;
        gSelSp = 1.5f;
        gPlenumApplyOutletLoss = true;
        gPlenumApplyWallFactors = true;
        mWizard = frmXQJWizard::instance();
        mWizard->Form_Activate();
    }
    void TearDown() override
    {
        if (frmXQJWizard::isLoaded())
            delete frmXQJWizard::instance();
        flushDeletes();
        BlowerslWindow::TearDown();
    }
    int page() const { return mWizard->SSTab1->currentIndex(); }
    frmXQJWizard* mWizard = nullptr;
};

TEST_F(XqjWizard, FirstOpeningAndPageChecks)
{
    EXPECT_EQ(mWizard->windowTitle(), QStringLiteral("XQJ Wizard"));
    EXPECT_EQ(page(), 0);
    EXPECT_FALSE(mWizard->cmdPrevious->isEnabled());
    EXPECT_TRUE(mWizard->SSTab1->isTabEnabled(1));
    EXPECT_FALSE(mWizard->SSTab1->isTabEnabled(2));
    EXPECT_TRUE(mWizard->chkSPCF->isChecked());
    EXPECT_TRUE(mWizard->chkWallProximityCF->isChecked());
    EXPECT_FALSE(mWizard->chkSkipWallProximity->isChecked());
    EXPECT_FALSE(gPlenumApplyOutletLoss); // cleared until Finish
    EXPECT_EQ(mWizard->txtCFM->text(), QStringLiteral("6000"));

    struct Step {
        std::function<void()> answer;
        const char* refused; // the message when the page is left without the answer
    };
    const Step steps[] {
        { [this] { mWizard->optNorE[1]->setChecked(true); }, "Must Select a Plenum Geometry" },
        { [this] { mWizard->optForB[0]->setChecked(true); }, "Must select an outlet duct type" },
        { [this] { mWizard->optRorA[0]->setChecked(true); }, "Must select Radial or Axial" },
        { [this] {
             mWizard->optRecOrRound[0]->setChecked(true);
             mWizard->optRecOrRound_Click(0);
             mWizard->txtDuctWidth->setText(QStringLiteral("24"));
             mWizard->txtDuctHeight->setText(QStringLiteral("20"));
         },
            "Must select Outlet Duct Shape" },
        { [this] {
             mWizard->txtWallDimensionA->setText(QStringLiteral("30"));
             mWizard->txtWallDimensionB->setText(QStringLiteral("36"));
             mWizard->txtWallDimensionH->setText(QStringLiteral("60"));
         },
            "Must enter Wall Proximity Dimensions" },
    };
    mWizard->cmdNext_Click();
    ASSERT_EQ(page(), 1);
    for (int i = 0; i < int(std::size(steps)); ++i) {
        SCOPED_TRACE(steps[i].refused);
        messages().clear();
        messages().setNextAnswer(platform::ResultOk);
        mWizard->cmdNext_Click();
        EXPECT_EQ(page(), i + 1);
        ASSERT_EQ(messages().shownTexts(), QStringList { QLatin1String(steps[i].refused) });
        EXPECT_EQ(messages().shown()[0].icon(), platform::MsgCritical);
        steps[i].answer();
        messages().clear();
        mWizard->cmdNext_Click();
        EXPECT_EQ(page(), i + 2);
        EXPECT_TRUE(mWizard->cmdPrevious->isEnabled());
    }
    // The results page: the loss of a 24 x 20 in. duct at 6000 CFM and the factors per size.
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    EXPECT_EQ(mWizard->cmdNext->text(), QStringLiteral("&Finish"));
    EXPECT_EQ(mWizard->txtFPM->text(), QStringLiteral("1800"));
    EXPECT_EQ(mWizard->txtCurveNum->text(), QStringLiteral("2"));
    EXPECT_GT(mWizard->flexCF->columnCount(), 10);
    // Esc shows the previous page.
    QTest::keyClick(mWizard, Qt::Key_Escape);
    EXPECT_EQ(page(), 5);
    mWizard->cmdNext_Click();
    mWizard->cmdNext_Click(); // Finish with both boxes ticked
    EXPECT_TRUE(gPlenumApplyOutletLoss);
    EXPECT_TRUE(gPlenumApplyWallFactors);
    EXPECT_TRUE(gPlenumAnswers.HasAnswers);
    EXPECT_EQ(gPlenumAnswers.WallA, QStringLiteral("30"));
}

TEST_F(XqjWizard, RectangularWithoutHeightAndFinishWithoutCorrections)
{
    mWizard->optNorE[0]->setChecked(true);
    mWizard->optForB[1]->setChecked(true);
    mWizard->optRorA[1]->setChecked(true);
    for (int p = 1; p <= 4; ++p)
        mWizard->cmdNext_Click();
    ASSERT_EQ(page(), 4);
    mWizard->optRecOrRound[0]->setChecked(true);
    mWizard->txtDuctWidth->setText(QStringLiteral("24"));
    messages().setNextAnswer(platform::ResultOk);
    mWizard->cmdNext_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { "Must enter the Rectangular Duct Dimensions" });
    EXPECT_EQ(page(), 4);
    mWizard->txtDuctHeight->setText(QStringLiteral("20"));
    mWizard->cmdNext_Click();
    mWizard->chkSkipWallProximity->setChecked(true);
    mWizard->chkSkipWallProximity_Click();
    EXPECT_FALSE(mWizard->chkWallProximityCF->isChecked());
    mWizard->cmdNext_Click(); // Skip ticked: empty distances pass
    ASSERT_EQ(page(), 6);
    mWizard->chkSPCF->setChecked(false);
    messages().clear();
    messages().setNextAnswer(platform::ResultNo);
    mWizard->cmdNext_Click();
    EXPECT_EQ(messages().shownTexts(),
        QStringList { "Are you sure you do not want to apply any correction factors?" });
    EXPECT_EQ(page(), 6);
    EXPECT_FALSE(mWizard->unloaded());
}

TEST_F(XqjWizard, FinishNeverAppliesALossThatWasNotComputed)
{
    mWizard->optNorE[1]->setChecked(true);
    mWizard->optForB[0]->setChecked(true);
    mWizard->optRorA[0]->setChecked(true);
    mWizard->optRecOrRound[1]->setChecked(true);
    mWizard->txtDuctDiameter->setText(QStringLiteral("12"));
    mWizard->chkSkipWallProximity->setChecked(true);
    mWizard->chkSkipWallProximity_Click();
    for (int p = 0; p < 6; ++p)
        mWizard->cmdNext_Click();
    ASSERT_EQ(page(), 6);
    // The duct box emptied behind the wizard's back: the calculation fails on a zero area.
    mWizard->txtDuctDiameter->setText(QString());
    messages().setNextAnswer(platform::ResultOk);
    mWizard->chkSPCF->setChecked(true);
    mWizard->chkSkipWallProximity->setChecked(false);
    mWizard->chkSPCF_Click();
    EXPECT_EQ(messages().shownTexts(),
        QStringList {
            "The outlet duct has no area: the outlet velocity and its loss cannot be worked out. Enter the "
            "duct's width and height, or its diameter." });
    mWizard->cmdNext_Click();
    EXPECT_FALSE(gPlenumApplyOutletLoss);
}

} // namespace

// The wizard answered as for a 36 x 24 in. rectangular outlet, a normal plenum with a flush radial
// outlet, walls at a = b = 30 in. and h = 20 in.: the wheels from 15 in. up do not fit. The same
// duty in either unit system lists the same models, none of the sizes that do not fit, and every
// listed model draws its small curve.
TEST_F(BlowerslWindow, PlenumDutyGivesOneAnswerInEitherUnitSystem)
{
    const auto answerWizard = [] {
        frmXQJWizard* wizard = frmXQJWizard::instance();
        wizard->Form_Activate();
        wizard->optNorE[1]->setChecked(true);
        wizard->optForB[0]->setChecked(true);
        wizard->optRorA[0]->setChecked(true);
        wizard->optRecOrRound[0]->setChecked(true);
        wizard->optRecOrRound_Click(0);
        wizard->txtDuctWidth->setText(QStringLiteral("36"));
        wizard->txtDuctHeight->setText(QStringLiteral("24"));
        wizard->txtWallDimensionA->setText(QStringLiteral("30"));
        wizard->txtWallDimensionB->setText(QStringLiteral("30"));
        wizard->txtWallDimensionH->setText(QStringLiteral("20"));
        for (int page = 0; page < 7; ++page)
            wizard->cmdNext_Click(); // the pages, then Finish
        delete wizard;
    };
    struct Run {
        const char* name;
        bool metric;
        const char *cfm, *sp;
    } runs[] = {
        // 4238 CFM at 2.0 in. wg: only the sizes that do not fit could make it.
        { "inch_pound", false, "4238", "2.0" },
        { "si", true, "2000", "500" },
        // 2500 CFM at 1.5 in. wg: the small sizes make it, corrected for their walls.
        { "small_inch_pound", false, "2500", "1.5" },
        { "small_si", true, "1180", "374" },
    };
    QList<QStringList> listed;
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        gMetricUnits = run.metric;
        gImperialUnits = !run.metric;
        Blowersl::plenumWizard() = answerWizard;
        // Both corrections offered, as at program start.
        gPlenumApplyOutletLoss = gPlenumApplyWallFactors = true;
        searchStage({ QStringLiteral("XQJ-AF") }, run.cfm, run.sp);
        Blowersl* f = form();
        if (listed.size() < 2)
            messages().setNextAnswer(platform::ResultOk);
        f->command5_Click();
        EXPECT_TRUE(gPlenumApplyWallFactors);
        EXPECT_EQ(gPlenumRpmFactor[16], -1); // the wizard's answer: too big for this plenum
        EXPECT_NE(gPlenumRpmFactor[12], 1); // a size that fits, close to the walls
        QStringList models;
        for (int i = 1; i <= f->mRankCount; ++i) {
            models << f->mRankModel[i];
            EXPECT_LT(vb::Val(f->mRankModel[i].mid(4)), 15) << f->mRankModel[i].toStdString();
        }
        listed << models;
        if (listed.size() > 2) {
            // Every size that runs at the duty is listed, wheel 10 with the rest: no size is left
            // out for a curve that cannot be drawn (nor is one said to be, below).
            EXPECT_EQ(models,
                (QStringList { QStringLiteral("XQJ-13"), QStringLiteral("XQJ-13-II"),
                    QStringLiteral("XQJ-12"), QStringLiteral("XQJ-12-II"), QStringLiteral("XQJ-10-II") }));
        }
        if (models.isEmpty()) {
            EXPECT_EQ(messages().shownTexts().size(), 1);
            EXPECT_TRUE(messages().shownTexts().value(0).startsWith(QLatin1String("No Matches")));
        }
        // Every listed model draws its small curve, at positive airflows and inside the chart,
        // ending near its free delivery: not out at the 50,000 CFM of an unsolved rewrite.
        const double dutyX = run.metric ? vb::Val(run.cfm) : vb::Val(run.cfm) / 100;
        for (int row = 0; row < std::min<int>(f->mRankCount, f->grdModels->rowCount()); ++row) {
            f->grdModels->setCurrentCell(row, 0);
            f->grdModels_RowColChange();
            const QString model = f->mRankModel[f->mSelectedResult];
            SCOPED_TRACE(model.toStdString());
            const QList<QPointF> curve = f->graphSmall->points(1);
            ASSERT_FALSE(curve.isEmpty());
            EXPECT_GT(curve.last().x(), 0);
            EXPECT_LT(curve.last().x(), 4 * dutyX);
            for (const QPointF& point : curve) {
                EXPECT_GE(point.x(), 0);
                EXPECT_LE(point.y(), f->graphSmall->yAxisMaximum() * (1 + 1e-6));
            }
        }
        // Listing the sizes and drawing each one's curve said nothing ("Could not solve the XQJ
        // Equation." was the box of wheel 10).
        if (!models.isEmpty())
            EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
        messages().clear();
        f->close();
        flushDeletes();
    }
    // One duty, one answer in either unit system.
    ASSERT_EQ(listed.size(), 4);
    EXPECT_TRUE(listed[0].isEmpty());
    EXPECT_EQ(listed[1], listed[0]);
    EXPECT_FALSE(listed[2].isEmpty());
    EXPECT_EQ(listed[3], listed[2]);
}
