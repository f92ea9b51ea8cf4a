#include "coils/engine/constants.h"

namespace coils {

int TubeSizeIndexOf(const QString& tubeSize)
{
    if (tubeSize == QLatin1String("5/16"))
        return 1;
    if (tubeSize == QLatin1String("3/8"))
        return 2;
    if (tubeSize == QLatin1String("1/2"))
        return 3;
    return 0;
}

namespace {

void setTubeTables(CoilEngineState& s)
{
    // Liquid velocity in the tubes, ft/s, per US gal/min through one circuit: 0.002228 cu ft/s
    // per gal/min over the tube's inside area, sq ft.
    s.gTubeVelocityFactor = { 0, 4.518, 3.09, 1.74, 0, 0, 0 };
    // Hot water friction term V^C / 10^A (fits of the maker's water-side tests).
    s.gTubePdCoefA = { 0, 1.638409497, 1.749134946, 1.927057462, 0, 0, 0 };
    s.gTubePdCoefC = { 0, 1.741695702, 1.758389595, 1.780884211, 0, 0, 0 };
    // Feet of straight tube that one return bend counts for.
    s.gTubePdCoefB = { 0, 1, 1, 0.75, 0, 0, 0 };
    // Chilled water friction term V^1.779 / 10^D.
    s.gTubePdCoefD = { 0, 1.52546, 1.633708, 1.7879 };
    s.gChilledPdExponent = 1.779;
}

void setRowVelocityCorrection(CoilEngineState& s)
{
    // Capacity correction of water coils against the test coils' rating: rows 1 to 6 by
    // liquid-velocity class 1 to 6.
    const double table[6][6] = {
        { 0.99, 0.99, 1, 1, 1, 1 },
        { 1, 1, 1, 1, 1, 1 },
        { 1.01, 1, 1, 1, 1, 1 },
        { 1.02, 1.01, 1, 0.99, 0.99, 0.99 },
        { 1.02, 1.01, 1, 0.99, 0.99, 0.99 },
        { 1.02, 1.01, 1, 0.99, 0.99, 0.99 },
    };
    for (auto& row : s.gRowVelocityCorrection)
        row.fill(0);
    for (int rows = 1; rows <= 6; ++rows)
        for (int cls = 1; cls <= 6; ++cls)
            s.gRowVelocityCorrection[rows][cls] = table[rows - 1][cls - 1];
}

void setPsychrometricCoefficients(CoilEngineState& s)
{
    // Saturation pressure over ice, Hyland and Wexler (1983), as given in the ASHRAE Handbook -
    // Fundamentals, chapter 1: ln pws = C1/T + C2 + C3 T + C4 T^2 + C5 T^3 + C6 T^4 + C7 ln T,
    // T in K, pws in Pa.
    s.gPsyIceCoef = { 0, -5.6745359e+03, 6.3925247e+00, -9.6778430e-03, 6.2215701e-07, 2.0747825e-09,
        -9.4840240e-13, 4.1635019e+00 };
    // Series over liquid water that PsycCalcs sums.
    s.gPsyWaterSeries
        = { 0, -741.9242, -29.721, -11.55286, -0.8685635, 0.1094098, 0.439993, 0.2520658, 0.05218684 };
}

} // namespace

void SetEngineConstants(CoilEngineState& state)
{
    setTubeTables(state);
    setRowVelocityCorrection(state);
    setPsychrometricCoefficients(state);
}

} // namespace coils
