// The customer and project cards through their handlers, on a copy of the demo folder: the
// blocks Select writes, new codes, the active mark, the preparers, cards that vanish, and Select
// into a loaded cart.

#include "cart/cart_window_fixture.h"
#include "cart/cart_window_seam.h"
#include "drives/contract_card.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/gui/data_control.h"
#include "platform/gui/twips.h"
#include "projects/card_commands.h"
#include "projects/customer_banner.h"
#include "projects/frm_contacts.h"
#include "shell/gui/menu_form.h"
#include "submittals/frm_quick_submittal.h"
#include "support/full_disk.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableWidget>
#include <optional>

using namespace testing_support;

namespace {

// Each test starts with no card chosen and drives CustomerBanner by calling its handlers directly,
// then checks the result in three places: the controls, the contract table through gDbfDb, and the
// table's file on disk. open() and close() frame a session with the window. The row helpers keep
// SQL out of the tests, and pickInList() is the way a test chooses a card. Dialogs and message
// boxes take answers queued beforehand, so a test queues them before the click that raises them.
class CustomerBannerTest : public CartWindowTest {
protected:
    // The base set-up runs first because it provides the data folder and databases the tests read.
    // A non-zero gContractCode decides which card the window opens on, as with 4 in
    // AVanishedCardGivesWayToTheFirst, so it is reset here and the active mark decides instead.
    void SetUp() override
    {
        CartWindowTest::SetUp();
        gContractCode = 0;
    }

    // Windows a test left open go before the base tear-down, while the databases they use still
    // exist. They are deleted directly, without asking unload(), so a test that stopped halfway
    // still ends without a closing question.
    void TearDown() override
    {
        // isLoaded() is asked first because instance() creates the window when there is none.
        if (frmContacts::isLoaded())
            delete frmContacts::instance();
        if (CustomerBanner::isLoaded())
            delete CustomerBanner::instance();
        // RegisterCardCommands() puts a handler into this shared service table. Clearing it keeps
        // a handler registered by one test from being found by the next.
        ProjectServices().showCustomerCards = nullptr;
        gContractCode = 0;
        CartWindowTest::TearDown();
    }

    // The window loaded and activated, as opening it does.
    CustomerBanner* open()
    {
        CustomerBanner* form = CustomerBanner::instance();
        // The activation handler is called by hand because the tests do not show the window. It
        // does real work: it reads the shown card again and makes card 1 when the table is empty,
        // so instance() alone is not an opened window.
        form->Form_Activate();
        return form;
    }

    // Closes the window through the closing rules; it is gone afterwards.
    void close(CustomerBanner* form)
    {
        // A refused unload() fails the test but leaves only this helper, not the calling test; the
        // form is then still alive and TearDown() deletes it. On success the caller's pointer is
        // dead, and a further session needs a new open().
        ASSERT_TRUE(form->unload());
        delete form;
    }

    static QList<QSqlRecord> rows(const QString& sql, const QVariantList& params = {})
    {
        return gDbfDb->rows(sql, params);
    }

    static QString field(int32_t code, const char* name)
    {
        const QList<QSqlRecord> found
            = rows(QStringLiteral("select * from [contract] where [CODE]=?"), { code });
        return found.isEmpty() ? QStringLiteral("<none>")
                               : platform::textOf(found.first().value(QLatin1String(name)));
    }

    // Returns a list, not a single code, so that a second mark left behind shows up as a failure:
    // after closing on card 6 the result must be exactly { 6 }, not { 1, 6 }. This reads the table
    // through the database; activeCodesOnFile() reads the file itself.
    static QList<int> activeCodes()
    {
        QList<int> codes;
        for (const QSqlRecord& r :
            rows(QStringLiteral("select [CODE] from [contract] where [ACTIVE]=1 order by [CODE]")))
            codes << r.value(0).toInt();
        return codes;
    }

    // The active codes as the table's file holds them, read afresh.
    static QList<int> activeCodesOnFile()
    {
        const platform::DbfTable table = platform::readDbf(gDbfDb->tablePath(QStringLiteral("contract")));
        // Columns are found by name, so the check does not depend on the field order in the file.
        // The codes come back in the order of the rows in the file, where activeCodes() sorts
        // them.
        const int code = table.fieldIndex(QStringLiteral("CODE"));
        const int active = table.fieldIndex(QStringLiteral("ACTIVE"));
        QList<int> codes;
        for (const QVariantList& row : table.rows)
            if (row[active].toInt() == 1)
                codes << row[code].toInt();
        return codes;
    }

    // The names come back sorted, so tests can compare the whole list with a fixed one whatever
    // order the people were added in.
    static QStringList persons()
    {
        QStringList names;
        for (const QSqlRecord& r : rows(QStringLiteral("select [NAME] from [persons] order by [NAME]")))
            names << r.value(0).toString();
        return names;
    }

    // Gives the entries in the order the box shows them, so comparing with persons() checks both
    // the content and the sorting.
    static QStringList offered(const QComboBox* list)
    {
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->itemText(i);
        return names;
    }

    // Leaves only cards with these codes in the table, in this order.
    static void keepCodes(const QList<int>& codes)
    {
        // The table is emptied first, then the first code given gets the active mark and the
        // others 0: { 1, 2, 7 } leaves "Card 1" active with "Card 2" and "Card 7" unmarked. Fields
        // other than code, mark and name are not filled. An empty list just empties the table, as
        // the loop that asks for the first code never runs.
        gDbfDb->execute(QStringLiteral("contract"), QStringLiteral("delete from [contract]"));
        for (int code : codes)
            gDbfDb->execute(QStringLiteral("contract"),
                QStringLiteral("insert into [contract] ([CODE], [ACTIVE], [NAME]) values (?, ?, ?)"),
                { code, code == codes.first() ? 1 : 0, QStringLiteral("Card %1").arg(code) });
    }

    // Puts the list's current row on the card.
    static void pickInList(CustomerBanner* form, int32_t code)
    {
        // Column 3 is the hidden code column, the one that ties a row to its card. If no row has
        // the code, the current row stays where it was and the assertion below fails.
        for (int r = 0; r < form->MSFlexGrid1->rowCount(); ++r)
            if (form->MSFlexGrid1->item(r, 3)->text().toInt() == code)
                form->MSFlexGrid1->setCurrentCell(r, 0);
        ASSERT_EQ(form->listCurrentCode(), code);
    }

    // The card table's file made unwritable: a folder stands where the new file would go.
    void blockContractFile()
    {
        const QString path = gDbfDb->tablePath(QStringLiteral("contract"));
        // The file must go first, since a folder cannot be made under a name a file holds. Queries
        // still answer from the rows already in memory, which lets a test look at the active mark
        // while the file cannot be written. Whoever calls this has to remove the folder again
        // before a write can succeed.
        ASSERT_TRUE(QFile::remove(path));
        ASSERT_TRUE(QDir().mkpath(path));
    }
};

// Checks what the window offers before anything is clicked. Controls are looked up by object name,
// so renaming one breaks this test even where the layout is unchanged.
TEST_F(CustomerBannerTest, ControlsAndListLayout)
{
    CustomerBanner* form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zephal 13.0 Customer/Project Information"));
    for (const char* name : { "txtContractorName", "txtContractorStreet", "txtContractorCity",
             "txtContractorProv", "txtContractorCountry", "txtContractorPostal", "txtContractorContact",
             "mskContractorPhone", "mskContractorFax", "txtProjectNumber", "txtProjectName", "txtLocation",
             "txtEngineer", "txtArchitect", "txtReference", "txtSubmittedByName", "txtSubmittedByStreet",
             "txtSubmittedByCity", "txtSubmittedByProv", "txtSubmittedByCountry", "txtSubmittedByPostal",
             "mskSubmittedByPhone", "mskSubmittedByFax", "txtPreparedBy" })
        EXPECT_NE(form->findChild<QLineEdit*>(QLatin1String(name)), nullptr) << name;
    for (const char* name :
        { "cmdAdd", "cmdDelete", "cmdSearch", "cmdClearProject", "cmdClose", "cmdSelect" }) {
        const auto* button = form->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        // 1200 by 350 twips, 100 twips right of the list.
        const int listRight = form->FrameList->x() + form->FrameList->width();
        // One pixel of leeway covers rounding, as the left edge is the sum of separately converted
        // twips values.
        EXPECT_NEAR(button->x() - listRight, platform::TwipsToPixelsX(100), 1) << name;
        EXPECT_NEAR(button->width(), platform::TwipsToPixelsX(1200), 1) << name;
    }
    // With buttons 350 twips high, a step of 510 leaves a gap of 160 twips between Add and Delete.
    EXPECT_EQ(form->cmdDelete->y() - form->cmdAdd->y(), platform::TwipsToPixelsY(510));
    EXPECT_EQ(form->cmdClose->geometry().bottom(), form->frameEdit->geometry().bottom());
    // Both frames take up the same rectangle, so switching between list and card view swaps one
    // for the other in place.
    EXPECT_EQ(form->FrameList->geometry(), form->frameEdit->geometry());
    // Each 9 takes one digit, ten in all, and the part after the semicolon makes the underscore
    // stand for a position not yet filled. That is where the blanks in a block such as "Phone:
    // (204) ___-____" come from.
    EXPECT_EQ(form->mskContractorPhone->inputMask(), QStringLiteral("(999) 999-9999;_"));

    // The list view first: contractors by name, the code and the mark hidden, 35/20/45 per cent.
    EXPECT_FALSE(form->inCardView());
    EXPECT_EQ(form->cmdSearch->text(), QStringLiteral("&Edit"));
    EXPECT_TRUE(form->cmdClearProject->isHidden());
    QTableWidget* grid = form->MSFlexGrid1;
    ASSERT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->item(0, 0)->text(), QString()); // the card without a contractor sorts first
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("Badger State Air Balance"));
    EXPECT_TRUE(grid->isColumnHidden(3));
    EXPECT_TRUE(grid->isColumnHidden(4));
    const double width = grid->width();
    // The three shares add up to the full width because columns 3 and 4 are hidden and take no
    // room.
    EXPECT_NEAR(grid->columnWidth(0) / width, 0.35, 0.01);
    EXPECT_NEAR(grid->columnWidth(1) / width, 0.20, 0.01);
    EXPECT_NEAR(grid->columnWidth(2) / width, 0.45, 0.01);
}

// Runs the same parts through the contractor and the submitted-by boxes and expects the same text
// from both blocks, so the two must keep to the same layout rules.
TEST_F(CustomerBannerTest, BlocksFromFilledAndEmptyParts)
{
    struct Case {
        // Shown in the trace when a case fails, since all the cases share one test.
        const char* name;
        // name, street, city, prov, postal, country, contact, phone digits, fax digits
        QStringList parts;
        QString block;
    };
    // The city line is city, comma, province, space, postal code, two spaces, country, and each
    // part brings its own separator: without a province "Fargo" and "58102" join with a space and
    // no comma. Without a city the whole line goes, even when province and postal code are filled.
    // The empty line before the contact appears only if something stands above it. The two spaces
    // belong to the fax part, so a fax without a telephone still starts with them.
    const QList<Case> cases {
        { "every_part",
            { "Great Lakes Mechanical", "1850 Industrial Parkway", "St. Paul", "MN", "55108", "USA",
                "Mike Kowalski", "6515550187", "6515550188" },
            "Great Lakes Mechanical\r\n1850 Industrial Parkway\r\nSt. Paul, MN 55108  USA\r\n\r\nMike "
            "Kowalski\r\n"
            "Phone: (651) 555-0187  Fax: (651) 555-0188" },
        { "no_city_drops_the_whole_line",
            { "Great Lakes Mechanical", "1850 Industrial Parkway", "", "MN", "55108", "USA", "Mike Kowalski",
                "6515550187", "6515550188" },
            "Great Lakes Mechanical\r\n1850 Industrial Parkway\r\n\r\nMike Kowalski\r\n"
            "Phone: (651) 555-0187  Fax: (651) 555-0188" },
        { "no_name_starts_with_the_street", { "", "5 Elm Street", "Brainerd", "", "", "", "", "", "" },
            "5 Elm Street\r\nBrainerd" },
        { "city_with_postal_code_only", { "Acme", "", "Fargo", "", "58102", "", "", "", "" },
            "Acme\r\nFargo 58102" },
        { "city_with_country_only", { "Acme", "", "Fargo", "", "", "USA", "", "", "" },
            "Acme\r\nFargo  USA" },
        { "fax_only", { "Acme", "", "", "", "", "", "", "", "2185550177" }, "Acme\r\n  Fax: (218) 555-0177" },
        { "telephone_only", { "Acme", "", "", "", "", "", "", "2185550166", "" },
            "Acme\r\nPhone: (218) 555-0166" },
        { "contact_alone_has_no_empty_line", { "", "", "", "", "", "", "Ray", "", "" }, "Ray" },
        { "partly_typed_number_counts", { "Acme", "", "", "", "", "", "", "204", "" },
            "Acme\r\nPhone: (204) ___-____" },
        { "nothing", { "", "", "", "", "", "", "", "", "" }, "" },
    };
    CustomerBanner* form = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order follows the parts list above, postal code before country. The second list has
        // to match it position by position; there the preparer takes the place of the contact.
        const QList<QLineEdit*> contractor { form->txtContractorName, form->txtContractorStreet,
            form->txtContractorCity, form->txtContractorProv, form->txtContractorPostal,
            form->txtContractorCountry, form->txtContractorContact, form->mskContractorPhone,
            form->mskContractorFax };
        const QList<QLineEdit*> submitted { form->txtSubmittedByName, form->txtSubmittedByStreet,
            form->txtSubmittedByCity, form->txtSubmittedByProv, form->txtSubmittedByPostal,
            form->txtSubmittedByCountry, form->txtPreparedBy, form->mskSubmittedByPhone,
            form->mskSubmittedByFax };
        // Every case has nine parts and writes all nine boxes, empty ones included, so nothing
        // from the previous case remains in the one window they share.
        for (int i = 0; i < c.parts.size(); ++i) {
            contractor[i]->setText(c.parts[i]);
            submitted[i]->setText(c.parts[i]);
        }
        EXPECT_EQ(form->contractorBlock(), c.block);
        EXPECT_EQ(form->submittedByBlock(), c.block);
    }
}

TEST_F(CustomerBannerTest, AddNewTakesTheNextCodeAndTheCompanyBlock)
{
    struct Case {
        const char* name;
        QList<int> codes;
        int expected;
    };
    // The next code is the highest one plus one, neither the first gap nor the number of cards: 1,
    // 2, 7 gives 8, and a lone 3 gives 4. The case with no codes uses the demo cards as they are,
    // so it has to come first, before keepCodes() empties the table for the others.
    for (const Case& c : { Case { "demo_cards_with_a_gap", {}, 10 }, Case { "codes_1_2_7", { 1, 2, 7 }, 8 },
             Case { "one_card", { 3 }, 4 } }) {
        SCOPED_TRACE(c.name);
        if (!c.codes.isEmpty())
            keepCodes(c.codes);
        CustomerBanner* form = open();
        form->cmdAdd_Click();
        EXPECT_TRUE(form->inCardView());
        EXPECT_EQ(form->cmdSearch->text(), QStringLiteral("&Search"));
        EXPECT_EQ(form->shownCardCode(), c.expected);
        // The global follows the new card at once, and the field checks below read the table, so
        // the card is already stored when Add returns, not only when the window closes.
        EXPECT_EQ(gContractCode, c.expected);
        // The company block comes from SUBMIT, everything else is empty.
        EXPECT_EQ(field(c.expected, "S_NAME"), QStringLiteral("Northstar Air Systems"));
        // Telephone numbers are stored as bare digits; the brackets and the dash exist only in the
        // masked box, as the next check shows.
        EXPECT_EQ(field(c.expected, "S_PHONE"), QStringLiteral("6125550142"));
        EXPECT_EQ(form->mskSubmittedByPhone->displayText(), QStringLiteral("(612) 555-0142"));
        EXPECT_EQ(field(c.expected, "NAME"), QString());
        EXPECT_EQ(field(c.expected, "PROJNAME"), QString());

        // Deleting the new card and adding again gives the same code again.
        form->cmdDelete_Click();
        EXPECT_FALSE(form->inCardView());
        EXPECT_EQ(field(c.expected, "CODE"), QStringLiteral("<none>"));
        form->cmdAdd_Click();
        EXPECT_EQ(form->shownCardCode(), c.expected);
        close(form);
    }
}

TEST_F(CustomerBannerTest, AnEmptyTableGetsCardOneAtOnce)
{
    // The table is emptied before the window opens, because it is the activation that notices
    // there are no cards and makes one.
    gDbfDb->execute(QStringLiteral("contract"), QStringLiteral("delete from [contract]"));
    CustomerBanner* form = open();
    EXPECT_TRUE(form->inCardView());
    EXPECT_EQ(form->shownCardCode(), 1);
    EXPECT_EQ(gContractCode, 1);
    EXPECT_EQ(form->txtSubmittedByName->text(), QStringLiteral("Northstar Air Systems"));
    EXPECT_EQ(form->txtSubmittedByStreet->text(), QStringLiteral("2400 Lakeshore Drive, Suite 210"));

    // Deleting the last card makes a new one.
    form->cmdDelete_Click();
    EXPECT_TRUE(form->inCardView());
    EXPECT_EQ(form->shownCardCode(), 1);
    EXPECT_EQ(rows(QStringLiteral("select * from [contract]")).size(), 1);
}

TEST_F(CustomerBannerTest, ClosingFromTheListMarksItsCurrentCard)
{
    CustomerBanner* form = open();
    // Opening and closing alone leaves the mark where it was.
    EXPECT_EQ(form->listCurrentCode(), 1);
    pickInList(form, 6);
    close(form);
    // The mark moves from card 1 to card 6, and it is checked in the table and in the file,
    // because a mark held only in memory would be lost at the next start.
    EXPECT_EQ(activeCodes(), QList<int>({ 6 }));
    EXPECT_EQ(activeCodesOnFile(), QList<int>({ 6 }));
    EXPECT_EQ(gContractCode, 6);

    // The next opening starts on that card.
    form = open();
    EXPECT_EQ(form->shownCardCode(), 6);
    EXPECT_EQ(form->listCurrentCode(), 6);
    close(form);
    EXPECT_EQ(activeCodes(), QList<int>({ 6 }));
}

TEST_F(CustomerBannerTest, ClosingFromTheCardViewMarksTheShownCardAndKeepsItsEdits)
{
    CustomerBanner* form = open();
    pickInList(form, 3);
    form->cmdSearch_Click(); // "&Edit"
    ASSERT_TRUE(form->inCardView());
    EXPECT_EQ(form->txtContractorName->text(), QStringLiteral("Twin Ports HVAC"));
    EXPECT_EQ(form->mskContractorPhone->displayText(), QStringLiteral("(218) 555-0166"));
    // Digits typed without brackets fall into the mask's places. The value read back further down
    // has to be the same ten digits.
    form->mskContractorFax->setText(QStringLiteral("2185550160"));
    form->txtEngineer->setText(QStringLiteral("Harbor MEP"));
    // Close stores the card, moves the mark and disposes of the window, so form must not be used
    // after this line.
    form->cmdClose_Click();
    EXPECT_FALSE(CustomerBanner::isLoaded());
    EXPECT_EQ(activeCodes(), QList<int>({ 3 }));
    EXPECT_EQ(field(3, "FAX"), QStringLiteral("2185550160")); // ten digits, no mask characters
    EXPECT_EQ(field(3, "PROJENG"), QStringLiteral("Harbor MEP"));
}

// A card file the machine refuses at the closing (a file that may not be written, a full disk)
// is said in the program's words, once: the window, active again as the box goes, keeps what was
// typed and says nothing more. Closed again once the cause is gone, it stores the card. Until
// then the earlier card keeps the mark.
TEST_F(CustomerBannerTest, AFailedWriteKeepsThePreviousCardActiveAndTheWindowOpen)
{
    const QString path = gDbfDb->tablePath(QStringLiteral("contract"));
    // Only the beginning and the end of the message are compared, as the middle carries the reason
    // the system gives.
    const struct {
        const char* what;
        bool fullDisk;
        QString start, end; // of the message
    } cases[] = {
        { "file not writable", false,
            "The card could not be stored, because the customer cards file cannot be written (",
            "). Make it writable, then close the window again." },
        { "full disk", true,
            "The card could not be stored, because the disk of the customer cards file "
                + QDir::toNativeSeparators(path) + " is full (No space left on device).",
            " Free space on that disk, then close the window again." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The message count checked below is for this round alone, so what the previous round
        // showed is thrown away.
        messages().clear();
        CustomerBanner* form = open();
        pickInList(form, 4);
        form->cmdSearch_Click(); // "&Edit"
        form->txtEngineer->setText(QStringLiteral("Harbor MEP"));
        {
            // The full disk lasts as long as this object, so the inner block ends before the
            // second Close. In the other case it stays empty and the folder made by
            // blockContractFile() has to be removed by hand.
            std::optional<testing_support::FullDiskForFiles> disk;
            if (c.fullDisk)
                disk.emplace(QFileInfo(path).absolutePath(), QStringLiteral("contract"));
            else
                blockContractFile();
            // The answer is queued before the click, because the message appears while the click
            // is still being handled.
            messages().setNextAnswer(platform::ResultOk);
            form->cmdClose_Click();
            ASSERT_TRUE(CustomerBanner::isLoaded());
            // Closing a message box activates the window below it. The event is sent by hand to
            // play that part, and the count of one shows that the activation does not try again
            // and complain a second time.
            QEvent activated(QEvent::WindowActivate);
            QCoreApplication::sendEvent(form, &activated);
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_TRUE(messages().shown().first().text.startsWith(c.start))
                << messages().shownTexts().join("").toStdString();
            EXPECT_TRUE(messages().shown().first().text.endsWith(c.end))
                << messages().shownTexts().join("").toStdString();
            EXPECT_EQ(messages().shown().first().style, int(platform::MsgOk));
            // Card 4 was chosen, yet card 1 keeps the mark: a card that could not be stored must
            // not become the active one.
            EXPECT_EQ(activeCodes(), QList<int>({ 1 }));
            // The card is shown again as typed.
            EXPECT_TRUE(form->inCardView());
            EXPECT_EQ(form->txtEngineer->text(), QStringLiteral("Harbor MEP"));
            if (!c.fullDisk)
                ASSERT_TRUE(QDir(path).removeRecursively());
        }
        // The same window, with the text still in it, is closed again. Nothing is retyped, so the
        // engineer found in the table afterwards can only come from what the window kept.
        form->cmdClose_Click();
        EXPECT_FALSE(CustomerBanner::isLoaded());
        EXPECT_EQ(activeCodesOnFile(), QList<int>({ 4 }));
        EXPECT_EQ(field(4, "PROJENG"), QStringLiteral("Harbor MEP"));
        // The first round leaves card 4 active with its engineer filled in. New cards with the
        // mark on 1 and no engineer give the second round the same start, without which its checks
        // could pass or fail on leftovers.
        keepCodes({ 1, 2, 3, 4 });
        // No event loop runs between the rounds, so objects waiting for deferred deletion are
        // destroyed here, before the next open().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CustomerBannerTest, SearchStoresTheCardAndKeepsItsPreparer)
{
    CustomerBanner* form = open();
    pickInList(form, 2);
    form->cmdSearch_Click();
    form->comboPersons->setCurrentIndex(form->comboPersons->findText(QStringLiteral("Pat O'Reilly")));
    // Setting the index only changes what the box shows; the handler is called by hand to copy the
    // chosen name into the preparer's box, which is what gets stored.
    form->comboPersons_Click();
    EXPECT_EQ(form->txtPreparedBy->text(), QStringLiteral("Pat O'Reilly"));
    form->txtProjectName->setText(QStringLiteral("Westgate Gym Addition"));
    form->cmdSearch_Click(); // "&Search": back to the list
    EXPECT_FALSE(form->inCardView());
    EXPECT_EQ(form->cmdSearch->text(), QStringLiteral("&Edit"));
    // Going back to the list is enough to store the card; no Close is needed. The list row is
    // refreshed as well and the stored card stays the current row, so the next Edit returns to it.
    EXPECT_EQ(field(2, "PREPARED"), QStringLiteral("Pat O'Reilly"));
    EXPECT_EQ(form->MSFlexGrid1->item(form->MSFlexGrid1->currentRow(), 2)->text(),
        QStringLiteral("Westgate Gym Addition"));
    form->cmdSearch_Click(); // "&Edit" again
    EXPECT_EQ(form->txtPreparedBy->text(), QStringLiteral("Pat O'Reilly"));
}

// The card file is Windows-1252 text: a character it has no byte for would come back as "?". Such
// a character is refused as it is typed or pasted, and the user told why; the card keeps what
// was in the box, and what the code page holds is taken.
TEST_F(CustomerBannerTest, TextTheCardFileCannotHoldIsRefusedAtEntry)
{
    CustomerBanner* form = open();
    pickInList(form, 2);
    form->cmdSearch_Click(); // "&Edit"
    ASSERT_TRUE(form->inCardView());
    form->txtEngineer->setText(QStringLiteral("Harbor MEP"));
    // Moves to the end without selecting, so the typed character is added to the text and does not
    // replace it.
    form->txtEngineer->end(false);
    const QString why
        = QStringLiteral(" cannot be stored in the customer cards, whose file keeps only the characters "
                         "of Windows-1252 (the letters and signs of Western European languages).");

    // Sends a key press that carries only text and no key code, which lets the test type a letter
    // that no key of the test machine needs to have.
    auto type = [](QLineEdit* box, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(box, &press);
    };
    // One answer is enough for the two characters, as only the Cyrillic letter raises a message.
    // The é has a byte in Windows-1252 and goes in silently.
    messages().setNextAnswer(platform::ResultOk);
    type(form->txtEngineer, QStringLiteral("Ж"));
    type(form->txtEngineer, QStringLiteral("é"));
    EXPECT_EQ(form->txtEngineer->text(), QStringLiteral("Harbor MEPé"));

    form->txtReference->setText(QStringLiteral("Phase 2"));
    // The dash and the Ø fit the code page, the Cyrillic letters and the emoji do not. The paste
    // is refused as a whole and not thinned out to what fits, so the box still reads "Phase 2";
    // the second paste, with the fitting part alone, is taken.
    QApplication::clipboard()->setText(QStringLiteral(" – Øresund Жуков 😀"));
    messages().setNextAnswer(platform::ResultOk);
    form->txtReference->end(false);
    form->txtReference->paste();
    EXPECT_EQ(form->txtReference->text(), QStringLiteral("Phase 2"));
    QApplication::clipboard()->setText(QStringLiteral(" – Øresund"));
    form->txtReference->paste();

    // Exactly two messages for four entries: those accepted say nothing. The paste names each
    // character it cannot take in the order of the text, and the emoji, two UTF-16 units in
    // memory, counts as one character with one code point.
    EXPECT_EQ(messages().shownTexts(),
        (QStringList { QStringLiteral("\"Ж\" (U+0416)") + why,
            QStringLiteral("\"Ж\" (U+0416), \"у\" (U+0443), \"к\" (U+043A), \"о\" (U+043E), \"в\" (U+0432), "
                           "\"😀\" (U+1F600)")
                + why }));
    EXPECT_EQ(messages().shown().first().style, int(platform::MsgOk | platform::MsgExclamation));
    form->cmdSearch_Click(); // "&Search" stores the card
    EXPECT_EQ(field(2, "PROJENG"), QStringLiteral("Harbor MEPé"));
    EXPECT_EQ(field(2, "PROJREF"), QStringLiteral("Phase 2 – Øresund"));

    // Text that comes by another way than the boxes is refused by the table's file, which says
    // why, rather than stored as "?"; the card stays as it was, in memory and on disk.
    CustomerCard card = *cards::ReadCard(*gDbfDb, 2);
    // The whole file is read before the attempt, so the comparison at the end catches any changed
    // byte, not only a change in the project name.
    const QByteArray onFile = [] {
        QFile file(gDbfDb->tablePath(QStringLiteral("contract")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QString storedName = card.projName;
    card.projName = QStringLiteral("Жуков Arena");
    // StoreCard() has to throw. Returning normally is recorded as a failure, since the catch block
    // would then be skipped and its check with it.
    try {
        cards::StoreCard(*gDbfDb, card);
        ADD_FAILURE() << "stored";
    } catch (const platform::DbError& error) {
        EXPECT_EQ(error.description(),
            QStringLiteral(
                "The field PROJNAME cannot hold \"Ж\" (U+0416), \"у\" (U+0443), \"к\" (U+043A), "
                "\"о\" (U+043E), \"в\" (U+0432): the file keeps only the characters of Windows-1252."));
    }
    EXPECT_EQ(field(2, "PROJNAME"), storedName);
    QFile file(gDbfDb->tablePath(QStringLiteral("contract")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), onFile);
}

TEST_F(CustomerBannerTest, ClearProjectEmptiesTheProjectOnly)
{
    CustomerBanner* form = open();
    pickInList(form, 4);
    form->cmdSearch_Click();
    // The fields are read from the table while the card is still open, so clearing stores at once.
    // The contractor and the preparer are not part of the project and have to survive.
    form->cmdClearProject_Click();
    for (const char* name : { "PROJNAME", "PROJNUM", "PROJLOC", "PROJENG", "PROJARC", "PROJREF" })
        EXPECT_EQ(field(4, name), QString()) << name;
    EXPECT_EQ(field(4, "NAME"), QStringLiteral("Badger State Air Balance"));
    EXPECT_EQ(field(4, "PREPARED"), QStringLiteral("Jordan Ellis"));
}

TEST_F(CustomerBannerTest, DeleteFromTheListAsksNothing)
{
    CustomerBanner* form = open();
    pickInList(form, 5);
    form->cmdDelete_Click();
    EXPECT_EQ(field(5, "CODE"), QStringLiteral("<none>"));
    EXPECT_FALSE(form->inCardView());
    EXPECT_EQ(form->MSFlexGrid1->rowCount(), 6);
    // The global moves on to the row that becomes current and does not keep 5, a code that no
    // longer has a card. No answer was queued, and the empty message list confirms that nothing
    // was asked.
    EXPECT_EQ(gContractCode, form->listCurrentCode());
    EXPECT_GT(gContractCode, 0);
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(CustomerBannerTest, NewPreparerIsOfferedNextTime)
{
    CustomerBanner* form = open();
    // The card is only chosen in the list, never opened for editing. Closing still adds its
    // preparer to PERSONS.
    pickInList(form, 6); // prepared by Morgan Tate, whom PERSONS lacks
    EXPECT_FALSE(persons().contains(QStringLiteral("Morgan Tate")));
    close(form);
    EXPECT_TRUE(persons().contains(QStringLiteral("Morgan Tate")));

    // The window starts on card 6, where it was closed, so Edit opens that card without a choice
    // in the list. The new name has an apostrophe, which has to reach the table unharmed.
    form = open();
    form->cmdSearch_Click();
    form->txtPreparedBy->setText(QStringLiteral("Sean O'Hara"));
    close(form);
    EXPECT_EQ(persons(),
        QStringList({ "Chris Nakamura", "Dana Whitfield", "Jordan Ellis", "Morgan Tate", "Pat O'Reilly",
            "Sean O'Hara" }));
    form = open();
    // The box is filled from PERSONS when the window opens, so names added at a closing appear at
    // the next opening, with none of them chosen.
    EXPECT_EQ(offered(form->comboPersons), persons());
    EXPECT_EQ(form->comboPersons->currentIndex(), -1);
    close(form);
    // Known already, in another letter case: not added twice.
    form = open();
    form->cmdSearch_Click();
    form->txtPreparedBy->setText(QStringLiteral("sean o'hara"));
    close(form);
    EXPECT_EQ(persons().size(), 6);
}

TEST_F(CustomerBannerTest, DeletingAPreparerClearsEveryCardThatNamesThem)
{
    // Card 5 already names Pat O'Reilly. Naming him on card 3 as well shows that the deletion
    // reaches cards other than the one on screen. Card 1, with another preparer, is the control.
    gDbfDb->execute(QStringLiteral("contract"),
        QStringLiteral("update [contract] set [PREPARED]=? where [CODE]=3"),
        { QStringLiteral("Pat O'Reilly") });
    CustomerBanner* form = open();
    pickInList(form, 5);
    form->cmdSearch_Click();
    // In the dialog: the name with an apostrophe chosen, Delete, Yes, Close.
    dialogs().nextModalSteps.push_back([] {
        frmContacts* contacts = frmContacts::instance();
        EXPECT_EQ(contacts->windowTitle(), QStringLiteral("Contacts on File"));
        EXPECT_EQ(contacts->comboPersons->currentIndex(), -1);
        contacts->cmdDelete_Click(); // nothing chosen: nothing happens
        contacts->comboPersons->setCurrentIndex(
            contacts->comboPersons->findText(QStringLiteral("Pat O'Reilly")));
        // With No the person stays on file. Only the second click, answered Yes, deletes, and the
        // dialog's list is then read again.
        messages().setNextAnswer(platform::ResultNo);
        contacts->cmdDelete_Click();
        EXPECT_TRUE(persons().contains(QStringLiteral("Pat O'Reilly")));
        messages().setNextAnswer(platform::ResultYes);
        contacts->cmdDelete_Click();
        EXPECT_EQ(offered(contacts->comboPersons),
            QStringList({ "Chris Nakamura", "Dana Whitfield", "Jordan Ellis" }));
        contacts->cmdClose_Click();
        return 0;
    });
    form->cmdContacts_Click();
    // Three clicks on Delete but two questions: the one with nothing chosen asked nothing.
    EXPECT_EQ(messages().shownTexts(),
        QStringList({ "Are you sure you want to delete all references to this contact in Zephal?",
            "Are you sure you want to delete all references to this contact in Zephal?" }));
    EXPECT_FALSE(persons().contains(QStringLiteral("Pat O'Reilly")));
    EXPECT_EQ(field(5, "PREPARED"), QString());
    EXPECT_EQ(field(3, "PREPARED"), QString());
    EXPECT_EQ(field(1, "PREPARED"), QStringLiteral("Dana Whitfield"));
    EXPECT_EQ(
        offered(form->comboPersons), QStringList({ "Chris Nakamura", "Dana Whitfield", "Jordan Ellis" }));
    // The shown card is read again as the window becomes active: its preparer is gone too.
    form->Form_Activate();
    EXPECT_EQ(form->txtPreparedBy->text(), QString());
}

TEST_F(CustomerBannerTest, APreparerGoneMeanwhileIsNotDeleted)
{
    frmContacts* contacts = frmContacts::instance();
    // The name is chosen while it is still on file and removed behind the dialog's back, so the
    // dialog goes on offering a person that PERSONS no longer has.
    contacts->comboPersons->setCurrentIndex(contacts->comboPersons->findText(QStringLiteral("Jordan Ellis")));
    gDbfDb->execute(
        QStringLiteral("persons"), QStringLiteral("delete from [persons] where [NAME]='Jordan Ellis'"));
    // Two answers for two boxes, in the order they appear: Yes to the question, then OK to the
    // notice that the person was not found.
    messages().setNextAnswer(platform::ResultYes);
    messages().setNextAnswer(platform::ResultOk);
    contacts->cmdDelete_Click();
    EXPECT_EQ(messages().shownTexts().last(),
        QStringLiteral("Could not find that person on file.  Record was not deleted."));
    // When the person is not found the cards are left alone too, so Jordan Ellis stays on card 4.
    EXPECT_EQ(field(4, "PREPARED"), QStringLiteral("Jordan Ellis"));
}

TEST_F(CustomerBannerTest, AVanishedCardGivesWayToTheFirst)
{
    // Set before opening, this makes the window start on card 4 although card 1 has the mark.
    gContractCode = 4;
    CustomerBanner* form = open();
    EXPECT_EQ(form->shownCardCode(), 4);
    // Another window deletes card 4 and card 2.
    gDbfDb->execute(
        QStringLiteral("contract"), QStringLiteral("delete from [contract] where [CODE] in (2, 4)"));
    form->Form_Activate();
    EXPECT_EQ(form->shownCardCode(), 1);

    // "&Edit" on a row whose card is gone leaves the list, read again, in place.
    pickInList(form, 2);
    form->cmdSearch_Click();
    EXPECT_FALSE(form->inCardView());
    EXPECT_EQ(form->MSFlexGrid1->rowCount(), 5);

    // The card being edited vanishes before the window closes: the mark stays where it was.
    pickInList(form, 6);
    form->cmdSearch_Click();
    ASSERT_TRUE(form->inCardView());
    gDbfDb->execute(QStringLiteral("contract"), QStringLiteral("delete from [contract] where [CODE]=6"));
    // There is no card left to store or to mark. Without this rule the mark would be taken from
    // card 1 and given to nobody.
    form->cmdClose_Click();
    EXPECT_EQ(activeCodes(), QList<int>({ 1 }));
}

TEST_F(CustomerBannerTest, SelectFillsTheCartsProjectBoxes)
{
    const int32_t order = addProject();
    frmCart* cart = loadCart(order);
    // Installs the handler that the cart's look-up button calls, so it has to come before the
    // click.
    RegisterCardCommands(MainWindowSeam());
    ASSERT_TRUE(ProjectServices().showCustomerCards);
    dialogs().nextModalSteps.push_back([] {
        CustomerBanner* form = CustomerBanner::instance();
        // isVisibleTo() tells whether the button would show if the form did, so the check works
        // without the form being on screen. Select is offered here because the window was opened
        // for a cart.
        EXPECT_TRUE(form->cmdSelect->isVisibleTo(form));
        form->Form_Activate();
        pickInList(form, 5); // no city, prepared by Pat O'Reilly
        form->cmdSelect_Click();
        EXPECT_FALSE(CustomerBanner::isLoaded());
        return 0;
    });
    cart->cmdProjectLookUp_Click();
    // An empty queue proves that the step ran; had the look-up opened no dialog, the checks inside
    // the step would have been skipped unnoticed.
    EXPECT_TRUE(dialogs().nextModalSteps.empty());
    EXPECT_EQ(cart->txtProjectName->text(), QStringLiteral("Moorhead Ice Arena"));
    EXPECT_EQ(cart->txtProjectNumber->text(), QStringLiteral("Q24-0152"));
    EXPECT_EQ(cart->txtLocation->text(), QStringLiteral("Moorhead, MN"));
    EXPECT_EQ(cart->txtEngineer->text(), QStringLiteral("Valley Engineering Group"));
    EXPECT_EQ(cart->txtArchitect->text(), QString());
    // The card has no reference: the project keeps its name, under which the finder lists it.
    EXPECT_EQ(cart->txtReference->text(), QStringLiteral("Test Project"));
    // Select fills the boxes; storing the row now shows that what the boxes hold is also what
    // reaches the Orders table.
    cart->datOrders->updateRecord();
    EXPECT_EQ(
        gPriceDb->scalar(QStringLiteral("select [Reference] from [Orders] where [Order ID]=?"), { order }),
        QVariant(QStringLiteral("Test Project")));
    const QVariant contractor
        = gPriceDb->scalar(QStringLiteral("select [Contractor] from [Orders] where [Order ID]=?"), { order });
    // The card has no city, so the street is followed directly by the empty line and the contact,
    // as in the case no_city_drops_the_whole_line.
    EXPECT_EQ(contractor.toString(),
        QStringLiteral("Red River Controls\r\nUnit 4, 220 Main Avenue\r\n\r\nLuis Ortega\r\n"
                       "Phone: (701) 555-0142  Fax: (701) 555-0143"));
    const QVariant submitted = gPriceDb->scalar(
        QStringLiteral("select [Submitted By] from [Orders] where [Order ID]=?"), { order });
    EXPECT_EQ(submitted.toString(),
        QStringLiteral(
            "Northstar Air Systems\r\n2400 Lakeshore Drive, Suite 210\r\nMinneapolis, MN 55416  USA\r\n"
            "\r\nPat O'Reilly\r\nPhone: (612) 555-0142  Fax: (612) 555-0143"));
    // Closing after Select marked the chosen card.
    EXPECT_EQ(activeCodes(), QList<int>({ 5 }));
}

// A card's reference names the project: Select gives it to the project.
TEST_F(CustomerBannerTest, SelectGivesTheCardsReferenceToTheProject)
{
    const int32_t order = addProject();
    frmCart* cart = loadCart(order);
    RegisterCardCommands(MainWindowSeam());
    dialogs().nextModalSteps.push_back([] {
        CustomerBanner* form = CustomerBanner::instance();
        form->Form_Activate();
        // Unlike card 5, this card has a reference, so it replaces the name "Test Project" that
        // the project started with.
        pickInList(form, 4); // reference "Alternate 3"
        form->cmdSelect_Click();
        return 0;
    });
    cart->cmdProjectLookUp_Click();
    EXPECT_EQ(cart->txtReference->text(), QStringLiteral("Alternate 3"));
    EXPECT_EQ(cart->txtProjectName->text(), QStringLiteral("Capitol Square Offices"));
    // The Order and Quotation tabs show the new name at once, and storing the row keeps it.
    EXPECT_EQ(cart->txtProjectIDOrder->text(), QStringLiteral("Alternate 3"));
    EXPECT_EQ(cart->txtProjectIDQuotation->text(), QStringLiteral("Alternate 3"));
    // The tabs are checked again after storing, because writing the row could bring the old name
    // back into them.
    cart->datOrders->updateRecord();
    EXPECT_EQ(
        gPriceDb->scalar(QStringLiteral("select [Reference] from [Orders] where [Order ID]=?"), { order }),
        QVariant(QStringLiteral("Alternate 3")));
    EXPECT_EQ(cart->txtProjectIDOrder->text(), QStringLiteral("Alternate 3"));
}

TEST_F(CustomerBannerTest, SelectFillsTheQuickSubmittalsBoxesWhenNoCartIsOpen)
{
    // The precondition of the test: with a cart loaded, this would not show that the cards can
    // serve the quick submittal on its own.
    ASSERT_FALSE(frmCart::isLoaded());
    RegisterCardCommands(MainWindowSeam());
    // The window's own project boxes, without its scratch project: Select writes the boxes only.
    frmQuickSubmittal* quick = frmQuickSubmittal::instance();
    EXPECT_TRUE(quick->cmdProjectLookUp->isEnabled());
    dialogs().nextModalSteps.push_back([] {
        CustomerBanner* form = CustomerBanner::instance();
        EXPECT_TRUE(form->cmdSelect->isVisibleTo(form));
        form->Form_Activate();
        pickInList(form, 5);
        form->cmdSelect_Click();
        return 0;
    });
    quick->cmdProjectLookUp_Click();
    EXPECT_TRUE(dialogs().nextModalSteps.empty());
    EXPECT_EQ(quick->txtProjectName->text(), QStringLiteral("Moorhead Ice Arena"));
    EXPECT_EQ(quick->txtProjectNumber->text(), QStringLiteral("Q24-0152"));
    EXPECT_EQ(quick->txtEngineer->text(), QStringLiteral("Valley Engineering Group"));
    // The text box gives its lines back separated by a plain line feed, so the expected text has
    // \n where the stored blocks have \r\n.
    EXPECT_TRUE(quick->txtContractor->toPlainText().startsWith(QStringLiteral("Red River Controls\nUnit 4")));
    EXPECT_TRUE(quick->txtSubmittedBy->toPlainText().contains(QStringLiteral("\nPat O'Reilly\n")));
    quick->unload();
    // Carries out the deferred deletion at once, so the window is gone before the fixture takes
    // down what it uses.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CustomerBannerTest, MainWindowCommandShowsTheCardsWithoutSelect)
{
    MenuForm menu;
    // Here the commands are registered with a real menu form's seam, so that command 2 can be run
    // through the menu itself.
    RegisterCardCommands(menu.seam());
    ASSERT_TRUE(menu.hasCommandHandler(2));
    menu.CommandBarsFrame1_Execute(2);
    ASSERT_TRUE(CustomerBanner::isLoaded());
    CustomerBanner* form = CustomerBanner::instance();
    EXPECT_TRUE(form->isVisible());
    // Opened from the menu the window is not modal, so Execute returns with it still open. There
    // is no project to fill, and Select is hidden.
    EXPECT_FALSE(form->isModal());
    EXPECT_FALSE(form->cmdSelect->isVisibleTo(form));
    // Closed while menu still exists, as the local menu form is destroyed at the end of the test
    // body, before TearDown() runs.
    close(form);
}

} // namespace
