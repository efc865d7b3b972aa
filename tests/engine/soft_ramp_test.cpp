#include "engine/soft_ramp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "engine/block_renderer.h"
#include "engine/derivation.h"
#include "engine/settings_model.h"

namespace qvx::engine {
namespace {

EngineState Tone(const char* from, const char* to, const char* seconds, bool constant) {
    EngineState s;
    s.sampleRate = 44100;
    DeriveChannel(s, Channel::Left, {from, to, seconds, constant, false});
    DeriveChannel(s, Channel::Right, {from, to, seconds, constant, false});
    ResetEngine(s);
    return s;
}

FillSettings Softly(int32_t rampFrames, bool constant, bool loop) {
    FillSettings f;
    f.render.switches.left = {SINE, false, 0, constant};
    f.render.rampFrames = rampFrames;
    f.loop = loop;
    return f;
}

// [dB] The energy above 8 kHz of a Hann-windowed stretch of 2048 frames from `from`.
double EnergyAbove8k(const std::vector<int16_t>& x, size_t from) {
    constexpr int kN = 2048;
    double energy = 0;
    for (int k = static_cast<int>(std::ceil(8000.0 * kN / 44100)); k <= kN / 2; ++k) {
        std::complex<double> sum = 0;
        for (int i = 0; i < kN; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2 * kPi * i / kN);
            sum += w * x[from + static_cast<size_t>(i)] * std::polar(1.0, -2 * kPi * k * i / kN);
        }
        energy += std::norm(sum);
    }
    return 10 * std::log10(energy + 1e-30);
}

// A 500 Hz tone of 0.5 s: around its start and its stop the energy above 8 kHz stays
// within 10 dB of the steady tone's with the ramps; without them the stop stands far above.
TEST(SoftRamp, StartAndStopOfAToneStayBelow8kHz) {
    const int32_t ramp = SoftRampFrames(10, 44100);
    EXPECT_EQ(ramp, 441);
    std::vector<int16_t> soft(44100);
    std::vector<int16_t> hard(44100);
    EngineState s = Tone("500", "500", "0.5", true);
    EngineState h = s;
    FillFrames(s, Softly(ramp, true, false), soft.data() + 4096, 44100 - 4096);
    FillFrames(h, Softly(0, true, false), hard.data() + 4096, 44100 - 4096);
    const double steady = EnergyAbove8k(soft, 15000);
    const size_t stop = 4096 + 22050;
    EXPECT_LT(EnergyAbove8k(soft, 4096 - 1024), steady + 10) << "start";
    EXPECT_LT(EnergyAbove8k(soft, stop - 1024), steady + 10) << "stop";
    EXPECT_GT(EnergyAbove8k(hard, stop - 1024), steady + 40) << "the stop without a ramp clicks";
    EXPECT_EQ(EnergyAbove8k(hard, 15000), steady) << "the steady tone is untouched";
}

// The ramps lie inside the run: the run keeps its length, fades in from near 0 and out
// to near 0 at its last frame; off, the samples are those of the plain fill.
TEST(SoftRamp, RampsLieInsideTheRun) {
    const int32_t ramp = SoftRampFrames(5, 44100);
    EngineState s = Tone("1000", "1000", "0.1", true);
    EngineState plain = s;
    std::vector<int16_t> out(5000, 7);
    std::vector<int16_t> ref(5000, 7);
    FillFrames(s, Softly(ramp, true, false), out.data(), 5000);
    FillFrames(plain, Softly(0, true, false), ref.data(), 5000);
    for (size_t i = static_cast<size_t>(ramp); i + ramp < 4410; ++i) ASSERT_EQ(out[i], ref[i]) << i;
    for (size_t i = 4410; i < 5000; ++i) ASSERT_EQ(out[i], 0) << i;
    for (size_t i : {size_t{0}, size_t{4409}}) EXPECT_LT(std::abs(out[i]), 10) << i;
    int peakIn = 0;
    for (int i = 0; i < 40; ++i) peakIn = std::max(peakIn, std::abs(int(out[static_cast<size_t>(i)])));
    EXPECT_LT(peakIn, 32767 / 10);
}

// Looping: a constant tone and a sweep that turns round play on without a dip; a sweep
// that jumps back to its start fades out before the jump and in after it.
TEST(SoftRamp, LoopRestartsOfASweepAreRampedOthersAreNot) {
    const int32_t ramp = SoftRampFrames(5, 44100);
    for (bool constant : {true, false})
        for (bool bidirectional : {false, true}) {
            SCOPED_TRACE(testing::Message() << "constant " << constant << " both ways " << bidirectional);
            EngineState s = Tone("1000", "2000", "0.1", constant);
            EngineState plain = s;
            FillSettings soft = Softly(ramp, constant, true);
            soft.bidirectionalLeft = bidirectional;
            FillSettings hard = soft;
            hard.render.rampFrames = 0;
            std::vector<int16_t> out(8820);
            std::vector<int16_t> ref(8820);
            FillFrames(s, soft, out.data(), 8820);
            FillFrames(plain, hard, ref.data(), 8820);
            const bool jumps = !constant && !bidirectional;
            if (!jumps) {
                for (size_t i = 4410 - 100; i < 4410 + 100; ++i) ASSERT_EQ(out[i], ref[i]) << i;
            } else {
                EXPECT_LT(std::abs(out[4409]), 20);
                EXPECT_LT(std::abs(out[4410]), 20);
            }
            EXPECT_NE(out[100], ref[100]) << "the first pass fades in";
        }
}

}  // namespace
}  // namespace qvx::engine
