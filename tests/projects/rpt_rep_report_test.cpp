// The rep report cover: the breakdown's ten figures per price style, the freight wording and
// the weight caption of the report start, the creation sentence, the stamp, and the question
// before a report with costs is e-mailed.

#include "order_report_fixture.h"

#include "platform/clock.h"
#include "platform/gui/report_output.h"
#include "platform/vb_numbers.h"
#include "projects/rpt_rep_report.h"
#include "shell/gui/frm_email.h"
#include "shell/gui/report_services.h"
#include "support/pdf_pages.h"

#include <QApplication>
#include <QTimer>

using namespace testing_support;

namespace {

class RepReportTest : public OrderReportTest {
protected:
    void SetUp() override
    {
        OrderReportTest::SetUp();
        platform::setClockOverride(QDateTime(QDate(2026, 12, 14), QTime(15, 7)));
        project({ { "Contact", "Dana Whitfield" }, { "Company", "Northwind Mechanical" },
            { "Terms", "Net 30 days" }, { "Valid Days", 30 },
            { "Quotation Notes", "Prices exclude installation." } });
        fan(1, QStringLiteral("TB-200"), 2, 1000);
        line(1, QStringLiteral("MOTORS"), QStringLiteral("TM-150-3"), QStringLiteral("Motor 1.5 HP"), 2, 200);
        fan(2, QStringLiteral("TX-300"), 1, 2000);
    }

    void TearDown() override
    {
        platform::setClockOverride(QDateTime());
        OrderReportTest::TearDown();
    }

    // The cover as the cart's output runs it: the cart's price style, the ten figures written as
    // the price boxes show them (the right half only for "Rep Cost"), then the run.
    std::unique_ptr<rptRepReport> cover(int style, const QString& freight, const QString& shipWeight = "1850")
    {
        gCartPriceStyle = [style] { return style; };
        auto report = std::make_unique<rptRepReport>(style, freight, shipWeight);
        report->setRecords(records());
        const QStringList shown { "$12,480.00", "45%", "$5,616.00", "$730.00", "$6,346.00", "20%",
            vb::Format(freight, "Currency"), "$7,019.20", "$876.00", "$8,020.20" };
        for (int i = 0; i < 10; ++i)
            report->control(rptRepReport::figureFields()[i])->text
                = style == 1 || i < 5 ? shown[i] : QString();
        return report;
    }
};

// The contact beside "To:" has one line: a long e-mail address is set smaller and prints whole.
TEST_F(RepReportTest, TheContactBesideToPrintsWhole)
{
    const QString contact = QStringLiteral("Mike Kowalski, mkowalski@greatlakes-mech.example.com");
    const struct {
        const char* name;
        QString contact;
        bool smaller;
    } cases[] = { { "long", contact, true }, { "short", QStringLiteral("Dana Whitfield"), false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gPriceDb->execute(
            QStringLiteral("Update [Orders] set [Contact]=? where [Order ID]=?"), { c.contact, gOrderId });
        auto report = cover(1, QStringLiteral("125"));
        ASSERT_TRUE(report->run());
        const platform::Page& page = report->pages()[0];
        EXPECT_EQ(text(page, "txtContact"), c.contact);
        EXPECT_TRUE(printsWholeOnOneLine(page, "txtContact"));
        EXPECT_EQ(find(page, "txtContact")->fontSize < 11, c.smaller);
        EXPECT_TRUE(printsWholeOnOneLine(page, "txtCompany"));
    }
}

TEST_F(RepReportTest, TheTenFiguresAndTheFreightWordingPerStyle)
{
    const struct {
        int style;
        const char* freight;
        const char* freightFigure;
        const char* freightWording;
        bool stamped;
    } cases[] = {
        { 1, "125", "$125.00", "Freight Allowed", true },
        { 1, "0", "Plus Freight", "Plus Freight", true },
        { 1, "", "Plus Freight", "Plus Freight", true },
        { 3, "125", "", "Freight Allowed", false },
        { 3, "0", "", "Plus Freight", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + " " + c.freight);
        auto report = cover(c.style, QString::fromLatin1(c.freight));
        ASSERT_TRUE(report->run());
        // The project's lines only drive the run: one page, none of them printed.
        ASSERT_EQ(report->pageCount(), 1);
        const platform::Page& page = report->pages()[0];
        EXPECT_EQ(find(page, "txtItemName"), nullptr);
        QStringList figures;
        for (const QString& name : rptRepReport::figureFields())
            figures << text(page, name);
        if (c.style == 1) {
            EXPECT_EQ(figures,
                QStringList({ "$12,480.00", "45%", "$5,616.00", "$730.00", "$6,346.00", "20%",
                    QString::fromLatin1(c.freightFigure), "$7,019.20", "$876.00", "$8,020.20" }));
        } else {
            EXPECT_EQ(figures,
                QStringList(
                    { "$12,480.00", "45%", "$5,616.00", "$730.00", "$6,346.00", "", "", "", "", "" }));
        }
        EXPECT_EQ(text(page, "txtFreight1"), QString::fromLatin1(c.freightWording));
        // Both halves keep their captions whatever the style.
        EXPECT_EQ(text(page, "lblMarkUpCaption"), "Mark-Up on Tarno Items:");
        EXPECT_EQ(text(page, "lblTotalPriceCaption"), "Quote to Contractor:");
        EXPECT_EQ(page.findText("Do Not Send") != nullptr, c.stamped);
        EXPECT_EQ(text(page, "Label83"), "REP USE ONLY");
    }
    EXPECT_TRUE(messages().shownTexts().isEmpty());
}

// The breakdown's amounts print whole as the cart's boxes show them, however large: set smaller
// in their cells, never rounded or stripped of their separators.
TEST_F(RepReportTest, LargeAmountsPrintWholeAsTheBoxesShowThem)
{
    for (const char* amount : { "$100,000.00", "$12,345,678.90" }) {
        SCOPED_TRACE(amount);
        auto report = cover(1, QStringLiteral("125"));
        for (const char* name : { "txtTotalCost", "txtTotalPrice" })
            report->control(QLatin1String(name))->text = QLatin1String(amount);
        ASSERT_TRUE(report->run());
        const platform::Page& page = report->pages()[0];
        for (const char* name : { "txtTotalCost", "txtTotalPrice" })
            EXPECT_TRUE(printsWholeInItsBox(page, QLatin1String(name), QLatin1String(amount))) << name;
    }
}

TEST_F(RepReportTest, TheFreightCaptionNamesTheShippingWeight)
{
    const struct {
        const char* weight;
        const char* caption;
    } cases[] = {
        { "12345.6", "Freight (12,346 lbs, class 85)" },
        { "", "Freight (0 lbs, class 85)" },
        { "875 lbs", "Freight (875 lbs, class 85)" },
    };
    for (int style : { 1, 3 }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(style) + " " + c.weight);
            auto report = cover(style, "125", QString::fromLatin1(c.weight));
            ASSERT_TRUE(report->run());
            EXPECT_EQ(text(report->pages()[0], "lblFreightCaption"), QString::fromLatin1(c.caption));
        }
    }
}

TEST_F(RepReportTest, TheProjectsAddressesAndTheCreationSentence)
{
    auto report = cover(1, "0");
    ASSERT_TRUE(report->run());
    const platform::Page& page = report->pages()[0];
    EXPECT_EQ(text(page, "Field2"), "Northwind Mechanical");
    EXPECT_EQ(text(page, "txtContact"), "Dana Whitfield");
    EXPECT_EQ(text(page, "Field3"), "Harbour Lofts site");
    EXPECT_EQ(text(page, "Field6"), "Harbour Lofts");
    EXPECT_EQ(text(page, "Field8"), "Net 30 days");
    EXPECT_EQ(text(page, "Field9"), "Prices exclude installation.");
    EXPECT_EQ(text(page, "txtQuotationCreated"),
        "12/14/2026 3:07 pm and supercedes any previous quotation.  Quotation is valid for 30 days.");
    EXPECT_EQ(report->caption, "Rep Report");
    EXPECT_TRUE(report->tag.isEmpty());

    // No valid days: two blanks between "valid for" and "days.".
    gPriceDb->execute(
        QStringLiteral("update [Orders] set [Valid Days]=Null where [Order ID]=?"), { gOrderId });
    report = cover(1, "0");
    ASSERT_TRUE(report->run());
    EXPECT_TRUE(text(report->pages()[0], "txtQuotationCreated").endsWith("Quotation is valid for  days."));

    // The PDF a reader opens.
    const QString pdf = mTemp.file("rep.pdf");
    QString error;
    ASSERT_TRUE(platform::WritePdf(report->pages(), pdf, QString(), &error)) << error.toStdString();
    const QString printed = pdfPageText(pdf, 1);
    for (const char* expected :
        { "Rep Report", "REP USE ONLY", "Quote to Contractor:", "Plus Freight", "$8,020.20" })
        EXPECT_TRUE(printed.contains(QString::fromLatin1(expected))) << expected;
}

TEST_F(RepReportTest, AProjectWithoutRowsGivesNoCover)
{
    auto report = cover(1, "0");
    report->setRecords(platform::ReportRecords());
    EXPECT_FALSE(report->run());
    EXPECT_EQ(report->pageCount(), 0);
}

TEST_F(RepReportTest, EmailingAsksFirstWhetherCostsMayGo)
{
    for (int answer : { platform::ResultNo, platform::ResultYes }) {
        SCOPED_TRACE(answer);
        messages().clear();
        auto report = cover(1, "125");
        ASSERT_TRUE(report->run());
        // The e-mail window, when it opens, is read and cancelled at once.
        QString title;
        bool opened = false;
        QTimer::singleShot(0, [&] {
            if (auto* form = qobject_cast<frmEmail*>(QApplication::activeModalWidget())) {
                opened = true;
                title = form->windowTitle();
                form->cmdCancel_Click();
            }
        });
        messages().setNextAnswer(answer);
        report->onToolbarClick(QString::fromLatin1(kEmailCaption));
        // Without a window the timer fires here, finding none.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(
            messages().shown()[0].text, "This Report contains costs.  Are you sure you want to e-mail it?");
        EXPECT_EQ(messages().shown()[0].buttons(), platform::MsgYesNo);
        EXPECT_EQ(opened, answer == platform::ResultYes);
        if (opened) {
            // The cover has no tag: the window is titled by the report's caption.
            EXPECT_EQ(title, "E-Mail: Rep Report");
        }
        EXPECT_EQ(gEmailReportObject, nullptr);
    }
}

} // namespace
