#pragma once
// AMPHP ("Zephal 13.0 AMPS vs. HP"): the motor amps reference table. Picking a horsepower, a
// phase and a voltage shows the approximate full-load amps, the NEMA service factor and the
// horsepower available in it (motor_amps.h). Reads and writes nothing but its own controls.

#include "shell/gui/single_window.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// Shows the window modeless, owned by the main window (command 32).
void ShowAmphp();

class AMPHP : public UnloadableDialog, public SingleWindow<AMPHP, WindowOwner::MainWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~AMPHP() override;

    // Event handlers and methods, by their names.
    void Form_Load();
    void LHP_Click();
    void LHP_LostFocus();
    void lphase_Click();
    void lphase_LostFocus();
    void LVoltage_Click();
    void LVoltage_LostFocus();
    void cmdClose_Click();
    void ShowMotorAmps();
    void ShowServiceFactor();
    void ShowServiceHp();

    // A list's text: its selected entry, empty while none is selected.
    static QString listText(const QListWidget* list);

    // Controls of the window.
    QLabel* lblTitle = nullptr;
    QGroupBox* SelectFrame = nullptr;
    QListWidget* LHP = nullptr;
    QListWidget* lphase = nullptr;
    QListWidget* LVoltage = nullptr;
    QGroupBox* ResultFrame = nullptr;
    QLineEdit* ApproxAmps = nullptr;
    QLineEdit* lNema = nullptr;
    QLineEdit* nemahp = nullptr;
    std::array<QLabel*, 4> notes {};
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AMPHP(QWidget* parent = nullptr);
    void createControls();
    void connectHandlers();

    double mServiceFactor = 0;
};
