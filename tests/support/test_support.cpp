/*
 * Gives tests folders to work in, system conditions that are hard to meet by chance, and checks on
 * widgets. The helpers that change something for the whole process, the message service or the
 * file size limit, put back what they found once the work handed to them ends. Path helpers only
 * build names, except the one for pictures, which also makes its folder. Copying reports failure
 * by its result, while the system helpers throw.
 */
#include "support/test_support.h"

#include "platform/gui/desktop_services.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // Checked before the target is made, so a missing source leaves no empty folder behind.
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
            // The flush brings a failed write to light here, since close() returns nothing to
            // check.
            if (out.write(in.readAll()) != in.size() || !out.flush())
                return false;
            out.close();
            // The copy keeps its source's mode but stays writable by its owner: 0444 becomes 0644,
            // so a test can change a read-only fixture's copy.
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
    // A folder that cannot be made gives the empty answer too.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    return QDir(folder).filePath(name);
}

QStringList CrampedButtons(const QWidget* window, int room)
{
    QStringList cramped;
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(window))
            continue;
        const int width = platform::ShownCaptionWidth(button);
        // With a room of 16, a caption of 70 in a button of 80 leaves 10 and is listed; one of 64
        // leaves 16 and is not.
        if (width > 0 && button->width() - width < room)
            cramped
                << QStringLiteral("%1: %2 in %3").arg(button->objectName()).arg(width).arg(button->width());
    }
    return cramped;
}

void withFileSizeLimit(long long bytes, const std::function<void()>& work)
{
    // The signal would end the process; ignored, the write fails with EFBIG instead.
    struct sigaction ignore { };
    struct sigaction previous { };
    ignore.sa_handler = SIG_IGN;
    struct rlimit limit { };
    if (::sigaction(SIGXFSZ, &ignore, &previous) != 0 || ::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        throw std::runtime_error("the file size limit cannot be set");
    struct rlimit small = limit;
    // Only the soft limit goes down; lowering the hard one could not be undone without privileges.
    small.rlim_cur = rlim_t(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
        throw std::runtime_error("the file size limit cannot be set");
    auto restore = [&] {
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::sigaction(SIGXFSZ, &previous, nullptr);
    };
    try {
        work();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

qint64 endedProcessId()
{
    const pid_t child = ::fork();
    // _exit skips the exit handlers and the flushing of output buffers copied from the parent,
    // which would otherwise print twice.
    if (child == 0)
        ::_exit(0);
    // Until it is waited for, the ended child stays a zombie and its number still names a process.
    if (child < 0 || ::waitpid(child, nullptr, 0) != child)
        throw std::runtime_error("no process could be made and ended");
    return child;
}

MessageServiceInUse::MessageServiceInUse(std::shared_ptr<platform::MessageService> service)
    : mPrevious(platform::currentMessageService())
{
    platform::setMessageService(std::move(service));
}

MessageServiceInUse::~MessageServiceInUse()
{
    platform::setMessageService(mPrevious);
}

void ReadDesktopBox(const std::function<void()>& show, const std::function<void(QWidget*)>& read)
{
    const MessageServiceInUse desktop(platform::makeDesktopMessageService());
    // Looks for the box until it is up.
    QTimer look;
    look.setInterval(10);
    // A modal box keeps show() from returning, so the timer does its work inside the box's own
    // event loop, and closing the box lets show() go on.
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box)
            return;
        // Stopped first, so that events run by read() cannot start a second reading of the same
        // box.
        look.stop();
        read(box);
        box->close();
    });
    look.start();
    show();
    look.stop();
}

} // namespace testing_support
