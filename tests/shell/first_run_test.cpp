// The first-run welcome on a new installation's program folder: its checks in order, what it
// writes (the company record, the region and first-run markers, Setup.Dta), the start-up that
// shows it only until it has run, the migration from an earlier installation (company record,
// pricing preferences, customer files and projects) and the project copy it calls.

#include "support/test_support.h"

#include "demodata/demo_folder.h"
#include "demodata/first_run_data.h"
#include "platform/app_settings.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "shell/company_record.h"
#include "shell/globals.h"
#include "shell/gui/frm_initial_welcome.h"
#include "shell/project_import.h"
#include "shell/startup_core.h"
#include "support/demo_template.h"
#include "support/full_disk.h"
#include "support/price_db_refusal.h"
#include "support/source_database.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

using namespace platform;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// presentRegionMarkers() reports in this order, and expected lists are compared with its result.
// After a region has been accepted just one of the three exists.
const QStringList kRegionMarkers = { "prcusa.dat", "prccan.dat", "prcoth.dat" };

// Delivers pending DeferredDelete events, since no event loop runs in a test. Call it after a
// dialog closes and before isLoaded() is asked or a new form is wanted.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns empty bytes when the file cannot be opened, so a missing file and an empty one look
// alike to a comparison.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A new installation's program folder, copied for each test.
class FirstRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The hooks are process-wide. Clearing them first keeps a test from running one that
        // another test installed.
        startupHooks() = StartupHooks();
        startNewInstallation("Zephal");
    }
    // What the start does up to its first-run decisions, in a new installation's folder.
    void startNewInstallation(const QString& name)
    {
        // Each call needs a name not used before in this test, as the folder is copied fresh from
        // the template.
        mHome = mTemp.file(name);
        ASSERT_TRUE(testing_support::copyFolder(testing_support::firstRunDemoFolderTemplate(), mHome));
        // Must come before the next two calls: they take no argument and work on the folder named
        // here.
        gAppPath = mHome;
        InitPaths();
        OpenDatabases();
        // Opening a new installation has to be silent, which also gives the test an empty message
        // list to start from. A failed ASSERT here leaves this helper only, not a test body that
        // called it.
        ASSERT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('\n').toStdString();
    }
    void TearDown() override
    {
        // A refused closing leaves the form open, and so may a failed ASSERT. It has to go before
        // the next test, which expects instance() to give a fresh one.
        if (frmInitialWelcome::isLoaded())
            delete frmInitialWelcome::instance();
        flushDeletes();
        // The hooks may hold lambdas that captured locals of the finished test by reference, so
        // they must not stay installed.
        startupHooks() = StartupHooks();
    }

    QString file(const QString& relative) const { return resolvePath(mHome, relative); }
    QString catalogueFolder() const { return file("zephal.dta/Database"); }

    // The company record as its file on disk holds it.
    CompanyRecord recordOnDisk() const
    {
        CompanyRecord record;
        // Goes to the file and not through gDbfDb, so that a save which reached memory alone is
        // noticed.
        EXPECT_TRUE(ReadCompanyRecordFile(resolvePath(catalogueFolder(), "submit.Dbf"), record));
        return record;
    }

    // Lists the markers found, so one comparison checks both that the right one is there and that
    // the others are gone.
    QStringList presentRegionMarkers() const
    {
        QStringList present;
        for (const QString& name : kRegionMarkers)
            if (fileExists(file(name)))
                present << name;
        return present;
    }

    // Returns the row of the region table, which is also the index in cboProv. Group headings are
    // rows of their own: "[Canada" is row 0. An unknown code gives -1.
    int regionIndex(const QString& code) const
    {
        RegionTable table;
        FillRegionTable(table);
        for (int i = 0; i < kRegionCount; ++i)
            if (table[i].Code == code)
                return i;
        return -1;
    }

    // Fills the dialog as a user would.
    void fill(
        frmInitialWelcome* form, int type, const QString& company, const QString& city, const QString& code)
    {
        // A type of -1 leaves the buttons as they are. It means "nothing chosen" only on a form
        // where neither was chosen before.
        if (type >= 0)
            form->optType[type]->setChecked(true);
        form->txtCompany->setText(company);
        form->txtCity->setText(city);
        // Index -1 clears the selection of a combo box, so an empty code stands for no province
        // chosen.
        form->cboProv->setCurrentIndex(code.isEmpty() ? -1 : regionIndex(code));
    }

    TempFolder mTemp;
    QString mHome;
};

TEST_F(FirstRunTest, DialogHasItsControlsAndShowsTheRegionList)
{
    frmInitialWelcome* form = frmInitialWelcome::instance();
    struct Control {
        const char* name;
        const char* className;
    };
    const Control controls[] = {
        { "txtCompany", "QLineEdit" },
        { "txtStreet", "QLineEdit" },
        { "txtCity", "QLineEdit" },
        { "cboProv", "QComboBox" },
        { "txtProv", "QLineEdit" },
        { "txtCountry", "QLineEdit" },
        { "txtPostal", "QLineEdit" },
        { "txtcontact", "QLineEdit" },
        { "mskPhone", "QLineEdit" },
        { "mskFax", "QLineEdit" },
        { "cmdOK", "QPushButton" },
        { "datSubmit", "CompanyDataControl" },
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        // Looked up as a plain QObject and checked by class name through the meta-object, so the
        // test needs no header for CompanyDataControl.
        QObject* found = form->findChild<QObject*>(QLatin1String(c.name));
        ASSERT_NE(found, nullptr);
        EXPECT_TRUE(found->inherits(c.className));
    }
    EXPECT_EQ(form->findChildren<QRadioButton*>("optType").size(), 2);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Welcome to Zephal 13.0"));
    EXPECT_EQ(form->optType[0]->text(),
        QStringLiteral("I am a rep/distributor/consultant needing fans/blowers for construction projects"));
    EXPECT_EQ(
        form->optType[1]->text(), QStringLiteral("I am a manufacturer needing fans/blowers for my product"));
    // Neither type is chosen in advance; the user has to decide, and the first check on closing
    // relies on that.
    EXPECT_FALSE(form->optType[0]->isChecked() || form->optType[1]->isChecked());
    EXPECT_EQ(form->txtCompany->maxLength(), 40);
    EXPECT_EQ(form->txtPostal->maxLength(), 10);
    // isHidden() is true for a child that was hidden explicitly. isVisible() would say nothing
    // here, because the form itself has not been shown.
    EXPECT_TRUE(form->txtProv->isHidden() && form->txtCountry->isHidden());

    // The 74 entries run from 0 to 73 and include the headings, so an index used elsewhere, such
    // as 9 for Ontario, shifts if the list changes.
    ASSERT_EQ(form->cboProv->count(), 74);
    EXPECT_EQ(form->cboProv->itemText(0), QStringLiteral("[Canada  Provinces]"));
    EXPECT_EQ(form->cboProv->itemText(9), QStringLiteral("ON  Ontario"));
    EXPECT_EQ(form->cboProv->itemText(73), QStringLiteral("N/A  Other"));
    EXPECT_EQ(form->cboProv->currentIndex(), -1);

    QStringList labels;
    for (QLabel* label : form->fraUserSettings->findChildren<QLabel*>())
        labels << label->text();
    for (const char* text : { "* Company:", "Street:", "* City:", "* Prov/State:", "Postal/Zip:", "Contact:",
             "Telephone:", "Fax:", "* denotes a required field" })
        EXPECT_TRUE(labels.contains(QLatin1String(text))) << text;
}

// Closes one form again and again. Each step fills in just enough to pass the checks before it, so
// its message shows which check comes next.
TEST_F(FirstRunTest, ChecksRunInOrderAndKeepTheDialogOpenUntilARegionIsChosen)
{
    // An older marker that the heading entry must remove.
    ASSERT_TRUE(writeTextLines(file("prcusa.dat"), { "old" }));
    frmInitialWelcome* form = frmInitialWelcome::instance();

    struct Step {
        const char* name;
        int type;
        const char* company;
        const char* city;
        const char* code;
        const char* message;
    };
    // A company name of one blank counts as entered.
    const Step steps[] = {
        { "nothing chosen", -1, "", "", "", "You must select one of the Business Types." },
        { "no company", 0, "", "", "", "You must enter your company name." },
        { "no city", 0, " ", "", "", "You must enter your city." },
        { "no province", 0, " ", "Winnipeg", "", "You must select your Province/State." },
        { "heading entry", 0, " ", "Winnipeg", "[Canada", "You must select your Province/State" },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        messages().clear();
        messages().setNextAnswer(ResultOk);
        fill(form, step.type, step.company, step.city, step.code);
        // unload() returns false when a check refuses, and the same form stays open for the next
        // step.
        EXPECT_FALSE(form->unload());
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].text, QLatin1String(step.message));
        EXPECT_EQ(messages().shown()[0].icon(), MsgCritical);
        EXPECT_EQ(messages().shown()[0].caption, QStringLiteral("Zephal 13"));
        EXPECT_TRUE(frmInitialWelcome::isLoaded());
        // This file marks the first run as done, so a refused closing must not leave it behind.
        EXPECT_FALSE(fileExists(file("Configed.Cfg")));
    }
    // The heading was saved and took every region marker away.
    EXPECT_EQ(recordOnDisk().Prov, QStringLiteral("[Canada"));
    EXPECT_TRUE(presentRegionMarkers().isEmpty());

    messages().clear();
    fill(form, 0, " ", "Winnipeg", "MB");
    form->mskPhone->setText("2045550100");
    EXPECT_TRUE(form->unload());
    EXPECT_TRUE(messages().shown().isEmpty());
    // The accepted province brings back one marker, the Canadian one, in place of the US marker
    // that was there at the start.
    EXPECT_EQ(presentRegionMarkers(), QStringList { "prccan.dat" });
    // Type 0, the rep or consultant, is written as False; the manufacturer type gives True.
    EXPECT_EQ(readTextLines(file("Configed.Cfg")), QStringList { "False" });
    CompanyRecord saved = recordOnDisk();
    // A blank name is stored as blanks; the table pads every text with them, and reads back trimmed.
    EXPECT_EQ(saved.Name, QString());
    EXPECT_EQ(saved.City, QStringLiteral("Winnipeg"));
    EXPECT_EQ(saved.Prov, QStringLiteral("MB"));
    EXPECT_EQ(saved.Country, QStringLiteral("Canada"));
    EXPECT_EQ(saved.Phone, QStringLiteral("2045550100"));
    EXPECT_FALSE(gManufacturerMode);
}

// The three regions run one after another in the same folder, so each pass must also remove the
// marker left by the pass before.
TEST_F(FirstRunTest, WhatTheDialogWritesFollowsTheRegionAndTheBusinessType)
{
    struct Case {
        const char* code;
        int type;
        const char* country;
        const char* marker;
        const char* configed;
        const char* setupFirstLine;
    };
    // Covers the three markers. "N/A" belongs to no listed country, so its country stays empty and
    // the marker is prcoth.dat.
    const Case cases[] = {
        { "N/A", 1, "", "prcoth.dat", "True", "[OEM Version]=Yes" },
        { "TX", 0, "USA", "prcusa.dat", "False", "[OEM Version]=No" },
        { "QC", 1, "Canada", "prccan.dat", "True", "[OEM Version]=Yes" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        frmInitialWelcome* form = frmInitialWelcome::instance();
        fill(form, c.type, "Fan Works", "Springfield", c.code);
        form->txtStreet->setText("12 Mill Road");
        form->txtPostal->setText("A1B 2C3");
        form->txtcontact->setText("Pat Lee");
        form->mskFax->setText("4165550199");
        EXPECT_TRUE(form->unload());
        // The closed form must be destroyed before the next pass, or instance() could return the
        // one already used.
        flushDeletes();
        EXPECT_FALSE(frmInitialWelcome::isLoaded());

        CompanyRecord saved = recordOnDisk();
        EXPECT_EQ(saved.Name, QStringLiteral("Fan Works"));
        EXPECT_EQ(saved.Street, QStringLiteral("12 Mill Road"));
        EXPECT_EQ(saved.Prov, QLatin1String(c.code));
        EXPECT_EQ(saved.Country, QLatin1String(c.country));
        EXPECT_EQ(saved.Postal, QStringLiteral("A1B 2C3"));
        EXPECT_EQ(saved.Contact, QStringLiteral("Pat Lee"));
        EXPECT_EQ(saved.Phone, QString());
        EXPECT_EQ(saved.Fax, QStringLiteral("4165550199"));
        EXPECT_EQ(presentRegionMarkers(), QStringList { QLatin1String(c.marker) });
        EXPECT_EQ(readTextLines(file("Configed.Cfg")), QStringList { QLatin1String(c.configed) });
        EXPECT_EQ(readTextLines(file("Setup.Dta")).value(0), QLatin1String(c.setupFirstLine));
        // The business type is kept in three places that have to agree: this global, Configed.Cfg
        // and the first line of Setup.Dta.
        EXPECT_EQ(gManufacturerMode, c.type == 1);
        // The open catalogue database sees what its file holds.
        EXPECT_EQ(ReadCompanyRecord(*gDbfDb).Prov, QLatin1String(c.code));
    }
}

TEST_F(FirstRunTest, EscapeAndTheCloseBoxRunTheSameChecks)
{
    frmInitialWelcome* form = frmInitialWelcome::instance();
    messages().setNextAnswer(ResultOk);
    // reject() is what QDialog calls for Escape. It returns nothing, so the refusal is seen from
    // the message and from the form still being loaded.
    form->reject();
    messages().setNextAnswer(ResultOk);
    EXPECT_FALSE(form->close());
    // One message for each way of closing. Fewer would mean that one way skipped the checks, more
    // that one way ran them twice.
    ASSERT_EQ(messages().shown().size(), 2);
    for (const MessageRequest& shown : messages().shown())
        EXPECT_EQ(shown.text, QStringLiteral("You must select one of the Business Types."));
    EXPECT_TRUE(frmInitialWelcome::isLoaded());

    fill(form, 1, "Fan Works", "Springfield", "OH");
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(fileExists(file("Configed.Cfg")));
}

TEST_F(FirstRunTest, AFailedSaveIsShownAndTheDialogComesAgainNextStart)
{
    frmInitialWelcome* form = frmInitialWelcome::instance();
    fill(form, 0, "Fan Works", "Springfield", "OH");
    // The company table went away under the open database: the save fails.
    gDbfDb = CatalogueDb::openFolder(mTemp.path());
    messages().setNextAnswer(ResultOk);
    // Unlike a refused check, a failed save lets the dialog close. The first run stays open
    // because the marker file is not written.
    EXPECT_TRUE(form->unload());
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].buttons(), MsgOk);
    EXPECT_EQ(messages().shown()[0].icon(), 0);
    EXPECT_TRUE(messages().shown()[0].text.contains("submit", Qt::CaseInsensitive));
    EXPECT_FALSE(fileExists(file("Configed.Cfg")));
}

// On a full disk the closing stops at the first file it cannot write, names it and says what to do,
// and leaves the first run to be done again: no Configed.Cfg, nor a save's temporary, and Setup.Dta
// (the one keeper of the business type) as it was unless it was written. Once there is room, the
// next start's welcome finishes the first run.
TEST_F(FirstRunTest, AFullDiskIsNamedWithWhatToDoAndTheNextStartFinishesTheFirstRun)
{
    const struct {
        // A folder refuses writing anywhere in it; a file name limits the refusal to that one file
        // in the program folder.
        const char* full; // the folder full, or the file in the program folder
        const char* file;
        const char* path;
        // The files are written in the order company record, Setup.Dta, Configed.Cfg. Only when
        // the last one fails has Setup.Dta already been changed.
        bool setupWritten;
    } cases[] = {
        { "zephal.dta", "the company card", "zephal.dta/Database/submit.Dbf", false },
        { "Setup.Dta", "the preferences file", "Setup.Dta", false },
        { "Configed.Cfg", "the first-run marker", "Configed.Cfg", true },
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A new folder for each case, since the case before it finished its first run in its own.
        startNewInstallation(QStringLiteral("Zephal-%1").arg(++run));
        const QByteArray setupBefore = fileBytes(file("Setup.Dta"));
        frmInitialWelcome* form = frmInitialWelcome::instance();
        fill(form, 1, "Fan Works", "Springfield", "OH");
        messages().setNextAnswer(ResultOk);
        {
            // Decides between the two forms of refusal: "zephal.dta" is a folder and is refused as
            // a whole, while "Setup.Dta" is refused by name within the program folder.
            const bool folder = QFileInfo(file(c.full)).isDir();
            const testing_support::FullDiskForFiles full(
                folder ? file(c.full) : mHome, folder ? QString() : QLatin1String(c.full));
            // The dialog closes although the writing failed; the refusal ends with this block, so
            // the second start below finds room again.
            EXPECT_TRUE(form->unload());
        }
        flushDeletes();
        EXPECT_EQ(messages().shownTexts(),
            QStringList { QStringLiteral("Zephal13 could not finish setting up, because the disk of %1 %2 is "
                                         "full (%3). Free space on that disk, then start Zephal13 again.")
                              .arg(QLatin1String(c.file), file(c.path),
                                  QString::fromLocal8Bit(std::strerror(ENOSPC))) });
        EXPECT_FALSE(fileExists(file("Configed.Cfg")));
        if (!c.setupWritten)
            EXPECT_EQ(fileBytes(file("Setup.Dta")), setupBefore);
        // Looks in both folders written to, hidden files included, so a temporary left by an
        // interrupted save is found whatever its name starts with.
        for (const QString& folder : { mHome, catalogueFolder() })
            EXPECT_EQ(QDir(folder).entryList({ "*.~saving-*" }, QDir::Files | QDir::Hidden), QStringList());

        messages().clear();
        // Acts out a new start of the program: the type is no longer in memory, and paths and
        // databases are set up again from the folder.
        gManufacturerMode = false;
        InitPaths();
        OpenDatabases();
        // The preselected type is ignored and the dialog is filled by hand. If the start did not
        // call this hook, the Configed.Cfg check below would fail.
        startupHooks().firstRunWelcome = [&](int) {
            fill(frmInitialWelcome::instance(), 1, "Fan Works", "Springfield", "OH");
            frmInitialWelcome::instance()->cmdOK_Click();
        };
        RunFirstRunDecisions();
        flushDeletes();
        EXPECT_EQ(messages().shownTexts(), QStringList());
        EXPECT_EQ(readTextLines(file("Configed.Cfg")), QStringList { "True" });
        EXPECT_TRUE(readTextLines(file("Setup.Dta")).contains("[OEM Version]=Yes"));
        EXPECT_EQ(recordOnDisk().Name, "Fan Works");
        EXPECT_EQ(presentRegionMarkers(), QStringList { "prcusa.dat" });
        // Takes the hook away before the next case sets up its own folder.
        startupHooks() = StartupHooks();
    }
}

TEST_F(FirstRunTest, StartupShowsTheWelcomeOnlyUntilItHasRun)
{
    QList<int> shownWith;
    // Stands in for showing the dialog: it records the preselected type, fills the form and
    // presses OK.
    startupHooks().firstRunWelcome = [&](int preselect) {
        shownWith << preselect;
        frmInitialWelcome* form = frmInitialWelcome::instance();
        fill(form, 0, "Fan Works", "Springfield", "OH");
        form->cmdOK_Click();
    };
    RunFirstRunDecisions();
    // The second call stands for the next start. The marker written by the first keeps the welcome
    // away, so the list holds one entry; -1 means that no type was preselected.
    RunFirstRunDecisions();
    EXPECT_EQ(shownWith, QList<int> { -1 });
    EXPECT_TRUE(fileExists(file("Configed.Cfg")));
    EXPECT_EQ(presentRegionMarkers(), QStringList { "prcusa.dat" });
}

// ---------------------------------------------------------------------------------------------
// Migration from an earlier installation

class MigrationTest : public FirstRunTest {
protected:
    void SetUp() override
    {
        // Runs first because gAppPath, registered below, is set there.
        FirstRunTest::SetUp();
        mEarlier = mTemp.file("Zephal12");
        // The facts returned describe what was written into the earlier installation, so the tests
        // compare with them instead of repeating the values.
        mFacts = demodata::WriteEarlierInstallation(mEarlier);
        // Registers this installation's own folder under the plain Install key, next to the keys
        // by version that registerEarlier() writes.
        SaveSetting("Install", "Location", gAppPath);
    }

    // Writes the key by which an earlier version is found. The folder is not checked, so a test
    // can register one that does not exist.
    void registerEarlier(const char* application, const QString& location)
    {
        SaveSetting(QLatin1String(application) + "/Install", "Location", location);
    }

    // Reads the first value of a query as a whole number, so it serves for a single field such as
    // [Valid Days] as well as for counts.
    int count(const QString& sql) { return gPriceDb->scalar(sql).toInt(); }

    QString earlierCatalogue() const { return QDir(mEarlier).filePath("zephal.dta/Database"); }
    QString current(const char* name) const { return resolvePath(catalogueFolder(), QLatin1String(name)); }

    QString mEarlier;
    demodata::EarlierInstallationFacts mFacts;
};

// Registers two versions. The one at 10 points to a folder that was never made, so choosing it
// would show in the question and in what is copied.
TEST_F(MigrationTest, ZephalTwelveIsTakenBeforeTenAndBringsEverythingAlong)
{
    registerEarlier("Zephal10", mTemp.file("Zephal10"));
    registerEarlier("Zephal12", mEarlier);
    const QByteArray earlierPersons = fileBytes(QDir(earlierCatalogue()).filePath("persons.dbf"));
    // Answers are used in the order they are queued: Yes for the question, then OK for the closing
    // message.
    messages().setNextAnswer(ResultYes);
    messages().setNextAnswer(ResultOk);

    frmInitialWelcome* form = frmInitialWelcome::instance();
    form->Form_Activate();
    // A second activation of the same form must do nothing. Running the migration again would add
    // messages to the two expected below.
    form->Form_Activate(); // once per showing

    ASSERT_EQ(messages().shown().size(), 2) << messages().shownTexts().join('\n').toStdString();
    EXPECT_EQ(messages().shown()[0].text,
        "Zephal 13 has detected that you have Zephal 12 installed in '" + mEarlier
            + "'.  Do you want to copy the Zephal 12 Customer & Project files into Zephal 13?");
    EXPECT_EQ(messages().shown()[0].buttons(), MsgYesNo);
    EXPECT_EQ(messages().shown()[1].text, QStringLiteral("Import Projects Complete."));
    EXPECT_EQ(messages().shown()[1].icon(), MsgInformation);

    // The earlier company record fills the dialog; it is saved only when the dialog closes.
    EXPECT_EQ(form->txtCompany->text(), mFacts.company);
    EXPECT_EQ(form->txtStreet->text(), QStringLiteral("1120 Washington Avenue North"));
    EXPECT_EQ(form->txtProv->text(), QStringLiteral("MN"));
    EXPECT_EQ(form->cboProv->currentText(), QStringLiteral("MN  Minnesota"));
    EXPECT_EQ(form->mskPhone->text(), QStringLiteral("(612) 555-0110"));
    // The fields are filled but nothing is saved yet, so the name on disk is still empty at this
    // point.
    EXPECT_EQ(recordOnDisk().Name, QString());

    // Pricing preferences.
    QSqlRecord settings = gPriceDb->rows("Select * from [Settings] order by rowid limit 1").first();
    EXPECT_DOUBLE_EQ(numberOf(settings.value("Multiplier")), mFacts.multiplier);
    EXPECT_DOUBLE_EQ(numberOf(settings.value("Mark Up")), mFacts.markUp);
    EXPECT_EQ(numberOf(settings.value("MarkUp Method")), mFacts.markUpMethod);
    EXPECT_EQ(numberOf(settings.value("Valid Days")), mFacts.validDays);
    EXPECT_EQ(textOf(settings.value("Terms")), mFacts.terms);
    EXPECT_EQ(textOf(settings.value("Freight Terms")), mFacts.freightTerms);
    EXPECT_EQ(textOf(settings.value("Web User Name")), mFacts.webUserName);

    // Customer files, on disk and in the open catalogue database.
    EXPECT_EQ(fileBytes(current("persons.dbf")), earlierPersons);
    // The files were replaced under an open database. Rows here show that gDbfDb serves the new
    // tables and not the empty ones.
    EXPECT_GT(gDbfDb->rows("Select * from [persons]").size(), 0);
    EXPECT_GT(gDbfDb->rows("Select * from [contract]").size(), 0);

    // Projects with lines only, their groups renumbered from 1, a fan's lines kept together.
    EXPECT_EQ(count("Select count(*) from [Orders]"), mFacts.projectsWithLines);
    // The clinic has three lines: the first two share group 1 and the third is group 2, whatever
    // numbers the earlier database used.
    QList<QSqlRecord> clinic = gPriceDb->rows(
        "Select d.[Group ID], d.[Code] from [Orders] o join [Order Details] d on d.[Order ID] = "
        "o.[Order ID] where o.[Reference] = 'Riverside Clinic AHU-1 [Imported]' order by d.[Order "
        "Detail ID]");
    ASSERT_EQ(clinic.size(), 3);
    EXPECT_EQ(clinic[0].value(0).toInt(), 1);
    EXPECT_EQ(clinic[1].value(0).toInt(), 1);
    EXPECT_EQ(clinic[2].value(0).toInt(), 2);
    // The project's extra items live in a table of their own and must follow it to its new order
    // number, on which this join depends.
    EXPECT_EQ(count("Select count(*) from [Orders - Non Tarno Items] i join [Orders] o on o.[Order ID] = "
                    "i.[Order ID] "
                    "where o.[Reference] like 'Riverside%'"),
        1);
    EXPECT_EQ(count("Select [Group ID] from [Order Details] d join [Orders] o on o.[Order ID] = d.[Order ID] "
                    "where o.[Reference] = 'Westgate School RTU [Imported]'"),
        1);
}

// The earlier installation's multiplier and mark-up come over as the user gave them, whether that
// release stored them as typed, as text, or with the tail of a Single widened to a Double (a
// multiplier of 0.333 as 33.2999992370605).
TEST_F(MigrationTest, TheEarlierBasisComesOverAsGiven)
{
    const QString earlierDatabase = resolvePath(earlierCatalogue(), QStringLiteral("ZepPrice.mdb"));
    const struct {
        const char* name;
        QVariant multiplier, markUp; // as the earlier release stored them
    } cases[] = {
        { "with_tails", double(0.333f * 100.0f), double(0.3f * 100.0f) },
        { "as_typed", 33.3, 30 },
        { "as_text", QStringLiteral("33.3"), QStringLiteral("30") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The database handle is a temporary that is let go at the end of this statement, before
        // the copy below opens the same file.
        SqlDatabase::openFile(earlierDatabase)
            ->execute(QStringLiteral("update [Settings] set [Multiplier]=?, [Mark Up]=?"),
                { c.multiplier, c.markUp });
        CopyEarlierPricingSettings(earlierDatabase);
        const QSqlRecord settings = gPriceDb->rows("Select * from [Settings] order by rowid limit 1").first();
        // An exact comparison on purpose: the copied value must be the double nearest to 33.3,
        // with nothing left of the tail.
        EXPECT_EQ(numberOf(settings.value("Multiplier")), 33.3);
        EXPECT_EQ(numberOf(settings.value("Mark Up")), 30);
    }
}

// No applies to the customer files and projects alone. The company fields and the pricing
// preferences come over whatever the answer.
TEST_F(MigrationTest, NoKeepsTheCustomerFilesAndProjectsButNotTheFilledFields)
{
    registerEarlier("Zephal11", mEarlier);
    const QByteArray persons = fileBytes(current("persons.dbf"));
    messages().setNextAnswer(ResultNo);
    frmInitialWelcome::instance()->Form_Activate();
    // Just the question is shown: with nothing copied, there is no message about finished
    // projects.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains("Zephal 11 Customer & Project files"));
    EXPECT_EQ(fileBytes(current("persons.dbf")), persons);
    EXPECT_EQ(count("Select count(*) from [Orders]"), 0);
    EXPECT_EQ(frmInitialWelcome::instance()->txtCompany->text(), mFacts.company);
    // The pricing preferences have been taken from the earlier installation although the answer
    // was No.
    EXPECT_EQ(count("Select [Valid Days] from [Settings]"), mFacts.validDays);
}

TEST_F(MigrationTest, OlderVersionsBringCustomerFilesOnly)
{
    for (const char* application : { "Zephal10", "Zephal9" }) {
        SCOPED_TRACE(application);
        // Removes the key of the first pass, so that the second finds version 9 alone. In the
        // first pass there is nothing to remove yet.
        DeleteSetting("Zephal10");
        registerEarlier(application, mEarlier);
        messages().clear();
        messages().setNextAnswer(ResultYes);
        // The migration runs once per form, so each version needs a new one.
        if (frmInitialWelcome::isLoaded())
            delete frmInitialWelcome::instance();
        frmInitialWelcome::instance()->Form_Activate();
        ASSERT_EQ(messages().shown().size(), 1);
        // Cuts the six letters of "Zephal" off the key, which leaves "10" or "9" for the question.
        const QString version = QString::fromLatin1(application).mid(6);
        EXPECT_EQ(messages().shown()[0].text,
            "Zephal 13 has detected that you have Zephal " + version + " installed in '" + mEarlier
                + "'.  Do you want to copy the Zephal " + version + " Customer files into Zephal 13?");
        // Yes was given, yet no project arrives. For these versions the question speaks of
        // customer files only and one message is all that appears.
        EXPECT_EQ(count("Select count(*) from [Orders]"), 0);
        EXPECT_EQ(
            fileBytes(current("contract.dbf")), fileBytes(QDir(earlierCatalogue()).filePath("contract.dbf")));
    }
}

TEST_F(MigrationTest, TheInstallationItselfOrNothingRegisteredAsksNothing)
{
    frmInitialWelcome::instance()->Form_Activate();
    EXPECT_TRUE(messages().shown().isEmpty());
    // The second half needs a form that has not been activated before.
    delete frmInitialWelcome::instance();

    // The earlier key names this installation's own folder, in another letter case.
    registerEarlier("Zephal12", gAppPath.toUpper());
    frmInitialWelcome* form = frmInitialWelcome::instance();
    form->Form_Activate();
    // The folder is compared without regard to letter case, so the installation does not offer to
    // copy from itself.
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_EQ(form->txtCompany->text(), QString());
}

TEST_F(MigrationTest, AnUnreadableEarlierInstallationIsReportedAndNothingIsAsked)
{
    // A registered folder that is not there, as after an installation was deleted without its key
    // being removed.
    registerEarlier("Zephal12", mTemp.file("gone"));
    messages().setNextAnswer(ResultOk);
    frmInitialWelcome::instance()->Form_Activate();
    ASSERT_EQ(messages().shown().size(), 1);
    // The reason stands between the brackets and may vary, so only the fixed text on either side
    // is compared.
    EXPECT_TRUE(messages().shown()[0].text.startsWith("There was a problem ["));
    EXPECT_TRUE(
        messages().shown()[0].text.endsWith("] migrating some settings from a previous Zephal Version .  "
                                            "Please check over the following information."));
    EXPECT_EQ(messages().shown()[0].icon(), MsgInformation);
}

TEST_F(MigrationTest, ProvinceCodesSelectTheListOnlyWhenTheyMatchExactly)
{
    registerEarlier("Zephal12", mEarlier);
    const QString submit = QDir(earlierCatalogue()).filePath("Submit.DBF");
    // The text field takes the code as it was written in both passes, but the list is searched
    // with its letter case: "on" selects nothing, "ON" selects entry 9.
    for (const char* prov : { "on", "ON" }) {
        SCOPED_TRACE(prov);
        DbfTable table = readDbf(submit);
        table.rows[0][table.fieldIndex("PROV")] = QLatin1String(prov);
        writeDbf(submit, table);
        messages().clear();
        // The fields are filled whatever the answer, and No keeps the copy of files and projects
        // out of this test.
        messages().setNextAnswer(ResultNo);
        if (frmInitialWelcome::isLoaded())
            delete frmInitialWelcome::instance();
        frmInitialWelcome* form = frmInitialWelcome::instance();
        form->Form_Activate();
        EXPECT_EQ(form->txtProv->text(), QLatin1String(prov));
        EXPECT_EQ(form->cboProv->currentIndex(), QLatin1String(prov) == QLatin1String("ON") ? 9 : -1);
    }
}

// The two tables are copied independently: the damaged one leaves ours as it was, the sound one
// still comes over.
TEST_F(MigrationTest, AFailingCustomerFileCopyLosesNothing)
{
    registerEarlier("Zephal12", mEarlier);
    // The earlier persons table is damaged (a copy cut short); contract is sound.
    QFile damaged(QDir(earlierCatalogue()).filePath("persons.dbf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("\x03\x7b\x01");
    // Closed before the migration starts, so that the shortened content is on disk when it is
    // read.
    damaged.close();
    const QByteArray persons = fileBytes(current("persons.dbf"));
    // Counted through the open database as well, since the table has to stay both whole on disk
    // and readable.
    const int personsRows = gDbfDb->rows("Select * from [persons]").size();

    messages().setNextAnswer(ResultYes);
    messages().setNextAnswer(ResultOk);
    frmInitialWelcome::instance()->Form_Activate();

    EXPECT_EQ(fileBytes(current("persons.dbf")), persons);
    // The tables in use must still answer after the failed copy, with as many rows as before.
    EXPECT_EQ(gDbfDb->rows("Select * from [persons]").size(), personsRows);
    EXPECT_EQ(
        fileBytes(current("contract.dbf")), fileBytes(QDir(earlierCatalogue()).filePath("contract.dbf")));
    // No temporary file is left beside the tables.
    for (const QString& name : QDir(catalogueFolder()).entryList(QDir::Files))
        EXPECT_FALSE(name.contains("tmp", Qt::CaseInsensitive) || name.endsWith('~')) << name.toStdString();
}

// ---------------------------------------------------------------------------------------------
// The project copy the migration calls

TEST_F(MigrationTest, ProjectCopyRefusesOurOwnDatabaseInAnyLetterCase)
{
    // Tries an upper-case spelling first and then the exact path. Both name the database in use,
    // and copying it into itself would double its projects.
    for (const QString& path : { gPriceDbPath.toUpper(), gPriceDbPath }) {
        messages().clear();
        messages().setNextAnswer(ResultOk);
        ImportProjectsFromDatabase(path);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(
            messages().shown()[0].text, QStringLiteral("Source and destination locations must be different"));
        EXPECT_EQ(messages().shown()[0].icon(), MsgInformation);
    }
    EXPECT_EQ(count("Select count(*) from [Orders]"), 0);
}

TEST_F(MigrationTest, ProjectCopyCutsTheReferenceAndCopiesTwiceWhenAskedTwice)
{
    const QString source = QDir(earlierCatalogue()).filePath("ZepPrice.mdb");
    {
        // The block closes the changed source before the import opens the same file.
        auto db = SqlDatabase::openFile(source);
        db->execute("Update [Orders] set [Reference] = ? where [Reference] = 'Westgate School RTU'",
            { QString(44, QLatin1Char('x')) + "  " });
    }
    messages().setNextAnswer(ResultOk);
    messages().setNextAnswer(ResultOk);
    ImportProjectsFromDatabase(source);
    ImportProjectsFromDatabase(source);
    // Two projects copied twice make four. The import does not look for projects it has brought
    // over before.
    EXPECT_EQ(count("Select count(*) from [Orders]"), 4);
    // 44 characters, two blanks, then " [Imported]" cut at the field's 50 characters.
    const QString expected = QString(44, QLatin1Char('x')) + "   [Im";
    EXPECT_EQ(
        gPriceDb->scalar("Select count(*) from [Orders] where [Reference] = ?", { expected }).toInt(), 2);
}

// Each project is copied as a whole or not at all, and the first failure ends the import.
TEST_F(MigrationTest, ProjectCopyStopsAtAFailureAndKeepsOnlyWholeProjects)
{
    const QString source = QDir(earlierCatalogue()).filePath("ZepPrice.mdb");
    // Our database refuses the school's line, the last line of the copy.
    gPriceDb->execute(
        "Create trigger [refuse school] before insert on [Order Details] when new.[Code] = '485-12' "
        "begin select raise(abort, 'line refused'); end");
    messages().setNextAnswer(ResultOk);
    ImportProjectsFromDatabase(source);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].icon(), MsgCritical);
    EXPECT_TRUE(messages().shown()[0].text.contains("line refused"))
        << messages().shown()[0].text.toStdString();
    // The clinic, copied before the failure, stays whole; the school leaves no project without lines.
    EXPECT_EQ(count("Select count(*) from [Orders]"), 1);
    EXPECT_EQ(count("Select count(*) from [Order Details]"), 3);
    EXPECT_EQ(count("Select count(*) from [Orders] where [Reference] like 'Westgate%'"), 0);
    // The source is attached to our database under this name while copying. It has to be detached
    // after a failure too, or the next import would find the name taken.
    EXPECT_EQ(count("Select count(*) from pragma_database_list where name = 'ImportSource'"), 0);

    // A source field that our table lacks is a failure too, shown with its description.
    gPriceDb->execute("Drop trigger [refuse school]");
    // Clears the clinic kept from the first half, so that the count of 0 at the end speaks for the
    // second import alone.
    gPriceDb->execute("Delete from [Orders]");
    {
        auto db = SqlDatabase::openFile(source);
        // The added column exists in the source alone. The copy must name it in a message instead
        // of dropping its content silently.
        db->execute("Alter table [Order Details] add column [Legacy Code] TEXT");
    }
    messages().clear();
    messages().setNextAnswer(ResultOk);
    ImportProjectsFromDatabase(source);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains("Legacy Code"))
        << messages().shown()[0].text.toStdString();
    // The field is missing for any line, so here even the first project fails and none is kept.
    EXPECT_EQ(count("Select count(*) from [Orders]"), 0);
}

// The welcome runs once: a copy it could not finish names the earlier installation's price
// database for the project finder's Import All. The machine's refusal leaves nothing of the copy,
// and so does a damaged list of the earlier projects; a value our tables refuse keeps the projects
// before it.
TEST_F(MigrationTest, TheWelcomesStoppedCopyNamesTheEarlierPriceDatabaseForImportAll)
{
    registerEarlier("Zephal12", mEarlier);
    // Messages show the path with the separators of the platform, while the database calls below
    // use the plain form.
    const QString source = QDir::toNativeSeparators(QDir(earlierCatalogue()).filePath("ZepPrice.mdb"));
    const QString importAll = "\"Import All from Another Zephal\" in the Find Pricing Project window";
    const QString earlierFile = QDir(earlierCatalogue()).filePath("ZepPrice.mdb");
    // SQLite stores text in a number column without complaint, so the wrong value is found by the
    // import. The assertion makes sure that one line really was changed.
    const auto quantity = [&] {
        auto db = SqlDatabase::openFile(earlierFile);
        ASSERT_EQ(db->execute("Update [Order Details] set [Quantity]='several' where [Code]='485-12'"), 1);
    };
    const auto damageOrders = [&] { ASSERT_TRUE(testing_support::DamageTable(earlierFile, "Orders")); };
    // The order of the cases matters, since changes to the earlier database stay: the full disk
    // needs it sound, and the damage comes last because nothing can be imported after it.
    const struct {
        const char* name;
        // True where our own disk refuses; the other cases change the earlier database instead.
        bool machine;
        std::function<void()> change;
        // A full disk undoes even the project already copied, so 0 remain. A value that does not
        // fit stops at its own project and keeps the one before it.
        int projectsKept;
        QString said;
    } cases[] = {
        { "full_disk", true, {}, 0,
            "None of the earlier installation's projects was copied, because the disk of the price database "
                + QDir::toNativeSeparators(gPriceDb->path())
                + " is full (database or disk is full). Free space on that disk, then copy them with "
                + importAll + ", from the earlier installation's price database " + source + "." },
        { "text_in_a_number", false, quantity, 1,
            "The project 'Westgate School RTU' could not be imported: Data type conversion error: 'several' "
            "does not fit the field 'Quantity'.  The projects before it were imported; it and those after it "
            "were not.  The earlier installation's projects are in its price database "
                + source + ", for " + importAll + "; that copies the projects before it once more." },
        { "damaged_orders", false, damageOrders, 0,
            "None of the earlier installation's projects was copied, because the earlier installation's "
            "price "
            "database "
                + source
                + " is damaged (database disk image is malformed). Copy them from a sound copy of that file, "
                  "such as a backup, with "
                + importAll + "." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (frmInitialWelcome::isLoaded())
            delete frmInitialWelcome::instance();
        flushDeletes();
        // Starts the count at zero, because a case may have kept a project.
        gPriceDb->execute("Delete from [Orders]");
        messages().clear();
        if (c.change)
            c.change();
        messages().setNextAnswer(ResultYes);
        messages().setNextAnswer(ResultOk);
        {
            // Left empty unless the case needs it, and destroyed at the end of the block, so the
            // refusal does not reach the next case.
            std::optional<testing_support::PriceDatabaseRefusing> refusing;
            if (c.machine)
                refusing.emplace(testing_support::MachineRefusal::FullDisk, false);
            // The disk fills at the second project.
            struct Hook {
                // Null for the cases without a full disk; the callback then does nothing.
                testing_support::PriceDatabaseRefusing* refusing;
                int orders = 0;
            } hook { refusing ? &*refusing : nullptr };
            // SQLite calls this for each row changed. It takes a plain function pointer, so the
            // lambda captures nothing and gets its state through the last argument.
            sqlite3_update_hook(
                gPriceDb->native(),
                [](void* data, int operation, const char*, const char* table, sqlite3_int64) {
                    auto* h = static_cast<Hook*>(data);
                    // Insertions into Orders are counted last in the condition, so lines and
                    // settings do not count. The first project passes and the second starts the
                    // refusal.
                    if (h->refusing && operation == SQLITE_INSERT && QByteArray(table) == "Orders"
                        && ++h->orders == 2)
                        h->refusing->refuse();
                },
                &hook);
            frmInitialWelcome::instance()->Form_Activate();
            // Taken off before the local it points to goes out of scope; later changes to the
            // database would otherwise use a dead object.
            sqlite3_update_hook(gPriceDb->native(), nullptr, nullptr);
        }
        ASSERT_EQ(messages().shown().size(), 2) << messages().shownTexts().join('\n').toStdString();
        EXPECT_EQ(messages().shown()[1].text, c.said);
        EXPECT_EQ(messages().shown()[1].icon(), MsgCritical);
        EXPECT_EQ(count("Select count(*) from [Orders]"), c.projectsKept);
        // The same number again, but for the clinic only: where a project is kept, it must be the
        // one that came first.
        EXPECT_EQ(count("Select count(*) from [Orders] where [Reference] like 'Riverside%'"), c.projectsKept);
    }
}

// The other program of the test below.
TEST(MigrationWriter, EndsHardInTheMiddleOfAChangeForAnotherTest)
{
    // A plain TEST without the fixture, so that the other process builds no installation of its
    // own. The test below names it in a string, so both must be renamed together.
    testing_support::makeUnfinishedChangeAsked();
}

// The earlier installation's program ended hard in the middle of a change of its projects and
// settings: the welcome brings both as they were before the change, as that program would read
// them, and leaves the earlier installation's files as they are.
TEST_F(MigrationTest, AnEarlierPriceDatabaseLeftInTheMiddleOfAChangeComesAsBeforeTheChange)
{
    registerEarlier("Zephal12", mEarlier);
    const QString source = QDir(earlierCatalogue()).filePath("ZepPrice.mdb");
    testing_support::UnfinishedChange left;
    // Starts the other program, which stops partway through a change of this database. Without
    // that state the test would prove nothing, so a failure here is fatal.
    ASSERT_TRUE(
        left.leave(source, "MigrationWriter.EndsHardInTheMiddleOfAChangeForAnotherTest", mTemp.path()));

    messages().setNextAnswer(ResultYes);
    messages().setNextAnswer(ResultOk);
    frmInitialWelcome::instance()->Form_Activate();

    ASSERT_EQ(messages().shown().size(), 2) << messages().shownTexts().join('\n').toStdString();
    EXPECT_EQ(messages().shown()[1].text, QStringLiteral("Import Projects Complete."));
    // The terms were part of the interrupted change. They must read as they did before it, like
    // the projects below.
    EXPECT_EQ(
        textOf(gPriceDb->scalar("Select [Terms] from [Settings] order by rowid limit 1")), mFacts.terms);
    EXPECT_EQ(count("Select count(*) from [Orders]"), mFacts.projectsWithLines);
    // Rows marked by the unfinished change may appear neither among the projects nor among their
    // lines.
    EXPECT_EQ(count("Select count(*) from [Orders] where [Reference] like 'Half-changed%'"), 0);
    EXPECT_EQ(count("Select count(*) from [Order Details] where [Code]='Half-changed'"), 0);
    EXPECT_EQ(count("Select count(*) from [Orders] o join [Order Details] d on d.[Order ID] = o.[Order ID] "
                    "where o.[Reference] = 'Riverside Clinic AHU-1 [Imported]'"),
        3);
    // SQLite normally undoes an unfinished change in the file itself when the database is next
    // opened. The import has to read the earlier state without leaving that mark on the other
    // installation.
    EXPECT_TRUE(left.stillAsLeft());
}

} // namespace
