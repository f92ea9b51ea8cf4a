/*
 * Generates a catalogue of motor sheaves, blower sheaves, bushings and belts from the size tables
 * below, and writes it as text files, a DBF table and two pictures. MotorSheaves and BlowerSheaves
 * rebuild their records on each call, and both the text lines and PulleyX.DBF are made from them,
 * so part numbers agree between the files. BushingPart and MetricBushingPart do the same for the
 * numbers shared by the sheave, metric and bushing name lists. The functions ending in Lines only
 * return text; WriteDriveCatalogue puts it on disk.
 */
#include "demodata/drive_catalogue.h"

#include "platform/dbf_file.h"
#include "platform/files.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <stdexcept>

namespace demodata {
namespace {

// Number text as the catalogue files write it: up to two decimals, no trailing zeros.
QString Num(double value)
{
    QString text = QString::number(std::round(value * 100) / 100, 'f', 2);
    // The test for a point stops the loop once the fraction is gone: "2.50" becomes "2.5", and
    // "10.00" becomes "10" without losing the zero of the ten.
    while (text.contains(QLatin1Char('.'))
        && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text;
}

// Quotes inside the text are not escaped, so it must not contain any.
QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Motor shaft bores and the part-number suffix of each.
struct Bore {
    const char* text;
    const char* suffix;
};
// Several names leave out the whole inches: kOneEighth is 1-1/8, kThreeEighths 1-3/8 and
// kTwoEighth 2-1/8.
const Bore kHalf { "1/2", "12" }, kFiveEighths { "5/8", "58" }, kSevenEighths { "7/8", "78" },
    kOneEighth { "1-1/8", "118" }, kThreeEighths { "1-3/8", "138" }, kFiveEighthsBig { "1-5/8", "158" },
    kSevenEighthsBig { "1-7/8", "178" }, kTwoEighth { "2-1/8", "218" };

struct MotorFamily {
    const char* prefix;
    int grooves;
    // An initializer_list refers to an array it does not own. The braces in the static table below
    // keep that array alive as long as the table; a list assigned later from a temporary would
    // dangle.
    std::initializer_list<int> sizes;
    // Largest HP and bores by size
    double (*maxHp)(int size);
    QList<Bore> (*bores)(int size);
};

// Sizes are tenths of an inch and become part of the sheave name. Limits step with size: a 1VP44
// carries 3 HP and bores from 1/2 to 1-1/8, a 1VP50 carries 5 HP, loses the 1/2 bore and gains
// 1-3/8.
const MotorFamily kMotorFamilies[] = {
    { "MVL", 1, { 30, 34, 40, 44 }, [](int size) { return size < 40 ? 0.75 : 1.0; },
        [](int) {
            return QList<Bore> { kHalf, kFiveEighths, kSevenEighths };
        } },
    { "1VM", 1, { 30, 34, 40, 44, 50, 56, 60, 65 }, [](int size) { return size <= 40 ? 1.5 : 2.0; },
        [](int) {
            return QList<Bore> { kHalf, kFiveEighths, kSevenEighths };
        } },
    { "1VP", 1, { 34, 40, 44, 50, 56, 60, 62, 65, 68, 71, 75 },
        [](int size) { return size <= 44 ? 3.0 : 5.0; },
        [](int size) {
            return size <= 44 ? QList<Bore> { kHalf, kFiveEighths, kSevenEighths, kOneEighth }
                              : QList<Bore> { kFiveEighths, kSevenEighths, kOneEighth, kThreeEighths };
        } },
    { "2VP", 2, { 36, 42, 50, 56, 60, 62, 65, 68, 71, 75 }, [](int size) { return size <= 50 ? 10.0 : 25.0; },
        [](int size) {
            // The small two-groove sheaves also come bored for the 56 frame of the DWDI blowers
            // whose groove threshold is 1 HP.
            return size <= 42
                ? QList<Bore> { kFiveEighths, kSevenEighths, kOneEighth, kThreeEighths, kFiveEighthsBig }
                : QList<Bore> { kSevenEighths, kOneEighth, kThreeEighths, kFiveEighthsBig };
        } },
    { "3VP", 3, { 65, 71, 75, 80 }, [](int) { return 50.0; },
        [](int) {
            return QList<Bore> { kThreeEighths, kFiveEighthsBig, kSevenEighthsBig, kTwoEighth };
        } },
};

// QD bushings and the blower bores (the twelve fractions the search knows) each one takes.
struct Bushing {
    int code; // part-number block
    const char* name; // bushing type
    const char* suffix; // sheave part-number suffix
    // An upper limit, not necessarily a bore in the table: SDS has 32, and the largest listed bore
    // within it is 31, or 1-15/16.
    int largestBore; // sixteenths
};
const Bushing kFinishedBore { 0, "Finished bore", "", 16 };
const Bushing kSH { 2, "SH", "H", 27 };
const Bushing kSDS { 3, "SDS", "SDS", 32 };
const Bushing kSK { 5, "SK", "SK", 42 };
const Bushing kSF { 6, "SF", "SF", 47 };

struct BlowerBore {
    const char* text;
    int sixteenths;
};
const BlowerBore kBlowerBores[] = { { "1/2", 8 }, { "3/4", 12 }, { "1", 16 }, { "1-3/16", 19 },
    { "1-7/16", 23 }, { "1-1/2", 24 }, { "1-11/16", 27 }, { "1-15/16", 31 }, { "2-3/16", 35 },
    { "2-1/4", 36 }, { "2-7/16", 39 }, { "2-11/16", 43 } };

// Metric shafts of the metric series: millimetres and the inch bore the search turns them into.
const QList<QPair<int, int>> kMetricBores { { 28, 19 }, { 38, 23 }, { 42, 27 }, { 48, 31 }, { 55, 36 } };

// A bore outside the table falls back to decimal text, so 20 sixteenths gives "1.25".
QString FractionText(int sixteenths)
{
    for (const BlowerBore& b : kBlowerBores)
        if (b.sixteenths == sixteenths)
            return QString::fromLatin1(b.text);
    return QString::number(sixteenths / 16.0);
}

// A finished-bore sheave's part number: the sheave and its bore ("BK30X34" for 3/4).
QString FinishedBorePart(const QString& sheave, int sixteenths)
{
    return sheave + QLatin1Char('X')
        + FractionText(sixteenths).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
}

int BushingPart(const Bushing& b, int sixteenths)
{
    // The bushing code picks a block of a thousand and the bore fills the last digits: SK with
    // 2-3/16 is 20000 + 5000 + 35 = 25035. Codes must stay distinct and bores below 1000, or
    // numbers would collide.
    return 20000 + b.code * 1000 + sixteenths;
}
int MetricBushingPart(const Bushing& b, int millimetres)
{
    // The same scheme from 30000 up, with millimetres in the last digits, keeps metric numbers
    // clear of the inch ones: SH for 28 mm is 32028.
    return 30000 + b.code * 1000 + millimetres;
}

struct BlowerSheave {
    QString name;
    int grooves;
    double pd4l;
    double pdB;
    double maxHp;
    Bushing bushing;
    bool finishedBoreToo = false; // also sold bored to the small shafts, without a bushing
    // The finished bore's suffix is empty, so for such a sheave this is the bare name and not a
    // number it is sold under; those come from FinishedBorePart, one for each bore.
    QString part() const { return name + QString::fromLatin1(bushing.suffix); }
    double od() const { return pdB + 0.35; }
};

const int kStockSizes[] { 24, 25, 26, 27, 28, 30, 32, 34, 36, 40, 45, 47, 50, 52, 55, 57, 60, 62, 65, 67, 70,
    72, 75, 77, 80, 85, 90, 95, 100, 105, 110, 115, 120, 130, 140, 160, 190 };

QList<BlowerSheave> BlowerSheaves()
{
    QList<BlowerSheave> sheaves;
    // Light-duty "AL" sheaves, finished bore, 4L belts: they run with the light-duty motor sheaves.
    for (int tenth = 20; tenth <= 120; tenth += 5) {
        // The size is in tenths, so MFAL35 has a 4L pitch diameter of 3.5 and a B pitch diameter
        // of 3.9.
        const double pd = tenth / 10.0;
        sheaves.append({ QStringLiteral("MFAL%1").arg(tenth), 1, pd, pd + 0.4, 1, kFinishedBore });
    }
    for (int nn : kStockSizes) {
        const double pd4l = nn / 10.0 - 1.0, pdB = nn / 10.0 - 0.6;
        // The B pitch diameter selects the bushing, and the HP line below repeats the same limits,
        // so the two must change together. BK45 has 4.5 - 0.6 = 3.9, which gives SH and 5 HP; BK55
        // has 4.9, which gives SDS and 7.5 HP.
        const Bushing& b = pdB < 3.6 ? kFinishedBore : pdB < 4.6 ? kSH : pdB < 10.4 ? kSDS : kSK;
        const double hp = pdB < 3.6 ? 2 : pdB < 4.6 ? 5 : pdB < 10.4 ? 7.5 : 10;
        // The last value sets finishedBoreToo. BK45 to BK80 are sold both bushed and bored to
        // size, smaller ones only bored and larger ones only bushed.
        sheaves.append({ QStringLiteral("BK%1").arg(nn), 1, pd4l, pdB, hp, b,
            b.code != kFinishedBore.code && nn <= 80 });
    }
    for (int nn : kStockSizes) {
        const double pd4l = nn / 10.0 - 1.0, pdB = nn / 10.0 - 0.6;
        // Two-groove sheaves start higher up the stock list: 2BK36 would have a B pitch diameter
        // of 3.0 and is left out, 2BK45 has 3.9 and is kept.
        if (pdB < 3.4)
            continue;
        const Bushing& b = pdB <= 5.0 ? kSH : pdB < 9.4 ? kSDS : pdB < 15.4 ? kSK : kSF;
        const double hp = pdB <= 5.0 ? 10 : pdB < 9.4 ? 15 : pdB < 15.4 ? 25 : 30;
        sheaves.append({ QStringLiteral("2BK%1").arg(nn), 2, pd4l, pdB, hp, b });
    }
    for (int nn : kStockSizes) {
        const double pd4l = nn / 10.0 - 1.0, pdB = nn / 10.0 - 0.6;
        // The three-groove limit is higher still, so 3B57 with 5.1 drops out and 3B62 with 5.6
        // stays. This leaves SDS as the smallest bushing needed here.
        if (pdB < 5.4)
            continue;
        const Bushing& b = pdB < 9.4 ? kSDS : pdB < 15.4 ? kSK : kSF;
        sheaves.append({ QStringLiteral("3B%1").arg(nn), 3, pd4l, pdB, 60, b });
    }
    return sheaves;
}

// The result keeps the ascending order of kBlowerBores. A finished bore gets 1/2, 3/4 and 1; SH
// gets seven bores, up to 1-11/16; SF gets all twelve.
QList<int> BoresOf(const Bushing& b)
{
    QList<int> bores;
    for (const BlowerBore& bore : kBlowerBores)
        if (bore.sixteenths <= b.largestBore && (b.code != kFinishedBore.code || bore.sixteenths <= 16))
            bores.append(bore.sixteenths);
    return bores;
}

QList<Bushing> AllBushings()
{
    return { kFinishedBore, kSH, kSDS, kSK, kSF };
}

void WriteLines(const QString& path, const QStringList& lines)
{
    QString error;
    if (!platform::writeTextLines(path, lines, &error))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
}

struct MotorSheave {
    QString name;
    int grooves;
    // Smallest pitch diameter, the turns open that give it, largest pitch diameter, the turns open
    // that give that; the B values follow in the same layout. Index 2 is therefore the largest
    // diameter, which WritePulleyXTable relies on.
    double l4[4];
    double b[4];
    double maxHp;
    QList<Bore> bores;
    QString part(const Bore& bore) const
    {
        return name + QLatin1Char('X') + QString::fromLatin1(bore.suffix);
    }
};

QList<MotorSheave> MotorSheaves()
{
    QList<MotorSheave> sheaves;
    for (const MotorFamily& f : kMotorFamilies) {
        for (int nn : f.sizes) {
            // Five turns open from the largest to the smallest pitch diameter, 0.1 in a half turn.
            const double max4l = nn / 10.0 - 0.5, maxB = nn / 10.0 - 0.1;
            // Five turns are ten half turns of 0.1, hence the 1.0 between the ends. 1VP40 runs on
            // 4L belts from 2.5 at 5 turns to 3.5 at 0, and on B belts from 2.9 at 6 turns to 3.9
            // at 1.
            sheaves.append({ QStringLiteral("%1%2").arg(QString::fromLatin1(f.prefix)).arg(nn), f.grooves,
                { max4l - 1.0, 5, max4l, 0 }, { maxB - 1.0, 6, maxB, 1 }, f.maxHp(nn), f.bores(nn) });
        }
    }
    return sheaves;
}

} // namespace

QStringList MotorSheaveLines()
{
    QStringList lines { QStringLiteral("\"Variable pitch motor sheaves\",\"Tarno drive catalogue 2026\"") };
    for (const MotorSheave& s : MotorSheaves()) {
        // The last number tells how many bore lines follow, so it must come from the same list as
        // the loop below. 1VP40 gives "1VP40",1,2.5,5,3.5,0,2.9,6,3.9,1,3,0,4 and then four bore
        // lines.
        lines << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10,%11,0,%12")
                     .arg(Quoted(s.name))
                     .arg(s.grooves)
                     .arg(Num(s.l4[0]), Num(s.l4[1]), Num(s.l4[2]), Num(s.l4[3]))
                     .arg(Num(s.b[0]), Num(s.b[1]), Num(s.b[2]), Num(s.b[3]))
                     .arg(Num(s.maxHp))
                     .arg(s.bores.size());
        for (const Bore& bore : s.bores)
            lines << QStringLiteral("%1,%2").arg(
                Quoted(QString::fromLatin1(bore.text)), Quoted(s.part(bore)));
    }
    return lines;
}

QStringList BlowerSheaveLines()
{
    QStringList lines { QStringLiteral("\"Fixed pitch blower sheaves\",\"Tarno drive catalogue 2026\"") };
    for (const BlowerSheave& s : BlowerSheaves()) {
        const QList<int> bores = BoresOf(s.bushing);
        const QList<int> finished = s.finishedBoreToo ? BoresOf(kFinishedBore) : QList<int>();
        // The count covers both kinds of bore line written below. BK45 has three finished bores
        // and seven SH bores, so its line ends in 10.
        lines << QStringLiteral("%1,%2,%3,%4,%5,0,%6")
                     .arg(Quoted(s.name))
                     .arg(s.grooves)
                     .arg(Num(s.pd4l), Num(s.pdB), Num(s.maxHp))
                     .arg(bores.size() + finished.size());
        // Finished bores come first and each has a part number of its own: BK45 at 1/2 gives 20008
        // and "BK45X12".
        for (int bore : finished)
            lines << QStringLiteral("%1,%2,%3")
                         .arg(Quoted(FractionText(bore)))
                         .arg(BushingPart(kFinishedBore, bore))
                         .arg(Quoted(FinishedBorePart(s.name, bore)));
        // For a bushed sheave the bushing number changes with the bore while the sheave part stays
        // the same: BK45 at 1-3/16 gives 22019 and "BK45H". A sheave without a bushing still gets
        // one part for each bore.
        for (int bore : bores)
            lines << QStringLiteral("%1,%2,%3")
                         .arg(Quoted(FractionText(bore)))
                         .arg(BushingPart(s.bushing, bore))
                         .arg(Quoted(s.bushing.code == kFinishedBore.code ? FinishedBorePart(s.name, bore)
                                                                          : s.part()));
    }
    return lines;
}

QStringList BeltReferenceLines()
{
    QStringList lines { QStringLiteral("\"Belt references\""), QStringLiteral("\"Code\",\"Reference\"") };
    // 4L by outside length; the A belt of the same size is 2 in. shorter inside.
    for (int length = 200; length <= 1000; length += 10)
        lines << QStringLiteral("\"4L%1\",\"4L%1 / A%2\"").arg(length).arg(length / 10 - 2);
    QList<int> b;
    for (int n = 21; n <= 128; ++n)
        b << n;
    b << 136 << 144 << 158 << 173 << 180;
    // The 5L number is 3 inches longer and in tenths: B50 pairs with 5L530.
    for (int n : b)
        lines << QStringLiteral("\"B%1\",\"B%1 / 5L%2\"").arg(n).arg((n + 3) * 10);
    for (int length : { 450, 470, 500, 530, 560, 600, 630, 670, 710, 750, 800, 850, 900, 950, 1000, 1060,
             1120, 1180, 1250, 1320, 1400, 1500, 1600, 1700, 1800, 1900, 2000 })
        lines << QStringLiteral("\"5VX%1\",\"5VX%1 / 5V%1\"").arg(length);
    return lines;
}

// Pairs an inch bushing's number with the metric one for the same shaft, such as 22019 with 32028
// for SH at 28 mm. Finished bores are left out because they have no bushing to exchange. Unlike
// the sheave and belt lists, this one has no heading line.
QStringList MetricBushingLines()
{
    QStringList lines;
    for (const Bushing& b : { kSH, kSDS, kSK, kSF })
        for (const auto& [mm, sixteenths] : kMetricBores)
            if (sixteenths <= b.largestBore)
                lines << QStringLiteral("\"%1\",\"%2\"")
                             .arg(BushingPart(b, sixteenths))
                             .arg(MetricBushingPart(b, mm));
    return lines;
}

QStringList BushingNameLines()
{
    QStringList lines;
    // Names both number ranges, so that the numbers in the blower sheave list and in the metric
    // list can each be found here: 22019 is "SH x 1-3/16" and 32028 is "SH x 28 mm".
    for (const Bushing& b : AllBushings()) {
        for (int bore : BoresOf(b))
            lines << QStringLiteral("%1,\"%2 x %3\"")
                         .arg(BushingPart(b, bore))
                         .arg(QString::fromLatin1(b.name), FractionText(bore));
        for (const auto& [mm, sixteenths] : kMetricBores)
            if (b.code != kFinishedBore.code && sixteenths <= b.largestBore)
                lines << QStringLiteral("%1,\"%2 x %3 mm\"")
                             .arg(MetricBushingPart(b, mm))
                             .arg(QString::fromLatin1(b.name))
                             .arg(mm);
    }
    return lines;
}

void WriteDriveCatalogue(const QString& dataFolder)
{
    const QDir dir(dataFolder);
    WriteLines(dir.filePath(QStringLiteral("vpdrive.dta")), MotorSheaveLines());
    WriteLines(dir.filePath(QStringLiteral("fpdrive.dta")), BlowerSheaveLines());
    WriteLines(dir.filePath(QStringLiteral("beltref.dta")), BeltReferenceLines());
    WriteLines(dir.filePath(QStringLiteral("bushingx.dta")), MetricBushingLines());
    WriteLines(dir.filePath(QStringLiteral("BUSHING.DTA")), BushingNameLines());
}

void WritePulleyXTable(const QString& databaseFolder)
{
    platform::DbfTable t;
    // Rows are plain value lists matched to these fields by position, so a change of order here
    // has to be made in both append calls below.
    t.fields = { { QStringLiteral("TARNO"), 'C', 20, 0 }, { QStringLiteral("SHOWPART"), 'C', 24, 0 },
        { QStringLiteral("OD"), 'N', 6, 2 }, { QStringLiteral("PD_4L"), 'N', 6, 2 },
        { QStringLiteral("PD_B"), 'N', 6, 2 }, { QStringLiteral("BROWNING"), 'C', 20, 0 },
        { QStringLiteral("WOODS"), 'C', 20, 0 }, { QStringLiteral("MASKA"), 'C', 20, 0 } };
    // The makers' own numbers: the first maker numbers as the catalogue does; the second has no
    // light-duty or three-groove sheaves; the third no light-duty ones.
    for (const MotorSheave& s : MotorSheaves()) {
        const bool light = s.name.startsWith(QLatin1String("MVL"));
        for (const Bore& bore : s.bores) {
            const QString part = s.part(bore);
            // One row for each bore, with the diameters at the sheave's largest setting: 1VP40X78
            // has 3.5 for 4L, 3.9 for B and an outside diameter of 3.9 + 0.45 = 4.35. An empty
            // text marks a maker without an equivalent.
            t.rows.append(
                { part, QStringLiteral("%1 x %2").arg(s.name, QString::fromLatin1(bore.text)), s.b[2] + 0.45,
                    s.l4[2], s.b[2], part, light || s.grooves == 3 ? QString() : QStringLiteral("W") + part,
                    light ? QString() : QStringLiteral("M-") + part });
        }
    }
    for (const BlowerSheave& s : BlowerSheaves()) {
        const bool light = s.name.startsWith(QLatin1String("MFAL"));
        QStringList parts;
        // A sheave sold both ways gets rows for its finished bores and one for the bushed part.
        // BK45 thus makes four rows; the bushed part needs just one, as its number does not depend
        // on the bore.
        if (s.bushing.code == kFinishedBore.code || s.finishedBoreToo)
            for (int bore : BoresOf(kFinishedBore))
                parts << FinishedBorePart(s.name, bore);
        if (s.bushing.code != kFinishedBore.code)
            parts << s.part();
        for (const QString& part : parts) {
            // Works for unbushed sheaves too: their part() is the bare name, while the list holds
            // names with a bore added, so the two never match.
            const bool finishedPart = part != s.part();
            t.rows.append({ part,
                finishedPart ? part
                             : QStringLiteral("%1 (%2)").arg(s.name, QString::fromLatin1(s.bushing.name)),
                std::round(s.od() * 100) / 100, s.pd4l, s.pdB, part,
                light || s.grooves == 3 ? QString() : QStringLiteral("W") + part,
                light ? QString() : QStringLiteral("M-") + part });
        }
    }
    const QString path = QDir(databaseFolder).filePath(QStringLiteral("PulleyX.DBF"));
    platform::writeDbf(path, t);
}

namespace {

// A plan view of a blower with the four motor places around it; `twin` draws two housings on one
// shaft (the double-width framed blowers).
QImage MotorPositionPicture(const QString& title, bool framed)
{
    QImage image(480, 360, QImage::Format_RGB32);
    image.fill(QColor(0xf7, 0xf7, 0xf2));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font(QStringLiteral("Liberation Sans"));
    // Pixel sizes keep the text in proportion to the fixed 480 by 360 layout whatever the device
    // resolution.
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x20, 0x30, 0x50));
    p.drawText(QRectF(0, 6, 480, 24), Qt::AlignCenter, title);
    // The housing scroll, seen from the drive side.
    const QPointF centre(240, 190);
    QPainterPath scroll;
    scroll.moveTo(centre + QPointF(0, -70));
    scroll.cubicTo(centre + QPointF(95, -70), centre + QPointF(95, 80), centre + QPointF(0, 80));
    scroll.cubicTo(centre + QPointF(-80, 80), centre + QPointF(-80, -62), centre + QPointF(0, -62));
    // The outlet goes up from the scroll, across and back down. The path is not closed: the brush
    // fills it as if it were, but the outline is not drawn between its end and its start.
    scroll.lineTo(centre + QPointF(0, -110));
    scroll.lineTo(centre + QPointF(60, -110));
    scroll.lineTo(centre + QPointF(60, -66));
    p.setPen(QPen(QColor(0x40, 0x40, 0x48), 2.5));
    p.setBrush(QColor(0xc8, 0xd0, 0xd8));
    p.drawPath(scroll);
    p.setBrush(QColor(0x90, 0x98, 0xa0));
    p.drawEllipse(centre, 10, 10);
    // The frame is a bar 88 below the centre, just clear of the scroll, which reaches down to 80.
    // A single housing is drawn whether or not this is set.
    if (framed) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x50, 0x50, 0x50), 3));
        p.drawRect(QRectF(centre.x() - 110, centre.y() + 88, 220, 12));
    }
    // Motor places W, X, Y, Z.
    struct Place {
        const char* letter;
        QPointF at;
    };
    const Place places[] { { "W", centre + QPointF(-165, -60) }, { "X", centre + QPointF(165, -60) },
        { "Y", centre + QPointF(165, 60) }, { "Z", centre + QPointF(-165, 60) } };
    font.setPixelSize(14);
    // The painter keeps its own copy of the font, so a change to the local one takes effect only
    // through another setFont.
    p.setFont(font);
    int number = 1;
    // The array order sets the numbers, clockwise from W at the top left as 1 to Z at the bottom
    // left as 4. The caption states that W is position 1, so W must stay first.
    for (const Place& place : places) {
        const QRectF motor(place.at.x() - 34, place.at.y() - 22, 68, 44);
        p.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
        p.setBrush(QColor(0xd8, 0xe4, 0xf4));
        p.drawRoundedRect(motor, 6, 6);
        p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
        // Drawn after the motor box and before its label, so that the dashes do not run across the
        // letters.
        p.drawLine(place.at, centre);
        p.setPen(QColor(0x10, 0x20, 0x40));
        p.drawText(motor, Qt::AlignCenter,
            QStringLiteral("%1 (%2)").arg(QString::fromLatin1(place.letter)).arg(number++));
    }
    font.setBold(false);
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QRectF(0, 330, 480, 24), Qt::AlignCenter,
        QStringLiteral("Motor positions seen from the drive side; W = position 1"));
    return image;
}

} // namespace

void WriteMotorPositionPictures(const QString& dataFolder)
{
    const QString photos = platform::resolvePath(dataFolder, QStringLiteral("photo"));
    // mkpath also succeeds when the folder is already there, so other pictures may have been
    // written to it before.
    if (!QDir().mkpath(photos))
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1").arg(photos).toStdString());
    const struct {
        const char* file;
        const char* title;
        bool framed;
    } pictures[] { { "EDRVQ.JPG", "E series blowers: motor positions", false },
        { "365GKDIQ.JPG", "Framed DWDI blowers: motor positions", true } };
    for (const auto& picture : pictures) {
        const QString path = QDir(photos).filePath(QString::fromLatin1(picture.file));
        // Qt writes JPEG through an image plugin, so save can return false because that plugin is
        // missing as well as on a disk error.
        if (!MotorPositionPicture(QString::fromLatin1(picture.title), picture.framed).save(path, "JPG", 88))
            throw std::runtime_error(QStringLiteral("Cannot write %1").arg(path).toStdString());
    }
}

} // namespace demodata
