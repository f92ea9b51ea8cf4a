// The availability download against a real FTP server (python3-pyftpdlib on 127.0.0.1, started
// and stopped by the test on a free port) serving a small stock database packed as the maker
// packs it, and the stock query on the database that arrived.

#include "updates/online_availability.h"

#include "demodata/availability_set.h"
#include "stock_server_fixture.h"
#include "updates/frm_firewall_warning.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {

using namespace stock_fixture;

// The tests drive the stock look-up end to end: a local FTP server hands out an archive, query()
// asks for a series, and the results are read back from globals, from the files left in the
// program folder and from counts of the dialogs shown. The series goes in through gStockSeries and
// the answer comes out in gStock, while gAvailabilityLoaded records that this run has had its
// download. A test that needs another download must therefore call ResetOnlineAvailability first.
// Stored settings such as kNoFirewallWarning steer the firewall notice and are changed by some
// outcomes. Message answers and modal steps have to be queued before the query that brings up the
// box.
class OnlineAvailabilityTest : public StockServerTest {
protected:
    // Queries a series and returns the rows found: quantity and description.
    QStringList query(const QString& series)
    {
        // RefreshOnlineAvailability takes no series argument but reads this global, so it has to
        // be set before the call.
        gStockSeries = series;
        RefreshOnlineAvailability(true);
        QStringList rows;
        // Rows are numbered from 1, and RowCount is the only limit to go by: entries beyond it may
        // still hold the rows of an earlier series.
        for (int i = 1; i <= gStock.RowCount; ++i)
            rows << QString::number(gStock.Rows[size_t(i)].Quantity) + QLatin1Char(' ')
                    + gStock.Rows[size_t(i)].Description;
        return rows;
    }
};

TEST_F(OnlineAvailabilityTest, FirstCallDownloadsOnceAndLaterCallsReadTheDatabaseOnDisk)
{
    startServer();
    // The count of loads is compared with its value here, so that boxes loaded before this test do
    // not matter.
    const int boxes = frmConnecting::timesLoaded();
    EXPECT_EQ(query(QStringLiteral("485")),
        (QStringList { "14 485-10 Roof Exhauster", "9 485-12 Roof Exhauster" }));
    EXPECT_TRUE(gAvailabilityLoaded);
    EXPECT_FALSE(gStock.ConnectFailed);
    EXPECT_FALSE(gStock.NotFound);
    EXPECT_EQ(gStock.Date, QDate(2026, 12, 7));
    EXPECT_EQ(gLatestDataVersion, 1300);
    EXPECT_TRUE(QFile::exists(AvailabilityDatabasePath()));
    EXPECT_FALSE(QFile::exists(program(QStringLiteral("_web.dat"))));
    EXPECT_FALSE(QFile::exists(program(QStringLiteral("tmpPrice.mdb"))));
    // One connection gives one notice and one waiting box. The same counts after the second query
    // show that it made no new connection.
    EXPECT_EQ(firewallNotices(), 1);
    EXPECT_EQ(frmConnecting::timesLoaded(), boxes + 1);
    EXPECT_FALSE(frmConnecting::isLoaded());

    // No server now: the second series still comes from the database that arrived.
    mServer.stop();
    // The rows come in the text order of their descriptions, so E-10 stands before E-9, because
    // "1" sorts before "9".
    EXPECT_EQ(query(QStringLiteral("EBD")), (QStringList { "14 E-10 DWDI Blower", "12 E-9 DWDI Blower" }));
    EXPECT_EQ(firewallNotices(), 1);
    EXPECT_EQ(frmConnecting::timesLoaded(), boxes + 1);
}

TEST_F(OnlineAvailabilityTest, SeriesCodesMapToTheCodesTheStockIsKeptUnder)
{
    // Only the exact codes "E" and "EDD" are changed. A lower-case "e" passes as it is, and a code
    // already mapped maps to itself, so mapping twice does no harm: E gives EBD, and EBD stays
    // EBD.
    const struct {
        const char* series;
        const char* code;
    } codes[] = { { "E", "EBD" }, { "EDD", "EDD-dmb" }, { "EBD", "EBD" }, { "e", "e" },
        { "EDD-dmb", "EDD-dmb" }, { "E-2", "E-2" }, { "", "" } };
    for (const auto& c : codes)
        EXPECT_EQ(StockQueryCode(QString::fromLatin1(c.series)), QString::fromLatin1(c.code)) << c.series;

    startServer();
    // The rows are those of EBD, which shows that the look-up itself applies the mapping, not only
    // StockQueryCode.
    EXPECT_EQ(query(QStringLiteral("E")), (QStringList { "14 E-10 DWDI Blower", "12 E-9 DWDI Blower" }));
    EXPECT_EQ(query(QStringLiteral("EDD")), (QStringList { "7 EDD-9 Direct Drive" }));
    EXPECT_EQ(query(QStringLiteral("EBD")).size(), 2);
    // A code is a value, never a part of the query.
    EXPECT_TRUE(query(QStringLiteral("485' OR '1'='1")).isEmpty());
}

TEST_F(OnlineAvailabilityTest, StockTextsReadAsTheirLeadingNumberHalvesToEven)
{
    // A half goes to the even neighbour: 12.5 gives 12 but 13.5 gives 14, and 0.5 gives 0 but 1.5
    // gives 2. Text after the number is dropped, and a text that does not begin with a number
    // counts as 0. The last whole numbers are the two ends of the signed 16-bit range.
    const struct {
        const char* text;
        int quantity;
    } cases[] = { { "12.5", 12 }, { "13.5", 14 }, { "7 crated", 7 }, { "", 0 }, { "on order", 0 },
        { " 4", 4 }, { "32767", 32767 }, { "-32768", -32768 }, { "0.5", 0 }, { "1.5", 2 } };
    for (const auto& c : cases)
        EXPECT_EQ(StockQuantity(QString::fromLatin1(c.text)), c.quantity) << c.text;
    // One past either end must throw. Cut down to 16 bits, 40000 would turn into -25536 and be
    // shown as a stock figure.
    for (const char* text : { "32768", "40000", "-32769" })
        EXPECT_THROW(StockQuantity(QString::fromLatin1(text)), std::overflow_error) << text;
}

TEST_F(OnlineAvailabilityTest, UnreachableServerReArmsTheNoticeAndTheNextCallConnectsAgain)
{
    // The test starts with the notice switched off, so the "0" read below can only come from the
    // failed connection.
    kNoFirewallWarning.write(QStringLiteral("1"));
    pointAtNoServer();
    EXPECT_TRUE(query(QStringLiteral("485")).isEmpty());
    EXPECT_TRUE(gStock.ConnectFailed);
    // The flag stays false after a failed connection. This is what lets the next call try the
    // server again instead of looking for a database that never arrived.
    EXPECT_FALSE(gAvailabilityLoaded);
    EXPECT_EQ(firewallNotices(), 0);
    EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("0"));
    EXPECT_FALSE(frmConnecting::isLoaded());

    startServer();
    EXPECT_EQ(query(QStringLiteral("485")).size(), 2);
    EXPECT_FALSE(gStock.ConnectFailed);
    EXPECT_TRUE(gAvailabilityLoaded);
    // The notice appears although it was switched off at the start, because the failure had set
    // the stored value back to "0".
    EXPECT_EQ(firewallNotices(), 1);
}

TEST_F(OnlineAvailabilityTest, TickedNoticeIsNotShownAgainAfterASuccess)
{
    // The notice is modal and opens inside query(), so what the user does in it must be queued
    // beforehand. The step ticks the box and presses OK, which is what stores the "1" checked
    // below.
    testing_support::dialogs().nextModalSteps.push_back([] {
        frmFirewallWarning* notice = frmFirewallWarning::instance();
        notice->chkDontBother->setChecked(true);
        notice->cmdOK_Click();
        return 0;
    });
    startServer();
    query(QStringLiteral("485"));
    EXPECT_EQ(firewallNotices(), 1);
    EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("1"));
    EXPECT_FALSE(frmFirewallWarning::isLoaded());
}

TEST_F(OnlineAvailabilityTest, MissingOrDamagedArchiveIsNotFoundAtEveryCallOfTheRun)
{
    const struct {
        const char* what;
        QByteArray archive; // empty: none on the server
    } cases[] = {
        { "no archive", QByteArray() },
        { "not in the download format", QByteArray("this is not a compressed file at all, no trailer") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset the second case would find the run's download already done and would
        // never ask the server for its own archive.
        ResetOnlineAvailability();
        testing_support::dialogs().calls.clear();
        QFile::remove(remote(QStringLiteral("ZXTrans.Zip")));
        if (!c.archive.isEmpty()) {
            QFile file(remote(QStringLiteral("ZXTrans.Zip")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.archive);
        }
        // A database of an earlier run must not be taken for this run's.
        QFile old(AvailabilityDatabasePath());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.close();
        kNoFirewallWarning.write(QStringLiteral("1"));
        startServer();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        query(QStringLiteral("485"));
        expectOneMessage(QStringLiteral("Web Information was not found"));
        EXPECT_TRUE(gStock.NotFound);
        // A missing or damaged archive still counts as this run's download, unlike an unreachable
        // server. Later calls repeat the message without connecting.
        EXPECT_TRUE(gAvailabilityLoaded);
        EXPECT_FALSE(QFile::exists(AvailabilityDatabasePath()));
        EXPECT_FALSE(QFile::exists(program(QStringLiteral("_web.dat"))));
        // The server did answer, so the firewall is not in question and the user's choice to hide
        // the notice is kept.
        EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("1"));

        // With the server gone, a call that connected again would end in ConnectFailed. NotFound
        // and the same message prove that the first outcome was remembered.
        mServer.stop();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        query(QStringLiteral("EBD"));
        expectOneMessage(QStringLiteral("Web Information was not found"));
        EXPECT_TRUE(gStock.NotFound);
        EXPECT_EQ(firewallNotices(), 0);
    }
}

TEST_F(OnlineAvailabilityTest, ArchiveHoldingNoDatabaseIsRefusedBeforeItIsRead)
{
    const QString plain = mServed.file(QStringLiteral("not-a-database"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text is 43 bytes long and repeated 20 times, 860 bytes in all. It is packed properly
    // below, so unpacking succeeds and only the check of the content can refuse it.
    file.write(QByteArray("InvDate,MDB Data Version\r\n2026-12-07,1301\r\n").repeated(20));
    file.close();
    pack(plain, QStringLiteral("ZXTrans.Zip"));
    kNoFirewallWarning.write(QStringLiteral("1"));
    startServer();
    testing_support::messages().setNextAnswer(platform::ResultOk);
    EXPECT_TRUE(query(QStringLiteral("485")).isEmpty());
    expectOneMessage(
        QStringLiteral("The availability information cannot be read: the file is not a database."));
    EXPECT_TRUE(gStock.QueryFailed);
    // The archive was found but could not be used, and here the notice is armed again, as after a
    // failed connection.
    EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("0"));
    EXPECT_FALSE(frmConnecting::isLoaded());
    EXPECT_FALSE(QFile::exists(program(QStringLiteral("tmpPrice.mdb"))));
}

TEST_F(OnlineAvailabilityTest, NewerPriceDataOnTheServerIsLeftForTheMerge)
{
    // The price file is fetched only when the server's version is higher than the local one and
    // the file is there. With 1300 against 1301 it is written; with 1301 or 1302 against 1301 the
    // waiting file stays.
    const struct {
        const char* what;
        int local;
        int server;
        bool served; // tmpprice.dat on the server
        bool written;
    } cases[] = {
        { "newer", 1300, 1301, true, true },
        { "equal", 1301, 1301, true, false },
        { "older", 1302, 1301, true, false },
        { "newer but not on the server", 1300, 1301, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ResetOnlineAvailability();
        gPriceDb->execute(QStringLiteral("UPDATE [Settings] SET [MDB Data Version] = ?"), { c.local });
        serveStock(QStringLiteral("2026-12-07 00:00:00"), c.server, StandardRows());
        QFile::remove(remote(QStringLiteral("tmpprice.dat")));
        if (c.served)
            servePrice(QByteArray("price database ") + QByteArray::number(c.server) + QByteArray(200, '.'));
        // A waiting update of an earlier download.
        QFile waiting(program(QStringLiteral("tmpPrice.mdb")));
        // A file with known content is put in place first, so that the check below can tell a file
        // left alone from one that was replaced or deleted.
        ASSERT_TRUE(waiting.open(QIODevice::WriteOnly | QIODevice::Truncate));
        waiting.write("waiting");
        waiting.close();

        startServer();
        // The stock is shown in each case, also when the newer price file is missing: that failure
        // must not spoil the look-up.
        EXPECT_EQ(query(QStringLiteral("485")).size(), 2);
        // This is the version found on the server, even where the local data is newer (1302
        // against 1301).
        EXPECT_EQ(gLatestDataVersion, c.server);
        QFile result(program(QStringLiteral("tmpPrice.mdb")));
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        EXPECT_EQ(result.readAll(), c.written ? mPriceContent : QByteArray("waiting"));
        EXPECT_FALSE(QFile::exists(program(QStringLiteral("_web.dat"))));
        mServer.stop();
    }
}

TEST_F(OnlineAvailabilityTest, InventoryDateInTheFormsADatabaseHoldsIt)
{
    // A time of day is dropped, and a number is read as days since 30 December 1899: 1 January
    // 2026 is 46023, and 340 days later 46363 is 7 December.
    const struct {
        QVariant stored;
        QDate date;
    } cases[] = {
        { QStringLiteral("2026-12-07"), QDate(2026, 12, 7) },
        { QStringLiteral("2026-01-05 00:00:00"), QDate(2026, 1, 5) },
        { QStringLiteral("2026-03-02T08:30:00"), QDate(2026, 3, 2) },
        { 46363.0, QDate(2026, 12, 7) }, // a date serial
    };
    startServer();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // The server runs through the whole loop; the reset makes the next query fetch the archive
        // that serveStock has just replaced.
        ResetOnlineAvailability();
        serveStock(c.stored, 1300, StandardRows());
        query(QStringLiteral("485"));
        EXPECT_EQ(gStock.Date, c.date);
    }

    ResetOnlineAvailability();
    serveStock(QStringLiteral("next Monday"), 1300, StandardRows());
    testing_support::messages().setNextAnswer(platform::ResultOk);
    query(QStringLiteral("485"));
    // Said in the program's own words: which field of which file holds what.
    expectOneMessage(
        QStringLiteral("The stock date ([InvDate] of [Settings] in %1) is not a date: \"next Monday\".")
            .arg(QDir::toNativeSeparators(AvailabilityDatabasePath())));
    // The archive arrived and opened, so an unreadable date counts as a failed query, not as
    // missing information.
    EXPECT_TRUE(gStock.QueryFailed);
}

TEST_F(OnlineAvailabilityTest, LongListsKeepTheirFirstHundredRowsAndQuantitiesPast16BitsFail)
{
    QList<StockRow> rows = StandardRows();
    // The items go in from 130 down to 1, each with its own number as quantity. Getting 001 to 100
    // back shows that the rows are sorted before the list is cut. The zero padding makes text
    // order equal number order.
    for (int i = 130; i >= 1; --i)
        rows.append(
            { "785", QStringLiteral("785 item %1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i) });
    rows.append({ "GK", "GK-12 Utility Blower", "12" });
    // 40000 is above 32767, so this one row fails the query for its series, although the GK row
    // before it is in range.
    rows.append({ "GK", "GK-15 Utility Blower", "40000" });
    serveStock(QStringLiteral("2026-12-07"), 1300, rows);
    startServer();

    const QStringList shown = query(QStringLiteral("785"));
    // This has to stop the test on a wrong count, since first() and last() below need a list that
    // is not empty.
    ASSERT_EQ(gStock.RowCount, kMaxStockRows);
    EXPECT_EQ(shown.first(), QStringLiteral("1 785 item 001"));
    EXPECT_EQ(shown.last(), QStringLiteral("100 785 item 100"));

    kNoFirewallWarning.write(QStringLiteral("1"));
    testing_support::messages().setNextAnswer(platform::ResultOk);
    query(QStringLiteral("GK"));
    expectOneMessage(QStringLiteral("The stock of GK-15 Utility Blower in the availability information "
                                    "(curavail.dat), 40000, is too large a number."));
    EXPECT_TRUE(gStock.QueryFailed);
    EXPECT_EQ(kNoFirewallWarning.read(), QStringLiteral("0"));
}

TEST_F(OnlineAvailabilityTest, SeriesWithoutStockLeavesTheOlderRowsUntouched)
{
    startServer();
    query(QStringLiteral("485"));
    EXPECT_TRUE(query(QStringLiteral("BLQ")).isEmpty());
    EXPECT_EQ(gStock.RowCount, 0);
    // Only RowCount was set to 0; the rows of series 485 are still in the array. Code that reads
    // the rows without looking at RowCount would show another series' stock.
    EXPECT_EQ(gStock.Rows[1].Description, QStringLiteral("485-10 Roof Exhauster"));
    EXPECT_EQ(gStock.Rows[2].Quantity, 9);
    // NotFound speaks of the download as a whole; a series that has no stock is an ordinary empty
    // answer.
    EXPECT_FALSE(gStock.NotFound);
}

TEST_F(OnlineAvailabilityTest, FirstStockQuerySelectsThePriceListOnce)
{
    // This file in the program folder is what turns Canadian pricing on at the first stock query.
    QFile marker(program(QStringLiteral("prccan.dat")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("Manitoba\r\n");
    marker.close();
    gCanadaPricing = false;
    startServer();
    // No series asked for: the download runs, the user has made no stock query yet.
    query(QString());
    // An empty series still runs the download but does not count as a stock query, so the price
    // list selection is left for the next call.
    EXPECT_EQ(kAvailabilitySuccess.read(), QStringLiteral("0"));
    EXPECT_FALSE(gCanadaPricing);

    query(QStringLiteral("485"));
    EXPECT_EQ(kAvailabilitySuccess.read(), QStringLiteral("1"));
    EXPECT_TRUE(gCanadaPricing);

    // The flag is cleared by hand although the marker file is still there. It stays false after
    // the next query, because the stored "1" says the selection has been made.
    gCanadaPricing = false;
    query(QStringLiteral("EBD"));
    EXPECT_FALSE(gCanadaPricing);
}

} // namespace

namespace {

using namespace stock_fixture;

TEST_F(StockServerTest, DemoArchiveHoldsTheStockTheLookUpShows)
{
    demodata::WriteAvailabilityArchive(QDir(mServed.path()).filePath(QStringLiteral("zephal7")), 1301);
    startServer();
    // Limits are given instead of exact counts, so the demo stock may change a little. Series 985
    // must give no rows and yet not count as a failed query.
    const struct {
        const char* series;
        int minRows;
        int maxRows;
    } cases[] = { { "E", 2, 10 }, { "EDD", 2, 10 }, { "485", 2, 10 }, { "785", 26, kMaxStockRows },
        { "985", 0, 0 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.series);
        gStockSeries = QString::fromLatin1(c.series);
        RefreshOnlineAvailability(true);
        EXPECT_FALSE(gStock.QueryFailed);
        EXPECT_GE(gStock.RowCount, c.minRows);
        EXPECT_LE(gStock.RowCount, c.maxRows);
    }
    EXPECT_EQ(gStock.Date, demodata::DemoInventoryDate());
    // In Qt day 1 is Monday.
    EXPECT_EQ(gStock.Date.dayOfWeek(), 1);
    EXPECT_EQ(gLatestDataVersion, 1301);
    // The local data is older: the price update came with the stock.
    EXPECT_TRUE(QFile::exists(program(QStringLiteral("tmpPrice.mdb"))));
}

} // namespace

namespace {

TEST(FrmConnectingTest, WaitingBoxAsksToWaitAndItsHiddenBarsCountRound)
{
    frmConnecting::showModeless(nullptr);
    frmConnecting* box = frmConnecting::instance();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Retrieving Availability Info"));
    EXPECT_EQ(box->Label1->text(), QStringLiteral("*** Please Wait ***"));
    EXPECT_TRUE(box->Label1->font().italic());
    EXPECT_EQ(box->Label1->font().pointSize(), 12);
    EXPECT_FALSE(box->ProgressBar1->isVisible());
    EXPECT_FALSE(box->ProgressBar2->isVisible());
    EXPECT_EQ(box->Timer1->interval(), 100);
    // The number of ticks in a round is taken from the bar itself. The handler is called directly,
    // so the test does not wait for the timer's 100 ms steps.
    const int maximum = box->ProgressBar1->maximum();
    EXPECT_EQ(box->ProgressBar2->value(), box->ProgressBar2->maximum());
    // One full round: the first bar climbs to its maximum and starts again at 1, the second
    // falls to 0 and starts again at its maximum.
    for (int tick = 1; tick <= maximum; ++tick)
        box->Timer1_Timer();
    // Both bars stand at their ends after this many ticks; they start again only on the tick that
    // follows, not on reaching the end.
    EXPECT_EQ(box->ProgressBar1->value(), maximum);
    EXPECT_EQ(box->ProgressBar2->value(), 0);
    box->Timer1_Timer();
    EXPECT_EQ(box->ProgressBar1->value(), 1);
    EXPECT_EQ(box->ProgressBar2->value(), box->ProgressBar2->maximum());
    // The box is a single shared instance, so it is unloaded here to keep it from still being
    // loaded in a later test.
    frmConnecting::unloadIfLoaded();
    EXPECT_FALSE(frmConnecting::isLoaded());
}

} // namespace
