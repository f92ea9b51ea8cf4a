// The Cart tab's controls: the project information, the lines grid, its summary strip and the
// per-fan buttons. Positions are the window's design in twips; the tab's layout stretches the
// frames, the grid and the summary row to the window.
#include "cart/frm_cart.h"

#include "cart/cart_window_seam.h"

#include "cart/frm_cart_controls.h"

#include "platform/gui/data_control.h"
#include "platform/gui/data_grid.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using platform::named;
using platform::tabMovesOn;
using platform::TwipsRect;

namespace {

// The summary figures are computed, never typed.
QLineEdit* FigureBox(QWidget* parent, const char* name, QRect box)
{
    auto* figure = MakeCartValueBox(parent, name, box);
    figure->setText(QStringLiteral("0"));
    figure->setFocusPolicy(Qt::ClickFocus);
    return figure;
}

} // namespace

void frmCart::createCartTab()
{
    QWidget* tab = tabCart;

    // The project: reference, name and number, place and the people on it.
    frameCartInformation = named(new QGroupBox(QStringLiteral("Project Information"), tab),
        "frameCartInformation", TwipsRect(120, 60, 11500, 1860));
    QWidget* info = frameCartInformation;
    MakeCartLabel(info, "lblReference", QStringLiteral("Project ID:"), TwipsRect(120, 300, 1500, 300));
    txtReference = named(new QLineEdit(info), "txtReference", TwipsRect(1640, 300, 2900, 300));
    cmdProjectLookUp = named(new QPushButton(QStringLiteral("Project Name"), info), "cmdProjectLookUp",
        TwipsRect(120, 650, 1500, 320));
    txtProjectName = named(new QLineEdit(info), "txtProjectName", TwipsRect(1640, 660, 2900, 300));
    MakeCartLabel(
        info, "lblProjectNumber", QStringLiteral("Project Number:"), TwipsRect(120, 1020, 1500, 300));
    txtProjectNumber = named(new QLineEdit(info), "txtProjectNumber", TwipsRect(1640, 1020, 2900, 300));
    MakeCartLabel(info, "lblLocation", QStringLiteral("Location:"), TwipsRect(120, 1380, 1500, 300));
    txtLocation = named(new QLineEdit(info), "txtLocation", TwipsRect(1640, 1380, 2900, 300));

    MakeCartLabel(info, "lblEngineer", QStringLiteral("Engineer:"), TwipsRect(4700, 300, 1100, 300));
    txtEngineer = named(new QLineEdit(info), "txtEngineer", TwipsRect(5820, 300, 2500, 300));
    MakeCartLabel(info, "lblArchitect", QStringLiteral("Architect:"), TwipsRect(4700, 660, 1100, 300));
    txtArchitect = named(new QLineEdit(info), "txtArchitect", TwipsRect(5820, 660, 2500, 300));
    MakeCartLabel(info, "lblContractor", QStringLiteral("Contractor:"), TwipsRect(4700, 1020, 1100, 300));
    txtContractor
        = tabMovesOn(named(new QPlainTextEdit(info), "txtContractor", TwipsRect(5820, 1020, 2500, 660)));

    MakeCartLabel(info, "lblSubmittedBy", QStringLiteral("Submitted By:"), TwipsRect(8480, 300, 1500, 300));
    txtSubmittedBy
        = tabMovesOn(named(new QPlainTextEdit(info), "txtSubmittedBy", TwipsRect(8480, 600, 2900, 1080)));
    // The customer cards are the projects part's window; without it the button stays greyed.
    if (!ProjectServices().showCustomerCards) {
        cmdProjectLookUp->setEnabled(false);
        cmdProjectLookUp->setToolTip(QString::fromLatin1(kNotAvailableTip));
    }
    connect(cmdProjectLookUp, &QPushButton::clicked, this, [this] { cmdProjectLookUp_Click(); });
    cmdProjectLookUp->setAutoDefault(false);

    // What the cart is worth, in one row above the lines.
    frameCartSummary = named(new QGroupBox(tab), "frameCartSummary", TwipsRect(120, 1980, 11500, 480));
    QWidget* strip = frameCartSummary;
    lblBlowerCount = MakeCartLabel(
        strip, "lblBlowerCount", QStringLiteral("Number of Fans"), TwipsRect(120, 100, 1600, 285));
    txtBlowerCount = FigureBox(strip, "txtBlowerCount", TwipsRect(1740, 100, 650, 285));
    lblCartShipWeight = MakeCartLabel(strip, "lblCartShipWeight", QStringLiteral("Ship Weight:"),
        TwipsRect(2540, 100, 1200, 285), Qt::AlignRight | Qt::AlignVCenter);
    txtShipWeight = FigureBox(strip, "txtShipWeight", TwipsRect(3770, 100, 1000, 285));
    lblCartTarnoItemsList = MakeCartLabel(strip, "lblCartTarnoItemsList", QStringLiteral("Tarno Items, List"),
        TwipsRect(5070, 100, 1700, 285), Qt::AlignRight | Qt::AlignVCenter);
    txtCartTotalList = FigureBox(strip, "txtCartTotalList", TwipsRect(6800, 100, 1300, 285));
    lblCartTarnoItemsCost = MakeCartLabel(strip, "lblCartTarnoItemsCost", QStringLiteral("Tarno Items, Cost"),
        TwipsRect(8400, 100, 1700, 285), Qt::AlignRight | Qt::AlignVCenter);
    txtCartTotalCost = FigureBox(strip, "txtCartTotalCost", TwipsRect(10130, 100, 1300, 285));

    chkBlowerSummary = named(new QCheckBox(QStringLiteral("Hide Options and Accessories"), tab),
        "chkBlowerSummary", TwipsRect(120, 2540, 3200, 285));
    chkBlowerSummary->setChecked(true);
    tgrdOrderDetails = named(
        new platform::DataGrid(datOrderDetails, tab), "tgrdOrderDetails", TwipsRect(120, 2880, 11500, 4000));

    cmdEdit = named(new QPushButton(QStringLiteral("Place on Workbench"), tab), "cmdEdit",
        TwipsRect(120, 7000, 2100, 350));
    cmdEdit->setToolTip(
        QStringLiteral("Removes the selected fan from the cart and places it on the workbench"));
    cmdDelete = named(
        new QPushButton(QStringLiteral("&Delete Fan"), tab), "cmdDelete", TwipsRect(2280, 7000, 1300, 350));
    cmdDelete->setToolTip(QStringLiteral("Deletes currently selected fan in the cart"));
    cmdSubmittal = named(
        new QPushButton(QStringLiteral("Submittal"), tab), "cmdSubmittal", TwipsRect(3640, 7000, 1300, 350));
    // Wide enough for its caption with the margin its neighbours leave around theirs.
    cmdCombinedSubmittal = named(new QPushButton(QStringLiteral("Combined Submittal"), tab),
        "cmdCombinedSubmittal", TwipsRect(5000, 7000, 2300, 350));
    // The submittals are the submittals part's windows; without it both buttons stay greyed.
    // Combined Submittal shows only for a cart of several fans.
    if (!CartSubmittals().submittal) {
        cmdSubmittal->setEnabled(false);
        cmdSubmittal->setToolTip(QString::fromLatin1(kNotAvailableTip));
    }
    if (!CartSubmittals().combined) {
        cmdCombinedSubmittal->setEnabled(false);
        cmdCombinedSubmittal->setToolTip(QString::fromLatin1(kNotAvailableTip));
    }
    connect(cmdSubmittal, &QPushButton::clicked, this, [this] { cmdSubmittal_Click(); });
    connect(cmdCombinedSubmittal, &QPushButton::clicked, this, [this] { cmdCombinedSubmittal_Click(); });
    cmdCombinedSubmittal->setVisible(false);
    for (QPushButton* button : { cmdEdit, cmdDelete, cmdSubmittal, cmdCombinedSubmittal })
        button->setAutoDefault(false);
}

void frmCart::connectCartTab()
{
    // Setting the box from code (the stored state, the Order tab's summary mode) runs it too.
    connect(chkBlowerSummary, &QCheckBox::toggled, this, [this] { chkBlowerSummary_Click(); });
    connect(tgrdOrderDetails, &platform::DataGrid::headClick, this,
        [this](int column) { tgrdOrderDetails_HeadClick(column); });
    connect(tgrdOrderDetails, &platform::DataGrid::dblClick, this, [this] { tgrdOrderDetails_DblClick(); });
    connect(tgrdOrderDetails, &platform::DataGrid::lostFocus, this, [this] { tgrdOrderDetails_LostFocus(); });
    // The totals follow every keystroke in the freight box and leaving the other items.
    connect(txtFreight, &QLineEdit::textChanged, this, [this] { txtFreight_Change(); });
    connect(
        tgrdOrdersNonTarno, &platform::DataGrid::lostFocus, this, [this] { tgrdOrdersNonTarno_LostFocus(); });
}
