/*
 * Groups the fans of a project by their accessories and stores the group number on each fan's
 * line. NumberFansByAccessorySet reads the accessory lines into one list per group, then walks the
 * fans; AccessorySetKey turns a fan's list into a key, and AccessorySetNumbers gives that key its
 * number. The results wait in memory until both reads are done.
 */
#include "cart/report_numbering.h"

#include "platform/sql_database.h"

#include <QHash>
#include <QSqlQuery>
#include <QVariant>

using platform::SqlDatabase;
using platform::textOf;

QStringList AccessorySetKey(const QList<AccessoryLine>& lines)
{
    QStringList key;
    key.reserve(lines.size());
    for (const AccessoryLine& line : lines)
        key << (line.type == QLatin1String("MOUNTING") ? QStringLiteral("MOUNTING") : line.code);
    return key;
}

int AccessorySetNumbers::numberOf(const QStringList& key)
{
    // A number is the key's position plus one, so keys must not be removed or reordered: keys A,
    // B, A get 1, 2, 1.
    const qsizetype found = mKeys.indexOf(key);
    if (found >= 0)
        return int(found) + 1;
    mKeys << key;
    return int(mKeys.size());
}

int NumberFansByAccessorySet(SqlDatabase& db, int32_t orderId)
{
    // Every other line of the project at once, in the order a fan's key takes them; the key of
    // a group is then read off its run of rows.
    QHash<int64_t, QList<AccessoryLine>> groups;
    {
        // The sort matters because keys are compared as ordered lists: the same codes read in
        // another order would count as another set.
        QSqlQuery lines = db.select(
            QStringLiteral("Select [Group ID], [Type], [Code] from [Order Details] where [Order ID]=? and "
                           "[Type]<>'BLOWERS' and [Type]<>'MOTORS' order by [Group ID], [Type], [Code]"),
            { orderId });
        while (lines.next())
            groups[lines.value(0).toLongLong()]
                << AccessoryLine { textOf(lines.value(1)), textOf(lines.value(2)) };
    }

    struct Fan {
        QVariant lineId;
        int number;
    };
    QList<Fan> fans;
    AccessorySetNumbers numbers;
    {
        QSqlQuery fanLines = db.select(
            QStringLiteral("Select [Order Detail ID], [Group ID] from [Order Details] where [Order ID]=? and "
                           "[Type]='BLOWERS' order by [Group ID], [Item Name] DESC"),
            { orderId });
        while (fanLines.next()) {
            // A group without accessory lines yields an empty list here, so such fans share one
            // number.
            const QList<AccessoryLine> lines = groups.value(fanLines.value(1).toLongLong());
            fans << Fan { fanLines.value(0), numbers.numberOf(AccessorySetKey(lines)) };
        }
    }

    db.inTransaction([&] {
        for (const Fan& fan : fans)
            db.execute(
                QStringLiteral("update [Order Details] set [Report Order]=? where [Order Detail ID]=?"),
                { fan.number, fan.lineId });
    });
    return numbers.count();
}
