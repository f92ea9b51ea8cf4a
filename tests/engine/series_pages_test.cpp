// The series pages: the built-in table, the [Series] row that overrides it, addresses that must
// never reach the shell, and what the user is told when the page cannot be opened.

#include "engine/series_pages.h"

#include "engine/series_file.h"

#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/price_schema.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

using testing_support::messages;
using testing_support::shell;

namespace {

// The site that built-in addresses start with as long as a test has not written kSeriesSiteHost.
const QString kSite = QStringLiteral("https://www.tarno.example");
// The two version texts are passed in by the tests, so both paths can be checked on any machine.
// With this one a page that cannot be opened is only explained; with the older one the help
// document is offered as well.
const QString kNewPlatform = QStringLiteral("10.0.19045");
const QString kOldPlatform = QStringLiteral("5.1.2600");

// Compared as a whole string, so wording and spacing have to match the program's text exactly.
const QString kNotConnected = QStringLiteral(
    "The series information is located on Brulexs's website.   Either you are not connected to the internet "
    "or the web site currently not available.  Check you internet connection and try again later.");
// Shown instead of the text above on the old platform, with Yes and No as its buttons.
const QString kOfferHelp = QStringLiteral(
    "The series information is located on Brulex's website.   Either you are not connected to the internet "
    "or the web site currently not available.  Check you internet connection and try again later.  Do you "
    "want to use the help file from the previous version of Zephal?");

// Joins the parts by plain concatenation, so a "%20" in a page name stays as it is and is not
// taken for a placeholder.
QString hvac(const char* page)
{
    return kSite + QStringLiteral("/HVAC/") + QLatin1String(page);
}

class SeriesPages : public ::testing::Test {
protected:
    // Each test gets a new price database in its own folder. The schema has to be created before
    // addSeries is called, since that inserts into the [Series] table.
    void SetUp() override
    {
        gDataPath = mFolder.path();
        gPriceDb = platform::SqlDatabase::createFile(mFolder.file(QStringLiteral("zepprice.mdb")));
        CreatePriceDatabaseSchema(*gPriceDb);
    }

    // The values are bound as parameters, so a code with a quote in it arrives unchanged. The
    // address is a QVariant so that a test can store Null as well as an empty text.
    void addSeries(const QString& series, const QVariant& url)
    {
        gPriceDb->execute(
            QStringLiteral("Insert into [Series] ([Series], [SeriesURL]) values (?, ?)"), { series, url });
    }
    // Needed only by tests that reach the help topic, which is looked up in this file.
    void writeSeriesFile(const QStringList& lines)
    {
        ASSERT_TRUE(platform::writeTextLines(mFolder.file(QStringLiteral("SERIES.DTA")), lines));
    }
    QStringList shellTargets() const
    {
        QStringList targets;
        for (const platform::ShellCall& call : shell().calls)
            targets << call.verb + QLatin1Char(':') + call.target;
        return targets;
    }

    testing_support::TempFolder mFolder;
};

} // namespace

TEST_F(SeriesPages, BuiltInTableGivesThePageOfTheFirstMatchingRow)
{
    // A code may share a page with others, as KQJ does with 785. Two outcomes are easily confused:
    // 585C is known but has no page and gives an empty address, while an unknown code such as ZZZ
    // gives the site's general page.
    const struct {
        const char* series;
        QString address;
    } cases[] = {
        { "585BI", hvac("Equipment_Blowers/585_BI_Backward_Inclined_Blower") },
        { "GKRM", hvac("Roof_Mounted_Ventilation/GK_RM_Series_Belt_Drive_Utility_Blowers") },
        { "GKRMAW", hvac("Roof_Mounted_Ventilation/GK_RM_Series_Belt_Drive_Utility_Blowers") },
        { "GKAW", hvac("Roof_Mounted_Ventilation/GK_Series_Belt_Drive_Utility_Blowers") },
        { "MWV", hvac("Wall_Mounted_Shutter_Fans/MWV_Belt_Drive_Wall_Fans") },
        { "GFV", hvac("Duct_Ventilation/GFV_DFV_MFV_Belt_Drive_Tube_Axial_Duct_Fans") },
        { "DFV", hvac("Duct_Ventilation/GFV_DFV_MFV_Belt_Drive_Tube_Axial_Duct_Fans") },
        { "RX", hvac("Roof_Mounted_Ventilation/Spun_Aluminum_Exhausters_RX_Direct_Drive_Downblast") },
        { "785", hvac("Duct_Ventilation/785_Series_Forward_Curved_Inline_Duct_Blowers") },
        { "KQJ", hvac("Duct_Ventilation/785_Series_Forward_Curved_Inline_Duct_Blowers") },
        { "5785-2", hvac("Duct_Ventilation/5785_Series_Forward_Curved_Inline_Duct_Blowers") },
        { "5785DD-EC", hvac("Green_Products/Green_Series_5785DD_FC%20Inline_Duct_Blowers") },
        { "GKDI", hvac("Equipment_Blowers/585_C_Series_Economy_DWDI_Framed_Heavy_Duty_Blower") },
        { "685", hvac("Equipment_Blowers/685_Series_DWDI_Blowers_with_Frame") },
        { "585C", QString() },
        { "ZZZ", kSite + QStringLiteral("/HVAC") },
        { "gk", kSite + QStringLiteral("/HVAC") }, // letter case counts
        { "785 ", kSite + QStringLiteral("/HVAC") }, // whole codes only
        { "", kSite + QStringLiteral("/HVAC") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.series);
        EXPECT_EQ(BuiltInSeriesPage(QLatin1String(c.series)), c.address);
    }
}

TEST_F(SeriesPages, SiteComesFromItsSetting)
{
    // A setting that already names its scheme keeps it, and the slash at its end is not doubled in
    // front of "/HVAC".
    kSeriesSiteHost.write(QStringLiteral("http://fans.test/"));
    EXPECT_EQ(BuiltInSeriesPage(QStringLiteral("VNB")),
        QStringLiteral("http://fans.test/HVAC/Duct_Ventilation/VNB_Inline_Duct_Fan"));
    kSeriesSiteHost.write(QStringLiteral("fans.test"));
    EXPECT_EQ(BuiltInSeriesPage(QStringLiteral("ZZZ")), QStringLiteral("https://fans.test/HVAC"));
}

TEST_F(SeriesPages, PriceDatabaseRowDecidesOverTheBuiltInTable)
{
    // A row decides even when its address is empty: the series then opens nothing and shows
    // nothing. Only a series without a row, here KQJ, goes on to the built-in table, so four calls
    // leave two shell targets.
    addSeries(QStringLiteral("785"), QStringLiteral("https://pages.test/785"));
    addSeries(QStringLiteral("GK"), QString()); // built-in table has a page for it
    addSeries(QStringLiteral("RX"), QVariant()); // Null reads as empty

    OpenSeriesWebPage(QStringLiteral("785"), kNewPlatform);
    OpenSeriesWebPage(QStringLiteral("gk"), kNewPlatform); // the database compares without case
    OpenSeriesWebPage(QStringLiteral("RX"), kNewPlatform);
    OpenSeriesWebPage(QStringLiteral("KQJ"), kNewPlatform);

    EXPECT_EQ(shellTargets(),
        (QStringList { QStringLiteral("url:https://pages.test/785"),
            QStringLiteral("url:")
                + hvac("Duct_Ventilation/785_Series_Forward_Curved_Inline_Duct_Blowers") }));
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(SeriesPages, APriceDatabasePageThatNothingOpensIsSaid)
{
    addSeries(QStringLiteral("785"), QStringLiteral(" https://pages.test/785 "));
    shell().result = false;
    // The answer has to be queued before the call that shows the box.
    messages().setNextAnswer(platform::ResultOk);
    OpenSeriesWebPage(QStringLiteral("785"), kOldPlatform); // no help file offered on this path
    // The shell gets the address as it is stored, blanks included, while the message below shows
    // it without them.
    EXPECT_EQ(shellTargets(), QStringList { QStringLiteral("url: https://pages.test/785 ") });
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text,
        QStringLiteral("No program on this computer could open https://pages.test/785."));
}

TEST_F(SeriesPages, AddressesThatAreNoWebPagesNeverReachTheShell)
{
    const QString unsafe[] = {
        QStringLiteral("file:///usr/bin/xterm"),
        QStringLiteral("C:\\Windows\\System32\\cmd.exe"),
        QStringLiteral("/bin/sh -c reboot"),
        QStringLiteral("javascript:alert(1)"),
        QStringLiteral("ftp://files.test/setup.exe"),
        QStringLiteral("https://"),
    };
    for (const QString& address : unsafe) {
        SCOPED_TRACE(address.toStdString());
        // Leaves the new PX row as the only one, so each pass tests its own address.
        gPriceDb->execute(QStringLiteral("Delete from [Series]"));
        addSeries(QStringLiteral("PX"), address);
        OpenSeriesWebPage(QStringLiteral("PX"), kNewPlatform);
        // An address of this kind is dropped silently: no shell call, no message and no switch to
        // the built-in page.
        EXPECT_TRUE(shell().calls.isEmpty());
        EXPECT_TRUE(messages().shown().isEmpty());
    }
    // The row left by the last pass still counts as found, although its address cannot be used.
    // That is why the built-in table is not consulted.
    EXPECT_EQ(FindSeriesPage(QStringLiteral("PX")).fromPriceDatabase, true);
}

TEST_F(SeriesPages, QuotesInTheSeriesAreDataNotSql)
{
    addSeries(QStringLiteral("A'B"), QStringLiteral("https://pages.test/ab"));
    const SeriesPage page = FindSeriesPage(QStringLiteral("A'B"));
    EXPECT_TRUE(page.fromPriceDatabase);
    EXPECT_EQ(page.address, QStringLiteral("https://pages.test/ab"));
    // Pasted into the statement, this text would make the condition true for every row and find
    // the one for A'B. As a bound value it is just a code that no row has.
    const SeriesPage other = FindSeriesPage(QStringLiteral("x' or '1'='1"));
    EXPECT_FALSE(other.fromPriceDatabase);
}

TEST_F(SeriesPages, UnreachableBuiltInPageIsExplained)
{
    shell().result = false;
    messages().setNextAnswer(platform::ResultOk);
    OpenSeriesWebPage(QStringLiteral("ZZZ"), kNewPlatform);

    // One attempt only: after the failure no second address is tried.
    EXPECT_EQ(shellTargets(), QStringList { QStringLiteral("url:") + kSite + QStringLiteral("/HVAC") });
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text, kNotConnected);
    // Icon and buttons are checked separately, since both are parts of the one style value.
    EXPECT_EQ(messages().shown()[0].icon(), platform::MsgInformation);
    EXPECT_EQ(messages().shown()[0].buttons(), platform::MsgOk);
    EXPECT_EQ(messages().shown()[0].caption, QStringLiteral("Zephal 13"));
}

TEST_F(SeriesPages, SeriesWithoutPageHandsOverTheEmptyAddressAndExplains)
{
    // The shell refuses an empty address whatever the network does.
    messages().setNextAnswer(platform::ResultOk);
    // Unlike an empty address from a price database row, an empty one from the built-in table does
    // go to the shell, and its refusal brings up the explanation.
    OpenSeriesWebPage(QStringLiteral("585C"), kNewPlatform);
    EXPECT_EQ(shellTargets(), QStringList { QStringLiteral("url:") });
    EXPECT_EQ(messages().shownTexts(), QStringList { kNotConnected });
}

TEST_F(SeriesPages, OldPlatformOffersTheHelpDocument)
{
    // The file has to be there before Yes is answered, because the help topic of the series is
    // looked up in it. The quoted comma must not split the description, or the fields after it
    // would shift.
    writeSeriesFile(
        { QStringLiteral("\"785\",\"Duct Blower\",0,0,\"Belt Drive FC Inline Duct Blower\",2105,785"),
            QStringLiteral("\"585C\",\"Economy DWDI\",2,0,\"Economy FC DWDI, with a comma\",2230,3") });
    const QString help = platform::resolvePath(gDataPath, QStringLiteral("help/Zephal13Help.pdf"));

    // After No the shell has seen only the attempt to open the page.
    messages().setNextAnswer(platform::ResultNo);
    OpenSeriesWebPage(QStringLiteral("585C"), kOldPlatform);
    EXPECT_EQ(shellTargets(), QStringList { QStringLiteral("url:") });

    messages().setNextAnswer(platform::ResultYes);
    OpenSeriesWebPage(QStringLiteral("585C"), kOldPlatform);
    // The calls of both rounds are listed: one failed page each, then the help document, opened
    // only after Yes.
    EXPECT_EQ(shellTargets(),
        (QStringList { QStringLiteral("url:"), QStringLiteral("url:"), QStringLiteral("open:") + help }));

    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].text, kOfferHelp);
    EXPECT_EQ(messages().shown()[1].buttons(), platform::MsgYesNo);
    EXPECT_EQ(messages().shown()[1].icon(), platform::MsgQuestion);
}

TEST_F(SeriesPages, HelpTopicComesFromTheSeriesFile)
{
    // The help topic is the sixth field. The codes "GK" and "gk" are two different series here,
    // although the price database compares without case.
    writeSeriesFile({ QStringLiteral("\"785\",\"Duct Blower\",0,0,\"Belt Drive, FC\",2105,785"),
        QStringLiteral("\"GK\",\"Utility\",1,0,\"BI Utility\",2301,2"),
        QStringLiteral("\"gk\",\"x\",1,0,\"x\",9,2") });
    EXPECT_EQ(SeriesHelpTopic(QStringLiteral("785")), 2105);
    EXPECT_EQ(SeriesHelpTopic(QStringLiteral("GK")), 2301);
    EXPECT_EQ(SeriesHelpTopic(QStringLiteral("gk")), 9);
    // The lookup also leaves its result in the shared gSeries, where a later reader of HelpContext
    // finds it.
    EXPECT_EQ(gSeries.HelpContext, 9);
    // A code that is not in the file gets topic 100, and gSeries takes that value too instead of
    // keeping the 9 from the lookup before.
    EXPECT_EQ(SeriesHelpTopic(QStringLiteral("ZZZ")), 100);
    EXPECT_EQ(gSeries.HelpContext, 100);
}

TEST_F(SeriesPages, FailuresShowTheirText)
{
    // No series file: the help cannot be looked up after Yes.
    shell().result = false;
    // Two boxes appear, so two answers are queued in order: Yes to the offer of help, then OK to
    // the error that follows.
    messages().setNextAnswer(platform::ResultYes);
    messages().setNextAnswer(platform::ResultOk);
    OpenSeriesWebPage(QStringLiteral("ZZZ"), kOldPlatform);
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].text,
        QStringLiteral("The series file %1 was not found.")
            .arg(QDir::toNativeSeparators(mFolder.file(QStringLiteral("SERIES.DTA")))));
    // Compares the whole style, so the error box must have an OK button and no icon.
    EXPECT_EQ(messages().shown()[1].style, platform::MsgOk);
    EXPECT_EQ(shellTargets(), QStringList { QStringLiteral("url:") + kSite + QStringLiteral("/HVAC") });

    // A price database without its [Series] table.
    messages().clear();
    // Earlier messages and calls have to go first, or the counts below would include those of the
    // first half.
    shell().calls.clear();
    gPriceDb->execute(QStringLiteral("Drop table [Series]"));
    messages().setNextAnswer(platform::ResultOk);
    OpenSeriesWebPage(QStringLiteral("785"), kNewPlatform);
    ASSERT_EQ(messages().shown().size(), 1);
    // Only the table's name is looked for, because the rest of the text is the database's own.
    EXPECT_TRUE(messages().shown()[0].text.contains(QStringLiteral("Series")));
    // 785 has a built-in page, but a failed query is not the same as a missing row: the error is
    // shown and nothing is opened.
    EXPECT_TRUE(shell().calls.isEmpty());
}
