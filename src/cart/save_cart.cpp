/*
 * Gives the current project a name, or keeps the one it has, and marks it as saved.
 * SaveCartAsProject reads the stored name, passes it through the dialog in
 * gCartDialog.SaveCartName and writes the answer back; KeepCartProjectUnderItsName does only the
 * marking. Both clear gProjectNotSaved after the database write, so a write that throws leaves the
 * flag as it was.
 */
#include "cart/save_cart.h"

#include "cart/bench_lines.h"
#include "cart/cart_globals.h"
#include "cart/frm_save_cart.h"
#include "platform/db_error.h"
#include "platform/sql_database.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QApplication>
#include <QVariant>
#include <exception>

using namespace platform;

void SaveCartAsProject(QWidget* owner)
{
    if (!gPriceDb)
        return; // no price database, no project to name
    // Qt stacks override cursors, so every way out from here on must restore this one exactly
    // once.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    try {
        const QList<QSqlRecord> rows = gPriceDb->rows(
            QStringLiteral("select [Reference] from [Orders] where [Order ID] = ?"), { QVariant(gOrderId) });
        if (!rows.isEmpty()) {
            gCartDialog.SaveCartName = textOf(rows.first().value(0));
            ShowSaveCart(owner);
            if (!gCartDialog.SaveCartName.isEmpty()) {
                // The dialog let events run: a project removed behind the window meanwhile takes
                // no name, and stays unsaved rather than reported saved.
                gPriceDb->inTransaction([] {
                    // An update that matches no row is no error in SQL, so the project's existence
                    // is checked first, in the same transaction.
                    RequireStoredProject(*gPriceDb, gOrderId);
                    gPriceDb->execute(
                        QStringLiteral(
                            "update [Orders] set [System] = ?, [Reference] = ? where [Order ID] = ?"),
                        { QVariant(jetBool(false)), QVariant(gCartDialog.SaveCartName), QVariant(gOrderId) });
                });
                gProjectNotSaved = false;
            }
        }
    } catch (const DbError& error) {
        QApplication::restoreOverrideCursor();
        ShowError(PriceWriteFailureText(error));
        return;
    } catch (const std::exception& error) {
        QApplication::restoreOverrideCursor();
        ShowError(PriceWriteFailureText(error));
        return;
    }
    QApplication::restoreOverrideCursor();
}

// gPriceDb must be open when this is called.
void KeepCartProjectUnderItsName()
{
    gPriceDb->execute(QStringLiteral("update [Orders] set [System] = ? where [Order ID] = ?"),
        { QVariant(jetBool(false)), QVariant(gOrderId) });
    gProjectNotSaved = false;
}
