// HTdata.txt and PDdata.txt: the coil program's laboratory test records.
#include "fuzz_support.h"

#include "coils/engine/test_records.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    const QString text = fuzz::text(data, size);
    // The state is large: one per input on the heap.
    const auto owned = std::make_unique<coils::CoilEngineState>();
    coils::CoilEngineState& state = *owned;
    coils::ReadHtRecords(text, coils::htDataFileName(), state);
    coils::ReadPdRecords(text, coils::pdDataFileName(), state);
    return 0;
}
