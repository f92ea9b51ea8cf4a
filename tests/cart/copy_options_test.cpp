// Copying another cart fan's parts and options onto the bench fan: the prompt entry, the
// question and its No, the bench series and model tests, the user lines' quantities per fan, and
// a failure part-way that leaves the bench lines whole.

#include "cart/bench_lines.h"
#include "cart/workbench_tree.h"
#include "cart_window_fixture.h"
#include "platform/gui/product_tree.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <initializer_list>
#include <tuple>

using namespace testing_support;

namespace {

const QString kQuestion = QStringLiteral("Are you sure you want to copy options from SRC-A: EF-1");

class CopyOptionsTest : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        gSoundLevel = 3;
        mOrder = addProject();
        // Fan 1 with a part, two options, a user item and its motor; fan 2 alone.
        addLine(mOrder, 1, QStringLiteral("BLOWERS"), 2, 900, 495, 643.5,
            { { "Item Name", "SRC-A" }, { "Tag", "EF-1" } });
        addLine(mOrder, 1, QStringLiteral("MOTORS"), 2, 300, 165, 214.5, { { "Code", "SRC-M" } });
        addLine(mOrder, 1, QStringLiteral("PART"), 4, 25, 13.75, 17.88, { { "Code", "P-1" } });
        addLine(mOrder, 1, QStringLiteral("OPTION"), 2, 60, 33, 42.9, { { "Code", "O-1" } });
        addLine(mOrder, 1, QStringLiteral("OPTION"), 2, 45, 24.75, 32.18, { { "Code", "O-2" } });
        addLine(mOrder, 1, QStringLiteral("USER"), 2, 10, 10, 10, { { "Code", "U-SRC" } });
        addLine(mOrder, 2, QStringLiteral("BLOWERS"), 1, 800, 440, 572,
            { { "Item Name", "SRC-B" }, { "Tag", "EF-2" } });
        // Another project's fan of the same group number.
        const int32_t other = addProject({ { "Reference", "Other" } });
        addLine(other, 1, QStringLiteral("OPTION"), 1, 70, 38.5, 50, { { "Code", "O-X" } });

        mBlowerId = insert(QStringLiteral("Blowers"),
            { { "Series", "FIXS" }, { "Model", "FIX-10" }, { "Part Number", "FIX-10-P" },
                { "US Price", 1000 }, { "Canada Price", 1300 }, { "US", -1 }, { "Canada", -1 } });
        form = loadCart(mOrder);
        // The cart opens on its fans; the bench is loaded when a fan comes onto it.
        form->cmdAddNew_Click();
        messages().clear();
        benchLines();
    }
    void TearDown() override
    {
        if (frmCart::isLoaded()) {
            const QSignalBlocker quiet(form->cboList);
            form->cboList->setCurrentIndex(-1);
        }
        CartWindowTest::TearDown();
    }

    // The bench fan FIX-10, three of them, and its lines as the store wrote them: the user item
    // 2 per fan, so 6 in all.
    void benchLines()
    {
        {
            const QSignalBlocker quietSeries(form->cboSeries);
            const QSignalBlocker quietModel(form->cboList);
            form->cboSeries->clear();
            form->cboSeries->addItem(QStringLiteral("FIXS"));
            form->cboSeries->setCurrentIndex(0);
            form->cboList->clear();
            form->cboList->addItem(QStringLiteral("FIX-10"), mBlowerId);
            form->cboList->setCurrentIndex(0);
        }
        form->cboQuantity->setEditText(QStringLiteral("3"));
        gPriceDb->execute(QStringLiteral("delete from [Group Cursor]"));
        const std::tuple<const char*, const char*, double> lines[] = { { "BLOWERS", "FIX-10-P", 3 },
            { "MOTORS", "M-1", 3 }, { "PART", "OLD-P", 3 }, { "OPTION", "OLD-O", 3 }, { "USER", "U-1", 6 } };
        for (const auto& [type, code, quantity] : lines)
            insert(QStringLiteral("Group Cursor"),
                { { "Order Id", mOrder }, { "Group ID", 0 }, { "Type", type }, { "Code", code },
                    { "Quantity", quantity }, { "Price", 10 } });
        // Another project's bench line is never touched.
        insert(QStringLiteral("Group Cursor"),
            { { "Order Id", mOrder + 100 }, { "Type", "PART" }, { "Code", "OTHER-P" }, { "Quantity", 1 } });
    }

    // The project's bench lines as "TYPE CODE quantity", in the order written.
    QStringList benchRows() const
    {
        QStringList rows;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral(
                     "select [Type], [Code], [Quantity] from [Group Cursor] where [Order Id]=? order by "
                     "[Order]"),
                 { mOrder }))
            rows << QStringLiteral("%1 %2 %3")
                        .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString());
        return rows;
    }

    void offer(const char* table, const char* column, const char* value)
    {
        insert(QLatin1String(table), { { QLatin1String(column), value }, { "Part Number", "ANY" } });
    }

    int indexOfFan(const char* text) const { return form->cboCopyFrom->findText(QLatin1String(text)); }

    int32_t mOrder = 0;
    qint64 mBlowerId = 0;
    frmCart* form = nullptr;
};

TEST_F(CopyOptionsTest, TheListOffersTheOtherFansAfterItsPrompt)
{
    ASSERT_EQ(form->cboCopyFrom->count(), 3);
    EXPECT_EQ(form->cboCopyFrom->itemText(0), QStringLiteral("Click to see Fans"));
    EXPECT_EQ(form->cboCopyFrom->itemText(1), QStringLiteral("SRC-A: EF-1"));
    EXPECT_EQ(form->cboCopyFrom->itemText(2), QStringLiteral("SRC-B: EF-2"));
    EXPECT_EQ(form->cboCopyFrom->currentIndex(), 0);

    // The prompt does nothing.
    const QStringList before = benchRows();
    form->cboCopyFrom_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_EQ(benchRows(), before);
}

TEST_F(CopyOptionsTest, NoLeavesTheBenchAndShowsThePromptAgain)
{
    const QStringList before = benchRows();
    messages().setNextAnswer(7);
    form->cboCopyFrom->setCurrentIndex(indexOfFan("SRC-A: EF-1"));
    EXPECT_EQ(messages().shownTexts(), QStringList { kQuestion });
    EXPECT_EQ(benchRows(), before);
    EXPECT_EQ(form->cboCopyFrom->currentIndex(), 0);
}

TEST_F(CopyOptionsTest, PartsAndOptionsAreCopiedWhenTheBenchSeriesOrModelHasAny)
{
    struct Case {
        const char* name;
        const char* partsBy; // the [Part Index] column naming the bench, or none
        const char* optionsBy;
        const char* source;
        QStringList copied;
    };
    const Case cases[] = {
        { "both_by_series", "Series", "Series", "SRC-A: EF-1",
            { "PART P-1 4", "OPTION O-1 2", "OPTION O-2 2" } },
        { "options_by_model", nullptr, "Model", "SRC-A: EF-1", { "OPTION O-1 2", "OPTION O-2 2" } },
        { "parts_by_model", "Model", nullptr, "SRC-A: EF-1", { "PART P-1 4" } },
        { "none_offered", nullptr, nullptr, "SRC-A: EF-1", {} },
        { "source_without_any", "Series", "Series", "SRC-B: EF-2", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        benchLines();
        gPriceDb->execute(QStringLiteral("delete from [Part Index] where [Part Number]='ANY'"));
        gPriceDb->execute(QStringLiteral("delete from [Option Index] where [Part Number]='ANY'"));
        if (c.partsBy)
            offer("Part Index", c.partsBy,
                QLatin1String(c.partsBy) == QLatin1String("Series") ? "FIXS" : "FIX-10");
        if (c.optionsBy)
            offer("Option Index", c.optionsBy,
                QLatin1String(c.optionsBy) == QLatin1String("Series") ? "FIXS" : "FIX-10");
        const int32_t group = form->cboCopyFrom->itemData(indexOfFan(c.source)).toInt();
        form->CopyGroupOptionsToBench(group);
        // The bench's blower, motor and user lines stay, the user item per fan; its own part
        // and option go.
        EXPECT_EQ(
            benchRows(), QStringList({ "BLOWERS FIX-10-P 3", "MOTORS M-1 3", "USER U-1 2" }) + c.copied);
    }
    // A copied row keeps the source fan's columns until the rewrite.
    benchLines();
    offer("Option Index", "Series", "FIXS");
    form->CopyGroupOptionsToBench(1);
    const QSqlRecord row
        = gPriceDb->rows(QStringLiteral("select * from [Group Cursor] where [Code]='O-1'")).value(0);
    EXPECT_EQ(row.value(QStringLiteral("Group ID")).toInt(), 1);
    EXPECT_EQ(row.value(QStringLiteral("Order Id")).toInt(), mOrder);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("Price")).toDouble(), 60);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("Cost")).toDouble(), 33);
    // Another project's lines are not touched.
    EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Code]='OTHER-P'"))
                  .toInt(),
        1);
    EXPECT_EQ(
        gPriceDb->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Code]='O-X'")).toInt(),
        0);
}

TEST_F(CopyOptionsTest, UserItemsComeBackPerFanOnlyForANumberOfFans)
{
    const std::pair<const char*, const char*> cases[]
        = { { "3", "USER U-1 2" }, { "1", "USER U-1 6" }, { "", "USER U-1 6" }, { "4", "USER U-1 1.5" } };
    for (const auto& [fans, user] : cases) {
        SCOPED_TRACE(fans);
        benchLines();
        form->cboQuantity->setEditText(QLatin1String(fans));
        form->CopyGroupOptionsToBench(2);
        EXPECT_TRUE(benchRows().contains(QLatin1String(user)))
            << benchRows().join(QLatin1String(", ")).toStdString();
    }
}

TEST_F(CopyOptionsTest, AFailurePartWayLeavesTheBenchLinesWhole)
{
    offer("Option Index", "Series", "FIXS");
    gPriceDb->execute(
        QStringLiteral("create trigger refuse_option before insert on [Group Cursor] "
                       "when new.[Code] = 'O-2' begin select raise(abort, 'The option is locked'); end"));
    const QStringList before = benchRows();
    const int source = indexOfFan("SRC-A: EF-1");
    messages().setNextAnswer(6);
    messages().setNextAnswer(1);
    form->cboCopyFrom->setCurrentIndex(source);
    ASSERT_EQ(messages().shownTexts().size(), 2);
    EXPECT_EQ(messages().shownTexts().at(0), kQuestion);
    EXPECT_TRUE(messages().shownTexts().at(1).contains(QStringLiteral("The option is locked")));
    // Nothing deleted, nothing copied, the user item still for all fans; the entry stays.
    EXPECT_EQ(benchRows(), before);
    EXPECT_EQ(form->cboCopyFrom->currentIndex(), source);
}

TEST_F(CopyOptionsTest, YesCopiesRebuildsTheBenchAndShowsThePromptAgain)
{
    messages().setNextAnswer(6);
    messages().setNextAnswer(1);
    form->cboCopyFrom->setCurrentIndex(indexOfFan("SRC-B: EF-2"));
    // Asked once: the prompt chosen again does nothing. The bench's motor, which the catalogue
    // does not list, has no place in the rebuilt tree: the user is told it was left out.
    EXPECT_EQ(messages().shownTexts(),
        (QStringList { QStringLiteral("Are you sure you want to copy options from SRC-B: EF-2"),
            DroppedBenchLinesMessage({ QStringLiteral("M-1") }) }));
    EXPECT_EQ(form->cboCopyFrom->currentIndex(), 0);
    // The lines were written again from the rebuilt tree: the bench's blower, none of its old
    // part or option.
    const QStringList rows = benchRows();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("BLOWERS FIX-10-P")));
    EXPECT_FALSE(rows.join(QLatin1Char(' ')).contains(QStringLiteral("OLD-")));
}

// The whole copy on a bench built from its own catalogue rows: the tree is built afresh, ticked
// from the copied lines and stored again.
class CopyOptionsTreeTest : public CopyOptionsTest {
protected:
    void SetUp() override
    {
        CopyOptionsTest::SetUp();
        gPriceField = QStringLiteral("US Price");
        gCanadaPricing = false;
        for (const auto& [part, description, series, reference, price] :
            std::initializer_list<std::tuple<const char*, const char*, const char*, const char*, double>> {
                { "O-1", "Inlet Screen", "FIXS", "R-O1", 60 }, { "O-2", "Outlet Guard", "FIXS", "R-O2", 45 },
                { "OLD-O", "Weather Cover", "FIXS", "R-OLD", 30 },
                { "O-X", "Spark Kit", "OTHER", "R-OX", 80 } }) {
            insert(QStringLiteral("Options"),
                { { "Part Number", part }, { "Description", description }, { "US", -1 }, { "Canada", -1 },
                    { "Disconnect Switch", 0 }, { "DS Box", 0 }, { "DS Cover", 0 }, { "Carbon Filter", 0 },
                    { "By Wheel Size", 0 } });
            insert(QStringLiteral("Option Index"),
                { { "Series", series }, { "Part Number", part }, { "Reference", reference },
                    { "US Price", price }, { "Canada Price", price }, { "Multiplier", 1 } });
        }
        for (const auto& [part, description] : std::initializer_list<std::pair<const char*, const char*>> {
                 { "P-1", "Inlet Guard" }, { "OLD-P", "Belt Guard" } }) {
            insert(QStringLiteral("Parts"),
                { { "Part Number", part }, { "Description", description }, { "US", -1 }, { "Canada", -1 },
                    { "US Price", 25 }, { "Canada Price", 25 } });
            insert(QStringLiteral("Part Index"),
                { { "Series", "FIXS" }, { "Part Number", part }, { "Multiplier", 1 } });
        }
        // The source fan's options named by reference, as placed lines name them.
        gPriceDb->execute(QStringLiteral("update [Order Details] set [Code]='R-O1' where [Code]='O-1'"));
        gPriceDb->execute(QStringLiteral("update [Order Details] set [Code]='R-O2' where [Code]='O-2'"));
        addLine(mOrder, 1, QStringLiteral("OPTION"), 2, 80, 44, 57.2,
            { { "Code", "R-OX" }, { "Item Name", "Spark Kit" } });

        // The bench fan chosen as the user does, its own part and option ticked and stored, and
        // a user item of 2 per fan.
        form->cboList->setCurrentIndex(-1);
        form->cboList->setCurrentIndex(0);
        messages().clear();
        for (const char* part : { "OLD-O", "OLD-P" })
            tick(part, true);
        form->cboQuantity->setEditText(QStringLiteral("3"));
        form->StoreBenchToGroupCursor();
        insert(QStringLiteral("Group Cursor"),
            { { "Order Id", mOrder }, { "Group ID", 0 }, { "Type", "USER" }, { "Code", "U-1" },
                { "Item Name", "Sign" }, { "Quantity", 6 }, { "Price", 10 } });
    }

    int lineOf(const char* part) const
    {
        for (int i = 1; i <= gTreeItemCount; ++i)
            if (gTreeItems[i].PartNumber == QLatin1String(part))
                return i;
        return 0;
    }
    void tick(const char* part, bool on)
    {
        const int line = lineOf(part);
        ASSERT_GT(line, 0) << part;
        gTreeItems[line].Selected = on;
        form->pvTree->setCheckState(form->pvTree->findKey(TreeNodeKey(line)), on ? 1 : 0);
    }
    bool ticked(const char* part) const
    {
        const int line = lineOf(part);
        return line > 0 && gTreeItems[line].Selected
            && form->pvTree->checkState(form->pvTree->findKey(TreeNodeKey(line))) == 1;
    }
};

TEST_F(CopyOptionsTreeTest, TheSourceFansOptionsReplaceTheBenchsOwnAndUserItemsKeepTheirTotal)
{
    QStringList before = benchRows();
    before.sort();
    EXPECT_EQ(before, QStringList({ "BLOWERS FIX-10-P 3", "OPTION R-OLD 3", "PART OLD-P 3", "USER U-1 6" }));

    messages().setNextAnswer(6);
    messages().setNextAnswer(1);
    form->cboCopyFrom->setCurrentIndex(indexOfFan("SRC-A: EF-1"));
    EXPECT_EQ(messages().shownTexts(),
        (QStringList { kQuestion, DroppedBenchLinesMessage({ QStringLiteral("Spark Kit [R-OX]") }) }));
    // The option the bench model does not offer is dropped, with a word; the user item is again
    // for all fans.
    QStringList after = benchRows();
    after.sort();
    EXPECT_EQ(after,
        QStringList({ "BLOWERS FIX-10-P 3", "OPTION R-O1 3", "OPTION R-O2 3", "PART P-1 3", "USER U-1 6" }));
    for (const char* part : { "O-1", "O-2", "P-1" })
        EXPECT_TRUE(ticked(part)) << part;
    for (const char* part : { "OLD-O", "OLD-P" })
        EXPECT_FALSE(ticked(part)) << part;
    EXPECT_EQ(form->cboCopyFrom->currentIndex(), 0);
}

} // namespace
