#pragma once
// What every fuzz target shares: an offscreen application made once, a scratch program folder
// with its data folder (gAppPath, gDataPath), and message boxes answered silently.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzz {

// Makes the application, the folders and the quiet message service on the first call.
void init();
// The scratch program folder; its data folder is gDataPath.
QString programFolder();
QString dataFolder();
// Writes the input as a file of the folder, replacing what the previous input left.
QString writeFile(const QString& folder, const QString& name, const uint8_t* data, size_t size);
// The input as the text readers see a file's bytes (Windows-1252).
QString text(const uint8_t* data, size_t size);

} // namespace fuzz
