#pragma once
// frmFirewallWarning ("FireWall Settings"): the small notice shown before the program goes on
// line, telling the user that the firewall may ask to let the program through. It comes before
// every on-line action until the user ticks its box; a connection or update failure brings it
// back. Its only state is the per-user value WebUpdate\NoFirewallWarning.

#include "platform/app_settings.h"
#include "shell/gui/single_window.h"

#include <QCursor>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

// WebUpdate\NoFirewallWarning: 0 or missing shows the notice, any other number does not.
inline constexpr platform::SettingKey kNoFirewallWarning { "WebUpdate", "NoFirewallWarning", "0" };

class frmFirewallWarning : public UnloadableDialog,
                           public SingleWindow<frmFirewallWarning, WindowOwner::None> {
    Q_OBJECT
public:
    friend SingleWindow;
    // Shows the notice modally, centred on the owner (through the dialog service, window name
    // "frmFirewallWarning"); returns once it has closed.
    static int showModal(QWidget* owner);
    ~frmFirewallWarning() override;

    void Form_Load();
    void cmdOK_Click();

    QGroupBox* Frame1 = nullptr;
    QLabel* lblWarning = nullptr;
    QLabel* lblWarning2 = nullptr;
    QCheckBox* chkDontBother = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void Form_Unload() override;

private:
    explicit frmFirewallWarning(QWidget* parent = nullptr);

    bool mPointerSaved = false;
    bool mHadOverride = false;
    QCursor mSavedPointer;
};

// The program's file name the notice names: "Zephal" and the major version ("Zephal13").
QString FirewallProgramFileName();

// True when NoFirewallWarning reads 0 (missing, empty or not a number read as 0).
bool FirewallWarningDue();
// Before going on line: when the notice is due, shows it modally and waits for it to close.
void ShowFirewallWarningIfDue(QWidget* owner = nullptr);
// After a connection or update failure: the notice shows again before the next on-line action.
void RearmFirewallWarning();
