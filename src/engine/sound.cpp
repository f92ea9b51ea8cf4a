#include "engine/sound.h"

#include "engine/engine_globals.h"
#include "platform/db_error.h"
#include "platform/files.h"
#include "platform/message_service.h"
#include "platform/module_state.h"
#include "platform/vb_numbers.h"
#include "shell/globals.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>

SoundModuleState gSound;

namespace {

// What went wrong, as the boxes say it after naming the record (SoundFailureText).
const QString kOverflow = QStringLiteral("a number is too large to hold");
const QString kDivisionByZero = QStringLiteral("its test data lead to a division by zero");
const QString kNotPositive = QStringLiteral("a speed, wheel diameter or sound level of zero or less");
const QString kPastEnd = QStringLiteral("the record ends before its last field");
const QString kSpectrumEnds = QStringLiteral("its test spectrum ends below the frequencies asked for");

// A failure that ends the procedure: what is wrong, or (whole) the box's complete text.
struct SoundFailure {
    QString text;
    bool whole = false;
};

// The box's text for a failure of the record loaded last (or of none): which fan's sound failed
// and why.
QString SoundFailureText(const SoundFailure& failure)
{
    if (failure.whole)
        return failure.text;
    if (gSound.RecordModel.isEmpty())
        return QStringLiteral("The sound cannot be worked out: %1.").arg(failure.text);
    return QStringLiteral("The sound of %1 cannot be worked out from its test record in sound.dta: %2.")
        .arg(gSound.RecordModel, failure.text);
}

// Texts already shown for the record loaded last: a calculation repeated for every cursor move
// of the curve window would otherwise raise the same box again and again.
QSet<QString>& shownForRecord()
{
    static QSet<QString> shown;
    return shown;
}

void ShowSoundMessage(const QString& text)
{
    if (shownForRecord().contains(text))
        return;
    shownForRecord().insert(text);
    platform::MsgBox(text, platform::MsgOk);
}

// ---------------------------------------------------------------------------------------------
// The record

int16_t WholeNumber(double value)
{
    try {
        return vb::CInt(value);
    } catch (const std::overflow_error&) {
        throw SoundFailure { kOverflow };
    }
}

float Single(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX)
        throw SoundFailure { kOverflow };
    return static_cast<float>(value);
}

// Fields of one record, read by the Input # list rules (vb::InputReader).
class RecordFields {
public:
    explicit RecordFields(const QString& text)
        : mInput(text)
    {
    }
    QString text()
    {
        checkNotAtEnd();
        return mInput.readText();
    }
    double number()
    {
        checkNotAtEnd();
        return mInput.readNumber();
    }

private:
    void checkNotAtEnd() const
    {
        if (mInput.atEnd())
            throw SoundFailure { kPastEnd };
    }
    vb::InputReader mInput;
};

SoundTestRecord ParseRecord(const QString& recordText)
{
    RecordFields fields(recordText);
    SoundTestRecord record;
    fields.text(); // key
    fields.text(); // model
    record.TestFigure = WholeNumber(fields.number());
    record.TestType = fields.text();
    record.BladeCount = WholeNumber(fields.number());
    record.TestCount = WholeNumber(vb::Val(fields.text()));
    if (record.TestCount > kSoundMaxTests)
        throw SoundFailure { QStringLiteral("it has %1 test points; at most %2 can be read")
                                 .arg(record.TestCount)
                                 .arg(kSoundMaxTests) };
    for (int i = 1; i <= record.TestCount; ++i) {
        record.TestDiameter = Single(fields.number());
        record.TestRpm[i] = Single(fields.number());
        record.TestSp[i] = Single(fields.number());
        // a test at no pressure would put a zero under the pressure interpolation's divisor
        if (record.TestSp[i] == 0)
            record.TestSp[i] = 0.001f;
        record.TestValue[i] = Single(fields.number());
        for (int k = 1; k <= kSoundBands; ++k)
            record.TestBands[i][k] = Single(fields.number());
    }
    for (int k = 1; k <= kSoundBands; ++k)
        record.FanData[k] = Single(fields.number());
    record.DuctDiameter = Single(fields.number());
    record.LastValue = Single(fields.number());
    return record;
}

void StoreRecord(const SoundTestRecord& record)
{
    static_cast<SoundTestRecord&>(gSound) = record;
    shownForRecord().clear();
}

// The whole file, once per run. A missing file is an empty catalogue; a file that cannot be read
// is reported once and not tried again (the flag is set before the read).
void LoadSoundFileText()
{
    if (gSound.FileLoaded)
        return;
    gSound.FileLoaded = true;
    gSound.FileText.clear();
    const QString path = platform::resolvePath(gDataPath, QStringLiteral("sound.dta"));
    if (!QFileInfo(path).isFile())
        return;
    try {
        gSound.FileText = platform::readTextFile(path);
    } catch (const std::exception& error) {
        throw SoundFailure { platform::ErrorText(error), true };
    }
}

// Model without its last `count` characters; a shorter name fails as Left$ with a negative
// length did.
QString DropLast(const QString& model, int count)
{
    if (model.size() < count)
        throw SoundFailure {
            QStringLiteral("The model name \"%1\" is too short to find its record in sound.dta.").arg(model),
            true
        };
    return model.left(model.size() - count);
}

// Text up to and including the first `first`, then the text from the first "EC" on.
QString JoinAroundEc(const QString& model, const QString& first, bool* joined)
{
    const int firstPos = model.indexOf(first);
    const int ecPos = model.indexOf(QStringLiteral("EC"));
    *joined = firstPos >= 0 && ecPos >= 0;
    if (!*joined)
        return model;
    return model.left(firstPos + first.size()) + model.mid(ecPos);
}

// Series whose sound was tested on a related model: the record is kept under that model.
void NormaliseNames(QString& series, QString& model)
{
    const QString upper = series.toUpper();
    bool joined = false;
    if (upper == QLatin1String("V2NDD-EC")) {
        series = QStringLiteral("V2NDD");
        model = DropLast(model, 5);
    } else if (upper == QLatin1String("V2NUD-EC")) {
        series = QStringLiteral("V2NUD");
        model = DropLast(model, 5);
    } else if (upper == QLatin1String("GKRMAW")) {
        series = QStringLiteral("GK");
        model = DropLast(model, 4);
    } else if (upper == QLatin1String("GFV")) {
        series = QStringLiteral("GFV");
        model = model.left(5);
    } else if (upper == QLatin1String("PG")) {
        series = QStringLiteral("PG");
        model = model.left(4);
    } else if (upper == QLatin1String("PFV")) {
        series = QStringLiteral("PFV");
        model = model.left(5);
    } else if (upper == QLatin1String("GKRM") || upper == QLatin1String("GKAW")) {
        series = QStringLiteral("GK");
        model = DropLast(model, 2);
    } else if (upper == QLatin1String("VJNDDEC")) {
        model = DropLast(JoinAroundEc(model, QStringLiteral("DD"), &joined), 3);
    } else if (upper == QLatin1String("VJNUDEC")) {
        model = JoinAroundEc(model, QStringLiteral("UD"), &joined);
    } else if (upper == QLatin1String("VJNDDV")) {
        series = QStringLiteral("VJNDD");
        model = DropLast(model, 4);
    } else if (upper == QLatin1String("VJNUDV")) {
        series = QStringLiteral("VJNUD");
        model = DropLast(model, 4);
    } else if (upper == QLatin1String("ERH-D-V")) {
        series = QStringLiteral("ERH-D");
        model = DropLast(model, 2);
    } else if (upper == QLatin1String("785DDI-EC")) {
        series = QStringLiteral("785DD-EC");
        model = DropLast(model, 4);
    }
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Position of the first occurrence of the key that the model field ends: blanks may stand
// before the comma, but no further character, or GK-10 would find the record of GK-100.
std::optional<int> FindRecordKey(const QString& text, const QString& key)
{
    int from = 0;
    while (true) {
        const int pos = text.indexOf(key, from, Qt::CaseSensitive);
        if (pos < 0)
            return std::nullopt;
        int after = pos + key.size();
        while (after < text.size() && IsBlank(text[after]))
            ++after;
        if (after < text.size() && text[after] == QLatin1Char(','))
            return pos;
        from = pos + 1;
    }
}

// The record text of the key, up to its carriage return; none when either is missing.
std::optional<QString> FindRecord(const QString& series, const QString& model)
{
    const QString key = QStringLiteral("SERIES") + series.trimmed() + QLatin1Char(',') + model.trimmed();
    const std::optional<int> start = FindRecordKey(gSound.FileText, key);
    if (!start)
        return std::nullopt;
    const int end = gSound.FileText.indexOf(QLatin1Char('\r'), *start);
    if (end < 0)
        return std::nullopt;
    return gSound.FileText.mid(*start, end - *start);
}

// ---------------------------------------------------------------------------------------------
// The calculation

constexpr std::array<float, kSoundBands + 1> kCentreHz { 0, 63, 125, 250, 500, 1000, 2000, 4000, 8000 };
// Band widths are the differences of the band limits 45, 90, 180, 355, 710, 1400 ... 11200 Hz.
constexpr std::array<float, kSoundBands + 1> kBandwidthHz { 0, 45, 90, 175, 355, 690, 1400, 2800, 5600 };
// Upper limits of the blade passage frequency per band; band 1 starts above 44 Hz.
constexpr float kLowestBladePassHz = 44;
constexpr std::array<float, kSoundBands + 1> kBladePassUpperHz { 44, 90, 180, 355, 710, 1400, 2800, 5600,
    11200 };
// Rounded A-weighting corrections, dB, as the catalogue's published LwA uses them.
constexpr std::array<float, kSoundBands + 1> kAWeightDb { 0, -25.5f, -15.5f, -8.5f, -3, 0, 1, 1, -1 };
// Octave band sound pressure level = sound power level - 11.5 dB.
constexpr double kPressureFromPowerDb = 11.5;
// Band pressure levels the loudness table covers, dB.
constexpr int kLoudnessLowDb = 11;
constexpr int kLoudnessHighDb = 120;

// Loudness index sequence A, sones, for arguments 9..120.
constexpr std::array<float, 112> kLoudnessA { 0.10f, 0.14f, 0.18f, 0.22f, 0.26f, 0.30f, 0.35f, 0.40f, 0.45f,
    0.50f, 0.55f, 0.61f, 0.67f, 0.73f, 0.80f, 0.87f, 0.94f, 1.02f, 1.10f, 1.18f, 1.27f, 1.35f, 1.44f, 1.54f,
    1.64f, 1.75f, 1.87f, 1.99f, 2.11f, 2.24f, 2.38f, 2.53f, 2.68f, 2.84f, 3, 3.2f, 3.4f, 3.6f, 3.8f, 4.1f,
    4.3f, 4.6f, 4.9f, 5.2f, 5.5f, 5.8f, 6.2f, 6.6f, 7, 7.4f, 7.8f, 8.3f, 8.8f, 9.3f, 9.9f, 10.5f, 11.1f,
    11.8f, 12.6f, 13.5f, 14.4f, 15.3f, 16.4f, 17.5f, 18.7f, 20, 21.4f, 23, 24.7f, 26.5f, 28.5f, 30.5f, 33,
    35.3f, 38, 41, 44, 48, 52, 56, 61, 66, 71, 77, 83, 90, 97, 105, 113, 121, 130, 139, 149, 160, 171, 184,
    197, 211, 226, 242, 260, 278, 298, 320, 344, 370, 398, 429, 463, 500, 540, 580 };
constexpr int kLoudnessAFirst = 9;
// Sequence B, sones, for arguments 41..120; it limits the four lowest bands.
constexpr std::array<float, 80> kLoudnessB { 0.12f, 0.16f, 0.21f, 0.26f, 0.31f, 0.37f, 0.43f, 0.49f, 0.55f,
    0.62f, 0.69f, 0.77f, 0.85f, 0.94f, 1.04f, 1.13f, 1.23f, 1.33f, 1.44f, 1.56f, 1.68f, 1.82f, 1.96f, 2.11f,
    2.27f, 2.44f, 2.61f, 2.81f, 3, 3.2f, 3.5f, 3.7f, 4, 4.3f, 4.7f, 5, 5.4f, 5.8f, 6.2f, 6.7f, 7.2f, 7.7f,
    8.2f, 8.8f, 9.4f, 10, 10.8f, 11.7f, 12.6f, 13.6f, 14.7f, 16, 17.3f, 18.7f, 20, 21.4f, 23, 24.7f, 26.5f,
    28.5f, 30.5f, 33, 35.3f, 38, 41, 44, 48, 52, 56, 61, 66, 71, 77, 83, 90, 97, 105, 113, 121, 130 };
constexpr int kLoudnessBFirst = 41;

float LoudnessA(int m)
{
    if (m < kLoudnessAFirst)
        return 0;
    return kLoudnessA[std::min<size_t>(m - kLoudnessAFirst, kLoudnessA.size() - 1)];
}

// B sets no limit above its last argument.
std::optional<float> LoudnessB(int m)
{
    if (m < kLoudnessBFirst)
        return 0.0f;
    if (m - kLoudnessBFirst >= int(kLoudnessB.size()))
        return std::nullopt;
    return kLoudnessB[m - kLoudnessBFirst];
}

using LoudnessTable = std::array<SoundBandArray, kLoudnessHighDb + 1>;

const LoudnessTable& LoudnessIndexTable()
{
    static const LoudnessTable table = [] {
        LoudnessTable built {};
        for (int lv = kLoudnessLowDb; lv <= kLoudnessHighDb; ++lv) {
            for (int k = 1; k <= kSoundBands; ++k) {
                float index = LoudnessA(lv - 3 * (8 - k));
                if (k <= 4) {
                    if (const std::optional<float> limit = LoudnessB(lv + 6 * (k - 1)))
                        index = std::min(index, *limit);
                }
                built[lv][k] = index;
            }
        }
        return built;
    }();
    return table;
}

// Quotient: a zero divisor is a failure, never an infinity.
double Divide(double numerator, double denominator)
{
    if (denominator == 0)
        throw SoundFailure { kDivisionByZero };
    return numerator / denominator;
}

bool EndCorrectionApplies()
{
    const QString type = gSound.TestType.toUpper();
    switch (gSound.TestFigure) {
    case 1:
        return false;
    case 2:
        return type == QLatin1String("A") || type == QLatin1String("B");
    case 3:
        return type == QLatin1String("A") || type == QLatin1String("C");
    default:
        ShowSoundMessage(QStringLiteral("Sound test setup data from file does not match the possibilities "
                                        "(fig 1, 2 or 3, type a, b,or c)"));
        return false;
    }
}

// Duct end correction per band, dB: the sound reflected back at the open end of the test duct,
// which the ducted test did not measure.
SoundBandArray EndCorrections()
{
    SoundBandArray correction {};
    if (!EndCorrectionApplies())
        return correction;
    for (int k = 1; k <= kSoundBands; ++k) {
        // 900 / (f x pi x D) with D in feet: the duct's size against the wavelength
        const double ratio = Divide(900, kCentreHz[k] * 3.14159 * gSound.DuctDiameter / 12);
        if (ratio < 0)
            throw SoundFailure { QStringLiteral("its test duct diameter is below zero") };
        correction[k] = vb::Sng(10 * Log10(vb::Sng(1 + std::pow(ratio, 1.88))));
    }
    return correction;
}

// A test's spectrum over normalised frequency (frequency per RPM): points 1..8 the bands, 9 the
// blade tone, 10 where the top of the spectrum falls to level 0.
struct SpectrumCurve {
    std::array<float, 11> x {};
    std::array<float, 11> y {};
};

// Normalised frequency, dB: 10 log(f / N) + 20.
float NormalisedFrequency(double hz, double rpm)
{
    return vb::Sng(10 * Log10(vb::Sng(Divide(hz, rpm))) + 20);
}

// Specific level: the level freed of speed, wheel size and bandwidth.
float SpecificOffset(double rpm, int band)
{
    return vb::Sng(40 * Log10(vb::Sng(rpm / 1000)) + 70 * Log10(vb::Sng(gSound.TestDiameter / 20))
        + 10 * Log10(kBandwidthHz[band]));
}

SpectrumCurve BuildSpectrum(int test, const SoundBandArray& endCorrection, const std::array<int, 9>& bpfBand)
{
    SpectrumCurve curve;
    const float rpm = gSound.TestRpm[test];
    for (int k = 1; k <= kSoundBands; ++k) {
        curve.x[k] = NormalisedFrequency(kCentreHz[k], rpm);
        const float level = gSound.TestBands[test][k] + endCorrection[k];
        curve.y[k] = vb::Sng(level - SpecificOffset(rpm, k));
    }
    const float bladePassHz = vb::Sng(double(gSound.BladeCount) * rpm / 60);
    curve.x[9] = NormalisedFrequency(bladePassHz, rpm);
    curve.y[9] = curve.y[bpfBand[test] > 0 ? bpfBand[test] : 1];
    const double slope = Divide(curve.y[8] - curve.y[7], curve.x[8] - curve.x[7]);
    const double intercept = curve.y[8] - slope * curve.x[8];
    curve.x[10] = Single(Divide(-intercept, slope));
    curve.y[10] = 0;
    // the blade tone moves into its place among the bands; the zero-level point stays last
    for (int p = 1; p <= 9; ++p) {
        if (curve.x[p] > curve.x[9]) {
            std::swap(curve.x[p], curve.x[9]);
            std::swap(curve.y[p], curve.y[9]);
        }
    }
    return curve;
}

// Level of the curve at normalised frequency xs: the first point at or beyond xs, linearly
// between it and the point before. Beyond the last point the curve has no level.
double ReadSpectrum(const SpectrumCurve& curve, float xs)
{
    int p = 1;
    while (p <= 10 && curve.x[p] < xs)
        ++p;
    if (p > 10)
        throw SoundFailure { kSpectrumEnds };
    if (p == 1)
        return curve.y[1];
    return curve.y[p - 1]
        + (curve.y[p] - curve.y[p - 1]) * Divide(xs - curve.x[p - 1], curve.x[p] - curve.x[p - 1]);
}

// Blade passage band of every test point, with the out-of-range messages.
std::array<int, 9> BladePassBands()
{
    std::array<int, 9> bands {};
    for (int i = 1; i <= gSound.TestCount; ++i) {
        const float hz = vb::Sng(double(gSound.BladeCount) * gSound.TestRpm[i] / 60);
        bands[i] = BladePassBand(hz);
        if (hz <= kLowestBladePassHz)
            ShowSoundMessage(QStringLiteral("The blade passage frequency is out of bounds low."));
        else if (bands[i] == 0)
            ShowSoundMessage(QStringLiteral("The blade passage frequency is out of bounds high."));
    }
    return bands;
}

// First test of the pair that brackets the pressure; the calculator supports 4 to 6 tests.
int LowerBracket(float spEquivalent)
{
    const int n = gSound.TestCount;
    if (spEquivalent <= gSound.TestSp[1])
        return 1;
    for (int k = 2; k <= n - 1; ++k) {
        if (spEquivalent <= gSound.TestSp[k])
            return k - 1;
    }
    return n - 1;
}

float MeanTestRpm()
{
    const int n = gSound.TestCount;
    if (n <= 0)
        return 0;
    double sum = 0;
    for (int i = 1; i <= std::min(n, kSoundMaxTests); ++i)
        sum += gSound.TestRpm[i];
    return vb::Sng(sum / n);
}

// LwA and sones of the band levels; both 0 when a band lies outside the loudness table.
void SetLoudness(const SoundBandArray& level)
{
    const LoudnessTable& table = LoudnessIndexTable();
    double sum = 0;
    double largest = 0;
    for (int k = 1; k <= kSoundBands; ++k) {
        const double pressure = level[k] - kPressureFromPowerDb;
        const double whole = std::floor(pressure);
        if (whole < kLoudnessLowDb || whole > kLoudnessHighDb - 1) {
            gSound.LwA = 0;
            gSound.Sones = 0;
            return;
        }
        const int lv = int(whole);
        const double index = table[lv][k] + (table[lv + 1][k] - table[lv][k]) * (pressure - whole);
        sum += index;
        largest = std::max(largest, index);
    }
    const double loudness = 0.3 * sum + 0.7 * largest;
    double power = 0;
    for (int k = 1; k <= kSoundBands; ++k)
        power += std::pow(10.0, (level[k] + kAWeightDb[k]) / 10);
    const double lwa = 10 * Log10(vb::Sng(power));
    gSound.LwA = int16_t(std::floor(lwa + 0.5));
    gSound.Sones = vb::Sng(std::floor(loudness * 10 + 0.5) / 10);
}

void CalculateSound(int16_t row, SoundBandTable& results)
{
    const float rpm = gSelRpm;
    const float meanRpm = MeanTestRpm();
    if (rpm == 0)
        return;
    const float spEquivalent = Single(gSelSp * std::pow(Divide(meanRpm, rpm), 2));
    if (gSound.TestCount < 4 || gSound.TestCount > 6) {
        ShowSoundMessage(QStringLiteral("NewSoundCalculator: Unsupported number of points"));
        return;
    }
    const int lo = LowerBracket(spEquivalent);
    const int hi = lo + 1;
    const SoundBandArray endCorrection = EndCorrections();
    const std::array<int, 9> bpfBand = BladePassBands();
    const SpectrumCurve lower = BuildSpectrum(lo, endCorrection, bpfBand);
    const SpectrumCurve upper = BuildSpectrum(hi, endCorrection, bpfBand);

    const float spLo = gSound.TestSp[lo];
    const float spHi = gSound.TestSp[hi];
    const double t = spHi == spLo ? 1.0 : Divide(spEquivalent - spLo, spHi - spLo);
    SoundBandArray level {};
    for (int k = 1; k <= kSoundBands; ++k) {
        const float xs = NormalisedFrequency(kCentreHz[k], rpm);
        const double atLo = ReadSpectrum(lower, xs);
        const double atHi = ReadSpectrum(upper, xs);
        const double specific = atLo + (atHi - atLo) * t;
        level[k] = Single(specific + SpecificOffset(rpm, k) - endCorrection[k]);
    }
    if (row < 0 || row >= int(results.size()))
        throw SoundFailure { QStringLiteral("the result table has no row %1").arg(row) };
    for (int k = 1; k <= kSoundBands; ++k)
        results[row][k] = vb::Sng(std::floor(double(level[k]) + 0.5));
    SetLoudness(level);
}

} // namespace

// ---------------------------------------------------------------------------------------------

bool LoadSoundData(const QString& series, const QString& model)
{
    gSound.LwA = 0;
    gSound.Sones = 0;
    try {
        LoadSoundFileText();
        QString searchSeries = series;
        QString searchModel = model;
        NormaliseNames(searchSeries, searchModel);
        const std::optional<QString> record = FindRecord(searchSeries, searchModel);
        if (!record)
            return false;
        SoundTestRecord read;
        try {
            read = ParseRecord(*record);
        } catch (const SoundFailure& failure) {
            throw SoundFailure { QStringLiteral("The sound record of %1 in %2 cannot be read: %3.")
                                     .arg(model,
                                         QDir::toNativeSeparators(
                                             platform::resolvePath(gDataPath, QStringLiteral("sound.dta"))),
                                         failure.text),
                true };
        }
        StoreRecord(read);
        gSound.RecordModel = model;
        return true;
    } catch (const SoundFailure& failure) {
        platform::MsgBox(failure.text, platform::MsgOk);
        return false;
    }
}

void NewSoundCalculator(int16_t row, SoundBandTable& results)
{
    try {
        CalculateSound(row, results);
    } catch (const SoundFailure& failure) {
        ShowSoundMessage(SoundFailureText(failure));
    }
}

float Log10(float value)
{
    if (value <= 0 || std::isnan(value)) {
        ShowSoundMessage(SoundFailureText({ kNotPositive }));
        return 0;
    }
    return vb::Sng(std::log(double(value)) / std::log(10.0));
}

float LoudnessIndex(int lv, int band)
{
    if (lv < kLoudnessLowDb || lv > kLoudnessHighDb || band < 1 || band > kSoundBands)
        return 0;
    return LoudnessIndexTable()[lv][band];
}

int BladePassBand(float frequency)
{
    for (int k = 1; k <= kSoundBands; ++k) {
        if (frequency > kBladePassUpperHz[k - 1] && frequency <= kBladePassUpperHz[k])
            return k;
    }
    return 0;
}

void ResetSoundModule()
{
    gSound = SoundModuleState();
    shownForRecord().clear();
}

namespace {
const platform::ModuleReset kReset("engine/sound", &ResetSoundModule);
} // namespace
