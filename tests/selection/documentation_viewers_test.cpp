// The documentation viewers: the online documentation window over a small [Series] table (its
// options by the addresses a series has, what Download/Open hands the shell), the help-text
// viewer over a small help folder (the data folder written into the fan-curve text, topics,
// copy button, link clicks, resizing), and the main window's documentation commands.

#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "selection/frm_fan_curve_insert.h"
#include "selection/frm_fan_curves.h"
#include "selection/selection_commands.h"
#include "shell/globals.h"
#include "shell/gui/menu_form.h"
#include "shell/help_files.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using testing_support::messages;
using testing_support::shell;

namespace {

// Delivers the pending deleteLater() calls for all objects at once. No event loop runs between the
// steps of a test, so without this a window closed through deferred deletion would still count as
// loaded.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Joins verb and target of each recorded shell call, so that one list comparison checks what was
// opened, how, in which order and how often. The record is only read here; a test that wants just
// the later calls clears shell().calls first.
QStringList openedUrls()
{
    QStringList urls;
    for (const platform::ShellCall& call : shell().calls)
        urls << call.verb + QLatin1Char(' ') + call.target;
    return urls;
}

TEST(DocumentWebAddress, OnlyWebAddressesOpenAndWwwGetsHttps)
{
    const struct {
        const char* address;
        const char* url;
    } cases[] = {
        { "https://www.tarno.example/HVAC/785.pdf", "https://www.tarno.example/HVAC/785.pdf" },
        { "http://tarno.example/a", "http://tarno.example/a" },
        { "  www.tarno.example/IOM.pdf ", "https://www.tarno.example/IOM.pdf" },
        { "WWW.tarno.example", "https://WWW.tarno.example" },
        { "", "" },
        { "ftp://tarno.example/785.pdf", "" },
        { "file:///etc/passwd", "" },
        { "C:\\Zephal\\help\\soundinfo.rtf", "" },
        { "calc.exe", "" },
        { "javascript:alert(1)", "" },
        { "https://", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(DocumentWebAddress(QLatin1String(c.address)), QLatin1String(c.url));
    }
    // What is no address reaches no shell.
    EXPECT_FALSE(OpenDocumentAddress(QStringLiteral("file:///etc/passwd")));
    // The refused call above comes first on purpose for the next check: a list with exactly one
    // entry proves that the first address left no trace in the shell.
    EXPECT_TRUE(OpenDocumentAddress(QStringLiteral("www.tarno.example")));
    EXPECT_EQ(openedUrls(), QStringList { "url https://www.tarno.example" });
}

// ---- online documentation ----

class OnlineDocumentation : public ::testing::Test {
protected:
    // The database must stand in gPriceDb before a test first calls frmFanCurves::instance(),
    // because the window fills its tree while it is created. The four rows cover a series with all
    // addresses, one with a catalogue only, one with none, and one whose addresses are all of a
    // kind that DocumentWebAddress refuses.
    void SetUp() override
    {
        gPriceDb = platform::SqlDatabase::openMemory();
        // The column order matters: addSeries inserts by position, so its lists must run series,
        // home page, curves, CAD, catalogue, guide.
        gPriceDb->execute(
            QStringLiteral("CREATE TABLE [Series] ([Series] TEXT, [SeriesURL] TEXT, [CurvesURL] TEXT, "
                           "[CADURL] TEXT, [CatalogueURL] TEXT, [InstallationGuideURL] TEXT)"));
        const QString site = QStringLiteral("https://www.tarno.example/HVAC/");
        addSeries({ "785", site + "785", site + "785_Curves.pdf", site + "785_Drawings.zip",
            site + "785_Catalogue.pdf", site + "785_IOM.pdf" });
        // The empty braces make null strings, which addSeries turns into SQL NULL, not into empty
        // text.
        addSeries({ "CAT", {}, {}, {}, site + "CAT_Catalogue.pdf", {} });
        addSeries({ "NONE", {}, {}, {}, {}, {} });
        addSeries({ "BAD", "javascript:alert(1)", "file:///etc/passwd", "calc.exe",
            "\\\\server\\share\\cat.pdf", "ftp://tarno.example/iom.pdf" });
    }
    // The window goes before the database it reads from. isLoaded() has to be asked first, since
    // instance() would otherwise create a new window just to delete it. The flush then clears
    // windows that a test closed but that still wait for deletion.
    void TearDown() override
    {
        if (frmFanCurves::isLoaded())
            delete frmFanCurves::instance();
        flushDeletes();
        gPriceDb.reset();
    }
    void addSeries(const QStringList& row)
    {
        QVariantList values;
        // An invalid QVariant is bound as NULL. An empty but non-null string would be stored as
        // text, so the two cases stay distinct in the table.
        for (const QString& value : row)
            values << (value.isNull() ? QVariant() : QVariant(value));
        gPriceDb->execute(QStringLiteral("INSERT INTO [Series] VALUES (?, ?, ?, ?, ?, ?)"), values);
    }
    // Looks in the first column for the exact text and gives null if the series is not in the
    // tree. click() passes that null on, which clears the current item, so a misspelt series acts
    // like no selection at all.
    static QTreeWidgetItem* node(frmFanCurves* form, const QString& series)
    {
        const auto found = form->TreeView1->findItems(series, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Calls the handler directly instead of sending a mouse event. The item has to be made current
    // first, as the handler gets no argument and can only learn the series from the tree.
    static void click(frmFanCurves* form, const QString& series)
    {
        form->TreeView1->setCurrentItem(node(form, series));
        form->TreeView1_Click();
    }
};

TEST_F(OnlineDocumentation, TreeListsTheSeriesInOrderWithKeysAndTags)
{
    frmFanCurves* form = frmFanCurves::instance();
    EXPECT_EQ(form->windowTitle(), "Online Documentation");
    // "Download/Open" keeps clear of its button's edges, and the options end before the buttons.
    EXPECT_EQ(testing_support::CrampedButtons(form, 12), QStringList());
    // Both positions are relative to the parent widget, so these comparisons hold only while the
    // options and the button sit together in Frame1.
    EXPECT_LT(form->optGuide->geometry().right(), form->cmdPreview->x());
    EXPECT_TRUE(form->Frame1->rect().contains(form->cmdPreview->geometry()));
    EXPECT_TRUE(form->optCurves->isChecked());
    QStringList seen;
    for (int i = 0; i < form->TreeView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = form->TreeView1->topLevelItem(i);
        // Gathers the shown text, the key kept under Qt::UserRole + 1 and the tag into one string
        // per node, so order, keys and tags are checked together.
        seen << QStringLiteral("%1 %2 %3")
                    .arg(item->text(0), item->data(0, Qt::UserRole + 1).toString())
                    .arg(frmFanCurves::nodeTag(item));
    }
    // The rows went in as 785, CAT, NONE, BAD, yet BAD stands second: the tree is sorted by name.
    // The key is the series, a "Z" and the place in that sorted order, and the tag is the same
    // number, so BAD gets BADZ2 and 2.
    EXPECT_EQ(seen, QStringList({ "785 785Z1 1", "BAD BADZ2 2", "CAT CATZ3 3", "NONE NONEZ4 4" }));
    const struct {
        QRadioButton* option;
        const char* caption;
    } captions[] = { { form->optCurves, "Curves (PDF)" }, { form->optCAD, "Cad Files (DWG)" },
        { form->optGuide, "Installation and Maintenance Guide (PDF)" },
        { form->optCatalogue, "Catalogue (PDF)" }, { form->optSeries, "Series Web Home Page" } };
    for (const auto& c : captions)
        EXPECT_EQ(c.option->text(), QLatin1String(c.caption));
    EXPECT_EQ(form->cmdPreview->text(), "Download/Open");
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(OnlineDocumentation, OptionsFollowTheSeriesAddresses)
{
    frmFanCurves* form = frmFanCurves::instance();
    // One digit per option, 1 for enabled, in the order curves, CAD, guide, catalogue, home page.
    // "00010" therefore means that only the catalogue can be chosen.
    auto enabled = [form] {
        QString flags;
        for (QRadioButton* option :
            { form->optCurves, form->optCAD, form->optGuide, form->optCatalogue, form->optSeries })
            flags += option->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return flags;
    };
    // Only a catalogue: the rest greyed; the ticked option stays ticked though greyed.
    click(form, QStringLiteral("CAT"));
    EXPECT_EQ(enabled(), "00010");
    EXPECT_TRUE(form->optCurves->isChecked());
    // Going from CAT to a series with all addresses shows that options greyed by an earlier click
    // are enabled again.
    click(form, QStringLiteral("785"));
    EXPECT_EQ(enabled(), "11111");
    // No address at all: the catalogue option stays for every series.
    click(form, QStringLiteral("NONE"));
    EXPECT_EQ(enabled(), "00010");
}

TEST_F(OnlineDocumentation, DownloadOpenHandsTheTickedDocumentToTheShell)
{
    frmFanCurves* form = frmFanCurves::instance();
    click(form, QStringLiteral("785"));
    const QString site = QStringLiteral("url https://www.tarno.example/HVAC/");
    const struct {
        QRadioButton* option;
        QString opened;
    } cases[] = { { form->optCurves, site + "785_Curves.pdf" }, { form->optCAD, site + "785_Drawings.zip" },
        { form->optGuide, site + "785_IOM.pdf" }, { form->optCatalogue, site + "785_Catalogue.pdf" },
        { form->optSeries, site + "785" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened.toStdString());
        // Cleared in each round, so the comparison sees only the call made for this option.
        shell().calls.clear();
        c.option->setChecked(true);
        form->cmdPreview_Click();
        EXPECT_EQ(openedUrls(), QStringList { c.opened });
    }
    // A double click opens the same.
    shell().calls.clear();
    // The loop left the home page option ticked and 785 current, so that address is the one
    // expected here.
    form->TreeView1_DblClick();
    EXPECT_EQ(openedUrls(), QStringList { site + "785" });

    // An empty address, and addresses that are no web addresses, open nothing and say nothing.
    shell().calls.clear();
    // The catalogue is ticked because it is the option that stays enabled for NONE, which makes
    // this the way a user can reach Download/Open with an empty address.
    form->optCatalogue->setChecked(true);
    click(form, QStringLiteral("NONE"));
    form->cmdPreview_Click();
    click(form, QStringLiteral("BAD"));
    for (QRadioButton* option :
        { form->optCurves, form->optCAD, form->optGuide, form->optCatalogue, form->optSeries }) {
        // setChecked() also works on a disabled radio button, so the handler is tried with each of
        // the five addresses whatever the window has greyed.
        option->setChecked(true);
        form->cmdPreview_Click();
    }
    EXPECT_TRUE(shell().calls.isEmpty());
    EXPECT_TRUE(messages().shown().isEmpty());

    // Nothing selected: nothing happens.
    form->TreeView1->setCurrentItem(nullptr);
    form->cmdPreview_Click();
    EXPECT_TRUE(shell().calls.isEmpty());
}

TEST_F(OnlineDocumentation, FailingQueryIsShownAndLeavesTheTreeEmpty)
{
    // SetUp has already made the table; dropping it before the window exists makes the query fail
    // while the window is being built.
    gPriceDb->execute(QStringLiteral("DROP TABLE [Series]"));
    // The answer has to be ready before instance(), because the error box comes up inside that
    // call.
    messages().setNextAnswer(platform::ResultOk);
    frmFanCurves* form = frmFanCurves::instance();
    // Must be an ASSERT: the next line reads entry 0, which is there only if a message was shown.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].style, platform::MsgOk | platform::MsgCritical);
    EXPECT_EQ(form->TreeView1->topLevelItemCount(), 0);
}

// Follows one window through several commands: the first creates it as a non-modal child of the
// main window, the later ones reuse it and at most move the tick.
TEST_F(OnlineDocumentation, MainWindowCommandsTickTheirOptionAndKeepAnOpenWindow)
{
    MenuForm main;
    RegisterSelectionCommands(main.seam());
    for (int id : { 23, 25, 28, 29, 30 })
        EXPECT_TRUE(main.hasCommandHandler(id)) << id;

    main.CommandBarsFrame1_Execute(25);
    ASSERT_TRUE(frmFanCurves::isLoaded());
    frmFanCurves* form = frmFanCurves::instance();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(form->parentWidget(), &main);
    EXPECT_TRUE(form->optCurves->isChecked());

    // The same pointer must come back: command 23 ticks the CAD option in the open window instead
    // of building a second one.
    main.CommandBarsFrame1_Execute(23);
    EXPECT_EQ(frmFanCurves::instance(), form);
    EXPECT_TRUE(form->optCAD->isChecked());
    // A series added meanwhile does not show: the open window is not read again.
    addSeries({ "ZZZ", {}, {}, {}, {}, {} });
    main.CommandBarsFrame1_Execute(30);
    EXPECT_TRUE(form->optCatalogue->isChecked());
    EXPECT_EQ(form->TreeView1->topLevelItemCount(), 4);
    // Command 25 opened the window with the curves option ticked, but that is the tick a new
    // window has anyway. On an open window it leaves the choice alone, so the catalogue stays
    // ticked.
    main.CommandBarsFrame1_Execute(25);
    EXPECT_TRUE(form->optCatalogue->isChecked());

    // Closing only schedules the deletion, so isLoaded() turns false after the flush.
    form->cmdClose_Click();
    flushDeletes();
    EXPECT_FALSE(frmFanCurves::isLoaded());
}

// ---- help-text viewer ----

const char* const kFanCurveRtf = "{\\rtf1\\ansi {\\fonttbl{\\f0 Arial;}}\\f0 Curves are saved in "
                                 "<Zephal Installation Folder>\\\\Reports.\\par Copies stay in "
                                 "<Zephal Installation Folder>.\\par See <www.tarno.example/curves> or "
                                 "http://tarno.example/help for more.\\par}";

class HelpViewer : public ::testing::Test {
protected:
    // Points gDataPath at a temporary folder and fills it before a viewer is created, since the
    // viewer reads its text during creation. Reports starts out empty; the curve picture is
    // missing until a test writes it.
    void SetUp() override
    {
        gDataPath = mFolder.path();
        QDir(gDataPath).mkpath(QStringLiteral("help"));
        QDir(gDataPath).mkpath(QStringLiteral("Reports"));
        write(QStringLiteral("help/TheFanCurve.rtf"), kFanCurveRtf);
        write(QStringLiteral("help/PriceTips.rtf"), "{\\rtf1 Pricing tips text.\\par}");
        // The file name comes from HelpSeriesTextsFile(), so the fixture follows the program if
        // that name changes.
        write(
            QStringLiteral("help/") + HelpSeriesTextsFile(), "{\\rtf1 Series texts.\\par Second line.\\par}");
        write(QStringLiteral("help/soundinfo.rtf"),
            "{\\rtf1 Sound power is rated in bands.\\par Read more at <www.amca.example> or "
            "https://amca.example/sound, not at plain words or <http:calc.exe>.\\par}");
    }
    void TearDown() override
    {
        if (frmFanCurveInsert::isLoaded())
            delete frmFanCurveInsert::instance();
        flushDeletes();
        // The clipboard is shared by the whole process. Left filled, it would break tests that
        // expect it to be empty after a refused copy.
        QGuiApplication::clipboard()->clear();
    }
    // A failed ASSERT leaves only this helper, not the calling test. The file is closed when
    // `file` goes out of scope, so the bytes are on disk before a viewer reads them.
    void write(const QString& relative, const QByteArray& bytes)
    {
        QFile file(mFolder.file(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Picks the topic as the program's switches do, by ticking a hidden check box; the curves
    // topic ticks none, because that is what a new window shows. An open window is returned as it
    // is, with its earlier tick, so a test must delete it before it loads another topic.
    static frmFanCurveInsert* load(FanCurveTopic topic)
    {
        frmFanCurveInsert* form = frmFanCurveInsert::instance();
        if (topic == FanCurveTopic::SeriesSpecs)
            form->chkSeriesSpecs->setChecked(true);
        if (topic == FanCurveTopic::SoundInfo)
            form->chkSoundInfo->setChecked(true);
        if (topic == FanCurveTopic::PricingTips)
            form->chkPricingTips->setChecked(true);
        return form;
    }
    // Puts the caret on the first character of `word` and takes the click.
    static void clickOn(frmFanCurveInsert* form, const QString& word, int into = 1)
    {
        // The caret ends up `into` characters after the start of the word. Setting the position
        // without KeepAnchor also drops a selection, which matters because a click with a
        // selection opens nothing.
        QTextCursor cursor = form->RichTextBox1->textCursor();
        // Offsets in the plain text serve as document positions here, since each paragraph break
        // counts as one character in both.
        const int at = form->RichTextBox1->toPlainText().indexOf(word);
        ASSERT_GE(at, 0) << word.toStdString();
        cursor.setPosition(at + into);
        form->RichTextBox1->setTextCursor(cursor);
        form->RichTextBox1_Click();
    }

    testing_support::TempFolder mFolder;
};

// The folder goes into raw RTF, where a backslash starts a control word and braces mark groups.
// C:\A\B must therefore be written with doubled backslashes to be shown correctly, while forward
// slashes pass unchanged. Text without the placeholder comes back as it was.
TEST(InstallationFolderText, FirstPlaceholderTakesTheEscapedFolder)
{
    const QString twice = QStringLiteral("a <Zephal Installation Folder> b <Zephal Installation Folder>");
    EXPECT_EQ(InsertInstallationFolder(twice, QStringLiteral("C:\\A\\B")),
        "a C:\\\\A\\\\B b <Zephal Installation Folder>");
    EXPECT_EQ(InsertInstallationFolder(twice, QStringLiteral("/home/u/Zephal")),
        "a /home/u/Zephal b <Zephal Installation Folder>");
    EXPECT_EQ(InsertInstallationFolder(QStringLiteral("no mark"), QStringLiteral("C:\\A")), "no mark");
    // A brace in a folder name cannot close the document's group.
    EXPECT_EQ(
        InsertInstallationFolder(QStringLiteral("<Zephal Installation Folder>"), QStringLiteral("/x{1}")),
        "/x\\{1\\}");
}

TEST(WordAroundCaret, RunsFromSeparatorToSeparator)
{
    // Blank, line feed and carriage return separate words; angle brackets belong to the word. The
    // link fills places 4 to 14, so caret 15, on the blank after it, still gives the link, just as
    // 3 still gives "See". Caret 36 is the length of the text, one past the last character, and
    // must still find "end".
    const QString text = QStringLiteral("See <www.x.com> now\nhttp://y.com\rend");
    const struct {
        int caret;
        const char* word;
    } cases[] = { { 0, "See" }, { 2, "See" }, { 3, "See" }, { 4, "<www.x.com>" }, { 9, "<www.x.com>" },
        { 15, "<www.x.com>" }, { 16, "now" }, { 20, "http://y.com" }, { 33, "end" }, { 36, "end" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caret);
        EXPECT_EQ(WordAroundCaret(text, c.caret), QLatin1String(c.word));
    }
}

TEST_F(HelpViewer, WindowsHaveTheirNamedControls)
{
    // The help fixture has no price database, so the documentation window gets a small one here,
    // which is dropped again at the end of the test.
    gPriceDb = platform::SqlDatabase::openMemory();
    gPriceDb->execute(QStringLiteral("CREATE TABLE [Series] ([Series] TEXT)"));
    QWidget* documentation = frmFanCurves::instance();
    QWidget* help = frmFanCurveInsert::instance();
    const struct {
        QWidget* window;
        const char* name;
        const char* className;
        bool visible;
    } controls[] = {
        { documentation, "TreeView1", "QTreeWidget", true },
        { documentation, "optCurves", "QRadioButton", true },
        { documentation, "optCAD", "QRadioButton", true },
        { documentation, "optGuide", "QRadioButton", true },
        { documentation, "optCatalogue", "QRadioButton", true },
        { documentation, "optSeries", "QRadioButton", true },
        { documentation, "cmdPreview", "QPushButton", true },
        { documentation, "cmdClose", "QPushButton", true },
        { help, "RichTextBox1", "QTextEdit", true },
        { help, "cmdClipboard", "QPushButton", true },
        { help, "cmdOK", "QPushButton", true },
        { help, "chkPricingTips", "QCheckBox", false },
        { help, "chkSeriesSpecs", "QCheckBox", false },
        { help, "chkSoundInfo", "QCheckBox", false },
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(
            QStringLiteral("%1.%2").arg(c.window->objectName(), QLatin1String(c.name)).toStdString());
        // Searches by object name, so this checks the names given to the widgets and not merely
        // the members of the classes.
        QWidget* control = c.window->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->inherits(c.className));
        // Neither window is shown, so isVisible() would be false throughout. isVisibleTo() tells
        // whether the control would appear once its window does, which is false only for the three
        // topic switches.
        EXPECT_EQ(control->isVisibleTo(c.window), c.visible);
    }
    EXPECT_EQ(documentation->objectName(), "frmFanCurves");
    EXPECT_EQ(help->objectName(), "frmFanCurveInsert");
    EXPECT_EQ(frmFanCurveInsert::instance()->cmdOK->text(), "&Close");
    // The window is deleted before its database is reset. The help window is left to TearDown.
    delete documentation;
    gPriceDb.reset();
}

TEST_F(HelpViewer, LoadWritesTheFolderIntoTheFirstPlaceholderOnly)
{
    frmFanCurveInsert* form = load(FanCurveTopic::InsertingCurves);
    EXPECT_EQ(form->windowTitle(), "Inserting Fan Curves into other Documents");
    EXPECT_EQ(form->cmdClipboard->text(), "Last Submittal Curve to Clipboard");
    // Loading leaves the source text alone and writes the filled-in copy beside it under this
    // second name.
    QFile written(mFolder.file(QStringLiteral("help/TheFanCurve1.rtf")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(written.readAll());
    // The source has two placeholders: one must have become the folder and the other must still be
    // there.
    EXPECT_EQ(text.count(gDataPath), 1);
    EXPECT_EQ(text.count(QLatin1String("<Zephal Installation Folder>")), 1);
    // The source ends right after the closing brace, so the line end is added by the writing step.
    EXPECT_TRUE(text.endsWith(QLatin1String("\\par}\r\n")));
    // The RTF holds an escaped backslash before "Reports", which the box shows as a single one.
    const QString shown = form->RichTextBox1->toPlainText();
    EXPECT_TRUE(
        shown.startsWith(QStringLiteral("Curves are saved in ") + gDataPath + QStringLiteral("\\Reports.")))
        << shown.toStdString();
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(HelpViewer, MissingFanCurveTextIsShownAndLeavesTheBoxEmpty)
{
    // SetUp wrote the file, so it is removed before the viewer is created and looks for it.
    QFile::remove(mFolder.file(QStringLiteral("help/TheFanCurve.rtf")));
    messages().setNextAnswer(platform::ResultOk);
    frmFanCurveInsert* form = load(FanCurveTopic::InsertingCurves);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("TheFanCurve.rtf")))
        << messages().shown()[0].text.toStdString();
    EXPECT_EQ(form->RichTextBox1->toPlainText(), QString());
}

TEST_F(HelpViewer, TopicsSetTitleButtonAndDocument)
{
    const struct {
        FanCurveTopic topic;
        const char* title;
        const char* button; // empty: hidden
        const char* startsWith;
    } cases[] = {
        { FanCurveTopic::PricingTips, "Pricing Tips", "", "Pricing tips text." },
        { FanCurveTopic::SeriesSpecs,
            "Series Specifi"
            "cations",
            "Copy Selected Text to Clipboard", "Series texts." },
        { FanCurveTopic::SoundInfo, "Sound Information", "Copy Selected Text to Clipboard", "Sound power" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        frmFanCurveInsert* form = load(c.topic);
        EXPECT_EQ(form->windowTitle(), QLatin1String(c.title));
        // The window is not shown in this test, so visibility is asked relative to the form.
        EXPECT_EQ(form->cmdClipboard->isVisibleTo(form), qstrlen(c.button) > 0);
        if (qstrlen(c.button) > 0) {
            EXPECT_EQ(form->cmdClipboard->text(), QLatin1String(c.button));
        }
        EXPECT_TRUE(form->RichTextBox1->toPlainText().startsWith(QLatin1String(c.startsWith)));
        EXPECT_TRUE(form->RichTextBox1->isReadOnly());
        // Without this, the next load() would get the same window back with the earlier topic
        // still ticked.
        delete form;
    }
}

// With only a caret and no selection, this topic copies everything from the caret on. The last
// checks make sure that the copy leaves neither a selection nor a moved caret behind.
TEST_F(HelpViewer, SoundInfoCopiesFromTheCaretToTheEnd)
{
    frmFanCurveInsert* form = load(FanCurveTopic::SoundInfo);
    const QString text = form->RichTextBox1->toPlainText();
    const int caret = text.indexOf(QLatin1String("Read more"));
    QTextCursor cursor = form->RichTextBox1->textCursor();
    cursor.setPosition(caret);
    form->RichTextBox1->setTextCursor(cursor);
    messages().setNextAnswer(platform::ResultOk);
    form->cmdClipboard_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), text.mid(caret));
    EXPECT_FALSE(form->RichTextBox1->textCursor().hasSelection());
    EXPECT_EQ(form->RichTextBox1->textCursor().position(), caret);
    EXPECT_EQ(messages().shownTexts(), QStringList { "Selected Text has been saved to the Clipboard" });
}

// Unlike the sound topic, this one does not fall back to the text after the caret: without a
// selection it reports that and leaves the clipboard as it was, here empty.
TEST_F(HelpViewer, SeriesSpecsCopyOnlyASelection)
{
    frmFanCurveInsert* form = load(FanCurveTopic::SeriesSpecs);
    messages().setNextAnswer(platform::ResultOk);
    form->cmdClipboard_Click();
    EXPECT_EQ(messages().shownTexts(), QStringList { "No text has been selected." });
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());

    QTextCursor cursor = form->RichTextBox1->textCursor();
    cursor.setPosition(0);
    // KeepAnchor holds the start at 0 while the caret moves to 6, which selects the six letters of
    // "Series".
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    form->RichTextBox1->setTextCursor(cursor);
    messages().setNextAnswer(platform::ResultOk);
    form->cmdClipboard_Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Series");
    EXPECT_TRUE(form->RichTextBox1->textCursor().hasSelection());
    EXPECT_EQ(messages().shownTexts().last(), "Selected Text has been saved to the Clipboard");
}

TEST_F(HelpViewer, CurveButtonSaysSavedOnlyWithThePictureOnTheClipboard)
{
    frmFanCurveInsert* form = load(FanCurveTopic::InsertingCurves);
    // Old content makes the failing case visible: after the attempt the clipboard must be empty,
    // so that nobody pastes "old" in the belief that it is the curve.
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    messages().setNextAnswer(platform::ResultOk);
    form->cmdClipboard_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("ZEPGRAPH.SVG")))
        << messages().shown()[0].text.toStdString();
    EXPECT_FALSE(messages().shown()[0].text.contains(QLatin1String("saved to the Clipboard")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());

    // A picture of 60 by 40 now exists, so the same button succeeds. The image on the clipboard
    // must have just that size, which shows that the drawing is rendered at its own measures.
    write(QStringLiteral("Reports/ZEPGRAPH.SVG"),
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"40\">"
        "<rect width=\"60\" height=\"40\" fill=\"red\"/></svg>\n");
    messages().setNextAnswer(platform::ResultOk);
    form->cmdClipboard_Click();
    EXPECT_EQ(
        messages().shownTexts().last(), "The Last curve used on a submittal has been saved to the Clipboard");
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(60, 40));
}

TEST_F(HelpViewer, LinkClicksOpenOnlyWebWords)
{
    frmFanCurveInsert* form = load(FanCurveTopic::SoundInfo);
    // Offset 3 puts the caret inside the "www" after the bracket. The expected address shows that
    // the angle brackets are stripped and https is added.
    clickOn(form, QStringLiteral("<www.amca.example>"), 3);
    EXPECT_EQ(openedUrls(), QStringList { "url https://www.amca.example" });
    // https without "www." is not taken for a link; plain words, and "http:" words that are no
    // web address, open nothing.
    shell().calls.clear();
    clickOn(form, QStringLiteral("https://amca.example/sound"));
    clickOn(form, QStringLiteral("plain"));
    clickOn(form, QStringLiteral("<http:calc.exe>"));
    EXPECT_TRUE(shell().calls.isEmpty());
    // With a selection nothing opens.
    QTextCursor cursor = form->RichTextBox1->textCursor();
    // Selects just "www" within a link that opened above, so the selection alone is what stops it
    // this time.
    const int at = form->RichTextBox1->toPlainText().indexOf(QLatin1String("www.amca"));
    cursor.setPosition(at);
    cursor.setPosition(at + 3, QTextCursor::KeepAnchor);
    form->RichTextBox1->setTextCursor(cursor);
    form->RichTextBox1_Click();
    EXPECT_TRUE(shell().calls.isEmpty());

    // The fan-curve text's http link, clicked with the mouse.
    delete form;
    form = load(FanCurveTopic::InsertingCurves);
    // The window must be shown and laid out before cursorRect() gives a usable place and a mouse
    // click can reach it.
    form->show();
    const QString text = form->RichTextBox1->toPlainText();
    QTextCursor link(form->RichTextBox1->document());
    link.setPosition(text.indexOf(QLatin1String("http://tarno.example/help")) + 4);
    // cursorRect() answers in viewport coordinates, which is why the click is sent to the viewport
    // and not to the text box. The link cursor stands four characters in, just after "http".
    const QRect place = form->RichTextBox1->cursorRect(link);
    QTest::mouseClick(form->RichTextBox1->viewport(), Qt::LeftButton, {}, place.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(openedUrls(), QStringList { "url http://tarno.example/help" });
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(HelpViewer, ResizeKeepsTheLeastSizeAndLaysOutTheButtons)
{
    frmFanCurveInsert* form = load(FanCurveTopic::SeriesSpecs);
    form->show();
    // A twip is 1/1440 inch, so at 96 dots per inch this is 200 by about 133 pixels. Taking the
    // bound through TwipsRect keeps the test independent of the screen's resolution.
    const QSize least = platform::TwipsRect(0, 0, 3000, 2000).size();
    form->resize(20, 20);
    EXPECT_GE(form->width(), least.width());
    EXPECT_GE(form->height(), least.height());
    form->resize(900, 600);
    const QRect text = form->RichTextBox1->geometry();
    // QRect::right() and bottom() are the last pixel inside the rectangle, and the twip conversion
    // rounds, so the edges are compared with a small tolerance.
    EXPECT_NEAR(form->cmdOK->geometry().right(), text.right(), 1);
    EXPECT_NEAR(form->cmdOK->y(), text.bottom() + platform::TwipsRect(0, 0, 0, 80).height(), 2);
    EXPECT_EQ(form->cmdClipboard->y(), form->cmdOK->y());
    EXPECT_EQ(form->cmdClipboard->x(), text.x());
    EXPECT_LE(form->cmdOK->geometry().bottom(), form->height());
}

TEST_F(HelpViewer, WindowComesBackWhereTheUserLeftIt)
{
    frmFanCurveInsert* form = load(FanCurveTopic::InsertingCurves);
    // The size must survive the window itself: it is closed and really deleted, and the check that
    // it is no longer loaded proves that the next load() builds a new one, which takes up the
    // earlier size.
    form->resize(700, 450);
    form->cmdOK_Click();
    flushDeletes();
    EXPECT_FALSE(frmFanCurveInsert::isLoaded());
    form = load(FanCurveTopic::InsertingCurves);
    EXPECT_NEAR(form->width(), 700, 1);
    EXPECT_NEAR(form->height(), 450, 1);
}

TEST_F(HelpViewer, SeriesTextsCommandShowsTheViewerModally)
{
    MenuForm main;
    RegisterSelectionCommands(main.seam());
    for (const auto& [id, title] : { std::pair { 29,
                                         "Series Specifi"
                                         "cations" },
             std::pair { 28, "Inserting Fan Curves into other Documents" } }) {
        SCOPED_TRACE(id);
        // These start values make the checks below fail if the timer's code does not get to run.
        QString seenTitle;
        bool modal = false;
        // The command blocks in the modal window's event loop until that window closes, so the
        // inspection is queued beforehand and runs inside that loop. Capturing by reference works
        // because these locals outlive the blocking call.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(frmFanCurveInsert::isLoaded());
            frmFanCurveInsert* form = frmFanCurveInsert::instance();
            seenTitle = form->windowTitle();
            modal = form->isModal() && form->isVisible();
            // Closing from within ends the modal loop and lets the command return; without it the
            // test would hang.
            form->cmdOK_Click();
        });
        main.CommandBarsFrame1_Execute(id);
        flushDeletes();
        EXPECT_TRUE(modal);
        EXPECT_EQ(seenTitle, QLatin1String(title));
        EXPECT_FALSE(frmFanCurveInsert::isLoaded());
    }
}

} // namespace
