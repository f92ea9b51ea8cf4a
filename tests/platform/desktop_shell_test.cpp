// The desktop's shell service over xdg-open, with a stand-in xdg-open first on the PATH, and
// what the user is told when nothing opens a page, document or folder.
#include "support/test_support.h"

#include "platform/gui/desktop_services.h"
#include "platform/gui/program_end.h"
#include "platform/shell_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;
using testing_support::shell;
using testing_support::TempFolder;

namespace {

class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOldPath = qgetenv("PATH");
        ASSERT_TRUE(QDir().mkpath(mBin.file("bin")));
        qputenv("PATH", mBin.file("bin").toLocal8Bit() + ':' + mOldPath);
        // The desktop names a viewer for every type unless a test says otherwise.
        fakeXdgMime(QStringLiteral("viewer.desktop"));
        mTemporaries = temporaries();
    }
    void TearDown() override
    {
        // An xdg-open that is still running is watched until it ends, its status in a temporary
        // folder; the test waits for the watch to end (a viewer kept open by a stand-in ends within
        // seconds), so that nothing of it outlives the test.
        EXPECT_TRUE(QTest::qWaitFor([this] { return temporaries() == mTemporaries; }, 30000));
        qputenv("PATH", mOldPath);
    }
    static QStringList temporaries()
    {
        return QDir::temp().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // An xdg-open that adds its arguments to the log of calls and writes them, one a line, to a
    // file, then runs `tail`.
    void fakeXdgOpen(const QString& tail)
    {
        QFile script(mBin.file("bin/xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%3'\n"
                                    "printf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n%2\n")
                         .arg(argumentsFile(), tail, callsFile())
                         .toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // An xdg-mime whose "query default" names `program` (empty: none) and logs the type asked.
    void fakeXdgMime(const QString& program)
    {
        QFile script(mBin.file("bin/xdg-mime"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$3\" >> '%1'\nprintf '%2'\n")
                .arg(mBin.file("types"), program.isEmpty() ? QString() : program + QStringLiteral("\\n"))
                .toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    QString argumentsFile() const { return mBin.file("arguments"); }
    QString callsFile() const { return mBin.file("calls"); }
    // The arguments of every xdg-open so far; complete up to the last call whose arguments() came.
    QStringList calls() const
    {
        QFile file(callsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // What xdg-open was given, once it has written it.
    QStringList arguments() const
    {
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(argumentsFile()) && waited.elapsed() < 5000)
            QThread::msleep(10);
        QFile file(argumentsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    TempFolder mBin;
    TempFolder mFiles;
    QByteArray mOldPath;
    QStringList mTemporaries;
    std::shared_ptr<ShellService> mDesktop = makeDesktopShellService();
};

TEST_F(DesktopShellTest, TheAnswerIsWhetherTheDesktopHadAProgram)
{
    const QString document = mFiles.file("Help $(touch pwned) 'a'.pdf");
    QFile(document).open(QIODevice::WriteOnly);
    struct Case {
        const char* name;
        const char* tail;
        bool opened;
    };
    const Case cases[] = {
        { "no program for it", "exit 3", false },
        { "the program failed", "exit 4", false },
        { "opened, xdg-open back at once", "exit 0", true },
        // On a desktop without a session of its own xdg-open stays until the viewer is closed.
        { "opened, the viewer still open", "sleep 5", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(argumentsFile());
        fakeXdgOpen(QString::fromLatin1(c.tail));
        EXPECT_EQ(mDesktop->openDocument(document), c.opened);
        // The path reaches xdg-open whole, as one argument; nothing in it runs.
        EXPECT_EQ(arguments(), QStringList { document });
        EXPECT_FALSE(QFile::exists(QDir::current().filePath("pwned")));
    }

    // Folders open alike; a web page goes by its address.
    QFile::remove(argumentsFile());
    fakeXdgOpen(QStringLiteral("exit 0"));
    EXPECT_TRUE(mDesktop->openDocument(mFiles.path()));
    EXPECT_EQ(arguments(), QStringList { mFiles.path() });
    QFile::remove(argumentsFile());
    EXPECT_TRUE(mDesktop->openUrl(QStringLiteral(" https://www.example.com/fans?a=1&b=2 ")));
    EXPECT_EQ(arguments(), QStringList { QStringLiteral("https://www.example.com/fans?a=1&b=2") });
}

// While the viewer is open the status of xdg-open is watched in a folder of the program's own in the
// temporary folder, which goes with the watch. The system's end (TERM, HUP, INT) runs no
// destructor: it removes the folder itself.
TEST_F(DesktopShellTest, TheSystemsEndLeavesNoStatusFolderBehind)
{
    const QString document = mFiles.file("Results.xlsx");
    QFile(document).open(QIODevice::WriteOnly);
    fakeXdgOpen(QStringLiteral("sleep 5"));
    EXPECT_TRUE(mDesktop->openDocument(document));
    EXPECT_NE(temporaries(), mTemporaries) << "no folder of the watch";
    RemovedAtSystemEnd::removeAll();
    EXPECT_EQ(temporaries(), mTemporaries);
}

// A document whose type the desktop names no program for (EDD.pdf on a machine without a PDF
// viewer), or a folder on a desktop without a file manager, is refused at once, while the window that asked
// is still the one in front; xdg-open, which would look for a minute and then tell it over another window, is
// never started.
TEST_F(DesktopShellTest, ADocumentNoProgramOpensIsRefusedAtOnce)
{
    const QString document = mFiles.file("EDD.pdf");
    QFile(document).open(QIODevice::WriteOnly);
    fakeXdgOpen(QStringLiteral("sleep 60; exit 3"));
    fakeXdgMime(QString());
    QElapsedTimer took;
    took.start();
    EXPECT_FALSE(mDesktop->openDocument(document));
    EXPECT_LT(took.elapsed(), 2000);
    EXPECT_TRUE(calls().isEmpty());
    QFile types(mBin.file("types"));
    ASSERT_TRUE(types.open(QIODevice::ReadOnly));
    EXPECT_EQ(types.readAll(), QByteArray("application/pdf\n"));
    types.close();

    // A folder (the About box's program folder) on a desktop that names no file manager is
    // refused at once too, so that the window that asked tells it, where xdg-open would try
    // every browser it knows and answer nothing while the About box waits.
    took.restart();
    EXPECT_FALSE(mDesktop->openDocument(mFiles.path()));
    EXPECT_LT(took.elapsed(), 2000);
    EXPECT_TRUE(calls().isEmpty());
    ASSERT_TRUE(types.open(QIODevice::ReadOnly));
    EXPECT_EQ(types.readAll(), QByteArray("application/pdf\ninode/directory\n"));

    // With a file manager named it goes to xdg-open.
    fakeXdgMime(QStringLiteral("files.desktop"));
    fakeXdgOpen(QStringLiteral("exit 0"));
    EXPECT_TRUE(mDesktop->openDocument(mFiles.path()));
    EXPECT_EQ(arguments(), QStringList { mFiles.path() });
}

// A browser can take longer to be found than the answer waits, and a document's program longer to
// start (a busy machine): a refusal that comes late is still told, naming the page or the
// document, as a refusal that comes at once is.
TEST_F(DesktopShellTest, ARefusalThatComesLateIsStillTold)
{
    const QString document = mFiles.file("EDD.pdf");
    QFile(document).open(QIODevice::WriteOnly);
    struct Case {
        const char* name;
        std::function<bool()> open;
        QString told;
    };
    const Case cases[] = {
        { "web page",
            [this] { return mDesktop->openUrl(QStringLiteral("https://www.example.com/pulleyx.pdf")); },
            QStringLiteral("No program on this computer could open https://www.example.com/pulleyx.pdf.") },
        // The desktop names a viewer for it, which then does not start (xdg-open ends with 4).
        { "document", [this] { return mDesktop->openDocument(mFiles.file("EDD.pdf")); },
            QStringLiteral("No program on this computer could open ") + QDir::toNativeSeparators(document)
                + QLatin1Char('.') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        // It refuses once the answer has been given (within 10 s).
        const QString answered = mBin.file("answered");
        QFile::remove(answered);
        fakeXdgOpen(QStringLiteral("for i in $(seq 200); do [ -e '%1' ] && break; sleep 0.05; done; exit 4")
                        .arg(answered));
        EXPECT_TRUE(c.open());
        EXPECT_TRUE(messages().shown().isEmpty());
        QFile(answered).open(QIODevice::WriteOnly);
        messages().setNextAnswer(ResultOk);
        ASSERT_TRUE(QTest::qWaitFor([] { return !messages().shown().isEmpty(); }, 15000));
        EXPECT_EQ(messages().shownTexts(), QStringList { c.told });
    }
}

TEST_F(DesktopShellTest, NothingMissingOrNotAWebAddressReachesTheDesktop)
{
    fakeXdgOpen(QStringLiteral("exit 0"));
    EXPECT_FALSE(mDesktop->openDocument(mFiles.file("help/Zephal13Help.pdf")));
    EXPECT_FALSE(mDesktop->openUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(mDesktop->openUrl(QString()));
    // A page that does go comes last: anything a refused call had started would have run first.
    EXPECT_TRUE(mDesktop->openUrl(QStringLiteral("https://www.example.com/")));
    EXPECT_EQ(arguments(), QStringList { QStringLiteral("https://www.example.com/") });
    EXPECT_EQ(calls(), QStringList { QStringLiteral("https://www.example.com/") });
}

TEST_F(DesktopShellTest, ANewMailIsAMailtoOfOnePlainAddress)
{
    fakeXdgOpen(QStringLiteral("exit 0"));
    // Anything that would add a header, a second recipient or another scheme is refused.
    for (const char* refused :
        { "", "sales", "sales@", "@tarno.example.com", "sales@tarno", "sales@tarno.example.com?subject=Hi",
            "a@x.example.com,b@y.example.com", "sales desk@tarno.example.com",
            "mailto:sales@tarno.example.com", "sales@tarno.example.com&cc=x@y.example" })
        EXPECT_FALSE(mDesktop->newMail(QString::fromLatin1(refused))) << refused;

    // The one that goes comes last: anything a refused call had started would have run first.
    EXPECT_TRUE(mDesktop->newMail(QStringLiteral("o'neil.sales+quotes@tarno.example.com")));
    EXPECT_EQ(arguments(), QStringList { QStringLiteral("mailto:o'neil.sales+quotes@tarno.example.com") });
    EXPECT_EQ(calls(), QStringList { QStringLiteral("mailto:o'neil.sales+quotes@tarno.example.com") });
}

TEST(OpeningWithAWord, TheUserLearnsWhyNothingOpened)
{
    TempFolder folder;
    const QString help = folder.file("help.pdf");
    QFile(help).open(QIODevice::WriteOnly);
    struct Case {
        const char* name;
        bool desktopOpens;
        std::function<bool()> open;
        QString told; // empty: nothing is shown
        bool reachedShell;
    };
    const QString missing = folder.file("pulleyx.pdf");
    const Case cases[] = {
        { "document opened", true, [&] { return openDocumentOrSay(help); }, {}, true },
        { "no program for the document", false, [&] { return openDocumentOrSay(help); },
            QStringLiteral("No program on this computer could open ") + QDir::toNativeSeparators(help) + ".",
            true },
        { "no program for the folder", false, [&] { return openDocumentOrSay(folder.path()); },
            QStringLiteral("No program on this computer could open ")
                + QDir::toNativeSeparators(folder.path()) + ".",
            true },
        { "missing document", false, [&] { return openDocumentOrSay(missing); },
            QDir::toNativeSeparators(missing) + QStringLiteral(" was not found."), true },
        { "page opened", true, [] { return openUrlOrSay(QStringLiteral("https://www.example.com")); }, {},
            true },
        { "no browser", false, [] { return openUrlOrSay(QStringLiteral(" https://www.example.com/a ")); },
            QStringLiteral("No program on this computer could open https://www.example.com/a."), true },
        { "not a web address", true, [] { return openUrlOrSay(QStringLiteral("file:///etc/passwd")); }, {},
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages().clear();
        shell().calls.clear();
        shell().result = c.desktopOpens;
        const bool expectOpened = c.desktopOpens && c.reachedShell;
        if (!c.told.isEmpty())
            messages().setNextAnswer(ResultOk);
        EXPECT_EQ(c.open(), expectOpened);
        EXPECT_EQ(shell().calls.size(), c.reachedShell ? 1 : 0);
        if (c.told.isEmpty()) {
            EXPECT_TRUE(messages().shown().isEmpty());
        } else {
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].text, c.told);
            EXPECT_EQ(messages().shown()[0].buttons(), MsgOk);
        }
    }
}

} // namespace
