/*
 * Converts fan duty figures between the inch-pound units they are kept in (CFM, in. wg, BHP, °F,
 * ft) and SI units, and words them for display. DutyFigureText and DutyUnitText give the figure
 * and its unit separately, ShownDutyFigure gives the converted number unrounded, and
 * KeptDutyFigure takes a typed number back to the kept unit. The remaining functions word shaft
 * and wheel sizes and convert weights. Rounding is part of the result: most figures go half up
 * through RoundedTo, while the shaft texts use vb::Round.
 */
#include "shell/duty_text.h"

#include "platform/vb_numbers.h"

namespace {

// The factors of the selection windows and the fan curve, which took 249.08 and 745.701 at single
// precision; l/s per CFM at double; feet per metre as the rating's air density takes them.
constexpr double kLitresPerCfm = 0.4719474439326437;
// The f suffix matters: 249.08f widens to about 249.0800018, and a plain double could tip a figure
// lying on a rounding edge the other way.
constexpr double kPascalsPerInch = double(249.08f);
constexpr double kWattsPerHp = double(745.701f);
constexpr double kFeetPerMetre = 3.280839895;

// Half up to the given step, on the value as the conversion left it.
double RoundedTo(double value, double perUnit)
{
    // `perUnit` is the number of steps in one unit: 1 gives whole numbers, 100 gives hundredths.
    // With 1000, 0.3757 becomes Int(376.2) / 1000 = 0.376. Int rounds down, so negative halves go
    // up as well: -2.5 gives -2.
    return vb::Int(value * perUnit + 0.5) / perUnit;
}

double CelsiusOf(double fahrenheit)
{
    // Evaluated from left to right in double; 5 / 9 in brackets would be an integer division
    // giving 0.
    return (fahrenheit - 32) * 5 / 9;
}

} // namespace

QString PascalsText(double inchesWg)
{
    return vb::CStr(RoundedTo(inchesWg * kPascalsPerInch, 1));
}

// Two decimals where PascalsText has none: 0.5 in. wg gives 124.54 here and 125 there.
QString CurvePascalsText(double inchesWg)
{
    return vb::CStr(RoundedTo(inchesWg * kPascalsPerInch, 100));
}

QString InchesWgText(double inchesWg)
{
    return vb::CStr(RoundedTo(inchesWg, 1000));
}

QString StaticPressureText(double inchesWg, bool metric)
{
    return metric ? PascalsText(inchesWg) : InchesWgText(inchesWg);
}

QString LitresPerSecondText(double cfm)
{
    return vb::CStr(RoundedTo(cfm * kLitresPerCfm, 1));
}

QString WattsText(double bhp)
{
    return vb::CStr(RoundedTo(bhp * kWattsPerHp, 1));
}

// Each figure has its own step: 70 °F shows as 21.1, and 1000 CFM as 472 l/s. Brake horsepower is
// the exception, printed at single precision without rounding to a step.
QString DutyFigureText(DutyFigure figure, double kept, bool metric)
{
    switch (figure) {
    case DutyFigure::Airflow:
        return metric ? LitresPerSecondText(kept) : vb::CStr(RoundedTo(kept, 1));
    case DutyFigure::Pressure:
        return StaticPressureText(kept, metric);
    case DutyFigure::Power:
        return metric ? WattsText(kept) : vb::CStrSingle(vb::Sng(kept));
    case DutyFigure::Temperature:
        return vb::CStr(RoundedTo(ShownDutyFigure(figure, kept, metric), 10));
    case DutyFigure::Elevation:
        return vb::CStr(RoundedTo(ShownDutyFigure(figure, kept, metric), 1));
    }
    return {};
}

// Converts nothing; its choice of unit must agree with what DutyFigureText does for the same
// figure and flag.
QString DutyUnitText(DutyFigure figure, bool metric)
{
    switch (figure) {
    case DutyFigure::Airflow:
        return metric ? QStringLiteral("l/s") : QStringLiteral("CFM");
    case DutyFigure::Pressure:
        return metric ? QStringLiteral("Pa") : QStringLiteral("in. wg");
    case DutyFigure::Power:
        return metric ? QStringLiteral("Watts") : QStringLiteral("BHP");
    case DutyFigure::Temperature:
        return metric ? QStringLiteral("°C") : QStringLiteral("°F");
    case DutyFigure::Elevation:
        return metric ? QStringLiteral("m") : QStringLiteral("ft");
    }
    return {};
}

double ShownDutyFigure(DutyFigure figure, double kept, bool metric)
{
    if (!metric)
        return kept;
    switch (figure) {
    case DutyFigure::Airflow:
        return kept * kLitresPerCfm;
    case DutyFigure::Pressure:
        return kept * kPascalsPerInch;
    case DutyFigure::Power:
        return kept * kWattsPerHp;
    case DutyFigure::Temperature:
        return CelsiusOf(kept);
    case DutyFigure::Elevation:
        return kept / kFeetPerMetre;
    }
    return kept;
}

// The inverse of ShownDutyFigure, but rounded for keeping. Without `metric` the typed number
// passes through unrounded.
double KeptDutyFigure(DutyFigure figure, double typed, bool metric)
{
    if (!metric)
        return typed;
    switch (figure) {
    case DutyFigure::Airflow:
        // Kept in whole CFM: 100 l/s is 211.89 CFM, kept as 212, which shows as 100 l/s again.
        return vb::Int(typed / kLitresPerCfm + 0.5);
    case DutyFigure::Pressure:
        return vb::Sng(typed / kPascalsPerInch);
    case DutyFigure::Power:
        return vb::Sng(typed / kWattsPerHp);
    case DutyFigure::Temperature:
        // Hundredths of °F are finer than the tenths of °C shown, so a typed 21.1 is kept as 69.98
        // and shows as 21.1 again. Retyping a shown figure can still move the kept one: 70 °F also
        // shows as 21.1.
        return RoundedTo(typed * 9 / 5 + 32, 100);
    case DutyFigure::Elevation:
        return RoundedTo(typed * kFeetPerMetre, 1);
    }
    return typed;
}

QString ShaftCentimetresText(double inches)
{
    return vb::CStr(vb::Round(inches * 2.54, 2)) + QStringLiteral(" cm");
}

// Takes the leading number as inches unless the text contains "mm" in lower case: "25.4 mm" gives
// 1, and "1.5" gives 1.5.
double ShaftInchesOf(const QString& text)
{
    const double figure = vb::Val(text);
    return text.contains(QLatin1String("mm")) ? figure / 25.4 : figure;
}

QString ShaftDiameterText(const QString& text, bool metric)
{
    if (!metric || text == QLatin1String("See Notes"))
        return text;
    // The two-size texts are matched whole before any conversion, because reading the leading
    // number would lose the second size.
    if (text == QLatin1String(".75 or 1"))
        return QStringLiteral("19.1 or 25.4 mm");
    if (text == QLatin1String("1 or 1.1875"))
        return QStringLiteral("25.4 or 30.2 mm");
    // Without this a blank text would read as 0 and show as "0 cm".
    if (text.trimmed().isEmpty())
        return QString();
    return ShaftCentimetresText(ShaftInchesOf(text));
}

QString ShaftLengthText(const QString& inches, bool metric)
{
    if (!metric)
        return inches;
    // Whole centimetres without a unit word: "12.5" gives 31.75, shown as 32. A blank text, or a
    // length that rounds to 0, shows as nothing.
    const double centimetres = vb::Round(vb::Val(inches) * 2.54, 0);
    return centimetres == 0 ? QString() : vb::CStr(centimetres);
}

QString WheelCentimetresText(double inches)
{
    // Rounds twice, first half up to whole millimetres and then to centimetres: 12.25 inches is
    // 311.15 mm, then 311, then "31 cm".
    return vb::Format(vb::CLng(vb::Int(inches * 25.4 + 0.5) / 10), QStringLiteral("####"))
        + QStringLiteral(" cm");
}

// Returns a number to the nearest tenth, without a unit: 100 pounds gives 45.4.
double KilogramsOf(double pounds)
{
    constexpr double kKilogramsPerPound = 0.45359237;
    return RoundedTo(pounds * kKilogramsPerPound, 10);
}
