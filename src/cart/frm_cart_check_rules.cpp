// The configuration rules the workbench tree applies when the user ticks or unticks a line.
//
// The tree raises nodeCheck for the user's clicks only, so the ticks and texts set here never run
// the rules again: one click prices and stores the bench once.

#include "cart/cart_globals.h"
#include "cart/check_rules.h"
#include "cart/frm_cart.h"
#include "cart/frm_user_option.h"
#include "cart/workbench_tree.h"
#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"
#include "selection/frm_arrangement_pickers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QComboBox>
#include <QLabel>
#include <QList>
#include <QPalette>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace {

constexpr const char* kInsulatedQuestion
    = "Do you want to convert this to an Insulated model (Additional charges will apply)?";
constexpr const char* kRestaurantIncludesSelected
    = "The GK - Restaraunt Model already includes some other options that were selected - these other "
      "options are no longer selected as they are included in the restaraunt model.";
constexpr const char* kRestaurantIncludesThis
    = "The GK - Restaraunt Model has been selected and it already includes this option.";
constexpr const char* kRotationCaption = "Rotation and Orientation: ";

// Ticks or clears a line: its node (a line outside the tree has none) and its Selected flag.
void SetLineTicked(ProductTree& tree, int line, bool ticked)
{
    if (line < 1 || line > kMaxTreeLines)
        throw std::out_of_range(kTreeLinesFull);
    const int node = tree.findKey(TreeNodeKey(line));
    if (node >= 0)
        tree.setCheckState(node, ticked ? 1 : 0);
    gTreeItems[size_t(line)].Selected = ticked;
}

// Shows one arrangement picker modally with Cancel offered; its answer is gDialogResult.
void ShowPicker(ArrangementPicker* picker, QWidget* owner)
{
    picker->cmdCancel->setVisible(true);
    picker->showModalOwnedBy(owner);
}

ArrangementPicker* UtilityPicker(const QString& series)
{
    if (series.contains(QLatin1String("RM")))
        return frmGKSeriesRM::instance();
    return frmGKSeriesUtility::instance();
}

// The motor branch opens with its tick and brings the mounting along; a disconnect switch that
// needs them brings its box and cover.
void ApplyLinkedLines(frmCart& form, int node, const TreeItem& item, bool ticked)
{
    ProductTree& tree = *form.pvTree;
    if (item.Category == QLatin1String("Motor/Drives") && item.Level == 1) {
        if (ticked)
            tree.expandNode(node, 2);
        else
            tree.collapseNode(node, 2);
        if (gTreeMarkers.MountingLine > -1)
            SetLineTicked(tree, gTreeMarkers.MountingLine, ticked);
    }
    if (item.NeedsBoxAndCover && ticked) {
        if (form.mDsCoverLine > 0 && !gTreeItems[size_t(form.mDsCoverLine)].Selected)
            SetLineTicked(tree, form.mDsCoverLine, true);
        if (form.mDsBoxLine > 0 && !gTreeItems[size_t(form.mDsBoxLine)].Selected)
            SetLineTicked(tree, form.mDsBoxLine, true);
    }
}

// The add line works as a button: the dialog's new option becomes a ticked line of the user group.
// True when an option was added: the bench is then priced with it like any other ticked line.
bool AddUserOption(frmCart& form, int line)
{
    ProductTree& tree = *form.pvTree;
    const int groupNode = tree.findKey(TreeNodeKey(gTreeMarkers.UserGroupLine));
    gCartDialog.UserOptionIndex = -1;
    const bool applied = ShowUserOption(&form);
    SetLineTicked(tree, line, false);
    if (!applied)
        return false;
    if (groupNode < 0)
        throw std::runtime_error(MissingTreeNodeText(gTreeItems, gTreeMarkers.UserGroupLine).toStdString());
    const int m = gTreeItemCount + 1;
    if (m > kMaxTreeLines)
        throw std::out_of_range(kTreeLinesFull);
    gTreeItemCount = int16_t(m);
    TreeItem& added = gTreeItems[size_t(m)];
    added.Level = 1;
    added.Caption = UserOptionCaption(added);
    added.UserOptionLine = true;
    added.Selected = true;
    // In the tree with its box, as a build of the same lines would make it.
    added.InTree = true;
    added.HasCheckBox = true;
    const int child = tree.addChild(groupNode, TreeNodeKey(m), added.Caption);
    tree.setButtonType(child, TreeButton::CheckBox);
    tree.setCheckState(child, 1);
    return true;
}

void EditUserOption(frmCart& form, int node, int line)
{
    TreeItem& item = gTreeItems[size_t(line)];
    gCartDialog.UserOptionIndex = line;
    if (ShowUserOption(&form)) {
        item.Caption = UserOptionCaption(item);
        form.pvTree->setText(node, item.Caption);
    }
    item.Selected = true;
}

// The discharge line shows the arrangement picked for the series, which becomes the blower's too.
void PickDischargeArrangement(frmCart& form, int node, int line)
{
    TreeItem& item = gTreeItems[size_t(line)];
    const QString series = form.cboSeries->currentText();
    gRotationText = gTreeItems[1].RotationText;
    auto pick = [&](ArrangementPicker* picker) {
        ShowPicker(picker, &form);
        if (gDialogResult == 1)
            item.Caption = CaptionWithArrangement(item.Caption, gRotationText);
    };
    if (series == QLatin1String("885"))
        pick(frm885Series::instance());
    if (form.mUtilityBlowerSeries)
        pick(UtilityPicker(series));
    form.pvTree->setText(node, item.Caption);
    gTreeItems[1].RotationText = gRotationText;
    form.ShowRotationInBlowerCaption();
}

// The restaurant model includes three options: the one ticked last of them and it gives way.
void ApplyRestaurantModel(frmCart& form, int line)
{
    if (!form.mUtilityBlowerSeries || form.mRestaurantModelLine <= 0)
        return;
    const int included[]
        = { form.mRestaurantIncludedLine1, form.mRestaurantIncludedLine2, form.mRestaurantIncludedLine3 };
    auto clearIncluded = [&] {
        bool cleared = false;
        for (int other : included)
            if (other > 0 && gTreeItems[size_t(other)].Selected) {
                SetLineTicked(*form.pvTree, other, false);
                cleared = true;
            }
        return cleared;
    };
    if (line == form.mRestaurantModelLine) {
        if (clearIncluded())
            platform::MsgBox(
                QString::fromLatin1(kRestaurantIncludesSelected), platform::MsgOk | platform::MsgInformation);
    } else if (std::find(std::begin(included), std::end(included), line) != std::end(included)
        && gTreeItems[size_t(form.mRestaurantModelLine)].Selected) {
        clearIncluded();
        platform::MsgBox(
            QString::fromLatin1(kRestaurantIncludesThis), platform::MsgOk | platform::MsgInformation);
    }
}

// The rotation line works as a button: the picker's answer shows in its caption, it stays clear.
void PickRotation(frmCart& form, int node, int line)
{
    TreeItem& item = gTreeItems[size_t(line)];
    ShowPicker(UtilityPicker(form.cboSeries->currentText()), &form);
    item.Selected = false;
    form.pvTree->setCheckState(node, 0);
    item.Caption = QString::fromLatin1(kRotationCaption) + gRotationText;
    form.pvTree->setText(node, item.Caption);
}

// The rules of a ticked line; false when the click ends there, unpriced. A user item added or
// ticked again is priced at once, so that the bench's prices show what its ticks show; a
// discarded new item leaves the bench as it was.
bool ApplyTickRules(frmCart& form, int node, int line)
{
    ProductTree& tree = *form.pvTree;
    TreeItem& item = gTreeItems[size_t(line)];
    if (item.AddUserOptionLine)
        return AddUserOption(form, line);
    if (item.UserOptionLine) {
        EditUserOption(form, node, line);
        return true;
    }
    if (item.HasRadioButton)
        for (int other : RadioGroupLines(line))
            SetLineTicked(tree, other, false);
    if (item.PartNumber == QLatin1String("IN-CAB")) {
        form.mInsulatedCabinet = AskYesNo(QString::fromLatin1(kInsulatedQuestion)) == platform::ResultYes;
        if (!form.mInsulatedCabinet) {
            tree.setCheckState(node, 0);
            item.Selected = false;
            return false;
        }
    }
    if (item.PartNumber == QLatin1String("INS-ADDER"))
        form.mInsulationAdder = true;
    SetLineTicked(tree, line, true);
    for (int other : ExclusiveGroupLines(line))
        SetLineTicked(tree, other, false);
    if (line == gTreeMarkers.DischargeLine)
        PickDischargeArrangement(form, node, line);
    ApplyRestaurantModel(form, line);
    if (line == gTreeMarkers.RotationLine)
        PickRotation(form, node, line);
    return true;
}

void ApplyClearRules(frmCart& form, int node, int line)
{
    TreeItem& item = gTreeItems[size_t(line)];
    item.Selected = false;
    if (line == gTreeMarkers.DischargeLine) {
        item.Caption = CaptionWithoutArrangement(item.Caption);
        form.pvTree->setText(node, item.Caption);
    }
}

// What a click on the tree may change besides the tree: the motor and drive chosen from its
// lines, the arrangement, the cabinet's choices.
auto ClickFields(frmCart& form)
{
    return std::tie(form.mMotorSelected, form.mMotorHp, form.mMotorType, form.mMotorPhase, form.mMotorVolts,
        form.mMotorRpm, form.mMotorFrame, form.mMotorPartNumber, form.mUnmountedNotice,
        form.mInsulatedCabinet, form.mInsulationAdder, form.mDriveBelt, form.mDriveMotorPulley,
        form.mDriveBlowerPulley, form.mDriveFrame, form.mDriveBushing, form.mDrivePlatform,
        form.mDriveMotorPosition, form.mDriveTurnsOpen, form.mDriveMotorRpm, form.mPlatformNotAssembled,
        gDrive, gRotationText);
}

template <class... Field> std::tuple<Field...> ValuesOf(const std::tuple<Field&...>& fields)
{
    return fields;
}

// The bench as a click found it: the tree's lines, their nodes as shown, the fields above and
// the motor status under the tree.
class TreeBeforeClick {
public:
    explicit TreeBeforeClick(frmCart& form)
        : mItems(gTreeItems)
        , mCount(gTreeItemCount)
        , mFields(ValuesOf(ClickFields(form)))
        , mStatus(form.lblMotorStatus->text())
        , mStatusPalette(form.lblMotorStatus->palette())
    {
        const ProductTree& tree = *form.pvTree;
        for (int node = 0; node < tree.nodeCount(); ++node)
            mNodes.push_back(
                { tree.checkState(node), tree.text(node), tree.buttonType(node), tree.foreColor(node) });
    }

    void restore(frmCart& form) const
    {
        // A line the click added (a user item) keeps its number, unticked: the next one added
        // takes the number after it, as its node's key does.
        for (int line = 1; line <= gTreeItemCount && line <= kMaxTreeLines; ++line) {
            if (line <= mCount)
                gTreeItems[size_t(line)] = mItems[size_t(line)];
            else
                gTreeItems[size_t(line)].Selected = false;
        }
        ProductTree& tree = *form.pvTree;
        for (int node = 0; node < tree.nodeCount(); ++node) {
            if (node >= mNodes.size()) {
                tree.setCheckState(node, 0);
                continue;
            }
            const Node& shown = mNodes.at(node);
            tree.setButtonType(node, shown.button);
            tree.setCheckState(node, shown.check);
            tree.setText(node, shown.text);
            tree.setForeColor(node, shown.colour);
        }
        ClickFields(form) = mFields;
        form.lblMotorStatus->setText(mStatus);
        form.lblMotorStatus->setPalette(mStatusPalette);
    }

private:
    struct Node {
        int check;
        QString text;
        TreeButton button;
        QColor colour;
    };
    std::array<TreeItem, kMaxTreeLines + 1> mItems;
    int16_t mCount;
    decltype(ValuesOf(ClickFields(std::declval<frmCart&>()))) mFields;
    QString mStatus;
    QPalette mStatusPalette;
    QList<Node> mNodes;
};

} // namespace

void frmCart::connectCheckRules()
{
    connect(pvTree, &ProductTree::nodeCheck, this, [this](int node) { pvTree_NodeCheck(node); });
}

void frmCart::pvTree_NodeCheck(int node)
{
    // The bench lines of a project removed behind the window cannot take the change: the click
    // stays undone, before any rule follows it and while the box says why, so that the tree and
    // the bench price show one state.
    const int clicked = pvTree->checkState(node);
    pvTree->setCheckState(node, clicked == 1 ? 0 : 1);
    if (!ProjectTakesWrites())
        return;
    // Bench lines that cannot take the click (a full disk) leave it taken back in the same way,
    // with all that its rules changed.
    const auto before = std::make_shared<const TreeBeforeClick>(*this);
    mTakeBackUnstoredClick = [this, before] { before->restore(*this); };
    const struct ClickEnd {
        std::function<void()>& takeBack;
        ~ClickEnd() { takeBack = nullptr; }
    } clickEnd { mTakeBackUnstoredClick };
    pvTree->setCheckState(node, clicked);
    mBenchChanged = true;
    try {
        const int n = TreeLineOfKey(pvTree->key(node));
        if (n < 1)
            return; // a node of no line (none is made so): nothing to bring into step
        const bool ticked = pvTree->checkState(node) == 1;
        ApplyLinkedLines(*this, node, gTreeItems[size_t(n)], ticked);
        if (ticked) {
            if (!ApplyTickRules(*this, node, n))
                return;
        } else {
            ApplyClearRules(*this, node, n);
        }
        mTreeChecked = true;

        UpdateMotorStatus();
        // A mounting ticked now (by itself or with the motor) is priced for the motor's
        // horsepower, which may have been chosen long before, or by the fan's restore.
        const int mountingLine = gTreeMarkers.MountingLine;
        if (ticked && mountingLine > -1 && gTreeItems[size_t(mountingLine)].Selected
            && (n == mountingLine || n == gTreeMarkers.MotorLine))
            PriceMountingOfTickedHp();
        UpdateMotorChoices(node);
        UpdateMotorStatus();

        pvTree->selectNode(node);
        StoreBenchToGroupCursor();
    } catch (const platform::DbError& error) {
        ShowError(error.description());
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}
