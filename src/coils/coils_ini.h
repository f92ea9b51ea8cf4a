#pragma once
// Coils.ini: the few settings of the coil program that outlive a run (the user's own contact
// block, the program folder and the brand word), and the quit question of every orderly exit.
//
// The file is ten lines of Windows-1252 text, each ended by CR LF:
//   1 "False" (read and not used)   2..8 the PreparedByInfo   9 the program folder   10 the brand
// It is read once, while the design window loads, and written when the user confirms the contact
// block ("OK" of the user preferences window) and when the program ends through one of its
// orderly exits.

#include "coils/engine/coil_state.h"

#include <QString>
#include <QStringList>
#include <array>

namespace coils {

// The "Prepared By" entries of the user preferences window, which the engineering report prints.
// The user preferences window shows and edits this one copy.
struct PreparedByInfo {
    QString TXTUsersFirstName;
    QString TXTUsersLastName;
    QString TXTUsersCompany;
    QString TXTUsersStreet;
    QString TXTUsersCityStateZip;
    QString TXTUsersPhone;
    QString TXTUsersFax;

    // In the order of the file's lines 2 to 8.
    std::array<QString*, 7> fields();
    std::array<const QString*, 7> fields() const;
};

// The captions of the seven contact boxes, in their order (first name to fax).
extern const std::array<const char*, 7> kContactLabels;

// The contact block of the running program.
PreparedByInfo& preparedByInfo();
// Empties it, as at program start.
void ResetCoilsIni();

// The second brand's word: gBrand equal to it (exactly, letter case included) selects the second
// brand's captions and sheet header.
QString secondBrandWord();

// Full name of the settings file in a program folder (found whatever its letter case).
QString CoilsIniPath(const QString& programFolder);

// The ten lines as WriteCoilsIni writes them.
QStringList CoilsIniLines(const PreparedByInfo& info, const CoilEngineState& state);

// Reads Coils.ini of the program folder into the contact block, gProgramPath and gBrand. A
// missing or unreadable file is no error; a short file leaves the entries after its last line
// empty. gProgramPath ends as the program folder whatever line 9 held.
void ReadCoilsIni(const QString& programFolder, PreparedByInfo& info = preparedByInfo(),
    CoilEngineState& state = coilState());

// Why the file cannot keep the contact block as typed: a line per entry that holds a character
// Windows-1252 has no byte for ("The field Company Name cannot hold ..."), named by its
// caption; empty when every entry travels whole.
QString PreparedByRefusal(const PreparedByInfo& info);

// Writes the ten lines into the program folder through a temporary file (a crash never leaves
// half a file). Returns false with the reason in *error when it cannot be written, or when the
// contact block holds a character the file would turn into "?" (PreparedByRefusal; the old file
// then stays as it was).
bool WriteCoilsIni(const QString& programFolder, const PreparedByInfo& info = preparedByInfo(),
    const CoilEngineState& state = coilState(), QString* error = nullptr);

// The quit question of the coil program's windows: true when the user answers Yes.
bool ConfirmQuit();

// Message shown when the settings could not be stored at exit (the program ends all the same).
QString coilsIniNotWrittenMessage(const QString& reason);
// The same at the program's end, where a full disk or a file that may not be written is said with
// the file and what to do before the next start.
QString coilsIniNotWrittenAtEndMessage(const QString& programFolder, const QString& reason);
// The same when the preferences window's OK could not write them: the program writes them again as
// it ends.
QString coilsIniNotWrittenAtOkMessage(const QString& programFolder, const QString& reason);

} // namespace coils
