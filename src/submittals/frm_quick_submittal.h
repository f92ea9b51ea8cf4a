#pragma once
// frmQuickSubmittal ("Quick Submittal"): the computed submittal of the fan chosen on a selection
// window without a pricing project. Opening writes a scratch project into the price/order
// database (an [Orders] row marked [Total Cost] = -999 and its BLOWERS line from the current
// selection); the user types the project fields, ticks options, gets a motor for the drive (or
// ticks a direct-drive motor for the plenum series), may change the drive and previews the
// submittal as often as wanted. Closing deletes every scratch project with its lines, so that
// nothing of a quick submittal is kept.
//
// Every handler reports a failure with ShowError and leaves the window open.

#include "platform/gui/data_control.h"
#include "shell/gui/single_window.h"

#include <QString>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The texts of the motor type and phase lists, as the submittal report reads them while the
// window is open.
struct QuickMotorChoice {
    QString Phase;
    QString Type;
};
extern QuickMotorChoice gQuickMotor;
// Empties it, as at program start.
void ResetQuickSubmittal();

// The value of [Total Cost] that marks a quick-submittal order.
constexpr double kQuickSubmittalMarker = -999;
// The plenum series whose motor is ticked on the direct-drive tab.
bool IsQuickPlenumSeries(const QString& series);

// Opens the window modally over the owner for the current selection (the selection windows call
// this through their seam). Failures at load are shown; the scratch rows are then removed.
void ShowQuickSubmittal(QWidget* owner);

class frmQuickSubmittal : public UnloadableDialog,
                          public SingleWindow<frmQuickSubmittal, WindowOwner::CurrentWindow> {
    Q_OBJECT
public:
    // The loaded window, created on first use; loadedInstance() is null while none is loaded.
    friend SingleWindow;
    static frmQuickSubmittal* loadedInstance();
    ~frmQuickSubmittal() override;

    // Builds the scratch project and fills the lists. Throws on a database failure (the caller
    // shows it and unloads the window).
    void Form_Load();

    // ---- Handlers ------------------------------------------------------------------------
    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    void cmdProjectLookUp_Click();
    void cmdDrives_Click();
    void cmdChangeMotorDrives_Click(int index);
    void cboMotorPhase_Click();
    void cboMotorType_Click();
    void cboMotorVolts_Click();
    void cboDDVoltage_Click();
    void cboDDRPM_Click();
    // Unticks every other entry, so that at most one direct-drive motor is ticked.
    void lstDDMotors_ItemCheck(int index);

    // Brings the scratch order up to date and shows the submittal (preview) or prints it without
    // a dialog. False when the user declined to go on without a direct-drive motor.
    bool PreviewSubmittal(bool preview);
    // Runs the drive screen on the fan and copies the drive it hands back (the "&Change" and
    // "..." buttons).
    void ChangeDrive();

    // ---- Window state --------------------------------------------------------------------
    int32_t orderId() const { return mOrderId; }
    bool isDirectDrive() const { return mDirectDrive; }
    bool drivesAvailable() const { return mDrivesAvailable; }
    bool isPlenumSeries() const { return mPlenumSeries; }
    // The key of an entry of lstOptions (kept with the entry itself).
    static QString optionKey(const QListWidgetItem* item);
    // The part number of an entry of lstDDMotors (kept with the entry itself).
    static QString directDrivePartNumber(const QListWidgetItem* item);
    // Adds an entry to lstDDMotors with its part number kept on it; returns the entry.
    QListWidgetItem* addDirectDriveMotor(const QString& text, const QString& partNumber);

    // ---- Controls --------------------------------------------------------------------------
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    QGroupBox* frameProject = nullptr;
    QLabel* lblModel = nullptr;
    QLabel* lblMotorDriveSelection = nullptr;
    QLabel* lblDrive = nullptr;
    QCheckBox* chkDoNotPrintMotorInformation = nullptr;
    QCheckBox* chkDoNotPrintDriveInformation = nullptr;
    QLabel* lblSubmittalNotes = nullptr;
    QCheckBox* chkExtraPages = nullptr;

    QTabWidget* sstabOptions = nullptr;
    // Tab 0 "Project Info"
    QPushButton* cmdProjectLookUp = nullptr;
    QLineEdit* txtProjectName = nullptr;
    QLineEdit* txtEngineer = nullptr;
    QLineEdit* txtLocation = nullptr;
    QPlainTextEdit* txtSubmittedBy = nullptr;
    QLineEdit* txtProjectNumber = nullptr;
    QLineEdit* txtArchitect = nullptr;
    QLineEdit* txtReference = nullptr;
    QPlainTextEdit* txtContractor = nullptr;
    QLineEdit* Text1 = nullptr; // equipment tag
    // Tab 1 "Options/Notes"
    QListWidget* lstOptions = nullptr; // check list; each entry keeps its option key
    QPlainTextEdit* Text2 = nullptr; // notes
    // Tab 2 "Motor && Drive Information"
    QLineEdit* txtMotorHP = nullptr;
    QLineEdit* txtMotorFrame = nullptr;
    QLineEdit* txtMotorPosition = nullptr;
    QLineEdit* txtMotorRPM = nullptr;
    QLineEdit* txtMotorPartNumber = nullptr;
    QLineEdit* txtMotorPulley = nullptr;
    QLineEdit* txtTurnsOpen = nullptr;
    QLineEdit* txtBlowerPulley = nullptr;
    QLineEdit* txtBushing = nullptr;
    QLineEdit* txtBelt = nullptr;
    QComboBox* cboMotorType = nullptr;
    QComboBox* cboMotorPhase = nullptr;
    QComboBox* cboMotorVolts = nullptr;
    QPushButton* cmdDrives = nullptr;
    QPushButton* cmdChangeMotorDrives[9] = {};
    // Tab 3 "Direct Drive Motor Selection"
    QComboBox* cboDDRPM = nullptr;
    QComboBox* cboDDVoltage = nullptr;
    QListWidget* lstDDMotors = nullptr; // check list; each entry keeps its motor's part number
    QCheckBox* chkDDMotor = nullptr; // hidden: ticked when tab 3 is the motor choice

    // The data controls on the scratch rows (price/order database).
    platform::DataControl* datOrders = nullptr;
    platform::DataControl* datOrderDetails = nullptr; // the BLOWERS line
    platform::DataControl* datOrderDetailsMotor = nullptr; // the MOTORS line (none or one)

    // Set while the lists are filled at load: the belt-drive motor choice then does nothing.
    bool mLoading = false;

    // Writes the MOTORS line: edits the one row of datOrderDetailsMotor, or adds it (with
    // [Order ID] and [Type] = "MOTORS") when there is none; the data control ends on it.
    void writeMotorLine(const QVariantMap& fields);
    // The direct-drive MOTORS line, from the first ticked entry of lstDDMotors (run by the
    // preview). Without a tick the user is asked first; false when the answer is No.
    bool writeDirectDriveMotorLine();

    // ==== Members of the motor choice ========================================================
    // (frm_quick_submittal_motor.cpp; its helpers go in this block)
    // Chooses the belt-drive motor for the drive result (gDrive.MotorHp, gDrive.MotorFrame,
    // gDrive.MotorRpm) and the type, phase and volts lists, writes the MOTORS line ("@" when no
    // motor fits, and when no drive was found for the fan) and shows the part number or "No
    // Matching Brulex Motor". Does nothing while loading. A failure is raised to the caller with
    // the line and the box as they were.
    void SelectBeltDriveMotor();
    // Fills lstDDMotors with the motors of the voltage and speed lists above the fan's motor
    // power (gMotorHpFactor x gSelBhp) that the series filters admit; any tick is lost. Does
    // nothing without the filters or a choice in both lists. A failure is raised to the caller
    // with the list as it was.
    void FillDirectDriveMotors();
    // ==== End of the members of the motor choice =============================================

private:
    explicit frmQuickSubmittal(QWidget* parent);
    void createControls();
    void connectHandlers();

    void Form_Unload() override;
    // The list handlers' calls of the motor choice, reporting a failure and leaving the window open.
    void SelectBeltDriveMotorSafely();
    void FillDirectDriveMotorsSafely();
    bool isVisibleTab(int index) const;

    int32_t mOrderId = 0;
    bool mDirectDrive = false;
    bool mDrivesAvailable = false;
    bool mPlenumSeries = false;
};
