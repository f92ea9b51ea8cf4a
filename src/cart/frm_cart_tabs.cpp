// Moving between tabs, the window caption, the project fields' handlers, the pricing entries and
// the Order tab's fan grid.
#include "cart/frm_cart.h"

#include <QHeaderView>

#include "cart/bench_duty_boxes.h"
#include "cart/bench_lines.h"
#include "cart/cart_globals.h"
#include "cart/cart_totals.h"
#include "cart/cart_window_seam.h"
#include "cart/core/bench_kept.h"
#include "cart/frm_cart_controls.h"
#include "platform/db_error.h"
#include "platform/event_points.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/twips.h"
#include "platform/gui/vb_colors.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <stdexcept>

namespace {

constexpr const char* kMultiplierTooSmall
    = "The multiplier is too small - it is less than under 1%.  Probably the decimal point should be moved "
      "to "
      "express as a percentage rather than a fraction.  Please re-enter the multiplier.";
constexpr const char* kMarkUpTooSmall
    = "The markup is too small - it is less than under 1%.  Probably the decimal point should be moved to "
      "express as a percentage rather than a fraction.  Please re-enter the mark-up.";

// The box's number one step up or down, as the up-down buttons move it; the box keeps its text
// when the step would pass the limit.
void StepFraction(QLineEdit* box, bool up)
{
    const double value = vb::Val(box->text());
    if (up && !(value > 0.99))
        box->setText(vb::CStr(value + 0.01));
    else if (!up && value >= 0.02)
        box->setText(vb::CStr(value - 0.01));
}

// The lower limit of a fraction typed into a pricing box; false when the user must re-enter it.
bool FractionAcceptable(QLineEdit* box, const char* message)
{
    const double value = vb::Val(box->text());
    if (value > 0 && value < 0.01) {
        platform::MsgBox(QString::fromLatin1(message), platform::MsgOk);
        box->setFocus();
        return false;
    }
    return true;
}

// A required entry: the required colour while it is empty, the window's field colour after.
void ShowRequired(QWidget* box, bool empty, uint32_t fieldColour)
{
    platform::SetBackColor(box, empty ? gRequiredFieldColor : fieldColour);
}

} // namespace

void frmCart::setUpOrderGrid()
{
    platform::DataGridModel* model = tgrdCFM_SP_RPM->gridModel();
    model->setColumns({ { QStringLiteral("Tag"), QStringLiteral("[Tag]") },
        { QStringLiteral("Fan"), QStringLiteral("[Group Name]") }, { QStringLiteral("Description") },
        DutyColumn(DutyFigure::Airflow, "CFM", QStringLiteral("[CFM]"), true),
        DutyColumn(DutyFigure::Pressure, "SP", QStringLiteral("[SP]"), true),
        { QStringLiteral("RPM"), QStringLiteral("[RPM]"), true, platform::RightAlignedCell } });
    ReportStoreFailures(tgrdCFM_SP_RPM);
    // The grid still lists the lines of a project removed behind the window: a duty typed there
    // would land on lines of no project.
    model->setBeforeColUpdate([this](int, const QVariant&, const QVariant&) { return ProjectTakesWrites(); });
    // Widths in twips that fill the grid of the window's design; the layout scales them.
    const int widths[] = { 1400, 1500, 3700, 800, 700, 800 };
    for (int column = 0; column < 6; ++column)
        tgrdCFM_SP_RPM->setColumnWidth(column, platform::TwipsToPixelsX(widths[column]));
    // Rows are told apart by their tag, as on the Cart tab.
    tgrdCFM_SP_RPM->verticalHeader()->hide();
    const int description = model->columnByCaption(QStringLiteral("Description"));
    model->setUnboundFetch([description](const platform::RecordSource& row, int column) -> QVariant {
        if (column != description)
            return {};
        const QString name = row.text(QStringLiteral("[Item Name]"));
        const QString notes = row.text(QStringLiteral("[Notes]"));
        if (!notes.isEmpty())
            return name + QStringLiteral(" [") + notes + QLatin1Char(']');
        return name.trimmed();
    });
    // A fan priced with motor and drives needs its duty on the order: CFM and SP, or the RPM.
    model->setRowStyle([](const platform::RecordSource& row) -> QColor {
        try {
            const QVariant count = gPriceDb->scalar(
                QStringLiteral("Select count(*) as totCount from [Order Details] where ([Type]='MOTORS' or "
                               "[Type]='DRIVES') and [Group Id]=? and [Order ID]=?"),
                { row.value(QStringLiteral("[Group Id]")), gOrderId });
            const bool noDuty = row.number(QStringLiteral("[RPM]")) == 0
                && (row.number(QStringLiteral("[CFM]")) == 0 || row.number(QStringLiteral("[SP]")) == 0);
            if (platform::numberOf(count) > 1 && noDuty)
                return platform::VbColor(gRequiredFieldColor);
        } catch (const std::exception& error) {
            ShowError(platform::ErrorText(error));
        }
        return {};
    });
}

void frmCart::ssTab_Click(int previousTab)
{
    if (mIgnoreTabClick)
        return;
    const int tab = ssTab->currentIndex();
    try {
        ArrangeTab(int16_t(tab));
        if (previousTab == kCartTab) {
            mSavedBlowerSummary = chkBlowerSummary->isChecked() ? 1 : 0;
            if (tab == kWorkbenchTab && cboList->count() == 0) {
                gOrderId = vb::CLng(datOrders->recordset().number(QStringLiteral("[Order Id]")));
                gBenchGroupId = -1;
                mBenchFromCart = false;
                LoadWorkbench(false);
            }
        }
        // Setting the box runs its handler once, through its signal, when the value changes.
        if (tab == kCartTab)
            chkBlowerSummary->setChecked(mSavedBlowerSummary != 0);
        // The Order tab lists fans only.
        if (tab == kOrderTab)
            chkBlowerSummary->setChecked(true);
        if (previousTab == kOtherItemsTab && tab != kOtherItemsTab) {
            if (datOrdersNonTarno->hasCurrent()) {
                tgrdOrdersNonTarno->commitPendingEdit();
                datOrdersNonTarno->updateRecord();
            }
            RecalculateTotals();
        }
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::OpenProject()
{
    if (!ProjectFinder().installed())
        return;
    try {
        if (!OfferToSaveProjectBeforeLeaving())
            return;
        gDialogResult = 0;
        ProjectFinder().showModal();
        if (gDialogResult == 0)
            return;
        ShowChosenProject();
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(
            error, QStringLiteral("The project could not be opened"), QStringLiteral("open it again")));
    }
}

void frmCart::ShowChosenProject()
{
    // A fan taken onto the bench from the cart of the project left is a new fan of the project
    // now shown: placed under its old group (by the user, or by a closing) it would join a fan of
    // this project's own.
    const int32_t left
        = datOrders->hasCurrent() ? vb::CLng(datOrders->recordset().number(QStringLiteral("[Order Id]"))) : 0;
    if (left != 0 && left != gOrderId) {
        // A cart fan whose move onto the bench its first store has not completed (that store was
        // refused) is stored now, under the project left while it is there: the lines the move
        // copied are not yet what the closing would place, and the cart rows kept to undo the
        // move belong to the project left. A store refused again keeps the cart on the project
        // left, as a move refused does; its box has said why.
        const int32_t chosen = gOrderId;
        gOrderId = left;
        if (KeepsCartRowsBeforeMove(*gPriceDb, left) && ProjectStored(*gPriceDb, left)
            && !StoreBenchToGroupCursor())
            return;
        // The project left keeps what was typed into its boxes and the totals of the lines it has
        // now, stored before anything moves and in one write, so that its total adds the freight it
        // stores: a refusal (a text its field cannot take, a full disk) keeps the cart, the bench
        // and the open project all on the project left, the typing still in its boxes, rather than
        // the bench gone to a project the window does not show.
        gPriceDb->inTransaction([this, left] {
            datOrders->updateRecord();
            datOrdersNonTarno->updateRecord();
            StoreProjectTotals(*gPriceDb, left);
        });
        gOrderId = chosen;
        // The bench's rows go with its fan first, so that a start after a hard end places it where
        // the closing would, once, and a Delete Fan or a placing later in the run (which write
        // only the open project's rows) leaves nothing behind under the project left.
        try {
            MoveBenchToProject(*gPriceDb, left, gOrderId);
        } catch (...) {
            // The cart stays on the project left, and the bench's writes with it.
            gOrderId = left;
            throw;
        }
        mCursorGroupId = 0;
    }
    EnableCommand(false);
    ssTab->setCurrentIndex(kCartTab);
    // A never-named project left (its lines discarded with "No") goes with the other temporary ones,
    // also at a start after a hard end.
    if (gProjectNotSaved)
        ForgetNeverNamedProject();
    gProjectNotSaved = false;
    datOrders->setRecordSource(QStringLiteral("Select * from [Orders] where [Order Id]=?"), { gOrderId });
    datOrders->refresh();
    RenewSentOrderMark();
    platform::letEventsRun();
}

void frmCart::UpdateCaption()
{
    const QString reference = txtReference->text();
    QString caption = QStringLiteral("Pricing ") + QStringLiteral("Project:  ");
    caption += reference.isEmpty() ? QStringLiteral("No Name") : reference;
    if (gProjectNotSaved)
        caption += QStringLiteral(" [NOT Saved]");
    else if (reference.isEmpty())
        caption += QStringLiteral(" [Saved Cart]");
    caption += gCanadaPricing ? QStringLiteral(" Canadian Pricing") : QStringLiteral(" US Pricing");
    setWindowTitle(caption);
}

void frmCart::EnableCommand(bool enabled)
{
    if (QAction* save = mCommands.value(kCmdSaveNewProject))
        save->setEnabled(enabled);
}

void frmCart::txtReference_Change()
{
    // The Order and Quotation tabs show the same [Reference]: a new name (typed, or given by a
    // customer card) shows there at once, not only when the project row is read again.
    if (txtProjectIDOrder && txtReference->text() != txtProjectIDOrder->text())
        txtProjectIDOrder->setText(txtReference->text());
    UpdateCaption();
}

void frmCart::txtCompany_Change()
{
    ShowRequired(txtCompany, txtCompany->text().isEmpty(), mFieldBackColor);
}

void frmCart::txtPerson_Change()
{
    ShowRequired(txtPerson, txtPerson->text().isEmpty(), mFieldBackColor);
}

void frmCart::txtTag_Change()
{
    mBenchChanged = true;
    ShowRequired(txtTag, txtTag->text().isEmpty(), mFieldBackColor);
}

namespace {

// A reference longer than its box shows from its start (the month of a dated reference), not
// from its end, unless the user is typing in it.
void ShowFromStart(QLineEdit* box)
{
    if (!box->hasFocus())
        box->setCursorPosition(0);
}

} // namespace

void frmCart::txtProjectIDOrder_Change()
{
    if (txtProjectIDOrder->text() != txtProjectIDQuotation->text())
        txtProjectIDQuotation->setText(txtProjectIDOrder->text());
    if (txtProjectIDOrder->text() != txtReference->text())
        txtReference->setText(txtProjectIDOrder->text());
    ShowFromStart(txtProjectIDOrder);
    ShowFromStart(txtProjectIDQuotation);
}

void frmCart::txtProjectIDQuotation_Change()
{
    if (txtProjectIDQuotation->text() != txtProjectIDOrder->text())
        txtProjectIDOrder->setText(txtProjectIDQuotation->text());
    ShowFromStart(txtProjectIDOrder);
    ShowFromStart(txtProjectIDQuotation);
}

void frmCart::txtNewMultiplier_Change()
{
    UpdateApplyEnabled();
}

void frmCart::txtNewMarkUp_Change()
{
    UpdateApplyEnabled();
}

bool frmCart::txtNewMultiplier_LostFocus()
{
    return FractionAcceptable(txtNewMultiplier, kMultiplierTooSmall);
}

bool frmCart::txtNewMarkUp_LostFocus()
{
    return FractionAcceptable(txtNewMarkUp, kMarkUpTooSmall);
}

void frmCart::UpDown1_UpClick()
{
    StepFraction(txtNewMultiplier, true);
}

void frmCart::UpDown1_DownClick()
{
    StepFraction(txtNewMultiplier, false);
}

void frmCart::UpDown4_UpClick()
{
    StepFraction(txtNewMarkUp, true);
}

void frmCart::UpDown4_DownClick()
{
    StepFraction(txtNewMarkUp, false);
}
