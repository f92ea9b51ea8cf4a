// The cart's output on the Quotation and Fan Workbench tabs through the print sink and the dialog
// recorder, with small layouts of the test's own: which layouts each price style runs, the
// detail pages behind the cover in order and orientation, the count the cover names, the print
// range, the rep cover's price fields, the buttons and the keys.

#include "cart_window_fixture.h"
#include "fake_order_layout.h"

#include "cart/cart_window_seam.h"
#include "platform/gui/data_control.h"
#include "platform/gui/report_preview.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "support/pdf_pages.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTabWidget>
#include <algorithm>

namespace {

using testing_support::CartWindowTest;
using testing_support::dialogs;
using testing_support::FakeOrderLayouts;
using testing_support::FakeQuotationLayouts;
using testing_support::messages;
using testing_support::printer;

// A page as "<its first COVER/DETAIL/FAN text> P|L".
QStringList Describe(const QList<platform::Page>& pages)
{
    // A page with none of the three marks keeps an empty mark and yields only its orientation. The
    // first match ends the search, so further texts on the page, such as a stamp, do not change
    // the result. A portrait page with "COVER rptRepReport" gives "COVER rptRepReport P".
    QStringList described;
    for (const platform::Page& page : pages) {
        QString mark;
        for (const QString& text : page.texts())
            if (text.startsWith(QLatin1String("COVER")) || text.startsWith(QLatin1String("DETAIL"))
                || text.startsWith(QLatin1String("FAN PRICING"))) {
                mark = text;
                break;
            }
        described << mark + (page.landscape() ? QStringLiteral(" L") : QStringLiteral(" P"));
    }
    return described;
}

// Runs a real cart window against fake layouts that record what the output code asks of them. Each
// test builds a project, loads its cart, picks tab and style, runs the output and reads the fakes'
// records, the print sink and the dialog recorder.
class QuotationOutput : public CartWindowTest {
protected:
    // The base goes first, then the fakes register, so every layout is in place before a test
    // loads its cart window.
    void SetUp() override
    {
        CartWindowTest::SetUp();
        mOrder.install();
        mLayouts.install();
    }
    void TearDown() override
    {
        // The registry behind CartReports() is not part of the fixture, while both fakes are its
        // members. The entries are taken out before the fixture goes, so the next test does not
        // start with this one's.
        CartReports().order = nullptr;
        FakeQuotationLayouts::uninstall();
        CartWindowTest::TearDown();
    }

    // Three fans: the first and third share an option (the third's motor differs), the second
    // has a user line whose code is longer than 25 characters; an item of another maker.
    int32_t threeFans()
    {
        // The freight comes back on the rep cover as "$125.00".
        const int32_t order = addProject({ { "Freight", 125 } });
        // One fan is three cart lines under the same group id. The amounts follow a 55% multiplier
        // and a 30% mark-up, rounded to whole units: 4000 * 0.55 = 2200 and 2200 * 1.3 = 2860; 500
        // gives 275 and 357.5, stored as 358; 120 gives 66 and 85.8, stored as 86.
        // RepCoverFieldsPerStyle expects those two percentages, so the figures must be changed
        // together.
        auto fan = [&](int32_t group, const char* model, const char* motor, const char* option) {
            addLine(order, group, QStringLiteral("BLOWERS"), 1, 4000, 2200, 2860,
                { { "Item Name", model }, { "RPM", 1150 } });
            addLine(order, group, QStringLiteral("MOTORS"), 1, 500, 275, 358, { { "Code", motor } });
            addLine(order, group, QStringLiteral("OPTION"), 1, 120, 66, 86, { { "Code", option } });
        };
        fan(1, "BC-240", "M5T", "ISO-4");
        fan(2, "BC-270", "M5T", "CUSTOM WEATHER HOOD WITH BIRD SCREEN");
        fan(3, "AF-330", "M10T", "ISO-4");
        addOtherItem(order, 2, 300, 390, 545);
        return order;
    }

    // Makes a tab current by its index. The ignore flag is up only for the workbench tab and only
    // while the index changes; it is lowered afterwards in either case, so it does not carry over
    // to the next tab change.
    void showTab(frmCart* form, int tab)
    {
        form->mIgnoreTabClick = tab == kWorkbenchTab;
        form->ssTab->setCurrentIndex(tab);
        form->mIgnoreTabClick = false;
    }

    // The report order of each fan's blower line, in group order. A column still null reads as 0
    // through toInt(), so a project that has not been numbered gives zeros.
    QList<int> reportOrders(int32_t order)
    {
        QList<int> numbers;
        for (const QSqlRecord& row :
            gPriceDb->rows(QStringLiteral("select [Report Order] from [Order Details] where "
                                          "[Order ID]=? and [Type]='BLOWERS' order by [Group ID]"),
                { order }))
            numbers << row.value(0).toInt();
        return numbers;
    }

    // Both record across runs. Clearing mLayouts.seen also restarts what made() and madeInAll()
    // count, which loops that expect one making per pass depend on; mOrder.made is set back by
    // hand.
    FakeOrderLayouts mOrder;
    FakeQuotationLayouts mLayouts;
};

// The price styles' documents: the detail runs first and the cover names its pages; the detail
// pages follow the cover's in order, each in its own orientation; the whole document prints
// although the cover set its range to its own pages; numbering runs before every style.
TEST_F(QuotationOutput, TheDocumentOfEachPriceStyle)
{
    // The two detail layouts differ in order as well as orientation. The grouped one puts AF-330
    // and BC-240, which share report order 1, before BC-270 with 2; the other keeps the group
    // order 1, 2, 3.
    const QStringList grouped { "DETAIL rptGroupQuote AF-330 L", "DETAIL rptGroupQuote BC-240 L",
        "DETAIL rptGroupQuote BC-270 L" };
    const QStringList maker { "DETAIL rptNewQuotePage2 BC-240 P", "DETAIL rptNewQuotePage2 BC-270 P",
        "DETAIL rptNewQuotePage2 AF-330 P" };
    // One style with what its run must produce: the two layouts, the cover's tag, the detail pages
    // as Describe writes them, and whether prices show. coverPages is an input, the length the
    // fake cover is told to have.
    struct Case {
        int style;
        int coverPages;
        const char* detail;
        const char* cover;
        const char* tag;
        QStringList detailPages;
        bool prices;
    };
    // Styles 3 and 4 also run with a cover of two pages, so that a count or range taken from the
    // cover alone would show: the whole document is then 2 + 3 = 5 pages, against 1 + 3 = 4
    // otherwise.
    const Case cases[] = {
        { 0, 1, "rptGroupQuote", "rptSummaryQuotation", "Summary and Grouped Quotation", grouped, true },
        { 1, 1, "rptGroupQuote", "rptRepReport", "", grouped, true },
        { 2, 1, "rptGroupQuote", "rptSummaryQuotation", "Summary and Grouped Quotation", grouped, false },
        { 3, 2, "rptGroupQuote", "rptRepReport", "", grouped, true },
        { 4, 1, "rptNewQuotePage2", "rptNewSummaryQuotation", "Brulex Quotation", maker, true },
        { 4, 2, "rptNewQuotePage2", "rptNewSummaryQuotation", "Brulex Quotation", maker, true },
    };
    for (const Case& c : cases) {
        for (int16_t mode : { frmCart::kOutputPreview, frmCart::kOutputPrint }) {
            SCOPED_TRACE(QStringLiteral("style %1, cover pages %2, mode %3")
                             .arg(c.style)
                             .arg(c.coverPages)
                             .arg(mode)
                             .toStdString());
            // A new project for each pass has no report orders yet, so the numbers checked below
            // come from this run and not from an earlier style's.
            const int32_t order = threeFans();
            frmCart* form = loadCart(order);
            showTab(form, kQuotationTab);
            form->optPricing[size_t(c.style)]->setChecked(true);
            mLayouts.seen.clear();
            mLayouts.coverPages = c.coverPages;
            // Starts from the opposite of the expected value, so the check on showPrices passes
            // only if the run sets the switch itself.
            gShowPricesOnReports = !c.prices;
            // The sink keeps the jobs of earlier passes, so a new job is recognised by the
            // difference from this count.
            const int jobs = int(printer().jobFiles.size());
            dialogs().calls.clear();
            QStringList previewed;
            int printTo = -1;
            qsizetype stamped = -1;
            // The output's report exists only during the run, and is null again once it returns,
            // so its pages are read from inside the modal dialog. If no report is there, printTo
            // and stamped stay -1 and the checks fail.
            dialogs().nextModalSteps.push_back([&] {
                if (platform::Report* report = form->mOutputReport) {
                    previewed = Describe(report->pages());
                    printTo = report->printTo();
                    stamped = std::count_if(
                        report->pages().cbegin(), report->pages().cend(), [](const platform::Page& page) {
                            return page.texts().contains(QStringLiteral("Do Not Send"));
                        });
                }
                return 0;
            });

            form->PrintQuotationOrOrder(mode);

            EXPECT_TRUE(messages().shownTexts().isEmpty())
                << messages().shownTexts().join(" | ").toStdString();
            const QString cover = QString::fromLatin1(c.cover);
            // Cover pages come first and are portrait; the second page of a longer cover carries
            // the text "COVER END".
            QStringList expected;
            expected << QStringLiteral("COVER %1 P").arg(cover);
            if (c.coverPages == 2)
                expected << QStringLiteral("COVER END P");
            expected << c.detailPages;
            // One detail and one cover make two in all, which rules out another style's layout
            // having run; the order layout is not touched either.
            EXPECT_EQ(mLayouts.made(QString::fromLatin1(c.detail)), 1);
            EXPECT_EQ(mLayouts.made(cover), 1);
            EXPECT_EQ(mLayouts.madeInAll(), 2);
            EXPECT_EQ(mOrder.made, 0);
            // The cover saw the detail's page count, and its own title.
            EXPECT_EQ(mLayouts.seen[cover].pageCount, 3);
            // The global still holds the detail's 3 pages after the run, with a cover of one page
            // or of two; it is not the length of the joined document.
            EXPECT_EQ(gReportPageCount, 3);
            EXPECT_EQ(mLayouts.seen[cover].tag, QString::fromLatin1(c.tag));
            EXPECT_EQ(mLayouts.seen[QString::fromLatin1(c.detail)].showPrices, c.prices);
            // Fans 1 and 3 share number 1 because both have the option ISO-4, although their
            // models and motors differ. Fan 2 has its own option and gets 2. Style 4 numbers too,
            // even though its pages do not follow these numbers.
            EXPECT_EQ(reportOrders(order), (QList<int> { 1, 2, 1 }));
            if (mode == frmCart::kOutputPreview) {
                // The recorder notes a modal dialog by its title, which for these layouts is the
                // layout's name followed by "Test".
                EXPECT_TRUE(dialogs().calls.contains(QStringLiteral("modal:%1Test").arg(cover)));
                EXPECT_EQ(previewed, expected);
                // "Rep Cost" pages, the cover's and the detail's, say they are not to be sent.
                EXPECT_EQ(stamped, c.style == 1 ? expected.size() : 0);
                // The range must reach the last page of the joined document, 4 or 5, and not stop
                // at the cover's own 1 or 2.
                EXPECT_EQ(printTo, expected.size());
                EXPECT_EQ(int(printer().jobFiles.size()), jobs);
            } else {
                // Printing opens no preview, so the queued step is still waiting. It holds
                // references to this pass's locals and must be dropped before they go out of
                // scope, or a later modal dialog would run it.
                dialogs().nextModalSteps.clear();
                // Stops here if no job was added, since the lines below read the last one.
                ASSERT_EQ(int(printer().jobFiles.size()), jobs + 1);
                EXPECT_TRUE(printer().calls.join(' ').contains(QStringLiteral("dialog:Print")));
                const QString job = printer().jobFiles.last();
                const QList<QSizeF> sizes = testing_support::pdfPageSizes(job);
                // The loop indexes expected by the PDF's pages, so unequal counts must end the
                // test first.
                ASSERT_EQ(sizes.size(), expected.size());
                for (int page = 0; page < sizes.size(); ++page) {
                    SCOPED_TRACE(page);
                    // Orientation is read from the paper itself: wider than high must agree with
                    // the " L" ending.
                    EXPECT_EQ(sizes[page].width() > sizes[page].height(),
                        expected[page].endsWith(QLatin1String(" L")));
                    // Drops the two characters of " P" or " L" to leave the text printed on the
                    // page. pdfPageText counts pages from 1, hence page + 1.
                    const QString text = expected[page].chopped(2);
                    EXPECT_TRUE(testing_support::pdfPageText(job, page + 1).contains(text))
                        << text.toStdString();
                }
            }
            // After either mode nothing of the run stays behind: no report, no price style in the
            // global, no wait cursor.
            EXPECT_EQ(form->mOutputReport, nullptr);
            EXPECT_FALSE(gCartPriceStyle);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            form->unload();
        }
    }
}

// The preview saves the whole document, landscape pages kept behind the portrait cover.
TEST_F(QuotationOutput, ThePreviewSavesTheWholeDocument)
{
    frmCart* form = loadCart(threeFans());
    showTab(form, kQuotationTab);
    form->optPricing[1]->setChecked(true);
    const QString saved = QDir(mTemp.path()).filePath(QStringLiteral("quotation.pdf"));
    // The step stands in for the user at the open preview. The file name is queued before the
    // click because saving asks for it, and the preview is closed before the step returns.
    dialogs().nextModalSteps.push_back([&] {
        platform::Report* report = form->mOutputReport;
        // Without a report nothing is saved, and the page count below fails instead of the step
        // crashing on a null pointer.
        if (!report)
            return 0;
        report->show(nullptr, false);
        dialogs().nextFileNames.push_back(saved);
        report->preview()->clickTool(QStringLiteral("Save as &PDF"));
        report->closePreview();
        return 0;
    });
    form->PrintQuotationOrOrder(frmCart::kOutputPreview);
    // One cover page and three detail pages. The assertion also guards the indexing of sizes up to
    // 3.
    ASSERT_EQ(testing_support::pdfPageCount(saved), 4);
    const QList<QSizeF> sizes = testing_support::pdfPageSizes(saved);
    EXPECT_LT(sizes[0].width(), sizes[0].height());
    for (int page = 1; page < 4; ++page)
        EXPECT_GT(sizes[page].width(), sizes[page].height()) << page;
}

// The rep cover's price fields are the texts of the window's price boxes; the internal style
// leaves the quote side empty. The cover reads the project's rows ordered by fan group.
TEST_F(QuotationOutput, RepCoverFieldsPerStyle)
{
    // Only styles 1 and 3 use the rep cover; 1 fills in the quote side and 3 leaves it blank.
    for (int style : { 1, 3 }) {
        SCOPED_TRACE(style);
        frmCart* form = loadCart(threeFans());
        showTab(form, kQuotationTab);
        form->optPricing[size_t(style)]->setChecked(true);
        mLayouts.seen.clear();
        form->PrintQuotationOrOrder(frmCart::kOutputPrint);
        ASSERT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        // Indexing seen creates an empty record if the cover did not run, so the size check
        // catches that case before at() is used. The reference points into seen and is valid only
        // until the next pass clears it.
        const auto& fields = mLayouts.seen[QStringLiteral("rptRepReport")].fields;
        ASSERT_EQ(fields.size(), 10u);
        const bool repCost = style == 1;
        // The internal style still has all ten fields, five of them with empty text. List price
        // and total quote are formatted as currency here; the other boxes are taken as they read.
        // 55% is 2200 / 4000 and 30% is the step from 2200 to 2860.
        const std::map<QString, QString> expected {
            { "txtListPrice", vb::Format(form->txtTarnoPrice->text(), QStringLiteral("Currency")) },
            { "txtMultiplier", QStringLiteral("55%") },
            { "txtTarnoCost", form->txtTarnoCostUnbound->text() },
            { "txtNonTarnoCost", form->txtNonTarnoCostUnbound->text() },
            { "txtTotalCost", form->txtTotalCostUnbound->text() },
            { "txtMarkUp", repCost ? QStringLiteral("30%") : QString() },
            { "txtFreight", repCost ? QStringLiteral("$125.00") : QString() },
            { "txtTarnoPrice", repCost ? form->txtTarnoQuoteUnbound->text() : QString() },
            { "txtNonTarnoPrice", repCost ? form->txtNonTarnoQuoteUnbound->text() : QString() },
            { "txtTotalPrice",
                repCost ? vb::Format(form->txtTotalQuote->text(), QStringLiteral("Currency")) : QString() },
        };
        // Both sides come from the same window, so boxes that were all blank would match too; the
        // checks after this one exclude that.
        EXPECT_EQ(fields, expected);
        // The values are the window's figures, not empty boxes.
        EXPECT_TRUE(fields.at("txtListPrice").startsWith(QLatin1Char('$')));
        EXPECT_FALSE(fields.at("txtTarnoCost").isEmpty());
        if (repCost)
            EXPECT_TRUE(fields.at("txtTotalPrice").startsWith(QLatin1Char('$')));
        EXPECT_TRUE(form->datReports->recordSource().endsWith(QLatin1String("order by [Group Id]")));
        // One row per cart line of the project.
        EXPECT_EQ(mLayouts.seen[QStringLiteral("rptRepReport")].rows, 9);
        form->unload();
    }
}

// "No Pricing" hides prices for its run only: the next style shows them again.
TEST_F(QuotationOutput, NoPricingSwitchesThePricesOffForItsRunOnly)
{
    frmCart* form = loadCart(threeFans());
    showTab(form, kQuotationTab);
    // Style 2 runs twice on the same window and is followed by a different style each time, so
    // both covers are seen showing prices straight after a run that hid them.
    for (int style : { 2, 0, 2, 4 }) {
        SCOPED_TRACE(style);
        form->optPricing[size_t(style)]->setChecked(true);
        form->PrintQuotationOrOrder(frmCart::kOutputPrint);
        // The switch keeps the value of the latest run: it stays false after style 2 until the
        // next run turns it on.
        EXPECT_EQ(gShowPricesOnReports, style != 2);
        const QString cover
            = style == 4 ? QStringLiteral("rptNewSummaryQuotation") : QStringLiteral("rptSummaryQuotation");
        // seen is not cleared between these passes. Styles 2 and 0 share a cover, so its record
        // must be the latest run's for this to hold.
        EXPECT_EQ(mLayouts.seen[cover].showPrices, style != 2);
    }
}

// The workbench tab prints its fan's price sheet under the bench's tag; the maker's layouts of
// the quotation do not run.
TEST_F(QuotationOutput, TheWorkbenchTabGivesTheFanPricingSheet)
{
    for (int16_t mode : { frmCart::kOutputPreview, frmCart::kOutputPrint }) {
        SCOPED_TRACE(mode);
        frmCart* form = loadCart(threeFans());
        showTab(form, kWorkbenchTab);
        // Set before the run, as the sheet takes the tag from the window; the same text is then
        // looked for in the preview's first page and in the printed one.
        form->txtTag->setText(QStringLiteral("AHU-3 supply"));
        mLayouts.seen.clear();
        dialogs().calls.clear();
        QStringList previewed;
        dialogs().nextModalSteps.push_back([&] {
            // If no report is open, previewed stays empty and the search for the tag below fails.
            if (form->mOutputReport)
                previewed = form->mOutputReport->pages().first().texts();
            return 0;
        });
        const int jobs = int(printer().jobFiles.size());
        form->PrintQuotationOrOrder(mode);
        EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join(" | ").toStdString();
        EXPECT_EQ(mLayouts.made(QStringLiteral("rptFanPricing")), 1);
        EXPECT_EQ(mLayouts.madeInAll(), 1);
        if (mode == frmCart::kOutputPreview) {
            EXPECT_TRUE(dialogs().calls.contains(QStringLiteral("modal:rptFanPricingTest")));
            EXPECT_TRUE(previewed.contains(QStringLiteral("AHU-3 supply")));
        } else {
            // Removes the step that printing did not use, which refers to this pass's locals.
            dialogs().nextModalSteps.clear();
            ASSERT_EQ(int(printer().jobFiles.size()), jobs + 1);
            EXPECT_TRUE(testing_support::pdfPageText(printer().jobFiles.last(), 1)
                            .contains(QStringLiteral("AHU-3 supply")));
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        form->unload();
    }
}

// With every layout there, an empty cart still outputs nothing on any tab, the workbench's
// sheet included; a pending Recalculate stops the quotation before anything runs.
TEST_F(QuotationOutput, EmptyCartAndPendingRecalculateOutputNothing)
{
    // A project without any lines, so each tab must end at the message before it looks for a
    // layout.
    frmCart* form = loadCart(addProject());
    for (int tab : { kWorkbenchTab, kQuotationTab, kCartTab }) {
        for (int16_t mode : { frmCart::kOutputPreview, frmCart::kOutputPrint }) {
            SCOPED_TRACE(QStringLiteral("tab %1 mode %2").arg(tab).arg(mode).toStdString());
            showTab(form, tab);
            messages().clear();
            // The run ends in a message box, so its answer is set beforehand, anew for each pass.
            messages().setNextAnswer(1);
            form->PrintQuotationOrOrder(mode);
            EXPECT_EQ(messages().shownTexts(), QStringList { "Cart is empty" });
        }
    }
    form->unload();
    form = loadCart(threeFans());
    showTab(form, kQuotationTab);
    // A percentage other than the project's 55 enables Recalculate. The button is deliberately not
    // clicked, which leaves the change pending for both modes.
    form->txtNewMultiplier->setText(QStringLiteral("48"));
    ASSERT_TRUE(form->cmdApply->isEnabled());
    for (int16_t mode : { frmCart::kOutputPreview, frmCart::kOutputPrint }) {
        messages().clear();
        messages().setNextAnswer(1);
        form->PrintQuotationOrOrder(mode);
        EXPECT_EQ(messages().shownTexts(),
            QStringList {
                "Please click on the Recalculate button to use the new multiplier/mark-up percentages." });
    }
    // Zeros show that the run stopped before numbering the fans, not merely before making a
    // layout.
    EXPECT_EQ(reportOrders(gOrderId), (QList<int> { 0, 0, 0 }));
    // Nothing was cleared since SetUp, so these totals cover the empty cart's passes as well as
    // the pending change.
    EXPECT_EQ(mLayouts.madeInAll(), 0);
    EXPECT_TRUE(dialogs().calls.isEmpty());
    EXPECT_TRUE(printer().jobFiles.isEmpty());
}

// A layout that cannot be made, or a rep cover without one of its fields, ends the output
// through the error box with nothing printed.
TEST_F(QuotationOutput, AFailureIsShownAndNothingPrints)
{
    // breakIt replaces one registered layout maker, and error is the exact text the box must show.
    struct Case {
        const char* name;
        int style;
        std::function<void()> breakIt;
        const char* error;
    };
    const Case cases[] = {
        { "detail_fails", 0,
            [] {
                // Fails while the detail is being made, which is before the cover is due.
                CartReports().groupQuote = [](frmCart&) -> std::unique_ptr<platform::Report> {
                    throw std::runtime_error("The quotation layout could not be loaded.");
                };
            },
            "The quotation layout could not be loaded." },
        { "rep_cover_lacks_a_field", 1,
            [] {
                // A report with the right name but without fields. The error names txtListPrice,
                // the first one the run fails to find.
                CartReports().repReport = [](frmCart&) {
                    return std::make_unique<platform::Report>(QStringLiteral("rptRepReport"));
                };
            },
            "The report rptRepReport has no field txtListPrice." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the maker that the previous pass replaced. It has to come before breakIt,
        // which it would otherwise undo.
        mLayouts.install();
        c.breakIt();
        frmCart* form = loadCart(threeFans());
        showTab(form, kQuotationTab);
        form->optPricing[size_t(c.style)]->setChecked(true);
        messages().clear();
        messages().setNextAnswer(1);
        form->PrintQuotationOrOrder(frmCart::kOutputPrint);
        // One box exactly; the assertion also protects the calls to first() below.
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown().first().text, c.error);
        EXPECT_EQ(messages().shown().first().icon(), platform::MsgCritical);
        EXPECT_TRUE(printer().jobFiles.isEmpty());
        // The wait cursor must be gone even when the run is cut short by an exception.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        form->unload();
    }
}

// Preview and Print of the Quotation tab follow the chosen style: enabled when its layouts are
// registered, greyed with their tip otherwise, checked again when the style changes.
TEST_F(QuotationOutput, QuotationButtonsFollowTheStylesLayouts)
{
    // SetUp registered every layout, so all are removed before just the two of style 4 go back in.
    FakeQuotationLayouts::uninstall();
    mLayouts.install({ "rptNewQuotePage2", "rptNewSummaryQuotation" });
    frmCart* form = loadCart(threeFans());
    showTab(form, kQuotationTab);
    // Starting and ending with 4 covers both directions: the buttons go grey on leaving the style
    // and come back, with the tip removed, on returning to it.
    for (int style : { 4, 0, 1, 2, 3, 4 }) {
        SCOPED_TRACE(style);
        form->optPricing[size_t(style)]->setChecked(true);
        for (QPushButton* button : { form->cmdPreviewQuotation, form->cmdPrintQuotation }) {
            EXPECT_EQ(button->isEnabled(), style == 4);
            EXPECT_EQ(
                button->toolTip(), style == 4 ? QString() : QStringLiteral("Not available in this version."));
        }
    }
    // The loop ended on style 4, so the button is enabled and the click must lead to one real job.
    form->cmdPrintQuotation->click();
    EXPECT_EQ(printer().jobFiles.size(), 1);
    EXPECT_EQ(mLayouts.made(QStringLiteral("rptNewSummaryQuotation")), 1);
}

// Ctrl+P prints and Ctrl+Shift+P previews the current tab's output: what the Order and
// Quotation tabs' buttons do, the workbench's sheet, nothing from the Cart and Other Items tabs.
TEST_F(QuotationOutput, KeysGiveTheCurrentTabsOutput)
{
    frmCart* form = loadCart(threeFans());
    const QKeySequence print(Qt::CTRL | Qt::Key_P);
    const QKeySequence preview(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    QShortcut* printKey = nullptr;
    QShortcut* previewKey = nullptr;
    // Counts every shortcut and action in the window that holds either key. Qt does not emit
    // activated() when two enabled claimants match the same key, so exactly one for each, 2 in
    // all, is required.
    int taken = 0;
    for (QShortcut* shortcut : form->findChildren<QShortcut*>()) {
        if (shortcut->key() == print)
            printKey = shortcut, ++taken;
        if (shortcut->key() == preview)
            previewKey = shortcut, ++taken;
    }
    for (QAction* action : form->findChildren<QAction*>())
        if (action->shortcuts().contains(print) || action->shortcuts().contains(preview))
            ++taken;
    // Both pointers are used below, so a missing shortcut ends the test here.
    ASSERT_TRUE(printKey && previewKey);
    EXPECT_EQ(taken, 2);

    struct Case {
        int tab;
        bool previewing;
        const char* layout; // null: nothing
    };
    // No price style is chosen in this test, so the Quotation rows rely on the style the window
    // starts with, whose cover is rptNewSummaryQuotation.
    const Case cases[] = {
        { kOrderTab, false, "order" },
        { kOrderTab, true, "order" },
        { kQuotationTab, false, "rptNewSummaryQuotation" },
        { kQuotationTab, true, "rptNewSummaryQuotation" },
        { kWorkbenchTab, false, "rptFanPricing" },
        { kWorkbenchTab, true, "rptFanPricing" },
        { kCartTab, false, nullptr },
        { kOtherItemsTab, true, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("tab %1 %2").arg(c.tab).arg(c.previewing ? "preview" : "print").toStdString());
        showTab(form, c.tab);
        mLayouts.seen.clear();
        mOrder.made = 0;
        dialogs().calls.clear();
        const int jobs = int(printer().jobFiles.size());
        if (c.previewing)
            dialogs().nextModalSteps.push_back([] { return 0; });
        // Emits the shortcut's signal directly, so the test needs neither keyboard focus nor an
        // active window.
        emit(c.previewing ? previewKey : printKey)->activated();
        const bool any = c.layout != nullptr;
        const bool order = any && QLatin1String(c.layout) == QLatin1String("order");
        // An order run is expected to make its layout twice, in preview and in print alike.
        EXPECT_EQ(mOrder.made, order ? 2 : 0);
        if (any && !order)
            EXPECT_EQ(mLayouts.made(QString::fromLatin1(c.layout)), 1);
        else
            EXPECT_EQ(mLayouts.madeInAll(), 0);
        // Each run with output leaves one trace: a job when printing, a modal dialog when
        // previewing. Tabs without output leave neither.
        EXPECT_EQ(int(printer().jobFiles.size()) - jobs, any && !c.previewing ? 1 : 0);
        EXPECT_EQ(dialogs().calls.filter(QStringLiteral("modal:")).size(), any && c.previewing ? 1 : 0);
        // On the Other Items tab no dialog opens, so its step would otherwise wait for a later
        // one.
        dialogs().nextModalSteps.clear();
    }

    // A greyed button's output is not reached by its key either.
    FakeQuotationLayouts::uninstall();
    // Changing the style makes the window check its layouts again; removing them from the registry
    // does not by itself grey the buttons.
    form->optPricing[0]->setChecked(true);
    showTab(form, kQuotationTab);
    ASSERT_FALSE(form->cmdPrintQuotation->isEnabled());
    mLayouts.seen.clear();
    emit printKey->activated();
    // The key does nothing at all here: no message box appears and no layout is made.
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_EQ(mLayouts.madeInAll(), 0);
    form->unload();
}

} // namespace
