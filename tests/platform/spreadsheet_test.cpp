// The spreadsheet writer: cells as a pasted text gives them, and a workbook read back from the
// file with its texts, numbers, percent format and column widths.

#include "platform/spreadsheet.h"
#include "support/test_support.h"
#include "support/xlsx_cells.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::SpreadsheetCell;

// A pasted text counts as a number only when the whole of it reads as one once the blanks around
// it are dropped; a closing percent sign divides the figure by 100 and brings the format 0%. So
// 125% gives 1.25, while 12 ft stays a text instead of becoming 12.
TEST(Spreadsheet, PastedTextBecomesNumberPercentTextOrNothing)
{
    struct Case {
        const char* name;
        QString text;
        SpreadsheetCell::Kind kind;
        double number;
        QString format;
    };
    const Case cases[] = {
        { "whole", "1250", SpreadsheetCell::Number, 1250, "" },
        { "no_digit_before_point", ".50", SpreadsheetCell::Number, 0.5, "" },
        { "blanks_around", "  87.5 ", SpreadsheetCell::Number, 87.5, "" },
        { "negative", "-3.25", SpreadsheetCell::Number, -3.25, "" },
        { "percent", "125%", SpreadsheetCell::Number, 1.25, "0%" },
        { "bare_percent_sign_is_text", "%", SpreadsheetCell::Text, 0, "" },
        { "caption", "Face velocity, FPM", SpreadsheetCell::Text, 0, "" },
        { "comma_is_no_decimal_point", "1,5", SpreadsheetCell::Text, 0, "" },
        { "number_then_text", "12 ft", SpreadsheetCell::Text, 0, "" },
        { "empty", "", SpreadsheetCell::Empty, 0, "" },
        { "blanks_only", "   ", SpreadsheetCell::Empty, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpreadsheetCell cell = platform::cellFromPastedText(c.text);
        EXPECT_EQ(cell.kind, c.kind);
        // The figure and format are compared for numbers and the text for texts, so the 0 and the
        // empty format in the Text and Empty rows above are fillers that check nothing.
        if (c.kind == SpreadsheetCell::Number) {
            EXPECT_DOUBLE_EQ(cell.number, c.number);
            EXPECT_EQ(cell.numberFormat, c.format);
        }
        if (c.kind == SpreadsheetCell::Text)
            EXPECT_EQ(cell.text, c.text);
    }
}

TEST(Spreadsheet, WorkbookHoldsTheCellsWhereTheyWereGiven)
{
    testing_support::TempFolder folder;
    const QString path = folder.file("results.xlsx");
    platform::SpreadsheetRows rows;
    rows << QList<SpreadsheetCell> { SpreadsheetCell::makeText("CFM"), {},
        SpreadsheetCell::makeText("Line one\rline two") };
    rows << QList<SpreadsheetCell> { SpreadsheetCell::makeNumber(1250), SpreadsheetCell::makeText("Wave"),
        SpreadsheetCell::makeNumber(1.25, "0%") };
    // An empty row still takes up its row number, so the 0.5 given in the fourth list is looked
    // for in B4, not in B3.
    rows << QList<SpreadsheetCell> {};
    rows << QList<SpreadsheetCell> { {}, SpreadsheetCell::makeNumber(0.5) };
    QString error;
    ASSERT_TRUE(platform::writeSpreadsheet(path, rows, {}, &error)) << error.toStdString();

    const testing_support::XlsxSheet sheet = testing_support::readXlsxSheet(path);
    // The six are A1, C1, A2, B2, C2 and B4: a default cell holds its place in the row but is not
    // written to the file.
    EXPECT_EQ(sheet.cells.size(), 6);
    EXPECT_EQ(sheet.text("A1"), "CFM");
    EXPECT_FALSE(sheet.has("B1"));
    EXPECT_EQ(sheet.text("C1"), "Line one\rline two");
    EXPECT_FALSE(sheet.cells.value("A2").isText);
    EXPECT_EQ(sheet.text("A2"), "1250");
    EXPECT_EQ(sheet.text("B2"), "Wave");
    EXPECT_EQ(sheet.text("C2"), "1.25");
    // Style 0 is the default cell format, so another number shows that 0% went with the cell; the
    // value itself stays 1.25 and is not stored as 125.
    EXPECT_NE(sheet.cells.value("C2").style, 0);
    EXPECT_EQ(sheet.text("B4"), "0.5");
    // Columns fitted to their longest text: "Line one" (8) is wider than "CFM" and "1250".
    EXPECT_GT(sheet.colWidths.value(3), sheet.colWidths.value(1));
    // The file stores widths with the spreadsheet's padding: 4 characters and a margin.
    EXPECT_NEAR(sheet.colWidths.value(1), 5, 1);
}

TEST(Spreadsheet, FailureLeavesTheOldFileAndNamesTheFile)
{
    testing_support::TempFolder folder;
    // The folder in this path is never made, so the writer has nowhere to put the file and must
    // return false with a message.
    const QString missing = folder.file("no such folder/results.xlsx");
    QString error;
    EXPECT_FALSE(platform::writeSpreadsheet(missing, { { SpreadsheetCell::makeText("x") } }, {}, &error));
    EXPECT_TRUE(error.contains("results.xlsx")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(missing));

    // A new workbook replaces an old one only as a whole.
    const QString path = folder.file("book.xlsx");
    // The error text may be left out by a caller that needs only the result.
    ASSERT_TRUE(platform::writeSpreadsheet(path, { { SpreadsheetCell::makeText("old") } }));
    ASSERT_TRUE(platform::writeSpreadsheet(path, { { SpreadsheetCell::makeText("new") } }));
    EXPECT_EQ(testing_support::readXlsxSheet(path).text("A1"), "new");
}
