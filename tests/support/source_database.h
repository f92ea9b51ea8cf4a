#pragma once
// Another installation's price database as its program can leave it: damaged, or in the middle
// of a change when that program ended hard.

#include "platform/sql_database.h"
#include "support/child_process.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <cstdio>

#include <gtest/gtest.h>

namespace testing_support {

// Makes the first byte of the page that begins the table (sqlite_master: the file's first page,
// past its header) one that begins no page of a table; false when it could not.
inline bool DamageTable(const QString& path, const QString& table)
{
    qint64 at = 100;
    if (table != QLatin1String("sqlite_master")) {
        auto db = platform::SqlDatabase::openFile(path);
        at = (db->scalar(QStringLiteral("Select rootpage from sqlite_master where name=?"), { table })
                     .toLongLong()
                 - 1)
            * db->scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    QFile file(path);
    return at > 0 && file.open(QIODevice::ReadWrite) && file.seek(at)
        && file.write(QByteArray(1, '\x7f')) == 1;
}

// The price database that a test started by LeaveUnfinishedChange changes.
constexpr char kUnfinishedChange[] = "ZEPHAL_UNFINISHED_CHANGE";

// The other process of LeaveUnfinishedChange, the whole of a test of its own in each test program
// that starts one: the price database's program in the middle of a change of every project, and
// of its settings' terms, with more changed pages than its cache holds, so that they reach the
// file before the commit while the journal keeps them as they were. It waits to be killed (a
// minute at most). Run alone (no database named), nothing.
inline void makeUnfinishedChangeAsked()
{
    const QString path = qEnvironmentVariable(kUnfinishedChange);
    if (path.isEmpty())
        return;
    auto db = platform::SqlDatabase::openFile(path);
    db->execute(QStringLiteral("PRAGMA cache_size=1"));
    db->beginTransaction();
    db->execute(QStringLiteral("Update [Orders] set [Reference]='Half-changed'"));
    db->execute(
        QStringLiteral("Update [Order Details] set [Code]='Half-changed', [User Notes]=hex(zeroblob(2000))"));
    db->execute(QStringLiteral("Update [Settings] set [Terms]='Half-changed'"));
    std::puts("changed");
    std::fflush(stdout);
    QThread::sleep(60);
}

// Starts the test `writerTest` of this program (one that runs makeUnfinishedChangeAsked) in
// another process on the database at `path` and kills it once it has changed the file: true then.
// Its temporary files go into `temp`, since killed it removes none. *said gets what it printed.
inline bool LeaveUnfinishedChange(
    const QString& path, const QString& writerTest, const QString& temp, QString* said)
{
    QProcess writer;
    startTestsInAnotherProcess(writer, writerTest,
        { { QLatin1String(kUnfinishedChange), path }, { QStringLiteral("TMPDIR"), temp } });
    QByteArray output;
    while (!output.contains("changed") && writer.waitForReadyRead(60000))
        output += writer.readAll();
    *said = QString::fromLocal8Bit(output);
    if (!output.contains("changed"))
        return false;
    writer.kill();
    return writer.waitForFinished(60000) && writer.exitStatus() == QProcess::CrashExit;
}

// The files a writer killed in the middle of a change leaves: the database changed in part, and
// the journal holding its pages as they were before the change.
class UnfinishedChange {
public:
    // Leaves the change on the database at `path` (LeaveUnfinishedChange) and keeps the files as
    // left; fails unless the database changed and a journal was left beside it.
    testing::AssertionResult leave(const QString& path, const QString& writerTest, const QString& temp)
    {
        mPath = path;
        const QByteArray before = bytes(path);
        QString said;
        if (!LeaveUnfinishedChange(path, writerTest, temp, &said))
            return testing::AssertionFailure() << "the writer left no change: " << said.toStdString();
        mDatabase = bytes(path);
        mJournal = bytes(journalOf(path));
        if (mDatabase == before)
            return testing::AssertionFailure() << "the database did not change";
        if (mJournal.isEmpty())
            return testing::AssertionFailure() << "no journal was left";
        return testing::AssertionSuccess();
    }

    // Whether the database and its journal are still byte for byte as the writer left them.
    testing::AssertionResult stillAsLeft() const
    {
        if (bytes(mPath) != mDatabase)
            return testing::AssertionFailure() << "the database was written";
        if (bytes(journalOf(mPath)) != mJournal)
            return testing::AssertionFailure() << "the journal was written";
        return testing::AssertionSuccess();
    }

private:
    static QString journalOf(const QString& path) { return path + QStringLiteral("-journal"); }
    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString mPath;
    QByteArray mDatabase;
    QByteArray mJournal;
};

} // namespace testing_support
