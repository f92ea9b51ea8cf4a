#include "cart/cart_pricing.h"

#include "cart/bench_lines.h"

#include "platform/db_error.h"
#include "platform/sql_database.h"
#include "platform/vb_numbers.h"
#include "shell/money.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVector>

double BasisPercent(float fraction)
{
    return vb::SingleValue(fraction * 100.0f);
}

RepriceResult RepriceProjectLines(
    platform::SqlDatabase& db, int32_t orderId, float multiplier, float markUp, int32_t method)
{
    struct Line {
        qint64 key;
        QVariant price;
    };
    RepriceResult result;
    // Lines and basis change together: a failure part-way leaves every line as it was.
    db.inTransaction([&] {
        // A project removed behind the window would take the basis nowhere, without a word.
        RequireStoredProject(db, orderId);
        QVector<Line> lines;
        QSqlQuery query = db.select(
            QStringLiteral("select [Order Detail ID], [Price] from [Order Details] where [Order ID]=?"),
            { orderId });
        while (query.next())
            lines.push_back({ query.value(0).toLongLong(), query.value(1) });
        query.finish();

        // One prepared statement for every line keeps a large cart well inside its time.
        QSqlQuery update(db.handle());
        if (!update.prepare(
                QStringLiteral("update [Order Details] set [Cost]=?, [Quote]=? where [Order Detail ID]=?")))
            throw db.refusal(update.lastError());
        for (const Line& line : lines) {
            // The list price times the multiplier is taken to Currency first, then to cents.
            const Currency cost = RoundToCents(Currency::fromVariant(line.price) * double(multiplier));
            bool refused = false;
            const Currency quote = ApplyMarkUp(cost, markUp, method, &refused);
            if (refused)
                ++result.markUpRefused;
            update.bindValue(0, cost.toDouble());
            update.bindValue(1, quote.toDouble());
            update.bindValue(2, line.key);
            if (!update.exec())
                throw db.refusal(update.lastError());
            ++result.linesRepriced;
        }
        update.finish();

        db.updateRows(QStringLiteral("Orders"),
            { { QStringLiteral("Multiplier"), BasisPercent(multiplier) },
                { QStringLiteral("Mark Up"), BasisPercent(markUp) },
                { QStringLiteral("MarkUp Method"), method } },
            QStringLiteral("[Order ID]=?"), { orderId });
        result.totals = StoreProjectTotals(db, orderId);
    });
    return result;
}
