#pragma once
// The dimension file SIZES.DTA: a header line, then one record per drawing key: series key,
// model key, the count n (at most 19) and n pairs of dimension label and value (inches; the
// weight in lb). Labels are quoted, values are decimal numbers with "." as the decimal point.
//
// A model is found under the key that the dimension look-up makes of its series and model:
// utility blowers "GK..." under "GK" and their first five characters, the radial EC blowers
// "RV" under "R" and "R" with the size, vibration-isolated builds without "VIB", the
// fixed-performance direct drives by their family's rule ("RX12..." under "RX12").

#include "demodata/demo_catalogue.h"

#include <QList>
#include <QPair>
#include <QString>

namespace demodata {

struct SizesRecord {
    QString series;
    QString model;
    QList<QPair<QString, double>> dimensions; // 1 to 19
};

// The fixed-performance family code of a series text as the family rules cut and list it
// ("RX", "EDD", "X985"; a tree text "XRH-D - ..." gives "XRH-D"), empty for a series rated from
// the curve file.
QString FixedPerformanceCode(QString seriesCode);
// The key (series, model) under which the dimension look-up finds a model's record.
QPair<QString, QString> SizesKey(const QString& series, const QString& model);
// The plenum size whose drawing was never measured for the shaft height "G": the wizard has
// to cope with a plenum record without it.
bool PlenumSizeWithoutShaftHeight(const DemoModel& model);
// The record of a model under its key.
SizesRecord BuildSizesRecord(const DemoModel& model);
QString FormatSizesRecord(const SizesRecord& record);
// One record per key (the first model of a key gives its dimensions). Throws
// std::runtime_error when the file cannot be written.
void WriteSizesFile(const QString& path, const QList<DemoModel>& models);

} // namespace demodata
