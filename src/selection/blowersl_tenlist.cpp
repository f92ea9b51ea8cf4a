// Blowersl: Print List - the grid's rows into the selection list table, then the print dialog.
#include "selection/blowersl.h"

#include "engine/engine_globals.h"
#include "platform/catalogue_db.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/frm_selection_report.h"
#include "selection/ten_list_table.h"
#include "shell/globals.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace platform;

namespace {

// The fields the blower selection writes, in the order it writes them: the search conditions,
// then grid columns 1 to 9.
const QStringList kFields { QStringLiteral("s_temp"), QStringLiteral("s_cfm"), QStringLiteral("s_sp"),
    QStringLiteral("s_elevate"), QStringLiteral("name"), QStringLiteral("ulcert"), QStringLiteral("sndcert"),
    QStringLiteral("aircert"), QStringLiteral("rpm"), QStringLiteral("bhp"), QStringLiteral("se"),
    QStringLiteral("lwa"), QStringLiteral("sone") };
constexpr int kFirstGridField = 4; // "name" is grid column 1

} // namespace

void Blowersl::PrintSelectionList()
{
    const int remembered = gridRow();
    try {
        WaitCursor wait;
        // The cells are read where they stand, so the current row never moves and the detail
        // tabs are not refreshed on the way.
        const auto trimmed = [](const QLineEdit* box) { return box ? box->text().trimmed() : QString(); };
        const QString temperature = trimmed(txtTemperature);
        const QString cfm = trimmed(txtCFM);
        const QString sp = trimmed(txtSP);
        const QString elevation = trimmed(txtAltitude);
        QList<QVariantList> lines;
        const int rows = grdModels ? grdModels->rowCount() : 0;
        for (int row = 1; row <= rows; ++row) {
            QVariantList values { temperature, cfm, sp, elevation };
            for (int column = 1; column <= kFields.size() - kFirstGridField; ++column)
                values << gridText(row, column).trimmed();
            lines << values;
        }
        // A failing line leaves the lines before it written, as saving record by record would.
        WriteTenList(kFields, lines, TenListFailure::KeepLinesBefore);
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgOk);
        return;
    }

    if (remembered >= 1 && grdModels) {
        const QSignalBlocker quiet(grdModels);
        grdModels->selectRow(remembered - 1);
    }
    const int position = remembered >= 1 ? int(vb::Val(gridText(remembered, 10))) : 0;
    gSelModel = position >= 1 && position <= kRankPositions ? mRankModel[position] : QString();

    frmSelectionReport* dialog = frmSelectionReport::instance();
    dialog->optReport[1]->setText(QStringLiteral("Only Print the selected model: ") + gSelModel);
    dialog->showModal(this);
    datReportRecordSource.clear();
}
