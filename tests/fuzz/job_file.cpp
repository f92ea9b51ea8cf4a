// A coil job file opened, and its inputs written out as lines again.
#include "fuzz_support.h"

#include "coils/job_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    const QString path = fuzz::writeFile(fuzz::programFolder(), QStringLiteral("job.coi"), data, size);
    const coils::JobFileReadResult result = coils::ReadJobFile(path);
    if (result.ok)
        coils::JobFileLines(result.contents.inputs);
    return 0;
}
