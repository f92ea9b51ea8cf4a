// frmDDBlowers: the details of the grid's current row - the small tap-curve chart, the selection
// of its series and model, the octave bands, LwA, sones and the ducted dBA lines - and the curve
// zoom that opens the large chart.
#include "selection/frm_dd_blowers.h"

#include "engine/engine_globals.h"
#include "engine/series_rules.h"
#include "engine/sound.h"
#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "platform/gui/fan_chart.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/vb_numbers.h"
#include "selection/dd_chart.h"
#include "selection/frm_edd_graph.h"
#include "selection/sound_details.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTextEdit>
#include <exception>

using platform::named;
using platform::TwipsRect;

namespace {

// Grid columns the details read.
constexpr int kColModel = 1;
constexpr int kColFirstTapRpm = 4;
constexpr int kColCurveRow = 12;

int32_t CurveRowOf(const QString& cell)
{
    return int32_t(vb::Round(vb::Val(cell)));
}

} // namespace

void frmDDBlowers::createDetailControls()
{
    auto* performance = named(new QWidget, "tabPerformance");
    framespecs->addTab(performance, QStringLiteral("Performance"));
    QWidget* p = performance;

    GraphSmall = named(new platform::FanChart(p), "GraphSmall", TwipsRect(60, 60, 5200, 2880));
    GraphSmall->setCursor(Qt::PointingHandCursor);
    connect(GraphSmall, &platform::FanChart::clicked, this, [this] {
        try {
            GraphSmall_Click();
        } catch (const std::exception& error) {
            ShowError(platform::ErrorText(error));
        }
    });

    frameSound = named(new QGroupBox(p), "frameSound", TwipsRect(5400, 60, 7500, 2880));
    frameSound->hide();
    CreateSoundBandLabels(frameSound, 120, 240, lblBands);
    lblLWA = named(new QLabel(frameSound), "lblLWA", TwipsRect(760, 1140, 2400, 260));
    lblSones = named(new QLabel(frameSound), "lblSones", TwipsRect(3400, 1140, 2400, 260));
    const auto ducted = [this](const char* name, int top) {
        auto* line = named(new DuctedLine(frameSound), name, TwipsRect(120, top, 7200, 300));
        line->setToolTip(QLatin1String(kDuctedSoundTip));
        return line;
    };
    rtfDuctedOR = ducted("rtfDuctedOR", 1700);
    rtfDuctedAnd = ducted("rtfDuctedAnd", 2050);
}

void frmDDBlowers::grdModels_Click()
{
    // Without a valid search (an input changed since) there is nothing to show.
    if (cboOrder->currentIndex() < 0 || Framegrd->isHidden())
        return;
    const int r = gridRow();
    if (r < 1)
        return;
    try {
        const int32_t m = CurveRowOf(gridText(r, kColCurveRow));
        DrawSmallCurve(m);

        gSelSeries.clear();
        gSelModel = gridText(r, kColModel);
        const QSqlRecord catalogue = catalogueRecord(r);
        if (!catalogue.isEmpty())
            gSelSeries = catalogue.value(QStringLiteral("Series")).toString();

        rtfDuctedAnd->clear();
        rtfDuctedOR->clear();
        lblLWA->clear();
        lblSones->clear();
        SoundBandTable results(501);
        if (LoadSoundData(gSelSeries, gSelModel)) {
            gSelRpm = float(vb::Val(gridText(r, kColFirstTapRpm)));
            // The sound is rated in in. wg whatever the unit mode; the shared pressure is put back.
            const float keptSp = gSelSp;
            gSelSp = typedSpInchPound();
            try {
                NewSoundCalculator(1, results);
            } catch (...) {
                gSelSp = keptSp;
                throw;
            }
            gSelSp = keptSp;
        }
        if (!(results[1][1] > 0)) {
            frameSound->hide();
            return;
        }
        frameSound->show();
        for (int band = 1; band <= kSoundBands; ++band)
            lblBands[size_t(band)]->setText(vb::CStrSingle(results[1][size_t(band)]));
        if (gSound.LwA == 0)
            return;
        lblLWA->setText(QStringLiteral("LwA: ") + vb::CStr(gSound.LwA));
        lblSones->setText(QStringLiteral("SONES: ") + vb::CStrSingle(gSound.Sones));
        const DuctedLevels levels = DuctedSoundLevels(gSound.LwA);
        if (!levels.shown)
            return; // no usable distance: the lines stay empty rather than read "inf"
        const QString at = DuctedDistanceText(false);
        WriteDuctedLine(rtfDuctedOR, QStringLiteral("Ducted inlet or ducted outlet dBA @") + at, 2,
            levels.oneSide, false);
        rtfDuctedOR->show();
        WriteDuctedLine(rtfDuctedAnd, QStringLiteral("Ducted inlet and ducted outlet dBA @") + at, 3,
            levels.bothSides, false);
        rtfDuctedAnd->show();
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmDDBlowers::DrawSmallCurve(int32_t curveRow)
{
    // The typed duty in display units gives the system curve and the marker.
    DdChartInputs in;
    in.kind = DdChartKind::Small;
    in.row = curveRow;
    in.metric = gMetricUnits;
    in.desiredAirflow = vb::Val(txtCFM->text());
    in.desiredPressure = vb::Val(txtSP->text());
    DrawDdChart(*GraphSmall, PlanDdChart(in), DdChartKind::Small, QString());
}

void frmDDBlowers::GraphSmall_Click()
{
    const int r = gridRow();
    if (r < 1)
        return;
    DirectDrivePoint selection;
    selection.Model = gridText(r, kColModel);
    selection.CurveRow = CurveRowOf(gridText(r, kColCurveRow));
    selection.CFM = typedCfmInchPound();
    selection.SP = typedSpInchPound();
    // The family rules name the series where they know it; otherwise the row's own series
    // (from DDModels, set by the row's details) stands.
    QString model = selection.Model;
    QString series = gSelSeries;
    IsFixedPerformanceSeries(model, series);
    selection.Series = series;

    // The window loads the model's sound record for the selection; the duty goes to it
    // explicitly, in inch-pound units, and the shared duty keeps what it held.
    gSelSeries = series;
    gSelModel = selection.Model;
    const float keptCfm = gSelCfm;
    const float keptSp = gSelSp;
    gSelCfm = selection.CFM;
    gSelSp = selection.SP;
    frmEDDGraph::openFor(this, selection);
    gSelCfm = keptCfm;
    gSelSp = keptSp;
}
