// The about box (release and folder lines against the stored install values, the folder
// buttons, the platform version message, the hidden data version reset) and the freight
// window (its texts and the carrier link).

#include "support/test_support.h"

#include "platform/app_settings.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/gui/frm_about.h"
#include "shell/gui/frm_web_freight.h"
#include "shell/price_schema.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;
using testing_support::shell;
using testing_support::TempFolder;

namespace {

// Delivers pending deferred deletes at once, for all objects, because no event loop runs in these
// tests to do it. A form closed by its own button counts as gone after this call.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Gives each test a new price database in its own folder, with the program folder pointing there
// too. The forms are reached through their instance() functions, which build a new form once the
// last one is deleted.
class AboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gAppPath = mFolder.path();
        gPriceDbPath = mFolder.file("zepprice.mdb");
        gPriceDb = SqlDatabase::createFile(gPriceDbPath);
        CreatePriceDatabaseSchema(*gPriceDb);
        // The defaults of this row must give data version 1202: the reset test reads 1202 back
        // after a No without having written it.
        gPriceDb->execute("Insert into [Settings] default values");
        // Set by hand to agree with the row, since the loaded version and the stored one are
        // separate values.
        gDataVersion = 1202;
    }
    // isLoaded() is asked first, because instance() would otherwise build a form just to delete
    // it. The flush then clears deletes that a test left pending.
    void TearDown() override
    {
        if (frmAbout::isLoaded())
            delete frmAbout::instance();
        if (frmWebFreight::isLoaded())
            delete frmWebFreight::instance();
        flushDeletes();
    }

    // Reads the stored version from the database, not gDataVersion, so a test can tell the two
    // apart.
    int dataVersion() { return gPriceDb->scalar("Select [MDB Data Version] from [Settings]").toInt(); }

    // A member, so it lives through the test body and TearDown; gAppPath and the database path
    // point into it.
    TempFolder mFolder;
};

TEST_F(AboutTest, ReleaseAndFolderLinesCompareWithTheStoredInstallValues)
{
    struct Case {
        const char* name;
        const char* version; // nullptr: the program's own version text
        const char* location; // nullptr: the program folder
        bool releaseMatches;
        bool folderMatches;
    };
    // The rows vary the version and the folder separately: with " 13.0.70" stored, the release
    // line reports the mismatch while the folder line still names the folder.
    const Case cases[] = {
        { "both stored by this copy", nullptr, nullptr, true, true },
        { "another version started since", " 13.0.70", nullptr, false, true },
        { "a copy in another folder started since", nullptr, "/opt/Zephal", true, false },
        { "nothing stored", "", "", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer is tested, not the text, so "" is stored as an empty value and nullptr
        // becomes the program's own version.
        SaveSetting("Install", "Version", c.version ? QLatin1String(c.version) : VersionText());
        SaveSetting("Install", "Location", c.location ? QLatin1String(c.location) : gAppPath);
        // Built after the settings are written and deleted at the end of the pass, so the next row
        // gets a form made from its own values.
        frmAbout* form = frmAbout::instance();
        EXPECT_EQ(form->Label1->text(),
            c.releaseMatches ? QStringLiteral("Release:  13.0.67")
                             : QStringLiteral("Release: Mismatch with Registry"));
        EXPECT_EQ(form->lblFolder->text(),
            c.folderMatches ? "Install Folder: " + gAppPath
                            : QStringLiteral("Install Folder:  Mismatch with Registry"));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Zephal 13.0 for Linux"));
        delete form;
    }
    // A mismatch is told in the labels alone, without a message box.
    EXPECT_TRUE(messages().shown().isEmpty());
}

// What a label or a tip shows of its text: markup where Qt takes the text for it, else the text.
QString shownText(const QString& text, Qt::TextFormat format)
{
    // Automatic format turns to markup when Qt finds the text looks like it. Taken as markup,
    // "<b>x</b>&amp;" would show as "x&".
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

TEST_F(AboutTest, TheFolderLineAndItsTipShowTheFolderAsItIsNamed)
{
    const QString home = gAppPath;
    // Tags, entities and a double space are things markup would change: "<p>two  spaces</p>" would
    // lose its tags and one of its spaces. The plain name is the ordinary case.
    for (const char* folder : { "Zephal", "<b>x</b>&amp;", "a &lt;i&gt; b", "<p>two  spaces</p>" }) {
        SCOPED_TRACE(folder);
        gAppPath = home + QLatin1Char('/') + QString::fromUtf8(folder);
        SaveSetting("Install", "Version", VersionText());
        // The stored location equals the changed program folder, so the line shows the path and
        // not the mismatch text.
        SaveSetting("Install", "Location", gAppPath);
        frmAbout* form = frmAbout::instance();
        const QString line = "Install Folder: " + gAppPath;
        // Compares what is displayed, not the raw string, so the form may either set plain format
        // or escape the name.
        EXPECT_EQ(shownText(form->lblFolder->text(), form->lblFolder->textFormat()), line);
        // A tip takes the text for markup as a label of automatic format does.
        EXPECT_EQ(shownText(form->lblFolder->toolTip(), Qt::AutoText), line);
        delete form;
    }
    gAppPath = home;
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(AboutTest, WindowHasItsControlsAndBothFolderButtonsOpenTheProgramFolder)
{
    frmAbout* form = frmAbout::instance();
    // Looks the controls up by object name, which a member pointer alone would not prove is set.
    for (const char* name : { "Label1", "lblFolder", "lblCopyright" })
        EXPECT_NE(form->findChild<QLabel*>(QLatin1String(name)), nullptr) << name;
    for (const char* name : { "cmdOpenAppFolder", "cmdOpenDataFolder", "cmdOK" })
        EXPECT_NE(form->findChild<QPushButton*>(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(form->cmdOK->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(form->cmdOK->isDefault());
    EXPECT_EQ(form->cmdOpenAppFolder->text(), QStringLiteral("Open App Folder"));
    EXPECT_EQ(form->cmdOpenDataFolder->text(), QStringLiteral("Open Data Folder"));
    EXPECT_EQ(form->lblMakerName->palette().color(QPalette::WindowText), QColor(0, 128, 0));

    form->cmdOpenAppFolder->click();
    form->cmdOpenDataFolder->click();
    // Both clicks are recorded by the test shell. The two buttons differ in text but must open the
    // same folder.
    ASSERT_EQ(shell().calls.size(), 2);
    for (const ShellCall& call : shell().calls) {
        EXPECT_EQ(call.verb, QStringLiteral("open"));
        EXPECT_EQ(call.target, gAppPath);
    }
    // Closing leaves the delete pending, so the flush must come before isLoaded() is asked. The
    // form pointer is not to be used after it.
    form->cmdOK->click();
    flushDeletes();
    EXPECT_FALSE(frmAbout::isLoaded());
}

TEST_F(AboutTest, ClickOnTheReleaseLineShowsTheSystemAsItNamesItself)
{
    // The answer is queued before the handler runs, since the message is answered while the
    // handler is still working.
    messages().setNextAnswer(ResultOk);
    frmAbout::instance()->Label1_Click();
    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& shown = messages().shown()[0];
    EXPECT_EQ(shown.icon(), MsgInformation);
    EXPECT_EQ(shown.buttons(), MsgOk);
    EXPECT_EQ(shown.caption, QStringLiteral("Zephal 13"));
    const QStringList lines = shown.text.split('\n');
    // Stops the test here if lines are missing, because the checks below index up to lines[4].
    ASSERT_EQ(lines.size(), 5);
    // The system as it names itself, whatever it is.
    EXPECT_EQ(lines[0], QStringLiteral("Operating System Detected:  ") + QSysInfo::prettyProductName());
    // The comparison above would also pass with an empty name on both sides; this rules that out.
    EXPECT_FALSE(QSysInfo::prettyProductName().isEmpty());
#ifdef Q_OS_LINUX
    EXPECT_FALSE(shown.text.contains(QStringLiteral("Windows")));
#endif
    EXPECT_EQ(lines[1], QStringLiteral("Build:") + QSysInfo::kernelVersion());
    EXPECT_EQ(lines[2], QStringLiteral("Other: "));
    EXPECT_EQ(lines[3], QString());
    EXPECT_FALSE(lines[4].isEmpty());
}

TEST_F(AboutTest, HiddenResetSetsTheDataVersionOnlyOnYes)
{
    frmAbout* form = frmAbout::instance();
    // The No pass comes first, while the stored version is still 1202, to show that declining
    // changes nothing.
    messages().setNextAnswer(ResultNo);
    form->lblCopyright_DblClick();
    EXPECT_EQ(dataVersion(), 1202);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text,
        QStringLiteral("Do you want to set the database version to 13.0.0 to force "
                       "a price update on the next update"));

    // Answers are used in order: Yes for the question, then OK for the confirmation.
    messages().setNextAnswer(ResultYes);
    messages().setNextAnswer(ResultOk);
    form->lblCopyright_DblClick();
    EXPECT_EQ(dataVersion(), 1300);
    // The list keeps growing until cleared: one question from the No pass, then a question and a
    // confirmation from this one.
    ASSERT_EQ(messages().shown().size(), 3);
    EXPECT_EQ(messages().shown()[2].text, QStringLiteral("[MDB Data Version] set to 1300"));
    EXPECT_EQ(messages().shown()[2].icon(), MsgInformation);
    EXPECT_EQ(gDataVersion, 1202); // the loaded version stays until the next start

    // A database that refuses the change is reported, and the program goes on.
    gPriceDb->execute("Drop table [Settings]");
    // Starts the count afresh, so the two messages expected below are the question and the error.
    // With the table dropped, dataVersion() has nothing left to read.
    messages().clear();
    messages().setNextAnswer(ResultYes);
    messages().setNextAnswer(ResultOk);
    form->lblCopyright_DblClick();
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].icon(), MsgCritical);
    EXPECT_TRUE(messages().shown()[1].text.contains("Settings"));
}

TEST_F(AboutTest, FreightWindowShowsItsTextsAndOpensTheRateCalculator)
{
    frmWebFreight* form = frmWebFreight::instance();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Web Freight - Obtaining Freight Estimates"));
    EXPECT_EQ(form->lblTitle->text(), QStringLiteral("Estimating LTL Freight Costs for Tarno Products"));
    EXPECT_EQ(form->lblNotes->text(),
        QStringLiteral(
            "Notes: This information is primarily intended for Manufacturer's Representatives or "
            "Distributors ordering 3 skids or less. Unless you specify otherwise, our default and choice "
            "for \"Best Way\" requests is Roadway, and billing is \"Pre-Pay and Add\""));
    EXPECT_EQ(
        form->lblClass->text(), QStringLiteral("Class - 85 (All Tarno fans and blowers ship class 85)"));
    EXPECT_TRUE(form->lblOrigin->text().startsWith("Origin - "));
    // Only the start and the end of this line are compared, so the text between them may change
    // freely.
    EXPECT_TRUE(form->lblDiscount->text().startsWith(
        "Discount -  77% (As of November 2008. Call plant for updates "));
    EXPECT_TRUE(form->lblDiscount->text().endsWith(")"));
    EXPECT_EQ(form->lblWeight->text(), QStringLiteral("Weight - As shown along with pricing."));
    EXPECT_EQ(form->lblRoadwayWWW->text(), QStringLiteral("Roadway Freight Calculator - Website link"));
    EXPECT_TRUE(form->lblRoadwayWWW->font().bold() && form->lblRoadwayWWW->font().underline());
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(255, 255, 192));
    EXPECT_EQ(form->lblTitle->palette().color(QPalette::WindowText), QColor(64, 64, 64));

    form->lblRoadwayWWW_MouseMove();
    EXPECT_EQ(form->lblRoadwayWWW->cursor().shape(), Qt::PointingHandCursor);

    struct Case {
        const char* host; // nullptr: the default
        const char* opened;
    };
    const Case cases[] = {
        { nullptr, "https://www.roadway.example/tools/ezrate.cgi" },
        { "freight.example.com/", "https://freight.example.com/tools/ezrate.cgi" },
        { "http://rates.example.net", "http://rates.example.net/tools/ezrate.cgi" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        if (c.host)
            kFreightCarrierHost.write(QLatin1String(c.host));
        // Drops the previous row's call, so exactly one is expected per click.
        shell().calls.clear();
        form->lblRoadwayWWW_Click();
        ASSERT_EQ(shell().calls.size(), 1);
        // Pages go out under the verb "url", unlike the folders of the about box, which use
        // "open".
        EXPECT_EQ(shell().calls[0].verb, QStringLiteral("url"));
        EXPECT_EQ(shell().calls[0].target, QLatin1String(c.opened));
        EXPECT_TRUE(isWebAddress(shell().calls[0].target));
    }
    // Whatever the setting holds, only a web address is ever opened as a page.
    kFreightCarrierHost.write("file:///etc");
    // Asks for the address directly instead of clicking, so the check covers what is built from
    // the setting and not what a click does with it.
    EXPECT_FALSE(isWebAddress(frmWebFreight::rateCalculatorAddress()));

    form->cmdClose->click();
    flushDeletes();
    EXPECT_FALSE(frmWebFreight::isLoaded());
}

} // namespace
