/*
 * Puts up a small fixed-size wait box that stays modeless, so the caller carries on with its work
 * while the box stands. showModeless obtains the single instance, places it over its owner and
 * paints it; unloadIfLoaded takes it down again. The constructor builds the controls, counts the
 * load and starts a 100 ms timer that moves two hidden bars in opposite directions.
 */
#include "updates/frm_connecting.h"

#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/module_state.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

using namespace platform;

namespace {

int sTimesLoaded = 0;
const platform::ModuleReset kReset("updates/frm_connecting", &ResetFrmConnecting);

// Client area, twips.
constexpr int kWidth = 3600;
constexpr int kHeight = 375;
constexpr int kTickMs = 100;
constexpr int kBarMaximum = 100;

} // namespace

int frmConnecting::timesLoaded()
{
    return sTimesLoaded;
}

void ResetFrmConnecting()
{
    sTimesLoaded = 0;
}

void frmConnecting::showModeless(QWidget* owner)
{
    frmConnecting* box = instance();
    // setParent without flags would turn the box into a plain child widget inside the owner, so
    // its window flags are passed along. Reparenting also hides a widget, so show() has to come
    // afterwards.
    if (owner && box->parentWidget() != owner)
        box->setParent(owner, box->windowFlags());
    box->show();
    if (QWidget* centre = box->parentWidget() ? box->parentWidget()->window() : nullptr) {
        QRect frame = box->frameGeometry();
        frame.moveCenter(centre->frameGeometry().center());
        box->move(frame.topLeft());
    }
    box->raise();
    // repaint() draws directly instead of queueing a paint event, so the text does not wait for
    // the caller to return to the event loop.
    box->repaint();
}

void frmConnecting::unloadIfLoaded()
{
    if (sInstance)
        sInstance->unload();
}

frmConnecting::frmConnecting(QWidget* parent)
    : UnloadableDialog(sInstance, parent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmConnecting"));
    setWindowTitle(QStringLiteral("Retrieving Availability Info"));
    setModal(false);
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());

    Label1 = named(
        new QLabel(QStringLiteral("*** Please Wait ***"), this), "Label1", TwipsRect(0, 0, kWidth, kHeight));
    Label1->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Microsoft Sans Serif"), 12);
    font.setItalic(true);
    Label1->setFont(font);
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1", TwipsRect(0, 0, kWidth, kHeight / 2));
    ProgressBar2
        = named(new QProgressBar(this), "ProgressBar2", TwipsRect(0, kHeight / 2, kWidth, kHeight / 2));
    for (QProgressBar* bar : { ProgressBar1, ProgressBar2 }) {
        bar->setRange(0, kBarMaximum);
        bar->setValue(0);
        bar->setVisible(false);
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTickMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Counts constructions, not calls of showModeless: showing a box that is already loaded adds
    // nothing.
    ++sTimesLoaded;
    Form_Load();
    Timer1->start();
}

frmConnecting::~frmConnecting() = default;

void frmConnecting::Form_Load()
{
    ProgressBar2->setValue(ProgressBar2->maximum());
}

void frmConnecting::Timer1_Timer()
{
    // The first bar climbs to 100 and wraps to 1, a cycle of 100 ticks or about 10 seconds. The
    // second falls to 0 and jumps back to 100, a cycle of 101 ticks.
    ProgressBar1->setValue(ProgressBar1->value() >= ProgressBar1->maximum() ? 1 : ProgressBar1->value() + 1);
    ProgressBar2->setValue(ProgressBar2->value() <= 0 ? ProgressBar2->maximum() : ProgressBar2->value() - 1);
    repaint();
}
