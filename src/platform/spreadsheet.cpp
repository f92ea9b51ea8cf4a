#include "platform/spreadsheet.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <xlsxwriter.h>

namespace platform {

namespace {

std::optional<double> wholeTextNumber(const QString& text)
{
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Characters a cell shows, for the column widths.
int shownLength(const SpreadsheetCell& cell)
{
    switch (cell.kind) {
    case SpreadsheetCell::Text: {
        int longest = 0;
        for (const QString& line :
            QString(cell.text).replace(QLatin1Char('\r'), QLatin1Char('\n')).split('\n'))
            longest = std::max(longest, int(line.size()));
        return longest;
    }
    case SpreadsheetCell::Number:
        if (cell.numberFormat.endsWith(QLatin1Char('%')))
            return int(QString::number(std::round(cell.number * 100), 'g', 15).size()) + 1;
        return int(QString::number(cell.number, 'g', 15).size());
    case SpreadsheetCell::Empty:
        break;
    }
    return 0;
}

// The library's words for a failure, or, where it only says that a file operation failed, the
// system's reason for it ("No space left on device" rather than "Zip generic error ZIP_ERRNO").
QString libraryError(lxw_error code, int systemError)
{
    switch (code) {
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
        if (systemError != 0)
            return QString::fromLocal8Bit(std::strerror(systemError));
        break;
    default:
        break;
    }
    return QString::fromUtf8(lxw_strerror(code));
}

// Fills one worksheet; returns the first library error, LXW_NO_ERROR when all went in.
lxw_error fillSheet(lxw_workbook* book, lxw_worksheet* sheet, const SpreadsheetRows& rows, bool fitColumns)
{
    QHash<QString, lxw_format*> formats;
    QList<int> widths;
    for (int r = 0; r < rows.size(); ++r) {
        const QList<SpreadsheetCell>& row = rows[r];
        for (int c = 0; c < row.size(); ++c) {
            const SpreadsheetCell& cell = row[c];
            lxw_error result = LXW_NO_ERROR;
            if (cell.kind == SpreadsheetCell::Text && !cell.text.isEmpty()) {
                result = worksheet_write_string(
                    sheet, lxw_row_t(r), lxw_col_t(c), cell.text.toUtf8().constData(), nullptr);
            } else if (cell.kind == SpreadsheetCell::Number) {
                lxw_format* format = nullptr;
                if (!cell.numberFormat.isEmpty()) {
                    format = formats.value(cell.numberFormat);
                    if (!format) {
                        format = workbook_add_format(book);
                        format_set_num_format(format, cell.numberFormat.toUtf8().constData());
                        formats.insert(cell.numberFormat, format);
                    }
                }
                result = worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.number, format);
            }
            if (result != LXW_NO_ERROR)
                return result;
            while (widths.size() <= c)
                widths << 0;
            widths[c] = std::max(widths[c], shownLength(cell));
        }
    }
    if (!fitColumns)
        return LXW_NO_ERROR;
    for (int c = 0; c < widths.size(); ++c) {
        if (widths[c] == 0)
            continue; // an empty column keeps the sheet's standard width
        // One character of margin, as the spreadsheet's own fitting leaves.
        const double width = std::min(255.0, widths[c] + 1.0);
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, nullptr);
    }
    return LXW_NO_ERROR;
}

} // namespace

SpreadsheetCell cellFromPastedText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (std::optional<double> value = wholeTextNumber(trimmed))
        return SpreadsheetCell::makeNumber(*value);
    if (trimmed.endsWith(QLatin1Char('%'))) {
        if (std::optional<double> value = wholeTextNumber(trimmed.chopped(1)))
            return SpreadsheetCell::makeNumber(*value / 100, QStringLiteral("0%"));
    }
    return SpreadsheetCell::makeText(text);
}

bool writeSpreadsheet(
    const QString& path, const SpreadsheetRows& rows, const SpreadsheetOptions& options, QString* error)
{
    // libxlsxwriter writes its workbook only to a named file: it is built as the atomic writer's
    // temporary beside the target (its own scratch files are gone as soon as they are made), so
    // that a killed export leaves no folder in the temporary folder.
    return buildFileAtomic(
        path,
        [&](const QString& building, QString* reason) {
            lxw_workbook* book = workbook_new(QFile::encodeName(building).constData());
            if (!book) {
                *reason = QStringLiteral("the workbook could not be created");
                return false;
            }
            const QByteArray sheetName = options.sheetName.toUtf8();
            lxw_worksheet* sheet
                = workbook_add_worksheet(book, options.sheetName.isEmpty() ? nullptr : sheetName.constData());
            lxw_error filled
                = sheet ? fillSheet(book, sheet, rows, options.fitColumns) : LXW_ERROR_MEMORY_MALLOC_FAILED;
            for (const SpreadsheetImage& image : options.images) {
                if (filled != LXW_NO_ERROR)
                    break;
                filled = worksheet_insert_image_buffer(sheet, lxw_row_t(image.row), lxw_col_t(image.column),
                    reinterpret_cast<const unsigned char*>(image.png.constData()), size_t(image.png.size()));
            }
            // The workbook is closed (and freed) in every case; only a complete one is kept. The
            // file is written while it closes: what the system said then is the reason.
            errno = 0;
            const lxw_error closed = workbook_close(book);
            const int closeError = errno;
            if (filled != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
                *reason = filled != LXW_NO_ERROR ? libraryError(filled, 0) : libraryError(closed, closeError);
                return false;
            }
            return true;
        },
        error);
}

} // namespace platform
