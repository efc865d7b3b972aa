// The reset to defaults, and the values a new window starts with.

#include "generator_fixture.h"
#include "window/messages.h"

namespace qvx::window::testing {
namespace {

struct SliderSpy : FrequencySliderHooks {
    void setSliderPosition(engine::Channel channel, int32_t position) override {
        (channel == engine::Channel::Left ? left : right) = position;
    }
    void setRightSliderEnabled(bool enabled) override { rightEnabled = enabled; }
    void setLimits(const std::string& lowest, const std::string& highest) override {
        limits = lowest + ".." + highest;
    }
    void setSampleRate(int32_t) override {}
    forms::Form& window() override { return frame; }
    forms::Edit* storedEntry(SliderEntry) override { return nullptr; }
    forms::Form frame{"frmFreqSlider"};
    int32_t left = -1, right = -1;
    bool rightEnabled = true;
    std::string limits;
};

TEST_F(GeneratorTest, ANewWindowHoldsItsDesignedValuesUntilTheStartSettings) {
    EXPECT_EQ(form->leftPanel.fInit.text(), "100");
    EXPECT_EQ(form->rightPanel.fFinal.text(), "1000");
    EXPECT_EQ(form->Duration.text(), "5");
    EXPECT_EQ(form->leftPanel.modFunction.itemIndex(), engine::MODCOS);

    setSampleRate(44100);
    form->LoadSettings();
    for (ChannelPanel* panel : {&form->leftPanel, &form->rightPanel}) {
        SCOPED_TRACE(panel->group.name());
        EXPECT_EQ(panel->fInit.text(), "1000");
        EXPECT_EQ(panel->fFinal.text(), "10000");
        EXPECT_EQ(panel->level.text(), "0");
        EXPECT_TRUE(panel->constant.checked());
        EXPECT_TRUE(panel->logarithmic.checked());
        EXPECT_FALSE(panel->modOn.checked());
        EXPECT_FALSE(panel->modPeriod.enabled());
        EXPECT_EQ(panel->modFunction.itemIndex(), engine::MODSINE);
        EXPECT_EQ(panel->modDepth.text(), "100");
    }
    EXPECT_EQ(form->Duration.text(), "10");
    EXPECT_EQ(form->cboChannels.itemIndex(), engine::MONO);
    EXPECT_FALSE(form->PhaseEdit.visible());
    EXPECT_EQ(form->engineState.runLength, 10 * 44100);
    EXPECT_FLOAT_EQ(form->engineState.right.startFreq, 1000.0f / 44100);
    EXPECT_TRUE(dialogs.records().empty());
}

TEST_F(GeneratorTest, ResetUndoesTheUsersChanges) {
    ChannelPanel& left = form->leftPanel;
    form->cboChannels.userSelect(engine::STEREO);
    form->WaveDevice.userSelect(2);
    left.sweep.userClick();
    left.waveForm.userSelect(engine::PINK);
    left.modOn.userClick();
    form->Loop.userClick();
    left.level.setFocus();
    left.level.setText("-20");  // typed, not yet left: the slider is still at 0

    form->menu.rESETTOdEFAULT1.click();
    EXPECT_EQ(form->AudioOut1.WaveDevice(), -1);
    EXPECT_TRUE(left.constant.checked());
    EXPECT_TRUE(left.semiUp.visible());
    EXPECT_TRUE(left.frequencyGroup.visible());
    EXPECT_FALSE(form->Loop.checked());
    EXPECT_FALSE(left.bidirectional.enabled());
    EXPECT_EQ(left.level.text(), "0");
    EXPECT_FLOAT_EQ(form->engineState.left.amplitude, 1.0f);
    EXPECT_FALSE(left.modOn.checked());
    EXPECT_EQ(left.modFunction.textColor(), forms::Color::grey());
}

// In an entry Ctrl+Z undoes typing (and Ctrl+C copies); elsewhere they reset and open the output settings.
TEST_F(GeneratorTest, CtrlZResetsOnlyOutsideATextEntry) {
    ChannelPanel& left = form->leftPanel;
    left.fInit.setFocus();
    left.fInit.setText("440");
    for (const char* key : {"Ctrl+Z", "Ctrl+X", "Ctrl+C", "Ctrl+V", "Ctrl+A"})
        EXPECT_FALSE(form->dispatchShortcut(key)) << key;
    EXPECT_EQ(left.fInit.text(), "440");
    form->setActiveControl(&form->btnON);
    EXPECT_TRUE(form->dispatchShortcut("Ctrl+Z"));
    EXPECT_EQ(left.fInit.text(), "1000");
}

TEST_F(GeneratorTest, ResetAtEightKilohertzLowersTheEndFrequencies) {
    setSampleRate(8000);
    form->menu.rESETTOdEFAULT1.click();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>(2, kHalfSampleRateMessage));
    EXPECT_EQ(form->leftPanel.fFinal.text(), "4000");
    EXPECT_EQ(form->rightPanel.fFinal.text(), "4000");
    EXPECT_EQ(form->leftPanel.fInit.text(), "1000");
    EXPECT_TRUE(dialogs.unexpected().empty());
}

TEST_F(GeneratorTest, TheFrequencySliderWindowFollows) {
    SliderSpy slider;
    form->frequencySlider = &slider;
    form->menu.rESETTOdEFAULT1.click();
    EXPECT_EQ(slider.limits, "20..5512");
    EXPECT_FALSE(slider.rightEnabled);
    EXPECT_EQ(slider.left, 2699);  // Round(log10(1000 / 2) * 1000)
    EXPECT_EQ(slider.right, 2699);
    form->cboChannels.userSelect(engine::STEREO);
    EXPECT_TRUE(slider.rightEnabled);
    form->rightPanel.fInit.setText("20");
    EXPECT_EQ(slider.right, 1000);
}

}  // namespace
}  // namespace qvx::window::testing