// Placing the bench fan in the cart: the group ids of a new fan and of a cart fan taken back,
// the columns of the blower line and of the other lines, the insulated and X model variants,
// the calculated motor HP, costs and quotes, the order quantity of an option sold in multiples,
// the one incomplete-pricing message, and a failure that leaves no part of the group.
//
// The bench lines are written straight into [Group Cursor] (the workbench is marked as loading,
// so that placing does not store the fixture tree over them); the catalogue rows are the test's own.

#include "cart/frm_adjust_quantity.h"
#include "cart/place_bench.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "engine/direct_drive.h"
#include "platform/catalogue_db.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSqlRecord>

using testing_support::dialogs;
using testing_support::messages;

namespace {

// Compared with the full list of shown texts, so the wording has to match the form's message to
// the letter, final period included.
const char* const kIncomplete = "Fan pricing incomplete call factory for pricing.";

// Each test sets the form's fields and the bench boxes, writes bench lines into [Group Cursor]
// with blowerLine and line, calls PlaceBenchInCart, and reads the result back from [Order Details]
// through group or cartRows. The form and the globals are shared by the cases of a table-driven
// test, so those loops empty both tables and reset gBenchGroupId before every round.
class PlaceBenchTest : public testing_support::CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        // A global that CanadianPriceOfTheInsulatedModel turns on, so it is put back here for the
        // tests that expect the US Price column.
        gCanadaPricing = false;
        mOrder = addProject();
        mForm = loadCart(mOrder);
        // Loading the cart comes first, so whatever it may have shown is dropped and later checks
        // see just the messages of the placing itself.
        messages().clear();
        // With method 0 this fraction is added to the cost: a cost of 1100 is expected to give a
        // quote of 1100 x 1.3 = 1430.
        mForm->mMarkUpFraction = 0.3f;
        mForm->mMarkUpMethod = 0;
        // Zero marks a new fan, which takes the next free group id. A positive value is the cart
        // group the fan was taken from and goes back to.
        mForm->mCursorGroupId = 0;
        // A positive horsepower counts as a chosen motor, which keeps [Calculated Motor HP]
        // unwritten. Tests of that column set it to 0.
        mForm->mMotorHp = 2;
        mForm->mMotorRpm = 1750;
        mForm->mLoadingBench = true;
        // Placing is refused while this is 0 and overwrites it with the placed group's id, so it
        // has to be set to -1 again before every placing.
        gBenchGroupId = -1;
        // Four blowers with distinct prices and part numbers, so the price and code of a placed
        // row show which catalogue row was used. PB-18 also carries an insulated part number, the
        // code it takes when the insulation adder is on the bench.
        row("Blowers",
            { { "Series", "785" }, { "Model", "PB-18" }, { "Part Number", "PB18" },
                { "Insulated Part Number", "PB18-INSUL" }, { "US Price", 2000 }, { "Canada Price", 2600 } });
        row("Blowers",
            { { "Series", "785INS" }, { "Model", "PB-18INS" }, { "Part Number", "PB18I" },
                { "US Price", 2400 }, { "Canada Price", 3100 } });
        row("Blowers",
            { { "Series", "785DDI-EC" }, { "Model", "PB-18-INS" }, { "Part Number", "PB18DI" },
                { "US Price", 2700 }, { "Canada Price", 3500 } });
        row("Blowers",
            { { "Series", "PW" }, { "Model", "PW12RJX-03" }, { "Part Number", "PW12RJX" },
                { "US Price", 900 }, { "Canada Price", 1170 } });
        // Sold for two fans at a time, so placing it for several fans opens the quantity dialog;
        // ONE-OPT below goes through without it.
        row("Options", { { "Part Number", "PAIR-OPT" }, { "Multiple Quantity", 2 } });
        row("Options", { { "Part Number", "ONE-OPT" }, { "Multiple Quantity", 1 } });
        bench(QStringLiteral("785"), QStringLiteral("PB-18"), QStringLiteral("3"));
    }

    // The model selection is dropped before the base fixture closes down, with signals blocked so
    // that the change itself runs no handler connected to the list.
    void TearDown() override
    {
        {
            const QSignalBlocker quiet(mForm->cboList);
            mForm->cboList->setCurrentIndex(-1);
        }
        CartWindowTest::TearDown();
    }

    qint64 row(const char* table, const QVariantMap& fields)
    {
        return insert(QString::fromLatin1(table), fields);
    }

    // Puts the form in the state of a fan already selected and rated, without going through the
    // catalogue. The combo and text boxes are filled with their signals blocked, so no connected
    // handler reacts to a half-filled bench; each blocker lives in its own scope and lets go once
    // its box is set. It also ticks the drives and unticks direct drive, so a test that wants
    // otherwise must change those boxes after this call.
    void bench(const QString& series, const QString& model, const QString& quantity)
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
            mForm->cboList->addItem(model, 1);
            mForm->cboList->setCurrentIndex(0);
        }
        {
            const QSignalBlocker quiet(mForm->cboQuantity);
            // setEditText has no effect on a combo box that is not editable, and the quantity need
            // not be among the listed items.
            mForm->cboQuantity->setEditable(true);
            mForm->cboQuantity->setEditText(quantity);
        }
        // The outer spaces are deliberate input: the placed notes are expected to begin with the
        // trimmed text, "785-18 inline duct blower".
        mForm->txtBlowerDescription->setText(QStringLiteral("  785-18 inline duct blower  "));
        mForm->txtShaftDiameter->setText(QStringLiteral("1-3/16"));
        for (auto [box, text] : { std::pair { mForm->txtWorkBenchCFM, "4200" },
                 std::pair { mForm->txtWorkBenchSP, "1.25" }, std::pair { mForm->txtWorkBenchRPM, "905" },
                 std::pair { mForm->txtWorkBenchSE, "61.5" }, std::pair { mForm->txtWorkBenchHP, "1.62" },
                 std::pair { mForm->txtWorkBenchAltitude, "1200" },
                 std::pair { mForm->txtWorkBenchTemperature, "80" } }) {
            const QSignalBlocker quiet(box);
            box->setText(QString::fromLatin1(text));
        }
        mForm->chkDrives->setChecked(true);
        mForm->chkDirectDriveOnWorkBench->setChecked(false);
        // The drive texts hold two parts around a backslash, and the cart row is expected to keep
        // them whole, separator included.
        mForm->mDriveBelt = QStringLiteral("A42 \\ BLT-A42");
        mForm->mDriveBlowerPulley = QStringLiteral("AK84 \\ BP-84");
        mForm->mDrivePlatform = QStringLiteral("PLT-78518");
        mForm->mDriveMotorPulley = QStringLiteral("1VP44 \\ MP-44");
        mForm->mDriveFrame = QStringLiteral("145");
        mForm->mDriveBushing = QStringLiteral("SH \\ BU-SH");
        // Text with a unit, which the cart stores as the number 2.5.
        mForm->mDriveTurnsOpen = QStringLiteral("2.5 turns");
        mForm->mDriveMotorPosition = QStringLiteral("4");
    }

    // A bench line of the project; the blower line first.
    void line(const QString& type, const QString& code, const QString& name, double price, double quantity,
        QVariantMap more = {})
    {
        // The fixed columns are inserted after the caller's extras, so an extra with one of these
        // names is overwritten. Group ID is the exception below.
        more.insert(QStringLiteral("Order Id"), mOrder);
        more.insert(QStringLiteral("Type"), type);
        more.insert(QStringLiteral("Code"), code);
        more.insert(QStringLiteral("Item Name"), name);
        more.insert(QStringLiteral("Price"), price);
        more.insert(QStringLiteral("Quantity"), quantity);
        // Follows mCursorGroupId at the moment of the call, so a test of a fan taken back must set
        // that field before it adds its lines.
        if (!more.contains(QStringLiteral("Group ID")))
            more.insert(QStringLiteral("Group ID"), mForm->mCursorGroupId);
        row("Group Cursor", more);
    }

    // The bench line has a fixed quantity of 3 and code PB18 whatever the quantity box says, which
    // is why the variant tests expect Extended to be three times the price.
    void blowerLine(const QString& name = QStringLiteral("PB-18"), double price = 2000, QVariantMap more = {})
    {
        more.insert(QStringLiteral("Notes"), QStringLiteral("CW TH"));
        more.insert(QStringLiteral("Tag"), QStringLiteral("SF-1"));
        more.insert(QStringLiteral("User Notes"), QStringLiteral("Mezzanine"));
        // The test is for the key, not for a usable value: a caller can pass a null or 0 weight
        // and have it kept, which the direct-drive tests need to make the table's weight step in.
        if (!more.contains(QStringLiteral("Unit Weight")))
            more.insert(QStringLiteral("Unit Weight"), 210);
        if (!more.contains(QStringLiteral("Ship Weight")))
            more.insert(QStringLiteral("Ship Weight"), 240);
        line(QStringLiteral("BLOWERS"), QStringLiteral("PB18"), name, price, 3, more);
    }

    // Ordered by detail id, the order in which the rows were inserted, so the first row is the
    // blower and the rest follow as the bench lines were written.
    QList<QSqlRecord> group(int32_t groupId) const
    {
        return gPriceDb->rows(
            QStringLiteral("select * from [Order Details] where [Order ID]=? and [Group ID]=? "
                           "order by [Order Detail ID]"),
            { mOrder, groupId });
    }
    // Counts over all groups of the project, so rows left under an unexpected group id show up
    // too.
    int cartRows() const
    {
        return gPriceDb
            ->scalar(QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { mOrder })
            .toInt();
    }

    frmCart* mForm = nullptr;
    int32_t mOrder = 0;
};

// A column name the record lacks gives an invalid QVariant, which counts as null and converts to 0
// or an empty string. The names in null checks therefore have to be spelt exactly.
QVariant v(const QSqlRecord& r, const char* column)
{
    return r.value(QLatin1String(column));
}

// Plain TEST without the cart fixture: these helpers take values and return values, so their edge
// cases are checked without a window or a bench.
TEST(PlaceBenchRules, VariantsNotesSoundAndSpeed)
{
    struct Damper {
        const char* name;
        const char* expected;
    };
    // One marker is exchanged per name. "BGS-RJS-1" holds both and becomes "BGS-RJX-1", so RJS
    // goes before BGS; a name with neither comes back unchanged.
    for (const Damper& c : { Damper { "MW12RJS-0033", "MW12RJX-0033" },
             Damper { "MW12BGS-0033", "MW12BGX-0033" }, Damper { "BGS-RJS-1", "BGS-RJX-1" },
             Damper { "RJS", "RJX" }, Damper { "MW12-0033", "MW12-0033" } })
        EXPECT_EQ(MotorizedDamperModel(QString::fromLatin1(c.name)), QLatin1String(c.expected)) << c.name;

    // Three outcomes: 785 gets INS appended to series and model, 785DD-EC becomes 785DDI-EC with
    // -INS on the model, and a series without an insulated variant passes through untouched.
    const PlacedModel plain = InsulatedCabinetModel(QStringLiteral("785"), QStringLiteral("785-18"));
    EXPECT_EQ(plain.series, "785INS");
    EXPECT_EQ(plain.itemName, "785-18INS");
    const PlacedModel ec = InsulatedCabinetModel(QStringLiteral("785DD-EC"), QStringLiteral("785DD-EC10"));
    EXPECT_EQ(ec.series, "785DDI-EC");
    EXPECT_EQ(ec.itemName, "785DD-EC10-INS");
    const PlacedModel other = InsulatedCabinetModel(QStringLiteral("KXJ"), QStringLiteral("KXJ-12"));
    EXPECT_EQ(other.series, "KXJ");
    EXPECT_EQ(other.itemName, "KXJ-12");

    // An empty second text adds no brackets, and both texts are trimmed before they are joined.
    EXPECT_EQ(PlacedBlowerNotes(QStringLiteral("Duct blower"), QString()), "Duct blower");
    EXPECT_EQ(
        PlacedBlowerNotes(QStringLiteral(" Duct blower"), QStringLiteral("CW TH ")), "Duct blower [CW TH]");
    EXPECT_EQ(DirectDriveSoundText(5, 62), "dB(A)@5 ft = 62");
    // A speed of 0 means none was entered and takes the top speed. A speed within a tiny rounding
    // difference of the top also counts as the top, while 1200 against 1550 stays the fan's own.
    EXPECT_TRUE(TakesTopSpeed(0, 1550));
    EXPECT_TRUE(TakesTopSpeed(1550.0000001, 1550));
    EXPECT_FALSE(TakesTopSpeed(1200, 1550));
    // Half a cent goes up: 12.345 x 1.0 becomes 12.35.
    EXPECT_EQ(PlacedCost(Currency::fromDouble(12.345), 1.0f), Currency::fromDouble(12.35));
}

// A group id of 0 stops the placing before anything is written or cleared, yet the call returns
// true. A blower line is on the bench, so it is the id and not an empty bench that stops it.
TEST_F(PlaceBenchTest, GuardWritesNothing)
{
    blowerLine();
    gBenchGroupId = 0;
    EXPECT_TRUE(mForm->PlaceBenchInCart());
    EXPECT_EQ(cartRows(), 0);
    EXPECT_EQ(gBenchGroupId, 0);
    EXPECT_EQ(mForm->txtWorkBenchRPM->text(), "905");
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(PlaceBenchTest, NewFanColumnsCostsAndCleanUp)
{
    // An existing fan in group 7 makes the new one group 8. It also shows that another group's
    // rows stay out of group(8), which must hold exactly three.
    addLine(mOrder, 7, QStringLiteral("BLOWERS"), 1, 100, 55, 71.5);
    blowerLine();
    line(QStringLiteral("MOTORS"), QStringLiteral("M-2"), QStringLiteral("2 HP TEFC"), 310.5, 3,
        { { "RPM", 1750 }, { "Volts", 460 }, { "Frame", "145T" } });
    // A price of three decimals and a fractional quantity, chosen to show which amounts are
    // rounded to cents and which are not.
    line(QStringLiteral("USER"), QStringLiteral("U-1"), QStringLiteral("Special paint"), 12.345, 4.5,
        { { "Tag", "SF-1" } });
    // Set so that the drive columns are checked with the drive form marked active; with a motor
    // chosen, the drive strings set by bench are expected as they are.
    gDrive.FormActive = true;

    ASSERT_TRUE(mForm->PlaceBenchInCart());
    EXPECT_EQ(gBenchGroupId, 8);
    const QList<QSqlRecord> rows = group(8);
    ASSERT_EQ(rows.size(), 3);
    const QSqlRecord& blower = rows[0];
    EXPECT_EQ(v(blower, "Type").toString(), "BLOWERS");
    EXPECT_EQ(v(blower, "Code").toString(), "PB18");
    EXPECT_EQ(v(blower, "Series").toString(), "785");
    EXPECT_EQ(v(blower, "Item Name").toString(), "PB-18");
    EXPECT_EQ(v(blower, "Group Name").toString(), "PB-18");
    EXPECT_TRUE(v(blower, "Calculated Motor HP").isNull()) << "a chosen motor";
    EXPECT_EQ(v(blower, "Belt").toString(), "A42 \\ BLT-A42");
    EXPECT_EQ(v(blower, "Blower Pulley").toString(), "AK84 \\ BP-84");
    EXPECT_EQ(v(blower, "Platform").toString(), "PLT-78518");
    EXPECT_EQ(v(blower, "Motor Pulley").toString(), "1VP44 \\ MP-44");
    EXPECT_EQ(v(blower, "Frame").toString(), "145");
    EXPECT_EQ(v(blower, "Bushing").toString(), "SH \\ BU-SH");
    EXPECT_DOUBLE_EQ(v(blower, "Turns Open").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(v(blower, "Motor Position").toDouble(), 4);
    EXPECT_DOUBLE_EQ(v(blower, "Motor RPM").toDouble(), 1750);
    EXPECT_EQ(v(blower, "Shaft Diameter").toString(), "1-3/16");
    EXPECT_DOUBLE_EQ(v(blower, "CFM").toDouble(), 4200);
    EXPECT_DOUBLE_EQ(v(blower, "SP").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(v(blower, "RPM").toDouble(), 905);
    EXPECT_DOUBLE_EQ(v(blower, "SE").toDouble(), 61.5);
    EXPECT_DOUBLE_EQ(v(blower, "HP").toDouble(), 1.62);
    // For a belt-driven fan both HP and BHP take the bench's power box. A direct-drive fan gets
    // the motor's horsepower in HP, so there the two differ.
    EXPECT_DOUBLE_EQ(v(blower, "BHP").toDouble(), 1.62);
    EXPECT_DOUBLE_EQ(v(blower, "Altitude").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(v(blower, "Temperature").toDouble(), 80);
    EXPECT_EQ(v(blower, "Notes").toString(), "785-18 inline duct blower [CW TH]");
    EXPECT_EQ(v(blower, "User Notes").toString(), "Mezzanine");
    EXPECT_EQ(v(blower, "Direct Drive").toInt(), 0);
    EXPECT_DOUBLE_EQ(v(blower, "Unit Weight").toDouble(), 210);
    EXPECT_DOUBLE_EQ(v(blower, "Price").toDouble(), 2000);
    // 2000 x 0.55 = 1100, and the mark-up of 0.3 then makes the quote 1430. Extended is list price
    // times quantity, 2000 x 3, not cost or quote.
    EXPECT_DOUBLE_EQ(v(blower, "Cost").toDouble(), 1100);
    EXPECT_DOUBLE_EQ(v(blower, "Quote").toDouble(), 1430);
    EXPECT_DOUBLE_EQ(v(blower, "Quantity").toDouble(), 3);
    EXPECT_DOUBLE_EQ(v(blower, "Extended").toDouble(), 6000);
    EXPECT_EQ(v(blower, "Tag").toString(), "SF-1");

    const QSqlRecord& motor = rows[1];
    EXPECT_DOUBLE_EQ(v(motor, "RPM").toDouble(), 1750);
    EXPECT_EQ(v(motor, "Volts").toInt(), 460);
    EXPECT_EQ(v(motor, "Frame").toString(), "145T");
    // Series belongs to the blower row; the other rows leave it null.
    EXPECT_TRUE(v(motor, "Series").isNull());
    EXPECT_DOUBLE_EQ(v(motor, "Cost").toDouble(), 170.78); // 310.5 x 0.55 = 170.775, half a cent up

    // Cost and quote are rounded to cents, price and extended are not: 12.345 x 0.55 = 6.78975
    // gives 6.79, that x 1.3 = 8.827 gives 8.83, but 12.345 x 4.5 stays 55.5525.
    const QSqlRecord& user = rows[2];
    EXPECT_DOUBLE_EQ(v(user, "Price").toDouble(), 12.345);
    EXPECT_DOUBLE_EQ(v(user, "Cost").toDouble(), 6.79);
    EXPECT_DOUBLE_EQ(v(user, "Quote").toDouble(), 8.83);
    EXPECT_DOUBLE_EQ(v(user, "Extended").toDouble(), 55.5525);
    // A bench line without a speed leaves the column null rather than 0.
    EXPECT_TRUE(v(user, "RPM").isNull());

    // The clean-up.
    EXPECT_TRUE(mForm->txtWorkBenchRPM->text().isEmpty());
    // The rated results (speed, power, efficiency) are emptied after placing, while the CFM the
    // user entered stays in its box.
    EXPECT_TRUE(mForm->txtWorkBenchHP->text().isEmpty());
    EXPECT_TRUE(mForm->txtWorkBenchSE->text().isEmpty());
    EXPECT_EQ(mForm->txtWorkBenchCFM->text(), "4200");
    EXPECT_EQ(gDialogResult, -1);
    // After placing, the cart's data control has to stand on a row of the new group, so that the
    // window shows the fan just placed.
    ASSERT_TRUE(mForm->datOrderDetails->hasCurrent());
    EXPECT_EQ(mForm->datOrderDetails->recordset().number(QStringLiteral("[Group ID]")), 8);
    EXPECT_TRUE(messages().shown().isEmpty());
    // The bench lines stay as stored.
    EXPECT_EQ(
        gPriceDb->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=?"), { mOrder })
            .toInt(),
        3);
}

// An empty cart starts at 1 and a new fan takes the highest id plus one, 7 to 8. A fan taken back
// keeps its own id 5 although 7 is in use, so it does not move to a new group.
TEST_F(PlaceBenchTest, GroupIdsOfANewFanAndOfACartFanTakenBack)
{
    struct Case {
        const char* name;
        int32_t highestGroup; // 0: an empty cart
        int32_t cursorGroup;
        int32_t expected;
    };
    for (const Case& c : { Case { "empty_cart", 0, 0, 1 }, Case { "after_group_7", 7, 0, 8 },
             Case { "taken_back", 7, 5, 5 } }) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor]"));
        if (c.highestGroup > 0)
            addLine(mOrder, c.highestGroup, QStringLiteral("BLOWERS"), 1, 100, 55, 71.5);
        // Set before the bench lines are written, because line copies it into their Group ID.
        mForm->mCursorGroupId = c.cursorGroup;
        blowerLine();
        line(QStringLiteral("OPTION"), QStringLiteral("ONE-OPT"), QStringLiteral("Guard"), 40, 3);
        gBenchGroupId = -1;
        ASSERT_TRUE(mForm->PlaceBenchInCart());
        EXPECT_EQ(gBenchGroupId, c.expected);
        EXPECT_EQ(group(c.expected).size(), 2);
        // Placing ends the link to the cart group; otherwise the next new fan would go into the
        // group of the one just placed.
        EXPECT_EQ(mForm->mCursorGroupId, 0);
    }
}

// Option lines can change the blower row itself. IN-CAB and MDX select another catalogue model and
// are not placed as rows; INS-ADDER changes the code to the insulated part number and does remain
// as a row of its own.
TEST_F(PlaceBenchTest, MarkerVariants)
{
    struct Case {
        const char* name;
        const char* series;
        QStringList markers; // bench lines after the blower line
        const char* blowerName;
        double price;
        const char* code;
        const char* placedSeries;
        const char* placedName;
        const char* notes;
        QStringList placedCodes; // codes of the group's rows
    };
    // Notes keep this description when no catalogue variant is read; in the cabinet and damper
    // cases they begin with a part number instead.
    const char* desc = "785-18 inline duct blower [CW TH]";
    // Traced for cabinet_785: 785 and PB-18 become 785INS and PB-18INS, whose row gives price 2400
    // and code PB18I. IN-CAB with MDX leaves name, price and code as they were. When the changed
    // name is not in the catalogue, as with PB-RJX-9, the row takes the new name but keeps the
    // bench line's price, code and description.
    const QList<Case> cases {
        { "plain", "785", {}, "PB-18", 2000, "PB18", "785", "PB-18", desc, { "PB18" } },
        { "cabinet_785", "785", { "IN-CAB" }, "PB-18", 2400, "PB18I", "785INS", "PB-18INS", "PB18I [CW TH]",
            { "PB18I" } },
        { "cabinet_785dd_ec", "785DD-EC", { "IN-CAB" }, "PB-18", 2700, "PB18DI", "785DDI-EC", "PB-18-INS",
            "PB18DI [CW TH]", { "PB18DI" } },
        { "cabinet_other_series", "KXJ", { "IN-CAB" }, "PB-18", 2000, "PB18", "KXJ", "PB-18", "PB18 [CW TH]",
            { "PB18" } },
        { "adder", "785", { "INS-ADDER" }, "PB-18", 2000, "PB18-INSUL", "785", "PB-18", desc,
            { "PB18-INSUL", "INS-ADDER" } },
        { "adder_beside_cabinet", "785", { "IN-CAB", "INS-ADDER" }, "PB-18", 2400, "PB18I", "785INS",
            "PB-18INS", "PB18I [CW TH]", { "PB18I", "INS-ADDER" } },
        { "damper_x_model", "PW", { "MDX" }, "PW12RJS-03", 900, "PW12RJX", "PW", "PW12RJX-03",
            "PW12RJX [CW TH]", { "PW12RJX" } },
        { "damper_beside_cabinet", "785", { "IN-CAB", "MDX" }, "PB-18", 2000, "PB18", "785", "PB-18",
            "PB18 [CW TH]", { "PB18" } },
        { "variant_not_in_catalogue", "785", { "MDX" }, "PB-RJS-9", 1500, "PB18", "785", "PB-RJX-9", desc,
            { "PB18" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor]"));
        bench(QString::fromLatin1(c.series), QString::fromLatin1(c.blowerName), QStringLiteral("3"));
        // The odd price of 1500 matches no catalogue row, so finding it in the cart proves that it
        // came from the bench line.
        blowerLine(QString::fromLatin1(c.blowerName),
            c.name == QLatin1String("variant_not_in_catalogue") ? 1500 : 2000);
        for (const QString& marker : c.markers)
            line(QStringLiteral("OPTION"), marker, marker + QStringLiteral(" option"), 145, 3);
        gBenchGroupId = -1;
        ASSERT_TRUE(mForm->PlaceBenchInCart());
        // The cart was just emptied and the fan is new, so its group id is 1 in every round.
        const QList<QSqlRecord> rows = group(1);
        QStringList codes;
        for (const QSqlRecord& r : rows)
            codes << v(r, "Code").toString();
        EXPECT_EQ(codes, c.placedCodes);
        ASSERT_FALSE(rows.isEmpty());
        const QSqlRecord& blower = rows.first();
        EXPECT_EQ(v(blower, "Series").toString(), c.placedSeries);
        EXPECT_EQ(v(blower, "Item Name").toString(), c.placedName);
        EXPECT_EQ(v(blower, "Group Name").toString(), c.placedName);
        EXPECT_DOUBLE_EQ(v(blower, "Price").toDouble(), c.price);
        EXPECT_DOUBLE_EQ(v(blower, "Extended").toDouble(), c.price * 3);
        EXPECT_EQ(v(blower, "Code").toString(), c.code);
        EXPECT_EQ(v(blower, "Notes").toString(), c.notes);
        // The flags live in the form and must not leak into the next fan. The cabinet flag has to
        // be cleared in every case; the adder flag is checked just for cases without IN-CAB.
        EXPECT_FALSE(mForm->mInsulatedCabinet);
        EXPECT_FALSE(mForm->mInsulationAdder && !c.markers.contains(QStringLiteral("IN-CAB")));
    }
}

// The insulated model's price comes from the column of the active price list: 3100 here, against
// 2400 with US pricing.
TEST_F(PlaceBenchTest, CanadianPriceOfTheInsulatedModel)
{
    gCanadaPricing = true;
    blowerLine();
    line(QStringLiteral("OPTION"), QStringLiteral("IN-CAB"), QStringLiteral("Insulated cabinet"), 400, 3);
    ASSERT_TRUE(mForm->PlaceBenchInCart());
    const QList<QSqlRecord> rows = group(1);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(v(rows[0], "Price").toDouble(), 3100);
}

// The column records the horsepower a fan needs while no motor is chosen. It stays null with a
// motor, and also when the speed is unchanged and a blower pulley is known; a changed speed or a
// missing pulley writes the power box's 1.62. With the drives ticked, the value comes from the
// drive selection instead, "3 HP" read as 3.
TEST_F(PlaceBenchTest, CalculatedMotorHp)
{
    struct Case {
        const char* name;
        float motorHp;
        int32_t editedRpm;
        const char* rpmBox;
        const char* blowerPulley;
        bool drives;
        // A default QVariant is null, which the loop below turns into a check that the column is
        // null.
        QVariant expected; // Null: not written
        bool noRpmNotice;
    };
    const QList<Case> cases {
        { "motor_chosen", 2, 0, "905", "", true, QVariant(), false },
        // The bench's HP as typed (1.62), not the tail of the Single it is held in (1.6200000047683716).
        { "no_motor_speed_changed", 0, 850, "905", "AK84", false, 1.62, false },
        { "no_motor_same_speed_with_pulley", 0, 905, "905", "AK84", false, QVariant(), false },
        { "no_motor_same_speed_no_pulley", 0, 905, "905", "", false, 1.62, false },
        { "no_motor_drives_chosen_again", 0, 0, "", "", true, 3.0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor]"));
        messages().clear();
        blowerLine();
        mForm->mMotorHp = c.motorHp;
        mForm->mEditedFanRpm = c.editedRpm;
        // The notice has its own flag for having been shown, so it is reset in each round; a flag
        // left set could keep a later case silent.
        mForm->mNoRpmNoticeShown = false;
        mForm->txtWorkBenchRPM->setText(QString::fromLatin1(c.rpmBox));
        mForm->txtWorkBenchHP->setText(QStringLiteral("1.62"));
        mForm->mDriveBlowerPulley = QString::fromLatin1(c.blowerPulley);
        mForm->chkDrives->setChecked(c.drives);
        gDrive.FormActive = true;
        gDrive.MotorHp = QStringLiteral("3 HP");
        // An answer is queued just for the case that expects a message.
        if (c.noRpmNotice)
            messages().setNextAnswer(platform::ResultOk);
        gBenchGroupId = -1;
        ASSERT_TRUE(mForm->PlaceBenchInCart());
        const QList<QSqlRecord> rows = group(1);
        ASSERT_EQ(rows.size(), 1);
        const QVariant hp = v(rows[0], "Calculated Motor HP");
        if (c.expected.isNull())
            EXPECT_TRUE(hp.isNull());
        else
            EXPECT_DOUBLE_EQ(hp.toDouble(), c.expected.toDouble());
        if (c.drives && c.motorHp <= 0)
            EXPECT_FALSE(gDrive.FormActive) << "the drives are chosen again";
        // The whole list is compared, so a second or unexpected message fails the case as well as
        // a missing one.
        EXPECT_EQ(messages().shownTexts(),
            c.noRpmNotice ? QStringList { "You must enter a CFM/SP for correct Drive configuration" }
                          : QStringList {});
    }
}

// The expected figures come from RateDirectDriveFan for the same model, so the test checks that
// placing carries them into the right columns, not the figures themselves. The first model of the
// table is used, which ties it to no particular name.
TEST_F(PlaceBenchTest, DirectDriveColumns)
{
    ASSERT_NE(gDbfDb, nullptr);
    const QList<QSqlRecord> models
        = gDbfDb->rows(QStringLiteral("SELECT [MODEL] FROM [DDModels] ORDER BY rowid LIMIT 1"));
    ASSERT_FALSE(models.isEmpty());
    const QString model = models.first().value(0).toString().trimmed();
    DirectDrivePoint rated;
    rated.Model = model;
    ASSERT_TRUE(RateDirectDriveFan(rated));
    ASSERT_GT(rated.HiRPM, 0);

    struct Case {
        const char* name;
        QString rpmBox;
        double unitWeight;
        double expectedRpm;
        double expectedBhp;
    };
    // No speed and the top speed both give HiRPM and scale the 1.62 by BhpFactor. A speed 200 rpm
    // lower is kept, and its BHP stays 1.62.
    const QList<Case> cases {
        { "no_speed", QStringLiteral("0"), 0, rated.HiRPM, 1.62 * double(rated.BhpFactor) },
        { "top_speed", QString::number(rated.HiRPM), 55, rated.HiRPM, 1.62 * double(rated.BhpFactor) },
        { "own_speed", QString::number(rated.HiRPM - 200), 0, rated.HiRPM - 200, 1.62 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor]"));
        bench(QStringLiteral("DDX"), model, QStringLiteral("1"));
        // These boxes are set after bench, which ticks the drives and clears direct drive.
        mForm->chkDrives->setChecked(false);
        mForm->chkDirectDriveOnWorkBench->setChecked(true);
        mForm->txtWorkBenchRPM->setText(c.rpmBox);
        // The null ship weight is an explicit key, so blowerLine does not put its own 240 there
        // and the table's weight is used.
        blowerLine(model, 800, { { "Unit Weight", c.unitWeight }, { "Ship Weight", QVariant() } });
        gBenchGroupId = -1;
        ASSERT_TRUE(mForm->PlaceBenchInCart());
        const QList<QSqlRecord> rows = group(1);
        ASSERT_EQ(rows.size(), 1);
        const QSqlRecord& blower = rows[0];
        EXPECT_EQ(v(blower, "Direct Drive").toInt(), -1);
        // A weight on the bench line, 55 in the second case, wins over the table; 0 counts as no
        // weight.
        EXPECT_DOUBLE_EQ(v(blower, "Unit Weight").toDouble(),
            c.unitWeight > 0 ? c.unitWeight : vb::SingleValue(rated.UnitWeight));
        EXPECT_DOUBLE_EQ(v(blower, "Ship Weight").toDouble(), vb::SingleValue(rated.ShipWeight));
        EXPECT_DOUBLE_EQ(v(blower, "Motor RPM").toDouble(), double(rated.HiRPM));
        EXPECT_EQ(v(blower, "DD Sound").toString(), DirectDriveSoundText(rated.DbaFeet, rated.Dba));
        EXPECT_EQ(v(blower, "DD Motor Phase").toString(), rated.PhaseText);
        EXPECT_DOUBLE_EQ(v(blower, "HP").toDouble(), vb::SingleValue(rated.MotorHP));
        EXPECT_NEAR(v(blower, "RPM").toDouble(), c.expectedRpm, 1e-3);
        EXPECT_NEAR(v(blower, "BHP").toDouble(), c.expectedBhp, 1e-6);
        // bench did fill mDriveBelt, so a null here shows that the unticked drives box decides,
        // not an empty field.
        EXPECT_TRUE(v(blower, "Belt").isNull()) << "no drive columns without drives";
    }
}

// A direct-drive fan the price list gives no weight takes the direct-drive table's weights, and
// its motor's HP, as the table gives them: the row holds 41.3, not the 41.2999992370605 of a
// Single widened to a Double, and the cart's Ship Weight box adds the three fans up so.
TEST_F(PlaceBenchTest, DirectDriveFiguresAreStoredAsTheTableGivesThem)
{
    ASSERT_NE(gDbfDb, nullptr);
    const QString model = gDbfDb->sql()
                              .scalar(QStringLiteral("SELECT [MODEL] FROM [DDModels] ORDER BY rowid LIMIT 1"))
                              .toString()
                              .trimmed();
    ASSERT_FALSE(model.isEmpty());
    struct Case {
        const char* name;
        double unitWeight, shipWeight, motorHp; // the table's figures, lb and HP
        double storedShip; // a table without a ship weight: the unit weight and 15 lb of crate
        const char* shipBox; // three fans
    };
    // With no ship weight in the table the crate is added: 41.3 + 15 = 56.3, and three fans make
    // 168.9 in the box. A table that gives one is used directly, 60.3 x 3 = 180.9.
    const Case cases[] = {
        { "roof_exhauster", 41.3, 60.3, 0.33, 60.3, "180.9" },
        { "heavier_crate", 41.3, 60.7, 0.33, 60.7, "182.1" },
        { "crate_added", 41.3, 0, 0.333, 56.3, "168.9" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The table as read, in memory: the file stays as it is.
        gDbfDb->sql().execute(
            QStringLiteral(
                "UPDATE [DDModels] SET [Unit_wgt]=?, [Ship_wgt]=?, [Motor_HP]=? WHERE trim([MODEL])=?"),
            { c.unitWeight, c.shipWeight, c.motorHp, model });
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor]"));
        bench(QStringLiteral("DDX"), model, QStringLiteral("3"));
        mForm->chkDrives->setChecked(false);
        mForm->chkDirectDriveOnWorkBench->setChecked(true);
        // Zero weights on the bench line let the table's figures in.
        blowerLine(model, 800, { { "Unit Weight", 0 }, { "Ship Weight", 0 } });
        gBenchGroupId = -1;
        ASSERT_TRUE(mForm->PlaceBenchInCart());
        const QList<QSqlRecord> rows = group(1);
        ASSERT_EQ(rows.size(), 1);
        // Compared exactly, because the point is the stored digits: a Single widened to a Double
        // would differ from 41.3 in the seventh decimal.
        EXPECT_EQ(v(rows[0], "Unit Weight").toDouble(), c.unitWeight);
        EXPECT_EQ(v(rows[0], "Ship Weight").toDouble(), c.storedShip);
        EXPECT_EQ(v(rows[0], "HP").toDouble(), c.motorHp);
        EXPECT_EQ(mForm->txtShipWeight->text(), QLatin1String(c.shipBox));
    }
}

// The suggestion is the number of fans divided by the multiple, rounded up: 5 / 2 gives 3 and 4 /
// 2 gives 2. It is just a proposal, since the typed 3 is stored for four fans. A single fan or an
// option with a multiple of 1 keeps the bench quantity and opens no dialog.
TEST_F(PlaceBenchTest, OrderQuantityOfAnOptionSoldInMultiples)
{
    struct Case {
        const char* name;
        const char* fans;
        const char* code;
        const char* typed; // null: no dialog expected
        QStringList shown;
        double quantity;
    };
    const QList<Case> cases {
        { "five_fans_suggest_three", "5", "PAIR-OPT", "3",
            { "Pair option", "Number of fans (PB-18)", "5", "Order Quantity for Option (suggested 3)", "3" },
            3 },
        { "four_fans_typed_three", "4", "PAIR-OPT", "3",
            { "Pair option", "Number of fans (PB-18)", "4", "Order Quantity for Option (suggested 2)", "2" },
            3 },
        { "one_fan", "1", "PAIR-OPT", nullptr, {}, 1 },
        { "sold_singly", "5", "ONE-OPT", nullptr, {}, 5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor]"));
        bench(QStringLiteral("785"), QStringLiteral("PB-18"), QString::fromLatin1(c.fans));
        blowerLine();
        line(QStringLiteral("OPTION"), QString::fromLatin1(c.code), QStringLiteral("Pair option"), 240,
            QString::fromLatin1(c.fans).toDouble());
        QStringList shown;
        // Emptied so that the count after placing covers this round alone.
        dialogs().calls.clear();
        if (c.typed) {
            const QString typed = QString::fromLatin1(c.typed);
            // The step runs later, inside PlaceBenchInCart. By then the local typed is out of
            // scope and so is captured by value, while shown lives to the end of the round and can
            // be captured by reference.
            dialogs().nextModalSteps.push_back([&shown, typed] {
                frmAdjustQuantity* f = frmAdjustQuantity::instance();
                // The texts are read before the quantity is overwritten, so the last one is the
                // form's own suggestion.
                shown << f->lblOption->text() << f->lblFanQty->text() << f->txtFanQty->text()
                      << f->lblAdjustQty->text() << f->txtAdjustQty->text();
                f->txtAdjustQty->setText(typed);
                f->cmdClose_Click();
                return 1;
            });
        }
        gBenchGroupId = -1;
        ASSERT_TRUE(mForm->PlaceBenchInCart());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(dialogs().calls.size(), c.typed ? 1 : 0);
        const QList<QSqlRecord> rows = group(1);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_DOUBLE_EQ(v(rows[1], "Quantity").toDouble(), c.quantity);
        // Extended follows the adjusted quantity, not the number of fans: 240 x 3 = 720 in the
        // first case.
        EXPECT_DOUBLE_EQ(v(rows[1], "Extended").toDouble(), 240 * c.quantity);
    }
}

// Two lines at 0 share one message, and the single queued answer matches that. The lines are
// placed all the same, with cost and quote 0.
TEST_F(PlaceBenchTest, OneIncompletePricingMessage)
{
    blowerLine();
    line(QStringLiteral("OPTION"), QStringLiteral("ONE-OPT"), QStringLiteral("Guard"), 0, 3);
    line(QStringLiteral("MOTORS"), QStringLiteral("NO-SUCH-MOTOR"), QStringLiteral("2 HP ODP"), 0, 3);
    messages().setNextAnswer(platform::ResultOk);
    ASSERT_TRUE(mForm->PlaceBenchInCart());
    EXPECT_EQ(messages().shownTexts(), QStringList { kIncomplete });
    const QList<QSqlRecord> rows = group(1);
    ASSERT_EQ(rows.size(), 3);
    for (int i : { 1, 2 }) {
        EXPECT_DOUBLE_EQ(v(rows[i], "Cost").toDouble(), 0);
        EXPECT_DOUBLE_EQ(v(rows[i], "Quote").toDouble(), 0);
    }
}

// The factory is asked for only when a line lacks its price: a catalogue row that lists the line
// at 0 prices it so by design, and a user item carries its user's own price.
TEST_F(PlaceBenchTest, IncompletePricingOnlyForLinesWithoutAPrice)
{
    // The listed price of 0 and the absent price in the row after it are the two cases to tell
    // apart: 0 is a price, a null one is missing.
    row("Mounting",
        { { "Part Number", "MTG-FREE" }, { "Minimum HP", 0 }, { "Maximum HP", 1 }, { "US Price", 0 },
            { "Canada Price", 0 } });
    row("Mounting", { { "Part Number", "MTG-UNPRICED" }, { "Minimum HP", 0 }, { "Maximum HP", 1 } });
    // Part number and reference differ on purpose. The bench line carries FREE-REF, so the option
    // has to be found by its reference.
    row("Option Index",
        { { "Series", "785" }, { "Part Number", "FREE-OPT" }, { "Reference", "FREE-REF" }, { "US Price", 0 },
            { "Canada Price", 0 } });
    const struct {
        const char* name;
        const char* type;
        const char* code;
        bool asked;
    } cases[] = {
        { "mounting_listed_at_0", "MOUNTING", "MTG-FREE", false },
        { "mounting_band_without_price", "MOUNTING", "MTG-UNPRICED", true },
        { "mounting_without_band", "MOUNTING", "", true },
        { "option_listed_at_0", "OPTION", "FREE-REF", false },
        { "option_not_listed", "OPTION", "GONE-REF", true },
        { "user_item_at_0", "USER", "U-1", false },
        { "drives_at_0", "DRIVES", "DRIVES", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor] where [Order Id]=?"), { mOrder });
        gPriceDb->execute(QStringLiteral("delete from [Order Details] where [Order Id]=?"), { mOrder });
        blowerLine();
        line(QString::fromLatin1(c.type), QString::fromLatin1(c.code), QStringLiteral("Line at 0"), 0, 3);
        // Queued just where the question is expected, so that no unused answer is left for the
        // next round.
        if (c.asked)
            messages().setNextAnswer(platform::ResultOk);
        gBenchGroupId = -1;
        ASSERT_TRUE(mForm->PlaceBenchInCart());
        EXPECT_EQ(messages().shownTexts(), c.asked ? QStringList { kIncomplete } : QStringList());
        // Asking for factory pricing does not stop the placing: blower and line are in the cart in
        // every case.
        EXPECT_EQ(group(1).size(), 2);
    }
}

// Only the two marker lines stay behind: a user item saved without a code goes with its fan.
TEST_F(PlaceBenchTest, ALineWithoutACodeIsPlaced)
{
    blowerLine();
    // Written through row instead of line, which takes the code as a string, so that the column
    // gets an explicit null.
    row("Group Cursor",
        { { "Order Id", mOrder }, { "Group ID", 0 }, { "Type", "USER" }, { "Code", QVariant() },
            { "Item Name", "Roof curb" }, { "Price", 310 }, { "Quantity", 3 } });
    ASSERT_TRUE(mForm->PlaceBenchInCart());
    const QList<QSqlRecord> rows = group(1);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(v(rows[1], "Item Name").toString(), "Roof curb");
    // A null code converts to an empty string, so this accepts either form in the cart.
    EXPECT_EQ(v(rows[1], "Code").toString(), "");
    EXPECT_DOUBLE_EQ(v(rows[1], "Extended").toDouble(), 930);
}

TEST_F(PlaceBenchTest, FailureLeavesNoPartOfTheGroup)
{
    // Run for a new fan and for one taken back from group 5, since both must leave the cart and
    // the form as they were.
    for (const int32_t cursorGroup : { 0, 5 }) {
        SCOPED_TRACE(cursorGroup);
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor]"));
        // The trigger outlives a round, and creating it a second time would fail. The first round
        // has none yet, hence the "if exists".
        gPriceDb->execute(QStringLiteral("drop trigger if exists FailOnOption"));
        messages().clear();
        mForm->txtWorkBenchRPM->setText(QStringLiteral("905"));
        // The cart's own fan in group 3 must survive, which a clean-up that emptied the whole
        // order would not allow.
        addLine(mOrder, 3, QStringLiteral("BLOWERS"), 1, 100, 55, 71.5);
        mForm->mCursorGroupId = cursorGroup;
        blowerLine();
        line(QStringLiteral("MOTORS"), QStringLiteral("M-2"), QStringLiteral("2 HP"), 310, 3);
        line(QStringLiteral("OPTION"), QStringLiteral("ONE-OPT"), QStringLiteral("Guard"), 40, 3);
        // The third row of the group cannot be written.
        gPriceDb->execute(
            QStringLiteral("create trigger FailOnOption before insert on [Order Details] "
                           "when new.[Type]='OPTION' begin select raise(abort, 'disk full'); end"));
        messages().setNextAnswer(platform::ResultOk);
        gBenchGroupId = -1;
        // The blower and motor rows are written before the option row fails. SQLite's raise(abort)
        // undoes just the failing statement, so those two have to be taken back by the placing
        // itself.
        EXPECT_FALSE(mForm->PlaceBenchInCart());
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_TRUE(messages().shownTexts().first().contains(QLatin1String("disk full")));
        EXPECT_EQ(cartRows(), 1) << "only the cart's own fan";
        // Group id, cursor group and speed box keep their values, so the same bench can be placed
        // again after the failure.
        EXPECT_EQ(gBenchGroupId, -1);
        EXPECT_EQ(mForm->mCursorGroupId, cursorGroup);
        EXPECT_EQ(mForm->txtWorkBenchRPM->text(), "905");
    }
    gPriceDb->execute(QStringLiteral("drop trigger FailOnOption"));
}

// The demo's EC duct blower chosen on the bench as a user does, its insulated cabinet and the
// speed potentiometer serving two fans ticked in the tree: stored and placed as the insulated model.
TEST_F(PlaceBenchTest, DemoDuctBlowerWithItsInsulatedCabinet)
{
    // Removes the fixture's own PB blowers, so that the series and models offered for the duct
    // blower come from the demo's catalogue.
    gPriceDb->execute(QStringLiteral("delete from [Blowers] where [Model] like 'PB-%'"));
    // Unlike the other tests, this one needs the placing to store the ticked tree as bench lines,
    // which the loading mark would prevent.
    mForm->mLoadingBench = false;
    mForm->mMotorHp = 0;
    mForm->mDriveBlowerPulley.clear();
    // New Fan's lists on an empty bench: the series as the window offers them.
    {
        const QSignalBlocker quiet(mForm->cboList);
        mForm->cboList->setCurrentIndex(-1);
    }
    gBenchGroupId = -1;
    mForm->cmdAddNew_Click();
    messages().clear();
    const int series = mForm->cboSeries->findText(QStringLiteral("785DD-EC"));
    ASSERT_GE(series, 0);
    mForm->cboSeries->setCurrentIndex(series);
    const int model = mForm->cboList->findText(QStringLiteral("785DD-EC10"));
    ASSERT_GE(model, 0);
    // Signals are not blocked here, so the form's own handlers respond to the choice as they do
    // for a user.
    mForm->cboList->setCurrentIndex(model);
    {
        const QSignalBlocker quiet(mForm->cboQuantity);
        mForm->cboQuantity->setEditable(true);
        mForm->cboQuantity->setEditText(QStringLiteral("5"));
    }
    EXPECT_FALSE(mForm->chkDrives->isChecked());
    EXPECT_FALSE(mForm->chkDirectDriveOnWorkBench->isChecked());
    for (const char* caption : { "Insulated Cabinet", "Remote Speed Potentiometer, serves two fans" }) {
        bool ticked = false;
        // Tree lines count from 1, and captions are matched by their beginning, so text after the
        // name does not matter. The search ends at the first match.
        for (int line = 1; line <= gTreeItemCount && !ticked; ++line) {
            if (gTreeItems[size_t(line)].Caption.startsWith(QLatin1String(caption))) {
                const int node = mForm->pvTree->findKey(TreeNodeKey(line));
                // Setting the box and then calling the handler together make up a user's click;
                // the handler is called directly with the node.
                mForm->pvTree->setCheckState(node, 1);
                mForm->pvTree_NodeCheck(node);
                ticked = true;
            }
        }
        EXPECT_TRUE(ticked) << caption;
    }
    QStringList shown;
    // Closes the dialog without typing, so the suggestion is accepted: 5 fans with one
    // potentiometer for two give 3.
    dialogs().nextModalSteps.push_back([&shown] {
        frmAdjustQuantity* f = frmAdjustQuantity::instance();
        shown << f->lblFanQty->text() << f->txtAdjustQty->text();
        f->cmdClose_Click();
        return 1;
    });
    messages().clear();
    gBenchGroupId = -1;
    ASSERT_TRUE(mForm->PlaceBenchInCart());
    // The dialog names the model chosen on the bench, although the row is placed as
    // 785DD-EC10-INS.
    EXPECT_EQ(shown, (QStringList { "Number of fans (785DD-EC10)", "3" }));
    EXPECT_EQ(gBenchGroupId, 1);
    EXPECT_EQ(cartRows(), 2);
    const QList<QSqlRecord> rows = group(1);
    QStringList codes;
    for (const QSqlRecord& r : rows)
        codes << v(r, "Code").toString() + QLatin1Char('x') + v(r, "Quantity").toString();
    // Two rows from three ticked things: the cabinet is absorbed into the blower's model, while
    // the potentiometer is a row of its own with its adjusted quantity of 3.
    EXPECT_EQ(codes, (QStringList { "785DD-EC10-INSx5", "SPD-2x3" }));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(v(rows[0], "Series").toString(), "785DDI-EC");
    EXPECT_EQ(v(rows[0], "Item Name").toString(), "785DD-EC10-INS");
    EXPECT_DOUBLE_EQ(v(rows[0], "Price").toDouble(), 2260);
    EXPECT_DOUBLE_EQ(v(rows[0], "Extended").toDouble(), 2260 * 5);
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join(QLatin1Char('|')).toStdString();
}

} // namespace
