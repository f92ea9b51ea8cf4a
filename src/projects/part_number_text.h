#pragma once
// The maker-use number of a drive component as the order and the maker's quotation print it. The
// fan line stores each component as "description\part number" (the last backslash separates),
// or a text holding "NOT USED" for a component the fan does without.

#include <QString>

// "n/a" for an empty text or an unused component; the trimmed part after the last backslash;
// empty for a text without a backslash (only a description, no number to give the maker).
QString PartNumberText(const QString& text);
