/*
 * Runs the cart window against a price database and checks what its boxes, grids, buttons and
 * caption show and what reaches the project's rows. A test adds the project and its lines first,
 * since loadCart opens the window on an existing order id, then sets boxes, switches tabs or calls
 * handlers directly, and reads back both the widgets and the tables. Where a message is expected,
 * its answer is queued with setNextAnswer before the step that raises it, and the texts are read
 * from messages() afterwards. The window also works through globals such as gOrderId,
 * gDialogResult and gProjectNotSaved, which the project finder's hook and some tests set
 * themselves.
 */
#include "cart/bench_lines.h"
#include "cart/cart_window_seam.h"
#include "cart_window_fixture.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/vb_colors.h"
#include "platform/message_service.h"
#include "support/bound_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

using testing_support::CartWindowTest;
using testing_support::messages;

class CartTabs : public CartWindowTest {
protected:
    // Reads one number straight from the database, past the window's own record sources, so a
    // value counts only once it has really been stored.
    double field(const QString& table, const QString& column, const QString& keyColumn, qint64 key)
    {
        // The multi-argument arg() fills %1 with the column and %2 with the table, the reverse of
        // the parameter order. Names go into the SQL in brackets because they hold spaces, as in
        // [Order Detail ID]; the key is bound to the question mark.
        return platform::numberOf(gPriceDb->scalar(
            QStringLiteral("select [%1] from [%2] where [%3]=?").arg(column, table, keyColumn), { key }));
    }
};

// The row holds percentages while the window works in fractions: 55 is shown and kept as 0.55, and
// 30 as 0.3. Method 1 is the combo box's second entry, Method B.
TEST_F(CartTabs, TheProjectRowLoadsItsBasisAsFractionsAndRecalculateStaysOff)
{
    const int32_t order = addProject({ { "Multiplier", 55 }, { "Mark Up", 30 }, { "MarkUp Method", 1 } });
    frmCart* f = loadCart(order);
    EXPECT_EQ(f->txtNewMultiplier->text(), "0.55");
    EXPECT_EQ(f->txtNewMarkUp->text(), "0.3");
    EXPECT_EQ(f->cboMarkUpMethod->currentText(), "Method B");
    EXPECT_FLOAT_EQ(f->mCartMultiplier, 0.55f);
    EXPECT_FLOAT_EQ(f->mMarkUpFraction, 0.3f);
    EXPECT_EQ(f->mMarkUpMethod, 1);
    // Loading fills the same boxes a user types in, so this also proves that filling them does not
    // leave the button on as if something had been edited.
    EXPECT_FALSE(f->cmdApply->isEnabled());
    EXPECT_TRUE(f->chkActive->isChecked());
}

// The button compares the numbers in the boxes with the basis in force, not their texts. Each case
// sets all three inputs, so none depends on what the case before it left behind.
TEST_F(CartTabs, RecalculateIsEnabledExactlyWhileAValueDiffers)
{
    struct Case {
        const char* multiplier;
        const char* markUp;
        int method;
        bool enabled;
    };
    // The basis in force is 0.55, 0.3 and method 1. The last four cases change one input at a
    // time, so each input alone must switch the button on; an empty multiplier counts as different
    // from 0.55.
    const Case cases[] = {
        { "0.55", "0.3", 1, false },
        { ".55", "0.30", 1, false }, // the same numbers in other text
        { "0.55abc", "0.3", 1, false }, // the leading number counts
        { "0.56", "0.3", 1, true },
        { "0.55", "0.31", 1, true },
        { "0.55", "0.3", 0, true },
        { "", "0.3", 1, true },
    };
    frmCart* f = loadCart(addProject({ { "Multiplier", 55 }, { "Mark Up", 30 }, { "MarkUp Method", 1 } }));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.multiplier << " " << c.markUp << " " << c.method);
        f->txtNewMultiplier->setText(QString::fromLatin1(c.multiplier));
        f->txtNewMarkUp->setText(QString::fromLatin1(c.markUp));
        f->cboMarkUpMethod->setCurrentIndex(c.method);
        EXPECT_EQ(f->cmdApply->isEnabled(), c.enabled);
    }
}

// Follows one recalculation from the boxes through the order lines and the project row back to the
// window. With a list price of 1000, the cost becomes 1000 * 0.55 = 550. Method B divides by one
// minus the mark-up, so the quote is 550 / (1 - 0.3) = 785.714, stored as 785.71.
TEST_F(CartTabs, RecalculateRepricesStoresTheBasisAndBringsTheBenchAlong)
{
    const int32_t order = addProject({ { "Multiplier", 50 }, { "Mark Up", 20 }, { "MarkUp Method", 0 } });
    // The last three arguments are list price, cost and quote, and they agree with the old basis:
    // 1000 * 0.50 = 500, and 500 * 1.2 = 600. Both stored figures therefore have to move when the
    // basis changes.
    const int32_t line = addLine(order, 1, "BLOWERS", 1, 1000, 500, 600);
    frmCart* f = loadCart(order);
    f->txtNewMultiplier->setText("0.55");
    f->txtNewMarkUp->setText("0.3");
    f->cboMarkUpMethod->setCurrentIndex(1);
    // An assertion rather than an expectation: if the button were off, calling its handler
    // directly would test something a user could not do.
    ASSERT_TRUE(f->cmdApply->isEnabled());
    f->cmdApply_Click();
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(field("Order Details", "Cost", "Order Detail ID", line), 550);
    EXPECT_DOUBLE_EQ(field("Order Details", "Quote", "Order Detail ID", line), 785.71);
    // The way back into the row turns fractions into percentages again, 0.55 to 55 and 0.3 to 30.
    // The boxes bound to the row, txtMultiplier and txtMarkUp, show these percentages, while the
    // members keep the fractions.
    EXPECT_DOUBLE_EQ(field("Orders", "Multiplier", "Order ID", order), 55);
    EXPECT_DOUBLE_EQ(field("Orders", "Mark Up", "Order ID", order), 30);
    EXPECT_DOUBLE_EQ(field("Orders", "MarkUp Method", "Order ID", order), 1);
    EXPECT_EQ(f->txtMultiplier->text(), "55");
    EXPECT_EQ(f->txtMarkUp->text(), "30");
    EXPECT_FLOAT_EQ(f->mCartMultiplier, 0.55f);
    EXPECT_FLOAT_EQ(f->mMarkUpFraction, 0.3f);
    EXPECT_EQ(f->mMarkUpMethod, 1);
    // The bench prices a fan placed from now on at the basis just stored.
    const BenchBasis bench = StoredProjectBasis(*gPriceDb, order);
    EXPECT_FLOAT_EQ(bench.multiplier, 0.55f);
    EXPECT_FLOAT_EQ(bench.markUp, 0.3f);
    EXPECT_EQ(bench.method, 1);
    // The stored basis now equals the typed one, so nothing differs any more; the record source
    // must not be left with an unsaved edit either.
    EXPECT_FALSE(f->cmdApply->isEnabled());
    EXPECT_FALSE(f->datOrders->isDirty());
    // Closing offers the new multiplier as the default.
    messages().setNextAnswer(platform::ResultNo);
    // The question on closing is the only message of the whole test, because none was shown after
    // the recalculation.
    f->unload();
    EXPECT_EQ(messages().shown().size(), 1);
}

// A recalculation is all or nothing. When one line cannot be written, the other lines, the project
// row and the window's own basis all stay at the old values.
TEST_F(CartTabs, AFailedRecalculateSaysWhyAndChangesNothing)
{
    const int32_t order = addProject({ { "Multiplier", 50 }, { "Mark Up", 20 }, { "MarkUp Method", 0 } });
    const int32_t first = addLine(order, 1, "BLOWERS", 1, 1000, 500, 600);
    const int32_t second = addLine(order, 1, "OPTION", 1, 100, 50, 60);
    frmCart* f = loadCart(order);
    // The trigger lets the first line be updated and aborts on the second only. Had the first been
    // left repriced, its cost would read 1000 * 0.6 = 600 instead of 500.
    gPriceDb->execute(
        QStringLiteral("create trigger fail_line before update on [Order Details] when "
                       "new.[Order Detail ID]=%1 begin select raise(abort, 'Disk is full'); end")
            .arg(second));
    f->txtNewMultiplier->setText("0.6");
    messages().setNextAnswer(platform::ResultOk);
    f->cmdApply_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown().first().text.contains("Disk is full"));
    EXPECT_DOUBLE_EQ(field("Order Details", "Cost", "Order Detail ID", first), 500);
    EXPECT_DOUBLE_EQ(field("Orders", "Multiplier", "Order ID", order), 50);
    EXPECT_FLOAT_EQ(f->mCartMultiplier, 0.5f);
    // The typed 0.6 still differs from the 0.5 in force, so the button stays on and the user can
    // try again once the cause is gone.
    EXPECT_TRUE(f->cmdApply->isEnabled());
}

// A figure the project row cannot hold (the percentages are Singles) is refused in the box's own
// terms, the figure as typed and what the box takes, before any line is repriced; the boxes keep
// what was typed and the button stays for another try.
TEST_F(CartTabs, ABasisItsColumnCannotHoldIsRefusedInTheBoxsTerms)
{
    // The limit is a hundredth of the largest Single, 3.402823E+38, because the typed fraction is
    // multiplied by 100 before it is stored. So 3.41e36 would fit a Single itself, but its
    // percentage, 3.41e38, does not.
    const QString takes = " cannot be stored: this box takes a number from -3.402823E+36 to 3.402823E+36.";
    const struct {
        const char* what;
        const char* multiplier;
        const char* markUp;
        QString refusal;
    } cases[] = {
        { "multiplier 1e39", "1e39", "0.2", "The multiplier 1e39" + takes },
        { "multiplier just past the range", "3.41e36", "0.2", "The multiplier 3.41e36" + takes },
        { "mark-up -4e36", "0.5", "-4e36", "The mark-up -4e36" + takes },
    };
    // One project serves all the cases. That works because a refusal leaves the rows untouched, so
    // each case starts again from 50, 20 and a cost of 500.
    const int32_t order = addProject({ { "Multiplier", 50 }, { "Mark Up", 20 }, { "MarkUp Method", 0 } });
    const int32_t line = addLine(order, 1, "BLOWERS", 1, 1000, 500, 600);
    frmCart* f = loadCart(order);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f->txtNewMultiplier->setText(c.multiplier);
        f->txtNewMarkUp->setText(c.markUp);
        // Clearing first makes the count below belong to this case alone; the messages of earlier
        // cases would otherwise add up.
        messages().clear();
        messages().setNextAnswer(platform::ResultOk);
        f->cmdApply_Click();
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown().first().text, c.refusal);
        EXPECT_DOUBLE_EQ(field("Orders", "Multiplier", "Order ID", order), 50);
        EXPECT_DOUBLE_EQ(field("Orders", "Mark Up", "Order ID", order), 20);
        EXPECT_DOUBLE_EQ(field("Order Details", "Cost", "Order Detail ID", line), 500);
        EXPECT_EQ(f->txtNewMultiplier->text(), c.multiplier);
        EXPECT_EQ(f->txtNewMarkUp->text(), c.markUp);
        EXPECT_TRUE(f->cmdApply->isEnabled());
    }
}

// Method B divides by one minus the mark-up, which gives no usable price from a mark-up of 1
// upwards. Here 30 is typed as if it were a percentage, so the divisor would be 1 - 30 = -29.
TEST_F(CartTabs, AMethodBMarkUpOfOneOrMoreIsReportedOnce)
{
    const int32_t order = addProject({ { "MarkUp Method", 1 } });
    addLine(order, 1, "BLOWERS", 1, 1000, 500, 600);
    // The second line is what gives "once" its meaning: two lines meet the same condition, and one
    // message must cover both.
    addLine(order, 1, "OPTION", 1, 100, 50, 60);
    frmCart* f = loadCart(order);
    f->txtNewMarkUp->setText("30");
    messages().setNextAnswer(platform::ResultOk);
    f->cmdApply_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown().first().text.startsWith("Method B"));
    // The message is information, not an error, and the button goes off afterwards: the typed
    // mark-up no longer differs from the basis in force.
    EXPECT_EQ(messages().shown().first().icon(), platform::MsgInformation);
    EXPECT_FALSE(f->cmdApply->isEnabled());
}

// The caption is put together from three inputs. An unsaved project carries [NOT Saved] with or
// without a name, while a saved one shows [Saved Cart] only when its name is empty.
TEST_F(CartTabs, CaptionFollowsNameSavedStateAndPriceList)
{
    struct Case {
        bool notSaved;
        const char* reference;
        bool canada;
        const char* caption;
    };
    const Case cases[] = {
        { true, "Main Street", false, "Pricing Project:  Main Street [NOT Saved] US Pricing" },
        { true, "", true, "Pricing Project:  No Name [NOT Saved] Canadian Pricing" },
        { false, "Main Street", false, "Pricing Project:  Main Street US Pricing" },
        { false, "", false, "Pricing Project:  No Name [Saved Cart] US Pricing" },
    };
    frmCart* f = loadCart(addProject());
    for (const Case& c : cases) {
        // Both flags are plain globals, and setting them tells the window nothing. They have to be
        // set before the text, whose handler may already read them, and before UpdateCaption,
        // which builds the caption that is checked.
        gProjectNotSaved = c.notSaved;
        gCanadaPricing = c.canada;
        f->txtReference->setText(QString::fromLatin1(c.reference)); // its change handler
        f->UpdateCaption();
        EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.caption));
    }
}

// A step is 0.01, going up to 1 and down to 0.01. At a limit the text stays as it is, and a typed
// 5, already above the upper limit, is neither raised nor pulled back to 1.
TEST_F(CartTabs, StepButtonsStopAtTheirLimitsAndTypedValuesAreNotClamped)
{
    struct Case {
        const char* start;
        bool up;
        const char* after;
    };
    // The expected texts also fix the format: 0.99 plus a step reads "1", not "1.00", and 0.2
    // minus a step reads "0.19" with no floating-point remainder.
    const Case cases[] = {
        { "0.45", true, "0.46" },
        { "0.99", true, "1" },
        { "1", true, "1" },
        { "5", true, "5" },
        { "0.02", false, "0.01" },
        { "0.01", false, "0.01" },
        { "0.2", false, "0.19" },
    };
    frmCart* f = loadCart(addProject());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << (c.up ? " up" : " down"));
        f->txtNewMultiplier->setText(QString::fromLatin1(c.start));
        // The same cases run through both pairs of handlers, so the multiplier and the mark-up
        // must keep the same limits and the same number format.
        c.up ? f->UpDown1_UpClick() : f->UpDown1_DownClick();
        EXPECT_EQ(f->txtNewMultiplier->text(), QString::fromLatin1(c.after));
        f->txtNewMarkUp->setText(QString::fromLatin1(c.start));
        c.up ? f->UpDown4_UpClick() : f->UpDown4_DownClick();
        EXPECT_EQ(f->txtNewMarkUp->text(), QString::fromLatin1(c.after));
    }
}

// Stepping up and down again must land on a number equal to the stored one. A rounding remainder
// from 0.2 + 0.01 - 0.01 would leave the button on although the box reads 0.2.
TEST_F(CartTabs, StepsOnTheMarkUpSwitchRecalculateOnAndOffAgain)
{
    frmCart* f = loadCart(addProject({ { "Mark Up", 20 } }));
    f->UpDown4_UpClick();
    EXPECT_EQ(f->txtNewMarkUp->text(), "0.21");
    EXPECT_TRUE(f->cmdApply->isEnabled());
    f->UpDown4_DownClick();
    EXPECT_EQ(f->txtNewMarkUp->text(), "0.2");
    EXPECT_FALSE(f->cmdApply->isEnabled());
}

// Only values above 0 and below 0.01 are queried. Zero, negative numbers and 0.01 itself pass, and
// so does 55, although it looks like a percentage.
TEST_F(CartTabs, TooSmallAFractionIsQueriedAndKeepsTheFocus)
{
    struct Case {
        const char* text;
        bool refused;
    };
    const Case cases[] = { { "0.005", true }, { "0.0099", true }, { "0", false }, { "0.01", false },
        { "-0.005", false }, { "55", false } };
    frmCart* f = loadCart(addProject());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages().clear();
        // Two answers are queued because the case goes through both boxes, and each shows its own
        // message.
        if (c.refused) {
            messages().setNextAnswer(platform::ResultOk);
            messages().setNextAnswer(platform::ResultOk);
        }
        f->txtNewMultiplier->setText(QString::fromLatin1(c.text));
        // The handler's result decides about the focus: false means the value was refused and the
        // focus stays in the box.
        EXPECT_EQ(f->txtNewMultiplier_LostFocus(), !c.refused);
        f->txtNewMarkUp->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(f->txtNewMarkUp_LostFocus(), !c.refused);
        ASSERT_EQ(messages().shown().size(), c.refused ? 2 : 0);
        if (c.refused) {
            EXPECT_TRUE(messages().shown()[0].text.startsWith(
                "The multiplier is too small - it is less than under 1%.  "));
            EXPECT_TRUE(messages().shown()[1].text.endsWith("Please re-enter the mark-up."));
            EXPECT_EQ(messages().shown()[0].style, platform::MsgOk);
        }
    }
}

// The Order tab forces the fans-only summary on for its own list. The user's choice on the Cart
// tab is put aside in mSavedBlowerSummary and comes back when that tab is shown again.
TEST_F(CartTabs, TheOrderTabListsFansOnlyAndTheCartTabGetsItsChoiceBack)
{
    const int32_t order = addProject();
    addLine(order, 1, "BLOWERS", 1, 1000, 550, 715);
    addLine(order, 1, "OPTION", 1, 100, 55, 71.5);
    frmCart* f = loadCart(order);
    f->ssTab->setCurrentIndex(kCartTab);
    f->chkBlowerSummary->setChecked(false);
    // In Qt, setChecked does not emit clicked, so the click handler is called by hand to make the
    // list follow the box.
    f->chkBlowerSummary_Click();
    ASSERT_EQ(f->datOrderDetails->rowCount(), 2);
    f->ssTab->setCurrentIndex(kOrderTab);
    EXPECT_TRUE(f->chkBlowerSummary->isChecked());
    EXPECT_EQ(f->datOrderDetails->rowCount(), 1);
    // Going through a third tab shows that the choice lasts over a detour and is not restored only
    // on a direct change from Order to Cart.
    f->ssTab->setCurrentIndex(kQuotationTab);
    f->ssTab->setCurrentIndex(kCartTab);
    EXPECT_FALSE(f->chkBlowerSummary->isChecked());
    EXPECT_EQ(f->datOrderDetails->rowCount(), 2);
    EXPECT_EQ(f->mSavedBlowerSummary, 0);
}

// Figures read right-aligned in every grid of the window, words left-aligned: the Order grid's
// RPM beside its CFM and SP, the cart grid's duty and prices, the other items' quantity.
TEST_F(CartTabs, FigureColumnsOfEveryGridAreRightAligned)
{
    const int32_t order = addProject();
    addLine(order, 1, "BLOWERS", 1, 1000, 550, 715, { { "CFM", 2500 }, { "SP", 1.5 }, { "RPM", 1100 } });
    addOtherItem(order, 2, 10, 12);
    frmCart* f = loadCart(order);
    // Columns are named by their captions, not by position, so moving a column does not break the
    // test but renaming one does. Words are checked as well as figures, since a grid that aligned
    // everything to the right would pass otherwise.
    struct Grid {
        const char* name;
        int tab;
        platform::DataGridModel* model;
        QStringList figures, words;
    } grids[] = {
        { "order", kOrderTab, f->tgrdCFM_SP_RPM->gridModel(), { "CFM", "SP", "RPM" },
            { "Tag", "Fan", "Description" } },
        { "cart", kCartTab, f->tgrdOrderDetails->gridModel(),
            { "Entry", "Qty", "CFM", "SP", "RPM", "BHP", "Tag Qty" }, { "Fan", "Tag" } },
        { "other_items", kOtherItemsTab, f->tgrdOrdersNonTarno->gridModel(),
            { "Qty", "Unit List Price", "Your Unit Cost", "Your Marked Up Quote" }, { "Description" } },
    };
    for (const Grid& g : grids) {
        // The tab is opened before its grid is read, and at least one row is required because the
        // alignment is asked of a cell in row 0.
        f->ssTab->setCurrentIndex(g.tab);
        ASSERT_GE(g.model->rowCount(), 1) << g.name;
        for (const QString& caption : g.figures + g.words) {
            SCOPED_TRACE(std::string(g.name) + " " + caption.toStdString());
            const int column = g.model->columnByCaption(caption);
            ASSERT_GE(column, 0);
            // The role returns a combination of flags, horizontal and vertical together, so the
            // right-aligned bit is tested on its own instead of comparing the whole value.
            const int alignment = g.model->data(g.model->index(0, column), Qt::TextAlignmentRole).toInt();
            EXPECT_EQ((alignment & Qt::AlignRight) != 0, g.figures.contains(caption));
        }
    }
}

// Every text the window binds to the project's rows, in its boxes and in its grids' cells, takes
// its field's width and no more; a memo takes 300 characters.
TEST_F(CartTabs, EveryBoundTextTakesItsFieldsWidthAndNoMore)
{
    const int32_t order = addProject();
    addLine(order, 1, "BLOWERS", 1, 1000, 550, 715, { { "Tag", "EF-1" } });
    addOtherItem(order, 2, 10, 12);
    frmCart* f = loadCart(order);
    // The number of boxes is pinned as well as their widths. A check that found no boxes would
    // otherwise pass without having tested anything.
    EXPECT_EQ(testing_support::ExpectBoundBoxesKeepTheirWidths(*f->datOrders), 19);
    // Boxes whose label is not their field's name are named by the label.
    for (const auto& [box, label] : { std::pair<QWidget*, const char*> { f->txtReference, "Project ID" },
             { f->txtProjectIDOrder, "Project ID" }, { f->txtPerson, "Person" },
             { f->txtProjectName, "Project Name" }, { f->txtExceptionNotes, "Exceptions and Notes" } })
        EXPECT_EQ(platform::BoxCaption(box), QLatin1String(label)) << box->objectName().toStdString();
    const struct {
        const char* name;
        int tab;
        platform::DataGridModel* model;
        int texts;
    } grids[] = {
        // Their tags are typed on the bench, not in the grids.
        { "cart", kCartTab, f->tgrdOrderDetails->gridModel(), 0 },
        { "order", kOrderTab, f->tgrdCFM_SP_RPM->gridModel(), 0 },
        { "other_items", kOtherItemsTab, f->tgrdOrdersNonTarno->gridModel(), 1 },
    };
    for (const auto& g : grids) {
        SCOPED_TRACE(g.name);
        f->ssTab->setCurrentIndex(g.tab);
        EXPECT_EQ(testing_support::ExpectGridTextsKeepTheirWidths(*g.model), g.texts);
    }
}

// A cell edit in this grid reaches the table when the tab is left, and the project's totals are
// then worked out from the stored rows.
TEST_F(CartTabs, LeavingOtherItemsStoresTheTypedRowAndTheTotalsFollow)
{
    const int32_t order = addProject();
    const int32_t item = addOtherItem(order, 2, 10, 12);
    frmCart* f = loadCart(order);
    f->ssTab->setCurrentIndex(kOtherItemsTab);
    platform::DataGridModel* model = f->tgrdOrdersNonTarno->gridModel();
    // A caption that is not found would give a negative column, and every edit below would go to
    // an invalid index, so this is asserted first.
    const int costColumn = model->columnByCaption("Your Unit Cost");
    ASSERT_GE(costColumn, 0);
    // A quantity or quote that is no number is refused in the field's terms, naming the column by its
    // heading; the old one stays.
    messages().setNextAnswer(platform::ResultOk);
    model->setData(model->index(0, model->columnByCaption("Qty")), "two");
    messages().setNextAnswer(platform::ResultOk);
    model->setData(model->index(0, model->columnByCaption("Your Marked Up Quote")), "12 each");
    EXPECT_EQ(messages().shownTexts(),
        QStringList({ "The text 'two' cannot be stored in 'Qty': it takes a number.",
            "The text '12 each' cannot be stored in 'Your Marked Up Quote': it takes an amount from "
            "-922337203685477.5808 to 922337203685477.5807." }));
    // Both refused texts leave the stored values as addOtherItem wrote them: quantity 2 and quote
    // 12.
    EXPECT_DOUBLE_EQ(field("Orders - Non Tarno Items", "Quote", "Notes ID", item), 12);
    EXPECT_DOUBLE_EQ(field("Orders - Non Tarno Items", "Quantity", "Notes ID", item), 2);
    ASSERT_TRUE(model->setData(model->index(0, costColumn), "25.5"));
    f->ssTab->setCurrentIndex(kQuotationTab);
    EXPECT_DOUBLE_EQ(field("Orders - Non Tarno Items", "Cost", "Notes ID", item), 25.5);
    // The total is quantity times unit cost, 2 * 25.5 = 51. With the old cost it would be 20, so
    // this shows that the totals were computed after the row was stored.
    EXPECT_EQ(f->txtNonTarnoCost->text(), "51");
}

// A fan is marked when its group has both a motor and a drives line, no RPM is given, and CFM and
// SP are not both there. Zero counts as missing.
TEST_F(CartTabs, OrderGridMarksAFanWithMotorAndDrivesButNoDuty)
{
    struct Case {
        const char* name;
        double cfm, sp, rpm;
        int driveLines; // MOTORS and DRIVES lines of the group
        bool marked;
    };
    // The first case has a CFM but no SP, so half a duty is not enough. The next two lift the mark
    // by an RPM alone or by CFM with SP, and the last has no duty at all but lacks the drives
    // line.
    const Case cases[] = {
        { "no RPM, SP missing", 900, 0, 0, 2, true },
        { "RPM given", 900, 0, 1200, 2, false },
        { "CFM and SP given", 900, 1.5, 0, 2, false },
        { "motor only", 0, 0, 0, 1, false },
    };
    const int32_t order = addProject();
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        // Each fan gets a group number of its own, i + 1, shared with its motor and drives lines.
        // In a common group, one fan's drives would count for another.
        addLine(order, i + 1, "BLOWERS", 1, 1000, 550, 715,
            { { "CFM", c.cfm }, { "SP", c.sp }, { "RPM", c.rpm },
                { "Item Name", QString::fromLatin1(c.name) }, { "Notes", i == 0 ? "Clockwise" : "" } });
        addLine(order, i + 1, "MOTORS", 1, 300, 165, 214.5);
        if (c.driveLines > 1)
            addLine(order, i + 1, "DRIVES", 1, 100, 55, 71.5);
    }
    frmCart* f = loadCart(order);
    f->ssTab->setCurrentIndex(kOrderTab);
    platform::DataGridModel* model = f->tgrdCFM_SP_RPM->gridModel();
    const int description = model->columnByCaption("Description");
    ASSERT_EQ(model->rowCount(), 4);
    for (int row = 0; row < 4; ++row) {
        const QString name = model->data(model->index(row, description)).toString();
        const Case* c = nullptr;
        // Rows are matched to cases by the start of their description, not by position, so the
        // test does not depend on the grid's sort order. An exact match would fail on the first
        // fan, whose note is appended in brackets.
        for (const Case& candidate : cases)
            if (name.startsWith(QString::fromLatin1(candidate.name)))
                c = &candidate;
        ASSERT_NE(c, nullptr) << name.toStdString();
        SCOPED_TRACE(c->name);
        const QVariant colour = model->data(model->index(row, 0), Qt::BackgroundRole);
        const bool marked
            = colour.isValid() && platform::VbColorValue(colour.value<QColor>()) == gRequiredFieldColor;
        EXPECT_EQ(marked, c->marked);
        if (c == &cases[0])
            EXPECT_EQ(name, "no RPM, SP missing [Clockwise]");
    }
}

// The colour follows the content in both directions, on loading as well as on every change, for
// plain boxes and for the editable combo box.
TEST_F(CartTabs, RequiredFieldsShowTheirColourWhileEmpty)
{
    frmCart* f = loadCart(addProject({ { "Company", "Hollis Mechanical" } }));
    const uint32_t normal = f->mFieldBackColor;
    // As the row shows them: a company, no person.
    EXPECT_EQ(platform::BackColor(f->txtCompany), normal);
    EXPECT_EQ(platform::BackColor(f->txtPerson), gRequiredFieldColor);
    for (QLineEdit* box : { f->txtCompany, f->txtPerson, f->txtTag }) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setText("x");
        EXPECT_EQ(platform::BackColor(box), normal);
        box->clear();
        EXPECT_EQ(platform::BackColor(box), gRequiredFieldColor);
    }
    // The edits in the loop above must also leave the bench flagged as changed.
    EXPECT_TRUE(f->mBenchChanged);
    f->cboFreight->setEditText("Plus Freight");
    EXPECT_EQ(platform::BackColor(f->cboFreight), normal);
    f->cboFreight->setEditText("");
    EXPECT_EQ(platform::BackColor(f->cboFreight), gRequiredFieldColor);
    // Picking an entry from the list is the second way to fill the combo box, and it has to clear
    // the required colour just as typing does.
    f->cboFreight->setCurrentIndex(0);
    EXPECT_EQ(platform::BackColor(f->cboFreight), normal);
}

// Three boxes stand for one stored column, [Reference]. A change in any of them has to reach the
// others without overwriting the new text with the old one, and updateRecord then stores it.
TEST_F(CartTabs, TheTwoProjectIdsStayEqualAndReachTheReference)
{
    const int32_t order = addProject({ { "Reference", "Pine Ridge" } });
    frmCart* f = loadCart(order);
    EXPECT_EQ(f->txtProjectIDQuotation->text(), "Pine Ridge");
    f->txtProjectIDQuotation->setText("Pine Ridge School");
    EXPECT_EQ(f->txtProjectIDOrder->text(), "Pine Ridge School");
    EXPECT_EQ(f->txtReference->text(), "Pine Ridge School");
    f->datOrders->updateRecord();
    EXPECT_EQ(
        platform::textOf(gPriceDb->scalar("select [Reference] from [Orders] where [Order ID]=?", { order })),
        "Pine Ridge School");
    // Renamed on the Cart tab: both Project IDs follow at once, and the row keeps the new name.
    f->txtReference->setText("Pine Ridge Annex");
    EXPECT_EQ(f->txtProjectIDOrder->text(), "Pine Ridge Annex");
    EXPECT_EQ(f->txtProjectIDQuotation->text(), "Pine Ridge Annex");
    EXPECT_TRUE(f->windowTitle().contains("Pine Ridge Annex")) << f->windowTitle().toStdString();
    f->datOrders->updateRecord();
    EXPECT_EQ(
        platform::textOf(gPriceDb->scalar("select [Reference] from [Orders] where [Order ID]=?", { order })),
        "Pine Ridge Annex");
}

// A new project's reference is its date and time: the Quotation tab's Project ID shows it whole,
// and a longer reference shows from its start in both boxes.
TEST_F(CartTabs, TheProjectIdShowsADatedReferenceWhole)
{
    const QString dated = QStringLiteral("Dec 15, 2026 12:05:24 AM");
    frmCart* f = loadCart(addProject({ { "Reference", dated } }));
    EXPECT_EQ(f->txtProjectIDQuotation->text(), dated);
    // Ten pixels are kept free for the box's frame and margins, so the text has to fit the visible
    // part and not just the outer width.
    EXPECT_LE(f->txtProjectIDQuotation->fontMetrics().horizontalAdvance(dated),
        f->txtProjectIDQuotation->width() - 10);
    f->txtProjectIDOrder->setText(dated + QStringLiteral(" - Pine Ridge, phase 2"));
    // QLineEdit::setText leaves the cursor at the end, which would scroll a long text to its tail.
    // A cursor at 0 shows that the window moves it back, in the box that was set and in the one
    // that follows.
    EXPECT_EQ(f->txtProjectIDOrder->cursorPosition(), 0);
    EXPECT_EQ(f->txtProjectIDQuotation->cursorPosition(), 0);
}

// The current line decides which group the bench works on. With no line left, the group becomes -1
// and the commands that need a line are switched off.
TEST_F(CartTabs, TheCurrentLineSetsTheBenchGroupAndTheLineButtons)
{
    const int32_t order = addProject();
    addLine(order, 7, "BLOWERS", 1, 1000, 550, 715);
    frmCart* f = loadCart(order);
    EXPECT_EQ(gBenchGroupId, 7);
    EXPECT_TRUE(f->cmdDelete->isEnabled());
    EXPECT_TRUE(f->cmdEdit->isEnabled());
    // The line is deleted behind the window's back, so the window learns of it only through the
    // refresh that follows.
    gPriceDb->execute("delete from [Order Details] where [Order ID]=?", { order });
    f->datOrderDetails->refresh();
    EXPECT_EQ(gBenchGroupId, -1);
    EXPECT_FALSE(f->cmdDelete->isEnabled());
    EXPECT_FALSE(f->cmdEdit->isEnabled());
    EXPECT_FALSE(f->cmdSubmittal->isEnabled());
    EXPECT_TRUE(f->frameNonTarno->title().isEmpty());
}

// The check box passes its state on as the word "False" in txtActive, and the row holds it as 0
// after updateRecord.
TEST_F(CartTabs, ActiveBoxAndSaveCommandState)
{
    const int32_t order = addProject();
    frmCart* f = loadCart(order);
    f->chkActive->setChecked(false);
    EXPECT_EQ(f->txtActive->text(), "False");
    f->datOrders->updateRecord();
    EXPECT_EQ(field("Orders", "Active", "Order ID", order), 0);
    QAction* save = f->mCommands.value(kCmdSaveNewProject);
    f->EnableCommand(true);
    EXPECT_TRUE(save->isEnabled());
    f->EnableCommand(false);
    EXPECT_FALSE(save->isEnabled());
}

// The widget names do not match their columns: dtStartDateTime shows [Ship By Date] and
// dtDoNotShipBefore shows [Ship After Date]. Three different dates make any mix-up visible.
TEST_F(CartTabs, TheOrderDatesAreTheProjects)
{
    const int32_t order = addProject({ { "Order Created", QDateTime(QDate(2026, 11, 18), QTime(9, 15)) },
        { "Ship By Date", QDate(2026, 12, 30) }, { "Ship After Date", QDate(2026, 12, 16) } });
    frmCart* f = loadCart(order);
    EXPECT_EQ(f->dtOrderCreated->date(), QDate(2026, 11, 18));
    EXPECT_EQ(f->dtStartDateTime->date(), QDate(2026, 12, 30));
    EXPECT_EQ(f->dtDoNotShipBefore->date(), QDate(2026, 12, 16));
    // Showing a date is no edit of it.
    const QVariantMap pending = f->datOrders->pendingValues();
    for (const char* date : { "[Order Created]", "[Ship By Date]", "[Ship After Date]" })
        EXPECT_FALSE(pending.contains(QString::fromLatin1(date))) << date;
    // Only the beginning of the stored text is compared below, so a time part after the date does
    // no harm.
    f->dtDoNotShipBefore->setDate(QDate(2026, 12, 21));
    f->datOrders->updateRecord();
    EXPECT_TRUE(platform::textOf(
        gPriceDb->scalar("select [Ship After Date] from [Orders] where [Order ID]=?", { order }))
                    .startsWith("2026-12-21"));
}

// The order the finder hook pretends was picked. It lives outside the tests so that the hooks,
// lambdas without captures, can read its current value each time the finder is shown.
int32_t gChosenOrder = 0;

// The finder reports through globals: gDialogResult is 0 for cancel and -1 for a choice, with the
// chosen order in gOrderId. A cancel must leave order, boxes and tab alone; a choice loads the
// project and goes to the Cart tab.
TEST_F(CartTabs, OpeningAProjectLoadsItAndACancelledFinderChangesNothing)
{
    const int32_t first = addProject({ { "Reference", "First" }, { "Multiplier", 50 } });
    const int32_t second = addProject({ { "Reference", "Second" }, { "Multiplier", 45 } });
    frmCart* f = loadCart(first);
    f->ssTab->setCurrentIndex(kQuotationTab);
    ProjectFinder().showModal = [] { gDialogResult = 0; };
    f->OpenProject();
    EXPECT_EQ(gOrderId, first);
    EXPECT_EQ(f->txtReference->text(), "First");
    EXPECT_EQ(f->ssTab->currentIndex(), kQuotationTab);

    gChosenOrder = second;
    // The unsaved state and the save command are switched on first, so the checks after the
    // opening prove that loading a stored project switches both off.
    gProjectNotSaved = true;
    f->EnableCommand(true);
    ProjectFinder().showModal = [] {
        gOrderId = gChosenOrder;
        gDialogResult = -1;
    };
    f->OpenProject();
    EXPECT_EQ(f->txtReference->text(), "Second");
    EXPECT_EQ(f->txtNewMultiplier->text(), "0.45");
    EXPECT_EQ(f->ssTab->currentIndex(), kCartTab);
    EXPECT_FALSE(gProjectNotSaved);
    EXPECT_FALSE(f->mCommands.value(kCmdSaveNewProject)->isEnabled());
    // The multiplier the window opened with was the first project's.
    messages().setNextAnswer(platform::ResultNo);
    f->unload();
    // The hook outlives the window, so it is taken out again before another test can run into it.
    ProjectFinder().showModal = nullptr;
}

// A project left for another stores what was typed in its boxes first, and its stored totals add up
// with it: a freight its box takes counts in the total quote; one its box refuses keeps the cart on
// the project left until it is mended.
TEST_F(CartTabs, AProjectLeftStoresItsTypingWithTotalsThatAddUp)
{
    const int32_t left = addProject({ { "Reference", "Left" }, { "Freight", 50 } });
    addLine(left, 1, QStringLiteral("BLOWERS"), 2, 1000, 550, 715);
    const int32_t other = addProject({ { "Reference", "Other" } });
    frmCart* f = loadCart(left);
    gProjectNotSaved = false;
    // The hook writes the new order into gOrderId at once, before the cart knows whether it may
    // leave. When the typed freight is refused, the id therefore has to be back on the project
    // left.
    ProjectFinder().showModal = [] {
        gOrderId = gChosenOrder;
        gDialogResult = -1;
    };
    const QString id = QStringLiteral("Order ID");
    // A freight its field takes is stored with the switch; one it refuses is said once and keeps
    // the cart, and the typing, on the project left until it is mended.
    const struct {
        const char* typed;
        bool leaves;
        // The freight expected in the row at the end of the round. For "12 each" it is the 12
        // typed as the correction, and "1,200" shows that a thousands separator is accepted.
        int freight;
    } cases[] = {
        { "12", true, 12 },
        { "12 each", false, 12 },
        { "1,200", true, 1200 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        f->txtFreight->setText(QString::fromLatin1(c.typed));
        messages().clear();
        gChosenOrder = other;
        f->OpenProject();
        EXPECT_EQ(gOrderId, c.leaves ? other : left);
        EXPECT_EQ(messages().shownTexts().size(), c.leaves ? 0 : 1)
            << messages().shownTexts().join('|').toStdString();
        if (!c.leaves) {
            EXPECT_TRUE(messages().shownTexts().value(0).contains(QStringLiteral("Freight")));
            EXPECT_EQ(f->txtFreight->text(), QString::fromLatin1(c.typed));
            f->txtFreight->setText(QStringLiteral("12"));
            // gChosenOrder still holds the other project, so the same request is repeated with
            // nothing changed but the freight.
            f->OpenProject();
            EXPECT_EQ(gOrderId, other);
        }
        EXPECT_EQ(field("Orders", "Freight", id, left), c.freight);
        // Two fans at a quote of 715 make 1430, and the total adds the freight just stored: 1442
        // with 12, 2630 with 1200. A total computed before the typing was stored would still hold
        // the previous freight.
        EXPECT_EQ(field("Orders", "Tarno Quote", id, left), 1430);
        EXPECT_EQ(field("Orders", "Total Quote", id, left), 1430 + c.freight);
        // Going back to the first project gives each round the same starting point.
        gChosenOrder = left;
        f->OpenProject();
    }
    f->unload();
    ProjectFinder().showModal = nullptr;
}

} // namespace
