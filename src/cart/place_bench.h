#pragma once
// The rules of placing the bench fan in the cart that need no window: the model variants the
// bench's marker lines ask for, the blower line's notes, the direct-drive sound text and the
// cost of a placed line.

#include "platform/currency.h"

#include <QString>

namespace platform {
class SqlDatabase;
}

// The bench lines that change the blower line rather than being sold themselves (their
// [Code], which is the option's reference).
inline constexpr const char* kInsulatedCabinetCode = "IN-CAB";
inline constexpr const char* kInsulationAdderCode = "INS-ADDER";
inline constexpr const char* kMotorizedDamperCode = "MDX";

// The series and model a blower line is placed under.
struct PlacedModel {
    QString series;
    QString itemName;
};

// The insulated-cabinet build of a bench model: on series "785" the series "785INS" and the
// model name followed by "INS", on "785DD-EC" the series "785DDI-EC" and the name followed by
// "-INS". Every other series keeps its series text and its model, as every other path writes
// the series.
PlacedModel InsulatedCabinetModel(const QString& seriesText, const QString& itemName);

// The X build of a shuttered model taking the motorized damper: the first "RJS" of the name,
// or when it has none the first "BGS", has its "S" replaced by "X" ("MW12RJS-0033" gives
// "MW12RJX-0033"). A name holding neither is returned unchanged.
QString MotorizedDamperModel(const QString& itemName);

// The blower line's [Notes]: the description alone when the bench line has no notes, else
// "description [notes]" with the blanks before the description and after the notes taken off.
QString PlacedBlowerNotes(const QString& description, const QString& benchNotes);

// The direct-drive sound column: "dB(A)@5 ft = 62" for 62 dB(A) at 5 feet.
QString DirectDriveSoundText(int feet, int dba);

// A direct-drive fan rated at no speed, or at the model's top speed (compared in single
// precision), takes the top speed and the rated BHP factor; any other speed is the user's.
bool TakesTopSpeed(double rpm, float topRpm);

// The cost of a placed line: its list price times the multiplier, to whole cents.
Currency PlacedCost(Currency price, float multiplier);

// Whether a line placed at a list price of 0 lacks its price, so that the user is asked to call
// the factory: its catalogue row (by the line's type and [Code]) is missing or has no price in
// the price column. A row that lists the line at 0 prices it at 0 by design (a mounting band the
// maker does not charge for), and a user item carries the price its user typed.
bool PlacedLineLacksPrice(
    platform::SqlDatabase& db, const QString& type, const QString& code, const QString& priceColumn);
