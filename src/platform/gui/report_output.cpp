#include "platform/gui/report_output.h"

#include "platform/files.h"
#include "platform/gui/print_service.h"
#include "platform/gui/print_surface.h"
#include "platform/gui/report_engine.h"
#include "platform/spreadsheet.h"

#include <QBuffer>
#include <QDir>
#include <QFileDevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace platform {

namespace {

QPageLayout layoutFor(const Page& page)
{
    // A page's own size and orientation, so that a landscape body behind a portrait cover keeps
    // its shape in print and PDF.
    const double w = page.paperSize.width() / 1440.0, h = page.paperSize.height() / 1440.0;
    const QPageSize size(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Inch);
    return QPageLayout(size, page.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
}

// A surface's pen of device pixels as twips at 96 dots per inch.
double PenTwips(int devicePixels)
{
    return 15.0 * std::max(1, devicePixels);
}

// A circle or arc of the surface as a vector item: an SVG of its bounding box, drawn in twips.
PageItem CurveItem(const PrintItem& item, const QPointF& origin)
{
    const double pen = PenTwips(item.lineWidth);
    const QRectF ellipse(item.from.x() - item.radius, item.from.y() - item.verticalRadius, 2 * item.radius,
        2 * item.verticalRadius);
    PageItem page;
    page.kind = PageItem::Vector;
    page.rect = ellipse.adjusted(-pen, -pen, pen, pen).translated(origin);
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(page.rect.size().toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), page.rect.size()));
    QPainter painter(&generator);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(item.color, pen));
    const QRectF local = ellipse.translated(origin - page.rect.topLeft());
    if (item.kind == PrintItem::Circle) {
        painter.setBrush(item.filled ? QBrush(item.fillColor) : Qt::NoBrush);
        painter.drawEllipse(local);
    } else {
        // Radians counter-clockwise as seen on the page; Qt's arcs count sixteenths of degrees.
        const double start = item.startAngle * 180 / std::numbers::pi;
        double span = (item.endAngle - item.startAngle) * 180 / std::numbers::pi;
        if (span < 0)
            span += 360;
        QPainterPath path;
        path.arcMoveTo(local, start);
        path.arcTo(local, start, span);
        painter.drawPath(path);
    }
    painter.end();
    page.data = svg;
    return page;
}

} // namespace

QList<Page> PagesFromPrintout(
    const std::vector<PrintItem>& items, const QSizeF& paperSize, const QPointF& origin)
{
    QList<Page> pages;
    Page page;
    page.paperSize = paperSize;
    for (const PrintItem& item : items) {
        switch (item.kind) {
        case PrintItem::Text: {
            if (item.text.isEmpty())
                break;
            PageItem text;
            text.kind = PageItem::Text;
            text.text = item.text;
            text.fontFamily = item.fontName;
            text.fontSize = item.fontSize;
            text.bold = item.bold;
            text.italic = item.italic;
            text.underline = item.underline;
            text.color = item.color;
            text.wordWrap = false;
            const QSizeF size = MeasureTwipsText(text.twipsFont(), item.text, 0);
            // A little room to the right: the text is placed, not cut.
            text.rect = QRectF(item.from + origin, QSizeF(size.width() + 30, size.height()));
            page.items << text;
            break;
        }
        case PrintItem::Line: {
            PageItem line;
            line.kind = PageItem::Line;
            line.rect = QRectF(item.from + origin, item.to + origin);
            line.color = item.color;
            line.penWidth = PenTwips(item.lineWidth);
            page.items << line;
            break;
        }
        case PrintItem::Box: {
            PageItem box;
            box.kind = PageItem::Box;
            box.rect = QRectF(item.from + origin, item.to + origin).normalized();
            box.color = item.color;
            box.backColor = item.filled ? item.fillColor : QColor(Qt::transparent);
            box.penWidth = PenTwips(item.lineWidth);
            page.items << box;
            break;
        }
        case PrintItem::Circle:
        case PrintItem::Arc:
            page.items << CurveItem(item, origin);
            break;
        case PrintItem::NewPage:
            pages << page;
            page.items.clear();
            break;
        case PrintItem::End:
        case PrintItem::Abort:
            break;
        }
    }
    pages << page;
    return pages;
}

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
    // Through the program's one atomic writer: a PDF appears whole or not at all.
    return writeFileAtomic(
        path,
        [&](QFileDevice& file, QString* reason) {
            QPdfWriter writer(&file);
            writer.setResolution(1440); // one device unit is one twip
            writer.setTitle(title);
            writer.setCreator(QStringLiteral("Zephal 13"));
            if (!pages.isEmpty())
                writer.setPageLayout(layoutFor(pages.first()));
            QPainter painter;
            if (!painter.begin(&writer)) {
                *reason = QStringLiteral("the PDF could not be started");
                return false;
            }
            for (int i = 0; i < pages.size(); ++i) {
                if (i > 0) {
                    writer.setPageLayout(layoutFor(pages[i]));
                    writer.newPage();
                }
                paintPage(painter, pages[i]);
            }
            return painter.end();
        },
        error);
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
            if (item.kind == PageItem::Text || item.kind == PageItem::RichText
                || item.kind == PageItem::Picture || item.kind == PageItem::Vector)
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
    const QList<double> rowStarts = bucket(tops),
                        columnStarts = bucket(lefts.isEmpty() ? QList<double> { 0 } : lefts);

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
