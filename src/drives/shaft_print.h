#pragma once
// The shaft window's printout: the printer dialog, then one page - the letterhead with the active
// customer card and the maker's address, the inputs, the offered shaft sizes with their bearing
// life and critical speed, the bearing forces, the minimum diameter and the arrangement's photo.
//
// Cancel in the dialog prints nothing. A failure inside the page aborts the job, so no half page
// reaches the printer. The printer chosen in the dialog prints this page only: afterwards the
// program's printer is the one it had before; the desktop's default printer is never touched.

#include <QString>
#include <cstdint>

class shaft43;

// Left print position and the top of the last rule drawn, twips; shared by the drive printouts.
extern int16_t gPrintLeft;
extern int16_t gPrintRuleTop;

// "&Print" of the shaft window.
void PrintShaftPage(shaft43& form);
// Makes the named printer the program's printer again (not the desktop's default).
void RestoreDefaultPrinter(const QString& deviceName);
