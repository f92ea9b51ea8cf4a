#pragma once
// The current selection kept while a kept line is shown. A submittal, a combined submittal or a
// quick submittal of a line rates that line, chooses its drive, loads its curve and sound record
// and draws its curve or direct-drive chart, all through the module state that the selection
// windows hold their own fan in. The selection windows read that state again
// afterwards (the quick submittal writes its line from it, Curve Zoom titles and draws from it,
// Place in Cart stores it), so a document that showed another fan's figures there would leave
// them on the selection's own fan.
//
// While a CurrentSelectionKept lives, the document may write that state freely; at its end
// everything goes back as it was: the duty and operating point (gSelCfm, gSelSp, gSelRpm,
// gSelBhp, gSelStaticEfficiency, gSelDensityFactor), the series and model, the arrangement and
// rotation with the memory of the last arrangement picked, the drive result and its
// special-drive answers, the plenum-fan answers and the wizard's, the model curve, series fields
// and sound record read last, the direct-drive curve row that a document's direct-drive rating
// fills, the curve window's choices (its RPM option, the specified motor and blower RPMs and the
// user notes) and the outlet of the model it shows. It also goes back when the document ends in
// an error.
//
// Pricing holds one for as long as it is open: every workbench load, rating, restore, drive
// change and document of a kept line works on that state, and closing Pricing gives the selection
// windows their own fan back. The documents' own scopes nest inside it.

#include <cstdint>
#include <memory>

// The row of the direct-drive curve table that a document's direct-drive rating fills (the
// direct-drive search keeps there the curves of the model listed first).
inline constexpr int32_t kDocumentCurveRow = 1;

class CurrentSelectionKept {
public:
    CurrentSelectionKept();
    ~CurrentSelectionKept();
    CurrentSelectionKept(const CurrentSelectionKept&) = delete;
    CurrentSelectionKept& operator=(const CurrentSelectionKept&) = delete;

private:
    struct Saved;
    std::unique_ptr<Saved> mSaved;
};
