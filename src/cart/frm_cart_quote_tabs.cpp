// The controls of the Other Items, Order and Quotation tabs.
#include "cart/frm_cart.h"

#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/widget_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using platform::named;

void frmCart::createOtherItemsTab()
{
    QWidget* tab = tabOtherItems;
    frameNonTarno = named(new QGroupBox(QStringLiteral("Other Items for the Project"), tab), "frameNonTarno");
    tgrdOrdersNonTarno = named(new platform::DataGrid(datOrdersNonTarno, frameNonTarno), "tgrdOrdersNonTarno");
    cmdAdd = named(new QPushButton(QStringLiteral("&Add New"), frameNonTarno), "cmdAdd");
    cmdDeleteNonTarno = named(new QPushButton(QStringLiteral("&Delete"), frameNonTarno), "cmdDeleteNonTarno");
}

void frmCart::createOrderTab()
{
    QWidget* tab = tabOrder;
    lblFrom = named(new QLabel(QStringLiteral("From:"), tab), "lblFrom");
    txtFrom = named(new QPlainTextEdit(tab), "txtFrom");
    lblShipTo = named(new QLabel(QStringLiteral("Ship To:"), tab), "lblShipTo");
    txtShipTo = named(new QPlainTextEdit(tab), "txtShipTo");
    txtProjectIDOrder = named(new QLineEdit(tab), "txtProjectIDOrder");
    txtPurchaseOrder = named(new QLineEdit(tab), "txtPurchaseOrder");
    txtShipVia = named(new QLineEdit(tab), "txtShipVia");
    dtOrderCreated = named(new QDateEdit(tab), "dtOrderCreated");
    dtStartDateTime = named(new QDateEdit(tab), "dtStartDateTime");
    dtDoNotShipBefore = named(new QDateEdit(tab), "dtDoNotShipBefore");
    chkMotor1725 = named(new QCheckBox(QStringLiteral("All Motors Approx 1725 RPM"), tab), "chkMotor1725");
    chkMotor60Cycle = named(new QCheckBox(QStringLiteral("60 Cycle"), tab), "chkMotor60Cycle");
    lblCfmSpRpm = named(new QLabel(QStringLiteral("CFM && SP or RPM Info:"), tab), "lblCfmSpRpm");
    tgrdCFM_SP_RPM = named(new platform::DataGrid(datOrderDetails, tab), "tgrdCFM_SP_RPM");
    lblOtherInstructions = named(new QLabel(QStringLiteral("Other Instructions:"), tab), "lblOtherInstructions");
    txtOtherInstructions = named(new QLineEdit(tab), "txtOtherInstructions");
    cmdPreviewOrder = named(new QPushButton(QStringLiteral("Pre&view"), tab), "cmdPreviewOrder");
    cmdPrintOrder = named(new QPushButton(QStringLiteral("&Print"), tab), "cmdPrintOrder");
}

void frmCart::createQuotationTab()
{
    QWidget* tab = tabQuotation;
    frameQuoteInfo = named(new QGroupBox(QStringLiteral("Quote Info"), tab), "frameQuoteInfo");
    txtCompany = named(new QLineEdit(frameQuoteInfo), "txtCompany");
    txtPerson = named(new QLineEdit(frameQuoteInfo), "txtPerson");
    txtProjectIDQuotation = named(new QLineEdit(frameQuoteInfo), "txtProjectIDQuotation");
    cboTerms = named(new QComboBox(frameQuoteInfo), "cboTerms");
    txtValidDays = named(new QLineEdit(frameQuoteInfo), "txtValidDays");
    lblFreightTerms = named(new QLabel(QStringLiteral("Freight Terms"), frameQuoteInfo), "lblFreightTerms");
    cboFreight = named(new QComboBox(frameQuoteInfo), "cboFreight");
    framePriceSettings = named(new QGroupBox(QStringLiteral("Cost and Quote Basis"), tab), "framePriceSettings");
    frameInsidePriceSettings = named(new QWidget(framePriceSettings), "frameInsidePriceSettings");
    QWidget* basis = frameInsidePriceSettings;
    lblTarnoItemsListTitle = named(new QLabel(QStringLiteral("Brulex Items, List"), basis), "lblTarnoItemsListTitle");
    txtTarnoPriceUnbound = named(new QLineEdit(basis), "txtTarnoPriceUnbound");
    txtNewMultiplier = named(new QLineEdit(basis), "txtNewMultiplier");
    UpDown1Up = named(new QToolButton(basis), "UpDown1Up");
    UpDown1Down = named(new QToolButton(basis), "UpDown1Down");
    txtNewMarkUp = named(new QLineEdit(basis), "txtNewMarkUp");
    UpDown4Up = named(new QToolButton(basis), "UpDown4Up");
    UpDown4Down = named(new QToolButton(basis), "UpDown4Down");
    cboMarkUpMethod = named(new QComboBox(basis), "cboMarkUpMethod");
    cmdMarkUpHelp = named(new QPushButton(basis), "cmdMarkUpHelp");
    cmdApply = named(new QPushButton(QStringLiteral("Recalc&ulate"), basis), "cmdApply");
    FrameRightPriceSettings = named(new QGroupBox(QStringLiteral("Cost and Quote Values"), tab), "FrameRightPriceSettings");
    FrameInsideRightPriceSettings = named(new QWidget(FrameRightPriceSettings), "FrameInsideRightPriceSettings");
    QWidget* values = FrameInsideRightPriceSettings;
    txtTarnoCostUnbound = named(new QLineEdit(values), "txtTarnoCostUnbound");
    txtTarnoQuoteUnbound = named(new QLineEdit(values), "txtTarnoQuoteUnbound");
    txtNonTarnoCostUnbound = named(new QLineEdit(values), "txtNonTarnoCostUnbound");
    txtNonTarnoQuoteUnbound = named(new QLineEdit(values), "txtNonTarnoQuoteUnbound");
    txtTotalCostUnbound = named(new QLineEdit(values), "txtTotalCostUnbound");
    txtTotalQuoteBeforeFreightUnbound = named(new QLineEdit(values), "txtTotalQuoteBeforeFreightUnbound");
    lblFreightWeightCaption = named(new QLabel(values), "lblFreightWeightCaption");
    txtFreight = named(new QLineEdit(values), "txtFreight");
    txtTotalQuoteUnbound = named(new QLineEdit(values), "txtTotalQuoteUnbound");
    frameQuotation = named(new QGroupBox(QStringLiteral("View/Print Quotation"), tab), "frameQuotation");
    const char* styles[] = { "Marked-up for Contractor", "Rep Cost", "No Pricing", "Tarno/Brulex Use Only",
        "Brulex Quotation" };
    for (int i = 0; i < 5; ++i)
        optPricing[size_t(i)] = named(new QRadioButton(QString::fromLatin1(styles[i]), frameQuotation),
            QStringLiteral("optPricing_%1").arg(i));
    cmdPreviewQuotation = named(new QPushButton(QStringLiteral("Pre&view"), frameQuotation), "cmdPreviewQuotation");
    cmdPrintQuotation = named(new QPushButton(QStringLiteral("&Print"), frameQuotation), "cmdPrintQuotation");
    frameExceptionsNotes = named(new QGroupBox(QStringLiteral("Exceptions and Notes"), tab), "frameExceptionsNotes");
    txtExceptionNotes = named(new QPlainTextEdit(frameExceptionsNotes), "txtExceptionNotes");
}

void frmCart::setUpOtherItemsGrid() { }
void frmCart::connectQuoteTabs() { }
