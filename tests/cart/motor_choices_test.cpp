// Which motor lines the workbench offers after each motor tick, on a small catalogue of our own,
// and the mounting price of the chosen horsepower.

#include "motor_fixture.h"

#include "platform/gui/product_tree.h"
#include "platform/message_service.h"

#include <QVariant>
#include <vector>

using namespace testing_support;

namespace {

class MotorChoicesTest : public MotorBenchTest {
protected:
    void SetUp() override
    {
        MotorBenchTest::SetUp();
        setMotors({
            { "T3-1-230", 1, "TEFC", 3, "143", "230/460", { 230, 460 }, false, 1750, 600 },
            { "T3-1-575", 1, "TEFC", 3, "56", "575", { 575 }, false, 1750, 640 },
            { "T3-5", 5, "TEFC", 3, "184", "230/460", { 230, 460 }, false, 1750, 1100 },
            { "T1-16", 0.167, "TEFC", 1, "48", "115", { 115 }, false, 1750, 280 },
            { "T1-13", 0.33, "TEFC", 1, "48", "115/230", { 115, 230 }, false, 1750, 330 },
            { "T3-2-TRI", 2, "TEFC", 3, "145", "208-230/460", { 208, 230, 460 }, true, 1750, 700 },
            { "T1-3", 3, "TEFC", 1, "182", "115/230", { 115, 230 }, false, 1750, 1150 },
            { "X3-1", 1, "Explosion Proof", 3, "143", "230/460", { 230, 460 }, false, 1750, 1400, false,
                "XP_" },
            { "T3-7.5-HE", 7.5, "TEFC", 3, "213", "230/460", { 230, 460 }, false, 1750, 1500, false, "STD_",
                "HE_" },
            { "O3-1-200", 1, "ODP", 3, "56", "200", { 200 }, false, 1750, 500 },
        });
        setMountingBands({ { 0, 2, 85, "MTG-2" }, { 3, 5, QVariant(), "MTG-5" }, { 7.5, 10, 9.5, "MTG-10" },
            { 15, 20, 290, "MTG-20" } });
    }

    std::vector<float> offeredHps() const
    {
        std::vector<float> hps;
        for (int line = gTreeMarkers.MotorHpLine + 1; line < gTreeMarkers.MotorFrameLine; ++line)
            if (offered(line))
                hps.push_back(gTreeItems[line].MotorHp);
        return hps;
    }
    std::vector<float> withdrawnHps() const
    {
        std::vector<float> hps;
        for (int line = gTreeMarkers.MotorHpLine + 1; line < gTreeMarkers.MotorFrameLine; ++line)
            if (withdrawn(line))
                hps.push_back(gTreeItems[line].MotorHp);
        return hps;
    }
    // "o" offered, "w" withdrawn, "-" as built, per line of the group.
    QString states(int head, int count) const
    {
        QString text;
        for (int line = head + 1; line <= head + count; ++line)
            text += offered(line) ? QLatin1Char('o') : withdrawn(line) ? QLatin1Char('w') : QLatin1Char('-');
        return text;
    }
    QString frameStates() const { return states(gTreeMarkers.MotorFrameLine, 8); }
    QString voltStates() const { return states(gTreeMarkers.MotorVoltsLine, 6); }

    // Greys a line as an earlier call would have, to tell "left alone" from "offered again".
    void grey(int line)
    {
        const int n = node(line);
        form->pvTree->setButtonType(n, TreeButton::None);
        form->pvTree->setForeColor(n, form->lblColourDisabled->palette().color(QPalette::WindowText));
    }
};

TEST_F(MotorChoicesTest, TypeOffersTheHorsepowersOfItsAdmittedMotorsOnly)
{
    buildMotorBranch();
    grey(frameLine(254));
    tick(gTreeMarkers.MotorLine);
    tick(lineOf("Motor Type", "TEFC"));
    // 1/6 and 1/3 HP are found at the 0.167 and 0.33 the rows store; the excluded 7.5 HP row
    // counts while the series excludes nothing.
    EXPECT_EQ(offeredHps(), (std::vector<float> { 0.167f, 0.33f, 1, 2, 3, 5, 7.5f }));
    EXPECT_EQ(withdrawnHps(), (std::vector<float> { 0.25f, 0.5f, 0.75f, 1.5f, 10, 15, 20, 25 }));
    // No phase ticked: the frames stay as they were.
    EXPECT_EQ(frameStates(), QStringLiteral("-----w--"));
    // The type's single-voltage motors: no TEFC at 200 V, only a tri-voltage one at 208 V.
    EXPECT_EQ(voltStates(), QStringLiteral("owwooo"));
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(MotorChoicesTest, SeriesFiltersAdmitAndExcludeMotors)
{
    struct Case {
        const char* type;
        const char* include;
        const char* exclude;
        float hp;
        bool offered;
    } cases[] = {
        { "Explosion Proof", "", "", 1, false }, // admitted only by its own code
        { "Explosion Proof", "STD_XP_", "", 1, true },
        { "TEFC", "", "", 7.5f, true },
        { "TEFC", "", "HE_", 7.5f, false }, // the series excludes it
        { "TEFC", "", "HE_", 5, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.include + " " + c.exclude);
        gIncludeSql = OptionFilterSql(QStringLiteral("Include"), QLatin1String(c.include));
        gExcludeSql = OptionFilterSql(QStringLiteral("Exclude"), QLatin1String(c.exclude));
        buildMotorBranch();
        tick(lineOf("Motor Type", QLatin1String(c.type)));
        EXPECT_EQ(offered(hpLine(c.hp)), c.offered);
        EXPECT_EQ(withdrawn(hpLine(c.hp)), !c.offered);
    }
}

TEST_F(MotorChoicesTest, PhaseBeforeTypeWithdrawsHorsepowersAndVoltagesAndClearsThem)
{
    buildMotorBranch();
    tick(gTreeMarkers.MotorLine);
    setTicked(hpLine(1));
    setTicked(voltsLine(230));
    form->UpdateMotorStatus();
    ASSERT_EQ(form->mMotorHp, 1.0f);
    ASSERT_EQ(form->mMotorVolts, 230);
    setTicked(lineOf("Motor Phase", "3 Phase"));
    form->UpdateMotorChoices(node(lineOf("Motor Phase", "3 Phase")));

    EXPECT_TRUE(offeredHps().empty());
    EXPECT_EQ(withdrawnHps().size(), 15u);
    EXPECT_FALSE(gTreeItems[hpLine(1)].Selected);
    EXPECT_EQ(form->mMotorHp, 0.0f);
    // No horsepower is left ticked: the frames stay as built.
    EXPECT_EQ(frameStates(), QStringLiteral("--------"));
    EXPECT_EQ(voltStates(), QStringLiteral("wwwwww"));
    EXPECT_FALSE(gTreeItems[voltsLine(230)].Selected);
    EXPECT_EQ(form->mMotorVolts, 0);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(MotorChoicesTest, PhaseAndHorsepowerBeforeTypeLeaveFramesAndVoltagesAlone)
{
    buildMotorBranch();
    grey(frameLine(213));
    grey(voltsLine(575));
    setTicked(lineOf("Motor Phase", "3 Phase"));
    setTicked(hpLine(1));
    form->mMotorHp = 1;
    form->UpdateMotorChoices(node(hpLine(1)));

    // No query on an empty type column, no error; the mounting is still priced.
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(frameStates(), QStringLiteral("----w---"));
    EXPECT_EQ(voltStates(), QStringLiteral("-----w"));
    EXPECT_EQ(gTreeItems[gTreeMarkers.MountingLine].Caption, QStringLiteral("Motor and Drives Mounted: $85"));
}

TEST_F(MotorChoicesTest, HorsepowerWithoutPhaseWithdrawsEveryVoltage)
{
    buildMotorBranch();
    tick(hpLine(1));
    EXPECT_EQ(voltStates(), QStringLiteral("wwwwww"));
    EXPECT_EQ(frameStates(), QStringLiteral("--------"));
    EXPECT_EQ(gTreeItems[gTreeMarkers.MountingLine].ListPrice, Currency::fromDouble(85));
}

TEST_F(MotorChoicesTest, HorsepowerNarrowsFramesAndVoltagesToItsMotors)
{
    buildMotorBranch();
    chooseMotor("TEFC", "3 Phase", 1, 0, 0);
    // Frames 56 and 143 (the 143/145 line); 230, 460 and 575 V.
    EXPECT_EQ(frameStates(), QStringLiteral("woowwwww"));
    EXPECT_EQ(voltStates(), QStringLiteral("wwwooo"));

    tick(hpLine(5));
    EXPECT_EQ(frameStates(), QStringLiteral("wwwowwww"));
    EXPECT_EQ(voltStates(), QStringLiteral("wwwoow"));
}

TEST_F(MotorChoicesTest, FrameNarrowsTheVoltagesToItsFramePair)
{
    buildMotorBranch();
    chooseMotor("TEFC", "3 Phase", 1, 0, 0);
    tick(frameLine(143));
    EXPECT_EQ(voltStates(), QStringLiteral("wwwoow"));
    tick(frameLine(56));
    EXPECT_EQ(voltStates(), QStringLiteral("wwwwwo"));
    // Frame lines themselves are not re-examined by a frame tick.
    EXPECT_EQ(frameStates(), QStringLiteral("woowwwww"));
}

// A frame ticked stays the frame of the motor: a later type, phase or horsepower tick offers only
// the voltages the catalogue has in that frame pair, so that no voltage leaves the motor unfound.
// A horsepower without a motor in that frame withdraws the frame, and its voltages follow the
// horsepower alone.
TEST_F(MotorChoicesTest, AFrameTickedNarrowsTheVoltagesOfEveryLaterTick)
{
    struct Case {
        const char* name;
        const char* category;
        const char* caption;
        float hp;
        const char* volts;
        const char* frames;
    };
    const Case cases[] = {
        { "type_again", "Motor Type", "TEFC", 0, "wwwwwo", "woowwwww" },
        { "phase_again", "Motor Phase", "3 Phase", 0, "wwwwwo", "woowwwww" },
        { "same_hp_again", nullptr, nullptr, 1, "wwwwwo", "woowwwww" },
        // 5 HP comes in the 184 frame only: the 56 line is withdrawn with its tick.
        { "hp_not_in_that_frame", nullptr, nullptr, 5, "wwwoow", "wwwowwww" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildMotorBranch();
        // 1 HP three-phase TEFC: 230/460 V in the 143 frame, 575 V in the 56 frame.
        chooseMotor("TEFC", "3 Phase", 1, 56, 0);
        ASSERT_EQ(voltStates(), QStringLiteral("wwwwwo"));
        tick(c.category ? lineOf(c.category, QLatin1String(c.caption)) : hpLine(c.hp));
        EXPECT_EQ(voltStates(), QLatin1String(c.volts));
        EXPECT_EQ(frameStates(), QLatin1String(c.frames));
    }
}

TEST_F(MotorChoicesTest, HorsepowerOfTriVoltageMotorsOnlyOffersNoVoltage)
{
    buildMotorBranch();
    chooseMotor("TEFC", "3 Phase", 1, 143, 230);
    ASSERT_EQ(form->mMotorVolts, 230);
    tick(hpLine(2));
    EXPECT_EQ(voltStates(), QStringLiteral("wwwwww"));
    EXPECT_FALSE(gTreeItems[voltsLine(230)].Selected);
    EXPECT_EQ(form->mMotorVolts, 0);
    // Its frame is offered; the chosen 143/145 line keeps its selection.
    EXPECT_EQ(frameStates(), QStringLiteral("wwowwwww"));
    EXPECT_TRUE(gTreeItems[frameLine(143)].Selected);
}

TEST_F(MotorChoicesTest, BothPhasesTickedFollowTheThreePhaseMotors)
{
    buildMotorBranch();
    tick(lineOf("Motor Type", "TEFC"));
    for (const char* phase : { "1 Phase", "3 Phase" }) {
        gTreeItems[lineOf("Motor Phase", QLatin1String(phase))].Selected = true;
        form->pvTree->setCheckState(node(lineOf("Motor Phase", QLatin1String(phase))), 1);
    }
    form->UpdateMotorChoices(node(lineOf("Motor Type", "TEFC")));
    EXPECT_EQ(offeredHps(), (std::vector<float> { 1, 2, 5, 7.5f }));
}

TEST_F(MotorChoicesTest, RoofExhaustersOfferNo115VoltsFrom3HpOfTefcOrOdp)
{
    struct Case {
        const char* series;
        float hp;
        bool offers115;
    } cases[] = {
        { "VJNUB", 3, false },
        { "VJNDB", 3, false },
        { "GK", 3, true },
        { "VJNUB", 0.33f, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " " + std::to_string(c.hp));
        setSeriesText(QLatin1String(c.series));
        MotorBranchShape shape;
        shape.threeTypes = QLatin1String(c.series).startsWith(QLatin1String("VJN"));
        buildMotorBranch(shape);
        chooseMotor("TEFC", "1 Phase", c.hp, 0, 0);
        EXPECT_EQ(offered(voltsLine(115)), c.offers115);
        EXPECT_TRUE(offered(voltsLine(230)));
    }
}

TEST_F(MotorChoicesTest, MountingPricedByTheBandOfTheHorsepower)
{
    struct Case {
        float hp;
        const char* caption;
        double price;
        const char* part;
    } cases[] = {
        { 1, "Motor and Drives Mounted: $85", 85, "MTG-2" },
        // Plain number text: no currency format, no trailing zero.
        { 7.5f, "Motor and Drives Mounted: $9.5", 9.5, "MTG-10" },
        // A band without a price prices 0 and still names its part.
        { 5, "Motor and Drives Mounted: $0", 0, "MTG-5" },
        // Outside every band: unpriced.
        { 25, "Motor and Drives Mounted", 0, "" },
    };
    buildMotorBranch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        gTreeItems[gTreeMarkers.MountingLine].PartNumber = QStringLiteral("OLD");
        tick(hpLine(c.hp));
        const TreeItem& mounting = gTreeItems[gTreeMarkers.MountingLine];
        EXPECT_EQ(mounting.Caption, QLatin1String(c.caption));
        EXPECT_EQ(mounting.ListPrice, Currency::fromDouble(c.price));
        EXPECT_EQ(mounting.PartNumber, QLatin1String(c.part));
        EXPECT_EQ(form->pvTree->text(node(gTreeMarkers.MountingLine)), QLatin1String(c.caption));
    }
    EXPECT_TRUE(messages().shown().isEmpty());

    // Canadian prices name the other column.
    gPriceField = QStringLiteral("Canada Price");
    gPriceDb->execute(QStringLiteral("update [Mounting] set [Canada Price]=115 where [Part Number]='MTG-2'"));
    tick(hpLine(2));
    EXPECT_EQ(
        gTreeItems[gTreeMarkers.MountingLine].Caption, QStringLiteral("Motor and Drives Mounted: $115"));
}

TEST_F(MotorChoicesTest, OnlyAHorsepowerTickPricesTheMounting)
{
    buildMotorBranch();
    tick(lineOf("Motor Type", "TEFC"));
    tick(lineOf("Motor Phase", "3 Phase"));
    EXPECT_EQ(gTreeItems[gTreeMarkers.MountingLine].Caption, QStringLiteral("Motor and Drives Mounted"));

    // A model without the mounting line gets no look-up.
    MotorBranchShape shape;
    shape.mounting = false;
    buildMotorBranch(shape);
    tick(hpLine(1));
    EXPECT_EQ(gTreeMarkers.MountingLine, -1);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// A tree that no longer shows the mounting line says which line it lacks.
TEST_F(MotorChoicesTest, AMountingLineMissingFromTheTreeIsNamed)
{
    buildMotorBranch();
    const int mountingLine = gTreeMarkers.MountingLine;
    form->pvTree->setKey(node(mountingLine), QStringLiteral("gone"));
    messages().setNextAnswer(platform::ResultOk);
    setTicked(hpLine(1));
    form->UpdateMotorChoices(node(hpLine(1)));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text,
        QStringLiteral("The workbench tree shows no line %1, \"Motor and Drives Mounted: $85\".")
            .arg(mountingLine));
}

TEST_F(MotorChoicesTest, OtherTriggersChangeNothing)
{
    buildMotorBranch();
    grey(hpLine(10));
    form->mMotorHp = 10;
    form->mMotorVolts = 575;
    const QString before
        = states(gTreeMarkers.MotorHpLine, gTreeMarkers.MotorFrameLine - gTreeMarkers.MotorHpLine - 1)
        + frameStates() + voltStates();
    for (int line :
        { voltsLine(575), rpmLine(3450), 1, int(gTreeMarkers.MotorLine), int(gTreeMarkers.MountingLine) })
        form->UpdateMotorChoices(node(line));
    // A node without text.
    form->pvTree->setText(node(lineOf("Motor Type", "TEFC")), QString());
    form->UpdateMotorChoices(node(lineOf("Motor Type", "TEFC")));

    EXPECT_EQ(states(gTreeMarkers.MotorHpLine, gTreeMarkers.MotorFrameLine - gTreeMarkers.MotorHpLine - 1)
            + frameStates() + voltStates(),
        before);
    EXPECT_EQ(form->mMotorHp, 10.0f);
    EXPECT_EQ(form->mMotorVolts, 575);
    EXPECT_EQ(gTreeItems[gTreeMarkers.MountingLine].Caption, QStringLiteral("Motor and Drives Mounted"));
}

} // namespace
