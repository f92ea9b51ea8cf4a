/*
 * Looks up motor amps from a choice in three lists and shows the answers in read-only boxes. The
 * constructor creates the controls, connects them and then fills the lists, in that order, because
 * the later steps use pointers set by the first. A click, a change of row or a loss of focus runs
 * a handler that checks the other two lists and calls ShowMotorAmps once both have a selection.
 * From there the work passes to ShowServiceFactor and on to ShowServiceHp, which share
 * mServiceFactor.
 */
#include "drives/amphp.h"

#include "drives/motor_amps.h"
#include "platform/db_error.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "shell/gui/window_helpers.h"
#include "shell/main_window_seam.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using namespace platform;

namespace {

// Layout, twips.
constexpr int kNotesWidth = 2600;
// Margin 120, notes 2600 and gap 120 put the frames at 2840; adding the frame's 6000 and a right
// margin of 120 makes the window 8960 wide.
constexpr int kFrameLeft = 120 + kNotesWidth + 120;
constexpr int kFrameWidth = 6000;
constexpr int kWidth = kFrameLeft + kFrameWidth + 120;
constexpr int kSelectTop = 600;
constexpr int kSelectHeight = 3000;
// Vertical positions build on the ones above, so a change of height moves what follows: the
// results start at 3720, the Close button at 6170, and the window is 6670 high.
constexpr int kResultTop = kSelectTop + kSelectHeight + 120;
constexpr int kResultHeight = 2300;
constexpr int kCloseTop = kResultTop + kResultHeight + 150;
constexpr int kHeight = kCloseTop + 350 + 150;

} // namespace

void ShowAmphp()
{
    // instance() is passed as a callable, not called here, so ShowToolWindow decides when it runs.
    ShowToolWindow(QStringLiteral("AMPHP"), [] { return AMPHP::instance(); });
}

AMPHP::AMPHP(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kToolWindowFlags)
{
    setObjectName(QStringLiteral("AMPHP"));
    createControls();
    // Must come before Form_Load, which centres the window from its width() and height().
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connectHandlers();
    Form_Load();
}

// The controls are raw pointers to children of the window or its frames, so Qt deletes them with
// their parents.
AMPHP::~AMPHP() = default;

void AMPHP::createControls()
{
    lblTitle = named(new QLabel(QStringLiteral("Approximate Motor Amps at Full Load"), this), "lblTitle");
    QFont titleFont(QStringLiteral("Arial"), 12, QFont::Bold);
    lblTitle->setFont(titleFont);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setGeometry(TwipsRect(120, 120, kWidth - 240, 400));

    const char* noteTexts[]
        = { "Full Load = Rated HP", "Operation in the Service Factor will show higher amp draw.",
              "Typically, General Purpose Open Dripproof motors have a Nema Service Factor. Other types "
              "typically have a "
              "service factor of 1.",
              "As an approximation, amps change in proportion to HP changes." };
    // The notes are stacked with 100 twips between them: tops at 600, 1200, 2100 and 3900, the
    // last ending at 5000. noteTexts, heights, notes and the loop limit must keep the same count.
    int top = kSelectTop;
    const int heights[] = { 500, 800, 1700, 1100 };
    for (int i = 0; i < 4; ++i) {
        notes[i] = new QLabel(QString::fromLatin1(noteTexts[i]), this);
        notes[i]->setObjectName(QStringLiteral("lblNote%1").arg(i + 1));
        notes[i]->setWordWrap(true);
        notes[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        notes[i]->setGeometry(TwipsRect(120, top, kNotesWidth, heights[i]));
        top += heights[i] + 100;
    }

    SelectFrame = named(new QGroupBox(QStringLiteral("Select"), this), "SelectFrame");
    SelectFrame->setGeometry(TwipsRect(kFrameLeft, kSelectTop, kFrameWidth, kSelectHeight));
    struct ListEntry {
        QListWidget** list;
        const char* name;
        const char* caption;
        QStringList entries;
        int left;
        int width;
    };
    // The address of each member pointer lets the loop store the new list in it. Positions count
    // from the corner of SelectFrame; the columns are 1700 wide and 200 apart, so the last ends at
    // 5700 of 6000.
    const ListEntry lists[] = {
        { &LHP, "LHP", "Motor HP", MotorHpEntries(), 200, 1700 },
        { &lphase, "lphase", "Phase", MotorPhaseEntries(), 2100, 1700 },
        { &LVoltage, "LVoltage", "Voltage", MotorVoltageEntries(), 4000, 1700 },
    };
    for (const ListEntry& entry : lists) {
        auto* caption = new QLabel(QString::fromLatin1(entry.caption), SelectFrame);
        caption->setGeometry(TwipsRect(entry.left, 300, entry.width, 280));
        caption->setAlignment(Qt::AlignCenter);
        *entry.list = named(new QListWidget(SelectFrame), entry.name);
        (*entry.list)->setGeometry(TwipsRect(entry.left, 600, entry.width, kSelectHeight - 800));
        (*entry.list)->setSelectionMode(QAbstractItemView::SingleSelection);
        (*entry.list)->installEventFilter(this);
    }

    ResultFrame = named(new QGroupBox(QStringLiteral("Results"), this), "ResultFrame");
    ResultFrame->setGeometry(TwipsRect(kFrameLeft, kResultTop, kFrameWidth, kResultHeight));
    struct ResultSpec {
        QLineEdit** box;
        const char* name;
        const char* caption;
        const char* caption2;
        Qt::Alignment alignment;
    };
    const ResultSpec results[] = {
        { &ApproxAmps, "ApproxAmps", "Full Load Amps", "Some Values from Literature", Qt::AlignLeft },
        { &lNema, "lNema", "Nema Service Factor", "", Qt::AlignHCenter },
        { &nemahp, "nemahp", "Horsepower available with Nema Service Factor", "", Qt::AlignHCenter },
    };
    // A row takes 650: the label is 260 high, and the box starts 270 below the label's top and is
    // 320 high. The third row starts at 1600 and ends at 2190, inside the frame's 2300.
    int resultTop = 300;
    for (const ResultSpec& entry : results) {
        // An empty caption2 adds nothing; the first row becomes "Full Load Amps - Some Values from
        // Literature".
        QString caption = QString::fromLatin1(entry.caption);
        if (*entry.caption2)
            caption += QStringLiteral(" - ") + QString::fromLatin1(entry.caption2);
        auto* label = new QLabel(caption, ResultFrame);
        label->setGeometry(TwipsRect(200, resultTop, kFrameWidth - 400, 260));
        *entry.box = named(new QLineEdit(ResultFrame), entry.name);
        (*entry.box)->setGeometry(TwipsRect(200, resultTop + 270, kFrameWidth - 400, 320));
        (*entry.box)->setAlignment(entry.alignment);
        // Typing cannot change a result; Tab still moves the focus on.
        (*entry.box)->setReadOnly(true);
        (*entry.box)->setFont(QFont(QStringLiteral("Courier New"), 9));
        resultTop += 650;
    }

    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    cmdClose->setGeometry(TwipsRect(kWidth - 120 - 1200, kCloseTop, 1200, 350));
}

void AMPHP::connectHandlers()
{
    // itemClicked also fires for a click on the row that is already current, where
    // currentRowChanged stays silent. A click on another row can run the handler twice, and each
    // run reads the lists afresh.
    connect(LHP, &QListWidget::itemClicked, this, [this] { LHP_Click(); });
    connect(lphase, &QListWidget::itemClicked, this, [this] { lphase_Click(); });
    connect(LVoltage, &QListWidget::itemClicked, this, [this] { LVoltage_Click(); });
    // Keys move the selection too; the lists then act as on a click.
    connect(LHP, &QListWidget::currentRowChanged, this, [this] { LHP_Click(); });
    connect(lphase, &QListWidget::currentRowChanged, this, [this] { lphase_Click(); });
    connect(LVoltage, &QListWidget::currentRowChanged, this, [this] { LVoltage_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

bool AMPHP::eventFilter(QObject* watched, QEvent* event)
{
    // Ignored while unloading, so that a list losing focus as the window goes away starts no
    // lookup and moves no focus.
    if (event->type() == QEvent::FocusOut && !isUnloading()) {
        if (watched == LHP)
            LHP_LostFocus();
        else if (watched == lphase)
            lphase_LostFocus();
        else if (watched == LVoltage)
            LVoltage_LostFocus();
    }
    return UnloadableDialog::eventFilter(watched, event);
}

void AMPHP::Form_Load()
{
    try {
        setWindowTitle(QStringLiteral("Zephal 13.0 AMPS vs. HP"));
        cmdClose->resize(TwipsRect(0, 0, 1200, 350).size());
        // Signals stay blocked to the end of the try block, so clearing, refilling and resetting
        // the rows does not run the click handlers.
        const QSignalBlocker b1(LHP), b2(lphase), b3(LVoltage);
        LHP->clear();
        LHP->addItems(MotorHpEntries());
        lphase->clear();
        lphase->addItems(MotorPhaseEntries());
        LVoltage->clear();
        LVoltage->addItems(MotorVoltageEntries());
        // Row -1 means no current row: listText then gives an empty string for the three lists,
        // and nothing is looked up until the user chooses.
        for (QListWidget* list : { LHP, lphase, LVoltage })
            list->setCurrentRow(-1);
        // Takes off one override cursor, if one is set; Qt ignores the call otherwise.
        QApplication::restoreOverrideCursor();
        // Without a primary screen the window stays where it is. On a screen 1920 wide starting at
        // 0, a window 600 wide goes to x = 660.
        if (QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
        }
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

QString AMPHP::listText(const QListWidget* list)
{
    // Qt keeps the current row and the selection apart, so a row can be current without being
    // selected. Such a row counts as no choice.
    const QListWidgetItem* item = list->currentRow() >= 0 ? list->item(list->currentRow()) : nullptr;
    return item && item->isSelected() ? item->text() : QString();
}

// Tests the other two lists but not LHP itself, so ShowMotorAmps can be handed an empty
// horsepower.
void AMPHP::LHP_Click()
{
    if (!listText(lphase).isEmpty() && !listText(LVoltage).isEmpty())
        ShowMotorAmps();
}

// Leaving the list repeats the lookup and, unlike lphase_LostFocus, leaves the focus alone.
void AMPHP::LHP_LostFocus()
{
    LHP_Click();
}

void AMPHP::LVoltage_Click()
{
    if (!listText(lphase).isEmpty() && !listText(LHP).isEmpty())
        ShowMotorAmps();
}

void AMPHP::LVoltage_LostFocus()
{
    LVoltage_Click();
}

void AMPHP::lphase_Click()
{
    if (!listText(LHP).isEmpty() && !listText(LVoltage).isEmpty())
        ShowMotorAmps();
}

// Leads the user to the list still to be filled: without a horsepower the focus goes to LHP, with
// one but no voltage it goes to LVoltage. With both chosen it looks up the amps and lets the focus
// go where it was heading.
void AMPHP::lphase_LostFocus()
{
    if (listText(LHP).isEmpty())
        LHP->setFocus();
    else if (!listText(LVoltage).isEmpty())
        ShowMotorAmps();
    else
        LVoltage->setFocus();
}

void AMPHP::cmdClose_Click()
{
    unload();
}

// The try block also covers ShowServiceFactor and ShowServiceHp, which have no handler of their
// own. If MotorAmpsText throws, the three boxes keep their former text; a later failure leaves the
// new amps beside older values.
void AMPHP::ShowMotorAmps()
{
    try {
        ApproxAmps->setText(MotorAmpsText(listText(LHP), listText(lphase), listText(LVoltage)));
        ShowServiceFactor();
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}

// mServiceFactor must be stored before ShowServiceHp runs, since that method reads it instead of
// looking it up.
void AMPHP::ShowServiceFactor()
{
    mServiceFactor = NemaServiceFactor(listText(LHP));
    lNema->setText(ServiceFactorText(mServiceFactor));
    ShowServiceHp();
}

// Relies on mServiceFactor belonging to the horsepower now selected. Called alone after a change
// in LHP, it would combine the old factor with the new horsepower.
void AMPHP::ShowServiceHp()
{
    nemahp->setText(ServiceHpText(mServiceFactor, listText(LHP)));
}
