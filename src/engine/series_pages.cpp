/*
 * Opens the web page of a series, preferring the address in the price database over the built-in
 * table. OpenSeriesWebPage asks FindSeriesPage, which reads the [Series] row through gPriceDb and
 * falls back on BuiltInSeriesPage. Which source answered also decides how a failure is handled: a
 * database address goes to openUrlOrSay, while a built-in page that will not open ends in
 * reportUnreachablePage, which may offer the help document. That path looks the topic up with
 * SeriesHelpTopic, which leaves its result in gSeries. gPriceDb has to be open beforehand, even
 * for a series that ends up in the table.
 */
#include "engine/series_pages.h"

#include "engine/series_file.h"

#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/startup_core.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <initializer_list>
#include <stdexcept>

using namespace platform;

namespace {

// One row of the table. An initializer_list does not own its strings' array; the array lives as
// long as the row here because the rows are built in place in a namespace-scope constant. Rows
// copied out of a temporary would be left pointing at nothing.
struct BuiltInPage {
    std::initializer_list<const char*> codes;
    // Joined to the address as it stands, without escaping, so a blank has to be written as %20,
    // as in the 5785DD-EC row.
    const char* page; // under the HVAC section; nullptr: the row has no page
};

// Tried in this order; the first row naming the series wins.
const BuiltInPage kBuiltInPages[] = {
    { { "585BI" }, "Equipment_Blowers/585_BI_Backward_Inclined_Blower" },
    { { "ERH-D-EC" }, "Green_Products/ERH_D_EC_Direct_Drive_Square_Inline_Blowers" },
    { { "485DD-EC" }, "Green_Products/Green_Series_485DD_Forward_Curved_Roof_Exhauster" },
    { { "RKRDD-EC" }, "Green_Products/Green_Series_RKRDD_Fresh_Air_Supply_Unit" },
    { { "285DD-EC" }, "Green_Products/Green_Series_285DD_Filtered_Fresh_Air_Supply_Units" },
    { { "RKEDD-EC" }, "Green_Products/Green_Series_RKEDD_Fresh_Air_Supply_Unit" },
    { { "5785DD-EC" }, "Green_Products/Green_Series_5785DD_FC%20Inline_Duct_Blowers" },
    { { "785DD-EC" }, "Green_Products/Green_Series_785DD_FC_Inline_Duct_Blowers" },
    { { "785", "KQJ" }, "Duct_Ventilation/785_Series_Forward_Curved_Inline_Duct_Blowers" },
    { { "5785", "5785-2" }, "Duct_Ventilation/5785_Series_Forward_Curved_Inline_Duct_Blowers" },
    { { "5785VIB" }, "Duct_Ventilation/5785_VIB_Series_Forward_Curved_Inline_Duct_Blowers" },
    { { "XZPB" }, "Duct_Ventilation/XZPB_Series_Inline_Duct_Fans" },
    { { "VNB" }, "Duct_Ventilation/VNB_Inline_Duct_Fan" },
    { { "385" }, "Duct_Ventilation/385_Series_FC_Exhauster_Belt_Drive_Utility_Blowers" },
    { { "XRH-B" }, "Duct_Ventilation/XRH_B_Belt_Drive_Square_Inline_Blowers" },
    { { "XRH-D" }, "Duct_Ventilation/XRH_D_BI_Direct_Drive_Square_Inline_Blowers" },
    { { "XQJ" }, "Duct_Ventilation/XQJ_Series_Flat_Blade_Plenum_Fans" },
    { { "XQJ-AF" }, "Duct_Ventilation/XQJ_AF_Series_Air_Foil_Blade_Plenum_Fans" },
    { { "GFV", "DFV" }, "Duct_Ventilation/GFV_DFV_MFV_Belt_Drive_Tube_Axial_Duct_Fans" },
    { { "DDV" }, "Duct_Ventilation/DDV_Direct_Drive_Tube_Axial_Duct_Fans" },
    { { "GK", "GKAW" }, "Roof_Mounted_Ventilation/GK_Series_Belt_Drive_Utility_Blowers" },
    { { "GKRM", "GKRMAW" }, "Roof_Mounted_Ventilation/GK_RM_Series_Belt_Drive_Utility_Blowers" },
    { { "885" }, "Roof_Mounted_Ventilation/885_Series_FC_Exhauster_Belt_Drive_Utility_Blowers" },
    { { "VJN" }, "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_VJN_Series" },
    { { "RGRM" }, "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_RGRM_Belt_Drive_Upblast" },
    { { "RXUB" }, "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_RXUB_Direct_Drive_Upblast" },
    { { "RG" }, "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_RG_Belt_Drive_Downblast" },
    { { "RX" }, "Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_RX_Direct_Drive_Downblast" },
    { { "485" }, "Roof_Mounted_Ventilation/485_Series_Forward_Curved_Roof_Exhauster" },
    { { "285" }, "Roof_Mounted_Ventilation/285_Filtered_Fresh_Air_Supply_Units" },
    { { "MPL" }, "Roof_Mounted_Ventilation/MPL_Series_Horizontal_Restaurant_Exhausters" },
    { { "PG" }, "Roof_Mounted_Ventilation/Roof_Exhausters_Belt_Drive_PG_Series" },
    { { "PFV" }, "Roof_Mounted_Ventilation/Roof_Exhausters_Belt_Drive_PFV_Series" },
    { { "PX" }, "Roof_Mounted_Ventilation/Roof_Exhausters_Direct_Drive_PX_Series" },
    { { "RKR" }, "Roof_Mounted_Ventilation/Side_Intake_Filtered_Fresh_Air_Supply_Units" },
    { { "NGJ" }, "Wall_Mounted_Shutter_Fans/NGJ_Belt_Drive_Wall_Fans" },
    { { "NG" }, "Wall_Mounted_Shutter_Fans/NG_Belt_Drive_Wall_Fans" },
    { { "RNG" }, "Wall_Mounted_Shutter_Fans/RNG_Belt_Drive_Wall_Fans" },
    { { "MW" }, "Wall_Mounted_Shutter_Fans/MW_Belt_Drive_Wall_Fans" },
    { { "MWV" }, "Wall_Mounted_Shutter_Fans/MWV_Belt_Drive_Wall_Fans" },
    { { "VDD" }, "Wall_Mounted_Shutter_Fans/VDD_Direct_Drive_Wall_Fans" },
    { { "DDQ" }, "Wall_Mounted_Shutter_Fans/DDQ_Series_Direct_Drive_Wall_Fans" },
    { { "DDR" }, "Wall_Mounted_Shutter_Fans/DDR_Series_Direct_Drive_Wall_Fans" },
    { { "VN" }, "Wall_Mounted_Shutter_Fans/VN_Series_Shutter_Mounted_Fans" },
    { { "Q" }, "Wall_Mounted_Shutter_Fans/Q_Series_Panel_Mounted_Fans" },
    { { "NZ" }, "Wall_Mounted_Shutter_Fans/NZ_Series_Exhaust_Fan" },
    { { "NZR" }, "Wall_Mounted_Shutter_Fans/NZR_Series_Exhaust_Shutter_Fan" },
    { { "X985" }, "Utility_Pressure_and_Radial_Blowers/X985_Series_Direct_Drive_Utility_Blowers" },
    { { "585" }, "Equipment_Blowers/585_Series_DWDI_Framed_Heavy_Duty_Blower" },
    { { "585C" }, nullptr },
    { { "GKDI" }, "Equipment_Blowers/585_C_Series_Economy_DWDI_Framed_Heavy_Duty_Blower" },
    { { "E" }, "Equipment_Blowers/E_Series_Double_Inlet_Belt_Drive_Blowers" },
    { { "EDD" }, "Equipment_Blowers/EDD_Series_Centrifugal_FC_DD_DWDI_Blowers" },
    { { "685" }, "Equipment_Blowers/685_Series_DWDI_Blowers_with_Frame" },
};

// The help topic of a series that SERIES.DTA does not list.
constexpr int kDefaultHelpTopic = 100;

// Scheme and host without a closing slash, so that callers can append "/HVAC" directly.
QString siteAddress()
{
    QString host = kSeriesSiteHost.read().trimmed();
    // A loop, since the setting may end in several slashes: "host//" becomes "host".
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    // Looks for "://" and not for one particular scheme, so a setting that names http keeps it.
    if (!host.contains(QStringLiteral("://")))
        host.prepend(QStringLiteral("https://"));
    return host;
}

// Major version from "major.minor.build"; a version that cannot be read counts as a new one.
bool isOldPlatform(const QString& systemVersion)
{
    // toInt clears ok for an empty or non-numeric part, and the result below is then false
    // whatever number came back.
    bool ok = false;
    const int major = systemVersion.section(QLatin1Char('.'), 0, 0).trimmed().toInt(&ok);
    // Compared as numbers: "5.1.2600" gives 5 and is old, "10.0.19045" gives 10 and is not, though
    // as text "10" would sort before "6".
    return ok && major < 6;
}

// The program's help document; the help of earlier versions had a topic per series, a PDF has
// none, so the document opens at its start.
QString helpDocument()
{
    return resolvePath(gDataPath, QStringLiteral("help/Zephal13Help.pdf"));
}

// Called for built-in pages that the shell could not open. The message box is the whole answer on
// a newer platform; an old one gets a question, and the help follows a Yes. What SeriesHelpTopic
// throws is not caught here but in OpenSeriesWebPage.
void reportUnreachablePage(const QString& series, const QString& systemVersion)
{
    if (!isOldPlatform(systemVersion)) {
        MsgBox(QStringLiteral("The series information is located on Brulexs's website.   Either you are not "
                              "connected to the internet or the web site currently not available.  Check you "
                              "internet connection and try again later."),
            MsgOk | MsgInformation);
        // Without this return the user would be asked the help question right after the notice.
        return;
    }
    if (AskYesNo(
            QStringLiteral("The series information is located on Brulex's website.   Either you are not "
                           "connected to the internet or the web site currently not available.  Check you "
                           "internet connection and try again later.  Do you want to use the help file from "
                           "the previous version of Zephal?"))
        != ResultYes)
        return;
    // The topic is looked up as before, so that a missing series file is reported; the help
    // document has no topics to open it on.
    SeriesHelpTopic(series);
    // Reached when the lookup above did not throw; a missing series file or an unreadable record
    // skips this step, and the user sees that error instead of the document.
    openDocumentOrSay(helpDocument());
}

} // namespace

// Walks the rows and compares whole codes, so "785DD-EC" does not stop at the "785" row. "5785-2"
// yields the site, "/HVAC/" and the page it shares with "5785".
QString BuiltInSeriesPage(const QString& series)
{
    for (const BuiltInPage& row : kBuiltInPages) {
        for (const char* code : row.codes) {
            // A row without a page returns here too, with an empty string; going on would end at
            // the general HVAC address and hide that the series has no page.
            if (series == QLatin1String(code))
                return row.page ? siteAddress() + QStringLiteral("/HVAC/") + QLatin1String(row.page)
                                : QString();
        }
    }
    // A text that is no code of the table, such as a model name with its size, also ends here.
    return siteAddress() + QStringLiteral("/HVAC");
}

// The flag in the result tells the caller which source answered, because an empty address can come
// from either one.
SeriesPage FindSeriesPage(const QString& series)
{
    // Tested before the pointer is used; the caller turns the exception into a message box.
    if (!gPriceDb)
        throw DbError(QStringLiteral("The price database is not open."));
    // The series is bound to the placeholder, so a quote in its name cannot break the statement.
    QSqlQuery query = gPriceDb->select(QStringLiteral("Select * from [Series] where [Series]=?"), { series });
    if (query.next()) {
        // indexOf gives -1 when the table has no such column. Because the query selects *, that is
        // no SQL error: the series counts as listed, with an empty address.
        const int column = query.record().indexOf(QStringLiteral("SeriesURL"));
        return { true, column >= 0 ? textOf(query.value(column)) : QString() };
    }
    return { false, BuiltInSeriesPage(series) };
}

// Scans the file from its start on each call and stops at the first match, so a damaged record is
// noticed when it stands before the series looked for, not when it stands after it.
int SeriesHelpTopic(const QString& series)
{
    vb::InputReader file = OpenSeriesFile();
    SeriesRecord record;
    // The end test lets a blank last line pass; reading on there would throw for a record cut
    // short.
    while (!AtSeriesFileEnd(file)) {
        // Reading a record sets gSeries.HelpContext to its topic.
        ReadSeriesRecord(file, record);
        // gSeries still holds the fields of this record, as no other has been read since.
        if (record.Code == series)
            return gSeries.HelpContext;
    }
    // Replaces the topic left by the last record read. gSeries.Hidden and gSeries.Text are not
    // reset and keep that record's values.
    gSeries.HelpContext = kDefaultHelpTopic;
    return gSeries.HelpContext;
}

// Supplies the running system's version; it matters when a built-in page fails to open.
void OpenSeriesWebPage(const QString& series)
{
    OpenSeriesWebPage(series, GetWindowsVersion());
}

// Catches what the lookup, the opening and the help path throw, so that a standard exception ends
// in a message box and not in the window's action.
void OpenSeriesWebPage(const QString& series, const QString& systemVersion)
{
    try {
        const SeriesPage page = FindSeriesPage(series);
        if (page.fromPriceDatabase) {
            // An empty address, or one that is no web address, is a series without a page. A page
            // that no program on the computer opens is said, as Help and the Library say it: the
            // button otherwise did nothing at all.
            openUrlOrSay(page.address);
            // A listed series stops here even if its page did not open: the built-in table is not
            // tried and the help is not offered.
            return;
        }
        // An empty address ("585C") is handed over too: the shell refuses it and the user
        // learns why.
        if (!shellService().openUrl(page.address))
            reportUnreachablePage(series, systemVersion);
    } catch (const DbError& error) {
        // Shown by the database error's own description, where the handler below goes through
        // ErrorText.
        MsgBox(error.description(), MsgOk);
    } catch (const std::exception& error) {
        // Also receives the series file's errors from the help lookup in reportUnreachablePage.
        MsgBox(platform::ErrorText(error), MsgOk);
    }
}
