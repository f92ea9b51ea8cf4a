/*
 * Asks how many of an option to order when the option is sold in multiples of a given number.
 * AskOptionQuantity works out a suggestion, fills the one shared dialog with it, runs it modally
 * and then unloads it. The user's figure comes back through gCartDialog rather than from the
 * dialog itself: Form_Unload writes it, so it must be read after the unload.
 */
#include "cart/frm_adjust_quantity.h"

#include "cart/cart_globals.h"
#include "platform/dialog_service.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/vb_numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <limits>

using namespace platform;

namespace {

// The leading number of the text, halves to even; a quantity beyond the 32-bit range is held at
// its limit.
int32_t QuantityOf(const QString& text)
{
    // Clamped as a double before the conversion, so CLng is handed only values an int32_t can
    // hold: 3000000000 becomes 2147483647.
    const double value = std::clamp(vb::Val(text), double(std::numeric_limits<int32_t>::min()),
        double(std::numeric_limits<int32_t>::max()));
    return vb::CLng(value);
}

} // namespace

int32_t SuggestedOptionQuantity(int32_t fanQuantity, int32_t multiple)
{
    // Also keeps a zero multiple from reaching the division below; the fan quantity is then
    // suggested as it is.
    if (multiple <= 0)
        return fanQuantity;
    // Adding multiple - 1 makes the truncating division round up: 10 fans in multiples of 4 give
    // 13 / 4 = 3. The sum is 64-bit because a large fan quantity could overflow 32 bits.
    return int32_t((int64_t(fanQuantity) + multiple - 1) / multiple);
}

int32_t AskOptionQuantity(
    QWidget* owner, const QString& itemName, const QString& model, int32_t fanQuantity, int32_t multiple)
{
    const int32_t suggestion = SuggestedOptionQuantity(fanQuantity, multiple);
    frmAdjustQuantity* form = frmAdjustQuantity::instance();
    form->lblOption->setText(itemName);
    form->txtFanQty->setText(QString::number(fanQuantity));
    form->txtAdjustQty->setText(QString::number(suggestion));
    form->lblFanQty->setText(QStringLiteral("Number of fans (") + model + QLatin1Char(')'));
    form->lblAdjustQty->setText(QStringLiteral("Order Quantity for Option (suggested ")
        + QString::number(suggestion) + QLatin1Char(')'));
    // The modal run may end with the dialog destroyed; the QPointer then turns null, where the raw
    // pointer would dangle.
    QPointer<frmAdjustQuantity> self(form);
    dialogService().showModal(form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    // A dialog still alive here is unloaded so that its quantity is stored before the return reads
    // it.
    if (self)
        self->unload();
    return gCartDialog.AdjustedOptionQty;
}

frmAdjustQuantity::frmAdjustQuantity(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedDialogFlags)
{
    createControls();
}

frmAdjustQuantity::~frmAdjustQuantity() = default;

void frmAdjustQuantity::createControls()
{
    setObjectName(QStringLiteral("frmAdjustQuantity"));
    setWindowTitle(QStringLiteral("Quantity for Option may differ from Number of Fans"));
    setModal(true);
    lblOption = named(new QLabel(this), "lblOption", TwipsRect(120, 120, 5760, 315));
    lblOption->setAlignment(Qt::AlignCenter);
    QFont bold = lblOption->font();
    bold.setBold(true);
    lblOption->setFont(bold);
    lblOption->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
    lblFanQty = named(new QLabel(this), "lblFanQty", TwipsRect(120, 600, 4200, 285));
    lblFanQty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtFanQty = named(new QLineEdit(this), "txtFanQty", TwipsRect(4440, 570, 855, 315));
    txtFanQty->setReadOnly(true);
    txtFanQty->setAlignment(Qt::AlignRight);
    txtFanQty->setFocusPolicy(Qt::NoFocus);
    txtFanQty->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192);"));
    lblAdjustQty = named(new QLabel(this), "lblAdjustQty", TwipsRect(120, 1020, 4200, 285));
    lblAdjustQty->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtAdjustQty = named(new QLineEdit(this), "txtAdjustQty", TwipsRect(4440, 990, 855, 315));
    txtAdjustQty->setAlignment(Qt::AlignRight);
    UpDown1Up = named(new QToolButton(this), "UpDown1Up", TwipsRect(5310, 990, 255, 158));
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Up->setAutoRepeat(true);
    // Starts where the up arrow ends (990 + 158 = 1148); the two heights, 158 and 157, add up to
    // the text box's 315.
    UpDown1Down = named(new QToolButton(this), "UpDown1Down", TwipsRect(5310, 1148, 255, 157));
    UpDown1Down->setArrowType(Qt::DownArrow);
    UpDown1Down->setAutoRepeat(true);
    cmdClose
        = named(new QPushButton(QStringLiteral("Apply"), this), "cmdClose", TwipsRect(4665, 1560, 1215, 375));
    cmdClose->setDefault(true);
    connect(UpDown1Up, &QToolButton::clicked, this, [this] { UpDown1_Change(1); });
    connect(UpDown1Down, &QToolButton::clicked, this, [this] { UpDown1_Change(-1); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    setFixedSize(TwipsToPixelsX(6000), TwipsToPixelsY(2070));
}

void frmAdjustQuantity::UpDown1_Change(int step)
{
    // Steps from whatever the box now holds, typed text included; 64 bits let the step pass the
    // int32_t maximum before the clamp.
    const int64_t next = int64_t(QuantityOf(txtAdjustQty->text())) + step;
    txtAdjustQty->setText(QString::number(std::clamp<int64_t>(next, 0, std::numeric_limits<int32_t>::max())));
}

void frmAdjustQuantity::cmdClose_Click()
{
    unload();
}

void frmAdjustQuantity::Form_Unload()
{
    gCartDialog.AdjustedOptionQty = QuantityOf(txtAdjustQty->text());
}
