#pragma once
// The bench fan's belt drive and motor platform, chosen unseen and priced: one rule for the cart
// window's bench (its store, its motor status, its placing) and for a start that places a fan an
// end left on the bench. The drive window runs hidden, a window of its own made for the run and
// unloaded after it; it needs no main window, so the start runs it before the main window exists.

#include "cart/core/bench_core.h"
#include "platform/currency.h"

#include <QString>
#include <cstdint>

namespace platform {
class SqlDatabase;
}

// What the drive pricing reads of the bench: the model list's entry, the series and the model as
// the drive window names it, the fan's shaft (in) and speed (rpm) as the boxes hold them, the
// motor's horsepower (0: none), the chosen motor and its frame, whether the series' fans are
// direct-drive plenum fans, and the price column ("US Price" when usPrice, else "Canada Price").
struct BenchDriveRequest {
    QString listText;
    QString seriesText;
    QString driveModel;
    QString shaftText;
    QString fanRpmText;
    float motorHp = 0;
    bool motorSelected = false;
    int16_t motorFrame = 0;
    bool directDriveSeries = false;
    bool usPrice = true;
};

// What the drive pricing reads of the bench's placing input (the window's, or the one it kept), for
// a motor of this HP.
struct BenchPlaceInput;
BenchDriveRequest BenchDriveRequestOf(const BenchPlaceInput& input, float motorHp);

// Why the drives are priced at nothing, or that they are priced.
enum class BenchDriveOutcome {
    NotPriced, // no motor, or a direct-drive plenum series: the bench's drive is left as it is
    NoFanRpm, // no fan speed to choose a drive for: the bench's drive is left as it is
    NotFound, // no drive found: the bench's drive is emptied
    MotorAboveEveryHp, // the model lists no drive for a motor that large: the bench's drive is emptied
    Priced,
};

struct BenchDrivePrice {
    BenchDriveOutcome outcome = BenchDriveOutcome::NotPriced;
    Currency total;
};

// Whether the drive result (gDrive) was chosen for this motor: its horsepower, and its frame by
// the shaft of the NEMA pair (a drive chosen for a 145 frame fits the 143/145 motor).
bool DriveFitsMotor(float motorHp, int16_t motorFrame);

// Prices the bench's drive and motor platform. A drive the user chose, or one restored from the
// cart, for this model (the drive result's form model, while the result is active) and for the
// chosen motor is kept; any other is chosen again unseen for this fan, the drive result then
// holding it. The bench's drive (`drive`, `platformNotAssembled`) takes the drive priced and the
// platform found for it, or is emptied when no drive is found. Shows no box: the caller tells
// the user what the outcome asks for. Throws platform::DbError.
BenchDrivePrice PriceBenchDrive(platform::SqlDatabase& db, const BenchDriveRequest& request,
    BenchDriveTexts& drive, bool& platformNotAssembled);

// The drive window run unseen for a fan (series, model as the drive window lists it, fan RPM
// text, motor HP, the fan's shaft as its text): Stored when its automatic selection stored a
// drive in the drive result. A series, model or HP the window does not list runs no search; a
// motor above every HP the window lists for the model says so in its answer. A frame above 0 is
// chosen on the window in place of the HP's usual one, so that the motor pulley is bored for that
// motor's shaft. A drive window the user has open stays as it was.
enum class UnseenDrive { Stored, NotFound, MotorAboveEveryHp };
UnseenDrive SelectBenchDriveUnseen(const QString& series, const QString& model, const QString& rpmText,
    float hp, int16_t frame, const QString& shaftText);
