#pragma once
// What the quick submittal reads beyond the catalogue's own rows: the motor filters of the three
// direct-drive plenum series (XQJDC with carbon filters, XQJDP without disconnect boxes or
// covers, XQJDL with its own exclusions), and options sold on one price list only, with their
// list order, so that the option list differs between the US and Canadian price lists.

namespace platform {
class SqlDatabase;
}

namespace demodata {

// Updates the plenum series' [Series] rows and adds the price-list options. Runs after the
// series and options are written. Throws platform::DbError.
void WriteQuickSubmittalData(platform::SqlDatabase& db);

} // namespace demodata
