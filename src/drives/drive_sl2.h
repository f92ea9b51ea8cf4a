#pragma once
// DriveSl2 ("Zephal 13.0 Drive Selection"): the belt-drive selection window. For one belt-driven
// blower model the user picks series and model, then the blower shaft, required fan RPM, motor HP,
// frame, position, motor speed and centre distance; Calculate runs the drive search and shows the
// drives found one at a time; Use Drive hands the shown drive to the rest of the program in the
// drive result globals and closes the window. Other screens load it without showing it, position
// its lists as a user would and either show it or start the automatic selection through the
// caption of lblAutoCalc. One instance exists.
//
// The handlers carry their event names and are public: the automatic selection, the printout and
// the screens that drive this window call them directly.

#include "drives/drive_search.h"
#include "shell/gui/single_window.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// Opens the window modeless, owned by the main window.
void ShowDriveSl2();

class DriveSl2 : public UnloadableDialog, public SingleWindow<DriveSl2, WindowOwner::MainWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~DriveSl2() override;

    // ---- Load, lists and model parameters ----
    void Form_Load();
    void SelectDriveSeriesList();
    void ListSeriesModels();
    void seriesselect_Click();
    void modelselect_Click();
    void LoadModelParameters();
    void cmdBack_Click();
    void cmdClose_Click();

    // ---- Inputs ----
    void bhpSelect_Click();
    void bhpSelect_GotFocus();
    void mtrFrSelect_Click();
    void mtrFrSelect_GotFocus();
    void mtrPosSelect_Click();
    void mtrPosSelect_GotFocus();
    void op1mtrrpm_Click(int index);
    void op1mtrrpm_GotFocus(int index);
    void chkAuto_Click();
    void lblMotorHP_Change();
    void RpmSelect_Change();
    void RpmSelect_KeyPress(int keyAscii);
    void RpmSelect_LostFocus();
    void ShaftDia_Change();
    void ShaftDia_GotFocus();
    void ShaftDia_Click();
    void txtcldist_Change();
    void txtRPMOther_Change();
    void txtRPMOther_GotFocus();
    void optCenterline_Click(int index);
    void optPulley_Click(int index);
    void SelectDefaultMotorFrame();
    // The frame list's entry of a frame (its lower number), added in frame order when the list
    // lacks it; -1 for a frame the list never names.
    int offerMotorFrame(int frame);
    // Selects the shaft entry whose value equals the diameter (in), else the first entry.
    void SelectShaftAtLeast(float diameter);
    // mode 0: list mode (frames, positions once, reference centre distance);
    // mode 1: distance mode (centre distance of the selected frame and position).
    void LoadCenterlineData(int mode);

    // ---- Results ----
    void CheckDriveInputs();
    void cmdCalculate_Click();
    void SearchDrives();
    void ShowDrive();
    void ClearDriveDisplay();
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdViewPositions_Click();
    void cmdSelect_Click(); // Use Drive
    void cmdPrint_Click();
    // Prints every drive of the table (drive_print.cpp).
    void PrintAlternateDrives();
    // The tool tip of the motor (motorFlag non-zero) or blower pulley of the shown drive; fills
    // its display box in the chosen pulley maker's numbering.
    QString PulleyCrossReference(const QString& pulleyText, int16_t motorFlag);
    // The printed part number of a catalogue pulley part in the chosen maker's numbering.
    QString ManufacturerPartText(const QString& part);

    // ---- Driven by other screens (drive_sl2_auto.cpp) ----
    // Sets the caption of lblAutoCalc; "StartAutoCalc" runs the automatic selection.
    void setAutoCalcCaption(const QString& caption);
    void lblAutoCalc_Change();
    // The automatic selection itself: default frame, first position, Calculate at 1750 and, when
    // nothing fits, at 3450; Use Drive on the first drive found; the window closes whatever the
    // outcome. True when a drive was stored in the drive result.
    bool AutoSelectDrive();
    // A calling screen that lets the user pick: Use Drive and Cancel instead of Back, and the
    // inputs of the drive chosen before when it is for the model now loaded (shaft, HP, required
    // RPM, frame, motor speed and position).
    void chkFromBlowerScreen_Click();
    // Use Drive and Cancel instead of Back, with no inputs taken from the drive chosen before.
    void showPickButtons();
    // The motor a fan was sold with, for a drive chosen anew for that fan: its horsepower (the
    // first motor entry at least that), its frame as the frame list names it (the lower frame
    // of a pair; offered also where the HP alone would not list it, as a slow motor takes a
    // larger frame), its speed ("1750", "3450", any other in Other) and its mounting position.
    // A zero or empty figure leaves that input as it stands. The fan's own blower shaft
    // (inches, 0 when the fan names none) goes with it: see startFromFanShaft.
    struct FanMotor {
        float hp = 0;
        int16_t frame = 0;
        QString motorRpm;
        QString position;
        double shaftInches = 0;
    };
    void startFromMotor(const FanMotor& motor);
    // A fan kept in a project or on the workbench: its shaft entry is chosen when the list has
    // it, and every search of this window takes the minimum blower pulley of that shaft (none for
    // 0), not of the shaft the blower selection shows, which belongs to another fan.
    void startFromFanShaft(double inches);
    // What the window's modal run answers when Use Drive stored the drive; any other closing
    // answers QDialog::Accepted.
    static constexpr int kDriveUsed = 2;

    // The drive invalidation every input change runs: Calculate enabled, drive frame hidden,
    // Use Drive disabled, Print hidden.
    void invalidateDrive();
    // The motor speed of the options (1750, 3450 or the Other value).
    double motorRpm() const;
    // The units switched since the window last showed them: lblWatts and lblShaftmm are shown
    // in SI for the HP and shaft chosen, hidden in inch-pound. Runs as the window is activated.
    void FollowUnits();
    // The selected series entry's code (text before " - ", trimmed).
    QString selectedSeriesCode() const;

    // ---- Controls ----
    QLabel* Label1 = nullptr; // "Series Available:"
    QListWidget* seriesselect = nullptr;
    QLabel* Label16 = nullptr; // "Models in Series"
    QListWidget* modelselect = nullptr;
    QLabel* Label17 = nullptr; // title: series and model
    QGroupBox* frameParameters = nullptr;
    QLabel* Label3 = nullptr; // "Drive Parameters"
    QComboBox* ShaftDia = nullptr;
    QLabel* lblShaftmm = nullptr;
    QLineEdit* RpmSelect = nullptr;
    QLabel* lblMotorRPM = nullptr;
    QComboBox* bhpSelect = nullptr;
    QLabel* lblMotorHP = nullptr;
    QLabel* lblWatts = nullptr;
    QComboBox* mtrFrSelect = nullptr;
    std::array<QRadioButton*, 4> op1mtrrpm {}; // 1 "1750", 2 "3450", 3 "Other:"
    QLineEdit* txtRPMOther = nullptr;
    std::array<QRadioButton*, 2> optCenterline {};
    QComboBox* mtrPosSelect = nullptr;
    QPushButton* cmdViewPositions = nullptr;
    QLineEdit* txtcldist = nullptr;
    QCheckBox* chkAuto = nullptr;
    QPushButton* cmdCalculate = nullptr;
    QLabel* lblAutoCalc = nullptr;
    QGroupBox* frameDrives = nullptr;
    QLabel* Label4 = nullptr; // "Drive Selected"
    QLineEdit* txtdrvsel = nullptr;
    QLineEdit* txtMtrPulley = nullptr; // hidden
    QLineEdit* txtMtrPulleyDisplay = nullptr;
    QLabel* lblMotorPulleyTitle = nullptr;
    QLineEdit* txtTurnsOpen = nullptr;
    QLineEdit* txtBlowerPulley = nullptr; // hidden
    QLineEdit* txtBlowerPulleyDisplay = nullptr;
    QLabel* lblBlowerPulleyTitle = nullptr;
    QLineEdit* txtBushing = nullptr;
    QLineEdit* txtbeltspec = nullptr;
    QLineEdit* txtmindrvrpm = nullptr;
    QLineEdit* txtmaxdrvrpm = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    std::array<QRadioButton*, 3> optPulley {}; // 0 Browning, 1 Woods (hidden), 2 Maska
    QPushButton* cmdSelect = nullptr; // "Use &Drive"
    QPushButton* cmdPrint = nullptr; // "&Print Drives"
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdClose = nullptr;
    QCheckBox* chkOnWayToPricer = nullptr;
    QCheckBox* chkFromBlowerScreen = nullptr;

    // ---- Window-level state ----
    std::vector<std::pair<QString, QString>> mSeriesModels; // series, model of every belt-drive model
    QString mModel;
    QString mMaxBlowerRpm;
    QString mMaxMotorHp;
    QString mShaftSize;
    bool mShaftByHp = false;
    QString mChosenShaft;
    QString mRememberedText;
    bool mPositionsLoaded = false;
    QString mMotorBore;
    drives::DriveTable mDrives {}; // rows 0..100, columns 1..11 (drive_search.h)
    int mDriveIndex = 0;
    int mDriveCount = 0;
    int mMotorRpm = 0; // motor speed the last search used
    // One PulleyX.DBF row: a catalogue pulley and its makers' numbers.
    struct PulleyXRow {
        QString showPart, od, pd4L, pdB, browning, woods, maska;
    };
    // PulleyX.DBF of the catalogue is open: sought by its key "Tarno" (index "tarno") from
    // load to unload.
    bool mPulleyTable = false;
    // The blower shaft (inches) of the kept or workbench fan the window searches for; below 0
    // while the minimum blower pulley follows the blower selection's shaft.
    double mFanShaftInches = -1;
    // The units lblWatts and lblShaftmm were last shown in (gMetricUnits).
    bool mUnitsMetric = false;

protected:
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    explicit DriveSl2(QWidget* parent = nullptr);
    void createControls();
    void layoutButtons();
    void connectHandlers();
    void openPulleyTable();
    bool findPulley(const QString& part, PulleyXRow& row) const;
    // The unit labels in the units in force: the watts of the chosen HP and the millimetres of
    // the chosen inch shaft in SI, both hidden in inch-pound.
    void showUnitLabels();
    void showWatts();
    void showShaftMillimetres();
    bool mCheckingRpm = false; // the RPM check is running (its message box takes the focus)
    bool mRpmEdited = false; // RpmSelect changed since its last check
};
