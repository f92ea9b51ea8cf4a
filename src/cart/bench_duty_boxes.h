#pragma once
// The workbench's duty boxes in the units on screen. A fan line keeps its duty in CFM, in. wg,
// BHP, degrees F and feet; with SI units on, the boxes show and read l/s, Pa, watts, degrees C and
// metres, and what reaches the line is converted back.

#include "shell/duty_text.h"

#include <QString>

class QLabel;
class QLineEdit;

// Shows a figure in a bench box, given as the inch-pound box would show it (the text a line keeps
// from the box). In SI it is converted and rounded once, and the inch-pound figure is remembered
// with the text shown, so that a box left as shown gives back what the inch-pound box would (a fan
// taken onto the bench and placed back unchanged keeps its duty to the last digit).
void ShowBenchFigure(QLineEdit* box, DutyFigure figure, const QString& inchPoundText);
// The kept figure of a bench box: the remembered one while the box still shows it, else the number
// typed in the units on screen, converted.
double BenchFigure(const QLineEdit* box, DutyFigure figure);
// The kept figure as the placing reads it, from a text: with inch-pound units the box's own text.
QString BenchFigureText(const QLineEdit* box, DutyFigure figure);
// A standard-air temperature, 70 degrees F, in the units on screen: "70" or "21.1".
QString StandardTemperatureText();
// The caption of a duty box, naming its unit in SI ("l/s:", "Pa:", "Temp. °C:"); the inch-pound
// caption given otherwise.
QString BenchCaption(DutyFigure figure, const QString& inchPoundCaption);

namespace platform {
struct DataGridColumn;
}

// A grid column of a line's duty figure in the units on screen, rounded once, under its unit's
// heading in SI ("l/s", "Pa", "Watts") and the inch-pound heading given otherwise. An editable
// column starts an edit from the figure shown and keeps what is typed converted back.
platform::DataGridColumn DutyColumn(
    DutyFigure figure, const char* inchPoundHeading, const QString& field, bool editable = false);
