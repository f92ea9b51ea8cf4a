// The bench fan's drive and platform price: the drive window run unseen on the demo drive
// catalogue, or the drive already chosen for the model reused; the parts priced by the number
// after their backslash from a few price rows of the test's own; the platform by number, model
// and series.

#include "cart/bench_lines.h"
#include "cart_window_fixture.h"

#include "drives/drive_sl2.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <vector>

using testing_support::messages;

namespace {

class DrivePricingTest : public testing_support::CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        gImperialUnits = true;
        gMetricUnits = false;
        gMotorHpFactor = 1.1f;
        gPriceField = QStringLiteral("US Price");
        mForm = loadCart(addProject());
        messages().clear();
    }
    void TearDown() override
    {
        if (DriveSl2::isLoaded())
            DriveSl2::instance()->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An empty bench: the window then closes without asking about the fan on it.
        {
            const QSignalBlocker quiet(mForm->cboList);
            mForm->cboList->setCurrentIndex(-1);
        }
        CartWindowTest::TearDown();
    }

    // The bench as the workbench leaves it: series, model list text, model, fan RPM, motor HP.
    void bench(
        const QString& series, const QString& listText, const QString& model, const QString& rpm, float hp)
    {
        {
            const QSignalBlocker quiet(mForm->cboSeries);
            mForm->cboSeries->clear();
            mForm->cboSeries->addItem(series);
            mForm->cboSeries->setCurrentIndex(0);
        }
        {
            const QSignalBlocker quiet(mForm->cboList);
            mForm->cboList->clear();
            mForm->cboList->addItem(listText, 0);
            mForm->cboList->setCurrentIndex(0);
        }
        const QSignalBlocker quiet(mForm->txtWorkBenchRPM);
        mForm->txtModel->setText(model);
        mForm->txtWorkBenchRPM->setText(rpm);
        mForm->mMotorHp = hp;
        mForm->mDirectDriveSeries = false;
    }

    // A drive the user chose on the visible window for the model.
    static void chosenDrive(const QString& model, const QString& belt, const QString& platform = QString())
    {
        gDrive.FormModel = model;
        gDrive.FormActive = true;
        gDrive.Belt = belt;
        gDrive.BlowerPulley = QStringLiteral("M-BK60 \\ FIX-BP");
        gDrive.MotorPulley = QStringLiteral("M-1VP40X78 \\ FIX-MP");
        gDrive.Bushing = QStringLiteral("SDS x 1-7/16 \\ FIX-BU");
        gDrive.MotorFrame = 145;
        gDrive.MotorPosition = QStringLiteral("W");
        gDrive.MotorRpm = QStringLiteral("1750");
        gDrive.TurnsOpen = QStringLiteral("2.5");
        gDrive.Platform = platform;
    }

    // The drive result of an earlier fan, which no run for this fan may price.
    static void earlierFansDrive()
    {
        chosenDrive(QStringLiteral("785-12"), QStringLiteral("B45 \\ FIX-BELT"));
    }

    void part(const QString& number, double usPrice, double canadaPrice = 0)
    {
        insert(QStringLiteral("Parts"),
            { { "Part Number", number }, { "US Price", usPrice }, { "Canada Price", canadaPrice } });
    }
    void platformRow(const QString& series, const QString& model, const QString& number, double minHp,
        double maxHp, double price, bool notAssembled)
    {
        insert(QStringLiteral("Platforms"),
            { { "Series", series }, { "Model", model }, { "Platform Part Number", number },
                { "Min HP", minHp }, { "Max HP", maxHp }, { "US Price", price },
                { "Canada Price", price * 1.3 }, { "Not Assembled", notAssembled ? -1 : 0 } });
    }
    void fixtureParts()
    {
        // A belt code the demo price list does not carry, priced here.
        part(QStringLiteral("B999"), 10, 13);
        part(QStringLiteral("FIX-BP"), 40, 52);
        part(QStringLiteral("FIX-MP"), 70, 91);
        part(QStringLiteral("FIX-BU"), 5, 6.5);
    }

    // The [Parts] price of the number a drive text carries; fails when there is no row.
    static double listedPrice(const QString& driveText)
    {
        const QVariant price
            = gPriceDb->scalar(QStringLiteral("select [US Price] from [Parts] where [Part Number]=?"),
                { frmCart::PartNumberAfterBackslash(driveText) });
        EXPECT_TRUE(price.isValid()) << driveText.toStdString();
        return price.toDouble();
    }

    // The [Parts] prices of the bench's drive, one belt a groove.
    double drivePartsPrice() const
    {
        const DriveBelt belt = BeltOfDriveText(mForm->mDriveBelt);
        return belt.count * listedPrice(belt.code) + listedPrice(mForm->mDriveBlowerPulley)
            + listedPrice(mForm->mDriveMotorPulley) + listedPrice(mForm->mDriveBushing);
    }

    bool driveTextsEmpty() const
    {
        return mForm->mDriveBelt.isEmpty() && mForm->mDriveBlowerPulley.isEmpty()
            && mForm->mDriveMotorPulley.isEmpty() && mForm->mDriveBushing.isEmpty()
            && mForm->mDriveFrame.isEmpty() && mForm->mDrivePlatform.isEmpty();
    }

    frmCart* mForm = nullptr;
};

TEST_F(DrivePricingTest, PartNumberAfterBackslash)
{
    const struct {
        const char* text;
        const char* number;
    } cases[] = {
        { "M-1VP40X78 \\ 1VP40 x 7/8", "1VP40 x 7/8" },
        { "B45 \\ B45 / 5L480 (2)", "B45 / 5L480 (2)" },
        { "  4L300  ", "4L300" }, // no backslash: the whole text, trimmed
        { "SDS x 1 \\ 23016 \\ x", "23016 \\ x" }, // after the first backslash only
        { "B45 \\", "" },
        { "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            frmCart::PartNumberAfterBackslash(QString::fromLatin1(c.text)), QString::fromLatin1(c.number));
    }
}

TEST_F(DrivePricingTest, BeltOfDriveText)
{
    const struct {
        const char* text;
        const char* code;
        int count;
    } cases[] = {
        { "B45 \\ B45 / 5L480", "B45", 1 },
        { "B45 \\ B45 / 5L480 (2)", "B45", 2 },
        { "4L470 \\ none (2)", "4L470", 2 },
        // A three-groove sheave runs three belts.
        { "B110 \\ B110 / 5L1130 (3)", "B110", 3 },
        // A bracketed text that is no count stays part of the code.
        { "B45 (AX)", "B45 (AX)", 1 },
        { "  5VX450  ", "5VX450", 1 }, // no backslash: the whole text, trimmed
        { "", "", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DriveBelt belt = BeltOfDriveText(QString::fromLatin1(c.text));
        EXPECT_EQ(belt.code, QString::fromLatin1(c.code));
        EXPECT_EQ(belt.count, c.count);
    }
}

TEST_F(DrivePricingTest, NoMotorOrDirectDriveSeriesPricesNothingAndLoadsNoWindow)
{
    earlierFansDrive();
    bench("GKDI", "GKDI-20", "GKDI-20", "800", 0);
    EXPECT_EQ(mForm->PriceDrivesAndPlatform(true), Currency());
    bench("GKDI", "GKDI-20", "GKDI-20", "800", 2);
    mForm->mDirectDriveSeries = true;
    mForm->mDriveBelt = QStringLiteral("kept");
    EXPECT_EQ(mForm->PriceDrivesAndPlatform(true), Currency());
    EXPECT_FALSE(DriveSl2::isLoaded());
    EXPECT_EQ(mForm->mDriveBelt, QStringLiteral("kept"));
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(DrivePricingTest, NoFanSpeedGivesTheNoticeOnce)
{
    bench("GKDI", "GKDI-20", "GKDI-20", "", 2);
    messages().setNextAnswer(platform::ResultOk);
    EXPECT_EQ(mForm->PriceDrivesAndPlatform(true), Currency());
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text,
        QStringLiteral("You must enter a CFM/SP for correct Drive configuration"));
    EXPECT_EQ(messages().shown()[0].icon(), platform::MsgInformation);
    EXPECT_TRUE(mForm->mNoRpmNoticeShown);
    mForm->txtWorkBenchRPM->setText(QStringLiteral("0"));
    EXPECT_EQ(mForm->PriceDrivesAndPlatform(true), Currency());
    EXPECT_EQ(messages().shown().size(), 1);
    EXPECT_FALSE(DriveSl2::isLoaded());
}

TEST_F(DrivePricingTest, DriveChosenForTheModelIsPricedWithoutASearch)
{
    fixtureParts();
    platformRow(
        QStringLiteral("FIXS"), QStringLiteral("FIXM-1"), QStringLiteral("FIX-PLT-M"), 0, 5, 100, false);
    // The model list shows the shaft size; the drive was chosen for the model itself.
    bench("FIXS", "FIXM-1:  1-3/16", "FIXM-1", "900", 2);
    chosenDrive(QStringLiteral("FIXM-1"), QStringLiteral("B999 \\ B999 / 5L1020"));
    const Currency total = mForm->PriceDrivesAndPlatform(true);
    EXPECT_EQ(total, Currency::fromDouble(10 + 40 + 70 + 5 + 100));
    EXPECT_TRUE(gDrive.FormActive); // no hidden run: it would have cleared the flag
    EXPECT_EQ(mForm->mDriveBelt, gDrive.Belt);
    EXPECT_EQ(mForm->mDriveBlowerPulley, gDrive.BlowerPulley);
    EXPECT_EQ(mForm->mDriveMotorPulley, gDrive.MotorPulley);
    EXPECT_EQ(mForm->mDriveBushing, gDrive.Bushing);
    EXPECT_EQ(mForm->mDriveFrame, QStringLiteral("145"));
    EXPECT_EQ(mForm->mDriveMotorPosition, QStringLiteral("W"));
    EXPECT_EQ(mForm->mDriveMotorRpm, QStringLiteral("1750"));
    EXPECT_EQ(mForm->mDriveTurnsOpen, QStringLiteral("2.5"));
    EXPECT_EQ(mForm->mDrivePlatform, QStringLiteral("FIX-PLT-M"));
    // The Canadian list prices from its own column.
    EXPECT_EQ(mForm->PriceDrivesAndPlatform(false), Currency::fromDouble(13 + 52 + 91 + 6.5 + 130));
}

TEST_F(DrivePricingTest, BeltsAndPlatformsAsTheyAreFound)
{
    fixtureParts();
    platformRow(
        QStringLiteral("FIXS"), QStringLiteral("FIXM-1"), QStringLiteral("FIX-PLT-M"), 0, 3, 100, false);
    platformRow(QStringLiteral("FIXS"), QStringLiteral(""), QStringLiteral("FIX-PLT-S5"), 0, 5, 160, true);
    platformRow(QStringLiteral("FIXS"), QStringLiteral(""), QStringLiteral("FIX-PLT-S10"), 0, 10, 220, false);
    platformRow(
        QStringLiteral("OTHER"), QStringLiteral(""), QStringLiteral("FIX-PLT-BIG"), 20, 40, 500, true);
    const double parts = 40 + 70 + 5;
    const struct {
        const char* name;
        const char* belt;
        const char* platform; // gDrive.Platform
        float hp;
        double total;
        const char* platformFound;
        bool notAssembled;
    } cases[] = {
        // The belt by its code before the backslash; one belt a groove of the blower sheave.
        { "belt_by_its_code", "B999 \\ B999 / 5L1020", "", 2, 10 + parts + 100, "FIX-PLT-M", false },
        { "two_belts_priced_twice", "B999 \\ B999 / 5L1020 (2)", "", 2, 2 * 10 + parts + 100, "FIX-PLT-M",
            false },
        { "three_belts_priced_three_times", "B999 \\ B999 / 5L1020 (3)", "", 2, 3 * 10 + parts + 100,
            "FIX-PLT-M", false },
        { "belt_without_reference", "B999 \\ none", "", 2, 10 + parts + 100, "FIX-PLT-M", false },
        { "belt_without_backslash_whole", "B999", "", 2, 10 + parts + 100, "FIX-PLT-M", false },
        { "belt_not_listed_adds_nothing", "B997 \\ none (2)", "", 2, parts + 100, "FIX-PLT-M", false },
        // Known by number: priced though its range misses the motor.
        { "platform_by_number", "B999 \\ B999 / 5L1020", "FIX-PLT-BIG", 2, 10 + parts + 500, "FIX-PLT-BIG",
            true },
        { "platform_by_model", "B999 \\ B999 / 5L1020", "", 3, 10 + parts + 100, "FIX-PLT-M", false },
        // No model row for 5 HP: the series rows, the cheapest first.
        { "platform_by_series", "B999 \\ B999 / 5L1020", "", 5, 10 + parts + 160, "FIX-PLT-S5", true },
        // No row at all: no platform, and an earlier loose platform's flag does not stay.
        { "no_platform", "B999 \\ B999 / 5L1020", "", 15, 10 + parts, "", false },
        { "number_not_listed", "B999 \\ B999 / 5L1020", "PLT-GONE", 2, 10 + parts, "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bench("FIXS", "FIXM-1", "FIXM-1", "900", c.hp);
        chosenDrive(QStringLiteral("FIXM-1"), QString::fromLatin1(c.belt), QString::fromLatin1(c.platform));
        mForm->mPlatformNotAssembled = true;
        EXPECT_EQ(mForm->PriceDrivesAndPlatform(true), Currency::fromDouble(c.total));
        EXPECT_EQ(mForm->mDrivePlatform, QString::fromLatin1(c.platformFound));
        EXPECT_EQ(mForm->mPlatformNotAssembled, c.notAssembled);
    }
    EXPECT_FALSE(DriveSl2::isLoaded());
}

TEST_F(DrivePricingTest, HiddenRunPricesTheDriveItFound)
{
    // The user's drive was for another model: the window runs unseen for this one.
    earlierFansDrive();
    bench("GKDI", "GKDI-20", "GKDI-20", "800", 2);
    const Currency total = mForm->PriceDrivesAndPlatform(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(DriveSl2::isLoaded());
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    EXPECT_EQ(gDrive.FormModel, QStringLiteral("GKDI-20"));
    EXPECT_FALSE(gDrive.FormActive);
    EXPECT_EQ(mForm->mDriveMotorRpm, QStringLiteral("1750"));
    EXPECT_EQ(mForm->mDriveBelt, gDrive.Belt);
    EXPECT_NE(mForm->mDriveBelt, QStringLiteral("B45 \\ FIX-BELT"));
    EXPECT_GE(vb::Val(gDrive.MotorHp), 2);
    // Every part of the drive has its demo price row; the model's own platform for 2 HP.
    EXPECT_EQ(mForm->mDrivePlatform, QStringLiteral("PLT-GKDI20-S"));
    const double platform = gPriceDb
                                ->scalar(QStringLiteral("select [US Price] from [Platforms] where "
                                                        "[Platform Part Number]='PLT-GKDI20-S'"))
                                .toDouble();
    EXPECT_EQ(total, Currency::fromDouble(drivePartsPrice() + platform));

    // A drive found unseen is searched again on the next call.
    gDrive.Belt = QStringLiteral("B45 \\ FIX-BELT");
    mForm->PriceDrivesAndPlatform(true);
    EXPECT_NE(gDrive.Belt, QStringLiteral("B45 \\ FIX-BELT"));
}

// The drive window names the platform with the drive it finds, and the cart prices that very row:
// the same part, price and mounting, also for the drive restored without its platform part,
// which the cart then finds by the fan's motor itself.
TEST_F(DrivePricingTest, TheCartPricesThePlatformTheDriveWindowNames)
{
    struct Row {
        const char* series;
        const char* model;
        const char* part;
        double minHp, maxHp, usPrice;
        bool notAssembled;
    };
    const struct {
        const char* name;
        std::vector<Row> rows; // in the order stored
        const char* platform;
        double usPrice;
        bool notAssembled;
    } cases[] = {
        // The cheaper platform has the wider band and ships not assembled.
        { "cheaper_wider_band",
            { { "GKDI", "GKDI-20", "P-SNUG", 0, 3, 200, false },
                { "GKDI", "GKDI-20", "P-WIDE", 0, 10, 150, true } },
            "P-WIDE", 150, true },
        // At an equal price the smaller band, though stored last.
        { "equal_price_smaller_band",
            { { "GKDI", "GKDI-20", "P-WIDE", 0, 10, 150, true },
                { "GKDI", "GKDI-20", "P-SNUG", 0, 3, 150, false } },
            "P-SNUG", 150, false },
        // The same part listed for a smaller motor of another model, at its own price and mounting.
        { "part_listed_for_another_model",
            { { "RBI", "RBI-12", "P-SHARED", 0, 1, 90, true },
                { "GKDI", "GKDI-20", "P-SHARED", 0, 5, 170, false } },
            "P-SHARED", 170, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(QStringLiteral(
            "delete from [Platforms] where [Model]='GKDI-20' or [Platform Part Number] like 'P-%'"));
        for (const Row& row : c.rows)
            platformRow(QLatin1String(row.series), QLatin1String(row.model), QLatin1String(row.part),
                row.minHp, row.maxHp, row.usPrice, row.notAssembled);
        earlierFansDrive();
        bench("GKDI", "GKDI-20", "GKDI-20", "800", 2);
        mForm->mPlatformNotAssembled = !c.notAssembled;
        const Currency total = mForm->PriceDrivesAndPlatform(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(gDrive.FormModel, QStringLiteral("GKDI-20"));
        EXPECT_EQ(gDrive.Platform, QLatin1String(c.platform));
        EXPECT_EQ(mForm->mDrivePlatform, QLatin1String(c.platform));
        EXPECT_EQ(mForm->mPlatformNotAssembled, c.notAssembled);
        EXPECT_EQ(total, Currency::fromDouble(drivePartsPrice() + c.usPrice));

        // The same drive restored without its platform part.
        gDrive.FormActive = true;
        gDrive.Platform.clear();
        mForm->mPlatformNotAssembled = !c.notAssembled;
        EXPECT_EQ(mForm->PriceDrivesAndPlatform(true), total);
        EXPECT_EQ(mForm->mDrivePlatform, QLatin1String(c.platform));
        EXPECT_EQ(mForm->mPlatformNotAssembled, c.notAssembled);
    }
}

TEST_F(DrivePricingTest, RunsThatStoreNoDrivePriceNothing)
{
    fixtureParts();
    const struct {
        const char* name;
        const char* series;
        const char* model;
        const char* rpm;
        float hp;
        bool told;
    } cases[] = {
        // "R" begins the listed "RBI" but is not a drive series of its own.
        { "series_prefix_trap", "R", "RBI-12", "900", 2, false },
        { "model_only_exactly", "RBI", "RBI-1", "900", 2, false },
        // The drive catalogue lists no HP that large for the model: the user is told why the
        // fan has no drives.
        { "motor_above_every_hp", "RBI", "RBI-12", "900", 75, true },
        { "no_drive_at_either_speed", "RBI", "RBI-12", "60", 2, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        earlierFansDrive();
        bench(QString::fromLatin1(c.series), QString::fromLatin1(c.model), QString::fromLatin1(c.model),
            QString::fromLatin1(c.rpm), c.hp);
        mForm->mPlatformNotAssembled = true;
        if (c.told)
            messages().setNextAnswer(platform::ResultOk);
        EXPECT_EQ(mForm->PriceDrivesAndPlatform(true), Currency());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(DriveSl2::isLoaded());
        EXPECT_TRUE(driveTextsEmpty());
        EXPECT_FALSE(mForm->mPlatformNotAssembled);
        // Nothing of the earlier fan's drive stays in the drive result for this one.
        EXPECT_TRUE(gDrive.FormModel.isEmpty());
        EXPECT_TRUE(gDrive.Belt.isEmpty());
        if (!c.told) {
            EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
            continue;
        }
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].text,
            QStringLiteral(
                "No drive is listed for a 75 HP motor on the RBI-12: the drives of this fan are not "
                "priced.  Choose a smaller motor or call for a drive quote."));
        EXPECT_EQ(messages().shown()[0].icon(), platform::MsgInformation);
        // Once for the model and motor, not at every change of the tree.
        EXPECT_EQ(mForm->PriceDrivesAndPlatform(true), Currency());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(messages().shown().size(), 1);
    }
}

TEST_F(DrivePricingTest, ModelChangedOrWindowOpenRunsAgain)
{
    // The visible window, open on another fan, stays open as it was: the hidden run has a
    // window of its own.
    const QPointer<DriveSl2> open(DriveSl2::instance());
    open->show();
    ASSERT_TRUE(DriveSl2::isLoaded());
    chosenDrive(QStringLiteral("RBI-12"), QStringLiteral("B45 \\ FIX-BELT"));
    bench("GKDI", "GKDI-20", "GKDI-20", "800", 2);
    EXPECT_GT(mForm->PriceDrivesAndPlatform(true), Currency());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(open.isNull());
    EXPECT_TRUE(open->isVisible());
    EXPECT_EQ(DriveSl2::instance(), open.data());
    EXPECT_EQ(gDrive.FormModel, QStringLiteral("GKDI-20"));
    EXPECT_FALSE(gDrive.FormActive);
}

} // namespace
