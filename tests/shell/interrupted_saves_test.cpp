// Temporaries of saves that never finished are gone after the next start; nothing else in the
// program, data and catalogue folders is touched.

#include "support/test_support.h"

#include "shell/globals.h"
#include "shell/interrupted_saves.h"
#include "shell/startup_core.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <iterator>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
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

} // namespace
