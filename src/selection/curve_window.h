#pragma once
// What the two large curve windows (frmGraph for belt-drive models, frmEDDGraph for direct-drive
// models) share of their life as resizable windows: the layout, which also draws the chart, runs
// when the window first shows and at every resize while it is visible. Loading leaves it off
// (mLayoutBusy) until the window is activated or its saved placement restored, so that loading
// and placing draw nothing of their own.

#include "shell/gui/unloadable_dialog.h"

#include <QPointer>

class QWidget;

// The size floor of the curve windows in the normal state: 800 pixels wide on a screen at least
// that wide, else 6500 twips; 4000 twips high. A maximised or minimised window is left alone.
void ApplyCurveWindowMinimumSize(QWidget* window);

class CurveWindow : public UnloadableDialog {
public:
    // The layout of the window and the drawing of its chart; does nothing while mLayoutBusy.
    virtual void Form_Resize() = 0;
    // The hidden "resizeme" box's click: restores the saved placement (normal state by default)
    // and lets the layout run.
    void chkResize_Click();

    bool mLayoutBusy = true;

protected:
    template <typename Form>
    CurveWindow(QPointer<Form>& instance, QWidget* parent, Qt::WindowFlags flags = {})
        : UnloadableDialog(instance, parent, flags)
    {
    }

    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    // Set by the first layout that got as far as drawing.
    bool mLaidOut = false;
};
