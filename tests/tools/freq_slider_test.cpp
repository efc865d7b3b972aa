#include "tools/freq_slider_form.h"

#include "tests/window/generator_fixture.h"
#include "window/messages.h"

namespace qvx::tools {
namespace {

// The generator window with its frequency slider window attached.
class FreqSliderTest : public window::testing::GeneratorTest {
protected:
    void SetUp() override {
        GeneratorTest::SetUp();
        slider = &program->frequencySlider();
    }

    // Types into one of the slider window's edits and leaves it with Enter.
    void enter(forms::Edit& edit, const std::string& text) {
        edit.setFocus();
        edit.setText(text);
        application.guard([&] { slider->keyDown(forms::keys::Return); });
    }

    TfrmFreqSlider* slider = nullptr;
    forms::Edit& fInitLeft() { return form->leftPanel.fInit; }
    forms::Edit& fInitRight() { return form->rightPanel.fInit; }
};

TEST_F(FreqSliderTest, ShowingTakesTheTopFromTheSamplingRateAndMakesBothChannelsConstant) {
    setSampleRate(44100);
    form->leftPanel.sweep.setChecked(true);
    form->rightPanel.sweep.setChecked(true);
    EXPECT_TRUE(form->dispatchShortcut("Ctrl+F"));
    EXPECT_TRUE(slider->visible());
    EXPECT_TRUE(form->menu.FreqSlider1.checked());
    EXPECT_EQ(slider->FreqSliderLeft.max(), 4042);
    EXPECT_EQ(slider->FreqSliderRight.max(), 4042);
    EXPECT_EQ(slider->MaxFreqEdit.text(), "22050");
    EXPECT_TRUE(form->leftPanel.constant.checked());
    EXPECT_TRUE(form->rightPanel.constant.checked());

    // Half the sampling rate itself is refused: the limit in force comes back.
    enter(slider->MaxFreqEdit, "22050");
    EXPECT_EQ(slider->MaxFreqEdit.text(), "22031");
    EXPECT_EQ(slider->activeControl(), &slider->FreqSliderLeft);

    EXPECT_TRUE(form->dispatchShortcut("Ctrl+F"));
    EXPECT_FALSE(slider->visible());
    EXPECT_FALSE(form->menu.FreqSlider1.checked());
}

TEST_F(FreqSliderTest, LeftSliderRoundsToTheStepRightSliderToWholeHertz) {
    struct Case {
        const char* step;
        const char* written;
    };
    for (const Case& c : {Case{"1", "34"}, Case{"0.5", "34.5"}, Case{"20", "40"}}) {
        SCOPED_TRACE(c.step);
        form->leftPanel.sweep.setChecked(true);
        slider->txtRound.setText(c.step);
        slider->FreqSliderLeft.setPosition(100);
        slider->FreqSliderLeft.setPosition(1234);
        EXPECT_EQ(fInitLeft().text(), c.written);
        EXPECT_TRUE(form->leftPanel.constant.checked());
    }
    form->cboChannels.userSelect(engine::STEREO);
    form->rightPanel.sweep.setChecked(true);
    slider->FreqSliderRight.setPosition(1234);
    EXPECT_EQ(fInitRight().text(), "34");
    EXPECT_TRUE(form->rightPanel.constant.checked());
}

TEST_F(FreqSliderTest, RoundingStepZeroIsRefusedWithAMessage) {
    fInitLeft().setText("440");
    slider->txtRound.setText("0");
    application.guard([&] { slider->FreqSliderLeft.setPosition(1234); });
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{window::kZeroRoundingStepMessage});
    EXPECT_EQ(fInitLeft().text(), "440");
}

TEST_F(FreqSliderTest, RoundingStepIsWrittenBackInGeneralForm) {
    for (auto [typed, shown] : {std::pair{"0.50", "0.5"}, {"2e1", "20"}, {"half", "1"}, {"", "1"}}) {
        enter(slider->txtRound, typed);
        EXPECT_EQ(slider->txtRound.text(), shown) << typed;
    }
}

TEST_F(FreqSliderTest, NewLowestFrequencyRaisesTheSlidersAndLowerFields) {
    setSampleRate(44100);
    form->menu.FreqSlider1.click();
    fInitLeft().setText("10");
    fInitRight().setText("500");
    slider->FreqSliderRight.setPositionSilently(500);
    enter(slider->MinFreqEdit, "20");
    EXPECT_EQ(slider->FreqSliderLeft.min(), 1000);
    EXPECT_EQ(slider->FreqSliderRight.min(), 1000);
    EXPECT_EQ(fInitLeft().text(), "20");
    EXPECT_EQ(fInitRight().text(), "500");
    EXPECT_EQ(slider->FreqSliderRight.position(), 1000) << "moved to the new end";
}

TEST_F(FreqSliderTest, NewHighestFrequencyLowersTheSlidersAndHigherFields) {
    setSampleRate(44100);
    form->menu.FreqSlider1.click();
    fInitLeft().setText("5000");
    fInitRight().setText("300");
    enter(slider->MaxFreqEdit, "1000");
    EXPECT_EQ(slider->FreqSliderLeft.max(), 2699);
    EXPECT_EQ(fInitLeft().text(), "1000");
    EXPECT_EQ(fInitRight().text(), "300");
}

TEST_F(FreqSliderTest, RefusedLimitsShowTheLimitInForce) {
    setSampleRate(44100);
    form->menu.FreqSlider1.click();
    slider->MinFreqEdit.setText("20");
    const struct {
        forms::Edit& edit;
        const char* typed;
        const char* shown;
    } cases[] = {
        // Position 100, the designed bottom, is 2.5 Hz.
        {slider->MinFreqEdit, "0", "3"},        {slider->MinFreqEdit, "-5", "3"},
        {slider->MinFreqEdit, "30000", "3"},    {slider->MinFreqEdit, "x", "3"},
        {slider->MinFreqEdit, "", "3"},         {slider->MaxFreqEdit, "1", "22031"},
        {slider->MaxFreqEdit, "1e40", "22031"}, {slider->MaxFreqEdit, "", "22031"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        slider->MaxFreqEdit.setText("22050");
        enter(c.edit, c.typed);
        EXPECT_EQ(c.edit.text(), c.shown);
        EXPECT_EQ(slider->FreqSliderLeft.min(), 100);
        EXPECT_EQ(slider->FreqSliderLeft.max(), 4042);
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(FreqSliderTest, AFieldWithoutANumberStopsTheLimit) {
    setSampleRate(44100);
    form->menu.FreqSlider1.click();
    fInitLeft().setText("abc");
    enter(slider->MaxFreqEdit, "1000");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"'abc' is not a valid floating point value"});
    EXPECT_EQ(fInitRight().text(), "100") << "the rest of the handler is skipped";
    EXPECT_EQ(slider->activeControl(), &slider->MaxFreqEdit) << "the focus stays";
}

TEST_F(FreqSliderTest, ATopBelowTheLowestFrequencyIsRefusedWithAMessage) {
    setSampleRate(48000);
    form->menu.FreqSlider1.click();
    enter(slider->MinFreqEdit, "5000");
    ASSERT_EQ(slider->FreqSliderLeft.min(), 3398);
    application.guard([&] { slider->setSampleRate(8000); });
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{window::kEmptySliderRangeMessage});
    EXPECT_EQ(slider->FreqSliderLeft.max(), 4079);
    EXPECT_EQ(slider->MaxFreqEdit.text(), "24000");
}

TEST_F(FreqSliderTest, SlidersFollowTheStartFrequenciesSilently) {
    slider->txtRound.setText("7");  // a change handler run would write 203
    fInitLeft().setText("200");
    EXPECT_EQ(slider->FreqSliderLeft.position(), 2000);
    EXPECT_EQ(fInitLeft().text(), "200");
    EXPECT_FALSE(slider->FreqSliderRight.enabled()) << "mono";
    form->cboChannels.userSelect(engine::STEREO);
    EXPECT_TRUE(slider->FreqSliderRight.enabled());
}

TEST_F(FreqSliderTest, OnlyTheWidthIsFreeAndNotBelow275) {
    slider->setClientSize(200, 40);
    EXPECT_EQ(slider->clientWidth(), kFreqSliderMinimumWidth);
    EXPECT_EQ(slider->clientHeight(), slider->Label3.top() + slider->Label3.height() + 10);
    slider->setClientSize(600, 400);
    EXPECT_EQ(slider->clientWidth(), 600);
    EXPECT_EQ(slider->FreqSliderLeft.width(), 585);
    EXPECT_EQ(slider->FreqSliderRight.width(), 585);
    EXPECT_EQ(slider->MaxFreqEdit.left(), 525);
    EXPECT_EQ(slider->clientHeight(), slider->Label3.top() + slider->Label3.height() + 10);
}

TEST_F(FreqSliderTest, ClosingRemovesTheCheckMark) {
    form->menu.FreqSlider1.click();
    ASSERT_TRUE(form->menu.FreqSlider1.checked());
    EXPECT_TRUE(slider->close());
    EXPECT_FALSE(form->menu.FreqSlider1.checked());
    EXPECT_TRUE(form->menu.FreqSlider1.enabled());
}

TEST(SliderScale, PositionsAndFrequencies) {
    EXPECT_DOUBLE_EQ(SliderFrequency(0), 2);
    EXPECT_DOUBLE_EQ(SliderFrequency(3000), 2000);
    EXPECT_EQ(SliderPosition(20000), 4000);
    EXPECT_EQ(SliderPosition(1000), 2699);
}

}  // namespace
}  // namespace qvx::tools
