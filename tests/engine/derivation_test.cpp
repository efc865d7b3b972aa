#include "engine/derivation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qvx::engine {
namespace {

EngineState StateAt(int32_t sampleRate) {
    EngineState s;
    s.sampleRate = sampleRate;
    return s;
}

DerivationInputs Constant(std::string_view fInit, std::string_view fFinal = "1000",
                          std::string_view duration = "1") {
    return {fInit, fFinal, duration, true, false};
}

TEST(DeriveChannel, RangeChecksOnTheFrequenciesInUse) {
    struct Case {
        const char* fInit;
        const char* fFinal;
        bool constant;
        DerivationResult result;
        bool endLimited;
    };
    const Case cases[] = {
        {"22050", "1000", true, DerivationResult::Derived, false},  // exactly Fs / 2
        {"0", "1000", true, DerivationResult::OutOfRange, false},
        {"-5", "1000", true, DerivationResult::OutOfRange, false},
        {"22050.01", "1000", true, DerivationResult::OutOfRange, false},
        // A constant tone does not use its end frequency.
        {"1000", "30000", true, DerivationResult::Derived, false},
        {"1000", "", true, DerivationResult::Derived, false},
        // A sweep ends at half the rate at most.
        {"1000", "30000", false, DerivationResult::Derived, true},
        {"1000", "22050", false, DerivationResult::Derived, false},
        {"1000", "0", false, DerivationResult::OutOfRange, false},
        {"abc", "1000", true, DerivationResult::Unreadable, false},
        {"1000", "", false, DerivationResult::Unreadable, false},
    };
    for (const Case& c : cases) {
        EngineState s = StateAt(44100);
        s.left.startFreq = 0.25f;
        s.fillInProgress = true;
        const DerivationOutcome out =
            DeriveChannel(s, Channel::Left, {c.fInit, c.fFinal, "1", c.constant, false});
        EXPECT_EQ(out.result, c.result) << c.fInit << " " << c.fFinal;
        EXPECT_EQ(out.endLimited, c.endLimited) << c.fInit << " " << c.fFinal;
        if (c.result != DerivationResult::Derived) {
            EXPECT_EQ(s.left.startFreq, 0.25f) << "values kept";
            EXPECT_FALSE(out.sliderPosition.has_value());
        }
        // The flag is cleared unless a number could not be read.
        EXPECT_EQ(s.fillInProgress, c.result == DerivationResult::Unreadable);
    }
}

TEST(DeriveChannel, SweepAboveHalfTheRateEndsThere) {
    EngineState s = StateAt(11025);
    for (bool logarithmic : {false, true}) {
        DeriveChannel(s, Channel::Left, {"20", "20000", "10", false, logarithmic});
        EngineState limited = s;
        DeriveChannel(limited, Channel::Left, {"20", "5512.5", "10", false, logarithmic});
        EXPECT_EQ(s.left.endFreq, 0.5f);
        EXPECT_EQ(s.left.sweepMultiplier, limited.left.sweepMultiplier);
        EXPECT_EQ(s.left.sweepAdder, limited.left.sweepAdder);
    }
}

TEST(DeriveChannel, ConstantToneGlidesAndSetsSlider) {
    EngineState s = StateAt(44100);
    s.left.increment = 0.1;
    const DerivationOutcome out = DeriveChannel(s, Channel::Left, Constant("1000", "1000", "0.5"));
    ASSERT_EQ(out.result, DerivationResult::Derived);
    EXPECT_EQ(out.sliderPosition, 2699);  // Round(log10(500) * 1000)
    EXPECT_EQ(s.runLength, 22050);
    EXPECT_EQ(s.left.startFreq, static_cast<float>(1000.0 / 44100));
    EXPECT_EQ(s.left.endFreq, s.left.startFreq);
    EXPECT_EQ(s.left.targetIncrement, kTwoPi * s.left.startFreq);
    EXPECT_EQ(s.left.increment, 0.1) << "a running constant tone glides";
    EXPECT_EQ(s.left.sweepMultiplier, 1.0f);
    EXPECT_EQ(s.left.sweepAdder, 0.0f);
    EXPECT_EQ(s.right.startFreq, 0.0f);
}

TEST(DeriveChannel, UnreadableDurationStopsAfterTheSlider) {
    EngineState s = StateAt(44100);
    const DerivationOutcome out = DeriveChannel(s, Channel::Right, Constant("2000", "1000", "x"));
    EXPECT_EQ(out.result, DerivationResult::Unreadable);
    EXPECT_EQ(out.sliderPosition, 3000);
    EXPECT_EQ(s.right.startFreq, 0.0f);
}

TEST(DeriveChannel, RunLengthRoundsHalfToEvenAndSaturates) {
    EngineState s = StateAt(11025);
    DeriveChannel(s, Channel::Left, Constant("1000", "1000", "0.5"));
    EXPECT_EQ(s.runLength, 5512);
    s.sampleRate = 96000;
    DeriveChannel(s, Channel::Left, Constant("1000", "1000", "300000"));
    EXPECT_EQ(s.runLength, INT32_MAX);
}

TEST(DeriveChannel, SweepFactors) {
    EngineState s = StateAt(44100);
    s.sampleCounter = 123;
    DeriveChannel(s, Channel::Left, {"100", "1000", "1", false, false});
    EXPECT_EQ(s.runLength, 44100);
    EXPECT_FLOAT_EQ(s.left.sweepAdder, (1000.0 - 100) / 44100 * kTwoPi / 44099);
    EXPECT_EQ(s.left.sweepMultiplier, 1.0f);
    EXPECT_EQ(s.left.increment, kTwoPi * s.left.startFreq) << "a sweep jumps to its start";
    EXPECT_EQ(s.sampleCounter, 123);

    DeriveChannel(s, Channel::Left, {"100", "1000", "1", false, true});
    EXPECT_FLOAT_EQ(s.left.sweepMultiplier, std::pow(10.0, 1.0 / 44099));
    EXPECT_EQ(s.left.sweepAdder, 0.0f);
}

TEST(DeriveChannel, OneFrameRunKeepsFiniteFactors) {
    EngineState s = StateAt(8000);
    for (bool logarithmic : {false, true}) {
        DeriveChannel(s, Channel::Left, {"100", "100", "0.000125", false, logarithmic});
        EXPECT_EQ(s.runLength, 1);
        EXPECT_EQ(s.left.sweepMultiplier, 1.0f);
        EXPECT_EQ(s.left.sweepAdder, 0.0f);
    }
}

TEST(RestartSweep, StartsOverWithTheNewLaw) {
    EngineState s = StateAt(44100);
    DeriveChannel(s, Channel::Right, {"100", "1000", "1", false, false});
    s.sampleCounter = 500;
    s.right.increment = 0.5;
    s.right.targetIncrement = 0.7;
    RestartSweep(s, Channel::Right, true);
    EXPECT_EQ(s.sampleCounter, 0);
    EXPECT_EQ(s.right.increment, kTwoPi * s.right.startFreq);
    EXPECT_EQ(s.right.targetIncrement, s.right.increment);
    EXPECT_FLOAT_EQ(s.right.sweepMultiplier, std::pow(10.0, 1.0 / 44099));
    EXPECT_EQ(s.right.sweepAdder, 0.0f);
    RestartSweep(s, Channel::Right, false);
    EXPECT_EQ(s.right.sweepMultiplier, 1.0f);
    EXPECT_GT(s.right.sweepAdder, 0.0f);
}

EngineState Dirty() {
    EngineState s = StateAt(44100);
    s.sampleCounter = 77;
    s.pinkRows.fill(0.5f);
    s.fillInProgress = true;
    s.randomState = 42;
    for (ChannelEngine* c : {&s.left, &s.right}) {
        c->startFreq = 0.01f;
        c->phase = 3;
        c->sawValue = 0.3f;
        c->modFactor = 0.2f;
        c->increment = 0.9;
    }
    return s;
}

void ExpectReset(const EngineState& s) {
    EXPECT_EQ(s.sampleCounter, 0);
    EXPECT_FALSE(s.fillInProgress);
    for (float row : s.pinkRows) EXPECT_EQ(row, 0.0f);
    EXPECT_EQ(s.randomState, 42u) << "the noise generator is never reseeded";
    for (const ChannelEngine* c : {&s.left, &s.right}) {
        EXPECT_EQ(c->increment, kTwoPi * 0.01f);
        EXPECT_EQ(c->phase, 0.0);
        EXPECT_EQ(c->modFactor, 1.0f);
    }
    EXPECT_EQ(s.left.sawValue, 0.0f);
}

TEST(ResetEngine, PreparesARun) {
    EngineState s = Dirty();
    ResetEngine(s);
    ExpectReset(s);
    EXPECT_TRUE(s.responsive);
    EXPECT_EQ(s.right.sawValue, 0.0f);
}

TEST(ResetForExport, KeepsResponsiveAndShiftsTheRightSawtooth) {
    const std::pair<float, float> cases[] = {{0, 0}, {90, 0.5f}, {180, 1}, {270, -0.5f}, {-90, -0.5f}};
    for (const auto& [degrees, saw] : cases) {
        EngineState s = Dirty();
        ResetForExport(s, degrees);
        ExpectReset(s);
        EXPECT_FALSE(s.responsive);
        EXPECT_EQ(s.right.sawValue, saw) << degrees;
    }
}

TEST(ChangeHandlers, StoreOrKeep) {
    ChannelEngine c;
    EXPECT_TRUE(SetAmplitude(c, "-6"));
    EXPECT_EQ(c.amplitude, static_cast<float>(std::pow(10.0, -0.3)));
    EXPECT_NEAR(c.amplitude, 0.501, 0.001);
    EXPECT_FALSE(SetAmplitude(c, "-2.5"));
    EXPECT_FALSE(SetAmplitude(c, ""));
    EXPECT_NEAR(c.amplitude, 0.501, 0.001);

    EXPECT_TRUE(SetModDepth(c, "50"));
    EXPECT_EQ(c.modDepth, 0.5f);
    EXPECT_FALSE(SetModDepth(c, ""));
    EXPECT_FALSE(SetModDepth(c, "half"));
    EXPECT_EQ(c.modDepth, 0.5f);

    EXPECT_TRUE(SetModPhase(c, "90"));
    EXPECT_EQ(c.modPhase, static_cast<float>(kPi / 2));
    EXPECT_FALSE(SetModPhase(c, "1,5"));
    EXPECT_EQ(c.modPhase, static_cast<float>(kPi / 2));

    EngineState s;
    EXPECT_TRUE(SetPhaseOffset(s, "-45"));
    EXPECT_EQ(s.rightPhaseOffset, static_cast<float>(-kPi / 4));
    EXPECT_FALSE(SetPhaseOffset(s, "x"));
    EXPECT_EQ(s.rightPhaseOffset, static_cast<float>(-kPi / 4));
}

TEST(ModPeriod, ZeroWhileActiveAsksForOne) {
    ChannelEngine c;
    EXPECT_EQ(SetModPeriod(c, "2.5", true), PeriodAction::None);
    EXPECT_EQ(c.modPeriod, 2.5f);
    EXPECT_EQ(SetModPeriod(c, "x", true), PeriodAction::None);
    EXPECT_EQ(c.modPeriod, 2.5f);
    EXPECT_EQ(SetModPeriod(c, "0", false), PeriodAction::None);
    EXPECT_EQ(c.modPeriod, 0.0f);
    EXPECT_EQ(SetModPeriod(c, "", true), PeriodAction::StopAndWriteOne) << "the stored 0 counts";
    EXPECT_EQ(SetModPeriod(c, "1", true), PeriodAction::None);
    EXPECT_EQ(c.modPeriod, 1.0f);
}

}  // namespace
}  // namespace qvx::engine