// The direct-drive window's Search: the checks on the typed duty, the families and the motor
// phase, then the tap search (dd_search.h) written into the grid.

#include "selection/frm_dd_blowers.h"

#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/dd_search.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <exception>
#include <optional>

namespace {

constexpr double kLitresPerCfm = 0.4719474439326437;
constexpr double kPascalPerInch = 249.0800018310547;

void informUser(const QString& text)
{
    platform::MsgBox(text, platform::MsgOk | platform::MsgInformation, QString::fromLatin1(kAppTitle));
}

QColor colourOf(dd::FlowColour colour)
{
    const int* rgb = colour == dd::FlowColour::Within5Percent ? kDdWithin5Percent
        : colour == dd::FlowColour::Within10Percent           ? kDdWithin10Percent
                                                              : kDdBeyond10Percent;
    return QColor(rgb[0], rgb[1], rgb[2]);
}

// The texts of the series ticked on the blower selection window.
QStringList tickedSeries()
{
    QStringList texts;
    if (!Blowersl::isLoaded() || !Blowersl::instance()->List2)
        return texts;
    const QListWidget* list = Blowersl::instance()->List2;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// The accessory variant ticked under a family: the first entry of the hand-over list for it.
int accessoryFlagOf(const QString& series)
{
    for (int i = 1; i <= gDdSeries.Count && i < gDdSeries.List.size(); ++i) {
        if (gDdSeries.List[i].Series == series)
            return gDdSeries.List[i].Flag;
    }
    return 0;
}

} // namespace

void frmDDBlowers::cmdSearch_Click()
{
    double p0 = vb::Val(txtSP->text());
    double q0 = vb::Val(txtCFM->text());
    if (cboOrder->currentIndex() < 0)
        return;
    if (gMetricUnits) {
        p0 /= kPascalPerInch;
        q0 /= kLitresPerCfm;
    }
    // The search always rates for standard air.
    gSelDensityFactor = 1;
    if (q0 == 0) {
        informUser(QStringLiteral("No Volume value was entered."));
        return;
    }
    if (p0 == 0) {
        informUser(QStringLiteral("No SP value was entered."));
        return;
    }

    dd::SearchRequest request;
    request.cfm = q0;
    request.sp = p0;
    request.metricUnits = gMetricUnits;
    request.phaseIndex = std::max(0, cboPhase->currentIndex());
    request.tolerancePercent = vb::Val(txtTolerance->text());
    request.seriesCodes = dd::DirectDriveSeriesCodes(tickedSeries());
    request.accessoryFlag = accessoryFlagOf;
    if (request.seriesCodes.isEmpty()) {
        // The statement would have no family to select: say so instead of a database error.
        ShowError(QStringLiteral("None of the selected series is a single-speed direct-drive series."));
        return;
    }

    QList<QSqlRecord> candidates;
    try {
        candidates = dd::ReadSearchCandidates(request);
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
        return;
    }

    // The charts, the sound and the hand-overs take this duty in inch-pound units.
    mDutyCfm = vb::Sng(q0);
    mDutySp = vb::Sng(p0);
    grdModels->setRowCount(0);
    if (Command7[8])
        Command7[8]->setVisible(true);
    Framegrd->setVisible(false);
    gSelSp = vb::Sng(p0);
    gSelCfm = vb::Sng(q0);
    grdModels->setVisible(false);
    mTapPresent = {};
    gDdTapLayout = 0;

    dd::SearchResult result;
    {
        std::optional<platform::WaitCursor> wait(std::in_place);
        try {
            result = dd::RunSearch(request, candidates);
        } catch (const std::exception& error) {
            // The results stay hidden until the next search.
            wait.reset();
            ShowError(platform::ErrorText(error));
            UpdateResultVisibility();
            return;
        }

        grdModels->setUpdatesEnabled(false);
        grdModels->setRowCount(int(result.rows.size()));
        for (int r = 0; r < result.rows.size(); ++r) {
            const dd::SearchRow& row = result.rows[r];
            for (int column = 0; column < int(row.cells.size()) && column < grdModels->columnCount();
                 ++column) {
                auto* item = new QTableWidgetItem(row.cells[size_t(column)]);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                if (column == 3 || column == 6 || column == 9)
                    item->setBackground(colourOf(row.colours[size_t(column / 3)]));
                // The duty point rated, kept with its cell to write it again after a switch of units.
                const size_t tap = size_t(column / 3);
                if (column >= 3 && column <= 11 && column % 3 == 0 && row.cfm[tap] > 0)
                    item->setData(kRatedFigureRole, row.cfm[tap]);
                if (column >= 3 && column <= 11 && column % 3 == 2 && row.cfm[tap] > 0)
                    item->setData(kRatedFigureRole, row.sp[tap]);
                grdModels->setItem(r, column, item);
            }
        }
        grdModels->setUpdatesEnabled(true);
    }

    for (int tap = 1; tap <= 3; ++tap)
        mTapPresent[size_t(tap)] = result.tapPresent[size_t(tap)];
    if (result.tapLayout != 0)
        gDdTapLayout = result.tapLayout;
    Framegrd->setVisible(true);
    grdModels->setVisible(true);
    gSelSp = vb::Sng(vb::Val(txtSP->text()));
    gSelCfm = vb::Sng(vb::Val(txtCFM->text()));
    UpdateResultVisibility();
    SetGridColumns();
    grdModels_Click();
    if (cboOrder->currentIndex() != 2)
        cboOrder_Click();
    if (grdModels->rowCount() == 0)
        informUser(
            QStringLiteral("There are no good matches. Pick a different series or adjust the parameters"));
}
