// SIZES.DTA: the dimension record of the first series and model in the file, and its table
// written as plain and rich text.
#include "fuzz_support.h"

#include "engine/dimensions.h"
#include "platform/vb_numbers.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    fuzz::writeFile(fuzz::dataFolder(), QStringLiteral("SIZES.DTA"), data, size);
    vb::InputReader in(fuzz::text(data, size));
    in.readLine();
    const QString series = in.atEnd() ? QString() : in.readText();
    const QString model = in.atEnd() ? QString() : in.readText();
    DimensionLabels labels;
    DimensionValues values;
    try {
        FindModelSizes(series, model, labels, values);
        DimensionText text;
        text.Series = series;
        BuildDimensionsRtf(labels, values, text);
    } catch (const std::exception&) {
    }
    return 0;
}
