// Setup.Dta of the program folder read into the preferences, then written back and read again.
#include "fuzz_support.h"

#include "shell/setup_file.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    static const bool models = [] {
        const char text[] = "header\r\n\"RX\",\"RX-10\",1000,1,100,1,0.1\r\n";
        fuzz::writeFile(fuzz::dataFolder(), QStringLiteral("MODELS.DTA"),
            reinterpret_cast<const uint8_t*>(text), sizeof text - 1);
        return true;
    }();
    (void)models;
    fuzz::writeFile(fuzz::programFolder(), QStringLiteral("Setup.Dta"), data, size);
    try {
        ProcessSetupFile(true);
        ProcessSetupFile(false);
        ProcessSetupFile(true);
    } catch (const std::exception&) {
    }
    return 0;
}
