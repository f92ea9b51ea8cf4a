#pragma once
// The SOUND module: the laboratory sound test records of sound.dta and the octave-band sound of a
// fan at its operating point, with the A-weighted sound power level and the loudness in sones.
//
// A caller loads the record of one series and model with LoadSoundData and, when it answers
// true, sets gSelRpm and gSelSp to the operating point and calls NewSoundCalculator as often as
// it likes: the calculation never changes the loaded record.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Octave bands 1..8 are 63, 125, 250, 500, 1000, 2000, 4000 and 8000 Hz; index 0 is not used.
inline constexpr int kSoundBands = 8;
// The loader keeps at most this many test points of a record.
inline constexpr int kSoundMaxTests = 8;

using SoundBandArray = std::array<float, kSoundBands + 1>;
// One test point's value by test index 0..8 (0 not used).
using SoundTestArray = std::array<float, kSoundMaxTests + 1>;

// One row of a caller's result table: sound power level per band, dB re 1 pW, whole numbers.
using SoundBandRow = SoundBandArray;
// The caller's result table, rows by bands (row 0 unused by most callers).
using SoundBandTable = std::vector<SoundBandRow>;

// One record of sound.dta as the loader keeps it.
struct SoundTestRecord {
    int16_t TestFigure = 0; // test set-up figure 1, 2 or 3
    QString TestType; // installation type letter as written (A..D)
    int16_t BladeCount = 0;
    int16_t TestCount = 0; // test points n, at most 8
    float TestDiameter = 0; // wheel diameter of the tested fan, inches (last test point's)
    SoundTestArray TestRpm {}; // fan speed of test point i, RPM
    SoundTestArray TestSp {}; // static pressure of test point i, in. wg (0 kept as 0.001)
    SoundTestArray TestValue {}; // the fourth value of test point i; nothing reads it
    // Sound power level of test point i (rows) in band k (columns), dB.
    std::array<SoundBandArray, kSoundMaxTests + 1> TestBands {};
    SoundBandArray FanData {}; // the eight fan-data numbers (1..8); nothing reads them
    float DuctDiameter = 0; // test duct diameter, inches, for the duct end correction
    float LastValue = 0; // the record's last number; nothing reads it
};

// The module's state: the record loaded last, the results of the last calculation and the text
// of sound.dta. The members as they stand before the first load are the state at program start.
struct SoundModuleState : SoundTestRecord {
    // Results of the last calculation; LoadSoundData sets both to 0.
    int16_t LwA = 0; // A-weighted sound power level, dB
    float Sones = 0; // loudness, sones, one decimal
    // The model whose record is loaded (as the caller named it), for the boxes of its failures.
    QString RecordModel;
    // The whole text of sound.dta, read on first use and kept for the run.
    QString FileText;
    bool FileLoaded = false;
};
extern SoundModuleState gSound;

// Finds the record of the series and model in sound.dta and loads it. True when the record was
// found and read in full. A missing record answers false without a message; a record that cannot
// be read shows the error and answers false, leaving the record loaded before untouched.
bool LoadSoundData(const QString& series, const QString& model);

// Sound at the operating point gSelRpm (RPM) and gSelSp (in. wg) from the record loaded last:
// writes results[row][1..8] and sets gSound.LwA and gSound.Sones. A message the calculation
// raises is shown only once for each loaded record, however often it is called.
void NewSoundCalculator(int16_t row, SoundBandTable& results);

// Common logarithm of a Single; for 0 or less shows the error once per loaded record and gives 0.
float Log10(float value);

// The loudness index, sones, of octave band 1..8 at a band sound pressure level of lv dB
// (11..120); 0 outside.
float LoudnessIndex(int lv, int band);

// The octave band 1..8 that holds a blade passage frequency (Hz); 0 when it lies at 44 Hz or
// below or above 11200 Hz.
int BladePassBand(float frequency);

// Starts the module afresh, as at program start: file text not loaded, no record, results 0.
void ResetSoundModule();
