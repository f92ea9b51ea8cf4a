#pragma once
// The bench's priced lines written to [Group Cursor] without a window: the blower, the motor,
// the drives and mounting, and the ticked lines of the tree (user items, drives, parts, the
// rotation line, options), then the bench's unit and extended price texts.

#include "cart/bench_lines.h"
#include "cart/core/bench_core.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>

namespace platform {
class SqlDatabase;
}

struct BenchPlaceInput;

// What the bench was writing when a write failed: its lines as they stand, or the fan placed in
// the cart (whose placing stores the lines first), by the user or by the closing at the system's
// end, which nobody answers.
enum class BenchWrite { Store, Place, PlaceAtEnd };

// The text of a bench write's failure. A full disk, a database that may not be written or one
// another program holds says what could not be done and that the fan stays on the workbench,
// instead of the engine's bare words; any other failure as it is. At the system's end nobody can
// place the fan again: the text names the fan (`model`) and says that the end keeps it, with its
// project (named or not), for the next start to place.
QString BenchWriteFailureText(const platform::SqlDatabase& db, const std::exception& error, BenchWrite write,
    const QString& model = {});
// The texts of txtExtendedPrice and txtUnitPrice for the bench lines the disk holds of the project:
// the fan's prices as last stored, which a failed store leaves whole. Empty texts when there are
// none (a fan never stored) or they cannot be read: no figure rather than one of another fan.
QPair<QString, QString> StoredBenchPriceTexts(platform::SqlDatabase& db, int32_t orderId);

// The Tag a bench write stores for the one typed: the typed one when its field takes it or when
// the fan line holds it already (a text once stored is no new store of it); otherwise the fan
// line's Tag as last stored, with the refusal's words (the typed one left in its box to be
// shortened). Throws platform::DbError when the lines cannot be read.
struct BenchTag {
    QString tag;
    QString refusal;
};
BenchTag BenchTagToStore(platform::SqlDatabase& db, int32_t orderId, const QString& typed);

// What the store reads of the bench: the project (whose stored basis prices the lines), the
// chosen model (its list entry's text and [Blower ID]) and series, the quantity as typed, the
// tag and notes, the chosen motor, and the tree's lines.
struct BenchStoreInput {
    int32_t orderId = 0;
    // The [Group ID] the lines carry (0 for a new fan).
    int32_t cursorGroupId = 0;
    QString listText;
    QVariant blowerId;
    QString seriesText;
    bool directDriveChecked = false;
    QString quantityText;
    // The price column of the catalogue ("US Price" or "Canada Price") and the region.
    QString priceField;
    bool canadaPricing = false;
    QString tag;
    QString userNotes;
    // The chosen motor; a model that takes drives but offers no motor has its drives priced for
    // the fan's largest motor.
    bool motorSelected = false;
    BenchMotor motor;
    bool drivesWithoutMotor = false;
    // The arrangement chosen for the discharge position, kept in the discharge line's [Frame].
    QString rotationText;
    // The tree's lines: a checked drive line that finds no drive is unchecked here.
    BenchTreeLines tree;
    // What a failure is told as.
    BenchWrite write = BenchWrite::Store;
    // A tag its field cannot take refuses the whole store (the user's own placing, which asks for
    // it to be shortened), instead of being left out as last stored (every other store, and a
    // placing nobody can answer for).
    bool refuseTagPastWidth = false;
    // The placing's input of the bench as stored, for the motor HP the store leaves it, kept with
    // the lines in their transaction (none: the kept input is left as it is).
    std::function<QString(float motorHp)> placeInputText;
};

// What the store asks of the window while it works.
struct BenchStoreSeams {
    // The list price of the bench's drives and platform for a motor of this HP (the bench motor
    // takes that HP while they are priced); may show its own boxes and throw.
    std::function<Currency(float motorHp)> priceDrives;
    // Asked once the lines are worked out (the pricing's boxes answered), before anything is
    // written: false leaves the disk as it is and the store withheld (none: always written).
    std::function<bool()> stillWrites;
};

// What the store did: the lines written (none when it failed), the tree lines it unchecked and
// the drive lines' new texts, the bench motor's HP afterwards, the boxes to show, the failure's
// text, and the price texts (totalsRead false, with totalsError, when the total could not be read).
struct BenchStoreResult {
    bool stored = false;
    QList<BenchLine> lines;
    QList<int> uncheckedLines;
    QList<QPair<int, QString>> lineTexts;
    float motorHp = 0;
    QList<BenchNotice> notices;
    QString error;
    // The lines were not written because stillWrites said so; nothing to tell.
    bool withheld = false;
    // The typed tag was refused: the refusal's words. The lines keep the tag last stored, or
    // none are written where the tag's refusal refuses the store (refuseTagPastWidth).
    QString tagRefusal;
    bool totalsRead = false;
    QString extendedPrice;
    QString unitPrice;
    QString totalsError;
};

// Replaces the project's bench lines with the bench's priced lines, whole or not at all: a
// failure (the error text) leaves the previous lines and no price texts. A drive line that
// cannot be sold with the motor, or finds no drive, is unchecked with a notice.
BenchStoreResult StoreBenchLines(
    platform::SqlDatabase& db, const BenchStoreInput& input, const BenchStoreSeams& seams);

// What the bench's Drives line is priced from: the project, the chosen motor (or a model that
// takes drives but offers no motor, priced for its largest motor, `blowerMaxHp`), the fan
// quantity and the project's basis.
struct BenchDrivesLineInput {
    int32_t orderId = 0;
    bool motorSelected = false;
    bool drivesWithoutMotor = false;
    double blowerMaxHp = 0;
    int16_t quantity = 0;
    BenchBasis basis;
};

// The largest motor (HP) the catalogue model of this [Blower ID] takes; 0 when it names none.
double BlowerMaxHp(platform::SqlDatabase& db, const QVariant& blowerId);

// The bench's Drives line as the store writes it: the drives and platform priced (priceDrives)
// for the chosen motor of `motorHp`, or for the fan's largest motor, after which `motorHp` is 0
// (the bench has no motor); none without a motor or drives to price, or when they price at
// nothing. What priceDrives throws goes to the caller.
std::optional<BenchLine> BenchDrivesLine(
    const BenchDrivesLineInput& input, const std::function<Currency(float)>& priceDrives, float& motorHp);

// The project's bench lines with their Drives line priced again from the bench's kept input (its
// duty, motor and drive), as the store prices it: the boxes typed since the last store reach the
// kept input only, and the closing stores the bench before it places it. So a start places a fan
// an end left on the bench with the drives the closing would have priced. The line goes where
// the store writes it, after the fan and motor lines; lines whose drives price as stored are not
// written. Returns the bench motor's horsepower afterwards. Throws platform::DbError.
float PriceKeptBenchDrivesLine(platform::SqlDatabase& db, const BenchPlaceInput& input,
    const std::function<Currency(float)>& priceDrives);
