/*
 * Paints four short clips frame by frame with QPainter and writes each as an animated GIF. Each
 * clip function runs steps 0 to 10, paints a fresh blank image per step with shared helpers for
 * cart, bench, button and pointer, and appends it with a delay. Words are painted through
 * DrawText, which collects them in one static list. HelpAnimationTexts clears that list, renders
 * the four clips and returns what was gathered; WriteHelpAnimations renders them again, encodes
 * them and saves them. Painting text in Qt needs a QGuiApplication, so both calls depend on one.
 */
#include "demodata/help_animations.h"

#include "demodata/gif_writer.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <stdexcept>

namespace demodata {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 200;
constexpr int kRowHeight = 20;

// Colours of the cube the GIF palette holds, so that nothing is shaded on the way.
const QColor kWindow(204, 204, 204);
// Each channel in these colours is 0 or a multiple of 51; a new colour should keep to the same
// steps.
const QColor kGrid(255, 255, 255);
const QColor kHeader(153, 153, 204);
const QColor kSelected(0, 51, 153);
const QColor kBench(255, 255, 204);
const QColor kDelete(204, 0, 0);
const QColor kLine(102, 102, 102);

// An empty field is a valid value: DrawRow paints a bar in its place. Only the header row carries
// text.
struct CartRow {
    QString entry, quantity, fan, description;
};

// The clips play over whatever cart the user has open: they show the movement of a line, not
// the fans, quantities and counts of some other cart, which would read as the user's own. The
// lines of the cart are blank bars; the column heads and commands are the window's own.
const QList<CartRow>& Rows()
{
    // Index 1 is the line that leaves; 0 stays above it and 2 moves up into the gap.
    // BenchToCartFrames works out the landing place from this size.
    static const QList<CartRow> rows { {}, {}, {} };
    return rows;
}

// Every text the clips draw, for the test that nothing of another cart shows.
QStringList& DrawnTexts()
{
    static QStringList texts;
    return texts;
}

// Text has to be painted through here: a direct drawText would show in a clip but be missing from
// the collected list. A text is recorded once, in order of first appearance, however many frames
// repeat it.
void DrawText(QPainter& p, const QRect& box, int flags, const QString& text)
{
    if (!DrawnTexts().contains(text))
        DrawnTexts() << text;
    p.drawText(box, flags, text);
}

// A blank stand-in for a text of the cart, as long as a share of its cell.
void DrawBar(QPainter& p, const QRect& cell, const QColor& colour, double share)
{
    // The minimum keeps a bar visible in very narrow cells: in a 120 pixel row the last cell is 3
    // pixels wide, 0.75 of it truncates to 2, and 6 is used.
    const int width = std::max(6, int(cell.width() * share));
    p.fillRect(QRect(cell.left(), cell.center().y() - 3, width, 7), colour);
}

QFont TextFont(bool bold = false)
{
    // A size in pixels keeps the text fitted to the fixed 20 pixel rows whatever the resolution of
    // the image.
    QFont font(QStringLiteral("Sans"));
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

QImage Blank()
{
    // A new QImage holds uninitialised pixels, so the fill must come before any painting.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(kWindow);
    return image;
}

// The column positions inside a grid of the given width.
QList<int> Columns(int width)
{
    // Only the 344 pixel cart takes the wide set; the 212 pixel cart and the travelling lines, 120
    // to 212 wide, take the other, so columns do not jump during a trip. Both sets need one offset
    // per cell of DrawRow.
    return width > 250 ? QList<int> { 4, 40, 72, 150 } : QList<int> { 4, 36, 62, 112 };
}

void DrawRow(QPainter& p, const QRect& box, const CartRow& row, const QColor& back, const QColor& text)
{
    p.fillRect(box, back);
    p.setPen(kLine);
    // The bottom edge of a QRect is its last pixel row, so the line lies inside this row and the
    // fill of the next one does not cover it.
    p.drawLine(box.bottomLeft(), box.bottomRight());
    p.setPen(text);
    p.setFont(TextFont());
    const QList<int> x = Columns(box.width());
    const QStringList cells { row.entry, row.quantity, row.fan, row.description };
    // The share of each cell a blank line's bar takes.
    const double shares[] = { 0.35, 0.35, 0.8, 0.75 };
    // A cell ends 4 pixels before the next column, the last one 4 before the right edge. In the
    // 212 pixel cart the first cell runs from offset 4 to 36 - 4 = 32, which makes it 28 wide.
    for (int i = 0; i < cells.size(); ++i) {
        const int right = i + 1 < x.size() ? box.left() + x[i + 1] - 4 : box.right() - 4;
        const QRect cell(box.left() + x[i], box.top(), right - box.left() - x[i], box.height());
        if (cells[i].isEmpty())
            DrawBar(p, cell, text == Qt::white ? QColor(153, 153, 204) : kHeader, shares[i]);
        else
            DrawText(p, cell, Qt::AlignVCenter | Qt::AlignLeft, cells[i]);
    }
}

// The cart grid: a caption with the fan count, the column heads and the rows; `skip` leaves a
// row's place empty, `shift` moves the rows below it up by that many pixels.
void DrawCart(
    QPainter& p, const QRect& area, const QList<CartRow>& rows, int selected, int skip = -1, int shift = 0)
{
    p.setPen(Qt::black);
    p.setFont(TextFont(true));
    DrawText(p, QRect(area.left(), area.top(), area.width(), 18), Qt::AlignVCenter | Qt::AlignLeft,
        QStringLiteral("Cart"));
    const QRect grid(area.left(), area.top() + 20, area.width(), area.height() - 20);
    p.fillRect(grid, kGrid);
    const QRect head(grid.left(), grid.top(), grid.width(), kRowHeight);
    DrawRow(p, head, { "Entry", "Qty", "Fan", "Description" }, kHeader, Qt::black);
    p.save();
    // The clip cuts off rows that would run past the bottom of the grid. It is lifted again before
    // the border, which is drawn last so that row fills cannot hide it.
    p.setClipRect(grid);
    int y = head.bottom() + 1;
    for (int i = 0; i < rows.size(); ++i) {
        // The skipped place keeps 20 - shift pixels: shift 0 leaves a full gap, 10 half of one,
        // and 20 closes it. `skip` and `selected` are indexes into `rows`, and -1 matches none.
        if (i == skip) {
            y += kRowHeight - shift;
            continue;
        }
        const bool on = i == selected;
        DrawRow(p, QRect(grid.left(), y, grid.width(), kRowHeight), rows[i], on ? kSelected : kGrid,
            on ? Qt::white : Qt::black);
        y += kRowHeight;
    }
    p.restore();
    p.setPen(kLine);
    p.drawRect(grid.adjusted(0, 0, -1, -1));
}

// `tip` is the point the arrow indicates. The brush is reset at the end because drawRect fills
// with the current brush.
void DrawPointer(QPainter& p, QPoint tip)
{
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPoint(0, 15));
    arrow.lineTo(tip + QPoint(4, 11));
    arrow.lineTo(tip + QPoint(7, 17));
    arrow.lineTo(tip + QPoint(9, 16));
    arrow.lineTo(tip + QPoint(6, 10));
    arrow.lineTo(tip + QPoint(11, 10));
    arrow.closeSubpath();
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.setBrush(Qt::NoBrush);
}

// ---- Cart to Bench ----

const QRect kCartArea(8, 8, 212, 184);
// Both areas end at y 192 and keep 8 pixels between them and to the image edges: 8 + 212 + 8 + 124
// + 8 = 360.
const QRect kBenchArea(228, 28, 124, 164);

// `fan` serves only as a switch: null paints an empty bench, anything else a title bar and the
// ticked branches. Its fields are not read.
void DrawBench(QPainter& p, const CartRow* fan)
{
    p.setPen(Qt::black);
    p.setFont(TextFont(true));
    DrawText(p, QRect(kBenchArea.left(), 8, kBenchArea.width(), 18), Qt::AlignVCenter | Qt::AlignLeft,
        QStringLiteral("Workbench"));
    p.fillRect(kBenchArea, kBench);
    p.setPen(kLine);
    p.drawRect(kBenchArea.adjusted(0, 0, -1, -1));
    if (!fan)
        return;
    p.setPen(Qt::black);
    p.setFont(TextFont(true));
    DrawBar(p, QRect(kBenchArea.left() + 6, kBenchArea.top() + 4, kBenchArea.width() - 10, 14), kHeader, 0.6);
    p.setFont(TextFont());
    const QStringList tree { "Motor", "Drives", "Mounting", "Options" };
    for (int i = 0; i < tree.size(); ++i) {
        const int y = kBenchArea.top() + 28 + i * 18;
        p.setPen(kLine);
        p.drawLine(kBenchArea.left() + 10, y - 9, kBenchArea.left() + 10, y + 4);
        p.drawLine(kBenchArea.left() + 10, y + 4, kBenchArea.left() + 18, y + 4);
        p.drawRect(kBenchArea.left() + 20, y, 8, 8);
        // Two strokes make the tick inside the 8 pixel box.
        p.drawLine(kBenchArea.left() + 21, y + 4, kBenchArea.left() + 23, y + 7);
        p.drawLine(kBenchArea.left() + 23, y + 7, kBenchArea.left() + 27, y + 1);
        p.setPen(Qt::black);
        DrawText(p, QRect(kBenchArea.left() + 32, y - 3, 90, 14), Qt::AlignVCenter | Qt::AlignLeft, tree[i]);
    }
}

// Step 0 shows the cart at rest, 1 the selected line, 2 to 9 the trip and 10 the result. The
// delays add up to 45 + 35 + 8 * 7 + 70 = 206, in GIF's hundredths of a second about two seconds.
QList<GifFrame> CartToBenchFrames()
{
    const int moving = 1;
    const CartRow& fan = Rows()[moving];
    // The place must match where DrawCart puts the row: 20 pixels of caption, one header row, then
    // the rows before it. For index 1 that is y = 8 + 20 + 40 = 68.
    const QRect start(
        kCartArea.left(), kCartArea.top() + 20 + kRowHeight * (moving + 1), kCartArea.width(), kRowHeight);
    const QRect end(kBenchArea.left() + 2, kBenchArea.top() + 2, kBenchArea.width() - 4, kRowHeight);
    QList<GifFrame> frames;
    for (int step = 0; step <= 10; ++step) {
        QImage image = Blank();
        // The painter is declared after the image so that it is destroyed first; a QImage must
        // outlive the painter working on it.
        QPainter p(&image);
        if (step == 10) {
            QList<CartRow> left = Rows();
            left.removeAt(moving);
            DrawCart(p, kCartArea, left, -1);
            DrawBench(p, &fan);
            frames.append({ image, 70 });
            continue;
        }
        // From step 2 the line is skipped without a shift, so its gap stays open while the line is
        // painted separately on its way.
        DrawCart(p, kCartArea, Rows(), step >= 1 ? moving : -1, step >= 2 ? moving : -1);
        DrawBench(p, nullptr);
        if (step < 2) {
            if (step == 1)
                DrawPointer(p, start.center() + QPoint(20, 2));
            frames.append({ image, step == 0 ? 45 : 35 });
            continue;
        }
        // The line travels from its place in the cart to the workbench, shrinking to the bench.
        const double t = (step - 1) / 8.0;
        // t runs from 1/8 at step 2 to 1 at step 9. At step 5 it is 0.5, which puts the box at x
        // 119, y 49 with width 166, halfway between (8, 68, 212) and (230, 30, 120).
        const QRect box(int(start.left() + (end.left() - start.left()) * t),
            int(start.top() + (end.top() - start.top()) * t),
            int(start.width() + (end.width() - start.width()) * t), kRowHeight);
        DrawRow(p, box, fan, kSelected, Qt::white);
        DrawPointer(p, box.center() + QPoint(20, 2));
        frames.append({ image, 7 });
    }
    return frames;
}

// ---- Delete from cart ----

const QRect kWideCart(8, 8, 344, 150);
const QRect kDeleteButton(262, 166, 90, 26);

// Light top and left edges with dark bottom and right ones look raised; pressing swaps them and
// moves the caption one pixel down and right.
void DrawButton(QPainter& p, bool pressed)
{
    p.fillRect(kDeleteButton, kWindow);
    p.setPen(pressed ? kLine : Qt::white);
    p.drawLine(kDeleteButton.topLeft(), kDeleteButton.topRight());
    p.drawLine(kDeleteButton.topLeft(), kDeleteButton.bottomLeft());
    p.setPen(pressed ? Qt::white : Qt::black);
    p.drawLine(kDeleteButton.bottomLeft(), kDeleteButton.bottomRight());
    p.drawLine(kDeleteButton.topRight(), kDeleteButton.bottomRight());
    p.setPen(Qt::black);
    p.setFont(TextFont());
    DrawText(p, kDeleteButton.translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter,
        QStringLiteral("Delete Fan"));
}

// Steps 0 to 2 point at the line, select it and press the button, 3 to 7 slide it out, 8 and 9
// close the gap, and 10 holds the result.
QList<GifFrame> DeleteFromCartFrames()
{
    const int deleted = 1;
    const QRect rowBox(
        kWideCart.left(), kWideCart.top() + 20 + kRowHeight * (deleted + 1), kWideCart.width(), kRowHeight);
    QList<GifFrame> frames;
    for (int step = 0; step <= 10; ++step) {
        QImage image = Blank();
        QPainter p(&image);
        if (step <= 2) {
            DrawCart(p, kWideCart, Rows(), step >= 1 ? deleted : -1);
            DrawButton(p, step == 2);
            DrawPointer(p, step == 2 ? kDeleteButton.center() : rowBox.center());
            frames.append({ image, step == 0 ? 45 : 30 });
            continue;
        }
        if (step <= 7) {
            // The deleted line turns red and slides out of the grid.
            DrawCart(p, kWideCart, Rows(), -1, deleted);
            // Multiplying before the integer division keeps the steps even: 0, 68, 137, 206 and
            // 275 pixels. The line is still partly visible at step 7 and gone at step 8.
            const int offset = (step - 3) * kWideCart.width() / 5;
            p.save();
            // The 20 pixels taken off the top are the caption, so the sliding line can paint only
            // within the grid.
            p.setClipRect(kWideCart.adjusted(0, 20, 0, 0));
            DrawRow(p, rowBox.translated(offset, 0), Rows()[deleted], kDelete, Qt::white);
            p.restore();
            DrawButton(p, false);
            frames.append({ image, 6 });
            continue;
        }
        // Step 9 already shows the gap fully closed, so removing the row at step 10 causes no
        // jump.
        QList<CartRow> left = Rows();
        if (step == 10)
            left.removeAt(deleted);
        // The rows below close the gap.
        DrawCart(p, kWideCart, step == 10 ? left : Rows(), -1, step == 10 ? -1 : deleted,
            step == 8       ? kRowHeight / 2
                : step == 9 ? kRowHeight
                            : 0);
        DrawButton(p, false);
        frames.append({ image, step == 10 ? 70 : 6 });
    }
    return frames;
}

// ---- Bench to cart ----

const QRect kBenchButton(228, 166, 124, 26);

// Shades its edges as DrawButton does, but takes box and caption, since the same place reads
// "Place in Cart" in one clip and "Delete Fan" in another.
void DrawBenchButton(QPainter& p, const QRect& box, const QString& caption, bool pressed)
{
    p.fillRect(box, kWindow);
    p.setPen(pressed ? kLine : Qt::white);
    p.drawLine(box.topLeft(), box.topRight());
    p.drawLine(box.topLeft(), box.bottomLeft());
    p.setPen(pressed ? Qt::white : Qt::black);
    p.drawLine(box.bottomLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomRight());
    p.setPen(Qt::black);
    p.setFont(TextFont());
    DrawText(p, box.translated(pressed ? 1 : 0, pressed ? 1 : 0), Qt::AlignCenter, caption);
}

// The bench shortened to leave room for its button below.
const QRect kShortBench(228, 28, 124, 132);

// Paints like DrawBench, with three branches instead of four, because the area ends at y 160 to
// clear the button at 166.
void DrawShortBench(QPainter& p, const CartRow* fan)
{
    p.setPen(Qt::black);
    p.setFont(TextFont(true));
    DrawText(p, QRect(kShortBench.left(), 8, kShortBench.width(), 18), Qt::AlignVCenter | Qt::AlignLeft,
        QStringLiteral("Workbench"));
    p.fillRect(kShortBench, kBench);
    p.setPen(kLine);
    p.drawRect(kShortBench.adjusted(0, 0, -1, -1));
    if (!fan)
        return;
    p.setPen(Qt::black);
    p.setFont(TextFont(true));
    DrawBar(
        p, QRect(kShortBench.left() + 6, kShortBench.top() + 4, kShortBench.width() - 10, 14), kHeader, 0.6);
    p.setFont(TextFont());
    const QStringList tree { "Motor", "Drives", "Options" };
    for (int i = 0; i < tree.size(); ++i) {
        const int y = kShortBench.top() + 28 + i * 18;
        p.setPen(kLine);
        p.drawRect(kShortBench.left() + 12, y, 8, 8);
        p.drawLine(kShortBench.left() + 13, y + 4, kShortBench.left() + 15, y + 7);
        p.drawLine(kShortBench.left() + 15, y + 7, kShortBench.left() + 19, y + 1);
        p.setPen(Qt::black);
        DrawText(p, QRect(kShortBench.left() + 24, y - 3, 96, 14), Qt::AlignVCenter | Qt::AlignLeft, tree[i]);
    }
}

// The fan configured on the bench, not yet in the cart.
const CartRow& BenchFan()
{
    static const CartRow fan {};
    return fan;
}

QList<GifFrame> BenchToCartFrames()
{
    const CartRow& fan = BenchFan();
    const QRect start(kShortBench.left() + 2, kShortBench.top() + 2, kShortBench.width() - 4, kRowHeight);
    // The first free place lies below the header and the three lines: y = 8 + 20 + 20 * 4 = 108.
    // At step 10 DrawCart paints the appended row, index 3, at the same height.
    const QRect end(kCartArea.left(), kCartArea.top() + 20 + kRowHeight * (Rows().size() + 1),
        kCartArea.width(), kRowHeight);
    QList<GifFrame> frames;
    for (int step = 0; step <= 10; ++step) {
        QImage image = Blank();
        QPainter p(&image);
        if (step <= 1) {
            // The pointer on "Place in Cart", then the button pressed.
            DrawCart(p, kCartArea, Rows(), -1);
            DrawShortBench(p, &fan);
            DrawBenchButton(p, kBenchButton, QStringLiteral("Place in Cart"), step == 1);
            DrawPointer(p, kBenchButton.center());
            frames.append({ image, step == 0 ? 45 : 30 });
            continue;
        }
        if (step == 10) {
            QList<CartRow> all = Rows();
            all.append(fan);
            DrawCart(p, kCartArea, all, int(all.size()) - 1);
            DrawShortBench(p, nullptr);
            DrawBenchButton(p, kBenchButton, QStringLiteral("Place in Cart"), false);
            frames.append({ image, 70 });
            continue;
        }
        // The fan leaves the bench as a line and travels to the end of the cart.
        DrawCart(p, kCartArea, Rows(), -1);
        DrawShortBench(p, nullptr);
        DrawBenchButton(p, kBenchButton, QStringLiteral("Place in Cart"), false);
        const double t = (step - 1) / 8.0;
        const QRect box(int(start.left() + (end.left() - start.left()) * t),
            int(start.top() + (end.top() - start.top()) * t),
            int(start.width() + (end.width() - start.width()) * t), kRowHeight);
        DrawRow(p, box, fan, kSelected, Qt::white);
        frames.append({ image, 7 });
    }
    return frames;
}

// ---- Delete from bench ----

QList<GifFrame> DeleteFromBenchFrames()
{
    const CartRow& fan = BenchFan();
    const QRect line(kShortBench.left() + 2, kShortBench.top() + 2, kShortBench.width() - 4, kRowHeight);
    QList<GifFrame> frames;
    // Steps 0 and 1 press the button, 2 to 9 drop the line and 10 holds the empty bench. The cart
    // is painted unchanged in every frame.
    for (int step = 0; step <= 10; ++step) {
        QImage image = Blank();
        QPainter p(&image);
        DrawCart(p, kCartArea, Rows(), -1);
        if (step <= 1) {
            DrawShortBench(p, &fan);
            DrawBenchButton(p, kBenchButton, QStringLiteral("Delete Fan"), step == 1);
            DrawPointer(p, kBenchButton.center());
            frames.append({ image, step == 0 ? 45 : 30 });
            continue;
        }
        DrawShortBench(p, nullptr);
        DrawBenchButton(p, kBenchButton, QStringLiteral("Delete Fan"), false);
        if (step < 10) {
            // The fan turns red and drops out of the bench.
            const int drop = (step - 2) * 18;
            p.save();
            // The drop grows by 18 pixels a step up to 126, where the line starts at y 156 and
            // only its top 4 pixels remain inside the bench. The clip hides the rest.
            p.setClipRect(kShortBench);
            DrawRow(p, line.translated(0, drop), fan, kDelete, Qt::white);
            p.restore();
            frames.append({ image, 7 });
            continue;
        }
        frames.append({ image, 70 });
    }
    return frames;
}

void WriteClip(const QString& path, const QList<GifFrame>& frames)
{
    QFile file(path);
    // QFile buffers its output, so the flush is what brings a late error such as a full disk to
    // light; closing in the destructor would report nothing.
    if (!file.open(QIODevice::WriteOnly) || file.write(EncodeAnimatedGif(frames)) < 0 || !file.flush())
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
}

} // namespace

// The clips are rendered only for the side effect in DrawText and the frames are thrown away. A
// new clip has to be added here, to the file names and to WriteHelpAnimations.
QStringList HelpAnimationTexts()
{
    DrawnTexts().clear();
    CartToBenchFrames();
    DeleteFromCartFrames();
    BenchToCartFrames();
    DeleteFromBenchFrames();
    return DrawnTexts();
}

QStringList HelpAnimationFileNames()
{
    return { QLatin1String(kCartToBenchClip), QLatin1String(kDeleteFromCartClip),
        QLatin1String(kBenchToCartClip), QLatin1String(kDeleteFromBenchClip) };
}

void WriteHelpAnimations(const QString& helpFolder)
{
    // mkpath also succeeds when the folder already exists. After a failure further down, the clips
    // written before it stay in place.
    if (!QDir().mkpath(helpFolder))
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1").arg(helpFolder).toStdString());
    const QDir dir(helpFolder);
    WriteClip(dir.filePath(QLatin1String(kCartToBenchClip)), CartToBenchFrames());
    WriteClip(dir.filePath(QLatin1String(kDeleteFromCartClip)), DeleteFromCartFrames());
    WriteClip(dir.filePath(QLatin1String(kBenchToCartClip)), BenchToCartFrames());
    WriteClip(dir.filePath(QLatin1String(kDeleteFromBenchClip)), DeleteFromBenchFrames());
}

} // namespace demodata
