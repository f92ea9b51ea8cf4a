// Form1: construction and layout, the load, the calculation and the key chord. The input
// handling (duty type, tube pattern, input changes, calculability check) is in form1_inputs.cpp.

#include "coils/form1.h"

#include "coils/coils_ini.h"
#include "coils/engine/constants.h"
#include "coils/engine/engine_run.h"
#include "coils/engine/test_records.h"
#include "coils/form3.h"
#include "coils/kelvane_main.h"
#include "coils/results_grid.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionGroupBox>

using namespace coils;
using platform::TwipsRect;

namespace {

// Holds the one design window, or null. createForm1 fills it, and both destroyForm1 and the
// destructor clear it, so that form1() hands out no pointer to a deleted window, whichever way the
// window goes.
Form1* gForm1 = nullptr;

// Designed client area, twips.
constexpr int kClientWidth = 9072;
// A starting height only: createControls sizes the window with it, and PlaceOnScreen replaces it
// from the screen's height during the load. The grid as designed ends at 3840 + 2196 = 6036, just
// inside.
constexpr int kClientHeight = 6096;
// Every input field is 315 twips high; a one-line label 240.
constexpr int kFieldHeight = 315;
constexpr int kLabelHeight = 240;
// Designed places of the results grid and the trace list, twips.
constexpr int kGridTop = 3840;
// The list starts 15 twips above the grid. PlaceOnScreen also makes it 50 twips taller, so its
// bottom edge lies 35 twips below the grid's.
constexpr int kListTop = 3825;

// A frame whose caption is drawn in dark green, RGB(0, 128, 0); its controls keep the
// window's colours and font.
class CaptionFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // The colour goes into the style option of one painting, not into the widget's palette. A
    // palette set on the frame would pass down to the labels and entries inside it and turn their
    // text green too.
    void initStyleOption(QStyleOptionGroupBox* option) const override
    {
        // The base call fills the whole option, text colour and palette included, so it has to
        // come before the two green settings or it would overwrite them.
        QGroupBox::initStyleOption(option);
        const QColor darkGreen(0, 128, 0);
        option->textColor = darkGreen;
        option->palette.setColor(QPalette::WindowText, darkGreen);
    }
};

// The box is in pixels, already converted by the caller, and relative to the parent. The parent
// owns the frame, and whatever is placed in the frame counts its coordinates from the frame's own
// corner.
QGroupBox* AddFrame(QWidget* parent, const char* name, const QString& caption, const QRect& box)
{
    auto* frame = new CaptionFrame(caption, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(box);
    return frame;
}

// OneLine ignores the width and height passed to AddLabel. Both wrapping styles need them, since
// their default of 0 would leave the label without an area to show in.
enum LabelStyle { OneLine, Wraps, WrapsCentred };

// A label at its place (twips); a wrapping label gets the given size, a one-line label the
// width its caption needs.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& caption, int left, int top,
    LabelStyle style = OneLine, int width = 0, int height = 0)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    SetCaption(label, caption);
    if (style == OneLine) {
        // The label is measured first because the next call reads its width back. The caption thus
        // gets the pixels it needs in the current font, while its height stays at the fixed label
        // height.
        label->adjustSize();
        label->setGeometry(platform::TwipsToPixelsX(left), platform::TwipsToPixelsY(top), label->width(),
            platform::TwipsToPixelsY(kLabelHeight));
        return label;
    }
    label->setWordWrap(true);
    // A caption taller than its box (a carriage return before two lines of text) loses its
    // blank first line rather than its last.
    Qt::Alignment horizontal = style == WrapsCentred ? Qt::AlignHCenter : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignBottom);
    label->setGeometry(TwipsRect(left, top, width, height));
    return label;
}

// Numbers as list texts, both ends included: Range(110, 160, 10) gives the six texts 110 to 160. A
// start above the end gives an empty list. The step must be positive, because with 0 the loop
// would not end.
QStringList Range(int from, int to, int step = 1)
{
    QStringList list;
    for (int v = from; v <= to; v += step)
        list << QString::number(v);
    return list;
}

} // namespace

Form1::Form1(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Find Performance - Unsaved Design"));
    // The font is set before any control exists. The controls take it over from the window, and
    // the one-line labels are measured in it as they are created.
    setFont(QFont(QStringLiteral("Arial"), 8));
    // The controls come before the handlers for two reasons: connectHandlers needs the entries'
    // pointers, and the start texts and the checked option of the results format must be set while
    // nothing is listening yet.
    createControls();
    connectHandlers();
    // Key preview: the window sees every key before its controls.
    InstallKeyPreview(this, [this](int keyCode, int shift) {
        // Form_KeyDown takes the code by reference and sets it to 0 for a key it has used, so it
        // works on a copy here. A result of true therefore means the key was taken; other keys
        // come back unchanged and give false.
        int key = keyCode;
        Form_KeyDown(key, shift);
        return key == 0;
    });
}

Form1::~Form1()
{
    // Only the registered window clears the pointer; the end of another Form1 leaves it alone.
    if (gForm1 == this)
        gForm1 = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Controls

void Form1::createControls()
{
    mClient = new QWidget(this);
    mClient->setObjectName(QStringLiteral("Form1Client"));
    setCentralWidget(mClient);
    resize(platform::TwipsToPixelsX(kClientWidth), platform::TwipsToPixelsY(kClientHeight));

    // The sections are created in this order, which is also the order in which their entries are
    // added to mEntries.
    createCoilProperties(mClient);
    createFluidProperties(mClient);
    createAirProperties(mClient);
    createResultsFormat(mClient);
    createOutsideControls(mClient);
    createCommands(mClient);
}

// Each entry is registered twice here: mLabelOf finds the caption belonging to it, and mEntries
// lists the entries in the order of creation. The label must therefore be created before its
// entry. An entry made without this method would be absent from both. The field is in pixels,
// relative to the frame.
CoilCombo* Form1::addEntry(QWidget* frame, const char* name, const QRect& field, QLabel* label)
{
    auto* combo = new CoilCombo(frame);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(field);
    mLabelOf.insert(combo, label);
    mEntries << combo;
    return combo;
}

void Form1::createCoilProperties(QWidget* client)
{
    // Places in this frame are counted from its own corner. A one-line label is 240 twips high and
    // ends where its field begins: 180 + 240 = 420 in the upper row, 900 + 240 = 1140 in the
    // lower. Moving a row means moving both numbers.
    Frame2 = AddFrame(client, "Frame2", QStringLiteral("Coil Properties"), TwipsRect(60, 30, 7644, 1575));
    auto field = [](int left, int top, int width) { return TwipsRect(left, top, width, kFieldHeight); };

    LabTubeSpacingAndSize
        = AddLabel(Frame2, "LabTubeSpacingAndSize", QStringLiteral("Tube Pattern and Size "), 75, 180);
    ComboTubeSpacingAndSize
        = addEntry(Frame2, "ComboTubeSpacingAndSize", field(75, 420, 1815), LabTubeSpacingAndSize);
    LabCoilSurface = AddLabel(Frame2, "LabCoilSurface", QStringLiteral("Coil Surface"), 2010, 180);
    ComboCoilSurface = addEntry(Frame2, "ComboCoilSurface", field(1935, 420, 1275), LabCoilSurface);
    LabNumOfRows = AddLabel(Frame2, "LabNumOfRows", QStringLiteral("# of Rows"), 3255, 180);
    ComboNumberOfRows = addEntry(Frame2, "ComboNumberOfRows", field(3240, 420, 960), LabNumOfRows);
    LabWetOrDry = AddLabel(Frame2, "LabWetOrDry", QStringLiteral("Wet or Dry"), 4260, 180);
    ComboWetOrDry = addEntry(Frame2, "ComboWetOrDry", field(4230, 420, 945), LabWetOrDry);
    // Two wrapped labels get a little more width than designed, so that their captions keep to
    // two lines in the fonts of this platform.
    LabNumOfCircuits = AddLabel(Frame2, "LabNumOfCircuits",
        QStringLiteral("# of circuits in Parallel in Coil"), 5400, 390, Wraps, 1140, 390);
    ComboNumberofCircuitsinParallel
        = addEntry(Frame2, "ComboNumberofCircuitsinParallel", field(5520, 870, 815), LabNumOfCircuits);
    LabTubesInSeries = AddLabel(Frame2, "LabTubesInSeries", QStringLiteral("# of Tubes per Circuit"), 6585,
        420, WrapsCentred, 915, 390);
    ComboNumberOfTubesInSeries
        = addEntry(Frame2, "ComboNumberOfTubesInSeries", field(6630, 870, 825), LabTubesInSeries);
    LabCoilDutyType = AddLabel(Frame2, "LabCoilDutyType", QStringLiteral("Coil Type"), 300, 900);
    ComboCoilDutyType = addEntry(Frame2, "ComboCoilDutyType", field(60, 1140, 1500), LabCoilDutyType);
    LabFinsPerInch = AddLabel(Frame2, "LabFinsPerInch", QStringLiteral("Fins/inch"), 1590, 900);
    ComboFinDensity = addEntry(Frame2, "ComboFinDensity", field(1590, 1140, 795), LabFinsPerInch);
    LabFinHeight = AddLabel(Frame2, "LabFinHeight", QStringLiteral("Fin Height"), 2475, 900);
    ComboFinHeight = addEntry(Frame2, "ComboFinHeight", field(2415, 1140, 1020), LabFinHeight);
    LabFinLength = AddLabel(Frame2, "LabFinLength", QStringLiteral("Fin Length"), 3540, 900);
    ComboFinLength = addEntry(Frame2, "ComboFinLength", field(3465, 1140, 1080), LabFinLength);
    LabTubesPulled = AddLabel(Frame2, "LabTubesPulled", QStringLiteral("Tubes Pulled"), 4440, 900);
    ComboTubesPulled = addEntry(Frame2, "ComboTubesPulled", field(4560, 1140, 735), LabTubesPulled);
}

void Form1::createFluidProperties(QWidget* client)
{
    // The one-line labels again end where their fields begin, 300 + 240 = 540 and 1380 + 240 =
    // 1620. The two wrapped labels in the lower row start higher to make room for their lines.
    Frame1 = AddFrame(
        client, "Frame1", QStringLiteral("Coil Fluid Properties"), TwipsRect(60, 1650, 3645, 2055));
    auto field = [](int left, int top, int width) { return TwipsRect(left, top, width, kFieldHeight); };

    LabSpecificGravity = AddLabel(Frame1, "LabSpecificGravity", QStringLiteral("Specific Gravity"), 165, 300);
    ComboSpecificGravity = addEntry(Frame1, "ComboSpecificGravity", field(285, 540, 900), LabSpecificGravity);
    LabGalperMin = AddLabel(Frame1, "LabGalperMin", QStringLiteral("Gal/Min"), 1530, 300);
    ComboGalPerMin = addEntry(Frame1, "ComboGalPerMin", field(1410, 540, 870), LabGalperMin);
    LabRefType = AddLabel(Frame1, "LabRefType", QStringLiteral("Refrig. Type"), 2535, 300);
    ComboRefrigerantType = addEntry(Frame1, "ComboRefrigerantType", field(2520, 540, 915), LabRefType);
    LabSpecificHeat = AddLabel(Frame1, "LabSpecificHeat", QStringLiteral("Specific Heat"), 225, 1380);
    ComboSpecificHeat = addEntry(Frame1, "ComboSpecificHeat", field(285, 1620, 900), LabSpecificHeat);
    LabCondenserTemp = AddLabel(
        Frame1, "LabCondenserTemp", QStringLiteral("Condenser Temp."), 1335, 1200, WrapsCentred, 960, 435);
    // Its box reaches 15 twips into the field below; its two lines start at its top, so that the
    // field cuts no descender of "Temp.".
    LabCondenserTemp->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ComboCondenserTemp = addEntry(Frame1, "ComboCondenserTemp", field(1440, 1620, 840), LabCondenserTemp);
    // The design caption stands on the second line: 34 blanks push it there.
    LabTempOfFluidInCoil = AddLabel(Frame1, "LabTempOfFluidInCoil",
        QString(34, QLatin1Char(' ')) + QStringLiteral("Temp., F"), 2535, 1005, WrapsCentred, 780, 570);
    ComboTempOfFluidInCoil
        = addEntry(Frame1, "ComboTempOfFluidInCoil", field(2535, 1620, 840), LabTempOfFluidInCoil);
}

void Form1::createAirProperties(QWidget* client)
{
    // The labels stand 960 twips wide, not 825 and 855, so that their captions keep to two lines
    // in the fonts of this platform.
    Frame3
        = AddFrame(client, "Frame3", QStringLiteral("Air Properties, F"), TwipsRect(3795, 1650, 1485, 2055));
    LabAirDryBulb = AddLabel(
        Frame3, "LabAirDryBulb", QStringLiteral("Entering Air Dry Bulb "), 375, 255, Wraps, 960, 390);
    ComboAirDryBulb
        = addEntry(Frame3, "ComboAirDryBulb", TwipsRect(270, 690, 975, kFieldHeight), LabAirDryBulb);
    LabWetBulb = AddLabel(
        Frame3, "LabWetBulb", QStringLiteral("Entering Air Wet Bulb "), 375, 1155, Wraps, 960, 390);
    ComboAirWetBulb
        = addEntry(Frame3, "ComboAirWetBulb", TwipsRect(270, 1560, 975, kFieldHeight), LabWetBulb);
}

void Form1::createResultsFormat(QWidget* client)
{
    Frame4 = AddFrame(client, "Frame4", QStringLiteral("Results Format"), TwipsRect(5355, 1650, 3636, 2055));
    LabStepBy = AddLabel(Frame4, "LabStepBy", QStringLiteral("Step By:"), 240, 465);
    // The index in this array carries meaning: 0 is CFM and 1 is face velocity. The same number
    // goes to OptCFMorFPM_Click and into the design inputs. Sharing one parent makes the two
    // buttons exclude each other.
    OptCFMorFPM[0] = new QRadioButton(QStringLiteral("CFM"), Frame4);
    OptCFMorFPM[0]->setGeometry(TwipsRect(1080, 465, 735, 255));
    OptCFMorFPM[1] = new QRadioButton(QStringLiteral("Face Velocity"), Frame4);
    OptCFMorFPM[1]->setGeometry(TwipsRect(1800, 360, 1500, 435));
    for (int i = 0; i < 2; ++i)
        OptCFMorFPM[i]->setObjectName(QStringLiteral("OptCFMorFPM_%1").arg(i));
    // Face velocity is the starting choice. The handlers are not connected yet, so checking it
    // here does not run OptCFMorFPM_Click.
    OptCFMorFPM[1]->setChecked(true);

    auto field = [](int left) { return TwipsRect(left, 1305, 900, kFieldHeight); };
    Labmin = AddLabel(Frame4, "Labmin", QStringLiteral("Min. Face Velocity"), 240, 825, Wraps, 900, 435);
    ComboMinFaceVelocity = addEntry(Frame4, "ComboMinFaceVelocity", field(240), Labmin);
    LabStep = AddLabel(Frame4, "LabStep", QStringLiteral("Velocity Step"), 1335, 825, Wraps, 900, 435);
    ComboVelocityStep = addEntry(Frame4, "ComboVelocityStep", field(1320), LabStep);
    Labmax = AddLabel(Frame4, "Labmax", QStringLiteral("Max. Face Velocity"), 2400, 825, Wraps, 900, 435);
    ComboMaxfaceVelocity = addEntry(Frame4, "ComboMaxfaceVelocity", field(2310), Labmax);
    // Start texts of the design: present as soon as the window exists, no change of the fields.
    ComboMinFaceVelocity->setText(QStringLiteral("200"));
    ComboMaxfaceVelocity->setText(QStringLiteral("500"));
    ComboVelocityStep->setText(QStringLiteral("50"));
}

void Form1::createOutsideControls(QWidget* client)
{
    CmdCalculate = new QPushButton(QStringLiteral("Calculate"), client);
    CmdCalculate->setObjectName(QStringLiteral("CmdCalculate"));
    CmdCalculate->setGeometry(TwipsRect(7776, 96, 1200, 350));

    List1 = new QListWidget(client);
    List1->setObjectName(QStringLiteral("List1"));
    // The heights of the list and the grid are provisional, because PlaceOnScreen works out new
    // ones from the window's height. Their left edges, tops and widths stay as set here.
    List1->setGeometry(TwipsRect(60, kListTop, 2280, 2928));

    grid1 = new FlexGrid(client);
    grid1->setObjectName(QStringLiteral("grid1"));
    grid1->setGeometry(TwipsRect(2388, kGridTop, 6600, 2196));

    // A sunken rule under the menu bar: grey over white.
    auto rule = [client](const char* name, const QColor& color, const QRect& box) {
        // A rule is a frameless widget filled with its Window colour, which shows only because the
        // background is filled automatically. Its box is in pixels, so that it stays exactly one
        // pixel high, and it is lowered so that it covers no neighbouring control.
        auto* line = new QFrame(client);
        line->setObjectName(QLatin1String(name));
        line->setFrameShape(QFrame::NoFrame);
        line->setAutoFillBackground(true);
        QPalette pal = line->palette();
        pal.setColor(QPalette::Window, color);
        line->setPalette(pal);
        line->setGeometry(box);
        line->lower();
        return line;
    };
    // The grey rule takes pixel row 0 and the white one row 1, shifted 45 twips to the right at
    // its start and 30 at its end, which gives the sunken look.
    Line1 = rule("Line1", QColor(128, 128, 128), QRect(0, 0, platform::TwipsToPixelsX(8760), 1));
    Line2 = rule("Line2", QColor(255, 255, 255),
        QRect(platform::TwipsToPixelsX(45), 1, platform::TwipsToPixelsX(8790 - 45), 1));
}

void Form1::connectHandlers()
{
    struct Wiring {
        CoilCombo* combo;
        void (Form1::*change)();
        void (Form1::*click)();
    };
    // One row per entry, pairing its change handler with its selection handler. An entry added to
    // the window needs a row here as well, or typing and selecting in it will reach no handler.
    const Wiring wiring[] = {
        { ComboTubeSpacingAndSize, &Form1::ComboTubeSpacingAndSize_Change,
            &Form1::ComboTubeSpacingAndSize_Click },
        { ComboCoilDutyType, &Form1::ComboCoilDutyType_Change, &Form1::ComboCoilDutyType_Click },
        { ComboAirDryBulb, &Form1::ComboAirDryBulb_Change, &Form1::ComboAirDryBulb_Click },
        { ComboAirWetBulb, &Form1::ComboAirWetBulb_Change, &Form1::ComboAirWetBulb_Click },
        { ComboCoilSurface, &Form1::ComboCoilSurface_Change, &Form1::ComboCoilSurface_Click },
        { ComboCondenserTemp, &Form1::ComboCondenserTemp_Change, &Form1::ComboCondenserTemp_Click },
        { ComboFinDensity, &Form1::ComboFinDensity_Change, &Form1::ComboFinDensity_Click },
        { ComboFinHeight, &Form1::ComboFinHeight_Change, &Form1::ComboFinHeight_Click },
        { ComboFinLength, &Form1::ComboFinLength_Change, &Form1::ComboFinLength_Click },
        { ComboGalPerMin, &Form1::ComboGalPerMin_Change, &Form1::ComboGalPerMin_Click },
        { ComboMaxfaceVelocity, &Form1::ComboMaxfaceVelocity_Change, &Form1::ComboMaxfaceVelocity_Click },
        { ComboMinFaceVelocity, &Form1::ComboMinFaceVelocity_Change, &Form1::ComboMinFaceVelocity_Click },
        { ComboNumberofCircuitsinParallel, &Form1::ComboNumberofCircuitsinParallel_Change,
            &Form1::ComboNumberofCircuitsinParallel_Click },
        { ComboNumberOfRows, &Form1::ComboNumberOfRows_Change, &Form1::ComboNumberOfRows_Click },
        { ComboNumberOfTubesInSeries, &Form1::ComboNumberOfTubesInSeries_Change,
            &Form1::ComboNumberOfTubesInSeries_Click },
        { ComboRefrigerantType, &Form1::ComboRefrigerantType_Change, &Form1::ComboRefrigerantType_Click },
        { ComboSpecificGravity, &Form1::ComboSpecificGravity_Change, &Form1::ComboSpecificGravity_Click },
        { ComboSpecificHeat, &Form1::ComboSpecificHeat_Change, &Form1::ComboSpecificHeat_Click },
        { ComboTempOfFluidInCoil, &Form1::ComboTempOfFluidInCoil_Change,
            &Form1::ComboTempOfFluidInCoil_Click },
        { ComboTubesPulled, &Form1::ComboTubesPulled_Change, &Form1::ComboTubesPulled_Click },
        { ComboVelocityStep, &Form1::ComboVelocityStep_Change, &Form1::ComboVelocityStep_Click },
        // The wet/dry entry has selection handling only.
        { ComboWetOrDry, nullptr, &Form1::ComboWetOrDry_Click },
    };
    for (const Wiring& w : wiring) {
        if (w.change)
            connect(w.combo, &CoilCombo::Change, this, w.change);
        connect(w.combo, &CoilCombo::Click, this, w.click);
    }
    // Switching the choice makes both buttons report, one going off and one coming on. The test
    // lets only the newly chosen one through, so the handler runs once per switch. The index is
    // captured by value, since the loop variable is gone by then.
    for (int i = 0; i < 2; ++i)
        connect(OptCFMorFPM[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                OptCFMorFPM_Click(i);
        });
    connect(CmdCalculate, &QPushButton::clicked, this, &Form1::CmdCalculate_Click);
    connectCommands();
}

// ---------------------------------------------------------------------------------------------
// Load

bool Form1::Form_Load()
{
    CoilEngineState& state = coilState();
    // The constants and the test records go into the same engine state, the constants first. Both
    // are in place before any list is filled or handler called by the load.
    SetEngineConstants(state);
    TestRecordsStatus records = LoadTestRecords(KelvaneProgramFolder(), state);
    // The only way the load fails. The user has seen the reason by then, and the caller gets false
    // with the lists still empty and the grid header not laid out.
    if (!records.ok) {
        platform::MsgBox(records.message, platform::MsgOk | platform::MsgCritical, coilProgramTitle());
        return false;
    }
    LayOutGridHeader();
    FillInputLists();
    // The selection handling is run by hand here. It has to follow FillInputLists, which puts the
    // first tube pattern into the entry.
    ComboTubeSpacingAndSize_Click();
    ReadCoilsIni(KelvaneProgramFolder());

    // From here on nothing stops the load: a size the screen cannot take keeps the design.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The whole screen's size in pixels, turned into twips because PlaceOnScreen reckons in
        // them. Without a primary screen the window keeps its designed size and place.
        QRect area = screen->geometry();
        PlaceOnScreen(platform::PixelsToTwipsX(area.width()), platform::PixelsToTwipsY(area.height()));
    }
    // The grid grows to its full 50 columns only after the header is laid out, and the header
    // names no more than the first 14. Blanking the unnamed captions comes last so that it meets
    // the final set of columns.
    grid1->setRows(50);
    grid1->setCols(50);
    BlankUnnamedCaptions(*grid1);
    // A successful load ends with this window hidden and the quick selector, where there is one,
    // in front. The key chord in Form_KeyDown makes the same change of windows later.
    hide();
    if (Form3* quick = form3())
        quick->show();
    return true;
}

void Form1::LayOutGridHeader()
{
    // The header cells are aligned in all 20 columns, but the alignment of the data cells starts
    // at column 2, so columns 0 and 1 keep the grid's default there.
    grid1->setCols(20);
    for (int c = 0; c < 20; ++c)
        grid1->setColAlignmentFixed(c, Qt::AlignLeft | Qt::AlignBottom);
    for (int c = 2; c < 20; ++c)
        grid1->setColAlignment(c, Qt::AlignLeft | Qt::AlignBottom);
    grid1->setRowHeightTwips(0, 1000);

    const QString cr(QChar(13));
    struct Column {
        int width; // twips; 0 keeps the designed width
        QString caption;
    };
    const Column columns[14] = {
        { 0, QStringLiteral("    CFM") },
        { 650, QStringLiteral("Face velocity, FPM") },
        { 850, cr + QStringLiteral("Coil Capacity, BTU/Hr") },
        { 550, QStringLiteral("Air Press. Drop, In H2O") },
        { 650, cr + cr + QStringLiteral("Liq. Press. Drop, PSI") },
        { 770, QStringLiteral("Leaving Air Dry Bulb Temp., F") },
        { 770, QStringLiteral("Leaving Air Wet Bulb Temp., F") },
        { 770, cr + QStringLiteral("Sensible Capacity, BTU/Hr") },
        { 770, QStringLiteral("Leaving H2O Temp., F") },
        // The capacity and the air pressure drop as percentages of the previous calculation's;
        // the engine leaves column 11 empty.
        { 850, cr + QStringLiteral("Capacity Versus Previous") },
        { 850, QStringLiteral("Air Press. Drop Versus Previous") },
        { 770, QString() },
        { 770, QStringLiteral("Mass Flow Rate, Lb/Min") },
        { 850, QStringLiteral("Uncor. Capacity, BTU/Hr /FT^2/F ") },
    };
    // Column 0 gets its width here because its row in the table holds 0, which the loop passes
    // over. A width set in the table would override this one.
    grid1->setColWidthTwips(0, 720);
    for (int c = 0; c < 14; ++c) {
        if (columns[c].width > 0)
            grid1->setColWidthTwips(c, columns[c].width);
        grid1->setTextMatrix(0, c, columns[c].caption);
    }
}

void Form1::FillInputLists()
{
    const QStringList hints
        = { QStringLiteral("Type value"), QStringLiteral("for larger"), QStringLiteral("size") };

    // The handlers are connected by now, so a text set in this method runs its entry's change
    // handling, unlike the start texts of the results format.
    ComboTubesPulled->addEntries(Range(0, 10));
    ComboTubesPulled->setText(QStringLiteral("0"));
    // The list holds the 17 heights 8 to 24 and then three rows of advice. Those rows can be
    // selected like the others, so code that reads this entry, or the fin length, must expect a
    // text that is not a number.
    ComboFinHeight->addEntries(Range(8, 24) + hints);
    ComboFinLength->addEntries(Range(8, 36) + hints);
    ComboFinDensity->addEntries(Range(8, 16));
    ComboAirWetBulb->addEntries(Range(50, 83));
    ComboNumberOfRows->addEntries(Range(1, 6));
    // Steps of 100 up to 1000, then steps of 1000 from 2000. The second range starts at 2000 so
    // that 1000 is not listed twice.
    ComboMinFaceVelocity->addEntries(Range(100, 1000, 100) + Range(2000, 5000, 1000));
    ComboMaxfaceVelocity->addEntries(Range(500, 1000, 100) + Range(2000, 10000, 1000));
    ComboVelocityStep->addEntries(
        { "5", "10", "20", "25", "50", "100", "150", "200", "250", "500", "1000", "1500", "2000", "3000" });
    ComboGalPerMin->addEntries(Range(1, 30));
    ComboSpecificHeat->addEntries({ ".990", ".992", ".994", ".996", ".998", "1.00", "1.002", "1.004", "1.006",
        "1.008", "1.010", "1.012", "1.014", "1.016", "1.018", "1.020" });
    ComboSpecificHeat->setText(QStringLiteral("1.00"));
    ComboSpecificGravity->addEntries({ ".955", ".960", ".965", ".970", ".975", ".980", ".982", ".984", ".986",
        ".988", ".990", ".992", ".994", ".996", ".998", "1.000", "1.005", "1.010", "1.08", "1.09", "1.10",
        "1.11", "1.12", "1.134", "1.14" });
    ComboSpecificGravity->setText(QStringLiteral("1.000"));
    // The numbers are in rising order with a wide gap between 51 and 110. Beyond 160 the steps are
    // uneven, which is why those values are written out.
    ComboTempOfFluidInCoil->addEntries(QStringList { "33", "35", "37", "39" } + Range(40, 51)
        + Range(110, 160, 10) + QStringList { "165", "170", "185", "190", "195", "200", "205" });
    ComboNumberofCircuitsinParallel->addEntries(Range(0, 9));
    ComboNumberOfTubesInSeries->addEntries(Range(4, 24));
    ComboWetOrDry->addEntries({ QStringLiteral("Wet"), QStringLiteral("Dry") });
    ComboTubeSpacingAndSize->addEntries(TubePatterns());
    // This needs at least one tube pattern, as first() on an empty list is not allowed. Form_Load
    // runs the selection handling on this text next.
    ComboTubeSpacingAndSize->setText(TubePatterns().first());
}

void Form1::PlaceOnScreen(int screenWidthTwips, int screenHeightTwips)
{
    // The window takes the screen's height less 400 twips: 16200 gives 15800. On a screen of 400
    // twips or less the height is left alone, but the window is still centred.
    int windowHeight = screenHeightTwips - 400;
    if (windowHeight > 0)
        resize(width(), platform::TwipsToPixelsY(windowHeight));
    // Centred across the screen: 28800 and a window of 9072 give (28800 - 9072) / 2 = 9864. A
    // window wider than the screen gets a negative left edge and overhangs equally on both sides.
    int left = (screenWidthTwips - platform::PixelsToTwipsX(width())) / 2;
    move(platform::TwipsToPixelsX(left), 0);
    // The window's top is 0 here; 750 twips keep the grid clear of the window's bottom edge.
    int gridHeight = platform::PixelsToTwipsY(height()) - kGridTop - 750;
    // In a window too short for the grid, both the grid and the list keep the heights they were
    // created with. Otherwise a window 15800 high gives the grid 15800 - 3840 - 750 = 11210 and
    // the list 11260, before rounding to pixels.
    if (gridHeight < 0)
        return;
    QRect grid = grid1->geometry();
    grid1->setGeometry(grid.x(), grid.y(), grid.width(), platform::TwipsToPixelsY(gridHeight));
    QRect list = List1->geometry();
    List1->setGeometry(list.x(), list.y(), list.width(), platform::TwipsToPixelsY(gridHeight + 50));
}

// ---------------------------------------------------------------------------------------------
// Calculation

CoilDesignInputs Form1::DesignInputs() const
{
    // Takes the entries over as typed, with no conversion or check; CmdCalculate_Click does its
    // refusals before calling this. The result is a snapshot, so a finned height the engine writes
    // into the entry later does not change it.
    CoilDesignInputs in;
    in.ComboTubeSpacingAndSize = ComboTubeSpacingAndSize->text();
    in.ComboCoilSurface = ComboCoilSurface->text();
    in.ComboNumberOfRows = ComboNumberOfRows->text();
    in.ComboWetOrDry = ComboWetOrDry->text();
    in.ComboNumberofCircuitsinParallel = ComboNumberofCircuitsinParallel->text();
    in.ComboNumberOfTubesInSeries = ComboNumberOfTubesInSeries->text();
    in.ComboCoilDutyType = ComboCoilDutyType->text();
    in.ComboFinDensity = ComboFinDensity->text();
    in.ComboFinHeight = ComboFinHeight->text();
    in.ComboFinLength = ComboFinLength->text();
    in.ComboTubesPulled = ComboTubesPulled->text();
    in.ComboSpecificGravity = ComboSpecificGravity->text();
    in.ComboGalPerMin = ComboGalPerMin->text();
    in.ComboRefrigerantType = ComboRefrigerantType->text();
    in.ComboSpecificHeat = ComboSpecificHeat->text();
    in.ComboCondenserTemp = ComboCondenserTemp->text();
    in.ComboTempOfFluidInCoil = ComboTempOfFluidInCoil->text();
    in.ComboAirDryBulb = ComboAirDryBulb->text();
    in.ComboAirWetBulb = ComboAirWetBulb->text();
    in.ComboMinFaceVelocity = ComboMinFaceVelocity->text();
    in.ComboVelocityStep = ComboVelocityStep->text();
    in.ComboMaxfaceVelocity = ComboMaxfaceVelocity->text();
    // 0 for CFM, 1 for face velocity, and -1 if neither button is checked.
    in.OptCFMorFPM = OptCFMorFPM[0]->isChecked() ? 0 : OptCFMorFPM[1]->isChecked() ? 1 : -1;
    return in;
}

// The finned height hook captures this window, so the hooks must not outlive it.
// CmdCalculate_Click keeps them as a local for the length of one run.
CoilEngineHooks Form1::EngineHooks()
{
    CoilEngineHooks hooks;
    // The quick selector is looked up at each report instead of being remembered, so progress is
    // simply dropped when that window does not exist. Values outside 0 to 100 are held to the
    // nearer end: 120 shows as 100.
    hooks.setProgress = [](int percent) {
        if (Form3* quick = form3())
            quick->SSPanelPleaseWait->setValue(qBound(0, percent, 100));
    };
    // During a match search the engine corrects the finned height in the entry, which runs
    // the entry's change handling as any other write does.
    hooks.setFinHeightText = [this](const QString& text) { ComboFinHeight->setText(text); };
    return hooks;
}

void Form1::CmdCalculate_Click()
{
    // A calculation started while another is still running, for instance by a second click,
    // returns at once. It does so before touching any result, so the running one is not disturbed.
    HandlerGuard guard(mInCalculate);
    if (!guard.entered())
        return;
    // The marks of the previous calculation are cleared before anything can stop this one. Each
    // early return below therefore leaves no completed calculation on record, and old results
    // cannot pass for those of the present entries.
    mCalculationCompleted = false;
    mResultsOf.reset();
    // The grid shows again only when a calculation has run through.
    grid1->setVisible(false);
    // Nothing is rated on a number the engine would read by its leading digits alone ("18,5"
    // as 18) or on one the entry cannot mean (a negative flow), nor over a range that holds no
    // step. The quick selector works out its own range and says itself when that range holds
    // none; a match search has checked the design once before its run and writes only numbers
    // of its own between its calculations.
    const CoilEngineState& state = coilState();
    if (state.gCanCalculate && !state.gSearchRunning) {
        // An empty text means there is no objection. The range is looked at only once the numbers
        // have passed, so the user gets one message at a time and the range check works on numbers
        // already accepted.
        QString refusal = NumberRefusal();
        if (refusal.isEmpty() && !mQuickSelectorRun)
            refusal = RangeRefusal();
        if (!refusal.isEmpty()) {
            platform::MsgBox(refusal, platform::MsgOk, coilProgramTitle());
            return;
        }
    }
    // The working values belong to this one run: reading the inputs fills them, the engine phases
    // carry them on, and ShowResults takes them at the end. If either stage reports Ended,
    // ShowResults is not reached and this method leaves the grid hidden.
    CalcWorkingValues work;
    const CoilDesignInputs inputs = DesignInputs();
    const CoilEngineHooks hooks = EngineHooks();
    if (ReadCalculationInputs(inputs, work, hooks) == PhaseResult::Ended)
        return;
    if (RunEnginePhases(inputs, work, hooks) == PhaseResult::Ended)
        return;
    ShowResults(work);
}

// ---------------------------------------------------------------------------------------------
// Key chord

void Form1::Form_KeyDown(int& KeyCode, int Shift)
{
    // The modifiers are compared for equality, so the chord counts only with Shift alone. With
    // Ctrl or Alt held as well, the key goes on to the controls.
    if (KeyCode != kWindowSwapKey || Shift != kShiftMask)
        return;
    // Zero tells the key preview set up in the constructor that the key has been used.
    KeyCode = 0;
    if (Form3* quick = form3())
        quick->show();
    hide();
}

// ---------------------------------------------------------------------------------------------
// The one instance

Form1* form1()
{
    // Null before createForm1 and after destroyForm1, so callers have to test the result.
    return gForm1;
}

// Further calls return the window that already exists. This only constructs it; Form_Load is a
// separate step, because it can fail and reports that to its caller.
Form1* createForm1()
{
    if (!gForm1)
        gForm1 = new Form1;
    return gForm1;
}

// May be called without a window, since deleting null does nothing. Pointers obtained earlier from
// form1() are invalid afterwards, and a later createForm1 builds a new window that has to be
// loaded again.
void destroyForm1()
{
    delete gForm1;
    gForm1 = nullptr;
}
