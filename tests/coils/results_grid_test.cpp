// The results table written into the results grid: each calculation leaves exactly its own
// figures, and the grid reports the fill as one change instead of one per cell.

#include "coils/coil_controls.h"
#include "coils/results_grid.h"
#include "support/test_support.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace coils;

namespace {

// A table of `steps` rows; cooling rows also carry the leaving wet bulb and sensible capacity.
ResultsTable Table(int steps, bool cooling, int figures)
{
    ResultsTable table;
    table.gridRows = steps + 1;
    table.pressureDropCaption = waterPressureDropCaption();
    table.textColor = 0x800000; // RGB(0, 0, 128)
    for (int s = 1; s <= steps; ++s) {
        ResultRow& row = table.rows.emplaceBack();
        row.step = s;
        for (int c : { ColCfm, ColFaceVelocity, ColCapacity, ColAirPressDrop, ColLeavingDryBulb })
            row.cells[c] = QString::number(figures + 100 * s + c);
        if (cooling)
            row.cells[ColLeavingWetBulb] = row.cells[ColSensibleCapacity] = QString::number(figures + s);
        row.cells[ColBlank] = QString();
    }
    return table;
}

class ResultsGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setCols(50);
        grid.setRows(50);
        grid.setTextMatrix(0, 2, QStringLiteral("\rCoil Capacity, BTU/Hr"));
        grid.setVisible(false);
    }
    QStringList Row(int r) const
    {
        QStringList texts;
        for (int c = 0; c < kResultColumns; ++c)
            texts << grid.textMatrix(r, c);
        return texts;
    }
    FlexGrid grid;
};

} // namespace

TEST_F(ResultsGridTest, EachFillLeavesOnlyItsOwnFigures)
{
    grid.setTextMatrix(3, 20, QStringLiteral("typed")); // a body cell beyond the engine's columns
    grid.setTextMatrix(3, 49, QStringLiteral("last")); // the last column is not the engine's
    WriteResultsGrid(grid, Table(4, true, 1000));
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(Row(2),
        QStringList({ "1200", "1201", "1202", "1203", "", "1205", "1002", "1002", "", "", "", "", "" }));
    EXPECT_EQ(grid.textMatrix(3, 20), "");
    EXPECT_EQ(grid.textMatrix(3, 49), "last");
    EXPECT_EQ(grid.textMatrix(0, 4), "Water Press. Drop, FT wc");
    EXPECT_EQ(grid.foreColor(), QColor(0, 0, 128));

    // A heating coil of more rows: new figures everywhere, its blank columns emptied.
    WriteResultsGrid(grid, Table(6, false, 2000));
    EXPECT_EQ(grid.rows(), 7);
    EXPECT_EQ(
        Row(2), QStringList({ "2200", "2201", "2202", "2203", "", "2205", "", "", "", "", "", "", "" }));
    EXPECT_EQ(Row(6).first(), "2600");
    // A table that stops at a target: rows after it are empty, however they were filled.
    ResultsTable met = Table(2, true, 3000);
    met.gridRows = 7;
    WriteResultsGrid(grid, met);
    EXPECT_EQ(Row(5), QStringList(kResultColumns, QString()));
    EXPECT_EQ(grid.textMatrix(3, 49), "last");
    // The captions other than column 4's are the window's, line breaks as they were set.
    EXPECT_EQ(grid.textMatrix(0, 2), "\rCoil Capacity, BTU/Hr");
    EXPECT_EQ(grid.horizontalHeaderItem(2)->text(), "\nCoil Capacity, BTU/Hr");
}

TEST_F(ResultsGridTest, TheFillIsOneChangeOfTheGrid)
{
    WriteResultsGrid(grid, Table(4, true, 1000));
    QSignalSpy changes(grid.model(), &QAbstractItemModel::dataChanged);
    WriteResultsGrid(grid, Table(4, false, 2000));
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>(), grid.model()->index(0, 0));
    EXPECT_EQ(changes[0][1].value<QModelIndex>(), grid.model()->index(3, 49));
    EXPECT_TRUE(grid.updatesEnabled());
    EXPECT_EQ(grid.textMatrix(4, 0), "2400");

    // Outside a fill each write is reported as before.
    changes.clear();
    grid.setTextMatrix(1, 0, QStringLiteral("7"));
    EXPECT_EQ(changes.count(), 1);
    // A text with a line break reads back as it was set, and a plain text after it as well.
    grid.setTextMatrix(1, 12, QStringLiteral("a\r\nb"));
    EXPECT_EQ(grid.textMatrix(1, 12), "a\r\nb");
    EXPECT_EQ(grid.item(0, 12)->text(), "a\nb");
    grid.setTextMatrix(1, 12, QStringLiteral("c"));
    EXPECT_EQ(grid.textMatrix(1, 12), "c");
}

TEST(ResultsGridCaptions, ColumnsWithoutACaptionShowNone)
{
    FlexGrid grid;
    grid.setCols(20);
    grid.setTextMatrix(0, 0, QStringLiteral("    CFM"));
    grid.setTextMatrix(0, 2, QStringLiteral("\rCoil Capacity, BTU/Hr"));
    grid.setCols(50);
    BlankUnnamedCaptions(grid);
    for (int c = 0; c < grid.cols(); ++c) {
        SCOPED_TRACE(c);
        const QString shown = grid.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        if (c == 0)
            EXPECT_EQ(shown, QStringLiteral("    CFM"));
        else if (c == 2)
            EXPECT_EQ(grid.textMatrix(0, 2), QStringLiteral("\rCoil Capacity, BTU/Hr"));
        else
            EXPECT_EQ(shown, QString());
    }
}
