/*
 * Builds the drive selection dialog and takes the user from a blower series to a model and on to
 * its drive parameters. The window has two pages on the same area: first the series and model
 * lists, then the parameter frame, which LoadModelParameters shows and cmdBack_Click hides again.
 * The constructor creates the controls, connects them and then fills them through Form_Load, in
 * that order, so the defaults set during creation run no handlers. Form_Load reads the series into
 * the list and the models into mSeriesModels, which is filtered each time a series is picked.
 * Picking a model reads its record and the catalogue tables Shafts and Torque, and these decide
 * which motor HP and shaft entries are offered. Signals are blocked while lists are refilled, so
 * the handlers see choices and not the rebuilding.
 */
#include "drives/drive_sl2.h"

#include "engine/centre_line.h"
#include "engine/model_curve.h"
#include "engine/series_file.h"
#include "engine/series_rules.h"
#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"
#include "shell/main_window_seam.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <exception>

using namespace platform;

namespace {

const QString kCaption = QStringLiteral("Zephal 13.0 Drive Selection");

// Window and layout, twips. The window is wider than the 9120 of its first design, whose 8-point
// system font was narrower than ours: the drive frame's boxes then hold a sheave or bushing with
// its maker's part number whole.
constexpr int kWidth = 10620;
constexpr int kHeight = 5565;
constexpr int kFrameTop = 420;
constexpr int kParamLeft = 120;
constexpr int kParamWidth = 5000;
constexpr int kFrameHeight = 4980;
constexpr int kDrivesLeft = kParamLeft + kParamWidth + 120;
// Takes what the parameter frame leaves: the left edge is 120 + 5000 + 120 = 5240, so the width is
// 10620 - 5240 - 180 = 5200. Widening kWidth therefore widens this frame alone.
constexpr int kDrivesWidth = kWidth - kDrivesLeft - 180;
// The frame ends at 420 + 4100 = 4520. The upper button row starts at 4620 (see layoutButtons), so
// a taller frame would soon run under the buttons.
constexpr int kDrivesHeight = 4100;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 350;

// The motor HP list: entry text and value, smallest first.
struct HpEntry {
    // Padded with blanks so that the decimal point stands in the third place of each entry. The
    // text is also read back as a number with vb::Val when the list is cut to the smallest motor,
    // so it must stay numeric.
    const char* text;
    double value;
};
// The ascending order is a requirement: modelselect_Click looks for the first entry that is large
// enough and removes everything in front of it.
constexpr HpEntry kHpEntries[] = {
    { "  .167", 0.167 },
    { "  .25", 0.25 },
    { "  .33", 0.33 },
    { "  .50", 0.5 },
    { "  .75", 0.75 },
    { " 1.00", 1 },
    { " 1.50", 1.5 },
    { " 2.00", 2 },
    { " 3.00", 3 },
    { " 5.00", 5 },
    { " 7.50", 7.5 },
    { "10.00", 10 },
    { "15.00", 15 },
    { "20.00", 20 },
    { "25.00", 25 },
    { "30.00", 30 },
    { "40.00", 40 },
    { "50.00", 50 },
};

// Makes the label bold and green and returns the same pointer, so the call can be wrapped around
// the creation of the label. The font starts from the label's own, which keeps its family and
// size.
QLabel* greenTitle(QLabel* label)
{
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("color: rgb(0, 128, 0);"));
    return label;
}

} // namespace

void ShowDriveSl2()
{
    ShowToolWindow(QStringLiteral("DriveSl2"), [] { return DriveSl2::instance(); });
}

// The order of the steps matters. The font is set before the controls exist, because
// createControls copies it for the bold title; the handlers are connected after the default
// choices are made, so those choices trigger nothing; Form_Load comes last because it fills and
// places controls that must already be there.
DriveSl2::DriveSl2(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kToolWindowFlags)
{
    setObjectName(QStringLiteral("DriveSl2"));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPointSizeF(8.25);
    setFont(windowFont);
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connectHandlers();
    Form_Load();
}

DriveSl2::~DriveSl2() = default;

void DriveSl2::createControls()
{
    Label1 = named(
        new QLabel(QStringLiteral("Series Available:"), this), "Label1", TwipsRect(120, 120, 5300, 240));
    seriesselect = named(new QListWidget(this), "seriesselect", TwipsRect(120, 380, 5300, 3800));
    // Sorting means a row number says nothing about the position in the file, so the code works
    // from the item's text and not from its row.
    seriesselect->setSortingEnabled(true);
    Label16 = named(
        new QLabel(QStringLiteral("Models in Series"), this), "Label16", TwipsRect(5600, 120, 3300, 240));
    modelselect = named(new QListWidget(this), "modelselect", TwipsRect(5600, 380, 3300, 3800));
    modelselect->setSortingEnabled(true);
    // The title of the parameter page. It lies over the captions of the two lists, so it stays
    // hidden until a model is picked and those captions are gone.
    Label17 = named(new QLabel(this), "Label17", TwipsRect(120, 80, kWidth - 300, 280));
    Label17->setAlignment(Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    Label17->setFont(bold);
    Label17->hide();

    // Parameters, on the left.
    frameParameters = named(
        new QGroupBox(this), "frameParameters", TwipsRect(kParamLeft, kFrameTop, kParamWidth, kFrameHeight));
    QGroupBox* fp = frameParameters;
    Label3 = greenTitle(
        named(new QLabel(QStringLiteral("Drive Parameters"), fp), "Label3", TwipsRect(120, 60, 3000, 260)));
    constexpr int labelLeft = 120;
    constexpr int labelWidth = 2150;
    constexpr int boxLeft = 2180;
    constexpr int rowStep = 400;
    int top = 380;
    // Captures top by reference, so a caption lands on whichever row top has reached at the moment
    // of the call. Advance top after the row's controls are made, not before. The 40 twips lower
    // the text to the middle of the box beside it.
    auto caption = [&](const QString& text, const char* name) {
        return named(new QLabel(text, fp), name, TwipsRect(labelLeft, top + 40, labelWidth, 260));
    };
    caption(QStringLiteral("Shaft Dia.:"), "lblShaftDia");
    ShaftDia = named(new QComboBox(fp), "ShaftDia", TwipsRect(boxLeft, top, 1300, 320));
    lblShaftmm = named(
        new QLabel(QStringLiteral("mm"), fp), "lblShaftmm", TwipsRect(boxLeft + 1380, top + 40, 1500, 260));
    top += rowStep;
    lblMotorRPM = caption(QStringLiteral("Required RPM:"), "lblMotorRPM");
    RpmSelect = named(new QLineEdit(fp), "RpmSelect", TwipsRect(boxLeft, top, 1300, 320));
    top += rowStep;
    lblMotorHP = caption(QStringLiteral("Motor HP:"), "lblMotorHP");
    bhpSelect = named(new QComboBox(fp), "bhpSelect", TwipsRect(boxLeft, top, 1300, 320));
    lblWatts = named(
        new QLabel(QStringLiteral("Watts"), fp), "lblWatts", TwipsRect(boxLeft + 1380, top + 40, 1500, 260));
    top += rowStep;
    caption(QStringLiteral("Motor Frame Size:"), "lblFrame");
    mtrFrSelect = named(new QComboBox(fp), "mtrFrSelect", TwipsRect(boxLeft, top, 1900, 320));
    top += rowStep;
    caption(QStringLiteral("Motor RPM:"), "lblMotorSpeed");
    op1mtrrpm[1] = named(
        new QRadioButton(QStringLiteral("1750"), fp), "op1mtrrpm_1", TwipsRect(boxLeft, top, 720, 300));
    op1mtrrpm[2] = named(
        new QRadioButton(QStringLiteral("3450"), fp), "op1mtrrpm_2", TwipsRect(boxLeft + 740, top, 720, 300));
    op1mtrrpm[3] = named(new QRadioButton(QStringLiteral("Other:"), fp), "op1mtrrpm_3",
        TwipsRect(boxLeft + 1480, top, 820, 300));
    // Each option array is its own group: the speed and position options share a frame.
    auto* speedGroup = new QButtonGroup(this);
    for (int i = 1; i <= 3; ++i)
        speedGroup->addButton(op1mtrrpm[i], i);
    // Set before the handlers are connected, so op1mtrrpm_Click does not run for it. The state
    // that belongs to this choice, a disabled txtRPMOther, is therefore set directly below.
    op1mtrrpm[1]->setChecked(true);
    txtRPMOther = named(
        new QLineEdit(QStringLiteral("0"), fp), "txtRPMOther", TwipsRect(boxLeft + 2300, top, 500, 300));
    txtRPMOther->setMaxLength(5);
    txtRPMOther->setAlignment(Qt::AlignRight);
    txtRPMOther->setEnabled(false);
    top += rowStep + 40;
    // The two long position captions wrap beside their buttons; a click on the text sets the button.
    const QString positionTexts[2] = {
        QStringLiteral("I am mounting my motor on the blower in the following standard position"),
        QStringLiteral("I am not mounting my motor in a standard position"),
    };
    for (int i = 0; i < 2; ++i) {
        optCenterline[i] = named(new QRadioButton(fp), QStringLiteral("optCenterline_%1").arg(i));
        optCenterline[i]->setGeometry(TwipsRect(labelLeft, top + 60, 300, 300));
        // The button itself has no text, so a screen reader gets the caption from here.
        optCenterline[i]->setAccessibleName(positionTexts[i]);
        auto* text = named(new QLabel(positionTexts[i], fp), QStringLiteral("lblCenterline_%1").arg(i));
        text->setGeometry(TwipsRect(labelLeft + 320, top, kParamWidth - 600, 420));
        text->setWordWrap(true);
        // The buddy link is what eventFilter uses to find the button that belongs to a clicked
        // caption. A label does not pass a mouse click to its buddy by itself, which is why the
        // filter is needed.
        text->setBuddy(optCenterline[i]);
        text->installEventFilter(this);
        top += 440;
    }
    auto* positionGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i)
        positionGroup->addButton(optCenterline[i], i);
    optCenterline[0]->setChecked(true);
    caption(QStringLiteral("Position:"), "lblPosition");
    mtrPosSelect = named(new QComboBox(fp), "mtrPosSelect", TwipsRect(boxLeft, top, 1300, 320));
    cmdViewPositions = named(new QPushButton(QStringLiteral("View P&ositions"), fp), "cmdViewPositions",
        TwipsRect(boxLeft + 1400, top - 15, kButtonWidth + 300, kButtonHeight));
    top += rowStep + 60;
    named(new QLabel(QStringLiteral("Center Line Distance"), fp), "lblCenterLineGroup",
        TwipsRect(labelLeft, top, 3000, 260));
    top += 300;
    caption(QStringLiteral("My Center Distance is :"), "lblCenterDistance");
    // By now top has gone from 380 to 4060, so this last row ends at 4380 and leaves 600 twips of
    // the frame's 4980 free. A further row has to fit into that rest.
    txtcldist = named(new QLineEdit(fp), "txtcldist", TwipsRect(boxLeft, top, 1300, 320));
    txtcldist->setAlignment(Qt::AlignRight);
    txtcldist->setEnabled(false);
    chkAuto = named(new QCheckBox(QStringLiteral("Automatic Centerline Calculation"), fp), "chkAuto",
        TwipsRect(boxLeft + 1400, top, 1800, 300));
    // Ticked before the handlers are connected, so chkAuto_Click does not run for it; as the box
    // is hidden, the user cannot change it here.
    chkAuto->setChecked(true);
    chkAuto->hide();

    // The command buttons; layoutButtons places them.
    cmdCalculate = named(new QPushButton(QStringLiteral("Calc&ulate"), this), "cmdCalculate");
    cmdSelect = named(new QPushButton(QStringLiteral("Use &Drive"), this), "cmdSelect");
    cmdSelect->setEnabled(false);
    cmdPrint = named(new QPushButton(QStringLiteral("&Print Drives"), this), "cmdPrint");
    cmdPrint->hide();
    cmdBack = named(new QPushButton(QStringLiteral("&Back"), this), "cmdBack");
    cmdBack->hide();
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");

    lblAutoCalc = named(new QLabel(QStringLiteral("Auto Calc When this label is changed"), this),
        "lblAutoCalc", TwipsRect(120, kHeight - 300, 3000, 240));
    lblAutoCalc->setStyleSheet(QStringLiteral("color: red;"));
    lblAutoCalc->hide();
    chkOnWayToPricer = named(new QCheckBox(QStringLiteral("On way to pricer"), this), "chkOnWayToPricer");
    chkOnWayToPricer->hide();
    chkFromBlowerScreen
        = named(new QCheckBox(QStringLiteral("From blower screen"), this), "chkFromBlowerScreen");
    chkFromBlowerScreen->hide();

    // The drive shown, on the right.
    frameDrives = named(
        new QGroupBox(this), "frameDrives", TwipsRect(kDrivesLeft, kFrameTop, kDrivesWidth, kDrivesHeight));
    QGroupBox* fd = frameDrives;
    Label4 = greenTitle(
        named(new QLabel(QStringLiteral("Drive Selected"), fd), "Label4", TwipsRect(100, 40, 1500, 260)));
    txtdrvsel = named(new QLineEdit(fd), "txtdrvsel", TwipsRect(kDrivesWidth - 1300, 20, 1180, 280));
    txtdrvsel->setReadOnly(true);
    txtdrvsel->setAlignment(Qt::AlignCenter);
    constexpr int dLabelWidth = 1300;
    const int dBoxWidth = kDrivesWidth - dLabelWidth - 200;
    int dTop = 330;
    // Adds one caption with a read-only box, moves dTop on by 330 and returns the box. labelOut is
    // for the rows whose caption has to be reached again later; the others pass nullptr. Seven
    // rows take dTop from 330 to 2640.
    auto driveRow = [&](const QString& text, const char* labelName, const char* boxName, QLabel** labelOut) {
        auto* label = named(new QLabel(text, fd), labelName, TwipsRect(100, dTop + 30, dLabelWidth, 260));
        if (labelOut)
            *labelOut = label;
        auto* box = named(new QLineEdit(fd), boxName, TwipsRect(100 + dLabelWidth, dTop, dBoxWidth, 300));
        box->setReadOnly(true);
        dTop += 330;
        return box;
    };
    txtMtrPulleyDisplay = driveRow(
        QStringLiteral("Motor Pulley:"), "lblMotorPulleyTitle", "txtMtrPulleyDisplay", &lblMotorPulleyTitle);
    txtTurnsOpen = driveRow(QStringLiteral("Turns Open:"), "lblTurnsOpen", "txtTurnsOpen", nullptr);
    txtBlowerPulleyDisplay = driveRow(QStringLiteral("Blower Pulley:"), "lblBlowerPulleyTitle",
        "txtBlowerPulleyDisplay", &lblBlowerPulleyTitle);
    txtBushing = driveRow(QStringLiteral("Bushing:"), "lblBushing", "txtBushing", nullptr);
    txtbeltspec = driveRow(QStringLiteral("Belt:"), "lblBelt", "txtbeltspec", nullptr);
    txtmindrvrpm = driveRow(QStringLiteral("Min. RPM:"), "lblMinRpm", "txtmindrvrpm", nullptr);
    txtmaxdrvrpm = driveRow(QStringLiteral("Max. RPM:"), "lblMaxRpm", "txtmaxdrvrpm", nullptr);
    txtMtrPulley = named(new QLineEdit(fd), "txtMtrPulley");
    txtMtrPulley->hide();
    txtBlowerPulley = named(new QLineEdit(fd), "txtBlowerPulley");
    txtBlowerPulley->hide();
    dTop += 40;
    named(new QLabel(QStringLiteral("Pulley part numbers:"), fd), "lblPulleyMaker",
        TwipsRect(100, dTop, 2000, 260));
    dTop += 260;
    optPulley[0] = named(new QRadioButton(QStringLiteral("Browning (supplied by others)"), fd), "optPulley_0",
        TwipsRect(100, dTop, kDrivesWidth - 200, 280));
    dTop += 280;
    // Has the same rectangle as the next button, so the two cannot be shown together; this one is
    // hidden and keeps its place in the array, whose indexes serve as the group's ids.
    optPulley[1] = named(
        new QRadioButton(QStringLiteral("Woods"), fd), "optPulley_1", TwipsRect(100, dTop, 1200, 280));
    optPulley[1]->hide();
    optPulley[2] = named(
        new QRadioButton(QStringLiteral("Maska"), fd), "optPulley_2", TwipsRect(100, dTop, 1200, 280));
    auto* makerGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
        makerGroup->addButton(optPulley[i], i);
    optPulley[2]->setChecked(true);
    dTop += 330;
    cmdPrevious = named(new QPushButton(QStringLiteral("<< P&revious"), fd), "cmdPrevious");
    cmdNext = named(new QPushButton(QStringLiteral("&Next >>"), fd), "cmdNext");
    // What counts here is the vertical position: layoutButtons keeps this y for both buttons and
    // replaces the x and the size. With dTop at 3550 the buttons end at 3900, inside the frame's
    // 4100.
    cmdPrevious->setGeometry(TwipsRect(0, dTop, kButtonWidth, kButtonHeight));
    frameDrives->hide();

    // These are the widgets whose focus or key events eventFilter turns into handler calls. The
    // casts give the list one common element type, without which the loop would not compile.
    for (QWidget* w : { static_cast<QWidget*>(bhpSelect), static_cast<QWidget*>(mtrFrSelect),
             static_cast<QWidget*>(mtrPosSelect), static_cast<QWidget*>(ShaftDia),
             static_cast<QWidget*>(RpmSelect), static_cast<QWidget*>(txtRPMOther) })
        w->installEventFilter(this);
    for (int i = 1; i <= 3; ++i)
        op1mtrrpm[i]->installEventFilter(this);
}

// Buttons 1200 x 350; Previous and Next share the drive frame's width in equal gaps; Close at the
// bottom right of the parameter frame's height, Use Drive above it, Back and Print to its left.
void DriveSl2::layoutButtons()
{
    const QRect drives = frameDrives->geometry();
    const QRect params = frameParameters->geometry();
    const int w = TwipsToPixelsX(kButtonWidth);
    const int h = TwipsToPixelsY(kButtonHeight);
    // In twips: (5200 - 2 * 1200) / 3 = 933, so Previous starts at 933 and Next at 3066, with
    // about the same space left behind it. The whole calculation is done in pixels, since the
    // frame's geometry is already converted.
    const int gap = (drives.width() - 2 * w) / 3;
    cmdPrevious->setGeometry(gap, cmdPrevious->y(), w, h);
    // Previous has just been placed at x = gap, so this is two gaps and one button width. Previous
    // must be placed first.
    cmdNext->setGeometry(gap + cmdPrevious->x() + w, cmdPrevious->y(), w, h);
    const int closeTop = params.top() + params.height() - h;
    const int closeLeft = drives.left() + drives.width() - w;
    cmdClose->setGeometry(closeLeft, closeTop, w, h);
    // One button height and 80 twips above Close: Close stands at 420 + 4980 - 350 = 5050, so this
    // row stands at 4620, just below the drive frame's end at 4520.
    cmdSelect->setGeometry(closeLeft, closeTop - TwipsToPixelsY(350 + 80), w, h);
    // Buttons in a row are 1300 twips apart. Close is at 9240, Back and Calculate at 7940 and
    // Print at 6640, which keeps them all to the right of the parameter frame's edge at 5120.
    const int step = w + TwipsToPixelsX(100);
    cmdBack->setGeometry(closeLeft - step, closeTop, w, h);
    cmdPrint->setGeometry(closeLeft - 2 * step, closeTop, w, h);
    cmdCalculate->setGeometry(closeLeft - step, closeTop - TwipsToPixelsY(350 + 80), w, h);
    cmdViewPositions->resize(w, h);
    // "View Positions" filled the common button width from edge to edge. Widened for it, the
    // button keeps inside the parameter frame; the position list beside it gives way.
    platform::GiveCaptionRoom(cmdViewPositions);
    // Both children are placed relative to the frame, so its width, not its window position, gives
    // the limit. At the common width the button ends at 3580 + 1200 = 4780, under the limit of
    // 4880. If the caption needs more, the button is moved left to end at the limit and the
    // position list is shortened to leave 100 twips between them.
    const int frameRight = params.width() - TwipsToPixelsX(120);
    if (cmdViewPositions->geometry().right() > frameRight) {
        cmdViewPositions->move(frameRight - cmdViewPositions->width(), cmdViewPositions->y());
        mtrPosSelect->resize(
            cmdViewPositions->x() - TwipsToPixelsX(100) - mtrPosSelect->x(), mtrPosSelect->height());
    }
}

void DriveSl2::connectHandlers()
{
    // The signal also comes with row -1 when the list loses its current entry, for example when it
    // is emptied; that is not a choice and is dropped.
    connect(seriesselect, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            seriesselect_Click();
    });
    connect(modelselect, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            modelselect_Click();
    });
    connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Index -1 means that no entry is current, as after clear() or setCurrentIndex(-1). The
    // handlers of the three lists connected here run for a real entry, whether the user or the
    // code selected it.
    connect(bhpSelect, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            bhpSelect_Click();
    });
    connect(mtrFrSelect, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            mtrFrSelect_Click();
    });
    connect(mtrPosSelect, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            mtrPosSelect_Click();
    });
    // Two signals for one list: the text signal also reports that the selection was taken away,
    // while ShaftDia_Click needs an actual entry. Picking an entry with a different text runs both
    // handlers.
    connect(ShaftDia, &QComboBox::currentTextChanged, this, [this] { ShaftDia_Change(); });
    connect(ShaftDia, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            ShaftDia_Click();
    });
    // toggled comes from the button switched off as well as from the one switched on, so without
    // the test a change would run the handler twice. It also comes when code calls setChecked, but
    // not when the user clicks a button that is already set.
    for (int i = 1; i <= 3; ++i)
        connect(op1mtrrpm[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                op1mtrrpm_Click(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(optCenterline[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optCenterline_Click(i);
        });
    for (int i = 0; i < 3; ++i)
        connect(optPulley[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optPulley_Click(i);
        });
    // Unlike the option buttons, this runs in both directions, so the handler has to read the
    // state of the box itself.
    connect(chkAuto, &QCheckBox::toggled, this, [this] { chkAuto_Click(); });
    connect(RpmSelect, &QLineEdit::textChanged, this, [this] { RpmSelect_Change(); });
    connect(txtcldist, &QLineEdit::textChanged, this, [this] { txtcldist_Change(); });
    connect(txtRPMOther, &QLineEdit::textChanged, this, [this] { txtRPMOther_Change(); });
    connect(cmdCalculate, &QPushButton::clicked, this, [this] { cmdCalculate_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdViewPositions, &QPushButton::clicked, this, [this] { cmdViewPositions_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
}

// Turns the focus and key events of the watched controls, and clicks on the two position captions,
// into handler calls. Except for a caption click, the event goes on to the base class afterwards,
// so the control still does its own work with it.
bool DriveSl2::eventFilter(QObject* watched, QEvent* event)
{
    // While the window is being taken down, focus still moves between the controls; those events
    // must not start handlers that work on a closing window.
    if (isUnloading())
        return UnloadableDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        if (watched == bhpSelect)
            bhpSelect_GotFocus();
        else if (watched == mtrFrSelect)
            mtrFrSelect_GotFocus();
        else if (watched == mtrPosSelect)
            mtrPosSelect_GotFocus();
        else if (watched == ShaftDia)
            ShaftDia_GotFocus();
        else if (watched == txtRPMOther)
            txtRPMOther_GotFocus();
        for (int i = 1; i <= 3; ++i)
            if (watched == op1mtrrpm[i])
                op1mtrrpm_GotFocus(i);
    } else if (event->type() == QEvent::FocusOut && watched == RpmSelect) {
        RpmSelect_LostFocus();
    } else if (event->type() == QEvent::KeyPress && watched == RpmSelect) {
        // The handler gets the character code 13 for both the main Enter key and the one on the
        // number pad. Other keys do not reach it.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            RpmSelect_KeyPress(13);
    } else if (event->type() == QEvent::KeyRelease && (watched == mtrFrSelect)) {
        // Runs on the release of any key in the list, even when the selected entry is still the
        // same, so the handler must bear being repeated.
        mtrFrSelect_Click();
    } else if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 2; ++i) {
            // Watched widgets that are not labels give null here, and their clicks pass through
            // untouched.
            auto* text = qobject_cast<QLabel*>(watched);
            if (text && text->buddy() == optCenterline[i]) {
                optCenterline[i]->setFocus();
                // Switching the button on starts optCenterline_Click through its toggled signal.
                // The click is then reported as handled, so the label does not see it.
                optCenterline[i]->setChecked(true);
                return true;
            }
        }
    }
    return UnloadableDialog::eventFilter(watched, event);
}

// Fills both sources of the first page and brings the window into its starting state. An
// unreadable file is reported in a message box and does not stop the window from opening; what was
// read before the error stays in use.
void DriveSl2::Form_Load()
{
    setWindowTitle(kCaption);
    SelectDriveSeriesList();
    try {
        // Every belt-drive model of the catalogue, in file order; the fixed-performance series
        // have no belt drive.
        vb::InputReader file = OpenModelsFile();
        // A row starts with series and model. readLine then drops the rest of the row, so the next
        // pass begins at the start of the next one; it has to come before any continue.
        while (!file.atEnd()) {
            const QString series = file.readText();
            const QString model = file.readText();
            file.readLine();
            if (series.isEmpty() && model.isEmpty())
                continue;
            // The check gets a copy and a scratch variable, so the series is stored as it was
            // read. ListSeriesModels depends on that, because it compares the stored text exactly.
            QString name = series;
            QString code;
            if (!IsFixedPerformanceSeries(name, code))
                mSeriesModels.emplace_back(series, model);
        }
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
    seriesselect->setEnabled(true);
    modelselect->setEnabled(true);
    frameParameters->hide();
    cmdCalculate->hide();
    mPositionsLoaded = false;
    // Reads the geometry of the two frames, which createControls has set; that works although both
    // are hidden at this point.
    layoutButtons();
    openPulleyTable();
    showUnitLabels();
}

void DriveSl2::showUnitLabels()
{
    // Remembers which units the labels were last set up for. FollowUnits compares this with the
    // global setting, so repeated activations cost nothing while the units stay the same.
    mUnitsMetric = gMetricUnits;
    lblWatts->setVisible(gMetricUnits);
    lblShaftmm->setVisible(gMetricUnits);
    showWatts();
    showShaftMillimetres();
}

void DriveSl2::FollowUnits()
{
    if (mUnitsMetric != gMetricUnits)
        showUnitLabels();
}

// The units can be changed while another window is in front, so they are checked when this one
// becomes active. ActivationChange is sent on losing the activation too, hence the test with
// isActiveWindow.
void DriveSl2::changeEvent(QEvent* event)
{
    UnloadableDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !isUnloading())
        FollowUnits();
}

void DriveSl2::SelectDriveSeriesList()
{
    try {
        vb::InputReader file = OpenSeriesFile();
        while (!AtSeriesFileEnd(file)) {
            SeriesRecord record;
            ReadSeriesRecord(file, record);
            if (record.Hidden != 0 || record.Code == QLatin1String("VJNUDEC")
                || record.Code == QLatin1String("VJNDDEC"))
                continue;
            QString name = record.Code;
            QString code;
            if (IsFixedPerformanceSeries(name, code))
                continue;
            // selectedSeriesCode takes the code back out of this text by cutting at the first " -
            // ", so the two must be changed together, and a code may not contain that separator.
            seriesselect->addItem(record.Code + QStringLiteral(" - ") + record.Description);
        }
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

// Returns the code in front of the first " - ": "ABC - Roof - low" gives "ABC". A text without the
// separator is returned whole, and with no current entry the result is empty.
QString DriveSl2::selectedSeriesCode() const
{
    const QListWidgetItem* item = seriesselect->currentItem();
    if (!item)
        return QString();
    const QString text = item->text();
    const int dash = text.indexOf(QStringLiteral(" - "));
    return (dash < 0 ? text : text.left(dash)).trimmed();
}

// Refills the model list from mSeriesModels, which Form_Load read once, so changing the series
// does not read the file again. Without a chosen series the list stays empty and the caption is
// left as it was.
void DriveSl2::ListSeriesModels()
{
    {
        const QSignalBlocker block(modelselect);
        modelselect->clear();
    }
    if (!seriesselect->currentItem())
        return;
    const QString code = selectedSeriesCode();
    int count = 0;
    for (const auto& [series, model] : mSeriesModels) {
        if (series == code) {
            modelselect->addItem(model);
            ++count;
        }
    }
    Label16->setText(
        QStringLiteral("  Models in Selected Series ") + vb::Format(count, QStringLiteral("####")));
}

void DriveSl2::seriesselect_Click()
{
    {
        const QSignalBlocker block(modelselect);
        modelselect->clear();
    }
    ClearDriveDisplay();
    if (seriesselect->currentRow() >= 0)
        ListSeriesModels();
}

// Moves to the parameter page for the chosen model. LoadModelParameters has to come first: it sets
// mModel and rebuilds the HP list, which is then shortened at the front here. An error at any step
// is shown in a message box, and the steps after it are left out.
void DriveSl2::modelselect_Click()
{
    if (!modelselect->currentItem())
        return;
    try {
        LoadModelParameters();
        Label17->show();
        Label17->setText(QStringLiteral("Series ") + seriesselect->currentItem()->text()
            + QStringLiteral(" Model ") + modelselect->currentItem()->text());
        LoadCenterlineData(0);

        // The smallest motor that starts the fan: the HP list loses every entry below it.
        if (gDbfDb && gDbfDb->hasTable(QStringLiteral("Torque"))) {
            QString key = mModel;
            // For these models the table is searched by the first five characters: "GK123-45"
            // would be looked up as "GK123". Models that begin with GKDI keep their full name.
            if (key.startsWith(QLatin1String("GK")) && !key.startsWith(QLatin1String("GKDI")))
                key = key.left(5);
            const QList<QSqlRecord> rows
                = gDbfDb->rows(QStringLiteral("select [Min_HP] from [Torque] where [MODEL] = ?"), { key });
            if (!rows.isEmpty()) {
                const double minHp = vb::Val(textOf(rows.first().value(0)));
                int first = -1;
                for (int i = 0; i < bhpSelect->count(); ++i) {
                    // The 0.01 makes an entry equal to the minimum count despite rounding. With a
                    // minimum of 0.33 the limit is 0.32, so "  .33" at index 2 is the first to
                    // pass and the two entries before it go. If no entry is large enough, first
                    // stays -1 and the list is left whole.
                    if (vb::Val(bhpSelect->itemText(i)) > minHp - 0.01) {
                        first = i;
                        break;
                    }
                }
                if (first > 0) {
                    const QSignalBlocker block(bhpSelect);
                    const int current = bhpSelect->currentIndex();
                    for (int i = 0; i < first; ++i)
                        bhpSelect->removeItem(0);
                    // Keeps the same entry selected after the shift: index 5 becomes 3 when two
                    // entries are removed. A selection that was itself removed, or none at all,
                    // ends as -1. The blocked signals keep bhpSelect_Click from running for this
                    // renumbering.
                    bhpSelect->setCurrentIndex(current >= first ? current - first : -1);
                }
            }
        }
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

// Switches to the parameter page and fills it for the current model: first the limits from the
// model's record, then the maximum HP from Shafts, then the HP list, which needs that maximum, and
// last the shaft list. It leaves the HP open and selects a shaft itself when the HP has no say in
// it.
void DriveSl2::LoadModelParameters()
{
    seriesselect->hide();
    modelselect->hide();
    Label1->hide();
    Label16->hide();
    frameParameters->show();
    cmdCalculate->show();
    txtcldist->clear();
    mModel = modelselect->currentItem() ? modelselect->currentItem()->text() : QString();

    vb::InputReader file = OpenModelsFile();
    while (!file.atEnd()) {
        // The series is read just to step over it. On a match ReadModelRecord goes on from
        // directly behind the model name, so the rest of the row must not be skipped before that
        // call.
        file.readText();
        const QString model = file.readText();
        if (model == mModel) {
            ReadModelRecord(file);
            break;
        }
        file.readLine();
    }
    mMaxBlowerRpm = gModel.Texts[1];
    mShaftSize = gModel.Texts[5];
    mMaxMotorHp = gModel.Texts[2];

    if (gDbfDb && gDbfDb->hasTable(QStringLiteral("Shafts"))) {
        const QList<QSqlRecord> rows
            = gDbfDb->rows(QStringLiteral("select * from [Shafts] where [Model] = ? order by [MaxHp] desc"),
                { mModel.trimmed() });
        // The rows come with the largest MaxHp first, so one row is enough. It replaces the
        // maximum of the model's record if it is above zero; an empty or zero value leaves the
        // record's figure in force.
        if (!rows.isEmpty() && vb::Val(textOf(rows.first().value(QStringLiteral("MaxHP")))) > 0)
            mMaxMotorHp = textOf(rows.first().value(QStringLiteral("MaxHP")));
    }

    lblMotorRPM->setText(QStringLiteral("Blower RPM (max ") + mMaxBlowerRpm + QStringLiteral(")"));
    const QString hpCaption = QStringLiteral("Motor HP (max ") + mMaxMotorHp + QStringLiteral(")");
    // A label has no signal for a changed text, so the change is noted here and lblMotorHP_Change
    // is called by hand at the end, when both lists are filled. A model with the same maximum as
    // the one before does not call it.
    const bool hpCaptionChanged = lblMotorHP->text() != hpCaption;
    lblMotorHP->setText(hpCaption);

    {
        const QSignalBlocker block(bhpSelect);
        bhpSelect->clear();
        const double maxHp = vb::Val(mMaxMotorHp);
        // A maximum of 1.5 keeps the seven entries from .167 to 1.50; the limit itself is
        // included.
        for (const HpEntry& entry : kHpEntries)
            if (entry.value <= maxHp)
                bhpSelect->addItem(QString::fromLatin1(entry.text));
        // A combo box makes its first added entry current by itself. This takes that back, so that
        // no motor counts as chosen before the user or a later step picks one.
        bhpSelect->setCurrentIndex(-1);
    }
    cmdBack->show();

    QString pickText; // the shaft selected at once when the HP does not choose it
    {
        const QSignalBlocker block(ShaftDia);
        ShaftDia->clear();
        QList<QSqlRecord> rows;
        if (gDbfDb && gDbfDb->hasTable(QStringLiteral("Shafts")))
            rows = gDbfDb->rows(QStringLiteral("select [ShaftDiam], [MaxHp] from [Shafts] where [Model] = ? "
                                               "order by [ShaftDiam]"),
                { mModel });
        if (rows.isEmpty()) {
            // Shaft sizes are inches up to 5 and millimetres above that. A size of 25 becomes the
            // entry "25 mm" with 25 as its data, and mShaftSize is replaced by the text
            // ShaftSizeText gives for it, which is also used for the selection below.
            if (vb::Val(mShaftSize) > 5) {
                // A metric shaft, in millimetres.
                const int16_t mm = vb::CInt(vb::Val(mShaftSize));
                ShaftDia->addItem(QString::number(mm) + QStringLiteral(" mm"), int(mm));
                mShaftSize = ShaftSizeText(mm);
            } else {
                ShaftDia->addItem(mShaftSize);
            }
            pickText = mShaftSize;
            mShaftByHp = false;
        } else {
            // The entry's data is the shaft's HP limit in thousandths, so that 7.5 HP is kept as
            // the whole number 7500. In the branch above the data is millimetres instead; check
            // mShaftByHp or the source of the list before using it.
            for (const QSqlRecord& row : rows)
                ShaftDia->addItem(textOf(row.value(0)), int(vb::CLng(1000 * vb::Val(textOf(row.value(1))))));
            // With two or more shafts the motor HP decides between them, so nothing is selected
            // yet. A single shaft is selected at once.
            mShaftByHp = rows.size() >= 2;
            pickText = textOf(rows.last().value(0));
        }
        ShaftDia->setCurrentIndex(-1);
    }
    // Stands outside the block with the blocked signals, so a selection made here does reach the
    // handlers of ShaftDia.
    if (!mShaftByHp)
        SelectShaftAtLeast(vb::Sng(vb::Val(pickText)));
    if (hpCaptionChanged)
        lblMotorHP_Change();
}

void DriveSl2::showEvent(QShowEvent* event)
{
    UnloadableDialog::showEvent(event);
    // A list that gets the focus makes its first entry current, which would pick a series the
    // user has not chosen.
    if (seriesselect->isVisible() && seriesselect->currentRow() < 0)
        cmdClose->setFocus();
}

// Undoes the page change of LoadModelParameters and the title set by modelselect_Click. The lists
// keep their entries, and the values read for the model stay in the members until another model is
// loaded; the centre distance is cleared.
void DriveSl2::cmdBack_Click()
{
    seriesselect->show();
    modelselect->show();
    Label1->show();
    Label16->show();
    frameParameters->hide();
    cmdCalculate->hide();
    cmdBack->hide();
    Label17->hide();
    txtcldist->clear();
}

void DriveSl2::cmdClose_Click()
{
    unload();
}

void DriveSl2::Form_Unload()
{
    mPulleyTable = false;
}
