#include "engine/block_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/block_kernel.h"
#include "engine/derivation.h"
#include "engine/settings_model.h"

namespace qvx::engine {
namespace {

int32_t Wrapped(int32_t counter) { return static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u); }

int16_t Gated(int32_t sample, int32_t gate) {
    return static_cast<int16_t>(static_cast<int16_t>(sample) * gate);
}

// The buffer fill's frame loop written frame by frame from the per-sample
// functions: the reference the block renderer must match bit for bit.
void ReferenceFill(EngineState& s, const FillSettings& f, int16_t* out, int32_t frames) {
    const SampleSwitches& sw = f.render.switches;
    for (int32_t i = 0; i < frames; ++i) {
        const bool signal = f.loop || s.sampleCounter < s.runLength;
        if (!f.render.stereo) {
            *out++ = signal ? static_cast<int16_t>(MonoSample(s, sw, sw.left.waveform)) : 0;
        } else {
            *out++ =
                signal ? Gated(StereoSample(s, sw, StereoCode(Channel::Left, sw.left.waveform)), s.left.gate)
                       : 0;
            *out++ = signal ? Gated(StereoSample(s, sw, StereoCode(Channel::Right, sw.right.waveform)),
                                    s.right.gate)
                            : 0;
        }
        s.sampleCounter = Wrapped(s.sampleCounter);
        if (s.sampleCounter == s.runLength && f.loop) {
            s.sampleCounter = 0;
            for (Channel c : {Channel::Left, Channel::Right}) {
                const bool right = c == Channel::Right;
                if ((right && !f.render.stereo) || (right ? sw.right : sw.left).constant) continue;
                ChannelEngine& e = s.channel(c);
                if (right ? f.bidirectionalRight : f.bidirectionalLeft) {
                    e.sweepMultiplier = static_cast<float>(1.0 / e.sweepMultiplier);
                    e.sweepAdder = static_cast<float>(e.sweepAdder * -1.0);
                } else {
                    e.targetIncrement = kTwoPi * e.startFreq;
                    e.increment = e.targetIncrement;
                }
            }
        }
    }
}

enum class Motion { Glide, Linear, Logarithmic };

// A started engine whose left channel runs 300 -> 3000 Hz and right 440 -> 90 Hz
// at 8000 Hz over `seconds`, with levels, depths and periods that are not trivial.
EngineState Prepared(Motion motion, double seconds, float phaseOffset) {
    EngineState s;
    s.sampleRate = 8000;
    const std::string duration = std::to_string(seconds);
    const bool constant = motion == Motion::Glide;
    const bool logarithmic = motion == Motion::Logarithmic;
    DeriveChannel(s, Channel::Left, {"300", "3000", duration, constant, logarithmic});
    DeriveChannel(s, Channel::Right, {"440", "90", duration, constant, logarithmic});
    ResetEngine(s);
    if (constant) {  // a live frequency change: both tones glide
        s.left.increment *= 1.7;
        s.right.increment *= 0.6;
    }
    s.rightPhaseOffset = phaseOffset;
    s.left.amplitude = 0.7f;
    s.right.amplitude = 0.9f;
    s.left.modDepth = 0.8f;
    s.right.modDepth = 0.35f;
    s.left.modPeriod = 0.05f;
    s.right.modPeriod = 0.031f;
    s.right.modPhase = 1.1f;
    return s;
}

ChannelSwitches Switches(int waveform, int mod, bool constant) { return {waveform, mod >= 0, mod, constant}; }

void ExpectSameState(const EngineState& a, const EngineState& b) {
    EXPECT_EQ(a.sampleCounter, b.sampleCounter);
    EXPECT_EQ(a.randomState, b.randomState);
    EXPECT_EQ(a.pinkRows, b.pinkRows);
    for (Channel c : {Channel::Left, Channel::Right}) {
        const ChannelEngine& x = a.channel(c);
        const ChannelEngine& y = b.channel(c);
        EXPECT_EQ(x.phase, y.phase);
        EXPECT_EQ(x.increment, y.increment);
        EXPECT_EQ(x.targetIncrement, y.targetIncrement);
        EXPECT_EQ(x.sweepMultiplier, y.sweepMultiplier);
        EXPECT_EQ(x.sweepAdder, y.sweepAdder);
        EXPECT_EQ(x.modFactor, y.modFactor);
        EXPECT_EQ(x.sawValue, y.sawValue);
    }
}

// Fills `frames` in blocks of odd sizes with FillFrames and with the reference
// and compares every sample and the final state.
void ExpectFillMatches(EngineState start, const FillSettings& f, int32_t frames) {
    EngineState block = start;
    EngineState frame = start;
    const int32_t channels = f.render.stereo ? 2 : 1;
    std::vector<int16_t> a(static_cast<size_t>(frames * channels), 1);
    std::vector<int16_t> b(a.size(), 2);
    const int32_t sizes[] = {1, 7, 512, 100, 333};
    for (int32_t done = 0, k = 0; done < frames; ++k) {
        const int32_t n = std::min(sizes[k % 5], frames - done);
        FillFrames(block, f, a.data() + done * channels, n);
        done += n;
    }
    ReferenceFill(frame, f, b.data(), frames);
    ASSERT_EQ(a, b);
    ExpectSameState(block, frame);
}

const int kWaveforms[] = {SINE, SQUARE, TRIANGULAR, SAWTOOTH, WHITE, PINK, SILENCE, PULSEPOS, PULSENEG, 13};
const int kMods[] = {-1, MODSINE, MODCOS, MODSQUARE, MODTRIANGLE, 9};
const Motion kMotions[] = {Motion::Glide, Motion::Linear, Motion::Logarithmic};

// The property tests run on every vector level this processor has.
class BlockRenderer : public testing::TestWithParam<detail::VectorLevel> {
protected:
    void SetUp() override {
        if (GetParam() > detail::BestVectorLevel()) GTEST_SKIP() << "the processor lacks this vector level";
        detail::UseVectorLevel(GetParam());
    }
    void TearDown() override { detail::UseVectorLevel(detail::BestVectorLevel()); }
};

std::string LevelName(const testing::TestParamInfo<detail::VectorLevel>& info) {
    constexpr const char* kNames[] = {"Baseline", "Avx2", "Avx512"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(EveryVectorLevel, BlockRenderer,
                         testing::Values(detail::VectorLevel::Baseline, detail::VectorLevel::Avx2,
                                         detail::VectorLevel::Avx512),
                         LevelName);

// Every waveform x motion x modulation x mono/stereo x phase offset, each over
// a few thousand frames that include loop pass ends and, in stereo, a right
// channel with other switches and a closed gate.
TEST_P(BlockRenderer, MatchesThePerSampleFunctionsForEveryCombination) {
    int index = 0;
    for (int wave : kWaveforms)
        for (Motion motion : kMotions)
            for (int mod : kMods)
                for (bool stereo : {false, true})
                    for (float offset : {0.0f, 1.3f}) {
                        SCOPED_TRACE(testing::Message()
                                     << "wave " << wave << " motion " << int(motion) << " mod " << mod
                                     << " stereo " << stereo << " offset " << offset);
                        const bool constant = motion == Motion::Glide;
                        FillSettings f;
                        f.render.stereo = stereo;
                        f.render.switches.left = Switches(wave, mod, constant);
                        f.render.switches.right =
                            Switches(kWaveforms[(index + 3) % 10], kMods[(index + 1) % 6], index % 3 == 0);
                        f.loop = true;
                        f.bidirectionalLeft = index % 2 == 0;
                        f.bidirectionalRight = index % 4 < 2;
                        EngineState s = Prepared(motion, 0.1, offset);
                        s.right.gate = index % 5 == 0 ? 0 : 1;
                        ExpectFillMatches(s, f, 2500);
                        ++index;
                    }
}

TEST_P(BlockRenderer, MatchesForEveryWaveformPairIncludingSharedNoise) {
    for (int left : kWaveforms)
        for (int right : kWaveforms) {
            SCOPED_TRACE(testing::Message() << left << " / " << right);
            FillSettings f;
            f.render.stereo = true;
            f.render.switches.left = Switches(left, MODSINE, false);
            f.render.switches.right = Switches(right, -1, false);
            f.loop = true;
            ExpectFillMatches(Prepared(Motion::Linear, 0.05, 0.4f), f, 1000);
        }
}

TEST_P(BlockRenderer, MatchesAcrossRunEndAndCounterWrap) {
    FillSettings f;
    f.render.stereo = true;
    f.render.switches.left = Switches(PULSEPOS, MODCOS, false);
    f.render.switches.right = Switches(SINE, -1, true);
    EngineState s = Prepared(Motion::Linear, 0.1, 0);
    ExpectFillMatches(s, f, 2000);  // past the run length: silence
    f.loop = true;
    s.sampleCounter = INT32_MAX - 5;  // a run length lowered below the counter
    s.runLength = 100;
    ExpectFillMatches(s, f, 400);
    s.runLength = 0;
    s.sampleCounter = 0;
    ExpectFillMatches(s, f, 300);
}

// A phase offset of many turns takes the sine outside its fast range; the
// renderer must then give the library's values, as the per-sample path does.
TEST_P(BlockRenderer, MatchesForPhaseOffsetsBeyondTheFastSineRange) {
    for (Motion motion : {Motion::Glide, Motion::Linear}) {
        FillSettings f;
        f.render.stereo = true;
        f.render.switches.left = Switches(SINE, -1, true);
        f.render.switches.right = Switches(SINE, -1, true);
        ExpectFillMatches(Prepared(motion, 0.1, 1.0e9f), f, 700);
    }
}

// The samples of a buffer in another format, as numbers at that format's scale.
std::vector<double> Decoded(const std::vector<uint8_t>& bytes, SampleFormat format) {
    std::vector<double> samples;
    const size_t size = static_cast<size_t>(BytesPerSample(format));
    for (size_t at = 0; at + size <= bytes.size(); at += size) {
        if (format == SampleFormat::F32) {
            float f;
            std::memcpy(&f, &bytes[at], 4);
            samples.push_back(f);
        } else if (format == SampleFormat::S24) {
            const uint32_t u = bytes[at] | bytes[at + 1] << 8 | uint32_t{bytes[at + 2]} << 16;
            samples.push_back(static_cast<int32_t>(u << 8) >> 8);
        } else {
            samples.push_back(static_cast<int16_t>(bytes[at] | bytes[at + 1] << 8));
        }
    }
    return samples;
}

// The other formats at every vector level: the same bytes as at the baseline, and
// each sample the 16-bit reference's value at the format's scale (24 bits and float
// within their rounding, dither within one step, silence and closed gates exactly 0).
TEST_P(BlockRenderer, EveryFormatWritesTheBaselinesBytesAndTheReferencesValues) {
    constexpr int32_t kFrames = 1500;
    int index = 0;
    for (SampleFormat format : {SampleFormat::S16Dither, SampleFormat::S24, SampleFormat::F32})
        for (int wave : kWaveforms)
            for (int mod : {-1, int{MODSINE}})
                for (bool stereo : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "format " << int(format) << " wave " << wave << " mod "
                                                    << mod << " stereo " << stereo);
                    FillSettings f;
                    f.render.stereo = stereo;
                    f.render.switches.left = Switches(wave, mod, false);
                    f.render.switches.right = Switches(kWaveforms[(index + 3) % 10], MODCOS, index % 3 == 0);
                    f.loop = true;
                    const EngineState start = [&] {
                        EngineState s = Prepared(Motion::Logarithmic, 0.1, 1.3f);
                        s.right.gate = index % 5 == 0 ? 0 : 1;
                        return s;
                    }();
                    ++index;
                    std::vector<int16_t> reference(static_cast<size_t>(kFrames * (stereo ? 2 : 1)));
                    EngineState r = start;
                    ReferenceFill(r, f, reference.data(), kFrames);
                    f.render.format = format;
                    const auto render = [&](detail::VectorLevel level) {
                        detail::UseVectorLevel(level);
                        EngineState s = start;
                        std::vector<uint8_t> bytes(static_cast<size_t>(kFrames * FrameBytes(f.render)));
                        FillFrames(s, f, bytes.data(), kFrames);
                        return bytes;
                    };
                    const std::vector<uint8_t> bytes = render(detail::VectorLevel::Baseline);
                    ASSERT_EQ(render(GetParam()), bytes);
                    const std::vector<double> samples = Decoded(bytes, format);
                    const double scale = format == SampleFormat::S24   ? 8388607.0 / 32767.0
                                         : format == SampleFormat::F32 ? 1.0 / 32767.0
                                                                       : 1.0;
                    // The reference's rounding, then the format's own: half a 24-bit step, and a
                    // float's 24-bit mantissa rounds no coarser below full scale.
                    const double step =
                        format == SampleFormat::S16Dither ? 1.0 : 0.5 + 0.5 * 32767.0 / 8388607.0;
                    for (size_t i = 0; i < samples.size(); ++i) {
                        ASSERT_LE(std::abs(samples[i] / scale - reference[i]), step) << "sample " << i;
                        const bool right = stereo && i % 2 == 1;
                        if (right ? start.right.gate == 0 : wave == SILENCE) {
                            ASSERT_EQ(samples[i], 0.0) << i;
                        }
                    }
                }
}

EngineState Mono8000(std::string_view hz, std::string_view to, std::string_view seconds, bool constant,
                     bool logarithmic = false) {
    EngineState s;
    s.sampleRate = 8000;
    DeriveChannel(s, Channel::Left, {hz, to, seconds, constant, logarithmic});
    DeriveChannel(s, Channel::Right, {hz, to, seconds, constant, logarithmic});
    ResetEngine(s);
    return s;
}

TEST(FillFrames, RunOfOneSecondEndsInTheSixteenthBuffer) {
    EngineState s = Mono8000("1000", "1000", "1", true);
    FillSettings f;
    std::vector<int16_t> buffer(512);
    for (int i = 0; i < 15; ++i) {
        FillFrames(s, f, buffer.data(), 512);
        EXPECT_LT(s.sampleCounter, s.runLength);
    }
    EXPECT_EQ(s.sampleCounter, 7680);
    FillFrames(s, f, buffer.data(), 512);
    const double phaseAtEnd = s.left.phase;
    EXPECT_EQ(s.sampleCounter, 8192);
    EXPECT_GT(std::count_if(buffer.begin(), buffer.begin() + 320, [](int16_t v) { return v != 0; }), 200);
    for (size_t i = 320; i < 512; ++i) ASSERT_EQ(buffer[i], 0) << i;
    FillFrames(s, f, buffer.data(), 512);
    EXPECT_EQ(s.left.phase, phaseAtEnd) << "silent frames do not advance the oscillator";
}

TEST(FillFrames, LoopingPulseOncePerPass) {
    EngineState s = Mono8000("1000", "1000", "1", true);
    FillSettings f;
    f.render.switches.left.waveform = PULSENEG;
    f.loop = true;
    std::vector<int16_t> buffer(512 * 50);
    FillFrames(s, f, buffer.data(), static_cast<int32_t>(buffer.size()));
    std::vector<size_t> pulses;
    for (size_t i = 0; i < buffer.size(); ++i)
        if (buffer[i] != 0) pulses.push_back(i);
    EXPECT_EQ(pulses, (std::vector<size_t>{0, 8000, 16000, 24000}));
    EXPECT_EQ(buffer[0], -32767);
    EXPECT_EQ(s.sampleCounter, 25600 - 24000);
}

double Hertz(const ChannelEngine& c) { return c.increment * 8000 / kTwoPi; }

TEST(FillFrames, BidirectionalSweepTurnsRound) {
    for (bool logarithmic : {false, true}) {
        EngineState s = Mono8000("100", "1000", "0.1", false, logarithmic);
        const float multiplier = s.left.sweepMultiplier;
        const float adder = s.left.sweepAdder;
        FillSettings f;
        f.render.switches.left.constant = false;
        f.loop = true;
        f.bidirectionalLeft = true;
        std::vector<int16_t> buffer(800);
        FillFrames(s, f, buffer.data(), 800);
        EXPECT_NEAR(Hertz(s.left), 1000, 3) << logarithmic;
        EXPECT_EQ(s.left.sweepMultiplier, static_cast<float>(1.0 / multiplier));
        EXPECT_EQ(s.left.sweepAdder, -adder);
        FillFrames(s, f, buffer.data(), 800);
        EXPECT_NEAR(Hertz(s.left), 100, 1) << logarithmic;
        EXPECT_EQ(s.left.sweepMultiplier, static_cast<float>(1.0 / static_cast<float>(1.0 / multiplier)));
    }
}

TEST(FillFrames, UnidirectionalSweepRestartsWithContinuousPhase) {
    EngineState s = Mono8000("100", "1000", "0.1", false);
    FillSettings f;
    f.render.switches.left.constant = false;
    f.loop = true;
    std::vector<int16_t> buffer(800);
    FillFrames(s, f, buffer.data(), 799);
    const double phase = s.left.phase;
    FillFrames(s, f, buffer.data(), 1);
    EXPECT_EQ(s.sampleCounter, 0);
    EXPECT_EQ(s.left.increment, kTwoPi * s.left.startFreq);
    EXPECT_NE(s.left.phase, 0.0);
    EXPECT_NEAR(s.left.phase, std::fmod(phase + 2 * kPi * 1000 / 8000, kTwoPi), 0.01);
}

TEST(FillFrames, GatesApplyInStereoOnly) {
    EngineState s = Mono8000("440", "440", "1", true);
    s.right.gate = 0;
    FillSettings f;
    f.render.stereo = true;
    std::vector<int16_t> buffer(2 * 64);
    FillFrames(s, f, buffer.data(), 64);
    int leftNonZero = 0;
    for (int i = 0; i < 64; ++i) {
        ASSERT_EQ(buffer[2 * i + 1], 0);
        leftNonZero += buffer[2 * i] != 0;
    }
    EXPECT_GT(leftNonZero, 60);
    EXPECT_EQ(s.right.phase, s.left.phase) << "the closed channel still advances";

    EngineState m = Mono8000("440", "440", "1", true);
    m.left.gate = 0;
    f.render.stereo = false;
    FillFrames(m, f, buffer.data(), 64);
    EXPECT_NE(buffer[1], 0) << "no gate in mono";
}

TEST(FillFrames, LoweredRunLengthEndsNoMorePasses) {
    EngineState s = Mono8000("440", "440", "1", true);
    s.sampleCounter = 5000;
    s.runLength = 4000;
    FillSettings f;
    f.loop = true;
    std::vector<int16_t> buffer(4096);
    FillFrames(s, f, buffer.data(), 4096);
    EXPECT_EQ(s.sampleCounter, 9096);
}

TEST(FrequencyDisplay, WholeHertzPerChannel) {
    EngineState s = Mono8000("440", "440", "1", true);
    DeriveChannel(s, Channel::Right, {"880.4", "880", "1", true, false});
    ResetEngine(s);
    EXPECT_EQ(FrequencyDisplayText(s, false), "440 Hz");
    EXPECT_EQ(FrequencyDisplayText(s, true), "440 Hz\r880 Hz");
}

}  // namespace
}  // namespace qvx::engine