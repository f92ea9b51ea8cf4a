// "Quick Submittal" through its handlers: the scratch project it writes on opening for each kind
// of fan, the options it offers, the option lines a preview keeps in step with the ticks, the
// drive change through a scripted drive window, and the closing that removes every scratch project.

#include "submittals/frm_quick_submittal.h"

#include "cart/cart_globals.h"
#include "engine/direct_drive.h"
#include "platform/app_settings.h"
#include "platform/vb_numbers.h"
#include "scripted_drive_window.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/drive_seam.h"
#include "selection/frm_dd_blowers.h"
#include "submittal_report_fixture.h"
#include "submittals/submitl.h"
#include "support/bound_texts.h"
#include "support/full_disk.h"
#include "support/multi_line_boxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <limits>
#include <optional>

using namespace testing_support;
using platform::GetSetting;
using platform::SaveSetting;

namespace {

// Settings section that holds "ExtraPages", stored as "1" for ticked and "0" for unticked. The
// closing test seeds it before opening the window and reads it back afterwards.
const char* const kExtraPagesSection = "Submittals";

// Swaps the process-wide hooks the window works through (report runners, drive window, curve
// drawings) for quiet ones and puts the old ones back in TearDown. A test sets the selection
// globals with useFan, opens the selection windows it wants, calls open(), and then reads the
// outcome from the price database as well as from the form.
class QuickSubmittalTest : public SubmittalReportTest {
protected:
    void SetUp() override
    {
        // The base runs first: the fan rows below go in through gPriceDb, which this method does
        // not open itself.
        SubmittalReportTest::SetUp();
        // Price field and country belong together; a test that changes to the Canadian price list
        // sets both, as "Canada Price" and "Canada".
        gPriceField = QStringLiteral("US Price");
        gPriceCountry = QStringLiteral("US");
        // Saved before it is overwritten, both for TearDown and because useTheRealReportRunner
        // builds its wrappers from this copy.
        mSavedRunner = Submitl::reportRunner();
        // Builds a runner that notes its kind in `runs` and produces no report. `kind` is held as
        // a bare pointer, which is sound for the string literals passed here. The runner also
        // holds `this`, so it must be out of the global hook before the fixture is destroyed.
        auto record = [this](const char* kind) {
            return [this, kind](rptSubmittal&) { runs << QString::fromLatin1(kind); };
        };
        Submitl::reportRunner() = { record("preview"), record("print"), record("save") };
        mSavedDrive = DriveWindow();
        // An empty seam, so that a test which does not script the drive window cannot reach the
        // one installed before. QuickSubmittalDriveTest installs its script after this has run.
        DriveWindow() = DriveWindowSeam();
        mSavedCurves = SubmittalCurves();
        // Curves draw nothing by default. A test whose report reads the curve file has to set a
        // drawing that writes one, as the cancelled print test does.
        SubmittalCurves().drawBeltDrive = [](FanPoint&, const CurveRpmOption&) {};
        SubmittalCurves().drawDirectDrive = [](const DirectDrivePoint&) {};
        // A fan of our own: two shafts with their weights, a clockwise build.
        for (const auto& [shaft, net, ship] :
            { std::tuple { 1.1875, "200", "230" }, std::tuple { 1.4375, "240", "" } })
            gPriceDb->insertRow(QStringLiteral("Blowers"),
                { { "Series", "QTS" }, { "Model", "QTS-12" }, { "Part Number", "QTS12-P" },
                    { "CW Part Number", "QTS12-CW" }, { "Shaft Diameter", shaft }, { "Net Weight", net },
                    { "Ship Weight", ship }, { "Drives", -1 } });
        // Names the two rows just inserted. They share model and part numbers and differ in shaft
        // and weights, so the weight on a written line tells which row was picked: 200 for the
        // 1.1875 shaft, 240 for the 1.4375 shaft.
        useFan("QTS", "QTS-12");
        gDrive.Belt = "BX42";
        gDrive.BlowerPulley = "BK90";
        gDrive.MotorPulley = "1VP40";
        gDrive.Bushing = "H 1-3/16";
        gDrive.MotorFrame = 184;
        gDrive.MotorPosition = "2";
        gDrive.TurnsOpen = "3.5";
        gDrive.MotorRpm = "1725";
        gDrive.MotorHp = "5";
        // Equal to the second row's shaft, so a line written with this drive is expected to weigh
        // 240. The first row's 200 would mean the shaft had been ignored.
        gDrive.ShaftDiameter = "1.4375";
    }
    void TearDown() override
    {
        // isLoaded() is asked first in each of these three steps because instance() is also how
        // the tests open a window; without the check, TearDown could create a window just to close
        // it.
        if (frmQuickSubmittal::isLoaded())
            frmQuickSubmittal::instance()->unload();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        if (frmDDBlowers::isLoaded())
            frmDDBlowers::instance()->unload();
        // No event loop runs between tests, so objects released with deleteLater would live on
        // into the next one. They are destroyed here, while the quiet hooks and the base fixture
        // are still in place.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Submitl::reportRunner() = mSavedRunner;
        DriveWindow() = mSavedDrive;
        SubmittalCurves() = mSavedCurves;
        // These conditions are global, and whatever a selection left in them would narrow the next
        // test's search.
        gIncludeSql = SqlCondition();
        gExcludeSql = SqlCondition();
        SubmittalReportTest::TearDown();
    }

    // Puts a finished selection into the globals the window reads on loading. Air flow, pressure
    // and speed are fixed, so expected values such as 4800 and 1180 hold in each test; the power
    // varies because the default motor voltage and the power asked of the drive window depend on
    // it. The rotation is cleared, so a test that needs one sets it after this call.
    void useFan(const char* series, const char* model, float bhp = 4.2f)
    {
        gSelSeries = QLatin1String(series);
        gSelModel = QLatin1String(model);
        gSelCfm = 4800;
        gSelSp = 1.75f;
        gSelRpm = 1180;
        gSelBhp = bhp;
        gSelStaticEfficiency = 63.5f;
        gRotationText.clear();
    }
    // The blower selection open, its drive action enabled or not.
    Blowersl* openBlowersl(bool drives)
    {
        Blowersl* window = Blowersl::instance();
        // This button alone separates a belt fan with drives from one without in these tests:
        // enabled, the quick window offers its motor and drive tab and writes the drive fields;
        // disabled, it does neither.
        window->Command7[4]->setEnabled(drives);
        // Typed as they would be on screen, in whatever units are in force: 95 and 2500 are
        // degrees F and feet. A metric test overwrites both boxes before it calls open().
        window->txtTemperature->setText(QStringLiteral("95"));
        window->txtAltitude->setText(QStringLiteral("2500"));
        return window;
    }
    // The scratch project is written by the time this returns, so the fan, the drive, the rotation
    // and the other windows must be set up beforehand; later changes to those globals are not in
    // the rows a test then reads.
    frmQuickSubmittal* open()
    {
        frmQuickSubmittal* form = frmQuickSubmittal::instance();
        form->Form_Load();
        return form;
    }
    // Reads the fan's line from the database through the id the window left in gSubmittal, so it
    // sees what was stored and not what the form shows.
    QSqlRecord fanLine() const
    {
        const QList<QSqlRecord> rows
            = gPriceDb->rows(QStringLiteral("Select * from [Order Details] where [Order Detail ID]=?"),
                { gSubmittal.DetailId });
        // With no such line the caller gets an empty record, whose values read as 0, "" and null
        // instead of crashing. An isNull() check would pass on it too, so pair such a check with
        // one on a value that must be present.
        return rows.isEmpty() ? QSqlRecord() : rows.first();
    }
    // Codes of one project's lines of one type, such as "OPTION" or "MOTORS". They come sorted by
    // code, so an expected list does not depend on the order in which the lines were written.
    QStringList lines(int32_t orderId, const char* type) const
    {
        QStringList codes;
        for (const QSqlRecord& row : gPriceDb->rows(
                 QStringLiteral(
                     "Select [Code] from [Order Details] where [Order ID]=? and [Type]=? order by [Code]"),
                 { orderId, QLatin1String(type) }))
            codes << row.value(0).toString();
        return codes;
    }
    // Tabs that do not apply to a fan are hidden rather than taken out, so count() still includes
    // them and each has to be asked for its visibility. Titles come back as set, with "&&" for a
    // displayed ampersand.
    static QStringList visibleTabs(const frmQuickSubmittal* form)
    {
        QStringList tabs;
        for (int i = 0; i < form->sstabOptions->count(); ++i)
            if (form->sstabOptions->isTabVisible(i))
                tabs << form->sstabOptions->tabText(i);
        return tabs;
    }
    // Ticks each entry with exactly this text, so two entries that read alike change together. A
    // text the list does not have changes nothing and raises no failure here; the checks after the
    // call must show it.
    static void tick(QListWidget* list, const QString& text, bool on)
    {
        for (QListWidgetItem* item : list->findItems(text, Qt::MatchExactly))
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    QStringList runs;

    // The report runs as the program runs it, previewed or sent through the print dialog; `runs`
    // still records which of the program's runners the window called.
    void useTheRealReportRunner()
    {
        // Taken from the copy SetUp saved, since the global hook holds the recording runners by
        // now.
        const Submitl::ReportRunner real = mSavedRunner;
        // The wrapper notes the kind before it runs the report, so the call is recorded even when
        // the report is cancelled. `run` is captured by value because `real` is gone once this
        // method returns.
        auto record = [this](const char* kind, std::function<void(rptSubmittal&)> run) {
            return [this, kind, run](rptSubmittal& report) {
                runs << QString::fromLatin1(kind);
                run(report);
            };
        };
        Submitl::reportRunner()
            = { record("preview", real.preview), record("print", real.print), record("save", real.save) };
    }

private:
    // The hooks as SetUp found them. They are process-wide, so a test binary's other tests depend
    // on TearDown putting them back.
    Submitl::ReportRunner mSavedRunner;
    DriveWindowSeam mSavedDrive;
    SubmittalCurveDrawings mSavedCurves;
};

// A direct-drive model of the demo catalogue with its rating.
DirectDrivePoint DemoDirectDriveModel()
{
    // Ordering by rowid makes the pick the same on each run over the same catalogue.
    const QList<QSqlRecord> rows
        = gDbfDb->rows(QStringLiteral("select * from [DDModels] order by rowid limit 1"));
    DirectDrivePoint point;
    // A point with an empty Model means the table had no rows; the caller asserts on Model before
    // using the rest.
    if (rows.isEmpty())
        return point;
    point.Series = rows.first().value(QStringLiteral("Series")).toString();
    point.Model = rows.first().value(QStringLiteral("Model")).toString();
    // Series and Model are all that is set by hand. The phase, sound, weight and power factor
    // later compared with the written line come out of this rating.
    RateDirectDriveFan(point);
    return point;
}

// The project's boxes of several lines and the Notes let Tab and Shift+Tab move on and type no tab.
TEST_F(QuickSubmittalTest, TabLeavesEveryMultiLineBox)
{
    openBlowersl(true);
    frmQuickSubmittal* form = open();
    form->Text2->setPlainText(QStringLiteral("Roof curb by others"));
    // The helper answers with the names of the boxes it tried, so the list also pins which boxes
    // hold several lines; a box that joins or leaves that group changes the expected names.
    EXPECT_EQ(testing_support::TabLeavesEveryMultiLineBox(form),
        (QStringList { "Text2", "txtContractor", "txtSubmittedBy" }));
}

} // namespace

// Each case sets the fan and the open windows, loads the form, compares tabs and labels, and then
// compares the project row, the fan line and the count of motor lines. It ends by closing
// everything, because which windows are open is itself the input of the next case.
TEST_F(QuickSubmittalTest, LoadingWritesTheScratchProjectForEachKindOfFan)
{
    const DirectDrivePoint dd = DemoDirectDriveModel();
    ASSERT_FALSE(dd.Model.isEmpty());
    enum Source { BeltWithDrives, BeltWithoutDrives, DirectDrive, BothWindows };
    // What a case sets up and expects. driveFields and motorLine are separate because the plenum
    // fan has the first without the second: its belt parts are stored on the fan line, yet loading
    // writes no MOTORS line for it.
    struct Case {
        const char* name;
        Source source;
        bool plenum;
        QStringList tabs;
        bool directDrive;
        bool driveFields;
        bool motorLine;
        bool driveBoxShown;
    } cases[] = {
        { "belt_with_drives", BeltWithDrives, false,
            { "Project Info", "Options/Notes", "Motor && Drive Information" }, false, true, true, true },
        { "belt_without_drives", BeltWithoutDrives, false, { "Project Info", "Options/Notes" }, false, false,
            false, false },
        { "direct_drive", DirectDrive, false, { "Project Info", "Options/Notes" }, true, false, false,
            false },
        { "both_windows_open_count_as_direct_drive", BothWindows, false, { "Project Info", "Options/Notes" },
            true, false, false, false },
        { "plenum_series_with_drives", BeltWithDrives, true,
            { "Project Info", "Options/Notes", "Direct Drive Motor Selection" }, false, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A direct-drive case needs a model the catalogue can rate, here at 2.5 hp; the belt cases
        // use the fixture's own QTS-12 rows.
        if (c.source == DirectDrive || c.source == BothWindows)
            useFan(qPrintable(dd.Series), qPrintable(dd.Model), 2.5f);
        else
            useFan(c.plenum ? "XQJDC" : "QTS", "QTS-12");
        // The direct-drive case leaves the blower selection closed, which is why its line is
        // expected to have 0 for temperature and altitude. With both windows open, the 95 and 2500
        // of the selection are stored.
        if (c.source != DirectDrive)
            openBlowersl(c.source != BeltWithoutDrives);
        // Opening the window is enough; the form goes by its being loaded, so the returned pointer
        // is not needed.
        if (c.source == DirectDrive || c.source == BothWindows)
            frmDDBlowers::instance();

        frmQuickSubmittal* form = open();
        EXPECT_EQ(visibleTabs(form), c.tabs);
        // The form is not shown in this test, so isVisible() would be false for each child.
        // isVisibleTo(form) tells whether the box would appear once the form did.
        EXPECT_EQ(form->chkDoNotPrintDriveInformation->isVisibleTo(form), c.driveBoxShown);
        // A fan that gets neither motor nor belt drive here is not said to have one selected.
        const bool selectionShown = c.driveBoxShown || c.plenum;
        EXPECT_EQ(form->lblDrive->isVisibleTo(form), selectionShown);
        EXPECT_EQ(form->lblMotorDriveSelection->isVisibleTo(form), selectionShown);
        EXPECT_EQ(form->chkDDMotor->isChecked(), c.plenum);
        EXPECT_EQ(form->lblModel->text(), gSelModel);

        const QList<QSqlRecord> orders = gPriceDb->rows(
            QStringLiteral("Select * from [Orders] where [Order ID]=?"), { form->orderId() });
        ASSERT_EQ(orders.size(), 1);
        // A total of -999 together with Active 0 marks a scratch project. Both parts count: the
        // closing test shows that a project with -999 that is active is kept.
        EXPECT_EQ(orders.first().value("Total Cost").toDouble(), -999);
        EXPECT_EQ(orders.first().value("Active").toInt(), 0);
        EXPECT_TRUE(orders.first().value("Reference").toString().startsWith("3/5/2025 "));

        const QSqlRecord line = fanLine();
        EXPECT_EQ(line.value("Order ID").toInt(), form->orderId());
        EXPECT_EQ(line.value("Type").toString(), "BLOWERS");
        // The item name is the model, a space and the rotation. useFan cleared the rotation, so
        // the name ends in the space.
        EXPECT_EQ(line.value("Item Name").toString(), gSelModel + " ");
        EXPECT_EQ(line.value("Series").toString(), gSelSeries);
        EXPECT_EQ(line.value("Direct Drive").toInt() != 0, c.directDrive);
        EXPECT_DOUBLE_EQ(line.value("CFM").toDouble(), 4800);
        EXPECT_DOUBLE_EQ(line.value("RPM").toDouble(), 1180);
        EXPECT_DOUBLE_EQ(line.value("Temperature").toDouble(), c.source == DirectDrive ? 0 : 95);
        EXPECT_DOUBLE_EQ(line.value("Altitude").toDouble(), c.source == DirectDrive ? 0 : 2500);
        if (c.driveFields) {
            EXPECT_EQ(line.value("Belt").toString(), "BX42");
            EXPECT_EQ(line.value("Blower Pulley").toString(), "BK90");
            EXPECT_EQ(line.value("Frame").toString(), "184");
            EXPECT_DOUBLE_EQ(line.value("Turns Open").toDouble(), 3.5);
            EXPECT_EQ(line.value("Shaft Diameter").toString(), "1.4375");
            // The row of the drive's shaft gives the weights; its empty ship weight stays 0.
            EXPECT_DOUBLE_EQ(line.value("Unit Weight").toDouble(), 240);
            EXPECT_DOUBLE_EQ(line.value("Ship Weight").toDouble(), 0);
            // With no rotation set, the ordinary part number is stored and not the clockwise one,
            // although the row has both.
            EXPECT_EQ(line.value("Code").toString(), "QTS12-P");
        } else {
            // Without drives the fields stay null rather than empty, although gDrive still holds
            // the parts from SetUp.
            EXPECT_TRUE(line.value("Belt").isNull());
            EXPECT_TRUE(line.value("Frame").isNull());
        }
        if (c.directDrive) {
            EXPECT_EQ(line.value("DD Motor Phase").toString(), dd.PhaseText);
            EXPECT_EQ(line.value("DD Sound").toString(),
                QStringLiteral("dB(A)@%1 ft = %2").arg(dd.DbaFeet).arg(dd.Dba));
            // The stored power is the selected 2.5 hp times the model's factor, rounded to two
            // places; a factor of 1.1 would give 2.75. The product is taken in single precision
            // and widened just for the rounding, since a product in double could round
            // differently.
            EXPECT_DOUBLE_EQ(line.value("BHP").toDouble(), vb::Round(double(2.5f * dd.BhpFactor), 2));
            // On a direct drive the motor turns with the wheel, so its speed is the fan's 1180 and
            // not the 1725 left in gDrive.
            EXPECT_DOUBLE_EQ(line.value("Motor RPM").toDouble(), 1180);
            // No [Blowers] row for the model: the rating's weights.
            EXPECT_FLOAT_EQ(line.value("Unit Weight").toFloat(), dd.UnitWeight);
        } else {
            // The selection's single-precision power is stored as it reads, 4.2 and not 4.19999980926.
            EXPECT_EQ(line.value("BHP").toDouble(), 4.2);
        }
        EXPECT_EQ(lines(form->orderId(), "MOTORS").size(), c.motorLine ? 1 : 0);

        // The windows must be gone before the next case: a selection window left open would turn
        // the plain direct-drive case into the one with both windows open.
        form->cmdClose_Click();
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        if (frmDDBlowers::isLoaded())
            frmDDBlowers::instance()->unload();
        // Carries out the pending deletions now, so the next case starts without the old windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// An EC plenum fan chooses its motor on the direct-drive tab, and the summary says so in full:
// the advice stands after the shorter caption, whole inside its frame.
// Every text the window binds to its scratch project, its fan line and its motor line takes its
// field's width and no more; a memo takes 300 characters.
TEST_F(QuickSubmittalTest, EveryBoundTextTakesItsFieldsWidthAndNoMore)
{
    // Drives are enabled so that loading writes a motor line; without one the third control would
    // have no row to test.
    openBlowersl(true);
    frmQuickSubmittal* form = open();
    const struct {
        const char* name;
        platform::DataControl* control;
        // Number of boxes the control is expected to bind. The helper returns how many it tested,
        // so a box that loses its binding fails the test instead of dropping out unnoticed.
        int texts;
    } controls[] = {
        { "project", form->datOrders, 8 },
        { "fan_line", form->datOrderDetails, 6 },
        { "motor_line", form->datOrderDetailsMotor, 1 },
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpectBoundBoxesKeepTheirWidths(*c.control), c.texts);
    }
}

TEST_F(QuickSubmittalTest, ThePlenumFansMotorAdviceShowsWhole)
{
    // For this series the summary sends the user to the direct-drive tab, which gives the longest
    // text the label has to hold.
    useFan("XQJDC", "QTS-12");
    openBlowersl(true);
    frmQuickSubmittal* form = open();
    form->show();
    // Lets the show and layout events run; widths and positions read before that could be those of
    // an unfinished layout.
    QApplication::processEvents();
    const QLabel* advice = form->lblDrive;
    ASSERT_EQ(advice->text(), QStringLiteral("Select motor using the 'Direct Drive Motor Selection' tab"));
    // Three conditions make the advice readable: the text is no wider than its label, the label
    // ends inside the frame, and it starts to the right of where the caption's text ends. The last
    // is measured from the text and not from the caption label, whose box may be wider.
    EXPECT_LE(advice->fontMetrics().horizontalAdvance(advice->text()), advice->width());
    EXPECT_LE(advice->geometry().right(), form->frameProject->contentsRect().right());
    const QLabel* caption = form->lblMotorDriveSelection;
    EXPECT_GT(advice->x(), caption->x() + caption->fontMetrics().horizontalAdvance(caption->text()));
    // The picture is taken only when the helper gives a file name, so an ordinary run writes
    // nothing.
    if (const QString file = testing_support::pictureFile(QStringLiteral("quick-submittal-ec-caption.png"));
        !file.isEmpty())
        form->grab().save(file);
    form->cmdClose_Click();
}

// The selection shows the air in the units on screen; the scratch line keeps degrees F and feet as
// every fan line does, so that its submittal gives the same air in either units: 35 degrees C is
// 95 degrees F, 762 m is 2500 ft.
TEST_F(QuickSubmittalTest, TheLineKeepsTheAirInOneUnit)
{
    const struct {
        const char* name;
        bool metric;
        const char *temperature, *altitude;
    } cases[] = {
        { "inch_pound", false, "95", "2500" },
        { "si", true, "35", "762" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The two flags describe one choice and are set as opposites, before the selection window
        // opens.
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        useFan("QTS", "QTS-12");
        Blowersl* selection = openBlowersl(true);
        // openBlowersl has just typed 95 and 2500 whatever the units, so the case's own figures
        // replace them. For the metric case the conversion runs 35 x 1.8 + 32 = 95 and 762 /
        // 0.3048 = 2500.
        selection->txtTemperature->setText(QLatin1String(c.temperature));
        selection->txtAltitude->setText(QLatin1String(c.altitude));
        frmQuickSubmittal* form = open();
        const QSqlRecord line = fanLine();
        EXPECT_DOUBLE_EQ(line.value("Temperature").toDouble(), 95);
        EXPECT_DOUBLE_EQ(line.value("Altitude").toDouble(), 2500);
        form->cmdClose_Click();
        // The selection is closed as well, so that the next case gets a window opened under its
        // own units.
        selection->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(QuickSubmittalTest, FanCodeFollowsTheRotationAndTheShaft)
{
    // The clockwise part number is taken when the rotation begins with "CW" in either letter case
    // and the row has such a number. "CCW 90" does not begin that way and an empty number cannot
    // be used, so both fall back to QTS12-P. The weight depends on the shaft alone.
    struct Case {
        const char* rotation;
        const char* cwPart;
        const char* shaft; // the drive's; empty: the selection window's
        const char* code;
        double unitWeight;
    } cases[] = {
        { "CW 360", "QTS12-CW", "1.4375", "QTS12-CW", 240 },
        { "cw up blast", "QTS12-CW", "1.4375", "QTS12-CW", 240 },
        { "CCW 90", "QTS12-CW", "1.4375", "QTS12-P", 240 },
        { "CW 360", "", "1.4375", "QTS12-P", 240 },
        { "", "QTS12-CW", "", "QTS12-P", 200 },
        // A shaft no row has: the model's first row.
        { "", "QTS12-CW", "2.1875", "QTS12-P", 200 },
    };
    Blowersl* blowers = openBlowersl(true);
    // Used when the drive names no shaft. In the case with the empty shaft, 1.1875 finds the first
    // row and gives 200, where the drive's 1.4375 gives 240 in the cases above it.
    blowers->mShaftInches = 1.1875;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rotation) + "/" + c.cwPart + "/" + c.shaft);
        // Both shaft rows of the model are changed, so the code expected does not depend on which
        // of them is picked.
        gPriceDb->execute(QStringLiteral("Update [Blowers] set [CW Part Number]=? where [Model]='QTS-12'"),
            { QLatin1String(c.cwPart) });
        gDrive.ShaftDiameter = QLatin1String(c.shaft);
        // Set by hand after SetUp's useFan, which clears the rotation; calling useFan inside this
        // loop would have to come before this line.
        gRotationText = QLatin1String(c.rotation);
        frmQuickSubmittal* form = open();
        const QSqlRecord line = fanLine();
        EXPECT_EQ(line.value("Code").toString(), c.code);
        EXPECT_DOUBLE_EQ(line.value("Unit Weight").toDouble(), c.unitWeight);
        EXPECT_EQ(line.value("Item Name").toString(), "QTS-12 " + gRotationText);
        form->cmdClose_Click();
    }
}

TEST_F(QuickSubmittalTest, ListsStartAtTheirDefaults)
{
    // The voltage changes just above 3 hp: 3.0 itself still starts at 115, while 3.01 starts at
    // 230. The other defaults are the same on both sides.
    struct Case {
        float bhp;
        const char* volts;
    } cases[] = { { 3.0f, "115" }, { 3.01f, "230" } };
    openBlowersl(false);
    for (const Case& c : cases) {
        useFan("QTS", "QTS-12", c.bhp);
        frmQuickSubmittal* form = open();
        EXPECT_EQ(form->cboMotorVolts->currentText(), c.volts);
        EXPECT_EQ(form->cboMotorType->currentText(), "ODP");
        EXPECT_EQ(form->cboMotorPhase->currentText(), "1 Phase");
        EXPECT_EQ(form->cboDDVoltage->currentText(), "460");
        EXPECT_EQ(form->cboDDRPM->currentText(), "1725");
        // The global motor choice must agree with what the lists show from the start, before the
        // user has touched them.
        EXPECT_EQ(gQuickMotor.Phase, "1 Phase");
        EXPECT_EQ(gQuickMotor.Type, "ODP");
        EXPECT_EQ(form->sstabOptions->currentIndex(), 0);
        // Counted rather than searched for, so a hint added twice fails too; the second case loads
        // the window again after a close.
        EXPECT_EQ(form->lblSubmittalNotes->text().count("Configure Fan & Submittal"), 1);
        form->cmdClose_Click();
    }
}

// The options of a small option catalogue of our own.
class QuickSubmittalOptionsTest : public QuickSubmittalTest {
protected:
    void SetUp() override
    {
        QuickSubmittalTest::SetUp();
        // The catalogue's own options go first, so a test can compare the whole list offered and
        // not just look for its entries in it.
        gPriceDb->execute(QStringLiteral("Delete from [Options]"));
        gPriceDb->execute(QStringLiteral("Delete from [Option Index]"));
        // One option, spread over two tables: [Options] has the description, list order, country
        // and kind, while [Option Index] ties the part to a series or a model and has the
        // reference and the prices.
        struct Option {
            const char* part;
            const char* description;
            const char* flag; // besides the country flags
            int listOrder;
            bool us, canada;
            const char* series;
            const char* model;
            const char* reference;
            double usPrice;
        } options[] = {
            { "INL-G", "Inlet Guard", "", 1, true, true, "QTS", "", "IG", 40 },
            { "SPK", "Spark Resistant Construction", "", 2, true, false, "", "QTS-12", "SR", 300 },
            { "CAN-ONLY", "Belt Guard (Canada)", "", 3, false, true, "QTS", "", "BG", 60 },
            { "CF-1", "Carbon Filter Section", "Carbon Filter", 4, true, true, "PX", "", "CF", 500 },
            { "DS-3R", "Disconnect Switch, NEMA 3R", "Disconnect Switch", 20, true, true, "PX", "", "DS",
                230 },
            { "DS-N1", "Disconnect Switch, NEMA 1", "Disconnect Switch", 20, true, true, "PX", "", "DS",
                165 },
            { "DSB", "Disconnect Switch Box", "DS Box", 10, true, true, "PX", "", "DSB", 95 },
            { "DSC", "Disconnect Switch Cover", "DS Cover", 11, true, true, "PX", "", "DSC", 65 },
        };
        // The filter and the disconnects are indexed under "PX", a series no test here selects.
        // When they appear for a QTS fan it is therefore by their kind and the fan's [Series] row,
        // not by the index.
        for (const Option& o : options) {
            QList<std::pair<QString, QVariant>> row { { "Part Number", o.part },
                { "Description", o.description }, { "List Order", o.listOrder }, { "US", o.us ? -1 : 0 },
                { "Canada", o.canada ? -1 : 0 } };
            if (*o.flag)
                row.append({ QLatin1String(o.flag), -1 });
            // The box and the cover are disconnect parts too and have both flags, so they are
            // found with the switches and can be left out one by one. The space in "DS " matters
            // to the match.
            if (QLatin1String(o.flag).startsWith(QLatin1String("DS ")))
                row.append({ "Disconnect Switch", -1 });
            gPriceDb->insertRow(QStringLiteral("Options"), row);
            gPriceDb->insertRow(QStringLiteral("Option Index"),
                { { "Series", o.series }, { "Model", o.model }, { "Part Number", o.part },
                    { "Reference", o.reference }, { "US Price", o.usPrice },
                    { "Canada Price", o.usPrice * 1.3 } });
        }
        // The starting state is no [Series] row at all, in which disconnects are offered and
        // carbon filters are not. setSeries adds a row where a test needs one.
        gPriceDb->execute(QStringLiteral("Delete from [Series] where [Series]='QTS'"));
        // Drives stay disabled, so loading writes no motor line and the projects of these tests
        // hold the fan and its options.
        openBlowersl(false);
    }
    // Replaces the row instead of adding one, so repeated calls leave a single row for the series.
    // True is stored as -1, the form the other yes/no fields have here.
    void setSeries(bool carbon, bool noBox, bool noCover, bool noSwitch)
    {
        gPriceDb->execute(QStringLiteral("Delete from [Series] where [Series]='QTS'"));
        gPriceDb->insertRow(QStringLiteral("Series"),
            { { "Series", "QTS" }, { "Carbon Filters", carbon ? -1 : 0 }, { "No DS Box", noBox ? -1 : 0 },
                { "No DS Cover", noCover ? -1 : 0 }, { "No Disconnect Switch", noSwitch ? -1 : 0 } });
    }
    // A fan of the demo catalogue, whose preparation finds its drawing, with the options of ours.
    void useDemoFan()
    {
        // Moves the options from the test's own fan to the demo fan, those tied to the series and
        // those tied to the model. It changes the rows present at the time, so index rows a test
        // adds under QTS must go in before this call.
        gPriceDb->execute(QStringLiteral("Update [Option Index] set [Series]='GK' where [Series]='QTS'"));
        gPriceDb->execute(QStringLiteral("Update [Option Index] set [Model]='GK-20' where [Model]='QTS-12'"));
        useFan("GK", "GK-20");
    }
    // Gives key and text together, in list order, because the key is what a preview stores as the
    // line's code. Series and model options are keyed by their reference ("IG"); filters and
    // disconnects by part number ("DS-N1", whose reference is "DS").
    QStringList offered(frmQuickSubmittal* form) const
    {
        QStringList entries;
        for (int i = 0; i < form->lstOptions->count(); ++i) {
            const QListWidgetItem* item = form->lstOptions->item(i);
            entries << frmQuickSubmittal::optionKey(item) + "=" + item->text();
        }
        return entries;
    }
};

TEST_F(QuickSubmittalOptionsTest, OptionsFromTheirThreeSources)
{
    // Both come from the index, the guard by its series and the other by its model. The spark
    // option is flagged for the US only, so the Canadian case loses it and gains the belt guard.
    // That guard stands before "IG" although its list order is 3 against 1, so this group is not
    // sorted by list order.
    const QStringList seriesAndModel { "IG=Inlet Guard", "SR=Spark Resistant Construction" };
    // Disconnects by list order, then by price.
    const QStringList allDisconnects { "DSB=Disconnect Switch Box", "DSC=Disconnect Switch Cover",
        "DS-N1=Disconnect Switch, NEMA 1", "DS-3R=Disconnect Switch, NEMA 3R" };
    // The disconnects show both sort keys: the box (10) and the cover (11) come before the two
    // switches, which share 20 and are then ordered by price, 165 before 230, although they were
    // inserted the other way round.
    struct Case {
        const char* name;
        int series; // -1: no row; else bits carbon 1, no box 2, no cover 4, no switch 8
        const char* model;
        const char* country;
        QStringList expected;
    } cases[] = {
        { "no_series_row", -1, "QTS-12", "US", seriesAndModel + allDisconnects },
        { "carbon_filters_and_no_box_or_cover", 1 | 2 | 4, "QTS-12", "US",
            seriesAndModel
                + QStringList { "CF-1=Carbon Filter Section", "DS-N1=Disconnect Switch, NEMA 1",
                    "DS-3R=Disconnect Switch, NEMA 3R" } },
        { "no_disconnect_switch", 8, "QTS-12", "US", seriesAndModel },
        { "vjn090_gets_no_disconnects", -1, "VJN090-UD008V", "US", { "IG=Inlet Guard" } },
        { "canada_price_list", -1, "QTS-12", "Canada",
            QStringList { "BG=Belt Guard (Canada)", "IG=Inlet Guard" } + allDisconnects },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.series < 0)
            gPriceDb->execute(QStringLiteral("Delete from [Series] where [Series]='QTS'"));
        else
            setSeries(c.series & 1, c.series & 2, c.series & 4, c.series & 8);
        // In the VJN090 case the series stays QTS but the model changes, so the model's spark
        // option goes as well as the disconnects and the inlet guard alone is left.
        useFan("QTS", c.model);
        gPriceCountry = QLatin1String(c.country);
        gPriceField = gPriceCountry + " Price";
        frmQuickSubmittal* form = open();
        EXPECT_EQ(offered(form), c.expected);
        form->cmdClose_Click();
    }
}

TEST_F(QuickSubmittalOptionsTest, PreviewKeepsTheOptionLinesInStepWithTheTicks)
{
    // Two entries with one key: the series' guard and a model entry named alike.
    gPriceDb->insertRow(QStringLiteral("Option Index"),
        { { "Series", "QTS" }, { "Part Number", "INL-G" }, { "Reference", "IG" }, { "US Price", 40 } });
    // Called after the extra index row went in, so that row moves to the demo fan with the rest.
    useDemoFan();
    frmQuickSubmittal* form = open();
    const int32_t order = form->orderId();
    form->Text1->setText(QStringLiteral("EF-3"));
    form->txtProjectName->setText(QStringLiteral("North Annex"));
    form->Text2->setPlainText(QStringLiteral("Roof curb by others"));

    // The steps run on one open form, each against the lines the step before left: two are
    // written, one is removed, one is added, and at last none is left. In the first step both
    // entries reading "Inlet Guard" are ticked, and yet one "IG" line is expected.
    struct Step {
        QStringList ticked;
        QStringList lines;
    } steps[] = {
        { { "Inlet Guard", "Disconnect Switch, NEMA 1" }, { "DS-N1", "IG" } },
        { { "Disconnect Switch, NEMA 1" }, { "DS-N1" } },
        { { "Disconnect Switch, NEMA 1", "Spark Resistant Construction" }, { "DS-N1", "SR" } },
        { {}, {} },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ticked.join(",").toStdString());
        // Everything is unticked first, so a step's list is the whole state of the ticks and not a
        // change to the last one.
        for (int i = 0; i < form->lstOptions->count(); ++i)
            form->lstOptions->item(i)->setCheckState(Qt::Unchecked);
        for (const QString& text : s.ticked)
            tick(form->lstOptions, text, true);
        EXPECT_TRUE(form->PreviewSubmittal(true));
        EXPECT_EQ(lines(order, "OPTION"), s.lines);
    }
    // One report for each step, the one without options included.
    EXPECT_EQ(runs.size(), 4);
    EXPECT_EQ(runs.last(), "preview");
    // The tag and the notes belong to the fan line and the project name to the order; all three
    // were typed into boxes and reached the database through the previews.
    EXPECT_EQ(fanLine().value("Tag").toString(), "EF-3");
    EXPECT_EQ(fanLine().value("User Notes").toString(), "Roof curb by others");
    EXPECT_EQ(
        gPriceDb->scalar(QStringLiteral("Select [Project Name] from [Orders] where [Order ID]=?"), { order })
            .toString(),
        "North Annex");
}

// A Preview writes the option lines, the fan line and the project in one transaction. A refusal in
// a later write (a project text past its width, the disk full at the project's write) rolls back
// the line's and the options' too: the line's control then holds what the disk holds, its box the
// tag typed as an edit still to store, so that the Preview after the mend stores and prints it.
TEST_F(QuickSubmittalOptionsTest, APreviewRolledBackLeavesTheTypingToTheNext)
{
    const QString priceDb = gPriceDb->path();
    // The price database opened again on a disk that fills when a case says so.
    std::optional<FullDiskForSqlite> disk;
    // The disk has to be in place before the database is opened on it, hence the new connection on
    // the next line. It starts out with room, so that loading and the first preview succeed.
    disk.emplace(QFileInfo(priceDb).absolutePath(), false);
    gPriceDb = platform::SqlDatabase::openFile(priceDb);
    useDemoFan();
    // Shared by reference between the step that fills the disk and the one that mends it, so it is
    // declared outside the cases and outlives their lambdas.
    QMetaObject::Connection filling;
    const struct {
        const char* name;
        std::function<void(frmQuickSubmittal*)> refuse;
        std::function<void(frmQuickSubmittal*)> mend;
        const char* said; // how the box begins
    } cases[] = {
        { "a project text past its width",
            [](frmQuickSubmittal* f) { f->txtLocation->setText(QString(300, QLatin1Char('L'))); },
            [](frmQuickSubmittal* f) { f->txtLocation->setText(QStringLiteral("Duluth, MN")); },
            "The field 'Location' is too small to accept the amount of data you attempted to add.  The text "
            "has "
            "300 characters: shorten it to 255." },
        { "the disk full at the project's write",
            [&filling](frmQuickSubmittal* f) {
                // The line's control reports its row as written, and that is the moment the disk
                // fills. The options and the fan line have then been accepted, and the project's
                // write is the first to be refused, which is what makes the rollback worth
                // testing.
                filling = QObject::connect(f->datOrderDetails, &platform::DataControl::rowChanged,
                    [] { FullDiskForSqlite::setFull(true); });
            },
            [&filling](frmQuickSubmittal*) {
                // The connection goes before the space comes back; left in place, it would fill
                // the disk again during the preview that is meant to succeed.
                QObject::disconnect(filling);
                FullDiskForSqlite::setFull(false);
            },
            "The change could not be stored, because " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        frmQuickSubmittal* form = open();
        const int32_t order = form->orderId();
        const auto projectName = [order] {
            return gPriceDb
                ->scalar(QStringLiteral("Select [Project Name] from [Orders] where [Order ID]=?"), { order })
                .toString();
        };
        // A first preview that succeeds gives the line a known stored tag, "QS-2", so that a
        // rollback can be told from a line that was simply empty.
        form->Text1->setText(QStringLiteral("QS-2"));
        ASSERT_TRUE(form->PreviewSubmittal(true));
        ASSERT_EQ(fanLine().value("Tag").toString(), "QS-2");

        // One pending change for each part of the transaction: the tag for the fan line, the name
        // for the project and the tick for the option lines.
        form->Text1->setText(QStringLiteral("QS-3"));
        form->txtProjectName->setText(QStringLiteral("North Annex"));
        tick(form->lstOptions, "Inlet Guard", true);
        c.refuse(form);
        messages().clear();
        // The refusal shows one message box, answered in advance because nobody is there to press
        // OK.
        messages().setNextAnswer(platform::ResultOk);
        form->PreviewSubmittal(true);
        ASSERT_EQ(messages().shownTexts().size(), 1);
        EXPECT_TRUE(messages().shownTexts().first().startsWith(QLatin1String(c.said)))
            << messages().shownTexts().first().toStdString();
        // First the database, where none of the three changes may remain, the accepted ones
        // included. Then the controls: their records agree with the database, while the boxes
        // still show the typing and the line counts as edited.
        EXPECT_EQ(fanLine().value("Tag").toString(), "QS-2");
        EXPECT_NE(projectName(), "North Annex");
        EXPECT_TRUE(lines(order, "OPTION").isEmpty());
        EXPECT_EQ(form->datOrderDetails->recordset().text(QStringLiteral("Tag")), "QS-2");
        EXPECT_EQ(form->Text1->text(), "QS-3");
        EXPECT_TRUE(form->datOrderDetails->isDirty());
        EXPECT_EQ(form->datOrders->recordset().text(QStringLiteral("Project Name")), projectName());
        EXPECT_EQ(form->txtProjectName->text(), "North Annex");

        c.mend(form);
        // Nothing is typed again between the mend and this call. "QS-3" and "North Annex" can be
        // stored now only because the refused preview left them in the boxes as edits.
        EXPECT_TRUE(form->PreviewSubmittal(true));
        EXPECT_EQ(fanLine().value("Tag").toString(), "QS-3");
        EXPECT_EQ(projectName(), "North Annex");
        EXPECT_EQ(lines(order, "OPTION"), QStringList { "IG" });
        // Two entries for three calls: the refused preview did not get as far as the report.
        EXPECT_EQ(runs, QStringList({ "preview", "preview" }));
        form->cmdClose_Click();
    }
    // The connection on the filling disk goes before the disk.
    gPriceDb.reset();
    disk.reset();
    // Opened again in the ordinary way, because TearDown still closes windows and the base fixture
    // still cleans up after the test.
    gPriceDb = platform::SqlDatabase::openFile(priceDb);
}

TEST_F(QuickSubmittalOptionsTest, SecondPreviewLeavesTheRowsAlone)
{
    useDemoFan();
    frmQuickSubmittal* form = open();
    tick(form->lstOptions, "Inlet Guard", true);
    // The box is unticked so that the preparation has to carry a choice into
    // gSubmittal.ExtraPages, checked at the end.
    form->chkExtraPages->setChecked(false);
    ASSERT_TRUE(form->PreviewSubmittal(true));
    const QString query
        = QStringLiteral("Select * from [Order Details] where [Order ID]=? order by [Order Detail ID]");
    const QList<QSqlRecord> first = gPriceDb->rows(query, { form->orderId() });
    // The argument chooses the runner: true previews, false prints. The preparation before it is
    // the same, which is why the rows can be compared.
    ASSERT_TRUE(form->PreviewSubmittal(false));
    const QList<QSqlRecord> second = gPriceDb->rows(query, { form->orderId() });
    // Must stop the test when the counts differ, since the loop below indexes both lists by the
    // first one's size. Comparing field by field names the field that changed.
    ASSERT_EQ(first.size(), second.size());
    for (int i = 0; i < first.size(); ++i)
        for (int f = 0; f < first[i].count(); ++f)
            EXPECT_EQ(first[i].value(f), second[i].value(f)) << first[i].fieldName(f).toStdString();
    EXPECT_EQ(runs, QStringList({ "preview", "print" }));
    EXPECT_FALSE(gSubmittal.ExtraPages);
    // No file name is left behind, as neither a preview nor a print saves the report to a file.
    EXPECT_TRUE(gSubmittal.FileName.isEmpty());
}

// Print through the print dialog, which the user cancels: nothing printed, no box, no file.
TEST_F(QuickSubmittalTest, ACancelledPrintDialogPrintsNothing)
{
    // A demo fan with its curve, so that the report has everything it reads.
    useFan("GK", "GK-20");
    frmQuickSubmittal* form = open();
    // Replaces the recorders before Print is pressed; with those still in place no dialog would
    // open.
    useTheRealReportRunner();
    // The curve the preparation draws for the report.
    SubmittalCurves().drawBeltDrive = [this](FanPoint&, const CurveRpmOption&) {
        ASSERT_TRUE(platform::writeFileAtomic(
            graphPath(), "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='40'/>"));
    };
    // Listed before printing, so that the later comparison catches a file left in the folder
    // without knowing its name.
    const QStringList filesBefore = QDir(reportsFolder()).entryList(QDir::Files);
    // The user's answer to the next print dialog: false stands for Cancel.
    printer().nextDialogAnswers.push_back(false);
    form->cmdPrint_Click();
    EXPECT_EQ(printer().calls, QStringList { "dialog:Print" });
    EXPECT_TRUE(printer().jobFiles.isEmpty());
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
    EXPECT_EQ(QDir(reportsFolder()).entryList(QDir::Files), filesBefore);
    // Print went to the program's print runner, whose dialog the user cancelled.
    EXPECT_EQ(runs, QStringList { "print" });
    EXPECT_TRUE(gSubmittal.FileName.isEmpty());
}

TEST_F(QuickSubmittalTest, PlenumFanWithoutATickedMotorAsksFirst)
{
    useFan("XQJDP", "QTS-12");
    openBlowersl(false);
    frmQuickSubmittal* form = open();
    ASSERT_TRUE(form->chkDDMotor->isChecked());
    const QString question
        = "A motor can be selected using the Direct Drive Motor Selection Tab.  Are you sure you "
          "do not want to select a motor?";

    // With "No" the preview stops before the motor line is written and before the report runs, so
    // the user can go back to the tab and choose.
    messages().setNextAnswer(platform::ResultNo);
    EXPECT_FALSE(form->PreviewSubmittal(true));
    EXPECT_EQ(messages().shownTexts(), QStringList { question });
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_TRUE(lines(form->orderId(), "MOTORS").isEmpty());

    messages().clear();
    // With "Yes" the report goes ahead and the project gets a motor line with the code "@", which
    // stands where no part has been chosen.
    messages().setNextAnswer(platform::ResultYes);
    EXPECT_TRUE(form->PreviewSubmittal(true));
    EXPECT_EQ(runs, QStringList { "preview" });
    EXPECT_EQ(lines(form->orderId(), "MOTORS"), QStringList { "@" });

    // A ticked motor is written without a question, on the same line.
    messages().clear();
    const QString part
        = gPriceDb->scalar(QStringLiteral("Select [Part Number] from [Motors] order by rowid limit 1"))
              .toString();
    // The list is emptied first, so the added motor is the one candidate and its tick cannot be
    // confused with an entry found on loading.
    form->lstDDMotors->clear();
    form->addDirectDriveMotor(QStringLiteral("first"), part)->setCheckState(Qt::Checked);
    EXPECT_TRUE(form->PreviewSubmittal(true));
    EXPECT_TRUE(messages().shownTexts().isEmpty());
    // One code and not two: the "@" line of the previous preview has been given the part, no
    // second motor line was added.
    EXPECT_EQ(lines(form->orderId(), "MOTORS"), QStringList { part });
    EXPECT_EQ(form->txtMotorPartNumber->text(), part);
}

TEST_F(QuickSubmittalTest, OneDirectDriveMotorTickedAtMost)
{
    useFan("XQJDL", "QTS-12");
    frmQuickSubmittal* form = open();
    form->lstDDMotors->clear();
    for (const char* part : { "M1", "M2", "M3" })
        form->addDirectDriveMotor(QLatin1String(part), QLatin1String(part));
    form->lstDDMotors->item(0)->setCheckState(Qt::Checked);
    // This second tick must clear the first, and does so during the call, since the test reads the
    // list without running any events in between.
    form->lstDDMotors->item(2)->setCheckState(Qt::Checked);
    QStringList ticked;
    for (int i = 0; i < form->lstDDMotors->count(); ++i)
        if (form->lstDDMotors->item(i)->checkState() == Qt::Checked)
            ticked << frmQuickSubmittal::directDrivePartNumber(form->lstDDMotors->item(i));
    EXPECT_EQ(ticked, QStringList { "M3" });
}

TEST_F(QuickSubmittalTest, ClosingRemovesEveryScratchProjectAndNothingElse)
{
    // A scratch project left behind by an earlier run, one marked but active, and a real one.
    auto addOrder = [](double total, int active) {
        gPriceDb->insertRow(QStringLiteral("Orders"), { { "Total Cost", total }, { "Active", active } });
        // Read before the detail line is inserted; afterwards it would give that row's id.
        const int32_t id = int32_t(gPriceDb->lastInsertId());
        gPriceDb->insertRow(QStringLiteral("Order Details"), { { "Order ID", id }, { "Type", "BLOWERS" } });
        return id;
    };
    // The three differ in one mark at a time: the first has both marks of a scratch project, the
    // second is active, the third has a real total. The first alone should go along with the
    // window's own.
    const int32_t leftBehind = addOrder(-999, 0);
    const int32_t activeMarked = addOrder(-999, -1);
    const int32_t real = addOrder(1200, 0);
    SaveSetting(kExtraPagesSection, "ExtraPages", "1");
    openBlowersl(true);
    gDrive.MotorHp = "900"; // no motor that large
    // A drive already chosen for this model. It also gives the last check its meaning, since that
    // expects closing to have emptied a name that was set.
    gDrive.Model = gSelModel;
    frmQuickSubmittal* form = open();
    const int32_t mine = form->orderId();
    EXPECT_EQ(form->txtMotorPartNumber->text(), "No Matching Brulex Motor");
    EXPECT_EQ(lines(mine, "MOTORS"), QStringList { "@" });
    EXPECT_TRUE(form->chkExtraPages->isChecked());
    // Changed from the stored "1", so the "0" read back after closing must have been written by
    // the window.
    form->chkExtraPages->setChecked(false);
    form->cmdClose_Click();

    EXPECT_FALSE(frmQuickSubmittal::isLoaded());
    for (int32_t gone : { mine, leftBehind }) {
        EXPECT_EQ(
            gPriceDb->scalar(QStringLiteral("Select count(*) from [Orders] where [Order ID]=?"), { gone })
                .toInt(),
            0);
        EXPECT_EQ(
            gPriceDb
                ->scalar(QStringLiteral("Select count(*) from [Order Details] where [Order ID]=?"), { gone })
                .toInt(),
            0);
    }
    // The base fixture's own project is checked too, beside the two added here.
    for (int32_t kept : { activeMarked, real, mOrderId })
        EXPECT_EQ(
            gPriceDb->scalar(QStringLiteral("Select count(*) from [Orders] where [Order ID]=?"), { kept })
                .toInt(),
            1);
    // The default is "1", the opposite of what is expected, so a setting that was not stored fails
    // as well.
    EXPECT_EQ(GetSetting(kExtraPagesSection, "ExtraPages", "1"), "0");
    // The drive is chosen again by the next preparation.
    EXPECT_TRUE(gDrive.Model.isEmpty());
}

TEST_F(QuickSubmittalTest, ModelWithAQuoteIsAValueLikeAnyOther)
{
    // The apostrophe would end a quoted text early if the model were pasted into a statement. The
    // name is stored whole, and the code stays null because no [Blowers] row has this model.
    useFan("QTS", "QTS-12'X");
    frmQuickSubmittal* form = open();
    EXPECT_EQ(fanLine().value("Item Name").toString(), "QTS-12'X ");
    EXPECT_TRUE(fanLine().value("Code").isNull());
    form->cmdClose_Click();
}

// The drive window scripted, as the submittal dialog's tests drive it.
class QuickSubmittalDriveTest : public QuickSubmittalTest {
protected:
    void SetUp() override
    {
        QuickSubmittalTest::SetUp();
        // Must follow the base SetUp, which sets the drive window seam to an empty one and would
        // undo the script.
        drive.install(ScriptedDriveWindow::HpCall::Bare);
        openBlowersl(true);
    }

    // The drive window's answer to the next "Change": these drive parts on a 7.5 hp, frame 213
    // motor in position 4 at 1740 rpm.
    static void answerDrive(const char* motorPulley, const char* blowerPulley, const char* bushing,
        const char* belt, const char* turns)
    {
        // Runs when the window opens its next modal dialog and does what a user's choice there
        // would do: it leaves the new drive in gDrive. The captured pointers are string literals
        // and so remain valid until then.
        dialogs().nextModalSteps.push_back([=] {
            gDrive.MotorPulley = motorPulley;
            gDrive.BlowerPulley = blowerPulley;
            gDrive.Bushing = bushing;
            gDrive.Belt = belt;
            gDrive.TurnsOpen = turns;
            gDrive.MotorPosition = "4";
            gDrive.MotorRpm = "1740";
            gDrive.MotorHp = "7.5";
            gDrive.MotorFrame = 213;
            return 0;
        });
    }

    ScriptedDriveWindow drive;
};

TEST_F(QuickSubmittalDriveTest, ChangeTakesTheDriveWindowsResult)
{
    useFan("QTS", "QTS-12", 5.0f);
    frmQuickSubmittal* form = open();
    answerDrive("1VP56", "BK130", "H 1-7/16", "BX55", "2");
    form->cmdChangeMotorDrives_Click(6);
    // The order matters as well as the calls: the window is loaded, then told series, model, speed
    // and power, and unloaded at the end.
    EXPECT_EQ(drive.calls,
        QStringList({ "own window", "load", "series:QTS", "model:QTS-12", "rpm:1180", "hp", "unload" }));
    // A fan of exactly 5 hp asks for the next motor above 5.
    EXPECT_GT(drive.askedHp, 5.0f);
    // The exact neighbour of 5 in single precision, about 5.0000005, is asked for. A larger step
    // could skip a motor size lying just above the fan's power.
    EXPECT_EQ(drive.askedHp, std::nextafter(5.0f, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(dialogs().calls, QStringList({ "modal:DriveSl2" }));
    EXPECT_EQ(form->lblDrive->text(), "User Selected");
    const QSqlRecord line = fanLine();
    EXPECT_EQ(line.value("Motor Pulley").toString(), "1VP56");
    EXPECT_EQ(line.value("Blower Pulley").toString(), "BK130");
    EXPECT_EQ(line.value("Belt").toString(), "BX55");
    EXPECT_DOUBLE_EQ(line.value("Motor RPM").toDouble(), 1740);
    // The motor is chosen again for the new drive, on the same line.
    const QList<QSqlRecord> motors = gPriceDb->rows(
        QStringLiteral("Select * from [Order Details] where [Order ID]=? and [Type]='MOTORS'"),
        { form->orderId() });
    // A single line that now shows the new frame and power means the motor line from loading was
    // rewritten and not joined by a second one.
    ASSERT_EQ(motors.size(), 1);
    EXPECT_EQ(motors.first().value("Frame").toString(), "213");
    EXPECT_DOUBLE_EQ(motors.first().value("HP").toDouble(), 7.5);
}

// A drive named with its maker's part numbers, as the drive window gives them, shows whole.
TEST_F(QuickSubmittalDriveTest, ADriveWithItsMakersPartNumbersShowsWhole)
{
    useFan("QTS", "QTS-12", 5.0f);
    frmQuickSubmittal* form = open();
    answerDrive("M-1VM30X58 \\ 1VM30 x 5/8", "M-2BK75SDS\\2BK75 (SDS)", "SDS x 1-7/16\\23023",
        "B54 \\ B54 / 5L570 (2)", "3.5");
    form->cmdChangeMotorDrives_Click(6);
    // These four take the longest texts, part number and description together. The width is
    // compared with the text as the box's own font draws it.
    for (QLineEdit* box : { form->txtMotorPulley, form->txtBlowerPulley, form->txtBushing, form->txtBelt }) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_FALSE(box->text().isEmpty());
        // The frame and the line edit's own margins take a few pixels of the width.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 10)
            << box->text().toStdString();
    }
    // The "..." beside each drive box stays inside the tab.
    for (int i = 4; i < 9; ++i)
        EXPECT_LE(form->cmdChangeMotorDrives[i]->geometry().right(), form->sstabOptions->width() - 10);
    if (const QString file = testing_support::pictureFile(QStringLiteral("quick-submittal-drive.png"));
        !file.isEmpty()) {
        // Index 2 is the motor and drive tab, brought to the front so that the picture shows the
        // boxes just measured.
        form->sstabOptions->setCurrentIndex(2);
        form->grab().save(file);
    }
}

TEST_F(QuickSubmittalDriveTest, SeriesOrModelMissingFromTheDriveWindow)
{
    struct Case {
        bool series, model;
        const char* message;
        QStringList calls;
    } cases[] = {
        { false, true, "Error could not find Drive Series",
            { "own window", "load", "series:QTS", "unload" } },
        { true, false, "Error could not find Drive Model",
            { "own window", "load", "series:QTS", "model:QTS-12", "unload" } },
    };
    // One form serves both cases, so the second also shows that the window can still be asked
    // after a refusal.
    frmQuickSubmittal* form = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        drive.calls.clear();
        messages().clear();
        drive.seriesListed = c.series;
        drive.modelListed = c.model;
        messages().setNextAnswer(platform::ResultOk);
        form->cmdDrives_Click();
        EXPECT_EQ(messages().shownTexts(), QStringList { c.message });
        // The search stops at the first name not found: without the series the model is not tried,
        // and speed and power are not passed in either case. The drive window is unloaded all the
        // same.
        EXPECT_EQ(drive.calls, c.calls);
        EXPECT_TRUE(dialogs().calls.isEmpty());
        // A failed search leaves the drive as it was: no dialog opened, the caption still reads as
        // on loading, and the line keeps the 1VP40 pulley from SetUp.
        EXPECT_EQ(form->lblDrive->text(), "Auto Select");
        EXPECT_EQ(fanLine().value("Motor Pulley").toString(), "1VP40");
    }
}
