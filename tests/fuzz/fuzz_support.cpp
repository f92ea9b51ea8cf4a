#include "fuzz_support.h"

#include "platform/files.h"
#include "platform/message_service.h"
#include "shell/globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace fuzz {
namespace {

// Answers every box with its first button without showing or printing it: a fuzzer meets
// thousands of error boxes a second.
class QuietMessages : public platform::MessageService {
public:
    int show(const platform::MessageRequest& request) override
    {
        switch (request.buttons()) {
        case platform::MsgAbortRetryIgnore:
            return platform::ResultAbort;
        case platform::MsgYesNoCancel:
        case platform::MsgYesNo:
            return platform::ResultYes;
        case platform::MsgRetryCancel:
            return platform::ResultRetry;
        default:
            return platform::ResultOk;
        }
    }
};

QTemporaryDir* gFolder = nullptr;

} // namespace

void init()
{
    if (gFolder)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    new QApplication(argc, argv);
    gFolder = new QTemporaryDir;
    QDir(gFolder->path()).mkpath(QStringLiteral("zephal.dta"));
    platform::setMessageService(std::make_shared<QuietMessages>());
    platform::setApplicationTitle(QStringLiteral("Zephal 13"));
    gAppPath = programFolder();
    gDataPath = dataFolder();
}

QString programFolder()
{
    return gFolder->path();
}

QString dataFolder()
{
    return QDir(gFolder->path()).filePath(QStringLiteral("zephal.dta"));
}

QString writeFile(const QString& folder, const QString& name, const uint8_t* data, size_t size)
{
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

QString text(const uint8_t* data, size_t size)
{
    return platform::fromCp1252(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
}

} // namespace fuzz
