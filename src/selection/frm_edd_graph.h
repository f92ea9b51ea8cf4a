#pragma once
// frmEDDGraph: the large tap-curve chart of a direct-drive model (DrawDirectDriveCurve,
// dd_chart.h), resizable, with Curve to Clipboard, Print and Close. The direct-drive selection's
// curve zoom opens it modeless for the chosen row. The documents never use the window: they draw
// their curve on a chart of their own (WriteDirectDriveGraphFile).
//
// The window keeps the selection it was opened with (series, model, curve-table row and the duty
// in CFM and in. wg) and draws that at every layout and print, whatever the unit mode and
// whatever the selection window's shared globals hold by then.

#include "engine/direct_drive.h"
#include "selection/curve_window.h"
#include "shell/gui/single_window.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class FanChart;
}

// The chart's size as designed (twips), before any layout: the shape of the documents' curve.
inline constexpr int kEddGraphLargeDesignWidth = 9780;
inline constexpr int kEddGraphLargeDesignHeight = 5700;

class frmEDDGraph : public CurveWindow,
                    public SingleWindow<frmEDDGraph, WindowOwner::Caller, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    // The one instance, loaded on first use (Form_Load runs) and left hidden.
    friend SingleWindow;
    // The curve zoom: unloads a loaded window, loads it afresh owned by `owner`, restores its
    // saved placement, takes the selection (the duty in CFM and in. wg), captions it
    // "<model> Fan Curve" and shows it modeless; the first layout draws the chart.
    static frmEDDGraph* openFor(QWidget* owner, const DirectDrivePoint& selection);
    ~frmEDDGraph() override;

    void Form_Load();
    void Form_Resize() override;
    // Draw: the chart of the selection. A failure is reported in a message box, never passed on
    // out of the click.
    void cmdDraw_Click();
    void cmdPrint_Click();
    void cmdCurvetoClipboard_Click();
    void cmdClose_Click();
    // After a switch of units: the chart drawn again in the units in force from the same
    // selection, once it has been laid out. Nothing when it shows those units already.
    void ShowInUnits();

    // What Draw draws: Series, Model, CurveRow and the duty CFM / SP in inch-pound units.
    void setSelection(const DirectDrivePoint& selection) { mSelection = selection; }
    const DirectDrivePoint& selection() const { return mSelection; }

    platform::FanChart* GraphLarge = nullptr;
    QPlainTextEdit* txtAMCAStatement = nullptr; // always hidden and empty here
    QPushButton* cmdCurvetoClipboard = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDraw = nullptr; // never shown
    QCheckBox* chkResize = nullptr; // hidden; ticked by the opener to restore and save the placement
    QCheckBox* chkPrintToFile = nullptr; // hidden; ticked, a drawing also writes the graph file
    QLabel* picGraph = nullptr; // hidden

protected:
    void Form_Unload() override;
    // Draw without its report: the layout and Print report a failure their own way.
    void draw();
    // Activation: the direct-drive selection and this window follow a switch of units made
    // meanwhile.
    void changeEvent(QEvent* event) override;

private:
    explicit frmEDDGraph(QWidget* parent);
    DirectDrivePoint mSelection;
    bool mDrawnMetric = false; // the units of the last drawing
};
