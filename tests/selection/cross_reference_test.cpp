// The competitor cross-reference grid from a small [Cross Reference] table: blank series and
// makers left out, the first of two rows of a pair shown, Null texts read as empty, the cell's
// note on entering it, and the manufacturer filter.

#include "support/multi_line_boxes.h"
#include "support/test_support.h"

#include "platform/sql_database.h"
#include "selection/frm_cross_reference.h"
#include "shell/globals.h"

#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

class CrossReferenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gPriceDb = platform::SqlDatabase::createFile(mFolder.file(QStringLiteral("zepprice.mdb")));
        gPriceDb->execute(QStringLiteral(
            "create table [Cross Reference] ([Number] integer, [Tarno Series] text collate nocase, "
            "[Manufacturer] text collate nocase, [Manufacturer Series] text collate nocase, [Notes] text)"));
        struct Row {
            QVariant series, maker, makerSeries, notes;
        };
        const QVariant null;
        const Row rows[] {
            { "GK", "Northwind Air", "UB-BI", "Utility set\r\nArrangement 10" },
            { "785", "Northwind Air", "BDI-FC", null },
            { "GK", "Calder Fan Co.", null, "No comparable set" },
            { "GK", "Northwind Air", "UB-2", "A second row of the same pair" },
            { "  ", "Calder Fan Co.", "X", "A row without a series" },
            { "885", null, "U-9", "A row without a maker" },
            { "785", "Kestrel Aire", "KDW", "" },
        };
        int number = 0;
        for (const Row& r : rows)
            gPriceDb->execute(QStringLiteral("insert into [Cross Reference] values (?, ?, ?, ?, ?)"),
                { ++number, r.series, r.maker, r.makerSeries, r.notes });
        mForm.reset(frmCrossReference::load());
    }
    void TearDown() override
    {
        mForm.reset();
        gPriceDb.reset();
    }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem* item = mForm->grid->item(row, column);
        return item ? item->text() : QString();
    }

    testing_support::TempFolder mFolder;
    std::unique_ptr<frmCrossReference> mForm;
};

TEST_F(CrossReferenceTest, GridHoldsSeriesAgainstManufacturers)
{
    QTableWidget* grid = mForm->grid;
    EXPECT_EQ(mForm->windowTitle(), QStringLiteral("Tarno Cross Reference Information"));
    ASSERT_EQ(grid->rowCount(), 4); // heading, 785, 885, GK
    ASSERT_EQ(grid->columnCount(), 4); // heading, Calder, Kestrel, Northwind
    EXPECT_EQ(cell(0, 0), QStringLiteral("Tarno"));
    const QStringList series { cell(1, 0), cell(2, 0), cell(3, 0) };
    EXPECT_EQ(series, (QStringList { "785", "885", "GK" }));
    const QStringList makers { cell(0, 1), cell(0, 2), cell(0, 3) };
    EXPECT_EQ(makers, (QStringList { "Calder Fan Co.", "Kestrel Aire", "Northwind Air" }));
    EXPECT_EQ(cell(3, 3), QStringLiteral("UB-BI")); // the first row of the pair
    EXPECT_EQ(cell(1, 2), QStringLiteral("KDW"));
    EXPECT_EQ(cell(3, 1), QString()); // a Null series reads as empty
    EXPECT_EQ(cell(2, 1), QString()); // no row for the pair
    EXPECT_EQ(grid->item(1, 3)->background().color(), QColor(255, 255, 255));
    EXPECT_NE(grid->item(2, 3)->background().color(), QColor(255, 255, 255));
    QStringList boxEntries;
    for (int i = 0; i < mForm->cboSeries->count(); ++i)
        boxEntries << mForm->cboSeries->itemText(i);
    EXPECT_EQ(boxEntries,
        (QStringList { "[All Manufacturers]", "Calder Fan Co.", "Kestrel Aire", "Northwind Air" }));
}

TEST_F(CrossReferenceTest, EnteringACellShowsItsNote)
{
    QTableWidget* grid = mForm->grid;
    grid->setCurrentCell(3, 3);
    EXPECT_EQ(mForm->txtNotes->toPlainText(), QStringLiteral("Utility set\nArrangement 10"));
    EXPECT_EQ(grid->item(3, 3)->background().color(), QColor(0, 0, 255));
    grid->setCurrentCell(1, 3); // a Null note
    EXPECT_EQ(mForm->txtNotes->toPlainText(), QString());
    EXPECT_EQ(grid->item(3, 3)->background().color(), QColor(255, 255, 255));
    grid->setCurrentCell(3, 3);
    grid->setCurrentCell(3, 1); // an empty cell leaves the note of the cell left emptied
    EXPECT_EQ(mForm->txtNotes->toPlainText(), QString());
}

// The cell's note box lets Tab and Shift+Tab move on and types no tab.
TEST_F(CrossReferenceTest, TabLeavesTheNote)
{
    mForm->grid->setCurrentCell(3, 3);
    EXPECT_EQ(testing_support::TabLeavesEveryMultiLineBox(mForm.get()), QStringList { "txtNotes" });
    EXPECT_EQ(mForm->txtNotes->toPlainText(), QStringLiteral("Utility set\nArrangement 10"));
}

TEST_F(CrossReferenceTest, FilterShowsOneManufacturer)
{
    QTableWidget* grid = mForm->grid;
    mForm->cboSeries->setCurrentIndex(2);
    mForm->cboSeries_Click();
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_FALSE(grid->isColumnHidden(2));
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_EQ(grid->currentColumn(), 2);
    EXPECT_GE(grid->currentRow(), 1);
    mForm->cboSeries->setCurrentIndex(0);
    mForm->cboSeries_Click();
    for (int c = 1; c <= 3; ++c)
        EXPECT_FALSE(grid->isColumnHidden(c)) << c;
}

} // namespace

namespace {

// The label beside the manufacturer list shows its whole caption in the window's font, and the
// list starts after it (its design width cut "Manufacturer:" to "anufacturer:").
TEST_F(CrossReferenceTest, ManufacturerLabelShowsItsWholeCaption)
{
    QLabel* label = mForm->label13;
    EXPECT_EQ(label->text(), QStringLiteral("Manufacturer:"));
    EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()));
    EXPECT_GE(label->x(), 0);
    EXPECT_GT(mForm->cboSeries->x(), label->geometry().right());
}

} // namespace
