#include "platform/interrupted_saves.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

InterruptedSaves::InterruptedSaves(const QDateTime& startedAt)
    : mStartedAt(startedAt.isValid() ? startedAt : QDateTime::currentDateTime())
{
}

bool InterruptedSaves::openSomewhere(const QString& canonicalPath)
{
    if (!mOpen) {
        mOpen.emplace();
        const QDir processes(QStringLiteral("/proc"));
        for (const QString& pid : processes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            pid.toLongLong(&number);
            if (!number)
                continue;
            // Another user's process keeps its list to itself; ours, the other program's among
            // them, show theirs.
            const QDir fds(processes.filePath(pid + QStringLiteral("/fd")));
            for (const QFileInfo& fd :
                fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
                if (const QString target = fd.symLinkTarget(); !target.isEmpty())
                    mOpen->insert(target);
        }
    }
    return mOpen->contains(canonicalPath);
}

// Removes the file when it is a killed save's: older than this start and open nowhere.
bool InterruptedSaves::remove(const QString& path)
{
    const QFileInfo info(path);
    if (info.lastModified() > mStartedAt)
        return false;
    if (openSomewhere(info.canonicalFilePath()))
        return false;
    return QFile::remove(info.absoluteFilePath());
}

QStringList InterruptedSaves::removeIn(const QString& folder, const std::function<bool(const QString&)>& ours)
{
    QStringList removed;
    if (folder.isEmpty())
        return removed;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // Only plain files of our own naming; a link could point anywhere.
        if (info.isSymLink() || !ours(info.fileName()))
            continue;
        if (remove(info.absoluteFilePath()))
            removed << info.absoluteFilePath();
    }
    return removed;
}

QStringList InterruptedSaves::removeOf(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString fileName = QFileInfo(path).fileName();
    return removeIn(QFileInfo(path).absolutePath(),
        [&fileName](const QString& name) { return isSaveTemporaryOf(name, fileName); });
}

} // namespace platform
