#pragma once
// Small secrets kept in a file of their own that only the user may read: saved through the
// program's one atomic writer, its temporary file born with owner-only rights, so a secret is never readable
// by others, not even for a moment, and never half written.

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// The largest secret these files hold; a bigger file is not read.
inline constexpr qint64 kMaxSecretBytes = 4096;

// Writes the bytes to path (replacing an existing file) with owner-only read and write rights,
// whatever rights the old file had.
// False with the reason (never the secret) when the folder or file cannot be written.
bool writeSecretFile(const QString& path, const QByteArray& secret, QString* error = nullptr);
// The bytes of the file; none when it is missing, not a plain file, larger than
// kMaxSecretBytes, or cannot be read.
std::optional<QByteArray> readSecretFile(const QString& path);
// Deletes the file and what killed saves of it left beside it; failures are ignored.
void deleteSecretFile(const QString& path);
// True when the file is there and neither its group nor anyone else may read or write it.
bool isOwnerOnlyFile(const QString& path);

} // namespace platform
