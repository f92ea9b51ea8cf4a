// The workbench on the demo folder as a user works it: a kept fan taken onto the workbench with
// Place on Workbench and placed back with Place in Cart unchanged keeps its drive, motor frame,
// options, their quantities and price; a motor frame changed on the bench gets a motor pulley
// bored for the new motor's shaft; a plenum fan is offered every option of its wheel; a
// fractional fan gets its three-phase motor at a single voltage. In inch-pound and SI units.

#include "cart/cart_totals.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "demodata/price_projects.h"
#include "demodata/quotation_projects.h"
#include "platform/catalogue_db.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlRecord>

namespace {

using testing_support::CartWindowTest;

// The demo's 785-10 on its 1 in. shaft: 1/2 to 2 HP.
constexpr int k78510BlowerId = 2;
using testing_support::messages;

class DemoWorkbench : public CartWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        gMetricUnits = GetParam();
        gImperialUnits = !GetParam();
        mForm = loadDemoHospital(mOrder);
        ASSERT_GT(mOrder, 0);
        messages().clear();
    }
    void TearDown() override
    {
        emptyBenchQuietly();
        gMetricUnits = false;
        gImperialUnits = true;
        CartWindowTest::TearDown();
    }

    // The group's cart rows as comparable texts: what the fan is sold with and how many, its
    // drive and the drive's motor frame, the unit prices, and the tag, the tag quantity entered in
    // the cart grid and the notes.
    QStringList groupRows(int32_t group) const
    {
        QStringList rows;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral(
                     "select [Type], [Code], [Item Name], [Price], [Quantity], [Belt], "
                     "[Motor Pulley], [Blower Pulley], [Bushing], [Platform], "
                     "case when [Type]='BLOWERS' then [Frame] end, [Tag], [Tag Quantity], [User Notes] "
                     "from [Order Details] "
                     "where [Order ID]=? and [Group ID]=? order by [Type], [Code]"),
                 { mOrder, group })) {
            QStringList fields;
            for (int c = 0; c < row.count(); ++c)
                fields << platform::textOf(row.value(c));
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }
    QVariant groupValue(int32_t group, const char* type, const char* column) const
    {
        return gPriceDb->scalar(
            QStringLiteral(
                "select [%1] from [Order Details] where [Order ID]=? and [Group ID]=? and [Type]=?")
                .arg(QLatin1String(column)),
            { mOrder, group, QLatin1String(type) });
    }
    // The group's option lines as "code quantity", and its list total (unit price times quantity
    // over its rows).
    QStringList optionQuantities(int32_t group) const
    {
        QStringList options;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral("select [Code], [Quantity] from [Order Details] where [Order ID]=? and "
                                "[Group ID]=? and [Type]='OPTION' order by [Code]"),
                 { mOrder, group }))
            options << row.value(0).toString() + QLatin1Char(' ') + platform::textOf(row.value(1));
        return options;
    }
    double listTotal(int32_t group) const
    {
        return gPriceDb
            ->scalar(QStringLiteral("select sum([Price]*[Quantity]) from [Order Details] where [Order ID]=? "
                                    "and [Group ID]=?"),
                { mOrder, group })
            .toDouble();
    }
    static int optionLine(const char* caption)
    {
        for (int line = 1; line <= gTreeItemCount; ++line)
            if (gTreeItems[size_t(line)].Category == QLatin1String("OPTION")
                && gTreeItems[size_t(line)].Caption.section(QLatin1Char(':'), 0, 0) == QLatin1String(caption))
                return line;
        return 0;
    }
    static int motorLine(const char* category, const char* caption)
    {
        for (int line = 1; line <= gTreeItemCount; ++line)
            if (gTreeItems[size_t(line)].Category == QLatin1String(category)
                && gTreeItems[size_t(line)].Caption == QLatin1String(caption))
                return line;
        return 0;
    }

    // The user's click on a line's box.
    void click(int line)
    {
        ASSERT_GT(line, 0);
        const int node = mForm->pvTree->findKey(TreeNodeKey(line));
        ASSERT_GE(node, 0);
        mForm->pvTree->setCheckState(node, 1);
        mForm->pvTree_NodeCheck(node);
    }

    // New Fan lists the series; the user picks the 785 and its 785-10, whose duty check gives
    // 1105 RPM and 0.42 bhp for 1200 cfm at 0.75 in. wg.
    void benchFan78510()
    {
        mForm->cmdAddNew_Click();
        mForm->cboSeries->setCurrentIndex(mForm->cboSeries->findText(QStringLiteral("785")));
        mForm->cboList->setCurrentIndex(mForm->cboList->findData(k78510BlowerId));
        ASSERT_EQ(mForm->txtModel->text(), QStringLiteral("785-10"));
        mForm->txtWorkBenchRPM->setText(QStringLiteral("1105"));
        mForm->txtWorkBenchHP->setText(QStringLiteral("0.42"));
        messages().clear();
    }

    // The window as the user sees it, kept for a person to look at when pictures are asked for.
    void keepPicture(const QString& name) const
    {
        const QString file = testing_support::pictureFile(
            name + (GetParam() ? QStringLiteral("-si.png") : QStringLiteral(".png")));
        if (!file.isEmpty())
            mForm->grab().save(file);
    }

    // Place on Workbench on the group's row of the cart grid, as the user does it.
    void takeOntoBench(int32_t group)
    {
        ASSERT_TRUE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), group));
        mForm->cmdEdit_Click();
        ASSERT_TRUE(mForm->BenchHasFan());
    }

    int32_t mOrder = 0;
    frmCart* mForm = nullptr;
};

TEST_P(DemoWorkbench, AFanPlacedBackUnchangedKeepsItsDriveFrameOptionsAndPrice)
{
    struct Case {
        const char* name;
        int32_t group;
        double drives; // the drives' list price
        const char* frame; // the drive's motor frame
        QStringList options;
    } cases[] = {
        { "GK-20, motor and drives", 1, 320, "145", {} },
        { "XQJ-24 with its inlet guard and isolators", 2, 425, "184", { "IG", "ISOS" } },
        { "GK-20 CCW, mounted, with options", 3, 320, "145", { "DP", "DRN", "WC" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = groupRows(c.group);
        ASSERT_DOUBLE_EQ(groupValue(c.group, "DRIVES", "Price").toDouble(), c.drives);
        ASSERT_EQ(groupValue(c.group, "BLOWERS", "Frame").toString(), QLatin1String(c.frame));
        for (const QString& option : c.options)
            ASSERT_TRUE(before.join(QLatin1Char('\n'))
                            .contains(QStringLiteral("OPTION|") + option + QLatin1Char('|')))
                << option.toStdString();

        takeOntoBench(c.group);
        // Every line of the fan has its place on the bench: no box about lines left out.
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        keepPicture(QStringLiteral("workbench-kept-group-%1").arg(c.group));
        mForm->cmdSendToCart_Click();
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        EXPECT_FALSE(mForm->BenchHasFan());

        // The rows it was sold with come back as they were, and no other: the same drive parts for
        // the same motor frame, the same options, the same prices.
        EXPECT_EQ(groupRows(c.group), before);
        messages().clear();
    }
}

// What the user set on a fan's line outside the bench, the cart grid's tag quantity and the
// submittal dialog's "Do Not Print ... Information" choices, stays with the fan placed back; Place
// & Copy's copy is an identical fan and shows them as the fan it copies does.
TEST_P(DemoWorkbench, AFanPlacedBackKeepsItsTagQuantityAndSubmittalChoices)
{
    ASSERT_EQ(
        gPriceDb->execute(QStringLiteral("update [Order Details] set [Tag Quantity]=3, [Hide Drives]=-1, "
                                         "[Hide Motor]=-1 where [Order ID]=? and [Group ID]=1 and "
                                         "[Type]='BLOWERS'"),
            { mOrder }),
        1);
    const auto entries = [this](int32_t group) {
        QStringList texts;
        for (const char* column : { "Tag Quantity", "Hide Drives", "Hide Motor" })
            texts << platform::textOf(groupValue(group, "BLOWERS", column));
        return texts.join(QLatin1Char('|'));
    };
    const QString set = entries(1);
    ASSERT_EQ(set, QStringLiteral("3|-1|-1"));

    takeOntoBench(1);
    mForm->cmdSendToCart_Click();
    EXPECT_EQ(entries(1), set);

    const int32_t lastGroup
        = gPriceDb
              ->scalar(QStringLiteral("select max([Group ID]) from [Order Details] where [Order ID]=?"),
                  { mOrder })
              .toInt();
    takeOntoBench(1);
    mForm->cmdCopy_Click();
    if (gSoundLevel == 3)
        EXPECT_EQ(messages().shownTexts(),
            QStringList { QStringLiteral(
                "Fan was placed in cart and an identical fan has been placed on the workbench.") });
    messages().clear();
    mForm->cmdSendToCart_Click();
    EXPECT_EQ(entries(1), set);
    const int32_t copy
        = gPriceDb
              ->scalar(QStringLiteral("select max([Group ID]) from [Order Details] where [Order ID]=?"),
                  { mOrder })
              .toInt();
    ASSERT_GT(copy, lastGroup);
    EXPECT_EQ(entries(copy), set);
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    // The copy is the same fan at the same duty: the same rating, the same drive at the same price.
    for (const char* type : { "BLOWERS", "DRIVES" })
        for (const char* column : { "RPM", "BHP", "SE", "CFM", "SP", "Price", "Code" })
            EXPECT_EQ(platform::textOf(groupValue(copy, type, column)),
                platform::textOf(groupValue(1, type, column)))
                << type << ' ' << column;
    EXPECT_GT(groupValue(copy, "BLOWERS", "RPM").toDouble(), 0);
}

// Place & Copy of a direct-drive EC fan, which has no motor to choose: the copy is placed without
// a question about a motor, and its line shows what the copied fan's shows (the motor horsepower
// worked out from the duty, the tag quantity), at the same price.
TEST_P(DemoWorkbench, ACopiedFanWithoutAMotorToChooseIsPlacedAsTheFanItCopies)
{
    mForm->unload();
    mOrder = gPriceDb
                 ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                     { QString::fromLatin1(demodata::kQuoteUniversity) })
                 .toInt();
    ASSERT_GT(mOrder, 0);
    mForm = loadCart(mOrder);
    messages().clear();
    for (const int32_t group : { 4, 5 }) {
        SCOPED_TRACE(group);
        ASSERT_TRUE(groupValue(group, "BLOWERS", "Series").toString().startsWith(QLatin1String("XQJDP")));
        const int32_t lastGroup
            = gPriceDb
                  ->scalar(QStringLiteral("select max([Group ID]) from [Order Details] where [Order ID]=?"),
                      { mOrder })
                  .toInt();
        takeOntoBench(group);
        mForm->cmdCopy_Click();
        messages().clear();
        // An unanswered question fails the test.
        mForm->cmdSendToCart_Click();
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        EXPECT_FALSE(mForm->BenchHasFan());
        const int32_t copy
            = gPriceDb
                  ->scalar(QStringLiteral("select max([Group ID]) from [Order Details] where [Order ID]=?"),
                      { mOrder })
                  .toInt();
        ASSERT_EQ(copy, lastGroup + 1);
        for (const char* column : { "Tag Quantity", "Calculated Motor HP", "HP", "BHP", "RPM", "CFM", "SP",
                 "Price", "Quote", "Quantity" })
            EXPECT_EQ(platform::textOf(groupValue(copy, "BLOWERS", column)),
                platform::textOf(groupValue(group, "BLOWERS", column)))
                << column;
        EXPECT_GT(groupValue(copy, "BLOWERS", "Calculated Motor HP").toDouble(), 0);
        EXPECT_DOUBLE_EQ(listTotal(copy), listTotal(group));
    }
}

// A roof exhauster is offered the curb the price list lists for its model, sized by its wheel:
// size S ($240) up to a 12.99 in. wheel, M ($330) up to 20.99 in., L ($470) above.
TEST_P(DemoWorkbench, ARoofExhausterIsOfferedItsCurb)
{
    const struct {
        const char* series;
        const char* model;
        const char* caption;
        double price;
    } cases[] = {
        { "PX", "PX12EF1", "Roof Curb, 12 in. high, insulated, size S", 240 },
        { "PG", "PG18GF1", "Roof Curb, 12 in. high, insulated, size M", 330 },
        { "PG", "PG30KF3M", "Roof Curb, 12 in. high, insulated, size L", 470 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        mForm->cmdAddNew_Click();
        mForm->cboSeries->setCurrentIndex(mForm->cboSeries->findText(QLatin1String(c.series)));
        mForm->cboList->setCurrentIndex(mForm->cboList->findData(
            gPriceDb->scalar(QStringLiteral("select [Blower ID] from [Blowers] where [Model]=?"),
                { QLatin1String(c.model) })));
        ASSERT_EQ(mForm->txtModel->text(), QLatin1String(c.model));
        QStringList parts;
        for (int line = 1; line <= gTreeItemCount; ++line)
            if (gTreeItems[size_t(line)].Category == QLatin1String("PART"))
                parts << gTreeItems[size_t(line)].Caption.section(QLatin1Char(':'), 0, 0) + QLatin1Char(' ')
                        + QString::number(gTreeItems[size_t(line)].ListPrice.toDouble());
        EXPECT_EQ(parts, QStringList { QStringLiteral("%1 %2").arg(QLatin1String(c.caption)).arg(c.price) });
        keepPicture(QStringLiteral("workbench-curb-%1").arg(QLatin1String(c.model)));
        mForm->cboList->setCurrentIndex(-1);
        messages().clear();
    }
}

// The school's six roof exhausters (PX12EF1) taken onto the bench and placed back keep their curb:
// $1,110 of fan, damper and switch plus the $240 curb make the unit list of $1,350, and the
// project's list stays $10,820.
TEST_P(DemoWorkbench, TheSchoolRoofExhaustersKeepTheirCurb)
{
    mForm->unload();
    mOrder = gPriceDb
                 ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                     { QString::fromLatin1(demodata::kProjectSchool) })
                 .toInt();
    mForm = loadCart(mOrder);
    constexpr int32_t kRoofGroup = 2;
    auto unitList = [this] {
        return gPriceDb
            ->scalar(QStringLiteral("select sum([Price]) from [Order Details] where [Order ID]=? and "
                                    "[Group ID]=?"),
                { mOrder, kRoofGroup })
            .toDouble();
    };
    ASSERT_DOUBLE_EQ(unitList(), 1350);
    takeOntoBench(kRoofGroup);
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    keepPicture(QStringLiteral("workbench-school-roof-exhausters"));
    mForm->cmdSendToCart_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_EQ(groupValue(kRoofGroup, "PART", "Code").toString(), QStringLiteral("RC-S"));
    EXPECT_DOUBLE_EQ(unitList(), 1350);
    EXPECT_EQ(ReadCartTotals(*gPriceDb, mOrder).list, Currency::fromDouble(10820));
}

// The school's roof exhausters (PX12EF1, "EF-2 to EF-7") as a catalogue gives them no weight in
// the price list and 41.3 lb, 60.3 lb and a 1/3 HP motor in the direct-drive table: placed back
// from the bench, the line holds those figures as the table gives them (not the 41.2999992370605
// of a Single widened to a Double), and the cart's Ship Weight box adds the six fans up so.
TEST_P(DemoWorkbench, TheSchoolRoofExhaustersTakeTheDirectDriveWeightsAsGiven)
{
    mForm->unload();
    mOrder = gPriceDb
                 ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                     { QString::fromLatin1(demodata::kProjectSchool) })
                 .toInt();
    constexpr int32_t kRoofGroup = 2;
    const QString model = QStringLiteral("PX12EF1");
    ASSERT_EQ(groupValue(kRoofGroup, "BLOWERS", "Item Name").toString(), model);
    gPriceDb->execute(
        QStringLiteral("update [Blowers] set [Net Weight]=0, [Ship Weight]=0 where [Model]=?"), { model });
    gPriceDb->execute(QStringLiteral("update [Order Details] set [Unit Weight]=0, [Ship Weight]=0 where "
                                     "[Order ID]=? and [Group ID]=? and [Type]='BLOWERS'"),
        { mOrder, kRoofGroup });
    // The table as read, in memory: the file stays as it is.
    gDbfDb->sql().execute(
        QStringLiteral(
            "update [DDModels] set [Unit_wgt]=41.3, [Ship_wgt]=60.3, [Motor_HP]=0.33 where trim([MODEL])=?"),
        { model });
    // The project's other lines, shipped as they are.
    const double others
        = gPriceDb
              ->scalar(QStringLiteral("select sum([Ship Weight]*[Quantity]) from [Order Details] where "
                                      "[Order ID]=? and not ([Group ID]=? and [Type]='BLOWERS')"),
                  { mOrder, kRoofGroup })
              .toDouble();
    mForm = loadCart(mOrder);
    takeOntoBench(kRoofGroup);
    mForm->cmdSendToCart_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_EQ(groupValue(kRoofGroup, "BLOWERS", "Unit Weight").toDouble(), 41.3);
    EXPECT_EQ(groupValue(kRoofGroup, "BLOWERS", "Ship Weight").toDouble(), 60.3);
    EXPECT_EQ(groupValue(kRoofGroup, "BLOWERS", "HP").toDouble(), 0.33);
    EXPECT_EQ(mForm->txtShipWeight->text(), vb::CStr(others + 6 * 60.3));
    mForm->ssTab->setCurrentIndex(kCartTab);
    keepPicture(QStringLiteral("cart-school-roof-exhauster-weights"));
}

// The XQJ-24 pair is sold with two sets of four isolators per fan: ISOS 4 for 2 fans, where the
// price list counts one set per fan. Each step takes the group onto the bench and places it back:
// an option quantity of the cart stays with the fan, per fan when the fan quantity changes, while
// an option ticked on the bench is counted by the price list (one per fan for the plenum fans).
TEST_P(DemoWorkbench, AKeptOptionQuantityStaysPerFan)
{
    constexpr int32_t kPlenumGroup = 2;
    ASSERT_EQ(optionQuantities(kPlenumGroup), (QStringList { "IG 2", "ISOS 4" }));
    ASSERT_DOUBLE_EQ(listTotal(kPlenumGroup), 14730);
    struct Step {
        const char* name;
        const char* fans; // the fan quantity typed on the bench; empty: left as it was
        const char* ticked; // the option ticked on the bench; empty: none
        QStringList options;
        double listTotal; // the group's list total: 14,730 with 2 x $290 of epoxy, then for 3 fans
    } steps[] = {
        { "placed back unchanged", "", "", { "IG 2", "ISOS 4" }, 14730 },
        { "epoxy coating ticked", "", "Epoxy Coating", { "EPX 2", "IG 2", "ISOS 4" }, 15310 },
        { "three fans", "3", "", { "EPX 3", "IG 3", "ISOS 6" }, 22965 },
        { "three fans placed back unchanged", "", "", { "EPX 3", "IG 3", "ISOS 6" }, 22965 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        takeOntoBench(kPlenumGroup);
        if (*step.ticked)
            click(optionLine(step.ticked));
        if (*step.fans) {
            mForm->cboQuantity->setEditText(QLatin1String(step.fans));
            mForm->cboQuantity_Change();
        }
        mForm->cmdSendToCart_Click();
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        ASSERT_FALSE(mForm->BenchHasFan());
        EXPECT_EQ(optionQuantities(kPlenumGroup), step.options);
        EXPECT_DOUBLE_EQ(listTotal(kPlenumGroup), step.listTotal);
        messages().clear();
    }
}

// A 1/2 HP motor chosen in the 48 frame and changed to the 56 frame on the bench: the drive is
// chosen again for the 56 frame's 5/8 in. shaft, and placed in the cart with that motor it stays.
TEST_P(DemoWorkbench, AMotorFrameChangedOnTheBenchGetsAPulleyForItsShaft)
{
    benchFan78510();
    click(gTreeMarkers.MotorLine);
    for (const auto& [category, caption] :
        { std::pair { "Motor Type", "TEFC" }, { "Motor Phase", "1 Phase" }, { "Motor HP", "1/2 HP" },
            { "Motor Frame Size", "48" }, { "Motor Volts", "115" }, { "Motor RPM", "1750" } })
        click(motorLine(category, caption));
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    ASSERT_EQ(mForm->mMotorPartNumber, QStringLiteral("MT118S-0050F"));
    EXPECT_EQ(mForm->mDriveFrame, QStringLiteral("48"));
    EXPECT_TRUE(mForm->mDriveMotorPulley.contains(QStringLiteral(" x 1/2")))
        << mForm->mDriveMotorPulley.toStdString();

    click(motorLine("Motor Frame Size", "56"));
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    ASSERT_EQ(mForm->mMotorPartNumber, QStringLiteral("MT118S-0050"));
    EXPECT_EQ(mForm->mDriveFrame, QStringLiteral("56"));
    EXPECT_TRUE(mForm->mDriveMotorPulley.contains(QStringLiteral(" x 5/8")))
        << mForm->mDriveMotorPulley.toStdString();
    const QString pulley = mForm->mDriveMotorPulley;

    gBenchGroupId = -1;
    mForm->cmdSendToCart_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    const QList<QSqlRecord> fan = gPriceDb->rows(
        QStringLiteral(
            "select b.[Frame], b.[Motor Pulley], m.[Code] from [Order Details] b join [Order Details] m "
            "on m.[Order ID]=b.[Order ID] and m.[Group ID]=b.[Group ID] and m.[Type]='MOTORS' where "
            "b.[Order ID]=? and b.[Type]='BLOWERS' and b.[Item Name]='785-10'"),
        { mOrder });
    ASSERT_EQ(fan.size(), 1);
    EXPECT_EQ(fan.first().value(0).toString(), QStringLiteral("56"));
    EXPECT_EQ(fan.first().value(1).toString(), pulley);
    EXPECT_EQ(fan.first().value(2).toString(), QStringLiteral("MT118S-0050"));
}

// The plenum fans' options are indexed under their whole series ("XQJ-AF"): a fan chosen on the
// bench is offered every one the price list holds for its wheel.
TEST_P(DemoWorkbench, APlenumFanIsOfferedEveryOptionOfItsWheel)
{
    mForm->cmdAddNew_Click();
    mForm->cboSeries->setCurrentIndex(mForm->cboSeries->findText(QStringLiteral("XQJ-AF")));
    mForm->cboList->setCurrentIndex(mForm->cboList->findData(
        gPriceDb->scalar(QStringLiteral("select [Blower ID] from [Blowers] where [Model]='XQJ-24'"))));
    ASSERT_EQ(mForm->txtModel->text(), QStringLiteral("XQJ-24"));
    // The lines of the "Blower Options" group (the disconnect switches have a group of their own).
    QStringList offered;
    bool inGroup = false;
    for (int line = 1; line <= gTreeItemCount; ++line) {
        const TreeItem& item = gTreeItems[size_t(line)];
        if (item.Level <= 1)
            inGroup = item.Category == QLatin1String("Blower Options");
        else if (inGroup)
            offered << item.Caption.section(QLatin1Char(':'), 0, 0);
    }
    offered.sort();
    EXPECT_EQ(offered,
        (QStringList { "1 in. Deflection Spring Isolators (set of 4)", "Belt Guard, enclosed",
            "Epoxy Coating", "Inlet Guard", "Rubber-in-Shear Isolators (set of 4)",
            "Spark Resistant Construction, AMCA Type B", "Spark Resistant Construction, AMCA Type C" }));
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
}

// A 1/2 HP fan takes a three-phase motor at each three-phase voltage the tree lists; 115 V is a
// single-phase voltage.
TEST_P(DemoWorkbench, AFractionalFanGetsAThreePhaseMotorAtASingleVoltage)
{
    benchFan78510();
    click(gTreeMarkers.MotorLine);
    for (const auto& [category, caption] :
        { std::pair { "Motor Type", "TEFC" }, { "Motor Phase", "3 Phase" }, { "Motor HP", "1/2 HP" } })
        click(motorLine(category, caption));
    QStringList offered;
    for (int line = gTreeMarkers.MotorVoltsLine + 1; line < gTreeMarkers.MotorRpmLine; ++line)
        if (mForm->pvTree->buttonType(mForm->pvTree->findKey(TreeNodeKey(line))) != TreeButton::None)
            offered << gTreeItems[size_t(line)].Caption;
    EXPECT_EQ(offered, (QStringList { "200", "208", "230", "460", "575" }));
    mForm->pvTree->selectNode(mForm->pvTree->findKey(TreeNodeKey(gTreeMarkers.MotorRpmLine)));
    keepPicture(QStringLiteral("workbench-half-hp-three-phase"));

    // Chosen complete at 460 V, the motor is found and priced.
    for (const auto& [category, caption] :
        { std::pair { "Motor Frame Size", "56" }, { "Motor Volts", "460" }, { "Motor RPM", "1750" } })
        click(motorLine(category, caption));
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_EQ(mForm->mMotorPartNumber, QStringLiteral("MT318D-0050"));
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Units, DemoWorkbench, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SI" : "InchPound"; });
