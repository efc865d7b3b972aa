#include "engine/exact_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/block_renderer.h"
#include "engine/derivation.h"
#include "engine/oscillator.h"
#include "engine/settings_model.h"

namespace qvx::engine {
namespace {

struct Sweep {
    double from;  // Hz
    double to;    // Hz
    bool logarithmic;
};

EngineState Started(int32_t rate, const Sweep& left, const Sweep& right, double seconds) {
    EngineState s;
    s.sampleRate = rate;
    const std::string duration = std::to_string(seconds);
    for (auto [channel, sweep] : {std::pair{Channel::Left, left}, std::pair{Channel::Right, right}})
        DeriveChannel(
            s, channel,
            {std::to_string(sweep.from), std::to_string(sweep.to), duration, false, sweep.logarithmic, true});
    ResetEngine(s);
    return s;
}

FillSettings Sweeping(bool stereo, int waveform, bool loop, bool bidirectional) {
    FillSettings f;
    f.render.stereo = stereo;
    f.render.switches.left = {waveform, false, 0, false};
    f.render.switches.right = {waveform, false, 0, false};
    f.loop = loop;
    f.bidirectionalLeft = f.bidirectionalRight = bidirectional;
    return f;
}

// The phase in cycles of frame n of a pass from f1 to f2 (cycles per sample) over
// `steps` frames, in long double from the textbook formula.
long double ReferenceCycles(long double f1, long double f2, long double steps, long double n, bool log) {
    if (!log || f1 == f2) return f1 * n + (f2 - f1) * n * n / (2 * steps);
    const long double k = std::log(f2 / f1);
    return f1 * steps / k * (std::exp(k * n / steps) - 1);
}

// Every frame of a run against 32767 sin(2 pi phase) from the closed form, pass by
// pass (a pass goes on from the phase the last one reached); at most one step of
// rounding apart.
void ExpectClosedForm(const std::vector<int16_t>& out, int channels, int channel, const Sweep& sweep,
                      int32_t rate, int32_t runLength, int passes, bool bidirectional) {
    const long double f1 = sweep.from / rate;
    const long double f2 = sweep.to / rate;
    long double base = 0;
    int worst = 0;
    for (int pass = 0; pass < passes; ++pass) {
        const bool back = bidirectional && pass % 2 == 1;
        const long double a = back ? f2 : f1;
        const long double b = back ? f1 : f2;
        for (int32_t n = 0; n < runLength; ++n) {
            const long double cycles = base + ReferenceCycles(a, b, runLength - 1, n, sweep.logarithmic);
            const long double expected = std::nearbyint(32767 * std::sin(2 * M_PIl * cycles));
            const size_t at = (static_cast<size_t>(pass) * runLength + n) * channels + channel;
            const int diff = static_cast<int>(std::fabs(out[at] - expected));
            worst = std::max(worst, diff);
            if (diff > 1) {
                ADD_FAILURE() << "pass " << pass << " frame " << n << ": " << out[at] << " against "
                              << expected;
                return;
            }
        }
        base += ReferenceCycles(a, b, runLength - 1, runLength, sweep.logarithmic);
    }
    EXPECT_LE(worst, 1);
}

// Linear and logarithmic, up and down, one way and both ways, mono and stereo,
// 8 kHz to 192 kHz: every frame is the closed form's sine, the last frame plays
// the final frequency and the run is the run length.
TEST(ExactSweep, EveryFrameFollowsTheClosedForm) {
    for (int32_t rate : {8000, 44100, 48000, 192000})
        for (bool log : {false, true})
            for (bool up : {true, false})
                for (bool bidirectional : {false, true})
                    for (bool stereo : {false, true}) {
                        SCOPED_TRACE(testing::Message() << rate << " Hz log " << log << " up " << up
                                                        << " both " << bidirectional << " stereo " << stereo);
                        const double high = 0.45 * rate;
                        const Sweep left{up ? 20 : high, up ? high : 20, log};
                        const Sweep right{up ? 100 : 0.3 * rate, up ? 0.3 * rate : 100, !log};
                        EngineState s = Started(rate, left, right, 0.5);
                        const int32_t n = s.runLength;
                        EXPECT_EQ(n, rate / 2);
                        const double lastHz = ExactFrequency(s.left.exact, n - 1) * rate;
                        const int passes = bidirectional ? 3 : 1;
                        const int channels = stereo ? 2 : 1;
                        std::vector<int16_t> out(static_cast<size_t>(n) * passes * channels + 2 * channels,
                                                 7);
                        FillFrames(s, Sweeping(stereo, SINE, bidirectional, bidirectional), out.data(),
                                   n * passes + 2 - (bidirectional ? 2 : 0));
                        ExpectClosedForm(out, channels, 0, left, rate, n, passes, bidirectional);
                        if (stereo) ExpectClosedForm(out, channels, 1, right, rate, n, passes, bidirectional);
                        if (!bidirectional) {
                            EXPECT_EQ(out[static_cast<size_t>(n) * channels], 0) << "silence after the run";
                        }
                        EXPECT_NEAR(lastHz, left.to, left.to * 1e-9);
                    }
}

TEST(ExactSweep, StartsAtTheInitialAndEndsAtTheFinalFrequency) {
    EngineState s = Started(48000, {20, 20000, true}, {1000, 10, false}, 20);
    ASSERT_EQ(s.runLength, 960000);
    EXPECT_DOUBLE_EQ(ExactFrequency(s.left.exact, 0) * 48000, 20);
    EXPECT_NEAR(ExactFrequency(s.left.exact, s.runLength - 1) * 48000, 20000, 1e-7);
    EXPECT_NEAR(ExactFrequency(s.left.exact, 240000) * 48000, 20 * std::pow(1000.0, 240000.0 / 959999), 1e-8);
    EXPECT_DOUBLE_EQ(ExactFrequency(s.right.exact, 0) * 48000, 1000);
    EXPECT_NEAR(ExactFrequency(s.right.exact, s.runLength - 1) * 48000, 10, 1e-9);
    EXPECT_EQ(ExactPhase(s.left.exact, 0), 0);
}

// The frame-by-frame functions and the block renderer give the same bits and
// leave the same state, for every frequency waveform, across pass ends.
TEST(ExactSweep, BlockRendererMatchesThePerSampleFunctions) {
    for (int wave : {SINE, SQUARE, TRIANGULAR, SAWTOOTH, PINK})
        for (bool bidirectional : {false, true}) {
            SCOPED_TRACE(testing::Message() << "wave " << wave << " both ways " << bidirectional);
            const FillSettings f = Sweeping(true, wave, true, bidirectional);
            EngineState block = Started(8000, {300, 3000, true}, {440, 90, false}, 0.1);
            block.rightPhaseOffset = 1.3f;
            EngineState frame = block;
            const int32_t frames = 2500;
            std::vector<int16_t> a(2 * frames);
            std::vector<int16_t> b(2 * frames);
            for (int32_t done = 0, k = 0; done < frames; ++k) {
                const int32_t n = std::min<int32_t>(k % 2 ? 333 : 97, frames - done);
                FillFrames(block, f, a.data() + 2 * done, n);
                done += n;
            }
            const SampleSwitches& sw = f.render.switches;
            for (int32_t i = 0; i < frames; ++i) {
                b[2 * i] = static_cast<int16_t>(StereoSample(frame, sw, StereoCode(Channel::Left, wave)));
                b[2 * i + 1] =
                    static_cast<int16_t>(StereoSample(frame, sw, StereoCode(Channel::Right, wave)));
                frame.sampleCounter += 1;
                if (frame.sampleCounter == frame.runLength) EndPass(frame, f);
            }
            ASSERT_EQ(a, b);
            for (Channel c : {Channel::Left, Channel::Right}) {
                EXPECT_EQ(block.channel(c).phase, frame.channel(c).phase);
                EXPECT_EQ(block.channel(c).increment, frame.channel(c).increment);
                EXPECT_EQ(block.channel(c).sawValue, frame.channel(c).sawValue);
            }
        }
}

// Off, or at a constant frequency, the exact choice changes nothing.
TEST(ExactSweep, OffOrConstantLeavesTheRecursion) {
    for (bool constant : {false, true}) {
        EngineState a;
        EngineState b;
        a.sampleRate = b.sampleRate = 44100;
        DeriveChannel(a, Channel::Left, {"20", "20000", "1", constant, true, false});
        DeriveChannel(b, Channel::Left, {"20", "20000", "1", constant, true, constant});
        ResetEngine(a);
        ResetEngine(b);
        EXPECT_FALSE(b.left.exact.on && constant);
        std::vector<int16_t> x(4000);
        std::vector<int16_t> y(4000);
        FillSettings f = Sweeping(false, SINE, false, false);
        f.render.switches.left.constant = constant;
        FillFrames(a, f, x.data(), 4000);
        FillFrames(b, f, y.data(), 4000);
        EXPECT_EQ(x, y);
    }
}

// Today's recursion ends a long logarithmic sweep low; the exact one ends on it.
TEST(ExactSweep, MeetsTheFinalFrequencyWhereTheRecursionMissesIt) {
    EngineState s = Started(48000, {20, 20000, true}, {20, 20000, true}, 20);
    EngineState r;
    r.sampleRate = 48000;
    DeriveChannel(r, Channel::Left, {"20", "20000", "20", false, true});
    ResetEngine(r);
    FillSettings f = Sweeping(false, SINE, false, false);
    std::vector<int16_t> out(960000);
    FillFrames(s, f, out.data(), 960000);
    FillFrames(r, f, out.data(), 960000);
    EXPECT_NEAR(s.left.increment / kTwoPi * 48000, 20000, 1e-6);
    EXPECT_LT(r.left.increment / kTwoPi * 48000, 19500);
}

}  // namespace
}  // namespace qvx::engine
