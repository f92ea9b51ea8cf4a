#pragma once
// frmMarkupHelp ("Mark-Up Methods Help"): the two mark-up methods worked through for a 30 %
// mark-up on an item costing $100. Shown modally by the pricing preferences and the cart.

#include "shell/gui/single_window.h"

class QGroupBox;
class QLabel;
class QPushButton;

class frmMarkupHelp : public UnloadableDialog, public SingleWindow<frmMarkupHelp, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, loaded on first use; unloading it ends it, and the next use loads it
    // afresh.
    friend SingleWindow;
    // Loads the window, centres it on the owner and shows it modally.
    static int showModal(QWidget* owner);
    ~frmMarkupHelp() override;

    void cmdClose_Click();

    QLabel* lblExample = nullptr;
    QGroupBox* fraMethodA = nullptr;
    QLabel* lblSellPriceA = nullptr;
    QLabel* lblFormulaA = nullptr;
    QGroupBox* fraMethodB = nullptr;
    QLabel* lblSellPriceB = nullptr;
    QLabel* lblFormulaB = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    explicit frmMarkupHelp(QWidget* parent = nullptr);
    void createControls();
};
