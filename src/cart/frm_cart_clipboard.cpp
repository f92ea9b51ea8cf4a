// The cart's fans, or the bench fan, on the clipboard as text for other programs.
#include "cart/cart_globals.h"
#include "cart/clipboard_text.h"
#include "cart/frm_cart.h"
#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <exception>

void frmCart::CopyFansToClipboard()
{
    const int tab = ssTab->currentIndex();
    if (tab != kWorkbenchTab && tab != kCartTab)
        return;
    // The bench lines may still hold a model no longer shown (a series chosen since): no fan.
    if (tab == kWorkbenchTab && SeriesShownWithoutModel()) {
        platform::MsgBox(
            QStringLiteral("The workbench shows no model, so no fan was copied to the Clipboard.  "
                           "Choose the fan's model first."),
            platform::MsgOk | platform::MsgInformation);
        return;
    }
    // The grid and the bench still show what a project removed behind the window held.
    if (!ProjectStillThereForOutput())
        return;
    ClipboardFans fans;
    try {
        if (!gPriceDb)
            throw platform::DbError(QStringLiteral("The price database is not open."));
        fans = BuildClipboardFans(
            *gPriceDb, gOrderId, tab == kWorkbenchTab ? ClipboardSource::Workbench : ClipboardSource::Cart);
    } catch (const std::exception& error) {
        // The clipboard is touched only once the whole text stands, so it keeps what it held.
        ShowError(platform::ErrorText(error));
        return;
    }
    if (fans.text.isEmpty())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(fans.text);
    const bool several = vb::Val(txtBlowerCount->text()) >= 2 && tab != kWorkbenchTab;
    platform::MsgBox(several ? QStringLiteral("Fans copied to the Clipboard")
                             : QStringLiteral("Fan copied to the Clipboard"));
}
