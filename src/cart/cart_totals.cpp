/*
 * Adds up a project's money, fan count and weights from its stored rows and writes the money to
 * the project row. Cart totals and group totals both take their quantity-times-amount products
 * from LineAmount and add them as Currency, so the two views agree; weights and fan counts are
 * summed as doubles. StoreProjectTotals reads the stored lines, so changed lines must be written
 * before it is called. The group functions only read, and divide by the fans after summing.
 */
#include "cart/cart_totals.h"

#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/money.h"

#include <QSqlRecord>

namespace {

// Quantities and weights are not money: read them at full precision.
double Number(const QVariant& value)
{
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString)
        return vb::Val(value.toString());
    return value.toDouble();
}

// False means a Null factor, with out left untouched; a product of 0 returns true. The callers
// thus tell a weight of zero from no weight.
bool NumberProduct(const QVariant& a, const QVariant& b, double& out)
{
    if (a.isNull() || b.isNull())
        return false;
    out = Number(a) * Number(b);
    return true;
}

void AddAmount(Currency& sum, const QVariant& quantity, const QVariant& amount)
{
    sum += LineAmount(quantity, amount);
}

} // namespace

Currency LineAmount(const QVariant& quantity, const QVariant& amount)
{
    if (quantity.isNull() || amount.isNull())
        return Currency();
    // The unit amount becomes Currency before the product, and the product is rounded once: 1.25 x
    // 10.3333 = 12.916625 is kept as 12.9166.
    return Currency::fromDouble(Number(quantity) * Currency::fromVariant(amount).toDouble());
}

CartTotals ReadCartTotals(platform::SqlDatabase& db, int32_t orderId)
{
    CartTotals totals;
    for (const QSqlRecord& row :
        db.rows(QStringLiteral(
                    "select [Quantity], [Cost], [Quote] from [Orders - Non Tarno Items] where [Order ID]=?"),
            { orderId })) {
        AddAmount(totals.otherCost, row.value(0), row.value(1));
        AddAmount(totals.otherQuote, row.value(0), row.value(2));
    }

    bool anyFan = false;
    bool anyUnitWeight = false;
    bool anyShipWeight = false;
    double unitWeight = 0;
    // The weights are Single columns: a line stored with a widened Single's tail by an earlier
    // release adds up as the weight it shows (41.3, not 41.2999992370605).
    for (const QSqlRecord& row :
        db.rowsAsShown(QStringLiteral("select [Type], [Quantity], [Price], [Cost], [Quote], "
                                      "[Unit Weight], [Ship Weight] from [Order Details] "
                                      "where [Order ID]=?"),
            { orderId })) {
        const QVariant quantity = row.value(1);
        AddAmount(totals.cost, quantity, row.value(3));
        AddAmount(totals.quote, quantity, row.value(4));
        AddAmount(totals.list, quantity, row.value(2));
        // A BLOWERS row with quantity 0 still counts as a fan row, so the count gets a text; with
        // Null quantities only, the text stays empty.
        if (row.value(0).toString().compare(QLatin1String("BLOWERS"), Qt::CaseInsensitive) == 0
            && !quantity.isNull()) {
            anyFan = true;
            totals.fanCount += Number(quantity);
        }
        // Shared by both products below, but added only after NumberProduct has returned true and
        // set it anew.
        double weight = 0;
        if (NumberProduct(row.value(5), quantity, weight)) {
            anyUnitWeight = true;
            unitWeight += weight;
        }
        if (NumberProduct(row.value(6), quantity, weight)) {
            anyShipWeight = true;
            totals.shipWeight += weight;
        }
    }
    if (anyFan)
        totals.fanCountText = vb::CStr(totals.fanCount);
    if (anyUnitWeight)
        totals.unitWeightText = vb::CStr(unitWeight);
    if (anyShipWeight)
        totals.shipWeightText = vb::CStr(totals.shipWeight);
    return totals;
}

GroupSummary SummaryPerFan(const GroupTotals& totals, double fans)
{
    // Written as a negation so that a NaN also becomes 1; fans <= 0 would let it through to the
    // division.
    if (!(fans > 0))
        fans = 1;
    // The sums are exact; each is divided once, so that the row times its fans is the sum.
    return { totals.list / fans, totals.extended, totals.cost / fans, totals.quote / fans };
}

bool SharedEvenly(Currency amount, double fans)
{
    if (!(fans > 0))
        return true;
    // 100.00 over 3 fans gives 33.33, and times 3 that is 99.99, so false; over 4 fans it gives
    // 25.00 and 100.00, so true.
    return RoundToCents(amount / fans) * fans == RoundToCents(amount);
}

namespace {

void AddGroupLine(GroupTotals& group, const QSqlRecord& row)
{
    // The positions follow the column list of kGroupLines; the two must change together.
    // [Extended] is added as stored, without the quantity.
    const QVariant quantity = row.value(1);
    AddAmount(group.list, quantity, row.value(2));
    group.extended += Currency::fromVariant(row.value(3));
    AddAmount(group.cost, quantity, row.value(4));
    AddAmount(group.quote, quantity, row.value(5));
}

// It ends inside the where clause, so that ReadGroupSummary can append its condition on the group.
const char* const kGroupLines = "select [Group ID], [Quantity], [Price], [Extended], [Cost], [Quote] "
                                "from [Order Details] where [Order ID]=?";

} // namespace

QHash<qint64, GroupTotals> ReadGroupTotals(platform::SqlDatabase& db, int32_t orderId)
{
    QHash<qint64, GroupTotals> groups;
    for (const QSqlRecord& row : db.rows(QString::fromLatin1(kGroupLines), { orderId })) {
        if (row.value(0).isNull())
            continue;
        // The first line of a group creates its entry with zero sums, so a group appears here only
        // if it has a line.
        AddGroupLine(groups[row.value(0).toLongLong()], row);
    }
    return groups;
}

GroupSummary ReadGroupSummary(
    platform::SqlDatabase& db, int32_t orderId, const QVariant& groupId, double fans)
{
    // With a Null groupId the comparison is true for no row, and the summary is all zeros.
    GroupTotals group;
    for (const QSqlRecord& row :
        db.rows(QString::fromLatin1(kGroupLines) + QStringLiteral(" and [Group ID]=?"), { orderId, groupId }))
        AddGroupLine(group, row);
    return SummaryPerFan(group, fans);
}

CartTotals StoreProjectTotals(platform::SqlDatabase& db, int32_t orderId)
{
    const CartTotals totals = ReadCartTotals(db, orderId);
    const Currency freight = Currency::fromVariant(
        db.scalar(QStringLiteral("select [Freight] from [Orders] where [Order ID]=?"), { orderId }));
    // The sums are made in Currency and turned into doubles only for storing. Freight enters the
    // total quote alone: quotes of 100 and 20 with freight 5 store 125, while the total cost has
    // no freight in it.
    db.updateRows(QStringLiteral("Orders"),
        { { QStringLiteral("Tarno List"), totals.list.toDouble() },
            { QStringLiteral("Tarno Cost"), totals.cost.toDouble() },
            { QStringLiteral("Non Tarno Cost"), totals.otherCost.toDouble() },
            { QStringLiteral("Total Cost"), (totals.cost + totals.otherCost).toDouble() },
            { QStringLiteral("Tarno Quote"), totals.quote.toDouble() },
            { QStringLiteral("Non Tarno Quote"), totals.otherQuote.toDouble() },
            { QStringLiteral("Total Quote"), (totals.quote + totals.otherQuote + freight).toDouble() } },
        QStringLiteral("[Order ID]=?"), { orderId });
    return totals;
}
