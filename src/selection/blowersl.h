#pragma once
// Blowersl, the blower selection window, in two stages: the series picker (the product tree,
// thumbnails and feature texts of the ticked series) and the duty entry with its search, which
// rates every catalogue model of the ticked series and ranks the ones that fit by static
// efficiency. One instance, modeless, owned by the main window. The search's logic is widget-free
// (blowersl_ranking.h, blowersl_plenum.h); the handlers here read the controls, call it and show
// the answer. Handlers keep their names and are public, so that tests drive the window.
//
// The results grid shows the rank and model of each ranked position; the detail tabs and the
// actions on the chosen row come with the results grid's own work.

#include "selection/blowersl_ranking.h"

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>

class ProductTree;
class QComboBox;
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
// Entries 1..gDdSeriesCount; element 0 stays empty. Grows as needed.
extern QList<DdSeriesEntry> gDdSeriesList;
extern int gDdSeriesCount;
// The direct-drive window's remembered inputs.
extern double gDdLastSp;
extern double gDdLastTemperature;
extern QString gDdLastElevation;
extern QString gMessageText;

class Blowersl : public QWidget, public RankedList {
    Q_OBJECT
public:
    // The one instance, loaded on first use (owned by the main window when there is one).
    static Blowersl* instance();
    static bool isLoaded();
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
    void Form_Activate();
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

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Blowersl(QWidget* owner);
    void createControls();
    void createPickerControls();
    void createSearchControls();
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
    int mBoxToggled = -1; // the node whose box the user just clicked
    int mBoxStateBefore = 0;
};
