/*
 * Defines the engine's shared globals with their start values and registers ResetEngineGlobals,
 * which repeats those values by hand, so a global added here needs its line there too.
 */
#include "engine/engine_globals.h"

#include "platform/module_state.h"

float gSelCfm = 0;
float gSelSp = 0;
float gSelRpm = 0;
QString gSelSeries;
QString gSelModel;
QString gArrangementDrawing;
QString gArrangementKey;
QString gRotationText;
QString gArrangementFamily;
int16_t gArrangementIndex = 0;
QString gArrangementModel;
QString gSubmittalPicture;
QString gMessageText;

double gPlenumOutletLoss = 0;
// An initialiser list would leave the elements it does not name at 0, so a lambda fills all 37
// with 1, the neutral factor.
std::array<double, kLastPlenumSize + 1> gPlenumRpmFactor = [] {
    std::array<double, kLastPlenumSize + 1> factors {};
    factors.fill(1);
    return factors;
}();
std::array<double, kLastPlenumSize + 1> gPlenumBhpFactor = gPlenumRpmFactor;

void ResetEngineGlobals()
{
    gSelCfm = 0;
    gSelSp = 0;
    gSelRpm = 0;
    gSelSeries.clear();
    gSelModel.clear();
    gArrangementDrawing.clear();
    gArrangementKey.clear();
    gRotationText.clear();
    gArrangementFamily.clear();
    gArrangementIndex = 0;
    gArrangementModel.clear();
    gSubmittalPicture.clear();
    gMessageText.clear();
    gPlenumOutletLoss = 0;
    gPlenumRpmFactor.fill(1);
    gPlenumBhpFactor.fill(1);
}

namespace {
const platform::ModuleReset kReset("engine/engine_globals", &ResetEngineGlobals);
} // namespace
