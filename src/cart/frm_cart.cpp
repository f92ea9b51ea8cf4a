#include "cart/frm_cart.h"

#include "cart/frm_cart_controls.h"
#include "platform/gui/modal_runs.h"

#include "cart/bench_duty_boxes.h"
#include "cart/cart_globals.h"
#include "cart/cart_window_seam.h"
#include "platform/dialog_service.h"
#include "platform/gui/data_control.h"
#include "platform/gui/program_end.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "selection/current_selection.h"
#include "selection/product_tree.h"
#include "shell/globals.h"
#include "shell/gui/window_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using platform::named;
using platform::tabMovesOn;
using platform::TwipsRect;

namespace {

// The window's size in its design; it opens maximised the first time and as last closed after.
constexpr int kDesignWidth = 13800;
constexpr int kDesignHeight = 9600;

// The bar's access keys. One that several entries share (Alt+F is "Pricing &Files" and "&Fan to
// Clipboard") only chooses: it opens the first menu that carries it and never runs a command,
// which runs by its click or by Enter or Space once chosen. The keyboard's own shortcut dispatch
// would hand such a key to each entry in turn, running a command on every other press. A key that
// one command of the bar alone carries runs it, held with Alt or typed after Alt: the bar by
// itself would only highlight the command there.
class SharedAccessKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* bar = qobject_cast<QMenuBar*>(watched);
        if (!bar)
            return false;
        if (event->type() == QEvent::KeyPress)
            return runUniqueCommand(bar, static_cast<QKeyEvent*>(event));
        if (event->type() != QEvent::Shortcut || !static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        for (QAction* action : bar->actions()) {
            if (action->menu() && action->isVisible() && action->isEnabled()
                && QKeySequence::mnemonic(action->text()) == key) {
                bar->setActiveAction(action);
                break;
            }
        }
        return true;
    }

private:
    // A letter typed while the bar has the keyboard (after Alt): the one command carrying it runs
    // as Enter would run it chosen, the bar leaving the keyboard as Enter leaves it.
    static bool runUniqueCommand(QMenuBar* bar, const QKeyEvent* key)
    {
        if ((key->modifiers() & ~Qt::AltModifier) != Qt::NoModifier || key->text().size() != 1)
            return false;
        const QKeySequence mnemonic(Qt::ALT | QKeySequence(key->text().toUpper())[0].key());
        QList<QAction*> carrying;
        for (QAction* action : bar->actions())
            if (action->isVisible() && action->isEnabled()
                && QKeySequence::mnemonic(action->text()) == mnemonic)
                carrying << action;
        if (carrying.size() != 1 || carrying.first()->menu())
            return false;
        bar->setActiveAction(carrying.first());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(bar, &enter);
        return true;
    }
};

} // namespace

void frmCart::showModal()
{
    frmCart* form = instance();
    form->Form_Load();
    // A workbench load that failed has unloaded the window already.
    if (!sInstance || sInstance != form)
        return;
    // The user works in the window: the command that opened it does not hold up the system's end
    // while it is up, the commands run inside it do.
    platform::dialogService().showModal(form->objectName(), [form] {
        const platform::WorkFrame frame(form);
        return platform::runModal(*form);
    });
    // The close box, Escape and the close button unload it; a modal loop ended another way
    // (a test's scripted step) still leaves no window behind.
    if (sInstance == form)
        form->unload();
}

frmCart::frmCart(QWidget* parent)
    : UnloadableDialog(sInstance, parent,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCart"));
    setWindowTitle(QStringLiteral("Cart"));
    setModal(true);
    resize(TwipsRect(0, 0, kDesignWidth, kDesignHeight).size());

    datOrders = new platform::DataControl(this);
    datOrders->setObjectName(QStringLiteral("datOrders"));
    datOrderDetails = new platform::DataControl(this);
    datOrderDetails->setObjectName(QStringLiteral("datOrderDetails"));
    datOrdersNonTarno = new platform::DataControl(this);
    datOrdersNonTarno->setObjectName(QStringLiteral("datOrdersNonTarno"));
    datReports = new platform::DataControl(this);
    datReports->setObjectName(QStringLiteral("datReports"));
    KeepTotalsWithRows();

    createCommandBar();
    ssTab = named(new QTabWidget(this), "ssTab");
    ssTab->move(TwipsRect(60, 0, 0, 0).topLeft() + QPoint(0, CommandBarsFrame1->height()));
    tabWorkbench = named(new QWidget, "tabWorkbench");
    tabCart = named(new QWidget, "tabCart");
    tabOtherItems = named(new QWidget, "tabOtherItems");
    tabOrder = named(new QWidget, "tabOrder");
    tabQuotation = named(new QWidget, "tabQuotation");
    ssTab->addTab(tabWorkbench, QStringLiteral("Fan Workbench"));
    ssTab->addTab(tabCart, QStringLiteral("Cart"));
    ssTab->addTab(tabOtherItems, QStringLiteral("Other Items"));
    ssTab->addTab(tabOrder, QStringLiteral("Order"));
    ssTab->addTab(tabQuotation, QStringLiteral("Quotation"));

    cmdClose = named(new QPushButton(QStringLiteral("Save &&  Close Window"), this), "cmdClose",
        TwipsRect(0, 0, 2700, 350));
    cmdClose->setToolTip(QStringLiteral("Return to fan performance"));
    cmdClose->setAutoDefault(false);
    cmdEmailOrder = named(new QPushButton(QStringLiteral("Email Order to Brulex"), this), "cmdEmailOrder",
        TwipsRect(0, 0, 2200, 350));
    cmdEmailOrder->setAutoDefault(false);
    // Greyed until the order layout exists (connectOutput).
    cmdEmailOrder->setEnabled(false);
    cmdEmailOrder->setToolTip(QString::fromLatin1(kNotAvailableTip));

    createHiddenBoxes();
    createWorkbenchTab();
    createModelListControls();
    createCartTab();
    createOtherItemsTab();
    createOrderTab();
    createQuotationTab();
    bindControls();
    setUpCartGrid();
    setUpOrderGrid();
    setUpOtherItemsGrid();
    connectCartTab();
    connectQuoteTabs();
    connectLifecycle();
    connectTreeEvents();
    connectChoices();
    connectCheckRules();
    connectBenchCommands();
    connectOutput();
}

frmCart::~frmCart() = default;

void frmCart::createCommandBar()
{
    CommandBarsFrame1 = named(new QWidget(this), "CommandBarsFrame1");
    auto* layout = new QVBoxLayout(CommandBarsFrame1);
    layout->setContentsMargins(0, 0, 0, 0);
    mnuBar = named(new QMenuBar(CommandBarsFrame1), "mnuBar");
    mnuBar->setNativeMenuBar(false);
    mnuBar->installEventFilter(new SharedAccessKeys(mnuBar));
    layout->addWidget(mnuBar);

    auto command = [this](QMenu* menu, int id, const QString& caption) {
        QAction* action = menu ? menu->addAction(caption) : mnuBar->addAction(caption);
        action->setObjectName(QStringLiteral("mnuCommand%1").arg(id));
        mCommands.insert(id, action);
        connect(action, &QAction::triggered, this, [this, id] { CommandBarsFrame1_Execute(id); });
        return action;
    };

    mnuPricingFiles = named(new QMenu(QStringLiteral("Pricing &Files"), mnuBar), "mnuPricingFiles");
    mnuPricingFiles->setTitle(QStringLiteral("Pricing &Files"));
    mnuBar->addMenu(mnuPricingFiles);
    mCommands.insert(kCmdPricingFiles, mnuPricingFiles->menuAction());
    command(mnuPricingFiles, kCmdOpenProject, QStringLiteral("&Open an Existing Pricing File"));
    command(mnuPricingFiles, kCmdSaveNewProject, QStringLiteral("Save &New Pricing File"));
    command(mnuPricingFiles, kCmdExportProject, QStringLiteral("Export Project"));
    command(mnuPricingFiles, kCmdImportProject, QStringLiteral("Import Project"));
    mnuPricingFiles->addSeparator();
    command(mnuPricingFiles, kCmdClosePricingFile, QStringLiteral("&Close Pricing File"));
    command(nullptr, kCmdPricingPreferences, QStringLiteral("Pricing &Preferences"));
    mnuPricingTips = named(new QMenu(QStringLiteral("Pricing &Tips"), mnuBar), "mnuPricingTips");
    mnuBar->addMenu(mnuPricingTips);
    command(mnuPricingTips, kCmdGeneralPricingTips, QStringLiteral("General &Pricing Tips"));
    command(mnuPricingTips, kCmdSaveOpenTips, QStringLiteral("&Save/Open Pricing Files"));
    command(mnuPricingTips, kCmdEmailTips, QStringLiteral("&E-Mail Tips"));
    command(mnuPricingTips, kCmdClipboardTips, QStringLiteral("&Clipboard Tips"));
    command(nullptr, kCmdWebFreight, QStringLiteral("&Web Freight Information"));
    command(nullptr, kCmdFanToClipboard, QStringLiteral("&Fan to Clipboard"));

    // Project files are the projects part's; without it the two entries are greyed and say so.
    const auto greyUnless = [this](int id, bool available) {
        if (!available) {
            mCommands.value(id)->setEnabled(false);
            mCommands.value(id)->setToolTip(QString::fromLatin1(kNotAvailableTip));
        }
    };
    greyUnless(kCmdExportProject, bool(ProjectServices().exportProject));
    greyUnless(kCmdImportProject, bool(ProjectServices().importProject));

    // Styled before it is measured: the bar's bold font and padding make it taller.
    StyleCommandBars(this, CommandBarsFrame1);
    CommandBarsFrame1->setGeometry(0, 0, width(), mnuBar->sizeHint().height());
}

void frmCart::createHiddenBoxes()
{
    // The bound boxes that carry the pricing basis and the totals into the project row; the
    // user never sees them.
    auto hidden = [this](const char* name) {
        auto* box = named(new QLineEdit(this), name);
        box->hide();
        return box;
    };
    txtMultiplier = hidden("txtMultiplier");
    txtMarkUp = hidden("txtMarkUp");
    txtMarkUpMethod = hidden("txtMarkUpMethod");
    txtActive = hidden("txtActive");
    chkActive = named(new QCheckBox(QStringLiteral("Active Project"), this), "chkActive");
    chkActive->hide();
    txtTarnoPrice = hidden("txtTarnoPrice");
    txtTarnoCost = hidden("txtTarnoCost");
    txtNonTarnoCost = hidden("txtNonTarnoCost");
    txtTotalCost = hidden("txtTotalCost");
    txtTarnoQuote = hidden("txtTarnoQuote");
    txtNonTarnoQuote = hidden("txtNonTarnoQuote");
    txtTotalQuote = hidden("txtTotalQuote");
    lblTotalWeight = named(new QLabel(QStringLiteral("Total Weight"), this), "lblTotalWeight");
    lblTotalWeight->hide();
    txtTotalWeight = hidden("txtTotalWeight");
    txtOrderPDFFilename = hidden("txtOrderPDFFilename");
}

void frmCart::createWorkbenchTab()
{
    QWidget* tab = tabWorkbench;
    // First row: series and its two filters, the unit list price at the right.
    lblSeries = MakeCartLabel(tab, "lblSeries", QStringLiteral("Series:"), TwipsRect(120, 120, 700, 315));
    cboSeries = named(new QComboBox(tab), "cboSeries", TwipsRect(840, 120, 2700, 315));
    lblPhase = MakeCartLabel(tab, "lblPhase", QStringLiteral("Phase:"), TwipsRect(3600, 120, 660, 315));
    cboPhase = named(new QComboBox(tab), "cboPhase", TwipsRect(4280, 120, 1800, 315));
    lblSubGroups = MakeCartLabel(
        tab, "lblSubGroups", QStringLiteral("Configuration:"), TwipsRect(6140, 120, 1400, 315));
    cboSubGroups = named(new QComboBox(tab), "cboSubGroups", TwipsRect(7560, 120, 2500, 315));
    lblWorkbenchUnitListPrice
        = MakeCartLabel(tab, "lblWorkbenchUnitListPrice", QStringLiteral("Unit List Price:"),
            TwipsRect(10100, 120, 1500, 315), Qt::AlignRight | Qt::AlignVCenter);
    txtUnitPrice = MakeCartValueBox(tab, "txtUnitPrice", TwipsRect(11630, 120, 1300, 315));

    // Second row: the model, its quantity and tag, the extended price.
    cmdCrossReference = named(new QPushButton(QStringLiteral("Cross Reference"), tab), "cmdCrossReference",
        TwipsRect(120, 540, 1720, 350));
    lblWorkbenchModel
        = MakeCartLabel(tab, "lblWorkbenchModel", QStringLiteral("Model:"), TwipsRect(1900, 540, 600, 315));
    cboList = named(new QComboBox(tab), "cboList", TwipsRect(2520, 540, 2400, 315));
    lblWorkbenchQty
        = MakeCartLabel(tab, "lblWorkbenchQty", QStringLiteral("Qty:"), TwipsRect(5040, 540, 400, 315));
    cboQuantity = named(new QComboBox(tab), "cboQuantity", TwipsRect(5460, 540, 700, 315));
    lblTag = MakeCartLabel(tab, "lblTag", QStringLiteral("Tag:"), TwipsRect(6280, 540, 400, 315));
    txtTag = named(new QLineEdit(tab), "txtTag", TwipsRect(6700, 540, 1800, 315));
    lblWorkbenchExtdListPrice
        = MakeCartLabel(tab, "lblWorkbenchExtdListPrice", QStringLiteral("Extended List Price:"),
            TwipsRect(9700, 540, 1900, 315), Qt::AlignRight | Qt::AlignVCenter);
    txtExtendedPrice = MakeCartValueBox(tab, "txtExtendedPrice", TwipsRect(11630, 540, 1300, 315));

    // Third row: copying another cart fan's options, and what the motor choice lacks.
    lblCopyFrom = MakeCartLabel(
        tab, "lblCopyFrom", QStringLiteral("Copy Blower Options from:"), TwipsRect(120, 960, 2000, 315));
    cboCopyFrom = named(new QComboBox(tab), "cboCopyFrom", TwipsRect(2140, 960, 3000, 315));
    lblMotorStatus = MakeCartLabel(tab, "lblMotorStatus", QString(), TwipsRect(5190, 960, 5000, 420));
    // Two lines: a motor included but not mounted says so on its second.
    lblMotorStatus->setWordWrap(true);

    pvTree = named(new ProductTree(tab), "pvTree", TwipsRect(120, 1380, 7000, 4600));
    frameFanDescription = named(new QGroupBox(QStringLiteral("Fan Description"), tab), "frameFanDescription",
        TwipsRect(7170, 1380, 4500, 1600));
    txtBlowerNotes = tabMovesOn(
        named(new QPlainTextEdit(frameFanDescription), "txtBlowerNotes", TwipsRect(80, 300, 2900, 1220)));
    txtBlowerNotes->setReadOnly(true);
    picSeries = named(new QLabel(frameFanDescription), "picSeries", TwipsRect(3060, 300, 1360, 1220));
    picSeries->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picSeries->hide();
    frameOptionDescription = named(new QGroupBox(QStringLiteral("Option Description"), tab),
        "frameOptionDescription", TwipsRect(7170, 3040, 4500, 1500));
    txtDescription
        = named(new QLineEdit(frameOptionDescription), "txtDescription", TwipsRect(80, 300, 4340, 315));
    txtDescription->setReadOnly(true);
    txtNotes = tabMovesOn(
        named(new QPlainTextEdit(frameOptionDescription), "txtNotes", TwipsRect(80, 680, 2900, 740)));
    txtNotes->setReadOnly(true);
    imgOption = named(new QLabel(frameOptionDescription), "imgOption", TwipsRect(3060, 680, 1360, 1000));
    imgOption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgOption->hide();
    FrameUserNotes = named(new QGroupBox(QStringLiteral("User Notes"), tab), "FrameUserNotes",
        TwipsRect(7170, 4380, 4500, 1600));
    txtUserNotes = tabMovesOn(
        named(new QPlainTextEdit(FrameUserNotes), "txtUserNotes", TwipsRect(80, 300, 4340, 1220)));

    frameInputs = named(
        new QGroupBox(QStringLiteral("Performance"), tab), "frameInputs", TwipsRect(4100, 3500, 2970, 2430));
    // It lies over the tree's corner: the tree's lines must not show through it.
    frameInputs->setAutoFillBackground(true);
    // The duty typed by the user, then what the rating of that duty gives.
    const char* inputNames[] = { "txtWorkBenchCFM", "txtWorkBenchSP", "txtWorkBenchAltitude",
        "txtWorkBenchTemperature", "txtWorkBenchHP", "txtWorkBenchRPM", "txtWorkBenchSE" };
    // The duty and the power name their units in SI, where the boxes show and read them.
    const QString inputLabels[] = { BenchCaption(DutyFigure::Airflow, QStringLiteral("CFM:")),
        BenchCaption(DutyFigure::Pressure, QStringLiteral("SP:")),
        BenchCaption(DutyFigure::Elevation, QStringLiteral("Altitude:")),
        BenchCaption(DutyFigure::Temperature, QStringLiteral("Temp:")),
        BenchCaption(DutyFigure::Power, QStringLiteral("BHP:")), QStringLiteral("RPM:"),
        QStringLiteral("SE %:") };
    QLineEdit** inputs[] = { &txtWorkBenchCFM, &txtWorkBenchSP, &txtWorkBenchAltitude,
        &txtWorkBenchTemperature, &txtWorkBenchHP, &txtWorkBenchRPM, &txtWorkBenchSE };
    for (int i = 0; i < 7; ++i) {
        const int top = 280 + i * 300;
        MakeCartLabel(frameInputs, (QByteArray("lblWorkBenchInput") + QByteArray::number(i)).constData(),
            inputLabels[i], TwipsRect(100, top, 900, 285));
        *inputs[i] = i < 4 ? named(new QLineEdit(frameInputs), inputNames[i], TwipsRect(1050, top, 1800, 285))
                           : MakeCartValueBox(frameInputs, inputNames[i], TwipsRect(1050, top, 1800, 285));
    }
    // Standard air in the units on screen.
    txtWorkBenchTemperature->setText(StandardTemperatureText());
    txtWorkBenchAltitude->setText(QStringLiteral("0"));

    // Values of the bench model and flags of its series that other steps read; never shown.
    txtShaftDiameter = named(new QLineEdit(tab), "txtShaftDiameter");
    txtShaftDiameter->hide();
    txtModel = named(new QLineEdit(tab), "txtModel");
    txtModel->hide();
    chkDirectDriveOnWorkBench = named(new QCheckBox(QStringLiteral("DD"), tab), "chkDirectDriveOnWorkBench");
    chkDirectDriveOnWorkBench->hide();
    chkDrives = named(new QCheckBox(tab), "chkDrives");
    chkDrives->hide();
    // The two text colours of the motor choices: offered, and greyed because no motor has it.
    lblColourEnabled = named(new QLabel(tab), "lblColourEnabled");
    lblColourEnabled->hide();
    lblColourDisabled = named(new QLabel(tab), "lblColourDisabled");
    lblColourDisabled->hide();
    chkZephal = named(new QCheckBox(QStringLiteral("From Zephal Invisible"), tab), "chkZephal");
    chkZephal->hide();
    {
        QPalette palette = lblColourDisabled->palette();
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Disabled, QPalette::WindowText));
        lblColourDisabled->setPalette(palette);
    }

    cmdSendToCart = named(new QPushButton(QStringLiteral("Place in Cart"), tab), "cmdSendToCart",
        TwipsRect(120, 6100, 1600, 350));
    cmdCopy = named(new QPushButton(QStringLiteral("Place && Copy Fan"), tab), "cmdCopy",
        TwipsRect(1800, 6100, 1900, 350));
    cmdDeleteWorkBench = named(new QPushButton(QStringLiteral("Delete Fan"), tab), "cmdDeleteWorkBench",
        TwipsRect(3780, 6100, 1600, 350));
    cmdAddNew = named(
        new QPushButton(QStringLiteral("New Fan"), tab), "cmdAddNew", TwipsRect(5460, 6100, 1600, 350));
    for (QPushButton* button : { cmdCrossReference, cmdSendToCart, cmdCopy, cmdDeleteWorkBench, cmdAddNew })
        button->setAutoDefault(false);
}

void frmCart::bindControls()
{
    // The project row: the hidden pricing and total boxes and every project field shown.
    datOrders->bind(txtMultiplier, QStringLiteral("[Multiplier]"));
    datOrders->bind(txtMarkUp, QStringLiteral("[Mark Up]"));
    datOrders->bind(txtMarkUpMethod, QStringLiteral("[MarkUp Method]"));
    datOrders->bind(txtActive, QStringLiteral("[Active]"));
    datOrders->bind(txtTarnoPrice, QStringLiteral("[Tarno List]"));
    datOrders->bind(txtTarnoCost, QStringLiteral("[Tarno Cost]"));
    datOrders->bind(txtNonTarnoCost, QStringLiteral("[Non Tarno Cost]"));
    datOrders->bind(txtTotalCost, QStringLiteral("[Total Cost]"));
    datOrders->bind(txtTarnoQuote, QStringLiteral("[Tarno Quote]"));
    datOrders->bind(txtNonTarnoQuote, QStringLiteral("[Non Tarno Quote]"));
    datOrders->bind(txtTotalQuote, QStringLiteral("[Total Quote]"));
    datOrders->bind(txtReference, QStringLiteral("[Reference]"));
    datOrders->bind(txtProjectName, QStringLiteral("[Project Name]"));
    datOrders->bind(txtProjectNumber, QStringLiteral("[Project Number]"));
    datOrders->bind(txtLocation, QStringLiteral("[Location]"));
    datOrders->bind(txtEngineer, QStringLiteral("[Engineer]"));
    datOrders->bind(txtArchitect, QStringLiteral("[Architect]"));
    datOrders->bind(txtContractor, QStringLiteral("[Contractor]"));
    datOrders->bind(txtSubmittedBy, QStringLiteral("[Submitted By]"));
    datOrders->bind(txtFrom, QStringLiteral("[Order From]"));
    datOrders->bind(txtShipTo, QStringLiteral("[Ship To]"));
    datOrders->bind(txtProjectIDOrder, QStringLiteral("[Reference]"));
    datOrders->bind(txtPurchaseOrder, QStringLiteral("[Purchase Order]"));
    datOrders->bind(txtShipVia, QStringLiteral("[Ship Via]"));
    datOrders->bind(txtOtherInstructions, QStringLiteral("[Other Instructions]"));
    datOrders->bind(chkMotor1725, QStringLiteral("[Motor 1725]"));
    datOrders->bind(chkMotor60Cycle, QStringLiteral("[Motor 60 Cycle]"));
    datOrders->bind(txtCompany, QStringLiteral("[Company]"));
    datOrders->bind(txtPerson, QStringLiteral("[Contact]"));
    datOrders->bind(cboTerms, QStringLiteral("[Terms]"));
    datOrders->bind(txtValidDays, QStringLiteral("[Valid Days]"));
    datOrders->bind(cboFreight, QStringLiteral("[Freight Notes]"));
    datOrders->bind(txtFreight, QStringLiteral("[Freight]"));
    datOrders->bind(txtExceptionNotes, QStringLiteral("[Quotation Notes]"));
    // The order's dates are the project's: a day picked on the Order tab is stored with the row.
    datOrders->bind(dtOrderCreated, QStringLiteral("[Order Created]"));
    datOrders->bind(dtStartDateTime, QStringLiteral("[Ship By Date]"));
    datOrders->bind(dtDoNotShipBefore, QStringLiteral("[Ship After Date]"));

    // A box is spoken of by its label (a text too long for its field), not by the field it stores.
    const std::pair<const char*, QWidget*> labels[] = { { "lblReference", txtReference },
        { "lblProjectNumber", txtProjectNumber }, { "lblLocation", txtLocation },
        { "lblEngineer", txtEngineer }, { "lblArchitect", txtArchitect }, { "lblContractor", txtContractor },
        { "lblSubmittedBy", txtSubmittedBy }, { "lblFrom", txtFrom }, { "lblShipTo", txtShipTo },
        { "lblProjectIDOrder", txtProjectIDOrder }, { "lblPurchaseOrder", txtPurchaseOrder },
        { "lblShipVia", txtShipVia }, { "lblOtherInstructions", txtOtherInstructions },
        { "lblCompany", txtCompany }, { "lblPerson", txtPerson },
        { "lblProjectIDQuotation", txtProjectIDQuotation }, { "lblTerms", cboTerms },
        { "lblValidDays", txtValidDays }, { "lblFreightTerms", cboFreight },
        { "lblOrderCreated", dtOrderCreated }, { "lblShipByDate", dtStartDateTime },
        { "lblDoNotShipBefore", dtDoNotShipBefore } };
    for (const auto& [label, box] : labels) {
        if (auto* caption = findChild<QLabel*>(QLatin1String(label)))
            caption->setBuddy(box);
    }
    // The project name's label is the button that looks it up; the notes' is their frame.
    txtProjectName->setAccessibleName(cmdProjectLookUp->text());
    txtExceptionNotes->setAccessibleName(frameExceptionsNotes->title());
}

void frmCart::resizeEvent(QResizeEvent* event)
{
    UnloadableDialog::resizeEvent(event);
    Form_Resize();
}

void frmCart::changeEvent(QEvent* event)
{
    UnloadableDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
    else if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmCart::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    UnloadableDialog::keyPressEvent(event);
}

void frmCart::showEvent(QShowEvent* event)
{
    UnloadableDialog::showEvent(event);
    // Showing the window activates it; a desktop without a window manager never says so.
    if (!mActivated)
        Form_Activate();
}
