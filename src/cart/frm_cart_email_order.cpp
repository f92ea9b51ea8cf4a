// The e-mailed order: the order written as PDF into Reports/Email and handed to the e-mail window
// with the maker's sales desk as recipient, and the reminders to send the order when a cart with
// lines closes.

#include "cart/bench_lines.h"
#include "cart/cart_globals.h"
#include "cart/cart_services.h"
#include "cart/frm_cart.h"
#include "cart/frm_warning.h"

#include "platform/clock.h"
#include "platform/db_error.h"
#include "platform/dialog_service.h"
#include "platform/files.h"
#include "platform/gui/data_control.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/gui/frm_email.h"
#include "shell/maker_contact.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <exception>

using namespace platform;

QString frmCart::OrderPdfPath(const QDateTime& moment)
{
    const int seconds = QTime(0, 0).secsTo(moment.time());
    return resolvePath(gDataPath,
        QStringLiteral("Reports/Email/ZephalOrder_") + moment.date().toString(QStringLiteral("MMdd"))
            + QString::number(seconds) + QStringLiteral(".pdf"));
}

void frmCart::cmdEmailOrder_Click()
{
    const QString path = OrderPdfPath(platform::now());
    txtOrderPDFFilename->setText(path);

    const QString folder = QFileInfo(path).absolutePath();
    if (!folderExists(folder))
        QDir().mkpath(folder);
    if (!folderExists(folder)) {
        MsgBox(
            QStringLiteral("Could not make email directory under the reports folder"), MsgOk | MsgCritical);
        return;
    }
    // A folder of the file's name blocks the file as an old file would.
    if (QFileInfo::exists(path)) {
        QFile::remove(path);
        if (QFileInfo::exists(path)) {
            MsgBox(QStringLiteral("Could not delete the temp file ") + QDir::toNativeSeparators(path),
                MsgOk | MsgCritical);
            return;
        }
    }
    // The grid still lists the lines of a project removed behind the window: there is no order to
    // send, and the output's own refusal would be followed by a box about the file it did not make.
    const bool empty = datOrderDetails->rowCount() == 0;
    if (empty || ProjectGoneBehind()) {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        if (empty)
            TellCartEmpty();
        else
            TellProjectGone();
        return;
    }

    // A refused or failed order has said why in its own box; a second about the missing file
    // would only repeat it.
    if (!PrintQuotationOrOrder(kOutputPdf))
        return;
    if (!QFileInfo(path).isFile()) {
        MsgBox(QStringLiteral("Could not create the temp PDF file ") + QDir::toNativeSeparators(path),
            MsgOk | MsgCritical);
        return;
    }
    frmEmail* form = frmEmail::instance();
    QPointer<frmEmail> self(form);
    form->lblAttachment->setText(path);
    // The ready file goes out as it is: no report is exported, so the format is fixed.
    form->chkEmailOrder->setChecked(true);
    form->txtDisplayName->setText(kMakerSalesDesk.read());
    form->txtSubject->setText(QStringLiteral("Zephal Email Order"));
    form->txtBody->setPlainText(QStringLiteral("\nPlease process the attched Zephal Order\n"));
    form->optFormat[0]->setChecked(true);
    for (QRadioButton* format : form->optFormat)
        format->setEnabled(false);
    form->onSent = [this] { KeepOrderSent(); };
    dialogService().showModal(form->objectName(), [form, this] { return frmEmail::showModal(this); });
    // The window unloads itself on Send and Cancel; a loop ended another way leaves none behind.
    if (self)
        self->unload();
    // Sent or cancelled alike: the user has seen the order on its way.
    MarkOrderEmailed();
}

void frmCart::MarkOrderEmailed()
{
    mOrderEmailed = true;
    try {
        mEmailedCart = SentOrderDigest(*gPriceDb, gOrderId);
    } catch (const std::exception&) {
        // Unreadable now: the closing reads the cart again and, failing again, reminds.
        mEmailedCart.clear();
    }
}

void frmCart::KeepOrderSent()
{
    // Kept with the project, so that the order reopened unchanged is not offered again. A write
    // that fails leaves the window's own memory of this opening; the next opening reminds. A
    // project removed behind the window (while the e-mail window was up) keeps nothing, which
    // the writers' box says.
    try {
        gPriceDb->inTransaction([] {
            RequireStoredProject(*gPriceDb, gOrderId);
            gPriceDb->execute(QStringLiteral("update [Orders] set [Emailed Order]=? where [Order ID]=?"),
                { SentOrderMark(*gPriceDb, gOrderId), gOrderId });
        });
    } catch (const std::exception& error) {
        if (ProjectGoneBehind())
            ShowError(PriceWriteFailureText(error));
    }
}

bool frmCart::ProjectGoneBehind() const
{
    try {
        return !ProjectStored(*gPriceDb, gOrderId);
    } catch (const std::exception&) {
        // Unreadable now: the order's own output reports what fails.
        return false;
    }
}

bool frmCart::ProjectStillThereForOutput()
{
    if (!ProjectGoneBehind())
        return true;
    TellProjectGone();
    return false;
}

bool frmCart::OrderEmailedUnchanged() const
{
    try {
        const QString sent = platform::textOf(gPriceDb->scalar(
            QStringLiteral("select [Emailed Order] from [Orders] where [Order ID]=?"), { gOrderId }));
        const bool emailedNow = mOrderEmailed && !mEmailedCart.isEmpty();
        // An order never sent is closed without reading its lines: a large project closes at once.
        if (!emailedNow && sent.isEmpty())
            return false;
        const QByteArray order = SentOrderDigest(*gPriceDb, gOrderId);
        if (emailedNow && order == mEmailedCart)
            return true;
        return !sent.isEmpty() && sent == QString::fromLatin1(order.toHex());
    } catch (const std::exception&) {
        return false;
    }
}

void frmCart::RenewSentOrderMark()
{
    try {
        RenewEarlierSentOrderMark(*gPriceDb, gOrderId);
    } catch (const std::exception&) {
        // Left as it was: the closing finds no mark of the whole order and reminds.
    }
}

bool frmCart::RemindToSendOrder()
{
    // The activation that follows the e-mail window does not bring the reminders back: only a
    // change to the cart makes the order one the maker has not had.
    // The grid still lists the lines of a project removed behind the window: there is no order
    // left to send.
    if (datOrderDetails->rowCount() == 0 || ProjectGoneBehind() || OrderEmailedUnchanged())
        return false;
    gCartDialog.WarningKey = QStringLiteral("EmailOrder");
    if (!WarningSilenced(gCartDialog.WarningKey)) {
        gCartDialog.WarningCaption = QStringLiteral("Email Order");
        gCartDialog.WarningText = QStringLiteral("Would you like to email this order in to Brulex?");
        gCartDialog.WarningOkOnly = false;
        if (ShowWarning(this)) {
            cmdEmailOrder_Click();
            return true;
        }
    }
    gCartDialog.WarningKey = QStringLiteral("FaxOrder");
    if (!WarningSilenced(gCartDialog.WarningKey)) {
        gCartDialog.WarningCaption = QStringLiteral("Email/Fax Order");
        gCartDialog.WarningText
            = QStringLiteral("To place your order with Brulex please print and fax or email your order to ")
            + kMakerOrderFax.read() + QStringLiteral(" or ") + kMakerSalesDesk.read();
        gCartDialog.WarningOkOnly = true;
        ShowWarning(this);
        gCartDialog.WarningOkOnly = false;
    }
    return false;
}
