// The interactive fan curve on the demo catalogue: the RPM options checked at load and kept for
// the next opening, Apply and its refusals, markers and Clear Marks, the read-out following the
// cursor or the click, and the blower selection's Curve Zoom opening the window.

#include "support/demo_template.h"
#include "support/multi_line_boxes.h"
#include "support/test_support.h"

#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "platform/gui/fan_chart.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/frm_graph.h"
#include "shell/globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using testing_support::messages;

namespace {

// Drives the interactive fan curve window on a copy of the demo catalogue, by clicks on its
// controls and by direct calls to its handlers. The fixture picks one model and leaves its curve
// in gModel and a mid-curve duty in the gSel globals, which the window reads when it loads.
// Options, speeds and notes go back to globals, so a case sets globals, opens, acts, then checks
// both the controls and the globals. Message boxes are answered in advance and their texts read
// afterwards. Between two openings the old window has to be unloaded and its deferred delete
// flushed, or the next check could meet the old one.
void flushDeletes()
{
    // Qt holds deferred deletes back for the event loop, which a test body does not return to, and
    // processEvents alone does not run them. Sending them by hand destroys an unloaded window at
    // this point.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FrmGraph : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty());
        // A demo GK model at a duty in the middle of its curve.
        for (const char* model : { "GK-20", "GK-24", "GK-27", "GK-30", "GK-33" }) {
            // LoadModel makes the rating bring the model's tables into gModel. The loop stops at
            // the first model with 3 to 20 curve points, before another rating can replace those
            // tables, so gModel and gSelModel still name the same fan.
            FanPoint point;
            point.Series = QStringLiteral("GK");
            point.Model = QLatin1String(model);
            point.CFM = 1000;
            point.SP = 1;
            point.LoadModel = true;
            RateBeltDriveFan(point);
            if (gModel.PointCount > 2 && gModel.PointCount <= 20) {
                gSelSeries = point.Series;
                gSelModel = point.Model;
                break;
            }
        }
        ASSERT_FALSE(gSelModel.isEmpty());
        // The curve arrays count from 1, so this is the middle point: 3 points give 2, 20 points
        // give 10. Row 1 holds the airflow and row 2 the static pressure.
        const int mid = (gModel.PointCount + 1) / 2;
        gSelCfm = gModel.Curve[1][size_t(mid)];
        gSelSp = gModel.Curve[2][size_t(mid)];
        mMaxRpm = vb::Val(gModel.Texts[1]);
        ASSERT_GT(mMaxRpm, 0);
    }
    void TearDown() override
    {
        // The isLoaded checks keep instance() from building a window just to close it. The curve
        // window goes first because Curve Zoom makes it a child of the selection window.
        if (frmGraph::isLoaded())
            frmGraph::instance()->unload();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        flushDeletes();
    }

    frmGraph* open()
    {
        frmGraph* f = frmGraph::instance();
        f->show();
        QApplication::processEvents();
        return f;
    }

    void reopen()
    {
        // Unloading stores the choices in the globals and the new window reads them back. Pointers
        // to the old window are dead after this, so callers fetch the instance again.
        frmGraph::instance()->unload();
        flushDeletes();
        open();
    }

    testing_support::TempFolder mTemp;
    double mMaxRpm = 0;
};

TEST_F(FrmGraph, StoredOptionIsCheckedAgainstTheModelAtLoad)
{
    struct Case {
        const char* name;
        int stored;
        double motorRpm, blowerRpm;
        int opened;
    };
    // The opener leaves the duty's fan speed in gSelRpm: half the model's maximum here.
    const double overBlower = mMaxRpm + 1;
    // With the duty at half the maximum, the motor limit as worked out in the Apply test is twice
    // 1725, or 3450 RPM. So 1725 is kept and 34500 is dropped. A blower speed equal to the maximum
    // still passes, one RPM more does not. A refused option falls back to 0.
    const Case cases[] = {
        { "two_speed_kept", 1, 0, 0, 1 },
        { "motor_within", 4, 1725, 0, 4 },
        { "motor_too_fast_for_this_model", 4, 1725 * 20, 0, 0 },
        { "motor_zero", 4, 0, 0, 0 },
        { "blower_at_maximum", 5, 0, mMaxRpm, 5 },
        { "blower_over_maximum", 5, 0, overBlower, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The globals are set before the window opens because the check happens at load. Closing
        // the previous case's window may have changed them, so each case sets all of them anew.
        gRpmOption = int16_t(c.stored);
        gSpecifiedMotorRpm = c.motorRpm;
        gSpecifiedBlowerRpm = c.blowerRpm;
        gSelRpm = float(mMaxRpm / 2);
        frmGraph* f = open();
        EXPECT_EQ(f->selectedRpmOption(), c.opened);
        // The corrected option is written back to the global as well, so the drawing and the radio
        // buttons agree.
        EXPECT_EQ(gRpmOption, c.opened);
        EXPECT_EQ(f->txtSpecifiedMotorRPM->isEnabled(), c.opened == 4);
        EXPECT_EQ(f->txtSpecifiedBlowerRPM->isEnabled(), c.opened == 5);
        f->unload();
        flushDeletes();
    }
}

TEST_F(FrmGraph, OptionsRedrawAtOnceSpecifiedSpeedsWaitForApply)
{
    frmGraph* f = open();
    EXPECT_FALSE(f->GraphLarge->isEmpty());
    // Option 2 needs no typed speed, so it takes effect on the click and leaves Apply disabled.
    f->optRPMType[2]->click();
    EXPECT_EQ(gRpmOption, 2);
    EXPECT_FALSE(f->cmdApply->isEnabled());

    f->optRPMType[5]->click();
    EXPECT_EQ(gRpmOption, 2); // not until Apply
    EXPECT_TRUE(f->cmdApply->isEnabled());
    EXPECT_TRUE(f->txtSpecifiedBlowerRPM->isEnabled());
    // Ten RPM under the maximum is within the limit, so Apply takes the speed without a message
    // and disables itself again.
    f->txtSpecifiedBlowerRPM->setText(vb::CStr(mMaxRpm - 10));
    f->cmdApply->click();
    EXPECT_EQ(gRpmOption, 5);
    EXPECT_EQ(gSpecifiedBlowerRpm, mMaxRpm - 10);
    EXPECT_FALSE(f->cmdApply->isEnabled());
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
}

TEST_F(FrmGraph, ApplyRefusesSpeedsOverTheLimitAndReturnsToThePreviousOption)
{
    frmGraph* f = open();
    f->optRPMType[3]->click();
    ASSERT_EQ(gRpmOption, 3);
    // Taken before a motor speed is tried, because the expected limit scales from the speed rated
    // under option 3.
    const float rated = gSelRpm;
    ASSERT_GT(rated, 0);

    // A click on the label selects the option just as its radio button would.
    f->lblMotorRPM_Click();
    ASSERT_EQ(f->selectedRpmOption(), 4);
    f->txtSpecifiedMotorRPM->setText(QStringLiteral("99999"));
    messages().setNextAnswer(platform::ResultOk);
    f->cmdApply_Click();
    // The motor may turn faster by the same ratio as the blower: a maximum of 2000 and a rated
    // 1000 RPM give 2000 x 1725 / 1000 = 3450. Adding 0.99 before Int lifts a fraction to the next
    // whole RPM, so 3450.4 is quoted as 3451.
    const QString motorLimit = vb::CStr(vb::Int(mMaxRpm * 1725 / rated + 0.99));
    ASSERT_EQ(messages().shownTexts(),
        QStringList {
            QStringLiteral("The specified RPM is over the limit of %1 RPM for this blower configuration.")
                .arg(motorLimit) });
    // A refusal puts back the option that was in force before and resets the typed speed to 0, so
    // the rejected value cannot be applied by a second click.
    EXPECT_EQ(f->selectedRpmOption(), 3);
    EXPECT_EQ(gRpmOption, 3);
    EXPECT_EQ(f->txtSpecifiedMotorRPM->text(), QStringLiteral("0"));

    messages().clear();
    f->lblBlowerRPM_Click();
    // One RPM over is enough to be refused. The blower limit is the model's maximum itself, with
    // no scaling by the rated speed.
    f->txtSpecifiedBlowerRPM->setText(vb::CStr(mMaxRpm + 1));
    messages().setNextAnswer(platform::ResultOk);
    f->cmdApply_Click();
    ASSERT_EQ(messages().shownTexts(),
        QStringList { QStringLiteral("The specified Blower RPM is over the limit of %1 RPM for this model")
                          .arg(vb::CStr(mMaxRpm)) });
    EXPECT_EQ(f->selectedRpmOption(), 3);
    EXPECT_EQ(f->txtSpecifiedBlowerRPM->text(), QStringLiteral("0"));

    // A duty without a rating gives no limit to quote: the message says why instead.
    messages().clear();
    f->lblMotorRPM_Click();
    f->txtSpecifiedMotorRPM->setText(QStringLiteral("1725"));
    // The limit divides by this speed, so a zero would put an infinite number into the message.
    gSelRpm = 0;
    messages().setNextAnswer(platform::ResultOk);
    f->cmdApply_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shownTexts().first().contains(QStringLiteral("no rating")));
    EXPECT_FALSE(messages().shownTexts().first().contains(QStringLiteral("inf")));
    EXPECT_EQ(gRpmOption, 3);
}

TEST_F(FrmGraph, ChoicesAndNotesAreKeptForTheNextOpening)
{
    frmGraph* f = open();
    f->optRPMType[1]->click();
    f->txtUserNotes->setPlainText(QStringLiteral("Belt guard by others"));
    // A chosen but unapplied speed is stored too; the next load checks it.
    f->optRPMType[5]->click();
    f->txtSpecifiedBlowerRPM->setText(vb::CStr(mMaxRpm - 1));
    reopen();
    EXPECT_EQ(gGraphUserNotes, QStringLiteral("Belt guard by others"));
    EXPECT_EQ(gSpecifiedBlowerRpm, mMaxRpm - 1);
    // The window was rebuilt by reopen, so the old pointer must not be used.
    f = frmGraph::instance();
    // The unapplied option survives because its speed, one RPM under the maximum, passes the check
    // at load.
    EXPECT_EQ(f->selectedRpmOption(), 5);
    EXPECT_EQ(f->txtSpecifiedBlowerRPM->text(), vb::CStr(mMaxRpm - 1));
    EXPECT_EQ(f->txtUserNotes->toPlainText(), QStringLiteral("Belt guard by others"));

    // Option 1 applies on the click and replaces the stored option 5, which shows that the last
    // choice wins.
    f->optRPMType[1]->click();
    reopen();
    EXPECT_EQ(frmGraph::instance()->selectedRpmOption(), 1);
}

TEST_F(FrmGraph, ReadOutFollowsTheCursorOrTheClickAndMarkersStay)
{
    frmGraph* f = open();
    platform::FanChart* chart = f->GraphLarge;
    const double h = chart->height();
    // The middle of the plot area, in the control's pixels from its top left.
    const double x = chart->plotExtent(7) + chart->plotExtent(5) / 2;
    // Handler coordinates run down from the top while the plot's extents count up from the bottom,
    // hence the subtraction. In a control 400 high with a 300 high plot starting at 40, the middle
    // is 400 - (40 + 150) = 210.
    const double y = h - (chart->plotExtent(8) + chart->plotExtent(6) / 2);
    f->GraphLarge_MouseMove(x, y);
    EXPECT_TRUE(f->crossHairShown());
    EXPECT_FALSE(f->lblCCfm->text().isEmpty());
    EXPECT_FALSE(f->lblCHP->text().isEmpty());
    EXPECT_FALSE(f->lblCStatus->text().isEmpty());
    const QString middle = f->lblCCfm->text();

    // Into the margin: the normal pointer and the duty point's values.
    f->GraphLarge_MouseMove(2, 2);
    EXPECT_FALSE(f->crossHairShown());
    EXPECT_EQ(f->lblCCfm->text(), vb::Format(double(gSelCfm), QStringLiteral("#,### ")));

    // Click mode: moving changes nothing, the click rates and marks.
    f->chkCalcOnClick->setChecked(true);
    f->GraphLarge_MouseMove(x, y);
    // The labels still show the duty point left by the move into the margin, so they differ from
    // the mid-plot reading until the click.
    EXPECT_NE(f->lblCCfm->text(), middle);
    // The click handler takes no position. It rates the place of the last mouse move, so a move
    // has to come first.
    f->GraphLarge_Click();
    EXPECT_EQ(f->lblCCfm->text(), middle);
    EXPECT_EQ(f->markerCount(), 1);
    // isHidden looks at the button's own state. The button appears with the first mark and goes
    // away again when the marks are cleared.
    EXPECT_FALSE(f->cmdClearMarks->isHidden());
    // Its caption, as every button's of the window, keeps clear of the button's edges.
    EXPECT_EQ(testing_support::CrampedButtons(f, 12), QStringList());
    f->GraphLarge_MouseMove(x / 2, y);
    f->GraphLarge_Click();
    EXPECT_EQ(f->markerCount(), 2);

    f->cmdClearMarks->click();
    EXPECT_EQ(f->markerCount(), 0);
    EXPECT_TRUE(f->cmdClearMarks->isHidden());
}

TEST_F(FrmGraph, ClipboardSaysSavedOnlyWhenItHoldsThePicture)
{
    frmGraph* f = open();
    messages().setNextAnswer(platform::ResultOk);
    f->cmdCurvetoClipboard->click();
    EXPECT_EQ(
        messages().shownTexts(), QStringList { QStringLiteral("Fan Curve has been saved to the Clipboard") });
    // The curve window confirms with the information icon.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].style, platform::MsgOk | platform::MsgInformation);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    // Either a bitmap or an SVG counts as the picture.
    EXPECT_TRUE(data->hasImage() || data->hasFormat(QStringLiteral("image/svg+xml")));

    // Nothing drawn: the clipboard is emptied and the message says the copy failed.
    messages().clear();
    f->GraphLarge->clear();
    messages().setNextAnswer(platform::ResultOk);
    f->cmdCurvetoClipboard->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(
        messages().shownTexts().first().startsWith(QStringLiteral("The fan curve could not be copied")));
    // The clipboard's data is fetched again because the earlier pointer belongs to the contents
    // that were replaced. No data at all is accepted too.
    data = QGuiApplication::clipboard()->mimeData();
    EXPECT_FALSE(data && data->hasImage());
}

TEST_F(FrmGraph, CurveZoomOpensTheWindowWithTheStatementTabOnlyWhenThereIsOne)
{
    struct Case {
        const char* name;
        QString statement;
        bool tabShown;
    };
    const Case cases[] = {
        { "no_statement", QString(), false },
        { "statement", QStringLiteral("Zephal certifies that the GK blowers shown herein are licensed."),
            true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Blowersl* b = Blowersl::instance();
        // The test fills the result grid by hand instead of running a selection, so it also has to
        // provide the table if the window has none yet.
        if (!b->grdModels)
            b->grdModels = new QTableWidget(b);
        {
            // Setting cells and the current cell sends signals from both the table and its
            // selection model. Both are blocked so that the window's handlers do not run on
            // half-filled results, and released before the Curve Zoom click.
            QSignalBlocker quiet(b->grdModels);
            QSignalBlocker quietSelection(b->grdModels->selectionModel());
            // At least the 11 columns of the sample row, without cutting off columns the window
            // already made.
            b->grdModels->setColumnCount(std::max(11, b->grdModels->columnCount()));
            b->grdModels->setRowCount(1);
            const QStringList cells
                = { "1", gSelModel, "", "", "", "1450", "3.25", "68.2", "80", "12.5", "1" };
            for (int col = 0; col < cells.size(); ++col)
                b->grdModels->setItem(0, col, new QTableWidgetItem(cells[col]));
            b->grdModels->setCurrentCell(0, 1);
        }
        // The ranking arrays count from 1 while the grid and mResultData count from 0, so grid row
        // 0, rank 1 and result 0 are the same fan.
        b->mRankSeries[1] = gSelSeries;
        b->mRankModel[1] = gSelModel;
        b->mRankCount = 1;
        b->mResultAmcaText[1] = c.statement;
        if (b->mResultData.empty())
            b->mResultData.resize(1);
        // Columns 7 and 8 carry the outlet size as text. The click turns them into gOutletWidth
        // and gOutletHeight, which are zeroed first so that the values checked below can come from
        // nowhere else.
        b->mResultData[0][7] = QStringLiteral("12");
        b->mResultData[0][8] = QStringLiteral("18");
        gOutletWidth = gOutletHeight = 0;

        b->graphSmall_Click();
        ASSERT_TRUE(frmGraph::isLoaded());
        frmGraph* f = frmGraph::instance();
        EXPECT_TRUE(f->isVisible());
        // Owned by the selection window but not modal, so the user can go on working in the window
        // behind it.
        EXPECT_EQ(f->parentWidget(), b);
        EXPECT_FALSE(f->isModal());
        EXPECT_TRUE(f->chkResize->isChecked());
        EXPECT_EQ(f->SSTab1->isTabVisible(0), c.tabShown);
        EXPECT_EQ(f->txtAMCAStatement->toPlainText(), c.statement);
        EXPECT_EQ(gOutletWidth, 12);
        EXPECT_EQ(gOutletHeight, 18);
        EXPECT_FALSE(f->GraphLarge->isEmpty());
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();

        // The second opening loads the window afresh.
        QPointer<frmGraph> first = f;
        b->graphSmall_Click();
        flushDeletes();
        EXPECT_TRUE(first.isNull());
        ASSERT_TRUE(frmGraph::isLoaded());
        frmGraph::instance()->unload();
        flushDeletes();
    }
}

// The curve window's User Notes and AMCA statement, and the selection window's boxes of several
// lines it opens over, let Tab and Shift+Tab move on and type no tab.
TEST_F(FrmGraph, TabLeavesEveryMultiLineBox)
{
    frmGraph* f = open();
    f->txtUserNotes->setPlainText(QStringLiteral("Belt guard by others"));
    // The names are compared whole and in order, so adding or renaming such a box in either window
    // means changing these lists.
    EXPECT_EQ(
        testing_support::TabLeavesEveryMultiLineBox(f), (QStringList { "txtAMCAStatement", "txtUserNotes" }));
    EXPECT_EQ(testing_support::TabLeavesEveryMultiLineBox(Blowersl::instance()),
        (QStringList { "rtfCommon", "rtfDuctedAnd", "rtfDuctedOR", "rtfFeatures" }));
}

} // namespace
