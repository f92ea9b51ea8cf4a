/*
 * Writes text files of the distance between motor shaft and blower shaft, one file per family of
 * fan models. WriteCentreLineFiles asks CentreLineKey for each model's family and key, and models
 * that share a key become one record covering their joint motor range. RecordFor works that record
 * out from the frame table and the wheel diameter, and FormatCentreLineRecord turns it into lines.
 * BuildCentreLineRecord takes the same path for a single model with its own motor range, so its
 * result can differ from the record of a shared key.
 */
#include "demodata/centre_lines.h"

#include "platform/files.h"

#include <QDir>
#include <QMap>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace demodata {
namespace {

// Neighbouring ranges overlap or share an end point, so every motor from 0 to 1000 HP finds at
// least one frame; keep it so when changing a row.
struct FrameRange {
    int frame;
    double fromHp;
    double toHp;
    double offset; // in, added to the wheel diameter for the centre distance
};

// The frames of the drive screen's frame list by motor HP, with the distance a larger motor
// needs from the blower shaft.
const QList<FrameRange>& Frames()
{
    static const QList<FrameRange> frames { { 48, 0, 0.75, 0 }, { 56, 0.33, 2, 0 }, { 143, 1, 3, 1 },
        { 182, 2, 7.5, 2 }, { 213, 7.5, 15, 3 }, { 254, 15, 25, 4.5 }, { 284, 25, 40, 6 },
        { 324, 40, 1000, 8 } };
    return frames;
}

QString FrameLabel(int frame)
{
    if (frame == 48)
        return QStringLiteral("Fr");
    if (frame == 56)
        return QStringLiteral("(56H) Fr");
    return QStringLiteral("T Fr");
}

// Motor positions of a series: housed blowers W, X, Y and Z; utility sets with the motor on the
// fan two; inline, roof, plenum and direct-drive units the one they are built with.
int PositionCount(const SeriesInfo& s)
{
    // The first test that matches wins: a utility set that is also inline gets one position, not
    // two. The result must not exceed 4, the size of the table of extras in RecordFor.
    if (!s.beltDrive || s.inline_ || s.roofMounted || s.type == FanType::Plenum || s.carbonFilters)
        return 1;
    if (s.utilityFamily)
        return 2;
    return 4;
}

CentreLineRecord RecordFor(const DemoModel& m, double minHp, double maxHp, const QString& key)
{
    static const double positionExtra[4] { 0, 0.5, 1.5, 1.0 }; // in, positions W, X, Y, Z
    CentreLineRecord r;
    r.key = key;
    r.reference = 1;
    for (int p = 1; p <= PositionCount(*m.series); ++p) {
        CentreLinePosition position { p, {} };
        for (const FrameRange& f : Frames()) {
            // Both ends of a range count, with a small tolerance for rounding. A model built only
            // for 2 HP gets frames 56, 143 and 182: the first ends at 2 and the last starts there.
            if (f.toHp < minHp - 1e-9 || f.fromHp > maxHp + 1e-9)
                continue;
            // The limits apply before the position's extra, so a distance can reach 61.5. A 12.3
            // in wheel with frame 143 in position X gives 12.3 + 1 + 0.5 = 13.8, stored as 13.75,
            // the nearest quarter inch.
            const double distance = std::clamp(m.wheelDiameter + f.offset, 8.0, 60.0) + positionExtra[p - 1];
            position.frames.append({ f.frame, FrameLabel(f.frame), std::round(distance * 4) / 4 });
        }
        r.positions.append(position);
    }
    return r;
}

} // namespace

QPair<QString, QString> CentreLineKey(const QString& seriesCode, const QString& modelName)
{
    QString series = seriesCode.trimmed().toUpper();
    QString model = modelName.trimmed().toUpper();
    // The model loses its first four characters, so RBF-KXG10 becomes KXG10.
    if (series.startsWith(QLatin1String("RBF"))) {
        series = QStringLiteral("KXG");
        model = model.mid(4);
    }
    auto withoutFirst = [](QString text, const QString& part) {
        const int at = text.indexOf(part);
        return at < 0 ? text : text.remove(at, part.size());
    };
    if (series.contains(QLatin1String("KXJINS"))) {
        series = QStringLiteral("KXJ");
        model = withoutFirst(model, QStringLiteral("INS"));
    } else if (series.contains(QLatin1String("785INS"))) {
        series = QStringLiteral("785");
        model = withoutFirst(model, QStringLiteral("INS"));
    }
    // The longest name must be tested first, because GKRMAW also contains GKRM and would then lose
    // two characters instead of four.
    if (series.contains(QLatin1String("GKRMAW"))) {
        series = QStringLiteral("GK");
        model.chop(4);
    } else if (series.contains(QLatin1String("GKRM")) || series.contains(QLatin1String("GKAW"))) {
        series = QStringLiteral("GK");
        model.chop(2);
    } else if (series.contains(QLatin1String("VJN"))) {
        series = QStringLiteral("VJN");
        model.chop(3);
    }
    QString family;
    if (series.contains(QLatin1String("VIB")))
        family = series.left(6);
    else if (!series.contains(QLatin1Char('-')))
        family = series;
    else
        family = series.left(series.indexOf(QLatin1Char('-'))).trimmed();

    QString key;
    // Names starting with 5 are cut at the hyphen unless they end in BI or AF: 585-24 would share
    // the key 585, while 585-24BI keeps its full name and so its own record.
    const bool hundreds = model.startsWith(QLatin1Char('5')) && !model.endsWith(QLatin1String("BI"))
        && !model.endsWith(QLatin1String("AF"));
    if (model.contains(QLatin1Char('-'))
        && (model.startsWith(QLatin1Char('E')) || model.startsWith(QLatin1Char('7'))
            || model.startsWith(QLatin1Char('6')) || model.startsWith(QLatin1String("KXJ"))
            || model.startsWith(QLatin1String("KXG")) || hundreds)) {
        key = model.left(model.indexOf(QLatin1Char('-'))).trimmed();
        // The cut removes whatever followed the hyphen, so the C is put back to keep these models
        // apart from others filed under 585.
        if (series == QLatin1String("585C"))
            key += QLatin1Char('C');
    } else if (model.contains(QLatin1String("VIB2"))) {
        key = model.left(model.indexOf(QLatin1String("VIB2"))).trimmed() + QStringLiteral("VIB");
    } else {
        key = model;
    }
    return { family, key };
}

CentreLineRecord BuildCentreLineRecord(const DemoModel& model)
{
    return RecordFor(model, model.minHp, model.maxHp, CentreLineKey(model.series->code, model.model).second);
}

// Each count comes before the rows it covers: positions in the second line, frames at the head of
// each position.
QStringList FormatCentreLineRecord(const CentreLineRecord& r)
{
    QStringList lines { r.key, QStringLiteral("%1,%2").arg(r.positions.size()).arg(r.reference) };
    for (const CentreLinePosition& p : r.positions) {
        lines << QStringLiteral("%1,%2").arg(p.position).arg(p.frames.size());
        for (const CentreLineFrame& f : p.frames)
            lines << QStringLiteral("%1,\"%2\",%3,0").arg(f.frame).arg(f.label, DecimalText(f.distance, 2));
    }
    return lines;
}

void WriteCentreLineFiles(const QString& folder, const QList<DemoModel>& models)
{
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Cannot create the folder %1").arg(folder).toStdString());
    // Family -> key -> the models filed under it, in catalogue order.
    QMap<QString, QMap<QString, QList<const DemoModel*>>> families;
    // The map holds pointers into the caller's list, which must stay unchanged until the files are
    // written.
    for (const DemoModel& m : models) {
        const auto [family, key] = CentreLineKey(m.series->code, m.model);
        families[family][key].append(&m);
        // The fresh-air units are also listed under the series name "RBF-KXG", whose models the
        // drive screen looks for under their short name ("KXG10").
        if (m.model.startsWith(QLatin1String("RBF"))) {
            const auto [alias, shortKey] = CentreLineKey(QStringLiteral("RBF-KXG"), m.model);
            families[alias][shortKey].append(&m);
        }
    }
    for (auto family = families.cbegin(); family != families.cend(); ++family) {
        QStringList lines { QStringLiteral("Tarno centre-line data, %1 family").arg(family.key()),
            QStringLiteral("Motor positions W=1 X=2 Y=3 Z=4; frame, label, centre distance (in.)") };
        for (auto key = family->cbegin(); key != family->cend(); ++key) {
            const QList<const DemoModel*>& shared = key.value();
            // A key enters the map only together with a model, so the list is never empty here.
            double minHp = shared.first()->minHp;
            double maxHp = shared.first()->maxHp;
            for (const DemoModel* m : shared) {
                minHp = std::min(minHp, m->minHp);
                maxHp = std::max(maxHp, m->maxHp);
            }
            // The motor range spans all models of the key, but the wheel diameter is that of the
            // middle one in catalogue order: the third of five, and also the third of four.
            lines << FormatCentreLineRecord(RecordFor(*shared[shared.size() / 2], minHp, maxHp, key.key()));
        }
        const QString path = QDir(folder).filePath(family.key() + QStringLiteral("cl.dta"));
        QString error;
        // A failure stops the run, and the families written before it stay on disk.
        if (!platform::writeTextLines(path, lines, &error))
            throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
    }
}

} // namespace demodata
