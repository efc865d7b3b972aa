#include "engine/level_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/block_renderer.h"
#include "engine/derivation.h"
#include "engine/settings_model.h"

namespace qvx::engine {
namespace {

// A level of -10 dBFS peak through a calibration of 1 V RMS at a 0 dBFS sine, in every unit.
TEST(LevelUnits, EveryWaveformInEveryUnit) {
    const struct {
        int waveform;
        double rms, dbu, dbv, volts;
    } cases[] = {
        {SINE, -13.0103, -7.7815, -10.0, 0.316228},
        {SQUARE, -10.0, -4.7712, -6.9897, 0.447214},
        {TRIANGULAR, -14.7712, -9.5424, -11.7609, 0.258199},
        {SAWTOOTH, -14.7712, -9.5424, -11.7609, 0.258199},
        {WHITE, -14.7712, -9.5424, -11.7609, 0.258199},
        {PINK, -25.9106, -20.6818, -22.9003, 0.0716115},
    };
    for (const auto& c : cases) {
        const double expected[kLevelUnitCount] = {-10.0, c.rms, c.dbu, c.dbv, c.volts};
        for (int u = 0; u < kLevelUnitCount; ++u) {
            const auto unit = static_cast<LevelUnit>(u);
            const std::optional<double> shown = ShownLevel(unit, -10, c.waveform, 1.0);
            ASSERT_TRUE(shown) << c.waveform << " " << u;
            EXPECT_NEAR(*shown, expected[u], 1e-4) << c.waveform << " " << kLevelUnitNames[u];
            EXPECT_NEAR(PeakLevel(unit, *shown, c.waveform, 1.0).value(), -10, 1e-9);
        }
    }
    // A 1 V calibration: a 0 dBV sine is 1 V RMS, and 0 dBu is 0.7746 V.
    EXPECT_NEAR(ShownLevel(LevelUnit::VoltsRms, *PeakLevel(LevelUnit::Dbv, 0, SINE, 1), SINE, 1).value(), 1.0,
                1e-12);
    EXPECT_NEAR(ShownLevel(LevelUnit::VoltsRms, *PeakLevel(LevelUnit::Dbu, 0, SINE, 1), SINE, 1).value(),
                kDbuVolts, 1e-12);
    // A calibration of 2 V shifts every calibrated level by 6.02 dB.
    EXPECT_NEAR(ShownLevel(LevelUnit::Dbv, -10, SINE, 2.0).value(), -10 + 20 * std::log10(2.0), 1e-12);
}

TEST(LevelUnits, WhereAUnitDoesNotApply) {
    for (int waveform : {SILENCE, PULSEPOS, PULSENEG}) {
        EXPECT_EQ(ShownLevel(LevelUnit::PeakDbfs, -3, waveform, 0), -3);
        for (LevelUnit unit : {LevelUnit::RmsDbfs, LevelUnit::Dbv, LevelUnit::VoltsRms}) {
            EXPECT_FALSE(ShownLevel(unit, -3, waveform, 1.0));
            EXPECT_FALSE(PeakLevel(unit, -3, waveform, 1.0));
        }
    }
    for (LevelUnit unit : {LevelUnit::Dbu, LevelUnit::Dbv, LevelUnit::VoltsRms}) {
        EXPECT_TRUE(NeedsCalibration(unit));
        EXPECT_FALSE(ShownLevel(unit, -3, SINE, 0)) << "no calibration";
        EXPECT_FALSE(PeakLevel(unit, 1, SINE, -1));
    }
    EXPECT_FALSE(PeakLevel(LevelUnit::VoltsRms, 0, SINE, 1.0)) << "0 V has no level";
    EXPECT_FALSE(NeedsCalibration(LevelUnit::RmsDbfs));
}

TEST(LevelUnits, TextOfTheShownLevel) {
    EXPECT_EQ(ShownLevelText(LevelUnit::RmsDbfs, -19.904), "-19.90");
    EXPECT_EQ(ShownLevelText(LevelUnit::Dbu, -0.001), "0.00");
    EXPECT_EQ(ShownLevelText(LevelUnit::VoltsRms, 0.3162277), "0.3162");
    EXPECT_EQ(ShownLevelText(LevelUnit::VoltsRms, 12.0), "12");
}

// [dBFS] The RMS level of `seconds` of the generator's own output at 48 kHz, mono.
double MeasuredRms(int waveform, int32_t peakDb, int seconds) {
    EngineState s;
    s.sampleRate = 48000;
    DeriveChannel(s, Channel::Left, {"997", "997", std::to_string(seconds), true, false});
    SetAmplitude(s.left, std::to_string(peakDb));
    ResetEngine(s);
    FillSettings f;
    f.render.switches.left = {waveform, false, 0, true};
    std::vector<int16_t> out(48000);
    double sum = 0;
    for (int second = 0; second < seconds; ++second) {
        FillFrames(s, f, out.data(), 48000);
        for (int16_t x : out) sum += double(x) * x;
    }
    return 10 * std::log10(sum / (seconds * 48000.0)) - 20 * std::log10(32767.0);
}

// The RMS levels the program shows are what it renders: -20 dBFS RMS pink noise
// (entered, then rounded to a whole peak dBFS) measures -20.0 +- 0.2 dBFS RMS over 60 s,
// and every other waveform matches its shown RMS level.
TEST(LevelUnits, ShownRmsIsTheRenderedRms) {
    const int32_t pinkPeak = static_cast<int32_t>(std::lround(*PeakLevel(LevelUnit::RmsDbfs, -20, PINK, 0)));
    EXPECT_EQ(pinkPeak, -4);
    const double pink = MeasuredRms(PINK, pinkPeak, 60);
    EXPECT_NEAR(pink, -20.0, 0.2);
    EXPECT_NEAR(pink, *ShownLevel(LevelUnit::RmsDbfs, pinkPeak, PINK, 0), 0.05);
    for (int waveform : {SINE, SQUARE, TRIANGULAR, SAWTOOTH, WHITE})
        EXPECT_NEAR(MeasuredRms(waveform, -6, 5), *ShownLevel(LevelUnit::RmsDbfs, -6, waveform, 0), 0.02)
            << waveform;
}

}  // namespace
}  // namespace qvx::engine
