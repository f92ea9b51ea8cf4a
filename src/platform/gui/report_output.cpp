#include "platform/gui/report_output.h"

#include "platform/files.h"
#include "platform/gui/print_service.h"
#include "platform/gui/report_engine.h"
#include "platform/spreadsheet.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

QPageLayout layoutFor(const Page& page)
{
    // A page's own size and orientation, so that a landscape body behind a portrait cover keeps
    // its shape in print and PDF.
    const double w = page.paperSize.width() / 1440.0, h = page.paperSize.height() / 1440.0;
    const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Inch);
    return QPageLayout(size, page.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
        QPageLayout::Inch);
}

QString failText(const QString& path, const QString& reason)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reason);
}

} // namespace

bool PrintReport(Report& report, bool showDialog, QString* error)
{
    if (error)
        error->clear();
    if (report.pageCount() == 0 && !report.run())
        return false;
    QPrinter& printer = printService().printer();
    int first = report.printFrom(), last = report.printTo();
    if (showDialog) {
        if (!printService().printDialog(printer, QStringLiteral("Print"), 1, report.pageCount()))
            return false;
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            first = std::max(1, printer.fromPage());
            last = std::min(report.pageCount(), std::max(first, printer.toPage()));
        }
    }
    if (first < 1 || last < first)
        return false;
    const QString title = report.tag.isEmpty() ? report.name() : report.tag;
    printService().beginJob(printer, title);
    // Each page prints in its own shape (a landscape body behind a portrait cover); the program's
    // printer gets its own paper and orientation back after the job, so that the next report
    // starts from what the user chose.
    const QPageLayout kept = printer.pageLayout();
    const bool wasFullPage = printer.fullPage();
    auto restore = [&] {
        printer.setFullPage(wasFullPage);
        printer.setPageLayout(kept);
    };
    // Layouts place their items from the paper's edge; the printer's unprintable border is the
    // printer's to clip.
    printer.setFullPage(true);
    printer.setPageLayout(layoutFor(report.pages()[first - 1]));
    QPainter painter;
    if (!painter.begin(&printer)) {
        restore();
        if (error)
            *error = QStringLiteral("The printer could not be started.");
        return false;
    }
    for (int p = first; p <= last; ++p) {
        const Page& page = report.pages()[p - 1];
        if (p > first) {
            printer.setPageLayout(layoutFor(page));
            printer.newPage();
        }
        painter.save();
        painter.scale(printer.resolution() / 1440.0, printer.resolution() / 1440.0);
        paintPage(painter, page);
        painter.restore();
    }
    painter.end();
    restore();
    return true;
}

bool WritePdf(const QList<Page>& pages, const QString& path, const QString& title, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = failText(path, file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setResolution(1440); // one device unit is one twip
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Zephal 13"));
        if (!pages.isEmpty())
            writer.setPageLayout(layoutFor(pages.first()));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            if (error)
                *error = failText(path, QStringLiteral("the PDF could not be started"));
            return false;
        }
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(layoutFor(pages[i]));
                writer.newPage();
            }
            paintPage(painter, pages[i]);
        }
        painter.end();
    }
    if (!file.commit()) {
        if (error)
            *error = failText(path, file.errorString());
        return false;
    }
    return true;
}

bool WriteSpreadsheetPages(const QList<Page>& pages, const QString& path, QString* error)
{
    // Rows and columns come from the places of the items: the pages stand one below the other,
    // items whose tops lie within a tolerance share a row, and the distinct left edges across the
    // document (within the same tolerance) are the columns. Pictures and charts go in as images at
    // the cell of their top-left corner, at their printed size.
    constexpr double kTolerance = 90; // twips; the baseline of texts in one line differs this little
    struct Placed {
        double top;
        double left;
        const PageItem* item;
    };
    QList<Placed> placed;
    double pageTop = 0;
    for (const Page& page : pages) {
        for (const PageItem& item : page.items) {
            if (item.kind == PageItem::Text && item.text.trimmed().isEmpty())
                continue;
            if (item.kind == PageItem::Text || item.kind == PageItem::RichText || item.kind == PageItem::Picture
                || item.kind == PageItem::Vector)
                placed << Placed { pageTop + item.rect.top(), item.rect.left(), &item };
        }
        pageTop += page.paperSize.height();
    }
    auto bucket = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        QList<double> starts;
        for (double v : values) {
            if (starts.isEmpty() || v - starts.last() > kTolerance)
                starts << v;
        }
        return starts;
    };
    auto indexOf = [](const QList<double>& starts, double v) {
        int index = 0;
        for (int i = 0; i < starts.size(); ++i) {
            if (starts[i] <= v + kTolerance)
                index = i;
        }
        return index;
    };
    QList<double> tops, lefts;
    for (const Placed& p : placed) {
        tops << p.top;
        if (p.item->kind == PageItem::Text || p.item->kind == PageItem::RichText)
            lefts << p.left;
    }
    const QList<double> rowStarts = bucket(tops), columnStarts = bucket(lefts.isEmpty() ? QList<double> { 0 } : lefts);

    SpreadsheetRows rows;
    SpreadsheetOptions options;
    options.sheetName = QStringLiteral("Report");
    for (const Placed& p : placed) {
        const int row = indexOf(rowStarts, p.top);
        const int column = indexOf(columnStarts, p.left);
        if (p.item->kind == PageItem::Text || p.item->kind == PageItem::RichText) {
            QString text = p.item->text;
            if (p.item->kind == PageItem::RichText) {
                QTextDocument document;
                document.setHtml(text);
                text = document.toPlainText();
            }
            while (rows.size() <= row)
                rows << QList<SpreadsheetCell>();
            QList<SpreadsheetCell>& cells = rows[row];
            while (cells.size() <= column)
                cells << SpreadsheetCell();
            // Two items in one cell (a tolerance too wide for the layout) keep both texts.
            if (cells[column].kind == SpreadsheetCell::Text)
                cells[column].text += QLatin1Char(' ') + text;
            else
                cells[column] = SpreadsheetCell::makeText(text);
            continue;
        }
        // Pictures: PNG at 96 DPI of their printed size.
        const QSize pixels(std::max(1, int(std::lround(p.item->rect.width() / 15))),
            std::max(1, int(std::lround(p.item->rect.height() / 15))));
        QImage image(pixels, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(1.0 / 15, 1.0 / 15);
            Page single;
            PageItem copy = *p.item;
            copy.rect.moveTopLeft(QPointF(0, 0));
            single.items << copy;
            paintPage(painter, single);
        }
        SpreadsheetImage picture;
        picture.row = row;
        picture.column = column;
        QBuffer buffer(&picture.png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        options.images << picture;
    }
    return writeSpreadsheet(path, rows, options, error);
}

} // namespace platform
