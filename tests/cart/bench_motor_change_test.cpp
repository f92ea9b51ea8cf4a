// A kept fan's motor changed on the workbench: the drive kept with the fan was chosen for its old
// motor, so the bench chooses the drive again for the new horsepower or frame, and the price the
// Motor/Drives line and the bench's lines show is the price Place in Cart stores, in inch-pound
// and SI units.

#include "bench_restore_fixture.h"

#include "platform/gui/data_control.h"
#include "platform/message_service.h"

#include <QLineEdit>
#include <QSqlRecord>

using testing_support::BenchRestoreUnitsTest;
using testing_support::messages;

namespace {

class BenchMotorChangeTest : public BenchRestoreUnitsTest {
protected:
    void SetUp() override
    {
        BenchRestoreUnitsTest::SetUp();
        gSoundLevel = 3;
    }

    static int hpLine(float hp)
    {
        return lineWhere([hp](const TreeItem& item) {
            return item.Category == QLatin1String("Motor HP") && item.MotorHp == hp;
        });
    }

    // The user's click on a line's button.
    void click(const char* category, const char* caption)
    {
        const int line = motorLine(category, caption);
        ASSERT_GT(line, 0) << caption;
        clickLine(line);
    }
    void clickLine(int line)
    {
        ASSERT_GT(line, 0);
        const int node = mForm->pvTree->findKey(TreeNodeKey(line));
        ASSERT_GE(node, 0);
        mForm->pvTree->setCheckState(node, 1);
        mForm->pvTree_NodeCheck(node);
    }

    // A GK-20 at 2000 CFM and 0.6 in. wg (944 l/s, 149 Pa) with a TEFC three-phase 460 V motor
    // of 1.5 HP in the 145 frame, placed in the cart and taken back onto the bench: the drive
    // the cart kept for that motor is the bench's drive again.
    void keptFanOnTheBench()
    {
        const int blowerId
            = gPriceDb->scalar(QStringLiteral("select [Blower ID] from [Blowers] where [Model]='GK-20'"))
                  .toInt();
        ASSERT_GT(blowerId, 0);
        chooseModel(QStringLiteral("GK"), blowerId);
        ASSERT_EQ(mForm->txtModel->text(), QStringLiteral("GK-20"));
        mForm->txtWorkBenchCFM->setText(GetParam() ? QStringLiteral("944") : QStringLiteral("2000"));
        mForm->txtWorkBenchSP->setText(GetParam() ? QStringLiteral("149") : QStringLiteral("0.6"));
        mForm->txtWorkBenchSP_LostFocus();
        ASSERT_GT(vb::Val(mForm->txtWorkBenchRPM->text()), 0);
        clickLine(gTreeMarkers.MotorLine);
        click("Motor Type", "TEFC");
        click("Motor Phase", "3 Phase");
        clickLine(hpLine(1.5f));
        for (const auto& [category, caption] : { std::pair { "Motor Frame Size", "143/145" },
                 { "Motor Volts", "460" }, { "Motor RPM", "1750" } })
            click(category, caption);
        ASSERT_TRUE(mForm->mMotorSelected);
        gBenchGroupId = -1;
        ASSERT_TRUE(mForm->PlaceBenchInCart());
        const int32_t group = gBenchGroupId;
        loadGroup(group);
        ASSERT_TRUE(mForm->BenchHasFan());
        ASSERT_TRUE(gDrive.FormActive);
        ASSERT_EQ(mForm->mMotorHp, 1.5f);
    }

    // The motor and drives of the bench lines (store) or of the cart's fans (placed).
    Currency motorAndDrives(const QString& table) const
    {
        const QString order = table == QLatin1String("Group Cursor") ? QStringLiteral("[Order Id]")
                                                                     : QStringLiteral("[Order ID]");
        Currency sum;
        for (const QSqlRecord& row :
            gPriceDb->rows(
                QStringLiteral("select [Price] from [%1] where %2=? and ([Type]='MOTORS' or [Type]='DRIVES')")
                    .arg(table, order),
                { mOrder }))
            sum += Currency::fromVariant(row.value(0));
        return sum;
    }

    // The price the Motor/Drives line shows after its two spaces.
    QString shownMotorPrice() const
    {
        const QString text = nodeText(gTreeMarkers.MotorLine);
        const int at = text.lastIndexOf(QStringLiteral(":  "));
        return at < 0 ? QString() : text.mid(at + 3);
    }
};

TEST_P(BenchMotorChangeTest, TheBenchShowsTheDriveThatPlaceInCartStores)
{
    struct Case {
        const char* name;
        float hp;
        const char* frame;
        const char* rpm;
    };
    const Case cases[] = {
        { "hp_and_frame", 3, "182/184", nullptr },
        { "hp_only", 2, nullptr, nullptr },
        // The same horsepower at 1200 RPM comes in the next frame pair.
        { "frame_only_the_other_pair", 0, "182/184", "1200" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keptFanOnTheBench();
        const QString drivesBefore = mForm->mDriveMotorPulley;
        messages().clear();
        if (c.hp > 0)
            clickLine(hpLine(c.hp));
        if (c.frame)
            click("Motor Frame Size", c.frame);
        if (c.rpm)
            click("Motor RPM", c.rpm);
        const QString shown = shownMotorPrice();
        ASSERT_FALSE(shown.isEmpty()) << nodeText(gTreeMarkers.MotorLine).toStdString();
        // The drive was chosen again for the new motor.
        EXPECT_EQ(vb::Sng(vb::Val(gDrive.MotorHp)), mForm->mMotorHp);
        const Currency stored = motorAndDrives(QStringLiteral("Group Cursor"));
        EXPECT_EQ(shown, vb::Format(stored.toDouble(), QStringLiteral("Currency")))
            << drivesBefore.toStdString();

        // Place in Cart keeps the bench's figure: nothing is chosen again there.
        mForm->cmdSendToCart_Click();
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        EXPECT_EQ(motorAndDrives(QStringLiteral("Order Details")), stored);
        gPriceDb->execute(QStringLiteral("delete from [Order Details] where [Order ID]=?"), { mOrder });
        mForm->datOrderDetails->refresh();
    }
}

// A fan whose motor was ticked down to its frame and voltage comes back onto the bench with the
// voltages of that frame alone on offer, at once, and its own choices still ticked: the 785-10's
// single-phase ODP 3/4 HP motor in the 48 frame is made for 115, 208 and 230 V only; 200, 460 and
// 575 V would leave the motor unpriced.
TEST_P(BenchMotorChangeTest, AFilledBenchOffersOnlyTheVoltagesOfItsTickedFrame)
{
    const int blowerId
        = gPriceDb->scalar(QStringLiteral("select [Blower ID] from [Blowers] where [Model]='785-10'"))
              .toInt();
    ASSERT_GT(blowerId, 0);
    chooseModel(QStringLiteral("785"), blowerId);
    clickLine(gTreeMarkers.MotorLine);
    click("Motor Type", "ODP");
    click("Motor Phase", "1 Phase");
    clickLine(hpLine(0.75f));
    click("Motor Frame Size", "48");
    click("Motor Volts", "208");
    ASSERT_TRUE(mForm->mMotorSelected);
    const QString pricedBefore = shownMotorPrice();
    ASSERT_FALSE(pricedBefore.isEmpty());

    const auto offered = [this](const char* caption) {
        const int line = motorLine("Motor Volts", caption);
        const int node = mForm->pvTree->findKey(TreeNodeKey(line));
        return line > 0 && node >= 0 && mForm->pvTree->buttonType(node) != TreeButton::None;
    };
    const auto expectFrame48Voltages = [&](const char* step) {
        SCOPED_TRACE(step);
        for (const char* volts : { "115", "208", "230" })
            EXPECT_TRUE(offered(volts)) << volts;
        for (const char* volts : { "200", "460", "575" })
            EXPECT_FALSE(offered(volts)) << volts;
    };
    expectFrame48Voltages("ticked on the bench");

    gBenchGroupId = -1;
    ASSERT_TRUE(mForm->PlaceBenchInCart());
    loadGroup(gBenchGroupId);
    ASSERT_EQ(mForm->txtModel->text(), QStringLiteral("785-10"));
    expectFrame48Voltages("taken back from the cart");
    for (const auto& [category, caption] : { std::pair { "Motor Type", "ODP" }, { "Motor Phase", "1 Phase" },
             { "Motor Frame Size", "48" }, { "Motor Volts", "208" } })
        EXPECT_TRUE(nodeChecked(motorLine(category, caption))) << caption;
    EXPECT_TRUE(nodeChecked(hpLine(0.75f)));
    EXPECT_EQ(mForm->mMotorVolts, 208);
    EXPECT_EQ(shownMotorPrice(), pricedBefore);
}

INSTANTIATE_TEST_SUITE_P(Units, BenchMotorChangeTest, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SI" : "InchPound"; });

} // namespace
