// The renderer's modulation pass against the per-sample modulation function, at
// every vector level this processor has, for angles of every length: the pass takes
// only the float of a sine, by its own reduction also far past the fast sine's range
// (the long angles of long runs), and must give the same float.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/block_kernel.h"
#include "engine/channel_step.h"

namespace qvx::engine::detail {
namespace {

// Compares the pass with RawModulation for every function and level; n is a multiple of 32.
void ExpectPerSampleFloats(const std::vector<double>& angles, const char* what) {
    const int n = static_cast<int>(angles.size());
    std::vector<float> got(angles.size());
    for (int level = 0; level <= static_cast<int>(BestVectorLevel()); ++level)
        for (int mod = 0; mod < kModFunctionCount; ++mod) {
            RawModulationsAt(static_cast<VectorLevel>(level), mod, angles.data(), got.data(), n);
            int mismatches = 0;
            for (int i = 0; i < n; ++i)
                if (std::bit_cast<uint32_t>(got[i]) !=
                        std::bit_cast<uint32_t>(RawModulation(mod, angles[i])) &&
                    mismatches++ < 3)
                    ADD_FAILURE() << what << ": angle " << angles[i] << " function " << mod << " level "
                                  << level;
            EXPECT_EQ(mismatches, 0) << what << ", function " << mod << " level " << level;
        }
}

// Angles from 2^-30 to beyond the reduction's reach (2^45), evenly on a logarithmic
// scale, with both signs.
TEST(ModulationPass, GivesThePerSampleFloatForAnglesOfEveryLength) {
    std::mt19937_64 random(29);
    std::uniform_real_distribution<double> exponent(-30.0, 47.0);
    std::vector<double> angles(1 << 18);
    for (size_t i = 0; i < angles.size(); ++i)
        angles[i] = std::copysign(std::exp2(exponent(random)), i % 2 ? -1.0 : 1.0);
    ExpectPerSampleFloats(angles, "long angle");
}

// Next to multiples of pi/2 the sine or cosine is small and the reduction's error
// counts most; the pass must hand what it cannot be sure of to the library.
TEST(ModulationPass, GivesThePerSampleFloatNextToMultiplesOfAQuarterTurn) {
    std::mt19937_64 random(2929);
    std::uniform_int_distribution<int64_t> quarter(1, int64_t{1} << 44);
    std::vector<double> angles;
    while (angles.size() < (1u << 16)) {
        double x = static_cast<double>(quarter(random)) * (kPi / 2);
        for (int step = 0; step < 8; ++step, x = std::nextafter(x, INFINITY)) angles.push_back(x);
    }
    ExpectPerSampleFloats(angles, "next to a quarter turn");
}

// Angles whose sine or cosine lies next to a float rounding boundary (the midpoint of
// two floats), where only a margin around the pass's own value keeps its float.
TEST(ModulationPass, GivesThePerSampleFloatNextToAFloatRoundingBoundary) {
    std::mt19937_64 random(292929);
    std::uniform_real_distribution<float> value(0x1p-20f, 1.0f);
    std::vector<double> angles;
    while (angles.size() < (1u << 16)) {
        const float f = value(random);
        const double mid = (double(f) + double(std::nextafter(f, 2.0f))) / 2;
        for (double x : {std::asin(mid), std::acos(mid)})
            for (double turn : {0.0, kPi, 2 * kPi}) angles.insert(angles.end(), {x + turn, -x - turn});
    }
    angles.resize(1u << 16);
    ExpectPerSampleFloats(angles, "next to a rounding boundary");
}

// The ends of both ranges, and angles that are not finite.
TEST(ModulationPass, GivesThePerSampleFloatAtTheEndsAndBeyond) {
    std::vector<double> angles = {0.0,
                                  -0.0,
                                  0x1p-1074,
                                  kSineLimit,
                                  std::nextafter(kSineLimit, INFINITY),
                                  -kSineLimit,
                                  std::nextafter(-kSineLimit, -INFINITY),
                                  0x1p45,
                                  std::nextafter(0x1p45, INFINITY),
                                  -0x1p45,
                                  1e300,
                                  INFINITY,
                                  -INFINITY,
                                  NAN,
                                  3.5e38,
                                  3.5e38 + 1e30};
    angles.resize(32, 123456.789);
    ExpectPerSampleFloats(angles, "end");
}

}  // namespace
}  // namespace qvx::engine::detail
