// The checks the test main makes after every test: what a test leaves behind is named and then
// cleared away, and nothing that was there before the test is touched.

#include "support/leak_checks.h"
#include "support/test_support.h"

#include "platform/app_settings.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using testing_support::DeleteWindowsLeftSince;
using testing_support::FolderSnapshot;
using testing_support::TempFolder;
using testing_support::TopLevelWindows;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST(LeakChecks, FilesAddedChangedAndRemovedAreNamedAndWhatWasAddedGoes)
{
    TempFolder root;
    QDir dir(root.path());
    writeFile(root.file("kept.txt"), "same");
    writeFile(root.file("changed.txt"), "before");
    writeFile(root.file("removed.txt"), "gone");
    writeFile(root.file("settings-1.ini"), "harness");
    const FolderSnapshot before(root.path(), { QStringLiteral("settings-*.ini"), QStringLiteral("shared") });

    writeFile(root.file("changed.txt"), "after, longer");
    ASSERT_TRUE(QFile::remove(root.file("removed.txt")));
    ASSERT_TRUE(dir.mkpath("left/inner"));
    writeFile(root.file("left/inner/file.dat"), "x");
    writeFile(root.file("settings-2.ini"), "harness");
    ASSERT_TRUE(dir.mkpath("shared"));
    writeFile(root.file("shared/cache.db"), "kept for all tests");
    const FolderSnapshot after(root.path(), { QStringLiteral("settings-*.ini"), QStringLiteral("shared") });

    QStringList lines = before.differencesTo(after);
    lines.sort();
    EXPECT_EQ(lines,
        (QStringList { "changed: changed.txt", "left behind: left/", "left behind: left/inner/",
            "left behind: left/inner/file.dat", "removed: removed.txt" }));

    before.removeAddedIn(after);
    EXPECT_FALSE(dir.exists("left"));
    EXPECT_TRUE(QFile::exists(root.file("kept.txt")));
    EXPECT_TRUE(QFile::exists(root.file("changed.txt")));
    EXPECT_TRUE(QFile::exists(root.file("settings-2.ini")));
    EXPECT_TRUE(QFile::exists(root.file("shared/cache.db")));
}

TEST(LeakChecks, NewWindowsAreNamedOnceAndDeletedOldOnesStay)
{
    auto* old = new QWidget;
    old->setObjectName("oldWindow");
    const std::vector<QPointer<QWidget>> before = TopLevelWindows();

    QPointer<QDialog> left = new QDialog;
    left->setObjectName("frmLeft");
    left->setWindowTitle("Left Open");
    // Its list is a window of its own inside the dialog: named with it, not apart.
    auto* combo = new QComboBox(left);
    combo->addItem("one");
    QPointer<QWidget> list = combo->view()->window();
    ASSERT_TRUE(list && list->isWindow() && list != left.data());
    QPointer<QWidget> unloaded = new QWidget;
    unloaded->deleteLater(); // as an unloaded window goes: not a leak

    const QStringList named = DeleteWindowsLeftSince(before);
    EXPECT_EQ(named, QStringList { "QDialog \"frmLeft\" titled \"Left Open\", hidden" });
    EXPECT_TRUE(left.isNull());
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(unloaded.isNull());
    QPointer<QWidget> stays = old;
    EXPECT_FALSE(stays.isNull());
    delete old;
}

// The test main closes the settings store at every test's end, before the test's settings file is
// removed: a store left open writes its pending values again at its next sync, recreating the
// file and its folder after they are gone (at program end, a folder in the system's temporary
// folder). A closed store has written its values and writes nothing more.
TEST(LeakChecks, ASettingsStoreClosedBeforeItsFolderGoesWritesNothingThere)
{
    struct Case {
        const char* name;
        bool closed;
    };
    for (const Case c : { Case { "closed", true }, Case { "left open", false } }) {
        SCOPED_TRACE(c.name);
        QString ini;
        {
            TempFolder folder;
            ini = folder.file(QStringLiteral("settings/settings.ini"));
            platform::setSettingsFile(ini);
            platform::SaveSetting(QStringLiteral("Cart"), QStringLiteral("Markup"), QStringLiteral("25"));
            if (c.closed) {
                platform::setSettingsFile(QString());
                EXPECT_TRUE(QFileInfo::exists(ini)); // the value was written before the folder went
            }
        }
        platform::syncSettings();
        EXPECT_EQ(QFileInfo::exists(ini), !c.closed);
        platform::setSettingsFile(QString());
        QDir(QFileInfo(ini).path()).removeRecursively();
        QDir().rmdir(QFileInfo(QFileInfo(ini).path()).path());
    }
}
