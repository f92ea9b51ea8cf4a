#pragma once
// "to Excel": the results grid, its caption row and every row below it, handed to the desktop's
// spreadsheet program as a new workbook, and the grid's body on the clipboard as text.

#include "platform/gui/program_end.h"
#include "platform/spreadsheet.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace coils {

class FlexGrid;

// The text of a block of grid cells as the grid gives its selection: the cells of a row joined by
// tab characters, the rows joined by carriage returns (no carriage return after the last row).
// Rows and columns in grid numbers (row 0 the caption row), first to last inclusive.
QString GridClipText(const FlexGrid& grid, int firstRow, int firstCol, int lastRow, int lastCol);

// The sheet of an export: row 1 the column captions (leading carriage returns dropped, an
// empty caption an empty cell), then the body text pasted from row 2 on, grid row r in sheet row
// r + 1 and grid column c in sheet column c + 1; numbers arrive as numbers, "125%" as 1.25
// shown in percent.
platform::SpreadsheetRows ResultsSheetRows(const FlexGrid& grid, const QString& bodyText);

// A new, empty file of our own for an export, in the temporary folder ("Coil Results
// XXXXXX.xlsx"), by its name. Empty, with the reason in *error when given, when no such file can
// be made: there is no fixed name to fall back on.
QString NewExportFileName(QString* error = nullptr);

// The workbooks handed to the spreadsheet program, removed from the temporary folder when their
// keeper goes (the design window, at the program's end; at the system's end, which runs no
// destructor, with the system's end's removals). The spreadsheet program reads a file
// after the export has returned, and nothing tells this program when the user has saved the
// workbook elsewhere or closed it unsaved; a file the spreadsheet program has since saved over
// holds the user's work and stays.
class ExportFiles {
public:
    ExportFiles() = default;
    ExportFiles(const ExportFiles&) = delete;
    ExportFiles& operator=(const ExportFiles&) = delete;
    ~ExportFiles() { removeUnchanged(); }

    // A file as the export left it.
    void add(const QString& path);
    // Removes every file still as the export left it and forgets them all.
    void removeUnchanged();

private:
    struct Handed {
        QString path;
        qint64 size = 0;
        QDateTime modified;
    };
    QList<Handed> mFiles;
    platform::RemovedAtSystemEnd mRemovedAtSystemEnd { [this] { removeUnchanged(); } };
};

} // namespace coils
