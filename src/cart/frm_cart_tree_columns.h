#pragma once
// What the sections of the workbench tree build share: the price list's two columns, taken
// only from their fixed names, and the priced captions of option, part and accessory lines.

#include "platform/currency.h"

#include <QString>

class QVariant;

// "US Price" or "Canada Price": the price column of the price list in use.
QString TreePriceField();
// "US" or "Canada": the column that marks what the price list in use offers.
QString TreeCountryField();
// A catalogue price as the lines keep it: the leading number of its text, Null giving 0.
Currency TreePriceOf(const QVariant& value);
// "text: price", or "text: multiplier x price" for a multiplier above 1; the price in the
// currency format.
QString TreePriceCaption(const QString& text, double multiplier, const Currency& price);
