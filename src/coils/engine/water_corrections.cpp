#include "coils/engine/water_corrections.h"

#include <algorithm>
#include <cmath>

namespace coils {

namespace {

// a + b x + c x^2
struct Quadratic {
    double a = 0, b = 0, c = 0;
    double at(double x) const { return a + b * x + c * x * x; }
};

struct VelocityBand {
    double upper; // band ends at (including) this liquid velocity, ft/s
    Quadratic w1, w2;
};

// Bands of LV, ft/s: (lower, 3], (3, 5], (5, 8]. Above 8 no fit applies (the fluid side refuses
// such velocities); the last band's coefficients serve up to its upper end.
constexpr VelocityBand kHotWaterW[] = {
    { 3, { -0.00038913, 0.000231302, -3.3863e-05 }, { 1.30337e-07, -7.0351e-08, 8.96855e-09 } },
    { 5, { -0.00041657, 0.000201467, -2.0869e-05 }, { 1.53678e-07, -7.4378e-08, 7.7175e-09 } },
    { 8, { -6.5087e-05, 4.32973e-05, -3.2951e-06 }, { 4.63513e-08, -2.6081e-08, 2.35117e-09 } },
};
constexpr VelocityBand kChilledWaterW[] = {
    { 3, { -0.00069315, 0.000223955, 2.365e-06 }, { 2.77107e-07, -1.6115e-08, -2.541e-08 } },
    { 5, { -0.00096533, 0.000459084, -4.5769e-05 }, { 7.5716e-07, -3.7952e-07, 4.23795e-08 } },
    { 8, { -0.00026506, 0.000143966, -1.0755e-05 }, { -5.4573e-08, -1.4244e-08, 1.7925e-09 } },
};

LiquidSideFit liquidFit(double lv, double lowest, const VelocityBand (&bands)[3], const Quadratic& w0)
{
    LiquidSideFit fit;
    fit.W0 = w0.at(lv);
    if (lv < lowest)
        return fit;
    for (const VelocityBand& band : bands) {
        if (lv <= band.upper) {
            fit.W1 = band.w1.at(lv);
            fit.W2 = band.w2.at(lv);
            break;
        }
    }
    return fit;
}

struct RatioBand {
    double lower; // band starts at this ratio, CFM per gal/min
    Quadratic k1, k2;
};

// Bands of R from 25: [25, 133), [133, 200), [200, 300), [300, 400]; the last band of hot water
// includes 400, chilled water takes its power form from 400 on.
constexpr RatioBand kHotWaterK[] = {
    { 25, { 5.90324e-05, -3.128e-06, 2.01843e-08 }, { -1.1261e-07, 3.849e-09, -2.2573e-11 } },
    { 133, { -0.00048927, 5.69945e-06, -1.5193e-08 }, { 4.09613e-07, -4.896e-09, 1.36563e-11 } },
    { 200, { -0.00067865, 5.87468e-06, -1.1335e-08 }, { 5.71134e-07, -4.9679e-09, 9.9774e-12 } },
    { 300, { -0.0018095, 1.02907e-05, -1.349e-08 }, { 1.92195e-06, -1.0899e-08, 1.47418e-11 } },
};
constexpr RatioBand kChilledWaterK[] = {
    { 25, { 4.03127e-05, -7.6955e-06, 5.55825e-08 }, { -2.824e-07, 1.14189e-08, -6.9891e-11 } },
    { 133, { -0.00059124, 6.03608e-06, -1.1959e-08 }, { 6.28531e-07, -7.0112e-09, 1.71841e-11 } },
    { 200, { 0.000115041, -6.0522e-07, 3.5896e-09 }, { -7.2472e-07, 5.60441e-09, -1.2063e-11 } },
    { 300, { 0.00332497, -2.0018e-05, 3.26362e-08 }, { -3.994e-06, 2.40007e-08, -3.7058e-11 } },
};

// The band of R among bands ordered by their lower ends; nullptr below the first.
const RatioBand* ratioBand(double ratio, const RatioBand (&bands)[4])
{
    const RatioBand* found = nullptr;
    for (const RatioBand& band : bands)
        if (ratio >= band.lower)
            found = &band;
    return found;
}

double quadraticInV(double k0, double k1, double k2, double v)
{
    return k0 + k1 * v + k2 * v * v;
}

} // namespace

LiquidSideFit HotWaterLiquidSideFit(double lv)
{
    return liquidFit(lv, 0.25, kHotWaterW, { 0.981127, 0.00529151, -0.00026376 });
}

LiquidSideFit ChilledWaterLiquidSideFit(double lv)
{
    return liquidFit(lv, 1, kChilledWaterW, { 0.968326, 0.00981976, -0.00034981 });
}

double HotWaterAirSideFit::factor(double v, double r)
{
    if (r > 400) {
        // The fit was made with 2.7182 for e; kept so, as the tests were reduced with it.
        return 0.4805049 * (1.2373903 + std::pow(2.7182, -0.0013366577 * r)) + 0.000083142857 * v;
    }
    if (const RatioBand* band = ratioBand(r, kHotWaterK)) {
        mK1 = band->k1.at(r);
        mK2 = band->k2.at(r);
    }
    // Two terms linear in R, as fitted (no R^2 term).
    const double k0 = 1.07794 - 0.00058727 * r - 1.4983e-08 * r;
    return quadraticInV(k0, mK1, mK2, v);
}

double ChilledWaterAirSideFactor(double v, double r)
{
    if (r >= 400) {
        if (!(v > 0))
            return 0;
        return 0.85447135 * std::pow(v, -11.485956 / v);
    }
    const double k0 = 1.24349 - 0.0018382 * r + 3.30392e-07 * r * r;
    const RatioBand* band = ratioBand(r, kChilledWaterK);
    if (!band)
        return k0;
    return quadraticInV(k0, band->k1.at(r), band->k2.at(r), v);
}

double ChilledWaterRowVelocityFactor(double rows, double lv)
{
    Quadratic fit { 0.927936, 0.0291348, -0.0020984 }; // 1, 2 and any other count
    if (rows == 3)
        fit = { 0.975029, 0.00980213, -0.00066907 };
    else if (rows == 4)
        fit = { 1, 0, 0 };
    else if (rows == 5)
        fit = { 1.03506, -0.013729, 0.000995179 };
    else if (rows == 6)
        fit = { 1.06036, -0.02491, 0.00178099 };
    return fit.at(lv);
}

double ChilledWaterRowRatioFactor(double rows, double r)
{
    if (r >= 400) {
        if (rows == 2)
            return 0.94811 + 0.00041747308 * r;
        if (rows == 3)
            return 0.97207 + 0.0002283275 * r;
        if (rows == 4)
            return 1;
        if (rows == 5)
            return 1.0248352 - 0.0001828851 * r;
        if (rows == 6)
            return 1.033216 - 0.00025811879 * r;
    }
    Quadratic fit { 0.965054, 0.000219245, 4.37216e-07 }; // 1, 2 and any other count
    if (rows == 3)
        fit = { 0.996971, -6.3044e-05, 6.42655e-07 };
    else if (rows == 4)
        fit = { 1, 0, 0 };
    else if (rows == 5)
        fit = { 1.01857, -0.0001096, -1.6162e-07 };
    else if (rows == 6)
        fit = { 1.02214, -0.00012856, -2.8575e-07 };
    return fit.at(r);
}

int HotWaterVelocityClass(double lv)
{
    if (!(lv > 1))
        return 1;
    return static_cast<int>(std::min(6.0, std::ceil(lv)));
}

} // namespace coils
