// Loading the workbench for a new fan: the lists of the bench, the pricing copies, the emptied
// bench lines, New Fan's questions and state, and a load that lets window messages run.
#include "cart_window_fixture.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "shell/series_access.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

using namespace testing_support;

namespace {

// Builds project rows and lines in the price database, lets frmCart load its workbench from them,
// and compares the widgets, globals and remaining rows with what a new fan should find. The load
// is reached in three ways: loadCart opens the window, LoadWorkbench repeats the load on an open
// one, and cmdAddNew_Click goes through New Fan. The load takes its input from globals such as
// gOrderId, gBenchGroupId, gCanadaPricing and gSeriesAccess, so a test sets them before calling
// it. Controls are often filled or emptied first, so that a load that did nothing would show.
class FrmCartLoadTest : public CartWindowTest {
protected:
    void TearDown() override
    {
        // These switches are global and outlive the window; left on, they would let 585C and GKDI
        // into the series list of whichever test runs next.
        gSeriesAccess.Access585C = false;
        gSeriesAccess.AccessGKDI = false;
        CartWindowTest::TearDown();
    }
    // Texts come back in list order, so comparing them checks the sequence as well as the content.
    QStringList items(const QComboBox* list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
    // Sorted by order id, so the result does not depend on insertion order; a project with two
    // bench lines would appear twice.
    QList<int> groupCursorOrders()
    {
        QList<int> orders;
        for (const QSqlRecord& row :
            gPriceDb->rows(QStringLiteral("select [Order Id] from [Group Cursor] order by 1")))
            orders << row.value(0).toInt();
        return orders;
    }
};

// The notes typed for one fan belong to it: a new fan starts without them, as it starts without
// the tag, so that they never reach the next fan's line and its submittal.
TEST_F(FrmCartLoadTest, ANewFanStartsWithoutTheLastFansTagAndNotes)
{
    frmCart* form = loadCart(addProject());
    // Filled after the window's own load, so only the second load below can have emptied them.
    form->txtTag->setText(QStringLiteral("EF-10"));
    form->txtUserNotes->setPlainText(QStringLiteral("Boiler room exhaust"));
    form->LoadWorkbench(false);
    EXPECT_TRUE(form->txtTag->text().isEmpty());
    EXPECT_TRUE(form->txtUserNotes->toPlainText().isEmpty());
}

TEST_F(FrmCartLoadTest, NewFanLoadsAnEmptyBenchWithItsLists)
{
    const int32_t order = addProject({ { "Multiplier", 50 }, { "Mark Up", 20 }, { "MarkUp Method", 1 } });
    const int32_t other = addProject();
    // Both projects get a bench line: the other one's must survive, which shows that the load
    // empties by project and not the whole table.
    for (int32_t id : { order, other })
        insert(QStringLiteral("Group Cursor"), { { "Order Id", id }, { "Type", "BLOWERS" } });
    frmCart* form = loadCart(order); // an empty project: the load runs New Fan

    EXPECT_EQ(gOrderId, order);
    EXPECT_EQ(gBenchGroupId, -1);
    EXPECT_TRUE(form->mBenchLoaded);
    // The project row holds a percentage and the form a fraction: 20 becomes 0.2.
    EXPECT_FLOAT_EQ(form->mMarkUpFraction, 0.2f);
    EXPECT_EQ(form->mMarkUpMethod, 1);
    EXPECT_TRUE(form->txtTag->text().isEmpty());

    // The leading space is part of each text, so " 1" and "1" would not compare equal.
    EXPECT_EQ(items(form->cboQuantity),
        QStringList({ " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", " 10" }));
    EXPECT_EQ(form->cboQuantity->currentIndex(), 0);

    // Every catalogue row, trimmed, keyed by its [Blower ID]; nothing chosen.
    const QList<QSqlRecord> blowers = gPriceDb->rows(QStringLiteral(
        "select [Blower ID], [Model] from Blowers order by [Model], [Shaft Diameter], [Description]"));
    // Stops here on a different count, before the first entries are compared. The query's sort
    // order has to match the list's for that comparison to hold.
    ASSERT_EQ(form->cboList->count(), blowers.size());
    EXPECT_EQ(form->cboList->itemData(0).toInt(), blowers.first().value(0).toInt());
    EXPECT_EQ(form->cboList->itemText(0), blowers.first().value(1).toString().trimmed());
    EXPECT_EQ(form->cboList->currentIndex(), -1);
    EXPECT_EQ(form->cboSeries->currentIndex(), -1);
    EXPECT_GT(form->cboSeries->count(), 0);

    // No other fan: no copy list. The bench lines of this project only are gone.
    EXPECT_TRUE(form->cboCopyFrom->isHidden());
    EXPECT_TRUE(form->lblCopyFrom->isHidden());
    EXPECT_EQ(form->cboCopyFrom->count(), 0);
    EXPECT_EQ(groupCursorOrders(), QList<int> { other });
}

TEST_F(FrmCartLoadTest, CopyFromListOffersTheOtherFansOfTheProject)
{
    const int32_t order = addProject();
    // Group 2 is added before group 1, while the expected list starts with group 1, so plain
    // insertion order would fail.
    addLine(order, 2, QStringLiteral("BLOWERS"), 1, 900, 495, 643.5,
        { { "Item Name", "GK-12" }, { "Tag", "EF-2" } });
    addLine(order, 1, QStringLiteral("BLOWERS"), 1, 800, 440, 572,
        { { "Item Name", "885-809" }, { "Tag", "EF-1" } });
    // A motor in group 1 must not give that group a second entry, and the next line's group 7
    // belongs to another project.
    addLine(order, 1, QStringLiteral("MOTORS"), 1, 300, 165, 214.5);
    addLine(addProject(), 7, QStringLiteral("BLOWERS"), 1, 1, 1, 1, { { "Item Name", "Elsewhere" } });
    frmCart* form = loadCart(order);

    struct Case {
        int32_t benchGroup;
        QStringList texts;
        QList<int> groups;
    };
    // Each list starts with the prompt, whose data is -1. With bench group 1, the entry for
    // 885-809 drops out and groups -1 and 2 remain.
    const Case cases[] = {
        { -1, { "Click to see Fans", "885-809: EF-1", "GK-12: EF-2" }, { -1, 1, 2 } },
        // The fan being restored is not offered for itself.
        { 1, { "Click to see Fans", "GK-12: EF-2" }, { -1, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.benchGroup);
        gOrderId = order;
        gBenchGroupId = c.benchGroup;
        form->LoadWorkbench(false);
        EXPECT_EQ(items(form->cboCopyFrom), c.texts);
        QList<int> groups;
        for (int i = 0; i < form->cboCopyFrom->count(); ++i)
            groups << form->cboCopyFrom->itemData(i).toInt();
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(form->cboCopyFrom->currentIndex(), 0);
        EXPECT_FALSE(form->cboCopyFrom->isHidden());
        EXPECT_FALSE(form->lblCopyFrom->isHidden());
    }
}

TEST_F(FrmCartLoadTest, SeriesListFollowsThePriceListAndTheAccessSwitches)
{
    gPriceDb->execute(QStringLiteral("update Blowers set [US]=0 where Series='885'"));
    gPriceDb->execute(QStringLiteral("update Blowers set [Canada]=0 where Series='GK'"));
    // This row is in both price lists, so only its empty series can keep it out of the list.
    insert(QStringLiteral("Blowers"),
        { { "Series", "" }, { "Model", "NOSERIES" }, { "US", -1 }, { "Canada", -1 } });
    struct Case {
        const char* name;
        bool canada;
        bool access585C;
        bool accessGkdi;
        QStringList listed;
        QStringList notListed;
    };
    // 885 stays out in the last case too: the access switches add their own series but do not
    // override the US price list.
    const Case cases[] = {
        { "us", false, false, false, { "GK", "585", "RNGB" }, { "885", "585C", "GKDI", "" } },
        { "canada", true, false, false, { "885", "585" }, { "GK", "585C", "GKDI", "" } },
        { "switches", false, true, true, { "585C", "GKDI" }, { "885", "" } },
    };
    const int32_t order = addProject();
    frmCart* form = loadCart(order);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCanadaPricing = c.canada;
        gSeriesAccess.Access585C = c.access585C;
        gSeriesAccess.AccessGKDI = c.accessGkdi;
        // The same window is loaded each time, so the list has to be rebuilt: GK, listed in the
        // first case, must be gone in the second.
        form->LoadWorkbench(false);
        const QStringList listed = items(form->cboSeries);
        for (const QString& series : c.listed)
            EXPECT_TRUE(listed.contains(series)) << series.toStdString();
        for (const QString& series : c.notListed)
            EXPECT_FALSE(listed.contains(series)) << series.toStdString();
        QStringList sorted = listed;
        sorted.sort();
        EXPECT_EQ(listed, sorted);
    }
}

TEST_F(FrmCartLoadTest, NewFanWithAFanOnTheBenchAsksFirst)
{
    const QString question = QStringLiteral("A fan already exists on the workbench.  Do you want to place "
                                            "this fan in the cart before adding a new fan?");
    const int32_t order = addProject();
    frmCart* form = loadCart(order);
    // A greyed tab would keep New Fan on the cart tab, as the next test shows, and the "no" case
    // expects the workbench.
    form->ssTab->setTabEnabled(kWorkbenchTab, true);
    struct Case {
        const char* name;
        int answer;
        bool benchKept;
    };
    // The answers are message box results: 2 is Cancel, 7 is No.
    const Case cases[] = { { "cancel", 2, true }, { "no", 7, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // A model on the bench without its handler: the question is what matters here.
            const QSignalBlocker quiet(form->cboList);
            form->cboList->setCurrentIndex(3);
        }
        form->ssTab->setCurrentIndex(kCartTab);
        // Any group other than -1 would do: it makes the reset visible, since Cancel must leave 5
        // and No must leave -1.
        gBenchGroupId = 5;
        form->mBenchFromCart = true;
        messages().clear();
        messages().setNextAnswer(c.answer);
        form->cmdAddNew_Click();
        EXPECT_EQ(messages().shownTexts(), QStringList { question });
        EXPECT_EQ(form->BenchHasFan(), c.benchKept);
        EXPECT_EQ(gBenchGroupId, c.benchKept ? 5 : -1);
        EXPECT_EQ(form->mBenchFromCart, c.benchKept);
        EXPECT_EQ(form->ssTab->currentIndex(), c.benchKept ? kCartTab : kWorkbenchTab);
    }
}

TEST_F(FrmCartLoadTest, NewFanStaysOnTheCartTabWhileTheWorkbenchTabIsGreyed)
{
    const int32_t order = addProject();
    frmCart* form = loadCart(order);
    form->ssTab->setTabEnabled(kWorkbenchTab, false);
    form->ssTab->setCurrentIndex(kCartTab);
    // Cleared so that the check after the click passes only if New Fan sets the order again.
    gOrderId = 0;
    // Once the window was shown, a new bench prices its drives with a fresh drive window.
    form->mActivated = true;
    gDrive.FormActive = true;
    form->cmdAddNew_Click();
    EXPECT_EQ(gOrderId, order); // taken from the project row
    EXPECT_EQ(form->ssTab->currentIndex(), kCartTab);
    EXPECT_EQ(form->cboQuantity->count(), 10);
    EXPECT_FALSE(gDrive.FormActive);
}

TEST_F(FrmCartLoadTest, MessagesRunInsideTheLoadStartNoSecondLoadOrStore)
{
    const int32_t order = addProject();
    frmCart* form = loadCart(order);
    // Emptied so that the count tells which load ran: 0 while the nested one is refused, 10 once
    // the outer one is through.
    form->cboQuantity->clear();
    // The starting values mean "not recorded": a count is never -1, and an index is never -2,
    // whereas -1 is a real index for nothing chosen.
    struct Seen {
        bool ran = false;
        bool loading = false;
        int quantitiesAfterNestedLoad = -1;
        int seriesIndexAfterNestedNewFan = -2;
    } seen;
    {
        // Chosen without running the series handler. Index 0 is the marker: a nested New Fan that
        // went through would reset it to -1.
        const QSignalBlocker quiet(form->cboSeries);
        form->cboSeries->setCurrentIndex(0);
    }
    // A zero timer fires only when events are processed, and nothing before the load below does
    // that, so the lambda runs inside the load. It writes to a local by reference, so it must run
    // before the test ends.
    QTimer::singleShot(0, form, [form, &seen] {
        seen.ran = true;
        seen.loading = form->mLoadingBench;
        form->LoadWorkbench(true);
        seen.quantitiesAfterNestedLoad = form->cboQuantity->count();
        form->cmdAddNew_Click();
        seen.seriesIndexAfterNestedNewFan = form->cboSeries->currentIndex();
    });
    form->LoadWorkbench(false);
    // Had the timer not fired, the values below would still be the starting ones and say nothing
    // about nesting.
    ASSERT_TRUE(seen.ran);
    EXPECT_TRUE(seen.loading); // a store from a message does nothing
    EXPECT_EQ(seen.quantitiesAfterNestedLoad, 0);
    EXPECT_EQ(seen.seriesIndexAfterNestedNewFan, 0);
    // The load itself went through, and a later one is not refused.
    EXPECT_EQ(form->cboQuantity->count(), 10);
    EXPECT_FALSE(form->mLoadingBench);
    EXPECT_FALSE(form->mInBenchLoad);
    // Emptied again, so that 10 entries can only come from the later load.
    form->cboQuantity->clear();
    form->LoadWorkbench(false);
    EXPECT_EQ(form->cboQuantity->count(), 10);
}

} // namespace
