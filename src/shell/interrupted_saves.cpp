#include "shell/interrupted_saves.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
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
    // Only names the atomic writer gives its temporaries: those of the files the program keeps in
    // its folder (a user's own "Setup.Dta.BACKUP" stays), those of the tables in the catalogue's
    // Database folder (a user's "mine.tmp.dbf" stays). The price merge settles its own files once
    // the price database is open.
    QStringList own;
    for (const char* file :
        { "Setup.Dta", "Configed.Cfg", "Associat7.Dat", "prcusa.dat", "prccan.dat", "prcoth.dat" })
        own << QFileInfo(platform::resolvePath(programFolder, QLatin1String(file))).fileName();
    QStringList removed = RemoveMatching(programFolder, [&own](const QString& name) {
        return std::any_of(own.cbegin(), own.cend(),
            [&name](const QString& file) { return platform::isSaveTemporaryOf(name, file); });
    });
    if (!dataFolder.isEmpty())
        removed += RemoveMatching(
            platform::resolvePath(dataFolder, QStringLiteral("Database")), [](const QString& name) {
                return platform::isSaveTemporaryEndingIn(name, QStringLiteral(".dbf"));
            });
    return removed;
}
