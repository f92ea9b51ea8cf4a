// The order and the quotation of the demo's Northfield hospital job after its GK-20 was taken
// onto the workbench, given its factory mounting there and placed back in the cart: the printed
// pages, read from their PDFs, show the mounting at the price list's $85 and the drive the fan was
// sold with (its 1VP44 motor pulley), in inch-pound and SI units.

#include "cart/cart_window_fixture.h"
#include "cart/cart_window_seam.h"
#include "cart/workbench_tree.h"
#include "demodata/quotation_projects.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"
#include "projects/rpt_group_quote.h"
#include "projects/rpt_new_quote_page2.h"
#include "projects/rpt_order.h"
#include "projects/rpt_rep_report.h"
#include "projects/rpt_summary_quotation.h"
#include "support/pdf_pages.h"

#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>

namespace {

using testing_support::CartWindowTest;
using testing_support::messages;
using testing_support::printer;

class KeptFanDocuments : public CartWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        gMetricUnits = GetParam();
        gImperialUnits = !GetParam();
        gSoundLevel = 3;
        gPriceField = QStringLiteral("US Price");
        gCanadaPricing = false;
        CartReports().order = [](frmCart& cart) { return MakeOrderReport(cart); };
        CartReports().newQuotePage2 = [](frmCart& cart) { return MakeNewQuotePage2(cart); };
        CartReports().newSummaryQuotation = [](frmCart& cart) { return MakeNewSummaryQuotation(cart); };
        CartReports().groupQuote = [](frmCart& cart) { return MakeGroupQuote(cart); };
        CartReports().summaryQuotation = [](frmCart& cart) { return MakeSummaryQuotation(cart); };
        CartReports().repReport = [](frmCart& cart) { return MakeRepReport(cart); };
    }
    void TearDown() override
    {
        CartReports().order = nullptr;
        CartReports().newQuotePage2 = nullptr;
        CartReports().newSummaryQuotation = nullptr;
        CartReports().groupQuote = nullptr;
        CartReports().summaryQuotation = nullptr;
        CartReports().repReport = nullptr;
        if (frmCart::isLoaded()) {
            const QSignalBlocker quiet(frmCart::instance()->cboList);
            frmCart::instance()->cboList->setCurrentIndex(-1);
        }
        gMetricUnits = false;
        gImperialUnits = true;
        CartWindowTest::TearDown();
    }

    // The whole text of the PDF the print dialog's printer received last, which is kept for a
    // person to look at when pictures are asked for.
    QString printedText(const QString& name) const
    {
        const QString job = printer().jobFiles.last();
        const QString keep = testing_support::pictureFile(
            name + (GetParam() ? QStringLiteral("-si.pdf") : QStringLiteral(".pdf")));
        if (!keep.isEmpty()) {
            QFile::remove(keep);
            QFile::copy(job, keep);
        }
        QString text;
        for (int page = 1; page <= testing_support::pdfPageCount(job); ++page)
            text += testing_support::pdfPageText(job, page);
        return text;
    }
    // The printed fan of group 1: from "Item 1" to the next item.
    static QString itemText(const QString& text)
    {
        const qsizetype from = text.indexOf(QStringLiteral("Item 1"));
        const qsizetype to = text.indexOf(QStringLiteral("Item 2"), from);
        return from < 0 ? QString() : text.mid(from, to < 0 ? -1 : to - from);
    }
    // The drive the fan was sold with beside the motor it was chosen for.
    static void expectSoldDrive(const QString& item)
    {
        EXPECT_TRUE(item.contains(QStringLiteral("145 Fr"))) << item.toStdString();
        EXPECT_TRUE(item.contains(QStringLiteral("1VP44"))) << item.toStdString();
        EXPECT_FALSE(item.contains(QStringLiteral("1VP34"))) << item.toStdString();
    }
};

TEST_P(KeptFanDocuments, TheMountingTickedOnTheBenchPrintsItsPriceBesideTheFansDrive)
{
    const int32_t order = gPriceDb
                              ->scalar(QStringLiteral("select [Order ID] from [Orders] where [Reference]=?"),
                                  { QString::fromLatin1(demodata::kQuoteHospital) })
                              .toInt();
    ASSERT_GT(order, 0);
    frmCart* form = loadCart(order);
    messages().clear();

    // The boiler room exhaust (group 1): onto the bench, the mounting ticked, back into the cart.
    ASSERT_TRUE(form->datOrderDetails->findFirst(QStringLiteral("[Group ID]"), 1));
    form->cmdEdit_Click();
    ASSERT_TRUE(form->BenchHasFan());
    ASSERT_GT(gTreeMarkers.MountingLine, 0);
    const int mounting = form->pvTree->findKey(TreeNodeKey(gTreeMarkers.MountingLine));
    form->pvTree->setCheckState(mounting, 1);
    form->pvTree_NodeCheck(mounting);
    form->cmdSendToCart_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    ASSERT_DOUBLE_EQ(gPriceDb
                         ->scalar(QStringLiteral("select [Price] from [Order Details] where [Order ID]=? and "
                                                 "[Group ID]=1 and [Type]='MOUNTING'"),
                             { order })
                         .toDouble(),
        85);

    // The order, printed through the print dialog.
    form->MarkOrderEmailed(); // no e-mail reminder on the way
    form->ssTab->setCurrentIndex(kOrderTab);
    form->PrintQuotationOrOrder(frmCart::kOutputPrint);
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    ASSERT_FALSE(printer().jobFiles.isEmpty());
    const QString orderItem = itemText(printedText(QStringLiteral("kept-fan-order")));
    EXPECT_TRUE(
        orderItem.contains(QRegularExpression(QStringLiteral("MTG-2\\s+Motor & Drives Mounting\\s+85\\.00"))))
        << orderItem.toStdString();
    expectSoldDrive(orderItem);

    // The quotation in the style that prints the fan's lines with their part numbers: the
    // mounting at the project's multiplier (.52 x 85).
    form->ssTab->setCurrentIndex(kQuotationTab);
    form->optPricing.back()->setChecked(true);
    form->PrintQuotationOrOrder(frmCart::kOutputPrint);
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
    const QString quoteItem = itemText(printedText(QStringLiteral("kept-fan-quotation")));
    EXPECT_TRUE(quoteItem.contains(
        QRegularExpression(QStringLiteral("MTG-2\\s+Motor & Drives Mounting\\s+44\\.20\\s+44\\.20"))))
        << quoteItem.toStdString();
    expectSoldDrive(quoteItem);
    form->unload();
}

INSTANTIATE_TEST_SUITE_P(Units, KeptFanDocuments, ::testing::Values(false, true),
    [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "SI" : "InchPound"; });

} // namespace
