/*
 * Presents three check boxes and turns the answer into globals and one registry value.
 * AskCombinedSubmittalSettings drives the sequence: Form_Load fills the boxes, the modal loop
 * runs, and unloading leads to Form_Unload, which writes the boxes back. gDialogResult carries the
 * decision between these steps, so a button has to set it before it calls unload(), and the caller
 * reads it last.
 */
#include "submittals/frm_combined_submittal_settings.h"

#include "platform/app_settings.h"
#include "platform/dialog_service.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "submittals/submittal_preparation.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>

using namespace platform;

namespace {

// The remembered choice of the option picture pages, shared with the submittal options dialog.
const QString kSubmittalsSection = QStringLiteral("Submittals");
const QString kExtraPagesValue = QStringLiteral("ExtraPages");

// A registry text read as a truth value: a number is true unless 0, "True" is true.
bool SettingIsTrue(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    // Val takes the leading number and gives 0 where there is none: "1" and "-1" are true, "0" and
    // "False" are false.
    return vb::Val(trimmed) != 0;
}

// Visual Basic's True is -1. The answer is tested against kFalse here, so another non-zero value
// would also mean going ahead.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

} // namespace

bool AskCombinedSubmittalSettings(QWidget* owner)
{
    frmCombinedSubmittalSettings* form = frmCombinedSubmittalSettings::instance();
    // Runs before the window is shown on each call, so the boxes match the current globals and
    // gDialogResult does not keep an earlier answer.
    form->Form_Load();
    // Turns null if the form is destroyed during the modal call, so the unload below cannot reach
    // a dead window.
    QPointer<frmCombinedSubmittalSettings> self(form);
    dialogService().showModal(form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    // A window closed by the step of a test or left open by a failure still stores its answer.
    if (self)
        self->unload();
    return gDialogResult != kFalse;
}

frmCombinedSubmittalSettings::frmCombinedSubmittalSettings(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedDialogFlags)
{
    createControls();
}

frmCombinedSubmittalSettings::~frmCombinedSubmittalSettings() = default;

void frmCombinedSubmittalSettings::createControls()
{
    setObjectName(QStringLiteral("frmCombinedSubmittalSettings"));
    setWindowTitle(QStringLiteral("Combined Submittal Settings"));
    setModal(true);
    Frame1 = named(new QGroupBox(this), "Frame1", TwipsRect(120, 60, 10800, 1500));
    chkDoNotPrintMotorInformation
        = named(new QCheckBox(QStringLiteral("Do Not Print Motor Information on Submittal"), Frame1),
            "chkDoNotPrintMotorInformation", TwipsRect(240, 240, 10320, 315));
    chkDoNotPrintDriveInformation
        = named(new QCheckBox(QStringLiteral("Do Not Print Drive Information on Submittal"), Frame1),
            "chkDoNotPrintDriveInformation", TwipsRect(240, 640, 10320, 315));
    chkExtraPages
        = named(new QCheckBox(QStringLiteral("Include additional submittal pages for selected options.  "
                                             "Not all options have additional information."),
                    Frame1),
            "chkExtraPages", TwipsRect(240, 1040, 10320, 315));
    cmdCancel = named(
        new QPushButton(QStringLiteral("Cancel"), this), "cmdCancel", TwipsRect(8280, 1680, 1215, 375));
    cmdOK = named(new QPushButton(QStringLiteral("&OK"), this), "cmdOK", TwipsRect(9705, 1680, 1215, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    setFixedSize(TwipsToPixelsX(11040), TwipsToPixelsY(2220));
}

void frmCombinedSubmittalSettings::Form_Load()
{
    // The answer stands at True until Cancel changes it, which is why closing by the title bar
    // needs no handler of its own.
    gDialogResult = kTrue;
    // With nothing stored yet, the default "1" ticks the box.
    chkExtraPages->setChecked(
        SettingIsTrue(GetSetting(kSubmittalsSection, kExtraPagesValue, QStringLiteral("1"))));
    chkDoNotPrintDriveInformation->setChecked(gNoDriveInfo);
    chkDoNotPrintMotorInformation->setChecked(gNoMotorInfo);
}

void frmCombinedSubmittalSettings::cmdOK_Click()
{
    gDialogResult = kTrue;
    unload();
}

void frmCombinedSubmittalSettings::cmdCancel_Click()
{
    gDialogResult = kFalse;
    unload();
}

void frmCombinedSubmittalSettings::Form_Unload()
{
    // Leaves before the first write, so a cancelled dialog keeps the globals and the registry as
    // they were.
    if (gDialogResult == kFalse)
        return;
    gSubmittal.ExtraPages = chkExtraPages->isChecked();
    // Written as "1" or "0", which SettingIsTrue turns back into the same tick at the next load.
    SaveSetting(kSubmittalsSection, kExtraPagesValue,
        chkExtraPages->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    gNoDriveInfo = chkDoNotPrintDriveInformation->isChecked();
    gNoMotorInfo = chkDoNotPrintMotorInformation->isChecked();
}
