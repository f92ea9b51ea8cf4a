#pragma once
// frmEBDBearings ("EBD Series"): ball or sleeve bearings for an EBD fan that goes to the cart at
// a light duty (the caller shows it only up to 0.75 BHP and 1000 RPM). The choice is left in
// gBallBearingChosen; the caller appends " BB" or " SB" to the model.

#include "shell/gui/single_window.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// Shows the window modally through the dialog seam, owned by and centred on owner.
void ShowEbdBearings(QWidget* owner);

class frmEBDBearings
    : public UnloadableDialog,
      public SingleWindow<frmEBDBearings, WindowOwner::CurrentWindow, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frmEBDBearings() override;

    // Event handlers, by their names.
    void Form_Load();
    void optBearing_Click(int index);
    void cmdOK_Click();

    QGroupBox* fraBearing = nullptr;
    std::array<QRadioButton*, 2> optBearing {};
    QLabel* lblNote = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    explicit frmEBDBearings(QWidget* parent);
    void createControls();
};
