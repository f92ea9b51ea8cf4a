#include "drives/unit_conversions.h"

#include "platform/db_error.h"
#include "platform/vb_numbers.h"

#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace {

const QString kCubed = QString(QChar(0x00B3));

// CSng: a value beyond the single range is a failure that says it is too large.
float ToSingle(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
        throw std::overflow_error("The converted value is too large to hold: enter a smaller value.");
    return static_cast<float>(value);
}

double CheckedDouble(double value)
{
    if (!std::isfinite(value))
        throw std::overflow_error("The converted value is too large to hold: enter a smaller value.");
    return value;
}

QString Single(double value, const char* picture)
{
    return vb::FormatSingle(ToSingle(value), QString::fromLatin1(picture));
}

QString Double(double value, const char* picture)
{
    return vb::Format(CheckedDouble(value), QString::fromLatin1(picture));
}

// A box the user typed in: empty (or blanks only), or a text that begins with a number, which is
// read by the leading-number rule ("1,000" as 1). Anything else is no value to convert.
bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

bool BeginsWithNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    if (i < t.size() && t[i] == QLatin1Char('.'))
        ++i;
    return i < t.size() && t[i].isDigit();
}

} // namespace

ConversionUnits UnitsOf(Conversion conversion)
{
    switch (conversion) {
    case Conversion::CfmCubicMetres:
        return { QStringLiteral("CFM"), QStringLiteral("M") + kCubed + QStringLiteral("/Sec") };
    case Conversion::CfmLitres:
        return { QStringLiteral("CFM"), QStringLiteral("litres/Sec") };
    case Conversion::Pressure:
        return { QStringLiteral("in wg."), QStringLiteral("Pa") };
    case Conversion::Power:
        return { QStringLiteral("Horsepower (HP)"), QStringLiteral("Watts (W)") };
    case Conversion::Temperature:
        return { QStringLiteral("Fehrenheit"), QStringLiteral("Celcius") };
    case Conversion::Density:
        return { QStringLiteral("lbm/ft") + kCubed, QStringLiteral("kg/m") + kCubed };
    }
    return {};
}

ConversionResult ConvertUnits(Conversion conversion, const QString& inchPoundText, const QString& metricText)
{
    ConversionResult result;
    // Letters read as 0 by the leading-number rule, and a temperature box holding them would
    // convert 0 F to -17.8 C without a word: the calculator says so instead and writes nothing.
    for (const QString& text : { inchPoundText, metricText }) {
        if (!IsBlank(text) && !BeginsWithNumber(text)) {
            result.error = QStringLiteral("\"%1\" is not a number. Please enter a number to convert.")
                               .arg(text.trimmed());
            return result;
        }
    }
    try {
        // Both boxes are read into Singles first.
        const float ip = ToSingle(vb::Val(inchPoundText));
        const float si = ToSingle(vb::Val(metricText));
        // Factors held as Singles act as their single-precision values (0.00047195 as
        // 0.000471950014, 249.08 as 249.0800018, 745.701 as 745.7009888).
        const double cfmToCubicMetres = static_cast<float>(0.00047195);
        const double inWgToPa = static_cast<float>(249.08);
        const double hpToW = static_cast<float>(745.701);
        bool toMetric = ip != 0;
        if (conversion == Conversion::Temperature)
            toMetric = !IsBlank(inchPoundText);
        result.toInchPound = !toMetric;
        switch (conversion) {
        case Conversion::CfmCubicMetres:
            result.text = toMetric ? Single(ip * cfmToCubicMetres, "#,###,###.0000000")
                                   : Single(si / cfmToCubicMetres, "#,###,###.00");
            break;
        case Conversion::CfmLitres:
            result.text = toMetric ? Double(ip * 0.4719, "####.0000") : Double(si / 0.4719, "####.0000");
            break;
        case Conversion::Pressure:
            result.text = toMetric ? Single(ip * inWgToPa, "#,###,###.0000")
                                   : Single(si / inWgToPa, "#,###,###.0000");
            break;
        case Conversion::Power:
            result.text
                = toMetric ? Single(ip * hpToW, "#,###,###.000") : Double(si * 0.00134102, "#,###,###.000");
            break;
        case Conversion::Temperature:
            result.text = toMetric ? Double((ip - 32) * (5.0 / 9.0), "###0.0")
                                   : Double((9.0 / 5.0) * si + 32, "###0.0");
            break;
        case Conversion::Density:
            result.text = toMetric ? Single(ip * 16.0, "####.0000") : Single(si / 16.0, "####.0000");
            break;
        }
    } catch (const std::overflow_error& e) {
        result.text.clear();
        result.error = platform::ErrorText(e);
    }
    return result;
}
