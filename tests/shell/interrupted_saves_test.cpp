// Temporaries of saves that never finished are gone after the next start; nothing else in the
// program, data, catalogue and reports folders is touched, nor a save still in progress.

#include "support/child_process.h"
#include "support/test_support.h"

#include "platform/app_settings.h"
#include "platform/files.h"
#include "shell/globals.h"
#include "shell/interrupted_saves.h"
#include "shell/startup_core.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <vector>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The file's time set to `moment`, as a save of that moment left it.
void Touch(const QString& path, const QDateTime& moment)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(moment, QFileDevice::FileModificationTime));
}

class InterruptedSavesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kLeftovers)
            WriteFile(mFolder.file(QLatin1String(name)));
        for (const char* name : kKept)
            WriteFile(mFolder.file(QLatin1String(name)));
        WriteFile(mFolder.file(QStringLiteral("zephal.dta/MODELS.DTA")), "Model file\r\n\"A-10\",1\r\n");
    }

    void ExpectOnlyLeftoversGone()
    {
        for (const char* name : kLeftovers)
            EXPECT_FALSE(QFileInfo::exists(mFolder.file(QLatin1String(name)))) << name;
        for (const char* name : kKept)
            EXPECT_TRUE(QFileInfo::exists(mFolder.file(QLatin1String(name)))) << name;
    }

    // The names the atomic writer gives the temporaries of Setup.Dta, of the other files the
    // program keeps in its folder and of the tables, a shortened one of a table whose name is too
    // long for a whole one included.
    static constexpr const char* kLeftovers[] = { "Setup.Dta.~saving-aB3xYz", "Configed.Cfg.~saving-Zz9Yy8",
        "Associat7.Dat.~saving-00aa11", "prcusa.dat.~saving-Q1w2E3", "prccan.dat.~saving-r4T5y6",
        "prcoth.dat.~saving-U7i8O9", "zephal.dta/Database/COMPON.DBF.~saving-Qx7mNo",
        "zephal.dta/Database/Favorite.dbf.~saving-a1b2C3",
        "zephal.dta/Database/Quotes of the Northwest region~0a1b2c3d.DBF.~saving-KkLlMm" };
    // Users' own files under names that only look like leftovers stay, "mine.tmp.dbf" among them;
    // so do the price merge's files, which the merge settles once the price database is open, and
    // a save of another file in progress (the coil program's, say).
    static constexpr const char* kKept[] = { "Setup.Dta", "Setup.Dta.old", "Setup.Dta.abcdefg",
        "Configed.Cfg.~saving-Zz9Yy", "prcusa.dat.old", "zepprice-before-update.mdb.pending",
        "zepprice-before-update.mdb.pending.~saving-Ab12Cd", "job.txt.~saving-Ab12Cd", "Setup.Dta.BACKUP",
        "notes.tmp.dbf", "zephal.dta/Database/COMPON.DBF", "zephal.dta/Database/COMPON.tmp",
        "zephal.dta/Database/COMPON.tmp.dbf", "zephal.dta/Database/mine.tmp.dbf",
        "zephal.dta/Database/Favorite.TMP.DBF", "zephal.dta/Database/COMPON.DBF.~saving-Qx7mN",
        "zephal.dta/Database/COMPON.DBF.BACKUP", "zephal.dta/Database/notes.txt.~saving-Qx7mNo",
        "zephal.dta/SIZES.DTA.aB3xYz", "zephal.dta/Avail.tmp.dbf", "zephal.dta/Avail.DBF.~saving-Qx7mNo" };
    testing_support::TempFolder mFolder;
};

TEST_F(InterruptedSavesTest, OnlyOurOwnTemporariesAreRemoved)
{
    const QStringList removed
        = RemoveInterruptedSaves(mFolder.path(), mFolder.file(QStringLiteral("zephal.dta")));
    EXPECT_EQ(removed.size(), qsizetype(std::size(kLeftovers)));
    ExpectOnlyLeftoversGone();
}

TEST_F(InterruptedSavesTest, TheStartRemovesThemBeforeReadingSetupDta)
{
    gAppPath = mFolder.path();
    InitPaths();
    ExpectOnlyLeftoversGone();
    EXPECT_EQ(gModelCount, 1);
}

// The reports folder and every folder in it: the temporaries that saves killed half-way left
// beside an exported project, an e-mailed order or a saved report go; the user's documents stay,
// also under names that only look like leftovers, and so does a save that is younger than this
// start, being made now.
TEST_F(InterruptedSavesTest, TheReportsFolderLosesItsLeftoversAndKeepsTheDocuments)
{
    const QDateTime start = QDateTime::currentDateTime();
    const char* const leftovers[] = { "zephal.dta/Reports/Westgate.zpf.~saving-Ab12Cd",
        "zephal.dta/Reports/Email/ZephalOrder_03073723.pdf.~saving-x1Y2z3",
        "zephal.dta/Reports/Submittals/AHU-3 SF.pdf.~saving-QQ99rr",
        "zephal.dta/Reports/Old/2025/quote.xlsx.~saving-000000",
        "zephal.dta/Reports/.hidden.rdf.~saving-aaaaaa" };
    const char* const kept[] = { "zephal.dta/Reports/Westgate.zpf",
        "zephal.dta/Reports/Westgate.zpf.~saving-Ab12C", "zephal.dta/Reports/Westgate.zpf.~saving-Ab12Cde",
        "zephal.dta/Reports/Westgate.zpf.saving-Ab12Cd", "zephal.dta/Reports/Email/ZephalOrder_03073723.pdf",
        "zephal.dta/Reports/Email/notes.~saving-", "zephal.dta/Reports/Old/2025/quote.xlsx" };
    for (const char* name : leftovers) {
        WriteFile(mFolder.file(QLatin1String(name)));
        Touch(mFolder.file(QLatin1String(name)), start.addSecs(-3600));
    }
    for (const char* name : kept) {
        WriteFile(mFolder.file(QLatin1String(name)));
        Touch(mFolder.file(QLatin1String(name)), start.addSecs(-3600));
    }
    // A save being made since this start, and one in a folder outside that Reports only links to.
    const QString young
        = mFolder.file(QStringLiteral("zephal.dta/Reports/Email/ZephalOrder_1.pdf.~saving-Yy00Nn"));
    WriteFile(young);
    Touch(young, start.addSecs(5));
    const QString elsewhere = mFolder.file(QStringLiteral("Documents/mine.pdf.~saving-Ab12Cd"));
    WriteFile(elsewhere);
    Touch(elsewhere, start.addSecs(-3600));
    ASSERT_TRUE(QFile::link(
        QFileInfo(elsewhere).absolutePath(), mFolder.file(QStringLiteral("zephal.dta/Reports/Linked"))));

    const QStringList removed
        = RemoveInterruptedSaves(mFolder.path(), mFolder.file(QStringLiteral("zephal.dta")), start);

    for (const char* name : leftovers) {
        EXPECT_FALSE(QFileInfo::exists(mFolder.file(QLatin1String(name)))) << name;
        EXPECT_TRUE(removed.contains(mFolder.file(QLatin1String(name)))) << name;
    }
    for (const char* name : kept)
        EXPECT_TRUE(QFileInfo::exists(mFolder.file(QLatin1String(name)))) << name;
    EXPECT_TRUE(QFileInfo::exists(young));
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
    ExpectOnlyLeftoversGone();
    EXPECT_EQ(removed.size(), qsizetype(std::size(kLeftovers) + std::size(leftovers)));
}

// A save of the e-mailed order killed half-way (SIGKILL, as kill -9): while the saving program
// still runs, its temporary is a save in progress, even against a start later than the file, and
// stays; once it has been killed, the next start removes it. The order itself was never written.
TEST_F(InterruptedSavesTest, ASaveKilledHalfWayGoesAtTheNextStartAndNotBefore)
{
    const QString child = qEnvironmentVariable("ZEPHAL_KILLED_SAVE_FILE");
    if (!child.isEmpty()) {
        // The saving program: writes part of the file and waits to be killed (a minute at most).
        platform::writeFileAtomic(child, [](QFileDevice& out, QString*) {
            out.write("%PDF-1.4 a part of the order");
            out.flush();
            std::puts("saving");
            std::fflush(stdout);
            QThread::sleep(60);
            return true;
        });
        return;
    }
    const QString data = mFolder.file(QStringLiteral("zephal.dta"));
    const QString order = mFolder.file(QStringLiteral("zephal.dta/Reports/Email/ZephalOrder_03073723.pdf"));
    QDir().mkpath(QFileInfo(order).absolutePath());
    QDir().mkpath(mFolder.file(QStringLiteral("saver")));
    QProcess saver;
    testing_support::startTestsInAnotherProcess(saver,
        QStringLiteral("InterruptedSavesTest.ASaveKilledHalfWayGoesAtTheNextStartAndNotBefore"),
        // Its own temporary files go with this test's folder: killed, it removes none of them.
        { { QStringLiteral("ZEPHAL_KILLED_SAVE_FILE"), order },
            { QStringLiteral("TMPDIR"), mFolder.file(QStringLiteral("saver")) } });
    QByteArray said;
    while (!said.contains("saving") && saver.waitForReadyRead(60000))
        said += saver.readAll();
    ASSERT_TRUE(said.contains("saving")) << said.toStdString();
    const QStringList temporaries = QDir(QFileInfo(order).absolutePath())
                                        .entryList({ QStringLiteral("ZephalOrder_03073723.pdf.~saving-*") },
                                            QDir::Files | QDir::Hidden);
    ASSERT_EQ(temporaries.size(), 1);
    const QString temporary = QFileInfo(order).absoluteDir().filePath(temporaries[0]);

    EXPECT_FALSE(RemoveInterruptedSaves(mFolder.path(), data, QDateTime::currentDateTime().addSecs(60))
                     .contains(temporary));
    EXPECT_TRUE(QFileInfo::exists(temporary));

    saver.kill();
    ASSERT_TRUE(saver.waitForFinished(60000));
    EXPECT_EQ(saver.exitStatus(), QProcess::CrashExit);
    ASSERT_TRUE(QFileInfo::exists(temporary));

    EXPECT_TRUE(RemoveInterruptedSaves(mFolder.path(), data).contains(temporary));
    EXPECT_FALSE(QFileInfo::exists(temporary));
    EXPECT_FALSE(QFileInfo::exists(order));
}

// The user's settings folder holds other programs' files too: only the settings file's own
// temporaries go, and one that another copy of the program is writing now stays.
TEST_F(InterruptedSavesTest, TheSettingsFileLosesItsOwnLeftovers)
{
    const QDateTime start = QDateTime::currentDateTime();
    const QString settings = mFolder.file(QStringLiteral("config/Zephal13/Zephal13.ini"));
    platform::setSettingsFile(settings);
    ASSERT_EQ(platform::settingsFilePath(), settings);
    const QString folder = QFileInfo(settings).absolutePath() + QLatin1Char('/');
    const char* const leftovers[] = { "Zephal13.ini.~saving-aB3xYz", "Zephal13.ini.~saving-000000" };
    const char* const kept[]
        = { "Zephal13.ini", "Zephal13.ini.lock", "Zephal13.ini.~saving-aB3xY", "Zephal13.ini.bak",
              "Kelvane.ini.~saving-aB3xYz", "zephal13.ini.~saving-aB3xYz", "notes.~saving-aB3xYz" };
    for (const char* name : leftovers)
        WriteFile(folder + QLatin1String(name));
    for (const char* name : kept)
        WriteFile(folder + QLatin1String(name));
    for (const char* name : leftovers)
        Touch(folder + QLatin1String(name), start.addSecs(-3600));
    for (const char* name : kept)
        Touch(folder + QLatin1String(name), start.addSecs(-3600));
    // Being written by another copy of the program since this start.
    const QString young = folder + QStringLiteral("Zephal13.ini.~saving-Yy00Nn");
    WriteFile(young);
    Touch(young, start.addSecs(5));

    const QStringList removed
        = RemoveInterruptedSaves(mFolder.path(), mFolder.file(QStringLiteral("zephal.dta")), start);

    for (const char* name : leftovers) {
        EXPECT_FALSE(QFileInfo::exists(folder + QLatin1String(name))) << name;
        EXPECT_TRUE(removed.contains(folder + QLatin1String(name))) << name;
    }
    for (const char* name : kept)
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1String(name))) << name;
    EXPECT_TRUE(QFileInfo::exists(young));
    ExpectOnlyLeftoversGone();
}

// A temporary of the program's own files, open in a running program or younger than this start,
// is a save in progress: it stays, wherever it is.
TEST_F(InterruptedSavesTest, ASaveInProgressStays)
{
    const QDateTime start = QDateTime::currentDateTime();
    struct Case {
        const char* name;
        bool open; // else younger than the start
    };
    const Case cases[] = {
        { "Setup.Dta.~saving-Pp1Qq2", true },
        { "zephal.dta/Database/Favorite.DBF.~saving-Pp1Qq2", false },
        { "zephal.dta/Reports/Email/ZephalOrder_03073723.pdf.~saving-Pp1Qq2", true },
        { "zephal.dta/Reports/Westgate.zpf.~saving-Pp1Qq2", false },
    };
    std::vector<std::unique_ptr<QFile>> held;
    for (const Case& c : cases) {
        const QString path = mFolder.file(QLatin1String(c.name));
        WriteFile(path);
        Touch(path, c.open ? start.addSecs(-3600) : start.addSecs(5));
        if (c.open) {
            held.push_back(std::make_unique<QFile>(path));
            ASSERT_TRUE(held.back()->open(QIODevice::Append));
        }
    }

    RemoveInterruptedSaves(mFolder.path(), mFolder.file(QStringLiteral("zephal.dta")), start);

    for (const Case& c : cases)
        EXPECT_TRUE(QFileInfo::exists(mFolder.file(QLatin1String(c.name)))) << c.name;
    ExpectOnlyLeftoversGone();
}

} // namespace
