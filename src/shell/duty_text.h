#pragma once
// A fan line's duty as the pages print it. A line keeps its airflow in CFM, its static pressure in
// inches of water gauge and its power in brake horsepower, at single precision, so that a duty
// typed in SI reaches the line converted: 500 Pa is kept as 2.007387 in. wg. Each figure is written
// back in the units of the page with one rounding, the one the fan curve's title uses, so that a page
// shows one value for a figure and a duty typed in pascals reads as it was typed.

#include <QString>

// Pascals rounded to the hundredth, the title's "Pa=": 2.007387 in. wg reads "500" (never "499"),
// 2.5 in. wg "622.7".
QString PascalsText(double inchesWg);
// Inches of water gauge rounded to the thousandth, the digits the selection window keeps for a
// pressure it converts from pascals: 2.007387 reads "2.007", 1.5 reads "1.5".
QString InchesWgText(double inchesWg);
// The static pressure in the units of the page: pascals in SI, inches otherwise. No unit is added:
// the page's caption names it.
QString StaticPressureText(double inchesWg, bool metric);
// Whole litres per second and whole watts, rounded: 2500 CFM reads "1180", 1.15 BHP "858".
QString LitresPerSecondText(double cfm);
QString WattsText(double bhp);
