#include "cart/cart_totals.h"

#include "platform/sql_database.h"
#include "platform/vb_numbers.h"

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

bool NumberProduct(const QVariant& a, const QVariant& b, double& out)
{
    if (a.isNull() || b.isNull())
        return false;
    out = Number(a) * Number(b);
    return true;
}

// One row's amount: quantity x unit amount, rounded to four decimals once.
void AddAmount(Currency& sum, const QVariant& quantity, const QVariant& amount)
{
    if (quantity.isNull() || amount.isNull())
        return;
    sum += Currency::fromDouble(Number(quantity) * Currency::fromVariant(amount).toDouble());
}

// A unit amount times a quantity, or nothing when either is Null (as SQL multiplies).
bool Product(const QVariant& amount, const QVariant& quantity, double& out)
{
    if (amount.isNull() || quantity.isNull())
        return false;
    out = Currency::fromVariant(amount).toDouble() * Number(quantity);
    return true;
}

} // namespace

CartTotals ReadCartTotals(platform::SqlDatabase& db, int32_t orderId)
{
    CartTotals totals;
    for (const QSqlRecord& row :
        db.rows(QStringLiteral("select [Quantity], [Cost], [Quote] from [Orders - Non Tarno Items] where [Order ID]=?"),
            { orderId })) {
        AddAmount(totals.otherCost, row.value(0), row.value(1));
        AddAmount(totals.otherQuote, row.value(0), row.value(2));
    }

    bool anyFan = false;
    bool anyUnitWeight = false;
    bool anyShipWeight = false;
    double unitWeight = 0;
    for (const QSqlRecord& row : db.rows(QStringLiteral("select [Type], [Quantity], [Price], [Cost], [Quote], "
                                                        "[Unit Weight], [Ship Weight] from [Order Details] "
                                                        "where [Order ID]=?"),
             { orderId })) {
        const QVariant quantity = row.value(1);
        AddAmount(totals.cost, quantity, row.value(3));
        AddAmount(totals.quote, quantity, row.value(4));
        AddAmount(totals.list, quantity, row.value(2));
        if (row.value(0).toString().compare(QLatin1String("BLOWERS"), Qt::CaseInsensitive) == 0 && !quantity.isNull()) {
            anyFan = true;
            totals.fanCount += Number(quantity);
        }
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

GroupSummary ReadGroupSummary(platform::SqlDatabase& db, int32_t orderId, const QVariant& groupId, double fans)
{
    if (!(fans > 0))
        fans = 1;
    GroupSummary summary;
    for (const QSqlRecord& row : db.rows(QStringLiteral("select [Quantity], [Price], [Extended], [Cost], [Quote] "
                                                        "from [Order Details] where [Group ID]=? and [Order ID]=?"),
             { groupId, orderId })) {
        double listPrice = 0;
        if (Product(row.value(1), row.value(0), listPrice))
            summary.unitList += Currency::fromDouble(listPrice / fans);
        summary.extended += Currency::fromVariant(row.value(2));
        summary.cost += Currency::fromVariant(row.value(3));
        summary.quote += Currency::fromVariant(row.value(4));
    }
    return summary;
}
