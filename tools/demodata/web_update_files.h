#pragma once
// The web update's files in the demo update set: the version file zxdata.dat, announcing the
// next minor version of the program with its notes, and zxweb.exe, a stand-in for the maker's
// updater that is plain text and does nothing.

#include <QByteArray>
#include <QString>

namespace demodata {

// The version number the demo version file announces: one minor version above the program.
int DemoOfferedVersionNumber();
// The version file's contents (Windows-1252, CRLF).
QByteArray DemoVersionFile();
// The stand-in updater's bytes.
QByteArray DemoUpdaterBytes();

// Writes zxdata.dat and zxweb.exe into the remote folder of the update set. Throws
// std::runtime_error naming what failed.
void WriteWebUpdateFiles(const QString& remoteFolder);

} // namespace demodata
