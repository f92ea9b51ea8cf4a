#pragma once
// The duty entries of the selection windows in the units in force: the captions naming them and
// the typed duty carried over when the units are switched while a window is open, so that what
// the boxes hold stays the duty the user typed.

class QLabel;
class QLineEdit;

// "l/s", "Pa", "Temp. °C", "Altitude m." in SI; "CFM", "in. wg", "Temp. °F", "Altitude ft."
// otherwise. A null label is passed over.
void ShowDutyCaptions(QLabel* airflow, QLabel* pressure, QLabel* temperature, QLabel* altitude, bool metric);

// The airflow, pressure and temperature typed in the other units, converted into SI (toMetric)
// or inch-pound units: l/s and Pa to the tenth, CFM whole, in. wg to the thousandth, degrees to
// the tenth. A box that holds no number stays as typed; the boxes tell no change, since the duty
// is the same. A null box is passed over.
void CarryDutyBoxes(QLineEdit* airflow, QLineEdit* pressure, QLineEdit* temperature, bool toMetric);

// An altitude in the other units, whole metres or feet.
double CarriedAltitude(double altitude, bool toMetric);
