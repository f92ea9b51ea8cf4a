// A fan handed over from a selection taken onto the workbench: its bench lines, duty, drive and
// rotation, the motor carried over by the preference, no transfer row, and a model the cart
// cannot price.
#include "cart/cart_commands.h"
#include "cart/cart_window_seam.h"
#include "cart/core/bench_take_over.h"
#include "cart/take_over.h"
#include "engine/engine_globals.h"
#include "motor_fixture.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "platform/scripted_messages.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/cart_transfer_seam.h"
#include "selection/frm_dd_blowers.h"
#include "shell/globals.h"
#include "shell/main_window_seam.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTableWidget>

using namespace testing_support;

namespace {

const char* const kNoPricing
    = "Pricing is not available in Zephal for this Series.  Please Consult Factory for "
      "pricing and availability.";

class TakeOverTest : public MotorBenchTest {
protected:
    void SetUp() override
    {
        MotorBenchTest::SetUp();
        gOrderId = form->datOrders->recordset().value(QStringLiteral("[Order ID]")).toInt();
        gPriceField = QStringLiteral("US Price");
        gCarryMotor = false; // whatever the demo's preference says
        // A model the bench cannot price has its lines dropped before the box that says so: the
        // lines the take-over wrote are kept aside for the cases that look at them.
        gPriceDb->execute(
            QStringLiteral("create temp table [Taken Lines] as select * from [Group Cursor] where 0"));
    }

    void TearDown() override
    {
        {
            const QSignalBlocker quiet(form->cboList);
            form->cboList->setCurrentIndex(-1);
        }
        gCarryMotor = false;
        gSelBhp = 0;
        CartWindow() = CartWindowSeam();
        CartTransfer() = CartTransferSeam();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        if (frmDDBlowers::isLoaded())
            frmDDBlowers::instance()->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MotorBenchTest::TearDown();
    }

    // A transfer row of a 785-10 with its drive, changed by the fields given; its [Trans Id].
    int32_t addTransfer(QVariantMap fields = {})
    {
        return InsertTransferRow(gOrderId, QStringLiteral("785-10"), fields);
    }

    // Runs the take-over on a model list that offers nothing: the lines of the hand-over and the
    // motor stay as the take-over wrote them, before any tree rewrites them.
    bool takeOverUnlisted(int32_t transferId)
    {
        gTransfer.Id = transferId;
        gBenchGroupId = -1;
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor]"));
        gPriceDb->execute(QStringLiteral("delete from [Taken Lines]"));
        {
            const QSignalBlocker quiet(form->cboList);
            form->cboList->clear();
        }
        form->mAbortLoad = false;
        messages().clear();
        messages().setNextAnswer(1);
        gPriceDb->execute(QStringLiteral(
            "create temp trigger [Keep Taken Lines] before delete on main.[Group Cursor] begin insert into "
            "[Taken Lines] select * from main.[Group Cursor] where [Order]=old.[Order]; end"));
        const bool loaded = form->LoadTransferOntoBench();
        gPriceDb->execute(QStringLiteral("drop trigger [Keep Taken Lines]"));
        return loaded;
    }

    // The bench lines of the type as the take-over wrote them (dropped since when the model list
    // offered the model not).
    QList<QSqlRecord> benchLines(const char* type)
    {
        return gPriceDb->rows(
            QStringLiteral("select * from (select * from main.[Group Cursor] union all select * "
                           "from [Taken Lines]) where [Type]=? order by [Order]"),
            { QLatin1String(type) });
    }

    int transferRows()
    {
        return gPriceDb->scalar(QStringLiteral("select count(*) from [Zephal Transfer]")).toInt();
    }

    int32_t blowerId(const QString& model, double shaft)
    {
        return gPriceDb
            ->scalar(QStringLiteral("select [Blower ID] from Blowers where Model=? and [Shaft Diameter]=?"),
                { model, shaft })
            .toInt();
    }
};

TEST_F(TakeOverTest, WritesTheBlowerLineDutyAndDriveOfTheTransferRow)
{
    // A second shaft of the same model, listed after the first.
    const int32_t firstShaft = blowerId(QStringLiteral("785-10"), 1.0);
    insert(QStringLiteral("Blowers"),
        { { "Series", "785" }, { "Model", "785-10" }, { "Shaft Diameter", 1.1875 },
            { "Part Number", "B78510L" }, { "Minimum HP", 2 }, { "US Price", 655 }, { "Canada Price", 870 },
            { "US", -1 }, { "Canada", -1 } });

    struct Case {
        const char* name;
        QVariantMap fields;
        const char* code; // the catalogue row chosen
        double price;
        float requiredHp;
        const char* notes;
    };
    const Case cases[] = {
        { "shaft listed", {}, "B78510", 610, 0.5f, "THD CW" },
        { "other shaft of the model", { { "Shaft Diameter", 1.1875 } }, "B78510L", 655, 2.0f, "THD CW" },
        { "shaft not listed falls back to the model", { { "Shaft Diameter", 1.5 } }, "B78510", 610, 0.5f,
            "THD CW" },
        { "no shaft", { { "Shaft Diameter", 0 } }, "B78510", 610, 0.5f, "THD CW" },
        // The fan needs more than the motor handed over; then the model's minimum more still.
        { "fan above the motor", { { "Motor HP", "1" }, { "HP", 1.4 } }, "B78510", 610, 1.4f, "THD CW" },
        { "minimum above both", { { "Motor HP", "1" }, { "HP", 1.4 }, { "Shaft Diameter", 1.1875 } },
            "B78510L", 655, 2.0f, "THD CW" },
        { "rotation alone", { { "Discharge", QVariant() } }, "B78510", 610, 0.5f, "CW" },
        { "no arrangement", { { "Discharge", QVariant() }, { "Rotation", QVariant() } }, "B78510", 610, 0.5f,
            "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t id = addTransfer(c.fields);
        const QVariantMap row = c.fields;
        EXPECT_FALSE(takeOverUnlisted(id));

        const QList<QSqlRecord> lines = benchLines("BLOWERS");
        ASSERT_EQ(lines.size(), 1);
        const QSqlRecord& line = lines.first();
        EXPECT_EQ(line.value("Code").toString(), QLatin1String(c.code));
        EXPECT_EQ(line.value("Item Name").toString(), QStringLiteral("785-10"));
        EXPECT_DOUBLE_EQ(line.value("Price").toDouble(), c.price);
        EXPECT_DOUBLE_EQ(line.value("Extended").toDouble(), c.price);
        EXPECT_EQ(line.value("Quantity").toInt(), 1);
        EXPECT_EQ(line.value("Order Id").toInt(), gOrderId);
        EXPECT_DOUBLE_EQ(line.value("CFM").toDouble(), 1200);
        EXPECT_DOUBLE_EQ(line.value("RPM").toDouble(), 1105);
        EXPECT_NEAR(line.value("SP").toDouble(), 0.75, 1e-6);
        EXPECT_NEAR(line.value("HP").toDouble(), row.value("HP", 0.42).toDouble(), 1e-6);
        EXPECT_NEAR(line.value("SE").toDouble(), 61.5, 1e-6);
        EXPECT_EQ(line.value("Frame").toString(), QStringLiteral("56"));
        EXPECT_DOUBLE_EQ(
            line.value("Shaft Diameter").toDouble(), row.value("Shaft Diameter", 1.0).toDouble());
        EXPECT_EQ(line.value("Notes").toString(), QLatin1String(c.notes));

        // The motor as it came is the suggestion; the search asks for what the fan needs.
        EXPECT_DOUBLE_EQ(form->mSuggestedMotorHp, vb::Val(row.value("Motor HP", "0.5").toString()));
        EXPECT_FLOAT_EQ(form->mTransferMotorHp, c.requiredHp);
        EXPECT_EQ(form->mTransferMotorType, QStringLiteral("ODP"));
        EXPECT_EQ(form->mTransferMotorPhase, QStringLiteral("1 Phase"));
        EXPECT_EQ(form->mTransferMotorVolts, 115);
        EXPECT_EQ(form->mTransferMotorRpm, 1725);
        EXPECT_EQ(form->mTransferMotorFrame, 56);

        EXPECT_EQ(form->mDriveBelt, QStringLiteral("A36"));
        EXPECT_EQ(form->mDriveMotorPulley, QStringLiteral("1VL34 X 1/2"));
        EXPECT_EQ(form->mDrivePlatform, QStringLiteral("MP-1"));
        EXPECT_EQ(form->mDriveBlowerPulley, QStringLiteral("AK64 X 1"));
        EXPECT_EQ(form->mDriveFrame, QStringLiteral("56"));
        EXPECT_EQ(form->mDriveBushing, QStringLiteral("H 1"));
        EXPECT_EQ(form->mDriveMotorPosition, QStringLiteral("2"));
        EXPECT_EQ(form->mDriveTurnsOpen, QStringLiteral("3.5"));
        EXPECT_EQ(form->mDriveMotorRpm, QStringLiteral("1725"));
        EXPECT_FLOAT_EQ(form->mShaftDiameter, row.value("Shaft Diameter", 1.0).toFloat());

        EXPECT_EQ(form->txtWorkBenchCFM->text(), QStringLiteral("1200"));
        EXPECT_EQ(form->txtWorkBenchRPM->text(), QStringLiteral("1105"));
        EXPECT_EQ(form->txtWorkBenchSP->text(), QStringLiteral("0.75"));
        EXPECT_EQ(form->txtWorkBenchHP->text(), row.value("HP", 0.42).toString());
        EXPECT_EQ(form->txtWorkBenchSE->text(), QStringLiteral("61.5"));

        // Without a model to choose the fan cannot be priced; its hand-over is used up all the same.
        EXPECT_TRUE(form->mAbortLoad);
        EXPECT_EQ(messages().shownTexts(), QStringList { kNoPricing });
        EXPECT_EQ(transferRows(), 0);
        EXPECT_TRUE(benchLines("MOTORS").isEmpty()); // the preference is off
    }
    EXPECT_NE(firstShaft, 0);
}

TEST_F(TakeOverTest, CarriesTheMotorOverThroughTheFourQueriesInTurn)
{
    gCarryMotor = true;
    gTransfer.Motor.MotorType = QStringLiteral("TEFC");
    setMotors({
        { "ODP-56-115", 0.5, "ODP", 1, "56", "115", { 115 } },
        { "ODP-56-115-BIG", 0.75, "ODP", 1, "56", "115", { 115 } },
        { "ODP-143-115", 2, "ODP", 1, "143", "115", { 115 } },
        { "ODP-145-230", 3, "ODP", 1, "145", "230", { 230 } },
        { "ODP-182-3PH", 5, "ODP", 3, "182", "460", { 460 } },
        { "ODP-48-3450", 0.5, "ODP", 1, "48", "115", { 115 }, false, 3450 },
        { "ODP-56-1200", 0.5, "ODP", 1, "56", "115", { 115 }, false, 1200 },
        { "TEFC-56-115", 0.5, "TEFC", 1, "56", "115", { 115 } },
        { "TEFC-48-115", 0.25, "TEFC", 1, "48", "115", { 115 } },
    });
    struct Case {
        const char* name;
        QVariantMap fields;
        float selBhp;
        const char* motor; // "" for no motor line
        int frame;
        int volts;
        int rpm;
    };
    const Case cases[] = {
        // Frame 56 kept for a fan of at most 2 BHP; the smallest HP that reaches the need.
        { "type, phase, volts and frame", { { "Motor RPM", "1750" } }, 1.5f, "ODP-56-115", 56, 115, 1750 },
        // Frame 48 for 0.5 HP has no such motor (only one of 3450 RPM): any frame.
        { "frame 56 replaced above 2 BHP", { { "Motor RPM", "1750" } }, 2.5f, "ODP-56-115", 48, 115, 1750 },
        { "another frame replaced", { { "Frame", 145 }, { "Motor HP", "0.75" }, { "Motor RPM", "1750" } },
            1.5f, "ODP-56-115-BIG", 48, 115, 1750 },
        // 2 HP: frame 56; no 115 V motor in it, so any frame: the 143.
        { "volts without the frame", { { "Motor HP", "2" }, { "Motor RPM", "1750" } }, 2.5f, "ODP-143-115",
            56, 115, 1750 },
        // 2.5 HP: frame 143; no 460 V motor at all: the 145 motor of the pair, any volts.
        { "type and phase in the frame",
            { { "Motor HP", "2.5" }, { "Motor Volts", 460 }, { "Motor RPM", "1750" } }, 2.5f, "ODP-145-230",
            143, 460, 1750 },
        // 4 HP: frame 182; no single-phase motor: any phase.
        { "type in the frame", { { "Motor HP", "4" }, { "Motor RPM", "1750" } }, 2.5f, "ODP-182-3PH", 182,
            115, 1750 },
        { "no motor at all", { { "Motor HP", "40" }, { "Motor RPM", "1750" } }, 2.5f, "", 324, 115, 1750 },
        { "3450 RPM", { { "Motor RPM", "3450" }, { "Frame", 0 } }, 0.4f, "ODP-48-3450", 48, 115, 3450 },
        { "1200 RPM", { { "Motor RPM", "1200" } }, 0.4f, "ODP-56-1200", 56, 115, 1200 },
        // Empty phase, no volts, no speed and no type take the defaults and the hand-over's type.
        { "defaults",
            { { "Motor Phase", QVariant() }, { "Motor Volts", 0 }, { "Motor RPM", QVariant() },
                { "Motor Type", QVariant() } },
            1.5f, "TEFC-56-115", 56, 115, 1750 },
        // A type the catalogue has no column for fails every query: no motor, and no message.
        { "unknown type", { { "Motor Type", "Steam" } }, 1.5f, "", 56, 115, 1725 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSelBhp = c.selBhp;
        EXPECT_FALSE(takeOverUnlisted(addTransfer(c.fields)));
        EXPECT_EQ(messages().shownTexts(), QStringList { kNoPricing }); // and nothing about the motor
        const QList<QSqlRecord> motors = benchLines("MOTORS");
        EXPECT_EQ(form->mTransferMotorFrame, c.frame);
        if (QLatin1String(c.motor).isEmpty()) {
            EXPECT_TRUE(motors.isEmpty());
            continue;
        }
        ASSERT_EQ(motors.size(), 1);
        const QSqlRecord& line = motors.first();
        const QSqlRecord catalogue = gPriceDb
                                         ->rows(QStringLiteral("select * from Motors where [Part Number]=?"),
                                             { QLatin1String(c.motor) })
                                         .first();
        EXPECT_EQ(line.value("Code").toString(), QLatin1String(c.motor));
        EXPECT_EQ(line.value("Item Name").toString(), catalogue.value("Description").toString());
        EXPECT_DOUBLE_EQ(line.value("Price").toDouble(), catalogue.value("US Price").toDouble());
        EXPECT_DOUBLE_EQ(line.value("Extended").toDouble(), catalogue.value("US Price").toDouble());
        EXPECT_EQ(line.value("Quantity").toInt(), 1);
        EXPECT_EQ(line.value("Volts").toInt(), c.volts);
        EXPECT_EQ(line.value("Frame").toString(), QString::number(c.frame));
        EXPECT_EQ(line.value("RPM").toInt(), c.rpm);
        EXPECT_EQ(line.value("Order Id").toInt(), gOrderId);
        // The motor line comes after the blower line.
        EXPECT_LT(benchLines("BLOWERS").first().value("Order").toInt(), line.value("Order").toInt());
    }
}

TEST(TakeOverFrames, FrameTableOfTheRequiredHorsepower)
{
    const std::pair<float, int> cases[] = { { 0.25f, 48 }, { 0.75f, 48 }, { 1, 56 }, { 2, 56 }, { 2.5f, 143 },
        { 3, 182 }, { 5, 182 }, { 7.5f, 213 }, { 10, 213 }, { 10.5f, 254 }, { 20, 254 }, { 25, 284 },
        { 30, 284 }, { 40, 324 } };
    for (const auto& [hp, frame] : cases)
        EXPECT_EQ(FrameForRequiredHp(hp), frame) << hp;
}

TEST_F(TakeOverTest, NoTransferRowLeavesAnEmptyBench)
{
    gCarryMotor = true;
    gTransfer.Id = 424242;
    gBenchGroupId = -1;
    messages().clear();
    form->mAbortLoad = false;
    form->LoadWorkbench(false);
    EXPECT_EQ(gBenchGroupId, -1);
    EXPECT_FALSE(form->mAbortLoad);
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_FALSE(form->BenchHasFan());
    EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select count(*) from [Group Cursor]")).toInt(), 0);

    // The step itself marks the bench as holding no cart fan.
    gBenchGroupId = 3;
    EXPECT_TRUE(form->LoadTransferOntoBench());
    EXPECT_EQ(gBenchGroupId, -1);
    EXPECT_TRUE(messages().shownTexts().isEmpty());
}

TEST_F(TakeOverTest, AModelTheCatalogueCannotPriceEndsTheLoad)
{
    gCarryMotor = true;
    const char* const models[] = { "NOPE-99", "785'10" };
    for (const char* model : models) {
        SCOPED_TRACE(model);
        gTransfer.Id = addTransfer({ { "Model", model } });
        gBenchGroupId = -1;
        form->mAbortLoad = false;
        messages().clear();
        messages().setNextAnswer(1);
        form->LoadWorkbench(false);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown().first().text, QLatin1String(kNoPricing));
        EXPECT_TRUE(messages().shown().first().style & platform::MsgInformation);
        EXPECT_TRUE(form->mAbortLoad);
        EXPECT_EQ(transferRows(), 0);
        EXPECT_FALSE(form->BenchHasFan());
        EXPECT_TRUE(benchLines("BLOWERS").isEmpty());
        // Nothing is left on the bench for no fan: the motor carried over goes too.
        EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select count(*) from main.[Group Cursor]")).toInt(), 0);
    }
}

// A fan handed over from a plenum search comes onto the bench with that search's plenum answers
// for its size, which its cart line keeps when it is placed; any other fan comes with none.
TEST_F(TakeOverTest, APlenumFanComesWithTheSearchsAnswers)
{
    gSelCfm = 3000;
    gPlenumApplyOutletLoss = gPlenumApplyWallFactors = true;
    gPlenumOutletLoss = 0.2;
    gPlenumRpmFactor[24] = 1.05;
    gPlenumBhpFactor[24] = 1.09;
    // The answers come with the handed-over fan, whichever model list the bench shows.
    takeOverUnlisted(InsertTransferRow(
        gOrderId, QStringLiteral("XQJ-24"), { { "Series", "XQJ-AF" }, { "CFM", 3000 }, { "SP", 2.5 } }));
    EXPECT_TRUE(form->mBenchPlenum.given);
    EXPECT_EQ(form->mBenchPlenum.model, QStringLiteral("XQJ-24"));
    EXPECT_DOUBLE_EQ(form->mBenchPlenum.lossAt(3000), 0.2);
    EXPECT_DOUBLE_EQ(form->mBenchPlenum.rpmFactor, 1.05);
    EXPECT_DOUBLE_EQ(form->mBenchPlenum.bhpFactor, 1.09);

    takeOverUnlisted(addTransfer());
    EXPECT_FALSE(form->mBenchPlenum.given);
    gPlenumOutletLoss = 0;
    gPlenumRpmFactor.fill(1);
    gPlenumBhpFactor.fill(1);
}

TEST_F(TakeOverTest, TheHandedOverFanStandsOnTheBench)
{
    gCarryMotor = true;
    gSelBhp = 0.42f;
    setMotors({ { "ODP-56-115", 0.5, "ODP", 1, "56", "115", { 115 } },
        { "ODP-56-115-BIG", 0.75, "ODP", 1, "56", "115", { 115 } } });
    gTransfer.Id = addTransfer({ { "Shaft Diameter", 1.0 }, { "Motor RPM", "1750" } });
    gBenchGroupId = -1;
    messages().clear();
    form->mAbortLoad = false;
    form->LoadWorkbench(false);

    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_FALSE(form->mAbortLoad);
    EXPECT_EQ(transferRows(), 0);
    EXPECT_EQ(form->cboSeries->currentText(), QStringLiteral("785"));
    ASSERT_TRUE(form->BenchHasFan());
    EXPECT_EQ(form->cboList->currentData().toInt(), blowerId(QStringLiteral("785-10"), 1.0));
    EXPECT_EQ(form->cboQuantity->currentText().trimmed(), QStringLiteral("1"));
    EXPECT_FALSE(form->mSkipModelClick);
    EXPECT_FALSE(form->mLoadingBench);
    // The series' reset cleared the duty and the suggestion; both came back.
    EXPECT_EQ(form->txtWorkBenchCFM->text(), QStringLiteral("1200"));
    EXPECT_EQ(form->txtWorkBenchSP->text(), QStringLiteral("0.75"));
    EXPECT_EQ(form->txtWorkBenchRPM->text(), QStringLiteral("1105"));
    EXPECT_EQ(form->txtWorkBenchHP->text(), QStringLiteral("0.42"));
    EXPECT_DOUBLE_EQ(form->mSuggestedMotorHp, 0.5);

    // The tree was built for the model, ticked from the bench lines (the blower with its
    // rotation, the carried motor) and the bench lines rewritten from it.
    const int blowerNode = form->pvTree->findKey(QStringLiteral("1K"));
    ASSERT_GE(blowerNode, 0);
    EXPECT_TRUE(form->pvTree->text(blowerNode).contains(QStringLiteral("THD CW")))
        << form->pvTree->text(blowerNode).toStdString();
    const QList<QSqlRecord> blowers = benchLines("BLOWERS");
    ASSERT_EQ(blowers.size(), 1);
    EXPECT_EQ(blowers.first().value("Item Name").toString(), QStringLiteral("785-10"));
    EXPECT_EQ(blowers.first().value("Notes").toString(), QStringLiteral("THD CW"));
    EXPECT_EQ(blowers.first().value("Order Id").toInt(), gOrderId);
    const QList<QSqlRecord> motors = benchLines("MOTORS");
    ASSERT_EQ(motors.size(), 1);
    EXPECT_EQ(motors.first().value("Code").toString(), QStringLiteral("ODP-56-115"));
    EXPECT_TRUE(form->mMotorSelected);
}

// Only the motor search is silent: a carried motor found but whose bench line cannot be stored
// is a failure of the load, told to the user, not a fan that quietly arrives without its motor.
TEST_F(TakeOverTest, AMotorLineTheBenchRefusesIsReported)
{
    gCarryMotor = true;
    gSelBhp = 0.42f;
    setMotors({ { "ODP-56-115", 0.5, "ODP", 1, "56", "115", { 115 } } });
    gPriceDb->execute(
        QStringLiteral("create trigger [Full disk] before insert on [Group Cursor] "
                       "when NEW.[Type]='MOTORS' begin select raise(abort, 'database or disk is "
                       "full'); end"));
    gTransfer.Id = addTransfer({ { "Motor RPM", "1750" } });
    gBenchGroupId = -1;
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    form->mAbortLoad = false;
    form->LoadWorkbench(false);

    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown().first().text.contains(QStringLiteral("database or disk is full")))
        << messages().shown().first().text.toStdString();
    EXPECT_EQ(messages().shown().first().icon(), platform::MsgCritical);
    // The load ended there: nothing undone, the hand-over not used up, no tree built.
    EXPECT_FALSE(form->mAbortLoad);
    EXPECT_EQ(benchLines("BLOWERS").size(), 1);
    EXPECT_TRUE(benchLines("MOTORS").isEmpty());
    EXPECT_EQ(transferRows(), 1);
    EXPECT_FALSE(form->BenchHasFan());
}

// A motor search the price database cannot answer is no motor the catalogue lacks: the user is
// told what failed, and the fan is not placed on the bench without its motor.
TEST_F(TakeOverTest, AMotorSearchTheDatabaseFailsIsReported)
{
    gCarryMotor = true;
    gSelBhp = 0.42f;
    gPriceDb->execute(QStringLiteral("alter table [Motors] rename to [Motors Moved]"));
    gTransfer.Id = addTransfer({ { "Motor RPM", "1750" } });
    gBenchGroupId = -1;
    messages().clear();
    messages().setNextAnswer(platform::ResultOk);
    form->mAbortLoad = false;
    form->LoadWorkbench(false);

    ASSERT_EQ(messages().shown().size(), 1);
    const QString text = messages().shown().first().text;
    EXPECT_TRUE(text.startsWith(MotorSearchFailedText(QString()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[Motors]"))) << text.toStdString();
    EXPECT_EQ(messages().shown().first().icon(), platform::MsgCritical);
    EXPECT_TRUE(benchLines("MOTORS").isEmpty());
    EXPECT_EQ(transferRows(), 1);
    EXPECT_FALSE(form->BenchHasFan());
}

// A fan that takes no motor (a direct-drive model) handed over while the preference carries the
// motor over: the motor the take-over chose has no place on its bench, and the user, who never
// chose it, is not told that something of the fan was left out.
TEST_F(TakeOverTest, AFanThatTakesNoMotorArrivesWithoutAWordAboutOne)
{
    gCarryMotor = true;
    gSelBhp = 0.42f;
    setMotors({ { "ODP-56-115", 0.5, "ODP", 1, "56", "115", { 115 } } });
    gPriceDb->execute(QStringLiteral("update [Blowers] set [Motor]=0 where [Model]='785-10'"));
    gTransfer.Id = addTransfer({ { "Shaft Diameter", 1.0 }, { "Motor RPM", "1750" } });
    gBenchGroupId = -1;
    messages().clear();
    form->mAbortLoad = false;
    form->LoadWorkbench(false);

    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    ASSERT_TRUE(form->BenchHasFan());
    EXPECT_EQ(gTreeMarkers.MotorLine, -1);
    EXPECT_EQ(benchLines("BLOWERS").size(), 1);
    EXPECT_TRUE(benchLines("MOTORS").isEmpty());
    EXPECT_FALSE(form->mMotorSelected);
}

// The selection window's "Configure Fan && Submittal": greyed while the cart has no workbench;
// once it has, the chosen fan arrives on the bench of the cart it opens.
TEST_F(TakeOverTest, ConfigureFanBringsTheChosenFanOntoTheBench)
{
    RegisterCartCommands(MainWindowSeam());
    Blowersl* selection = Blowersl::instance();
    if (!selection->grdModels)
        selection->grdModels = new QTableWidget(selection);
    for (QPushButton*& button : selection->Command7)
        if (!button)
            button = new QPushButton(selection);
    const auto configureFanEnabled = [selection] {
        for (QPushButton* button : selection->Command7)
            button->setEnabled(true);
        selection->greyUnbuiltActions();
        return selection->Command7[8]->isEnabled();
    };
    // The cart registered: the button is offered.
    ASSERT_TRUE(configureFanEnabled());

    // The result row chosen: a 785-10 at 1105 RPM and 0.42 BHP, the duty of the search.
    gImperialUnits = true;
    gLatestDataVersion = gDataVersion = 1202;
    gDefaultMultiplier = 52;
    gSelCfm = 1200;
    gSelSp = 0.75f;
    gRotationText.clear();
    {
        const QSignalBlocker quiet(selection->grdModels);
        selection->grdModels->setColumnCount(std::max(11, selection->grdModels->columnCount()));
        selection->grdModels->setRowCount(1);
        const QStringList cells { "1", "785-10", "", "", "", "1105", "0.42", "61.5", "80", "12.5", "1" };
        for (int c = 0; c < cells.size(); ++c)
            selection->grdModels->setItem(0, c, new QTableWidgetItem(cells[c]));
        selection->grdModels->setCurrentCell(0, 1);
    }
    selection->mRankSeries[1] = QStringLiteral("785");
    selection->mRankModel[1] = QStringLiteral("785-10");
    selection->mRankCount = 1;

    // The cart opens on the project: its load takes the hand-over onto the bench.
    const int32_t order = gOrderId;
    int opened = 0;
    CartWindow().showModal = [&] {
        ++opened;
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        form = loadCart(order);
    };
    messages().clear();
    selection->Command7_Click(8);

    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(gCartFromSelection);
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_EQ(transferRows(), 0);
    EXPECT_EQ(form->cboSeries->currentText(), QStringLiteral("785"));
    ASSERT_TRUE(form->BenchHasFan());
    EXPECT_EQ(form->cboList->currentText(), QStringLiteral("785-10"));
    EXPECT_EQ(form->txtWorkBenchCFM->text(), QStringLiteral("1200"));
    EXPECT_EQ(form->txtWorkBenchSP->text(), QStringLiteral("0.75"));
    EXPECT_EQ(form->txtWorkBenchRPM->text(), QStringLiteral("1105"));
    EXPECT_EQ(form->txtWorkBenchHP->text(), QStringLiteral("0.42"));
    EXPECT_EQ(benchLines("BLOWERS").size(), 1);
}

// The direct-drive window's button follows the same seam, and hands over the row's model with no
// arrangement.
TEST_F(TakeOverTest, DirectDriveConfigureFanHandsTheRowOver)
{
    RegisterCartCommands(MainWindowSeam());
    EXPECT_TRUE(frmDDBlowers::instance()->Command7[8]->isEnabled());
    frmDDBlowers::instance()->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    int handedOver = 0;
    CartTransfer().transferSelection = [&] { ++handedOver; };
    frmDDBlowers* window = frmDDBlowers::instance();
    ASSERT_TRUE(window->Command7[8]->isEnabled());
    {
        const QSignalBlocker quiet(window->grdModels);
        window->grdModels->setRowCount(1);
        const QStringList cells { "1", "VJNDD12F1", "1/2", "900", "1075", "0.5", "", "", "", "", "", "",
            "999", "1" };
        for (int c = 0; c < cells.size(); ++c)
            window->grdModels->setItem(0, c, new QTableWidgetItem(cells[c]));
    }
    window->setGridRow(1);
    gRotationText = QStringLiteral("THD CW");
    window->Command7_Click(8);
    EXPECT_EQ(handedOver, 1);
    EXPECT_EQ(gSelModel, QStringLiteral("VJNDD12F1"));
    EXPECT_FALSE(gSelSeries.isEmpty());
    EXPECT_TRUE(gRotationText.isEmpty());
    EXPECT_TRUE(gFromDirectDriveScreen);
}

} // namespace
