#pragma once
// The FoxPro tables of the catalogue folder zephal.dta/Database: the component configurations
// (COMPON.DBF), the shafts (Shafts.DBF), the direct-drive models (DDModels.dbf, dd_models.h),
// the starting-torque minimums (Torque.Dbf), the arrangement drawings (Rotation.Dbf,
// arrangements.h), the shipped selection list (TenList.DBF, selection_list.h), the stock table
// (Avail.DBF), and the user's own tables: favourite series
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

// COMPON.DBF: one row per shaft configuration of each curve-rated model, in model order (the
// catalogue layer indexes its MODEL column, which the rating seeks with the first 15
// characters of a model name).
platform::DbfTable ComponentTable(const QList<DemoModel>& models);
// The model whose component rows list its arrangements 9 and 10 for each of its three shafts
// (seven rows); its overhung arrangement 9 shaft limits the standard shaft's speed below the
// reference speed of its curve, so a usual duty gets the configuration tab's speed warning.
constexpr const char* kArrangementRowsModel = "585-24BI";

// The shafts a model is built with, lightest first: the class's shaft, the heavier optional one
// (non-standard), and for the large 585 BI housings an extra-heavy one to order; the small
// utility sets printed ".75 or 1" or "1 or 1.1875" on either of two standard shafts.
struct ModelShaft {
    double diameter = 0; // in
    double maxHp = 0; // largest motor it takes on this model
    bool nonStandard = false;
};
QList<ModelShaft> ModelShafts(const DemoModel& model);
// Shafts.DBF: one row per shaft of each curve-rated model with the largest motor it takes; the
// heavier optional shaft is marked non-standard. Its MODEL field holds 10 characters, so a
// longer model name is listed by its first 10.
constexpr int kShaftModelWidth = 10;
platform::DbfTable ShaftTable(const QList<DemoModel>& models);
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

// Torque.Dbf: the smallest motor that starts the large wheels (high inertia) within the
// motor's accelerating time; only models that need more than their smallest motor are listed.
platform::DbfTable TorqueTable(const QList<DemoModel>& models);

// Writes every table of the catalogue folder. Throws platform::DbError.
void WriteCatalogueTables(const QString& databaseFolder, bool newInstallation);

} // namespace demodata
