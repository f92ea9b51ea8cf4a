// The factory mounting of a fan whose motor was chosen before its mounting: ticked on the
// workbench, or stored without its price, it is priced for the motor's horsepower from the
// price list's [Mounting] band, on the bench and in the cart, in inch-pound and SI units.

#include "bench_restore_fixture.h"

#include "platform/message_service.h"

#include <QSqlRecord>

using testing_support::BenchRestoreUnitsTest;
using testing_support::kRbi14BlowerId;
using testing_support::messages;

namespace {

// The demo's band for motors up to 2 HP.
constexpr double kMountingUpTo2Hp = 85;

class MountingTickTest : public BenchRestoreUnitsTest {
protected:
    // An RBI-14 with a 1 HP TEFC single-phase 230 V motor in the 143 frame; the mounting is left
    // as the test says (the tick alone, no price), and the bench stored.
    void benchFanWithMotor(bool mountingTicked)
    {
        chooseModel(QStringLiteral("RBI"), kRbi14BlowerId);
        ASSERT_GT(gTreeMarkers.MountingLine, 0);
        tick(gTreeMarkers.MotorLine);
        for (const auto& [category, caption] :
            { std::pair { "Motor Type", "TEFC" }, { "Motor Phase", "1 Phase" }, { "Motor HP", "1 HP" },
                { "Motor Frame Size", "143/145" }, { "Motor Volts", "230" }, { "Motor RPM", "1750" } })
            tick(motorLine(category, caption));
        if (mountingTicked)
            tick(gTreeMarkers.MountingLine);
        mForm->UpdateMotorStatus();
        mForm->StoreBenchToGroupCursor();
        ASSERT_TRUE(mForm->mMotorSelected);
        ASSERT_EQ(mForm->mMotorHp, 1.0f);
    }

    // The user's click on a line's box.
    void click(int line)
    {
        const int node = mForm->pvTree->findKey(TreeNodeKey(line));
        ASSERT_GE(node, 0);
        mForm->pvTree->setCheckState(node, 1);
        mForm->pvTree_NodeCheck(node);
    }

    QList<QSqlRecord> rowsOfType(const QString& table, const char* type) const
    {
        return gPriceDb->rows(
            QStringLiteral("select [Code], [Price] from [%1] where [Order %2]=? and [Type]=?")
                .arg(table,
                    table == QLatin1String("Group Cursor") ? QStringLiteral("Id") : QStringLiteral("ID")),
            { mOrder, QLatin1String(type) });
    }

    void expectMountingPriced() const
    {
        const TreeItem& mounting = gTreeItems[size_t(gTreeMarkers.MountingLine)];
        EXPECT_EQ(mounting.ListPrice, Currency::fromDouble(kMountingUpTo2Hp));
        EXPECT_EQ(mounting.PartNumber, QStringLiteral("MTG-2"));
        EXPECT_EQ(nodeText(gTreeMarkers.MountingLine), QStringLiteral("Motor and Drives Mounted: $85"));
    }
};

// A kept fan with its motor and without mounting, taken onto the bench: the user ticks the
// mounting, which is priced for the fan's 1 HP motor; placed again, the cart holds the mounting
// at its price and no box asks for factory pricing.
TEST_P(MountingTickTest, AMountingTickedOnAKeptFanIsPricedForItsMotor)
{
    benchFanWithMotor(false);
    gBenchGroupId = -1;
    ASSERT_TRUE(mForm->PlaceBenchInCart());
    const int32_t group = gBenchGroupId;
    ASSERT_TRUE(rowsOfType(QStringLiteral("Order Details"), "MOUNTING").isEmpty());

    loadGroup(group);
    ASSERT_TRUE(mForm->BenchHasFan());
    ASSERT_FALSE(nodeChecked(gTreeMarkers.MountingLine));
    messages().clear();
    click(gTreeMarkers.MountingLine);
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    expectMountingPriced();
    const QList<QSqlRecord> bench = rowsOfType(QStringLiteral("Group Cursor"), "MOUNTING");
    ASSERT_EQ(bench.size(), 1);
    EXPECT_DOUBLE_EQ(bench.first().value(1).toDouble(), kMountingUpTo2Hp);

    gBenchGroupId = -1;
    ASSERT_TRUE(mForm->PlaceBenchInCart());
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    const QList<QSqlRecord> cart = rowsOfType(QStringLiteral("Order Details"), "MOUNTING");
    ASSERT_EQ(cart.size(), 1);
    EXPECT_EQ(cart.first().value(0).toString(), QStringLiteral("MTG-2"));
    EXPECT_DOUBLE_EQ(cart.first().value(1).toDouble(), kMountingUpTo2Hp);
}

// The Motor/Drives tick brings the mounting along: with the horsepower already ticked, the
// mounting comes priced.
TEST_P(MountingTickTest, TheMotorTickBringsTheMountingPriced)
{
    benchFanWithMotor(false);
    // The motor branch unticked and ticked again by the user.
    gTreeItems[size_t(gTreeMarkers.MotorLine)].Selected = false;
    mForm->pvTree->setCheckState(mForm->pvTree->findKey(TreeNodeKey(gTreeMarkers.MotorLine)), 0);
    messages().clear();
    click(gTreeMarkers.MotorLine);
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(nodeChecked(gTreeMarkers.MountingLine));
    expectMountingPriced();
}

// A mounting stored without its price (as a bench of an earlier version kept it) is priced for
// the motor when the tree is built and ticked again from the bench lines.
TEST_P(MountingTickTest, AMountingStoredUnpricedIsPricedWhenTheTreeIsBuilt)
{
    benchFanWithMotor(true);
    const QList<QSqlRecord> stored = rowsOfType(QStringLiteral("Group Cursor"), "MOUNTING");
    ASSERT_EQ(stored.size(), 1);
    ASSERT_EQ(stored.first().value(1).toDouble(), 0.0) << "stored unpriced";

    mForm->PVLoadProducts2(mForm->pvTree, true);
    mForm->RestoreBenchFromGroupCursor();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_TRUE(nodeChecked(gTreeMarkers.MountingLine));
    expectMountingPriced();
    mForm->StoreBenchToGroupCursor();
    const QList<QSqlRecord> again = rowsOfType(QStringLiteral("Group Cursor"), "MOUNTING");
    ASSERT_EQ(again.size(), 1);
    EXPECT_DOUBLE_EQ(again.first().value(1).toDouble(), kMountingUpTo2Hp);
}

INSTANTIATE_TEST_SUITE_P(Units, MountingTickTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SI" : "InchPound"; });

} // namespace
