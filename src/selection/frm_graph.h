#pragma once
// frmGraph ("Interactive Fan Curve"): the large performance graph of the belt-drive model chosen
// on the blower selection, with its RPM options, the read-out row that rates the fan under the
// cursor, markers, the clipboard copy, the fan-curve report and the series' AMCA statement and
// user notes. DrawFanCurve (fan_curve_chart.h) draws on GraphLarge. The documents never use the
// window: they draw their curve on a chart of their own (WriteFanCurveGraphFile), so that a window
// the user has open keeps its option, speeds, notes and drawing.
//
// The window exists once. The blower selection unloads and loads it afresh on every opening;
// the RPM option, the specified RPMs and the user notes outlive it in gRpmOption,
// gSpecifiedMotorRpm, gSpecifiedBlowerRpm and gGraphUserNotes (shell/globals.h).

#include "selection/curve_window.h"
#include "selection/fan_curve_math.h"
#include "shell/gui/single_window.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class RatingTablesSnapshot;

namespace platform {
class FanChart;
}

// The chart's size as designed (twips), before any layout: the shape of the documents' curve.
inline constexpr int kGraphLargeDesignWidth = 9600;
inline constexpr int kGraphLargeDesignHeight = 3900;

// Colours of the read-out (as red, green, blue).
inline const QColor kReadoutOverLimit(255, 192, 192);
inline const QColor kReadoutCheckLimit(255, 255, 128);
inline const QColor kReadoutEfficiencyGood(192, 255, 192);
inline const QColor kReadoutStatusProblem(255, 0, 0);
inline const QColor kReadoutStatusOk(0, 128, 0);

class frmGraph : public CurveWindow,
                 public SingleWindow<frmGraph, WindowOwner::Caller, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    // The one instance, loaded (Form_Load runs) on first use, owned by the given window and left
    // hidden; isLoaded() lets an opener unload a loaded window first.
    friend SingleWindow;
    ~frmGraph() override;

    // Event handlers, by their names.
    void Form_Load();
    void Form_Resize() override;
    // Activation: the blower selection and this window follow a switch of units made meanwhile.
    void Form_Activate();
    // After a switch of units: the read-out's titles in the units in force, its figures cleared,
    // and the chart drawn again in those units from the inputs of its last drawing (the rating,
    // the option and the speeds stay). Nothing when the window shows the units in force already.
    void ShowInUnits();
    void cmdDraw_Click();
    void optRPMType_Click(int index);
    void lblMotorRPM_Click();
    void lblBlowerRPM_Click();
    void txtSpecifiedRPM_Change();
    void cmdApply_Click();
    void cmdClearMarks_Click();
    void cmdCurvetoClipboard_Click();
    void cmdPreview_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
    // The chart's mouse-move with the position in the chart control's pixels (from its top left)
    // and its click, which uses the last mouse-move's position.
    void GraphLarge_MouseMove(double x, double y);
    void GraphLarge_Click();

    // Procedures other windows use.
    void CalculateAtCursor();
    void PrintGraphReport(bool preview);
    void ResetGraphCursor();
    void CopyComponentGrid();

    // The option button that is selected, 0 to 5.
    int selectedRpmOption() const;
    // The markers placed since the last drawing.
    int markerCount() const { return mMarkerCount; }
    bool crossHairShown() const { return mCrossHair; }

    // What GraphLarge shows: the inputs of its drawing (none when it failed) and the marks the
    // user placed on it since, at the values of the axes there. The printed graph is drawn afresh
    // from them at the page's shape.
    std::optional<FanCurveInputs> drawnCurve;
    QList<QPointF> placedMarks;

    // Controls of the window.
    platform::FanChart* GraphLarge = nullptr;
    QGroupBox* FrameRPMOptions = nullptr;
    std::array<QRadioButton*, 6> optRPMType {};
    std::array<QLabel*, 3> lblMotorRPM {};
    std::array<QLabel*, 3> lblBlowerRPM {};
    QLineEdit* txtSpecifiedMotorRPM = nullptr;
    QLineEdit* txtSpecifiedBlowerRPM = nullptr;
    QPushButton* cmdApply = nullptr;
    QLineEdit* txtWhiteBackground = nullptr; // hidden; its background is the read-out's normal one
    QGroupBox* frameCalc = nullptr;
    std::array<QLabel*, 9> lblCTitle {};
    QLabel* lblCCfm = nullptr;
    QLabel* lblCSP = nullptr;
    QLabel* lblCHP = nullptr;
    QLabel* lblCRPM = nullptr;
    QLabel* lblCOV = nullptr;
    QLabel* lblCSE = nullptr;
    QLabel* lblLwa = nullptr;
    QLabel* lblSones = nullptr;
    QLabel* lblCStatus = nullptr;
    QCheckBox* chkCalcOnClick = nullptr;
    QPushButton* cmdClearMarks = nullptr;
    QLineEdit* txtMouseClickMessage = nullptr;
    QGroupBox* frameComponent = nullptr; // the copy of the blower window's component grid
    QTabWidget* SSTab1 = nullptr; // tab 0 "AMCA Statement", tab 1 "User Notes"
    QPlainTextEdit* txtAMCAStatement = nullptr;
    QPlainTextEdit* txtUserNotes = nullptr;
    QPushButton* cmdCurvetoClipboard = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDraw = nullptr; // never shown
    QCheckBox* chkResize = nullptr; // hidden; ticked by the opener to restore the placement
    QCheckBox* chkPrintToFile = nullptr; // hidden; ticked, a drawing also writes the graph file
    QLineEdit* txtCFMScale = nullptr; // hidden; airflow axis scale written by DrawFanCurve
    QLabel* picGraph = nullptr; // hidden; the graph file's picture

    // Window state.
    double mCursorCfm = 0; // the point under the cursor, in the axes' units
    double mCursorSp = 0;
    int32_t mMarkerX = 0; // the cursor in drawing coordinates (y upwards)
    int32_t mMarkerY = 0;
    bool mSoundAvailable = false;
    bool mNoComponentGrid = false;
    QColor mWhiteBackColor;

protected:
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    explicit frmGraph(QWidget* parent = nullptr);
    void createControls();
    void selectRpmOption(int index);
    void setCrossHair(bool on);
    void clearReadout();
    void showReadoutTitles();
    // Temperature and altitude as the blower selection shows them (standard air without it).
    void readAirConditions(float& temperature, float& altitude) const;

    bool mCrossHair = false;
    bool mReadoutMetric = false; // the units of the read-out's titles and of the chart
    int mMarkerCount = 0;
    QPointF mLastMouse; // the last mouse-move over the chart, in its pixels
    // The rating's table look-ups from memory while the window is open, so that the read-out
    // reads no file as the mouse moves.
    std::unique_ptr<RatingTablesSnapshot> mRatingTables;
};
