// A cart group restored onto the workbench, and the tree ticked again from the bench lines.
//
// A cart fan leaves the cart only once its model is chosen on the bench: the group is read and
// its model looked up first (cart/core/bench_restore.h), then the bench lines are written and
// the cart rows deleted in one transaction. A fan whose model the catalogue no longer has stays
// in the cart untouched.

#include "cart/bench_duty_boxes.h"
#include "cart/cart_globals.h"
#include "cart/core/bench_kept.h"
#include "cart/core/bench_restore.h"
#include "cart/frm_cart.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <exception>

namespace {

// The restore's changes of the tree's nodes, made on the window's tree as they come.
class WindowTreeView : public BenchTreeView {
public:
    WindowTreeView(ProductTree* tree, frmCart* form)
        : mTree(tree)
        , mForm(form)
    {
    }

    void checkLine(int line) override
    {
        const int node = mTree->findKey(TreeNodeKey(line));
        if (node >= 0)
            mTree->setCheckState(node, 1);
    }
    void setLineText(int line, const QString& text) override
    {
        const int node = mTree->findKey(TreeNodeKey(line));
        if (node >= 0)
            mTree->setText(node, text);
    }
    void showBlowerRotation() override { mForm->ShowRotationInBlowerCaption(); }
    bool hasNode(int line) const override { return mTree->findKey(TreeNodeKey(line)) >= 0; }
    void addUserLine(int groupLine, int line, const QString& caption) override
    {
        const int node = mTree->addChild(mTree->findKey(TreeNodeKey(groupLine)), TreeNodeKey(line), caption);
        mTree->setButtonType(node, TreeButton::CheckBox);
        mTree->setCheckState(node, 1);
    }

private:
    ProductTree* mTree;
    frmCart* mForm;
};

} // namespace

void frmCart::LoadCartGroupOntoBench(bool moveFromCart)
{
    mLoadingBench = true;
    // An error ends the load; the bench store must not stay switched off after it.
    const struct LoadingEnd {
        bool& flag;
        ~LoadingEnd() { flag = false; }
    } loadingEnd { mLoadingBench };

    const int32_t groupId = gBenchGroupId;
    const int32_t orderId = gOrderId;

    // A project removed behind the window (a question or a clip on the way let events run) has
    // no lines left to read: that, not a model missing from the price list, is why nothing comes.
    if (!ProjectTakesWrites()) {
        gBenchGroupId = -1;
        mBenchFromCart = false;
        return;
    }

    // The group is worked out before anything on the bench or in the cart changes.
    const CartGroupOnBench group = ReadCartGroup(*gPriceDb, groupId, orderId, cboQuantity->currentText());
    const QString& model = group.model;

    // The grid still lists a fan whose lines were removed behind the window (the project kept):
    // it is named as the grid shows it, and the grid then shows the project as it stands. A group
    // whose fan line alone went has no model to name either.
    if (group.benchRows.isEmpty() || !group.hasBlower) {
        gBenchGroupId = -1;
        mBenchFromCart = false;
        if (moveFromCart) {
            platform::MsgBox(QStringLiteral("The fan ") + ShownFanName(groupId)
                    + QStringLiteral(
                        " is no longer in this project, so it cannot be placed on the workbench."),
                platform::MsgExclamation);
            datOrderDetails->refresh();
        }
        return;
    }

    // The model in the model list.
    int modelEntry = -1;
    for (int i = 0; i < cboList->count() && modelEntry < 0; ++i)
        if (cboList->itemData(i) == group.blowerId)
            modelEntry = i;
    if (modelEntry < 0) {
        // The fan cannot be configured without its model: it stays in the cart as it is.
        gBenchGroupId = -1;
        mBenchFromCart = false;
        // Only a fan that was to leave the cart needs the word that it stays there.
        if (moveFromCart)
            platform::MsgBox(QStringLiteral("The model ") + model
                    + QStringLiteral(" is no longer in the price list, so this fan cannot be placed on the "
                                     "workbench.  It stays in the cart."),
                platform::MsgExclamation);
        return;
    }

    // The workbench fields and the drive the fan had in the cart.
    txtShaftDiameter->setText(QStringLiteral("0"));
    if (group.hasBlower) {
        const int entry = cboQuantity->findText(group.quantityText);
        if (entry >= 0)
            cboQuantity->setCurrentIndex(entry);
        cboQuantity->setEditText(group.quantityText);
        txtTag->setText(group.tag);
        txtShaftDiameter->setText(group.shaftText);

        mDriveBelt = group.drive.belt;
        mDriveMotorPulley = group.drive.motorPulley;
        mDriveBlowerPulley = group.drive.blowerPulley;
        mDrivePlatform = group.drive.platform;
        mDriveFrame = group.drive.frame;
        mDriveBushing = group.drive.bushing;
        mShaftDiameter = float(group.shaft);
        mDriveMotorPosition = group.drive.motorPosition;
        mDriveMotorRpm = group.drive.motorRpm;
        mDriveTurnsOpen = group.drive.turnsOpen;

        // Drive pricing keeps this drive for the fan's model instead of searching again.
        gDrive.MotorPulley = mDriveMotorPulley;
        gDrive.BlowerPulley = mDriveBlowerPulley;
        gDrive.Bushing = mDriveBushing;
        gDrive.Belt = mDriveBelt;
        gDrive.MotorFrame = vb::CInt(vb::Val(mDriveFrame));
        gDrive.ShaftDiameter = vb::CStrSingle(mShaftDiameter);
        gDrive.FormModel = model;
        gDrive.MotorRpm = mDriveMotorRpm;
        gDrive.TurnsOpen = mDriveTurnsOpen;
        gDrive.MotorPosition = mDriveMotorPosition;
        gDrive.FormActive = true;
        gDrive.Platform = mDrivePlatform;
        // The drive was chosen for the fan's motor: placed again with that motor it stays.
        gDrive.MotorHp = group.motorHp;

        // The line's duty in the units on screen.
        ShowBenchFigure(txtWorkBenchCFM, DutyFigure::Airflow, group.cfm);
        txtWorkBenchRPM->setText(group.rpm);
        ShowBenchFigure(txtWorkBenchSP, DutyFigure::Pressure, group.sp);
        ShowBenchFigure(txtWorkBenchHP, DutyFigure::Power, group.hp);
        txtWorkBenchSE->setText(group.se);
        ShowBenchFigure(txtWorkBenchAltitude, DutyFigure::Elevation, group.altitude);
        ShowBenchFigure(txtWorkBenchTemperature, DutyFigure::Temperature, group.temperature);
        txtUserNotes->setPlainText(group.userNotes);
    }
    gRotationText = group.rotationText;
    mBenchPlenum = group.plenum;
    mBenchLineEntries = group.entries;

    // The move: bench lines in, cart rows out and the project's totals stored, whole or not at
    // all.
    const std::optional<CartTotals> totals = MoveCartGroupToBench(*gPriceDb, group, groupId, orderId,
        moveFromCart, BenchPlaceInputText(CartGroupPlaceInput(*gPriceDb, group, orderId, gCanadaPricing)));
    if (moveFromCart)
        datOrderDetails->refresh();
    if (totals)
        ShowTotals(*totals);

    // Choosing the model builds its tree; choosing its series lists that series' models and
    // chooses the same model again, whose click then keeps the tree just built.
    // The bench was emptied for this fan: the model chosen before it is no choice to keep, and
    // the same model chosen again must still build its tree.
    mLastSeriesText.clear();
    cboList->setCurrentIndex(modelEntry);
    if (group.catalogueFound) {
        const int seriesEntry = cboSeries->findText(group.catalogueSeries, Qt::MatchExactly);
        if (seriesEntry >= 0) {
            mSkipModelClick = true;
            cboSeries->setCurrentIndex(seriesEntry);
            // A refill that chose the model without a click leaves no click to swallow.
            mSkipModelClick = false;
        }
    }
    // The model's own arrangement picker starts from the blower line; the fan keeps its own.
    gRotationText = group.rotationText;

    // A greyed Workbench tab is not opened by program either.
    if (ssTab->isTabEnabled(kWorkbenchTab))
        ssTab->setCurrentIndex(kWorkbenchTab);

    mLoadingBench = false;
    // Until the first store below the bench holds the rows the move wrote: the boxes show their
    // prices while a notice on the way is up, not the figures choosing the model left.
    ShowStoredBenchPrices();
    RestoreBenchFromGroupCursor(false, group.fanQuantity);
    StoreBenchToGroupCursor();
}

QString frmCart::ShownFanName(int32_t groupId) const
{
    // The fan line of the group as the grid holds it, else any line of it.
    platform::RecordSource lines = datOrderDetails->clone();
    QString name;
    QString tag;
    for (int row = 0; row < lines.rowCount(); ++row) {
        lines.moveTo(row);
        if (vb::CLng(lines.number(QStringLiteral("[Group ID]"))) != groupId)
            continue;
        const bool fanLine
            = lines.text(QStringLiteral("[Type]")).compare(QLatin1String("BLOWERS"), Qt::CaseInsensitive)
            == 0;
        if (name.isEmpty() || fanLine) {
            name = lines.text(QStringLiteral("[Item Name]")).trimmed();
            tag = lines.text(QStringLiteral("[Tag]")).trimmed();
        }
        if (fanLine)
            break;
    }
    if (name.isEmpty())
        name = QStringLiteral("of entry ") + QString::number(groupId);
    return tag.isEmpty() ? name : name + QStringLiteral(" (tag ") + tag + QLatin1Char(')');
}

void frmCart::RestoreBenchFromGroupCursor(bool motorCarriedOver, double cartFanQuantity)
{
    BenchRestoreInput input;
    input.orderId = gOrderId;
    input.motorCarriedOver = motorCarriedOver;
    input.cartFanQuantity = cartFanQuantity;
    input.dataPath = gDataPath;
    input.rotationText = gRotationText;
    input.tree = CurrentBenchTreeLines();
    WindowTreeView view(pvTree, this);
    const BenchRestoreResult restored = RestoreTreeFromBenchLines(*gPriceDb, input, view);
    gTreeItemCount = restored.count;
    gRotationText = restored.rotationText;

    for (const BenchNotice& notice : restored.notices)
        platform::MsgBox(notice.text, notice.style);
    if (!restored.restored) {
        ShowError(restored.error);
        return;
    }
    UpdateMotorStatus();
    FollowTickedMotorChoices();
    // A mounting line the bench lines did not price (none stored, or stored without its part) is
    // priced for the motor the tree now holds.
    if (gTreeMarkers.MountingLine > -1
        && gTreeItems[size_t(gTreeMarkers.MountingLine)].PartNumber.isEmpty()) {
        try {
            PriceMountingOfTickedHp();
        } catch (const std::exception& error) {
            ShowError(platform::ErrorText(error));
        }
    }
}
