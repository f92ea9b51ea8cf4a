#pragma once
// frmWarning: a Yes/No or OK-only warning of the cart whose "Do not show this warning again" box
// silences it for good. Inputs gCartDialog.WarningCaption, gCartDialog.WarningText, gCartDialog.WarningOkOnly
// and gCartDialog.WarningKey; answer gCartDialog.WarningAnswer (True after Yes or OK). A ticked box writes
// "Yes" under gCartDialog.WarningKey in the settings section DontShowWarnings, however the dialog closes.

#include "shell/gui/single_window.h"

class QCheckBox;
class QLabel;
class QPushButton;

// The settings section of the silenced warnings.
inline constexpr const char* kDontShowWarningsSection = "DontShowWarnings";

// True while the warning's value under DontShowWarnings is not empty (any value silences it).
bool WarningSilenced(const QString& key);

// Shows the dialog modally through the dialog seam, owned by and centred on owner; returns
// gCartDialog.WarningAnswer != 0. The caller checks WarningSilenced beforehand.
bool ShowWarning(QWidget* owner);

class frmWarning : public UnloadableDialog,
                   public SingleWindow<frmWarning, WindowOwner::CurrentWindow, WindowLoad::AfterMaking> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frmWarning() override;

    // Event handlers, by their names.
    void Form_Load();
    void cmdYes_Click();
    void cmdNo_Click();

    QLabel* lblWarning = nullptr;
    QCheckBox* chkDontShowAgain = nullptr;
    QPushButton* cmdNo = nullptr;
    QPushButton* cmdYes = nullptr;

protected:
    void Form_Unload() override;

private:
    explicit frmWarning(QWidget* parent);
    void createControls();
};
