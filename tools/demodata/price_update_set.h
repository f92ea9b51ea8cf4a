#pragma once
// The demo update of the price database: the demo price data one data version higher, with the
// changes a merge has to bring (new prices, added, obsolete and missing rows).

#include "demodata/demo_folder.h"

#include <QString>

// Writes the update database (an SQLite file of the price database's schema) at path; false
// with the reason in error when it cannot. The price data is that of options (its catalogue
// scale: a larger maker's update; its projects are never part of an update).
bool WriteUpdatePriceDatabase(
    const QString& path, QString* error = nullptr, const demodata::DemoOptions& options = {});
