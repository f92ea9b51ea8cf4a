/*
 * Runs a one-window coil selector: the user picks a coil, then a search criterion with a target
 * value, then the entering conditions, and gets rated results. The two Next buttons reveal the
 * panels in that order. Calculate copies the entries into the design window's own controls, lets
 * that window run the engine, and reads the outcome back from the shared engine state, so the
 * design window has to be created and loaded first. Changing the coil, the criterion or a combo
 * entry marks the shown results stale, which disables the Submittal button until another run
 * completes.
 */
#include "coils/form3.h"

#include "coils/coils_ini.h"
#include "coils/command_windows.h"
#include "coils/engine/calculation_inputs.h"
#include "coils/engine/coil_state.h"
#include "coils/form1.h"
#include "coils/form5.h"
#include "coils/form_sub_header.h"
#include "coils/kelvane_main.h"
#include "coils/packaged_modules.h"
#include "coils/photo_windows.h"
#include "platform/dialog_service.h"
#include "platform/gui/print_surface.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>
#include <limits>

using namespace coils;
using platform::TwipsRect;

namespace {

// The one window, set by createForm3 and cleared by destroyForm3 or by the destructor, so that
// form3() returns null rather than a dangling pointer once the window is gone.
Form3* gForm3 = nullptr;

// Client area of the window, twips.
constexpr int kClientWidth = 11400;
// A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and the window is 760 by 476 pixels.
// The main group ends at 3360 + 3660 = 7020, which leaves a 120-twip margin at the bottom.
constexpr int kClientHeight = 7140;

QColor Rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QRect& box,
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(box);
    label->setAlignment(align);
    return label;
}

// Read-only rather than disabled: the user can select and copy a figure but not type over it, so
// the text is what the code last wrote.
QLineEdit* MakeBox(QWidget* parent, const char* name, const QRect& box)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(box);
    edit->setReadOnly(true);
    edit->setAutoFillBackground(true);
    return edit;
}

// An invalid colour, the default, means no fill. Shape1 relies on this, as it is only an outline
// around the result boxes.
QFrame* MakeShape(QWidget* parent, const char* name, const QRect& box, const QColor& colour = QColor())
{
    auto* shape = new QFrame(parent);
    shape->setObjectName(QLatin1String(name));
    shape->setGeometry(box);
    shape->setAutoFillBackground(colour.isValid());
    if (colour.isValid()) {
        QPalette pal = shape->palette();
        pal.setColor(QPalette::Window, colour);
        shape->setPalette(pal);
    }
    return shape;
}

// Sets two palette roles because widgets differ in the one they paint with: a line edit fills
// itself from Base, a plain widget from Window.
void SetBack(QWidget* box, const QColor& colour)
{
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, colour);
    pal.setColor(QPalette::Window, colour);
    box->setPalette(pal);
}

// The upper bound is included when a step lands on it: Range(0, 90, 10) gives ten texts, "0" to
// "90". A start above the end gives an empty list. The step must be positive, or the loop does not
// end as intended.
QStringList Range(int from, int to, int step = 1)
{
    QStringList list;
    for (int v = from; v <= to; v += step)
        list << QString::number(v);
    return list;
}

void Message(const QString& text, int style = platform::MsgOk)
{
    platform::MsgBox(text, style, coilProgramTitle());
}

// A number written into an entry: up to 15 significant digits, "." as the decimal point.
QString NumberText(double value)
{
    return vb::CStr(value);
}

// The schematic of a coil in its casing, drawn from small filled shapes: the casing, the fin
// pack and the tube ends in the colour of the water it carries.
QPixmap CoilSchematic(ModulePicture kind, const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The 6-pixel inset leaves room for the 2-pixel outline, which is drawn centred on the
    // rectangle's edge and would be clipped at the pixmap's border.
    const QRectF casing(6, 6, size.width() - 12, size.height() - 12);
    // The two kinds with a cooling casing get a drain pan. Their fin pack ends 18 pixels above the
    // casing's bottom instead of 8, and the pan, whose top is 14 pixels above it, fits in the gap.
    const bool coolingCasing = kind != ModulePicture::Hot;
    p.setPen(QPen(QColor(40, 70, 40), 2));
    p.setBrush(QColor(70, 120, 70)); // green enamel casing
    p.drawRect(casing);
    const QRectF pack = casing.adjusted(8, 8, -8, coolingCasing ? -18 : -8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 205, 210));
    p.drawRect(pack);
    p.setPen(QPen(QColor(150, 155, 160), 1));
    // Fins stand 3 pixels apart, starting one step inside the left edge; the strict bound keeps a
    // line off the right edge.
    for (double x = pack.left() + 3; x < pack.right(); x += 3)
        p.drawLine(QPointF(x, pack.top()), QPointF(x, pack.bottom()));
    // The tube colour follows the water and not the casing: hot water in a chilled water casing
    // gives red tubes above a drain pan.
    const QColor tube = kind == ModulePicture::Cold ? QColor(0, 0, 255) : QColor(255, 0, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(tube);
    // Tube rows are counted along the air path, so each row appears as a column of dots. Four rows
    // stand at 8, 15, 22 and 29 pixels from the left of the fin pack.
    const int rows = kind == ModulePicture::Hot ? 2 : 4;
    for (int r = 0; r < rows; ++r)
        for (double y = pack.top() + 6; y < pack.bottom() - 3; y += 9)
            p.drawEllipse(QPointF(pack.left() + 8 + r * 7, y), 2.2, 2.2);
    if (coolingCasing) {
        // The drain pan under the fin pack.
        p.setBrush(QColor(110, 110, 110));
        p.drawRect(QRectF(casing.left() + 6, casing.bottom() - 14, casing.width() - 12, 8));
    }
    return pixmap;
}

} // namespace

// Builds and wires the controls only; the lists are filled and the window is shown in Form_Load.
// connectHandlers comes after createControls because it dereferences the pointers that
// createControls sets.
Form3::Form3(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(KelvaneVersionCaption());
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(platform::TwipsToPixelsX(kClientWidth), platform::TwipsToPixelsY(kClientHeight));
    createControls();
    connectHandlers();
    // Form_KeyDown takes the key by reference and sets it to 0 when it has used it. The lambda
    // works on a copy and turns that 0 into true, meaning the key is dealt with.
    InstallKeyPreview(this, [this](int keyCode, int shift) {
        int key = keyCode;
        Form_KeyDown(key, shift);
        return key == 0;
    });
}

// The comparison keeps the deletion of some other Form3 object from clearing the pointer to the
// shared one.
Form3::~Form3()
{
    if (gForm3 == this)
        gForm3 = nullptr;
}

// A CoilCombo is asked for its own colour property; any other box answers from the Base role,
// which is one of the two that SetBack writes.
QColor Form3::BackColor(const QWidget* box)
{
    if (auto* combo = qobject_cast<const CoilCombo*>(box))
        return ResolveColor(combo->backColor());
    return box->palette().color(QPalette::Base);
}

// ---------------------------------------------------------------------------------------------
// Controls

void Form3::createControls()
{
    // Creation order sets Qt's default tab order, so moving these calls changes how the Tab key
    // walks through the window.
    createCoilGroup();
    SSPanelMessage = MakeLabel(this, "SSPanelMessage", QString(), TwipsRect(120, 1920, 11160, 390));
    SSPanelMessage->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SSPanelMessage->setAutoFillBackground(true);
    createCriteriaGroup();
    createMainGroup();

    SSFrame3 = new QGroupBox(QStringLiteral("Progress Report"), this);
    SSFrame3->setObjectName(QStringLiteral("SSFrame3"));
    SSFrame3->setGeometry(TwipsRect(6240, 5760, 2865, 855));
    TxtElapsedTime = MakeBox(SSFrame3, "TxtElapsedTime", TwipsRect(120, 240, 1200, 285));
    SSPanelPleaseWait = new QProgressBar(SSFrame3);
    SSPanelPleaseWait->setObjectName(QStringLiteral("SSPanelPleaseWait"));
    SSPanelPleaseWait->setRange(0, 100);
    SSPanelPleaseWait->setValue(0);
    SSPanelPleaseWait->setGeometry(TwipsRect(1440, 240, 1305, 285));
    SSFrame3->hide();
}

// Lays the options out as three rows of five, one row per kind of coil and one column per blower
// model. An option's index is its row's firstIndex plus its column: the third chilled water coil
// is 5 + 2 = 7.
void Form3::createCoilGroup()
{
    SSFrame1 = new QGroupBox(QStringLiteral("Coil Selection"), this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    SSFrame1->setGeometry(TwipsRect(120, 60, 11160, 1800));
    Label24
        = MakeLabel(SSFrame1, "Label24", QStringLiteral("Duct Blower Model"), TwipsRect(180, 270, 2880, 255));
    const QStringList blowers = blowerModels(false);
    // Listed from left to right on screen, which is not the order of the label numbers. ApplyBrand
    // repeats this order; if the two differ, the second brand's model names land over the wrong
    // columns.
    QLabel** headers[5] = { &Label1, &Label6, &Label5, &Label4, &Label3 };
    const char* headerNames[5] = { "Label1", "Label6", "Label5", "Label4", "Label3" };
    for (int c = 0; c < 5; ++c)
        *headers[c]
            = MakeLabel(SSFrame1, headerNames[c], blowers[c], TwipsRect(3240 + c * 1500, 270, 1440, 255));

    struct Row {
        QLabel** label;
        const char* name;
        const char* title;
        QColor colour;
        // Start of the row's five indices in OptCoil. The same index goes to moduleChoice and ends
        // up in gCoilModel, so it identifies the coil everywhere.
        int firstIndex;
    };
    // Screen order differs from index order: the middle row holds 10 to 14 and the bottom row 5 to
    // 9, which puts the two hot water rows next to each other.
    const Row rows[3] = {
        { &Label2, "Label2", "Hot Water Coil", Rgb(255, 0, 0), 0 },
        { &Label7, "Label7", "Hot water in Chilled Water Coil", Rgb(255, 0, 0), 10 },
        { &Label8, "Label8", "Chilled Water Coil", Rgb(0, 0, 255), 5 },
    };
    // Rows 300 twips apart, so that "Next..." stands below the last row's captions, clear of
    // their feet.
    for (int r = 0; r < 3; ++r) {
        // The rows start at 540, 840 and 1140 twips. The last one ends at 1140 + 285 = 1425, just
        // above the Next button at 1440.
        const int y = 540 + r * 300;
        *rows[r].label
            = MakeLabel(SSFrame1, rows[r].name, QLatin1String(rows[r].title), TwipsRect(180, y, 3000, 285));
        QPalette pal = (*rows[r].label)->palette();
        pal.setColor(QPalette::WindowText, rows[r].colour);
        (*rows[r].label)->setPalette(pal);
        for (int c = 0; c < 5; ++c) {
            const int index = rows[r].firstIndex + c;
            // Radio buttons with the same parent exclude each other, so picking a coil releases
            // the previous one. The criteria have their own group box and therefore form a
            // separate choice.
            OptCoil[index] = new QRadioButton(QLatin1String(moduleChoice(index).caption), SSFrame1);
            OptCoil[index]->setObjectName(QStringLiteral("OptCoil_%1").arg(index));
            OptCoil[index]->setGeometry(TwipsRect(3240 + c * 1500, y, 1440, 285));
        }
    }
    CmdNext1 = new QPushButton(QStringLiteral("Next..."), SSFrame1);
    CmdNext1->setObjectName(QStringLiteral("CmdNext1"));
    CmdNext1->setGeometry(TwipsRect(9840, 1440, 1200, 300));
}

void Form3::createCriteriaGroup()
{
    SSFrameCalculationCriteria = new QGroupBox(QStringLiteral("Calculation Criteria"), this);
    SSFrameCalculationCriteria->setObjectName(QStringLiteral("SSFrameCalculationCriteria"));
    SSFrameCalculationCriteria->setGeometry(TwipsRect(120, 2370, 11160, 930));
    // The position in this list is the criterion number that SelectedCriterion returns and the
    // calculation tests: 0 for CFM, 1 for leaving dry bulb, 2 for total and 3 for sensible
    // capacity. Reordering the captions alone would change what a choice means.
    const QStringList captions = { QStringLiteral("CFM"), QStringLiteral("Leaving Air Dry Bulb"),
        QStringLiteral("Total Capacity"), QStringLiteral("Sensible Capacity") };
    for (int i = 0; i < 4; ++i) {
        OptSelectBasedOn[i] = new QRadioButton(captions[i], SSFrameCalculationCriteria);
        OptSelectBasedOn[i]->setObjectName(QStringLiteral("OptSelectBasedOn_%1").arg(i));
        // Fills two columns across, then down: option 2 goes to column 2 % 2 = 0 and row 2 / 2 =
        // 1, at 180 by 570 twips.
        OptSelectBasedOn[i]->setGeometry(TwipsRect(180 + (i % 2) * 2640, 270 + (i / 2) * 300, 2520, 285));
    }
    Label23 = MakeLabel(SSFrameCalculationCriteria, "Label23", QStringLiteral("Target Value"),
        TwipsRect(5700, 300, 1300, 255), Qt::AlignRight | Qt::AlignVCenter);
    txtSearchFor = new QLineEdit(SSFrameCalculationCriteria);
    txtSearchFor->setObjectName(QStringLiteral("txtSearchFor"));
    txtSearchFor->setGeometry(TwipsRect(7080, 270, 1500, 300));
    // Lets eventFilter see mouse presses in this box, for which QLineEdit has no signal.
    txtSearchFor->installEventFilter(this);
    CmdNext2 = new QPushButton(QStringLiteral("Next..."), SSFrameCalculationCriteria);
    CmdNext2->setObjectName(QStringLiteral("CmdNext2"));
    CmdNext2->setGeometry(TwipsRect(9840, 540, 1200, 300));
    SSFrameCalculationCriteria->hide();
}

// One frame holds entries, pictures, results and buttons, so a single show in CmdNext2_Click
// reveals them together. Children hidden explicitly stay hidden even then, because Qt keeps that
// state for each widget: the pictures wait for a coil choice and the result boxes for a
// calculation.
void Form3::createMainGroup()
{
    FrameMain = new QGroupBox(this);
    FrameMain->setObjectName(QStringLiteral("FrameMain"));
    FrameMain->setGeometry(TwipsRect(120, 3360, 11160, 3660));

    // Holds the addresses of member pointers, so that one loop can create each widget and store it
    // in its member. The button and result tables below work in the same way.
    struct Entry {
        CoilCombo** combo;
        const char* name;
        QLabel** label;
        const char* labelName;
        const char* caption;
    };
    const Entry entries[5] = {
        { &ComboAirDryBulb, "ComboAirDryBulb", &Label9, "Label9", "Entering Air Dry Bulb, F" },
        { &ComboAirWetBulb, "ComboAirWetBulb", &LabEnteringAirWetBulb, "LabEnteringAirWetBulb",
            "Entering Air Wet Bulb, F" },
        { &ComboGPM, "ComboGPM", &lblGPM, "lblGPM", "GPM (U.S.)" },
        { &ComboGlycol, "ComboGlycol", &lblGlycol, "lblGlycol", "Glycol, %" },
        { &ComboTempOfFluidInCoil, "ComboTempOfFluidInCoil", &lblEnteringWaterTemp, "lblEnteringWaterTemp",
            "Entering Water Temp, F" },
    };
    for (int i = 0; i < 5; ++i) {
        const int y = 240 + i * 360;
        *entries[i].label = MakeLabel(FrameMain, entries[i].labelName, QLatin1String(entries[i].caption),
            TwipsRect(120, y, 2280, 300), Qt::AlignRight | Qt::AlignVCenter);
        *entries[i].combo = new CoilCombo(FrameMain);
        (*entries[i].combo)->setObjectName(QLatin1String(entries[i].name));
        (*entries[i].combo)->setGeometry(TwipsRect(2460, y, 1080, 315));
    }
    // Glycol can be picked but not typed, because RunQuickSelection compares the text with fixed
    // strings. A typed "15" would match none of them and leave the specific heat at that of plain
    // water.
    ComboGlycol->lineEdit()->setReadOnly(true);

    Frame1 = new QGroupBox(QStringLiteral("Optional - Avail. only if target is CFM"), FrameMain);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(TwipsRect(120, 2040, 3420, 900));
    CheckAdjustGPM = new QCheckBox(QStringLiteral(" Adjust GPM so the "), Frame1);
    CheckAdjustGPM->setObjectName(QStringLiteral("CheckAdjustGPM"));
    CheckAdjustGPM->setGeometry(TwipsRect(60, 240, 1800, 255));
    Label10 = MakeLabel(
        Frame1, "Label10", QStringLiteral("water Temp. change is:"), TwipsRect(60, 540, 1800, 255));
    ComboWaterDeltaT = new CoilCombo(Frame1);
    ComboWaterDeltaT->setObjectName(QStringLiteral("ComboWaterDeltaT"));
    ComboWaterDeltaT->setGeometry(TwipsRect(1980, 480, 900, 315));

    ShapeWiz1 = MakeShape(FrameMain, "ShapeWiz1", TwipsRect(180, 3120, 240, 240), Rgb(255, 255, 0));
    LabelWiz1 = MakeLabel(FrameMain, "LabelWiz1",
        QStringLiteral("Adjust entering values as needed. Then press Calculate"),
        TwipsRect(540, 3000, 3000, 480));
    LabelWiz1->setWordWrap(true);

    createPictures(FrameMain);
    createResults(FrameMain);

    struct Button {
        QPushButton** button;
        const char* name;
        const char* caption;
    };
    const Button buttons[5] = {
        { &Command2, "Command2", "Submittal" },
        { &CmdDrawing, "CmdDrawing", "Drawing" },
        { &Command3, "Command3", "Photo" },
        { &CmdCalculate, "CmdCalculate", "Calculate" },
        { &Command1, "Command1", "&Close" },
    };
    // Buttons stand 480 twips apart, and Close gets one more step to set it off from the others:
    // 240 + 4 * 480 + 480 = 2640.
    for (int i = 0; i < 5; ++i) {
        *buttons[i].button = new QPushButton(QLatin1String(buttons[i].caption), FrameMain);
        (*buttons[i].button)->setObjectName(QLatin1String(buttons[i].name));
        (*buttons[i].button)->setGeometry(TwipsRect(9780, 240 + i * 480 + (i == 4 ? 480 : 0), 1260, 360));
    }
    // There is nothing to submit yet; SetResultsCurrent enables the button at the end of a
    // complete run.
    Command2->setEnabled(false);
    FrameMain->hide();
}

// The three pictures share one rectangle, so no more than one may be visible. OptCoil_Click keeps
// this rule by setting the visibility of all three on each choice.
void Form3::createPictures(QWidget* frame)
{
    const QRect box = TwipsRect(4020, 600, 1560, 1500);
    auto makePicture = [&](QLabel*& picture, const char* name, ModulePicture kind) {
        picture = new QLabel(frame);
        picture->setObjectName(QLatin1String(name));
        picture->setGeometry(box);
        picture->setPixmap(CoilSchematic(kind, box.size()));
        picture->hide();
    };
    makePicture(PictureHot, "PictureHot", ModulePicture::Hot);
    makePicture(PictureCold, "PictureCold", ModulePicture::Cold);
    makePicture(PictureHotWaterinCold, "PictureHotWaterinCold", ModulePicture::HotWaterInCold);
    // Air enters on the left and leaves on the right; water enters at the top right and leaves
    // at the bottom.
    ShapeAirIn = MakeShape(frame, "ShapeAirIn", TwipsRect(3720, 900, 180, 900), Rgb(192, 192, 255));
    // The fills given here are the heating colours; SetFlowMarkColours repaints the marks to suit
    // each coil chosen.
    ShapeOut0 = MakeShape(frame, "ShapeOut_0", TwipsRect(5700, 900, 180, 900), Rgb(255, 192, 192));
    for (int i = 0; i < 3; ++i) {
        // The temporary string behind qPrintable lives until the end of the full expression, and
        // MakeShape turns the name into a QString before that. Keeping the returned pointer any
        // longer would leave it dangling.
        ShapeWaterIn[i] = MakeShape(frame, qPrintable(QStringLiteral("ShapeWaterIn_%1").arg(i)),
            TwipsRect(4320 + i * 360, 300, 240, 180), Rgb(255, 0, 0));
        // The object names count from 1 while the array counts from 0: ShapeWaterOut[0] is named
        // ShapeWaterOut_1. A lookup by name has to allow for this.
        ShapeWaterOut[i] = MakeShape(frame, qPrintable(QStringLiteral("ShapeWaterOut_%1").arg(i + 1)),
            TwipsRect(4320 + i * 360, 2220, 240, 180), Rgb(255, 128, 128));
    }
    // The lines are frames 30 twips high, two pixels at 96 dpi. Their parent owns and deletes
    // them, and nothing changes them later, so no member keeps them.
    auto* inLine = MakeShape(frame, "LineAirIn", TwipsRect(3540, 1335, 180, 30), Qt::black);
    auto* outLine = MakeShape(frame, "LineAirOut", TwipsRect(5880, 1335, 180, 30), Qt::black);
    Q_UNUSED(inLine);
    Q_UNUSED(outLine);
}

// Array order gives the place on screen, while the label number picks the item of LabelOutput and
// follows another order. Other methods use that number, such as 8 for leaving wet bulb and 5 for
// sensible capacity, so rows may be moved here but not renumbered without changing those methods
// too.
void Form3::createResults(QWidget* frame)
{
    struct Result {
        QLineEdit** box;
        const char* name;
        int label; // item of LabelOutput
        const char* caption;
    };
    // Air side first, then capacities, then the water side.
    const Result results[9] = {
        { &TxtCFM, "TxtCFM", 2, "CFM" },
        { &txtFaceVelocity, "txtFaceVelocity", 1, "Face Velocity, FPM" },
        { &TxtAirPressureDrop, "TxtAirPressureDrop", 0, "Air Press. Drop, In. WC" },
        { &TXTTotalCapacity, "TXTTotalCapacity", 6, "Total  Capacity, BTU/Hr" },
        { &TxtSensibleCooling, "TxtSensibleCooling", 5, "Sensible Cooling Capacity, BTU/Hr" },
        { &TxtLeavingDryBulb, "TxtLeavingDryBulb", 7, "Leaving Air Dry Bulb, F" },
        { &TxtleavingWetBulb, "TxtleavingWetBulb", 8, "Leaving Air Wet Bulb, F" },
        { &TxtleavingWaterTemp, "TxtleavingWaterTemp", 4, "Leaving Water Temp, F" },
        { &txtLiqPressureDrop, "txtLiqPressureDrop", 3, "Liq. press. Drop, Ft, H2O" },
    };
    for (int i = 0; i < 9; ++i) {
        const int y = 180 + i * 330;
        const Result& r = results[i];
        LabelOutput[r.label] = MakeLabel(frame, qPrintable(QStringLiteral("LabelOutput_%1").arg(r.label)),
            QLatin1String(r.caption), TwipsRect(6000, y, 2640, 300), Qt::AlignRight | Qt::AlignVCenter);
        *r.box = MakeBox(frame, r.name, TwipsRect(8700, y, 960, 300));
        LabelOutput[r.label]->hide();
        (*r.box)->hide();
    }
    lblWatertempChange = MakeLabel(frame, "lblWatertempChange", QStringLiteral("Water Temp. Change, F"),
        TwipsRect(6180, 180 + 9 * 330, 2460, 300), Qt::AlignRight | Qt::AlignVCenter);
    txtWaterTempChange = MakeBox(frame, "txtWaterTempChange", TwipsRect(8700, 180 + 9 * 330, 960, 300));
    lblWatertempChange->hide();
    txtWaterTempChange->hide();
    // The separators lie in the 30-twip gaps between rows, counted from 0: row 2 ends at 840 + 300
    // = 1140, Line4 stands at 160 + 990 = 1150 and row 3 starts at 1170. If the row pitch changes,
    // these must change with it.
    Line4 = MakeShape(frame, "Line4", TwipsRect(6180, 160 + 3 * 330, 3480, 15), Rgb(128, 128, 128));
    Line7 = MakeShape(frame, "Line7", TwipsRect(6180, 160 + 5 * 330, 3480, 15), Rgb(128, 128, 128));
    Line6 = MakeShape(frame, "Line6", TwipsRect(6180, 160 + 7 * 330, 3480, 15), Rgb(128, 128, 128));
    Shape1 = MakeShape(frame, "Shape1", TwipsRect(5960, 120, 3760, 3390));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A child made later lies on top of its earlier siblings. Without this the outline would cover
    // the result boxes and come between them and the mouse.
    Shape1->lower();
    for (QFrame* shape : { Line4, Line6, Line7, Shape1 })
        shape->hide();
}

void Form3::connectHandlers()
{
    // The toggled signal is also sent by the button being released, so only the "on" half runs the
    // handler. Unlike clicked, it fires as well when code checks a button.
    for (int i = 0; i < int(OptCoil.size()); ++i)
        connect(OptCoil[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptCoil_Click(i);
        });
    for (auto* option : OptSelectBasedOn)
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                DisableResults();
        });
    for (CoilCombo* entry : { ComboAirDryBulb, ComboAirWetBulb, ComboGlycol, ComboGPM, ComboTempOfFluidInCoil,
             ComboWaterDeltaT }) {
        // Both signals lead to DisableResults, for text changes and for picks from the list.
        // Running it twice for one edit changes nothing more, since it only sets states.
        connect(entry, &CoilCombo::Change, this, &Form3::DisableResults);
        connect(entry, &CoilCombo::Click, this, &Form3::DisableResults);
    }
    connect(CheckAdjustGPM, &QCheckBox::clicked, this, &Form3::DisableResults);
    connect(CmdNext1, &QPushButton::clicked, this, &Form3::CmdNext1_Click);
    connect(CmdNext2, &QPushButton::clicked, this, &Form3::CmdNext2_Click);
    connect(CmdCalculate, &QPushButton::clicked, this, &Form3::CmdCalculate_Click);
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    connect(CmdDrawing, &QPushButton::clicked, this, &Form3::CmdDrawing_Click);
    connect(Command3, &QPushButton::clicked, this, &Form3::Command3_Click);
}

bool Form3::eventFilter(QObject* watched, QEvent* event)
{
    // A click into the target box marks the results stale; typing in it does not.
    if (watched == txtSearchFor && event->type() == QEvent::MouseButtonPress)
        DisableResults();
    // The press is only observed: the base class returns false, so it goes on to the box and
    // places the cursor as usual.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Start-up, chord and closing

bool Form3::Form_Load()
{
    // Showing first creates the native window, so that windowHandle() has something to return when
    // the window is positioned below.
    show();
    Frame1->hide();
    ComboWaterDeltaT->clearEntries();
    ComboWaterDeltaT->addEntries({ "8", "10", "12", "15", "20", "25", "30" });
    ComboAirDryBulb->clearEntries();
    // Steps of 5 up to 60, single degrees from 61 to 85, then 90: 4 + 25 + 1 = 30 choices.
    ComboAirDryBulb->addEntries(
        QStringList { "45", "50", "55", "60" } + Range(61, 85) + QStringList { "90" });
    ComboGlycol->addEntries(Range(0, 90, 10));
    // The user cannot type here, so the box needs a starting text. "0" stands for plain water, for
    // which RunQuickSelection sets a specific heat of 1.
    ComboGlycol->setText(QStringLiteral("0"));
    ComboGPM->addEntries(Range(1, 20));

    Form1* design = createForm1();
    // Calculations write into the design window's controls, so start-up ends here if it does not
    // load. The caller gets false while this window is already on screen with its lists filled.
    if (!design->Form_Load())
        return false;
    coils::InstallCommandWindows(*design);
    // Top edge, centred across, with the frame on the screen: the position is the frame's, so
    // the window manager puts the title bar at the top edge rather than above it (a plain move
    // of a shown window whose frame is not known yet places its client area there instead).
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const int frameWidth = std::max(frameGeometry().width(), width());
        // A frame 776 pixels wide on a 1920-pixel screen goes to (1920 - 776) / 2 = 572 from the
        // screen's left edge.
        const QPoint place(area.left() + (area.width() - frameWidth) / 2, area.top());
        if (QWindow* window = windowHandle())
            window->setFramePosition(place);
        else
            move(place);
    }
    show();
    SSPanelMessage->setText(QStringLiteral("Click on a coil above, then click Next button."));
    CmdNext1->setFocus();
    setWindowTitle(KelvaneVersionCaption());
    // Has to follow setWindowTitle, because ApplyBrand writes a caption of its own, which the
    // plain one would overwrite.
    ApplyBrand();
    return true;
}

// Changes only the column headings and the title. Coil indices are the same under both brands, so
// the selection and calculation code need not know which one is shown.
void Form3::ApplyBrand()
{
    // The second brand only on its exact word; any other text keeps the first brand.
    if (coilState().gBrand != secondBrandWord())
        return;
    const QStringList blowers = blowerModels(true);
    QLabel* headers[5] = { Label1, Label6, Label5, Label4, Label3 };
    for (int c = 0; c < 5; ++c)
        headers[c]->setText(blowers[c]);
    QString caption = KelvaneVersionCaption();
    caption.replace(QStringLiteral("Kelvane"), secondBrandWord());
    setWindowTitle(caption);
}

// Hides this window and shows the design window. The shift state is compared for equality and not
// tested as a bit, so the key does nothing when another modifier is held as well.
void Form3::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode != kWindowSwapKey || Shift != kShiftMask)
        return;
    KeyCode = 0;
    hide();
    if (Form1* design = form1())
        design->show();
}

// A false answer from QuitCoilProgram becomes Cancel = 1, which closeEvent turns into a refused
// event, and the window stays open.
void Form3::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    if (!QuitCoilProgram(true))
        Cancel = 1;
}

void Form3::closeEvent(QCloseEvent* event)
{
    int cancel = 0;
    Form_QueryUnload(cancel, 0);
    event->setAccepted(cancel == 0);
}

void Form3::Command1_Click()
{
    platform::dialogService().endProgram(0);
}

// ---------------------------------------------------------------------------------------------
// Wizard

int Form3::SelectedCriterion() const
{
    // Gives 0 to 3, or -1 when nothing is chosen; callers test for a negative value before they go
    // on.
    for (int i = 0; i < int(OptSelectBasedOn.size()); ++i)
        if (OptSelectBasedOn[i]->isChecked())
            return i;
    return -1;
}

int Form3::SelectedModule() const
{
    // The options exclude each other, so no more than one is checked and the direction of the
    // search does not affect the answer; -1 means none.
    for (int i = int(OptCoil.size()) - 1; i >= 0; --i)
        if (OptCoil[i]->isChecked())
            return i;
    return -1;
}

// First wizard step. On success it reveals the criteria and hides its own button, but the coil
// options stay usable: a later change of coil goes through OptCoil_Click and does not need this
// step again.
void Form3::CmdNext1_Click()
{
    if (SelectedModule() < 0) {
        Message(QStringLiteral("Must select a coil first"));
        return;
    }
    SSFrameCalculationCriteria->show();
    CmdNext1->hide();
    txtSearchFor->setFocus();
}

// Second wizard step. The first check that fails shows its message and leaves the button in place
// for another try. Only a CFM target is tested as a number here; for the other criteria that waits
// for TypedNumbersAreNumbers when Calculate is pressed.
void Form3::CmdNext2_Click()
{
    const int criterion = SelectedCriterion();
    if (criterion < 0) {
        Message(QStringLiteral("Must select a criteria first"));
        return;
    }
    if (txtSearchFor->text().isEmpty()) {
        Message(QStringLiteral("Need a Target Value"));
        return;
    }
    if (criterion == 0) {
        // An air volume is read as every typed number is: "1,000" is no number (read by its
        // leading digits it would be 1 and too low).
        const std::optional<double> target = strictNumber(txtSearchFor->text());
        if (!target) {
            Message(notANumberMessage(Label23->text(), txtSearchFor->text()));
            return;
        }
        if (*target < 100) {
            Message(QStringLiteral("CFM too low"));
            return;
        }
    }
    FrameMain->show();
    CmdNext2->hide();
    ArrangeFluidEntries();
    lblWatertempChange->hide();
    CmdCalculate->setFocus();
}

void Form3::ArrangeFluidEntries()
{
    LabelOutput[3]->setText(QStringLiteral("Liq. press. Drop, Ft, H2O"));
}

// Greys the figures and turns off Submittal, but leaves the text on screen. EmptyResults also ends
// with it, so a run that stops after that point stays disabled until a later run reaches the end
// of RunQuickSelection.
void Form3::DisableResults()
{
    for (QLineEdit* box : { TxtAirPressureDrop, txtFaceVelocity, TxtLeavingDryBulb, TXTTotalCapacity,
             TxtSensibleCooling, TxtleavingWaterTemp, txtLiqPressureDrop, TxtCFM })
        box->setEnabled(false);
    // The boxes keep figures the entries now on screen did not produce: a submittal would print
    // them beside those entries (another coil's model, a changed water temperature).
    SetResultsCurrent(false);
}

// Moves the flag and the Submittal button together, so that the button cannot be pressed for
// results the flag calls stale.
void Form3::SetResultsCurrent(bool current)
{
    mResultsCurrent = current;
    Command2->setEnabled(current);
}

// Warm streams are red and cool ones blue, with the paler shade for water that has passed the
// coil. When heating, red water enters and pale red leaves, while air goes from pale blue to pale
// red; cooling reverses all of them.
void Form3::SetFlowMarkColours(bool heating)
{
    auto colour = [](QFrame* shape, const QColor& c) {
        QPalette pal = shape->palette();
        pal.setColor(QPalette::Window, c);
        shape->setPalette(pal);
    };
    for (QFrame* shape : ShapeWaterIn)
        colour(shape, heating ? Rgb(255, 0, 0) : Rgb(0, 0, 255));
    for (QFrame* shape : ShapeWaterOut)
        colour(shape, heating ? Rgb(255, 128, 128) : Rgb(128, 128, 255));
    colour(ShapeOut0, heating ? Rgb(255, 192, 192) : Rgb(192, 192, 255));
    colour(ShapeAirIn, heating ? Rgb(192, 192, 255) : Rgb(255, 192, 192));
}

// Fits the window to the chosen coil: which entries and criteria apply, the picture, the default
// temperatures and the GPM. Temperatures already entered are kept if they make sense for the new
// duty and replaced otherwise, so switching between similar coils does not lose the user's work.
void Form3::OptCoil_Click(int Index)
{
    DisableResults();
    // Shown in every case and hidden again below for heating, so that going from a heating coil
    // back to a cooling one brings the wet bulb entry back.
    ComboAirWetBulb->show();
    LabEnteringAirWetBulb->show();
    QPalette pal = SSPanelMessage->palette();
    pal.setColor(QPalette::Window, Rgb(255, 255, 192));
    SSPanelMessage->setPalette(pal);

    auto refillFluidList = [this](bool heating) {
        // The text is read before the list is cleared and written back after the refill, so the
        // user's temperature survives even if clearing the list empties the box.
        const QString keep = ComboTempOfFluidInCoil->text();
        ComboTempOfFluidInCoil->clearEntries();
        ComboTempOfFluidInCoil->addEntries(fluidTemperatureList(heating));
        ComboTempOfFluidInCoil->setText(keep);
    };
    if (isHeatingModule(Index)) {
        // Heating removes no moisture from the air, so leaving wet bulb and sensible capacity are
        // not shown as separate results.
        LabelOutput[8]->hide();
        LabelOutput[5]->hide();
        TxtSensibleCooling->hide();
        TxtleavingWetBulb->hide();
        // All the heat given by a heating coil is sensible, so this criterion would only repeat
        // the total capacity.
        OptSelectBasedOn[3]->setEnabled(false);
        ComboAirWetBulb->hide();
        LabEnteringAirWetBulb->hide();
        if (ComboWaterDeltaT->text().isEmpty())
            ComboWaterDeltaT->setText(QStringLiteral("15"));
        refillFluidList(true);
        // Water below 80 F cannot serve for heating: the 45 left by a chilled coil becomes 160,
        // while an entered 180 is kept. Text that does not start with a number reads as 0 and is
        // replaced too.
        if (ComboTempOfFluidInCoil->text().isEmpty() || vb::Val(ComboTempOfFluidInCoil->text()) < 80)
            ComboTempOfFluidInCoil->setText(QStringLiteral("160"));
        // Air at exactly 75 F is accepted by both branches; above it a heating coil falls back to
        // 70, and below it a cooling coil goes to 80.
        if (ComboAirDryBulb->text().isEmpty() || vb::Val(ComboAirDryBulb->text()) > 75)
            ComboAirDryBulb->setText(QStringLiteral("70"));
        // Indices 0 to 4 have the hot water casing. A heating module above 4 runs hot water
        // through the chilled water casing and needs the other picture.
        const bool hotCasing = Index <= 4;
        PictureHot->setVisible(hotCasing);
        PictureHotWaterinCold->setVisible(!hotCasing);
        PictureCold->hide();
        SetFlowMarkColours(true);
    } else {
        OptSelectBasedOn[3]->setEnabled(true);
        if (ComboWaterDeltaT->text().isEmpty())
            ComboWaterDeltaT->setText(QStringLiteral("10"));
        refillFluidList(false);
        if (ComboAirDryBulb->text().isEmpty() || vb::Val(ComboAirDryBulb->text()) < 75)
            ComboAirDryBulb->setText(QStringLiteral("80"));
        // Entries starting with a number are compared by that number.
        const double dryBulb = vb::Val(ComboAirDryBulb->text());
        // Wet bulb can never exceed dry bulb. A blank or higher value is replaced by one 13
        // degrees below: dry bulb 80 gives 67. An equal value, which means saturated air, is kept.
        if (ComboAirWetBulb->text().isEmpty() || dryBulb < vb::Val(ComboAirWetBulb->text()))
            ComboAirWetBulb->setText(NumberText(dryBulb - 13));
        // Replaces hot water left over from a heating coil: 160 is above 70 and becomes 45, while
        // 50 stays.
        if (ComboTempOfFluidInCoil->text().isEmpty() || vb::Val(ComboTempOfFluidInCoil->text()) > 70)
            ComboTempOfFluidInCoil->setText(QStringLiteral("45"));
        PictureCold->show();
        PictureHot->hide();
        PictureHotWaterinCold->hide();
        SetFlowMarkColours(false);
    }
    // Index counts only when no option is checked. RunQuickSelection later reads gCoilModel to
    // decide whether the limit for wet coils applies.
    gCoilModel = SelectedModule() >= 0 ? SelectedModule() : Index;
    // Unlike the temperatures, GPM is overwritten on each choice, since the allowed flow belongs
    // to the coil: each module has its own minimum and maximum.
    ComboGPM->setText(QLatin1String(moduleChoice(gCoilModel).gpm));
    SSPanelMessage->setText(QLatin1String(moduleChoice(gCoilModel).typicalRanges));
    CmdNext1->setEnabled(true);
    ArrangeFluidEntries();
}

// ---------------------------------------------------------------------------------------------
// Result display

void Form3::RefreshKelvaneForm()
{
    const CoilEngineState& st = coilState();
    // Steps are numbered from 1 to gNumSteps + 1, so a gNumSteps of 0 still means one rated step.
    const int s = st.gResultStep.value_or(0);
    // Only the steps the latest calculation computed are its results: the arrays keep an earlier
    // calculation's air pressure drop (and more) at every other step.
    const bool computed = isStoredStep(s) && s <= st.gNumSteps + 1;
    // A result the step does not have shows as an empty box, never as a 0 nobody computed.
    auto show = [computed](QLineEdit* box, double value, bool has, const char* pattern) {
        box->setText(computed && has ? vb::Format(value, QLatin1String(pattern)) : QString());
    };
    show(TXTTotalCapacity, st.gCapacity[s], true, "#######");
    show(txtFaceVelocity, st.gFaceVelocity[s], true, "####");
    // In a VB pattern a # prints no leading zero, so a drop of 0.253 shows as ".25".
    // RunQuickSelection reads some of these texts back, so a change of pattern also changes its
    // comparisons.
    show(TxtAirPressureDrop, st.gAirPressDrop[s], true, "##.00");
    show(txtLiqPressureDrop, st.gLiquidPressDrop[s], st.gHasLiquidPressDrop[s], "###.00");
    show(TxtLeavingDryBulb, st.gLeavingDryBulb[s], st.gHasLeavingDryBulb[s], "###.0");
    show(TxtleavingWetBulb, st.gLeavingWetBulb[s], st.gHasLeavingWetBulb[s], "###.0");
    show(TxtSensibleCooling, st.gSensibleCapacity[s], st.gHasSensibleCapacity[s], "######");
    show(TxtleavingWaterTemp, st.gLeavingWaterTemp[s], st.gHasLeavingWaterTemp[s], "###.0");
    show(TxtCFM, st.gCfm[s], true, "######");
}

void Form3::EmptyResults()
{
    for (QLineEdit* box :
        { TXTTotalCapacity, txtFaceVelocity, TxtAirPressureDrop, txtLiqPressureDrop, TxtLeavingDryBulb,
            TxtleavingWetBulb, TxtSensibleCooling, TxtleavingWaterTemp, TxtCFM, txtWaterTempChange })
        box->clear();
    DisableResults();
}

// ---------------------------------------------------------------------------------------------
// Buttons that open the other windows

void Form3::Command2_Click()
{
    // Show alone does not bring forward a window that is already open behind others, so raise
    // follows; the drawing and photo buttons do the same.
    FormSubHeader* dialog = createFormSubHeader();
    dialog->show();
    dialog->raise();
}

void Form3::CmdDrawing_Click()
{
    Form5* drawing = createForm5();
    drawing->show();
    drawing->raise();
    // Runs the drawing window's own button handler, so the user need not press that button after
    // the window opens.
    drawing->Command1_Click();
}

void Form3::Command3_Click()
{
    FormPhotoCW* photo = createFormPhotoCW();
    photo->show();
    photo->raise();
}

// ---------------------------------------------------------------------------------------------
// The one instance

Form3* form3()
{
    return gForm3;
}

// Repeated calls return the same window. The font substitutes go in before the constructor runs,
// because it asks for Arial. The window has no parent to delete it, so destroyForm3 must.
Form3* createForm3()
{
    platform::installFontSubstitutes();
    if (!gForm3)
        gForm3 = new Form3;
    return gForm3;
}

// The windows opened from this one go first, then the window itself. Deleting a null pointer does
// nothing, so this also works when the window was never made.
void destroyForm3()
{
    destroyPhotoWindows();
    destroyFormSubHeader();
    destroyForm5();
    destroyForm1();
    delete gForm3;
    gForm3 = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Quick selection

void Form3::CmdCalculate_Click()
{
    ShapeWiz1->hide();
    LabelWiz1->hide();
    // An earlier run may have tinted the air pressure drop or the leaving dry bulb as a warning;
    // without this reset the tint would stay on figures that no longer deserve it.
    SetBack(TxtAirPressureDrop, Rgb(255, 255, 255));
    SetBack(txtLiqPressureDrop, Rgb(255, 255, 255));
    TxtElapsedTime->clear();
    SetBack(TxtElapsedTime, Rgb(192, 192, 192));
    SetBack(TxtLeavingDryBulb, Rgb(255, 255, 255));
    gStartTime = float(QTime::currentTime().msecsSinceStartOfDay() / 1000.0);
    // The elapsed time shown comes from this timer and not from gStartTime, which counts seconds
    // since midnight and starts again at 0 each day.
    mRunClock.start();

    const int module = SelectedModule();
    const int criterion = SelectedCriterion();
    // The conditions are all evaluated here, but the loop reports only the first that holds, so
    // the table's order is the order in which the user is asked for what is lacking.
    const std::pair<bool, const char*> checks[] = {
        { module < 0, "Must select a coil first" },
        { ComboAirDryBulb->text().isEmpty(), "Need entering air dry bulb first" },
        { criterion < 0, "Must select a search for criteria type first" },
        { txtSearchFor->text().isEmpty(), "Need a value in the search for box first" },
        { ComboTempOfFluidInCoil->text().isEmpty(), "Need a coil fluid temperature first" },
        { ComboGPM->text().isEmpty(), "Need GPM first" },
    };
    for (const auto& check : checks)
        if (check.first) {
            Message(QLatin1String(check.second));
            return;
        }

    Form1* f1 = form1();
    if (!f1)
        return;
    // The checks above have turned away a module of -1, so the lookup gets a real index.
    const ModuleSetUp& row = moduleSetUp(module);
    // Nothing reaches the design window before every typed number has been checked: a run that
    // stopped half-way would leave a half-written design behind, which Save would then store.
    if (!TypedNumbersAreNumbers())
        return;
    // Each write runs the design window's handling of that entry before the next one: the
    // pattern first (it refills the duty-type and surface lists), the module's duty type as the
    // first write of its row, the mode variables last.
    f1->ComboTubeSpacingAndSize->setText(moduleTubePattern());
    f1->ComboTempOfFluidInCoil->setText(ComboTempOfFluidInCoil->text());
    // The value for plain water; RunQuickSelection replaces it when glycol is chosen, so that call
    // has to come after this write.
    f1->ComboSpecificHeat->setText(QStringLiteral("1"));
    f1->ComboSpecificGravity->setText(QStringLiteral("1"));
    f1->ComboAirDryBulb->setText(ComboAirDryBulb->text());
    f1->ComboAirWetBulb->setText(ComboAirWetBulb->text());
    f1->ComboGalPerMin->setText(ComboGPM->text());

    if (module == 0)
        f1->ComboTubesPulled->setText(NumberText(row.tubesPulled));
    f1->ComboCoilDutyType->setText(QLatin1String(row.dutyType));
    f1->ComboWetOrDry->setText(QLatin1String(row.wetOrDry));
    f1->ComboNumberOfRows->setText(QLatin1String(row.rows));
    f1->ComboNumberofCircuitsinParallel->setText(QLatin1String(row.circuits));
    // Not every module row gives this text; a null leaves the design window with the value it
    // holds after the writes above.
    if (row.tubesPerCircuit)
        f1->ComboNumberOfTubesInSeries->setText(QLatin1String(row.tubesPerCircuit));
    f1->ComboTubesPulled->setText(NumberText(row.tubesPulled));
    f1->ComboFinHeight->setText(QLatin1String(row.finHeight));
    f1->ComboFinLength->setText(QLatin1String(row.finLength));
    f1->ComboFinDensity->setText(QLatin1String(row.finDensity));
    f1->ComboCoilSurface->setText(QLatin1String(row.surface));
    CoilEngineState& st = coilState();
    st.gHeatCoolMode = row.heatCoolMode;
    st.gFluidKind = row.fluidKind;

    RunQuickSelection(row.minimumGpm, row.maximumGpm);
}

bool Form3::TypedNumbersAreNumbers()
{
    // Read strictly ("." as the decimal point whatever the locale), as every typed number, and
    // before anything reads them by their leading digits: the GPM's range test would take "18,5"
    // for 18. A GPM below the module's minimum, a negative one too, is raised to it with its own
    // message; no temperature lies below absolute zero. Each entry is named by its label.
    const double noLimit = -std::numeric_limits<double>::infinity();
    struct Typed {
        const QLabel* label;
        QString text;
        // True only for the wet bulb, which heating coils hide and may leave blank. The caller has
        // already turned away blanks in the other four.
        bool mayBeEmpty;
        // The limit itself is allowed. With minus infinity the comparison is never true, so such
        // an entry only has to be a number.
        double lowest;
    };
    const Typed typed[] = {
        { Label9, ComboAirDryBulb->text(), false, kAbsoluteZeroF },
        { LabEnteringAirWetBulb, ComboAirWetBulb->text(), true, kAbsoluteZeroF },
        { Label23, txtSearchFor->text(), false, noLimit },
        { lblEnteringWaterTemp, ComboTempOfFluidInCoil->text(), false, kAbsoluteZeroF },
        { lblGPM, ComboGPM->text(), false, noLimit },
    };
    for (const Typed& t : typed) {
        if (t.mayBeEmpty && t.text.isEmpty())
            continue;
        const std::optional<double> value = strictNumber(t.text);
        if (!value) {
            Message(notANumberMessage(t.label->text(), t.text));
            return false;
        }
        if (*value < t.lowest) {
            Message(belowMeaningMessage(t.label->text(), t.text, t.lowest));
            return false;
        }
    }
    return true;
}

void Form3::NotReachedMessage()
{
    const QString cr(QChar(13));
    Message(QStringLiteral("The Target Value was not reached. ") + cr + cr
            + QStringLiteral("Perhaps adjust GPM or other entering conditions.") + cr + cr
            + QStringLiteral("However, in some cases, while there may be a logical solution,") + cr
            + QStringLiteral("the GPM or air velocity required may be above or below") + cr
            + QStringLiteral("ranges tested, or be inappropriate for other reasons."),
        platform::MsgInformation);
}

// Expects the design window to be filled by CmdCalculate_Click. It limits the flow, sets the face
// velocity range, runs the engine over it and shows the step that answers the target. Each early
// return skips the call at the end that marks the results current.
void Form3::RunQuickSelection(double minimumGpm, double maximumGpm)
{
    Form1* f1 = form1();
    CoilEngineState& st = coilState();
    const QString cr(QChar(13));

    // Stage 1: the water entries, the limits and the range.
    for (QWidget* w : std::initializer_list<QWidget*> { lblGPM, lblEnteringWaterTemp, lblGlycol, ComboGPM,
             ComboGlycol, ComboTempOfFluidInCoil, LabelOutput[4], TxtleavingWaterTemp, lblWatertempChange,
             txtWaterTempChange })
        w->show();

    // A chilled coil needs water colder than the air's wet bulb: 45 F against 67 F goes on, 70 F
    // stops the run. Other duties skip the test, since their wet bulb may be blank and would read
    // as 0.
    if (f1->ComboCoilDutyType->text() == QLatin1String("Chilled Water")
        && vb::Val(f1->ComboAirWetBulb->text()) < vb::Val(f1->ComboTempOfFluidInCoil->text())) {
        Message(QStringLiteral("Entering water temp must be less than entering wet bulb"));
        return;
    }
    // Both windows get the corrected flow, because the engine works from the design window while
    // the code below reads ComboGPM. With a minimum of 3, for example, an entry of 2 becomes 3 in
    // both.
    if (vb::Val(ComboGPM->text()) < minimumGpm) {
        ComboGPM->setText(NumberText(minimumGpm));
        f1->ComboGalPerMin->setText(ComboGPM->text());
        Message(QStringLiteral("GPM has been raised to the minimum for this coil"));
    }
    if (vb::Val(ComboGPM->text()) > maximumGpm) {
        ComboGPM->setText(NumberText(maximumGpm));
        f1->ComboGalPerMin->setText(ComboGPM->text());
        Message(QStringLiteral("GPM has been lowered to the maximum for this coil") + cr
            + QStringLiteral("This keeps the liquid velocity under 6 fpm to avoid noise and keep the "
                             "pressure drop down."));
    }

    // Entries read strictly must hold a number; the run ends before the engine otherwise.
    const std::optional<double> waterTemp = strictNumber(ComboTempOfFluidInCoil->text());
    if (!waterTemp) {
        Message(notANumberMessage(lblEnteringWaterTemp->text(), ComboTempOfFluidInCoil->text()));
        return;
    }
    const std::optional<double> gpm = strictNumber(ComboGPM->text());
    if (!gpm) {
        Message(notANumberMessage(lblGPM->text(), ComboGPM->text()));
        return;
    }

    // Specific heat of the water-glycol mixture, linear in the entering water temperature, F.
    struct Glycol {
        const char* text;
        double a, b;
    };
    static const Glycol glycols[] = { { "10", 0.00023286713, 0.93339394 },
        { "20", 0.00030559441, 0.89093939 }, { "30", 0.0003770979, 0.84556061 },
        { "40", 0.00044615385, 0.7985 }, { "50", 0.000515, 0.74886667 }, { "60", 0.00058, 0.6974 },
        { "70", 0.000645, 0.64393333 }, { "80", 0.000705, 0.58873333 }, { "90", 0.00077, 0.5306 } };
    if (ComboGlycol->text() == QLatin1String("0"))
        f1->ComboSpecificHeat->setText(QStringLiteral("1"));
    // No more than one row matches, and "0" matches none. For 30 % at 45 F the result is
    // 0.0003770979 * 45 + 0.84556061, about 0.8625.
    for (const Glycol& g : glycols)
        if (ComboGlycol->text() == QLatin1String(g.text))
            f1->ComboSpecificHeat->setText(NumberText(g.a * *waterTemp + g.b));

    st.gTargetValue = vb::Val(txtSearchFor->text());
    // Fin sizes are in inches, so 144 turns the product into square feet: 24 by 12 gives 2. The
    // velocities below are divided by this area, so neither size may read as 0.
    st.gFaceArea = vb::Val(f1->ComboFinLength->text()) * vb::Val(f1->ComboFinHeight->text()) / 144;
    f1->OptCFMorFPM[1]->setChecked(true);

    auto strict = [](CoilCombo* box) { return strictNumber(box->text()).value_or(0); };
    CoilCombo* minBox = f1->ComboMinFaceVelocity;
    CoilCombo* maxBox = f1->ComboMaxfaceVelocity;
    // The test data hold between 51 and 399 CFM of air per GPM of water.
    minBox->setText(NumberText(*gpm * 51 / st.gFaceArea));
    // With 2 square feet of face, 4 GPM allows 4 * 51 / 2 = 102 to 4 * 399 / 2 = 798 FPM. At 2 GPM
    // the lower end would be 51 and is raised to 100; at 6 GPM the upper end would be 1197 and is
    // cut to 1000.
    if (strict(minBox) < 100)
        minBox->setText(QStringLiteral("100"));
    maxBox->setText(NumberText(*gpm * 399 / st.gFaceArea));
    if (strict(maxBox) > 1000)
        maxBox->setText(QStringLiteral("1000"));
    f1->ComboVelocityStep->setText(QStringLiteral("2"));

    const int criterion = SelectedCriterion();
    const bool chilledModule = isCoolingModule(gCoilModel);
    // A CFM target needs no search. Both ends of the range are set to the velocity that gives it,
    // 900 CFM through 2 square feet being 450 FPM, so a single step is rated. A target outside the
    // range is replaced by the limit it passes.
    if (criterion == 0) {
        bool rangeMoved = false;
        const double targetVelocity = st.gTargetValue / st.gFaceArea;
        if (targetVelocity > vb::Val(maxBox->text())) {
            minBox->setText(maxBox->text());
            rangeMoved = true;
            Message(QStringLiteral(
                "CFM adjusted to keep the ratio of cfm/gpm under 400, thus within the area where "
                "the test data is valid."));
        }
        // After the move above, both boxes hold the old maximum and the target lies above it, so
        // this test cannot fire as well and the user sees just one of the two messages.
        if (targetVelocity < vb::Val(minBox->text())) {
            maxBox->setText(minBox->text());
            rangeMoved = true;
            Message(QStringLiteral("CFM increased to bring airflow/waterflow ratio within limits."));
        }
        if (!rangeMoved) {
            maxBox->setText(NumberText(targetVelocity));
            minBox->setText(NumberText(targetVelocity));
        }
        // Needed when the lower limit itself passes 1000: 40 GPM on 2 square feet gives 40 * 51 /
        // 2 = 1020, which the second move copies into both boxes.
        if (strict(minBox) > 1000)
            minBox->setText(QStringLiteral("1000"));
        if (strict(maxBox) > 1000)
            maxBox->setText(QStringLiteral("1000"));
        // Above 550 FPM a wet coil blows condensate off its fins.
        if (chilledModule && strict(maxBox) > 550) {
            maxBox->setText(QStringLiteral("550"));
            minBox->setText(QStringLiteral("550"));
            Message(QStringLiteral("CFM reduced to avoid water carry over from coil.") + cr
                + QStringLiteral("(550 fpm Max.)"));
        }
    }
    // For the other criteria only the upper end of the search is cut, without a message. If the
    // lower end is already above 550 the range now falls, and the test for a run without steps
    // ends it below.
    if (chilledModule && strict(maxBox) > 550)
        maxBox->setText(QStringLiteral("550"));

    // Stage 2: one engine run. The target search starts afresh whatever ran in between, and no
    // result box keeps a figure of an earlier run: each is filled from this run or stays empty.
    EmptyResults();
    st.gResultStep.reset();
    const bool completed = f1->CalculateForQuickSelector();
    if (!completed) {
        // The engine refused (its message has been shown).
        st.gResultStep.reset();
        SSPanelPleaseWait->setValue(100);
        return;
    }
    if (st.gNumSteps + 1 < 1) {
        // A range that falls (a minimum above the maximum) holds no step: nothing was rated.
        NotReachedMessage();
        SSPanelPleaseWait->setValue(100);
        return;
    }
    bool notReached = false;
    // The single step rated for a CFM target is the answer. For the other criteria a result step
    // still unset after the run means the target was not met; gTargetStep is then shown in its
    // place and the user is told further down.
    if (criterion == 0)
        st.gResultStep = 1;
    if (!st.gResultStep) {
        st.gResultStep = st.gTargetStep;
        notReached = true;
    }
    RefreshKelvaneForm();

    // Stage 3: derived values and flags.
    const std::optional<double> leavingWater = strictNumber(TxtleavingWaterTemp->text());
    // Positive when the water warms up and negative when it gives off heat: 160 in and 145 out
    // shows as -15.0. A blank leaving temperature is no number, so the change stays blank too.
    txtWaterTempChange->setText(
        leavingWater ? vb::Format(*leavingWater - *waterTemp, QStringLiteral("##.0")) : QString());
    TxtElapsedTime->setText(
        vb::Format(mRunClock.nsecsElapsed() / 1e9, QStringLiteral("#####.0")) + QStringLiteral(" Sec."));
    SetBack(TxtElapsedTime, Rgb(255, 192, 255));
    // Shows the flow the design window holds after the run, to one decimal: 4 becomes "4.0".
    ComboGPM->setText(vb::Format(vb::Val(f1->ComboGalPerMin->text()), QStringLiteral("##.0")));
    if (vb::Val(TxtLeavingDryBulb->text()) > 140) {
        SetBack(TxtLeavingDryBulb, Rgb(255, 255, 192));
        Message(
            QStringLiteral("Leaving air temperature above 140 might be too high for a downstream motor."));
    }
    // These limits are tested on the rounded text in the boxes: a drop of 0.504 shows as .50 and
    // stays white, while 0.51 is tinted. In the same way, a leaving air temperature of 140.04
    // shows as 140.0 and raises no message.
    if (vb::Val(TxtAirPressureDrop->text()) > 0.5)
        SetBack(TxtAirPressureDrop, Rgb(255, 255, 192));
    // Comes after the write to ComboGPM, whose Change signal leads to DisableResults and could
    // undo an earlier enabling.
    for (QLineEdit* box : { TxtAirPressureDrop, txtFaceVelocity, TxtLeavingDryBulb, TXTTotalCapacity,
             TxtSensibleCooling, TxtleavingWaterTemp, txtLiqPressureDrop, TxtElapsedTime, TxtCFM })
        box->setEnabled(true);
    // Held back until the boxes are filled and enabled, so the user can see the fallback figures
    // while reading it.
    if (notReached)
        NotReachedMessage();
    // Step 1 is the lowest velocity of the range, so a search that ends there has its target at or
    // beyond what the smallest airflow gives. CFM is left out because its answer is step 1 by
    // design.
    if (st.gResultStep == 1 && criterion != 0) {
        if (criterion == 2 || criterion == 3)
            Message(QStringLiteral(
                "The Search For value is below the minimum values (calculated and displayed) for "
                "this coil and entering conditions."));
        else if (criterion == 1 && st.gFluidKind == FluidChilledWater)
            Message(QStringLiteral(
                "HW temp The Search For value is above the minimum for this coil and entering conditions."));
    }

    // Stage 4: the result area.
    st.gResultStep.reset();
    // All captions are shown first and two of them are then hidden again unless the fluid is
    // chilled water; in the other order this loop would bring them back for heating coils.
    for (QLabel* label : LabelOutput)
        label->show();
    const bool chilled = st.gFluidKind == FluidChilledWater;
    for (QWidget* w : std::initializer_list<QWidget*> {
             LabelOutput[8], LabelOutput[5], TxtSensibleCooling, TxtleavingWetBulb })
        w->setVisible(chilled);
    for (QWidget* w : std::initializer_list<QWidget*> { Line4, Line7, Line6, TxtAirPressureDrop,
             txtFaceVelocity, TxtCFM, TxtLeavingDryBulb, TXTTotalCapacity, TxtleavingWaterTemp,
             lblWatertempChange, txtWaterTempChange, txtLiqPressureDrop, Shape1 })
        w->show();
    // Only a run that gets this far makes its results current. It has to follow the writes to the
    // entries above, since their Change signals mark results stale.
    SetResultsCurrent(true);
    SSPanelPleaseWait->setValue(100);
    ArrangeFluidEntries();
}
