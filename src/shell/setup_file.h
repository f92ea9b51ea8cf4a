#pragma once
// The preferences file Setup.Dta of the program folder and the one-time registration of the
// saved-report file type with the desktop.

#include <QString>

// Read mode: reads Setup.Dta into the preference globals (any failure there gives every
// preference its fallback value, silently), then counts the records of MODELS.DTA of the data
// folder into gModelCount. A failure of that count is passed on as std::runtime_error whose
// text the caller shows.
// Write mode: writes the ten lines of Setup.Dta from the globals. A file that cannot be written
// stays whole as it was, and a message box says so with the reason.
void ProcessSetupFile(bool readMode);
// Setup.Dta of the program folder.
QString SetupFilePath();
// Write mode without the message box: false, the old file whole and the reason (naming the file)
// in *error, when the file cannot be written.
bool WriteSetupFile(QString* error);

// Registers the saved report page files (*.rdf) with the desktop, once per installation: a
// MIME type and a desktop entry that opens them with this program, then the marker file
// Associat7.Dat in the program folder. Nothing happens while that marker exists and is not
// empty. Every failure is ignored.
void RegisterReportFileType();
