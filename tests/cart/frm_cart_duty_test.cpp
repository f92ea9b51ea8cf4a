// The bench fan's duty rating from the four duty boxes, the guard on a motor choice that found
// no motor, and the reset of the bench, on a loaded cart window over the demo catalogue.

#include "cart/cart_window_fixture.h"
#include "engine_rating.h"

#include "cart/workbench_tree.h"
#include "engine/belt_drive_rating.h"
#include "engine/fan_point.h"
#include "platform/catalogue_db.h"
#include "platform/gui/product_tree.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSqlRecord>

using testing_support::CartWindowTest;
using testing_support::messages;

namespace {

// Compared as a whole, so the spacing and the punctuation count too.
const QString kOutsideLimits = QStringLiteral(
    "Warning - those performance values are outside the limits of this model!   Please change the values or "
    "select another series/model.  To stop automatic calculations, enter a zero in the CFM or SP fields");
// ConfirmMotorFound returns false when this is answered Yes, meaning back to the motor choice, and
// true for No.
const QString kNoMotorQuestion
    = QStringLiteral("You have selected a motor but based on your current motor specifications, no motor was "
                     "found.  Do you want to return to selecting a motor for this fan?");

// Loads the cart window on an empty project and drives its bench directly. benchFan and duty fill
// the boxes, RateWorkbenchFan or a focus-out event rates the fan, and results is compared with
// shown, which formats the engine's own answer for the same duty. The expected figures are thus
// calculated, not written down, and follow the catalogue. The guard and reset fixtures derive from
// this one for the loaded window, adding a product tree or a filled bench. The rating also reads
// and writes global selection values, so tests give those known contents first.
class CartDutyTest : public CartWindowTest {
protected:
    void SetUp() override
    {
        CartWindowTest::SetUp();
        projectId = addProject();
        form = loadCart(projectId);
        ASSERT_TRUE(frmCart::isLoaded());
        // Whatever loading the window showed is dropped, so that a test's message counts start
        // from zero.
        messages().clear();
        // The first 785 model by name, taken from the catalogue instead of being fixed here.
        // Should there be none, the assertion below fails in SetUp and the test body is not run.
        beltModel = gPriceDb
                        ->scalar(QStringLiteral(
                            "select [Model] from [Blowers] where [Series]='785' order by [Model]"))
                        .toString();
        ASSERT_FALSE(beltModel.isEmpty());
    }

    // The bench fan as the series and model choice leave it.
    void benchFan(const QString& series, const QString& model, bool directDrive)
    {
        // Clearing and refilling the series box would otherwise run the handlers of a series
        // choice, which could disturb the model and drive type set by hand below.
        const QSignalBlocker blocker(form->cboSeries);
        form->cboSeries->clear();
        form->cboSeries->addItem(series);
        form->cboSeries->setCurrentIndex(0);
        form->txtModel->setText(model);
        form->chkDirectDriveOnWorkBench->setChecked(directDrive);
    }

    // Takes text, not numbers, so that a test can leave a box empty or type something that is no
    // number.
    void duty(const char* cfm, const char* sp, const char* temperature = "70", const char* altitude = "0")
    {
        form->txtWorkBenchCFM->setText(QLatin1String(cfm));
        form->txtWorkBenchSP->setText(QLatin1String(sp));
        form->txtWorkBenchTemperature->setText(QLatin1String(temperature));
        form->txtWorkBenchAltitude->setText(QLatin1String(altitude));
    }

    // The order is horsepower, speed, efficiency. shown must keep the same order, since the two
    // lists are compared whole and some tests pick figures by index.
    QStringList results() const
    {
        return { form->txtWorkBenchHP->text(), form->txtWorkBenchRPM->text(), form->txtWorkBenchSE->text() };
    }

    // The bench model rated directly by the engine at a duty.
    FanPoint engineRating(float cfm, float sp, float temperature, float altitude) const
    {
        return engineRating(QStringLiteral("785"), beltModel, cfm, sp, temperature, altitude);
    }
    // This form takes the series and model as well, for fans other than the 785 belt-drive model.
    static FanPoint engineRating(
        const QString& series, const QString& model, float cfm, float sp, float temperature, float altitude)
    {
        return EngineRating(series, model, cfm, sp, temperature, altitude);
    }

    // Speed is cut to a whole number, not rounded: 1187.6 would show as 1187. Efficiency is a
    // fraction in the engine and a percentage in the box, so 0.5 becomes "50.0", while zero has no
    // leading digit and shows as ".0".
    static QStringList shown(const FanPoint& point)
    {
        return { vb::FormatSingle(point.BHP, QStringLiteral("0.00")), vb::CStr(vb::Int(point.RPM)),
            vb::FormatSingle(point.StaticEfficiency * 100, QStringLiteral("#.0")) };
    }

    frmCart* form = nullptr;
    int32_t projectId = 0;
    QString beltModel;
};

TEST_F(CartDutyTest, ABeltDriveFanIsRatedAtTheTypedDutyAndAir)
{
    benchFan(QStringLiteral("785"), beltModel, false);
    // At 120 deg F and 1000 ft the density correction shows in every figure.
    const FanPoint expected = engineRating(1500, 0.5F, 120, 1000);
    ASSERT_TRUE(expected.Valid);
    // Makes sure the correction is large enough to matter. With a factor near 1, a rating that
    // ignored temperature and altitude could still show the same figures.
    ASSERT_GT(expected.DensityFactor, 1.1F);
    duty("1500", "0.5", "120", "1000");
    // Zeroed first, so that finding the engine's factor here afterwards proves that the rating
    // stored it.
    gSelDensityFactor = 0;
    form->RateWorkbenchFan();
    EXPECT_EQ(results(), shown(expected));
    // Comparing two sets of zeros would also succeed, so the figures are checked to be real ones.
    EXPECT_NE(results()[0], QStringLiteral("0.00"));
    EXPECT_NE(results()[1], QStringLiteral("0"));
    EXPECT_EQ(gSelDensityFactor, expected.DensityFactor);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// A plenum fan on the bench is rated with the plenum answers it came with (a kept line's), not
// with those the wizard gave the search on screen since, which here mark its size unusable.
TEST_F(CartDutyTest, APlenumFanIsRatedWithTheAnswersItCameWith)
{
    const QString model = QStringLiteral("XQJ-24");
    // Puts the given answers into the globals the engine reads and rates the fan at once. The
    // expected points have to be worked out before the loop below, which overwrites those globals
    // with the search's values.
    const auto rate = [&model](double loss, double rpmFactor, double bhpFactor) {
        gPlenumApplyOutletLoss = gPlenumApplyWallFactors = true;
        gPlenumOutletLoss = loss;
        gPlenumRpmFactor[24] = rpmFactor;
        gPlenumBhpFactor[24] = bhpFactor;
        return engineRating(QStringLiteral("XQJ-AF"), model, 6000, 2.5F, 70, 0);
    };
    PlenumAnswers kept;
    kept.given = true;
    kept.model = model;
    kept.outletLoss = 0.25;
    kept.cfm = 6000;
    kept.rpmFactor = 1.04;
    kept.bhpFactor = 1.07;
    // A fan without answers of its own is expected to rate as with no outlet loss and factors of
    // 1. It must not fall back on the search's values.
    const struct {
        const char* name;
        PlenumAnswers answers;
        FanPoint expected;
    } cases[] = {
        { "kept_answers", kept, rate(0.25, 1.04, 1.07) },
        { "none", PlenumAnswers(), rate(0, 1, 1) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.expected.Valid);
        // The search on screen: another plenum's loss, and size 24 too big for it.
        gSelCfm = 2500;
        // Loss and factors differ from both sets of expected answers. Were they used by mistake,
        // the figures would not match.
        gPlenumOutletLoss = 0.64;
        gPlenumRpmFactor[24] = gPlenumBhpFactor[24] = -1;
        benchFan(QStringLiteral("XQJ-AF"), model, false);
        form->mBenchPlenum = c.answers;
        duty("6000", "2.5");
        form->RateWorkbenchFan();
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        EXPECT_EQ(results(), shown(c.expected));
        // The search keeps its answers.
        EXPECT_EQ(gSelCfm, 2500);
        EXPECT_DOUBLE_EQ(gPlenumOutletLoss, 0.64);
        EXPECT_DOUBLE_EQ(gPlenumRpmFactor[24], -1);
    }
    // The globals outlast the test, so the loss and the factors go back to the values that change
    // nothing.
    gPlenumOutletLoss = 0;
    gPlenumRpmFactor.fill(1);
    gPlenumBhpFactor.fill(1);
}

TEST_F(CartDutyTest, NothingIsRatedWithoutModelAirflowOrPressure)
{
    struct Case {
        const char* name;
        bool model;
        const char* cfm;
        const char* sp;
    };
    const Case cases[] = {
        { "cfm_typed_sp_still_zero", true, "1500", "0" },
        { "sp_typed_cfm_empty", true, "", "0.5" },
        { "text_that_is_no_number", true, "abc", "0.5" },
        { "no_model", false, "1500", "0.5" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        benchFan(QStringLiteral("785"), c.model ? beltModel : QString(), false);
        duty(c.cfm, c.sp);
        // A stale figure, so that the zeros below must have been written by this call. The 7 works
        // the other way round: it has to survive, because without a rating there is no new density
        // factor.
        form->txtWorkBenchHP->setText(QStringLiteral("9.99"));
        gSelDensityFactor = 7;
        form->RateWorkbenchFan();
        EXPECT_EQ(results(), (QStringList { "0.00", "0", ".0" }));
        EXPECT_EQ(gSelDensityFactor, 7);
    }
    // Checked once after the loop. The list is not cleared between cases, so a message from any of
    // the four would still be in it.
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(CartDutyTest, ADutyOutsideTheModelsLimitsWarnsAndShowsZeros)
{
    benchFan(QStringLiteral("785"), beltModel, false);
    const FanPoint expected = engineRating(500000, 40, 70, 0);
    // Confirms that the engine itself rejects 500000 CFM at 40 SP, so the warning is tested
    // against a duty that is really outside the limits.
    ASSERT_FALSE(expected.Valid);
    duty("500000", "40");
    messages().setNextAnswer(platform::ResultOk);
    form->RateWorkbenchFan();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().text, kOutsideLimits);
    EXPECT_EQ(messages().shown().first().icon(), platform::MsgInformation);
    EXPECT_EQ(messages().shown().first().buttons(), platform::MsgOk);
    EXPECT_EQ(results()[0], QStringLiteral("0.00"));
    EXPECT_EQ(results()[1], QStringLiteral("0"));
    // The efficiency stays as the rating left it.
    EXPECT_EQ(results()[2], vb::FormatSingle(expected.StaticEfficiency * 100, QStringLiteral("#.0")));
    // Unlike a duty that is not rated at all, a rejected one still stores its density factor.
    EXPECT_EQ(gSelDensityFactor, expected.DensityFactor);
}

// A duty whose figures the fan curve cannot even hold (1e39 CFM, past what a Single holds) is outside
// the model's limits: one leave of the box gives the warning alone, and zeros.
TEST_F(CartDutyTest, ADutyPastWhatTheCurveHoldsIsOutsideTheLimitsOnce)
{
    benchFan(QStringLiteral("785"), beltModel, false);
    // A Single ends at about 3.4e38. So 1e39 does not fit in one, while 1e38 does and is still far
    // beyond the curve. Both must end in the same warning.
    for (const char* cfm : { "1e39", "1e38" }) {
        SCOPED_TRACE(cfm);
        messages().clear();
        duty(cfm, "0.5");
        form->txtWorkBenchHP->setText(QStringLiteral("9.99"));
        form->txtWorkBenchRPM->setText(QStringLiteral("999"));
        messages().setNextAnswer(platform::ResultOk);
        QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(form->txtWorkBenchCFM, &leave);
        // Comparing the whole list also rules out a second box, such as an error message beside
        // the warning.
        EXPECT_EQ(messages().shownTexts(), QStringList { kOutsideLimits });
        EXPECT_EQ(results()[0], QStringLiteral("0.00"));
        EXPECT_EQ(results()[1], QStringLiteral("0"));
    }
}

TEST_F(CartDutyTest, ADirectDriveFanShowsItsMotorAndHighSpeed)
{
    // Takes the first model with a motor and a high speed above zero, so the expected figures
    // cannot be confused with an empty result. If no row is found, value(0) gives an empty record
    // and the check on the model name stops the test.
    const QSqlRecord row
        = gDbfDb
              ->rows(
                  QStringLiteral("select [MODEL], [MOTOR_HP], [HI_RPM] from [DDModels] where [MOTOR_HP] > 0 "
                                 "and [HI_RPM] > 0 order by rowid limit 1"))
              .value(0);
    const QString model = row.value(0).toString().trimmed();
    ASSERT_FALSE(model.isEmpty());
    benchFan(QStringLiteral("DD"), model, true);
    // Airflow and pressure are not needed, nor tested.
    duty("0", "0");
    form->RateWorkbenchFan();
    // Horsepower and speed come straight from the model's row. No efficiency is worked out for a
    // direct-drive fan, hence ".0".
    EXPECT_EQ(results(),
        (QStringList { vb::FormatSingle(row.value(1).toFloat(), QStringLiteral("0.00")),
            vb::CStr(vb::Int(row.value(2).toFloat())), QStringLiteral(".0") }));
    EXPECT_TRUE(messages().shown().isEmpty());

    // A model the speed-tap data do not know: the rating says so, and the boxes show zeros.
    form->txtModel->setText(QStringLiteral("ZZZ-NONE"));
    // The bench is still set to direct drive, so just the model name changes between the two
    // ratings.
    messages().setNextAnswer(platform::ResultOk);
    form->RateWorkbenchFan();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().last().text, QStringLiteral("Error - Could not find DD Model Match"));
    EXPECT_EQ(results(), (QStringList { "0.00", "0", ".0" }));
}

TEST_F(CartDutyTest, LeavingAnyDutyBoxRatesTheFanEvenUnchanged)
{
    benchFan(QStringLiteral("785"), beltModel, false);
    duty("1500", "0.5");
    const QStringList expected = shown(engineRating(1500, 0.5F, 70, 0));
    for (QLineEdit* box : { form->txtWorkBenchCFM, form->txtWorkBenchSP, form->txtWorkBenchAltitude,
             form->txtWorkBenchTemperature }) {
        SCOPED_TRACE(box->objectName().toStdString());
        // The result boxes are emptied in each round, so the expected figures can come only from a
        // rating made by this very leave. The duty text stays as it was, which shows that no edit
        // is needed.
        for (QLineEdit* result : { form->txtWorkBenchHP, form->txtWorkBenchRPM, form->txtWorkBenchSE })
            result->clear();
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
        // sendEvent runs the handler before it returns, so the results can be read on the next
        // line.
        QCoreApplication::sendEvent(box, &leave);
        EXPECT_EQ(results(), expected);
    }
}

TEST_F(CartDutyTest, AFailingRatingOnLeavingABoxIsReported)
{
    // A direct-drive fan is chosen because its data come from gDbfDb, which the next line takes
    // away. The model name does not matter, as the lookup itself fails.
    benchFan(QStringLiteral("DD"), QStringLiteral("ANY"), true);
    gDbfDb.reset();
    messages().setNextAnswer(platform::ResultOk);
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(form->txtWorkBenchCFM, &leave);
    // The error has to be turned into a message inside the focus handler, because Qt does not
    // support exceptions passing through its event delivery.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().icon(), platform::MsgCritical);
    EXPECT_FALSE(messages().shown().first().text.isEmpty());
}

// ---- The guard ----------------------------------------------------------------------------

class CartGuardTest : public CartDutyTest {
protected:
    // Blower, motor line (line 2) and one motor group.
    void motorTree(const QString& motorText, bool checked)
    {
        ClearTreeItems();
        int16_t n = 0;
        const char* lines[][2] = { { "BLOWER", "Blower:  $900.00" }, { "Motor/Drives", "Motor/Drives" },
            { "Motor HP", "Motor HP" } };
        for (int i = 0; i < 3; ++i) {
            // AppendTreeLine advances n, which ends at 3 and becomes the item count. The levels 0,
            // 1 and 2 nest the lines, putting Motor HP under Motor/Drives, the one line with a
            // check box.
            TreeItem& item = AppendTreeLine(n);
            item.Category = QLatin1String(lines[i][0]);
            item.Caption = QLatin1String(lines[i][1]);
            item.Level = int16_t(i);
            item.HasCheckBox = i == 1;
            item.InTree = true;
        }
        gTreeItemCount = n;
        gTreeMarkers.MotorLine = 2;
        CreateTreeNodes(*form->pvTree);
        const int node = form->pvTree->findKey(TreeNodeKey(2));
        // Changed on the node after the tree is built, while the item's Caption stays
        // "Motor/Drives". The guard therefore has to read the node's text, as the item's would be
        // the same in each case.
        form->pvTree->setText(node, motorText);
        form->pvTree->setCheckState(node, checked ? 1 : 0);
    }
};

TEST_F(CartGuardTest, TheGuardDecidesFromTheMotorNodesText)
{
    struct Case {
        const char* name;
        const char* text;
        bool checked;
        bool asks;
    };
    // The texts that pass carry a part number in brackets, a price, a suggested horsepower or
    // "Quote" with a capital. "call for a quote" asks, so the match depends on case. The last row
    // has the same text as one that asks, but its unchecked box is enough to pass.
    const Case cases[] = {
        { "motor_found_and_priced", "Motor/Drives: ODP 1 HP 1 Phase  Fr 56 115/230 volts [M1-56]:  $350.00",
            true, false },
        { "motor_found_at_price_0_no_drives", "Motor/Drives: ODP 1 HP 1 Phase  Fr 56 115/230 volts [M1-56]",
            true, false },
        { "drives_priced_motor_to_quote",
            "Motor/Drives: TEFC 1 HP 3 Phase  Fr 56 :  $120.00 Call for Motor Quote!", true, false },
        { "incomplete_with_suggested_hp", "Motor/Drives: Selection Incomplete [1.5 HP suggested]", true,
            false },
        { "incomplete_without_suggestion", "Motor/Drives: Selection Incomplete", true, true },
        { "complete_but_no_motor_row", "Motor/Drives: ODP 1 HP 1 Phase  Fr 56 ", true, true },
        { "quote_in_lower_case", "Motor/Drives: call for a quote", true, true },
        { "motor_line_not_checked", "Motor/Drives: Selection Incomplete", false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        motorTree(QLatin1String(c.text), c.checked);
        messages().clear();
        // With No as the answer the guard returns true in each case, so what tells the cases apart
        // is the number of messages, not the return value.
        if (c.asks)
            messages().setNextAnswer(platform::ResultNo);
        EXPECT_TRUE(form->ConfirmMotorFound());
        ASSERT_EQ(messages().shown().size(), c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(messages().shown().first().text, kNoMotorQuestion);
            EXPECT_EQ(messages().shown().first().buttons(), platform::MsgYesNo);
            EXPECT_EQ(messages().shown().first().icon(), platform::MsgExclamation);
        }
    }
}

TEST_F(CartGuardTest, YesGoesBackToTheMotorChoiceAndNoGoesOn)
{
    // The same tree serves both answers: the guard asks afresh on each call and remembers nothing
    // from the first.
    motorTree(QStringLiteral("Motor/Drives: Selection Incomplete"), true);
    messages().setNextAnswer(platform::ResultYes);
    EXPECT_FALSE(form->ConfirmMotorFound());
    messages().setNextAnswer(platform::ResultNo);
    EXPECT_TRUE(form->ConfirmMotorFound());
}

TEST_F(CartGuardTest, AModelWithoutAMotorBranchPasses)
{
    motorTree(QStringLiteral("Motor/Drives: Selection Incomplete"), true);
    // The motor line of a previous build still shows; the marker says this model has none.
    gTreeMarkers.MotorLine = -1;
    EXPECT_TRUE(form->ConfirmMotorFound());
    gTreeMarkers.MotorLine = 0;
    EXPECT_TRUE(form->ConfirmMotorFound());
    EXPECT_TRUE(messages().shown().isEmpty());
}

// ---- The reset ----------------------------------------------------------------------------

class CartResetTest : public CartDutyTest {
protected:
    // A bench fan with a motor chosen, a handed-over motor, a line shown and the series pictured.
    void fillBench()
    {
        // Each field gets a value other than its empty state, so that one the reset misses is
        // noticed.
        form->lblMotorStatus->setText(QStringLiteral("Motor/Drives included (Mounted)"));
        form->mMotorVolts = 460;
        form->mMotorPhase = QStringLiteral("3 Phase");
        form->mMotorType = QStringLiteral("TEFC");
        form->mMotorHp = 2;
        form->mMotorRpm = 1750;
        form->mMotorFrame = 145;
        form->mMotorSelected = true;
        form->mSuggestedMotorHp = 1.5;
        form->mTransferMotorHp = 3;
        form->mTransferMotorType = QStringLiteral("ODP");
        form->mTransferMotorPhase = QStringLiteral("1 Phase");
        form->mTransferMotorVolts = 230;
        form->mTransferMotorRpm = 3450;
        form->mTransferMotorFrame = 56;
        form->mMotorPartNumber = QStringLiteral("M2-145T");
        form->mUnmountedNotice = true;
        form->mDriveBelt = QStringLiteral("A42");
        form->mPlatformNotAssembled = true;
        form->txtDescription->setText(QStringLiteral("Inlet guard"));
        form->txtNotes->setPlainText(QStringLiteral("Galvanized wire"));
        QPixmap picture(20, 10);
        picture.fill(Qt::blue);
        form->imgOption->setPixmap(picture);
        form->imgOption->show();
        form->picSeries->setPixmap(picture);
        form->picSeries->show();
        form->txtBlowerNotes->setPlainText(QStringLiteral("Series notes"));
        form->txtBlowerDescription->setText(QStringLiteral("Inline blower"));
        // Set directly, with no tree built from it. The two values just serve to show later that
        // the reset does not touch the tree items.
        gTreeItemCount = 7;
        gTreeItems[1].Caption = QStringLiteral("Blower");
        // Wrong on purpose: the reset must put the window's own project number back. The group
        // number 4 likewise has to become -1, the value for a bench fan tied to no cart group.
        gOrderId = 0;
        gBenchGroupId = 4;
    }

    // Holds what both reset tests have in common. What depends on the series box, the picture and
    // the fan's texts, is checked by each test itself.
    void expectCleared()
    {
        EXPECT_TRUE(form->lblMotorStatus->text().isEmpty());
        EXPECT_EQ(form->mMotorVolts, 0);
        EXPECT_TRUE(form->mMotorPhase.isEmpty());
        EXPECT_TRUE(form->mMotorType.isEmpty());
        EXPECT_EQ(form->mMotorHp, 0);
        EXPECT_EQ(form->mMotorRpm, 0);
        EXPECT_EQ(form->mMotorFrame, 0);
        EXPECT_FALSE(form->mMotorSelected);
        EXPECT_EQ(form->mSuggestedMotorHp, 0);
        EXPECT_EQ(form->mTransferMotorHp, 0);
        EXPECT_TRUE(form->mTransferMotorType.isEmpty());
        EXPECT_TRUE(form->mTransferMotorPhase.isEmpty());
        EXPECT_EQ(form->mTransferMotorVolts, 0);
        EXPECT_EQ(form->mTransferMotorRpm, 0);
        EXPECT_EQ(form->mTransferMotorFrame, 0);
        EXPECT_TRUE(form->txtDescription->text().isEmpty());
        EXPECT_TRUE(form->txtNotes->toPlainText().isEmpty());
        EXPECT_TRUE(form->imgOption->pixmap().isNull());
        EXPECT_EQ(gOrderId, projectId);
        EXPECT_EQ(gBenchGroupId, -1);
        // Left alone: the tree, the motor part, the notice, the drive and the platform flag.
        EXPECT_EQ(form->mMotorPartNumber, QStringLiteral("M2-145T"));
        EXPECT_TRUE(form->mUnmountedNotice);
        EXPECT_EQ(form->mDriveBelt, QStringLiteral("A42"));
        EXPECT_TRUE(form->mPlatformNotAssembled);
        EXPECT_EQ(gTreeItemCount, 7);
        EXPECT_EQ(gTreeItems[1].Caption, QStringLiteral("Blower"));
    }
};

TEST_F(CartResetTest, WithASeriesChosenTheSeriesPictureAndFanTextsStay)
{
    // The series goes in before fillBench, and it is the one thing that differs from the next
    // test.
    benchFan(QStringLiteral("785"), beltModel, false);
    fillBench();
    form->ResetWorkbench();
    expectCleared();
    // isHidden tells whether the picture itself was hidden. isVisible would also be false whenever
    // the window around it is not on screen.
    EXPECT_FALSE(form->picSeries->isHidden());
    EXPECT_FALSE(form->picSeries->pixmap().isNull());
    EXPECT_EQ(form->txtBlowerNotes->toPlainText(), QStringLiteral("Series notes"));
    EXPECT_EQ(form->txtBlowerDescription->text(), QStringLiteral("Inline blower"));
}

TEST_F(CartResetTest, WithoutASeriesTheSeriesPictureAndFanTextsGo)
{
    {
        // The inner block ends the signal blocker before the bench is filled, so just the change
        // to no series, index -1, goes unannounced.
        const QSignalBlocker blocker(form->cboSeries);
        form->cboSeries->setCurrentIndex(-1);
    }
    fillBench();
    form->ResetWorkbench();
    expectCleared();
    // Hiding the picture is not enough: the pixmap must go as well, or the old series would
    // reappear the next time the box is shown.
    EXPECT_TRUE(form->picSeries->isHidden());
    EXPECT_TRUE(form->picSeries->pixmap().isNull());
    EXPECT_TRUE(form->txtBlowerNotes->toPlainText().isEmpty());
    EXPECT_TRUE(form->txtBlowerDescription->text().isEmpty());
}

} // namespace
