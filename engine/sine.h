#pragma once
// Sine and cosine to double precision (within an ulp or so), branch-free for
// the phases the oscillators use, so that a loop over them vectorises. Larger
// arguments fall back to the library.

#include <cmath>
#include <cstdint>

namespace qvx::engine::detail {

struct Reduced {
    double r;   // argument less k * pi/2, in [-pi/4, pi/4]
    int32_t k;  // quadrant count
};

[[gnu::always_inline]] inline Reduced ReduceQuarter(double x) {
    // Cody-Waite reduction by pi/2 in four parts; the first two have 33
    // significant bits, so their products with k (below 2^20) are exact, and
    // the last keeps arguments next to a multiple of pi/2 accurate.
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    constexpr double kP1 = 1.57079632673412561417e+00;
    constexpr double kP2 = 6.07710050630396597660e-11;
    constexpr double kP3 = 2.02226624871116645580e-21;
    constexpr double kP4 = 8.47842766036889956997e-32;
    constexpr double kRound = 0x1.8p52;  // adding and removing it rounds to nearest
    const double k = (x * kTwoOverPi + kRound) - kRound;
    return {(((x - k * kP1) - k * kP2) - k * kP3) - k * kP4, static_cast<int32_t>(k)};
}

[[gnu::always_inline]] inline double SinKernel(double x) {
    const double z = x * x;
    const double r = 8.33333333332248946124e-03 +
                     z * (-1.98412698298579493134e-04 +
                          z * (2.75573137070700676789e-06 +
                               z * (-2.50507602534068634195e-08 + z * 1.58969099521155010221e-10)));
    return x + z * x * (-1.66666666666666324348e-01 + z * r);
}

[[gnu::always_inline]] inline double CosKernel(double x) {
    const double z = x * x;
    const double r =
        z * (4.16666666666666019037e-02 +
             z * (-1.38888888888741095749e-03 +
                  z * (2.48015872894767294178e-05 +
                       z * (-2.75573143513906633035e-07 +
                            z * (2.08757232129817482790e-09 + z * -1.13596475577881948265e-11)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + z * r);
}

inline constexpr double kSineLimit = 1e5;  // radians; beyond it the library is used

// The quadrant formula alone; valid for |x| <= kSineLimit.
[[gnu::always_inline]] inline double SineInRange(double x, int32_t quadrantShift) {
    const Reduced q = ReduceQuarter(x);
    const int32_t n = q.k + quadrantShift;
    const double s = SinKernel(q.r);
    const double c = CosKernel(q.r);
    const double v = (n & 1) ? c : s;
    return (n & 2) ? -v : v;
}

[[gnu::always_inline]] inline double Sine(double x) {
    return std::fabs(x) <= kSineLimit ? SineInRange(x, 0) : std::sin(x);
}

[[gnu::always_inline]] inline double Cosine(double x) {
    return std::fabs(x) <= kSineLimit ? SineInRange(x, 1) : std::cos(x);
}

}  // namespace qvx::engine::detail