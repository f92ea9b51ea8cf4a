#pragma once
// The price region: which of the two price lists (US or Canadian) the program prices from. A
// marker file in the program folder (prcusa.dat, prccan.dat, prcoth.dat) holds the choice; it is
// derived from the province or state of the user's company record.

#include <QString>
#include <array>
#include <cstdint>

// One entry of the province/state table.
struct RegionEntry {
    QString Code; // postal abbreviation, stored in the company record's PROV
    QString Name; // full name, shown and written into the marker file
    int16_t Kind = 0; // 0 heading, 1 Canadian province/territory, 2 US state/territory, 3 other
};

inline constexpr int kRegionCount = 74;
using RegionTable = std::array<RegionEntry, kRegionCount>;

// Writes the 74 entries (indexes 0 to 73), overwriting what the table held.
void FillRegionTable(RegionTable& table);

// Finds the company record's province/state (the first row's Prov of the catalogue table
// submit) in the table, first by name and then by code, without regard to case. Returns the
// entry's index, or -1 when nothing matches (the marker files are then left alone). On a match
// the three marker files are deleted and the one of the entry's kind is written (none for a
// heading entry). Failures are shown with ShowError; the result is what it was at that moment.
int16_t SetPriceRegion();

// Sets gCanadaPricing, gPriceField and gPriceCountry from the marker file present: the
// Canadian list only when prccan.dat is there and prcusa.dat is not.
void SelectPriceList();
