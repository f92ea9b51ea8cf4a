#pragma once
// The cart's submittals. "Submittal" works on the fan of the grid's current line: a rated fan is
// prepared (drive, drawing, curve) and its options dialog opened; a product sold without a
// selection shows its page graphic, or its numbered pages gathered into one preview.
// "Combined Submittal" asks its settings, then gathers into one preview the computed pages of
// every rated fan in grid order and after them each product's pages once, and stamps every page
// "Page i of n".
//
// Both leave the current selection of the selection windows (duty, rating, series and model,
// drive result, plenum answers, curve and sound record) as they found it, and both first store
// what the Cart tab's project boxes show into the project's row, which the pages print.
//
// The cart window reaches both through CartSubmittals() (cart/cart_window_seam.h);
// InstallCartSubmittals puts them there.

#include "platform/record_source.h"

#include <QList>
#include <QString>
#include <functional>

class frmCart;
class QWidget;
class rptCombined;

namespace platform {
class Report;
}

// The submittal of the fan of the cart grid's current line (frmCart.cmdSubmittal_Click).
void CartSubmittal(frmCart& cart);
// The combined submittal of every fan of the cart (frmCart.cmdCombinedSubmittal_Click).
void CartCombinedSubmittal(frmCart& cart);
// Installs both into the cart window's seam.
void InstallCartSubmittals();

// ---- The rules the two commands share ------------------------------------------------------
// A fan line of the series needs a computed submittal (the graphic look-up answers nothing for
// the series alone).
bool NeedsComputedSubmittal(const QString& series);
// Both [CFM] and [SP], read by their leading number (empty or text: 0), are not 0.
bool FanLineHasDuty(const QString& cfmText, const QString& spText);
// The file of a single page graphic, in the data folder's icons, named as the products window
// names it (OnePictureFile: "ABC.pdf" is ABC.jpg, "ABC" is ABC.jpg, "ABC.JPG" as it is). A name with a
// separator is a full path from the look-up and is taken only when it lies inside the icons folder. Empty
// when the name is refused (".." or a path leading elsewhere).
QString SingleGraphicPath(const QString& name);
// Page `page` (from 1) of a numbered graphic: name & page & ".jpg" in the icons folder; empty
// when the name is refused.
QString NumberedGraphicPath(const QString& name, int page);

// Gathers a product's page graphic into the container: one page for a count below 2, else one
// page per existing numbered file. Every missing file is reported ("The page graphic is missing
// for that product - " and the path for a single graphic, the graphic name for numbered pages)
// and passed over. Returns the number of pages appended. A picture that exists but cannot be read
// throws std::runtime_error with the reason.
int GatherProductPages(rptCombined& container, const QString& name, int pageCount);

// The pages of a combined submittal of the lines (walked from the first to the end): the duty
// check of every rated fan line, then each rated fan prepared and its computed submittal run
// (saving nothing; the do-not-print choices hide their blocks on every page), then each product's
// page graphic once, at its first fan line. onComputedFan is told each rated fan line before it
// is prepared. A rated fan whose duty no document can rate or draw (DutyNotRated) is said so in
// one box naming it, and its pages are left out. The current selection is left as it was found.
// Returns the number of pages appended, or -1 when a rated fan lacks its duty or nothing but
// refused fans was to be printed (the message shown, nothing built). The pages are not stamped
// yet.
int GatherCombinedSubmittal(platform::RecordSource lines, rptCombined& container, bool noDriveInfo,
    bool noMotorInfo, const std::function<void(int bookmark)>& onComputedFan = {});

// ---- The preview -------------------------------------------------------------------------
// The report whose preview a cart submittal is showing (through the dialog seam, under the
// report's name); null when none is open.
platform::Report* CartSubmittalPreview();
