#pragma once
// frmCombinedSubmittalSettings ("Combined Submittal Settings"): the choices of one combined
// submittal of the cart. It answers in gDialogResult (True: go ahead). Whatever closes it, a
// True answer stores the boxes: gSubmittal.ExtraPages and the registry's ExtraPages from the
// extra-pages box, gNoDriveInfo and gNoMotorInfo from the do-not-print boxes. The close box counts
// as OK; Cancel stores nothing.

#include "shell/gui/single_window.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

// Shows the dialog modally through the dialog seam, owned by and centred on owner; true when the
// combined submittal goes ahead.
bool AskCombinedSubmittalSettings(QWidget* owner);

class frmCombinedSubmittalSettings
    : public UnloadableDialog,
      public SingleWindow<frmCombinedSubmittalSettings, WindowOwner::CurrentWindow> {
    Q_OBJECT
public:
    friend SingleWindow;
    ~frmCombinedSubmittalSettings() override;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    QGroupBox* Frame1 = nullptr;
    QCheckBox* chkDoNotPrintMotorInformation = nullptr;
    QCheckBox* chkDoNotPrintDriveInformation = nullptr;
    QCheckBox* chkExtraPages = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void Form_Unload() override;

private:
    explicit frmCombinedSubmittalSettings(QWidget* parent);
    void createControls();
};
