#pragma once
// The demo projects that the quotations are printed from: the maker's quotation (summary cover,
// one net-price page per fan, other vendors' items) and the grouped quotation with its covers.
// Every project has its contact, company, sender and ship-to blocks, terms, valid days and
// quotation notes of several lines, priced on the representative's basis with totals stored as
// the cart stores them.
//
// - kQuoteHospital: plus freight $650; other vendors' items in several quantities.
//   1 a utility set with only fan, motor and drives; 2 two plenum fans with mounting, guards and
//   spring isolators; 3 a utility set turning counter-clockwise whose discharge-position option
//   carries the arrangement in [Frame], with a drain connection indexed for the series only;
//   4 a large ceiling fan sold without a selection (kHospitalProductModel: no [Blowers] row, its
//   own [Series]) with its controller options indexed for that series.
// - kQuoteConvention: freight allowed ($0); kConventionOtherItems items by others, more than
//   the cover's first page holds.
// - kQuoteUniversity: no other items, "Plus Freight" at $0. Groups 1 and 2 hold the same
//   accessories under different motors (TEFC premium efficiency, ODP); group 3 the same again
//   on a motor of the next mounting size (only the mounting code differs); groups 4 and 5 direct-drive fans
//   without accessories; group 6 a kitchen exhaust set with more than sixteen option and mounting lines, an
//   option whose reference the catalogue no longer has (kObsoleteOptionCode) and a user line whose code is
//   longer than 25 characters (kLongUserCode). Fans carry the engineer's notes.
// - kQuoteArena: plus freight $240; one fan whose user line is a credit (negative price):
//   placed on the workbench, the credit is a bench line printed in parentheses.

#include <QStringList>

namespace platform {
class SqlDatabase;
}

namespace demodata {

inline constexpr const char* kQuoteHospital = "Northfield Community Hospital - Central Plant";
inline constexpr const char* kQuoteConvention = "Fargo Convention Center - Exhibit Hall";
inline constexpr const char* kQuoteUniversity = "Bemidji State University - Science Building";
inline constexpr const char* kQuoteArena = "Moorhead Ice Arena - Exhaust Retrofit";

inline constexpr const char* kHospitalProductModel = "6J-16";
inline constexpr const char* kHospitalProductSeries = "6J";
inline constexpr int kConventionOtherItems = 45;
inline constexpr const char* kObsoleteOptionCode = "ICS-20";
inline constexpr const char* kLongUserCode = "SEISMIC-RESTRAINT-CERT-OSHPD";
inline constexpr const char* kArenaCreditCode = "CR-ISO-0871";

// The [Reference] names written, in order.
QStringList QuotationProjectNames();

// Writes the projects into a database whose price catalogue and earlier demo projects are
// filled (drives are taken from fans already quoted). Throws std::runtime_error when a
// catalogue row the projects name is missing.
void WriteQuotationProjects(platform::SqlDatabase& db);

} // namespace demodata
