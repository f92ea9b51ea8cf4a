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

// The scratch folder goes when the process ends (a replay's main returning, or libFuzzer's exit
// at the end of its runs), so that no run leaves it in the temporary folder.
std::unique_ptr<QTemporaryDir> gFolder;

} // namespace

void init()
{
    if (gFolder)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    gFolder = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("fuzz-XXXXXX")));
    // Without a runtime folder of the session, Qt makes one in the temporary folder that nothing
    // removes: the scratch folder holds it instead.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        const QString runtime = QDir(gFolder->path()).filePath(QStringLiteral("runtime"));
        QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    new QApplication(argc, argv);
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
