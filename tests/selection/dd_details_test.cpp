// The details of the direct-drive grid's current row: the selection of series and model, the
// octave bands, LwA and sones (rated in in. wg in both unit systems), the ducted dBA lines and
// their failure forms, the sound frame's rule, the small chart, and the curve zoom's hand-over.
// The window runs on a copy of the demo folder; each case puts its own model into DDModels, its
// own sound record into sound.dta and its own row into the grid.

#include "support/demo_template.h"
#include "support/test_support.h"

#include "engine/direct_drive.h"
#include "engine/engine_globals.h"
#include "engine/sound.h"
#include "platform/catalogue_db.h"
#include "platform/gui/fan_chart.h"
#include "platform/message_service.h"
#include "selection/frm_dd_blowers.h"
#include "selection/frm_edd_graph.h"
#include "shell/globals.h"
#include "shell/startup_core.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using testing_support::messages;

namespace {

constexpr int32_t kRow = 997;
const QString kSeries = QStringLiteral("DDX");
const QString kModel = QStringLiteral("DDX-10");
constexpr double kLps = 0.4719474439326437;
constexpr double kPa = 249.0800018310547;

// A sound.dta record of the test model: five tests at 1000 RPM from 0.2 to 1 in. wg, the band
// levels rising with the pressure; band 1 as given.
QString SoundRecord(double firstBand)
{
    QStringList fields { QStringLiteral("SERIES") + kSeries, kModel, QStringLiteral("1"), QStringLiteral("A"),
        QStringLiteral("10"), QStringLiteral("5") };
    for (int i = 1; i <= 5; ++i) {
        fields << QStringLiteral("12") << QStringLiteral("1000") << QString::number(0.2 * i)
               << QStringLiteral("0");
        fields << QString::number(firstBand);
        for (int k = 2; k <= 8; ++k)
            fields << QString::number(80 - 2 * k + i);
    }
    for (int k = 1; k <= 8; ++k)
        fields << QString::number(100 + k);
    fields << QStringLiteral("8") << QStringLiteral("7");
    return fields.join(QLatin1Char(','));
}

class DdDetailsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHome = testing_support::OpenDemoCopy(mTemp);
        ASSERT_FALSE(mHome.isEmpty());
        gDbfDb->execute(
            QStringLiteral("DDModels"), QStringLiteral("delete from [DDModels] where [Order] = ?"), { kRow });
        gDbfDb->execute(QStringLiteral("DDModels"),
            QStringLiteral("insert into [DDModels] ([Order], [Series], [Model]) values (?, ?, ?)"),
            { kRow, kSeries, kModel });
        gDbaDistance = 5;
        f = frmDDBlowers::instance();
    }
    void TearDown() override
    {
        if (frmEDDGraph::isLoaded())
            frmEDDGraph::instance()->unload();
        if (frmDDBlowers::isLoaded())
            frmDDBlowers::instance()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The demo's sound.dta with the test model's record after it, or without one.
    void writeSound(std::optional<double> firstBand)
    {
        QFile file(gDataPath + QStringLiteral("/sound.dta"));
        if (mDemoSound.isNull()) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            mDemoSound = file.readAll();
            file.close();
        }
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(mDemoSound);
        if (firstBand)
            file.write(("\r\n" + SoundRecord(*firstBand) + "\r\n").toLatin1());
        file.close();
        ResetSoundModule();
    }

    // The duty typed, the curve row filled for it, one grid row for the model and the results
    // shown, as a search leaves them.
    void showRow(double cfm, double sp, bool metric = false)
    {
        gMetricUnits = metric;
        gImperialUnits = !metric;
        f->txtCFM->setText(QString::number(cfm));
        f->txtSP->setText(QString::number(sp));
        const double cfmIp = metric ? cfm / kLps : cfm;
        const double spIp = metric ? sp / kPa : sp;
        if (cfmIp > 0) {
            dd::fillTap(kRow, 1, { 400, 1200, 1.0, 0.0002, -8e-7, 1050 }, spIp / (cfmIp * cfmIp),
                dd::displayFactors(metric), false);
            dd::fillTap(kRow, 2, { 300, 900, 0.6, 0, -4e-7, 750 }, spIp / (cfmIp * cfmIp),
                dd::displayFactors(metric), false);
            gDdSpeedCount.set(kRow, 2);
        }
        QTableWidget* g = f->grdModels;
        const QSignalBlocker blockGrid(g);
        g->setRowCount(1);
        const auto put
            = [g](int column, const QString& text) { g->setItem(0, column, new QTableWidgetItem(text)); };
        put(1, kModel);
        put(4, QStringLiteral("1050"));
        put(12, QString::number(kRow));
        g->setCurrentCell(0, 1);
        const QSignalBlocker blockOrder(f->cboOrder);
        if (f->cboOrder->currentIndex() < 0)
            f->cboOrder->setCurrentIndex(0);
        f->Framegrd->show();
        f->framespecs->show();
    }

    // The sound the calculation gives at the first tap's speed and a pressure in in. wg.
    static SoundBandRow expectedBands(float spInchPound)
    {
        EXPECT_TRUE(LoadSoundData(kSeries, kModel));
        gSelRpm = 1050;
        gSelSp = spInchPound;
        SoundBandTable results(2);
        NewSoundCalculator(1, results);
        return results[1];
    }

    static QString underlined(const QTextEdit* box)
    {
        QString text;
        for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontUnderline())
                    text += it.fragment().text();
        return text;
    }

    testing_support::TempFolder mTemp;
    QString mHome;
    QByteArray mDemoSound;
    frmDDBlowers* f = nullptr;
};

TEST_F(DdDetailsTest, ShowsSelectionBandsSoundAndDuctedLines)
{
    writeSound(78);
    showRow(800, 0.5);
    const SoundBandRow bands = expectedBands(0.5f);
    const int16_t lwa = gSound.LwA;
    const float sones = gSound.Sones;
    ResetSoundModule();
    gSelSeries.clear();

    f->grdModels_Click();
    EXPECT_TRUE(messages().shownTexts().isEmpty())
        << messages().shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gSelSeries, kSeries);
    EXPECT_EQ(gSelModel, kModel);
    EXPECT_EQ(gSelRpm, 1050.0f);
    EXPECT_FALSE(f->frameSound->isHidden());
    const char* names[]
        = { "lbl63", "lbl125", "lbl250", "lbl500", "lbl1000", "lbl2000", "lbl4000", "lbl8000" };
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(f->lblBands[size_t(k)]->objectName(), QLatin1String(names[k - 1]));
        EXPECT_EQ(f->lblBands[size_t(k)]->text(), QString::number(double(bands[size_t(k)])));
    }
    ASSERT_GT(lwa, 0);
    EXPECT_EQ(f->lblLWA->text(), QStringLiteral("LwA: %1").arg(lwa));
    EXPECT_EQ(f->lblSones->text(), QStringLiteral("SONES: %1").arg(double(sones)));
    // 5 ft: LwA - 20 log10(5 / 3.28) - 7.8, and 20 dB less.
    const long oneSide = std::lround(lwa - (8.685889 * std::log(5 / 3.28) + 7.8));
    EXPECT_EQ(f->rtfDuctedOR->toPlainText(),
        QStringLiteral("Ducted inlet or ducted outlet dBA @5 ft. %1").arg(oneSide));
    EXPECT_EQ(f->rtfDuctedAnd->toPlainText(),
        QStringLiteral("Ducted inlet and ducted outlet dBA @5 ft. %1").arg(oneSide - 20));
    EXPECT_EQ(underlined(f->rtfDuctedOR), QStringLiteral("or"));
    EXPECT_EQ(underlined(f->rtfDuctedAnd), QStringLiteral("and"));
    EXPECT_FALSE(f->rtfDuctedOR->toolTip().isEmpty());
    // The small chart: two taps named High and Low, the marker, no title.
    EXPECT_EQ(f->GraphSmall->setCount(), 3);
    EXPECT_EQ(
        f->GraphSmall->overlayTexts(), QStringList({ QStringLiteral(" High"), QStringLiteral(" Low") }));
    EXPECT_TRUE(f->GraphSmall->title().isEmpty());
    EXPECT_EQ(f->GraphSmall->xAxisTitle(), QStringLiteral("CFM / 100"));
}

TEST_F(DdDetailsTest, SoundIsRatedInInchesOfWaterInBothUnitSystems)
{
    writeSound(78);
    showRow(800, 0.5);
    f->grdModels_Click();
    const QString ipLwa = f->lblLWA->text();
    const QString ipBand = f->lblBands[4]->text();
    ASSERT_FALSE(ipLwa.isEmpty());

    ResetSoundModule();
    gSelSp = 124.54f; // what the search leaves in SI: the typed Pa
    showRow(800 * kLps, 0.5 * kPa, true);
    f->grdModels_Click();
    EXPECT_EQ(f->lblLWA->text(), ipLwa);
    EXPECT_EQ(f->lblBands[4]->text(), ipBand);
    EXPECT_EQ(gSelSp, 124.54f); // the shared duty is left as it was
    // 1.524 m reads as 5 ft.
    gDbaDistance = 1.524f;
    f->grdModels_Click();
    EXPECT_TRUE(f->rtfDuctedOR->toPlainText().startsWith(
        QStringLiteral("Ducted inlet or ducted outlet dBA @1.524 m ")));
    EXPECT_EQ(f->GraphSmall->xAxisTitle(), QStringLiteral("l/s"));
}

TEST_F(DdDetailsTest, SoundFrameAndDuctedLinesWithoutUsableValues)
{
    struct Case {
        const char* name;
        bool record;
        double firstBand;
        float distance;
        bool frameShown;
        bool lwaShown;
    };
    const Case cases[] = {
        { "no sound record", false, 78, 5, false, false },
        { "63 Hz result not above 0", true, -400, 5, false, false },
        { "distance 0", true, 78, 0, true, true },
        { "distance below 0", true, 78, -3, true, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSound(c.record ? std::optional<double>(c.firstBand) : std::nullopt);
        if (c.record && c.firstBand < 0) {
            // The record loads and rates every band but the first above 0.
            const SoundBandRow bands = expectedBands(0.5f);
            ASSERT_LE(bands[1], 0);
            ASSERT_GT(bands[2], 0);
            ResetSoundModule();
        }
        messages().clear();
        gDbaDistance = c.distance;
        showRow(800, 0.5);
        f->rtfDuctedOR->setPlainText(QStringLiteral("stale"));
        f->grdModels_Click();
        EXPECT_EQ(!f->frameSound->isHidden(), c.frameShown);
        EXPECT_EQ(!f->lblLWA->text().isEmpty(), c.lwaShown);
        EXPECT_TRUE(f->rtfDuctedOR->toPlainText().isEmpty());
        EXPECT_TRUE(f->rtfDuctedAnd->toPlainText().isEmpty());
        EXPECT_FALSE(f->rtfDuctedOR->toPlainText().contains(QStringLiteral("inf")));
        // The chart is drawn all the same.
        EXPECT_EQ(f->GraphSmall->setCount(), 3);
        EXPECT_TRUE(messages().shownTexts().isEmpty());
    }
}

TEST_F(DdDetailsTest, GridClickWhileResultsHiddenDoesNothing)
{
    writeSound(78);
    showRow(800, 0.5);
    f->Framegrd->hide();
    gSelModel = QStringLiteral("kept");
    f->grdModels_Click();
    EXPECT_EQ(gSelModel, QStringLiteral("kept"));
    EXPECT_TRUE(f->GraphSmall->isEmpty());
    EXPECT_TRUE(f->lblLWA->text().isEmpty());
}

TEST_F(DdDetailsTest, ZeroAirflowEndsTheDrawingWithAMessage)
{
    showRow(0, 0.5);
    messages().setNextAnswer(platform::ResultOk);
    f->grdModels_Click();
    EXPECT_EQ(messages().shownTexts(),
        QStringList { QStringLiteral("The duty airflow is 0: enter an airflow above 0.") });
    EXPECT_TRUE(f->GraphSmall->isEmpty());
}

TEST_F(DdDetailsTest, CurveZoomOpensTheLargeChartWithTheInchPoundDuty)
{
    writeSound(78);
    showRow(800 * kLps, 0.5 * kPa, true);
    f->grdModels_Click();
    gSelCfm = 377.56f;
    gSelSp = 124.54f;
    f->GraphSmall_Click();
    ASSERT_TRUE(frmEDDGraph::isLoaded());
    frmEDDGraph* graph = frmEDDGraph::instance();
    EXPECT_EQ(graph->windowTitle(), kModel + QStringLiteral(" Fan Curve"));
    EXPECT_NEAR(graph->selection().CFM, 800, 0.01);
    EXPECT_NEAR(graph->selection().SP, 0.5, 1e-5);
    EXPECT_EQ(graph->selection().CurveRow, kRow);
    EXPECT_EQ(graph->GraphLarge->title(), QStringLiteral("TARNO Model DDX-10\nl/s=377.56  Pa=124.54"));
    // The shared duty is back to what the selection window holds.
    EXPECT_EQ(gSelCfm, 377.56f);
    EXPECT_EQ(gSelSp, 124.54f);
}

} // namespace
