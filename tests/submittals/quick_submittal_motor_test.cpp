// The motor of a quick submittal: the belt-drive motor that follows the drive result and the
// direct-drive motors listed for the plenum series, run against a small [Motors] of our own.

#include "cart/cart_globals.h"
#include "engine/engine_globals.h"
#include "platform/sql_database.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "shell/globals.h"
#include "submittals/frm_quick_submittal.h"
#include "submittals/quick_submittal_motor.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlRecord>
#include <QStringList>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <initializer_list>
#include <stdexcept>

using namespace testing_support;

namespace {

// A [Motors] row of the fixture catalogue.
struct Motor {
    // Lookup key of the tests: motorRow finds a row by this text and returns the first hit, so
    // part numbers must stay distinct within one fixture.
    const char* part;
    double hp;
    // Has to match one of the five type columns that setMotors writes, character for character.
    // Any other text leaves all five flags clear and shows up only in the description.
    const char* type;
    // setMotors compares with 1 and 3 separately, so another value gives a motor with neither
    // phase flag.
    int phase; // 1 or 3
    const char* frame;
    const char* voltage; // the [Voltage] text
    // Independent of the voltage text: queries are tested against these flags, while the text is
    // what a list entry shows. Only the seven voltages that setMotors loops over reach the table;
    // another number is dropped without an error.
    QList<int> volts; // the voltage flags set
    // Motors with neither speed flag are the 1725 rpm ones. This flag is the one behind the speed
    // listed as 3600, and a two-speed motor sets both.
    bool rpm3450 = false;
    bool rpm1200 = false;
    // A QVariant so that a motor can have no price at all. A null stays null in the Canadian
    // column too; otherwise that column gets 1.3 times this value, so 900 becomes 1170.
    QVariant usPrice = 100;
    // Codes end in an underscore, here and in the filters built by OptionFilterSql. A row that
    // names no code gets the standard one.
    const char* include = "STD_";
    const char* exclude = "";
};

class QuickMotorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, which matters because the tests
        // delete and rewrite [Motors] through the global gPriceDb.
        ASSERT_FALSE(OpenDemoCopy(mTemp).isEmpty());
        gPriceField = QStringLiteral("US Price");
        // The message recorder is shared between tests; without this, TearDown could blame this
        // test for messages of an earlier one.
        messages().clear();
    }
    void TearDown() override
    {
        // Fails a test whose body passed but which raised a message nobody prepared for. Tests
        // that expect one call setNextAnswer before the step that raises it.
        EXPECT_TRUE(messages().unexpected().isEmpty()) << messages().unexpected().join('|').toStdString();
    }

    // Replaces the demo motors with these.
    static void setMotors(std::initializer_list<Motor> motors)
    {
        // With the demo rows gone, a search can only return motors of the given list, so an
        // expected winner does not depend on the catalogue's contents.
        gPriceDb->execute(QStringLiteral("delete from [Motors]"));
        for (const Motor& m : motors) {
            // The description is built from power and type: 7.5 and ODP give "7.5 HP ODP motor",
            // the text the window tests later expect as the line's [Item Name]. Changing this
            // pattern breaks those expectations.
            QList<std::pair<QString, QVariant>> row { { "Part Number", m.part },
                { "Description", QStringLiteral("%1 HP %2 motor").arg(m.hp).arg(QLatin1String(m.type)) },
                { "HP", m.hp }, { "Frame", m.frame }, { "Voltage", m.voltage },
                { "1 Phase", platform::jetBool(m.phase == 1) },
                { "3 Phase", platform::jetBool(m.phase == 3) }, { "3450 RPM", platform::jetBool(m.rpm3450) },
                { "1200 RPM", platform::jetBool(m.rpm1200) }, { "Include", m.include },
                { "Exclude", m.exclude }, { "US Price", m.usPrice },
                { "Canada Price", m.usPrice.isNull() ? QVariant() : QVariant(m.usPrice.toDouble() * 1.3) } };
            // Whole names are compared, so "ODP Two Speed" sets its own flag and leaves [ODP]
            // clear. At most one type flag is set for a motor.
            for (const char* type :
                { "ODP", "TEFC", "ODP Two Speed", "Explosion Proof", "Premium Efficiency" })
                row.append(
                    { QLatin1String(type), platform::jetBool(QLatin1String(type) == QLatin1String(m.type)) });
            // Every voltage column is written, false ones included. A motor given 208, 230 and 460
            // gets those three set and 115, 200, 380 and 575 cleared.
            for (int v : { 115, 200, 208, 230, 380, 460, 575 })
                row.append({ QString::number(v), platform::jetBool(m.volts.contains(v)) });
            gPriceDb->insertRow(QStringLiteral("Motors"), row);
        }
    }

    // The part numbers a query returns, in its order.
    static QStringList parts(const SqlCondition& sql)
    {
        // The order of the query is kept because the belt-drive tests read the first part number
        // as the motor chosen. Values are passed beside the text, as the query carries bound
        // parameters.
        QStringList found;
        for (const QSqlRecord& r : gPriceDb->rows(sql.text, sql.values))
            found << platform::textOf(r.value(QStringLiteral("Part Number")));
        return found;
    }
    static QSqlRecord motorRow(const QString& part)
    {
        const QList<QSqlRecord> rows
            = gPriceDb->rows(QStringLiteral("select * from [Motors] where [Part Number]=?"), { part });
        // An unknown part gives an empty record instead of an access past the end, and the caller
        // can test for it with isEmpty.
        return rows.isEmpty() ? QSqlRecord() : rows.first();
    }

    // Belt-drive candidates around a 7.5 hp drive in the 213 frame: one motor for each reason
    // to lose, and the winner, a 215 of the frame's pair that lists under the 213.
    static void setBeltMotors()
    {
        // Prices decide the cases, so change them with care. At 115 V, ODP, 1 Phase and frame 213,
        // the candidates of 7.5 hp are B-75-213 at 900 and B-75-215 at 850, and the 215 wins by
        // 50. B-75-254 at 700, B-75-TEFC at 650 and B-75-230 at 500 are cheaper, so each would win
        // if its own condition were dropped.
        setMotors({
            { "B-1-56", 1, "ODP", 1, "56", "115", { 115 }, false, false, 250 },
            { "B-2-56", 2, "ODP", 1, "56", "115/230", { 115, 230 }, false, false, 300 },
            { "B-5-184", 5, "ODP", 1, "184", "115/230", { 115, 230 }, false, false, 600 },
            { "B-75-213", 7.5, "ODP", 1, "213", "115/230", { 115, 230 }, false, false, 900 },
            { "B-75-215", 7.5, "ODP", 1, "215", "115/230", { 115, 230 }, false, false, 850 },
            { "B-75-254", 7.5, "ODP", 1, "254", "115/230", { 115, 230 }, false, false, 700 },
            { "B-75-TEFC", 7.5, "TEFC", 1, "213", "115/230", { 115, 230 }, false, false, 650 },
            { "B-75-230", 7.5, "ODP", 1, "213", "230", { 230 }, false, false, 500 },
            { "B-75-TRI", 7.5, "ODP", 3, "213", "208-230/460", { 208, 230, 460 }, false, false, 640 },
            { "B-75-460", 7.5, "ODP", 3, "213", "460", { 460 }, false, false, 400 },
            { "B-10-215", 10, "ODP", 1, "215", "115/230", { 115, 230 }, false, false, 800 },
        });
    }

    // Direct-drive candidates for a fan of 2 bhp (the motor must exceed 2.2 hp).
    static void setDirectDriveMotors()
    {
        // Each row is there to be let in or kept out by one condition: D-5-XP by its include code,
        // D-5-LOUD by its exclude code once a series names it, D-75-380 by its single voltage, D-1
        // and D-22 by power. D-22 relies on the defaults for speed flags, price and codes.
        setMotors({
            { "D-1", 1, "TEFC", 3, "143", "460", { 460 }, false, false, 590 },
            { "D-22", 2.2, "TEFC", 3, "145", "460", { 460 } },
            { "D-3-1725", 3, "TEFC", 3, "182", "208-230/460", { 208, 230, 460 }, false, false, 880 },
            { "D-3-3600", 3, "TEFC", 3, "145", "460", { 460 }, true, false, 840 },
            { "D-3-1200", 3, "TEFC", 3, "213", "460", { 460 }, false, true, 1232 },
            { "D-5-BOTH", 5, "ODP Two Speed", 3, "184", "460", { 460 }, true, true, 2128 },
            { "D-5-XP", 5, "Explosion Proof", 3, "184", "460", { 460 }, false, false, 2576, "XP_" },
            { "D-5-LOUD", 5, "TEFC", 3, "184", "460", { 460 }, false, false, 1120, "STD_", "QT_" },
            { "D-75-380", 7.5, "TEFC", 3, "213", "380", { 380 }, false, false, 1660 },
        });
    }

    // A member, not a local of SetUp, so that it lives through the test body and the teardown of
    // derived fixtures.
    TempFolder mTemp;
};

TEST(QuickMotorPadding, PadsShortTextsAndLeavesTheArgumentPadded)
{
    struct Case {
        const char* name;
        const char* text;
        // A minimum, not a limit: "$10,900" has seven characters and comes back whole at width 6,
        // so a long value shifts a column but loses no digits.
        int16_t width;
        const char* right;
        const char* left;
    } cases[] = {
        { "shorter", "7.5hp", 7, "7.5hp  ", "  7.5hp" },
        { "empty", "", 3, "   ", "   " },
        { "as_long", "$1,580", 6, "$1,580", "$1,580" },
        { "longer", "$10,900", 6, "$10,900", "$10,900" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each helper gets its own copy because both change their argument as well as return it.
        // After PadRight, "7.5hp" is already seven characters long, and PadLeft on the same
        // variable would have nothing left to add.
        QString right = QString::fromLatin1(c.text);
        EXPECT_EQ(PadRight(right, c.width), QLatin1String(c.right));
        EXPECT_EQ(right, QLatin1String(c.right));
        QString left = QString::fromLatin1(c.text);
        EXPECT_EQ(PadLeft(left, c.width), QLatin1String(c.left));
        EXPECT_EQ(left, QLatin1String(c.left));
    }
}

TEST(QuickMotorVoltage, ListTextsBecomeVoltsAndColumnConditions)
{
    struct Case {
        const char* text;
        // Zero when the choice names several voltages, since no single number describes it. The
        // window tests find the same 0 in the motor line's [Volts].
        int32_t volts;
        // The columns are joined with And, so a motor needs every flag named. B-75-TRI meets
        // "208/230/460", whereas B-75-460 does not, although it is cheaper.
        const char* condition;
    } cases[] = {
        { "115", 115, "[115]" },
        { "460", 460, "[460]" },
        { "575", 575, "[575]" },
        { "115/208/230", 0, "([115] And [208] And [230])" },
        { "208/230", 0, "([208] And [230])" },
        { "208/230/460", 0, "([208] And [230] And [460])" },
        { "230/460", 0, "([230] And [460])" },
        { "", 115, "[115]" },
        { "none", 115, "[115]" },
        // Only the number is read: the rest of a text never reaches the query.
        { "230]; drop table [Motors", 230, "[230]" },
    };
    // Two different outcomes are kept apart here: a text with no number to read falls back to 115,
    // while a number without a column is refused in the loop further down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BeltMotorVoltage choice = BeltMotorVoltageCondition(QString::fromLatin1(c.text));
        EXPECT_EQ(choice.volts, c.volts);
        EXPECT_EQ(choice.condition, QLatin1String(c.condition));
    }
    // A voltage without a column never becomes a column name.
    for (const char* text : { "240", "115/240", "380/x" }) {
        SCOPED_TRACE(text);
        // "115/240" is refused although "115" alone is accepted, so a combination is not cut down
        // to its first voltage.
        EXPECT_THROW(BeltMotorVoltageCondition(QString::fromLatin1(text)), std::invalid_argument);
    }
}

TEST_F(QuickMotorTest, BeltDriveMotorIsTheSmallestThenCheapestOfTheChoice)
{
    setBeltMotors();
    struct Case {
        const char* name;
        // The power the motor must at least have. 5.5 falls between the 5 and 7.5 hp motors and
        // takes 7.5; 15 lies above the largest motor of the fixture, 10 hp, and finds none.
        double hp;
        const char* type;
        const char* phase;
        const char* volts;
        // Zero drops the frame condition. The 7.5 hp search then takes B-75-254 at 700, which the
        // 213 search passes over for the 215 at 850.
        int16_t frame;
        const char* motor; // empty: none
    } cases[] = {
        // The 215 is of the 213's pair and lists under the 213; the 254, the TEFC, the 230 V
        // only, the three-phase and the cheaper 10 hp motor all lose.
        { "drive_7_5_hp_213", 7.5, "ODP", "1 Phase", "115", 213, "B-75-215" },
        { "power_between_sizes", 5.5, "ODP", "1 Phase", "115", 213, "B-75-215" },
        { "no_frame_condition", 7.5, "ODP", "1 Phase", "115", 0, "B-75-254" },
        { "no_drive_result", 0, "ODP", "1 Phase", "115", 0, "B-1-56" },
        { "empty_type_and_phase", 0, "", "", "115", 0, "B-1-56" },
        { "single_230", 7.5, "ODP", "1 Phase", "230", 213, "B-75-230" },
        { "all_three_voltages", 7.5, "ODP", "3 Phase", "208/230/460", 213, "B-75-TRI" },
        { "single_460", 7.5, "ODP", "3 Phase", "460", 213, "B-75-460" },
        { "type", 7.5, "TEFC", "1 Phase", "115", 213, "B-75-TEFC" },
        { "above_the_largest", 15, "ODP", "1 Phase", "115", 0, "" },
        { "no_motor_of_the_frame", 2, "ODP", "1 Phase", "115", 143, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The search is filled by position: power, type, phase, voltage choice, frame, price
        // column. A new or moved field in BeltMotorSearch has to be followed here and in the other
        // tests that build one this way.
        const SqlCondition sql = BeltDriveMotorSql({ c.hp, QLatin1String(c.type), QLatin1String(c.phase),
            QLatin1String(c.volts), c.frame, QStringLiteral("US Price") });
        const QStringList found = parts(sql);
        // value(0) yields an empty text for an empty list, so the cases without a motor compare
        // equal to "" and need no branch of their own.
        EXPECT_EQ(found.value(0), QLatin1String(c.motor)) << found.join(',').toStdString();
    }
}

TEST_F(QuickMotorTest, BeltDriveMotorCheapestInTheCountrysPriceColumn)
{
    setBeltMotors();
    // In Canada the 213 lists under the 215.
    gPriceDb->execute(
        QStringLiteral("update [Motors] set [Canada Price]=1200 where [Part Number]='B-75-215'"));
    // At the fixture's factor of 1.3 the 213 costs 1170 in Canada and the 215 would cost 1105.
    // Raised to 1200, the 215 loses there, while the US column still has 850 before 900. The two
    // searches therefore differ only through the price column.
    const BeltMotorSearch us { 7.5, "ODP", "1 Phase", "115", 213, "US Price" };
    BeltMotorSearch canada = us;
    canada.priceField = QStringLiteral("Canada Price");
    EXPECT_EQ(parts(BeltDriveMotorSql(us)).value(0), QLatin1String("B-75-215"));
    EXPECT_EQ(parts(BeltDriveMotorSql(canada)).value(0), QLatin1String("B-75-213"));

    // Names outside the fixed lists never reach the query text.
    BeltMotorSearch type = us, phase = us, price = us;
    // One bad name in each copy, so that every refusal can be traced to a single field. These
    // names become part of the query text and cannot be bound as values.
    type.type = QStringLiteral("ODP] or [TEFC");
    phase.phase = QStringLiteral("2 Phase");
    price.priceField = QStringLiteral("Cost");
    for (const BeltMotorSearch& bad : { type, phase, price })
        EXPECT_THROW(BeltDriveMotorSql(bad), std::invalid_argument);
}

TEST_F(QuickMotorTest, DirectDriveListByVoltageSpeedAndStrictPower)
{
    setDirectDriveMotors();
    // This filter admits the STD_ motors and keeps D-5-XP out, which would otherwise qualify with
    // 460 V and 5 hp.
    const SqlCondition standard = OptionFilterSql(QStringLiteral("Include"), QString());
    struct Case {
        const char* name;
        const char* voltage;
        const char* speed;
        // The motor must be stronger than 1.1 times this. 0.9 gives 0.99 hp, so the 1 hp motor is
        // listed; 2.8 gives 3.08 hp, so the 3 hp motors drop out and only D-5-LOUD remains at 1725
        // rpm.
        float bhp;
        QStringList motors; // in power order; equal powers in any order
    } cases[] = {
        // 1.1 x 2 bhp = 2.2 hp: the 2.2 hp motor is not listed, nor the 1 hp one.
        { "all_speeds", "460", "All", 2, { "D-3-1725", "D-3-3600", "D-3-1200", "D-5-BOTH", "D-5-LOUD" } },
        { "1725_has_neither_flag", "460", "1725", 2, { "D-3-1725", "D-5-LOUD" } },
        { "3600", "460", "3600", 2, { "D-3-3600", "D-5-BOTH" } },
        { "1200", "460", "1200", 2, { "D-3-1200", "D-5-BOTH" } },
        { "multi_voltage_motor_by_one_of_its_voltages", "208", "All", 2, { "D-3-1725" } },
        { "380", "380", "All", 2, { "D-75-380" } },
        { "no_motor", "575", "All", 2, {} },
        { "small_fan", "460", "1725", 0.9f, { "D-1", "D-22", "D-3-1725", "D-5-LOUD" } },
        { "limit_between_sizes", "460", "1725", 2.8f, { "D-5-LOUD" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Order of the fields: voltage, speed, power factor, fan power, include filter, exclude
        // filter. The empty last one means that no motor is excluded, which is why D-5-LOUD
        // appears in these cases.
        const DirectDriveMotorSearch search { QLatin1String(c.voltage), QLatin1String(c.speed), 1.1f, c.bhp,
            standard, {} };
        const SqlCondition sql = DirectDriveMotorSql(search);
        const QList<QSqlRecord> rows = gPriceDb->rows(sql.text, sql.values);
        QStringList found;
        double lastHp = 0;
        for (const QSqlRecord& r : rows) {
            found << platform::textOf(r.value(QStringLiteral("Part Number")));
            // The rising order is checked while reading, because the comparison below sorts both
            // lists and would no longer notice a wrong order.
            EXPECT_GE(platform::numberOf(r.value(QStringLiteral("HP"))), lastHp);
            lastHp = platform::numberOf(r.value(QStringLiteral("HP")));
        }
        // The query leaves motors of equal power in any order, such as the three of 3 hp, so only
        // the set of part numbers is compared.
        QStringList sortedFound = found;
        QStringList sortedExpected = c.motors;
        sortedFound.sort();
        sortedExpected.sort();
        EXPECT_EQ(sortedFound, sortedExpected) << found.join(',').toStdString();
    }
}

TEST_F(QuickMotorTest, DirectDriveListKeepsToTheSeriesMotorCodes)
{
    setDirectDriveMotors();
    // A series with a code of its own gets the motors of that code alone: the 3 and 5 hp standard
    // motors meet voltage and power but are missing from the result.
    DirectDriveMotorSearch search { "460", "All", 1.1f, 2, OptionFilterSql(QStringLiteral("Include"), "XP_"),
        {} };
    EXPECT_EQ(parts(DirectDriveMotorSql(search)), QStringList { "D-5-XP" });

    // A series that excludes loud motors lists the standard ones without them; a motor named in
    // a code list by a quote stays a bound value.
    search.include = OptionFilterSql(QStringLiteral("Include"), QString());
    search.exclude = OptionFilterSql(QStringLiteral("Exclude"), "QT_O'NEIL_");
    QStringList found = parts(DirectDriveMotorSql(search));
    found.sort();
    EXPECT_EQ(found, (QStringList { "D-3-1200", "D-3-1725", "D-3-3600", "D-5-BOTH" }));

    for (const char* voltage : { "240", "", "V460" }) {
        SCOPED_TRACE(voltage);
        // The filters of the previous step stay in place, so the voltage alone causes the refusal.
        // Unlike the belt-drive choice, this search has no 115 V fallback and does not pick the
        // number out of "V460".
        search.voltageText = QLatin1String(voltage);
        EXPECT_THROW(DirectDriveMotorSql(search), std::invalid_argument);
    }
}

TEST_F(QuickMotorTest, DirectDriveEntryColumnsAndSpeeds)
{
    setMotors({
        { "D-3-1725", 3, "TEFC", 3, "182", "208-230/460", { 208, 230, 460 }, false, false, 880 },
        { "D-5-BOTH", 5, "ODP Two Speed", 3, "184", "460", { 460 }, true, true, 2128 },
        { "D-3-1200", 3, "ODP", 3, "213", "460", { 460 }, false, true, 1232 },
        { "XPD-0.167-CLASS1", 0.167, "Explosion Proof", 1, "48", "115", { 115 }, false, false, 10900 },
        { "D-NOPRICE", 7.5, "Premium Efficiency", 3, "213", "460", { 460 }, true, false, QVariant() },
    });
    struct Case {
        const char* part;
        // Columns are 7, 9, 13, 5, 10 and 13 characters wide, followed by "List " and the price
        // set right in 6. A value that fills its column touches the next one, as "0.167hp" does,
        // and a longer one pushes the rest to the right, as the part number XPD-0.167-CLASS1 does.
        // A missing price prints as $0.
        const char* entry;
        const char* listedSpeed;
        // Can differ from the listed speed for a motor with both flags, because the two functions
        // give precedence to different flags.
        int16_t lineRpm;
    } cases[] = {
        { "D-3-1725", "3hp    1725rpm  208-230/460v 182  TEFC      [D-3-1725]   List   $880", "1725", 1725 },
        // Both speed flags: listed at 3600, written at 1200.
        { "D-5-BOTH", "5hp    3600rpm  460v         184  ODP 2speed[D-5-BOTH]   List $2,128", "3600", 1200 },
        { "D-3-1200", "3hp    1200rpm  460v         213  ODP       [D-3-1200]   List $1,232", "1200", 1200 },
        { "XPD-0.167-CLASS1", "0.167hp1725rpm  115v         48   Expl Proof[XPD-0.167-CLASS1]List $10,900",
            "1725", 1725 },
        // No type flag of the list, and no price.
        { "D-NOPRICE", "7.5hp  3600rpm  460v         213            [D-NOPRICE]  List     $0", "3600", 3600 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const QSqlRecord motor = motorRow(QLatin1String(c.part));
        ASSERT_FALSE(motor.isEmpty());
        EXPECT_EQ(DirectDriveMotorEntry(motor, QStringLiteral("US Price")), QLatin1String(c.entry));
        EXPECT_EQ(DirectDriveListedSpeed(motor), QLatin1String(c.listedSpeed));
        EXPECT_EQ(DirectDriveLineRpm(motor), c.lineRpm);
    }
}

TEST_F(QuickMotorTest, DemoMotorsServeTheWindowsDefaults)
{
    // A drive of each size the drive screen proposes, in its frame, with the lists as the window
    // opens them (ODP, 1 Phase, 115 V up to 3 bhp and 230 V above): a motor is chosen at once.
    struct Case {
        double hp;
        int16_t frame;
        const char* volts;
    } cases[] = { { 0.5, 48, "115" }, { 0.75, 48, "115" }, { 1, 56, "115" }, { 1.5, 56, "115" },
        { 2, 56, "115" }, { 3, 182, "115" }, { 5, 182, "230" }, { 7.5, 213, "230" }, { 10, 213, "230" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        const SqlCondition sql = BeltDriveMotorSql({ c.hp, "ODP", "1 Phase", c.volts, c.frame, "US Price" });
        const QList<QSqlRecord> rows = gPriceDb->rows(sql.text, sql.values);
        ASSERT_FALSE(rows.isEmpty());
        // The power must be met exactly. The search alone would be content with the next larger
        // motor, so this fails if the demo catalogue lacks one of the sizes in its frame and
        // voltage.
        EXPECT_DOUBLE_EQ(platform::numberOf(rows.first().value(QStringLiteral("HP"))), c.hp);
    }

    // The plenum series' motors at the tab's defaults, the 380 V ones, the two-speed motor with
    // both speed flags, and a series exclusion that removes some.
    const SqlCondition plenum = OptionFilterSql(QStringLiteral("Include"), QStringLiteral("DDP_"));
    // Fan power 4 with factor 1.1 asks for more than 4.4 hp. The lambda holds the include filter
    // by reference and is used only while that filter is alive.
    auto listed = [&plenum](const char* voltage, const char* speed, const SqlCondition& exclude) {
        const SqlCondition sql = DirectDriveMotorSql({ voltage, speed, 1.1f, 4, plenum, exclude });
        return parts(sql);
    };
    EXPECT_FALSE(listed("460", "1725", {}).isEmpty());
    EXPECT_FALSE(listed("380", "All", {}).isEmpty());
    const QStringList fast = listed("460", "3600", {});
    // Strictly fewer also proves that the unfiltered list was not empty and that the demo data
    // holds a motor with this exclusion code.
    EXPECT_LT(listed("460", "3600", OptionFilterSql(QStringLiteral("Exclude"), QStringLiteral("LS_"))).size(),
        fast.size());
    bool bothFlags = false;
    for (const QString& part : fast) {
        const QSqlRecord motor = motorRow(part);
        // Looks for at least one motor that is listed at 3600 but written at 1200, so the demo
        // data keeps covering the case where the two speeds part.
        bothFlags = bothFlags
            || (DirectDriveListedSpeed(motor) == QLatin1String("3600") && DirectDriveLineRpm(motor) == 1200);
    }
    EXPECT_TRUE(bothFlags);
}

// ---- The window ------------------------------------------------------------------------------

// The quick submittal of a fan chosen on the selection window with its drive, or of a plenum
// fan of the direct-drive series; the window is loaded as the selection window opens it.
class QuickMotorWindowTest : public QuickMotorTest {
protected:
    void SetUp() override
    {
        // Comes first because it opens the database copy, and the assignments below then set up
        // the fan on top of it.
        QuickMotorTest::SetUp();
        gPriceCountry = QStringLiteral("US");
        gMotorHpFactor = 1.1f;
        gSelSeries = QStringLiteral("GK");
        gSelModel = QStringLiteral("GK-20");
        gSelBhp = 6.2f;
        // The drive result reaches the window through this global. Tests that need another result
        // change it before loading, or after it to influence the next choice, since the window
        // reads it again each time it chooses.
        gDrive.MotorHp = QStringLiteral("7.5");
        gDrive.MotorFrame = 213;
        gDrive.MotorRpm = QStringLiteral("1745");
    }
    void TearDown() override
    {
        // Each window is asked for only if it is loaded, so that the cleanup does not bring one
        // into being.
        if (frmQuickSubmittal::isLoaded())
            frmQuickSubmittal::instance()->unload();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        // Carries out pending deferred deletions now instead of leaving them to an event loop, so
        // that no closed window lives on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QuickMotorTest::TearDown();
    }

    // Opens the window for a belt-drive fan whose selection window offers drives.
    frmQuickSubmittal* loadBeltDrive()
    {
        // The catalogue must be in place before load(), because the window already chooses a motor
        // while loading.
        setBeltMotors();
        // Button 4 opens the drive window, and its enabled state marks the fan as one with drives.
        // It has to be set before load(); loadPlenum leaves it alone.
        Blowersl::instance()->Command7[4]->setEnabled(true);
        return load();
    }
    // Opens the window for a plenum fan of 2 bhp whose series admits the standard motors and
    // excludes the loud ones.
    frmQuickSubmittal* loadPlenum()
    {
        setDirectDriveMotors();
        // Replaces the belt-drive fan that SetUp put into the globals. At 2 bhp the motors must
        // exceed 2.2 hp, as in the tests of the query itself.
        gSelSeries = QStringLiteral("XQJDP");
        gSelModel = QStringLiteral("XQJDP-18");
        gSelBhp = 2;
        // The filters come from the fan's [Series] row, so the row is changed before the window
        // loads and fills its list.
        gPriceDb->execute(
            QStringLiteral("update [Series] set [Include]='STD_', [Exclude]='QT_' where [Series]='XQJDP'"));
        return load();
    }
    frmQuickSubmittal* load()
    {
        frmQuickSubmittal* form = frmQuickSubmittal::instance();
        form->Form_Load();
        return form;
    }

    static QList<QSqlRecord> motorLines(const frmQuickSubmittal* form)
    {
        // Limited to the order of this window, so motor lines of the demo projects are not
        // counted.
        return gPriceDb->rows(
            QStringLiteral("select * from [Order Details] where [Order ID]=? and [Type]='MOTORS'"),
            { form->orderId() });
    }
    // The one MOTORS line of the window's order.
    static QSqlRecord motorLine(const frmQuickSubmittal* form)
    {
        const QList<QSqlRecord> lines = motorLines(form);
        // Guards the rule that the window rewrites its one line and does not add another on each
        // choice. If the line is missing, the caller gets an empty record and fails on its values
        // without a crash.
        EXPECT_EQ(lines.size(), 1);
        return lines.value(0);
    }
    static void choose(QComboBox* list, const char* text)
    {
        const int index = list->findText(QLatin1String(text));
        // Being fatal, this leaves only this helper; the calling test goes on and fails on its own
        // expectations as well.
        ASSERT_GE(index, 0) << text;
        // Qt reports a change only when the index differs from the current one, so a step that
        // picks the entry already shown would merely check the previous result again.
        list->setCurrentIndex(index);
    }
    static QStringList entryParts(const frmQuickSubmittal* form)
    {
        QStringList found;
        for (int i = 0; i < form->lstDDMotors->count(); ++i)
            found << frmQuickSubmittal::directDrivePartNumber(form->lstDDMotors->item(i));
        return found;
    }
};

TEST_F(QuickMotorWindowTest, LoadChoosesTheMotorOfTheDriveAtOnce)
{
    frmQuickSubmittal* form = loadBeltDrive();
    // More than 3 bhp: ODP, 1 Phase, 230 V; the 230 V motor in the 213 frame lists lowest.
    EXPECT_EQ(gQuickMotor.Type, QLatin1String("ODP"));
    EXPECT_EQ(gQuickMotor.Phase, QLatin1String("1 Phase"));
    EXPECT_EQ(form->cboMotorVolts->currentText(), QLatin1String("230"));
    EXPECT_EQ(form->txtMotorPartNumber->text(), QLatin1String("B-75-230"));

    const QSqlRecord line = motorLine(form);
    EXPECT_EQ(line.value("Code").toString(), QLatin1String("B-75-230"));
    EXPECT_EQ(line.value("Item Name").toString(), QLatin1String("7.5 HP ODP motor"));
    EXPECT_DOUBLE_EQ(line.value("Price").toDouble(), 500);
    EXPECT_EQ(line.value("Quantity").toInt(), 1);
    EXPECT_EQ(line.value("Volts").toInt(), 230);
    EXPECT_EQ(line.value("Frame").toString(), QLatin1String("213"));
    // Taken from the drive's motor speed set in SetUp, not from the speed flags of the chosen
    // motor.
    EXPECT_EQ(line.value("RPM").toInt(), 1745);
    EXPECT_DOUBLE_EQ(line.value("HP").toDouble(), 7.5);
    // The motor line has to share the group of the order's blower line, which is what ties the
    // motor to its fan.
    EXPECT_EQ(line.value("Group ID").toInt(),
        gPriceDb
            ->scalar(QStringLiteral(
                         "select [Group ID] from [Order Details] where [Order ID]=? and [Type]='BLOWERS'"),
                { form->orderId() })
            .toInt());
    // The bound boxes show the line.
    EXPECT_EQ(form->txtMotorHP->text(), QLatin1String("7.5"));
    EXPECT_EQ(form->txtMotorFrame->text(), QLatin1String("213"));
}

TEST_F(QuickMotorWindowTest, EachListChangeChoosesAgainOnTheSameLine)
{
    frmQuickSubmittal* form = loadBeltDrive();
    // The steps build on one another in a single window: each changes one list and inherits the
    // rest. "three_voltages" finds a motor only because the step before it set 3 Phase, so
    // reordering them changes the expected results.
    struct Step {
        const char* name;
        QComboBox* list;
        const char* choice;
        const char* shown;
        const char* code;
        // Follows the voltage list, not the motor: it is recorded even when no motor matches, and
        // is 0 for a choice of several voltages.
        int volts;
        const char* itemName; // what a search without a motor leaves
        // Like the name, the price survives a search without a motor. After "460_only" has written
        // 400, both following steps still find 400 beside the code "@".
        double price;
    } steps[] = {
        { "volts_115", form->cboMotorVolts, "115", "B-75-215", "B-75-215", 115, "7.5 HP ODP motor", 850 },
        { "type_tefc", form->cboMotorType, "TEFC", "B-75-TEFC", "B-75-TEFC", 115, "7.5 HP TEFC motor", 650 },
        { "type_back", form->cboMotorType, "ODP", "B-75-215", "B-75-215", 115, "7.5 HP ODP motor", 850 },
        { "three_phase_keeps_115", form->cboMotorPhase, "3 Phase", "No Matching Brulex Motor", "@", 115,
            "7.5 HP ODP motor", 850 },
        { "three_voltages", form->cboMotorVolts, "208/230/460", "B-75-TRI", "B-75-TRI", 0, "7.5 HP ODP motor",
            640 },
        { "460_only", form->cboMotorVolts, "460", "B-75-460", "B-75-460", 460, "7.5 HP ODP motor", 400 },
        { "no_explosion_proof", form->cboMotorType, "Explosion Proof", "No Matching Brulex Motor", "@", 460,
            "7.5 HP ODP motor", 400 },
        { "two_voltages_none", form->cboMotorVolts, "230/460", "No Matching Brulex Motor", "@", 0,
            "7.5 HP ODP motor", 400 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        choose(step.list, step.choice);
        EXPECT_EQ(form->txtMotorPartNumber->text(), QLatin1String(step.shown));
        const QSqlRecord line = motorLine(form);
        EXPECT_EQ(line.value("Code").toString(), QLatin1String(step.code));
        EXPECT_EQ(line.value("Volts").toInt(), step.volts);
        EXPECT_EQ(line.value("Item Name").toString(), QLatin1String(step.itemName));
        EXPECT_DOUBLE_EQ(line.value("Price").toDouble(), step.price);
        // The drive's own values whatever the motor.
        EXPECT_EQ(line.value("Frame").toString(), QLatin1String("213"));
        EXPECT_DOUBLE_EQ(line.value("HP").toDouble(), 7.5);
    }
    EXPECT_EQ(gQuickMotor.Type, QLatin1String("Explosion Proof"));
    EXPECT_EQ(gQuickMotor.Phase, QLatin1String("3 Phase"));

    // While the lists are being filled nothing is chosen.
    gQuickMotor.Type = QStringLiteral("ODP");
    form->mLoading = true;
    // The choice would now succeed, since an ODP motor with 3 Phase and 230/460 exists. The
    // unchanged "@" therefore shows that the call returned early because of mLoading.
    form->SelectBeltDriveMotor();
    EXPECT_EQ(motorLine(form).value("Code").toString(), QLatin1String("@"));
    EXPECT_EQ(form->txtMotorPartNumber->text(), QLatin1String("No Matching Brulex Motor"));
    form->mLoading = false;
    // Only the global type was changed, while the type list still shows Explosion Proof. Finding
    // B-75-TRI, the one three-phase motor with both 230 and 460 V, shows that the choice reads
    // gQuickMotor.
    form->SelectBeltDriveMotor();
    EXPECT_EQ(motorLine(form).value("Code").toString(), QLatin1String("B-75-TRI"));
}

// No drive was found for the fan: no motor follows one, not the smallest of the catalogue.
TEST_F(QuickMotorWindowTest, WithoutADriveResultNoMotorIsTaken)
{
    // Below the 3 bhp limit, so the voltage list opens at 115.
    gSelBhp = 2.5f;
    gDrive.MotorHp.clear();
    gDrive.MotorFrame = 0;
    gDrive.MotorRpm.clear();
    frmQuickSubmittal* form = loadBeltDrive();
    EXPECT_EQ(form->cboMotorVolts->currentText(), QLatin1String("115"));
    // The query alone would return B-1-56 for zero power and no frame, as the case
    // "no_drive_result" shows. It is up to the window not to take that motor.
    EXPECT_EQ(form->txtMotorPartNumber->text(), QLatin1String("No Matching Brulex Motor"));
    const QSqlRecord line = motorLine(form);
    // A line is written all the same, with the code "@", the chosen voltage and zeros for what the
    // drive would have supplied.
    EXPECT_EQ(line.value("Code").toString(), QLatin1String("@"));
    EXPECT_EQ(line.value("Volts").toInt(), 115);
    EXPECT_EQ(line.value("Frame").toString(), QLatin1String("0"));
    EXPECT_EQ(line.value("RPM").toInt(), 0);
    EXPECT_DOUBLE_EQ(line.value("HP").toDouble(), 0);
}

TEST_F(QuickMotorWindowTest, AFailedChoiceLeavesLineAndBoxAsTheyWere)
{
    frmQuickSubmittal* form = loadBeltDrive();
    const QSqlRecord before = motorLine(form);
    // A motor speed beyond a 16-bit whole number cannot be recorded.
    gDrive.MotorRpm = QStringLiteral("40000");
    // Set before the choice, because the message is raised and answered inside choose(). The speed
    // of 40000 exceeds 32767, the largest signed 16-bit value.
    messages().setNextAnswer(1);
    choose(form->cboMotorVolts, "115");
    ASSERT_EQ(messages().shown().size(), 1);
    // The search at 115 V would give B-75-215, so the old part number shows that the box is not
    // updated ahead of a write that fails.
    EXPECT_EQ(form->txtMotorPartNumber->text(), QLatin1String("B-75-230"));
    const QSqlRecord after = motorLine(form);
    // All four are compared because a write that stopped halfway could have changed some of them
    // and not others.
    for (const char* field : { "Code", "Volts", "RPM", "Price" })
        EXPECT_EQ(after.value(QLatin1String(field)), before.value(QLatin1String(field))) << field;
    EXPECT_TRUE(frmQuickSubmittal::isLoaded());
}

TEST_F(QuickMotorWindowTest, PlenumFanListsItsMotorsByVoltageAndSpeed)
{
    frmQuickSubmittal* form = loadPlenum();
    // 460 V at 1725 rpm above 2.2 hp, the loud motor excluded by the series.
    EXPECT_EQ(entryParts(form), QStringList { "D-3-1725" });
    EXPECT_EQ(form->lstDDMotors->item(0)->text(),
        QLatin1String("3hp    1725rpm  208-230/460v 182  TEFC      [D-3-1725]   List   $880"));
    // Listing motors writes nothing; the line appears only once writeDirectDriveMotorLine is
    // called.
    EXPECT_TRUE(motorLines(form).isEmpty());

    // Each step keeps the other list as the previous one left it. "380_volts" is empty because the
    // speed is still 3600 and D-75-380 has no speed flag; with All, the next step finds it.
    struct Step {
        const char* name;
        QComboBox* list;
        const char* choice;
        QStringList parts;
    } steps[] = {
        { "every_speed", form->cboDDRPM, "All", { "D-3-1725", "D-3-3600", "D-3-1200", "D-5-BOTH" } },
        { "3600", form->cboDDRPM, "3600", { "D-3-3600", "D-5-BOTH" } },
        { "380_volts", form->cboDDVoltage, "380", {} },
        { "380_every_speed", form->cboDDRPM, "All", { "D-75-380" } },
        { "back_to_460", form->cboDDVoltage, "460", { "D-3-1725", "D-3-3600", "D-3-1200", "D-5-BOTH" } },
        { "1200", form->cboDDRPM, "1200", { "D-3-1200", "D-5-BOTH" } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        choose(step.list, step.choice);
        QStringList found = entryParts(form);
        QStringList expected = step.parts;
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected);
    }
}

TEST_F(QuickMotorWindowTest, OneTickAtMostAndANewListLosesIt)
{
    frmQuickSubmittal* form = loadPlenum();
    choose(form->cboDDRPM, "All");
    // Fatal because the entries 0 and 3 are used below, and item() returns null beyond the end of
    // the list.
    ASSERT_EQ(form->lstDDMotors->count(), 4);
    auto ticked = [form] {
        QStringList parts;
        for (int i = 0; i < form->lstDDMotors->count(); ++i)
            if (form->lstDDMotors->item(i)->checkState() == Qt::Checked)
                parts << frmQuickSubmittal::directDrivePartNumber(form->lstDDMotors->item(i));
        return parts;
    };
    form->lstDDMotors->item(0)->setCheckState(Qt::Checked);
    // The second tick has to take the first one off, so that a single motor at most can be written
    // to the order.
    form->lstDDMotors->item(3)->setCheckState(Qt::Checked);
    EXPECT_EQ(ticked(), QStringList { frmQuickSubmittal::directDrivePartNumber(form->lstDDMotors->item(3)) });

    // D-3-1725 is the only motor with 208 V above 2.2 hp, so the ticked 5 hp motor leaves the list
    // and its tick must not pass to the remaining entry.
    choose(form->cboDDVoltage, "208");
    EXPECT_EQ(entryParts(form), QStringList { "D-3-1725" });
    EXPECT_TRUE(ticked().isEmpty());
}

TEST_F(QuickMotorWindowTest, TickedDirectDriveMotorIsWrittenWithItsOwnValues)
{
    frmQuickSubmittal* form = loadPlenum();
    choose(form->cboDDRPM, "3600");
    const QStringList parts = entryParts(form);
    // Looked up by part number instead of a fixed row. indexOf gives -1 for a missing motor, which
    // the assertion stops before it is used as a row.
    const int both = int(parts.indexOf(QStringLiteral("D-5-BOTH")));
    ASSERT_GE(both, 0);
    form->lstDDMotors->item(both)->setCheckState(Qt::Checked);
    ASSERT_TRUE(form->writeDirectDriveMotorLine());

    // Listed at 3600 rpm, written at 1200: the 1200 rpm flag is tested last.
    QSqlRecord line = motorLine(form);
    EXPECT_EQ(line.value("Code").toString(), QLatin1String("D-5-BOTH"));
    EXPECT_EQ(line.value("Item Name").toString(), QLatin1String("5 HP ODP Two Speed motor"));
    EXPECT_DOUBLE_EQ(line.value("Price").toDouble(), 2128);
    EXPECT_EQ(line.value("Quantity").toInt(), 1);
    EXPECT_EQ(line.value("Volts").toInt(), 460);
    // The drive globals still hold frame 213, 1745 rpm and 7.5 hp from SetUp. Finding 184, 1200
    // and 5 shows that a direct-drive line takes these from the motor, unlike a belt-drive line.
    EXPECT_EQ(line.value("Frame").toString(), QLatin1String("184"));
    EXPECT_EQ(line.value("RPM").toInt(), 1200);
    EXPECT_DOUBLE_EQ(line.value("HP").toDouble(), 5);
    EXPECT_EQ(form->txtMotorPartNumber->text(), QLatin1String("D-5-BOTH"));

    // Going on without a motor keeps the name and price and clears the rest.
    form->lstDDMotors->item(both)->setCheckState(Qt::Unchecked);
    // With nothing ticked, writeDirectDriveMotorLine asks before it goes on, so the answer has to
    // be ready beforehand. With this one it continues and returns true.
    messages().setNextAnswer(6);
    ASSERT_TRUE(form->writeDirectDriveMotorLine());
    // Read again because the record above is a copy from before the second write. motorLine also
    // confirms that the same order still has a single motor line.
    line = motorLine(form);
    EXPECT_EQ(line.value("Code").toString(), QLatin1String("@"));
    EXPECT_EQ(line.value("Item Name").toString(), QLatin1String("5 HP ODP Two Speed motor"));
    EXPECT_DOUBLE_EQ(line.value("Price").toDouble(), 2128);
    EXPECT_EQ(line.value("Volts").toInt(), 0);
    EXPECT_EQ(line.value("Frame").toString(), QLatin1String(""));
    EXPECT_EQ(line.value("RPM").toInt(), 0);
    EXPECT_DOUBLE_EQ(line.value("HP").toDouble(), 0);
}

} // namespace
