/*
 * Shows the fan curve of the selected blower with a choice of RPM options and a row of figures
 * that follows the mouse. Options, Apply and a new layout all end in cmdDraw_Click, which rates
 * the duty point, stores the result in the selection globals and draws. Mouse moves come through
 * eventFilter to GraphLarge_MouseMove, which turns the position into flow and pressure for
 * CalculateAtCursor to rate. The option, specified speeds and notes live in globals between
 * Form_Load and Form_Unload. Form_Load leaves mLayoutBusy set, and Form_Resize neither lays out
 * nor draws until it is cleared.
 */
#include "selection/frm_graph.h"

#include "engine/belt_drive_rating.h"
#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/sound.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/fan_curve_chart.h"
#include "selection/graph_readout.h"
#include "selection/picture_windows.h"
#include "selection/rpt_graph.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"
#include "shell/messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QWindow>
#include <algorithm>
#include <stdexcept>

using platform::FanChart;
using platform::MsgBox;
using platform::named;
using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::TwipsRect;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

namespace {

// Layout measures in twips. kChartTop serves both the first geometry and Form_Resize; it leaves 60
// twips below the read-out frame, which runs from 1000 to 1720, so moving that frame means
// changing this too.
constexpr int kDesignWidth = 9945;
constexpr int kDesignHeight = 7035;
constexpr int kChartLeft = 120;
constexpr int kChartTop = 1780;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 350;

// The index is the value kept in gRpmOption. The last two texts are empty because three separate
// labels stand beside each of those buttons, which lets the middle word be red and makes the words
// clickable through eventFilter.
const char* const kOptionTexts[]
    = { "Standard", "2 - Speed 1725/1140", "2 - Speed 1725/850", "Variable Frequency Drive", "", "" };

// Takes the limit from the same model text that CalculateAtCursor passes on as limits.maxRpm, so
// the Apply check and the shading of the RPM cell work from one figure.
double ModelMaxRpm()
{
    return vb::Val(gModel.Texts[1]);
}

// A plain QLabel does not paint its Window colour by itself; without autoFillBackground the
// shading of the read-out cells would not show.
void SetBackground(QLabel* label, const QColor& colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, colour);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
}

void SetForeground(QLabel* label, const QColor& colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// For control arrays, whose names are built at run time, such as optRPMType_3. It returns the
// control with its own type, so the result can be stored without a cast.
template <typename T> T* namedAt(T* control, const QString& name, const QRect& box)
{
    control->setObjectName(name);
    control->setGeometry(box);
    return control;
}

// The value sits at 400 twips, just below its title, which ends at 390; both take the same left
// and width from the cell table.
QLabel* ValueLabel(QWidget* parent, const char* name, int left, int width)
{
    auto* label = named(new QLabel(parent), name, TwipsRect(left, 400, width, 255));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// Only builds the controls. The texts, the option in force and the sound data come with Form_Load,
// which is not called here.
frmGraph::frmGraph(QWidget* parent)
    : CurveWindow(sInstance, parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmGraph"));
    setWindowTitle(QStringLiteral("Interactive Fan Curve"));
    setModal(false);
    resize(TwipsRect(0, 0, kDesignWidth, kDesignHeight).size());
    createControls();
}

frmGraph::~frmGraph() = default;

void frmGraph::createControls()
{
    // Options and their texts: the four fixed options above, the two specified speeds below.
    FrameRPMOptions = named(new QGroupBox(QStringLiteral("RPM Options"), this), "FrameRPMOptions",
        TwipsRect(kChartLeft, 60, 9600, 900));
    // The button ids equal the array index, so the clicked id is the option number. idClicked
    // comes from the user's clicks and not from setChecked, which is why selectRpmOption calls the
    // handler itself.
    auto* group = new QButtonGroup(this);
    const int optionLeft[] = { 120, 1400, 3700, 6000, 120, 3700 };
    const int optionTop[] = { 260, 260, 260, 260, 560, 560 };
    const int optionWidth[] = { 1250, 2250, 2250, 3200, 250, 250 };
    for (int i = 0; i < 6; ++i) {
        auto* option = namedAt(new QRadioButton(QLatin1String(kOptionTexts[i]), FrameRPMOptions),
            QStringLiteral("optRPMType_%1").arg(i),
            TwipsRect(optionLeft[i], optionTop[i], optionWidth[i], 255));
        group->addButton(option, i);
        optRPMType[size_t(i)] = option;
    }
    optRPMType[0]->setChecked(true);
    connect(group, &QButtonGroup::idClicked, this, [this](int i) { optRPMType_Click(i); });

    const char* const motorWords[] = { "Specific", "Motor", "RPM" };
    const char* const blowerWords[] = { "Specific", "Blower", "RPM" };
    // Offsets of the three words within their group, which starts at 400 for the motor and 3980
    // for the blower. The last word thus ends at 2360 or 5940, 60 twips before its edit box at
    // 2420 or 6000.
    const int wordLeft[] = { 0, 780, 1480 };
    const int wordWidth[] = { 760, 680, 480 };
    for (int i = 0; i < 3; ++i) {
        lblMotorRPM[size_t(i)] = namedAt(new QLabel(QLatin1String(motorWords[i]), FrameRPMOptions),
            QStringLiteral("lblMotorRPM_%1").arg(i), TwipsRect(400 + wordLeft[i], 560, wordWidth[i], 255));
        lblBlowerRPM[size_t(i)] = namedAt(new QLabel(QLatin1String(blowerWords[i]), FrameRPMOptions),
            QStringLiteral("lblBlowerRPM_%1").arg(i), TwipsRect(3980 + wordLeft[i], 560, wordWidth[i], 255));
    }
    SetForeground(lblMotorRPM[1], QColor(255, 0, 0));
    SetForeground(lblBlowerRPM[1], QColor(255, 0, 0));
    txtSpecifiedMotorRPM = named(new QLineEdit(QStringLiteral("0"), FrameRPMOptions), "txtSpecifiedMotorRPM",
        TwipsRect(2420, 530, 900, 300));
    txtSpecifiedBlowerRPM = named(new QLineEdit(QStringLiteral("0"), FrameRPMOptions),
        "txtSpecifiedBlowerRPM", TwipsRect(6000, 530, 900, 300));
    for (QLineEdit* box : { txtSpecifiedMotorRPM, txtSpecifiedBlowerRPM })
        box->setAlignment(Qt::AlignRight);
    cmdApply = named(new QPushButton(QStringLiteral("&Apply"), FrameRPMOptions), "cmdApply",
        TwipsRect(7300, 510, 1000, 350));
    cmdApply->setDefault(true);
    cmdApply->setAutoDefault(true);
    cmdApply->setEnabled(false);
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(txtSpecifiedMotorRPM, &QLineEdit::textChanged, this, [this] { txtSpecifiedRPM_Change(); });
    connect(txtSpecifiedBlowerRPM, &QLineEdit::textChanged, this, [this] { txtSpecifiedRPM_Change(); });

    // Never shown: Form_Load reads the base colour of its palette as the background of cells that
    // are within their limits.
    txtWhiteBackground = named(new QLineEdit(QStringLiteral("Text1"), this), "txtWhiteBackground");
    txtWhiteBackground->hide();

    // The read-out row.
    frameCalc = named(new QGroupBox(this), "frameCalc", TwipsRect(kChartLeft, 1000, 9600, 720));
    const char* const titles[] = { "CFM", "SP", "HP", "RPM", "OV", "Status", "SE", "Sones", "LwA" };
    struct Cell {
        int title;
        QLabel** value;
        const char* name;
        int width;
    };
    // The order here is the order on the screen, while the title number is the fixed index into
    // titles and lblCTitle that showReadoutTitles relies on. Each cell starts 60 twips after the
    // one before: 100, then 100 + 850 + 60 = 1010. Status comes last, at 6030, so that Form_Resize
    // can stretch it to the end of the frame.
    const Cell cells[] = { { 0, &lblCCfm, "lblCCfm", 850 }, { 1, &lblCSP, "lblCSP", 700 },
        { 2, &lblCHP, "lblCHP", 700 }, { 3, &lblCRPM, "lblCRPM", 700 }, { 4, &lblCOV, "lblCOV", 700 },
        { 6, &lblCSE, "lblCSE", 700 }, { 8, &lblLwa, "lblLwa", 550 }, { 7, &lblSones, "lblSones", 550 },
        { 5, &lblCStatus, "lblCStatus", 2500 } };
    int left = 100;
    for (const Cell& cell : cells) {
        auto* title = namedAt(new QLabel(QLatin1String(titles[cell.title]), frameCalc),
            QStringLiteral("lblCTitle_%1").arg(cell.title), TwipsRect(left, 150, cell.width, 240));
        title->setAlignment(Qt::AlignCenter);
        lblCTitle[size_t(cell.title)] = title;
        *cell.value = ValueLabel(frameCalc, cell.name, left, cell.width);
        left += cell.width + 60;
    }
    lblCStatus->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The chart and what lies on it.
    GraphLarge = named(new FanChart(this), "GraphLarge",
        TwipsRect(kChartLeft, kChartTop, kGraphLargeDesignWidth, kGraphLargeDesignHeight));
    // The zero position is provisional: Form_Resize places this and the other controls that lie on
    // the chart once the chart's size is known.
    chkCalcOnClick = named(new QCheckBox(QStringLiteral("Only Calculate on Mouse Click"), this),
        "chkCalcOnClick", TwipsRect(0, 0, 3800, 255));
    cmdClearMarks = named(
        new QPushButton(QStringLiteral("&Clear Marks"), this), "cmdClearMarks", TwipsRect(0, 0, 1200, 300));
    // "Clear Marks" came within a pixel or two of its 1200 twips' edges.
    platform::GiveCaptionRoom(cmdClearMarks);
    cmdClearMarks->hide();
    connect(cmdClearMarks, &QPushButton::clicked, this, [this] { cmdClearMarks_Click(); });
    txtMouseClickMessage = named(new QLineEdit(QStringLiteral("Left Mouse Click to place a Marker"), this),
        "txtMouseClickMessage", TwipsRect(0, 0, 3800, 255));
    txtMouseClickMessage->setFrame(false);
    txtMouseClickMessage->setAlignment(Qt::AlignRight);
    txtMouseClickMessage->setReadOnly(true);
    txtMouseClickMessage->setFocusPolicy(Qt::NoFocus);
    frameComponent
        = named(new QGroupBox(QStringLiteral("Component Grid is copied to here when in OEM mode"), this),
            "frameComponent", TwipsRect(0, 0, 3000, 1000));
    frameComponent->hide();

    SSTab1 = named(new QTabWidget(this), "SSTab1", TwipsRect(1500, 5500, 6000, 1200));
    txtAMCAStatement = platform::tabMovesOn(named(new QPlainTextEdit(), "txtAMCAStatement"));
    txtAMCAStatement->setReadOnly(true);
    txtUserNotes = platform::tabMovesOn(named(new QPlainTextEdit(), "txtUserNotes"));
    SSTab1->addTab(txtAMCAStatement, QStringLiteral("AMCA Statement"));
    SSTab1->addTab(txtUserNotes, QStringLiteral("User Notes"));

    cmdCurvetoClipboard = named(new QPushButton(QStringLiteral("C&urve to Clipboard"), this),
        "cmdCurvetoClipboard", TwipsRect(kChartLeft, 5500, 1900, kButtonHeight));
    cmdPreview = named(new QPushButton(QStringLiteral("Pre&view"), this), "cmdPreview",
        TwipsRect(kChartLeft, 5900, kButtonWidth, kButtonHeight));
    cmdPrint = named(new QPushButton(QStringLiteral("&Print"), this), "cmdPrint",
        TwipsRect(kChartLeft, 6300, kButtonWidth, kButtonHeight));
    cmdPrint->hide();
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose",
        TwipsRect(8500, 6300, kButtonWidth, kButtonHeight));
    cmdClose->hide();
    cmdDraw = named(new QPushButton(QStringLiteral("&Draw"), this), "cmdDraw");
    cmdDraw->hide();
    // In a dialog an auto-default button becomes the default while it has the focus; switching
    // that off leaves the Enter key to cmdApply.
    for (QPushButton* button : { cmdCurvetoClipboard, cmdPreview, cmdPrint, cmdClose, cmdClearMarks })
        button->setAutoDefault(false);
    connect(cmdCurvetoClipboard, &QPushButton::clicked, this, [this] { cmdCurvetoClipboard_Click(); });
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdDraw, &QPushButton::clicked, this, [this] { cmdDraw_Click(); });

    chkResize = named(new QCheckBox(QStringLiteral("resizeme"), this), "chkResize");
    chkResize->hide();
    connect(chkResize, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkResize_Click();
    });
    chkPrintToFile = named(new QCheckBox(QStringLiteral("Print To File"), this), "chkPrintToFile");
    chkPrintToFile->hide();
    txtCFMScale = named(new QLineEdit(this), "txtCFMScale");
    txtCFMScale->hide();
    picGraph = named(new QLabel(this), "picGraph");
    picGraph->hide();

    // The chart reports the cursor; the controls around it put the normal pointer back.
    GraphLarge->setMouseTracking(true);
    // The chart's inner widgets receive the mouse themselves, so each needs tracking and the
    // filter, or the read-out would stop over them. Only children that exist at this moment are
    // covered; one created later would have to be added.
    for (QWidget* inner : GraphLarge->findChildren<QWidget*>()) {
        inner->setMouseTracking(true);
        inner->installEventFilter(this);
    }
    GraphLarge->installEventFilter(this);
    connect(GraphLarge, &FanChart::clicked, this, [this] { GraphLarge_Click(); });
    setMouseTracking(true);
    // Controls around the chart that must report moves as well. Without tracking, a widget gets
    // moves only while a button is held, and the cross-hair and component grid would stay after
    // the mouse left the chart.
    QList<QWidget*> resetters { chkCalcOnClick, cmdClose, cmdCurvetoClipboard, cmdPrint, frameCalc,
        FrameRPMOptions, txtAMCAStatement };
    for (QWidget* w : frameCalc->findChildren<QLabel*>())
        resetters << w;
    for (QLabel* w : lblMotorRPM)
        resetters << w;
    for (QLabel* w : lblBlowerRPM)
        resetters << w;
    for (QRadioButton* w : optRPMType)
        resetters << w;
    for (QWidget* w : resetters) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // A text edit is a scroll area whose viewport receives the mouse events, so a filter on the
    // edit alone would not see them.
    txtAMCAStatement->viewport()->setMouseTracking(true);
    txtAMCAStatement->viewport()->installEventFilter(this);
}

// Watches the chart and its surroundings without consuming anything: each event goes on to the
// base class, so the controls still react as usual. A button release on one of the RPM words
// stands in for the click signal that QLabel lacks.
bool frmGraph::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool onChart = widget && (widget == GraphLarge || GraphLarge->isAncestorOf(widget));
    if (event->type() == QEvent::MouseMove) {
        if (onChart) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Inner widgets report positions in their own coordinates. A move at (100, 50) in a
            // child lying at (10, 5) becomes (110, 55) on the chart, which is what the extents in
            // GraphLarge_MouseMove refer to.
            const QPointF at = widget->mapTo(GraphLarge, mouse->position().toPoint());
            GraphLarge_MouseMove(at.x(), at.y());
        } else if (widget == txtAMCAStatement || widget == txtAMCAStatement->viewport()) {
            // Over the statement only the pointer comes back; the component grid stays.
            if (mCrossHair)
                setCrossHair(false);
        } else if (!widget || !std::any_of(lblBlowerRPM.begin(), lblBlowerRPM.end(), [widget](QLabel* l) {
                       return l == widget;
                   })) {
            // The blower RPM words are left out of this branch; for them the pointer is put back
            // when the mouse button is released, before the option is chosen.
            ResetGraphCursor();
        }
    } else if (event->type() == QEvent::MouseButtonRelease && widget) {
        if (std::find(lblBlowerRPM.begin(), lblBlowerRPM.end(), widget) != lblBlowerRPM.end()) {
            ResetGraphCursor();
            lblBlowerRPM_Click();
        } else if (std::find(lblMotorRPM.begin(), lblMotorRPM.end(), widget) != lblMotorRPM.end()) {
            lblMotorRPM_Click();
        }
    }
    return UnloadableDialog::eventFilter(watched, event);
}

void frmGraph::Form_Load()
{
    // Centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    txtSpecifiedMotorRPM->setEnabled(false);
    txtSpecifiedBlowerRPM->setEnabled(false);
    mWhiteBackColor = txtWhiteBackground->palette().color(QPalette::Base);

    // Filled before the option is settled, since the check of the kept option reads both boxes. A
    // changed text also fires textChanged and enables cmdApply; the next cmdDraw_Click disables it
    // again.
    txtSpecifiedMotorRPM->setText(vb::CStr(gSpecifiedMotorRpm));
    txtSpecifiedBlowerRPM->setText(vb::CStr(gSpecifiedBlowerRpm));

    // An option kept from another model may drive this one past its maximum speed.
    gRpmOption = int16_t(RpmOptionForModel(
        { gRpmOption, vb::Val(txtSpecifiedMotorRPM->text()), vb::Val(txtSpecifiedBlowerRPM->text()) },
        gSelRpm, ModelMaxRpm()));
    // Option 0 is already ticked by createControls, so nothing more happens for it. Options 1 to 3
    // are drawn at once through their click handler. Options 4 and 5 only open their box, and
    // since they equal gRpmOption they do not ask for Apply.
    selectRpmOption(gRpmOption);

    CopyComponentGrid();
    clearReadout();
    cmdClose->resize(TwipsRect(0, 0, kButtonWidth, kButtonHeight).size());
    cmdPrint->resize(cmdClose->size());
    // From here Form_Resize returns at once, so size changes made while the window is being set up
    // neither move the controls nor rate and draw the curve.
    mLayoutBusy = true;

    // "n/a" must last as long as the window: CalculateAtCursor and ShowInUnits touch the two sound
    // cells only when mSoundAvailable is set, and clearReadout leaves them out altogether.
    mSoundAvailable = LoadSoundData(gSelSeries, gSelModel);
    if (mSoundAvailable) {
        lblSones->clear();
        lblLwa->clear();
    } else {
        lblSones->setText(QStringLiteral("n/a"));
        lblLwa->setText(QStringLiteral("n/a"));
    }
    txtUserNotes->setPlainText(gGraphUserNotes);
    showReadoutTitles();
}

void frmGraph::clearReadout()
{
    for (QLabel* label : { lblCCfm, lblCSP, lblCSE, lblCHP, lblCRPM, lblCOV, lblCStatus })
        label->clear();
}

// mReadoutMetric records the units the titles now stand for; ShowInUnits compares it with
// gMetricUnits to find out whether the units were switched. The titles not set here read the same
// in both systems.
void frmGraph::showReadoutTitles()
{
    // The SI chart runs in l/s and Pa; the titles say so.
    mReadoutMetric = gMetricUnits;
    lblCTitle[0]->setText(gMetricUnits ? QStringLiteral("l/s") : QStringLiteral("CFM"));
    lblCTitle[1]->setText(gMetricUnits ? QStringLiteral("Pa") : QStringLiteral("SP"));
    lblCTitle[2]->setText(gMetricUnits ? QStringLiteral("W") : QStringLiteral("HP"));
    lblCTitle[4]->setText(gMetricUnits ? QStringLiteral("OV m/s") : QStringLiteral("OV"));
}

void frmGraph::Form_Activate()
{
    // The blower selection first: the drawings read its temperature and altitude, which must be
    // in the units in force.
    if (Blowersl::isLoaded())
        Blowersl::instance()->FollowUnits();
    ShowInUnits();
}

// Runs on each activation but does nothing unless the units changed since the titles were set, so
// returning to the window costs no drawing and keeps the markers.
void frmGraph::ShowInUnits()
{
    if (mReadoutMetric == gMetricUnits)
        return;
    showReadoutTitles();
    // The figures under the cursor were in the other units: they come again as the mouse moves.
    clearReadout();
    if (mSoundAvailable) {
        lblLwa->clear();
        lblSones->clear();
    }
    // Zero makes CalculateAtCursor return at once, so a click before the next mouse move cannot
    // rate a position still measured in the old units.
    mCursorCfm = 0;
    mCursorSp = 0;
    ResetGraphCursor();
    DrawFanCurveAgain();
    mMarkerCount = 0;
    cmdClearMarks->hide();
}

// ActivationChange arrives both when the window gains and when it loses activation; the second
// test keeps only the gain.
void frmGraph::changeEvent(QEvent* event)
{
    CurveWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

// Hands the window's state to the globals from which the next Form_Load restores it. The option
// and speeds are taken as they stand on the screen, applied or not; Form_Load passes them through
// RpmOptionForModel before it uses them.
void frmGraph::Form_Unload()
{
    int selected = 0;
    for (int i = 0; i < 6; ++i) {
        if (optRPMType[size_t(i)]->isChecked()) {
            selected = i;
            break;
        }
    }
    gRpmOption = int16_t(selected);
    gSpecifiedMotorRpm = vb::Val(txtSpecifiedMotorRPM->text());
    gSpecifiedBlowerRpm = vb::Val(txtSpecifiedBlowerRPM->text());
    if (chkResize->isChecked())
        SaveRestoreWindow(this, true, kKeepWindowState);
    ResetGraphCursor();
    gGraphUserNotes = txtUserNotes->toPlainText();
    // Dropped with the window; the first rating after the next opening makes a new snapshot.
    mRatingTables.reset();
}

int frmGraph::selectedRpmOption() const
{
    for (int i = 0; i < 6; ++i)
        if (optRPMType[size_t(i)]->isChecked())
            return i;
    return -1;
}

// setChecked does not raise idClicked, so the handler is called by hand. An option already ticked
// returns early, which spares a second rating and drawing.
void frmGraph::selectRpmOption(int index)
{
    QRadioButton* option = optRPMType[size_t(index)];
    if (option->isChecked())
        return;
    option->setChecked(true);
    optRPMType_Click(index);
}

// Rates the selected duty point under the present air conditions, then draws from the rated point.
// Density factor, RPM and power go back into the selection globals before the drawing; gSelRpm is
// also what cmdApply_Click measures a specified motor speed against, so that check depends on the
// last successful rating.
void frmGraph::cmdDraw_Click()
{
    try {
        FanPoint point;
        point.Series = gSelSeries;
        point.Model = gSelModel;
        point.CFM = gSelCfm;
        point.SP = gSelSp;
        readAirConditions(point.Temperature, point.Altitude);
        point.LoadModel = true;
        RateBeltDriveFan(point);
        gSelDensityFactor = point.DensityFactor;
        gSelRpm = point.RPM;
        gSelBhp = point.BHP;
        DrawFanCurve(point);
    } catch (const platform::DbError& error) {
        MsgBox(error.description(), platform::MsgOk);
    } catch (const std::exception& error) {
        MsgBox(platform::ErrorText(error), platform::MsgOk);
    }
    // Done after a failure too. Drawing removes the dots, so the count starts again and the button
    // to clear them goes.
    mMarkerCount = 0;
    cmdApply->setEnabled(false);
    cmdClearMarks->hide();
}

void frmGraph::readAirConditions(float& temperature, float& altitude) const
{
    // The blower selection's conditions, in the units it shows; without it, standard air.
    if (Blowersl::isLoaded()) {
        Blowersl* blowers = Blowersl::instance();
        temperature = float(vb::Val(blowers->txtTemperature->text()));
        altitude = float(vb::Val(blowers->txtAltitude->text()));
    } else {
        // Both figures are the same standard temperature: (70 - 32) x 5 / 9 = 21.11 degrees
        // Celsius. An altitude of 0 needs no conversion.
        temperature = gMetricUnits ? 21.11f : 70.0f;
        altitude = 0;
    }
}

// Options 0 to 3 need no figure from the user, so they are stored and drawn at once. Options 4 and
// 5 wait for cmdApply_Click, which checks the speed first; until then gRpmOption keeps the option
// in force, to which a refused speed returns.
void frmGraph::optRPMType_Click(int index)
{
    txtSpecifiedMotorRPM->setEnabled(index == 4);
    txtSpecifiedBlowerRPM->setEnabled(index == 5);
    if (index < 4) {
        gRpmOption = int16_t(index);
        cmdDraw_Click();
    } else if (index != gRpmOption) {
        cmdApply->setEnabled(true);
    }
}

// Makes the words beside the button act as its caption: choosing the option also opens the motor
// box through optRPMType_Click.
void frmGraph::lblMotorRPM_Click()
{
    selectRpmOption(4);
    optRPMType[4]->setFocus();
}

void frmGraph::lblBlowerRPM_Click()
{
    selectRpmOption(5);
    optRPMType[5]->setFocus();
}

void frmGraph::txtSpecifiedRPM_Change()
{
    cmdApply->setEnabled(true);
}

// Checks the speed of option 4 or 5 against the model's maximum and only then makes the option the
// one in force. Options 0 to 3 pass without a check, as optRPMType_Click has already stored them.
void frmGraph::cmdApply_Click()
{
    const double maxRpm = ModelMaxRpm();
    const int chosen = selectedRpmOption();
    if (chosen == 4) {
        if (!SpecifiedMotorRpmValid(vb::Val(txtSpecifiedMotorRPM->text()), gSelRpm, maxRpm)) {
            // The motor limit is the maximum blower speed scaled by the drive ratio: a blower
            // rated at 1000 RPM with a maximum of 2000 allows twice kStandardMotorRpm. Adding 0.99
            // before Int rounds up, so 3450.2 is shown as 3451 and 3450 stays 3450. Without a
            // rating gSelRpm is not positive and the division has no meaning, hence the other
            // message.
            if (gSelRpm > 0)
                MsgBox(QStringLiteral(
                           "The specified RPM is over the limit of %1 RPM for this blower configuration.")
                           .arg(vb::CStr(vb::Int(maxRpm * kStandardMotorRpm / gSelRpm + 0.99))),
                    platform::MsgOk | platform::MsgCritical);
            else
                MsgBox(
                    QStringLiteral("The duty point has no rating, so a specified motor RPM cannot be checked "
                                   "against the limit of this blower configuration."),
                    platform::MsgOk | platform::MsgCritical);
            // gRpmOption still holds the option in force before this choice, so a refusal goes
            // back to it; if that is one of options 0 to 3, the curve is drawn again on the way.
            selectRpmOption(gRpmOption);
            txtSpecifiedMotorRPM->setText(vb::CStr(gSpecifiedMotorRpm));
            return;
        }
        gRpmOption = 4;
    } else if (chosen == 5) {
        if (!SpecifiedBlowerRpmValid(vb::Val(txtSpecifiedBlowerRPM->text()), maxRpm)) {
            MsgBox(QStringLiteral("The specified Blower RPM is over the limit of %1 RPM for this model")
                       .arg(vb::CStr(maxRpm)),
                platform::MsgOk | platform::MsgCritical);
            selectRpmOption(gRpmOption);
            txtSpecifiedBlowerRPM->setText(vb::CStr(gSpecifiedBlowerRpm));
            return;
        }
        gRpmOption = 5;
    }
    // Reached only when the chosen speed was accepted, since a refusal has returned above. The
    // values are stored before the drawing, so that option and speeds agree with the window while
    // it runs.
    gSpecifiedMotorRpm = vb::Val(txtSpecifiedMotorRPM->text());
    gSpecifiedBlowerRpm = vb::Val(txtSpecifiedBlowerRPM->text());
    cmdDraw_Click();
}

// The dots have no eraser of their own; a new drawing takes them away and also resets the counter
// and hides this button.
void frmGraph::cmdClearMarks_Click()
{
    cmdDraw_Click();
}

void frmGraph::cmdCurvetoClipboard_Click()
{
    CopyFanChartToClipboard(GraphLarge, true);
}

void frmGraph::PrintGraphReport(bool preview)
{
    ShowGraphReport(*this, preview);
}

void frmGraph::cmdPreview_Click()
{
    PrintGraphReport(true);
}

void frmGraph::cmdPrint_Click()
{
    PrintGraphReport(false);
}

void frmGraph::cmdClose_Click()
{
    unload();
}

// Lays the window out from its present size: the chart takes what the fixed rows above and the
// strip below leave, and everything else is placed from the chart's edges. It ends by drawing the
// curve in the new size, which also removes the markers.
void frmGraph::Form_Resize()
{
    // Stops resize events raised by the layout itself, by the minimum size or while a message is
    // open from starting a second layout inside the first. The same flag holds the layout back
    // after Form_Load.
    if (mLayoutBusy)
        return;
    mLayoutBusy = true;
    try {
        if (!isMinimized()) {
            GraphLarge->hide();
            ApplyCurveWindowMinimumSize(this);
            // Qt's window height leaves out the caption and borders already.
            const int windowWidth = PixelsToTwipsX(width());
            const int innerHeight = PixelsToTwipsY(height()) - 160;
            const int chartLeft = PixelsToTwipsX(FrameRPMOptions->x());
            const int chartTop = kChartTop;
            // At the design size of 663 by 469 pixels, 15 twips each, innerHeight is 7035 - 160 =
            // 6875. The chart then gets 6875 - 1780 - 1200 = 3895 in height and 9945 - 120 - 120 =
            // 9705 in width. The lower bounds keep a very small window from giving a negative
            // size.
            const int chartHeight = std::max(innerHeight - chartTop - 1200, 600);
            const int chartWidth = std::max(windowWidth - chartLeft - 120, 2000);
            GraphLarge->setGeometry(TwipsRect(chartLeft, chartTop, chartWidth, chartHeight));
            GraphLarge->show();
            frameCalc->setGeometry(TwipsRect(
                chartLeft, PixelsToTwipsY(frameCalc->y()), chartWidth, PixelsToTwipsY(frameCalc->height())));
            FrameRPMOptions->setGeometry(TwipsRect(chartLeft, PixelsToTwipsY(FrameRPMOptions->y()),
                chartWidth, PixelsToTwipsY(FrameRPMOptions->height())));

            const int clipboardWidth = PixelsToTwipsX(cmdCurvetoClipboard->width());
            const int tabTop = chartTop + chartHeight + 50;
            // The tabs fill the space between the clipboard and Close buttons with 100 twips free
            // on either side. For a chart 9705 wide and a clipboard button of 1900, Close starts
            // at 8625 and the tabs run from 2120 to 8525.
            const int closeLeft = chartLeft + chartWidth - kButtonWidth;
            const int tabLeft = chartLeft + clipboardWidth + 100;
            const int tabWidth = std::max(closeLeft - (chartLeft + clipboardWidth + 200), 1000);
            const int tabHeight = std::max(innerHeight - chartTop - chartHeight, 500);
            SSTab1->setGeometry(TwipsRect(tabLeft, tabTop, tabWidth, tabHeight));

            // Integer division gives 53 twips between the three stacked buttons. With tabTop at
            // 5725, Preview lies at 6128 and Print at 6531; Close shares Print's height.
            const int third = 160 / 3;
            cmdCurvetoClipboard->move(TwipsToPixelsX(chartLeft), TwipsToPixelsY(tabTop));
            const int previewTop = tabTop + kButtonHeight + third;
            const int printTop = previewTop + kButtonHeight + third;
            cmdPreview->move(TwipsToPixelsX(chartLeft), TwipsToPixelsY(previewTop));
            cmdPrint->move(TwipsToPixelsX(chartLeft), TwipsToPixelsY(printTop));
            cmdClose->move(TwipsToPixelsX(closeLeft), TwipsToPixelsY(printTop));
            cmdDraw->move(cmdDraw->x(), TwipsToPixelsY(printTop));
            // Print and Close are created hidden and appear here, once they have their place.
            cmdPrint->show();
            cmdClose->show();
            cmdPreview->show();

            const QRect chart = GraphLarge->geometry();
            cmdClearMarks->move(chart.right() + 1 - cmdClearMarks->width() - TwipsToPixelsX(100),
                chart.top() + TwipsToPixelsY(80));
            chkCalcOnClick->move(chart.left() + TwipsToPixelsX(100), chart.top() + TwipsToPixelsY(80));
            frameComponent->move(chart.left(), chart.bottom() + 1 - frameComponent->height());
            txtMouseClickMessage->move(chart.right() + 1 - txtMouseClickMessage->width() - TwipsToPixelsX(75),
                chart.bottom() + 1 - txtMouseClickMessage->height() - TwipsToPixelsY(25));
            // These four are siblings of the chart, not its children, so they are visible over it
            // only when they are higher in the stacking order.
            for (QWidget* onChart :
                { static_cast<QWidget*>(cmdClearMarks), static_cast<QWidget*>(chkCalcOnClick),
                    static_cast<QWidget*>(frameComponent), static_cast<QWidget*>(txtMouseClickMessage) })
                onChart->raise();

            const int statusLeft = PixelsToTwipsX(lblCStatus->x());
            const int calcWidth = PixelsToTwipsX(frameCalc->width());
            // Status takes the rest of the row up to 100 twips before the frame's end, for example
            // 9705 - 6030 - 100 = 3575. A frame that ends before the cell leaves its width alone.
            if (calcWidth - statusLeft > 0)
                lblCStatus->resize(
                    TwipsToPixelsX(std::max(calcWidth - statusLeft - 100, 0)), lblCStatus->height());

            mLaidOut = true;
            // Last, because the drawing needs the chart's final size. mLayoutBusy is still set, so
            // a resize during the drawing does not come back in here.
            cmdDraw_Click();
        }
    } catch (const std::exception& error) {
        // Cleared before the message is shown; otherwise the early return would block every later
        // layout.
        mLayoutBusy = false;
        MsgBox(platform::ErrorText(error), platform::MsgOk);
        return;
    }
    mLayoutBusy = false;
}

void frmGraph::setCrossHair(bool on)
{
    mCrossHair = on;
    if (on)
        setCursor(Qt::CrossCursor);
    else
        unsetCursor();
}

// Returns at once when the cross-hair is off, so the component grid is hidden on the way out of
// the plot and not again with each further move outside it.
void frmGraph::ResetGraphCursor()
{
    if (!mCrossHair)
        return;
    setCrossHair(false);
    if (frameComponent->isVisible())
        frameComponent->hide();
}

// Turns a mouse position into flow and pressure in the units of the axes and remembers the
// position, because the chart's click signal is handled without one. Extents 1 to 8 are filled and
// element 0 stays unused.
void frmGraph::GraphLarge_MouseMove(double x, double y)
{
    std::array<double, 9> extents {};
    for (int i = 1; i <= 8; ++i)
        extents[size_t(i)] = GraphLarge->plotExtent(i);
    // An empty or non-positive scale text falls back to 100 for CFM and 1 for l/s.
    double scale = vb::Val(txtCFMScale->text());
    if (scale <= 0)
        scale = gMetricUnits ? 1 : 100;
    mLastMouse = QPointF(x, y);
    const CursorPlace place = PlaceCursor(extents, GraphLarge->width(), GraphLarge->height(), x, y, scale);
    mMarkerX = place.markerX;
    mMarkerY = place.markerY;
    mCursorCfm = place.cfm;
    mCursorSp = place.sp;
    if (place.inside()) {
        if (!mCrossHair)
            setCrossHair(true);
    } else {
        // The selection is held in CFM and inches of water whatever units are shown, so it is
        // converted for the metric chart: 1000 CFM becomes about 472 l/s and 1 inch about 249 Pa.
        ResetGraphCursor();
        // Outside the plot the row stands for the duty point, in the axes' units.
        mCursorCfm = gMetricUnits ? gSelCfm * kLitresPerSecondPerCfm : gSelCfm;
        mCursorSp = gMetricUnits ? gSelSp * kPascalPerInchWg : gSelSp;
    }
    if (!chkCalcOnClick->isChecked())
        CalculateAtCursor();
}

void frmGraph::GraphLarge_Click()
{
    // Without the tick the last mouse move has already rated this position, so the click only adds
    // the dot.
    if (chkCalcOnClick->isChecked())
        CalculateAtCursor();
    // A red dot at the last mouse-move position, also outside the plot area, in the chart's
    // overlay so that it scales with the drawing; the next drawing removes it.
    MarkFanCurve(*this, mLastMouse);
    ++mMarkerCount;
    cmdClearMarks->show();
}

// Rates the stored position and fills the read-out row, shading the cells that near or pass a
// limit. It is called for each mouse move over the chart unless rating is limited to clicks.
void frmGraph::CalculateAtCursor()
{
    // Written as a negated "greater than" so that a value that is not a number is turned away as
    // well; "<= 0" would let it through.
    if (!(mCursorCfm > 0) || !(mCursorSp > 0))
        return;
    try {
        // Made at the first rating and kept until Form_Unload, since building it for each mouse
        // move would be repeated work.
        if (!mRatingTables)
            mRatingTables = std::make_unique<RatingTablesSnapshot>();
        // Filled anew from the globals and the blower window each time, so a change of units or
        // air conditions counts from the next rating on.
        ReadoutContext context;
        context.series = gSelSeries;
        context.model = gSelModel;
        context.refRpm = gModel.RefRpm;
        context.limits.maxRpm = float(vb::Val(gModel.Texts[1]));
        context.limits.maxHp = float(vb::Val(gModel.Texts[2]));
        context.limits.componentMaxHp = gComponentLimits.MaxHp;
        context.limits.componentMinHp = gComponentLimits.MinHp;
        context.limits.manufacturerMode = gManufacturerMode;
        readAirConditions(context.temperature, context.altitude);
        context.outletWidth = gOutletWidth;
        context.outletHeight = gOutletHeight;
        context.soundAvailable = mSoundAvailable;
        context.metric = gMetricUnits;
        const ReadoutRow row = RateAtCursor(mCursorCfm, mCursorSp, context);
        // A position without a rating leaves the figures of the last rated one in the row.
        if (!row.rated)
            return;
        lblCCfm->setText(row.cfm);
        lblCSP->setText(row.sp);
        lblCHP->setText(row.hp);
        lblCRPM->setText(row.rpmText);
        // This cell is coloured either way, as good or as one to check; the HP and RPM cells go
        // back to the plain background when no limit is touched.
        SetBackground(lblCSE, row.efficiencyGood ? kReadoutEfficiencyGood : kReadoutCheckLimit);
        lblCSE->setText(row.se);
        lblCOV->setText(row.ov);
        if (mSoundAvailable) {
            lblLwa->setText(row.lwa);
            lblSones->setText(row.sones);
        }
        const auto shade = [this](ReadoutShade s) {
            switch (s) {
            case ReadoutShade::OverLimit:
                return kReadoutOverLimit;
            case ReadoutShade::CheckLimit:
                return kReadoutCheckLimit;
            default:
                return mWhiteBackColor;
            }
        };
        SetBackground(lblCHP, shade(row.status.hp));
        SetBackground(lblCRPM, shade(row.status.rpm));
        lblCStatus->setText(row.status.text);
        SetForeground(lblCStatus, row.status.problem ? kReadoutStatusProblem : kReadoutStatusOk);
        // The visibility tests keep show and hide to actual changes, as this runs with every mouse
        // move. mNoComponentGrid holds back a frame into which CopyComponentGrid found nothing
        // worth showing.
        if (row.status.componentFlag) {
            if (!frameComponent->isVisible() && !mNoComponentGrid)
                frameComponent->show();
        } else if (frameComponent->isVisible()) {
            frameComponent->hide();
        }
    } catch (const platform::DbError& error) {
        ShowError(error.description());
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

// Copies the blower window's visible component frame, widget by widget, into a frame that can lie
// on the chart. It is a snapshot taken in Form_Load: later changes in the blower window do not
// reach it.
void frmGraph::CopyComponentGrid()
{
    mNoComponentGrid = false;
    frameComponent->hide();
    frameComponent->setTitle(QString());
    frameComponent->setFlat(true);
    // The selector names the frame itself, so the copied tables and labels inside keep their own
    // borders and margins.
    frameComponent->setStyleSheet(
        QStringLiteral("QGroupBox#frameComponent { border: none; margin: 0; padding: 0; }"));
    // Direct children only: deleting one also deletes what it contains, so a recursive list would
    // hold pointers to widgets already gone.
    for (QWidget* old : frameComponent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete old;

    int lines = 0;
    try {
        QFrame* source = nullptr;
        // The component limits and their grid are the manufacturer's.
        if (gManufacturerMode && Blowersl::isLoaded()) {
            Blowersl* blowers = Blowersl::instance();
            // The first frame in this order that is not hidden is taken. isHidden tells whether
            // the frame itself was hidden; isVisible would also be false while the blower window
            // as a whole is not on the screen.
            for (int member : { 1, 3, 4, 5 }) {
                QFrame* frame = blowers->frmComponent[size_t(member)];
                if (frame && !frame->isHidden()) {
                    source = frame;
                    break;
                }
            }
        }
        if (source) {
            int n = 0;
            for (QObject* child : source->children()) {
                auto* control = qobject_cast<QWidget*>(child);
                if (!control)
                    continue;
                // Counts the widgets among the children, whether or not they are copied, so the
                // number in a copy's name tells its place in the source: a table that comes second
                // is msflex2.
                ++n;
                QWidget* copy = nullptr;
                // QTableWidget and QLabel both derive from QFrame, so the frame test has to come
                // last; placed first it would catch tables and labels too and copy them as bare
                // frames.
                if (auto* grid = qobject_cast<QTableWidget*>(control)) {
                    auto* twin = new QTableWidget(grid->rowCount(), grid->columnCount(), frameComponent);
                    twin->setObjectName(QStringLiteral("msflex%1").arg(n));
                    twin->setGeometry(grid->geometry());
                    twin->horizontalHeader()->hide();
                    twin->verticalHeader()->hide();
                    // Set before the row heights, because a header does not make a section smaller
                    // than its minimum and very low rows would come out too high.
                    twin->verticalHeader()->setMinimumSectionSize(1);
                    twin->setHorizontalScrollBarPolicy(grid->horizontalScrollBarPolicy());
                    twin->setVerticalScrollBarPolicy(grid->verticalScrollBarPolicy());
                    twin->setFrameShape(grid->frameShape());
                    twin->setFont(grid->font());
                    twin->setSelectionMode(grid->selectionMode());
                    twin->setEditTriggers(QAbstractItemView::NoEditTriggers);
                    twin->setFocusPolicy(Qt::NoFocus);
                    for (int c = 0; c < grid->columnCount(); ++c)
                        twin->setColumnWidth(c, grid->columnWidth(c));
                    for (int r = 0; r < grid->rowCount(); ++r) {
                        twin->setRowHeight(r, grid->rowHeight(r));
                        for (int c = 0; c < grid->columnCount(); ++c) {
                            // A table owns its items, and an item can belong to one table only, so
                            // each is cloned. Cells without an item stay empty.
                            if (const QTableWidgetItem* item = grid->item(r, c))
                                twin->setItem(r, c, item->clone());
                        }
                    }
                    const QRect box = grid->geometry();
                    // The frame is sized to the table's far edges plus 50 twips: a table 200
                    // pixels wide at x = 10 gives 210 + 3 = 213 pixels. A result under 100 twips
                    // wide is replaced by 500 by 100. With more than one table, the last one
                    // copied decides.
                    QSize frameSize(
                        box.right() + 1 + TwipsToPixelsX(50), box.bottom() + 1 + TwipsToPixelsY(50));
                    if (PixelsToTwipsX(frameSize.width()) < 100)
                        frameSize = TwipsRect(0, 0, 500, 100).size();
                    frameComponent->resize(frameSize);
                    copy = twin;
                } else if (auto* label = qobject_cast<QLabel*>(control)) {
                    auto* twin = new QLabel(label->text(), frameComponent);
                    twin->setObjectName(QStringLiteral("label%1").arg(n));
                    twin->setGeometry(label->geometry());
                    twin->setAlignment(label->alignment());
                    twin->setWordWrap(label->wordWrap());
                    twin->setFont(label->font());
                    copy = twin;
                } else if (auto* frame = qobject_cast<QFrame*>(control)) {
                    auto* twin = new QFrame(frameComponent);
                    twin->setGeometry(frame->geometry());
                    if (frame->frameShape() == QFrame::Box) {
                        twin->setObjectName(QStringLiteral("Shape%1").arg(n));
                        twin->setFrameShape(QFrame::Box);
                    } else {
                        // The blower window's rules are filled frames.
                        twin->setObjectName(QStringLiteral("line%1").arg(n));
                        twin->setFrameShape(QFrame::NoFrame);
                        twin->setAutoFillBackground(frame->autoFillBackground());
                        twin->setPalette(frame->palette());
                        ++lines;
                    }
                    copy = twin;
                }
                // Carries over the hidden state of each widget itself; isVisible would depend on
                // whether the windows around it are shown.
                if (copy)
                    copy->setVisible(!control->isHidden());
            }
        }
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
        return;
    }
    // The rules decide whether there is a grid: a source without any, or no source at all, keeps
    // the frame hidden and stops CalculateAtCursor from showing it.
    if (lines == 0)
        mNoComponentGrid = true;
    else
        frameComponent->show();
}
