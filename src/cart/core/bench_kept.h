#pragma once
// The bench fan kept on disk whole: besides its lines in [Group Cursor], what the placing reads
// of the window (the duty and model boxes, the motor and drive, the plenum answers, the entries a
// cart fan kept) is kept in [Bench Placing], written in the same transaction as every write of
// the lines. So a start after an end that never ran the window's closing (a kill, a crash, a
// power cut) can place the fan the bench held as that closing would have placed it.

#include "cart/core/bench_place.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace platform {
class SqlDatabase;
}
struct CartGroupOnBench;
class QSqlRecord;

// The placing's input as the text [Bench Placing] keeps, and read back. A text that is not such
// an input reads as an input of the project with nothing typed.
QString BenchPlaceInputText(const BenchPlaceInput& input);
BenchPlaceInput BenchPlaceInputOfText(const QString& text, int32_t orderId);

// Whether a keeping of the input comes with the bench lines written anew, or with the boxes alone.
enum class BenchLinesWritten { Yes, No };

// Replaces the project's kept placing input. Opens no transaction: the caller writes the bench
// lines and this in one. With the boxes alone, lines kept from before a change stay kept.
void KeepBenchPlaceInput(platform::SqlDatabase& db, int32_t orderId, const QString& inputText,
    BenchLinesWritten lines = BenchLinesWritten::Yes);

// Keeps the project's bench lines as they stand beside the kept input, before a change of them that
// the window completes only with a later store: Copy Blower Options writes the other fan's lines,
// rebuilds the tree from them (its boxes let events run) and then stores the tree. Until that store
// keeps the input anew, a start puts these lines back, so it places the bench as it was before the
// copy and never the half-made lines. Opens no transaction: the caller changes the lines in the same.
void KeepBenchLinesBeforeChange(platform::SqlDatabase& db, int32_t orderId);

// What became of rows kept inside the kept text to be put back: none were kept, they were put back,
// or they did not pass the check of what is written back (rows of another project or group, a
// name that is none of the table's columns or one named twice, a value of another kind than its
// column's, a kind of line or a quantity the cart's windows do not store, a second fan, motor or
// drives line, a cart group without its fan line) and were dropped unused, the bench left as it
// stands. Their texts are put back whole, as stored.
enum class KeptRows { None, PutBack, Unfit };

// Puts back the lines kept so, the input as it was kept beside them. Opens no transaction.
KeptRows PutBackBenchLinesBeforeChange(platform::SqlDatabase& db, int32_t orderId);

// Keeps a cart group's rows as they stand in the cart (every column) beside the kept input, before
// the move that takes them onto the bench and out of the cart: the window completes that move only
// with the bench's first store, after the tree is ticked from the lines (its boxes let events run).
// Until that store keeps the input anew, a start puts these rows back into the cart as they stood,
// never lines the move did not copy whole. Opens no transaction: the caller moves the rows in it.
void KeepCartRowsBeforeMove(platform::SqlDatabase& db, int32_t orderId, int32_t groupId);
// Puts the rows kept so back into the cart as they stood, empties the bench and writes the
// project's totals (`groupId`, the group they went back under). A bench whose lines are gone puts
// them back under their own group, and keeps them as they are when they do not fit. Opens no
// transaction.
KeptRows PutBackCartRowsBeforeMove(platform::SqlDatabase& db, int32_t orderId, int32_t& groupId);

// What the reading of a kept input found besides the input.
struct KeptInputRead {
    // What is kept does not fit the bench lines it was kept with: a text damaged or edited by
    // hand, one missing a field or holding another kind of value than the bench writes, a
    // catalogue text (description, series, shaft) past its column's width, a direct-drive flag
    // other than its series gives, or the input of another model than the lines' fan.
    bool unfit = false;
    // The text is an earlier release's, which kept no drive basis, and a figure of the basis
    // worked out from the bench lines and the catalogue could not be known.
    bool driveBasisUnknown = false;
};

// The project's kept placing input; none (false) when the bench keeps none, or when what it keeps
// does not fit the bench lines (`read.unfit`). A text an earlier release kept, without the drive
// basis, is used as it stands, with the basis worked out as the window works it out for the bench.
bool ReadKeptBenchPlaceInput(
    platform::SqlDatabase& db, int32_t orderId, BenchPlaceInput& input, KeptInputRead* read = nullptr);

// Whether the project's kept text still holds the cart rows of a move onto the bench that the
// bench's first store has not completed.
bool KeepsCartRowsBeforeMove(platform::SqlDatabase& db, int32_t orderId);

// Deletes the project's bench lines and kept input. Opens no transaction.
void DeleteBenchRows(platform::SqlDatabase& db, int32_t orderId);
// Empties the project's bench on disk, its lines and the kept input, in one transaction.
void DropBenchLines(platform::SqlDatabase& db, int32_t orderId);

// Carries the bench of the project left to the project opened in its place, in one transaction:
// its lines, its kept input and any lines kept inside that from before a change go under the
// project now open, as a new fan of it (group 0); whatever that project had on the bench before
// goes, and so do cart rows kept to undo a move from the project left. The bench shows the same
// fan, now of the project the cart shows: a start then places it there, as the window's closing
// would, and never back into the project left.
void MoveBenchToProject(platform::SqlDatabase& db, int32_t fromOrderId, int32_t toOrderId);

// What the bench shows once the catalogue model (its [Blowers] row) is chosen: its description
// and shaft, its series, and whether the series sells drives or its fans are direct drive.
// Throws platform::DbError.
void TakeCatalogueModel(platform::SqlDatabase& db, const QSqlRecord& blower, BenchPlaceInput& input);

// The placing's input of a cart group as the bench takes it, before the window has chosen its
// model: the group's duty, quantity, drive and motor, and the catalogue's series, description and
// shaft of its model. Throws platform::DbError.
BenchPlaceInput CartGroupPlaceInput(
    platform::SqlDatabase& db, const CartGroupOnBench& group, int32_t orderId, bool canadaPricing);
