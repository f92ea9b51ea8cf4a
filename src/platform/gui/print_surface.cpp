/*
 * Turns printout commands given in twips or millimetres into painter calls on a printer or an
 * image, and records each as an item even when nothing is painted. The drawing calls share the
 * print position, the font and the pen state, and toDevice maps their coordinates to pixels. begin
 * opens the painter, and end or abort closes it; items drawn outside that span are recorded but
 * not painted. printCopies runs this cycle once per copy, with a new job and a new surface each
 * time.
 */
#include "platform/gui/print_surface.h"

#include "platform/gui/print_service.h"
#include "platform/vb_numbers.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace platform {

void installFontSubstitutes()
{
    // The static's initialiser runs a single time, however many surfaces call this.
    static const bool done = [] {
        // Metric-compatible faces: the layouts keep their widths and line breaks.
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("arial"), QStringLiteral("Liberation Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
        return true;
    }();
    (void)done;
}

namespace {
constexpr double kTwipsPerInch = 1440;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPi = 3.14159265358979323846;
} // namespace

// The printer is not owned and must outlive the surface. Its resolution is read only here, so
// build the surface after beginJob, which may change the printer's output format.
PrintSurface::PrintSurface(QPrinter& printer)
    : mPrinter(&printer)
{
    installFontSubstitutes();
    mDpiX = printer.logicalDpiX();
    mDpiY = printer.logicalDpiY();
}

PrintSurface::PrintSurface(QImage& image)
    : mImage(&image)
{
    installFontSubstitutes();
    mDpiX = image.dotsPerMeterX() * 0.0254;
    mDpiY = image.dotsPerMeterY() * 0.0254;
}

PrintSurface::PrintSurface(const QSizeF& printableInches, double dpi)
    : mMeasure(1, 1, QImage::Format_RGB32)
{
    installFontSubstitutes();
    Q_UNUSED(printableInches);
    // An image stores whole dots per metre, so 96 dpi becomes 3780 and reads back as 96.012.
    // Taking that value for mDpiX and mDpiY keeps coordinates and text metrics on the same scale.
    const int dotsPerMetre = int(std::lround(dpi / 0.0254));
    mMeasure.setDotsPerMeterX(dotsPerMetre);
    mMeasure.setDotsPerMeterY(dotsPerMetre);
    mDpiX = mDpiY = mMeasure.dotsPerMeterX() * 0.0254;
}

PrintSurface::~PrintSurface()
{
    // A surface dropped while its document is open has failed somewhere: nothing goes out.
    if (mActive)
        abort();
}

bool PrintSurface::begin()
{
    // A repeated call changes nothing, so a document in progress keeps its painter.
    if (mActive)
        return true;
    if (mPrinter || mImage) {
        mPainter = std::make_unique<QPainter>();
        QPaintDevice* device = mPrinter ? static_cast<QPaintDevice*>(mPrinter) : mImage;
        // On failure the surface stays inactive, so the destructor has nothing to abort and begin
        // may be tried again.
        if (!mPainter->begin(device)) {
            mPainter.reset();
            return false;
        }
        mPainter->setRenderHint(QPainter::Antialiasing, true);
        mPainter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    mActive = true;
    return true;
}

// Changes only how later coordinates are read: currentX, currentY and the items already recorded
// keep their old numbers.
void PrintSurface::setUnit(Unit unit, double left, double top)
{
    mUnit = unit;
    mLeft = left;
    mTop = top;
}

double PrintSurface::unitsPerInch() const
{
    return mUnit == Unit::Twips ? kTwipsPerInch : kMillimetresPerInch;
}

QPointF PrintSurface::toDevice(double x, double y) const
{
    // At 600 dpi in twips, x = 720 gives pixel 300 with left 0, and pixel 450 with left -360.
    return QPointF((x - mLeft) * mDpiX / unitsPerInch(), (y - mTop) * mDpiY / unitsPerInch());
}

void PrintSurface::setFontName(const QString& name)
{
    mFontName = name;
}
void PrintSurface::setFontSize(double points)
{
    mFontSize = points;
}
void PrintSurface::setBold(bool on)
{
    mBold = on;
}
void PrintSurface::setItalic(bool on)
{
    mItalic = on;
}
void PrintSurface::setUnderline(bool on)
{
    mUnderline = on;
}

QFont PrintSurface::currentFont() const
{
    QFont font(mFontName);
    // Qt accepts only point sizes above zero, so anything else is drawn at 1 point; the recorded
    // item keeps the size as set.
    font.setPointSizeF(mFontSize > 0 ? mFontSize : 1);
    font.setBold(mBold);
    font.setItalic(mItalic);
    font.setUnderline(mUnderline);
    return font;
}

namespace {
// Metrics at the surface's resolution, whatever paints it.
QFontMetricsF metricsOn(const QFont& font, QPrinter* printer, QImage* image, const QImage& measure)
{
    if (printer)
        return QFontMetricsF(font, printer);
    if (image)
        return QFontMetricsF(font, image);
    return QFontMetricsF(font, &measure);
}
} // namespace

double PrintSurface::lineHeight() const
{
    const QFontMetricsF metrics = metricsOn(currentFont(), mPrinter, mImage, mMeasure);
    // Metrics come in device pixels: a spacing of 40 pixels at 300 dpi is 192 twips.
    return metrics.lineSpacing() * unitsPerInch() / mDpiY;
}

double PrintSurface::textWidth(const QString& text) const
{
    const QFontMetricsF metrics = metricsOn(currentFont(), mPrinter, mImage, mMeasure);
    return metrics.horizontalAdvance(text) * unitsPerInch() / mDpiX;
}

// Stamps the current pen width and colours on the item, page and end marks included, so callers
// need not fill them in.
void PrintSurface::record(PrintItem item)
{
    item.lineWidth = mLineWidth;
    item.color = mDrawColor;
    item.fillColor = mFillColor;
    mItems.push_back(std::move(item));
}

void PrintSurface::print(const QString& text, bool endLine)
{
    PrintItem item;
    item.kind = PrintItem::Text;
    item.text = text;
    // Taken before the position moves; `to` is set after it, so for an item that ends its line
    // `to` is the start of the next line, not the end of the text.
    item.from = QPointF(currentX, currentY);
    item.fontName = mFontName;
    item.fontSize = mFontSize;
    item.bold = mBold;
    item.italic = mItalic;
    item.underline = mUnderline;
    item.endsLine = endLine;
    // Empty text paints nothing but is still recorded, and can still end the line.
    if (mPainter && !text.isEmpty()) {
        const QFont font = currentFont();
        const QFontMetricsF metrics = metricsOn(font, mPrinter, mImage, mMeasure);
        mPainter->setFont(font);
        mPainter->setPen(mDrawColor);
        const QPointF top = toDevice(currentX, currentY);
        // drawText places the baseline, so the ascent is added to make currentY the top of the
        // text.
        mPainter->drawText(QPointF(top.x(), top.y() + metrics.ascent()), text);
    }
    currentX += textWidth(text);
    if (endLine) {
        currentY += lineHeight();
        // Zero in the current unit, which is the printable area's left edge only while mLeft is 0.
        currentX = 0;
    }
    item.to = QPointF(currentX, currentY);
    record(item);
}

void PrintSurface::printNumber(double value, bool endLine)
{
    print(vb::Str(value) + QLatin1Char(' '), endLine);
}

void PrintSurface::endLine()
{
    print(QString(), true);
}

double PrintSurface::averageCharWidth() const
{
    // The mean advance of the lower-case letters. A font's own stored average
    // differs between metric-compatible faces (Liberation Sans stores a wider one than Arial),
    // and the layouts' columns must land where they were drawn whichever face prints them:
    // clear of their labels and inside the printable width.
    const QFontMetricsF metrics = metricsOn(currentFont(), mPrinter, mImage, mMeasure);
    double sum = 0;
    for (char c = 'a'; c <= 'z'; ++c)
        sum += metrics.horizontalAdvance(QLatin1Char(c));
    // A sum of 520 pixels is 20 per letter, which at 300 dpi makes 96 twips.
    return sum / 26 * unitsPerInch() / mDpiX;
}

void PrintSurface::tab(int column)
{
    const double average = averageCharWidth();
    // Column 1 and anything below it give mLeft. With an average of 96 twips and mLeft 0, column
    // 11 lies at 960. A change of font moves the columns.
    const double x = mLeft + std::max(0, column - 1) * average;
    // The small tolerance keeps a rounding error from pushing a position that is exactly on the
    // column to the next line.
    if (currentX > x + 1e-9)
        endLine();
    currentX = x;
}

void PrintSurface::setLineWidth(int devicePixels)
{
    mLineWidth = std::max(1, devicePixels);
}
void PrintSurface::setDrawColor(const QColor& color)
{
    mDrawColor = color;
}
void PrintSurface::setFillColor(const QColor& color)
{
    mFillColor = color;
}
void PrintSurface::setFillStyle(Fill fill)
{
    mFill = fill;
}

QPen PrintSurface::currentPen() const
{
    // Widths are device pixels: the painter carries no scale.
    QPen pen(mDrawColor);
    pen.setWidthF(mLineWidth);
    // Flat caps end a line exactly at its coordinates, without half a pen width added; mitred
    // joins keep box corners square.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void PrintSurface::line(double x1, double y1, double x2, double y2)
{
    PrintItem item;
    item.kind = PrintItem::Line;
    item.from = QPointF(x1, y1);
    item.to = QPointF(x2, y2);
    if (mPainter) {
        mPainter->setPen(currentPen());
        mPainter->drawLine(toDevice(x1, y1), toDevice(x2, y2));
    }
    // Moves even when nothing is painted, so text printed next starts at the line's second point.
    currentX = x2;
    currentY = y2;
    record(item);
}

void PrintSurface::box(double x1, double y1, double x2, double y2, bool filled)
{
    PrintItem item;
    item.kind = PrintItem::Box;
    item.from = QPointF(x1, y1);
    item.to = QPointF(x2, y2);
    item.filled = filled || mFill == Fill::Solid;
    if (mPainter) {
        mPainter->setPen(currentPen());
        // The `filled` argument takes the drawing colour and wins over a solid fill style, which
        // takes the fill colour.
        mPainter->setBrush(item.filled ? QBrush(filled ? mDrawColor : mFillColor) : QBrush(Qt::NoBrush));
        // Normalised, so the two corners may come in any order.
        mPainter->drawRect(QRectF(toDevice(x1, y1), toDevice(x2, y2)).normalized());
        mPainter->setBrush(Qt::NoBrush);
    }
    currentX = x2;
    currentY = y2;
    record(item);
}

// The larger radius equals the one given: radius 100 with aspect 2 gives 50 by 100, with aspect
// 0.5 it gives 100 by 50. An aspect of zero or less counts as 1.
void PrintSurface::radii(double radius, double aspect, double& rx, double& ry) const
{
    if (aspect <= 0)
        aspect = 1;
    rx = aspect > 1 ? radius / aspect : radius;
    ry = aspect > 1 ? radius : radius * aspect;
}

void PrintSurface::circle(double cx, double cy, double radius, double aspect)
{
    PrintItem item;
    item.kind = PrintItem::Circle;
    item.from = QPointF(cx, cy);
    radii(radius, aspect, item.radius, item.verticalRadius);
    item.filled = mFill == Fill::Solid;
    if (mPainter) {
        // Both radii are in the x unit, as the centre's horizontal scale gives them.
        const QPointF centre = toDevice(cx, cy);
        const double scale = mDpiX / unitsPerInch();
        mPainter->setPen(currentPen());
        mPainter->setBrush(item.filled ? QBrush(mFillColor) : QBrush(Qt::NoBrush));
        mPainter->drawEllipse(centre, item.radius * scale, item.verticalRadius * scale);
        mPainter->setBrush(Qt::NoBrush);
    }
    // The position goes to the centre, not to the edge of the shape.
    currentX = cx;
    currentY = cy;
    record(item);
}

void PrintSurface::arc(double cx, double cy, double radius, double startAngle, double endAngle, double aspect)
{
    PrintItem item;
    item.kind = PrintItem::Arc;
    item.from = QPointF(cx, cy);
    radii(radius, aspect, item.radius, item.verticalRadius);
    item.startAngle = startAngle;
    item.endAngle = endAngle;
    if (mPainter) {
        const QPointF centre = toDevice(cx, cy);
        const double scale = mDpiX / unitsPerInch();
        const double rx = item.radius * scale;
        const double ry = item.verticalRadius * scale;
        // An arc running through angle zero has a negative difference: from 3π/2 to π/2 it is -π,
        // and a full turn makes it π, drawn as 2880 sixteenths. The item keeps both angles as
        // given.
        double span = endAngle - startAngle;
        if (span < 0)
            span += 2 * kPi;
        // Qt's angles: sixteenths of a degree, counter-clockwise as seen on the page.
        mPainter->setPen(currentPen());
        mPainter->drawArc(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry),
            int(std::lround(startAngle * 180 / kPi * 16)), int(std::lround(span * 180 / kPi * 16)));
    }
    currentX = cx;
    currentY = cy;
    record(item);
}

bool PrintSurface::newPage()
{
    PrintItem item;
    item.kind = PrintItem::NewPage;
    record(item);
    currentX = 0;
    currentY = 0;
    if (mPrinter && mPainter)
        return mPrinter->newPage();
    // An image has one page, so the earlier one is wiped and only the last stays visible; the item
    // list still holds them all.
    if (mImage && mPainter)
        mImage->fill(Qt::white);
    return true;
}

bool PrintSurface::end()
{
    if (!mActive)
        return false;
    PrintItem item;
    item.kind = PrintItem::End;
    record(item);
    // Cleared before the painter closes, so even a failed end is not followed by an abort from the
    // destructor.
    mActive = false;
    if (mPainter) {
        const bool ok = mPainter->end();
        mPainter.reset();
        return ok;
    }
    return true;
}

void PrintSurface::abort()
{
    if (!mActive)
        return;
    PrintItem item;
    item.kind = PrintItem::Abort;
    record(item);
    mActive = false;
    if (mPrinter && mPainter) {
        // A spooler drops the job; a file engine cannot, so its half-written file goes.
        if (!mPrinter->abort()) {
            // The painter is ended before the removal so that the file is closed by then.
            const QString file = mPrinter->outputFileName();
            mPainter->end();
            if (!file.isEmpty())
                QFile::remove(file);
        }
        mPainter.reset();
        return;
    }
    // Reached for an image, which keeps what was painted so far.
    if (mPainter) {
        mPainter->end();
        mPainter.reset();
    }
}

// Stops at the first failure and keeps the count so far: if the second of three copies fails, sent
// is 1 and the third job never begins. Zero or fewer copies return an empty, successful result.
CopiesResult printCopies(PrintService& service, QPrinter& printer, const QString& documentName, int copies,
    const std::function<bool(PrintSurface& surface, QString* failure)>& page,
    const std::function<void()>& afterCopy)
{
    CopiesResult result;
    // The copies are ours to make: a printer told to repeat each document would multiply them.
    printer.setCopyCount(1);
    for (int copy = 1; copy <= copies; ++copy) {
        // Must precede the surface, which reads the resolution when built and opens the document
        // in begin().
        service.beginJob(printer, documentName);
        // New for each copy, so font, unit and position start from their defaults. Should `page`
        // throw, its destructor aborts the copy.
        PrintSurface surface(printer);
        QString failure;
        bool ok = surface.begin();
        if (!ok)
            failure = QStringLiteral("the printer could not start the page");
        if (ok)
            ok = page(surface, &failure);
        if (ok) {
            ok = surface.end();
            if (!ok)
                failure = QStringLiteral("the page could not be sent to the printer");
        } else {
            // Does nothing if begin() failed, as the surface is then inactive.
            surface.abort();
            // A reason given by `page` is kept; this text only fills in for a missing one.
            if (failure.isEmpty())
                failure = QStringLiteral("the page could not be drawn");
        }
        if (!ok) {
            result.failed = true;
            result.failure = failure;
            return result;
        }
        ++result.sent;
        // The callback is optional, and calling an empty std::function would throw.
        if (afterCopy)
            afterCopy();
    }
    return result;
}

} // namespace platform
