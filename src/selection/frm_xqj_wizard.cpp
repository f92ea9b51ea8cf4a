/*
 * Leads the user through seven tab pages of questions about a plenum fan's cabinet, outlet, duct
 * and walls, and works out the extra static pressure loss and the wall correction factors from the
 * answers. Each page change arrives in SSTab1_Click, which checks the page just left, goes back to
 * it if an answer is missing, and otherwise opens the next tab; arriving at the last page runs the
 * calculation. Finish writes the two apply flags and gPlenumAnswers, from which Form_Load refills
 * the controls the next time. mLoading holds back calculations and mPageGuard holds back page
 * checks while code itself moves the controls. Finish, Cancel and the close box all end in
 * unload().
 */
#include "selection/frm_xqj_wizard.h"

#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/gui/modal_runs.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_plenum.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <exception>

using namespace platform;

// The answers of the last finished run, written by cmdNext_Click on the last page and read by
// Form_Load. Cancelling leaves them as they were.
PlenumWizardAnswers gPlenumAnswers;

// Replaces the whole structure by a newly constructed one, so a field added to it later is reset
// without a change here.
void ResetXqjWizard()
{
    gPlenumAnswers = PlenumWizardAnswers();
}

namespace {

// Hands the reset function to the module reset under this file's name; the object must exist for
// that, although nothing here reads it.
const platform::ModuleReset kReset("selection/frm_xqj_wizard", &ResetXqjWizard);

// Page indexes count from 0: 0 is Start, 1 to 3 the paired choices, 4 the ducts, 5 the walls and 6
// the results. A tab's caption is one higher than its index, so "Step 5" is page 4.
constexpr int kPages = 7;
constexpr int kLastPage = kPages - 1;
constexpr int kGridCaptionWidth = 1000; // twips

// Places a wrapped caption by twips inside its parent, which owns it. Texts with tags such as <b>
// are shown as rich text because QLabel detects them by itself.
QLabel* label(
    QWidget* parent, const QString& text, int left, int top, int width, int height, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(TwipsRect(left, top, width, height));
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLabel* orLabel(QWidget* parent, int left, int top)
{
    // Starts from label() without bold, since the font is changed here in one go with the italics
    // and the size.
    QLabel* l = label(parent, QStringLiteral("OR"), left, top, 900, 500);
    QFont f = l->font();
    f.setBold(true);
    f.setItalic(true);
    f.setPointSize(18);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    return l;
}

// Sets a check box as code sets a Value: its click handler runs when the value changes.
void setChecked(QCheckBox* box, bool checked, const std::function<void()>& click)
{
    // Without a change of value the handler does not run, so callers that rely on its side effects
    // get them only when the box really flips.
    if (box->isChecked() == checked)
        return;
    {
        // The blocker keeps the box's own signals back, so the handler runs just once, through the
        // call below.
        const QSignalBlocker block(box);
        box->setChecked(checked);
    }
    click();
}

// Answers 1 also when neither button is chosen. It is therefore meant for the last page, which can
// be reached only after checkPage has found a choice in each group.
int16_t selectedIndex(const std::array<QRadioButton*, 2>& group)
{
    return group[0]->isChecked() ? 0 : 1;
}

// Read-only for the user, yet not just for display: the texts of txtCFM and txtSP are read back as
// inputs of the calculation.
QLineEdit* resultBox(QWidget* parent, const char* name, int left, int top, int width)
{
    auto* box = named(new QLineEdit(parent), QLatin1String(name));
    box->setGeometry(TwipsRect(left, top, width, 330));
    box->setReadOnly(true);
    return box;
}

// The pictures of the choice pages: a plenum cabinet seen from the side, the wheel in it and
// the outlet, drawn for the answer they stand for.
enum class Sketch { Elongated, Normal, Flush, Bellmouth, Radial, Axial, Walls };

QLabel* sketch(QWidget* parent, Sketch kind, int left, int top)
{
    // At 15 twips to the pixel the picture is 240 by 133 pixels, the same size as the label that
    // shows it at the end.
    const QSize size = TwipsRect(0, 0, 3600, 2000).size();
    QPixmap picture(size);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    const int w = size.width();
    const int h = size.height();
    const bool elongated = kind == Sketch::Elongated;
    // The elongated cabinet is wide and low, the other upright. In a picture of 240 by 133 pixels
    // they measure 224 by 66 and 144 by 117.
    const QRect cabinet = elongated ? QRect(8, h / 4, w - 16, h / 2) : QRect(w / 5, 8, w * 3 / 5, h - 16);
    p.drawRect(cabinet);
    const QPoint centre = cabinet.center();
    // A quarter of the cabinet's shorter side, so the wheel keeps clear of the walls in both
    // shapes: 16 pixels for a height of 66, 29 for 117.
    const int r = std::min(cabinet.width(), cabinet.height()) / 4;
    p.setBrush(QColor(200, 200, 210));
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::NoBrush);
    const QColor air(0, 90, 200);
    // Draws a line with an open head at its end, then puts the black pen back for the outlines
    // that follow.
    auto arrow = [&](QPoint from, QPoint to) {
        p.setPen(QPen(air, 3));
        p.drawLine(from, to);
        // d is the unit vector along the arrow; the lower bound of 1.0 avoids a division by zero
        // when both points coincide. For an arrow from (0,0) to (30,0), d is (1,0) and n is (0,1),
        // so the head's strokes end at (20,6) and (20,-6).
        const QPointF d = QPointF(to - from)
            / std::max(1.0, std::hypot(double(to.x() - from.x()), double(to.y() - from.y())));
        const QPointF n(-d.y(), d.x());
        p.drawLine(QPointF(to), QPointF(to) - 10 * d + 6 * n);
        p.drawLine(QPointF(to), QPointF(to) - 10 * d - 6 * n);
        p.setPen(QPen(Qt::black, 2));
    };
    switch (kind) {
    case Sketch::Elongated:
    case Sketch::Normal:
        arrow(QPoint(centre.x() - r - 30, centre.y()), QPoint(centre.x() - r - 4, centre.y()));
        break;
    case Sketch::Flush:
        p.drawRect(QRect(cabinet.right() - 1, cabinet.top() + 10, 30, 40));
        break;
    case Sketch::Bellmouth: {
        QPainterPath bell;
        bell.moveTo(cabinet.right() - 25, cabinet.top() + 4);
        bell.quadTo(cabinet.right(), cabinet.top() + 10, cabinet.right(), cabinet.top() + 20);
        bell.lineTo(cabinet.right() + 30, cabinet.top() + 20);
        bell.moveTo(cabinet.right() - 25, cabinet.top() + 66);
        bell.quadTo(cabinet.right(), cabinet.top() + 60, cabinet.right(), cabinet.top() + 50);
        bell.lineTo(cabinet.right() + 30, cabinet.top() + 50);
        p.drawPath(bell);
        break;
    }
    case Sketch::Radial:
        arrow(QPoint(centre.x() + r, centre.y() - r / 2), QPoint(cabinet.right() - 6, centre.y() - r));
        arrow(QPoint(centre.x(), centre.y() - r), QPoint(centre.x(), cabinet.top() + 6));
        break;
    case Sketch::Axial:
        p.drawLine(centre.x() - r - 20, centre.y(), centre.x() + r + 20, centre.y()); // the shaft
        arrow(QPoint(centre.x() + r + 4, centre.y() - 12), QPoint(cabinet.right() - 6, centre.y() - 12));
        break;
    case Sketch::Walls:
        p.drawLine(centre.x(), centre.y(), cabinet.left(), centre.y());
        p.drawLine(centre.x(), centre.y(), cabinet.right(), centre.y());
        p.drawLine(centre.x(), centre.y(), centre.x(), cabinet.bottom());
        {
            // Each letter over its own distance, in the gap between the wheel and the wall, clear of
            // the wheel's outline.
            const QFontMetrics metrics = p.fontMetrics();
            // Half the letter's width is taken off because drawText starts at the left end of the
            // baseline.
            const auto centred = [&](int x, int baseline, const QString& letter) {
                p.drawText(QPoint(x - metrics.horizontalAdvance(letter) / 2, baseline), letter);
            };
            centred((cabinet.left() + centre.x() - r) / 2, centre.y() - 4, QStringLiteral("a"));
            centred((cabinet.right() + centre.x() + r) / 2, centre.y() - 4, QStringLiteral("b"));
            p.drawText(QPoint(centre.x() + 5, (cabinet.bottom() + centre.y() + r) / 2 + metrics.ascent() / 2),
                QStringLiteral("h"));
        }
        break;
    }
    // The painter has to let go of the pixmap before the pixmap is copied into the label.
    p.end();
    auto* box = new QLabel(parent);
    box->setPixmap(picture);
    box->setGeometry(TwipsRect(left, top, 3600, 2000));
    return box;
}
} // namespace

void frmXQJWizard::showWizard()
{
    frmXQJWizard* wizard = instance();
    // Loading may already have unloaded the window; it is then waiting for deletion and must not
    // be run modally.
    if (!wizard->unloaded())
        platform::runModal(*wizard);
}

frmXQJWizard::frmXQJWizard(QWidget* parent)
    : QDialog(parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmXQJWizard"));
    setWindowTitle(QStringLiteral("XQJ Wizard"));
    setModal(true);
    createControls();
    // Connected only when all pages exist: the first addTab already emits currentChanged, and its
    // handler would reach for controls that are not there yet.
    connectHandlers();
    setFixedSize(TwipsRect(0, 0, 10200, 7200).size());
}

frmXQJWizard::~frmXQJWizard() = default;

void frmXQJWizard::createControls()
{
    // The order in which the three functions below add their tabs fixes the page indexes that
    // checkPage, Form_Load and kLastPage rely on.
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    SSTab1->setGeometry(TwipsRect(120, 120, 9960, 6300));
    createStartPages();
    createDuctPages();
    createResultsPage();
    cmdMoreInfo
        = named(new QPushButton(QStringLiteral("&More Info..."), this), QStringLiteral("cmdMoreInfo"));
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("cmdCancel"));
    cmdPrevious = named(new QPushButton(QStringLiteral("<  &Previous"), this), QStringLiteral("cmdPrevious"));
    cmdNext = named(new QPushButton(QStringLiteral("&Next  >"), this), QStringLiteral("cmdNext"));
    int left = 120;
    for (QPushButton* b : { cmdMoreInfo, cmdCancel }) {
        b->setGeometry(TwipsRect(left, 6600, 1500, 375));
        left += 1620;
    }
    cmdPrevious->setGeometry(TwipsRect(6960, 6600, 1500, 375));
    cmdNext->setGeometry(TwipsRect(8580, 6600, 1500, 375));
    cmdNext->setDefault(true);
}

void frmXQJWizard::createStartPages()
{
    // Made without a parent because addTab gives the page to the tab widget, which then owns it.
    auto* start = new QWidget;
    label(start, QStringLiteral("Welcome to the Plenum Fan Wizard."), 240, 240, 9000, 400, true)
        ->setObjectName("lblIntro");
    label(start,
        QStringLiteral("Regardless of the manufacturer, plenum fan applications should be examined for:"),
        240, 720, 9000, 300)
        ->setObjectName("lblRegardless");
    label(start,
        QStringLiteral(
            "- Special additional <b>Outlet Duct Losses</b> to be added to other static pressure losses "
            "when determining performance."),
        480, 1100, 8800, 500)
        ->setObjectName("lbl2");
    label(start,
        QStringLiteral("- The potential for effects from nearby walls. If walls are close, <b>Correction "
                       "Factors</b> for both RPM and BHP should be applied."),
        480, 1700, 8800, 500)
        ->setObjectName("lblWallCorrectionDescription1");
    label(
        start, QStringLiteral("This Wizard will take you through the required steps."), 240, 2400, 9000, 300)
        ->setObjectName("lblWizWillStep");
    label(start, QStringLiteral("For manual method see the Tarno XQJ catalog."), 240, 2900, 9000, 300)
        ->setObjectName("lblbasis");
    label(start, QStringLiteral("For basis see ASHRAE Journal Oct 1997"), 240, 3300, 9000, 300)
        ->setObjectName("Label20");
    chkNeverShowWizard
        = named(new QCheckBox(
                    QStringLiteral(
                        "Do not automatically show this Wizard in the future. (Can be reset in Preferences)"),
                    start),
            QStringLiteral("chkNeverShowWizard"));
    chkNeverShowWizard->setGeometry(TwipsRect(240, 5200, 9000, 330));
    SSTab1->addTab(start, QStringLiteral("Start"));

    // One row for each page with a picture pair. group points to the member array that receives
    // the two buttons, so one loop can fill three different members.
    struct Choice {
        const char* tab;
        const char* question;
        std::array<QRadioButton*, 2>* group;
        const char* name;
        const char* first;
        const char* second;
    };
    const Choice choices[] {
        { "Step 2", "Which best depicts your geometry?", &optNorE, "optNorE", "Elongated Plenum",
            "Normal Plenum" },
        { "Step 3", "The outlet duct has a:", &optForB, "optForB", "Flush Outlet", "Bellmouth Outlet" },
        { "Step 4", "Relative to the WHEEL the outlet air flow is:", &optRorA, "optRorA", "Radial",
            "Axial  (Shaft Direction)" },
    };
    // Taken by reference, because the row's number is worked out further down from its address
    // within choices; a copy would have no place in the table.
    for (const Choice& c : choices) {
        auto* page = new QWidget;
        label(page, QLatin1String(c.question), 240, 240, 9000, 400, true);
        auto* group = new QButtonGroup(page);
        // Button 0 stands on the left and button 1 on the right. This order carries meaning: the
        // stored answers are these indexes, and the calculation reads optNorE[1] as normal,
        // optForB[0] as flush and optRorA[0] as radial.
        for (int i = 0; i < 2; ++i) {
            auto* option = named(new QRadioButton(QLatin1String(i == 0 ? c.first : c.second), page),
                QStringLiteral("%1%2").arg(QLatin1String(c.name)).arg(i));
            option->setGeometry(TwipsRect(i == 0 ? 600 : 5600, 3600, 3600, 400));
            group->addButton(option, i);
            (*c.group)[size_t(i)] = option;
        }
        group->setExclusive(true);
        orLabel(page, 4400, 2000);
        // Must keep the row order of choices, since the same step number indexes both tables. Step
        // 1, for example, is the outlet question with the flush and bellmouth pictures.
        const Sketch sketches[3][2] { { Sketch::Elongated, Sketch::Normal },
            { Sketch::Flush, Sketch::Bellmouth }, { Sketch::Radial, Sketch::Axial } };
        const int step = int(&c - choices);
        sketch(page, sketches[step][0], 600, 1400);
        sketch(page, sketches[step][1], 5600, 1400);
        SSTab1->addTab(page, QLatin1String(c.tab));
    }
}

void frmXQJWizard::createDuctPages()
{
    auto* duct = new QWidget;
    label(duct, QStringLiteral("Outlet Ducts are:"), 240, 240, 9000, 400, true);
    auto* group = new QButtonGroup(duct);
    for (int i = 0; i < 2; ++i) {
        optRecOrRound[size_t(i)]
            = named(new QRadioButton(i == 0 ? QStringLiteral("Rectangular") : QStringLiteral("Round"), duct),
                QStringLiteral("optRecOrRound%1").arg(i));
        optRecOrRound[size_t(i)]->setGeometry(TwipsRect(i == 0 ? 600 : 5600, 900, 3000, 400));
        group->addButton(optRecOrRound[size_t(i)], i);
    }
    orLabel(duct, 4400, 800);
    frameRectangularDuct
        = named(new QGroupBox(QStringLiteral("Fill in the outlet duct width and height"), duct),
            QStringLiteral("frameRectangularDuct"));
    // Both duct frames take the same rectangle on the page, so no more than one of them may be
    // visible at a time.
    frameRectangularDuct->setGeometry(TwipsRect(240, 1600, 9300, 3600));
    label(frameRectangularDuct, QStringLiteral("Width (in.)"), 2400, 400, 1600, 300);
    txtDuctWidth = named(new QLineEdit(frameRectangularDuct), QStringLiteral("txtDuctWidth"));
    txtDuctWidth->setGeometry(TwipsRect(2400, 700, 1200, 330));
    label(frameRectangularDuct, QStringLiteral("Height (in.)"), 6000, 1700, 1600, 300);
    txtDuctHeight = named(new QLineEdit(frameRectangularDuct), QStringLiteral("txtDuctHeight"));
    txtDuctHeight->setGeometry(TwipsRect(6000, 2000, 1200, 330));
    auto* rectangle = new QFrame(frameRectangularDuct);
    rectangle->setFrameStyle(QFrame::Box | QFrame::Plain);
    rectangle->setGeometry(TwipsRect(2400, 1150, 3400, 2200));
    frameRoundDuct = named(new QGroupBox(QStringLiteral("Fill in the outlet duct diameter"), duct),
        QStringLiteral("frameRoundDuct"));
    frameRoundDuct->setGeometry(TwipsRect(240, 1600, 9300, 3600));
    label(frameRoundDuct, QStringLiteral("Diameter (in.)"), 5600, 1300, 1800, 300);
    txtDuctDiameter = named(new QLineEdit(frameRoundDuct), QStringLiteral("txtDuctDiameter"));
    txtDuctDiameter->setGeometry(TwipsRect(5600, 1600, 1200, 330));
    auto* circle = new QLabel(frameRoundDuct);
    circle->setGeometry(TwipsRect(2400, 600, 2600, 2600));
    // 2600 twips are about 173 pixels at 15 to the pixel, and a radius of 86, half of that, turns
    // the square label into a circle.
    circle->setStyleSheet(QStringLiteral("border: 1px solid black; border-radius: 86px;"));
    // Neither frame shows until a duct shape is chosen; optRecOrRound_Click then brings up the
    // matching one.
    frameRectangularDuct->hide();
    frameRoundDuct->hide();
    SSTab1->addTab(duct, QStringLiteral("Step 5"));

    auto* walls = new QWidget;
    label(walls,
        QStringLiteral(
            "This information  will be used for determining the <b>RPM Correction Factor</b> and <b>BHP "
            "Correction Factor</b>"),
        240, 240, 9300, 500);
    label(walls,
        QStringLiteral("Note: If you are sure wall proximity will not be a factor you may skip this step."),
        240, 800, 9300, 300);
    chkSkipWallProximity = named(
        new QCheckBox(QStringLiteral("Skip Wall Proximity"), walls), QStringLiteral("chkSkipWallProximity"));
    chkSkipWallProximity->setGeometry(TwipsRect(240, 1200, 3000, 330));
    label(walls, QStringLiteral("Provide the following dimensions:"), 240, 1700, 4000, 300);
    sketch(walls, Sketch::Walls, 4400, 3100);
    label(walls,
        QStringLiteral(
            "a, b: from the wheel's shaft centre line to the side walls\nh: from the wheel's shaft "
            "centre line to the floor or ceiling the wheel faces"),
        4400, 1700, 5000, 1200);
    // Addresses of the members, so that the loop can store each new box in its own member. The
    // rows stand 450 twips apart, at 2200, 2650 and 3100.
    const std::array<QLineEdit**, 3> boxes { &txtWallDimensionA, &txtWallDimensionB, &txtWallDimensionH };
    const char* names[] { "txtWallDimensionA", "txtWallDimensionB", "txtWallDimensionH" };
    const char* captions[] { "a =", "b =", "h =" };
    for (int i = 0; i < 3; ++i) {
        label(walls, QLatin1String(captions[i]), 480, 2200 + i * 450, 500, 330);
        *boxes[size_t(i)] = named(new QLineEdit(walls), QLatin1String(names[i]));
        (*boxes[size_t(i)])->setGeometry(TwipsRect(1000, 2200 + i * 450, 1000, 330));
        label(walls, QStringLiteral("Inches"), 2100, 2200 + i * 450, 800, 330);
    }
    SSTab1->addTab(walls, QStringLiteral("Step 6"));
}

void frmXQJWizard::createResultsPage()
{
    auto* results = new QWidget;
    FrameOutletLossesResult = named(new QGroupBox(QStringLiteral("Results - Outlet Duct Losses"), results),
        QStringLiteral("FrameOutletLossesResult"));
    FrameOutletLossesResult->setGeometry(TwipsRect(120, 360 - 300, 9600, 1640));
    auto* f = FrameOutletLossesResult;
    label(f, QStringLiteral("Original Static Pressure:"), 120, 300, 2400, 300);
    txtSP = resultBox(f, "txtSP", 2600, 280, 900);
    label(f, QStringLiteral("inches, H2O"), 3600, 300, 1200, 300);
    label(f, QStringLiteral("CFM"), 5200, 300, 600, 300);
    txtCFM = resultBox(f, "txtCFM", 5900, 280, 1200);
    label(f, QStringLiteral("Additional SP losses due to outlet shape and location:"), 120, 700, 5300, 300);
    txtStaticLoss = resultBox(f, "txtStaticLoss", 5500, 680, 800);
    label(f, QStringLiteral("O.V. FPM"), 6500, 700, 900, 300);
    txtFPM = resultBox(f, "txtFPM", 7400, 680, 1000);
    label(f, QStringLiteral("* Corrected Static Pressure:"), 120, 1100, 3000, 300, true);
    txtCorrectedSP = resultBox(f, "txtCorrectedSP", 3150, 1080, 750);
    QFont bold = txtCorrectedSP->font();
    bold.setBold(true);
    txtCorrectedSP->setFont(bold);
    // The curve number's caption takes two lines, so that the check box beside it has room for
    // its whole caption.
    label(f, QStringLiteral("XQJ Cat. Curve Number"), 4000, 1020, 1500, 500);
    txtCurveNum = resultBox(f, "txtCurveNum", 5550, 1080, 400);
    chkSPCF = named(
        new QCheckBox(QStringLiteral("Apply Corrected Static Pressure"), f), QStringLiteral("chkSPCF"));
    chkSPCF->setGeometry(TwipsRect(6050, 1080, 3500, 330));

    FrameWallProximityResults
        = named(new QGroupBox(QStringLiteral("Results - Wall Proximity Correction Factors (CFs)"), results),
            QStringLiteral("FrameWallProximityResults"));
    // Starts at 1764 twips, just under the first group, which runs from 60 to 1700.
    FrameWallProximityResults->setGeometry(TwipsRect(120, 2064 - 300, 9600, 3900));
    auto* w = FrameWallProximityResults;
    // Column 0 holds the row captions; ComputePlenumCorrections adds one column for each result.
    flexCF = named(new QTableWidget(7, 1, w), QStringLiteral("flexCF"));
    // Seven rows and the horizontal scroll bar, without a vertical one.
    flexCF->setGeometry(TwipsRect(120, 300, 9360, 2420));
    flexCF->horizontalHeader()->hide();
    flexCF->verticalHeader()->hide();
    flexCF->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexCF->setWordWrap(false);
    // Seven rows of 300 twips take 2100 of the grid's 2420, which leaves 320 for the scroll bar
    // and the frame.
    flexCF->verticalHeader()->setDefaultSectionSize(TwipsToPixelsY(300));
    lblWOV = named(label(w,
                       QStringLiteral("* wov-no actual test data available for flow less than 50% (wide open "
                                      "volume).  50% value shown"),
                       120, 2740, 9300, 300),
        QStringLiteral("lblWOV"));
    lblSize = named(
        label(w,
            QStringLiteral("* size - fan too big for plenum        * close - too close to wall , no data "
                           "available"),
            120, 3020, 9300, 300),
        QStringLiteral("lblSize"));
    // Both notes stay hidden until a calculation asks for them.
    lblWOV->hide();
    lblSize->hide();
    chkWallProximityCF = named(new QCheckBox(QStringLiteral("Apply Wall Proximity Correction Factors"), w),
        QStringLiteral("chkWallProximityCF"));
    chkWallProximityCF->setGeometry(TwipsRect(120, 3310, 4000, 330));
    label(w,
        QStringLiteral(
            "(AMCA Certified Ratings not applicable when Wall Proximity Correction Factors are used)"),
        4200, 3310, 5300, 560);
    SSTab1->addTab(results, QStringLiteral("Finish"));
}

void frmXQJWizard::connectHandlers()
{
    // The signal tells only the new page, so mCurrentPage remembers the one being left. It is
    // brought up to date before the handler runs and also for guarded changes, otherwise the next
    // check would look at the wrong page.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int page) {
        const int previous = mCurrentPage;
        mCurrentPage = page;
        SSTab1_Click(previous);
    });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdMoreInfo, &QPushButton::clicked, this, [this] { cmdMoreInfo_Click(); });
    // clicked is emitted for the user's clicks but not for setChecked, so code that ticks a box
    // has to call the handler itself, as the setChecked helper does.
    connect(chkSPCF, &QCheckBox::clicked, this, [this] { chkSPCF_Click(); });
    connect(chkWallProximityCF, &QCheckBox::clicked, this, [this] { chkWallProximityCF_Click(); });
    connect(chkSkipWallProximity, &QCheckBox::clicked, this, [this] { chkSkipWallProximity_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(
            optRecOrRound[size_t(i)], &QRadioButton::clicked, this, [this, i] { optRecOrRound_Click(i); });
}

void frmXQJWizard::SetWallProximityStep()
{
    SSTab1->setTabVisible(5, true);
    // The walls are skipped until something says otherwise; through the handler this also disables
    // the three dimension boxes.
    setChecked(chkSkipWallProximity, true, [this] { chkSkipWallProximity_Click(); });
}

void frmXQJWizard::Form_Load()
{
    // Ticking boxes below runs their click handlers, which would start calculations on half-filled
    // controls; ComputePlenumCorrections returns at once while this is set.
    mLoading = true;
    try {
        SetWallProximityStep();
        // Start and the first question are open; the later tabs open one by one in
        // afterPageChange, even when earlier answers are filled in again.
        for (int page = 2; page < kPages; ++page)
            SSTab1->setTabEnabled(page, false);
        setChecked(chkSPCF, gPlenumApplyOutletLoss, [this] { chkSPCF_Click(); });
        // Comes after the walls were set to skipped: if the factors were applied before, ticking
        // this box unticks the skip box again through its handler.
        setChecked(chkWallProximityCF, gPlenumApplyWallFactors, [this] { chkWallProximityCF_Click(); });
        // Both flags are off while the wizard runs and only Finish sets them again, so leaving it
        // any other way applies no correction.
        gPlenumApplyOutletLoss = false;
        gPlenumApplyWallFactors = false;
        txtCFM->setText(vb::CStrSingle(gSelCfm));
        // Two decimals are shown, and the calculation reads this text rather than gSelSp: 2.346 is
        // calculated as 2.35.
        txtSP->setText(vb::FormatSingle(gSelSp, QStringLiteral("##.00")));
        placeOverOwner();
        if (gPlenumAnswers.HasAnswers) {
            // The stored indexes are used as array positions and so have to be 0 or 1, which is
            // what selectedIndex gives.
            optNorE[size_t(gPlenumAnswers.GeometryAnswers[0])]->setChecked(true);
            optForB[size_t(gPlenumAnswers.GeometryAnswers[1])]->setChecked(true);
            optRorA[size_t(gPlenumAnswers.DuctAnswers[0])]->setChecked(true);
            optRecOrRound[size_t(gPlenumAnswers.DuctAnswers[1])]->setChecked(true);
            // Checking a radio button from code emits no clicked signal, so the frame for the duct
            // shape has to be brought up by this call.
            optRecOrRound_Click(gPlenumAnswers.DuctAnswers[1]);
            txtDuctWidth->setText(gPlenumAnswers.DuctWidth);
            txtDuctHeight->setText(gPlenumAnswers.DuctHeight);
            txtDuctDiameter->setText(gPlenumAnswers.DuctDiameter);
            setChecked(
                chkSkipWallProximity, gPlenumAnswers.SkipWall != 0, [this] { chkSkipWallProximity_Click(); });
            txtWallDimensionA->setText(gPlenumAnswers.WallA);
            txtWallDimensionB->setText(gPlenumAnswers.WallB);
            txtWallDimensionH->setText(gPlenumAnswers.WallH);
        }
        // Kept set until the window is shown, so that the move to the first page is not taken for
        // the user leaving a page.
        mPageGuard = true;
        SSTab1->setCurrentIndex(0);
        // Set by hand because no signal comes when page 0 is already the current one.
        mCurrentPage = 0;
        cmdPrevious->setEnabled(false);
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
    // Stands behind the handler so that a failed load does not leave calculations switched off.
    mLoading = false;
}

void frmXQJWizard::placeOverOwner()
{
    // 100 twips in from the corner of the window it serves (the selection), so that it opens
    // over that window wherever it stands, kept whole on that window's screen. Without an owner
    // the corner is the primary screen's.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    QPoint corner = owner ? owner->frameGeometry().topLeft() : area.topLeft();
    QPoint at = corner + QPoint(TwipsToPixelsX(100), TwipsToPixelsY(100));
    // An invalid area means that no screen was found; the position is then used as it is.
    if (area.isValid()) {
        // right() is the last pixel inside, hence the 1. On a screen from 0 to 1919 a window 680
        // wide wanted at 1500 is moved to 1240. The left limit is applied last, so a window wider
        // than the screen still shows its left edge.
        at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - frameGeometry().width())));
        at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - frameGeometry().height())));
    }
    move(at);
}

void frmXQJWizard::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Releases the page guard that Form_Load left set; from here on page changes are checked.
    Form_Activate();
}

void frmXQJWizard::Form_Activate()
{
    mPageGuard = false;
}

void frmXQJWizard::showPage(int page)
{
    // Page numbers out of range are ignored. A real change emits currentChanged at once, so
    // SSTab1_Click has finished by the time this returns.
    if (page >= 0 && page < kPages)
        SSTab1->setCurrentIndex(page);
}

// Checks the answers of one page and returns true when they suffice. Otherwise it brings that page
// back, shows the message for the first thing missing and returns false. Pages without a case,
// Start and the results, pass unchecked.
bool frmXQJWizard::checkPage(int page)
{
    // Val reads the number at the start of the text, so "12 in" counts as 12, while an empty box
    // or plain words count as 0 and fail.
    auto positive = [](const QLineEdit* box) { return vb::Val(box->text()) > 0; };
    auto chosen = [](const std::array<QRadioButton*, 2>& group) {
        return group[0]->isChecked() || group[1]->isChecked();
    };
    QString message;
    switch (page) {
    case 1:
        if (!chosen(optNorE))
            message = QStringLiteral("Must Select a Plenum Geometry");
        break;
    case 2:
        if (!chosen(optForB))
            message = QStringLiteral("Must select an outlet duct type");
        break;
    case 3:
        if (!chosen(optRorA))
            message = QStringLiteral("Must select Radial or Axial");
        break;
    case 4:
        // The CFM box is read-only and filled from the selection, so this message means that the
        // selection brought no positive flow.
        if (!positive(txtCFM))
            message = QStringLiteral("Must Enter the CFM");
        else if (!chosen(optRecOrRound))
            message = QStringLiteral("Must select Outlet Duct Shape");
        else if (optRecOrRound[0]->isChecked() && !(positive(txtDuctWidth) && positive(txtDuctHeight)))
            message = QStringLiteral("Must enter the Rectangular Duct Dimensions");
        else if (optRecOrRound[1]->isChecked() && !positive(txtDuctDiameter))
            message = QStringLiteral("Must enter the Duct Diameter");
        break;
    case 5:
        // With the skip box ticked the dimensions may be empty; without it all three are needed.
        if (!chkSkipWallProximity->isChecked()
            && !(positive(txtWallDimensionA) && positive(txtWallDimensionB) && positive(txtWallDimensionH)))
            message = QStringLiteral("Must enter Wall Proximity Dimensions");
        break;
    default:
        break;
    }
    if (message.isEmpty())
        return true;
    // Set before the jump back, which itself raises a page change; unguarded, that change would
    // check the page the user had just tried to open.
    mPageGuard = true;
    showPage(page);
    ShowError(message);
    mPageGuard = false;
    return false;
}

// Runs when the tab has already changed. Next on page 1 without a choice, for example, first shows
// page 2; the check of page 1 then fails and returns there, and page 3 is not opened.
void frmXQJWizard::SSTab1_Click(int previousTab)
{
    if (mPageGuard)
        return;
    try {
        if (!checkPage(previousTab))
            return;
        afterPageChange();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmXQJWizard::afterPageChange()
{
    const int page = SSTab1->currentIndex();
    // Calculates on each arrival, so answers changed on an earlier page are taken into account
    // when the user comes back.
    if (page == kLastPage) {
        ComputePlenumCorrections();
        cmdNext->setText(QStringLiteral("&Finish"));
    } else {
        // Opens one page further than the current one, which lets the user go on by Next or by the
        // tab itself but not jump over an unanswered page.
        SSTab1->setTabEnabled(page + 1, true);
        cmdNext->setText(QStringLiteral("&Next  >"));
    }
    cmdPrevious->setEnabled(page != 0);
    SSTab1->setTabEnabled(page, true);
}

void frmXQJWizard::cmdNext_Click()
{
    const int page = SSTab1->currentIndex();
    // Before the last page the button only turns the page; checking is left to the change that
    // showPage sets off.
    if (page != kLastPage) {
        showPage(page + 1);
        return;
    }
    try {
        // The question comes only when neither box is ticked; the answer 7 keeps the wizard open
        // with nothing stored.
        if (!chkSPCF->isChecked() && !chkWallProximityCF->isChecked()
            && AskYesNo(QStringLiteral("Are you sure you do not want to apply any correction factors?")) == 7)
            return;
        // A correction the last calculation did not work out is never applied.
        gPlenumApplyOutletLoss = chkSPCF->isChecked() && mLossComputed;
        gPlenumApplyWallFactors = chkWallProximityCF->isChecked() && mWallsComputed;
        gPlenumAnswers.HasAnswers = true;
        // Each pair must keep the order in which Form_Load reads it: geometry then outlet here,
        // and flow direction then duct shape below.
        gPlenumAnswers.GeometryAnswers = { selectedIndex(optNorE), selectedIndex(optForB) };
        gPlenumAnswers.DuctAnswers = { selectedIndex(optRorA), selectedIndex(optRecOrRound) };
        // The texts are kept as typed rather than as numbers, so the boxes look the same when the
        // wizard opens again.
        gPlenumAnswers.DuctWidth = txtDuctWidth->text();
        gPlenumAnswers.DuctHeight = txtDuctHeight->text();
        gPlenumAnswers.DuctDiameter = txtDuctDiameter->text();
        gPlenumAnswers.SkipWall = chkSkipWallProximity->isChecked() ? 1 : 0;
        gPlenumAnswers.WallA = txtWallDimensionA->text();
        gPlenumAnswers.WallB = txtWallDimensionB->text();
        gPlenumAnswers.WallH = txtWallDimensionH->text();
        // Comes after everything has been copied out of the controls, which go away with the
        // window.
        unload();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmXQJWizard::cmdPrevious_Click()
{
    const int page = SSTab1->currentIndex();
    // The button's state is asked too, because Esc arrives here without pressing the button. Going
    // back also passes the check of the page being left, so an incomplete page holds the user in
    // both directions.
    if (page > 0 && cmdPrevious->isEnabled())
        showPage(page - 1);
}

void frmXQJWizard::reject()
{
    // Esc is the Previous button's key.
    cmdPrevious_Click();
}

void frmXQJWizard::cmdCancel_Click()
{
    // Nothing is written to gPlenumAnswers on this way out, so the answers of the last finished
    // run remain.
    if (AskYesNo(QStringLiteral("Are you sure you want to quit the XQJ Wizard?")) == 6)
        unload();
}

void frmXQJWizard::cmdMoreInfo_Click()
{
    MsgBox(QStringLiteral("For explanations of the procedures, see page 3 of the XQJ catalog."),
        MsgOk | MsgInformation);
}

void frmXQJWizard::chkSPCF_Click()
{
    // Calculates again only when the walls take part; with them skipped, the results on the page
    // stay as they are.
    if (!chkSkipWallProximity->isChecked())
        ComputePlenumCorrections();
}

void frmXQJWizard::chkWallProximityCF_Click()
{
    // Wall factors need wall dimensions, so ticking this box withdraws the skip. That has to
    // happen before the calculation below, which reads the skip box.
    if (chkWallProximityCF->isChecked())
        setChecked(chkSkipWallProximity, false, [this] { chkSkipWallProximity_Click(); });
    ComputePlenumCorrections();
}

void frmXQJWizard::chkSkipWallProximity_Click()
{
    const bool skip = chkSkipWallProximity->isChecked();
    for (QLineEdit* box : { txtWallDimensionA, txtWallDimensionB, txtWallDimensionH })
        box->setEnabled(!skip);
    // The reverse of chkWallProximityCF_Click. The two do not call each other endlessly: each acts
    // on the other only when its own box is ticked, and it does so by unticking.
    if (skip)
        setChecked(chkWallProximityCF, false, [this] { chkWallProximityCF_Click(); });
}

void frmXQJWizard::optRecOrRound_Click(int index)
{
    // The index is the button's place in the group, 0 for rectangular and 1 for round; any other
    // value would hide both frames.
    frameRectangularDuct->setVisible(index == 0);
    frameRoundDuct->setVisible(index == 1);
}

void frmXQJWizard::ComputePlenumCorrections()
{
    // Returning here also leaves mLossComputed and mWallsComputed untouched.
    if (mLoading)
        return;
    // Override cursors stack up, so this one needs its matching restore at the end of the
    // function.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PlenumInputs inputs;
    // Each question is read from one button, so an unanswered one counts as its opposite; the page
    // checks make sure that an answer is there.
    inputs.normalPlenum = optNorE[1]->isChecked();
    inputs.flushOutlet = optForB[0]->isChecked();
    inputs.radialOutlet = optRorA[0]->isChecked();
    inputs.shape = optRecOrRound[0]->isChecked() ? DuctShape::Rectangular
        : optRecOrRound[1]->isChecked()          ? DuctShape::Round
                                                 : DuctShape::None;
    inputs.ductWidth = txtDuctWidth->text();
    inputs.ductHeight = txtDuctHeight->text();
    inputs.ductDiameter = txtDuctDiameter->text();
    inputs.cfm = txtCFM->text();
    inputs.sp = txtSP->text();
    inputs.applyLoss = chkSPCF->isChecked();
    inputs.skipWalls = chkSkipWallProximity->isChecked();
    inputs.wallA = txtWallDimensionA->text();
    inputs.wallB = txtWallDimensionB->text();
    inputs.wallH = txtWallDimensionH->text();

    // Hidden while it is rebuilt, and it stays hidden when the calculation yields no wall table.
    flexCF->hide();
    flexCF->clear();
    flexCF->setRowCount(7);
    // Takes away the result columns of the previous run; only the captions' column is left.
    flexCF->setColumnCount(1);
    // The captions' column is as wide as its longest caption in the grid's font, at least 1000 twips.
    const char* captions[] { "Wheel Dia.", "Close Walls", "RPM CF", "BHP CF", "Wov%", "d/D", "Notes" };
    // The result is in pixels, as are the font's measure and the 12 added to it as a margin.
    int captionWidth = TwipsToPixelsX(kGridCaptionWidth);
    for (const char* caption : captions)
        captionWidth
            = std::max(captionWidth, flexCF->fontMetrics().horizontalAdvance(QLatin1String(caption)) + 12);
    flexCF->setColumnWidth(0, captionWidth);
    for (int r = 0; r < 7; ++r)
        flexCF->setItem(r, 0, new QTableWidgetItem(QLatin1String(captions[r])));
    lblWOV->hide();
    lblSize->hide();

    // The leading :: calls the free function; without it the name would mean this member function.
    const PlenumResult result = ::ComputePlenumCorrections(inputs);
    // Kept for cmdNext_Click, which applies a ticked correction only when the matching flag is
    // set.
    mLossComputed = result.lossComputed;
    mWallsComputed = result.scanned && !inputs.skipWalls;
    if (result.lossComputed) {
        txtFPM->setText(result.fpmText);
        txtCurveNum->setText(result.curveText);
        txtStaticLoss->setText(result.lossText);
        txtCorrectedSP->setText(result.correctedSpText);
    }
    if (result.scanned) {
        // One more than the results because column 0 holds the captions; result c - 1 therefore
        // goes into column c.
        const int columns = int(result.columns.size()) + 1;
        flexCF->setColumnCount(columns);
        for (int c = 1; c < columns; ++c) {
            for (int r = 0; r < 7; ++r) {
                auto* item = new QTableWidgetItem(result.columns[c - 1].rows[size_t(r)]);
                item->setTextAlignment(Qt::AlignCenter);
                flexCF->setItem(r, c, item);
            }
        }
        // Without a result column the share below would divide by zero.
        if (columns > 1) {
            const int width = PixelsToTwipsX(flexCF->viewport()->width());
            // Shares out what the captions leave. With a view of 9300 twips, captions of 1050 and
            // 9 columns, 9300 - 1050 - 45 = 8205 is split over 8 results, which rounds to 1026
            // twips each. With 13 columns the share would be 682, so the minimum of 750 applies
            // and the grid scrolls sideways.
            const int each
                = vb::CLng(double(width - PixelsToTwipsX(captionWidth) - 5 * columns) / (columns - 1));
            for (int c = 1; c < columns; ++c)
                flexCF->setColumnWidth(c, std::max(TwipsToPixelsX(each), TwipsToPixelsX(750)));
        }
        lblWOV->setVisible(result.showWovNote);
        lblSize->setVisible(result.showSizeNote);
        flexCF->show();
    }
    QApplication::restoreOverrideCursor();
}

void frmXQJWizard::closeEvent(QCloseEvent* event)
{
    // The event is refused so that Qt does not close the window itself; unload() does all of the
    // closing, without Cancel's question.
    event->ignore();
    unload();
}

void frmXQJWizard::unload()
{
    // A second call finds the window already taken down and must neither ask again nor end it
    // twice.
    if (mUnloaded)
        return;
    Form_Unload();
    mUnloaded = true;
    // Lets the next instance() build a new wizard, while this one still waits for its deletion.
    if (sInstance == this)
        sInstance = nullptr;
    // Ends the modal run begun by showWizard. reject() would not do, since it is overridden here
    // to turn back a page.
    done(QDialog::Rejected);
    hide();
    // Deferred because this usually runs inside a click or close event of the very window;
    // deleting it at once would pull the object away from under that event.
    deleteLater();
}

void frmXQJWizard::Form_Unload()
{
    // Asked on every way out, Finish and Cancel alike. Only the answer 6 sets the flag, and
    // nothing here clears it.
    if (chkNeverShowWizard->isChecked()
        && AskYesNo(QStringLiteral(
               "Are you sure you do not want to use the XQJ Wizard in the future.  This can be "
               "reset in Preferences."))
            == 6)
        gPlenumNoWizard = true;
}
