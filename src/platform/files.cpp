#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace platform {

namespace {

QStringList pathParts(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

QString joined(const QString& base, const QString& part)
{
    if (base.isEmpty())
        return part;
    return base.endsWith(QLatin1Char('/')) ? base + part : base + QLatin1Char('/') + part;
}

// The entry of `folder` named `part` in any letter case; the exact spelling wins, then the first
// match in name order, so that the choice never depends on the order of the directory.
QString matchInFolder(const QString& folder, const QString& part)
{
    QString exact = joined(folder, part);
    if (QFileInfo::exists(exact) || QFileInfo(exact).isSymLink())
        return part;
    QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries
        = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

QString walk(QString base, const QStringList& parts)
{
    bool found = true;
    for (const QString& part : parts) {
        if (part == QLatin1String(".") || part == QLatin1String("..")) {
            base = joined(base, part);
            continue;
        }
        QString spelling = part;
        if (found) {
            QString match = matchInFolder(base, part);
            if (match.isEmpty())
                found = false; // later parts cannot exist either: they keep the given spelling
            else
                spelling = match;
        }
        base = joined(base, spelling);
    }
    return base;
}

// Characters that no portable file name holds (the maker's catalogue and the users' files travel
// between desktops); "*" and "?" are wildcards to a user, never part of a name.
bool holdsForbiddenCharacter(const QString& path)
{
    for (QChar c : path) {
        if (c.unicode() < 32)
            return true;
        if (QStringLiteral("*?\"<>|").contains(c))
            return true;
    }
    return false;
}

// 0x80..0x9F of Windows-1252; the five unassigned bytes map to the C1 controls of the same
// value, so that every byte survives a round trip.
const char16_t kCp1252High[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

char toCp1252Byte(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == u)
            return char(0x80 + i);
    return '?';
}

bool reportFailure(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The reason the last system call failed.
QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The temporaries of a save are named "<file>.~saving-" and six random letters or digits: a
// name no user types, so that clearing the leftovers of killed saves never takes a user's own
// copy ("proj.zpf.BACKUP") for one.
const QLatin1String kSaveMarker(".~saving-");
constexpr int kSaveRandomCharacters = 6;

bool isSaveRandomCharacter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// A save that was killed before it finished leaves its temporary file beside the file; the next
// save of the file clears such leftovers away, so that they do not pile up in the user's folder.
void removeStaleTemporaries(const QString& saved)
{
    const QFileInfo info(saved);
    const QString fileName = info.fileName();
    const QDir folder = info.absoluteDir();
    for (const QString& entry :
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (isSaveTemporaryOf(entry, fileName))
            QFile::remove(folder.filePath(entry));
    }
}

// The file a save really replaces: a link is followed to the file it points to (also one that
// does not exist yet), so that the link stays a link.
QString savedFileOf(const QString& target)
{
    QFileInfo info(target);
    for (int depth = 0; depth < 64 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? target : info.filePath();
}

// A temporary file of a save, created beside the file it will replace (a rename within one folder
// replaces a file in one step) and removed again unless the save commits it.
class SaveTemporary {
public:
    explicit SaveTemporary(const QString& saved)
        : mSaved(saved)
    {
    }
    ~SaveTemporary()
    {
        if (!mPath.isEmpty())
            QFile::remove(mPath);
    }
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;

    // Creates the file, open for writing, under a name no other file has; false with the reason.
    bool create(QFile& file, QString* reason)
    {
        const QFileInfo saved(mSaved);
        for (int attempt = 0; attempt < 100; ++attempt) {
            QString unique;
            for (int i = 0; i < kSaveRandomCharacters; ++i) {
                static const char kCharacters[]
                    = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
                unique += QLatin1Char(kCharacters[QRandomGenerator::global()->bounded(62)]);
            }
            const QString path = saved.dir().filePath(saveTemporaryName(saved.fileName(), unique));
            file.setFileName(path);
            // A new file gets the permissions a plain new file would (the umask applies).
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)) {
                mPath = path;
                return true;
            }
            if (QFileInfo::exists(path))
                continue; // taken: another name
            *reason = file.errorString();
            return false;
        }
        *reason = QStringLiteral("no free name for a temporary file");
        return false;
    }
    const QString& path() const { return mPath; }

    // Puts the whole temporary file in place of the saved one, which keeps its permissions; false
    // with the reason. The content is on the disk before the name changes, so that a crash leaves
    // the old file or the new one.
    bool commit(QString* reason)
    {
        QFile written(mPath);
        if (!written.open(QIODevice::ReadWrite)) {
            *reason = written.errorString();
            return false;
        }
        if (::fsync(written.handle()) != 0) {
            *reason = systemReason();
            return false;
        }
        written.close();
        const QFileInfo old(mSaved);
        if (old.exists())
            QFile::setPermissions(mPath, old.permissions());
        if (std::rename(QFile::encodeName(mPath).constData(), QFile::encodeName(mSaved).constData()) != 0) {
            *reason = systemReason();
            return false;
        }
        mPath.clear();
        return true;
    }

private:
    QString mSaved;
    QString mPath;
};

} // namespace

QString resolvePath(const QString& folder, const QString& relative)
{
    return walk(folder, pathParts(relative));
}

QString resolveExisting(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    return walk(p.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString(), pathParts(p));
}

bool fileExists(const QString& path)
{
    if (path.trimmed().isEmpty() || holdsForbiddenCharacter(path))
        return false;
    QFileInfo info(resolveExisting(path));
    return info.isFile() && !info.isHidden();
}

bool folderExists(const QString& path)
{
    if (path.trimmed().isEmpty() || holdsForbiddenCharacter(path))
        return false;
    return QFileInfo(resolveExisting(path)).isDir();
}

QString fromCp1252(const QByteArray& bytes)
{
    // Written in place: the catalogue's curve file runs to megabytes and is read at every search.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

QByteArray toCp1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character beyond the code page: one "?"
        bytes += toCp1252Byte(c.unicode());
    }
    return bytes;
}

QString charactersBeyondCp1252(const QString& text)
{
    QString beyond;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = pair ? text.mid(i, 2) : QString(c);
        if (pair)
            ++i;
        // A byte of its own, not the "?" that stands for what has none.
        const bool carried = !pair && (c == QLatin1Char('?') || toCp1252Byte(c.unicode()) != '?');
        if (!carried && !beyond.contains(character))
            beyond += character;
    }
    return beyond;
}

QString describeCharacters(const QString& characters)
{
    QStringList names;
    for (const char32_t code : characters.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        const QString number = QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
        const bool visible = QChar::isPrint(code) && !QChar::isSpace(code);
        names << (visible ? QStringLiteral("\"%1\" (%2)").arg(character, number) : number);
    }
    return names.join(QStringLiteral(", "));
}

QString readTextFile(const QString& path)
{
    QFile file(resolveExisting(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot read %1: %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
    return fromCp1252(file.readAll());
}

QStringList readTextLines(const QString& path)
{
    QString text = readTextFile(path);
    QStringList lines;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

bool writeTextLines(const QString& path, const QStringList& lines, QString* error)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toCp1252(line);
        bytes += "\r\n";
    }
    return writeFileAtomic(path, bytes, error);
}

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error)
{
    return writeFileAtomic(
        path, [&bytes](QFileDevice& out, QString*) { return out.write(bytes) == bytes.size(); }, error);
}

namespace {

// What a save needs before it writes: the file it replaces (links followed, case resolved);
// empty with the reason reported when there is none to write.
QString saveTarget(const QString& path, QString* error)
{
    const QString target = resolveExisting(path);
    if (target.isEmpty()) {
        reportFailure(error, QStringLiteral("No file name"));
        return {};
    }
    const QString saved = savedFileOf(target);
    const QFileInfo info(saved);
    if (info.isDir()) {
        reportFailure(
            error, QStringLiteral("Cannot write %1: it is a folder").arg(QDir::toNativeSeparators(target)));
        return {};
    }
    // A file the user made read-only stays as it is.
    if (info.exists() && !info.isWritable()) {
        reportFailure(error,
            QStringLiteral("Cannot write %1: the file is read-only").arg(QDir::toNativeSeparators(target)));
        return {};
    }
    return saved;
}

bool saveFailure(QString* error, const QString& target, const QString& reason)
{
    return reportFailure(error,
        reason.isEmpty()
            ? QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(target))
            : QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(target), reason));
}

} // namespace

QString saveTemporaryName(const QString& fileName, const QString& unique)
{
    return fileName + QString(kSaveMarker) + unique;
}

bool isSaveTemporaryOf(const QString& entry, const QString& fileName)
{
    const qsizetype prefix = fileName.size() + kSaveMarker.size();
    if (entry.size() != prefix + kSaveRandomCharacters || !entry.startsWith(fileName)
        || entry.mid(fileName.size(), kSaveMarker.size()) != kSaveMarker)
        return false;
    for (qsizetype i = prefix; i < entry.size(); ++i)
        if (!isSaveRandomCharacter(entry.at(i).unicode()))
            return false;
    return true;
}

bool writeFileAtomic(const QString& path, const FileContentWriter& write, QString* error)
{
    // The content is built as any library's file is: into the temporary beside the target.
    return buildFileAtomic(
        path,
        [&write](const QString& building, QString* reason) {
            QFile file(building);
            if (!file.open(QIODevice::WriteOnly)) {
                *reason = file.errorString();
                return false;
            }
            // An exception leaves through here; the temporary goes with the save.
            if (!write(file, reason)) {
                // The device's own complaint (a full disk) when the content gave none.
                if (reason->isEmpty() && file.error() != QFileDevice::NoError)
                    *reason = file.errorString();
                return false;
            }
            if (!file.flush() || file.error() != QFileDevice::NoError) {
                *reason = file.errorString();
                return false;
            }
            return true;
        },
        error);
}

bool buildFileAtomic(const QString& path, const FileBuilder& build, QString* error)
{
    const QString saved = saveTarget(path, error);
    if (saved.isEmpty())
        return false;
    SaveTemporary temporary(saved);
    QString reason;
    {
        QFile file;
        if (!temporary.create(file, &reason))
            return saveFailure(error, saved, reason);
    }
    if (!build(temporary.path(), &reason))
        return saveFailure(error, saved, reason);
    if (!temporary.commit(&reason))
        return saveFailure(error, saved, reason);
    removeStaleTemporaries(saved);
    return true;
}

bool moveFileOver(const QString& from, const QString& to, QString* error)
{
    // QFile::rename never replaces a file; rename(2) does, in one step.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    return saveFailure(error, to, systemReason());
}

void deleteFileQuietly(const QString& path)
{
    if (path.isEmpty())
        return;
    QString target = resolveExisting(path);
    if (QFileInfo(target).isFile() || QFileInfo(target).isSymLink())
        QFile::remove(target);
}

} // namespace platform
