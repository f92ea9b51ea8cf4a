#pragma once
// frmAdjustQuantity ("Quantity for Option may differ from Number of Fans"): the order quantity
// of an option sold in multiples, asked as a fan goes into the cart. However the dialog closes,
// the leading number of txtAdjustQty, rounded halves to even, is left in gCartDialog.AdjustedOptionQty.

#include "shell/gui/single_window.h"

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The quantity suggested for an option sold in multiples: the fan quantity divided by the
// multiple, rounded up to a whole number (7 fans, multiples of 2: 4).
int32_t SuggestedOptionQuantity(int32_t fanQuantity, int32_t multiple);

// Fills the dialog for one option line (its item name, the fan's model and quantity, the
// multiple of its [Options] row), shows it modally through the dialog seam, owned by and
// centred on owner, and returns gCartDialog.AdjustedOptionQty.
int32_t AskOptionQuantity(
    QWidget* owner, const QString& itemName, const QString& model, int32_t fanQuantity, int32_t multiple);

class frmAdjustQuantity : public UnloadableDialog,
                          public SingleWindow<frmAdjustQuantity, WindowOwner::CurrentWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frmAdjustQuantity() override;

    // Event handlers, by their names.
    void cmdClose_Click();
    // The up-down arrows beside txtAdjustQty: one more or one less, never below 0.
    void UpDown1_Change(int step);

    QLabel* lblOption = nullptr;
    QLabel* lblFanQty = nullptr;
    QLineEdit* txtFanQty = nullptr;
    QLabel* lblAdjustQty = nullptr;
    QLineEdit* txtAdjustQty = nullptr;
    QToolButton* UpDown1Up = nullptr;
    QToolButton* UpDown1Down = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    void Form_Unload() override;

private:
    explicit frmAdjustQuantity(QWidget* parent);
    void createControls();
};
