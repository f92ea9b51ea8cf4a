#include "demodata/quick_submittal_data.h"

#include "platform/sql_database.h"

#include <cmath>

namespace demodata {

namespace {

struct PlenumSeries {
    const char* series;
    const char* include;
    const char* exclude;
    bool carbonFilters;
    bool noBoxOrCover;
};

// The motor codes are those of the direct-drive plenum motors in [Motors]: the compact base
// takes no large frames (CB_), the low-speed line no two-pole motors (LS_).
const PlenumSeries kPlenumSeries[] = {
    { "XQJDC", "DDP_", "CB_", true, false },
    { "XQJDP", "DDP_", "", false, true },
    { "XQJDL", "DDP_STD_", "LS_", false, false },
};

struct PriceListOption {
    const char* partNumber;
    const char* description;
    int listOrder;
    bool us;
    bool canada;
    double usPrice;
};

// Labels and listings a buyer needs in one country only.
const PriceListOption kPriceListOptions[] = {
    { "UL705", "UL 705 Listed Motor Controls", 5, true, false, 185 },
    { "CSA-LBL", "CSA Certified Label", 5, false, true, 140 },
    { "NFPA-SPK", "NFPA Spark Resistant Construction, Type B", 6, true, true, 320 },
};

} // namespace

void WriteQuickSubmittalData(platform::SqlDatabase& db)
{
    for (const PlenumSeries& s : kPlenumSeries) {
        db.execute(
            QStringLiteral("Update [Series] set [Include]=?, [Exclude]=?, [Carbon Filters]=?, [No DS Box]=?, "
                           "[No DS Cover]=?, [No Disconnect Switch]=0 where [Series]=?"),
            { QLatin1String(s.include), QLatin1String(s.exclude), s.carbonFilters ? -1 : 0,
                s.noBoxOrCover ? -1 : 0, s.noBoxOrCover ? -1 : 0, QLatin1String(s.series) });
    }
    for (const PriceListOption& o : kPriceListOptions) {
        db.insertRow(QStringLiteral("Options"),
            { { "Part Number", o.partNumber }, { "Description", o.description }, { "Carbon Filter", 0 },
                { "Disconnect Switch", 0 }, { "DS Box", 0 }, { "DS Cover", 0 }, { "DS Enclosure", 0 },
                { "By Wheel Size", 0 }, { "Multiple Quantity", 1 }, { "List Order", o.listOrder },
                { "US", o.us ? -1 : 0 }, { "Canada", o.canada ? -1 : 0 }, { "Obsolete", 0 } });
        // Offered on every direct-drive plenum fan and on the VJN090 exhausters.
        for (const char* series : { "XQJDC", "XQJDP", "XQJDL", "VJNUDV" })
            db.insertRow(QStringLiteral("Option Index"),
                { { "Series", series }, { "Model", QString() }, { "Part Number", o.partNumber },
                    { "Reference", o.partNumber }, { "US Price", o.usPrice },
                    { "Canada Price", std::round(o.usPrice * 1.33 / 5) * 5 }, { "Multiplier", 1 },
                    { "Net Weight", 2 }, { "Ship Weight", 3 }, { "Exclusive", QString() },
                    { "Obsolete", 0 } });
    }
}

} // namespace demodata
