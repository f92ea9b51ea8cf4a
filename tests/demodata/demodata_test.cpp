// The demo program folder: what the start-up opens is there with its key fields, the small files
// have their exact bytes, and the catalogue figures hang together (prices, frames, curves).

#include "demodata/demo_catalogue.h"
#include "demodata/demo_folder.h"
#include "demodata/help_documents.h"
#include "demodata/order_output_projects.h"
#include "demodata/order_projects.h"
#include "demodata/price_bench_models.h"
#include "demodata/price_database.h"
#include "demodata/price_projects.h"
#include "demodata/quotation_projects.h"

#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/price_schema.h"
#include "shell/setup_file.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

// Opened without QIODevice::Text, so CR and LF come back as stored and the byte comparisons below
// can check line ends. A file that cannot be opened gives an empty array, the same as an empty
// file, so a comparison with expected text fails instead of stopping the test.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One record of MODELS.DTA as ReadCurveFile keeps it. The four fields that close a record in the
// file are read but not stored here.
struct CurveRecord {
    QString series;
    QString model;
    double refRpm = 0;
    // One triple per curve point. CatalogueFiguresHangTogether expects the first value to rise
    // strictly from 0, the second to end at 0 and the third to stay above 0.
    QList<std::array<double, 3>> points;
    // The list index is one less than the text number. The checks below use texts[0] as the
    // maximum RPM and texts[5] as the diameter in the tip speed.
    QStringList texts; // texts 1 to 11
    QString partNumber;
};

// Reads MODELS.DTA the way the program's record reader does: field by field.
QList<CurveRecord> ReadCurveFile(const QString& path)
{
    vb::InputReader in(platform::readTextFile(path));
    // The first line belongs to no record; it has to be consumed before the field-by-field reading
    // starts, or the fields of the first record would shift.
    in.readLine();
    QList<CurveRecord> records;
    while (!in.atEnd()) {
        CurveRecord r;
        r.series = in.readText();
        r.model = in.readText();
        r.refRpm = in.readNumber();
        // The file states how many points follow. Nothing else marks the end of the curve, so a
        // count that disagrees with the data would shift all later fields and records.
        const int n = vb::CInt(in.readNumber());
        for (int j = 0; j < n; ++j) {
            std::array<double, 3> p {};
            for (double& v : p)
                v = in.readNumber();
            r.points.append(p);
        }
        for (int t = 0; t < 11; ++t)
            r.texts << in.readText();
        r.partNumber = in.readText();
        // Two numbers and two texts end the record. They are read only to bring the reader to the
        // start of the next record; the order of number and text reads must match the file.
        in.readNumber();
        in.readNumber();
        in.readText();
        in.readText();
        records.append(r);
    }
    return records;
}

// The tests of this suite share one copy of the demo folder, made once before the first of them.
// What one test changes in it is seen by the tests that run later, so a test that needs to write
// or delete files should make its own folder, as the DemoFolder tests at the end do.
class DemoFolderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sFolder = new QTemporaryDir;
        // Copying the ready-made template spares generating the folder here, and working on a copy
        // leaves the template unchanged for other users.
        ASSERT_TRUE(testing_support::copyFolder(testing_support::demoFolderTemplate(), sFolder->path()));
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir also removes the folder from disk. A static object is not
        // destroyed between suites, so this has to be done by hand.
        delete sFolder;
        sFolder = nullptr;
    }
    // Valid only between SetUpTestSuite and TearDownTestSuite, because it goes through sFolder.
    static QString path(const QString& relative) { return QDir(sFolder->path()).filePath(relative); }
    static QString database() { return path(QStringLiteral("zephal.dta/Database")); }

    static QTemporaryDir* sFolder;
};
QTemporaryDir* DemoFolderTest::sFolder = nullptr;

TEST_F(DemoFolderTest, StartUpFindsItsTablesWithTheirKeyFields)
{
    auto catalogue = platform::CatalogueDb::openFolder(database());
    // Table names paired with the columns they must have. An empty list, as for Favorite, asks
    // only that the table exists.
    const QList<QPair<QString, QStringList>> tables {
        { "COMPON",
            { "Model", "GridType", "ShaftDia", "WheelRPM", "ShaftRpm", "Minrpm", "PulleyPD", "pulleymax",
                "BearingHP", "StdBrgHp", "OptBrgHp", "BaseFt", "FrameHP", "FrameBrg", "StdMtrHp", "OptMtrHp",
                "OptPltHp", "motbasehp", "Bearings" } },
        { "Avail", { "AvailNum", "stock", "stockline", "nstock", "nstocklin1", "nstocklin2" } },
        { "Favorite", {} },
        { "submit", { "NAME", "STREET", "city", "PROV", "COUNTRY", "POSTAL", "CONTACT", "PHONE", "fax" } },
        { "contract", { "CODE", "ACTIVE", "NAME", "PROJNAME", "S_NAME", "PREPARED" } },
        { "persons", { "NAME" } },
    };
    for (const auto& [table, columns] : tables) {
        SCOPED_TRACE(table.toStdString());
        // ASSERT rather than EXPECT: without the table the column checks would only repeat the
        // same failure.
        ASSERT_TRUE(catalogue->hasTable(table));
        for (const QString& column : columns)
            EXPECT_TRUE(catalogue->sql().hasColumn(table, column)) << column.toStdString();
    }
    const auto company = catalogue->rows(QStringLiteral("select * from submit"));
    ASSERT_EQ(company.size(), 1);
    EXPECT_EQ(company[0].value(QStringLiteral("PROV")).toString(), QStringLiteral("MN"));
    EXPECT_EQ(catalogue->rows(QStringLiteral("select * from contract where active=1")).size(), 1);

    auto price = platform::SqlDatabase::openFile(path(QStringLiteral("zephal.dta/Database/zepprice.mdb")));
    // The expected structure comes from the program's own schema, so a table or column added to
    // PriceDatabaseTables() is checked here without a change to the test.
    for (const PriceTable& table : PriceDatabaseTables()) {
        SCOPED_TRACE(table.name.toStdString());
        EXPECT_TRUE(price->hasTable(table.name));
        for (const PriceColumn& column : table.columns)
            EXPECT_TRUE(price->hasColumn(table.name, column.name)) << column.name.toStdString();
    }
    // The schema loop above is satisfied by empty tables; these must also hold rows. A new table
    // that needs demo content has to be added by hand.
    for (const char* table : { "Series", "Blowers", "Motors", "Mounting", "Platforms", "Parts", "Part Index",
             "Options", "Option Index", "VFDs", "Volume Pricing", "Cross Reference", "Not Mounted", "Models",
             "HVLS Fans", "Inline Fans" }) {
        SCOPED_TRACE(table);
        // The brackets are needed because several of the names contain a space, such as [Part
        // Index] and [Volume Pricing].
        EXPECT_GT(
            price->scalar(QStringLiteral("select count(*) from [%1]").arg(QLatin1String(table))).toInt(), 0);
    }
    // The saved demo projects, those of the finder's list, the submittal project, the order and
    // the quotation projects; the one temporary project is the cart that was never saved.
    EXPECT_EQ(price->scalar(QStringLiteral("select count(*) from [Orders]")).toInt(),
        int(demodata::DemoProjectNames().size() + demodata::DemoListedProjectNames().size()
            + demodata::OrderOutputProjectNames().size() + demodata::OrderProjectNames().size()
            + demodata::QuotationProjectNames().size())
            + 1);
    // Exactly one such row also makes the next query unambiguous, since it reads a single value
    // without an order.
    EXPECT_EQ(price->scalar(QStringLiteral("select count(*) from [Orders] where [System]")).toInt(), 1);
    EXPECT_EQ(price->scalar(QStringLiteral("select [Reference] from [Orders] where [System]")).toString(),
        QLatin1String(demodata::kProjectUnsaved));
    // The earlier installation to import projects from.
    auto earlier
        = platform::SqlDatabase::openFile(path(QStringLiteral("Zephal12/zephal.dta/Database/ZepPrice.mdb")));
    EXPECT_GT(earlier->scalar(QStringLiteral("select count(*) from [Orders]")).toInt(), 0);

    for (const char* picture :
        { "ZephalSplashScreen.jpg", "TarnoLogo.jpg", "AmcaSoundAir.jpg", "AmcaAir.jpg", "ETL.jpg" }) {
        SCOPED_TRACE(picture);
        // QImage is null both when the file is missing and when its content cannot be decoded, so
        // one check covers both.
        const QImage image(path(QStringLiteral("zephal.dta/icons/") + QLatin1String(picture)));
        EXPECT_FALSE(image.isNull());
    }
    for (const char* folder : { "zephal.dta/REPORTS", "zephal.dta/help", "KELVANE" })
        EXPECT_TRUE(QDir(path(QLatin1String(folder))).exists()) << folder;
    // This file must not come with a fresh folder. The last test plants one as something added
    // later and expects rewriting to remove it.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Associat7.Dat"))));
}

// Works in two stages: the raw bytes are checked on any machine, the text only where the pdftotext
// tool is installed.
TEST_F(DemoFolderTest, HelpDocumentsAreReadablePdfFiles)
{
    // What each document must hold for the command that opens it.
    struct Case {
        const char* file;
        int minPages;
        QStringList texts;
    };
    // Titles, codes and model names expected in the documents are taken from the catalogue, so the
    // test follows when the demo products change.
    const demodata::DemoModel firstDirectDrive = demodata::DirectDriveModels().first();
    const Case cases[] = {
        { "Zephal13Help.pdf", 3,
            { QStringLiteral("Contents"), QStringLiteral("Selecting a blower"),
                QStringLiteral("Series information"), demodata::DemoSeries().first().title,
                demodata::DemoSeries().last().code } },
        { "pulleyx.pdf", 1,
            { QStringLiteral("Pulley Cross Reference"), QStringLiteral("AK30"), QStringLiteral("1VP65") } },
        { "EDD.pdf", 1, { QStringLiteral("1050 RPM"), firstDirectDrive.model } },
    };
    // Ties the case list to the documents written: a new help document fails here until it gets a
    // case of its own.
    EXPECT_EQ(demodata::HelpDocumentFileNames().size(), int(std::size(cases)));
    const QString pdfToText = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = path(QStringLiteral("zephal.dta/help/") + QLatin1String(c.file));
        const QByteArray bytes = FileBytes(file);
        ASSERT_TRUE(bytes.startsWith("%PDF-"));
        // Trimmed first, because a line end may follow the end-of-file mark.
        EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
        // Counts page objects by their type entry. The line end in the pattern keeps "/Type
        // /Pages", the page tree node, out of the count; both LF and CR endings are accepted.
        EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), c.minPages);
        // findExecutable returns an empty string when the tool is not on the path; the text check
        // is then skipped and the case still passes on its byte checks.
        if (pdfToText.isEmpty())
            continue;
        QProcess text;
        // The final "-" makes pdftotext write to standard output, which is read below, instead of
        // a file beside the PDF.
        text.start(pdfToText, { QStringLiteral("-layout"), file, QStringLiteral("-") });
        // False after 30 seconds without an end, and also when the process could not be started.
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString content = QString::fromUtf8(text.readAllStandardOutput());
        for (const QString& expected : c.texts)
            EXPECT_TRUE(content.contains(expected)) << expected.toStdString();
    }
}

TEST_F(DemoFolderTest, SmallFilesHaveTheirExactBytes)
{
    EXPECT_EQ(FileBytes(path(QStringLiteral("Setup.Dta"))),
        QByteArray("[OEM Version]=No\r\n[Imperial Units]=Yes\r\n[Selection Limit]=10\r\n"
                   "[DoNotPrintDriveInformation]=No\r\n[BlowerTab]=0\r\n[SubmittalTab]=1\r\n"
                   "[dBADistance]=5\r\n[ListAllProducts]=No\r\n[DoNotPrintMotorInformation]=No\r\n"
                   "[XQJDoNotUseWizard]=No\r\n"));
    EXPECT_EQ(FileBytes(path(QStringLiteral("Configed.Cfg"))), QByteArray("False\r\n"));

    const QByteArray marker = FileBytes(path(QStringLiteral("prcusa.dat")));
    // Splitting at LF leaves the CR on each line, which is why the comparisons below end in \r.
    // Three ended lines give four pieces, the last one empty.
    const QList<QByteArray> lines = marker.split('\n');
    ASSERT_EQ(lines.size(), 4); // three lines, each ended by CRLF
    EXPECT_TRUE(marker.endsWith("\r\n"));
    EXPECT_EQ(lines[1], ("Version:" + VersionText()).toLatin1() + '\r');
    EXPECT_EQ(lines[2], QByteArray("Minnesota\r"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("prccan.dat"))));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("prcoth.dat"))));
    // The demo user has the switched product lines on, the V2N105 and VJN300/360 models among them.
    for (const char* file : { "585C.dat", "V2N105.dat", "Vostrel.dat", "GKDI.dat" })
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("zephal.dta/") + QLatin1String(file)))) << file;

    // The program's own reader takes the preferences and counts the curve records.
    gAppPath = sFolder->path();
    // ProcessSetupFile takes no path, so both globals are set before the call. They are
    // process-wide and keep these values after the test.
    gDataPath = path(QStringLiteral("zephal.dta"));
    ProcessSetupFile(true);
    // The value from the [Selection Limit]=10 line whose bytes were checked above, now seen
    // through the program's own parsing.
    EXPECT_EQ(gSelectionLimit, 10);
    EXPECT_TRUE(gImperialUnits);
    EXPECT_FALSE(gManufacturerMode);
    // The count comes from the program's reading of the curve records, so it must agree with the
    // number of models the demo data generates.
    EXPECT_EQ(gModelCount, demodata::CurveRatedModels().size());
}

TEST_F(DemoFolderTest, SettingsRowHoldsTheRepresentativesPreferences)
{
    auto price = platform::SqlDatabase::openFile(path(QStringLiteral("zephal.dta/Database/zepprice.mdb")));
    const auto rows = price->rows(QStringLiteral("select * from [Settings]"));
    ASSERT_EQ(rows.size(), 1);
    const QSqlRecord& s = rows[0];
    // An ordinary demo folder has a multiplier of its own; a first-run folder holds 100 here, as
    // FirstRunLeavesTheWelcomeToDo checks.
    EXPECT_DOUBLE_EQ(platform::numberOf(s.value("Multiplier")), 52);
    EXPECT_DOUBLE_EQ(platform::numberOf(s.value("Mark Up")), 30);
    EXPECT_EQ(platform::numberOf(s.value("MarkUp Method")), 0);
    EXPECT_EQ(platform::textOf(s.value("Terms")), QStringLiteral("Net 30 days from invoice date"));
    EXPECT_EQ(platform::textOf(s.value("Freight Terms")), QStringLiteral("Plus Freight"));
    EXPECT_EQ(platform::numberOf(s.value("Valid Days")), 30);
    EXPECT_EQ(platform::numberOf(s.value("MDB Data Version")), 1202);
    EXPECT_FALSE(platform::boolOf(s.value("Canada Pricing")));
}

TEST_F(DemoFolderTest, CatalogueFiguresHangTogether)
{
    auto price = platform::SqlDatabase::openFile(path(QStringLiteral("zephal.dta/Database/zepprice.mdb")));
    // Collected from [Series] in the loop below, then used to check the blowers and the curve
    // records against it.
    QSet<QString> series;
    for (const QSqlRecord& r : price->rows(QStringLiteral("select * from [Series]"))) {
        series << platform::textOf(r.value("Series"));
        // The older economy lines give their printed catalogue only.
        if (demodata::CatalogueOnlySeries().contains(platform::textOf(r.value("Series"))))
            EXPECT_TRUE(platform::textOf(r.value("SeriesURL")).isEmpty());
        else
            EXPECT_TRUE(platform::textOf(r.value("SeriesURL")).startsWith(QLatin1String("https://")));
        // Outside the branch on purpose: the catalogue link is required of the catalogue-only
        // lines too.
        EXPECT_TRUE(platform::textOf(r.value("CatalogueURL")).startsWith(QLatin1String("https://")));
    }
    for (const char* code : { "785", "785-2", "5785", "485", "285", "XRH-D", "KXG", "RKE", "RKR", "885", "GK",
             "GKDI", "385", "985", "685", "585", "XQJ-BI", "XQJ-AF", "GXBP", "GXC", "XP", "XRH-B", "XC", "E",
             "E-2", "EDD", "EF", "MPL" })
        EXPECT_TRUE(series.contains(QLatin1String(code))) << code;

    // List prices of every priced table: Canadian = US x 1.33 rounded to $5.
    for (const char* table :
        { "Blowers", "Motors", "Mounting", "Platforms", "Parts", "Option Index", "VFDs" }) {
        for (const QSqlRecord& r :
            price->rows(QStringLiteral("select * from [%1]").arg(QLatin1String(table)))) {
            const double us = platform::numberOf(r.value("US Price"));
            const double canada = platform::numberOf(r.value("Canada Price"));
            SCOPED_TRACE(std::string(table) + " " + platform::textOf(r.value("Part Number")).toStdString());
            // Rounding to the nearest 5 moves a price by at most 2.5. For example 3660 x 1.33 =
            // 4867.8 becomes 4870, a difference of 2.2.
            EXPECT_LE(std::abs(canada - us * 1.33), 2.5);
            EXPECT_EQ(std::fmod(canada, 5.0), 0.0);
        }
    }
    QSet<QString> blowerModels;
    // Also gathers the model names for the curve records below. The EXPECT_NE in this loop
    // compares two booleans and so acts as an exclusive or: a blower's series has a [Series] row
    // or is listed in SeriesWithoutSeriesRow(), but not both and not neither.
    for (const QSqlRecord& r : price->rows(QStringLiteral("select * from [Blowers]"))) {
        const QString model = platform::textOf(r.value("Model"));
        blowerModels << model;
        // Only the families sold from the price list without their settings lack a [Series] row.
        EXPECT_NE(series.contains(platform::textOf(r.value("Series"))),
            demodata::SeriesWithoutSeriesRow().contains(platform::textOf(r.value("Series"))))
            << model.toStdString();
        EXPECT_GT(platform::numberOf(r.value("US Price")), 0) << model.toStdString();
        // Equal limits are allowed, for a blower offered with a single motor size.
        EXPECT_LE(platform::numberOf(r.value("Minimum HP")), platform::numberOf(r.value("Maximum HP")));
    }
    for (const QSqlRecord& r : price->rows(QStringLiteral("select * from [Motors]")))
        EXPECT_FALSE(platform::textOf(r.value("Frame")).isEmpty())
            << platform::textOf(r.value("Part Number")).toStdString();

    // Catalogue bare-fan prices: BI 24-1/2 in. $3,660, FC 10-10 $490 (list, US).
    EXPECT_DOUBLE_EQ(
        price->scalar(QStringLiteral("select [US Price] from [Blowers] where [Model]=?"), { "GK-24" })
            .toDouble(),
        3660);
    EXPECT_DOUBLE_EQ(
        price->scalar(QStringLiteral("select [US Price] from [Blowers] where [Model]=?"), { "E-10" })
            .toDouble(),
        490);

    // Every curve record: a priced model with component rows, a curve the rating can walk.
    auto catalogue = platform::CatalogueDb::openFolder(database());
    const QList<CurveRecord> records = ReadCurveFile(path(QStringLiteral("zephal.dta/MODELS.DTA")));
    // Also guards the parsing: a reader that lost its place among the fields would hardly arrive
    // at the same number of records.
    ASSERT_EQ(records.size(), demodata::CurveRatedModels().size());
    for (const CurveRecord& r : records) {
        SCOPED_TRACE(r.model.toStdString());
        EXPECT_TRUE(series.contains(r.series));
        EXPECT_TRUE(blowerModels.contains(r.model));
        EXPECT_FALSE(
            catalogue->rows(QStringLiteral("select * from COMPON where Model=?"), { r.model }).isEmpty());
        // One model is catalogued from three test points (the curve arithmetic's parabola), one
        // prints its whole test run (more than a drawn curve holds); every other curve is
        // drawable (12 to 20 points).
        if (r.model == QLatin1String("385-9")) {
            // The point counts are asserted, not just expected, because first() and last() below
            // need a list that is not empty.
            ASSERT_EQ(r.points.size(), 3);
        } else if (r.model == QLatin1String("485-18")) {
            // With the next line this allows 21 to 35 points, starting just above the 20 at which
            // the other curves stop.
            ASSERT_GT(r.points.size(), 20);
            ASSERT_LE(r.points.size(), 35);
        } else {
            ASSERT_GE(r.points.size(), 12);
            ASSERT_LE(r.points.size(), 20);
        }
        EXPECT_EQ(r.points.first()[0], 0);
        EXPECT_EQ(r.points.last()[1], 0);
        for (int j = 0; j < r.points.size(); ++j) {
            // The first point has no predecessor. From the second on the value must rise strictly,
            // so a repeated point fails too.
            if (j > 0) {
                EXPECT_GT(r.points[j][0], r.points[j - 1][0]);
            }
            EXPECT_LE(r.points[j][1], 10);
            // Holds for the last point as well, where the second value has come down to 0.
            EXPECT_GT(r.points[j][2], 0);
        }
        EXPECT_GT(vb::Val(r.texts[0]), r.refRpm); // max RPM above the reference speed
        // 0.261799 is pi/12, which turns a diameter in inches times RPM into feet per minute. The
        // maximum RPM is used, not the reference speed, to test the fastest case: 24 in. at 1800
        // RPM gives about 11,310, within the 12,000 allowed.
        const double tipSpeed = vb::Val(r.texts[5]) * 0.261799 * vb::Val(r.texts[0]);
        EXPECT_LE(tipSpeed, 12000);
    }
}

// Uses a folder of its own, because the shared one is written without the firstRun option.
TEST(DemoFolder, FirstRunLeavesTheWelcomeToDo)
{
    testing_support::TempFolder folder;
    demodata::DemoOptions options;
    options.firstRun = true;
    demodata::WriteDemoFolder(folder.path(), options);

    for (const char* file : { "Configed.Cfg", "prcusa.dat", "prccan.dat", "prcoth.dat" })
        EXPECT_FALSE(QFile::exists(folder.file(QLatin1String(file)))) << file;
    // The preferences file is written even for a first run; only the marks of a completed welcome
    // are left out.
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("Setup.Dta"))));

    auto catalogue = platform::CatalogueDb::openFolder(folder.file(QStringLiteral("zephal.dta/Database")));
    const auto company = catalogue->rows(QStringLiteral("select * from submit"));
    ASSERT_EQ(company.size(), 1); // one empty record for the welcome dialog to fill
    EXPECT_TRUE(company[0].value(QStringLiteral("PROV")).toString().isEmpty());
    EXPECT_TRUE(company[0].value(QStringLiteral("NAME")).toString().isEmpty());
    for (const char* table : { "contract", "persons", "Favorite" })
        EXPECT_TRUE(catalogue->rows(QStringLiteral("select * from %1").arg(QLatin1String(table))).isEmpty())
            << table;

    auto price
        = platform::SqlDatabase::openFile(folder.file(QStringLiteral("zephal.dta/Database/zepprice.mdb")));
    const auto settings = price->rows(QStringLiteral("select * from [Settings]"));
    ASSERT_EQ(settings.size(), 1);
    EXPECT_DOUBLE_EQ(platform::numberOf(settings[0].value("Multiplier")), 100); // list prices
    // The price tables are filled regardless of firstRun; only the user's own data starts empty.
    EXPECT_GT(price->scalar(QStringLiteral("select count(*) from [Blowers]")).toInt(), 0);
}

// Covers both sides of the rule: a foreign folder is refused and left as it was, while a folder
// written earlier by WriteDemoFolder is replaced as a whole.
TEST(DemoFolder, WritesOnlyIntoEmptyOrItsOwnFolders)
{
    testing_support::TempFolder folder;
    // The file bears the name of one the demo writes itself, which shows that such a name alone
    // does not make the folder count as a demo folder.
    const QString userFile = folder.file(QStringLiteral("Setup.Dta"));
    ASSERT_TRUE(platform::writeTextLines(userFile, { QStringLiteral("[OEM Version]=Yes") }));
    EXPECT_THROW(demodata::WriteDemoFolder(folder.path(), {}), std::runtime_error);
    EXPECT_EQ(FileBytes(userFile), QByteArray("[OEM Version]=Yes\r\n"));
    // The refusal has to come before anything is created, so not even the data folder may be there
    // after the exception.
    EXPECT_FALSE(QDir(folder.file(QStringLiteral("zephal.dta"))).exists());

    // A demo folder is written anew, the same again (nothing depends on chance or the clock),
    // and what the program added since is gone.
    testing_support::TempFolder demo;
    demodata::WriteDemoFolder(demo.path(), {});
    const QByteArray curves = FileBytes(demo.file(QStringLiteral("zephal.dta/MODELS.DTA")));
    // The first 32 bytes of a DBF file are its fixed header, which includes the date of the last
    // update. They are cut off so that the comparison holds when the two writes fall on different
    // days.
    const QByteArray stock = FileBytes(demo.file(QStringLiteral("zephal.dta/Database/Avail.DBF"))).mid(32);
    ASSERT_TRUE(
        platform::writeTextLines(demo.file(QStringLiteral("Associat7.Dat")), { QStringLiteral("1/2/2024") }));
    // No exception is expected this time: the folder is not empty, but the first call wrote it.
    demodata::WriteDemoFolder(demo.path(), {});
    EXPECT_FALSE(QFile::exists(demo.file(QStringLiteral("Associat7.Dat"))));
    EXPECT_EQ(FileBytes(demo.file(QStringLiteral("zephal.dta/MODELS.DTA"))), curves);
    EXPECT_EQ(FileBytes(demo.file(QStringLiteral("zephal.dta/Database/Avail.DBF"))).mid(32), stock);
}

} // namespace
