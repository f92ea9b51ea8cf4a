/*
 * Drives the cart's dialogs without a user: a test queues a step in dialogs().nextModalSteps,
 * calls ShowUserOption, AskOptionQuantity or ShowWarning, and the step fills in and closes the
 * form before that call returns. Inputs and results pass through globals (gTreeItems,
 * gTreeItemCount, gCartDialog, gDialogResult) as well as return values, so both the globals and
 * the step must be in place before the call. A table test covers the answers of the dialogs. Two
 * smaller tests cover a tree with no room left and the rounding of the suggested quantity; neither
 * queues a step.
 */
#include "cart/cart_globals.h"
#include "cart/frm_adjust_quantity.h"
#include "cart/frm_user_option.h"
#include "cart/frm_warning.h"
#include "cart/workbench_items.h"
#include "platform/app_settings.h"
#include "shell/globals.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using testing_support::dialogs;
using testing_support::messages;

namespace {

// A tree of three built lines and one user option at line 4.
void smallTree()
{
    // Clearing comes first because the cases write to elements 4 and 5, and what one case leaves
    // there must not reach the next.
    ClearTreeItems();
    // Lines count from 1, so an index here equals its line number and element 0 is not a line.
    for (int i = 1; i <= 3; ++i)
        gTreeItems[size_t(i)].InTree = true;
    TreeItem& user = gTreeItems[4];
    user.InTree = true;
    user.UserOptionLine = true;
    user.UserName = QStringLiteral("Spark-proof coating");
    user.UserCode = QStringLiteral("SPC-20");
    user.UserPrice = Currency::fromDouble(180.25);
    user.UserQty = 1.0F;
    // The count decides where a new option goes: with 4 lines it is written to element 5, which
    // the cases read back.
    gTreeItemCount = 4;
}

// One user-option step: the texts typed into the boxes (a null text leaves the box as loaded)
// and the button pressed ("apply", "discard", or "" for the close box).
std::function<int()> userOptionStep(const QString& description, const QString& part, const QString& price,
    const QString& qty, const QString& button, QStringList* shownBoxes = nullptr)
{
    // Captures by value because the step runs later, when the caller's temporary strings are gone.
    // The shownBoxes pointer still refers outside, so its list must outlive the step.
    return [=] {
        frmUserOption* f = frmUserOption::instance();
        if (shownBoxes)
            *shownBoxes << f->txtDescription->text() << f->txtPartNumber->text() << f->txtCost->text()
                        << f->txtQty->text();
        // isNull rather than isEmpty: {} is null and skips the box, while an empty but non-null
        // text would clear it.
        if (!description.isNull())
            f->txtDescription->setText(description);
        if (!part.isNull())
            f->txtPartNumber->setText(part);
        if (!price.isNull())
            f->txtCost->setText(price);
        if (!qty.isNull())
            f->txtQty->setText(qty);
        // Every path has to end the dialog, so an unknown button name falls through to the close
        // box as well.
        if (button == QLatin1String("apply"))
            f->cmdClose_Click();
        else if (button == QLatin1String("discard"))
            f->cmdDiscard_Click();
        else
            f->close();
        return 0;
    };
}

// One quantity-dialog step: a non-null text replaces the prefilled quantity, then an arrow may be
// pressed, then the dialog is closed.
std::function<int()> adjustStep(const QString& typed, const QString& button, QStringList* shown = nullptr)
{
    return [=] {
        frmAdjustQuantity* f = frmAdjustQuantity::instance();
        if (shown)
            *shown << f->lblOption->text() << f->lblFanQty->text() << f->txtFanQty->text()
                   << f->lblAdjustQty->text() << f->txtAdjustQty->text();
        if (!typed.isNull())
            f->txtAdjustQty->setText(typed);
        // An arrow works on the text just typed or, when none was typed, on the prefilled
        // quantity. "up" and "down" are not "apply", so these steps end in close() below and rely
        // on the close box handing over the quantity too.
        if (button == QLatin1String("up"))
            f->UpDown1_Change(1);
        if (button == QLatin1String("down"))
            f->UpDown1_Change(-1);
        if (button == QLatin1String("apply"))
            f->cmdClose_Click();
        else
            f->close();
        return 0;
    };
}

// One warning-dialog step. An empty button text stands for the close box, as in the steps above.
std::function<int()> warningStep(bool tick, const QString& button, QStringList* shown = nullptr)
{
    return [=] {
        frmWarning* f = frmWarning::instance();
        // isHidden asks whether the button itself was hidden; isVisible would also be false
        // whenever the form is not on screen.
        if (shown)
            *shown << f->windowTitle() << f->lblWarning->text() << f->cmdYes->text()
                   << (f->cmdNo->isHidden() ? QStringLiteral("no hidden") : QStringLiteral("no shown"))
                   << (f->chkDontShowAgain->isChecked() ? QStringLiteral("ticked") : QStringLiteral("clear"));
        // Set before the button is pressed, so that the button's handler finds the tick already in
        // place.
        f->chkDontShowAgain->setChecked(tick);
        if (button == QLatin1String("yes"))
            f->cmdYes_Click();
        else if (button == QLatin1String("no"))
            f->cmdNo_Click();
        else
            f->close();
        return 0;
    };
}

// Gives each test of the fixture a fresh small tree. The table test calls SetUp again for every
// case, since the framework runs it once per test.
class CartDialogs : public ::testing::Test {
protected:
    void SetUp() override { smallTree(); }
};

} // namespace

// The three dialogs of the cart as one table: what the user types and presses, and what the
// caller finds afterwards in the shared variables (and the settings).
TEST_F(CartDialogs, AnswersThroughTheSharedVariables)
{
    // Acting and checking are separate functions so that the loop can confirm between them that
    // every queued step was used.
    struct Case {
        const char* name;
        std::function<void()> run;
        std::function<void()> check;
    };
    const Currency price1825 = Currency::fromDouble(180.25);
    // The lambdas below capture these by reference, so they are declared before the table and
    // reset by the loop before each case.
    QStringList shown;
    bool answer = false;
    int32_t quantity = 0;
    const Case cases[] = {
        { "new_option_applied_fills_the_element_after_the_last_line",
            [&] {
                // An index of -1 asks for a new option; the later cases pass 4 to edit the
                // existing line.
                gCartDialog.UserOptionIndex = -1;
                dialogs().nextModalSteps.push_back(
                    userOptionStep(QStringLiteral("Outlet damper"), QStringLiteral("OD-12"),
                        QStringLiteral("12.50"), QStringLiteral("2"), QStringLiteral("apply"), &shown));
                answer = ShowUserOption(nullptr);
            },
            [&] {
                EXPECT_TRUE(answer);
                // Apply leaves -1 in the shared result; the discarded and refused options below
                // leave 0.
                EXPECT_EQ(gDialogResult, -1);
                EXPECT_EQ(shown, (QStringList { "", "", "0", "1" }));
                const TreeItem& item = gTreeItems[5];
                EXPECT_EQ(item.UserName, "Outlet damper");
                EXPECT_EQ(item.UserCode, "OD-12");
                // Raw amounts count ten-thousandths: 12.50 * 10000 = 125000.
                EXPECT_EQ(item.UserPrice, Currency::fromRaw(125000));
                EXPECT_FLOAT_EQ(item.UserQty, 2.0F);
                EXPECT_EQ(gTreeItemCount, 4); // the caller adds and counts the line
            } },
        { "new_option_discarded_keeps_its_quantity_of_one",
            [&] {
                gCartDialog.UserOptionIndex = -1;
                dialogs().nextModalSteps.push_back(userOptionStep(QStringLiteral("Typed, then dropped"), {},
                    QStringLiteral("99"), QStringLiteral("7"), QStringLiteral("discard")));
                answer = ShowUserOption(nullptr);
                // The next new option starts from the same element.
                gCartDialog.UserOptionIndex = -1;
                // Typing nothing, this step only records the boxes: had the discarded 99 or 7
                // stayed in element 5, they would show here instead of "0" and "1".
                dialogs().nextModalSteps.push_back(userOptionStep({}, {}, {}, {}, QString(), &shown));
                ShowUserOption(nullptr);
            },
            [&] {
                EXPECT_FALSE(answer);
                EXPECT_EQ(gDialogResult, 0);
                EXPECT_EQ(shown, (QStringList { "", "", "0", "1" }));
                EXPECT_TRUE(gTreeItems[5].UserName.isEmpty());
                EXPECT_EQ(gTreeItems[5].UserPrice, Currency());
                // One, not zero: the element keeps the starting quantity of a new option even
                // though nothing was applied.
                EXPECT_FLOAT_EQ(gTreeItems[5].UserQty, 1.0F);
            } },
        { "existing_option_letters_price_zero_and_leading_quantity",
            [&] {
                gCartDialog.UserOptionIndex = 4;
                // The part number is null and so stays "SPC-20". "abc" has no leading number and
                // becomes 0, while "1.5 per fan" is read up to the first letter and becomes 1.5.
                dialogs().nextModalSteps.push_back(userOptionStep(QStringLiteral("  Coating, two coats "), {},
                    QStringLiteral("abc"), QStringLiteral("1.5 per fan"), QStringLiteral("apply"), &shown));
                answer = ShowUserOption(nullptr);
            },
            [&] {
                EXPECT_TRUE(answer);
                EXPECT_EQ(shown, (QStringList { "Spark-proof coating", "SPC-20", "180.25", "1" }));
                // The blanks at both ends are kept; the description is stored exactly as typed.
                EXPECT_EQ(gTreeItems[4].UserName, "  Coating, two coats ");
                EXPECT_EQ(gTreeItems[4].UserCode, "SPC-20");
                EXPECT_EQ(gTreeItems[4].UserPrice, Currency());
                EXPECT_FLOAT_EQ(gTreeItems[4].UserQty, 1.5F);
            } },
        { "existing_option_close_box_changes_nothing",
            [&] {
                gCartDialog.UserOptionIndex = 4;
                dialogs().nextModalSteps.push_back(userOptionStep(
                    QStringLiteral("x"), {}, QStringLiteral("1"), QStringLiteral("9"), QString()));
                answer = ShowUserOption(nullptr);
            },
            [&] {
                EXPECT_FALSE(answer);
                EXPECT_EQ(gTreeItems[4].UserName, "Spark-proof coating");
                EXPECT_EQ(gTreeItems[4].UserPrice, price1825);
                EXPECT_FLOAT_EQ(gTreeItems[4].UserQty, 1.0F);
            } },
        { "price_beyond_the_currency_range_is_held_at_its_limit",
            [&] {
                gCartDialog.UserOptionIndex = 4;
                dialogs().nextModalSteps.push_back(userOptionStep(
                    {}, {}, QStringLiteral("1e20"), QStringLiteral("1e60"), QStringLiteral("apply")));
                answer = ShowUserOption(nullptr);
            },
            [&] {
                EXPECT_TRUE(answer);
                // The limit is the whole part of 922337203685477.5807, the largest amount that a
                // 64-bit count of ten-thousandths can hold.
                EXPECT_EQ(gTreeItems[4].UserPrice, Currency::fromDouble(922337203685477.0));
                // 1e60 is far above the float maximum of about 3.4e38, so the quantity is held
                // there instead of becoming infinite.
                EXPECT_FLOAT_EQ(gTreeItems[4].UserQty, std::numeric_limits<float>::max());
            } },
        { "option_quantity_prefilled_and_applied",
            [&] {
                dialogs().nextModalSteps.push_back(adjustStep({}, QStringLiteral("apply"), &shown));
                // 7 fans with a multiple of 2 give 3.5, rounded up to 4, which appears both in the
                // label and as the prefilled quantity.
                quantity = AskOptionQuantity(
                    nullptr, QStringLiteral("Inlet screen"), QStringLiteral("BCS-12"), 7, 2);
            },
            [&] {
                EXPECT_EQ(shown,
                    (QStringList { "Inlet screen", "Number of fans (BCS-12)", "7",
                        "Order Quantity for Option (suggested 4)", "4" }));
                EXPECT_EQ(quantity, 4);
                EXPECT_EQ(gCartDialog.AdjustedOptionQty, 4);
            } },
        { "option_quantity_half_rounds_down_to_even",
            [&] {
                // 2.5 lies halfway between 2 and 3 and goes to the even neighbour, 2.
                dialogs().nextModalSteps.push_back(
                    adjustStep(QStringLiteral("2.5"), QStringLiteral("apply")));
                quantity = AskOptionQuantity(
                    nullptr, QStringLiteral("Inlet screen"), QStringLiteral("BCS-12"), 7, 2);
            },
            [&] { EXPECT_EQ(quantity, 2); } },
        { "option_quantity_close_box_also_takes_the_box",
            [&] {
                // With the same rounding 3.5 goes up to the even 4, here without Apply being
                // pressed.
                dialogs().nextModalSteps.push_back(adjustStep(QStringLiteral("3.5"), QString()));
                quantity = AskOptionQuantity(
                    nullptr, QStringLiteral("Inlet screen"), QStringLiteral("BCS-12"), 7, 2);
            },
            [&] { EXPECT_EQ(quantity, 4); } },
        { "option_quantity_letters_give_zero",
            [&] {
                // Unreadable text counts as 0 and does not fall back to the suggestion, which is 1
                // for 3 fans and a multiple of 4.
                dialogs().nextModalSteps.push_back(
                    adjustStep(QStringLiteral("lots"), QStringLiteral("apply")));
                quantity = AskOptionQuantity(
                    nullptr, QStringLiteral("Belt guard"), QStringLiteral("BCS-12"), 3, 4);
            },
            [&] { EXPECT_EQ(quantity, 0); } },
        { "option_quantity_beyond_32_bits_is_held",
            [&] {
                // 9e12 does not fit in 32 bits; the answer stops at 2147483647 instead of
                // wrapping.
                dialogs().nextModalSteps.push_back(
                    adjustStep(QStringLiteral("9e12"), QStringLiteral("apply")));
                quantity = AskOptionQuantity(
                    nullptr, QStringLiteral("Belt guard"), QStringLiteral("BCS-12"), 3, 4);
            },
            [&] { EXPECT_EQ(quantity, std::numeric_limits<int32_t>::max()); } },
        { "option_quantity_arrows_step_and_stop_at_zero",
            [&] {
                dialogs().nextModalSteps.push_back(adjustStep(QStringLiteral("0"), QStringLiteral("down")));
                AskOptionQuantity(nullptr, QStringLiteral("Belt guard"), QStringLiteral("BCS-12"), 3, 4);
                // No text is typed, so the arrow starts from the fresh suggestion of 1 (3 / 4
                // rounded up) and gives 2. The 0 typed in the dialog before is not carried over.
                dialogs().nextModalSteps.push_back(adjustStep({}, QStringLiteral("up")));
                quantity = AskOptionQuantity(
                    nullptr, QStringLiteral("Belt guard"), QStringLiteral("BCS-12"), 3, 4);
            },
            [&] {
                EXPECT_EQ(gCartDialog.AdjustedOptionQty, 2);
                EXPECT_EQ(quantity, 2);
            } },
        { "warning_yes_answers_true_and_shows_the_inputs",
            [&] {
                gCartDialog.WarningCaption = QStringLiteral("Email Order");
                gCartDialog.WarningText = QStringLiteral("Would you like to email this order in to Brulex?");
                gCartDialog.WarningKey = QStringLiteral("EmailOrder");
                dialogs().nextModalSteps.push_back(warningStep(false, QStringLiteral("yes"), &shown));
                answer = ShowWarning(nullptr);
            },
            [&] {
                EXPECT_TRUE(answer);
                // The shared answer uses -1 for yes, like gDialogResult, while ShowWarning returns
                // it as a bool.
                EXPECT_EQ(gCartDialog.WarningAnswer, -1);
                EXPECT_EQ(shown,
                    (QStringList { "Email Order", "Would you like to email this order in to Brulex?", "Yes",
                        "no shown", "clear" }));
                // Yes alone does not silence a warning; that takes the tick.
                EXPECT_FALSE(WarningSilenced(QStringLiteral("EmailOrder")));
            } },
        { "warning_ticked_then_no_still_silences",
            [&] {
                gCartDialog.WarningKey = QStringLiteral("EmailOrder");
                dialogs().nextModalSteps.push_back(warningStep(true, QStringLiteral("no")));
                answer = ShowWarning(nullptr);
            },
            [&] {
                EXPECT_FALSE(answer);
                // The tick is stored as the text "Yes" under the warning's own key, whichever
                // button closes the dialog, so FaxOrder stays unsilenced below.
                EXPECT_EQ(
                    platform::GetSetting(QStringLiteral("DontShowWarnings"), QStringLiteral("EmailOrder")),
                    "Yes");
                EXPECT_TRUE(WarningSilenced(QStringLiteral("EmailOrder")));
                EXPECT_FALSE(WarningSilenced(QStringLiteral("FaxOrder")));
            } },
        { "warning_close_box_answers_no",
            [&] {
                gCartDialog.WarningKey = QStringLiteral("FaxOrder");
                dialogs().nextModalSteps.push_back(warningStep(false, QString()));
                answer = ShowWarning(nullptr);
            },
            [&] {
                EXPECT_FALSE(answer);
                EXPECT_FALSE(WarningSilenced(QStringLiteral("FaxOrder")));
            } },
        { "warning_ok_only_has_one_button_answering_true",
            [&] {
                gCartDialog.WarningCaption = QStringLiteral("Email/Fax Order");
                gCartDialog.WarningText = QStringLiteral("To place your order ...");
                gCartDialog.WarningKey = QStringLiteral("FaxOrder");
                // In this mode cmdYes carries the caption "&OK" and cmdNo is hidden, so the single
                // button still answers through cmdYes_Click.
                gCartDialog.WarningOkOnly = true;
                dialogs().nextModalSteps.push_back(warningStep(true, QStringLiteral("yes"), &shown));
                answer = ShowWarning(nullptr);
            },
            [&] {
                EXPECT_TRUE(answer);
                // The last entry is "clear" although the step ticks the box, because the step
                // records the form before ticking.
                EXPECT_EQ(shown,
                    (QStringList {
                        "Email/Fax Order", "To place your order ...", "&OK", "no hidden", "clear" }));
                EXPECT_TRUE(WarningSilenced(QStringLiteral("FaxOrder")));
            } },
    };
    // The loop does not clear the settings between cases, so the order of the warning cases
    // matters: EmailOrder is checked as unsilenced before a later case ticks it, and the same
    // holds for FaxOrder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        shown.clear();
        answer = false;
        // No case expects -99, so a case that never receives a quantity fails instead of passing
        // on an old value.
        quantity = -99;
        c.run();
        // A step left in the queue means that its dialog never opened, and it would run in the
        // next case's dialog.
        EXPECT_TRUE(dialogs().nextModalSteps.empty());
        c.check();
        // Apply, Discard, Yes, No and the close box must all unload the form, not merely hide it.
        EXPECT_FALSE(frmUserOption::isLoaded() || frmAdjustQuantity::isLoaded() || frmWarning::isLoaded());
    }
}

// With every line in use there is no element for a new option, so the call must refuse before it
// prepares one or opens the form.
TEST_F(CartDialogs, NewOptionOnAFullTreeWritesNothing)
{
    ClearTreeItems();
    for (int i = 1; i <= kMaxTreeLines; ++i)
        gTreeItems[size_t(i)].InTree = true;
    gTreeItemCount = kMaxTreeLines;
    const auto before = gTreeItems;
    gCartDialog.UserOptionIndex = -1;
    // Preset to the value Apply leaves, so that the 0 expected below can only come from the
    // refusal.
    gDialogResult = -1;
    messages().setNextAnswer(1);
    EXPECT_FALSE(ShowUserOption(nullptr));
    EXPECT_EQ(gDialogResult, 0);
    EXPECT_EQ(messages().shownTexts(), QStringList { "This fan cannot take more user options." });
    EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmUserOption")));
    EXPECT_FALSE(frmUserOption::isLoaded());
    // The quantity is the field to compare, because preparing a new option sets it to 1 even when
    // the option is later discarded.
    for (int i = 0; i <= kMaxTreeLines; ++i)
        EXPECT_FLOAT_EQ(gTreeItems[size_t(i)].UserQty, before[size_t(i)].UserQty);
    EXPECT_EQ(gTreeItemCount, kMaxTreeLines);
}

TEST(SuggestedOptionQuantity, RoundsUpToWholeOrders)
{
    // Fans divided by the multiple, rounded up: 7 / 2 = 3.5 gives 4, 1 / 6 gives 1 and 13 / 4 =
    // 3.25 gives 4, while the exact 8 / 2 and 12 / 4 stay at 4 and 3.
    struct Case {
        int32_t fans, multiple, expected;
    } cases[] = { { 7, 2, 4 }, { 8, 2, 4 }, { 1, 6, 1 }, { 12, 4, 3 }, { 13, 4, 4 } };
    for (const Case& c : cases)
        EXPECT_EQ(SuggestedOptionQuantity(c.fans, c.multiple), c.expected) << c.fans << "/" << c.multiple;
}
