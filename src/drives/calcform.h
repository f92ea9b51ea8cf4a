#pragma once
// Calcform ("Zephal 13.0 Calculator"): the unit converter. One value at a time between an
// inch-pound unit and its metric counterpart for six quantities (unit_conversions.h); Enter
// calculates, Esc closes. Reads and writes nothing but its own controls.

#include "shell/gui/single_window.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Shows the window modeless, owned by the main window (command 34).
void ShowCalcform();

class Calcform : public UnloadableDialog, public SingleWindow<Calcform, WindowOwner::MainWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~Calcform() override;

    // Event handlers, by their names.
    void Form_Load();
    void Option3D_Click(QRadioButton* option);
    void Text1_GotFocus();
    void Text2_GotFocus();
    void Command2_Click(); // Calculate
    void Command3_Click(); // Clear
    void cmdClose_Click();

    // Controls of the window.
    QGroupBox* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Text1 = nullptr; // inch-pound value
    QLineEdit* Text2 = nullptr; // metric value
    QGroupBox* Frame3D1 = nullptr;
    QRadioButton* Option3D1 = nullptr; // CFM <-> m3/s
    QRadioButton* Option3D6 = nullptr; // CFM <-> l/s
    QRadioButton* Option3D2 = nullptr; // in wg <-> Pa
    QRadioButton* Option3D3 = nullptr; // HP <-> W
    QRadioButton* Option3D4 = nullptr; // F <-> C
    QRadioButton* Option3D5 = nullptr; // lbm/ft3 <-> kg/m3
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Calcform(QWidget* parent = nullptr);
    void createControls();
    void connectHandlers();
    int chosenConversion() const;
    std::array<QRadioButton*, 6> options() const;
};
