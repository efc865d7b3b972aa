// The renderer's triangle pass against the per-sample triangle for every float a
// sine can give, at every vector level this processor has. A sample of the floats
// would miss the rare values next to a rounding boundary of the float result,
// which are exactly the ones the pass must hand to the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/block_kernel.h"
#include "engine/channel_step.h"
#include "engine/cpu_count.h"

namespace qvx::engine::detail {
namespace {

constexpr uint32_t kOneBits = 0x3F800000u;  // 1.0f; below it, every float in (0, 1)
constexpr uint32_t kBatch = 4096;           // a multiple of the pass's 32 lanes

struct Mismatch {
    std::atomic<uint64_t> count{0};
    std::atomic<uint32_t> firstBits{0};
};

// Compares the floats with bit patterns [from, to) and their negatives.
void CheckRange(uint32_t from, uint32_t to, VectorLevel best, Mismatch& mismatch) {
    std::vector<float> sines(kBatch, 0.5f), expected(kBatch), got(kBatch);
    for (uint32_t base = from; base < to; base += kBatch) {
        const int n = static_cast<int>(std::min(kBatch, to - base));
        for (uint32_t sign : {0u, 0x80000000u}) {
            for (int i = 0; i < n; ++i) {
                sines[i] = std::bit_cast<float>((base + static_cast<uint32_t>(i)) | sign);
                expected[i] = TriangleOfSine(sines[i]);
            }
            for (int level = 0; level <= static_cast<int>(best); ++level) {
                TrianglesOfSines(static_cast<VectorLevel>(level), sines.data(), got.data(), kBatch);
                if (std::memcmp(got.data(), expected.data(), sizeof(float) * n) == 0) continue;
                for (int i = 0; i < n; ++i)
                    if (std::bit_cast<uint32_t>(got[i]) != std::bit_cast<uint32_t>(expected[i])) {
                        if (mismatch.count++ == 0) mismatch.firstBits = std::bit_cast<uint32_t>(sines[i]);
                    }
            }
        }
    }
}

TEST(TrianglePass, GivesThePerSampleFloatForEveryFloatFromMinusOneToOne) {
    const VectorLevel best = BestVectorLevel();
    const uint32_t end = kOneBits + 1;  // 0 to 1 inclusive, then each with its sign flipped
    const int threads = std::max(1, std::min(UsableCpuCount(), 8));
    Mismatch mismatch;
    std::vector<std::thread> pool;
    const uint32_t share = (end / static_cast<uint32_t>(threads) + kBatch - 1) / kBatch * kBatch;
    for (int t = 0; t < threads; ++t) {
        const uint32_t from = std::min(end, static_cast<uint32_t>(t) * share);
        const uint32_t to = t == threads - 1 ? end : std::min(end, from + share);
        pool.emplace_back([=, &mismatch] { CheckRange(from, to, best, mismatch); });
    }
    for (std::thread& t : pool) t.join();
    EXPECT_EQ(mismatch.count.load(), 0u)
        << "first at sine " << std::bit_cast<float>(mismatch.firstBits.load());
}

// The values at the ends and next to zero, where the formula divides by zero or
// keeps the sign of zero, and past the ends (a sine rounded up to just above 1, or
// not a number), which the pass hands to the per-sample function.
TEST(TrianglePass, KeepsTheEndsTheSignOfZeroAndWhatLiesBeyond) {
    const float beyond = std::nextafter(1.0f, 2.0f);
    const float sines[32] = {1.0f, -1.0f, 0.0f, -0.0f, 0x1p-149f, -0x1p-149f, beyond, -beyond, NAN, INFINITY};
    constexpr int kCases = 10;
    for (int level = 0; level <= static_cast<int>(BestVectorLevel()); ++level) {
        float got[32];
        TrianglesOfSines(static_cast<VectorLevel>(level), sines, got, 32);
        for (int i = 0; i < kCases; ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(TriangleOfSine(sines[i])))
                << "sine " << sines[i] << " at level " << level;
    }
    for (int i = 0; i < 4; ++i)  // the ends and both zeros are their own triangle values
        EXPECT_EQ(std::bit_cast<uint32_t>(TriangleOfSine(sines[i])), std::bit_cast<uint32_t>(sines[i]));
}

}  // namespace
}  // namespace qvx::engine::detail
