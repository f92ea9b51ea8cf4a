// The project's stored totals ([Orders]: [Tarno List] ... [Total Quote]) after each command that
// changes its lines or its other makers' items, read from the disk before any closing: a kill at
// that moment leaves them, and the project list and the quotations read them. They must be the
// sums of the rows, and the figures the cart window shows.

#include "cart/core/drive_price.h"
#include "cart_window_fixture.h"
#include "platform/currency.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/message_service.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSqlRecord>

#include <functional>
#include <ostream>

using namespace testing_support;

namespace {

struct Command {
    const char* name;
    std::function<void(frmCart*)> run;
    // The answers to the command's boxes, in order.
    QList<int> answers;
};

void PrintTo(const Command& c, std::ostream* out)
{
    *out << c.name;
}

constexpr int kYes = platform::ResultYes;

// The cart group holding the fan line of that tag.
int32_t GroupOfTag(int32_t order, const char* tag)
{
    return gPriceDb
        ->scalar(QStringLiteral("select [Group ID] from [Order Details] where [Order ID]=? and "
                                "[Type]='BLOWERS' and [Tag]=?"),
            { order, QString::fromLatin1(tag) })
        .toInt();
}

// A value typed into a cell of a grid, as the grid's editor commits it.
void Type(platform::DataGrid* grid, int row, const char* caption, const char* text)
{
    platform::DataGridModel* model = grid->gridModel();
    const int column = model->columnByCaption(QString::fromLatin1(caption));
    ASSERT_GE(column, 0) << caption;
    ASSERT_LT(row, model->rowCount());
    EXPECT_TRUE(model->setData(model->index(row, column), QString::fromLatin1(text)));
}

// Every line listed, as with "Hide Options and Accessories" cleared; the row of the first line of
// the given type.
int ListEveryLine(frmCart* form, const char* type)
{
    form->chkBlowerSummary->setChecked(false);
    form->chkBlowerSummary_Click();
    for (int row = 0; row < form->datOrderDetails->rowCount(); ++row)
        if (form->datOrderDetails->recordset().valueAt(row, QStringLiteral("[Type]")).toString()
            == QLatin1String(type))
            return row;
    return -1;
}

const Command kCommands[] = {
    { "cart_delete_fan_with_an_empty_bench",
        [](frmCart* form) {
            ASSERT_TRUE(form->datOrderDetails->findFirst(
                QStringLiteral("[Group ID]"), GroupOfTag(gOrderId, "EF-11")));
            form->cmdDelete_Click();
        },
        { kYes } },
    { "other_items_delete",
        [](frmCart* form) {
            form->datOrdersNonTarno->moveFirst();
            form->cmdDeleteNonTarno_Click();
        },
        { kYes } },
    { "other_items_add_new_then_its_cost_typed",
        [](frmCart* form) {
            form->cmdAdd_Click();
            Type(form->tgrdOrdersNonTarno, form->datOrdersNonTarno->bookmark(), "Your Unit Cost", "212.35");
        },
        {} },
    { "other_items_typed_quantity", [](frmCart* form) { Type(form->tgrdOrdersNonTarno, 0, "Qty", "7"); },
        {} },
    { "other_items_typed_cost",
        [](frmCart* form) { Type(form->tgrdOrdersNonTarno, 1, "Your Unit Cost", "1234.5678"); }, {} },
    { "other_items_typed_quote",
        [](frmCart* form) { Type(form->tgrdOrdersNonTarno, 0, "Your Marked Up Quote", "99.99"); }, {} },
    { "cart_grid_typed_unit_cost",
        [](frmCart* form) {
            Type(form->tgrdOrderDetails, ListEveryLine(form, "MOTORS"), "Your Unit Cost", "49.875 each");
        },
        {} },
    { "cart_grid_typed_quote",
        [](frmCart* form) {
            Type(form->tgrdOrderDetails, ListEveryLine(form, "BLOWERS"), "Your Marked Up Quote", "3001.01");
        },
        {} },
    // The window's closing then offers the multiplier as the new default: No.
    { "recalculate_at_a_new_multiplier",
        [](frmCart* form) {
            form->txtNewMultiplier->setText(QStringLiteral("0.47"));
            form->cmdApply_Click();
        },
        { platform::ResultNo } },
    // The freight is stored with the basis, and the total with it.
    { "recalculate_with_a_freight_typed_with_a_thousands_separator",
        [](frmCart* form) {
            form->txtFreight->setText(QStringLiteral("1,200"));
            form->txtNewMultiplier->setText(QStringLiteral("0.47"));
            form->cmdApply_Click();
        },
        { platform::ResultNo } },
    { "place_on_workbench",
        [](frmCart* form) {
            ASSERT_TRUE(form->datOrderDetails->findFirst(
                QStringLiteral("[Group ID]"), GroupOfTag(gOrderId, "EF-11")));
            form->cmdEdit_Click();
        },
        {} },
    { "place_on_workbench_then_place_in_cart",
        [](frmCart* form) {
            ASSERT_TRUE(form->datOrderDetails->findFirst(
                QStringLiteral("[Group ID]"), GroupOfTag(gOrderId, "EF-11")));
            form->cmdEdit_Click();
            form->cboQuantity->setEditText(QStringLiteral("3"));
            form->cmdSendToCart_Click();
        },
        {} },
    // The submittal's drive change: the fan line takes another drive and its drives line that
    // drive's price, in one transaction.
    { "submittal_drive_change",
        [](frmCart* form) {
            const QSqlRecord fan
                = gPriceDb
                      ->rows(QStringLiteral("select [Order Detail ID], [Belt] from [Order Details] where "
                                            "[Order ID]=? and [Type]='BLOWERS' and [Belt]<>'' order by "
                                            "[Group ID]"),
                          { gOrderId })
                      .value(0);
            ASSERT_FALSE(fan.isEmpty());
            gPriceDb->inTransaction([&fan] {
                gPriceDb->execute(
                    QStringLiteral("update [Order Details] set [Belt]='', [Motor Pulley]='', "
                                   "[Blower Pulley]='', [Bushing]='' where [Order Detail ID]=?"),
                    { fan.value(0) });
                PriceKeptLineDrive(*gPriceDb, fan.value(0).toInt(), QString(), 0, false);
            });
            // The cart shows the project again when the submittal window closes.
            form->datOrderDetails->refresh();
            form->RecalculateTotals();
        },
        {} },
};

class StoredTotals : public CartWindowTest, public ::testing::WithParamInterface<Command> {
protected:
    // The sums of the project's rows on disk, each row's amount to four decimals.
    Currency sumOf(const char* table, const char* amount)
    {
        return Currency::fromDouble(
            gPriceDb
                ->scalar(
                    QStringLiteral("select total(round([Quantity]*[%1], 4)) from [%2] where [Order ID]=?")
                        .arg(QLatin1String(amount), QLatin1String(table)),
                    { gOrderId })
                .toDouble());
    }
    QList<Currency> storedTotals()
    {
        QList<Currency> totals;
        for (const char* column : { "Tarno List", "Tarno Cost", "Tarno Quote", "Non Tarno Cost",
                 "Non Tarno Quote", "Total Cost", "Total Quote" })
            totals << stored(column);
        return totals;
    }
    Currency stored(const char* column)
    {
        return Currency::fromVariant(gPriceDb->scalar(
            QStringLiteral("select [%1] from [Orders] where [Order ID]=?").arg(QLatin1String(column)),
            { gOrderId }));
    }
};

TEST_P(StoredTotals, AreTheSumsOfTheRowsAfterTheCommand)
{
    const Command& c = GetParam();
    int32_t order = 0;
    frmCart* form = loadDemoHospital(order);
    const QList<Currency> before = storedTotals();
    messages().clear();
    for (int answer : c.answers)
        messages().setNextAnswer(answer);
    c.run(form);
    if (HasFatalFailure())
        return;

    const char* lines = "Order Details";
    const char* others = "Orders - Non Tarno Items";
    const Currency list = sumOf(lines, "Price");
    const Currency cost = sumOf(lines, "Cost");
    const Currency quote = sumOf(lines, "Quote");
    const Currency otherCost = sumOf(others, "Cost");
    const Currency otherQuote = sumOf(others, "Quote");
    const Currency freight = stored("Freight");
    EXPECT_EQ(stored("Tarno List"), list);
    EXPECT_EQ(stored("Tarno Cost"), cost);
    EXPECT_EQ(stored("Tarno Quote"), quote);
    EXPECT_EQ(stored("Non Tarno Cost"), otherCost);
    EXPECT_EQ(stored("Non Tarno Quote"), otherQuote);
    EXPECT_EQ(stored("Total Cost"), cost + otherCost);
    EXPECT_EQ(stored("Total Quote"), quote + otherQuote + freight);
    // The command changed what it is about: the project's figures moved.
    EXPECT_NE(storedTotals(), before);

    // The window shows the figures stored, and would store the same.
    EXPECT_EQ(form->txtTarnoPrice->text(), list.toString());
    EXPECT_EQ(form->txtTarnoCost->text(), cost.toString());
    EXPECT_EQ(form->txtNonTarnoCost->text(), otherCost.toString());
    EXPECT_EQ(form->txtTotalCost->text(), (cost + otherCost).toString());
    EXPECT_EQ(form->txtTarnoQuote->text(), quote.toString());
    EXPECT_EQ(form->txtNonTarnoQuote->text(), otherQuote.toString());
    EXPECT_EQ(form->txtTotalQuote->text(), (quote + otherQuote + freight).toString());
    emptyBenchQuietly();
}

INSTANTIATE_TEST_SUITE_P(Commands, StoredTotals, ::testing::ValuesIn(kCommands),
    [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

} // namespace
