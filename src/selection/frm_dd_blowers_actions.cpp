// frmDDBlowers: the action buttons on the chosen row, and Print List - the grid's rows into the
// selection list table, then the print dialog.
#include "selection/frm_dd_blowers.h"

#include "engine/engine_globals.h"
#include "engine/model_pictures.h"
#include "engine/series_pages.h"
#include "engine/series_rules.h"
#include "platform/catalogue_db.h"
#include "platform/db_error.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/blowersl_ranking.h"
#include "selection/cart_transfer_seam.h"
#include "selection/drive_seam.h"
#include "selection/frm_amca_rating_info.h"
#include "selection/frm_selection_report.h"
#include "selection/picture_windows.h"
#include "selection/quick_submittal_seam.h"
#include "selection/ten_list_table.h"
#include "shell/globals.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSqlRecord>

using namespace platform;

namespace {

// The fields the direct-drive list writes, in the order it writes them: the model, the search
// conditions, then the airflow and static pressure of each speed (grid columns 3, 5, 6, 8, 9
// and 11). The blower list's columns are left as they are.
const QStringList kFields { QStringLiteral("name"), QStringLiteral("s_cfm"), QStringLiteral("s_sp"),
    QStringLiteral("s_temp"), QStringLiteral("s_elevate"), QStringLiteral("CFM_high"),
    QStringLiteral("SP_high"), QStringLiteral("CFM_Medium"), QStringLiteral("SP_Medium"),
    QStringLiteral("CFM_Low"), QStringLiteral("SP_Low") };
constexpr int kSpeedColumns[] = { 3, 5, 6, 8, 9, 11 };

} // namespace

void frmDDBlowers::Command7_Click(int index)
{
    // There is no button 4; Quick Submittal stays greyed until the submittals register, Configure
    // Fan while the cart cannot take the fan onto its workbench, and a greyed action does nothing
    // even when called.
    if (index < 0 || index >= int(Command7.size()) || !Command7[size_t(index)]
        || !Command7[size_t(index)]->isEnabled())
        return;
    if (index == 8 && !CartTransfer().available())
        return;
    if (index == 5 && !QuickSubmittal().available())
        return;
    try {
        // The current selection, in inch-pound units, before any window of another part of the
        // program can read it - whatever the action.
        gFromDirectDriveScreen = true;
        gSelSp = typedSpInchPound();
        gSelCfm = typedCfmInchPound();
        const int row = gridRow();
        if (row < 1)
            return; // no model chosen
        gSelRpm = float(vb::Val(gridText(row, 4)));
        gSelBhp = float(vb::Val(gridText(row, 2)));
        QString series;
        // The motor handed on is the catalogue's horsepower, not the text the grid shows.
        const QSqlRecord catalogue = catalogueRecord(row);
        if (!catalogue.isEmpty()) {
            series = catalogue.value(QStringLiteral("Series")).toString();
            gSelBhp = float(vb::Val(catalogue.value(QStringLiteral("Motor_HP")).toString()));
        }
        const QString model = gridText(row, 1);
        QString name = model;
        IsFixedPerformanceSeries(name, series);
        if (series.isEmpty())
            series = QStringLiteral("EDD");
        gSelSeries = series;

        switch (index) {
        case 0:
            OpenSeriesWebPage(series);
            break;
        case 1:
            ShowModelPicture(series, model, kPicturePhoto, kShowTrue, false);
            break;
        case 2: {
            WaitCursor wait;
            gSelModel = model;
            ShowModelPicture(series, model, kPictureDrawing, kShowTrue, true);
            break;
        }
        case 3:
            GraphSmall_Click();
            break;
        case 6:
            PrintSelectionList();
            break;
        case 7:
            ShowAmcaRatingInfo(series, model);
            break;
        case 5:
        case 8: {
            {
                WaitCursor wait;
                gSelModel = model;
                gSelSeries = series;
                gRotationText.clear();
                // A fan rated on its speed taps has no static efficiency and no belt drive: what
                // the belt fan chosen before left there must not reach this fan's line.
                gSelStaticEfficiency = 0;
                ResetDriveResult();
            }
            if (index == 5)
                QuickSubmittal().show(this);
            else
                CartTransfer().transferSelection();
            break;
        }
        default:
            break;
        }
    } catch (const DbError& error) {
        MsgBox(error.description(), MsgOk);
    } catch (const std::exception& error) {
        MsgBox(platform::ErrorText(error), MsgOk);
    }
}

void frmDDBlowers::PrintSelectionList()
{
    const int remembered = gridRow();
    QString failure;
    {
        WaitCursor wait;
        if (Framegrd)
            Framegrd->hide();
        // The grid comes back whatever happens to the list, before any message.
        const auto showGrid = qScopeGuard([this] {
            if (Framegrd)
                Framegrd->show();
        });
        try {
            // The cells are read where they stand, so the current row never moves and the
            // details are not redrawn for every row on the way.
            const QString cfm = vb::CStrSingle(gSelCfm);
            const QString sp = vb::CStrSingle(gSelSp);
            const QString temperature = txtTemp ? txtTemp->text() : QString();
            const QString elevation = vb::CStr(vb::Val(txtElevation ? txtElevation->text() : QString()));
            QList<QVariantList> lines;
            for (int row = 1; row < gridRows(); ++row) {
                QVariantList values { gridText(row, 1).trimmed(), cfm, sp, temperature, elevation };
                for (int column : kSpeedColumns)
                    values << gridText(row, column).trimmed();
                lines << values;
            }
            // All lines or none: a list broken off would print an older list's tail as this one's.
            WriteTenList(kFields, lines, TenListFailure::KeepTableAsItWas);
        } catch (const std::exception& e) {
            failure = platform::ErrorText(e);
        }
    }
    if (!failure.isEmpty()) {
        MsgBox(failure, MsgOk);
        return;
    }

    gSelModel = gridText(remembered, 1);
    frmSelectionReport* dialog = frmSelectionReport::instance();
    dialog->optReport[1]->setText(QStringLiteral("Only Print the selected model: ") + gSelModel);
    dialog->showModal(this);
}
