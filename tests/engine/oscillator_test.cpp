#include "engine/oscillator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/derivation.h"
#include "engine/settings_model.h"

namespace qvx::engine {
namespace {

// A started engine with a constant tone of `hz` on both channels.
EngineState Started(int32_t sampleRate, double hz) {
    EngineState s;
    s.sampleRate = sampleRate;
    const std::string text = std::to_string(hz);
    DeriveChannel(s, Channel::Left, {text, text, "1", true, false});
    DeriveChannel(s, Channel::Right, {text, text, "1", true, false});
    ResetEngine(s);
    return s;
}

SampleSwitches Modulated(int function) {
    SampleSwitches sw;
    sw.left.modulationOn = true;
    sw.left.modFunction = function;
    return sw;
}

TEST(Oscillator, FirstSineSampleIsTakenAfterOneIncrement) {
    EngineState s = Started(44100, 1000);
    EXPECT_EQ(MonoSample(s, {}, SINE), 4653);
    EngineState t = Started(44100, 1000);
    EXPECT_EQ(StereoSample(t, {}, SINE), 4653) << "mono and stereo left agree";
    EXPECT_EQ(t.left.phase, s.left.phase);
}

TEST(Oscillator, SawtoothAtAQuarterOfTheRate) {
    EngineState s = Started(44100, 44100 / 4.0);
    const float expected[] = {0.5f, 1.0f, -0.5f, 0.0f, 0.5f, 1.0f, -0.5f, 0.0f};
    for (float saw : expected) {
        const int32_t v = MonoSample(s, {}, SAWTOOTH);
        EXPECT_EQ(s.left.sawValue, saw);
        EXPECT_EQ(v, std::lrint(32767.0 * saw));
    }
}

TEST(Oscillator, SignAndTriangle) {
    EXPECT_EQ(SignOf(0.0f), 1);
    EXPECT_EQ(SignOf(-0.0f), 1);
    EXPECT_EQ(SignOf(-1e-30f), -1);
    EXPECT_EQ(SignOf(3), 1);
    EXPECT_EQ(TriangleOf(0), 0.0f);
    EXPECT_EQ(TriangleOf(static_cast<float>(kPi / 2)), 1.0f);
    EXPECT_EQ(TriangleOf(static_cast<float>(3 * kPi / 2)), -1.0f);
    EXPECT_NEAR(TriangleOf(static_cast<float>(kPi / 4)), 0.5f, 1e-6);
    EXPECT_NEAR(TriangleOf(static_cast<float>(kPi + kPi / 4)), -0.5f, 1e-6);
}

TEST(Oscillator, SquareAtAZeroSineIsPositive) {
    EngineState s;  // increment 0: the phase stays at 0, sin p = 0
    EXPECT_EQ(MonoSample(s, {}, SQUARE), 32767);
    s.left.phase = 4;
    EXPECT_EQ(MonoSample(s, {}, SQUARE), -32767);
}

TEST(Oscillator, ModulationGains) {
    struct Case {
        int function;
        int32_t counter;
        float depth;
        float gain;
    };
    // Fs 4000, period 1 s: counter 1000 is a quarter period.
    const Case cases[] = {
        {MODSINE, 0, 1, 0.5f},       {MODSINE, 1000, 1, 0.0f},  {MODSINE, 3000, 1, 1.0f},
        {MODSINE, 1000, 0.5f, 0.5f}, {MODCOS, 0, 1, 0.0f},      {MODSQUARE, 0, 1, 0.0f},
        {MODSQUARE, 3000, 1, 1.0f},  {MODTRIANGLE, 0, 1, 0.5f}, {MODTRIANGLE, 1000, 1, 0.0f},
        {7, 1000, 1, 1.0f},          {-1, 1000, 1, 1.0f},
    };
    for (const Case& c : cases) {
        EngineState s = Started(4000, 100);
        s.left.modDepth = c.depth;
        s.sampleCounter = c.counter;
        MonoSample(s, Modulated(c.function), SILENCE);
        EXPECT_NEAR(s.left.modFactor, c.gain, 1e-6) << c.function << " at " << c.counter;
    }
}

TEST(Oscillator, ModulationOffKeepsTheGain) {
    EngineState s = Started(4000, 100);
    s.left.modFactor = 0.25f;
    const int32_t v = MonoSample(s, {}, SINE);
    EXPECT_EQ(s.left.modFactor, 0.25f);
    EXPECT_EQ(v, std::lrint(std::sin(s.left.phase) * 32767 * 0.25));
}

TEST(Oscillator, ZeroModulationPeriodGivesFullGain) {
    for (int32_t counter : {0, 5}) {
        EngineState s = Started(4000, 100);
        s.left.modPeriod = 0;
        s.sampleCounter = counter;
        const int32_t v = MonoSample(s, Modulated(MODSINE), SINE);
        EXPECT_EQ(s.left.modFactor, 1.0f);
        EXPECT_EQ(v, std::lrint(std::sin(s.left.phase) * 32767));
    }
}

TEST(Oscillator, PulsesOnlyAtCounterZeroAtFullScale) {
    EngineState s = Started(8000, 100);
    s.left.amplitude = 0.1f;
    EXPECT_EQ(MonoSample(s, {}, PULSEPOS), 32767);
    EXPECT_EQ(StereoSample(s, {}, PULSENEG + 10), -32767);
    s.sampleCounter = 1;
    EXPECT_EQ(MonoSample(s, {}, PULSEPOS), 0);
    EXPECT_EQ(StereoSample(s, {}, PULSENEG + 10), 0);
}

TEST(Oscillator, OtherCodesAreSilentButAdvance) {
    for (int code : {9, -3, 100}) {
        EngineState s = Started(8000, 100);
        EXPECT_EQ(StereoSample(s, {}, code), 0);
        EXPECT_GT(code >= 10 ? s.right.phase : s.left.phase, 0.0) << code;
    }
    EXPECT_EQ(StereoCode(Channel::Left, SAWTOOTH), 3);
    EXPECT_EQ(StereoCode(Channel::Right, SAWTOOTH), 13);
    EXPECT_EQ(StereoCode(Channel::Left, 13), 9) << "stays on the left channel";
    EXPECT_EQ(StereoCode(Channel::Right, -3), 19) << "stays on the right channel";
    EngineState s = Started(8000, 100);
    EXPECT_EQ(MonoSample(s, {}, SILENCE), 0);
    EXPECT_GT(s.left.phase, 0.0);
}

TEST(Oscillator, RightChannelPhaseOffset) {
    EngineState s = Started(8000, 250);
    s.rightPhaseOffset = static_cast<float>(kPi / 2);
    for (int i = 0; i < 40; ++i) {
        const int32_t left = StereoSample(s, {}, SINE);
        const int32_t right = StereoSample(s, {}, SINE + 10);
        EXPECT_EQ(left, std::lrint(std::sin(s.left.phase) * 32767));
        EXPECT_NEAR(right, std::cos(s.left.phase) * 32767, 1.0) << "a quarter period ahead";
        // The sawtooth ignores the offset in playback.
        StereoSample(s, {}, SAWTOOTH);
        StereoSample(s, {}, SAWTOOTH + 10);
        EXPECT_EQ(s.left.sawValue, s.right.sawValue);
        s.sampleCounter++;
    }
}

TEST(Oscillator, ConstantToneGlidesTowardsItsTarget) {
    EngineState s = Started(8000, 100);
    const double target = s.left.targetIncrement;
    s.left.increment = 2 * target;
    MonoSample(s, {}, SINE);
    EXPECT_EQ(s.left.increment, 0.995 * 2 * target + 0.005 * target);
    for (int i = 0; i < 200; ++i) MonoSample(s, {}, SINE);
    EXPECT_NEAR((s.left.increment - target) / target, 0.995 * std::pow(0.995, 200), 1e-9);
}

TEST(Oscillator, SweepReachesTheEndFrequencyAfterNMinusOneUpdates) {
    for (bool logarithmic : {false, true}) {
        EngineState s;
        s.sampleRate = 8000;
        DeriveChannel(s, Channel::Left, {"100", "1000", "0.5", false, logarithmic});
        ResetEngine(s);
        SampleSwitches sw;
        sw.left.constant = false;
        for (int i = 0; i < s.runLength - 1; ++i) MonoSample(s, sw, SINE);
        EXPECT_NEAR(s.left.increment * 8000 / kTwoPi, 1000, 0.5) << logarithmic;  // float factors
        EXPECT_LE(s.left.phase, kTwoPi);
        EXPECT_GE(s.left.phase, 0.0);
    }
}

TEST(Noise, GeneratorIsTheStatedLcg) {
    EngineState a;
    EXPECT_EQ(NextRandom(a), 1 * 0x1p-32);
    EXPECT_EQ(NextRandom(a), 134775814 * 0x1p-32);
    EXPECT_EQ(a.randomState, 134775814u);
    EngineState b;
    for (int i = 0; i < 1000; ++i) NextRandom(b);
    uint32_t x = 0;
    for (int i = 0; i < 1000; ++i) x = x * 134775813u + 1u;
    EXPECT_EQ(b.randomState, x);
}

TEST(Noise, WhiteNoiseIsRepeatableFromProgramStart) {
    EngineState a;
    EngineState b;
    for (int i = 0; i < 100; ++i) ASSERT_EQ(MonoSample(a, {}, WHITE), MonoSample(b, {}, WHITE));
    EngineState c;
    const double r = NextRandom(c);
    EngineState d;
    EXPECT_EQ(MonoSample(d, {}, WHITE), std::lrint((2 * r - 1) * 32767));
}

// The number of generator draws a pink-noise call makes at a counter.
int DrawsAt(int32_t counter) {
    EngineState s;
    PinkNoise(s, counter);
    int draws = 0;
    for (uint32_t x = 0; x != s.randomState; x = x * 134775813u + 1u) ++draws;
    return draws;
}

TEST(Noise, PinkRowsRenewOnTheirSchedule) {
    const std::pair<int32_t, int> cases[] = {{0, 1},   {1, 2},    {2, 2},    {4, 2},   {14, 3},
                                             {15, 3},  {64, 2},   {129, 3},  {238, 4}, {474, 3},
                                             {875, 3}, {1875, 3}, {4096, 1}, {2047, 2}};
    for (const auto& [counter, draws] : cases) EXPECT_EQ(DrawsAt(counter), draws) << counter;
}

TEST(Noise, PinkStartsNearMinusOneAndFillsItsRows) {
    EngineState s;
    EXPECT_EQ(PinkNoise(s, 0), static_cast<float>(static_cast<float>(0x1p-32) * (2.0 / 13) - 1));
    // Row k stays 0 until its first renewal.
    const int32_t firstRenewal[13] = {0, 1, 2, 4, 14, 15, 31, 64, 129, 238, 474, 875, 1875};
    float low = 1;
    float high = -1;
    for (int32_t n = 1; n < 4096; ++n) {
        const float v = PinkNoise(s, n);
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
        for (int row = 1; row < 13; ++row)
            ASSERT_EQ(s.pinkRows[row] == 0, n < firstRenewal[row]) << "row " << row << " at " << n;
        if (n > 2048) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    EXPECT_GT(high - low, 0.5f) << "settled into a wide signal";
}

}  // namespace
}  // namespace qvx::engine