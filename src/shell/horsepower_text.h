#pragma once
// The motor horsepower as captions, quotations and orders show it: the usual fractions of the
// small and intermediate motors, the plain number otherwise.

#include <QString>

// "1/6" for 0.167, "1/4" for 0.25, "1/3" for 0.333, "1/2" for 0.5, "3/4" for 0.75, "1 1/2" for
// 1.5 and "7 1/2" for 7.5; any other value its plain number text with "." as decimal point
// ("2", "10", "0.33"). The value counts by its seven-digit text, so a stored 0.167 is 1/6 while
// the 0.33 that the workbench keeps for 1/3 HP stays a plain number.
QString HorsepowerText(float hp);
