// The province/state table, the price region derived from the company record with its marker
// files, and the price list chosen from the markers present.

#include "support/full_disk.h"
#include "support/test_support.h"

#include "platform/catalogue_db.h"
#include "platform/clock.h"
#include "platform/dbf_file.h"
#include "platform/files.h"
#include "shell/globals.h"
#include "shell/price_region.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// Lists compare as one readable text, so that a failure shows the items.
std::string joined(const QStringList& items)
{
    return items.join(" | ").toStdString();
}

using testing_support::TempFolder;

// presentMarkers walks this list in the same order, so a folder holding all three files joins to
// the same text as the list itself. The no-match and failure tests rely on that.
const QStringList kMarkers = { "prcusa.dat", "prccan.dat", "prcoth.dat" };

TEST(RegionTable, HoldsTheSeventyFourEntriesAsTheRecordsSpellThem)
{
    RegionTable table;
    // A stale entry is planted first: index 3 must come back as MB, Manitoba, kind 1, which shows
    // that the fill overwrites a used table.
    table[3] = RegionEntry { "XX", "left over", 9 };
    FillRegionTable(table);

    struct Expected {
        int index;
        const char* code;
        const char* name;
        int kind;
    };
    // The checks sit at the edges of the blocks: 0 and 14 are the heading entries of kind 0, 13
    // closes the first kind 1 block, 15 and 72 bound kind 2, and 73 is the single kind 3 entry.
    // The spellings are pinned as they stand because the region is looked up by them.
    const Expected spotChecks[] = {
        { 0, "[Canada", "Provinces]", 0 },
        { 3, "MB", "Manitoba", 1 },
        { 5, "NF", "Newfoundland", 1 },
        { 9, "ON", "Ontario", 1 },
        { 13, "YT", "Yukon", 1 },
        { 14, "[US", "States]", 0 },
        { 15, "AK", "Alask", 2 },
        { 34, "KA", "Kansas", 2 },
        { 40, "MH", "Marshal Islands", 2 },
        { 63, "TN", "Tennesse", 2 },
        { 67, "VI", "Virgin Island", 2 },
        { 72, "WY", "Wyoming", 2 },
        { 73, "N/A", "Other", 3 },
    };
    for (const Expected& e : spotChecks) {
        SCOPED_TRACE(e.index);
        EXPECT_EQ(table[e.index].Code, QString(e.code));
        EXPECT_EQ(table[e.index].Name, QString(e.name));
        EXPECT_EQ(table[e.index].Kind, e.kind);
    }
    int kinds[4] = {};
    for (const RegionEntry& entry : table) {
        // These two are ASSERTs because Kind is used as an index into kinds just below; a value
        // outside 0 to 3 must end the test before it writes past the array.
        ASSERT_GE(entry.Kind, 0);
        ASSERT_LE(entry.Kind, 3);
        ++kinds[entry.Kind];
        EXPECT_FALSE(entry.Code.isEmpty());
    }
    // The four totals add up to the whole table: 2 + 13 + 58 + 1 = 74.
    EXPECT_EQ(kinds[0], 2);
    EXPECT_EQ(kinds[1], 13);
    EXPECT_EQ(kinds[2], 58);
    EXPECT_EQ(kinds[3], 1);
}

// SetPriceRegion and SelectPriceList take no arguments, so the fixture feeds them through globals:
// gAppPath points at the temporary folder where the markers are looked for, and gDbfDb at the
// catalogue folder below it. What the functions did is then read back from the files.
class PriceRegionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gAppPath = mFolder.path();
        QDir().mkpath(catalogueFolder());
    }
    // Runs after each test, so that a time fixed by one test does not carry over into the next.
    void TearDown() override { platform::setClockOverride(QDateTime()); }

    QString catalogueFolder() const { return mFolder.file("zephal.dta/Database"); }

    // The company record: one row of submit.Dbf (none when rows is empty).
    void writeCompany(const QStringList& provinces)
    {
        // With no provinces the file is still written with its two fields and no rows, which is a
        // different case from having no file at all.
        platform::DbfTable table;
        table.fields = { { "NAME", 'C', 40 }, { "PROV", 'C', 20 } };
        for (const QString& province : provinces)
            table.rows.append({ QString("Fan Reps Ltd"), province });
        platform::writeDbf(QDir(catalogueFolder()).filePath("submit.Dbf"), table);
        // Opened again after each write, so that gDbfDb stands for the file just written and not
        // for that of the previous case.
        gDbfDb = platform::CatalogueDb::openFolder(catalogueFolder());
    }

    void writeOldMarkers()
    {
        // All three are put in place so that a test can tell markers that were deleted from
        // markers that were left alone. A failed ASSERT here leaves only this helper; the calling
        // test runs on.
        for (const QString& name : kMarkers)
            ASSERT_TRUE(platform::writeTextLines(mFolder.file(name), { "old" }));
    }

    QStringList presentMarkers() const
    {
        QStringList present;
        for (const QString& name : kMarkers)
            if (QFile::exists(mFolder.file(name)))
                present << name;
        return present;
    }

    TempFolder mFolder;
};

TEST_F(PriceRegionTest, FindsTheRegionByNameThenCodeAndRewritesTheMarkers)
{
    struct Case {
        const char* prov;
        int index;
        const char* marker; // nullptr: none written
    };
    // A value is compared without regard to case and as a whole: "on" finds Ontario, "Ontario
    // Canada" finds nothing. Kansas is listed under KA, so KS answers -1. The heading entries can
    // be matched too, at 0 and 14, but have no marker of their own.
    const Case cases[] = {
        { "Ontario", 9, "prccan.dat" },
        { "ONTARIO", 9, "prccan.dat" },
        { "on", 9, "prccan.dat" },
        { "Kansas", 34, "prcusa.dat" },
        { "KA", 34, "prcusa.dat" },
        { "alask", 15, "prcusa.dat" },
        { "N/A", 73, "prcoth.dat" },
        { "other", 73, "prcoth.dat" },
        { "[Canada", 0, nullptr },
        { "[US", 14, nullptr },
        { "KS", -1, nullptr },
        { "", -1, nullptr },
        { "Ontario Canada", -1, nullptr },
    };
    RegionTable table;
    FillRegionTable(table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prov);
        writeCompany({ c.prov });
        writeOldMarkers();
        EXPECT_EQ(SetPriceRegion(), c.index);
        // -1 means that no entry matched. The three old files must then still be there, and there
        // is no new marker to read.
        if (c.index == -1) {
            EXPECT_EQ(joined(presentMarkers()), joined(kMarkers)) << "no match leaves the markers alone";
            continue;
        }
        // Any match clears the old markers first. For "[Canada" the answer is 0 and the folder
        // ends up with no marker at all, while "Kansas" leaves prcusa.dat alone.
        EXPECT_EQ(joined(presentMarkers()), joined(c.marker ? QStringList { c.marker } : QStringList {}));
        if (!c.marker)
            continue;
        QStringList lines = platform::readTextLines(mFolder.file(c.marker));
        ASSERT_EQ(lines.size(), 3);
        // The first line depends on the clock, which this test does not fix, so only the blank
        // inside it is checked.
        EXPECT_TRUE(lines[0].contains(' '));
        EXPECT_EQ(lines[1], "Version:" + VersionText());
        // The literal pins the version text as well. Together with the line above it shows that
        // VersionText() brings its own leading blank, as nothing separates it from the colon.
        EXPECT_EQ(lines[1], "Version: 13.0.67");
        // The name comes from the table and not from the company record: a record holding "on"
        // still writes "Ontario".
        EXPECT_EQ(lines[2], table[c.index].Name);
    }
}

TEST_F(PriceRegionTest, OnlyTheFirstRowCounts)
{
    writeCompany({ "Texas", "Ontario" });
    // Texas is entry 64 and gives the US marker; had the second row been used, the answer would be
    // 9 with prccan.dat.
    EXPECT_EQ(SetPriceRegion(), 64);
    EXPECT_EQ(joined(presentMarkers()), "prcusa.dat");
}

TEST_F(PriceRegionTest, SuccessiveCallsLeaveOneMarkerWithTheNewTime)
{
    writeCompany({ "Ontario" });
    platform::setClockOverride(QDateTime(QDate(2024, 3, 1), QTime(9, 15, 0)));
    SetPriceRegion();
    QString first = platform::readTextLines(mFolder.file("prccan.dat")).value(0);
    // The two fixed times differ in both date and time, so a first line left over from the first
    // call cannot pass for a new one.
    platform::setClockOverride(QDateTime(QDate(2024, 3, 2), QTime(10, 30, 0)));
    SetPriceRegion();
    EXPECT_EQ(joined(presentMarkers()), "prccan.dat");
    EXPECT_NE(platform::readTextLines(mFolder.file("prccan.dat")).value(0), first);
}

TEST_F(PriceRegionTest, ReadFailuresAreShownAndAnswerMinusOne)
{
    struct Case {
        const char* name;
        bool table;
    };
    // The order matters: the case without a table must run first, because writeCompany leaves
    // submit.Dbf in the folder for good.
    for (const Case& c : { Case { "no submit table", false }, Case { "no row", true } }) {
        SCOPED_TRACE(c.name);
        if (c.table)
            writeCompany({});
        else
            gDbfDb = platform::CatalogueDb::openFolder(catalogueFolder());
        writeOldMarkers();
        testing_support::messages().clear();
        // The answer has to be queued before the call, since the message is shown and answered
        // while SetPriceRegion runs.
        testing_support::messages().setNextAnswer(platform::ResultOk);
        EXPECT_EQ(SetPriceRegion(), -1);
        ASSERT_EQ(testing_support::messages().shown().size(), 1);
        EXPECT_EQ(testing_support::messages().shown()[0].icon(), platform::MsgCritical);
        EXPECT_FALSE(testing_support::messages().shown()[0].text.isEmpty());
        // The record is read before the markers are touched, so a failed read leaves the earlier
        // region in force.
        EXPECT_EQ(joined(presentMarkers()), joined(kMarkers));
    }
}

// A marker the machine refuses (a file that may not be written, a full disk) is said with the file
// and what to do, as the start says it of its own files; the match is answered all the same.
TEST_F(PriceRegionTest, AMarkerThatCannotBeWrittenIsNamedWithWhatToDoAndTheMatchAnswered)
{
    const QString marker = mFolder.file("prcusa.dat");
    const QString path = QDir::toNativeSeparators(marker);
    // The expected texts are compared whole. The path is given in native separators, and the
    // reason for the full disk is taken from strerror, so it follows the wording of the machine
    // that runs the test.
    const struct {
        const char* what;
        bool folder; // a folder in the marker's place: neither deleted quietly nor written over
        QString text;
    } cases[] = {
        { "a folder in its place", true,
            QStringLiteral(
                "Zephal13 could not finish setting up, because the price region marker cannot be "
                "written (Cannot write %1: it is a folder). Make it writable, then start Zephal13 again.")
                .arg(path) },
        { "a full disk", false,
            QStringLiteral(
                "Zephal13 could not finish setting up, because the disk of the price region marker %1 "
                "is full (%2). Free space on that disk, then start Zephal13 again.")
                .arg(path, QString::fromLocal8Bit(std::strerror(ENOSPC))) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeCompany({ "Texas" });
        testing_support::messages().clear();
        testing_support::messages().setNextAnswer(platform::ResultOk);
        if (c.folder) {
            QDir().mkpath(marker);
            EXPECT_EQ(SetPriceRegion(), 64);
            // Removed before the checks because QFile::exists is also true for a folder, so
            // presentMarkers would count it; the full disk case needs the place free as well.
            QDir().rmdir(marker);
        } else {
            // Lives only to the end of this block, so the simulated full disk covers the call and
            // nothing after it.
            const testing_support::FullDiskForFiles full(mFolder.path(), QStringLiteral("prcusa.dat"));
            EXPECT_EQ(SetPriceRegion(), 64);
        }
        EXPECT_EQ(testing_support::messages().shownTexts(), QStringList { c.text });
        ASSERT_EQ(testing_support::messages().shown().size(), 1);
        EXPECT_EQ(testing_support::messages().shown()[0].icon(), platform::MsgCritical);
        EXPECT_EQ(joined(presentMarkers()), "");
    }
}

TEST_F(PriceRegionTest, SelectPriceListFollowsTheMarkersPresent)
{
    struct Case {
        QStringList markers;
        bool canada;
    };
    // Canadian prices need prccan.dat without prcusa.dat. With both present the US list wins,
    // prcoth.dat has no say, and no marker at all means US. The upper-case name must be found even
    // where file names are case-sensitive.
    const Case cases[] = {
        { {}, false },
        { { "prcusa.dat" }, false },
        { { "prccan.dat" }, true },
        { { "PRCCAN.DAT" }, true },
        { { "prcoth.dat" }, false },
        { { "prcusa.dat", "prccan.dat" }, false },
        { { "prccan.dat", "prcoth.dat" }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markers.join(",").toStdString());
        // The cases share one folder, so the markers of the previous case are removed first; only
        // files are listed, and the catalogue subfolder stays.
        for (const QString& name : QDir(mFolder.path()).entryList(QDir::Files))
            QFile::remove(mFolder.file(name));
        for (const QString& name : c.markers)
            ASSERT_TRUE(platform::writeTextLines(mFolder.file(name), { "x" }));
        // Starts from the opposite value, so that a call which sets nothing fails in each case.
        gCanadaPricing = !c.canada;
        SelectPriceList();
        EXPECT_EQ(gCanadaPricing, c.canada);
        EXPECT_EQ(gPriceField, c.canada ? "Canada Price" : "US Price");
        EXPECT_EQ(gPriceCountry, c.canada ? "Canada" : "US");
    }
}

} // namespace
