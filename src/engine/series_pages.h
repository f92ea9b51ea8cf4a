#pragma once
// The maker's product page of a series, opened in the user's browser by the "&Web Info" action
// of the blower selection and the "&Series Info" action of the direct-drive selection. The
// price/order database names the page of every series it lists ([Series].[SeriesURL]); a series
// it does not list falls back on the program's own table of pages on the maker's site.

#include "platform/app_settings.h"

#include <QString>

// Scheme and host of the maker's web site that the built-in pages lie on; a host given without
// a scheme is taken as https.
inline constexpr platform::SettingKey kSeriesSiteHost { "Web", "SeriesSiteHost",
    "https://www.tarno.example" };

// The address of the built-in page of a series: the site, "/HVAC/" and the page of the first
// table row one of whose codes equals the series (letter case counts); the HVAC section itself
// (the site and "/HVAC") for a series the table does not know; empty for "585C", whose row has
// no page.
QString BuiltInSeriesPage(const QString& series);

// Where the page of a series comes from. A [Series] row decides even when its address is empty
// or no web address: such a series has no page.
struct SeriesPage {
    bool fromPriceDatabase = false;
    QString address;
};
// Reads the series' [Series] row of gPriceDb (a bound value). Throws platform::DbError.
SeriesPage FindSeriesPage(const QString& series);

// The help topic of a series, also left in gSeries.HelpContext: field 6 of the first record of
// SERIES.DTA whose code equals the series (letter case counts); 100 when none does. Throws
// SeriesFileError (the file missing, a record that cannot be read) or std::runtime_error when the file cannot
// be read.
int SeriesHelpTopic(const QString& series);

// Opens the page of the series. An address of the price database opens only when it is an http
// or https address (an address in the data must never start a program) and what the browser
// does is not examined; a series without a row there opens its built-in page, and when that
// fails the user is told why. Before platform version 6 the user may take the help instead: the
// series' topic is looked up in SERIES.DTA, and the help document
// help/Zephal13Help.pdf of the data folder opens at its start (a PDF has no topic numbers).
// Errors are shown in a message box with their text.
void OpenSeriesWebPage(const QString& series);
// The same, with the platform version ("major.minor.build") given by the caller.
void OpenSeriesWebPage(const QString& series, const QString& systemVersion);
