#include "shell/interrupted_saves.h"

#include "platform/files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The files that running programs hold open, as the system names them (links resolved): read
// once, and only when a temporary is found.
class OpenFiles {
public:
    bool contains(const QString& canonicalPath)
    {
        if (!mPaths) {
            mPaths.emplace();
            const QDir processes(QStringLiteral("/proc"));
            for (const QString& pid : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                bool number = false;
                pid.toLongLong(&number);
                if (!number)
                    continue;
                // Another user's process keeps its list to itself; ours, the coil program's
                // among them, show theirs.
                const QDir fds(processes.filePath(pid + QStringLiteral("/fd")));
                for (const QFileInfo& fd :
                    fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
                    if (const QString target = fd.symLinkTarget(); !target.isEmpty())
                        mPaths->insert(target);
            }
        }
        return mPaths->contains(canonicalPath);
    }

private:
    std::optional<QSet<QString>> mPaths;
};

// What a temporary may be besides a killed save's: a save still in progress, of another program
// or of a copy started before this one got the folder.
class Leftovers {
public:
    explicit Leftovers(const QDateTime& startedAt)
        : mStartedAt(startedAt.isValid() ? startedAt : QDateTime::currentDateTime())
    {
    }

    // Removes the file when it is a killed save's: older than this start and open nowhere.
    bool remove(const QFileInfo& info)
    {
        if (info.lastModified() > mStartedAt)
            return false;
        if (mOpen.contains(info.canonicalFilePath()))
            return false;
        return QFile::remove(info.absoluteFilePath());
    }

    QStringList removeMatching(const QString& folder, const std::function<bool(const QString&)>& ours)
    {
        QStringList removed;
        if (folder.isEmpty())
            return removed;
        const QDir dir(folder);
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
            // Only plain files of our own naming; a link could point anywhere.
            if (info.isSymLink() || !ours(info.fileName()))
                continue;
            if (remove(info))
                removed << info.absoluteFilePath();
        }
        return removed;
    }

private:
    QDateTime mStartedAt;
    OpenFiles mOpen;
};

} // namespace

QStringList RemoveInterruptedSaves(
    const QString& programFolder, const QString& dataFolder, const QDateTime& startedAt)
{
    // Only names the atomic writer gives its temporaries: those of the files the program keeps in
    // its folder (a user's own "Setup.Dta.BACKUP" stays), those of the tables in the catalogue's
    // Database folder (a user's "mine.tmp.dbf" stays). The price merge settles its own files once
    // the price database is open.
    QStringList own;
    for (const char* file :
        { "Setup.Dta", "Configed.Cfg", "Associat7.Dat", "prcusa.dat", "prccan.dat", "prcoth.dat" })
        own << QFileInfo(platform::resolvePath(programFolder, QLatin1String(file))).fileName();
    Leftovers leftovers(startedAt);
    QStringList removed = leftovers.removeMatching(programFolder, [&own](const QString& name) {
        return std::any_of(own.cbegin(), own.cend(),
            [&name](const QString& file) { return platform::isSaveTemporaryOf(name, file); });
    });
    if (!dataFolder.isEmpty())
        removed += leftovers.removeMatching(
            platform::resolvePath(dataFolder, QStringLiteral("Database")), [](const QString& name) {
                return platform::isSaveTemporaryEndingIn(name, QStringLiteral(".dbf"));
            });

    // The reports folder holds only what the program writes there and the user's documents; a
    // temporary of any file there is a save's. Its folders are searched, not the links in it.
    const QString reports
        = dataFolder.isEmpty() ? QString() : platform::resolvePath(dataFolder, QStringLiteral("Reports"));
    if (reports.isEmpty() || !QFileInfo(reports).isDir() || QFileInfo(reports).isSymLink())
        return removed;
    removed += leftovers.removeMatching(reports, [](const QString& name) {
        return platform::isSaveTemporaryEndingIn(name, QString()); // of a file of any name
    });
    QDirIterator folders(
        reports, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        const QFileInfo folder(folders.next());
        if (folder.isSymLink())
            continue;
        removed += leftovers.removeMatching(folder.absoluteFilePath(),
            [](const QString& name) { return platform::isSaveTemporaryEndingIn(name, QString()); });
    }
    return removed;
}
