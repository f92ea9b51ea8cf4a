#include "platform/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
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
bool forbiddenInName(QChar c)
{
    return c.unicode() < 32 || QStringLiteral("*?\"<>|").contains(c);
}

bool holdsForbiddenCharacter(const QString& path)
{
    return std::any_of(path.cbegin(), path.cend(), forbiddenInName);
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

// What stops a write on a disk mounted read-only: no change to the file or its folder mends it.
const QLatin1String kReadOnlyDisk("the disk it is on is read-only");
// A write of which the disk took nothing, without the system saying why: only a full disk does so.
const QLatin1String kDiskTookNoMore("the disk took no more");

// The reason the last system call failed.
QString systemReason()
{
    if (errno == EROFS)
        return kReadOnlyDisk;
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Why a file cannot be saved where it is, or an empty text: the disk is read-only, the folder may
// not be written (the new file is made there), or the file itself is read-only.
QString notWritable(const QFileInfo& saved)
{
    const QByteArray folder = QFile::encodeName(saved.absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0) {
        if (errno == EROFS)
            return kReadOnlyDisk;
        if (errno == EACCES || errno == EPERM)
            return QStringLiteral("its folder is read-only");
        return {}; // a folder that is not there: making the file says so
    }
    if (saved.exists() && ::access(QFile::encodeName(saved.absoluteFilePath()).constData(), W_OK) != 0)
        return errno == EROFS ? QString(kReadOnlyDisk) : QStringLiteral("the file is read-only");
    return {};
}

// The temporaries of a save are named "<file>.~saving-" and six random letters or digits: a
// name no user types, so that clearing the leftovers of killed saves never takes a user's own
// copy ("proj.zpf.BACKUP") for one.
const QLatin1String kSaveMarker(".~saving-");
constexpr int kSaveRandomCharacters = 6;
// What the marker and the random letters add to the name (ASCII: one byte each).
constexpr int kSaveTailBytes = 9 + kSaveRandomCharacters;
// A name longer than this keeps no suffix in a shortened temporary name.
constexpr int kLongestKeptSuffix = 16;

bool isSaveRandomCharacter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

qsizetype nameBytes(const QString& name)
{
    return QFile::encodeName(name).size();
}

// The longest name a file of the folder may have, in bytes.
int folderNameLimit(const QString& folder)
{
    const long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return limit > 0 ? int(std::min<long>(limit, 4096)) : 255;
}

// The end of a shortened temporary's base: "~", eight hexadecimal digits of a hash of the whole
// name (so that two long names that begin alike get temporaries of their own) and the name's
// suffix, which tells what kind of file is being saved.
QString shortenedTail(const QString& fileName)
{
    const QByteArray hash
        = QCryptographicHash::hash(fileName.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    QString suffix;
    if (dot > 0 && nameBytes(fileName.mid(dot)) <= kLongestKeptSuffix)
        suffix = fileName.mid(dot);
    return QLatin1Char('~') + QString::fromLatin1(hash) + suffix;
}

// What a temporary of the file carries before the marker: the file's name, or, when the name and
// the marker would pass the folder's limit, the name's beginning and the shortened tail, so that
// every name the folder accepts can be saved.
QString saveTemporaryBase(const QString& fileName, int nameLimit)
{
    if (nameBytes(fileName) + kSaveTailBytes <= nameLimit)
        return fileName;
    const QString tail = shortenedTail(fileName);
    const qsizetype room = nameLimit - kSaveTailBytes - nameBytes(tail);
    qsizetype length = 0;
    qsizetype bytes = 0;
    while (length < fileName.size()) {
        const qsizetype step = fileName.at(length).isHighSurrogate() && length + 1 < fileName.size() ? 2 : 1;
        const qsizetype more = nameBytes(fileName.mid(length, step));
        if (bytes + more > room)
            break;
        bytes += more;
        length += step;
    }
    return fileName.left(length) + tail;
}

// The base of an entry named as the writer names its temporaries, or an empty text.
QString temporaryBaseOf(const QString& entry)
{
    const qsizetype base = entry.size() - kSaveMarker.size() - kSaveRandomCharacters;
    if (base <= 0 || entry.mid(base, kSaveMarker.size()) != kSaveMarker)
        return {};
    for (qsizetype i = base + kSaveMarker.size(); i < entry.size(); ++i)
        if (!isSaveRandomCharacter(entry.at(i).unicode()))
            return {};
    return entry.left(base);
}

// Whether the folder entry is a plain file (never a link or a folder under a temporary's name).
bool isPlainEntry(const QByteArray& folder, const struct dirent* entry)
{
    if (entry->d_type == DT_REG)
        return true;
    if (entry->d_type != DT_UNKNOWN)
        return false;
    struct stat info { };
    const QByteArray path = folder + '/' + entry->d_name;
    return ::lstat(path.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// A save that was killed before it finished leaves its temporary file beside the file; the next
// save of the file clears such leftovers away, so that they do not pile up in the user's folder.
// Only the names the writer gives this file's temporaries are looked at: the folder is read
// once, neither sorted nor each entry examined, so that a save costs the same in a folder of
// thousands of files.
void removeStaleTemporaries(const QString& saved)
{
    const QFileInfo info(saved);
    const QString folder = info.absolutePath();
    const QByteArray folderName = QFile::encodeName(folder);
    const QByteArray prefix
        = QFile::encodeName(saveTemporaryBase(info.fileName(), folderNameLimit(folder)) + kSaveMarker);
    DIR* dir = ::opendir(folderName.constData());
    if (!dir)
        return;
    while (const struct dirent* entry = ::readdir(dir)) {
        const size_t length = std::strlen(entry->d_name);
        if (length != size_t(prefix.size()) + kSaveRandomCharacters
            || std::memcmp(entry->d_name, prefix.constData(), size_t(prefix.size())) != 0)
            continue;
        const char* unique = entry->d_name + prefix.size();
        if (!std::all_of(unique, unique + kSaveRandomCharacters,
                [](char c) { return isSaveRandomCharacter(char16_t(static_cast<unsigned char>(c))); }))
            continue;
        if (isPlainEntry(folderName, entry))
            ::unlink((folderName + '/' + entry->d_name).constData());
    }
    ::closedir(dir);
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
    // The rights the saved file gets: those asked for, else the old file's; a new file without
    // rights asked for gets a plain new file's.
    SaveTemporary(const QString& saved, const FileRights& rights)
        : mSaved(saved)
        , mRights(rights)
    {
        struct stat old { };
        if (!mRights && ::stat(QFile::encodeName(saved).constData(), &old) == 0)
            mRights = unsigned(old.st_mode) & 0777u;
    }
    ~SaveTemporary()
    {
        if (!mPath.isEmpty())
            QFile::remove(mPath);
    }
    SaveTemporary(const SaveTemporary&) = delete;
    SaveTemporary& operator=(const SaveTemporary&) = delete;

    // Creates the empty file under a name no other file has; false with the reason. It is born
    // with the saved file's rights (never wider), so that no other user can open it and read what
    // is written into it later, also in the leftover of a killed save; this process, its owner,
    // may always write it.
    bool create(QString* reason)
    {
        const QFileInfo saved(mSaved);
        const int limit = folderNameLimit(saved.absolutePath());
        const mode_t mode = mRights ? mode_t(*mRights | 0600u) : mode_t(0666);
        for (int attempt = 0; attempt < 100; ++attempt) {
            QString unique;
            for (int i = 0; i < kSaveRandomCharacters; ++i) {
                static const char kCharacters[]
                    = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
                unique += QLatin1Char(kCharacters[QRandomGenerator::global()->bounded(62)]);
            }
            const QString path = saved.dir().filePath(saveTemporaryName(saved.fileName(), unique, limit));
            const int fd = ::open(QFile::encodeName(path).constData(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (fd >= 0) {
                ::close(fd);
                mPath = path;
                return true;
            }
            if (errno == EEXIST)
                continue; // taken: another name
            *reason = systemReason();
            return false;
        }
        *reason = QStringLiteral("no free name for a temporary file");
        return false;
    }
    const QString& path() const { return mPath; }

    // Puts the whole temporary file in place of the saved one, with the saved file's rights;
    // false with the reason. The content is on the disk before the name changes, so that a crash
    // leaves the old file or the new one.
    bool commit(QString* reason)
    {
        QFile written(mPath);
        if (!written.open(QIODevice::ReadWrite)) {
            *reason = written.errorString();
            return false;
        }
        if (::fsync(written.handle()) != 0
            || (mRights && ::fchmod(written.handle(), mode_t(*mRights)) != 0)) {
            *reason = systemReason();
            return false;
        }
        written.close();
        if (std::rename(QFile::encodeName(mPath).constData(), QFile::encodeName(mSaved).constData()) != 0) {
            *reason = systemReason();
            return false;
        }
        mPath.clear();
        return true;
    }

private:
    QString mSaved;
    FileRights mRights;
    QString mPath;
};

// The file a save writes its content into. It keeps its own buffer and hands it to the system
// itself, so that every write, a large block or the small ones that go out together later, ends
// with what the system said: a write the disk takes only in part (a nearly full disk) is carried
// on with the rest until the system gives its reason ("No space left on device"). A file's own
// buffer would lose that reason when it goes out in part ("Unknown error").
class ContentFile : public QFile {
public:
    using QFile::QFile;

    bool openForContent() { return open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    // Everything written so far handed to the system; false when it refused, the reason kept.
    bool finish() { return drain(); }
    // What the system said when it refused a write; empty while none was refused.
    const QString& refusal() const { return mRefusal; }

    bool seek(qint64 position) override { return drain() && QFile::seek(position); }
    qint64 size() const override
    {
        const_cast<ContentFile*>(this)->drain();
        return QFile::size();
    }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (!mRefusal.isEmpty())
            return -1;
        if (mPending.isEmpty() && length >= kChunk)
            return writeOut(data, length) ? length : -1;
        mPending.append(data, length);
        if (mPending.size() >= kChunk && !drain())
            return -1;
        return length;
    }

private:
    static constexpr qsizetype kChunk = 64 * 1024;

    bool drain()
    {
        if (!mRefusal.isEmpty())
            return false;
        const bool written = writeOut(mPending.constData(), mPending.size());
        mPending.clear();
        return written;
    }
    bool writeOut(const char* data, qint64 length)
    {
        while (length > 0) {
            const ssize_t written = ::write(handle(), data, size_t(length));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                mRefusal = written < 0 ? systemReason() : QString(kDiskTookNoMore);
                setErrorString(mRefusal);
                return false;
            }
            data += written;
            length -= written;
        }
        return true;
    }

    QByteArray mPending;
    QString mRefusal;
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

QString charactersNoFileNameHolds(const QString& path)
{
    QString held;
    for (QChar c : path)
        if (forbiddenInName(c) && !held.contains(c))
            held += c;
    return held;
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

QString cp1252FieldRefusal(const QString& field, const QString& text)
{
    const QString beyond = charactersBeyondCp1252(text);
    if (beyond.isEmpty())
        return {};
    return QStringLiteral("The field %1 cannot hold %2: the file keeps only the characters of Windows-1252.")
        .arg(field, describeCharacters(beyond));
}

QString cp1252FieldRefusals(const QList<std::pair<QString, QString>>& fields)
{
    QStringList refusals;
    for (const auto& [field, text] : fields) {
        const QString refusal = cp1252FieldRefusal(field, text);
        if (!refusal.isEmpty())
            refusals << refusal;
    }
    return refusals.join(QLatin1Char('\n'));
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

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error, const FileRights& rights)
{
    return writeFileAtomic(
        path, [&bytes](QFileDevice& out, QString*) { return out.write(bytes) == bytes.size(); }, error,
        rights);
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
    if (const QString reason = notWritable(info); !reason.isEmpty()) {
        reportFailure(
            error, QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(target), reason));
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

FileRights fileRights(const QString& path)
{
    struct stat info { };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return unsigned(info.st_mode) & 0777u;
}

QString saveTemporaryName(const QString& fileName, const QString& unique, int nameLimit)
{
    return saveTemporaryBase(fileName, nameLimit) + kSaveMarker + unique;
}

bool isSaveTemporaryEndingIn(const QString& entry, const QString& ending)
{
    // A shortened base keeps the suffix of the name.
    const QString base = temporaryBaseOf(entry);
    return base.size() > ending.size() && base.endsWith(ending, Qt::CaseInsensitive);
}

bool isSaveTemporaryOf(const QString& entry, const QString& fileName)
{
    const QString base = temporaryBaseOf(entry);
    if (base.isEmpty())
        return false;
    if (base == fileName)
        return true;
    // A shortened name: the beginning of the file's name, then its own tail.
    const QString tail = shortenedTail(fileName);
    return base.size() > tail.size() && base.endsWith(tail)
        && fileName.startsWith(base.left(base.size() - tail.size()));
}

void removeSaveLeftovers(const QString& path)
{
    const QString target = resolveExisting(path);
    if (!target.isEmpty())
        removeStaleTemporaries(savedFileOf(target));
}

bool writeFileAtomic(
    const QString& path, const FileContentWriter& write, QString* error, const FileRights& rights)
{
    // The content is built as any library's file is: into the temporary beside the target.
    return buildFileAtomic(
        path,
        [&write](const QString& building, QString* reason) {
            ContentFile file(building);
            if (!file.openForContent()) {
                *reason = file.errorString();
                return false;
            }
            // An exception leaves through here; the temporary goes with the save.
            const bool whole = write(file, reason);
            // What the system refused (a full disk) is the reason, also when the content went on
            // and called itself whole.
            if (!file.finish()) {
                if (reason->isEmpty() || whole)
                    *reason = file.refusal();
                return false;
            }
            if (!whole)
                return false;
            if (file.error() != QFileDevice::NoError) {
                *reason = file.errorString();
                return false;
            }
            return true;
        },
        error, rights);
}

bool buildFileAtomic(const QString& path, const FileBuilder& build, QString* error, const FileRights& rights)
{
    const QString saved = saveTarget(path, error);
    if (saved.isEmpty())
        return false;
    SaveTemporary temporary(saved, rights);
    QString reason;
    if (!temporary.create(&reason))
        return saveFailure(error, saved, reason);
    if (!build(temporary.path(), &reason))
        return saveFailure(error, saved, reason);
    if (!temporary.commit(&reason))
        return saveFailure(error, saved, reason);
    removeStaleTemporaries(saved);
    return true;
}

bool canSave(const QString& path, QString* error)
{
    return !saveTarget(path, error).isEmpty();
}

QString diskFullReason(const QString& failure)
{
    // The writers put the system's own words into their failures; a quota counts as a full disk.
    for (const int code : { ENOSPC, EDQUOT }) {
        const QString words = QString::fromLocal8Bit(std::strerror(code));
        if (failure.contains(words))
            return words;
    }
    return failure.contains(kDiskTookNoMore) ? QString(kDiskTookNoMore) : QString();
}

QString cannotWriteText(const QString& outcome, const QString& file, const QString& path, bool notWritable,
    const QString& reason, const QString& then)
{
    if (notWritable)
        return then.isEmpty()
            ? QStringLiteral("%1, because %2 cannot be written (%3)").arg(outcome, file, reason)
            : QStringLiteral("%1, because %2 cannot be written (%3). Make it writable, then %4.")
                  .arg(outcome, file, reason, then);
    if (then.isEmpty())
        return QStringLiteral("%1, because the disk of %2 %3 is full (%4)")
            .arg(outcome, file, QDir::toNativeSeparators(path), reason);
    return QStringLiteral("%1, because the disk of %2 %3 is full (%4). Free space on that disk, then %5.")
        .arg(outcome, file, QDir::toNativeSeparators(path), reason, then);
}

QString cannotWriteFileText(const QString& outcome, const QString& file, const QString& path,
    const QString& failure, const QString& then)
{
    QString reason;
    if (!canSave(path, &reason))
        return cannotWriteText(outcome, file, path, true, reason, then);
    reason = diskFullReason(failure);
    return reason.isEmpty() ? QString() : cannotWriteText(outcome, file, path, false, reason, then);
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
