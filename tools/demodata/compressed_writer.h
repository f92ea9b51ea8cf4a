#pragma once
// Writes files in the maker's compressed download format, as the update server offers them.

#include <QString>

// Compresses the file at source into target; false with the reason in error when it cannot.
bool CompressFileForDownload(const QString& source, const QString& target, QString* error = nullptr);
