// The workbench's commands: Place in Cart, Place & Copy Fan, Delete Fan, the cross reference, the
// hidden New Fan trigger and the blower line's double click.

#include "cart/frm_cart.h"

#include "cart/bench_duty_boxes.h"
#include "cart/cart_globals.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/gui/modal_runs.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/frm_cross_reference.h"
#include "selection/frm_model_notes.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <exception>
#include <memory>

namespace {

inline constexpr const char* kAdapterQuestionStart
    = "A motor adapter plate is required for 3HP or higher motors on the ";
inline constexpr const char* kAdapterQuestionEnd
    = "  Do you still want to place it in the cart without adding an adapter plate?";
inline constexpr const char* kKtzdVfdNote
    = "KTZ-D Series - VFD required to operate at the desired performance.";
inline constexpr const char* kMinimumHpQuestion = "The current motor selected is below the recommended HP "
                                                  "(min HP is 10% above theroetical calculation).  "
                                                  "Do you want to select another motor?";
inline constexpr const char* kCopiedMessage
    = "Fan was placed in cart and an identical fan has been placed on the workbench.";

// One of the help folder's clips in the animation window.
void PlayHelpClip(const char* clip)
{
    const QString path = frmCart::HelpClipPath(QLatin1String(clip));
    platform::dialogService().showModal(QStringLiteral("frmAVI"), [path] {
        PlayAnimation(path);
        return 0;
    });
}

// The series that need a motor adapter plate on their 300 and 360 models for larger motors.
bool AdapterPlateSeries(const QString& series)
{
    return series == QLatin1String("VJNDB") || series == QLatin1String("VJNUB");
}

} // namespace

void frmCart::connectBenchCommands()
{
    cmdAddNew->setText(QStringLiteral("&New Fan"));
    cmdAddNew->setToolTip(QStringLiteral("Opens drop-down box for new fan series selection"));
    // The window runs New Fan itself; the user never sees the button.
    cmdAddNew->hide();
    cmdSendToCart->setText(QStringLiteral("&Place in Cart"));
    cmdSendToCart->setToolTip(QStringLiteral("Moves the fan from Workbench to Cart"));
    cmdCopy->setText(QStringLiteral("Place && C&opy Fan"));
    cmdCopy->setToolTip(QStringLiteral(
        "Moves the fan from Workbench to Cart and places a new identical fan on the workbench"));
    cmdDeleteWorkBench->setText(QStringLiteral("&Delete Fan"));
    cmdDeleteWorkBench->setToolTip(QStringLiteral("Discards the fan on the bench"));
    cmdCrossReference->setToolTip(QStringLiteral("Opens a cross reference of fan manufacturers products."));

    connect(cmdAddNew, &QPushButton::clicked, this, [this] { cmdAddNew_Click(); });
    connect(cmdSendToCart, &QPushButton::clicked, this, [this] { cmdSendToCart_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdDeleteWorkBench, &QPushButton::clicked, this, [this] { cmdDeleteWorkBench_Click(); });
    connect(cmdCrossReference, &QPushButton::clicked, this, [this] { cmdCrossReference_Click(); });
    // Every change of the box, by the user or by code, as the hidden trigger is set by code.
    connect(chkZephal, &QCheckBox::toggled, this, [this] { chkZephal_Click(); });
    connect(pvTree, &ProductTree::nodeDblClick, this, [this](int node) { pvTree_NodeDblClick(node); });
    // Choosing the prompt again by code runs the handler too; it then does nothing.
    connect(cboCopyFrom, &QComboBox::currentIndexChanged, this, [this] { cboCopyFrom_Click(); });
}

void frmCart::cmdSendToCart_Click()
{
    try {
        // What is placed is what the bench shows: a series without a model is no fan.
        if (!BenchHasFan()) {
            TellNoFanToPlace();
            return;
        }
        if (!ConfirmMotorFound())
            return;

        if (vb::Val(cboQuantity->currentText()) == 0)
            cboQuantity->setEditText(QStringLiteral("1"));

        const QString series = cboSeries->currentText();
        const QString model = cboList->currentText();
        if (AdapterPlateSeries(series) && mMotorHp >= 3
            && (model.contains(QLatin1String("360")) || model.contains(QLatin1String("300")))
            && MotorAdapterMissing()) {
            if (AskYesNo(QLatin1String(kAdapterQuestionStart) + model + QLatin1String(kAdapterQuestionEnd))
                == 7)
                return;
        }

        if (series == QLatin1String("KTZ-D"))
            ShowModelNotes(QString::fromLatin1(kKtzdVfdNote), gVfdNoteShown, false);

        // The motor must cover the fan's brake horsepower with the margin the program keeps.
        const double bhp = BenchFigure(txtWorkBenchHP, DutyFigure::Power);
        const float recommended = vb::Sng(double(gMotorHpFactor) * bhp);
        if (recommended > mMotorHp && mMotorHp > 0) {
            if (AskYesNo(QString::fromLatin1(kMinimumHpQuestion)) == 6)
                return;
        }

        // Drives sized for another motor are chosen again for this one.
        if (!DriveFitsBenchMotor()) {
            gDrive.FormActive = false;
            PriceDrivesAndPlatform(!gCanadaPricing);
        }

        gBenchGroupId = -1;
        if (gSoundLevel != 3)
            PlayHelpClip("Bench to cartQ.avi");
        // A fan that could not be placed stays on the bench; the failure has been shown. One that
        // was placed has left the bench already.
        if (!PlaceBenchInCart(BenchAfterPlacing::Empty))
            return;

        cmdAddNew_Click();
    } catch (const std::exception& error) {
        // The bench stays as it was: nothing was placed.
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::cmdCopy_Click()
{
    try {
        if (!BenchHasFan())
            return;
        if (!ConfirmMotorFound())
            return;
        gBenchGroupId = -1;
        mBenchFromCart = false;
        if (gSoundLevel != 3)
            PlayHelpClip("bench to cartQ.avi");
        // The copy is the same fan at the same duty: placing empties the rating boxes, which the
        // copy would otherwise be stored without (no fan speed, no power, no drive chosen again).
        QLineEdit* const rating[] = { txtWorkBenchRPM, txtWorkBenchHP, txtWorkBenchSE };
        QStringList ratingTexts;
        for (const QLineEdit* box : rating)
            ratingTexts << box->text();
        // The bench keeps the fan: it is the identical fan, not yet in the cart.
        if (!PlaceBenchInCart(BenchAfterPlacing::Unchanged))
            return;
        for (size_t i = 0; i < std::size(rating); ++i)
            rating[i]->setText(ratingTexts[qsizetype(i)]);
        // The copy is an identical fan: what its line shows besides the tag (the tag quantity,
        // the submittal's choices) is the placed fan's.
        txtTag->clear();
        if (gSoundLevel == 3)
            platform::MsgBox(QString::fromLatin1(kCopiedMessage), platform::MsgOk);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::cmdDeleteWorkBench_Click()
{
    if (!BenchHasFan())
        return;
    // A project removed behind the window is refused in the one box of the other commands, not
    // left with an emptied bench and no word.
    if (!ProjectTakesWrites())
        return;
    // The fan leaves the bench, and its lines the disk, before its clip plays: a closing from the
    // clip's events (the system's end) must not place the fan the user is deleting, nor a start
    // after an end that never ran the closing.
    mCursorGroupId = 0;
    LeaveBenchEmpty();
    if (gSoundLevel != 3)
        PlayHelpClip("Delete from BenchQ.avi");
    // With no fan on the bench New Fan discards the bench without a question.
    cmdAddNew_Click();
}

void frmCart::cmdCrossReference_Click()
{
    try {
        // Loaded afresh at every opening, as the selection windows open it.
        const std::unique_ptr<frmCrossReference> window(frmCrossReference::load(this));
        platform::dialogService().showModal(
            QStringLiteral("frmCrossReference"), [&window] { return platform::runModal(*window); });
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmCart::chkZephal_Click()
{
    if (chkZephal->checkState() == Qt::Unchecked)
        return;
    cmdAddNew_Click();
    chkZephal->setChecked(false);
}

void frmCart::pvTree_NodeDblClick(int node)
{
    if (pvTree->key(node) != QLatin1String("1K"))
        return;
    try {
        pvTree->expandNode(node);
        const QString rotationBefore = gTreeItems[1].RotationText;
        // The arrangement is part of the fan line: stored at once, as a tick is, so that whatever
        // ends the program next places the fan with it. Refused, the bench shows the one stored.
        bool pickStored = false;
        if (ChooseRotationDischarge(pickStored) && !pickStored && !StoreBenchToGroupCursor()) {
            gTreeItems[1].RotationText = rotationBefore;
            gRotationText = rotationBefore;
            ShowRotationInBlowerCaption();
        }
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

QString frmCart::HelpClipPath(const QString& clip)
{
    // The commands spell the same clip in more than one letter case.
    return platform::resolvePath(gDataPath, QStringLiteral("help\\") + clip);
}

bool frmCart::MotorAdapterMissing() const
{
    for (int line = 1; line <= gTreeItemCount && line <= kMaxTreeLines; ++line) {
        const TreeItem& item = gTreeItems[size_t(line)];
        if (item.Caption.contains(QLatin1String("Motor Adapter")) && item.Selected)
            return false;
    }
    return true;
}
