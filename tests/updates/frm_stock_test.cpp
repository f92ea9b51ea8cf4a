// The stock look-up window through its handlers, against the local FTP server of the stock
// fixture: the series list, the look-up and its outcomes, the grid, the link.

#include "updates/frm_stock.h"

#include "engine/series_file.h"
#include "platform/files.h"
#include "platform/shell_service.h"
#include "stock_server_fixture.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace {

using namespace stock_fixture;

// Runs the stock look-up window from click to grid, with the availability information served by a
// local server. Tests that look up stock start the server, or leave it unreachable, and then
// create the window, which has its list filled by then. Clicking a series shows the firewall
// notice where a download is needed, fetches the database, queries it and shows the grid, the note
// or an error box. The window, gStockSeries, the database on disk and the recorded messages are
// shared state, so the order of clicks, closings and queued answers matters.
const QString kConnectFailed
    = QStringLiteral("Could not connect to the Tarno Web Server.  Your internet/firewall settings may be "
                     "incorrect or the Tarno server "
                     "may be undergoing maintenance.");
const QString kNotOnServer = QStringLiteral(
    "The availability information was not found on the Tarno Web Server.  The Tarno server may be undergoing "
    "maintenance - please try again later.");

class FrmStockTest : public StockServerTest {
protected:
    void SetUp() override
    {
        StockServerTest::SetUp();
        // 5785VIB and VIBX must be left out of the list, 785vib must stay because the match is
        // case-sensitive, and GK has an empty text, which leaves "GK - ". 785 comes last, so
        // gSeries ends up with its text and 2080.
        writeSeries({ "\"485\",\"485 Series\",0,0,\"Belt Drive FC Roof Exhauster\",2010,2",
            "\"5785VIB\",\"5785VIB Series\",0,0,\"Insulated FC Duct Blower on Vibration "
            "Isolators\",2020,5785",
            "\"E\",\"E Series\",0,0,\"Belt Drive FC DWDI Blower\",2030,3",
            "\"785vib\",\"785vib Series\",0,0,\"Lower-case letters only\",2040,1",
            "\"VIBX\",\"VIBX Series\",0,0,\"Starts with the letters\",2050,1",
            "\"GK\",\"GK Series\",0,0,\"\",2060,3",
            "\"BLQ\",\"BLQ Series\",2,0,\"Quiet Ceiling Exhausters\",2070,11",
            "\"785\",\"785 Series\",0,0,\"Belt Drive FC Inline Duct Blower\",2080,785" });
    }

    // Closing through the button also empties gStockSeries, so a click in the next test is not
    // taken for a repeat. isLoaded() is asked first because instance() would create a window only
    // to close it.
    void TearDown() override
    {
        if (frmStock::isLoaded())
            frmStock::instance()->cmdOk_Click();
        StockServerTest::TearDown();
    }

    // The window reads this file when it is created, so a test with its own series writes them
    // before calling instance(). A failed write ends only this helper, as ASSERT does, and the
    // test goes on.
    void writeSeries(const QStringList& lines)
    {
        ASSERT_TRUE(platform::writeTextLines(QDir(gDataPath).filePath(QStringLiteral("SERIES.DTA")), lines));
    }

    QStringList listed(frmStock* form) const
    {
        QStringList texts;
        for (int i = 0; i < form->List1->count(); ++i)
            texts << form->List1->item(i)->text();
        return texts;
    }

    // Clicks the entry of the series as the user does.
    void click(frmStock* form, const QString& series)
    {
        for (int i = 0; i < form->List1->count(); ++i) {
            // The entry is found through its stored index into mSeriesCodes, not by its text, so E
            // cannot be mixed up with E-2.
            if (form->mSeriesCodes.value(form->List1->item(i)->data(Qt::UserRole).toInt()) == series) {
                form->List1->setCurrentRow(i);
                form->List1_Click();
                return;
            }
        }
        ADD_FAILURE() << "not listed: " << series.toStdString();
    }

    QStringList gridRows(frmStock* form) const
    {
        QStringList rows;
        QTableWidget* grid = form->flxAvailability;
        rows << grid->horizontalHeaderItem(0)->text() + QLatin1Char('|')
                + grid->horizontalHeaderItem(1)->text();
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << grid->item(r, 0)->text() + QLatin1Char('|') + grid->item(r, 1)->text();
        return rows;
    }
};

TEST_F(FrmStockTest, ListShowsEverySeriesButThoseHoldingVibInCapitals)
{
    frmStock* form = frmStock::instance();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Web Stock Quick Look-up"));
    EXPECT_EQ(listed(form),
        (QStringList { "485 - Belt Drive FC Roof Exhauster", "E - Belt Drive FC DWDI Blower",
            "785vib - Lower-case letters only", "GK - ", "BLQ - Quiet Ceiling Exhausters",
            "785 - Belt Drive FC Inline Duct Blower" }));
    EXPECT_EQ(form->mSeriesCodes, (QStringList { "485", "E", "785vib", "GK", "BLQ", "785" }));
    // The index counts listed entries, not records: E is the third record of the file, but 5785VIB
    // before it is left out, so its index is 1.
    for (int i = 0; i < form->List1->count(); ++i)
        EXPECT_EQ(form->List1->item(i)->data(Qt::UserRole).toInt(), i);
    // The series variables hold the last record read, as after every reader of the file.
    EXPECT_EQ(gSeries.Text, QStringLiteral("Belt Drive FC Inline Duct Blower"));
    EXPECT_EQ(gSeries.HelpContext, 2080);
    // The window itself has not been shown, so isVisible() would be false for every control;
    // isVisibleTo() gives the control's own state.
    EXPECT_FALSE(form->flxAvailability->isVisibleTo(form));
    EXPECT_FALSE(form->frameNonWebAvailability->isVisibleTo(form));
}

TEST_F(FrmStockTest, LongSeriesFileIsListedWhole)
{
    QStringList lines;
    // arg() fills every %1 with the number and %2 with 3000 more, so record 140 is S140 with 3140
    // and lands in row 139.
    for (int i = 1; i <= 140; ++i)
        lines << QStringLiteral("\"S%1\",\"S%1 Series\",0,0,\"Series %1\",%2,3").arg(i).arg(3000 + i);
    writeSeries(lines);
    frmStock* form = frmStock::instance();
    ASSERT_EQ(form->List1->count(), 140);
    EXPECT_EQ(form->List1->item(139)->text(), QStringLiteral("S140 - Series 140"));
    EXPECT_EQ(form->mSeriesCodes.value(139), QStringLiteral("S140"));
}

TEST_F(FrmStockTest, ClickShowsTheStockUnderTheInventoryDateAndTheSameSeriesAgainDoesNothing)
{
    startServer();
    frmStock* form = frmStock::instance();
    click(form, QStringLiteral("E"));
    EXPECT_EQ(firewallNotices(), 1);
    EXPECT_EQ(gridRows(form),
        (QStringList { "Quantity|Description", "14|E-10 DWDI Blower", "12|E-9 DWDI Blower" }));
    EXPECT_EQ(
        form->frameWebAvailability->title(), QStringLiteral("Online Inventory Status as of Dec 07 2026"));
    EXPECT_TRUE(form->flxAvailability->isVisibleTo(form));
    EXPECT_FALSE(form->frameNonWebAvailability->isVisibleTo(form));
    EXPECT_FALSE(form->lblSalesEmail->isVisibleTo(form));
    EXPECT_EQ(gStockSeries, QStringLiteral("E"));

    // A second look-up of the same series would now find nothing and say so.
    mServer.stop();
    // With the server stopped and the downloaded database gone, only a look-up that is skipped can
    // stay silent and keep the two rows.
    QFile::remove(AvailabilityDatabasePath());
    click(form, QStringLiteral("E"));
    EXPECT_TRUE(testing_support::messages().shown().isEmpty());
    EXPECT_EQ(gridRows(form).size(), 3);
    EXPECT_TRUE(frmStock::isLoaded());
}

TEST_F(FrmStockTest, ReopenedWindowQueriesAgainWithoutANewDownload)
{
    startServer();
    click(frmStock::instance(), QStringLiteral("485"));
    // Closing clears the remembered series; without that the click on 485 below would count as a
    // repeat and query nothing.
    frmStock::instance()->cmdOk_Click();
    EXPECT_FALSE(frmStock::isLoaded());
    EXPECT_TRUE(gStockSeries.isEmpty());

    // From here a download would fail, so rows in the grid can come only from the database already
    // on disk.
    mServer.stop();
    // The database on disk changes: only a new query can show it.
    auto db = platform::SqlDatabase::openFile(AvailabilityDatabasePath());
    db->execute(
        QStringLiteral("UPDATE [WebStock] SET [Bstock] = '3' WHERE [Desc] = '485-10 Roof Exhauster'"));
    db.reset();
    frmStock* form = frmStock::instance();
    click(form, QStringLiteral("485"));
    EXPECT_EQ(gridRows(form),
        (QStringList { "Quantity|Description", "3|485-10 Roof Exhauster", "9|485-12 Roof Exhauster" }));
    EXPECT_EQ(firewallNotices(), 1);
}

TEST_F(FrmStockTest, SeriesWithoutStockShowsTheNoteWithTheSalesAddress)
{
    startServer();
    frmStock* form = frmStock::instance();
    // A look-up with stock goes first, so the grid is on show and has to be hidden for GK.
    click(form, QStringLiteral("485"));
    click(form, QStringLiteral("GK"));
    EXPECT_EQ(form->lblOnlineNotes->text(),
        QStringLiteral(
            "The selected blower series (GK) is not a member of our \"A list\" stocking program, their "
            "status is not linked to this system .\n\nTo check stock/availability please contact our plant "
            "at (204) 555-0130 or use the link below."));
    EXPECT_EQ(form->lblSalesEmail->text(), QStringLiteral("salesdesk@tarno.example.com"));
    EXPECT_TRUE(form->lblSalesEmail->isVisibleTo(form));
    EXPECT_TRUE(form->frameNonWebAvailability->isVisibleTo(form));
    EXPECT_FALSE(form->flxAvailability->isVisibleTo(form));

    // Stocked again: the note goes, the grid comes back.
    click(form, QStringLiteral("E"));
    EXPECT_FALSE(form->frameNonWebAvailability->isVisibleTo(form));
    EXPECT_FALSE(form->lblSalesEmail->isVisibleTo(form));
    EXPECT_TRUE(form->flxAvailability->isVisibleTo(form));
}

TEST_F(FrmStockTest, GridHeightFollowsItsRowsUpTo25AndScrollsBeyond)
{
    const struct {
        int gridRows;
        int height;
        bool scroll;
    } rule[] = { { 1, 18, false }, { 2, 35, false }, { 24, 409, false }, { 25, 426, false },
        { 26, 426, true }, { 101, 426, true } };
    for (const auto& c : rule) {
        const StockGridHeight size = StockGridHeightFor(c.gridRows, 16, 1);
        EXPECT_EQ(size.height, c.height) << c.gridRows;
        EXPECT_EQ(size.verticalScroll, c.scroll) << c.gridRows;
    }

    // E's stock is stored under EBD and must give 25 rows; taking in the 24 rows of E-2 as well
    // would give 49. With the heading, 24 rows are the most that fit and 25 the fewest that
    // scroll.
    QList<StockRow> rows;
    for (int i = 1; i <= 100; ++i) {
        const QString item = QStringLiteral("item %1").arg(i, 3, 10, QLatin1Char('0'));
        rows.append({ "GK", item, "1" });
        if (i <= 24)
            rows.append({ "E-2", item, "2" });
        if (i <= 25)
            rows.append({ "EBD", item, "3" });
    }
    serveStock(QStringLiteral("2026-12-07"), 1300, rows);
    writeSeries({ "\"E-2\",\"E-2 Series\",0,0,\"Twin\",1,3", "\"E\",\"E Series\",0,0,\"DWDI\",2,3",
        "\"GK\",\"GK Series\",0,0,\"BI\",3,3" });
    startServer();
    frmStock* form = frmStock::instance();
    form->show();
    QTableWidget* grid = form->flxAvailability;
    const struct {
        const char* series;
        int stockRows;
        bool scroll;
    } cases[] = { { "E-2", 24, false }, { "E", 25, true }, { "GK", 100, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.series);
        click(form, QString::fromLatin1(c.series));
        ASSERT_EQ(grid->rowCount(), c.stockRows);
        const StockGridHeight size
            = StockGridHeightFor(c.stockRows + 1, form->gridRowHeight(), form->gridLineWidth());
        EXPECT_EQ(grid->height(), size.height);
        EXPECT_EQ(grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.scroll);
        // The rows that show fill the grid exactly: heading, rows and the top line.
        const int shown = std::min(c.stockRows, kStockGridVisibleRows - 1);
        // Each row height already holds its own line, so only the line on top is added, once.
        int rowsHeight = grid->horizontalHeader()->height() + form->gridLineWidth();
        for (int r = 0; r < shown; ++r)
            rowsHeight += grid->rowHeight(r);
        EXPECT_EQ(grid->height(), rowsHeight);
    }
}

TEST_F(FrmStockTest, StoppedServerSaysSoAndClosesTheWindowAndTheNextOpeningTriesAgain)
{
    pointAtNoServer();
    // The answer is queued before the click, because the message box opens and is answered inside
    // that call.
    testing_support::messages().setNextAnswer(platform::ResultOk);
    // The window is not kept in a variable: the failed connection closes it during the click, and
    // instance() creates a new one further down.
    click(frmStock::instance(), QStringLiteral("485"));
    expectOneMessage(kConnectFailed);
    EXPECT_FALSE(frmStock::isLoaded());
    EXPECT_TRUE(gStockSeries.isEmpty());
    EXPECT_EQ(firewallNotices(), 1);

    startServer();
    frmStock* form = frmStock::instance();
    click(form, QStringLiteral("485"));
    EXPECT_EQ(firewallNotices(), 2);
    EXPECT_EQ(gridRows(form).size(), 3);
}

TEST_F(FrmStockTest, MissingAvailabilityInformationIsReportedTwiceAndClosesTheWindow)
{
    // The server answers but lacks the file, which gives other messages than a failed connection.
    QFile::remove(remote(QStringLiteral("ZXTrans.Zip")));
    startServer();
    // Two answers are queued, one for each box of this failure.
    testing_support::messages().setNextAnswer(platform::ResultOk);
    testing_support::messages().setNextAnswer(platform::ResultOk);
    click(frmStock::instance(), QStringLiteral("485"));
    expectCriticalMessages({ QStringLiteral("Web Information was not found"), kNotOnServer });
    EXPECT_FALSE(frmStock::isLoaded());
}

TEST_F(FrmStockTest, FailedLookUpShowsNoOtherSeriesStockAndMayBeTriedAgain)
{
    QList<StockRow> rows = StandardRows();
    rows.append({ "GK", "GK-12 Utility Blower", "70000" });
    serveStock(QStringLiteral("2026-12-07"), 1300, rows);
    startServer();
    frmStock* form = frmStock::instance();
    // Puts 485's rows in the grid first; after the failure they must not stand there under GK.
    click(form, QStringLiteral("485"));
    testing_support::messages().setNextAnswer(platform::ResultOk);
    click(form, QStringLiteral("GK"));
    expectOneMessage(QStringLiteral("The stock of GK-12 Utility Blower in the availability information "
                                    "(curavail.dat), 70000, is too large a number."));
    // Bad data for one series leaves the window open, unlike a failed connection, so another
    // series can still be chosen.
    EXPECT_TRUE(frmStock::isLoaded());
    EXPECT_FALSE(form->flxAvailability->isVisibleTo(form));
    EXPECT_EQ(form->frameWebAvailability->title(), QStringLiteral("Online Inventory Status"));
    // The same series again asks again.
    testing_support::messages().setNextAnswer(platform::ResultOk);
    // A failed series is not remembered; if it were, this click would count as a repeat and show
    // no message.
    click(form, QStringLiteral("GK"));
    expectOneMessage(QStringLiteral("The stock of GK-12 Utility Blower in the availability information "
                                    "(curavail.dat), 70000, is too large a number."));
}

TEST_F(FrmStockTest, LinkOpensTheWeeklyDocumentInTheBrowser)
{
    frmStock* form = frmStock::instance();
    EXPECT_EQ(form->lblDownloadLink->text(),
        QStringLiteral("Download the Weekly BrulexTarnoClassAAvailability.pdf"));
    EXPECT_EQ(form->lblDownloadLink->cursor().shape(), Qt::PointingHandCursor);
    form->lblDownloadLink_Click();
    ASSERT_EQ(testing_support::shell().calls.size(), 1);
    EXPECT_EQ(testing_support::shell().calls[0].verb, QStringLiteral("url"));
    EXPECT_EQ(testing_support::shell().calls[0].target,
        QStringLiteral("https://www.tarno.example.com/downloads/BrulexTarnoClassAAvailability.pdf"));

    // A configured address is used; one the browser cannot open is reported.
    kAvailabilityDocumentUrl.write(QStringLiteral("https://stock.example.com/weekly.pdf"));
    // Makes the test shell report that the address could not be opened, which brings up the box
    // answered by the next line.
    testing_support::shell().result = false;
    testing_support::messages().setNextAnswer(platform::ResultOk);
    form->lblDownloadLink_Click();
    EXPECT_EQ(
        testing_support::shell().calls.last().target, QStringLiteral("https://stock.example.com/weekly.pdf"));
    ASSERT_EQ(testing_support::messages().shown().size(), 1);
    EXPECT_EQ(testing_support::messages().shown()[0].text,
        platform::noProgramMessage(QStringLiteral("https://stock.example.com/weekly.pdf")));
}

TEST_F(FrmStockTest, CloseButtonUnloadsAndClearsTheSeries)
{
    frmStock* form = frmStock::instance();
    EXPECT_EQ(form->cmdOk->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(form->cmdOk->isDefault());
    // Set by hand, so the clearing is tested without a look-up or a server.
    gStockSeries = QStringLiteral("485");
    form->cmdOk_Click();
    EXPECT_FALSE(frmStock::isLoaded());
    EXPECT_TRUE(gStockSeries.isEmpty());
}

} // namespace
