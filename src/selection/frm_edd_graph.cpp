/*
 * Shows the tap curve of one direct-drive selection in a resizable, modeless window. openFor
 * replaces a loaded window with a fresh one and hands it the selection; Form_Resize then places
 * the controls and draws. Later redraws, for printing or after a switch of units, go through the
 * same draw(), which works from the stored selection. Two flags steer this: mLayoutBusy holds back
 * layouts, and mLaidOut holds back unit redraws until a layout has taken place.
 */
#include "selection/frm_edd_graph.h"

#include "engine/engine_globals.h"
#include "engine/sound.h"
#include "platform/db_error.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "selection/dd_chart.h"
#include "selection/fan_curve_math.h"
#include "selection/frm_dd_blowers.h"
#include "selection/frm_graph.h"
#include "selection/picture_windows.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <exception>

using platform::named;
using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::TwipsRect;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

namespace {

constexpr int kDesignWidth = 10005;
constexpr int kDesignHeight = 7035;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 350;

// The print request for the length of one redraw; cleared however the redraw ends.
class PrintRequest {
public:
    // Qt keeps override cursors on a stack, so this call needs exactly one restore, which the
    // destructor makes.
    PrintRequest()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        gGraphPrintRequest = true;
    }
    ~PrintRequest()
    {
        gGraphPrintRequest = false;
        QApplication::restoreOverrideCursor();
    }
    // A copy would clear the flag and restore the cursor a second time.
    PrintRequest(const PrintRequest&) = delete;
    PrintRequest& operator=(const PrintRequest&) = delete;
};

} // namespace

// The selection must be set before the window is laid out, because the layout draws from it.
frmEDDGraph* frmEDDGraph::openFor(QWidget* owner, const DirectDrivePoint& selection)
{
    if (isLoaded())
        sInstance->unload();
    frmEDDGraph* form = instance(owner);
    form->setSelection(selection);
    // toggled fires on a change alone. The box of a freshly made window is unticked, so this
    // reaches chkResize_Click; on a window already ticked it would do nothing.
    form->chkResize->setChecked(true);
    form->setWindowTitle(selection.Model + QStringLiteral(" Fan Curve"));
    form->txtAMCAStatement->hide();
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

frmEDDGraph::frmEDDGraph(QWidget* parent)
    : CurveWindow(sInstance, parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmEDDGraph"));
    setWindowTitle(QStringLiteral("EDD Fan Curve"));
    setModal(false);
    resize(TwipsRect(0, 0, kDesignWidth, kDesignHeight).size());

    GraphLarge = named(new platform::FanChart(this), "GraphLarge",
        TwipsRect(72, 72, kEddGraphLargeDesignWidth, kEddGraphLargeDesignHeight));
    txtAMCAStatement = platform::tabMovesOn(
        named(new QPlainTextEdit(this), "txtAMCAStatement", TwipsRect(2016, 5928, 6156, 732)));
    txtAMCAStatement->setReadOnly(true);
    txtAMCAStatement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAMCAStatement->hide();
    cmdCurvetoClipboard = named(new QPushButton(QStringLiteral("C&urve to Clipboard"), this),
        "cmdCurvetoClipboard", TwipsRect(144, 6240, 1692, kButtonHeight));
    // The caption filled the 1692 twips from edge to edge.
    platform::GiveCaptionRoom(cmdCurvetoClipboard);
    cmdPrint = named(new QPushButton(QStringLiteral("&Print"), this), "cmdPrint",
        TwipsRect(156, 6624, kButtonWidth, kButtonHeight));
    // Print and Close stay hidden until Form_Resize has put them in place.
    cmdPrint->hide();
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose",
        TwipsRect(8700, 6552, kButtonWidth, kButtonHeight));
    cmdClose->hide();
    cmdDraw = named(new QPushButton(QStringLiteral("&Draw"), this), "cmdDraw",
        TwipsRect(6912, 6720, kButtonWidth, kButtonHeight));
    cmdDraw->hide();
    // Buttons in a dialog are auto-default, and Enter would press one of them; here Enter must not
    // start a print or close the window.
    for (QPushButton* button : { cmdCurvetoClipboard, cmdPrint, cmdClose, cmdDraw })
        button->setAutoDefault(false);
    chkResize = named(new QCheckBox(QStringLiteral("resizeme"), this), "chkResize");
    chkResize->hide();
    chkPrintToFile = named(new QCheckBox(QStringLiteral("Print To File"), this), "chkPrintToFile");
    chkPrintToFile->hide();
    picGraph = named(new QLabel(this), "picGraph");
    picGraph->hide();

    connect(cmdCurvetoClipboard, &QPushButton::clicked, this, [this] { cmdCurvetoClipboard_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdDraw, &QPushButton::clicked, this, [this] { cmdDraw_Click(); });
    connect(chkResize, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkResize_Click();
    });
}

frmEDDGraph::~frmEDDGraph() = default;

void frmEDDGraph::Form_Load()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    cmdClose->resize(TwipsRect(0, 0, kButtonWidth, kButtonHeight).size());
    cmdPrint->resize(cmdClose->size());
    // Stays set until the window is activated or its placement restored: a hidden window used
    // only for the graph file never lays itself out.
    mLayoutBusy = true;
    // This runs while the window is being loaded, before openFor stores the selection, so the
    // model comes from the shared globals. They must name it before the window is opened.
    LoadSoundData(gSelSeries, gSelModel);
}

// The tick marks a window opened through openFor. One loaded without it leaves the stored
// placement as it was.
void frmEDDGraph::Form_Unload()
{
    if (chkResize->isChecked())
        SaveRestoreWindow(this, true, kKeepWindowState);
}

// Works in twips from the window's size: the chart takes what is left above the statement box and
// the buttons. With the design size 10005 by 7035, the chart at 72, 72 and a box 732 high, the
// chart becomes 10005 - 72 - 200 = 9733 wide and 7035 - 320 - 732 - 72 = 5911 high, give or take
// pixel rounding.
void frmEDDGraph::Form_Resize()
{
    if (mLayoutBusy || isMinimized())
        return;
    // Keeps a resize raised from within the layout from starting a second one.
    mLayoutBusy = true;
    try {
        GraphLarge->hide();
        ApplyCurveWindowMinimumSize(this);
        // Qt's window height leaves out the caption and borders already.
        const QRect chart = GraphLarge->geometry();
        const int chartLeft = PixelsToTwipsX(chart.x());
        const int chartTop = PixelsToTwipsY(chart.y());
        const int amcaHeight = PixelsToTwipsY(txtAMCAStatement->height());
        // The lower bounds, 600 here and 2000 for the width, keep the chart's rectangle from
        // turning negative in a very small window.
        const int chartHeight = std::max(PixelsToTwipsY(height()) - 160 - 160 - amcaHeight - chartTop, 600);
        const int chartWidth = std::max(PixelsToTwipsX(width()) - chartLeft - 200, 2000);
        GraphLarge->setGeometry(TwipsRect(chartLeft, chartTop, chartWidth, chartHeight));
        GraphLarge->show();

        const int clipboardWidth = PixelsToTwipsX(cmdCurvetoClipboard->width());
        const int closeLeft = chartLeft + chartWidth - kButtonWidth;
        const int amcaTop = chartTop + chartHeight + 50;
        // The box's left and width are worked out from where the clipboard and Print buttons stand
        // now, before they are moved below.
        const int amcaLeft = PixelsToTwipsX(cmdCurvetoClipboard->x()) + clipboardWidth + 100;
        const int amcaWidth
            = std::max(closeLeft - (clipboardWidth + PixelsToTwipsX(cmdPrint->x()) + 200), 100);
        txtAMCAStatement->setGeometry(TwipsRect(amcaLeft, amcaTop, amcaWidth, 780));

        // 430 plus the button height of 350 makes 780, the height of the statement box, so Print
        // and Close end level with its bottom. The clipboard button goes back up by 430, level
        // with its top.
        const int buttonTop = amcaTop + 430;
        cmdClose->move(TwipsToPixelsX(closeLeft), TwipsToPixelsY(buttonTop));
        cmdPrint->move(TwipsToPixelsX(chartLeft), TwipsToPixelsY(buttonTop));
        cmdDraw->move(cmdDraw->x(), TwipsToPixelsY(buttonTop));
        cmdPrint->show();
        cmdClose->show();
        cmdCurvetoClipboard->move(cmdPrint->x(), TwipsToPixelsY(buttonTop - 430));

        // Set before drawing, so that even after a failed first drawing a switch of units tries
        // again.
        mLaidOut = true;
        draw();
    } catch (const std::exception& error) {
        // Released before the message box, whose event loop can deliver further resizes; left set,
        // it would block every later layout.
        mLayoutBusy = false;
        platform::MsgBox(platform::ErrorText(error), platform::MsgOk);
        return;
    }
    mLayoutBusy = false;
}

void frmEDDGraph::draw()
{
    // Noted before the drawing, so a failure counts as drawn in these units. Closing the error box
    // activates the window again, and ShowInUnits would otherwise redraw and report the same
    // failure over and over.
    mDrawnMetric = gMetricUnits;
    DrawDirectDriveCurve(mSelection);
}

void frmEDDGraph::ShowInUnits()
{
    if (!mLaidOut || mDrawnMetric == gMetricUnits)
        return;
    cmdDraw_Click();
}

void frmEDDGraph::changeEvent(QEvent* event)
{
    CurveWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow())
        return;
    // The selection window first: it draws this window again with its own figures.
    if (frmDDBlowers::isLoaded())
        frmDDBlowers::instance()->FollowUnits();
    // Does nothing when FollowUnits has already redrawn this window, since mDrawnMetric then
    // matches the units in force.
    ShowInUnits();
}

void frmEDDGraph::cmdDraw_Click()
{
    try {
        draw();
    } catch (const std::exception& error) {
        platform::MsgBox(platform::ErrorText(error), platform::MsgOk);
    }
}

void frmEDDGraph::cmdPrint_Click()
{
    try {
        // Lives inside the try block, so when drawing fails the flag is cleared and the normal
        // cursor is back before the message box opens.
        PrintRequest request;
        draw();
    } catch (const std::exception& error) {
        platform::MsgBox(platform::ErrorText(error), platform::MsgOk);
    }
}

void frmEDDGraph::cmdCurvetoClipboard_Click()
{
    CopyFanChartToClipboard(GraphLarge, true);
}

void frmEDDGraph::cmdClose_Click()
{
    unload();
}
