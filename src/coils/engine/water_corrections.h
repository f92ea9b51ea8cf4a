#pragma once
// Curve fits of the water-coil tests that correct a hot-water or chilled-water coil's capacity
// for its liquid side: an air-side factor from the air-to-water flow ratio and the face
// velocity, a liquid-side factor from the liquid velocity in the tubes and the face velocity,
// and for chilled water two row factors. Plain functions of V (face velocity, FPM), R (CFM per
// US gal/min), LV (liquid velocity, ft/s) and the number of rows.

namespace coils {

// W0, W1 and W2 of the liquid-side factor W0 + W1 V + W2 V^2, worked out once per calculation
// from the liquid velocity. Outside their velocity bands (hot water below 0.25 ft/s, chilled
// water below 1 ft/s) W1 and W2 are 0.
struct LiquidSideFit {
    double W0 = 0, W1 = 0, W2 = 0;
    double factor(double faceVelocity) const
    {
        return W0 + W1 * faceVelocity + W2 * faceVelocity * faceVelocity;
    }
};
LiquidSideFit HotWaterLiquidSideFit(double liquidVelocity);
LiquidSideFit ChilledWaterLiquidSideFit(double liquidVelocity);

// Hot-water air-side factor. The velocity coefficients K1 and K2 belong to a band of R (25 to
// 400); a ratio below every band (below 25, possible only during a match search) keeps those
// of the step before, so one object serves the steps of one calculation in order (0 before the
// first band met). Above R = 400 the factor is an exponential of R.
class HotWaterAirSideFit {
public:
    double factor(double faceVelocity, double ratio);

private:
    double mK1 = 0, mK2 = 0;
};

// Chilled-water air-side factor: a quadratic in V below R = 400 (K1, K2 by band of R; below 25
// K1 = K2 = 0), a power of V from 400 on. A face velocity of 0 or less has no air side: 0.
double ChilledWaterAirSideFactor(double faceVelocity, double ratio);

// Chilled-water row factors. 4 rows is the rated coil (both 1); 1, 2 and any other count share
// one fit; from R = 400 on, 2 to 6 rows follow a straight line in R.
double ChilledWaterRowVelocityFactor(double rows, double liquidVelocity);
double ChilledWaterRowRatioFactor(double rows, double ratio);

// Column of the water-coil row-and-velocity correction table for a liquid velocity LV, ft/s:
// column 1 up to 1 ft/s, then one column per ft/s begun (above 1 to 2 is column 2 ... above 4
// to 5 column 5), and column 6 above 5 ft/s.
int HotWaterVelocityClass(double liquidVelocity);

} // namespace coils
