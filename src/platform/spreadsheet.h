#pragma once
// A small spreadsheet writer: one sheet of rows of cells, each empty, a text or a number, saved
// as an .xlsx workbook (libxlsxwriter) that the desktop's spreadsheet program opens. The result
// exports of both programs use it in place of driving a running spreadsheet application.

#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {

struct SpreadsheetCell {
    enum Kind { Empty, Text, Number };
    Kind kind = Empty;
    QString text; // Text: the cell's text (a carriage return inside stays one)
    double number = 0; // Number: the value
    QString numberFormat; // Number: an Excel number format such as "0%"; empty for General

    static SpreadsheetCell makeText(const QString& text) { return { Text, text, 0, {} }; }
    static SpreadsheetCell makeNumber(double value, const QString& format = QString())
    {
        return { Number, {}, value, format };
    }
    bool isEmpty() const { return kind == Empty; }
};

// Rows from the top of the sheet (row 0 is the sheet's row 1), cells from column A.
using SpreadsheetRows = QList<QList<SpreadsheetCell>>;

// A picture placed over the sheet with its top-left corner in a cell (0-based row and column),
// at its own size in pixels.
struct SpreadsheetImage {
    int row = 0;
    int column = 0;
    QByteArray png;
};

struct SpreadsheetOptions {
    QString sheetName; // empty: the workbook's default "Sheet1"
    // Widen every column to the longest text or number shown in it, as a spreadsheet's own
    // "fit to contents" does (an approximation by characters: no font metrics here).
    bool fitColumns = true;
    QList<SpreadsheetImage> images;
};

// A cell for text as a spreadsheet takes it when the text is pasted into it: a whole number
// (".5", "-12", "1.5E3", blanks around it allowed) becomes that number, a number followed by "%"
// becomes the hundredth part with a percent format, an empty text an empty cell, anything else
// stays text. "." is the decimal point whatever the locale.
SpreadsheetCell cellFromPastedText(const QString& text);

// Writes the workbook. The file is built beside its final name and moved there only when it is
// complete, so a failure leaves any older file of that name untouched. Returns false with the
// reason (naming the file) in *error when given.
bool writeSpreadsheet(const QString& path, const SpreadsheetRows& rows,
    const SpreadsheetOptions& options = {}, QString* error = nullptr);

} // namespace platform
