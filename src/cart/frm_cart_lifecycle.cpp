// The cart window's life: loading on a project, activation, resizing and the closing questions.
#include "cart/frm_cart.h"

#include "cart/cart_globals.h"
#include "cart/cart_layout.h"
#include "cart/cart_pricing.h"
#include "cart/cart_services.h"
#include "cart/cart_totals.h"
#include "cart/save_cart.h"
#include "platform/app_settings.h"
#include "platform/catalogue_db.h"
#include "platform/clock.h"
#include "platform/db_error.h"
#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/program_end.h"
#include "platform/gui/twips.h"
#include "platform/gui/vb_colors.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "selection/blowersl.h"
#include "selection/current_selection.h"
#include "selection/product_tree.h"
#include "shell/cart_project_mark.h"
#include "shell/company_record.h"
#include "shell/globals.h"
#include "shell/gui/terms_lists.h"
#include "shell/gui/window_helpers.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"
#include "shell/series_access.h"
#include "shell/shutdown.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <exception>
#include <functional>
#include <utility>

using namespace platform;

namespace {

constexpr const char* kSection = "frmCart";
constexpr const char* kSummarySetting = "chkBlowerSummary";
constexpr const char* kSortSetting = "tgrdOrderDetails_HeadClick";
// What the system's end says after a refused store of the project: nobody can make it again.
const QString kKeepsWhatWasStored = QStringLiteral("; the project keeps what was stored before.");

// The company card, or an empty one when the catalogue has none (a missing table included):
// the project is made all the same, with an empty sender block.
CompanyRecord CompanyCard()
{
    if (!gDbfDb)
        return {};
    try {
        return ReadCompanyRecord(*gDbfDb);
    } catch (const DbError&) {
        return {};
    }
}

// The sender block of a new project's order: the card's address, then its phone and fax.
QString OrderFromBlock(const CompanyRecord& card)
{
    if (card.Contact.isEmpty() && card.Name.isEmpty() && card.Street.isEmpty() && card.City.isEmpty()
        && card.Prov.isEmpty() && card.Postal.isEmpty() && card.Country.isEmpty() && card.Phone.isEmpty()
        && card.Fax.isEmpty())
        return QString();
    const QString crlf = QStringLiteral("\r\n");
    QString block = card.Contact + crlf + card.Name + crlf + card.Street + crlf + card.City + QLatin1Char(' ')
        + card.Prov + QStringLiteral("  ") + card.Postal + QStringLiteral("  ") + card.Country;
    if (!card.Phone.isEmpty() || !card.Fax.isEmpty()) {
        block += crlf + crlf;
        if (!card.Phone.isEmpty())
            block += QStringLiteral("Phone: ") + card.Phone + crlf + QStringLiteral("    ");
        if (!card.Fax.isEmpty())
            block += QStringLiteral("Fax: ") + card.Fax + QLatin1Char('\t');
    }
    return block;
}

} // namespace

void frmCart::connectLifecycle()
{
    connect(cmdEdit, &QPushButton::clicked, this, &frmCart::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmCart::cmdDelete_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmCart::cmdAdd_Click);
    connect(cmdDeleteNonTarno, &QPushButton::clicked, this, &frmCart::cmdDeleteNonTarno_Click);
    // Only the user's click warns: the data control sets the boxes from the row.
    connect(chkMotor1725, &QCheckBox::clicked, this, &frmCart::chkMotor1725_Click);
    connect(chkMotor60Cycle, &QCheckBox::clicked, this, &frmCart::chkMotor60Cycle_Click);
    connect(cmdMarkUpHelp, &QPushButton::clicked, this, &frmCart::cmdMarkUpHelp_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCart::cmdClose_Click);
}

void frmCart::Form_Load()
{
    // Taken before anything of the loading: a selection handed over is the selection's own fan
    // as it was when the user sent it, and the take-over onto the bench already rates it.
    if (!mSelectionKept)
        mSelectionKept = std::make_unique<CurrentSelectionKept>();
    try {
        ReadSeriesAccess();
        mCursorGroupId = 0;
        mSettingsRestored = false;
        const QDate today = platform::today();
        for (QDateEdit* picker : { dtOrderCreated, dtStartDateTime, dtDoNotShipBefore })
            if (picker)
                picker->setDate(today);
        SetComboDropHeight(this, cboSeries, 40);
        SetComboDropHeight(this, cboList, 20);
        mAbortLoad = false;

        for (DataControl* control : { datReports, datOrders, datOrdersNonTarno, datOrderDetails })
            control->setDatabase(gPriceDb.get());
        mActivated = false;

        // Lists filled in code choose nothing and run no handler: only the user's pick filters;
        // the two filters then show "Any".
        {
            const QSignalBlocker phase(cboPhase);
            const QSignalBlocker groups(cboSubGroups);
            const QSignalBlocker method(cboMarkUpMethod);
            const QSignalBlocker freight(cboFreight);
            const QSignalBlocker terms(cboTerms);
            cboPhase->clear();
            cboPhase->addItems({ QStringLiteral("Any"), QStringLiteral("Single Phase"),
                QStringLiteral("208-230/475 3-Phase"), QStringLiteral("575 3-Phase") });
            cboPhase->setCurrentIndex(0);
            cboSubGroups->clear();
            cboSubGroups->addItems({ QStringLiteral("Any"), QStringLiteral("Base"),
                QStringLiteral("with Cabinet Backguard and Shutter"),
                QStringLiteral("with Front Sleeve and Shutter"),
                QStringLiteral("with Rear Sleeve and Back Guard") });
            cboSubGroups->setCurrentIndex(0);
            cboMarkUpMethod->clear();
            cboMarkUpMethod->addItems({ QStringLiteral("Method A"), QStringLiteral("Method B") });
            cboMarkUpMethod->setCurrentIndex(-1);
            FillFreightTerms(cboFreight, false);
            cboFreight->setCurrentIndex(-1);
            cboTerms->clear();
            FillPaymentTerms(cboTerms, false);
            cboTerms->setCurrentIndex(-1);
        }

        mSavedBlowerSummary = 1;
        mFieldBackColor = BackColor(txtBlowerNotes);
        SetBackColor(txtTag, gRequiredFieldColor);

        // A project deleted while it was current (a project finder that let it go) has nothing
        // to show: the window starts a new one, as when no project is current, rather than
        // showing lines under no project.
        if (gOrderId != 0 && !ProjectExists(*gPriceDb, gOrderId)) {
            RemoveLinesOfMissingProject(*gPriceDb, gOrderId);
            gOrderId = 0;
        }
        if (gOrderId != 0) {
            EnableCommand(false);
        } else {
            CreateNewProject();
            EnableCommand(true);
        }

        datOrders->setRecordSource(
            QStringLiteral("Select * from Orders where [Order Id]=?"), { QVariant(gOrderId) });
        datOrders->refresh();
        if (datOrders->eof())
            return; // the project no longer exists: no lines, no bench fan
        RenewSentOrderMark();
        // Read as the pricing basis reads it, so that an unchanged basis compares equal at closing.
        mOpeningMultiplier
            = vb::Sng(vb::Val(datOrders->recordset().text(QStringLiteral("[Multiplier]"))) / 100);

        RecalculateTotals();
        ssTab->setCurrentIndex(kCartTab);
        const int typeColumn = cartColumn(QStringLiteral("Type"));
        if (typeColumn >= 0)
            tgrdOrderDetails->setColumnHidden(typeColumn, true);

        const bool transferWaiting
            = gPriceDb->scalar(QStringLiteral("select count(*) from [Zephal Transfer]")).toInt() > 0;
        mIgnoreTabClick = true;
        ssTab->setCurrentIndex(kCartTab);
        mIgnoreTabClick = false;

        if (Blowersl::isLoaded())
            cmdClose->setText(QStringLiteral("Return to Selection Screen"));

        if (!transferWaiting) {
            if (datOrderDetails->eof())
                cmdAddNew_Click();
        } else {
            if (Blowersl::isLoaded()) {
                Blowersl* selection = Blowersl::instance();
                txtWorkBenchCFM->setText(selection->txtCFM->text());
                txtWorkBenchSP->setText(selection->txtSP->text());
                txtWorkBenchAltitude->setText(selection->txtAltitude->text());
                txtWorkBenchTemperature->setText(selection->txtTemperature->text());
            }
            cmdAddNew_Click();
            if (mAbortLoad) {
                unload();
                return;
            }
        }

        SaveRestoreWindow(this, false, kWindowMaximised);

        const QColor head = VbColor(gGridHeadColor);
        for (DataGrid* grid : { tgrdOrderDetails, tgrdCFM_SP_RPM, tgrdOrdersNonTarno }) {
            if (!grid)
                continue;
            grid->horizontalHeader()->setStyleSheet(
                QStringLiteral("QHeaderView::section { background-color: %1; border: 1px solid #808080; }")
                    .arg(head.name()));
            grid->gridModel()->setBackground(VbColor(gInfoBackColor));
            grid->setFrameShape(QFrame::Box);
            grid->setFrameShadow(QFrame::Plain);
            grid->setLineWidth(1);
        }
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::CreateNewProject()
{
    const CompanyRecord card = CompanyCard();
    const QDateTime now = platform::now();
    const QString reference = QLocale::c().toString(now, QStringLiteral("MMM dd, yyyy h:mm:ss AP"));
    // Made and marked as the cart's in one write: a start after a hard end keeps the project the
    // cart had open, and deletes every other temporary one.
    gPriceDb->inTransaction([&] {
        gPriceDb->insertRow(QStringLiteral("Orders"),
            { { QStringLiteral("Reference"), reference }, { QStringLiteral("Date"), now },
                { QStringLiteral("Order Created"), now }, { QStringLiteral("Ship By Date"), now.date() },
                { QStringLiteral("Ship After Date"), now.date() },
                { QStringLiteral("Multiplier"), double(gDefaultMultiplier) },
                { QStringLiteral("Mark Up"), double(gDefaultMarkUp) },
                { QStringLiteral("MarkUp Method"), gDefaultMarkUpMethod },
                { QStringLiteral("Valid Days"), int(gDefaultValidDays) },
                { QStringLiteral("Terms"), gDefaultTerms },
                { QStringLiteral("Freight Notes"), gDefaultFreightTerms },
                { QStringLiteral("Order From"), OrderFromBlock(card) },
                { QStringLiteral("Motor 1725"), jetBool(true) },
                { QStringLiteral("Motor 60 Cycle"), jetBool(true) },
                { QStringLiteral("Active"), jetBool(true) }, { QStringLiteral("System"), jetBool(true) } });
        gOrderId = int32_t(gPriceDb->lastInsertId());
        MarkCartProject(*gPriceDb, gOrderId);
    });
    gProjectNotSaved = true;
}

void frmCart::ForgetNeverNamedProject()
{
    try {
        ForgetCartProject(*gPriceDb);
    } catch (const std::exception&) {
        // The end's deletes of the temporary projects clear the mark as well.
    }
}

void frmCart::Form_Activate()
{
    gCommandBarHeight = int16_t(PixelsToTwipsY(CommandBarsFrame1->height()));
    // An e-mailed order stays e-mailed across activations (the e-mail window's closing is one):
    // the closing reminders come back only once the cart changes.
    mActivated = true;
    Form_Resize();
    if (gOpenProjectOnActivate) {
        gOpenProjectOnActivate = false;
        OpenProject();
    }
    StyleCommandBars(this, CommandBarsFrame1);
    if (mSettingsRestored)
        return;
    try {
        const bool summary
            = GetSetting(QLatin1String(kSection), QLatin1String(kSummarySetting), QStringLiteral("1"))
                  .trimmed()
                  .toInt()
            != 0;
        // A change runs the box's handler once, through its signal.
        chkBlowerSummary->setChecked(summary);
        mSettingsRestored = true;
        mCartSortColumn
            = int16_t(GetSetting(QLatin1String(kSection), QLatin1String(kSortSetting), QStringLiteral("0"))
                          .trimmed()
                          .toInt());
        tgrdOrderDetails_HeadClick(mCartSortColumn);
        if (BenchHasFan()) {
            pvTree->setFocus();
            QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
            QApplication::sendEvent(pvTree, &home);
        }
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
}

void frmCart::Form_Resize()
{
    if (isMinimized() || mInResize)
        return;
    mInResize = true;
    try {
        const QRect frame = frameGeometry();
        CartWindowInput in;
        in.width = PixelsToTwipsX(frame.width());
        in.height = PixelsToTwipsY(frame.height());
        in.tabLeft = PixelsToTwipsX(ssTab->x());
        in.tabTop = PixelsToTwipsY(ssTab->y());
        in.closeWidth = PixelsToTwipsX(cmdClose->width());
        in.emailWidth = PixelsToTwipsX(cmdEmailOrder->width());
        in.barHeight = PixelsToTwipsY(CommandBarsFrame1->height());
        in.captionHeight = gCaptionHeight;
        in.borderWidth = gBorderWidth;
        in.marginX = gLayoutMarginX;
        in.marginY = gLayoutMarginY;
        const CartWindowLayout out = ArrangeCartWindow(in);
        if (out.resized) {
            // The outer size springs back; the frame around the client area keeps its size.
            resize(TwipsToPixelsX(out.width) - (frame.width() - width()),
                TwipsToPixelsY(out.height) - (frame.height() - height()));
        }
        ssTab->setGeometry(TwipsRect(
            out.tab.left, out.tab.top, std::max(0.0, out.tab.width), std::max(0.0, out.tab.height)));
        cmdClose->move(TwipsToPixelsX(out.closeLeft), TwipsToPixelsY(out.closeTop));
        cmdEmailOrder->move(TwipsToPixelsX(out.emailLeft), TwipsToPixelsY(out.closeTop));
        cmdClose->raise();
        cmdEmailOrder->raise();
        mTabLayoutPending.fill(true);
        CommandBarsFrame1->resize(width(), CommandBarsFrame1->height());
        ArrangeTab(int16_t(ssTab->currentIndex()));
    } catch (const std::exception& error) {
        ShowError(platform::ErrorText(error));
    }
    mInResize = false;
}

void frmCart::Form_QueryUnload(bool& cancel)
{
    // At the system's end nobody is there to answer: the closing asks nothing and keeps the work
    // as a user keeping it would, and the window goes whatever fails.
    const bool ending = platform::systemEnding();
    // At the end the machine's refusal (a full disk, another program holding the database) is said
    // once, as what the end does (`after`): nobody is there to make the change again.
    bool refusalSaid = false;
    const auto sayAtEnd
        = [&refusalSaid](const std::exception& error, const QString& outcome, const QString& after) {
              const QString refused = PriceWriteRefusalText(error, outcome, {});
              if (refused.isEmpty())
                  ShowError(PriceWriteFailureText(error));
              else if (!std::exchange(refusalSaid, true))
                  ShowError(refused + after);
          };
    try {
        // An edit still open in a grid cell is checked and stored before the closing asks anything:
        // its box (a refusal, a failed store) comes alone and first, and the closing's questions
        // follow once it is answered. A value the grid refused stays unstored, as when the cell is
        // left; one that could not be stored keeps the window open, as a project box's does.
        bool editLost = false;
        for (DataGrid* grid : { tgrdOrderDetails, tgrdCFM_SP_RPM, tgrdOrdersNonTarno }) {
            if (!grid || !grid->isEditing())
                continue;
            const QMetaObject::Connection failed = connect(
                grid->gridModel(), &DataGridModel::storeFailed, this, [&editLost] { editLost = true; });
            grid->commitPendingEdit();
            disconnect(failed);
        }
        if (editLost && !ending) {
            cancel = true;
            return;
        }

        if (BenchHasFan()) {
            const int16_t answer = ending
                ? int16_t(6)
                : AskYesNoCancel(QStringLiteral("You left a fan on the workbench.  Choose 'Yes' to place it "
                                                "in the cart, 'No' to discard it or "
                                                "'Cancel' to return to the workbench."));
            if (answer == 2) {
                cancel = true;
                ssTab->setCurrentIndex(kWorkbenchTab);
                return;
            }
            if (answer == 6) {
                if (!ending && !ConfirmMotorFound()) {
                    cancel = true;
                    return;
                }
                gBenchGroupId = -1;
                const QString model = cboList->currentText();
                // A fan moved from the cart whose first store is still owed goes back as its rows
                // stood, as the start after a kill puts it back: nobody saw it stored on the bench.
                bool putBackRefused = false;
                if (ending && PutBackUnstoredMoveFromCart(putBackRefused)) {
                    tellKeptAtSystemEnd(
                        QStringLiteral("Pricing: the workbench fan %1 put back in the cart as it was")
                            .arg(model));
                } else if (putBackRefused) {
                    // Its refusal has said that the fan stays on the bench for the next start.
                    KeepWorkbenchForNextStart(gOrderId);
                } else {
                    // A fan that could not be placed would be lost with the window: stay open. At
                    // the end its bench lines and kept input stay on disk as a kill leaves them,
                    // with its project, and the next start places it (or stops while the disk
                    // refuses the writes); the placing's refusal has said so.
                    const bool placed = PlaceBenchInCart(BenchAfterPlacing::Empty);
                    if (ending && !placed)
                        KeepWorkbenchForNextStart(gOrderId);
                    else if (ending)
                        tellKeptAtSystemEnd(
                            QStringLiteral("Pricing: the workbench fan %1 placed in the cart").arg(model));
                    else if (!placed) {
                        cancel = true;
                        return;
                    }
                }
            } else {
                // Discarded: the reminders below let events run, and a closing from them (the
                // system's end) must not place it after all.
                LeaveBenchEmpty();
            }
        }

        // What was typed into the project's boxes and the other items goes with the project; a
        // row that cannot be stored keeps the window open rather than dropping the edits. Stored
        // before the reminder, which compares the order as it now stands with the one sent. At
        // the end nobody can shorten a refused text: each row keeps everything else typed, the
        // refused box left as last stored.
        if (ending) {
            const auto store = [this, &sayAtEnd](const std::function<QStringList()>& write) {
                try {
                    for (const QString& refusal : write())
                        ShowError(refusal);
                } catch (const std::exception& error) {
                    sayAtEnd(error,
                        QStringLiteral(
                            "What was typed into the boxes of project \"%1\" could not be stored as "
                            "Zephal13 ended")
                            .arg(txtReference->text()),
                        kKeepsWhatWasStored);
                }
            };
            store([this] {
                QStringList refusals;
                gPriceDb->inTransaction([this, &refusals] {
                    refusals = datOrders->updateRecordLeavingOutRefused();
                    // The total the boxes hold adds a refused box's text (the Freight's, read as a
                    // figure), which stays as last stored: the row's totals are worked out from
                    // what it stores, in the same write.
                    if (!refusals.isEmpty() && datOrders->hasCurrent())
                        StoreProjectTotals(
                            *gPriceDb, int32_t(datOrders->recordset().number(QStringLiteral("[Order ID]"))));
                });
                return refusals;
            });
            store([this] { return datOrdersNonTarno->updateRecordLeavingOutRefused(); });
        } else {
            try {
                datOrders->updateRecord();
                datOrdersNonTarno->updateRecord();
            } catch (const std::exception& error) {
                ShowError(PriceWriteFailureText(error));
                cancel = true;
                return;
            }
        }

        // The reminders and the default multiplier are the user's to decide: not at the end.
        if (!ending) {
            // Yes to the e-mail reminder sends the order and keeps the window open.
            if (RemindToSendOrder()) {
                cancel = true;
                return;
            }
            if (mOpeningMultiplier != mCartMultiplier) {
                if (AskYesNo(QStringLiteral("Do you want to use ")
                        + vb::Format(double(mCartMultiplier), QStringLiteral("#%"))
                        + QStringLiteral(" as the new default Multiplier for all future quotations?"))
                    == 6) {
                    const double percent = BasisPercent(mCartMultiplier);
                    gPriceDb->updateRows(QStringLiteral("Settings"),
                        { { QStringLiteral("Multiplier"), percent } },
                        QStringLiteral("rowid = (select min(rowid) from [Settings])"));
                    gDefaultMultiplier = vb::Sng(percent);
                }
            }
        }

        if (gOrderId >= 0 && !mClosingPricingFile && UnsavedProjectHasLines()) {
            if (!ending) {
                SaveCartAsProject(this);
            } else {
                try {
                    KeepCartProjectUnderItsName();
                } catch (const std::exception& error) {
                    // It stays marked as the cart's, with what it holds, for the next start to keep.
                    KeepWorkbenchForNextStart(gOrderId);
                    sayAtEnd(error,
                        QStringLiteral(
                            "Pricing: project \"%1\", never named, could not be kept under its name "
                            "as Zephal13 ended")
                            .arg(txtReference->text()),
                        QStringLiteral("; it stays with its lines, and the next start keeps it."));
                    return;
                }
                // The title the window leaves says what became of the project.
                UpdateCaption();
                tellKeptAtSystemEnd(
                    QStringLiteral("Pricing: project \"%1\" kept with its lines")
                        .arg(platform::textOf(gPriceDb->scalar(
                            QStringLiteral("select [Reference] from [Orders] where [Order ID]=?"),
                            { gOrderId }))));
            }
        }
    } catch (const std::exception& error) {
        if (!ending) {
            ShowError(PriceWriteFailureText(error));
            return;
        }
        // Whatever stopped the closing, a project never named stays marked as the cart's: the next
        // start keeps it where it holds lines or a workbench fan, as this closing would have.
        if (gProjectNotSaved)
            KeepWorkbenchForNextStart(gOrderId);
        sayAtEnd(error,
            QStringLiteral("Pricing could not finish storing project \"%1\" as Zephal13 ended")
                .arg(txtReference->text()),
            kKeepsWhatWasStored);
    }
}

void frmCart::Form_Unload()
{
    // The cart no longer has its project open; a never-named one whose fan the end could not place
    // stays marked, so that the next start keeps it with the fan and places that.
    if (!gProjectNotSaved || WorkbenchKeptForNextStart() != gOrderId)
        ForgetNeverNamedProject();
    SaveSetting(QLatin1String(kSection), QLatin1String(kSummarySetting),
        QString::number(chkBlowerSummary->isChecked() ? 1 : 0));
    SaveSetting(QLatin1String(kSection), QLatin1String(kSortSetting), QString::number(mCartSortColumn));
    SaveRestoreWindow(this, true, kKeepWindowState);
    // Everything Pricing did is done, the closing's placing of the bench fan included.
    mSelectionKept.reset();
}
