#pragma once
// The laboratory sound data file sound.dta: one record per sound-rated model of the curve file,
// found by its key "SERIES" + series + "," + model. Fields, comma separated, texts unquoted:
// key, model, test figure (1, 2 or 3), installation type letter, blade count, test count n,
// n test points of 12 numbers (wheel diameter in., RPM, SP in. wg, CFM, eight octave-band
// sound power levels dB from 63 to 8000 Hz) in ascending SP, eight fan-data numbers, the test
// duct diameter (in.) and one last number. Every record ends with CR LF.
//
// Levels follow the ASHRAE fan-sound estimate: Lw = Kw + 10 log CFM + 20 log SP + BFI in the
// band of the blade-pass frequency + an off-peak correction, Kw by fan type.

#include "demodata/demo_catalogue.h"

#include <QList>
#include <QPair>
#include <QString>
#include <array>

namespace demodata {

using OctaveBands = std::array<double, 8>; // 63 .. 8000 Hz, dB

// Sound power of a model at x (fraction of free delivery) and speed (RPM), unrounded.
OctaveBands SoundPowerLevels(const DemoModel& model, double x, double rpm);
// A-weighted sound power level of eight bands, dB (weights -26.2 .. -1.1).
double AWeightedLevel(const OctaveBands& levels);

struct SoundTestPoint {
    double wheel = 0; // in
    int rpm = 0;
    double sp = 0; // in. wg
    int cfm = 0;
    std::array<int, 8> levels {};
};

struct SoundRecord {
    QString series; // as the key holds it
    QString model;
    int figure = 1;
    QChar type;
    int blades = 0;
    QList<SoundTestPoint> points; // 4 to 6
    std::array<double, 8> fanData {};
    double ductDiameter = 0; // in
    double last = 0;
};

// The series and model under which the sound program looks a model up (restaurant and
// all-weather builds share the record of their base utility blower).
QPair<QString, QString> SoundKey(const QString& series, const QString& model);
SoundRecord BuildSoundRecord(const DemoModel& model);
// One record line without its line end.
QString FormatSoundRecord(const SoundRecord& record);
// The one curve-rated model whose sound test is still to be run: it has no record, and the
// results show no sound figures for it.
constexpr const char* kModelWithoutSound = "785-15";

// One record per sound key, ordered by key so that no key is found inside an earlier record of
// a longer model name; none for kModelWithoutSound. Throws std::runtime_error when the file
// cannot be written.
void WriteSoundFile(const QString& path, const QList<DemoModel>& models);

} // namespace demodata
