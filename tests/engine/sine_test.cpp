#include "engine/sine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/engine_state.h"

namespace qvx::engine::detail {
namespace {

// Distance in units in the last place between two doubles of the same sign.
int64_t UlpDistance(double a, double b) {
    if (a == b) return 0;
    if ((a < 0) != (b < 0)) return INT64_MAX;
    int64_t x = 0;
    int64_t y = 0;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return std::llabs(x - y);
}

// Agrees with the library to an ulp over the oscillators' phases (phase plus
// an offset of several turns), and falls back to it for large arguments.
TEST(Sine, WithinAnUlpOfTheLibrary) {
    int64_t worstSine = 0;
    int64_t worstCosine = 0;
    for (int i = -200000; i <= 200000; ++i) {
        const double x = i * 1.0e-4 * kPi + i * 1e-9;
        if (std::fabs(std::sin(x)) > 1e-6)
            worstSine = std::max(worstSine, UlpDistance(Sine(x), std::sin(x)));
        else
            EXPECT_NEAR(Sine(x), std::sin(x), 1e-21) << x;
        if (std::fabs(std::cos(x)) > 1e-6)
            worstCosine = std::max(worstCosine, UlpDistance(Cosine(x), std::cos(x)));
        else
            EXPECT_NEAR(Cosine(x), std::cos(x), 1e-21) << x;
    }
    EXPECT_LE(worstSine, 1);
    EXPECT_LE(worstCosine, 1);
    for (double x : {0.0, kPi / 2, kPi, 3 * kPi / 2, kTwoPi, 9.9e4, 1e6, -3e7, 1e300})
        EXPECT_LE(UlpDistance(Sine(x), std::sin(x)), 1) << x;
    EXPECT_EQ(Sine(0.0), 0.0);
    EXPECT_EQ(Cosine(0.0), 1.0);
    EXPECT_TRUE(std::isnan(Sine(std::nan(""))));
}

}  // namespace
}  // namespace qvx::engine::detail