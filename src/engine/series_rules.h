#pragma once
// Fixed rules that sort the maker's series and model names into families. Comparisons are
// case-sensitive and of whole texts unless a rule tests how a name begins or what it contains.

#include <QString>

// True when the series (or a model name, or a tree text "code - description") belongs to the
// direct-drive families rated from fixed speed-tap data (DDModels.dbf) instead of a catalogue
// curve. The name is changed in place: upper-cased, and cut to its series part when the early
// rules do not decide (the dimension-record keys rely on the cut name). The code is the series
// under which DDModels.dbf lists the family; it is written only by the rules that name one and
// otherwise keeps what the caller put in.
bool IsFixedPerformanceSeries(QString& name, QString& code);

// True for the series whose fans run on EC or variable-speed motors (no belt drive to build).
// The series is compared exactly, without upper-casing or trimming.
bool IsEcMotorSeries(const QString& series);

// True for the direct-drive plenum series: no belt drive, so no blower pulley, drive screen or
// drives priced. The series is compared exactly.
bool IsDirectDrivePlenumSeries(const QString& series);

// The stem under which the price tables list a model size: the first 5 characters for "VDD",
// "DDQ", "DDR", "MWV" and "RNG" models, the first 4 for "MW", "PG", "PX" and "NG" models, the
// whole name otherwise.
QString ModelSizeStem(const QString& model);
