// The submittal's page-2 blocks and picture pages, read back from the pages of a run on a copy
// of the demo folder: the motor block by motor source and series, the direct-drive presentation,
// the [Blowers] row's motor overrides, the option references, picture pages and their labels,
// the smaller option type, and the certification marks with the height of the curve.

#include "submittals/rpt_submittal.h"

#include "engine/engine_globals.h"
#include "engine/sound.h"
#include "platform/files.h"
#include "platform/gui/report_page.h"
#include "platform/sql_database.h"
#include "selection/frm_amca_rating_info.h"
#include "shell/globals.h"
#include "submittals/frm_quick_submittal.h"
#include "submittals/submittal_preparation.h"
#include "support/demo_template.h"
#include "support/test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QSignalBlocker>
#include <gtest/gtest.h>

using namespace platform;
using testing_support::messages;
using testing_support::TempFolder;

namespace {

// Stands for a control that printed no item at all, as opposed to one that printed an empty text.
// The tests depend on the difference: with the quick submittal's direct-drive box ticked, txtFrame
// prints an empty string while txtMotorPosition is absent.
const QString kAbsent = QStringLiteral("<absent>");

// One small drawing serves as the content of the .SVG, .jpg and .emf files the tests write. The
// report is expected to show it under these names, so the picture pages do not depend on the
// extension matching the bytes.
const QByteArray kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='60'>"
                        "<rect x='5' y='5' width='70' height='50' fill='none' stroke='black'/></svg>";

using Fields = QList<std::pair<QString, QVariant>>;

// Fixture for one order in a private copy of the demo data. A test calls fanLine() first, then
// groupLine() for the other lines of the group, then run(), and reads the result with printed() or
// item(). Both readers go through mReport, which is null until run() has been called, so they must
// not be used earlier.
class SubmittalBlocks : public ::testing::Test {
protected:
    // A fatal assertion here ends the set-up and GoogleTest then skips the test body, so the tests
    // can count on an open demo copy, an order and a belt-drive model.
    void SetUp() override
    {
        // Opening the copy has to come first, since the lines below write files under gDataPath
        // and rows through gPriceDb.
        ASSERT_FALSE(testing_support::OpenDemoCopy(mTemp).isEmpty());
        writeFile(resolvePath(gDataPath, QStringLiteral("REPORTS/ZEPGRAPH.SVG")), kSvg);
        // The demo copy has orders of its own, so the tests add a fresh one and hang their lines
        // on it; deleting by its id later leaves the demo's own lines alone.
        gPriceDb->insertRow(
            QStringLiteral("Orders"), { { QStringLiteral("Project Name"), QStringLiteral("Blocks") } });
        // Read straight after the insert, because a further insert on this connection would
        // replace the id. The later lines of the fixture carry it as their Order ID.
        mOrderId = int(gPriceDb->lastInsertId());
        // These globals outlive a test within one process, and several tests here change the
        // units, the extra pages or the plenum factors. Setting them again for each test keeps one
        // test's choice from reaching the next, which is why those tests do not restore them.
        gImperialUnits = true;
        gMetricUnits = false;
        gSubmittal.ExtraPages = false;
        gSubmittalPicture.clear();
        gPlenumApplyWallFactors = false;
        gPlenumApplyOutletLoss = false;
        // A factor of one changes nothing. Certification raises a single entry above one and
        // relies on the others staying neutral.
        gPlenumRpmFactor.fill(1);
        gPlenumBhpFactor.fill(1);
        // A belt-drive model of the demo catalogue with a curve and drives, without motor overrides.
        const QList<QSqlRecord> belt = gPriceDb->rows(
            QStringLiteral("Select [Series], [Model] from [Blowers] where [Series]='GK' and [Drives]<>0 and "
                           "[Submittal Motor Info]=0 order by [Model]"));
        // Stops the set-up before first() is called on an empty list, which Qt does not allow.
        ASSERT_FALSE(belt.isEmpty());
        mBeltSeries = textOf(belt.first().value(0));
        mBeltModel = textOf(belt.first().value(1));
    }

    // The assertion inside leaves this function, not the test that called it: when the file cannot
    // be opened the test is marked as failed but runs on without the file. Opening with WriteOnly
    // truncates, so an existing file is replaced whole. The bytes are flushed when the local QFile
    // is destroyed, before a report looks for them.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        // Creates the missing folders on the way, such as icons, and does no harm when they exist
        // already.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The fan line heading group 1 of the order; its series and model become the selection.
    void fanLine(const QString& series, const QString& model, const Fields& more = {})
    {
        // The report is run for the current selection as well as for the stored line, so both are
        // set from the same two arguments and cannot disagree.
        gSelSeries = series;
        gSelModel = model;
        // Defaults of a complete belt-driven line. A test names just the columns it cares about in
        // the argument more, and the loop below lets these win.
        Fields fields { { QStringLiteral("Order ID"), mOrderId }, { QStringLiteral("Group ID"), 1 },
            { QStringLiteral("Type"), QStringLiteral("BLOWERS") }, { QStringLiteral("Code"), model },
            { QStringLiteral("Item Name"), model }, { QStringLiteral("Series"), series },
            { QStringLiteral("RPM"), 1200 }, { QStringLiteral("CFM"), 4000 }, { QStringLiteral("SP"), 1 },
            { QStringLiteral("Belt"), QStringLiteral("4L480") }, { QStringLiteral("Motor RPM"), 1725 } };
        // An override takes the place of its default instead of standing beside it, so the insert
        // does not name a column twice. With { "Motor RPM", 0 } the default 1725 is removed and 0
        // appended; a column without a default, such as "Calculated Motor HP", is simply appended.
        for (const auto& field : more) {
            // The names are compared exactly, capitals included, so an override has to spell the
            // column as the defaults above do.
            fields.removeIf([&field](const auto& f) { return f.first == field.first; });
            fields.append(field);
        }
        gPriceDb->insertRow(QStringLiteral("Order Details"), fields);
        // Points the report at the newest fan line. Tests that call fanLine() in a loop without
        // deleting the earlier lines depend on this to read the line they have just added.
        gSubmittal.DetailId = int32_t(gPriceDb->lastInsertId());
    }

    // Adds a line to group 1, the group of the fan line, and leaves gSubmittal.DetailId on the
    // fan. Unlike fanLine(), it joins the extra fields without removing duplicates, so they must
    // not repeat one of the five columns set here.
    void groupLine(const QString& type, const QString& code, const QString& itemName, const Fields& more = {})
    {
        Fields fields { { QStringLiteral("Order ID"), mOrderId }, { QStringLiteral("Group ID"), 1 },
            { QStringLiteral("Type"), type }, { QStringLiteral("Code"), code },
            { QStringLiteral("Item Name"), itemName } };
        gPriceDb->insertRow(QStringLiteral("Order Details"), fields + more);
    }

    // Adds a catalogue motor whose voltage, frame and description are fixed, so that a printed
    // 145T or "Catalogue motor" can be told from the values of the order line. The two speed flags
    // are independent and may both be set or both be clear, while the phase columns are kept
    // opposite to each other.
    void motor(const QString& partNumber, bool rpm3450, bool rpm1200, bool singlePhase)
    {
        gPriceDb->insertRow(QStringLiteral("Motors"),
            { { QStringLiteral("Part Number"), partNumber },
                { QStringLiteral("Description"), QStringLiteral("Catalogue motor") },
                { QStringLiteral("Voltage"), QStringLiteral("208-230/460") },
                { QStringLiteral("Frame"), QStringLiteral("145T") },
                { QStringLiteral("3450 RPM"), jetBool(rpm3450) },
                { QStringLiteral("1200 RPM"), jetBool(rpm1200) },
                { QStringLiteral("1 Phase"), jetBool(singlePhase) },
                { QStringLiteral("3 Phase"), jetBool(!singlePhase) } });
    }

    // Adds a catalogue row for a fan. Series and Model are joined with the extra fields as they
    // stand, so the argument more must not contain them again.
    void blower(const QString& series, const QString& model, const Fields& more)
    {
        gPriceDb->insertRow(QStringLiteral("Blowers"),
            Fields { { QStringLiteral("Series"), series }, { QStringLiteral("Model"), model } } + more);
    }

    // Builds a new report for each call, so nothing of an earlier run is left in it. The returned
    // reference and the pointers from item() belong to mReport and are invalid after the next
    // run(). The failure is recorded with EXPECT, as GoogleTest's ASSERT macros cannot be used in
    // a function that returns a value.
    const QList<Page>& run()
    {
        mReport = std::make_unique<rptSubmittal>();
        EXPECT_TRUE(mReport->run());
        return mReport->pages();
    }

    // The text the named control printed, or kAbsent when it printed nothing.
    QString printed(const QString& name) const
    {
        // Searches in page order and returns the first item of that name, so for a control that
        // prints on several pages this is the text of the earliest one.
        for (const Page& page : mReport->pages()) {
            for (const PageItem& item : page.items) {
                if (item.name == name)
                    return item.text;
            }
        }
        return kAbsent;
    }

    // Gives the printed item itself where a test needs its rectangle, font or picture data, and
    // null when nothing of that name was printed. The pointer leads into the pages of the current
    // report and must not be kept across run().
    const PageItem* item(const QString& name) const
    {
        for (const Page& page : mReport->pages()) {
            for (const PageItem& i : page.items) {
                if (i.name == name)
                    return &i;
            }
        }
        return nullptr;
    }

    // Members are destroyed in reverse order, so the report goes before the folder that holds the
    // files it was made from.
    TempFolder mTemp;
    int mOrderId = 0;
    // Taken from the demo catalogue in SetUp() for the tests that need a fan with real drives,
    // where an invented model would not do.
    QString mBeltSeries, mBeltModel;
    std::unique_ptr<rptSubmittal> mReport;
};

// ---- Motor block ------------------------------------------------------------------------------

struct MotorCase {
    // Becomes part of the GoogleTest test name, so it must be unique within the list and consist
    // of letters, digits and underscores.
    const char* name;
    const char* motorCode; // "" = no MOTORS line
    // Printed as the motor text when filled. When empty, the description of the [Motors] row is
    // expected instead, as in SixPoleSinglePhase.
    const char* itemName;
    const char* series; // "" = the belt-drive demo series
    const char* hpAndType;
    const char* voltsPhase; // kAbsent text when the field prints nothing
    // Tells the two sources apart: 145T comes from the [Motors] row, 213T from the fan line when
    // no row matches the code.
    const char* frame;
    const char* rpm;
    // The speed is captioned "Motor RPM" except in the PG case, where the same number stands under
    // "Fan RPM".
    const char* rpmCaption;
    const char* partNumber;
    // The caption follows the text beside it: "Motor HP" where a bare horsepower is printed,
    // "Motor HP and Type" where a motor line supplies the description.
    const char* hpCaption;
};

// A parameterised test gets a new fixture object for each case, so the cases do not share an order
// or added rows.
class MotorBlock : public SubmittalBlocks, public ::testing::WithParamInterface<MotorCase> { };

TEST_P(MotorBlock, ShowsTheMotorOfItsSource)
{
    const MotorCase& c = GetParam();
    // All four motors exist in each case, so the report has to find its row by part number.
    // Between them they cover neither speed flag, one flag, the other, and both.
    motor(QStringLiteral("TM-1725"), false, false, false);
    motor(QStringLiteral("TM-3600"), true, false, false);
    motor(QStringLiteral("TM-1200"), false, true, true);
    motor(QStringLiteral("TM-BOTH"), true, true, false);
    // An empty string has the terminating zero as its first character, which is what the test on
    // *c.series looks for. The model stays the belt-drive one even when another series is named.
    // The line's own 7.5 HP and 213T are the values to fall back on when no catalogue motor is
    // found.
    fanLine(*c.series ? QString::fromUtf8(c.series) : mBeltSeries, mBeltModel,
        { { QStringLiteral("Calculated Motor HP"), 7.5 },
            { QStringLiteral("Frame"), QStringLiteral("213T") } });
    // Without a motor code the group has no MOTORS line at all, which is a different case from a
    // line whose code is unknown to [Motors]. The 460 given here is what appears in brackets
    // before the catalogue voltage.
    if (*c.motorCode)
        groupLine(QStringLiteral("MOTORS"), QString::fromUtf8(c.motorCode), QString::fromUtf8(c.itemName),
            { { QStringLiteral("Volts"), 460 } });
    run();
    EXPECT_EQ(printed(QStringLiteral("txtMotorHPandType")), QString::fromUtf8(c.hpAndType));
    EXPECT_EQ(printed(QStringLiteral("lblMotorHPandType")), QString::fromUtf8(c.hpCaption));
    EXPECT_EQ(printed(QStringLiteral("txtMotorVoltsPhase")), QString::fromUtf8(c.voltsPhase));
    EXPECT_EQ(printed(QStringLiteral("txtFrame")), QString::fromUtf8(c.frame));
    EXPECT_EQ(printed(QStringLiteral("txtMotorRPM")), QString::fromUtf8(c.rpm));
    EXPECT_EQ(printed(QStringLiteral("lblMotorRPM")), QString::fromUtf8(c.rpmCaption));
    EXPECT_EQ(printed(QStringLiteral("txtMotorPartNumber")), QString::fromUtf8(c.partNumber));
}

// The expected values show which source wins. TM-3600 has the 3450 flag and prints 3600; TM-BOTH
// has both flags and prints 1200, so the 1200 flag is applied last. Volts 460, voltage 208-230/460
// and the 3 Phase flag give "[460] 208-230/460/3 Phase". The code "@1" prints n/a as its part
// number, while the unknown XX-9 prints as it is; both keep the line's frame 213T.
INSTANTIATE_TEST_SUITE_P(Sources, MotorBlock,
    ::testing::Values(
        MotorCase { "NoMotorLine", "", "", "", "7.5 HP", "", "213T", "1725", "Motor RPM", "", "Motor HP" },
        MotorCase { "QuickSubmittalMotor", "@1", "5 HP ODP 1725", "", "5 HP ODP 1725", "", "213T", "1725",
            "Motor RPM", "n/a", "Motor HP and Type" },
        MotorCase { "NeitherSpeedFlag", "TM-1725", "3 HP ODP", "", "3 HP ODP", "[460] 208-230/460/3 Phase",
            "145T", "1725", "Motor RPM", "TM-1725", "Motor HP and Type" },
        MotorCase { "TwoPole", "TM-3600", "3 HP ODP", "", "3 HP ODP", "[460] 208-230/460/3 Phase", "145T",
            "3600", "Motor RPM", "TM-3600", "Motor HP and Type" },
        MotorCase { "SixPoleSinglePhase", "TM-1200", "", "", "Catalogue motor", "[460] 208-230/460/1 Phase",
            "145T", "1200", "Motor RPM", "TM-1200", "Motor HP and Type" },
        MotorCase { "BothFlagsLastWins", "TM-BOTH", "2 HP", "", "2 HP", "[460] 208-230/460/3 Phase", "145T",
            "1200", "Motor RPM", "TM-BOTH", "Motor HP and Type" },
        MotorCase { "NotInMotors", "XX-9", "9 HP special", "", "9 HP special", "", "213T", "1725",
            "Motor RPM", "XX-9", "Motor HP and Type" },
        MotorCase { "FanSpeedSeries", "TM-3600", "3 HP ODP", "PG", "3 HP ODP", "[460] 208-230/460/3 Phase",
            "145T", "3600", "Fan RPM", "TM-3600", "Motor HP and Type" }),
    [](const auto& info) { return std::string(info.param.name); });

// Every drive and motor cell prints its whole text on its line: the catalogue's long motor
// description keeps its horsepower, the drive texts their part numbers.
TEST_F(SubmittalBlocks, DriveAndMotorCellsPrintWhole)
{
    gPriceDb->insertRow(QStringLiteral("Motors"),
        { { QStringLiteral("Part Number"), QStringLiteral("TM-LONG") },
            { QStringLiteral("Description"), QStringLiteral("Catalogue motor") },
            { QStringLiteral("Voltage"), QStringLiteral("208-230/460") },
            { QStringLiteral("Frame"), QStringLiteral("184T") },
            { QStringLiteral("3 Phase"), jetBool(true) } });
    // Each drive text holds a description and a part number separated by a backslash. They are
    // close to the longest the cells have to take, which makes the measurements below meaningful.
    fanLine(mBeltSeries, mBeltModel,
        { { QStringLiteral("Motor Pulley"), QStringLiteral("1VL40 x 5/8 Motor Sheave \\ MS-1VL40-58") },
            { QStringLiteral("Blower Pulley"),
                QStringLiteral("AK64 x 1-3/16 Blower Sheave \\ BS-AK64-1316") },
            { QStringLiteral("Bushing"), QStringLiteral("SDS x 1-11/16 \\ SDS-11116") },
            { QStringLiteral("Belt"), QStringLiteral("B51 \\ B51 / 5L540 (2)") } });
    groupLine(QStringLiteral("MOTORS"), QStringLiteral("TM-LONG"),
        QStringLiteral("5 HP TEFC Premium Efficiency, 1750 RPM, 3 Phase, 208-230/460 V, 184 Frame"),
        { { QStringLiteral("Volts"), 460 } });
    run();
    // Checks the text itself first: it must arrive unshortened, otherwise the measurements below
    // could pass on a text that had been cut to fit.
    EXPECT_EQ(printed(QStringLiteral("txtMotorHPandType")),
        QStringLiteral("5 HP TEFC Premium Efficiency, 1750 RPM, 3 Phase, 208-230/460 V, 184 Frame"));
    for (const char* name : { "txtMotorPulley", "txtBlowerPulley", "txtBushing", "txtBelt",
             "txtMotorHPandType", "txtMotorVoltsPhase", "txtFrame", "txtMotorRPM", "txtMotorPartNumber" }) {
        SCOPED_TRACE(name);
        const PageItem* cell = item(QString::fromLatin1(name));
        // Has to be fatal, since the lines below dereference the pointer.
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->text.isEmpty());
        // Measures the text in twips, the unit of the cell's rectangle. A wrapping cell is
        // measured at its own width, so its height counts the wrapped lines; for one that does not
        // wrap, the width passed is 0 and the full length of the text counts.
        const QSizeF needed
            = MeasureTwipsText(cell->twipsFont(), cell->text, cell->wordWrap ? cell->rect.width() : 0);
        EXPECT_LE(needed.width(), cell->rect.width()) << cell->text.toStdString();
        EXPECT_LE(needed.height(), cell->rect.height()) << cell->text.toStdString();
        // Fitting a text by reducing its type is accepted down to six points, so the two checks
        // above cannot be met by making the print tiny.
        EXPECT_GE(cell->fontSize, 6);
    }
}

TEST_F(SubmittalBlocks, QuickSubmittalWindowDescribesItsOwnMotor)
{
    // No catalogue motor matched: the quick submittal's lists say what motor the fan gets.
    frmQuickSubmittal* quick = frmQuickSubmittal::instance();
    // Each list gets a single entry, which then is the current one, so the report reads exactly
    // these three texts from the window.
    for (const auto& [box, text] :
        { std::pair { quick->cboMotorVolts, "460" }, std::pair { quick->cboMotorPhase, "3 Phase" },
            std::pair { quick->cboMotorType, "Premium Efficiency" } }) {
        // Set as the lists would show them, without choosing a catalogue motor again.
        const QSignalBlocker quiet(box);
        box->clear();
        box->addItem(QString::fromUtf8(text));
    }
    // Window and order line differ on purpose: 7.5 HP and 213T here against "5 HP ODP" and 184T on
    // the lines below. The expected texts therefore show that the window is the source, and that
    // 7.5 is printed as the fraction 7-1/2.
    quick->txtMotorHP->setText(QStringLiteral("7.5"));
    quick->txtMotorFrame->setText(QStringLiteral("213T"));
    quick->chkDDMotor->setChecked(false);
    fanLine(mBeltSeries, mBeltModel, { { QStringLiteral("Frame"), QStringLiteral("184T") } });
    // A code starting with @ marks a motor that is not from the catalogue, and its part number
    // prints as n/a.
    groupLine(QStringLiteral("MOTORS"), QStringLiteral("@"), QStringLiteral("5 HP ODP"));
    run();
    EXPECT_EQ(printed(QStringLiteral("txtMotorVoltsPhase")), QStringLiteral("460/3 Phase"));
    EXPECT_EQ(printed(QStringLiteral("txtMotorHPandType")), QStringLiteral("7-1/2 HP Premium Efficiency"));
    EXPECT_EQ(printed(QStringLiteral("txtFrame")), QStringLiteral("213T"));
    EXPECT_EQ(printed(QStringLiteral("txtMotorPartNumber")), QStringLiteral("n/a"));
    EXPECT_NE(printed(QStringLiteral("txtMotorPosition")), kAbsent);

    // A direct-drive motor to be chosen from its list: nothing of the lists is printed, nor the
    // motor's position.
    quick->chkDDMotor->setChecked(true);
    // Runs again on the same order lines; the ticked box is the one thing that has changed.
    run();
    // These controls still print, with an empty text, so they are compared with QString() and not
    // with kAbsent as the position is.
    EXPECT_EQ(printed(QStringLiteral("txtMotorVoltsPhase")), QString());
    EXPECT_EQ(printed(QStringLiteral("txtMotorHPandType")), QString());
    EXPECT_EQ(printed(QStringLiteral("txtFrame")), QString());
    EXPECT_EQ(printed(QStringLiteral("txtMotorPartNumber")), QStringLiteral("n/a"));
    EXPECT_EQ(printed(QStringLiteral("txtMotorPosition")), kAbsent);
    // The window is a shared instance, so the values set here must not stay in it for later tests.
    // Objects waiting for deletion are normally removed by an event loop, which does not run here,
    // so the pending deletions are delivered by hand.
    quick->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A block the line hides, or a drive the line does not have (stored before any drive was chosen:
// no sheaves, bushing or belt, turns open 0), prints no block and no figure of it.
TEST_F(SubmittalBlocks, HiddenDrivesAndMotorDropTheirBlocks)
{
    // The last two members of a case are the belt stored on the line and whether the drive block
    // is expected; hiding the motor must leave the drive block in place.
    const struct {
        const char* name;
        bool hideDrives;
        bool hideMotor;
        const char* belt; // the line's belt; empty with no drive at all
        bool drivePrinted;
    } cases[] = {
        { "both shown", false, false, "4L480", true },
        { "drive hidden", true, false, "4L480", false },
        { "motor hidden", false, true, "4L480", true },
        { "no drive chosen", false, false, "", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier lines stay in the order, and the report follows the id of the newest one. A
        // case without a belt stores a null value, not an empty text, as a line does that never
        // had a drive.
        fanLine(mBeltSeries, mBeltModel,
            { { QStringLiteral("Hide Drives"), jetBool(c.hideDrives) },
                { QStringLiteral("Hide Motor"), jetBool(c.hideMotor) },
                { QStringLiteral("Belt"), *c.belt ? QVariant(QString::fromUtf8(c.belt)) : QVariant() },
                { QStringLiteral("Turns Open"), 0 } });
        run();
        EXPECT_EQ(printed(QStringLiteral("txtBelt")), c.drivePrinted ? QString::fromUtf8(c.belt) : kAbsent);
        // Both sides are truth values, so one statement covers the shown and the hidden cases.
        // Turns Open is 0 in all four cases, yet the field is expected wherever a belt exists: a
        // zero alone does not hide it, the missing drive does.
        for (const char* name : { "lblDriveInformationTitle", "txtTurnsOpen" })
            EXPECT_EQ(printed(QString::fromUtf8(name)) != kAbsent, c.drivePrinted) << name;
        EXPECT_EQ(printed(QStringLiteral("lblMotorDataTitle")) == kAbsent, c.hideMotor);
        // Guards against a hidden block taking the rest of page 2 with it.
        EXPECT_NE(printed(QStringLiteral("lblDimensionsTitle")), kAbsent);
    }
}

// A fan sold without a motor line prints the motor HP the bench priced its drive for, a Single:
// as given, also where the last release stored the tail of the Single widened to a Double.
TEST_F(SubmittalBlocks, TheBenchMotorHpPrintsAsGiven)
{
    // Widening 0.33f to a double gives about 0.3300000131, and printing that as it stands would
    // show the tail. 0.75 and 1.5 are exact in both types and act as the control cases.
    const struct {
        const char* name;
        QVariant stored;
        const char* printed;
    } cases[] = {
        { "third_with_its_tail", double(0.33f), "0.33 HP" },
        { "third_as_given", 0.33, "0.33 HP" },
        { "three_quarters", double(0.75f), "0.75 HP" },
        { "one_and_a_half", 1.5, "1.5 HP" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No MOTORS line is added, so the block falls back on the line's calculated horsepower.
        fanLine(mBeltSeries, mBeltModel, { { QStringLiteral("Calculated Motor HP"), c.stored } });
        run();
        EXPECT_EQ(printed(QStringLiteral("txtMotorHPandType")), QLatin1String(c.printed));
    }
}

// A speed of 0 means there is none to show, so the value and its caption must go together; a
// caption above an empty space would be wrong. The horsepower beside them still prints.
TEST_F(SubmittalBlocks, ZeroMotorSpeedHidesTheSpeedColumn)
{
    fanLine(mBeltSeries, mBeltModel,
        { { QStringLiteral("Motor RPM"), 0 }, { QStringLiteral("Calculated Motor HP"), 2 } });
    run();
    EXPECT_EQ(printed(QStringLiteral("txtMotorHPandType")), QStringLiteral("2 HP"));
    EXPECT_EQ(printed(QStringLiteral("txtMotorRPM")), kAbsent);
    EXPECT_EQ(printed(QStringLiteral("lblMotorRPM")), kAbsent);
}

// ---- Direct-drive presentation ----------------------------------------------------------------

struct DirectCase {
    const char* series;
    const char* hpAndType;
    // The phase stored on the line is 115/1 in all the cases, so the 120V expected for EDD has to
    // come from the series and not from the line.
    const char* voltsPhase;
};

class DirectDrivePresentation : public SubmittalBlocks, public ::testing::WithParamInterface<DirectCase> { };

TEST_P(DirectDrivePresentation, NamesTheMotorTypeOfTheSeries)
{
    const DirectCase& c = GetParam();
    // A model without a [Blowers] row: nothing overrides the presentation.
    fanLine(QString::fromUtf8(c.series), QStringLiteral("TEST-DD1"),
        { { QStringLiteral("Direct Drive"), jetBool(true) }, { QStringLiteral("HP"), 0.5 },
            { QStringLiteral("DD Sound"), QStringLiteral("7.2 Sones") },
            { QStringLiteral("DD Motor Phase"), QStringLiteral("115/1") } });
    // The group does have a MOTORS line, but its text "Motor" is not expected anywhere: for a
    // direct-drive fan the horsepower on the fan line and the type of the series take its place.
    groupLine(QStringLiteral("MOTORS"), QStringLiteral("TM-X"), QStringLiteral("Motor"));
    run();
    EXPECT_EQ(printed(QStringLiteral("txtMotorHPandType")), QString::fromUtf8(c.hpAndType));
    EXPECT_EQ(printed(QStringLiteral("lblMotorVoltsPhase")), QStringLiteral("Phase"));
    EXPECT_EQ(printed(QStringLiteral("txtMotorVoltsPhase")), QString::fromUtf8(c.voltsPhase));
    EXPECT_EQ(printed(QStringLiteral("lblDDSound")), QStringLiteral("7.2 Sones"));
    // Frame, position, part number, shaft, tip speed and drive data have no place in this
    // presentation. Captions are listed along with their values so that neither is left without
    // the other.
    for (const char* hidden :
        { "txtFrame", "lblFrameTitle", "lblPositionTitle", "txtMotorPosition", "txtMotorPartNumber",
            "lblMotorPartNumber", "lblShaftDiameterTitle", "txtTipSpeed", "lblDriveInformationTitle" })
        EXPECT_EQ(printed(QString::fromUtf8(hidden)), kAbsent) << hidden;
}

// The horsepower is 0.5 throughout, so the cases differ in the motor type. Note the names that
// overlap: VJNDD is ODP, while VJNUDEC begins with the same three letters and is EC, so the EC
// ending has to count for more than the beginning of the name.
INSTANTIATE_TEST_SUITE_P(Series, DirectDrivePresentation,
    ::testing::Values(DirectCase { "XP", "0.5 HP TEFC", "115/1" },
        DirectCase { "RX", "0.5 HP TEAO", "115/1" }, DirectCase { "Q-V", "0.5 HP TEAO", "115/1" },
        DirectCase { "VNB", "0.5 HP External Rotor", "115/1" }, DirectCase { "VJNDD", "0.5 HP ODP", "115/1" },
        DirectCase { "EDD", "0.5 HP PSC", "120V" }, DirectCase { "785DD-EC", "0.5 HP EC", "115/1" },
        DirectCase { "VJNUDEC", "0.5 HP EC", "115/1" }, DirectCase { "V2NUD-EC", "0.5 HP EC", "115/1" }),
    [](const auto& info) {
        // GoogleTest does not accept a hyphen in a test name, so Q-V becomes QV. Series added to
        // the list must still differ from each other once their hyphens are gone.
        return QString::fromUtf8(info.param.series).remove(QLatin1Char('-')).toStdString();
    });

TEST_F(SubmittalBlocks, DirectDriveWithoutHorsepowerIsRatedOrLeftOut)
{
    // Not rated: no horsepower field; the rating says why.
    fanLine(QStringLiteral("XP"), QStringLiteral("NO-SUCH-DD"),
        { { QStringLiteral("Direct Drive"), jetBool(true) } });
    // The answer has to be in place before the run, because the rating shows its message box while
    // the report is being made.
    messages().setNextAnswer(ResultOk);
    run();
    EXPECT_EQ(printed(QStringLiteral("txtMotorHPandType")), kAbsent);
    EXPECT_TRUE(messages().shownTexts().join('|').contains(QStringLiteral("Could not find DD Model Match")));

    // A rated model: its motor size, whatever the [Blowers] row's overrides leave.
    const QList<QSqlRecord> rated
        = gDbfDb->rows(QStringLiteral("Select [Model] from [DDModels] order by [Model]"));
    // The model is whatever comes first in the demo's table, so the list is checked before first()
    // is used.
    ASSERT_FALSE(rated.isEmpty());
    const QString model = textOf(rated.first().value(0));
    // Switches off the row's motor overrides for this model. Otherwise they could replace the
    // horsepower and type that the rating and the series are expected to give.
    gPriceDb->execute(
        QStringLiteral("Update [Blowers] set [Submittal Motor Info]=0 where [Model]=?"), { model });
    fanLine(QStringLiteral("XP"), model, { { QStringLiteral("Direct Drive"), jetBool(true) } });
    run();
    // The size depends on the demo model that was picked, so only the ending is compared: a
    // horsepower followed by the type of the XP series.
    EXPECT_TRUE(printed(QStringLiteral("txtMotorHPandType")).endsWith(QStringLiteral(" HP TEFC")))
        << printed(QStringLiteral("txtMotorHPandType")).toStdString();
}

// A fan sold with its own motor (the demo's EC duct blowers: no drives, the motor's horsepower as
// the catalogue row's range) placed from the workbench without a rating: its line holds no
// horsepower, and the motor block prints the catalogue's motor, never "0 HP", and names it EC.
TEST_F(SubmittalBlocks, AFanSoldWithItsMotorPrintsThatMotorsHorsepower)
{
    // The first and third cases use the same model and differ in the line's horsepower: with 0 the
    // catalogue gives "0.5 HP EC", with 0.75 the line gives "0.75 HP EC".
    const struct {
        const char* name;
        const char* model;
        double lineHp;
        const char* hpAndType;
    } cases[] = {
        { "half_hp", "785DD-EC10", 0, "0.5 HP EC" },
        { "one_hp", "785DD-EC12", 0, "1 HP EC" },
        // A horsepower on the line is the fan's own and wins.
        { "line_hp", "785DD-EC10", 0.75, "0.75 HP EC" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // As the workbench places it: no speed, power or calculated motor, not direct drive.
        fanLine(QStringLiteral("785DD-EC"), QString::fromUtf8(c.model),
            { { QStringLiteral("RPM"), 0 }, { QStringLiteral("HP"), c.lineHp }, { QStringLiteral("BHP"), 0 },
                { QStringLiteral("Calculated Motor HP"), 0 }, { QStringLiteral("Motor RPM"), 0 },
                { QStringLiteral("CFM"), 800 }, { QStringLiteral("SP"), 0.5 },
                { QStringLiteral("Direct Drive"), jetBool(false) } });
        run();
        // A missing horsepower must be filled from the catalogue quietly; a message here would
        // mean that the report had tried and failed to rate the fan.
        EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join('|').toStdString();
        EXPECT_EQ(printed(QStringLiteral("lblMotorDataTitle")), QStringLiteral("Motor Data"));
        EXPECT_EQ(printed(QStringLiteral("txtMotorHPandType")), QString::fromUtf8(c.hpAndType));
        // Removes the line and clears the messages, so the check for no messages in the next round
        // sees that round alone.
        gPriceDb->execute(QStringLiteral("Delete from [Order Details] where [Order ID]=?"), { mOrderId });
        messages().clear();
    }
}

TEST_F(SubmittalBlocks, ModelWithoutDrivesIsPresentedAsDirectDriveUnlessPlenum)
{
    // GK and XQJDP both get a row without drives, and the second keeps the ordinary motor block
    // all the same.
    const struct {
        const char* series;
        bool presented;
    } cases[] = { { "GK", true }, { "XQJDP", false } };
    for (const auto& c : cases) {
        // An invented model keeps the demo's own rows out of the lookup, so the Drives column
        // written below decides the result.
        const QString model = QStringLiteral("NODRV-%1").arg(QString::fromUtf8(c.series));
        blower(QString::fromUtf8(c.series), model, { { QStringLiteral("Drives"), jetBool(false) } });
        // The curve file does not know the model: the wheel values say so once.
        messages().setNextAnswer(ResultOk);
        // The line is not marked as direct drive, so the presentation can come only from the
        // Drives column of the catalogue row.
        fanLine(QString::fromUtf8(c.series), model, { { QStringLiteral("HP"), 3 } });
        groupLine(QStringLiteral("MOTORS"), QStringLiteral("TM-X"), QStringLiteral("Motor"));
        run();
        // The line still carries the default belt 4L480. Its absence from the page shows that the
        // catalogue row outranks what is stored on the line, for both series.
        EXPECT_EQ(printed(QStringLiteral("txtBelt")), kAbsent) << c.series;
        // Compares two truth values, so the XQJDP case requires that the caption is not "Phase"
        // without fixing what it is instead.
        EXPECT_EQ(printed(QStringLiteral("lblMotorVoltsPhase")) == QStringLiteral("Phase"), c.presented)
            << c.series;
        EXPECT_EQ(printed(QStringLiteral("txtMotorHPandType")) == QStringLiteral("3 HP TEFC"), c.presented)
            << c.series;
    }
}

// One set of [Blowers] motor columns and the text expected from it. An empty string stands for a
// column left blank.
struct OverrideCase {
    const char* name;
    const char* watts;
    const char* type;
    const char* hp;
    const char* frame;
    const char* partNumber;
    const char* rpm;
    // Expected caption of the horsepower field; it has to name what is printed beside it, watts or
    // horsepower, with or without a type.
    const char* caption;
    const char* hpAndType;
};

class MotorOverrides : public SubmittalBlocks, public ::testing::WithParamInterface<OverrideCase> { };

TEST_P(MotorOverrides, BlowersRowDescribesTheMotor)
{
    const OverrideCase& c = GetParam();
    blower(QStringLiteral("XP"), QStringLiteral("OVR-1"),
        { { QStringLiteral("Drives"), jetBool(false) },
            { QStringLiteral("Submittal Motor Info"), jetBool(true) },
            { QStringLiteral("Submittal Motor Voltage"), QStringLiteral("115/208-230") },
            { QStringLiteral("Submittal Motor Watts"), QString::fromUtf8(c.watts) },
            { QStringLiteral("Submittal Motor Type"), QString::fromUtf8(c.type) },
            { QStringLiteral("Submittal Motor HP"), QString::fromUtf8(c.hp) },
            { QStringLiteral("Submittal Motor Frame"), QString::fromUtf8(c.frame) },
            { QStringLiteral("Submittal Motor Part Number"), QString::fromUtf8(c.partNumber) },
            { QStringLiteral("Submittal Motor RPM"), QString::fromUtf8(c.rpm) } });
    // The line says 0.25 HP and speed 0, values that differ from those in the row, so whatever the
    // block prints can be traced to the [Blowers] row.
    fanLine(QStringLiteral("XP"), QStringLiteral("OVR-1"),
        { { QStringLiteral("Direct Drive"), jetBool(true) }, { QStringLiteral("HP"), 0.25 },
            { QStringLiteral("Motor RPM"), 0 } });
    run();
    // With overrides the field holds the row's voltage and is captioned "Volts", where the plain
    // direct-drive presentation uses "Phase".
    EXPECT_EQ(printed(QStringLiteral("lblMotorVoltsPhase")), QStringLiteral("Volts"));
    EXPECT_EQ(printed(QStringLiteral("txtMotorVoltsPhase")), QStringLiteral("115/208-230"));
    EXPECT_EQ(printed(QStringLiteral("lblMotorHPandType")), QString::fromUtf8(c.caption));
    EXPECT_EQ(printed(QStringLiteral("txtMotorHPandType")), QString::fromUtf8(c.hpAndType));
    // A blank column is expected to drop its field altogether, not to print an empty one, so the
    // empty string is turned into kAbsent.
    const auto shownAs = [](const char* value) { return *value ? QString::fromUtf8(value) : kAbsent; };
    EXPECT_EQ(printed(QStringLiteral("txtFrame")), shownAs(c.frame));
    EXPECT_EQ(printed(QStringLiteral("txtMotorPartNumber")), shownAs(c.partNumber));
    EXPECT_EQ(printed(QStringLiteral("txtMotorRPM")), shownAs(c.rpm));
    EXPECT_EQ(printed(QStringLiteral("lblFrameTitle")) != kAbsent, *c.frame != 0);
}

// The cases fix the order of preference. Watts with a type win even though a horsepower is given:
// 420 and PSC print "420 Watts PSC", not 1/2 HP. Without watts, horsepower and type print. Watts
// without a type are passed over, so the third case prints "3/4 HP".
INSTANTIATE_TEST_SUITE_P(Columns, MotorOverrides,
    ::testing::Values(OverrideCase { "Watts", "420", "PSC", "1/2", "48", "M-48", "1050",
                          "Motor Watts and Type", "420 Watts PSC" },
        OverrideCase { "Horsepower", "", "EC", "1/2", "", "", "", "Motor HP and Type", "1/2 HP EC" },
        OverrideCase { "NoType", "420", "", "3/4", "56", "", "1725", "Motor HP", "3/4 HP" }),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Options and picture pages ------------------------------------------------------------------

TEST_F(SubmittalBlocks, OptionReferencePrefersTheModelStem)
{
    const QString stem = QStringLiteral("TSTM12");
    // This row for another model is inserted before the one for the selected model. Taking the
    // first match would print "Lp-1", so the expected "LP-1" proves that the model's own row is
    // preferred.
    gPriceDb->insertRow(QStringLiteral("Option Index"),
        { { QStringLiteral("Model"), QStringLiteral("OTHER") },
            { QStringLiteral("Reference"), QStringLiteral("Lp-1") },
            { QStringLiteral("Part Number"), QStringLiteral("LP-1A") } });
    gPriceDb->insertRow(QStringLiteral("Option Index"),
        { { QStringLiteral("Model"), stem }, { QStringLiteral("Reference"), QStringLiteral("LP-1") },
            { QStringLiteral("Part Number"), QStringLiteral("LP-1B") } });
    // This reference exists for another model only, so it must still be found when the selected
    // model has no row for it.
    gPriceDb->insertRow(QStringLiteral("Option Index"),
        { { QStringLiteral("Model"), QStringLiteral("OTHER") },
            { QStringLiteral("Reference"), QStringLiteral("Kq-2") },
            { QStringLiteral("Part Number"), QStringLiteral("KQ-2") } });
    gPriceDb->insertRow(QStringLiteral("Option Index"),
        { { QStringLiteral("Model"), QStringLiteral("OTHER") },
            { QStringLiteral("Reference"), QStringLiteral("ROT") },
            { QStringLiteral("Part Number"), QStringLiteral("ROT-20") } });
    fanLine(QStringLiteral("TST"), stem,
        { { QStringLiteral("Direct Drive"), jetBool(true) }, { QStringLiteral("HP"), 1 } });
    // The codes are in lower case while the index is not: the lookup ignores case, and the page
    // prints the spelling of the index, Kq-2 for kq-2.
    groupLine(QStringLiteral("OPTION"), QStringLiteral("lp-1"), QStringLiteral("Lifting plate"));
    groupLine(QStringLiteral("OPTION"), QStringLiteral("kq-2"), QStringLiteral("Kick plate"));
    // The workbench stores the rotation line under the option's part number: found by it, it
    // prints its reference as every other option does.
    groupLine(QStringLiteral("OPTION"), QStringLiteral("ROT-20"), QStringLiteral("Rotation"));
    // A quote in a user's own part number is a value like any other.
    groupLine(
        QStringLiteral("USER"), QStringLiteral("O'HARE-7"), QStringLiteral("Owner's \"special\" bracket"));
    groupLine(QStringLiteral("MOTORS"), QStringLiteral("TM-X"), QStringLiteral("Motor"));
    run();
    // The texts follow the order in which the lines were added, one per line and separated by CR
    // LF. The user's item has no index row and prints its own code.
    EXPECT_EQ(
        printed(QStringLiteral("txtOptionPartNumber")), QStringLiteral("LP-1\r\nKq-2\r\nROT\r\nO'HARE-7"));
    EXPECT_EQ(printed(QStringLiteral("txtOptionDescription")),
        QStringLiteral("Lifting plate\r\nKick plate\r\nRotation\r\nOwner's \"special\" bracket"));
    // A quote that ended the text inside a query would show up here as a database message.
    EXPECT_TRUE(messages().shownTexts().isEmpty()) << messages().shownTexts().join('|').toStdString();
}

TEST_F(SubmittalBlocks, PicturePagesStopAtFiveAndNumberEveryPage)
{
    // Two more codes than there are picture pages, so the limit itself is tested.
    const QStringList codes { "PG-A", "PG-B", "PG-C", "PG-D", "PG-E", "PG-F", "PG-G" };
    for (const QString& code : codes) {
        gPriceDb->insertRow(QStringLiteral("Option Index"),
            { { QStringLiteral("Series"), QStringLiteral("TST") }, { QStringLiteral("Reference"), code },
                { QStringLiteral("Part Number"), code } });
        writeFile(resolvePath(gDataPath, QStringLiteral("icons/") + code + QStringLiteral(".jpg")), kSvg);
    }
    fanLine(QStringLiteral("TST"), QStringLiteral("TST-20"),
        { { QStringLiteral("Direct Drive"), jetBool(true) }, { QStringLiteral("HP"), 1 } });
    for (const QString& code : codes)
        groupLine(QStringLiteral("OPTION"), code, QStringLiteral("Option ") + code);

    // The order lines are added once and serve both rounds; the flag is read at run time, so
    // changing it between runs is enough.
    for (bool extraPages : { true, false }) {
        gSubmittal.ExtraPages = extraPages;
        run();
        // Two fixed pages plus at most five pictures make 7, although seven pictures are
        // available.
        const int pages = extraPages ? 7 : 2;
        ASSERT_EQ(mReport->pageCount(), pages) << extraPages;
        // Position 0 is not used, so seven pictures make a list of 8. The list is filled in both
        // rounds, even when no picture page is printed, and the limit of five applies later, at
        // printing.
        EXPECT_EQ(mReport->mExtraPages.size(), 8); // positions 1 to 7
        for (int page = 1; page <= pages; ++page) {
            EXPECT_EQ(printed(QStringLiteral("lblPage%1").arg(page)),
                QStringLiteral("Page %1 of %2").arg(page).arg(pages));
            // The label's name alone does not say where it was printed, so the text is also looked
            // for on the page it counts. The list starts at 0, the page numbers at 1.
            EXPECT_TRUE(
                mReport->pages()[page - 1].findText(QStringLiteral("Page %1 of %2").arg(page).arg(pages)));
        }
        for (int page = 3; page <= 7; ++page) {
            const PageItem* picture = item(QStringLiteral("GroupFooterPage%1Image").arg(page));
            // Picture pages start at page 3. With the extra pages switched off, none of the five
            // image controls may print.
            ASSERT_EQ(picture != nullptr, extraPages) << page;
            if (picture)
                EXPECT_FALSE(picture->data.isEmpty());
        }
    }
}

TEST_F(SubmittalBlocks, UnreadableOptionPageSaysSoOnceAndTheRunGoesOn)
{
    // These index rows have neither a series nor a model, and the option is still found through
    // its reference.
    for (const char* code : { "BAD-1", "GOOD-1" }) {
        gPriceDb->insertRow(QStringLiteral("Option Index"),
            { { QStringLiteral("Reference"), QString::fromUtf8(code) },
                { QStringLiteral("Part Number"), QString::fromUtf8(code) } });
    }
    writeFile(resolvePath(gDataPath, QStringLiteral("icons/BAD-1.jpg")), "not a picture at all");
    writeFile(resolvePath(gDataPath, QStringLiteral("icons/GOOD-1.jpg")), kSvg);
    fanLine(QStringLiteral("TST"), QStringLiteral("TST-20"),
        { { QStringLiteral("Direct Drive"), jetBool(true) }, { QStringLiteral("HP"), 1 } });
    // The unreadable picture comes first, so a run that stopped at it would lose the good one
    // after it.
    groupLine(QStringLiteral("OPTION"), QStringLiteral("BAD-1"), QStringLiteral("Unreadable page"));
    groupLine(QStringLiteral("OPTION"), QStringLiteral("GOOD-1"), QStringLiteral("Readable page"));
    gSubmittal.ExtraPages = true;
    messages().setNextAnswer(ResultOk);
    run();
    // Exactly one message is expected. The check is fatal because the next line reads the first
    // entry of the list.
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_TRUE(messages().shown().first().text.contains(QStringLiteral("BAD-1")));
    // The unreadable option keeps its page: two fixed pages, page 3 without an image, and the good
    // picture on page 4. The total printed on the labels therefore stays at four.
    EXPECT_EQ(mReport->pageCount(), 4);
    EXPECT_EQ(item(QStringLiteral("GroupFooterPage3Image")), nullptr);
    ASSERT_TRUE(item(QStringLiteral("GroupFooterPage4Image")));
    EXPECT_EQ(printed(QStringLiteral("lblPage4")), QStringLiteral("Page 4 of 4"));
    EXPECT_TRUE(printed(QStringLiteral("lblVersion")).startsWith(QStringLiteral("v: ")));
}

TEST_F(SubmittalBlocks, PictureNamesStayInsideIcons)
{
    // The same file is put inside icons and one folder above it. "../SAFE" thus leads to a file
    // that exists, and an empty result shows that the name was refused and not merely missing.
    writeFile(resolvePath(gDataPath, QStringLiteral("icons/SAFE.jpg")), kSvg);
    writeFile(resolvePath(gDataPath, QStringLiteral("SAFE.jpg")), kSvg);
    // "safe" must be found although the file is SAFE.jpg, so the search ignores case. Both kinds
    // of slash are covered, as is a subfolder, which is refused as well.
    const struct {
        const char* name;
        bool found;
    } cases[] = { { "SAFE", true }, { "safe", true }, { "../SAFE", false }, { "..\\SAFE", false },
        { "sub/SAFE", false }, { "", false }, { "MISSING", false } };
    for (const auto& c : cases) {
        // The function is static, so the names can be tried without an order or a run.
        const QString path = rptSubmittal::iconFile(QString::fromUtf8(c.name), QStringLiteral(".jpg"));
        EXPECT_EQ(!path.isEmpty(), c.found) << c.name;
    }

    // A reference that climbs out of icons gives no picture page, and no message.
    gPriceDb->insertRow(QStringLiteral("Option Index"),
        { { QStringLiteral("Reference"), QStringLiteral("../SAFE") },
            { QStringLiteral("Part Number"), QStringLiteral("UP") } });
    fanLine(QStringLiteral("TST"), QStringLiteral("TST-20"),
        { { QStringLiteral("Direct Drive"), jetBool(true) }, { QStringLiteral("HP"), 1 } });
    groupLine(QStringLiteral("OPTION"), QStringLiteral("../SAFE"), QStringLiteral("Climbing"));
    gSubmittal.ExtraPages = true;
    run();
    // The option stays on the page but adds none of its own, even with the extra pages switched
    // on, so the labels count two.
    EXPECT_EQ(mReport->pageCount(), 2);
    EXPECT_EQ(printed(QStringLiteral("lblPage1")), QStringLiteral("Page 1 of 2"));
}

TEST_F(SubmittalBlocks, MetafilePagesOfExplosionProofAndVjnOptions)
{
    for (const char* reference : { "GX-XP", "TXP" }) {
        gPriceDb->insertRow(QStringLiteral("Option Index"),
            { { QStringLiteral("Reference"), QString::fromUtf8(reference) },
                { QStringLiteral("Part Number"), QString::fromUtf8(reference) } });
        writeFile(
            resolvePath(gDataPath, QStringLiteral("icons/%1.emf").arg(QString::fromUtf8(reference))), kSvg);
    }
    // Named after the code; only a VJN series looks for it, and there finds the explosion-proof
    // pages under their codes too: each page still prints once.
    writeFile(resolvePath(gDataPath, QStringLiteral("icons/VJ-CURB.emf")), kSvg);
    // The GXC case gets the two fixed pages and one for each of the two explosion-proof options, 4
    // in all. The VJNUB case adds the curb and reaches 5; counting the explosion-proof pages under
    // their codes a second time would give more.
    const struct {
        const char* series;
        int pages;
    } cases[] = { { "VJNUB", 5 }, { "GXC", 4 } };
    for (const auto& c : cases) {
        fanLine(QString::fromUtf8(c.series), QStringLiteral("TEST-X1"),
            { { QStringLiteral("Direct Drive"), jetBool(true) }, { QStringLiteral("HP"), 1 } });
        groupLine(QStringLiteral("OPTION"), QStringLiteral("GX-XP"), QStringLiteral("Explosion proof"));
        groupLine(QStringLiteral("OPTION"), QStringLiteral("TXP"), QStringLiteral("Explosion proof"));
        groupLine(QStringLiteral("OPTION"), QStringLiteral("VJ-CURB"), QStringLiteral("Curb"));
        gSubmittal.ExtraPages = true;
        run();
        EXPECT_EQ(mReport->pageCount(), c.pages) << c.series;
        const PageItem* first = item(QStringLiteral("GroupFooterPage3Image"));
        ASSERT_TRUE(first);
        // The data starts from the drawing written above, so the page must carry the file's
        // content and not a blank image.
        EXPECT_TRUE(first->data.contains("<svg"));
        // The next round uses the same order and group, and option lines left behind would be
        // counted in its pages.
        gPriceDb->execute(QStringLiteral("Delete from [Order Details] where [Order ID]=?"), { mOrderId });
    }
}

TEST_F(SubmittalBlocks, LongOptionNamesSwitchToNinePointType)
{
    // The two lengths sit on either side of the limit: 85 characters still print in ten points, 86
    // switch to nine.
    for (int length : { 85, 86 }) {
        fanLine(QStringLiteral("TST"), QStringLiteral("TST-20"),
            { { QStringLiteral("Direct Drive"), jetBool(true) }, { QStringLiteral("HP"), 1 } });
        groupLine(QStringLiteral("OPTION"), QStringLiteral("SHORT"), QStringLiteral("Short"));
        groupLine(QStringLiteral("USER"), QStringLiteral("LONG"), QString(length, QLatin1Char('x')));
        run();
        const double expected = length > 85 ? 9 : 10;
        // One long name sets the type size of both columns. They are separate fields whose rows
        // have to stay level, which different sizes would prevent.
        for (const char* name : { "txtOptionPartNumber", "txtOptionDescription" }) {
            const PageItem* field = item(QString::fromUtf8(name));
            ASSERT_TRUE(field) << name;
            EXPECT_EQ(field->fontSize, expected) << name << " " << length;
        }
        gPriceDb->execute(QStringLiteral("Delete from [Order Details] where [Order ID]=?"), { mOrderId });
    }
}

// A name or part number wider than its field goes on over the lines below it, within the field and
// the page, whatever the type size; each part number stays beside its option's first line, and the
// dimensions below still print whole on page 2.
TEST_F(SubmittalBlocks, LongOptionNamesGoOnBelowWithinTheField)
{
    const QString cleanOutDoor = textOf(gPriceDb->scalar(QStringLiteral(
        "Select [Item Name] from [Order Details] where [Item Name] like 'Clean-out Door%' limit 1")));
    // The first case is meant to test nine-point type, which needs a name of more than 85
    // characters; should the demo data change, this says so.
    ASSERT_GT(cleanOutDoor.size(), 85);
    // The cases separate the reasons for wrapping. Sixteen groups of "WWWW " trimmed are 79
    // characters, so that name stays in ten points and is too wide all the same. The hundred W's
    // are over 85 and have no space to break at. In the last case the code wraps while the name
    // does not.
    const struct {
        const char* name;
        QString code;
        QString itemName;
        int nameLines; // 0: more than one
        int codeLines;
    } cases[] = {
        { "the demo's clean-out door, in 9-point type", QStringLiteral("CL-DR"), cleanOutDoor, 0, 1 },
        { "wide words in 10-point type", QStringLiteral("WIDE"),
            QStringLiteral("WWWW ").repeated(16).trimmed(), 0, 1 },
        { "one word wider than the field", QStringLiteral("WORD"), QString(100, QLatin1Char('W')), 0, 1 },
        { "a name that fits", QStringLiteral("IG"), QStringLiteral("Inlet guard"), 1, 1 },
        { "a user's code wider than its column", QStringLiteral("SEISMIC-RESTRAINT-CERT-OSHPD"),
            QStringLiteral("Seismic restraint certification"), 1, 2 },
    };
    // Repeated in both unit systems, since the rest of the page has different texts in them and
    // must fit below the options either way. SetUp() sets the units back for the next test.
    for (const bool si : { false, true }) {
        gImperialUnits = !si;
        gMetricUnits = si;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (si ? ", SI" : ", inch-pound"));
            fanLine(mBeltSeries, mBeltModel);
            // The long item is placed between two short options, so a shift between the columns
            // would show in the last row.
            groupLine(QStringLiteral("OPTION"), QStringLiteral("FIRST"), QStringLiteral("Belt guard"));
            groupLine(QStringLiteral("USER"), c.code, c.itemName);
            groupLine(QStringLiteral("OPTION"), QStringLiteral("LAST"), QStringLiteral("Drain connection"));
            const QList<Page>& pages = run();
            const QStringList lines
                = printed(QStringLiteral("txtOptionDescription")).split(QStringLiteral("\r\n"));
            const QStringList parts
                = printed(QStringLiteral("txtOptionPartNumber")).split(QStringLiteral("\r\n"));
            // Where one side wraps, the other is filled up with blank lines, so both fields have
            // the same number of rows. The comparisons by position below rest on this.
            ASSERT_EQ(lines.size(), parts.size());
            for (const char* name : { "txtOptionDescription", "txtOptionPartNumber" }) {
                const PageItem* field = item(QString::fromUtf8(name));
                ASSERT_TRUE(field);
                // Uses the font scaled to twips, so that the text widths and the field's rectangle
                // are in the same unit.
                const QFontMetricsF metrics(field->twipsFont());
                for (const QString& line : field->text.split(QStringLiteral("\r\n")))
                    EXPECT_LE(metrics.horizontalAdvance(line), field->rect.width()) << line.toStdString();
                // The height needed for n rows is n - 1 line spacings plus the height of one line.
                // One twip is allowed for rounding.
                EXPECT_GE(
                    field->rect.height() + 1, (lines.size() - 1) * metrics.lineSpacing() + metrics.height());
            }
            // 720 twips are half an inch, the margin to be left free at the right edge of the
            // paper.
            EXPECT_LE(item(QStringLiteral("txtOptionDescription"))->rect.right(),
                pages.first().paperSize.width() - 720);
            // The long option's rows: its name and code, each read whole, beside each other.
            const int rows = int(lines.size()) - 2;
            // The item takes as many rows as its longer side. For the seismic case that is the
            // larger of 1 and 2, so 2. Where nameLines is 0 the number of rows is not known
            // beforehand, and the comparison then only requires that it is not below codeLines.
            EXPECT_EQ(rows, std::max(c.nameLines ? c.nameLines : rows, c.codeLines));
            QStringList name = lines.mid(1, rows);
            QStringList code = parts.mid(1, rows);
            // Drops the blank lines that fill up the shorter side, so that the pieces can be
            // counted and joined again.
            name.removeAll(QString());
            code.removeAll(QString());
            if (c.nameLines == 0)
                EXPECT_GT(name.size(), 1);
            else
                EXPECT_EQ(name.size(), c.nameLines);
            EXPECT_EQ(code.size(), c.codeLines);
            // A break at a space uses up that space, so joining puts it back; a single word is
            // broken between letters and is joined with nothing.
            const QString joiner = c.itemName.contains(QLatin1Char(' ')) ? QStringLiteral(" ") : QString();
            EXPECT_EQ(name.join(joiner), c.itemName);
            EXPECT_EQ(code.join(QString()), c.code);
            // The blank lines must come after the text: name and code both begin in the item's
            // first row.
            EXPECT_EQ(lines.mid(1, rows).first(), name.first());
            EXPECT_EQ(parts.mid(1, rows).first(), code.first());
            EXPECT_EQ(lines.first(), QStringLiteral("Belt guard"));
            EXPECT_EQ(parts.first(), QStringLiteral("FIRST"));
            EXPECT_EQ(lines.last(), QStringLiteral("Drain connection"));
            EXPECT_EQ(parts.last(), QStringLiteral("LAST"));
            // Page 2 holds the options and the dimensions, and nothing runs past its foot.
            ASSERT_EQ(pages.size(), 2);
            EXPECT_TRUE(pages[1].findText(QStringLiteral("Dimensions")));
            // 360 twips are a quarter of an inch, kept free at the foot of the page.
            for (const PageItem& printedItem : pages[1].items)
                EXPECT_LE(printedItem.rect.bottom(), pages[1].paperSize.height() - 360)
                    << printedItem.name.toStdString();
            gPriceDb->execute(QStringLiteral("Delete from [Order Details] where [Order ID]=?"), { mOrderId });
        }
    }
}

// Options and notes too many for page 2: what does not fit goes on over a page with the page-2
// heading, and every page label counts it, with and without picture pages.
TEST_F(SubmittalBlocks, BlocksPastPageTwoGoOnUnderTheHeadingAndCount)
{
    for (const bool pictures : { false, true }) {
        SCOPED_TRACE(pictures ? "with a picture page" : "no picture page");
        gSubmittal.ExtraPages = pictures;
        fanLine(mBeltSeries, mBeltModel,
            { { QStringLiteral("User Notes"), QStringLiteral("Roof curb by others.") } });
        // The demo's clean-out door has a picture page.
        const QSqlRecord door
            = gPriceDb
                  ->rows(QStringLiteral("Select [Code], [Item Name] from [Order Details] where "
                                        "[Item Name] like 'Clean-out Door%' limit 1"))
                  .value(0);
        // The door's code is taken from the demo together with its name, because the code is what
        // leads to the picture.
        groupLine(QStringLiteral("OPTION"), textOf(door.value(0)), textOf(door.value(1)));
        // With the door this makes 25 items, enough to push the dimensions off page 2.
        for (int i = 1; i <= 24; ++i)
            groupLine(
                QStringLiteral("USER"), QStringLiteral("U%1").arg(i), QStringLiteral("User item %1").arg(i));
        const QList<Page>& pages = run();
        // Two fixed pages and the one carried over make 3, and the door's picture adds a fourth.
        const int count = pictures ? 4 : 3;
        // Fatal, because the checks below index the pages directly.
        ASSERT_EQ(pages.size(), count);
        for (int i = 0; i < count; ++i) {
            const QString label = QStringLiteral("Page %1 of %2").arg(i + 1).arg(count);
            EXPECT_TRUE(pages[i].findText(label)) << label.toStdString();
            EXPECT_TRUE(pages[i].findText(QStringLiteral("SUBMITTAL"))) << i;
            for (const PageItem& printedItem : pages[i].items)
                EXPECT_LE(printedItem.rect.bottom(), pages[i].paperSize.height() - 360)
                    << i << " " << printedItem.name.toStdString();
        }
        // The break falls between blocks: the options stay on page 2 and the dimensions move on to
        // page 3.
        EXPECT_TRUE(pages[1].findText(QStringLiteral("Options")));
        EXPECT_TRUE(pages[2].findText(QStringLiteral("Dimensions")));
        // The heading of the page going on stands above the block it carries.
        const PageItem* heading = pages[2].findText(QStringLiteral("SUBMITTAL"));
        ASSERT_TRUE(heading);
        // Positions grow downwards, so a heading above the block has the smaller value.
        EXPECT_LT(heading->rect.bottom(), pages[2].findText(QStringLiteral("Dimensions"))->rect.top());
        gPriceDb->execute(QStringLiteral("Delete from [Order Details] where [Order ID]=?"), { mOrderId });
    }
}

TEST_F(SubmittalBlocks, VfdWarningAndNotesFollowTheLine)
{
    // The two series names differ in the ending -D, and the warning is expected for that one
    // alone. The notes are filled in the other case, so each block is seen once present and once
    // absent.
    const struct {
        const char* series;
        const char* notes;
        bool warning;
    } cases[] = { { "KTZ-D", "", true }, { "KTZ", "Ship with the roof curb.", false } };
    for (const auto& c : cases) {
        fanLine(QString::fromUtf8(c.series), QStringLiteral("TEST-K1"),
            { { QStringLiteral("Direct Drive"), jetBool(true) }, { QStringLiteral("HP"), 1 },
                { QStringLiteral("User Notes"), QString::fromUtf8(c.notes) } });
        run();
        EXPECT_EQ(printed(QStringLiteral("lblIMFD_VFDWarning")) != kAbsent, c.warning) << c.series;
        EXPECT_EQ(printed(QStringLiteral("lblNotesTitle")) != kAbsent, *c.notes != 0) << c.series;
        if (*c.notes)
            EXPECT_EQ(printed(QStringLiteral("txtUserNotes")), QString::fromUtf8(c.notes));
    }
}

// ---- Certification ------------------------------------------------------------------------------

struct CertificationCase {
    const char* name;
    const char* series; // a row is added unless it is "NOROW"
    // Held as QVariant so that a case can store a null as well as a number. In these columns -1 is
    // yes and 0 is no, the way Jet writes truth values.
    QVariant sound;
    QVariant air;
    bool etl;
    const char* model;
    bool wallFactors;
    const char* statement;
    const char* seal; // "sound", "air" or ""
    // Expected height of the curve after the run, in twips; it grows when the seal's space is not
    // needed.
    double graphHeight;
};

class Certification : public SubmittalBlocks, public ::testing::WithParamInterface<CertificationCase> { };

TEST_P(Certification, SealStatementAndCurveHeight)
{
    const CertificationCase& c = GetParam();
    if (QLatin1String(c.series) != QLatin1String("NOROW")) {
        // The two statements have different texts, so the page shows which one was chosen: the
        // licensed one with a seal, the maker's when the air rating is not certified.
        gDbfDb->execute(QStringLiteral("SerFeatr"),
            QStringLiteral(
                "Insert into [SerFeatr] ([SERIES], [AMCA_SOUND], [AMCA_AIR], [AMCA_SEAL], [TARNO_SEAL], "
                "[HEADING], [SUB], [NOTES], [ETL]) values (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { QString::fromUtf8(c.series), c.sound, c.air, QStringLiteral("Licensed statement"),
                QStringLiteral("Maker statement"), QStringLiteral("Heading text"), QStringLiteral("Sub text"),
                QStringLiteral("Notes text"), jetBool(c.etl) });
    }
    gPlenumApplyWallFactors = c.wallFactors;
    // Only the entry for size 24 differs from one. With the wall factors switched on, XQJ-24
    // therefore loses its seal, while XQJ-30 still has a factor of one and keeps it.
    gPlenumRpmFactor[24] = 1.04;
    fanLine(QString::fromUtf8(c.series), QString::fromUtf8(c.model),
        { { QStringLiteral("Direct Drive"), jetBool(true) }, { QStringLiteral("HP"), 1 } });
    run();
    const bool hasRow = QLatin1String(c.series) != QLatin1String("NOROW");
    // Without a [SerFeatr] row the statement still prints, as an empty text, so the comparison is
    // with QString() and not with kAbsent.
    EXPECT_EQ(printed(QStringLiteral("txtACMAStatement")),
        *c.statement ? QString::fromUtf8(c.statement) : QString());
    const QString expectedSeal = QLatin1String(c.seal) == QLatin1String("sound") ? gAmcaSoundAirSeal
        : QLatin1String(c.seal) == QLatin1String("air")                          ? gAmcaAirSeal
                                                                                 : QString();
    // The seal in use is left in a global by the run. Comparing it tells the sound and air seal
    // from the air seal, which the presence of the logo alone cannot do.
    EXPECT_EQ(gAmcaSeal, expectedSeal);
    EXPECT_EQ(item(QStringLiteral("imgAMCALogo")) != nullptr, *c.seal != 0);
    // The ETL mark follows its own column and does not depend on the AMCA seal.
    EXPECT_EQ(item(QStringLiteral("imgETL")) != nullptr, c.etl);
    // Without a seal the curve is stretched into its box, whose bottom is 12525 + 1845 = 14370.
    // With no statement either, the height is 14370 - 7815 = 6555. With a statement alone the
    // curve ends halfway down the box, at 12525 + 922.5 = 13447.5, which gives 5632.5. With a seal
    // it keeps its 4935.
    EXPECT_DOUBLE_EQ(mReport->control(QStringLiteral("imgGraph"))->rect.height(), c.graphHeight);
    EXPECT_EQ(printed(QStringLiteral("txtHeading")), hasRow ? QStringLiteral("Heading text") : QString());
    EXPECT_EQ(printed(QStringLiteral("txtNotes")), hasRow ? QStringLiteral("Notes text") : QString());
}

// The seal box: top 12525, height 1845; the curve: top 7815, height 4935.
INSTANTIATE_TEST_SUITE_P(Rows, Certification,
    ::testing::Values(CertificationCase { "SoundAndAir", "TS1", -1, -1, true, "TS1-10", false,
                          "Licensed statement", "sound", 4935 },
        CertificationCase {
            "AirOnly", "TS2", 0, -1, false, "TS2-10", false, "Licensed statement", "air", 4935 },
        CertificationCase {
            "AirNull", "TS3", 0, QVariant(), false, "TS3-10", false, "Maker statement", "", 5632.5 },
        CertificationCase { "NoRow", "NOROW", 0, 0, false, "NR-10", false, "", "", 6555 },
        CertificationCase { "WallProximity", "TS4", -1, -1, false, "XQJ-24", true,
            "AMCA Certified Ratings are not applicable when Wall Proximity Correction Factors are used.", "",
            5632.5 },
        CertificationCase { "WallFactorsOfOneKeepTheSeal", "TS5", -1, -1, false, "XQJ-30", true,
            "Licensed statement", "sound", 4935 },
        CertificationCase { "WallFactorsNotApplied", "TS6", 0, -1, false, "XQJ-24", false,
            "Licensed statement", "air", 4935 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
