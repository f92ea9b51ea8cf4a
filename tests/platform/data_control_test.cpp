#include "support/focus_taking_boxes.h"
#include "support/test_support.h"

#include "platform/db_error.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/vb_numbers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

QString errorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DbError& error) {
        return error.description();
    }
    return QStringLiteral("<no error>");
}

bool isNull(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// A project and its cart lines; [Writes] counts the UPDATEs that reach [Order Details] and
// [Orders], so that a test sees when nothing was written.
class DataControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mDb = SqlDatabase::createFile(mFolder.file(QStringLiteral("zepprice.mdb")));
        mDb->execute(
            QStringLiteral("CREATE TABLE [Orders] ([Order ID] %1, [Project Name] %2, [Multiplier] %3, "
                           "[Active] %4, [Freight Notes] %2, [Contractor] %5)")
                .arg(declaredType(FieldType::Counter), declaredType(FieldType::Text, 50),
                    declaredType(FieldType::Currency), declaredType(FieldType::YesNo),
                    declaredType(FieldType::Memo)));
        mDb->execute(QStringLiteral("CREATE TABLE [Order Details] ([Order Detail ID] %1, [Order ID] %2, "
                                    "[Group ID] %2, [Type] %3, [Item Name] %3, [Notes] %4, "
                                    "[Quantity] %2 DEFAULT 1, [Price] %5, [Cost] %5)")
                         .arg(declaredType(FieldType::Counter), declaredType(FieldType::Long),
                             declaredType(FieldType::Text, 50), declaredType(FieldType::Memo),
                             declaredType(FieldType::Currency)));
        mDb->execute(QStringLiteral("CREATE TABLE [Writes] ([Count] LONG)"));
        mDb->execute(QStringLiteral("INSERT INTO [Writes] VALUES (0)"));
        for (const char* table : { "Orders", "Order Details" }) {
            mDb->execute(QStringLiteral("CREATE TRIGGER [count %1] AFTER UPDATE ON [%1] "
                                        "BEGIN UPDATE [Writes] SET [Count] = [Count] + 1; END")
                             .arg(QLatin1String(table)));
        }
        mDb->execute(
            QStringLiteral("INSERT INTO [Orders] VALUES (1, 'Harbour School', 45, -1, 'FOB Factory', NULL)"));
        mDb->execute(QStringLiteral("INSERT INTO [Orders] VALUES (2, NULL, NULL, NULL, NULL, NULL)"));
        // Keys 10..14: two fans; line 12 has notes, line 14 a Null type and quantity.
        const QVariantList lines[] = {
            { 10, 1, 1, "BLOWERS", "BC-12", QVariant(), 2, 500.0, 300.0 },
            { 11, 1, 1, "OPTION", "Inlet screen", QVariant(), 1, 100.0, 60.0 },
            { 12, 1, 2, "BLOWERS", "HV-30", "Roof fan, CW rotation", 1, 800.0, 480.0 },
            { 13, 2, 1, "BLOWERS", "BC-14", QVariant(), 1, 650.0, 390.0 },
            { 14, 1, 2, QVariant(), "Curb", QVariant(), QVariant(), 75.0, QVariant() },
        };
        for (const QVariantList& line : lines)
            mDb->execute(
                QStringLiteral("INSERT INTO [Order Details] VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"), line);
    }

    int writes() { return mDb->scalar(QStringLiteral("SELECT [Count] FROM [Writes]")).toInt(); }
    QVariant stored(const QString& sql, const QVariantList& params) { return mDb->scalar(sql, params); }

    // The project's lines in key order on a control.
    void openLines(DataControl& control, int orderId = 1)
    {
        control.setDatabase(mDb.get());
        control.setRecordSource(QStringLiteral("Select * from [Order Details] where [Order Id]=? "
                                               "order by [Order Detail ID]"),
            { orderId });
        control.refresh();
    }

    testing_support::TempFolder mFolder;
    std::unique_ptr<SqlDatabase> mDb;
};

} // namespace

TEST_F(DataControlTest, NavigationAndFinding)
{
    struct Case {
        const char* name;
        std::function<void(DataControl&)> steps;
        int key; // -1: EOF, -2: BOF
    };
    const Case cases[] = {
        { "refresh_goes_to_first", [](DataControl&) {}, 10 },
        { "next_twice",
            [](DataControl& c) {
                c.moveNext();
                c.moveNext();
            },
            12 },
        { "last", [](DataControl& c) { c.moveLast(); }, 14 },
        { "past_the_last_is_eof",
            [](DataControl& c) {
                c.moveLast();
                c.moveNext();
                c.moveNext();
            },
            -1 },
        { "before_the_first_is_bof", [](DataControl& c) { c.movePrevious(); }, -2 },
        { "bookmark", [](DataControl& c) { EXPECT_TRUE(c.moveTo(3)); }, 14 },
        { "bad_bookmark_stays",
            [](DataControl& c) {
                c.moveNext();
                EXPECT_FALSE(c.moveTo(9));
            },
            11 },
        { "key", [](DataControl& c) { EXPECT_TRUE(c.moveToKey(12)); }, 12 },
        { "find_number_any_name_spelling", [](DataControl& c) { EXPECT_TRUE(c.findFirst("[group id]", 2)); },
            12 },
        { "find_text_without_case",
            [](DataControl& c) {
                c.moveLast();
                EXPECT_TRUE(c.findFirst("Type", "option"));
            },
            11 },
        { "find_number_given_as_text", [](DataControl& c) { EXPECT_TRUE(c.findFirst("Quantity", "2")); },
            10 },
        { "find_null_matches_null_only", [](DataControl& c) { EXPECT_TRUE(c.findFirst("Type", QVariant())); },
            14 },
        { "find_nothing_stays",
            [](DataControl& c) {
                c.moveNext();
                EXPECT_FALSE(c.findFirst("Item Name", "BC-14"));
            },
            11 },
        { "find_and_key_work_from_eof",
            [](DataControl& c) {
                c.moveLast();
                c.moveNext();
                EXPECT_TRUE(c.findFirst("Item Name", "bc-12"));
            },
            10 },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        DataControl control;
        openLines(control);
        item.steps(control);
        if (item.key == -1) {
            EXPECT_TRUE(control.eof());
        } else if (item.key == -2) {
            EXPECT_TRUE(control.recordset().bof());
        } else {
            ASSERT_TRUE(control.hasCurrent());
            EXPECT_EQ(control.recordset().key().toInt(), item.key);
        }
        EXPECT_EQ(control.rowCount(), 4);
    }
}

TEST_F(DataControlTest, FieldsReadNullAsEmptyAndRefuseWhatIsNotThere)
{
    DataControl control;
    openLines(control);
    control.moveLast(); // line 14: Null type, quantity and cost
    const RecordSource& row = control.recordset();
    EXPECT_EQ(row.text("item name"), QStringLiteral("Curb"));
    EXPECT_EQ(row.text("[ITEM NAME]"), QStringLiteral("Curb"));
    EXPECT_TRUE(isNull(row.value("Type")));
    EXPECT_EQ(row.text("Type"), QString());
    EXPECT_EQ(row.number("Cost"), 0.0);
    EXPECT_EQ(row.number("Price"), 75.0);
    EXPECT_EQ(errorOf([&] { row.value("Colour"); }), QStringLiteral("The rows read have no field [Colour]."));
    control.moveNext();
    EXPECT_EQ(errorOf([&] { row.value("Type"); }),
        QStringLiteral("There is no current row to read: the rows read are empty or passed."));
    EXPECT_EQ(errorOf([&] {
        control.updateFields({ { "Cost", 1 } });
    }),
        QStringLiteral("There is no current row to read: the rows read are empty or passed."));
}

TEST_F(DataControlTest, BoundBoxesShowTheRowNullAsEmptyAndNothingAtEof)
{
    DataControl control;
    control.setDatabase(mDb.get());
    QLineEdit name, multiplier;
    QComboBox freight;
    freight.setEditable(true);
    QCheckBox active;
    QPlainTextEdit contractor;
    control.bind(&name, "[Project Name]");
    control.bind(&multiplier, "multiplier");
    control.bind(&freight, "Freight Notes");
    control.bind(&active, "Active");
    control.bind(&contractor, "Contractor");
    // A drop-down list without the stored value shows nothing and is no edit.
    QComboBox freightList;
    freightList.addItems({ QStringLiteral("Prepaid"), QStringLiteral("Collect") });
    control.bind(&freightList, "Freight Notes");
    EXPECT_EQ(control.boundField(&freight), QStringLiteral("Freight Notes"));

    struct Case {
        int orderId;
        QString name, multiplier, freight, contractor;
        bool active;
    };
    const Case cases[] = {
        { 1, "Harbour School", "45", "FOB Factory", "", true },
        { 2, "", "", "", "", false }, // every field Null
        { 99, "", "", "", "", false }, // no row: EOF
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.orderId);
        control.setRecordSource(QStringLiteral("Select * from Orders where [Order Id]=?"), { item.orderId });
        control.refresh();
        EXPECT_EQ(name.text(), item.name);
        EXPECT_EQ(multiplier.text(), item.multiplier);
        EXPECT_EQ(freight.currentText(), item.freight);
        EXPECT_EQ(contractor.toPlainText(), item.contractor);
        EXPECT_EQ(active.isChecked(), item.active);
        EXPECT_EQ(freightList.currentIndex(), -1);
        // Showing a row is not an edit.
        EXPECT_FALSE(control.isDirty());
        control.updateRecord();
    }
    EXPECT_EQ(writes(), 0);
}

TEST_F(DataControlTest, UpdateRecordStoresChangedBoxesWithoutMoving)
{
    DataControl control;
    control.setDatabase(mDb.get());
    control.setRecordSource(QStringLiteral("Select * from Orders order by [Order Id]"));
    control.refresh();
    control.moveNext(); // project 2, every field Null
    QLineEdit name, multiplier;
    QComboBox freight;
    freight.setEditable(true);
    QCheckBox active;
    control.bind(&name, "Project Name");
    control.bind(&multiplier, "Multiplier");
    control.bind(&freight, "Freight Notes");
    control.bind(&active, "Active");
    QSignalSpy moved(&control, &DataControl::repositioned);

    // Quotes and SQL characters are values like any other.
    const QString tricky = QStringLiteral("O'Brien \"Annex\"; DROP TABLE [Orders];--");
    name.setText(tricky);
    multiplier.setText(QStringLiteral("52.123456"));
    freight.setEditText(QStringLiteral("Prepaid & add"));
    active.setChecked(true);
    control.updateRecord();

    EXPECT_EQ(control.recordset().key().toInt(), 2);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(control.rowCount(), 2);
    const QString where = QStringLiteral(" from [Orders] where [Order ID] = 2");
    EXPECT_EQ(stored("select [Project Name]" + where, {}).toString(), tricky);
    EXPECT_EQ(stored("select [Multiplier]" + where, {}).toDouble(), 52.1235); // Currency: four decimals
    EXPECT_EQ(stored("select [Freight Notes]" + where, {}).toString(), QStringLiteral("Prepaid & add"));
    EXPECT_EQ(stored("select [Active]" + where, {}).toInt(), -1);
    EXPECT_EQ(multiplier.text(), QStringLiteral("52.1235")); // the box shows what was stored
    EXPECT_EQ(writes(), 1); // one UPDATE for the four boxes

    control.updateRecord(); // nothing changed since
    EXPECT_EQ(writes(), 1);

    // Leaving a row stores its edits first.
    name.clear();
    control.movePrevious();
    EXPECT_TRUE(isNull(stored("select [Project Name]" + where, {})));
    EXPECT_EQ(name.text(), QStringLiteral("Harbour School"));
}

TEST_F(DataControlTest, MultiLineBoxesKeepCarriageReturnLineFeeds)
{
    mDb->execute(QStringLiteral("UPDATE [Orders] SET [Contractor]=? WHERE [Order ID]=1"),
        { QStringLiteral("Acme Mechanical\r\n12 Dock Road\r\nPhone: 555-0100") });
    DataControl control;
    control.setDatabase(mDb.get());
    control.setRecordSource(QStringLiteral("Select * from Orders order by [Order Id]"));
    control.refresh();
    QPlainTextEdit contractor;
    control.bind(&contractor, "Contractor");
    const QString where = QStringLiteral("select [Contractor] from [Orders] where [Order ID] = 1");
    const int before = writes();

    // Showing the row is no edit: storing writes nothing and the CR LF pairs stay.
    control.updateRecord();
    EXPECT_EQ(writes(), before);
    EXPECT_EQ(
        stored(where, {}).toString(), QStringLiteral("Acme Mechanical\r\n12 Dock Road\r\nPhone: 555-0100"));

    // A typed line break is stored as the program stores its own.
    contractor.setPlainText(QStringLiteral("Acme Mechanical\n14 Dock Road"));
    control.updateRecord();
    EXPECT_EQ(stored(where, {}).toString(), QStringLiteral("Acme Mechanical\r\n14 Dock Road"));
    control.updateRecord();
    EXPECT_EQ(writes(), before + 1);
}

// A Single field holds a Single: a Double with a widened Single product's tail shows as the
// Single, showing it is no edit, and a typed number is stored as typed. A Double keeps its digits.
TEST_F(DataControlTest, ASingleFieldShowsTheSingleItHolds)
{
    mDb->execute(QStringLiteral("CREATE TABLE [Basis] ([Basis ID] %1, [Mark Up] %2, [Freight] %3)")
                     .arg(declaredType(FieldType::Counter), declaredType(FieldType::Single),
                         declaredType(FieldType::Double)));
    const double tail = double(0.3f * 100.0f); // 30.0000019073486
    mDb->execute(QStringLiteral("INSERT INTO [Basis] VALUES (1, ?, ?)"), { tail, tail });
    DataControl control;
    control.setDatabase(mDb.get());
    QLineEdit markUp, freight;
    control.bind(&markUp, "Mark Up");
    control.bind(&freight, "Freight");
    control.setRecordSource(QStringLiteral("Select * from [Basis]"));
    control.refresh();
    EXPECT_EQ(markUp.text(), QStringLiteral("30"));
    EXPECT_EQ(control.recordset().text("[Mark Up]"), QStringLiteral("30"));
    EXPECT_EQ(freight.text(), QStringLiteral("30.0000019073486"));
    EXPECT_FALSE(control.isDirty());

    markUp.setText(QStringLiteral("15"));
    control.updateRecord();
    EXPECT_EQ(stored(QStringLiteral("select [Mark Up] from [Basis]"), {}).toDouble(), 15.0);
    EXPECT_EQ(stored(QStringLiteral("select [Freight] from [Basis]"), {}).toDouble(), tail);
    EXPECT_FALSE(control.isDirty());
}

// The save path of Single fields: a row an earlier release stored with a widened Single's tail
// shows as the Single and reads so (the documents take the rows' values), a box whose text is the
// stored figure writes nothing, and a figure the code writes with the tail, or a user types as the
// tail's text, is stored as the Single's figure, on a new row too.
TEST_F(DataControlTest, SingleFieldsStoreAndShowTheFigureTheirSingleNames)
{
    mDb->execute(QStringLiteral("CREATE TABLE [Weights] ([Weight ID] %1, [Unit Weight] %2, [Ship Weight] %2)")
                     .arg(declaredType(FieldType::Counter), declaredType(FieldType::Single)));
    mDb->execute(QStringLiteral("CREATE TRIGGER [count Weights] AFTER UPDATE ON [Weights] "
                                "BEGIN UPDATE [Writes] SET [Count] = [Count] + 1; END"));
    mDb->execute(QStringLiteral("INSERT INTO [Weights] VALUES (1, ?, ?)"), { double(41.3f), double(60.7f) });
    DataControl control;
    control.setDatabase(mDb.get());
    QLineEdit unit, ship;
    control.bind(&unit, "Unit Weight");
    control.bind(&ship, "Ship Weight");
    control.setRecordSource(QStringLiteral("Select * from [Weights] order by [Weight ID]"));
    control.refresh();
    EXPECT_EQ(unit.text(), QStringLiteral("41.3"));
    EXPECT_EQ(ship.text(), QStringLiteral("60.7"));
    EXPECT_EQ(control.recordset().value(QStringLiteral("[Unit Weight]")), QVariant(41.3));
    EXPECT_EQ(control.recordset().valuesAt(0).value(2), QVariant(60.7));

    // Boxes whose text is the stored figure: nothing to store, whether retyped or left.
    unit.setText(QStringLiteral("41.3"));
    control.updateRecord();
    control.moveFirst();
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(stored(QStringLiteral("select [Unit Weight] from [Weights]"), {}).toDouble(), double(41.3f));

    struct Case {
        const char* name;
        std::function<void()> write;
        double unitWeight;
        double shipWeight; // as stored
    };
    const Case cases[] = {
        { "typed_as_the_tails_text",
            [&] {
                unit.setText(QStringLiteral("60.2999992370605"));
                control.updateRecord();
            },
            60.3, double(60.7f) }, // the box left as shown keeps its field as stored
        { "written_by_the_code",
            [&] {
                control.updateFields({ { QStringLiteral("[Unit Weight]"), double(0.333f * 100.0f) },
                    { QStringLiteral("[Ship Weight]"), double(0.33f) } });
            },
            33.3, 0.33 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        EXPECT_EQ(
            stored(QStringLiteral("select [Unit Weight] from [Weights] where [Weight ID]=1"), {}).toDouble(),
            c.unitWeight);
        EXPECT_EQ(
            stored(QStringLiteral("select [Ship Weight] from [Weights] where [Weight ID]=1"), {}).toDouble(),
            c.shipWeight);
        EXPECT_EQ(control.recordset().value(QStringLiteral("[Unit Weight]")).toDouble(), c.unitWeight);
    }

    const QVariant added = control.addNew({ { QStringLiteral("[Unit Weight]"), double(41.3f) },
        { QStringLiteral("[Ship Weight]"), double(60.3f) } });
    EXPECT_EQ(stored(QStringLiteral("select [Unit Weight] from [Weights] where [Weight ID]=?"), { added })
                  .toDouble(),
        41.3);
    EXPECT_EQ(stored(QStringLiteral("select [Ship Weight] from [Weights] where [Weight ID]=?"), { added })
                  .toDouble(),
        60.3);
}

TEST_F(DataControlTest, TypedTextBecomesTheFieldsValue)
{
    struct Case {
        const char* name;
        const char* field;
        QString typed;
        QVariant expected; // invalid: Null
        QString error;
    };
    const Case cases[] = {
        { "empty_text_is_null", "Item Name", "", {}, {} },
        { "empty_number_is_null", "Quantity", "", {}, {} },
        { "text_kept_as_typed", "Item Name", "  50% \\ 'x' ", QStringLiteral("  50% \\ 'x' "), {} },
        { "currency_four_decimals", "Cost", "12.34567", 12.3457, {} },
        { "long_halves_to_even", "Quantity", "2.5", 2, {} },
        { "long_rounds", "Quantity", "3.6", 4, {} },
        // Text that is no figure, said as typed with what the field takes; spaces alone empty it.
        { "not_a_number", "Quantity", "3 fans", {},
            "The text '3 fans' cannot be stored in 'Quantity': it takes a whole number from -2147483648 to "
            "2147483647." },
        { "spaces_alone_are_null", "Quantity", "   ", {}, {} },
        { "text_in_a_currency", "Cost", " abc", {},
            "The text 'abc' cannot be stored in 'Cost': it takes an amount from -922337203685477.5808 to "
            "922337203685477.5807." },
        { "text_in_a_single", "Weight", "heavy", {},
            "The text 'heavy' cannot be stored in 'Weight': it takes a number from -3.402823E+38 to "
            "3.402823E+38." },
        { "text_in_a_double", "Airflow", "12,5 cfm", {},
            "The text '12,5 cfm' cannot be stored in 'Airflow': it takes a number." },
        { "no_figure_in_a_double", "Airflow", "inf", {},
            "The text 'inf' cannot be stored in 'Airflow': it takes a number." },
        { "text_in_a_yes_no", "Active", "maybe", {},
            "The text 'maybe' cannot be stored in 'Active': it takes Yes, No or a number." },
        { "yes_no_word", "Active", "True", -1, {} },
        { "yes_no_number", "Active", "1", -1, {} },
        { "yes_no_zero", "Active", "0", 0, {} },
        // A figure past what the field holds, said as typed with the range the box takes.
        { "short_at_its_top", "Days", "32767", 32767, {} },
        { "short_past_its_top", "Days", "40000", {},
            "The number 40000 cannot be stored in 'Days': it takes a whole number from -32768 to 32767." },
        { "short_rounded_past_its_top", "Days", " 32767.5", {},
            "The number 32767.5 cannot be stored in 'Days': it takes a whole number from -32768 to 32767." },
        { "byte_past_its_top", "Grooves", "256", {},
            "The number 256 cannot be stored in 'Grooves': it takes a whole number from 0 to 255." },
        { "long_past_its_bottom", "Quantity", "-3e9", {},
            "The number -3e9 cannot be stored in 'Quantity': it takes a whole number from -2147483648 to "
            "2147483647." },
        { "single_past_its_top", "Weight", "1e39", {},
            "The number 1e39 cannot be stored in 'Weight': it takes a number from -3.402823E+38 to "
            "3.402823E+38." },
        { "double_past_its_top", "Airflow", "1e400", {},
            "The number 1e400 cannot be stored in 'Airflow': it takes a number from -1.79769313486232E+308 "
            "to "
            "1.79769313486232E+308." },
        { "currency_past_its_top", "Cost", "1e15", {},
            "The number 1e15 cannot be stored in 'Cost': it takes an amount from -922337203685477.5808 to "
            "922337203685477.5807." },
        // A text up to its field's width is stored; a longer one is refused in the import's words. A
        // memo has no width.
        { "text_at_its_width", "Item Name", QString(50, 'n'), QString(50, 'n'), {} },
        { "text_past_its_width", "Item Name", QString(51, 'n'), {},
            "The field 'Item Name' is too small to accept the amount of data you attempted to add.  The text "
            "has 51 characters: shorten it to 50." },
        { "memo_of_300_characters", "Notes", QString(300, 'm'), QString(300, 'm'), {} },
    };
    mDb->addColumn(QStringLiteral("Order Details"), QStringLiteral("Active"), FieldType::YesNo);
    mDb->addColumn(QStringLiteral("Order Details"), QStringLiteral("Days"), FieldType::Integer);
    mDb->addColumn(QStringLiteral("Order Details"), QStringLiteral("Grooves"), FieldType::Byte);
    mDb->addColumn(QStringLiteral("Order Details"), QStringLiteral("Weight"), FieldType::Single);
    mDb->addColumn(QStringLiteral("Order Details"), QStringLiteral("Airflow"), FieldType::Double);
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        DataControl control;
        openLines(control);
        QLineEdit box;
        control.bind(&box, item.field);
        const QString select = QStringLiteral("select [%1] from [Order Details] where [Order Detail ID] = 10")
                                   .arg(QLatin1String(item.field));
        const QVariant old = stored(select, {});
        box.setText(item.typed);
        const QString error = errorOf([&] { control.updateRecord(); });
        const QVariant value = stored(select, {});
        if (!item.error.isEmpty()) {
            EXPECT_EQ(error, item.error);
            EXPECT_EQ(value, old); // the stored value stays
            EXPECT_EQ(control.recordset().value(item.field), old);
            EXPECT_EQ(box.text(), item.typed); // left to be put right
            continue;
        }
        EXPECT_EQ(error, QStringLiteral("<no error>"));
        if (!item.expected.isValid())
            EXPECT_TRUE(isNull(value));
        else
            EXPECT_EQ(value, item.expected);
    }
}

TEST_F(DataControlTest, RefreshKeepsThePositionWhereItCan)
{
    DataControl control;
    openLines(control);
    QLineEdit item;
    control.bind(&item, "Item Name");
    control.moveToKey(12);

    // Rows added before it and another row gone: still on line 12.
    mDb->execute(QStringLiteral(
        "INSERT INTO [Order Details] ([Order Detail ID], [Order ID], [Item Name]) VALUES (5, 1, 'Damper')"));
    mDb->execute(QStringLiteral("DELETE FROM [Order Details] WHERE [Order Detail ID] = 11"));
    item.setText(QStringLiteral("typed, not stored")); // a refresh drops pending edits
    control.refresh();
    EXPECT_EQ(control.recordset().key().toInt(), 12);
    EXPECT_EQ(control.bookmark(), 2);
    EXPECT_EQ(item.text(), QStringLiteral("HV-30"));

    // Another record source holding the row: still on it.
    control.setRecordSource(
        QStringLiteral(
            "Select * from [Order Details] where [Order Id]=? and [Type]=? order by [Item Name] desc"),
        { 1, "BLOWERS" });
    control.refresh();
    EXPECT_EQ(control.recordset().key().toInt(), 12);
    EXPECT_EQ(control.bookmark(), 0);

    // The row itself gone: the first row.
    mDb->execute(QStringLiteral("DELETE FROM [Order Details] WHERE [Order Detail ID] = 12"));
    control.refresh();
    EXPECT_EQ(control.recordset().key().toInt(), 10);
    EXPECT_EQ(writes(), 0);
}

TEST_F(DataControlTest, CloneIsAnIndependentCursorOnTheSameRows)
{
    DataControl control;
    openLines(control);
    control.moveNext();
    RecordSource copy = control.clone();
    EXPECT_EQ(copy.key().toInt(), 11);
    copy.moveLast();
    EXPECT_EQ(control.recordset().key().toInt(), 11);
    EXPECT_EQ(copy.key().toInt(), 14);

    // A write through the control is seen by the clone on that row.
    control.updateFields({ { "[Cost]", 61.5 } });
    copy.moveTo(1);
    EXPECT_EQ(copy.number("Cost"), 61.5);

    // A refresh of the control leaves the clone where it was.
    copy.moveTo(3);
    control.refresh();
    EXPECT_EQ(copy.key().toInt(), 14);
}

// A join's whole rows read by position, as a report takes them: every column keeps its own value,
// also where two tables' columns share a name ([Order ID] of the project and of its line, Null
// for a project without lines), and the cursor stays where it was.
TEST_F(DataControlTest, WholeRowsAreReadInTheOrderOfTheFields)
{
    mDb->execute(QStringLiteral("INSERT INTO [Orders] VALUES (3, 'Depot', 50, 0, NULL, NULL)"));
    const auto texts = [](const QVariantList& values) {
        QStringList shown;
        for (const QVariant& value : values)
            shown << (isNull(value) ? QStringLiteral("<null>") : value.toString());
        return shown.join(QStringLiteral(" | "));
    };
    struct Case {
        int orderId;
        int row;
        const char* values;
    };
    const Case cases[] = {
        { 1, 0,
            "1 | Harbour School | 45 | -1 | FOB Factory | <null> | 10 | 1 | 1 | BLOWERS | BC-12 | <null> | 2 "
            "| 500 | 300" },
        { 1, 3,
            "1 | Harbour School | 45 | -1 | FOB Factory | <null> | 14 | 1 | 2 | <null> | Curb | <null> | "
            "<null> | 75 | <null>" },
        { 2, 0,
            "2 | <null> | <null> | <null> | <null> | <null> | 13 | 2 | 1 | BLOWERS | BC-14 | <null> | 1 | "
            "650 | 390" },
        { 3, 0,
            "3 | Depot | 50 | 0 | <null> | <null> | <null> | <null> | <null> | <null> | <null> | <null> | "
            "<null> | <null> | <null>" },
    };
    for (const Case& c : cases) {
        DataControl control;
        control.setDatabase(mDb.get());
        control.setRecordSource(QStringLiteral("Select * from [Orders] left join [Order Details] on "
                                               "[Orders].[Order id]=[Order details].[Order id] where "
                                               "[Orders].[Order Id]=? order by [Order Detail ID]"),
            { c.orderId });
        control.refresh();
        const RecordSource& rows = control.recordset();
        EXPECT_EQ(rows.fieldNames().count(QStringLiteral("Order ID")), 2);
        EXPECT_EQ(texts(rows.valuesAt(c.row)), QLatin1String(c.values)) << c.orderId << " row " << c.row;
        EXPECT_EQ(control.bookmark(), 0);
        EXPECT_EQ(errorOf([&] { rows.valuesAt(rows.rowCount()); }), QStringLiteral("Invalid bookmark."));
        EXPECT_EQ(errorOf([&] { rows.valuesAt(-1); }), QStringLiteral("Invalid bookmark."));
    }
}

TEST_F(DataControlTest, AddNewAndDeleteCurrent)
{
    DataControl control;
    control.setDatabase(mDb.get());
    control.setRecordSource(QStringLiteral("Select * from [Order Details] where [Order Id]=?"), { 2 });
    control.refresh();
    const QVariant key = control.addNew({ { "Order ID", 2 }, { "Item Name", "Louvre 'A'" } });
    EXPECT_EQ(control.rowCount(), 2);
    EXPECT_EQ(control.recordset().key(), key);
    EXPECT_EQ(control.recordset().number("Quantity"), 1.0); // the table's default, read back
    EXPECT_EQ(
        stored(QStringLiteral("select [Item Name] from [Order Details] where [Order Detail ID] = ?"), { key })
            .toString(),
        QStringLiteral("Louvre 'A'"));

    control.moveFirst();
    control.deleteCurrent(); // the next row becomes current
    EXPECT_EQ(control.recordset().key(), key);
    control.deleteCurrent(); // the last one: EOF
    EXPECT_TRUE(control.eof());
    EXPECT_EQ(
        stored(QStringLiteral("select count(*) from [Order Details] where [Order ID] = 2"), {}).toInt(), 0);
}

// Each write runs inside the scope, once, with what the scope adds to it in one transaction; a
// scope that fails undoes the write, and the control then shows the rows as the disk holds them.
TEST_F(DataControlTest, WritesRunInsideTheWriteScope)
{
    DataControl control;
    openLines(control);
    bool fail = false;
    int scoped = 0;
    control.setWriteScope([&](const std::function<void()>& write) {
        ++scoped;
        mDb->inTransaction([&] {
            write();
            mDb->execute(QStringLiteral("update [Orders] set [Multiplier]=(select total([Price]*[Quantity]) "
                                        "from [Order Details] where [Order ID]=1) where [Order ID]=1"));
            if (fail)
                throw DbError(QStringLiteral("The disk is full."));
        });
    });
    const auto kept = [this] {
        return stored(QStringLiteral("select [Multiplier] from [Orders] where [Order ID]=1"), {}).toDouble();
    };

    control.updateFields({ { "Quantity", 3 } });
    EXPECT_EQ(kept(), 1500 + 100 + 800);
    control.addNew({ { "Order ID", 1 }, { "Price", 10.0 }, { "Quantity", 2 } });
    EXPECT_EQ(kept(), 2400 + 20);
    control.deleteCurrent();
    EXPECT_EQ(kept(), 2400);
    EXPECT_EQ(scoped, 3);

    fail = true;
    control.moveFirst();
    EXPECT_THROW(control.updateFields({ { "Quantity", 9 } }), DbError);
    EXPECT_EQ(control.recordset().number("Quantity"), 3.0);
    EXPECT_EQ(stored(QStringLiteral("select [Quantity] from [Order Details] where [Order Detail ID]=10"), {})
                  .toInt(),
        3);
    EXPECT_EQ(kept(), 2400);
    EXPECT_THROW(control.deleteCurrent(), DbError);
    EXPECT_EQ(control.rowCount(), 4);
    EXPECT_TRUE(control.moveToKey(10));
}

// A transaction a window opens around several controls, rolled back by a later write's refusal,
// leaves each control that wrote inside it on what the disk holds: a box keeps the text typed as an
// edit still to store, a field written from code shows what is stored, a row added is gone (the
// cursor where its deletion would leave it).
TEST_F(DataControlTest, ARollbackReachesEveryControlThatWroteInsideIt)
{
    const struct {
        const char* name;
        std::function<void(DataControl&, QLineEdit&)> write;
        int key; // the row afterwards
        QString shown; // its box
    } cases[] = {
        { "typed",
            [](DataControl& lines, QLineEdit& box) {
                box.setText(QStringLiteral("BC-12 typed"));
                lines.updateRecord();
            },
            10, QStringLiteral("BC-12 typed") },
        { "from code",
            [](DataControl& lines, QLineEdit&) {
                lines.updateFields({ { "Item Name", "BC-12 code" } });
            },
            10, QStringLiteral("BC-12") },
        { "a row added",
            [](DataControl& lines, QLineEdit&) {
                lines.addNew({ { "Order ID", 1 }, { "Item Name", "Added" } });
            },
            14, QStringLiteral("Curb") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mDb->execute(
            QStringLiteral("update [Order Details] set [Item Name]='BC-12' where [Order Detail ID]=10"));
        DataControl lines;
        QLineEdit name;
        lines.bind(&name, QStringLiteral("Item Name"));
        openLines(lines);
        DataControl project;
        QLineEdit projectName;
        project.bind(&projectName, QStringLiteral("Project Name"));
        project.setDatabase(mDb.get());
        project.setRecordSource(QStringLiteral("Select * from [Orders] where [Order ID]=1"));
        project.refresh();
        projectName.setText(QString(51, QLatin1Char('p')));

        EXPECT_THROW(mDb->inTransaction([&] {
            c.write(lines, name);
            project.updateRecord();
        }),
            DbError);
        EXPECT_EQ(lines.rowCount(), 4);
        EXPECT_EQ(lines.recordset().key().toInt(), c.key);
        const QString item
            = QStringLiteral("select [Item Name] from [Order Details] where [Order Detail ID]=?");
        EXPECT_EQ(lines.recordset().text(QStringLiteral("Item Name")), stored(item, { c.key }).toString());
        EXPECT_EQ(name.text(), c.shown);
        // The next update stores what the box shows.
        lines.updateRecord();
        EXPECT_EQ(stored(item, { c.key }).toString(), c.shown);
    }
}

TEST_F(DataControlTest, GridShowsBoundAndUnboundColumnsAndRowColours)
{
    DataControl control;
    DataGrid grid(&control);
    DataGridModel& model = *grid.gridModel();
    int fetches = 0;
    model.setColumns({ { "Entry", "[Group ID]" }, { "Qty", "Quantity" }, { "Description", {} },
        { "Extended List Price", {} } });
    model.setUnboundFetch([&](const RecordSource& row, int column) -> QVariant {
        ++fetches;
        if (column == model.columnByCaption("Description"))
            return row.text("Notes").isEmpty() ? row.text("Item Name") : row.text("Notes");
        if (row.text("Quantity").isEmpty())
            return QVariant();
        return row.number("Quantity") * row.number("Price");
    });
    model.setRowStyle([](const RecordSource& row) {
        return row.text("Type") == QLatin1String("BLOWERS") ? QColor(255, 192, 192) : QColor();
    });
    model.setBackground(QColor(Qt::white));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    openLines(control);
    EXPECT_EQ(resets.count(), 1);

    struct Row {
        QString entry, qty, description, extended;
        QColor colour;
    };
    const Row expected[] = {
        { "1", "2", "BC-12", "1000", QColor(255, 192, 192) },
        { "1", "1", "Inlet screen", "100", QColor(Qt::white) },
        { "2", "1", "Roof fan, CW rotation", "800", QColor(255, 192, 192) },
        { "2", "", "Curb", "", QColor(Qt::white) },
    };
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Description"));
    for (int pass = 0; pass < 2; ++pass) { // the second pass is served from what was kept
        for (int r = 0; r < 4; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(model.index(r, 0).data().toString(), expected[r].entry);
            EXPECT_EQ(model.index(r, 1).data().toString(), expected[r].qty);
            EXPECT_EQ(model.index(r, 2).data().toString(), expected[r].description);
            EXPECT_EQ(model.index(r, 3).data().toString(), expected[r].extended);
            EXPECT_EQ(model.index(r, 1).data(Qt::BackgroundRole).value<QColor>(), expected[r].colour);
        }
    }
    EXPECT_EQ(fetches, 8); // two unbound cells per row, once per refresh
    control.refresh();
    model.index(0, 2).data();
    EXPECT_EQ(fetches, 10);
    EXPECT_EQ(resets.count(), 2);

    // The grid's current row and the control move together.
    control.moveToKey(12);
    EXPECT_EQ(grid.currentIndex().row(), 2);
    grid.setCurrentIndex(model.index(1, 0));
    EXPECT_EQ(control.recordset().key().toInt(), 11);
}

TEST_F(DataControlTest, GridEditsAreRefusedOrStored)
{
    DataControl control;
    DataGrid grid(&control);
    DataGridModel& model = *grid.gridModel();
    // The last column shows the cost in cents, as a column in other units than its field.
    DataGridColumn cents("Cents", "Cost", true);
    cents.read = [](const QString& typed) -> QVariant { return vb::Val(typed) / 100; };
    model.setColumns(
        { { "Qty", "Quantity", true }, { "Your Unit Cost", {}, true }, { "Type", "Type" }, cents });
    model.setUnboundFetch([](const RecordSource& row, int) { return row.number("Cost"); });
    bool summaryMode = false;
    QStringList afterCalls;
    int checks = 0;
    model.setBeforeColUpdate([&](int column, const QVariant&, const QVariant&) {
        ++checks;
        return !(summaryMode && column == 1);
    });
    model.setAfterColUpdate([&](int column, const QVariant& value) {
        afterCalls << QStringLiteral("%1=%2").arg(column).arg(value.toString());
        if (column == 1 && vb::Val(value.toString()) != control.recordset().number("Cost"))
            control.updateFields({ { "Cost", vb::Val(value.toString()) } });
    });
    QSignalSpy failures(&model, &DataGridModel::storeFailed);
    openLines(control);
    const QString cost = QStringLiteral("select [Cost] from [Order Details] where [Order Detail ID] = ?");

    EXPECT_FALSE(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);

    // A typed cost in the editable unbound column, on another row than the current one.
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("72.5")));
    EXPECT_EQ(control.recordset().key().toInt(), 11);
    EXPECT_EQ(stored(cost, { 11 }).toDouble(), 72.5);
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("72.5"));

    // The same cost again writes nothing.
    const int before = writes();
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("72.5")));
    EXPECT_EQ(writes(), before);

    // Refused: nothing stored, no after-update.
    summaryMode = true;
    afterCalls.clear();
    EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("1")));
    EXPECT_EQ(stored(cost, { 10 }).toDouble(), 300.0);
    EXPECT_TRUE(afterCalls.isEmpty());

    // A bound column is stored by the binding, converted to the field's type.
    EXPECT_TRUE(model.setData(model.index(2, 0), QStringLiteral("3")));
    EXPECT_EQ(
        stored(QStringLiteral("select [Quantity] from [Order Details] where [Order Detail ID] = 12"), {})
            .toInt(),
        3);
    EXPECT_EQ(afterCalls, QStringList { QStringLiteral("0=3") });

    // Text in a number field is refused in the field's terms, naming the column by its heading; the old
    // value stays.
    EXPECT_FALSE(model.setData(model.index(2, 0), QStringLiteral("three")));
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures.first().first().toString(),
        QStringLiteral("The text 'three' cannot be stored in 'Qty': it takes a whole number from "
                       "-2147483648 to 2147483647."));
    EXPECT_EQ(model.index(2, 0).data().toString(), QStringLiteral("3"));

    // A column of other units reads a figure its own way, and refuses a text in the field's terms
    // (not read as 0), naming the column by its heading.
    EXPECT_FALSE(model.setData(model.index(2, 3), QStringLiteral("abc")));
    ASSERT_EQ(failures.count(), 2);
    EXPECT_EQ(failures.last().first().toString(),
        QStringLiteral("The text 'abc' cannot be stored in 'Cents': it takes an amount from "
                       "-922337203685477.5808 to 922337203685477.5807."));
    EXPECT_EQ(stored(cost, { 12 }).toDouble(), 480.0);
    EXPECT_TRUE(model.setData(model.index(2, 3), QStringLiteral("45000")));
    EXPECT_EQ(stored(cost, { 12 }).toDouble(), 450.0);

    // An edit still open in its editor is stored on request.
    summaryMode = false;
    grid.setCurrentIndex(model.index(0, 1));
    grid.edit(model.index(0, 1));
    auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(model.index(0, 1)));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("299.99"));
    grid.commitPendingEdit();
    EXPECT_EQ(stored(cost, { 10 }).toDouble(), 299.99);
    EXPECT_EQ(grid.indexWidget(model.index(0, 1)), nullptr);

    // A cell opened and left as it was holds no change: not checked (a refusal's box would say
    // no to a figure nobody typed), nothing written.
    summaryMode = true;
    checks = 0;
    afterCalls.clear();
    const int untouched = writes();
    grid.edit(model.index(0, 1));
    ASSERT_NE(grid.indexWidget(model.index(0, 1)), nullptr);
    grid.commitPendingEdit();
    EXPECT_EQ(checks, 0);
    EXPECT_TRUE(afterCalls.isEmpty());
    EXPECT_EQ(writes(), untouched);
    EXPECT_EQ(grid.indexWidget(model.index(0, 1)), nullptr);
}

// How the user leaves a cell whose typed value the grid's check refuses with a box.
struct LeavingCase {
    const char* name;
    enum Way { Click, Key, OtherWidget } way;
    // Where a click lands (row -1: the empty area below the rows), or the key pressed.
    int row = 0;
    int column = 0;
    Qt::Key key = Qt::Key_unknown;
    // The cell current afterwards.
    int currentRow = 0;
    int currentColumn = 1;
};

// The box comes once and the value is refused however the cell is left: by a click on the grid
// (the check runs while the focus moves to the grid; its box takes the focus, and the grid's
// lost-focus handler stores what is open, as the windows' handlers do), by a key, or by a click on
// another widget. The box is a window of its own that takes the focus. A value the window's check
// refuses is gone with its cell; a typed text its field refuses comes back in its cell's editor to
// be mended, once the box is answered (Esc then gives the old value back).
TEST_F(DataControlTest, AnEditLeftWhileItsCheckAnswersWithABoxIsRefusedOnce)
{
    const LeavingCase cases[] = {
        { "click on another row", LeavingCase::Click, 2, 1, {}, 2, 1 },
        { "click on another cell of the row", LeavingCase::Click, 0, 0, {}, 0, 0 },
        { "click on the empty area below the rows", LeavingCase::Click, -1, 0 },
        { "Enter", LeavingCase::Key, 0, 0, Qt::Key_Return },
        { "Tab", LeavingCase::Key, 0, 0, Qt::Key_Tab, 0, 2 },
        { "click on another widget", LeavingCase::OtherWidget },
    };
    const QString longType(51, QLatin1Char('t'));
    const struct {
        const char* name;
        int column; // the cell typed into, on the first row
        QString typed;
        QString refusal;
        QString old;
        bool kept; // the typing comes back in the cell's editor
    } refusals[] = {
        { "by the window's check", 1, QStringLiteral("999"),
            QStringLiteral("This amount cannot be changed here."), QStringLiteral("300"), false },
        { "by its field's width", 2, longType,
            QStringLiteral(
                "The field 'Type' is too small to accept the amount of data you attempted to add.  "
                "The text has 51 characters: shorten it to 50."),
            QStringLiteral("BLOWERS"), true },
    };
    const QString cell
        = QStringLiteral("select [Cost], [Type] from [Order Details] where [Order Detail ID] = 10");
    for (const auto& r : refusals) {
        for (const LeavingCase& c : cases) {
            SCOPED_TRACE(std::string(r.name) + ", " + c.name);
            testing_support::messages().clear();
            QWidget window;
            DataControl control;
            auto* grid = new DataGrid(&control, &window);
            // Where the focus was as the box opened: after a click on the grid, on the grid, the
            // click over; after a key, still in the editor.
            QWidget* focusAtBox = nullptr;
            QModelIndex currentAtBox;
            const testing_support::FocusTakingBoxes desktopBoxes([&focusAtBox, &currentAtBox, grid] {
                focusAtBox = QApplication::focusWidget();
                currentAtBox = grid->currentIndex();
            });
            grid->setGeometry(0, 0, 400, 300);
            auto* other = new QLineEdit(&window);
            other->setGeometry(0, 310, 200, 25);
            window.resize(400, 340);
            DataGridModel& model = *grid->gridModel();
            model.setColumns({ { "Qty", "Quantity", true }, { "Your Unit Cost", "Cost", true },
                { "Type", "Type", true } });
            int checks = 0;
            model.setBeforeColUpdate([&](int column, const QVariant&, const QVariant&) {
                if (column != r.column)
                    return true;
                ++checks;
                if (r.kept)
                    return true;
                MsgBox(r.refusal, MsgOk | MsgInformation);
                return false;
            });
            // The window says why a store failed.
            QObject::connect(&model, &DataGridModel::storeFailed, grid,
                [](const QString& description) { MsgBox(description, MsgOk | MsgExclamation); });
            QObject::connect(grid, &DataGrid::lostFocus, grid, [grid] { grid->commitPendingEdit(); });
            openLines(control);
            window.show();
            QApplication::setActiveWindow(&window);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            const QModelIndex typedCell = model.index(0, r.column);

            grid->setFocus();
            grid->setCurrentIndex(typedCell);
            grid->edit(typedCell);
            QWidget* editor = grid->indexWidget(typedCell);
            ASSERT_NE(editor, nullptr);
            ASSERT_EQ(QApplication::focusWidget(), editor);
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editor, r.typed);

            testing_support::messages().setNextAnswer(ResultOk);
            switch (c.way) {
            case LeavingCase::Click: {
                const QRect last = grid->visualRect(model.index(model.rowCount() - 1, c.column));
                const QPoint at = c.row >= 0 ? grid->visualRect(model.index(c.row, c.column)).center()
                                             : QPoint(last.center().x(), last.bottom() + 40);
                ASSERT_TRUE(grid->viewport()->rect().contains(at));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
                break;
            }
            case LeavingCase::Key:
                QTest::keyClick(editor, c.key);
                break;
            case LeavingCase::OtherWidget:
                QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
                break;
            }
            // The boxes held while the focus moved come once the click is over.
            QCoreApplication::processEvents();

            EXPECT_EQ(checks, 1);
            if (c.way == LeavingCase::Click) {
                EXPECT_EQ(focusAtBox, grid);
                // A click on the empty area leaves the cell typed into current.
                EXPECT_EQ(currentAtBox, c.row < 0 ? typedCell : model.index(c.currentRow, c.currentColumn));
            } else if (c.way == LeavingCase::Key)
                EXPECT_EQ(focusAtBox, editor);
            EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { r.refusal });
            const QList<QSqlRecord> stored = mDb->rows(cell);
            ASSERT_EQ(stored.size(), 1);
            EXPECT_EQ(stored.first().value(0).toDouble(), 300.0);
            EXPECT_EQ(stored.first().value(1).toString(), QStringLiteral("BLOWERS"));
            EXPECT_EQ(model.index(0, r.column).data().toString(), r.old);
            if (r.kept) {
                // Back in its cell, the typing in full, the focus in it.
                EXPECT_EQ(grid->currentIndex(), typedCell);
                auto* again = qobject_cast<QLineEdit*>(grid->indexWidget(typedCell));
                ASSERT_NE(again, nullptr);
                EXPECT_EQ(again->text(), r.typed);
                EXPECT_EQ(QApplication::focusWidget(), again);
                EXPECT_EQ(control.recordset().key().toInt(), 10);
                QTest::keyClick(again, Qt::Key_Escape);
                EXPECT_FALSE(grid->isEditing());
                EXPECT_EQ(model.index(0, r.column).data().toString(), r.old);
            } else {
                // The cell left is closed; Tab opens the next one.
                EXPECT_EQ(grid->indexWidget(typedCell), nullptr);
                EXPECT_EQ(grid->isEditing(), c.key == Qt::Key_Tab);
                if (c.way != LeavingCase::OtherWidget) {
                    EXPECT_EQ(grid->currentIndex().row(), c.currentRow);
                    EXPECT_EQ(grid->currentIndex().column(), c.currentColumn);
                }
            }
            EXPECT_TRUE(testing_support::messages().unexpected().isEmpty());
            window.close();
        }
    }
}

namespace {

TEST_F(DataControlTest, DatePickersShowTheStoredDayAndStoreAPickedOne)
{
    mDb->execute(QStringLiteral("CREATE TABLE [Dates] ([Date ID] %1, [Shipped] %2)")
                     .arg(declaredType(FieldType::Counter), declaredType(FieldType::Date)));
    mDb->execute(
        QStringLiteral("INSERT INTO [Dates] VALUES (1, ?)"), { QDateTime(QDate(2026, 3, 5), QTime(14, 30)) });
    mDb->execute(QStringLiteral("INSERT INTO [Dates] VALUES (2, NULL)"));
    DataControl control;
    control.setDatabase(mDb.get());
    control.setRecordSource(QStringLiteral("SELECT * FROM [Dates] ORDER BY [Date ID]"));
    QDateEdit picker(QDate(2026, 1, 1));
    control.bind(&picker, QStringLiteral("[Shipped]"));
    control.refresh();
    EXPECT_EQ(picker.date(), QDate(2026, 3, 5));
    EXPECT_FALSE(control.isDirty());

    // Another day keeps the stored time of day.
    picker.setDate(QDate(2026, 3, 9));
    control.updateRecord();
    EXPECT_EQ(QDateTime::fromString(
                  stored(QStringLiteral("SELECT [Shipped] FROM [Dates] WHERE [Date ID]=1"), {}).toString(),
                  Qt::ISODateWithMs),
        QDateTime(QDate(2026, 3, 9), QTime(14, 30)));

    // A Null date leaves the picker as it is and stays Null until the user picks a day.
    control.moveNext();
    EXPECT_EQ(picker.date(), QDate(2026, 3, 9));
    EXPECT_FALSE(control.isDirty());
    picker.setDate(QDate(2026, 4, 1));
    control.updateRecord();
    EXPECT_EQ(QDateTime::fromString(
                  stored(QStringLiteral("SELECT [Shipped] FROM [Dates] WHERE [Date ID]=2"), {}).toString(),
                  Qt::ISODateWithMs)
                  .date(),
        QDate(2026, 4, 1));
}

} // namespace
