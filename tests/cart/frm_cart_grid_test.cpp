#include "cart/frm_cart.h"
#include "cart_window_fixture.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/vb_colors.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "support/focus_taking_boxes.h"
#include "support/multi_line_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <limits>

using testing_support::messages;

namespace {

class CartGridTest : public testing_support::CartWindowTest {
protected:
    // The window on the project, its data controls on the project's rows.
    frmCart* open(int32_t orderId)
    {
        frmCart* form = loadCart(orderId);
        // The loading opens the project row; where it has not, open it as loading does.
        if (!form->datOrders->hasCurrent()) {
            for (platform::DataControl* control :
                { form->datOrders, form->datOrderDetails, form->datOrdersNonTarno })
                control->setDatabase(gPriceDb.get());
            form->datOrders->setRecordSource(
                QStringLiteral("Select * from Orders where [Order ID]=?"), { orderId });
            form->datOrders->refresh();
            form->chkBlowerSummary_Click();
            form->RecalculateTotals();
        }
        return form;
    }

    platform::DataGridModel* grid(frmCart* form) { return form->tgrdOrderDetails->gridModel(); }

    QString cell(frmCart* form, int row, const char* caption, int role = Qt::DisplayRole)
    {
        const int column = form->cartColumn(QString::fromLatin1(caption));
        return grid(form)->data(grid(form)->index(row, column), role).toString();
    }

    QString storedText(int32_t detailId, const char* field)
    {
        return gPriceDb
            ->scalar(QStringLiteral("select [%1] from [Order Details] where [Order Detail ID]=?")
                         .arg(QLatin1String(field)),
                { detailId })
            .toString();
    }

    // A fan of two at list 500 with one option at 100 and a motor per fan.
    int32_t twoFanProject(int32_t* fanLine = nullptr, int32_t* optionLine = nullptr)
    {
        const int32_t order = addProject();
        const int32_t fan = addLine(order, 1, QStringLiteral("BLOWERS"), 2, 500, 275, 357.5,
            { { "Item Name", "BRX-240" }, { "Notes", "Centrifugal utility set" }, { "CFM", 4000 },
                { "Tag", "EF-1" }, { "Ship Weight", 95 }, { "Unit Weight", 80 } });
        addLine(order, 1, QStringLiteral("MOTORS"), 2, 200, 110, 143,
            { { "Item Name", "2 HP ODP" }, { "Ship Weight", 34 } });
        const int32_t option = addLine(
            order, 1, QStringLiteral("OPTION"), 1, 100, 55, 71.5, { { "Item Name", "Inlet guard" } });
        if (fanLine)
            *fanLine = fan;
        if (optionLine)
            *optionLine = option;
        return order;
    }
};

struct FanCountCase {
    const char* name;
    QList<double> fanQuantities;
    const char* tabText;
    const char* countText;
    const char* listTitle;
    bool combinedShown;
};

TEST_F(CartGridTest, FanCountDecidesTabTextTitleAndCombinedSubmittal)
{
    const FanCountCase cases[] = {
        { "no fan", {}, "Cart (Empty)", "", "No Configured Fans! ", false },
        { "one fan", { 1 }, "Cart (1 Fan)", "1", "Brulex Items, List", false },
        { "one group of two", { 2 }, "Cart (2 Fans)", "2", "Brulex Items, List", true },
        { "two groups of one", { 1, 1 }, "Cart (2 Fans)", "2", "Brulex Items, List", true },
    };
    for (const FanCountCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t order = addProject();
        int group = 1;
        for (double quantity : c.fanQuantities)
            addLine(order, group++, QStringLiteral("BLOWERS"), quantity, 500, 275, 357.5);
        frmCart* form = open(order);
        EXPECT_EQ(form->ssTab->tabText(kCartTab), QLatin1String(c.tabText));
        EXPECT_EQ(form->txtBlowerCount->text(), QLatin1String(c.countText));
        EXPECT_EQ(form->lblTarnoItemsListTitle->text(), QLatin1String(c.listTitle));
        EXPECT_EQ(!form->cmdCombinedSubmittal->isHidden(), c.combinedShown);
        EXPECT_FALSE(form->cmdCombinedSubmittal->isEnabled());
        form->unload();
    }
    EXPECT_TRUE(messages().unexpected().isEmpty())
        << messages().unexpected().join(QLatin1Char('\n')).toStdString();
}

// The buttons under the cart lines hold their captions inside their frames, Combined Submittal
// with no less margin than its neighbours leave.
TEST_F(CartGridTest, ButtonsUnderTheLinesHoldTheirCaptions)
{
    frmCart* form = open(addProject());
    const auto margin = [](const QPushButton* button) {
        QString caption = button->text();
        caption.remove(QLatin1Char('&'));
        return (button->width() - button->fontMetrics().horizontalAdvance(caption)) / 2;
    };
    int neighbours = std::numeric_limits<int>::max();
    for (const QPushButton* button : { form->cmdEdit, form->cmdDelete, form->cmdSubmittal })
        neighbours = std::min(neighbours, margin(button));
    EXPECT_GT(neighbours, 0);
    EXPECT_GE(margin(form->cmdCombinedSubmittal), neighbours);
    // Side by side, none over the next.
    EXPECT_LT(form->cmdSubmittal->geometry().right(), form->cmdCombinedSubmittal->x());
    form->unload();
}

TEST_F(CartGridTest, EmptyProjectShowsCurrencyZeroEverywhere)
{
    frmCart* form = open(addProject());
    for (QLineEdit* box : { form->txtTarnoPriceUnbound, form->txtTarnoCostUnbound,
             form->txtNonTarnoCostUnbound, form->txtTotalCostUnbound, form->txtTarnoQuoteUnbound,
             form->txtNonTarnoQuoteUnbound, form->txtTotalQuoteBeforeFreightUnbound,
             form->txtTotalQuoteUnbound, form->txtCartTotalList, form->txtCartTotalCost })
        EXPECT_EQ(box->text(), QStringLiteral("$0.00")) << box->objectName().toStdString();
    EXPECT_EQ(form->txtShipWeight->text(), QString());
    EXPECT_EQ(form->txtTotalWeight->text(), QString());
    EXPECT_EQ(
        form->lblFreightWeightCaption->text(), QStringLiteral("Add Freight if applicable (0 lbs, class 85)"));
}

TEST_F(CartGridTest, TotalsCountEveryQuantityAndFreightOnlyTheQuote)
{
    const int32_t order = twoFanProject();
    addOtherItem(order, 3, 40.25, 52.5);
    frmCart* form = open(order);
    form->txtFreight->setText(QStringLiteral("150"));

    // List 1000 + 400 + 100; cost 550 + 220 + 55; quote 715 + 286 + 71.5; other 120.75 / 157.5.
    EXPECT_EQ(form->txtTarnoPriceUnbound->text(), QStringLiteral("$1,500.00"));
    EXPECT_EQ(form->txtTarnoPrice->text(), QStringLiteral("1500"));
    EXPECT_EQ(form->txtTarnoCostUnbound->text(), QStringLiteral("$825.00"));
    EXPECT_EQ(form->txtTarnoCost->text(), QStringLiteral("825"));
    EXPECT_EQ(form->txtNonTarnoCostUnbound->text(), QStringLiteral("$120.75"));
    EXPECT_EQ(form->txtNonTarnoCost->text(), QStringLiteral("120.75"));
    EXPECT_EQ(form->txtTotalCostUnbound->text(), QStringLiteral("$945.75"));
    EXPECT_EQ(form->txtTotalCost->text(), QStringLiteral("945.75"));
    EXPECT_EQ(form->txtTarnoQuoteUnbound->text(), QStringLiteral("$1,072.50"));
    EXPECT_EQ(form->txtTarnoQuote->text(), QStringLiteral("1072.5"));
    EXPECT_EQ(form->txtNonTarnoQuote->text(), QStringLiteral("157.5"));
    EXPECT_EQ(form->txtTotalQuoteBeforeFreightUnbound->text(), QStringLiteral("$1,230.00"));
    EXPECT_EQ(form->txtTotalQuoteUnbound->text(), QStringLiteral("$1,380.00"));
    EXPECT_EQ(form->txtTotalQuote->text(), QStringLiteral("1380"));
    EXPECT_EQ(form->txtCartTotalList->text(), QStringLiteral("$1,500.00"));
    EXPECT_EQ(form->txtCartTotalCost->text(), QStringLiteral("$825.00"));
    EXPECT_EQ(form->txtShipWeight->text(), QStringLiteral("258"));
    EXPECT_EQ(form->txtTotalWeight->text(), QStringLiteral("160"));
    EXPECT_EQ(platform::BackColor(form->txtFreight), form->mFieldBackColor);

    // The bound totals reach the project row when it is stored.
    form->datOrders->updateRecord();
    EXPECT_EQ(
        gPriceDb->scalar(QStringLiteral("select [Total Quote] from Orders where [Order ID]=?"), { order })
            .toDouble(),
        1380);
    EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select [Freight] from Orders where [Order ID]=?"), { order })
                  .toDouble(),
        150);

    // Freight that is not a number counts nothing and asks for a value.
    form->txtFreight->setText(QStringLiteral("abc"));
    EXPECT_EQ(form->txtTotalQuoteUnbound->text(), QStringLiteral("$1,230.00"));
    EXPECT_EQ(platform::BackColor(form->txtFreight), gRequiredFieldColor);
    // Text that is no amount cannot be stored with the project: the window would stay open.
    form->txtFreight->clear();
}

// The Quotation tab's money boxes show an eight-figure amount whole, dollar sign and all,
// in a smaller type where the box's own cannot hold it.
TEST_F(CartGridTest, EightFigureTotalsShowWhole)
{
    const int32_t order = addProject({ { "Freight", 125 } });
    addLine(order, 1, QStringLiteral("BLOWERS"), 1, 21000000, 11735278.40, 25440672.52);
    addOtherItem(order, 1, 15647037.80, 19558797.25);
    frmCart* form = open(order);
    form->ssTab->setCurrentIndex(kQuotationTab);
    form->show();
    QApplication::processEvents();
    if (const QString keep = testing_support::pictureFile(QStringLiteral("cart-quotation-totals.png"));
        !keep.isEmpty())
        form->grab().save(keep);
    for (QLineEdit* box :
        { form->txtTarnoPriceUnbound, form->txtTarnoCostUnbound, form->txtNonTarnoCostUnbound,
            form->txtTotalCostUnbound, form->txtTarnoQuoteUnbound, form->txtNonTarnoQuoteUnbound,
            form->txtTotalQuoteBeforeFreightUnbound, form->txtTotalQuoteUnbound }) {
        SCOPED_TRACE(box->objectName().toStdString());
        // What the box's text needs beside its frame and the two pixels a line edit keeps each side.
        const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), box->width() - 2 * frame - 4)
            << box->text().toStdString();
        EXPECT_GE(box->font().pointSizeF(), 6);
    }
}

TEST_F(CartGridTest, ShipWeightCaptionGroupsThousands)
{
    const int32_t order = addProject();
    addLine(order, 1, QStringLiteral("BLOWERS"), 5, 500, 275, 357.5, { { "Ship Weight", 2469 } });
    frmCart* form = open(order);
    EXPECT_EQ(form->txtShipWeight->text(), QStringLiteral("12345"));
    EXPECT_EQ(form->lblFreightWeightCaption->text(),
        QStringLiteral("Add Freight if applicable (12,345 lbs, class 85)"));
}

TEST_F(CartGridTest, OtherItemsOnlyProject)
{
    const int32_t order = addProject();
    addOtherItem(order, 1, 300, 390);
    frmCart* form = open(order);
    EXPECT_EQ(form->ssTab->tabText(kCartTab), QStringLiteral("Cart (Empty)"));
    EXPECT_EQ(form->txtTarnoCostUnbound->text(), QStringLiteral("$0.00"));
    EXPECT_EQ(form->txtNonTarnoCostUnbound->text(), QStringLiteral("$300.00"));
    EXPECT_EQ(form->txtTotalCostUnbound->text(), QStringLiteral("$300.00"));
    EXPECT_EQ(form->txtTotalQuoteUnbound->text(), QStringLiteral("$390.00"));
}

TEST_F(CartGridTest, ModesShowTheirOwnRowsAndCellsWithTheSameTotals)
{
    const int32_t order = twoFanProject();
    frmCart* form = open(order);
    form->chkBlowerSummary->setChecked(true);
    const QString total = form->txtTotalQuoteUnbound->text();

    // One row per fan: the whole group for one fan, each line weighed by its quantity, so that
    // the row times its 2 fans is the cart's total.
    ASSERT_EQ(grid(form)->rowCount(), 1);
    EXPECT_EQ(cell(form, 0, "Description"), QStringLiteral("Centrifugal utility set"));
    EXPECT_EQ(cell(form, 0, "Unit List Price"), QStringLiteral("$750.00")); // (1000 + 400 + 100) / 2
    EXPECT_EQ(cell(form, 0, "Your Unit Cost"), QStringLiteral("$412.50")); // (550 + 220 + 55) / 2
    EXPECT_EQ(form->txtTarnoCostUnbound->text(), QStringLiteral("$825.00"));
    EXPECT_EQ(cell(form, 0, "Your Marked Up Quote"), QStringLiteral("$536.25")); // (715 + 286 + 71.5) / 2
    EXPECT_EQ(form->txtTarnoQuoteUnbound->text(), QStringLiteral("$1,072.50"));
    EXPECT_EQ(cell(form, 0, "Extended List Price"), QStringLiteral("$1,500.00"));
    EXPECT_EQ(cell(form, 0, "Tag"), QStringLiteral("EF-1"));

    // Every line in group order, the fan first; each line's own prices.
    form->chkBlowerSummary->setChecked(false);
    ASSERT_EQ(grid(form)->rowCount(), 3);
    EXPECT_EQ(cell(form, 0, "Type", Qt::ToolTipRole), QStringLiteral("BLOWERS"));
    EXPECT_EQ(cell(form, 1, "Description"), QStringLiteral("2 HP ODP")); // no notes: the item name
    EXPECT_EQ(cell(form, 1, "Unit List Price"), QStringLiteral("$200.00"));
    EXPECT_EQ(cell(form, 1, "Extended List Price"), QStringLiteral("$400.00"));
    EXPECT_EQ(cell(form, 2, "Your Unit Cost"), QStringLiteral("$55.00"));
    EXPECT_EQ(cell(form, 2, "Your Marked Up Quote"), QStringLiteral("$71.50"));
    EXPECT_EQ(form->txtTotalQuoteUnbound->text(), total);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// A line keeps its duty in CFM, in. wg and BHP; the grid shows it in the program's units with one
// rounding, under headings that name them: a duty typed as 500 Pa (2.007387 in. wg as the bench
// writes it, or the single the hand-over carries) reads 500 in SI, never 499 or 2.007387, and no
// SI row mixes CFM or horsepower in.
TEST_F(CartGridTest, DutyInTheProgramsUnits)
{
    struct Case {
        const char* name;
        QVariant cfm, sp, bhp;
        const char *siCfm, *siSp, *siBhp;
        const char *ipCfm, *ipSp, *ipBhp;
    };
    const Case cases[] = {
        // 2500 CFM is 1179.87 l/s; 1.41 BHP is 1051.44 W.
        { "500_pa_from_the_bench", 2500, 2.007387, 1.41, "1180", "500", "1051", "2500", "2.007", "1.41" },
        { "500_pa_as_a_single", 2500, double(float(500 / 249.08)), 1.41, "1180", "500", "1051", "2500",
            "2.007", "1.41" },
        { "374_pa_as_a_single", 2500, double(float(374 / 249.08)), 1.41, "1180", "374", "1051", "2500",
            "1.502", "1.41" },
        // 1.5 x 249.08 (single) = 373.62 Pa: the whole pascal.
        { "1.5_in_wg", 2500, 1.5, 1.41, "1180", "374", "1051", "2500", "1.5", "1.41" },
        // A direct-drive fan chosen in l/s keeps a tail in CFM: 470 l/s is 995.8736 CFM.
        { "direct_drive_tail", 995.8736, 0.5, double(float(0.33)), "470", "125", "246", "996", "0.5",
            "0.33" },
        { "zero", 0.0, 0.0, 0.0, "0", "0", "0", "0", "0", "0" },
        { "none", QVariant(), QVariant(), QVariant(), "", "", "", "", "", "" },
    };
    const bool metric = gMetricUnits;
    for (const bool si : { true, false }) {
        SCOPED_TRACE(si ? "SI" : "IP");
        gMetricUnits = si;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const int32_t order = addProject();
            addLine(order, 1, QStringLiteral("BLOWERS"), 1, 500, 275, 357.5,
                { { "CFM", c.cfm }, { "SP", c.sp }, { "BHP", c.bhp } });
            frmCart* form = open(order);
            ASSERT_EQ(grid(form)->rowCount(), 1);
            const char* headings[] = { si ? "l/s" : "CFM", si ? "Pa" : "SP", si ? "Watts" : "BHP" };
            const char* expected[] = { si ? c.siCfm : c.ipCfm, si ? c.siSp : c.ipSp, si ? c.siBhp : c.ipBhp };
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(headings[i]);
                const int column = form->cartColumn(QLatin1String(headings[i]));
                ASSERT_GE(column, 0);
                EXPECT_EQ(
                    grid(form)->headerData(column, Qt::Horizontal).toString(), QLatin1String(headings[i]));
                EXPECT_EQ(cell(form, 0, headings[i]), QLatin1String(expected[i]));
                EXPECT_EQ(grid(form)->data(grid(form)->index(0, column), Qt::TextAlignmentRole),
                    QVariant(int(Qt::AlignRight | Qt::AlignVCenter)));
            }
            // No inch-pound heading is left in SI.
            if (si)
                for (const char* old : { "CFM", "SP", "BHP" })
                    EXPECT_LT(form->cartColumn(QLatin1String(old)), 0) << old;
            form->unload();
        }
    }
    gMetricUnits = metric;
    EXPECT_TRUE(messages().shown().isEmpty());
}

// The fan rows read their groups once per refresh of the grid: a repricing shows at once.
TEST_F(CartGridTest, SummaryRowsFollowARepricing)
{
    frmCart* form = open(twoFanProject());
    form->chkBlowerSummary->setChecked(true);
    EXPECT_EQ(cell(form, 0, "Your Unit Cost"), QStringLiteral("$412.50"));
    form->txtNewMultiplier->setText(QStringLiteral("0.5"));
    form->cmdApply_Click();
    EXPECT_EQ(cell(form, 0, "Your Unit Cost"), QStringLiteral("$375.00")); // (500 + 200 + 50) / 2
    EXPECT_EQ(form->txtTarnoCostUnbound->text(), QStringLiteral("$750.00"));
    // Closing offers the new multiplier as the default.
    messages().setNextAnswer(platform::ResultNo);
}

TEST_F(CartGridTest, TypedCostAndQuoteAreRefusedStoredOrLeftAlone)
{
    int32_t fanLine = 0;
    int32_t optionLine = 0;
    frmCart* form = open(twoFanProject(&fanLine, &optionLine));
    const int cost = form->cartColumn(QStringLiteral("Your Unit Cost"));
    const int quote = form->cartColumn(QStringLiteral("Your Marked Up Quote"));

    // Summary mode: refused with the information box, nothing stored.
    form->chkBlowerSummary->setChecked(true);
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_FALSE(grid(form)->setData(grid(form)->index(0, cost), QStringLiteral("1")));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text,
        QStringLiteral("You must uncheck 'Hide Options and Accessories' in order to change this amount"));
    EXPECT_EQ(messages().shown().first().style, platform::MsgOk | platform::MsgInformation);
    EXPECT_EQ(storedText(fanLine, "Cost").toDouble(), 275);

    // Detailed mode: the leading number is stored as typed; the quote stays.
    form->chkBlowerSummary->setChecked(false);
    EXPECT_TRUE(grid(form)->setData(grid(form)->index(2, cost), QStringLiteral("49.875 each")));
    EXPECT_EQ(storedText(optionLine, "Cost").toDouble(), 49.875);
    EXPECT_EQ(storedText(optionLine, "Quote").toDouble(), 71.5);
    EXPECT_EQ(cell(form, 2, "Your Unit Cost"), QStringLiteral("$49.88"));
    EXPECT_TRUE(grid(form)->setData(grid(form)->index(2, quote), QStringLiteral("abc")));
    EXPECT_EQ(storedText(optionLine, "Quote").toDouble(), 0);

    // The same amount as stored writes nothing.
    int writes = 0;
    QObject::connect(form->datOrderDetails, &platform::DataControl::rowChanged, [&writes] { ++writes; });
    EXPECT_TRUE(grid(form)->setData(grid(form)->index(0, cost), QStringLiteral("275.00")));
    EXPECT_EQ(writes, 0);

    // Leaving the grid brings the totals to the typed amounts.
    form->tgrdOrderDetails_LostFocus();
    EXPECT_EQ(form->txtTarnoCostUnbound->text(), QStringLiteral("$819.88")); // 550 + 220 + 49.875
    EXPECT_EQ(form->txtTarnoQuoteUnbound->text(), QStringLiteral("$1,001.00")); // 715 + 286 + 0
    EXPECT_EQ(messages().shown().size(), 1);
}

TEST_F(CartGridTest, ReadFailuresAreShownAndLeaveTheFiguresAsTheyWere)
{
    const int32_t order = twoFanProject();
    frmCart* form = open(order);
    form->chkBlowerSummary->setChecked(true);
    const QString total = form->txtTotalQuoteUnbound->text();
    gPriceDb->execute(QStringLiteral("alter table [Order Details] rename to [Order Lines]"));

    addOtherItem(order, 1, 99, 99);
    messages().setNextAnswer(platform::ResultOk);
    form->RecalculateTotals();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().style, platform::MsgOk | platform::MsgCritical);
    EXPECT_EQ(form->txtTotalQuoteUnbound->text(), total);
    EXPECT_EQ(form->ssTab->tabText(kCartTab), QStringLiteral("Cart (2 Fans)"));

    // A fan row whose group cannot be read shows empty prices after one box.
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    grid(form)->invalidate();
    EXPECT_EQ(cell(form, 0, "Unit List Price"), QString());
    EXPECT_EQ(cell(form, 0, "Description"), QStringLiteral("Centrifugal utility set"));
    EXPECT_EQ(messages().shown().size(), 1);
    gPriceDb->execute(QStringLiteral("alter table [Order Lines] rename to [Order Details]"));
}

struct SortCase {
    const char* caption;
    const char* order;
};

TEST_F(CartGridTest, HeaderClickSortsFanRowsInSummaryModeOnly)
{
    const int32_t order = addProject();
    addLine(order, 1, QStringLiteral("BLOWERS"), 1, 500, 275, 357.5,
        { { "Item Name", "B" }, { "CFM", 3000 }, { "Tag", "2" } });
    addLine(order, 2, QStringLiteral("BLOWERS"), 1, 500, 275, 357.5,
        { { "Item Name", "A" }, { "CFM", 5000 }, { "Tag", "9" } });
    addLine(order, 3, QStringLiteral("BLOWERS"), 1, 500, 275, 357.5,
        { { "Item Name", "C" }, { "CFM", 1000 }, { "Tag", "1" } });
    addLine(order, 2, QStringLiteral("OPTION"), 1, 10, 5, 7);
    frmCart* form = open(order);

    const SortCase table[] = {
        { "Entry", "[GROUP ID]" },
        { "Qty", "[QUANTITY],[Item Name],[Tag]" },
        { "Fan", "[GROUP NAME],[Item Name],[Tag]" },
        { "Type", "[Item Name],[Tag]" },
        { "Description", "[Item Name],[Tag]" },
        { "CFM", "[CFM],[Item Name],[Tag]" },
        { "SP", "[SP],[Item Name],[Tag]" },
        { "RPM", "[RPM],[Item Name],[Tag]" },
        { "BHP", "[BHP],[Item Name],[Tag]" },
        { "Tag", "[Tag]" },
        { "Tag Qty", "[Item Name],[Tag]" },
        { "Extended List Price", "[Item Name],[Tag]" },
    };
    for (const SortCase& c : table) {
        const int column = form->cartColumn(QString::fromLatin1(c.caption));
        form->tgrdOrderDetails_HeadClick(column);
        EXPECT_EQ(form->mCartSortOrder, QLatin1String(c.order)) << c.caption;
        EXPECT_EQ(form->mCartSortColumn, column);
    }

    auto itemNames = [&] {
        QStringList names;
        for (int row = 0; row < grid(form)->rowCount(); ++row)
            names
                << form->datOrderDetails->recordset().valueAt(row, QStringLiteral("[Item Name]")).toString();
        return names.join(QLatin1Char(','));
    };
    form->chkBlowerSummary->setChecked(true);
    form->tgrdOrderDetails_HeadClick(form->cartColumn(QStringLiteral("CFM")));
    EXPECT_EQ(itemNames(), QStringLiteral("C,B,A"));
    form->tgrdOrderDetails_HeadClick(form->cartColumn(QStringLiteral("Type")));
    EXPECT_EQ(itemNames(), QStringLiteral("A,B,C"));
    form->tgrdOrderDetails_HeadClick(form->cartColumn(QStringLiteral("Tag")));
    EXPECT_EQ(itemNames(), QStringLiteral("C,B,A"));

    // Detailed mode keeps group order; the chosen sort waits for summary mode.
    form->chkBlowerSummary->setChecked(false);
    form->tgrdOrderDetails_HeadClick(form->cartColumn(QStringLiteral("CFM")));
    EXPECT_EQ(itemNames(), QStringLiteral("B,A,Option,C"));
    form->chkBlowerSummary->setChecked(true);
    EXPECT_EQ(itemNames(), QStringLiteral("C,B,A"));
}

TEST_F(CartGridTest, SummaryModeWithoutAChosenSortUsesItemNameAndTag)
{
    const int32_t order = addProject();
    addLine(order, 1, QStringLiteral("BLOWERS"), 1, 500, 275, 357.5, { { "Item Name", "B" } });
    addLine(
        order, 2, QStringLiteral("BLOWERS"), 1, 500, 275, 357.5, { { "Item Name", "A" }, { "Tag", "2" } });
    addLine(
        order, 3, QStringLiteral("BLOWERS"), 1, 500, 275, 357.5, { { "Item Name", "A" }, { "Tag", "1" } });
    frmCart* form = open(order);
    form->mCartSortOrder.clear();
    form->chkBlowerSummary->setChecked(false);
    form->chkBlowerSummary->setChecked(true);
    EXPECT_EQ(form->mCartSortOrder, QStringLiteral("[Item Name],[Tag]"));
    EXPECT_EQ(form->datOrderDetails->recordset().valueAt(0, QStringLiteral("[Tag]")).toString(),
        QStringLiteral("1"));
    EXPECT_EQ(form->datOrderDetails->bookmark(), 0);
}

// A cell edit whose check answers with a box, left by a real click on the grid: on another row,
// on another cell of the same row, on the empty area below the rows. The box is a window of its
// own that takes the focus, as on the desktop; the grid's lost-focus handler stores what is open.
struct RefusedEditCase {
    const char* name;
    int tab;
    platform::DataGrid* frmCart::*grid;
    const char* column;
    bool hideOptions;
    bool projectGone;
    const char* box;
};

void PrintTo(const RefusedEditCase& c, std::ostream* out)
{
    *out << c.name;
}

const char* const kSummaryRefusal
    = "You must uncheck 'Hide Options and Accessories' in order to change this amount";
const char* const kProjectGone
    = "This pricing project is no longer in the price database, so nothing can be stored in it.  Open "
      "another pricing file or start a new one.";

const RefusedEditCase kRefusedEdits[] = {
    { "CostOfAFanWithOptionsHidden", kCartTab, &frmCart::tgrdOrderDetails, "Your Unit Cost", true, false,
        kSummaryRefusal },
    { "QuoteOfAFanWithOptionsHidden", kCartTab, &frmCart::tgrdOrderDetails, "Your Marked Up Quote", true,
        false, kSummaryRefusal },
    { "CostOfALineOfAProjectGone", kCartTab, &frmCart::tgrdOrderDetails, "Your Unit Cost", false, true,
        kProjectGone },
    { "OtherItemOfAProjectGone", kOtherItemsTab, &frmCart::tgrdOrdersNonTarno, "Your Unit Cost", false, true,
        kProjectGone },
    { "DutyOnTheOrderTabOfAProjectGone", kOrderTab, &frmCart::tgrdCFM_SP_RPM, "RPM", false, true,
        kProjectGone },
};

class RefusedEditLeftByAClick : public CartGridTest,
                                public ::testing::WithParamInterface<RefusedEditCase> { };

TEST_P(RefusedEditLeftByAClick, ShowsTheBoxOnceAndKeepsTheValue)
{
    const RefusedEditCase& c = GetParam();
    int32_t order = 0;
    frmCart* form = loadDemoHospital(order);
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->ssTab->setCurrentIndex(c.tab);
    if (c.tab == kCartTab)
        form->chkBlowerSummary->setChecked(c.hideOptions);
    if (c.projectGone)
        gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { order });
    platform::DataGrid* grid = form->*c.grid;
    platform::DataGridModel* model = grid->gridModel();
    const int column = model->columnByCaption(QString::fromLatin1(c.column));
    ASSERT_GE(column, 0);
    ASSERT_GE(model->rowCount(), 2);
    const int otherColumn = column == 0 ? 1 : 0;
    // Three rows shown, so that the empty area below them can be clicked.
    for (int row = 3; row < model->rowCount(); ++row)
        grid->setRowHidden(row, true);
    const int rowsHeight = grid->rowViewportPosition(2) + grid->rowHeight(2);
    grid->scrollTo(model->index(0, column));
    messages().clear();
    // The box comes once the click is over: the focus on the grid, the cell clicked current.
    QWidget* focusAtBox = nullptr;
    QModelIndex currentAtBox;
    const testing_support::FocusTakingBoxes desktopBoxes([&focusAtBox, &currentAtBox, grid] {
        focusAtBox = QApplication::focusWidget();
        currentAtBox = grid->currentIndex();
    });

    struct Click {
        const char* name;
        int row; // -1: the empty area below the rows
        int column;
    };
    const Click clicks[] = {
        { "another row", 1, column },
        { "another cell of the row", 0, otherColumn },
        { "the empty area", -1, otherColumn },
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.name);
        const QModelIndex cell = model->index(0, column);
        const QString shown = cell.data().toString();
        grid->setFocus();
        grid->setCurrentIndex(cell);
        // The first key typed opens the editor with that key.
        QTest::keyClick(grid, Qt::Key_9);
        QWidget* editor = grid->indexWidget(cell);
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), editor);
        QTest::keyClicks(editor, QStringLiteral("99"));

        messages().setNextAnswer(platform::ResultOk);
        const QPoint at = click.row >= 0
            ? grid->visualRect(model->index(click.row, click.column)).center()
            : QPoint(grid->visualRect(model->index(0, click.column)).center().x(), rowsHeight + 20);
        ASSERT_TRUE(grid->viewport()->rect().contains(at));
        focusAtBox = nullptr;
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();

        EXPECT_EQ(messages().shownTexts(), QStringList { QString::fromLatin1(c.box) });
        EXPECT_EQ(cell.data().toString(), shown);
        EXPECT_FALSE(grid->isEditing());
        EXPECT_EQ(focusAtBox, grid);
        const QModelIndex clicked = click.row >= 0 ? model->index(click.row, click.column) : cell;
        EXPECT_EQ(currentAtBox, clicked);
        EXPECT_EQ(grid->currentIndex(), clicked);
        messages().clear();
    }
    ASSERT_TRUE(frmCart::isLoaded());
}

INSTANTIATE_TEST_SUITE_P(Grids, RefusedEditLeftByAClick, ::testing::ValuesIn(kRefusedEdits),
    [](const ::testing::TestParamInfo<RefusedEditCase>& info) { return std::string(info.param.name); });

// The User Notes of the bench fan take no tab: Tab and Shift+Tab move on, as from the cart tab's
// boxes, and the notes stay as typed.
TEST_F(CartGridTest, TabLeavesTheUserNotes)
{
    frmCart* form = open(addProject());
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->ssTab->setCurrentIndex(kWorkbenchTab);
    for (const Qt::KeyboardModifiers modifiers :
        { Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier) }) {
        form->txtUserNotes->setPlainText(QStringLiteral("Roof curb by others"));
        form->txtUserNotes->setFocus();
        ASSERT_TRUE(form->txtUserNotes->hasFocus());
        QTest::keyClick(form->txtUserNotes, Qt::Key_Tab, modifiers);
        EXPECT_FALSE(form->txtUserNotes->hasFocus()) << int(modifiers);
        EXPECT_EQ(form->txtUserNotes->toPlainText(), QStringLiteral("Roof curb by others"));
    }
}

// Every box of several lines of the cart, on every tab (the quotation's Exceptions and Notes, the
// order's From and Ship To among them), lets Tab and Shift+Tab move on and types no tab.
TEST_F(CartGridTest, TabLeavesEveryMultiLineBox)
{
    frmCart* form = open(addProject());
    form->txtExceptionNotes->setPlainText(QStringLiteral("Freight by others"));
    form->txtShipTo->setPlainText(QStringLiteral("Dock 4\nRiverside"));
    EXPECT_EQ(testing_support::TabLeavesEveryMultiLineBox(form),
        (QStringList { "txtBlowerNotes", "txtContractor", "txtExceptionNotes", "txtFrom", "txtNotes",
            "txtShipTo", "txtSubmittedBy", "txtUserNotes" }));
}

} // namespace
