#pragma once
// Arcsine in quarter turns, (2/pi) asin(m), within 2^-41 of its value (for a float
// result with a margin), branch-free, so that a loop over it vectorises: one square root and no
// division. Above 0.5 the argument becomes sqrt((1 - m) / 2), whose arcsine is
// (pi/2 - asin(m)) / 2; an arcsine up to 0.5 is x + x z P(z) with z = x^2 and P a
// polynomial of degree 8 (relative error below 2^-42 on [0, 0.25]).

#include <cmath>

#include "engine/mul_add.h"

namespace qvx::engine::detail {

// For m in [0, 1]; NaN for m above 1 or NaN. The bits depend on Fused.
template <bool Fused>
[[gnu::always_inline]] inline double ArcSineInQuarterTurns(double m) {
    constexpr double kTwoOverPi = 0.636619772367581343076;
    constexpr double kFourOverPi = 1.27323954473516268615;
    const bool upper = m > 0.5;
    const double z = upper ? (1 - m) * 0.5 : m * m;  // exact: 1 - m loses no bit for m >= 0.5
    const double x = upper ? std::sqrt(z) : m;
    const double w = z * z;
    // Even and odd powers of z apart, so that the two chains overlap.
    const double even = Horner<Fused>(w, 0.16666666666738633, 0.044642906474584965, 0.022412417726695433,
                                      0.01686409027396012, 0.02834674523183333);
    const double odd = Horner<Fused>(w, 0.07499999953429712, 0.030379945210024933, 0.016902683886393575,
                                     0.001067506315036312);
    const double a = MulAdd<Fused>(x, z * MulAdd<Fused>(z, odd, even), x);
    return upper ? MulAdd<Fused>(a, -kFourOverPi, 1) : a * kTwoOverPi;
}

}  // namespace qvx::engine::detail
