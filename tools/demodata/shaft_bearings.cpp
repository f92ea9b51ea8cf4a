/*
 * Produces the shaft calculator's table and the drawings that explain its dimensions. Rows holds
 * the figures nested by series, wheel and shaft diameter, and ShaftBearingTable flattens them into
 * one record per diameter. Photo paints each bearing arrangement from a few shape helpers that
 * share one painter and one shaft line, and WriteShaftBearingData saves the table first and then
 * the four pictures. The pictures are not to scale and take nothing from the table, so a change in
 * what L1, L2 or L3 mean has to be made in both.
 */
#include "demodata/shaft_bearings.h"

#include "platform/files.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace demodata {
namespace {

using platform::DbfField;
using platform::DbfTable;

struct Wheel {
    const char* size; // diameter-width, in
    double weight; // lb
    double width; // in
    // What l2 and l3 measure depends on the arrangement. With one wheel they run from each bearing
    // to the wheel, with two bearings and two wheels from the drive bearing to the first wheel and
    // from there to the far bearing, and with three bearings from the drive bearing to the middle
    // and to the far one.
    double l1, l2, l3; // in: pulley overhang, the two parts of the bearing span
    // A list such as { 1 } is a single shaft of 1 in, not a vector of one zero. An empty list
    // would leave the wheel out of the table.
    std::vector<double> shafts; // offered diameters, in
};

// One arrangement of one series. A twin offered with both two and three bearings, such as "585-2",
// has two entries with the same name, told apart by the bearing count.
struct SeriesRows {
    const char* series;
    int bearings; // 0 for a single-wheel series; 2 or 3 on twin rows
    std::vector<Wheel> wheels;
};

// Forward-curved housings carry light wheels (about 0.11 lb per square inch of diameter x
// width); the bearing span grows with the wheel's width; the drive overhang with the shaft.
std::vector<SeriesRows> Rows()
{
    // Weights follow the rule above, rounded: 9 x 7 x 0.11 = 6.93 gives 7 lb and 24 x 24 x 0.11 =
    // 63.4 gives 63 lb. In the twin rows for "9-9", two bearings span 6.5 + 24.5 = 31 in, while
    // with three the wider span is 19 - 6.5 = 12.5 in.
    return {
        { "585", 0,
            {
                { "9-7", 7, 7, 3, 6.5, 6.5, { 0.75, 1 } },
                { "10-8", 9, 8, 3, 7, 7, { 1 } },
                { "12-9", 12, 9, 3.5, 7.5, 7.5, { 1, 1.1875 } },
                { "14-14", 21, 14, 3.5, 10, 10, { 1.1875 } }, // a wheel whose centre distance is not tabled
                { "15-15", 25, 15, 3.5, 10.5, 10.5, { 1.1875, 1.4375 } },
                { "18-18", 36, 18, 4, 12, 12, { 1.4375, 1.6875 } },
                { "20-20", 44, 20, 4, 13, 13, { 1.6875, 1.9375 } },
                { "24-24", 63, 24, 4.5, 15, 15, { 1.9375, 2.1875 } },
            } },
        // Twins: each wheel L2 from its nearer bearing (two bearings), or the widest span L3 - L2
        // carrying the wheel (three bearings).
        { "585-2", 2,
            {
                { "9-9", 9, 9, 3, 6.5, 24.5, { 1, 1.1875 } },
                { "10-10", 11, 10, 3, 7, 27, { 1.1875 } },
                { "12-12", 16, 12, 3.5, 8, 32, { 1.1875, 1.4375 } },
                { "15-15", 25, 15, 3.5, 9.5, 38.5, { 1.4375, 1.6875 } },
            } },
        { "585-2", 3,
            {
                { "9-9", 9, 9, 3, 6.5, 19, { 1 } },
                { "10-10", 11, 10, 3, 7, 21, { 1, 1.1875 } },
                { "12-12", 16, 12, 3.5, 8, 24, { 1.1875 } },
                { "15-15", 25, 15, 3.5, 9.5, 28.5, { 1.4375 } },
            } },
        { "785-2", 3,
            {
                { "15-15", 30, 15, 4, 9.5, 28.5, { 1.4375, 1.6875 } },
                { "18-18", 44, 18, 4, 11, 33, { 1.6875, 1.9375 } },
                { "20-20", 54, 20, 4.5, 12, 36, { 1.9375, 2.1875 } },
            } },
        { "DMB", 0,
            {
                { "7-5", 4, 5, 2.5, 5, 5, { 0.75 } },
                { "9-7", 7, 7, 3, 6.5, 6.5, { 0.75, 1 } },
                { "10-10", 11, 10, 3, 7.5, 7.5, { 1 } },
                { "12-12", 16, 12, 3.5, 8.5, 8.5, { 1, 1.1875 } },
            } },
        // Plenum wheels are welded steel airfoils, about 0.16 lb per square inch.
        { "XQJ", 0,
            {
                { "16-16", 41, 16, 4, 11, 11, { 1.4375 } },
                { "18-18", 52, 18, 4, 12, 12, { 1.4375, 1.6875 } },
                { "20-20", 64, 20, 4.5, 13, 13, { 1.6875, 1.9375 } },
                { "22-22", 77, 22, 4.5, 14, 14, { 1.9375 } },
                { "25-25", 100, 25, 5, 15.5, 15.5, { 2.1875, 2.25 } },
                { "27-27", 117, 27, 5, 16.5, 16.5, { 2.25, 2.4375 } },
                { "30-30", 144, 30, 5.5, 18, 18, { 2.4375, 2.6875 } },
            } },
    };
}

// ---------------------------------------------------------------------------------------------
// Photos: side views of the shaft with its bearings, wheels and the blower pulley, with the
// spans L1, L2 and L3 marked.

constexpr int kPhotoWidth = 260;
constexpr int kPhotoHeight = 150;
// Centre line of the shaft, from which the shapes are measured up and down. The deepest of them,
// the plenum wheel, ends at 70 + 44 = 114, so moving this line also means moving the dimension
// lines drawn at 118 to 140.
constexpr int kShaftY = 70;

void Bearing(QPainter& p, int x)
{
    p.setBrush(QColor(70, 90, 120));
    p.drawRect(x - 7, kShaftY - 16, 14, 32);
    p.setBrush(QColor(40, 40, 40));
    p.drawRect(x - 12, kShaftY + 16, 24, 8);
}

// Drawn from its centre, with horizontal lines for the blades inset by 2 pixels from each side.
// The grey pen of the blades is set back to black at the end, because the other shapes draw their
// outlines with whatever pen is current.
void ForwardCurvedWheel(QPainter& p, int x, int width)
{
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(x - width / 2, kShaftY - 38, width, 76);
    p.setPen(QPen(QColor(120, 120, 120), 1));
    for (int y = kShaftY - 34; y < kShaftY + 38; y += 6)
        p.drawLine(x - width / 2 + 2, y, x + width / 2 - 2, y);
    p.setPen(QPen(Qt::black, 1));
}

// A tapered outline, 88 pixels high on the left and 60 on the right, which sets the plenum wheel
// apart from the rectangular forward-curved one.
void PlenumWheel(QPainter& p, int x, int width)
{
    QPainterPath cone;
    cone.moveTo(x - width / 2, kShaftY - 44);
    cone.lineTo(x + width / 2, kShaftY - 30);
    cone.lineTo(x + width / 2, kShaftY + 30);
    cone.lineTo(x - width / 2, kShaftY + 44);
    cone.closeSubpath();
    p.setBrush(QColor(200, 170, 90));
    p.drawPath(cone);
}

void Pulley(QPainter& p, int x)
{
    p.setBrush(QColor(60, 60, 60));
    p.drawRect(x - 5, kShaftY - 26, 10, 52);
}

// A dimension line with end ticks and its label in a 14 pixel box above it. The ends may come in
// either order, since the box uses the smaller one and the absolute distance. Drawing text needs a
// QGuiApplication to exist. The red pen is set back to black for the shapes that follow.
void Span(QPainter& p, int from, int to, int y, const char* label)
{
    p.setPen(QPen(QColor(180, 0, 0), 1));
    p.drawLine(from, y, to, y);
    p.drawLine(from, y - 4, from, y + 4);
    p.drawLine(to, y - 4, to, y + 4);
    QFont font(QStringLiteral("Liberation Sans"));
    // A size in pixels keeps the label at the same height whatever resolution is set on the image.
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(std::min(from, to), y - 16, std::abs(to - from), 14), Qt::AlignCenter,
        QString::fromLatin1(label));
    p.setPen(QPen(Qt::black, 1));
}

QImage Photo(int kind)
{
    QImage image(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    const int pulleyX = 18, driveBearing = 45;
    p.setBrush(QColor(150, 150, 150));
    // Painted before the pulley, bearings and wheels so that they cover it where they sit on it.
    p.drawRect(pulleyX - 8, kShaftY - 3, kPhotoWidth - 24, 6); // the shaft
    Pulley(p, pulleyX);
    switch (kind) {
    case 0: // one wheel between two bearings
    case 3: { // the same with a plenum wheel
        // (45 + 215) / 2 = 130 puts the wheel midway, so L2 and L3 are both 85 pixels long, as the
        // single-wheel rows of the table give them equal values.
        const int other = 215, centre = (driveBearing + other) / 2;
        Bearing(p, driveBearing);
        Bearing(p, other);
        if (kind == 0)
            ForwardCurvedWheel(p, centre, 70);
        else
            PlenumWheel(p, centre, 60);
        Span(p, pulleyX, driveBearing, 128, "L1");
        Span(p, driveBearing, centre, 140, "L2");
        Span(p, centre, other, 140, "L3");
        break;
    }
    case 1: { // two wheels between two bearings
        const int other = 235;
        Bearing(p, driveBearing);
        Bearing(p, other);
        ForwardCurvedWheel(p, 90, 55);
        ForwardCurvedWheel(p, 190, 55);
        Span(p, pulleyX, driveBearing, 128, "L1");
        Span(p, driveBearing, 90, 140, "L2");
        Span(p, 90, other, 120, "L3");
        break;
    }
    case 2: { // two wheels, a bearing between them
        const int middle = 140, other = 235;
        Bearing(p, driveBearing);
        Bearing(p, middle);
        Bearing(p, other);
        ForwardCurvedWheel(p, 92, 55);
        ForwardCurvedWheel(p, 188, 55);
        Span(p, pulleyX, driveBearing, 128, "L1");
        Span(p, driveBearing, middle, 140, "L2");
        // Both spans start at the drive bearing, so L3 is drawn higher to keep clear of L2. Its
        // label is centred at 140, in the gap between the two wheels.
        Span(p, driveBearing, other, 118, "L3");
        break;
    }
    // Another kind gives a picture with just the shaft and the pulley, not an error.
    default:
        break;
    }
    // Ends painting before the image is handed back; otherwise the painter could still be active
    // on it while the return value is made.
    p.end();
    return image;
}

void SavePhoto(const QImage& image, const QString& path)
{
    if (!image.save(path, "BMP"))
        throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
}

} // namespace

DbfTable ShaftBearingTable()
{
    DbfTable t;
    t.fields = { { QStringLiteral("SERIES"), 'C', 10, 0 }, { QStringLiteral("BEARINGS"), 'N', 1, 0 },
        { QStringLiteral("SIZE"), 'C', 8, 0 }, { QStringLiteral("ORDER"), 'N', 3, 0 },
        { QStringLiteral("WHEEL_WT"), 'N', 6, 1 }, { QStringLiteral("WHEEL_WDTH"), 'N', 5, 1 },
        { QStringLiteral("NDIAM"), 'N', 7, 4 }, { QStringLiteral("L1"), 'N', 5, 2 },
        { QStringLiteral("L2"), 'N', 5, 2 }, { QStringLiteral("L3"), 'N', 5, 2 } };
    for (const SeriesRows& series : Rows()) {
        // The order restarts for each entry of Rows and counts wheels, not records: in "585" the
        // size "12-9" is third, and both its records, for 1 and 1.1875 in, carry 3. The two
        // "585-2" entries each count from 1.
        int order = 0;
        for (const Wheel& w : series.wheels) {
            ++order;
            // The values follow the field list above by position. The diameters are whole
            // sixteenths of an inch, which the four decimals of NDIAM hold exactly, as 1 3/16 =
            // 1.1875.
            for (double shaft : w.shafts)
                t.rows.append({ QString::fromLatin1(series.series), series.bearings,
                    QString::fromLatin1(w.size), order, w.weight, w.width, shaft, w.l1, w.l2, w.l3 });
        }
    }
    return t;
}

void WriteShaftBearingData(const QString& databaseFolder, const QString& dataFolder)
{
    platform::writeDbf(QDir(databaseFolder).filePath(QStringLiteral("sftbrgdt.dbf")), ShaftBearingTable());
    const QString photos = platform::resolvePath(dataFolder, QStringLiteral("photo"));
    if (!QDir().mkpath(photos))
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1").arg(photos).toStdString());
    // The position in this list is the kind passed to Photo, so the names must stay in the order
    // of its cases: one wheel, twin on two bearings, twin on three, plenum.
    const char* names[] = { "singleP.bmp", "2brtwinP.bmp", "3brtwinP.bmp", "XQJ-SBP.bmp" };
    for (int kind = 0; kind < 4; ++kind)
        SavePhoto(Photo(kind), QDir(photos).filePath(QString::fromLatin1(names[kind])));
}

} // namespace demodata
