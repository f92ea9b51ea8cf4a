#pragma once
// A model's dimension table: up to 19 named dimensions (letters of the dimension drawing,
// weights, motor-frame dependent values) with their values, read from SIZES.DTA of the data
// folder, and formatted as two aligned lines - names over values - in plain and rich text.

#include "platform/currency.h"

#include <QString>
#include <array>

// Dimension pairs of a record go to indices 1..19; index 0 is never filled.
using DimensionLabels = std::array<QString, 20>;
using DimensionValues = std::array<Currency, 20>; // inches, lb, ... as the record gives them

// The two lines of a dimension table. Series is the input: the series code that labels of the
// "Standard" and "EXPF" kinds name.
struct DimensionText {
    QString LabelsText; // heading line: the names, each column padded to its width
    QString ValuesText; // values line, aligned under the names
    QString LabelsRtf; // heading line as a complete rich-text document, names underlined
    QString ValuesRtf; // values line as a complete rich-text document
    QString Series;
};

// Empties both arrays, then fills entries 1..n from the SIZES.DTA record of the model (found by
// exact, case-sensitive equality of its series and model keys after the key rules). A missing
// record leaves them empty. A missing or unreadable file, or a record of more than 19 pairs,
// shows the run-time error's text in a plain box and keeps what was read before it.
void FindModelSizes(QString series, QString model, DimensionLabels& labels, DimensionValues& values);

// Rewrites the series and model of a fixed-performance (direct-drive) model into the keys its
// SIZES.DTA record is listed under; any other series and model are left exactly as passed.
void MapModelToSizesKey(QString& series, QString& model);

// Fills LabelsText, ValuesText, LabelsRtf and ValuesRtf from the pairs (names and values of
// zero are left out). The rich text is a Courier New document of 9, 8 or 7 points by the length
// of the values line; "\", "{" and "}" of a name are escaped, as are characters beyond ASCII.
void BuildDimensionsRtf(const DimensionLabels& labels, const DimensionValues& values, DimensionText& text);

namespace dimensions_detail {
// All key rules of FindModelSizes, ending with MapModelToSizesKey.
void ApplySizesKeyRules(QString& series, QString& model);
// A value as the values line writes it: 12 -> "12.0", 1234 -> "1,234.0", 0.75 -> ".75".
QString FigureText(Currency value);
// A name as rich text: "\", "{" and "}" escaped, characters beyond ASCII as \'hh or \uN?.
QString RtfEscaped(const QString& text);
} // namespace dimensions_detail
