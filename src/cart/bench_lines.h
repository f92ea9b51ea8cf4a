#pragma once
// The rules of the bench lines ([Group Cursor]) and of the bench drive's pricing that need no
// window: the keys the look-ups use, the fan quantity, the motor and drive queries with their
// values bound, the priced columns of a line and the price texts of the workbench.

#include "cart/core/cart_types.h"
#include "platform/currency.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace platform {
class SqlDatabase;
}

// The bench model as the drive window and [Platforms] name it: the model list's text before
// a listed shaft size (the text before ":"), trimmed.
QString DriveModelOfListText(const QString& listText);

// The part number a drive text carries after its first backslash, trimmed; the whole text,
// trimmed, when it has none ("B45 \ B45 / 5L480 (2)" gives "B45 / 5L480 (2)").
QString PartNumberAfterBackslashText(const QString& text);

// The rotation text a cart blower line keeps in [Notes]: the bracketed text at the end, after the
// fan's description, less its closing "]" (the brackets are matched from the end, so a
// description or a rotation holding brackets of its own keeps them). Notes without a bracket hold
// no rotation; a "[" whose closing bracket was lost gives the rest of the text.
QString RotationOfBlowerNotes(const QString& notes);

// A bench line the tree had no place for, as the user is told of it: its name, with its code in
// brackets when it has one ("Inlet Guard [IG-14]"); the code alone when it has no name.
QString DroppedBenchLineText(const QString& itemName, const QString& code);
// The message that lists the dropped lines, one a line.
QString DroppedBenchLinesMessage(const QStringList& lines);

// The belt of a drive text: the belt code before its backslash ("B45 \ B45 / 5L480"), which is
// the number the price list carries the belt under (the text after the backslash is only its
// cross reference), and how many belts: one a groove of the blower sheave, which the drive marks
// at the end (" (2)" for a two-groove sheave, " (3)" for three). A text without a backslash is the
// code itself.
struct DriveBelt {
    QString code;
    int count = 1;
};
DriveBelt BeltOfDriveText(const QString& text);

// The model key of the option look-up: the list text, cut for a direct-drive bench of a series
// other than VJNDDEC and VJNUDEC to the series' length + 2 (unless that ends in "-"), and cut
// before the first ":".
QString BenchModelKey(const QString& listText, const QString& seriesText, bool directDriveChecked);

// The fan quantity: the quantity text's leading number rounded to a whole number, halves to
// even ("2.5" gives 2, "3.5" 4, "two" 0). Outside -32768..32767 it throws std::overflow_error.
int16_t BenchQuantity(const QString& quantityText);

// The blower line's code: the CW part number when the rotation says CW but not CCW and the CW
// part number is not empty, else the part number.
QString BlowerLineCode(const QString& rotationText, const QString& partNumber, const QString& cwPartNumber);

// The bench motor query: the cheapest motor of the HP, type, phase, frame, RPM and volts (a
// volts value of 3000 or more asks for a tri-voltage motor), at equal price the one that is not
// premium-efficiency. Empty when type, phase, volts or price column is not one of the fixed
// names (motor_query.h holds the lists).
struct BenchMotor {
    float hp = 0;
    QString type;
    QString phase;
    int16_t frame = 0;
    int16_t rpm = 0;
    int16_t volts = 0;
};
SqlCondition BenchMotorQuery(const BenchMotor& motor, const QString& priceField);

// The drive ([VFDs]) query of a checked drive line: the make, at least the HP, the output volts
// (208 and 230 when `anyOf208Or230`), the output phase; cheapest first, then the smallest.
// Empty when the price column is not one of the two names.
struct BenchVfd {
    QString make;
    float hp = 0;
    int volts = 0;
    bool anyOf208Or230 = false;
    int phase = 0;
};
SqlCondition BenchVfdQuery(const BenchVfd& vfd, const QString& priceField);

// One bench line: its columns in the order written. A priced line carries [Cost] and [Quote].
struct BenchLine {
    QList<QPair<QString, QVariant>> fields;
    void set(const QString& column, const QVariant& value) { fields.append({ column, value }); }
    QVariant value(const QString& column) const;
};

// A pricing basis as the cart prices with it: the multiplier and the mark-up as fractions (0.55,
// 0.3) and the mark-up method (1 Method B, any other value Method A).
struct BenchBasis {
    float multiplier = 0;
    float markUp = 0;
    int32_t method = 0;
};

// The basis stored on the project's [Orders] row, read as the cart window reads it: [Multiplier]
// and [Mark Up] as percentages divided by 100 in single precision, [MarkUp Method] as a whole
// number. A line is priced at the basis of the project it is stored in, whatever another project
// shown before or a value typed but not applied with Recalculate says. Throws platform::DbError
// when the project has no row: nothing is stored under a project that is gone.
BenchBasis StoredProjectBasis(platform::SqlDatabase& db, int32_t orderId);

// Whether the project still has its [Orders] row (another program, or the finder of another
// copy, may have deleted it while the window showed it).
bool ProjectStored(platform::SqlDatabase& db, int32_t orderId);
// Throws the DbError of StoredProjectBasis when the project has no row. A writer calls it inside
// the transaction that writes the project's lines: a dialog or a box shown between the basis read
// and the write runs events, during which the project may go.
void RequireStoredProject(platform::SqlDatabase& db, int32_t orderId);

// A line of the given type, code, name, unit price and quantity: [Type], [Code], [Item Name],
// [Price], then, when priced, [Cost] (price x multiplier, not rounded to cents) and [Quote]
// (ApplyMarkUp of the cost), then [Quantity] and [Extended] (price x quantity).
BenchLine MakeBenchLine(const QString& type, const QString& code, const QString& itemName, Currency price,
    double quantity, bool priced, const BenchBasis& basis);

// The extended price of the bench: each line's price x quantity as a currency amount, summed.
Currency BenchTotal(const QList<QPair<Currency, double>>& pricesAndQuantities);

// The texts of txtExtendedPrice and txtUnitPrice for the total over the fan quantity: both
// "0.00" when the bench has no line; else the total in the currency format and the unit price
// in that format when the total is above 0, "0.00" otherwise.
QPair<QString, QString> BenchPriceTexts(bool hasLines, Currency total, int16_t quantity);
