#pragma once
// The picture submittal of a product sold without a selection: ready-made page pictures (JPEG)
// of the icons folder of the data folder, one shown through rptFullImage, several numbered ones
// gathered into rptCombined. The product list's Preview shows them; its Print sends the same
// pages to the printer chosen in the print dialog.

#include <QString>

class QWidget;

namespace platform {
class Report;
}

// The picture of a one-picture submittal: a trailing "PDF" (any case) becomes "jpg", then
// ".jpg" is added unless the name ends in "JPG" (any case). "ABC.pdf" -> "ABC.jpg",
// "ABCPDF" -> "ABCjpg", "ABC" -> "ABC.jpg", "ABC.JPG" unchanged.
QString OnePictureFile(const QString& source);
// Page `page` (from 1) of a numbered submittal: the source name, the page number and ".jpg".
QString NumberedPictureFile(const QString& source, int page);
// The file in the icons folder (folder names found in any letter case); empty when the name is
// not a plain file name (a separator or ".." in it), since the names come from the product tables.
QString ProductPicturePath(const QString& fileName);

// The pictures of the source: pageCount 1 or less, one picture; 2 or more, the numbered pages
// 1 to pageCount. Each missing picture shows "The page graphic is missing for that product - "
// and the source name; a one-picture submittal then stops, a numbered one goes on with its other
// pages and shows what it found (an empty preview when every page is missing). The reports carry
// `tag` as their document name. With `preview` the pages are previewed modally, owned by `owner`;
// otherwise they go to the printer through the print dialog (cancelling it prints nothing). A
// picture that cannot be read or a printer failure throws
// std::runtime_error with the reason.
void ShowPictureSubmittal(
    const QString& source, int pageCount, const QString& tag, bool preview, QWidget* owner);

// The report whose preview a picture submittal is showing (through the dialog seam, under the
// report's name); null when none is open.
platform::Report* PictureSubmittalPreview();
