#include "coils/spreadsheet_export.h"

#include "coils/coil_controls.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace coils {

QString GridClipText(const FlexGrid& grid, int firstRow, int firstCol, int lastRow, int lastCol)
{
    QStringList rows;
    for (int r = firstRow; r <= lastRow; ++r) {
        QStringList cells;
        for (int c = firstCol; c <= lastCol; ++c)
            cells << grid.textMatrix(r, c);
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('\r'));
}

platform::SpreadsheetRows ResultsSheetRows(const FlexGrid& grid, const QString& bodyText)
{
    platform::SpreadsheetRows sheet;
    QList<platform::SpreadsheetCell> captions;
    for (int c = 0; c < grid.cols(); ++c) {
        QString caption = grid.textMatrix(0, c);
        // The two-line captions begin with line breaks that only push them down on screen.
        while (caption.startsWith(QChar(13)))
            caption.remove(0, 1);
        captions << (caption.isEmpty() ? platform::SpreadsheetCell()
                                       : platform::SpreadsheetCell::makeText(caption));
    }
    sheet << captions;
    if (bodyText.isEmpty())
        return sheet;
    for (const QString& line : bodyText.split(QChar(13))) {
        QList<platform::SpreadsheetCell> cells;
        for (const QString& text : line.split(QLatin1Char('\t')))
            cells << platform::cellFromPastedText(text);
        sheet << cells;
    }
    return sheet;
}

QString NewExportFileName(QString* error)
{
    // Only a name made here, as a new file of our own, is safe in the shared temporary folder:
    // whoever shares it could have put a link under any name known in advance, and the export
    // would write through it into the file the link points to.
    QTemporaryFile file(QDir::temp().filePath(QStringLiteral("Coil Results XXXXXX.xlsx")));
    file.setAutoRemove(false);
    if (!file.open()) {
        if (error)
            *error = QStringLiteral("No new file could be made in %1: %2")
                         .arg(QDir::toNativeSeparators(QDir::tempPath()), file.errorString());
        return QString();
    }
    return file.fileName();
}

void ExportFiles::add(const QString& path)
{
    const QFileInfo info(path);
    mFiles << Handed { path, info.size(), info.lastModified() };
}

void ExportFiles::removeUnchanged()
{
    for (const Handed& file : std::as_const(mFiles)) {
        const QFileInfo info(file.path);
        if (info.exists() && info.size() == file.size && info.lastModified() == file.modified)
            platform::deleteFileQuietly(file.path);
    }
    mFiles.clear();
}

} // namespace coils
