// SERIES.DTA: records read one by one as the series lists read them, then the product tree's
// groups and nodes made from the file.
#include "fuzz_support.h"

#include "engine/series_file.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    vb::InputReader in(fuzz::text(data, size));
    try {
        for (int records = 0; !AtSeriesFileEnd(in) && records < 1000; ++records) {
            SeriesRecord record;
            ReadSeriesRecord(in, record);
        }
    } catch (const std::exception&) {
    }
    fuzz::writeFile(fuzz::dataFolder(), QStringLiteral("SERIES.DTA"), data, size);
    try {
        ProductTreeNodes(ReadSeriesGroups());
    } catch (const std::exception&) {
    }
    return 0;
}
