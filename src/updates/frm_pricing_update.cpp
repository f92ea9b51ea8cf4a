#include "updates/frm_pricing_update.h"

#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

using namespace platform;

namespace {

// Client area, twips.
constexpr int kWidth = 6165;
constexpr int kHeight = 585;
// Milliseconds to wait for a first paint before merging anyway.
constexpr int kNoPaintWait = 500;

} // namespace

int frmPricingUpdate::showModal(QWidget* owner)
{
    return instance()->execOwnedBy(owner, true);
}

frmPricingUpdate::frmPricingUpdate(QWidget* parent)
    // A fixed tool window: no minimise or maximise box, not in the taskbar.
    : UnloadableDialog(sInstance, parent,
        Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmPricingUpdate"));
    setWindowTitle(QStringLiteral("Updating Zephal Data...."));
    setModal(true);
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    pBar = named(new QProgressBar(this), "pBar");
    pBar->setGeometry(TwipsRect(216, 72, 5772, 420));
    pBar->setTextVisible(false);
    pBar->setVisible(false);
}

frmPricingUpdate::~frmPricingUpdate()
{
    if (mBusyCursor)
        QApplication::restoreOverrideCursor();
}

bool frmPricingUpdate::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        startWhenShown();
    return UnloadableDialog::event(event);
}

void frmPricingUpdate::paintEvent(QPaintEvent* event)
{
    UnloadableDialog::paintEvent(event);
    mPainted = true;
    startWhenShown();
}

void frmPricingUpdate::showEvent(QShowEvent* event)
{
    UnloadableDialog::showEvent(event);
    // Where the window is never painted (no screen at all), the merge starts all the same.
    QTimer::singleShot(kNoPaintWait, this, [this] { Form_Activate(); });
}

// No events run during the merge: it starts once the window stands painted on the screen, so
// that the window and its bar are seen while it works.
void frmPricingUpdate::startWhenShown()
{
    if (mActivated || mStartQueued || !mPainted)
        return;
    mStartQueued = true;
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void frmPricingUpdate::Form_Activate()
{
    if (mActivated)
        return;
    mActivated = true;
    mLastResult = MergePriceUpdate();
    unload();
}

PriceMergeResult frmPricingUpdate::MergePriceUpdate()
{
    PriceMergeHooks hooks;
    hooks.start = [this](int maximum) {
        pBar->setValue(0);
        pBar->setMaximum(maximum);
        pBar->setVisible(true);
        if (!mBusyCursor) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            mBusyCursor = true;
        }
        pBar->repaint();
    };
    hooks.stepProgress = [this] { StepProgress(); };
    hooks.afterStep = afterStepHook;
    const PriceMergeResult result = ::MergePriceUpdate(hooks);
    if (mBusyCursor) {
        QApplication::restoreOverrideCursor();
        mBusyCursor = false;
    }
    return result;
}

void frmPricingUpdate::StepProgress()
{
    if (pBar->value() >= pBar->maximum())
        pBar->setMaximum(pBar->value() + 1);
    pBar->setValue(pBar->value() + 1);
    pBar->repaint();
}

void InstallPriceUpdateWindow()
{
    startupHooks().pendingPriceUpdate
        = [] { frmPricingUpdate::showModal(UnloadableDialog::currentOwnerWindow()); };
    startupHooks().interruptedPriceMerge = [] { SettleInterruptedMerge(); };
}
