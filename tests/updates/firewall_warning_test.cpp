// The firewall notice: its texts, the one value it keeps, and who brings it back.

#include "updates/frm_firewall_warning.h"

#include "platform/app_settings.h"
#include "platform/dialog_service.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Drives the firewall notice through its one instance and watches two things: the
// NoFirewallWarning setting and the modal calls recorded by the test dialog service, which
// notices() counts. instance() loads the window, and cmdOK_Click() writes the setting if the box
// is ticked and unloads the window. ShowFirewallWarningIfDue() goes by that setting when it
// decides whether to open the notice, and RearmFirewallWarning() sets it back to 0. A test that
// takes an instance closes it, so that the next one starts with a fresh window.
int notices()
{
    return int(testing_support::dialogs().calls.count(QStringLiteral("modal:frmFirewallWarning")));
}

TEST(FirewallWarningTest, TextsNameTheProgramOfThisMajorVersion)
{
    // The texts below spell out 13, so another major version stops the test here rather than at
    // each string.
    ASSERT_EQ(ZEPHAL_VERSION_MAJOR, 13);
    EXPECT_EQ(FirewallProgramFileName(), QStringLiteral("Zephal13"));
    frmFirewallWarning* notice = frmFirewallWarning::instance();
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("FireWall Settings"));
    EXPECT_EQ(notice->lblWarning->text(),
        QStringLiteral("Depending on your firewall and Internet Security Settings - you may be asked "
                       "whether to allow Zephal13 to access the internet.  You must allow this program to "
                       "access the internet in order to check for and download a new version of Zephal."));
    EXPECT_EQ(notice->lblWarning2->text(),
        QStringLiteral("You must also allow Zephal13 to access the internet if you want to use the Online "
                       "Availability Featues from the Selection Screen."));
    EXPECT_EQ(notice->chkDontBother->text(),
        QStringLiteral(
            "Do not bother me again with this message unless I encounter connection/update errors"));
    EXPECT_FALSE(notice->chkDontBother->isChecked());
    EXPECT_EQ(notice->cmdOK->text(), QStringLiteral("&OK"));
    // All four sit in the one frame.
    for (QWidget* control : std::initializer_list<QWidget*> {
             notice->lblWarning, notice->lblWarning2, notice->chkDontBother, notice->cmdOK })
        EXPECT_EQ(control->parentWidget(), notice->Frame1);
    notice->cmdOK_Click();
    EXPECT_FALSE(frmFirewallWarning::isLoaded());
}

TEST(FirewallWarningTest, ClosingWritesOneOnlyWhenTheBoxIsTicked)
{
    const struct {
        const char* before; // nullptr: no value yet
        bool ticked;
        const char* after; // nullptr: still no value
    } cases[] = {
        { nullptr, true, "1" },
        { nullptr, false, nullptr },
        { "0", true, "1" },
        { "0", false, "0" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before ? c.before : "none") + (c.ticked ? " ticked" : " unticked"));
        // Each case starts without a value, whatever the case before it wrote.
        platform::DeleteSetting(QStringLiteral("WebUpdate"), QStringLiteral("NoFirewallWarning"));
        if (c.before)
            kNoFirewallWarning.write(QString::fromLatin1(c.before));
        frmFirewallWarning* notice = frmFirewallWarning::instance();
        notice->chkDontBother->setChecked(c.ticked);
        notice->cmdOK_Click();
        EXPECT_FALSE(frmFirewallWarning::isLoaded());
        // Asking whether the value exists tells a missing one from a written 0, since both leave
        // the notice due: an unticked close must write nothing at all.
        EXPECT_EQ(platform::HasSetting(QStringLiteral("WebUpdate"), QStringLiteral("NoFirewallWarning")),
            c.after != nullptr);
        if (c.after)
            EXPECT_EQ(kNoFirewallWarning.read(), QString::fromLatin1(c.after));
    }
}

TEST(FirewallWarningTest, NoticeIsDueWhileTheValueReadsZero)
{
    // Text that is no number counts as 0, so "" and "off" keep the notice coming; the non-zero
    // numbers tried, -1 among them, silence it.
    const struct {
        const char* value; // nullptr: missing
        bool due;
    } cases[] = { { nullptr, true }, { "0", true }, { "", true }, { "off", true }, { "1", false },
        { "2", false }, { "-1", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "missing");
        // notices() counts the calls recorded so far, so they are cleared to count this case
        // alone.
        testing_support::dialogs().calls.clear();
        platform::DeleteSetting(QStringLiteral("WebUpdate"), QStringLiteral("NoFirewallWarning"));
        if (c.value)
            kNoFirewallWarning.write(QString::fromLatin1(c.value));
        EXPECT_EQ(FirewallWarningDue(), c.due);
        ShowFirewallWarningIfDue();
        EXPECT_EQ(notices(), c.due ? 1 : 0);
        EXPECT_FALSE(frmFirewallWarning::isLoaded());
    }
}

TEST(FirewallWarningTest, UntickedNoticeComesBackAndAFailureReArmsATickedOne)
{
    // Each queued step plays the user in one showing of the notice: the first only presses OK, the
    // second ticks the box and presses OK.
    testing_support::dialogs().nextModalSteps.push_back([] {
        frmFirewallWarning::instance()->cmdOK_Click();
        return 0;
    });
    ShowFirewallWarningIfDue();
    testing_support::dialogs().nextModalSteps.push_back([] {
        frmFirewallWarning::instance()->chkDontBother->setChecked(true);
        frmFirewallWarning::instance()->cmdOK_Click();
        return 0;
    });
    ShowFirewallWarningIfDue();
    // The tick has written 1, so this third call opens nothing and the count stays at 2.
    ShowFirewallWarningIfDue();
    EXPECT_EQ(notices(), 2);

    RearmFirewallWarning();
    EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("0"));
    // With 0 written the notice is due again, and the count goes from 2 to 3.
    ShowFirewallWarningIfDue();
    EXPECT_EQ(notices(), 3);
}

TEST(FirewallWarningTest, NoticeShowsTheNormalPointerAndGivesTheBusyOneBack)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frmFirewallWarning* notice = frmFirewallWarning::instance();
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    notice->cmdOK_Click();
    ASSERT_TRUE(QApplication::overrideCursor());
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // This takes off the pointer the test set; finding none left after it proves that the notice
    // removed its own arrow.
    QApplication::restoreOverrideCursor();
    EXPECT_FALSE(QApplication::overrideCursor());

    // Without a busy pointer none is set.
    frmFirewallWarning::instance()->cmdOK_Click();
    EXPECT_FALSE(QApplication::overrideCursor());
}

} // namespace
