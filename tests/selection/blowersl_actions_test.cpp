// The action buttons of the blower selection on the demo program folder: the common preamble
// (selection globals in both units, the needed motor HP from Torque.Dbf and [Blowers]), Web Info,
// Image and Drawing reaching the shell and the picture windows (the arrangement picker first for
// GK), the wall-factor message of AMCA Rating, Drives and the hidden drive run through a
// stand-in drive window, and the actions left greyed.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "engine/engine_globals.h"
#include "engine/series_pages.h"
#include "platform/catalogue_db.h"
#include "platform/dbf_file.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/shell_service.h"
#include "platform/sql_database.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/cart_transfer_seam.h"
#include "selection/drive_seam.h"
#include "selection/frm_amca_rating_info.h"
#include "selection/frm_arrangement_pickers.h"
#include "selection/frm_fan_curve_insert.h"
#include "selection/frm_selection_report.h"
#include "selection/frm_xqj_wizard.h"
#include "selection/picture_windows.h"
#include "selection/quick_submittal_seam.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTimer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using testing_support::dialogs;
using testing_support::messages;
using testing_support::shell;

namespace {

// Passing a null receiver delivers the pending deferred deletes of every object in the thread.
// Code called straight from a test body returns to no event loop, so without this call a window
// closed with deleteLater would stay alive into the next pass or test.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QString kWallFactorMessage = QStringLiteral(
    "AMCA Certified Ratings are not applicable when Wall Proximity Correction Factors are used.");

// Closes a dialog once it shows modally; counts how often it did. The timer is the closer's, so
// a dialog that never shows leaves nothing behind for a later test.
template <typename Dialog> class DialogCloser {
public:
    // Create the closer before the call that opens the dialog. The zero timer cannot fire until an
    // event loop runs, and the first one to run is normally the modal loop that call starts.
    explicit DialogCloser(std::function<void(Dialog*)> inspect = nullptr)
    {
        // One shot only: if the dialog is not visible when the timer fires, the closer gives up
        // and shown() stays 0. It does not wait for a dialog that appears later.
        mTimer.setSingleShot(true);
        mTimer.setInterval(0);
        // The lambda holds this, which is sound because the timer is a member: destroying the
        // closer destroys the timer, and the connection goes with it.
        QObject::connect(&mTimer, &QTimer::timeout, [this, inspect] {
            if (!Dialog::isLoaded() || !Dialog::instance()->isVisible())
                return;
            ++mShown;
            // The inspection runs before close(), while the dialog still has its visible, modal
            // state. Results must be copied out here, since the dialog may be gone once the click
            // handler returns.
            if (inspect)
                inspect(Dialog::instance());
            // Closing ends the modal loop, so the blocked click handler returns and the test
            // continues. Without it the test would hang.
            Dialog::instance()->close();
        });
        mTimer.start();
    }
    int shown() const { return mShown; }

private:
    QTimer mTimer;
    int mShown = 0;
};

// Each test runs on its own copy of the demo folder, with rows added for invented TST models, so
// expected values do not hang on the shipped catalogue. The seams are process-wide functions that
// tests replace, and TearDown puts them back.
class BlowerslActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An empty path means that the copy could not be opened. The assertion then leaves SetUp
        // before anything touches the databases.
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        // Empty functions stand in for the direct-drive window and the plenum wizard, so choosing
        // a plenum series such as XQJ or XQJDC cannot bring up a real window in the middle of a
        // test.
        Blowersl::directDriveWindow() = [] {};
        Blowersl::plenumWizard() = [] {};
        // The minimums are picked around the needs used below: 5.0 lies above a need of 3.3, while
        // 0.5 lies below a need of 2.3.
        writeDbf("Torque.DBF", { { "MODEL", 'C', 20, 0 }, { "MIN_HP", 'N', 6, 2 } },
            { { "TST-5", 5.0 }, { "TST-7", 5.0 }, { "TST-3", 0.5 } });
        // The MODEL value is the whole arrangement key, not the bare model. It has to equal what
        // the GK picker leaves in gArrangementKey, or the drawing would not be found.
        writeDbf("Rotation.DBF", { { "MODEL", 'C', 30, 0 }, { "DRAWING", 'C', 40, 0 } },
            { { "THD CCW GK-20", "GKTHDCCW20.wmf" } });
        // The drawing named in the Rotation row has to exist as a file, so the GK drawing is
        // copied under that name. QFile::copy does not overwrite: a file already there would stay
        // as it is.
        QFile::copy(platform::resolvePath(gDataPath, QStringLiteral("drawing/GK.wmf")),
            QDir(gDataPath).filePath(QStringLiteral("drawing/GKTHDCCW20.wmf")));
        // Minimum horsepower by model, and by shaft diameter where a model has two rows.
        const QString insert = QStringLiteral(
            "insert into [Blowers] ([Series], [Model], [Shaft Diameter], [Minimum HP]) values (?, ?, ?, ?)");
        // TST-7 also has 5.0 in the torque table, so a result of 7.5 shows which of the two
        // sources wins.
        gPriceDb->execute(insert, { "TST", "TST-7", 1.1875, 7.5 });
        gPriceDb->execute(insert, { "TST", "TST-1", 1.1875, 2.0 });
        // The order of the two TST-1 rows matters: the 1.1875 inch row with 2.0 HP goes in first,
        // and the cases without a matching shaft expect that first row.
        gPriceDb->execute(insert, { "TST", "TST-1", 1.4375, 10.0 });
        // The null variant stores a database NULL, which is a different case from a missing row.
        gPriceDb->execute(insert, { "TST", "TST-2", 1.0, QVariant() });
    }
    // This also runs after a failed ASSERT has left a test early, so it covers the seam resets
    // that such a test skipped. gDrive, the unit flags and the selection globals are not put back
    // here.
    void TearDown() override
    {
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        if (frmPicture::isLoaded())
            delete frmPicture::instance();
        if (frmDrawing::isLoaded())
            delete frmDrawing::instance();
        if (frmGKSeriesUtility::isLoaded())
            delete frmGKSeriesUtility::instance();
        // Deletes posted by the closing windows are carried out now, while the seams of this test
        // are still in place.
        flushDeletes();
        Blowersl::directDriveWindow() = nullptr;
        // The functions a test stores in these seams point to its local variables, which no longer
        // exist at this point. Fresh seam objects drop them before other code can call them.
        DriveWindow() = DriveWindowSeam();
        CartTransfer() = CartTransferSeam();
        QuickSubmittal() = QuickSubmittalSeam();
        Blowersl::plenumWizard() = [] { frmXQJWizard::showWizard(); };
    }

    // Writes a whole table, replacing any rows it had. The call inside is qualified with
    // platform:: because this member hides the free function of the same name.
    void writeDbf(const char* file, const QList<platform::DbfField>& fields, const QList<QVariantList>& rows)
    {
        platform::DbfTable table;
        table.fields = fields;
        table.rows = rows;
        // Over the shipped table when there is one, whatever the letter case of its file.
        const QString name = QString::fromLatin1(file);
        // Writing to a fixed name could leave two files that differ only in letter case, such as
        // Torque.Dbf and Torque.DBF, on a file system that tells them apart. Asking the database
        // for the path avoids that.
        const QString path = gDbfDb->hasTable(name)
            ? gDbfDb->tablePath(name)
            : QDir(gDataPath).filePath(QStringLiteral("Database/") + name);
        platform::writeDbf(path, table);
        // The database is already open, so it must be told to read the changed file again.
        // Otherwise queries could still answer from the rows it loaded before.
        gDbfDb->reloadTable(name);
    }

    // One result row, the chosen one: result k = 1 of the ranked list; columns 5-7 as shown.
    Blowersl* chooseRow(
        const char* series, const char* model, const char* rpm, const char* power, const char* se)
    {
        Blowersl* f = Blowersl::instance();
        // The grid may not exist yet on the window. One made here has the window as its parent and
        // is deleted with it.
        if (!f->grdModels)
            f->grdModels = new QTableWidget(f);
        // Both the grid and its selection model are silenced, because setCurrentCell makes each of
        // them emit. A handler listening to them would otherwise run on a half-filled row, before
        // the rank arrays below are set. The blockers let go when the function returns.
        QSignalBlocker quiet(f->grdModels);
        QSignalBlocker quietSelection(f->grdModels->selectionModel());
        // There are 11 cells to fill. A grid that already has more columns keeps them.
        f->grdModels->setColumnCount(std::max(11, f->grdModels->columnCount()));
        f->grdModels->setRowCount(1);
        // The first cell is the rank k as text, which ties the row to index 1 of the rank arrays.
        // Speed, power and efficiency are strings, as the grid shows them, and power is in the
        // unit system in force: HP or watts.
        const QStringList cells = { "1", QString::fromLatin1(model), "", "", "", QString::fromLatin1(rpm),
            QString::fromLatin1(power), QString::fromLatin1(se), "80", "12.5", "1" };
        // The grid owns its items and deletes the one a new item replaces, so repeated calls for
        // the same window do not leak.
        for (int c = 0; c < cells.size(); ++c)
            f->grdModels->setItem(0, c, new QTableWidgetItem(cells[c]));
        f->grdModels->setCurrentCell(0, 1);
        // The ranked list counts from 1, so element 0 is left alone. The series comes from here,
        // as no cell of the row holds it.
        f->mRankSeries[1] = QString::fromLatin1(series);
        f->mRankModel[1] = QString::fromLatin1(model);
        f->mRankCount = 1;
        return f;
    }

    testing_support::TempFolder mTemp;
    QString mHome;
};

// The base need is brake horsepower times the factor, for example 2.0 x 1.15 = 2.3. A larger
// torque minimum raises it to just under that minimum, and a larger [Blowers] minimum raises it to
// the full value.
TEST_F(BlowerslActions, NeededMotorHpFromTorqueAndTheBlowersTable)
{
    struct Case {
        const char* name;
        const char* model;
        float bhp;
        double shaftInches;
        float expected;
    };
    // Dividing by 1.15 makes the need come out at 3.3. For TST-5 the minimum of 5.0 is larger, so
    // 4.99 is expected. TST-7 starts the same way, but its [Blowers] minimum of 7.5 decides. TST-2
    // has a NULL minimum, which counts as 0 and leaves 1.0 x 1.15 = 1.15.
    const Case cases[] = {
        { "rated_need_only", "TST-9", 2.0f, 0, 2.0f * 1.15f },
        { "torque_minimum_just_under", "TST-5", 3.3f / 1.15f, 0, 5.0f - 0.01f },
        { "torque_below_need", "TST-3", 2.0f, 0, 2.0f * 1.15f },
        { "minimum_hp_overrides_torque", "TST-7", 3.3f / 1.15f, 1.1875, 7.5f },
        { "row_of_the_shaft", "TST-1", 1.0f, 1.4375, 10.0f },
        { "other_shaft_row", "TST-1", 1.0f, 1.1875, 2.0f },
        { "unknown_shaft_first_row", "TST-1", 1.0f, 2.0, 2.0f },
        { "no_shaft_first_row", "TST-1", 1.0f, 0, 2.0f },
        { "null_minimum_counts_zero", "TST-2", 1.0f, 1.0, 1.15f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The float comparison allows only a few units in the last place, so 4.99 and 5.0 remain
        // clearly different results.
        EXPECT_FLOAT_EQ(NeededMotorHp(QLatin1String(c.model), c.bhp, 1.15f, c.shaftInches), c.expected);
    }
}

// The preamble has no entry of its own here, so it is reached through Web Info, which afterwards
// only calls the shell.
TEST_F(BlowerslActions, PreambleSetsTheSelectionInBothUnits)
{
    struct Case {
        bool imperial;
        const char* series;
        const char* power;
        float bhp;
        bool pulleyEmptied;
    };
    // The third case converts 745 W x 0.00134102 = 0.9991, which rounds to 1.00 HP. The power is
    // rounded to two decimals after conversion, so the expected values are whole numbers.
    const Case cases[] = {
        { true, "GK", "3.25", 3.25f, false },
        { false, "GK", "2237", 3.0f, false }, // 2237 W x 0.00134102 = 2.9998 -> 3.00
        { false, "XQJDC", "745", 1.0f, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        // The two unit flags are separate globals and have to be set as opposites.
        gImperialUnits = c.imperial;
        gMetricUnits = !c.imperial;
        // The pulley and the flag start with the values the preamble is expected to change.
        // Starting empty or false, the checks below would pass even if it did nothing.
        gDrive.BlowerPulley = QStringLiteral("2AK36");
        gFromDirectDriveScreen = true;
        Blowersl* f = chooseRow(c.series, "TST-9", "1450", c.power, "68.2");
        // The recorder keeps its calls from pass to pass. Clearing it makes the expected count of
        // 1 hold for each case.
        shell().calls.clear();
        f->Command7_Click(0);
        EXPECT_EQ(gSelSeries, QLatin1String(c.series));
        EXPECT_EQ(gSelModel, QStringLiteral("TST-9"));
        EXPECT_FLOAT_EQ(gSelRpm, 1450.0f);
        EXPECT_FLOAT_EQ(gSelBhp, c.bhp);
        EXPECT_FLOAT_EQ(gSelStaticEfficiency, 68.2f); // percent
        EXPECT_FALSE(gFromDirectDriveScreen);
        EXPECT_EQ(gDrive.BlowerPulley.isEmpty(), c.pulleyEmptied);
        // The fixture adds no torque or [Blowers] row for TST-9, so the needed power is the factor
        // times the brake horsepower, with no minimum on top.
        EXPECT_FLOAT_EQ(f->mNeededMotorHp, gMotorHpFactor * c.bhp);
        // Web Info opens the series page through the shell.
        ASSERT_EQ(shell().calls.size(), 1);
        EXPECT_EQ(shell().calls[0].verb, QStringLiteral("url"));
        EXPECT_TRUE(shell().calls[0].target.startsWith(QLatin1String("http")))
            << shell().calls[0].target.toStdString();
    }
    EXPECT_TRUE(messages().shown().isEmpty());
}

// A series page that no program on the computer opens is said, in the words Help and the
// Library use; before, the button did nothing and said nothing.
TEST_F(BlowerslActions, WebInfoSaysSoWhenNoProgramOpensThePage)
{
    gImperialUnits = true;
    gMetricUnits = false;
    // The expected address comes from the same lookup, so the test does not depend on what the
    // demo row holds. The two assertions make sure that it is a web address from the price
    // database.
    const SeriesPage page = FindSeriesPage(QStringLiteral("GK"));
    ASSERT_TRUE(page.fromPriceDatabase); // the demo's [Series] row
    ASSERT_TRUE(platform::isWebAddress(page.address)) << page.address.toStdString();
    Blowersl* f = chooseRow("GK", "GK-30", "1450", "3.25", "68.2");
    shell().calls.clear();
    shell().result = false;
    // The answer is queued before the click, because the message is shown and answered inside the
    // handler.
    messages().setNextAnswer(platform::ResultOk);
    f->Command7_Click(0);
    // This is put back before the assertions: a failing ASSERT leaves the test at once, and
    // TearDown does not reset the shell result.
    shell().result = true;
    ASSERT_EQ(shell().calls.size(), 1);
    EXPECT_EQ(shell().calls[0].target, page.address);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text,
        QStringLiteral("No program on this computer could open ") + page.address + QLatin1Char('.'));
}

TEST_F(BlowerslActions, AMissingTorqueTableEndsTheActionWithItsError)
{
    Blowersl* f = chooseRow("GK", "GK-30", "1450", "3.25", "68.2");
    QFile::remove(gDbfDb->tablePath(QStringLiteral("Torque")));
    // The open database may still hold the table in memory. Opening the folder anew gives one that
    // has not seen the file.
    gDbfDb = platform::CatalogueDb::openFolder(QDir(gDataPath).filePath(QStringLiteral("Database")));
    messages().setNextAnswer(platform::ResultOk);
    f->Command7_Click(0);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown()[0].text.contains(QLatin1String("Torque")))
        << messages().shown()[0].text.toStdString();
    // The error comes from the common preamble, which runs before the action itself, so Web Info
    // must not have reached the shell.
    EXPECT_TRUE(shell().calls.isEmpty());
}

TEST_F(BlowerslActions, ImageAndDrawingReachThePictureWindows)
{
    gImperialUnits = true;
    Blowersl* f = chooseRow("GK", "GK-20", "1450", "3.25", "68.2");
    f->Command7_Click(1);
    ASSERT_TRUE(frmPicture::isLoaded());
    EXPECT_TRUE(frmPicture::instance()->isVisible());

    // GK asks for the arrangement first; the drawing is the chosen arrangement's.
    dialogs().nextModalSteps.push_back([] {
        // This step runs in place of the picker's modal loop. Form_Activate has to be called by
        // hand because the window is not really shown, and Select then takes the arrangement it
        // has preselected.
        ArrangementPicker* p = frmGKSeriesUtility::instance();
        p->Form_Activate();
        p->cmdSelect_Click();
        return 0;
    });
    f->Command7_Click(2);
    EXPECT_EQ(dialogs().calls, QStringList({ "modal:frmGKSeriesUtility" }));
    EXPECT_EQ(gArrangementKey, QStringLiteral("THD CCW GK-20"));
    ASSERT_TRUE(frmDrawing::isLoaded());
    // The title carries the full arrangement key, not the model GK-20 from the grid, which shows
    // that the picker's choice reached the drawing window.
    EXPECT_EQ(frmDrawing::instance()->windowTitle(), QStringLiteral("Drawing for Model THD CCW GK-20"));
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    // A null override cursor means that any wait cursor set during loading was taken off again.
    EXPECT_FALSE(QApplication::overrideCursor());
}

TEST_F(BlowerslActions, CancelledArrangementShowsNoDrawing)
{
    gImperialUnits = true;
    Blowersl* f = chooseRow("GKRM", "GK-20RM", "1450", "3.25", "68.2");
    dialogs().nextModalSteps.push_back([] {
        // Cancel is pressed without activating the form, so no arrangement is chosen and the
        // action has to end before the drawing.
        frmGKSeriesRM::instance()->cmdCancel_Click();
        return 0;
    });
    f->Command7_Click(2);
    EXPECT_EQ(dialogs().calls, QStringList({ "modal:frmGKSeriesRM" }));
    EXPECT_FALSE(frmDrawing::isLoaded());
    EXPECT_TRUE(messages().shown().isEmpty());

    // A series without arrangements goes straight to its drawing.
    dialogs().calls.clear();
    f = chooseRow("GKDI", "GKDI-20", "1450", "3.25", "68.2");
    f->Command7_Click(2);
    EXPECT_TRUE(dialogs().calls.isEmpty());
    ASSERT_TRUE(frmDrawing::isLoaded());
    EXPECT_EQ(frmDrawing::instance()->windowTitle(), QStringLiteral("Drawing for Model GKDI-20"));
}

// The message needs three things together: a plenum series, correction switched on, and a factor
// for that size other than 1. Each of the other cases takes away one of them.
TEST_F(BlowerslActions, AmcaRatingRefusedOnlyForCorrectedPlenumSizes)
{
    struct Case {
        const char* series;
        const char* model;
        bool applyFactors;
        double rpmFactor; // of size 12
        bool refused;
    };
    // The size is read from the fifth character on, so XQJ-12 and 785-12 both give 12 and point to
    // the same factor. The 785 case therefore proves that the series is checked too.
    const Case cases[] = {
        { "XQJ", "XQJ-12", true, 1.04, true },
        { "785", "785-12", true, 1.04, false }, // 12 from its fifth character, but no plenum fan
        { "XQJ", "XQJ-12", true, 1.0, false }, // factors of exactly 1 correct nothing
        { "XQJ", "XQJ-12", false, 1.04, false },
    };
    gImperialUnits = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        messages().clear();
        gPlenumApplyWallFactors = c.applyFactors;
        gPlenumRpmFactor[12] = c.rpmFactor;
        Blowersl* f = chooseRow(c.series, c.model, "1450", "3.25", "68.2");
        if (c.refused)
            messages().setNextAnswer(platform::ResultOk);
        // A fresh closer for each pass starts its count at 0. In the refused case no dialog loop
        // runs, and its waiting timer disappears with it at the end of the pass.
        DialogCloser<frmAMCARatingInfo> closer;
        f->Command7_Click(7);
        // A rating dialog closed in this pass is deleted here, so the next pass cannot find the
        // old one still loaded.
        flushDeletes();
        if (c.refused) {
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].text, kWallFactorMessage);
            EXPECT_EQ(messages().shown()[0].icon(), platform::MsgInformation);
            EXPECT_EQ(closer.shown(), 0);
        } else {
            EXPECT_TRUE(messages().shown().isEmpty());
            EXPECT_EQ(closer.shown(), 1);
            EXPECT_EQ(gAmcaSeries, QLatin1String(c.series));
        }
    }
}

TEST_F(BlowerslActions, PrintListWritesTheListAndOpensItsDialog)
{
    gImperialUnits = true;
    gFromDirectDriveScreen = true;
    Blowersl* f = chooseRow("GK", "GK-20", "1450", "3.25", "68.2");
    DialogCloser<frmSelectionReport> closer;
    f->Command7_Click(6);
    flushDeletes();
    EXPECT_EQ(closer.shown(), 1);
    EXPECT_FALSE(gFromDirectDriveScreen); // the dialog picks the blower selection's report
    // The lowest rowid is the row written first, so this reads the top of the printed list. Its
    // name and speed must match cells 1 and 5 of the chosen row.
    const QList<QSqlRecord> first
        = gDbfDb->rows(QStringLiteral("select [name], [rpm] from [TenList] order by rowid limit 1"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].value(0).toString(), QStringLiteral("GK-20"));
    EXPECT_EQ(first[0].value(1).toString(), QStringLiteral("1450"));
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
}

TEST_F(BlowerslActions, SoundInfoOpensTheHelpViewerOnTheSoundTopic)
{
    // No row is chosen here: sound information does not depend on a selected fan.
    Blowersl* f = Blowersl::instance();
    bool soundTopic = false;
    // The answer is kept in a local variable because the viewer may already be deleted when the
    // checks run.
    DialogCloser<frmFanCurveInsert> closer([&soundTopic](frmFanCurveInsert* viewer) {
        soundTopic = viewer->isModal() && viewer->chkSoundInfo->isChecked();
    });
    f->cmdSound_Click();
    flushDeletes();
    EXPECT_EQ(closer.shown(), 1);
    EXPECT_TRUE(soundTopic);
}

TEST_F(BlowerslActions, UnbuiltActionsStayGreyed)
{
    Blowersl* f = chooseRow("GK", "GK-20", "1450", "3.25", "68.2");
    for (int i = 0; i < 9; ++i) {
        // Buttons the window did not create are added as its children, so the test can read the
        // state of all nine indexes.
        if (!f->Command7[i])
            f->Command7[i] = new QPushButton(f);
        // Each button starts enabled, so one found grey afterwards was greyed by the call and not
        // by an earlier state.
        f->Command7[i]->setEnabled(true);
    }
    f->greyUnbuiltActions();
    QList<int> greyed;
    for (int i = 0; i < 9; ++i)
        if (!f->Command7[i]->isEnabled())
            greyed << i;
    EXPECT_EQ(greyed, QList<int>({ 4, 5, 8 }));

    // Their handler indexes do nothing, not even the common preamble.
    gImperialUnits = true;
    // The chosen row is GK-20. Had the preamble run, it would have replaced this model and cleared
    // the flag below.
    gSelModel = QStringLiteral("785-12");
    gFromDirectDriveScreen = true;
    for (int i : { 4, 5, 8 })
        f->Command7_Click(i);
    EXPECT_EQ(gSelModel, QStringLiteral("785-12"));
    EXPECT_TRUE(gFromDirectDriveScreen);
    EXPECT_TRUE(messages().shown().isEmpty());
    EXPECT_TRUE(dialogs().calls.isEmpty());
    EXPECT_TRUE(shell().calls.isEmpty());

    // Drives comes alive once a drive window has registered.
    DriveWindow().load = [] {};
    // Enabling the buttons again makes the second list show the work of the second call alone.
    // Registering load is enough to free index 4, while 5 and 8 stay grey.
    for (QPushButton* button : f->Command7)
        button->setEnabled(true);
    f->greyUnbuiltActions();
    greyed.clear();
    for (int i = 0; i < 9; ++i)
        if (!f->Command7[i]->isEnabled())
            greyed << i;
    EXPECT_EQ(greyed, QList<int>({ 5, 8 }));
}

// A drive window that records what the blower selection asks of it.
struct DriveWindowStandIn {
    QStringList calls;
    QStringList series { "GK", "GKDI" };
    QStringList models { "GK-20", "GKDI-20" };
    bool storesDrive = true;
    QWidget* owner = nullptr;

    DriveWindowStandIn()
    {
        DriveWindowSeam& seam = DriveWindow();
        seam.load = [this] { calls << "load"; };
        seam.unload = [this] { calls << "unload"; };
        // The work runs at once and is not recorded. The calls made inside it appear in the list
        // in their own order.
        seam.withOwnWindow = [](const std::function<void()>& work) { work(); };
        seam.setOnWayToPricer = [this] { calls << "pricer"; };
        // An unknown code is recorded first and then refused, so a failed lookup still shows up in
        // the call list.
        seam.selectSeries = [this](const QString& code) {
            calls << "series " + code;
            return series.contains(code);
        };
        seam.selectModel = [this](const QString& model) {
            calls << "model " + model;
            return models.contains(model);
        };
        seam.setRequiredRpm = [this](const QString& rpm) { calls << "rpm " + rpm; };
        // Three fixed decimals give a stable text to compare: 4.2 without trimming becomes "hp
        // 4.200".
        seam.selectMotorHp = [this](float hp, bool removeSmaller) {
            calls << QStringLiteral("hp %1%2").arg(hp, 0, 'f', 3).arg(removeSmaller ? " trimmed" : "");
        };
        seam.showFromBlowerScreen = [this](QWidget* window) {
            calls << "show";
            owner = window;
        };
        // It only reports whether a drive was stored and writes nothing to gDrive. Whatever
        // appears there after a run was put there by the code under test.
        seam.autoSelect = [this] {
            calls << "auto";
            return storesDrive;
        };
    }
};

// The limit is tested on both sides in each unit system. In HP the limit itself, 50, is accepted,
// while in watts 37285 is refused and 37284 is the last value that passes.
TEST_F(BlowerslActions, DrivesOpensTheDriveWindowUpToFiftyHorsepower)
{
    struct Case {
        bool imperial;
        const char* power;
        const char* refusal; // none: the window opens
    };
    // The watt cases need the limit compared in watts: 37284 and 37285 both convert to 50.00 HP
    // after rounding, so a test on converted horsepower could not tell them apart.
    const Case cases[] = {
        { true, "50", nullptr },
        { true, "50.01", "Drive Selection in Zephal is limited to 50HP" },
        { false, "37284", nullptr },
        { false, "37285", "Drive Selection in Zephal is limited to 37285 Watts" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        messages().clear();
        gImperialUnits = c.imperial;
        gMetricUnits = !c.imperial;
        gDrive.Model = QStringLiteral("GK-30");
        DriveWindowStandIn drive;
        Blowersl* f = chooseRow("GK", "GK-20", "1450", c.power, "68.2");
        if (c.refusal)
            messages().setNextAnswer(platform::ResultOk);
        f->Command7_Click(4);
        if (c.refusal) {
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].text, QLatin1String(c.refusal));
            // The refusal comes before the drive window is touched; not even load is called.
            EXPECT_TRUE(drive.calls.isEmpty());
            EXPECT_EQ(gDrive.Model, QStringLiteral("GK-30"));
            continue;
        }
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        // The motor list starts at the needed motor, with nothing smaller left to pick.
        EXPECT_EQ(drive.calls,
            QStringList({ "load", "series GK", "model GK-20", "rpm 1450",
                QStringLiteral("hp %1 trimmed").arg(f->mNeededMotorHp, 0, 'f', 3), "show" }));
        EXPECT_EQ(drive.owner, f);
        // The drive result is left as it was: the window may be cancelled.
        EXPECT_EQ(gDrive.Model, QStringLiteral("GK-30"));
    }
}

TEST_F(BlowerslActions, DrivesWithoutTheSeriesOrModelReportsAndUnloads)
{
    struct Case {
        const char* series;
        const char* model;
        const char* message;
        QStringList calls;
    };
    const Case cases[] = {
        { "GKRM", "GK-20RM", "Error could not find Drive Series", { "load", "series GKRM", "unload" } },
        { "GK", "GK-99", "Error could not find Drive Model",
            { "load", "series GK", "model GK-99", "unload" } },
    };
    gImperialUnits = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        messages().clear();
        DriveWindowStandIn drive;
        Blowersl* f = chooseRow(c.series, c.model, "1450", "3.25", "68.2");
        messages().setNextAnswer(platform::ResultOk);
        f->Command7_Click(4);
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].text, QLatin1String(c.message));
        EXPECT_EQ(drive.calls, c.calls);
    }

    // A direct-drive plenum fan has no belt drive: nothing happens.
    messages().clear();
    DriveWindowStandIn drive;
    chooseRow("XQJDC", "XQJDC-20", "1450", "3.25", "68.2")->Command7_Click(4);
    EXPECT_TRUE(drive.calls.isEmpty());
    EXPECT_TRUE(messages().shown().isEmpty());
}

// Unlike the Drives button, the hidden run keeps motors smaller than the needed one and calls
// autoSelect in place of showing the window.
TEST_F(BlowerslActions, HiddenDriveRunNamesTheModelOnlyWhenADriveWasStored)
{
    // The function is called directly, without a click. The globals that the preamble would fill
    // from the row have to be set by hand.
    gSelSeries = QStringLiteral("GK");
    gSelModel = QStringLiteral("GK-20");
    gSelRpm = 1450;
    for (bool stores : { false, true }) {
        SCOPED_TRACE(stores);
        gDrive.Model = QStringLiteral("GK-30"); // the previous fan's drive
        DriveWindowStandIn drive;
        drive.storesDrive = stores;
        EXPECT_EQ(RunHiddenDriveSelection(4.2f), stores);
        // Silent positioning: pricer set, nothing trimmed, then the automatic selection.
        EXPECT_EQ(drive.calls,
            QStringList({ "load", "pricer", "series GK", "model GK-20", "rpm 1450", "hp 4.200", "auto" }));
        // No drive found: the result names no model at all, least of all the fan before.
        EXPECT_EQ(gDrive.Model, stores ? QStringLiteral("GK-20") : QString());
    }
    // Without a drive window nothing runs and nothing is stored.
    DriveWindow() = DriveWindowSeam();
    // The default seam has no functions in it, so the run must notice that and return false
    // without calling them.
    EXPECT_FALSE(RunHiddenDriveSelection(4.2f));
    EXPECT_TRUE(messages().shown().isEmpty());
}

// The drive result as the hand-over to the cart reads it.
struct HandedOverDrive {
    QString model, motorHp, blowerPulley, motorPulley, bushing, belt, position, turnsOpen, motorRpm, shaft,
        platform, formModel;
    int16_t frame = 0;
    bool formActive = false;

    // The values are filled by position, so their order must follow the declaration: twelve
    // strings, then the frame, then the flag. Two strings swapped by mistake would still compile.
    // The result is a copy, which later changes to gDrive do not touch.
    static HandedOverDrive now()
    {
        return { gDrive.Model, gDrive.MotorHp, gDrive.BlowerPulley, gDrive.MotorPulley, gDrive.Bushing,
            gDrive.Belt, gDrive.MotorPosition, gDrive.TurnsOpen, gDrive.MotorRpm, gDrive.ShaftDiameter,
            gDrive.Platform, gDrive.FormModel, gDrive.MotorFrame, gDrive.FormActive };
    }
    // Each field has to be at its empty value; a single one left over from another fan makes this
    // false. A field added to the struct must be added here too.
    bool empty() const
    {
        return model.isEmpty() && motorHp.isEmpty() && blowerPulley.isEmpty() && motorPulley.isEmpty()
            && bushing.isEmpty() && belt.isEmpty() && position.isEmpty() && turnsOpen.isEmpty()
            && motorRpm.isEmpty() && shaft.isEmpty() && platform.isEmpty() && formModel.isEmpty()
            && frame == 0 && !formActive;
    }
};

// The drive of the fan chosen before (another model, chosen by the user on the drive window).
void LeaveAnotherFansDrive()
{
    // Every field that empty() looks at gets a value other than its empty one, so a partial reset
    // of the drive result cannot pass as a full one.
    gDrive.Model = QStringLiteral("GK-30");
    gDrive.MotorHp = QStringLiteral("5");
    gDrive.BlowerPulley = QStringLiteral("2BK110H");
    gDrive.MotorPulley = QStringLiteral("2BK50H");
    gDrive.Bushing = QStringLiteral("H 1-3/8");
    gDrive.Belt = QStringLiteral("BX48");
    gDrive.MotorPosition = QStringLiteral("2");
    gDrive.TurnsOpen = QStringLiteral("1.5");
    gDrive.MotorRpm = QStringLiteral("1750");
    gDrive.ShaftDiameter = QStringLiteral("1.4375");
    gDrive.Platform = QStringLiteral("MP-184");
    gDrive.MotorFrame = 184;
    gDrive.FormModel = QStringLiteral("GK-30");
    gDrive.FormActive = true;
}

// Configure Fan hands over only the drive this fan's own run found: a run that finds none, a
// model without drives and a plenum fan without belt drive all reach the cart with an empty drive
// result, never the drive of the fan chosen before; a drive chosen for this very model stays.
TEST_F(BlowerslActions, ConfigureFanHandsOverNoDriveOfTheFanBefore)
{
    gImperialUnits = true;
    struct Case {
        const char* what;
        const char* series;
        const char* model;
        bool drivesOffered;
        bool storesDrive;
        const char* heldFor; // gDrive.Model before the click; "" = the fan before's
        bool runs;
        bool driveKept;
    };
    const Case cases[] = {
        { "the run finds no drive", "GK", "GK-20", true, false, "", true, false },
        { "the model has no drives", "GK", "GK-20", false, true, "", false, false },
        { "a plenum fan without belt drive", "XQJDC", "XQJDC-20", true, true, "", false, false },
        { "the user's drive for this model", "GK", "GK-20", true, false, "GK-20", false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        DriveWindowStandIn drive;
        drive.storesDrive = c.storesDrive;
        LeaveAnotherFansDrive();
        // This tests the first character: an empty text leaves the other fan's GK-30 in place.
        // Otherwise both model fields are set, as after a drive chosen for this model.
        if (*c.heldFor)
            gDrive.Model = gDrive.FormModel = QLatin1String(c.heldFor);
        // The arrangement of the model was chosen already.
        gArrangementModel = QLatin1String(c.model);
        // With the arrangement model matching and a rotation given, Configure Fan has no reason to
        // open the picker, for which this test queues no modal step.
        gRotationText = QStringLiteral("THD CW");
        // The optional tells a hand-over that never happened from one with an empty drive. The
        // snapshot is taken inside the seam, at the moment the cart would read the result.
        std::optional<HandedOverDrive> handedOver;
        CartTransfer().transferSelection = [&] { handedOver = HandedOverDrive::now(); };
        Blowersl* f = chooseRow(c.series, c.model, "1450", "3.25", "68.2");
        // The enabled state of the Drives button is what tells Configure Fan whether this model
        // has drives.
        f->Command7[4]->setEnabled(c.drivesOffered);
        f->Command7_Click(8);
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        ASSERT_TRUE(handedOver.has_value());
        EXPECT_EQ(drive.calls.contains("auto"), c.runs);
        if (c.driveKept) {
            EXPECT_EQ(handedOver->model, QLatin1String(c.heldFor));
            EXPECT_EQ(handedOver->motorHp, QStringLiteral("5"));
            EXPECT_EQ(handedOver->belt, QStringLiteral("BX48"));
        } else {
            EXPECT_TRUE(handedOver->empty())
                << handedOver->model.toStdString() << " " << handedOver->motorHp.toStdString() << " "
                << handedOver->blowerPulley.toStdString();
        }
        // The stored function refers to handedOver, which ends with this pass, so it is removed
        // here.
        CartTransfer() = CartTransferSeam();
    }
}

// Drives opened again and cancelled (the stand-in window shows and stores nothing) leaves the
// drive the user chose for the model: Quick Submittal and Configure Fan hand it over without a
// hidden run, in both units. Cancelled on another model, that model gets its own hidden run and
// never the drive chosen for the first.
TEST_F(BlowerslActions, CancelledDriveWindowKeepsTheDriveChosen)
{
    struct Case {
        const char* what;
        bool imperial;
        int action; // 5 Quick Submittal, 8 Configure Fan
        const char* model; // the row of Drives, Cancel and the action
        bool runs;
    };
    const Case cases[] = {
        { "quick submittal, I-P", true, 5, "785-12", false },
        { "quick submittal, SI", false, 5, "785-12", false },
        { "configure fan, I-P", true, 8, "785-12", false },
        { "configure fan, SI", false, 8, "785-12", false },
        { "another model, quick submittal", true, 5, "785-10", true },
        { "another model, configure fan", false, 8, "785-10", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages().clear();
        gImperialUnits = c.imperial;
        gMetricUnits = !c.imperial;
        DriveWindowStandIn drive;
        drive.series = QStringList { "785" };
        drive.models = QStringList { "785-12", "785-10" };
        // With no drive to be found, a hidden run leaves an empty result. An unwanted run would
        // therefore wipe the chosen drive and be noticed.
        drive.storesDrive = false;
        LeaveAnotherFansDrive();
        gDrive.Model = gDrive.FormModel = QStringLiteral("785-12"); // chosen with Use Drive
        // The copy is taken before Drives is opened, so the comparison below covers the cancelled
        // window as well as the action after it.
        const HandedOverDrive chosen = HandedOverDrive::now();
        std::optional<HandedOverDrive> handedOver;
        CartTransfer().transferSelection = [&] { handedOver = HandedOverDrive::now(); };
        // The two actions end in different seams. Both store into the same variable, so the checks
        // below serve either one.
        QuickSubmittal().show = [&](QWidget*) { handedOver = HandedOverDrive::now(); };

        // Both texts describe the same power: 2424 W x 0.00134102 = 3.2506, which is 3.25 HP.
        Blowersl* f = chooseRow("785", c.model, "1450", c.imperial ? "3.25" : "2424", "68.2");
        f->Command7[4]->setEnabled(true);
        f->Command7_Click(4);
        ASSERT_TRUE(drive.calls.contains("show"));
        // Cancel: the window closes and writes nothing.
        drive.calls.clear();
        // The call list was emptied after the cancelled window, so "auto" can only come from this
        // action.
        f->Command7_Click(c.action);
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        ASSERT_TRUE(handedOver.has_value());
        EXPECT_EQ(drive.calls.contains("auto"), c.runs) << drive.calls.join('|').toStdString();
        // For 785-10 the run finds nothing, and the drive chosen for 785-12 must not be handed
        // over in its place.
        if (c.runs) {
            EXPECT_TRUE(handedOver->empty()) << handedOver->model.toStdString();
        } else {
            EXPECT_EQ(handedOver->model, chosen.model);
            EXPECT_EQ(handedOver->motorPulley, chosen.motorPulley);
            EXPECT_EQ(handedOver->blowerPulley, chosen.blowerPulley);
            EXPECT_EQ(handedOver->bushing, chosen.bushing);
            EXPECT_EQ(handedOver->belt, chosen.belt);
            EXPECT_EQ(handedOver->motorHp, chosen.motorHp);
            EXPECT_EQ(handedOver->shaft, chosen.shaft);
            EXPECT_TRUE(handedOver->formActive);
        }
        // Both seams hold references to variables of this pass, so both are reset, whichever
        // action was used.
        CartTransfer() = CartTransferSeam();
        QuickSubmittal() = QuickSubmittalSeam();
    }
}

} // namespace
