// The e-mailed order from a pinned clock, and the reminders to send the order when the cart
// closes, with the dialogs answered from a script.

#include "cart_window_fixture.h"
#include "fake_order_layout.h"

#include "cart/cart_services.h"
#include "cart/frm_warning.h"
#include "platform/app_settings.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gui/data_control.h"
#include "platform/mail.h"
#include "platform/message_service.h"
#include "shell/gui/frm_email.h"
#include "shell/maker_contact.h"
#include "support/pdf_pages.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <sqlite3.h>

namespace {

using testing_support::CartWindowTest;
using testing_support::dialogs;
using testing_support::FakeOrderLayouts;
using testing_support::messages;

const char* const kEmailQuestion = "Would you like to email this order in to Brulex?";

// 7 March, 01:02:03: second 3723 of the day.
const QDateTime kMoment(QDate(2026, 3, 7), QTime(1, 2, 3));

// The warning window's answer (below).
std::function<int()> answerWarning(bool tick, bool yes, QStringList* shown);

class EmailOrder : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        mLayouts.install();
        platform::setClockOverride(kMoment);
        mPath = platform::resolvePath(gDataPath, QStringLiteral("Reports/Email/ZephalOrder_03073723.pdf"));
    }
    void TearDown() override
    {
        CartReports().order = nullptr;
        CartWindowTest::TearDown();
    }

    int32_t pricedProject()
    {
        const int32_t order = addProject();
        addLine(order, 1, QStringLiteral("BLOWERS"), 1, 4000, 2200, 2860,
            { { "Item Name", "BC-240" }, { "CFM", 5000 }, { "SP", 1.5 }, { "RPM", 1150 } });
        addLine(order, 1, QStringLiteral("MOTORS"), 1, 900, 495, 644);
        addLine(order, 1, QStringLiteral("DRIVES"), 1, 300, 165, 215);
        return order;
    }

    // What the e-mail window shows when it opens; the user cancels it.
    std::function<int()> emailStep(QStringList* fields)
    {
        return [fields] {
            frmEmail* f = frmEmail::instance();
            *fields << f->lblAttachment->text() << f->txtDisplayName->text() << f->txtSubject->text()
                    << f->txtBody->toPlainText() << (f->chkEmailOrder->isChecked() ? "order" : "report")
                    << (f->optFormat[0]->isChecked() ? "pdf" : "other");
            for (QRadioButton* format : f->optFormat)
                *fields << (format->isEnabled() ? "enabled" : "disabled");
            f->cmdCancel_Click();
            return 0;
        };
    }

    // Both reminders on, as a new installation has them.
    static void remindersOn()
    {
        platform::SaveSetting(
            QLatin1String(kDontShowWarningsSection), QStringLiteral("EmailOrder"), QString());
        platform::SaveSetting(QLatin1String(kDontShowWarningsSection), QStringLiteral("FaxOrder"), QString());
    }

    // A cart loaded on the project whose order the e-mail window has sent.
    frmCart* cartWithOrderSent(int32_t order)
    {
        frmCart* form = loadCart(order);
        dialogs().nextModalSteps.push_back([] {
            frmEmail::instance()->cmdSend_Click();
            return 0;
        });
        form->cmdEmailOrder_Click();
        return form;
    }

    // The project reopened and closed unchanged: the e-mail question comes (answered No, as the
    // fax note after it is) only when reminded.
    // An edit made in the reopened window before it closes counts.
    void expectReopenedAndClosed(
        int32_t order, bool reminded, const std::function<void(frmCart*)>& edit = nullptr)
    {
        dialogs().calls.clear();
        QStringList shown;
        if (reminded) {
            dialogs().nextModalSteps.push_back(answerWarning(false, false, &shown));
            dialogs().nextModalSteps.push_back(answerWarning(false, false, &shown));
        }
        frmCart* reopened = loadCart(order);
        if (edit)
            edit(reopened);
        EXPECT_TRUE(reopened->unload());
        EXPECT_EQ(shown.value(1), reminded ? QString::fromLatin1(kEmailQuestion) : QString());
        EXPECT_EQ(dialogs().calls.contains(QStringLiteral("modal:frmWarning")), reminded);
        EXPECT_TRUE(dialogs().nextModalSteps.empty());
        QFile::remove(mPath);
    }

    FakeOrderLayouts mLayouts;
    QString mPath;
};

TEST_F(EmailOrder, FileNameFromTheDayAndTheSecond)
{
    struct Case {
        const char* name;
        QDateTime moment;
        const char* file;
    };
    const Case cases[] = {
        { "early_morning", kMoment, "ZephalOrder_03073723.pdf" },
        { "midnight", QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0)), "ZephalOrder_12310.pdf" },
        { "last_second", QDateTime(QDate(2027, 1, 5), QTime(23, 59, 59)), "ZephalOrder_010586399.pdf" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QFileInfo path(frmCart::OrderPdfPath(c.moment));
        EXPECT_EQ(path.fileName(), c.file);
        EXPECT_EQ(path.absolutePath(), platform::resolvePath(gDataPath, QStringLiteral("Reports/Email")));
    }
}

// The order is written into a folder made for it and handed to the e-mail window with the
// sales desk, subject and body; cancelling the window still counts as e-mailed.
TEST_F(EmailOrder, WritesThePdfAndOpensTheEmailWindow)
{
    QDir(platform::resolvePath(gDataPath, QStringLiteral("Reports/Email"))).removeRecursively();
    frmCart* form = loadCart(pricedProject());
    QStringList fields;
    dialogs().nextModalSteps.push_back(emailStep(&fields));

    form->cmdEmailOrder_Click();

    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_EQ(form->txtOrderPDFFilename->text(), mPath);
    ASSERT_TRUE(QFileInfo(mPath).isFile());
    EXPECT_EQ(testing_support::pdfPageCount(mPath), gReportPageCount);
    EXPECT_TRUE(testing_support::pdfPageText(mPath, 1).contains(QStringLiteral("BC-240")));
    EXPECT_EQ(fields,
        (QStringList { mPath, kMakerSalesDesk.read(), "Zephal Email Order",
            "\nPlease process the attched Zephal Order\n", "order", "pdf", "disabled", "disabled",
            "disabled" }));
    EXPECT_TRUE(form->mOrderEmailed);
    EXPECT_FALSE(frmEmail::isLoaded());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A second order in the same second replaces the first file.
TEST_F(EmailOrder, AnOrderOfTheSameSecondReplacesTheOldFile)
{
    QDir().mkpath(QFileInfo(mPath).absolutePath());
    QFile old(mPath);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an earlier order");
    old.close();
    frmCart* form = loadCart(pricedProject());
    QStringList fields;
    dialogs().nextModalSteps.push_back(emailStep(&fields));
    form->cmdEmailOrder_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_GE(testing_support::pdfPageCount(mPath), 1);
    EXPECT_EQ(fields.value(0), mPath);
}

// Each failure says what went wrong and opens no e-mail window.
TEST_F(EmailOrder, FailuresOpenNoEmailWindow)
{
    const QString folder = QFileInfo(mPath).absolutePath();
    struct Case {
        const char* name;
        std::function<int32_t()> prepare;
        QStringList messages; // empty entry: any text
        QList<int> icons;
        bool folderAfter;
    };
    auto fileInPlaceOfFolder = [&] {
        QDir(folder).removeRecursively();
        QDir().mkpath(QFileInfo(folder).absolutePath());
        QFile blocker(folder);
        blocker.open(QIODevice::WriteOnly);
        return pricedProject();
    };
    auto folderInPlaceOfFile = [&] {
        QDir().mkpath(mPath);
        QFile inside(QDir(mPath).filePath(QStringLiteral("keep.txt")));
        inside.open(QIODevice::WriteOnly);
        return pricedProject();
    };
    auto emptyCart = [&] {
        QDir(folder).removeRecursively();
        return addProject();
    };
    // Other makers' items alone are no order for the maker: the box says why, as Print does.
    auto otherItemsOnly = [&] {
        QDir(folder).removeRecursively();
        const int32_t order = addProject();
        addOtherItem(order, 1, 12640, 15420.8, 18328, QStringLiteral("Coated dehumidifier coil section"));
        return order;
    };
    auto incomplete = [&] {
        const int32_t order = pricedProject();
        gPriceDb->execute(
            QStringLiteral("update [Order Details] set [RPM]=0, [SP]=0 where [Order ID]=?"), { order });
        return order;
    };
    // The output run cannot put its file in place: a folder has taken the name.
    auto exportFails = [&] {
        mLayouts.atReportEnd = [&](int layout, platform::Report&) {
            if (layout == 2) {
                QDir().mkpath(mPath);
                QFile inside(QDir(mPath).filePath(QStringLiteral("keep.txt")));
                inside.open(QIODevice::WriteOnly);
            }
        };
        return pricedProject();
    };
    bool pending = false;
    auto recalculatePending = [&] {
        pending = true;
        return pricedProject();
    };
    const int critical = platform::MsgCritical;
    const Case cases[] = {
        { "folder_cannot_be_made", fileInPlaceOfFolder,
            { "Could not make email directory under the reports folder" }, { critical }, false },
        { "old_file_cannot_be_deleted", folderInPlaceOfFile,
            { QStringLiteral("Could not delete the temp file ") + mPath }, { critical }, true },
        { "empty_cart", emptyCart, { "Cart is empty" }, { 0 }, true },
        { "other_items_only", otherItemsOnly,
            { "Cart is empty: this project holds other makers' items only.  The quotation and the order "
              "list the fans in the cart, with the other items beneath them, so there is nothing to print "
              "until a fan is placed in the cart." },
            { 0 }, true },
        // The output's own refusal or failure is the one box: no second about the file it did
        // not make.
        { "incomplete_order", incomplete,
            { "This order has missing CFM/SP or RPM information - it cannot be printed until it is "
              "completed." },
            { 0 }, true },
        { "export_fails", exportFails, { QString() }, { critical }, true },
        // From the Quotation tab with a basis typed and not recalculated, the output refuses
        // before the order is made.
        { "recalculate_pending", recalculatePending,
            { "Please click on the Recalculate button to use the new multiplier/mark-up percentages." },
            { platform::MsgInformation }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mLayouts.atReportEnd = nullptr;
        QDir(folder).removeRecursively();
        QFile::remove(folder);
        pending = false;
        frmCart* form = loadCart(c.prepare());
        if (pending) {
            form->ssTab->setCurrentIndex(kQuotationTab);
            form->txtNewMultiplier->setText(QStringLiteral("0.5"));
            ASSERT_TRUE(form->cmdApply->isEnabled());
        }
        messages().clear();
        for (int i = 0; i < c.messages.size(); ++i)
            messages().setNextAnswer(1);
        dialogs().calls.clear();

        form->cmdEmailOrder_Click();

        const QList<platform::MessageRequest> shown = messages().shown();
        ASSERT_EQ(shown.size(), c.messages.size()) << messages().shownTexts().join(" | ").toStdString();
        for (int i = 0; i < shown.size(); ++i) {
            if (!c.messages[i].isEmpty())
                EXPECT_EQ(shown[i].text, c.messages[i]);
            else
                EXPECT_FALSE(shown[i].text.isEmpty());
            EXPECT_EQ(shown[i].icon(), c.icons[i]) << i;
            EXPECT_EQ(shown[i].buttons(), platform::MsgOk) << i;
        }
        EXPECT_EQ(platform::folderExists(folder), c.folderAfter);
        EXPECT_FALSE(QFileInfo(mPath).isFile());
        EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmEmail")));
        EXPECT_FALSE(form->mOrderEmailed);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        mLayouts.atReportEnd = nullptr;
        QDir(mPath).removeRecursively();
        form->MarkOrderEmailed(); // closing without the reminders
        form->unload();
    }
}

// The warning dialog as the user answers it: ticks the box or not, presses Yes/OK or No; the
// title and text it showed are kept.
std::function<int()> answerWarning(bool tick, bool yes, QStringList* shown)
{
    return [=] {
        frmWarning* f = frmWarning::instance();
        *shown << f->windowTitle() << f->lblWarning->text();
        f->chkDontShowAgain->setChecked(tick);
        if (yes)
            f->cmdYes_Click();
        else
            f->cmdNo_Click();
        return 0;
    };
}

// A project removed behind the window (another copy of the program deleted it) still shows its
// lines in the grid, but has no order left: e-mailing it, and printing the order or the quotation,
// each say so in one box, and nothing is written or sent.
TEST_F(EmailOrder, AProjectRemovedBehindTheWindowIsNeitherSentNorPrinted)
{
    const QString gone = QStringLiteral(
        "This pricing project is no longer in the price database, so there is nothing to print.  Open "
        "another pricing file or start a new one.");
    struct Case {
        const char* name;
        std::function<void(frmCart*)> act;
    };
    const Case cases[] = {
        { "email_order", [](frmCart* form) { form->cmdEmailOrder_Click(); } },
        { "order_preview",
            [](frmCart* form) {
                form->ssTab->setCurrentIndex(kOrderTab);
                form->PrintQuotationOrOrder(frmCart::kOutputPreview);
            } },
        { "quotation_preview",
            [](frmCart* form) {
                form->ssTab->setCurrentIndex(kQuotationTab);
                form->PrintQuotationOrOrder(frmCart::kOutputPreview);
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t order = pricedProject();
        frmCart* form = loadCart(order);
        gPriceDb->execute(QStringLiteral("delete from [Orders] where [Order ID]=?"), { order });
        ASSERT_GT(form->datOrderDetails->rowCount(), 0);
        messages().clear();
        messages().setNextAnswer(1);
        dialogs().calls.clear();

        c.act(form);

        const QList<platform::MessageRequest> shown = messages().shown();
        ASSERT_EQ(shown.size(), 1) << messages().shownTexts().join(" | ").toStdString();
        EXPECT_EQ(shown[0].text, gone);
        EXPECT_EQ(shown[0].icon(), platform::MsgCritical);
        EXPECT_FALSE(QFileInfo(mPath).isFile());
        EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmEmail")));
        EXPECT_FALSE(form->mOrderEmailed);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);

        // Closing offers no order that is gone.
        messages().clear();
        dialogs().calls.clear();
        EXPECT_TRUE(form->unload());
        EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmWarning")))
            << dialogs().calls.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(EmailOrder, RemindersWhenTheCartCloses)
{
    const QString faxText
        = QStringLiteral("To place your order with Brulex please print and fax or email your order to ")
        + kMakerOrderFax.read() + QStringLiteral(" or ") + kMakerSalesDesk.read();
    struct Case {
        const char* name;
        bool lines;
        QStringList silenced;
        bool tick;
        bool emailYes;
        QStringList expected; // titles and texts shown, in order
        bool closes;
    };
    const QStringList both { "Email Order", kEmailQuestion, "Email/Fax Order", faxText };
    const Case cases[] = {
        { "no_then_ok", true, {}, false, false, both, true },
        { "yes_emails_and_stays_open", true, {}, false, true, { "Email Order", kEmailQuestion }, false },
        { "email_reminder_silenced", true, { "EmailOrder" }, false, false, { "Email/Fax Order", faxText },
            true },
        { "both_silenced", true, { "EmailOrder", "FaxOrder" }, false, false, {}, true },
        { "empty_cart", false, {}, false, false, {}, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remindersOn();
        for (const QString& key : c.silenced)
            platform::SaveSetting(QLatin1String(kDontShowWarningsSection), key, QStringLiteral("Yes"));
        frmCart* form = loadCart(c.lines ? pricedProject() : addProject());
        QStringList shown;
        QStringList emailFields;
        for (int i = 0; i < c.expected.size() / 2; ++i)
            dialogs().nextModalSteps.push_back(answerWarning(c.tick, c.emailYes, &shown));
        if (c.emailYes)
            dialogs().nextModalSteps.push_back(emailStep(&emailFields));

        EXPECT_EQ(form->unload(), c.closes);

        EXPECT_EQ(shown, c.expected);
        EXPECT_TRUE(dialogs().nextModalSteps.empty());
        if (c.emailYes) {
            EXPECT_EQ(emailFields.value(0), mPath);
            EXPECT_TRUE(form->mOrderEmailed);
            // The window is active again once the e-mail window has closed; the order sent is the
            // cart's, so closing reminds no more.
            form->Form_Activate();
            shown.clear();
            EXPECT_TRUE(form->unload());
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_FALSE(dialogs()
                             .calls.mid(dialogs().calls.lastIndexOf(QStringLiteral("modal:frmEmail")))
                             .contains(QStringLiteral("modal:frmWarning")));
        }
        dialogs().calls.clear();
        QFile::remove(mPath);
    }
}

// After an e-mail the reminders wait for a change to the cart, activations or not; "Do not show
// this warning again" then silences each reminder for good.
TEST_F(EmailOrder, RemindersSilencedForGoodAndBackOnceTheCartChanges)
{
    gSoundLevel = 3; // no animation on deleting a fan
    const int32_t order = pricedProject();
    addLine(order, 2, QStringLiteral("BLOWERS"), 2, 3000, 1650, 2145,
        { { "Item Name", "BC-180" }, { "CFM", 3000 }, { "SP", 1 }, { "RPM", 1400 } });
    frmCart* form = loadCart(order);
    QStringList emailFields;
    dialogs().nextModalSteps.push_back(emailStep(&emailFields));
    form->cmdEmailOrder_Click();
    ASSERT_TRUE(form->mOrderEmailed);
    // The e-mail window closes and the cart is active again, and again later.
    form->Form_Activate();
    form->Form_Activate();
    EXPECT_TRUE(form->mOrderEmailed);

    // The order as sent: the closing's steps, run without the window going, remind of nothing.
    dialogs().calls.clear();
    bool cancel = false;
    form->Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmWarning")));

    // A fan taken out of the cart makes it another order: both reminders, each silenced for good.
    ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 2));
    messages().setNextAnswer(platform::ResultYes);
    form->cmdDelete_Click();
    ASSERT_EQ(form->datOrderDetails->rowCount(), 1);
    form->Form_Activate();
    QStringList shown;
    dialogs().nextModalSteps.push_back(answerWarning(true, false, &shown));
    dialogs().nextModalSteps.push_back(answerWarning(true, true, &shown));
    EXPECT_TRUE(form->unload());
    EXPECT_EQ(shown.size(), 4);
    EXPECT_TRUE(WarningSilenced(QStringLiteral("EmailOrder")));
    EXPECT_TRUE(WarningSilenced(QStringLiteral("FaxOrder")));

    dialogs().calls.clear();
    EXPECT_TRUE(loadCart(order)->unload());
    EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmWarning")));
}

// The order sent is kept with the project: reopened and closed unchanged, it is not offered
// again, so a Yes never sends the same order twice. An e-mail window cancelled sent nothing, and
// a changed cart is another order: both are offered again after reopening.
TEST_F(EmailOrder, ASentOrderIsNotOfferedAgainAfterReopening)
{
    const auto recorder = std::make_shared<platform::RecordingMailService>();
    platform::setMailService(recorder);
    struct Case {
        const char* name;
        bool send;
        bool changeAfter;
        bool reminded;
    };
    const Case cases[] = {
        { "sent_unchanged", true, false, false },
        { "cancelled", false, false, true },
        { "sent_then_changed", true, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remindersOn();
        const int32_t order = pricedProject();
        frmCart* form = loadCart(order);
        dialogs().nextModalSteps.push_back([send = c.send] {
            frmEmail* email = frmEmail::instance();
            if (send)
                email->cmdSend_Click();
            else
                email->cmdCancel_Click();
            return 0;
        });
        form->cmdEmailOrder_Click();
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        // Within this opening neither asks again.
        dialogs().calls.clear();
        EXPECT_TRUE(form->unload());
        EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmWarning")));
        if (c.changeAfter)
            gPriceDb->execute(
                QStringLiteral(
                    "update [Order Details] set [Quantity]=2 where [Order ID]=? and [Type]='BLOWERS'"),
                { order });

        expectReopenedAndClosed(order, c.reminded);
    }
    EXPECT_EQ(recorder->sent.size(), 2);
    platform::setMailService(nullptr);
}

// Counts each statement that reads the project's lines.
static int CountLineReads(void* count, int action, const char* table, const char*, const char*, const char*)
{
    if (action == SQLITE_READ && table && QString::fromUtf8(table) == QLatin1String("Order Details"))
        ++*static_cast<int*>(count);
    return SQLITE_OK;
}

// The closing asks whether the order went out unchanged; an order never sent needs no reading of
// its lines for that, so a large project closes at once. One sent is still read and compared.
TEST_F(EmailOrder, TheClosingReadsTheLinesOnlyOfAnOrderOnceSent)
{
    const auto recorder = std::make_shared<platform::RecordingMailService>();
    platform::setMailService(recorder);
    for (const bool sent : { false, true }) {
        SCOPED_TRACE(sent ? "sent" : "never_sent");
        const int32_t order = pricedProject();
        frmCart* form = loadCart(order);
        if (sent) {
            dialogs().nextModalSteps.push_back([] {
                frmEmail::instance()->cmdSend_Click();
                return 0;
            });
            form->cmdEmailOrder_Click();
        }
        int reads = 0;
        sqlite3_set_authorizer(gPriceDb->native(), CountLineReads, &reads);
        const bool unchanged = form->OrderEmailedUnchanged();
        sqlite3_set_authorizer(gPriceDb->native(), nullptr, nullptr);
        EXPECT_EQ(unchanged, sent);
        EXPECT_EQ(reads > 0, sent);
        EXPECT_TRUE(form->unload());
    }
    platform::setMailService(nullptr);
}

// The mark of an order sent covers what the maker receives. What the documents printed after it
// write back to the lines leaves it standing: the grouped quotation's numbering of the fans, the
// submittal's do-not-print choices, its notes box giving back an empty text as none, and its
// drive boxes giving back a speed as text, which the database keeps as a whole number where it
// had a real one. A mark kept by an earlier version still holds for the lines it was made of.
// A quantity or a note changed is another order.
TEST_F(EmailOrder, WhatTheDocumentsWriteBackLeavesASentOrderSent)
{
    const auto recorder = std::make_shared<platform::RecordingMailService>();
    platform::setMailService(recorder);
    struct Case {
        const char* name;
        const char* change; // run on the project's BLOWERS line after the order is marked
        bool legacyMark;
        bool reminded;
    };
    const Case cases[] = {
        { "grouped_quotation_numbers_the_fans", "[Report Order]=7", false, false },
        { "submittal_choices_and_its_boxes",
            "[Hide Drives]=-1, [Hide Motor]=0, [User Notes]=NULL, [Motor RPM]='1725', [Turns Open]='2.5'",
            false, false },
        { "earlier_mark_unchanged_lines", nullptr, true, false },
        { "earlier_mark_numbered_again", "[Report Order]=3", true, false },
        { "quantity_changed", "[Quantity]=2", false, true },
        { "note_changed", "[User Notes]='Ship with the curb'", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remindersOn();
        const int32_t order = addProject();
        addLine(order, 1, QStringLiteral("BLOWERS"), 1, 4000, 2200, 2860,
            { { "Item Name", "BC-240" }, { "CFM", 5000 }, { "SP", 1.5 }, { "RPM", 1150 },
                { "User Notes", "" }, { "Motor RPM", 1725.0 }, { "Turns Open", 2.5 } });
        addLine(order, 1, QStringLiteral("MOTORS"), 1, 900, 495, 644);
        frmCart* form = cartWithOrderSent(order);
        EXPECT_TRUE(form->unload());
        if (c.legacyMark)
            gPriceDb->execute(QStringLiteral("update [Orders] set [Emailed Order]=? where [Order ID]=?"),
                { QString::fromLatin1(CartLinesDigest(*gPriceDb, order, CartDigest::Stored).toHex()),
                    order });
        if (c.change)
            gPriceDb->execute(
                QStringLiteral("update [Order Details] set %1 where [Order ID]=? and [Type]='BLOWERS'")
                    .arg(QLatin1String(c.change)),
                { order });

        expectReopenedAndClosed(order, c.reminded);
    }
    platform::setMailService(nullptr);
}

// The order prints the project's fields as well as its lines: a purchase order, an address, a
// carrier typed on the Orders tab after the e-mail makes it another order, in the same opening
// (the boxes are stored before the reminder is decided) and after reopening.
TEST_F(EmailOrder, AnOrderTabBoxTypedAfterTheEmailMakesAnotherOrder)
{
    const auto recorder = std::make_shared<platform::RecordingMailService>();
    platform::setMailService(recorder);
    struct Case {
        const char* name;
        std::function<void(frmCart*)> type;
    };
    const Case cases[] = {
        { "purchase_order", [](frmCart* f) { f->txtPurchaseOrder->setText(QStringLiteral("PO-4471")); } },
        { "ship_to", [](frmCart* f) { f->txtShipTo->setPlainText(QStringLiteral("Site office\nGate 3")); } },
        { "ship_via", [](frmCart* f) { f->txtShipVia->setText(QStringLiteral("Best way")); } },
        { "order_from", [](frmCart* f) { f->txtFrom->setPlainText(QStringLiteral("Another branch")); } },
        { "instructions",
            [](frmCart* f) { f->txtOtherInstructions->setText(QStringLiteral("Call first")); } },
        { "ship_by_date", [](frmCart* f) { f->dtStartDateTime->setDate(QDate(2026, 5, 4)); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remindersOn();
        const int32_t order = pricedProject();
        frmCart* form = cartWithOrderSent(order);
        c.type(form);
        QStringList shown;
        dialogs().nextModalSteps.push_back(answerWarning(false, false, &shown));
        dialogs().nextModalSteps.push_back(answerWarning(false, false, &shown));
        EXPECT_TRUE(form->unload());
        EXPECT_EQ(shown.value(1), QString::fromLatin1(kEmailQuestion));
        EXPECT_TRUE(dialogs().nextModalSteps.empty());
        dialogs().nextModalSteps.clear();

        expectReopenedAndClosed(order, true);
    }
    platform::setMailService(nullptr);
}

// Between two openings: a field the order prints changed is another order; the units switched
// change nothing it says. A mark of an earlier version, which covers the lines only, holds while
// the order is opened unchanged, and from that opening on covers the whole order, so that a box
// typed then makes it another order.
TEST_F(EmailOrder, AFieldTheOrderPrintsChangedSinceTheEmailIsAnotherOrder)
{
    const auto recorder = std::make_shared<platform::RecordingMailService>();
    platform::setMailService(recorder);
    enum class Mark { ThisRelease, EarlierLines, EarlierStored };
    struct Case {
        const char* name;
        Mark mark;
        const char* change; // on the project's [Orders] row between the openings
        bool metric; // the units when it is reopened
        std::function<void(frmCart*)> typeReopened;
        bool reminded;
    };
    const Case cases[] = {
        { "reference", Mark::ThisRelease, "[Reference]='Renamed job'", false, nullptr, true },
        { "ship_after_date", Mark::ThisRelease, "[Ship After Date]='2026-06-01 00:00:00'", false, nullptr,
            true },
        { "multiplier", Mark::ThisRelease, "[Multiplier]=45", false, nullptr, true },
        { "motor_box_unticked", Mark::ThisRelease, "[Motor 60 Cycle]=0", false, nullptr, true },
        { "unchanged_in_si_units", Mark::ThisRelease, nullptr, true, nullptr, false },
        { "not_printed_engineer", Mark::ThisRelease, "[Engineer]='Barr & Lund'", false, nullptr, false },
        { "earlier_lines_mark_unchanged", Mark::EarlierLines, nullptr, false, nullptr, false },
        { "earlier_stored_mark_unchanged", Mark::EarlierStored, nullptr, true, nullptr, false },
        { "earlier_lines_mark_then_purchase_order", Mark::EarlierLines, nullptr, false,
            [](frmCart* f) { f->txtPurchaseOrder->setText(QStringLiteral("PO-9")); }, true },
        { "earlier_stored_mark_then_ship_via", Mark::EarlierStored, nullptr, false,
            [](frmCart* f) { f->txtShipVia->setText(QStringLiteral("Collect")); }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        remindersOn();
        gMetricUnits = false;
        gImperialUnits = true;
        const int32_t order = pricedProject();
        frmCart* form = cartWithOrderSent(order);
        EXPECT_TRUE(form->unload());
        if (c.mark != Mark::ThisRelease) {
            const CartDigest kind = c.mark == Mark::EarlierLines ? CartDigest::Order : CartDigest::Stored;
            gPriceDb->execute(QStringLiteral("update [Orders] set [Emailed Order]=? where [Order ID]=?"),
                { QString::fromLatin1(CartLinesDigest(*gPriceDb, order, kind).toHex()), order });
        }
        if (c.change)
            gPriceDb->execute(
                QStringLiteral("update [Orders] set %1 where [Order ID]=?").arg(QLatin1String(c.change)),
                { order });
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;

        expectReopenedAndClosed(order, c.reminded, c.typeReopened);
    }
    gMetricUnits = false;
    gImperialUnits = true;
    platform::setMailService(nullptr);
}

} // namespace
