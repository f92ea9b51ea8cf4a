#include "shell/duty_text.h"

#include "platform/vb_numbers.h"

namespace {

// The factors of the selection windows and the fan curve, which took 249.08 and 745.701 at single
// precision; l/s per CFM at double.
constexpr double kLitresPerCfm = 0.4719474439326437;
constexpr double kPascalsPerInch = double(249.08f);
constexpr double kWattsPerHp = double(745.701f);

// Half up to the given step, on the value as the conversion left it.
double RoundedTo(double value, double perUnit)
{
    return vb::Int(value * perUnit + 0.5) / perUnit;
}

} // namespace

QString PascalsText(double inchesWg)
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
