#pragma once
// A database whose program ended in the middle of a change keeps the pages as they were before it
// in a journal beside the file, which SQLite rolls back before anything is read. A connection that
// may not write cannot do that, and the files are another program's: they are read from a copy
// that SQLite rolls back instead.

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace platform {

struct DatabaseCopy {
    // Removed, with the copy in it, when it goes.
    std::unique_ptr<QTemporaryDir> folder;
    QString file;
};

// Copies the database file and its journal, byte for byte, into a new folder of the temporary
// folder that only this user can enter; the copies may be written. The files are read under a
// reader's lock of SQLite's own, so that no program begins a change or a rollback of them
// meanwhile: a program that holds them throws DbError with SQLITE_BUSY ("database is locked"). A
// copy that cannot be made throws DbError naming the file and the folder, and leaves no folder.
DatabaseCopy CopyWithJournal(const QString& path);

} // namespace platform
