#pragma once
// Sine and cosine to double precision (within an ulp or so), branch-free for
// the phases the oscillators use, so that a loop over them vectorises. Larger
// arguments fall back to the library.

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/mul_add.h"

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

// The kernels on [-pi/4, pi/4]; Fused (for a float result only) takes each
// multiply-add in one rounding.
template <bool Fused = false>
[[gnu::always_inline]] inline double SinKernel(double x) {
    const double z = x * x;
    const double r =
        Horner<Fused>(z, 8.33333333332248946124e-03, -1.98412698298579493134e-04, 2.75573137070700676789e-06,
                      -2.50507602534068634195e-08, 1.58969099521155010221e-10);
    return MulAdd<Fused>(z * x, MulAdd<Fused>(z, r, -1.66666666666666324348e-01), x);
}

template <bool Fused = false>
[[gnu::always_inline]] inline double CosKernel(double x) {
    const double z = x * x;
    const double r = z * Horner<Fused>(z, 4.16666666666666019037e-02, -1.38888888888741095749e-03,
                                       2.48015872894767294178e-05, -2.75573143513906633035e-07,
                                       2.08757232129817482790e-09, -1.13596475577881948265e-11);
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    return w + MulAdd<Fused>(z, r, (1.0 - w) - hz);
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

// Where only the float of Sine(x) (quadrantShift 1: Cosine) is needed: a double
// whose float it is, for |x| <= 2^45 where that float is certain without Sine;
// otherwise NaN (about one value in 2^12: |v| below 2^-12; then one in 2^19; and x
// beyond 2^45 or not finite). Branch-free; call it only where the processor fuses a
// multiply and an add. Then x - k kP1 is exact (x itself for k = 0, else a multiple
// of 2^-53 below 1), the second part adds an error below 2^-53 |r| + 2^-62, and Sine
// is within an ulp of the sine: for |v| >= 2^-12 Sine lies within 2^8 of v's last
// places, so where the 29 bits below the float's last place are farther than that
// from the rounding midpoint, Sine rounds to the same float.
[[gnu::always_inline]] inline double FloatSineOrNan(double x, int32_t quadrantShift) {
    constexpr double kTwoOverPi = 6.36619772367581382433e-01;
    constexpr double kP1 = 1.57079632679489655800e+00;  // pi/2, rounded
    constexpr double kP2 = 6.12323399573676603587e-17;  // pi/2 - kP1, rounded
    constexpr double kRound = 0x1.8p52;                 // adding and removing it rounds to nearest
    const bool usable = std::fabs(x) <= 0x1p45;         // false for NaN
    const double y = usable ? x : 0.0;
    const double shifted = y * kTwoOverPi + kRound;  // the quadrant count in its low bits
    const double k = shifted - kRound;
    const double r = std::fma(-k, kP2, std::fma(-k, kP1, y));
    const int32_t n = static_cast<int32_t>(std::bit_cast<uint64_t>(shifted)) + quadrantShift;
    const double s = SinKernel<true>(r);
    const double c = CosKernel<true>(r);
    const double v = (n & 1) ? c : s;
    const double value = (n & 2) ? -v : v;
    const uint64_t belowFloat = std::bit_cast<uint64_t>(value) & 0x1FFFFFFFu;
    const bool certain = std::fabs(value) >= 0x1p-12 && belowFloat - (0x10000000u - 0x100u) > 0x200u;
    return usable && certain ? value : NAN;
}

}  // namespace qvx::engine::detail