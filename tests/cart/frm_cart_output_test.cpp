// The cart's output operation on the Order tab and for the e-mailed order, through the print sink
// and the dialog recorder, with a small order layout of the test's own.

#include "cart_window_fixture.h"
#include "fake_order_layout.h"

#include "cart/cart_window_seam.h"
#include "platform/gui/data_control.h"
#include "platform/gui/report_preview.h"
#include "platform/message_service.h"
#include "shell/gui/frm_email.h"
#include "support/modal_close.h"
#include "support/pdf_pages.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <memory>

namespace {

using testing_support::CartWindowTest;
using testing_support::dialogs;
using testing_support::FakeOrderLayouts;
using testing_support::messages;
using testing_support::printer;

const char* const kIncomplete
    = "This order has missing CFM/SP or RPM information - it cannot be printed until it is completed.";

class CartOutput : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        mLayouts.install();
    }
    void TearDown() override
    {
        CartReports().order = nullptr;
        CartWindowTest::TearDown();
    }

    // A fan group: its BLOWERS line with the duty, and lines of the given types.
    void addFan(
        int32_t order, int32_t group, const QString& model, QVariantMap duty, const QStringList& others = {})
    {
        duty.insert(QStringLiteral("Item Name"), model);
        addLine(order, group, QStringLiteral("BLOWERS"), 1, 4000, 2200, 2860, duty);
        for (const QString& type : others)
            addLine(order, group, type, 1, 500, 275, 358, { { "Item Name", type.toLower() } });
    }

    // A project of three priced fans, each with its duty.
    int32_t threeFans()
    {
        const int32_t order = addProject();
        const QStringList priced { "MOTORS", "DRIVES" };
        addFan(order, 1, "BC-240", { { "CFM", 5000 }, { "SP", 1.5 }, { "RPM", 1150 } }, priced);
        addFan(order, 2, "BC-270", { { "CFM", 7000 }, { "SP", 2 }, { "RPM", 0 } }, priced);
        addFan(order, 3, "AF-330", { { "RPM", 900 } }, priced);
        return order;
    }

    // Shows a tab as a click does; the workbench's own handling (which loads a fan) is left out.
    void showTab(frmCart* form, int tab)
    {
        form->mIgnoreTabClick = tab == kWorkbenchTab;
        form->ssTab->setCurrentIndex(tab);
        form->mIgnoreTabClick = false;
    }

    QString orderPdf() const { return QDir(mTemp.path()).filePath(QStringLiteral("order.pdf")); }

    FakeOrderLayouts mLayouts;
};

TEST_F(CartOutput, OrderRowsOfTheDecisionTable)
{
    enum Output { None, Preview, Print, Pdf };
    struct Case {
        const char* name;
        int tab;
        int16_t mode;
        Output output;
    };
    const Case cases[] = {
        { "order_tab_preview", kOrderTab, frmCart::kOutputPreview, Preview },
        { "order_tab_print", kOrderTab, frmCart::kOutputPrint, Print },
        { "pdf_from_the_order_tab", kOrderTab, frmCart::kOutputPdf, Pdf },
        { "pdf_from_the_cart_tab", kCartTab, frmCart::kOutputPdf, Pdf },
        { "pdf_from_the_quotation_tab", kQuotationTab, frmCart::kOutputPdf, Pdf },
        { "pdf_from_the_workbench_tab", kWorkbenchTab, frmCart::kOutputPdf, Pdf },
        { "cart_tab_preview", kCartTab, frmCart::kOutputPreview, None },
        { "other_items_tab_print", kOtherItemsTab, frmCart::kOutputPrint, None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmCart* form = loadCart(threeFans());
        showTab(form, c.tab);
        form->txtOrderPDFFilename->setText(orderPdf());
        QFile::remove(orderPdf());
        mLayouts.made = 0;
        const int jobsBefore = int(printer().jobFiles.size());
        const qsizetype callsBefore = printer().calls.size();
        int previewPages = 0;
        if (c.output == Preview) {
            dialogs().nextModalSteps.push_back([&] {
                previewPages = form->mOutputReport ? form->mOutputReport->pageCount() : -1;
                return 0;
            });
        }

        form->PrintQuotationOrOrder(c.mode);

        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        EXPECT_TRUE(dialogs().nextModalSteps.empty());
        // The counting run and the output run, each on a fresh layout.
        EXPECT_EQ(mLayouts.made, c.output == None ? 0 : 2);
        EXPECT_EQ(dialogs().calls.contains(QStringLiteral("modal:rptOrderTest")), c.output == Preview);
        EXPECT_GE(previewPages, c.output == Preview ? 3 : 0);
        EXPECT_EQ(int(printer().jobFiles.size()) - jobsBefore, c.output == Print ? 1 : 0);
        // A print goes out through the print dialog, where the printer or a PDF file is chosen.
        EXPECT_EQ(
            printer().calls.mid(callsBefore).contains(QStringLiteral("dialog:Print")), c.output == Print);
        EXPECT_EQ(QFileInfo(orderPdf()).isFile(), c.output == Pdf);
        if (c.output == Pdf)
            EXPECT_EQ(testing_support::pdfPageCount(orderPdf()), gReportPageCount);
        EXPECT_EQ(form->mOutputReport, nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        form->unload();
        dialogs().calls.clear();
    }
}

// A print the user cancels in the print dialog prints nothing and says nothing.
TEST_F(CartOutput, ACancelledPrintDialogPrintsNothing)
{
    frmCart* form = loadCart(threeFans());
    showTab(form, kOrderTab);
    printer().nextDialogAnswers.push_back(false);
    form->PrintQuotationOrOrder(frmCart::kOutputPrint);
    EXPECT_EQ(printer().calls, QStringList { QStringLiteral("dialog:Print") });
    EXPECT_TRUE(printer().jobFiles.isEmpty());
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_EQ(form->mOutputReport, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    form->unload();
}

// Every page of the printed order carries its number and the total of the counting run.
TEST_F(CartOutput, PrintedPagesCountFromTheFirstRun)
{
    frmCart* form = loadCart(threeFans());
    showTab(form, kOrderTab);
    form->PrintQuotationOrOrder(frmCart::kOutputPrint);
    ASSERT_EQ(printer().jobFiles.size(), 1);
    const QString job = printer().jobFiles.first();
    const int pages = testing_support::pdfPageCount(job);
    ASSERT_GE(pages, 3);
    EXPECT_EQ(gReportPageCount, pages);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_TRUE(testing_support::pdfPageText(job, page).contains(
            QStringLiteral("Page: %1 of %2").arg(page).arg(pages)));
    }
    EXPECT_TRUE(testing_support::pdfPageText(job, 1).contains(QStringLiteral("BC-240")));
    EXPECT_TRUE(testing_support::pdfPageText(job, 3).contains(QStringLiteral("AF-330")));
}

// With no lines the join yields the project row alone: nothing runs on any tab, in any mode. A
// project that holds only other makers' items is told why, not left without a word or called empty.
TEST_F(CartOutput, AnEmptyCartIsRefusedOnEveryTab)
{
    const struct {
        const char* name;
        bool otherItems;
        const char* said;
    } cases[] = {
        { "empty", false, "Cart is empty" },
        { "other items only", true,
            "Cart is empty: this project holds other makers' items only.  The quotation and the order list "
            "the fans in the cart, with the other items beneath them, so there is nothing to print until a "
            "fan is placed in the cart." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t order = addProject();
        if (c.otherItems)
            addOtherItem(order, 1, 12640, 15420.8, 18328, QStringLiteral("Coated dehumidifier coil section"));
        frmCart* form = loadCart(order);
        form->txtOrderPDFFilename->setText(orderPdf());
        for (int tab = 0; tab < kCartTabCount; ++tab) {
            for (int16_t mode : { frmCart::kOutputPreview, frmCart::kOutputPrint, frmCart::kOutputPdf }) {
                SCOPED_TRACE(QStringLiteral("tab %1 mode %2").arg(tab).arg(mode).toStdString());
                showTab(form, tab);
                mLayouts.made = 0;
                messages().clear();
                messages().setNextAnswer(1);
                dialogs().calls.clear();
                form->PrintQuotationOrOrder(mode);
                ASSERT_EQ(messages().shown().size(), 1);
                EXPECT_EQ(messages().shown().first().text, c.said);
                EXPECT_EQ(messages().shown().first().style, platform::MsgOk);
                EXPECT_EQ(mLayouts.made, 0);
                EXPECT_TRUE(dialogs().calls.isEmpty());
                EXPECT_TRUE(printer().jobFiles.isEmpty());
                EXPECT_FALSE(QFileInfo::exists(orderPdf()));
                EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            }
        }
        form->unload();
    }
}

// A typed but unapplied multiplier stops the Quotation tab in every mode, before anything is
// stored or read; the Order tab prints with it.
TEST_F(CartOutput, PendingRecalculateRefusesOnlyOnTheQuotationTab)
{
    for (int16_t mode : { frmCart::kOutputPreview, frmCart::kOutputPrint, frmCart::kOutputPdf }) {
        SCOPED_TRACE(mode);
        frmCart* form = loadCart(threeFans());
        showTab(form, kQuotationTab);
        form->txtNewMultiplier->setText(QStringLiteral("0.5"));
        ASSERT_TRUE(form->cmdApply->isEnabled());
        form->txtOrderPDFFilename->setText(orderPdf());
        gReportPageCount = 7;
        messages().clear();
        messages().setNextAnswer(1);
        mLayouts.made = 0;
        form->PrintQuotationOrOrder(mode);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown().first().text,
            "Please click on the Recalculate button to use the new multiplier/mark-up percentages.");
        EXPECT_EQ(messages().shown().first().icon(), platform::MsgInformation);
        EXPECT_EQ(mLayouts.made, 0);
        EXPECT_EQ(gReportPageCount, 7);
        EXPECT_TRUE(form->datReports->recordSource().isEmpty());
        EXPECT_FALSE(QFileInfo::exists(orderPdf()));

        showTab(form, kOrderTab);
        if (mode != frmCart::kOutputPdf) {
            form->PrintQuotationOrOrder(frmCart::kOutputPrint);
            EXPECT_EQ(mLayouts.made, 2);
        }
        form->unload();
    }
    EXPECT_EQ(printer().jobFiles.size(), 2);
}

// Only a fan whose group holds more than one motor or drive line needs its duty: the fan speed,
// or both airflow and pressure. The first fan lacking it stops print and PDF and becomes the
// Order grid's current line.
TEST_F(CartOutput, CompletenessOfTheFansDuty)
{
    struct Case {
        const char* name;
        QStringList lines;
        QVariantMap duty;
        bool incomplete;
    };
    const QVariant null;
    const Case cases[] = {
        { "one_motor_and_no_duty", { "MOTORS" }, { { "CFM", 0 }, { "SP", 0 }, { "RPM", 0 } }, false },
        { "options_only_and_no_duty", { "OPTION", "OPTION", "PART" }, {}, false },
        { "motor_drive_airflow_without_pressure", { "MOTORS", "DRIVES" },
            { { "CFM", 5000 }, { "SP", 0 }, { "RPM", 0 } }, true },
        { "motor_drive_pressure_without_airflow", { "MOTORS", "DRIVES" }, { { "SP", 1.25 } }, true },
        { "motor_drive_airflow_and_pressure", { "MOTORS", "DRIVES" },
            { { "CFM", 5000 }, { "SP", 1.25 }, { "RPM", 0 } }, false },
        { "motor_drive_speed_alone", { "MOTORS", "DRIVES" }, { { "RPM", 1150 } }, false },
        { "three_drive_lines_all_null", { "DRIVES", "DRIVES", "DRIVES" }, { { "CFM", null }, { "SP", null } },
            true },
        { "two_motors_no_duty", { "MOTORS", "MOTORS" }, {}, true },
    };
    for (const Case& c : cases) {
        for (int16_t mode : { frmCart::kOutputPrint, frmCart::kOutputPdf }) {
            SCOPED_TRACE(QStringLiteral("%1 mode %2").arg(QLatin1String(c.name)).arg(mode).toStdString());
            const int32_t order = addProject();
            addFan(order, 1, "BC-240", { { "CFM", 5000 }, { "SP", 1.5 }, { "RPM", 1150 } },
                { "MOTORS", "DRIVES" });
            addFan(order, 2, "BC-270", c.duty, c.lines);
            addFan(order, 3, "BC-300", { { "RPM", 800 } }, { "MOTORS", "DRIVES" });
            frmCart* form = loadCart(order);
            showTab(form, kOrderTab);
            form->txtOrderPDFFilename->setText(orderPdf());
            QFile::remove(orderPdf());
            const int jobs = int(printer().jobFiles.size());
            messages().clear();
            if (c.incomplete)
                messages().setNextAnswer(1);
            mLayouts.made = 0;

            form->PrintQuotationOrOrder(mode);

            if (c.incomplete) {
                EXPECT_EQ(messages().shownTexts(), QStringList { kIncomplete });
                EXPECT_EQ(mLayouts.made, 0);
                EXPECT_EQ(form->datOrderDetails->recordset().number(QStringLiteral("[Group ID]")), 2);
            } else {
                EXPECT_TRUE(messages().shownTexts().isEmpty());
                EXPECT_EQ(mLayouts.made, 2);
            }
            const bool written = mode == frmCart::kOutputPrint ? int(printer().jobFiles.size()) > jobs
                                                               : QFileInfo(orderPdf()).isFile();
            EXPECT_EQ(written, !c.incomplete);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        }
    }
}

// An incomplete order still previews after the message: the preview's own print tool does
// nothing, while saving and e-mailing work; a complete order's preview prints.
TEST_F(CartOutput, PreviewOfAnIncompleteOrderCannotPrint)
{
    for (bool incomplete : { true, false }) {
        SCOPED_TRACE(incomplete ? "incomplete" : "complete");
        const int32_t order = threeFans();
        if (incomplete)
            gPriceDb->execute(
                QStringLiteral("update [Order Details] set [RPM]=0, [SP]=0 where [Order ID]=? and "
                               "[Group ID]=2 and [Type]='BLOWERS'"),
                { order });
        frmCart* form = loadCart(order);
        showTab(form, kOrderTab);
        const QString saved = QDir(mTemp.path()).filePath(QStringLiteral("saved-order.pdf"));
        QFile::remove(saved);
        int printToolId = -1;
        int jobsFromPrintTool = -1;
        bool emailOpened = false;
        dialogs().nextModalSteps.push_back([&] {
            platform::Report* report = form->mOutputReport;
            if (!report)
                return 0;
            printToolId = report->tools[2].id;
            report->show(nullptr, false);
            platform::ReportPreview* preview = report->preview();
            const int jobs = int(printer().jobFiles.size());
            preview->toolClicked(2);
            jobsFromPrintTool = int(printer().jobFiles.size()) - jobs;
            dialogs().nextFileNames.push_back(saved);
            preview->clickTool(QStringLiteral("Save as &PDF"));
            QTimer::singleShot(0, [&] {
                emailOpened = frmEmail::isLoaded();
                if (emailOpened)
                    frmEmail::instance()->cmdCancel_Click();
            });
            preview->clickTool(QStringLiteral("&E-Mail"));
            report->closePreview();
            return 0;
        });
        messages().clear();
        if (incomplete)
            messages().setNextAnswer(1);

        form->PrintQuotationOrOrder(frmCart::kOutputPreview);

        EXPECT_EQ(messages().shownTexts(), incomplete ? QStringList { kIncomplete } : QStringList {});
        EXPECT_EQ(printToolId, incomplete ? 100 : 2);
        EXPECT_EQ(jobsFromPrintTool, incomplete ? 0 : 1);
        EXPECT_TRUE(QFileInfo(saved).isFile());
        EXPECT_TRUE(emailOpened);
        // The Order grid lists AF-330 (group 3) first; the incomplete fan becomes its current line.
        EXPECT_EQ(
            form->datOrderDetails->recordset().number(QStringLiteral("[Group ID]")), incomplete ? 2 : 3);
        form->unload();
    }
}

// The cart closed by its close box while a modal dialog of its own is up, as a screen reader's
// "press" reaches it past the dialog: the dialog ends first, as its Esc ends it, and the cart goes
// once the output command has returned; the preview, made with new and deleted after its loop,
// and the box, a local of the message service, are freed once.
TEST_F(CartOutput, ClosedUnderItsOwnDialog)
{
    const struct {
        const char* name;
        bool fans;
    } cases[] = {
        { "order_preview", true }, { "empty_cart_box", false }, // "Cart is empty"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frmCart* form = loadCart(c.fans ? threeFans() : addProject());
        showTab(form, kOrderTab);
        form->show();
        const QPointer<frmCart> window(form);
        testing_support::CloseUnderModal press(form, [form] { form->close(); });
        std::unique_ptr<testing_support::DesktopBoxes> boxes;
        if (c.fans) {
            // The preview as the command shows it: modal, owned by the cart.
            dialogs().nextModalSteps.push_back([form] {
                form->mOutputReport->show(form, true);
                return 0;
            });
        } else {
            boxes = std::make_unique<testing_support::DesktopBoxes>(form);
        }

        form->PrintQuotationOrOrder(frmCart::kOutputPreview);
        boxes.reset();

        EXPECT_TRUE(press.closed());
        EXPECT_TRUE(press.dialogInside());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        EXPECT_FALSE(frmCart::isLoaded());
        ASSERT_FALSE(window.isNull()) << "freed under the command that opened its dialog";
        EXPECT_EQ(form->mOutputReport, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}

// What the user typed is stored before the layouts read the project, and the price style sets
// whether the pricing reports show prices.
TEST_F(CartOutput, StoresTheProjectAndSetsThePriceSwitch)
{
    struct Case {
        int style;
        bool prices;
    };
    for (const Case& c : { Case { 2, false }, Case { 4, true }, Case { 1, true } }) {
        SCOPED_TRACE(c.style);
        frmCart* form = loadCart(threeFans());
        showTab(form, kOrderTab);
        form->optPricing[c.style]->setChecked(true);
        gShowPricesOnReports = !c.prices;
        form->txtOtherInstructions->setText(QStringLiteral("Deliver to dock 4"));
        form->PrintQuotationOrOrder(frmCart::kOutputPrint);
        EXPECT_EQ(gShowPricesOnReports, c.prices);
        ASSERT_FALSE(printer().jobFiles.isEmpty());
        EXPECT_TRUE(testing_support::pdfPageText(printer().jobFiles.last(), 1).contains("Deliver to dock 4"));
        EXPECT_EQ(platform::textOf(
                      gPriceDb->scalar(QStringLiteral("select [Other Instructions] from [Orders] where "
                                                      "[Order ID]=?"),
                          { gOrderId })),
            "Deliver to dock 4");
        form->unload();
    }
}

// A layout that cannot be made ends the output through the error box, the pointer restored.
TEST_F(CartOutput, AFailureIsShownAndEndsTheOutput)
{
    CartReports().order = [](frmCart&) -> std::unique_ptr<platform::Report> {
        throw std::runtime_error("The order layout could not be loaded.");
    };
    frmCart* form = loadCart(threeFans());
    showTab(form, kOrderTab);
    messages().setNextAnswer(1);
    form->PrintQuotationOrOrder(frmCart::kOutputPrint);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text, "The order layout could not be loaded.");
    EXPECT_EQ(messages().shown().first().icon(), platform::MsgCritical);
    EXPECT_TRUE(printer().jobFiles.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The order's buttons work once the order layout exists and stay greyed without it.
TEST_F(CartOutput, OrderButtonsFollowTheLayout)
{
    for (bool installed : { true, false }) {
        SCOPED_TRACE(installed);
        if (!installed)
            CartReports().order = nullptr;
        frmCart* form = loadCart(threeFans());
        for (QPushButton* button : { form->cmdPreviewOrder, form->cmdPrintOrder, form->cmdEmailOrder })
            EXPECT_EQ(button->isEnabled(), installed) << button->objectName().toStdString();
        // Without their layouts the quotation's buttons stay greyed.
        EXPECT_FALSE(form->cmdPreviewQuotation->isEnabled());
        EXPECT_FALSE(form->cmdPrintQuotation->isEnabled());
        if (installed) {
            showTab(form, kOrderTab);
            form->cmdPrintOrder->click();
            EXPECT_EQ(printer().jobFiles.size(), 1);
        }
        form->unload();
        // A fresh window reads the seam when it is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
