// The fan-law calculator window and its report: captions by unit system, the warnings, the
// too-large flag seen only while its warning is open, Clear, and rptFanLaws read back from its
// page and from the printed job.

#include "drives/calcform.h"
#include "drives/fanlaw.h"
#include "drives/rpt_fan_laws.h"
#include "platform/clock.h"
#include "platform/gui/report_engine.h"
#include "platform/gui/report_output.h"
#include "platform/gui/report_page.h"
#include "platform/message_service.h"
#include "shell/globals.h"
#include "support/modal_close.h"
#include "support/test_support.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;
using testing_support::printer;

namespace {

class FanlawWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (Fanlaw::isLoaded())
            delete Fanlaw::instance();
        gMetricUnits = false;
    }

    Fanlaw* load(bool metric)
    {
        gMetricUnits = metric;
        return Fanlaw::instance();
    }

    static void enter(Fanlaw* w, const char* a, const char* b, const char* c, const char* d, int newColumn,
        const char* newValue)
    {
        const char* old[4] = { a, b, c, d };
        for (int i = 0; i < 4; ++i)
            w->Text1[i]->setText(QString::fromLatin1(old[i]));
        w->Text2_GotFocus(newColumn);
        w->Text2[newColumn]->setText(QString::fromLatin1(newValue));
    }

    static const PageItem* item(const Page& page, const QString& name)
    {
        for (const PageItem& i : page.items)
            if (i.name.compare(name, Qt::CaseInsensitive) == 0)
                return &i;
        return nullptr;
    }
};

TEST_F(FanlawWindow, CaptionsFollowTheUnitSystem)
{
    Fanlaw* w = load(false);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zephal 13.0 Fan Laws"));
    EXPECT_EQ(w->Label1[0]->text(), QStringLiteral("CFM"));
    EXPECT_EQ(w->Label1[2]->text(), QStringLiteral("STATIC"));
    delete w;
    w = load(true);
    const QStringList expected { QStringLiteral("M³/Sec"), QStringLiteral("RPM"), QStringLiteral("Pascals"),
        QStringLiteral("W") };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->Label1[i]->text(), expected[i]);
    EXPECT_FALSE(w->Text3[0]->isEnabled());
}

// Loaded in SI units, the window shows the new airflow in cubic metres per second with its
// decimals; the same figures in inch-pound units stay whole CFM.
TEST_F(FanlawWindow, SiAirflowKeepsItsDecimals)
{
    struct Case {
        bool metric;
        const char* oldFlow;
        const char* newFlow;
    } cases[] = { { true, "1.75", "2.630" }, { true, "0.3", "0.451" }, { false, "1750", "2630" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldFlow);
        Fanlaw* w = load(c.metric);
        enter(w, c.oldFlow, "1000", "400", "2000", 1, "1503");
        w->command2_Click();
        EXPECT_TRUE(messages().shown().isEmpty());
        EXPECT_EQ(w->Text2[0]->text(), QLatin1String(c.newFlow));
        delete w;
    }
}

TEST_F(FanlawWindow, CalculateAndTheTooLargeFlag)
{
    Fanlaw* w = load(false);
    enter(w, "1000", "1000", "2", "5", 0, "200000");
    EXPECT_EQ(w->text2Tag(0), QStringLiteral("1"));
    EXPECT_FALSE(w->Text2[1]->isEnabled()); // the other New boxes wait until this one is emptied
    messages().setNextAnswer(ResultOk);
    w->command2_Click();
    EXPECT_EQ(messages().shownTexts(),
        QStringList { "Some Numbers are to Large to be used.\rPlease reconsider the values entered." });
    EXPECT_EQ(messages().shown().first().caption, QStringLiteral("WARNING MESSAGE"));
    EXPECT_EQ(w->Text2[0]->text(), QString());
    EXPECT_EQ(w->Text2[2]->text(), QStringLiteral("80000.000"));
    EXPECT_EQ(w->Text3[1]->text(), QStringLiteral("200.00"));
    // Afterwards the boxes have their normal colour back.
    EXPECT_EQ(w->Text2[0]->palette().color(QPalette::Base), w->normalColour());
    EXPECT_EQ(w->Text3[3]->palette().color(QPalette::Base), w->normalColour());

    w->command3_Click();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(w->Text1[i]->text().isEmpty());
        EXPECT_TRUE(w->Text2[i]->isEnabled());
    }
    messages().setNextAnswer(ResultOk);
    w->command2_Click();
    EXPECT_EQ(messages().shownTexts().last(),
        QStringLiteral("You must fill in a value for a least one of the boxes in the OLD row."));
}

TEST_F(FanlawWindow, ReportCopiesTheGridAndBoldsTheEnteredValue)
{
    Fanlaw* w = load(true);
    enter(w, "2.5", "1000", "250", "750", 1, "1200");
    w->command2_Click();
    std::unique_ptr<Report> report = CreateFanLawReport(w);
    EXPECT_EQ(report->caption, QStringLiteral("Fan Laws Calculations"));
    ASSERT_TRUE(report->run());
    ASSERT_EQ(report->pageCount(), 1);
    const Page& page = report->pages().first();
    EXPECT_EQ(item(page, QStringLiteral("Label3"))->text, QStringLiteral("Fan Law Calculations"));
    EXPECT_EQ(item(page, QStringLiteral("lblCFM"))->text, QStringLiteral("M³/Sec"));
    EXPECT_EQ(item(page, QStringLiteral("lblStatic"))->text, QStringLiteral("Pascals"));
    EXPECT_EQ(item(page, QStringLiteral("lblBHP"))->text, QStringLiteral("W"));
    EXPECT_EQ(item(page, QStringLiteral("lblRPMNew"))->text, QStringLiteral("1200"));
    EXPECT_TRUE(item(page, QStringLiteral("lblRPMNew"))->bold);
    EXPECT_FALSE(item(page, QStringLiteral("lblCFMNew"))->bold);
    EXPECT_EQ(item(page, QStringLiteral("lblCFMNew"))->text, w->Text2[0]->text());
    EXPECT_EQ(item(page, QStringLiteral("lblStaticRatio"))->text, QStringLiteral("1.44"));
    EXPECT_EQ(item(page, QStringLiteral("lblBHPOld"))->text, QStringLiteral("750"));
    EXPECT_NE(item(page, QStringLiteral("lblDate"))->text, QStringLiteral("Label19"));

    // Printed through the print sink and read back.
    ASSERT_TRUE(PrintReport(*report, false));
    ASSERT_EQ(printer().jobFiles.size(), 1);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), { printer().jobFiles.first(), QStringLiteral("-") });
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* expected : { "Fan Law Calculations", "Pascals", "1200", "1.44" })
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
    EXPECT_TRUE(text.contains(QStringLiteral("M³/Sec")));
}

// The page keeps half an inch from the paper's edges, the header's rule and date too, and the
// maker's name prints whole on one line in one size. The day pinned is the widest long date
// (weekday and month in full), so the check does not depend on the day the tests run.
TEST_F(FanlawWindow, ReportHeaderStaysOnThePrintableArea)
{
    platform::setClockOverride(QDateTime(QDate(2026, 9, 30), QTime(12, 0)));
    struct ReleaseClock {
        ~ReleaseClock() { platform::setClockOverride(QDateTime()); }
    } release;
    Fanlaw* w = load(false);
    std::unique_ptr<Report> report = CreateFanLawReport(w);
    ASSERT_TRUE(report->run());
    const Page& page = report->pages().first();
    if (const QString keep = testing_support::pictureFile(QStringLiteral("fan-laws.pdf")); !keep.isEmpty())
        WritePdf({ page }, keep, report->caption, nullptr);
    const double edge = 720; // twips: half an inch
    for (const PageItem& it : page.items) {
        SCOPED_TRACE(it.name.toStdString());
        EXPECT_GE(it.rect.left(), edge);
        EXPECT_LE(it.rect.right(), page.paperSize.width() - edge);
    }
    int names = 0;
    for (const PageItem& it : page.items)
        names += it.text.contains(QLatin1String("Tarno")) ? 1 : 0;
    EXPECT_EQ(names, 1);
    const PageItem* name = item(page, QStringLiteral("Label1"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, QStringLiteral("Tarno Fan Company Ltd."));
    const QSizeF nameSize = MeasureTwipsText(name->twipsFont(), name->text, 0);
    EXPECT_LE(nameSize.width(), name->rect.width());
    EXPECT_LE(nameSize.height(), name->rect.height()); // the descenders of "Company" too
    const PageItem* date = item(page, QStringLiteral("lblDate"));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text, QStringLiteral("Wednesday, September 30, 2026"));
    EXPECT_LE(MeasureTwipsText(date->twipsFont(), date->text, 0).width(), date->rect.width());
}

// Each column heading, in either unit system, stands clear of the table's rule left of it and ends
// before the next one; "CFM" and "M³/Sec" ran into the first rule.
TEST_F(FanlawWindow, ColumnHeadingsStandClearOfTheRules)
{
    for (const bool si : { false, true }) {
        SCOPED_TRACE(si ? "SI" : "I-P");
        Fanlaw* w = load(si);
        std::unique_ptr<Report> report = CreateFanLawReport(w);
        ASSERT_TRUE(report->run());
        const Page& page = report->pages().first();
        if (const QString keep
            = testing_support::pictureFile(QStringLiteral("fan-laws-%1.pdf").arg(si ? "si" : "ip"));
            !keep.isEmpty())
            WritePdf({ page }, keep, report->caption, nullptr);
        const char* headings[4] = { "lblCFM", "lblRPM", "lblStatic", "lblBHP" };
        const char* rules[5] = { "Line7", "Line3", "Line4", "Line5", "Shape2" };
        for (int c = 0; c < 4; ++c) {
            SCOPED_TRACE(headings[c]);
            const PageItem* heading = item(page, QLatin1String(headings[c]));
            const PageItem* left = item(page, QLatin1String(rules[c]));
            const PageItem* right = item(page, QLatin1String(rules[c + 1]));
            ASSERT_TRUE(heading && left && right);
            const double textWidth = MeasureTwipsText(heading->twipsFont(), heading->text, 0).width();
            EXPECT_GE(heading->rect.left() - left->rect.left(), 90) << heading->text.toStdString();
            const double nextRule = c < 3 ? right->rect.left() : right->rect.right();
            EXPECT_LE(heading->rect.left() + textWidth, nextRule - 90) << heading->text.toStdString();
        }
    }
}

// The unit converter answers letters with its message box and leaves both boxes as typed.
TEST(CalcformWindow, LettersAreRefusedWithAMessage)
{
    Calcform* w = Calcform::instance();
    w->Option3D4->setChecked(true);
    w->Option3D_Click(w->Option3D4);
    w->Text1->setText(QStringLiteral("warm"));
    w->Text2->setText(QString());
    messages().setNextAnswer(ResultOk);
    w->Command2_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text,
        QStringLiteral("\"warm\" is not a number. Please enter a number to convert."));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("warm"));
    EXPECT_TRUE(w->Text2->text().isEmpty());
    messages().clear();
    // A number converts as before.
    w->Text1->setText(QStringLiteral("212"));
    w->Command2_Click();
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(w->Text2->text(), QStringLiteral("100.0"));
    delete w;
}

} // namespace

// A screen reader's "press" on Close reaches the window past its own modal dialog. The dialog
// ends first, as its Esc ends it; the window goes once the code that opened the dialog has
// returned, and neither is freed twice (the preview is a local of that code, the box too).
TEST_F(FanlawWindow, ClosedUnderItsOwnDialog)
{
    struct Case {
        const char* name;
        std::function<void(Fanlaw*)> open;
    };
    const Case cases[] = {
        { "report_preview", [](Fanlaw* w) { w->cmdPrint->click(); } },
        // The box over the window, as the program shows it: parented to the active window.
        { "message_box",
            [](Fanlaw* w) {
                const testing_support::DesktopBoxes boxes(w);
                w->command2->click(); // nothing in the Old row: a box says so
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fanlaw* w = load(false);
        w->show();
        const QPointer<Fanlaw> window(w);
        testing_support::CloseUnderModal press(w, [w] { w->cmdClose->click(); });

        c.open(w);

        EXPECT_TRUE(press.closed());
        EXPECT_TRUE(press.dialogInside());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(Fanlaw::isLoaded());
        ASSERT_FALSE(window.isNull()) << "freed under the code that opened its dialog";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
}
