#pragma once
// The catalogue curve file MODELS.DTA: a header line, then one line per model: series, model,
// reference RPM, point count n, n points (CFM, static pressure in. wg, BHP at the reference
// speed, ascending CFM), texts 1 to 11, the part number (text 12), the two outlet sides (in), the
// weight (text 13, lb) and text 14. Texts are written in double quotes, numbers with "." as the
// decimal point, fields separated by commas; the file is Windows-1252 with CRLF line ends.

#include "demodata/demo_catalogue.h"
#include "demodata/fan_curves.h"

#include <QList>
#include <QString>
#include <array>

namespace demodata {

// The plenum model whose catalogue page gives no outlet (the wheel discharges into the cabinet):
// its record carries outlet sides of 0, so that no outlet velocity can be worked out for it.
constexpr const char* kModelWithoutOutlet = "XQJ-18BI";

struct ModelRecord {
    QString series;
    QString model;
    int refRpm = 0;
    QList<RatedPoint> points; // 1 to 35
    std::array<QString, 11> texts; // texts 1 to 11 at indexes 0 to 10
    QString partNumber; // text 12
    double outlet1 = 0; // in
    double outlet2 = 0; // in
    QString weight; // text 13, lb
    QString text14;
};

// Texts 1 to 11 by meaning.
enum ModelText {
    kTextMaxRpm = 0,
    kTextMaxBhp = 1,
    kTextClass = 2, // "I" or "II"
    kTextFlagD = 3, // "y" for a direct drive
    kTextShaft = 4, // decimal inches ("1.1875")
    kTextWheel = 5, // decimal inches
    kTextAmca = 6, // "y" when the series' air ratings are licensed
    kTextSpare8 = 7,
    kTextNote = 8, // "n/a" = no note
    kTextSpare10 = 9,
    kTextUl = 10, // "y" for a UL 762 listed restaurant build
};

// The header line (its content is read by no one).
QString ModelsFileHeader();
// Text 5 of a model: its shaft diameter in decimal inches, or the choice or reference its
// catalogue page prints (".75 or 1", "1 or 1.1875", "See Notes").
QString CatalogueShaftText(const DemoModel& model);
// One record line. Throws std::invalid_argument for a record the readers could not take: no
// points or more than 35, CFM not strictly ascending, a text holding a double quote.
QString FormatModelRecord(const ModelRecord& record);
// The record of a demo model: its catalogue curve and limits.
ModelRecord BuildModelRecord(const DemoModel& model);
// Writes the header and the records; throws std::runtime_error when the file cannot be written.
void WriteModelsFile(const QString& path, const QList<ModelRecord>& records);

} // namespace demodata
