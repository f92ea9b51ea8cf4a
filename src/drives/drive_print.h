#pragma once
// The drive window's printout of the alternate drives: the active customer card beside
// the maker's address, the fan, the drive inputs and every drive the last search found, one row
// each. It opens in the report preview, from which it is printed (with the print dialog), saved as
// PDF or another file, or e-mailed, as every other report of the program: a machine without a
// printer still gets the document. A table that does not fit on the page goes on to the next one
// under its column headings again.

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class QWidget;
struct ContractCard;

namespace platform {
class PrintSurface;
class Report;
struct Page;
} // namespace platform

// What the printout shows, as the drive window holds it.
struct AlternateDrivesPage {
    QString seriesCaption; // Label17: "Series ... Model ..."
    QString model;
    // Model texts 12 (part number), 6 (wheel diameter, in) and 5 (shaft diameter, in).
    QString partNumber, wheelDiameter, shaftDiameter;
    bool imperial = true; // false prints the diameters in centimetres and millimetres
    QString motorFrame, motorHp, motorPosition, centreDistance, requiredRpm;
    int motorRpmOption = 1; // op1mtrrpm: 1 "1750", 2 "3450", 3 "Other:"
    QString rpmOtherText; // txtRPMOther
    struct Drive {
        // Pulleys already in the chosen pulley maker's numbering.
        QString motorPulley, turnsOpen, belt, bushing, blowerPulley, minRpm, maxRpm;
        // The blower sheave's own name ("2BK72"), whose groove count the belts follow; when empty,
        // the printed pulley's.
        QString blowerSheave;
    };
    std::vector<Drive> drives;
};

// The reference text BUSHING.DTA gives a bushing part number: the first pair whose number
// equals the number the text reads as, empty when none does. Throws std::runtime_error when the
// file cannot be read.
QString BushingReference(const QString& bushingFile, const QString& bushing);

// Paints the whole document on a begun surface in twips; the table continues on a new page
// with its headings when the next row would pass `printableHeight` (twips). BUSHING.DTA is read
// from `bushingFile` for each row. Throws std::runtime_error when a file cannot be read.
void PaintAlternateDrives(platform::PrintSurface& surface, const AlternateDrivesPage& page,
    const ContractCard& card, const QString& bushingFile, double printableHeight);

// The pages of the printout for the card, on the program's paper (see DrivePrintoutPaper).
// Throws std::runtime_error when BUSHING.DTA cannot be read.
QList<platform::Page> AlternateDrivesPages(
    const AlternateDrivesPage& page, const ContractCard& card, const QString& bushingFile);

// The printout as its preview report ("rptAlternateDrives"): the card of CONTRACT.DBF first ("No
// Default Contractor was found!" and no report without one), then the pages. A failure shows its
// text and gives no report.
std::unique_ptr<platform::Report> CreateAlternateDrivesReport(const AlternateDrivesPage& page);

// "&Print Drives": the printout in its preview, modal over `owner`.
void ShowAlternateDrives(QWidget* owner, const AlternateDrivesPage& page);
