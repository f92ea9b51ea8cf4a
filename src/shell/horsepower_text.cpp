#include "shell/horsepower_text.h"

#include "platform/vb_numbers.h"

QString HorsepowerText(float hp)
{
    // Compared through the text, as a Single widened to a double would never equal 0.167.
    const QString text = vb::CStrSingle(hp);
    const double value = text.toDouble();
    struct Fraction {
        double value;
        const char* text;
    };
    static constexpr Fraction fractions[] = { { 0.167, "1/6" }, { 0.25, "1/4" }, { 0.333, "1/3" },
        { 0.5, "1/2" }, { 0.75, "3/4" }, { 1.5, "1 1/2" }, { 7.5, "7 1/2" } };
    for (const Fraction& f : fractions)
        if (value == f.value)
            return QString::fromLatin1(f.text);
    return text;
}
