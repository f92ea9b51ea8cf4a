// Blowersl, stage 2: the duty entry, the altitude list, the hidden where-on-curve filter and the
// search, which runs the plenum-fan wizard when a plenum series is ticked and ranks the models.
#include "selection/blowersl.h"

#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/event_points.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl_plenum.h"
#include "shell/globals.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

using namespace platform;

namespace {

// Plenum fans left out of the list are named with the reason after the search has shown its
// answer, so that a missing size is never a mystery.
void ShowUnlistedNote(const QStringList& unlisted)
{
    const QString note = UnlistedPlenumNote(unlisted);
    if (!note.isEmpty())
        MsgBox(note, MsgOk | MsgInformation);
}

} // namespace

// Builds the duty boxes, the altitude list, the progress frame and the click timer as child
// widgets. It must run before connectSearchHandlers, which uses these pointers. Both group boxes
// end up hidden, so other code has to show them.
void Blowersl::createSearchControls()
{
    SearchParameters = named(new QGroupBox(QStringLiteral("Search Parameters"), this), "SearchParameters");
    SearchParameters->setGeometry(TwipsRect(120, 120, 13875, 1300));
    lblCFM = named(new QLabel(QStringLiteral("CFM"), SearchParameters), "lblCFM");
    txtCFM = named(new QLineEdit(SearchParameters), "txtCFM");
    lblSP = named(new QLabel(QStringLiteral("in. wg"), SearchParameters), "lblSP");
    txtSP = named(new QLineEdit(SearchParameters), "txtSP");
    lblTemperature = named(new QLabel(QStringLiteral("Temp. °F"), SearchParameters), "lblTemperature");
    txtTemperature = named(new QLineEdit(SearchParameters), "txtTemperature");
    lblAltitude = named(new QLabel(QStringLiteral("Altitude ft."), SearchParameters), "lblAltitude");
    cboAltitude = named(new QComboBox(SearchParameters), "cboAltitude");
    cboAltitude->setEditable(true);
    cboAltitude->setInsertPolicy(QComboBox::NoInsert);
    // This hidden box holds the altitude that the search reads. The two cboAltitude handlers copy
    // the picked or typed value into it, and its own textChanged signal then drops outdated
    // results.
    txtAltitude = named(new QLineEdit(SearchParameters), "txtAltitude");
    txtAltitude->hide();
    cboWhereOnFanCurve = named(new QComboBox(SearchParameters), "cboWhereOnFanCurve");
    cboWhereOnFanCurve->hide();
    command5 = named(new QPushButton(QStringLiteral("&Search"), SearchParameters), "command5");
    lblSearching = named(new QLabel(QStringLiteral("Searching"), SearchParameters), "lblSearching");
    lblSearching->hide();
    const QList<QPair<QLabel*, QWidget*>> pairs { { lblCFM, txtCFM }, { lblSP, txtSP },
        { lblTemperature, txtTemperature }, { lblAltitude, cboAltitude } };
    // Each pair moves left by its own width plus a gap of 200. The boxes start at 240, 1840, 3440
    // and 5040, and the wider altitude list leaves left at 8440. The hidden filter goes there and
    // ends at 11440, clear of the button at 12200.
    int left = 240;
    for (const auto& [label, box] : pairs) {
        const int width = box == cboAltitude ? 3200 : 1400;
        label->setGeometry(TwipsRect(left, 330, width, 300));
        box->setGeometry(TwipsRect(left, 640, width, 360));
        left += width + 200;
    }
    cboWhereOnFanCurve->setGeometry(TwipsRect(left, 640, 3000, 360));
    command5->setGeometry(TwipsRect(12200, 640, 1455, 350));
    lblSearching->setGeometry(TwipsRect(left, 330, 3000, 300));
    timerDebug = named(new QTimer(this), "timerDebug");
    timerDebug->setInterval(3000);
    // A QLabel has no clicked signal, so clicks on it are caught in eventFilter.
    lblCFM->installEventFilter(this);
    lblCFM->setToolTip(QString());

    StatusFrame = named(new QGroupBox(QStringLiteral("Searching Models"), this), "StatusFrame");
    StatusFrame->setGeometry(TwipsRect(120, 1500, 13875, 700));
    ProgressBar1 = named(new QProgressBar(StatusFrame), "ProgressBar1");
    ProgressBar1->setGeometry(TwipsRect(240, 300, 13400, 300));
    StatusFrame->hide();

    SearchParameters->hide();
}

void Blowersl::connectSearchHandlers()
{
    connect(command5, &QPushButton::clicked, this, [this] { command5_Click(); });
    connect(txtCFM, &QLineEdit::textChanged, this, [this] { txtCFM_Change(); });
    connect(txtSP, &QLineEdit::textChanged, this, [this] { txtSP_Change(); });
    connect(txtTemperature, &QLineEdit::textChanged, this, [this] { txtTemperature_Change(); });
    connect(txtAltitude, &QLineEdit::textChanged, this, [this] { txtAltitude_Change(); });
    connect(cboWhereOnFanCurve, &QComboBox::activated, this, [this] { cboWhereOnFanCurve_Click(); });
    connect(cboAltitude, &QComboBox::activated, this, [this] { cboAltitude_Click(); });
    // editTextChanged also fires when a list entry is picked. Text equal to the current entry is
    // therefore skipped here and left to the activated handler, which uses the entry's stored
    // number instead of its text.
    connect(cboAltitude, &QComboBox::editTextChanged, this, [this] {
        if (cboAltitude->currentIndex() < 0
            || cboAltitude->currentText() != cboAltitude->itemText(cboAltitude->currentIndex()))
            cboAltitude_Change();
    });
    connect(timerDebug, &QTimer::timeout, this, [this] { timerDebug_Timer(); });
    // Selecting the whole text when the box takes the focus.
    for (QLineEdit* box : { txtCFM, txtSP })
        box->installEventFilter(this);
}

// Handles mouse releases on the grid, clicks on the CFM label and focus on the duty boxes. It only
// watches: every path ends in the base filter, so the widgets still get their events.
bool Blowersl::eventFilter(QObject* watched, QEvent* event)
{
    // The null test comes first because grdModels->viewport() cannot be called until the grid
    // exists.
    if (grdModels && watched == grdModels->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            grdModels_MouseUp(mouse->button(), mouse->globalPosition().toPoint());
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == lblCFM) {
        // Qt reports the second press of a quick pair as a double-click instead of a press. Both
        // kinds are counted, so five fast clicks give five counts.
        if (event->type() == QEvent::MouseButtonPress)
            lblCFM_Click();
        else if (event->type() == QEvent::MouseButtonDblClick)
            lblCFM_DblClick();
    } else if ((watched == txtCFM || watched == txtSP) && event->type() == QEvent::FocusIn) {
        auto* box = static_cast<QLineEdit*>(watched);
        // The selection waits for the next turn of the event loop, because the mouse press that
        // gave the focus would otherwise place the cursor and clear it. Passing box as context
        // cancels the call if the box is destroyed first.
        if (!box->text().isEmpty())
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QWidget::eventFilter(watched, event);
}

void Blowersl::hideResultsOnChange()
{
    // isVisibleTo asks whether the grid itself is hidden within this form, so the answer does not
    // depend on the form being on screen. With no grid showing or no rows there is nothing to
    // withdraw.
    if (!grdModels->isVisibleTo(this) || grdModels->rowCount() < 1)
        return;
    // Form_Resize has to run while mStage is 1. The stage then returns to 2, so the duty entry
    // stays current.
    mStage = 1;
    Form_Resize();
    mStage = 2;
}

void Blowersl::txtCFM_Change()
{
    hideResultsOnChange();
}

void Blowersl::txtSP_Change()
{
    hideResultsOnChange();
}

void Blowersl::txtTemperature_Change()
{
    hideResultsOnChange();
}

void Blowersl::txtAltitude_Change()
{
    hideResultsOnChange();
}

void Blowersl::cboWhereOnFanCurve_Click()
{
    hideResultsOnChange();
}

void Blowersl::cboAltitude_Change()
{
    txtAltitude->setText(TypedAltitude(cboAltitude->currentText()));
}

void Blowersl::cboAltitude_Click()
{
    // A picked entry supplies its item data as a whole number. Without a current entry the number
    // is read from the typed text.
    const int index = cboAltitude->currentIndex();
    if (index >= 0)
        txtAltitude->setText(QString::number(cboAltitude->itemData(index).toInt()));
    else
        txtAltitude->setText(vb::CStr(vb::Val(cboAltitude->currentText())));
}

void Blowersl::lblCFM_Click()
{
    // The timer is not restarted by later clicks, so the three seconds run from the first click of
    // a series.
    if (!timerDebug->isActive())
        timerDebug->start();
    // The old count is compared before it goes up, so the fifth click finds 4 and toggles the
    // filter. timerDebug_Timer resets the count when the time runs out.
    if (mCfmLabelClicks++ == 4) {
        gShowWhereOnCurve = !gShowWhereOnCurve;
        cboWhereOnFanCurve->setVisible(gShowWhereOnCurve);
        mCfmLabelClicks = 0;
    }
}

void Blowersl::lblCFM_DblClick()
{
    lblCFM_Click();
}

void Blowersl::timerDebug_Timer()
{
    mCfmLabelClicks = 0;
    timerDebug->stop();
}

// Collects the inputs from the form and passes them to the free function of the same name, which
// is why that call needs the leading "::". The result tells command5_Click whether the run
// finished; the ranking is read from the form's own members.
bool Blowersl::RateCheckedSeries()
{
    StatusFrame->setTitle(QStringLiteral("Calculating..."));
    StatusFrame->show();
    StatusFrame->raise();
    ProgressBar1->setValue(0);
    // Lets the frame just shown be painted before the long loop starts.
    platform::letEventsRun();
    RatingInputs inputs;
    for (int i = 0; i < List2->count(); ++i)
        inputs.list2 << List2->item(i)->text();
    inputs.temperature = vb::Sng(vb::Val(txtTemperature->text()));
    inputs.altitude = vb::Sng(vb::Val(txtAltitude->text()));
    // The shape filter counts only while its list has been revealed by the label clicks. The first
    // entry, or no entry, means all shapes.
    inputs.scanShape = cboWhereOnFanCurve->isVisibleTo(SearchParameters);
    inputs.filterAll = cboWhereOnFanCurve->currentIndex() <= 0;
    inputs.filterShape = cboWhereOnFanCurve->currentData().toInt();
    int value = 0;
    RatingProgress progress;
    progress.start = [this](int maximum) { ProgressBar1->setMaximum(maximum); };
    // The bar is repainted only now and then: the loop does not yield to window messages.
    progress.step = [this, &value] {
        // With a maximum of 200 the bar moves at 64, 128 and 192. Steps beyond the maximum are
        // ignored.
        if (++value <= ProgressBar1->maximum() && value % 64 == 0)
            ProgressBar1->setValue(value);
    };
    const bool done = ::RateCheckedSeries(inputs, *this, progress);
    StatusFrame->hide();
    return done;
}

// Runs one search: clear the old results, check the duty, reset the plenum settings, run the
// wizard if needed, rate the series, then show the ranking or a message. An exception from any
// step ends in a message box.
void Blowersl::command5_Click()
{
    try {
        // Old results go before the duty is checked, so a refused duty does not leave the previous
        // ranking on screen.
        restoreResultsColumns();
        grdModels->hide();
        gStockSeries.clear();
        gDrive.Model = QStringLiteral("None");
        ClearRankedPositions(*this, gSelectionLimit);

        const DutyCheck duty = CheckDuty(txtCFM->text(), txtSP->text(), gMetricUnits);
        gSelCfm = duty.cfm;
        // Box 0 is the CFM box, and its refusal returns before gSelSp is touched. Any other
        // refusal sends the focus to the pressure box.
        if (!duty.accepted && duty.refusedBox == 0) {
            MsgBox(duty.message, MsgOk | MsgExclamation);
            txtCFM->setFocus();
            return;
        }
        gSelSp = duty.sp;
        if (!duty.accepted) {
            MsgBox(duty.message, MsgOk | MsgExclamation);
            txtSP->setFocus();
            return;
        }
        Framegrd->hide();
        if (framespecs)
            framespecs->hide();
        mShownRow = 0;
        // Factors of 1 and losses of 0 are neutral. They are restored before the wizard runs, so
        // values from an earlier search do not carry over. The arrays are used from index 1.
        gPlenumOutletLoss = 0;
        for (int i = 1; i <= kPlenumSizes; ++i) {
            gPlenumRpmFactor[i] = 1;
            gPlenumBhpFactor[i] = 1;
            gPlenumBySize.CloseWalls[i] = 0;
        }
        // The loop stops at the first XQJ entry, so the wizard opens at most once however many
        // such series are listed.
        bool wizard = false;
        for (int i = 0; i < List2->count() && !wizard; ++i) {
            if (List2->item(i)->text().left(3) == QLatin1String("XQJ") && !gPlenumNoWizard) {
                wizard = true;
                plenumWizard()();
            }
        }
        // Without the wizard both flags are cleared, since they may still be set from an earlier
        // search.
        if (!wizard) {
            gPlenumApplyOutletLoss = false;
            gPlenumApplyWallFactors = false;
        }
        bool done = false;
        {
            // The inner block ends the life of the wait cursor before any message box opens.
            WaitCursor wait;
            platform::letEventsRun();
            done = RateCheckedSeries();
        }
        // An empty first position means that nothing was ranked. If models were ranked, they are
        // shown even when the run reported failure.
        if (mRankEfficiency[1] == 0) {
            // After a failure the loop has said why; no second box claims that nothing fits.
            if (!done)
                return;
            QStringList entries;
            for (int i = 0; i < List2->count(); ++i)
                entries << List2->item(i)->text();
            gMessageText = NoMatchMessage(entries);
            MsgBox(gMessageText, MsgOk | MsgInformation);
            ShowUnlistedNote(mUnlisted);
            return;
        }
        showRanking();
        ShowUnlistedNote(mUnlisted);
    } catch (const std::exception& error) {
        MsgBox(platform::ErrorText(error));
    }
}

void Blowersl::showSearchTitle()
{
    bool red = false;
    // SearchFrameTitle also sets red through the pointer. An empty style sheet removes the red
    // left by an earlier search.
    SearchParameters->setTitle(SearchFrameTitle(
        gPlenumOutletLoss, gPlenumApplyOutletLoss, gPlenumApplyWallFactors, gMetricUnits, &red));
    SearchParameters->setStyleSheet(red ? QStringLiteral("QGroupBox { color: rgb(255, 0, 0); }") : QString());
}

// The hand-over of a search that found models: the grid filled and shown with row 1 chosen,
// its details on the tabs, the actions waiting for the details to enable them.
void Blowersl::showRanking()
{
    command5->setEnabled(false);
    command5->setDefault(false);
    if (grdModels->rowCount() > 0)
        grdModels->setCurrentCell(0, grdModels->currentColumn() < 0 ? 0 : grdModels->currentColumn());
    FillResultsGrid();
    if (grdModels->rowCount() > 0)
        grdModels->setCurrentCell(0, grdModels->currentColumn() < 0 ? 0 : grdModels->currentColumn());
    Framegrd->show();
    if (framespecs)
        framespecs->show();
    for (QPushButton* action : Command7) {
        action->show();
        action->setEnabled(false);
    }
    // One row per filled position: the first empty position ends the list.
    const int limit = std::min<int>(gSelectionLimit, kRankPositions);
    // If positions 1 to 3 are filled and 4 is zero, rows becomes 3. With no empty position it
    // stays at limit, which also keeps k within kRankPositions.
    int rows = limit;
    for (int k = 1; k <= limit; ++k) {
        if (mRankEfficiency[k] == 0) {
            rows = k - 1;
            break;
        }
    }
    grdModels->setRowCount(rows);
    mShownRow = 0;
    if (rows > 0)
        grdModels->setCurrentCell(0, 0);
    // Both handlers are called directly because setCurrentCell sends no change signal when the
    // first cell is already current, and the details must still be loaded.
    grdModels_RowColChange();
    grdModels_SelChange();
    showSearchTitle();
    // The flag covers showing the grid and setting its first cell. It is cleared before selectRow,
    // so signals from that selection arrive with mGridBusy false.
    mGridBusy = true;
    grdModels->show();
    if (rows > 0)
        grdModels->setCurrentCell(0, 0);
    mGridBusy = false;
    if (rows > 0)
        grdModels->selectRow(0);
    Command7[0]->setFocus();
}
