#pragma once
// What a report run yields: pages of drawing items placed in twips from the paper's top-left
// corner. The items are plain data (texts, boxes, encoded pictures, SVG for vector drawings), so
// one painter serves the preview, the printer, PDF and test images, and the page file stores them
// as they are. Nothing on a page is ever run.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace platform {

struct PageItem {
    enum Kind : quint8 { Text = 1, Line = 2, Box = 3, Picture = 4, RichText = 5, Vector = 6 };
    Kind kind = Text;
    QRectF rect; // twips from the paper's top-left; a line runs from topLeft to bottomRight
    QString name; // the control that made it (empty for canvas drawing)
    QString text; // Text: the text; RichText: the document as HTML
    QString fontFamily = QStringLiteral("Arial");
    double fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black; // text or pen
    QColor backColor = Qt::transparent; // fill behind text, inside a box
    int alignment = Qt::AlignLeft | Qt::AlignTop; // a line is placed by its words, blanks after them aside
    bool wordWrap = true;
    // A wrapping text of a cell that grows to its text: a word longer than the line breaks where
    // it must rather than being cut at the cell's edge.
    bool breakWords = false;
    double penWidth = 15; // twips (one pixel at 96 DPI)
    double angle = 0; // degrees counter-clockwise about the rectangle's centre (text only)
    QByteArray data; // Picture: PNG, JPEG or SVG bytes; Vector: SVG

    // The font of a text item with its size in twips (20 per point) as pixel size, so that it
    // draws and measures alike on a painter whose unit is the twip, whatever the device.
    QFont twipsFont() const;
};

struct Page {
    QSizeF paperSize { 12240, 15840 }; // twips; US Letter portrait by default
    QList<PageItem> items;
    bool landscape() const { return paperSize.width() > paperSize.height(); }
    // Texts of all text items in drawing order; tests read pages back through it.
    QStringList texts() const;
    // The first text item whose text equals `text`; null when none.
    const PageItem* findText(const QString& text) const;
};

// A font given in points as one that draws in twips (see PageItem::twipsFont).
QFont TwipsFont(
    const QString& family, double points, bool bold = false, bool italic = false, bool underline = false);
// The box a text needs when wrapped to `width` twips (or unwrapped when width <= 0), in twips:
// wrapped between words, a word wider than the line standing beyond it; with `breakWords`, such
// a word broken where it must, as a text item with breakWords prints it.
QSizeF MeasureTwipsText(const QFont& twipsFont, const QString& text, double width, bool breakWords = false);
// The lines a text prints in when wrapped to `width` twips as a wrapping text item wraps it:
// between words, within a word only when the word alone is wider; each line break of the text
// starts a line.
QStringList WrapTwipsText(const QFont& twipsFont, const QString& text, double width);

// A text that is one number (a sign, a dollar sign, digits with thousands separators, decimals, an
// exponent) and that `width` twips cannot hold on one line, in the form with the most significant
// digits that fits (2.49080001831055E+41 as 2.4908E+41): a cell never prints a cut number, whose
// visible part would read as another figure. Where not even one digit fits, "#" fills the cell.
// Any other text, and a number that fits, comes back as given.
QString FittedFigureText(const QFont& twipsFont, const QString& text, double width);

// A text item that shows a figure, made to print it whole: on one line (each line of its own where
// the text has several) as it is where the drawn glyphs lie inside the item's box, placed as its
// alignment places them, so that whatever printed whole prints identically; else in the largest
// whole point size down to 6 that holds them. A digit at a line's end is judged by the largest
// blank a digit leaves beside its glyph, so that figures of one length in cells of one width print
// at one size; where a digit with less blank reaches a fraction of a point beyond the box, the box
// is widened over it, the text unmoved. A figure set
// smaller keeps the baseline of the layout's type. A wrapping item whose figure comes with words
// goes on wrapping between them, each line inside the box. A figure not even 6 points hold prints
// in the shortened form of FittedFigureText at its own size. A text without a digit ("Call for
// Quote") is left alone, unmeasured.
void FitFigureItem(PageItem& item);
// A text item of a cell that cannot grow, made to print its text whole, never rewritten: as it
// is where it fits (judged as FitFigureItem judges, a wrapping text as it wraps between words, a
// text of several lines within the box's height; blanks after a line's words draw nothing and
// count for nothing), else in the largest whole point size down to 6 that holds it, in width and
// in height; one that 6 points cannot hold prints at 6 points, clipped at the box's edge from its
// end: a line too wide starts at the box's left edge, lines too many with their first glyphs at
// its top edge.
void FitTextItem(PageItem& item);

// A paint device whose unit is the twip (1440 dots per inch); rich text laid out for it measures
// in twips whatever it is painted on later.
QPaintDevice* TwipsPaintDevice();

// The SVG drawing without its text elements of blanks alone: they draw nothing, but a PDF painter
// writes each as an outline that PDF readers report as a syntax error.
QByteArray WithoutBlankTexts(const QByteArray& svg);

// Paints the page; the painter's unit must be the twip with the origin at the paper's corner.
void paintPage(QPainter& painter, const Page& page);
// The page as an image at `dpi`, white paper, for the preview and tests.
QImage renderPageImage(const Page& page, double dpi);

} // namespace platform
