#pragma once
// Form3: the coil program's start window, the quick selector. Its load loads the design window
// Form1 hidden. The engine reports its progress on the progress panel and reads the criterion
// chosen among the "select based on" options; a hidden key chord swaps this window and Form1.

#include <QWidget>
#include <array>

class QGroupBox;
class QProgressBar;
class QRadioButton;

class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
    ~Form3() override;

    // The program's start: shows the window, loads Form1 (which reads the test records), places
    // the window at the top of the screen, centred across. Returns false when the start-up must
    // end; the message has been shown.
    bool Form_Load();

    // The hidden key chord (Shift + kWindowSwapKey): hides this window and shows Form1. A chord
    // key is consumed (KeyCode set to 0).
    void Form_KeyDown(int& KeyCode, int Shift);

    // The criterion whose option is on: 0 "CFM", 1 "Leaving Air Dry Bulb", 2 "Total Capacity",
    // 3 "Sensible Capacity"; -1 when none is.
    int SelectedCriterion() const;

    // Group "Calculation Criteria", hidden at start.
    QGroupBox* SSFrameCalculationCriteria = nullptr;
    std::array<QRadioButton*, 4> OptSelectBasedOn {}; // objectName OptSelectBasedOn_0 .. _3
    // Group "Progress Report", hidden: the engine writes its progress (whole percent) here.
    QGroupBox* SSFrame3 = nullptr;
    QProgressBar* SSPanelPleaseWait = nullptr;

private:
    void createControls();
};

// The one quick selector; nullptr before the program has created it.
Form3* form3();
Form3* createForm3();
// Ends both coil windows (Form1 with it).
void destroyForm3();
