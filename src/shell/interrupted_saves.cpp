#include "shell/interrupted_saves.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

QStringList RemoveMatching(const QString& folder, const std::function<bool(const QString&)>& ours)
{
    QStringList removed;
    if (folder.isEmpty())
        return removed;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // Only plain files of our own naming; a link could point anywhere.
        if (info.isSymLink() || !ours(info.fileName()))
            continue;
        if (QFile::remove(info.absoluteFilePath()))
            removed << info.absoluteFilePath();
    }
    return removed;
}

} // namespace

QStringList RemoveInterruptedSaves(const QString& programFolder, const QString& dataFolder)
{
    // Only names the atomic writer gives its temporaries: those of Setup.Dta in the program folder
    // (a user's own "Setup.Dta.BACKUP" stays), those of the tables in the catalogue's Database
    // folder (a user's "mine.tmp.dbf" stays).
    const QString setup
        = QFileInfo(platform::resolvePath(programFolder, QStringLiteral("Setup.Dta"))).fileName();
    QStringList removed = RemoveMatching(
        programFolder, [&setup](const QString& name) { return platform::isSaveTemporaryOf(name, setup); });
    if (!dataFolder.isEmpty())
        removed += RemoveMatching(
            platform::resolvePath(dataFolder, QStringLiteral("Database")), [](const QString& name) {
                return platform::isSaveTemporaryEndingIn(name, QStringLiteral(".dbf"));
            });
    return removed;
}
