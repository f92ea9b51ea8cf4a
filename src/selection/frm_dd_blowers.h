#pragma once
// frmDDBlowers: the selection of single-speed direct-drive fans. The blower selection opens it
// when the ticked series are fixed-speed direct-drive families (Blowersl::directDriveWindow()):
// the user types the duty, picks the motor phase and the rank order, and Search rates every
// model of those families on its speed taps (frm_dd_blowers_search.cpp); the grid lists the
// models whose taps bracket the duty (frm_dd_blowers_grid.cpp), the chosen row shows its tap
// curves and sound (frm_dd_blowers_details.cpp) and the actions hand it on
// (frm_dd_blowers_actions.cpp). Loading, the inputs, the settings and closing are in
// frm_dd_blowers.cpp.
//
// Units: the boxes hold display units (CFM and in. wg, or l/s and Pa). The duty the search ran
// for is also kept once in inch-pound units (dutyCfm(), dutySp()), so the charts, the sound and
// every hand-over take CFM and in. wg whatever the unit mode, instead of converting the shared
// selection globals back and forth.

#include "shell/gui/single_window.h"

#include <QPointer>
#include <QSqlRecord>
#include <QString>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class QWidget;

namespace platform {
class FanChart;
}

// Which taps the models of the last search have: 0 none yet, 1 high only, 2 high and medium,
// 3 all three. Decides the grid's column layout.
extern int16_t gDdTapLayout;
// Puts gDdTapLayout back to 0, as at program start.
void ResetDdBlowersGrid();

// The grid's airflow and pressure cells keep under this role the duty point they show, in CFM
// or in. wg.
inline constexpr int kRatedFigureRole = Qt::UserRole + 1;

// Airflow colours of the grid by deviation from the desired airflow (red, green, blue).
inline constexpr int kDdWithin5Percent[3] { 0, 192, 0 };
inline constexpr int kDdWithin10Percent[3] { 240, 223, 15 };
inline constexpr int kDdBeyond10Percent[3] { 255, 0, 0 };

class frmDDBlowers : public UnloadableDialog,
                     public SingleWindow<frmDDBlowers, WindowOwner::MainWindow, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    // The one instance, loaded on first use (Form_Load runs) and left hidden; owned by the main
    // window when there is one.
    friend SingleWindow;
    // Loads the window when needed and shows it modeless: what the blower selection's Continue
    // does for direct-drive families.
    static void showWindow();
    ~frmDDBlowers() override;

    // Loading and the inputs (frm_dd_blowers.cpp).
    void Form_Load();
    void cboOrder_Click();
    void cboPhase_Click();
    void txtCFM_Change();
    void txtSP_Change();
    void txtTemp_Change();
    void txtTolerance_Change();
    void comboElevation_Change();
    void comboElevation_Click();
    void chkShowSP_Click();
    void cmdContinue_Click(); // "&Back"
    // After a switch of units made while the window was open: the captions, the typed duty and
    // the elevation in the units in force, the grid's airflows, pressures and headings written
    // from the duty points the search rated, the chosen row's details and small chart drawn again
    // and the curve window with them. No search runs: the results stay, with their row and order.
    // Nothing when the window shows the units in force already. Its activation runs it; so does
    // the curve window's.
    void FollowUnits();
    void cmdClose_Click();

    // The search (frm_dd_blowers_search.cpp).
    void cmdSearch_Click();

    // The results grid (frm_dd_blowers_grid.cpp).
    void SetGridColumns();
    void Reorder();
    void UpdateResultVisibility();
    static QString MotorHpText(double hp);
    void grdModels_RowColChange();
    // The grid's current row, counted from the heading (1 = first data row; 0 = none).
    int gridRow() const;
    // Makes a data row current (1-based), column 1.
    void setGridRow(int row);
    // The text of a cell, row 0 being the heading row; empty outside the grid.
    QString gridText(int row, int column) const;
    // Rows of the grid counting the heading row.
    int gridRows() const;
    // The DDModels.dbf record of a data row's model, found by the curve-table row (its [Order])
    // in column 12; an empty record when the catalogue has none. Throws platform::DbError when
    // the catalogue is not open or cannot be read.
    QSqlRecord catalogueRecord(int row) const;

    // The details of the current row and the small chart (frm_dd_blowers_details.cpp).
    void grdModels_Click();
    void GraphSmall_Click(); // the curve zoom
    void DrawSmallCurve(int32_t curveRow);

    // The actions (frm_dd_blowers_actions.cpp).
    void Command7_Click(int index);
    void PrintSelectionList();

    // The duty of the last search in inch-pound units (CFM, in. wg), 0 before one.
    float dutyCfm() const { return mDutyCfm; }
    float dutySp() const { return mDutySp; }
    // The typed duty converted to inch-pound units (the boxes' leading numbers; SI divided).
    float typedCfmInchPound() const;
    float typedSpInchPound() const;

    // Controls (created in frm_dd_blowers.cpp; the detail tab's contents by
    // createDetailControls()).
    QGroupBox* SearchParameters = nullptr;
    QLabel* lblCFMTitle = nullptr;
    QLineEdit* txtCFM = nullptr;
    QLabel* lblSPTitle = nullptr;
    QLineEdit* txtSP = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* cboPhase = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboOrder = nullptr;
    QCheckBox* chkShowSP = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLabel* Label6 = nullptr; // hidden
    QLineEdit* txtTolerance = nullptr; // hidden, "10"
    QSpinBox* UpDown1 = nullptr; // hidden, no handler
    QLabel* lblTempTitle = nullptr; // hidden
    QLineEdit* txtTemp = nullptr; // hidden
    QLabel* lblAltitudeTitle = nullptr; // hidden
    QComboBox* comboElevation = nullptr; // hidden, sorted, editable
    QLineEdit* txtElevation = nullptr; // hidden, "0"
    QGroupBox* Framegrd = nullptr;
    QTableWidget* grdModels = nullptr; // 14 columns; grid row r is table row r - 1
    QGroupBox* frameLegend = nullptr; // the three airflow colours explained
    QTabWidget* framespecs = nullptr;
    // Details tab contents (createDetailControls()).
    platform::FanChart* GraphSmall = nullptr;
    QGroupBox* frameSound = nullptr;
    std::array<QLabel*, 9> lblBands {}; // lbl63 .. lbl8000 by band 1..8; element 0 unused
    QLabel* lblLWA = nullptr;
    QLabel* lblSones = nullptr;
    QTextEdit* rtfDuctedOR = nullptr;
    QTextEdit* rtfDuctedAnd = nullptr;
    // Command7(0..8); element 4 stays null (there is no such button).
    std::array<QPushButton*, 9> Command7 {};
    QPushButton* cmdContinue = nullptr;
    QPushButton* cmdClose = nullptr;

    // Window state.
    bool mLeftByBack = false;
    std::array<bool, 4> mTapPresent {}; // taps 1..3; element 0 unused
    // The inch-pound duty of the last search that got past its checks.
    float mDutyCfm = 0;
    float mDutySp = 0;

    // frm_dd_blowers_grid.cpp: a column's width in twips as the layout set it (0 = hidden).
    int columnTwips(int column) const;

protected:
    void Form_Unload() override;
    // frm_dd_blowers.cpp: Escape does not close the window (it has no Cancel button).
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    explicit frmDDBlowers(QWidget* owner);
    void createControls(); // frm_dd_blowers.cpp
    void createDetailControls(); // frm_dd_blowers_details.cpp: fills framespecs
    void connectHandlers(); // frm_dd_blowers.cpp
    void hideResults(); // Framegrd and framespecs hidden, then UpdateResultVisibility
    void setElevationNumber();
    void loadElevationList(); // in the units in force, sea level chosen
    // The airflow and pressure cells from the duty points they hold (frm_dd_blowers_grid.cpp).
    void showDutyCellsInUnits();
    bool mLoading = false;
    bool mUnitsMetric = false; // the units the captions, boxes and grid are in
};
