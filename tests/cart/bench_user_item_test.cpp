// A user item added or edited in "User Option Info" counts in the workbench's unit and extended
// list prices as soon as Apply closes the dialog, as any ticked line does; Discard of a new item
// leaves the bench as it was. A belt-driven and a direct-drive fan, in inch-pound and SI units.

#include "bench_restore_fixture.h"

#include "cart/frm_user_option.h"
#include "platform/dialog_service.h"
#include "platform/message_service.h"

#include <QSqlRecord>

using testing_support::BenchRestoreUnitsTest;
using testing_support::dialogs;
using testing_support::messages;

namespace {

// The amount a price box shows ("$4,425.00").
Currency Shown(const QLineEdit* box)
{
    QString text = box->text();
    text.remove(QLatin1Char('$')).remove(QLatin1Char(','));
    return Currency::fromDouble(vb::Val(text));
}

// The user's answer in "User Option Info": the fields typed (none when null), then Apply or Discard.
std::function<int()> UserItemStep(
    const char* name, const char* code, const char* price, const char* qty, bool apply)
{
    return [=] {
        frmUserOption* f = frmUserOption::instance();
        if (name) {
            f->txtDescription->setText(QLatin1String(name));
            f->txtPartNumber->setText(QLatin1String(code));
            f->txtCost->setText(QLatin1String(price));
            f->txtQty->setText(QLatin1String(qty));
        }
        if (apply)
            f->cmdClose_Click();
        else
            f->cmdDiscard_Click();
        return 0;
    };
}

class BenchUserItemTest : public BenchRestoreUnitsTest {
protected:
    void TearDown() override
    {
        allowUserItems(false);
        BenchRestoreUnitsTest::TearDown();
    }

    // The user's click on a line's box, ticking or clearing it.
    void click(int line, bool ticked)
    {
        const int node = mForm->pvTree->findKey(TreeNodeKey(line));
        ASSERT_GE(node, 0);
        mForm->pvTree->setCheckState(node, ticked ? 1 : 0);
        mForm->pvTree_NodeCheck(node);
    }

    // Unit and extended list prices as the bench shows them.
    std::pair<Currency, Currency> prices() const
    {
        return { Shown(mForm->txtUnitPrice), Shown(mForm->txtExtendedPrice) };
    }

    void expectPrices(const std::pair<Currency, Currency>& base, double addedPerFan, int fans)
    {
        const Currency added = Currency::fromDouble(addedPerFan);
        EXPECT_EQ(prices().first, base.first + added) << mForm->txtUnitPrice->text().toStdString();
        EXPECT_EQ(prices().second, base.second + added * fans)
            << mForm->txtExtendedPrice->text().toStdString();
    }
};

TEST_P(BenchUserItemTest, TheBenchPriceHoldsAUserItemAsSoonAsItIsApplied)
{
    for (const char* model : { "GK-15", "785DD-EC10" }) {
        SCOPED_TRACE(model);
        const QSqlRecord blower
            = gPriceDb
                  ->rows(QStringLiteral("select [Blower ID], [Series] from [Blowers] where [Model]=?"),
                      { QString::fromLatin1(model) })
                  .value(0);
        ASSERT_FALSE(blower.isEmpty());
        allowUserItems(true);
        const int fans = 2;
        mForm->cboQuantity->setEditText(QString::number(fans));
        chooseModel(blower.value(1).toString(), blower.value(0).toInt());
        // An option ticked by the user first, so that the bench shows a stored price: one that
        // asks nothing and opens no picker.
        int option = 0;
        for (int line = 1; line <= gTreeItemCount && option == 0; ++line) {
            const TreeItem& item = gTreeItems[size_t(line)];
            if (item.Category == QLatin1String("OPTION") && item.Selectable && !item.Selected
                && item.PartNumber != QLatin1String("IN-CAB") && line != gTreeMarkers.DischargeLine
                && line != gTreeMarkers.RotationLine)
                option = line;
        }
        ASSERT_GT(option, 0);
        click(option, true);
        const int addLine = lineWhere([](const TreeItem& item) { return item.AddUserOptionLine; });
        ASSERT_GT(addLine, 0);
        const auto base = prices();
        ASSERT_GT(base.first, Currency());

        // Discard of a new item: nothing changes.
        dialogs().nextModalSteps.push_back(UserItemStep("Dropped", "X-1", "99", "1", false));
        click(addLine, true);
        EXPECT_EQ(prices(), base);

        // A new item applied: its price times its quantity per fan is in both boxes at once.
        const int16_t count = gTreeItemCount;
        dialogs().nextModalSteps.push_back(UserItemStep("Roof curb adapter", "RCA-15", "215.50", "2", true));
        click(addLine, true);
        ASSERT_EQ(gTreeItemCount, count + 1);
        const int user = gTreeItemCount;
        expectPrices(base, 431.00, fans);
        // The bench as the user sees it, kept for a person to look at when pictures are asked for.
        const QString picture = testing_support::pictureFile(
            QStringLiteral("user-item-%1%2.png")
                .arg(QLatin1String(model), GetParam() ? QStringLiteral("-si") : QString()));
        if (!picture.isEmpty())
            mForm->grab().save(picture);

        // Cleared, then ticked again and edited: the edited price counts at once.
        click(user, false);
        EXPECT_EQ(prices(), base);
        dialogs().nextModalSteps.push_back(UserItemStep("Roof curb adapter", "RCA-15", "240.25", "2", true));
        click(user, true);
        expectPrices(base, 480.50, fans);

        // Ticked again with Discard: the item as it was counts, as its tick shows.
        click(user, false);
        dialogs().nextModalSteps.push_back(UserItemStep(nullptr, nullptr, nullptr, nullptr, false));
        click(user, true);
        EXPECT_TRUE(gTreeItems[size_t(user)].Selected);
        expectPrices(base, 480.50, fans);

        // The stored bench line is the user item at its price.
        const QList<QSqlRecord> stored = gPriceDb->rows(
            QStringLiteral(
                "select [Price], [Quantity] from [Group Cursor] where [Order Id]=? and [Type]='USER'"),
            { mOrder });
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(Currency::fromVariant(stored.first().value(0)), Currency::fromDouble(240.25));
        EXPECT_DOUBLE_EQ(stored.first().value(1).toDouble(), 2.0 * fans);
        EXPECT_TRUE(dialogs().nextModalSteps.empty());
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        messages().clear();
        {
            const QSignalBlocker quiet(mForm->cboList);
            mForm->cboList->setCurrentIndex(-1);
        }
        clearBenchLines();
    }
}

INSTANTIATE_TEST_SUITE_P(Units, BenchUserItemTest, ::testing::Bool(),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SI" : "InchPound"; });

} // namespace
