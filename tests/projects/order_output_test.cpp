// The cart's order output with the real order layout on the demo's order projects: the printed
// pages, the incomplete fan, and the e-mailed order's PDF.

#include "cart/cart_totals.h"
#include "cart/cart_window_fixture.h"
#include "cart/cart_window_seam.h"
#include "cart/workbench_tree.h"
#include "demodata/order_output_projects.h"
#include "demodata/quotation_projects.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/product_tree.h"
#include "platform/gui/report_page.h"
#include "platform/vb_numbers.h"
#include "projects/rpt_group_quote.h"
#include "projects/rpt_new_quote_page2.h"
#include "projects/rpt_order.h"
#include "projects/rpt_rep_report.h"
#include "projects/rpt_summary_quotation.h"
#include "shell/gui/frm_email.h"
#include "support/pdf_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTabWidget>
#include <sqlite3.h>

// Readable amounts in failure messages.
static void PrintTo(const Currency& amount, std::ostream* out)
{
    *out << amount.toString().toStdString();
}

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

// The demo's incomplete fan stops Print and the e-mailed order, and the preview shows the order
// after the box: each says so in that one box; nothing printed, no PDF, no e-mail window; the
// Order grid stands on that fan.
TEST_F(OrderOutput, TheIncompleteDemoFanStopsPrintAndEmail)
{
    platform::setClockOverride(QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)));
    frmCart* form = openDemoProject(demodata::kOrderGarageProject);
    const QString incomplete = QStringLiteral(
        "This order has missing CFM/SP or RPM information - it cannot be printed until it is completed.");
    struct Case {
        const char* name;
        std::function<void()> act;
        bool previewed;
    };
    const Case cases[] = {
        { "print", [&] { form->PrintQuotationOrOrder(frmCart::kOutputPrint); }, false },
        { "preview", [&] { form->PrintQuotationOrOrder(frmCart::kOutputPreview); }, true },
        { "email", [&] { form->cmdEmailOrder_Click(); }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->datOrderDetails->moveTo(0);
        messages().clear();
        messages().setNextAnswer(1);
        dialogs().calls.clear();
        dialogs().nextModalSteps.push_back([] { return 0; });
        c.act();
        EXPECT_EQ(messages().shownTexts(), QStringList { incomplete });
        EXPECT_TRUE(printer().jobFiles.isEmpty());
        EXPECT_EQ(form->datOrderDetails->recordset().text(QStringLiteral("[Tag]")), "GEF-2");
        EXPECT_EQ(dialogs().calls.contains(QStringLiteral("modal:rptOrder")), c.previewed)
            << dialogs().calls.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(dialogs().calls.contains(QStringLiteral("modal:frmEmail")));
        EXPECT_FALSE(QFileInfo::exists(form->txtOrderPDFFilename->text()));
        dialogs().nextModalSteps.clear();
    }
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

// ---- Documents that add up by hand ---------------------------------------------------------------

// An amount as a page prints it ("$1,448.98", "1,448.98", "($12.00)"); an empty cell is none.
Currency PrintedAmount(QString text)
{
    const bool negative = text.contains(QLatin1Char('('));
    text.remove(QRegularExpression(QStringLiteral("[$,()\\s]")));
    const Currency amount = Currency::fromDouble(vb::Val(text));
    return negative ? -amount : amount;
}

// The text items of the pages (of one orientation when asked), in drawing order, as
// (control name, text).
QList<std::pair<QString, QString>> NamedTexts(const QList<platform::Page>& pages, int landscape = -1)
{
    QList<std::pair<QString, QString>> texts;
    for (const platform::Page& page : pages)
        if (landscape < 0 || page.landscape() == bool(landscape))
            for (const platform::PageItem& item : page.items)
                if (item.kind == platform::PageItem::Text && !item.name.isEmpty())
                    texts.append({ item.name, item.text });
    return texts;
}

// The one item of that name (its text); empty when the pages hold none.
QString Named(const QList<std::pair<QString, QString>>& texts, const QString& name)
{
    QString found;
    int count = 0;
    for (const auto& [itemName, text] : texts)
        if (itemName == name) {
            found = text;
            ++count;
        }
    EXPECT_LE(count, 1) << name.toStdString();
    return found;
}

class DocumentsAddUp : public QuotationOutput {
protected:
    // Three fans of a 785DD-EC10 whose speed potentiometer serves two of them (quantity 2) and a
    // roof curb adapter for the group (quantity 1): no figure of that group shares out in whole
    // cents among its three fans. Two fans of a GK-15 with a motor each share out evenly. An item
    // of another maker and freight.
    int32_t unevenProject()
    {
        const int32_t order = addProject({ { "Reference", "Add up by hand" }, { "Multiplier", 52 },
            { "Freight", 125 }, { "Motor 1725", -1 }, { "Motor 60 Cycle", -1 } });
        addLine(order, 1, QStringLiteral("BLOWERS"), 3, 1890, 982.80, 1277.64,
            { { "Item Name", "785DD-EC10" }, { "Group Name", "785DD-EC10" }, { "Series", "785DD-EC" },
                { "Tag", "AB-1" }, { "CFM", 1200 }, { "SP", 0.75 }, { "RPM", 1450 }, { "BHP", 0.3 },
                { "HP", 0.5 }, { "Direct Drive", -1 } });
        addLine(order, 1, QStringLiteral("OPTION"), 2, 44, 22.88, 29.74,
            { { "Code", "SPD-2" }, { "Item Name", "Remote Speed Potentiometer, serves two fans" } });
        addLine(order, 1, QStringLiteral("USER"), 1, 215.50, 112.06, 145.68,
            { { "Code", "RCA-15" }, { "Item Name", "Roof curb adapter" } });
        addLine(order, 2, QStringLiteral("BLOWERS"), 2, 2410, 1253.20, 1629.16,
            { { "Item Name", "GK-15" }, { "Group Name", "GK-15" }, { "Series", "GK" }, { "Tag", "EF-2" },
                { "CFM", 2000 }, { "SP", 1 }, { "RPM", 1100 }, { "BHP", 0.8 }, { "HP", 0.8 } });
        addLine(order, 2, QStringLiteral("MOTORS"), 2, 412, 214.24, 278.51,
            { { "Code", "MO118A-0100" }, { "Item Name", "1 HP ODP" }, { "RPM", 1725 } });
        addOtherItem(order, 2, 300, 390, 545);
        return order;
    }

    // The pages the output previews.
    QList<platform::Page> previewed(frmCart* form, int tab, int style = 0)
    {
        form->ssTab->setCurrentIndex(tab);
        if (tab == kQuotationTab)
            form->optPricing[size_t(style)]->setChecked(true);
        QList<platform::Page> pages;
        dialogs().nextModalSteps.push_back([&] {
            if (form->mOutputReport)
                pages = form->mOutputReport->pages();
            return 0;
        });
        form->PrintQuotationOrOrder(frmCart::kOutputPreview);
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        EXPECT_FALSE(pages.isEmpty());
        // The printed document, kept for a person to look at when pictures are asked for.
        const QString keep
            = testing_support::pictureFile(QStringLiteral("adds-up-%1-%2%3.pdf")
                                               .arg(tab)
                                               .arg(style)
                                               .arg(gMetricUnits ? QStringLiteral("-si") : QString()));
        if (!keep.isEmpty() && !gCanadaPricing) {
            form->PrintQuotationOrOrder(frmCart::kOutputPrint);
            QFile::remove(keep);
            QFile::copy(printer().jobFiles.last(), keep);
        }
        return pages;
    }

    // The grouped quotation's fan lines added up by hand: a line's quantity times its unit price,
    // or the group's price where the line prints one ("3 fans: $x").
    static Currency GroupQuoteRows(const QList<std::pair<QString, QString>>& texts, int* unevenRows)
    {
        Currency sum;
        double quantity = 0;
        for (const auto& [name, text] : texts) {
            if (name == QLatin1String("txtQuantity"))
                quantity = vb::Val(text);
            if (name != QLatin1String("txtUnitPrice"))
                continue;
            const QStringList lines = text.split(QStringLiteral("\r\n"));
            if (lines.size() > 1) {
                ++*unevenRows;
                EXPECT_TRUE(lines[1].startsWith(QString::number(quantity) + QStringLiteral(" fans: ")))
                    << text.toStdString();
                // The group's price is not the rounded unit price times the fans.
                EXPECT_NE(
                    PrintedAmount(lines[0]) * quantity, PrintedAmount(lines[1].section(QLatin1Char(':'), 1)));
                sum += PrintedAmount(lines[1].section(QLatin1Char(':'), 1));
            } else {
                sum += PrintedAmount(text) * quantity;
            }
        }
        return sum;
    }

    // The fan pages (the maker's quotation, the order): every group's extended cells added up
    // give its footer's figure; the footers added up are returned.
    static Currency FanPageGroups(
        const QList<std::pair<QString, QString>>& texts, const QString& groupFooter, int* groups)
    {
        const QStringList cells { QStringLiteral("txtFanExtended"), QStringLiteral("lblMotorExtended"),
            QStringLiteral("lblDriveExtended1"), QStringLiteral("lblDriveExtended2"),
            QStringLiteral("txtExtended") };
        Currency group;
        Currency sum;
        for (const auto& [name, text] : texts) {
            if (cells.contains(name))
                group += PrintedAmount(text);
            if (name == groupFooter) {
                EXPECT_EQ(group, PrintedAmount(text)) << text.toStdString();
                sum += PrintedAmount(text);
                group = Currency();
                ++*groups;
            }
        }
        return sum;
    }
};

// Every document of the cart adds up by hand: the extended figures it prints sum to the total
// it prints, which is the project's stored total, in every price style of the quotation, on the
// order and in the cart's summary grid, in both unit systems and both currencies. A group whose
// figures do not share out evenly among its fans prints the group's own figure.
TEST_F(DocumentsAddUp, EveryDocumentAddsUpByHand)
{
    for (const bool si : { false, true }) {
        for (const bool canada : { false, true }) {
            SCOPED_TRACE(std::string(si ? "SI" : "inch-pound") + (canada ? " Canada" : " US"));
            gMetricUnits = si;
            gImperialUnits = !si;
            gCanadaPricing = canada;
            const int32_t order = unevenProject();
            frmCart* form = loadCart(order);
            form->MarkOrderEmailed(); // closing without the reminders
            const CartTotals totals = ReadCartTotals(*gPriceDb, order);
            const Currency freight = Currency::fromDouble(125);
            const Currency otherCost = Currency::fromDouble(600);
            const Currency otherQuote = Currency::fromDouble(780);
            ASSERT_EQ(totals.otherCost, otherCost);
            ASSERT_EQ(totals.otherQuote, otherQuote);
            // The project's stored totals are the cart's.
            form->datOrders->updateRecord();
            const QSqlRecord stored
                = gPriceDb
                      ->rows(
                          QStringLiteral(
                              "select [Tarno List], [Tarno Cost], [Tarno Quote], [Total Cost], [Total Quote] "
                              "from [Orders] where [Order ID]=?"),
                          { order })
                      .value(0);
            ASSERT_EQ(Currency::fromVariant(stored.value(0)), totals.list);
            ASSERT_EQ(Currency::fromVariant(stored.value(1)), totals.cost);
            ASSERT_EQ(Currency::fromVariant(stored.value(2)), totals.quote);
            ASSERT_EQ(Currency::fromVariant(stored.value(3)), totals.cost + otherCost);
            ASSERT_EQ(Currency::fromVariant(stored.value(4)), totals.quote + otherQuote + freight);

            // Styles 0, 1 and 3: the grouped quotation's fan lines, its first total, then the
            // other makers' items and the freight to the grand total.
            for (const int style : { 0, 1, 3 }) {
                SCOPED_TRACE(style);
                // The grouped quotation's pages are landscape, its cover portrait.
                const QList<platform::Page> pages = previewed(form, kQuotationTab, style);
                const auto texts = NamedTexts(pages, 1);
                const auto cover = NamedTexts(pages, 0);
                const bool cost = style != 0;
                int uneven = 0;
                const Currency rows = GroupQuoteRows(texts, &uneven);
                EXPECT_EQ(uneven, 1);
                const Currency fans = cost ? totals.cost : totals.quote;
                EXPECT_EQ(rows, fans);
                EXPECT_EQ(PrintedAmount(Named(texts, QStringLiteral("lblReportTotal"))), fans);
                const Currency others = PrintedAmount(Named(texts, QStringLiteral("txtTotal")));
                EXPECT_EQ(others, cost ? otherCost : otherQuote);
                EXPECT_EQ(PrintedAmount(Named(texts, QStringLiteral("txtFreight"))), freight);
                EXPECT_EQ(PrintedAmount(Named(texts, QStringLiteral("lblTotal"))), rows + others + freight);
                if (style == 0) {
                    EXPECT_EQ(PrintedAmount(Named(texts, QStringLiteral("lblTotal"))),
                        Currency::fromVariant(stored.value(4)));
                    // The cover quotes the same total.
                    EXPECT_TRUE(
                        Named(cover, QStringLiteral("txtQuote"))
                            .contains(vb::Format(stored.value(4).toDouble(), QStringLiteral("Currency"))))
                        << Named(cover, QStringLiteral("txtQuote")).toStdString();
                }
                if (cost) {
                    // The rep cover: cost of the maker's lines and of the other items to the total
                    // cost; with Rep Cost also the quotes and freight to the total price.
                    const Currency tarno = PrintedAmount(Named(cover, QStringLiteral("txtTarnoCost")));
                    const Currency nonTarno = PrintedAmount(Named(cover, QStringLiteral("txtNonTarnoCost")));
                    EXPECT_EQ(tarno, totals.cost);
                    EXPECT_EQ(tarno + nonTarno, PrintedAmount(Named(cover, QStringLiteral("txtTotalCost"))));
                    EXPECT_EQ(tarno + nonTarno, Currency::fromVariant(stored.value(3)));
                    if (style == 1)
                        EXPECT_EQ(PrintedAmount(Named(cover, QStringLiteral("txtTarnoPrice")))
                                + PrintedAmount(Named(cover, QStringLiteral("txtNonTarnoPrice")))
                                + PrintedAmount(Named(cover, QStringLiteral("txtFreight"))),
                            Currency::fromVariant(stored.value(4)));
                }
            }

            // Style 4: each fan's net lines to its group's net price, the groups to the project's
            // net cost.
            {
                SCOPED_TRACE(4);
                const auto texts = NamedTexts(previewed(form, kQuotationTab, 4));
                int groups = 0;
                const Currency sum = FanPageGroups(texts, QStringLiteral("txtTotalExtendedCost"), &groups);
                EXPECT_EQ(groups, 2);
                EXPECT_EQ(sum, totals.cost);
                EXPECT_EQ(PrintedAmount(Named(texts, QStringLiteral("txtTotalOrderCost"))), sum);
                EXPECT_TRUE(Named(texts, QStringLiteral("txtQuote"))
                                .contains(vb::Format(sum.toDouble(), QStringLiteral("Currency"))))
                    << Named(texts, QStringLiteral("txtQuote")).toStdString();
            }

            // The order: each fan's list lines to its group's list price, the groups to the
            // order's list price; the net cost is the project's.
            {
                SCOPED_TRACE("order");
                const auto texts = NamedTexts(previewed(form, kOrderTab));
                int groups = 0;
                const Currency sum = FanPageGroups(texts, QStringLiteral("Field12"), &groups);
                EXPECT_EQ(groups, 2);
                EXPECT_EQ(sum, totals.list);
                EXPECT_EQ(PrintedAmount(Named(texts, QStringLiteral("Field14"))), sum);
                EXPECT_EQ(PrintedAmount(Named(texts, QStringLiteral("Field16"))), totals.cost);
            }

            // The cart's summary grid: one row per fan; its extended figures add up to the list
            // total under the grid.
            {
                SCOPED_TRACE("grid");
                form->ssTab->setCurrentIndex(kCartTab);
                form->chkBlowerSummary->setChecked(true);
                form->chkBlowerSummary_Click();
                platform::DataGridModel* grid = form->tgrdOrderDetails->gridModel();
                const int extended = grid->columnByCaption(QStringLiteral("Extended List Price"));
                ASSERT_GE(extended, 0);
                ASSERT_EQ(grid->rowCount(), 2);
                Currency sum;
                for (int row = 0; row < grid->rowCount(); ++row)
                    sum += PrintedAmount(grid->index(row, extended).data().toString());
                EXPECT_EQ(sum, totals.list);
                EXPECT_EQ(PrintedAmount(form->txtCartTotalList->text()), sum);
                const QString picture = testing_support::pictureFile(
                    QStringLiteral("adds-up-grid%1.png").arg(si ? QStringLiteral("-si") : QString()));
                if (!picture.isEmpty() && !canada) {
                    form->resize(1400, 900);
                    form->grab().save(picture);
                }
            }
            form->unload();
        }
    }
    gMetricUnits = false;
    gImperialUnits = true;
    gCanadaPricing = false;
}

// ---- The pricing basis as typed -----------------------------------------------------------------

// How the percentage under test comes to stand in the project.
enum class Entry {
    TypedOver, // typed over another percentage, then Recalculate
    LeftByMethod, // already stored; only the method changed, then Recalculate
    LeftByOther, // already stored; only the other percentage changed, then Recalculate
    Preferences, // Pricing Preferences brings the cart to it from another percentage
    LeftByPreferences, // already stored; Pricing Preferences changes only the other percentage
    LastRelease, // stored by the last release with its Single product's tail (0.3 x 100 as
                 // 30.0000019073486); shown, then only the method changed and Recalculate
};

class BasisAsTyped : public DocumentsAddUp {
protected:
    // The tail a Single product widened to a Double leaves in a figure (30.0000019073486,
    // 34.9999961853027).
    static bool hasTail(const QString& text)
    {
        static const QRegularExpression tail(QStringLiteral("\\d\\.\\d*(0000|9999)\\d"));
        return text.contains(tail);
    }

    // One percentage of the basis as the cart shows it: the row's percent, the fraction typed.
    struct Shown {
        QString percent;
        QString fraction;
    };

    // The cart's boxes and caption and every document it prints show the basis as typed.
    void expectShown(frmCart* form, const Shown& multiplier, const Shown& markUp)
    {
        EXPECT_EQ(form->txtMultiplier->text(), multiplier.percent);
        EXPECT_EQ(form->txtMarkUp->text(), markUp.percent);
        EXPECT_EQ(form->txtNewMultiplier->text(), multiplier.fraction);
        EXPECT_EQ(form->txtNewMarkUp->text(), markUp.fraction);
        EXPECT_FALSE(form->cmdApply->isEnabled());
        EXPECT_FALSE(hasTail(form->windowTitle())) << form->windowTitle().toStdString();
        const QString netCost = QStringLiteral("Net Cost @")
            + vb::Format(vb::Val(multiplier.percent) / 100, QStringLiteral(".00"));
        struct Document {
            const char* name;
            int tab;
            int style;
            QString multiplier; // the cover's txtMultiplier
            QString markUp; // the cover's txtMarkUp
            bool netCost; // prints the net cost heading
        };
        const Document documents[] = {
            { "summary quotation", kQuotationTab, 0, {}, {}, false },
            { "Rep Cost", kQuotationTab, 1, multiplier.percent + "%", markUp.percent + "%", false },
            { "summary without prices", kQuotationTab, 2, {}, {}, false },
            { "maker's use only", kQuotationTab, 3, multiplier.percent + "%", {}, false },
            { "maker's quotation", kQuotationTab, 4, {}, {}, true },
            { "order", kOrderTab, 0, {}, {}, true },
        };
        for (const Document& document : documents) {
            SCOPED_TRACE(document.name);
            const QList<platform::Page> pages = previewed(form, document.tab, document.style);
            const auto texts = NamedTexts(pages);
            for (const auto& [name, text] : texts)
                EXPECT_FALSE(hasTail(text)) << name.toStdString() << ": " << text.toStdString();
            if (document.style == 1 || document.style == 3) {
                // The rep cover, the portrait page before the grouped quotation's.
                const auto cover = NamedTexts(pages, 0);
                EXPECT_EQ(Named(cover, QStringLiteral("txtMultiplier")), document.multiplier);
                EXPECT_EQ(Named(cover, QStringLiteral("txtMarkUp")), document.markUp);
            }
            if (document.netCost)
                EXPECT_TRUE(Named(texts, QStringLiteral("lblNetCostHeading")).startsWith(netCost + " "))
                    << Named(texts, QStringLiteral("lblNetCostHeading")).toStdString();
        }
    }

    double stored(int32_t order, const char* field)
    {
        return gPriceDb
            ->scalar(QStringLiteral("select [%1] from [Orders] where [Order ID]=?").arg(QLatin1String(field)),
                { order })
            .toDouble();
    }
};

// The multiplier and the mark-up, each typed over another percentage or left as stored while
// the method or the other percentage changes, by Recalculate or Pricing Preferences: the
// project row holds the percentage as typed (30, not 30.0000019073486), and the cart's boxes,
// every quotation style, the Rep Cost lines and the order show it so, after reopening too. A
// project the last release stored with the tail shows without it.
TEST_F(BasisAsTyped, EveryWindowAndDocumentShowsTheBasisAsTyped)
{
    struct Value {
        float fraction;
        const char* fractionText;
        double percent;
    };
    // 0.3 and 0.15 carry a tail as Single products (30.0000019073486, 15.0000009536743); 0.35
    // and 0.52 come out whole.
    const Value values[]
        = { { 0.15f, "0.15", 15 }, { 0.35f, "0.35", 35 }, { 0.52f, "0.52", 52 }, { 0.3f, "0.3", 30 } };
    const Entry entries[] = { Entry::TypedOver, Entry::LeftByMethod, Entry::LeftByOther, Entry::Preferences,
        Entry::LeftByPreferences, Entry::LastRelease };
    const float defaultMultiplier = gDefaultMultiplier;
    const float defaultMarkUp = gDefaultMarkUp;
    const int32_t defaultMethod = gDefaultMarkUpMethod;
    for (const bool markUp : { false, true }) {
        // The other percentage of the basis and the one it changes to.
        const double otherBefore = markUp ? 45 : 10;
        const double otherAfter = markUp ? 50 : 25;
        const char* field = markUp ? "Mark Up" : "Multiplier";
        const char* otherField = markUp ? "Multiplier" : "Mark Up";
        for (const Value& value : values) {
            for (const Entry entry : entries) {
                SCOPED_TRACE(
                    testing::Message() << field << " " << value.fractionText << " entry " << int(entry));
                messages().clear();
                const double typedOver = markUp ? 20 : 60;
                const double before = entry == Entry::TypedOver || entry == Entry::Preferences ? typedOver
                    : entry == Entry::LastRelease ? double(value.fraction * 100.0f)
                                                  : value.percent;
                const int32_t order = unevenProject();
                gPriceDb->execute(QStringLiteral("update [Orders] set [%1]=?, [%2]=?, [MarkUp Method]=0 "
                                                 "where [Order ID]=?")
                                      .arg(QLatin1String(field), QLatin1String(otherField)),
                    { before, otherBefore, order });
                frmCart* form = loadCart(order);
                form->MarkOrderEmailed(); // closing without the reminders
                QLineEdit* box = markUp ? form->txtNewMarkUp : form->txtNewMultiplier;
                QLineEdit* otherBox = markUp ? form->txtNewMultiplier : form->txtNewMarkUp;
                const Shown mine { vb::CStr(value.percent), QString::fromLatin1(value.fractionText) };
                const auto shownOther = [](double percent) {
                    return Shown { vb::CStr(percent), vb::CStr(percent / 100) };
                };
                double other = otherBefore;
                switch (entry) {
                case Entry::TypedOver:
                    box->setText(QString::fromLatin1(value.fractionText));
                    form->cmdApply_Click();
                    break;
                case Entry::LastRelease:
                    expectShown(form, markUp ? shownOther(other) : mine, markUp ? mine : shownOther(other));
                    [[fallthrough]];
                case Entry::LeftByMethod:
                    form->cboMarkUpMethod->setCurrentIndex(1);
                    form->cmdApply_Click();
                    break;
                case Entry::LeftByOther:
                    other = otherAfter;
                    otherBox->setText(vb::CStr(other / 100));
                    form->cmdApply_Click();
                    break;
                case Entry::Preferences:
                case Entry::LeftByPreferences: {
                    other = entry == Entry::Preferences ? otherBefore : otherAfter;
                    const float wanted = float(value.percent);
                    const float wantedOther = float(other);
                    dialogs().nextModalSteps.push_back([=] {
                        gDefaultMultiplier = markUp ? wantedOther : wanted;
                        gDefaultMarkUp = markUp ? wanted : wantedOther;
                        gDefaultMarkUpMethod = 0;
                        return 1;
                    });
                    messages().setNextAnswer(platform::ResultOk);
                    form->ApplyPricingPreferences();
                    EXPECT_EQ(messages().shownTexts().size(), 1);
                    messages().clear();
                    break;
                }
                }
                EXPECT_TRUE(messages().shownTexts().isEmpty())
                    << messages().shownTexts().join(" | ").toStdString();
                // The row holds the percentages as typed.
                EXPECT_EQ(stored(order, field), value.percent);
                EXPECT_EQ(stored(order, otherField), other);
                const Shown others = shownOther(other);
                expectShown(form, markUp ? others : mine, markUp ? mine : others);

                // Reopened: the same. A multiplier that changed is offered as the new default at
                // the close and stored as typed.
                const double multiplierBefore = markUp ? otherBefore : before;
                const double multiplierAfter = markUp ? other : value.percent;
                const bool offered = vb::Sng(multiplierBefore / 100) != vb::Sng(multiplierAfter / 100);
                if (offered)
                    messages().setNextAnswer(platform::ResultYes);
                form->unload();
                if (offered) {
                    EXPECT_EQ(messages().shownTexts(),
                        QStringList {
                            QStringLiteral("Do you want to use %1% as the new default Multiplier for "
                                           "all future quotations?")
                                .arg(multiplierAfter) });
                    EXPECT_EQ(
                        gPriceDb->scalar(QStringLiteral("select [Multiplier] from [Settings]")).toDouble(),
                        multiplierAfter);
                    EXPECT_EQ(gDefaultMultiplier, float(multiplierAfter));
                }
                messages().clear();
                form = loadCart(order);
                form->MarkOrderEmailed();
                expectShown(form, markUp ? others : mine, markUp ? mine : others);
                form->unload();
            }
        }
    }
    gDefaultMultiplier = defaultMultiplier;
    gDefaultMarkUp = defaultMarkUp;
    gDefaultMarkUpMethod = defaultMethod;
}

// ---- Figures held as Single, as given ---------------------------------------------------------

// A project the last release stored with the tails of Singles widened to Doubles: the roof
// exhausters' 41.3 lb and 60.3 lb (41.2999992370605, 60.2999992370605), a fan shipped at 60.7 lb,
// a 1/3 HP motor (0.330000013113022) and a default multiplier of 33.3 (0.333 as a percentage,
// 33.2999992370605). The cart's weight boxes and its boxes of the basis, and every document it
// prints, show them as the catalogue and the user gave them; opening it writes nothing, printing
// and closing leave those figures as stored, and it reopens the same.
TEST_F(BasisAsTyped, AProjectStoredWithTailsShowsWithoutThemAndIsNotRewritten)
{
    const int32_t order
        = addProject({ { "Reference", "Stored with tails" }, { "Multiplier", double(0.333f * 100.0f) },
            { "Mark Up", double(0.3f * 100.0f) }, { "Freight", 125 } });
    addLine(order, 1, QStringLiteral("BLOWERS"), 6, 1110, 369.63, 480.52,
        { { "Item Name", "PX12EF1" }, { "Group Name", "PX12EF1" }, { "Series", "PX" },
            { "Tag", "EF-2 to EF-7" }, { "CFM", 700 }, { "SP", 0.375 }, { "RPM", 1725 },
            { "BHP", double(0.33f) }, { "HP", double(0.33f) }, { "Direct Drive", -1 },
            { "Unit Weight", double(41.3f) }, { "Ship Weight", double(60.3f) } });
    addLine(order, 2, QStringLiteral("BLOWERS"), 2, 2410, 802.53, 1043.29,
        { { "Item Name", "GK-15" }, { "Group Name", "GK-15" }, { "Series", "GK" }, { "Tag", "SF-1" },
            { "CFM", 2000 }, { "SP", 1 }, { "RPM", 1100 }, { "BHP", 0.8 }, { "HP", 1 },
            { "Unit Weight", double(41.3f) }, { "Ship Weight", double(60.7f) } });
    // The fields of the project's rows, each as stored (its kind and its exact figure): every
    // field, or the figures held as Single.
    const auto rows = [order](bool singlesOnly) {
        const QStringList singles { "Multiplier", "Mark Up", "Unit Weight", "Ship Weight", "HP" };
        QStringList fields;
        for (const char* table : { "Orders", "Order Details" })
            for (const QSqlRecord& row :
                gPriceDb->rows(QStringLiteral("select * from [%1] where [Order ID]=? order by rowid")
                                   .arg(QLatin1String(table)),
                    { order }))
                for (int i = 0; i < row.count(); ++i)
                    if (!singlesOnly || singles.contains(row.fieldName(i)))
                        fields << row.fieldName(i) + QLatin1Char('=') + QLatin1String(row.value(i).typeName())
                                + QLatin1Char(':') + row.value(i).toString();
        return fields;
    };
    const QStringList stored = rows(true);
    ASSERT_TRUE(stored.contains(QStringLiteral("Ship Weight=double:60.29999923706055")))
        << stored.join(" ").toStdString();
    QStringList firstClosed; // the rows as the first closing left them (its totals and line order)
    sqlite3* connection = gPriceDb->native();
    ASSERT_NE(connection, nullptr);

    for (const char* opening : { "opened", "reopened" }) {
        SCOPED_TRACE(opening);
        const int changes = sqlite3_total_changes(connection);
        frmCart* form = loadCart(order);
        form->MarkOrderEmailed(); // closing without the reminders
        form->ssTab->setCurrentIndex(kCartTab);
        EXPECT_EQ(sqlite3_total_changes(connection), changes) << "opening wrote to the database";
        // 6 x 60.3 + 2 x 60.7 lb shipped; 8 x 41.3 lb net.
        EXPECT_EQ(form->txtShipWeight->text(), QStringLiteral("483.2"));
        EXPECT_EQ(form->txtTotalWeight->text(), QStringLiteral("330.4"));
        EXPECT_EQ(form->lblFreightWeightCaption->text(),
            QStringLiteral("Add Freight if applicable (483 lbs, class 85)"));
        EXPECT_EQ(form->txtMultiplier->text(), QStringLiteral("33.3"));
        EXPECT_EQ(form->txtMarkUp->text(), QStringLiteral("30"));
        EXPECT_EQ(form->txtNewMultiplier->text(), QStringLiteral("0.333"));
        EXPECT_FALSE(form->cmdApply->isEnabled());
        struct Document {
            const char* name;
            int tab;
            int style;
        };
        const Document documents[]
            = { { "summary quotation", kQuotationTab, 0 }, { "Rep Cost", kQuotationTab, 1 },
                  { "summary without prices", kQuotationTab, 2 }, { "maker's use only", kQuotationTab, 3 },
                  { "maker's quotation", kQuotationTab, 4 }, { "order", kOrderTab, 0 } };
        for (const Document& document : documents) {
            SCOPED_TRACE(document.name);
            const QList<platform::Page> pages = previewed(form, document.tab, document.style);
            QStringList all;
            for (const auto& [name, text] : NamedTexts(pages)) {
                EXPECT_FALSE(hasTail(text)) << name.toStdString() << ": " << text.toStdString();
                all << text;
            }
            if (document.style == 1 || document.style == 3)
                EXPECT_EQ(
                    Named(NamedTexts(pages, 0), QStringLiteral("txtMultiplier")), QStringLiteral("33.3%"));
            if (document.tab == kOrderTab || document.style == 4)
                EXPECT_TRUE(all.join(QLatin1Char('\n')).contains(QStringLiteral("Net Cost @.33 ")))
                    << all.join(QStringLiteral(" | ")).toStdString();
        }
        form->unload();
        messages().clear();
        // The figures held as Single are as the last release stored them, and the next opening
        // finds the rows as this one left them.
        EXPECT_EQ(rows(true), stored);
        if (firstClosed.isEmpty())
            firstClosed = rows(false);
        else
            EXPECT_EQ(rows(false), firstClosed);
    }
}

} // namespace
