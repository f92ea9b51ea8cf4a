#pragma once
// frmPricingUpdate ("Updating Zephal Data...."): the small tool window in which a waiting price
// update is merged. It starts the merge when it becomes active, shows each finished stage on its
// bar and unloads itself when the merge returns, so the code that showed it goes on.

#include "shell/gui/single_window.h"
#include "updates/price_merge.h"

class QProgressBar;

class frmPricingUpdate : public UnloadableDialog, public SingleWindow<frmPricingUpdate, WindowOwner::None> {
    Q_OBJECT
public:
    friend SingleWindow;
    // Shows the window modally, centred on the owner; returns once it has closed.
    static int showModal(QWidget* owner);
    ~frmPricingUpdate() override;

    // Runs the merge once, when the window first stands on the screen, then unloads it.
    void Form_Activate();
    // Advances the bar by one stage, raising its maximum when it is full, and repaints it at
    // once (no events run during the merge).
    void StepProgress();
    // The merge with this window's bar; what the last activation's merge returned.
    PriceMergeResult MergePriceUpdate();
    PriceMergeResult lastResult() const { return mLastResult; }

    // Test seam: each table step as it ends (inside the merge's transaction).
    std::function<void(const PriceMergeStep&)> afterStepHook;

    QProgressBar* pBar = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit frmPricingUpdate(QWidget* parent = nullptr);
    void startWhenShown();

    bool mActivated = false;
    bool mPainted = false;
    bool mStartQueued = false;
    bool mBusyCursor = false;
    PriceMergeResult mLastResult = PriceMergeResult::NoUpdate;
};

// Makes the window the start-up's (and the cart's) price-update step, and the settling of a merge
// killed part way the start-up's step before it.
void InstallPriceUpdateWindow();
