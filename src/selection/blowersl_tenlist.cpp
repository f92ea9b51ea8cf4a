// Blowersl: Print List - the grid's rows into the selection list table, then the print dialog.
#include "selection/blowersl.h"

#include "engine/engine_globals.h"
#include "platform/catalogue_db.h"
#include "platform/gui/widget_helpers.h"
#include "platform/message_service.h"
#include "platform/vb_numbers.h"
#include "selection/frm_selection_report.h"
#include "shell/globals.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>

using namespace platform;

namespace {

const QString kTable = QStringLiteral("TenList");

// The fields the blower selection writes, in the order it writes them: the search conditions,
// then grid columns 1 to 9.
const char* const kFields[] = { "s_temp", "s_cfm", "s_sp", "s_elevate", "name", "ulcert", "sndcert", "aircert", "rpm",
    "bhp", "se", "lwa", "sone" };
constexpr int kFieldCount = int(std::size(kFields));
constexpr int kFirstGridField = 4; // "name" is grid column 1

QString updateStatement()
{
    QStringList sets;
    for (const char* field : kFields)
        sets << QStringLiteral("[%1] = ?").arg(QLatin1String(field));
    return QStringLiteral("UPDATE [TenList] SET %1 WHERE rowid = ?").arg(sets.join(QStringLiteral(", ")));
}

QString insertStatement()
{
    QStringList names;
    for (const char* field : kFields)
        names << QStringLiteral("[%1]").arg(QLatin1String(field));
    return QStringLiteral("INSERT INTO [TenList] (%1) VALUES (%2)")
        .arg(names.join(QStringLiteral(", ")), QStringList(kFieldCount, QStringLiteral("?")).join(QStringLiteral(", ")));
}

// The records in the table's physical order.
QList<qint64> recordIds()
{
    QList<qint64> ids;
    QSqlQuery query = gDbfDb->select(QStringLiteral("SELECT rowid FROM [TenList] ORDER BY rowid"));
    while (query.next())
        ids << query.value(0).toLongLong();
    return ids;
}

// Writes list line i (0-based) over the i-th record, or adds a record past the last one; through
// `run`, which either changes the table in memory only or also writes its file.
void writeLine(const QVariantList& values, int line, const QList<qint64>& ids,
    const std::function<void(const QString&, const QVariantList&)>& run)
{
    if (line < ids.size())
        run(updateStatement(), QVariantList(values) << ids[line]);
    else
        run(insertStatement(), values);
}

// Overwrites the table from its first record. The lines are written in memory and the file once
// at the end; when the file refuses them (a text wider than its field, a file that cannot be
// replaced) the table is read back and written a record at a time, so that every record before
// the one that fails stays written, as it would have been saved one by one.
void writeTenList(const QList<QVariantList>& lines)
{
    gDbfDb->requireTable(kTable);
    const QList<qint64> ids = recordIds();
    int written = 0;
    QString failure;
    try {
        const auto inMemory = [](const QString& sql, const QVariantList& params) { gDbfDb->sql().execute(sql, params); };
        for (; written < lines.size(); ++written)
            writeLine(lines[written], written, ids, inMemory);
    } catch (const DbError& e) {
        failure = e.description();
    }
    try {
        gDbfDb->saveTable(kTable);
    } catch (const DbError&) {
        gDbfDb->reloadTable(kTable);
        const QList<qint64> fresh = recordIds();
        const auto saved = [](const QString& sql, const QVariantList& params) { gDbfDb->execute(kTable, sql, params); };
        for (int line = 0; line < written; ++line)
            writeLine(lines[line], line, fresh, saved);
    }
    if (!failure.isEmpty())
        throw DbError(failure);
}

} // namespace

void Blowersl::PrintSelectionList()
{
    const int remembered = gridRow();
    try {
        WaitCursor wait;
        // The cells are read where they stand, so the current row never moves and the detail
        // tabs are not refreshed on the way.
        const auto trimmed = [](const QLineEdit* box) { return box ? box->text().trimmed() : QString(); };
        const QString temperature = trimmed(txtTemperature);
        const QString cfm = trimmed(txtCFM);
        const QString sp = trimmed(txtSP);
        const QString elevation = trimmed(txtAltitude);
        QList<QVariantList> lines;
        const int rows = grdModels ? grdModels->rowCount() : 0;
        for (int row = 1; row <= rows; ++row) {
            QVariantList values { temperature, cfm, sp, elevation };
            for (int column = 1; column <= kFieldCount - kFirstGridField; ++column)
                values << gridText(row, column).trimmed();
            lines << values;
        }
        if (!gDbfDb)
            throw DbError(QStringLiteral("The catalogue database is not open."));
        writeTenList(lines);
    } catch (const DbError& e) {
        MsgBox(e.description(), MsgOk);
        return;
    }

    if (remembered >= 1 && grdModels) {
        const QSignalBlocker quiet(grdModels);
        grdModels->selectRow(remembered - 1);
    }
    const int position = remembered >= 1 ? int(vb::Val(gridText(remembered, 10))) : 0;
    gSelModel = position >= 1 && position <= kRankPositions ? mRankModel[position] : QString();

    frmSelectionReport* dialog = frmSelectionReport::instance();
    dialog->optReport[1]->setText(QStringLiteral("Only Print the selected model: ") + gSelModel);
    dialog->showModal(this);
    datReportRecordSource.clear();
}
