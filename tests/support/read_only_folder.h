#pragma once
// A folder that cannot be written while this lives, as on a disk mounted read-only: its rights
// forbid writing and, for the administrator whom rights do not stop, it is made immutable.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <unistd.h>

namespace testing_support {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& folder)
        : mFolder(folder)
    {
        QFile::setPermissions(mFolder, QFile::ReadOwner | QFile::ExeOwner);
        if (geteuid() == 0)
            mImmutable = QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("+i"), mFolder }) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (mImmutable)
            QProcess::execute(QStringLiteral("chattr"), { QStringLiteral("-i"), mFolder });
        QFile::setPermissions(mFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False where this machine lets the test write into the folder all the same.
    bool refuses() const
    {
        QFile probe(QDir(mFolder).filePath(QStringLiteral("probe")));
        if (!probe.open(QIODevice::WriteOnly))
            return true;
        probe.remove();
        return false;
    }

private:
    QString mFolder;
    bool mImmutable = false;
};

} // namespace testing_support
