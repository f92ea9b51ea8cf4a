#pragma once
// Files as the program sees them: names found without regard to letter case (the data spells
// COMPON.DBF, submit.Dbf, Reports and REPORTS), Windows-1252 text with CRLF line ends, and every
// file that holds user data written through one atomic writer so that a crash never leaves half a
// file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

class QFileDevice;

namespace platform {

// Joins a folder and a relative path whose parts may be spelled in any case ("zephal.dta",
// "Database\zepprice.mdb"; "\" and "/" both separate). Each existing part is found without
// regard to case; parts that do not exist keep the given spelling, so a new file gets it.
QString resolvePath(const QString& folder, const QString& relative);
// The same for one full path whose folders may be spelled in the wrong case ("\" and "/" both
// separate here too). A path that exists as given comes back as given.
QString resolveExisting(const QString& path);

// True for an existing ordinary file (not a folder, not a hidden file), found without regard to
// case; a name with a character that portable file names never hold (* ? " < >
// | and control characters; no wildcard search) and every failure is False.
bool fileExists(const QString& path);
bool folderExists(const QString& path);
// The characters of a path that those two refuse on purpose, each once, in the order they first
// appear; empty when it holds none.
QString charactersNoFileNameHolds(const QString& path);

// Windows-1252 text.
QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);
// The characters of text that Windows-1252 has no byte for (toCp1252 makes each a "?"), each
// once, in the order they first appear; empty when the text travels whole.
QString charactersBeyondCp1252(const QString& text);
// Characters as a message names them, joined by ", ": a visible one in quotes with its code
// ("Ж" (U+0416)), an invisible one by its code alone (U+0017).
QString describeCharacters(const QString& characters);
// Why a Windows-1252 file cannot keep text as the field named field: "The field NAME cannot hold
// "ź" (U+017A): the file keeps only the characters of Windows-1252."; empty when the text
// travels whole.
QString cp1252FieldRefusal(const QString& field, const QString& text);
// The same for several fields (name, text), a line for each field refused, in their order.
QString cp1252FieldRefusals(const QList<std::pair<QString, QString>>& fields);

// Reads a whole text file (Windows-1252); throws std::runtime_error naming the file when it
// cannot be read.
QString readTextFile(const QString& path);
// The lines of a text file, split on CRLF, LF or CR; a last line without its end counts. Throws
// as readTextFile does.
QStringList readTextLines(const QString& path);
// Writes lines, each ended by CRLF, in Windows-1252 (a character beyond it becomes "?"), through
// the atomic writer below; an existing file of the name in another letter case is the one replaced. Returns
// false (and leaves any old file untouched) when the file cannot be written, a missing folder
// included; the reason, naming the file, goes to *error when given.
bool writeTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);
// The rights (POSIX permission bits) a save gives the file it writes, whatever the old file had: a
// secret is the owner's alone (kOwnerOnly), a copy of a file has the file's. A save that names
// none keeps an existing file's rights and gives a new file a plain new file's (the umask applies).
using FileRights = std::optional<unsigned>;
inline constexpr unsigned kOwnerOnly = 0600;
// The permission bits of an existing file (links followed); none when it cannot be looked at.
FileRights fileRights(const QString& path);

// Writes bytes through the atomic writer below. Once the file is saved, the temporary files that
// earlier saves of it left behind when they were killed are removed.
bool writeFileAtomic(
    const QString& path, const QByteArray& bytes, QString* error = nullptr, const FileRights& rights = {});
// What a save writes into the open temporary file: true when the content is whole; false (the
// reason in *error when it has one) abandons the save. An exception abandons it as well and goes
// on to the caller.
using FileContentWriter = std::function<bool(QFileDevice& out, QString* error)>;
// The one atomic writer: every file the program saves goes through here. The content is written
// into a temporary file beside the target (write streams it there, a PDF or a download as it
// comes), and only a whole, committed file replaces the old one; a failed or abandoned save
// leaves the old file and no temporary behind. A link is saved through to the file it points to;
// a read-only file is not replaced. The temporary is born with the rights the saved file will have
// (never wider), before a byte goes into it. Once saved, the leftovers of earlier saves of the file
// that were killed are removed: only the names this writer gives the file's temporaries (see
// saveTemporaryName), never another file beside it.
bool writeFileAtomic(const QString& path, const FileContentWriter& write, QString* error = nullptr,
    const FileRights& rights = {});
// What a library that writes only to a named file of its own (a table, a workbook) builds: the
// whole file at `building`, a temporary beside the target that exists and is empty; true when
// the file is whole, false (the reason in *error when it has one) abandons the save.
using FileBuilder = std::function<bool(const QString& building, QString* error)>;
// The same writer for such a library: the file is built beside the target, so that a killed save
// leaves no more than the leftover that the next save of the file clears away.
bool buildFileAtomic(
    const QString& path, const FileBuilder& build, QString* error = nullptr, const FileRights& rights = {});
// The name of a save's temporary beside the file `fileName` in a folder whose names may have
// nameLimit bytes: the name, ".~saving-" and `unique` (six random letters or digits), which no
// user types. A name too long for that is shortened: its beginning, "~", eight hexadecimal
// digits of a hash of the whole name and its suffix (".DBF"), so that every name the folder
// accepts can be saved and the temporary still tells whose it is.
QString saveTemporaryName(const QString& fileName, const QString& unique, int nameLimit = 255);
// Whether a folder entry is such a temporary of that file (letter case counts).
bool isSaveTemporaryOf(const QString& entry, const QString& fileName);
// Whether a folder entry is such a temporary of some file whose name ends in `ending` (".dbf",
// letter case aside).
bool isSaveTemporaryEndingIn(const QString& entry, const QString& ending);
// Removes the temporaries that killed saves of the file left beside it (a save does so itself
// once it has saved; a file that is deleted takes them along with it).
void removeSaveLeftovers(const QString& path);
// Whether the atomic writer would save over path: false, the reason (naming it) in *error when
// given, for a folder or a read-only file in its place.
bool canSave(const QString& path, QString* error = nullptr);
// The words by which a write's failure (a save's, a table's) says that the disk is full ("No space
// left on device", a quota reached); empty when it says nothing of the kind.
QString diskFullReason(const QString& failure);
// What a program says when one of its own files could not be written, in place of the bare
// failure: `outcome` ("Zephal13 cannot start"), because `file` ("the preferences file", at path) may
// not be written (`notWritable`) or its disk is full, with the system's words (`reason`), and what to
// do: make it writable or free space, then `then` ("start Zephal13 again"). An empty `then`: the
// outcome and its cause alone, for a caller that says itself what follows.
QString cannotWriteText(const QString& outcome, const QString& file, const QString& path, bool notWritable,
    const QString& reason, const QString& then);
// The same for a failure of the program's own writer (a save, a table): empty when the file may be
// written and its disk has room, so that the failure is shown as it is.
QString cannotWriteFileText(const QString& outcome, const QString& file, const QString& path,
    const QString& failure, const QString& then);
// Puts the file `from` in the place of `to` in one step (both on one disk), replacing the file
// there; false when it cannot, the reason (naming `to`) in *error when given.
bool moveFileOver(const QString& from, const QString& to, QString* error = nullptr);
// Deletes a file when present; every failure is ignored.
void deleteFileQuietly(const QString& path);

} // namespace platform
