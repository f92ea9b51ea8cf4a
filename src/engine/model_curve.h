#pragma once
// The catalogue curve file MODELS.DTA and the curve of the model read last.
//
// MODELS.DTA (data folder) is a header line, then one record per line: series, model, reference
// rpm, point count n, n points (CFM at the reference speed, static pressure in. wg, BHP) in
// ascending CFM, texts 1 to 11, the part number (text 12), the two outlet sides (in), the weight
// (text 13, lb) and text 14; fields separated by commas, texts optionally in double quotes,
// numbers with "." whatever the locale.
//
// ModelCurve is one record of module state for the whole program: every ReadModelRecord
// overwrites it, whoever calls it, so a rating is valid only for the record read last.

#include "platform/vb_numbers.h"

#include <QString>
#include <array>
#include <cstdint>

struct FanPoint;

inline constexpr int kMaxCurvePoints = 35;

// gModel.Curve[column][point]: column 1 CFM at the reference speed, 2 static pressure (in. wg),
// 3 BHP; points 1..gModel.PointCount; column 0 and point 0 are not used.
using ModelCurveTable = std::array<std::array<float, kMaxCurvePoints + 1>, 4>;

// The record read last: the program's one ModelCurve. The members as they stand before the first
// read are its state at program start.
struct ModelCurve {
    float RefRpm = 0; // rpm
    int16_t PointCount = 0; // 0..35
    ModelCurveTable Curve {};
    // Texts 1 to 14 of the record in elements 1 to 14: 1 maximum rpm, 2 maximum BHP, 4, 7 and 11
    // yes/no flags ("y" in any case), 5 shaft diameter (in, or a word), 6 wheel diameter (in),
    // 9 note marker ("n/a" = none), 12 part number, 13 weight (lb).
    std::array<QString, 15> Texts;
    float Limit1 = 0; // outlet side 1, in
    float Limit2 = 0; // outlet side 2, in
};
extern ModelCurve gModel;

// The path of MODELS.DTA in the data folder gDataPath (found without regard to letter case).
QString ModelsFilePath();
// The file read whole and positioned after its header line, ready for the series and model
// fields of the first record. Throws std::runtime_error naming the file when it cannot be read.
vb::InputReader OpenModelsFile();

// Reads the rest of a record (after the caller has read its series and model fields) into
// ModelCurve, points in file order. A read that fails (the file ends inside the record, a
// number beyond the Single range, more than 35 points) shows a message box (OK, application
// title) naming the record's line in MODELS.DTA and what is wrong with it, leaves what was read so far and
// skips the rest of the record's line, so that a reader walking the file stays on record boundaries. A record
// with more than 35 points or none is not usable: the point count becomes 0. True when the record was read
// whole and has 1 to 35 points.
bool ReadModelRecord(vb::InputReader& file);

// Finds the first record whose model field equals point.Model without its surrounding blanks
// (exact, case-sensitive) and reads it into ModelCurve with the points sorted by CFM. When found
// fills MaxHP (text 2), MaxRPM (text 1), RefRPM, ModelValue6 (wheel diameter) and ModelValue1/2
// (outlet sides). Always sets MaxCFM: 1000 for "RBF-KXG10", 2000 for "RBF-KXG12" (the untrimmed
// name), else 0. False when the model is not in the file or its record is not usable; ModelCurve
// then keeps what it held (up to a failed read). A missing file throws std::runtime_error.
//
// The walk through the file is done once per version of the file: where each model's first
// record begins is remembered until the file changes (size or time stamps) or the data folder
// does, so that a look-up reads only its own record.
bool LoadModelCurve(FanPoint& point);

// Sorts points 1..n of a curve table by CFM, ascending, the columns of a point together; points
// with equal CFM keep their order (bubble sort, as the catalogue tools did). n above 35 throws
// std::out_of_range ("The fan curve has 36 points: a curve holds at most 35.").
void SortCurvePoints(ModelCurveTable& table, int n);

// Empties ModelCurve and forgets the remembered walk of MODELS.DTA (start of a test).
void ResetModelCurve();
