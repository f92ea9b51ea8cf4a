/*
 * Offers a selection window's result list for printing, either as a chosen number of models or as
 * the selected model alone. Form_Load fills the count from the grid of the window that
 * gFromDirectDriveScreen points to, so that flag must be set before the dialog is built. Preview
 * and Print both go through RunSelectionList, which reads the list table, picks the report class
 * by the same flag and hands it the records together with the answer of choices(). Neither closes
 * the dialog, so the options can be changed and the report run again.
 */
#include "selection/frm_selection_report.h"

#include "engine/engine_globals.h"
#include "platform/catalogue_db.h"
#include "platform/gui/report_output.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/frm_dd_blowers.h"
#include "selection/rpt_dd_ten_list.h"
#include "shell/globals.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <memory>

using namespace platform;

namespace {

// Client area, twips.
constexpr int kWidth = 7035;
constexpr int kHeight = 1320;

const QString kRecordSource = QStringLiteral("select * from [TenList]");

// The blower selection window when it is loaded; the dialog never loads it.
Blowersl* selectionWindow()
{
    // isLoaded() is asked first because instance() would build the window if there were none;
    // callers must be ready for null.
    return Blowersl::isLoaded() ? Blowersl::instance() : nullptr;
}

// The direct-drive window when the list comes from it; never loaded by the dialog either.
frmDDBlowers* directDriveWindow()
{
    // Null as well while the flag is off, even if the direct-drive window is loaded.
    return gFromDirectDriveScreen && frmDDBlowers::isLoaded() ? frmDDBlowers::instance() : nullptr;
}

} // namespace

frmSelectionReport::frmSelectionReport(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedBoxFlags)
{
    setObjectName(QStringLiteral("frmSelectionReport"));
    setWindowTitle(QStringLiteral("Selection List"));
    setModal(true);
    createControls();
    setFixedSize(TwipsRect(0, 0, kWidth, kHeight).size());
    connect(cmdPreview, &QPushButton::clicked, this, [this] { cmdPreview_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    // Comes last because it fills cboTotal, which createControls has to make first.
    Form_Load();
}

frmSelectionReport::~frmSelectionReport() = default;

void frmSelectionReport::createControls()
{
    optReport[0] = named(new QRadioButton(QStringLiteral("Print the list of models"), this), "optReport_0");
    optReport[0]->setGeometry(TwipsRect(240, 120, 5200, 300));
    optReport[0]->setChecked(true);
    optReport[1]
        = named(new QRadioButton(QStringLiteral("Only Print the Selected Model"), this), "optReport_1");
    optReport[1]->setGeometry(TwipsRect(240, 450, 5200, 300));

    Label1 = named(new QLabel(QStringLiteral("Number of Models to Show:"), this), "Label1");
    Label1->setGeometry(TwipsRect(240, 860, 2700, 300));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboTotal = named(new QComboBox(this), "cboTotal");
    cboTotal->setGeometry(TwipsRect(3060, 840, 900, 330));

    cmdPreview = named(new QPushButton(QStringLiteral("Pre&view"), this), "cmdPreview");
    cmdPreview->setGeometry(TwipsRect(5640, 60, 1275, 360));
    cmdPreview->setDefault(true);
    cmdPrint = named(new QPushButton(QStringLiteral("&Print"), this), "cmdPrint");
    cmdPrint->setGeometry(TwipsRect(5640, 480, 1275, 360));
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdCancel->setGeometry(TwipsRect(5640, 900, 1275, 360));
}

void frmSelectionReport::showModal(QWidget* owner)
{
    execOwnedBy(owner, true);
}

void frmSelectionReport::Form_Load()
{
    // The caller's hourglass has ended with its own scope before the dialog shows; nothing of
    // ours is left to reset. The list counts the rows of the grid it was written from.
    int rows = 0;
    // A window that is not loaded leaves rows at 0. The direct-drive count is gridRows() less one,
    // while the blower grid's rowCount() is taken whole.
    if (gFromDirectDriveScreen) {
        if (const frmDDBlowers* window = directDriveWindow())
            rows = window->gridRows() - 1;
    } else if (const Blowersl* window = selectionWindow()) {
        rows = window->grdModels ? window->grdModels->rowCount() : 0;
    }
    cboTotal->clear();
    for (int n = 1; n <= rows; ++n)
        cboTotal->addItem(QString::number(n));
    // With 40 rows index 24 is chosen, which reads "25"; with 10 rows index 9, which reads "10".
    if (rows > 25)
        cboTotal->setCurrentIndex(24);
    else
        cboTotal->setCurrentIndex(rows - 1); // -1: an empty list chooses nothing
}

TenListChoices frmSelectionReport::choices() const
{
    TenListChoices choice;
    choice.selectedModelOnly = optReport[1]->isChecked();
    // Val gives 0 for an empty text, so a list without rows yields a total of 0.
    choice.total = int(vb::Val(cboTotal->currentText()));
    choice.selectedModel = gSelModel;
    choice.dbaDistance = gDbaDistance;
    choice.metricUnits = gMetricUnits;
    // Each list fills its own extra: the direct-drive one the ranking order, the blower one the
    // LwA column. The other field keeps its default.
    if (gFromDirectDriveScreen) {
        if (const frmDDBlowers* window = directDriveWindow())
            choice.rankOrder = window->cboOrder ? window->cboOrder->currentText() : QString();
    } else if (const Blowersl* window = selectionWindow()) {
        const int rows = window->grdModels ? window->grdModels->rowCount() : 0;
        // gridText is asked for rows counted from 1, so the loop includes rowCount() itself and
        // the first entry of gridLwa belongs to row 1.
        for (int row = 1; row <= rows; ++row)
            choice.gridLwa << window->gridText(row, 8);
    }
    return choice;
}

void frmSelectionReport::RunSelectionList(bool preview)
{
    try {
        if (Blowersl* window = selectionWindow())
            window->datReportRecordSource = kRecordSource;
        // Thrown so that a closed database ends in the same handler as a failing query: the text
        // is shown and the dialog stays open.
        if (!gDbfDb)
            throw DbError(QStringLiteral("The catalogue database is not open."));
        QSqlQuery query = gDbfDb->select(kRecordSource);
        const ReportRecords records = ReportRecords::fromQuery(query);
        // The list is the direct-drive window's when that window acted last.
        std::unique_ptr<TenListReport> report;
        if (gFromDirectDriveScreen)
            report = std::make_unique<rptDDTenList>(records, choices());
        else
            report = std::make_unique<rptTenList>(records, choices());
        if (preview) {
            report->show(this, true);
        } else {
            QString error;
            // A print that returns false without an error text ends silently.
            if (!PrintReport(*report, true, &error) && !error.isEmpty())
                MsgBox(error, MsgOk);
        }
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgOk);
    }
}

void frmSelectionReport::cmdPreview_Click()
{
    RunSelectionList(true);
}

void frmSelectionReport::cmdPrint_Click()
{
    RunSelectionList(false);
}

void frmSelectionReport::cmdCancel_Click()
{
    // The next use builds a new dialog, so the model count is then taken afresh from the grid.
    unload();
}
