// The start-up, the main window's commands and the shutdown, on a temporary program folder made
// by the demo generator.

#include "support/test_support.h"

#include "demodata/demo_folder.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gui/program_end.h"
#include "platform/lock_file.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/gui/menu_form.h"
#include "shell/gui/single_instance.h"
#include "shell/gui/startup.h"
#include "shell/shutdown.h"
#include "shell/startup_core.h"
#include "support/child_process.h"
#include "support/demo_template.h"
#include "support/full_disk.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QToolBar>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace platform;
using testing_support::messages;
using testing_support::shell;

namespace {

const QDate kToday(2026, 12, 13);

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        startupHooks() = StartupHooks();
        home = temp.file(QStringLiteral("Zephal"));
        ASSERT_TRUE(testing_support::copyFolder(testing_support::demoFolderTemplate(), home));
        qputenv("ZEPHAL13_HOME", home.toUtf8());
        // The start registers the report file type in the user's data folder: this test's own, so
        // that the next test finds no registration of this one's.
        mDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", temp.file(QStringLiteral("share")).toUtf8());
        setClockOverride(QDateTime(kToday, QTime(10, 0)));
    }

    void TearDown() override
    {
        // As the program's end does: the window, then the single-instance lock and its socket.
        destroyMenuForm();
        ReleaseSingleInstance();
        startupHooks() = StartupHooks();
        qunsetenv("ZEPHAL13_HOME");
        qputenv("XDG_DATA_HOME", mDataHome);
        setClockOverride(QDateTime());
    }

    QString file(const QString& relative) const { return resolvePath(home, relative); }

    void startOrFail()
    {
        ASSERT_TRUE(Main({})) << messages().shownTexts().join(QLatin1Char('\n')).toStdString();
        ASSERT_NE(menuForm(), nullptr);
    }

    // The start ended with one message box saying `text`, and no main window.
    void expectStartEndedSaying(bool started, const QString& text)
    {
        EXPECT_FALSE(started);
        EXPECT_EQ(menuForm(), nullptr);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].text, text);
    }

    int orderCount() { return gPriceDb->scalar(QStringLiteral("select count(*) from [Orders]")).toInt(); }

    testing_support::TempFolder temp;
    QString home;
    QByteArray mDataHome;
};

} // namespace

TEST_F(StartupTest, StartsOnTheDemoFolderAndFillsTheSharedState)
{
    startOrFail();
    EXPECT_EQ(gAppPath, QDir::cleanPath(home));
    EXPECT_EQ(gDataPath, file(QStringLiteral("zephal.dta")));
    EXPECT_TRUE(gPriceDbPath.endsWith(QStringLiteral("zephal.dta/Database/zepprice.mdb")));
    EXPECT_FLOAT_EQ(gMotorHpFactor, 1.1f);
    EXPECT_EQ(gLatestDataVersion, 1202);
    EXPECT_EQ(gGridHeadColor, 0x00C0FFC0u);
    EXPECT_EQ(gRequiredFieldColor, 0x00C0C0FFu);
    EXPECT_TRUE(gPlenumApplyOutletLoss && gPlenumApplyWallFactors && gPlenumWallStepAvailable);
    ASSERT_TRUE(gPriceDb && gDbfDb);
    EXPECT_GT(gModelCount, 0);
    EXPECT_FALSE(gCanadaPricing);
    EXPECT_EQ(gPriceField, QStringLiteral("US Price"));

    // Registry values of the first start.
    EXPECT_EQ(GetSetting(QStringLiteral("Install"), QStringLiteral("Location")), gAppPath);
    EXPECT_EQ(GetSetting(QStringLiteral("Install"), QStringLiteral("Version")), VersionText());
    EXPECT_EQ(GetSetting(QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate")),
        QString::number(dayNumber(kToday) + 15));
    EXPECT_EQ(GetSetting(QStringLiteral("WebUpdate"), QStringLiteral("CheckDays")), QStringLiteral("30"));
    EXPECT_TRUE(fileExists(file(QStringLiteral("Associat7.Dat"))));

    MenuForm* form = menuForm();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zephal 13"));
    EXPECT_EQ(form->lblVersionTitle->text(), QStringLiteral("Version  13.0.67 - November 2023"));
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(StartupTest, TemporaryOrdersOfAnEarlierRunAreGoneAfterTheStart)
{
    {
        auto db = SqlDatabase::openFile(file(QStringLiteral("zephal.dta/Database/zepprice.mdb")));
        db->execute(QStringLiteral("insert into [Orders] ([Reference], [System]) values ('left over', -1)"));
        db->execute(QStringLiteral("insert into [Orders] ([Reference], [System]) values ('kept', 0)"));
    }
    startOrFail();
    EXPECT_EQ(
        gPriceDb->scalar(QStringLiteral("select count(*) from [Orders] where [System] <> 0")).toInt(), 0);
    EXPECT_EQ(
        gPriceDb->scalar(QStringLiteral("select count(*) from [Orders] where [Reference] = 'kept'")).toInt(),
        1);
}

// What a price merge killed part way left is settled once the price database is open and before a
// waiting update is merged, so that this start's merge never meets the last one's leftovers. The
// workbench fans an end left are placed then too, once the projects never saved are gone and
// before the merge reprices anything or anything reads the bench lines.
TEST_F(StartupTest, AKilledMergeIsSettledAndBenchesPlacedBeforeAWaitingUpdateIsMerged)
{
    {
        auto db = SqlDatabase::openFile(file(QStringLiteral("zephal.dta/Database/zepprice.mdb")));
        db->execute(QStringLiteral("insert into [Orders] ([Reference], [System]) values ('left over', -1)"));
    }
    ASSERT_TRUE(QFile::copy(
        file(QStringLiteral("zephal.dta/Database/zepprice.mdb")), file(QStringLiteral("tmpPrice.mdb"))));
    QStringList steps;
    startupHooks().interruptedPriceMerge = [&steps] {
        steps << (gPriceDb ? QStringLiteral("settle, database open") : QStringLiteral("settle"));
    };
    startupHooks().workbenchLeftAtEnd = [&steps] {
        steps
            << (gPriceDb->scalar(QStringLiteral("select count(*) from [Orders] where [System] <> 0")).toInt()
                           == 0
                       ? QStringLiteral("benches, unsaved projects gone")
                       : QStringLiteral("benches"));
    };
    startupHooks().pendingPriceUpdate = [&steps] { steps << QStringLiteral("merge"); };
    startOrFail();
    EXPECT_EQ(steps,
        (QStringList { QStringLiteral("settle, database open"),
            QStringLiteral("benches, unsaved projects gone"), QStringLiteral("merge") }));
}

TEST_F(StartupTest, MissingFilesEndTheStartWithAMessage)
{
    struct Case {
        const char* remove;
        const char* textPart;
        int boxes; // without the data folder the model count fails first, and is shown too
    } cases[] = {
        { "zephal.dta/Database/Avail.DBF", "Avail", 1 },
        { "zephal.dta/Database/COMPON.DBF", "COMPON", 1 },
        { "zephal.dta/Database/zepprice.mdb", "zepprice.mdb", 1 },
        { "zephal.dta", "zephal.dta", 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove);
        TearDown();
        SetUp();
        QString target = file(QString::fromLatin1(c.remove));
        if (QFileInfo(target).isDir())
            QDir(target).removeRecursively();
        else
            ASSERT_TRUE(QFile::remove(target));
        for (int i = 0; i < c.boxes; ++i)
            messages().setNextAnswer(ResultOk);
        EXPECT_FALSE(Main({}));
        EXPECT_EQ(menuForm(), nullptr);
        ASSERT_EQ(messages().shown().size(), c.boxes);
        EXPECT_TRUE(messages().shown().last().text.contains(QLatin1String(c.textPart), Qt::CaseInsensitive))
            << messages().shown().last().text.toStdString();
        EXPECT_EQ(messages().shown().last().caption, QStringLiteral("Zephal 13"));
        messages().clear();
    }
}

// A price database that may not be written (here the file, read-only; a read-only disk alike) opens,
// and stopped the start at its first change with SQLite's bare words: the start says what may not be
// written and what to do. Root may write past the rights, so for root the file is made immutable as
// well; where neither holds, the test is skipped.
TEST_F(StartupTest, APriceDatabaseThatMayNotBeWrittenEndsTheStartSayingWhy)
{
    const QString database = file(QStringLiteral("zephal.dta/Database/zepprice.mdb"));
    const QFile::Permissions rights = QFile::permissions(database);
    QFile::setPermissions(database, QFile::ReadOwner);
    const bool immutable = geteuid() == 0 && QProcess::execute("chattr", { "+i", database }) == 0;
    const bool locked = ::access(QFile::encodeName(database).constData(), W_OK) != 0;
    messages().setNextAnswer(ResultOk);
    const bool started = locked && Main({});
    CloseDatabases();
    if (immutable)
        QProcess::execute("chattr", { "-i", database });
    QFile::setPermissions(database, rights);
    if (!locked)
        GTEST_SKIP() << "this system lets the test write past the rights";
    expectStartEndedSaying(started,
        QStringLiteral(
            "Zephal13 cannot start, because the price database cannot be written (Cannot write %1: the "
            "file is read-only). Make it writable, then start Zephal13 again.")
            .arg(database));
}

// On a full disk the start stopped at its first change of the price database (deleting the
// temporary orders an abnormal end left) with SQLite's bare "database or disk is full": it names
// the file and what to do, as for a database that may not be written.
TEST_F(StartupTest, AFullDiskEndsTheStartNamingTheFileAndWhatToDo)
{
    const QString database = file(QStringLiteral("zephal.dta/Database/zepprice.mdb"));
    {
        auto db = SqlDatabase::openFile(database);
        db->execute(QStringLiteral("insert into [Orders] ([Reference], [System]) values ('left over', -1)"));
    }
    messages().setNextAnswer(ResultOk);
    bool started = true;
    {
        const testing_support::FullDiskForSqlite full(home);
        started = Main({});
        CloseDatabases();
    }
    expectStartEndedSaying(started,
        QStringLiteral(
            "Zephal13 cannot start, because the disk of the price database %1 is full (database or "
            "disk is full). Free space on that disk, then start Zephal13 again.")
            .arg(database));
}

TEST_F(StartupTest, ASecondCopyIsRefusedAndTheFirstIsLeftAlone)
{
    startOrFail();
    messages().setNextAnswer(ResultOk);
    QString appPath = gAppPath;
    EXPECT_FALSE(AcquireSingleInstance(appPath));
    // A whole second start says so and opens nothing.
    EXPECT_FALSE(Main({}));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text, QStringLiteral("Zephal is already running"));
    EXPECT_EQ(messages().shown()[0].icon(), MsgExclamation);
    EXPECT_EQ(messages().shown()[0].caption, QStringLiteral("Zephal 13"));
    EXPECT_NE(menuForm(), nullptr);
    // The copy that ends takes another title; the next test's boxes get the program's again.
    EXPECT_EQ(applicationTitle(), QStringLiteral("... duplicate instance."));
    setApplicationTitle(QStringLiteral("Zephal 13"));
}

TEST_F(StartupTest, UpdateReminderFollowsTheStoredDate)
{
    struct Case {
        const char* stored;
        int dayOffset; // today relative to the stored date
        bool shown;
    } cases[] = {
        { "1", 100, false }, // reminders switched off
        { "past", 3, true }, // a date in the past shows it
        { "future", -2, false }, // not yet due
        { "today", 0, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        QString stored = QString::fromLatin1(c.stored);
        int todayNumber = dayNumber(kToday);
        if (stored != QLatin1String("1"))
            stored = QString::number(todayNumber - c.dayOffset);
        SaveSetting(QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate"), stored);
        EXPECT_EQ(WebUpdateReminderDue(), c.shown);
    }
}

// The start's own windows once the main window is up (the update reminder, a saved report named on
// the command line) are as much the user's as a command's: the system's end that comes while they
// are open ends them as Esc would and waits for the start to return, then runs from the event loop.
// It never runs inside the start, which would then go on after the program's files were closed.
TEST_F(StartupTest, TheSystemsEndDuringTheStartsReminderWaitsForTheStart)
{
    SaveSetting(
        QStringLiteral("WebUpdate"), QStringLiteral("NextCheckDate"), QString::number(dayNumber(kToday)));
    int ends = 0;
    bool processEnded = false;
    platform::setSystemEndHandlers({ .endNow = [&ends] { ++ends; }, .saveForSession = {} });
    platform::setProcessEndForTests([&processEnded] { processEnded = true; });
    bool reminded = false;
    bool waitedInTheReminder = false;
    int answerAfterTheEnd = 0;
    startupHooks().webUpdateReminder = [&] {
        reminded = true;
        // The signal arrives while the reminder is up.
        platform::deliverSystemEnd();
        waitedInTheReminder = ends == 0 && platform::endWaitsForCommand();
        answerAfterTheEnd = MsgBox(QStringLiteral("Check for updates now?"), MsgYesNo);
    };
    startOrFail();
    ASSERT_TRUE(reminded);
    EXPECT_TRUE(waitedInTheReminder);
    // A later question of the start is answered as its Esc answers it, without being shown.
    EXPECT_EQ(answerAfterTheEnd, ResultNo);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(processEnded);
    // The event loop that the program enters after its start runs the end.
    QCoreApplication::processEvents();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(processEnded);
}

TEST_F(StartupTest, RegionMarkerIsDerivedWhenNoneExists)
{
    QFile::remove(file(QStringLiteral("prcusa.dat")));
    startOrFail();
    // The demo company lies in a US state: the US marker comes back, no dialog was needed.
    EXPECT_TRUE(fileExists(file(QStringLiteral("prcusa.dat"))));
    EXPECT_FALSE(gCanadaPricing);
}

TEST_F(StartupTest, MainWindowHasItsControlsAndCommands)
{
    startOrFail();
    MenuForm* form = menuForm();
    for (const char* name : { "CommandBarsFrame1", "Label1", "lblTitleBlackBackground", "imgZephal",
             "lblVersionTitle", "picSplash", "picSource" })
        EXPECT_NE(form->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;

    form->RefreshMenuState();
    QStringList titles;
    for (QAction* a : form->menuBar->actions())
        titles << a->text();
    EXPECT_EQ(titles,
        (QStringList { QStringLiteral(" &Files/Settings "), QStringLiteral(" &Selection "),
            QStringLiteral("Pricing"), QStringLiteral("&Kelvane"), QStringLiteral("Z&epCAD"),
            QStringLiteral("&Library"), QStringLiteral("&Tools"), QStringLiteral("AMCA &Dir"),
            QStringLiteral("&Web Freight"), QStringLiteral(" &Help "), QStringLiteral("&Updates") }));
    form->RefreshMenuState();
    EXPECT_FALSE(form->action(4)->isVisible());
    EXPECT_FALSE(form->action(1045)->isVisible());
    EXPECT_EQ(form->action(19)->text(), QStringLiteral("Price Fans/Blowers"));
    EXPECT_EQ(form->action(44)->text(), QStringLiteral("     XQJ-BI -  SWSI Plenum Fan"));

    // The toolbar: selection, one pricing button, configure (never), drives, cross reference,
    // stock, coil program, videos.
    QList<int> toolIds;
    for (QAction* a : form->toolBar->actions())
        toolIds << a->data().toInt();
    EXPECT_EQ(toolIds, (QList<int> { 1033, 1041, 1042, 1045, 1039, 1043, 1044, 1038, 1051 }));

    // Commands whose windows are not part of this build are greyed, never dead buttons.
    for (int id : form->actionIds()) {
        if (!form->hasCommandHandler(id) && id != 37 && id != 49 && id != 54) {
            EXPECT_FALSE(form->action(id)->isEnabled()) << id;
        }
    }
}

// A screen reader names each command by its caption as it reads: "&&" is an ampersand, a single
// "&" only marks the key; a toolbar button by its tip.
TEST_F(StartupTest, EachCommandIsNamedAsItsCaptionReads)
{
    startOrFail();
    MenuForm* form = menuForm();
    form->RefreshMenuState();
    const auto accessibleName = [form](int id) {
        QAction* action = form->action(id);
        if (QWidget* button = form->toolBar->widgetForAction(action))
            return QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
        for (QObject* holder : action->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(holder)) {
                QAccessibleInterface* items = QAccessible::queryAccessibleInterface(menu);
                for (int i = 0; i < items->childCount(); ++i)
                    if (items->child(i)->object() == action)
                        return items->child(i)->text(QAccessible::Name);
            }
        return QStringLiteral("(not found)");
    };
    const struct {
        int id;
        const char* name;
    } cases[] = {
        { 3, "Saved Submittals & Other Zephal Documents" },
        { 14, "Blower Selection ..." },
        { 52, "     GK - BI, Utility & Restaurant Exhauster" },
        { 1033, "Click on Start to begin the Selection Process" },
        { 1041, "Canadian Configurator & Pricing" },
        { 1042, "US Configurator & Pricing" },
        { 1045, "Configure" },
        { 1039, "Drive Configurator/Selection" },
        { 1043, "Fan/Blower Cross Reference Guide" },
        { 1044, "Check Current Stock Availability" },
        { 1038, "Run Kelvane" },
        { 1051, "Videos" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(accessibleName(c.id), QString::fromUtf8(c.name));
        if (c.id > 1000 && c.id != 1051)
            EXPECT_EQ(form->action(c.id)->toolTip(), QString::fromUtf8(c.name));
    }
}

TEST_F(StartupTest, PricingButtonFollowsThePriceList)
{
    startOrFail();
    MenuForm* form = menuForm();
    for (bool canada : { true, false }) {
        gCanadaPricing = canada;
        form->RefreshMenuState();
        EXPECT_EQ(form->action(1041)->isVisible(), canada);
        EXPECT_EQ(form->action(1042)->isVisible(), !canada);
    }
}

TEST_F(StartupTest, UnitSwitchConvertsTheDbaDistance)
{
    startOrFail();
    MenuForm* form = menuForm();
    struct Case {
        float feet;
        const char* metres;
        const char* back;
    } cases[] = { { 5, "1.524", "5" }, { 3, "0.9144", "2.9999" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feet);
        gDbaDistance = c.feet;
        form->CommandBarsFrame1_Execute(6);
        EXPECT_TRUE(gMetricUnits);
        EXPECT_FALSE(gImperialUnits);
        EXPECT_EQ(vb::CStrSingle(gDbaDistance), QLatin1String(c.metres));
        EXPECT_TRUE(form->action(6)->isChecked());
        EXPECT_FALSE(form->action(7)->isChecked());
        form->CommandBarsFrame1_Execute(6); // already SI: nothing changes
        EXPECT_EQ(vb::CStrSingle(gDbaDistance), QLatin1String(c.metres));
        form->CommandBarsFrame1_Execute(7);
        EXPECT_TRUE(gImperialUnits);
        EXPECT_EQ(vb::CStrSingle(gDbaDistance), QLatin1String(c.back));
        EXPECT_TRUE(form->action(7)->isChecked());
    }
}

TEST_F(StartupTest, DocumentAndWebCommandsGoThroughTheShell)
{
    startOrFail();
    shell().calls.clear(); // the file-type registration of the first start refreshes the desktop's lists
    MenuForm* form = menuForm();

    // Direct-drive catalogue: local copy when present, the web copy otherwise; No opens nothing.
    QString eddPath = file(QStringLiteral("zephal.dta/help/EDD.pdf"));
    QFile::remove(eddPath);
    messages().setNextAnswer(ResultNo);
    form->CommandBarsFrame1_Execute(17);
    EXPECT_TRUE(
        messages().shown().last().text.endsWith(QLatin1String("Do you want to download this document?")));
    EXPECT_TRUE(shell().calls.isEmpty());
    messages().setNextAnswer(ResultYes);
    form->CommandBarsFrame1_Execute(17);
    ASSERT_EQ(shell().calls.size(), 1);
    EXPECT_EQ(shell().calls[0].verb, QStringLiteral("url"));

    QDir().mkpath(file(QStringLiteral("zephal.dta/help")));
    QFile edd(eddPath);
    ASSERT_TRUE(edd.open(QIODevice::WriteOnly));
    edd.write("%PDF-1.4\n");
    edd.close();
    messages().setNextAnswer(ResultYes);
    form->CommandBarsFrame1_Execute(17);
    EXPECT_TRUE(messages().shown().last().text.endsWith(QLatin1String("Do you want to open this document?")));
    EXPECT_EQ(shell().calls.last().verb, QStringLiteral("open"));
    EXPECT_TRUE(shell().calls.last().target.endsWith(QLatin1String("help/EDD.pdf")));

    form->CommandBarsFrame1_Execute(73);
    EXPECT_TRUE(shell().calls.last().target.endsWith(QLatin1String("help/Zephal13Help.pdf")));
    form->CommandBarsFrame1_Execute(27);
    EXPECT_TRUE(shell().calls.last().target.endsWith(QLatin1String("help/pulleyx.pdf")));
    form->CommandBarsFrame1_Execute(77);
    EXPECT_EQ(shell().calls.last().verb, QStringLiteral("url"));
    EXPECT_TRUE(isWebAddress(shell().calls.last().target));
    form->CommandBarsFrame1_Execute(1051);
    EXPECT_TRUE(isWebAddress(shell().calls.last().target));

    // The rating menu's headings do nothing.
    int before = shell().calls.size();
    for (int heading : { 37, 49, 54 })
        form->CommandBarsFrame1_Execute(heading);
    EXPECT_EQ(shell().calls.size(), before);

    // A desktop without a program for the document or the page: the user is told, not left
    // waiting for a window that never comes.
    const QString help = file(QStringLiteral("zephal.dta/help/Zephal13Help.pdf"));
    const QString pulleys = file(QStringLiteral("zephal.dta/help/pulleyx.pdf"));
    ASSERT_TRUE(QFile::exists(help));
    QFile::remove(pulleys);
    shell().result = false;
    messages().clear();
    for (int command : { 73, 77, 27 }) {
        messages().setNextAnswer(ResultOk);
        form->CommandBarsFrame1_Execute(command);
    }
    EXPECT_EQ(messages().shownTexts(),
        (QStringList {
            QStringLiteral("No program on this computer could open ") + QDir::toNativeSeparators(help) + ".",
            QStringLiteral("No program on this computer could open ")
                + shell().calls[shell().calls.size() - 2].target + ".",
            QDir::toNativeSeparators(pulleys) + " was not found." }));
}

TEST_F(StartupTest, CoilProgramCommandReportsAMissingProgram)
{
    startOrFail();
    // The test program has no Kelvane beside it.
    messages().setNextAnswer(ResultOk);
    menuForm()->CommandBarsFrame1_Execute(21);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("Kelvane")));
    EXPECT_EQ(messages().shown()[0].icon(), MsgCritical);
}

TEST_F(StartupTest, WindowNeverGetsLowerThanFiveThousandTwips)
{
    startOrFail();
    MenuForm* form = menuForm();
    form->show();
    form->resize(form->width(), 100);
    form->Form_Resize();
    EXPECT_GE(form->height(), 5000 * 96 / 1440 - 1);
}

namespace {
// A window that refuses to close, as the cart does when its question is cancelled.
class StubbornWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};
} // namespace

TEST_F(StartupTest, AWindowThatRefusesToCloseStopsTheShutdown)
{
    startOrFail();
    gPriceDb->execute(QStringLiteral("insert into [Orders] ([Reference], [System]) values ('cart', -1)"));
    auto* stubborn = new StubbornWindow;
    stubborn->setObjectName(QStringLiteral("frmCart"));
    stubborn->show();
    EXPECT_FALSE(menuForm()->close());
    // Nothing was cleaned up under the open window.
    ASSERT_TRUE(gPriceDb);
    EXPECT_EQ(
        gPriceDb->scalar(QStringLiteral("select count(*) from [Orders] where [System] <> 0")).toInt(), 1);
    delete stubborn;
}

namespace {
// A loaded window that counts its unloads.
class CountingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        event->accept();
    }
};
} // namespace

TEST_F(StartupTest, ShutdownUnloadsHiddenWindowsToo)
{
    startOrFail();
    CountingWindow shown;
    CountingWindow hidden;
    shown.setObjectName(QStringLiteral("frmShown"));
    hidden.setObjectName(QStringLiteral("Blowersl"));
    shown.show();
    EXPECT_TRUE(menuForm()->close());
    EXPECT_EQ(shown.closes, 1);
    EXPECT_EQ(hidden.closes, 1);
}

namespace {
// A window whose closing keeps its work and says so in its title.
class KeepingWindow : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override
    {
        setWindowTitle(QStringLiteral("Pricing Project:  Job 7 US Pricing"));
        event->accept();
    }
};
} // namespace

// At the system's end the line of each closing window names it as its closing left it: a project
// that the closing kept is no longer said to be "[NOT Saved]". A message box open at the end is no
// window that keeps anything: it is named as the message that was open.
TEST_F(StartupTest, TheSystemsEndNamesEachWindowAsItsClosingLeftIt)
{
    auto* window = new KeepingWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QStringLiteral("Pricing Project:  Job 7 [NOT Saved] US Pricing"));
    window->show();
    auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Zephal 13"),
        QStringLiteral("Keep it?"), QMessageBox::Yes | QMessageBox::No, window);
    box->setEscapeButton(QMessageBox::No);
    box->show();
    platform::beginSystemEnd();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(CloseOtherWindows());
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(said.contains(QStringLiteral(
        "\"Pricing Project:  Job 7 US Pricing\" closed, keeping what it writes at its closing")))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("NOT Saved"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral(": message \"Zephal 13\" was open\n"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("\"Zephal 13\" closed"))) << said.toStdString();
}

TEST_F(StartupTest, ShutdownCleansUpAndStoresThePreferences)
{
    startOrFail();
    // A project with a line stays, so does one of other makers' items only; one without either
    // goes, and so does a temporary one.
    gPriceDb->execute(QStringLiteral("insert into [Orders] ([Reference], [System]) values ('with line', 0)"));
    qint64 kept = gPriceDb->lastInsertId();
    gPriceDb->execute(
        QStringLiteral(
            "insert into [Order Details] ([Order ID], [Group ID], [Type]) values (?, 1, 'BLOWERS')"),
        { kept });
    gPriceDb->execute(
        QStringLiteral("insert into [Orders] ([Reference], [System]) values ('other makers', 0)"));
    gPriceDb->execute(
        QStringLiteral("insert into [Orders - Non Tarno Items] ([Order ID], [Notes]) values (?, 'Louvre')"),
        { gPriceDb->lastInsertId() });
    gPriceDb->execute(QStringLiteral("insert into [Orders] ([Reference], [System]) values ('empty', 0)"));
    gPriceDb->execute(
        QStringLiteral("insert into [Orders] ([Reference], [System]) values ('temporary', -1)"));
    gPriceDb->execute(
        QStringLiteral("insert into [Group Cursor] ([Order Id], [Type]) values (?, 'BLOWERS')"), { kept });
    QDir().mkpath(file(QStringLiteral("zephal.dta/REPORTS")));
    for (const QString& path : { file(QStringLiteral("zephal.dta/REPORTS")) + QStringLiteral("/ZEPGRAPH.SVG"),
             file(QStringLiteral("zxweb.exe")) }) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    menuForm()->CommandBarsFrame1_Execute(6); // switch to SI; stored at exit
    QString dbPath = gPriceDbPath;

    EXPECT_TRUE(menuForm()->close());
    EXPECT_FALSE(gPriceDb);
    EXPECT_FALSE(gDbfDb);
    EXPECT_FALSE(fileExists(file(QStringLiteral("zephal.dta/REPORTS")) + QStringLiteral("/ZEPGRAPH.SVG")));
    EXPECT_FALSE(fileExists(file(QStringLiteral("zxweb.exe"))));
    QStringList setup = readTextLines(file(QStringLiteral("Setup.Dta")));
    ASSERT_GE(setup.size(), 2);
    EXPECT_EQ(setup[1], QStringLiteral("[Imperial Units]=No"));

    auto db = SqlDatabase::openFile(dbPath);
    QStringList refs;
    for (const QSqlRecord& r :
        db->rows(QStringLiteral("select [Reference] from [Orders] order by [Reference]")))
        refs << r.value(0).toString();
    EXPECT_TRUE(refs.contains(QStringLiteral("with line")));
    EXPECT_TRUE(refs.contains(QStringLiteral("other makers")));
    EXPECT_FALSE(refs.contains(QStringLiteral("empty")));
    EXPECT_FALSE(refs.contains(QStringLiteral("temporary")));
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from [Group Cursor]")).toInt(), 0);
}

TEST_F(StartupTest, AfterALaunchedUpdateThePreferencesAndTheUpdaterStay)
{
    startOrFail();
    QByteArray before = [&] {
        QFile f(file(QStringLiteral("Setup.Dta")));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QFile updater(file(QStringLiteral("zxweb.exe")));
    ASSERT_TRUE(updater.open(QIODevice::WriteOnly));
    updater.write("x");
    updater.close();
    menuForm()->CommandBarsFrame1_Execute(6);
    gUpdateLaunched = true;
    EXPECT_TRUE(menuForm()->close());
    QFile f(file(QStringLiteral("Setup.Dta")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_TRUE(fileExists(file(QStringLiteral("zxweb.exe"))));
}

namespace {

// The folder's lock as a copy of this program leaves it when it is killed or the power goes: the
// library's own lock file, naming a process of this machine that has ended.
void leaveLockOfAnEndedCopy(const QString& path)
{
    QByteArray content;
    {
        QLockFile made(path);
        ASSERT_TRUE(made.tryLock(0));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        content = written.readAll();
        made.unlock();
    }
    QFile lock(path);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(testing_support::endedProcessId()) + content.mid(content.indexOf('\n')));
}

// A folder that may not be written while it lives: read-only, and for root (who writes past the
// rights) immutable as well. holds() is false where neither keeps a file from being made there.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path)
        : mPath(path)
    {
        QFile::setPermissions(mPath, QFile::ReadOwner | QFile::ExeOwner);
        mImmutable = geteuid() == 0 && QProcess::execute("chattr", { "+i", mPath }) == 0;
        QFile probe(QDir(mPath).filePath(QStringLiteral("probe")));
        mHolds = !probe.open(QIODevice::WriteOnly);
        if (!mHolds)
            probe.remove();
    }
    ~ReadOnlyFolder()
    {
        if (mImmutable)
            QProcess::execute("chattr", { "-i", mPath });
        QFile::setPermissions(mPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool holds() const { return mHolds; }

private:
    QString mPath;
    bool mImmutable = false;
    bool mHolds = false;
};

} // namespace

// The other copy of the test below, taking the folder's lock over.
TEST(SingleInstance, HoldsALockForAnotherTest)
{
    EXPECT_TRUE(testing_support::holdTheLockAsked());
}

// After a kill or a power cut the folder's lock stays. Where the folder keeps it (a full disk, a
// read-only folder), the start said "Zephal is already running" of a copy that is not there: it
// ends with the true cause, before the price database is opened (the temporary order and its
// bench placing stay for the next start), and leaves nothing of its own in the folder; once the
// cause is mended the next start takes the folder over. The lock of a copy that runs is a running
// copy, full disk or not. While another copy starting at the same time holds the library's guard
// beside the lock (it is taking the lock over), this copy leaves the lock to it, as the library
// would: both taking it over could both run.
TEST_F(StartupTest, TheLockOfACopyThatHasEndedIsNoRunningCopy)
{
    const QString lockPath = file(QStringLiteral("Zephal13.lock"));
    const QString database = file(QStringLiteral("zephal.dta/Database/zepprice.mdb"));
    enum class Folder { Writable, FullDisk, ReadOnly };
    const struct {
        const char* what;
        bool copyRuns;
        Folder folder;
        bool guardHeld; // another copy holds the library's guard beside the lock
        QString said;
    } cases[] = {
        { "ended copy, full disk", false, Folder::FullDisk, false,
            QStringLiteral("Zephal13 cannot start, because the disk of the program folder %1 is full (No "
                           "space left on device). Free space on that disk, then start Zephal13 again.")
                .arg(home) },
        { "running copy, full disk", true, Folder::FullDisk, false,
            QStringLiteral("Zephal is already running") },
        { "ended copy, another copy taking it over", false, Folder::Writable, true,
            QStringLiteral("Zephal is already running") },
        // Last: a system that lets the test write into a read-only folder skips it.
        { "ended copy, read-only folder", false, Folder::ReadOnly, false,
            QStringLiteral("Zephal13 cannot start, because the program folder cannot be written (Cannot "
                           "write %1: its folder is read-only). Make it writable, then start Zephal13 again.")
                .arg(lockPath) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            auto db = SqlDatabase::openFile(database);
            db->execute(
                QStringLiteral("insert into [Orders] ([Reference], [System]) values ('left over', -1)"));
            db->execute(
                QStringLiteral("insert into [Bench Placing] ([Order Id], [Placing]) select [Order Id], "
                               "'{}' from [Orders] where [Reference] = 'left over'"));
        }
        QLockFile running(lockPath);
        if (c.copyRuns)
            ASSERT_TRUE(running.tryLock(0));
        else
            ASSERT_NO_FATAL_FAILURE(leaveLockOfAnEndedCopy(lockPath));
        QProcess otherCopy;
        if (c.guardHeld)
            ASSERT_TRUE(testing_support::holdLockInAnotherProcess(otherCopy,
                QStringLiteral("SingleInstance.HoldsALockForAnotherTest"),
                lockPath + QStringLiteral(".rmlock")));
        QStringList before = QDir(home).entryList(QDir::Files);
        bool started = true;
        bool kept = true;
        messages().setNextAnswer(ResultOk);
        if (c.folder == Folder::FullDisk) {
            const testing_support::FullDiskForFiles full(home);
            started = Main({});
        } else if (c.folder == Folder::ReadOnly) {
            const ReadOnlyFolder readOnly(home);
            kept = readOnly.holds();
            started = kept && Main({});
        } else {
            started = Main({});
        }
        if (!kept) {
            messages().clear();
            GTEST_SKIP() << "this system lets the test write into a read-only folder";
        }
        expectStartEndedSaying(started, c.said);
        EXPECT_EQ(gPriceDb, nullptr);
        // Nothing of the start's own is left (the lock of the ended copy may be gone, but not
        // from under another copy taking it over).
        if (c.guardHeld)
            EXPECT_TRUE(platform::namesAnEndedProgram(QLockFile(lockPath)));
        QStringList after = QDir(home).entryList(QDir::Files);
        after.removeAll(QStringLiteral("Zephal13.lock"));
        before.removeAll(QStringLiteral("Zephal13.lock"));
        EXPECT_EQ(after, before);
        {
            auto db = SqlDatabase::openFile(database);
            EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from [Bench Placing]")).toInt(), 1);
        }

        if (c.guardHeld) {
            otherCopy.closeWriteChannel();
            QString output;
            EXPECT_TRUE(testing_support::endedWell(otherCopy, &output)) << output.toStdString();
        }
        running.unlock();
        setApplicationTitle(QStringLiteral("Zephal 13"));
        messages().clear();
        startOrFail();
        EXPECT_EQ(gPriceDb->scalar(QStringLiteral("select count(*) from [Bench Placing]")).toInt(), 0);
        destroyMenuForm();
        ReleaseSingleInstance();
        CloseDatabases();
    }
}

// A copy killed between making the folder's lock file and writing into it left the file empty: no
// copy runs, so the next start takes the folder over instead of saying that Zephal is running.
TEST(SingleInstance, AnEmptyLockFileOfAKilledCopyDoesNotStopTheStart)
{
    testing_support::TempFolder folder;
    {
        QFile lock(folder.file(QStringLiteral("Zephal13.lock")));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        ASSERT_TRUE(
            lock.setFileTime(QDateTime::currentDateTime().addSecs(-5), QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(AcquireSingleInstance(folder.path()));
    ReleaseSingleInstance();
}

TEST(RegionalSettings, BothMessagesForADecimalCommaLocale)
{
    messages().setNextAnswer(ResultOk);
    messages().setNextAnswer(ResultOk);
    EXPECT_FALSE(CheckRegionalSymbols(QLatin1Char(','), QLatin1Char('.'), true));
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[0].text,
        "Your Regional Settings will cause issues with Zephal.  The decimal symbol must be set to a '.'");
    EXPECT_EQ(messages().shown()[1].text,
        "Your Regional Settings will cause issues with Zephal.  The group symbol must be set to a ','");
    EXPECT_TRUE(CheckRegionalSymbols(QLatin1Char('.'), QLatin1Char(','), true));
    EXPECT_TRUE(CheckRegionalSettings(true)); // the tests run in a "." locale
}

TEST(LayoutMargins, FollowTheSystemVersion)
{
    struct Case {
        const char* version;
        int x;
        int y;
    } cases[] = { { "10.0.19045", 150, 250 }, { "6.3.9600", 0, 0 }, { "11.0", 150, 250 }, { "", 150, 250 },
        { "abc", 150, 250 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        SetLayoutMargins(QLatin1String(c.version));
        EXPECT_EQ(gLayoutMarginX, c.x);
        EXPECT_EQ(gLayoutMarginY, c.y);
    }
}

TEST(ProgramNames, WindowTitlesGetNoSecondProgramName)
{
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    NameTheProgram();
    EXPECT_EQ(QCoreApplication::organizationName(), QStringLiteral("Zephal13"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Zephal13"));
    EXPECT_EQ(applicationTitle(), QStringLiteral("Zephal 13"));
    // The window system adds a display name to every title that does not end in it, so that
    // "Zephal 13.0 Customer/Project Information" would read "... — Zephal 13": none is set.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
}
