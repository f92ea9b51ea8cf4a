// The workbench's series, filter, model and quantity choices, and the rotation and discharge
// pickers that follow a model choice.
//
// The series and model handlers run on the lists' index changes, whether the user or the program
// chooses: the bench load and the model list's re-selection rely on that. The user's re-pick of
// the series already shown changes no index and runs the series handler all the same; the
// re-pick of the model shown ends at the model handler's own test.

#include "cart/bench_lines.h"
#include "cart/cart_globals.h"
#include "cart/frm_cart.h"
#include "cart/workbench_items.h"
#include "engine/engine_globals.h"
#include "engine/model_pictures.h"
#include "engine/series_rules.h"
#include "platform/db_error.h"
#include "platform/gui/picture_loader.h"
#include "platform/gui/product_tree.h"
#include "platform/gui/widget_helpers.h"
#include "platform/sql_database.h"
#include "selection/blowersl_ranking.h"
#include "selection/frm_arrangement_pickers.h"
#include "selection/picture_windows.h"
#include "shell/globals.h"
#include "shell/main_window_seam.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>
#include <exception>
#include <functional>
#include <optional>

namespace {

// Runs the action when the watched control takes the focus from another control of the window.
// Focus that comes back from the control's own drop-down or from another window is not a new
// visit of the control.
class FocusInWatcher : public QObject {
public:
    FocusInWatcher(QWidget* watched, std::function<void()> action)
        : QObject(watched)
        , mAction(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                mAction();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> mAction;
};

// A Yes/No column: Null and 0 are No.
bool YesNoColumn(const QSqlRecord& row, const char* column)
{
    const QVariant value = row.value(QLatin1String(column));
    return !value.isNull() && value.toDouble() != 0;
}

// The series whose models are sold without a duty: the bench does not rate them.
bool SeriesWithoutDuty(const QString& series)
{
    static const QStringList codes { "9E", "8EBQ", "8EZG", "8EGZ", "GQF", "3JMPEC", "5JEC", "8JEC", "6JEC",
        "6J", "3J", "3JEC", "5J", "BLQ", "" };
    return codes.contains(series) || series.startsWith(QLatin1String("10E"));
}

const char* const kBenchFromCartQuestion = "The current workbench fan came from your cart.  Selecting a new "
                                           "series will delete it.  Do you want to continue?";
const char* const kUl705Question = "The VJN090 is UL705 rated only (not UL762). Do you want to suppress this "
                                   "info message for the rest of your Zephal session?";

} // namespace

void frmCart::connectChoices()
{
    // The number of fans may be typed as well as chosen; what is typed is not added to the list.
    cboQuantity->setEditable(true);
    cboQuantity->setInsertPolicy(QComboBox::NoInsert);

    new FocusInWatcher(cboSeries, [this] { cboSeries_GotFocus(); });
    connect(cboSeries, &QComboBox::currentIndexChanged, this, [this] {
        mSeriesClickRan = true;
        cboSeries_Click();
        // A user's pick is activated at once after the change; a change by code is not.
        QTimer::singleShot(0, this, [this] { mSeriesClickRan = false; });
    });
    // Picking the series already shown changes no index, yet it is a series choice: the bench is
    // chosen afresh (reset, tree rebuilt, arrangement asked again) as for any other pick.
    connect(cboSeries, &QComboBox::activated, this, [this] {
        const bool ran = mSeriesClickRan;
        mSeriesClickRan = false;
        if (!ran)
            cboSeries_Click();
    });
    connect(cboPhase, &QComboBox::currentIndexChanged, this, [this] { cboPhase_Click(); });
    connect(cboSubGroups, &QComboBox::currentIndexChanged, this, [this] { cboSubGroups_Click(); });
    connect(cboList, &QComboBox::currentIndexChanged, this, [this] { cboList_Click(); });
    // Typing only: choosing from the list also rewrites the text and is the click's to handle.
    connect(cboQuantity->lineEdit(), &QLineEdit::textEdited, this, [this] { cboQuantity_Change(); });
    connect(cboQuantity, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboQuantity_Click();
    });
}

QLabel* frmCart::SeriesPictureScratchBox()
{
    // Without a main window the picture passes through a hidden box of this window, which goes
    // with it, rather than through one of the picture library's own that outlives the window.
    if (const MainWindowSeam& main = MainWindow(); main.pictureBox)
        return main.pictureBox();
    auto* scratch = findChild<QLabel*>(QStringLiteral("picSource"), Qt::FindDirectChildrenOnly);
    if (!scratch) {
        scratch = new QLabel(this);
        scratch->setObjectName(QStringLiteral("picSource"));
        scratch->hide();
    }
    return scratch;
}

void frmCart::cboSeries_GotFocus()
{
    try {
        if (mBenchFromCart) {
            // Asked once per fan taken from the cart, whatever the answer.
            mBenchFromCart = false;
            if (AskYesNo(QString::fromLatin1(kBenchFromCartQuestion)) == 7) {
                pvTree->setFocus();
                return;
            }
        }
        mLastSeriesText = cboSeries->currentText();
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::cboSeries_Click()
{
    try {
        const QString series = cboSeries->currentText();
        mUtilityBlowerSeries
            = series.startsWith(QLatin1String("GK")) && !series.startsWith(QLatin1String("GKDI"));
        if (series != mLastSeriesText) {
            mLastSeriesText = series;
            ResetWorkbench();
        }
        mDirectDriveSeries = IsDirectDrivePlenumSeries(series);

        QString iconSeries = series;
        const QString picture = SeriesIconPath(iconSeries, true);
        picSeries->setVisible(!picture.isEmpty() && QFileInfo::exists(picture));
        if (!picture.isEmpty())
            platform::LoadPictureFitted(picture, SeriesPictureScratchBox(), picSeries, true, 0, 0, false);

        const QList<QSqlRecord> rows = gPriceDb->rows(
            QStringLiteral("Select * from Series where [Series]=? order by rowid"), { QVariant(series) });
        lblPhase->hide();
        cboPhase->hide();
        cboSubGroups->hide();
        lblSubGroups->hide();
        gIncludeSql = OptionFilterSql(QStringLiteral("Include"), QString());
        gExcludeSql = OptionFilterSql(QStringLiteral("Exclude"), QString());

        QString name = series;
        QString familyCode;
        const bool fixedPerformance = IsFixedPerformanceSeries(name, familyCode);
        if (rows.isEmpty()) {
            chkDirectDriveOnWorkBench->setChecked(fixedPerformance);
            chkDrives->setChecked(!fixedPerformance);
        } else {
            const QSqlRecord& row = rows.first();
            chkMultiShaftSeries->setChecked(YesNoColumn(row, "Show Shaft"));
            txtBlowerNotes->setPlainText(platform::textOf(row.value(QStringLiteral("Notes"))));
            gIncludeSql = OptionFilterSql(
                QStringLiteral("Include"), platform::textOf(row.value(QStringLiteral("Include"))));
            gExcludeSql = OptionFilterSql(
                QStringLiteral("Exclude"), platform::textOf(row.value(QStringLiteral("Exclude"))));
            if (YesNoColumn(row, "ShowPhase")) {
                lblPhase->show();
                cboPhase->show();
            }
            if (YesNoColumn(row, "Subgroups")) {
                cboSubGroups->show();
                lblSubGroups->show();
            }
            chkDrives->setChecked(YesNoColumn(row, "Drives"));
            chkDirectDriveOnWorkBench->setChecked(fixedPerformance);
        }
        txtBlowerDescription->clear();
        txtDescription->clear();
        txtNotes->clear();

        FillModelList();
        if (cboList->currentIndex() == -1) {
            pvTree->removeAll();
            // No fan is on the bench now: the lines of the model shown before go, so that no
            // start after a hard end places a fan the bench no longer shows. A load choosing
            // its fan's series keeps the lines it has just written.
            if (!mInBenchLoad)
                DropBenchLines();
            frameInputs->hide();
            // The price shown follows the tree shown: an empty bench has none.
            const QPair<QString, QString> prices = BenchPriceTexts(false, Currency(), 0);
            txtExtendedPrice->setText(prices.first);
            txtUnitPrice->setText(prices.second);
        }
        cboList->setEnabled(true);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::cboPhase_Click()
{
    try {
        FillModelList();
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::cboSubGroups_Click()
{
    try {
        FillModelList();
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::cboList_Click()
{
    try {
        if (mSkipModelClick) {
            mSkipModelClick = false;
            // A fan brought onto the bench from the cart or a selection keeps its duty in view:
            // the series choice before it hid the inputs while no model was chosen.
            frameInputs->setVisible(
                !cboList->currentText().isEmpty() && !SeriesWithoutDuty(cboSeries->currentText()));
            return;
        }
        const QString model = cboList->currentText();
        if (model == mLastSeriesText && cboList->currentIndex() >= 0)
            return;
        mLastSeriesText = model;
        ResetWorkbench();
        std::optional<platform::WaitCursor> busy;
        busy.emplace();
        txtBlowerDescription->clear();
        txtDescription->clear();
        txtNotes->clear();

        if (model == QLatin1String("VJN090-UD008V") && !gUl705NoteShown) {
            if (AskYesNo(QString::fromLatin1(kUl705Question)) == 6)
                gUl705NoteShown = true;
        }

        if (gFromSelectionScreen) {
            PVLoadProducts2(pvTree, false);
        } else {
            PVLoadProducts2(pvTree, true);
            UpdateMotorStatus();
        }
        busy.reset();
        const bool hasModel = cboList->currentIndex() >= 0;
        // The arrangement is part of the fan line: the model's first store comes with the
        // arrangement the picker shows, never without one (which a start would place so).
        std::exception_ptr pickerFailure;
        bool pickStored = false;
        if (hasModel) {
            try {
                ChooseRotationDischarge(pickStored);
            } catch (const std::exception&) {
                // The model is stored all the same; the picker's failure is said after.
                pickerFailure = std::current_exception();
            }
        }
        busy.emplace();
        if (!pickStored)
            StoreBenchToGroupCursor();

        cboQuantity->setEnabled(true);
        busy.reset();
        for (QPushButton* command : { cmdDeleteWorkBench, cmdCopy, cmdSendToCart })
            command->setEnabled(hasModel);
        if (pickerFailure)
            std::rethrow_exception(pickerFailure);

        frameInputs->setVisible(!model.isEmpty() && !SeriesWithoutDuty(cboSeries->currentText()));
        if (!frameInputs->isHidden())
            RateWorkbenchFan();
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

bool frmCart::ChooseRotationDischarge(bool& pickStored)
{
    gDialogResult = 0;
    gRotationText = gTreeItems[1].RotationText;
    const QString series = cboSeries->currentText();
    bool picked = false;
    // Without Cancel every way of closing a picker takes the arrangement it shows, the system's
    // end too: the disk holds the fan with that one while it is up, so that a kill then leaves
    // what the end places. A store refused meanwhile is said by the one after the pick.
    std::optional<QString> stored;
    const auto storeShown = [this, &stored](const QString& caption) {
        gRotationText = caption;
        gTreeItems[1].RotationText = caption;
        ShowRotationInBlowerCaption();
        if (StoreBenchToGroupCursor(false, false))
            stored = caption;
    };
    if (series == QLatin1String("885")) {
        ShowArrangementPicker(series, this, false, storeShown);
        picked = true;
    }
    if (mUtilityBlowerSeries) {
        ShowArrangementPicker(series, this, false, storeShown);
        picked = true;
    }
    if (picked) {
        gTreeItems[1].RotationText = gRotationText;
        ShowRotationInBlowerCaption();
    }
    pickStored = picked && stored == gRotationText;
    return picked;
}

void frmCart::cboQuantity_Change()
{
    try {
        StoreBenchToGroupCursor();
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::cboQuantity_Click()
{
    try {
        StoreBenchToGroupCursor();
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}
