// The drive window's inputs: motor HP, shaft, frame, position, motor speed and centre distance,
// the centre-line files they are read from, and the rule that any change of an input withdraws
// the drive shown until the next Calculate.

#include "drives/drive_sl2.h"

#include "engine/centre_line.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>
#include <stdexcept>

using namespace platform;

namespace {

// Frames a motor HP may use, bounds inclusive, and the entry each adds to the frame list.
struct FrameRange {
    // Number the centre-line reader and offerMotorFrame match on; the entry text must start with
    // the same number, because later look-ups read it back from the list with Val.
    int frame;
    // Both bounds are narrowed to single precision before they are compared, as the motor HP is
    // held in a float.
    double minHp;
    double maxHp;
    const char* entry;
};
// Ranges overlap on purpose of the match: 2 HP lies in the 56, 143 and 182 rows, so all three can
// be offered. The 1e30 of the last row stands for no upper limit.
constexpr FrameRange kFrameRanges[] = {
    { 48, 0, 0.75, "48 Fr" },
    { 56, 0.33, 2, "56 (56H) Fr" },
    { 143, 1, 3, "143T 145T Fr" },
    { 182, 2, 7.5, "182T 184T Fr" },
    { 213, 7.5, 15, "213T 215T Fr" },
    { 254, 15, 25, "254T 256T Fr" },
    { 284, 25, 40, "284T 286T Fr" },
    { 324, 40, 1e30, "324T 326T Fr" },
};

// The motor shaft of each frame, as the sheave catalogue writes bores.
QString motorBoreOfFrame(int frame)
{
    // Only the first frame number of each pair is known here, so "143T 145T Fr" is looked up as
    // 143.
    switch (frame) {
    case 48:
        return QStringLiteral("1/2");
    case 56:
        return QStringLiteral("5/8");
    case 143:
        return QStringLiteral("7/8");
    case 182:
        return QStringLiteral("1-1/8");
    case 213:
        return QStringLiteral("1-3/8");
    case 254:
        return QStringLiteral("1-5/8");
    case 284:
        return QStringLiteral("1-7/8");
    case 324:
        return QStringLiteral("2-1/8");
    default:
        // The empty text tells mtrFrSelect_Click to keep the bore it already has.
        return QString();
    }
}

// The usual frame of a motor HP; 0 for an HP the list does not offer.
int defaultFrameOfHp(float hp)
{
    struct Pair {
        float hp;
        int frame;
    };
    static constexpr Pair kDefaults[] = {
        { 0.167f, 48 },
        { 0.25f, 48 },
        { 0.33f, 48 },
        { 0.5f, 48 },
        { 0.75f, 48 },
        { 1, 56 },
        { 1.5f, 56 },
        { 2, 56 },
        { 2.5f, 143 },
        { 3, 182 },
        { 5, 182 },
        { 7.5f, 213 },
        { 10, 213 },
        { 15, 254 },
        { 20, 254 },
        { 25, 284 },
        { 30, 284 },
        { 40, 324 },
        { 50, 324 },
    };
    // Exact float equality works because the caller narrows the parsed text the same way: 0.33
    // becomes the same float as 0.33f. An HP between entries, such as 6, finds nothing and gives
    // 0.
    for (const Pair& p : kDefaults)
        if (p.hp == hp)
            return p.frame;
    return 0;
}

// A centre-line file item count, kept within what a file can sensibly hold so that a broken
// count cannot send the reader round for ever.
int itemCount(double value)
{
    // Written as a negated test so that a NaN also ends up as no items; a plain value <= 0 would
    // let it through to the cast.
    if (!(value > 0))
        return 0;
    // The cap is applied before the cast, which keeps the value within int range; a fraction is
    // cut off, so 2.9 counts as 2.
    return value > 10000 ? 10000 : static_cast<int>(value);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

// Only the controls change here. The rows in mDrives and their count stay until the next search,
// and ShowDrive is what reverses each of these four settings.
void DriveSl2::invalidateDrive()
{
    cmdCalculate->setEnabled(true);
    frameDrives->hide();
    cmdSelect->setEnabled(false);
    cmdPrint->hide();
}

// The option buttons are numbered from 1, and 0 is returned when none of the three is chosen.
double DriveSl2::motorRpm() const
{
    if (op1mtrrpm[1]->isChecked())
        return 1750;
    if (op1mtrrpm[2]->isChecked())
        return 3450;
    if (op1mtrrpm[3]->isChecked())
        return vb::Val(txtRPMOther->text());
    return 0;
}

// The focus handlers store what a box held before the user touched it, and the click handlers
// compare against that. All boxes share the one mRememberedText, so it belongs to whichever took
// the focus last.
void DriveSl2::bhpSelect_GotFocus()
{
    mRememberedText = bhpSelect->currentText();
}

void DriveSl2::mtrFrSelect_GotFocus()
{
    mRememberedText = mtrFrSelect->currentText();
}

void DriveSl2::mtrPosSelect_GotFocus()
{
    mRememberedText = mtrPosSelect->currentText();
}

void DriveSl2::ShaftDia_GotFocus()
{
    mRememberedText = ShaftDia->currentText();
}

void DriveSl2::op1mtrrpm_GotFocus(int index)
{
    (void)index;
    // Three option states and the free RPM text are joined into one string, such as
    // "TrueFalseFalse" plus the text. op1mtrrpm_Click must join them in the same order or every
    // click would look like a change.
    mRememberedText = boolText(op1mtrrpm[1]->isChecked()) + boolText(op1mtrrpm[2]->isChecked())
        + boolText(op1mtrrpm[3]->isChecked()) + txtRPMOther->text();
}

void DriveSl2::bhpSelect_Click()
{
    const QString hpText = bhpSelect->currentText();
    // Picking the same HP again must not rebuild the frame list, which would lose the chosen
    // frame.
    if (hpText == mRememberedText)
        return;
    // Brought up to date at once, so a second pick without a new focus event is compared with this
    // one.
    mRememberedText = hpText;
    const float hp = vb::Sng(vb::Val(hpText));

    if (mShaftByHp) {
        int rated = -1;
        for (int i = 0; i < ShaftDia->count(); ++i) {
            // The item data is the HP rating in thousandths, so 7500 reads as 7.5 HP. The first
            // entry that reaches the motor HP wins, and an entry without data counts as 0.
            if (vb::Sng(ShaftDia->itemData(i).toInt() / 1000.0) >= hp) {
                rated = i;
                break;
            }
        }
        if (rated >= 0) {
            // A larger shaft already chosen stays.
            if (ShaftDia->currentIndex() < rated)
                SelectShaftAtLeast(vb::Sng(vb::Val(ShaftDia->itemText(rated))));
        } else {
            // Used when no entry's rating reaches the HP. Each threshold sits just under an HP
            // size, for example 7.4 so that 7.5 passes the strict comparison.
            struct Raise {
                float hpAbove;
                float shaftBelow;
            };
            static constexpr Raise kRaises[] = {
                { 49, 2.25f },
                { 29, 2.1875f },
                { 24, 1.9375f },
                { 19, 1.6875f },
                { 14, 1.4375f },
                { 7.4f, 1.1875f },
                { 4.9f, 1 },
            };
            // Largest first: at 30 HP a 1.9375 shaft fails the 29 row and is raised to 2.1875,
            // after which the smaller rows no longer apply. If the list has no 2.1875, entry 0 is
            // selected and the next row tries 1.9375.
            for (const Raise& raise : kRaises) {
                if (hp > raise.hpAbove && vb::Sng(vb::Val(ShaftDia->currentText())) < raise.shaftBelow)
                    SelectShaftAtLeast(raise.shaftBelow);
            }
            // Catches small motors that no row applied to while the shaft box still gives no
            // diameter.
            if (vb::Val(ShaftDia->currentText()) == 0)
                SelectShaftAtLeast(0.5f);
        }
    }

    // The frame list must be rebuilt for the new HP first, since this clears the selection and
    // SelectDefaultMotorFrame then searches the new entries.
    LoadCenterlineData(0);
    invalidateDrive();
    SelectDefaultMotorFrame();
    if (mtrPosSelect->currentIndex() < 0 && mtrPosSelect->count() > 0)
        mtrPosSelect->setCurrentIndex(0);
    showWatts();
}

void DriveSl2::showWatts()
{
    const QString hpText = bhpSelect->currentText();
    // Shown in metric mode only: 10 HP gives 7457.01, rounded to "(7457 Watts)". A blank or zero
    // HP clears the label.
    if (gMetricUnits && vb::Val(hpText.trimmed()) > 0)
        lblWatts->setText(
            QStringLiteral("(") + vb::CStr(vb::Round(745.701 * vb::Val(hpText))) + QStringLiteral(" Watts)"));
    else
        lblWatts->clear();
}

void DriveSl2::showShaftMillimetres()
{
    const QString text = ShaftDia->currentText();
    const double inches = vb::Val(text);
    // Entries that already carry "mm" get no second conversion; otherwise 1 inch shows as "(25.4
    // mm)".
    if (gMetricUnits && inches > 0 && !text.contains(QLatin1String("mm")))
        lblShaftmm->setText(QStringLiteral("(") + vb::CStr(inches * 25.4) + QStringLiteral(" mm)"));
    else
        lblShaftmm->clear();
}

// Looks the HP up in the defaults and selects the entry starting with that frame number. An HP
// without a default, or a frame the list lacks, normally leaves the selection as it is.
void DriveSl2::SelectDefaultMotorFrame()
{
    const int frame = defaultFrameOfHp(vb::Sng(vb::Val(bhpSelect->currentText())));
    if (frame == 0)
        return;
    for (int i = 0; i < mtrFrSelect->count(); ++i) {
        if (vb::Val(mtrFrSelect->itemText(i)) == frame) {
            mtrFrSelect->setCurrentIndex(i);
            return;
        }
    }
    // A fractional motor on a fan that only takes the 56 frame.
    if (mtrFrSelect->currentIndex() < 0 && mtrFrSelect->count() > 0 && frame == 48
        && vb::Val(mtrFrSelect->itemText(0)) == 56)
        mtrFrSelect->setCurrentIndex(0);
}

// Makes sure a frame is in the list and returns its index, adding it if needed without selecting
// it on purpose; -1 means the frame is not in kFrameRanges.
int DriveSl2::offerMotorFrame(int frame)
{
    const FrameRange* range = std::find_if(std::begin(kFrameRanges), std::end(kFrameRanges),
        [frame](const FrameRange& r) { return r.frame == frame; });
    if (range == std::end(kFrameRanges))
        return -1;
    int at = 0;
    for (; at < mtrFrSelect->count(); ++at) {
        const double listed = vb::Val(mtrFrSelect->itemText(at));
        if (listed == frame)
            return at;
        // Stopping at the first larger number keeps an ascending list in order: 143 offered to a
        // list of 56 and 182 goes in at index 1.
        if (listed > frame)
            break;
    }
    // Inserting can move the current index, and into an empty combo box Qt selects the new entry
    // itself, so the signals are held back.
    const QSignalBlocker block(mtrFrSelect);
    mtrFrSelect->insertItem(at, QString::fromLatin1(range->entry));
    return at;
}

void DriveSl2::mtrFrSelect_Click()
{
    const QString text = mtrFrSelect->currentText();
    if (text != mRememberedText) {
        // Mode 1 fetches the centre distance of the newly chosen frame and leaves the list alone.
        LoadCenterlineData(1);
        invalidateDrive();
    }
    // Done even when the text is unchanged, so the search has a bore for the frame shown. The
    // whole-number test below keeps a value such as 56.5 from being cut to 56 and given that
    // frame's bore.
    const QString bore = motorBoreOfFrame(static_cast<int>(vb::Val(text)));
    if (!bore.isEmpty() && vb::Val(text) == static_cast<int>(vb::Val(text)))
        mMotorBore = bore;
}

void DriveSl2::mtrPosSelect_Click()
{
    if (mtrPosSelect->currentText() == mRememberedText)
        return;
    LoadCenterlineData(1);
    invalidateDrive();
}

void DriveSl2::op1mtrrpm_Click(int index)
{
    (void)index;
    // The free RPM box can be typed in only while the third option is chosen.
    txtRPMOther->setEnabled(op1mtrrpm[3]->isChecked());
    const QString combined = boolText(op1mtrrpm[1]->isChecked()) + boolText(op1mtrrpm[2]->isChecked())
        + boolText(op1mtrrpm[3]->isChecked()) + txtRPMOther->text();
    if (combined != mRememberedText)
        invalidateDrive();
}

void DriveSl2::chkAuto_Click()
{
    if (chkAuto->isChecked()) {
        // The box must be ticked by now, because mode 1 returns at once when it is not. The
        // distance is then read from the file and its field locked; unticking hands the field back
        // to the user.
        LoadCenterlineData(1);
        txtcldist->setEnabled(false);
    } else {
        txtcldist->setEnabled(true);
    }
}

void DriveSl2::lblMotorHP_Change()
{
    LoadCenterlineData(0);
}

void DriveSl2::RpmSelect_Change()
{
    // Tells RpmSelect_LostFocus that there is a new value to check.
    mRpmEdited = true;
    invalidateDrive();
}

void DriveSl2::RpmSelect_KeyPress(int keyAscii)
{
    // 13 is the Enter key; it moves the focus on to the first input still missing, or to
    // Calculate.
    if (keyAscii == 13)
        CheckDriveInputs();
}

void DriveSl2::RpmSelect_LostFocus()
{
    // Once per edit: the message box takes the focus from the box, which must not ask again.
    if (mCheckingRpm || !mRpmEdited)
        return;
    mRpmEdited = false;
    const double maxRpm = vb::Val(mMaxBlowerRpm);
    // A maximum of 0 or less means there is no limit to check against.
    if (maxRpm <= 0 || vb::Val(RpmSelect->text()) <= maxRpm)
        return;
    mCheckingRpm = true;
    QApplication::beep();
    MsgBox(QStringLiteral("Given RPM exceeds max. RPM value."));
    RpmSelect->clear();
    // Clearing the box is itself a text change, which RpmSelect_Change marks as an edit, so the
    // flag is reset to avoid checking the empty box.
    mRpmEdited = false;
    if (isVisible())
        RpmSelect->setFocus();
    mCheckingRpm = false;
}

void DriveSl2::ShaftDia_Change()
{
    invalidateDrive();
}

void DriveSl2::txtcldist_Change()
{
    invalidateDrive();
}

void DriveSl2::txtRPMOther_Change()
{
    invalidateDrive();
}

void DriveSl2::txtRPMOther_GotFocus()
{
    // selectionStart gives -1 without a selection, so the cursor position is used then.
    const int start
        = txtRPMOther->hasSelectedText() ? txtRPMOther->selectionStart() : txtRPMOther->cursorPosition();
    txtRPMOther->setSelection(start, 5);
}

void DriveSl2::ShaftDia_Click()
{
    const QString text = ShaftDia->currentText();
    if (text != mRememberedText)
        invalidateDrive();
    // Only the first pick is recorded here; later changes of mChosenShaft come from
    // SelectShaftAtLeast.
    if (mChosenShaft.isEmpty())
        mChosenShaft = text;
    showShaftMillimetres();
}

// Selects the entry whose diameter equals the one given at single precision. Without such an entry
// the first one is selected and mChosenShaft keeps its value; an empty list is left alone.
void DriveSl2::SelectShaftAtLeast(float diameter)
{
    for (int i = 0; i < ShaftDia->count(); ++i) {
        if (vb::Sng(vb::Val(ShaftDia->itemText(i))) == diameter) {
            ShaftDia->setCurrentIndex(i);
            mChosenShaft = ShaftDia->itemText(i);
            return;
        }
    }
    if (ShaftDia->count() > 0)
        ShaftDia->setCurrentIndex(0);
}

void DriveSl2::optCenterline_Click(int index)
{
    (void)index;
    // Option 1 means a distance entered by hand, so it unticks the automatic box; any other option
    // ticks it.
    chkAuto->setChecked(!optCenterline[1]->isChecked());
}

void DriveSl2::optPulley_Click(int index)
{
    (void)index;
    // Another maker changes only the part numbers, so the current row is drawn again without a new
    // search.
    ShowDrive();
}

// Mode 0 rebuilds the frame list for the motor HP and takes a starting distance; any other mode
// only looks up the distance of the chosen frame and position. Errors end in a message, so callers
// carry on either way.
void DriveSl2::LoadCenterlineData(int mode)
{
    const bool listMode = mode == 0;
    try {
        if (listMode) {
            const QSignalBlocker block(mtrFrSelect);
            // Emptied before the file is looked for, so a missing file leaves no frames of an
            // earlier fan on offer.
            mtrFrSelect->clear();
            mtrFrSelect->setCurrentIndex(-1);
        } else if (!chkAuto->isChecked()) {
            return;
        }

        QString series = seriesselect->currentItem() ? seriesselect->currentItem()->text() : QString();
        QString model = modelselect->currentItem() ? modelselect->currentItem()->text() : mModel;
        QString path;
        QString key;
        if (!FindCentreLineFile(series, model, path, key)) {
            MsgBox(QStringLiteral("Cannot construct Centerline FileName or Centerline Model"));
            return;
        }
        if (!fileExists(path)) {
            MsgBox(QStringLiteral("Centerline File for Model is Missing - ") + path, MsgCritical);
            return;
        }
        vb::InputReader file(readTextFile(resolveExisting(path)));
        // Two heading lines come before the first model.
        file.readLine();
        file.readLine();

        const float hp = vb::Sng(vb::Val(bhpSelect->currentText()));
        const double chosenFrame = vb::Val(mtrFrSelect->currentText());
        const double chosenPosition = vb::Val(mtrPosSelect->currentText());
        int positionsRead = 0;
        bool firstReferenceFrame = true;
        QStringList positions;
        QStringList frames;
        // Each model is a name, a position count and a reference position. Each position then has
        // its text and a frame count, and each frame a number, a label, a distance and one further
        // text.
        while (!file.atEnd()) {
            const QString name = file.readLine().trimmed().toUpper();
            if (name.isEmpty())
                continue;
            // Other models are still read field by field, as the counts are the only way to find
            // where the next name starts.
            const bool wanted = name == key.toUpper();
            const int positionCount = itemCount(file.readNumber());
            const double reference = file.readNumber();
            for (int p = 0; p < positionCount; ++p) {
                const QString positionText = file.readText();
                const double position = vb::Val(positionText);
                const int frameCount = itemCount(file.readNumber());
                if (wanted) {
                    ++positionsRead;
                    positions << vb::CStr(position);
                }
                for (int f = 0; f < frameCount; ++f) {
                    const double frame = file.readNumber();
                    const QString label = file.readText();
                    const QString distance = file.readText();
                    // Read and dropped to keep the reader in step with the fields.
                    file.readText();
                    if (!wanted)
                        continue;
                    if (!listMode) {
                        if (frame == chosenFrame && position == chosenPosition) {
                            if (chkAuto->isChecked())
                                txtcldist->setText(distance);
                            return;
                        }
                        continue;
                    }
                    // The list is built from the reference position alone, so a frame repeated
                    // under other positions appears once for it.
                    if (position != reference)
                        continue;
                    // Without an HP every frame is offered with the file's own label; with one,
                    // only frames whose range includes it, under the entry text of kFrameRanges.
                    if (hp == 0) {
                        frames << vb::CStr(frame) + QLatin1Char(' ') + label;
                    } else {
                        for (const auto& range : kFrameRanges)
                            if (range.frame == frame && hp >= vb::Sng(range.minHp)
                                && hp <= vb::Sng(range.maxHp))
                                frames << QString::fromLatin1(range.entry);
                    }
                    if (firstReferenceFrame) {
                        firstReferenceFrame = false;
                        if (chkAuto->isChecked())
                            txtcldist->setText(distance);
                    }
                }
            }
            if (wanted) {
                cmdCalculate->setEnabled(true);
                break;
            }
        }
        if (listMode) {
            {
                const QSignalBlocker block(mtrFrSelect);
                // Adding to an empty combo box makes Qt select the first entry, hence the reset to
                // -1, with signals blocked throughout.
                mtrFrSelect->addItems(frames);
                mtrFrSelect->setCurrentIndex(-1);
            }
            // Positions do not depend on the HP, so they are added once; adding them at each HP
            // change would repeat them.
            if (!mPositionsLoaded) {
                const QSignalBlocker block(mtrPosSelect);
                mtrPosSelect->addItems(positions);
                mtrPosSelect->setCurrentIndex(-1);
            }
        }
        mPositionsLoaded = true;
        // Mode 1 returns as soon as it finds its distance, so this is reached only when it did
        // not, or in list mode.
        if (positionsRead == 0)
            MsgBox(key + QStringLiteral(" Fan was not found in CenterLine File - ") + path);
        cmdViewPositions->setEnabled(mtrPosSelect->count() >= 2);
    } catch (const std::exception& e) {
        MsgBox(platform::ErrorText(e));
    }
}
