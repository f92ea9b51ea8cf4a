/*
 * Reads and changes a project's rows for the cart, and holds a few rules that need no database:
 * the motor filter, the default motor and the filling of a contact list. The digest functions
 * build on one another: the lines' digest goes into the order's digest, and the hex of that is the
 * mark compared with the one stored on the project row. No state is kept between calls. Whatever
 * is hashed, its order and its separators included, is part of what a stored mark means, so a
 * change there stops stored marks from matching.
 */
#include "cart/cart_services.h"

#include "platform/db_error.h"
#include "platform/message_service.h"
#include "platform/sql_database.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>

bool ProjectHasCartLines(platform::SqlDatabase& db, int32_t orderId)
{
    // One row is enough for the answer, so the search stops at the first. A row found by = cannot
    // hold Null in that column, so a valid value means a line exists.
    return db
        .scalar(
            QStringLiteral("Select [Order Id] from [Order details] where [Order Id]=? limit 1"), { orderId })
        .isValid();
}

bool ProjectExists(platform::SqlDatabase& db, int32_t orderId)
{
    return db.scalar(QStringLiteral("Select [Order ID] from [Orders] where [Order ID]=?"), { orderId })
        .isValid();
}

void RemoveLinesOfMissingProject(platform::SqlDatabase& db, int32_t orderId)
{
    // The check shares the transaction with the deletes, so both act on the same state of the
    // project. The return below leaves only the lambda, with nothing deleted.
    db.inTransaction([&db, orderId] {
        if (ProjectExists(db, orderId))
            return;
        // A table name cannot be a bound value, so it is put into the text, and only from this
        // fixed list; the brackets are needed for the blanks in the names.
        for (const char* table :
            { "Order Details", "Orders - Non Tarno Items", "Group Cursor", "Bench Placing" })
            db.execute(
                QStringLiteral("Delete from [%1] where [Order ID]=?").arg(QLatin1String(table)), { orderId });
    });
}

namespace {

// One value of a row into the digest of what the order says: a number by its value, however the
// database keeps it (1725 and 1725.0), an empty text as no text, as the pages print them.
void AddPrintedValue(QCryptographicHash& digest, const QVariant& value)
{
    // The leading "t" or "n" keeps the text "5" from digesting like the number 5. A Null of any
    // type takes the text branch.
    if (value.typeId() == QMetaType::QString || value.isNull()) {
        digest.addData(QByteArrayView("t", 1));
        digest.addData(platform::textOf(value).toUtf8());
    } else {
        digest.addData(QByteArrayView("n", 1));
        // Seventeen significant digits tell any two doubles apart, and the 'g' format writes 1725
        // for the integer and for 1725.0 alike.
        digest.addData(QByteArray::number(value.toDouble(), 'g', 17));
    }
    // The end mark keeps neighbouring values apart: without it "ab", "c" would digest like "a",
    // "bc".
    digest.addData(QByteArrayView("\x1f", 1));
}

} // namespace

QByteArray CartLinesDigest(platform::SqlDatabase& db, int32_t orderId, CartDigest kind)
{
    const QStringList ownColumns = kind == CartDigest::Order ? QStringList { QStringLiteral("Report Order"),
        QStringLiteral("Hide Drives"), QStringLiteral("Hide Motor") }
                                                             : QStringList { QStringLiteral("Report Order") };
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // Without the order by, the same rows could come back in another order and give another
    // digest. Since all columns are selected, one added to the table enters the digest too, even
    // when it is Null.
    const QList<QSqlRecord> lines = db.rows(
        QStringLiteral("Select * from [Order Details] where [Order ID]=? order by [Order Detail ID]"),
        { orderId });
    for (const QSqlRecord& line : lines) {
        for (int i = 0; i < line.count(); ++i) {
            if (ownColumns.contains(line.fieldName(i), Qt::CaseInsensitive))
                continue;
            const QVariant value = line.value(i);
            if (kind == CartDigest::Stored) {
                // The type number goes in front of the text, and -1 for Null keeps it apart from
                // an empty text. These bytes must stay as they are, or marks made this way are no
                // longer recognised.
                digest.addData(QByteArray::number(value.isNull() ? -1 : value.typeId()));
                digest.addData(platform::textOf(value).toUtf8());
                digest.addData(QByteArrayView("\x1f", 1));
            } else {
                AddPrintedValue(digest, value);
            }
        }
        digest.addData(QByteArrayView("\x1e", 1));
    }
    return digest.result();
}

QByteArray SentOrderDigest(platform::SqlDatabase& db, int32_t orderId)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    // The lines go in as one SHA-256 result, 32 bytes every time, so no separator is needed before
    // the fields.
    digest.addData(CartLinesDigest(db, orderId));
    const QList<QSqlRecord> rows = db.rows(
        QStringLiteral("Select [Purchase Order], [Order Created], [Order From], [Ship To], [Ship Via], "
                       "[Ship By Date], [Ship After Date], [Other Instructions], [Reference], [Multiplier], "
                       "[Motor 1725], [Motor 60 Cycle] from [Orders] where [Order ID]=?"),
        { orderId });
    for (const QSqlRecord& row : rows) {
        for (int i = 0; i < row.count(); ++i) {
            // Of the columns selected above, the prefix with its blank fits just the two motor
            // boxes. A column added there with such a name would be read as a box as well.
            const QString field = row.fieldName(i);
            // The two boxes print their warning only when unticked; a Null reads unticked.
            if (field.startsWith(QLatin1String("Motor "), Qt::CaseInsensitive))
                AddPrintedValue(digest, QVariant(platform::boolOf(row.value(i)) ? 1 : 0));
            else
                AddPrintedValue(digest, row.value(i));
        }
    }
    return digest.result();
}

QString SentOrderMark(platform::SqlDatabase& db, int32_t orderId)
{
    return QString::fromLatin1(SentOrderDigest(db, orderId).toHex());
}

void RenewEarlierSentOrderMark(platform::SqlDatabase& db, int32_t orderId)
{
    const QString mark = platform::textOf(
        db.scalar(QStringLiteral("select [Emailed Order] from [Orders] where [Order ID]=?"), { orderId }));
    // Most projects were never sent: they are opened without reading their lines.
    if (mark.isEmpty())
        return;
    const QString current = SentOrderMark(db, orderId);
    if (mark == current)
        return;
    // Both kinds cover the lines alone, so a match says nothing of the project's other fields;
    // these are taken as they stand now, through the mark computed above.
    for (const CartDigest kind : { CartDigest::Order, CartDigest::Stored }) {
        if (mark == QString::fromLatin1(CartLinesDigest(db, orderId, kind).toHex())) {
            db.execute(QStringLiteral("update [Orders] set [Emailed Order]=? where [Order ID]=?"),
                { current, orderId });
            return;
        }
    }
}

int32_t NextGroupId(platform::SqlDatabase& db, int32_t orderId)
{
    // The number is not reserved: until a line is stored with it, another call returns the same
    // one.
    const QVariant highest = db.scalar(
        QStringLiteral("Select max([Group ID]) as MaxGroupID from [Order Details] where [Order ID]=?"),
        { orderId });
    // No row and a Null maximum (an order without lines) both count as 0.
    return int32_t(platform::numberOf(highest)) + 1;
}

SqlCondition OptionFilterSql(const QString& mode, const QString& codeList)
{
    const QString word = mode.toUpper();
    QString list = codeList;
    // Only Include gets this default. An empty Exclude list runs no pass of the loop and gives no
    // condition at all.
    if (word == QLatin1String("INCLUDE") && list.isEmpty())
        list = QStringLiteral("STD_");

    SqlCondition condition;
    int terms = 0;
    // Each pass cuts one code, its underscore included, off the front; text after the last
    // underscore is dropped. "STD_TE_" with Include becomes two instr terms joined by "or", with
    // the values "STD_" and "TE_".
    for (qsizetype end = list.indexOf(QLatin1Char('_')); end >= 0; end = list.indexOf(QLatin1Char('_'))) {
        const QString code = list.left(end + 1);
        list.remove(0, end + 1);
        if (word == QLatin1String("INCLUDE")) {
            if (terms > 0)
                condition.text += QStringLiteral(" or");
            // A Null [Include] makes instr Null, which is not true, so such a motor is not
            // matched.
            condition.text += QStringLiteral(" instr([Include],?)>0");
        } else if (word == QLatin1String("EXCLUDE")) {
            if (terms > 0)
                condition.text += QStringLiteral(" and");
            // SQLite's & is a bitwise AND and || keeps a Null, so the Null is made empty here.
            condition.text += QStringLiteral(" instr(ifnull([Exclude],''),?)=0");
        } else {
            continue;
        }
        condition.values << code;
        ++terms;
    }
    // SQL's "and" binds tighter than "or": without the brackets the caller's conditions in front
    // would hold for the first code only.
    if (terms > 1)
        condition.text = QStringLiteral(" (") + condition.text + QStringLiteral(") ");
    if (!condition.text.isEmpty())
        condition.text.prepend(QStringLiteral(" and "));
    return condition;
}

void MotorTypeText(MotorChoice& motor, const QString& series, float horsepower)
{
    // The order matters: the plenum series are tested last and overwrite what the power chose, so
    // a 5 HP XQJDC goes from 230 to 460 V. The limits are strict: exactly 3 HP stays at 115 V.
    motor.MotorType = QStringLiteral("ODP");
    motor.Phase = QStringLiteral("1 Phase");
    motor.Rpm = 1725;
    motor.Volts = 115;
    if (horsepower > 3.0f)
        motor.Volts = 230;
    if (horsepower > 2.0f && (series == QLatin1String("VJNDB") || series == QLatin1String("VJNUB")))
        motor.Volts = 230;
    if (series == QLatin1String("XQJDC") || series == QLatin1String("XQJDP")
        || series == QLatin1String("XQJDL")) {
        motor.MotorType = QStringLiteral("TEFC");
        motor.Phase = QStringLiteral("3 Phase");
        motor.Rpm = 1725;
        motor.Volts = 460;
    }
}

void FillContactList(QSqlQuery& names, QComboBox* list)
{
    // Cleared before the query is checked, so after an error the list does not show the names of
    // an earlier filling.
    list->clear();
    try {
        if (!names.isActive())
            throw platform::DbError(QStringLiteral("The contacts (persons.dbf) could not be read."));
        const int column = names.record().indexOf(QStringLiteral("Name"));
        if (column < 0)
            throw platform::DbError(QStringLiteral("The contacts (persons.dbf) have no field [Name]."));
        // A query without rows is no error: the list stays empty and no message appears.
        if (!names.first())
            return;
        // first() already stands on the first row, so it is read before next() moves on; a plain
        // while loop on next() would skip it.
        do {
            list->addItem(platform::textOf(names.value(column)));
        } while (names.next());
    } catch (const std::exception& error) {
        platform::MsgBox(platform::ErrorText(error), platform::MsgOk);
    }
}

void MarkComboBox(QComboBox*, bool) { }

bool IsSpecialRotationDischarge(const QString&, const QString&)
{
    return false;
}
