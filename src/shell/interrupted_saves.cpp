#include "shell/interrupted_saves.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QStringList RemoveMatching(const QString& folder, const QRegularExpression& name)
{
    QStringList removed;
    if (folder.isEmpty())
        return removed;
    const QDir dir(folder);
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // Only plain files of our own naming; a link could point anywhere.
        if (info.isSymLink() || !name.match(info.fileName()).hasMatch())
            continue;
        if (QFile::remove(info.absoluteFilePath()))
            removed << info.absoluteFilePath();
    }
    return removed;
}

} // namespace

QStringList RemoveInterruptedSaves(const QString& programFolder, const QString& dataFolder)
{
    // The table writer's temporary, and the one QSaveFile makes beside Setup.Dta (its name with
    // ".XXXXXX" added).
    static const QRegularExpression tableTemp(
        QStringLiteral("^[^/]+\\.tmp\\.dbf$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression setupTemp(
        QStringLiteral("^Setup\\.Dta\\.[A-Za-z0-9]{6}$"), QRegularExpression::CaseInsensitiveOption);
    QStringList removed = RemoveMatching(programFolder, setupTemp);
    if (!dataFolder.isEmpty())
        removed += RemoveMatching(platform::resolvePath(dataFolder, QStringLiteral("Database")), tableTemp);
    return removed;
}
