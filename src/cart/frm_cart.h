#pragma once
// frmCart, the cart window: one pricing project at a time on five tabs. The Workbench tab holds
// the fan being configured, the Cart tab the project's lines with their list, cost and quote and
// the project information, Other Items the items of other makers, the Order tab the order form
// and its fan list, the Quotation tab the quote fields, the price style and the pricing basis.
//
// The window is modal and has one instance; each opening loads it afresh (Form_Load) and closing
// unloads it. The project stays current between openings through gOrderId. The project row, its
// lines and its other items are reached through three data controls whose boxes and grids are
// bound to the price/order database; every total is recomputed from the stored rows
// (RecalculateTotals) after each change.
//
// Handlers keep their names and are public, so that tests drive the window. The sources are
// split by concern:
//   frm_cart.cpp                   instance, showing, the menu bar, the Workbench tab's controls
//   frm_cart_lifecycle.cpp         loading, activation, resizing, closing
//   frm_cart_layout.cpp            the lazy per-tab layout (cart_layout.h holds its arithmetic)
//   frm_cart_cart_tab.cpp          the Cart tab's controls
//   frm_cart_grid.cpp              the cart lines grid and "Hide Options and Accessories"
//   frm_cart_totals.cpp            the totals, weights and freight (cart_totals.h holds the sums)
//   frm_cart_pricing.cpp           the pricing basis and Recalculate (cart_pricing.h: the repricing)
//   frm_cart_tabs.cpp              tab changes, caption, project fields, pricing entries, Order grid
//   frm_cart_quote_tabs.cpp        the Other Items, Order and Quotation tabs' controls
//   frm_cart_commands.cpp          the cart commands: workbench, delete, other items, motor boxes, help
//   frm_cart_clipboard.cpp         the cart's fans or the bench fan on the clipboard as text
//   frm_cart_output.cpp            Preview and Print of the order, the quotation and the price sheet
//   frm_cart_email_order.cpp       the order e-mailed as PDF, and the reminders to send it
//   frm_cart_bench.cpp             New Fan, the workbench load and what the window asks of its bench
//   frm_cart_bench_commands.cpp    Place in Cart, Place & Copy Fan, Delete Fan, cross reference
//   frm_cart_copy_from.cpp         another cart fan's options and parts copied onto the bench fan
//   frm_cart_place.cpp             the bench fan placed in the cart (core/bench_place.h)
//   frm_cart_take_over.cpp         a handed-over selection taken onto the bench (core/bench_take_over.h)
//   frm_cart_bench_store.cpp       the bench's priced lines stored, its prices (core/bench_store.h)
//   frm_cart_restore.cpp           a cart group restored onto the bench, the tree ticked again
//                                  (core/bench_restore.h)
//   frm_cart_drive_pricing.cpp     the bench fan's belt drive and platform, selected unseen and priced
//   frm_cart_duty.cpp              the bench duty's rating, the no-motor guard, the bench reset
//   frm_cart_choices.cpp           the series, filter, model and quantity choices, rotation pickers
//   frm_cart_model_list.cpp        the model list and the motor of motorised model codes
//   frm_cart_tree.cpp              the workbench tree build and the order of its sections
//   frm_cart_tree_sections.cpp     the build's blower line, motor branch, options and parts
//   frm_cart_tree_accessories.cpp  the build's carbon filters, switches, drives and user group
//   frm_cart_tree_events.cpp       the tree's selection, click and collapse events, blower caption
//   frm_cart_check_rules.cpp       the rules applied when the user ticks or unticks a tree line
//   frm_cart_motor_choices.cpp     the motor lines the catalogue can supply, the mounting price
//   frm_cart_motor_status.cpp      the chosen motor, its price with drives and mounting, the status
// The workbench's data work lives apart from the window, in the widget-free library cart_core:
//   core/bench_core.h              the boxes left to show, the drive texts, the tree's lines
//   core/bench_place.*             the bench lines priced and written as a cart group
//   core/bench_take_over.*         a [Zephal Transfer] row taken onto the bench lines
//   core/bench_store.*             the bench's priced lines written to [Group Cursor], its prices
//   core/bench_restore.*           a cart group read onto the bench, the tree's lines ticked again

#include "cart/core/bench_core.h"
#include "engine/plenum_answers.h"
#include "platform/currency.h"
#include "shell/gui/single_window.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class ProductTree;
struct CartTotals;
struct ModelMotorCode;
struct BenchPlaceInput;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTime;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QVariant;
class QWidget;

namespace platform {
class DataControl;
class DataGrid;
class Report;
struct ReportRecords;
} // namespace platform

// The height in twips of the cart window's command bar, taken at every activation; the
// workbench layout reads it.
extern int16_t gCommandBarHeight;

// The tabs of ssTab.
inline constexpr int kWorkbenchTab = 0;
inline constexpr int kCartTab = 1;
inline constexpr int kOtherItemsTab = 2;
inline constexpr int kOrderTab = 3;
inline constexpr int kQuotationTab = 4;
inline constexpr int kCartTabCount = 5;

// Menu command ids of the cart window's command bar.
inline constexpr int kCmdPricingFiles = 1;
inline constexpr int kCmdOpenProject = 2;
inline constexpr int kCmdSaveNewProject = 3;
inline constexpr int kCmdClosePricingFile = 4;
inline constexpr int kCmdPricingPreferences = 5;
inline constexpr int kCmdGeneralPricingTips = 7;
inline constexpr int kCmdSaveOpenTips = 8;
inline constexpr int kCmdEmailTips = 9;
inline constexpr int kCmdClipboardTips = 10;
inline constexpr int kCmdWebFreight = 11;
inline constexpr int kCmdFanToClipboard = 12;
inline constexpr int kCmdExportProject = 1021;
inline constexpr int kCmdImportProject = 1022;

// The tool tip of a command whose window is not part of this version yet.
inline constexpr const char* kNotAvailableTip = "Not available in this version.";

class CurrentSelectionKept;

class frmCart : public UnloadableDialog, public SingleWindow<frmCart, WindowOwner::None> {
    Q_OBJECT
public:
    // The one instance, created on first use (not yet loaded: Form_Load fills it).
    friend SingleWindow;
    // Loads the window and shows it modally through the dialog seam; returns when it has
    // closed. A failed workbench load closes it before it is shown.
    static void showModal();
    ~frmCart() override;

    // ---- Life cycle (frm_cart_lifecycle.cpp) -------------------------------------------------
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    // The closing's questions; at the system's end (platform::systemEnding) it asks none and
    // never cancels: the bench fan is placed when it can be priced, the typed boxes are stored,
    // an unsaved project with lines is kept under its name, and each is said on stderr.
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload() override;
    // Adds the new temporary project row from the company card and the pricing defaults and
    // makes it current (gOrderId, gProjectNotSaved). Throws on a database failure.
    void CreateNewProject();
    // The cart no longer has a never-named project open: a start after a hard end deletes it with
    // the other temporary projects. A mark that cannot be cleared goes at the end's deletes.
    void ForgetNeverNamedProject();

    // ---- Layout (frm_cart_layout.cpp) --------------------------------------------------------
    // Lays out one tab when it is marked and the window has been activated; clears its mark.
    void ArrangeTab(int16_t tab);

    // ---- Totals (frm_cart_totals.cpp) --------------------------------------------------------
    void RecalculateTotals();
    // Shows the sums a write of the lines stored with them (StoreProjectTotals), as
    // RecalculateTotals shows what it reads: a command reads the project's lines for its totals
    // once.
    void ShowTotals(const CartTotals& totals);
    // The freight the quote total adds: what the Freight box's field stores of its text.
    double FreightFigure() const;
    // Every write through the lines' and the other items' data controls stores the project's
    // totals in its own transaction, and the window shows them.
    void KeepTotalsWithRows();
    void txtFreight_Change();
    void tgrdOrdersNonTarno_LostFocus();

    // ---- Cart lines grid (frm_cart_grid.cpp) -------------------------------------------------
    void chkBlowerSummary_Click();
    void tgrdOrderDetails_HeadClick(int column);
    void tgrdOrderDetails_DblClick();
    void tgrdOrderDetails_LostFocus();
    // The grid's column with this caption, -1 when none has it.
    int cartColumn(const QString& caption) const;

    // ---- Pricing basis (frm_cart_pricing.cpp) ------------------------------------------------
    void datOrders_Reposition();
    void datOrderDetails_Reposition();
    void cmdApply_Click();
    // Recalculate's work: true when the lines and the project row took the basis typed.
    bool ApplyTypedBasis();
    void cboMarkUpMethod_Click();
    void chkActive_Click();
    void cboFreight_Change();
    void cboFreight_Click();
    // The Recalculate rule: any of method, multiplier and mark-up differs from the stored basis.
    void UpdateApplyEnabled();

    // ---- The cart or the bench fan on the clipboard (frm_cart_clipboard.cpp) -----------------
    void CopyFansToClipboard();

    // ---- Tabs, caption, project fields, pricing entries (frm_cart_tabs.cpp) ------------------
    void ssTab_Click(int previousTab);
    void OpenProject();
    // The project now in gOrderId, chosen or imported, loaded on the Cart tab as a saved one.
    void ShowChosenProject();
    void UpdateCaption();
    void EnableCommand(bool enabled);
    void txtReference_Change();
    void txtCompany_Change();
    void txtPerson_Change();
    void txtTag_Change();
    void txtProjectIDOrder_Change();
    void txtProjectIDQuotation_Change();
    void txtNewMultiplier_Change();
    void txtNewMarkUp_Change();
    // False when the focus is sent back into the box.
    bool txtNewMultiplier_LostFocus();
    bool txtNewMarkUp_LostFocus();
    void UpDown1_UpClick();
    void UpDown1_DownClick();
    void UpDown4_UpClick();
    void UpDown4_DownClick();

    // ---- Cart commands (frm_cart_commands.cpp) -----------------------------------------------
    void CommandBarsFrame1_Execute(int id);
    void ClosePricingFile();
    // Whether the project has never been named and has cart lines, which go with it once it is
    // left: closing asks for a name, and so does opening another project.
    bool UnsavedProjectHasLines() const;
    // Before another project takes the window's place: a project never named that has cart lines
    // is offered for saving (Yes: the save dialog; No: left unsaved). False on Cancel: the user
    // stays in the cart and nothing else is opened.
    bool OfferToSaveProjectBeforeLeaving();
    // Asks for the project's name (SaveCartAsProject) from what the project boxes show, and
    // disables the save command whatever the answer; a project saved shows its name in the
    // boxes and its saved state in the caption at once.
    void SaveProjectUnderName();
    void ExportOpenProject();
    void ImportProjectFile();
    void cmdProjectLookUp_Click();
    void cmdSubmittal_Click();
    void cmdCombinedSubmittal_Click();
    // Brings the cart's multiplier and mark-up to the preferences' defaults after the
    // preferences dialog, and recalculates when either changed.
    void ApplyPricingPreferences();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdAdd_Click();
    void cmdDeleteNonTarno_Click();
    void chkMotor1725_Click();
    void chkMotor60Cycle_Click();
    void cmdMarkUpHelp_Click();
    void cmdClose_Click();

    // ---- The workbench (frm_cart_bench.cpp) --------------------------------------------------
    // New Fan: an empty bench for a new fan, or the handed-over fan.
    void cmdAddNew_Click();
    // Loads the fan gBenchGroupId (0 or more: a cart group; negative: the transfer row
    // gTransfer.Id) onto the bench; moveFromCart takes the group out of the cart.
    void LoadWorkbench(bool moveFromCart);
    // What the bench holds once its fan is in the cart: nothing, or what it showed (for Place &
    // Copy Fan an identical fan not yet in the cart).
    enum class BenchAfterPlacing { Empty, Unchanged };
    // Places the bench fan in the cart when gBenchGroupId is negative; false when that failed.
    // Empty empties the bench the moment the fan is in the cart, before any box of the placing
    // lets events run.
    bool PlaceBenchInCart(BenchAfterPlacing after = BenchAfterPlacing::Unchanged);
    // Sets the model list to no selection, so that no fan is on the bench: from here on no
    // closing, the system's end among them, finds a fan there to place. The project's bench
    // lines and kept input go from the disk with it, so that no start places the fan either.
    void LeaveBenchEmpty();
    // Deletes the project's bench lines and the placing input kept with them (a failure is told).
    void DropBenchLines();
    // Puts a fan moved from the cart whose first bench store is still owed back into the cart
    // as its rows stood, the bench left empty; false when the bench holds no such move, or when
    // it could not be put back (`refused`), which is told as what the system's end does with it.
    bool PutBackUnstoredMoveFromCart(bool& refused);
    // Keeps the placing input of the bench as the boxes now stand with the bench lines on disk
    // (a duty typed in changes no line, but the placing reads it); a tag its field refuses is left
    // as last stored, and told once for the text typed. While a fan moved from the cart still owes
    // its first store, this is that store.
    void KeepBenchPlacing();
    // What the placing reads of the bench as the boxes, the motor and the drive now stand, for
    // the group groupId (0: a new fan, or the group the bench lines carry).
    BenchPlaceInput BenchPlacingInput(int32_t groupId);
    // Tells the user that the bench shows no model, so nothing is placed in the cart.
    void TellNoFanToPlace();
    // Whether the project shown still has its row, so that a command may write under it. A
    // project removed behind the window (by another copy of the program) is refused in the one
    // box every writer shows, and false is returned: the command then writes nothing and leaves
    // what the user typed or ticked as the bench and the boxes show it.
    bool ProjectTakesWrites();
    // The hidden box the series picture is fitted through: the main window's, else this window's.
    QLabel* SeriesPictureScratchBox();
    // Asks whether the bench motor choice is complete enough to place the fan; false to go back.
    bool ConfirmMotorFound();
    // Whether a model is chosen on the bench (a fan is on the workbench).
    bool BenchHasFan() const;
    // A series is chosen and no model: the bench lines may still hold the model shown before.
    bool SeriesShownWithoutModel() const;
    // Asks the question whether the bench fan goes into the cart before another fan takes its
    // place, and places it on Yes; false when the caller stops (Cancel, the motor guard, or a
    // placing that failed), true when it goes on with an empty bench (the fan placed, or dropped
    // on No).
    bool OfferToPlaceBenchFan(const QString& question);

    // ---- Data controls -----------------------------------------------------------------------
    platform::DataControl* datOrders = nullptr;
    platform::DataControl* datOrderDetails = nullptr;
    platform::DataControl* datOrdersNonTarno = nullptr;
    platform::DataControl* datReports = nullptr;

    // ---- Window-wide controls ----------------------------------------------------------------
    QWidget* CommandBarsFrame1 = nullptr;
    QMenuBar* mnuBar = nullptr;
    QMenu* mnuPricingFiles = nullptr;
    QMenu* mnuPricingTips = nullptr;
    QTabWidget* ssTab = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdEmailOrder = nullptr;
    // Hidden boxes bound to the project row.
    QLineEdit* txtMultiplier = nullptr;
    QLineEdit* txtMarkUp = nullptr;
    QLineEdit* txtMarkUpMethod = nullptr;
    QLineEdit* txtActive = nullptr;
    QCheckBox* chkActive = nullptr;
    QLineEdit* txtTarnoPrice = nullptr;
    QLineEdit* txtTarnoCost = nullptr;
    QLineEdit* txtNonTarnoCost = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QLineEdit* txtTarnoQuote = nullptr;
    QLineEdit* txtNonTarnoQuote = nullptr;
    QLineEdit* txtTotalQuote = nullptr;
    QLabel* lblTotalWeight = nullptr;
    QLineEdit* txtTotalWeight = nullptr;
    QLineEdit* txtOrderPDFFilename = nullptr;

    // ---- Workbench tab (0) -------------------------------------------------------------------
    QWidget* tabWorkbench = nullptr;
    QLabel* lblSeries = nullptr;
    QComboBox* cboSeries = nullptr;
    QLabel* lblPhase = nullptr;
    QComboBox* cboPhase = nullptr;
    QLabel* lblSubGroups = nullptr;
    QComboBox* cboSubGroups = nullptr;
    QLabel* lblWorkbenchModel = nullptr;
    QComboBox* cboList = nullptr;
    QLabel* lblWorkbenchQty = nullptr;
    QComboBox* cboQuantity = nullptr;
    QLabel* lblWorkbenchUnitListPrice = nullptr;
    QLineEdit* txtUnitPrice = nullptr;
    QLabel* lblWorkbenchExtdListPrice = nullptr;
    QLineEdit* txtExtendedPrice = nullptr;
    QPushButton* cmdCrossReference = nullptr;
    QLabel* lblCopyFrom = nullptr;
    QComboBox* cboCopyFrom = nullptr;
    QLabel* lblMotorStatus = nullptr;
    ProductTree* pvTree = nullptr;
    QGroupBox* frameFanDescription = nullptr;
    QPlainTextEdit* txtBlowerNotes = nullptr;
    QGroupBox* frameOptionDescription = nullptr;
    QPlainTextEdit* txtNotes = nullptr;
    QGroupBox* FrameUserNotes = nullptr;
    QPlainTextEdit* txtUserNotes = nullptr;
    QLabel* lblTag = nullptr;
    QLineEdit* txtTag = nullptr;
    QGroupBox* frameInputs = nullptr;
    QLineEdit* txtWorkBenchCFM = nullptr;
    QLineEdit* txtWorkBenchSP = nullptr;
    QLineEdit* txtWorkBenchAltitude = nullptr;
    QLineEdit* txtWorkBenchTemperature = nullptr;
    QPushButton* cmdSendToCart = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdDeleteWorkBench = nullptr;
    QPushButton* cmdAddNew = nullptr;
    // The selected tree line's description and picture; the series picture.
    QLineEdit* txtDescription = nullptr;
    QLabel* imgOption = nullptr;
    QLabel* picSeries = nullptr;
    // The rating of the typed duty: required BHP, fan RPM, static efficiency.
    QLineEdit* txtWorkBenchHP = nullptr;
    QLineEdit* txtWorkBenchRPM = nullptr;
    QLineEdit* txtWorkBenchSE = nullptr;
    // Hidden: the bench model's shaft and model texts, the series' rating and drive flags, and
    // the two text colours of the motor choices.
    QLineEdit* txtShaftDiameter = nullptr;
    QLineEdit* txtModel = nullptr;
    QCheckBox* chkDirectDriveOnWorkBench = nullptr;
    QCheckBox* chkDrives = nullptr;
    QLabel* lblColourEnabled = nullptr;
    QLabel* lblColourDisabled = nullptr;
    // Hidden: ticking it runs New Fan.
    QCheckBox* chkZephal = nullptr;

    // ---- Cart tab (1) ------------------------------------------------------------------------
    QWidget* tabCart = nullptr;
    QGroupBox* frameCartInformation = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* txtProjectName = nullptr;
    QLineEdit* txtProjectNumber = nullptr;
    QLineEdit* txtLocation = nullptr;
    QLineEdit* txtEngineer = nullptr;
    QLineEdit* txtArchitect = nullptr;
    QPlainTextEdit* txtContractor = nullptr;
    QPlainTextEdit* txtSubmittedBy = nullptr;
    QPushButton* cmdProjectLookUp = nullptr;
    QCheckBox* chkBlowerSummary = nullptr;
    platform::DataGrid* tgrdOrderDetails = nullptr;
    QGroupBox* frameCartSummary = nullptr;
    QLabel* lblBlowerCount = nullptr;
    QLineEdit* txtBlowerCount = nullptr;
    QLabel* lblCartShipWeight = nullptr;
    QLineEdit* txtShipWeight = nullptr;
    QLabel* lblCartTarnoItemsList = nullptr;
    QLineEdit* txtCartTotalList = nullptr;
    QLabel* lblCartTarnoItemsCost = nullptr;
    QLineEdit* txtCartTotalCost = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSubmittal = nullptr;
    QPushButton* cmdCombinedSubmittal = nullptr;

    // ---- Other Items tab (2) -----------------------------------------------------------------
    QWidget* tabOtherItems = nullptr;
    QGroupBox* frameNonTarno = nullptr;
    platform::DataGrid* tgrdOrdersNonTarno = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDeleteNonTarno = nullptr;

    // ---- Order tab (3) -----------------------------------------------------------------------
    QWidget* tabOrder = nullptr;
    QLabel* lblFrom = nullptr;
    QPlainTextEdit* txtFrom = nullptr;
    QLabel* lblShipTo = nullptr;
    QPlainTextEdit* txtShipTo = nullptr;
    QLineEdit* txtProjectIDOrder = nullptr;
    QLineEdit* txtPurchaseOrder = nullptr;
    QLineEdit* txtShipVia = nullptr;
    QDateEdit* dtOrderCreated = nullptr;
    QDateEdit* dtStartDateTime = nullptr;
    QDateEdit* dtDoNotShipBefore = nullptr;
    QCheckBox* chkMotor1725 = nullptr;
    QCheckBox* chkMotor60Cycle = nullptr;
    QLabel* lblCfmSpRpm = nullptr;
    platform::DataGrid* tgrdCFM_SP_RPM = nullptr;
    QLabel* lblOtherInstructions = nullptr;
    QLineEdit* txtOtherInstructions = nullptr;
    QPushButton* cmdPreviewOrder = nullptr;
    QPushButton* cmdPrintOrder = nullptr;

    // ---- Quotation tab (4) -------------------------------------------------------------------
    QWidget* tabQuotation = nullptr;
    QGroupBox* frameQuoteInfo = nullptr;
    QLineEdit* txtCompany = nullptr;
    QLineEdit* txtPerson = nullptr;
    QLineEdit* txtProjectIDQuotation = nullptr;
    QComboBox* cboTerms = nullptr;
    QLineEdit* txtValidDays = nullptr;
    QLabel* lblFreightTerms = nullptr;
    QComboBox* cboFreight = nullptr;
    QGroupBox* framePriceSettings = nullptr;
    QWidget* frameInsidePriceSettings = nullptr;
    QLabel* lblTarnoItemsListTitle = nullptr;
    QLineEdit* txtTarnoPriceUnbound = nullptr;
    QLineEdit* txtNewMultiplier = nullptr;
    QToolButton* UpDown1Up = nullptr;
    QToolButton* UpDown1Down = nullptr;
    QLineEdit* txtNewMarkUp = nullptr;
    QToolButton* UpDown4Up = nullptr;
    QToolButton* UpDown4Down = nullptr;
    QComboBox* cboMarkUpMethod = nullptr;
    QPushButton* cmdMarkUpHelp = nullptr;
    QPushButton* cmdApply = nullptr;
    QGroupBox* FrameRightPriceSettings = nullptr;
    QWidget* FrameInsideRightPriceSettings = nullptr;
    QLineEdit* txtTarnoCostUnbound = nullptr;
    QLineEdit* txtTarnoQuoteUnbound = nullptr;
    QLineEdit* txtNonTarnoCostUnbound = nullptr;
    QLineEdit* txtNonTarnoQuoteUnbound = nullptr;
    QLineEdit* txtTotalCostUnbound = nullptr;
    QLineEdit* txtTotalQuoteBeforeFreightUnbound = nullptr;
    QLabel* lblFreightWeightCaption = nullptr;
    QLineEdit* txtFreight = nullptr;
    QLineEdit* txtTotalQuoteUnbound = nullptr;
    QGroupBox* frameQuotation = nullptr;
    std::array<QRadioButton*, 5> optPricing {};
    QPushButton* cmdPreviewQuotation = nullptr;
    QPushButton* cmdPrintQuotation = nullptr;
    QGroupBox* frameExceptionsNotes = nullptr;
    QPlainTextEdit* txtExceptionNotes = nullptr;

    // The command bar's entries by id.
    QHash<int, QAction*> mCommands;

    // ---- Window state ------------------------------------------------------------------------
    // The selection windows' fan, kept from the loading to the unloading: the workbench, the
    // kept lines' documents and their drive changes rate, choose drives and draw through the
    // selection's module state, and the selection gets its own fan back when the window goes.
    std::unique_ptr<CurrentSelectionKept> mSelectionKept;
    // Project and pricing basis: the stored basis as the window last read or applied it, which
    // the Recalculate rule compares the boxes with. The bench and the placing price at the basis
    // stored on the project's row (StoredProjectBasis), never at a copy kept from another project.
    float mCartMultiplier = 0;
    float mOpeningMultiplier = 0;
    float mMarkUpFraction = 0;
    int32_t mMarkUpMethod = 0;
    uint32_t mFieldBackColor = 0;
    // The order went out by e-mail in this opening of the window (set with mEmailedCart by
    // MarkOrderEmailed); it holds while the order says what mEmailedCart (SentOrderDigest) took.
    bool mOrderEmailed = false;
    QByteArray mEmailedCart;
    QString mCartSortOrder;
    int16_t mCartSortColumn = 0;
    bool mSettingsRestored = false;
    int16_t mSavedBlowerSummary = 1;
    std::array<bool, kCartTabCount> mTabLayoutPending {};
    bool mIgnoreTabClick = false;
    bool mActivated = false;
    bool mAbortLoad = false;
    // The bench fan was changed since it was loaded.
    bool mBenchChanged = false;

    // The fan on the workbench.
    int32_t mCursorGroupId = 0;
    int32_t mEditedFanRpm = 0;
    bool mBenchFromCart = false;
    bool mLoadingBench = false;
    bool mSkipModelClick = false;
    bool mBenchLoaded = false;
    QString mLastSeriesText;
    bool mUtilityBlowerSeries = false;
    bool mDirectDriveSeries = false;
    double mSuggestedMotorHp = 0;
    float mShaftDiameter = 0;
    // The plenum answers the bench fan was selected with: the search's at a take-over, the cart
    // line's when a kept fan is taken onto the bench; placing the fan keeps them on its line.
    PlenumAnswers mBenchPlenum;
    // What a fan taken onto the bench had set on its line outside the bench (the cart grid's tag
    // quantity, the submittal's do-not-print choices); a new fan has none.
    KeptLineEntries mBenchLineEntries;
    bool mDrivesWithoutMotor = false;
    bool mInsulatedCabinet = false;
    bool mInsulationAdder = false;

    // The chosen motor.
    bool mMotorSelected = false;
    float mMotorHp = 0;
    QString mMotorType;
    QString mMotorPhase;
    int16_t mMotorVolts = 0;
    int16_t mMotorRpm = 0;
    int16_t mMotorFrame = 0;

    // The motor handed over with the fan.
    float mTransferMotorHp = 0;
    QString mTransferMotorType;
    QString mTransferMotorPhase;
    int16_t mTransferMotorVolts = 0;
    int16_t mTransferMotorRpm = 0;
    int16_t mTransferMotorFrame = 0;

    // The drive of the bench fan.
    QString mDriveBelt;
    QString mDriveMotorPulley;
    QString mDriveBlowerPulley;
    QString mDriveFrame;
    QString mDriveBushing;
    QString mDrivePlatform;
    QString mDriveMotorPosition;
    QString mDriveTurnsOpen;
    QString mDriveMotorRpm;

    // The configuration tree's own.
    bool mPlatformNotAssembled = false;
    bool mNoRpmNoticeShown = false;
    // The model and motor HP the no-drive notice was last given for: it is given once for them,
    // not at every change of the tree.
    QString mNoDriveNoticeFor;
    // The series list's index changed in this pass of the event loop: the activation that follows
    // a user's pick is handled already.
    bool mSeriesClickRan = false;
    // The bench fan was told that its drives are not priced; the reset of the bench clears it.
    bool mDrivesNoticeShown = false;
    bool mUnmountedNotice = false;
    int16_t mRestaurantModelLine = 0;
    int16_t mRestaurantIncludedLine1 = 0;
    int16_t mRestaurantIncludedLine2 = 0;
    int16_t mRestaurantIncludedLine3 = 0;
    int16_t mDsBoxLine = 0;
    int16_t mDsCoverLine = 0;
    QString mMotorPartNumber;
    bool mTreeChecked = false;

    // ---- Members added by the cart tab, grid and totals (only here) --------------------------
    // The freight box in the required colour while it holds no amount.
    void ShowFreightRequired();

    // ---- Members added by the pricing, tabs and quotation tabs (only here) -------------------
    // The tab shown before the current one, for ssTab_Click.
    int mPreviousTab = 0;

    // ---- Members added by the life cycle, layout and commands (only here) --------------------
    // Form_Resize is running: the window's own spring-back resize must not run it again.
    bool mInResize = false;
    // Close Pricing File has asked for the project's name already: the closing asks no second time.
    bool mClosingPricingFile = false;

    // ---- Members added by the workbench tree (only here) -----------------------------------
    // Builds the fan's configuration tree in tv from the model chosen in cboList: the lines of
    // gTreeItems, the markers and the nodes (frm_cart_tree.cpp). bolDefaults is accepted and
    // changes nothing. A failure is shown and leaves the previous lines, markers and nodes.
    void PVLoadProducts2(ProductTree* tv, bool bolDefaults);
    // The build's sections on its running line count (the lines appended so far): the blower
    // line, motor branch and mounting line (false: no model chosen or no [Blowers] row, the build
    // ends); the options and parts; carbon filters, switches, drives and the user group, which
    // sets gTreeItemCount.
    bool PVLoadBlowerAndMotorLines(int16_t& line);
    void PVLoadOptionAndPartLines(int16_t& line);
    void PVLoadAccessoryLines(int16_t& line);
    // The motor status text and the priced motor captions of the tree.
    void UpdateMotorStatus();

    // ---- Members added by the tree sections (only here) --------------------------------------
    // The caption text of an option line: the text, unchanged (the part number and reference
    // are accepted for the callers that pass them).
    QString OptionCaption(const QString& partNumber, const QVariant& reference, const QString& text) const;
    // What the later sections of a build read of the chosen model's [Blowers] row, read once by
    // the first section.
    struct TreeModelRow {
        QString Series;
        QString Model;
        QString WheelSize; // as text, Null giving empty text
        bool Vfd = false; // Null reads as False
    };
    TreeModelRow mTreeModelRow;

    // ---- Members added by the line display, duty check and reset (only here) -----------------
    void pvTree_NodeSelected(int node);
    void pvTree_NodeClick(int node);
    void pvTree_NodeCollapse(int node);
    // The blower node's text: line 1's caption and its rotation in brackets when it has one.
    void ShowRotationInBlowerCaption();
    // Rates the bench model at the typed duty into the BHP, RPM and efficiency boxes.
    void RateWorkbenchFan();
    void txtWorkBenchAltitude_LostFocus();
    void txtWorkBenchCFM_LostFocus();
    void txtWorkBenchSP_LostFocus();
    void txtWorkBenchTemperature_LostFocus();
    void txtTag_LostFocus();
    void txtUserNotes_LostFocus();
    // A bench box's lost-focus handler, run for the focus leaving it as `reason` says. Left for a
    // click on (or the key of) a command that places the fan, which stores the tag and so refuses
    // it in its own box, the leaving tells no refusal of the tag: its box would take the click.
    void LeaveBenchBox(Qt::FocusReason reason, void (frmCart::*handler)());
    // Clears the bench's motor state and descriptions for a new fan, series or model.
    void ResetWorkbench();
    // Empties and hides the selected line's picture.
    void HideOptionPicture();
    // The box the selected line's picture is fitted into, and the hidden box that holds the
    // picture file at its natural size.
    QRect mOptionPictureArea;
    QLabel* mOptionPictureSource = nullptr;

    // ---- Members added by the series, model and quantity choice (only here) ------------------
    void cboSeries_GotFocus();
    void cboSeries_Click();
    void cboPhase_Click();
    void cboSubGroups_Click();
    void cboList_Click();
    // Asks the rotation and discharge of the models that have their own pickers; whether one was
    // asked. The bench is stored with each arrangement the picker shows; pickStored tells whether
    // the disk holds the fan with the one picked.
    bool ChooseRotationDischarge(bool& pickStored);
    void cboQuantity_Change();
    void cboQuantity_Click();
    // A workbench load is running: a load or New Fan started by the window messages it lets run
    // is refused.
    bool mInBenchLoad = false;
    // Lets pending window messages run inside a workbench load, without user input and without
    // storing the bench.
    void LetBenchMessagesRun();

    // ---- Members added by the check rules (only here) ----------------------------------------
    // The user ticked or unticked the node's box.
    void pvTree_NodeCheck(int node);
    // Set while a click on the tree is stored: takes the click back whole (the tree, and the motor
    // and drive chosen from it) when the bench lines cannot take it, before the store's box says
    // why, so that the ticks never show what the bench price leaves out.
    std::function<void()> mTakeBackUnstoredClick;

    // ---- Members added by the motor choice and status (only here) ----------------------------
    // Greys and offers the motor lines the catalogue can or cannot supply after the node's
    // check changed, and prices the mounting. With keepTicked a ticked line is never withdrawn.
    void UpdateMotorChoices(int node, bool keepTicked = false);
    // Brings the motor lines in step with the choices ticked on a bench just filled or with its
    // motor branch just opened, leaving every tick as it is.
    void FollowTickedMotorChoices();
    // Prices the mounting line for a motor of hp from its [Mounting] band (none: unpriced) and
    // shows its caption. Throws on a database failure.
    void PriceMotorMounting(float hp);
    // Prices the mounting line for the horsepower line ticked in the tree; nothing without a
    // mounting line or a ticked horsepower. Throws on a database failure.
    void PriceMountingOfTickedHp();
    // The node of a tree line; throws when the line has none.
    int MotorTreeNode(int line) const;
    // Sets the motor status label's text, in red or black.
    void ShowMotorStatus(const QString& text, bool red);
    // Unticks the mounting for a ticked horsepower that cannot be factory mounted (with the
    // notice), or ticks it again for a mountable one after such a notice.
    void ApplyMountingLimit(int hpLine);
    // The status label's text once a motor is found, by its price and the drives total; asks
    // for a call about the drives when a belt-drive model without mounting has a fan speed but
    // no drive priced.
    QString MotorStatusText(Currency motorPrice, Currency drivesTotal);
    // The "Motor/Drives" node's text: the caption with the motor and drives total when the motor
    // or the drives are priced, and the call for a motor quote when only the drives are.
    static QString MotorNodeText(const QString& caption, Currency motorPrice, Currency drivesTotal);

    // ---- Members added by the drive pricing and the bench store (only here) ------------------
    // The list price of the bench fan's belt drive and motor platform; usPrice selects the
    // "US Price" column, else "Canada Price".
    Currency PriceDrivesAndPlatform(bool usPrice);
    // The part number a drive text carries after its backslash (the whole text without one).
    static QString PartNumberAfterBackslash(const QString& text);
    // Writes the bench's priced lines into [Group Cursor] and shows the unit and extended
    // prices. False when the lines could not be written, told in a box as a failure of the
    // placing (forPlacing) or of the store, or withheld without a box (a move from the cart left
    // for the system's end to put back). A tag its field refuses is left out as last stored with
    // everything else stored (told once for the text typed, and by every placing), except in the
    // user's own placing, which it refuses. sayRefusal false leaves a refused store's box to the
    // store that follows it.
    bool StoreBenchToGroupCursor(bool forPlacing = false, bool sayRefusal = true);
    // Tells the refusal of the tag typed, unless it was told for this text already: the writes
    // after it leave the tag out without a word while the box holds it. Nothing is told while a
    // bench box is left for a command that places the fan (it refuses the tag in its own box).
    void SayTagRefusal(const QString& refusal);
    // The refusal of the tag in its box was told; typing in the box clears it.
    bool mTagRefusalSaid = false;
    // A bench box is being left for a command that places the fan.
    bool mBoxLeftForPlacing = false;
    // The bench's unit and extended prices of the lines the disk holds (none without lines).
    void ShowStoredBenchPrices();
    // The bench's drive as its texts.
    BenchDriveTexts BenchDrive() const;
    // Whether the drive result was chosen for the bench's motor: its horsepower, and its frame
    // by the shaft of the NEMA pair. A drive for another motor is chosen again, by the bench's
    // pricing and by Place in Cart alike.
    bool DriveFitsBenchMotor() const;

    // ---- Members added by the take-over of a handed-over fan (only here) ---------------------
    // The load's step for a handed-over selection: the [Zephal Transfer] row gTransfer.Id onto
    // the bench with its motor. False when the fan's model cannot be priced: the load ends there
    // (mAbortLoad is set and the message shown).
    bool LoadTransferOntoBench();

    // ---- Members added by the restore of a cart group and of the tree (only here) ------------
    // The load's step for the cart group gBenchGroupId: its rows become the bench lines (and
    // leave the cart when moveFromCart), its model and series are chosen, the tree ticked again.
    void LoadCartGroupOntoBench(bool moveFromCart);
    // The cart fan of the group as the grid lists it: its model, with its tag when it has one.
    QString ShownFanName(int32_t groupId) const;
    // Ticks the freshly built tree from the bench lines of [Group Cursor]. motorCarriedOver: the
    // bench's motor line is the one the take-over chose for a handed-over fan, not the user's.
    // cartFanQuantity: the lines are a cart group's of that many fans, whose part and option
    // lines keep their quantities (0: they are not).
    void RestoreBenchFromGroupCursor(bool motorCarriedOver = false, double cartFanQuantity = 0);

    // ---- Members added by the workbench commands and copying options (only here) -------------
    void cmdSendToCart_Click();
    void cmdCopy_Click();
    void cmdDeleteWorkBench_Click();
    void cmdCrossReference_Click();
    void chkZephal_Click();
    void pvTree_NodeDblClick(int node);
    // No ticked line of the tree names a "Motor Adapter".
    bool MotorAdapterMissing() const;
    void cboCopyFrom_Click();
    // The copy's writes, whole or not at all: the bench's part and option lines replaced by
    // those of the cart fan groupId (parts only when the bench series or model has any in
    // [Part Index], options likewise), and the user lines brought back to quantities per fan
    // for the restore that follows. Throws on a database failure.
    void CopyGroupOptionsToBench(int32_t groupId);
    // The path of a clip of the help folder, found without regard to letter case.
    static QString HelpClipPath(const QString& clip);

    // ---- Members added by the model list and motorised codes (only here) ---------------------
    // Makes the hidden model-list controls (the shaft-size flag of the series and the chosen
    // model's description); once, after the Workbench tab's controls.
    void createModelListControls(); // frm_cart_model_list.cpp
    // Fills cboList with the chosen series' models under the shown filters and the price list in
    // use, choosing the model chosen before again when it is still listed. Query failures reach
    // the caller (platform::DbError).
    void FillModelList();
    // Reads the motor of a motorised model code into the record; false for other series.
    bool DecodeMotorisedModel(ModelMotorCode& code);
    // Ticked for a series listed with its shaft sizes.
    QCheckBox* chkMultiShaftSeries = nullptr;
    QLineEdit* txtBlowerDescription = nullptr;

    // ---- Members added by the quotation and order output (only here) ------------------------
    // The output modes of PrintQuotationOrOrder.
    static constexpr int16_t kOutputPreview = -1;
    static constexpr int16_t kOutputPrint = 0;
    static constexpr int16_t kOutputPdf = 1;
    // The one output operation behind Preview, Print and the e-mailed order (frm_cart_output.cpp):
    // the tab that is current and the mode choose what runs; the PDF goes to txtOrderPDFFilename.
    // False when it stopped short of its output and has told why in a box of its own (a refusal,
    // a failure), so that a caller adds no second box about what was not made.
    bool PrintQuotationOrOrder(int16_t mode);
    // Tells that the cart has no line to output: "Cart is empty", and why when the project holds
    // other makers' items only.
    void TellCartEmpty();
    void TellProjectGone();
    void cmdPreviewOrder_Click();
    void cmdPrintOrder_Click();
    // Writes the order as PDF into Reports/Email and opens the e-mail window on it
    // (frm_cart_email_order.cpp).
    void cmdEmailOrder_Click();
    // The e-mailed order's file for that moment: Reports/Email/ZephalOrder_ + month and day as
    // "mmdd" + whole seconds since midnight + ".pdf", in the data folder.
    static QString OrderPdfPath(const QDateTime& moment);
    // The closing's two order reminders, unless the order went out by e-mail and the cart has
    // not changed since; true when the user chose to e-mail the order (the e-mail has run and the
    // closing is cancelled).
    bool RemindToSendOrder();
    // The cart's order as its lines now stand has gone out by e-mail.
    void MarkOrderEmailed();
    // The e-mail window sent the order: the project keeps the fingerprint of the whole order.
    void KeepOrderSent();
    // Whether the order went out by e-mail (in this opening, or sent as the project keeps it) and
    // nothing it says changed since: no line of the cart added, removed or changed, no field of
    // the project the order prints. A cart that cannot be read counts as changed: the user is
    // asked rather than not.
    bool OrderEmailedUnchanged() const;
    // Whether the project shown was removed behind the window (false when that cannot be read).
    bool ProjectGoneBehind() const;
    // An output's refusal of a project removed behind the window (the grid and the bench still
    // show what it held): told in the outputs' box, and false returned.
    bool ProjectStillThereForOutput();
    // The project just opened: a sent-order mark of an earlier version, which covers the lines
    // only, is made anew over the whole order while the lines are as it recorded them.
    void RenewSentOrderMark();
    // The order layout of a running output (null otherwise); a preview's tools are reached
    // through it.
    platform::Report* mOutputReport = nullptr;
    // Connects and enables the output buttons; they stay greyed until the order layout exists.
    void connectOutput();
    void cmdPreviewQuotation_Click();
    void cmdPrintQuotation_Click();
    // The price style chosen on the Quotation tab: the index of the ticked optPricing (4 when
    // none is).
    int PriceStyle() const;
    // Whether every layout of that price style's document is registered.
    static bool QuotationLayoutsExist(int style);
    // The Quotation tab's Preview and Print for the chosen style: enabled when its layouts
    // exist, greyed with their tip otherwise (frm_cart_quote_tabs.cpp).
    void UpdateQuotationOutput();
    // The Quotation tab's output once its records are read: the fans numbered by accessory set,
    // then the style's detail layout behind its cover, previewed or printed. Failures throw.
    void PrintQuotation(int16_t mode, const platform::ReportRecords& records, const QVariant& orderId);
    // The Fan Workbench tab's list-price sheet, previewed or printed. Failures throw.
    void PrintFanPricing(int16_t mode);
    // The rep cover's ten price fields from the window's price boxes; the internal style leaves
    // the last five empty. A field the layout lacks throws.
    void FillRepReportFields(platform::Report& cover, bool repCost) const;
    // Shows the report modally (mode -1) or prints it without a dialog (0); mOutputReport
    // holds it meanwhile. A failed print is shown through the error box.
    void PreviewOrPrint(platform::Report& report, int16_t mode);
    // Ctrl+P prints and Ctrl+Shift+P previews the current tab's output (frm_cart_commands.cpp):
    // on the Order and Quotation tabs what their buttons do, and only while those are enabled.
    void createOutputShortcuts();
    void OutputShortcut(int16_t mode);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Escape closes no part of Pricing: the window closes by its close box, its button and its
    // menu only, each with the closing's questions.
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit frmCart(QWidget* parent = nullptr);
    // The controls of each part of the window, made once by the constructor.
    void createCommandBar(); // frm_cart.cpp
    void createHiddenBoxes(); // frm_cart.cpp
    void createWorkbenchTab(); // frm_cart.cpp
    void createCartTab(); // frm_cart_cart_tab.cpp
    void createOtherItemsTab(); // frm_cart_quote_tabs.cpp
    void createOrderTab(); // frm_cart_quote_tabs.cpp
    void createQuotationTab(); // frm_cart_quote_tabs.cpp
    // Bindings and handler connections, after every control exists.
    void bindControls(); // frm_cart.cpp
    void connectCartTab(); // frm_cart_cart_tab.cpp
    void connectQuoteTabs(); // frm_cart_quote_tabs.cpp
    void connectLifecycle(); // frm_cart_lifecycle.cpp
    void setUpCartGrid(); // frm_cart_grid.cpp: columns, fetch, edits
    void setUpOrderGrid(); // frm_cart_tabs.cpp: columns, row colour, description
    void setUpOtherItemsGrid(); // frm_cart_quote_tabs.cpp
    void connectTreeEvents(); // frm_cart_tree_events.cpp: tree events and the duty boxes
    void connectChoices(); // frm_cart_choices.cpp: series, filters, model, quantity
    void connectCheckRules(); // frm_cart_check_rules.cpp: the tree's check event
    void connectBenchCommands(); // frm_cart_bench_commands.cpp: the bench's buttons, copy-from

    // Set while a handler writes a box whose own change handler must not run again.
    bool mInHandler = false;
};
