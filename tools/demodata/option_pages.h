#pragma once
// The option pages that a submittal adds behind its two pages: one full-page drawing per option
// of the fan, in the icons folder under the option's reference ("DP.jpg"), and the explosion-proof
// and VJN roof pages that the catalogue ships as ".emf" names holding drawings of another kind
// (here SVG). Drawn here as simple dimensioned sketches; text needs a QGuiApplication.

#include <QImage>
#include <QString>
#include <QStringList>

namespace demodata {

// The references that have a JPEG option page.
QStringList OptionPageReferences();
// The ".emf" names: the two explosion-proof references, then an option code of the VJN roof
// exhausters.
QStringList OptionMetafilePageNames();

// One option page, letter portrait (1020 x 1320 pixels).
QImage OptionPage(const QString& reference);

// Writes every page; throws std::runtime_error when a file cannot be written.
void WriteOptionPages(const QString& iconsFolder);

} // namespace demodata
