#pragma once
// The drive window's printout of the alternate drives: the active customer card beside
// the maker's address, the fan, the drive inputs and every drive the last search found, one row
// each. It goes straight to the program's printer: no dialog, no preview. A table that does not
// fit on the page goes on to the next one under its column headings again.

#include <QString>
#include <vector>

struct ContractCard;

namespace platform {
class PrintSurface;
}

// What the printout shows, as the drive window holds it.
struct AlternateDrivesPage {
    QString seriesCaption;    // Label17: "Series ... Model ..."
    QString model;
    // Model texts 12 (part number), 6 (wheel diameter, in) and 5 (shaft diameter, in).
    QString partNumber, wheelDiameter, shaftDiameter;
    bool imperial = true;     // false prints the diameters in centimetres and millimetres
    QString motorFrame, motorHp, motorPosition, centreDistance, requiredRpm;
    int motorRpmOption = 1;   // op1mtrrpm: 1 "1750", 2 "3450", 3 "Other:"
    QString rpmOtherText;     // txtRPMOther
    struct Drive {
        // Pulleys already in the chosen pulley maker's numbering.
        QString motorPulley, turnsOpen, belt, bushing, blowerPulley, minRpm, maxRpm;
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
void PaintAlternateDrives(platform::PrintSurface& surface, const AlternateDrivesPage& page, const ContractCard& card,
                          const QString& bushingFile, double printableHeight);

// The whole printout on the program's printer: the card of CONTRACT.DBF first ("No Default
// Contractor was found!" and nothing printed without one), then the document. A failure shows
// its text and sends nothing. True when the document went out.
bool PrintAlternateDrivesPage(const AlternateDrivesPage& page);
