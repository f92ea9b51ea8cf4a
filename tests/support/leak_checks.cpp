/*
 * Finds what a piece of code left behind, as top-level windows or as files under a folder, by
 * comparing the state before with the state after. For windows, the list from TopLevelWindows is
 * taken first and handed back to DeleteWindowsLeftSince, which describes and deletes the
 * newcomers. For files, two FolderSnapshot objects are built, and the earlier one is asked for its
 * differences to the later. Removing the added files is a separate call, so the differences can be
 * read before or after it.
 */
#include "support/leak_checks.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace testing_support {

std::vector<QPointer<QWidget>> TopLevelWindows()
{
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
        windows.emplace_back(window);
    return windows;
}

namespace {

QString describeWindow(const QWidget& window)
{
    QString text = QString::fromLatin1(window.metaObject()->className());
    if (!window.objectName().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(window.objectName());
    if (!window.windowTitle().isEmpty())
        text += QStringLiteral(" titled \"%1\"").arg(window.windowTitle());
    text += window.isVisible() ? QStringLiteral(", shown") : QStringLiteral(", hidden");
    return text;
}

} // namespace

QStringList DeleteWindowsLeftSince(const std::vector<QPointer<QWidget>>& before)
{
    // Unloaded windows go by deleteLater; outside an event loop they wait for this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A window deleted since the first list has left a null pointer there, so a new window that
    // reuses its address still counts as new.
    const auto existed = [&before](const QWidget* window) {
        return std::any_of(
            before.begin(), before.end(), [window](const QPointer<QWidget>& old) { return old == window; });
    };
    // A new window inside another new one (a combo box's list, a window's own dialog) goes with
    // it and is not named apart.
    const auto insideAnotherNew = [&existed](const QWidget* window) {
        // The walk passes through plain widgets too: a dialog parented to a button in a new window
        // is covered by that window, while a new dialog on an old window is named itself.
        for (const QWidget* outer = window->parentWidget(); outer; outer = outer->parentWidget())
            if (outer->isWindow() && !existed(outer))
                return true;
        return false;
    };
    QStringList left;
    std::vector<QPointer<QWidget>> leaked;
    for (const QPointer<QWidget>& window : TopLevelWindows()) {
        if (existed(window) || insideAnotherNew(window))
            continue;
        left.append(describeWindow(*window));
        leaked.push_back(window);
    }
    // Deleting one window can take another with it; its pointer is then null, and deleting null
    // does nothing.
    for (const QPointer<QWidget>& window : leaked)
        delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return left;
}

FolderSnapshot::FolderSnapshot(const QString& root, const QStringList& ignored)
    : mRoot(root)
{
    std::vector<QRegularExpression> skip;
    // The pattern must fit the whole name, and case is ignored: "log*" fits "Logs.txt" but not
    // "mylog".
    for (const QString& pattern : ignored)
        skip.emplace_back(QRegularExpression::fromWildcard(pattern));
    const QDir base(root);
    const auto add = [this, &base](const QFileInfo& info) {
        Entry entry;
        // A link to a folder counts as a file, so its target is not walked and a later removal
        // takes only the link.
        entry.folder = info.isDir() && !info.isSymLink();
        if (!entry.folder) {
            entry.size = info.size();
            entry.modified = info.lastModified().toMSecsSinceEpoch();
        }
        mEntries.emplace(base.relativeFilePath(info.filePath()), entry);
        return entry.folder;
    };
    constexpr QDir::Filters kAll = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    for (const QFileInfo& top : base.entryInfoList(kAll)) {
        // Ignored patterns are tried on names directly under the root only; a match skips
        // everything below it, but the same name deeper down is recorded.
        if (std::any_of(skip.begin(), skip.end(),
                [&top](const QRegularExpression& re) { return re.match(top.fileName()).hasMatch(); }))
            continue;
        if (!add(top))
            continue;
        QDirIterator it(top.filePath(), kAll, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            add(it.fileInfo());
        }
    }
}

QStringList FolderSnapshot::differencesTo(const FolderSnapshot& later) const
{
    QStringList lines;
    for (const auto& [path, entry] : later.mEntries) {
        const auto old = mEntries.find(path);
        // Contents are not read: a change shows as a different size or modification time.
        if (old == mEntries.end())
            lines.append(QStringLiteral("left behind: %1%2")
                             .arg(path, entry.folder ? QStringLiteral("/") : QString()));
        else if (old->second.size != entry.size || old->second.modified != entry.modified)
            lines.append(QStringLiteral("changed: %1").arg(path));
    }
    for (const auto& [path, entry] : mEntries)
        if (later.mEntries.find(path) == later.mEntries.end())
            lines.append(QStringLiteral("removed: %1").arg(path));
    return lines;
}

void FolderSnapshot::removeAddedIn(const FolderSnapshot& later) const
{
    const QDir base(later.mRoot);
    // A new folder goes whole, with whatever was left in it.
    for (const auto& [path, entry] : later.mEntries) {
        // Entries known before stay, even when changed.
        if (mEntries.count(path) != 0)
            continue;
        const QString full = base.filePath(path);
        if (entry.folder)
            QDir(full).removeRecursively();
        else
            QFile::remove(full);
    }
}

} // namespace testing_support
