/*
 * Holds the rules that turn a bench fan into cart lines: text functions derive the model names,
 * notes and sound text, and two small numeric rules settle speed and cost. Only
 * PlacedLineLacksPrice reads the database; the others depend on their arguments alone and keep no
 * state.
 */
#include "cart/place_bench.h"

#include "platform/db_error.h"
#include "platform/sql_database.h"
#include "shell/money.h"

#include <QSqlRecord>

PlacedModel InsulatedCabinetModel(const QString& seriesText, const QString& itemName)
{
    if (seriesText == QLatin1String("785"))
        return { QStringLiteral("785INS"), itemName + QStringLiteral("INS") };
    if (seriesText == QLatin1String("785DD-EC"))
        return { QStringLiteral("785DDI-EC"), itemName + QStringLiteral("-INS") };
    return { seriesText, itemName };
}

QString MotorizedDamperModel(const QString& itemName)
{
    qsizetype at = itemName.indexOf(QLatin1String("RJS"));
    if (at < 0)
        at = itemName.indexOf(QLatin1String("BGS"));
    if (at < 0)
        return itemName;
    // For "MW12RJS-0033" the match is at 4: the first 6 characters "MW12RJ", then "X", then the
    // rest from 7, "-0033".
    return itemName.left(at + 2) + QLatin1Char('X') + itemName.mid(at + 3);
}

QString PlacedBlowerNotes(const QString& description, const QString& benchNotes)
{
    if (benchNotes.isEmpty())
        return description;
    // Trimming comes before the closing bracket is added, so blanks ending the notes go too; an
    // empty description with "Left" gives "[Left]".
    return (description + QStringLiteral(" [") + benchNotes).trimmed() + QLatin1Char(']');
}

QString DirectDriveSoundText(int feet, int dba)
{
    return QStringLiteral("dB(A)@") + QString::number(feet) + QStringLiteral(" ft = ") + QString::number(dba);
}

bool TakesTopSpeed(double rpm, float topRpm)
{
    // The speed is narrowed to float first, since a double 1725.1 would not equal the float
    // 1725.1.
    return rpm == 0 || float(rpm) == topRpm;
}

Currency PlacedCost(Currency price, float multiplier)
{
    // A float multiplier is rarely exact: 100.00 times 0.35 comes to about 34.9999994, which
    // rounding brings to 35.00.
    return RoundToCents(Currency::fromDouble(price.toDouble() * double(multiplier)));
}

bool PlacedLineLacksPrice(
    platform::SqlDatabase& db, const QString& type, const QString& code, const QString& priceColumn)
{
    if (type == QLatin1String("USER"))
        return false;
    // The catalogue rows each type is priced from, by the line's code.
    QString where;
    if (type == QLatin1String("BLOWERS"))
        where = QStringLiteral(
            "[Blowers] where [Part Number]=? or [CW Part Number]=? or [Insulated Part Number]=?");
    else if (type == QLatin1String("MOTORS"))
        where = QStringLiteral("[Motors] where [Part Number]=?");
    else if (type == QLatin1String("MOUNTING"))
        where = QStringLiteral("[Mounting] where [Part Number]=?");
    else if (type == QLatin1String("OPTION"))
        where = QStringLiteral("[Option Index] where [Reference]=? or [Part Number]=?");
    else if (type == QLatin1String("PART"))
        where = QStringLiteral("[Parts] where [Part Number]=?");
    else if (type == QLatin1String("VFD"))
        where = QStringLiteral("[VFDs] where [Part Number]=?");
    // An unknown type or an empty code cannot confirm a price. The column name is checked here
    // because it goes into the query text below.
    if (where.isEmpty() || code.isEmpty()
        || (priceColumn != QLatin1String("US Price") && priceColumn != QLatin1String("Canada Price")))
        return true;
    try {
        // The code is bound once for each placeholder, so three times for BLOWERS.
        for (const QSqlRecord& row : db.rows(QStringLiteral("select [%1] from %2").arg(priceColumn, where),
                 QVariantList(where.count(QLatin1Char('?')), code))) {
            const QVariant price = row.value(0);
            // One matching row with a price is enough, and "0" counts as one; null and blank
            // prices let the search go on.
            if (!price.isNull() && !price.toString().trimmed().isEmpty())
                return false;
        }
    } catch (const platform::DbError&) {
        // A catalogue row that cannot be read confirms no price: the line at 0 counts as lacking
        // it and asks for the factory, the safe side for a quotation.
    }
    return true;
}
