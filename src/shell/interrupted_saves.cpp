#include "shell/interrupted_saves.h"

#include "platform/app_settings.h"
#include "platform/files.h"
#include "platform/interrupted_saves.h"

#include <QDirIterator>
#include <QFileInfo>
#include <algorithm>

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
    platform::InterruptedSaves leftovers(startedAt);
    QStringList removed = leftovers.removeIn(programFolder, [&own](const QString& name) {
        return std::any_of(own.cbegin(), own.cend(),
            [&name](const QString& file) { return platform::isSaveTemporaryOf(name, file); });
    });
    if (!dataFolder.isEmpty())
        removed += leftovers.removeIn(
            platform::resolvePath(dataFolder, QStringLiteral("Database")), [](const QString& name) {
                return platform::isSaveTemporaryEndingIn(name, QStringLiteral(".dbf"));
            });
    // The user's settings file: in the user's settings folder, among other programs' files, only
    // its own temporaries.
    removed += leftovers.removeOf(platform::settingsFilePath());

    // The reports folder holds only what the program writes there and the user's documents; a
    // temporary of any file there is a save's. Its folders are searched, not the links in it.
    const QString reports
        = dataFolder.isEmpty() ? QString() : platform::resolvePath(dataFolder, QStringLiteral("Reports"));
    if (reports.isEmpty() || !QFileInfo(reports).isDir() || QFileInfo(reports).isSymLink())
        return removed;
    removed += leftovers.removeIn(reports, [](const QString& name) {
        return platform::isSaveTemporaryEndingIn(name, QString()); // of a file of any name
    });
    QDirIterator folders(
        reports, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        const QFileInfo folder(folders.next());
        if (folder.isSymLink())
            continue;
        removed += leftovers.removeIn(folder.absoluteFilePath(),
            [](const QString& name) { return platform::isSaveTemporaryEndingIn(name, QString()); });
    }
    return removed;
}
