// The bench's priced lines in [Group Cursor], and its unit and extended prices.
//
// The window reads its controls and the tree's lines into the store (cart/core/bench_store.h),
// which works every line out first and then replaces the project's old lines in one
// transaction, so a failure anywhere leaves the previous bench lines whole and the price boxes
// as they were; the window then shows what the store reports.

#include "cart/cart_globals.h"
#include "cart/core/bench_kept.h"
#include "cart/core/bench_store.h"
#include "cart/frm_cart.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "engine/engine_globals.h"
#include "platform/gui/product_tree.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

void frmCart::ShowStoredBenchPrices()
{
    // The boxes may hold the figures of the bench before this fan came (a first store that fails
    // or has not run yet): they show the prices of the lines the disk holds, or none.
    const auto [extended, unit] = StoredBenchPriceTexts(*gPriceDb, gOrderId);
    txtExtendedPrice->setText(extended);
    txtUnitPrice->setText(unit);
}

void frmCart::SayTagRefusal(const QString& refusal)
{
    if (refusal.isEmpty() || mTagRefusalSaid || mBoxLeftForPlacing)
        return;
    mTagRefusalSaid = true;
    ShowError(refusal);
}

bool frmCart::StoreBenchToGroupCursor(bool forPlacing, bool sayRefusal)
{
    if (mLoadingBench)
        return true;
    if (cboList->currentIndex() < 0)
        return true;

    BenchStoreInput input;
    input.orderId = gOrderId;
    input.cursorGroupId = mCursorGroupId;
    input.listText = cboList->currentText();
    input.blowerId = cboList->currentData();
    input.seriesText = cboSeries->currentText();
    input.directDriveChecked = chkDirectDriveOnWorkBench->checkState() == Qt::Checked;
    input.quantityText = cboQuantity->currentText();
    input.priceField = gPriceField;
    input.canadaPricing = gCanadaPricing;
    input.tag = txtTag->text();
    input.userNotes = txtUserNotes->toPlainText();
    input.motorSelected = mMotorSelected;
    input.motor.hp = mMotorHp;
    input.motor.type = mMotorType;
    input.motor.phase = mMotorPhase;
    input.motor.frame = mMotorFrame;
    input.motor.rpm = mMotorRpm;
    input.motor.volts = mMotorVolts;
    input.drivesWithoutMotor = mDrivesWithoutMotor;
    input.rotationText = gRotationText;
    input.tree = CurrentBenchTreeLines();
    input.write = BenchWrite::Store;
    if (forPlacing)
        input.write = platform::systemEnding() ? BenchWrite::PlaceAtEnd : BenchWrite::Place;
    // Only the user's own placing waits for a refused tag to be shortened: at an end nobody can
    // answer, the fan is placed with the tag last stored.
    input.refuseTagPastWidth = forPlacing && !platform::systemEnding();
    // What the placing reads of the window goes to disk with the lines, so that a start can place
    // the fan as the window would if the program ends without its closing.
    input.placeInputText = [this](float motorHp) {
        BenchPlaceInput placing = BenchPlacingInput(0);
        placing.motorHp = motorHp;
        return BenchPlaceInputText(placing);
    };

    BenchStoreSeams seams;
    seams.priceDrives = [this](float motorHp) {
        mMotorHp = motorHp;
        return PriceDrivesAndPlatform(!gCanadaPricing);
    };
    // A fan moved from the cart is on the bench for good only with its first store. Once an end
    // nobody answers has come (it may come while the pricing's boxes are up), that store is not
    // made: the end puts the fan back into the cart as its rows stood, as the start after a kill
    // does, rather than placing lines the user never saw stored.
    seams.stillWrites = [] {
        return !(platform::systemEnding() || platform::endWaitsForCommand())
            || !KeepsCartRowsBeforeMove(*gPriceDb, gOrderId);
    };
    const BenchStoreResult stored = StoreBenchLines(*gPriceDb, input, seams);
    mMotorHp = stored.motorHp;

    // The tree shows what was stored.
    for (const int line : stored.uncheckedLines) {
        const int node = pvTree ? pvTree->findKey(TreeNodeKey(line)) : -1;
        if (node >= 0)
            pvTree->setCheckState(node, 0);
    }
    for (const auto& [line, text] : stored.lineTexts) {
        const int node = pvTree ? pvTree->findKey(TreeNodeKey(line)) : -1;
        if (node >= 0)
            pvTree->setText(node, text);
    }
    for (const BenchNotice& notice : stored.notices)
        platform::MsgBox(notice.text, notice.style);
    if (!stored.stored) {
        if (mTakeBackUnstoredClick)
            mTakeBackUnstoredClick();
        ShowStoredBenchPrices();
        if (!stored.withheld && sayRefusal)
            ShowError(stored.error);
        // The placing that waits for the tag to be shortened has said why.
        if (input.refuseTagPastWidth && !stored.tagRefusal.isEmpty())
            mTagRefusalSaid = true;
        return false;
    }
    // Everything else is stored; the tag stays in its box to be shortened. A placing says so
    // each time, as it would store the tag.
    if (forPlacing && !stored.tagRefusal.isEmpty()) {
        ShowError(stored.tagRefusal);
        mTagRefusalSaid = true;
    } else {
        SayTagRefusal(stored.tagRefusal);
    }
    if (!stored.totalsRead) {
        // The lines are stored; only their sum is not shown.
        ShowError(stored.totalsError);
        return true;
    }
    txtExtendedPrice->setText(stored.extendedPrice);
    txtUnitPrice->setText(stored.unitPrice);
    return true;
}
