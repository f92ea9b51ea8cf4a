// The Cart tab's controls: the project information, the lines grid, its summary strip and the
// per-fan buttons.
#include "cart/frm_cart.h"

#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/widget_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::named;

void frmCart::createCartTab()
{
    QWidget* tab = tabCart;
    frameCartInformation = named(new QGroupBox(QStringLiteral("Project Information"), tab), "frameCartInformation");
    txtReference = named(new QLineEdit(frameCartInformation), "txtReference");
    txtProjectName = named(new QLineEdit(frameCartInformation), "txtProjectName");
    txtProjectNumber = named(new QLineEdit(frameCartInformation), "txtProjectNumber");
    txtLocation = named(new QLineEdit(frameCartInformation), "txtLocation");
    txtEngineer = named(new QLineEdit(frameCartInformation), "txtEngineer");
    txtArchitect = named(new QLineEdit(frameCartInformation), "txtArchitect");
    txtContractor = named(new QPlainTextEdit(frameCartInformation), "txtContractor");
    txtSubmittedBy = named(new QPlainTextEdit(frameCartInformation), "txtSubmittedBy");
    cmdProjectLookUp = named(new QPushButton(QStringLiteral("Project Name"), frameCartInformation), "cmdProjectLookUp");
    chkBlowerSummary = named(new QCheckBox(QStringLiteral("Hide Options and Accessories"), tab), "chkBlowerSummary");
    tgrdOrderDetails = named(new platform::DataGrid(datOrderDetails, tab), "tgrdOrderDetails");
    frameCartSummary = named(new QGroupBox(tab), "frameCartSummary");
    lblBlowerCount = named(new QLabel(QStringLiteral("Number of Fans"), frameCartSummary), "lblBlowerCount");
    txtBlowerCount = named(new QLineEdit(frameCartSummary), "txtBlowerCount");
    lblCartShipWeight = named(new QLabel(QStringLiteral("Ship Weight:"), frameCartSummary), "lblCartShipWeight");
    txtShipWeight = named(new QLineEdit(frameCartSummary), "txtShipWeight");
    lblCartTarnoItemsList = named(new QLabel(QStringLiteral("Tarno Items, List"), frameCartSummary), "lblCartTarnoItemsList");
    txtCartTotalList = named(new QLineEdit(frameCartSummary), "txtCartTotalList");
    lblCartTarnoItemsCost = named(new QLabel(QStringLiteral("Tarno Items, Cost"), frameCartSummary), "lblCartTarnoItemsCost");
    txtCartTotalCost = named(new QLineEdit(frameCartSummary), "txtCartTotalCost");
    cmdEdit = named(new QPushButton(QStringLiteral("Place on Workbench"), tab), "cmdEdit");
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete Fan"), tab), "cmdDelete");
    cmdSubmittal = named(new QPushButton(QStringLiteral("Submittal"), tab), "cmdSubmittal");
    cmdCombinedSubmittal = named(new QPushButton(QStringLiteral("Combined Submittal"), tab), "cmdCombinedSubmittal");
}

void frmCart::connectCartTab() { }
