/*
 * Turns the province or state on the company record into a marker file in the program folder, and
 * the markers into the price column and country held in the globals. SetPriceRegion looks the
 * record up in the region table and replaces the marker; SelectPriceList looks only at which
 * marker files exist. The two meet in those files alone, so a changed region reaches the globals
 * only when SelectPriceList runs after SetPriceRegion. Both need gAppPath set, and SetPriceRegion
 * also needs the catalogue database open.
 */
#include "shell/price_region.h"

#include "platform/clock.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/startup_core.h"

#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace platform;

namespace {

// RemoveInterruptedSaves lists these same three names to clear up their unfinished saves, so a
// name changed here must be changed there as well.
const QString kUsMarker = QStringLiteral("prcusa.dat");
const QString kCanadaMarker = QStringLiteral("prccan.dat");
const QString kOtherMarker = QStringLiteral("prcoth.dat");

// The kind decides the marker: 1 Canada, 2 United States, 3 elsewhere, and 0 for a heading row
// that has none. A row's position is the number SetPriceRegion returns, so moving rows changes its
// results.
struct RegionRow {
    const char* code;
    const char* name;
    int16_t kind;
};

// Codes and names as the company records hold them, typing errors included ("KA" for Kansas,
// "NF" for Newfoundland, "Alask", "Tennesse"): records written by earlier versions match them.
constexpr RegionRow kRegions[kRegionCount] = {
    { "[Canada", "Provinces]", 0 },
    { "AB", "Alberta", 1 },
    { "BC", "British Columbia", 1 },
    { "MB", "Manitoba", 1 },
    { "NB", "New Brunswick", 1 },
    { "NF", "Newfoundland", 1 },
    { "NT", "Northwest Territories", 1 },
    { "NS", "Nova Scotia", 1 },
    { "NU", "Nunavut", 1 },
    { "ON", "Ontario", 1 },
    { "PE", "Prince Edward Island", 1 },
    { "QC", "Quebec", 1 },
    { "SK", "Saskatchewan", 1 },
    { "YT", "Yukon", 1 },
    { "[US", "States]", 0 },
    { "AK", "Alask", 2 },
    { "AL", "Alabama", 2 },
    { "AR", "Arkansas", 2 },
    { "AS", "American Samoa", 2 },
    { "AZ", "Arizona", 2 },
    { "CA", "California", 2 },
    { "CO", "Colorado", 2 },
    { "CT", "Connecticut", 2 },
    { "DC", "District of Columbia", 2 },
    { "DE", "Delaware", 2 },
    { "FL", "Florida", 2 },
    { "FM", "Federal States of Micronesia", 2 },
    { "GA", "Georgia", 2 },
    { "GU", "Guam", 2 },
    { "HI", "Hawaii", 2 },
    { "IA", "Iowa", 2 },
    { "ID", "Idaho", 2 },
    { "IL", "Illinois", 2 },
    { "IN", "Indiana", 2 },
    { "KA", "Kansas", 2 },
    { "KY", "Kentucky", 2 },
    { "LA", "Louisiana", 2 },
    { "MA", "Massachusetts", 2 },
    { "MD", "Maryland", 2 },
    { "ME", "Maine", 2 },
    { "MH", "Marshal Islands", 2 },
    { "MI", "Michigan", 2 },
    { "MN", "Minnesota", 2 },
    { "MO", "Missouri", 2 },
    { "MS", "Mississippi", 2 },
    { "MT", "Montana", 2 },
    { "NC", "North Carolina", 2 },
    { "ND", "North Dakota", 2 },
    { "NE", "Nebraska", 2 },
    { "NH", "New Hampshire", 2 },
    { "NJ", "New Jersey", 2 },
    { "NM", "New Mexico", 2 },
    { "NV", "Nevada", 2 },
    { "NY", "New York", 2 },
    { "OH", "Ohio", 2 },
    { "OK", "Oklahoma", 2 },
    { "OR", "Oregon", 2 },
    { "PA", "Pennsylvania", 2 },
    { "PR", "Puerto Rico", 2 },
    { "PW", "Palau", 2 },
    { "RI", "Rhode Island", 2 },
    { "SC", "South Carolina", 2 },
    { "SD", "South Dakota", 2 },
    { "TN", "Tennesse", 2 },
    { "TX", "Texas", 2 },
    { "UT", "Utah", 2 },
    { "VA", "Virginia", 2 },
    { "VI", "Virgin Island", 2 },
    { "VT", "Vermont", 2 },
    { "WA", "Washington", 2 },
    { "WI", "Wisconsin", 2 },
    { "WV", "West Virginia", 2 },
    { "WY", "Wyoming", 2 },
    { "N/A", "Other", 3 },
};

// The company record's province/state, in upper case; Null reads as empty. The table layer
// has already trimmed the padding of the fixed-width field.
QString companyProvince()
{
    if (!gDbfDb)
        throw DbError(QStringLiteral("The catalogue database is not open."));
    gDbfDb->requireTable(QStringLiteral("submit"));
    // Just the row stored first counts as the company record; later rows are ignored.
    QSqlQuery query = gDbfDb->select(QStringLiteral("Select * from [submit] order by rowid limit 1"));
    if (!query.next())
        throw DbError(QStringLiteral("The company card (submit.Dbf) has no row."));
    // A missing column gives -1 here and is reported as an error, so it can't pass for a province
    // left empty.
    int field = query.record().indexOf(QStringLiteral("Prov"));
    if (field < 0)
        throw DbError(QStringLiteral("The company card (submit.Dbf) has no field [Prov]."));
    return textOf(query.value(field)).toUpper();
}

// Expects the province in upper case, as companyProvince returns it, and gives the row number or
// -1. The whole table is searched by name before any code is tried: "ON" equals no name, then
// matches the code in row 9, Ontario.
int16_t findRegion(const RegionTable& table, const QString& province)
{
    if (province.isEmpty())
        return -1;
    for (int i = 0; i < kRegionCount; ++i)
        if (table[i].Name.toUpper() == province)
            return int16_t(i);
    for (int i = 0; i < kRegionCount; ++i)
        if (table[i].Code.toUpper() == province)
            return int16_t(i);
    return -1;
}

QString markerFor(int16_t kind)
{
    switch (kind) {
    case 1:
        return kCanadaMarker;
    case 2:
        return kUsMarker;
    case 3:
        return kOtherMarker;
    // Heading rows end up here; the empty name tells SetPriceRegion to write no marker.
    default:
        return QString();
    }
}

// Only the presence of a marker matters; its lines say when and by which version it was made.
void writeMarker(const QString& fileName, const QString& regionName)
{
    QLocale locale = QLocale::system();
    QDateTime stamp = now();
    QStringList lines = {
        locale.toString(stamp.date(), QLocale::ShortFormat) + QLatin1Char(' ')
            + locale.toString(stamp.time(), QLocale::LongFormat),
        QStringLiteral("Version:") + VersionText(),
        regionName,
    };
    // The text filled in here chooses the exception: with no reason given a plain access error is
    // thrown, otherwise one that carries the reason and the path.
    QString error;
    const QString path = resolvePath(gAppPath, fileName);
    if (!writeTextLines(path, lines, &error)) {
        if (error.isEmpty())
            throw DbError(QStringLiteral("Path/File access error"));
        // Without the marker the region is asked for again at the next start, once there is room.
        throw CannotWriteAtStart(DbError(error), QStringLiteral("Zephal13 could not finish setting up"),
            QStringLiteral("the price region marker"), path);
    }
}

} // namespace

void FillRegionTable(RegionTable& table)
{
    for (int i = 0; i < kRegionCount; ++i)
        table[i] = RegionEntry { QString::fromLatin1(kRegions[i].code), QString::fromLatin1(kRegions[i].name),
            kRegions[i].kind };
}

// Returns the row of the company's region, or -1 when the province is empty, unknown or can't be
// read.
int16_t SetPriceRegion()
{
    RegionTable table;
    FillRegionTable(table);
    int16_t result = -1;
    try {
        // Set before any file is touched, so an error caught later, while the marker is written,
        // still returns the row found.
        result = findRegion(table, companyProvince());
        // Leaving before the deletions keeps the present markers when the province matches no row.
        if (result == -1)
            return result;
        // The old markers go before the new one is written, because SelectPriceList lets the US
        // marker win: one left over from an earlier region would keep US prices for a company now
        // in Canada.
        for (const QString& name : { kUsMarker, kCanadaMarker, kOtherMarker })
            deleteFileQuietly(resolvePath(gAppPath, name));
        QString marker = markerFor(table[result].Kind);
        if (!marker.isEmpty())
            writeMarker(marker, table[result].Name);
    } catch (const DbError& error) {
        ShowError(error.description());
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
    return result;
}

// Canadian prices need the Canadian marker and no US marker. Every other case, including no marker
// at all or just the one for other countries, takes the US price column.
void SelectPriceList()
{
    gCanadaPricing = false;
    if (!fileExists(resolvePath(gAppPath, kUsMarker)) && fileExists(resolvePath(gAppPath, kCanadaMarker)))
        gCanadaPricing = true;
    gPriceField = gCanadaPricing ? QStringLiteral("Canada Price") : QStringLiteral("US Price");
    gPriceCountry = gCanadaPricing ? QStringLiteral("Canada") : QStringLiteral("US");
}
