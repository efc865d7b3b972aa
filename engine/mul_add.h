#pragma once
// Multiply-add steps written once for code that is built both for processors that
// fuse a multiply and an add and for those that do not.

#include <cmath>

namespace qvx::engine::detail {

// a * b + c: in one rounding if Fused (the caller is built for such a processor),
// else as a product and a sum, each rounded.
template <bool Fused>
[[gnu::always_inline]] inline double MulAdd(double a, double b, double c) {
    if constexpr (Fused)
        return std::fma(a, b, c);
    else
        return a * b + c;
}

// c0 + x (c1 + x (c2 + ...)), each step a MulAdd.
template <bool Fused>
[[gnu::always_inline]] inline double Horner(double, double c) {
    return c;
}
template <bool Fused, typename... Rest>
[[gnu::always_inline]] inline double Horner(double x, double c, Rest... rest) {
    return MulAdd<Fused>(Horner<Fused>(x, rest...), x, c);
}

}  // namespace qvx::engine::detail
