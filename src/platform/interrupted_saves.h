#pragma once
// The temporaries that saves killed half-way left behind (named as the atomic writer names them,
// see saveTemporaryName), removed at a program's start. A finished save renames its temporary
// over the file, so one that is still there holds nothing the file does not. A temporary changed
// after the start, or open in a running program (another copy of a program saving into a shared
// folder), may be a save in progress and stays; a link is never followed; a file that cannot be
// removed is left for the next start.

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {

class InterruptedSaves {
public:
    // `startedAt` is this start (now when not given).
    explicit InterruptedSaves(const QDateTime& startedAt = {});

    // The plain files of `folder` whose names `ours` accepts (never wider); the paths removed.
    QStringList removeIn(const QString& folder, const std::function<bool(const QString&)>& ours);
    // The temporaries of the file at `path`, beside it; the paths removed.
    QStringList removeOf(const QString& path);

private:
    bool remove(const QString& path);
    bool openSomewhere(const QString& canonicalPath);

    QDateTime mStartedAt;
    // The files that running programs hold open, as the system names them (links resolved): read
    // once, and only when a temporary is found.
    std::optional<QSet<QString>> mOpen;
};

} // namespace platform
