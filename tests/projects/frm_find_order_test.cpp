// The project finder through its controls and handlers: what it lists, how it answers the cart,
// Add New, Copy (the name questions), Delete, Import All, its layout, and the seam the cart
// opens it through.

#include "finder_fixture.h"

#include "cart/cart_window_seam.h"
#include "demodata/first_run_data.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "projects/project_commands.h"

#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <memory>
#include <sqlite3.h>

namespace {

using namespace testing_support;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

// Calls the finder's handlers directly and checks their effect in three places: the rows the grid
// lists, the tables behind gPriceDb, and the globals gDialogResult and gOrderId that carry the
// choice to the cart. A test writes its projects before open(), since loading the form reads the
// list. Answers are queued before the handler that asks: messages() holds those for message boxes,
// mInputs those for name boxes, file dialogs and modal steps. They are used up in order, so a
// queue has to follow the sequence of boxes the handler shows. Handlers that choose or cancel
// unload the form, and the next open() builds a new one.
class FindOrderTest : public FinderTest {
protected:
    frmFindOrder* open() { return frmFindOrder::instance(); }

    // Reads the row straight from the table rather than from the form's list, so it also works
    // after the form has closed. An unknown ID gives an empty record, which callers test with
    // isEmpty().
    QSqlRecord project(int32_t orderId)
    {
        const QList<QSqlRecord> rows
            = gPriceDb->rows(QStringLiteral("select * from [Orders] where [Order ID]=?"), { orderId });
        return rows.isEmpty() ? QSqlRecord() : rows.first();
    }

    // A null result converts to 0, so callers that need the project to exist check for an ID above
    // 0.
    int32_t idOf(const QString& reference)
    {
        return gPriceDb
            ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"), { reference })
            .toInt();
    }

    // The key of the row the list stands on, which is the project that Edit, Copy, Delete and
    // Export act on.
    int32_t currentId(frmFindOrder* form) { return form->datOrders->recordset().key().toInt(); }
};

TEST_F(FindOrderTest, LoadListsActiveProjectsNewestFirstUnderTheFourColumns)
{
    const int32_t older = addProject("Riverside Clinic AHU", "Great Lakes Mechanical", QDate(2026, 3, 5));
    addProject("Westgate School", "Prairie Sheet Metal", QDate(2026, 11, 24));
    // This project and the next are dated after both listed ones, so if either filter let them
    // through they would head the list.
    addProject("Kitchen (shelved)", "Twin Ports HVAC", QDate(2026, 12, 1), { { "Active", 0 } });
    addProject("Cart not saved", "", QDate(2026, 12, 2), { { "System", -1 } });
    // Set to a chosen result beforehand, so that the 0 found after loading shows that opening the
    // finder clears an earlier answer.
    gDialogResult = 1;

    frmFindOrder* form = open();
    EXPECT_EQ(form->windowTitle(), "Find Pricing Project");
    EXPECT_EQ(gDialogResult, 0);
    EXPECT_EQ(listed(form), (QStringList { "Westgate School", "Riverside Clinic AHU" }));
    EXPECT_EQ(form->cboFilter->count(), 3);
    EXPECT_EQ(form->cboFilter->currentText(), "Active Orders");
    // The form is never shown here, and isVisible() would be false for any child of it;
    // isVisibleTo() tells whether the combo box would appear once the form did.
    EXPECT_FALSE(form->cboFilter->isVisibleTo(form));

    const QAbstractItemModel* model = form->tgrdOrders->model();
    QStringList headings;
    for (int column = 0; column < model->columnCount(); ++column)
        headings << model->headerData(column, Qt::Horizontal).toString();
    EXPECT_EQ(headings, (QStringList { "Order Id", "Reference/Project Id", "Company", "Date" }));
    // The ID column is hidden but still filled, as the next check reads it: row 1 is the second
    // newest project, the one dated 3/5/2026.
    EXPECT_TRUE(form->tgrdOrders->isColumnHidden(0));
    EXPECT_EQ(model->data(model->index(1, 0)).toInt(), older);
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), "Great Lakes Mechanical");
    EXPECT_EQ(model->data(model->index(1, 3)).toString(), "3/5/2026");
    // The fixture sets the head colour to 0x00C0FFC0. Its red and blue bytes are equal, so the
    // style text is #c0ffc0 in either byte order.
    EXPECT_TRUE(form->tgrdOrders->horizontalHeader()->styleSheet().contains("#c0ffc0"));

    EXPECT_TRUE(form->cmdImport->isEnabled());
    EXPECT_TRUE(form->cmdExport->isEnabled());
    const struct {
        QWidget* control;
        const char* name;
        QString caption;
    } controls[] = { { form->Label1, "Label1", "Search:" }, { form->cmdSearch, "cmdSearch", "&Search" },
        { form->cmdAdd, "cmdAdd", "&Add New" }, { form->cmdEdit, "cmdEdit", "&Edit" },
        { form->cmdCopy, "cmdCopy", "&Copy" }, { form->cmdDelete, "cmdDelete", "&Delete" },
        { form->cmdImport, "cmdImport", "&Import" }, { form->cmdExport, "cmdExport", "E&xport" },
        { form->cmdCancel, "cmdCancel", "&Cancel" }, { form->cmdClose, "cmdClose", "&Select" },
        { form->txtSearch, "txtSearch", "" }, { form->tgrdOrders, "tgrdOrders", "" } };
    // Captions are compared for buttons and labels only; the search box and the grid match neither
    // cast, so their empty captions are placeholders and just the object name is checked.
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.control, nullptr);
        EXPECT_EQ(c.control->objectName(), c.name);
        if (auto* button = qobject_cast<QPushButton*>(c.control))
            EXPECT_EQ(button->text(), c.caption);
        if (auto* label = qobject_cast<QLabel*>(c.control))
            EXPECT_EQ(label->text(), c.caption);
    }
    // simplified() turns line breaks and runs of spaces into single spaces, so the check does not
    // depend on where the caption wraps.
    EXPECT_EQ(form->cmdImportFromZephal->text().simplified(), "Import All from Another Zephal");
}

TEST_F(FindOrderTest, SearchWithoutMatchSaysSoAndListsAllAgainKeepingTheText)
{
    addProject("Riverside Clinic AHU", "Great Lakes Mechanical", QDate(2026, 3, 5));
    addProject("O'Brien Arena", "Lakeshore Air", QDate(2026, 4, 5));
    frmFindOrder* form = open();

    // The blanks around the name have to be ignored for the match to succeed, and the apostrophe
    // would end an SQL string early if it went into the query text unescaped.
    form->txtSearch->setText(" O'Brien ");
    form->cmdSearch_Click();
    EXPECT_EQ(listed(form), QStringList { "O'Brien Arena" });

    form->txtSearch->setText("Zeppelin");
    messages().setNextAnswer(platform::ResultOk);
    form->cmdSearch_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text, "No matching projects");
    EXPECT_EQ(messages().shown().first().style, platform::MsgOk);
    // The failed search falls back to the full list, newest first, so the April project stands
    // above the March one, while the text stays in the box for the user to correct.
    EXPECT_EQ(listed(form), (QStringList { "O'Brien Arena", "Riverside Clinic AHU" }));
    EXPECT_EQ(form->txtSearch->text(), "Zeppelin");
}

TEST_F(FindOrderTest, ClosingActionsAnswerTheCart)
{
    const int32_t older = addProject("Riverside Clinic AHU", "Great Lakes Mechanical", QDate(2026, 3, 5));
    addProject("Westgate School", "Prairie Sheet Metal", QDate(2026, 11, 24));
    // Each way of leaving the finder is run through the same steps; chosen says whether it should
    // hand a project to the cart.
    const struct {
        const char* name;
        void (frmFindOrder::*action)();
        bool chosen;
    } cases[] = {
        { "edit", &frmFindOrder::cmdEdit_Click, true },
        { "double_click", &frmFindOrder::tgrdOrders_DblClick, true },
        { "select", &frmFindOrder::cmdClose_Click, true },
        { "cancel", &frmFindOrder::cmdCancel_Click, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker value that neither project is expected to have: after Cancel it must still be
        // there, which shows that gOrderId was not touched.
        gOrderId = 99;
        frmFindOrder* form = open();
        // The list is newest first, so the last row is the older project. Moving there makes the
        // expected ID differ from that of the row the list opens on.
        form->datOrders->moveLast();
        (form->*c.action)();
        EXPECT_FALSE(frmFindOrder::isLoaded());
        EXPECT_EQ(gDialogResult != 0, c.chosen);
        EXPECT_EQ(gOrderId, c.chosen ? older : 99);
        // A deletion posted by the unload waits for an event loop, which this loop does not run.
        // Sending it here removes the old form before the next pass opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FindOrderTest, WithNothingListedOnlySelectClosesAndNothingIsChosen)
{
    addProject("Shelved", "", QDate(2026, 3, 5), { { "Active", 0 } });
    gOrderId = 42;
    frmFindOrder* form = open();
    ASSERT_TRUE(listed(form).isEmpty());
    // With no current row these four handlers must return before asking anything. No answers are
    // queued, and the checks below find no message box and no name box.
    form->cmdEdit_Click();
    form->tgrdOrders_DblClick();
    form->cmdCopy_Click();
    form->cmdDelete_Click();
    EXPECT_TRUE(frmFindOrder::isLoaded());
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_TRUE(mInputs->offered.isEmpty());
    // Select still closes the window, but reports nothing chosen: the result stays 0 and gOrderId
    // keeps the 42 set above.
    form->cmdClose_Click();
    EXPECT_FALSE(frmFindOrder::isLoaded());
    EXPECT_EQ(gDialogResult, 0);
    EXPECT_EQ(gOrderId, 42);
    // The shelved project is in the table though not in the list, so this shows that Delete and
    // Copy did not reach past the list to it.
    EXPECT_EQ(count("select count(*) from [Orders]"), 1);
}

TEST_F(FindOrderTest, AddNewMakesAProjectNamedAfterItsMomentAndChoosesIt)
{
    // The new project takes its name and dates from the clock, so a fixed time makes them exact:
    // 14:07:09 becomes "2:07:09 PM" in the name. The fixture's TearDown lifts the override.
    platform::setClockOverride(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    // The numeric defaults all differ from one another, so a value written to the wrong column
    // would show up in the checks below.
    gDefaultMultiplier = 48;
    gDefaultMarkUp = 25;
    gDefaultMarkUpMethod = 1;
    gDefaultValidDays = 45;
    gDefaultTerms = "2% 10th, net 30";
    gDefaultFreightTerms = "Freight Allowed";
    addProject("Riverside Clinic AHU", "Great Lakes Mechanical", QDate(2026, 3, 5));

    frmFindOrder* form = open();
    form->cmdAdd_Click();
    EXPECT_FALSE(frmFindOrder::isLoaded());
    EXPECT_NE(gDialogResult, 0);
    // Looked up by gOrderId, so the checks that follow also prove that the cart was handed the new
    // project and not the one that was already there.
    const QSqlRecord row = project(gOrderId);
    ASSERT_FALSE(row.isEmpty());
    EXPECT_EQ(row.value("Reference").toString(), "Mar 05, 2024 2:07:09 PM");
    EXPECT_EQ(row.value("Date").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(row.value("Order Created").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(row.value("Ship By Date").toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(row.value("Ship After Date").toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(row.value("Multiplier").toDouble(), 48);
    EXPECT_EQ(row.value("Mark Up").toDouble(), 25);
    EXPECT_EQ(row.value("MarkUp Method").toInt(), 1);
    EXPECT_EQ(row.value("Valid Days").toInt(), 45);
    EXPECT_EQ(row.value("Terms").toString(), "2% 10th, net 30");
    EXPECT_EQ(row.value("Freight Notes").toString(), "Freight Allowed");
    // Flags are stored as -1 for set and 0 for clear, so a test for 1 would fail here.
    for (const char* flag : { "Motor 1725", "Motor 60 Cycle", "Active" })
        EXPECT_EQ(row.value(flag).toInt(), -1) << flag;
    EXPECT_EQ(row.value("System").toInt(), 0);
}

TEST_F(FindOrderTest, CopyAsksForAFreeNameAndRenumbersTheGroups)
{
    const int32_t source
        = addProject("ABC", "Great Lakes Mechanical", QDate(2026, 3, 5), { { "Multiplier", 52 } });
    // The groups start at 3 and have gaps. In the copy the lowest becomes 1 and the others shift
    // by the same 2, giving 1, 3 and 6, so the gaps are kept rather than closed up.
    for (int group : { 3, 5, 8 })
        addLine(source, group, "BLOWERS", QStringLiteral("FAN-%1").arg(group));
    addItem(source, "Louvre");
    addProject("ABC [Copy]", "", QDate(2026, 3, 1));
    addProject("ABC [Copy 1]", "", QDate(2026, 3, 2));

    frmFindOrder* form = open();
    ASSERT_TRUE(form->datOrders->moveToKey(source));
    // Yes answers the question whether to copy; the two OKs dismiss the notices that the first two
    // names are taken.
    messages().setNextAnswer(platform::ResultYes);
    messages().setNextAnswer(platform::ResultOk);
    messages().setNextAnswer(platform::ResultOk);
    // Typed in other letters, then the suggestion taken, then a name of its own with a quote.
    mInputs->answers = { QStringLiteral("abc [copy]"), std::nullopt, QStringLiteral("ABC for O'Neil's") };
    // One call runs through three name boxes. "abc [copy]" is refused because names are compared
    // without regard to case, the accepted "ABC [Copy 1]" is refused as taken, and the third name
    // is free.
    form->cmdCopy_Click();

    EXPECT_EQ(messages().shownTexts(),
        (QStringList { "Are you sure you want to make a copy of this Project?", "abc [copy] already exists.",
            "ABC [Copy 1] already exists." }));
    EXPECT_EQ(messages().shown().at(1).icon(), platform::MsgInformation);
    // The suggestion moves on by one after each refusal and does not look ahead for a free name:
    // "ABC [Copy]" is offered although it already exists.
    EXPECT_EQ(mInputs->offered, (QStringList { "ABC [Copy]", "ABC [Copy 1]", "ABC [Copy 2]" }));
    EXPECT_EQ(mInputs->captions, (QStringList(3, "Copy Project File")));
    EXPECT_EQ(mInputs->calls.first(), "input:Enter Name for the copied project:");

    const int32_t copy = idOf("ABC for O'Neil's");
    ASSERT_GT(copy, 0);
    EXPECT_TRUE(frmFindOrder::isLoaded()) << "the window stays open on the copy";
    EXPECT_EQ(currentId(form), copy);
    // Copying moves the list to the new project but is not a choice for the cart, so the result
    // stays 0 until the user selects.
    EXPECT_EQ(gDialogResult, 0);
    EXPECT_EQ(project(copy).value("Multiplier").toDouble(), 52);
    QList<int> groups;
    // Reading the lines in the order of their own IDs gives the order in which they were written,
    // which makes the list of groups comparable.
    for (const QSqlRecord& line :
        gPriceDb->rows(
            "select [Group ID] from [Order Details] where [Order ID]=? order by [Order Detail ID]", { copy }))
        groups << line.value(0).toInt();
    EXPECT_EQ(groups, (QList<int> { 1, 3, 6 }));
    EXPECT_EQ(count("select count(*) from [Orders - Non Tarno Items] where [Order ID]=?", { copy }), 1);
}

TEST_F(FindOrderTest, CopyNamesAreCutToTheReferenceColumn)
{
    // The reference holds 50 characters. 46 letters plus the 7 of " [Copy]" would make 53, so the
    // suggestion is cut to end in " [Co", which is the name the second project already has.
    const QString long46(46, QLatin1Char('R'));
    const int32_t source = addProject(long46, "", QDate(2026, 3, 5));
    addProject(long46 + " [Co", "", QDate(2026, 3, 1));
    frmFindOrder* form = open();
    ASSERT_TRUE(form->datOrders->moveToKey(source));
    messages().setNextAnswer(platform::ResultYes);
    messages().setNextAnswer(platform::ResultOk);
    messages().setNextAnswer(platform::ResultOk);
    // Two suggestions are accepted and refused. " [Copy 1]" is cut to the same four characters as
    // " [Copy]", so counting on can never reach a free name, and only a typed one ends the loop.
    mInputs->answers = { std::nullopt, std::nullopt, QString(60, QLatin1Char('N')) };
    form->cmdCopy_Click();
    // The cut tag makes both suggestions the same taken name.
    EXPECT_EQ(mInputs->offered, (QStringList { long46 + " [Co", long46 + " [Co", long46 + " [Co" }));
    // A typed name is cut as well: of the 60 letters entered, 50 are stored.
    EXPECT_GT(idOf(QString(50, QLatin1Char('N'))), 0);
}

TEST_F(FindOrderTest, CopyAnsweredNoOrCancelledNameCopiesNothing)
{
    const int32_t source = addProject("Harbor Lofts", "", QDate(2026, 3, 5));
    addLine(source, 1, "BLOWERS", "GK-20");
    addItem(source, "Louvre");
    addProject("Harbor Lofts [Copy]", "", QDate(2026, 3, 1));
    frmFindOrder* form = open();
    ASSERT_TRUE(form->datOrders->moveToKey(source));
    // Answering No ends the copy before a name is asked for, hence no offer is recorded.
    messages().setNextAnswer(platform::ResultNo);
    form->cmdCopy_Click();
    EXPECT_TRUE(mInputs->offered.isEmpty());

    // Cancelled at the first name box, and at the box that follows a name already taken.
    messages().setNextAnswer(platform::ResultYes);
    form->cmdCopy_Click();
    messages().setNextAnswer(platform::ResultYes);
    messages().setNextAnswer(platform::ResultOk);
    // A single answer for two boxes: the first accepts the taken name, and the second finds the
    // script empty, which ScriptedInputs treats as Cancel. The call before this one had no answers
    // at all, so its first box was already cancelled.
    mInputs->answers = { std::nullopt };
    form->cmdCopy_Click();
    // Three offers from two attempts. The second attempt begins at "[Copy]" again, so the count
    // belongs to one run of the handler and is not kept between runs.
    EXPECT_EQ(mInputs->offered,
        (QStringList { "Harbor Lofts [Copy]", "Harbor Lofts [Copy]", "Harbor Lofts [Copy 1]" }));
    EXPECT_EQ(messages().shownTexts().last(), "Harbor Lofts [Copy] already exists.");

    EXPECT_EQ(count("select count(*) from [Orders]"), 2);
    EXPECT_EQ(count("select count(*) from [Order Details]"), 1);
    EXPECT_EQ(count("select count(*) from [Orders - Non Tarno Items]"), 1);
    EXPECT_EQ(listed(form), (QStringList { "Harbor Lofts", "Harbor Lofts [Copy]" }));
    // An abandoned copy must leave the list on the project the user was on, since the next button
    // pressed acts on the current row.
    EXPECT_EQ(currentId(form), source);
    EXPECT_TRUE(frmFindOrder::isLoaded());
}

TEST_F(FindOrderTest, CopyFailingMidwayShowsTheErrorAndLeavesNoCopy)
{
    const int32_t source = addProject("Harbor Lofts", "", QDate(2026, 3, 5));
    addItem(source, "Louvre");
    addLine(source, 1, "BLOWERS", "GK-20");
    addLine(source, 2, "BLOWERS", "FAIL-HERE");
    // The trigger lets the source's own line stand and fails only when a line with that code is
    // written for another order, which is what the copy does. In SQLite an abort undoes just the
    // failing statement, so the rows of the copy written before it disappear only if the whole
    // copy is one transaction that is rolled back.
    gPriceDb->execute(QStringLiteral(
        "create trigger [Full disk] before insert on [Order Details] when NEW.[Code]='FAIL-HERE' "
        "and NEW.[Order ID]<>%1 begin select raise(abort, 'database or disk is full'); end")
                          .arg(source));
    frmFindOrder* form = open();
    messages().setNextAnswer(platform::ResultYes);
    // This OK is for the error box; the copy has no name conflict, so the two boxes are the
    // question and the error.
    messages().setNextAnswer(platform::ResultOk);
    mInputs->answers = { std::nullopt };
    form->cmdCopy_Click();

    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_TRUE(messages().shown().at(1).text.contains("database or disk is full"));
    EXPECT_EQ(messages().shown().at(1).icon(), platform::MsgCritical);
    // These counts are the source's own rows: one project, one item and two lines. A higher number
    // would mean that part of the copy had stayed behind.
    EXPECT_EQ(count("select count(*) from [Orders]"), 1);
    EXPECT_EQ(count("select count(*) from [Orders - Non Tarno Items]"), 1);
    EXPECT_EQ(count("select count(*) from [Order Details]"), 2);
    EXPECT_EQ(listed(form), QStringList { "Harbor Lofts" });
}

TEST_F(FindOrderTest, DeleteAsksAndTakesTheLinesAndItemsAlong)
{
    const int32_t kept = addProject("Westgate School", "", QDate(2026, 3, 5));
    const int32_t gone = addProject("Harbor Lofts", "", QDate(2026, 4, 5));
    // Both projects get the same lines and items, so the counts after the delete can tell removing
    // one project's rows from emptying the tables.
    for (int32_t order : { kept, gone }) {
        addLine(order, 1, "BLOWERS", "GK-20");
        addLine(order, 2, "USER", "CRANE");
        addItem(order, "Louvre");
    }
    frmFindOrder* form = open();
    ASSERT_TRUE(form->datOrders->moveToKey(gone));

    // No must leave both projects in place; the same question is then asked afresh for the second
    // attempt.
    messages().setNextAnswer(platform::ResultNo);
    form->cmdDelete_Click();
    EXPECT_EQ(count("select count(*) from [Orders]"), 2);

    messages().setNextAnswer(platform::ResultYes);
    form->cmdDelete_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList(2, "Are you sure you want to delete this Project?"));
    EXPECT_EQ(listed(form), QStringList { "Westgate School" });
    EXPECT_TRUE(project(gone).isEmpty());
    // Rows left under the deleted ID would belong to no project, so both child tables are checked
    // for the deleted project as well as for the one that stays.
    EXPECT_EQ(count("select count(*) from [Order Details] where [Order ID]=?", { gone }), 0);
    EXPECT_EQ(count("select count(*) from [Orders - Non Tarno Items] where [Order ID]=?", { gone }), 0);
    EXPECT_EQ(count("select count(*) from [Order Details] where [Order ID]=?", { kept }), 2);
    EXPECT_EQ(count("select count(*) from [Orders - Non Tarno Items] where [Order ID]=?", { kept }), 1);
}

// Export writes the current project to the file the user names; Import reads one back as a new
// project and the list moves to it.
TEST_F(FindOrderTest, ExportAndImportOfAProjectFile)
{
    const int32_t id = addProject("Harbour Lofts", "Twin Ports HVAC", QDate(2026, 10, 2));
    frmFindOrder* form = open();
    ASSERT_EQ(currentId(form), id);
    const QString path = QDir(mTemp.path()).filePath(QStringLiteral("Harbour Lofts.zpf"));
    // File dialogs take their answer from this queue, and the same path is queued again for the
    // import, so the file just written is the one read back.
    mInputs->nextFileNames.push_back(path);
    messages().setNextAnswer(platform::ResultOk);
    form->cmdExport_Click();
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(messages().shownTexts().last(), QStringLiteral("Zephal Project was Exported to ") + path);

    mInputs->nextFileNames.push_back(path);
    messages().setNextAnswer(platform::ResultOk);
    form->cmdImport_Click();
    EXPECT_EQ(messages().shownTexts().last(), QStringLiteral("Zephal Project was Imported."));
    // Taken from the current row, not looked up by name, so the checks below prove that the list
    // moved to the imported project and did not merely gain it.
    const int32_t imported = currentId(form);
    EXPECT_NE(imported, id);
    EXPECT_TRUE(listed(form).contains(QStringLiteral("Harbour Lofts [Imported]")));
    EXPECT_EQ(platform::textOf(gPriceDb->scalar(
                  QStringLiteral("select [Reference] from [Orders] where [Order ID]=?"), { imported })),
        QStringLiteral("Harbour Lofts [Imported]"));

    // Cancelled dialogs do nothing.
    form->cmdExport_Click();
    form->cmdImport_Click();
    EXPECT_EQ(currentId(form), imported);
}

TEST_F(FindOrderTest, ImportAllFromAnotherInstallation)
{
    addProject("Westgate School", "", QDate(2026, 3, 5));
    const QString earlier = mTemp.file("Earlier");
    demodata::WriteEarlierInstallation(earlier);
    const QString other = QDir(earlier).filePath("zephal.dta/Database/ZepPrice.mdb");
    frmFindOrder* form = open();

    // Cancelled dialog, then a file that is not there, then No: nothing is imported.
    form->cmdImportFromZephal_Click();
    // Names for the next two calls: a path that does not exist, then the real database. The call
    // above had none queued, so its dialog was cancelled.
    mInputs->nextFileNames = { mTemp.file("nowhere/zepprice.mdb"), other };
    messages().setNextAnswer(platform::ResultOk);
    form->cmdImportFromZephal_Click();
    messages().setNextAnswer(platform::ResultNo);
    form->cmdImportFromZephal_Click();
    // Three file dialogs but only two message boxes: cancelling the dialog says nothing, while the
    // missing file gets a notice and the real one a question.
    EXPECT_EQ(mInputs->calls, QStringList(3, "open:Export Project Filename"));
    EXPECT_EQ(messages().shownTexts(),
        (QStringList { "Could not locate that file.  No project was imported.",
            "Are you sure you want to import all project from " + other + "?" }));
    EXPECT_EQ(count("select count(*) from [Orders]"), 1);

    messages().clear();
    // The name typed without its extension. While the copy runs, the window has been painted since
    // the question was answered (the box has left the screen) and the hourglass shows; the end's
    // box comes with the pointer as it was.
    form->show();
    // Sees two streams of events, paints of the form and inserts into the database, and notes for
    // each message box and each copied project how things stood at that moment.
    struct Watch : QObject {
        int paints = 0;
        QList<std::pair<QString, bool>> boxes; // text, shown under the hourglass
        QList<std::pair<int, bool>> copying; // paints since the last box, under the hourglass
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The comparison adds 1 for a paint event and 0 for others. Returning false lets the
            // event go on to the form, so watching does not stop it from being drawn.
            paints += event->type() == QEvent::Paint;
            return false;
        }
        static bool hourglass()
        {
            // overrideCursor() is null while no override is set, so the pointer has to be tested
            // before its shape is read.
            return QApplication::overrideCursor()
                && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        }
    } watch;
    form->installEventFilter(&watch);
    // Wraps the message service in use, so the scripted answers and the list of shown texts go on
    // working while the state of the pointer is recorded.
    struct Boxes : platform::MessageService {
        std::shared_ptr<platform::MessageService> scripted = platform::currentMessageService();
        Watch* watch = nullptr;
        int show(const platform::MessageRequest& request) override
        {
            watch->boxes.append({ request.text, Watch::hourglass() });
            const int answer = scripted->show(request);
            // Reset after the box is answered, so the count held by Watch means paints since the
            // last box closed; those made while it was up do not count.
            watch->paints = 0;
            return answer;
        }
    };
    auto boxes = std::make_shared<Boxes>();
    boxes->watch = &watch;
    platform::setMessageService(boxes);
    // SQLite calls this for each row inserted on this connection, which allows a look at the
    // screen in the middle of the import, where the test has no other way in. The hook is a plain
    // function pointer, so the lambda captures nothing and gets the watch through the data
    // argument.
    sqlite3_update_hook(
        gPriceDb->native(),
        [](void* data, int operation, const char*, const char* table, sqlite3_int64) {
            auto* w = static_cast<Watch*>(data);
            // Lines and items are inserted too; limiting the record to the project table gives one
            // entry per imported project.
            if (operation == SQLITE_INSERT && QByteArray(table) == "Orders")
                w->copying.append({ w->paints, Watch::hourglass() });
        },
        &watch);
    // Drops ".mdb" from the path. The question below is expected to show the full path, so the
    // finder has to complete the name before it looks for the file.
    mInputs->nextFileNames = { other.chopped(4) };
    messages().setNextAnswer(platform::ResultYes);
    messages().setNextAnswer(platform::ResultOk);
    form->cmdImportFromZephal_Click();
    // The hook and the wrapper hold pointers to the local watch, so both are taken out before the
    // test ends; otherwise the next insert or message box would use an object that no longer
    // exists.
    sqlite3_update_hook(gPriceDb->native(), nullptr, nullptr);
    platform::setMessageService(boxes->scripted);
    form->removeEventFilter(&watch);
    ASSERT_EQ(watch.copying.size(), 2);
    for (const auto& [paints, hourglass] : watch.copying) {
        EXPECT_GT(paints, 0);
        EXPECT_TRUE(hourglass);
    }
    // Neither box appears under the hourglass: it has to be set after the question is answered and
    // lifted before the closing notice.
    EXPECT_EQ(watch.boxes,
        (QList<std::pair<QString, bool>> {
            { "Are you sure you want to import all project from " + other + "?", false },
            { "Import Projects Complete.", false } }));
    EXPECT_FALSE(QApplication::overrideCursor());
    EXPECT_EQ(messages().shownTexts().last(), "Import Projects Complete.");
    // The project that was there before plus the two imported ones.
    EXPECT_EQ(listed(form).size(), 3);
    EXPECT_TRUE(listed(form).contains("Riverside Clinic AHU-1 [Imported]"));
    EXPECT_TRUE(listed(form).contains("Westgate School RTU [Imported]"));
    // The join counts lines by the imported project's new ID, so it shows that they were attached
    // to the new project and did not keep the number they had in the other database.
    EXPECT_EQ(count("select count(*) from [Order Details] d join [Orders] o on o.[Order ID]=d.[Order ID] "
                    "where o.[Reference]='Riverside Clinic AHU-1 [Imported]'"),
        3);
}

TEST_F(FindOrderTest, ImportAllOfOurOwnDatabaseIsRefused)
{
    addProject("Westgate School", "", QDate(2026, 3, 5));
    frmFindOrder* form = open();
    // The file chosen is the database the program has open. Importing it would add a second copy
    // of each project to the table being read, so the single project must still be alone
    // afterwards.
    mInputs->nextFileNames = { gPriceDbPath };
    messages().setNextAnswer(platform::ResultYes);
    messages().setNextAnswer(platform::ResultOk);
    form->cmdImportFromZephal_Click();
    EXPECT_EQ(messages().shownTexts().last(), "Source and destination locations must be different");
    EXPECT_EQ(count("select count(*) from [Orders]"), 1);
    EXPECT_EQ(listed(form), QStringList { "Westgate School" });
}

TEST_F(FindOrderTest, ResizingKeepsTheButtonsRightOfTheGridAndSelectAtItsFoot)
{
    // The expected sizes are in twips, for a window 10500 by 8000 with its caption. resize() sets
    // the size without the frame, so the 360 of the caption comes off the height.
    gCaptionHeight = 360;
    frmFindOrder* form = open();
    form->resize(TwipsToPixelsX(10500), TwipsToPixelsY(8000 - 360));
    // Called directly because Qt holds back the resize event of a window that has not been shown.
    form->Form_Resize();
    // This gives a grid 8880 wide and, from the next line, 6725 high. The buttons then stand at
    // 120 + 8880 + 100 = 9100, Select at 600 + 6725 - 350 = 6975, and Cancel 430 above it at 6545.
    const int gridWidth = 10500 - 120 - 1200 - 300;
    const int gridHeight = 8000 - 600 - 360 - 315;
    EXPECT_EQ(form->tgrdOrders->geometry(), platform::TwipsRect(120, 600, gridWidth, gridHeight));
    for (QPushButton* button : { form->cmdAdd, form->cmdEdit, form->cmdCopy, form->cmdDelete, form->cmdCancel,
             form->cmdClose, form->cmdExport, form->cmdImport, form->cmdImportFromZephal })
        EXPECT_EQ(button->x(), TwipsToPixelsX(120 + gridWidth + 100)) << button->objectName().toStdString();
    EXPECT_EQ(form->cmdClose->y(), TwipsToPixelsY(600 + gridHeight - 350));
    EXPECT_EQ(form->cmdCancel->y(), TwipsToPixelsY(600 + gridHeight - 350 - 350 - 80));
    // Cancel moves with the foot of the grid, so at this height the lowest of the upper buttons
    // must still end above it.
    EXPECT_LT(form->cmdImportFromZephal->geometry().bottom(), form->cmdCancel->y());
}

TEST_F(FindOrderTest, TheCartReachesTheFinderThroughItsSeam)
{
    addProject("Riverside Clinic AHU", "", QDate(2026, 3, 5));
    const int32_t newer = addProject("Westgate School", "", QDate(2026, 11, 24));
    // Cleared first, so that installed() can be true only through the registration that follows
    // and not through one made earlier in the same run.
    ProjectFinder().showModal = nullptr;
    RegisterProjectCommands();
    ASSERT_TRUE(ProjectFinder().installed());
    // Runs in place of the modal loop and presses Select without moving in the list, so the
    // project handed over is the one the finder opens on, the newest.
    mInputs->nextModalSteps = { [] {
        frmFindOrder::instance()->cmdClose_Click();
        return 1;
    } };
    ProjectFinder().showModal();
    EXPECT_EQ(mInputs->calls, QStringList { "modal:frmFindOrder" });
    EXPECT_NE(gDialogResult, 0);
    EXPECT_EQ(gOrderId, newer);
    EXPECT_FALSE(frmFindOrder::isLoaded());
}

} // namespace
