// Form2: the match search window, its load step, the configuration count, the select-all
// toggles, "Back...", "Print Screen", "End" and closing. The search itself is form2_run.cpp.

#include "coils/form2.h"

#include "coils/coils_ini.h"
#include "coils/command_windows.h"
#include "coils/engine/calculation_inputs.h"
#include "coils/engine/coil_state.h"
#include "coils/engine/results.h"
#include "coils/form1.h"
#include "coils/kelvane_main.h"
#include "platform/dialog_service.h"
#include "platform/gui/modal_runs.h"
#include "platform/gui/print_service.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <cmath>

using namespace coils;
using platform::TwipsRect;

namespace {

// Keeps a single search window and reuses it, with gForm2 pointing to it. ShowMatchSearch builds
// the window and runs Form_Load the first time, and at each showing drops the stored target.
// Changes to the boxes and ranges then go through NumberOfCoilsToExamine into ConfigurationCount,
// whose product is what the user sees as the coils to examine. The target sits in
// matchSearchState, apart from the window, so that the search run and the way back to the design
// window share it. Controls must exist before they are connected, and both must be done before
// Form_Load.
Form2* gForm2 = nullptr;

// Twips, like the other layout numbers here; they become pixels only where a geometry is set.
constexpr int kClientWidth = 8184;
constexpr int kClientHeight = 6372;
// Both createControls and PlaceOnScreen use this top edge, so the grid height worked out later
// fits the position given first.
constexpr int kGrid2Top = 4260;

const QColor kFrameBack(0xC0, 0xC0, 0xC0);
const QColor kFrameCaption(0x00, 0x80, 0x00);

// Both ends are included: Range(4, 20) gives 17 entries, and a start above the end gives an empty
// list.
QStringList Range(int from, int to)
{
    QStringList list;
    for (int v = from; v <= to; ++v)
        list << QString::number(v);
    return list;
}

QGroupBox* MakeFrame(QWidget* parent, const char* name, const QString& caption, const QRect& box)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(box);
    // A child widget does not fill its own background by default, so the grey set below would not
    // be painted without this.
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, kFrameBack);
    pal.setColor(QPalette::WindowText, kFrameCaption);
    frame->setPalette(pal);
    return frame;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& box)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(box);
    QPalette pal = label->palette();
    // Children inherit the palette of their parent, so inside a frame the label would otherwise
    // take the green of the frame's caption.
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    return label;
}

// The position is relative to the parent frame. The text given here is only a first value for the
// tolerance and tubes pulled boxes, which Form_Load sets again; it sets none for the two fin
// density boxes.
CoilCombo* MakeCombo(QWidget* parent, const char* name, const QString& designText, int left, int top)
{
    auto* combo = new CoilCombo(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setGeometry(TwipsRect(left, top, 765, 315));
    combo->setText(designText);
    return combo;
}

QLineEdit* MakeText(QWidget* parent, const char* name, const QRect& box)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(box);
    return edit;
}

QCheckBox* MakeCheck(QWidget* parent, const QString& name, const QString& caption, const QRect& box)
{
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    check->setGeometry(box);
    // The caption stands to the left of the box.
    check->setLayoutDirection(Qt::RightToLeft);
    QPalette pal = check->palette();
    // Set for the same reason as in MakeLabel: the green caption colour of the frame would be
    // inherited.
    pal.setColor(QPalette::WindowText, Qt::black);
    check->setPalette(pal);
    return check;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& box)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(box);
    button->setAutoDefault(false);
    return button;
}

// A range end as the count and the search read it: the whole text a number with "." as its
// decimal point, as every typed number of the program, rounded to a whole number as the loops
// step by 1.
std::optional<long long> RangeEnd(const QString& text)
{
    const std::optional<double> value = strictNumber(text);
    // The bound keeps the conversion below within range, and the distance between two ends too:
    // -1e9 to 1e9 is 2000000001 steps, too many for a 32-bit integer but not for long long.
    if (!value || std::abs(*value) > 1e9)
        return std::nullopt;
    return static_cast<long long>(vb::Round(*value));
}

// The liquid pressure drop column's heading in the unit of the drop of the coil's fluid; over a
// steam coil, which has no drop to give, the design window's heading without a unit.
QString LiquidPressDropHeading(int fluidKind)
{
    // The two unit cases return at once; None, like a value the switch does not list, goes on to
    // the caption at the end.
    switch (LiquidDropUnitOf(fluidKind)) {
    case LiquidDropUnit::FeetOfWater:
        return QStringLiteral("Liq. Press. Drop, Ft H2O");
    case LiquidDropUnit::Psi:
        return QStringLiteral("Liq. Press. Drop, psi");
    case LiquidDropUnit::None:
        break;
    }
    return liquidPressureDropCaption();
}

} // namespace

namespace coils {

// The state is built at the first call, so static objects of other source files may use it
// whatever order they are initialised in. Callers get a reference to the one copy, which the
// search run writes as well.
MatchSearchState& matchSearchState()
{
    static MatchSearchState state;
    return state;
}

// Only the stored search state is replaced; an open window keeps its ticks, ranges and grid.
void ResetForm2()
{
    matchSearchState() = MatchSearchState();
}

namespace {
// Passes the reset function on under this module's name while statics are initialised; nothing
// here reads the object afterwards.
const platform::ModuleReset kReset("coils/form2", &ResetForm2);
} // namespace

const std::array<MatchPattern, 11>& MatchPatterns()
{
    static const QString flat = QStringLiteral("Flat");
    static const QString corrug = QStringLiteral("Corrug.");
    static const QString wave = QStringLiteral("Wave");
    // The order and the exact spacing of the texts matter. An index here is also the index of the
    // pattern's box, the text is the box's caption, and the run compares the design's pattern text
    // with it character by character. The run also treats index 1 specially, cutting the duty list
    // to "Condenser". The surfaces add up to 24, the figure used in kWidestSearch, so a change to
    // the table needs a change there too.
    static const std::array<MatchPattern, 11> patterns { {
        { "1 x .866        3/8", { flat, corrug, wave } },
        { "1 x .866        1/4", { flat, wave } },
        { "1 x .866        1/2", { flat } },
        { "1 x 1             3/8", { flat } },
        { ".75 x .650     3/8", { flat } },
        { "1 x .625        3/8", { flat, corrug } },
        { "1 x .625      5/16", { flat, corrug, wave } },
        { "1 x .75          3/8", { flat, corrug, QStringLiteral("HCorrug.") } },
        { "1 x .75        5/16", { flat, corrug } },
        { "1.25 x 1.082 3/8", { flat, corrug, wave } },
        { "1.25 x 1.082 1/2", { flat, corrug, wave } },
    } };
    return patterns;
}

// Multiplies four independent choices. With the first pattern ticked (3 surfaces), one row, fins 4
// to 20 (17 values) and tubes pulled 0 to 0 (1 value), the count is 3 x 1 x 17 x 1 = 51. With no
// pattern or no row ticked it is 0, and the run then ends without a message.
std::optional<long long> ConfigurationCount(const std::array<bool, 11>& patterns,
    const std::array<bool, 6>& rows, const QString& minFins, const QString& maxFins, const QString& minPulled,
    const QString& maxPulled)
{
    long long surfaces = 0;
    // Patterns weigh differently, since each ticked one counts as many times as it has surfaces to
    // try.
    for (int p = 0; p < 11; ++p)
        if (patterns[p])
            surfaces += MatchPatterns()[p].surfaces.size();
    long long rowCount = 0;
    for (bool row : rows)
        rowCount += row ? 1 : 0;
    const auto f0 = RangeEnd(minFins), f1 = RangeEnd(maxFins);
    const auto t0 = RangeEnd(minPulled), t1 = RangeEnd(maxPulled);
    // One unreadable end is enough for no count, even when nothing is ticked; that differs from a
    // count of 0.
    if (!f0 || !f1 || !t0 || !t1)
        return std::nullopt;
    // A falling range counts as empty. Without the test, 20 to 4 would give -15, and two falling
    // ranges would multiply to a positive count.
    const long long fins = *f0 > *f1 ? 0 : *f1 - *f0 + 1;
    const long long pulled = *t0 > *t1 ? 0 : *t1 - *t0 + 1;
    return surfaces * rowCount * fins * pulled;
}

// The three go together. The run takes a missing step index as the sign of a first run and then
// stores the design anew, but it prefers a capacity that is still stored to the one of the newly
// selected step, so one left behind would be matched against the wrong step.
void ForgetMatchTarget()
{
    MatchSearchState& search = matchSearchState();
    search.gTargetCapacity.reset();
    search.gSavedStepIndex.reset();
    search.targetDesign.reset();
}

void ShowMatchSearch()
{
    if (!gForm2) {
        // No parent is given, so nothing but destroyForm2 deletes the window in this file.
        gForm2 = new Form2;
        // Runs once per window, so the ticks, ranges and tolerances the user chose are still there
        // at later showings.
        gForm2->Form_Load();
    }
    // "Match Coil" is pressed on the capacity the user wants matched now: a target that earlier
    // runs kept would have the next run search a capacity the design screen no longer selects.
    ForgetMatchTarget();
    // Needed at each showing, as the design's fluid may have changed since the last one; it also
    // replaces the fixed heading that Form_Load writes.
    gForm2->NameLiquidDropUnit();
    gForm2->show();
    // The window may be open already behind the design window, where show alone would change
    // nothing.
    gForm2->raise();
    gForm2->activateWindow();
}

} // namespace coils

Form2::Form2(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Find Matches"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    resize(platform::TwipsToPixelsX(kClientWidth), platform::TwipsToPixelsY(kClientHeight));
    // The connections use the pointers that createControls fills. Ticks set during creation reach
    // no handler yet, so the first count is left to Form_Load.
    createControls();
    connectHandlers();
}

Form2::~Form2()
{
    // Only the shared window clears the pointer; destroying another instance must not make the
    // shared one unreachable.
    if (gForm2 == this)
        gForm2 = nullptr;
}

void Form2::createControls()
{
    Frame1 = MakeFrame(this, "Frame1", QStringLiteral("Capacity Tolerance"), TwipsRect(90, 90, 1900, 915));
    MakeLabel(Frame1, "Label2", QStringLiteral("Plus, %"), TwipsRect(150, 240, 765, 240));
    MakeLabel(Frame1, "Label6", QStringLiteral("Minus, %"), TwipsRect(1005, 240, 765, 240));
    ComboCapacityPlusTolerance
        = MakeCombo(Frame1, "ComboCapacityPlusTolerance", QStringLiteral("5"), 150, 480);
    ComboCapacityMinusTolerance
        = MakeCombo(Frame1, "ComboCapacityMinusTolerance", QStringLiteral("5"), 1005, 480);

    Frame2 = MakeFrame(
        this, "Frame2", QStringLiteral("Air Press. Drop Toleran."), TwipsRect(90, 1035, 1900, 915));
    MakeLabel(Frame2, "Label9", QStringLiteral("Plus, %"), TwipsRect(150, 240, 765, 240));
    MakeLabel(Frame2, "Label8", QStringLiteral("Minus, %"), TwipsRect(1005, 240, 765, 240));
    ComboAirPDPlusTolerance = MakeCombo(Frame2, "ComboAirPDPlusTolerance", QStringLiteral("5"), 150, 480);
    ComboAirPDMinusTolerance = MakeCombo(Frame2, "ComboAirPDMinusTolerance", QStringLiteral("5"), 1005, 480);

    CheckTolerances = new QCheckBox(QStringLiteral("Use Tolerances"), this);
    CheckTolerances->setObjectName(QStringLiteral("CheckTolerances"));
    CheckTolerances->setGeometry(TwipsRect(360, 1980, 1500, 240));
    CheckTolerances->setChecked(true);

    Frame3 = MakeFrame(this, "Frame3", QStringLiteral("Tubes Pulled"), TwipsRect(90, 2295, 1900, 915));
    MakeLabel(Frame3, "Label3", QStringLiteral("Min"), TwipsRect(135, 240, 765, 240));
    MakeLabel(Frame3, "Label4", QStringLiteral("Max"), TwipsRect(990, 240, 765, 240));
    ComboMinTubesPulled = MakeCombo(Frame3, "ComboMinTubesPulled", QStringLiteral("0"), 135, 480);
    ComboMaxTubesPulled = MakeCombo(Frame3, "ComboMaxTubesPulled", QStringLiteral("5"), 990, 480);

    Frame4 = MakeFrame(this, "Frame4", QStringLiteral("Fin Density"), TwipsRect(90, 3240, 1900, 915));
    MakeLabel(Frame4, "Label5", QStringLiteral("Min"), TwipsRect(135, 240, 765, 240));
    MakeLabel(Frame4, "Label1", QStringLiteral("Max"), TwipsRect(990, 240, 765, 240));
    ComboMinFinDensity = MakeCombo(Frame4, "ComboMinFinDensity", QStringLiteral("4"), 135, 480);
    ComboMaxFinDensity = MakeCombo(Frame4, "ComboMaxFinDensity", QStringLiteral("20"), 990, 480);

    Frame6 = MakeFrame(this, "Frame6", QStringLiteral("Pattern and Size"), TwipsRect(2160, 90, 1905, 4065));
    // Boxes stand 300 twips apart. The last starts at 225 + 300 x 10 = 3225 and ends at 3540, just
    // above the "All" button at 3630, so a twelfth box would run into it.
    for (int i = 0; i < 11; ++i)
        CheckPat[i] = MakeCheck(Frame6, QStringLiteral("CheckPat_%1").arg(i),
            QString::fromLatin1(MatchPatterns()[i].text), TwipsRect(90, 225 + 300 * i, 1665, 315));
    CheckPat[0]->setChecked(true);
    CmdAllPat = MakeButton(Frame6, "CmdAllPat", QStringLiteral("All"), TwipsRect(495, 3630, 765, 315));

    Frame7 = MakeFrame(this, "Frame7", QStringLiteral("Rows"), TwipsRect(4230, 90, 1005, 2580));
    for (int i = 0; i < 6; ++i)
        CheckRow[i] = MakeCheck(Frame7, QStringLiteral("CheckRow_%1").arg(i),
            QStringLiteral("%1 Row").arg(i + 1), TwipsRect(90, 225 + 300 * i, 765, 315));
    CmdAllRows = MakeButton(Frame7, "CmdAllRows", QStringLiteral("All"), TwipsRect(135, 2115, 765, 315));

    Frame5 = MakeFrame(this, "Frame5", QStringLiteral("Engine Room"), TwipsRect(5400, 1890, 2670, 2265));
    struct Counter {
        // Holds the address of the member pointer, so the loop below can store each new field in
        // its member.
        QLineEdit** edit;
        const char* name;
        const char* label;
        const char* caption;
        int top;
    };
    const Counter counters[] = {
        { &TxtNumberToBeExamined, "TxtNumberToBeExamined", "Label7", "Coils to Examine", 270 },
        { &txtMatches, "txtMatches", "Label10", "Matches", 630 },
        { &TxtElapsedTime, "TxtElapsedTime", "Label11", "E.T. Seconds", 990 },
        { &TxtCoilsperSecond, "TxtCoilsperSecond", "Label13", "Coils per Second", 1350 },
    };
    for (const Counter& c : counters) {
        MakeLabel(Frame5, c.label, QLatin1String(c.caption), TwipsRect(90, c.top + 30, 1380, 255));
        *c.edit = MakeText(Frame5, c.name, TwipsRect(1485, c.top, 1000, 285));
    }
    panelgage = new QProgressBar(Frame5);
    panelgage->setObjectName(QStringLiteral("panelgage"));
    panelgage->setGeometry(TwipsRect(180, 1815, 2355, 285));
    // The run sets whole percentages, held between 0 and 100.
    panelgage->setRange(0, 100);
    panelgage->setValue(0);
    panelgage->setAlignment(Qt::AlignCenter);

    Label12 = MakeLabel(this, "Label12", QStringLiteral("Coils Examined"), TwipsRect(5535, 720, 1275, 255));
    txtNumBeenExamined = MakeText(this, "txtNumBeenExamined", TwipsRect(5580, 1125, 1000, 285));

    CMDFindMatches
        = MakeButton(this, "CMDFindMatches", QStringLiteral("Find Matches"), TwipsRect(6876, 30, 1200, 350));
    CmdBack = MakeButton(this, "CmdBack", QStringLiteral("Back..."), TwipsRect(6876, 450, 1200, 350));
    Command2 = MakeButton(this, "Command2", QStringLiteral("End"), TwipsRect(6876, 870, 1200, 350));
    CmdPrintScreen = MakeButton(
        this, "CmdPrintScreen", QStringLiteral("Print Screen"), TwipsRect(6876, 1305, 1200, 350));

    Grid2 = new FlexGrid(this);
    Grid2->setObjectName(QStringLiteral("Grid2"));
    // A starting height of 6372 - 4260 - 90 = 2022 twips; PlaceOnScreen normally replaces it with
    // one that suits the screen.
    Grid2->setGeometry(TwipsRect(90, kGrid2Top, 8025, kClientHeight - kGrid2Top - 90));

    // "Find Matches" first in the tab order, so it holds the focus when the window opens;
    // "Print Screen" last.
    QWidget* order[] = { CMDFindMatches, CmdBack, Command2, ComboCapacityPlusTolerance,
        ComboCapacityMinusTolerance, ComboAirPDPlusTolerance, ComboAirPDMinusTolerance, CheckTolerances,
        ComboMinTubesPulled, ComboMaxTubesPulled, ComboMinFinDensity, ComboMaxFinDensity };
    // setTabOrder links just two widgets at a time, so the order is built as a chain, each link
    // starting where the one before it ended. The box loops below carry the chain on through
    // previous.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    QWidget* previous = order[std::size(order) - 1];
    for (QCheckBox* box : CheckPat) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, CmdAllPat);
    previous = CmdAllPat;
    for (QCheckBox* box : CheckRow) {
        setTabOrder(previous, box);
        previous = box;
    }
    setTabOrder(previous, CmdAllRows);
    setTabOrder(CmdAllRows, Grid2);
    setTabOrder(Grid2, CmdPrintScreen);
    CMDFindMatches->setFocus();
}

void Form2::connectHandlers()
{
    // The toggled signal also comes when code changes a tick, so the "All" buttons and Form_Load
    // update the count without calling it themselves.
    for (QCheckBox* box : CheckPat)
        connect(box, &QCheckBox::toggled, this, &Form2::NumberOfCoilsToExamine);
    for (QCheckBox* box : CheckRow)
        connect(box, &QCheckBox::toggled, this, &Form2::NumberOfCoilsToExamine);
    for (CoilCombo* range :
        { ComboMinFinDensity, ComboMaxFinDensity, ComboMinTubesPulled, ComboMaxTubesPulled }) {
        // Both signals lead to the same slot, which reads every entry afresh, so a change reported
        // twice does no harm.
        connect(range, &CoilCombo::Change, this, &Form2::NumberOfCoilsToExamine);
        connect(range, &CoilCombo::Click, this, &Form2::NumberOfCoilsToExamine);
    }
    connect(CmdAllPat, &QPushButton::clicked, this, &Form2::CmdAllPat_Click);
    connect(CmdAllRows, &QPushButton::clicked, this, &Form2::CmdAllRows_Click);
    connect(CMDFindMatches, &QPushButton::clicked, this, &Form2::CMDFindMatches_Click);
    connect(CmdBack, &QPushButton::clicked, this, &Form2::CmdBack_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(CmdPrintScreen, &QPushButton::clicked, this, &Form2::CmdPrintScreen_Click);
    // A push button has no signal for losing the focus, so the event is caught in eventFilter.
    CmdPrintScreen->installEventFilter(this);
}

bool Form2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CmdPrintScreen && event->type() == QEvent::FocusOut) {
        // Leaving to another window (a print dialog, a message) is not leaving the button.
        auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() != Qt::ActiveWindowFocusReason && focus->reason() != Qt::PopupFocusReason)
            CmdPrintScreen_LostFocus();
    }
    // The base class answers false, so the button still handles the event itself and redraws
    // without its focus mark.
    return QWidget::eventFilter(watched, event);
}

void Form2::Form_Load()
{
    // The breaks are carriage returns put before a heading to push it down: "No." gets 3 and
    // starts on the fourth line, while the long liquid drop heading gets none. Column 5 is a
    // placeholder until NameLiquidDropUnit writes the unit.
    static const struct {
        const char* heading;
        int breaks;
        int width;
    } headings[15] = {
        { "No.", 3, 450 },
        { "Capacity, BTU, Hr", 2, 750 },
        { "%", 3, 400 },
        { "Air Press. Drop, In H2O", 1, 750 },
        { "%", 3, 400 },
        { "Liq. Press. Drop, psi", 0, 650 },
        { "%", 3, 400 },
        { "Tube Spacing ", 3, 1100 },
        { "Tube Size", 2, 350 },
        { "No. Rows", 2, 450 },
        { "Surface Type", 2, 700 },
        { "Fin Density, fpi", 1, 700 },
        { "No. Tubes Pulled", 1, 600 },
        { "Heat Transfer Record", 1, 750 },
        { "Press. Drop Record", 1, 750 },
    };
    Grid2->setRows(3);
    Grid2->setCols(20);
    Grid2->setRowHeightTwips(0, 800);
    for (int c = 0; c < 20; ++c)
        Grid2->setColAlignmentFixed(c, Qt::AlignLeft | Qt::AlignBottom);
    for (int c = 1; c < 20; ++c)
        Grid2->setColAlignment(c, Qt::AlignLeft | Qt::AlignBottom);
    const QString cr(QChar(13));
    // The tube size and surface columns take their longest entries whole in the window's font.
    auto fitting = [this](const char* longest) {
        // Adds 10 pixels to the measured text as room at the cell's edges, then converts to twips
        // to compare with the table's widths.
        return platform::PixelsToTwipsX(Grid2->fontMetrics().horizontalAdvance(QLatin1String(longest)) + 10);
    };
    const int sizeWidth = fitting("5/16");
    const int surfaceWidth = fitting("HCorrug.");
    for (int c = 0; c < 15; ++c) {
        int width = headings[c].width;
        // Columns 8 and 10 keep the table's width as a minimum and grow only when the font needs
        // more.
        if (c == 8)
            width = qMax(width, sizeWidth);
        else if (c == 10)
            width = qMax(width, surfaceWidth);
        Grid2->setColWidthTwips(c, width);
        Grid2->setTextMatrix(0, c, cr.repeated(headings[c].breaks) + QLatin1String(headings[c].heading));
    }

    const QStringList tolerances = { "0", "1", "2", "3", "4", "5", "7", "10", "20", "50" };
    // This list alone offers 15; the other three tolerances share the list above.
    ComboCapacityPlusTolerance->addEntries({ "0", "1", "2", "3", "4", "5", "7", "10", "15", "20", "50" });
    ComboCapacityPlusTolerance->setText(QStringLiteral("10"));
    for (CoilCombo* combo :
        { ComboCapacityMinusTolerance, ComboAirPDMinusTolerance, ComboAirPDPlusTolerance }) {
        combo->addEntries(tolerances);
        combo->setText(QStringLiteral("10"));
    }
    ComboMaxTubesPulled->addEntries(Range(0, 5));
    ComboMaxTubesPulled->setText(QStringLiteral("0"));
    ComboMinTubesPulled->addEntries(Range(0, 5));
    ComboMinTubesPulled->setText(QStringLiteral("0"));
    ComboMinFinDensity->addEntries(Range(4, 20));
    ComboMaxFinDensity->addEntries(Range(8, 20));

    // The design's row count is ticked; a rows entry outside 1 to 6 ticks none.
    if (Form1* design = form1()) {
        // The text may be empty or no number; rows then holds nothing and no box is ticked. A
        // design of 4 rows ticks CheckRow[3].
        const auto rows = RangeEnd(design->ComboNumberOfRows->text());
        if (rows && *rows >= 1 && *rows <= 6)
            CheckRow[*rows - 1]->setChecked(true);
        // The window stays open beside the design: a grid without figures yet heads the drop in
        // the unit of the duty the design holds now, not of the one it held at "Match Coil".
        // (The design's own handling, connected first, has set the fluid by then.)
        connect(design->ComboCoilDutyType, &CoilCombo::Click, this, &Form2::NameLiquidDropUnit);
    }
    // Called directly because the design may tick no row, and the field must show a count, here 0,
    // in that case too.
    NumberOfCoilsToExamine();

    const QScreen* screen = QGuiApplication::primaryScreen();
    // The fixed size stands in when the platform reports no screen.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    PlaceOnScreen(platform::PixelsToTwipsX(area.width()), platform::PixelsToTwipsY(area.height()));

    // Gives an empty sheet to look at before a search. The run resizes it at its first match to
    // the rows in use, and to 2 rows when nothing matches.
    Grid2->setRows(50);
    Grid2->setCols(50);
}

// On a 1024 x 768 screen at 15 twips a pixel the height is 11520 twips, so the window gets 11520 -
// 400 = 11120 and the grid about 11120 - 4260 - 750 = 6110. The left edge is half of what the
// width leaves over: (15360 - 8184) / 2 = 3588, give or take pixel rounding.
void Form2::PlaceOnScreen(int screenWidthTwips, int screenHeightTwips)
{
    const int windowHeight = screenHeightTwips - 400;
    // On a screen too low for the margin the window keeps its present height.
    if (windowHeight > 0)
        resize(width(), platform::TwipsToPixelsY(windowHeight));
    const int left = (screenWidthTwips - platform::PixelsToTwipsX(width())) / 2;
    move(platform::TwipsToPixelsX(left), 0);
    // Reads the height after the resize above, so the two steps cannot change places.
    const int gridHeight = platform::PixelsToTwipsY(height()) - kGrid2Top - 750;
    if (gridHeight > 0) {
        const QRect grid = Grid2->geometry();
        Grid2->setGeometry(grid.x(), grid.y(), grid.width(), platform::TwipsToPixelsY(gridHeight));
    }
}

void Form2::NameLiquidDropUnit()
{
    // The fluid of the last run wins over the design's present one: the figures in the grid keep
    // the unit they were calculated in, even when the user picks another duty meanwhile.
    Grid2->setTextMatrix(0, 5, LiquidPressDropHeading(mFiguresFluidKind.value_or(coilState().gFluidKind)));
}

void Form2::NumberOfCoilsToExamine()
{
    std::array<bool, 11> patterns {};
    for (int i = 0; i < 11; ++i)
        patterns[i] = CheckPat[i]->isChecked();
    std::array<bool, 6> rows {};
    for (int i = 0; i < 6; ++i)
        rows[i] = CheckRow[i]->isChecked();
    // The run calls ConfigurationCount again with the same entries instead of reading this field
    // back, so the text is for display alone.
    const auto count = ConfigurationCount(patterns, rows, ComboMinFinDensity->text(),
        ComboMaxFinDensity->text(), ComboMinTubesPulled->text(), ComboMaxTubesPulled->text());
    // While a range holds no number (the user is typing one) there is no count to show.
    TxtNumberToBeExamined->setText(count ? QString::number(*count) : QString());
}

// The button's caption is the only memory of what the next press does. Ticking boxes by hand does
// not change it, so with every box already ticked "All" still changes just the caption to "None".
// Any other caption makes the press do nothing.
void Form2::ToggleAll(QPushButton* button, QCheckBox* const* boxes, int count)
{
    const QString caption = button->text();
    if (caption == QLatin1String("All")) {
        // Each box that really changes sends its toggled signal and causes a recount; boxes
        // already ticked send none.
        for (int i = 0; i < count; ++i)
            boxes[i]->setChecked(true);
        button->setText(QStringLiteral("None"));
    } else if (caption == QLatin1String("None")) {
        for (int i = 0; i < count; ++i)
            boxes[i]->setChecked(false);
        button->setText(QStringLiteral("All"));
    }
}

void Form2::CmdAllPat_Click()
{
    ToggleAll(CmdAllPat, CheckPat.data(), int(CheckPat.size()));
}

void Form2::CmdAllRows_Click()
{
    ToggleAll(CmdAllRows, CheckRow.data(), int(CheckRow.size()));
}

void Form2::CmdBack_Click()
{
    CoilEngineState& state = coilState();
    // The next run must take its target from the design screen again, not from the runs now ended.
    ForgetMatchTarget();
    // Cleared before the writes below, since changing an entry runs the design's own handling, and
    // that and the recalculation should no longer see a search in progress.
    state.gSearchRunning = false;
    // The print dialog of "Print Screen", still up, would print a window the user has left.
    platform::dismiss(*this);
    if (Form1* design = form1()) {
        // All three range entries go back before the calculation, which would otherwise run on a
        // mix of old and new values.
        design->ComboMaxfaceVelocity->setText(state.gSavedMaxVelocity);
        design->ComboMinFaceVelocity->setText(state.gSavedMinVelocity);
        design->ComboVelocityStep->setText(state.gSavedVelocityStep);
        design->CmdCalculate_Click();
    }
}

void Form2::CmdPrintScreen_Click()
{
    platform::PrintService& service = platform::printService();
    // The client area with its controls and their contents, as it stands before the dialog.
    const QPixmap image = grab();
    // A reference to the service's own printer, so what the user picks in the dialog applies to
    // the job painted below.
    QPrinter& printer = service.printer();
    // The print dialog as the program's other printouts have it: a printer, or a PDF file when
    // there is none. Cancel prints nothing and says nothing.
    if (!service.printDialog(printer, QStringLiteral("Print"), 0, 0))
        return;
    service.beginJob(printer, QStringLiteral("Find Matches"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        platform::MsgBox(
            QStringLiteral("The printer could not be started."), platform::MsgOk, coilProgramTitle());
        return;
    }
    // At the window's size on screen, shrunk only when the page is narrower or shorter.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Printer dots per screen pixel: 600 dpi against 96 dpi gives 6.25, so an image 546 pixels
    // wide takes about 3412 dots. The lower limit of 1 avoids a division by zero.
    const double perPixel = printer.resolution() / double(qMax(1, logicalDpiX()));
    double scale = perPixel;
    // Both limits act on one factor, so the picture keeps its proportions. An image 1000 pixels
    // wide on a page of 4800 dots lowers 6.25 to 4.8, and the height may then lower it further.
    scale = qMin(scale, page.width() / image.width());
    scale = qMin(scale, page.height() / image.height());
    painter.drawPixmap(
        QRectF(0, 0, image.width() * scale, image.height() * scale), image, QRectF(image.rect()));
    // Finishes the print job while the printer is still at hand.
    painter.end();
}

// A run ends by giving "Print Screen" the focus, so its figures stay up for printing until the
// user moves on within the window. The number to examine is kept, as it follows the entries and
// not the run.
void Form2::CmdPrintScreen_LostFocus()
{
    txtMatches->clear();
    TxtElapsedTime->clear();
    TxtCoilsperSecond->clear();
    txtNumBeenExamined->clear();
}

void Form2::Command2_Click()
{
    platform::dialogService().endProgram(0);
}

void Form2::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    Q_UNUSED(UnloadMode);
    // Closing this window asks to quit the whole program; a refusal is passed back as a nonzero
    // Cancel.
    if (!QuitCoilProgram(true))
        Cancel = 1;
}

void Form2::closeEvent(QCloseEvent* event)
{
    int cancel = 0;
    Form_QueryUnload(cancel, 0);
    // An ignored close event leaves the window open, which is how a refused quit takes effect in
    // Qt.
    event->setAccepted(cancel == 0);
}

Form2* form2()
{
    return gForm2;
}

// Deleting a null pointer does nothing, so this may be called when no window was opened. The next
// ShowMatchSearch then builds and loads a fresh one.
void destroyForm2()
{
    delete gForm2;
    gForm2 = nullptr;
}
