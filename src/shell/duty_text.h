#pragma once
// A fan line's duty as the pages print it. A line keeps its airflow in CFM, its static pressure in
// inches of water gauge, its power in brake horsepower, its air temperature in degrees Fahrenheit
// and its elevation in feet, so that a duty typed in SI reaches the line converted: 500 Pa is kept
// as 2.007387 in. wg, 21.1 degrees C as 69.98 degrees F. Each figure is written back in the units of
// the page with one rounding, so that a page shows one value for a figure and a duty typed in
// pascals reads as it was typed.

#include <QString>

// Whole pascals, rounded: 2.007387 in. wg reads "500" (never "499"), 1.5 in. wg "374", 2.5 in. wg
// "623".
QString PascalsText(double inchesWg);
// Pascals to the hundredth, as a fan curve's title gives its "Pa=" and as the notes on the curve and
// the search title beside it give a plenum's outlet loss: 0.01 in. wg reads "2.49".
QString CurvePascalsText(double inchesWg);
// Inches of water gauge rounded to the thousandth, the digits the selection window keeps for a
// pressure it converts from pascals: 2.007387 reads "2.007", 1.5 reads "1.5".
QString InchesWgText(double inchesWg);
// The static pressure in the units of the page: pascals in SI, inches otherwise. No unit is added:
// the page's caption names it.
QString StaticPressureText(double inchesWg, bool metric);
// Whole litres per second and whole watts, rounded: 2500 CFM reads "1180", 1.15 BHP "858".
QString LitresPerSecondText(double cfm);
QString WattsText(double bhp);

// The figures of a duty that a window shows in the units on screen and a line keeps in one unit.
enum class DutyFigure { Airflow, Pressure, Power, Temperature, Elevation };

// A kept figure in the units on screen, rounded once: l/s, Pa, watts and metres whole, degrees C to
// the tenth; inch-pound: whole CFM, inches to the thousandth, horsepower with the seven digits of
// the single it is rated in (1/6 HP stays 0.167), degrees F to the tenth and whole feet. No unit is
// added.
QString DutyFigureText(DutyFigure figure, double kept, bool metric);
// The unit a figure is shown in: "l/s" or "CFM", "Pa" or "in. wg", "Watts" or "BHP", "°C" or "°F",
// "m" or "ft".
QString DutyUnitText(DutyFigure figure, bool metric);
// A kept figure in the units on screen, unrounded (the rating takes temperature and elevation so).
double ShownDutyFigure(DutyFigure figure, double kept, bool metric);
// A figure typed in the units on screen, in the unit the line keeps it in, at the precision the
// selection windows keep a converted duty: whole CFM, single-precision inches and horsepower;
// degrees F to the hundredth and whole feet, which read back as typed (21.1 degrees C is kept as
// 69.98 degrees F, 300 m as 984 ft).
double KeptDutyFigure(DutyFigure figure, double typed, bool metric);

// The fan's shaft and wheel in SI, as the selection window and the submittal both give them: the
// shaft in centimetres to the hundredth (1 in. reads "2.54 cm"), the wheel in whole centimetres
// (10.59 in. reads "27 cm").
QString ShaftCentimetresText(double inches);
QString WheelCentimetresText(double inches);

// The blower shaft a text names, in inches. The catalogue and the drive window give decimal
// inches ("1.1875", a pair ".75 or 1" counting by its first); a metric shaft the drive window
// lists reads in millimetres ("25 mm").
double ShaftInchesOf(const QString& text);
// The shaft diameter as the selection window shows it, from the catalogue's or the drive window's
// text: as given in inch-pound units; in SI the catalogue's pairs in millimetres, "See Notes" as
// it is, and any other diameter in centimetres ("1" reads "2.54 cm"); nothing for an empty text.
QString ShaftDiameterText(const QString& text, bool metric);
// The shaft length (inches) as the selection window keeps it: as given, or in SI in whole
// centimetres without unit, empty when that is 0.
QString ShaftLengthText(const QString& inches, bool metric);

// Pounds in kilograms to the tenth, the pound being 0.45359237 kg: a weight the catalogue gives
// in pounds reads alike in the selection window and on every SI page (264 lb is 119.7 kg).
double KilogramsOf(double pounds);
