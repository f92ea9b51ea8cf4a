#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <stdexcept>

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

// Whether an entry of a file's folder is a temporary file of that file as QSaveFile names them:
// the file's name, a dot and six random letters in place of its template's XXXXXX. At least one
// of them must be a capital: a user's own copy such as "job.coi.backup" is never taken for a
// leftover (a leftover of six small letters, one in 64, stays).
bool isSaveTemporaryOf(const QString& entry, const QString& fileName)
{
    constexpr int kRandomLetters = 6;
    if (entry.size() != fileName.size() + 1 + kRandomLetters || !entry.startsWith(fileName)
        || entry.at(fileName.size()) != QLatin1Char('.'))
        return false;
    bool capital = false;
    for (int i = fileName.size() + 1; i < entry.size(); ++i) {
        const char16_t c = entry.at(i).unicode();
        if (c >= u'A' && c <= u'Z')
            capital = true;
        else if (!(c >= u'a' && c <= u'z'))
            return false;
    }
    return capital;
}

// A save that was killed before it finished leaves its temporary file beside the file; the next
// save of the file clears such leftovers away, so that they do not pile up in the user's folder.
void removeStaleTemporaries(const QString& target)
{
    // A file reached through a link is saved beside the file the link points to.
    const QString saved = QFileInfo(target).canonicalFilePath();
    const QFileInfo info(saved.isEmpty() ? target : saved);
    const QString fileName = info.fileName();
    // The name narrows the folder down to candidates, unless it holds a character that a name
    // filter reads as a wildcard; the test below decides either way.
    QStringList filter;
    if (!fileName.contains(QRegularExpression(QStringLiteral("[*?\\[\\]]"))))
        filter << fileName + QStringLiteral(".*");
    const QDir folder = info.absoluteDir();
    for (const QString& entry :
        folder.entryList(filter, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        if (isSaveTemporaryOf(entry, fileName))
            QFile::remove(folder.filePath(entry));
    }
}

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
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        text += QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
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

bool writeFileAtomic(const QString& path, const FileContentWriter& write, QString* error)
{
    QString target = resolveExisting(path);
    if (target.isEmpty())
        return reportFailure(error, QStringLiteral("No file name"));
    if (QFileInfo(target).isDir())
        return reportFailure(
            error, QStringLiteral("Cannot write %1: it is a folder").arg(QDir::toNativeSeparators(target)));
    QSaveFile file(target);
    auto failure = [&](const QString& reason) {
        return reportFailure(error,
            QStringLiteral("Cannot write %1: %2")
                .arg(QDir::toNativeSeparators(target), reason.isEmpty() ? file.errorString() : reason));
    };
    if (!file.open(QIODevice::WriteOnly))
        return failure(QString());
    QString reason;
    bool written = false;
    try {
        written = write(file, &reason);
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    if (!written) {
        // The device's own complaint (a full disk) when the content gave none.
        if (reason.isEmpty() && file.error() != QFileDevice::NoError)
            reason = file.errorString();
        file.cancelWriting();
        return reportFailure(error,
            reason.isEmpty()
                ? QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(target))
                : QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(target), reason));
    }
    if (!file.commit())
        return failure(QString());
    removeStaleTemporaries(target);
    return true;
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
