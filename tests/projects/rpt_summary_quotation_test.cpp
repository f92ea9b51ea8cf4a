// The summary covers run on the cart's project rows: the quote and creation sentences at a fixed
// clock, the freight wording, the titles, and the items block going on over a further cover page.
#include "order_report_fixture.h"

#include "platform/clock.h"
#include "platform/vb_numbers.h"
#include "projects/rpt_summary_quotation.h"

namespace testing_support {
namespace {

using Kind = rptSummaryQuotation::Kind;

// Each test stores a project through quotedProject(), runs a cover over it with runCover() and
// reads the printed items by their field names. The order matters: items() and the cover both work
// on the project that is current, so the project comes first.
class SummaryQuotationTest : public OrderReportTest {
protected:
    void TearDown() override
    {
        // The clock override is not tied to the fixture's lifetime, so an empty QDateTime lifts it
        // here. Without this a fixed date would carry over into whichever test runs next.
        platform::setClockOverride(QDateTime());
        OrderReportTest::TearDown();
    }

    // Stores one quoted project with a fan line and returns its id. Entries in `more` replace the
    // defaults key by key, so a case names only what it changes; a null QVariant blanks a default,
    // as the "empty valid days" case does.
    qint64 quotedProject(const QVariantMap& more = {})
    {
        // The two amounts differ so that the quote sentence shows which one a cover took: 12345.6
        // for the NewSummary kind, 20000 for the Summary kind.
        QVariantMap fields { { "Contact", "Dana Whitfield" }, { "Company", "Northwind Mechanical" },
            { "Order From", "Prairie Air Sales\n400 Main Street\nWinnipeg, MB" },
            { "Ship To", "Harbour Lofts site" }, { "Terms", "Net 30 days" }, { "Valid Days", 30 },
            { "Tarno Cost", 12345.6 }, { "Total Quote", 20000 },
            { "Quotation Notes", "Motors by others.\nStarters not included." } };
        for (auto it = more.begin(); it != more.end(); ++it)
            fields[it.key()] = it.value();
        const qint64 id = project(fields);
        // The fan line gives the cover a row to run on, since run() returns false for records
        // without rows.
        fan(1, "TB-200", 2, 1500);
        return id;
    }

    // Adds rows to the project in gOrderId, so a project must exist first. Row i has quantity i
    // and a quote of 20, which makes the expected total 20 * count * (count + 1) / 2. Cost, quote
    // and price differ, so a total built from the wrong column would not match.
    void items(int count)
    {
        for (int i = 1; i <= count; ++i) {
            insert(QStringLiteral("Orders - Non Tarno Items"),
                { { "Order ID", gOrderId }, { "Quantity", i }, { "Notes", QStringLiteral("Item %1").arg(i) },
                    { "Cost", 10 }, { "Quote", 20 }, { "Price", 25 } });
        }
    }

    // Builds and runs a cover on the current project and hands it to the caller. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value; a failed run
    // therefore still returns its cover.
    static std::unique_ptr<rptSummaryQuotation> runCover(
        Kind kind, const QString& freight = QStringLiteral("0"))
    {
        auto cover = std::make_unique<rptSummaryQuotation>(kind, freight, false);
        cover->setRecords(records());
        EXPECT_TRUE(cover->run());
        return cover;
    }
};

TEST_F(SummaryQuotationTest, QuoteAndCreationSentencesAtAFixedClock)
{
    struct Case {
        const char* name;
        Kind kind;
        // Becomes gReportPageCount. The NewSummary cover counts itself on top, so 3 prints as "1
        // through 4", while the Summary cover prints the 3 unchanged.
        int detailPages;
        QVariantMap project;
        QTime time;
        QString quote;
        QString created;
    };
    // The text ends with a blank before the number of days. With no valid days the sentence
    // therefore reads "valid for", two blanks, "days."
    const QString supersedes
        = QStringLiteral(" and supercedes any previous quotation.  Quotation is valid for ");
    // The times cover the turns of the 12-hour clock: 0:30 prints as 12:30 am, 12:00 as 12:00 pm,
    // and 9:05 has no leading zero on the hour but keeps it on the minutes. A null amount leaves
    // the sentence ending after "the sum of ".
    const QList<Case> cases {
        { "maker's cover names the cover too", Kind::NewSummary, 3, {}, QTime(15, 7),
            "For the pages(s) 1 through 4, we are pleased to quote the sum of $12,345.60",
            "12/14/2026 3:07 pm" + supersedes + "30 days." },
        { "grouped cover names the detail pages", Kind::Summary, 3, {}, QTime(9, 5),
            "For the pages(s) 1 through 3, we are pleased to quote the sum of $20,000.00",
            "12/14/2026 9:05 am" + supersedes + "30 days." },
        { "empty amount", Kind::NewSummary, 1, { { "Tarno Cost", QVariant() } }, QTime(12, 0),
            "For the pages(s) 1 through 2, we are pleased to quote the sum of ",
            "12/14/2026 12:00 pm" + supersedes + "30 days." },
        { "empty valid days", Kind::Summary, 5, { { "Valid Days", QVariant() } }, QTime(0, 30),
            "For the pages(s) 1 through 5, we are pleased to quote the sum of $20,000.00",
            "12/14/2026 12:30 am" + supersedes + " days." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's project so that the cover can only find the one stored next.
        gPriceDb->execute(QStringLiteral("delete from [Orders]"));
        quotedProject(c.project);
        // The clock and the page count must both be set before runCover(), because the two
        // sentences are formed while the cover is built and run.
        platform::setClockOverride(QDateTime(QDate(2026, 12, 14), c.time));
        gReportPageCount = int16_t(c.detailPages);
        const auto cover = runCover(c.kind);
        ASSERT_EQ(cover->pageCount(), 1);
        const platform::Page& page = cover->pages()[0];
        EXPECT_EQ(text(page, "txtQuote"), c.quote);
        EXPECT_EQ(text(page, "txtQuotationCreated"), c.created);
        EXPECT_EQ(text(page, "Field2"), "Prairie Air Sales\n400 Main Street\nWinnipeg, MB");
        EXPECT_EQ(text(page, "txtContact"), "Dana Whitfield");
        EXPECT_EQ(text(page, "txtCompany"), "Northwind Mechanical");
        EXPECT_EQ(text(page, "Field3"), "Harbour Lofts site");
        EXPECT_EQ(text(page, "Field6"), "Harbour Lofts");
        EXPECT_EQ(text(page, "Field8"), "Net 30 days");
        EXPECT_EQ(text(page, "Field9"), "Motors by others.\nStarters not included.");
        // The rows drive the run only.
        EXPECT_EQ(find(page, "txtItemName"), nullptr);
        EXPECT_FALSE(page.landscape());
    }
}

// The From block as a new project composes it from the user's card (contact, company, street,
// city, a blank line, phone and fax) prints whole: its fax line is not cut off.
TEST_F(SummaryQuotationTest, TheFromBlockPrintsItsFaxLine)
{
    // Seven lines with the blank one, with carriage returns and a trailing tab as part of the
    // data, so the fit is tested with those characters in place.
    const QString from
        = QStringLiteral("Dana Whitfield\r\nNorthstar Air Systems\r\n2400 Lakeshore Drive, Suite 210\r\n"
                         "Minneapolis MN  55416  USA\r\n\r\nPhone: 6125550142\r\n    Fax: 6125550143\t");
    for (Kind kind : { Kind::NewSummary, Kind::Summary }) {
        gPriceDb->execute(QStringLiteral("delete from [Orders]"));
        quotedProject({ { "Order From", from } });
        const auto cover = runCover(kind);
        const platform::PageItem* field = find(cover->pages()[0], "Field2");
        ASSERT_NE(field, nullptr);
        // Measured at the width of the box, so lines that wrap add to the height. The text fits
        // only if that height stays within the box; the check on the fax line then shows that the
        // fit was not reached by dropping text.
        const QSizeF needed
            = platform::MeasureTwipsText(field->twipsFont(), field->text, field->rect.width());
        EXPECT_LE(needed.height(), field->rect.height());
        EXPECT_TRUE(field->text.contains(QStringLiteral("Fax: 6125550143")));
    }
}

// The contact and the company under "To:" have one line each: a contact with a long e-mail
// address is set smaller and prints whole, never cut after "mkowalski@greatlakes-".
TEST_F(SummaryQuotationTest, TheContactUnderToPrintsWhole)
{
    const QString contact = QStringLiteral("Mike Kowalski, mkowalski@greatlakes-mech.example.com");
    for (Kind kind : { Kind::NewSummary, Kind::Summary }) {
        SCOPED_TRACE(kind == Kind::NewSummary ? "maker's cover" : "grouped cover");
        gPriceDb->execute(QStringLiteral("delete from [Orders]"));
        quotedProject({ { "Contact", contact } });
        const auto cover = runCover(kind);
        const platform::Page& page = cover->pages()[0];
        EXPECT_EQ(text(page, "txtContact"), contact);
        EXPECT_TRUE(printsWholeOnOneLine(page, "txtContact"));
        // 11 is the design size, so anything below it shows that the long contact was shrunk.
        EXPECT_LT(find(page, "txtContact")->fontSize, 11);
        // A short contact and the company keep the design size.
        EXPECT_EQ(find(page, "txtCompany")->fontSize, 11);
        EXPECT_TRUE(printsWholeOnOneLine(page, "txtCompany"));
        // The same kind runs again with the default contact, which shows that the smaller size
        // depends on the text and not on the kind of cover.
        gPriceDb->execute(QStringLiteral("delete from [Orders]"));
        quotedProject();
        const auto shortCover = runCover(kind);
        EXPECT_EQ(find(shortCover->pages()[0], "txtContact")->fontSize, 11);
    }
}

TEST_F(SummaryQuotationTest, FreightWording)
{
    // The wording follows the numeric value, not the text: "0.00" counts as zero just like "0",
    // and an empty or non-numeric entry is treated as no freight amount.
    const QList<std::pair<QString, QString>> cases { { "0", "Plus Freight" }, { "0.00", "Plus Freight" },
        { "", "Plus Freight" }, { "freight tba", "Plus Freight" }, { "125", "Freight Allowed" },
        { "125.50", "Freight Allowed" } };
    for (const auto& [freight, wording] : cases)
        EXPECT_EQ(rptSummaryQuotation::FreightWording(freight), wording) << freight.toStdString();
    quotedProject();
    for (Kind kind : { Kind::NewSummary, Kind::Summary }) {
        // The temporary cover lives until the end of the full expression, so the page reference
        // stays valid while text() reads it.
        EXPECT_EQ(text(runCover(kind, "125.50")->pages()[0], "txtFreight"), "Freight Allowed");
        EXPECT_EQ(text(runCover(kind, "")->pages()[0], "txtFreight"), "Plus Freight");
    }
}

// One class serves both covers. The kind passed to the constructor decides the name and the tag,
// while the caption is the same for both; none of this needs a run.
TEST_F(SummaryQuotationTest, NamesTagsAndCaption)
{
    const rptSummaryQuotation maker(Kind::NewSummary, "0", false);
    const rptSummaryQuotation grouped(Kind::Summary, "0", false);
    EXPECT_EQ(maker.name(), "rptNewSummaryQuotation");
    EXPECT_EQ(maker.tag, "Brulex Quotation");
    EXPECT_EQ(grouped.name(), "rptSummaryQuotation");
    EXPECT_EQ(grouped.tag, "Summary and Grouped Quotation");
    EXPECT_EQ(maker.caption, "Summary Quotation");
    EXPECT_EQ(grouped.caption, "Summary Quotation");
}

TEST_F(SummaryQuotationTest, ItemsThatDoNotFitGoOnOverAFurtherCoverPage)
{
    quotedProject();
    gReportPageCount = 2;
    struct Case {
        int items;
        int pages;
    };
    // No items and three items stay on one page, while 14 need a second one.
    for (const Case& c : { Case { 0, 1 }, Case { 3, 1 }, Case { 14, 2 } }) {
        SCOPED_TRACE(c.items);
        // Only the item rows are removed. The project stays, so gOrderId still points at it when
        // items() adds the next set.
        gPriceDb->execute(QStringLiteral("delete from [Orders - Non Tarno Items]"));
        items(c.items);
        const auto cover = runCover(Kind::NewSummary);
        ASSERT_EQ(cover->pageCount(), c.pages);
        QStringList notes;
        for (const platform::Page& page : cover->pages()) {
            // The full page header on every cover page, the count without the continuation.
            EXPECT_EQ(text(page, "Label1"), "Quotation Summary");
            // Two detail pages plus one for the cover give 3, also when 14 items make the cover
            // itself two pages long.
            EXPECT_EQ(text(page, "txtQuote"),
                "For the pages(s) 1 through 3, we are pleased to quote the sum of $12,345.60");
            for (const platform::PageItem& item : page.items) {
                if (item.name == "txtNotes") {
                    notes << item.text;
                    // Item rows must lie between 12516 and 15120 from the top, on the first page
                    // and on the continuation alike.
                    EXPECT_GE(item.rect.top(), 720 + 11796);
                    EXPECT_LE(item.rect.bottom(), 15840 - 720);
                }
            }
        }
        QStringList expected;
        for (int i = 1; i <= c.items; ++i)
            expected << QStringLiteral("Item %1").arg(i);
        // The notes were gathered page by page, so equality shows that no item was lost, repeated
        // or moved at the page break.
        EXPECT_EQ(notes, expected);
        // The block's total (quantity x quote) on the last page; none without items.
        const int quantities = c.items * (c.items + 1) / 2;
        // For 3 items the quantities add up to 6 and the total is $120.00; for 14 they add up to
        // 105 and the total is $2,100.00.
        EXPECT_EQ(text(cover->pages().last(), "txtTotal"),
            c.items ? vb::Format(quantities * 20.0, QStringLiteral("$#,##0.00")) : QStringLiteral("<none>"));
        if (c.pages > 1)
            EXPECT_NE(find(cover->pages()[1], "txtQuantity"), nullptr);
    }
}

// The record set has a column but no rows, so it is the missing rows that make run() return false
// and leave no page behind.
TEST_F(SummaryQuotationTest, NoRowsCancelsTheCover)
{
    rptSummaryQuotation cover(Kind::Summary, "0", false);
    platform::ReportRecords none;
    none.columns = { "Order ID" };
    cover.setRecords(none);
    EXPECT_FALSE(cover.run());
    EXPECT_EQ(cover.pageCount(), 0);
}

} // namespace
} // namespace testing_support
