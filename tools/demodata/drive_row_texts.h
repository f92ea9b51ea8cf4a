#pragma once
// A fan line's drive parts as the drive selection hands them over, and so as the cart writes them
// when it places the fan: the demo projects that size a drive write its columns through here, and
// the others copy them from those fans.

#include "platform/sql_database.h"

#include <QString>

namespace demodata {

// A pulley or bushing: its description, " \ " and its part number (the number the cart prices and
// the maker's quotation prints); a part the catalogue does not list keeps its bare number.
QString DrivePartText(platform::SqlDatabase& db, const QString& part);
// A belt: its code, " \ " and its cross reference of beltref.dta (the cart prices the code before
// the backslash); a code without a reference stays bare.
QString DriveBeltText(const QString& code);

} // namespace demodata
