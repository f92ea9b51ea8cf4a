// The series file and the product tree worked out from it: groups, special group values,
// visibility switches, keys and boxes, in the order of creation the blower selection walks.

#include "support/test_support.h"

#include "engine/series_file.h"
#include "platform/files.h"
#include "shell/globals.h"
#include "shell/series_access.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Sets six switches of the shared gSeriesAccess to one value. They are global state, so what a
// test leaves in them is seen by the next reader of the series file.
void setAllSwitches(bool on)
{
    SeriesAccess& a = gSeriesAccess;
    a.Access585C = a.AccessBJL = a.AccessSecondBrand = a.AccessVN8 = a.AccessGKDI = a.AccessBGZ = on;
}

class SeriesFileTest : public ::testing::Test {
protected:
    // The path has to point at the temporary folder before anything is read, because the reader
    // looks for SERIES.DTA under gDataPath. All six switches start on, so a series drops out only
    // where a test turns its switch off.
    void SetUp() override
    {
        mSavedDataPath = gDataPath;
        gDataPath = mFolder.path();
        setAllSwitches(true);
    }
    // Puts back the path saved by SetUp. The switches are not saved: they end up off, whatever
    // they were before the test.
    void TearDown() override
    {
        gDataPath = mSavedDataPath;
        setAllSwitches(false);
    }

    // QFile::copy does not overwrite, so this has to come before any writeFile in the same test,
    // or the assertion fails. A failed ASSERT here ends only this helper; the test itself runs on.
    void useFixture()
    {
        ASSERT_TRUE(QFile::copy(testing_support::fixturePath(QStringLiteral("engine/series_file/SERIES.DTA")),
            mFolder.file(QStringLiteral("SERIES.DTA"))));
    }
    // Gives SERIES.DTA one line per list entry. Tests call it repeatedly, or after useFixture, and
    // rely on the new lines replacing the old content.
    void writeFile(const QStringList& lines)
    {
        ASSERT_TRUE(platform::writeTextLines(mFolder.file(QStringLiteral("SERIES.DTA")), lines));
    }

    // "parent key|key|text|box" per node; box "-" for none given, "C" check box, "O" option.
    static QStringList describe(const QList<ProductTreeNode>& nodes)
    {
        QStringList lines;
        for (const ProductTreeNode& node : nodes) {
            // Parent is an index into the same list and is negative for a group node. A parent
            // that has no key also gives an empty text here, so its children look parentless; the
            // wall fan test with taken keys expects exactly that.
            const QString parent = node.Parent < 0 ? QString() : nodes[node.Parent].Key;
            // Button can hold nothing, so that is tested before it is dereferenced. "N" stands for
            // a value that is neither check box nor option, so an unexpected one shows in the
            // comparison.
            const QString box = !node.Button           ? QStringLiteral("-")
                : *node.Button == TreeButton::CheckBox ? QStringLiteral("C")
                : *node.Button == TreeButton::Option   ? QStringLiteral("O")
                                                       : QStringLiteral("N");
            lines << QStringList { parent, node.Key, node.Text, box }.join(QLatin1Char('|'));
        }
        return lines;
    }

    // Runs both stages, reading the groups and then making the nodes, with the switches and the
    // file as they are at the moment of the call.
    static QStringList treeOfFile() { return describe(ProductTreeNodes(ReadSeriesGroups())); }

    // Takes the second field of each described line. This works as long as no parent key or key
    // contains the separator itself.
    static QStringList keysOf(const QStringList& described)
    {
        QStringList keys;
        for (const QString& line : described)
            keys << line.section(QLatin1Char('|'), 1, 1);
        return keys;
    }

    // Only a SeriesFileError is turned into text; any other exception passes on and fails the
    // test. The fixed text for no failure makes a missing exception show up as a plain difference
    // of strings.
    static QString failureOfFile()
    {
        try {
            ReadSeriesGroups();
        } catch (const SeriesFileError& error) {
            return QString::fromUtf8(error.what());
        }
        return QStringLiteral("no failure");
    }

    // gtest builds a new fixture object for each test, so a file written by one test is not there
    // for the next.
    testing_support::TempFolder mFolder;
    // The value gDataPath had before SetUp, needed by TearDown.
    QString mSavedDataPath;
};

// A wall fan's series node and its six variants.
QStringList wallFan(const QString& group, const QString& code, const QString& caption)
{
    // The series node's key, which the variants name as their parent. For group "7E" and code "NG"
    // the first line starts "7E|NG-Z|" and the next "NG-Z|NG-K|".
    const QString series = code + QStringLiteral("-Z");
    // The order of these seven lines is part of what is tested: the series node is a check box,
    // and its variants follow it directly as options.
    return { group + "|" + series + "|" + caption + "|C", series + "|" + code + "-K|" + caption + "|O",
        series + "|" + code + "-KBGS|" + caption + " with Cabinet Back Guard and Gravity Shutter (BGS)|O",
        series + "|" + code + "-KRJS|" + caption + " with Front Sleeve and Gravity Shutter (RJS)|O",
        series + "|" + code + "-KRJB|" + caption + " with Rear Sleeve and Back Guard (RJB)|O",
        series + "|" + code + "-KBGX|" + caption + " with Cabinet Back Guard and Motorized Shutter (BGX)|O",
        series + "|" + code + "-KRJX|" + caption + " with Front Sleeve and Motorized Shutter (RJX)|O" };
}

// Compares the whole tree as one list, so a node that is missing, extra, moved or under another
// parent fails the test.
TEST_F(SeriesFileTest, FixtureGivesEveryKindOfNodeInTheOrderOfCreation)
{
    useFixture();
    // Groups come from 13 down to 1. A plain series usually has its code as key, but in groups 8
    // and 10 the group key is put in front, as in "8EBQ" and "10EMXI". A key already in use gets
    // at signs, so the three MPL series become "MPL", "MPL@" and "MPL@@".
    QStringList expected {
        "|13E|Air Circulation|-",
        "13E|BSZ|BSZ - Circulators|-",
        "|12E|HVLS Fans|-",
        "12E|3J|3J - HVLS Fans|-",
        "|11E|Ceiling Exhausters / Bathroom Fans|-",
        // MPL of groups 2, 3 and 11 is keyed in the order the groups are made: 11, 3, 2.
        "11E|MPL|MPL - Restaurant Exhauster|C",
        "11E|BLQ|BLQ Quiet Exhausters|-",
        "|10E|Inline Fans|-",
        "10E|10EMXI|MXI - Inline Fans|-",
        "10E|CE|CE - Bathroom Fans|C", // group 9 joins "Inline Fans" and keeps its own rules
        "|8E|Industrial Ceiling Fans|-",
        "8E|8EBQ|BQ - Ceiling Fans|-",
        "|7E|Wall Exhaust Fans - Belt Drive - Light Duty|-",
    };
    expected << wallFan("7E", "NG", "NG - Wall Fan, Belt Drive Light Duty");
    expected << "|6E|Wall Exhaust Fans - Belt Drive - Heavy Duty|-";
    expected << wallFan("6E", "MW", "MW - Wall Fan, Belt Drive");
    expected << "6E|BGZ|BGZ - Wall Fan, Galvanized|C";
    expected << "|5E|Wall Exhaust Fans - Direct Drive - Light Duty|-";
    expected << wallFan("5E", "DDQ", "DDQ - Wall Fan, Light Duty");
    expected << "|4E|Wall Exhaust Fans - Direct Drive - Heavy Duty|-";
    expected << wallFan("4E", "VDD", "VDD - Wall Fan, Direct Drive");
    // Members of a family carry the family's code in front of their own: member "485EC" of family
    // "485-Z" has the key "485-485EC". That keeps a member such as "785-785" apart from a series
    // whose key is the bare code.
    expected << QStringList {
        "4E|VN8|VN8 - Wall Fan, Variable Speed|-",
        "|3E|Inside HVAC Equipment|-",
        "3E|MPL@|MPL - Restaurant Exhauster|C",
        "|2E|Rooftop|-",
        "2E|485-Z|485 Series Roof Exhausters|C",
        "485-Z|485-485|485 - Roof Exhausters|C",
        "485-Z|485-485EC|485DD-EC - Direct Drive EC Roof Exhauster|C",
        "2E|RKR-Z|RKR Filtered Fresh Air Supply|C",
        "RKR-Z|RKR-385|RKR - Filtered Fresh Air Supply|C",
        "RKR-Z|RKR-385EC|RKRDD-EC - Direct Drive EC Filtered Fresh Air Supply|C",
        "2E|RKE-Z|RKE Filtered Fresh Air Supply|C",
        "RKE-Z|RKE-985|RKE - Filtered Fresh Air Supply|C",
        "RKE-Z|RKE-985EC|RKEDD-EC - Direct Drive EC Filtered Fresh Air Supply|C",
        // The hidden record of group value 285 before it makes nothing: this one makes the family.
        "2E|285-Z|285 Filtered Fresh Air Supply|C",
        "285-Z|285-285|285 - Filtered Fresh Air Supply|C",
        "285-Z|285-285EC|285DD-EC - Direct Drive EC Filtered Fresh Air Supply|C",
        "2E|V2NDD-EC|V2NDD - EC Roof Exhauster Direct Drive Downblast|C",
        "2E|VJNUDEC|VJNUD - EC-With Variable Speed Option - Spun Aluminum, Direct Drive Upblast|C",
        "2E|GQF|GQF - Bathroom Fans|-",
        "2E|MPL@@|MPL - Restaurant Exhauster|C",
        "|1E|Indoor - Ducted|-",
        "1E|785-Z|785 Series Duct Blowers|C",
        "785-Z|785-785|785 - Duct Blower (Non Insulated)|C",
        "785-Z|785-785EC|785DD-EC - Direct Drive EC Duct Blower (Non Insulated)|C",
        "785-Z|785-785INS|785INS - Insulated Duct Blower|C",
        "785-Z|785-785INSEC|785DDI-EC - Direct Drive EC Duct Blower Insulated|C",
        "785-Z|785-785-2|785-2 - Twin Duct Blower Insulated|C",
        // the second record of group value 785 (785INS) adds nothing
        "1E|5785-Z|5785 Series Insulated Duct Blowers|C",
        "5785-Z|5785-5785|5785 - Insulated Duct Blower|C",
        "5785-Z|5785-5785EC|5785DD-EC - Insulated Direct Drive EC Duct Blower|C",
        "5785-Z|5785-5785VIB|5785VIB - Insulated Duct Blower|C",
        "5785-Z|5785-5785-2|5785-2 - Insulated Twin Duct Blower|C",
        "1E|KXJ|KXJ - Ventilating Set, Belt Drive|C",
    };
    EXPECT_EQ(treeOfFile(), expected);
}

TEST_F(SeriesFileTest, SwitchedOffSeriesAreLeftOutAndTakeNoPlaceInTheirGroup)
{
    useFixture();
    // The switches have to change before the file is read, since it is ReadSeriesGroups that
    // leaves the series out; the tree is made only from what the lists hold.
    setAllSwitches(false);
    const QStringList keys = keysOf(treeOfFile());
    for (const char* hidden : { "V2NDD-EC", "VN8", "BGZ" })
        EXPECT_FALSE(keys.contains(QLatin1String(hidden))) << hidden;
    // Special group values are never tested, and neither are series of no switch.
    for (const char* shown : { "785-Z", "VDD-Z", "VJNUDEC", "GQF", "KXJ" })
        EXPECT_TRUE(keys.contains(QLatin1String(shown))) << shown;

    // One switch is enough to bring its own series back while the others stay off.
    gSeriesAccess.AccessBGZ = true;
    EXPECT_TRUE(keysOf(treeOfFile()).contains(QStringLiteral("BGZ")));

    // A switched-off series among fifty in group 3 takes no place; switched on, it is the 11th.
    QStringList lines;
    // The seven fields of a record are code, name, certification, hidden, description, help topic
    // and group. These fifty lines therefore differ only in code and all go to group 3.
    for (int i = 1; i <= 50; ++i)
        lines << QStringLiteral("\"S%1\",\"\",0,0,\"Series\",1,3").arg(i);
    // Position 10 puts the record right after S10, so when it is kept it has to appear at index 10
    // of the group's list.
    lines.insert(10, QStringLiteral("\"GKDI\",\"\",0,0,\"Switched off\",1,3"));
    writeFile(lines);
    gSeriesAccess.AccessGKDI = false;
    // The lists are indexed by the group number itself, so [3] is group 3. The same file is read
    // twice, and only the switch makes the count go from 50 to 51.
    EXPECT_EQ(ReadSeriesGroups()[3].size(), 50);
    gSeriesAccess.AccessGKDI = true;
    const SeriesGroupLists on = ReadSeriesGroups();
    ASSERT_EQ(on[3].size(), 51);
    EXPECT_EQ(on[3][10].Code, QStringLiteral("GKDI"));
    // Checked with the switch on: the added record is then an ordinary entry and nothing is
    // reported as unreadable.
    EXPECT_TRUE(on.Refused.isEmpty());
}

TEST_F(SeriesFileTest, AGroupHoldsAnyNumberOfSeries)
{
    // A larger maker's catalogue: 300 series in one group, 60 in another, each in file order.
    QStringList lines;
    // Numbered codes let the checks below tell a shortened list from one in the wrong order.
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("\"S%1\",\"\",0,0,\"Series %1\",1,3").arg(i);
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("\"R%1\",\"\",0,0,\"Roof %1\",1,2").arg(i);
    writeFile(lines);
    const SeriesGroupLists lists = ReadSeriesGroups();
    EXPECT_TRUE(lists.Refused.isEmpty());
    // ASSERT rather than EXPECT, because the checks below index the list and would run past its
    // end if it were shorter.
    ASSERT_EQ(lists[3].size(), 300);
    ASSERT_EQ(lists[2].size(), 60);
    // With an empty name field the caption is the code, a dash and the description.
    EXPECT_EQ(lists[3][299].Caption, QStringLiteral("S300 - Series 300"));
    const QStringList keys = keysOf(describe(ProductTreeNodes(lists)));
    // The twelve group nodes are there whatever the file holds; each of the 300 + 60 series adds
    // one node.
    EXPECT_EQ(keys.size(), 12 + 360);
    // Group 3 is created just before group 2. S1 therefore follows "3E" directly, and S300 is the
    // last node before "2E".
    EXPECT_EQ(keys.indexOf(QStringLiteral("S1")), keys.indexOf(QStringLiteral("3E")) + 1);
    EXPECT_EQ(keys.indexOf(QStringLiteral("S300")), keys.indexOf(QStringLiteral("2E")) - 1);
}

TEST_F(SeriesFileTest, RecordsAreReadFieldByFieldAndTheGlobalsHoldTheLastOne)
{
    // Unquoted texts, a quoted comma, blanks before fields, a half rounded to even, no line end
    // after the last field.
    vb::InputReader file(QStringLiteral("RG, Spun, 1, 0, \"Heavy, Downblast\", 2.5 ,  2\r\n"
                                        "\"XP\",\"XP Series\",2,3,\"Direct Drive\",70000,2"));
    // One record object is filled twice, so the second read must replace the fields of the first.
    SeriesRecord record;
    ReadSeriesRecord(file, record);
    EXPECT_EQ(record.Code, QStringLiteral("RG"));
    EXPECT_EQ(record.Name, QStringLiteral("Spun"));
    EXPECT_EQ(record.Certification, 1);
    EXPECT_EQ(record.Description, QStringLiteral("Heavy, Downblast"));
    // 2.5 lies halfway between 2 and 3 and goes to the even 2; ordinary rounding would give 3.
    EXPECT_EQ(record.HelpTopic, 2);
    EXPECT_EQ(record.Group, 2);
    // The line end after the first record must not count as the end of the file, since a second
    // record follows.
    EXPECT_FALSE(AtSeriesFileEnd(file));
    ReadSeriesRecord(file, record);
    EXPECT_EQ(record.Hidden, 3);
    // 70000 is more than a 16-bit number can hold, so the help topic needs the wider field.
    EXPECT_EQ(record.HelpTopic, 70000);
    EXPECT_TRUE(AtSeriesFileEnd(file));
    // gSeries is filled as a side effect of reading: the description arrives in Text and the help
    // topic in HelpContext.
    EXPECT_EQ(gSeries.Hidden, 3);
    EXPECT_EQ(gSeries.Text, QStringLiteral("Direct Drive"));
    EXPECT_EQ(gSeries.HelpContext, 70000);

    // After a whole load they hold the last record's fields, a hidden one's as well.
    useFixture();
    // The returned lists are not needed here; the call is made for what it leaves in gSeries.
    ReadSeriesGroups();
    EXPECT_EQ(gSeries.Hidden, 7);
    EXPECT_EQ(gSeries.Text, QStringLiteral("Discontinued"));
    EXPECT_EQ(gSeries.HelpContext, 1999);
}

TEST_F(SeriesFileTest, GroupListsKeepTheFileOrderAndTheirEntryKinds)
{
    useFixture();
    const SeriesGroupLists lists = ReadSeriesGroups();
    // Group 0 is read and listed like the others, but the tree has no node for it, so this list is
    // the only place where the series can be seen.
    ASSERT_EQ(lists[0].size(), 1);
    EXPECT_EQ(lists[0][0].Caption, QStringLiteral("ERH - Listed, not in the tree"));
    // 785INS keeps an entry of its own here, although it adds nothing to the tree. Records of one
    // family are merged when the nodes are made, not when the file is read.
    ASSERT_EQ(lists[1].size(), 4); // 785, 785INS, 5785 and KXJ
    EXPECT_EQ(lists[1][1].Kind, SeriesEntryKind::DuctBlowers785);
    EXPECT_EQ(lists[1][1].Code, QStringLiteral("785INS"));
    EXPECT_EQ(lists[1][2].Kind, SeriesEntryKind::InsulatedDuctBlowers5785);
    EXPECT_EQ(lists[4][0].Kind, SeriesEntryKind::WallFan);
    EXPECT_EQ(lists[4][1].Kind, SeriesEntryKind::Series);
    // Group 9 is still a separate list at this stage; its series move under "Inline Fans" only in
    // the tree.
    ASSERT_EQ(lists[9].size(), 1);
    EXPECT_EQ(lists[11][1].Caption, QStringLiteral("BLQ Quiet Exhausters"));
    for (const SeriesEntry& entry : lists[3])
        EXPECT_NE(entry.Code, QStringLiteral("OLD")); // hidden
}

TEST_F(SeriesFileTest, ARecordThatCannotBeReadIsLeftOutAndNamedByItsLine)
{
    // Has to come first, while the folder is still empty. A missing file throws, whereas the bad
    // records below are only collected and the reading goes on.
    EXPECT_EQ(failureOfFile(),
        QStringLiteral("The series file %1 was not found.")
            .arg(QDir::toNativeSeparators(platform::resolvePath(gDataPath, QStringLiteral("SERIES.DTA")))));

    const QString a = QStringLiteral("\"A\",\"\",0,0,\"A\",1,2");
    const QString c = QStringLiteral("\"C\",\"\",0,0,\"C\",1,3");
    // The limits are those of Basic's number types: 40000 and 99999 exceed an Integer's 32767, and
    // 99999999999 exceeds a Long's 2147483647. The case of the hidden record shows that its group
    // is not checked, so group 14 is refused only for a record that would be listed.
    const struct {
        const char* name;
        QStringList lines;
        QList<std::pair<int, QString>> refused; // line, run-time error
        QStringList listed; // codes of groups 2 and 3, in order
    } cases[] = {
        { "record cut short", { a, "\"B\",\"\",0,0,\"B\"" },
            { { 2, "the record ends before its last field" } }, { "A" } },
        { "group 14", { a, "\"B\",\"\",0,0,\"B\",1,14", c },
            { { 2, "group 14 is not a group of the product tree" } }, { "A", "C" } },
        { "negative group", { "\"B\",\"\",0,0,\"B\",1,-1", a },
            { { 1, "group -1 is not a group of the product tree" } }, { "A" } },
        { "group beyond an Integer", { a, c, "\"B\",\"\",0,0,\"B\",1,40000" },
            { { 3, "the number 40000 does not fit its field" } }, { "A", "C" } },
        // The fields after the one that overflows are read past: the next record is whole.
        { "certification beyond an Integer", { a, "\"B\",\"\",99999,0,\"B\",1,2", c },
            { { 2, "the number 99999 does not fit its field" } }, { "A", "C" } },
        { "help topic beyond a Long", { "\"B\",\"\",0,0,\"B\",99999999999,2", a, c },
            { { 1, "the number 99999999999 does not fit its field" } }, { "A", "C" } },
        { "two bad records", { a, "\"B\",\"\",0,0,\"B\",1,14", c, "\"D\",\"\",0,0,\"D\",1,40000" },
            { { 2, "group 14 is not a group of the product tree" },
                { 4, "the number 40000 does not fit its field" } },
            { "A", "C" } },
        // A record over two lines is named by the line it begins on.
        { "record over two lines", { a, "\"B\",\"\",0,0", "\"B\",1,14", c },
            { { 2, "group 14 is not a group of the product tree" } }, { "A", "C" } },
        { "hidden record of group 14", { "\"B\",\"\",0,1,\"B\",1,14", a }, {}, { "A" } },
        { "blank lines after the last record", { a, "", "  " }, {}, { "A" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.lines);
        SeriesGroupLists lists;
        // A bad record must not throw. The lists are declared outside the macro so that they can
        // still be used after it.
        ASSERT_NO_THROW(lists = ReadSeriesGroups());
        QList<std::pair<int, QString>> refused;
        // Copied into pairs so that one comparison covers the line numbers, the reasons and their
        // order.
        for (const RefusedSeriesLine& line : lists.Refused)
            refused.append({ line.Line, line.Reason });
        EXPECT_EQ(refused, c.refused);
        QStringList listed;
        // Group 2 is walked before group 3, so the order of the codes follows the groups first and
        // the file second.
        for (int group : { 2, 3 })
            for (const SeriesEntry& entry : lists[size_t(group)])
                listed << entry.Code;
        EXPECT_EQ(listed, c.listed);
    }
}

TEST_F(SeriesFileTest, TheErrorTextNamesTheFileAndTheLines)
{
    SeriesGroupLists lists;
    // No refused lines give an empty text, which tells a caller that there is nothing to show.
    EXPECT_TRUE(RefusedSeriesLinesText(lists).isEmpty());
    lists.Refused = { { 4, QStringLiteral("the number 40000 does not fit its field") },
        { 9, QStringLiteral("the record ends before its last field") } };
    // No series file exists in this test: the path in the heading comes from gDataPath and the
    // rest from the list.
    EXPECT_EQ(RefusedSeriesLinesText(lists),
        QStringLiteral("These lines of %1 could not be read; their series are left out:\n"
                       "Line 4: the number 40000 does not fit its field\n"
                       "Line 9: the record ends before its last field")
            .arg(QDir::toNativeSeparators(mFolder.file(QStringLiteral("SERIES.DTA")))));

    // Past ten lines the box says how many more there are.
    lists.Refused.clear();
    for (int line = 1; line <= 13; ++line)
        lists.Refused.append({ line, QStringLiteral("the record ends before its last field") });
    const QStringList text = RefusedSeriesLinesText(lists).split(QLatin1Char('\n'));
    // One heading, ten lines and the closing count make twelve. Index 0 is the heading, so index
    // 10 is the tenth refused line, and 13 - 10 leaves "3 more".
    ASSERT_EQ(text.size(), 12);
    EXPECT_EQ(text[10], QStringLiteral("Line 10: the record ends before its last field"));
    EXPECT_EQ(text[11], QStringLiteral("and 3 more"));
}

TEST_F(SeriesFileTest, TakenKeysFallBackOnTheCodeWithAtSigns)
{
    // Keys are given out in the order of the tree, not of the file. Group 8 takes "8EBQ", then
    // "BQ@"; group 3 finds "BQ" free; group 2 finds "BQ" and "BQ@" taken and gets "BQ@@"; group 1
    // gets "BQ@@@". The code "3E" meets the key of the group node and becomes "3E@".
    writeFile({
        "\"BQ\",\"\",0,0,\"Ceiling\",1,8",
        "\"BQ\",\"\",0,0,\"Ceiling\",1,8",
        "\"BQ\",\"\",0,0,\"Ceiling\",1,3",
        "\"BQ\",\"\",0,0,\"Ceiling\",1,2",
        "\"BQ\",\"\",0,0,\"Ceiling\",1,1",
        "\"3E\",\"\",0,0,\"Takes a group key\",1,2",
        // A wall fan whose keys are taken keeps none: its variants still follow it directly.
        "\"MW\",\"\",0,0,\"Wall\",1,66",
        "\"MW\",\"\",0,0,\"Wall\",1,77",
    });
    const QStringList nodes = treeOfFile();
    QStringList series;
    for (const QString& line : nodes)
        if (line.contains(QLatin1String("Ceiling|")) || line.contains(QLatin1String("group key")))
            series << line.section(QLatin1Char('|'), 0, 1);
    // Groups 8 and 10 fall back on the code, not on their own key; past "@@" one more "@" each.
    EXPECT_EQ(series, QStringList({ "8E|8EBQ", "8E|BQ@", "3E|BQ", "2E|BQ@@", "2E|3E@", "1E|BQ@@@" }));

    // Group value 77 places a wall fan under group 7 and 66 under group 6. Group 7 is created
    // first, so its fan gets the keys although its record comes later in the file.
    ASSERT_TRUE(nodes.contains(QStringLiteral("7E|MW-Z|MW - Wall|C")));
    const int second = int(nodes.indexOf(QStringLiteral("6E||MW - Wall|C")));
    // indexOf gives -1 when the line is missing, and the indexes below would then point at the
    // wrong nodes.
    ASSERT_GE(second, 0);
    // The series node and its six variants take the places second to second + 6, so the list must
    // hold at least second + 7 nodes.
    ASSERT_GE(nodes.size(), second + 7);
    // Both fields in front are empty: the variant has no key, and its parent, found by index, has
    // none to print.
    EXPECT_EQ(nodes[second + 1], QStringLiteral("||MW - Wall|O"));
    EXPECT_EQ(
        nodes[second + 6], QStringLiteral("||MW - Wall with Front Sleeve and Motorized Shutter (RJX)|O"));
}

TEST_F(SeriesFileTest, EmptyFileGivesTwelveGroupNodesWithoutChildren)
{
    // A file without records is valid input, unlike a missing one, which throws.
    writeFile({});
    const QStringList nodes = treeOfFile();
    // Group 9 ("Bathroom Fans") has no node.
    EXPECT_EQ(keysOf(nodes),
        QStringList({ "13E", "12E", "11E", "10E", "8E", "7E", "6E", "5E", "4E", "3E", "2E", "1E" }));
}

} // namespace
