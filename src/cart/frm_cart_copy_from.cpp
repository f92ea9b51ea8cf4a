// Another cart fan's options and parts copied onto the bench fan. The bench's blower, motor,
// mounting, VFD and user lines stay; the tree is then built afresh, ticked from the bench lines
// and stored, so that a copied line the bench model does not offer drops out.

#include "cart/frm_cart.h"

#include "cart/bench_lines.h"
#include "cart/cart_globals.h"
#include "cart/core/bench_kept.h"
#include "platform/db_error.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/price_write_failure.h"

#include <QComboBox>
#include <QSqlRecord>
#include <exception>

namespace {

// Whether the index table lists anything at all for the bench series or the bench model.
bool IndexHasRows(const QString& table, const QString& series, const QString& model)
{
    return !gPriceDb
                ->rows(QStringLiteral("Select * from [%1] where [Series]=? or [Model]=?").arg(table),
                    { series, model })
                .isEmpty();
}

// The columns of [Group Cursor] that [Order Details] has too, in [Group Cursor]'s order, its
// counter left out; each with its spelling in [Order Details].
QList<QPair<QString, QString>> CopiedColumns()
{
    const QStringList sourceColumns = gPriceDb->columnNames(QStringLiteral("Order Details"));
    QList<QPair<QString, QString>> columns;
    for (const QString& column : gPriceDb->columnNames(QStringLiteral("Group Cursor"))) {
        if (column.toUpper() == QLatin1String("ORDER"))
            continue;
        for (const QString& source : sourceColumns)
            if (source.compare(column, Qt::CaseInsensitive) == 0)
                columns.append({ column, source });
    }
    return columns;
}

} // namespace

void frmCart::cboCopyFrom_Click()
{
    const int index = cboCopyFrom->currentIndex();
    if (index < 0)
        return;
    const int32_t groupId = vb::CLng(platform::numberOf(cboCopyFrom->itemData(index)));
    if (groupId < 1)
        return;
    try {
        // The fans of a project removed behind the window are gone, and its bench lines with them.
        if (!ProjectTakesWrites()) {
            cboCopyFrom->setCurrentIndex(0);
            return;
        }
        if (AskYesNo(
                QStringLiteral("Are you sure you want to copy options from ") + cboCopyFrom->itemText(index))
            == 6) {
            CopyGroupOptionsToBench(groupId);
            PVLoadProducts2(pvTree, false);
            RestoreBenchFromGroupCursor();
            StoreBenchToGroupCursor();
        }
        cboCopyFrom->setCurrentIndex(0);
    } catch (const std::exception& error) {
        ShowError(PriceWriteFailureText(error));
    }
}

void frmCart::CopyGroupOptionsToBench(int32_t groupId)
{
    // The look-ups ask only whether the bench has parts or options at all, not whether it has
    // the copied one: the rebuild of the tree drops what the model does not offer.
    const QString series = cboSeries->currentText();
    const QString model = cboList->currentText();
    const bool partsOffered = IndexHasRows(QStringLiteral("Part Index"), series, model);
    const bool optionsOffered = IndexHasRows(QStringLiteral("Option Index"), series, model);
    // The user lines were stored for all the bench's fans; the restore reads them per fan.
    const int16_t fans = BenchQuantity(cboQuantity->currentText());
    const QList<QPair<QString, QString>> columns = CopiedColumns();

    gPriceDb->inTransaction([&] {
        // The question before let events run: the project may have gone meanwhile.
        RequireStoredProject(*gPriceDb, gOrderId);
        // The lines below are half made until the store after the tree's rebuild: an end before
        // that store (whose boxes let events run) finds the bench as it was before the copy.
        KeepBenchLinesBeforeChange(*gPriceDb, gOrderId);
        gPriceDb->execute(
            QStringLiteral("Delete from [Group Cursor] where [Order Id]=? and ([Type]='PART' or "
                           "[Type]='OPTION')"),
            { gOrderId });
        if (fans != 0)
            gPriceDb->execute(
                QStringLiteral("Update [Group Cursor] set [Quantity]=[Quantity]/? where [Order Id]=? "
                               "and [Type]='USER'"),
                { double(fans), gOrderId });

        const QList<QSqlRecord> rows = gPriceDb->rowsAsShown(
            QStringLiteral(
                "Select * from [Order Details] where [Group Id]=? and [Order ID]=? and ([Type]='PART' or "
                "[Type]='OPTION') order by [Order Detail ID]"),
            { groupId, gOrderId });
        for (const QSqlRecord& row : rows) {
            const QString type = platform::textOf(row.value(QStringLiteral("Type")));
            const bool copied = type == QLatin1String("PART") ? partsOffered : optionsOffered;
            if (!copied)
                continue;
            QList<std::pair<QString, QVariant>> fields;
            for (const auto& column : columns)
                fields.append({ column.first, row.value(column.second) });
            gPriceDb->insertRow(QStringLiteral("Group Cursor"), fields);
        }
    });
}
