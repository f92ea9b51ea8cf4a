/*
 * Hands a blower selection over to the cart and checks what reaches the [Zephal Transfer] table. A
 * test fills the selection globals and gDrive, queues answers for the boxes it expects, calls
 * TransferSelectionToCart, then reads the table and the globals left behind. Answers must be
 * queued first, because the boxes open and close inside the call. As this state is global, the
 * fixture sets a plain selection before a test and removes its cart callback and any selection
 * window afterwards. That callback copies the table as the cart opens, which shows whether the row
 * was in place by then.
 */
#include "cart/cart_globals.h"
#include "cart/cart_window_seam.h"
#include "cart/transfer_to_cart.h"
#include "engine/engine_globals.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/drive_seam.h"
#include "selection/frm_ebd_bearings.h"
#include "shell/globals.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

using testing_support::dialogs;
using testing_support::messages;

// The drive result of a belt drive chosen on the drive window.
void chooseDrive()
{
    gDrive.MotorHp = QStringLiteral("1 1/2");
    gDrive.Platform = QStringLiteral("MP-145");
    gDrive.BlowerPulley = QStringLiteral("2BK80");
    gDrive.MotorPulley = QStringLiteral("2VL44");
    // One text feeds two columns: "4 (W)" is stored whole as Motor Position and as the number 4 in
    // Position.
    gDrive.MotorPosition = QStringLiteral("4 (W)");
    gDrive.TurnsOpen = QStringLiteral("3.5");
    gDrive.MotorRpm = QStringLiteral("1745");
    gDrive.ShaftDiameter = QStringLiteral("1.4375");
    gDrive.Bushing = QStringLiteral("H 1 7/16");
    gDrive.Belt = QStringLiteral("BX46");
    gDrive.MotorFrame = 145;
}

// Undoes chooseDrive field by field. gDrive outlives a test, so a field added there has to be
// cleared here too, or one case's drive would show up in the next row. A frame of 0 is stored as
// Null.
void noDrive()
{
    gDrive.MotorHp.clear();
    gDrive.Platform.clear();
    gDrive.BlowerPulley.clear();
    gDrive.MotorPulley.clear();
    gDrive.MotorPosition.clear();
    gDrive.TurnsOpen.clear();
    gDrive.MotorRpm.clear();
    gDrive.ShaftDiameter.clear();
    gDrive.Bushing.clear();
    gDrive.Belt.clear();
    gDrive.MotorFrame = 0;
}

// The bearing dialog as a user answers it: 0 ball bearings, 1 sleeve bearings.
void answerBearings(int option)
{
    // The step is queued now and runs when the dialog opens, so option is captured by value. Qt's
    // setChecked does not emit clicked, hence the direct call of the click handler before OK.
    dialogs().nextModalSteps.push_back([option] {
        frmEBDBearings* f = frmEBDBearings::instance();
        f->optBearing[size_t(option)]->setChecked(true);
        f->optBearing_Click(option);
        f->cmdOK_Click();
        return 1;
    });
}

int modalCount(const QString& window)
{
    // Counts recorded openings by exact name since the call list was last cleared; a test that
    // counts per case clears the list first.
    return int(dialogs().calls.count(QStringLiteral("modal:") + window));
}

class Transfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here makes gtest skip the test body, so no case runs without its
        // database copy. TearDown still runs.
        ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty());
        gScrollBarWidth = 255;
        // Up-to-date prices and a multiplier on file: no boxes unless a case asks for them.
        gLatestDataVersion = gDataVersion = 1202;
        // The multiplier note appears at 100, so a different figure keeps it away.
        gDefaultMultiplier = 52;
        gOrderId = 3;
        gSelSeries = QStringLiteral("VJNDA");
        gSelModel = QStringLiteral("VJN-15");
        gSelCfm = 4200;
        // 1.25 is exact in binary and can be compared as text after its trip through the database.
        // 1.62 and 0.64 are not, so those columns are compared as floats.
        gSelSp = 1.25f;
        gSelRpm = 1180;
        gSelBhp = 1.62f;
        gSelStaticEfficiency = 0.64f;
        gRotationText.clear();
        noDrive();
        // The callback captures the fixture, so it must not stay installed after the test. Copying
        // the rows here, and not after the call, catches a cart that opens before the row is
        // written.
        CartWindow().showModal = [this] {
            ++mCartShown;
            mTransferSeenByCart = transferRows();
        };
    }
    void TearDown() override
    {
        CartWindow() = CartWindowSeam();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        // No event loop runs between tests, so a window waiting for deferred deletion would live
        // on into the next one unless the deletion is delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<QSqlRecord> transferRows()
    {
        return gPriceDb->rows(QStringLiteral("select * from [Zephal Transfer]"));
    }
    QSqlRecord onlyRow()
    {
        // The size check is an EXPECT because gtest's ASSERT cannot be used in a function that
        // returns a value. On an empty table value(0) gives an empty record, so the test fails
        // without an index error.
        const QList<QSqlRecord> rows = transferRows();
        EXPECT_EQ(rows.size(), 1);
        return rows.value(0);
    }

    testing_support::TempFolder mTemp;
    int mCartShown = 0;
    QList<QSqlRecord> mTransferSeenByCart;
};

TEST_F(Transfer, WritesTheSelectionAndDriveAsTheOneRow)
{
    chooseDrive();
    // The text is split in two: "THD-CCW" gives Discharge "THD" and Rotation "CCW".
    gRotationText = QStringLiteral("THD-CCW");
    TransferSelectionToCart(true, false, false);

    const QSqlRecord row = onlyRow();
    EXPECT_EQ(row.value("Trans Id").toInt(), gTransfer.Id);
    EXPECT_GT(gTransfer.Id, 0);
    // Values are compared as text, so 4200.0 matches a stored 4200. Motor Type, Phase and Volts
    // are not set by this test: they come from the default motor for the series and horsepower.
    // Motor RPM is the drive's 1745, which replaces that motor's own speed.
    const QList<QPair<const char*, QVariant>> expected = { { "Order Id", 3 }, { "Series", "VJNDA" },
        { "Model", "VJN-15" }, { "CFM", 4200.0 }, { "SP", 1.25 }, { "RPM", 1180.0 }, { "Motor HP", "1 1/2" },
        { "Platform", "MP-145" }, { "Motor Type", "ODP" }, { "Motor Phase", "1 Phase" },
        { "Motor Volts", 115 }, { "Motor RPM", "1745" }, { "Blower Pulley", "2BK80" },
        { "Motor Pulley", "2VL44" }, { "Bushing", "H 1 7/16" }, { "Belt", "BX46" }, { "Position", 4.0 },
        { "Motor Position", "4 (W)" }, { "Turns Open", 3.5 }, { "Frame", 145 }, { "Shaft Diameter", 1.4375 },
        { "Rotation", "CCW" }, { "Discharge", "THD" } };
    for (const auto& [column, value] : expected)
        EXPECT_EQ(row.value(column).toString(), value.toString()) << column;
    // HP holds the fan's brake horsepower, 1.62 here, while Motor HP above holds the size of the
    // chosen motor, "1 1/2".
    EXPECT_FLOAT_EQ(row.value("HP").toFloat(), 1.62f);
    EXPECT_FLOAT_EQ(row.value("SE").toFloat(), 0.64f);

    EXPECT_EQ(gTransfer.Motor.MotorType, QStringLiteral("ODP"));
    EXPECT_EQ(mCartShown, 1);
    EXPECT_EQ(mTransferSeenByCart.size(), 1);
    // With the cart opened the group id is -1; a call that only writes the row leaves 0, as
    // EachCallReplacesTheRow checks.
    EXPECT_EQ(gBenchGroupId, -1);
    EXPECT_TRUE(gFromSelectionScreen);
    EXPECT_FALSE(gOpenProjectOnActivate);
}

// The hand-over after the hidden drive run of Configure Fan writes only what that run found: a run
// that finds no drive leaves none of the fan before's (motor, pulleys, belt, frame, motor speed)
// on this fan's row.
TEST_F(Transfer, AHiddenRunThatFindsNoDriveHandsOverNoDrive)
{
    DriveWindowSeam& drive = DriveWindow();
    drive.load = [] {};
    drive.unload = [] {};
    // This callback has to run the work it is given, or the selection steps would not be reached.
    // Series and model are then accepted, so it is autoSelect's false that makes the run end
    // without a drive.
    drive.withOwnWindow = [](const std::function<void()>& work) { work(); };
    drive.setOnWayToPricer = [] {};
    drive.selectSeries = [](const QString&) { return true; };
    drive.selectModel = [](const QString&) { return true; };
    drive.setRequiredRpm = [](const QString&) {};
    drive.selectMotorHp = [](float, bool) {};
    drive.autoSelect = [] { return false; };
    chooseDrive(); // the fan before's
    EXPECT_FALSE(RunHiddenDriveSelection(2.5f));
    TransferSelectionToCart(true, false, false);
    // TearDown resets the cart callbacks but not these, so they are put back here, ahead of the
    // checks.
    DriveWindow() = DriveWindowSeam();

    const QSqlRecord row = onlyRow();
    for (const char* column :
        { "Motor HP", "Platform", "Blower Pulley", "Motor Pulley", "Bushing", "Belt", "Motor Position" })
        EXPECT_TRUE(row.value(column).toString().isEmpty())
            << column << " " << row.value(column).toString().toStdString();
    EXPECT_EQ(row.value("Position").toDouble(), 0);
    EXPECT_EQ(row.value("Turns Open").toDouble(), 0);
    EXPECT_TRUE(row.value("Frame").isNull());
    // The default motor's speed, not the drive's 1745.
    EXPECT_EQ(row.value("Motor RPM").toString(), QString::number(gTransfer.Motor.Rpm));
    EXPECT_NE(row.value("Motor RPM").toString(), QStringLiteral("1745"));
}

TEST_F(Transfer, RowForATableOfSelections)
{
    // Series "E" is stored as "EBD" and its model gets a bearing suffix. The user is asked at up
    // to 1000 rpm and 0.75 HP, both limits included; 1001 rpm or 0.76 HP takes ball bearings,
    // "BB", without asking. "E-2" is left as it is, so the match is on the whole code and not on
    // its first letter.
    struct Case {
        const char* name;
        const char* series;
        float rpm;
        float bhp;
        int bearingAnswer; // -1: the dialog must not be shown
        bool drive;
        const char* rotation;
        const char* series_stored;
        const char* model_stored;
        const char* motorRpm;
        QVariant frame;
        const char* rotationStored;
        const char* dischargeStored;
    } cases[] = {
        { "e_light_duty_sleeve", "E", 1000, 0.75f, 1, false, "", "EBD", "VJN-15 SB", "1725", {}, "", "" },
        { "e_light_duty_ball", "E", 1000, 0.75f, 0, false, "", "EBD", "VJN-15 BB", "1725", {}, "", "" },
        { "e_above_1000_rpm", "E", 1001, 0.5f, -1, false, "", "EBD", "VJN-15 BB", "1725", {}, "", "" },
        { "e_above_075_hp", "E", 900, 0.76f, -1, true, "", "EBD", "VJN-15 BB", "1745", 145, "", "" },
        { "e2_variant_unchanged", "E-2", 800, 0.5f, -1, false, "", "E-2", "VJN-15", "1725", {}, "", "" },
        { "plenum_default_motor", "XQJDP", 1750, 0.5f, -1, false, "", "XQJDP", "VJN-15", "1725", {}, "", "" },
        { "drive_replaces_motor_rpm", "VJNUB", 1200, 2.5f, -1, true, "BH CW", "VJNUB", "VJN-15", "1745", 145,
            "CW", "BH" },
        { "short_rotation_text", "VJNDA", 1200, 1.0f, -1, false, "CW", "VJNDA", "VJN-15", "1725", {}, "CW",
            "CW" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().calls.clear();
        gSelSeries = QLatin1String(c.series);
        // The call writes the changed series and model back to the globals, so both are set
        // afresh; otherwise the second case would start from "EBD" and "VJN-15 SB".
        gSelModel = QStringLiteral("VJN-15");
        gSelRpm = c.rpm;
        gSelBhp = c.bhp;
        gRotationText = QLatin1String(c.rotation);
        if (c.drive)
            chooseDrive();
        else
            noDrive();
        // A step is queued just for the cases that ask. One left over would answer a later case's
        // dialog, which is why the queue is checked to be empty after the call.
        if (c.bearingAnswer >= 0)
            answerBearings(c.bearingAnswer);

        TransferSelectionToCart(false, false, false);

        EXPECT_EQ(modalCount(QStringLiteral("frmEBDBearings")), c.bearingAnswer >= 0 ? 1 : 0);
        EXPECT_TRUE(dialogs().nextModalSteps.empty());
        const QSqlRecord row = onlyRow();
        EXPECT_EQ(row.value("Series").toString(), QLatin1String(c.series_stored));
        EXPECT_EQ(row.value("Model").toString(), QLatin1String(c.model_stored));
        EXPECT_EQ(gSelSeries, QLatin1String(c.series_stored));
        EXPECT_EQ(gSelModel, QLatin1String(c.model_stored));
        EXPECT_EQ(row.value("Motor RPM").toString(), QLatin1String(c.motorRpm));
        EXPECT_EQ(row.value("Frame").isNull(), c.frame.isNull());
        if (!c.frame.isNull())
            EXPECT_EQ(row.value("Frame").toInt(), c.frame.toInt());
        EXPECT_EQ(row.value("Rotation").toString(), QLatin1String(c.rotationStored));
        EXPECT_EQ(row.value("Discharge").toString(), QLatin1String(c.dischargeStored));
        // An empty rotation text must be stored as Null. The text comparison above would accept an
        // empty string as well.
        EXPECT_EQ(row.value("Rotation").isNull(), QByteArray(c.rotation).isEmpty());
        MotorChoice expectedMotor;
        // The motor is looked up under the stored code, "EBD" and not "E". As the expectation uses
        // the same function, this checks which series and horsepower reach it, not the motor table
        // itself.
        MotorTypeText(expectedMotor, QLatin1String(c.series_stored), c.bhp);
        EXPECT_EQ(row.value("Motor Type").toString(), expectedMotor.MotorType);
        EXPECT_EQ(row.value("Motor Volts").toInt(), expectedMotor.Volts);
    }
    EXPECT_EQ(mCartShown, 0);
}

TEST_F(Transfer, ShaftFromTheSelectionWindowInInchesWhenTheDriveHasNone)
{
    Blowersl* window = Blowersl::instance();
    // 1.1875 in. is 3.016 cm, shown as 3.02. A hand-over that read the label would store 3.02, so
    // the two values tell the sources apart.
    window->mShaftInches = 1.1875;
    window->lblShaft->setText(QStringLiteral("3.02")); // centimetres, as SI units show it
    struct Case {
        const char* name;
        const char* driveShaft;
        double expected;
    } cases[] = {
        { "drive_shaft_wins", "1.4375", 1.4375 },
        { "empty_drive_shaft", "", 1.1875 },
        { "non_numeric_drive_shaft", "n/a", 1.1875 },
        { "zero_drive_shaft", "0", 1.1875 },
    };
    for (const Case& c : cases) {
        gDrive.ShaftDiameter = QLatin1String(c.driveShaft);
        TransferSelectionToCart(false, false, false);
        EXPECT_DOUBLE_EQ(onlyRow().value("Shaft Diameter").toDouble(), c.expected) << c.name;
    }
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The last case needs the window really gone: while it is loaded its 1.1875 would still be
    // used. With neither source the diameter reads 0.
    ASSERT_FALSE(Blowersl::isLoaded());
    gDrive.ShaftDiameter.clear();
    TransferSelectionToCart(false, false, false);
    EXPECT_DOUBLE_EQ(onlyRow().value("Shaft Diameter").toDouble(), 0.0);
}

TEST_F(Transfer, OutOfDateWarningOnceAndMultiplierNoteEveryCall)
{
    // 1190 is behind the latest data version of 1202, which brings up the warning.
    gDataVersion = 1190;
    gDefaultMultiplier = 100;
    messages().setNextAnswer(platform::ResultOk); // the warning
    messages().setNextAnswer(platform::ResultOk); // the note
    TransferSelectionToCart(false, false, false);
    // One answer is enough for the second call, because gPriceWarningShown now holds the warning
    // back while the note comes again.
    messages().setNextAnswer(platform::ResultOk);
    TransferSelectionToCart(false, false, false);

    const QString warning = QStringLiteral("Warning:  You current pricing information is out of date.  "
                                           "Please download the latest pricing using the Web "
                                           "Update feature.  If you set up the Online Availability Features "
                                           "and any price changes will be updated "
                                           "automtically.");
    const QString note
        = QStringLiteral("List Prices will be shown, until a multiplier is entered. Hit 'OK' to enter your "
                         "pricing preferences. If you "
                         "do not have your multiplier available, contact Brulex at (204) 555-0100.");
    ASSERT_EQ(messages().shown().size(), 3);
    EXPECT_EQ(messages().shownTexts(), (QStringList { warning, note, note }));
    EXPECT_EQ(messages().shown()[0].style, platform::MsgOk | platform::MsgCritical);
    EXPECT_EQ(messages().shown()[1].style, platform::MsgOk | platform::MsgInformation);
    for (const platform::MessageRequest& box : messages().shown())
        EXPECT_EQ(box.caption, QStringLiteral("Zephal 13"));
    // Each note is followed by the settings window, where the multiplier is entered.
    EXPECT_EQ(modalCount(QStringLiteral("frmSettings")), 2);
    EXPECT_TRUE(gPriceWarningShown);
    EXPECT_EQ(transferRows().size(), 1);
}

TEST_F(Transfer, NothingToTransferEmptiesTheTableAndOpensTheCart)
{
    // Puts a row in the table first, so that the next call has something to empty.
    TransferSelectionToCart(false, false, false);
    const int32_t written = gTransfer.Id;
    ASSERT_EQ(transferRows().size(), 1);

    TransferSelectionToCart(true, true, true);
    EXPECT_TRUE(transferRows().isEmpty());
    // The id stays at the last row written, although that row is gone.
    EXPECT_EQ(gTransfer.Id, written);
    EXPECT_EQ(mCartShown, 1);
    EXPECT_TRUE(mTransferSeenByCart.isEmpty());
    EXPECT_TRUE(gOpenProjectOnActivate);
    EXPECT_EQ(gBenchGroupId, -1);
}

TEST_F(Transfer, EachCallReplacesTheRow)
{
    TransferSelectionToCart(false, false, false);
    const int32_t first = gTransfer.Id;
    gSelModel = QStringLiteral("VJN-18");
    TransferSelectionToCart(false, false, false);
    const QSqlRecord row = onlyRow();
    // Ids keep rising even though the earlier row is replaced, so an id held from before cannot
    // match the new row.
    EXPECT_GT(gTransfer.Id, first);
    EXPECT_EQ(row.value("Trans Id").toInt(), gTransfer.Id);
    EXPECT_EQ(row.value("Model").toString(), QStringLiteral("VJN-18"));
    EXPECT_FALSE(gFromSelectionScreen);
    EXPECT_EQ(gBenchGroupId, 0);
}

TEST_F(Transfer, FailureShowsItsTextAndLeavesTheTableAsItWas)
{
    TransferSelectionToCart(false, false, false);
    const int32_t written = gTransfer.Id;
    // The trigger makes the insert fail. SQLite's abort undoes just that statement, so any removal
    // of the old row earlier in the hand-over has to be rolled back separately for the checks
    // below to find it.
    gPriceDb->execute(QStringLiteral("create trigger [refuse transfer] before insert on [Zephal Transfer] "
                                     "begin select raise(abort, 'database or disk is full'); end"));
    gSelModel = QStringLiteral("VJN-18");
    messages().setNextAnswer(platform::ResultOk);

    // Asks for the cart on purpose: it must stay closed, and gFromSelectionScreen must keep the
    // false of the first call, because the failure comes before either is touched.
    TransferSelectionToCart(true, false, false);

    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QStringLiteral("database or disk is full")))
        << messages().shown()[0].text.toStdString();
    EXPECT_EQ(messages().shown()[0].style, platform::MsgOk | platform::MsgCritical);
    const QSqlRecord row = onlyRow();
    EXPECT_EQ(row.value("Trans Id").toInt(), written);
    EXPECT_EQ(row.value("Model").toString(), QStringLiteral("VJN-15"));
    EXPECT_EQ(gTransfer.Id, written);
    EXPECT_EQ(mCartShown, 0);
    EXPECT_FALSE(gFromSelectionScreen);
    // The database takes the next hand-over once the fault is gone.
    gPriceDb->execute(QStringLiteral("drop trigger [refuse transfer]"));
    TransferSelectionToCart(false, false, false);
    EXPECT_EQ(onlyRow().value("Model").toString(), QStringLiteral("VJN-18"));
}

TEST_F(Transfer, WithoutACartWindowNothingOpens)
{
    // A default seam has no callbacks and reports itself as not installed. The row is still
    // written; just the opening is skipped.
    CartWindow() = CartWindowSeam();
    EXPECT_FALSE(CartWindow().installed());
    TransferSelectionToCart(true, false, false);
    EXPECT_EQ(transferRows().size(), 1);
    EXPECT_EQ(mCartShown, 0);
}

} // namespace
