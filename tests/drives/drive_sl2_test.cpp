// The belt-drive window: series and model lists, the parameters of a model (HP list and its
// starting-torque trim, shaft by HP, frames, positions and centre distance from a centre-line
// file), the RPM limit, Calculate and paging over the demo drive catalogue, the withdrawal of a
// shown drive on any change, the pulley cross-reference and Use Drive's drive result.

#include "drives/drive_sl2.h"
#include "engine/series_file.h"
#include "engine/series_rules.h"
#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "shell/globals.h"
#include "support/demo_template.h"
#include "support/test_support.h"
#include "support/units_switch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <vector>

using namespace platform;
using testing_support::messages;

namespace {

// The no-match test looks this up with contains on the list of shown texts, which compares whole
// strings, so it has to equal the message character for character, including the blank where the
// two literals join.
const QString kNoMatch = QStringLiteral("The Current Configuration has failed to produce a match. Try "
                                        "another Motor RPM or reconfigure drive parameters.");

// Entries come back in list order with their leading blanks, so a comparison against the result
// checks order and padding as well as the values.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The window under test and the blower selection window are reached through instance() and outlive
// the function that opened them. Each test therefore starts with its own copy of the demo data and
// ends by closing whichever of the two is still loaded.
class DriveWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome = testing_support::OpenDemoCopy(mTemp);
        // A fatal failure here makes gtest skip the test body, so no test runs without its demo
        // data; TearDown still runs.
        ASSERT_FALSE(mHome.isEmpty());
        messages().clear();
    }
    void TearDown() override
    {
        // instance() creates the window when none is loaded, so isLoaded() is asked first. Several
        // tests end with the window already closed by Use Drive.
        if (DriveSl2::isLoaded())
            delete DriveSl2::instance();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        // Qt destroys objects handed to deleteLater only when such events are delivered, and no
        // event loop runs between tests. Sending them here ends those objects before the fixture's
        // temporary folder goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        messages().clear();
    }

    // Sets the current row, which drives the window's own handlers just as a user's choice would.
    // With prefix, the code must be followed by " - ", so 585 cannot match a longer code that
    // merely starts with 585. A row that is already current gives no change signal, so nothing is
    // reloaded then.
    static bool pick(QListWidget* list, const QString& text, bool prefix = false)
    {
        for (int i = 0; i < list->count(); ++i) {
            const QString entry = list->item(i)->text();
            if (prefix ? entry.startsWith(text + QStringLiteral(" - ")) : entry == text) {
                list->setCurrentRow(i);
                return true;
            }
        }
        return false;
    }
    // The match is on the whole entry, so HP values need the list's padding: " 1.50" is found,
    // "1.50" is not. If the text is missing the selection stays as it was and the result is false.
    static bool pick(QComboBox* combo, const QString& text)
    {
        const int i = combo->findText(text, Qt::MatchExactly);
        if (i >= 0)
            combo->setCurrentIndex(i);
        return i >= 0;
    }

    // The series has to be picked first, because that fills the model list. The checks are
    // non-fatal, so a pointer comes back even when a pick fails. The pointer is to the single
    // shared window and is dead once the test deletes it or Use Drive closes it.
    DriveSl2* open(const QString& series, const QString& model)
    {
        DriveSl2* w = DriveSl2::instance();
        EXPECT_TRUE(pick(w->seriesselect, series, true)) << series.toStdString();
        EXPECT_TRUE(pick(w->modelselect, model)) << model.toStdString();
        return w;
    }

    // A model's Shafts.DBF rows replaced by (diameter, max HP) pairs.
    static void setShafts(const QString& model, const QList<std::pair<double, double>>& shafts)
    {
        // The old rows go first, so the pairs given are the model's only shafts and their largest
        // rating sets the HP maximum. Call it before the model is picked, since picking is what
        // fills the HP and shaft lists.
        gDbfDb->execute(
            QStringLiteral("Shafts"), QStringLiteral("delete from [Shafts] where [Model] = ?"), { model });
        // A pair holds the diameter first, while the insert names MaxHp before ShaftDiam, so the
        // two are passed in swapped order. Each row gets the same length, 30.
        for (const auto& [diameter, hp] : shafts)
            gDbfDb->execute(QStringLiteral("Shafts"),
                QStringLiteral(
                    "insert into [Shafts] ([Model], [MaxHp], [ShaftDiam], [Shaftlen]) values (?, ?, ?, ?)"),
                { model, hp, diameter, QStringLiteral("30") });
    }
    // The key is whatever the window looks up, which is not always the full model name: for GK
    // models it is the first five characters.
    static void setTorque(const QString& key, double minHp)
    {
        gDbfDb->execute(
            QStringLiteral("Torque"), QStringLiteral("delete from [Torque] where [Model] = ?"), { key });
        gDbfDb->execute(QStringLiteral("Torque"),
            QStringLiteral("insert into [Torque] ([Model], [Min_HP]) values (?, ?)"), { key, minHp });
    }
    // Replaces the centre-line file of a family, for example Centline/585cl.dta under gDataPath.
    // It has to be written before a model of that family is picked.
    void writeCentreLines(const QString& family, const QStringList& lines)
    {
        const QString path
            = resolvePath(gDataPath, QStringLiteral("Centline/") + family + QStringLiteral("cl.dta"));
        // A fatal check inside a helper ends only the helper; the calling test is marked failed
        // but carries on.
        ASSERT_TRUE(writeTextLines(path, lines));
    }
    // Calculate on the demo catalogue for a 585 blower at a usual duty.
    DriveSl2* calculated()
    {
        // The motor speed is left at the window's default, which the Use Drive test reads back as
        // 1750. The click handler is called directly, so neither a visible window nor an event
        // loop is needed.
        DriveSl2* w = open(QStringLiteral("585"), QStringLiteral("585-12-9"));
        pick(w->bhpSelect, QStringLiteral(" 1.50"));
        w->RpmSelect->setText(QStringLiteral("1100"));
        w->cmdCalculate_Click();
        return w;
    }

    // Members are destroyed after TearDown has run, so the folder outlasts the windows closed
    // there.
    testing_support::TempFolder mTemp;
    QString mHome;
};

// Walks the series file with the engine's own reader and checks that each series the rule calls
// fixed-performance is absent from the window's list, so the test follows the data instead of a
// list of names kept here.
TEST_F(DriveWindow, SeriesListLeavesOutFixedPerformanceSeriesAndCountsModels)
{
    DriveSl2* w = DriveSl2::instance();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Zephal 13.0 Drive Selection"));
    int fixed = 0;
    vb::InputReader file = OpenSeriesFile();
    while (!AtSeriesFileEnd(file)) {
        SeriesRecord record;
        ReadSeriesRecord(file, record);
        // The rule gets a copy, so record.Code is still the code from the file when the list is
        // searched below, whatever the call does with its arguments.
        QString name = record.Code;
        QString code;
        if (!IsFixedPerformanceSeries(name, code))
            continue;
        ++fixed;
        EXPECT_TRUE(
            w->seriesselect->findItems(record.Code + QStringLiteral(" - "), Qt::MatchStartsWith).isEmpty())
            << record.Code.toStdString();
    }
    // Without this the loop above would pass on a file that holds no fixed-performance series at
    // all.
    EXPECT_GT(fixed, 0);
    EXPECT_EQ(w->Label16->text(), QStringLiteral("Models in Series"));
    EXPECT_EQ(w->modelselect->count(), 0);

    ASSERT_TRUE(pick(w->seriesselect, QStringLiteral("585"), true));
    EXPECT_GT(w->modelselect->count(), 5);
    // The count in the caption is taken from the list itself, so the two must agree whatever
    // number of models the demo data holds.
    EXPECT_EQ(w->Label16->text(),
        QStringLiteral("  Models in Selected Series ") + QString::number(w->modelselect->count()));
    for (int i = 0; i < w->modelselect->count(); ++i)
        EXPECT_TRUE(w->modelselect->item(i)->text().startsWith(QLatin1String("585-")));
}

TEST_F(DriveWindow, HpListFollowsTheModelMaximumAndTheStartingTorque)
{
    // The single shaft's rating of 7.5 HP becomes the model's maximum, so the list ends at 7.50
    // and the caption names the same figure.
    setShafts(QStringLiteral("585-12-9"), { { 1, 7.5 } });
    DriveSl2* w = open(QStringLiteral("585"), QStringLiteral("585-12-9"));
    EXPECT_EQ(w->mMaxMotorHp, QStringLiteral("7.5"));
    EXPECT_EQ(comboTexts(w->bhpSelect),
        QStringList({ "  .167", "  .25", "  .33", "  .50", "  .75", " 1.00", " 1.50", " 2.00", " 3.00",
            " 5.00", " 7.50" }));
    EXPECT_EQ(w->lblMotorHP->text(), QStringLiteral("Motor HP (max 7.5)"));
    // isVisibleTo tells whether a widget would show if the window did, so these checks work on a
    // window that was never shown. Picking a model swaps the series list for the parameter frame,
    // and Back swaps them again.
    EXPECT_TRUE(w->frameParameters->isVisibleTo(w));
    EXPECT_FALSE(w->seriesselect->isVisibleTo(w));
    // One shaft: chosen at once.
    EXPECT_EQ(w->ShaftDia->currentText(), QStringLiteral("1"));
    // With one shaft there is nothing for the HP to decide, so the flag that ties shaft to HP
    // stays off.
    EXPECT_FALSE(w->mShaftByHp);

    // Starting torque 5 HP: everything below 5 goes (5 is greater than 4.99).
    setTorque(QStringLiteral("585-12-9"), 5);
    w->cmdBack_Click();
    EXPECT_TRUE(w->seriesselect->isVisibleTo(w));
    // The model is still the current row after Back. Clearing the row makes the next pick a real
    // change; without it no signal would come and the list made before the Torque row was written
    // would stay.
    w->modelselect->setCurrentRow(-1);
    ASSERT_TRUE(pick(w->modelselect, QStringLiteral("585-12-9")));
    EXPECT_EQ(comboTexts(w->bhpSelect), QStringList({ " 5.00", " 7.50" }));
}

TEST_F(DriveWindow, GkModelsAreTrimmedByTheirFirstFiveCharacters)
{
    DriveSl2* w = DriveSl2::instance();
    ASSERT_TRUE(pick(w->seriesselect, QStringLiteral("GK"), true));
    ASSERT_GT(w->modelselect->count(), 0);
    // The model name is taken from the list, so the test holds for whichever GK models the demo
    // data has. It must be longer than five characters, or the shortened key would equal the full
    // name.
    const QString model = w->modelselect->item(w->modelselect->count() - 1)->text();
    ASSERT_TRUE(model.size() > 5);
    setShafts(model, { { 1.4375, 20 } });
    // Any row under the full model name is removed, so only the row stored under the first five
    // characters can account for the trimming.
    gDbfDb->execute(
        QStringLiteral("Torque"), QStringLiteral("delete from [Torque] where [Model] = ?"), { model });
    setTorque(model.left(5), 10);
    ASSERT_TRUE(pick(w->modelselect, model));
    ASSERT_GT(w->bhpSelect->count(), 0);
    // With a maximum of 20 and a starting torque of 10, entries such as 7.50 are dropped and 10.00
    // becomes the first.
    EXPECT_EQ(w->bhpSelect->itemText(0), QStringLiteral("10.00"));
}

TEST_F(DriveWindow, HpChoosesTheShaftWhenTheModelHasSeveral)
{
    // The hp text carries the list's padding because it is picked as a whole entry.
    struct Case {
        QList<std::pair<double, double>> shafts; // diameter, rated HP (0: rated for none)
        const char* hp;
        const char* shaft;
    };
    // The first two cases use the ratings. 7.5 HP is more than the 5 that 1.1875 is rated for, so
    // 1.4375, rated 10, is taken; 3 HP is within 5, so the smaller shaft does. In the others a
    // rating of 0 means no rating, and fixed HP thresholds choose instead.
    const Case cases[] = {
        { { { 1.1875, 5 }, { 1.4375, 10 } }, " 7.50", "1.4375" },
        { { { 1.1875, 5 }, { 1.4375, 10 } }, " 3.00", "1.1875" },
        // None rated: above 7.4 HP 1.1875 is asked for.
        { { { 1, 0 }, { 1.1875, 0 } }, " 7.50", "1.1875" },
        // None rated and no 1.1875 listed: the first entry, which the rule above 4.9 then
        // finds below 1.
        { { { 0.75, 0 }, { 1, 0 } }, " 7.50", "1" },
        // Above 29 HP a 1.9375 shaft is raised to 2.1875.
        { { { 1.9375, 0 }, { 2.1875, 0 } }, "30.00", "2.1875" },
    };
    for (const Case& c : cases) {
        setShafts(QStringLiteral("585-12-9"), c.shafts);
        DriveSl2* w = open(QStringLiteral("585"), QStringLiteral("585-12-9"));
        EXPECT_TRUE(w->mShaftByHp);
        // Nothing is chosen while the HP is still open, so the shaft found below can only come
        // from picking the HP.
        EXPECT_EQ(w->ShaftDia->currentIndex(), -1);
        // The list reaches every HP of the cases whatever the model's own maximum.
        w->bhpSelect->addItems({ " 7.50", "30.00" });
        // Where the list already held the added entry, findText returns the first of the two, so
        // the duplicate does not matter.
        ASSERT_TRUE(pick(w->bhpSelect, QString::fromLatin1(c.hp)));
        EXPECT_EQ(w->ShaftDia->currentText(), QString::fromLatin1(c.shaft)) << c.hp << " " << c.shaft;
        // Deleting the window makes open() build a new one for the next case. In a kept window the
        // same series and model would already be current, and the new Shafts rows would not be
        // read.
        delete w;
    }
    // A larger shaft already chosen stays when a smaller HP is picked.
    setShafts(QStringLiteral("585-12-9"), { { 1.1875, 5 }, { 1.4375, 10 } });
    DriveSl2* w = open(QStringLiteral("585"), QStringLiteral("585-12-9"));
    w->bhpSelect->addItems({ " 7.50" });
    ASSERT_TRUE(pick(w->bhpSelect, QStringLiteral(" 7.50")));
    // 1 HP is within the 5 HP rating of 1.1875, so a fresh choice would give 1.1875. The 1.4375
    // picked for 7.50 HP has to survive the smaller value.
    ASSERT_TRUE(pick(w->bhpSelect, QStringLiteral(" 1.00")));
    EXPECT_EQ(w->ShaftDia->currentText(), QStringLiteral("1.4375"));
}

TEST_F(DriveWindow, SelectShaftAtLeastTakesTheEqualEntryOrTheFirst)
{
    DriveSl2* w = open(QStringLiteral("585"), QStringLiteral("585-12-9"));
    w->ShaftDia->clear();
    w->ShaftDia->addItems({ "1.1875", "1.4375", "1.6875" });
    // The marker shows that the call itself writes mChosenShaft, rather than leaving a value from
    // opening the model.
    w->mChosenShaft = QStringLiteral("x");
    // 1.4375 is 23/16 and therefore exact in a float, so comparing it for equality with the value
    // of the entry's text is sound.
    w->SelectShaftAtLeast(1.4375f);
    EXPECT_EQ(w->ShaftDia->currentIndex(), 1);
    EXPECT_EQ(w->mChosenShaft, QStringLiteral("1.4375"));
    // No entry equals 1.5, so the first one is selected, even though 1.6875 further down is
    // larger. mChosenShaft keeps the value from the call before.
    w->SelectShaftAtLeast(1.5f);
    EXPECT_EQ(w->ShaftDia->currentIndex(), 0);
    EXPECT_EQ(w->mChosenShaft, QStringLiteral("1.4375"));
}

// After two header lines, each record has the model line, a line starting with the number of
// positions, and then one block per position. A block opens with the position and its number of
// frame rows, so "1,2" is position 1 with two frames. A row gives the frame, the rest of its
// caption and the centre distance. The 99 in the OTHER record must never appear in the window.
TEST_F(DriveWindow, FramesPositionsAndCentreDistanceComeFromTheCentreLineFile)
{
    setShafts(QStringLiteral("585-12-9"), { { 1, 3 } });
    // The model line is read whole and upper-cased; a record before it is read through.
    writeCentreLines(QStringLiteral("585"),
        { "header one", "header two", "OTHER", "1,1", "1,1", "56,\"(56H) Fr\",99,0", "585", "2,1", "1,2",
            "56,\"(56H) Fr\",15,0", "143,\"T Fr\",16,0", "2,2", "56,\"(56H) Fr\",17,0",
            "143,\"T Fr\",18.5,0" });
    DriveSl2* w = open(QStringLiteral("585"), QStringLiteral("585-12-9"));
    EXPECT_EQ(comboTexts(w->mtrPosSelect), QStringList({ "1", "2" }));
    EXPECT_TRUE(w->cmdViewPositions->isEnabled());
    // The distance is already filled before any HP is picked, from the first row of position 1.
    EXPECT_EQ(w->txtcldist->text(), QStringLiteral("15"));

    // At 2 HP both frames are on offer and 56 is chosen, which sets the 5/8 motor bore. The row
    // 143,"T Fr" is shown as "143T 145T Fr", so the caption is not a plain join of the row's two
    // fields.
    ASSERT_TRUE(pick(w->bhpSelect, QStringLiteral(" 2.00")));
    EXPECT_EQ(comboTexts(w->mtrFrSelect), QStringList({ "56 (56H) Fr", "143T 145T Fr" }));
    EXPECT_EQ(w->mtrFrSelect->currentText(), QStringLiteral("56 (56H) Fr"));
    EXPECT_EQ(w->mMotorBore, QStringLiteral("5/8"));
    EXPECT_EQ(w->mtrPosSelect->currentText(), QStringLiteral("1"));
    EXPECT_EQ(w->txtcldist->text(), QStringLiteral("15"));

    // The distance depends on position and frame together: position 2 gives 17 for frame 56 and
    // 18.5 for 143, where position 1 has 15 and 16. The bore follows the frame alone.
    ASSERT_TRUE(pick(w->mtrPosSelect, QStringLiteral("2")));
    EXPECT_EQ(w->txtcldist->text(), QStringLiteral("17"));
    ASSERT_TRUE(pick(w->mtrFrSelect, QStringLiteral("143T 145T Fr")));
    EXPECT_EQ(w->txtcldist->text(), QStringLiteral("18.5"));
    EXPECT_EQ(w->mMotorBore, QStringLiteral("7/8"));

    // 3 HP: 56 is out of range and the default 182 is not offered, so no frame is chosen.
    ASSERT_TRUE(pick(w->bhpSelect, QStringLiteral(" 3.00")));
    EXPECT_EQ(comboTexts(w->mtrFrSelect), QStringList({ "143T 145T Fr" }));
    EXPECT_EQ(w->mtrFrSelect->currentIndex(), -1);

    // Not the standard position: the distance is the user's.
    w->optCenterline[1]->setChecked(true);
    EXPECT_FALSE(w->chkAuto->isChecked());
    EXPECT_TRUE(w->txtcldist->isEnabled());
    // Nothing above may have raised a message, neither reading the file nor running out of a
    // matching frame at 3 HP.
    EXPECT_TRUE(messages().shownTexts().isEmpty())
        << messages().shownTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DriveWindow, AModelMissingFromItsCentreLineFileIsReported)
{
    // The file ends after a record for another model, so the search runs to its end without a
    // match. The distance 99 belongs to that other record and must not be used.
    writeCentreLines(QStringLiteral("585"), { "h", "h", "OTHER", "1,1", "1,1", "56,\"(56H) Fr\",99,0" });
    DriveSl2* w = open(QStringLiteral("585"), QStringLiteral("585-12-9"));
    EXPECT_EQ(w->mtrPosSelect->count(), 0);
    EXPECT_EQ(w->mtrFrSelect->count(), 0);
    ASSERT_FALSE(messages().shownTexts().isEmpty());
    // Only the start of the message is compared; what follows the dash is left open.
    EXPECT_TRUE(messages().shownTexts().first().startsWith(
        QStringLiteral("585 Fan was not found in CenterLine File - ")));
}

TEST_F(DriveWindow, RequiredRpmAboveTheModelMaximumIsRefused)
{
    DriveSl2* w = open(QStringLiteral("585"), QStringLiteral("585-12-9"));
    // The limit is read from the window, so the test holds for whatever maximum the demo catalogue
    // gives. It must be above 0, because a maximum of 0 turns the check off.
    const double maxRpm = vb::Val(w->mMaxBlowerRpm);
    ASSERT_GT(maxRpm, 0);
    w->RpmSelect->setText(vb::CStr(maxRpm));
    w->RpmSelect_LostFocus();
    // A speed equal to the maximum is allowed; only a larger one is refused.
    EXPECT_EQ(w->RpmSelect->text(), vb::CStr(maxRpm));
    EXPECT_TRUE(messages().shownTexts().isEmpty());

    w->RpmSelect->setText(vb::CStr(maxRpm + 1));
    w->RpmSelect_LostFocus();
    w->RpmSelect_LostFocus(); // once per edit
    // The whole list is compared, so the second loss of focus must have added nothing. The refused
    // speed is also cleared from the box.
    EXPECT_EQ(messages().shownTexts(), QStringList({ "Given RPM exceeds max. RPM value." }));
    EXPECT_TRUE(w->RpmSelect->text().isEmpty());

    // A model without a maximum is never checked against 0.
    w->mMaxBlowerRpm = QStringLiteral("0");
    w->RpmSelect->setText(QStringLiteral("900"));
    w->RpmSelect_LostFocus();
    // Still the one message from the refusal above: with a maximum of 0, the speed 900 raises
    // none.
    EXPECT_EQ(messages().shownTexts().size(), 1);
}

TEST_F(DriveWindow, CalculateShowsOneOfNAndPagesWithinTheTable)
{
    DriveSl2* w = calculated();
    // Paging needs at least two drives; with a single one, Next and Previous would have nothing to
    // move between.
    ASSERT_GE(w->mDriveCount, 2);
    EXPECT_TRUE(w->frameDrives->isVisibleTo(w));
    // The two buttons are exclusive: a shown drive can be used but not calculated again until an
    // input changes.
    EXPECT_TRUE(w->cmdSelect->isEnabled());
    EXPECT_FALSE(w->cmdCalculate->isEnabled());
    const QString n = QString::number(w->mDriveCount);
    EXPECT_EQ(w->txtdrvsel->text(), QStringLiteral("1 of ") + n);
    EXPECT_FALSE(w->txtMtrPulleyDisplay->text().isEmpty());
    EXPECT_FALSE(w->txtbeltspec->text().isEmpty());
    EXPECT_TRUE(w->txtBushing->text().contains(QStringLiteral(" \\ ")));
    const double required = 1100;
    // The drive's speed range has to contain the required speed, with both limits included.
    EXPECT_LE(vb::Val(w->txtmindrvrpm->text()), required);
    EXPECT_GE(vb::Val(w->txtmaxdrvrpm->text()), required);

    w->cmdPrevious_Click();
    EXPECT_EQ(w->txtdrvsel->text(), QStringLiteral("1 of ") + n);
    // From the first drive, count - 1 steps reach the last, so count + 1 clicks also make two
    // beyond it. The index has to stop at count - 1, which the text shows as n because it counts
    // from 1.
    for (int i = 0; i < w->mDriveCount + 1; ++i)
        w->cmdNext_Click();
    EXPECT_EQ(w->txtdrvsel->text(), n + QStringLiteral(" of ") + n);
    EXPECT_EQ(w->mDriveIndex, w->mDriveCount - 1);

    // Any input change withdraws the drive shown; the table stays.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Each entry has to alter a value for real: Qt sends no change signal for text, an index or a
    // check state that is already set. The last position, for instance, must not be the one
    // already chosen.
    const Change changes[] = {
        { "rpm", [w] { w->RpmSelect->setText(QStringLiteral("1050")); } },
        { "centre distance", [w] { w->txtcldist->setText(QStringLiteral("30")); } },
        { "motor speed", [w] { w->op1mtrrpm[2]->setChecked(true); } },
        { "other speed", [w] { w->txtRPMOther->setText(QStringLiteral("1160")); } },
        { "position", [w] { w->mtrPosSelect->setCurrentIndex(w->mtrPosSelect->count() - 1); } },
    };
    for (const Change& change : changes) {
        // Shows the drive again from the table that is still held, so each change starts from a
        // drive on display without a new calculation.
        w->ShowDrive();
        ASSERT_TRUE(w->frameDrives->isVisibleTo(w));
        change.apply();
        EXPECT_FALSE(w->frameDrives->isVisibleTo(w)) << change.what;
        EXPECT_TRUE(w->cmdCalculate->isEnabled()) << change.what;
        EXPECT_FALSE(w->cmdSelect->isEnabled()) << change.what;
        EXPECT_FALSE(w->cmdPrint->isVisibleTo(w)) << change.what;
    }
    EXPECT_FALSE(w->mDrives[0][1].isEmpty());
}

// Every drive found shows whole in the result boxes, in each maker's numbering: the sheaves with
// their part numbers, the bushing with its reference and the belt with its count.
TEST_F(DriveWindow, EveryDriveShownFitsItsBoxes)
{
    DriveSl2* w = calculated();
    ASSERT_GE(w->mDriveCount, 1);
    for (QRadioButton* maker : { w->optPulley[0], w->optPulley[2] }) {
        maker->setChecked(true);
        for (int i = 0; i < w->mDriveCount; ++i) {
            // The index is set directly instead of paging, so each row of the table is drawn under
            // each maker whatever was shown before.
            w->mDriveIndex = int16_t(i);
            w->ShowDrive();
            for (QLineEdit* box : { w->txtMtrPulleyDisplay, w->txtTurnsOpen, w->txtBlowerPulleyDisplay,
                     w->txtBushing, w->txtbeltspec, w->txtmindrvrpm, w->txtmaxdrvrpm }) {
                SCOPED_TRACE(box->text().toStdString());
                // The frame and the line edit's own margins take a few pixels of the width.
                EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 10)
                    << box->objectName().toStdString();
            }
        }
    }
    // The buttons' captions keep clear of their edges ("View Positions" filled its button), and
    // View Positions stays inside the parameter frame.
    EXPECT_EQ(testing_support::CrampedButtons(w, 12), QStringList());
    // rect() is in the frame's own coordinates and geometry() in those of the button's parent, so
    // the comparison holds as long as the button is a direct child of the frame.
    EXPECT_TRUE(w->frameParameters->rect().contains(w->cmdViewPositions->geometry()));
    EXPECT_LT(w->mtrPosSelect->geometry().right(), w->cmdViewPositions->x());
    // The picture is saved only when a file name comes back. Going back to the first drive makes
    // it show a fixed row rather than the last one measured.
    if (const QString kept = testing_support::pictureFile(QStringLiteral("drive-window.png"));
        !kept.isEmpty()) {
        w->mDriveIndex = 0;
        w->ShowDrive();
        w->grab().save(kept);
    }
}

TEST_F(DriveWindow, NoMatchIsToldOnlyOnTheVisibleWindow)
{
    DriveSl2* w = open(QStringLiteral("585"), QStringLiteral("585-12-9"));
    pick(w->bhpSelect, QStringLiteral(" 1.50"));
    // 20 RPM is so low that no drive in the demo catalogue reaches it, so the search ends with an
    // empty table.
    w->RpmSelect->setText(QStringLiteral("20"));
    w->cmdCalculate_Click();
    EXPECT_EQ(w->mDriveCount, 0);
    // On a window that is not visible the empty result shows only in the controls: no message, no
    // drive frame and Use Drive disabled.
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    EXPECT_FALSE(w->cmdSelect->isEnabled());
    EXPECT_FALSE(w->frameDrives->isVisibleTo(w));

    w->show();
    w->cmdCalculate_Click();
    EXPECT_TRUE(messages().shownTexts().contains(kNoMatch));
    // Calculate stays enabled after a failed search, so the user can change a value and try again.
    EXPECT_TRUE(w->cmdCalculate->isEnabled());
    EXPECT_FALSE(w->cmdSelect->isEnabled());
}

TEST_F(DriveWindow, PulleyCrossReferenceFollowsTheChosenMaker)
{
    // The part has Browning and Maska numbers but none for Woods, so one row covers both a maker
    // with a number and a maker without.
    gDbfDb->execute(QStringLiteral("PulleyX"),
        QStringLiteral("insert into [PulleyX] ([Tarno], [ShowPart], [OD], [PD_4L], [PD_B], [Browning], "
                       "[Woods], [Maska]) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?)"),
        { QStringLiteral("TST55"), QStringLiteral("TST55 x 1"), 5.25, 5.0, 5.3, QStringLiteral("BK55"),
            QString(), QStringLiteral("AK55M") });
    DriveSl2* w = DriveSl2::instance();
    w->mDriveIndex = 0;
    // Column 3 of a drive row holds the motor pulley's part. The trailing blanks show that the
    // window's look-up trims them, unlike the printed one further down.
    w->mDrives[0][3] = QStringLiteral("TST55  ");
    // txtMtrPulley holds the catalogue text, which the display box falls back on when the chosen
    // maker has no number for the part.
    w->txtMtrPulley->setText(QStringLiteral("hidden motor text"));

    const QString tip = QStringLiteral(
        "O.D. = 5.25, L belt P.D = 5, B belt P.D = 5.3  XREF - Same as  Browning BK55,  Maska AK55M");
    // The call does two things: it returns the tip and fills the display box for the chosen maker.
    // No maker has been picked yet, so the first result shows that Maska is in force at the start.
    // The tip leaves out Woods, which has no number.
    EXPECT_EQ(w->PulleyCrossReference(QString(), 1), tip);
    EXPECT_EQ(w->txtMtrPulleyDisplay->text(), QStringLiteral("AK55M \\ TST55 x 1"));
    w->optPulley[1]->setChecked(true); // Woods has no part: the catalogue text stays
    w->PulleyCrossReference(QString(), 1);
    EXPECT_EQ(w->txtMtrPulleyDisplay->text(), QStringLiteral("hidden motor text"));
    w->optPulley[0]->setChecked(true);
    w->PulleyCrossReference(QString(), 1);
    EXPECT_EQ(w->txtMtrPulleyDisplay->text(), QStringLiteral("BK55 \\ TST55 x 1"));

    // The printed part is sought untrimmed.
    EXPECT_EQ(w->ManufacturerPartText(QStringLiteral("TST55")), QStringLiteral("BK55\\TST55 x 1"));
    // With the trailing blanks the part is not found, so the text comes back exactly as given.
    EXPECT_EQ(w->ManufacturerPartText(QStringLiteral("TST55  ")), QStringLiteral("TST55  "));
    w->optPulley[1]->setChecked(true);
    // A known part without a number from this maker leaves the place before the backslash empty;
    // there is no fallback to the catalogue text as in the window. An unknown part is returned
    // unchanged.
    EXPECT_EQ(w->ManufacturerPartText(QStringLiteral("TST55")), QStringLiteral("\\TST55 x 1"));
    EXPECT_EQ(w->ManufacturerPartText(QStringLiteral("NOPART")), QStringLiteral("NOPART"));

    // An unknown part: no tip, and Browning shows the suffix alone.
    w->mDrives[0][3] = QStringLiteral("NOPART");
    w->optPulley[0]->setChecked(true);
    EXPECT_TRUE(w->PulleyCrossReference(QString(), 1).isEmpty());
    EXPECT_EQ(w->txtMtrPulleyDisplay->text(), QStringLiteral(" \\ NOPART"));
}

TEST_F(DriveWindow, UseDriveWritesTheWholeResultAndTheBlowerShaft)
{
    // The blower window is created before the drive is used, so that it is there to receive the
    // shaft.
    Blowersl* blowers = Blowersl::instance();
    DriveSl2* w = calculated();
    ASSERT_TRUE(w->cmdSelect->isEnabled());
    w->chkFromBlowerScreen->setChecked(true);
    // Both texts are copied first because Use Drive closes the window, after which w must not be
    // touched.
    const QString frame = w->mtrFrSelect->currentText();
    const QString belt = w->txtbeltspec->text();
    w->cmdSelect_Click();
    EXPECT_FALSE(DriveSl2::isLoaded());
    EXPECT_EQ(gDrive.Model, QStringLiteral("585-12-9"));
    EXPECT_EQ(gDrive.FormModel, QStringLiteral("585-12-9"));
    // The list entry is " 1.50"; the result holds it without the padding.
    EXPECT_EQ(gDrive.MotorHp, QStringLiteral("1.50"));
    // Val reads the leading digits and stops at the first other character, so "143T 145T Fr" is
    // stored as 143.
    EXPECT_EQ(gDrive.MotorFrame, int16_t(vb::Val(frame)));
    EXPECT_EQ(gDrive.MotorRpm, QStringLiteral("1750"));
    EXPECT_EQ(gDrive.RequiredRpm, QStringLiteral("1100"));
    EXPECT_EQ(gDrive.Belt, belt.trimmed());
    EXPECT_FALSE(gDrive.FormActive); // chosen on a window never shown
    EXPECT_FALSE(gDrive.MotorPulley.isEmpty());
    EXPECT_FALSE(gDrive.MotorPosition.isEmpty());
    // No platform row for the model: the cheapest of its series for 1.5 HP.
    EXPECT_EQ(gDrive.Platform, QStringLiteral("PLT-585-A"));
    EXPECT_EQ(blowers->lblShaft->text(), gDrive.ShaftDiameter);
    // The inches are kept as a number beside the label, whose text depends on the units in force.
    EXPECT_DOUBLE_EQ(blowers->mShaftInches, vb::Val(gDrive.ShaftDiameter));
    EXPECT_FALSE(blowers->lblShaftLength->text().isEmpty());
}

// Of the platforms whose band holds the motor, Use Drive names the model's cheapest on the
// Canadian list, and of equally priced ones the smaller band, whatever order they are stored in.
TEST_F(DriveWindow, UseDriveNamesTheCheapestPlatformThenTheSmallerBand)
{
    struct Row {
        const char* part;
        double minHp, maxHp, canadaPrice;
    };
    // calculated() asks for 1.5 HP. In the first case both bands hold it and 100 beats 150; in the
    // second the prices are equal and 0 to 3 is narrower than 0 to 10. In the third the cheapest,
    // at 50, stops at 1 HP, and 1.5 to 3 holds the motor because its lower limit is included.
    const struct {
        const char* name;
        std::vector<Row> rows; // of the model 585-12-9, in the order stored
        const char* platform;
    } cases[] = {
        { "cheapest_first", { { "P-WIDE", 0, 10, 100 }, { "P-SNUG", 0, 3, 150 } }, "P-WIDE" },
        { "equal_price_smaller_band", { { "P-WIDE", 0, 10, 120 }, { "P-SNUG", 0, 3, 120 } }, "P-SNUG" },
        { "band_holds_the_motor", { { "P-SMALL", 0, 1, 50 }, { "P-SNUG", 1.5, 3, 150 } }, "P-SNUG" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows of the case before would otherwise compete with the new ones.
        gPriceDb->execute(QStringLiteral("delete from [Platforms] where [Model]='585-12-9'"));
        for (const Row& row : c.rows)
            gPriceDb->insertRow(QStringLiteral("Platforms"),
                { { QStringLiteral("Series"), QStringLiteral("585") },
                    { QStringLiteral("Model"), QStringLiteral("585-12-9") },
                    { QStringLiteral("Platform Part Number"), QString::fromLatin1(row.part) },
                    { QStringLiteral("Min HP"), row.minHp }, { QStringLiteral("Max HP"), row.maxHp },
                    { QStringLiteral("US Price"), row.canadaPrice / 1.3 },
                    { QStringLiteral("Canada Price"), row.canadaPrice } });
        DriveSl2* w = calculated();
        ASSERT_TRUE(w->cmdSelect->isEnabled());
        w->cmdSelect_Click();
        ASSERT_FALSE(DriveSl2::isLoaded());
        EXPECT_EQ(gDrive.Platform, QLatin1String(c.platform));
        // Lets any deferred destruction of the closed window happen before the next case opens
        // another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In SI units the selection window shows the shaft chosen in centimetres, as it shows the
// catalogue's, with the catalogue's length in centimetres; the drive search and the cart read the
// inches kept beside it.
TEST_F(DriveWindow, UseDriveShowsTheShaftInCentimetresInSiUnits)
{
    gMetricUnits = true;
    gImperialUnits = false;
    Blowersl* blowers = Blowersl::instance();
    DriveSl2* w = calculated();
    ASSERT_TRUE(w->cmdSelect->isEnabled());
    w->chkFromBlowerScreen->setChecked(true);
    const QString shaft = w->ShaftDia->currentText();
    w->cmdSelect_Click();
    // The centimetre figure expected below is worked from this shaft, 1 x 2.54 = 2.54, so the test
    // has to stop if another one was chosen.
    ASSERT_EQ(shaft, QStringLiteral("1"));
    EXPECT_EQ(blowers->lblShaft->text(), QStringLiteral("2.54 cm"));
    EXPECT_EQ(gDrive.ShaftDiameter, shaft);
    EXPECT_DOUBLE_EQ(blowers->mShaftInches, 1);
    // The catalogue row is found through gDrive because the drive window is gone by now. It
    // supplies the length that the blower window should show.
    const QList<QSqlRecord> rows
        = gDbfDb->rows(QStringLiteral("select * from [Shafts] where [Model] = ? and [ShaftDiam] = ?"),
            { gDrive.Model, vb::Val(shaft) });
    ASSERT_FALSE(rows.isEmpty());
    const double inches = vb::Val(rows.first().value(QStringLiteral("Shaftlen")).toString());
    ASSERT_GT(inches, 0);
    // The length is rounded to whole centimetres and shown without a unit: 30 inches would be 76.2
    // and show as 76.
    EXPECT_EQ(blowers->lblShaftLength->text(), vb::CStr(vb::Round(inches * 2.54, 0)));
    if (const QString kept = testing_support::pictureFile(QStringLiteral("selection-shaft-si.png"));
        !kept.isEmpty())
        blowers->framespecs->grab().save(kept);
    // Switched to inch-pound units, the window shows the drive's shaft in inches.
    blowers->Form_Activate();
    // The window has just been activated in SI units and is activated again after the switch, so
    // the second call is the one that meets changed units.
    gMetricUnits = false;
    gImperialUnits = true;
    blowers->Form_Activate();
    EXPECT_EQ(blowers->lblShaft->text(), shaft);
    EXPECT_EQ(
        blowers->lblShaftLength->text(), rows.first().value(QStringLiteral("Shaftlen")).toString().trimmed());
    // The unit flags are globals and outlast the test; the tests that follow expect inch-pound
    // units.
    gMetricUnits = false;
    gImperialUnits = true;
}

TEST_F(DriveWindow, UseDriveLeavesThePreviousResultWholeWhenALookUpFails)
{
    // These values stand for an earlier choice. Finding both intact after the failure shows that
    // no field is written until the look-ups have succeeded.
    gDrive.Model = QStringLiteral("previous");
    gDrive.MotorHp = QStringLiteral("5.00");
    DriveSl2* w = calculated();
    // Without the price column the platform query fails. The rename comes after the calculation,
    // so only Use Drive meets the error.
    gPriceDb->execute(QStringLiteral("alter table [Platforms] rename column [Canada Price] to [Price Gone]"));
    w->show();
    w->cmdSelect_Click();
    EXPECT_TRUE(DriveSl2::isLoaded());
    EXPECT_EQ(messages().shownTexts().size(), 1);
    EXPECT_EQ(gDrive.Model, QStringLiteral("previous"));
    EXPECT_EQ(gDrive.MotorHp, QStringLiteral("5.00"));

    // The look-up mended, the same window stores the drive; chosen on the visible window.
    gPriceDb->execute(QStringLiteral("alter table [Platforms] rename column [Price Gone] to [Canada Price]"));
    // Option 3 takes the motor speed from the text box beside it, which is why 1160 ends up in the
    // result instead of 1750.
    w->op1mtrrpm[3]->setChecked(true);
    w->txtRPMOther->setText(QStringLiteral("1160"));
    w->cmdSelect_Click();
    EXPECT_FALSE(DriveSl2::isLoaded());
    EXPECT_EQ(gDrive.Model, QStringLiteral("585-12-9"));
    EXPECT_EQ(gDrive.MotorRpm, QStringLiteral("1160"));
    EXPECT_TRUE(gDrive.FormActive);
}

TEST_F(DriveWindow, ShowDriveJoinsTheRowWithItsBushingAndOneBeltAGroove)
{
    // A bushing is found by its reference number, and the text after it is what the result box
    // shows in front of that number.
    ASSERT_TRUE(writeTextLines(resolvePath(gDataPath, QStringLiteral("BUSHING.DTA")),
        { "22016,\"SH x 1\"", "31118,\"SK x 1-3/16\"" }));
    DriveSl2* w = DriveSl2::instance();
    struct Case {
        const char* blowerSheave;
        const char* bushing;
        const char* belt;
        const char* bushingShown;
    };
    // The digit leading the blower sheave's name gives the number of grooves, and so of belts:
    // 2B5V50 shows "(2)", while BK50H has no such digit and shows no count. Reference 99999 is not
    // in the bushing file, so its name stays empty and the number alone is shown.
    const Case cases[] = {
        { "BK50H", "22016", "B49 \\ ref", "SH x 1 \\ 22016" },
        { "2B5V50", "31118", "B49 \\ ref (2)", "SK x 1-3/16 \\ 31118" },
        // A three-groove sheave runs three belts.
        { "3B110", "31118", "B49 \\ ref (3)", "SK x 1-3/16 \\ 31118" },
        { "BK50H", "99999", "B49 \\ ref", " \\ 99999" },
    };
    for (const Case& c : cases) {
        w->mDrives = {};
        // As the checks below show, columns 1 to 3 are the motor sheave, its bore and its part
        // number, 5 is the belt, 6 and 9 the blower sheave and its part, 8 the bushing reference
        // and 10 the lowest driven speed. ShowDrive relies on these positions, so a new column in
        // the middle would shift them all.
        w->mDrives[0] = { "", "1VP34", "5/8", "1VP34X58", "4", "B49 \\ ref", c.blowerSheave, "1", c.bushing,
            "BK50PART", "914", "1312" };
        w->mDriveCount = 1;
        w->mDriveIndex = 0;
        w->ShowDrive();
        EXPECT_EQ(w->txtMtrPulley->text(), QStringLiteral("1VP34 x 5/8 \\ 1VP34X58"));
        EXPECT_EQ(
            w->txtBlowerPulley->text(), QString::fromLatin1(c.blowerSheave) + QStringLiteral(" \\ BK50PART"));
        EXPECT_EQ(w->txtbeltspec->text(), QString::fromLatin1(c.belt));
        EXPECT_EQ(w->txtBushing->text(), QString::fromLatin1(c.bushingShown));
        EXPECT_EQ(w->txtdrvsel->text(), QStringLiteral("1 of 1"));
        EXPECT_EQ(w->txtmindrvrpm->text(), QStringLiteral("914"));
    }
    // Even the bushing reference that is not in the file must pass without a message.
    EXPECT_TRUE(messages().shownTexts().isEmpty());
}

TEST_F(DriveWindow, SiUnitsShowWattsAndMillimetres)
{
    gMetricUnits = true;
    setShafts(QStringLiteral("585-12-9"), { { 1.1875, 5 }, { 1.4375, 10 } });
    DriveSl2* w = open(QStringLiteral("585"), QStringLiteral("585-12-9"));
    EXPECT_TRUE(w->lblWatts->isVisibleTo(w->frameParameters));
    EXPECT_TRUE(w->lblShaftmm->isVisibleTo(w->frameParameters));
    ASSERT_TRUE(pick(w->bhpSelect, QStringLiteral(" 5.00")));
    EXPECT_EQ(w->lblWatts->text(), QStringLiteral("(3729 Watts)"));
    // 5 HP is within the rating of the 1.1875 shaft, and 1.1875 x 25.4 = 30.1625, shown unrounded.
    EXPECT_EQ(w->lblShaftmm->text(), QStringLiteral("(30.1625 mm)"));
    ASSERT_TRUE(pick(w->bhpSelect, QStringLiteral(" 7.50")));
    // At about 745.7 watts per HP, 7.5 HP comes to 5592.75, which is shown as the whole number
    // 5593.
    EXPECT_EQ(w->lblWatts->text(), QStringLiteral("(5593 Watts)"));
    gMetricUnits = false;
}

// The window left open while the units are switched on the main window shows its two unit labels
// as a window opened in the units now in force does, for the HP and shaft then chosen; nothing
// else of the window changes.
TEST_F(DriveWindow, UnitLabelsFollowASwitchOfUnits)
{
    // The destructor puts the units back however the test ends, including the early return of a
    // failed ASSERT, so later tests do not run in SI units.
    struct UnitsRestored {
        ~UnitsRestored()
        {
            gMetricUnits = false;
            gImperialUnits = true;
        }
    } restored;
    gMetricUnits = true;
    gImperialUnits = false;
    DriveSl2* w = open(QStringLiteral("GKDI"), QStringLiteral("GKDI-20"));
    ASSERT_TRUE(pick(w->bhpSelect, QStringLiteral(" 1.50")));
    w->RpmSelect->setText(QStringLiteral("1200"));
    w->show();
    w->activateWindow();
    // The switch below is about leaving this window and coming back to it, so it has to be the
    // active one before the test begins.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->lblWatts->text(), QStringLiteral("(1119 Watts)"));
    EXPECT_EQ(w->lblShaftmm->text(), QStringLiteral("(36.5125 mm)"));
    // Collects what a switch of units must leave alone. The two unit labels are left out because
    // they are meant to change.
    const auto others = [w] {
        return QStringList { w->ShaftDia->currentText(), w->bhpSelect->currentText(), w->RpmSelect->text(),
            w->txtcldist->text(), w->lblMotorRPM->text(), w->lblMotorHP->text(),
            w->mtrFrSelect->currentText() };
    };
    const QStringList before = others();

    QWidget mainWindow; // where the units are switched
    mainWindow.show();
    // The flag is the system to switch to: false for inch-pound, which hides both labels, and true
    // further down for metric, which brings them back.
    ASSERT_TRUE(testing_support::SwitchUnitsAndReturn(mainWindow, false, w));
    EXPECT_FALSE(w->lblWatts->isVisibleTo(w->frameParameters));
    EXPECT_FALSE(w->lblShaftmm->isVisibleTo(w->frameParameters));
    EXPECT_EQ(others(), before);
    // Picking another HP while the labels are hidden must not bring them back.
    ASSERT_TRUE(pick(w->bhpSelect, QStringLiteral(" 2.00")));
    EXPECT_FALSE(w->lblWatts->isVisibleTo(w->frameParameters));
    const QStringList atTwoHp = others();

    ASSERT_TRUE(testing_support::SwitchUnitsAndReturn(mainWindow, true, w));
    EXPECT_EQ(others(), atTwoHp);
    EXPECT_TRUE(w->lblWatts->isVisibleTo(w->frameParameters));
    EXPECT_TRUE(w->lblShaftmm->isVisibleTo(w->frameParameters));
    // 2 HP was picked while the label was hidden, so 1491 shows that the text is worked out afresh
    // on return; the old text would have been 1119.
    EXPECT_EQ(w->lblWatts->text(), QStringLiteral("(1491 Watts)"));
    // The expected figure is worked from the shaft now chosen, since picking 2 HP may have changed
    // it.
    EXPECT_EQ(w->lblShaftmm->text(),
        QStringLiteral("(") + vb::CStr(vb::Val(w->ShaftDia->currentText()) * 25.4) + QStringLiteral(" mm)"));
    // After both switches the label still has to follow the HP list as it did at the start.
    ASSERT_TRUE(pick(w->bhpSelect, QStringLiteral(" 1.50")));
    EXPECT_EQ(w->lblWatts->text(), QStringLiteral("(1119 Watts)"));
}

} // namespace
