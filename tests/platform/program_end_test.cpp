// A program ended by the system (SIGTERM at a logout or shutdown, SIGHUP, SIGINT) does what its
// Exit does before it goes: its end writes its file, releases its lock and removes what only
// destructors would have removed, says nothing in a box, and the process ends with code 0, also
// when a modal dialog was open.

#include "platform/dialog_service.h"
#include "platform/event_points.h"
#include "platform/gui/program_end.h"
#include "platform/message_service.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <vector>

using testing_support::TempFolder;

namespace {

struct EndCase {
    const char* what;
    int signal;
    const char* where; // "" at the program's event loop, "dialog" inside a modal dialog
};

// The child's program, started on the offscreen platform with the given end signals ignored (as
// nohup and a shell's background job start it) and the others at their default, whatever this
// test program was started with; what it wrote on its standard output up to its "ready" goes to
// out.
void startChild(QProcess& child, const QString& ended, const char* where, QByteArray& out,
    const std::vector<int>& ignored = {}, const char* options = "")
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    child.setChildProcessModifier([ignored] {
        for (const int signal : { SIGTERM, SIGHUP, SIGINT }) {
            const bool ignore = std::find(ignored.begin(), ignored.end(), signal) != ignored.end();
            ::signal(signal, ignore ? SIG_IGN : SIG_DFL);
        }
    });
    child.start(QStringLiteral(SYSTEM_END_CHILD), { ended, QLatin1String(where), QLatin1String(options) });
    ASSERT_TRUE(child.waitForStarted(10000));
    while (!out.contains("ready\n") && child.waitForReadyRead(20000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready\n")) << child.readAllStandardError().toStdString();
}

// The signals a process ignores and those it catches, from the kernel's view of it.
struct SignalMasks {
    quint64 ignored = 0;
    quint64 caught = 0;
};
SignalMasks signalMasks(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    SignalMasks masks;
    if (!status.open(QIODevice::ReadOnly))
        return masks;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigIgn:"))
            masks.ignored = line.mid(7).trimmed().toULongLong(nullptr, 16);
        else if (line.startsWith("SigCgt:"))
            masks.caught = line.mid(7).trimmed().toULongLong(nullptr, 16);
    }
    return masks;
}
bool inMask(quint64 mask, int signal)
{
    return (mask >> (signal - 1)) & 1u;
}

// The child ended as its Exit ends it: code 0, its file written, its lock released, what only a
// destructor removes gone, its end's box said, and on its standard output only what it said
// before its end (`said`: nothing of it runs after the end, not main's code).
void expectEndedAsExitEnds(const QProcess& child, const QString& ended, const QByteArray& out,
    const QByteArray& err, const QByteArray& said)
{
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << err.toStdString();
    EXPECT_EQ(out, said) << err.toStdString();
    QFile written(ended);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << err.toStdString();
    EXPECT_EQ(written.readAll(), "written at the end\n");
    EXPECT_FALSE(QFileInfo::exists(ended + ".lock"));
    EXPECT_FALSE(QFileInfo::exists(ended + ".made"));
    EXPECT_TRUE(err.contains("said at the end")) << err.toStdString();
}

TEST(ProgramEndTest, TheSystemsEndWritesWhatExitWritesAndReleasesTheLock)
{
    const EndCase cases[] = {
        { "SIGTERM", SIGTERM, "" },
        { "SIGHUP", SIGHUP, "" },
        { "SIGINT", SIGINT, "" },
        { "SIGTERM in a dialog", SIGTERM, "dialog" },
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString ended = folder.file("ended.txt");
        QProcess child;
        QByteArray out;
        ASSERT_NO_FATAL_FAILURE(startChild(child, ended, c.where, out));
        ASSERT_TRUE(QFileInfo::exists(ended + ".lock"));
        ASSERT_TRUE(QFileInfo::exists(ended + ".made"));

        ASSERT_EQ(::kill(pid_t(child.processId()), c.signal), 0);
        ASSERT_TRUE(child.waitForFinished(20000));
        out += child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        // Not the code behind the dialog either.
        expectEndedAsExitEnds(child, ended, out, err, "ready\n");
    }
}

// A signal that comes while a command runs ends the command's box as its Esc ends it (Cancel,
// else No) and a dialog whose Esc and close box do nothing all the same; the boxes and dialogs the
// command goes on to show get the same answers without being shown; only once the command has
// returned does the end run its closings and end the process.
TEST(ProgramEndTest, TheSystemsEndWaitsForTheRunningCommand)
{
    const struct {
        const char* what;
        int signal;
        const char* where;
        const char* said;
    } cases[] = {
        { "SIGTERM at a question", SIGTERM, "command",
            "ready\nthe question answered 2\nthe next box answered 7\nthe dialog not shown with 0\n"
            "the command returned\n" },
        { "SIGINT at a question", SIGINT, "command",
            "ready\nthe question answered 2\nthe next box answered 7\nthe dialog not shown with 0\n"
            "the command returned\n" },
        { "SIGHUP in a dialog that stays open", SIGHUP, "stubborn",
            "ready\nthe dialog ended with 0\nthe next box answered 7\nthe dialog not shown with 0\n"
            "the command returned\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString ended = folder.file("ended.txt");
        QProcess child;
        QByteArray out;
        ASSERT_NO_FATAL_FAILURE(startChild(child, ended, c.where, out));
        ASSERT_EQ(::kill(pid_t(child.processId()), c.signal), 0);
        ASSERT_TRUE(child.waitForFinished(30000));
        out += child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        expectEndedAsExitEnds(child, ended, out, err, c.said);
        // The box the command went on to show was answered without being shown, and said so.
        EXPECT_TRUE(err.contains("Keep the copy?")) << err.toStdString();
    }
}

// Until the child has said `what` on its standard output or error, what it says so far kept.
bool waitUntilSaid(QProcess& child, const QByteArray& what, QByteArray& out, QByteArray& err)
{
    QElapsedTimer waited;
    waited.start();
    while (!out.contains(what) && !err.contains(what) && waited.elapsed() < 20000) {
        child.waitForReadyRead(5);
        out += child.readAllStandardOutput();
        err += child.readAllStandardError();
        if (child.state() == QProcess::NotRunning)
            break;
    }
    return out.contains(what) || err.contains(what);
}

// Waits `ms` without giving the processor away, so that the gap between two signals is what it
// is said to be also on a loaded machine (a sleep may last far longer).
void busyWait(int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) { }
}

// Once the end has come, a further TERM, HUP or INT (a logout's HUP right after its TERM, Ctrl+C
// pressed twice) is the same end: whether it comes before the first is read, while the end waits
// for a command or while the closing runs, the closing runs whole and once, and the program ends
// as one signal ends it.
TEST(ProgramEndTest, ASecondSignalIsTheSameEnd)
{
    const QByteArray atTheLoop = "ready\n";
    const QByteArray afterTheCommand = "ready\nthe question answered 2\nthe command returned\n";
    const struct {
        const char* what;
        int first;
        int second;
        int gapMs; // -1: once the child has said `after`
        const char* after;
        const char* where;
        const QByteArray& said;
    } cases[] = {
        { "TERM, HUP 1 ms later", SIGTERM, SIGHUP, 1, "", "", atTheLoop },
        { "TERM, HUP 5 ms later", SIGTERM, SIGHUP, 5, "", "", atTheLoop },
        { "TERM, HUP 20 ms later", SIGTERM, SIGHUP, 20, "", "", atTheLoop },
        { "Ctrl+C twice 30 ms apart", SIGINT, SIGINT, 30, "", "", atTheLoop },
        { "HUP inside the closing", SIGTERM, SIGHUP, -1, "the closing began", "", atTheLoop },
        { "TERM, HUP 1 ms later at a command's question", SIGTERM, SIGHUP, 1, "", "working",
            afterTheCommand },
        { "TERM, HUP 20 ms later at a command's question", SIGTERM, SIGHUP, 20, "", "working",
            afterTheCommand },
        { "TERM again while the end waits for the command", SIGTERM, SIGTERM, -1, "the question answered",
            "working", afterTheCommand },
        { "INT inside the closing after the command", SIGTERM, SIGINT, -1, "the closing began", "working",
            afterTheCommand },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString ended = folder.file("ended.txt");
        QProcess child;
        QByteArray out;
        QByteArray err;
        ASSERT_NO_FATAL_FAILURE(startChild(child, ended, c.where, out, {}, "slow"));
        const pid_t pid = pid_t(child.processId());
        ASSERT_EQ(::kill(pid, c.first), 0);
        if (c.gapMs >= 0)
            busyWait(c.gapMs);
        else
            ASSERT_TRUE(waitUntilSaid(child, c.after, out, err)) << err.toStdString();
        // On a loaded machine the second may come once the child has ended: one signal's end then.
        ::kill(pid, c.second);
        ASSERT_TRUE(child.waitForFinished(30000));
        out += child.readAllStandardOutput();
        err += child.readAllStandardError();
        expectEndedAsExitEnds(child, ended, out, err, c.said);
        // The closing ran once, whole.
        EXPECT_EQ(err.count("the closing began"), 1) << err.toStdString();
        EXPECT_EQ(err.count("said at the end"), 1) << err.toStdString();
    }
}

// A command that does not return by the end's bound (here shortened) hangs on something other
// than its boxes: the process ends without the closing, which would act on the command's half-done
// state; the lock is released and what was made for a while removed, and a second signal changes
// nothing of that. The program's own thread blocked in a read that does not return (a dialog's
// folder on a disk that does not answer), whether or not it saw the signal, cannot end it: the
// bound is kept from outside that thread, the process ends all the same with code 0 and the lock
// released, and what was made for a while is left as SIGKILL leaves it. Exit's own closing, once it
// writes, is a closing that has begun: held longer than the bound and the watchdog's wait together
// (a slow disk), it is not cut short, and the process ends as Exit ends it.
TEST(ProgramEndTest, ACommandThatNeverReturnsEndsWithoutTheClosing)
{
    const struct {
        const char* what;
        const char* where;
        int second; // 0: none
        const char* said;
        bool madeRemoved;
        bool closingRuns = false;
        const char* options = "bound=300";
    } cases[] = {
        { "TERM", "hanging", 0, "ready\nthe question answered 2\n", true },
        { "TERM, HUP 20 ms later", "hanging", SIGHUP, "ready\nthe question answered 2\n", true },
        { "blocked before the signal", "blocked", 0, "ready\n", false },
        { "blocked before the signal, HUP 20 ms later", "blocked", SIGHUP, "ready\n", false },
        { "blocked in the command the end waits for", "stuck", 0, "ready\nthe question answered 2\n", false },
        { "TERM while Exit's closing writes, held longer than the watchdog waits", "exit", 0,
            "ready\nthe event loop ended\n", true, true, "long bound=300" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const QString ended = folder.file("ended.txt");
        QProcess child;
        QByteArray out;
        ASSERT_NO_FATAL_FAILURE(startChild(child, ended, c.where, out, {}, c.options));
        ASSERT_EQ(::kill(pid_t(child.processId()), SIGTERM), 0);
        if (c.second != 0) {
            busyWait(20);
            ::kill(pid_t(child.processId()), c.second);
        }
        ASSERT_TRUE(child.waitForFinished(30000));
        out += child.readAllStandardOutput();
        const QByteArray err = child.readAllStandardError();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_EQ(child.exitCode(), 0) << err.toStdString();
        EXPECT_EQ(out, c.said) << err.toStdString();
        EXPECT_EQ(err.count("the closing began"), c.closingRuns ? 1 : 0) << err.toStdString();
        EXPECT_EQ(QFileInfo::exists(ended), c.closingRuns);
        EXPECT_FALSE(QFileInfo::exists(ended + ".lock"));
        EXPECT_EQ(QFileInfo::exists(ended + ".made"), !c.madeRemoved);
        EXPECT_EQ(err.count("ended without its closing"), c.closingRuns ? 0 : 1) << err.toStdString();
    }
}

// A closing that began before the bound is not cut short, however long it takes (here longer than
// the bound and the watchdog's wait together).
TEST(ProgramEndTest, AClosingThatHasBegunRunsWhole)
{
    TempFolder folder;
    const QString ended = folder.file("ended.txt");
    QProcess child;
    QByteArray out;
    ASSERT_NO_FATAL_FAILURE(startChild(child, ended, "", out, {}, "long bound=100"));
    ASSERT_EQ(::kill(pid_t(child.processId()), SIGTERM), 0);
    ASSERT_TRUE(child.waitForFinished(30000));
    out += child.readAllStandardOutput();
    const QByteArray err = child.readAllStandardError();
    expectEndedAsExitEnds(child, ended, out, err, "ready\n");
    EXPECT_FALSE(err.contains("ended without its closing")) << err.toStdString();
}

// Started with HUP and INT ignored (nohup, a shell's background job), the program leaves them
// ignored: its terminal going does not end it. TERM still ends it as Exit does.
TEST(ProgramEndTest, SignalsIgnoredAtTheStartStayIgnored)
{
    TempFolder folder;
    const QString ended = folder.file("ended.txt");
    QProcess child;
    QByteArray out;
    ASSERT_NO_FATAL_FAILURE(startChild(child, ended, "", out, { SIGHUP, SIGINT }));
    const SignalMasks masks = signalMasks(child.processId());
    EXPECT_TRUE(inMask(masks.ignored, SIGHUP));
    EXPECT_TRUE(inMask(masks.ignored, SIGINT));
    EXPECT_FALSE(inMask(masks.caught, SIGHUP));
    EXPECT_TRUE(inMask(masks.caught, SIGTERM));

    ASSERT_EQ(::kill(pid_t(child.processId()), SIGHUP), 0);
    ASSERT_EQ(::kill(pid_t(child.processId()), SIGTERM), 0);
    ASSERT_TRUE(child.waitForFinished(20000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(ended));
}

// From the system's end on, nobody answers: a box goes to the standard error stream answered with
// its first button (the work kept), and a window that would be shown modally is not shown.
TEST(ProgramEndTest, AtTheSystemsEndNothingWaitsForAnAnswer)
{
    EXPECT_FALSE(platform::systemEnding());
    platform::beginSystemEnd();
    EXPECT_TRUE(platform::systemEnding());
    testing::internal::CaptureStderr();
    const int answer = platform::MsgBox(QStringLiteral("Keep this?"), platform::MsgYesNoCancel);
    bool shown = false;
    const int result = platform::dialogService().showModal(QStringLiteral("frmSaveCart"), [&] {
        shown = true;
        return 1;
    });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, platform::ResultYes);
    EXPECT_NE(said.find("Keep this?"), std::string::npos) << said;
    EXPECT_FALSE(shown);
    EXPECT_EQ(result, 0);
}

// The end delivered while a command runs: the command goes on, each of its boxes answered as its
// Esc answers it and each dialog cancelled, none shown; the closings run only once the command
// has returned and the event loop has its turn, their own questions answered with the first
// button.
TEST(ProgramEndTest, TheEndWaitsForTheCommandWhoseBoxesGetTheirEscAnswer)
{
    QList<int> closingAnswers;
    int processEnds = 0;
    platform::setSystemEndHandlers({ .endNow =
                                         [&] {
                                             closingAnswers << platform::MsgBox(
                                                 QStringLiteral("Place the fan?"), platform::MsgYesNoCancel);
                                         },
        .saveForSession = {} });
    platform::setProcessEndForTests([&] { ++processEnds; });
    const struct {
        int style;
        int escape;
    } boxes[] = {
        { platform::MsgOk | platform::MsgInformation, platform::ResultOk },
        { platform::MsgOkCancel, platform::ResultCancel },
        { platform::MsgYesNoCancel | platform::MsgQuestion, platform::ResultCancel },
        { platform::MsgYesNo | platform::MsgDefaultButton2, platform::ResultNo },
        { platform::MsgRetryCancel, platform::ResultCancel },
        { platform::MsgAbortRetryIgnore, platform::ResultIgnore },
    };
    testing::internal::CaptureStderr();
    {
        const platform::RunningCommand command;
        platform::deliverSystemEnd();
        EXPECT_TRUE(platform::endWaitsForCommand());
        EXPECT_FALSE(platform::systemEnding());
        for (const auto& box : boxes)
            EXPECT_EQ(platform::MsgBox(QStringLiteral("Go on?"), box.style), box.escape) << box.style;
        QString typed = QStringLiteral("as it was");
        EXPECT_FALSE(platform::dialogService().inputBox(QStringLiteral("Name:"), QString(), typed));
        EXPECT_EQ(typed, QStringLiteral("as it was"));
        EXPECT_TRUE(platform::dialogService()
                        .getSaveFileName(QString(), QString(), QString(), platform::ReplaceAsked::ByCaller)
                        .isEmpty());
        bool shown = false;
        EXPECT_EQ(platform::dialogService().showModal(QStringLiteral("frmSaveCart"),
                      [&shown] {
                          shown = true;
                          return 1;
                      }),
            0);
        EXPECT_FALSE(shown);
        platform::letEventsRun();
        EXPECT_EQ(processEnds, 0);
        EXPECT_TRUE(closingAnswers.isEmpty());
    }
    EXPECT_EQ(processEnds, 0);
    QCoreApplication::processEvents();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(processEnds, 1);
    EXPECT_EQ(closingAnswers, QList<int> { platform::ResultYes });
    EXPECT_TRUE(platform::systemEnding());
    EXPECT_FALSE(platform::endWaitsForCommand());
    EXPECT_NE(said.find("Go on?"), std::string::npos) << said;
}

// Only the commands of the innermost work frame count: a command that opened the window the user
// works in (the cart from the menu) does not hold the end while the window waits for input.
TEST(ProgramEndTest, OnlyTheCommandsOfTheInnermostWorkFrameHoldTheEnd)
{
    int processEnds = 0;
    platform::setSystemEndHandlers({ .endNow = [] {}, .saveForSession = {} });
    platform::setProcessEndForTests([&] { ++processEnds; });
    {
        const platform::RunningCommand openedTheWindow;
        const platform::WorkFrame window(nullptr);
        EXPECT_FALSE(platform::commandRunning());
        {
            const platform::RunningCommand inside;
            EXPECT_TRUE(platform::commandRunning());
        }
        platform::deliverSystemEnd();
        EXPECT_EQ(processEnds, 1);
    }
}

TEST(ProgramEndTest, ACommandInsideTheWorkFrameHoldsTheEndUntilItReturns)
{
    int processEnds = 0;
    platform::setSystemEndHandlers({ .endNow = [] {}, .saveForSession = {} });
    platform::setProcessEndForTests([&] { ++processEnds; });
    const platform::RunningCommand openedTheWindow;
    {
        const platform::WorkFrame window(nullptr);
        {
            const platform::RunningCommand inside;
            platform::deliverSystemEnd();
            QCoreApplication::processEvents();
            EXPECT_EQ(processEnds, 0);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(processEnds, 1);
    }
}

// Every box, dialog, picker and progress step is a numbered point, whichever service shows it;
// the end delivered at one of them answers that very box as Esc does.
TEST(ProgramEndTest, EveryPointWhereACommandLetsEventsRunIsNumbered)
{
    QList<int> points;
    platform::setEventPointHook([&points](int point) { points << point; });
    testing_support::messages().setNextAnswer(platform::ResultYes);
    platform::MsgBox(QStringLiteral("Delete?"), platform::MsgYesNo);
    platform::dialogService().showModal(QStringLiteral("frmAVI"), [] { return 0; });
    platform::dialogService().getOpenFileName(QString(), QString(), QString());
    QString typed;
    platform::dialogService().inputBox(QString(), QString(), typed);
    platform::dialogService().printerSetup();
    platform::letEventsRun(QEventLoop::ExcludeUserInputEvents);
    EXPECT_EQ(points, (QList<int> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_EQ(platform::eventPointsPassed(), 6);

    int processEnds = 0;
    platform::setSystemEndHandlers({ .endNow = [] {}, .saveForSession = {} });
    platform::setProcessEndForTests([&] { ++processEnds; });
    platform::setEventPointHook([](int point) {
        if (point == 2)
            platform::deliverSystemEnd();
    });
    testing::internal::CaptureStderr();
    {
        const platform::RunningCommand command;
        testing_support::messages().setNextAnswer(platform::ResultYes);
        EXPECT_EQ(platform::MsgBox(QStringLiteral("Place it?"), platform::MsgYesNo), platform::ResultYes);
        EXPECT_EQ(platform::MsgBox(QStringLiteral("Delete it?"), platform::MsgYesNo), platform::ResultNo);
    }
    QCoreApplication::processEvents();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(processEnds, 1);
    EXPECT_EQ(testing_support::messages().shownTexts(),
        (QStringList { QStringLiteral("Delete?"), QStringLiteral("Place it?") }));
}

// In the program's own thread: a further end while the end waits for the command leaves the wait
// as it was, and one that comes inside the closing (its events let run) neither runs it again nor
// starts it over.
TEST(ProgramEndTest, AFurtherEndWhileWaitingOrClosingChangesNothing)
{
    int closings = 0;
    int processEnds = 0;
    platform::setSystemEndHandlers({ .endNow =
                                         [&] {
                                             ++closings;
                                             platform::deliverSystemEnd();
                                             platform::letEventsRun();
                                             platform::deliverSystemEnd();
                                         },
        .saveForSession = {},
        .release = {} });
    platform::setProcessEndForTests([&] { ++processEnds; });
    testing::internal::CaptureStderr();
    {
        const platform::RunningCommand command;
        platform::deliverSystemEnd();
        platform::deliverSystemEnd();
        QCoreApplication::processEvents();
        platform::deliverSystemEnd();
        EXPECT_TRUE(platform::endWaitsForCommand());
        EXPECT_EQ(closings, 0);
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    platform::deliverSystemEnd();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(processEnds, 1);
}

// An end that came while Exit's questions were up waited for them; once Exit's closing writes, the
// end is that closing: it stops waiting, and neither the command's return nor a further end runs
// the system's closing or ends the process under it. Nobody answers now: the closing's boxes get
// the system's end's answer without waiting.
TEST(ProgramEndTest, AnEndThatWaitedForExitsQuestionsIsExitsClosing)
{
    int closings = 0;
    int processEnds = 0;
    platform::setSystemEndHandlers({ .endNow = [&] { ++closings; }, .saveForSession = {}, .release = {} });
    platform::setProcessEndForTests([&] { ++processEnds; });
    testing::internal::CaptureStderr();
    {
        const platform::RunningCommand exit;
        platform::deliverSystemEnd();
        EXPECT_TRUE(platform::endWaitsForCommand());
        platform::beginOwnClosing();
        EXPECT_FALSE(platform::endWaitsForCommand());
        EXPECT_TRUE(platform::systemEnding());
        EXPECT_EQ(
            platform::MsgBox(QStringLiteral("Keep the project?"), platform::MsgYesNo), platform::ResultYes);
        platform::deliverSystemEnd();
    }
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(closings, 0);
    EXPECT_EQ(processEnds, 0);
    EXPECT_NE(said.find("Keep the project?"), std::string::npos) << said;
}

// The bound passing while the command still runs: only what the program holds is released, the
// closing does not run, and neither a later end nor the command's return runs it.
TEST(ProgramEndTest, TheBoundPassingReleasesWithoutTheClosing)
{
    int closings = 0;
    int releases = 0;
    int processEnds = 0;
    platform::setSystemEndHandlers(
        { .endNow = [&] { ++closings; }, .saveForSession = {}, .release = [&] { ++releases; } });
    platform::setProcessEndForTests([&] { ++processEnds; });
    platform::setCommandWaitBound(std::chrono::milliseconds(20));
    testing::internal::CaptureStderr();
    {
        const platform::RunningCommand command;
        platform::deliverSystemEnd();
        QElapsedTimer waited;
        waited.start();
        while (processEnds == 0 && waited.elapsed() < 20000)
            platform::letEventsRun();
        platform::deliverSystemEnd();
    }
    QCoreApplication::processEvents();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(processEnds, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(closings, 0);
    EXPECT_FALSE(platform::endWaitsForCommand());
    EXPECT_NE(said.find("ended without its closing"), std::string::npos) << said;
}

} // namespace
