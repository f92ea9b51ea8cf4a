// The drive window driven by other screens, on the demo program folder: the hidden automatic
// selection at 1750, then 3450, or not at all (and what its caller sees each time), and the
// blower selection's Drives action opening the window on the chosen fan for the user to pick.

#include "support/demo_template.h"
#include "support/drive_window_state.h"
#include "support/test_support.h"

#include "drives/drive_commands.h"
#include "drives/drive_sl2.h"
#include "engine/engine_globals.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/drive_seam.h"
#include "shell/globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

using testing_support::messages;

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class DriveAuto : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        gImperialUnits = true;
        gMetricUnits = false;
        gMotorHpFactor = 1.1f;
        InstallDriveWindowSeam();
    }
    void TearDown() override
    {
        if (DriveSl2::isLoaded())
            DriveSl2::instance()->unload();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        flushDeletes();
        DriveWindow() = DriveWindowSeam();
    }

    // The drive result of an earlier fan, which a run that finds nothing must leave alone.
    static void earlierDrive()
    {
        gDrive.Model = QStringLiteral("785-12");
        gDrive.MotorRpm = QStringLiteral("1160");
        gDrive.MotorPulley = QStringLiteral("1VP40 x 5/8 \\ 1VP40-58");
        gDrive.MotorHp = QStringLiteral(".75");
        gDrive.FormActive = true;
    }

    // One result row, the chosen one, as the blower selection's grid shows it.
    Blowersl* chooseRow(const char* series, const char* model, const char* rpm, const char* power)
    {
        Blowersl* f = Blowersl::instance();
        const QSignalBlocker quiet(f->grdModels);
        const QSignalBlocker quietSelection(f->grdModels->selectionModel());
        f->grdModels->setColumnCount(std::max(11, f->grdModels->columnCount()));
        f->grdModels->setRowCount(1);
        const QStringList cells = { "1", QString::fromLatin1(model), "", "", "", QString::fromLatin1(rpm),
            QString::fromLatin1(power), "68.2", "80", "12.5", "1" };
        for (int c = 0; c < cells.size(); ++c)
            f->grdModels->setItem(0, c, new QTableWidgetItem(cells[c]));
        f->grdModels->setCurrentCell(0, 1);
        f->mRankSeries[1] = QString::fromLatin1(series);
        f->mRankModel[1] = QString::fromLatin1(model);
        f->mRankCount = 1;
        return f;
    }

    testing_support::TempFolder mTemp;
    QString mHome;
};

TEST_F(DriveAuto, HiddenRunAt1750Then3450OrNotAtAll)
{
    struct Case {
        const char* series;
        const char* model;
        float rpm;
        float hp;
        const char* motorRpm; // none: no drive fits at either speed
    };
    const Case cases[] = {
        { "GKDI", "GKDI-20", 800, 2, "1750" },
        { "RBI", "RBI-12", 3600, 2, "3450" }, // too fast for any drive on a 1750 motor
        { "RBI", "RBI-12", 60, 2, nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model + std::string(" at ") + std::to_string(int(c.rpm)));
        earlierDrive();
        gSelSeries = QString::fromLatin1(c.series);
        gSelModel = QString::fromLatin1(c.model);
        gSelRpm = c.rpm;
        const bool stored = RunHiddenDriveSelection(c.hp);
        flushDeletes();
        EXPECT_FALSE(DriveSl2::isLoaded()); // closed whatever the outcome
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        if (!c.motorRpm) {
            EXPECT_FALSE(stored);
            // Nothing of the earlier fan's drive is left for this model's cart line or submittal.
            EXPECT_TRUE(gDrive.Model.isEmpty());
            EXPECT_TRUE(gDrive.MotorRpm.isEmpty());
            EXPECT_TRUE(gDrive.MotorPulley.isEmpty());
            EXPECT_TRUE(gDrive.BlowerPulley.isEmpty());
            EXPECT_TRUE(gDrive.MotorHp.isEmpty());
            EXPECT_EQ(gDrive.MotorFrame, 0);
            EXPECT_FALSE(gDrive.FormActive);
            continue;
        }
        ASSERT_TRUE(stored);
        EXPECT_EQ(gDrive.Model, QLatin1String(c.model));
        EXPECT_EQ(gDrive.FormModel, QLatin1String(c.model));
        EXPECT_EQ(gDrive.MotorRpm, QLatin1String(c.motorRpm));
        EXPECT_FALSE(gDrive.FormActive); // chosen unseen, not by the user
        EXPECT_FALSE(gDrive.MotorPulley.isEmpty());
        EXPECT_FALSE(gDrive.Belt.isEmpty());
        EXPECT_GE(vb::Val(gDrive.MotorHp), c.hp);
        EXPECT_EQ(gDrive.RequiredRpm, vb::CStrSingle(c.rpm));
        EXPECT_FALSE(gDrive.MotorPosition.isEmpty()); // the first position of the model
        EXPECT_GT(gDrive.MotorFrame, 0); // the default frame for the HP
    }
}

TEST_F(DriveAuto, CaptionProtocolRunsOncePerChange)
{
    DriveWindowSeam& drive = DriveWindow();
    drive.load();
    ASSERT_TRUE(drive.selectSeries(QStringLiteral("GKDI")));
    ASSERT_TRUE(drive.selectModel(QStringLiteral("GKDI-20")));
    drive.setRequiredRpm(QStringLiteral("800"));
    drive.selectMotorHp(2, false);
    DriveSl2* w = DriveSl2::instance();
    EXPECT_EQ(vb::Val(w->bhpSelect->currentText()), 2);
    EXPECT_LT(vb::Val(w->bhpSelect->itemText(0)), 2); // the hidden run keeps the smaller motors
    // The caption it already has starts nothing.
    w->setAutoCalcCaption(w->lblAutoCalc->text());
    EXPECT_TRUE(DriveSl2::isLoaded());
    EXPECT_NE(gDrive.Model, QStringLiteral("GKDI-20"));
    w->setAutoCalcCaption(QStringLiteral("StartAutoCalc"));
    EXPECT_FALSE(DriveSl2::isLoaded());
    EXPECT_EQ(gDrive.FormModel, QStringLiteral("GKDI-20"));
    EXPECT_EQ(gDrive.MotorRpm, QStringLiteral("1750"));
}

TEST_F(DriveAuto, DrivesActionShowsThePositionedWindowForTheUser)
{
    Blowersl* f = chooseRow("GKDI", "GKDI-20", "800", "1.5");
    // With the drive window registered, Drives is no longer greyed.
    f->Command7[4]->setEnabled(true);
    f->greyUnbuiltActions();
    EXPECT_TRUE(f->Command7[4]->isEnabled());
    gDrive.Model = QStringLiteral("785-12");
    f->Command7_Click(4);
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    ASSERT_TRUE(DriveSl2::isLoaded());
    DriveSl2* w = DriveSl2::instance();
    EXPECT_EQ(gDrive.Model, QStringLiteral("785-12")); // until the user's Use Drive
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->parentWidget(), f);
    EXPECT_TRUE(w->chkFromBlowerScreen->isChecked());
    EXPECT_TRUE(w->cmdBack->isHidden());
    EXPECT_FALSE(w->cmdSelect->isHidden());
    EXPECT_EQ(w->cmdClose->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(w->mModel, QStringLiteral("GKDI-20"));
    EXPECT_EQ(w->RpmSelect->text(), QStringLiteral("800"));
    // The motor list starts at the needed motor: nothing smaller is left to pick.
    ASSERT_GT(w->bhpSelect->count(), 0);
    EXPECT_FLOAT_EQ(f->mNeededMotorHp, 1.5f * 1.1f);
    EXPECT_EQ(w->bhpSelect->currentIndex(), 0);
    EXPECT_EQ(w->bhpSelect->itemText(0).trimmed(), QStringLiteral("2.00"));

    // The user's pick comes back to the selection window.
    w->cmdCalculate_Click();
    ASSERT_FALSE(w->cmdCalculate->isEnabled());
    w->cmdSelect_Click();
    flushDeletes();
    EXPECT_FALSE(DriveSl2::isLoaded());
    EXPECT_EQ(gDrive.Model, QStringLiteral("GKDI-20"));
    EXPECT_TRUE(gDrive.FormActive);
    EXPECT_EQ(f->lblShaft->text(), gDrive.ShaftDiameter);

    // Drives again on the same model returns to the drive chosen, before the window shows.
    const QString hp = gDrive.MotorHp, position = gDrive.MotorPosition;
    gDrive.Model = QStringLiteral("GKDI-20");
    DriveWindowSeam& drive = DriveWindow();
    drive.load();
    drive.selectSeries(QStringLiteral("GKDI"));
    drive.selectModel(QStringLiteral("GKDI-20"));
    drive.setRequiredRpm(QStringLiteral("950"));
    drive.showFromBlowerScreen(f);
    w = DriveSl2::instance();
    EXPECT_EQ(w->RpmSelect->text(), QStringLiteral("800"));
    EXPECT_EQ(w->bhpSelect->currentText().trimmed(), hp);
    EXPECT_EQ(w->mtrPosSelect->currentText(), position);
}

TEST_F(DriveAuto, DrivesActionLimitsAndMissingModel)
{
    struct Case {
        bool imperial;
        const char* model;
        const char* power;
        const char* message; // none: the window opens
    };
    const Case cases[] = {
        { true, "GKDI-20", "50", nullptr },
        { true, "GKDI-20", "50.01", "Drive Selection in Zephal is limited to 50HP" },
        { false, "GKDI-20", "37284", nullptr },
        { false, "GKDI-20", "37285", "Drive Selection in Zephal is limited to 37285 Watts" },
        { true, "GKDI-99", "1.5", "Error could not find Drive Model" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        messages().clear();
        gImperialUnits = c.imperial;
        gMetricUnits = !c.imperial;
        Blowersl* f = chooseRow("GKDI", c.model, "800", c.power);
        if (c.message)
            messages().setNextAnswer(platform::ResultOk);
        f->Command7_Click(4);
        flushDeletes();
        if (c.message) {
            EXPECT_EQ(messages().shownTexts(), QStringList { QLatin1String(c.message) });
            EXPECT_FALSE(DriveSl2::isLoaded());
        } else {
            EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
            ASSERT_TRUE(DriveSl2::isLoaded());
            EXPECT_TRUE(DriveSl2::instance()->isVisible());
            DriveSl2::instance()->unload();
            flushDeletes();
        }
    }
}

// The drive result as the documents read it.
QStringList DriveResultTexts()
{
    return { gDrive.Model, gDrive.MotorPulley, gDrive.BlowerPulley, gDrive.Bushing, gDrive.Belt,
        QString::number(gDrive.MotorFrame), gDrive.MotorPosition, gDrive.MotorHp, gDrive.MotorRpm,
        gDrive.TurnsOpen, gDrive.ShaftDiameter, gDrive.RequiredRpm, gDrive.Platform, gDrive.FormModel,
        gDrive.FormActive ? QStringLiteral("user") : QStringLiteral("unseen") };
}

// Drives, Calculate, Next, Use Drive: the second drive is the fan's. Drives again shows that
// drive's inputs; whatever the user does there, Cancel or the close box leaves the drive result
// exactly as it was, in both units.
TEST_F(DriveAuto, CancelledDriveWindowLeavesTheDriveChosen)
{
    struct Case {
        const char* what;
        bool imperial;
        bool closeBox;
        const char* power;
    };
    const Case cases[] = {
        { "Cancel, I-P", true, false, "1.5" },
        { "close box, I-P", true, true, "1.5" },
        { "Cancel, SI", false, false, "1119" },
        { "close box, SI", false, true, "1119" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gImperialUnits = c.imperial;
        gMetricUnits = !c.imperial;
        ResetDriveResult();
        Blowersl* f = chooseRow("GKDI", "GKDI-20", "800", c.power);
        f->Command7[4]->setEnabled(true);
        f->Command7_Click(4);
        ASSERT_TRUE(DriveSl2::isLoaded());
        DriveSl2* w = DriveSl2::instance();
        w->cmdCalculate_Click();
        ASSERT_GE(w->mDriveCount, 2);
        w->cmdNext_Click();
        const QString secondMotorPulley = w->txtMtrPulleyDisplay->text().trimmed();
        w->cmdSelect_Click();
        flushDeletes();
        ASSERT_FALSE(DriveSl2::isLoaded());
        ASSERT_EQ(gDrive.MotorPulley, secondMotorPulley);
        const QStringList chosen = DriveResultTexts();
        const QString shaftShown = f->lblShaft->text();

        f->Command7_Click(4);
        ASSERT_TRUE(DriveSl2::isLoaded());
        w = DriveSl2::instance();
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        // The window returns to the inputs of the drive chosen.
        EXPECT_EQ(w->ShaftDia->currentText(), gDrive.ShaftDiameter);
        EXPECT_EQ(w->bhpSelect->currentText().trimmed(), gDrive.MotorHp);
        EXPECT_EQ(w->RpmSelect->text(), gDrive.RequiredRpm);
        EXPECT_EQ(w->mtrPosSelect->currentText(), gDrive.MotorPosition);
        w->cmdCalculate_Click();
        w->cmdNext_Click();
        w->cmdNext_Click();
        w->cmdPrevious_Click();
        if (c.closeBox)
            w->close();
        else
            w->cmdClose_Click();
        flushDeletes();
        EXPECT_FALSE(DriveSl2::isLoaded());
        EXPECT_EQ(DriveResultTexts(), chosen);
        EXPECT_EQ(f->lblShaft->text(), shaftShown);
    }
}

// The drives of the window's table, one line each, its columns joined.
std::string DrivesFound(const DriveSl2& w)
{
    QStringList drives;
    for (int i = 0; i < w.mDriveCount; ++i) {
        const drives::DriveRow& row = w.mDrives[size_t(i)];
        drives << QStringList(row.begin(), row.end()).join(QLatin1Char('|'));
    }
    return drives.join(QLatin1Char('\n')).toStdString();
}

// Drives, a motor speed other than the window's first, Calculate, Use Drive: Drives again shows
// the speed chosen with the rest of the drive's inputs, and Calculate finds the same drives, in
// both units; the window offers what it offered the first time.
TEST_F(DriveAuto, DriveWindowReopenedKeepsTheMotorSpeedChosen)
{
    struct Case {
        const char* what;
        bool imperial;
        const char* series;
        const char* model;
        const char* fanRpm;
        const char* power;
        int option; // 2 "3450", 3 "Other:"
        const char* other; // txtRPMOther for Other
        const char* motorRpm; // gDrive.MotorRpm
    };
    const Case cases[] = {
        { "3450, I-P", true, "RBI", "RBI-12", "2400", "1.5", 2, "0", "3450" },
        { "1200 in Other, I-P", true, "GKDI", "GKDI-20", "800", "1.5", 3, "1200", "1200" },
        { "1200 in Other, SI", false, "GKDI", "GKDI-20", "800", "1119", 3, "1200", "1200" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gImperialUnits = c.imperial;
        gMetricUnits = !c.imperial;
        ResetDriveResult();
        Blowersl* f = chooseRow(c.series, c.model, c.fanRpm, c.power);
        f->Command7[4]->setEnabled(true);
        f->Command7_Click(4);
        ASSERT_TRUE(DriveSl2::isLoaded());
        DriveSl2* w = DriveSl2::instance();
        // The selection shows the shaft of the fan chosen, which the drive search's smallest
        // pulley follows; Use Drive shows the drive's.
        f->setShaft(w->ShaftDia->currentText(), QString());
        const QString smallestMotor = w->bhpSelect->itemText(0);
        w->op1mtrrpm[c.option]->click();
        if (c.option == 3)
            w->txtRPMOther->setText(QString::fromLatin1(c.other));
        w->cmdCalculate_Click();
        ASSERT_GE(w->mDriveCount, 1);
        ASSERT_FALSE(w->cmdCalculate->isEnabled());
        const std::string found = DrivesFound(*w);
        w->cmdSelect_Click();
        flushDeletes();
        ASSERT_FALSE(DriveSl2::isLoaded());
        ASSERT_EQ(gDrive.MotorRpm, QLatin1String(c.motorRpm));

        f->Command7_Click(4);
        ASSERT_TRUE(DriveSl2::isLoaded());
        w = DriveSl2::instance();
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        // As the first time: no motor smaller than the fan needs, and no Back to another fan.
        EXPECT_EQ(w->bhpSelect->itemText(0), smallestMotor);
        EXPECT_TRUE(w->cmdBack->isHidden());
        EXPECT_TRUE(w->op1mtrrpm[c.option]->isChecked());
        EXPECT_EQ(w->txtRPMOther->text(), QLatin1String(c.other));
        EXPECT_EQ(w->txtRPMOther->isEnabled(), c.option == 3);
        EXPECT_EQ(w->bhpSelect->currentText().trimmed(), gDrive.MotorHp);
        EXPECT_EQ(w->mtrPosSelect->currentText(), gDrive.MotorPosition);
        if (const QString kept
            = testing_support::pictureFile(QStringLiteral("drive-reopened-%1.png")
                                               .arg(QString::fromLatin1(c.what).remove(' ').remove(',')));
            !kept.isEmpty())
            w->grab().save(kept);
        w->cmdCalculate_Click();
        EXPECT_EQ(DrivesFound(*w), found);
        w->cmdClose_Click();
        flushDeletes();
    }
}

// Quick Submittal, Configure Fan and the documents choose their drive unseen, and the submittal's
// Change shows a drive window of its own: a drive window the user has open from the blower
// selection stays the same window, shown, with what the user picked and calculated in it, and the
// unseen run stores the drive it stores with no drive window open.
TEST_F(DriveAuto, RunsOfTheirOwnLeaveTheUsersOpenDriveWindowAsItWas)
{
    const auto positionOnTheFan = [] {
        gSelSeries = QStringLiteral("GKDI");
        gSelModel = QStringLiteral("GKDI-20");
        gSelRpm = 800;
    };
    positionOnTheFan();
    ASSERT_TRUE(RunHiddenDriveSelection(1.65f));
    flushDeletes();
    const QStringList storedAlone = DriveResultTexts();
    ASSERT_FALSE(DriveSl2::isLoaded());

    struct Case {
        const char* what;
        std::function<void()> run;
    };
    const Case cases[] = {
        { "unseen run",
            [&] {
                positionOnTheFan();
                EXPECT_TRUE(RunHiddenDriveSelection(1.65f));
                EXPECT_EQ(DriveResultTexts(), storedAlone);
            } },
        { "window of its own",
            [] {
                DriveWindowSeam& drive = DriveWindow();
                drive.withOwnWindow([&] {
                    drive.load();
                    EXPECT_TRUE(drive.selectSeries(QStringLiteral("785")));
                    DriveSl2::instance()->show();
                    drive.unload();
                });
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetDriveResult();
        Blowersl* f = chooseRow("GKDI", "GKDI-20", "800", "1.5");
        f->Command7[4]->setEnabled(true);
        f->Command7_Click(4);
        ASSERT_TRUE(DriveSl2::isLoaded());
        const QPointer<DriveSl2> user(DriveSl2::instance());
        const QStringList before = testing_support::PickTheNextMotorAndCalculate(*user);

        c.run();
        flushDeletes();
        testing_support::ExpectTheUsersWindowAsItWasAndUnload(user, before);
        flushDeletes();
    }
}

} // namespace
