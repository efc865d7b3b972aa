// Leaving the entries corrects them; the frequency group's buttons and switches.

#include <cmath>

#include "generator_fixture.h"
#include "window/messages.h"

namespace qvx::window::testing {
namespace {

TEST_F(GeneratorTest, LeavingAnEntryCorrectsItsText) {
    setSampleRate(48000);
    const struct {
        const char* edit;
        const char* typed;
        const char* corrected;
    } cases[] = {
        {"Duration", "1,5", "1.5"},
        {"Duration", "0", "0.1"},
        {"Duration", "", "1"},
        {"AmplitudeLeft", "-2.5", "-2"},
        {"AmplitudeLeft", "-3.5", "-4"},
        {"AmplitudeRight", "5", "0"},
        {"AmplitudeLeft", "-150", "-100"},
        {"AmplitudeRight", "loud", "0"},
        {"fInitLeft", "1000.1", "1000.09998"},
        {"fFinalLeft", "440", "440"},
        {"fInitRight", "0.05", "0.1"},
        {"fFinalRight", "22000", "22000"},
        {"ModDepthLeftEdit", "33.33333", "33.3333"},
        {"ModDepthRightEdit", "150", "100"},
        {"ModPhaseLeftEdit", "-10", "0"},
        {"ModPhaseRightEdit", "x", "0"},
        {"PhaseEdit", "45.678", "45.68"},
        {"PhaseEdit", "720", "720"},
        {"PhaseEdit", "-12.345", "-12.35"},
        {"PhaseEdit", "a", "0"},
        {"PhaseEdit", "1e30", "0"},
        {"ModPeriodLeftEdit", "1.2345", "1.235"},
        {"ModPeriodRightEdit", "2,5", "1"},
        {"ModPeriodLeftEdit", "0.0004", "0"},
        {"ModPeriodLeftEdit", "1e9", "1"},
    };
    for (const auto& c : cases) {
        auto* edit = form->find<forms::Edit>(c.edit);
        ASSERT_NE(edit, nullptr) << c.edit;
        typeAndLeave(*edit, c.typed);
        EXPECT_EQ(edit->text(), c.corrected) << c.edit << " with " << c.typed;
    }
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(GeneratorTest, RoundedEntriesKeepTheirValueInTheEngine) {
    typeAndLeave(form->PhaseEdit, "45.678");
    EXPECT_FLOAT_EQ(form->engineState.rightPhaseOffset, static_cast<float>(45.68 * engine::kPi / 180));
    typeAndLeave(form->PhaseEdit, "nonsense");
    EXPECT_EQ(form->engineState.rightPhaseOffset, 0.0f);
    typeAndLeave(form->leftPanel.modPeriod, "0.0004");
    EXPECT_EQ(form->engineState.left.modPeriod, 0.0f);
    typeAndLeave(form->rightPanel.modPeriod, "2,5");
    EXPECT_EQ(form->engineState.right.modPeriod, 1.0f);
}

class HalfSampleRateTest : public GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        form->outputSettings = &settings;
        setSampleRate(44100);
    }
    OutputSettingsSpy settings;
};

TEST_F(HalfSampleRateTest, StartFrequencyAboveTheLimitOffersTheOutputSettings) {
    for (const bool yes : {false, true}) {
        dialogs.clear();
        yes ? dialogs.answerYes() : dialogs.answerNo();
        typeAndLeave(form->leftPanel.fInit, "30000");
        ASSERT_EQ(dialogs.records().size(), 1u);
        EXPECT_EQ(dialogs.records()[0].kind, forms::DialogKind::YesNo);
        EXPECT_EQ(dialogs.records()[0].text, kHalfSampleRateMessage);
        EXPECT_EQ(form->leftPanel.fInit.text(), "22050");
        EXPECT_EQ(settings.shown, yes ? 1 : 0);
    }
}

TEST_F(HalfSampleRateTest, OtherFrequenciesAboveTheLimitOnlyTell) {
    for (forms::Edit* edit : {&form->leftPanel.fFinal, &form->rightPanel.fInit, &form->rightPanel.fFinal}) {
        dialogs.clear();
        typeAndLeave(*edit, "30000");
        EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kHalfSampleRateMessage}) << edit->name();
        EXPECT_EQ(edit->text(), "22050");
    }
    EXPECT_EQ(settings.shown, 0);
    EXPECT_TRUE(dialogs.unexpected().empty());
}

TEST_F(HalfSampleRateTest, LeavingTheRunLengthChecksBothStartFrequencies) {
    form->rightPanel.fInit.setText("30000");
    typeAndLeave(form->Duration, "2");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{kHalfSampleRateMessage});
    EXPECT_EQ(form->rightPanel.fInit.text(), "22050");
}

TEST_F(HalfSampleRateTest, ATextThatIsNoNumberReachesTheErrorBoxAndStays) {
    typeAndLeave(form->leftPanel.fInit, "1,5");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'1,5' is not a valid floating point value"});
    EXPECT_EQ(form->leftPanel.fInit.text(), "1,5");
}

TEST_F(HalfSampleRateTest, SemitoneStepsWriteTheUnroundedSingleValue) {
    ChannelPanel& left = form->leftPanel;
    left.fInit.setText("1000");
    left.semiUp.click();
    EXPECT_EQ(left.fInit.text(), "1059.46313476563");
    left.fInit.setText("1000");
    left.semiDown.click();
    EXPECT_EQ(left.fInit.text(), "943.874328613281");
    form->rightPanel.fInit.setText("22040");
    form->rightPanel.semiUp.click();
    EXPECT_EQ(form->rightPanel.fInit.text(), "22040");
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(HalfSampleRateTest, OneHertzButtonsStepOnPressAndSwallowErrors) {
    ChannelPanel& left = form->leftPanel;
    left.fInit.setText("22049.5");
    left.plus.mouseDown();
    EXPECT_EQ(left.fInit.text(), "22050.5");
    left.plus.mouseDown();
    EXPECT_EQ(left.fInit.text(), "22050.5");
    form->rightPanel.fInit.setText("0.5");
    form->rightPanel.minus.mouseDown();
    EXPECT_EQ(form->rightPanel.fInit.text(), "-0.5");
    form->rightPanel.fInit.setText("many");
    form->rightPanel.plus.mouseDown();
    form->rightPanel.minus.mouseDown();
    EXPECT_EQ(form->rightPanel.fInit.text(), "many");
    EXPECT_TRUE(dialogs.records().empty());

    dialogs.answerNo();
    typeAndLeave(left.fInit, left.fInit.text());
    EXPECT_EQ(dialogs.records().size(), 1u);
    EXPECT_EQ(left.fInit.text(), "22050");
}

TEST_F(GeneratorTest, ConstantOrSweepShowsItsOwnControls) {
    for (ChannelPanel* panel : {&form->leftPanel, &form->rightPanel}) {
        SCOPED_TRACE(panel->group.name());
        for (const bool sweep : {true, false}) {
            (sweep ? panel->sweep : panel->constant).userClick();
            for (forms::Control* c : panel->sweepOnly()) EXPECT_EQ(c->visible(), sweep) << c->name();
            for (forms::Control* c : panel->constantOnly()) EXPECT_EQ(c->visible(), !sweep) << c->name();
        }
    }
}

TEST_F(GeneratorTest, LoopEnablesTheBidirectionalSwitchesOfLiveChannels) {
    form->cboChannels.userSelect(engine::STEREO);
    form->Loop.userClick();
    EXPECT_TRUE(form->leftPanel.bidirectional.enabled());
    EXPECT_TRUE(form->rightPanel.bidirectional.enabled());
    form->cboChannels.userSelect(engine::MONO);
    EXPECT_TRUE(form->leftPanel.bidirectional.enabled());
    EXPECT_FALSE(form->rightPanel.bidirectional.enabled());
    form->Loop.userClick();
    EXPECT_FALSE(form->leftPanel.bidirectional.enabled());
}

TEST_F(GeneratorTest, FrequencyEntriesDeriveTheEngine) {
    setSampleRate(44100);
    ChannelPanel& left = form->leftPanel;
    left.sweep.userClick();
    left.fInit.setText("100");
    left.fFinal.setText("1000");
    form->Duration.setText("1");
    const engine::ChannelEngine& e = form->engineState.left;
    EXPECT_EQ(form->engineState.runLength, 44100);
    EXPECT_FLOAT_EQ(e.startFreq, 100.0f / 44100);
    EXPECT_FLOAT_EQ(e.sweepAdder, static_cast<float>((e.endFreq - e.startFreq) * engine::kTwoPi / 44099));
    form->engineState.sampleCounter = 500;
    left.logarithmic.userClick();
    EXPECT_EQ(form->engineState.sampleCounter, 0);
    EXPECT_EQ(e.sweepAdder, 0.0f);
    EXPECT_FLOAT_EQ(e.sweepMultiplier, static_cast<float>(std::pow(10.0, 1.0 / 44099)));
    form->rightPanel.fInit.setText("441");
    EXPECT_FLOAT_EQ(form->engineState.right.startFreq, 0.01f);
}

TEST_F(GeneratorTest, AnOutOfRangeFrequencyStopsTheOutput) {
    StartSilentOutput(*form);
    ASSERT_TRUE(form->AudioOut1.Active());
    form->leftPanel.fInit.setText("9000");
    EXPECT_FALSE(form->AudioOut1.Active());
}

}  // namespace
}  // namespace qvx::window::testing