#pragma once
// Form1 ("Find Performance"): the coil program's engineering window. It holds every input of
// the coil performance engine, decides from the duty type and the tube pattern which inputs
// matter, keeps the Calculate button in step with the inputs a calculation needs, and runs the
// engine. The quick selector and the match search write its entries and run its calculation, so
// its entries raise their Change and Click handling whoever writes them (CoilCombo).
//
// The window is created once, hidden, by the quick selector's load (Form1::Form_Load runs to
// its end inside it) and lives until the program ends.

#include "coils/coil_controls.h"
#include "coils/engine/calculation_inputs.h"
#include "coils/engine/coil_state.h"
#include "coils/engine/results.h"
#include "coils/spreadsheet_export.h"

#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QCloseEvent;
class QFrame;
class QMenu;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The window's load: engine constants, test records, input lists and defaults, the pattern
    // choice, placement, then hidden. Returns false when the start-up must end (a test-record
    // file missing or damaged; the message naming the file has been shown).
    bool Form_Load();

    // Engine: the calculation inputs phase and what follows it.
    void CmdCalculate_Click();
    // The engine's last phase: fills grid1 and List1 from the results, runs the quick
    // selector's target search, enables "Match Coil" and shows the grid (form1_results.cpp).
    void ShowResults(const coils::CalcWorkingValues& work);
    // The quick selector's run of the calculation: CmdCalculate_Click with the target search of
    // the criterion chosen on the quick selector (gTargetValue, gResultStep, its progress panel).
    // The design window's own "Calculate" and the match search rate every step instead.
    // True when the calculation ran through to its results (no check refused it).
    bool CalculateForQuickSelector();
    // The entries as the engine reads them.
    coils::CoilDesignInputs DesignInputs() const;

    // The hidden key chord (Shift + kWindowSwapKey) back to the quick selector. KeyCode is the
    // key, Shift the shift mask of coil_controls.h; a chord key is consumed (KeyCode set to 0).
    void Form_KeyDown(int& KeyCode, int Shift);

    // Calculability check: marks missing entries, sets gCanCalculate and the Calculate button.
    void SeeIfCanCalc();
    // The entries the calculation of the current duty type needs that are empty; without a duty
    // type, the duty type and the empty entries every duty type needs. Nothing is marked or
    // written.
    QList<coils::CoilCombo*> MissingEntries() const;
    // An entry as the user knows it: the caption of its label on one line.
    QString EntryName(const coils::CoilCombo* entry) const;
    // The box for the first number entry of the duty type whose typed text is no number (read
    // whole by strictNumber) or a number below what the entry can mean (a negative flow or size,
    // a temperature below absolute zero); a text picked from the entry's own list keeps its
    // leading-number reading. Empty when every such entry holds a number it can mean.
    QString NumberRefusal() const;
    // The box for a range whose minimum lies above its maximum; empty otherwise.
    QString RangeRefusal() const;
    // Whether the latest calculation ran through to its results; false when a check refused it.
    bool calculationCompleted() const { return mCalculationCompleted; }
    // Whether the results (grid1 and the engine's step results) are those of the entries on
    // screen: the latest calculation ran through, on the entries and range the window holds now.
    // Only then does a report or an export give them.
    bool ResultsCurrent() const;
    // Whether any calculation of this run has written its results into grid1.
    bool anyResults() const { return mGridFilled; }
    // Marks the results in grid1 as stale.
    void GreyResults();
    // The results as the window shows them (grid1, its colour and selected cell, the engine
    // panel) with the engine's state behind them. A caller that rates other entries through the
    // window takes them first and puts them back after, so the window goes on showing the user's
    // own results, as current as they were.
    struct ShownResults {
        std::optional<coils::ResultsTable> table;
        QColor textColor;
        int row = -1, col = -1;
        bool completed = false, gridFilled = false;
        std::optional<coils::CoilDesignInputs> resultsOf;
        coils::CoilEngineState engine;
    };
    ShownResults SaveResults() const;
    // Puts them back after the entries are the user's again; gSearchRunning stays as it is.
    void RestoreResults(const ShownResults& shown);

    // Duty type and tube pattern.
    void ComboCoilDutyType_Click();
    void ComboCoilDutyType_Change();
    void ComboTubeSpacingAndSize_Click();
    void ComboTubeSpacingAndSize_Change();

    // Input changes: text-changed (_Change) and selection (_Click) handling.
    void ComboAirDryBulb_Change();
    void ComboAirDryBulb_Click();
    void ComboAirWetBulb_Change();
    void ComboAirWetBulb_Click();
    void ComboCoilSurface_Change();
    void ComboCoilSurface_Click();
    void ComboCondenserTemp_Change();
    void ComboCondenserTemp_Click();
    void ComboFinDensity_Change();
    void ComboFinDensity_Click();
    void ComboFinHeight_Change();
    void ComboFinHeight_Click();
    void ComboFinLength_Change();
    void ComboFinLength_Click();
    void ComboGalPerMin_Change();
    void ComboGalPerMin_Click();
    void ComboMaxfaceVelocity_Change();
    void ComboMaxfaceVelocity_Click();
    void ComboMinFaceVelocity_Change();
    void ComboMinFaceVelocity_Click();
    void ComboNumberofCircuitsinParallel_Change();
    void ComboNumberofCircuitsinParallel_Click();
    void ComboNumberOfRows_Change();
    void ComboNumberOfRows_Click();
    void ComboNumberOfTubesInSeries_Change();
    void ComboNumberOfTubesInSeries_Click();
    void ComboRefrigerantType_Change();
    void ComboRefrigerantType_Click();
    void ComboSpecificGravity_Change();
    void ComboSpecificGravity_Click();
    void ComboSpecificHeat_Change();
    void ComboSpecificHeat_Click();
    void ComboTempOfFluidInCoil_Change();
    void ComboTempOfFluidInCoil_Click();
    void ComboTubesPulled_Change();
    void ComboTubesPulled_Click();
    void ComboVelocityStep_Change();
    void ComboVelocityStep_Click();
    void ComboWetOrDry_Click();
    void OptCFMorFPM_Click(int Index);

    // Commands (form1_commands.cpp). "to Excel", "Match Coil", "&Close", the "File" menu and
    // "Print Report".
    void cmdExcel_Click();
    void CmdFindMatchingCoils_Click();
    void CmdEnd_Click();
    void MnuOpen_Click();
    void MnuSave_Click();
    void MnuSaveAs_Click();
    void MnuPreferences_Click();
    void MnuExit_Click();
    void PrintReport_Click();
    // A selection in grid1 made by the user.
    void grid1_SelChange();
    // The window is about to close: the quit question; Cancel set keeps it open.
    void Form_QueryUnload(int& Cancel, int UnloadMode);

    // Windows that the commands show, installed by the program once they exist: the match
    // search (Form2.Show), the user preferences (FormPreferences.Show) and "Prepared For:"
    // (FormPreparedFor.Show). A command whose window is not installed stays greyed.
    struct CommandWindows {
        std::function<void()> showMatchSearch;
        std::function<void()> showPreferences;
        std::function<void()> showPreparedFor;
    };
    void setCommandWindows(const CommandWindows& windows);

    // The current job file: the file "Save" writes without asking; empty until a file has been
    // opened or saved through the dialog.
    QString jobFileName() const { return mJobFileName; }

    // Placement for a screen of the given size, twips: top edge 0, centred across, as tall as
    // the screen less 400 twips; grid1 and List1 follow the window's height.
    void PlaceOnScreen(int screenWidthTwips, int screenHeightTwips);

    // The eleven tube patterns, the five duty types, and the surfaces offered per pattern.
    static const QStringList& TubePatterns();
    static const QStringList& DutyTypes();
    static QStringList SurfacesOffered(const QString& pattern);

    // The label of an entry ("each entry with its label"); nullptr for none.
    QLabel* labelOf(const QWidget* entry) const { return mLabelOf.value(entry); }
    // Every drop-down entry of the window.
    const QList<coils::CoilCombo*>& entries() const { return mEntries; }

    // Controls. Frame "Coil Properties".
    QGroupBox* Frame2 = nullptr;
    coils::CoilCombo* ComboTubeSpacingAndSize = nullptr;
    QLabel* LabTubeSpacingAndSize = nullptr;
    coils::CoilCombo* ComboCoilSurface = nullptr;
    QLabel* LabCoilSurface = nullptr;
    coils::CoilCombo* ComboNumberOfRows = nullptr;
    QLabel* LabNumOfRows = nullptr;
    coils::CoilCombo* ComboWetOrDry = nullptr;
    QLabel* LabWetOrDry = nullptr;
    coils::CoilCombo* ComboNumberofCircuitsinParallel = nullptr;
    QLabel* LabNumOfCircuits = nullptr;
    coils::CoilCombo* ComboNumberOfTubesInSeries = nullptr;
    QLabel* LabTubesInSeries = nullptr;
    coils::CoilCombo* ComboCoilDutyType = nullptr;
    QLabel* LabCoilDutyType = nullptr;
    coils::CoilCombo* ComboFinDensity = nullptr;
    QLabel* LabFinsPerInch = nullptr;
    coils::CoilCombo* ComboFinHeight = nullptr;
    QLabel* LabFinHeight = nullptr;
    coils::CoilCombo* ComboFinLength = nullptr;
    QLabel* LabFinLength = nullptr;
    coils::CoilCombo* ComboTubesPulled = nullptr;
    QLabel* LabTubesPulled = nullptr;
    // Frame "Coil Fluid Properties".
    QGroupBox* Frame1 = nullptr;
    coils::CoilCombo* ComboSpecificGravity = nullptr;
    QLabel* LabSpecificGravity = nullptr;
    coils::CoilCombo* ComboGalPerMin = nullptr;
    QLabel* LabGalperMin = nullptr;
    coils::CoilCombo* ComboRefrigerantType = nullptr;
    QLabel* LabRefType = nullptr;
    coils::CoilCombo* ComboSpecificHeat = nullptr;
    QLabel* LabSpecificHeat = nullptr;
    coils::CoilCombo* ComboCondenserTemp = nullptr;
    QLabel* LabCondenserTemp = nullptr;
    coils::CoilCombo* ComboTempOfFluidInCoil = nullptr;
    QLabel* LabTempOfFluidInCoil = nullptr;
    // Frame "Air Properties, F".
    QGroupBox* Frame3 = nullptr;
    coils::CoilCombo* ComboAirDryBulb = nullptr;
    QLabel* LabAirDryBulb = nullptr;
    coils::CoilCombo* ComboAirWetBulb = nullptr;
    QLabel* LabWetBulb = nullptr;
    // Frame "Results Format".
    QGroupBox* Frame4 = nullptr;
    QLabel* LabStepBy = nullptr;
    std::array<QRadioButton*, 2> OptCFMorFPM {}; // objectName OptCFMorFPM_0, OptCFMorFPM_1
    coils::CoilCombo* ComboMinFaceVelocity = nullptr;
    QLabel* Labmin = nullptr;
    coils::CoilCombo* ComboVelocityStep = nullptr;
    QLabel* LabStep = nullptr;
    coils::CoilCombo* ComboMaxfaceVelocity = nullptr;
    QLabel* Labmax = nullptr;
    // Outside the frames.
    QPushButton* CmdCalculate = nullptr;
    QListWidget* List1 = nullptr;
    coils::FlexGrid* grid1 = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    // Commands.
    QPushButton* cmdExcel = nullptr;
    QPushButton* CmdFindMatchingCoils = nullptr;
    QPushButton* CmdEnd = nullptr;
    QMenu* File = nullptr;
    QAction* MnuSave = nullptr;
    QAction* MnuSaveAs = nullptr;
    QAction* MnuOpen = nullptr;
    QAction* MnuPreferences = nullptr;
    QAction* MnuExit = nullptr;
    QAction* PrintReport = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void createCoilProperties(QWidget* client);
    void createFluidProperties(QWidget* client);
    void createAirProperties(QWidget* client);
    void createResultsFormat(QWidget* client);
    void createOutsideControls(QWidget* client);
    coils::CoilCombo* addEntry(QWidget* frame, const char* name, const QRect& field, QLabel* label);
    void connectHandlers();
    void createCommands(QWidget* client);
    void connectCommands();
    bool CommandShortcut(int keyCode, int shift);
    void ReadJobFileIntoEntries(const QString& path);
    void SetOption(int index, bool chosen);

    void LayOutGridHeader();
    void FillInputLists();
    void SetUpDutyType(const QString& duty);
    void StandardChange();
    void EnableWithLabel(QWidget* entry, bool enabled);
    static void RefillKeepingText(coils::CoilCombo* combo, const QStringList& entries);
    coils::CoilEngineHooks EngineHooks();

    QWidget* mClient = nullptr;
    QHash<const QWidget*, QLabel*> mLabelOf;
    QList<coils::CoilCombo*> mEntries;
    bool mInCalculate = false;
    bool mInDutyClick = false;
    bool mInDutyChange = false;
    bool mInPatternClick = false;
    bool mInCondenserTemp = false;
    bool mSelectingFromCode = false;
    bool mQuickSelectorRun = false;
    bool mCalculationCompleted = false; // the latest calculation reached its results
    // The entries the results were calculated from; none while a calculation runs and after one
    // that a check refused (the engine may have emptied or half-written its step results).
    std::optional<coils::CoilDesignInputs> mResultsOf;
    std::optional<coils::ResultsTable> mShownTable; // the table grid1 and List1 were last filled from
    bool mGridFilled = false; // a calculation has written its results into grid1
    QString mJobFileName;
    CommandWindows mCommandWindows;
    coils::ExportFiles mExports; // the workbooks of "to Excel", removed with the window
};

// The one design window; nullptr until the quick selector has loaded it.
Form1* form1();
// Creates the design window (not yet loaded); the quick selector's load calls it.
Form1* createForm1();
void destroyForm1();
