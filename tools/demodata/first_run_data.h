#pragma once
// Data for the first-run welcome and the series switches: the program folder of an earlier
// installation that the welcome migrates from (company record, customer cards, pricing
// preferences and projects), and the series visibility marker files of a data folder.

#include <QString>
#include <QStringList>

namespace demodata {

// What the earlier installation's price/order database holds, for whoever checks the copy.
struct EarlierInstallationFacts {
    QString company; // NAME of its Submit.DBF
    QString prov; // PROV of it
    double multiplier = 0; // [Settings], hundredfold
    double markUp = 0; // [Settings], hundredfold
    int markUpMethod = 0;
    int validDays = 0;
    QString terms;
    QString freightTerms;
    QString webUserName;
    int projectsWithLines = 0; // projects the migration brings along
    int projectsWithoutLines = 0;
};

// Writes an earlier version's program folder: zephal.dta/Database with Submit.DBF, persons.dbf,
// contract.dbf and ZepPrice.mdb (the program's schema, one [Settings] row and three projects:
// "Riverside Clinic AHU-1" with lines in groups 4, 4 and 7 and one other-maker item, an empty
// quotation, and "Westgate School RTU" with one line in group 2). The folder must be empty or
// missing. Throws std::exception (platform::DbError, std::runtime_error).
EarlierInstallationFacts WriteEarlierInstallation(const QString& programFolder);

// The series visibility markers of the data folder (585C.dat, V2N105.dat, BJL.dat, BGZ.dat,
// GKDI.dat, VN8.dat, Vostrel.dat, UserAddedItems.dat); one line each, as the switch writes it.
QStringList SeriesAccessMarkerNames();
// Writes the named markers into the data folder. Throws std::runtime_error.
void WriteSeriesAccessMarkers(const QString& dataFolder, const QStringList& markers);

} // namespace demodata
