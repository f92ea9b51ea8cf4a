// DriveSl2 as other screens drive it: positioned through its own handlers, then shown for the
// user to pick (chkFromBlowerScreen) or left hidden to pick the first drive by itself
// (lblAutoCalc). Also the seam through which the blower selection reaches this window.
#include "drives/drive_sl2.h"

#include "drives/drive_commands.h"
#include "engine/engine_globals.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "selection/drive_seam.h"
#include "shell/globals.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// The code of a series entry: its text before " - ", trimmed.
QString EntryCode(const QString& text)
{
    const int dash = text.indexOf(QLatin1String(" - "));
    return (dash < 0 ? text : text.left(dash)).trimmed();
}

// The entry a caller means by a series code or model name: the one that names it exactly, else
// the first that begins with it. The first-beginning rule alone took "GKDI" for "GK" or "685-2"
// for "685" whenever the longer name was listed first. -1 when none does.
int FindEntry(const QListWidget* list, const QString& name)
{
    if (name.isEmpty())
        return -1;
    for (int i = 0; i < list->count(); ++i)
        if (EntryCode(list->item(i)->text()) == name)
            return i;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(name))
            return i;
    return -1;
}

// The first combo entry whose value is not below the number; -1 when none.
int FirstAtLeast(const QComboBox* combo, double value)
{
    for (int i = 0; i < combo->count(); ++i)
        if (vb::Val(combo->itemText(i)) >= value)
            return i;
    return -1;
}

// The first combo entry whose number is the value; -1 when none.
int EntryOfNumber(const QComboBox* combo, double value)
{
    for (int i = 0; i < combo->count(); ++i)
        if (vb::Val(combo->itemText(i)) == value)
            return i;
    return -1;
}

// Makes an entry current as a user's pick does (its click handler runs), when there is one.
template <typename Handler> void PickEntry(QComboBox* combo, int index, Handler handler)
{
    if (index < 0)
        return;
    {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(index);
    }
    handler();
}

// Takes the motors below the horsepower out of the motor list (which runs from the smallest), so
// that none smaller can be picked; the entry shown stays.
void DropMotorsBelow(QComboBox* motors, double hp)
{
    const QSignalBlocker quiet(motors);
    while (motors->count() > 0 && vb::Val(motors->itemText(0)) < hp)
        motors->removeItem(0);
}

// Sets the motor speed option as a user's click does: "1750", "3450", any other speed in Other.
// A speed that is no number above 0 leaves the options as they stand.
void PickMotorSpeed(DriveSl2* w, const QString& motorRpm)
{
    const double speed = vb::Val(motorRpm);
    if (speed <= 0)
        return;
    const int option = speed == 1750 ? 1 : speed == 3450 ? 2 : 3;
    if (option == 3) {
        const QSignalBlocker quiet(w->txtRPMOther);
        w->txtRPMOther->setText(vb::CStr(speed));
    }
    {
        const QSignalBlocker quiet(w->op1mtrrpm[option]);
        w->op1mtrrpm[option]->setChecked(true);
    }
    w->op1mtrrpm_Click(option);
}

} // namespace

void DriveSl2::setAutoCalcCaption(const QString& caption)
{
    // Any change of the caption starts the selection; setting the same text again does not.
    if (caption == lblAutoCalc->text())
        return;
    lblAutoCalc->setText(caption);
    lblAutoCalc_Change();
}

void DriveSl2::lblAutoCalc_Change()
{
    AutoSelectDrive();
}

bool DriveSl2::AutoSelectDrive()
{
    QPointer<DriveSl2> self(this);
    if (mtrFrSelect->currentIndex() < 0)
        SelectDefaultMotorFrame();
    if (mtrPosSelect->count() > 0) {
        {
            const QSignalBlocker quiet(mtrPosSelect);
            mtrPosSelect->setCurrentIndex(0);
        }
        mtrPosSelect_Click();
    }
    // Use Drive unloads the window only when it stored the drive whole.
    auto useDriveWhenFound = [this]() {
        if (cmdCalculate->isEnabled())
            return false;
        cmdSelect_Click();
        return !isLoaded() || instance() != this;
    };
    cmdCalculate_Click();
    bool stored = useDriveWhenFound();
    if (!stored && self && isLoaded() && instance() == this && cmdCalculate->isEnabled()) {
        {
            const QSignalBlocker quiet(op1mtrrpm[2]);
            op1mtrrpm[2]->setChecked(true);
        }
        op1mtrrpm_Click(2);
        cmdCalculate_Click();
        stored = useDriveWhenFound();
    }
    if (self && isLoaded() && instance() == this)
        unload();
    return stored;
}

void DriveSl2::showPickButtons()
{
    cmdBack->hide();
    cmdSelect->setVisible(true);
    cmdClose->setText(QStringLiteral("&Cancel"));
}

void DriveSl2::chkFromBlowerScreen_Click()
{
    showPickButtons();

    // Back to the inputs of the drive chosen before, when it was for the model now loaded.
    if (vb::Val(gDrive.MotorHp) == 0 || mModel != gDrive.Model)
        return;
    // Picking the model again below lists every motor and shows Back: the caller's smallest motor
    // and the pick buttons are put back before the drive's inputs are.
    const double smallestMotor = bhpSelect->count() > 0 ? vb::Val(bhpSelect->itemText(0)) : 0;
    const int series = FindEntry(seriesselect, gSelSeries);
    if (series >= 0) {
        {
            const QSignalBlocker quiet(seriesselect);
            seriesselect->setCurrentRow(series);
        }
        seriesselect_Click();
    }
    // The model list is searched with the length of the model loaded, as the caller named it.
    for (int i = 0; i < modelselect->count(); ++i) {
        if (modelselect->item(i)->text().left(mModel.size()) == gSelModel) {
            {
                const QSignalBlocker quiet(modelselect);
                modelselect->setCurrentRow(i);
            }
            modelselect_Click();
            break;
        }
    }
    DropMotorsBelow(bhpSelect, smallestMotor);
    showPickButtons();
    PickEntry(ShaftDia, FirstAtLeast(ShaftDia, vb::Val(gDrive.ShaftDiameter)), [this] { ShaftDia_Click(); });
    PickEntry(bhpSelect, FirstAtLeast(bhpSelect, vb::Val(gDrive.MotorHp)), [this] { bhpSelect_Click(); });
    {
        const QSignalBlocker quiet(RpmSelect);
        RpmSelect->setText(gDrive.RequiredRpm);
    }
    RpmSelect_Change();
    PickEntry(mtrFrSelect, EntryOfNumber(mtrFrSelect, gDrive.MotorFrame), [this] { mtrFrSelect_Click(); });
    // The motor speed belongs to the drive as much as the motor's size: without it Calculate
    // searches at 1750 and the drive chosen on a slower or faster motor is not found again.
    PickMotorSpeed(this, gDrive.MotorRpm);
    PickEntry(mtrPosSelect, mtrPosSelect->findText(gDrive.MotorPosition, Qt::MatchExactly),
        [this] { mtrPosSelect_Click(); });
}

void DriveSl2::startFromMotor(const FanMotor& motor)
{
    if (motor.hp > 0)
        PickEntry(bhpSelect, FirstAtLeast(bhpSelect, motor.hp), [this] { bhpSelect_Click(); });
    if (motor.frame > 0)
        PickEntry(mtrFrSelect, offerMotorFrame(motor.frame), [this] { mtrFrSelect_Click(); });
    PickMotorSpeed(this, motor.motorRpm);
    if (!motor.position.isEmpty()) {
        int position = mtrPosSelect->findText(motor.position, Qt::MatchExactly);
        if (position < 0)
            position = EntryOfNumber(mtrPosSelect, vb::Val(motor.position));
        PickEntry(mtrPosSelect, position, [this] { mtrPosSelect_Click(); });
    }
    startFromFanShaft(motor.shaftInches);
}

void DriveSl2::startFromFanShaft(double inches)
{
    mFanShaftInches = inches > 0 ? inches : 0;
    if (inches > 0)
        PickEntry(ShaftDia, EntryOfNumber(ShaftDia, inches), [this] { ShaftDia_Click(); });
}

void InstallDriveWindowSeam()
{
    DriveWindowSeam& seam = DriveWindow();
    seam.load = [] {
        // A window left open from an earlier use is positioned anew from its load.
        if (DriveSl2::isLoaded())
            DriveSl2::instance()->unload();
        DriveSl2::instance();
    };
    seam.unload = [] {
        if (DriveSl2::isLoaded())
            DriveSl2::instance()->unload();
    };
    seam.setOnWayToPricer = [] {
        DriveSl2* w = DriveSl2::instance();
        const QSignalBlocker quiet(w->chkOnWayToPricer);
        w->chkOnWayToPricer->setChecked(true);
    };
    seam.selectSeries = [](const QString& code) {
        DriveSl2* w = DriveSl2::instance();
        const int row = FindEntry(w->seriesselect, code);
        if (row < 0)
            return false;
        {
            const QSignalBlocker quiet(w->seriesselect);
            w->seriesselect->setCurrentRow(row);
        }
        w->seriesselect_Click();
        return true;
    };
    seam.selectModel = [](const QString& model) {
        DriveSl2* w = DriveSl2::instance();
        const int row = FindEntry(w->modelselect, model);
        if (row < 0)
            return false;
        {
            const QSignalBlocker quiet(w->modelselect);
            w->modelselect->setCurrentRow(row);
        }
        w->modelselect_Click();
        return true;
    };
    seam.setRequiredRpm = [](const QString& rpm) {
        DriveSl2* w = DriveSl2::instance();
        {
            const QSignalBlocker quiet(w->RpmSelect);
            w->RpmSelect->setText(rpm);
        }
        w->RpmSelect_Change();
    };
    seam.selectMotorHp = [](float neededHp, bool removeSmaller) {
        DriveSl2* w = DriveSl2::instance();
        const int index = FirstAtLeast(w->bhpSelect, neededHp);
        if (index >= 0) {
            {
                const QSignalBlocker quiet(w->bhpSelect);
                w->bhpSelect->setCurrentIndex(index);
            }
            w->bhpSelect_Click();
        }
        if (removeSmaller && w->bhpSelect->currentIndex() > 0)
            DropMotorsBelow(w->bhpSelect, vb::Val(w->bhpSelect->currentText()));
    };
    seam.showFromBlowerScreen = [](QWidget* owner) {
        DriveSl2* w = DriveSl2::instance();
        {
            const QSignalBlocker quiet(w->chkFromBlowerScreen);
            w->chkFromBlowerScreen->setChecked(true);
        }
        w->chkFromBlowerScreen_Click();
        if (owner && w->parentWidget() != owner)
            w->setParent(owner, w->windowFlags() | Qt::Window);
        w->show();
        w->raise();
        w->activateWindow();
    };
    seam.withOwnWindow = [](const std::function<void()>& work) {
        const DriveSl2::SetAside aside;
        work();
    };
    seam.autoSelect = [] {
        DriveSl2* w = DriveSl2::instance();
        w->lblAutoCalc->setText(QStringLiteral("StartAutoCalc"));
        return w->AutoSelectDrive();
    };
}
