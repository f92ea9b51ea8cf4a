// The start-up's update reminder: when it shows, what it preselects, and what each of its
// buttons and its closing store.

#include "updates/frm_web_update_reminder.h"

#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/ftp_client.h"
#include "shell/globals.h"
#include "shell/gui/menu_form.h"
#include "shell/startup_core.h"
#include "support/test_support.h"
#include "updates/frm_web_updates.h"
#include "updates/update_commands.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::dialogs;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// The tests pin the clock to this day, so expected day numbers such as tomorrow's do not depend on
// the real date.
const QDate kToday(2024, 3, 5);

// Each test runs with its own program folder, because GoogleTest builds a new fixture object per
// test, and with the clock held at 8:00 on kToday. The windows, the clock override and the
// start-up hook are global, so TearDown has to undo them or they would leak into the next test.
class WebUpdateReminderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gAppPath = mProgram.path();
        setClockOverride(QDateTime(kToday, QTime(8, 0)));
    }
    void TearDown() override
    {
        // The tests get a new window from instance() when none is loaded, so without the
        // isLoaded() check this could create a window just to unload it.
        if (frmWebUpdateReminder::isLoaded())
            frmWebUpdateReminder::instance()->unload();
        if (frmWebUpdates::isLoaded())
            frmWebUpdates::instance()->unload();
        // No event loop runs in these tests, so anything released with deleteLater() is destroyed
        // only when its deferred delete event is sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setClockOverride(QDateTime());
        // RegisterUpdateCommands sets this hook in one of the tests; clearing it keeps the others
        // independent of the order they run in.
        startupHooks().webUpdateReminder = nullptr;
    }

    static QString stored(const char* name)
    {
        return GetSetting(QStringLiteral("WebUpdate"), QLatin1String(name));
    }
    static void store(const char* name, const QString& value)
    {
        SaveSetting(QStringLiteral("WebUpdate"), QLatin1String(name), value);
    }
    // The day number of the pinned day, in the form the tests compare with NextCheckDate.
    static int today() { return dayNumber(kToday); }

    TempFolder mProgram;
};

} // namespace

TEST_F(WebUpdateReminderTest, ListsSixIntervalsAndPreselectsTheStoredOne)
{
    // 7 is a number without an entry and is expected to fall back to 30 days, whereas the
    // non-numeric "abc" is expected to behave like a stored 0 and select Never Remind.
    const struct {
        const char* checkDays; // nullptr: not stored
        const char* selected;
    } cases[] = {
        { nullptr, "30 Days" },
        { "15", "15 Days" },
        { "90", "90 Days" },
        { "0", "Never Remind" },
        { "7", "30 Days" },
        { "abc", "Never Remind" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checkDays ? c.checkDays : "(none)");
        // A missing setting has to be deleted explicitly, since a value left from before would
        // otherwise be read in its place.
        if (c.checkDays)
            store("CheckDays", QLatin1String(c.checkDays));
        else
            DeleteSetting(QStringLiteral("WebUpdate"), QStringLiteral("CheckDays"));
        // QPointer turns null when the window is destroyed, so it cannot dangle after the deferred
        // delete below.
        QPointer<frmWebUpdateReminder> form = frmWebUpdateReminder::instance();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Reminder:  Check for Updates on the Internet"));
        QStringList entries;
        QList<int> days;
        for (int i = 0; i < form->cboDays->count(); ++i) {
            entries << form->cboDays->itemText(i);
            days << form->cboDays->itemData(i).toInt();
        }
        EXPECT_EQ(
            entries, (QStringList { "15 Days", "30 Days", "45 Days", "60 Days", "90 Days", "Never Remind" }));
        EXPECT_EQ(days, (QList<int> { 15, 30, 45, 60, 90, 0 }));
        EXPECT_FALSE(form->cboDays->isEditable());
        EXPECT_EQ(form->cboDays->currentText(), QLatin1String(c.selected));
        form->unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WebUpdateReminderTest, ButtonsAndClosingStoreTheIntervalAndNextDate)
{
    // Later is expected to move the date to tomorrow, while the close box must leave the stored
    // 400 alone and change only the interval.
    const struct {
        const char* what;
        const char* choice;
        std::function<void(frmWebUpdateReminder*)> act;
        const char* checkDays;
        QString next;
    } cases[] = {
        { "Later with 45 days", "45 Days", [](frmWebUpdateReminder* f) { f->cmdTomorrow_Click(); }, "45",
            QString::number(today() + 1) },
        { "close box with 60 days", "60 Days", [](frmWebUpdateReminder* f) { f->close(); }, "60", "400" },
        // Never, then Later: tomorrow is written first, then "never" by the closing.
        { "Never Remind, then Later", "Never Remind", [](frmWebUpdateReminder* f) { f->cmdTomorrow_Click(); },
            "0", "1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings are reset in each round because the round before changed them. 30 and 400
        // differ from all the values the actions should write, so a match proves a write, or for
        // the close box that the date was left untouched.
        store("CheckDays", "30");
        store("NextCheckDate", "400");
        QPointer<frmWebUpdateReminder> form = frmWebUpdateReminder::instance();
        form->cboDays->setCurrentText(QLatin1String(c.choice));
        c.act(form);
        EXPECT_FALSE(frmWebUpdateReminder::isLoaded());
        EXPECT_EQ(stored("CheckDays"), QLatin1String(c.checkDays));
        EXPECT_EQ(stored("NextCheckDate"), c.next);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WebUpdateReminderTest, CheckNowOpensTheUpdateWindowAfterStoringTheInterval)
{
    // Never Remind with Check Now and a check that fails: the check writes "never" as well.
    store("CheckDays", "30");
    store("NoFirewallWarning", "1");
    QPointer<frmWebUpdateReminder> form = frmWebUpdateReminder::instance();
    form->cboDays->setCurrentText(QStringLiteral("Never Remind"));
    // The step stands in for the user while the update window is modal. It has to be queued before
    // cmdOK_Click(), which opens that window and does not return until it is done.
    dialogs().nextModalSteps.push_back([this] {
        // What the reminder stored is there before the update window opens.
        EXPECT_EQ(stored("CheckDays"), QStringLiteral("0"));
        EXPECT_FALSE(frmWebUpdateReminder::isLoaded());
        frmWebUpdates* updates = frmWebUpdates::instance();
        updates->cmdCheck_Click(); // no UpdateServer.ini here: no server answers
        updates->cmdClose_Click();
        return 1;
    });
    form->cmdOK_Click();
    EXPECT_EQ(dialogs().calls, QStringList { QStringLiteral("modal:frmWebUpdates") });
    EXPECT_EQ(stored("NextCheckDate"), QStringLiteral("1"));
    EXPECT_FALSE(gExitForManualUpdate);
}

TEST_F(WebUpdateReminderTest, DueAtStartShowsItThroughTheRegisteredHook)
{
    MenuForm form;
    RegisterUpdateCommands(form.seam());
    // An assertion that ends the test, because the loop below would otherwise call an empty
    // function.
    ASSERT_TRUE(startupHooks().webUpdateReminder);
    EXPECT_TRUE(form.hasCommandHandler(84));
    EXPECT_TRUE(form.action(84)->isEnabled());

    // A date of today or earlier counts as due. "1" would also lie in the past as a day number,
    // yet it must not show the reminder, as it is the mark for never.
    const struct {
        QString next;
        bool shown;
    } cases[] = {
        { QString::number(today()), true },
        { QString::number(today() - 10), true },
        { QString::number(today() + 1), false },
        { QStringLiteral("1"), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next.toStdString());
        // The recorded calls pile up, so without clearing them a reminder shown in an earlier
        // round would satisfy or spoil this one.
        dialogs().calls.clear();
        store("NextCheckDate", c.next);
        if (WebUpdateReminderDue())
            startupHooks().webUpdateReminder();
        EXPECT_EQ(dialogs().calls.contains(QStringLiteral("modal:frmWebUpdateReminder")), c.shown);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
