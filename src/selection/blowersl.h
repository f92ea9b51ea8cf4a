#pragma once
// Blowersl, the blower selection window, in two stages: the series picker (the product tree,
// thumbnails and feature texts of the ticked series) and the duty entry with its search, which
// rates every catalogue model of the ticked series and ranks the ones that fit by static
// efficiency. One instance, modeless, owned by the main window. The search's logic is widget-free
// (blowersl_ranking.h, blowersl_plenum.h); the handlers here read the controls, call it and show
// the answer. Handlers keep their names and are public, so that tests drive the window.
//
// After a search the results grid lists the ranked models; the row the user picks is shown in the
// detail tabs (limits and sizes, octave bands, ducted sound, the small fan curve and the component
// configurations), and the action buttons act on it. The grid counts rows from the heading:
// row 0 is the heading (the table's horizontal header), data row r is table row r - 1.

#include "engine/sound.h"
#include "selection/blowersl_ranking.h"
#include "selection/small_curve.h"
#include "shell/gui/single_window.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class ProductTree;
class QAction;
class QComboBox;
class QMenu;
class QTabWidget;
namespace platform {
class FanChart;
}
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QTimer;
class QTreeWidgetItem;

// A single-speed direct-drive family ticked on the picker, for the direct-drive window.
struct DdSeriesEntry {
    QString Series; // the family code IsFixedPerformanceSeries gives; empty when none
    int16_t Flag = 0; // wall fans: 0 plain, 1 BGS, 2 RJS, 3 RJB, 4 BGX, 5 RJX
};
// The direct-drive families the picker handed on with its last Continue: entries 1..Count of
// List; element 0 stays empty. The list grows as needed.
struct DdSeriesSelection {
    QList<DdSeriesEntry> List { DdSeriesEntry {} };
    int Count = 0;
};
extern DdSeriesSelection gDdSeries;
// The direct-drive window's inputs as Back left them (the boxes' figures, the altitude text),
// which the window opened next starts from; 0 and empty for none.
struct DdRememberedInputs {
    double Sp = 0;
    double Cfm = 0;
    double Temperature = 0;
    QString Elevation;
};
extern DdRememberedInputs gDdLast;
// Empties the hand-over and the remembered inputs, as at program start.
void ResetBlowersl();
// The component horsepower limits of the selected model (the largest and smallest BearingHP of
// its COMPON.DBF rows); the interactive curve rates its cursor point against them.
struct ComponentHpLimits {
    double MaxHp = 0;
    double MinHp = 0;
};
extern ComponentHpLimits gComponentLimits;
// Puts the limits back to 0, as at program start.
void ResetBlowerslComponents();
// Which selection window acted last: false the blower selection, true the direct-drive window.
extern bool gFromDirectDriveScreen;
// Puts gFromDirectDriveScreen back to false, as at program start.
void ResetBlowerslActions();
// The motor horsepower an action needs for the model (it preselects the motor on the drive
// screen): motorHpFactor x bhp, raised to just under the model's Torque.Dbf Min_HP and to its
// [Blowers] Minimum HP (the row of its shaft diameter in inches when there is one). Single
// precision, as the drive screen compares it. Throws platform::DbError when a table cannot be
// read.
float NeededMotorHp(const QString& model, float bhp, float motorHpFactor, double shaftInches);

class Blowersl : public QWidget,
                 public RankedList,
                 public SingleWindow<Blowersl, WindowOwner::MainWindow, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    // The one instance, loaded on first use (owned by the main window when there is one).
    friend SingleWindow;
    // Shows the window modeless: stage 1 after a fresh load. Commands 14 and 1033.
    static void showSelection();
    ~Blowersl() override;

    // Who shows the direct-drive selection window; while nobody does, its series are greyed in
    // the tree. Tests put a recorder here.
    static std::function<void()>& directDriveWindow();
    // Runs the plenum-fan wizard modally (default: frmXQJWizard); tests drive it themselves.
    static std::function<void()>& plenumWizard();

    // Window events and methods, by their names.
    void Form_Load();
    // Activation: the series thumbnails, and the unit captions when the units were switched while
    // the window was open.
    void Form_Activate();
    // The unit captions of the duty (airflow, pressure, temperature, altitude) and the altitude
    // list in the units in force. After a switch of units while the window is open the typed duty
    // is converted into the new units with them, so that what the boxes hold stays the duty the
    // user typed and the search reads it in the units the captions name.
    void ShowUnitCaptions();
    // The window after a switch of units made while it was open: the captions and the typed duty
    // (ShowUnitCaptions) and every figure of the last search in the new units, converted from
    // what the search and the row's details hold - the grid's power column and headings, the
    // search title, the details of the row shown, its small curve and the curve window. The
    // results stay shown, with their row, sort and tab. Nothing when the window shows the units
    // in force already. Activation runs it; so does the curve window's.
    void FollowUnits();
    void Form_Resize();
    void Form_Unload();
    void ShowSearchStage();
    void ShowSeriesPicker();
    void FillSeriesList(bool& bolClearSelectedList);
    void ShowSeriesThumbnails();
    void cmdCloseSelection_Click();
    void command6_Click();
    void cmdContinue_Click();
    void cmdContinueSelection_Click();
    void cmdCrossReference_Click();
    void command5_Click();
    void txtCFM_Change();
    void txtSP_Change();
    void txtTemperature_Change();
    void txtAltitude_Change();
    void cboWhereOnFanCurve_Click();
    void cboAltitude_Change();
    void cboAltitude_Click();
    void lblCFM_Click();
    void lblCFM_DblClick();
    void timerDebug_Timer();
    void pvTree_NodeCheck(int node);
    void pvTree_NodeChanged(int node);
    void pvTree_NodeDblClick(int node);
    void pvTree_NodeSelected(int node);
    // The click rules, judged on the node's tick as the handler finds it.
    void pvTree_NodeClick(int node);
    // Rates the ticked series (the rating loop with its progress frame); false after a failure.
    bool RateCheckedSeries();

    // Results grid (blowersl_results.cpp).
    void FillResultsGrid();
    QString PartNumberHeading(const QString& model);
    void SizeGridColumns(QTableWidget* grid, int layout);
    // Any click on the grid; mouseRow 0 is the heading row.
    void grdModels_Click(int mouseRow, int mouseCol);
    void grdModels_RowColChange();
    void grdModels_SelChange();
    void grdModels_MouseUp(Qt::MouseButton button, const QPoint& globalPos);
    void mnuCopySelection_Click();
    void mnuCopyEntireGrid_Click();
    // The grid's current row, counted from the heading (1 = first data row; 0 = none).
    int gridRow() const;
    // The text of a cell, row counted as above (0 = heading); empty outside the grid.
    QString gridText(int row, int column) const;

    // Selected model details and the ducted sound level (blowersl_details.cpp).
    void ShowModelDetails();
    void framespecs_Click(int previousTab);
    void cmdSee_Click();
    void ShowOnlineAvailability();
    void ComputeDuctedDba();
    void ShowDuctedDba();
    void rtfDuctedOR_Click();
    void rtfDuctedAnd_Click();

    // Configuration tab (blowersl_components.cpp).
    void FillComponentGrids();

    // Small fan curve (blowersl_small_curve.cpp).
    void DrawSmallCurve();
    void cmdCurvetoClipboard_Click();

    // Actions on the selected model (blowersl_actions.cpp).
    void Command7_Click(int index);
    void graphSmall_Click();
    void cmdSound_Click();
    // Greys the actions whose windows this program does not have yet; run after the details
    // have enabled all nine.
    void greyUnbuiltActions();
    // The needed motor HP of the last action click.
    float mNeededMotorHp = 0;

    // The selection list (blowersl_tenlist.cpp): Print List after the actions' common preamble.
    void PrintSelectionList();

    // Window state.
    int16_t mStage = 1;
    int mLoadWidth = 0; // twips
    bool mFavourites = false;
    std::array<QRect, 26> mThumbnailRects; // twips, of picSelected(0..24)
    int16_t mCfmLabelClicks = 0;
    int16_t mShownRow = 99;
    QString mModelsHeader;
    std::array<QString, 201> mSeriesCodes;
    std::array<int16_t, 201> mSeriesCertification {};
    int16_t mSeriesCount = 0;

    // Stage 1.
    QFrame* frameTVTree = nullptr;
    ProductTree* pvTree = nullptr;
    std::array<QLabel*, 25> picSelected {};
    QLabel* picSource = nullptr;
    QGroupBox* frameDetailedSpecs = nullptr;
    QTextEdit* rtfFeatures = nullptr;
    QTextEdit* rtfCommon = nullptr;
    QPushButton* cmdCrossReference = nullptr;
    QLabel* lblWebSiteCatalogue = nullptr;
    QPushButton* cmdCloseSelection = nullptr;
    QPushButton* cmdContinueSelection = nullptr;
    // Both stages.
    QListWidget* List2 = nullptr;
    QPushButton* cmdContinue = nullptr;
    QPushButton* command6 = nullptr;
    // Stage 2.
    QGroupBox* SearchParameters = nullptr;
    QLabel* lblCFM = nullptr;
    QLineEdit* txtCFM = nullptr;
    QLabel* lblSP = nullptr;
    QLineEdit* txtSP = nullptr;
    QLabel* lblTemperature = nullptr;
    QLineEdit* txtTemperature = nullptr;
    QLabel* lblAltitude = nullptr;
    QComboBox* cboAltitude = nullptr;
    QLineEdit* txtAltitude = nullptr;
    QComboBox* cboWhereOnFanCurve = nullptr;
    QTimer* timerDebug = nullptr;
    QPushButton* command5 = nullptr;
    QLabel* lblSearching = nullptr;
    QGroupBox* StatusFrame = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QGroupBox* Framegrd = nullptr;
    QTableWidget* grdModels = nullptr;
    QMenu* mnuPopUp = nullptr;
    QAction* mnuCopySelection = nullptr;
    QAction* mnuCopyEntireGrid = nullptr;
    std::array<QPushButton*, 9> Command7 {};

    // Results grid state, by ranked position p (1..500).
    std::vector<std::array<QString, 12>> mResultData; // row p - 1: catalogue texts 1..11
    SoundBandTable mResultBands; // row p: octave bands 1..8
    std::array<QString, kRankPositions + 1> mResultAmcaText;
    int16_t mSelectedResult = 0;
    int16_t mSortColumn = 0;
    int16_t mSortOrder = 0;
    bool mGridBusy = false;
    int mLwaColumnWidth = 0; // twips
    int mSonesColumnWidth = 0; // twips

    // Detail tabs: 0 "Performance", 1 "Availability" (withdrawn), 2 "Component Information".
    QTabWidget* framespecs = nullptr;
    QLabel* lblShaft = nullptr;
    QLabel* lblShaftLength = nullptr;
    QLabel* lblRpm = nullptr;
    QLabel* lblBhpTit = nullptr;
    QLabel* lblBhp = nullptr;
    QLabel* lblOutlet = nullptr;
    QLabel* lblTip = nullptr;
    QLabel* lblWheel = nullptr;
    QLabel* lblWeight = nullptr;
    QLabel* lblAMCATitle = nullptr;
    QLabel* lblAmcaInfo = nullptr;
    // lbl63 .. lbl8000, by band 1..8 (element 0 unused).
    std::array<QLabel*, 9> lblBands {};
    QFrame* frameNonStandardModel = nullptr;
    QTextEdit* rtfDuctedOR = nullptr;
    QTextEdit* rtfDuctedAnd = nullptr;
    QLabel* lblDuctedOr = nullptr;
    QLabel* lblDuctedAnd = nullptr;
    QPushButton* cmdSee = nullptr;
    QPushButton* cmdSound = nullptr;
    QPushButton* cmdCurvetoClipboard = nullptr;
    platform::FanChart* graphSmall = nullptr;
    // The shaft diameter in inches, kept apart from lblShaft, which shows centimetres in SI units.
    double mShaftInches = 0;
    // The shaft of the model shown, as the catalogue or the drive chosen gives it (diameter text
    // and length in inches): lblShaft and lblShaftLength show it in the units on screen, also
    // after a change of units.
    QString mShaftText;
    QString mShaftLengthText;
    void setShaft(const QString& diameter, const QString& lengthInches);
    void showShaft();
    // What the unit-dependent figures of the row shown are made from besides its catalogue texts
    // (mResultData of mSelectedResult): its fan speed and the searched airflow (CFM).
    double mShownRpm = 0;
    float mShownCfm = 0;
    // The inputs of the small curve drawn last; none when it could not be drawn.
    std::optional<SmallCurveInputs> mSmallCurveInputs;
    // The [Blowers] row's answer for the Drives action (Command7(4)) of the row shown.
    bool mDrivesAllowed = true;

    // Configuration tab: frames 1, 3, 4 and 5 (no 2) and their grids.
    std::array<QFrame*, 6> frmComponent {};
    QTableWidget* flxComponent1 = nullptr;
    QTableWidget* flxComponent2 = nullptr;
    QTableWidget* flxComponent3 = nullptr;
    QTableWidget* flxComponent4 = nullptr;
    QLabel* lblShaftLabel1 = nullptr;
    QLabel* lblShaftLabel2 = nullptr;
    QLabel* lblBaseFeet = nullptr;
    // The heading blocks above the component grids, by layout 1..4 (flxComponent1..4): the
    // vertical divider lines LineV1..LineV4 (LineV[layout][i] = line i, element 0 unused) and the
    // heading rectangles Shape1(0..3) (Shape1[layout - 1]), all in the parent of their grid.
    // SizeGridColumns puts each column between two lines (x() of the widgets); the first column
    // starts at the rectangle's left edge.
    std::array<std::vector<QWidget*>, 5> LineV;
    std::array<QWidget*, 4> Shape1 {};
    QString mLastComponentModel;

    // The printed selection list's data source ("select * from [TenList]" while a list prints).
    QString datReportRecordSource;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Blowersl(QWidget* owner);
    void createControls();
    void createPickerControls();
    void createSearchControls();
    void createResultsControls(); // blowersl_results.cpp
    void setUpResultsGrid(); // the grid's headings, colours and widths at load
    void restoreResultsColumns(); // the model heading and columns 2, 8, 9 before a search
    void placeStageTwoButtons(); // Close, Back and the action column at load
    void layOutComponentGrids(); // the four component layouts stacked, their columns sized
    void createDetailControls(); // blowersl_details.cpp
    bool computeDuctedLevels(); // blowersl_details.cpp
    // The limits, sizes and speeds of the row shown in the units in force (blowersl_details.cpp).
    void showDetailFigures();
    // The results and the row shown in the units in force after a switch (blowersl_details.cpp).
    void showFiguresInUnits();
    void drawSmallCurve(const SmallCurveInputs& inputs); // blowersl_small_curve.cpp
    // The power cells and the headings naming their unit, from the ranked BHPs
    // (blowersl_results.cpp).
    void showPowerColumn();
    void showSearchTitle(); // the plenum adjustments of the last search, blowersl_search.cpp
    void createComponentControls(); // blowersl_components.cpp
    void connectHandlers();
    void connectTreeHandlers();
    void connectSearchHandlers();
    void loadAltitudeList();
    void greyUnbuiltNodes();
    void applyClickRules(int node, int foundState);
    void hideResultsOnChange();
    void showRanking();
    QString nodeSeriesCode(int node, bool featuresPane) const;
    bool isWallFamily(int node) const;

    bool mLoading = false;
    bool mUnloaded = false;
    bool mCaptionsMetric = false; // the units the duty's captions and boxes are in
    int mBoxToggled = -1; // the node whose box the user just clicked
    int mBoxStateBefore = 0;
};
