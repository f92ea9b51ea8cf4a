#pragma once
// The belt-drive window as the blower selection reaches it. The drive window lives in a part of
// the program that comes after this one, so it installs these calls when its commands register;
// until then the Drives action stays greyed.

#include <QString>
#include <functional>

class QWidget;

struct DriveWindowSeam {
    // Loads the drive window anew without showing it (an open one is unloaded first).
    std::function<void()> load;
    // Unloads it, when loaded.
    std::function<void()> unload;
    // Ticks its chkOnWayToPricer (callers that price the drive).
    std::function<void()> setOnWayToPricer;
    // Makes current the first series (model) entry that begins with the text; false when none
    // does, and the list is then left without a current entry.
    std::function<bool(const QString& code)> selectSeries;
    std::function<bool(const QString& model)> selectModel;
    // RpmSelect.Text.
    std::function<void(const QString& rpm)> setRequiredRpm;
    // Makes current the first motor HP entry whose value is at least `neededHp`; with
    // `removeSmaller` the entries before it go, so no smaller motor can be picked.
    std::function<void(float neededHp, bool removeSmaller)> selectMotorHp;
    // Ticks chkFromBlowerScreen and shows the window modeless, owned by `owner`.
    std::function<void(QWidget* owner)> showFromBlowerScreen;
    // The hidden automatic selection ("StartAutoCalc"); the window is closed afterwards. True
    // when a drive was stored in the drive result.
    std::function<bool()> autoSelect;

    // Runs `work` on a drive window of its own, which load makes anew and which is unloaded
    // afterwards: a drive window the user has open stays open as it was, and the calls above (and
    // DriveSl2::instance()) reach the work's window meanwhile.
    std::function<void(const std::function<void()>& work)> withOwnWindow;

    bool installed() const { return bool(load); }
};

// The one seam of the program; empty until the drive window registers.
DriveWindowSeam& DriveWindow();

// The blower selection's hidden drive run before a quick submittal or a transfer to the cart:
// the drive result emptied (ResetDriveResult), the drive window positioned silently on the chosen
// fan (gSelSeries, gSelModel, gSelRpm and the needed motor HP, no entry removed), then its
// automatic selection. gDrive.Model names gSelModel only when a drive was stored, so the drive
// result then holds what this run found and nothing else. Returns whether a drive was stored;
// false without a drive window (the drive result is emptied all the same). A fan kept in a
// project positions the window on its own motor and shaft in `startFromFan`, run on the loaded
// window after the motor HP is chosen and before the selection starts.
bool RunHiddenDriveSelection(float neededHp, const std::function<void()>& startFromFan = {});

// Whether the drive result already holds a drive of the model: chosen for it, or for it with
// vibration isolation (the drive window's "VIB" and "VIB2" names).
bool DriveBelongsToModel(const QString& model);
