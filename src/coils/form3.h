#pragma once
// Form3: the coil program's start window, the quick selector. The user picks one of the fifteen
// packaged duct-coil modules, a criterion with its target and the entering conditions; Calculate
// writes the module and the conditions into the design window Form1 through its entries (each
// write runs that entry's own handling at once), runs Form1's calculation once over a range of
// face velocities derived from the water flow, and shows the results of the step that meets the
// target. Its load loads Form1 hidden; a hidden key chord swaps the two windows. The engine
// reports its progress on the progress panel and reads the criterion chosen here.

#include "coils/coil_controls.h"

#include <QElapsedTimer>
#include <QWidget>
#include <array>
#include <optional>

class QCheckBox;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(QWidget* parent = nullptr);
    ~Form3() override;

    // The program's start: shows the window, fills its lists, loads Form1 (which reads the test
    // records and Coils.ini), places the window at the top of the screen, centred across, and
    // applies the brand. Returns false when the start-up must end; the message has been shown.
    bool Form_Load();

    // The hidden key chord (Shift + kWindowSwapKey): hides this window and shows Form1. A chord
    // key is consumed (KeyCode set to 0).
    void Form_KeyDown(int& KeyCode, int Shift);
    // Closing the window: the quit question; Cancel set keeps it open.
    void Form_QueryUnload(int& Cancel, int UnloadMode);

    // The criterion whose option is on: 0 "CFM", 1 "Leaving Air Dry Bulb", 2 "Total Capacity",
    // 3 "Sensible Capacity"; -1 when none is.
    int SelectedCriterion() const;
    // The chosen module: the highest option index that is on; -1 when none is.
    int SelectedModule() const;

    // The wizard and the selection.
    void OptCoil_Click(int Index);
    void CmdNext1_Click();
    void CmdNext2_Click();
    void CmdCalculate_Click();
    // Greys the result boxes and turns "Submittal" off: the entries changed since the figures
    // shown were calculated.
    void DisableResults();
    // Whether the result boxes hold the figures of the entries on screen: true from a successful
    // Calculate until an entry, the coil, the criterion or the design window changes. Only then
    // does a submittal print them.
    bool ResultsCurrent() const { return mResultsCurrent; }
    void RefreshKelvaneForm();
    void ArrangeFluidEntries();
    // Buttons.
    void Command1_Click(); // "&Close": ends at once, nothing written
    void Command2_Click(); // "Submittal"
    void CmdDrawing_Click(); // "Drawing"
    void Command3_Click(); // "Photo"

    // Coil group "Coil Selection".
    QGroupBox* SSFrame1 = nullptr;
    std::array<QRadioButton*, 15> OptCoil {}; // objectName OptCoil_0 .. _14
    QLabel* Label2 = nullptr; // "Hot Water Coil"
    QLabel* Label7 = nullptr; // "Hot water in Chilled Water Coil"
    QLabel* Label8 = nullptr; // "Chilled Water Coil"
    QLabel* Label24 = nullptr; // "Duct Blower Model"
    // Column headers of the sizes 07, 09, 10, 12, 15.
    QLabel* Label1 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* CmdNext1 = nullptr;
    // Message panel.
    QLabel* SSPanelMessage = nullptr;

    // Group "Calculation Criteria", hidden at start.
    QGroupBox* SSFrameCalculationCriteria = nullptr;
    std::array<QRadioButton*, 4> OptSelectBasedOn {}; // objectName OptSelectBasedOn_0 .. _3
    QLabel* Label23 = nullptr;
    QLineEdit* txtSearchFor = nullptr;
    QPushButton* CmdNext2 = nullptr;

    // Main group, hidden at start.
    QGroupBox* FrameMain = nullptr;
    coils::CoilCombo* ComboAirDryBulb = nullptr;
    QLabel* Label9 = nullptr;
    coils::CoilCombo* ComboAirWetBulb = nullptr;
    QLabel* LabEnteringAirWetBulb = nullptr;
    coils::CoilCombo* ComboGPM = nullptr;
    QLabel* lblGPM = nullptr;
    coils::CoilCombo* ComboGlycol = nullptr; // list entries only
    QLabel* lblGlycol = nullptr;
    coils::CoilCombo* ComboTempOfFluidInCoil = nullptr;
    QLabel* lblEnteringWaterTemp = nullptr;
    // Sub-group "Optional - Avail. only if target is CFM", hidden for good.
    QGroupBox* Frame1 = nullptr;
    QLabel* Label10 = nullptr;
    coils::CoilCombo* ComboWaterDeltaT = nullptr;
    QCheckBox* CheckAdjustGPM = nullptr;

    // Result boxes and their labels (LabelOutput 0..8).
    QLineEdit* TxtCFM = nullptr;
    QLineEdit* txtFaceVelocity = nullptr;
    QLineEdit* TxtAirPressureDrop = nullptr;
    QLineEdit* TxtLeavingDryBulb = nullptr;
    QLineEdit* TxtleavingWetBulb = nullptr;
    QLineEdit* TXTTotalCapacity = nullptr;
    QLineEdit* TxtSensibleCooling = nullptr;
    QLineEdit* TxtleavingWaterTemp = nullptr;
    QLineEdit* txtLiqPressureDrop = nullptr;
    QLineEdit* txtWaterTempChange = nullptr;
    QLabel* lblWatertempChange = nullptr;
    std::array<QLabel*, 9> LabelOutput {}; // objectName LabelOutput_0 .. _8

    // Pictures and flow marks.
    QLabel* PictureHot = nullptr;
    QLabel* PictureCold = nullptr;
    QLabel* PictureHotWaterinCold = nullptr;
    QFrame* ShapeAirIn = nullptr;
    QFrame* ShapeOut0 = nullptr; // ShapeOut(0)
    std::array<QFrame*, 3> ShapeWaterIn {}; // (0) .. (2)
    std::array<QFrame*, 3> ShapeWaterOut {}; // (1) .. (3)
    QFrame* Line4 = nullptr;
    QFrame* Line6 = nullptr;
    QFrame* Line7 = nullptr;
    QFrame* Shape1 = nullptr;
    QLabel* LabelWiz1 = nullptr;
    QFrame* ShapeWiz1 = nullptr;

    // Buttons.
    QPushButton* Command2 = nullptr; // "Submittal"
    QPushButton* CmdDrawing = nullptr; // "Drawing"
    QPushButton* Command3 = nullptr; // "Photo"
    QPushButton* CmdCalculate = nullptr; // "Calculate"
    QPushButton* Command1 = nullptr; // "&Close"

    // Group "Progress Report", hidden: the engine writes its progress (whole percent) here.
    QGroupBox* SSFrame3 = nullptr;
    QProgressBar* SSPanelPleaseWait = nullptr;
    QLineEdit* TxtElapsedTime = nullptr;

    // The chosen module's index, kept for the calculation (0 to 14).
    int gCoilModel = 0;
    // Seconds since midnight at the start of the latest quick selection.
    float gStartTime = 0;

    // Background colour of a text box or entry, as the program sets it.
    static QColor BackColor(const QWidget* box);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createCoilGroup();
    void createCriteriaGroup();
    void createMainGroup();
    void createResults(QWidget* frame);
    void createPictures(QWidget* frame);
    void connectHandlers();
    void ApplyBrand();
    void SetFlowMarkColours(bool heating);
    // The quick selection's second stage: limits, range, engine and results. False when it
    // ended early.
    void RunQuickSelection(double minimumGpm, double maximumGpm);
    void EmptyResults();
    // "The Target Value was not reached. ..." with the information icon.
    void NotReachedMessage();
    // Every number typed on this window that the run copies into the design window is a number
    // its entry can mean; otherwise says which one is not, and false.
    bool TypedNumbersAreNumbers();

    // "Submittal" is on exactly while the results are current.
    void SetResultsCurrent(bool current);

    QElapsedTimer mRunClock; // elapsed time of a quick selection, never negative
    bool mResultsCurrent = false;
};

// The one quick selector; nullptr before the program has created it.
Form3* form3();
Form3* createForm3();
// Ends both coil windows (Form1 with it) and the quick selector's own windows.
void destroyForm3();
