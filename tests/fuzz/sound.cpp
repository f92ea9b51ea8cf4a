// sound.dta: the record of the first key in the file loaded, then its sound worked out at a few
// operating points.
#include "fuzz_support.h"

#include "engine/engine_globals.h"
#include "engine/sound.h"
#include "platform/vb_numbers.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    fuzz::writeFile(fuzz::dataFolder(), QStringLiteral("sound.dta"), data, size);
    ResetSoundModule();
    vb::InputReader in(fuzz::text(data, size));
    QString series = in.readText();
    const QString model = in.atEnd() ? QString() : in.readText();
    if (series.startsWith(QLatin1String("SERIES")))
        series = series.mid(6);
    try {
        if (LoadSoundData(series, model)) {
            SoundBandTable results(3);
            const float points[][2] = { { 1200, 1.5f }, { 0, 0 }, { 3e4f, 40 } };
            for (const auto& p : points) {
                gSelRpm = p[0];
                gSelSp = p[1];
                NewSoundCalculator(1, results);
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
