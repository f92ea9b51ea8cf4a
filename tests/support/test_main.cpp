// The main of every test program: a QApplication on the offscreen platform, a private HOME and
// settings file, and recorders for message boxes, the shell and dialogs, fresh for each test,
// which also starts from the program's start-up state (every module's reset).
// A message box that no test scripted, or a scripted answer left unused, fails the test.

#include "support/test_support.h"

#include "platform/app_settings.h"
#include "platform/gui/print_service.h"
#include "platform/message_service.h"
#include "platform/module_state.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

std::shared_ptr<platform::ScriptedMessageService> gMessages;
std::shared_ptr<platform::RecordingShellService> gShell;
std::shared_ptr<platform::RecordingDialogService> gDialogs;
std::shared_ptr<platform::RecordingPrintService> gPrinter;
QTemporaryDir* gHome = nullptr;

class RecorderListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        // Every test starts from the state the program starts with.
        platform::ResetAllModules();
        gMessages = std::make_shared<platform::ScriptedMessageService>();
        gShell = std::make_shared<platform::RecordingShellService>();
        gDialogs = std::make_shared<platform::RecordingDialogService>();
        platform::setMessageService(gMessages);
        platform::setShellService(gShell);
        platform::setDialogService(gDialogs);
        static int counter = 0;
        gPrinter = std::make_shared<platform::RecordingPrintService>(
            QDir(gHome->path()).filePath(QStringLiteral("printed-%1").arg(counter + 1)));
        platform::setPrintService(gPrinter);
        platform::setSettingsFile(
            QDir(gHome->path()).filePath(QStringLiteral("settings-%1.ini").arg(++counter)));
    }
    // The open databases and windows' state go while the application still runs; after main
    // returns, Qt could no longer close them in order.
    void OnTestProgramEnd(const ::testing::UnitTest&) override { platform::ResetAllModules(); }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const QString& text : gMessages->unexpected())
            ADD_FAILURE() << "message box nobody expected: " << text.toStdString();
        if (gMessages->unusedAnswers() > 0)
            ADD_FAILURE() << gMessages->unusedAnswers() << " scripted message answer(s) left unused";
    }
};

} // namespace

platform::ScriptedMessageService& messages()
{
    return *gMessages;
}
platform::RecordingShellService& shell()
{
    return *gShell;
}
platform::RecordingDialogService& dialogs()
{
    return *gDialogs;
}
platform::RecordingPrintService& printer()
{
    return *gPrinter;
}

} // namespace testing_support

int main(int argc, char** argv)
{
    QTemporaryDir home;
    testing_support::gHome = &home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral(".config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral(".local/share")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("ZEPHAL13_HOME");
    qunsetenv("KELVANE_HOME");
    QApplication app(argc, argv);
    platform::setApplicationTitle(QStringLiteral("Zephal 13"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::RecorderListener);
    return RUN_ALL_TESTS();
}
