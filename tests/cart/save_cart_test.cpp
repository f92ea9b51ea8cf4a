/*
 * Runs SaveCartAsProject() against a copy of the demo database, with a scripted user standing in
 * for the person at the modal dialog. A test points gOrderId at a project, sets gProjectNotSaved
 * and queues a step in dialogs().nextModalSteps before the call, because the dialog opens and
 * closes inside it. Afterwards the stored [Reference] and [System] and the global flag are
 * compared: a project that stays temporary keeps [System] true and gProjectNotSaved set. Answers
 * to message boxes are likewise queued before the action that shows them.
 */
#include "cart/cart_globals.h"
#include "cart/frm_save_cart.h"
#include "cart/save_cart.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlRecord>
#include <functional>
#include <gtest/gtest.h>

using testing_support::dialogs;
using testing_support::messages;

namespace {

// What the user does in the save dialog: type a text (null: leave the box as loaded) and press
// "save", "discard", or "" for the close box. The box's text at load goes into *prefilled.
std::function<int()> saveStep(const QString& typed, const QString& button, QString* prefilled = nullptr)
{
    // Captured by value, so the texts outlive this call. The prefilled pointer is copied too, so
    // the string it points to must live until the step has run.
    return [=] {
        frmSaveCart* f = frmSaveCart::instance();
        if (prefilled)
            *prefilled = f->txtName->text();
        // Null and empty differ here: QString() leaves the loaded text alone, while an empty
        // literal is not null and so clears the box.
        if (!typed.isNull()) {
            // Typed as keys go in, so that the box's length limit applies.
            f->txtName->clear();
            f->txtName->insert(typed);
        }
        if (button == QLatin1String("save"))
            f->cmdSave_Click();
        else if (button == QLatin1String("discard"))
            f->cmdDiscard_Click();
        else
            f->close();
        return 0;
    };
}

class SaveCart : public ::testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs without
    // its database.
    void SetUp() override { ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty()); }

    void TearDown() override
    {
        // The databases and the dialog go before the test's folder does; left to the program's
        // exit they would outlive the application.
        if (frmSaveCart::isLoaded())
            frmSaveCart::instance()->unload();
        // No event loop runs between tests, so objects handed to deleteLater() would otherwise
        // wait. The null receiver means the pending deletions of every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A temporary project as the cart makes one; reference may be Null.
    int32_t addProject(const QVariant& reference)
    {
        gPriceDb->execute(
            QStringLiteral("insert into [Orders] ([Reference], [System], [Active]) values (?, -1, -1)"),
            { reference });
        // Read straight after the insert, before another insert can replace it.
        return int32_t(gPriceDb->lastInsertId());
    }

    // Value 0 is [Reference] and value 1 is [System]. An empty record means the row does not
    // exist, which the removal test relies on.
    QSqlRecord project(int32_t id)
    {
        const auto rows = gPriceDb->rows(
            QStringLiteral("select [Reference], [System] from [Orders] where [Order ID] = ?"), { id });
        return rows.isEmpty() ? QSqlRecord() : rows.first();
    }

    testing_support::TempFolder mTemp;
};

} // namespace

TEST_F(SaveCart, NamesTheProjectOrLeavesItTemporary)
{
    // Ten characters past the limit of the box, so the last case expects only the first 50 to be
    // stored.
    const QString longName = QString(60, QLatin1Char('N'));
    struct Case {
        const char* name;
        // A QVariant rather than a QString, so that one case can store a database Null.
        QVariant reference;
        QString typed;
        // Closing is not the same as discarding: with "Kiln Road Dryers" stored, closing drops the
        // typed "Other" but the project counts as saved under its present reference. Discard
        // leaves it temporary even though it has one.
        QString button;
        QString prefilled;
        QString storedReference;
        // Expected of both the row's [System] and gProjectNotSaved, which must agree.
        bool stillTemporary;
    } cases[] = {
        { "save_a_typed_name", QStringLiteral("Dec 14, 2026 08:15:02"), QStringLiteral("Harbor Point Lab"),
            "save", "Dec 14, 2026 08:15:02", "Harbor Point Lab", false },
        { "save_keeps_the_prefilled_reference", QStringLiteral("Dec 14, 2026 08:15:02"), QString(), "save",
            "Dec 14, 2026 08:15:02", "Dec 14, 2026 08:15:02", false },
        { "save_of_an_empty_box_is_a_discard", QStringLiteral("Dec 14, 2026 08:15:02"), QStringLiteral(""),
            "save", "Dec 14, 2026 08:15:02", "Dec 14, 2026 08:15:02", true },
        { "discard", QStringLiteral("Dec 14, 2026 08:15:02"), QStringLiteral("Typed then dropped"), "discard",
            "Dec 14, 2026 08:15:02", "Dec 14, 2026 08:15:02", true },
        { "close_box_keeps_the_present_reference", QStringLiteral("Kiln Road Dryers"),
            QStringLiteral("Other"), "", "Kiln Road Dryers", "Kiln Road Dryers", false },
        { "close_box_on_a_null_reference_keeps_it_temporary", QVariant(QMetaType(QMetaType::QString)),
            QStringLiteral("Other"), "", "", "", true },
        { "blanks_only_come_back_as_typed", QStringLiteral("x"), QStringLiteral("   "), "save", "x", "   ",
            false },
        { "quotes_are_kept_as_text", QStringLiteral("x"), QStringLiteral("O'Neil's \"B\" wing; --"), "save",
            "x", "O'Neil's \"B\" wing; --", false },
        { "the_box_takes_fifty_characters", QStringLiteral("x"), longName, "save", "x", longName.left(50),
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second temporary project, checked at the end of the pass: an update that reached more
        // than the current order would rename it or clear its [System].
        const int32_t other = addProject(QStringLiteral("Untouched"));
        gOrderId = addProject(c.reference);
        // Set again on each pass, since a case that saves clears it.
        gProjectNotSaved = true;
        QString prefilled;
        dialogs().nextModalSteps.push_back(saveStep(c.typed, c.button, &prefilled));
        SaveCartAsProject();
        // Proves the dialog was opened and took its step. The Null reference case expects an empty
        // prefill and no change, so it would otherwise pass with no dialog at all.
        EXPECT_TRUE(dialogs().nextModalSteps.empty());
        EXPECT_EQ(prefilled, c.prefilled);
        const QSqlRecord row = project(gOrderId);
        EXPECT_EQ(platform::textOf(row.value(0)), c.storedReference);
        EXPECT_EQ(platform::boolOf(row.value(1)), c.stillTemporary);
        EXPECT_EQ(gProjectNotSaved, c.stillTemporary);
        EXPECT_FALSE(frmSaveCart::isLoaded());
        EXPECT_EQ(platform::textOf(project(other).value(0)), "Untouched");
        EXPECT_TRUE(platform::boolOf(project(other).value(1)));
    }
}

// A reference an earlier release stored past the 50 characters the box takes is shown whole, and
// Save asks for it shorter in the import's words, the name left in the box; shortened, it is saved.
TEST_F(SaveCart, ALongerStoredReferenceIsShownWholeAndAskedShorter)
{
    const QString stored = QString(60, QLatin1Char('R'));
    gOrderId = addProject(stored);
    gProjectNotSaved = true;
    QString shown;
    bool stayedOpen = false;
    // Capturing by reference is sound because the step runs inside SaveCartAsProject(), while
    // these locals are alive.
    dialogs().nextModalSteps.push_back([&] {
        frmSaveCart* f = frmSaveCart::instance();
        shown = f->txtName->text();
        messages().setNextAnswer(platform::ResultOk);
        f->cmdSave_Click();
        // Noted before the text is shortened, since the second save closes the dialog.
        stayedOpen = frmSaveCart::isLoaded() && f->txtName->text() == stored;
        f->txtName->setText(stored.left(50));
        f->cmdSave_Click();
        return 0;
    });
    SaveCartAsProject();
    EXPECT_EQ(shown, stored);
    EXPECT_TRUE(stayedOpen);
    // Exactly one message: the first save is refused at 60 characters, the second passes at 50
    // without a box.
    EXPECT_EQ(messages().shownTexts(),
        QStringList {
            "The field 'Project Name/Reference' is too small to accept the amount of data you attempted to "
            "add.  The text has 60 characters: shorten it to 50." });
    EXPECT_EQ(platform::textOf(project(gOrderId).value(0)), stored.left(50));
    EXPECT_FALSE(gProjectNotSaved);
}

TEST_F(SaveCart, NoProjectNoDialog)
{
    gOrderId = 987654;
    gProjectNotSaved = true;
    SaveCartAsProject();
    EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmSaveCart")));
    EXPECT_TRUE(gProjectNotSaved);
}

TEST_F(SaveCart, FailedStoreIsShownAndChangesNothing)
{
    gOrderId = addProject(QStringLiteral("Dec 14, 2026 08:15:02"));
    gProjectNotSaved = true;
    // The trigger refuses updates only, so the project row can be inserted and read as usual, and
    // the failure comes when the name is stored.
    gPriceDb->execute(QStringLiteral("create trigger [refuse names] before update on [Orders] "
                                     "begin select raise(abort, 'the project is locked'); end"));
    dialogs().nextModalSteps.push_back(saveStep(QStringLiteral("Harbor Point Lab"), QStringLiteral("save")));
    messages().setNextAnswer(1);
    SaveCartAsProject();
    // Fatal, because first() on an empty list below would be invalid.
    ASSERT_EQ(messages().shownTexts().size(), 1);
    EXPECT_TRUE(messages().shownTexts().first().contains(QStringLiteral("the project is locked")));
    const QSqlRecord row = project(gOrderId);
    EXPECT_EQ(platform::textOf(row.value(0)), "Dec 14, 2026 08:15:02");
    EXPECT_TRUE(platform::boolOf(row.value(1)));
    EXPECT_TRUE(gProjectNotSaved);
    // A null override cursor means that no busy cursor is left behind on the failure path.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Another program removes the project while its name is asked: the name goes to no row, so the
// project is not reported saved, and the box says why.
TEST_F(SaveCart, AProjectRemovedWhileTheNameIsAskedStaysUnsaved)
{
    gOrderId = addProject(QStringLiteral("Dec 14, 2026 08:15:02"));
    gProjectNotSaved = true;
    const int32_t removed = gOrderId;
    // The row is deleted once the dialog is already open and just before Save is pressed, so a
    // check made only on opening would not notice.
    dialogs().nextModalSteps.push_back(
        [removed, save = saveStep(QStringLiteral("Harbor Point Lab"), QStringLiteral("save"))] {
            gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { removed });
            return save();
        });
    messages().clear();
    messages().setNextAnswer(1);
    SaveCartAsProject();
    EXPECT_EQ(messages().shownTexts(),
        QStringList {
            QStringLiteral("This pricing project is no longer in the price database, so nothing can "
                           "be stored in it.  Open another pricing file or start a new one.") });
    EXPECT_TRUE(gProjectNotSaved);
    EXPECT_TRUE(project(removed).isEmpty());
    // Counted over all projects: the name was neither inserted anew nor written to another row.
    EXPECT_EQ(gPriceDb
                  ->scalar(QStringLiteral("select count(*) from [Orders] where [Reference]=?"),
                      { QStringLiteral("Harbor Point Lab") })
                  .toInt(),
        0);
}
