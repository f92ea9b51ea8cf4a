// The workbench tree's events on a loaded cart window: what selecting a line shows (description,
// notes and picture from the demo catalogue), the click that re-runs the motor status once a
// check has changed, and the blower node's rotation caption.

#include "cart/cart_window_fixture.h"

#include "cart/workbench_tree.h"
#include "platform/files.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <vector>

using testing_support::CartWindowTest;
using testing_support::messages;

namespace {

// One line of a test tree in short form; buildTree turns it into a full TreeItem. The texts are
// plain pointers, so whatever they point to must live until buildTree has copied it.
struct FixtureLine {
    const char* category;
    // Depth in the tree: 0 for the blower, 1 for the branches, and 2 or 3 for what hangs below
    // them.
    int level;
    const char* caption;
    const char* partNumber = "";
    bool userLine = false;
};

// The lines of the demo fan's tree.
enum DemoLine {
    // Numbering starts at 1 because the blower is gTreeItems[1]. The names must keep the order of
    // the list in buildDemoTree: a line added to one and not to the other shifts every later key.
    kBlower = 1,
    kMotor,
    kTypeHead,
    kPhaseHead,
    kHpHead,
    kHpChoice,
    kFrameHead,
    kVoltsHead,
    kRpmHead,
    kMounting,
    kOptionsHead,
    kInletGuard,
    kMissingPicture,
    kEmptyPicture,
    kNoPicture,
    kWithdrawn,
    kPartsHead,
    kRoofCurb,
    kVfdHead,
    kVfd,
    kUserHead,
    kUserAdd,
    kUserItem,
    kDemoLines = kUserItem,
};

// Opens a cart on an empty project and picks from the demo catalogue one row for each picture
// situation: a good file, one missing from the icons folder, an empty one and none named.
class CartTreeEventsTest : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        form = loadCart(addProject());
        ASSERT_TRUE(frmCart::isLoaded());
        // Drops whatever loading may have shown, so the tests count only messages they cause
        // themselves.
        messages().clear();
        igPart = catalogueValue("select [Part Number] from [Options] where [Graphic File]='OptIG.jpg'");
        missingPart
            = catalogueValue("select [Part Number] from [Options] where [Graphic File]='OptISOS.jpg'");
        emptyPart = catalogueValue("select [Part Number] from [Options] where [Graphic File]='OptEPX.jpg'");
        plainPart = catalogueValue(
            "select [Part Number] from [Options] where [Graphic File] is null or [Graphic File]=''");
        curbPart = catalogueValue("select [Part Number] from [Parts] where [Graphic File]='PartRC.jpg'");
        wallModel = catalogueValue("select [Model] from [Blowers] where [Graphic File]='FanMW.jpg'");
        plainModel = catalogueValue(
            "select [Model] from [Blowers] where [Graphic File] is null or [Graphic File]=''");
        // An empty part number would make later lookups find nothing and compare empty with empty,
        // so a catalogue without the needed rows stops the test here.
        for (const QString& value :
            { igPart, missingPart, emptyPart, plainPart, curbPart, wallModel, plainModel })
            ASSERT_FALSE(value.isEmpty()) << "the demo catalogue lacks a row the tests need";
    }

    static QString catalogueValue(const char* sql)
    {
        return gPriceDb->scalar(QString::fromLatin1(sql)).toString();
    }

    // A configuration tree as a build leaves it: the lines, their count and the nodes.
    void buildTree(const std::vector<FixtureLine>& lines)
    {
        // Lines of an earlier tree are removed first, since the new ones are appended from the
        // beginning again.
        ClearTreeItems();
        int16_t n = 0;
        for (const FixtureLine& line : lines) {
            TreeItem& item = AppendTreeLine(n);
            item.Category = QLatin1String(line.category);
            item.Level = int16_t(line.level);
            item.Caption = QLatin1String(line.caption);
            item.PartNumber = QLatin1String(line.partNumber);
            item.UserOptionLine = line.userLine;
            // The user's line carries the code of a real option on purpose. It must still not be
            // looked up in the catalogue, which the test of lines without a row relies on.
            item.UserCode = line.userLine ? igPart : QString();
            // The blower at level 0 and the Motor HP lines, head and choice alike, get no check
            // box; all other lines do.
            item.HasCheckBox = line.level > 0 && QLatin1String(line.category) != QLatin1String("Motor HP");
            item.InTree = true;
        }
        // The count is set before the nodes are created, so the tree is built from a complete set
        // of lines.
        gTreeItemCount = n;
        CreateTreeNodes(*form->pvTree);
    }

    // The demo fan's tree: blower, motor branch, mounting, options, parts, a drive, the user group.
    void buildDemoTree()
    {
        // These copies keep the part numbers alive while the list below points into them. Calling
        // c_str() on a temporary string there would be easier to get wrong.
        const std::string ig = igPart.toStdString();
        const std::string missing = missingPart.toStdString();
        const std::string empty = emptyPart.toStdString();
        const std::string plain = plainPart.toStdString();
        const std::string curb = curbPart.toStdString();
        buildTree({
            { "BLOWER", 0, "Wall fan:  $500.00" },
            { "Motor/Drives", 1, "Motor/Drives [Click box to add motor]" },
            { "Motor Type", 2, "Motor Type" },
            { "Motor Phase", 2, "Motor Phase" },
            { "Motor HP", 2, "Motor HP" },
            { "Motor HP", 3, "1 HP" },
            { "Motor Frame Size", 2, "Motor Frame Size" },
            { "Motor Volts", 2, "Motor Volts" },
            { "Motor RPM", 2, "Motor RPM" },
            { "MOUNTING", 1, "Motor and Drives Mounted", "MNT-1" },
            { "Blower Options", 1, "Blower Options" },
            { "OPTION", 2, "Inlet guard", ig.c_str() },
            { "OPTION", 2, "Isolators", missing.c_str() },
            { "OPTION", 2, "Explosion-proof", empty.c_str() },
            { "OPTION", 2, "Plain option", plain.c_str() },
            { "OPTION", 2, "Withdrawn option", "NO-SUCH-PART" },
            { "PARTS", 1, "PARTS" },
            { "PART", 2, "Roof curb", curb.c_str() },
            { "VFD", 1, "Variable Frequency Drives" },
            { "VFD", 2, "VFD 1 HP" },
            { "USER", 1, "User Added Items" },
            { "USER", 2, "Add a user item" },
            { "", 2, "Damper  Part # X: $10.00", "", true },
        });
    }

    // Calls the selection handler directly with the node of a line, so the display is tested apart
    // from the tree widget's own signals.
    void select(int line) { form->pvTree_NodeSelected(form->pvTree->findKey(TreeNodeKey(line))); }

    // What the display shows: description, notes, and whether a picture is shown.
    void expectShown(const QString& description, const QString& notes, bool picture)
    {
        EXPECT_EQ(form->txtDescription->text(), description);
        EXPECT_EQ(form->txtNotes->toPlainText(), notes);
        // isHidden reports whether the label itself was hidden, while isVisible would also be
        // false when the window around it is not on screen. The pixmap is checked too, so an old
        // picture cannot stay behind a hidden label.
        EXPECT_EQ(!form->imgOption->isHidden(), picture);
        EXPECT_EQ(!form->imgOption->pixmap().isNull(), picture);
    }

    QString optionText(const QString& field, const QString& part) const
    {
        return gPriceDb
            ->scalar(QStringLiteral("select [%1] from [Options] where [Part Number]=?").arg(field), { part })
            .toString();
    }

    frmCart* form = nullptr;
    QString igPart, missingPart, emptyPart, plainPart, curbPart, wallModel, plainModel;
};

TEST_F(CartTreeEventsTest, AnOptionShowsItsDescriptionNotesAndPicture)
{
    buildDemoTree();
    select(kInletGuard);
    expectShown(
        optionText(QStringLiteral("Description"), igPart), optionText(QStringLiteral("Notes"), igPart), true);
    // Guards the comparison above, which would also succeed if the catalogue text and the box were
    // both empty.
    EXPECT_FALSE(optionText(QStringLiteral("Description"), igPart).isEmpty());
    // The picture keeps its proportions inside the box it was given.
    const QRect box = form->imgOption->geometry();
    EXPECT_LE(box.width(), form->mOptionPictureArea.width());
    EXPECT_LE(box.height(), form->mOptionPictureArea.height());
    EXPECT_EQ(box.topLeft(), form->mOptionPictureArea.topLeft());
}

TEST_F(CartTreeEventsTest, APartShowsItsCatalogueRowAndPicture)
{
    buildDemoTree();
    select(kRoofCurb);
    const QString description
        = gPriceDb
              ->scalar(
                  QStringLiteral("select [Description] from [Parts] where [Part Number]=?"), { curbPart })
              .toString();
    const QString notes
        = gPriceDb->scalar(QStringLiteral("select [Notes] from [Parts] where [Part Number]=?"), { curbPart })
              .toString();
    EXPECT_FALSE(notes.isEmpty());
    expectShown(description, notes, true);
}

// A line counts as having a catalogue row only if its category and part number lead to one. A
// group head, a motor choice or an unknown part number clears the description and hides the
// picture, but the notes of the line selected before stay.
TEST_F(CartTreeEventsTest, LinesWithoutACatalogueRowClearTheDescriptionAndKeepTheNotes)
{
    buildDemoTree();
    struct Case {
        const char* name;
        int line;
    };
    const Case cases[] = {
        { "motor_line", kMotor },
        { "motor_group_head", kHpHead },
        { "motor_choice", kHpChoice },
        { "mounting_with_a_part_number", kMounting },
        { "option_group_head", kOptionsHead },
        { "option_not_in_the_catalogue", kWithdrawn },
        { "parts_head", kPartsHead },
        { "vfd_head", kVfdHead },
        { "vfd", kVfd },
        { "user_group_head", kUserHead },
        { "user_add_line", kUserAdd },
        { "user_item_coded_like_an_option", kUserItem },
    };
    const QString notes = optionText(QStringLiteral("Notes"), igPart);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the inlet guard, so there is a description and a picture to
        // clear, and the notes that must survive are known.
        select(kInletGuard);
        ASSERT_FALSE(form->imgOption->isHidden());
        select(c.line);
        expectShown(QString(), notes, false);
    }
}

// A missing file, an empty file and no file name at all are ordinary states of the catalogue: the
// texts appear, the picture goes, and no message is shown.
TEST_F(CartTreeEventsTest, AnOptionWithoutAUsablePictureShowsItsTextsOnly)
{
    buildDemoTree();
    struct Case {
        const char* name;
        int line;
        QString part;
    };
    const Case cases[] = {
        { "file_missing_from_icons", kMissingPicture, missingPart },
        { "empty_file", kEmptyPicture, emptyPart },
        { "no_graphic_file", kNoPicture, plainPart },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts a picture on display first, so its absence afterwards shows that it was really
        // taken away.
        select(kInletGuard);
        select(c.line);
        expectShown(optionText(QStringLiteral("Description"), c.part),
            optionText(QStringLiteral("Notes"), c.part), false);
    }
    EXPECT_TRUE(messages().shown().isEmpty());
}

// A graphic file counts only as a plain name inside the icons folder. Names with a folder, a drive
// or a parent step, with either kind of slash, show no picture, although the row's texts still
// appear.
TEST_F(CartTreeEventsTest, AGraphicFileOutsideTheIconsFolderShowsNoPicture)
{
    buildDemoTree();
    const QString icon = platform::resolvePath(gDataPath, QStringLiteral("icons/OptIG.jpg"));
    ASSERT_TRUE(QFile::exists(icon));
    // Real pictures stand at each place a path could reach.
    ASSERT_TRUE(QFile::copy(icon, QDir(gDataPath).filePath(QStringLiteral("OptIG.jpg"))));
    ASSERT_TRUE(QDir(QFileInfo(icon).path()).mkpath(QStringLiteral("sub")));
    ASSERT_TRUE(QFile::copy(icon, QFileInfo(icon).path() + QStringLiteral("/sub/OptIG.jpg")));
    for (const QString& name :
        { QStringLiteral("../OptIG.jpg"), QStringLiteral("..\\OptIG.jpg"), QStringLiteral("sub/OptIG.jpg"),
            QStringLiteral("sub\\OptIG.jpg"), icon, QStringLiteral("C:OptIG.jpg"), QStringLiteral("..") }) {
        SCOPED_TRACE(name.toStdString());
        gPriceDb->execute(
            QStringLiteral("update [Options] set [Graphic File]=? where [Part Number]=?"), { name, igPart });
        // The roof curb comes from [Parts], which the update does not touch, so its picture is
        // there to be replaced in each round.
        select(kRoofCurb);
        ASSERT_FALSE(form->imgOption->isHidden());
        select(kInletGuard);
        expectShown(optionText(QStringLiteral("Description"), igPart),
            optionText(QStringLiteral("Notes"), igPart), false);
    }
    EXPECT_TRUE(messages().shown().isEmpty());
}

// Unlike a missing or empty file, a file with content that is no picture is reported, once and by
// name, as a critical message.
TEST_F(CartTreeEventsTest, APictureThatCannotBeReadIsReportedAndNotShown)
{
    buildDemoTree();
    QFile bad(platform::resolvePath(gDataPath, QStringLiteral("icons/OptBroken.jpg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("this is no picture at all");
    bad.close();
    gPriceDb->execute(
        QStringLiteral("update [Options] set [Graphic File]='OptBroken.jpg' where [Part Number]=?"),
        { igPart });
    // A picture is on display beforehand, so the failed one must also remove its predecessor and
    // not merely fail to appear.
    select(kRoofCurb);
    messages().setNextAnswer(platform::ResultOk);
    select(kInletGuard);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown().first().text.contains(QLatin1String("OptBroken.jpg")));
    EXPECT_EQ(messages().shown().first().icon(), platform::MsgCritical);
    // The texts of the row were shown before the picture failed; the part's picture is gone.
    expectShown(optionText(QStringLiteral("Description"), igPart),
        optionText(QStringLiteral("Notes"), igPart), false);
}

// The blower line changes the picture only. Description and notes stay from the line selected
// before, whether or not the model has a picture.
TEST_F(CartTreeEventsTest, TheBlowerLineShowsTheBenchModelsPictureOnly)
{
    buildDemoTree();
    select(kInletGuard);
    const QString description = form->txtDescription->text();
    const QString notes = form->txtNotes->toPlainText();

    // The caption holds the price after the model; the bench model is what is looked up.
    form->txtModel->setText(wallModel);
    select(kBlower);
    expectShown(description, notes, true);

    form->txtModel->setText(plainModel);
    select(kBlower);
    expectShown(description, notes, false);

    // A bench model the catalogue does not have is a line without a row.
    form->txtModel->setText(QStringLiteral("NO-SUCH-MODEL"));
    // Brings back the option's description and picture, so the unknown model has something to
    // clear. The notes stay, as with other lines that have no catalogue row.
    select(kInletGuard);
    select(kBlower);
    expectShown(QString(), notes, false);
}

TEST_F(CartTreeEventsTest, SelectingANodeInTheTreeRunsTheDisplay)
{
    buildDemoTree();
    // Goes through the tree widget instead of the helper, so this fails if the widget's selection
    // is no longer connected to the handler.
    form->pvTree->selectNode(form->pvTree->findKey(TreeNodeKey(kRoofCurb)));
    EXPECT_FALSE(form->txtDescription->text().isEmpty());
    EXPECT_FALSE(form->imgOption->isHidden());
    form->pvTree->selectNode(form->pvTree->findKey(TreeNodeKey(kOptionsHead)));
    EXPECT_TRUE(form->txtDescription->text().isEmpty());
    EXPECT_TRUE(form->imgOption->isHidden());
}

// A click does the motor work only if mTreeChecked says a check has changed. The first click, with
// the flag off, must leave horsepower and status text untouched.
TEST_F(CartTreeEventsTest, AClickRerunsTheMotorStatusOnlyAfterACheckChange)
{
    buildDemoTree();
    // The motor status finds its branches through these markers, so they are set by hand to the
    // matching lines of the demo tree. LastMotorLine closes the range at the RPM head.
    gTreeMarkers.MotorLine = kMotor;
    gTreeMarkers.MotorTypeLine = kTypeHead;
    gTreeMarkers.MotorPhaseLine = kPhaseHead;
    gTreeMarkers.MotorHpLine = kHpHead;
    gTreeMarkers.MotorFrameLine = kFrameHead;
    gTreeMarkers.MotorVoltsLine = kVoltsHead;
    gTreeMarkers.MotorRpmLine = kRpmHead;
    gTreeMarkers.LastMotorLine = kRpmHead;
    gTreeMarkers.MountingLine = -1;
    gTreeItems[kHpChoice].Selected = true;
    // The caption of this line says 1 HP, so a result of 1.5 can only come from the MotorHp field
    // and not from the text.
    gTreeItems[kHpChoice].MotorHp = 1.5F;
    const int motorNode = form->pvTree->findKey(TreeNodeKey(kMotor));

    form->mTreeChecked = false;
    form->pvTree_NodeClick(motorNode);
    EXPECT_EQ(form->mMotorHp, 0);
    EXPECT_TRUE(form->lblMotorStatus->text().isEmpty());

    form->mTreeChecked = true;
    // The click lands on the roof curb, which has nothing to do with motors: the flag decides, not
    // the node that was clicked.
    form->pvTree_NodeClick(form->pvTree->findKey(TreeNodeKey(kRoofCurb)));
    EXPECT_EQ(form->mMotorHp, 1.5F);
    EXPECT_EQ(form->lblMotorStatus->text(), QStringLiteral("Motor/Drives NOT included"));
}

// The rotation is added to the node's text only. The line's Caption keeps its original wording, so
// each call starts from the plain caption and brackets cannot pile up.
TEST_F(CartTreeEventsTest, TheBlowerNodeShowsItsRotationInBrackets)
{
    buildDemoTree();
    const int blower = form->pvTree->findKey(TreeNodeKey(kBlower));
    gTreeItems[1].RotationText = QStringLiteral("CW Top Horizontal");
    form->ShowRotationInBlowerCaption();
    EXPECT_EQ(form->pvTree->text(blower), QStringLiteral("Wall fan:  $500.00 [CW Top Horizontal]"));
    EXPECT_EQ(gTreeItems[1].Caption, QStringLiteral("Wall fan:  $500.00"));

    // With no rotation text, the node goes back to the bare caption without leaving empty brackets
    // behind.
    gTreeItems[1].RotationText.clear();
    form->ShowRotationInBlowerCaption();
    EXPECT_EQ(form->pvTree->text(blower), QStringLiteral("Wall fan:  $500.00"));
}

} // namespace
