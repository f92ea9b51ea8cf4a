// LoadSettings and SelectWebCredentials against a real price/order database file.

#include "support/test_support.h"

#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/price_schema.h"
#include "shell/pricing_settings.h"

#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_support::TempFolder;

// The same sentence that the schema stores as the default of both terms columns; LoadSettings
// reads it as "no terms chosen".
const char* const kNone = "None, I will set them for each quote";

// LoadSettings takes the database from gPriceDb and leaves its results in globals. These outlive a
// single test, so a test that could pass on a leftover value sets the global to something else
// first.
class PricingSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPriceDbPath = mFolder.file("zepprice.mdb");
        gPriceDb = platform::SqlDatabase::createFile(gPriceDbPath);
        CreatePriceDatabaseSchema(*gPriceDb);
    }

    // Leaves exactly one row in the table. Columns that are not named take the defaults of the
    // schema, so a case needs to give only what it is about. The number of values must match the
    // number of columns: two values give the marks "?,?".
    void setRow(const QString& columns, const QVariantList& values)
    {
        gPriceDb->execute("Delete from [Settings]");
        QStringList marks;
        for (int i = 0; i < values.size(); ++i)
            marks << "?";
        gPriceDb->execute(
            QString("Insert into [Settings] (%1) values (%2)").arg(columns, marks.join(',')), values);
    }

    TempFolder mFolder;
};

TEST_F(PricingSettingsTest, AnEmptyTableGetsOneRowWithTheDefaults)
{
    // Values that no default has, so that a global which LoadSettings leaves untouched is noticed.
    gDefaultMultiplier = 7;
    gDefaultTerms = "old";
    LoadSettings();
    EXPECT_EQ(gPriceDb->scalar("Select count(*) from [Settings]").toInt(), 1);
    EXPECT_EQ(gDefaultMultiplier, 100.0f); // no multiplier entered: list prices
    EXPECT_EQ(gDefaultMarkUp, 0.0f);
    EXPECT_EQ(gDefaultMarkUpMethod, 0);
    // The new row holds the "None" sentence in both terms columns, and that loads as empty text.
    EXPECT_EQ(gDefaultTerms, "");
    EXPECT_EQ(gDefaultFreightTerms, "");
    EXPECT_EQ(gDefaultValidDays, 30);
    EXPECT_EQ(gSoundLevel, 2);
    EXPECT_FALSE(gCarryMotor);
    EXPECT_GT(gDataVersion, 0);
    EXPECT_TRUE(gWebUserName.isEmpty());
    EXPECT_FALSE(gNoWebCredentials);

    // The second call finds the row that the first one added and must not add another.
    LoadSettings();
    EXPECT_EQ(gPriceDb->scalar("Select count(*) from [Settings]").toInt(), 1);
}

TEST_F(PricingSettingsTest, CopiesTheRowIntoTheGlobals)
{
    setRow("[Multiplier],[Mark Up],[MarkUp Method],[Terms],[Freight Terms],[Valid Days],[Sound],[Motor],"
           "[MDB Data Version]",
        { 55, 30, 1, "Net 30 days from invoice date", "Plus Freight", 45, 3, -1, 1310 });
    LoadSettings();
    EXPECT_EQ(gDefaultMultiplier, 55.0f);
    EXPECT_EQ(gDefaultMarkUp, 30.0f);
    EXPECT_EQ(gDefaultMarkUpMethod, 1);
    EXPECT_EQ(gDefaultTerms, "Net 30 days from invoice date");
    EXPECT_EQ(gDefaultFreightTerms, "Plus Freight");
    EXPECT_EQ(gDefaultValidDays, 45);
    EXPECT_EQ(gSoundLevel, 3);
    // Yes is stored as -1, not 1.
    EXPECT_TRUE(gCarryMotor);
    EXPECT_EQ(gDataVersion, 1310);

    // Percentages an earlier version stored as widened Single products (0.3 x 100 and 0.15 x 100
    // in single precision) come in as typed, so a new project does not take their tails over.
    setRow("[Multiplier],[Mark Up]", { double(0.3f * 100.0f), double(0.15f * 100.0f) });
    // In single precision 0.3 x 100 comes out near 30.0000019 and 0.15 x 100 near 15.00000095,
    // each one step above the whole number. The exact comparisons below hold only if loading drops
    // these tails.
    LoadSettings();
    EXPECT_EQ(gDefaultMultiplier, 30.0f);
    EXPECT_EQ(gDefaultMarkUp, 15.0f);
}

TEST_F(PricingSettingsTest, ValueRules)
{
    struct Case {
        const char* name;
        QString columns;
        QVariantList values;
        bool waveDevice;
        std::function<void()> check;
    };
    // Each case writes one row, loads it and runs its own check. Sound levels 0 and 1 are kept
    // only with a wave output device and otherwise become 2, while 3 is not affected by the
    // device.
    const Case cases[] = {
        { "terms None loads empty", "[Terms],[Freight Terms]", { kNone, kNone }, false,
            [] {
                EXPECT_EQ(gDefaultTerms, "");
                EXPECT_EQ(gDefaultFreightTerms, "");
            } },
        { "terms compare exactly", "[Terms]", { "none, I will set them for each quote" }, false,
            [] { EXPECT_EQ(gDefaultTerms, "none, I will set them for each quote"); } },
        { "Null numbers and motor read 0 and No", "[Multiplier],[Mark Up],[Valid Days],[Motor]",
            { QVariant(), QVariant(), QVariant(), QVariant() }, false,
            [] {
                // The multiplier is 0 here and not the default 100: a Null that is written
                // explicitly stays Null, as a column default applies only when the column is left
                // out.
                EXPECT_EQ(gDefaultMultiplier, 0.0f);
                EXPECT_EQ(gDefaultMarkUp, 0.0f);
                EXPECT_EQ(gDefaultValidDays, 0);
                EXPECT_FALSE(gCarryMotor);
            } },
        { "whole numbers halve to even", "[Valid Days],[MarkUp Method]", { "12.5", "2.5" }, false,
            [] {
                // Halves go to the even neighbour: 12.5 gives 12 and 2.5 gives 2, where ordinary
                // rounding would give 13 and 3. The 13.5 of the next case gives 14, which rules
                // out simply cutting off the fraction.
                EXPECT_EQ(gDefaultValidDays, 12);
                EXPECT_EQ(gDefaultMarkUpMethod, 2);
            } },
        { "13.5 rounds up to even", "[Valid Days]", { "13.5" }, false,
            [] { EXPECT_EQ(gDefaultValidDays, 14); } },
        { "sound 0 without a device is 2", "[Sound]", { 0 }, false, [] { EXPECT_EQ(gSoundLevel, 2); } },
        { "sound 1 without a device is 2", "[Sound]", { 1 }, false, [] { EXPECT_EQ(gSoundLevel, 2); } },
        { "sound 3 stays", "[Sound]", { 3 }, false, [] { EXPECT_EQ(gSoundLevel, 3); } },
        { "sound 0 with a device stays", "[Sound]", { 0 }, true, [] { EXPECT_EQ(gSoundLevel, 0); } },
        { "sound 1 with a device stays", "[Sound]", { 1 }, true, [] { EXPECT_EQ(gSoundLevel, 1); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRow(c.columns, c.values);
        // Must be set before LoadSettings, which settles the sound level while it loads.
        SetHasWaveOutputDevice(c.waveDevice);
        LoadSettings();
        c.check();
    }
}

TEST_F(PricingSettingsTest, WebCredentials)
{
    struct Case {
        QVariant user;
        QVariant password;
        bool none;
    };
    // The word "none" in either field is enough and its case does not matter, but it has to be the
    // whole value: "nobody" and "nonentity" are ordinary entries. Empty fields do not count as
    // "none" either.
    const Case cases[] = {
        { "rep17", "secret", false },
        { "none", "secret", true },
        { "rep17", "NoNe", true },
        { QVariant(), QVariant(), false },
        { "nobody", "nonentity", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            platform::textOf(c.user).toStdString() + "/" + platform::textOf(c.password).toStdString());
        setRow("[Web User Name],[Web Password]", { c.user, c.password });
        // Starts from the opposite answer, so that the flag must be set in both directions, to
        // false as well as to true.
        gNoWebCredentials = !c.none;
        LoadSettings();
        EXPECT_EQ(gWebUserName, platform::textOf(c.user));
        EXPECT_EQ(gWebPassword, platform::textOf(c.password));
        EXPECT_EQ(gNoWebCredentials, c.none);
    }
}

TEST_F(PricingSettingsTest, FailuresAreShownAndEarlierGlobalsKeepTheirValues)
{
    setRow("[Multiplier],[Valid Days]", { 62, 10 });
    // The row can still be found, but reading [Motor] from it fails. This splits the load into
    // settings taken over before the failure and settings never reached.
    gPriceDb->execute("Alter table [Settings] drop column [Motor]");
    gDefaultValidDays = 99;
    testing_support::messages().setNextAnswer(platform::ResultOk);
    LoadSettings();
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_EQ(testing_support::messages().shown()[0].icon(), platform::MsgCritical);
    EXPECT_EQ(gDefaultMultiplier, 62.0f);
    EXPECT_EQ(gDefaultValidDays, 10); // read in the step before the failing one

    // Cleared so that the single message counted below can only come from the second failure.
    testing_support::messages().clear();
    // Now there is nothing to read from or add a row to; LoadSettings must still return after one
    // message instead of throwing or reporting each step.
    gPriceDb->execute("Drop table [Settings]");
    testing_support::messages().setNextAnswer(platform::ResultOk);
    LoadSettings();
    EXPECT_EQ(testing_support::messages().shown().size(), 1);
}

} // namespace
