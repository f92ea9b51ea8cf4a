/*
 * Lets tests run the program's download code against a local FTP server. SetUp builds the program
 * folder and packs a stock database and a price file into the served folder, but starts no server:
 * a test calls startServer or pointAtNoServer itself, and either one writes the UpdateServer.ini
 * that leads the program to the right port. serveStock and servePrice can be called again to
 * replace what is on offer. TearDown stops the server and closes the database.
 */
#pragma once
// A program folder with a price database of data version 1300 and a real FTP server
// (python3-pyftpdlib on 127.0.0.1, started by the test on a free port) serving a small stock
// database packed as the maker packs it, as ZXTrans.Zip, and a price update as tmpprice.dat.

#include "demodata/compressed_writer.h"
#include "platform/dialog_service.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "support/local_python_server.h"
#include "support/test_support.h"
#include "updates/frm_connecting.h"
#include "updates/online_availability.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace stock_fixture {

struct StockRow {
    QString series;
    QString description;
    QVariant stock;
};

// A stock database as the maker's server holds it, uncompressed.
inline void WriteStockDatabase(
    const QString& path, const QVariant& inventoryDate, int dataVersion, const QList<StockRow>& rows)
{
    // A file left by an earlier call would already hold the tables, and CREATE TABLE would fail.
    QFile::remove(path);
    auto db = platform::SqlDatabase::createFile(path);
    db->execute(QStringLiteral("CREATE TABLE [Settings] ([InvDate] DATETIME, [MDB Data Version] INTEGER)"));
    db->execute(QStringLiteral("INSERT INTO [Settings] VALUES (?, ?)"), { inventoryDate, dataVersion });
    db->execute(QStringLiteral("CREATE TABLE [WebStock] ([Series] TEXT, [Desc] TEXT, [Bstock] TEXT)"));
    // One transaction spares a separate commit for each row.
    db->inTransaction([&] {
        for (const StockRow& row : rows)
            db->execute(QStringLiteral("INSERT INTO [WebStock] VALUES (?, ?, ?)"),
                { row.series, row.description, row.stock });
    });
}

// Rows that test lookup and ordering: 485-12 stands before 485-10, and E-10 before E-9, which
// sorts the other way as text than by number. Counts are text, so 13.5 and "7 crated" both fit.
// The counts 99 and 98 occur only in the last two rows, so a result showing one of them tells
// which row was read.
inline QList<StockRow> StandardRows()
{
    return {
        { "485", "485-12 Roof Exhauster", "9" },
        { "485", "485-10 Roof Exhauster", "14" },
        { "EBD", "E-10 DWDI Blower", "13.5" },
        { "EBD", "E-9 DWDI Blower", "12.5" },
        { "EDD-dmb", "EDD-9 Direct Drive", "7 crated" },
        { "EDD", "listed under the wrong code", "99" },
        { "E", "listed under the wrong code", "98" },
    };
}

class StockServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gAppPath = mProgram.path();
        gDataPath = QDir(gAppPath).filePath(QStringLiteral("zephal.dta"));
        ASSERT_TRUE(QDir().mkpath(QDir(gDataPath).filePath(QStringLiteral("Database"))));
        gPriceDb = platform::SqlDatabase::createFile(
            QDir(gDataPath).filePath(QStringLiteral("Database/zepprice.mdb")));
        gPriceDb->execute(QStringLiteral("CREATE TABLE [Settings] ([MDB Data Version] INTEGER)"));
        gPriceDb->execute(QStringLiteral("INSERT INTO [Settings] VALUES (1300)"));
        // The packed files go into this folder, so it is made before the two serve calls below.
        ASSERT_TRUE(QDir(mServed.path()).mkpath(QStringLiteral("zephal7")));
        serveStock(QDate(2026, 12, 7).toString(Qt::ISODate), 1300, StandardRows());
        // 24 bytes repeated 40 times make 960 bytes, far below the download limit in the ini file.
        // This is plain text, not a database that could be opened.
        servePrice(QByteArray("price database of 1301\r\n").repeated(40));
    }

    void TearDown() override
    {
        mServer.stop();
        frmConnecting::unloadIfLoaded();
        // Closed here because the temporary folders are destroyed only after TearDown.
        gPriceDb.reset();
    }

    QString remote(const QString& name) const
    {
        return QDir(mServed.path()).filePath(QStringLiteral("zephal7/") + name);
    }
    QString program(const QString& name) const { return QDir(gAppPath).filePath(name); }

    void serveStock(const QVariant& date, int version, const QList<StockRow>& rows)
    {
        // The unpacked file stays beside zephal7, not in it, so only the packed one appears under
        // the name the program asks for.
        const QString plain = mServed.file(QStringLiteral("curavail.plain"));
        WriteStockDatabase(plain, date, version, rows);
        pack(plain, QStringLiteral("ZXTrans.Zip"));
    }

    void servePrice(const QByteArray& content)
    {
        const QString plain = mServed.file(QStringLiteral("tmpprice.plain"));
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing flushes the buffered bytes; pack reads the file by its path and could otherwise
        // find it short.
        file.close();
        // Kept unpacked, so a test can compare it with what the program ends up with.
        mPriceContent = content;
        pack(plain, QStringLiteral("tmpprice.dat"));
    }

    // Replaces the remote file of that name. ASSERT_TRUE needs a void function and leaves only
    // this one, so after a failure the caller still runs on.
    void pack(const QString& plain, const QString& name)
    {
        QString error;
        QFile::remove(remote(name));
        ASSERT_TRUE(CompressFileForDownload(plain, remote(name), &error)) << error.toStdString();
    }

    void writeIni(int port)
    {
        // All three server entries name this machine, so a switch to another entry still reaches
        // the test's own port.
        QByteArray text = "[Servers]\nPrimary=127.0.0.1\nFallBack=127.0.0.1\nSecond=127.0.0.1\nPort="
            + QByteArray::number(port) + "\nTLS=None\n";
        // For k = 2 this adds the section Account2 with the user stock2.
        for (int k = 1; k <= 4; ++k)
            text += "[Account" + QByteArray::number(k) + "]\nUser=stock" + QByteArray::number(k)
                + "\nPassword=pw" + QByteArray::number(k) + "x\n";
        // The program's own time-outs: a port where nothing listens answers at once, and a
        // loaded machine gets the time the program gives any slow server.
        text += "[Limits]\nMaxDownloadBytes=1048576\n";
        QFile file(program(QStringLiteral("UpdateServer.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        // The file holds account logins, so only the owner may read it.
        ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }

    void startServer()
    {
        // The script is handed the path of this file, so it is written before the start. The real
        // port is known only afterwards; 21 fills the place until the second writeIni.
        writeIni(21);
        QString error;
        ASSERT_TRUE(mServer.start(QStringLiteral(ZEPHAL_FIXTURES "/../updates/ftp_server.py"),
            { mServed.path(), QStringLiteral("--ini"), program(QStringLiteral("UpdateServer.ini")),
                QStringLiteral("--accounts"), QStringLiteral("1"), QStringLiteral("--quiet") },
            QStringLiteral("FTP"), &error))
            << error.toStdString();
        writeIni(mServer.port());
    }

    // Points the program at a port where nothing listens.
    void pointAtNoServer()
    {
        // Starting and stopping a real server yields a port number that was free a moment ago. It
        // is read before the stop and written to the ini file last, over the one startServer
        // wrote.
        startServer();
        const int port = mServer.port();
        mServer.stop();
        writeIni(port);
    }

    int firewallNotices() const
    {
        return int(testing_support::dialogs().calls.count(QStringLiteral("modal:frmFirewallWarning")));
    }

    // The boxes shown since the last check: text, critical icon, the program's title.
    void expectCriticalMessages(const QStringList& texts)
    {
        const auto& shown = testing_support::messages().shown();
        // The sizes are compared first because the loop indexes both lists. On a mismatch the
        // function returns here and the messages are not cleared. An empty list checks that no box
        // was shown.
        ASSERT_EQ(shown.size(), texts.size())
            << testing_support::messages().shownTexts().join('\n').toStdString();
        for (int i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(shown[i].text, texts[i]);
            EXPECT_EQ(shown[i].icon(), platform::MsgCritical);
            EXPECT_EQ(shown[i].caption, QStringLiteral("Zephal 13"));
        }
        // Cleared after the loop, which still reads the list, so the next check sees only newer
        // boxes.
        testing_support::messages().clear();
    }
    void expectOneMessage(const QString& text) { expectCriticalMessages({ text }); }

    testing_support::TempFolder mProgram;
    testing_support::TempFolder mServed;
    testing_support::LocalPythonServer mServer;
    QByteArray mPriceContent;
};

} // namespace stock_fixture
