// altfile.dta: the altitude list in both unit systems.
#include "fuzz_support.h"

#include "selection/blowersl_ranking.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    fuzz::writeFile(fuzz::dataFolder(), QStringLiteral("altfile.dta"), data, size);
    QString error;
    ReadAltitudeList(false, &error);
    ReadAltitudeList(true, &error);
    return 0;
}
