// Level and modulation controls, waveforms and the phase offset row, channel
// mode and channel switches, and the copy between channels.

#include <cmath>

#include "generator_fixture.h"

namespace qvx::window::testing {
namespace {

TEST_F(GeneratorTest, LevelSliderAndEntryFollowEachOther) {
    ChannelPanel& left = form->leftPanel;
    left.levelBar.setPosition(100);
    EXPECT_EQ(left.level.text(), "-100");
    EXPECT_FLOAT_EQ(form->engineState.left.amplitude, 1e-5f);
    typeAndLeave(left.level, "-3.5");
    EXPECT_EQ(left.level.text(), "-4");
    EXPECT_EQ(left.levelBar.position(), 4);
    form->rightPanel.level.setText("-6");
    EXPECT_NEAR(form->engineState.right.amplitude, 0.501, 0.001);
}

TEST_F(GeneratorTest, ModulationSwitchGreysItsGroupAndValidatesTheLevels) {
    ChannelPanel& left = form->leftPanel;
    ChannelPanel& right = form->rightPanel;
    left.level.setText("-2.5");
    right.level.setText("-3.5");
    form->engineState.left.modFactor = 0.25f;
    left.modOn.userClick();
    EXPECT_TRUE(left.modPeriod.enabled());
    EXPECT_TRUE(left.functionLabel.enabled());
    EXPECT_EQ(left.modFunction.textColor(), forms::Color::windowText());
    EXPECT_EQ(left.level.text(), "-2");
    EXPECT_EQ(right.level.text(), "-4");
    EXPECT_EQ(form->engineState.left.modFactor, 1.0f);
    left.modOn.userClick();
    EXPECT_FALSE(left.modDepth.enabled());
    EXPECT_EQ(left.modFunction.textColor(), forms::Color::grey());

    // The right switch validates only its own level.
    left.level.setText("-7.5");
    right.modOn.userClick();
    EXPECT_EQ(left.level.text(), "-7.5");
    EXPECT_TRUE(right.modPhase.enabled());
}

TEST_F(GeneratorTest, ModulationEntriesDeriveTheEngine) {
    form->leftPanel.modDepth.setText("50");
    EXPECT_FLOAT_EQ(form->engineState.left.modDepth, 0.5f);
    form->rightPanel.modPhase.setText("90");
    EXPECT_FLOAT_EQ(form->engineState.right.modPhase, static_cast<float>(engine::kPi / 2));
    form->rightPanel.modPeriod.setText("2.5");
    EXPECT_FLOAT_EQ(form->engineState.right.modPeriod, 2.5f);
}

TEST_F(GeneratorTest, APeriodOfZeroWhilePlayingStopsAndBecomesOne) {
    StartSilentOutput(*form);
    form->leftPanel.modPeriod.setText("0");
    EXPECT_FALSE(form->AudioOut1.Active());
    EXPECT_EQ(form->leftPanel.modPeriod.text(), "1");
    EXPECT_EQ(form->engineState.left.modPeriod, 1.0f);
}

TEST_F(GeneratorTest, WaveformsDecideThePhaseOffsetRowAndTheFrequencyGroup) {
    const bool stereo = true;
    const struct {
        bool stereo;
        int left, right;
        bool changeLeft;  // which box the user chooses from last
        bool phaseShown, leftFrequency, rightFrequency;
    } cases[] = {
        {stereo, engine::SINE, engine::SINE, true, true, true, true},
        {stereo, engine::SINE, engine::WHITE, false, false, true, false},
        {stereo, engine::SINE, engine::WHITE, true, false, true, false},
        {stereo, engine::SINE, engine::PULSEPOS, false, false, true, false},
        {stereo, engine::SINE, engine::PULSEPOS, true, true, true, false},
        {!stereo, engine::SQUARE, engine::SINE, true, false, true, true},
        {!stereo, engine::SILENCE, engine::SAWTOOTH, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.stereo << " " << c.left << " " << c.right << " " << c.changeLeft);
        form->cboChannels.userSelect(c.stereo ? engine::STEREO : engine::MONO);
        form->leftPanel.waveForm.setItemIndex(c.left);
        form->rightPanel.waveForm.setItemIndex(c.right);
        forms::ComboBox& last = (c.changeLeft ? form->leftPanel : form->rightPanel).waveForm;
        forms::ComboBox& other = (c.changeLeft ? form->rightPanel : form->leftPanel).waveForm;
        other.userSelect(other.itemIndex());
        last.userSelect(last.itemIndex());
        EXPECT_EQ(form->PhaseEdit.visible(), c.phaseShown);
        EXPECT_EQ(form->Label4.visible(), c.phaseShown);
        EXPECT_EQ(form->leftPanel.frequencyGroup.visible(), c.leftFrequency);
        EXPECT_EQ(form->rightPanel.frequencyGroup.visible(), c.rightFrequency);
    }
}

TEST_F(GeneratorTest, MonoSwitchesTheRightChannelBackOnAndZeroesThePhaseOffset) {
    ChannelPanel& right = form->rightPanel;
    form->cboChannels.userSelect(engine::STEREO);
    EXPECT_EQ(right.waveForm.textColor(), forms::Color::windowText());
    right.tick.userClick();
    ASSERT_EQ(form->engineState.right.gate, 0);
    typeAndLeave(form->PhaseEdit, "30");
    ASSERT_NE(form->engineState.rightPhaseOffset, 0.0f);

    form->cboChannels.userSelect(engine::MONO);
    EXPECT_TRUE(right.tick.checked());
    EXPECT_EQ(form->engineState.right.gate, 1);
    EXPECT_EQ(form->PhaseEdit.text(), "0");
    EXPECT_EQ(form->engineState.rightPhaseOffset, 0.0f);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&right.waveForm, &right.group,
                                                                    &right.levelGroup, &right.modFunction})
        EXPECT_EQ(c->textColor(), forms::Color::grey()) << c->name();
    EXPECT_FALSE(right.fInit.enabled());
    EXPECT_FALSE(right.tick.enabled());
    EXPECT_FALSE(right.fInit.isEffectivelyEnabled());
}

TEST_F(GeneratorTest, MonoClickLeavesTheColoursAlone) {
    form->cboChannels.userSelect(engine::STEREO);
    form->cboChannels.setItemIndex(engine::MONO);
    form->monoClick();
    EXPECT_FALSE(form->rightPanel.fInit.enabled());
    EXPECT_EQ(form->rightPanel.waveForm.textColor(), forms::Color::windowText());
}

TEST_F(GeneratorTest, BothChannelsOffStopsAndDisablesOnButNotOffAndTheExport) {
    // Stand-ins for the run control's and the export's handlers.
    BindCommand(form->btnON, [] {});
    BindCommand(form->menu.Off1, [] {});
    BindCommand(form->menu.OnOff1, [] {});
    BindCommand(form->menu.SaveWaveFile1, [] {});
    form->cboChannels.userSelect(engine::STEREO);
    StartSilentOutput(*form);

    form->leftPanel.tick.userClick();
    EXPECT_TRUE(form->AudioOut1.Active());
    EXPECT_FALSE(form->PhaseEdit.enabled());
    EXPECT_TRUE(form->btnON.enabled());

    form->rightPanel.tick.userClick();
    EXPECT_FALSE(form->AudioOut1.Active());
    EXPECT_FALSE(form->btnON.enabled());
    EXPECT_FALSE(form->menu.Off1.enabled()) << "the on item";
    EXPECT_TRUE(form->menu.OnOff1.enabled()) << "the off item";
    EXPECT_FALSE(form->menu.SaveWaveFile1.enabled());

    form->rightPanel.tick.userClick();
    EXPECT_TRUE(form->btnON.enabled());
    EXPECT_TRUE(form->menu.Off1.enabled());
    EXPECT_TRUE(form->menu.SaveWaveFile1.enabled());
    EXPECT_EQ(form->engineState.left.gate, 0);
    EXPECT_EQ(form->engineState.right.gate, 1);
}

TEST_F(GeneratorTest, CopyTakesOverTheOtherChannelWithItsEvents) {
    ChannelPanel& left = form->leftPanel;
    ChannelPanel& right = form->rightPanel;
    form->cboChannels.userSelect(engine::STEREO);
    typeAndLeave(form->PhaseEdit, "45");
    left.waveForm.userSelect(engine::TRIANGULAR);
    left.sweep.userClick();
    left.fInit.setText("200");
    left.fFinal.setText("2000");
    left.logarithmic.userClick();
    typeAndLeave(left.level, "-20");
    left.modDepth.setText("25");
    left.modFunction.setItemIndex(engine::MODSQUARE);

    form->menu.CopySettingsfromleftChannel1.click();
    EXPECT_EQ(right.waveForm.itemIndex(), engine::TRIANGULAR);
    EXPECT_EQ(form->PhaseEdit.text(), "0");
    EXPECT_TRUE(right.sweep.checked());
    EXPECT_FALSE(right.constant.checked());
    EXPECT_TRUE(right.fFinal.visible());
    EXPECT_EQ(right.fInit.text(), "200");
    EXPECT_TRUE(right.logarithmic.checked());
    EXPECT_EQ(right.level.text(), "-20");
    EXPECT_EQ(right.levelBar.position(), 20);
    EXPECT_EQ(right.modFunction.itemIndex(), engine::MODSQUARE);
    EXPECT_FLOAT_EQ(form->engineState.right.amplitude, 0.1f);
    EXPECT_FLOAT_EQ(form->engineState.right.modDepth, 0.25f);
    EXPECT_FLOAT_EQ(form->engineState.right.startFreq, 200.0f / form->engineState.sampleRate);

    right.constant.userClick();
    form->menu.CopySettingsfromrightChannel1.click();
    EXPECT_TRUE(left.constant.checked());
    EXPECT_TRUE(left.semiUp.visible());
}

}  // namespace
}  // namespace qvx::window::testing