#pragma once
// The FoxPro tables of the catalogue folder zephal.dta/Database: the component configurations
// (COMPON.DBF), the stock table (Avail.DBF), and the user's own tables: favourite series
// (Favorite.DBF), the company record (submit.Dbf), customer cards (contract.dbf) and the people
// who prepare quotations (persons.dbf).

#include "demodata/demo_catalogue.h"

#include "platform/dbf_file.h"

#include <QString>

namespace demodata {

// The user's company block of the demo installation.
struct CompanyCard {
    QString name, street, city, prov, country, postal, contact, phone, fax;
};
const CompanyCard& DemoCompany();

// COMPON.DBF: one row per shaft configuration of each curve-rated model, in model order.
platform::DbfTable ComponentTable(const QList<DemoModel>& models);
// Avail.DBF: stock rows for the blower part numbers.
platform::DbfTable AvailabilityTable(const QList<DemoModel>& models);
// Favorite.DBF; empty for a new installation.
platform::DbfTable FavoriteTable(bool newInstallation);
// submit.Dbf: the company record; a new installation has one empty record for the first-run
// dialog to fill.
platform::DbfTable CompanyTable(bool newInstallation);
// contract.dbf and persons.dbf; empty for a new installation.
platform::DbfTable ContractTable(bool newInstallation);
platform::DbfTable PersonsTable(bool newInstallation);

// Writes every table of the catalogue folder. Throws platform::DbError.
void WriteCatalogueTables(const QString& databaseFolder, bool newInstallation);

} // namespace demodata
