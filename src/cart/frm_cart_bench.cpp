// New Fan and the workbench load: the bench's lists, and the cart group or handed-over fan
// brought onto it.
#include "cart/frm_cart.h"

#include "cart/cart_globals.h"
#include "cart/cart_totals.h"
#include "cart/core/bench_kept.h"
#include "cart/core/bench_store.h"
#include "platform/db_error.h"
#include "platform/event_points.h"
#include "platform/gui/data_control.h"
#include "platform/gui/product_tree.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"
#include "shell/series_access.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTabWidget>
#include <exception>

bool frmCart::BenchHasFan() const
{
    return cboList && cboList->currentIndex() >= 0;
}

bool frmCart::SeriesShownWithoutModel() const
{
    return !BenchHasFan() && cboSeries && cboSeries->currentIndex() >= 0;
}

void frmCart::LeaveBenchEmpty()
{
    cboList->setCurrentIndex(-1);
    DropBenchLines();
}

void frmCart::KeepBenchPlacing()
{
    if (mLoadingBench || !BenchHasFan())
        return;
    try {
        // A fan moved from the cart whose first store is still owed goes back to the cart at an end
        // with its rows as they stood, which hold nothing typed since: this write is that store.
        if (KeepsCartRowsBeforeMove(*gPriceDb, gOrderId)) {
            StoreBenchToGroupCursor();
            return;
        }
        const QString text = BenchPlaceInputText(BenchPlacingInput(0));
        const QString typedTag = txtTag->text();
        const QString notes = txtUserNotes->toPlainText();
        QString refusal;
        gPriceDb->inTransaction([&text, &typedTag, &notes, &refusal] {
            // Only beside lines: an input alone is no fan.
            if (gPriceDb
                    ->scalar(QStringLiteral("select count(*) from [Group Cursor] where [Order Id]=?"),
                        { gOrderId })
                    .toLongLong()
                == 0)
                return;
            KeepBenchPlaceInput(*gPriceDb, gOrderId, text, BenchLinesWritten::No);
            // The tag and notes typed go with the fan line, as the store writes them there; a tag
            // its field refuses is left as last stored, and the rest is kept all the same.
            const BenchTag tag = BenchTagToStore(*gPriceDb, gOrderId, typedTag);
            refusal = tag.refusal;
            gPriceDb->execute(QStringLiteral("Update [Group Cursor] set [Tag]=?, [User Notes]=? where "
                                             "[Order Id]=? and [Type]='BLOWERS'"),
                { tag.tag, notes, gOrderId });
        });
        SayTagRefusal(refusal);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

bool frmCart::PutBackUnstoredMoveFromCart(bool& refused)
{
    refused = false;
    KeptRows rows = KeptRows::None;
    int32_t groupId = 0;
    try {
        gPriceDb->inTransaction(
            [&rows, &groupId] { rows = PutBackCartRowsBeforeMove(*gPriceDb, gOrderId, groupId); });
    } catch (const std::exception& error) {
        // Only the system's end puts a move back: nobody can do it again, and the fan stays on
        // the bench for the next start.
        refused = true;
        ShowError(BenchWriteFailureText(*gPriceDb, error, BenchWrite::PlaceAtEnd, cboList->currentText()));
        return false;
    }
    if (rows != KeptRows::PutBack)
        return false;
    try {
        // Its bench lines went with the put-back: the bench shows no fan, the cart shows it.
        LeaveBenchEmpty();
        datOrderDetails->refresh();
        ShowTotals(ReadCartTotals(*gPriceDb, gOrderId));
        return true;
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
        return false;
    }
}

void frmCart::DropBenchLines()
{
    try {
        ::DropBenchLines(*gPriceDb, gOrderId);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

bool frmCart::OfferToPlaceBenchFan(const QString& question)
{
    const int16_t answer = AskYesNoCancel(question);
    if (answer == 2)
        return false;
    if (answer == 6) {
        if (!ConfirmMotorFound())
            return false;
        gBenchGroupId = -1;
        // A fan that could not be placed stays on the bench.
        if (!PlaceBenchInCart(BenchAfterPlacing::Empty))
            return false;
    } else {
        // Dropped now rather than by the caller's load: the clip and boxes before that load let
        // events run, and a closing from them must not place the fan the user discarded.
        LeaveBenchEmpty();
    }
    return true;
}

void frmCart::cmdAddNew_Click()
{
    // A New Fan from the messages a load lets run would reset the bench under that load.
    if (mInBenchLoad)
        return;
    try {
        // What the user typed is saved first. Before the window is first shown its boxes hold
        // only what was just read from the rows. A project removed behind the window takes
        // neither the boxes nor a new fan's bench lines: the project shown is the one asked.
        if (mActivated) {
            gOrderId = vb::CLng(datOrders->recordset().number(QStringLiteral("[Order Id]")));
            if (!ProjectTakesWrites())
                return;
            if (datOrderDetails->hasCurrent())
                datOrderDetails->updateRecord();
            datOrders->updateRecord();
        }

        if (BenchHasFan()
            && !OfferToPlaceBenchFan(QStringLiteral(
                "A fan already exists on the workbench.  Do you want to place this fan in the cart before "
                "adding a new fan?")))
            return;

        cboSeries->setCurrentIndex(-1);
        ResetWorkbench();
        gOrderId = vb::CLng(datOrders->recordset().number(QStringLiteral("[Order Id]")));
        gBenchGroupId = -1;
        mBenchFromCart = false;
        LoadWorkbench(true);
        if (mAbortLoad)
            return;

        // A greyed Workbench tab is not opened by program either.
        if (ssTab->isTabEnabled(kWorkbenchTab))
            ssTab->setCurrentIndex(kWorkbenchTab);
        if (cboSeries->currentIndex() == -1 && mActivated && !gCartFromSelection)
            gDrive.FormActive = false;
        // The totals shown are the lines' already: a new fan changes no line, and the placing of
        // the fan before it showed the totals it stored.
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::LetBenchMessagesRun()
{
    // Paints and timers run; the user's keys and clicks wait until the load is over, so no
    // second load, store or tab change starts inside it, and a store from a timer does nothing.
    const bool loading = mLoadingBench;
    mLoadingBench = true;
    platform::letEventsRun(QEventLoop::ExcludeUserInputEvents);
    mLoadingBench = loading;
}

void frmCart::LoadWorkbench(bool moveFromCart)
{
    if (mInBenchLoad)
        return;
    mInBenchLoad = true;
    const struct LoadEnd {
        bool& flag;
        ~LoadEnd() { flag = false; }
    } loadEnd { mInBenchLoad };

    try {
        // The fan before this one leaves the bench before any message runs: a closing from
        // those messages (the system's end) places nothing, or the fan being loaded once it is
        // chosen, never the fan that was on the bench, placed or discarded already.
        {
            const QSignalBlocker quiet(cboList);
            cboList->clear();
        }
        // Its lines go from the disk with it, so that no start places it either.
        ::DropBenchLines(*gPriceDb, gOrderId);
        pvTree->removeAll();
        LetBenchMessagesRun();
        mBenchLoaded = true;

        txtTag->clear();
        // The notes are the last fan's too: kept, they would be stored with the next fan. A fan
        // taken back from the cart gets its own from its line below.
        txtUserNotes->clear();
        mBenchLineEntries = {};

        // Filling a list chooses nothing; choosing its first entry runs its handler once.
        {
            const QSignalBlocker quiet(cboQuantity);
            cboQuantity->clear();
            for (int quantity = 1; quantity <= 10; ++quantity)
                cboQuantity->addItem(vb::Str(quantity));
            cboQuantity->setCurrentIndex(-1);
        }
        cboQuantity->setCurrentIndex(0);

        const QString seriesSql = gCanadaPricing
            ? QStringLiteral("Select distinct Series from [Blowers] where [Canada] order by [Series]")
            : QStringLiteral("Select distinct Series from [Blowers] where [US] order by [Series]");
        const QList<QSqlRecord> seriesRows = gPriceDb->rows(seriesSql);
        {
            const QSignalBlocker quiet(cboSeries);
            cboSeries->clear();
            for (const QSqlRecord& row : seriesRows) {
                const QString series = row.value(0).isNull() ? QString() : row.value(0).toString();
                if (series.isEmpty())
                    continue;
                if (SeriesAccessOn(series))
                    cboSeries->addItem(series);
            }
            cboSeries->setCurrentIndex(-1);
        }

        const QList<QSqlRecord> otherFans = gPriceDb->rows(
            QStringLiteral("Select * from [Order Details] where [Order Id]=? and [Group Id]<>? and "
                           "[Type]='BLOWERS' order by [Item Name], [Tag]"),
            { QVariant(gOrderId), QVariant(gBenchGroupId) });
        {
            const QSignalBlocker quiet(cboCopyFrom);
            cboCopyFrom->clear();
            if (!otherFans.isEmpty()) {
                cboCopyFrom->addItem(QStringLiteral("Click to see Fans"), -1);
                for (const QSqlRecord& row : otherFans)
                    cboCopyFrom->addItem(platform::textOf(row.value(QStringLiteral("Item Name")))
                            + QStringLiteral(": ") + platform::textOf(row.value(QStringLiteral("Tag"))),
                        row.value(QStringLiteral("Group Id")));
            }
            cboCopyFrom->setCurrentIndex(-1);
        }
        const bool anyOtherFan = cboCopyFrom->count() > 0;
        if (anyOtherFan)
            cboCopyFrom->setCurrentIndex(0);
        cboCopyFrom->setVisible(anyOtherFan);
        lblCopyFrom->setVisible(anyOtherFan);

        const QList<QSqlRecord> models = gPriceDb->rows(
            QStringLiteral("Select * from [Blowers] order by [Model], [Shaft Diameter], [Description]"));
        {
            const QSignalBlocker quiet(cboList);
            cboList->clear();
            for (const QSqlRecord& row : models)
                cboList->addItem(platform::textOf(row.value(QStringLiteral("Model"))).trimmed(),
                    row.value(QStringLiteral("Blower Id")));
            cboList->setCurrentIndex(-1);
        }

        if (gBenchGroupId >= 0) {
            LoadCartGroupOntoBench(moveFromCart);
        } else if (!LoadTransferOntoBench()) {
            return; // the fan cannot be priced: the window is closing
        }

        LetBenchMessagesRun();
    } catch (const std::exception& error) {
        ShowError(moveFromCart
                ? PriceWriteFailureText(error, QStringLiteral("The fan could not be placed on the workbench"),
                    QStringLiteral("place it on the workbench again"))
                : PriceWriteFailureText(error));
    }
}
