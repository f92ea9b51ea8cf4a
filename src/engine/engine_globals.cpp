#include "engine/engine_globals.h"

float gSelCfm = 0;
float gSelSp = 0;
float gSelRpm = 0;

double gPlenumOutletLoss = 0;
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
    gPlenumOutletLoss = 0;
    gPlenumRpmFactor.fill(1);
    gPlenumBhpFactor.fill(1);
}
