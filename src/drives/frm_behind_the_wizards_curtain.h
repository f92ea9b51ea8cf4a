#pragma once
// frmBehindTheWizardsCurtain ("Behind the Wizard's Curtain"): the engineering settings of the
// shaft and bearing-life calculation - the bearing load rating of each shaft size, the belt-pull
// method, the extra pull of over-tightened belts per horsepower class, the motor position around
// the fan shaft and an optional centre distance - and three figures of the last calculation. The
// shaft window opens it with Alt+B; the calculation reads it on every run and loads it hidden
// when it was never opened. Nothing is stored: unloading the shaft window unloads the panel.

#include "drives/shaft_calc.h"
#include "shell/gui/single_window.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

class frmBehindTheWizardsCurtain : public QDialog,
                                   public SingleWindow<frmBehindTheWizardsCurtain, WindowOwner::Caller> {
    Q_OBJECT
public:
    // The one instance, loaded on first use; unload() ends it.
    friend SingleWindow;
    static void unload();
    ~frmBehindTheWizardsCurtain() override;

    // Event handlers, by their names.
    void Form_Load();
    void Form_Activate();
    void cmdTarnoBearingCapacities_Click();
    void cmdOtherBearingCapacities_Click();
    void cmdSlidersToZero_Click();
    void cmdResettoBeforeZero_Click();
    void cmdResetToDefault_Click();
    void Command1_Click();

    // What the calculation reads, and the three figures it writes back.
    BearingPanelSettings settings() const;
    void showLastCalc(const ShaftOutcome& outcome);

    // Controls of the window (index 0 of the arrays is size or slider 1).
    std::array<QLabel*, 10> shaft {};
    std::array<QLineEdit*, 10> txtbearingcapacity {};
    QPushButton* cmdOtherBearingCapacities = nullptr;
    QPushButton* cmdTarnoBearingCapacities = nullptr;
    std::array<QRadioButton*, 2> OptBeltPullMethod {};
    std::array<QSlider*, 8> Sliders {}; // Slider1 .. Slider8
    QPushButton* cmdSlidersToZero = nullptr;
    QPushButton* cmdResettoBeforeZero = nullptr;
    QPushButton* cmdResetToDefault = nullptr;
    QLabel* Picture1 = nullptr;
    std::array<QRadioButton*, 9> OptMotorPosition {};
    QCheckBox* CheckUserDefinedCenterDistance = nullptr;
    QLineEdit* txtUserCenterDistance = nullptr;
    QLineEdit* txtPullFromMotor = nullptr;
    QLineEdit* txtMultiplierToPreventSlip = nullptr;
    QLineEdit* txtDefaultCenterDistance = nullptr;
    QPushButton* Command1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    explicit frmBehindTheWizardsCurtain(QWidget* parent);
    void createControls();
    void connectHandlers();

    std::array<int, 8> mBeforeZero {};
    std::array<int, 8> mDefaults {};
    bool mCentred = false;
};
