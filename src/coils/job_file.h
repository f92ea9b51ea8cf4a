#pragma once
// Coil job files (*.coi): the 24 inputs of the design window, one value a line, Windows-1252
// text with CR LF line ends, in this order:
//   1 duty type  2 tubes pulled  3 tube pattern  4 wet or dry  5 rows  6 circuits  7 fin height
//   8 fin length  9 fin density  10 surface  11 gal/min  12 fluid temperature  13 specific heat
//   14 specific gravity  15 air dry bulb  16 air wet bulb  17 "True" when "CFM" is chosen
//   18 "True" when "Face Velocity" is chosen  19 minimum  20 step  21 maximum
//   22 tubes per circuit  23 refrigerant  24 condensing temperature
// Texts are stored exactly as the fields hold them (blanks of the tube patterns included).

#include "coils/engine/coil_state.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace coils {

constexpr int kJobFileLines = 24;

// Filter of the open and save dialogs.
QString jobFileFilter();
// Title of the save dialog.
QString jobFileSaveTitle();

// The 24 lines of the inputs.
QStringList JobFileLines(const CoilDesignInputs& inputs);

// What a job file holds: the field texts, and for each of the two option items its truth value
// (nullopt when the line is no truth value: the item is then left as it is).
struct JobFileContents {
    CoilDesignInputs inputs;
    std::optional<bool> cfmChosen; // line 17
    std::optional<bool> faceVelocityChosen; // line 18
};

// Reads 24 lines (more are passed over). The caller checks the count first.
JobFileContents ParseJobFileLines(const QStringList& lines);

// The truth value of an option line: "True"/"False" in any letter case, or a number (0 False).
std::optional<bool> TruthValue(const QString& text);

// Opening a job file. On failure message holds the text to show, naming the file.
struct JobFileReadResult {
    bool ok = false;
    JobFileContents contents;
    QString message;
};
JobFileReadResult ReadJobFile(const QString& path);

// Writing a job file through a temporary file. On failure the message is the coil program's
// error text for what went wrong ("ERROR 61: Disk Full", "ERROR 76: That path doesn't exist.",
// "ERROR 75 occurred." for a file or folder that may not be written, ...).
bool WriteJobFile(const QString& path, const CoilDesignInputs& inputs, QString* message = nullptr);

// The coil program's text for a file error number (52, 53, 54, 55, 57, 61, 64, 68, 71, 76, 340,
// 424, 450; any other number gives "ERROR <n> occurred."). drive names the drive of number 68.
QString fileErrorMessage(int number, const QString& drive = QString());

} // namespace coils
