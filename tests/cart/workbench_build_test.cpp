// The workbench tree build on a small price database written row by row: the blower line and
// motor branch per model kind, the options and parts, the accessory groups, the nodes, and the
// line limit.

#include "support/test_support.h"

#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/workbench_tree.h"
#include "platform/gui/product_tree.h"
#include "platform/sql_database.h"
#include "price_rows.h"
#include "shell/globals.h"
#include "shell/price_schema.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QVariantMap>
#include <gtest/gtest.h>

using testing_support::InsertPriceRow;
using testing_support::messages;

namespace {

// Gives each test an empty price database, the cart window and helpers to fill both. A test
// inserts rows, then buildModel adds a blower, selects it on the window and runs the build.
// Results are read from gTreeItems, whose lines count from 1 up to gTreeItemCount, from the line
// numbers in gTreeMarkers, and from the nodes of pvTree.
class WorkbenchBuildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        messages().clear();
        // The schema is created in a new in-memory database, so a test sees no rows but its own.
        gPriceDb = platform::SqlDatabase::openMemory();
        CreatePriceDatabaseSchema(*gPriceDb);
        // The field names the price column to read and the country names the flag column that lets
        // an option or part in. They have to be switched together.
        gPriceField = QStringLiteral("US Price");
        gPriceCountry = QStringLiteral("US");
        // The build looks for UserAddedItems.dat in this folder. A new temporary folder has none,
        // so the user group stays out until a test creates the file.
        gDataPath = mTemp.path();
        mForm = frmCart::instance();
        mForm->mUtilityBlowerSeries = false;
        mForm->mBenchLoaded = false;
    }

    void TearDown() override
    {
        mForm->pvTree->removeAll();
        // The window was only built here, never opened as the user opens it: it goes without its
        // closing request, which would ask about the fan on its bench.
        delete mForm.data();
        // The database goes last, so the window never exists without one.
        gPriceDb.reset();
    }

    // The result is the new row's id, which blower() passes on as the key of the chosen model.
    qint64 insert(const QString& table, const QVariantMap& fields) { return InsertPriceRow(table, fields); }

    static QVariantMap with(QVariantMap base, const QVariantMap& changes)
    {
        // Changes win over the defaults, and a Null counts as a change: passing an empty QVariant
        // for "VFD" stores Null instead of the default 0.
        for (auto it = changes.cbegin(); it != changes.cend(); ++it)
            base.insert(it.key(), it.value());
        return base;
    }

    // A [Blowers] row: a belt-drive model with motor, drives and mounting, 1/4 to 1 HP, unless
    // the fields say otherwise.
    int32_t blower(const QVariantMap& fields = {})
    {
        // Flags are stored as -1 for true and 0 for false. The wheel size of 12.5 is what the
        // by-size options are measured against, and the 0.25 to 1 HP range yields five motor
        // sizes.
        return int32_t(insert(QStringLiteral("Blowers"),
            with({ { "Series", "VJNUB" }, { "Model", "VJN120-UB" },
                     { "Description", "VJN-120 upblast exhauster" }, { "US", -1 }, { "Canada", -1 },
                     { "US Price", 1150 }, { "Canada Price", 1495.5 }, { "Minimum HP", 0.25 },
                     { "Maximum HP", 1 }, { "Motor", -1 }, { "Drives", -1 }, { "Mounting", -1 }, { "VFD", 0 },
                     { "Shaft Diameter", 1.1875 }, { "Wheel Size", 12.5 } },
                fields)));
    }

    void option(
        const QString& part, const QString& description, int listOrder, const QVariantMap& fields = {})
    {
        // An option row alone puts nothing in the tree; index() has to tie its part number to a
        // series or a model. With By Wheel Size at 0 the size range is not looked at.
        insert(QStringLiteral("Options"),
            with({ { "Part Number", part }, { "Description", description }, { "List Order", listOrder },
                     { "US", -1 }, { "Canada", -1 }, { "Carbon Filter", 0 }, { "Disconnect Switch", 0 },
                     { "DS Box", 0 }, { "DS Cover", 0 }, { "DS Enclosure", 0 }, { "By Wheel Size", 0 } },
                fields));
    }

    void index(const QString& series, const QString& model, const QString& part, double price,
        const QVariantMap& fields = {})
    {
        // A row is keyed by series or by model, with the other left empty. Multiplier 1 keeps the
        // "n x" prefix out of the caption.
        insert(QStringLiteral("Option Index"),
            with({ { "Series", series }, { "Model", model }, { "Part Number", part }, { "US Price", price },
                     { "Canada Price", price * 1.3 }, { "Multiplier", 1 }, { "Exclusive", QString() } },
                fields));
    }

    void part(const QString& series, const QString& model, const QString& number, const QString& description,
        double price, const QVariantMap& fields = {})
    {
        // Writes the part and its index row in one go, unlike options. The extra fields go to
        // [Parts] alone, and the exclusive group is "Rails" for whatever part is added.
        insert(QStringLiteral("Parts"),
            with({ { "Part Number", number }, { "Description", description }, { "US Price", price },
                     { "Canada Price", price * 1.3 }, { "US", -1 }, { "Canada", -1 } },
                fields));
        insert(QStringLiteral("Part Index"),
            { { "Series", series }, { "Model", model }, { "Part Number", number }, { "Multiplier", 1 },
                { "Exclusive", "Rails" } });
    }

    void series(const QString& code, const QVariantMap& fields)
    {
        // A series without a row has no restrictions on switches and takes no carbon filters, so a
        // test adds a row just to set such flags.
        insert(QStringLiteral("Series"), with({ { "Series", code } }, fields));
    }

    // Puts the model on the bench's lists as the choice handlers leave them, raising nothing.
    void choose(
        int32_t blowerId, const QString& listText, const QString& seriesText = QStringLiteral("VJNUB"))
    {
        // Filling the lists would otherwise run the window's choice handlers in the middle of the
        // setup. The blockers release the signals when the function returns.
        const QSignalBlocker seriesBlocker(mForm->cboSeries);
        const QSignalBlocker listBlocker(mForm->cboList);
        mForm->cboSeries->clear();
        mForm->cboSeries->addItem(seriesText);
        mForm->cboSeries->setCurrentIndex(0);
        mForm->cboList->clear();
        // The id travels as the item's data while the text stays free, so a listed text with a
        // shaft size added, such as "VJN120-UB:  1 3/16", still leads to its row.
        mForm->cboList->addItem(listText, blowerId);
        mForm->cboList->setCurrentIndex(0);
    }

    // The build with the window's own sections; the motor status has a test of its own.
    TreeBuildResult build()
    {
        // The line counter is passed by reference from section to section, each continuing where
        // the one before stopped. Their order therefore fixes the line numbers the tests expect.
        WorkbenchTreeSections sections;
        // The restaurant marks belong to the window and not to gTreeMarkers, so they are zeroed
        // here; a mark left by the model before would point at an unrelated line.
        sections.start = [this] {
            mForm->mRestaurantModelLine = 0;
            mForm->mRestaurantIncludedLine1 = 0;
            mForm->mRestaurantIncludedLine2 = 0;
            mForm->mRestaurantIncludedLine3 = 0;
        };
        sections.blowerAndMotor = [this](int16_t& line) { return mForm->PVLoadBlowerAndMotorLines(line); };
        sections.optionsAndParts = [this](int16_t& line) { mForm->PVLoadOptionAndPartLines(line); };
        sections.accessories = [this](int16_t& line) { mForm->PVLoadAccessoryLines(line); };
        sections.motorStatus = [] {};
        return BuildWorkbenchTree(*mForm->pvTree, sections);
    }

    TreeBuildResult buildModel(const QVariantMap& fields = {}, const QString& listText = QString())
    {
        // Rows from earlier calls stay in the table. The new id selects the right one, so a test
        // may build several models in a row.
        const int32_t id = blower(fields);
        const QString model = fields.value(QStringLiteral("Model"), QStringLiteral("VJN120-UB")).toString();
        choose(id, listText.isEmpty() ? model : listText,
            fields.value(QStringLiteral("Series"), QStringLiteral("VJNUB")).toString());
        return build();
    }

    static QStringList captions(int from, int to)
    {
        // Both ends are included, and a range that ends before it starts gives an empty list. That
        // is how captions(2, gTreeItemCount) reads when the blower is the only line.
        QStringList list;
        for (int n = from; n <= to; ++n)
            list << gTreeItems[size_t(n)].Caption;
        return list;
    }
    // The lines of a category, by caption.
    static QStringList captionsOf(const QString& category)
    {
        QStringList list;
        for (int n = 1; n <= gTreeItemCount; ++n)
            if (gTreeItems[size_t(n)].Category == category)
                list << gTreeItems[size_t(n)].Caption;
        return list;
    }
    static int lineOf(const QString& caption)
    {
        // Finds the first match, so of two equal captions the later one is not reached. A caller
        // that uses the result as an index must be sure the caption is there, because -1 means not
        // found.
        for (int n = 1; n <= gTreeItemCount; ++n)
            if (gTreeItems[size_t(n)].Caption == caption)
                return n;
        return -1;
    }

    testing_support::TempFolder mTemp;
    // The pointer turns null by itself when the window is deleted.
    QPointer<frmCart> mForm;
};

// The full list in tree order, expected when a model has no minimum and a maximum of 25 HP.
const QStringList kAllHp { "1/6 HP", "1/4 HP", "1/3 HP", "1/2 HP", "3/4 HP", "1 HP", "1 1/2 HP", "2 HP",
    "3 HP", "5 HP", "7 1/2 HP", "10 HP", "15 HP", "20 HP", "25 HP" };

// One row of the motor test: the flags and limits to store, then the horsepower captions and the
// number of motor types expected.
struct ModelKind {
    const char* name;
    const char* series;
    // Limits and flags are QVariants so that a case can store Null, which the build must tell
    // apart from 0 for the horsepower range.
    QVariant minHp;
    QVariant maxHp;
    bool motor;
    QVariant drives;
    QVariant mounting;
    QStringList hp;
    int types;
};

TEST_F(WorkbenchBuildTest, MotorBranchAndMountingPerModelKind)
{
    // The limits are included, and the fractions are matched by their rounded figures: 0.167 lets
    // 1/6 HP in and 0.33 lets 1/3 HP in. A Null minimum opens the range downwards, while a Null
    // maximum closes it altogether.
    const QList<ModelKind> kinds {
        { "1 to 5 HP", "RNGB", 1, 5, true, -1, -1, { "1 HP", "1 1/2 HP", "2 HP", "3 HP", "5 HP" }, 5 },
        { "VJNUB offers three types", "VJNUB", 0.25, 0.5, true, -1, 0, { "1/4 HP", "1/3 HP", "1/2 HP" }, 3 },
        { "VJNDB too", "VJNDB", 0.25, 0.25, true, -1, -1, { "1/4 HP" }, 3 },
        { "empty minimum offers every size", "RNGB", QVariant(), 25, true, -1, -1, kAllHp, 5 },
        { "maximum of the 1/3 figure", "RNGB", 0.167, 0.33, true, -1, -1, { "1/6 HP", "1/4 HP", "1/3 HP" },
            5 },
        { "Null maximum offers none", "RNGB", 1, QVariant(), true, -1, -1, {}, 5 },
        { "drives without motor", "VJNUB", 0.25, 1.5, false, -1, -1, {}, 0 },
        { "no motor, no drives, Null mounting", "RNGB", 0.25, 1, false, QVariant(), QVariant(), {}, 0 },
    };
    for (const ModelKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Markers a model without motor keeps.
        for (int16_t* marker : { &gTreeMarkers.MotorTypeLine, &gTreeMarkers.MotorPhaseLine,
                 &gTreeMarkers.MotorHpLine, &gTreeMarkers.MotorFrameLine, &gTreeMarkers.MotorVoltsLine,
                 &gTreeMarkers.MotorRpmLine, &gTreeMarkers.LastMotorLine })
            *marker = 77;
        // Set to false so that a true found after the build was written by it.
        mForm->mDrivesWithoutMotor = false;
        ASSERT_EQ(buildModel({ { "Series", kind.series }, { "Minimum HP", kind.minHp },
                      { "Maximum HP", kind.maxHp }, { "Motor", kind.motor ? -1 : 0 },
                      { "Drives", kind.drives }, { "Mounting", kind.mounting } }),
            TreeBuildResult::Built);
        EXPECT_TRUE(messages().shownTexts().isEmpty());
        const TreeItem& first = gTreeItems[1];
        EXPECT_EQ(first.Category, "BLOWER");
        EXPECT_EQ(first.Level, 0);
        EXPECT_FALSE(first.HasCheckBox || first.HasRadioButton || first.Selectable);
        // Follows the line expected next. It starts after the blower line, jumps past the motor
        // branch if there is one, and moves on by one for the mounting line.
        int next = 2;
        if (kind.motor) {
            EXPECT_EQ(gTreeMarkers.MotorLine, 2);
            const TreeItem& motor = gTreeItems[2];
            EXPECT_EQ(motor.Category, "Motor/Drives");
            EXPECT_TRUE(motor.HasCheckBox && motor.Selectable);
            EXPECT_EQ(motor.Level, 1);
            EXPECT_EQ(gTreeMarkers.MotorTypeLine, 3);
            EXPECT_EQ(gTreeMarkers.MotorPhaseLine, 4 + kind.types);
            EXPECT_EQ(gTreeMarkers.MotorHpLine, gTreeMarkers.MotorPhaseLine + 3);
            EXPECT_EQ(captions(gTreeMarkers.MotorHpLine + 1, gTreeMarkers.MotorFrameLine - 1), kind.hp);
            EXPECT_EQ(captions(gTreeMarkers.MotorPhaseLine, gTreeMarkers.MotorPhaseLine + 2),
                QStringList({ "Motor Phase", "1 Phase", "3 Phase" }));
            EXPECT_EQ(captions(gTreeMarkers.MotorFrameLine, gTreeMarkers.MotorVoltsLine - 1),
                QStringList({ "Motor Frame Size", "48", "56", "143/145", "182/184", "213/215", "254/256",
                    "284/286", "324/326" }));
            EXPECT_EQ(captions(gTreeMarkers.MotorVoltsLine, gTreeMarkers.MotorRpmLine - 1),
                QStringList({ "Motor Volts", "115", "200", "208", "230", "460", "575" }));
            EXPECT_EQ(captions(gTreeMarkers.MotorRpmLine, gTreeMarkers.LastMotorLine),
                QStringList({ "Motor RPM", "1750", "3450", "1200" }));
            // Adds up the blower and motor lines (2), the heads (6), the types, the phases (2),
            // the sizes, the frames (8), the voltages (6) and the speeds (3). The first kind gives
            // 2 + 6 + 5 + 2 + 5 + 8 + 6 + 3 = 37.
            EXPECT_EQ(gTreeMarkers.LastMotorLine, 2 + 6 + kind.types + 2 + kind.hp.size() + 8 + 6 + 3);
            // The third frame line reads "143/145" but carries the first number alone.
            EXPECT_EQ(gTreeItems[size_t(gTreeMarkers.MotorFrameLine + 3)].Frame, 143);
            EXPECT_EQ(gTreeItems[size_t(gTreeMarkers.MotorVoltsLine + 5)].Volts, 460);
            EXPECT_EQ(gTreeItems[size_t(gTreeMarkers.LastMotorLine)].Rpm, 1200);
            EXPECT_EQ(
                gTreeItems[size_t(gTreeMarkers.MotorTypeLine + kind.types)].MotorType, "Premium Efficiency");
            // Heads carry no box; every alternative a radio button at level 3.
            for (int n = 3; n <= gTreeMarkers.LastMotorLine; ++n) {
                const TreeItem& item = gTreeItems[size_t(n)];
                // A head is recognised by its caption being equal to its category, so an
                // alternative must not be given its category's name as caption.
                const bool head = item.Caption == item.Category;
                EXPECT_EQ(item.Level, head ? 2 : 3) << n;
                EXPECT_EQ(item.HasRadioButton, !head) << n;
                EXPECT_EQ(item.Selectable, !head) << n;
                EXPECT_FALSE(item.HasCheckBox) << n;
            }
            next = gTreeMarkers.LastMotorLine + 1;
            EXPECT_FALSE(mForm->mDrivesWithoutMotor);
        } else {
            EXPECT_EQ(gTreeMarkers.MotorLine, -1);
            // Without a motor the build sets MotorLine to -1 and does not touch the other motor
            // markers. Code that uses them has to look at MotorLine first.
            EXPECT_EQ(gTreeMarkers.MotorTypeLine, 77);
            EXPECT_EQ(gTreeMarkers.LastMotorLine, 77);
            // Null drives count as no drives here, since toInt reads Null as 0.
            EXPECT_EQ(mForm->mDrivesWithoutMotor, kind.drives.toInt() != 0);
        }
        if (kind.mounting.toInt() != 0) {
            EXPECT_EQ(gTreeMarkers.MountingLine, next);
            EXPECT_EQ(gTreeItems[size_t(next)].Caption, "Motor and Drives Mounted");
            EXPECT_TRUE(gTreeItems[size_t(next)].HasCheckBox);
            ++next;
        } else {
            EXPECT_EQ(gTreeMarkers.MountingLine, -1);
        }
        EXPECT_EQ(gTreeItemCount, next - 1);
        // Each kind starts with an empty blower table.
        gPriceDb->execute(QStringLiteral("delete from [Blowers]"));
    }
}

TEST_F(WorkbenchBuildTest, BlowerLineAndWindowFields)
{
    ASSERT_EQ(
        buildModel({ { "Model", "  VJN120-UB " }, { "Description", QVariant() } }), TreeBuildResult::Built);
    // With no description the model is used as stored, blanks included, while the window's model
    // field below gets it trimmed.
    EXPECT_EQ(gTreeItems[1].Caption, "  VJN120-UB :  $1,150.00");
    EXPECT_EQ(gTreeItems[1].ListPrice, Currency::fromDouble(1150));
    EXPECT_EQ(mForm->txtModel->text(), "VJN120-UB");
    EXPECT_EQ(mForm->txtShaftDiameter->text(), "1.1875");
    EXPECT_EQ(mForm->txtBlowerDescription->text(), "");

    // The Canadian list takes its own price column.
    gPriceField = QStringLiteral("Canada Price");
    gPriceCountry = QStringLiteral("Canada");
    // The price now comes from the other column: 1495.5 and not 1150. This row keeps its
    // description, so the caption begins with that instead of the model.
    ASSERT_EQ(buildModel({ { "Model", "VJN150-UB" }, { "Canada Price", 1495.5 } }), TreeBuildResult::Built);
    EXPECT_EQ(gTreeItems[1].Caption, "VJN-120 upblast exhauster:  $1,495.50");
    EXPECT_EQ(mForm->txtBlowerDescription->text(), "VJN-120 upblast exhauster");
}

TEST_F(WorkbenchBuildTest, MountingLimitIsLookedUpUnderTheListedText)
{
    insert(QStringLiteral("Not Mounted"), { { "Model", "VJN120-UB:  1 3/16" }, { "HP", 2 } });
    // A second row under the bare model tells the two keys apart. If the lookup used the model, 3
    // HP would be barred and 2 HP allowed.
    insert(QStringLiteral("Not Mounted"), { { "Model", "VJN120-UB" }, { "HP", 3 } });
    ASSERT_EQ(buildModel({ { "Minimum HP", 1 }, { "Maximum HP", 3 } }, QStringLiteral("VJN120-UB:  1 3/16")),
        TreeBuildResult::Built);
    QStringList allowed;
    for (int n = gTreeMarkers.MotorHpLine + 1; n < gTreeMarkers.MotorFrameLine; ++n)
        allowed << gTreeItems[size_t(n)].Caption + (gTreeItems[size_t(n)].MountingAllowed ? "" : " (not)");
    // The limit of 2 bars that one size and not the larger ones: 3 HP can still be mounted.
    EXPECT_EQ(allowed, QStringList({ "1 HP", "1 1/2 HP", "2 HP (not)", "3 HP" }));
    EXPECT_FLOAT_EQ(gTreeItems[size_t(gTreeMarkers.MotorHpLine + 2)].MotorHp, 1.5f);

    // Without factory mounting no horsepower can be mounted.
    ASSERT_EQ(buildModel({ { "Model", "VJN130-UB" }, { "Mounting", 0 } }), TreeBuildResult::Built);
    for (int n = gTreeMarkers.MotorHpLine + 1; n < gTreeMarkers.MotorFrameLine; ++n)
        EXPECT_FALSE(gTreeItems[size_t(n)].MountingAllowed) << n;
}

TEST_F(WorkbenchBuildTest, DriveFlagNullReadsFalse)
{
    insert(QStringLiteral("VFDs"),
        { { "Make", "Aspen" }, { "HP", 1 }, { "Voltage Out", 230 }, { "Phase In", 3 } });
    ASSERT_EQ(buildModel({ { "VFD", QVariant() } }), TreeBuildResult::Built);
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_TRUE(captionsOf(QStringLiteral("VFD")).isEmpty());
    // The same drive row is in the table for both builds, so the blower's flag alone decides
    // whether the group appears.
    ASSERT_EQ(buildModel({ { "Model", "VJN130-UB" }, { "VFD", -1 } }), TreeBuildResult::Built);
    EXPECT_EQ(captionsOf(QStringLiteral("VFD")),
        QStringList({ "Variable Frequency Drive for 3 Phase 1HP plus motor options only", "Aspen" }));
}

TEST_F(WorkbenchBuildTest, OptionsAndPartsOfTheModel)
{
    // Wheel 12.5 in.: the by-size ranges are met at either end.
    option("GRD", "Inlet Guard", 1);
    // The multiplier goes into the caption as "2 x $55.00", while the line's ListPrice stays at 55
    // for one piece.
    index("VJNUB", "", "GRD", 55, { { "Multiplier", 2 }, { "Exclusive", "Guards" } });
    // This range begins exactly at the wheel's 12.5 and the next one ends there. Both options are
    // listed; the one from 13 is not.
    option("DMP", "Damper to 15 in.", 2,
        { { "By Wheel Size", -1 }, { "Min Wheel Size", 12.5 }, { "Max Wheel Size", 15 } });
    index("VJNUB", "", "DMP", 100);
    option("DMS", "Damper to 12.5 in.", 3,
        { { "By Wheel Size", -1 }, { "Min Wheel Size", 10 }, { "Max Wheel Size", 12.5 } });
    index("VJNUB", "", "DMS", 90);
    option("DML", "Damper from 13 in.", 4,
        { { "By Wheel Size", -1 }, { "Min Wheel Size", 13 }, { "Max Wheel Size", 15 } });
    index("VJNUB", "", "DML", 120);
    // The model key takes an option whatever its size range says.
    option("CRD", "Curb", 5, { { "By Wheel Size", -1 }, { "Min Wheel Size", 30 }, { "Max Wheel Size", 40 } });
    index("", "VJN120-UB", "CRD", 210);
    option("MDX", "Motorized Damper Actuator", 6);
    // An option with this reference is held back for the plain model and listed for the "BGS"
    // model built further down.
    index("VJNUB", "", "MDX", 185, { { "Reference", "MDX" } });
    // The words "Included with fan" take the check box away. The line can still be selected and
    // keeps its price of 12.50.
    option("LL", "Lifting Lugs (Included with fan)", 7);
    index("VJNUB", "", "LL", 12.5);
    // At price 0 the rotation line shows no price and its blanks are trimmed. The discharge line
    // at price 0 does show "$0.00".
    option("ROT", "  Rotation and Orientation as viewed from the drive side ", 8);
    index("VJNUB", "", "ROT", 0);
    option("DP1", "Discharge Position - specify", 9);
    index("VJNUB", "", "DP1", 0);
    option("DP2", "Discharge Position - special", 10);
    index("VJNUB", "", "DP2", 40);
    option("BTH", "Bearing Thermostat", 11);
    index("VJNUB", "", "BTH", 75);
    // Indexed by series and by model, the option is listed twice: this group does not drop
    // duplicates, unlike the carbon filters and switches.
    index("", "VJN120-UB", "BTH", 75);
    // With its US flag at 0 the option stays out while US prices are in use, and so does the
    // "Canada Plate" part.
    option("CAN", "Canadian Seal", 12, { { "US", 0 } });
    index("VJNUB", "", "CAN", 20);
    // The disconnect flag keeps this option out of the model's own group. The series row below
    // then bars the switch group, so it appears nowhere.
    option("DS1", "Disconnect, toggle", 13, { { "Disconnect Switch", -1 } });
    index("VJNUB", "", "DS1", 60);
    option("DRN", "Drain", 14);
    index("VJNUB", "", "DRN", 30);
    option("RM-UL", "Restaurant Model", 15);
    index("VJNUB", "", "RM-UL", 300);
    option("OTH", "Other series' option", 16);
    index("RNGB", "", "OTH", 1);
    // Parts are not listed in the order they were added: this one goes in first but stands after
    // "Belt Guard".
    part("VJNUB", "", "RL", "Motor Rails", 45);
    part("", "VJN120-UB", "BG", "Belt Guard", 80);
    part("VJNUB", "", "CP", "Canada Plate", 5, { { "US", 0 } });
    // The switch comes in its own group, which these models do without.
    series("VJNUB", { { "No Disconnect Switch", -1 } });
    series("XQJDL", { { "No Disconnect Switch", -1 } });

    ASSERT_EQ(buildModel({ { "Motor", 0 }, { "Mounting", 0 } }), TreeBuildResult::Built);
    EXPECT_EQ(captions(2, gTreeItemCount),
        QStringList({ "VJN120-UB Options", "Inlet Guard: 2 x $55.00", "Damper to 15 in.: $100.00",
            "Damper to 12.5 in.: $90.00", "Curb: $210.00", "Lifting Lugs (Included with fan): $12.50",
            "Rotation and Orientation as viewed from the drive side", "Discharge Position - specify: $0.00",
            "Discharge Position - special: $40.00", "Bearing Thermostat: $75.00",
            "Bearing Thermostat: $75.00", "Drain: $30.00", "Restaurant Model: $300.00", "Parts",
            "Belt Guard: $80.00", "Motor Rails: $45.00" }));
    EXPECT_EQ(gTreeItems[2].Category, "Blower Options");
    EXPECT_EQ(gTreeItems[2].Level, 1);
    EXPECT_FALSE(gTreeItems[2].Selectable || gTreeItems[2].HasCheckBox);
    const TreeItem& guard = gTreeItems[3];
    EXPECT_EQ(guard.Category, "OPTION");
    EXPECT_EQ(guard.PartNumber, "GRD");
    EXPECT_EQ(guard.ExclusiveGroup, "Guards");
    EXPECT_EQ(guard.ListPrice, Currency::fromDouble(55));
    EXPECT_TRUE(guard.Selectable && guard.HasCheckBox && guard.InTree);
    EXPECT_EQ(guard.Level, 2);
    const int lugs = lineOf(QStringLiteral("Lifting Lugs (Included with fan): $12.50"));
    EXPECT_FALSE(gTreeItems[size_t(lugs)].HasCheckBox);
    EXPECT_TRUE(gTreeItems[size_t(lugs)].Selectable);
    EXPECT_EQ(gTreeItems[size_t(lugs)].ListPrice, Currency::fromDouble(12.5));
    EXPECT_EQ(gTreeMarkers.RotationLine, lugs + 1);
    EXPECT_EQ(gTreeMarkers.DischargeLine, lugs + 3);
    // Outside the utility blowers the restaurant lines are not marked.
    EXPECT_EQ(mForm->mRestaurantModelLine, 0);
    EXPECT_EQ(mForm->mRestaurantIncludedLine1, 0);
    const TreeItem& guardPart = gTreeItems[size_t(lineOf(QStringLiteral("Belt Guard: $80.00")))];
    EXPECT_EQ(guardPart.Category, "PART");
    EXPECT_EQ(guardPart.PartNumber, "BG");
    EXPECT_EQ(guardPart.ExclusiveGroup, "Rails");
    EXPECT_TRUE(guardPart.HasCheckBox);
    // Two parts close the tree, so their head is the third line from the end: 15 of 17.
    EXPECT_EQ(gTreeItems[size_t(gTreeItemCount - 2)].Category, "PARTS");

    // A shuttered build takes the actuator; a model with no option or part gets neither group.
    ASSERT_EQ(
        buildModel({ { "Model", "VJN120BGS" }, { "Motor", 0 }, { "Mounting", 0 } }), TreeBuildResult::Built);
    EXPECT_GE(lineOf(QStringLiteral("Motorized Damper Actuator: $185.00")), 0);
    ASSERT_EQ(
        buildModel({ { "Series", "XQJDL" }, { "Model", "XQJDL-12" }, { "Motor", 0 }, { "Mounting", 0 } }),
        TreeBuildResult::Built);
    EXPECT_EQ(captions(2, gTreeItemCount), QStringList());
    EXPECT_EQ(gTreeMarkers.RotationLine, -1);
    EXPECT_EQ(gTreeMarkers.DischargeLine, -1);
}

TEST_F(WorkbenchBuildTest, ActuatorOnlyModelKeepsItsOptionGroup)
{
    option("MDX", "Motorized Damper Actuator", 1);
    index("VJNUB", "", "MDX", 185, { { "Reference", "MDX" } });
    ASSERT_EQ(buildModel({ { "Motor", 0 }, { "Mounting", 0 } }), TreeBuildResult::Built);
    // The head is written although its single option is held back, so an option group can be
    // empty.
    EXPECT_EQ(captions(1, gTreeItemCount),
        QStringList({ "VJN-120 upblast exhauster:  $1,150.00", "VJN120-UB Options" }));
}

TEST_F(WorkbenchBuildTest, RotationOptionWithMultiplierShowsItsPrice)
{
    option("ROT", "Rotation and Orientation", 1);
    index("VJNUB", "", "ROT", 20, { { "Multiplier", 1.5 } });
    ASSERT_EQ(buildModel({ { "Motor", 0 }, { "Mounting", 0 } }), TreeBuildResult::Built);
    // The rotation line drops its price just when that is 0. At 20 it is captioned like other
    // options, and the fractional multiplier is shown as it is. The marker is set either way.
    EXPECT_EQ(gTreeItems[3].Caption, "Rotation and Orientation: 1.5 x $20.00");
    EXPECT_EQ(gTreeMarkers.RotationLine, 3);
}

struct OptionKeyCase {
    const char* series;
    const char* model;
    const char* listText;
    QStringList expected;
};

TEST_F(WorkbenchBuildTest, OptionKeysOfSpeedControlledAndFixedFamilies)
{
    option("SPC", "Speed Control", 1);
    // For series "Q" and model "Q12-1V" the series key becomes "Q-V". That is why the first case
    // lists this option and not the guard indexed under plain "Q".
    index("Q-V", "", "SPC", 145);
    option("QM", "Square fan mount", 2);
    index("", "Q12-1V", "QM", 60);
    option("Q30", "Q-30 hanger", 3);
    // "Q30-2B" is looked up under "Q30", the part before the hyphen. "Q12-1V" of the
    // speed-controlled list keeps its whole name, as the mount above is indexed.
    index("", "Q30", "Q30", 35);
    option("QS", "Square fan guard", 4);
    index("Q", "", "QS", 25);
    index("XQJ", "", "IH-F", 99);
    option("IH-F", "Intake Hood", 5);
    // The plenum fans: the price list indexes options under the whole series, a few under the
    // key the series rule cuts at the hyphen; the other plenum series' options stay out.
    option("AFG", "Airfoil inlet guard", 6);
    index("XQJ-AF", "", "AFG", 120);
    option("PHG", "Plenum hanger", 7);
    // The cut key keeps its hyphen: "XQJ-AF" is looked up whole and also as "XQJ-". Options of
    // "XQJ-BI" match neither key.
    index("XQJ-", "", "PHG", 40);
    // The default wheel of 12.5 lies between 10 and 15, so these isolators are listed. The large
    // ones, from 20 to 27, are not.
    option("ISO", "Spring isolators", 8,
        { { "By Wheel Size", -1 }, { "Min Wheel Size", 10 }, { "Max Wheel Size", 15 } });
    index("XQJ-AF", "", "ISO", 310);
    option("ISL", "Spring isolators, large", 9,
        { { "By Wheel Size", -1 }, { "Min Wheel Size", 20 }, { "Max Wheel Size", 27 } });
    index("XQJ-AF", "", "ISL", 450);
    option("FBG", "Flat blade inlet guard", 10);
    index("XQJ-BI", "", "FBG", 55);
    const QList<OptionKeyCase> cases {
        { "Q", "Q12-1V", "Q12-1V", { "Speed Control: $145.00", "Square fan mount: $60.00" } },
        // Outside the speed-controlled lists the fixed family cuts the key to its size.
        { "Q", "Q30-2B", "Q30-2B", { "Q-30 hanger: $35.00", "Square fan guard: $25.00" } },
        // Keys compare exactly: the lower-case series does not take the speed-controlled key.
        { "q", "Q12-1V", "Q12-1V", { "Square fan guard: $25.00" } },
        { "XQJ", "5720", "5720",
            { "Intake Hood with Bird Screen (for filtration also order the filter section): $99.00" } },
        { "XQJ", "5721", "5721", { "Intake Hood: $99.00" } },
        { "XQJ-AF", "XQJ-12", "XQJ-12",
            { "Airfoil inlet guard: $120.00", "Plenum hanger: $40.00", "Spring isolators: $310.00" } },
    };
    for (const OptionKeyCase& c : cases) {
        SCOPED_TRACE(c.model);
        ASSERT_EQ(
            buildModel({ { "Series", c.series }, { "Model", c.model }, { "Motor", 0 }, { "Mounting", 0 } },
                QLatin1String(c.listText)),
            TreeBuildResult::Built);
        // Model "5720" gets a longer caption for the same intake hood than "5721", so the model
        // decides the wording and not the option row.
        EXPECT_EQ(captionsOf(QStringLiteral("OPTION")), c.expected);
        gPriceDb->execute(QStringLiteral("delete from [Blowers]"));
    }
}

TEST_F(WorkbenchBuildTest, UtilityBlowerMarksTheRestaurantLines)
{
    for (const char* p : { "W-H", "CL-DR", "RM-UL", "DRN" }) {
        // The options share one list order, so the test asks lineOf for their lines instead of
        // assuming a sequence.
        option(QLatin1String(p), QStringLiteral("Option %1").arg(QLatin1String(p)), 1);
        index("GK", "", QLatin1String(p), 10);
    }
    // The choice handlers are blocked in these tests, so the flag is set by hand. Without it the
    // same options would be listed but not marked.
    mForm->mUtilityBlowerSeries = true;
    ASSERT_EQ(buildModel({ { "Series", "GK" }, { "Model", "GK-12" }, { "Motor", 0 }, { "Mounting", 0 } }),
        TreeBuildResult::Built);
    EXPECT_EQ(mForm->mRestaurantModelLine, lineOf(QStringLiteral("Option RM-UL: $10.00")));
    EXPECT_EQ(mForm->mRestaurantIncludedLine1, lineOf(QStringLiteral("Option DRN: $10.00")));
    EXPECT_EQ(mForm->mRestaurantIncludedLine2, lineOf(QStringLiteral("Option CL-DR: $10.00")));
    EXPECT_EQ(mForm->mRestaurantIncludedLine3, lineOf(QStringLiteral("Option W-H: $10.00")));
    // lineOf gives -1 for a missing caption, so this makes sure the equal values above are real
    // lines.
    EXPECT_GT(mForm->mRestaurantIncludedLine3, 0);
    // A build starts them at 0: a model without them clears the marks.
    ASSERT_EQ(buildModel({ { "Series", "GK" }, { "Model", "GK-14" }, { "Motor", 0 }, { "Mounting", 0 } }),
        TreeBuildResult::Built);
    EXPECT_GT(mForm->mRestaurantModelLine, 0);
    // Removing the index rows takes the options away from the series. The next build has nothing
    // to mark, and the zeros must come from its start.
    gPriceDb->execute(QStringLiteral("delete from [Option Index]"));
    ASSERT_EQ(buildModel({ { "Series", "GK" }, { "Model", "GK-16" }, { "Motor", 0 }, { "Mounting", 0 } }),
        TreeBuildResult::Built);
    EXPECT_EQ(mForm->mRestaurantModelLine, 0);
    EXPECT_EQ(mForm->mRestaurantIncludedLine3, 0);
}

// Carbon filters and switches, each listed under two series: one line per item all the same.
class WorkbenchAccessoryTest : public WorkbenchBuildTest {
protected:
    void SetUp() override
    {
        // The base setup creates the database, so it has to run before the first insert.
        WorkbenchBuildTest::SetUp();
        option("CF", "Carbon Filter Section", 1, { { "Carbon Filter", -1 } });
        // Indexed for series without a tree here: the carbon filters go to every series that takes them.
        index("KTZ", "", "CF", 210);
        index("XQJ", "", "CF", 210);
        // The flags sort the switches: box and cover lines are recognised by theirs, while the
        // last two carry nothing beyond the common disconnect flag.
        const QList<std::tuple<const char*, const char*, QVariantMap>> switches {
            { "BRG115", "Toggle switch 115 V", { { "DS Enclosure", -1 } } },
            { "DSBOX", "Switch box", { { "DS Box", -1 } } },
            { "DSCOV1", "Switch cover, steel", { { "DS Cover", -1 } } },
            { "DSCOV2", "Switch cover, plastic", { { "DS Cover", -1 } } },
            { "BRG120", "Toggle switch 120 V", {} },
            { "NF30", "Non-fused switch 30 A", {} },
        };
        int order = 10;
        for (const auto& [p, description, flags] : switches) {
            option(QLatin1String(p), QLatin1String(description), order++,
                with({ { "Disconnect Switch", -1 } }, flags));
            // The order was raised when the option was added, so the prices run from 51: 52 for
            // the box, 53 and 54 for the covers, 56 for the last switch. A caption therefore
            // identifies its row.
            index("VJNUB", "", QLatin1String(p), 40 + order);
            index("RNGB", "", QLatin1String(p), 40 + order);
        }
        // This series takes carbon filters but no box and no cover. "RNGB" gets no row, for the
        // opposite case.
        insert(QStringLiteral("Series"),
            { { "Series", "VJNUB" }, { "Carbon Filters", -1 }, { "No DS Box", -1 }, { "No DS Cover", -1 } });
    }
};

TEST_F(WorkbenchAccessoryTest, CarbonFiltersAndSwitchesFollowTheSeries)
{
    ASSERT_EQ(buildModel({ { "Motor", 0 }, { "Mounting", 0 } }), TreeBuildResult::Built);
    EXPECT_EQ(captions(2, gTreeItemCount),
        QStringList({ "Carbon Filter Sections", "Carbon Filter Section: $210.00",
            "Disconnect Switches: For switches noting no enclosure, you must also select an enclosure or "
            "provide a "
            "NEMA 1 enclosure",
            "Toggle switch 115 V: $51.00", "Toggle switch 120 V: $55.00", "Non-fused switch 30 A: $56.00" }));
    EXPECT_EQ(gTreeItems[2].Category, "CARB");
    EXPECT_EQ(gTreeItems[4].Category, "DCON");
    EXPECT_EQ(gTreeItems[3].Category, "OPTION");
    EXPECT_EQ(gTreeItems[3].PartNumber, "CF");
    // Both toggle switches need a box and cover, though just the first has the enclosure flag. The
    // non-fused switch does not.
    EXPECT_TRUE(gTreeItems[5].NeedsBoxAndCover);
    EXPECT_TRUE(gTreeItems[6].NeedsBoxAndCover);
    EXPECT_FALSE(gTreeItems[7].NeedsBoxAndCover);
    // No box or cover is listed for this series, so both marks are 0 after the switch group is
    // built.
    EXPECT_EQ(mForm->mDsBoxLine, 0);
    EXPECT_EQ(mForm->mDsCoverLine, 0);

    // A series without a row: no carbon filters, every switch; the later cover wins.
    ASSERT_EQ(buildModel({ { "Series", "RNGB" }, { "Model", "RNGB15" }, { "Motor", 0 }, { "Mounting", 0 } }),
        TreeBuildResult::Built);
    EXPECT_TRUE(captionsOf(QStringLiteral("CARB")).isEmpty());
    EXPECT_EQ(captionsOf(QStringLiteral("OPTION")).size(), 6);
    EXPECT_EQ(mForm->mDsBoxLine, lineOf(QStringLiteral("Switch box: $52.00")));
    EXPECT_EQ(mForm->mDsCoverLine, lineOf(QStringLiteral("Switch cover, plastic: $54.00")));

    // Switches banned by the series, or for a VJN090, leave the box and cover lines as they were.
    insert(QStringLiteral("Series"), { { "Series", "RNG" }, { "No Disconnect Switch", -1 } });
    // A value no build would give, to show that a barred switch group leaves the mark alone
    // instead of clearing it.
    mForm->mDsBoxLine = 33;
    ASSERT_EQ(buildModel({ { "Series", "RNG" }, { "Model", "RNG13" }, { "Motor", 0 }, { "Mounting", 0 } }),
        TreeBuildResult::Built);
    EXPECT_EQ(gTreeItemCount, 1);
    EXPECT_EQ(mForm->mDsBoxLine, 33);
    // "RNGB" allowed the switches a moment ago, so here it is the model that bars them.
    ASSERT_EQ(
        buildModel({ { "Series", "RNGB" }, { "Model", "VJN090-UB" }, { "Motor", 0 }, { "Mounting", 0 } }),
        TreeBuildResult::Built);
    EXPECT_EQ(gTreeItemCount, 1);
}

struct DriveCase {
    const char* series;
    const char* model;
    QStringList captions;
    QList<int> voltsOut;
};

TEST_F(WorkbenchBuildTest, DriveLinesInBothForms)
{
    // The rows make the choice of drive visible: a smaller and cheaper Aspen at 0.25 HP, two at
    // the same price, no Birch at 460 volts, and one row with an empty make that must not give a
    // line.
    const QList<QVariantMap> drives {
        { { "Make", "Aspen" }, { "HP", 0.5 }, { "Voltage Out", 230 }, { "Phase In", 3 },
            { "US Price", 300 } },
        { { "Make", "Aspen" }, { "HP", 1 }, { "Voltage Out", 230 }, { "Phase In", 3 }, { "US Price", 300 } },
        { { "Make", "Aspen" }, { "HP", 0.25 }, { "Voltage Out", 230 }, { "Phase In", 3 },
            { "US Price", 200 } },
        { { "Make", "Aspen" }, { "HP", 2 }, { "Voltage Out", 460 }, { "Phase In", 3 }, { "US Price", 350 } },
        { { "Make", "Birch" }, { "HP", 2 }, { "Voltage Out", 230 }, { "Phase In", 3 }, { "US Price", 250 } },
        { { "Make", "Birch" }, { "HP", 1 }, { "Voltage Out", 115 }, { "Phase In", 1 }, { "US Price", 150 } },
        { { "Make", "" }, { "HP", 1 }, { "Voltage Out", 230 }, { "Phase In", 3 }, { "US Price", 10 } },
    };
    for (const QVariantMap& d : drives)
        insert(QStringLiteral("VFDs"), d);
    // In the second case Aspen at 230 volts shows the 0.5 HP drive for 300. The 0.25 HP drive at
    // 200 is passed over, and so is the equally priced 1 HP one. Birch has no drive at 460 volts,
    // so that line stays without a price.
    const QList<DriveCase> cases {
        // Not motorised: one unpriced line per make.
        { "VJNUB", "VJN120-UB", { "Aspen", "Birch" }, { 0, 0 } },
        // Multi-voltage code: 230 before 460 for each make, priced when the table has a drive.
        { "NG", "NG12-0050M",
            { "Aspen 230 Volts - 0.5HP: $300.00", "Aspen 460 Volts - 2HP: $350.00",
                "Birch 230 Volts - 2HP: $250.00", "Birch 460 Volts Out" },
            { 230, 460, 230, 460 } },
        // 115 V and no phase: only a drive with phase 0 would match.
        { "NG", "NG10-0025", { "Aspen", "Birch" }, { 0, 0 } },
    };
    for (const DriveCase& c : cases) {
        SCOPED_TRACE(c.model);
        ASSERT_EQ(buildModel({ { "Series", c.series }, { "Model", c.model }, { "Motor", 0 },
                      { "Mounting", 0 }, { "VFD", -1 } }),
            TreeBuildResult::Built);
        ASSERT_EQ(gTreeItems[2].Category, "VFD");
        EXPECT_EQ(gTreeItems[2].Level, 1);
        EXPECT_FALSE(gTreeItems[2].HasCheckBox);
        EXPECT_EQ(captions(3, gTreeItemCount), c.captions);
        for (int i = 0; i < c.voltsOut.size(); ++i) {
            const TreeItem& drive = gTreeItems[size_t(3 + i)];
            EXPECT_EQ(drive.VfdVoltsOut, c.voltsOut[i]);
            // Both makes have five letters, so the first five characters of a caption are the make
            // in either form.
            EXPECT_EQ(drive.VfdMake, c.captions[i].left(5));
            EXPECT_EQ(drive.ExclusiveGroup, "False");
            // A price in the caption is for display: the line itself carries no list price and no
            // part number yet.
            EXPECT_EQ(drive.ListPrice, Currency());
            EXPECT_TRUE(drive.PartNumber.isEmpty());
            EXPECT_TRUE(drive.HasCheckBox && drive.Selectable);
            EXPECT_EQ(drive.Level, 2);
        }
        gPriceDb->execute(QStringLiteral("delete from [Blowers]"));
    }
}

TEST_F(WorkbenchBuildTest, UserGroupOnlyWithTheMarkerFile)
{
    // The marker is written only along with the group, so 55 must survive a build without the
    // file.
    gTreeMarkers.UserGroupLine = 55;
    ASSERT_EQ(buildModel({ { "Motor", 0 }, { "Mounting", 0 } }), TreeBuildResult::Built);
    EXPECT_EQ(gTreeItemCount, 1);
    EXPECT_EQ(gTreeMarkers.UserGroupLine, 55);

    QFile marker(mTemp.file(QStringLiteral("UserAddedItems.dat")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    // The file is left empty. Its being there is enough to bring up the group.
    marker.close();
    ASSERT_EQ(
        buildModel({ { "Model", "VJN130-UB" }, { "Motor", 0 }, { "Mounting", 0 } }), TreeBuildResult::Built);
    // The group head and its "add" line follow the blower. The assertion stops the test before it
    // reads lines that were not built.
    ASSERT_EQ(gTreeItemCount, 3);
    EXPECT_EQ(gTreeMarkers.UserGroupLine, 2);
    EXPECT_EQ(
        captions(2, 3), QStringList({ "User Added Options", "<- Click Checkbox to Add New User Option" }));
    EXPECT_FALSE(gTreeItems[2].HasCheckBox || gTreeItems[2].Selectable);
    EXPECT_TRUE(gTreeItems[3].AddUserOptionLine && gTreeItems[3].HasCheckBox);
    EXPECT_EQ(gTreeItems[3].Category, "USER");
    EXPECT_EQ(gTreeItems[3].ExclusiveGroup, "False");
}

TEST_F(WorkbenchBuildTest, NodesHangUnderTheirLinesAndExpand)
{
    option("GRD", "Inlet Guard", 1);
    index("VJNUB", "", "GRD", 55);
    insert(QStringLiteral("VFDs"),
        { { "Make", "Aspen" }, { "HP", 1 }, { "Voltage Out", 230 }, { "Phase In", 3 } });
    QFile marker(mTemp.file(QStringLiteral("UserAddedItems.dat")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    ASSERT_EQ(buildModel({ { "VFD", -1 } }), TreeBuildResult::Built);
    ProductTree& tv = *mForm->pvTree;
    ASSERT_EQ(tv.nodeCount(), gTreeItemCount);
    // Holds the latest line seen at each level, 0 to 3. A line's parent is the latest one a level
    // above it, which is how the flat list turns into a tree.
    std::array<int, 4> lastAtLevel {};
    for (int n = 1; n <= gTreeItemCount; ++n) {
        const TreeItem& item = gTreeItems[size_t(n)];
        const int node = tv.findKey(TreeNodeKey(n));
        ASSERT_GE(node, 0) << n;
        EXPECT_EQ(tv.text(node), item.Caption);
        EXPECT_EQ(tv.level(node), item.Level) << n;
        // Level 0 has no parent to look up. The entry for the line's own level is updated after
        // this check, ready for its children.
        if (item.Level > 0)
            EXPECT_EQ(tv.key(tv.parentNode(node)), TreeNodeKey(lastAtLevel[size_t(item.Level - 1)])) << n;
        lastAtLevel[size_t(item.Level)] = n;
        // The radio button is asked for first, so it would win on a line with both flags. Lines
        // with neither are left out of the comparison below.
        const TreeButton box = item.HasRadioButton ? TreeButton::Option
            : item.HasCheckBox                     ? TreeButton::CheckBox
                                                   : TreeButton::None;
        if (box != TreeButton::None)
            EXPECT_EQ(tv.buttonType(node), box) << n;
        EXPECT_EQ(tv.checkState(node), 0);
    }
    EXPECT_EQ(tv.key(tv.parentNode(tv.findKey(QStringLiteral("4K")))), "3K");
    // Option, drive and user nodes open; with an option open the blower node is left alone.
    EXPECT_TRUE(tv.isNodeExpanded(tv.findKey(TreeNodeKey(lineOf(QStringLiteral("Inlet Guard: $55.00"))))));
    EXPECT_TRUE(tv.isNodeExpanded(tv.findKey(TreeNodeKey(lineOf(QStringLiteral("Aspen"))))));
    EXPECT_TRUE(tv.isNodeExpanded(tv.findKey(TreeNodeKey(gTreeMarkers.UserGroupLine))));
    EXPECT_FALSE(tv.isNodeExpanded(tv.findKey(QStringLiteral("1K"))));

    // Without an option or part the blower node opens.
    ASSERT_EQ(buildModel({ { "Series", "RNGB" }, { "Model", "RNGB15" } }), TreeBuildResult::Built);
    EXPECT_TRUE(tv.isNodeExpanded(tv.findKey(QStringLiteral("1K"))));
}

TEST_F(WorkbenchBuildTest, HundredLinesBuildAndTheHundredAndFirstFailsWhole)
{
    insert(QStringLiteral("Series"), { { "Series", "VJNUB" }, { "No Disconnect Switch", -1 } });
    // Blower, option group and 98 options: 100 lines.
    for (int i = 1; i <= 98; ++i) {
        // The numbers are padded to three digits, P001 to P098, and the list order rises with
        // them, so the sequence is the same by either.
        option(QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Option %1").arg(i), i);
        index("VJNUB", "", QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0')), i);
    }
    ASSERT_EQ(buildModel({ { "Motor", 0 }, { "Mounting", 0 } }), TreeBuildResult::Built);
    EXPECT_EQ(gTreeItemCount, 100);
    EXPECT_EQ(mForm->pvTree->nodeCount(), 100);
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    // Kept to compare with the lines after the failed build.
    const WorkbenchTreeSnapshot before = SaveWorkbenchTree();

    option(QStringLiteral("P099"), QStringLiteral("Option 99"), 99);
    index("VJNUB", "", QStringLiteral("P099"), 99);
    messages().setNextAnswer(platform::ResultOk);
    // The option is indexed for the series, so the second model gets 99 of them and needs 101
    // lines. The build reports this once and fails instead of cutting the list short.
    EXPECT_EQ(
        buildModel({ { "Model", "VJN130-UB" }, { "Motor", 0 }, { "Mounting", 0 } }), TreeBuildResult::Failed);
    EXPECT_EQ(messages().shownTexts(), QStringList({ kTreeLinesFull }));
    EXPECT_EQ(gTreeItemCount, 100);
    EXPECT_EQ(gTreeItems[100].Caption, before.items[100].Caption);
    // The head still names the first model: a failed build leaves the lines and nodes of the tree
    // before it, not a half-built new one.
    EXPECT_EQ(gTreeItems[2].Caption, "VJN120-UB Options");
    EXPECT_EQ(mForm->pvTree->nodeCount(), 100);
    EXPECT_EQ(mForm->pvTree->text(mForm->pvTree->findKey(QStringLiteral("2K"))), "VJN120-UB Options");
}

TEST_F(WorkbenchBuildTest, WindowBuildIsTheSameWithEitherFlagAndOnALoadedBench)
{
    insert(QStringLiteral("Motors"),
        { { "Part Number", "M-1" }, { "HP", 1 }, { "Frame", "56" }, { "115", -1 }, { "1 Phase", -1 },
            { "ODP", -1 }, { "US Price", 210 }, { "Include", "STD_" } });
    option("GRD", "Inlet Guard", 1);
    index("VJNUB", "", "GRD", 55);
    // The blower is added and chosen by hand because this test runs the window's own
    // PVLoadProducts2 in place of build(), motor status included.
    const int32_t id = blower();
    choose(id, QStringLiteral("VJN120-UB"));
    // Pairs each line's caption with the text of its node, so two lists are equal only if both the
    // lines and the nodes agree.
    const auto tree = [this] {
        QStringList list;
        for (int n = 1; n <= gTreeItemCount; ++n) {
            const int node = mForm->pvTree->findKey(TreeNodeKey(n));
            list << gTreeItems[size_t(n)].Caption + QLatin1Char('|') + mForm->pvTree->text(node);
        }
        return list;
    };
    mForm->PVLoadProducts2(mForm->pvTree, true);
    const QStringList first = tree();
    // The opened option node shows: the blower above it opens, the motor branch stays closed.
    ProductTree& tv = *mForm->pvTree;
    const int guard = tv.findKey(TreeNodeKey(lineOf(QStringLiteral("Inlet Guard: $55.00"))));
    EXPECT_TRUE(tv.isNodeExpanded(guard));
    EXPECT_TRUE(tv.isNodeExpanded(tv.parentNode(guard)));
    EXPECT_TRUE(tv.isNodeExpanded(tv.findKey(QStringLiteral("1K"))));
    EXPECT_FALSE(tv.isNodeExpanded(tv.findKey(QStringLiteral("2K"))));
    ASSERT_EQ(first.size(), gTreeItemCount);
    ASSERT_GT(gTreeItemCount, 30);
    mForm->PVLoadProducts2(mForm->pvTree, false);
    EXPECT_EQ(tree(), first);
    mForm->mBenchLoaded = true;
    mForm->PVLoadProducts2(mForm->pvTree, false);
    EXPECT_EQ(tree(), first);
    EXPECT_TRUE(messages().shownTexts().isEmpty());

    // A failing section puts the window's own markers back with the lines.
    mForm->mRestaurantModelLine = 7;
    // A build would reset both of these values, so finding them again shows that they were
    // restored.
    mForm->mDrivesWithoutMotor = true;
    // The mounting lookup in the motor section now fails, after the start section has already
    // zeroed the restaurant marks. The rollback therefore has real changes to undo.
    gPriceDb->execute(QStringLiteral("drop table [Not Mounted]"));
    messages().setNextAnswer(platform::ResultOk);
    mForm->PVLoadProducts2(mForm->pvTree, false);
    EXPECT_EQ(messages().shownTexts().size(), 1);
    EXPECT_EQ(mForm->mRestaurantModelLine, 7);
    EXPECT_TRUE(mForm->mDrivesWithoutMotor);
    EXPECT_EQ(tree(), first);
}

TEST_F(WorkbenchBuildTest, NoModelChosenClearsTheWholeTree)
{
    ASSERT_EQ(buildModel(), TreeBuildResult::Built);
    mForm->mRestaurantModelLine = 9;
    {
        // Without the blocker, clearing the choice would run the list's handler before the build
        // under test.
        const QSignalBlocker blocker(mForm->cboList);
        mForm->cboList->setCurrentIndex(-1);
    }
    // Ending early is not a failure: the old tree is cleared and no box is shown, whereas a failed
    // build keeps the tree before it.
    EXPECT_EQ(build(), TreeBuildResult::EndedEarly);
    EXPECT_EQ(gTreeItemCount, 0);
    // The old lines are blanked as well as uncounted, so code that reads past the count finds no
    // text of the last model.
    EXPECT_TRUE(gTreeItems[1].Caption.isEmpty());
    EXPECT_EQ(gTreeMarkers.MotorLine, -1);
    // The start section has run even though no model was found, so the mark of 9 is cleared.
    EXPECT_EQ(mForm->mRestaurantModelLine, 0);
    EXPECT_EQ(mForm->pvTree->nodeCount(), 0);
    // The motor status then finds no tree to work on.
    mForm->UpdateMotorStatus();
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    // A chosen model without its row ends the same way.
    ASSERT_EQ(buildModel(), TreeBuildResult::Built);
    // No blower has this id, so the list has a choice but the lookup finds no row.
    choose(4242, QStringLiteral("GONE"));
    EXPECT_EQ(build(), TreeBuildResult::EndedEarly);
    EXPECT_EQ(gTreeItemCount, 0);
    EXPECT_EQ(mForm->pvTree->nodeCount(), 0);
}

} // namespace
