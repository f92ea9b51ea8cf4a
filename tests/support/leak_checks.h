#pragma once
// What a test must not leave behind for the next one, checked by the test main after every test:
// tests run in any order in one process (--gtest_shuffle), so a window, a file or a folder left
// over changes what a later test sees. A check that finds something fails the test that left it
// and then clears it away, so that the next test starts clean and does not fail as well.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <map>
#include <vector>

namespace testing_support {

// The top-level windows that exist now (hidden ones too: a loaded window counts).
std::vector<QPointer<QWidget>> TopLevelWindows();

// Deletes the windows that are waiting for their deferred delete, then every top-level window
// that did not exist at `before`; returns a line for each one it had to delete.
QStringList DeleteWindowsLeftSince(const std::vector<QPointer<QWidget>>& before);

// The files and folders under a folder, each with its size and time of last change, so that a
// later look shows what was added, changed or removed.
class FolderSnapshot {
public:
    FolderSnapshot() = default;
    // `ignored` names entries directly under `root` (wildcards allowed) that are the test
    // program's own and are left out, with everything beneath them.
    FolderSnapshot(const QString& root, const QStringList& ignored);

    // What differs between this snapshot and `later` of the same folder: one line per entry.
    QStringList differencesTo(const FolderSnapshot& later) const;
    // Removes every file and folder of `later` that this snapshot does not hold.
    void removeAddedIn(const FolderSnapshot& later) const;

private:
    struct Entry {
        bool folder = false;
        qint64 size = 0;
        qint64 modified = 0; // ms since the epoch
    };
    QString mRoot;
    std::map<QString, Entry> mEntries; // by path relative to mRoot
};

} // namespace testing_support
