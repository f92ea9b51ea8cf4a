// The main of every test program: a QApplication on the offscreen platform, a private HOME and
// settings file, and recorders for message boxes, the shell and dialogs, fresh for each test,
// which also starts from the program's start-up state (every module's reset).
// A message box that no test scripted, or a scripted answer left unused, fails the test; so does a
// window or a file the test leaves behind (tests run shuffled in one process, and what one leaves
// changes what the next sees).

#include "support/leak_checks.h"
#include "support/test_support.h"

#include "platform/app_settings.h"
#include "platform/gui/print_service.h"
#include "platform/message_service.h"
#include "platform/module_state.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace testing_support {
namespace {

std::shared_ptr<platform::ScriptedMessageService> gMessages;
std::shared_ptr<platform::RecordingShellService> gShell;
std::shared_ptr<platform::RecordingDialogService> gDialogs;
std::shared_ptr<platform::RecordingPrintService> gPrinter;
QTemporaryDir* gHome = nullptr;

// The folder of what outlives a test, the one entry of HOME that is the test program's own
// throughout.
const QString kSharedEntry = QStringLiteral("shared");

// Closes the settings store, its pending changes written, so that nothing holds the file open to
// write it again later: a store left open past the test would write its file anew (its folder
// made again) once the test's folder is gone.
void CloseSettings()
{
    platform::setSettingsFile(QString());
}

class RecorderListener : public ::testing::EmptyTestEventListener {
    // gtest's brief printer keeps the seed of a shuffled order to itself; without it a failure
    // that depends on the order cannot be repeated.
    void OnTestIterationStart(const ::testing::UnitTest& unit, int iteration) override
    {
        if (!GTEST_FLAG_GET(shuffle) || !GTEST_FLAG_GET(brief))
            return;
        // A share of the program (ctest's shuffled runs of a large one) repeats only with its
        // share named as well.
        const QByteArray shards = qgetenv("GTEST_TOTAL_SHARDS");
        const QByteArray share = qgetenv("GTEST_SHARD_INDEX");
        if (!shards.isEmpty() && !share.isEmpty())
            std::printf("Round %d, shuffled with --gtest_random_seed=%d, share GTEST_SHARD_INDEX=%s of "
                        "GTEST_TOTAL_SHARDS=%s\n",
                iteration + 1, unit.random_seed(), share.constData(), shards.constData());
        else
            std::printf(
                "Round %d, shuffled with --gtest_random_seed=%d\n", iteration + 1, unit.random_seed());
    }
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
        ++counter;
        mPrinted = QDir(gHome->path()).filePath(QStringLiteral("printed-%1").arg(counter));
        mSettings = QDir(gHome->path()).filePath(QStringLiteral("settings-%1.ini").arg(counter));
        gPrinter = std::make_shared<platform::RecordingPrintService>(mPrinted);
        platform::setPrintService(gPrinter);
        platform::setSettingsFile(mSettings);
        mWindows = TopLevelWindows();
        // Only this test's own settings and printed jobs are left out: a file of an earlier test
        // that comes back is a leak of that test's state, and fails this one.
        mHarnessEntries
            = QStringList { QFileInfo(mSettings).fileName(), QFileInfo(mPrinted).fileName(), kSharedEntry };
        mFiles = FolderSnapshot(gHome->path(), mHarnessEntries);
    }
    // The open databases and windows' state go while the application still runs; after main
    // returns, Qt could no longer close them in order.
    void OnTestProgramEnd(const ::testing::UnitTest&) override
    {
        platform::ResetAllModules();
        CloseSettings();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (const QString& text : gMessages->unexpected())
            ADD_FAILURE() << "message box nobody expected: " << text.toStdString();
        if (gMessages->unusedAnswers() > 0)
            ADD_FAILURE() << gMessages->unusedAnswers() << " scripted message answer(s) left unused";
        if (gDialogs->unscriptedReplaceQuestions > 0)
            ADD_FAILURE() << gDialogs->unscriptedReplaceQuestions
                          << " question(s) of the save dialog about replacing a file nobody expected";
        if (!gDialogs->nextReplaceAnswers.empty())
            ADD_FAILURE() << gDialogs->nextReplaceAnswers.size()
                          << " scripted answer(s) to the save dialog's replace question left unused";
        // Windows first: one that goes may still write its files.
        for (const QString& window : DeleteWindowsLeftSince(mWindows))
            ADD_FAILURE() << "window left behind: " << window.toStdString();
        // The settings store goes with the test, as its file does below.
        CloseSettings();
        // HOME holds the temporary folder (TMPDIR) too, so this covers every temporary file.
        const FolderSnapshot after(gHome->path(), mHarnessEntries);
        for (const QString& line : mFiles.differencesTo(after))
            ADD_FAILURE() << "file " << line.toStdString();
        mFiles.removeAddedIn(after);
        // The test's own settings and printed jobs are of no use to the next.
        QDir(mPrinted).removeRecursively();
        QFile::remove(mSettings);
    }

    QString mPrinted;
    QString mSettings;
    QStringList mHarnessEntries;
    std::vector<QPointer<QWidget>> mWindows;
    FolderSnapshot mFiles;
};

} // namespace

QString sharedFolder()
{
    const QString folder = QDir(gHome->path()).filePath(kSharedEntry);
    QDir().mkpath(folder);
    return folder;
}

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
    // Made before the application has a name, the folder gets one that says whose it is.
    QTemporaryDir home(QDir(QDir::tempPath()).filePath(QStringLiteral("zephal-tests-XXXXXX")));
    testing_support::gHome = &home;
    qputenv("HOME", home.path().toUtf8());
    // The temporary files of the tests go into HOME too, where no other program's files come and
    // go, so that one a test leaves is seen and no test sees another process's.
    const QString temp = QDir(home.path()).filePath(QStringLiteral("tmp"));
    QDir().mkpath(temp);
    qputenv("TMPDIR", temp.toUtf8());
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
    const QStringList programEntries { testing_support::kSharedEntry };
    const testing_support::FolderSnapshot before(home.path(), programEntries);
    int result = RUN_ALL_TESTS();
    // HOME goes when main returns, and nothing may write into it after: the settings store is
    // closed (the listener closed it after the last test too), and what the program's end added
    // to HOME fails the program.
    testing_support::CloseSettings();
    for (const QString& line :
        before.differencesTo(testing_support::FolderSnapshot(home.path(), programEntries))) {
        std::fprintf(stderr, "after the last test, file %s\n", qPrintable(line));
        result = 1;
    }
    return result;
}
