/*
 * Labels the duty entries and converts their typed values when the units change. CarryDutyBoxes
 * rewrites the boxes in place through carry, whereas CarriedAltitude only returns a number.
 * Nothing records which units a box holds, so each conversion must run once per switch.
 */
#include "selection/duty_units.h"

#include "platform/vb_numbers.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <functional>

namespace {

constexpr double kLitresPerCfm = 0.4719474439326437;

void carry(QLineEdit* box, const std::function<double(double)>& into, int decimals)
{
    if (!box)
        return;
    const QString text = box->text().trimmed();
    const double value = vb::Val(text);
    // Val gives 0 for text that is no number, so a zero counts only if the text starts with "0"; a
    // typed 0 °C must still become 32 °F.
    if (text.isEmpty() || (value == 0 && !text.startsWith(QLatin1Char('0'))))
        return;
    const QSignalBlocker quiet(box);
    box->setText(vb::CStr(vb::Round(into(value), decimals)));
}

void caption(QLabel* label, const QString& text)
{
    if (label)
        label->setText(text);
}

} // namespace

void ShowDutyCaptions(QLabel* airflow, QLabel* pressure, QLabel* temperature, QLabel* altitude, bool metric)
{
    caption(airflow, metric ? QStringLiteral("l/s") : QStringLiteral("CFM"));
    caption(pressure, metric ? QStringLiteral("Pa") : QStringLiteral("in. wg"));
    caption(temperature, metric ? QStringLiteral("Temp. °C") : QStringLiteral("Temp. °F"));
    caption(altitude, metric ? QStringLiteral("Altitude m.") : QStringLiteral("Altitude ft."));
}

void CarryDutyBoxes(QLineEdit* airflow, QLineEdit* pressure, QLineEdit* temperature, bool toMetric)
{
    const double pascalsPerInch = double(vb::Sng(249.08));
    if (toMetric) {
        // The decimals let a duty survive switching back: 1000 CFM becomes 471.9 l/s, which
        // returns as 1000.
        carry(
            airflow, [](double cfm) { return cfm * kLitresPerCfm; }, 1);
        carry(
            pressure, [=](double inches) { return inches * pascalsPerInch; }, 1);
        carry(
            temperature, [](double f) { return (f - 32) * 5 / 9; }, 1);
    } else {
        carry(
            airflow, [](double litres) { return litres / kLitresPerCfm; }, 0);
        carry(
            pressure, [=](double pascals) { return pascals / pascalsPerInch; }, 3);
        carry(
            temperature, [](double c) { return c * 9 / 5 + 32; }, 1);
    }
}

// Rounds to whole units, so 1000 ft gives 305 m.
double CarriedAltitude(double altitude, bool toMetric)
{
    return vb::Round(toMetric ? altitude * 0.3048 : altitude / 0.3048, 0);
}
