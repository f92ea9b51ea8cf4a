#pragma once
// The unit converter's six conversions between an inch-pound value and its metric counterpart,
// with the factors, precisions and pictures the converter has always used (16 for lbm/ft3 to
// kg/m3, not 16.018; 0.4719 for CFM to l/s): the figures users compare with stay the same.

#include <QString>

enum class Conversion { CfmCubicMetres, CfmLitres, Pressure, Power, Temperature, Density };

struct ConversionUnits {
    QString inchPound; // Label1
    QString metric; // Label2
};
ConversionUnits UnitsOf(Conversion conversion);

// What Calculate writes: the box (Text1 = inch-pound, Text2 = metric) and its text; or the
// failure text of an overflow beyond the single-precision range, when nothing is written.
struct ConversionResult {
    bool toInchPound = false;
    QString text;
    QString error;
};

// Calculate with the two box texts: each is read by its leading number and rounded to single
// precision; a non-zero inch-pound value is converted to metric, else the metric value to
// inch-pound. Temperature converts Fahrenheit whenever the Fahrenheit box holds more than blanks.
// A box holding a text that does not begin with a number (letters) is refused: `error` says so and
// nothing is written.
ConversionResult ConvertUnits(Conversion conversion, const QString& inchPoundText, const QString& metricText);
