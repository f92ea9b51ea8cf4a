#pragma once
// Pictures of the icons folder that the main window and the reports show: the splash picture,
// the maker's logo and the certification and listing badges. Drawn here (the maker's artwork is
// not ours to ship); text needs fonts, so a QGuiApplication must exist.

#include <QImage>
#include <QString>

namespace demodata {

QImage SplashPicture(); // ZephalSplashScreen.jpg, 1200 x 800
QImage MakerLogo(); // TarnoLogo.jpg
QImage CertificationSeal(bool withSound); // AmcaSoundAir.jpg / AmcaAir.jpg
QImage ListingMark(); // ETL.jpg

// Writes the five pictures as JPEG files; throws std::runtime_error when one cannot be saved.
void WritePictures(const QString& iconsFolder);

} // namespace demodata
