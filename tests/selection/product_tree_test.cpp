// The product tree control and LoadProductTree: nodes by number and key, boxes and ticks, the
// series switches, failures of the series file, and the tree of the demo data folder.

#include "support/test_support.h"

#include "demodata/demo_catalogue.h"
#include "demodata/series_file.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "selection/product_tree.h"
#include "shell/globals.h"
#include "shell/series_access.h"

#include <QDir>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::messages;

namespace {

class ProductTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mSavedDataPath = gDataPath;
        gDataPath = mFolder.path();
        ReadSeriesAccess(); // no marker files: every switch off
    }
    void TearDown() override
    {
        // The path goes back first, because ReadSeriesAccess reads the switches from wherever it
        // points; in the other order the switches of this test would leak into later ones.
        gDataPath = mSavedDataPath;
        ReadSeriesAccess();
    }

    // QFile::copy doesn't overwrite, so this fails if SERIES.DTA already exists in the folder;
    // call it once, before any other writer. A failed ASSERT here returns from the helper only,
    // and the test body carries on.
    void useFixture()
    {
        ASSERT_TRUE(QFile::copy(testing_support::fixturePath(QStringLiteral("engine/series_file/SERIES.DTA")),
            mFolder.file(QStringLiteral("SERIES.DTA"))));
    }
    // Takes whole file names, such as BGZ.dat. Writing them changes no switch by itself:
    // ReadSeriesAccess has to run afterwards, and LoadProductTree after that.
    void writeMarkers(const QStringList& names)
    {
        for (const QString& name : names)
            ASSERT_TRUE(
                platform::writeTextLines(mFolder.file(name), { QStringLiteral("1/2/2024 9:00:00 AM") }));
    }
    void writeFile(const QStringList& lines)
    {
        // The result is ignored on purpose, since the first call in a test finds no file to
        // remove.
        QFile::remove(mFolder.file(QStringLiteral("SERIES.DTA")));
        ASSERT_TRUE(platform::writeTextLines(mFolder.file(QStringLiteral("SERIES.DTA")), lines));
    }

    // Lists the keys in node number order, so two equal lists mean the same nodes under the same
    // numbers. A node without a key adds an empty string.
    static QStringList keys(const ProductTree& tree)
    {
        QStringList list;
        for (int node = 0; node < tree.nodeCount(); ++node)
            list << tree.key(node);
        return list;
    }

    testing_support::TempFolder mFolder;
    QString mSavedDataPath;
    // gtest builds a new fixture object for each test, so every test starts with an empty tree.
    ProductTree mTree;
};

TEST_F(ProductTreeTest, NodesFollowTheSeriesFileInTheOrderOfCreation)
{
    useFixture();
    writeMarkers({ "585C.dat", "BJL.dat", "BGZ.dat", "GKDI.dat", "VN8.dat", "Vostrel.dat" });
    ReadSeriesAccess();
    LoadProductTree(mTree);
    EXPECT_TRUE(messages().shown().isEmpty());

    // Builds the expected nodes from the same file and switches, so the index in this list must
    // equal the node number in the tree. This checks the control against the node list, not the
    // list itself; the literal keys further down do that.
    const QList<ProductTreeNode> nodes = ProductTreeNodes(ReadSeriesGroups());
    ASSERT_EQ(mTree.nodeCount(), nodes.size());
    for (int i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(nodes[i].Text.toStdString());
        EXPECT_EQ(mTree.key(i), nodes[i].Key);
        EXPECT_EQ(mTree.text(i), nodes[i].Text);
        EXPECT_EQ(mTree.parentNode(i), nodes[i].Parent);
        // A node that names no button type must come out as None, the tree's default here.
        EXPECT_EQ(mTree.buttonType(i), nodes[i].Button.value_or(TreeButton::None));
        EXPECT_EQ(mTree.checkState(i), 0);
        EXPECT_EQ(mTree.isBold(i), nodes[i].Group);
        // Compares two booleans, so it also fails when a node that is not a group has the group
        // green.
        EXPECT_EQ(mTree.foreColor(i) == QColor(0, 128, 0), nodes[i].Group);
        EXPECT_EQ(mTree.findKey(nodes[i].Key), i);
    }

    // What the blower selection looks the nodes up by.
    const int duct = mTree.findKey(QStringLiteral("785-Z"));
    // Stops the test here if the key is missing, as the lookups below need a real node number.
    ASSERT_GE(duct, 0);
    EXPECT_EQ(mTree.level(duct), 1);
    EXPECT_EQ(mTree.childCount(duct), 5);
    // Child positions count from 0, so this is the second child. Levels count from 0 too: group 0,
    // series 1, variant 2.
    EXPECT_EQ(mTree.key(mTree.child(duct, 1)), QStringLiteral("785-785EC"));
    EXPECT_EQ(mTree.level(mTree.child(duct, 1)), 2);
    for (const char* key : { "485-Z", "RKR-Z", "RKE-Z", "285-Z", "10EMXI", "8EBQ", "MPL@" })
        EXPECT_GE(mTree.findKey(QLatin1String(key)), 0) << key;

    // Group 1 was made last and shows on top, so the groups read from 1 down to 13.
    EXPECT_EQ(mTree.topLevelItem(0)->text(0), QStringLiteral("Indoor - Ducted"));
    // Twelve groups are made, so index 11 is the bottom one.
    EXPECT_EQ(mTree.topLevelItem(11)->text(0), QStringLiteral("Air Circulation"));
    // Siblings follow the order on screen: 2E was created before 1E, yet it is the next sibling of
    // 1E.
    EXPECT_EQ(mTree.nextSibling(mTree.findKey(QStringLiteral("1E"))), mTree.findKey(QStringLiteral("2E")));
}

TEST_F(ProductTreeTest, AWallFanIsFollowedDirectlyByItsSixVariants)
{
    useFixture();
    LoadProductTree(mTree);
    int wallFans = 0;
    for (int node = 0; node < mTree.nodeCount(); ++node) {
        // Picks out wall fans by shape alone: a key ending in -Z whose next node number has a key
        // ending in -K. Other -Z families, such as 785-Z, have different children and are passed
        // over.
        if (!mTree.key(node).endsWith(QLatin1String("-Z"))
            || !mTree.key(node + 1).endsWith(QLatin1String("-K")))
            continue;
        ++wallFans;
        // Drops the two characters of "-Z"; a key MW-Z would give MW, and its first variant would
        // have to be MW-K.
        const QString code = mTree.key(node).chopped(2);
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(mTree.buttonType(node), TreeButton::CheckBox);
        int position = 0;
        for (const char* suffix : { "-K", "-KBGS", "-KRJS", "-KRJB", "-KBGX", "-KRJX" }) {
            // Ties number and position together: the first suffix is node + 1 at child 0, the last
            // is node + 6 at child 5. The order of the suffixes is therefore part of the check.
            const int variant = node + 1 + position;
            EXPECT_EQ(mTree.key(variant), code + QLatin1String(suffix));
            EXPECT_EQ(mTree.child(node, position++), variant);
            EXPECT_EQ(mTree.buttonType(variant), TreeButton::Option);
            EXPECT_TRUE(mTree.text(variant).startsWith(mTree.text(node)));
        }
    }
    // Without this count the test would pass even if the loop matched no node at all.
    EXPECT_EQ(wallFans, 4);
}

TEST_F(ProductTreeTest, SwitchedOffSeriesStayHiddenUntilTheTreeIsLoadedAgain)
{
    useFixture();
    LoadProductTree(mTree);
    for (const char* key : { "V2NDD-EC", "VN8", "BGZ" })
        EXPECT_EQ(mTree.findKey(QLatin1String(key)), -1) << key;
    const int before = mTree.nodeCount();

    // Switching BGZ on changes nothing until the switches are read and the tree loaded again.
    messages().setNextAnswer(platform::ResultYes);
    // Answers are queued in the order they will be used: Yes for the question, OK for the notice
    // that follows it.
    messages().setNextAnswer(platform::ResultOk);
    ToggleSeriesAccess(0x44, kCtrlMask);
    EXPECT_EQ(messages().shownTexts().last(), QStringLiteral("Access to BGZ series has been turned on!"));
    EXPECT_EQ(mTree.findKey(QStringLiteral("BGZ")), -1);

    ReadSeriesAccess();
    LoadProductTree(mTree);
    const int bgz = mTree.findKey(QStringLiteral("BGZ"));
    ASSERT_GE(bgz, 0);
    EXPECT_EQ(
        mTree.text(mTree.parentNode(bgz)), QStringLiteral("Wall Exhaust Fans - Belt Drive - Heavy Duty"));
    // Exactly one more node: the group was there already, the other switches are still off, and
    // loading again replaces the old nodes instead of adding to them.
    EXPECT_EQ(mTree.nodeCount(), before + 1);
}

TEST_F(ProductTreeTest, ALineThatCannotBeReadIsNamedAndTheRestOfTheTreeLoads)
{
    const QString path = QDir::toNativeSeparators(mFolder.file(QStringLiteral("SERIES.DTA")));
    // A full record has seven fields, the last being the group. The bad line is in the middle in
    // one case and at the end in the other, and lines are counted from 1.
    const struct {
        const char* name;
        QStringList lines;
        const char* error;
    } cases[] = {
        { "group 14", { "\"A\",\"\",0,0,\"A\",1,2", "\"B\",\"\",0,0,\"B\",1,14", "\"C\",\"\",0,0,\"C\",1,2" },
            "Line 2: group 14 is not a group of the product tree" },
        { "record cut short",
            { "\"A\",\"\",0,0,\"A\",1,2", "\"C\",\"\",0,0,\"C\",1,2", "\"B\",\"\",0,0,\"B\",1" },
            "Line 3: the record ends before its last field" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.lines);
        // The whole list of texts is compared below, so the message of the previous case must go
        // first.
        messages().clear();
        messages().setNextAnswer(platform::ResultOk);
        LoadProductTree(mTree);
        // Comparing the full list also proves that a single message is shown, not one for each bad
        // line or a second one for the file.
        ASSERT_EQ(messages().shownTexts(),
            QStringList {
                QStringLiteral("These lines of %1 could not be read; their series are left out:\n%2")
                    .arg(path, QLatin1String(c.error)) });
        EXPECT_GE(mTree.findKey(QStringLiteral("A")), 0);
        EXPECT_GE(mTree.findKey(QStringLiteral("C")), 0);
        // The left-out series must be absent altogether, not filed under some other group.
        EXPECT_EQ(mTree.findKey(QStringLiteral("B")), -1);
    }
}

TEST_F(ProductTreeTest, AFileThatCannotBeReadIsShownAndTheTreeKeepsWhatItShowed)
{
    useFixture();
    LoadProductTree(mTree);
    const QStringList loaded = keys(mTree);

    QFile::remove(mFolder.file(QStringLiteral("SERIES.DTA")));
    messages().setNextAnswer(platform::ResultOk);
    LoadProductTree(mTree);
    EXPECT_EQ(messages().shownTexts().last(),
        QStringLiteral("The series file %1 was not found.")
            .arg(QDir::toNativeSeparators(mFolder.file(QStringLiteral("SERIES.DTA")))));
    // A missing file must leave the tree untouched, so the load may not clear the nodes before it
    // knows the file can be read.
    EXPECT_EQ(keys(mTree), loaded);

    // An empty file empties the groups.
    writeFile({});
    LoadProductTree(mTree);
    // The twelve left are the group headings. An empty file counts as read, unlike a missing one,
    // so the old series do go.
    EXPECT_EQ(mTree.nodeCount(), 12);
}

TEST_F(ProductTreeTest, KeysStayUniqueAndNumbersFollowCreation)
{
    const int group = mTree.addNode(QStringLiteral("1E"), QStringLiteral("Indoor"));
    const int a = mTree.addChild(group, QStringLiteral("A"), QStringLiteral("A - first"));
    // A duplicate key doesn't stop the node from being made: it gets number 2 and an empty key.
    const int taken = mTree.addChild(group, QStringLiteral("A"), QStringLiteral("A - second"));
    EXPECT_EQ(mTree.key(taken), QString());
    mTree.setKey(taken, QStringLiteral("A"));
    EXPECT_EQ(mTree.key(taken), QString()); // a taken key leaves the node's key as it was
    mTree.setKey(taken, QStringLiteral("A@"));
    EXPECT_EQ(mTree.findKey(QStringLiteral("A@")), taken);
    // Renaming frees the old key: A is no longer found, and B leads to the same node number.
    mTree.setKey(a, QStringLiteral("B"));
    EXPECT_EQ(mTree.findKey(QStringLiteral("A")), -1);
    EXPECT_EQ(mTree.findKey(QStringLiteral("B")), a);

    const int second = mTree.addNode(QStringLiteral("2E"), QStringLiteral("Rooftop"));
    // Numbers run on across levels: group 0, its children 1 and 2, and so 3 for the next group.
    EXPECT_EQ(second, 3);
    // New groups go on top, while children are appended, as the sibling checks below show.
    EXPECT_EQ(mTree.topLevelItem(0), mTree.nodeItem(second));
    EXPECT_EQ(mTree.nextSibling(a), taken);
    EXPECT_EQ(mTree.previousSibling(a), -1);
    EXPECT_EQ(mTree.nextSibling(taken), -1);
    // The group has two children, at positions 0 and 1; a position past the end gives -1, as a
    // missing sibling does.
    EXPECT_EQ(mTree.child(group, 2), -1);
    EXPECT_EQ(mTree.level(taken), 1);
    // No node has number 99, so nothing is added and -1 comes back.
    EXPECT_EQ(mTree.addChild(99, QStringLiteral("X"), QStringLiteral("X")), -1);

    // A node given no box follows the tree's default.
    mTree.setButtonType(a, TreeButton::CheckBox);
    // Set after node a got its own type, to show that a later default changes only nodes without
    // one.
    mTree.setDefaultButtonType(TreeButton::Option);
    EXPECT_EQ(mTree.buttonType(taken), TreeButton::Option);
    EXPECT_EQ(mTree.buttonType(a), TreeButton::CheckBox);

    mTree.removeAll();
    EXPECT_EQ(mTree.nodeCount(), 0);
    EXPECT_EQ(mTree.findKey(QStringLiteral("B")), -1);
    // Numbering starts again at 0 after removeAll, so node numbers kept from before must not be
    // used any more.
    EXPECT_EQ(mTree.addNode(QStringLiteral("B"), QStringLiteral("again")), 0);
}

TEST_F(ProductTreeTest, TheUserTicksBoxesAndTheWindowHearsOfIt)
{
    const int group = mTree.addNode(QStringLiteral("2E"), QStringLiteral("Rooftop"));
    const int series = mTree.addChild(group, QStringLiteral("RG"), QStringLiteral("RG - Downblast"));
    const int option = mTree.addChild(series, QStringLiteral("RG-K"), QStringLiteral("RG - variant"));
    mTree.setButtonType(series, TreeButton::CheckBox);
    mTree.setButtonType(option, TreeButton::Option);
    // The series and its variant need visible rows: an item under a collapsed parent has no
    // rectangle to click on.
    mTree.expandAll();
    mTree.resize(400, 300);
    mTree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mTree));
    // Attached once the nodes and boxes are set up, so it counts only what happens from here on.
    QSignalSpy checks(&mTree, &ProductTree::nodeCheck);

    // A click on the series' check box.
    QStyleOptionViewItem box;
    box.initFrom(&mTree);
    box.rect = mTree.visualItemRect(mTree.nodeItem(series));
    // Tells the style that the row has a check box; without this flag it would reserve no room for
    // one, and the rectangle asked for next would be of no use.
    box.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect indicator
        = mTree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &box, &mTree);
    // Sent to the viewport, because visualItemRect gives viewport coordinates. The key press below
    // goes to the tree itself and acts on its current item.
    QTest::mouseClick(mTree.viewport(), Qt::LeftButton, {}, indicator.center());
    EXPECT_EQ(mTree.checkState(series), 1);

    // The space bar on the option button.
    mTree.setCurrentItem(mTree.nodeItem(option));
    QTest::keyClick(&mTree, Qt::Key_Space);
    EXPECT_EQ(mTree.checkState(option), 1);
    // Must hold before the two entries are indexed. Each signal carries the number of the ticked
    // node as its first argument.
    ASSERT_EQ(checks.size(), 2);
    EXPECT_EQ(checks[0][0].toInt(), series);
    EXPECT_EQ(checks[1][0].toInt(), option);

    // Ticks set by code raise nothing; a node without a box keeps its tick unseen.
    mTree.setCheckState(series, 0);
    mTree.setCheckState(group, 1);
    EXPECT_EQ(mTree.checkState(series), 0);
    EXPECT_EQ(mTree.checkState(group), 1);
    EXPECT_FALSE(mTree.nodeItem(group)->data(0, Qt::CheckStateRole).isValid());
    mTree.setCurrentItem(mTree.nodeItem(group));
    QTest::keyClick(&mTree, Qt::Key_Space);
    // Still the two signals from the user's actions: neither the calls to setCheckState nor the
    // space bar on a node without a box added one.
    EXPECT_EQ(checks.size(), 2);
}

TEST_F(ProductTreeTest, ALargerMakersSeriesFileLoadsWhole)
{
    // Four times the demo's belt-driven series: well over 50 in one group.
    {
        // The file has to be written while this object lives. The braces end it before the load,
        // so the tree gets the larger catalogue from the file alone.
        const demodata::ScopedCatalogueScale scale({ 1, 4 });
        demodata::WriteSeriesFile(mFolder.path());
    }
    LoadProductTree(mTree);
    EXPECT_TRUE(messages().shown().isEmpty());
    const int group = mTree.findKey(QStringLiteral("3E"));
    ASSERT_GE(group, 0);
    EXPECT_GT(mTree.childCount(group), 50);
    EXPECT_GE(mTree.findKey(QStringLiteral("X4GK")), 0);
}

TEST_F(ProductTreeTest, TheDemoSeriesFileListsEveryCatalogueSeries)
{
    demodata::WriteSeriesFile(mFolder.path());
    LoadProductTree(mTree);
    EXPECT_TRUE(messages().shown().isEmpty());
    // Without their switches the switched series are missing.
    EXPECT_EQ(mTree.findKey(QStringLiteral("585C")), -1);
    EXPECT_EQ(mTree.findKey(QStringLiteral("RX")), -1);

    writeMarkers({ "585C.dat", "Vostrel.dat", "GKDI.dat" });
    ReadSeriesAccess();
    LoadProductTree(mTree);
    QStringList texts;
    for (int node = 0; node < mTree.nodeCount(); ++node)
        texts << mTree.text(node);
    for (const demodata::SeriesInfo& series : demodata::DemoSeries()) {
        // The separator is part of the search text, so that a code which begins another one isn't
        // taken for it: "RG - " does not match a text starting "RGX - ".
        const QString caption = series.code + QStringLiteral(" - ");
        // The tree gives the V2N EC and the VJN variable-speed lines texts of its own; they are
        // found by their key, which is their code.
        const bool fixedText = series.code.startsWith(QLatin1String("V2N"))
            || series.code == QLatin1String("VJNUDV") || series.code == QLatin1String("VJNDDV")
            || series.code == QLatin1String("VJNUDEC") || series.code == QLatin1String("VJNDDEC");
        if (fixedText) {
            EXPECT_GE(mTree.findKey(series.code), 0) << series.code.toStdString();
            continue;
        }
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const QString& t) {
            return t.startsWith(caption);
        })) << series.code.toStdString();
    }
    for (const char* key : { "785-Z", "5785-Z", "485-Z", "RKR-Z", "RKE-Z", "285-Z", "10EFFPRO", "8EBQ", "GQF",
             "BLQ", "BSZ", "3J", "VDD-Z", "DDQ-Z", "MW-Z", "NG-Z" })
        EXPECT_GE(mTree.findKey(QLatin1String(key)), 0) << key;
    // The duct-blower family ticks KXG among its siblings.
    EXPECT_EQ(mTree.parentNode(mTree.findKey(QStringLiteral("KXG"))),
        mTree.parentNode(mTree.findKey(QStringLiteral("785-Z"))));
    // With these switches on, no group of the demo tree may be left as a bare heading.
    for (int top = 0; top < mTree.topLevelItemCount(); ++top)
        EXPECT_GT(mTree.topLevelItem(top)->childCount(), 0) << mTree.topLevelItem(top)->text(0).toStdString();
}

} // namespace
