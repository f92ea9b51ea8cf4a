/*
 * Turns demo models into the lines of a comma-separated curve file. BuildModelRecord gathers a
 * model's curve, ratings and texts into a ModelRecord, and FormatModelRecord checks that record
 * and joins it into one line. WriteModelsFile puts the header first and formats the whole list
 * before it writes, so a rejected record throws before the path is touched. Unfit data raises
 * std::invalid_argument, a failed write std::runtime_error.
 */
#include "demodata/models_file.h"

#include "platform/files.h"

#include <QHash>
#include <stdexcept>

namespace demodata {
namespace {

// The limit is also spelled out in FormatModelRecord's error text; change both together.
constexpr int kMaxPoints = 35;

QString Quoted(const QString& text)
{
    // Quotes are not escaped, so one inside a text would end its field early and shift those
    // behind it.
    if (text.contains(QLatin1Char('"')))
        throw std::invalid_argument("a curve file text cannot hold a double quote: " + text.toStdString());
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString YesNo(bool yes)
{
    return yes ? QStringLiteral("y") : QStringLiteral("n");
}

// Note marker of a model: the largest plenum wheels are not built in arrangement 4, EC motors
// need their control signal, a three-point curve is the older test.
QString NoteOf(const DemoModel& model)
{
    // The first match wins: a belt-driven plenum fan with wheel 36 and 3 curve points gets only
    // the arrangement note.
    if (model.series->type == FanType::Plenum && model.series->beltDrive && model.wheelDiameter >= 33)
        return QStringLiteral("Arrangement 3 only");
    if (model.series->ecMotor)
        return QStringLiteral("EC motor, 0-10 V speed signal");
    if (model.curvePoints < 12)
        return QStringLiteral("Rated from three test points");
    return QStringLiteral("n/a");
}

} // namespace

QString CatalogueShaftText(const DemoModel& model)
{
    // A few catalogue pages print the shaft as a choice, or refer to their notes, instead of one
    // diameter: the small utility sets built on either shaft, the restaurant exhausters whose
    // shaft follows the chosen bearing arrangement.
    static const QHash<QString, QString> printed { { QStringLiteral("385-10"), QStringLiteral(".75 or 1") },
        { QStringLiteral("385-12"), QStringLiteral("1 or 1.1875") },
        { QStringLiteral("MPL-27"), QStringLiteral("See Notes") },
        { QStringLiteral("MPL-30"), QStringLiteral("See Notes") } };
    // Matched on the full model name; other models print their shaft diameter as a number.
    return printed.value(model.model, DecimalText(model.shaftDiameter));
}

QString ModelsFileHeader()
{
    return QStringLiteral(
        "\"Tarno fan curves\",\"CFM, in. wg, BHP at the reference RPM\",\"Class I limits\"");
}

QString FormatModelRecord(const ModelRecord& record)
{
    const auto count = record.points.size();
    if (count < 1 || count > kMaxPoints)
        throw std::invalid_argument("a curve needs 1 to 35 points: " + record.model.toStdString());
    QStringList fields;
    // The count goes ahead of the points because the line's length depends on it: 3 points fill 9
    // fields after these 4, so the texts start at field 14.
    fields << Quoted(record.series) << Quoted(record.model) << QString::number(record.refRpm)
           << QString::number(count);
    // Starting below zero lets the first point lie at 0 CFM. Equal values are refused too: 0, 500,
    // 500 throws at the third point.
    double previousCfm = -1;
    for (const RatedPoint& p : record.points) {
        if (p.cfm <= previousCfm)
            throw std::invalid_argument(
                "curve points must have ascending CFM: " + record.model.toStdString());
        previousCfm = p.cfm;
        fields << DecimalText(p.cfm, 0) << QString::number(p.sp, 'f', 3) << QString::number(p.bhp, 'f', 3);
    }
    for (const QString& text : record.texts)
        fields << Quoted(text);
    fields << Quoted(record.partNumber) << DecimalText(record.outlet1, 3) << DecimalText(record.outlet2, 3)
           << Quoted(record.weight) << Quoted(record.text14);
    return fields.join(QLatin1Char(','));
}

ModelRecord BuildModelRecord(const DemoModel& model)
{
    // The series pointer is dereferenced unchecked, so it must be set.
    const SeriesInfo& series = *model.series;
    ModelRecord r;
    r.series = series.code;
    r.model = model.model;
    r.refRpm = model.refRpm;
    r.points = CatalogueCurve(model);
    r.texts[kTextMaxRpm] = QString::number(model.maxRpm);
    r.texts[kTextMaxBhp] = DecimalText(model.maxHp);
    // Any class other than 2 is written as I.
    r.texts[kTextClass] = model.fanClass == 2 ? QStringLiteral("II") : QStringLiteral("I");
    // The flag is the inverse of belt drive: "y" means not belt-driven.
    r.texts[kTextFlagD] = YesNo(!series.beltDrive);
    r.texts[kTextShaft] = CatalogueShaftText(model);
    r.texts[kTextWheel] = DecimalText(model.wheelDiameter);
    r.texts[kTextAmca] = YesNo(series.certification != Certification::None);
    r.texts[kTextSpare8] = QStringLiteral("0");
    r.texts[kTextNote] = NoteOf(model);
    r.texts[kTextSpare10] = QStringLiteral("0");
    r.texts[kTextUl] = YesNo(series.ulListed);
    r.partNumber = model.partNumber;
    // The model named by kModelWithoutOutlet gets 0 for both outlet sizes, which keeps the later
    // fields in place.
    const bool outlet = model.model != QLatin1String(kModelWithoutOutlet);
    r.outlet1 = outlet ? model.outletWidth : 0;
    r.outlet2 = outlet ? model.outletHeight : 0;
    r.weight = DecimalText(model.unitWeight, 0);
    return r;
}

void WriteModelsFile(const QString& path, const QList<ModelRecord>& records)
{
    QStringList lines { ModelsFileHeader() };
    for (const ModelRecord& r : records)
        lines << FormatModelRecord(r);
    QString error;
    if (!platform::writeTextLines(path, lines, &error))
        throw std::runtime_error(QStringLiteral("Cannot write %1: %2").arg(path, error).toStdString());
}

} // namespace demodata
