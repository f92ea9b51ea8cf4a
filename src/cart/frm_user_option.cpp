#include "cart/frm_user_option.h"

#include "cart/cart_globals.h"
#include "cart/workbench_items.h"
#include "platform/currency.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/gui/twips.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/text_width.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using namespace platform;

namespace {

// The leading number of a box as currency; an amount beyond the currency range is held at its
// limit rather than failing the Apply.
Currency PriceOf(const QString& text)
{
    const double value = vb::Val(text);
    const double limit = 922337203685477.0;
    return Currency::fromDouble(std::clamp(value, -limit, limit));
}

// The leading number as a single-precision number, held within the Single range.
float QuantityOf(const QString& text)
{
    const double limit = double(std::numeric_limits<float>::max());
    return vb::Sng(std::clamp(vb::Val(text), -limit, limit));
}

} // namespace

bool ShowUserOption(QWidget* owner)
{
    gDialogResult = 0;
    const int line = gCartDialog.UserOptionIndex == -1 ? gTreeItemCount + 1 : gCartDialog.UserOptionIndex;
    if (line < 1 || line > kMaxTreeLines) {
        MsgBox(QStringLiteral("This fan cannot take more user options."), MsgOk | MsgInformation);
        return false;
    }
    frmUserOption* form = frmUserOption::instance();
    QPointer<frmUserOption> self(form);
    dialogService().showModal(form->objectName(), [form, owner] { return form->execOwnedBy(owner, true); });
    if (self)
        self->unload();
    return gDialogResult != 0;
}

frmUserOption::frmUserOption(QWidget* parent)
    : UnloadableDialog(sInstance, parent, kFixedDialogFlags)
{
    createControls();
}

frmUserOption::~frmUserOption() = default;

void frmUserOption::createControls()
{
    setObjectName(QStringLiteral("frmUserOption"));
    setWindowTitle(QStringLiteral("User Option Info"));
    setModal(true);
    auto label = [this](const char* text, const char* name, QRect box) {
        QLabel* l = named(new QLabel(QString::fromLatin1(text), this), name, box);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lblDescription = label("Description", "lblDescription", TwipsRect(120, 180, 1200, 285));
    txtDescription = named(new QLineEdit(this), "txtDescription", TwipsRect(1440, 150, 4800, 315));
    lblPartNumber = label("Part Number", "lblPartNumber", TwipsRect(120, 600, 1200, 285));
    txtPartNumber = named(new QLineEdit(this), "txtPartNumber", TwipsRect(1440, 570, 2400, 315));
    lblCost = label("List Price", "lblCost", TwipsRect(120, 1020, 1200, 285));
    txtCost = named(new QLineEdit(this), "txtCost", TwipsRect(1440, 990, 1200, 315));
    txtCost->setAlignment(Qt::AlignRight);
    lblQty = label("Qty/Fan", "lblQty", TwipsRect(2760, 1020, 1200, 285));
    txtQty = named(new QLineEdit(this), "txtQty", TwipsRect(4080, 990, 735, 315));
    // A box is spoken of by its label (a text too long for its field), not by the field it stores.
    lblDescription->setBuddy(txtDescription);
    lblPartNumber->setBuddy(txtPartNumber);
    lblCost->setBuddy(txtCost);
    lblQty->setBuddy(txtQty);
    txtQty->setAlignment(Qt::AlignRight);
    Label5 = named(
        new QLabel(QStringLiteral("If list price is unknown use net price divided by your discount. IE: "
                                  "$12.00 net price is a 24.00 List price with a 50% Discount."),
            this),
        "Label5", TwipsRect(120, 1440, 6120, 600));
    Label5->setWordWrap(true);
    cmdDiscard = named(
        new QPushButton(QStringLiteral("&Discard"), this), "cmdDiscard", TwipsRect(3600, 2160, 1215, 375));
    cmdClose = named(
        new QPushButton(QStringLiteral("&Apply"), this), "cmdClose", TwipsRect(5025, 2160, 1215, 375));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdDiscard, &QPushButton::clicked, this, [this] { cmdDiscard_Click(); });
    setFixedSize(TwipsToPixelsX(6390), TwipsToPixelsY(2700));
}

void frmUserOption::Form_Load()
{
    gDialogResult = 0;
    mLine = gCartDialog.UserOptionIndex;
    if (gCartDialog.UserOptionIndex == -1) {
        mLine = gTreeItemCount + 1;
        // A new option counts one per fan from the start, whether or not it is applied.
        if (mLine >= 1 && mLine <= kMaxTreeLines)
            gTreeItems[size_t(mLine)].UserQty = 1.0F;
    }
    if (mLine < 1 || mLine > kMaxTreeLines)
        return; // no element to show: the caller refuses before loading
    const TreeItem& item = gTreeItems[size_t(mLine)];
    txtPartNumber->setText(item.UserCode);
    txtCost->setText(item.UserPrice.toString());
    txtDescription->setText(item.UserName);
    txtQty->setText(vb::CStrSingle(item.UserQty));
}

void frmUserOption::cmdClose_Click()
{
    // The part number and description become the fan's line on the bench and in the cart: one
    // past its field there would make a project file its import refuses. It stays in its box to
    // be shortened. (Without the price database there is no line to write.)
    if (gPriceDb) {
        try {
            for (const auto& [field, box] :
                { std::pair { "Code", txtPartNumber }, std::pair { "Item Name", txtDescription } })
                RequireTextFits(BoxCaption(box), box->text(),
                    TextColumnWidth(*gPriceDb, QStringLiteral("Group Cursor"), QLatin1String(field)));
        } catch (const DbError& refused) {
            MsgBox(refused.description(), MsgOk | MsgExclamation);
            return;
        }
    }
    if (mLine >= 1 && mLine <= kMaxTreeLines) {
        gDialogResult = -1;
        TreeItem& item = gTreeItems[size_t(mLine)];
        item.UserCode = txtPartNumber->text();
        item.UserName = txtDescription->text();
        item.UserPrice = PriceOf(txtCost->text());
        item.UserQty = QuantityOf(txtQty->text());
    }
    unload();
}

void frmUserOption::cmdDiscard_Click()
{
    unload();
}
