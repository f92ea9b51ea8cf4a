/*
 * Holds a fixed table of option pages and paints each one as a full-page sketch with title, note
 * and title block. WriteOptionPages drives the work: for the JPEG references it has OptionPage
 * render into an image and saves that, and for the ".emf" names it has WriteMetafilePage paint the
 * same layout through an SVG generator. Both ways meet in PaintPage, which calls DrawSketch for
 * the drawing in the middle of the sheet. The table is the one source of names and texts, and the
 * short list in OptionMetafilePageNames decides which entries leave the JPEG set.
 */
#include "demodata/option_pages.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <stdexcept>

namespace demodata {
namespace {

// Ink draws the fan and the page furniture; the accent is kept for the part the option adds.
const QColor kInk(0x1d, 0x2b, 0x3a);
const QColor kAccent(0xc0, 0x39, 0x2b);
const QString kFontFamily = QStringLiteral("Liberation Sans");
// Letter paper at 120 pixels to the inch: 8.5 x 120 = 1020 and 11 x 120 = 1320. The positions in
// PaintPage are absolute pixels on this sheet, so another size means checking them too.
constexpr int kWidth = 1020;
constexpr int kHeight = 1320;

// What the sketch shows beside the fan housing.
enum class Sketch {
    // Each value needs its own case in DrawSketch; one without a case would give a page showing
    // the bare fan.
    Discharge,
    Rotation,
    Lugs,
    Drain,
    Door,
    Hood,
    Switch,
    Cabinet,
    Control,
    Damper,
    Plate,
    Sealed
};

// The name is the lookup key, the file name without its extension and the text in the title block,
// so it must be unique and valid in a file name. The pointers refer to string literals and own
// nothing.
struct PageInfo {
    const char* name;
    const char* title;
    const char* note;
    Sketch sketch;
};

const QList<PageInfo>& Pages()
{
    // Built on the first call and kept until the program ends, so the pointers FindPage hands out
    // stay good. The order here is also the order of OptionPageReferences.
    static const QList<PageInfo> pages {
        { "DP", "Discharge Positions", "Eight positions as seen from the drive side; specify one at order.",
            Sketch::Discharge },
        { "ROT", "Rotation and Orientation", "Clockwise or counter-clockwise as seen from the drive side.",
            Sketch::Rotation },
        { "LL", "Lifting Lugs", "Four welded lugs at the housing corners; rated for the fan's ship weight.",
            Sketch::Lugs },
        { "DRN", "Drain Connection", "3/4 in. NPT coupling at the lowest point of the scroll.",
            Sketch::Drain },
        { "CL-DR", "Clean-out Door", "Bolted door with neoprene gasket on the scroll side.", Sketch::Door },
        { "W-H", "Weather Hood", "Galvanized hood over motor and drive; removable for service.",
            Sketch::Hood },
        { "DSB", "Disconnect Switch Box", "Mounted on the motor plate; knock-outs for 1/2 in. conduit.",
            Sketch::Switch },
        { "DSC", "Disconnect Switch Cover", "Weather-tight cover over the switch box.", Sketch::Switch },
        { "DSE", "Disconnect Switch Enclosure", "NEMA 3R enclosure, factory wired to the motor.",
            Sketch::Switch },
        { "IN-CAB", "Insulated Cabinet", "1 in. acoustic lining on all cabinet panels.", Sketch::Cabinet },
        { "INS-ADDER", "Insulation Adder", "1/2 in. lining on the access panel only.", Sketch::Cabinet },
        { "SPD-1", "Remote Speed Potentiometer", "Wall plate with 0-10 V signal to one fan.",
            Sketch::Control },
        { "SPD-2", "Remote Speed Potentiometer, Two Fans", "One wall plate wired to two fans.",
            Sketch::Control },
        { "MDX", "Motorized Damper Actuator", "115 V actuator replacing the counterweight.", Sketch::Damper },
        { "CRD", "Ceiling Radiation Damper", "1-hour rated damper at the ceiling opening.", Sketch::Damper },
        { "GX-XP", "Explosion Proof Construction, Spun Aluminum",
            "Non-sparking wheel and inlet, explosion-proof motor; AMCA Type B.", Sketch::Sealed },
        { "TXP", "Explosion Proof Construction, Inline",
            "Non-ferrous rub ring and wheel, explosion-proof motor outside the airstream.", Sketch::Sealed },
        { "MAP-VJN", "Motor Adapter Plate", "Required on the 300 and 360 sizes for motors of 3 HP and more.",
            Sketch::Plate },
    };
    return pages;
}

// Exact, case-sensitive search from the top of the table; null when no entry has the name, so a
// caller must test the result unless the name is known to be in the table.
const PageInfo* FindPage(const QString& name)
{
    for (const PageInfo& page : Pages()) {
        if (name == QLatin1String(page.name))
            return &page;
    }
    return nullptr;
}

QFont Font(int pixels, bool bold)
{
    // Sized in pixels, not points, so that text keeps its proportion to the fixed layout whatever
    // resolution the image or the SVG generator reports.
    QFont font(kFontFamily);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A dimension line with arrow heads and its figure above the middle.
void Dimension(QPainter& p, QPointF a, QPointF b, const QString& figure)
{
    // The caller's pen and font come back at the end, so a dimension can be drawn in the middle of
    // other work.
    p.save();
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(a, b);
    const QLineF line(a, b);
    // Each head is two 12-pixel strokes 20 degrees either side of the line, pointing back along
    // it. For a line running left to right the angle is 0: the strokes at a go out at 20 and -20
    // degrees, those at b at 200 and 160. They are built at the origin and then moved to the tip.
    for (const auto& [tip, angle] : { std::pair { a, line.angle() }, std::pair { b, line.angle() + 180 } }) {
        QLineF wing1 = QLineF::fromPolar(12, angle + 20);
        QLineF wing2 = QLineF::fromPolar(12, angle - 20);
        wing1.translate(tip);
        wing2.translate(tip);
        p.drawLine(wing1);
        p.drawLine(wing2);
    }
    p.setFont(Font(18, false));
    const QPointF middle = (a + b) / 2;
    // The box is 24 high and starts 28 above the midpoint, which leaves 4 pixels between the
    // figure and a horizontal line.
    p.drawText(QRectF(middle.x() - 80, middle.y() - 28, 160, 24), Qt::AlignCenter, figure);
    p.restore();
}

// The fan seen from the drive side: scroll housing, wheel and outlet; the option's part is drawn
// over it in the accent colour.
void DrawSketch(QPainter& p, const QRectF& area, Sketch sketch)
{
    // Moved left and down to leave room for dimension B and for the parts drawn to the right of
    // the fan. With the area PaintPage passes (60, 160, 900 x 760) the centre is (450, 580) and r
    // is 760 x 0.26 = 197.6. The shapes below are multiples of r around that centre and scale
    // together.
    const QPointF centre = area.center() + QPointF(-60, 40);
    const double r = std::min(area.width(), area.height()) * 0.26;
    p.setPen(QPen(kInk, 3));
    p.setBrush(Qt::NoBrush);
    QPainterPath scroll;
    scroll.moveTo(centre + QPointF(r * 1.25, -r * 1.35));
    scroll.lineTo(centre + QPointF(r * 1.25, 0));
    // Starts at three o'clock and sweeps 270 degrees clockwise, through the bottom and the left
    // side to the top. The path is left unclosed, so the gap from 0.55 r to 1.25 r at the upper
    // right reads as the outlet.
    scroll.arcTo(QRectF(centre.x() - r * 1.25, centre.y() - r * 1.25, r * 2.5, r * 2.5), 0, -270);
    scroll.lineTo(centre + QPointF(r * 0.55, -r * 1.35));
    p.drawPath(scroll);
    p.drawEllipse(centre, r * 0.8, r * 0.8);
    p.setPen(QPen(kInk, 1.5, Qt::DashDotLine));
    p.drawLine(centre + QPointF(-r * 1.5, 0), centre + QPointF(r * 1.5, 0));
    p.drawLine(centre + QPointF(0, -r * 1.5), centre + QPointF(0, r * 1.5));
    Dimension(
        p, centre + QPointF(-r * 1.25, r * 1.55), centre + QPointF(r * 1.25, r * 1.55), QStringLiteral("A"));
    Dimension(
        p, centre + QPointF(r * 1.55, -r * 1.35), centre + QPointF(r * 1.55, r * 1.25), QStringLiteral("B"));

    p.setPen(QPen(kAccent, 4));
    // Alpha 40 of 255 tints the added part while the housing lines below it stay visible. Pen and
    // brush stay set on return; PaintPage resets them.
    p.setBrush(QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 40));
    switch (sketch) {
    case Sketch::Discharge:
        for (int i = 0; i < 8; ++i) {
            // Eight strokes 45 degrees apart, each running outwards from 1.45 r to 1.95 r. Angles
            // count counter-clockwise, so i = 2 is 90 degrees and points straight up.
            QLineF arrow = QLineF::fromPolar(r * 0.5, i * 45.0);
            arrow.translate(centre + QLineF::fromPolar(r * 1.45, i * 45.0).p2());
            p.drawLine(arrow);
        }
        break;
    case Sketch::Rotation:
        // drawArc counts in sixteenths of a degree: the arc starts at 30 degrees and runs 280
        // counter-clockwise. Its start lies at (0.476 r, -0.275 r), which is where the short
        // stroke of the arrow head below begins.
        p.drawArc(QRectF(centre.x() - r * 0.55, centre.y() - r * 0.55, r * 1.1, r * 1.1), 30 * 16, 280 * 16);
        p.drawLine(centre + QPointF(r * 0.48, -r * 0.28), centre + QPointF(r * 0.62, -r * 0.02));
        break;
    case Sketch::Lugs:
        for (const QPointF& corner :
            { QPointF(-1.2, -1.2), QPointF(1.2, -1.2), QPointF(-1.2, 1.2), QPointF(1.2, 1.2) })
            p.drawEllipse(centre + corner * r, r * 0.1, r * 0.1);
        break;
    case Sketch::Drain:
        // The coupling hangs from 1.25 r below the centre, the lowest point of the scroll arc.
        p.drawRect(QRectF(centre.x() - r * 0.08, centre.y() + r * 1.25, r * 0.16, r * 0.3));
        break;
    case Sketch::Door:
        p.drawRect(QRectF(centre.x() - r * 1.05, centre.y() - r * 0.35, r * 0.4, r * 0.7));
        break;
    case Sketch::Hood:
        p.drawPolygon(QPolygonF({ centre + QPointF(-r * 1.6, -r * 1.0), centre + QPointF(-r * 1.0, -r * 1.6),
            centre + QPointF(-r * 0.6, -r * 1.6), centre + QPointF(-r * 0.6, r * 0.4),
            centre + QPointF(-r * 1.6, r * 0.4) }));
        break;
    case Sketch::Switch:
        // Begins at 1.7 r, clear of dimension B at 1.55 r.
        p.drawRect(QRectF(centre.x() + r * 1.7, centre.y() + r * 0.2, r * 0.45, r * 0.6));
        p.drawLine(centre + QPointF(r * 1.92, r * 0.35), centre + QPointF(r * 2.05, r * 0.55));
        break;
    case Sketch::Cabinet:
        p.drawRect(QRectF(centre.x() - r * 1.7, centre.y() - r * 1.7, r * 3.4, r * 3.4));
        // Only the pen changes for the inner outline; the tint brush still applies, so the inside
        // is filled twice and looks darker than the rim.
        p.setPen(QPen(kAccent, 1.5, Qt::DashLine));
        p.drawRect(QRectF(centre.x() - r * 1.6, centre.y() - r * 1.6, r * 3.2, r * 3.2));
        break;
    case Sketch::Control:
        p.drawRect(QRectF(centre.x() + r * 1.8, centre.y() - r * 0.4, r * 0.5, r * 0.8));
        p.drawEllipse(centre + QPointF(r * 2.05, 0), r * 0.14, r * 0.14);
        // The wire runs from the left edge of the wall plate to the right side of the housing at
        // 1.25 r.
        p.drawLine(centre + QPointF(r * 1.8, 0), centre + QPointF(r * 1.25, 0));
        break;
    case Sketch::Damper:
        // Four slanted blades above the outlet: their lower ends go from 0.6 r to 1.14 r, within
        // its 0.55 r to 1.25 r opening.
        for (int i = 0; i < 4; ++i)
            p.drawLine(centre + QPointF(r * (0.6 + i * 0.18), -r * 1.5),
                centre + QPointF(r * (0.7 + i * 0.18), -r * 1.75));
        break;
    case Sketch::Plate:
        p.drawRect(QRectF(centre.x() - r * 0.6, centre.y() - r * 0.6, r * 1.2, r * 1.2));
        for (const QPointF& hole :
            { QPointF(-0.45, -0.45), QPointF(0.45, -0.45), QPointF(-0.45, 0.45), QPointF(0.45, 0.45) })
            p.drawEllipse(centre + hole * r, r * 0.05, r * 0.05);
        break;
    case Sketch::Sealed:
        // A ring just outside the wheel, which is drawn at 0.8 r; the letters take the accent pen.
        p.drawEllipse(centre, r * 0.9, r * 0.9);
        p.setFont(Font(30, true));
        p.drawText(QRectF(centre.x() - r, centre.y() - 20, 2 * r, 40), Qt::AlignCenter, QStringLiteral("XP"));
        break;
    }
}

// The page: border, title block at the foot, the sketch and its note.
void PaintPage(QPainter& p, const PageInfo& page)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A new QImage holds undefined pixels, so the white fill has to come before anything else is
    // drawn.
    p.fillRect(QRectF(0, 0, kWidth, kHeight), Qt::white);
    p.setPen(QPen(kInk, 4));
    p.drawRect(QRectF(30, 30, kWidth - 60, kHeight - 60));

    p.setFont(Font(40, true));
    p.drawText(
        QRectF(60, 60, kWidth - 120, 60), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(page.title));
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(60, 130), QPointF(kWidth - 60, 130));

    DrawSketch(p, QRectF(60, 160, kWidth - 120, 760), page.sketch);

    // DrawSketch leaves its accent pen and tint brush behind. Without this reset the note would be
    // red and the title block filled.
    p.setBrush(Qt::NoBrush);
    p.setPen(kInk);
    p.setFont(Font(22, false));
    p.drawText(
        QRectF(80, 960, kWidth - 160, 90), Qt::AlignLeft | Qt::TextWordWrap, QString::fromUtf8(page.note));

    // Title block.
    const QRectF block(kWidth - 480, kHeight - 230, 420, 170);
    // The block spans (540, 1090) to (960, 1260), 30 pixels inside the border. The rules at 60 and
    // 115 make rows 60, 55 and 55 high, and the adjusted rectangles below cut out the same rows:
    // 170 - 110 = 60 for the first. Move a rule and its text rectangles together.
    p.setPen(QPen(kInk, 2));
    p.drawRect(block);
    p.drawLine(QPointF(block.left(), block.top() + 60), QPointF(block.right(), block.top() + 60));
    p.drawLine(QPointF(block.left(), block.top() + 115), QPointF(block.right(), block.top() + 115));
    p.setFont(Font(26, true));
    p.drawText(block.adjusted(12, 0, -12, -110), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("TARNO INDUSTRIES"));
    p.setFont(Font(20, false));
    p.drawText(block.adjusted(12, 60, -12, -55), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Option: ") + QString::fromUtf8(page.name));
    p.drawText(block.adjusted(12, 115, -12, 0), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("Dimensions in inches - not to scale"));
}

// The content is SVG whatever extension the path carries. Throws when no file is there afterwards.
void WriteMetafilePage(const PageInfo& page, const QString& path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    // Size and view box are equal, so PaintPage's pixel coordinates carry over one to one.
    svg.setSize(QSize(kWidth, kHeight));
    svg.setViewBox(QRect(0, 0, kWidth, kHeight));
    svg.setTitle(QString::fromUtf8(page.title));
    {
        // The painter must be gone before the check below, because the generator finishes its file
        // when painting ends.
        QPainter p(&svg);
        PaintPage(p, page);
    }
    if (!QFile::exists(path))
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
}

} // namespace

QStringList OptionPageReferences()
{
    QStringList names;
    for (const PageInfo& page : Pages()) {
        // Leaves 15 of the 18 table entries, in table order.
        if (!OptionMetafilePageNames().contains(QString::fromUtf8(page.name)))
            names << QString::fromUtf8(page.name);
    }
    return names;
}

QStringList OptionMetafilePageNames()
{
    // Each name must also stand in Pages(): WriteOptionPages dereferences the lookup without
    // testing it.
    return { QStringLiteral("GX-XP"), QStringLiteral("TXP"), QStringLiteral("MAP-VJN") };
}

QImage OptionPage(const QString& reference)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const PageInfo* page = FindPage(reference);
    // An unknown reference gives a null image. The lookup covers the whole table, so the ".emf"
    // names can be rendered here as well.
    if (!page)
        return {};
    QPainter p(&image);
    PaintPage(p, *page);
    return image;
}

void WriteOptionPages(const QString& iconsFolder)
{
    const QDir dir(iconsFolder);
    for (const QString& reference : OptionPageReferences()) {
        const QString path = dir.filePath(reference + QStringLiteral(".jpg"));
        // The folder is not created here: in a missing one save() returns false and the first page
        // throws. Files written before a failure stay in place.
        if (!OptionPage(reference).save(path, "JPG", 85))
            throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
    }
    for (const QString& name : OptionMetafilePageNames())
        WriteMetafilePage(*FindPage(name), dir.filePath(name + QStringLiteral(".emf")));
}

} // namespace demodata
