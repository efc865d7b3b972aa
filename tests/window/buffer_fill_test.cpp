#include <cmath>
#include <vector>

#include "engine/derivation.h"
#include "tests/window/run_fixture.h"
#include "window/messages.h"

namespace qvx::window::testing {
namespace {

struct DisplaySpy : FrequencyDisplayHooks {
    bool shown = true;
    std::vector<std::string> texts;
    bool visible() const override { return shown; }
    forms::Form& window() override { return frame; }
    forms::Form frame{"frmFrequencyDisplay"};
    void setDisplayText(const std::string& text) override { texts.push_back(text); }
};

// Fills of a run of 1 s at 8000 Hz, called as the wave output calls them.
class FillTest : public RunTest {
protected:
    void SetUp() override {
        RunTest::SetUp();
        form->Duration.setText("1");
    }

    void startRun() {
        form->fConstLeftChange();
        form->fConstRightChange();
        engine::ResetEngine(form->engineState);
    }

    // One fill of `bytes`; the samples land in `samples`.
    bool fill(int32_t bytes = 1024) {
        samples.assign(static_cast<size_t>(bytes) / 2, int16_t{0x5555});
        int32_t size = bytes;
        const bool goOn = form->AudioOut1FillBuffer(reinterpret_cast<uint8_t*>(samples.data()), size);
        EXPECT_EQ(size, bytes);
        return goOn;
    }

    static int CountNonZero(const std::vector<int16_t>& v, size_t from, size_t to, size_t step = 1) {
        int n = 0;
        for (size_t i = from; i < to; i += step) n += v[i] != 0;
        return n;
    }

    std::vector<int16_t> samples;
};

// The buffer holding the run's last frame still answers true (the rest of it silent);
// the first fill that starts after the end answers false, also when the run ends
// exactly on a buffer boundary.
TEST_F(FillTest, RunEndsAfterTheBufferThatHoldsItsLastFrame) {
    struct Case {
        int32_t bytes;
        size_t lastSignal;  // [samples] of signal in the last buffer
    };
    for (const Case c : {Case{1024, 320}, Case{1000, 500}}) {
        SCOPED_TRACE(c.bytes);
        startRun();
        const int buffers = (8000 * 2 + c.bytes - 1) / c.bytes;
        for (int i = 0; i < buffers; ++i) ASSERT_TRUE(fill(c.bytes)) << "fill " << i;
        EXPECT_GT(CountNonZero(samples, 0, c.lastSignal), static_cast<int>(c.lastSignal) * 9 / 10);
        EXPECT_EQ(CountNonZero(samples, c.lastSignal, samples.size()), 0);
        EXPECT_FALSE(fill(c.bytes));
        EXPECT_EQ(CountNonZero(samples, 0, samples.size()), 0);
        EXPECT_FALSE(form->engineState.fillInProgress);
    }
}

TEST_F(FillTest, LoopingRunStartsEachPassAgain) {
    form->Loop.setChecked(true);
    form->leftPanel.waveForm.setItemIndex(engine::PULSEPOS);
    form->WaveFormLeftChange();
    startRun();
    std::vector<size_t> pulses;
    for (int i = 0; i < 32; ++i) {
        ASSERT_TRUE(fill());
        for (size_t k = 0; k < samples.size(); ++k)
            if (samples[k] != 0) pulses.push_back(static_cast<size_t>(i) * 512 + k);
    }
    EXPECT_EQ(pulses, (std::vector<size_t>{0, 8000, 16000}));
    EXPECT_EQ(form->engineState.sampleCounter, 32 * 512 - 16000);
}

TEST_F(FillTest, SweepsTurnRoundOrRestartAtEachPassEnd) {
    struct Case {
        bool bidirectional;
        bool logarithmic;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.bidirectional << c.logarithmic);
        form->Loop.setChecked(true);
        form->leftPanel.sweep.setChecked(true);
        form->leftPanel.fInit.setText("100");
        form->leftPanel.fFinal.setText("1000");
        form->leftPanel.logarithmic.setChecked(c.logarithmic);
        form->leftPanel.bidirectional.setChecked(c.bidirectional);
        startRun();
        const engine::ChannelEngine before = form->engineState.left;
        const auto hertz = [&] { return form->engineState.left.increment * 8000 / engine::kTwoPi; };

        for (int i = 0; i < 15; ++i) fill();
        fill(640);  // frame 8000 ends the first pass
        const engine::ChannelEngine& after = form->engineState.left;
        if (c.bidirectional) {
            EXPECT_NEAR(hertz(), 1000, 2);
            EXPECT_FLOAT_EQ(after.sweepAdder, -before.sweepAdder);
            EXPECT_FLOAT_EQ(after.sweepMultiplier, 1 / before.sweepMultiplier);
            for (int i = 0; i < 15; ++i) fill();
            fill(640);
            EXPECT_NEAR(hertz(), 100, 2) << "back down in the second pass";
        } else {
            EXPECT_NEAR(hertz(), 100, 1e-3) << "back at the start frequency";
        }
    }
}

TEST_F(FillTest, ChannelSwitchesGateStereoOnly) {
    form->cboChannels.userSelect(engine::STEREO);
    form->rightPanel.tick.setChecked(false);
    startRun();
    fill();
    EXPECT_GT(CountNonZero(samples, 0, 512, 2), 200);
    EXPECT_EQ(CountNonZero(samples, 1, 512, 2), 0);
    const double rightPhase = form->engineState.right.phase;
    fill();
    EXPECT_NE(form->engineState.right.phase, rightPhase) << "the silent right oscillator runs on";

    form->cboChannels.userSelect(engine::MONO);
    form->engineState.left.gate = 0;
    startRun();
    fill();
    EXPECT_GT(CountNonZero(samples, 0, 512), 400);
}

TEST_F(FillTest, VisibleDisplayShowsTheFrequencyOfEachBuffer) {
    DisplaySpy display;
    form->frequencyDisplay = &display;
    form->cboChannels.userSelect(engine::STEREO);
    form->leftPanel.fInit.setText("440");
    form->rightPanel.fInit.setText("880");
    startRun();
    fill();
    display.shown = false;
    fill();
    EXPECT_EQ(display.texts, std::vector<std::string>{"440 Hz\r880 Hz"});
}

TEST_F(FillTest, StalledOrReenteredFillStopsWithTheMessage) {
    for (bool reentered : {false, true}) {
        SCOPED_TRACE(reentered);
        form->Loop.setChecked(true);
        form->btnON.click();
        deliver();
        ASSERT_TRUE(form->AudioOut1.Active());
        dialogs.clear();
        if (reentered)
            form->engineState.fillInProgress = true;
        else
            form->engineState.responsive = false;

        EXPECT_FALSE(fill());
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kPerformanceMessage});
        EXPECT_FALSE(form->engineState.fillInProgress);
        EXPECT_FALSE(form->AudioOut1.Active());
        deliver();
        EXPECT_TRUE(showsStopped());
    }
}

}  // namespace
}  // namespace qvx::window::testing