#pragma once
// The widget-free steps of the fan program's start-up: folders, locale test, opening the
// catalogue folder and the price/order database, the registry values and the update-reminder
// date. The windowed sequence that calls them is in gui/startup.cpp.

#include "platform/db_error.h"

#include <QString>
#include <functional>

// The desktop's version as major.minor.build: "10.0." and the kernel's major number here.
QString GetWindowsVersion();
// Sets gLayoutMarginX/Y from a version text: 150/250 twips from major version 10 on, and when
// the version cannot be read; 0 below.
void SetLayoutMargins(const QString& versionText);

// True when the number format uses "." as decimal and "," as grouping symbol; shows the
// messages for the failing tests when asked to.
bool CheckRegionalSettings(bool showMessages);
// The same tests on given symbols (the locale's decimal point and the second character of its
// formatted 1000).
bool CheckRegionalSymbols(QChar decimalSecondChar, QChar groupSecondChar, bool showMessages);

// The program folder: $ZEPHAL13_HOME when set, else the user's application data folder.
QString DefaultProgramFolder();

// Sets gDataPath, gPriceDbPath and the picture paths, then reads Setup.Dta; a failure of the
// preferences reading is shown here and does not stop the start-up.
void InitPaths();

// Opens the catalogue folder and the price/order database, upgrades the schema, loads the
// settings row, keeps the project the cart had open when the program ended hard (never named,
// holding lines or a workbench fan) and deletes the other temporary cart orders.
// Throws platform::DbError (or std::exception) with the text to show when the start-up must end.
void OpenDatabases();
// What the start says when one of its files could not be written, in place of the bare failure:
// `outcome` ("Zephal13 cannot start"), because `file` ("the price database", at path) may not be
// written or its disk is full, and what to do before the next start. Any other failure comes
// back as it is.
platform::DbError CannotWriteAtStart(
    const platform::DbError& error, const QString& outcome, const QString& file, const QString& path);
// Reads the availability table through once, so that a damaged table stops the start-up.
void ReadAvailabilityTable();

// Install\Location and Install\Version, written when they differ.
void WriteInstallSettings();

// What the start-up decides about the update reminder: writes the first reminder date when none
// is stored and answers whether the reminder is due now.
bool WebUpdateReminderDue();

// Later parts of the program plug their windows into the start-up here; a step whose window is
// not part of this build is skipped.
struct StartupHooks {
    // The price-update window: merges tmpPrice.mdb and removes it.
    std::function<void()> pendingPriceUpdate;
    // Settles what a price merge killed part way left in the program folder (its copy of the price
    // database, its temporaries); runs once the price database is open.
    std::function<void()> interruptedPriceMerge;
    // Places the workbench fans an end left on disk without placing them (a kill, a crash) in
    // their projects and tells the user; runs once the price database is open, before anything
    // reads or empties the bench lines (a waiting price update's merge among them). Throws the
    // start's words when it cannot write what it must place: the start ends there.
    std::function<void()> workbenchLeftAtEnd;
    // The first-run welcome: preselect -1 none, 0 rep/distributor/consultant, 1 manufacturer.
    std::function<void(int preselect)> firstRunWelcome;
    // The web-update reminder.
    std::function<void()> webUpdateReminder;
    // Opens a saved report page file given on the command line.
    std::function<void(const QString& path)> openSavedReport;
};
StartupHooks& startupHooks();

// Settles what a price merge killed part way left behind, before a waiting update is merged (the
// merge of this start would otherwise find the leftovers of the last one).
void SettleInterruptedPriceMerge();
// Places what an end left on the workbenches (the cart's hook).
void PlaceWorkbenchFansLeftAtEnd();
// What the start says of the cart's project it kept (empty when none), once: the workbench's box
// says it first, before the fans it placed, in that project too.
QString TakeCartProjectKeptAtStart();
// When tmpPrice.mdb waits in the program folder, runs the price-update window.
void CheckPendingPriceUpdate();

// The first-run decisions: the welcome window when Configed.Cfg is missing, else, when no price
// region marker file exists, the price region from the company record (the welcome window when
// that fails).
void RunFirstRunDecisions();
