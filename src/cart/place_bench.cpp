#include "cart/place_bench.h"

#include "shell/money.h"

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
    return itemName.left(at + 2) + QLatin1Char('X') + itemName.mid(at + 3);
}

QString PlacedBlowerNotes(const QString& description, const QString& benchNotes)
{
    if (benchNotes.isEmpty())
        return description;
    return (description + QStringLiteral(" [") + benchNotes).trimmed() + QLatin1Char(']');
}

QString DirectDriveSoundText(int feet, int dba)
{
    return QStringLiteral("dB(A)@") + QString::number(feet) + QStringLiteral(" ft = ") + QString::number(dba);
}

bool TakesTopSpeed(double rpm, float topRpm)
{
    return rpm == 0 || float(rpm) == topRpm;
}

Currency PlacedCost(Currency price, float multiplier)
{
    return RoundToCents(Currency::fromDouble(price.toDouble() * double(multiplier)));
}
