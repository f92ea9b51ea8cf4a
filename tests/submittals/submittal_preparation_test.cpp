// The preparation of a fan line for its submittal: when the drive window is driven unseen and
// with which duty, which curve window draws the line, and the files the real windows leave.

#include "submittals/submittal_preparation.h"

#include "engine/belt_drive_rating.h"
#include "engine/direct_drive.h"
#include "engine/fan_point.h"
#include "platform/files.h"
#include "platform/gui/fan_chart.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_ranking.h"
#include "selection/current_selection.h"
#include "selection/dd_chart.h"
#include "selection/drive_seam.h"
#include "selection/fan_curve_math.h"
#include "selection/frm_edd_graph.h"
#include "selection/frm_graph.h"
#include "submittal_report_fixture.h"
#include "support/chart_picture_items.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>

using namespace testing_support;

namespace {

// The drive window as the preparation drives it, recorded; the automatic selection "stores" a
// drive when told to.
struct RecordingDriveWindow {
    QStringList calls;
    bool storesDrive = true;

    void install()
    {
        mSaved = DriveWindow();
        DriveWindowSeam& seam = DriveWindow();
        seam.load = [this] { calls << "load"; };
        seam.unload = [this] { calls << "unload"; };
        seam.withOwnWindow = [this](const std::function<void()>& work) {
            calls << "own window";
            work();
        };
        seam.setOnWayToPricer = [] {};
        seam.selectSeries = [this](const QString& code) {
            calls << "series:" + code;
            return true;
        };
        seam.selectModel = [this](const QString& model) {
            calls << "model:" + model;
            return true;
        };
        seam.setRequiredRpm = [this](const QString& rpm) { calls << "rpm:" + rpm; };
        seam.selectMotorHp = [this](float hp, bool removeSmaller) {
            calls << QStringLiteral("hp:%1%2").arg(vb::CStrSingle(hp), removeSmaller ? " removing" : "");
        };
        seam.showFromBlowerScreen = [this](QWidget*) { calls << "show"; };
        seam.autoSelect = [this] {
            calls << "auto";
            return storesDrive;
        };
    }
    void restore() { DriveWindow() = mSaved; }
    bool loaded() const { return calls.contains("load"); }

private:
    DriveWindowSeam mSaved;
};

// Which curve window drew, with what.
struct RecordingCurves {
    QString drawn;
    DirectDrivePoint direct;
    FanPoint belt;
    CurveRpmOption beltOption;

    void install()
    {
        mSaved = SubmittalCurves();
        SubmittalCurves().drawDirectDrive = [this](const DirectDrivePoint& point) {
            drawn += "direct";
            direct = point;
        };
        SubmittalCurves().drawBeltDrive = [this](FanPoint& point, const CurveRpmOption& option) {
            drawn += "belt";
            belt = point;
            beltOption = option;
        };
    }
    void restore() { SubmittalCurves() = mSaved; }

private:
    SubmittalCurveDrawings mSaved;
};

// The user's curve window on the selection's fan: opened, the option chosen (and applied), a note
// typed, left open.
struct OpenCurveZoom {
    QPointer<frmGraph> window;
    QString title;

    void open(const CurveRpmOption& option, const QString& note)
    {
        window = frmGraph::instance();
        window->show();
        window->optRPMType[size_t(option.option)]->setChecked(true);
        window->optRPMType_Click(option.option);
        window->txtSpecifiedMotorRPM->setText(vb::CStr(option.specifiedMotorRpm));
        window->txtSpecifiedBlowerRPM->setText(vb::CStr(option.specifiedBlowerRpm));
        if (option.option >= 4)
            window->cmdApply_Click();
        window->txtUserNotes->setPlainText(note);
        title = window->GraphLarge->title();
    }
};

class SubmittalPreparationTest : public SubmittalReportTest {
protected:
    void SetUp() override
    {
        SubmittalReportTest::SetUp();
        drive.install();
        curves.install();
        gDrive.Model = QStringLiteral("None");
    }
    void TearDown() override
    {
        drive.restore();
        curves.restore();
        SubmittalReportTest::TearDown();
    }

    QSqlRecord line() const
    {
        return gPriceDb
            ->rows(QStringLiteral("Select * from [Order Details] where [Order Detail ID]=?"),
                { gSubmittal.DetailId })
            .first();
    }
    // The demo project's direct-drive roof exhauster: a model with tap data, at its motor speed.
    QSqlRecord demoDirectDriveLine() const
    {
        const QList<QSqlRecord> rows = gPriceDb->rows(QStringLiteral(
            "Select * from [Order Details] where [Type]='BLOWERS' and [Direct Drive]<>0 limit 1"));
        return rows.isEmpty() ? QSqlRecord() : rows.first();
    }
    static FanPoint rated(const QString& series, const QString& model, float cfm, float sp)
    {
        FanPoint point;
        point.Series = series;
        point.Model = model;
        point.CFM = cfm;
        point.SP = sp;
        // The fixture's line keeps 70 degrees F at 1000 ft; the engine takes the air in the units on
        // screen (21.1 degrees C at 304.8 m in SI).
        point.Temperature = gMetricUnits ? float((70.0 - 32) * 5 / 9) : 70;
        point.Altitude = gMetricUnits ? float(1000 / 3.280839895) : 1000;
        point.LoadModel = true;
        RateBeltDriveFan(point);
        return point;
    }

    // The graph file the preparation wrote.
    QString graphFile() const
    {
        QFile graph(graphPath());
        return graph.open(QIODevice::ReadOnly) ? QString::fromUtf8(graph.readAll()) : QString();
    }
    // The title of a rated point's curve with an option, as the chart gives it.
    static TitleParts titleOf(const FanPoint& point, const char* model, const CurveRpmOption& option)
    {
        TitleParts title;
        title.prefix = GraphTitlePrefix(point.Series);
        title.model = QLatin1String(model);
        title.suffix = RpmOptionSuffix(option.option, option.specifiedMotorRpm, option.specifiedBlowerRpm);
        title.metric = gMetricUnits;
        title.x0 = gMetricUnits ? std::floor(point.CFM * 0.4719474439326437 + 0.5) : point.CFM;
        title.y0 = gMetricUnits ? point.SP * double(249.08f) : point.SP;
        title.bhp = point.BHP;
        title.efficiency = point.StaticEfficiency;
        title.rpm = point.RPM;
        return title;
    }
    // The curve window as the user left it: still open, its option, speeds and note, its drawing.
    static void expectWindowAsLeft(
        const OpenCurveZoom& zoom, const CurveRpmOption& option, const QString& note)
    {
        EXPECT_EQ(gRpmOption, option.option);
        if (!zoom.title.isEmpty()) {
            ASSERT_TRUE(zoom.window) << "the open curve window is closed";
            EXPECT_TRUE(zoom.window->isVisible());
            EXPECT_EQ(zoom.window->selectedRpmOption(), option.option);
            EXPECT_EQ(zoom.window->txtSpecifiedBlowerRPM->text(), vb::CStr(option.specifiedBlowerRpm));
            EXPECT_EQ(zoom.window->txtSpecifiedMotorRPM->text(), vb::CStr(option.specifiedMotorRpm));
            EXPECT_EQ(zoom.window->txtUserNotes->toPlainText(), note);
            EXPECT_EQ(zoom.window->GraphLarge->title(), zoom.title);
            EXPECT_FALSE(zoom.window->chkPrintToFile->isChecked());
        } else {
            EXPECT_FALSE(frmGraph::isLoaded());
            EXPECT_EQ(gGraphUserNotes, note);
        }
    }

    RecordingDriveWindow drive;
    RecordingCurves curves;
};

// The drive window is driven only for a belt-drive fan whose drive the drive result does not
// already hold: the names compare exactly, "VIB" after the model and "VIB2" after its first four
// characters count as the model's own drive.
TEST_F(SubmittalPreparationTest, DriveWindowRunsOnlyWhenTheDriveIsNotTheModels)
{
    struct Case {
        const char* driveModel;
        bool runs;
    } cases[] = {
        { "None", true },
        { "GK-20", false },
        { "GK-20VIB", false },
        { "GK-2VIB2", false },
        { "GK-20VIB2", true },
        { "gk-20", true },
        { "GK-2", true },
        { "GK-200", true },
    };
    addFanLine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driveModel);
        drive.calls.clear();
        gDrive.Model = QString::fromLatin1(c.driveModel);
        gSelSeries = QStringLiteral("GK");
        gSelModel = QStringLiteral("GK-20");
        BuildSubmittalFiles(line());
        EXPECT_EQ(drive.loaded(), c.runs);
        EXPECT_EQ(gDrive.Model, c.runs ? QStringLiteral("GK-20") : QString::fromLatin1(c.driveModel));
    }
}

TEST_F(SubmittalPreparationTest, NoDriveWindowForDirectDriveOrEcMotorLines)
{
    addFanLine({ { "Direct Drive", -1 } }); // off motor speed: drawn on the catalogue curve
    BuildSubmittalFiles(line());
    EXPECT_FALSE(drive.loaded());
    EXPECT_EQ(curves.drawn, "belt");

    curves.drawn.clear();
    addFanLine();
    gSelSeries = QStringLiteral("KTZ-D");
    BuildSubmittalFiles(line());
    EXPECT_FALSE(drive.loaded());
    EXPECT_EQ(gDrive.Model, "None");
    EXPECT_EQ(curves.drawn, "belt");
}

// The drive is chosen for the line's own duty, not for the fan the shared point was left at. A
// line without a speed of its own takes its rating's; a line with one (stored when the fan was
// selected, and printed on the page and in the cart) keeps it, also where the stored duty rates a
// speed apart (1219 stored, 1218 rated from the rounded duty): one speed on one page.
TEST_F(SubmittalPreparationTest, DriveIsChosenForTheLinesOwnDuty)
{
    const struct {
        const char* name;
        bool metric;
        bool storedSpeed, storedPower; // the line carries its own (the rating's + 1 RPM, + 0.01 BHP)
    } cases[] = {
        { "rated_inch_pound", false, false, false },
        { "rated_si", true, false, false },
        { "stored_speed_and_power", false, true, true },
        { "stored_speed_only_si", true, true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.metric;
        gDrive.Model = QStringLiteral("None");
        drive.calls.clear();
        curves.drawn.clear();
        const FanPoint own = rated("GK", "GK-20", 4000, 1.5);
        ASSERT_GT(own.RPM, 0);
        ASSERT_NE(vb::CStrSingle(own.RPM), "3999");
        const float rpm = c.storedSpeed ? own.RPM + 1 : own.RPM;
        const float bhp = c.storedPower ? vb::Sng(own.BHP + 0.01) : own.BHP;
        gSelRpm = 3999;
        gSelBhp = 42;
        addFanLine({ { "CFM", 4000 }, { "SP", 1.5 }, { "RPM", c.storedSpeed ? double(rpm) : 0.0 },
            { "BHP", c.storedPower ? own.BHP + 0.01 : 0.0 } });

        BuildSubmittalFiles(line());
        EXPECT_EQ(drive.calls,
            QStringList({ "own window", "load", "series:GK", "model:GK-20", "rpm:" + vb::CStrSingle(rpm),
                "hp:" + vb::CStrSingle(bhp), "auto" }));
        // What the report and the curve read afterwards.
        EXPECT_FLOAT_EQ(gSelRpm, rpm);
        EXPECT_FLOAT_EQ(gSelBhp, bhp);
        EXPECT_FLOAT_EQ(gSelDensityFactor, own.DensityFactor);
        EXPECT_EQ(curves.drawn, "belt");
        EXPECT_FLOAT_EQ(curves.belt.RPM, rpm);
    }
}

// A model without a catalogue curve (a product priced on the workbench, no selection): no drive,
// no curve from whatever was read before, no message.
TEST_F(SubmittalPreparationTest, AModelWithoutACurveGetsNoDriveAndNoCurve)
{
    const FanPoint before = rated("GK", "GK-20", 5000, 2.5); // the curve read last
    ASSERT_GT(before.RPM, 0);
    for (const int directDrive : { 0, -1 }) {
        SCOPED_TRACE(directDrive);
        drive.calls.clear();
        curves.drawn.clear();
        addFanLine({ { "Item Name", "785DD-EC10" }, { "Series", "785DD-EC" }, { "CFM", 800 }, { "SP", 0.5 },
            { "RPM", 0 }, { "BHP", 0 }, { "Motor RPM", 0 }, { "Direct Drive", directDrive } });
        gSelSeries = QStringLiteral("785DD-EC");
        gSelModel = QStringLiteral("785DD-EC10");
        BuildSubmittalFiles(line());
        EXPECT_TRUE(drive.calls.isEmpty());
        EXPECT_TRUE(curves.drawn.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(graphPath()));
        EXPECT_TRUE(messages().shown().isEmpty());
    }
}

// A selection that stores no drive leaves no drive at all: gDrive.Model names no model, so the next
// submittal of the model tries again, and nothing of the previous fan's drive is printed.
TEST_F(SubmittalPreparationTest, NoDriveFoundLeavesNoDrive)
{
    drive.storesDrive = false;
    gDrive.MotorPulley = QStringLiteral("1VP56");
    gDrive.BlowerPulley = QStringLiteral("BK130");
    gDrive.Belt = QStringLiteral("BX55");
    gDrive.MotorHp = QStringLiteral("7.5");
    addFanLine();
    BuildSubmittalFiles(line());
    EXPECT_TRUE(drive.calls.contains("auto"));
    EXPECT_TRUE(gDrive.Model.isEmpty());
    EXPECT_TRUE(gDrive.MotorPulley.isEmpty());
    EXPECT_TRUE(gDrive.BlowerPulley.isEmpty());
    EXPECT_TRUE(gDrive.Belt.isEmpty());
    EXPECT_TRUE(gDrive.MotorHp.isEmpty());
}

TEST_F(SubmittalPreparationTest, DirectDriveCurveOnlyAtMotorSpeed)
{
    const QSqlRecord demo = demoDirectDriveLine();
    ASSERT_FALSE(demo.isEmpty());
    const QString series = demo.value("Series").toString();
    const QString model = demo.value("Item Name").toString();
    const double motorRpm = demo.value("Motor RPM").toDouble();

    struct Case {
        double rpm;
        bool metric;
        const char* window;
    } cases[]
        = { { motorRpm, false, "direct" }, { motorRpm, true, "direct" }, { motorRpm - 150, false, "belt" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + (c.metric ? " SI" : ""));
        curves.drawn.clear();
        gMetricUnits = c.metric;
        gSelCfm = 1;
        gSelSp = 1;
        if (QString::fromLatin1(c.window) == "belt") {
            // The direct-drive fan away from motor speed is drawn on a catalogue curve.
            addFanLine({ { "Direct Drive", -1 }, { "RPM", c.rpm }, { "Motor RPM", motorRpm } });
        } else {
            addFanLine({ { "Series", series }, { "Item Name", model }, { "Direct Drive", -1 }, { "CFM", 700 },
                { "SP", 0.375 }, { "RPM", c.rpm }, { "Motor RPM", motorRpm } });
        }
        BuildSubmittalFiles(line());
        EXPECT_EQ(curves.drawn, c.window);
        EXPECT_FALSE(drive.loaded());
        if (curves.drawn == "direct") {
            EXPECT_EQ(curves.direct.Model, model);
            EXPECT_EQ(curves.direct.CurveRow, 1);
            EXPECT_TRUE(curves.direct.BuildCurves);
            EXPECT_FLOAT_EQ(curves.direct.CFM, 700);
            EXPECT_FLOAT_EQ(curves.direct.SP, 0.375f);
            // With SI units the line's duty becomes the shared point the chart reads.
            if (c.metric) {
                EXPECT_FLOAT_EQ(gSelCfm, 700);
                EXPECT_FLOAT_EQ(gSelSp, 0.375f);
            }
        } else {
            EXPECT_EQ(curves.belt.Model, "GK-20");
            EXPECT_FLOAT_EQ(curves.belt.CFM, 5000);
        }
    }
}

TEST_F(SubmittalPreparationTest, BadLinesRaiseToTheCaller)
{
    addFanLine({ { "Direct Drive", QVariant() } });
    EXPECT_THROW(BuildSubmittalFiles(line()), std::exception);
    // A direct-drive model without tap data cannot be drawn at motor speed; the rating has said
    // so, and nothing is drawn.
    messages().setNextAnswer(platform::ResultOk);
    addFanLine(
        { { "Direct Drive", -1 }, { "Item Name", "NO-SUCH-DD" }, { "RPM", 1725 }, { "Motor RPM", 1725 } });
    EXPECT_THROW(BuildSubmittalFiles(line()), std::exception);
    EXPECT_TRUE(curves.drawn.isEmpty());
}

// A line whose curve is not drawn (its drawing failed and said so) gets no graph file at all: the
// file the fan prepared before left would put that fan's curve, at its duty, on this submittal.
TEST_F(SubmittalPreparationTest, ALineWhoseCurveIsNotDrawnLeavesNoGraphFile)
{
    ASSERT_TRUE(QFileInfo::exists(graphPath())); // the curve of the fan before
    // Every spelling of the file on this disk goes.
    ASSERT_TRUE(
        platform::writeFileAtomic(QDir(reportsFolder()).filePath(QStringLiteral("zepgraph.emf")), "old"));
    addFanLine();
    BuildSubmittalFiles(line());
    EXPECT_EQ(curves.drawn, "belt");
    EXPECT_FALSE(QFileInfo::exists(graphPath()));
    EXPECT_TRUE(QDir(reportsFolder()).entryList({ QStringLiteral("zepgraph.*") }, QDir::Files).isEmpty());

    // A line that fails before its drawing leaves none either.
    ASSERT_TRUE(platform::writeFileAtomic(graphPath(), "old"));
    addFanLine({ { "Direct Drive", QVariant() } });
    EXPECT_THROW(BuildSubmittalFiles(line()), std::exception);
    EXPECT_FALSE(QFileInfo::exists(graphPath()));
}

// The real curve windows: the graph file is written anew and the drawing is named.
TEST_F(SubmittalPreparationTest, RealWindowsWriteTheGraphFileAndNameTheDrawing)
{
    curves.restore();
    const QSqlRecord demo = demoDirectDriveLine();
    ASSERT_FALSE(demo.isEmpty());
    struct Case {
        bool directDrive;
    } cases[] = { { false }, { true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directDrive ? "direct drive" : "belt drive");
        ASSERT_TRUE(QFile::remove(graphPath()) || !QFile::exists(graphPath()));
        if (c.directDrive)
            addFanLine({ { "Series", demo.value("Series") }, { "Item Name", demo.value("Item Name") },
                { "Direct Drive", -1 }, { "CFM", 700 }, { "SP", 0.375 }, { "RPM", demo.value("Motor RPM") },
                { "Motor RPM", demo.value("Motor RPM") } });
        else
            addFanLine();
        BuildSubmittalFiles(line());
        EXPECT_GT(QFileInfo(graphPath()).size(), 0);
        EXPECT_TRUE(QFileInfo::exists(gSubmittalPicture)) << gSubmittalPicture.toStdString();
    }
}

// One figure has one value on an SI page: the curve's title and the model information give the
// pressure and the power of the line alike, and a duty typed in pascals (kept in inches at single
// precision) reads as it was typed in both. The model information gives the whole pascal; the
// curve's title keeps its hundredths (2.5 in. wg: 623 beside "Pa=622.7").
TEST_F(SubmittalPreparationTest, TheCurveTitleAndTheModelInformationGiveOneFigureInEitherUnits)
{
    curves.restore();
    const struct {
        const char* name;
        bool metric;
        double sp; // in. wg, as the line keeps it
        const char* shown;
        const char* title;
    } cases[] = {
        { "typed_500_pa", true, 2.007387, "500", "500" },
        { "typed_374_pa", true, double(float(374 / 249.08)), "374", "374" },
        { "typed_in_inches", true, 2.5, "623", "622.7" },
        // On an inch-pound page the title gives the inches as the model information does.
        { "typed_500_pa_shown_in_inches", false, 2.007387, "2.007", "2.007" },
        { "typed_to_the_thousandth", false, 2.125, "2.125", "2.125" },
        { "typed_in_inches_shown_in_inches", false, 2.5, "2.5", "2.5" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        const FanPoint point = rated("GK", "GK-20", 5000, float(c.sp));
        ASSERT_GT(point.BHP, 0);
        addFanLine({ { "SP", c.sp }, { "RPM", double(point.RPM) }, { "BHP", double(point.BHP) } });
        ASSERT_TRUE(!QFile::exists(graphPath()) || QFile::remove(graphPath()));
        BuildSubmittalFiles(line());
        QFile graph(graphPath());
        ASSERT_TRUE(graph.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(graph.readAll());
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        const platform::Page& page = report.pages()[0];
        EXPECT_EQ(text(page, "txtSP"), c.shown);
        EXPECT_TRUE(svg.contains((c.metric ? "Pa=" : "SP=") + QString::fromLatin1(c.title) + " ")) << c.title;
        if (c.metric) {
            const QString watts = text(page, "txtHP").section(' ', 0, 0);
            EXPECT_TRUE(svg.contains("Watts=" + watts + " ")) << watts.toStdString();
        }
    }
}

// A kept line's document draws the line's own curve at the standard option, whatever the blower
// selection's curve window holds, open or closed, and leaves an open one as the user left it;
// the selection's own quick submittal draws the window's option around the fan's own operating
// point (with the window closed, its two-speed and VFD options once re-rated the curve at the
// window's air and duty: "BHP=0.44 ... RPM=862" over a line of 1.16 BHP at 1128 RPM). Every
// option, in either units.
TEST_F(SubmittalPreparationTest, AKeptLineDrawsItsOwnCurveAndTheQuickSubmittalTheWindowsOption)
{
    curves.restore();
    const CurveRpmOption options[]
        = { { 0, 0, 0 }, { 1, 0, 0 }, { 2, 0, 0 }, { 3, 0, 0 }, { 4, 1140, 0 }, { 5, 0, 1500 } };
    const QString note = QStringLiteral("Inlet box by others");
    for (const bool metric : { false, true }) {
        for (const bool windowOpen : { true, false }) {
            for (const CurveRpmOption& option : options) {
                SCOPED_TRACE(QStringLiteral("%1, window %2, option %3")
                                 .arg(metric ? "SI" : "inch-pound", windowOpen ? "open" : "closed")
                                 .arg(option.option)
                                 .toStdString());
                gMetricUnits = metric;
                gImperialUnits = !metric;
                // The blower selection's 785-10 at 2000 CFM and 1 in. wg, at standard air.
                gSelSeries = QStringLiteral("785");
                gSelModel = QStringLiteral("785-10");
                gSelCfm = 2000;
                gSelSp = 1;
                FanPoint selection = rated("785", "785-10", 2000, 1.0f);
                gSelRpm = selection.RPM;
                OpenCurveZoom zoom;
                if (windowOpen) {
                    zoom.open(option, note);
                } else {
                    gRpmOption = int16_t(option.option);
                    gSpecifiedMotorRpm = option.specifiedMotorRpm;
                    gSpecifiedBlowerRpm = option.specifiedBlowerRpm;
                    gGraphUserNotes = note;
                }

                // The kept line: the demo's GK-20 at its own duty.
                const FanPoint kept = rated("GK", "GK-20", 5000, 2.5f);
                addFanLine({ { "RPM", double(kept.RPM) }, { "BHP", double(kept.BHP) } });
                BuildSubmittalFiles(line());
                const QString keptTitle = ChartPictureTitle(graphFile());
                EXPECT_EQ(keptTitle, ChartTitle(titleOf(kept, "GK-20", {}))) << "the kept line's curve";
                EXPECT_EQ(graphFile().count(QLatin1String("RPM (")), 0) << "no other speed is drawn";
                expectWindowAsLeft(zoom, option, note);

                // The selection's own quick submittal: its fan, with the window's option.
                addFanLine(
                    { { "Series", "785" }, { "Item Name", "785-10" }, { "Code", "B78510" }, { "CFM", 2000 },
                        { "SP", 1.0 }, { "RPM", double(selection.RPM) }, { "BHP", double(selection.BHP) } });
                selection = rated("785", "785-10", 2000, 1.0f);
                BuildSubmittalFiles(line(), CurveWindowRpmOption());
                EXPECT_EQ(ChartPictureTitle(graphFile()), ChartTitle(titleOf(selection, "785-10", option)))
                    << "the quick submittal's curve";
                expectWindowAsLeft(zoom, option, note);
                if (zoom.window)
                    zoom.window->unload();
                gRpmOption = 0;
                gSpecifiedMotorRpm = gSpecifiedBlowerRpm = 0;
                gGraphUserNotes.clear();
            }
        }
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

// The direct-drive curve window the user has open on one model keeps it, and its drawing, while
// a document draws another fan's direct-drive curve.
TEST_F(SubmittalPreparationTest, ADirectDriveLineLeavesTheOpenDirectDriveCurveWindow)
{
    curves.restore();
    const QSqlRecord demo = demoDirectDriveLine();
    ASSERT_FALSE(demo.isEmpty());
    DirectDrivePoint shown;
    shown.Series = demo.value("Series").toString();
    shown.Model = demo.value("Item Name").toString();
    shown.CFM = 500;
    shown.SP = 0.25f;
    shown.CurveRow = kDocumentCurveRow;
    shown.BuildCurves = true;
    ASSERT_TRUE(RateDirectDriveFan(shown));
    const QPointer<frmEDDGraph> window = frmEDDGraph::openFor(nullptr, shown);
    window->cmdDraw_Click();
    const QString title = window->GraphLarge->title();
    ASSERT_TRUE(title.contains(QLatin1String("CFM=500"))) << title.toStdString();

    addFanLine({ { "Series", demo.value("Series") }, { "Item Name", demo.value("Item Name") },
        { "Direct Drive", -1 }, { "CFM", 700 }, { "SP", 0.375 }, { "RPM", demo.value("Motor RPM") },
        { "Motor RPM", demo.value("Motor RPM") } });
    BuildSubmittalFiles(line());
    EXPECT_TRUE(ChartPictureTitle(graphFile()).contains(QLatin1String("CFM=700")));
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->selection().CFM, 500.f);
    EXPECT_EQ(window->GraphLarge->title(), title);
    EXPECT_FALSE(window->chkPrintToFile->isChecked());
    window->unload();
}

// The variable-speed curves on the quick submittal's page, drawn as the preparation draws them for
// the demo's 785-10 at 2000 CFM / 1.0 in. wg, in either units: each speed label, measured as its letters
// are drawn, stands clear of the others, of the "System" label and of the system curve. The page
// stretches the picture into its box, text and lines alike, so what is clear in the picture is
// clear on the page.
TEST_F(SubmittalPreparationTest, SpeedLabelsOfTheVariableSpeedCurvesStandClearOnThePage)
{
    curves.restore();
    for (const bool metric : { false, true }) {
        SCOPED_TRACE(metric ? "SI" : "inch-pound");
        gMetricUnits = metric;
        gImperialUnits = !metric;
        // The selection the curve window opens on, as Blower Selection leaves it.
        gSelCfm = 2000;
        gSelSp = 1;
        const FanPoint point = rated("785", "785-10", 2000, 1.0f);
        ASSERT_GT(point.BHP, 0);
        addFanLine({ { "Series", "785" }, { "Item Name", "785-10" }, { "Code", "B78510" }, { "CFM", 2000 },
            { "SP", 1.0 }, { "RPM", double(point.RPM) }, { "BHP", double(point.BHP) }, { "HP", 0.75 } });
        BuildSubmittalFiles(line(), CurveRpmOption { 3 });
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        const platform::PageItem* graph = item(report.pages()[0], QStringLiteral("imgGraph"));
        ASSERT_NE(graph, nullptr);
        const QString svg = QString::fromUtf8(graph->data);
        ASSERT_EQ(svg.count(QRegularExpression(QStringLiteral("RPM \\(\\d+Hz\\)</text>"))), 7);
        const QStringList collisions = SpeedLabelCollisions(svg);
        EXPECT_TRUE(collisions.isEmpty()) << collisions.join(QStringLiteral("; ")).toStdString();
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

// The fan's own speed and a given speed close to it (XQJ-24-II at 12500 CFM and 2.75 in. wg runs at
// 1605 RPM; 1500 RPM given) print their labels apart on the submittal's curve, in both units.
TEST_F(SubmittalPreparationTest, AGivenSpeedNearTheFansPrintsItsLabelApart)
{
    curves.restore();
    for (const bool metric : { false, true }) {
        SCOPED_TRACE(metric ? "SI" : "inch-pound");
        gMetricUnits = metric;
        gImperialUnits = !metric;
        gSelCfm = 12500;
        gSelSp = 2.75f;
        const FanPoint point = rated("XQJ-AF", "XQJ-24-II", 12500, 2.75f);
        const int rpm = int(point.RPM + 0.5f); // in the fixture's air
        ASSERT_GT(rpm, 1550);
        ASSERT_LT(rpm, 1650);
        addFanLine(
            { { "Series", "XQJ-AF" }, { "Item Name", "XQJ-24-II" }, { "Code", "XQJ24II" }, { "CFM", 12500 },
                { "SP", 2.75 }, { "RPM", double(rpm) }, { "BHP", double(point.BHP) }, { "HP", 10.0 } });
        BuildSubmittalFiles(line(), CurveRpmOption { 5, 0, 1500 });
        rptSubmittal report;
        ASSERT_TRUE(report.run());
        const platform::PageItem* graph = item(report.pages()[0], QStringLiteral("imgGraph"));
        ASSERT_NE(graph, nullptr);
        QList<testing_support::ChartPictureText> speeds;
        for (const testing_support::ChartPictureText& text :
            testing_support::ChartPictureTexts(QString::fromUtf8(graph->data)))
            if (text.text.trimmed() == QStringLiteral("%1 RPM").arg(rpm)
                || text.text == QLatin1String("1500 RPM"))
                speeds << text;
        ASSERT_EQ(speeds.size(), 2);
        EXPECT_FALSE(speeds[0].box.intersects(speeds[1].box));
    }
    gMetricUnits = false;
    gImperialUnits = true;
}

} // namespace
