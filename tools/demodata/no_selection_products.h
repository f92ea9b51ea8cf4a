#pragma once
// The products sold without a performance selection: the eight product tables of the price
// database and their page pictures in the icons folder.
//   [HVLS Fans]   every HVLS series (3J, 3JEC, 3JMPEC, 5J, 5JEC, 6J, 6JEC, 8JEC), rows shaded,
//                 unshaded and with Shade Null; effective diameters for the families that show them
//   [BLQ Fans]    a header row per model followed by its performance rows
//   [Inline Fans] series with one page picture, with three numbered pages, and with no pages
//   Submittal     names in every form the picture rule takes: "X.pdf", "X.JPG", "X", "XPDF"
// Each product is on the price list too: a [Blowers] row (sold complete, no drives) under the
// series the products window hands over, and a [Series] row with its documents' addresses.
// Pictures: four numbered pages per HVLS family (the 6J pages come with the submittal project,
// page 3 missing), the bucket and brand family pictures, one picture per named product; one
// BSZ product names a picture that is not there.

#include <QString>

namespace platform {
class SqlDatabase;
}

namespace demodata {

// The BSZ product whose page picture is missing, and the inline products with several pages and
// without any.
inline constexpr const char* kProductWithoutPicture = "BSZ-48";
inline constexpr const char* kInlineNumberedModel = "FF-10";
inline constexpr int kInlineNumberedPages = 3;
inline constexpr const char* kInlineWithoutPagesModel = "FFSILENT-6";

// Fills the product tables of a database that has the schema. Throws platform::DbError.
void WriteNoSelectionProducts(platform::SqlDatabase& db);

// Writes the page pictures (JPEG) into the icons folder; throws std::runtime_error when one
// cannot be written. Text needs fonts, so a QGuiApplication must exist.
void WriteNoSelectionProductPictures(const QString& iconsFolder);

} // namespace demodata
