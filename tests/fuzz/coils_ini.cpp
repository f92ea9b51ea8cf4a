// Coils.ini of the coil program's folder, read and its lines made again.
#include "fuzz_support.h"

#include "coils/coils_ini.h"
#include "coils/engine/coil_state.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    fuzz::writeFile(fuzz::programFolder(), QStringLiteral("Coils.ini"), data, size);
    coils::PreparedByInfo info;
    // The state is large: one per input on the heap.
    const auto owned = std::make_unique<coils::CoilEngineState>();
    coils::CoilEngineState& state = *owned;
    coils::ReadCoilsIni(fuzz::programFolder(), info, state);
    coils::CoilsIniLines(info, state);
    return 0;
}
