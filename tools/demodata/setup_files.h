#pragma once
// The small files and folders of a program folder: the preferences file Setup.Dta, the first-run
// marker Configed.Cfg, the price-region marker and the folders the program expects.

#include <QString>
#include <QStringList>

namespace demodata {

// The ten lines of Setup.Dta for a new installation: rep/distributor mode, inch-pound units,
// 10 models listed, drive and motor blocks printed, first tabs, dBA at 5 ft, plenum wizard on.
QStringList SetupFileLines();
void WriteSetupFile(const QString& programFolder);

// Configed.Cfg: one line, "True" for a manufacturer (OEM) user, "False" otherwise.
void WriteFirstRunMarker(const QString& programFolder, bool manufacturer);

// The marker of the price region of a province/state code (prcusa.dat, prccan.dat or
// prcoth.dat), three lines: date and time, "Version:" and the version, the region's name.
// Returns the file name written.
QString WritePriceRegionMarker(const QString& programFolder, const QString& regionCode);

// zephal.dta with Database, REPORTS, help and icons, and KELVANE.
void CreateProgramFolders(const QString& programFolder);

// Paths inside a program folder, spelled as the program spells them.
QString DataFolder(const QString& programFolder); // zephal.dta
QString DatabaseFolder(const QString& programFolder); // zephal.dta/Database
QString IconsFolder(const QString& programFolder); // zephal.dta/icons

} // namespace demodata
