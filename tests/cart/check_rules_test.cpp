// The workbench tree's check rules, ticked through the tree on a small fixture tree: which lines
// end ticked (line and node alike), the captions the rules write, the questions and notices, the
// pickers and the user-option dialog as the user answers them, and whether the click went on to
// the re-pricing and the store (a model without a motor choice: the pricing adds no box).

#include "cart/check_rules.h"
#include "cart/frm_user_option.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "engine/engine_globals.h"
#include "platform/gui/product_tree.h"
#include "selection/frm_arrangement_pickers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <functional>
#include <vector>

using namespace testing_support;

namespace {

// ---- the pure line rules ----

TEST(CheckRuleCaptions, ArrangementIsPutReplacedAndRemovedWithoutCuttingTheText)
{
    // Each row is checked three ways: arrangement put, arrangement cleared, and put then cleared.
    // The second column assumes a pick of "THD CW" whatever bracket the caption held before, so a
    // row that starts with an arrangement tests replacement and the others test appending.
    struct Case {
        const char* caption;
        const char* withThdCw; // after a pick of "THD CW"
        const char* without; // after the line is cleared
    };
    // Only a bracket at the end of the caption that holds an arrangement is replaced or removed.
    // "[see drawing]" inside the text and "[Standard]" at the end both stay. "[DB CW]" stays as
    // well because it is the whole caption, with no text before it. The empty caption becomes "
    // [THD CW]", space included, and has to come back empty, so the removal takes the space along
    // with the bracket.
    const Case cases[] = {
        { "Discharge Position", "Discharge Position [THD CW]", "Discharge Position" },
        { "Discharge Position [BHD CCW]", "Discharge Position [THD CW]", "Discharge Position" },
        { "Discharge Position [RM CW]", "Discharge Position [THD CW]", "Discharge Position" },
        { "[A] Discharge Position", "[A] Discharge Position [THD CW]", "[A] Discharge Position" },
        { "[A] Discharge Position [UB CCW]", "[A] Discharge Position [THD CW]", "[A] Discharge Position" },
        { "Discharge [see drawing] Position", "Discharge [see drawing] Position [THD CW]",
            "Discharge [see drawing] Position" },
        { "Discharge Position [Standard]", "Discharge Position [Standard] [THD CW]",
            "Discharge Position [Standard]" },
        { "[DB CW]", "[DB CW] [THD CW]", "[DB CW]" },
        { "", " [THD CW]", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const QString caption = QString::fromLatin1(c.caption);
        EXPECT_EQ(CaptionWithArrangement(caption, QStringLiteral("THD CW")), QLatin1String(c.withThdCw));
        EXPECT_EQ(CaptionWithoutArrangement(caption), QLatin1String(c.without));
        // The round trip puts a different arrangement from the one above. For "Discharge Position
        // [RM CW]" the put has to replace the old bracket, so that one removal gives "Discharge
        // Position". Had the put appended a second bracket, "[RM CW]" would be left over.
        EXPECT_EQ(CaptionWithoutArrangement(CaptionWithArrangement(caption, QStringLiteral("DB CCW"))),
            QLatin1String(c.without));
    }
}

// ---- the window's rules on a fixture tree ----

// The fixture tree: blower, motor branch with mounting, options, a wheel group of option buttons
// (with one more wheel line after another category), switches, and the user group.
enum Line {
    // Lines count from 1, as the loops over gTreeItems do. The order of the enumerators is part of
    // the fixture: the option-button scan works on runs of neighbouring lines of one category, so
    // moving a wheel, or a line between wheels, changes what several cases prove.
    kBlower = 1,
    kMotor,
    kTefc,
    kOdp,
    kMounting,
    kDischarge,
    kRotation,
    kInletScreen,
    kInletFlange,
    kOutletFlange,
    kInsulated,
    kAdder,
    kRestaurant,
    kDrain,
    kCleanOut,
    kHood,
    kAlWheel,
    kSteelWheel,
    kStainlessWheel,
    kIsolators,
    kSparkWheel,
    kSwitch,
    kCover,
    kBox,
    kUserGroup,
    kAddUser,
    kUserItem,
};
// This holds only while kUserItem is the last enumerator. It comes to 27 here, and a user option
// added by a click is expected on line kLineCount + 1, that is 28.
constexpr int kLineCount = kUserItem;
// Has to match the caption FillFixtureLines gives kDischarge: the failure test compares the two to
// show that the caption was left alone.
const QString kDischargeText = QStringLiteral("Discharge Position - specify at order");

// The lines ticked at the start: one of each exclusive group, a wheel, the later wheel, the
// user item.
const QList<int> kStartTicked { kInletScreen, kOutletFlange, kSteelWheel, kSparkWheel, kUserItem };

// Writes only the fields below. The other fields of the line, such as Selected and the user-option
// fields, are set afterwards by FillFixtureLines where a line needs them.
void SetLine(int n, const char* category, const char* caption, int level, TreeButton box,
    const char* part = "", const char* exclusive = "")
{
    TreeItem& item = gTreeItems[size_t(n)];
    item.Category = QLatin1String(category);
    item.Caption = QLatin1String(caption);
    item.Level = int16_t(level);
    item.HasCheckBox = box == TreeButton::CheckBox;
    item.HasRadioButton = box == TreeButton::Option;
    // A line without a box, here the blower and the user group heading, is not selectable. The
    // other two button kinds both are.
    item.Selectable = box != TreeButton::None;
    item.PartNumber = QLatin1String(part);
    item.ExclusiveGroup = QLatin1String(exclusive);
    item.InTree = true;
}

// Runs for every case through makeTree, so a caption, category, tick or marker that one case's
// setup changed does not carry over into the next.
void FillFixtureLines()
{
    ClearTreeItems();
    const TreeButton check = TreeButton::CheckBox;
    const TreeButton radio = TreeButton::Option;
    SetLine(kBlower, "BLOWER", "GK-20 Utility Blower", 0, TreeButton::None);
    SetLine(kMotor, "Motor/Drives", "Motor/Drives", 1, check);
    SetLine(kTefc, "Motor Type", "TEFC", 2, radio);
    SetLine(kOdp, "Motor Type", "ODP", 2, radio);
    SetLine(kMounting, "MOUNTING", "MOUNTING", 1, check, "MTG");
    SetLine(kDischarge, "OPTION", "Discharge Position - specify at order", 1, check, "DP");
    SetLine(kRotation, "OPTION", "Rotation and Orientation as viewed from the drive side", 1, check, "ROT");
    // Inlet Screen and Inlet Flange share group A and Outlet Flange is alone in B. With the screen
    // and the outlet flange ticked at the start, ticking the inlet flange has to clear the screen
    // and leave the outlet flange.
    SetLine(kInletScreen, "OPTION", "Inlet Screen", 1, check, "IS", "A");
    SetLine(kInletFlange, "OPTION", "Inlet Flange", 1, check, "IF", "A");
    SetLine(kOutletFlange, "OPTION", "Outlet Flange", 1, check, "OF", "B");
    SetLine(kInsulated, "OPTION", "Insulated Cabinet", 1, check, "IN-CAB");
    SetLine(kAdder, "OPTION", "Insulation Adder", 1, check, "INS-ADDER");
    SetLine(kRestaurant, "OPTION", "Restaurant Model, UL 762", 1, check, "RM-UL");
    SetLine(kDrain, "OPTION", "Drain", 1, check, "DR");
    SetLine(kCleanOut, "OPTION", "Clean-out Door", 1, check, "COD");
    SetLine(kHood, "OPTION", "Weather Hood", 1, check, "WH");
    // Three neighbouring lines form the wheel group, with the middle one ticked at the start, so a
    // pick of the first has something to clear.
    SetLine(kAlWheel, "Wheel", "Aluminium wheel", 1, radio, "WA");
    SetLine(kSteelWheel, "Wheel", "Steel wheel", 1, radio, "WS");
    SetLine(kStainlessWheel, "Wheel", "Stainless wheel", 1, radio, "WSS");
    // This line of another category ends the wheel run. That is why the spark-resistant wheel on
    // the next line stays ticked when the aluminium wheel is picked.
    SetLine(kIsolators, "PART", "Vibration Isolators", 1, check, "VI");
    SetLine(kSparkWheel, "Wheel", "Spark-resistant wheel", 1, radio, "WSR");
    SetLine(kSwitch, "SWITCH", "Disconnect Switch NEMA 4", 1, check, "DS4");
    SetLine(kCover, "SWITCH", "Switch Cover", 1, check, "DSC");
    SetLine(kBox, "SWITCH", "Switch Box", 1, check, "DSB");
    SetLine(kUserGroup, "USER", "User Added Options", 1, TreeButton::None);
    SetLine(kAddUser, "USER", "Add a User Option", 2, check);
    SetLine(kUserItem, "USER", "Spark-proof coating  Part # SPC-20: $180.25", 2, check);
    // The flag sits on the switch line alone. Which lines are its box and cover comes from
    // mDsBoxLine and mDsCoverLine, which makeTree sets on the form.
    gTreeItems[kSwitch].NeedsBoxAndCover = true;
    gTreeItems[kAddUser].AddUserOptionLine = true;
    // Name, code and price repeat what the caption of this line spells out. Keep them in step:
    // user_item_edit_discarded expects the caption to read the same after the editor has been
    // opened and discarded.
    TreeItem& user = gTreeItems[kUserItem];
    user.UserOptionLine = true;
    user.UserName = QStringLiteral("Spark-proof coating");
    user.UserCode = QStringLiteral("SPC-20");
    user.UserPrice = Currency::fromDouble(180.25);
    user.UserQty = 1.0F;
    // Only the lines are ticked here, as no nodes exist yet. makeTree ticks the matching nodes
    // once it has created them.
    for (int line : kStartTicked)
        gTreeItems[size_t(line)].Selected = true;
    gTreeItemCount = kLineCount;
    // No motor choice is priced on this tree: the rules run alone.
    gTreeMarkers.MotorLine = -1;
    // Set again on each fill, which undoes the -1 that motor_without_mounting_line puts here.
    gTreeMarkers.MountingLine = kMounting;
    gTreeMarkers.DischargeLine = kDischarge;
    gTreeMarkers.RotationLine = kRotation;
    gTreeMarkers.UserGroupLine = kUserGroup;
}

// A user's step in the next picker: Select on the arrangement at index, or Cancel (index -1).
template <typename Picker> std::function<int()> PickerStep(int index)
{
    // The step runs later, while the picker is open, when this function has long returned, so
    // index is captured by value. The picker is reached through its instance and driven by its
    // handlers directly, activation first. The arrangement that belongs to an index shows in the
    // expected captions: for frmGKSeriesUtility 0 gives THD CCW, 4 gives THD CW and 7 gives DB CW.
    return [index] {
        Picker* p = Picker::instance();
        p->Form_Activate();
        if (index < 0) {
            p->cmdCancel_Click();
        } else {
            p->Image1_Click(index);
            p->cmdSelect_Click();
        }
        return 0;
    };
}

// A user's step in "User Option Info": the fields typed, then Apply or Discard.
std::function<int()> UserOptionStep(const char* name, const char* code, const char* price, bool apply)
{
    // The capture copies the pointers, not the texts, so the strings have to live until the step
    // has run. Literals do; a temporary buffer is good only when the step is called in the same
    // expression that makes it.
    return [=] {
        frmUserOption* f = frmUserOption::instance();
        f->txtDescription->setText(QLatin1String(name));
        f->txtPartNumber->setText(QLatin1String(code));
        f->txtCost->setText(QLatin1String(price));
        if (apply)
            f->cmdClose_Click();
        else
            f->cmdDiscard_Click();
        return 0;
    };
}

// Loads the cart window on a project without lines and replaces its tree by the fixture tree. A
// test calls makeTree, queues the answers and modal steps it needs, then calls click and reads the
// lines, nodes, boxes and windows that resulted.
class CheckRulesTest : public CartWindowTest {
protected:
    frmCart* form = nullptr;

    void SetUp() override
    {
        // The base set-up comes first because it opens the database copy that addProject writes to
        // and the window loads from.
        CartWindowTest::SetUp();
        form = loadCart(addProject());
        gDialogResult = 0;
    }

    // The pickers and the user-option dialog are single instances that outlive the click that
    // opened them, so they are deleted here, each only if it is loaded. The base part runs last,
    // as it unloads the cart window and closes what is still visible.
    void TearDown() override
    {
        if (frmGKSeriesUtility::isLoaded())
            delete frmGKSeriesUtility::instance();
        if (frm885Series::isLoaded())
            delete frm885Series::instance();
        if (frmGKSeriesRM::isLoaded())
            delete frmGKSeriesRM::instance();
        if (frmUserOption::isLoaded())
            delete frmUserOption::instance();
        CartWindowTest::TearDown();
    }

    // The fixture tree on the window with the bench series given, after `setup` changed lines
    // or form state.
    void makeTree(const QString& series, const std::function<void(frmCart*)>& setup)
    {
        // The order in this method matters: lines first, then the form's fields and series, then
        // the case's setup, then the nodes made from the result, and the two flags last.
        FillFixtureLines();
        // Only the prefix counts: "GK" and "GKRM" are utility series here, "BI" and "885" are not.
        // The restaurant rule depends on it, as restaurant_not_a_utility_series shows with a drain
        // that stays ticked.
        form->mUtilityBlowerSeries = series.startsWith(QLatin1String("GK"));
        form->mRestaurantModelLine = kRestaurant;
        form->mRestaurantIncludedLine1 = kDrain;
        form->mRestaurantIncludedLine2 = kCleanOut;
        form->mRestaurantIncludedLine3 = kHood;
        form->mDsCoverLine = kCover;
        form->mDsBoxLine = kBox;
        // One window serves all the cases of the table, so flags that an earlier insulated case
        // left on the form have to be cleared here.
        form->mInsulatedCabinet = false;
        form->mInsulationAdder = false;
        {
            // Signals are held back while the combo is refilled, so that the change of series does
            // not set off handlers that would work on the bench. The inner braces let them through
            // again before setup runs.
            const QSignalBlocker blocker(form->cboSeries);
            form->cboSeries->clear();
            form->cboSeries->addItem(series);
            form->cboSeries->setCurrentIndex(0);
        }
        // Runs before the nodes are made, so a changed caption, category, button kind or tick
        // reaches the tree as well as the line.
        if (setup)
            setup(form);
        CreateTreeNodes(*form->pvTree);
        // Brings the nodes in line with the ticks on the lines. Setting a state from code does not
        // run the check rules, so the starting position stays exactly as the fixture and setup
        // gave it.
        for (int i = 1; i <= gTreeItemCount; ++i)
            if (gTreeItems[size_t(i)].Selected && node(i) >= 0)
                form->pvTree->setCheckState(node(i), 1);
        // Cleared last, so that what a test reads from the two flags afterwards comes from its
        // click and not from the building of the tree.
        form->mTreeChecked = false;
        form->mBenchChanged = false;
    }

    // Gives -1 for a line that has no node, such as one past the line count. The callers below
    // test for that.
    int node(int line) const { return form->pvTree->findKey(TreeNodeKey(line)); }

    // The user clicks the line's box so that it shows ticked or not.
    void click(int line, bool tick)
    {
        // The state is written to the item itself and not through setCheckState, because this is
        // the path that raises nodeCheck as a user's click does. The rules have finished by the
        // time the call returns, so answers and modal steps have to be queued before it. A failed
        // assertion here leaves only this method; the test goes on.
        QTreeWidgetItem* item = form->pvTree->nodeItem(node(line));
        ASSERT_NE(item, nullptr);
        item->setData(0, Qt::CheckStateRole, tick ? Qt::Checked : Qt::Unchecked);
    }

    QList<int> selectedLines() const
    {
        QList<int> lines;
        // Reads to the end of the array and not to gTreeItemCount, so that a tick on a line past
        // the count is seen too. radio_scan_ends_at_line_count relies on this.
        for (int i = 1; i <= kMaxTreeLines; ++i)
            if (gTreeItems[size_t(i)].Selected)
                lines << i;
        return lines;
    }
    QList<int> tickedNodeLines() const
    {
        QList<int> lines;
        for (int i = 0; i < form->pvTree->nodeCount(); ++i)
            if (form->pvTree->checkState(i) == 1)
                lines << TreeLineOfKey(form->pvTree->key(i));
        // Sorted so that the result compares with selectedLines whatever order the nodes have in
        // the tree.
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    QStringList errorBoxes() const
    {
        QStringList texts;
        // Keeps only the boxes with the critical icon, so questions and plain notices do not count
        // as errors.
        for (const platform::MessageRequest& box : messages().shown())
            if (box.icon() == platform::MsgCritical)
                texts << box.text;
        return texts;
    }
};

// Works out an expected result from the starting ticks. Lines are removed before others are added,
// so a line named in both lists ends up ticked. Example: start is 8, 10, 18, 21, 27; adding
// kAlWheel (17) and removing kSteelWheel (18) gives 8, 10, 17, 21, 27.
QList<int> Ticked(QList<int> lines, const QList<int>& plus, const QList<int>& minus = {})
{
    for (int line : minus)
        lines.removeAll(line);
    lines << plus;
    std::sort(lines.begin(), lines.end());
    // A case may add a line that is ticked already, as radio_scan_stops_after_first_run does with
    // kSparkWheel. std::unique drops only neighbouring duplicates, so the sort above has to come
    // first.
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

// These texts are compared whole with what the window shows, spelling and spacing included, so a
// change of wording has to be made in both places.
const QString kRestaurantText1
    = QStringLiteral("The GK - Restaraunt Model already includes some other options that were selected - "
                     "these other options are no "
                     "longer selected as they are included in the restaraunt model.");
const QString kRestaurantText2
    = QStringLiteral("The GK - Restaraunt Model has been selected and it already includes this option.");
const QString kInsulatedQuestion
    = QStringLiteral("Do you want to convert this to an Insulated model (Additional charges will apply)?");

TEST_F(CheckRulesTest, TicksAsATable)
{
    using Setup = std::function<void(frmCart*)>;
    using Check = std::function<void(frmCart*)>;
    // One row is one click on a freshly built tree. The fields up to `steps` are what goes in, the
    // rest is what has to come out. An empty setup or check is skipped.
    struct Case {
        const char* name;
        QString series;
        Setup setup;
        int line;
        bool tick;
        // In the insulated cases 6 accepts the question and 7 declines it.
        QList<int> answers; // of the message boxes, in order
        std::vector<std::function<int()>> steps; // in the modal windows, in order
        // May name lines that have no node. The loop below leaves those out when it compares the
        // nodes.
        QList<int> ticked; // lines ticked afterwards (lines and nodes alike)
        QStringList boxes; // questions and notices shown
        QStringList windows; // modal windows shown
        bool priced; // went on to re-price and store
        Check check;
    };
    // The list is copied into a QList because the storage behind an initializer_list ends with the
    // call, while the setup runs later. It adds to the starting ticks and clears none.
    auto select = [](std::initializer_list<int> given) {
        return [lines = QList<int>(given)](frmCart*) {
            for (int line : lines)
                gTreeItems[size_t(line)].Selected = true;
        };
    };
    // Compares the line and its node, since a rule that changed only one of them would leave the
    // tree and the data apart. The node is looked up when the check runs, which lets it also serve
    // a line that the click itself created.
    auto captionOf = [](int line, const char* text) {
        return [line, text](frmCart* f) {
            EXPECT_EQ(gTreeItems[size_t(line)].Caption, QLatin1String(text));
            EXPECT_EQ(f->pvTree->text(f->pvTree->findKey(TreeNodeKey(line))), QLatin1String(text));
        };
    };
    auto cabinetGroup = [](frmCart*) {
        for (int line : { kInsulated, kAdder }) {
            gTreeItems[size_t(line)].Category = QStringLiteral("Cabinet");
            gTreeItems[size_t(line)].HasRadioButton = true;
            gTreeItems[size_t(line)].HasCheckBox = false;
        }
        gTreeItems[kAdder].Selected = true;
    };
    const QString gk = QStringLiteral("GK");
    const QList<int> start = kStartTicked;
    const std::vector<Case> cases = {
        // Motor branch and mounting.
        { "motor_ticks_mounting", gk, {}, kMotor, true, {}, {}, Ticked(start, { kMotor, kMounting }), {}, {}, true,
            [](frmCart* f) { EXPECT_TRUE(f->pvTree->isNodeExpanded(f->pvTree->findKey(TreeNodeKey(kMotor)))); } },
        { "motor_cleared_clears_mounting", gk, select({ kMotor, kMounting }), kMotor, false, {}, {}, start, {}, {},
            true,
            [](frmCart* f) { EXPECT_FALSE(f->pvTree->isNodeExpanded(f->pvTree->findKey(TreeNodeKey(kMotor)))); } },
        { "motor_without_mounting_line", gk, [](frmCart*) { gTreeMarkers.MountingLine = -1; }, kMotor, true, {}, {},
            Ticked(start, { kMotor }), {}, {}, true, {} },
        { "motor_type_of_level_two_alone", gk, {}, kTefc, true, {}, {}, Ticked(start, { kTefc }), {}, {}, true, {} },
        // Disconnect switch, box and cover.
        { "switch_brings_box_and_cover", gk, {}, kSwitch, true, {}, {}, Ticked(start, { kSwitch, kCover, kBox }), {},
            {}, true, {} },
        { "switch_cleared_keeps_box_and_cover", gk, select({ kSwitch, kCover, kBox }), kSwitch, false, {}, {},
            Ticked(start, { kCover, kBox }), {}, {}, true, {} },
        { "cover_alone_brings_nothing", gk, {}, kCover, true, {}, {}, Ticked(start, { kCover }), {}, {}, true, {} },
        // Option-button groups: the scan ends at the first other category, and at the line count.
        { "radio_group_to_next_category", gk, {}, kAlWheel, true, {}, {}, Ticked(start, { kAlWheel }, { kSteelWheel }),
            {}, {}, true, {} },
        { "radio_scan_ends_at_line_count", gk,
            [](frmCart*) {
                gTreeItemCount = kStainlessWheel - 1;
                gTreeItems[kStainlessWheel].Selected = true;
            },
            kAlWheel, true, {}, {}, Ticked(start, { kAlWheel, kStainlessWheel }, { kSteelWheel }), {}, {}, true, {} },
        { "radio_scan_stops_after_first_run", gk,
            [](frmCart*) {
                // An earlier line of the category: its run is the group the scan clears.
                gTreeItems[kAdder].Category = QStringLiteral("Wheel");
                gTreeItems[kAdder].Selected = true;
                // Cleared first so that the click really changes the box; the starting ticks
                // include this line.
                gTreeItems[kSparkWheel].Selected = false;
            },
            kSparkWheel, true, {}, {}, Ticked(start, { kSparkWheel }), {}, {}, true, {} },
        // Exclusive groups: the same group of the same category only.
        { "exclusive_group", gk, [](frmCart*) {
              // Same group letter as the inlet lines but another category, so it has to survive
              // the click that clears the inlet screen.
              gTreeItems[kIsolators].ExclusiveGroup = QStringLiteral("A");
              gTreeItems[kIsolators].Selected = true;
          },
            kInletFlange, true, {}, {}, Ticked(start, { kInletFlange, kIsolators }, { kInletScreen }), {}, {}, true,
            {} },
        // The insulated model.
        { "insulated_yes", gk, {}, kInsulated, true, { 6 }, {}, Ticked(start, { kInsulated }), { kInsulatedQuestion },
            {}, true, [](frmCart* f) { EXPECT_TRUE(f->mInsulatedCabinet); } },
        { "insulated_declined", gk, [](frmCart* f) { f->mInsulatedCabinet = true; }, kInsulated, true, { 7 }, {},
            start, { kInsulatedQuestion }, {}, false, [](frmCart* f) { EXPECT_FALSE(f->mInsulatedCabinet); } },
        { "insulated_radio_yes", gk, cabinetGroup, kInsulated, true, { 6 }, {}, Ticked(start, { kInsulated }),
            { kInsulatedQuestion }, {}, true, [](frmCart* f) { EXPECT_TRUE(f->mInsulatedCabinet); } },
        { "insulated_radio_declined_clears_group", gk, cabinetGroup, kInsulated, true, { 7 }, {}, start,
            { kInsulatedQuestion }, {}, false, [](frmCart* f) { EXPECT_FALSE(f->mInsulatedCabinet); } },
        { "adder", gk, {}, kAdder, true, {}, {}, Ticked(start, { kAdder }), {}, {}, true,
            [](frmCart* f) { EXPECT_TRUE(f->mInsulationAdder); } },
        { "cleared_insulation_keeps_flags", gk,
            [](frmCart* f) {
                // Set beforehand to show that clearing the line leaves the flag on; the rules
                // change it only when the line is ticked.
                f->mInsulatedCabinet = true;
                gTreeItems[kInsulated].Selected = true;
            },
            kInsulated, false, {}, {}, start, {}, {}, true,
            [](frmCart* f) { EXPECT_TRUE(f->mInsulatedCabinet); } },
        // The restaurant model and the options it includes.
        { "restaurant_clears_included", gk, select({ kDrain, kHood }), kRestaurant, true, { 1 }, {},
            Ticked(start, { kRestaurant }), { kRestaurantText1 }, {}, true, {} },
        { "restaurant_with_none_included", gk, {}, kRestaurant, true, {}, {}, Ticked(start, { kRestaurant }), {}, {},
            true, {} },
        { "included_while_restaurant", gk, select({ kRestaurant, kCleanOut }), kDrain, true, { 1 }, {},
            Ticked(start, { kRestaurant }), { kRestaurantText2 }, {}, true, {} },
        { "included_without_restaurant", gk, {}, kDrain, true, {}, {}, Ticked(start, { kDrain }), {}, {}, true, {} },
        { "restaurant_not_a_utility_series", QStringLiteral("BI"), select({ kDrain }), kRestaurant, true, {}, {},
            Ticked(start, { kRestaurant, kDrain }), {}, {}, true, {} },
        // Rotation and orientation: a button.
        { "rotation_picked", gk, {}, kRotation, true, {}, { PickerStep<frmGKSeriesUtility>(4) }, start, {},
            { "modal:frmGKSeriesUtility" }, true, captionOf(kRotation, "Rotation and Orientation: THD CW") },
        { "rotation_cancelled_shows_current", gk, [](frmCart*) { gRotationText = QStringLiteral("BHD CCW"); },
            kRotation, true, {}, { PickerStep<frmGKSeriesUtility>(-1) }, start, {}, { "modal:frmGKSeriesUtility" },
            true, captionOf(kRotation, "Rotation and Orientation: BHD CCW") },
        { "rotation_restaurant_series", QStringLiteral("GKRM"), {}, kRotation, true, {},
            { PickerStep<frmGKSeriesRM>(1) }, start, {}, { "modal:frmGKSeriesRM" }, true,
            captionOf(kRotation, "Rotation and Orientation: RM CW") },
        // The discharge line and its arrangement.
        { "discharge_put", gk, {}, kDischarge, true, {}, { PickerStep<frmGKSeriesUtility>(4) },
            Ticked(start, { kDischarge }), {}, { "modal:frmGKSeriesUtility" }, true,
            [captionOf](frmCart* f) {
                captionOf(kDischarge, "Discharge Position - specify at order [THD CW]")(f);
                // The picked arrangement is stored on the blower's line as well as written in the
                // caption.
                EXPECT_EQ(gTreeItems[kBlower].RotationText, QStringLiteral("THD CW"));
            } },
        { "discharge_replaced", gk,
            [](frmCart*) {
                // Caption and blower both start with the old arrangement, so the check can tell
                // that both were replaced and that no second bracket was appended.
                gTreeItems[kDischarge].Caption = QStringLiteral("Discharge Position - specify at order [BHD CCW]");
                gTreeItems[kBlower].RotationText = QStringLiteral("BHD CCW");
            },
            kDischarge, true, {}, { PickerStep<frmGKSeriesUtility>(7) }, Ticked(start, { kDischarge }), {},
            { "modal:frmGKSeriesUtility" }, true,
            [captionOf](frmCart* f) {
                captionOf(kDischarge, "Discharge Position - specify at order [DB CW]")(f);
                EXPECT_EQ(gTreeItems[kBlower].RotationText, QStringLiteral("DB CW"));
            } },
        { "discharge_bracket_at_start", gk,
            [](frmCart*) { gTreeItems[kDischarge].Caption = QStringLiteral("[A] Discharge Position"); }, kDischarge,
            true, {}, { PickerStep<frmGKSeriesUtility>(0) }, Ticked(start, { kDischarge }), {},
            { "modal:frmGKSeriesUtility" }, true, captionOf(kDischarge, "[A] Discharge Position [THD CCW]") },
        { "discharge_bracket_inside", QStringLiteral("885"),
            [](frmCart*) { gTreeItems[kDischarge].Caption = QStringLiteral("Discharge Position [TH] of housing"); },
            kDischarge, true, {}, { PickerStep<frm885Series>(7) }, Ticked(start, { kDischarge }), {},
            { "modal:frm885Series" }, true, captionOf(kDischarge, "Discharge Position [TH] of housing [DB CW]") },
        { "discharge_cancelled", gk,
            [](frmCart*) {
                // Cancelling keeps both the caption and the blower's arrangement, yet the line
                // stays ticked and the bench is re-priced.
                gTreeItems[kDischarge].Caption = QStringLiteral("Discharge Position [BHD CCW]");
                gTreeItems[kBlower].RotationText = QStringLiteral("BHD CCW");
            },
            kDischarge, true, {}, { PickerStep<frmGKSeriesUtility>(-1) }, Ticked(start, { kDischarge }), {},
            { "modal:frmGKSeriesUtility" }, true,
            [captionOf](frmCart* f) {
                captionOf(kDischarge, "Discharge Position [BHD CCW]")(f);
                EXPECT_EQ(gTreeItems[kBlower].RotationText, QStringLiteral("BHD CCW"));
            } },
        { "discharge_other_series_no_picker", QStringLiteral("BI"),
            [](frmCart*) { gTreeItems[kBlower].RotationText = QStringLiteral("UB CW"); }, kDischarge, true, {}, {},
            Ticked(start, { kDischarge }), {}, {}, true,
            [captionOf](frmCart* f) {
                captionOf(kDischarge, "Discharge Position - specify at order")(f);
                // No picker opens for this series, so the rotation text is expected to be the one
                // held on the blower's line.
                EXPECT_EQ(gRotationText, QStringLiteral("UB CW"));
            } },
        { "discharge_removed", gk,
            [](frmCart*) {
                // Of the two brackets only the one at the end goes; "[TH]" inside the text has to
                // stay.
                gTreeItems[kDischarge].Caption = QStringLiteral("Discharge Position [TH] of housing [THD CW]");
                gTreeItems[kDischarge].Selected = true;
            },
            kDischarge, false, {}, {}, start, {}, {}, true, captionOf(kDischarge, "Discharge Position [TH] of housing") },
        { "discharge_removed_bracket_at_start", gk,
            [](frmCart*) {
                gTreeItems[kDischarge].Caption = QStringLiteral("[A] Discharge Position");
                gTreeItems[kDischarge].Selected = true;
            },
            kDischarge, false, {}, {}, start, {}, {}, true, captionOf(kDischarge, "[A] Discharge Position") },
        // User items: added, edited, and the last line of the tree. An item applied, or ticked again
        // whatever the editor's answer, is priced with the bench at once; a discarded new one is not.
        { "user_item_added", gk, {}, kAddUser, true, {}, { UserOptionStep("Outlet damper", "OD-1", "45", true) },
            Ticked(start, { kLineCount + 1 }), {}, { "modal:frmUserOption" }, true,
            [](frmCart* f) {
                EXPECT_EQ(gTreeItemCount, kLineCount + 1);
                const TreeItem& added = gTreeItems[kLineCount + 1];
                EXPECT_EQ(added.Caption, QStringLiteral("Outlet damper  Part # OD-1: $45.00"));
                // The new line carries level 1, unlike the fixture's own user item with level 2,
                // but its node still hangs under the user group.
                EXPECT_EQ(added.Level, 1);
                EXPECT_TRUE(added.UserOptionLine);
                const int n = f->pvTree->findKey(TreeNodeKey(kLineCount + 1));
                // The lookups below need a real node. On failure the assertion returns from this
                // check only, and the table goes on.
                ASSERT_GE(n, 0);
                EXPECT_EQ(f->pvTree->parentNode(n), f->pvTree->findKey(TreeNodeKey(kUserGroup)));
                EXPECT_EQ(f->pvTree->text(n), added.Caption);
                EXPECT_EQ(f->pvTree->buttonType(n), TreeButton::CheckBox);
            } },
        // A description past its field is asked shorter, the dialog left open; shortened, it is applied.
        { "user_item_description_past_its_field", gk, {}, kAddUser, true, { platform::ResultOk },
            { [] {
                // The QByteArray is a temporary and the step keeps only its pointer. The trailing
                // call runs the step inside the same expression, while the buffer is still alive.
                // Storing the step and calling it on a later line would read freed memory.
                UserOptionStep(QByteArray(256, 'd').constData(), "OD-1", "45", true)();
                EXPECT_TRUE(frmUserOption::isLoaded());
                // The refused text stays in the field at its full 256 characters, so the user can
                // shorten it instead of typing it again.
                EXPECT_EQ(frmUserOption::instance()->txtDescription->text(), QString(256, QLatin1Char('d')));
                // The dialog is still the same open one, so the second attempt belongs to this
                // step; queued as a separate step it would wait for another modal window.
                return UserOptionStep("Outlet damper", "OD-1", "45", true)();
            } },
            Ticked(start, { kLineCount + 1 }),
            { QStringLiteral("The field 'Description' is too small to accept the amount of data you attempted to "
                             "add.  The text has 256 characters: shorten it to 255.") },
            { "modal:frmUserOption" }, true,
            captionOf(kLineCount + 1, "Outlet damper  Part # OD-1: $45.00") },
        { "user_item_discarded", gk, {}, kAddUser, true, {}, { UserOptionStep("Dropped", "X", "1", false) }, start,
            {}, { "modal:frmUserOption" }, false,
            [](frmCart* f) {
                EXPECT_EQ(gTreeItemCount, kLineCount);
                EXPECT_EQ(f->pvTree->findKey(TreeNodeKey(kLineCount + 1)), -1);
            } },
        { "user_item_edited", gk, [](frmCart*) { gTreeItems[kUserItem].Selected = false; }, kUserItem, true, {},
            { UserOptionStep("Spark-proof coating", "SPC-21", "210.5", true) }, start, {}, { "modal:frmUserOption" },
            true, captionOf(kUserItem, "Spark-proof coating  Part # SPC-21: $210.50") },
        { "user_item_edit_discarded", gk, [](frmCart*) { gTreeItems[kUserItem].Selected = false; }, kUserItem, true,
            {}, { UserOptionStep("Other", "X", "1", false) }, start, {}, { "modal:frmUserOption" }, true,
            captionOf(kUserItem, "Spark-proof coating  Part # SPC-20: $180.25") },
        { "user_item_cleared", gk, {}, kUserItem, false, {}, {}, Ticked(start, {}, { kUserItem }), {}, {}, true, {} },
        { "user_item_past_last_line", gk, [](frmCart*) { gTreeItemCount = kMaxTreeLines; }, kAddUser, true, { 1 }, {},
            start, { QStringLiteral("This fan cannot take more user options.") }, {}, false,
            [](frmCart* f) {
                // With the array full the click ends in the notice: no dialog opens, the count
                // does not move, and the user group keeps its two nodes, kAddUser and kUserItem.
                EXPECT_EQ(gTreeItemCount, kMaxTreeLines);
                EXPECT_EQ(f->pvTree->childCount(f->pvTree->findKey(TreeNodeKey(kUserGroup))), 2);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTree(c.series, c.setup);
        // Emptied after the tree is built, so that only boxes and windows caused by the click are
        // compared.
        messages().clear();
        dialogs().calls.clear();
        // Answers and steps have to be in place before the click, which runs the rules, their
        // questions and their modal windows before it returns.
        for (int answer : c.answers)
            messages().setNextAnswer(answer);
        for (const auto& step : c.steps)
            dialogs().nextModalSteps.push_back(step);
        click(c.line, c.tick);
        // Lines and nodes are compared separately, because the rules have to keep both in the same
        // state.
        EXPECT_EQ(selectedLines(), c.ticked);
        QList<int> tickedNodes; // lines past the line count have no node
        for (int line : c.ticked)
            if (node(line) >= 0)
                tickedNodes << line;
        EXPECT_EQ(tickedNodeLines(), tickedNodes);
        EXPECT_EQ(messages().shownTexts(), c.boxes);
        EXPECT_EQ(dialogs().calls, c.windows);
        // A step left over means that an expected modal window never opened.
        EXPECT_TRUE(dialogs().nextModalSteps.empty());
        // Holds for every row, also where the user declined or discarded: a click marks the bench
        // as changed even when it does not go on to pricing.
        EXPECT_TRUE(form->mBenchChanged);
        EXPECT_EQ(form->mTreeChecked, c.priced);
        // The re-priced bench ends on the clicked node, as the store follows.
        EXPECT_EQ(form->pvTree->selectedNode() == node(c.line), c.priced);
        if (c.check)
            c.check(form);
        // After a failed row, steps that were not used up would otherwise run in the next row's
        // windows.
        dialogs().nextModalSteps.clear();
        messages().clear();
    }
}

// The rules tick and clear other nodes from code; only the user's click reaches them, once.
TEST_F(CheckRulesTest, OneClickRunsTheRulesOnce)
{
    makeTree(QStringLiteral("GK"), {});
    // Attached after makeTree, so the ticks set while building the tree cannot be counted.
    QSignalSpy checks(form->pvTree, &ProductTree::nodeCheck);
    click(kMotor, true);
    click(kSwitch, true);
    click(kAlWheel, true);
    // Seven boxes change in all: the three clicked ones, plus mounting, cover, box and the cleared
    // steel wheel. Only the three clicks may raise the signal; if changes made from code raised it
    // too, the rules would run again on their own results.
    EXPECT_EQ(checks.count(), 3);
    EXPECT_EQ(selectedLines(),
        Ticked(kStartTicked, { kMotor, kMounting, kSwitch, kCover, kBox, kAlWheel }, { kSteelWheel }));
    messages().clear();
}

// A failure inside the rules, here while a picker stores its choice, is shown and ends the click:
// what was done stays, nothing is re-priced or stored.
TEST_F(CheckRulesTest, FailureIsShownAndEndsTheClick)
{
    makeTree(QStringLiteral("GK"), {});
    // Closed only after the window is loaded and the tree built, so that the first thing to miss
    // the database is the picker's Select.
    gDbfDb.reset();
    dialogs().nextModalSteps.push_back(PickerStep<frmGKSeriesUtility>(4));
    click(kDischarge, true);
    EXPECT_EQ(errorBoxes(), QStringList { QStringLiteral("The catalogue database is not open.") });
    // The failure comes before the arrangement reaches the caption or the blower's line, so both
    // keep their old state. The tick from the click itself is not taken back.
    EXPECT_EQ(gTreeItems[kDischarge].Caption, kDischargeText);
    EXPECT_TRUE(gTreeItems[kDischarge].Selected);
    EXPECT_TRUE(gTreeItems[kBlower].RotationText.isEmpty());
    EXPECT_FALSE(form->mTreeChecked);
    messages().clear();
}

} // namespace
