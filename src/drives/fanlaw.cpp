/*
 * Runs the fan-law calculator window: it builds the grid of boxes, keeps the user to one New value
 * and shows the results. Focus events on the New row reach Text2_GotFocus and Text2_LostFocus
 * through the event filter, which lock and unlock the other New boxes. Calculate copies the boxes
 * into a FanLawGrid, has it checked and computed in fan_laws.cpp, and writes the New and Ratio
 * rows back. The boxes hold the state between clicks; the colour and airflow unit noted in
 * Form_Load serve the later calculations.
 */
#include "drives/fanlaw.h"

#include "drives/fan_laws.h"
#include "drives/rpt_fan_laws.h"
#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"
#include "shell/main_window_seam.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using namespace platform;

namespace {

const QString kWarningTitle = QStringLiteral("WARNING MESSAGE");

// Layout, twips.
constexpr int kCaptionWidth = 900;
constexpr int kColumnLeft = 1000;
constexpr int kColumnWidth = 1200;
constexpr int kColumnStep = 1300;
constexpr int kRowTop = 480;
constexpr int kRowStep = 450;
constexpr int kBoxHeight = 330;
// The button column starts 200 twips after the space reserved for four columns: 1000 + 4 * 1300 +
// 200 = 6400, which makes the window 6400 + 1200 + 180 = 7780 wide.
constexpr int kButtonLeft = kColumnLeft + 4 * kColumnStep + 200;
constexpr int kButtonWidth = 1200;
constexpr int kButtonHeight = 350;
constexpr int kWidth = kButtonLeft + kButtonWidth + 180;
// Five buttons at a step of 410 plus 240 give 2290. The first button starts at 120 and the last
// ends at 2110, so a sixth button needs the factor raised.
constexpr int kHeight = 5 * (kButtonHeight + 60) + 240;

} // namespace

void ShowFanlaw()
{
    ShowToolWindow(QStringLiteral("Fanlaw"), [] { return Fanlaw::instance(); });
}

// The controls must exist before the other steps, since connectHandlers uses the buttons, and
// Form_Load fills the labels and reads a box's palette.
Fanlaw::Fanlaw(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kToolWindowFlags)
{
    setObjectName(QStringLiteral("Fanlaw"));
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connectHandlers();
    Form_Load();
}

Fanlaw::~Fanlaw() = default;

// Column i has the same left edge for its caption and its three boxes, and index i means the same
// quantity in each array. The controls are children of the window, so Qt deletes them with it.
void Fanlaw::createControls()
{
    QFont captionFont = font();
    captionFont.setBold(true);
    for (int i = 0; i < 4; ++i) {
        const int left = kColumnLeft + i * kColumnStep;
        Label1[i] = named(new QLabel(this), QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setGeometry(TwipsRect(left, 120, kColumnWidth, 300));
        Label1[i]->setFont(captionFont);
        Text1[i] = named(new QLineEdit(this), QStringLiteral("Text1_%1").arg(i));
        Text2[i] = named(new QLineEdit(this), QStringLiteral("Text2_%1").arg(i));
        Text3[i] = named(new QLineEdit(this), QStringLiteral("Text3_%1").arg(i));
        const std::array<QLineEdit*, 3> rows { Text1[i], Text2[i], Text3[i] };
        for (int r = 0; r < 3; ++r) {
            rows[r]->setGeometry(TwipsRect(left, kRowTop + r * kRowStep, kColumnWidth, kBoxHeight));
            rows[r]->setAlignment(Qt::AlignRight);
        }
        Text2[i]->setProperty("Tag", QString());
        // Only the New boxes are watched, because the lock on the other columns depends on their
        // focus alone.
        Text2[i]->installEventFilter(this);
    }
    const char* rowCaptions[] = { "Old", "New", "Ratio" };
    for (int r = 0; r < 3; ++r) {
        Label2[r] = named(new QLabel(this), QStringLiteral("Label2_%1").arg(r));
        Label2[r]->setGeometry(TwipsRect(120, kRowTop + r * kRowStep, kCaptionWidth - 160, kBoxHeight));
        Label2[r]->setFont(captionFont);
        Label2[r]->setText(QString::fromLatin1(rowCaptions[r]));
    }
    auto button = [this](const char* name, const char* caption, int row) {
        auto* b = named(new QPushButton(QString::fromLatin1(caption), this), QString::fromLatin1(name));
        b->setGeometry(TwipsRect(kButtonLeft, 120 + row * (kButtonHeight + 60), kButtonWidth, kButtonHeight));
        return b;
    };
    command2 = button("command2", "Calc&ulate", 0);
    command3 = button("command3", "C&lear", 1);
    cmdClipboard = button("cmdClipboard", "Clipboard", 2);
    cmdPrint = button("cmdPrint", "&Print", 3);
    cmdClose = button("cmdClose", "&Close", 4);
    command2->setDefault(true);
}

void Fanlaw::connectHandlers()
{
    connect(command2, &QPushButton::clicked, this, [this] { command2_Click(); });
    connect(command3, &QPushButton::clicked, this, [this] { command3_Click(); });
    connect(cmdClipboard, &QPushButton::clicked, this, [this] { cmdClipboard_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

// The handlers run first and the event then goes on to the base class, so the box still gets its
// normal focus treatment. A FocusOut that arrives while the window is unloading is passed over,
// which keeps Text2_LostFocus from working on boxes at that stage.
bool Fanlaw::eventFilter(QObject* watched, QEvent* event)
{
    for (int i = 0; i < 4; ++i) {
        if (watched != Text2[i])
            continue;
        if (event->type() == QEvent::FocusIn)
            Text2_GotFocus(i);
        else if (event->type() == QEvent::FocusOut && !isUnloading())
            Text2_LostFocus(i);
    }
    return UnloadableDialog::eventFilter(watched, event);
}

void Fanlaw::Form_Load()
{
    try {
        setWindowTitle(QStringLiteral("Zephal 13.0 Fan Laws"));
        // Taken before any box has been flagged, so that command2_Click and command3_Click can put
        // this colour back.
        mNormalColour = background(Text1[0]);
        // The unit is noted together with the captions, so the rounding of the airflow keeps
        // matching the caption even if gMetricUnits changes while the window is open.
        mAirflowInCubicMetres = gMetricUnits;
        const QString cubed(QChar(0x00B3));
        const std::array<QString, 4> captions = gMetricUnits
            ? std::array<QString, 4> { QStringLiteral("M") + cubed + QStringLiteral("/Sec"),
                  QStringLiteral("RPM"), QStringLiteral("Pascals"), QStringLiteral("W") }
            : std::array<QString, 4> { QStringLiteral("CFM"), QStringLiteral("RPM"), QStringLiteral("STATIC"),
                  QStringLiteral("BHP") };
        for (int i = 0; i < 4; ++i) {
            Label1[i]->setText(captions[i]);
            Label1[i]->setAlignment(Qt::AlignCenter);
            Text1[i]->clear();
            Text2[i]->clear();
            Text3[i]->clear();
            // The Ratio row is output only; command3_Click clears it but does not enable it.
            Text3[i]->setEnabled(false);
        }
        QApplication::restoreOverrideCursor();
        if (QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        }
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

QString Fanlaw::text2Tag(int index) const
{
    return Text2[index]->property("Tag").toString();
}

// Entering a New box locks the other three, which holds the user to one changed value. The tag
// moves with the focus, so one box at most carries "1".
void Fanlaw::Text2_GotFocus(int index)
{
    for (int i = 0; i < 4; ++i) {
        if (i == index) {
            Text2[i]->setProperty("Tag", QStringLiteral("1"));
        } else {
            Text2[i]->setProperty("Tag", QString());
            Text2[i]->setEnabled(false);
        }
    }
}

// A box left empty gives up its claim and the row opens again, so the user can pick another
// column. With text in it the other boxes stay locked until command3_Click, or the clearing in
// command2_Click, enables them.
void Fanlaw::Text2_LostFocus(int index)
{
    if (!Text2[index]->text().isEmpty())
        return;
    for (QLineEdit* box : Text2)
        box->setEnabled(true);
}

FanLawGrid Fanlaw::readGrid() const
{
    FanLawGrid grid;
    for (int i = 0; i < 4; ++i) {
        grid.oldRow[i] = Text1[i]->text();
        grid.newRow[i] = Text2[i]->text();
        // The ratio texts are read too, because a failed step in ComputeFanLaws leaves its box as
        // it was and writeGrid then writes that same text back.
        grid.ratioRow[i] = Text3[i]->text();
    }
    return grid;
}

// The Old row is left out: it is the user's input and the calculation does not change it.
void Fanlaw::writeGrid(const FanLawGrid& grid)
{
    for (int i = 0; i < 4; ++i) {
        Text2[i]->setText(grid.newRow[i]);
        Text3[i]->setText(grid.ratioRow[i]);
    }
}

// Changes a copy of the box's own palette, so its other colours are kept.
void Fanlaw::setBackground(QLineEdit* box, const QColor& colour)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, colour);
    box->setPalette(palette);
}

QColor Fanlaw::background(const QLineEdit* box) const
{
    return box->palette().color(QPalette::Base);
}

// Works on a copy of the grid, so a failed check leaves the Old and Ratio boxes untouched. The
// captions come from the labels, so a warning names the quantity as the window shows it.
void Fanlaw::command2_Click()
{
    std::array<QString, 4> captions;
    for (int i = 0; i < 4; ++i)
        captions[i] = Label1[i]->text();
    FanLawGrid grid = readGrid();
    const FanLawCheck check = CheckFanLawInputs(grid, captions);
    if (check.column < 0) {
        gMessageText = check.message;
        MsgBox(gMessageText, MsgOk, kWarningTitle);
        // A finished calculation usually leaves several New boxes filled, so a second click on
        // Calculate can end here. Clearing and enabling the row lets the user enter the next
        // value.
        if (check.clearNewRow) {
            for (QLineEdit* box : Text2) {
                box->clear();
                box->setEnabled(true);
            }
        }
        return;
    }

    const FanLawLimits limits = ComputeFanLaws(grid, check.column, mAirflowInCubicMetres);
    writeGrid(grid);
    // gMessageText is shared outside this window, so an earlier text must go first; otherwise the
    // test below would show it again after a good calculation.
    gMessageText.clear();
    for (int i = 0; i < 4; ++i) {
        if (limits.newTooLarge[i])
            setBackground(Text2[i], markerColour());
        if (limits.ratioTooLarge[i])
            setBackground(Text3[i], markerColour());
    }
    if (limits.any())
        gMessageText = FanLawTooLargeMessage();
    if (!gMessageText.isEmpty())
        MsgBox(gMessageText, MsgOk, kWarningTitle);
    // The flag shows only while the warning is open; the boxes stay empty.
    for (int i = 0; i < 4; ++i) {
        if (background(Text2[i]) == markerColour())
            setBackground(Text2[i], mNormalColour);
        if (background(Text3[i]) == markerColour())
            setBackground(Text3[i], mNormalColour);
    }
}

// Empties the Old row as well, and enables the New row because Text2_GotFocus may have locked
// three of its boxes.
void Fanlaw::command3_Click()
{
    for (int i = 0; i < 4; ++i) {
        Text1[i]->clear();
        Text2[i]->clear();
        Text3[i]->clear();
        Text2[i]->setEnabled(true);
        setBackground(Text2[i], mNormalColour);
        setBackground(Text3[i], mNormalColour);
    }
}

void Fanlaw::cmdClipboard_Click()
{
    // The grid as a small table: captions, then the Old, New and Ratio rows, TAB between cells.
    QStringList lines;
    // The empty first cell stands above the row captions, so the column captions line up with
    // their values: a tab, then CFM, RPM, STATIC and BHP.
    QStringList cells { QString() };
    for (QLabel* caption : Label1)
        cells << caption->text();
    lines << cells.join(QLatin1Char('\t'));
    const std::array<const std::array<QLineEdit*, 4>*, 3> rows { &Text1, &Text2, &Text3 };
    for (int r = 0; r < 3; ++r) {
        cells = QStringList { Label2[r]->text() };
        for (QLineEdit* box : *rows[r])
            cells << box->text();
        lines << cells.join(QLatin1Char('\t'));
    }
    QApplication::clipboard()->setText(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

void Fanlaw::cmdPrint_Click()
{
    ShowFanLawReport(this);
}

void Fanlaw::cmdClose_Click()
{
    unload();
}
