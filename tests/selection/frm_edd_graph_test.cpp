// The direct-drive curve window: the graph file written and printed by its Print, the graph file
// alone for the submittal builder's hidden use, the duty it was opened with kept for every
// redraw whatever the shared globals hold, a zero airflow reported without a drawing, and the
// window's size floor.

#include "support/multi_line_boxes.h"
#include "support/test_support.h"

#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "selection/dd_chart.h"
#include "selection/fan_curve_math.h"
#include "selection/frm_edd_graph.h"
#include "shell/globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using testing_support::messages;
using testing_support::printer;

namespace {

constexpr int32_t kRow = 12;

class FrmEddGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gDataPath = mFolder.path();
        gMetricUnits = false;
        gImperialUnits = true;
        fillRow(false);
    }
    void TearDown() override
    {
        if (frmEDDGraph::isLoaded())
            frmEDDGraph::instance()->unload();
        QApplication::processEvents();
        gMetricUnits = false;
        gImperialUnits = true;
        gDataPath.clear();
    }

    static void fillRow(bool metric)
    {
        dd::fillTap(kRow, 1, { 400, 1200, 1.0, 0.0002, -8e-7, 1050 }, 0.5 / 640000.0,
            dd::displayFactors(metric), false);
        dd::fillTap(kRow, 2, {}, 0.5 / 640000.0, dd::displayFactors(metric), false);
        dd::fillTap(
            kRow, 3, { 300, 900, 0.6, 0, -4e-7, 750 }, 0.5 / 640000.0, dd::displayFactors(metric), false);
        gDdSpeedCount.set(kRow, 2);
    }

    static DirectDrivePoint selection(float cfm = 800, float sp = 0.5f)
    {
        DirectDrivePoint point;
        point.Series = QStringLiteral("DD");
        point.Model = QStringLiteral("DD-10");
        point.CFM = cfm;
        point.SP = sp;
        point.CurveRow = kRow;
        return point;
    }

    QString graphFile() const
    {
        return QDir(mFolder.file(QStringLiteral("REPORTS"))).filePath(QStringLiteral("ZEPGRAPH.SVG"));
    }

    testing_support::TempFolder mFolder;
};

TEST_F(FrmEddGraphTest, PrintReplacesTheGraphFileAndPrintsIt)
{
    ASSERT_TRUE(QDir().mkpath(mFolder.file(QStringLiteral("REPORTS"))));
    {
        QFile old(graphFile());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    frmEDDGraph* form = frmEDDGraph::instance();
    form->setSelection(selection());
    form->cmdPrint->click();

    QFile file(graphFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray picture = file.readAll();
    EXPECT_TRUE(picture.contains("<svg"));
    EXPECT_TRUE(picture.contains("Desired Point"));
    EXPECT_EQ(printer().jobFiles.size(), 1);
    EXPECT_EQ(printer().calls, QStringList({ "dialog:Print", "job:Fan Curve" }));
    EXPECT_FALSE(gGraphPrintRequest);
    EXPECT_TRUE(messages().shownTexts().isEmpty());

    // A later redraw (a resize) neither writes nor prints.
    QFile::remove(graphFile());
    form->cmdDraw_Click();
    EXPECT_FALSE(QFile::exists(graphFile()));
    EXPECT_EQ(printer().jobFiles.size(), 1);
}

// Cancel in the print dialog, with a printer or without one: nothing printed, no box, no job
// file, and the print request and wait cursor gone with the redraw.
TEST_F(FrmEddGraphTest, ACancelledPrintDialogPrintsNothing)
{
    frmEDDGraph* form = frmEDDGraph::instance();
    form->setSelection(selection());
    for (bool installed : { true, false }) {
        SCOPED_TRACE(installed ? "printer" : "no printer");
        printer().printerInstalled = installed;
        printer().calls.clear();
        printer().nextDialogAnswers.push_back(false);
        form->cmdPrint->click();
        EXPECT_EQ(printer().calls, QStringList { QStringLiteral("dialog:Print") });
        EXPECT_TRUE(printer().jobFiles.isEmpty());
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        EXPECT_FALSE(gGraphPrintRequest);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(FrmEddGraphTest, HiddenUseWritesOnlyTheGraphFile)
{
    frmEDDGraph* form = frmEDDGraph::instance();
    form->chkPrintToFile->setChecked(true);
    DrawDirectDriveCurve(selection());
    EXPECT_TRUE(QFile::exists(graphFile()));
    EXPECT_TRUE(printer().jobFiles.isEmpty());
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(form->mLayoutBusy); // nothing of its own was laid out or drawn
}

// The hidden AMCA statement box lets Tab and Shift+Tab move on, as every box of several lines.
TEST_F(FrmEddGraphTest, TabLeavesTheStatement)
{
    EXPECT_EQ(testing_support::TabLeavesEveryMultiLineBox(frmEDDGraph::instance()),
        QStringList { "txtAMCAStatement" });
}

TEST_F(FrmEddGraphTest, ZeroAirflowIsReportedAndNothingIsPrinted)
{
    frmEDDGraph* form = frmEDDGraph::instance();
    form->setSelection(selection());
    form->cmdDraw_Click();
    const QString drawn = form->GraphLarge->title();
    form->setSelection(selection(0, 0.5f));
    messages().setNextAnswer(platform::ResultOk);
    form->cmdPrint->click();
    EXPECT_EQ(messages().shownTexts(),
        QStringList { QStringLiteral("The duty airflow is 0: enter an airflow above 0.") });
    EXPECT_FALSE(QFile::exists(graphFile()));
    EXPECT_TRUE(printer().jobFiles.isEmpty());
    EXPECT_FALSE(gGraphPrintRequest);
    EXPECT_EQ(form->GraphLarge->title(), drawn);
}

// Draw's click reports a failing drawing in its message box; nothing is thrown out of the click
// into the event loop.
TEST_F(FrmEddGraphTest, DrawReportsAFailureInsteadOfThrowingItOut)
{
    frmEDDGraph* form = frmEDDGraph::instance();
    form->setSelection(selection(0, 0.5f));
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_NO_THROW(form->cmdDraw->click());
    EXPECT_EQ(messages().shownTexts(),
        QStringList { QStringLiteral("The duty airflow is 0: enter an airflow above 0.") });
    // The clipboard's confirmation carries the information icon.
    ASSERT_TRUE(QDir().mkpath(platform::resolvePath(gDataPath, QStringLiteral("Reports"))));
    messages().clear();
    form->setSelection(selection());
    form->cmdDraw->click();
    messages().setNextAnswer(platform::ResultOk);
    form->cmdCurvetoClipboard->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text, QStringLiteral("Fan Curve has been saved to the Clipboard"));
    EXPECT_EQ(messages().shown()[0].style, platform::MsgOk | platform::MsgInformation);
}

TEST_F(FrmEddGraphTest, KeepsTheDutyItWasOpenedWithForEveryRedraw)
{
    gMetricUnits = true;
    gImperialUnits = false;
    dd::clearTable();
    fillRow(true);
    frmEDDGraph* form = frmEDDGraph::openFor(nullptr, selection(1250, 0.5f));
    const QString expected = QStringLiteral("TARNO Model DD-10\nl/s=589.93  Pa=124.54");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("DD-10 Fan Curve"));
    EXPECT_EQ(form->GraphLarge->title(), expected);
    EXPECT_EQ(form->GraphLarge->xAxisTitle(), QStringLiteral("Volume (l/s)"));
    EXPECT_EQ(form->GraphLarge->yAxisTitle(), QStringLiteral("Static Pressure (Pa)"));

    // The selection window puts its display values back into the shared duty; the window's
    // redraws and print keep to the duty it was opened with.
    gSelCfm = 589.93f;
    gSelSp = 124.54f;
    form->GraphLarge->clear();
    form->resize(form->width() + 40, form->height() + 30);
    form->Form_Resize();
    EXPECT_EQ(form->GraphLarge->title(), expected);
    form->cmdPrint->click();
    EXPECT_EQ(form->GraphLarge->title(), expected);
    EXPECT_TRUE(QFile::exists(graphFile()));
}

TEST_F(FrmEddGraphTest, LayoutKeepsTheSizeFloorAndTheButtonsBelowTheChart)
{
    frmEDDGraph* form = frmEDDGraph::openFor(nullptr, selection());
    form->resize(200, 150);
    form->Form_Resize();
    EXPECT_TRUE(form->width() >= 800 || platform::PixelsToTwipsX(form->width()) >= 6500);
    EXPECT_GE(platform::PixelsToTwipsY(form->height()), 4000);
    EXPECT_TRUE(form->cmdPrint->isVisible());
    EXPECT_TRUE(form->cmdClose->isVisible());
    EXPECT_FALSE(form->cmdDraw->isVisible());
    EXPECT_GT(form->cmdPrint->y(), form->GraphLarge->geometry().bottom());
    EXPECT_LT(form->cmdCurvetoClipboard->y(), form->cmdPrint->y());
    EXPECT_NEAR(form->cmdClose->geometry().right(), form->GraphLarge->geometry().right(), 2);
    EXPECT_FALSE(form->GraphLarge->isEmpty());
}

// "Curve to Clipboard" keeps clear of its button's edges, as the window lays itself out.
TEST_F(FrmEddGraphTest, TheClipboardButtonHoldsItsCaptionWithRoomToSpare)
{
    frmEDDGraph* form = frmEDDGraph::openFor(nullptr, selection());
    form->show();
    form->Form_Resize();
    QPushButton* button = form->cmdCurvetoClipboard;
    const int caption = button->fontMetrics().horizontalAdvance(QStringLiteral("Curve to Clipboard"));
    EXPECT_GE(button->width(), button->sizeHint().width());
    EXPECT_GE(button->width() - caption, 2 * 8) << "caption " << caption << " in " << button->width();
    // The AMCA statement beside it starts right of it.
    EXPECT_GT(form->txtAMCAStatement->x(), button->geometry().right());
    if (const QString file = testing_support::pictureFile(QStringLiteral("edd-graph-clipboard.png"));
        !file.isEmpty())
        form->grab().save(file);
}

TEST_F(FrmEddGraphTest, ClosingSavesThePlacementTheNextOpeningRestores)
{
    frmEDDGraph* form = frmEDDGraph::openFor(nullptr, selection());
    form->resize(900, 640);
    form->cmdClose->click();
    QApplication::processEvents();
    EXPECT_FALSE(frmEDDGraph::isLoaded());
    form = frmEDDGraph::openFor(nullptr, selection());
    EXPECT_EQ(form->size(), QSize(900, 640));

    // The hidden use saves nothing.
    form->unload();
    frmEDDGraph* hidden = frmEDDGraph::instance();
    hidden->chkPrintToFile->setChecked(true);
    hidden->resize(700, 500);
    DrawDirectDriveCurve(selection());
    hidden->unload();
    form = frmEDDGraph::openFor(nullptr, selection());
    EXPECT_EQ(form->size(), QSize(900, 640));
}

} // namespace
