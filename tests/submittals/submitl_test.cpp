// "Submittal Selection" through its handlers: what it shows for a line, what it keeps on the line
// and in the settings, where Save As may write, the drive change through a scripted drive window,
// and the preferences it leaves on closing.

#include "submittals/submitl.h"

#include "drives/drive_commands.h"
#include "drives/drive_sl2.h"
#include "platform/app_settings.h"
#include "platform/vb_numbers.h"
#include "scripted_drive_window.h"
#include "selection/blowersl.h"
#include "selection/drive_seam.h"
#include "submittal_report_fixture.h"
#include "support/multi_line_boxes.h"
#include "support/pdf_pages.h"
#include "support/price_db_refusal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>

using namespace testing_support;
using platform::GetSetting;
using platform::SaveSetting;

namespace {

// What a run asked of the report: the kind of run and the save request at that moment.
struct RecordedRun {
    QString kind;
    QString fileName;
    bool asPdf = false;
    bool extraPages = false;
};

class SubmitlTest : public SubmittalReportTest {
protected:
    void SetUp() override
    {
        SubmittalReportTest::SetUp();
        mSavedRunner = Submitl::reportRunner();
        auto record = [this](const char* kind) {
            return [this, kind](rptSubmittal&) {
                runs.append({ QString::fromLatin1(kind), gSubmittal.FileName, gSubmittal.AsPdf,
                    gSubmittal.ExtraPages });
            };
        };
        Submitl::reportRunner() = { record("preview"), record("print"), record("save") };
        mSavedDrive = DriveWindow();
        gFromDirectDriveScreen = false;
    }
    void TearDown() override
    {
        if (Submitl::isLoaded())
            Submitl::instance()->unload();
        Submitl::reportRunner() = mSavedRunner;
        DriveWindow() = mSavedDrive;
        gFromDirectDriveScreen = false;
        SubmittalReportTest::TearDown();
    }

    Submitl* open()
    {
        Submitl* form = Submitl::instance();
        form->Form_Load();
        return form;
    }
    QVariant column(const char* name) const
    {
        return gPriceDb->scalar(QStringLiteral("Select [%1] from [Order Details] where [Order Detail ID]=?")
                                    .arg(QLatin1String(name)),
            { gSubmittal.DetailId });
    }

    QList<RecordedRun> runs;

private:
    Submitl::ReportRunner mSavedRunner;
    DriveWindowSeam mSavedDrive;
};

TEST_F(SubmitlTest, BeltDriveLineShowsItsDriveAndChoices)
{
    addFanLine({ { "Motor Pulley", "1VP56" }, { "Belt", "BX46" }, { "Turns Open", 2.5 },
        { "Motor Position", "C" }, { "Hide Motor", -1 }, { "User Notes", "Spring isolators by others" } });
    Submitl* form = open();
    EXPECT_EQ(form->windowTitle(), "Zephal 13.0 Submittal Selection");
    EXPECT_EQ(form->lblModel->text(), "GK-20");
    EXPECT_EQ(form->lblDrive->text(), "Auto Select");
    EXPECT_FALSE(form->sstabOptions->isHidden());
    EXPECT_FALSE(form->cmdDrives->isHidden());
    EXPECT_FALSE(form->chkDoNotPrintDriveInformation->isHidden());
    EXPECT_FALSE(form->chkDoNotPrintDriveInformation->isChecked());
    EXPECT_TRUE(form->chkDoNotPrintMotorInformation->isChecked());
    EXPECT_EQ(form->txtMotorPulley->text(), "1VP56");
    EXPECT_EQ(form->txtBelt->text(), "BX46");
    EXPECT_EQ(form->txtTurnsOpen->text(), "2.5");
    EXPECT_EQ(form->txtMotorRPM->text(), "1725");
    EXPECT_EQ(form->txtNotes->toPlainText(), "Spring isolators by others");
    EXPECT_EQ(form->sstabOptions->tabText(0), "Motor && Drive Information");
}

// A fan sold without a belt drive is offered none, whatever its line's direct-drive flag: the
// demo's EC plenum fans (their [Blowers] rows say no drives), not the belt-drive GK-20 nor the
// 385-22 whose drives flag was never set. Its hidden boxes are not the user's choices: the
// remembered preferences stay.
TEST_F(SubmitlTest, AFanWithoutABeltDriveIsOfferedNone)
{
    const auto firstModel = [](const char* series) {
        return gPriceDb
            ->scalar(QStringLiteral("select [Model] from [Blowers] where [Series]=? order by [Model]"),
                { QString::fromLatin1(series) })
            .toString();
    };
    const struct {
        const char* series;
        QString model;
        bool offered;
    } cases[] = {
        { "XQJDP", firstModel("XQJDP"), false },
        { "KTZ-D", firstModel("KTZ-D"), false },
        { "GK", QStringLiteral("GK-20"), true },
        { "385", QStringLiteral("385-22"), true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model.toStdString());
        ASSERT_FALSE(c.model.isEmpty());
        addFanLine({ { "Series", c.series }, { "Item Name", c.model }, { "Motor RPM", 0 } });
        gSubmittalTab = 1;
        gNoDriveInfo = false;
        Submitl* form = open();
        EXPECT_EQ(form->sstabOptions->isHidden(), !c.offered);
        EXPECT_EQ(form->cmdDrives->isHidden(), !c.offered);
        EXPECT_EQ(form->chkDoNotPrintDriveInformation->isHidden(), !c.offered);
        // Nor does it claim a drive selection, automatic or by hand.
        EXPECT_EQ(form->lblDrive->isHidden(), !c.offered);
        EXPECT_EQ(form->lblDriveCaption->isHidden(), !c.offered);
        EXPECT_FALSE(form->chkDoNotPrintDriveInformation->isChecked());
        form->sstabOptions->setCurrentIndex(0);
        form->cmdClose_Click();
        EXPECT_EQ(gSubmittalTab, c.offered ? 0 : 1);
        EXPECT_FALSE(gNoDriveInfo);
    }
}

TEST_F(SubmitlTest, DirectDriveLineHidesTheDriveAndPrintsWithoutIt)
{
    addFanLine({ { "Direct Drive", -1 }, { "Hide Drives", 0 } });
    Submitl* form = open();
    EXPECT_TRUE(form->sstabOptions->isHidden());
    EXPECT_TRUE(form->cmdDrives->isHidden());
    EXPECT_TRUE(form->chkDoNotPrintDriveInformation->isHidden());
    EXPECT_TRUE(form->lblDrive->isHidden());
    EXPECT_TRUE(form->lblDriveCaption->isHidden());
    EXPECT_FALSE(form->chkDoNotPrintMotorInformation->isHidden());
    form->cmdPreview_Click();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].kind, "preview");
    EXPECT_TRUE(column("Hide Drives").toBool());
}

// Every run writes the line first and clears a save request that is not its own.
TEST_F(SubmitlTest, RunsWriteTheLineAndTheRunState)
{
    addFanLine();
    Submitl* form = open();
    form->chkDoNotPrintMotorInformation->setChecked(true);
    form->txtNotes->setPlainText("Coated wheel\nSee sheet 4");
    form->chkExtraPages->setChecked(false);
    gSubmittal.FileName = QStringLiteral("left over.pdf");
    form->cmdPrint_Click();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].kind, "print");
    EXPECT_TRUE(runs[0].fileName.isEmpty());
    EXPECT_FALSE(runs[0].extraPages);
    EXPECT_TRUE(column("Hide Motor").toBool());
    EXPECT_EQ(column("User Notes").toString(), "Coated wheel\nSee sheet 4");
}

// A run whose store of the line the machine refuses (a full disk, another program using the
// database, its folder read-only) says so in the program's words, and runs nothing; so does the
// closing's store.
TEST_F(SubmitlTest, ARunTheMachineRefusesSaysWhyInTheProgramsWords)
{
    addFanLine();
    const QString database = QDir::toNativeSeparators(gPriceDb->path());
    const QString saved = QDir(mTemp.file("out")).filePath("SF-1.pdf");
    QDir().mkpath(mTemp.file("out"));
    const struct {
        MachineRefusal cause;
        void (Submitl::*run)();
        QString said;
    } cases[] = {
        { MachineRefusal::FullDisk, &Submitl::cmdPreview_Click,
            "The submittal could not be previewed, because the disk of the price database " + database
                + " is full (database or disk is full). Free space on that disk, then preview it again." },
        { MachineRefusal::HeldByAnotherProgram, &Submitl::cmdPrint_Click,
            "The submittal could not be printed, because another program is using the price database "
                + database + " (database is locked). Close that program, then print it again." },
        { MachineRefusal::ReadOnlyFolder, &Submitl::cmdSaveAs_Click,
            "The submittal could not be saved, because the price database cannot be written (Cannot write "
                + database + ": its folder is read-only). Make it writable, then save it again." },
        { MachineRefusal::FullDisk, &Submitl::cmdClose_Click,
            "The change could not be stored, because the disk of the price database " + database
                + " is full (database or disk is full). Free space on that disk, then make the change "
                  "again." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said.toStdString());
        messages().clear();
        runs.clear();
        Submitl* form = open();
        form->txtNotes->setPlainText("Coated wheel");
        {
            PriceDatabaseRefusing refusing(c.cause);
            if (!refusing.refuses())
                continue;
            dialogs().nextFileNames.push_back(saved);
            messages().setNextAnswer(platform::ResultOk);
            (form->*c.run)();
        }
        EXPECT_EQ(messages().shownTexts(), QStringList { c.said });
        EXPECT_TRUE(runs.isEmpty());
        dialogs().nextFileNames.clear();
    }
}

TEST_F(SubmitlTest, ExtraPagesChoiceIsRemembered)
{
    addFanLine();
    ASSERT_FALSE(platform::HasSetting("Submittals", "ExtraPages"));
    Submitl* form = open();
    EXPECT_TRUE(form->chkExtraPages->isChecked()) << "a missing value counts as ticked";
    form->chkExtraPages->setChecked(false);
    form->cmdClose_Click();
    EXPECT_FALSE(Submitl::isLoaded());
    EXPECT_EQ(GetSetting("Submittals", "ExtraPages"), "0");
    form = open();
    EXPECT_FALSE(form->chkExtraPages->isChecked());
    form->chkExtraPages->setChecked(true);
    form->cmdClose_Click();
    EXPECT_EQ(GetSetting("Submittals", "ExtraPages"), "1");
    EXPECT_TRUE(open()->chkExtraPages->isChecked());
}

// PDF anywhere under its full name; a page file only in Reports, by its bare name, whatever way
// the folder is spelled.
TEST_F(SubmitlTest, SaveAsRules)
{
    addFanLine();
    const QString reports = QDir(reportsFolder()).absolutePath();
    const QString elsewhere = mTemp.file("elsewhere");
    QDir().mkpath(elsewhere);
    QDir().mkpath(reports + "/old");
    const QString refused = "Submittal files must be place in the Reports directory";
    struct Case {
        QString chosen;
        bool saves;
        QString fileName;
        bool pdf;
    } cases[] = {
        { reports + "/SF-1.rdf", true, "SF-1.rdf", false },
        { reports + "/SF-1.RDF", true, "SF-1.RDF", false },
        { reports + "/old/../SF-2.Rdf", true, "SF-2.Rdf", false },
        { reports + "/old/SF-3.rdf", false, "", false },
        { elsewhere + "/SF-4.rdf", false, "", false },
        { elsewhere + "/SF-5.pdf", true, elsewhere + "/SF-5.pdf", true },
        { reports + "/SF-6.PDF", true, reports + "/SF-6.PDF", true },
        // Typed without the extension, or with another one: a PDF gets ".pdf".
        { reports + "/SF-7", true, reports + "/SF-7.pdf", true },
        { elsewhere + "/SF-8.v2", true, elsewhere + "/SF-8.v2.pdf", true },
        { "", false, "", false },
    };
    Submitl* form = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        runs.clear();
        messages().clear();
        gSubmittal.FileName.clear();
        dialogs().nextFileNames.push_back(c.chosen);
        if (!c.saves && !c.chosen.isEmpty())
            messages().setNextAnswer(platform::ResultOk);
        form->cmdSaveAs_Click();
        if (c.saves) {
            ASSERT_EQ(runs.size(), 1);
            EXPECT_EQ(runs[0].kind, "save");
            EXPECT_EQ(runs[0].fileName, c.fileName);
            EXPECT_EQ(runs[0].asPdf, c.pdf);
            EXPECT_TRUE(messages().shownTexts().isEmpty());
        } else {
            EXPECT_TRUE(runs.isEmpty());
            EXPECT_EQ(messages().shownTexts(), c.chosen.isEmpty() ? QStringList() : QStringList { refused });
        }
    }
}

// A drive named with its maker's part numbers, as the drive window gives them, shows whole in the
// boxes of the Motor & Drive tab, none cut at the left or the right.
TEST_F(SubmitlTest, ADriveWithItsMakersPartNumbersShowsWhole)
{
    addFanLine(
        { { "Motor Pulley", "M-1VM30X58 \\ 1VM30 x 5/8" }, { "Blower Pulley", "M-2BK75SDS\\2BK75 (SDS)" },
            { "Bushing", "SDS x 1-7/16\\23023" }, { "Belt", "B54 \\ B54 / 5L570 (2)" }, { "Turns Open", 3.5 },
            { "Motor Position", "4" }, { "Motor RPM", 1740 } });
    Submitl* form = open();
    for (QLineEdit* box : { form->txtMotorPulley, form->txtBlowerPulley, form->txtBushing, form->txtBelt }) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_FALSE(box->text().isEmpty());
        // The frame and the line edit's own margins take a few pixels of the width.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 10)
            << box->text().toStdString();
        // The right-hand column stands clear of the drive boxes.
        for (QWidget* right : std::initializer_list<QWidget*> { form->txtMotorPosition, form->txtMotorRPM,
                 form->cmdDrives, form->findChild<QLabel*>("lblMotorPosition") }) {
            ASSERT_NE(right, nullptr);
            EXPECT_GT(right->x(), box->geometry().right()) << right->objectName().toStdString();
            EXPECT_LE(right->geometry().right(), form->sstabOptions->width() - 10)
                << right->objectName().toStdString();
        }
    }
    if (const QString file = testing_support::pictureFile(QStringLiteral("submittal-selection-drive.png"));
        !file.isEmpty())
        form->grab().save(file);
}

// A file the Save As would replace is asked about once: by the dialog for the name it was given,
// by the Save As for the name its added extension makes; No brings the Save dialog back, so that
// the user can type another name or cancel.
TEST_F(SubmitlTest, SaveAsAsksOnceBeforeReplacingAFile)
{
    addFanLine();
    const QString folder = mTemp.file("elsewhere");
    QDir().mkpath(folder);
    ASSERT_TRUE(platform::writeFileAtomic(folder + "/SF-9.pdf", "%PDF-1.4 earlier"));
    Submitl* form = open();
    const QString question
        = QDir::toNativeSeparators(folder + "/SF-9.pdf") + " already exists.\nDo you want to replace it?";
    const struct {
        const char* name;
        QString typed;
        bool replace;
        QString secondName; // typed in the dialog shown again after No; empty: cancelled
        QString saved; // empty: nothing saved
    } cases[] = {
        { "added_extension_yes_replaces", folder + "/SF-9", true, {}, folder + "/SF-9.pdf" },
        { "added_extension_no_then_another_name", folder + "/SF-9", false, folder + "/SF-10",
            folder + "/SF-10.pdf" },
        { "added_extension_no_then_cancel", folder + "/SF-9", false, QString(), QString() },
        { "full_name_yes_replaces", folder + "/SF-9.pdf", true, {}, folder + "/SF-9.pdf" },
        { "full_name_no_then_cancel", folder + "/SF-9.pdf", false, QString(), QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        messages().clear();
        dialogs().calls.clear();
        dialogs().nextFileNames.push_back(c.typed);
        const bool dialogAsks = c.typed.endsWith(".pdf");
        if (dialogAsks)
            dialogs().nextReplaceAnswers.push_back(c.replace);
        else
            messages().setNextAnswer(c.replace ? platform::ResultYes : platform::ResultNo);
        if (!c.replace)
            dialogs().nextFileNames.push_back(c.secondName);
        form->cmdSaveAs_Click();
        // One question, the dialog's or the Save As's.
        EXPECT_EQ(dialogs().calls.filter("replace:").size(), dialogAsks ? 1 : 0);
        EXPECT_EQ(messages().shownTexts(), dialogAsks ? QStringList() : QStringList { question });
        EXPECT_EQ(dialogs().calls.count("save:Save As"), c.replace || dialogAsks ? 1 : 2);
        ASSERT_EQ(runs.size(), c.saved.isEmpty() ? 0 : 1);
        if (!c.saved.isEmpty()) {
            EXPECT_EQ(runs[0].fileName, c.saved);
            EXPECT_TRUE(runs[0].asPdf);
        }
    }
}

// The drive window scripted: it is positioned on the line and shown for the user. Use Drive puts
// its drive in the boxes and on the line; closed without a drive, it leaves the drive the line was
// sold with.
class SubmitlDriveTest : public SubmitlTest {
protected:
    void SetUp() override
    {
        SubmitlTest::SetUp();
        drive.install(ScriptedDriveWindow::HpCall::WithHp, ScriptedDriveWindow::PricerCalls::With);
    }

    ScriptedDriveWindow drive;
};

TEST_F(SubmitlDriveTest, ChangeTakesTheDriveTheUserChose)
{
    // The drive the window leaves, box by box with the line's column, and the line's own drive.
    struct DriveBox {
        QLineEdit* Submitl::*box;
        const char* column;
        const char* chosen;
        const char* sold;
    };
    const DriveBox boxes[] = {
        { &Submitl::txtMotorPulley, "Motor Pulley", "1VP50", "1VP44" },
        { &Submitl::txtBlowerPulley, "Blower Pulley", "BK120", "" },
        { &Submitl::txtBushing, "Bushing", "H 1-7/16", "" },
        { &Submitl::txtBelt, "Belt", "BX50", "" },
        { &Submitl::txtTurnsOpen, "Turns Open", "3", "" },
        { &Submitl::txtMotorPosition, "Motor Position", "D", "" },
        { &Submitl::txtMotorRPM, "Motor RPM", "1750", "1725" },
    };
    const struct {
        const char* name;
        int answer; // what the drive window's modal run answers
        const char* label;
        bool used;
        // The drive's pricing refused after the line's drive was written in its transaction: the
        // line keeps its drive, and a run stores none of the new one's texts without its price.
        bool pricingRefused = false;
    } cases[] = {
        { "use drive", DriveSl2::kDriveUsed, "User Selected", true },
        { "cancel", QDialog::Accepted, "Auto Select", false },
        { "close box", QDialog::Rejected, "Auto Select", false },
        { "use drive, its pricing refused", DriveSl2::kDriveUsed, "Auto Select", false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drive.calls.clear();
        dialogs().calls.clear();
        messages().clear();
        addFanLine({ { "RPM", 1012.5 }, { "HP", 3.2 }, { "Motor Pulley", "1VP44" } });
        Submitl* form = open();
        if (c.pricingRefused) {
            gPriceDb->execute(
                QStringLiteral("CREATE TEMP TRIGGER [refuse pricing] BEFORE UPDATE OF [Platform] "
                               "ON [Order Details] BEGIN SELECT RAISE(ABORT, 'refused'); END"));
            messages().setNextAnswer(platform::ResultOk);
        }
        // The window leaves its drive result (a drive picked, or the one it was opened with).
        dialogs().nextModalSteps.push_back([&boxes, answer = c.answer] {
            gDrive.MotorPulley = boxes[0].chosen;
            gDrive.BlowerPulley = boxes[1].chosen;
            gDrive.Bushing = boxes[2].chosen;
            gDrive.Belt = boxes[3].chosen;
            gDrive.TurnsOpen = boxes[4].chosen;
            gDrive.MotorPosition = boxes[5].chosen;
            gDrive.MotorRpm = boxes[6].chosen;
            return answer;
        });
        form->cmdDrives_Click();
        EXPECT_EQ(drive.calls,
            QStringList({ "own window", "load", "series:GK", "model:GK-20", "rpm:1012.5",
                "hp:3.2 removing smaller", "unload" }));
        EXPECT_EQ(dialogs().calls, QStringList({ "modal:DriveSl2" }));
        EXPECT_EQ(messages().shown().size(), c.pricingRefused ? 1 : 0);
        if (c.pricingRefused) {
            gPriceDb->execute(QStringLiteral("DROP TRIGGER [refuse pricing]"));
            form->cmdPreview_Click();
        }
        EXPECT_EQ(form->lblDrive->text(), c.label);
        for (const DriveBox& box : boxes) {
            SCOPED_TRACE(box.column);
            const QString expected = QString::fromLatin1(c.used ? box.chosen : box.sold);
            EXPECT_EQ((form->*box.box)->text(), expected);
            EXPECT_EQ(column(box.column).toString(), expected);
        }

        // The next opening of the line shows the drive it now has.
        form->cmdClose_Click();
        Submitl* again = open();
        for (const DriveBox& box : boxes)
            EXPECT_EQ((again->*box.box)->text(), QString::fromLatin1(c.used ? box.chosen : box.sold))
                << box.column;
        again->cmdClose_Click();
    }
}

// The drive change on the real drive screen of the demo catalogue (GK-20: motors up to 3 HP): the
// motor list starts at the first motor strictly above the fan's HP, the smaller ones gone, also
// when the fan's HP is a motor size itself.
TEST_F(SubmitlTest, DriveChangeOffersMotorsAboveTheFansHp)
{
    InstallDriveWindowSeam();
    const struct {
        double hp;
        const char* first;
    } cases[] = { { 1, " 1.50" }, { 2, " 3.00" }, { 1.2, " 1.50" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hp);
        addFanLine({ { "HP", c.hp } });
        Submitl* form = open();
        QString chosen;
        QString firstOffered;
        dialogs().nextModalSteps.push_back([&chosen, &firstOffered] {
            QComboBox* motors = DriveSl2::instance()->bhpSelect;
            chosen = motors->currentText();
            firstOffered = motors->itemText(0);
            return 0;
        });
        form->cmdDrives_Click();
        EXPECT_EQ(chosen, QString::fromLatin1(c.first));
        EXPECT_EQ(firstOffered, QString::fromLatin1(c.first));
        form->cmdClose_Click();
    }
}

TEST_F(SubmitlDriveTest, SeriesOrModelMissingFromTheDriveWindow)
{
    struct Case {
        bool series, model;
        const char* message;
        QStringList calls;
    } cases[] = {
        { false, true, "Error could not find Drive Series", { "own window", "load", "series:GK", "unload" } },
        { true, false, "Error could not find Drive Model",
            { "own window", "load", "series:GK", "model:GK-20", "unload" } },
    };
    addFanLine({ { "Motor Pulley", "1VP44" } });
    Submitl* form = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        drive.calls.clear();
        messages().clear();
        drive.seriesListed = c.series;
        drive.modelListed = c.model;
        messages().setNextAnswer(platform::ResultOk);
        form->cmdDrives_Click();
        EXPECT_EQ(messages().shownTexts(), QStringList { c.message });
        EXPECT_EQ(drive.calls, c.calls);
        EXPECT_TRUE(dialogs().calls.isEmpty());
        EXPECT_EQ(form->lblDrive->text(), "Auto Select");
        EXPECT_EQ(column("Motor Pulley").toString(), "1VP44");
    }
}

// Closing keeps the tab and the hide choices as preferences, unless the submittal came from the
// direct-drive selection; the extra-pages choice is kept either way.
TEST_F(SubmitlTest, ClosingPreferences)
{
    struct Case {
        bool fromDirectDrive;
        bool directDriveLine;
        bool storesTabAndDrive;
        bool storesMotor;
    } cases[] = { { false, false, true, true }, { true, false, false, false }, { false, true, false, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fromDirectDrive ? "from the direct-drive window" : "from the cart")
            + (c.directDriveLine ? ", direct-drive line" : ""));
        addFanLine({ { "Direct Drive", c.directDriveLine ? -1 : 0 } });
        gSubmittalTab = 0;
        gNoDriveInfo = false;
        gNoMotorInfo = false;
        gFromDirectDriveScreen = c.fromDirectDrive;
        Submitl* form = open();
        form->sstabOptions->setCurrentIndex(1);
        form->chkDoNotPrintDriveInformation->setChecked(true);
        form->chkDoNotPrintMotorInformation->setChecked(true);
        form->chkExtraPages->setChecked(false);
        form->close(); // the close box
        EXPECT_FALSE(Submitl::isLoaded());
        EXPECT_EQ(gSubmittalTab, c.storesTabAndDrive ? 1 : 0);
        EXPECT_EQ(gNoDriveInfo, c.storesTabAndDrive);
        EXPECT_EQ(gNoMotorInfo, c.storesMotor);
        EXPECT_EQ(GetSetting("Submittals", "ExtraPages"), "0");
        // The choices stay on the line whichever window the submittal came from.
        EXPECT_TRUE(column("Hide Drives").toBool());
        EXPECT_TRUE(column("Hide Motor").toBool());
    }
}

// Opened through the dialog service as the cart opens it; the user's step closes it.
TEST_F(SubmitlTest, ShowForOpensTheLinesDialog)
{
    addFanLine({ { "Item Name", "GK-18" } });
    QString seen;
    dialogs().nextModalSteps.push_back([&seen] {
        seen = Submitl::instance()->lblModel->text();
        Submitl::instance()->cmdPreview_Click();
        Submitl::instance()->cmdClose_Click();
        return 0;
    });
    Submitl::showFor(nullptr);
    EXPECT_EQ(dialogs().calls, QStringList({ "modal:Submitl" }));
    EXPECT_EQ(seen, "GK-18");
    ASSERT_EQ(runs.size(), 1);
    EXPECT_FALSE(Submitl::isLoaded());
}

} // namespace

namespace {

// The report itself behind the buttons: Print goes to the printer through the print dialog (a
// cancelled dialog prints nothing), Save As writes the PDF named, both from the line as the
// dialog left it.
class SubmitlReportTest : public SubmittalReportTest { };

TEST_F(SubmitlReportTest, PrintsAndSavesTheReport)
{
    addFanLine({ { "Tag", "SF-9" } });
    Submitl* form = Submitl::instance();
    form->Form_Load();
    printer().nextDialogAnswers.push_back(false);
    form->cmdPrint_Click();
    EXPECT_EQ(printer().calls, QStringList { "dialog:Print" });
    EXPECT_TRUE(printer().jobFiles.isEmpty());
    form->cmdPrint_Click();
    EXPECT_EQ(printer().calls, QStringList({ "dialog:Print", "dialog:Print", "job:Submittal Report" }));
    ASSERT_EQ(printer().jobFiles.size(), 1);
    EXPECT_TRUE(pdfPageText(printer().jobFiles[0], 1).contains("SF-9"));

    // The curve as the fan chart writes it, with the blank line it keeps under its title.
    ASSERT_TRUE(platform::writeFileAtomic(graphPath(),
        "<svg xmlns='http://www.w3.org/2000/svg' width='800' height='400' viewBox='0 0 2461.54 1000'>"
        "<g fill='none' stroke='#404044' stroke-width='1' transform='matrix(1,0,0,1,663,10)' "
        "font-family='Sans Serif' font-size='11.25'>"
        "<text fill='#404044' stroke='none' xml:space='preserve' x='1' y='42' font-family='Arial' "
        "font-size='46' font-weight='700'>TARNO Model GK-20</text>"
        "<text fill='#404044' stroke='none' xml:space='preserve' x='1' y='159' font-family='Arial' "
        "font-size='45' font-weight='700'>\u00a0</text></g>"
        "<polyline points='0,50 400,80 800,390' fill='none' stroke='black'/></svg>"));
    const QString pdf = mTemp.file("out/SF-9.pdf");
    QDir().mkpath(mTemp.file("out"));
    dialogs().nextFileNames.push_back(pdf);
    form->cmdSaveAs_Click();
    EXPECT_EQ(gSubmittal.FileName, pdf);
    EXPECT_GE(pdfPageCount(pdf), 2);
    // A PDF reader draws every page without a complaint.
    QProcess reader;
    reader.start("pdftoppm", { "-r", "20", "-png", pdf, mTemp.file("out/page") });
    ASSERT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardError()), "");
    EXPECT_TRUE(pdfPageText(pdf, 1).contains("SF-9"));
    form->cmdClose_Click();
}

// The Notes box lets Tab and Shift+Tab move on and types no tab, as every box of several lines.
TEST_F(SubmitlTest, TabLeavesTheNotes)
{
    addFanLine({ { "User Notes", "Spring isolators by others" } });
    EXPECT_EQ(testing_support::TabLeavesEveryMultiLineBox(open()), QStringList { "txtNotes" });
}

} // namespace
