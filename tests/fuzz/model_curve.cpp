// MODELS.DTA: records walked as the blower search walks them, and the model of the first
// record looked up and sorted as a rating does.
#include "fuzz_support.h"

#include "engine/fan_point.h"
#include "engine/model_curve.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::init();
    vb::InputReader in(fuzz::text(data, size));
    in.readLine();
    QString firstModel;
    for (int records = 0; !in.atEnd() && records < 1000; ++records) {
        in.readText();
        if (in.atEnd())
            break;
        const QString model = in.readText();
        if (records == 0)
            firstModel = model;
        ReadModelRecord(in);
    }
    fuzz::writeFile(fuzz::dataFolder(), QStringLiteral("MODELS.DTA"), data, size);
    ResetModelCurve();
    FanPoint point;
    point.Model = firstModel.trimmed();
    try {
        LoadModelCurve(point);
    } catch (const std::exception&) {
    }
    return 0;
}
