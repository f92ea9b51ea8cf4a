#pragma once
// The coil program's folder of the demo: the heat-transfer and pressure-drop test records
// (HTdata.txt, 276 records; PDdata.txt, 66 records, each at the position the coil engine
// addresses for its tube pattern, duty, surface and rows) and Coils.ini with the brand word.
//
// Figures: capacities and air pressure drops of 3/8 in copper tube, aluminium plate fin coils at
// standard air and sea level, varied by tube pattern and fin surface. Heating records
// hold Btu/h per sq ft of face per F of entering water minus entering air; cooling records hold
// Btu/h per sq ft at 80/67 F air and 45 F water divided by the engine's wet-bulb factor there.

#include <QString>
#include <QStringList>

namespace demodata {

// A sample coil job (*.coi) of the demo folder: its file name and its 24 lines.
struct CoilSampleJob {
    QString fileName;
    QStringList lines;
};

// Writes HTdata.txt, PDdata.txt, Coils.ini and the sample jobs into the folder, creating it
// when missing.
// Throws std::runtime_error naming the file that could not be written.
void WriteCoilProgramFolder(const QString& kelvaneFolder);

// The lines of the two record files and of Coils.ini, as written.
QStringList CoilHtDataLines();
QStringList CoilPdDataLines();
QStringList CoilsIniLines(const QString& kelvaneFolder);
// A chilled-water and a hot-water air-handler coil whose ratings other patterns, rows and fin
// densities match within 10 %, so that a match search on them lists several configurations.
QList<CoilSampleJob> CoilSampleJobs();

} // namespace demodata
