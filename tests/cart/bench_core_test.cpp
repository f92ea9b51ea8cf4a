// The workbench's data work called without a window, on a copy of the demo folder: placing the
// bench lines in the cart, storing the bench's priced lines, taking a handed-over fan onto the
// bench, and restoring a cart group and the tree's lines. The catalogue rows are the tests' own.

#include "cart/bench_lines.h"
#include "cart/core/bench_kept.h"
#include "cart/core/bench_place.h"
#include "cart/core/bench_restore.h"
#include "cart/core/bench_store.h"
#include "cart/core/bench_take_over.h"
#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "price_rows.h"
#include "shell/globals.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QSqlRecord>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using testing_support::InsertPriceRow;
using testing_support::InsertTransferRow;
using testing_support::TempFolder;

class BenchCoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty());
        mOrder = int32_t(insert(QStringLiteral("Orders"),
            { { "Reference", "Bench" }, { "Multiplier", 55 }, { "Mark Up", 30 }, { "MarkUp Method", 0 } }));
        mBlowerId = int32_t(insert(QStringLiteral("Blowers"),
            { { "Series", "785" }, { "Model", "PB-18" }, { "Part Number", "PB18" },
                { "Insulated Part Number", "PB18-INSUL" }, { "US Price", 2000 }, { "Canada Price", 2600 },
                { "Maximum HP", 3 }, { "Minimum HP", 0.75 }, { "Shaft Diameter", 1 } }));
        insert(QStringLiteral("Blowers"),
            { { "Series", "785INS" }, { "Model", "PB-18INS" }, { "Part Number", "PB18I" },
                { "US Price", 2400 }, { "Canada Price", 3100 } });
        insert(QStringLiteral("Options"), { { "Part Number", "OPT-X" }, { "Description", "Guard" } });
        insert(QStringLiteral("Option Index"),
            { { "Part Number", "OPT-X" }, { "Series", "785" }, { "Reference", "REF-X" },
                { "US Price", 40 } });
    }

    qint64 insert(const QString& table, const QVariantMap& fields) { return InsertPriceRow(table, fields); }

    // A bench line of the project.
    void benchLine(QVariantMap fields)
    {
        fields.insert(QStringLiteral("Order Id"), mOrder);
        insert(QStringLiteral("Group Cursor"), fields);
    }

    QList<QSqlRecord> cartRows(int32_t groupId)
    {
        return gPriceDb->rows(QStringLiteral("select * from [Order Details] where [Order ID]=? and [Group "
                                             "ID]=? order by [Order Detail ID]"),
            { mOrder, groupId });
    }

    QList<QSqlRecord> benchRows()
    {
        return gPriceDb->rows(
            QStringLiteral("select * from [Group Cursor] where [Order Id]=? order by [Order]"), { mOrder });
    }

    TempFolder mTemp;
    int32_t mOrder = 0;
    int32_t mBlowerId = 0;
};

// ---- Placing --------------------------------------------------------------------------------

class BenchCorePlaceTest : public BenchCoreTest {
protected:
    void SetUp() override
    {
        BenchCoreTest::SetUp();
        mInput.orderId = mOrder;
        mInput.groupId = 7;
        mInput.description = QStringLiteral("Duct blower");
        mInput.seriesText = QStringLiteral("785");
        mInput.modelText = QStringLiteral("PB-18");
        mInput.quantityText = QStringLiteral("1");
        mInput.shaftText = QStringLiteral("1");
        mInput.cfmText = QStringLiteral("1200");
        mInput.spText = QStringLiteral("0.75");
        mInput.rpmText = QStringLiteral("1100");
        mInput.seText = QStringLiteral("61.5");
        mInput.hpText = QStringLiteral("0.42");
        mInput.temperatureText = QStringLiteral("70");
        mInput.motorHp = 2;
        mInput.motorRpm = 1750;
        // A placing that is not meant to ask anything fails the test when it does.
        mSeams.priceDrives = [](float) -> PricedBenchDrive {
            ADD_FAILURE() << "drives priced";
            return {};
        };
        mSeams.askOptionQuantity = [](const QString&, const QString&, int32_t, int32_t) {
            ADD_FAILURE() << "option quantity asked";
            return 0;
        };
        benchLine({ { "Type", "BLOWERS" }, { "Code", "PB18" }, { "Item Name", "PB-18" }, { "Price", 2000 },
            { "Quantity", 1 }, { "Notes", "CW" } });
        benchLine({ { "Type", "OPTION" }, { "Code", "OPT-X" }, { "Item Name", "Guard" }, { "Price", 50 },
            { "Quantity", 2 }, { "Tag", "T1" } });
    }

    BenchPlaceInput mInput;
    BenchPlaceSeams mSeams;
};

TEST_F(BenchCorePlaceTest, NewFanRowsWrittenUnderTheNewGroup)
{
    const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams);
    ASSERT_TRUE(placed.placed) << qPrintable(placed.error);
    EXPECT_EQ(placed.groupId, 7);
    EXPECT_TRUE(placed.notices.isEmpty());
    EXPECT_EQ(placed.rows.size(), 2);

    const QList<QSqlRecord> rows = cartRows(7);
    ASSERT_EQ(rows.size(), 2);
    const QSqlRecord& blower = rows[0];
    EXPECT_EQ(blower.value("Type").toString(), "BLOWERS");
    EXPECT_EQ(blower.value("Series").toString(), "785");
    EXPECT_EQ(blower.value("Group Name").toString(), "PB-18");
    EXPECT_EQ(blower.value("Notes").toString(), "Duct blower [CW]");
    EXPECT_DOUBLE_EQ(blower.value("Price").toDouble(), 2000);
    EXPECT_DOUBLE_EQ(blower.value("Cost").toDouble(), 1100); // 2000 x 0.55
    EXPECT_DOUBLE_EQ(blower.value("Extended").toDouble(), 2000);
    EXPECT_DOUBLE_EQ(blower.value("CFM").toDouble(), 1200);
    EXPECT_DOUBLE_EQ(blower.value("RPM").toDouble(), 1100);
    EXPECT_DOUBLE_EQ(blower.value("Motor RPM").toDouble(), 1750);
    EXPECT_DOUBLE_EQ(blower.value("Temperature").toDouble(), 70);
    // A chosen motor: no motor HP is worked out.
    EXPECT_TRUE(blower.value("Calculated Motor HP").isNull());

    const QSqlRecord& option = rows[1];
    EXPECT_EQ(option.value("Code").toString(), "OPT-X");
    EXPECT_DOUBLE_EQ(option.value("Quantity").toDouble(), 2);
    EXPECT_DOUBLE_EQ(option.value("Extended").toDouble(), 100);
    EXPECT_EQ(option.value("Tag").toString(), "T1");
}

// A tag an earlier release stored on the bench past its field's width is no text typed now: the
// placing moves it whole, every other column as a tag that fits is placed.
TEST_F(BenchCorePlaceTest, ABenchTagPastItsFieldIsPlacedWhole)
{
    QStringList placedRows;
    for (const int length : { 255, 300 }) {
        SCOPED_TRACE(length);
        const QString tag(length, QLatin1Char('T'));
        gPriceDb->execute(QStringLiteral("update [Group Cursor] set [Tag]=? where [Type]='OPTION'"), { tag });
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams, BenchLeft::Copy);
        ASSERT_TRUE(placed.placed) << qPrintable(placed.error);
        const QList<QSqlRecord> rows = cartRows(7);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[1].value("Tag").toString(), tag);
        QStringList columns;
        for (const QSqlRecord& row : rows)
            for (int column = 0; column < row.count(); ++column)
                if (row.fieldName(column) != QLatin1String("Order Detail ID"))
                    columns << row.fieldName(column) + QLatin1Char('=') + row.value(column).toString();
        placedRows << columns.join(QLatin1Char('|')).replace(tag, QStringLiteral("<tag>"));
    }
    EXPECT_EQ(placedRows[1], placedRows[0]);
}

// The group is priced at the basis its project stores when it is placed, read as the cart reads
// it (percentages, the method as a whole number; a method other than 1 is Method A); a project
// that is gone takes no line, and the bench keeps its fan.
TEST_F(BenchCorePlaceTest, TheLinesArePricedAtTheBasisTheirProjectStores)
{
    struct Case {
        const char* name;
        QVariant multiplier;
        QVariant markUp;
        QVariant method;
        double cost; // of the $2,000 blower
        double quote;
    } cases[] = {
        { "method_a", 52, 30, 0, 1040.00, 1352.00 },
        { "method_b", 48, 25, 1, 960.00, 1280.00 },
        { "stored_as_text", "60", "20", "1", 1200.00, 1500.00 },
        { "no_mark_up", 100, QVariant(), QVariant(), 2000.00, 2000.00 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(
            QStringLiteral(
                "update [Orders] set [Multiplier]=?, [Mark Up]=?, [MarkUp Method]=? where [Order ID]=?"),
            { c.multiplier, c.markUp, c.method, mOrder });
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams, BenchLeft::Copy);
        ASSERT_TRUE(placed.placed) << qPrintable(placed.error);
        const QList<QSqlRecord> rows = cartRows(7);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_DOUBLE_EQ(rows[0].value("Cost").toDouble(), c.cost);
        EXPECT_DOUBLE_EQ(rows[0].value("Quote").toDouble(), c.quote);
    }

    gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
    gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { mOrder });
    benchLine({ { "Type", "BLOWERS" }, { "Code", "PB18" }, { "Item Name", "PB-18" }, { "Price", 2000 },
        { "Quantity", 1 } });
    const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams);
    EXPECT_FALSE(placed.placed);
    EXPECT_EQ(placed.error,
        "This pricing project is no longer in the price database, so nothing can be stored in it.  Open "
        "another pricing file or start a new one.");
    EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select count(*) from [Order Details]")).toInt(), 0);
    EXPECT_EQ(benchRows().size(), 1);
}

// A plenum fan's line keeps the plenum answers it was selected with: the outlet loss at the
// line's own airflow (from the airflow it was given at, by the square) and its size's wall
// factors. Answers of another model, or none, leave the columns empty; a cart fan taken back
// onto the bench brings them along.
TEST_F(BenchCorePlaceTest, APlenumFanLineKeepsTheAnswersItWasSelectedWith)
{
    const struct {
        const char* name;
        const char* model; // the bench fan
        bool given;
        const char* answersFor;
        const char* cfm; // the airflow placed
        QVariant loss, rpm, bhp; // Null: none kept
    } cases[] = {
        { "at_its_airflow", "XQJ-24", true, "XQJ-24", "6000", 0.25, 1.04, 1.07 },
        { "airflow_doubled", "XQJ-24", true, "XQJ-24", "12000", 1.0, 1.04, 1.07 },
        { "another_size", "XQJ-27", true, "XQJ-24", "6000", {}, {}, {} },
        { "none_given", "XQJ-24", false, "", "6000", {}, {}, {} },
        { "no_plenum_fan", "PB-18", true, "PB-18", "6000", {}, {}, {} },
    };
    int32_t group = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(QStringLiteral("update [Group Cursor] set [Item Name]=? where [Type]='BLOWERS'"),
            { QString::fromLatin1(c.model) });
        mInput.groupId = ++group;
        mInput.cfmText = QString::fromLatin1(c.cfm);
        mInput.plenum = PlenumAnswers();
        mInput.plenum.given = c.given;
        mInput.plenum.model = QString::fromLatin1(c.answersFor);
        mInput.plenum.outletLoss = 0.25;
        mInput.plenum.cfm = 6000;
        mInput.plenum.rpmFactor = 1.04;
        mInput.plenum.bhpFactor = 1.07;
        const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams, BenchLeft::Copy);
        ASSERT_TRUE(placed.placed) << qPrintable(placed.error);
        const QSqlRecord blower = cartRows(group).value(0);
        const struct {
            const char* column;
            QVariant expected;
        } kept[] = { { "Plenum Outlet Loss", c.loss }, { "Plenum RPM Factor", c.rpm },
            { "Plenum BHP Factor", c.bhp } };
        for (const auto& k : kept) {
            const QVariant value = blower.value(QLatin1String(k.column));
            EXPECT_EQ(value.isNull(), k.expected.isNull()) << k.column;
            if (!k.expected.isNull())
                EXPECT_DOUBLE_EQ(value.toDouble(), k.expected.toDouble()) << k.column;
        }
        // Taken back onto the bench, the fan brings what its line keeps.
        const PlenumAnswers back = ReadCartGroup(*gPriceDb, group, mOrder, QStringLiteral("1")).plenum;
        EXPECT_EQ(back.given, !c.loss.isNull());
        if (back.given) {
            EXPECT_EQ(back.model, QString::fromLatin1(c.model));
            EXPECT_DOUBLE_EQ(back.lossAt(6000), 0.25);
            EXPECT_DOUBLE_EQ(back.rpmFactor, 1.04);
            EXPECT_DOUBLE_EQ(back.bhpFactor, 1.07);
        }
    }
}

// The fan is in the cart or on the bench, never both: the placing's transaction empties the bench
// on disk, its lines and the input kept for a start; Place & Copy's identical fan stays there as
// a new fan (no group, no tag of its own yet) with the input it is placed again with.
TEST_F(BenchCorePlaceTest, ThePlacingLeavesTheBenchOnDiskAsTheWindowLeavesIt)
{
    gPriceDb->execute(QStringLiteral("update [Group Cursor] set [Group ID]=4, [Tag]='EF-1'"));
    gPriceDb->inTransaction([this] { KeepBenchPlaceInput(*gPriceDb, mOrder, BenchPlaceInputText(mInput)); });
    const auto kept = [this] {
        return gPriceDb
            ->scalar(QStringLiteral("select count(*) from [Bench Placing] where [Order Id]=?"), { mOrder })
            .toInt();
    };

    ASSERT_TRUE(PlaceBenchLines(*gPriceDb, mInput, mSeams, BenchLeft::Copy).placed);
    EXPECT_EQ(cartRows(4).size(), 2);
    const QList<QSqlRecord> copy = benchRows();
    ASSERT_EQ(copy.size(), 2);
    for (const QSqlRecord& line : copy)
        EXPECT_EQ(line.value("Group ID").toInt(), 0);
    EXPECT_EQ(copy[0].value("Tag").toString(), QString());
    EXPECT_EQ(copy[1].value("Tag").toString(), QStringLiteral("EF-1"));
    BenchPlaceInput input;
    ASSERT_TRUE(ReadKeptBenchPlaceInput(*gPriceDb, mOrder, input));
    EXPECT_EQ(BenchPlaceInputText(input), BenchPlaceInputText(mInput));
    EXPECT_EQ(kept(), 1);

    // The copy placed in its turn goes as a new group, and the bench is empty on disk.
    mInput.groupId = 5;
    ASSERT_TRUE(PlaceBenchLines(*gPriceDb, mInput, mSeams).placed);
    EXPECT_EQ(cartRows(5).size(), 2);
    EXPECT_TRUE(benchRows().isEmpty());
    EXPECT_EQ(kept(), 0);
    // The project's stored list is that of its lines, written with them.
    EXPECT_DOUBLE_EQ(
        gPriceDb->scalar(QStringLiteral("select [Tarno List] from [Orders] where [Order ID]=?"), { mOrder })
            .toDouble(),
        4200);
}

// The lines kept before a change the window had not completed come back as they stood (a Null
// stays Null, a text a text, a number the number), in their order, with the input kept beside them
// or none where none was; boxes kept meanwhile keep them, the store's keeping drops them.
TEST_F(BenchCorePlaceTest, LinesKeptBeforeAChangeComeBackAsTheyStood)
{
    const auto dump = [this] {
        QStringList lines;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral(
                     "select [Type], typeof([Code]), [Code], typeof([Notes]), [Notes], typeof([Tag]), "
                     "[Price], [Quantity], [Group ID] from [Group Cursor] where [Order Id]=? order by "
                     "[Order]"),
                 { mOrder })) {
            QStringList fields;
            for (int column = 0; column < row.count(); ++column)
                fields << (row.value(column).isNull() ? QStringLiteral("<null>")
                                                      : row.value(column).toString());
            lines << fields.join(QLatin1Char('|'));
        }
        return lines;
    };
    const auto change = [this] {
        gPriceDb->inTransaction([this] {
            KeepBenchLinesBeforeChange(*gPriceDb, mOrder);
            gPriceDb->execute(QStringLiteral("Delete from [Group Cursor] where [Type]='OPTION'"));
            gPriceDb->execute(QStringLiteral("update [Group Cursor] set [Notes]=null, [Quantity]=9"));
        });
    };
    const auto putBack = [this] {
        KeptRows put = KeptRows::None;
        gPriceDb->inTransaction([this, &put] { put = PutBackBenchLinesBeforeChange(*gPriceDb, mOrder); });
        return put == KeptRows::PutBack;
    };
    gPriceDb->execute(QStringLiteral("update [Group Cursor] set [Group ID]=3 where [Type]='BLOWERS'"));
    const QStringList before = dump();

    // Lines without a kept input: none is made up for them.
    change();
    EXPECT_NE(dump(), before);
    EXPECT_TRUE(putBack());
    EXPECT_EQ(dump(), before);
    BenchPlaceInput input;
    EXPECT_FALSE(ReadKeptBenchPlaceInput(*gPriceDb, mOrder, input));
    EXPECT_FALSE(putBack());

    // With a kept input, boxes kept during the change: the lines and the newer boxes come back.
    gPriceDb->inTransaction([this] { KeepBenchPlaceInput(*gPriceDb, mOrder, BenchPlaceInputText(mInput)); });
    change();
    mInput.cfmText = QStringLiteral("1500");
    gPriceDb->inTransaction([this] {
        KeepBenchPlaceInput(*gPriceDb, mOrder, BenchPlaceInputText(mInput), BenchLinesWritten::No);
    });
    EXPECT_TRUE(putBack());
    EXPECT_EQ(dump(), before);
    ASSERT_TRUE(ReadKeptBenchPlaceInput(*gPriceDb, mOrder, input));
    EXPECT_EQ(BenchPlaceInputText(input), BenchPlaceInputText(mInput));

    // The store that completes the change keeps the input with its lines: nothing to put back.
    change();
    const QStringList changed = dump();
    gPriceDb->inTransaction([this] { KeepBenchPlaceInput(*gPriceDb, mOrder, BenchPlaceInputText(mInput)); });
    EXPECT_FALSE(putBack());
    EXPECT_EQ(dump(), changed);
}

// Kept lines may hold one option or user line twice (the same option ordered twice is a fan's own),
// and come back whole; a second fan line is the fan's rows given twice: nothing kept is put back.
TEST_F(BenchCorePlaceTest, KeptLinesMayRepeatAnOptionOrUserLineButNotTheFanLine)
{
    const struct Case {
        const char* type;
        KeptRows put;
    } cases[]
        = { { "OPTION", KeptRows::PutBack }, { "USER", KeptRows::PutBack }, { "BLOWERS", KeptRows::Unfit } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const QVariantMap line { { "Type", c.type }, { "Code", "X-1" }, { "Item Name", "Twice" },
            { "Quantity", 1 } };
        benchLine(line);
        benchLine(line);
        const qsizetype lines = benchRows().size();
        KeptRows put = KeptRows::None;
        gPriceDb->inTransaction([this, &c, &put] {
            KeepBenchLinesBeforeChange(*gPriceDb, mOrder);
            gPriceDb->execute(
                QStringLiteral("Delete from [Group Cursor] where [Item Name]='Twice' and [Type]=?"),
                { c.type });
            put = PutBackBenchLinesBeforeChange(*gPriceDb, mOrder);
        });
        EXPECT_EQ(put, c.put);
        EXPECT_EQ(benchRows().size(), c.put == KeptRows::PutBack ? lines : lines - 2);
    }
}

// The cart opened on another project with a fan on the bench: the bench's lines, its kept input and
// the lines kept from before a change go under that project as a new fan of it, whatever that
// project had on the bench goes, and nothing stays with the project left. Put back and placed, the
// fan is a new group there, not the group it had in the project left (which that project's own
// fan has).
TEST_F(BenchCorePlaceTest, ABenchCarriedIntoAnotherProjectIsANewFanThere)
{
    const int32_t other = int32_t(insert(QStringLiteral("Orders"),
        { { "Reference", "Other" }, { "Multiplier", 55 }, { "Mark Up", 30 }, { "MarkUp Method", 0 } }));
    insert(QStringLiteral("Order Details"),
        { { "Order ID", other }, { "Group ID", 3 }, { "Type", "BLOWERS" }, { "Item Name", "PB-18" },
            { "Price", 2000 }, { "Quantity", 1 } });
    insert(QStringLiteral("Group Cursor"),
        { { "Order Id", other }, { "Group ID", 0 }, { "Type", "BLOWERS" }, { "Item Name", "STALE" },
            { "Quantity", 1 } });
    insert(QStringLiteral("Bench Placing"), { { "Order Id", other }, { "Placing", "{}" } });
    gPriceDb->execute(QStringLiteral("update [Group Cursor] set [Group ID]=3 where [Type]='BLOWERS'"));
    // The drives line carries no group.
    benchLine({ { "Type", "DRIVES" }, { "Code", "DRIVES" }, { "Item Name", "Drives" }, { "Price", 300 },
        { "Quantity", 1 } });
    gPriceDb->inTransaction([this] {
        KeepBenchPlaceInput(*gPriceDb, mOrder, BenchPlaceInputText(mInput));
        KeepCartRowsBeforeMove(*gPriceDb, mOrder, 3);
        KeepBenchLinesBeforeChange(*gPriceDb, mOrder);
        gPriceDb->execute(QStringLiteral("Delete from [Group Cursor] where [Type]='OPTION'"));
    });
    ASSERT_TRUE(KeepsCartRowsBeforeMove(*gPriceDb, mOrder));

    MoveBenchToProject(*gPriceDb, mOrder, other);
    // The cart rows kept to undo a move are the project left's: none go with the fan.
    EXPECT_FALSE(KeepsCartRowsBeforeMove(*gPriceDb, other));

    const auto count = [](const char* sql, int32_t order) {
        return gPriceDb->scalar(QString::fromLatin1(sql), { order }).toInt();
    };
    EXPECT_EQ(count("select count(*) from [Group Cursor] where [Order Id]=?", mOrder), 0);
    EXPECT_EQ(count("select count(*) from [Bench Placing] where [Order Id]=?", mOrder), 0);
    const auto lines = [other] {
        QStringList texts;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral("select [Item Name], ifnull([Group ID], 'null') from [Group Cursor] where "
                                "[Order Id]=? order by [Order]"),
                 { other }))
            texts << row.value(0).toString() + QLatin1Char(':') + row.value(1).toString();
        return texts.join(QLatin1Char(' '));
    };
    EXPECT_EQ(lines(), QStringLiteral("PB-18:0 Drives:null"));
    EXPECT_EQ(count("select count(*) from [Bench Placing] where [Order Id]=?", other), 1);

    // An end before the change was stored puts back the lines from before it, as the new fan's.
    KeptRows put = KeptRows::None;
    gPriceDb->inTransaction([other, &put] { put = PutBackBenchLinesBeforeChange(*gPriceDb, other); });
    EXPECT_EQ(put, KeptRows::PutBack);
    EXPECT_EQ(lines(), QStringLiteral("PB-18:0 Guard:null Drives:null"));
    BenchPlaceInput input;
    ASSERT_TRUE(ReadKeptBenchPlaceInput(*gPriceDb, other, input));
    EXPECT_EQ(BenchPlaceInputText(input), BenchPlaceInputText(mInput));
    input.groupId = 4;
    const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, input, mSeams);
    EXPECT_TRUE(placed.placed) << placed.error.toStdString();
    EXPECT_EQ(placed.groupId, 4);
    EXPECT_EQ(count("select count(*) from [Order Details] where [Order ID]=? and [Group ID]=3", other), 1);
    EXPECT_EQ(count("select count(*) from [Order Details] where [Order ID]=?", mOrder), 0);
}

TEST_F(BenchCorePlaceTest, ACartFanGoesBackUnderItsOwnGroup)
{
    gPriceDb->execute(QStringLiteral("update [Group Cursor] set [Group ID]=4"));
    const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams);
    EXPECT_EQ(placed.groupId, 4);
    EXPECT_EQ(cartRows(4).size(), 2);
    EXPECT_TRUE(cartRows(7).isEmpty());
}

TEST_F(BenchCorePlaceTest, MarkerLinesChangeTheBlowerLine)
{
    struct Case {
        const char* name;
        const char* marker;
        const char* code;
        const char* itemName;
        const char* series;
        double price;
        int rows; // the marker line itself is sold only as the insulation adder
    } cases[] = {
        { "insulation adder", "INS-ADDER", "PB18-INSUL", "PB-18", "785", 2000, 3 },
        { "insulated cabinet", "IN-CAB", "PB18I", "PB-18INS", "785INS", 2400, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor] where [Type]='MARKER'"));
        benchLine({ { "Type", "MARKER" }, { "Code", c.marker }, { "Item Name", c.marker }, { "Price", 145 },
            { "Quantity", 1 } });
        const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams, BenchLeft::Copy);
        ASSERT_TRUE(placed.placed) << qPrintable(placed.error);
        // The marker is used up by the blower line.
        EXPECT_FALSE(placed.insulatedCabinet);
        EXPECT_FALSE(placed.insulationAdder);
        const QList<QSqlRecord> rows = cartRows(7);
        ASSERT_EQ(rows.size(), c.rows);
        EXPECT_EQ(rows[0].value("Code").toString(), c.code);
        EXPECT_EQ(rows[0].value("Item Name").toString(), c.itemName);
        EXPECT_EQ(rows[0].value("Series").toString(), c.series);
        EXPECT_DOUBLE_EQ(rows[0].value("Price").toDouble(), c.price);
    }
}

TEST_F(BenchCorePlaceTest, MotorHpOfAFanWithoutAChosenMotor)
{
    mInput.motorHp = 0;
    struct Case {
        const char* name;
        bool drives;
        int32_t editedFanRpm;
        const char* blowerPulley;
        int drivePricings;
        QVariant calculatedHp;
        float motorHp;
    } cases[] = {
        // The drives chosen again: the HP the drive selection settled on.
        { "drives", true, 0, "", 1, 0.5, 0.42f },
        // No drives: the bench's HP as typed, not the tail of the Single it is held in.
        { "no drives", false, 0, "", 0, 0.42, 0.42f },
        // The fan speed the drive was chosen for, and a drive: nothing to work out.
        { "drive kept", true, 1100, "AK64", 0, QVariant(), 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        mInput.drives = c.drives;
        mInput.editedFanRpm = c.editedFanRpm;
        mInput.drive.blowerPulley = QString::fromLatin1(c.blowerPulley);
        QList<float> pricedFor;
        mSeams.priceDrives = [&pricedFor](float hp) {
            pricedFor << hp;
            PricedBenchDrive priced { QStringLiteral("0.5"), {} };
            priced.drive.belt = QStringLiteral("A36");
            priced.drive.turnsOpen = QStringLiteral("3.5");
            priced.drive.motorPosition = QStringLiteral("2");
            return priced;
        };
        const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams, BenchLeft::Copy);
        ASSERT_TRUE(placed.placed) << qPrintable(placed.error);
        ASSERT_EQ(pricedFor.size(), c.drivePricings);
        if (c.drivePricings)
            EXPECT_FLOAT_EQ(pricedFor[0], 0.42f);
        EXPECT_FLOAT_EQ(placed.motorHp, c.motorHp);
        const QSqlRecord blower = cartRows(7).value(0);
        if (c.calculatedHp.isNull())
            EXPECT_TRUE(blower.value("Calculated Motor HP").isNull());
        else
            EXPECT_DOUBLE_EQ(blower.value("Calculated Motor HP").toDouble(), c.calculatedHp.toDouble());
        if (c.drivePricings) {
            // The row carries the drive just chosen.
            EXPECT_EQ(blower.value("Belt").toString(), "A36");
            EXPECT_DOUBLE_EQ(blower.value("Turns Open").toDouble(), 3.5);
            EXPECT_DOUBLE_EQ(blower.value("Motor Position").toDouble(), 2);
        }
    }
}

TEST_F(BenchCorePlaceTest, TheUserConfirmsTheQuantityOfAnOptionSoldInMultiples)
{
    gPriceDb->execute(
        QStringLiteral("update [Options] set [Multiple Quantity]=2 where [Part Number]='OPT-X'"));
    mInput.quantityText = QStringLiteral("3");
    QStringList asked;
    mSeams.askOptionQuantity
        = [&asked](const QString& item, const QString& model, int32_t fans, int32_t multiple) {
              asked << QStringLiteral("%1|%2|%3|%4").arg(item, model).arg(fans).arg(multiple);
              return 4;
          };
    const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams);
    ASSERT_TRUE(placed.placed) << qPrintable(placed.error);
    EXPECT_EQ(asked, QStringList { "Guard|PB-18|3|2" });
    const QSqlRecord option = cartRows(7).value(1);
    EXPECT_DOUBLE_EQ(option.value("Quantity").toDouble(), 4);
    EXPECT_DOUBLE_EQ(option.value("Extended").toDouble(), 200);
}

TEST_F(BenchCorePlaceTest, ALineWithoutAPriceAsksForTheFactory)
{
    benchLine({ { "Type", "OPTION" }, { "Code", "NOWHERE" }, { "Item Name", "Lost" }, { "Price", 0 },
        { "Quantity", 1 } });
    const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams);
    ASSERT_TRUE(placed.placed) << qPrintable(placed.error);
    ASSERT_EQ(placed.notices.size(), 1);
    EXPECT_EQ(placed.notices[0].text, "Fan pricing incomplete call factory for pricing.");
    EXPECT_EQ(placed.notices[0].style, int(platform::MsgInformation));
    EXPECT_EQ(cartRows(7).size(), 3);
}

TEST_F(BenchCorePlaceTest, AFailureLeavesNoPartOfTheGroup)
{
    mInput.motorHp = 0;
    mInput.drives = true;
    mSeams.priceDrives = [](float) -> PricedBenchDrive { throw std::runtime_error("drive window gone"); };
    const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams);
    EXPECT_FALSE(placed.placed);
    EXPECT_EQ(placed.error, "drive window gone");
    EXPECT_TRUE(placed.rows.isEmpty());
    EXPECT_TRUE(cartRows(7).isEmpty());
    // The motor HP was worked out before the drives failed.
    EXPECT_FLOAT_EQ(placed.motorHp, 0.42f);
    // The bench lines stay for the fan that stays on the bench.
    EXPECT_EQ(benchRows().size(), 2);
}

// A project removed while the placing asks how many of an option to order (events run in the
// dialog, and another copy of the program may delete it) takes no line: the write checks inside
// its own transaction, not only when the placing began.
TEST_F(BenchCorePlaceTest, AProjectRemovedWhileThePlacingAsksTakesNoLine)
{
    insert(QStringLiteral("Options"), { { "Part Number", "OPT-PAIR" }, { "Multiple Quantity", 2 } });
    benchLine({ { "Type", "OPTION" }, { "Code", "OPT-PAIR" }, { "Item Name", "Pair" }, { "Price", 30 },
        { "Quantity", 3 } });
    mInput.quantityText = QStringLiteral("3");
    int asked = 0;
    mSeams.askOptionQuantity = [this, &asked](const QString&, const QString&, int32_t, int32_t) {
        ++asked;
        gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { mOrder });
        return 2;
    };
    const BenchPlaceResult placed = PlaceBenchLines(*gPriceDb, mInput, mSeams);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(placed.placed);
    EXPECT_EQ(placed.error,
        "This pricing project is no longer in the price database, so nothing can be stored in it.  Open "
        "another pricing file or start a new one.");
    EXPECT_TRUE(placed.rows.isEmpty());
    EXPECT_EQ(
        gPriceDb->scalar(
                    QStringLiteral("select count(*) from [Order Details] where [Order ID]=?"), { mOrder })
            .toInt(),
        0);
}

// ---- Storing --------------------------------------------------------------------------------

class BenchCoreStoreTest : public BenchCoreTest {
protected:
    void SetUp() override
    {
        BenchCoreTest::SetUp();
        mItems.fill(TreeItem());
        mItems[1].RotationText = QStringLiteral("CW");
        mItems[2].Category = QStringLiteral("OPTION");
        mItems[2].Selected = true;
        mItems[2].PartNumber = QStringLiteral("OPT-X");
        mItems[3].UserOptionLine = true;
        mItems[3].Selected = true;
        mItems[3].UserQty = 2;
        mItems[3].UserPrice = Currency::fromDouble(10);
        mItems[3].UserName = QStringLiteral("Sign");
        mItems[3].UserCode = QStringLiteral("U1");
        mItems[4].Category = QStringLiteral("VFD");
        mItems[4].Selected = true;
        mItems[4].VfdMake = QStringLiteral("Acme");

        mInput.orderId = mOrder;
        mInput.listText = QStringLiteral("PB-18");
        mInput.blowerId = mBlowerId;
        mInput.seriesText = QStringLiteral("785");
        mInput.quantityText = QStringLiteral("2");
        mInput.priceField = QStringLiteral("US Price");
        mInput.tag = QStringLiteral("AHU-1");
        mInput.motor.type = QStringLiteral("Explosion Proof");
        mInput.tree.items = &mItems;
        mInput.tree.count = 4;
        mSeams.priceDrives = [](float) {
            ADD_FAILURE() << "drives priced";
            return Currency();
        };
    }

    std::array<TreeItem, kMaxTreeLines + 1> mItems;
    BenchStoreInput mInput;
    BenchStoreSeams mSeams;
};

TEST_F(BenchCoreStoreTest, TheBenchLinesReplaceTheOldOnesAndGiveThePrices)
{
    benchLine({ { "Type", "OPTION" }, { "Code", "OLD" }, { "Price", 1 }, { "Quantity", 1 } });
    const BenchStoreResult stored = StoreBenchLines(*gPriceDb, mInput, mSeams);
    ASSERT_TRUE(stored.stored) << qPrintable(stored.error);

    const QList<QSqlRecord> rows = benchRows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value("Type").toString(), "BLOWERS");
    EXPECT_EQ(rows[0].value("Code").toString(), "PB18");
    EXPECT_EQ(rows[0].value("Notes").toString(), "CW");
    EXPECT_EQ(rows[0].value("Tag").toString(), "AHU-1");
    EXPECT_DOUBLE_EQ(rows[0].value("Quantity").toDouble(), 2);
    // The tree's lines in their order: the option by its index row's reference and price and the
    // option's description, then the user item, its quantity per fan times the fans.
    EXPECT_EQ(rows[1].value("Code").toString(), "REF-X");
    EXPECT_EQ(rows[1].value("Item Name").toString(), "Guard");
    EXPECT_DOUBLE_EQ(rows[1].value("Price").toDouble(), 40);
    EXPECT_EQ(rows[2].value("Type").toString(), "USER");
    EXPECT_DOUBLE_EQ(rows[2].value("Quantity").toDouble(), 4);
    // 2 x 2000 + 4 x 10 + 2 x 40 for 2 fans.
    EXPECT_TRUE(stored.totalsRead);
    EXPECT_EQ(stored.extendedPrice, "$4,120.00");
    EXPECT_EQ(stored.unitPrice, "$2,060.00");
}

// The bench lines are priced at the basis the project stores, and a project that is gone gets
// no bench lines.
TEST_F(BenchCoreStoreTest, TheBenchIsPricedAtItsProjectsStoredBasis)
{
    gPriceDb->execute(
        QStringLiteral(
            "update [Orders] set [Multiplier]=48, [Mark Up]=25, [MarkUp Method]=1 where [Order ID]=?"),
        { mOrder });
    const BenchStoreResult stored = StoreBenchLines(*gPriceDb, mInput, mSeams);
    ASSERT_TRUE(stored.stored) << qPrintable(stored.error);
    const QList<QSqlRecord> rows = benchRows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_DOUBLE_EQ(rows[0].value("Cost").toDouble(), 960.00); // 2000 x 0.48
    EXPECT_DOUBLE_EQ(rows[0].value("Quote").toDouble(), 1280.00); // 960 / (1 - 0.25)

    gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { mOrder });
    const BenchStoreResult refused = StoreBenchLines(*gPriceDb, mInput, mSeams);
    EXPECT_FALSE(refused.stored);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_TRUE(benchRows().isEmpty());
}

// A project removed while the bench's drives are priced (the drive window's boxes run events)
// gets no bench line: the old ones went with it, and none is written after.
TEST_F(BenchCoreStoreTest, AProjectRemovedWhileTheDrivesArePricedGetsNoBenchLine)
{
    mInput.motor.type.clear();
    mInput.drivesWithoutMotor = true;
    mSeams.priceDrives = [this](float) {
        gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { mOrder });
        return Currency::fromDouble(300);
    };
    const BenchStoreResult stored = StoreBenchLines(*gPriceDb, mInput, mSeams);
    EXPECT_FALSE(stored.stored);
    EXPECT_EQ(stored.error,
        "This pricing project is no longer in the price database, so nothing can be stored in it.  Open "
        "another pricing file or start a new one.");
    EXPECT_TRUE(benchRows().isEmpty());
}

// An option that the index lists for the model and for its series takes the row stored first,
// whatever plan the database picks for the look-up (after ANALYZE it may read the series' rows
// first).
TEST_F(BenchCoreStoreTest, AnOptionListedTwiceTakesItsRowStoredFirst)
{
    insert(QStringLiteral("Options"), { { "Part Number", "OPT-Y" }, { "Description", "Inlet guard" } });
    insert(QStringLiteral("Option Index"),
        { { "Part Number", "OPT-Y" }, { "Model", "PB-18" }, { "Reference", "REF-Y-MODEL" },
            { "US Price", 55 } });
    for (int row = 0; row < 40; ++row)
        insert(QStringLiteral("Option Index"),
            { { "Part Number", QStringLiteral("FILL-%1").arg(row) }, { "Series", "785" },
                { "Reference", QStringLiteral("FILL-%1").arg(row) }, { "US Price", 1 } });
    insert(QStringLiteral("Option Index"),
        { { "Part Number", "OPT-Y" }, { "Series", "785" }, { "Reference", "REF-Y-SERIES" },
            { "US Price", 45 } });
    gPriceDb->execute(QStringLiteral("analyze"));
    mItems[2].PartNumber = QStringLiteral("OPT-Y");
    const BenchStoreResult stored = StoreBenchLines(*gPriceDb, mInput, mSeams);
    ASSERT_TRUE(stored.stored) << qPrintable(stored.error);
    const QList<QSqlRecord> rows = benchRows();
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows[1].value("Code").toString(), "REF-Y-MODEL");
    EXPECT_DOUBLE_EQ(rows[1].value("Price").toDouble(), 55);
}

TEST_F(BenchCoreStoreTest, ADriveThatCannotBeSoldIsUncheckedWithItsNotice)
{
    struct Case {
        const char* name;
        const char* motorType;
        const char* notice;
    } cases[] = {
        { "explosion-proof motor", "Explosion Proof", "Cannot select a VFD with an Explosions Proof Motor" },
        { "no such drive", "ODP",
            "A VFD that matches the specific Make, HP, Volts and Phase was not found.  A VFD was not added "
            "to "
            "this fan." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mItems[4].Selected = true;
        mInput.motor.type = QString::fromLatin1(c.motorType);
        const BenchStoreResult stored = StoreBenchLines(*gPriceDb, mInput, mSeams);
        ASSERT_TRUE(stored.stored) << qPrintable(stored.error);
        ASSERT_EQ(stored.notices.size(), 1);
        EXPECT_EQ(stored.notices[0].text, c.notice);
        EXPECT_EQ(stored.uncheckedLines, QList<int> { 4 });
        EXPECT_FALSE(mItems[4].Selected);
        for (const QSqlRecord& row : benchRows())
            EXPECT_NE(row.value("Type").toString(), "VFD");
    }
}

TEST_F(BenchCoreStoreTest, ADriveFoundIsSoldAndItsLineRenamed)
{
    insert(QStringLiteral("VFDs"),
        { { "Part Number", "VFD-1" }, { "Make", "Acme" }, { "HP", 1 }, { "Voltage Out", 230 },
            { "Phase Out", 3 }, { "US Price", 700 } });
    mInput.motor.type = QStringLiteral("ODP");
    mInput.motor.hp = 1;
    mInput.motor.volts = 230;
    mInput.motor.phase = QStringLiteral("3 Phase");
    const BenchStoreResult stored = StoreBenchLines(*gPriceDb, mInput, mSeams);
    ASSERT_TRUE(stored.stored) << qPrintable(stored.error);
    EXPECT_TRUE(stored.notices.isEmpty());
    ASSERT_EQ(stored.lineTexts.size(), 1);
    EXPECT_EQ(stored.lineTexts[0].first, 4);
    EXPECT_EQ(stored.lineTexts[0].second, "Acme 230 Volts - 1HP: $700.00");
    bool sold = false;
    for (const QSqlRecord& row : benchRows())
        sold = sold || row.value("Code").toString() == "VFD-1";
    EXPECT_TRUE(sold);
}

TEST_F(BenchCoreStoreTest, DrivesOfAModelWithoutAMotorArePricedForItsLargestMotor)
{
    mItems[4].Selected = false;
    mInput.motor.hp = 0;
    mInput.drivesWithoutMotor = true;
    QList<float> pricedFor;
    mSeams.priceDrives = [&pricedFor](float hp) {
        pricedFor << hp;
        return Currency::fromDouble(150);
    };
    const BenchStoreResult stored = StoreBenchLines(*gPriceDb, mInput, mSeams);
    ASSERT_TRUE(stored.stored) << qPrintable(stored.error);
    EXPECT_EQ(pricedFor, QList<float> { 3.0f });
    // The bench has no motor again afterwards.
    EXPECT_FLOAT_EQ(stored.motorHp, 0);
    bool drives = false;
    for (const QSqlRecord& row : benchRows())
        if (row.value("Type").toString() == "DRIVES") {
            drives = true;
            EXPECT_DOUBLE_EQ(row.value("Price").toDouble(), 150);
            EXPECT_DOUBLE_EQ(row.value("Quantity").toDouble(), 2);
        }
    EXPECT_TRUE(drives);
}

TEST_F(BenchCoreStoreTest, AFailureKeepsThePreviousLinesAndGivesNoPrices)
{
    benchLine({ { "Type", "OPTION" }, { "Code", "OLD" }, { "Price", 1 }, { "Quantity", 1 } });
    struct Case {
        const char* name;
        const char* quantity;
        bool drivesFail;
    } cases[] = {
        { "quantity out of range", "40000", false },
        { "drive pricing failed", "2", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mInput.quantityText = QString::fromLatin1(c.quantity);
        mInput.drivesWithoutMotor = c.drivesFail;
        mSeams.priceDrives = [](float) -> Currency { throw std::runtime_error("no drive"); };
        const BenchStoreResult stored = StoreBenchLines(*gPriceDb, mInput, mSeams);
        EXPECT_FALSE(stored.stored);
        EXPECT_FALSE(stored.error.isEmpty());
        if (c.drivesFail) {
            EXPECT_EQ(stored.error, "no drive");
            EXPECT_FLOAT_EQ(stored.motorHp, 0);
        }
        EXPECT_FALSE(stored.totalsRead);
        EXPECT_TRUE(stored.extendedPrice.isEmpty());
        const QList<QSqlRecord> rows = benchRows();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value("Code").toString(), "OLD");
    }
}

// ---- Taking over ----------------------------------------------------------------------------

class BenchCoreTakeOverTest : public BenchCoreTest {
protected:
    void SetUp() override
    {
        BenchCoreTest::SetUp();
        mInput.orderId = mOrder;
        mInput.priceField = QStringLiteral("US Price");
        mInput.selectionBhp = 1.5;
        mInput.defaultMotorType = QStringLiteral("TEFC");
        mInput.motor.type = QStringLiteral("kept");
        mInput.drive.belt = QStringLiteral("kept");
    }

    int32_t addTransfer(QVariantMap fields = {})
    {
        return InsertTransferRow(mOrder, QStringLiteral("PB-18"), fields);
    }

    int transfersLeft()
    {
        return gPriceDb->scalar(QStringLiteral("select count(*) from [Zephal Transfer]")).toInt();
    }

    // The catalogue's only motor: ODP, single phase, 115 V, frame 56, 1 HP, 1750 rpm.
    void oneMotor()
    {
        gPriceDb->execute(QStringLiteral("delete from [Motors]"));
        QVariantMap row { { "Part Number", "M-56" }, { "Description", "1 HP ODP 56" }, { "HP", 1 },
            { "Frame", "56" }, { "Voltage", "115" }, { "Trivoltage", 0 }, { "1 Phase", -1 }, { "3 Phase", 0 },
            { "1200 RPM", 0 }, { "3450 RPM", 0 }, { "Include", "STD_" }, { "Exclude", "" },
            { "US Price", 180 }, { "Canada Price", 240 } };
        for (const char* type : { "ODP", "TEFC", "ODP Two Speed", "Explosion Proof", "Premium Efficiency" })
            row.insert(QLatin1String(type), QLatin1String(type) == QLatin1String("ODP") ? -1 : 0);
        for (int v : { 115, 200, 208, 230, 460, 575 })
            row.insert(QString::number(v), v == 115 ? -1 : 0);
        insert(QStringLiteral("Motors"), row);
    }

    TakeOverInput mInput;
};

TEST_F(BenchCoreTakeOverTest, TheHandedOverFanAndItsMotorComeOntoTheBench)
{
    oneMotor();
    mInput.transferId = addTransfer();
    mInput.carryMotor = true;
    const TakeOverResult taken = TakeOverTransfer(*gPriceDb, mInput);
    ASSERT_FALSE(taken.failure);
    EXPECT_TRUE(taken.hasTransfer);
    EXPECT_EQ(taken.model, "PB-18");
    EXPECT_EQ(taken.blowerId, mBlowerId);
    EXPECT_DOUBLE_EQ(taken.suggestedMotorHp, 0.5);
    // The model's minimum HP is above the handed-over motor's.
    EXPECT_FLOAT_EQ(taken.motor.hp, 0.75f);
    EXPECT_EQ(taken.motor.frame, 56);
    EXPECT_EQ(taken.motor.rpm, 1725);
    ASSERT_TRUE(taken.dutySet);
    EXPECT_EQ(taken.duty.cfm, "1200");
    EXPECT_EQ(taken.duty.sp, "0.75");
    EXPECT_EQ(taken.duty.hp, "0.42");
    EXPECT_EQ(taken.duty.se, "61.5");
    EXPECT_EQ(taken.drive.belt, "A36");
    EXPECT_EQ(taken.drive.turnsOpen, "3.5");
    EXPECT_EQ(taken.drive.motorPosition, "2");
    EXPECT_FLOAT_EQ(taken.shaftDiameter, 1);
    EXPECT_EQ(transfersLeft(), 0);

    const QList<QSqlRecord> rows = benchRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value("Type").toString(), "BLOWERS");
    EXPECT_EQ(rows[0].value("Code").toString(), "PB18");
    EXPECT_DOUBLE_EQ(rows[0].value("Price").toDouble(), 2000);
    EXPECT_EQ(rows[0].value("Notes").toString(), "THD CW");
    EXPECT_EQ(rows[0].value("Frame").toString(), "56");
    EXPECT_EQ(rows[1].value("Type").toString(), "MOTORS");
    EXPECT_EQ(rows[1].value("Code").toString(), "M-56");
    EXPECT_EQ(rows[1].value("Volts").toInt(), 115);
    EXPECT_EQ(rows[1].value("RPM").toInt(), 1725);
}

TEST_F(BenchCoreTakeOverTest, HandOversThatBringNoFan)
{
    struct Case {
        const char* name;
        QVariantMap fields; // none: no transfer row at all
        bool hasTransfer;
        bool fails;
        int transfersLeft;
    };
    const Case cases[] = {
        { "no transfer row", {}, false, false, 0 },
        // Used up although the cart cannot price it.
        { "a model the catalogue lacks", { { "Model", "NOPE-99" } }, true, false, 0 },
        // Broken: the load reports it, and the row stays.
        { "no model", { { "Model", QVariant() } }, true, true, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(QStringLiteral("delete from [Zephal Transfer]"));
        mInput.transferId = c.fields.isEmpty() ? 424242 : addTransfer(c.fields);
        const TakeOverResult taken = TakeOverTransfer(*gPriceDb, mInput);
        EXPECT_TRUE(taken.transferRead);
        EXPECT_EQ(taken.hasTransfer, c.hasTransfer);
        EXPECT_EQ(bool(taken.failure), c.fails);
        if (c.fails) {
            // The box names the row and the column that failed.
            try {
                std::rethrow_exception(taken.failure);
            } catch (const std::exception& error) {
                EXPECT_EQ(platform::ErrorText(error),
                    QStringLiteral(
                        "The fan handed over to the cart ([Zephal Transfer], [Trans Id] %1) has no [Model].")
                        .arg(mInput.transferId));
            }
            // Read before the model: the suggested HP; not reached: the motor's type.
            EXPECT_DOUBLE_EQ(taken.suggestedMotorHp, 0.5);
            EXPECT_EQ(taken.motor.type, "kept");
        }
        EXPECT_EQ(taken.blowerId, 0);
        EXPECT_FALSE(taken.dutySet);
        EXPECT_EQ(taken.drive.belt, "kept");
        EXPECT_TRUE(benchRows().isEmpty());
        EXPECT_EQ(transfersLeft(), c.transfersLeft);
    }
}

// A load that finds no hand-over row (the one after every placing) has no fan whose motor to
// carry: what an earlier hand-over left of its motor picks nothing for the empty bench.
TEST_F(BenchCoreTakeOverTest, NoHandOverRowCarriesNoMotor)
{
    oneMotor();
    mInput.transferId = 424242;
    mInput.carryMotor = true;
    mInput.defaultMotorType = QStringLiteral("ODP");
    mInput.motor = { 0, QStringLiteral("ODP"), QStringLiteral("1 Phase"), 56, 1750, 115 };
    const TakeOverResult taken = TakeOverTransfer(*gPriceDb, mInput);
    ASSERT_FALSE(taken.failure);
    EXPECT_FALSE(taken.hasTransfer);
    EXPECT_FALSE(taken.motorLineWritten);
    EXPECT_TRUE(benchRows().isEmpty());
}

TEST(BenchCoreTakeOverRules, NumberTextOfASingleColumn)
{
    EXPECT_EQ(TransferNumberText(double(0.42f)), "0.42");
    EXPECT_EQ(TransferNumberText(0.1), "0.1");
    EXPECT_EQ(TransferNumberText(1200), "1200");
}

// ---- Restoring ------------------------------------------------------------------------------

class BenchCoreRestoreTest : public BenchCoreTest {
protected:
    void SetUp() override
    {
        BenchCoreTest::SetUp();
        insert(QStringLiteral("Parts"), { { "Part Number", "P-1" }, { "Description", "Inlet guard" } });
    }

    int32_t cartLine(QVariantMap fields)
    {
        fields.insert(QStringLiteral("Order ID"), mOrder);
        fields.insert(QStringLiteral("Group ID"), 3);
        return int32_t(insert(QStringLiteral("Order Details"), fields));
    }
};

TEST_F(BenchCoreRestoreTest, ACartGroupReadOntoTheBench)
{
    // The option was placed before the blower line; the user item's 4 serve 2 fans.
    cartLine({ { "Type", "OPTION" }, { "Code", "REF-X" }, { "Item Name", "Guard" }, { "Quantity", 2 },
        { "Price", 40 }, { "Frame", "" } });
    cartLine({ { "Type", "BLOWERS" }, { "Code", "PB18" }, { "Item Name", "PB-18" }, { "Quantity", 2 },
        { "Price", 2000 }, { "Notes", "Duct blower [CW THD]" }, { "Shaft Diameter", "1" }, { "Belt", "A36" },
        { "CFM", 1200 }, { "SP", 0.75 }, { "Tag", "AHU-1" }, { "User Notes", "roof" } });
    cartLine({ { "Type", "USER" }, { "Code", "U1" }, { "Item Name", "Sign" }, { "Quantity", 4 },
        { "Price", 10 } });

    const CartGroupOnBench group = ReadCartGroup(*gPriceDb, 3, mOrder, QStringLiteral("1"));
    EXPECT_EQ(group.model, "PB-18");
    EXPECT_EQ(group.blowerId.toInt(), mBlowerId);
    EXPECT_TRUE(group.catalogueFound);
    EXPECT_EQ(group.catalogueSeries, "785");
    EXPECT_EQ(group.rotationText, "CW THD");
    EXPECT_EQ(group.shaftText, "1");
    ASSERT_TRUE(group.hasBlower);
    EXPECT_EQ(group.quantityText, "2");
    EXPECT_EQ(group.tag, "AHU-1");
    EXPECT_EQ(group.drive.belt, "A36");
    EXPECT_EQ(group.cfm, "1200");
    EXPECT_EQ(group.sp, "0.75");
    EXPECT_EQ(group.userNotes, "roof");
    ASSERT_EQ(group.benchRows.size(), 3);
    const auto column = [](const BenchRow& row, const char* name) {
        for (const auto& [column, value] : row)
            if (column == QLatin1String(name))
                return value;
        return QVariant();
    };
    EXPECT_EQ(column(group.benchRows[0], "Type").toString(), "BLOWERS");
    EXPECT_EQ(column(group.benchRows[0], "Notes").toString(), "CW THD");
    EXPECT_EQ(column(group.benchRows[1], "Type").toString(), "OPTION");
    EXPECT_EQ(column(group.benchRows[2], "Type").toString(), "USER");
    EXPECT_DOUBLE_EQ(column(group.benchRows[2], "Quantity").toDouble(), 2);

    // Moved: the bench lines in, the cart rows out, or kept in the cart when only copied.
    for (const bool moveFromCart : { false, true }) {
        SCOPED_TRACE(moveFromCart ? "moved" : "copied");
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor]"));
        MoveCartGroupToBench(*gPriceDb, group, 3, mOrder, moveFromCart, QString());
        EXPECT_EQ(benchRows().size(), 3);
        EXPECT_EQ(cartRows(3).size(), moveFromCart ? 0 : 3);
    }
}

TEST_F(BenchCoreRestoreTest, ABlowerLineWithoutItsModelOrQuantityIsRefused)
{
    for (const char* missing : { "Item Name", "Quantity" }) {
        SCOPED_TRACE(missing);
        gPriceDb->execute(QStringLiteral("delete from [Order Details]"));
        QVariantMap fields { { "Type", "BLOWERS" }, { "Item Name", "PB-18" }, { "Quantity", 1 } };
        fields.insert(QLatin1String(missing), QVariant());
        cartLine(fields);
        try {
            ReadCartGroup(*gPriceDb, 3, mOrder, QStringLiteral("1"));
            ADD_FAILURE() << "read without its " << missing;
        } catch (const std::exception& error) {
            EXPECT_EQ(platform::ErrorText(error),
                QStringLiteral("Fan 3 of the cart has no [%1] on its fan line ([Order Details]).")
                    .arg(QLatin1String(missing)));
        }
    }
}

// The restore's node changes, in order.
class RecordingTreeView : public BenchTreeView {
public:
    void checkLine(int line) override { calls << QStringLiteral("check %1").arg(line); }
    void setLineText(int line, const QString& text) override
    {
        calls << QStringLiteral("text %1 %2").arg(line).arg(text);
    }
    void showBlowerRotation() override { calls << QStringLiteral("rotation"); }
    bool hasNode(int line) const override { return line != missingNode; }
    void addUserLine(int groupLine, int line, const QString& caption) override
    {
        calls << QStringLiteral("user %1 %2 %3").arg(groupLine).arg(line).arg(caption);
    }

    QStringList calls;
    int missingNode = -1;
};

class BenchCoreTreeRestoreTest : public BenchCoreRestoreTest {
protected:
    void SetUp() override
    {
        BenchCoreRestoreTest::SetUp();
        mItems.fill(TreeItem());
        mItems[1].Caption = QStringLiteral("PB-18");
        mItems[2].Category = QStringLiteral("PART");
        mItems[2].PartNumber = QStringLiteral("P-1");
        mItems[3].Caption = QStringLiteral("User Options");
        mInput.orderId = mOrder;
        mInput.dataPath = gDataPath;
        mInput.tree.items = &mItems;
        mInput.tree.count = 3;
        mInput.tree.userGroupLine = 3;
        benchLine({ { "Type", "BLOWERS" }, { "Code", "PB18" }, { "Notes", "CW" } });
        benchLine({ { "Type", "PART" }, { "Code", "P-1" }, { "Item Name", "Inlet guard" } });
        benchLine({ { "Type", "PART" }, { "Code", "P-9" }, { "Item Name", "Screen" } });
        benchLine({ { "Type", "MOTORS" }, { "Code", "M-1" }, { "Item Name", "Motor" } });
        benchLine({ { "Type", "USER" }, { "Code", "U1" }, { "Item Name", "Sign" }, { "Quantity", 2 },
            { "Price", 10 } });
    }

    std::array<TreeItem, kMaxTreeLines + 1> mItems;
    BenchRestoreInput mInput;
    RecordingTreeView mView;
};

TEST_F(BenchCoreTreeRestoreTest, TheTreeIsTickedFromTheBenchLines)
{
    const BenchRestoreResult restored = RestoreTreeFromBenchLines(*gPriceDb, mInput, mView);
    ASSERT_TRUE(restored.restored) << qPrintable(restored.error);
    EXPECT_EQ(mItems[1].RotationText, "CW");
    EXPECT_TRUE(mItems[2].Selected);
    // The user item becomes line 4 under the user group.
    EXPECT_EQ(restored.count, 4);
    EXPECT_TRUE(mItems[4].UserOptionLine);
    EXPECT_TRUE(mItems[4].Selected);
    EXPECT_FLOAT_EQ(mItems[4].UserQty, 2);
    EXPECT_EQ(mItems[4].UserCode, "U1");
    ASSERT_EQ(mView.calls.size(), 3);
    EXPECT_EQ(mView.calls[0], "rotation");
    EXPECT_EQ(mView.calls[1], "check 2");
    EXPECT_TRUE(mView.calls[2].startsWith(QStringLiteral("user 3 4 Sign"))) << qPrintable(mView.calls[2]);
    // A part the tree does not offer and a motor without a motor branch are dropped, and the
    // user is told of them.
    EXPECT_EQ(restored.dropped, (QStringList { "Screen [P-9]", "Motor [M-1]" }));
    ASSERT_EQ(restored.notices.size(), 1);
    EXPECT_EQ(restored.notices[0].text, DroppedBenchLinesMessage(restored.dropped));
    EXPECT_EQ(restored.notices[0].style, int(platform::MsgExclamation));
}

// The part lines of a cart group keep the quantity the cart held for them, with the fan quantity
// it was for; bench lines that are no cart group's keep none.
TEST_F(BenchCoreTreeRestoreTest, ACartGroupsPartLineKeepsItsQuantity)
{
    const struct {
        const char* name;
        double cartFans;
        double keptQuantity;
        double keptFans;
    } cases[] = {
        { "a cart group of 2 fans", 2, 5, 2 },
        { "lines of no cart group", 0, 0, 0 },
    };
    gPriceDb->execute(QStringLiteral("update [Group Cursor] set [Quantity]=5 where [Code]='P-1'"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mItems[2] = TreeItem();
        mItems[2].Category = QStringLiteral("PART");
        mItems[2].PartNumber = QStringLiteral("P-1");
        mInput.tree.count = 3;
        mInput.cartFanQuantity = c.cartFans;
        const BenchRestoreResult restored = RestoreTreeFromBenchLines(*gPriceDb, mInput, mView);
        ASSERT_TRUE(restored.restored) << qPrintable(restored.error);
        EXPECT_TRUE(mItems[2].Selected);
        EXPECT_DOUBLE_EQ(mItems[2].KeptQuantity, c.keptQuantity);
        EXPECT_DOUBLE_EQ(mItems[2].KeptFans, c.keptFans);
    }
}

// The motor the take-over chose for a handed-over fan was never the user's: a model that takes no
// motor drops it without a word; the part the user had is still named.
TEST_F(BenchCoreTreeRestoreTest, ACarriedMotorWithoutAMotorBranchIsDroppedSilently)
{
    mInput.motorCarriedOver = true;
    const BenchRestoreResult restored = RestoreTreeFromBenchLines(*gPriceDb, mInput, mView);
    ASSERT_TRUE(restored.restored) << qPrintable(restored.error);
    EXPECT_EQ(restored.dropped, QStringList { "Screen [P-9]" });
    ASSERT_EQ(restored.notices.size(), 1);
    EXPECT_EQ(restored.notices[0].text, DroppedBenchLinesMessage(restored.dropped));
}

TEST_F(BenchCoreTreeRestoreTest, UserItemsWithoutTheSettingAreLeftWithANotice)
{
    ASSERT_TRUE(QFile::remove(QDir(gDataPath).filePath(QStringLiteral("UserAddedItems.dat"))));
    const BenchRestoreResult restored = RestoreTreeFromBenchLines(*gPriceDb, mInput, mView);
    ASSERT_TRUE(restored.restored) << qPrintable(restored.error);
    EXPECT_EQ(restored.count, 3);
    ASSERT_EQ(restored.notices.size(), 2);
    EXPECT_EQ(restored.notices[0].text,
        "You are placing a fan on the workbench that has user added options.  You current Zephal settings do "
        "not allow user defined options.");
    EXPECT_EQ(restored.notices[0].style, int(platform::MsgInformation));
    EXPECT_EQ(restored.notices[1].text, DroppedBenchLinesMessage(restored.dropped));
}

TEST_F(BenchCoreTreeRestoreTest, ATreeWithoutItsUserGroupEndsTheRestore)
{
    mView.missingNode = 3;
    const BenchRestoreResult restored = RestoreTreeFromBenchLines(*gPriceDb, mInput, mView);
    EXPECT_FALSE(restored.restored);
    EXPECT_EQ(restored.error, "The workbench tree shows no line 3, \"User Options\".");
    // Nothing added, and no word of dropped lines after the failure.
    EXPECT_EQ(restored.count, 3);
    EXPECT_FALSE(mItems[4].UserOptionLine);
    EXPECT_TRUE(restored.notices.isEmpty());
}

} // namespace
