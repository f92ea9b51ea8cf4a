// Storing the bench as its priced lines in [Group Cursor]: the rows of each kind in the order
// written, their costs and quotes, the fan quantity, the blower's CW part number, the rotation
// line, the three drive-line cases, motors of 1/6 and 1/3 HP, and a failure that leaves the
// previous lines whole. The tree is a fixture tree, the catalogue rows the test's own. Then a tag
// its field refuses, typed in the window shown on a demo project's bench fan.

#include "cart/bench_lines.h"
#include "cart/workbench_items.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "engine/engine_globals.h"
#include "platform/gui/data_control.h"

#include "platform/gui/product_tree.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <tuple>
#include <utility>

using testing_support::messages;

namespace {

// Lines of the fixture tree.
enum FixtureLine : int {
    // Values are one-based indexes into gTreeItems, in the order fixtureTree() fills them.
    // kLineCount repeats the last value, so loops over the lines run to and including it, and a
    // new line has to go in before it.
    kBlowerLine = 1,
    kMountingLine,
    kUserLine,
    kVfdLine,
    kPartLine,
    kRotationLine,
    kDischargeOption,
    kSwitchOption,
    kOtherSeriesOption,
    kLineCount = kOtherSeriesOption,
};

// Builds a cart window whose bench, tree, drive and catalogue are all set by hand, so that each
// expected price can be worked out from the numbers below. The tests change this shared state
// directly and then call StoreBenchToGroupCursor(), reading the result back from the database.
class BenchStoreTest : public testing_support::CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        // The price column and the Canada switch are globals, so they are set here rather than
        // left to whatever ran before. The expected prices are those of the US Price column.
        gPriceField = QStringLiteral("US Price");
        gCanadaPricing = false;
        mOrder = addProject();
        mForm = loadCart(mOrder);
        // Boxes shown while the cart loads must not count against a test that expects none.
        messages().clear();
        catalogue();
        fixtureTree();
        // Comes after catalogue(), which sets mBlowerId to the id of the row just inserted; before
        // that it is 0.
        bench(QStringLiteral("FIXS"), QStringLiteral("FIX-10"), mBlowerId);
        // A fraction of 0.3 with method 0 gives the quotes expected below: a cost of 550 becomes
        // 550 * 1.3 = 715.
        mForm->mMarkUpFraction = 0.3f;
        mForm->mMarkUpMethod = 0;
        mForm->mCursorGroupId = 7;
        // A store made while this flag is true does nothing, so it has to be off before a test can
        // store.
        mForm->mLoadingBench = false;
        motor(2, QStringLiteral("TEFC"), QStringLiteral("3 Phase"), 460, 145, 1750);
        // The drive chosen for this model and its 2 HP motor in the 145 frame on the visible
        // window: priced without a search.
        gDrive.FormModel = QStringLiteral("FIX-10");
        gDrive.FormActive = true;
        gDrive.MotorHp = QStringLiteral("2");
        gDrive.MotorFrame = 145;
        // The seeded parts bear the number after the backslash, such as FIX-BP. Together they cost
        // 10 + 40 + 70 + 5 = 125, the price expected for the drive line when no platform is added.
        gDrive.Belt = QStringLiteral("B999 \\ B999 / 5L1020");
        gDrive.BlowerPulley = QStringLiteral("M-BK60 \\ FIX-BP");
        gDrive.MotorPulley = QStringLiteral("M-1VP40X78 \\ FIX-MP");
        gDrive.Bushing = QStringLiteral("SDS \\ FIX-BU");
        gDrive.Platform.clear();
        gRotationText = QStringLiteral("CW TH");
    }
    void TearDown() override
    {
        // A global outlives the form, so the text is cleared to keep it out of the next test.
        gRotationText.clear();
        // An empty bench: the window then closes without asking about the fan on it.
        {
            // Blocked signals let the index change without running the window's handlers for a
            // newly chosen model.
            const QSignalBlocker quiet(mForm->cboList);
            mForm->cboList->setCurrentIndex(-1);
        }
        CartWindowTest::TearDown();
    }

    // Returns the id of the inserted row, which catalogue() keeps for the blower; the other
    // callers ignore it.
    qint64 row(const char* table, QVariantMap fields) { return insert(QString::fromLatin1(table), fields); }

    // Inserts one motor whose type, phase and volts are given as column names. Flags are stored as
    // -1 for true and 0 for false. A motor with triVoltage set has none of the single-volt columns
    // turned on, so its volts argument is ignored and may be empty.
    void motorRow(const char* part, double hp, const char* type, const char* phase, const char* volts,
        const char* frame, double price, bool premium, bool triVoltage = false)
    {
        QVariantMap m { { "Part Number", part }, { "Description", QStringLiteral("Motor %1").arg(part) },
            { "HP", hp }, { "Frame", frame }, { "US Price", price }, { "Canada Price", price * 1.3 },
            { "Net Weight", 40 }, { "Ship Weight", 45 }, { "Trivoltage", triVoltage ? -1 : 0 },
            { "Premium Efficiency", premium ? -1 : 0 }, { "3450 RPM", 0 }, { "1200 RPM", 0 } };
        // Turns off all the type, phase and volts columns first; the inserts below replace the 0
        // of the chosen ones. In the other order the -1 values would be wiped out.
        for (const char* column : { "ODP", "TEFC", "ODP Two Speed", "Explosion Proof", "1 Phase", "3 Phase",
                 "115", "200", "208", "230", "460", "575" })
            m.insert(QString::fromLatin1(column), 0);
        m.insert(QString::fromLatin1(type), -1);
        m.insert(QString::fromLatin1(phase), -1);
        // Without this test an empty volts text would become a column with no name in the insert.
        if (!triVoltage)
            m.insert(QString::fromLatin1(volts), -1);
        row("Motors", m);
    }

    // An option takes two rows: Options holds its description and switch flag, Option Index its
    // series, reference and price. The stored line takes its code from the reference, as REF-OPT
    // for FIX-OPT. With the default multiplier of 1, three fans give a quantity of 3.
    void option(const char* part, const char* description, bool disconnectSwitch, const char* series,
        const char* reference, double price, double multiplier = 1)
    {
        row("Options",
            { { "Part Number", part }, { "Description", description },
                { "Disconnect Switch", disconnectSwitch ? -1 : 0 }, { "DS Box", 0 }, { "DS Cover", 0 },
                { "Carbon Filter", 0 } });
        row("Option Index",
            { { "Series", series }, { "Part Number", part }, { "Reference", reference },
                { "US Price", price }, { "Canada Price", price * 1.3 }, { "Multiplier", multiplier },
                { "Net Weight", 4 }, { "Ship Weight", 5 } });
    }

    void catalogue()
    {
        // Maximum HP 5 matters to the test of drives without a motor, where it has to fall inside
        // the platform's range of 4 to 6.
        mBlowerId = int32_t(row("Blowers",
            { { "Series", "FIXS" }, { "Model", "FIX-10" }, { "Part Number", "FIX-10-P" },
                { "CW Part Number", "FIX-10-CW" }, { "US Price", 1000 }, { "Canada Price", 1300 },
                { "Net Weight", 120 }, { "Ship Weight", 150 }, { "Maximum HP", 5 } }));
        // Cheaper than any demo motor of the same kind, so that these are the ones found.
        motorRow("FIX-M2-PE", 2, "TEFC", "3 Phase", "460", "145", 70, true);
        // Same price and ratings as the premium motor, but inserted after it. Finding this one
        // therefore shows that the premium flag breaks the tie, not the order of insertion.
        motorRow("FIX-M2", 2, "TEFC", "3 Phase", "460", "145", 70, false);
        // At 65 this is cheaper than the two motors at 70, yet it must not be found for 460 volts,
        // as its 460 column is 0.
        motorRow("FIX-M2-TRI", 2, "TEFC", "3 Phase", "", "145", 65, false, true);
        motorRow("FIX-M016", 0.167, "ODP", "1 Phase", "115", "48", 30, false);
        motorRow("FIX-M033", 0.33, "ODP", "1 Phase", "115", "48", 32, false);
        // The four parts of the drive set in SetUp(). Changing a price here changes the drive
        // total of 125, the cost of 68.75 and the bench total.
        for (const auto& [number, price] : std::initializer_list<std::pair<const char*, int>> {
                 { "B999", 10 }, { "FIX-BP", 40 }, { "FIX-MP", 70 }, { "FIX-BU", 5 } })
            row("Parts", { { "Part Number", number }, { "US Price", price } });
        row("Parts",
            { { "Part Number", "FIX-PART" }, { "Description", "Inlet guard" }, { "US Price", 50 },
                { "Net Weight", 2 }, { "Ship Weight", 3 } });
        // The multiplier of 2 makes three fans need six guards, and 6 * 50 = 300 extended.
        row("Part Index", { { "Series", "FIXS" }, { "Part Number", "FIX-PART" }, { "Multiplier", 2 } });
        // The price of 35 differs on purpose from the 30 on the tree line, so the total shows
        // which of the two was used.
        option("FIX-ROT", "Rotation and orientation", false, "FIXS", "REF-ROT", 35);
        option("FIX-OPT", "Discharge Position change", false, "FIXS", "REF-OPT", 60);
        // FIX-DS and FIX-OTHER both belong to the series OTHER, not to the bench's FIXS. They
        // differ in the switch flag, which is what lets the first be stored and leaves the second
        // out.
        option("FIX-DS", "Disconnect switch", true, "OTHER", "REF-DS", 90);
        option("FIX-OTHER", "Spark-resistant wheel", false, "OTHER", "REF-OTHER", 120);
        // Two drives suit 2 HP at 460 volts, at 900 and 950, and the tests expect the one at 900.
        // The 1 HP drive must not be taken for the 2 HP motor, and the 1/2 HP one serves the
        // motorised model.
        for (const auto& [part, hp, volts, price] :
            { std::tuple { "FIX-VFD-1", 1.0, 460, 800.0 }, std::tuple { "FIX-VFD-2", 2.0, 460, 900.0 },
                std::tuple { "FIX-VFD-2B", 2.0, 460, 950.0 }, std::tuple { "FIX-VFD-05", 0.5, 460, 600.0 } })
            row("VFDs",
                { { "Part Number", part }, { "Make", "FixDrive" }, { "HP", hp }, { "Voltage Out", volts },
                    { "Phase In", 3 }, { "Phase Out", 3 }, { "US Price", price },
                    { "Canada Price", price * 1.3 } });
    }

    void fixtureTree()
    {
        // The tree lines are a global array, so whatever an earlier load left there is reset
        // before the fixture's lines are written.
        gTreeItems.fill(TreeItem());
        // Fills what all lines share and returns a reference into the array, so the caller can go
        // on to set the fields its own kind needs.
        const auto line = [](int i, const char* category, const char* caption, bool selected) -> TreeItem& {
            TreeItem& item = gTreeItems[size_t(i)];
            item.Category = QString::fromLatin1(category);
            item.Caption = QString::fromLatin1(caption);
            item.Selected = selected;
            item.InTree = true;
            item.HasCheckBox = i > 1;
            item.Selectable = i > 1;
            item.Level = i > 1 ? 1 : 0;
            return item;
        };
        // The rotation on the blower's line decides which part number is stored: with CW it is
        // FIX-10-CW, not FIX-10-P.
        line(kBlowerLine, "Blower", "FIX-10:  $1,000.00", true).RotationText = QStringLiteral("CW TH");
        TreeItem& mounting = line(kMountingLine, "Mounting", "Motor and Drives Mounted: $85.00", true);
        mounting.PartNumber = QStringLiteral("MTG-2");
        mounting.ListPrice = Currency::fromDouble(85);
        TreeItem& user = line(kUserLine, "User", "Paint", true);
        user.UserOptionLine = true;
        user.UserCode = QStringLiteral("U-1");
        user.UserName = QStringLiteral("Special paint");
        user.UserPrice = Currency::fromDouble(25);
        // A quantity per fan, which need not be whole: 1.5 for each of 3 fans gives 4.5, and 4.5 *
        // 25 = 112.5 extended.
        user.UserQty = 1.5f;
        line(kVfdLine, "VFD", "FixDrive", true).VfdMake = QStringLiteral("FixDrive");
        line(kPartLine, "PART", "Inlet guard", true).PartNumber = QStringLiteral("FIX-PART");
        // Left unchecked, yet a row for it is expected: the rotation line is stored whatever its
        // check mark, at the price held on the line.
        TreeItem& rotation = line(kRotationLine, "OPTION", "Rotation and orientation: $30.00", false);
        rotation.PartNumber = QStringLiteral("FIX-ROT");
        rotation.ListPrice = Currency::fromDouble(30);
        line(kDischargeOption, "OPTION", "Discharge", true).PartNumber = QStringLiteral("FIX-OPT");
        line(kSwitchOption, "OPTION", "Switch", true).PartNumber = QStringLiteral("FIX-DS");
        line(kOtherSeriesOption, "OPTION", "Spark", true).PartNumber = QStringLiteral("FIX-OTHER");
        // The count and the markers go with the array and have to agree with it. The lines are in
        // place before CreateTreeNodes(), which is handed only the widget.
        gTreeItemCount = kLineCount;
        gTreeMarkers.MountingLine = kMountingLine;
        gTreeMarkers.RotationLine = kRotationLine;
        CreateTreeNodes(*mForm->pvTree);
        for (int i = 2; i <= kLineCount; ++i)
            mForm->pvTree->setCheckState(node(i), gTreeItems[size_t(i)].Selected ? 1 : 0);
    }

    // Turns a line index into the widget's own node index by way of the key; the two numberings
    // are not to be mixed.
    int node(int line) const { return mForm->pvTree->findKey(TreeNodeKey(line)); }

    // Puts a fan on the bench by filling the boxes directly. The signals of the two lists, the
    // quantity and the RPM box are blocked, so that a half-filled bench does not set off the
    // window's handlers. An id with no row in Blowers, such as -5, gives a bench without a blower.
    void bench(const QString& series, const QString& model, int32_t blowerId, const QString& quantity = "3")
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
            // The blower's id travels as the item's data; the visible text is just the model.
            mForm->cboList->addItem(model, blowerId);
            mForm->cboList->setCurrentIndex(0);
        }
        setQuantity(quantity);
        const QSignalBlocker quietRpm(mForm->txtWorkBenchRPM);
        mForm->txtWorkBenchRPM->setText(QStringLiteral("900"));
        mForm->txtModel->setText(model);
        mForm->txtTag->setText(QStringLiteral("EF-1"));
        mForm->txtUserNotes->setPlainText(QStringLiteral("Roof, north side"));
    }

    // Takes any text, including fractions and words, so that the reading of the quantity can be
    // tested.
    void setQuantity(const QString& text)
    {
        const QSignalBlocker quiet(mForm->cboQuantity);
        // A combo box that is not editable ignores setEditText(), so this comes first.
        mForm->cboQuantity->setEditable(true);
        mForm->cboQuantity->setEditText(text);
    }

    // Writes the motor fields directly instead of going through the window's choice of motor. It
    // also turns mMotorSelected on, so a test without a motor has to turn that off itself.
    void motor(float hp, const QString& type, const QString& phase, int16_t volts, int16_t frame, int16_t rpm)
    {
        mForm->mMotorSelected = true;
        mForm->mMotorHp = hp;
        mForm->mMotorType = type;
        mForm->mMotorPhase = phase;
        mForm->mMotorVolts = volts;
        mForm->mMotorFrame = frame;
        mForm->mMotorRpm = rpm;
    }

    // Queries afresh on each call, so a list taken before a store does not change with it. The
    // sort by [Order] makes lines()[0] the blower's row whenever the blower is stored.
    QList<QSqlRecord> lines() const
    {
        return gPriceDb->rows(
            QStringLiteral("select * from [Group Cursor] where [Order Id]=? order by [Order]"), { mOrder });
    }
    // Gives one text per row as Type:Code, in stored order, so a single comparison checks the
    // rows, their codes and their order.
    QStringList kinds() const
    {
        QStringList list;
        for (const QSqlRecord& r : lines())
            list << r.value("Type").toString() + QLatin1Char(':') + r.value("Code").toString();
        return list;
    }
    // Gives the first row with this code. If there is none the test is marked failed but runs on
    // with an empty record, whose values read as null or 0, so a later isNull() check may still
    // pass.
    QSqlRecord lineOf(const QString& code) const
    {
        for (const QSqlRecord& r : lines())
            if (r.value("Code").toString() == code)
                return r;
        ADD_FAILURE() << "no line " << code.toStdString();
        return {};
    }

    frmCart* mForm = nullptr;
    int32_t mOrder = 0;
    int32_t mBlowerId = 0;
};

TEST_F(BenchStoreTest, RowsOfEachKindInTheirOrder)
{
    // One store of the full fixture: 3 fans, all lines checked but the rotation.
    mForm->StoreBenchToGroupCursor();
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    // The switch is priced whatever its series; the other series' option is not this fan's.
    EXPECT_EQ(kinds(),
        (QStringList { "BLOWERS:FIX-10-CW", "MOTORS:FIX-M2", "DRIVES:DRIVES", "MOUNTING:MTG-2", "USER:U-1",
            "VFD:FIX-VFD-2", "PART:FIX-PART", "OPTION:FIX-ROT", "OPTION:REF-OPT", "OPTION:REF-DS" }));

    const QSqlRecord blower = lineOf(QStringLiteral("FIX-10-CW"));
    EXPECT_EQ(blower.value("Item Name").toString(), QStringLiteral("FIX-10"));
    EXPECT_DOUBLE_EQ(blower.value("Price").toDouble(), 1000);
    // 550 is 0.55 of the price of 1000; the drives keep the same ratio, 68.75 on 125.
    EXPECT_DOUBLE_EQ(blower.value("Cost").toDouble(), 550);
    EXPECT_DOUBLE_EQ(blower.value("Quote").toDouble(), 715);
    EXPECT_DOUBLE_EQ(blower.value("Quantity").toDouble(), 3);
    EXPECT_DOUBLE_EQ(blower.value("Extended").toDouble(), 3000);
    EXPECT_DOUBLE_EQ(blower.value("Unit Weight").toDouble(), 120);
    EXPECT_DOUBLE_EQ(blower.value("Ship Weight").toDouble(), 150);
    EXPECT_EQ(blower.value("Notes").toString(), QStringLiteral("CW TH"));
    EXPECT_EQ(blower.value("Tag").toString(), QStringLiteral("EF-1"));
    EXPECT_EQ(blower.value("User Notes").toString(), QStringLiteral("Roof, north side"));
    // The blower's row carries the group id set in SetUp(), while the drive row further down is
    // expected to have none.
    EXPECT_EQ(blower.value("Group ID").toInt(), 7);

    const QSqlRecord motor = lineOf(QStringLiteral("FIX-M2"));
    EXPECT_EQ(motor.value("Volts").toInt(), 460);
    EXPECT_EQ(motor.value("RPM").toInt(), 1750);
    EXPECT_DOUBLE_EQ(motor.value("Unit Weight").toDouble(), 40);

    const QSqlRecord drives = lineOf(QStringLiteral("DRIVES"));
    EXPECT_EQ(drives.value("Item Name").toString(), QStringLiteral("Drives"));
    EXPECT_DOUBLE_EQ(drives.value("Price").toDouble(), 125); // belt, two sheaves, bushing
    EXPECT_DOUBLE_EQ(drives.value("Cost").toDouble(), 68.75);
    EXPECT_TRUE(drives.value("Group ID").isNull());

    EXPECT_EQ(lineOf(QStringLiteral("MTG-2")).value("Item Name").toString(),
        QStringLiteral("Motor & Drives Mounting"));

    const QSqlRecord user = lineOf(QStringLiteral("U-1"));
    EXPECT_DOUBLE_EQ(user.value("Quantity").toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(user.value("Extended").toDouble(), 112.5);
    // The user's own line has a price but neither cost nor quote, and these are stored as null,
    // not as 0.
    EXPECT_TRUE(user.value("Cost").isNull());
    EXPECT_TRUE(user.value("Quote").isNull());

    const QSqlRecord part = lineOf(QStringLiteral("FIX-PART"));
    EXPECT_EQ(part.value("Item Name").toString(), QStringLiteral("Inlet guard"));
    EXPECT_DOUBLE_EQ(part.value("Quantity").toDouble(), 6); // the index row's multiplier 2
    EXPECT_DOUBLE_EQ(part.value("Extended").toDouble(), 300);
    // Weights are per piece: 3 here, not 3 times the quantity of 6.
    EXPECT_DOUBLE_EQ(part.value("Ship Weight").toDouble(), 3);

    const QSqlRecord discharge = lineOf(QStringLiteral("REF-OPT"));
    EXPECT_EQ(discharge.value("Item Name").toString(), QStringLiteral("Discharge Position change"));
    // The rotation text goes into the Frame field of the discharge option; the switch option
    // leaves that field null.
    EXPECT_EQ(discharge.value("Frame").toString(), QStringLiteral("CW TH"));
    EXPECT_TRUE(lineOf(QStringLiteral("REF-DS")).value("Frame").isNull());

    // The drive line's node shows the drive priced; the boxes the bench's price.
    EXPECT_EQ(mForm->pvTree->text(node(kVfdLine)), QStringLiteral("FixDrive 460 Volts - 2HP: $900.00"));
    // Adds up the rows in stored order, 7492.50 in all. The user line and the part have their own
    // quantities, so they enter as 112.5 and 300 and not as multiples of 3. The rotation counts at
    // the line's 30, not at the catalogue's 35.
    const double total = 3000 + 3 * 70 + 3 * 125 + 3 * 85 + 112.5 + 3 * 900 + 300 + 3 * 30 + 3 * 60 + 3 * 90;
    EXPECT_EQ(mForm->txtExtendedPrice->text(), vb::Format(total, QStringLiteral("Currency")));
    // The unit price is the whole bench divided by the number of fans, 7492.50 / 3 = 2497.50, so
    // it includes the extra guards and the user's fractional quantity.
    EXPECT_EQ(mForm->txtUnitPrice->text(), vb::Format(total / 3, QStringLiteral("Currency")));

    // Storing again replaces the lines whole.
    mForm->StoreBenchToGroupCursor();
    EXPECT_EQ(lines().size(), 10);
}

TEST_F(BenchStoreTest, QuantityRules)
{
    const struct {
        const char* text;
        double quantity;
        const char* extended;
        const char* unit;
    } cases[] = {
        { "2.5", 2, "$2,000.00", "$1,000.00" }, // halves to even
        { "3.5", 4, "$4,000.00", "$1,000.00" },
        { "two", 0, "$0.00", "0.00" },
    };
    // Strips the bench to its blower, so that the boxes show the blower's price of 1000 times the
    // quantity and nothing else.
    mForm->mMotorSelected = false;
    for (int i = 2; i <= kLineCount; ++i)
        gTreeItems[size_t(i)].Selected = false;
    // Clearing Selected is not enough for the rotation, which is stored unchecked too; with no
    // marker there is no such line.
    gTreeMarkers.RotationLine = -1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        setQuantity(QString::fromLatin1(c.text));
        mForm->StoreBenchToGroupCursor();
        // Even a quantity of 0, from a text that is no number, leaves the blower's row in place.
        // The unit price then shows a plain 0.00, as there is no fan to divide by.
        ASSERT_EQ(lines().size(), 1);
        EXPECT_DOUBLE_EQ(lines()[0].value("Quantity").toDouble(), c.quantity);
        EXPECT_EQ(mForm->txtExtendedPrice->text(), QString::fromLatin1(c.extended));
        EXPECT_EQ(mForm->txtUnitPrice->text(), QString::fromLatin1(c.unit));
    }
    // Without the blower's row the bench has no line at all.
    bench(QStringLiteral("FIXS"), QStringLiteral("GONE"), -5);
    // The model is chosen but has no row, and the earlier line is removed. This differs from a
    // bench with no model chosen, where a store leaves the old lines alone.
    mForm->StoreBenchToGroupCursor();
    EXPECT_TRUE(lines().isEmpty());
    EXPECT_EQ(mForm->txtExtendedPrice->text(), QStringLiteral("0.00"));
    EXPECT_EQ(mForm->txtUnitPrice->text(), QStringLiteral("0.00"));
}

// A part or option line of a cart fan taken onto the bench keeps the quantity the cart held for
// it, per fan; a line without a kept quantity is counted by the price list (the part's index row
// multiplies by 2).
TEST_F(BenchStoreTest, AQuantityKeptFromTheCartStaysPerFan)
{
    // The expected quantity is keptQuantity / keptFans * fans: 4 kept for 2 fans becomes 4 / 2 * 3
    // = 6 for three. The part's multiplier of 2 is not applied on top, so 5 kept for 2 fans stays
    // 5. With both values 0 nothing is kept, and the part goes back to 3 * 2 = 6.
    const struct {
        const char* name;
        const char* fans;
        double keptQuantity;
        double keptFans;
        double part;
        double option;
    } cases[] = {
        { "none kept: the rule", "3", 0, 0, 6, 3 },
        { "kept for as many fans", "2", 5, 2, 5, 5 },
        { "kept for 2 fans, now 3", "3", 4, 2, 6, 6 },
        { "kept for 3 fans, now 1", "1", 6, 3, 2, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int line : { kPartLine, kDischargeOption }) {
            // Both values are set for each case, since the same tree lines serve all four and
            // would otherwise carry over the last case's numbers.
            gTreeItems[size_t(line)].KeptQuantity = c.keptQuantity;
            gTreeItems[size_t(line)].KeptFans = c.keptFans;
        }
        setQuantity(QString::fromLatin1(c.fans));
        mForm->StoreBenchToGroupCursor();
        EXPECT_DOUBLE_EQ(lineOf(QStringLiteral("FIX-PART")).value("Quantity").toDouble(), c.part);
        EXPECT_DOUBLE_EQ(lineOf(QStringLiteral("FIX-PART")).value("Extended").toDouble(), 50 * c.part);
        EXPECT_DOUBLE_EQ(lineOf(QStringLiteral("REF-OPT")).value("Quantity").toDouble(), c.option);
        // Another option keeps the rule.
        EXPECT_DOUBLE_EQ(lineOf(QStringLiteral("REF-DS")).value("Quantity").toDouble(),
            QString::fromLatin1(c.fans).toDouble());
    }
}

TEST_F(BenchStoreTest, BlowerCodeByRotation)
{
    // CCW TH contains the letters CW TH, so a search anywhere in the text would wrongly pick the
    // clockwise part. An empty CW part number falls back to the ordinary one, even for a clockwise
    // fan.
    const struct {
        const char* rotation;
        const char* cwPart;
        const char* code;
    } cases[] = {
        { "CW TH", "FIX-10-CW", "FIX-10-CW" },
        { "CCW TH", "FIX-10-CW", "FIX-10-P" },
        { "", "FIX-10-CW", "FIX-10-P" },
        { "CW UB", "", "FIX-10-P" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        // Only the line's own text changes from case to case; gRotationText stays at CW TH, so the
        // code must follow the line.
        gTreeItems[kBlowerLine].RotationText = QString::fromLatin1(c.rotation);
        gPriceDb->execute(QStringLiteral("update [Blowers] set [CW Part Number]=? where [Blower ID]=?"),
            { QString::fromLatin1(c.cwPart), mBlowerId });
        mForm->StoreBenchToGroupCursor();
        ASSERT_FALSE(lines().isEmpty());
        EXPECT_EQ(lines()[0].value("Code").toString(), QString::fromLatin1(c.code));
    }
}

TEST_F(BenchStoreTest, RotationLineStoredCheckedOrNot)
{
    // The marker stays on the line in both runs and only the check mark differs. Unchecked, there
    // is the line's own row; checked, the option is priced like any other as well, which adds
    // REF-ROT.
    for (bool checked : { false, true }) {
        SCOPED_TRACE(checked);
        gTreeItems[kRotationLine].Selected = checked;
        mForm->StoreBenchToGroupCursor();
        QStringList rotation;
        for (const QString& kind : kinds())
            if (kind.endsWith(QLatin1String("-ROT")))
                rotation << kind;
        // Checked, the catalogue's own row follows the line's.
        const QStringList expected
            = checked ? QStringList { "OPTION:FIX-ROT", "OPTION:REF-ROT" } : QStringList { "OPTION:FIX-ROT" };
        EXPECT_EQ(rotation, expected);
        // The row that comes from the line itself takes the caption as its name, price text
        // included, in both runs.
        EXPECT_EQ(lineOf(QStringLiteral("FIX-ROT")).value("Item Name").toString(),
            QStringLiteral("Rotation and orientation: $30.00"));
    }
}

TEST_F(BenchStoreTest, DriveLineCases)
{
    const QString notFound = QStringLiteral("A VFD that matches the specific Make, HP, Volts and Phase was "
                                            "not found.  A VFD was not added to this fan.");
    // In message, nullptr stands for the usual not-found text and an empty string for no box at
    // all. The motor stays at 2 HP throughout, so finding the 1/2 HP drive for MW12-0050M shows
    // that the horsepower came from the model.
    const struct {
        const char* name;
        const char* series;
        const char* model;
        const char* motorType;
        int16_t motorVolts;
        int16_t voltsOut;
        const char* message;
        const char* code; // nullptr: no drive row
    } cases[] = {
        { "explosion_proof", "FIXS", "FIX-10", "Explosion Proof", 460, 0,
            "Cannot select a VFD with an Explosions Proof Motor", nullptr },
        { "not_found", "FIXS", "FIX-10", "TEFC", 575, 0, nullptr, nullptr },
        { "motor_volts", "FIXS", "FIX-10", "TEFC", 460, 0, "", "FIX-VFD-2" },
        // A multi-voltage motorised model (1/2 HP, "M"): the line's 460 volts out.
        { "motorised_line_volts", "MW", "MW12-0050M", "TEFC", 208, 460, "", "FIX-VFD-05" },
        // Its other volts: the code's own (0 for a multi-voltage motor), which no drive has.
        { "motorised_code_volts", "MW", "MW12-0050M", "TEFC", 460, 380, nullptr, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        bench(QString::fromLatin1(c.series), QString::fromLatin1(c.model), mBlowerId);
        mForm->mMotorType = QString::fromLatin1(c.motorType);
        mForm->mMotorVolts = c.motorVolts;
        // A case that finds no drive unchecks the line, and one that finds a drive rewrites its
        // text. The array, the check mark and the text are therefore all put back before each
        // store.
        gTreeItems[kVfdLine].Selected = true;
        gTreeItems[kVfdLine].VfdVoltsOut = c.voltsOut;
        mForm->pvTree->setCheckState(node(kVfdLine), 1);
        mForm->pvTree->setText(node(kVfdLine), QStringLiteral("FixDrive"));
        const QString message = c.message ? QString::fromLatin1(c.message) : notFound;
        // An answer is queued only where a box is expected.
        if (!message.isEmpty())
            messages().setNextAnswer(platform::ResultOk);
        mForm->StoreBenchToGroupCursor();
        QStringList drives;
        for (const QString& kind : kinds())
            if (kind.startsWith(QLatin1String("VFD:")))
                drives << kind;
        if (c.code) {
            EXPECT_EQ(drives, QStringList { QStringLiteral("VFD:") + QLatin1String(c.code) });
            EXPECT_TRUE(gTreeItems[kVfdLine].Selected);
            EXPECT_EQ(mForm->pvTree->checkState(node(kVfdLine)), 1);
            EXPECT_TRUE(messages().shown().isEmpty());
        } else {
            EXPECT_TRUE(drives.isEmpty());
            // Stops here if no box was shown, because the next checks index the first one.
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].text, message);
            EXPECT_EQ(messages().shown()[0].icon(), platform::MsgInformation);
            // Unchecked, so that the tree shows what was stored.
            EXPECT_FALSE(gTreeItems[kVfdLine].Selected);
            EXPECT_EQ(mForm->pvTree->checkState(node(kVfdLine)), 0);
            EXPECT_EQ(mForm->pvTree->text(node(kVfdLine)), QStringLiteral("FixDrive"));
        }
    }
}

TEST_F(BenchStoreTest, MotorsFoundByHorsepowerVoltsAndPrice)
{
    // The rows tell apart which conditions the search applies: frame 182 finds nothing, while
    // frame 0 leaves the frame out of the search. The type is the name of a column, so a text that
    // names none must find no motor. At 3000 volts the motor flagged Trivoltage is the one found.
    const struct {
        const char* name;
        // The window keeps horsepower as a float and the catalogue as a double. 0.167f and 0.33f
        // widened to double do not equal 0.167 and 0.33, so an exact comparison would miss these
        // motors.
        float hp;
        const char* type;
        const char* phase;
        int16_t volts;
        int16_t frame;
        const char* code; // nullptr: no motor line
    } cases[] = {
        { "sixth_hp", 0.167f, "ODP", "1 Phase", 115, 48, "FIX-M016" },
        { "third_hp", 0.33f, "ODP", "1 Phase", 115, 48, "FIX-M033" },
        { "frame_outside_the_list_not_asked", 0.33f, "ODP", "1 Phase", 115, 0, "FIX-M033" },
        { "equal_price_not_premium_first", 2, "TEFC", "3 Phase", 460, 145, "FIX-M2" },
        { "tri_voltage", 2, "TEFC", "3 Phase", 3000, 145, "FIX-M2-TRI" },
        { "other_frame", 2, "TEFC", "3 Phase", 460, 182, nullptr },
        { "type_not_a_column", 2, "TEFC] or 1=1 or [ODP", "3 Phase", 460, 145, nullptr },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        motor(c.hp, QString::fromLatin1(c.type), QString::fromLatin1(c.phase), c.volts, c.frame, 1750);
        // The drive line is off so that motors with no matching drive, such as the 1/6 HP one, do
        // not bring up the not-found box.
        gTreeItems[kVfdLine].Selected = false;
        mForm->StoreBenchToGroupCursor();
        QStringList motors;
        for (const QString& kind : kinds())
            if (kind.startsWith(QLatin1String("MOTORS:")))
                motors << kind;
        // Compares the whole list, so a second motor row would fail as well as a wrong one.
        EXPECT_EQ(motors,
            c.code ? QStringList { QStringLiteral("MOTORS:") + QLatin1String(c.code) } : QStringList());
    }
}

TEST_F(BenchStoreTest, WithoutMotorChoiceOrDrivesPricedAtZero)
{
    // Keeps the drive line out of this test, which has no motor to match one against.
    gTreeItems[kVfdLine].Selected = false;
    // Neither a motor nor drives without one: no motor, drive or mounting line, mounting checked.
    mForm->mMotorSelected = false;
    mForm->mDrivesWithoutMotor = false;
    mForm->StoreBenchToGroupCursor();
    // The mounting line is still checked in the tree; it is left out because there is neither
    // motor nor drive to mount.
    for (const QString& kind : kinds())
        EXPECT_FALSE(kind.startsWith("MOTORS") || kind.startsWith("DRIVES") || kind.startsWith("MOUNTING"))
            << kind.toStdString();

    // A model with drives but no motor choice: the drives for its largest motor, the HP back to 0.
    insert(QStringLiteral("Platforms"),
        { { "Model", "FIX-10" }, { "Platform Part Number", "FIX-PLT" }, { "Min HP", 4 }, { "Max HP", 6 },
            { "US Price", 200 } });
    // The motor itself remains unchosen; from here on only its drives are wanted.
    mForm->mDrivesWithoutMotor = true;
    mForm->mMotorHp = 0;
    mForm->StoreBenchToGroupCursor();
    // 125 for the drive parts and 200 for the platform. The platform covers 4 to 6 HP, so it is
    // found for the blower's maximum of 5 but would not be for the 0 HP held by the window.
    EXPECT_DOUBLE_EQ(lineOf(QStringLiteral("DRIVES")).value("Price").toDouble(), 325);
    EXPECT_TRUE(kinds().contains(QStringLiteral("MOUNTING:MTG-2")));
    // The larger horsepower serves just for the pricing; if it stayed in the field, the window
    // would be left with a motor size nobody chose.
    EXPECT_EQ(mForm->mMotorHp, 0);

    // Drives priced at 0 give no drive line.
    gDrive.Belt.clear();
    gDrive.BlowerPulley.clear();
    gDrive.MotorPulley.clear();
    gDrive.Bushing.clear();
    // With the parts cleared the platform alone would still price the drives at 200, so its row
    // has to go for the total to reach 0.
    gPriceDb->execute(QStringLiteral("delete from [Platforms] where [Platform Part Number]='FIX-PLT'"));
    mForm->StoreBenchToGroupCursor();
    EXPECT_FALSE(kinds().contains(QStringLiteral("DRIVES:DRIVES")));
}

TEST_F(BenchStoreTest, NothingStoredWhileLoadingOrWithoutModel)
{
    // Stores with a quantity of 3 as the state to compare with. The quantity of 9 typed next would
    // show up in the rows or boxes if either of the two later stores did anything.
    mForm->StoreBenchToGroupCursor();
    const int stored = int(lines().size());
    const QString extended = mForm->txtExtendedPrice->text();
    setQuantity(QStringLiteral("9"));
    mForm->mLoadingBench = true;
    mForm->StoreBenchToGroupCursor();
    // Turned off again so that the next store is stopped by the missing model and not by the flag.
    mForm->mLoadingBench = false;
    {
        const QSignalBlocker quiet(mForm->cboList);
        mForm->cboList->setCurrentIndex(-1);
    }
    mForm->StoreBenchToGroupCursor();
    EXPECT_EQ(lines().size(), stored);
    EXPECT_DOUBLE_EQ(lines()[0].value("Quantity").toDouble(), 3);
    EXPECT_EQ(mForm->txtExtendedPrice->text(), extended);
}

TEST_F(BenchStoreTest, FailureLeavesThePreviousLinesWhole)
{
    mForm->StoreBenchToGroupCursor();
    const QStringList before = kinds();
    const QString extended = mForm->txtExtendedPrice->text();
    // The comparisons below mean little unless the first store wrote the full set of ten rows.
    ASSERT_EQ(before.size(), 10);
    setQuantity(QStringLiteral("5"));

    // A write that fails half-way through the new lines.
    gPriceDb->execute(QStringLiteral("create trigger fail_part before insert on [Group Cursor] "
                                     "when new.[Type]='PART' begin select raise(abort, 'Disk full'); end"));
    messages().setNextAnswer(platform::ResultOk);
    // Six new rows, from the blower to the VFD, come before the PART row that fails. By then the
    // old rows must have been replaced in part, so the delete and the inserts have to be undone
    // together.
    mForm->StoreBenchToGroupCursor();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("Disk full")));
    EXPECT_EQ(messages().shown()[0].icon(), platform::MsgCritical);
    EXPECT_EQ(kinds(), before);
    // Still 3 and not the 5 now typed: these are the old rows, not new ones of the same kinds. The
    // price box is left alone as well.
    EXPECT_DOUBLE_EQ(lines()[0].value("Quantity").toDouble(), 3);
    EXPECT_EQ(mForm->txtExtendedPrice->text(), extended);
    // The trigger would fail the stores below too, as each of them writes the PART row.
    gPriceDb->execute(QStringLiteral("drop trigger fail_part"));

    // A tag past its field's width is refused in the import's words, once for the text typed, and
    // stays in its box to be shortened. The user's own placing refuses it every time (nothing
    // placed, nothing stored); the other writes store everything else (the quantity typed), the
    // line keeping its tag as last stored, and say nothing of a tag refused already.
    const QString tooLong(256, QLatin1Char('T'));
    const QString refusal = QStringLiteral(
        "The field 'Tag' is too small to accept the amount of data you attempted to add.  The text has 256 "
        "characters: shorten it to 255.");
    // The tag as last stored, EF-1, which each refused write must leave on the line.
    const QVariant tag = lines()[0].value("Tag");
    // Placing has to come first: it stores nothing, so the quantity is still 3. The stores after
    // it write the 5 typed above, and placing would then find 5.
    const struct {
        const char* name;
        std::function<void()> write;
        double quantity;
    } writes[] = {
        { "placing",
            [this] {
                gBenchGroupId = -1;
                EXPECT_FALSE(mForm->PlaceBenchInCart());
            },
            3 },
        { "store", [this] { mForm->StoreBenchToGroupCursor(); }, 5 },
        { "leaving", [this] { mForm->txtTag_LostFocus(); }, 5 },
        { "leaving, then the notes, the tag again and the store",
            [this] {
                mForm->txtTag_LostFocus();
                mForm->txtUserNotes_LostFocus();
                mForm->txtTag_LostFocus();
                mForm->StoreBenchToGroupCursor();
            },
            5 },
    };
    for (const auto& write : writes) {
        SCOPED_TRACE(write.name);
        messages().clear();
        messages().setNextAnswer(platform::ResultOk);
        // Typed again: a new text to refuse.
        mForm->txtTag->clear();
        // QLineEdit reports a change only when the text differs, so without the clear the same
        // long tag would not count as typed again.
        mForm->txtTag->setText(tooLong);
        write.write();
        // Exactly one refusal, even in the last case, where the box is left twice and a store
        // follows.
        EXPECT_EQ(messages().shownTexts(), QStringList { refusal });
        EXPECT_EQ(kinds(), before);
        EXPECT_DOUBLE_EQ(lines()[0].value("Quantity").toDouble(), write.quantity);
        EXPECT_EQ(lines()[0].value("Tag"), tag);
        EXPECT_EQ(mForm->txtTag->text(), tooLong);
    }
    // A check on the order itself: the refused placing must not have added a row to the cart.
    EXPECT_EQ(
        gPriceDb->scalar(
                    QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { mOrder })
            .toInt(),
        0);
    messages().clear();
    // 255 characters are the longest tag accepted, so this stores without a word where 256 was
    // refused.
    mForm->txtTag->setText(tooLong.left(255));
    mForm->StoreBenchToGroupCursor();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
    EXPECT_EQ(lines()[0].value("Tag").toString(), tooLong.left(255));

    // A quantity beyond the whole-number range is refused before anything is deleted.
    messages().clear();
    // 40000 lies above 32767, the largest signed 16-bit number. The refusal has to come before the
    // delete, or the old lines would be lost.
    setQuantity(QStringLiteral("40000"));
    messages().setNextAnswer(platform::ResultOk);
    mForm->StoreBenchToGroupCursor();
    EXPECT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(kinds(), before);
}

// The window on the demo hospital, shown and active, with the XQJ-24 of SF-2A and SF-2B back on
// the bench.
class CartWindowTestOnTheBench : public testing_support::CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        mForm = loadDemoHospital(mOrder);
        // Moves to the group with id 2, because the Edit command that follows acts on the current
        // line and brings its fan back onto the bench.
        ASSERT_TRUE(mForm->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
        mForm->cmdEdit_Click();
        ASSERT_TRUE(mForm->BenchHasFan());
        mForm->show();
        QApplication::setActiveWindow(mForm);
        // Focus events reach a box only in the active window. Without this wait the tag's box
        // might not gain focus, and leaving it would set nothing off.
        ASSERT_TRUE(QTest::qWaitForWindowActive(mForm));
        // A box on a hidden tab cannot take the focus.
        mForm->ssTab->setCurrentIndex(kWorkbenchTab);
        messages().clear();
    }
    void TearDown() override
    {
        // The fan is still on the bench after each way, so it is removed before the base class
        // closes the window; otherwise the closing question would be asked.
        emptyBenchQuietly();
        CartWindowTest::TearDown();
    }

    int32_t mOrder = 0;
    frmCart* mForm = nullptr;
};

// A refused tag on the demo hospital's XQJ-24 (SF-2A and SF-2B), the window as the user has it: the
// leaving of its box tells the refusal, the boxes and clicks after it tell nothing more and take
// what they were aimed at, and a command that places the fan refuses the tag in its own box. A
// click on such a command that leaves the tag's box is that command's box alone.
TEST_F(CartWindowTestOnTheBench, ARefusedTagIsToldOnceAndTheClickAfterItIsTaken)
{
    // 300 characters, so that the count in the refusal is that of the text typed.
    const QString tooLong(300, QLatin1Char('T'));
    const QString refusal = QStringLiteral(
        "The field 'Tag' is too small to accept the amount of data you attempted to add.  The text has 300 "
        "characters: shorten it to 255.");
    const QString closing
        = QStringLiteral("You left a fan on the workbench.  Choose 'Yes' to place it in the "
                         "cart, 'No' to discard it or 'Cancel' to return to the workbench.");
    // Without a point the click lands in the middle of the widget. QPoint(0, 0) also counts as
    // null, so the top left corner cannot be asked for.
    const auto click = [](QWidget* widget, QPoint at = {}) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
    };
    // The boxes are listed in the order they must appear, and they also decide the answers queued
    // for them.
    const struct {
        const char* name;
        std::function<void(frmCart*)> after;
        QStringList boxes;
    } ways[] = {
        { "Tab through the duty boxes, Belt Guard ticked, then Save & Close",
            [&click](frmCart* form) {
                // Taking the focus away from the tag's box brings up the first refusal.
                form->txtWorkBenchCFM->setFocus(Qt::TabFocusReason);
                const QString cfm = form->txtWorkBenchCFM->text();
                // Selects all and types the same figure again: the box is edited by keyboard, yet
                // the duty stays as it was.
                QTest::keyClick(form->txtWorkBenchCFM, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(form->txtWorkBenchCFM, cfm);
                for (QWidget* box : std::initializer_list<QWidget*> { form->txtWorkBenchSP,
                         form->txtWorkBenchAltitude, form->txtWorkBenchTemperature, form->txtUserNotes })
                    box->setFocus(Qt::TabFocusReason);
                int line = 1;
                // If no caption matches, line ends one past the count, and the check on node is
                // meant to stop the case there. An ASSERT inside this lambda leaves just the
                // lambda, not the test.
                while (line <= gTreeItemCount && !gTreeItems[size_t(line)].Caption.startsWith("Belt Guard"))
                    ++line;
                const int node = form->pvTree->findKey(TreeNodeKey(line));
                ASSERT_GE(node, 0);
                ASSERT_EQ(form->pvTree->checkState(node), 0);
                QTreeWidgetItem* item = form->pvTree->nodeItem(node);
                // Must come before the rectangle is read, since visualItemRect() gives the row's
                // place as currently scrolled.
                form->pvTree->scrollToItem(item);
                const QRect row = form->pvTree->visualItemRect(item);
                const QStyle* style = form->pvTree->style();
                // The viewport receives a tree's mouse events and the row's rectangle is in its
                // coordinates. The point is the middle of the check box: past the style's focus
                // margin, then half the indicator's width. A click on the caption would not tick
                // it.
                click(form->pvTree->viewport(),
                    { row.left() + style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, form->pvTree) + 1
                            + style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, form->pvTree) / 2,
                        row.center().y() });
                EXPECT_EQ(form->pvTree->checkState(node), 1);
                EXPECT_TRUE(gTreeItems[size_t(line)].Selected);
                // Closing asks about the fan; the answer Yes tries to place it, which refuses the
                // tag a second time. Hence the order refusal, closing, refusal.
                click(form->cmdClose);
            },
            { refusal, closing, refusal } },
        { "Place in Cart clicked from the tag's box", [&click](frmCart* form) { click(form->cmdSendToCart); },
            { refusal } },
        { "Save & Close clicked from the tag's box", [&click](frmCart* form) { click(form->cmdClose); },
            { closing, refusal } },
    };
    // The ways share one window and run in order. The first leaves Belt Guard ticked and requires
    // it unticked at the start, so it cannot be run twice.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        messages().clear();
        // Answers are queued beforehand in the order of the boxes, Yes to the closing question and
        // OK to a refusal.
        for (const QString& box : way.boxes)
            messages().setNextAnswer(box == closing ? platform::ResultYes : platform::ResultOk);
        // The tag must be typed with the focus in its box, because it is the leaving of that box
        // that the three ways test.
        mForm->txtTag->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(mForm->txtTag->hasFocus());
        mForm->txtTag->clear();
        QTest::keyClicks(mForm->txtTag, tooLong);
        way.after(mForm);
        EXPECT_EQ(messages().shownTexts(), way.boxes);
        // A refused tag has to keep the window open, after Save & Close too. This is checked
        // before mForm is used again, as the fan and the typed tag are read from it.
        ASSERT_TRUE(frmCart::isLoaded());
        EXPECT_TRUE(mForm->BenchHasFan());
        EXPECT_EQ(mForm->txtTag->text(), tooLong);
    }
}

} // namespace
