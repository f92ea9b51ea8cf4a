// The details of the chosen row of the blower selection: the "Performance" tab's figures in both
// unit systems, the shaft from the shaft table, the Drives rule of the price table, the octave
// bands, the ducted sound lines, and the "Component Information" grids with their limits and the
// speed warning. The window runs on a copy of the demo program folder; the rows a case needs are
// put into the catalogue and price tables of that copy.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "engine/engine_globals.h"
#include "engine/model_curve.h"
#include "engine/sound.h"
#include "platform/catalogue_db.h"
#include "platform/files.h"
#include "platform/gui/twips.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "selection/blowersl.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <optional>

using testing_support::messages;

namespace {

// Series and model together identify a catalogue entry: the sound data is looked up by the pair,
// not by the model alone. An empty model means that no entry was found.
struct CatalogueModel {
    QString series;
    QString model;
};

// A model of the demo catalogue whose curve the small chart can draw (1 to 20 points, a
// reference speed) and which has a sound record.
CatalogueModel drawableModel()
{
    // Each entry starts with two separate text fields, series and model, and the rest of its line
    // is the record. All three parts are read before any test, so that a skipped entry still
    // leaves the file at the start of the next one.
    vb::InputReader file = OpenModelsFile();
    while (!file.atEnd()) {
        const QString series = file.readText();
        // After the last entry a read may yield a series with nothing behind it; the loop ends
        // here rather than ask for a model past the end.
        if (file.atEnd())
            break;
        const QString model = file.readText();
        vb::InputReader record(file.readLine());
        // ReadModelRecord comes last in the condition because the checks on gModel below need the
        // record it has just read. The ten-character limit matches addShaft, which cuts the model
        // to ten characters for [Shafts]; a longer name would not be stored whole there.
        if (model.size() > 10 || model.startsWith(QLatin1String("XQJ")) || !ReadModelRecord(record))
            continue;
        if (gModel.PointCount <= 20 && gModel.RefRpm > 0 && LoadSoundData(series, model))
            return { series, model };
    }
    // No suitable entry gives an empty model, which SetUp turns into a failure before a case can
    // run on it.
    return {};
}

// Fixture for the details of one result row. A case usually calls setResult, then setRow, then
// ShowModelDetails, and reads the window's labels and the engine globals. Cases about the
// component tab alone set mRankModel and mSelectedResult themselves and call FillComponentGrids.
// Database rows must be in place before either call, since both read the tables afresh.
class DetailsWindow : public ::testing::Test {
protected:
    // The demo copy is opened first because the catalogue, the databases and the window depend on
    // it. The ASSERTs stop a case early when the folder or a usable model is missing.
    void SetUp() override
    {
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        // Given in twips and fixed here, so that the width the scroll bar takes from a grid's last
        // column does not depend on the desktop's settings.
        gScrollBarWidth = 255;
        mModel = drawableModel();
        ASSERT_FALSE(mModel.model.isEmpty());
        f = Blowersl::instance();
        // FillComponentGrids leaves everything as it is while framespecs is hidden, so the frames
        // have to be shown before a case fills a grid.
        f->Framegrd->show();
        f->framespecs->show();
        // The cases bring their own shafts and components.
        gDbfDb->sql().execute(QStringLiteral("delete from [Shafts]"));
        gDbfDb->sql().execute(QStringLiteral("delete from [COMPON]"));
        // Without a price row the weights of texts() stay in force and the Drives rule falls back
        // on the series. A case that wants a price row inserts its own.
        gPriceDb->execute(QStringLiteral("delete from [Blowers] where [Model] = ?"), { mModel.model });
    }
    // The window is closed here, while mTemp still holds the folder it works on; the fixture's
    // members are destroyed only after TearDown.
    void TearDown() override
    {
        if (Blowersl::isLoaded())
            Blowersl::instance()->close();
        // Qt keeps objects given to deleteLater until an event loop handles them, and none runs
        // between cases. Sending the deferred deletes now stops widgets of one case from living on
        // into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Result position p as the grid and the ranked list hold it, the one row of the grid.
    void setResult(int p, const QString& model, const QString& series, const std::array<QString, 12>& data)
    {
        f->mRankModel[p] = model;
        f->mRankSeries[p] = series;
        // Positions count from 1 in the ranked lists but from 0 in mResultData, so p = 1 goes to
        // element 0. A p of 0 would wrap round to a huge index.
        f->mResultData[size_t(p - 1)] = data;
    }
    // Fills the single grid row for position p and selects it. setResult must have run for the
    // same p, because the model cell is copied from mRankModel. Power is in BHP or in watts,
    // whichever unit system the case has set.
    void setRow(int p, const QString& rpm, const QString& power, const QString& lwa = QStringLiteral(" 80"))
    {
        QTableWidget* g = f->grdModels;
        // Changing cells and the current row would otherwise emit the table's signals, and the
        // window could react to a half-filled row. With them blocked, the details appear only when
        // the case calls ShowModelDetails.
        const QSignalBlocker block(g);
        g->setRowCount(1);
        // The table takes ownership of the new item and deletes the one it replaces, so repeated
        // calls for the same row do not leak.
        auto put
            = [g](int column, const QString& text) { g->setItem(0, column, new QTableWidgetItem(text)); };
        put(1, f->mRankModel[p]);
        put(5, rpm);
        put(6, power);
        put(7, QStringLiteral("61%"));
        put(8, lwa);
        // The last column used carries the result position, which ties the visible row to the
        // ranked lists; mSelectedResult is set to the same p below, as the blocked signals cannot
        // do it.
        put(10, QString::number(p));
        g->setCurrentCell(0, 1);
        f->mSelectedResult = int16_t(p);
    }
    // The demo model with the catalogue texts of a case (max rpm, max hp, shaft, wheel, outlet
    // sides, weight).
    std::array<QString, 12> texts(const char* shaft = "1.1875", const char* wheel = "15",
        const char* width = "12", const char* height = "10", const char* weight = "245",
        const char* maxHp = "5")
    {
        // The positions are those of the window's own result texts: 1 max rpm, 2 max hp, 3 shaft,
        // 4 wheel, 7 and 8 outlet sides, 10 and 11 the two weights. Positions not set here stay
        // empty strings.
        std::array<QString, 12> d;
        d[1] = QStringLiteral("2200");
        d[2] = QLatin1String(maxHp);
        d[3] = QLatin1String(shaft);
        d[4] = QLatin1String(wheel);
        d[7] = QLatin1String(width);
        d[8] = QLatin1String(height);
        d[10] = QLatin1String(weight);
        d[11] = QStringLiteral("280");
        return d;
    }
    // Adds one line to the shaft table. Diameter is in inches and length is text in inches,
    // whatever units the window shows; nonStandard decides whether the non-standard note appears
    // with that shaft.
    void addShaft(const QString& model, double maxHp, double diameter, const char* length, bool nonStandard)
    {
        gDbfDb->sql().execute(QStringLiteral("insert into [Shafts] ([MODEL], [MAXHP], [SHAFTDIAM], "
                                             "[SHAFTLEN], [NONSTD]) values (?, ?, ?, ?, ?)"),
            { model.left(10), maxHp, diameter, QLatin1String(length), platform::jetBool(nonStandard) });
    }
    // The figures of a component row that cases vary. A shaftRpm of 0 stands for no shaft speed:
    // its cell stays blank and it sets no speed limit.
    struct Component {
        const char* shaft;
        double wheelRpm, shaftRpm, bearingHp;
        int gridType = 1;
    };
    // Inserts a component row whose remaining figures are fixed and mostly different from one
    // another, so that a grid cell reveals its source column: 10 is BASEFT, 20 FRAMEHP, 25
    // FRAMEBRG, 40 MOTBASEHP. Changing one of them changes the rows expected in
    // ComponentGridPerGridType.
    void addComponent(const QString& model, const Component& c)
    {
        gDbfDb->sql().execute(
            QStringLiteral("insert into [COMPON] ([MODEL], [GRIDTYPE], [SHAFTDIA], [WHEELRPM], "
                           "[SHAFTRPM], [MINRPM], [PULLEYPD], [PULLEYMAX], [BEARINGHP], [STDBRGHP], "
                           "[OPTBRGHP], [BASEFT], [FRAMEHP], [FRAMEBRG], [STDMTRHP], [OPTMTRHP], "
                           "[OPTPLTHP], [MOTBASEHP], [BEARINGS]) values "
                           "(?, ?, ?, ?, ?, 300, 4.5, 9.5, ?, 3, 5, 10, 20, 25, 2, 7.5, 30, 40, 2)"),
            { model, c.gridType, QLatin1String(c.shaft), c.wheelRpm, c.shaftRpm, c.bearingHp });
    }
    // Texts of one row across every column. A cell without an item reads as an empty string, so
    // the list is as long as the grid is wide and a missing column shows up in a comparison.
    QStringList gridRow(const QTableWidget* grid, int row) const
    {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << (grid->item(row, c) ? grid->item(row, c)->text() : QString());
        return cells;
    }
    // Finds the grid whose component frame is showing and reports a failure if a second one shows
    // too. Returns null when all four are hidden, so callers check the pointer before using it.
    QTableWidget* shownGrid() const
    {
        const std::pair<int, QTableWidget*> frames[] { { 1, f->flxComponent1 }, { 3, f->flxComponent2 },
            { 4, f->flxComponent3 }, { 5, f->flxComponent4 } };
        QTableWidget* shown = nullptr;
        for (const auto& [frame, grid] : frames) {
            // isHidden tells whether the frame itself was hidden. isVisible would also depend on
            // its parents, and be false for a frame on a tab that is not in front.
            if (!f->frmComponent[size_t(frame)]->isHidden()) {
                EXPECT_EQ(shown, nullptr) << "two component frames shown";
                shown = grid;
            }
        }
        return shown;
    }

    // Owns the folder the databases and the catalogue file are opened from, so it has to outlive
    // the window.
    testing_support::TempFolder mTemp;
    QString mHome;
    CatalogueModel mModel;
    // Borrowed from Blowersl::instance(); the fixture closes the window in TearDown but never
    // deletes it through this pointer.
    Blowersl* f = nullptr;
};

// One line of inputs and expected label texts. The inputs shaft, wheel, width and maxHp are
// catalogue texts in inches and horsepower in both unit systems; only power follows the metric
// flag.
struct FormulaCase {
    const char* name;
    bool metric;
    const char* shaft;
    const char* wheel;
    const char* width;
    const char* rpm;
    const char* power; // BHP, or watts in SI units
    const char* maxHp;
    const char* outlet;
    const char* tip;
    const char* wheelText;
    const char* weight;
    const char* bhp;
    const char* shaftText;
    // The number kept in mShaftInches, always in inches. It is the first number of the shaft text,
    // so ".75 or 1" gives 0.75, and 0 when the text holds no number, as with "See Notes".
    double shaftInches;
};

TEST_F(DetailsWindow, FormulasInBothUnits)
{
    // 2000 CFM through a 12 x 10 in outlet is 2400 FPM (12.19 m/s); a 15 in wheel at 1200 rpm
    // tips at 4712 FPM (23.94 m/s); 20 in at 451 rpm comes out at exactly 12 m/s.
    const FormulaCase cases[] = {
        { "imperial", false, "1.1875", "15", "12", "1200", "2.5", "5", "2400 FPM", " 4712 FPM", "15",
            "245 lbs", "5", "1.1875", 1.1875 },
        { "imperial_no_outlet", false, "See Notes", "15", "0", "1200", "2.5", "5", "", " 4712 FPM", "15",
            "245 lbs", "5", "See Notes", 0 },
        { "imperial_shaft_word", false, ".75 or 1", "15", "12", "1200", "2.5", "5", "2400 FPM", " 4712 FPM",
            "15", "245 lbs", "5", ".75 or 1", 0.75 },
        { "si", true, "1.1875", "15", "12", "1200", "1864", "5", "12.19 m/s", "23.94 m/s", "38 cm",
            "111.1 kg", "3729", "3.02 cm", 1.1875 },
        { "si_whole_metres", true, "1.1875", "20", "12", "451", "1864", "0.5", "12.19 m/s", "12 m/s", "51 cm",
            "111.1 kg", "373", "3.02 cm", 1.1875 },
        { "si_wheel_half_down_to_even", true, "See Notes", "12.0079", "12", "1200", "1864", "5", "12.19 m/s",
            "19.16 m/s", "30 cm", "111.1 kg", "3729", "See Notes", 0 },
        { "si_wheel_half_up_to_even", true, ".75 or 1", "12.4016", "12", "1200", "1864", "5", "12.19 m/s",
            "19.79 m/s", "32 cm", "111.1 kg", "3729", "19.1 or 25.4 mm", 0.75 },
        { "si_shaft_pair", true, "1 or 1.1875", "15", "0", "1200", "1864", "5", "", "23.94 m/s", "38 cm",
            "111.1 kg", "3729", "25.4 or 30.2 mm", 1 },
    };
    for (const FormulaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The two flags are separate globals and have to be kept opposite by whoever sets them.
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        // Air flow stays in CFM in the SI cases too; the outlet velocity is converted when it is
        // shown.
        gSelCfm = 2000;
        setResult(1, mModel.model, mModel.series, texts(c.shaft, c.wheel, c.width, "10", "245", c.maxHp));
        setRow(1, QLatin1String(c.rpm), QLatin1String(c.power));
        f->ShowModelDetails();
        EXPECT_EQ(f->lblOutlet->text(), QLatin1String(c.outlet));
        EXPECT_EQ(f->lblTip->text(), QLatin1String(c.tip));
        EXPECT_EQ(f->lblWheel->text(), QLatin1String(c.wheelText));
        EXPECT_EQ(f->lblWeight->text(), QLatin1String(c.weight));
        EXPECT_EQ(f->lblBhp->text(), QLatin1String(c.bhp));
        EXPECT_EQ(f->lblBhpTit->text(), c.metric ? QStringLiteral("Max Watts:") : QStringLiteral("Max BHP:"));
        EXPECT_EQ(f->lblShaft->text(), QLatin1String(c.shaftText));
        EXPECT_DOUBLE_EQ(f->mShaftInches, c.shaftInches);
        EXPECT_EQ(f->lblRpm->text(), QStringLiteral("2200"));
        // The operating point: the grid's figures, watts back to horsepower in SI units.
        EXPECT_FLOAT_EQ(gSelRpm, float(vb::Val(QLatin1String(c.rpm))));
        // EXPECT_FLOAT_EQ allows a difference of four units in the last place, far less than the
        // gap between 2.49966 and 2.5. The horsepower must therefore be rounded on its way from
        // watts into gSelBhp.
        EXPECT_FLOAT_EQ(gSelBhp, 2.5f); // 1864 W is 2.49966 hp
        EXPECT_FLOAT_EQ(gSelStaticEfficiency, 61.0f);
        // The shaft table is empty here, so the shaft comes from the catalogue text and there is
        // no non-standard entry to announce.
        EXPECT_TRUE(f->frameNonStandardModel->isHidden());
    }
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join(QLatin1Char('|')).toStdString();
}

// A weight in pounds reads in kilograms as the quick submittal prints it: 264 lb is 119.7 kg.
TEST_F(DetailsWindow, WeightInKilogramsAsThePagesGiveIt)
{
    gMetricUnits = true;
    gImperialUnits = false;
    gSelCfm = 2000;
    // This weight is sensitive to the conversion factor: 264 x 0.45359 = 119.748 gives 119.7,
    // whereas a factor shortened to 0.4536 gives 119.7504 and would print 119.8.
    setResult(1, mModel.model, mModel.series, texts("1.1875", "15", "12", "10", "264"));
    setRow(1, QStringLiteral("1200"), QStringLiteral("1864"));
    f->ShowModelDetails();
    EXPECT_EQ(f->lblWeight->text(), QStringLiteral("119.7 kg"));
    gMetricUnits = false;
    gImperialUnits = true;
}

TEST_F(DetailsWindow, ShaftComesFromTheShaftTableOrTheChosenDrive)
{
    // Two lines share MaxHp 7.5 and the thicker shaft goes in first, so simply taking the first
    // match would give 1.4375 and fail the case. Their lengths differ as well, which shows that
    // diameter and length come from the same line.
    addShaft(mModel.model, 3, 1.1875, "30", false);
    addShaft(mModel.model, 7.5, 1.4375, "33", true);
    addShaft(mModel.model, 7.5, 1.25, "31.5", true);
    gPriceDb->execute(
        QStringLiteral("insert into [Blowers] ([Series], [Model], [Net Weight], [Ship Weight], [Drives]) "
                       "values (?, ?, 310, 356, -1)"),
        { mModel.series, mModel.model });
    gSelCfm = 2000;
    // The catalogue's own shaft, 1 in, is in none of the table's lines; seeing it in the label
    // would mean that the table was not used.
    setResult(1, mModel.model, mModel.series, texts("1", "15"));

    // The smallest MaxHp not below the row's BHP, the smallest diameter among equal MaxHp.
    setRow(1, QStringLiteral("1200"), QStringLiteral("5"));
    f->ShowModelDetails();
    EXPECT_EQ(f->lblShaft->text(), QStringLiteral("1.25"));
    EXPECT_EQ(f->lblShaftLength->text(), QStringLiteral("31.5"));
    EXPECT_FALSE(f->frameNonStandardModel->isHidden());
    EXPECT_DOUBLE_EQ(f->mShaftInches, 1.25);
    // The price table's weights replace the catalogue's.
    EXPECT_EQ(f->mResultData[0][10], QStringLiteral(" 310"));
    EXPECT_EQ(f->mResultData[0][11], QStringLiteral(" 356"));
    EXPECT_EQ(f->lblWeight->text(), QStringLiteral(" 310 lbs"));

    // At 2 hp the 3 hp line suffices. It is a standard shaft, so the note shown for the previous
    // row has to disappear again.
    setRow(1, QStringLiteral("1200"), QStringLiteral("2"));
    f->ShowModelDetails();
    EXPECT_EQ(f->lblShaft->text(), QStringLiteral("1.1875"));
    EXPECT_EQ(f->lblShaftLength->text(), QStringLiteral("30"));
    EXPECT_TRUE(f->frameNonStandardModel->isHidden());

    // In SI units: watts to horsepower for the query, centimetres shown, inches kept apart.
    gMetricUnits = true;
    gImperialUnits = false;
    // 1500 W is about 2.01 hp and selects the 3 hp line. Compared as 1500 hp it would exceed every
    // MaxHp in the table and find no shaft.
    setRow(1, QStringLiteral("1200"), QStringLiteral("1500"));
    f->ShowModelDetails();
    EXPECT_EQ(f->lblShaft->text(), QStringLiteral("3.02 cm"));
    EXPECT_EQ(f->lblShaftLength->text(), QStringLiteral("76"));
    EXPECT_DOUBLE_EQ(f->mShaftInches, 1.1875);
    EXPECT_EQ(f->lblWeight->text(), QStringLiteral("140.6 kg"));
    // The units changed while the model is shown: the same shaft in the other units, and back.
    struct Switch {
        bool metric;
        const char* shaft;
        const char* length;
    };
    // The first switch goes to the units already in use, so activating the window must not convert
    // a converted text again. Going back has to give 1.1875 exactly, which needs the stored
    // inches: 3.02 / 2.54 would give 1.189.
    for (const Switch& to : { Switch { true, "3.02 cm", "76" }, Switch { false, "1.1875", "30" },
             Switch { true, "3.02 cm", "76" } }) {
        SCOPED_TRACE(to.metric ? "SI" : "I-P");
        gMetricUnits = to.metric;
        gImperialUnits = !to.metric;
        f->Form_Activate();
        EXPECT_EQ(f->lblShaft->text(), QLatin1String(to.shaft));
        EXPECT_EQ(f->lblShaftLength->text(), QLatin1String(to.length));
        EXPECT_DOUBLE_EQ(f->mShaftInches, 1.1875);
    }

    // Drives chosen for this model: its shaft whatever the power.
    gMetricUnits = false;
    gImperialUnits = true;
    // A chosen drive counts when its model is the row's model. The grid row still holds 1500,
    // which now reads as horsepower and matches no line, so 1.4375 and its length of 33 can only
    // come from looking up the drive's diameter.
    gDrive.Model = mModel.model;
    gDrive.ShaftDiameter = QStringLiteral("1.4375");
    f->ShowModelDetails();
    EXPECT_EQ(f->lblShaft->text(), QStringLiteral("1.4375"));
    EXPECT_EQ(f->lblShaftLength->text(), QStringLiteral("33"));
    EXPECT_FALSE(f->frameNonStandardModel->isHidden());
    EXPECT_DOUBLE_EQ(f->mShaftInches, 1.4375);

    // A drive shaft the table does not list: no length, no note.
    gDrive.ShaftDiameter = QStringLiteral("2.1875");
    f->ShowModelDetails();
    EXPECT_EQ(f->lblShaft->text(), QStringLiteral("2.1875"));
    EXPECT_EQ(f->lblShaftLength->text(), QString());
    EXPECT_TRUE(f->frameNonStandardModel->isHidden());
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join(QLatin1Char('|')).toStdString();
}

// With a price row its Drives value decides, and a null counts as allowed. Without one the series
// decides: XQJDP, XQJDC and XQJDL are refused and the other series tried here is allowed.
TEST_F(DetailsWindow, DrivesRuleOfThePriceTable)
{
    struct Case {
        const char* name;
        const char* series;
        // Two kinds of absence are kept apart: an empty optional inserts no row at all, while an
        // optional holding a null QVariant inserts a row whose Drives is NULL. For XQJDP the first
        // is refused and the second allowed.
        std::optional<QVariant> drives; // no value: no [Blowers] row
        bool allowed;
    };
    const Case cases[] = {
        { "no_row", "ZZB", std::nullopt, true },
        { "no_row_xqjdp", "XQJDP", std::nullopt, false },
        { "no_row_xqjdc", "XQJDC", std::nullopt, false },
        { "no_row_xqjdl", "XQJDL", std::nullopt, false },
        { "null_drives", "XQJDP", QVariant(), true },
        { "drives_false", "ZZB", QVariant(0), false },
        { "drives_true", "XQJDC", QVariant(-1), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same model, so the row of the previous case has to go first or a
        // "no_row" case would still find one.
        gPriceDb->execute(QStringLiteral("delete from [Blowers] where [Model] = ?"), { mModel.model });
        if (c.drives)
            gPriceDb->execute(
                QStringLiteral("insert into [Blowers] ([Series], [Model], [Drives]) values (?, ?, ?)"),
                { QLatin1String(c.series), mModel.model, *c.drives });
        setResult(1, mModel.model, QLatin1String(c.series), texts());
        setRow(1, QStringLiteral("1200"), QStringLiteral("2.5"));
        f->ShowModelDetails();
        EXPECT_EQ(f->mDrivesAllowed, c.allowed);
        // Button 4 depends on the rule. It is checked only for refusals, since an allowed row need
        // not enable it, as the note below explains.
        if (!c.allowed)
            EXPECT_FALSE(f->Command7[4]->isEnabled());
        // Every other action is enabled again for the row, unless its window is still to come.
        EXPECT_TRUE(f->Command7[0]->isEnabled());
    }
}

TEST_F(DetailsWindow, OctaveBandsOrNotAvailable)
{
    setResult(1, mModel.model, mModel.series, texts());
    setRow(1, QStringLiteral("1200"), QStringLiteral("2.5"));
    f->ShowModelDetails();
    // Filled by ShowModelDetails at the same position as the selected result. Bands run from 1 to
    // 8 and match the indexes of lblBands.
    const SoundBandRow& bands = f->mResultBands[1];
    for (int k = 1; k <= 8; ++k) {
        EXPECT_GT(bands[k], 0) << k;
        // The label shows two blanks and the whole part of the level, while the stored band is
        // checked as it is.
        EXPECT_EQ(f->lblBands[k]->text(), QStringLiteral("  ") + QString::number(int(bands[k]))) << k;
    }
    // The eight bands are the octaves from 63 Hz doubling up to 8000 Hz, so the first and last
    // names fix the order of the labels.
    EXPECT_EQ(f->lblBands[1]->objectName(), QStringLiteral("lbl63"));
    EXPECT_EQ(f->lblBands[8]->objectName(), QStringLiteral("lbl8000"));

    // The same model under a series without a sound record: every band "n/a" and zero.
    setResult(2, mModel.model, QStringLiteral("ZZB"), texts());
    setRow(2, QStringLiteral("1200"), QStringLiteral("2.5"));
    f->ShowModelDetails();
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(f->lblBands[k]->text(), QStringLiteral("n/a")) << k;
        EXPECT_EQ(f->mResultBands[2][k], 0) << k;
    }
}

// One sound level and distance with the two lines they should produce. The distance is in feet or
// metres according to metric, and lwa is the grid text, which may be dashes instead of a number.
struct DuctedCase {
    const char* name;
    bool metric;
    float distance;
    const char* lwa;
    const char* orLine; // empty: both lines empty
    const char* andLine;
};

TEST_F(DetailsWindow, DuctedLinesForATableOfLevels)
{
    // The level falls by 7.8 dB and by 20 log10 r, where r is the distance in feet over 3.28. At 5
    // ft r is 1.524 and the second part 3.66, so 85 gives 73.54, printed as 74. The "and" line is
    // 20 dB lower: 53.54, printed as 54. With LwA 8.1 the "and" line is 0.3 - 20 = -19.7, printed
    // as -20, so only a rounded zero is left blank. A distance of zero or less has no logarithm,
    // and both lines are emptied.
    const DuctedCase cases[] = {
        // r = 1: LwA - 7.8.
        { "one_metre_in_feet", false, 3.28f, "85", "Ducted inlet or ducted outlet dBA @ 3.28 ft. 77",
            "Ducted inlet and ducted outlet dBA @ 3.28 ft. 57" },
        { "five_feet", false, 5, "85", "Ducted inlet or ducted outlet dBA @ 5 ft. 74",
            "Ducted inlet and ducted outlet dBA @ 5 ft. 54" },
        // r = 1.000256: within 0.01 dB of LwA - 7.8.
        { "one_metre", true, 1, "85", "Ducted inlet or ducted outlet dBA @ 1 m 77",
            "Ducted inlet and ducted outlet dBA @ 1 m 57" },
        // 8.1 - 7.8 rounds to 0 and prints nothing.
        { "rounds_to_zero", false, 3.28f, "8.1", "Ducted inlet or ducted outlet dBA @ 3.28 ft. ",
            "Ducted inlet and ducted outlet dBA @ 3.28 ft. -20" },
        { "no_sound", false, 5, " ----", "", "" },
        { "distance_zero", false, 0, "85", "", "" },
        { "distance_negative", true, -1, "85", "", "" },
    };
    for (const DuctedCase& c : cases) {
        SCOPED_TRACE(c.name);
        gMetricUnits = c.metric;
        gImperialUnits = !c.metric;
        gDbaDistance = c.distance;
        // Lines of another level first, so that an emptied line shows.
        gDbaDistance = 5;
        setResult(1, mModel.model, mModel.series, texts());
        setRow(1, QStringLiteral("1200"), QStringLiteral("2.5"), QStringLiteral("90"));
        f->ShowModelDetails();
        // Guards the check that follows: had the first pass written nothing, an empty line in the
        // second pass would prove nothing.
        ASSERT_FALSE(f->rtfDuctedOR->toPlainText().isEmpty());
        gDbaDistance = c.distance;
        setRow(1, QStringLiteral("1200"), QStringLiteral("2.5"), QLatin1String(c.lwa));
        f->ShowModelDetails();
        EXPECT_EQ(f->rtfDuctedOR->toPlainText(), QLatin1String(c.orLine));
        EXPECT_EQ(f->rtfDuctedAnd->toPlainText(), QLatin1String(c.andLine));
        // The details go on after the lines: the bands are this row's.
        EXPECT_NE(f->lblBands[1]->text(), QString());
    }
    EXPECT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DetailsWindow, DuctedLinesUnderlineTheWordAndShowTheLevelInRed)
{
    gDbaDistance = 5;
    setResult(1, mModel.model, mModel.series, texts());
    setRow(1, QStringLiteral("1200"), QStringLiteral("2.5"), QStringLiteral("85"));
    f->ShowModelDetails();
    // "Ducted inlet " is 13 characters long, so the underlined word starts at 13 in both lines. It
    // is two or three letters long, which moves the level one place to the right in the "and"
    // line.
    struct Line {
        QTextEdit* box;
        int wordLength;
        int levelStart;
    };
    const QString lead = QStringLiteral("Ducted inlet or ducted outlet dBA @ 5 ft. ");
    for (const Line& line :
        { Line { f->rtfDuctedOR, 2, int(lead.size()) }, Line { f->rtfDuctedAnd, 3, int(lead.size()) + 1 } }) {
        QTextDocument* doc = line.box->document();
        const int length = int(line.box->toPlainText().size());
        // Every character is checked, so formatting that spills over by one place fails. The
        // underline covers exactly the word, and red runs from the first digit to the end of the
        // line.
        for (int pos = 0; pos < length; ++pos) {
            QTextCursor cursor(doc);
            cursor.setPosition(pos + 1); // the format of the character before the cursor
            const QTextCharFormat format = cursor.charFormat();
            SCOPED_TRACE(pos);
            EXPECT_EQ(format.fontUnderline(), pos >= 13 && pos < 13 + line.wordLength);
            EXPECT_EQ(format.foreground().color() == QColor(255, 0, 0), pos >= line.levelStart);
        }
        EXPECT_TRUE(doc->firstBlock().blockFormat().alignment().testFlag(Qt::AlignRight));
        // Formatting done through a selection in the box would leave the text highlighted; the
        // cursor must end without one.
        EXPECT_FALSE(line.box->textCursor().hasSelection());
    }
    // Plain labels hold the bare levels beside the formatted lines and have to agree with them: 74
    // and 54 for 85 at 5 ft.
    EXPECT_EQ(f->lblDuctedOr->text(), QStringLiteral("74"));
    EXPECT_EQ(f->lblDuctedAnd->text(), QStringLiteral("54"));

    const QString tip
        = QStringLiteral("Distance for calculation can be changed under \"File\", \"Preferences\".");
    EXPECT_EQ(f->rtfDuctedAnd->toolTip(), tip);
    // Answers are queued ahead of the messages that use them, one for each of the two clicks.
    messages().setNextAnswer(platform::ResultOk);
    messages().setNextAnswer(platform::ResultOk);
    f->rtfDuctedOR_Click();
    f->rtfDuctedAnd_Click();
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[0].text, tip);
    EXPECT_EQ(messages().shown()[1].text, tip);
}

TEST_F(DetailsWindow, ComponentGridPerGridType)
{
    struct Case {
        int gridType;
        int frame;
        QStringList firstRow;
        const char* baseFeet;
    };
    // Types 1 and 2 share frame 1 and differ in one column, BASEFT (10) or FRAMEHP (20), and in
    // its caption. Type 3 adds the number of bearings as second column. Type 4 is the short
    // layout, and type 5 brings in the minimum speed 300, the largest pulley 9.5 and the motor
    // base 40.
    const Case cases[] = {
        { 1, 1, { "1-3/16\"", "2100", "1990", "4.5", "7.5", "3", "5", "10", "2", "7.5", "30" }, "Base Feet" },
        { 2, 1, { "1-3/16\"", "2100", "1990", "4.5", "7.5", "3", "5", "20", "2", "7.5", "30" }, "Frame" },
        { 3, 3, { "1-3/16\"", "2", "2100", "1990", "4.5", "7.5", "25", "2", "7.5", "30" }, nullptr },
        { 4, 4, { "1-3/16\"", "2100", "4.5", "7.5", "25", "30" }, nullptr },
        { 5, 5, { "1-3/16\"", "2100", "300", "9.5", "4.5", "7.5", "40" }, nullptr },
    };
    f->mRankModel[1] = mModel.model;
    f->mSelectedResult = 1;
    // Kept below every speed limit in the rows so that no speed warning interrupts the case.
    gSelRpm = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gridType);
        gDbfDb->sql().execute(QStringLiteral("delete from [COMPON]"));
        addComponent(mModel.model, { "1-3/16\"", 2100, 1990, 7.5, c.gridType });
        // A later row of another type never changes the layout; its shaft speed is 0.
        addComponent(mModel.model, { "1-7/16\"", 1800, 0, 15, c.gridType == 1 ? 2 : 1 });
        f->FillComponentGrids();
        QTableWidget* grid = shownGrid();
        ASSERT_NE(grid, nullptr);
        EXPECT_FALSE(f->frmComponent[size_t(c.frame)]->isHidden());
        ASSERT_EQ(grid->rowCount(), 2);
        // The grid's Tag property holds the number of columns its layout is meant to have.
        EXPECT_EQ(grid->columnCount(), grid->property("Tag").toString().toInt());
        EXPECT_EQ(gridRow(grid, 0), c.firstRow);
        if (c.baseFeet)
            EXPECT_EQ(f->lblBaseFeet->text(), QLatin1String(c.baseFeet));
        if (c.gridType <= 3) {
            // The blank shaft speed of the last row hides the "Shaft" caption.
            const int shaftColumn = c.gridType == 3 ? 3 : 2;
            EXPECT_EQ(grid->item(1, shaftColumn)->text(), QString());
            EXPECT_TRUE((c.gridType == 3 ? f->lblShaftLabel2 : f->lblShaftLabel1)->isHidden());
        }
        EXPECT_FALSE(f->cmdSee->isHidden());
    }
    // The heading block the column widths are taken from.
    ASSERT_EQ(f->LineV[1].size(), size_t(11));
    for (int i = 1; i < 11; ++i)
        EXPECT_LT(f->LineV[1][size_t(i - 1)] ? f->LineV[1][size_t(i - 1)]->x() : f->Shape1[0]->x(),
            f->LineV[1][size_t(i)]->x());
    EXPECT_TRUE(messages().shown().isEmpty());
}

// The grid grows with its rows up to six. From the seventh on it keeps that height, shows a scroll
// bar and gives up the bar's width from its last column.
TEST_F(DetailsWindow, SixRowsShowWholeSevenScroll)
{
    f->mRankModel[1] = QStringLiteral("ROWS-6");
    f->mRankModel[2] = QStringLiteral("ROWS-7");
    f->mRankModel[3] = QStringLiteral("ROWS-3");
    for (int r = 0; r < 6; ++r)
        addComponent(QStringLiteral("ROWS-6"), { "1\"", 2000, 0, 5 });
    for (int r = 0; r < 7; ++r)
        addComponent(QStringLiteral("ROWS-7"), { "1\"", 2000, 0, 5 });
    for (int r = 0; r < 3; ++r)
        addComponent(QStringLiteral("ROWS-3"), { "1\"", 2000, 0, 5 });
    QTableWidget* grid = f->flxComponent1;
    const int last = grid->columnCount() - 1;
    auto fill = [this](int p) {
        f->mSelectedResult = int16_t(p);
        f->FillComponentGrids();
    };

    fill(1);
    // Height and width are measured after a fill without a scroll bar and serve as the reference
    // for the later fills.
    const int rowHeight = grid->rowHeight(0);
    const int width = grid->columnWidth(last);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid->height(), 6 * rowHeight + 2 * grid->frameWidth());

    const int bar = platform::TwipsToPixelsX(gScrollBarWidth);
    // A bar of zero pixels would make the narrowed and the full width equal, and the checks below
    // would pass without testing anything.
    ASSERT_GT(bar, 0);
    fill(2);
    EXPECT_EQ(grid->rowCount(), 7);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid->height(), 6 * rowHeight + 2 * grid->frameWidth());
    EXPECT_EQ(grid->columnWidth(last), width - bar);
    fill(2); // refilled: narrowed once only
    EXPECT_EQ(grid->columnWidth(last), width - bar);

    // Going back to a short list has to return the width taken for the scroll bar, not just hide
    // the bar.
    fill(3);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid->height(), 3 * rowHeight + 2 * grid->frameWidth());
    EXPECT_EQ(grid->columnWidth(last), width);
}

TEST_F(DetailsWindow, HorsepowerLimitsCoverEveryRowAndSurviveAModelWithout)
{
    // The largest value stands in the middle and the smallest at the end, so limits taken from the
    // first or last row alone would not give 15 and 3.
    addComponent(QStringLiteral("HP-A"), { "1\"", 2000, 0, 7.5 });
    addComponent(QStringLiteral("HP-A"), { "1-3/16\"", 2000, 0, 15 });
    addComponent(QStringLiteral("HP-A"), { "1-7/16\"", 2000, 0, 3 });
    addComponent(QStringLiteral("HP-B"), { "1\"", 2000, 0, 2 });
    f->mRankModel[1] = QStringLiteral("HP-A");
    f->mRankModel[2] = QStringLiteral("HP-B");
    f->mRankModel[3] = QStringLiteral("HP-NONE");
    gSelRpm = 100;

    f->mSelectedResult = 1;
    f->FillComponentGrids();
    EXPECT_DOUBLE_EQ(gComponentLimits.MaxHp, 15);
    EXPECT_DOUBLE_EQ(gComponentLimits.MinHp, 3);
    EXPECT_FALSE(f->cmdSee->isHidden());

    f->mSelectedResult = 2; // one row: no "See..."
    f->FillComponentGrids();
    EXPECT_DOUBLE_EQ(gComponentLimits.MaxHp, 2);
    EXPECT_DOUBLE_EQ(gComponentLimits.MinHp, 2);
    EXPECT_TRUE(f->cmdSee->isHidden());
    EXPECT_EQ(f->flxComponent1->rowCount(), 1);
    EXPECT_EQ(
        f->flxComponent1->height(), f->flxComponent1->rowHeight(0) + 2 * f->flxComponent1->frameWidth());

    // A model without components sets MaxHp to 0 but leaves MinHp at the 2 of HP-B, and
    // mLastComponentModel also keeps the earlier name. Code that reads the limits should therefore
    // take MaxHp of 0 as the sign that there are none.
    f->mSelectedResult = 3;
    f->FillComponentGrids();
    EXPECT_DOUBLE_EQ(gComponentLimits.MaxHp, 0);
    EXPECT_DOUBLE_EQ(gComponentLimits.MinHp, 2);
    EXPECT_EQ(f->mLastComponentModel, QStringLiteral("HP-B"));
    for (int k : { 1, 3, 4, 5 })
        EXPECT_TRUE(f->frmComponent[size_t(k)]->isHidden()) << k;
    EXPECT_TRUE(f->cmdSee->isHidden());

    // While the tabs are hidden nothing changes.
    f->framespecs->hide();
    f->mSelectedResult = 1;
    f->FillComponentGrids();
    EXPECT_DOUBLE_EQ(gComponentLimits.MaxHp, 0);
    EXPECT_TRUE(messages().shown().isEmpty());
}

// The limit is the lower of wheel and shaft speed in the rows for the selected shaft, with a shaft
// speed of 0 ignored. The warning appears once and is due again only after another model has been
// filled.
TEST_F(DetailsWindow, SpeedWarningOncePerModelWithTheInchShaft)
{
    // 2000 rpm is below the wheel's 2100 but above the shaft's 1990, so the warning depends on the
    // shaft speed being considered.
    addComponent(QStringLiteral("SPD-A"), { "1-3/16\"", 2100, 1990, 5 });
    addComponent(QStringLiteral("SPD-A"), { "1-7/16\"", 1500, 0, 10 }); // another shaft: no limit
    addComponent(QStringLiteral("SPD-B"), { "1-3/16\"", 2100, 0, 5 });
    f->mRankModel[1] = QStringLiteral("SPD-A");
    f->mRankModel[2] = QStringLiteral("SPD-B");
    // Set directly because ShowModelDetails is not called here. 1.1875 has to match the table's
    // text 1-3/16".
    f->mShaftInches = 1.1875;
    // SI units: the label shows centimetres, the rows are matched on the inch value.
    gMetricUnits = true;
    gImperialUnits = false;
    f->lblShaft->setText(QStringLiteral("3.02 cm"));
    gSelRpm = 2000;
    auto fill = [this](int p) {
        f->mSelectedResult = int16_t(p);
        f->FillComponentGrids();
    };
    // The message joins model and shaft size with an "x" and drops the inch mark that the table's
    // text carries.
    const QString warning
        = QStringLiteral("The selection for the SPD-Ax1-3/16 resulted in a RPM of 2000.  Please refer to the "
                         "Configuration Tab as "
                         "some configurations for that shaft size have a lower maximim RPM");

    messages().setNextAnswer(platform::ResultOk);
    fill(1);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].text, warning);
    // The mask keeps the icon bits of the style, so the comparison does not depend on the buttons.
    EXPECT_EQ(messages().shown()[0].style & 0x70, platform::MsgInformation);
    fill(1); // the tab chosen again: not again
    EXPECT_EQ(messages().shown().size(), 1);
    fill(2); // 2000 is below 2100
    EXPECT_EQ(messages().shown().size(), 1);
    // Model B was filled in between, so A counts as newly chosen and warns a second time.
    messages().setNextAnswer(platform::ResultOk);
    fill(1);
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].text, warning);

    // Equal to the limit is no warning; a shaft without rows has no limit.
    gSelRpm = 1990;
    fill(2);
    fill(1);
    f->mShaftInches = 1.25;
    gSelRpm = 5000;
    // Each check fills B before A; otherwise the silence could come from A having been the last
    // model rather than from the limit.
    fill(2);
    fill(1);
    EXPECT_EQ(messages().shown().size(), 2);
}

TEST_F(DetailsWindow, RowWhoseSmallCurveFailsStillShowsItsComponentsAndSound)
{
    // A catalogue record of 25 points without a reference speed: its small curve cannot be drawn
    // (every length of curve the catalogue allows can).
    {
        // The block closes the file, and so writes out the new record, before the window reads the
        // catalogue. The record goes into the case's own copy of the folder.
        QFile file(platform::resolvePath(gDataPath, QStringLiteral("MODELS.DTA")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // If the last line has no line end, the new record would be joined to it and both would be
        // unreadable; in that case a line break is written first.
        const bool lineEnded = file.readAll().endsWith('\n');
        file.close();
        ASSERT_TRUE(file.open(QIODevice::Append));
        QString line = lineEnded ? QString() : QStringLiteral("\r\n");
        // After series and model come the reference speed 0 and the point count 25, then 25 groups
        // of three figures. The count has to agree with the loop below, or the texts after the
        // curve would be read as points.
        line += QStringLiteral("\"ZZB\",\"TST-25P\",0,25");
        for (int p = 0; p < 25; ++p)
            line += QStringLiteral(",%1,%2,%3").arg(200 * p).arg(2.0 - 0.07 * p).arg(0.5 + 0.02 * p);
        line += QStringLiteral(",\"2200\",\"5\",\"y\",\"\",\"1.1875\",\"15\",\"\",\"\",\"n/"
                               "a\",\"\",\"\",\"TST25\",12,10,\"245\",\"280\"\r\n");
        file.write(line.toLatin1());
    }
    addComponent(mModel.model, { "1\"", 2100, 0, 5 });
    addComponent(QStringLiteral("TST-25P"), { "1-3/16\"", 2100, 0, 9 });
    addComponent(QStringLiteral("TST-25P"), { "1-7/16\"", 2100, 0, 12 });
    gSelCfm = 2000;

    // A row that works goes first and leaves one component and real sound levels behind. Whatever
    // the failing row did not refresh would still show these values.
    setResult(1, mModel.model, mModel.series, texts());
    setRow(1, QStringLiteral("1200"), QStringLiteral("2.5"));
    f->ShowModelDetails();
    ASSERT_TRUE(messages().shown().isEmpty()) << messages().shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->flxComponent1->rowCount(), 1);
    EXPECT_NE(f->lblBands[1]->text(), QStringLiteral("n/a"));

    setResult(2, QStringLiteral("TST-25P"), QStringLiteral("ZZB"), texts());
    setRow(2, QStringLiteral("1300"), QStringLiteral("2.5"), QStringLiteral(" ----"));
    // The curve that cannot be drawn raises one message, which needs its answer queued before the
    // call.
    messages().setNextAnswer(platform::ResultOk);
    f->ShowModelDetails();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_FALSE(messages().shown()[0].text.isEmpty());
    // All 25 points were read, so the message concerns drawing the curve and not a record that
    // could not be found.
    EXPECT_EQ(gModel.PointCount, 25);
    // Everything after the curve is this row's.
    EXPECT_EQ(f->flxComponent1->rowCount(), 2);
    EXPECT_EQ(f->flxComponent1->item(0, 0)->text(), QStringLiteral("1-3/16\""));
    EXPECT_DOUBLE_EQ(gComponentLimits.MaxHp, 12);
    EXPECT_DOUBLE_EQ(gComponentLimits.MinHp, 9);
    EXPECT_EQ(f->mLastComponentModel, QStringLiteral("TST-25P"));
    // This series has no sound record and the grid shows dashes for LwA, so the bands read "n/a"
    // and the ducted lines are empty.
    EXPECT_EQ(f->lblBands[1]->text(), QStringLiteral("n/a"));
    EXPECT_EQ(f->rtfDuctedOR->toPlainText(), QString());
    EXPECT_FALSE(f->framespecs->isTabVisible(1));
}

TEST_F(DetailsWindow, TwoTabsAndSeeOpensTheComponentTab)
{
    addComponent(mModel.model, { "1\"", 2100, 0, 5 });
    addComponent(mModel.model, { "1-3/16\"", 2100, 0, 7.5 });
    setResult(1, mModel.model, mModel.series, texts());
    setRow(1, QStringLiteral("1200"), QStringLiteral("2.5"));
    // The middle tab starts out visible and is hidden by ShowModelDetails. It keeps its place, so
    // the component tab stays at index 2 and count() still returns 3.
    ASSERT_TRUE(f->framespecs->isTabVisible(1));
    f->ShowModelDetails();
    EXPECT_EQ(f->framespecs->count(), 3);
    EXPECT_FALSE(f->framespecs->isTabVisible(1));
    EXPECT_TRUE(f->framespecs->isTabVisible(2));
    EXPECT_EQ(f->framespecs->tabText(0), QStringLiteral("Performance"));
    EXPECT_EQ(f->framespecs->tabText(2), QStringLiteral("Component Information"));
    EXPECT_FALSE(f->cmdSee->isHidden());

    // Choosing the tab fills the grids again (a row changed under it shows).
    gDbfDb->sql().execute(
        QStringLiteral("delete from [COMPON] where [SHAFTDIA] = ?"), { QStringLiteral("1\"") });
    f->cmdSee_Click();
    EXPECT_EQ(f->framespecs->currentIndex(), 2);
    EXPECT_EQ(f->flxComponent1->rowCount(), 1);
    EXPECT_TRUE(f->cmdSee->isHidden());
}

TEST_F(DetailsWindow, CertificationTextAndWallFactors)
{
    // The text belongs to the result position, not to the catalogue data, so it can be set before
    // setResult without being lost.
    f->mResultAmcaText[1] = QStringLiteral("Tarno Air Systems certifies ...");
    setResult(1, mModel.model, mModel.series, texts());
    setRow(1, QStringLiteral("1200"), QStringLiteral("2.5"));
    f->ShowModelDetails();
    EXPECT_EQ(f->lblAmcaInfo->text(), f->mResultAmcaText[1]);
    EXPECT_EQ(f->lblAMCATitle->text(), QStringLiteral("AMCA:"));
    // The title follows the text: with no certification text for the row, the "AMCA:" of the
    // previous display has to be cleared as well.
    f->mResultAmcaText[1].clear();
    f->ShowModelDetails();
    EXPECT_EQ(f->lblAMCATitle->text(), QString());
}

} // namespace
