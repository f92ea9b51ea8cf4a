// The price update window: its progress step, and the merge it runs when shown.
#include "price_update_fixture.h"

#include "platform/db_error.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "shell/startup_core.h"
#include "updates/frm_pricing_update.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <gtest/gtest.h>
#include <sqlite3.h>

using price_update_fixture::PriceUpdateTest;
using testing_support::messages;

// The bar fills to its maximum; a step past it raises the maximum with the value, so the bar
// stays full instead of failing.
TEST(frmPricingUpdate, StepProgressRaisesMaximumWhenFull)
{
    struct Case {
        int value, maximum, valueAfter, maximumAfter;
    };
    const Case cases[]
        = { { 0, 18, 1, 18 }, { 17, 18, 18, 18 }, { 18, 18, 19, 19 }, { 19, 19, 20, 20 }, { 0, 0, 1, 1 } };
    QPointer<frmPricingUpdate> form = frmPricingUpdate::instance();
    for (const Case& c : cases) {
        form->pBar->setMaximum(c.maximum);
        form->pBar->setValue(c.value);
        form->StepProgress();
        EXPECT_EQ(form->pBar->value(), c.valueAfter) << c.value << "/" << c.maximum;
        EXPECT_EQ(form->pBar->maximum(), c.maximumAfter) << c.value << "/" << c.maximum;
    }
    form->unload();
}

// Eighteen steps from a fresh merge fill the bar exactly; a nineteenth keeps it full.
TEST(frmPricingUpdate, EighteenStepsFillTheBar)
{
    QPointer<frmPricingUpdate> form = frmPricingUpdate::instance();
    form->pBar->setMaximum(18);
    form->pBar->setValue(0);
    for (int i = 0; i < 18; ++i)
        form->StepProgress();
    EXPECT_EQ(form->pBar->value(), 18);
    EXPECT_EQ(form->pBar->maximum(), 18);
    form->StepProgress();
    EXPECT_EQ(form->pBar->value(), 19);
    EXPECT_EQ(form->pBar->maximum(), 19);
    form->unload();
}

using frmPricingUpdateWindow = PriceUpdateTest;

// Nothing due: the window opens and closes at once, its bar never shown.
TEST_F(frmPricingUpdateWindow, NothingDueClosesAtOnce)
{
    setLocalVersion(1203);
    placeUpdate();
    QPointer<frmPricingUpdate> form = frmPricingUpdate::instance();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Updating Zephal Data...."));
    EXPECT_FALSE(form->pBar->isVisibleTo(form));
    frmPricingUpdate::showModal(nullptr);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->lastResult(), PriceMergeResult::NotDue);
    EXPECT_FALSE(form->pBar->isVisibleTo(form));
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(frmPricingUpdate::isLoaded());
    EXPECT_FALSE(QFile::exists(updatePath()));
}

// Shown by the start-up's check: the merge runs on activation, the bar ends full and the window
// is gone when the check returns.
TEST_F(frmPricingUpdateWindow, StartupCheckMergesInTheWindow)
{
    // Windows of earlier tests still waiting for deletion must not become its owner.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InstallPriceUpdateWindow();
    placeUpdate();
    QPointer<frmPricingUpdate> form = frmPricingUpdate::instance();
    QList<int> values;
    form->afterStepHook = [&](const PriceMergeStep&) { values << form->pBar->value(); };
    // The copy a merge killed before its commit left: the start-up's step before the check
    // clears it.
    const QString pending = file(QLatin1String(kPriceCopyName) + QStringLiteral(".pending"));
    ASSERT_TRUE(QFile::copy(file(QStringLiteral("zepprice.mdb")), pending));
    SettleInterruptedPriceMerge();
    EXPECT_FALSE(QFile::exists(pending));
    CheckPendingPriceUpdate();
    startupHooks().pendingPriceUpdate = nullptr;
    startupHooks().interruptedPriceMerge = nullptr;

    ASSERT_TRUE(form);
    EXPECT_EQ(form->lastResult(), PriceMergeResult::Merged);
    EXPECT_TRUE(form->pBar->isVisibleTo(form));
    EXPECT_EQ(form->pBar->value(), 18);
    EXPECT_EQ(form->pBar->maximum(), 18);
    EXPECT_EQ(values.first(), 0);
    EXPECT_FALSE(frmPricingUpdate::isLoaded());
    EXPECT_FALSE(QFile::exists(updatePath()));
    EXPECT_EQ(gDataVersion, 1203);
    EXPECT_FALSE(QApplication::overrideCursor());
}

// A failing merge reports itself; the window still closes and the caller goes on.
TEST_F(frmPricingUpdateWindow, FailedMergeStillCloses)
{
    placeUpdate();
    QPointer<frmPricingUpdate> form = frmPricingUpdate::instance();
    form->afterStepHook = [](const PriceMergeStep& step) {
        if (QLatin1String(step.name) == QLatin1String("motors"))
            throw platform::DbError(QStringLiteral("The database is locked."), SQLITE_BUSY);
    };
    messages().setNextAnswer(platform::ResultOk);
    frmPricingUpdate::showModal(nullptr);

    ASSERT_TRUE(form);
    EXPECT_EQ(form->lastResult(), PriceMergeResult::Failed);
    EXPECT_EQ(messages().shownTexts(),
        QStringList { QStringLiteral("The downloaded price update ") + QDir::toNativeSeparators(updatePath())
            + QStringLiteral(
                ", data version 1203, was not merged, because another program is using the price "
                "database (The database is locked.). Your prices have not been changed. It will be "
                "tried again at the next start.") });
    EXPECT_FALSE(frmPricingUpdate::isLoaded());
    EXPECT_TRUE(QFile::exists(updatePath()));
    EXPECT_EQ(gDataVersion, 1202);
    EXPECT_FALSE(QApplication::overrideCursor());
}
