#pragma once
// The engineering report: the design window's coil on paper. A header, the date, the user's
// "Prepared By:" block beside the customer's "Prepared For:" block, the coil and fluid
// properties as the design window's entries stand, and a table with one row per airflow step of
// the last calculation, carried over as many pages as it needs under its heading lines.
//
// Page units are millimetres with x = 0 lying 21 mm right of and y = 0 lying 7 mm below the top
// left corner of the printable area; the page is 170 mm wide between the rules.

#include "coils/coils_ini.h"
#include "platform/gui/print_surface.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace coils {

// The customer's contact block as the "Prepared For:" window holds it; it lives only while the
// program runs.
struct PreparedForInfo {
    QString TXTForsFirstName;
    QString TXTForsLastName;
    QString TXTForsCompany;
    QString TXTForsStreet;
    QString TXTForsCityStateZip;
    QString TXTForsPhone;
    QString TXTForsFax;
};

// One row of the results table: one airflow step. An empty optional is a result the step does
// not have (the cell stays blank).
struct EngineeringReportRow {
    double cfm = 0; // CFM
    double faceVelocity = 0; // FPM
    double capacity = 0; // BTU/Hr: corrected for water and steam coils, as rated for refrigerant
    double airPressDrop = 0; // in. of water
    // Leaving water temperature (F) on the water heading set, the refrigerant pressure drop
    // (psi) on the refrigerant set.
    std::optional<double> fifth;
    std::optional<double> leavingDryBulb; // F
    std::optional<double> leavingWetBulb; // F
    std::optional<double> sensibleCapacity; // BTU/Hr
};

// Everything the report prints, read from the windows and the engine state at printing time.
struct EngineeringReportInputs {
    QString caption; // the design window's title
    PreparedByInfo preparedBy;
    PreparedForInfo preparedFor;
    // Coil properties: the two halves of the tube pattern, then the entries' texts.
    QString tubeSpacing, tubeSize;
    QString coilSurface, dutyType, finDensity, finHeight, finLength, numberOfRows, wetOrDry;
    QString tubesPulled, circuitsInParallel, tubesInSeries;
    // Fluid properties: the entries' texts.
    QString specificGravity, specificHeat, galPerMin, tempOfFluid, airDryBulb, airWetBulb;
    QString refrigerantType, condenserTemp;
    double fluidTemp = 0; // F; for steam the saturation temperature of the pressure entry
    std::optional<double> liquidPressDrop; // ft of water at step 1, when computed
    bool refrigerantCoil = false; // selects the refrigerant heading set and table columns
    std::vector<EngineeringReportRow> rows; // steps 1 .. gNumSteps + 1
};

// Reads the design window, the two contact blocks and the last calculation's results.
EngineeringReportInputs ReadEngineeringReportInputs();

// The four heading lines of the table; the blanks set the words over the columns in 12 point
// Arial.
QStringList EngineeringReportHeadings(bool refrigerantCoil);

// One copy on a begun surface. Returns false with the reason when a value cannot be printed; the
// copy is then unfinished and must be aborted. The unit is twips again when it returns, whatever
// happened.
bool PrintEngineeringReport(platform::PrintSurface& surface, const EngineeringReportInputs& in,
    const QDateTime& printedAt, QString* failure);

} // namespace coils
