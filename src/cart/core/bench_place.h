#pragma once
// The bench fan placed in the cart as a priced group of [Order Details] lines, without a window:
// the bench lines of [Group Cursor] priced again for the cart, the model variants the marker
// lines ask for, the drives chosen again for a fan without a chosen motor, the direct-drive
// rating, and the order quantity of options sold in multiples.

#include "cart/bench_lines.h"
#include "cart/cart_totals.h"
#include "cart/core/bench_core.h"
#include "engine/plenum_answers.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <exception>
#include <functional>

namespace platform {
class SqlDatabase;
}

// A new [Order Details] row: its columns in the order first written; a later write of a column
// replaces the earlier value in place.
struct PlacedRow {
    QList<QPair<QString, QVariant>> fields;

    void set(const QString& column, const QVariant& value);
    QVariant value(const QString& column) const;
    QString text(const QString& column) const;
};

// What the placing reads of the bench: the project (whose stored basis prices the lines) and the
// new group's number, the duty and model boxes as typed, and the bench's motor and drive.
struct BenchPlaceInput {
    int32_t orderId = 0;
    // The number the new group takes; a cart fan taken onto the bench goes back under its own.
    int32_t groupId = 0;
    bool canadaPricing = false;
    // The model's description (trimmed), its series, and the model list's text, which the option
    // quantity question names.
    QString description;
    QString seriesText;
    QString modelText;
    // The fan quantity as typed.
    QString quantityText;
    // The series sells drives; the bench fan is a direct-drive fan.
    bool drives = false;
    bool directDrive = false;
    QString shaftText;
    // The duty and its rating as the boxes show them: cfm, in. wg, rpm, %, bhp, ft, deg F.
    QString cfmText;
    QString spText;
    QString rpmText;
    QString seText;
    QString hpText;
    QString altitudeText;
    QString temperatureText;
    // The chosen motor's HP (0: none chosen) and speed, and the fan speed the drive was chosen
    // for when the fan was taken from the cart.
    float motorHp = 0;
    int16_t motorRpm = 0;
    int32_t editedFanRpm = 0;
    BenchDriveTexts drive;
    BenchDriveBasis driveBasis;
    // The two marker lines' state as the bench holds it before the placing reads them again.
    bool insulatedCabinet = false;
    bool insulationAdder = false;
    // The plenum answers the bench fan was selected with; the fan line keeps them.
    PlenumAnswers plenum;
    // What a cart fan taken onto the bench had set on its line outside the bench.
    KeptLineEntries entries;
};

// The drive selection run again for a motor of the HP the placing settled on.
struct PricedBenchDrive {
    // The motor HP the drive selection chose, as its text.
    QString motorHp;
    BenchDriveTexts drive;
};

// What the placing asks of the window while it works.
struct BenchPlaceSeams {
    // Chooses and prices the drives and platform for a motor of this HP (the bench motor takes
    // that HP); may show its own boxes and throw.
    std::function<PricedBenchDrive(float motorHp)> priceDrives;
    // The order quantity the user confirms for an option sold in multiples of `multiple`, for
    // `fans` fans of the model.
    std::function<int32_t(const QString& itemName, const QString& model, int32_t fans, int32_t multiple)>
        askOptionQuantity;
};

// What the placing did: the rows written (none after a failure), the group they went under (and
// the cart's group of the same number the lines carried, which they may repeat), the bench state
// it changed on the way (kept after a failure too, as far as it got), the boxes to show, and the
// failure: its text, and itself for a caller that tells the machine's refusal from the rest.
struct BenchPlaceResult {
    bool placed = false;
    int32_t groupId = 0;
    int32_t repeatsGroup = 0;
    QList<PlacedRow> rows;
    bool insulatedCabinet = false;
    bool insulationAdder = false;
    float motorHp = 0;
    QList<BenchNotice> notices;
    QString error;
    std::exception_ptr failure;
    // The project's totals, stored with the group.
    CartTotals totals;
};

// What the bench holds once its fan is in the cart: nothing, or the identical fan of Place &
// Copy, which is no cart fan (no group) and has no tag of its own yet.
enum class BenchLeft { Empty, Copy };

// Places the project's bench lines ([Group Cursor] of input.orderId) in the cart: every row is
// worked out first, then all are written in one transaction, so that a failure (the error text of
// the result) leaves no part of the group in the cart. The same transaction leaves the bench on
// disk as `left` says (the lines and the kept input gone, or the copy's lines without a group and
// the input kept for them), so that the fan is never both in the cart and on the bench. Pricing
// that lacks a catalogue price asks for a call to the factory (a notice).
BenchPlaceResult PlaceBenchLines(platform::SqlDatabase& db, const BenchPlaceInput& input,
    const BenchPlaceSeams& seams, BenchLeft left = BenchLeft::Empty);
