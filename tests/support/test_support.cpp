#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace testing_support {

TempFolder::TempFolder()
{
    mDir.setAutoRemove(true);
}

QString TempFolder::file(const QString& relative) const
{
    return QDir(mDir.path()).filePath(relative);
}

bool copyFolder(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists())
        return false;
    QDir().mkpath(to);
    QDirIterator it(
        from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QString path = it.next();
        QString target = QDir(to).filePath(source.relativeFilePath(path));
        if (it.fileInfo().isDir()) {
            QDir().mkpath(target);
        } else {
            // Read and written whole rather than by QFile::copy, whose unnamed temporary file
            // costs many times as much on ext4: every window test copies the demo folder's
            // hundreds of files.
            QFile::remove(target);
            QFile in(path);
            QFile out(target);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            if (out.write(in.readAll()) != in.size() || !out.flush())
                return false;
            out.close();
            QFile::setPermissions(target, QFile::permissions(path) | QFileDevice::WriteOwner);
        }
    }
    return true;
}

QString fixturePath(const QString& relative)
{
    return QDir(QStringLiteral(ZEPHAL_FIXTURES)).filePath(relative);
}

QString pictureFile(const QString& name)
{
    const QString folder = qEnvironmentVariable("ZEPHAL_TEST_PICTURES");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return QDir(folder).filePath(name);
}

} // namespace testing_support
