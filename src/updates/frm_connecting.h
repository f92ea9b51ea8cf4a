#pragma once
// frmConnecting ("Retrieving Availability Info"): the small box that stands on the screen while
// the availability database is fetched. It asks the user to wait; its two bars stay hidden and
// only count with its timer.

#include "shell/gui/single_window.h"

class QLabel;
class QProgressBar;
class QTimer;

class frmConnecting : public UnloadableDialog,
                      public SingleWindow<frmConnecting, WindowOwner::CurrentWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    // Shows the box modeless, centred on the owner, and paints it at once.
    static void showModeless(QWidget* owner);
    // Unloads the box when it is loaded.
    static void unloadIfLoaded();
    // How many times the box was loaded in this run (tests).
    static int timesLoaded();
    ~frmConnecting() override;

    void Form_Load();
    void Timer1_Timer();

    QLabel* Label1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    QTimer* Timer1 = nullptr;

private:
    explicit frmConnecting(QWidget* parent = nullptr);
};

// Starts the count of loads afresh, as at program start.
void ResetFrmConnecting();
