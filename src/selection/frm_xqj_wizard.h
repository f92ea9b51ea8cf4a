#pragma once
// frmXQJWizard, "XQJ Wizard": the seven pages on which the user describes how a plenum fan is
// installed (plenum geometry, outlet, outlet airflow, outlet duct, wall distances) before a
// search; the last page shows the outlet duct loss and the wall-proximity factors per wheel size
// (blowersl_plenum.h) and Finish decides whether the search applies them. The answers are kept
// until the program ends.

#include "shell/gui/single_window.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;

// The answers of the last finished run, which the next run of the wizard shows again. Finish
// writes them together; they last until the program ends.
struct PlenumWizardAnswers {
    bool HasAnswers = false; // a run was finished
    std::array<int16_t, 2> GeometryAnswers {}; // optNorE, optForB
    std::array<int16_t, 2> DuctAnswers {}; // optRorA, optRecOrRound
    QString DuctWidth;
    QString DuctHeight;
    QString DuctDiameter;
    int16_t SkipWall = 0;
    QString WallA;
    QString WallB;
    QString WallH;
};
extern PlenumWizardAnswers gPlenumAnswers;
// Forgets the answers, as at program start.
void ResetXqjWizard();

class frmXQJWizard : public QDialog,
                     public SingleWindow<frmXQJWizard, WindowOwner::CurrentWindow, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    friend SingleWindow;
    // Loads the wizard and shows it modally; the search waits until it closes.
    static void showWizard();
    ~frmXQJWizard() override;

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void SSTab1_Click(int previousTab);
    void cmdNext_Click();
    void cmdPrevious_Click();
    void cmdCancel_Click();
    void cmdMoreInfo_Click();
    void chkSPCF_Click();
    void chkWallProximityCF_Click();
    void chkSkipWallProximity_Click();
    void optRecOrRound_Click(int index);
    void SetWallProximityStep();
    // Recomputes the loss and the factors from the pages as they stand (blowersl_plenum.h).
    void ComputePlenumCorrections();
    // Shows a page as a click on its tab does, with the check of the page left.
    void showPage(int page);
    bool unloaded() const { return mUnloaded; }

    QTabWidget* SSTab1 = nullptr;
    QCheckBox* chkNeverShowWizard = nullptr;
    std::array<QRadioButton*, 2> optNorE {};
    std::array<QRadioButton*, 2> optForB {};
    std::array<QRadioButton*, 2> optRorA {};
    std::array<QRadioButton*, 2> optRecOrRound {};
    QGroupBox* frameRectangularDuct = nullptr;
    QGroupBox* frameRoundDuct = nullptr;
    QLineEdit* txtDuctWidth = nullptr;
    QLineEdit* txtDuctHeight = nullptr;
    QLineEdit* txtDuctDiameter = nullptr;
    QCheckBox* chkSkipWallProximity = nullptr;
    QLineEdit* txtWallDimensionA = nullptr;
    QLineEdit* txtWallDimensionB = nullptr;
    QLineEdit* txtWallDimensionH = nullptr;
    QGroupBox* FrameOutletLossesResult = nullptr;
    QLineEdit* txtSP = nullptr;
    QLineEdit* txtCFM = nullptr;
    QLineEdit* txtStaticLoss = nullptr;
    QLineEdit* txtFPM = nullptr;
    QLineEdit* txtCorrectedSP = nullptr;
    QLineEdit* txtCurveNum = nullptr;
    QCheckBox* chkSPCF = nullptr;
    QGroupBox* FrameWallProximityResults = nullptr;
    QTableWidget* flexCF = nullptr;
    QLabel* lblWOV = nullptr;
    QLabel* lblSize = nullptr;
    QCheckBox* chkWallProximityCF = nullptr;
    QPushButton* cmdMoreInfo = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    frmXQJWizard(QWidget* parent);
    void createControls();
    void createStartPages();
    void createDuctPages();
    void createResultsPage();
    void connectHandlers();
    void unload();
    // The check of the page left; false (the message shown, the page shown again) when it fails.
    bool checkPage(int page);
    void afterPageChange();
    // Places the window 100 twips in from its owner's corner, whole on the owner's screen.
    void placeOverOwner();

    bool mLoading = false;
    bool mPageGuard = false;
    bool mUnloaded = false;
    bool mLossComputed = false; // the last calculation worked out the loss
    bool mWallsComputed = false; // and scanned every size
    int mCurrentPage = 0;
};
