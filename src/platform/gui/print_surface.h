#pragma once
// The printed page as the programs' printouts address it: a current print position that text
// items move along, the line height of the current font, a unit of twips or millimetres whose
// origin may lie anywhere relative to the printable area, numbers in the general numeric form,
// tab columns in average character widths, pen widths in device pixels, fill, circles and arcs
// with an aspect, text placed by its top, new page, end and abort.
//
// One surface paints on a printer (paper or PDF), on an image, or on nothing at all; each of
// them also keeps the list of what was drawn, so that tests read a printout item by item. The
// printer's page starts when the surface is begun, after the print seam's beginJob.
//
// "Arial" and "Arial Narrow", the faces the layouts were drawn with, resolve to the metric
// compatible Liberation Sans and Liberation Sans Narrow (see installFontSubstitutes).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;

namespace platform {

class PrintService;

// Registers the substitutes of the layout fonts once; called at start-up and by every surface.
void installFontSubstitutes();

// One drawn item, in the surface's units at the time it was drawn.
struct PrintItem {
    enum Kind { Text, Line, Box, Circle, Arc, NewPage, End, Abort };
    Kind kind = Text;
    QString text; // Text: the text as printed
    QPointF from; // Text: top left; Line/Box: first corner; Circle/Arc: centre
    QPointF to; // Line/Box: second corner; Text: the print position after the item
    double radius = 0; // Circle/Arc: horizontal radius
    double verticalRadius = 0; // Circle/Arc: vertical radius
    double startAngle = 0; // Arc: radians, counter-clockwise from the positive x direction
    double endAngle = 0;
    bool filled = false; // Box/Circle: filled with the fill colour
    int lineWidth = 1; // device pixels
    QColor color; // drawing (or text) colour
    QColor fillColor;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool endsLine = false; // Text: the item ended its line
};

class PrintSurface {
public:
    enum class Unit { Twips, Millimetres };
    enum class Fill { Transparent, Solid };

    // Paints on the printer (its paper and resolution). Call begin() after the print seam's
    // beginJob and before any item.
    explicit PrintSurface(QPrinter& printer);
    // Paints on the image; its whole area is the printable area, its dots per metre give the
    // resolution.
    explicit PrintSurface(QImage& image);
    // Paints nothing; measures text at `dpi` on a printable area of the given size in inches.
    PrintSurface(const QSizeF& printableInches, double dpi);
    ~PrintSurface();
    PrintSurface(const PrintSurface&) = delete;
    PrintSurface& operator=(const PrintSurface&) = delete;

    // Starts the document; false when the device cannot be painted on.
    bool begin();
    bool isActive() const { return mActive; }

    // Unit and origin: (left, top) is the coordinate of the printable area's top left corner in
    // the unit; (0, 0) puts the origin there. The print position is kept in the unit.
    void setUnit(Unit unit, double left = 0, double top = 0);
    Unit unit() const { return mUnit; }
    double currentX = 0;
    double currentY = 0;

    // Font of the following text items.
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setBold(bool on);
    void setItalic(bool on);
    void setUnderline(bool on);
    QString fontName() const { return mFontName; }
    double fontSize() const { return mFontSize; }
    bool bold() const { return mBold; }
    bool italic() const { return mItalic; }
    bool underline() const { return mUnderline; }
    // Line height of the current font, in the unit.
    double lineHeight() const;
    // Width of a text in the current font, in the unit.
    double textWidth(const QString& text) const;

    // Text at the print position (its top left corner there); x moves to its end. With endLine
    // y moves down one line height and x back to 0.
    void print(const QString& text, bool endLine = false);
    // A number in the general numeric form: a blank where a minus would stand, at most 15
    // significant digits, no zero before the point of a fraction, one trailing blank.
    void printNumber(double value, bool endLine = false);
    // Ends the line: y down one line height, x back to 0.
    void endLine();
    // x to character column `column` (1 is the printable area's left edge), counted in average
    // character widths of the current font; a position already past it moves to the next line.
    void tab(int column);
    // The average character width of the current font that tab columns count in, in the unit.
    double averageCharWidth() const;

    // Drawing state.
    void setLineWidth(int devicePixels);
    int lineWidth() const { return mLineWidth; }
    void setDrawColor(const QColor& color);
    void setFillColor(const QColor& color);
    void setFillStyle(Fill fill);
    QColor drawColor() const { return mDrawColor; }
    QColor fillColor() const { return mFillColor; }

    void line(double x1, double y1, double x2, double y2);
    // A box between two corners; filled with the fill colour when the fill style is solid or
    // `filled` is set.
    void box(double x1, double y1, double x2, double y2, bool filled = false);
    // A circle (or ellipse): aspect below 1 makes the vertical radius radius * aspect, above 1
    // the horizontal radius radius / aspect. Filled when the fill style is solid.
    void circle(double cx, double cy, double radius, double aspect = 1);
    // An arc from startAngle to endAngle radians, counter-clockwise as seen on the page.
    void arc(double cx, double cy, double radius, double startAngle, double endAngle, double aspect = 1);

    // New page; the print position goes back to the top left.
    bool newPage();
    // Ends the document: the last page goes out.
    bool end();
    // Stops the document without sending what was drawn; on a file the partial file is removed.
    void abort();

    // Everything drawn so far, in order.
    const std::vector<PrintItem>& items() const { return mItems; }

    // Device conversion (device pixels relative to the printable area's top left).
    QPointF toDevice(double x, double y) const;
    double unitsPerInch() const;
    double dpiX() const { return mDpiX; }
    double dpiY() const { return mDpiY; }

private:
    QFont currentFont() const;
    QPen currentPen() const;
    void record(PrintItem item);
    void radii(double radius, double aspect, double& rx, double& ry) const;

    QPrinter* mPrinter = nullptr;
    QImage* mImage = nullptr;
    std::unique_ptr<QPainter> mPainter;
    QImage mMeasure; // a resolution reference for text without a device
    bool mActive = false;
    double mDpiX = 96, mDpiY = 96;
    Unit mUnit = Unit::Twips;
    double mLeft = 0, mTop = 0;
    QString mFontName = QStringLiteral("Arial");
    double mFontSize = 10;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    int mLineWidth = 1;
    QColor mDrawColor = Qt::black;
    QColor mFillColor = Qt::black;
    Fill mFill = Fill::Transparent;
    std::vector<PrintItem> mItems;
};

// Copies as the printouts send them: after the print dialog, each copy is a document of its own
// (its own job on the print seam, one page or more), sent with the printer's copy count at 1.
// `page` draws one copy on a begun surface in twips and returns false with a reason when a
// value cannot be printed; that copy is then aborted (nothing of it goes out) and no further copy
// is made. `afterCopy` runs after each copy that went out.
struct CopiesResult {
    int sent = 0; // documents that went out
    bool failed = false; // a copy failed and was aborted
    QString failure; // why, for the one message the caller shows
};
CopiesResult printCopies(PrintService& service, QPrinter& printer, const QString& documentName, int copies,
    const std::function<bool(PrintSurface& surface, QString* failure)>& page,
    const std::function<void()>& afterCopy = {});

} // namespace platform
