// The cart's order output with the real order layout on the demo's order projects: the printed
// pages, the incomplete fan, and the e-mailed order's PDF.

#include "cart/cart_window_fixture.h"
#include "cart/cart_window_seam.h"
#include "cart/workbench_tree.h"
#include "demodata/order_output_projects.h"
#include "demodata/quotation_projects.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "projects/rpt_group_quote.h"
#include "projects/rpt_new_quote_page2.h"
#include "projects/rpt_order.h"
#include "projects/rpt_rep_report.h"
#include "projects/rpt_summary_quotation.h"
#include "shell/gui/frm_email.h"
#include "support/pdf_pages.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

using testing_support::CartWindowTest;
using testing_support::dialogs;
using testing_support::messages;
using testing_support::printer;

class OrderOutput : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        CartReports().order = [](frmCart& cart) { return MakeOrderReport(cart); };
    }
    void TearDown() override
    {
        CartReports().order = nullptr;
        CartWindowTest::TearDown();
    }

    frmCart* openDemoProject(const char* reference)
    {
        const int32_t id = gPriceDb
                               ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                                   { QString::fromLatin1(reference) })
                               .toInt();
        EXPECT_GT(id, 0) << reference;
        frmCart* form = loadCart(id);
        form->ssTab->setCurrentIndex(kOrderTab);
        form->MarkOrderEmailed(); // closing without the reminders
        return form;
    }
};

// Print: every page numbered against the counting run's total, no page left empty at the end,
// and the order's totals after the last fan.
TEST_F(OrderOutput, PrintedOrderPagesAndTotals)
{
    for (const char* project : { demodata::kOrderQuoteProject, demodata::kOrderExportProject }) {
        SCOPED_TRACE(project);
        const int jobs = int(printer().jobFiles.size());
        openDemoProject(project)->PrintQuotationOrOrder(frmCart::kOutputPrint);
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        ASSERT_EQ(int(printer().jobFiles.size()), jobs + 1);
        const QString job = printer().jobFiles.last();
        const int pages = testing_support::pdfPageCount(job);
        ASSERT_GE(pages, 2);
        EXPECT_EQ(gReportPageCount, pages);
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const QString text = testing_support::pdfPageText(job, page);
            EXPECT_TRUE(text.contains(QStringLiteral("Page: %1 of %2").arg(page).arg(pages)));
            EXPECT_TRUE(text.contains(QStringLiteral("Tarno"))) << text.toStdString();
        }
        EXPECT_TRUE(testing_support::pdfPageText(job, pages).contains(QStringLiteral("Net Cost @")));
        frmCart::instance()->unload();
    }
}

// The demo's incomplete fan stops Print and the e-mailed order: nothing printed, no PDF, no
// e-mail window; the Order grid stands on that fan.
TEST_F(OrderOutput, TheIncompleteDemoFanStopsPrintAndEmail)
{
    platform::setClockOverride(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    frmCart* form = openDemoProject(demodata::kOrderGarageProject);
    const QString incomplete = QStringLiteral(
        "This order has missing CFM/SP or RPM information - it cannot be printed until it is completed.");
    messages().setNextAnswer(1);
    form->PrintQuotationOrOrder(frmCart::kOutputPrint);
    EXPECT_EQ(messages().shownTexts(), QStringList { incomplete });
    EXPECT_TRUE(printer().jobFiles.isEmpty());
    EXPECT_EQ(form->datOrderDetails->recordset().text(QStringLiteral("[Tag]")), "GEF-2");

    messages().clear();
    messages().setNextAnswer(1);
    messages().setNextAnswer(1);
    form->cmdEmailOrder_Click();
    const QString path = form->txtOrderPDFFilename->text();
    EXPECT_EQ(messages().shownTexts(),
        (QStringList { incomplete, QStringLiteral("Could not create the temp PDF file ") + path }));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmEmail")));
}

// The e-mailed order of a complete project: the PDF holds the same pages as the print.
TEST_F(OrderOutput, EmailedOrderHoldsTheOrderPages)
{
    platform::setClockOverride(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    frmCart* form = openDemoProject(demodata::kOrderQuoteProject);
    QString attachment;
    dialogs().nextModalSteps.push_back([&] {
        attachment = frmEmail::instance()->lblAttachment->text();
        frmEmail::instance()->cmdCancel_Click();
        return 0;
    });
    form->cmdEmailOrder_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    EXPECT_EQ(QFileInfo(attachment).fileName(), "ZephalOrder_121436000.pdf");
    const int pages = testing_support::pdfPageCount(attachment);
    ASSERT_GE(pages, 2);
    EXPECT_TRUE(
        testing_support::pdfPageText(attachment, 1).contains(QStringLiteral("Page: 1 of %1").arg(pages)));
    EXPECT_TRUE(testing_support::pdfPageText(attachment, 1).contains(QStringLiteral("LEF-1")));
}

// The cart's quotation output with the real quotation layouts and covers.
class QuotationOutput : public OrderOutput {
protected:
    void SetUp() override
    {
        OrderOutput::SetUp();
        CartReports().newQuotePage2 = [](frmCart& cart) { return MakeNewQuotePage2(cart); };
        CartReports().newSummaryQuotation = [](frmCart& cart) { return MakeNewSummaryQuotation(cart); };
        CartReports().groupQuote = [](frmCart& cart) { return MakeGroupQuote(cart); };
        CartReports().summaryQuotation = [](frmCart& cart) { return MakeSummaryQuotation(cart); };
        CartReports().repReport = [](frmCart& cart) { return MakeRepReport(cart); };
    }
    void TearDown() override
    {
        CartReports().newQuotePage2 = nullptr;
        CartReports().newSummaryQuotation = nullptr;
        CartReports().groupQuote = nullptr;
        CartReports().summaryQuotation = nullptr;
        CartReports().repReport = nullptr;
        OrderOutput::TearDown();
    }
};

// A quotation print the user cancels in the print dialog, in every price style: nothing printed,
// no box, no file.
TEST_F(QuotationOutput, ACancelledPrintDialogPrintsNothingInAnyPriceStyle)
{
    frmCart* form = openDemoProject(demodata::kOrderQuoteProject);
    form->ssTab->setCurrentIndex(kQuotationTab);
    const QDir reports(platform::resolvePath(gDataPath, QStringLiteral("Reports")));
    const QStringList filesBefore = reports.entryList(QDir::Files);
    for (size_t style = 0; style < form->optPricing.size(); ++style) {
        SCOPED_TRACE(form->optPricing[style]->text().toStdString());
        form->optPricing[style]->setChecked(true);
        printer().calls.clear();
        printer().nextDialogAnswers.push_back(false);
        form->PrintQuotationOrOrder(frmCart::kOutputPrint);
        EXPECT_EQ(printer().calls, QStringList { QStringLiteral("dialog:Print") });
        EXPECT_TRUE(printer().jobFiles.isEmpty());
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        EXPECT_EQ(form->mOutputReport, nullptr);
    }
    EXPECT_EQ(reports.entryList(QDir::Files), filesBefore);
    frmCart::instance()->unload();
}

// The printed fan of group 1 in the PDF the print dialog's printer received last: from "Item 1"
// to the next item. The PDF is kept for a person to look at when pictures are asked for.
QString PrintedItemOne(const QString& keepAs)
{
    const QString job = printer().jobFiles.last();
    const QString keep = testing_support::pictureFile(keepAs);
    if (!keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(job, keep);
    }
    QString text;
    for (int page = 1; page <= testing_support::pdfPageCount(job); ++page)
        text += testing_support::pdfPageText(job, page);
    const qsizetype from = text.indexOf(QStringLiteral("Item 1"));
    const qsizetype to = text.indexOf(QStringLiteral("Item 2"), from);
    return from < 0 ? QString() : text.mid(from, to < 0 ? -1 : to - from);
}

// The drive the fan was sold with beside the motor it was chosen for.
void ExpectSoldDrive(const QString& item)
{
    EXPECT_TRUE(item.contains(QStringLiteral("145 Fr"))) << item.toStdString();
    EXPECT_TRUE(item.contains(QStringLiteral("1VP44"))) << item.toStdString();
    EXPECT_FALSE(item.contains(QStringLiteral("1VP34"))) << item.toStdString();
}

// The Northfield hospital job's GK-20 taken onto the workbench, given its factory mounting there
// and placed back: the order and the quotation print the mounting at the price list's $85 beside
// the drive the fan was sold with, in inch-pound and SI units.
TEST_F(QuotationOutput, AMountingTickedOnTheBenchPrintsItsPriceBesideTheFansDrive)
{
    gSoundLevel = 3;
    gPriceField = QStringLiteral("US Price");
    gCanadaPricing = false;
    for (const bool si : { false, true }) {
        SCOPED_TRACE(si ? "SI" : "inch-pound");
        gMetricUnits = si;
        gImperialUnits = !si;
        const QString units = si ? QStringLiteral("-si.pdf") : QStringLiteral(".pdf");
        frmCart* form = openDemoProject(demodata::kQuoteHospital);
        ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Tag]"), QStringLiteral("EF-10")));
        form->cmdEdit_Click();
        ASSERT_TRUE(form->BenchHasFan());
        ASSERT_GT(gTreeMarkers.MountingLine, 0);
        const int mounting = form->pvTree->findKey(TreeNodeKey(gTreeMarkers.MountingLine));
        form->pvTree->setCheckState(mounting, 1);
        form->pvTree_NodeCheck(mounting);
        form->cmdSendToCart_Click();
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();

        form->ssTab->setCurrentIndex(kOrderTab);
        form->PrintQuotationOrOrder(frmCart::kOutputPrint);
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        ASSERT_FALSE(printer().jobFiles.isEmpty());
        const QString order = PrintedItemOne(QStringLiteral("kept-fan-order") + units);
        EXPECT_TRUE(
            order.contains(QRegularExpression(QStringLiteral("MTG-2\\s+Motor & Drives Mounting\\s+85\\.00"))))
            << order.toStdString();
        ExpectSoldDrive(order);

        // The quotation style that prints the fan's lines with their part numbers: the mounting
        // at the project's multiplier (.52 x 85).
        form->ssTab->setCurrentIndex(kQuotationTab);
        form->optPricing.back()->setChecked(true);
        form->PrintQuotationOrOrder(frmCart::kOutputPrint);
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        const QString quote = PrintedItemOne(QStringLiteral("kept-fan-quotation") + units);
        EXPECT_TRUE(quote.contains(
            QRegularExpression(QStringLiteral("MTG-2\\s+Motor & Drives Mounting\\s+44\\.20\\s+44\\.20"))))
            << quote.toStdString();
        ExpectSoldDrive(quote);
        {
            const QSignalBlocker quiet(form->cboList);
            form->cboList->setCurrentIndex(-1);
        }
        form->unload();
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

} // namespace
