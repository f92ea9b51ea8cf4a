#pragma once
// The centre-line files of the drive selection: folder Centline of the data folder, one file
// per model family named after the family followed by "cl.dta". Two header lines, then per
// centre-line model: the name alone on its line (upper case, unquoted), the number of motor
// positions and the reference position, and per position its number (W, X, Y, Z = 1 .. 4) and
// its frame count followed by the frames: frame number, label, centre distance (in.) and a
// spare value.
//
// Families and keys follow the rules by which the drive screen finds them: a series is filed
// under its code up to the first "-" ("XQJ-AF" in XQJcl.dta), restaurant and all-weather utility
// blowers under "GK"; the hundreds series and the E blowers share one record per series
// ("785-12" is found as "785"); every other model by its own name.

#include "demodata/demo_catalogue.h"

#include <QList>
#include <QPair>
#include <QString>

namespace demodata {

struct CentreLineFrame {
    int frame = 0; // 48, 56, 143 ... 324
    QString label;
    double distance = 0; // in
};

struct CentreLinePosition {
    int position = 1;
    QList<CentreLineFrame> frames;
};

struct CentreLineRecord {
    QString key;
    int reference = 1;
    QList<CentreLinePosition> positions;
};

// The family (file name without "cl.dta") and the key of a series and model.
QPair<QString, QString> CentreLineKey(const QString& series, const QString& model);
// The record of a model: the frames its motor range takes (the drive screen's frame list) at
// each motor position its arrangement offers.
CentreLineRecord BuildCentreLineRecord(const DemoModel& model);
// The lines of one record.
QStringList FormatCentreLineRecord(const CentreLineRecord& record);
// Writes every family file of the curve-rated models into the folder (created when missing).
// Models that share a key share a record: the middle size of them gives the distances, all of
// them the frames. Throws std::runtime_error when a file cannot be written.
void WriteCentreLineFiles(const QString& folder, const QList<DemoModel>& models);

} // namespace demodata
